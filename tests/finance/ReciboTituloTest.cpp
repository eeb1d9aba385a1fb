// The payment receipts of the payables list: the payment-date dialog, the configured layout, the
// amount in words, and what each layout prints for one payee with several titles and for two payees.
#include "TituloFixture.h"

#include "../print/PrintTestSupport.h"
#include "finance/U_Titulo_Pagar_DataPagamento.h"

#include <QTemporaryDir>

namespace {

// Drives the payables list's receipt button end to end against a real database and reads the
// result back as text. A test writes titles and payments, picks the configured layout, then calls
// imprime(), which reopens the list, selects every row, answers the modal windows, clicks the
// button and returns the PDF's text for phrase counting. Tests of the dialog itself skip the
// button and call F_Titulo_Pagar_DataPagamento directly, but call lista() before reading that
// pointer.
struct Recibo : TituloFixture {
    void SetUp() override
    {
        // The base set-up goes first: the updates below change rows that must already exist, and
        // an UPDATE that matches no row passes without an error.
        TituloFixture::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET RECIBO_TITULO_PAGAR = 1",
                 "UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Campo Grande', UF = 'MS', CGC = '12345678000190' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_MAT.FORNECEDOR SET ENDERECO = 'Rua das Flores', NUMERO = '12', CIDADE = 'Dourados', UF = 'MS', "
                 "CGC = '11222333000181', TIPO_PESSOA = 'J' WHERE CODIGO_FORNECEDOR = 10",
                 "UPDATE NOVRA_MAT.FORNECEDOR SET ENDERECO = 'Av. Brasil', NUMERO = '900', CIDADE = 'Maracaju', UF = 'MS', "
                 "CGC = '12345678909', TIPO_PESSOA = 'F' WHERE CODIGO_FORNECEDOR = 11",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (3, 'Cheque', 1, 'B')",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (4, 'Transferência', 1, 'B')",
             })
            host(QString::fromUtf8(sql));
    }

    // The button reads the setting at click time, so a test may change the layout while the list
    // stays open.
    void layout(const char *valor) { host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(QLatin1String(valor))); }

    // Gross and net amounts share one bound value, so a payment carries no discount or surcharge.
    // The creation time is shifted by id seconds: payments 1 and 2 of the same day are created one
    // second apart, which gives them a definite order. A null obs is stored as SQL NULL, and tipo
    // must be an existing payment type, such as 3 or 4 from SetUp().
    void pagamento(int id, int titulo, double valor, int diasAtras = 0, const char *obs = nullptr, int tipo = 3)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, "
                            "CODIGO_TIPO_BAIXA, OBSERVACAO, DATA_CRIACAO) VALUES (:i, :t, TRUNC(SYSDATE) - :d, :v, :v, :tb, :o, SYSDATE - :d + :i / 86400)"),
             {{"i", id}, {"t", titulo}, {"d", diasAtras}, {"v", valor}, {"tb", tipo}, {"o", obs ? QVariant(QString::fromUtf8(obs)) : QVariant()}});
    }

    // The list opened with open and settled titles, every row selected.
    TF_Titulo_Pagar *selecionaTodos()
    {
        TF_Titulo_Pagar *l = lista();
        l->Q_Empresa->Close();
        l->Q_Empresa->Open();
        TQuery *q = l->Q_TituloPagar;
        // The query is closed and opened again so that it runs with the new parameters and sees
        // rows inserted since the list was created.
        q->Close();
        q->ParamByName("CHAVE")->SetAsFloat(0);
        q->ParamByName("EMPRESA")->SetAsFloat(0);
        q->ParamByName("USUARIO")->SetAsString(UsuarioBanco());
        // Both flags are needed: a test may mix a settled title with an open one, and the
        // selection has to hold both.
        q->ParamByName("ABERTO")->SetAsString("S");
        q->ParamByName("LIQUIDADO")->SetAsString("S");
        q->ParamByName("VENCIDO")->SetAsString("N");
        q->Open();
        EXPECT_FALSE(q->IsEmpty());
        // Moving the current row selects it alone: the first row first, then all.
        q->First();
        l->DBGrid1->selectAll();
        return l;
    }

    // Prints the receipt of the selection through the list's button; the PDF's text.
    QString imprime(const char *letra, const QDate &data = QDate())
    {
        TF_Titulo_Pagar *l = selecionaTodos();
        TF_Titulo_Pagar_DataPagamento *d = F_Titulo_Pagar_DataPagamento;
        // The counter gives every print its own file, as in recibo_B_1.pdf and then
        // recibo_E_2.pdf, so the existence check below cannot be met by an earlier print.
        const QString pdf = dir.filePath(QStringLiteral("recibo_%1_%2.pdf").arg(QLatin1String(letra)).arg(++impressos));
        // Layouts C and D ask for the payment date before the preview, so their answer is queued
        // first. The others go straight to the preview, where an extra expectation would be out of
        // step. An invalid data leaves the dialog's date as it is.
        if (QLatin1String(letra) == QLatin1String("C") || QLatin1String(letra) == QLatin1String("D"))
            modal->expect([&](TForm *) {
                if (data.isValid())
                    d->SetData(data);
                return mrOk;
            });
        // The preview is answered by printing the report of the same letter to the PDF and then
        // cancelling. The handlers capture locals by reference, which holds because they run
        // inside B_ReciboClick() below.
        modal->expect([&](TForm *) {
            d->Relatorio(QString::fromLatin1(letra))->PrintToPdf(pdf);
            return mrCancel;
        });
        l->B_ReciboClick();
        // When no file was produced, the last dialog text usually tells why the button refused.
        EXPECT_TRUE(QFile::exists(pdf)) << dialogs->lastText().toStdString();
        const QString texto = pdfText(pdf, 0, true);
        // Line breaks and runs of spaces in the PDF become single spaces, so a phrase matches even
        // where the layout wraps it. The compatibility form also splits ligatures such as "fi"
        // into plain letters.
        return texto.simplified().normalized(QString::NormalizationForm_KC);
    }

    QTemporaryDir dir;
    int impressos = 0;
};

