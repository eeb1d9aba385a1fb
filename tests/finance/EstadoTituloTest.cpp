// What the payable title editor's show leaves usable for new titles and for the openers' modes:
// new titles of the list and of the incoming-note detail, the note detail's "Adiciona" mode, the
// cheque warning, the typed issue date, the METODO_C collection local, and the list searched
// again after instalments were generated.
#include "TituloFixture.h"

namespace {

// AplicaEstado is called directly on the editor here, without showing it; only the tests about
// closing go through ShowModal. The editor outlives each case of a loop, so a case has to hand it
// back with its locks and context undone.
struct Estado : TituloFixture {
    // AtivaOuDesativa is set before Insert, so whatever the insert triggers in the editor already
    // sees it true.
    TQuery *novo()
    {
        TQuery *q = abrePorChave(0);
        editor()->AtivaOuDesativa = true;
        q->Insert();
        return q;
    }
    // Replacing the whole Contexto drops flags such as juntoNotaEntrada, which would otherwise
    // reach the next case. Cancel then discards the pending insert or edit, so nothing of it is
    // stored.
    void termina(TDataSet *ds)
    {
        editor()->HabilitaTudo();
        editor()->Contexto = TContextoTituloPagar();
        ds->Cancel();
    }
};

TEST_F(Estado, NewTitlesOfTheListAndOfTheNoteDetail)
{
    // These are object names for findChild, which gives null for an unknown one; the loop
    // dereferences the result, so each name must exist in the editor.
    const QStringList grupos{"DBEdit20", "DBEdit15", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7", "DBEdit2"};
    struct Caso {
        const char *nome;
        bool nota;
        const char *origem;
        QStringList desligados;
    } casos[] = {
        {"new expense of the list", false, "D", {}},
        {"new note title of the detail", true, "M", {"DBEdit20", "b_Empresa", "DBEdit2", "b_Fornecedor"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TQuery *q = novo();
        TF_Titulo_Pagar_Detalhe *e = editor();
        // The context and the origin must both be in place before AplicaEstado, which takes the
        // state from them.
        e->Contexto.juntoNotaEntrada = c.nota;
        q->FieldByName("ORIGEM")->SetAsString(c.origem);
        e->AplicaEstado();
        for (const QString &n : grupos) {
            QWidget *w = e->findChild<QWidget *>(n);
            // For the note title, DBEdit20 and DBEdit2 are expected off and the other six on; for
            // the list's expense all eight are on.
            const bool ligado = !c.desligados.contains(n);
            EXPECT_EQ(w->isEnabled(), ligado) << n.toStdString();
            // Enabled header fields are white, locked ones in the button face.
            EXPECT_EQ(GetColor(w), ligado ? clr::clWhite : clr::clBtnFace) << n.toStdString();
        }
        termina(q);
    }
}

TEST_F(Estado, TheNoteDetailsAddModeClearsTheDatesItDidNotGiveAndFillsTheCompanies)
{
    // An empty flag means the opener gave no due date, so both dates must end null; with "S" the
    // dates set below, twenty days ahead, must survive.
    for (const char *insere : {"", "S"}) {
        SCOPED_TRACE(insere);
        TQuery *q = novo();
        TF_Titulo_Pagar_Detalhe *e = editor();
        e->Contexto.juntoNotaEntrada = true;
        e->Contexto.modoNota = "Adiciona";
        e->Contexto.insereDataVencimento = insere;
        q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(QDateTime(hoje.addDays(20), QTime(0, 0)));
        q->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje.addDays(20), QTime(0, 0)));
        q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(2);
        // Cleared after the code is set, so that "Filial Norte" can only come from AplicaEstado.
        q->FieldByName("RAZAO_SOCIAL_EMPRESA")->Clear();
        e->AplicaEstado();
        EXPECT_EQ(q->FieldByName("DATA_VENCIMENTO")->IsNull(), QString(insere).isEmpty());
        EXPECT_EQ(q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->IsNull(), QString(insere).isEmpty());
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("Filial Norte"));
        termina(q);
    }
}

TEST_F(Estado, ChequeWarningAndTypedIssueDate)
{
    titulo(1, {{"PEDIDO_CHEQUE", 1}});
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->AplicaEstado();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"));
    EXPECT_FALSE(e->DBDateEdit1->isEnabled());
    termina(ds);

    // A new expense may have its issue date typed while the accounting parameter allows it.
    for (int dias : {0, 5}) {
        SCOPED_TRACE(dias);
        // The second round would otherwise find two rows of the same name, 0 and 5. With 0 the
        // issue date stays locked, with 5 it opens.
        host(QStringLiteral("DELETE FROM NOVRA_FIS.PARAMETRO_CONTABIL"));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', %1)").arg(dias));
        TQuery *q = novo();
        editor()->AplicaEstado();
        EXPECT_EQ(editor()->DBDateEdit1->isEnabled(), dias > 0);
        termina(q);
    }
}

TEST_F(Estado, MethodCKeepsTheLocalOpenOnlyWhileTheDueDateIsAhead)
{
    // Only title 1 meets all the conditions of the lock: approval "V", a due date one day ahead
    // and no NUMERO_RECNO_DATAFLEX. Each of the others breaks one: title 2 is due in five days,
    // title 3 has approval "N", title 4 carries the number 77. The dates count from SYSDATE, so
    // the cases hold on whatever day they run.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_C'");
    titulo(1, {{"SITUACAO_APROVACAO", "V"}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) + 1"}});
    titulo(2, {{"SITUACAO_APROVACAO", "V"}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) + 5"}});
    titulo(3, {{"SITUACAO_APROVACAO", "N"}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) + 1"}});
    titulo(4, {{"SITUACAO_APROVACAO", "V"}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) + 1"}, {"NUMERO_RECNO_DATAFLEX", 77}});
    struct Caso {
        int chave;
        bool local;
    } casos[] = {{1, false}, {2, true}, {3, true}, {4, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        TDataSet *ds = edita(c.chave);
        TF_Titulo_Pagar_Detalhe *e = editor();
        e->AplicaEstado();
        EXPECT_EQ(e->lblEmissao->Caption(), QStringLiteral("Movimento"));
        EXPECT_EQ(e->DBEdit13->isEnabled(), c.local);
        EXPECT_EQ(e->B_Local->isEnabled(), c.local);
        termina(ds);
    }
}

// After instalments were generated the close searches the list again for every open title.
TEST_F(Estado, ClosingAfterInstalmentsSearchesTheListAgain)
{
    titulo(1);
    titulo(2);
    titulo(3, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}, {"VALOR_PAGO", 100}});
    TDataSet *ds = edita(1);
    EXPECT_EQ(chaves(ds), QList<int>{1});
    // The handler is queued before ShowModal, which runs it; the answer to the closing question is
    // likewise queued before the click that asks it.
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        // Set by hand in place of generating instalments; it is what makes the close search again.
        e->gerou_parcela = 1;
        dialogs->expect(IDNO);
        e->B_Sair->Click();
        return mrCancel;
    });
    editor()->ShowModal();
    // Zero pending shows that the handler really ran.
    EXPECT_EQ(modal->pending(), 0);
    // The list held title 1 alone before. Title 2 joins it, while title 3 stays out because it has
    // a settlement date.
    EXPECT_EQ(chaves(F_Titulo_Pagar->Q_TituloPagar), (QList<int>{1, 2}));
    EXPECT_TRUE(F_Titulo_Pagar->CheckBox1->Checked());
    EXPECT_FALSE(F_Titulo_Pagar->CheckBox2->Checked());
}

// Each opening extends the design caption once; the favoured party's tax label follows the
// account's person type when its page is opened.
TEST_F(Estado, ReopeningKeepsOneCurrencySymbolAndThePagesFollowTheTitle)
{
    titulo(1, {{"CODIGO_FAVORECIDO", 11}});
    // Two rounds are needed: a suffix added to an already extended caption would only show on the
    // second opening.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        edita(1);
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
            EXPECT_EQ(e->lblMoedaNacional->Caption(), QStringLiteral("Moeda Nacional (R$) "));
            // The person type has to change before the page is activated, since the label is
            // worked out at that moment: "J" gives CNPJ, then "F" gives CPF.
            F_Titulo_Pagar->Q_TituloPagar->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(vez == 0 ? "J" : "F");
            e->PageControl1->SetActivePage(e->tbFavorecido);
            EXPECT_EQ(e->lblCgcFavorecido->Caption(), vez == 0 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
            dialogs->expect(IDNO);
            e->B_Sair->Click();
            return mrCancel;
        });
        editor()->ShowModal();
        EXPECT_EQ(modal->pending(), 0);
        // The close puts the design caption back, which keeps the next opening from adding "(R$)"
        // twice.
        EXPECT_EQ(editor()->lblMoedaNacional->Caption(), QStringLiteral("Moeda Nacional"));
    }
}

