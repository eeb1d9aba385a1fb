// The "Invoices" tab of an export-expense invoice: the export invoice chosen in its search, each
// row written on its post and each delete at once (whatever the invoice's own save does), the
// same export invoice refused twice on one invoice, and the footer's sum against the invoice's
// total. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridDetail.h"

#include <QRegularExpression>

namespace {

class Invoices : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, UTILIZA_INVOICE) "
                 "VALUES (23, 'Despesa de exportação', 1, 0, 1)",
                 "INSERT INTO NOVRA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (70, 'Exportação Chile')",
                 "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (1, 'INV-001', 70)",
                 "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (2, 'INV-002', 70)",
             })
            host(QString::fromUtf8(sql));
        // Two export-expense invoices of 100.00.
        for (int chave : {910, 911})
            host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                                "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                                "VALUES (:K, 1, 10, 23, :K, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), 100, 100, 2)"),
                 {{"K", chave}});
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        m_pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    void abreNota(int chave)
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        nota()->Edit();
        detalhe->FormShow();
    }
    TQuery *lista() { return detalhe->Q_NotaEntradaInvoice; }
    // The search answered with an export invoice.
    void escolhe(int invoice)
    {
        modal->expect([invoice](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(f);
            EXPECT_TRUE(p);
            if (!p || !p->Query->Locate(QStringLiteral("Código"), invoice))
                return mrCancel;
            return mrOk;
        });
        detalhe->cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(detalhe->cxGrid1DBTableView1);
        EXPECT_EQ(modal->pending(), 0);
    }
    // "Adiciona", an export invoice and its expense, posted; "Abort" when the post was refused.
    QString adiciona(int invoice, double valor)
    {
        detalhe->SpeedButton4Click(detalhe->SpeedButton4);
        escolhe(invoice);
        lista()->FieldByName(QStringLiteral("VALOR"))->SetValue(valor);
        try {
            lista()->Post();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        }
    }
    int linhas(int nota)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), {{"N", nota}}).toInt();
    }
    QString rodape()
    {
        return detalhe->footerInvoice->Text(detalhe->cxGrid1DBTableView1->ColumnIndex(QStringLiteral("VALOR")));
    }
    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

const QString kRepetida = QStringLiteral("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !");
const QString kAcima = QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ");

TEST_F(Invoices, TheSearchFillsTheRowAndEachPostStandsWithoutTheInvoicesSave)
{
    abreNota(910);
    EXPECT_TRUE(detalhe->TabInvoice->TabVisible());
    EXPECT_EQ(adiciona(1, 40), QString());
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("NUMERO_INVOICE"))->AsString(), QStringLiteral("INV-001"));
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->AsInteger(), 70);
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Exportação Chile"));
    // The invoice's own edit is dropped: the row stays stored.
    nota()->Cancel();
    EXPECT_EQ(linhas(910), 1);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = 1")).toDouble(), 40);
    // An edit of the expense is written on its post too.
    nota()->Edit();
    lista()->Edit();
    lista()->FieldByName(QStringLiteral("VALOR"))->SetValue(45.5);
    lista()->Post();
    nota()->Cancel();
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = 1")).toDouble(), 45.5);
    // The delete asks, and is written at once.
    nota()->Edit();
    dialogs->expect(IDYES);
    detalhe->SpeedButton6Click(detalhe->SpeedButton6);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    nota()->Cancel();
    EXPECT_EQ(linhas(910), 0);
}