// A null setting and an unknown name both fall back to layout A; the known names yield their last
// letter.
TEST_F(Recibo, TheConfiguredLayoutAndTheButton)
{
    EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::LayoutConfigurado(QVariant()), QStringLiteral("A"));
    EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::LayoutConfigurado(QStringLiteral("LAYOUT_X")), QStringLiteral("A"));
    EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::LayoutConfigurado(QStringLiteral("LAYOUT_A")), QStringLiteral("A"));
    for (const char *l : {"B", "C", "D", "E", "F"})
        EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::LayoutConfigurado(QStringLiteral("LAYOUT_") + QLatin1String(l)), QString::fromLatin1(l));
    EXPECT_TRUE(lista()->B_Recibo->isVisibleTo(lista()));
}

TEST_F(Recibo, TheButtonIsHiddenUnlessConfigured)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET RECIBO_TITULO_PAGAR = 0");
    // isVisibleTo() tells whether the button would show once the list does, so no window has to be
    // on screen.
    EXPECT_FALSE(lista()->B_Recibo->isVisibleTo(lista()));
}

// Both ends of the range are inclusive: 1 January 1970 and today plus 3650 days are kept, while
// the day before the first and the day after the last give a null date.
TEST_F(Recibo, TheDateOutsideItsRangeStandsForNone)
{
    lista();
    TF_Titulo_Pagar_DataPagamento *d = F_Titulo_Pagar_DataPagamento;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Informe a data"));
    EXPECT_TRUE(d->DataVazia());
    EXPECT_TRUE(d->DataRecibo().isNull());
    d->SetData(QDate(1969, 12, 31));
    EXPECT_TRUE(d->DataRecibo().isNull());
    d->SetData(QDate::currentDate().addDays(3651));
    EXPECT_TRUE(d->DataRecibo().isNull());
    d->SetData(QDate(1970, 1, 1));
    EXPECT_EQ(d->DataRecibo().toDate(), QDate(1970, 1, 1));
    d->SetData(QDate::currentDate().addDays(3650));
    EXPECT_EQ(d->DataRecibo().toDate(), QDate::currentDate().addDays(3650));
    // Out of range, the receipt is dated today.
    titulo(1, {{"VALOR", 50}});
    pagamento(1, 1, 50);
    // AbreRecibo() is called without the button, so the test itself records title 1 as selected,
    // under key 0.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");
    d->SetData(QDate::currentDate().addDays(3651));
    d->AbreRecibo(QStringLiteral("B"));
    ASSERT_FALSE(d->Q_Recibo->IsEmpty());
    // The expected text comes from the database, so the day and the month's language follow the
    // server. FM removes the blanks that Oracle pads month names with.
    const QString hoje = hostScalar("SELECT TO_CHAR(SYSDATE, 'DD') || ' de ' || TO_CHAR(SYSDATE, 'FMMONTH') || ' de ' || TO_CHAR(SYSDATE, 'YYYY') FROM DUAL").toString();
    EXPECT_EQ(d->Q_Recibo->FieldByName("ATUAL_EMISSAO")->AsString(), hoje);
}

