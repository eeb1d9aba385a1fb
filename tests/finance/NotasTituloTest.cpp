// The receivable title editor's notes: follow-up comments (the server's time and the user, only
// the creator changes one, deletion by the sales parameters, a long comment written back whole,
// the next follow-up date's check box) and observation lines (saved with the title, a line
// without day or value dropped, a deletion written at once).
#include "TituloReceberEditorFixture.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "module/U_NOVRA.h"

namespace {

class NotasReceber : public DetalheReceber {
protected:
    void SetUp() override
    {
        DetalheReceber::SetUp();
        titulo(30);
    }
    void comentario(int id, const QString &usuario, const QString &texto = QStringLiteral("Cliente avisado"))
    {
        insereLinha(QStringLiteral("NOVRA_FIN.COMENTARIO_TITULO_RECEBER"),
                    {{"ID_COMENTARIO_TITULO_RECEBER", id}, {"SEQUENCIAL_TITULO_RECEBER", 30}, {"COMENTARIO", texto},
                     {"DATA_OCORRENCIA", "SQL:SYSDATE"}, {"USUARIO", usuario}, {"ID_OCORRENCIA_TITULO_RECEBER", 77}});
    }
    int comentarios() { return hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER").toInt(); }
    QStringList observacoes()
    {
        QStringList out;
        for (const auto &r : host("SELECT OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4 FROM NOVRA_FIN.TITULO_RECEBER_OBSERVACAO "
                                  "WHERE SEQUENCIAL_TITULO_RECEBER = 30 ORDER BY ID_TITULO_RECEBER_OBSERVACAO")
                                 .result.rows)
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), QString::number(r[3].toDouble())}.join('|');
        return out;
    }
    static void abreComentarios(Editor *e)
    {
        e->PageControl1->SetActivePage(e->TabComentario);
        e->PageControl1Change();
    }
};

// "Adiciona" stores the comment with the server's time, the database user and the title.
TEST_F(NotasReceber, ANewCommentCarriesTheServerTimeAndTheUser)
{
    const QDateTime antes = DataHoraServidor().addSecs(-1);
    altera(30, [&](Editor *e) {
        abreComentarios(e);
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Acompanhamento_Titulo_Receber *>(f);
            EXPECT_EQ(d->Caption(), "Acompanhamento de Cobrança");
            EXPECT_FALSE(d->cbProxAcompanhamento->Checked());
            EXPECT_FALSE(d->DBEDATA_PROX_OCORRENCIA->isEnabled());
            d->MainTable->FieldByName("COMENTARIO")->SetAsString("Ligou, paga sexta");
            d->Grava();
            return mrOk;
        });
        e->b_add_adicionaClick();
        EXPECT_EQ(e->Q_Comentario->RecordCount(), 1);
    });
    const auto r = host("SELECT COMENTARIO, USUARIO, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER").result.rows;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toString(), "Ligou, paga sexta");
    EXPECT_EQ(r[0][1].toString(), UsuarioBanco());
    EXPECT_EQ(r[0][2].toInt(), 30);
    const QDateTime quando = r[0][3].toDateTime();
    EXPECT_GE(quando, antes);
    EXPECT_LE(quando, DataHoraServidor().addSecs(1));
}

// A comment of 300 characters made elsewhere: the grid shows 200, the dialog edits the whole text
// and saving writes it back whole; the next follow-up's tick follows the date, and clearing it
// keeps the date.
TEST_F(NotasReceber, ALongCommentIsWrittenBackWholeAndTheTickFollowsTheDate)
{
    const QString longo = QString(150, 'a') + QString(150, 'b');
    comentario(1, UsuarioBanco(), longo);
    host("UPDATE NOVRA_FIN.COMENTARIO_TITULO_RECEBER SET DATA_PROX_OCORRENCIA = TO_DATE('10/03/2026', 'DD/MM/YYYY')");
    altera(30, [&](Editor *e) {
        abreComentarios(e);
        EXPECT_EQ(e->Q_Comentario->FieldByName("COMENTARIO_GRADE")->AsString(), longo.left(200));
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Acompanhamento_Titulo_Receber *>(f);
            EXPECT_TRUE(d->cbProxAcompanhamento->Checked());
            EXPECT_TRUE(d->DBEDATA_PROX_OCORRENCIA->isEnabled());
            EXPECT_EQ(d->DBRichEdit1->toPlainText(), longo);
            d->cbProxAcompanhamento->SetChecked(false);
            d->cbProxAcompanhamentoClick();
            EXPECT_FALSE(d->DBEDATA_PROX_OCORRENCIA->isEnabled());
            d->MainTable->FieldByName("COMENTARIO")->SetAsString(longo + "c");
            d->Grava();
            return mrOk;
        });
        e->b_Mod_ComentarioClick();
    });
    EXPECT_EQ(hostScalar("SELECT COMENTARIO FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER").toString(), longo + "c");
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_PROX_OCORRENCIA, 'DD/MM/YYYY') FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER").toString(), "10/03/2026");
    EXPECT_EQ(hostScalar("SELECT ID_OCORRENCIA_TITULO_RECEBER FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER").toInt(), 77);
}

