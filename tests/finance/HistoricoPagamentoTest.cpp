// The payment history page of the payable title editor: the five kinds of settlement rows, the
// liquidated total, the currency panels and captions, and its print.
#include "TituloFixture.h"

#include "../print/PrintTestSupport.h"

#include <QTemporaryDir>

namespace {

// Gives the history tests one agency, one account and three bank movements, but no title and no
// settlement. A test adds its titles, and the settlements that point at movements 1 to 3, before
// it calls abre().
struct Historico : TituloFixture {
    void SetUp() override
    {
        // The base set-up comes first, since the inserts below go through the host() that it
        // provides.
        TituloFixture::SetUp();
        // Parents come before children: the agency, then the account that names it, then the
        // account's movements. Movement 1 is the one with SITUACAO 'C', which the history shows as
        // "*" under CONCILIADO. Movement 3 is stored as -30 and serves as the reversal of movement
        // 2.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO) VALUES (1, 341, '0123', '4')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (1, '55501', 1)",
                 "INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR, SITUACAO, USUARIO) "
                 "VALUES (1, 1, 'CH', '900', TRUNC(SYSDATE) - 5, 40, 'C', 'CAIXA')",
                 "INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR, USUARIO) "
                 "VALUES (2, 1, 'TED', '901', TRUNC(SYSDATE) - 4, 30, 'CAIXA')",
                 "INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR, USUARIO) "
                 "VALUES (3, 1, 'EST', '902', TRUNC(SYSDATE) - 2, -30, 'CAIXA')",
             })
            host(QString::fromUtf8(sql));
    }

    // Title chave must already be stored, with its settlements. The history is opened before the
    // title's pages, and the editor comes back with Q_Baixa and Q_Resumo ready to read.
    TF_Titulo_Pagar_Detalhe *abre(int chave)
    {
        edita(chave);
        editor()->AbreHistoricoPagamento();
        editor()->AbrePaginasTitulo();
        return editor();
    }
};

// Keeps the settlements out of SetUp: a test calls cenario() itself before abre(), while the tests
// on Historico start with an empty history.
struct HistoricoCenario : Historico {
    void cenario();
};

// Title 1: a title payment of 40 (reconciled), a reversed payment of 30 with its reversal, an
// invoice payment of 10 that abated return note 88, and an invoice payment of 5 awaiting approval.
void HistoricoCenario::cenario()
{
    // 200 is well above the settlements below, so the title stays partly open.
    titulo(1, {{"VALOR", 200}});
    // Payment 1 nets 40: 38 gross + 1 fine + 2 interest - 1 discount. The 30 has no payment row:
    // the reversal header names movement 3 (the EST entry) and its detail names movement 2 (the
    // TED paid), and the history has to show both lines from that. The note number is reached in
    // steps: invoice payment 5, return note 88, outgoing note 77, number 123456.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, "
             "VALOR_BRUTO, VALOR_LIQUIDO, VALOR_MULTA, VALOR_JUROS, VALOR_DESCONTO, CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO) "
             "VALUES (1, 1, 1, TRUNC(SYSDATE) - 5, 38, 40, 1, 2, 1, 3, 'CAIXA', SYSDATE - 5)",
             "INSERT INTO NOVRA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA, USUARIO, DATA_CRIACAO, SEQUENCIAL_MOVIMENTO_BANCARIO) "
             "VALUES (1, TRUNC(SYSDATE) - 2, 'GERENTE', SYSDATE - 2, 3)",
             "INSERT INTO NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, 1, 2, 30, 30)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA) VALUES (77, 123456)",
             "INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (88, 77)",
             "INSERT INTO NOVRA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, DATA_CRIACAO) "
             "VALUES (5, 1, TRUNC(SYSDATE) - 1, 10, 10, SYSDATE - 1)",
             "INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_PAGAMENTO_FATURA, SEQUENCIAL_NOTA_DEVOLUCAO) VALUES (5, 88)",
             "INSERT INTO NOVRA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, SITUACAO, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, DATA_CRIACAO) "
             "VALUES (6, 1, 'P', TRUNC(SYSDATE), 5, 5, SYSDATE)",
         })
        host(QString::fromUtf8(sql));
}