TEST_F(Invoices, TheSameExportInvoiceTwiceOnOneInvoiceIsRefusedAndOnAnotherAccepted)
{
    abreNota(910);
    EXPECT_EQ(adiciona(1, 30), QString());
    EXPECT_EQ(adiciona(2, 20), QString());
    dialogs->shown.clear();
    // A new row of invoice 1: refused and dropped.
    EXPECT_EQ(adiciona(1, 10), QStringLiteral("Abort"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), kRepetida);
    EXPECT_EQ(lista()->RecordCount(), 2);
    EXPECT_EQ(linhas(910), 2);
    // The row of invoice 2 changed to invoice 1: refused, back to invoice 2.
    ASSERT_TRUE(lista()->Locate(QStringLiteral("ID_INVOICE"), 2));
    escolhe(1);
    EXPECT_THROW(lista()->Post(), EAbort);
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("ID_INVOICE"))->AsInteger(), 2);
    EXPECT_EQ(lista()->FieldByName(QStringLiteral("NUMERO_INVOICE"))->AsString(), QStringLiteral("INV-002"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = 1")).toInt(), 1);
    nota()->Cancel();
    // Another incoming invoice may carry invoice 1 too.
    abreNota(911);
    dialogs->shown.clear();
    EXPECT_EQ(adiciona(1, 10), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(linhas(911), 1);
    nota()->Cancel();
}

TEST_F(Invoices, ASumAboveTheTotalIsRefusedOnceByThePostAndTheFooterOnlyShowsIt)
{
    abreNota(910);
    EXPECT_EQ(adiciona(1, 60), QString());
    EXPECT_EQ(adiciona(2, 40), QString());
    // Equal to the total (60.00 + 40.00 = 100.00): nothing said.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^100[.,]00$")).match(rodape()).hasMatch()) << rodape().toStdString();
    EXPECT_DOUBLE_EQ(detalhe->valor_total_invoice.toDouble(), 100.0);
    // One cent more: one box, however often the footer is drawn afterwards.
    lista()->Edit();
    lista()->FieldByName(QStringLiteral("VALOR"))->SetValue(40.01);
    lista()->Post();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), kAcima);
    EXPECT_EQ(dialogs->shown.back().flags & MB_ICONERROR, MB_ICONERROR);
    for (int i = 0; i < 3; ++i)
        rodape();
    detalhe->footerInvoice->repaint();
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_DOUBLE_EQ(detalhe->valor_total_invoice.toDouble(), 100.01);
    // The stored row keeps the expense as typed.
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = 2")).toDouble(), 40.01);
    // A delete brings the sum down: the field follows, nothing said.
    dialogs->expect(IDYES);
    detalhe->SpeedButton6Click(detalhe->SpeedButton6);
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_DOUBLE_EQ(detalhe->valor_total_invoice.toDouble(), 60.0);
    nota()->Cancel();
}

// The tab's keys as the form hands them over: the grid's menu acts while the grid has the focus,
// and no other grid's menu takes its keys.
TEST_F(Invoices, TheGridsKeysActInTheGridOnly)
{
    abreNota(910);
    ASSERT_EQ(adiciona(1, 40), QString());
    int titulos = 0;
    for (TSpeedButton *b : {detalhe->b_modifica_vencimento, detalhe->b_exclui_vencimento}) {
        ASSERT_TRUE(b->isEnabled());
        b->OnClick = [&titulos](QObject *) { ++titulos; };
    }
    // Ctrl+Del elsewhere on the form (the carrier's edit) deletes nothing.
    detalhe->dispatchKey(detalhe->DBEdit13, Qt::Key_Delete, Qt::ControlModifier, QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(linhas(910), 1);
    EXPECT_EQ(titulos, 0);
    // Enter in the grid is the grid's, not the payables' "Modifica".
    detalhe->dispatchKey(detalhe->cxGrid1DBTableView1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(titulos, 0);
    // Ctrl+Del in the grid: the question, and Yes deletes the row at once.
    dialogs->expect(IDYES);
    EXPECT_TRUE(detalhe->dispatchKey(detalhe->cxGrid1DBTableView1, Qt::Key_Delete, Qt::ControlModifier, QString()));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(linhas(910), 0);
    EXPECT_EQ(titulos, 0);
    nota()->Cancel();
}

}  // namespace