TEST_F(Recibo, TheDialogRefusesAnEmptyDate)
{
    lista();
    TF_Titulo_Pagar_DataPagamento *d = F_Titulo_Pagar_DataPagamento;
    d->SetData(QDate());
    d->B_OKClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe uma data válida !"));
    // The handler is called without showing the dialog; a result other than mrOk means the empty
    // date was not accepted.
    EXPECT_NE(d->ModalResult(), mrOk);
}

TEST_F(Recibo, TheAmountInWords)
{
    lista();
    TF_Titulo_Pagar_DataPagamento *d = F_Titulo_Pagar_DataPagamento;
    EXPECT_EQ(d->PorExtenso(1), QStringLiteral("(um real)"));
    EXPECT_EQ(d->PorExtenso(2.5), QStringLiteral("(dois reais e cinquenta centavos)"));
    // 1234.56 has no exact binary form, so this also checks that the cents come out as 56 and not
    // 55.
    EXPECT_EQ(d->PorExtenso(1234.56), QStringLiteral("(mil duzentos e trinta e quatro reais e cinquenta e seis centavos)"));
}

// Three refusals in turn: no row selected, a selected title without payments, and no payment on
// the date for layout C.
TEST_F(Recibo, NothingSelectedOrNothingPaid)
{
    titulo(1, {{"VALOR", 50}});
    layout("LAYOUT_B");
    TF_Titulo_Pagar *l = selecionaTodos();
    l->DBGrid1->clearSelection();
    l->B_ReciboClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
    l->DBGrid1->selectAll();
    l->B_ReciboClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe pagamento para o título T1!"));
    // No modal answer was queued, and none was needed: the refusals come before any window opens.
    EXPECT_TRUE(modal->shown.isEmpty());
    layout("LAYOUT_C");
    l->B_ReciboClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe Pagamento nesta data!"));
    EXPECT_TRUE(modal->shown.isEmpty());
}

