// Conversion of open titles of one client into new titles from the receipt screen's kind V: the
// amount each new title proposes, the totals compared to the cent, the commitment a new title
// needs, the one unit of work of the dialog (nothing left after "&Cancela" or a failed save), the
// origins settled after "&OK", and the reversal that reopens them and removes the new titles.
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"
#include "framework/U_Preview.h"

namespace {

using namespace recebimento;

TEST(ConversaoValor, TheProposalIsWhatTheOriginsStillExceedAndNeverNegative)
{
    const struct {
        double origem, destinos, proposta;
    } casos[] = {{1000, 0, 1000}, {1000, 300, 700}, {1000, 1000, 0}, {1000, 1200, 0}, {1000, 999.999, 0}};
    for (const auto &c : casos)
        EXPECT_NEAR(valorNovoTitulo(c.origem, c.destinos), c.proposta, 1e-9) << c.origem << " " << c.destinos;
}

class ConversaoRecebimento : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (8, 'CONVERSAO', 'V', 1)",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'FATURISTA'",
             })
            host(QString::fromUtf8(sql));
        titulo(1, {{"VALOR", 600}});
        titulo(2, {{"VALOR", 400}});
    }
    void TearDown() override
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
        TituloReceberFixture::TearDown();
    }
    TF_Recebimento_Titulo *baixa()
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = CreateForm<TF_Recebimento_Titulo>();
        TF_Recebimento_Titulo *t = F_Recebimento_Titulo;
        t->FormShow();
        for (int c : {1, 2}) {
            t->Edit1->SetText(QString::number(c));
            t->InsereTitulo(t->Edit1);
        }
        t->Edit3->SetText(QStringLiteral("8"));
        t->Edit3Exit();
        t->DBGrid1->selectAll();
        return t;
    }
    // A new title typed and saved; what it proposed; false when the save was refused.
    bool novo(TF_Recebimento_Titulo_Conversao *d, const QString &valor, QString *proposto = nullptr, QString *especie = nullptr,
              const QString &empenho = QStringLiteral("500"))
    {
        bool gravou = false;
        modal->expect([=, &gravou](TForm *f) {
            auto *e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(f);
            if (proposto)
                *proposto = e->DBEdit_Valor->Text();
            if (especie)
                *especie = e->DBEdit_Especie->Text();
            e->DBEdit_Especie->SetText(QStringLiteral("DUP"));
            e->DBEdit_Empenho->SetText(empenho);
            e->DBEdit_Vencimento_Original->SetDate(hoje.addDays(30));
            e->DBEdit_Vencimento->SetDate(hoje.addDays(30));
            e->DBEdit_Valor->SetText(valor);
            gravou = e->B_GravaClick();
            return gravou ? mrOk : mrCancel;
        });
        d->b_adicionaClick();
        return gravou;
    }
    QString despejo()
    {
        return hostList(QStringLiteral("SELECT TO_CHAR(SEQUENCIAL_TITULO_RECEBER) || ' ' || ROUND(VALOR, 2) || ' ' || NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') "
                                       "FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"))
               + QLatin1Char('/') + hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || ' ' || CODIGO_TIPO_BAIXA || ' ' || VALOR_BRUTO FROM NOVRA_FIN.RECEBIMENTO_FATURA "
                                         "ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    }
    QString hojeTexto() const { return hoje.toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(ConversaoRecebimento, TwoOriginsBecomeTwoNewTitlesOfTheSameTotal)
{
    TF_Recebimento_Titulo *t = baixa();
    QString primeiro, segundo, terceiro, especie;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Conversao *>(f);
        EXPECT_EQ(d->Caption(), QStringLiteral("Detalhes Recebimento"));
        EXPECT_EQ(d->Label_Total->Caption(), QStringLiteral("1.000,00"));
        EXPECT_TRUE(d->Label_Cliente->Caption().endsWith(QStringLiteral(" - CARNES BOI LTDA")));
        EXPECT_TRUE(novo(d, QStringLiteral("300,00"), &primeiro, &especie));
        // A commitment of an expense group is refused.
        EXPECT_FALSE(novo(d, QStringLiteral("700,00"), nullptr, nullptr, QStringLiteral("501")));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
        EXPECT_FALSE(novo(d, QStringLiteral("700,00"), nullptr, nullptr, QString()));
        EXPECT_TRUE(novo(d, QStringLiteral("700,01"), &segundo));
        EXPECT_EQ(d->lbTotalTitulo->Caption(), QStringLiteral("1.000,01"));
        d->B_OKClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), mensagemTotaisConversao());
        EXPECT_EQ(d->ModalResult(), mrNone);
        // The titles already exceed the origins: the proposal is 0, never negative.
        modal->expect([&](TForm *e) {
            terceiro = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(e)->DBEdit_Valor->Text();
            return mrCancel;
        });
        d->b_adicionaClick();
        d->Q_Titulo_Destino->Last();
        modal->expect([&](TForm *e) {
            auto *x = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(e);
            x->DBEdit_Valor->SetText(QStringLiteral("700,004"));
            return x->B_GravaClick() ? mrOk : mrCancel;
        });
        d->b_modificaClick();
        d->Q_Titulo_Destino->Last();
        // "Im&prime": the note of the current new title.
        modal->expect([&](TForm *p) {
            EXPECT_NE(qobject_cast<TF_Preview *>(p), nullptr);
            EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0")),
                      QString::number(d->destinos.at(1).toInt()));
            return mrCancel;
        });
        d->b_imprimeClick();
        d->B_OKClick(nullptr);
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(primeiro, QStringLiteral("1000,00"));
    EXPECT_EQ(segundo, QStringLiteral("700,00"));
    EXPECT_EQ(terceiro, QStringLiteral("0,00"));
    EXPECT_EQ(especie, QString());  // no "NPR" species
    const QStringList novos = hostList(QStringLiteral("SELECT TO_CHAR(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 2 "
                                                      "ORDER BY 1"))
                                  .split(QLatin1Char(','));
    ASSERT_EQ(novos.size(), 2);
    EXPECT_EQ(despejo().toStdString(), QStringLiteral("1 600 %1,2 400 %1,%2 300 -,%3 700 -/1/4/1 8 600,2 8 400").arg(hojeTexto(), novos[0], novos[1]).toStdString());
    EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO_TITULO || ' ' || ORIGEM || ' ' || NUMERO_TITULO_BANCO || ' ' || CODIGO_CLIENTE || ' ' || CODIGO_EMPRESA "
                                      "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
                       {{"t", novos[0].toInt()}}),
              QStringLiteral("%1 D . 20 1").arg(novos[0]));

    // Reversal on "Títulos Liquidados": a new title already received refuses it, then it goes
    // with its new titles and the origins reopen.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'A VISTA', 'D', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                        "VALUES (:t, 3, 10, 10, TRUNC(SYSDATE))"),
         {{"t", novos[0].toInt()}});
    t->PageControl1->SetActivePage(t->TabSheet2);
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("ESPECIE"), QStringLiteral("CONV.")));
    EXPECT_FALSE(t->b_imprime->isHidden());
    QVariant conversao = t->Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"))->Value();
    EXPECT_THROW(cancelaBaixa(OrigemBaixa::Conversao, conversao), EDatabaseError);
    EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER")), QStringLiteral("4"));
    host(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA = 3"));
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    EXPECT_EQ(despejo(), QStringLiteral("1 600 -,2 400 -/0/0/"));
}

TEST_F(ConversaoRecebimento, AFailedSecondTitleAndCancelLeaveNoNewTitle)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (9, 'NPR', 'Nota Promissória')"));
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_FIN.TESTE_RECUSA_TITULO BEFORE INSERT ON NOVRA_FIN.TITULO_RECEBER FOR EACH ROW "
                                        "WHEN (NEW.VALOR = 123.45) BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    TF_Recebimento_Titulo *t = baixa();
    const QString antes = despejo();
    QString especie;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Conversao *>(f);
        EXPECT_TRUE(novo(d, QStringLiteral("876,55"), nullptr, &especie));
        EXPECT_THROW(novo(d, QStringLiteral("123,45")), EDatabaseError);
        EXPECT_EQ(d->destinos.size(), 1);
        d->B_Cancela->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(especie, QStringLiteral("NPR"));
    EXPECT_EQ(despejo(), antes);
}

}  // namespace