TEST_F(HistoricoCenario, EveryKindOfSettlementWithTheReversalInRed)
{
    cenario();
    TF_Titulo_Pagar_Detalhe *e = abre(1);
    TQuery *b = e->Q_Baixa;
    // Asserted, not just expected: the loop below uses i as an index into five expected rows, and
    // a sixth row would read past the array.
    ASSERT_EQ(b->RecordCount(), 5);
    // Oldest first: 5, 4 and 2 days ago, yesterday, today. The reversal is expected as a positive
    // 30 although its movement holds -30, so ESTORNO alone tells it from a payment. The payment
    // awaiting approval has no movement and no note, and shows the title's own species and number.
    struct Linha {
        int estorno;
        const char *situacao, *documento;
        double liquido;
        const char *conciliado;
    } esperadas[] = {{0, "Aprovado", "(CH) 900", 40, "*"},
                     {0, "Aprovado", "(TED) 901", 30, ""},
                     {1, "Aprovado", "(EST) 902", 30, ""},
                     {0, "Aprovado", "(DEV-NF: 123456)", 10, ""},
                     {0, "Aguardando Aprovação", "(DUP) T1", 5, ""}};
    int i = 0;
    // The cursor and i advance together, because i is both the index of the expected row and the
    // row number passed to RowTextColor.
    for (b->First(); !b->Eof(); b->Next(), ++i) {
        SCOPED_TRACE(i);
        const Linha &l = esperadas[i];
        EXPECT_EQ(b->FieldByName("ESTORNO")->AsInteger(), l.estorno);
        EXPECT_EQ(b->FieldByName("SITUACAO")->AsString(), QString::fromUtf8(l.situacao));
        EXPECT_EQ(b->FieldByName("DOCUMENTO")->AsString(), QString::fromUtf8(l.documento));
        EXPECT_DOUBLE_EQ(b->FieldByName("VALOR_LIQUIDO")->AsFloat(), l.liquido);
        EXPECT_EQ(b->FieldByName("CONCILIADO")->AsString(), QString::fromLatin1(l.conciliado));
        EXPECT_EQ(e->GridBaixa->RowTextColor(b, i), l.estorno ? QColor(Qt::red) : QColor(Qt::black));
    }
    // The loop leaves the cursor past the end, so it returns to payment 1 before its fields are
    // read. ACRESCIMOS is the fine plus the interest, 1 + 2 = 3; the discount is not taken off.
    b->First();
    EXPECT_DOUBLE_EQ(b->FieldByName("ACRESCIMOS")->AsFloat(), 3);
    // The bank is found through movement 1, its account and that account's agency.
    EXPECT_EQ(b->FieldByName("CODIGO_BANCO")->AsInteger(), 341);
    EXPECT_EQ(b->FieldByName("NUMERO_CONTA")->AsString(), QStringLiteral("55501"));
    EXPECT_EQ(b->FieldByName("CIFRA")->AsString(), QStringLiteral("R$"));
    // Pinned on this fixture: the approved rows add up, the reversal included (40 + 30 + 30 + 10),
    // the one awaiting approval left out. The reversal may be counted twice here; to be confirmed
    // with the owner of the history before it changes.
    EXPECT_DOUBLE_EQ(b->FieldByName("VALOR_LIQUIDADO")->AsFloat(), 110);
    EXPECT_EQ(b->FieldByName("VALOR_LIQUIDADO")->DisplayFormat, QStringLiteral("##,###,##0.00"));
    // The counterpart of the next test: with rows to print the button is enabled.
    EXPECT_TRUE(e->b_imprimir->isEnabled());
}