// Another user's comment is not changed whatever the parameters say.
TEST_F(NotasReceber, AnotherUsersCommentCannotBeChanged)
{
    comentario(1, "OUTRO");
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, BO_PERMITE_USUARIO_EXCLUIR, BO_PERMITE_OUTROS_EXCLUIR) VALUES (1, 1, 1)");
    altera(30, [&](Editor *e) {
        abreComentarios(e);
        e->DBGrid4DblClick();
        EXPECT_EQ(dialogs->lastText(), "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
        EXPECT_EQ(dialogs->shown.back().caption, "Mensagem do Sistema");
    });
    EXPECT_EQ(modal->shown, QStringList{"TF_Titulo_Receber_Novo_Detalhe"});
}

// Deletion: the own comment by BO_PERMITE_USUARIO_EXCLUIR; another's by BO_PERMITE_OUTROS_EXCLUIR
// together with the user's row among the company's collection users; no parameters, no deletion.
TEST_F(NotasReceber, DeletionFollowsTheSalesParameters)
{
    struct Caso {
        const char *autor;
        int proprio, outros;  // -1: the company has no sales parameters
        bool cobranca, exclui;
    };
    const Caso casos[] = {
        {"SELF", 1, 0, false, true},  {"SELF", 0, 1, false, false}, {"OUTRO", 1, 0, true, false}, {"OUTRO", 1, 1, false, false},
        {"OUTRO", 0, 1, true, true},  {"SELF", -1, 0, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.autor).arg(c.proprio).arg(c.outros).arg(c.cobranca).toStdString());
        host("DELETE FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER");
        host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        host("DELETE FROM NOVRA_VEN.PARAMETROS_USUARIO_COBRANCA");
        comentario(1, QLatin1String(c.autor) == QLatin1String("SELF") ? UsuarioBanco() : QStringLiteral("OUTRO"));
        if (c.proprio >= 0)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, BO_PERMITE_USUARIO_EXCLUIR, BO_PERMITE_OUTROS_EXCLUIR) VALUES (1, %1, %2)")
                     .arg(c.proprio)
                     .arg(c.outros));
        if (c.cobranca)
            host("INSERT INTO NOVRA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, :U)", {{"U", UsuarioBanco()}});
        altera(30, [&](Editor *e) {
            abreComentarios(e);
            if (c.exclui)
                dialogs->expect(IDYES);
            e->b_exclui_comentarioClick();
            if (c.exclui)
                EXPECT_EQ(dialogs->lastText(), "Deseja excluir registro?");
            else
                EXPECT_EQ(dialogs->lastText(), "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
                                               "Parâmetros de Vendas!");
        });
        EXPECT_EQ(comentarios(), c.exclui ? 0 : 1);
    }
}

// Lines typed in the grid are saved with the title; a line with a day but no value, or a value
// but no day, is dropped on post; "Exclui" writes the deletion before the title is saved.
TEST_F(NotasReceber, ObservationLinesAreSavedWithTheTitleAndDeletedAtOnce)
{
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, "
         "OBSERVACAO3, OBSERVACAO4) VALUES (1, 30, '05', '100', '1', 10)");
    altera(30, [&](Editor *e) {
        TQuery *o = e->Q_Observacao;
        EXPECT_EQ(o->RecordCount(), 1);
        EXPECT_EQ(o->FieldByName("VALOR")->DisplayText(), "10,00");
        auto linha = [&](const char *dia, const QVariant &valor) {
            e->b_add_pagarClick();
            ASSERT_EQ(o->State(), TDataSetState::dsInsert);
            o->FieldByName("DIA")->SetAsString(QString::fromLatin1(dia));
            o->FieldByName("N_NOTA")->SetAsString("200");
            o->FieldByName("VALOR")->SetValue(valor);
            o->Post();
        };
        linha("12", QVariant());
        linha("", 5.0);
        EXPECT_EQ(o->RecordCount(), 1);
        linha("15", 25.5);
        EXPECT_EQ(o->RecordCount(), 2);
        EXPECT_EQ(observacoes(), QStringList{"05|100|1|10"});
        e->Grava();
        EXPECT_EQ(observacoes(), (QStringList{"05|100|1|10", "15|200||25.5"}));
        e->MainTable->Edit();
        for (o->First(); !o->Eof() && o->FieldByName("DIA")->AsString() != "05";)
            o->Next();
        ASSERT_EQ(o->FieldByName("DIA")->AsString(), "05");
        e->b_exclui_pagarClick();
        EXPECT_EQ(observacoes(), QStringList{"15|200||25.5"});
    });
    EXPECT_EQ(observacoes(), QStringList{"15|200||25.5"});
}

}  // namespace
