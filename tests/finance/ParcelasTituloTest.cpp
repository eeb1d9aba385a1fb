// Instalments copied from a payable title (numbers, due dates, values, cost lines, the whole
// series refused on a duplicate number), and the quotation, conversion and advance views.
#include "TituloFixture.h"

#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"
#include <QLocale>
#include <QStyledItemDelegate>

namespace {

// Drives the instalment dialog and the title editor by calling their handlers directly, then
// checks the result through SQL, dataset fields and labels. A typical test inserts a title, opens
// it with dialogo, lets gera fill in and confirm the dialog, and reads the written rows with
// parcelas. The helpers share the fixture's database, its queue of dialog answers and the global
// dialog pointer, so answers must be queued before B_OKClick runs. The last two tests skip the
// dialog and use the editor's AbreCotacao and AbreConversaoAdiantamentos. Number splitting and
// cost scaling are checked through static functions, with no rows at all.
struct Parcelas : TituloFixture {
    void SetUp() override
    {
        TituloFixture::SetUp();
        // The group goes in first because the EMPENHO row below names it by its code. The cost
        // lines in the tests all point at EMPENHO 500.
        host("INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'D')");
        host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Fretes', 1, 1, 1)");
    }

    // Opens the title in the editor as the list shows it, not editing, with the dialog filled.
    TF_GerarParcelasContasPagar *dialogo(int chave)
    {
        // The order matters: the title has to be open in the editor before FormShow fills the
        // dialog from it. The returned pointer is the global one, so the caller must not delete
        // it, and a second call reuses the same variable.
        abrePorChave(chave);
        editor()->AtivaOuDesativa = true;
        TF_GerarParcelasContasPagar *d = F_GerarParcelasContasPagar;
        d->FormShow();
        return d;
    }

    // Runs "&OK" with the answer Yes to the confirmation.
    void gera(TF_GerarParcelasContasPagar *d, int n, int prazo = 2)
    {
        d->edtParcelas->SetText(QString::number(n));
        d->rgPrazo->SetItemIndex(prazo);
        // The handler is called by hand after the index is set, so the dialog reacts to the choice
        // before OK reads it.
        d->rgPrazoClick();
        dialogs->expect(IDYES);
        d->B_OKClick();
    }

