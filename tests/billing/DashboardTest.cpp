// The note-count dashboard with its document lists, and opening and closing the billing day.
#include "BillingFixture.h"
#include "billing/U_DocumentosInconsistentes.h"
#include "db/DatabaseError.h"

namespace {

// Drives the billing workspace against a seeded database, checking its eight note counts, the
// document lists behind them and the opening and closing of the billing day. SetUp inserts one
// note per situation to be told apart and then opens the workspace, so each test starts with the
// labels already filled. The tests then act through the form's controls and handlers, and compare
// what the form shows with what the database holds. Dialog answers and modal handlers have to be
// queued before the action that triggers them.
class BillingDashboard : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
        romaneio(301, 1, "ABC1D23", "TO", "L-301");
        // Dated 08:00 five days ago. Note 3016 hangs on this load list, which is why the period
        // asserted after "Exibir Notas" starts at today minus 5.
        romaneio(302, 1, "ABC1D23", "TO", "L-302", QString(), QString(), "TRUNC(SYSDATE) - 5 + 8/24");
        struct Nota {
            int seq;
            const char *pedido;
            const char *nfe;
            int forma;
            const char *saida;
            int romaneio;
        };
        // Each row feeds a different mix of counts. For example, 3012 and 3014 are both "P" today,
        // but form 1 puts the first under processing and form 2 puts the second under contingency.
        const Nota notas[] = {
            {3011, "F", "A", 1, "TRUNC(SYSDATE)", 301},      // invoiced, authorised
            {3012, "F", "P", 1, "TRUNC(SYSDATE)", 301},      // invoiced, processing
            {3013, "L", "D", 1, "TRUNC(SYSDATE)", 301},      // in entry, order not invoiced
            {3014, "F", "P", 2, "TRUNC(SYSDATE)", 301},      // contingency of the day
            {3015, "F", "P", 3, "TRUNC(SYSDATE) - 1", 301},  // contingencies of earlier days
            {3016, "F", "P", 4, "TRUNC(SYSDATE) - 5", 302},
            {3017, "F", "G", 1, "TRUNC(SYSDATE)", 301},      // denied
            {3018, "F", "C", 2, "TRUNC(SYSDATE)", 301},      // cancelled, either form
            {3019, "F", "C", 1, "TRUNC(SYSDATE)", 301},
            {3020, "F", "A", 1, "TRUNC(SYSDATE)", 301},      // stand-alone: never counted
        };
        for (const Nota &n : notas) {
            // Order and note share one number, so the note refers to the order just created, and
            // the document numbers expected in the tests can be read straight from the table
            // above.
            pedido(n.seq, n.romaneio, QString::fromLatin1(n.pedido));
            nota(n.seq, n.seq, n.romaneio, "I", QString::fromLatin1(n.nfe), n.forma, QString::fromLatin1(n.saida));
        }
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_SAIDA = 3020");
        // Another company's note.
        romaneio(401, 2, "", "", "");
        pedido(4011, 401, "F", 10, 2);
        // Authorised, normal emission and dated today, just like 3011. If the company filter
        // failed, the authorised count would be 2 instead of 1.
        nota(4011, 4011, 401, "I", "A", 1, "TRUNC(SYSDATE)", 2);
        // Opened last because the tests read the labels without refreshing first; rows inserted
        // after this point would not be in the initial counts.
        f = abreWorkspace();
    }

    // Returns the labels in a fixed order that the expected lists depend on: invoiced, authorised,
    // in entry, processing, contingency, earlier contingencies, denied, cancelled. In
    // {"4","1","1","1","1","2","1","2"} the sixth value is therefore notes 3015 and 3016.
    QStringList contagens() const
    {
        QStringList out;
        for (TDBText *t : {f->DBTXT_Faturadas, f->DBTXT_Autorizadas, f->DBTXT_Digitacao, f->DBTXT_Processamento, f->DBTXT_Contingencia,
                           f->DBTXT_Anteriores, f->DBTXT_Denegadas, f->DBTXT_Canceladas})
            out << t->text();
        return out;
    }

    // Reads the stored state directly, independent of what the panel shows. It covers company 1
    // and today only, and gives an empty string when the day has no row.
    QString situacaoDoDia()
    {
        return hostScalar("SELECT SITUACAO FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = 1 AND DATA_FATURAMENTO = TRUNC(SYSDATE)")
            .toString();
    }

    TF_Faturamento *f = nullptr;
};