// One supplier, two titles: T1 settled by two payments today, T2 paid in part today.
struct UmFornecedor : Recibo {
    void SetUp() override
    {
        // The payment types 3 and 4 used below are inserted by this call.
        Recibo::SetUp();
        // T1 is paid in full, 60 + 40 = 100, and carries a settlement date. T2 has 120 of its 300
        // paid and stays open. Together the payee received 220, the amount the layout tests look
        // for.
        titulo(1, {{"VALOR", 100}, {"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}});
        titulo(2, {{"VALOR", 300}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 3"}});
        pagamento(1, 1, 60, 0, "Primeira parte");
        // A second payment type, so that layout F has two forms of payment to print, and no
        // observation.
        pagamento(2, 1, 40, 0, nullptr, 4);
        pagamento(3, 2, 120, 0, "Adiantamento");
    }
};

TEST_F(UmFornecedor, LayoutsBAndESplitTheSettledFromTheOpen)
{
    for (const char *l : {"B", "E"}) {
        SCOPED_TRACE(l);
        layout(QStringLiteral("LAYOUT_%1").arg(QLatin1String(l)).toLatin1().constData());
        const QString t = imprime(l);
        // Two receipts of two copies: the settled title and the open one.
        // Once normalized, "1ª" reads "1a".
        EXPECT_EQ(t.count(QStringLiteral("1a Via")), 2);
        EXPECT_EQ(t.count(QStringLiteral("2a Via")), 2);
        EXPECT_TRUE(t.contains(QStringLiteral("FORNECEDOR ABC LTDA")));
        EXPECT_TRUE(t.contains(QStringLiteral("11.222.333/0001-81")));
        EXPECT_TRUE(t.contains(QStringLiteral("Rua das Flores, 12")));
        // This is the paying company's city; the supplier's is Dourados, so the place line cannot
        // have come from the payee.
        EXPECT_TRUE(t.contains(QStringLiteral("Campo Grande,")));
        // Each receipt shows what the payee was paid for the selected titles, in figures and words.
        EXPECT_EQ(t.count(QStringLiteral("(duzentos e vinte reais)")), 4);
        // The figure: in the "Valor Recebido" box and after "a importância líquida de".
        EXPECT_EQ(t.count(QStringLiteral("Valor Recebido")), 4);
        EXPECT_EQ(t.count(QStringLiteral("a importância líquida de R$ 220,00")), 4);
        // Four copies with two figures each make eight, so the amount appears nowhere else.
        EXPECT_EQ(t.count(QStringLiteral("R$ 220,00")), 8);
        // The due dates are what sets E apart from B here.
        EXPECT_EQ(t.contains(QStringLiteral("Vencimento(s):")), QLatin1String(l) == QLatin1String("E"));
    }
}

TEST_F(UmFornecedor, LayoutFClosesSettledAndOpenReceiptsDifferently)
{
    layout("LAYOUT_F");
    const QString t = imprime("F");
    EXPECT_EQ(t.count(QStringLiteral("1a Via")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("ter recebido da empresa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Através das formas de Pagamento:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo: Cheque")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo: Transferência")));
    // The settled title gives full discharge; the open one only states the receipt.
    EXPECT_EQ(t.count(QStringLiteral("dando ampla, geral e irrevogável quitação")), 2);
    // The full stop and the space belong to the match: the sentence has to end there, with more
    // text after it.
    EXPECT_EQ(t.count(QStringLiteral("Por ser verdade, firmo o presente recibo. ")), 2);
    EXPECT_EQ(t.count(QStringLiteral("(duzentos e vinte reais)")), 4);
}

TEST_F(UmFornecedor, LayoutCTellsTheKindOfPaymentAndItsLines)
{
    layout("LAYOUT_C");
    // The date given to the dialog is today, the day of all three payments.
    const QString t = imprime("C", QDate::currentDate());
    // Two receipts (the settled title and the open one) of two copies each.
    EXPECT_EQ(t.count(QStringLiteral("1a Via")), 2);
    EXPECT_EQ(t.count(QStringLiteral("(duzentos e vinte reais)")), 4);
    EXPECT_TRUE(t.contains(QStringLiteral("referente ao pagamento final do(s):"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" no valor de ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Observações:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Primeira parte")));
}

TEST_F(UmFornecedor, LayoutDOneReceiptPerPayee)
{
    layout("LAYOUT_D");
    const QString t = imprime("D", QDate::currentDate());
    // Layout D does not split by settlement: T1 and T2 share one receipt, where layout C prints
    // two.
    EXPECT_EQ(t.count(QStringLiteral("1a Via")), 1);
    EXPECT_FALSE(t.contains(QStringLiteral("Observações:")));
    EXPECT_TRUE(t.contains(QStringLiteral("(duzentos e vinte reais)")));
}

TEST_F(Recibo, TwoSuppliersEachWithTheirOwnAmount)
{
    titulo(1, {{"VALOR", 80}});
    // Supplier 11 is a natural person, so its 11-digit number is printed in the 3-3-3-2 grouping
    // checked below, unlike the 14-digit company form.
    titulo(2, {{"VALOR", 90}, {"CODIGO_FORNECEDOR", 11}});
    pagamento(1, 1, 80);
    // Half of the 90 is paid, so the words must say forty-five: the receipt states the payment and
    // not the title's value.
    pagamento(2, 2, 45);
    layout("LAYOUT_F");
    const QString t = imprime("F");
    EXPECT_TRUE(t.contains(QStringLiteral("FORNECEDOR ABC LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Beta Insumos")));
    EXPECT_TRUE(t.contains(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(t.contains(QStringLiteral("(oitenta reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("(quarenta e cinco reais)")));
}

TEST_F(Recibo, LayoutCCountsAFifthPaymentWithoutListingIt)
{
    titulo(1, {{"VALOR", 500}});
    // Distinct amounts and observations let each payment be counted on its own, and the 50 is the
    // last one created.
    for (int i = 1; i <= 5; ++i)
        pagamento(i, 1, 10 * i, 0, QStringLiteral("obs%1").arg(i).toUtf8().constData());
    layout("LAYOUT_C");
    const QString t = imprime("C", QDate::currentDate());
    // 10 + 20 + 30 + 40 + 50.
    EXPECT_TRUE(t.contains(QStringLiteral("(cento e cinquenta reais)"))) << t.toStdString();
    // The first four payments and their observations, on both copies; the title's number beside
    // its first observation only.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t.count(QStringLiteral("no valor de R$%1,00").arg(10 * i)), 2) << i;
        EXPECT_EQ(t.count(QStringLiteral("obs%1").arg(i)), 2) << i;
    }
    EXPECT_EQ(t.count(QStringLiteral("Título No. T1: obs1")), 2);
    EXPECT_EQ(t.count(QStringLiteral(": obs2")), 0);
    EXPECT_FALSE(t.contains(QStringLiteral("obs5")));
    // The fifth payment is missing from the lines although its 50 is part of the 150 in words.
    EXPECT_FALSE(t.contains(QStringLiteral("no valor de R$50,00")));
}

// Layout A is opened for a title with no payment at all: its amounts come from the title and its
// charges.
TEST_F(Recibo, LayoutAChargesTheFineOnce)
{
    // Due 4 days ago: fine 5 once and 4 days of 1.5 a day.
    titulo(1, {{"VALOR", 200}, {"MULTA", 5}, {"MORA_DIARIA", 1.5}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 4"},
               {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) - 4"}});
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");
    lista();
    TF_Titulo_Pagar_DataPagamento *d = F_Titulo_Pagar_DataPagamento;
    d->AbreRecibo_layoutA();
    // A fatal check, since the field reads below need a current row.
    ASSERT_EQ(d->Q_Recibo_layoutA->RecordCount(), 1);
    // Four days before a Monday is a Thursday: the due date never moves here.
    const double acrescimos = 5 + 1.5 * 4;
    EXPECT_DOUBLE_EQ(d->Q_Recibo_layoutA->FieldByName("ACRESCIMOS")->AsFloat(), acrescimos);
    // 200 + 5 + 6 = 211; a fine charged per day would give 200 + 20 + 6 = 226.
    EXPECT_DOUBLE_EQ(d->Q_Recibo_layoutA->FieldByName("VALOR_LIQUIDO")->AsFloat(), 200 + acrescimos);
    EXPECT_EQ(d->Q_Recibo_layoutA->FieldByName("RECEBEMOS_DE")->AsString(), QStringLiteral("Recebemos de FRIGORÍFICO MODELO"));
}

}  // namespace