TEST_F(Estado, TheFavouredPartyIsLockedOnceTheTitleHasAModality)
{
    titulo(1);
    titulo(2);
    // The modality belongs to title 2; title 1 has none and shows that the lock comes from that
    // row.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 2, 100)");
    for (int chave : {1, 2}) {
        SCOPED_TRACE(chave);
        TDataSet *ds = edita(chave);
        editor()->AplicaEstado();
        EXPECT_EQ(editor()->edtFavorecido->isEnabled(), chave == 1);
        EXPECT_EQ(editor()->btnFavorecido->isEnabled(), chave == 1);
        termina(ds);
    }
}

TEST_F(Estado, AnAdvanceCompensatesAndKeepsItsOriginAndSupplier)
{
    titulo(1, {{"ORIGEM", "A"}});
    titulo(2);
    for (int chave : {1, 2}) {
        SCOPED_TRACE(chave);
        TDataSet *ds = edita(chave);
        TF_Titulo_Pagar_Detalhe *e = editor();
        // Enabled by hand, so that finding it off for the advance is the work of AplicaEstado.
        e->b_parcela->setEnabled(true);
        e->AplicaEstado();
        const bool adiantamento = chave == 1;
        EXPECT_EQ(e->TabSheet6->Caption(), adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
        // The tab control holds its own text for each tab, so a changed page caption must reach it
        // too.
        EXPECT_EQ(e->PageControl1->tabText(e->PageControl1->indexOf(e->TabSheet6)), e->TabSheet6->Caption());
        for (QWidget *w : std::initializer_list<QWidget *>{e->RG_Origem, e->DBEdit2, e->b_Fornecedor, e->b_parcela})
            EXPECT_EQ(w->isEnabled(), !adiantamento) << w->objectName().toStdString();
        termina(ds);
    }
}

// The closed note's lock makes the edits read-only; the close gives the next opening them back.
TEST_F(Estado, TheCloseUndoesTheClosedNotesLock)
{
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->v_nota_entrada_fechado = true;
    e->AplicaEstado();
    EXPECT_TRUE(e->DBEdit7->isReadOnly());
    EXPECT_TRUE(e->DBEdit10->isReadOnly());
    // The flag lives on the editor and not in Contexto, so termina would not clear it; it is
    // dropped first so that the unlocking runs without it.
    e->v_nota_entrada_fechado = false;
    termina(ds);
    for (TDBEdit *edit : {e->DBEdit7, e->DBEdit10, e->DBEdit2, e->edtFavorecido})
        EXPECT_FALSE(edit->isReadOnly()) << edit->objectName().toStdString();
}

// "&Novo" stores the title, starts the next one and leaves its header open.
TEST_F(Estado, NewStoresTheTitleAndOpensTheNextOne)
{
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->AplicaEstado();
    // Both are turned off first, so that finding them on afterwards proves that "&Novo" reopened
    // them.
    e->b_parcela->setEnabled(false);
    e->DBEdit20->setEnabled(false);
    // Left unposted: B_NovoClick itself must store the 250 before it starts the next title.
    ds->FieldByName("VALOR")->SetAsFloat(250);
    e->B_NovoClick(nullptr);
    EXPECT_DOUBLE_EQ(armazenado(1, "VALOR").toDouble(), 250.0);
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(ds->FieldByName("NUMERO_TITULO")->IsNull());
    for (QWidget *w : std::initializer_list<QWidget *>{e->b_parcela, e->DBEdit20, e->b_Empresa, e->AdrockDBCalcEdit4, e->DBDateEdit4})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Cancels only the new, empty title; the 250 of title 1 is already stored.
    termina(ds);
}

}  // namespace