TEST_F(BillingDashboard, CountsTheCompanysNotesOfTheBillingDate)
{
    // A fatal assertion, so the test ends here rather than dereferencing a null form below.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pnl_faturados->toolTip(), QStringLiteral("Clique aqui para visualizar as notas Faturadas"));
    EXPECT_EQ(contagens(), QStringList({"4", "1", "1", "1", "1", "2", "1", "2"}));
    EXPECT_EQ(f->Q_Painel->FieldByName("USUARIO_CONECTADO")->AsString(), QStringLiteral("FATURISTA"));
    // Another date has none of these; "<Todas>" filters on company 0.
    f->AdrockDateTimeEdit3_new->SetDate(DataHoraServidor().date().addDays(1));
    EXPECT_EQ(contagens(), QStringList({"0", "0", "0", "0", "0", "3", "0", "0"}));  // earlier contingencies, today's included
    f->AdrockDateTimeEdit3_new->SetDate(DataHoraServidor().date());
    f->combo_empresas->SetKeyValue(0);
    f->AtualizaPainel();
    EXPECT_EQ(contagens(), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
    // An empty result shows the message and then aborts with an exception, before any list form is
    // opened.
    EXPECT_THROW(f->ExibeDocumentosInconsistentes("F"), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para exibir!"));
    EXPECT_TRUE(modal->shown.isEmpty());
}

TEST_F(BillingDashboard, EachCountsListShowsTheNotesOfItsBlocks)
{
    struct Caso {
        const char *criterio;
        QStringList notas;
    };
    // Rows are compared in order, so ascending note numbers are part of the expectation. List "F"
    // has five rows against a count of 4: it includes 3013, whose order is still "L". Notes 3018
    // (cancelled, form 2), 3020 (stand-alone) and 4011 (other company) appear in none of the
    // lists.
    const Caso casos[] = {
        {"F", {"3011", "3012", "3013", "3017", "3019"}},
        {"A", {"3011"}},
        {"DI", {"3013"}},
        {"P", {"3012"}},
        {"CO", {"3014"}},              // today's contingencies still processing
        {"COA", {"3015", "3016"}},     // earlier days' contingencies
        {"D", {"3017"}},
        {"C", {"3019"}},               // the list, unlike the count, shows normal emissions only
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.criterio);
        QStringList vistas;
        // Runs while the list is open and gathers its rows for the comparison after the call
        // returns. Since no expected list is empty, a list that failed to open would fail the test
        // as well.
        modal->expect([&](TForm *form) {
            TQuery *q = static_cast<TF_DocumentosInconsistentes *>(form)->Q_DocumentosInconsistentes;
            for (int r = 0; r < q->rowCount(); ++r)
                vistas << QString::number(q->rowValue(r, q->FieldByName("NUMERO_DOCUMENTO")->Index()).toInt());
            return mrCancel;
        });
        f->ExibeDocumentosInconsistentes(QString::fromLatin1(c.criterio));
        EXPECT_EQ(vistas, c.notas);
    }
}

TEST_F(BillingDashboard, DocumentListBringsItsLoadListsIntoTheWorkspace)
{
    // The invoiced count's list shows every normal-emission note of the day.
    modal->expect([](TForm *form) {
        auto *tela = static_cast<TF_DocumentosInconsistentes *>(form);
        EXPECT_EQ(tela->Caption(), QStringLiteral("Documentos Inconsistentes"));
        EXPECT_EQ(tela->Q_DocumentosInconsistentes->RecordCount(), 5);
        return mrCancel;
    });
    f->DBTXT_FaturadasClick(nullptr);

    // Unchecked beforehand, so that finding it checked later proves that "Exibir Notas" set the
    // filter.
    f->cbPendentes->SetChecked(false);
    modal->expect([this](TForm *form) {
        auto *tela = static_cast<TF_DocumentosInconsistentes *>(form);
        TQuery *q = tela->Q_DocumentosInconsistentes;
        EXPECT_EQ(tela->B_Localiza->Caption(), QStringLiteral("Exibir Notas"));
        EXPECT_TRUE(tela->b_detalhe->isHidden());
        EXPECT_TRUE(tela->b_imprime->isHidden());
        EXPECT_EQ(q->RecordCount(), 2);
        // The current record is 3015, seeded with state "P" and form 3, which the list words as
        // "Em Processamento" and "Contingência SCAN".
        EXPECT_EQ(q->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 3015);
        EXPECT_EQ(q->FieldByName("SITUACAO_NOTA")->AsString(), QStringLiteral("Em Processamento"));
        EXPECT_EQ(q->FieldByName("MODO")->AsString(), QStringLiteral("Contingência SCAN"));
        EXPECT_EQ(q->FieldByName("REENTREGA")->AsString(), QStringLiteral("Não"));
        EXPECT_EQ(q->FieldByName("NOME_DEST")->AsString(), QStringLiteral("Açougue Teste"));
        // The click itself hides the list, so the handler returns mrNone instead of supplying a
        // closing result of its own.
        tela->B_Localiza->Click();
        EXPECT_FALSE(tela->isVisible());
        return mrNone;
    });
    f->DBTXT_AnterioresClick(nullptr);
    for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        EXPECT_TRUE(b->Checked());
    EXPECT_EQ(f->exibindoNotasPaineis(), 1);
    // Taken from the server because the seeded rows are dated with SYSDATE; the test machine's own
    // clock could be on another day.
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(f->DataInicial->date(), hoje.addDays(-5));
    EXPECT_EQ(f->DataFinal->date(), hoje);
    // One row for each load list behind the two notes: 301 for 3015 and 302 for 3016.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 99").toInt(), 2);
    // The automatic search stays suspended.
    f->Q_Romaneio->Close();
    f->Timer1->Tick();
    EXPECT_FALSE(f->Q_Romaneio->Active());
}

TEST_F(BillingDashboard, OpeningAndClosingTheBillingDay)
{
    // No row for the day: no state, only "Abrir".
    EXPECT_TRUE(f->pnl_EtiquetaSituacaoFat->isHidden());
    EXPECT_TRUE(f->btn_abrir->isEnabled());
    EXPECT_FALSE(f->btn_Fechar->isEnabled());
    // Kept as the text the control displays, since the question and the opening label are compared
    // with that same format.
    const QString dia = f->AdrockDateTimeEdit3_new->text();

    dialogs->expect(IDNO);
    f->btn_abrir->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"));
    EXPECT_TRUE(situacaoDoDia().isEmpty());

    dialogs->expect(IDYES);
    f->btn_abrir->Click();
    EXPECT_EQ(situacaoDoDia(), QStringLiteral("A"));
    EXPECT_FALSE(f->pnl_EtiquetaSituacaoFat->isHidden());
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption, QStringLiteral("ABERTO"));
    EXPECT_EQ(GetColor(f->pnl_EtiquetaSituacaoFat), QColor(0, 160, 0));
    EXPECT_FALSE(f->btn_abrir->isEnabled());
    EXPECT_TRUE(f->btn_Fechar->isEnabled());
    EXPECT_TRUE(f->DBTXT_Abertura->text().startsWith(QStringLiteral("FATURISTA ") + dia));

    // The server refuses a second opening; the panel stays as it was.
    dialogs->expect(IDYES);
    // The button is disabled while the day is open, so the handler is called directly to reach the
    // server's refusal.
    f->btn_abrirClick(nullptr);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro: ")));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("já está aberta")));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption, QStringLiteral("ABERTO"));

    // Untransmitted contingency notes: answering No leaves the day open.
    dialogs->expect(IDYES);
    dialogs->expect(IDNO);
    f->btn_Fechar->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"));
    EXPECT_EQ(situacaoDoDia(), QStringLiteral("A"));

    dialogs->expect(IDYES);
    dialogs->expect(IDYES);
    f->btn_Fechar->Click();
    EXPECT_EQ(situacaoDoDia(), QStringLiteral("F"));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption, QStringLiteral("FECHADO"));
    EXPECT_EQ(GetColor(f->pnl_EtiquetaSituacaoFat), QColor(128, 128, 128));
    // A closed day offers "Abrir" again, so the buttons look as they do for a day without a row;
    // the state label tells the two apart.
    EXPECT_TRUE(f->btn_abrir->isEnabled());
    EXPECT_FALSE(f->btn_Fechar->isEnabled());
    EXPECT_TRUE(f->DBTXT_Fechamento->text().startsWith(QStringLiteral("FATURISTA ")));

    // A day in state "P" shows as a day without a row; changing the date refreshes at once.
    host("INSERT INTO NOVRA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
         "VALUES (99, 1, TRUNC(SYSDATE) + 1, 'P')");
    f->AdrockDateTimeEdit3_new->SetDate(DataHoraServidor().date().addDays(1));
    EXPECT_TRUE(f->pnl_EtiquetaSituacaoFat->isHidden());
    EXPECT_TRUE(f->btn_abrir->isEnabled());
    EXPECT_FALSE(f->btn_Fechar->isEnabled());
    EXPECT_EQ(f->DBTXT_Faturadas->text(), QStringLiteral("0"));
}