    // The default filter tells instalments from their source by key: the source title is inserted
    // as 900 and the generated keys stay below it. Ordering by key gives the order of creation, so
    // index 0 is the first instalment. Columns are 0 number, 1 due date, 2 value, 3 origin and 4
    // key.
    QList<QVariantList> parcelas(const QString &onde = QStringLiteral("SEQUENCIAL_TITULO_PAGAR < 900"))
    {
        QList<QVariantList> out;
        const auto r = host(QStringLiteral("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), VALOR, ORIGEM, SEQUENCIAL_TITULO_PAGAR "
                                           "FROM NOVRA_FIN.TITULO_PAGAR WHERE %1 ORDER BY SEQUENCIAL_TITULO_PAGAR").arg(onde));
        for (const auto &l : r.result.rows)
            out << QVariantList(l.begin(), l.end());
        return out;
    }
};

// What follows the first dash is the instalment, and a later dash comes back as a slash: 9-1-2/4
// gives 9-2/2/4. With no dash, a slash before the number is replaced by one, so NF55/2 gives
// NF55-3, and a bare 1234 is all instalment with an empty prefix, giving -1235. A part that is not
// a number counts as 0 (A-B gives A-1), while an empty part counts as 1 (X- gives X-2).
TEST_F(Parcelas, TheNumberIsSplitIntoPrefixInstalmentAndSuffix)
{
    struct Caso {
        const char *numero, *primeira, *segunda;
    } casos[] = {{"1234-1/3", "1234-2/3", "1234-3/3"}, {"NF55/2", "NF55-3", "NF55-4"}, {"1234", "-1235", "-1236"},
                 {"A-B", "A-1", "A-2"}, {"X-", "X-2", "X-3"}, {"9-1-2/4", "9-2/2/4", "9-3/2/4"},
                 // past the 32-bit range the instalment part keeps counting
                 {"NF-2147483647", "NF-2147483648", "NF-2147483649"}, {"NF-99999999999", "NF-100000000000", "NF-100000000001"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        const auto p = TF_GerarParcelasContasPagar::DivideNumero(QString::fromLatin1(c.numero));
        // proxima is already the number after the source title's own, so the second instalment is
        // proxima + 1.
        EXPECT_EQ(TF_GerarParcelasContasPagar::NumeroParcela(p, p.proxima), QString::fromLatin1(c.primeira));
        EXPECT_EQ(TF_GerarParcelasContasPagar::NumeroParcela(p, p.proxima + 1), QString::fromLatin1(c.segunda));
    }
}

TEST_F(Parcelas, ProjectedDaysWithTheNotesUncoveredPartAndTheCostLinesCopied)
{
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, VALOR_TOTAL) VALUES (1, 'M', 300)");
    // The source title is linked to the note, so its own 100 counts as covered before any
    // instalment is made.
    titulo(900, {{"NUMERO_TITULO", "1234-1/3"}, {"VALOR", 100}, {"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
               {"DATA_VENCIMENTO_ORIGINAL", "SQL:TO_DATE('10/01/2027', 'DD/MM/YYYY')"}});
    host("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR, ORIGEM) VALUES (101, 900, 500, 60, 'A')");
    host("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (102, 900, 500, 40)");
    gera(dialogo(900), 2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Parcelas geradas com sucesso !"));
    const auto p = parcelas();
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0][0].toString(), QStringLiteral("1234-2/3"));
    // Steps of 30 days from the original due date: 10/01 + 30 is 09/02, and 30 more is 11/03
    // because February 2027 has 28 days.
    EXPECT_EQ(p[0][1].toString(), QStringLiteral("09/02/2027"));
    EXPECT_DOUBLE_EQ(p[0][2].toDouble(), 100);
    EXPECT_EQ(p[1][0].toString(), QStringLiteral("1234-3/3"));
    EXPECT_EQ(p[1][1].toString(), QStringLiteral("11/03/2027"));
    // The last instalment takes what the note's titles do not cover yet: 300 - 100 - 100.
    EXPECT_DOUBLE_EQ(p[1][2].toDouble(), 100);
    EXPECT_EQ(p[1][3].toString(), QStringLiteral("M"));
    // After a successful run the dialog holds the key of the last instalment created, not the
    // first.
    EXPECT_EQ(F_GerarParcelasContasPagar->v_new_sequencial, p[1][4].toDouble());
    for (const auto &t : p) {
        const auto r = host("SELECT VALOR, ORIGEM FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t ORDER BY ID_CUSTO_TITULO_PAGAR",
                            {{"t", t[4]}});
        ASSERT_EQ(r.result.rows.size(), 2u);
        // The copied lines must add up to their own instalment. Here both are worth 100, so 60 and
        // 40 are copied unscaled.
        EXPECT_DOUBLE_EQ(r.result.rows[0][0].toDouble() + r.result.rows[1][0].toDouble(), t[2].toDouble());
        EXPECT_EQ(r.result.rows[0][1].toString(), QStringLiteral("A"));
    }

    // A smaller note leaves the last instalment what remains of it: 250 - 100 - 100.
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 250");
    // The first series has to go before the second run: its numbers would be refused as
    // duplicates, and its 200 would still count as covering the note.
    host("DELETE FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR < 900");
    gera(dialogo(900), 2);
    const auto q = parcelas();
    ASSERT_EQ(q.size(), 2);
    EXPECT_DOUBLE_EQ(q[1][2].toDouble(), 50);
}

// The lines of an instalment worth less than the lines it copies are scaled down to it, cut to
// the cent, with the last line taking what the others leave: none goes negative.
TEST_F(Parcelas, CostLinesOfASmallerInstalmentAreScaledDownToIt)
{
    struct Caso {
        QList<double> linhas;
        double valor;
        QList<double> esperado;
    } casos[] = {
        {{60, 40}, 50, {60 * 50 / 100.0, 50 - 60 * 50 / 100.0}},
        {{66.67, 33.33}, 50, {33.33, 50 - 33.33}},  // 66.67 x 50 / 100 = 33.335, cut to 33.33
        {{0.01, 0.01, 99.98}, 1, {0.00, 0.00, 1.00}},
        {{60, 40}, 100, {60, 40}},
        {{60, 40}, 130, {60, 70}},  // a larger instalment: the last line takes the difference
    };
    for (const Caso &c : casos) {
        const QList<double> obtido = TF_GerarParcelasContasPagar::CustosDaParcela(c.linhas, c.valor);
        ASSERT_EQ(obtido.size(), c.esperado.size());
        double soma = 0;
        for (int i = 0; i < obtido.size(); ++i) {
            // The tolerance only absorbs binary rounding; it is far below a cent, so a line
            // rounded up instead of cut would still fail.
            EXPECT_NEAR(obtido[i], c.esperado[i], 1e-9) << i;
            EXPECT_GE(obtido[i], 0.0);
            soma += obtido[i];
        }
        EXPECT_NEAR(soma, c.valor, 1e-9);
    }
}

// A series that would bill more than its incoming note asks first; the last instalment that takes
// a remainder smaller than its lines gets them scaled.
TEST_F(Parcelas, ASeriesBeyondTheNoteAsksAndNoLineGoesNegative)
{
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, VALOR_TOTAL) VALUES (1, 'M', 250)");
    // No due date or other detail matters here; the title only has to cover 100 of the note's 250.
    titulo(900, {{"NUMERO_TITULO", "500-1"}, {"VALOR", 100}, {"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 1}});
    host("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (101, 900, 500, 60)");
    host("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (102, 900, 500, 40)");
    const QString pergunta = QStringLiteral("As parcelas somam mais que o valor da nota de entrada (250,00).\rDeseja criar as parcelas assim mesmo?");

    // Three more instalments of 100 on a note of 250 that the title already covers by 100: asked; No writes nothing.
    TF_GerarParcelasContasPagar *d = dialogo(900);
    d->edtParcelas->SetText("3");
    // The answers are used in order: Yes to the usual confirmation, then No to the question about
    // the note. That is why gera, with its single Yes, is not used.
    dialogs->expect(IDYES);
    dialogs->expect(IDNO);
    d->B_OKClick();
    EXPECT_EQ(dialogs->lastText(), pergunta);
    // Declining ends the click without an exception, unlike a duplicate number, which raises
    // EAbort.
    EXPECT_TRUE(parcelas().isEmpty());

    // Two instalments fit: 100 and what is left of the note, 250 - 100 - 100 = 50, with no question.
    const size_t antes = dialogs->shown.size();
    gera(dialogo(900), 2);
    // Counting the dialogs shown proves that the question about the note did not appear; checking
    // only the last text would miss it.
    EXPECT_EQ(dialogs->shown.size(), antes + 2);  // the confirmation and the success
    const auto p = parcelas();
    ASSERT_EQ(p.size(), 2);
    EXPECT_DOUBLE_EQ(p[1][2].toDouble(), 250 - 100 - 100);
    const auto linhas = host("SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t ORDER BY ID_CUSTO_TITULO_PAGAR",
                             {{"t", p[1][4]}});
    ASSERT_EQ(linhas.result.rows.size(), 2u);
    // The last instalment is worth 50 against lines totalling 100, so 60 becomes 30 and 40 becomes
    // 20. Copying the 60 unscaled would have left -10 for the last line.
    EXPECT_DOUBLE_EQ(linhas.result.rows[0][0].toDouble(), 60 * 50 / 100.0);
    EXPECT_DOUBLE_EQ(linhas.result.rows[1][0].toDouble(), 40 * 50 / 100.0);

    // Confirmed beyond the note: the note is used up, so the last instalment is worth the title's value.
    host("DELETE FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR < 900");
    host("DELETE FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR < 900");
    d = dialogo(900);
    d->edtParcelas->SetText("3");
    dialogs->expect(IDYES);
    dialogs->expect(IDYES);
    d->B_OKClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Parcelas geradas com sucesso !"));
    const auto q = parcelas();
    ASSERT_EQ(q.size(), 3);
    // The title and the first two instalments already make 300 on a note of 250. The remainder,
    // -50, is not used, so the last instalment is also worth 100.
    for (const auto &t : q)
        EXPECT_DOUBLE_EQ(t[2].toDouble(), 100);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE VALOR < 0").toInt(), 0);
}

// The month end sticks: from 31/01 the dates are 28/02, 31/03 and 30/04, and a start on 28/02,
// itself a month end, moves on to 31/03 rather than 28/03.
TEST_F(Parcelas, FixedDayFollowsTheMonthEndAndFixedDateRepeats)
{
    struct Caso {
        const char *inicio;
        int prazo;
        QStringList vencimentos;
    } casos[] = {{"31/01/2027", 1, {"28/02/2027", "31/03/2027", "30/04/2027"}},
                 {"28/02/2027", 1, {"31/03/2027", "30/04/2027", "31/05/2027"}},
                 {"15/06/2027", 0, {"15/06/2027", "15/06/2027", "15/06/2027"}}};
    int chave = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio);
        // Each case gets its own key and number prefix, because the rows of earlier cases stay in
        // the table.
        ++chave;
        titulo(900 + chave, {{"NUMERO_TITULO", QStringLiteral("D%1-1").arg(chave)},
                               {"DATA_VENCIMENTO_ORIGINAL", QStringLiteral("SQL:TO_DATE('%1', 'DD/MM/YYYY')").arg(c.inicio)}});
        TF_GerarParcelasContasPagar *d = dialogo(900 + chave);
        d->rgPrazo->SetItemIndex(c.prazo);
        d->rgPrazoClick();
        gera(d, 3, c.prazo);
        QStringList obtidos;
        // The default key filter would also return earlier cases' instalments, so rows are picked
        // by number prefix and the source title is left out by key.
        for (const auto &p : parcelas(QStringLiteral("NUMERO_TITULO LIKE 'D%1-%' AND SEQUENCIAL_TITULO_PAGAR <> %2").arg(chave).arg(900 + chave)))
            obtidos << p[1].toString();
        EXPECT_EQ(obtidos, c.vencimentos);
    }
}

TEST_F(Parcelas, ADuplicateNumberOrNoInstalmentWritesNothing)
{
    titulo(1, {{"NUMERO_TITULO", "77-1"}});
    // Three instalments from 77-1 would be 77-2, 77-3 and 77-4, so only the last one clashes. The
    // count of 2 below shows that the first two were not kept either.
    titulo(50, {{"NUMERO_TITULO", "77-4"}});
    TF_GerarParcelasContasPagar *d = dialogo(1);
    d->edtParcelas->SetText("3");
    dialogs->expect(IDYES);
    EXPECT_THROW(d->B_OKClick(), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR").toInt(), 2);
    // A refused series leaves no new key behind, so a caller can tell it from a successful one.
    EXPECT_EQ(d->v_new_sequencial, 0);

    // No answer is queued this time, since a count of zero is refused before the confirmation is
    // asked.
    d->edtParcelas->SetText("0");
    EXPECT_THROW(d->B_OKClick(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite a quantidade de parcelas !"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR").toInt(), 2);
}

TEST_F(Parcelas, AForecastSeriesTakesTheLocalAndIssueDate)
{
    titulo(900, {{"NUMERO_TITULO", "F-1"}, {"VALOR", 80}});
    TF_GerarParcelasContasPagar *d = dialogo(900);
    d->rgOrigem->SetItemIndex(1);
    // Choosing the forecast origin fills in the local, checked as 1 below. The test then types 2,
    // so the final check shows that the typed value reaches the rows and not the proposed one.
    d->rgOrigemClick();
    EXPECT_EQ(d->edtLocal->Text(), QStringLiteral("1"));
    d->edtLocal->SetText("2");
    d->dtEmissao->SetDate(QDate(2027, 3, 1));
    gera(d, 2);
    const auto p = parcelas();
    ASSERT_EQ(p.size(), 2);
    for (const auto &t : p) {
        EXPECT_EQ(t[3].toString(), QStringLiteral("P"));
        // This title has no incoming note, so there is no remainder to work out and the last
        // instalment keeps the full 80 too.
        EXPECT_DOUBLE_EQ(t[2].toDouble(), 80);
        EXPECT_EQ(hostScalar("SELECT CODIGO_EMPRESA_LOCAL || ' ' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                             {{"t", t[4]}}).toString(),
                  QStringLiteral("2 01/03/2027"));
    }
}

TEST_F(Parcelas, QuotationKeepsAContractsRateAndOthersTakeTheIndexOnTheIssueDate)
{
    titulo(1, {{"CODIGO_INDICE", 2}, {"ORIGEM", "T"}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 5"}});
    // The contract's rate of 5.10 differs on purpose from the index's 5.0, so the result shows
    // which source was used.
    host("INSERT INTO NOVRA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (1, 1, 5.10)");
    for (const char *origem : {"T", "D"}) {
        SCOPED_TRACE(origem);
        host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET ORIGEM = '%1'").arg(origem));
        abrePorChave(1);
        TF_Titulo_Pagar_Detalhe *e = editor();
        e->RG_Origem->SetItemIndex(e->IndiceOrigem(QString::fromLatin1(origem)));
        // The record must be in edit mode before the field can be set. The same 5.10 is put there
        // for both origins, so origin D has to replace it with the index's 5.0 while T keeps it.
        e->MainTable->Edit();
        e->MainTable->FieldByName("VALOR_CAMBIO")->SetAsFloat(5.10);
        e->AbreCotacao();
        EXPECT_DOUBLE_EQ(e->Q_Cotacao->FieldByName("VALOR_CAMBIO")->AsFloat(), *origem == 'T' ? 5.10 : 5.0);
        EXPECT_DOUBLE_EQ(e->Q_Cotacao->FieldByName("COTACAO_HOJE")->AsFloat(), 5.0);
        // Drops the unsaved edit, so the next pass opens the title with no change pending.
        e->MainTable->Cancel();
    }
}

TEST_F(Parcelas, ConversionAndAdvancePagesAndTheAdvanceBalance)
{
    for (int t : {1, 2, 3, 4})
        titulo(t, {{"VALOR", 100 * t}});
    host("INSERT INTO NOVRA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, DATA, CODIGO_EMPRESA) VALUES (9, TRUNC(SYSDATE), 1)");
    host("INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (9, 1, 3, 60)");
    // The two origins, 60 + 240, add up to title 3's own value of 300 and must show as a single
    // destination row.
    host("INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (9, 2, 3, 240)");
    abrePorChave(3);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->AbreConversaoAdiantamentos();
    EXPECT_TRUE(e->tbs_Conversao->TabVisible());
    EXPECT_EQ(e->Q_ConversaoOrigem->RecordCount(), 2);
    ASSERT_EQ(e->Q_ConversaoDestino->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(e->Q_ConversaoDestino->FieldByName("VALOR")->AsFloat(), 300);
    // The title open in the editor is marked navy and bold in the grid; the other titles stay
    // black and plain.
    EXPECT_EQ(e->EstiloLinhaConversao(e->Q_ConversaoDestino, 0), std::make_pair(clr::clNavy, true));
    EXPECT_EQ(e->EstiloLinhaConversao(e->Q_ConversaoOrigem, 0), std::make_pair(clr::clBlack, false));
    {
        // The own row is drawn bold: its text needs more room than with the plain delegate.
        QStyledItemDelegate plano;
        // Both delegates get the same default option, so a difference in width can only come from
        // the delegate itself.
        const QStyleOptionViewItem opcao;
        const QModelIndex proprio = e->GridConversaoDestino->model()->index(0, 4);
        const QModelIndex outro = e->GridConversaoOrigem->model()->index(0, 4);
        EXPECT_GT(e->GridConversaoDestino->itemDelegate()->sizeHint(opcao, proprio).width(), plano.sizeHint(opcao, proprio).width());
        EXPECT_EQ(e->GridConversaoOrigem->itemDelegate()->sizeHint(opcao, outro).width(), plano.sizeHint(opcao, outro).width());
    }
    EXPECT_FALSE(e->tabTitulosAdiantamento->TabVisible());
    abrePorChave(4);
    e->AbreConversaoAdiantamentos();
    EXPECT_FALSE(e->tbs_Conversao->TabVisible());
    EXPECT_TRUE(e->pnlSaldoAdiantamento->isHidden());  // not an advance

    // Title 4 paid by two advance titles.
    titulo(20, {{"ORIGEM", "A"}, {"VALOR", 1000}});
    titulo(21, {{"ORIGEM", "A"}, {"VALOR", 50}});
    host("INSERT INTO NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (4, 20, 100)");
    host("INSERT INTO NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (4, 21, 50)");
    // The editor still has title 4 open; calling this again is enough to pick up the payments just
    // inserted.
    e->AbreConversaoAdiantamentos();
    EXPECT_TRUE(e->tabTitulosAdiantamento->TabVisible());
    EXPECT_EQ(e->Q_TitulosAdiantamento->RecordCount(), 2);
    // 100 from advance 20 plus 50 from advance 21.
    EXPECT_EQ(e->lblTotalPago->text(), QStringLiteral("150,00"));

    // Advance 20: a note due date of 300, two reimbursing receivables of which 50 is received.
    host("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (1, 20, 500, 1000)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (5, 300)");
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (5, 20, 300)");
    host("INSERT INTO NOVRA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO) VALUES (1, 20, 1000)");
    // Only a receivable with a DATA_BAIXA counts as reimbursed: this 50 does, while the 150 of
    // title 71 stays out.
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_BAIXA) VALUES (70, 50, TRUNC(SYSDATE))");
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (71, 150)");
    host("INSERT INTO NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, 70)");
    host("INSERT INTO NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, 71)");
    // The figures leave out the 100 that title 4 settled, which the checks add. In the first case
    // that is 300 + 100 = 400 compensated and 50 reimbursed, so the balance is 1000 - 400 - 50 =
    // 550, or 650 - 100. The cases build on each other and must keep their order: the last one
    // replaces the rejected state set by the second.
    struct Caso {
        const char *nome, *antes;
        double compensado, ressarcido, saldo;
    } casos[] = {{"counted", "", 300, 50, 650},
                 {"rejected: settlements only", "UPDATE NOVRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'R' WHERE SEQUENCIAL_TITULO_PAGAR = 20", 0, 0, 1000},
                 {"trip advance: settlements only",
                  "UPDATE NOVRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_TITULO_PAGAR = 20; "
                  "INSERT INTO NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (3, 20, 25); "
                  "INSERT INTO NOVRA_VEN.ADIANTAMENTO_VIAGEM (ID_ADIANTAMENTO_VIAGEM, ID_ADIANTAMENTO_FORNECEDOR) VALUES (1, 1)",
                  25, 0, 975}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : QString::fromLatin1(c.antes).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            host(sql);
        // Reopening the title makes the editor read the state the case has just written; e is
        // still the same editor.
        abrePorChave(20);
        e->AbreConversaoAdiantamentos();
        ASSERT_EQ(e->Q_Total->RecordCount(), 1);
        // The compensation tab shows the balance of the advance.
        EXPECT_FALSE(e->pnlSaldoAdiantamento->isHidden());
        // Brazilian format as the labels show it, with a dot for thousands and a comma for cents:
        // 1000 becomes 1.000,00.
        const auto reais = [](double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); };
        EXPECT_EQ(e->txtValorAdiantamento->text(), "1.000,00");
        EXPECT_EQ(e->txtCompensado->text(), reais(c.compensado + 100));
        EXPECT_EQ(e->txtRessarcido->text(), reais(c.ressarcido));
        EXPECT_EQ(e->txtSaldoAdiantamento->text(), reais(c.saldo - 100));
        // Settlements of other titles with this advance (source 5) count in every case: 100 by title 4.
        EXPECT_DOUBLE_EQ(e->Q_Total->FieldByName("T_COMPENSADO")->AsFloat(), c.compensado + 100);
        EXPECT_DOUBLE_EQ(e->Q_Total->FieldByName("T_RESARCIDO")->AsFloat(), c.ressarcido);
        // The trip advance case gives 1000 - (25 + 100) = 875: the note's 300 and the reimbursed
        // 50 are ignored, although their rows are still there.
        EXPECT_DOUBLE_EQ(e->Q_Total->FieldByName("SALDO")->AsFloat(), c.saldo - 100);
    }
}

}  // namespace