TEST_F(Historico, WithoutHistoryTheUpdatedValueIsOpenAndNothingPrints)
{
    titulo(2, {{"VALOR", 321}});
    TF_Titulo_Pagar_Detalhe *e = abre(2);
    EXPECT_TRUE(e->Q_Baixa->IsEmpty());
    EXPECT_FALSE(e->b_imprimir->isEnabled());
    EXPECT_EQ(e->txtEmAberto->text(), QStringLiteral("321,00"));
    // The handler is called directly, so the disabled button does not stop it: it must refuse by
    // itself, with the message and without opening a preview.
    e->b_imprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há Dados para Imprimir! "));
    EXPECT_TRUE(modal->shown.isEmpty());
    // A national title with no foreign payment: the national panel alone, 608 wide, no foreign rows.
    EXPECT_FALSE(e->pnlCotacao->isVisibleTo(e->TabSheet3));
    EXPECT_FALSE(e->pnlMoedaEstrangeira->isVisibleTo(e->TabSheet3));
    EXPECT_EQ(e->pnlMoedaNacional->width(), 608);
    // isHidden() reads the label's own flag, so the answer does not depend on whether the window
    // or the page around it is on show.
    EXPECT_TRUE(e->lblLiquidado1->isHidden());
    EXPECT_TRUE(e->lblLiquidado2->isHidden());
}

TEST_F(Historico, AForeignTitleShowsItsPanelsAndPaymentCurrencies)
{
    // Currency 2 becomes the first foreign currency before the editor opens. The title's index and
    // the payment's currency are both 2, so the first foreign row applies; the test sets no second
    // currency, and that row stays hidden.
    host("UPDATE NOVRA.CONFIG_NOVRA SET MOEDA_ESTRANGEIRA1 = 2");
    titulo(3, {{"VALOR", 100}, {"CODIGO_INDICE", 2}});
    host("INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO) "
         "VALUES (9, 3, TRUNC(SYSDATE) - 1, 20, 20, 2)");
    TF_Titulo_Pagar_Detalhe *e = abre(3);
    // The national panel shrinks from 608 to make room: 185 + 409 = 594, which leaves 8 pixels
    // before the quotation panel at 602.
    EXPECT_EQ(e->pnlMoedaNacional->width(), 409);
    EXPECT_EQ(e->pnlMoedaNacional->x(), 185);
    EXPECT_EQ(e->pnlCotacao->x(), 602);
    EXPECT_EQ(e->pnlMoedaEstrangeira->x(), 680);
    EXPECT_FALSE(e->lblLiquidado1->isHidden());
    EXPECT_EQ(e->lblLiquidado1->text(), QStringLiteral("Liquidado (US$) "));
    EXPECT_TRUE(e->lblLiquidado2->isHidden());
    EXPECT_DOUBLE_EQ(e->Q_Resumo->FieldByName("VALOR_LIQUIDADO1_E")->AsFloat(), 20);
    // The open value: (value less what was liquidated) at today's index value.
    EXPECT_DOUBLE_EQ(e->Q_Baixa->FieldByName("VALOR_ABERTO")->AsFloat(), 80 * 5.2);
}

TEST_F(HistoricoCenario, ThePrintMirrorsTheScreen)
{
    cenario();
    TF_Titulo_Pagar_Detalhe *e = abre(1);
    // The directory is deleted with this object, so it has to live until the PDF has been read
    // back.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("historico.pdf");
    // The answer is queued before the click that opens the preview. It writes the PDF while the
    // preview is open, then closes it with mrCancel.
    modal->expect([&](TForm *) {
        e->ppHistorico->PrintToPdf(pdf);
        return mrCancel;
    });
    e->b_imprimirClick();
    EXPECT_EQ(modal->shown, QStringList{QStringLiteral("TF_Preview")});
    // Text taken from a PDF can break lines, space words unevenly and use ligatures. simplified()
    // reduces each run of white space to one space and the KC form turns a ligature such as "fi"
    // into plain letters, so the phrases can be matched.
    const QString texto = pdfText(pdf).simplified().normalized(QString::NormalizationForm_KC);
    for (const char *t : {"Histórico Pagamento", "Empresa:", "Frigorífico Modelo", "N° Título:", "T1", "(DEV-NF: 123456)", "(CH) 900", "Em Aberto",
                          "Original", "200,00", "Emissão :"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // The first foreign row is hidden on screen: it does not print either.
    EXPECT_EQ(texto.count(QStringLiteral("Liquidado")), 1);
}

}  // namespace