TEST_F(BillingDashboard, OneOpenDayPerCompanyAndTheBillingDateFollowsIt)
{
    // Asks the server function for company 1's billing date. It gives today while no day is open,
    // and yesterday once yesterday has been opened.
    auto dataFaturamento = [this] {
        return hostScalar("SELECT NOVRA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) FROM DUAL").toDateTime().date();
    };
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(dataFaturamento(), hoje);
    f->AdrockDateTimeEdit3_new->SetDate(hoje.addDays(-1));
    dialogs->expect(IDYES);
    f->btn_abrir->Click();
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption, QStringLiteral("ABERTO"));
    EXPECT_EQ(dataFaturamento(), hoje.addDays(-1));
    // The next day cannot open while that one is open.
    f->AdrockDateTimeEdit3_new->SetDate(hoje);
    dialogs->expect(IDYES);
    f->btn_abrir->Click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("ainda está aberta")));
    // The refused opening leaves today without a row, so the panel shows no state even though
    // yesterday is still open.
    EXPECT_TRUE(f->pnl_EtiquetaSituacaoFat->isHidden());
    // A new show of the workspace takes the open day as its billing date.
    f->hide();
    f->show();
    EXPECT_EQ(f->AdrockDateTimeEdit3_new->date(), hoje.addDays(-1));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption, QStringLiteral("ABERTO"));
}

TEST_F(BillingDashboard, CompaniesAndBillingDaysFollowTheUsersGrants)
{
    host("DELETE FROM NOVRA.USUARIO_EMPRESA");
    host("INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
    // The workspace is rebuilt so that its company list is loaded under the reduced grants, and f
    // is reassigned to the new form. Company 2 drops out, while "<Todas>" stays last.
    delete F_Faturamento;
    f = abreWorkspace();
    EXPECT_EQ(f->combo_empresas->Items(), QStringList({QStringLiteral("( 01) Frigorífico Teste Ltda"), QStringLiteral("<Todas>")}));
    // Without the company's grant the server refuses its billing day.
    host("DELETE FROM NOVRA.USUARIO_EMPRESA");
    dialogs->expect(IDYES);
    f->btn_abrir->Click();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro: ")));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não tem permissão na empresa 1")));
    EXPECT_TRUE(situacaoDoDia().isEmpty());
}

}  // namespace
