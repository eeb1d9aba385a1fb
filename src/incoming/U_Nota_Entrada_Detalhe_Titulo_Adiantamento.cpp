/*
 * Lets the user choose supplier advances that still have value left and tie them to the invoice
 * open in the entry form. abreTitulosAdiantamento creates the picker, fills it for the invoice's
 * supplier and company, and shows it only when the list has rows. In the picker, SpeedButton1Click
 * takes the marked titles one by one, points each at the invoice and records the amount used in
 * VENCIMENTOS_NOTA, then has both forms' lists read again. The picker reaches the invoice through
 * the global F_Nota_Entrada_Detalhe_Novo, so that form must exist with MainTable on the right
 * invoice.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include "db/DataSource.h"
#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using nota_entrada::campo;

// Points at the picker only while abreTitulosAdiantamento runs and is null otherwise. It owns
// nothing; the unique_ptr in that method does.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento *F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;

namespace {

// What an advance still has to give: its value less its links, what it paid other titles and the
// refunds asked of the supplier.
const char *const kAberto =
    "TP.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "            + NVL(NOVRA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(TP.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "            + NVL((SELECT SUM(NOVRA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
    "                     FROM NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0))";

}  // namespace

// Tells the caller whether to go on. With nothing marked it shows the error itself and puts the
// focus back on the grid, so a caller only has to return on false.
bool ExigeTitulosSelecionados(TDBGrid *grade)
{
    if (!grade->SelectedRows().empty())
        return true;
    MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    grade->setFocus();
    return false;
}

// Only shows the message; stopping is left to the caller. The title's number is included because
// several may be marked and just one of them stopped the run.
void RecusaAdiantamentoNaoLiquidado(const QString &numeroTitulo)
{
    MessageBox(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (") + numeroTitulo
                   + QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"),
               QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
}

// Builds the form and its query without opening it, since the supplier and company are not known
// until Abre is called.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento"));
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    // No row is created or edited in this list, so the inherited buttons for that are hidden and
    // linking is the action offered instead.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    SpeedButton1 = ToolBar1->AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("Adiciona no Vencimento"), QStringLiteral("Adiciona no Vencimento"));
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    B_Sair->SetCaption(QStringLiteral("Sair"));

    // Suppliers match by their own CGC, by having it as head office, by sharing its head office,
    // or by being that head office; companies widen in a similar way over FILIAL. The inner WHERE
    // does not subtract compensations, so the outer VALOR_ABERTO > 0 is needed too. A title of
    // 1000 with 600 linked and 400 compensated passes the inner test (1000 > 600), but has 0 open
    // and is dropped. The NVLs matter: a null sum would make the whole balance null and hide the
    // title.
    Q_Titulo_Adiantamento = NovaQuery(this, QStringLiteral("Q_Titulo_Adiantamento"),
        QStringLiteral("SELECT /*PRG 1766*/ X.* FROM (\n"
                       "SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.CODIGO_EMPRESA, TP.DATA_EMISSAO, TP.NUMERO_TITULO, TP.ORIGEM,\n"
                       "       DECODE(TP.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,\n"
                       "       TP.DATA_VENCIMENTO, TP.VALOR, TP.DATA_BAIXA, TP.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,\n       ")
            + QLatin1String(kAberto)
            + QStringLiteral(" VALOR_ABERTO,\n"
                             "       NVL((SELECT SUM(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER))\n"
                             "              FROM NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
                             "              JOIN NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
                             "             WHERE AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0) RESSARCIMENTO_ABERTO\n"
                             "  FROM NOVRA_FIN.TITULO_PAGAR TP\n"
                             "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR\n"
                             " WHERE TP.ORIGEM IN ('A', 'T')\n"
                             "   AND TP.CODIGO_FORNECEDOR IN (SELECT FF.CODIGO_FORNECEDOR FROM NOVRA_MAT.FORNECEDOR FF\n"
                             "         WHERE FF.CGC = :CGC_FORNECEDOR OR FF.CGC_MATRIZ = :CGC_FORNECEDOR\n"
                             "            OR FF.CGC_MATRIZ = (SELECT MAX(M.CGC_MATRIZ) FROM NOVRA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR)\n"
                             "            OR FF.CGC = (SELECT MAX(M.CGC_MATRIZ) FROM NOVRA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR))\n"
                             "   AND (TP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                             "        OR TP.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
                             "        OR TP.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM NOVRA_FIS.FILIAL FI\n"
                             "             WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                             "                OR FI.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F2 WHERE F2.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
                             "   AND ((TP.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
                             "         AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR))\n"
                             "        OR TP.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0)\n"
                             "                    + NVL((SELECT SUM(NOVRA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
                             "                             FROM NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0))\n"
                             ") X WHERE X.VALOR_ABERTO > 0 ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR"));
    Q_Titulo_Adiantamento->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    Q_Titulo_Adiantamento->AddField(QStringLiteral("DATA_VENCIMENTO"), TFieldType::DateTime);
    Q_Titulo_Adiantamento->AddField(QStringLiteral("DATA_BAIXA"), TFieldType::DateTime);
    // Set as a handler because the query is opened again after titles are linked, and the formats
    // are applied at each opening.
    Q_Titulo_Adiantamento->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            campo(ds, c)->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Titulo_Adiantamento = new TDataSource(this);
    DS_Titulo_Adiantamento->SetDataSet(Q_Titulo_Adiantamento);

    auto *v = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // Several titles can be marked at once; SpeedButton1Click works through these marks, not the
    // focused row.
    DBGrid1->SetMultiSelect(true);
    // The captions contain accented letters and are read as UTF-8 below, while the field names are
    // plain ASCII.
    const std::pair<const char *, const char *> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},    {"DATA_EMISSAO", "Data Emissão"}, {"NUMERO_TITULO", "Número Título"},     {"DESCRICAO_ORIGEM", "Origem"},
        {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor Título"},       {"VALOR_ABERTO", "Valor Aberto"},        {"DATA_BAIXA", "Data Liquidação"},
        {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"}};
    // The width is chosen by the field's first letter. RAZAO_SOCIAL_FORNECEDOR is the only one
    // here starting with R and gets 200; a new field with that initial would be widened as well.
    for (const auto &c : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), c.first[0] == 'R' ? 200 : 90);
    // A click on a column title does nothing.
    DBGrid1->OnTitleClick = [](QObject *, int) {};
    DBGrid1->SetDataSource(DS_Titulo_Adiantamento);
    v->addWidget(DBGrid1);
    resize(900, 420);
}

// Used for the first filling and again by reabreListas, hence the Close before the parameters
// change. A null CGC equals nothing in SQL, so the list then comes back empty.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Abre(const QVariant &cgcFornecedor, const QVariant &codigoEmpresa)
{
    TQuery *q = Q_Titulo_Adiantamento;
    q->Close();
    q->ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(cgcFornecedor);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
    q->Open();
}

// Links the marked advances to the invoice, spreading over them what the invoice still lacks. It
// depends on the invoice form for the invoice's number, total, supplier and company.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(QObject *)
{
    TQuery *q = Q_Titulo_Adiantamento;
    // The marks are copied before the loop, which moves the query's cursor from title to title.
    const std::vector<TBookmark> marcados = DBGrid1->SelectedRows();
    if (!ExigeTitulosSelecionados(DBGrid1))
        return;
    TDataSet *nota = F_Nota_Entrada_Detalhe_Novo->MainTable;
    const QVariant sequencial = campo(nota, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Each linked advance settles what the invoice still lacks, up to what it has open, so that
    // the next proposal counts it and the invoice is never paid twice.
    double falta = campo(nota, "VALOR_TOTAL")->AsFloat();
    {
        // Counts what earlier runs already recorded for this invoice; the NVL gives 0 when there
        // is nothing yet. A total of 1000 with 300 recorded leaves falta at 700.
        auto pago = NovaConsulta(QStringLiteral("SELECT /*PRG 1766*/ NVL(SUM(VALOR_PAGO), 0) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"));
        pago->ParamByName(QStringLiteral("S"))->SetValue(sequencial);
        pago->Open();
        falta -= pago->Fields(0)->AsFloat();
    }
    // Both statements are prepared once and run again for each title with new parameter values.
    auto liga = NovaConsulta(QStringLiteral("UPDATE /*PRG 1766*/ NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :S WHERE SEQUENCIAL_TITULO_PAGAR = :T"));
    auto vencimento = NovaConsulta(QStringLiteral("INSERT /*PRG 1766*/ INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                                                  "CODIGO_FORNECEDOR, DATA_VENCIMENTO, VALOR_PAGO) VALUES (:S, :T, :F, :D, :V)"));
    // In the list's order, each settled advance is linked on its own; the first one not settled
    // stops the run, the ones before it staying linked.
    bool ligouAlgum = false;
    for (TBookmark b : marcados) {
        q->GotoBookmark(b);
        // An empty DATA_BAIXA means the advance was not settled. The test comes before anything is
        // written for this title.
        if (campo(q, "DATA_BAIXA")->IsNull()) {
            // What this run linked no longer shows as open: the lists are read again first, so
            // that a second press cannot link an advance's spent value twice.
            const QString numero = campo(q, "NUMERO_TITULO")->AsString();
            if (ligouAlgum)
                reabreListas(nota, sequencial);
            // The message uses the copied number, because after the lists are reopened the query
            // need no longer stand on the refused title.
            RecusaAdiantamentoNaoLiquidado(numero);
            return;
        }
        const QVariant titulo = campo(q, "SEQUENCIAL_TITULO_PAGAR")->Value();
        // Takes the smaller of the advance's open value and the invoice's remainder, not below
        // zero, in cents. With falta at 700, advances of 500 and 400 give 500 and then 200. The
        // lower bound matters when the recorded payments already exceed the total and falta is
        // negative.
        const double valor = ArredondaCasas(std::max(0.0, std::min(campo(q, "VALOR_ABERTO")->AsFloat(), falta)), 2);
        // Declared inside the loop so that each title has its own unit. confirma is reached only
        // after both statements have run, which keeps the title's link and its VENCIMENTOS_NOTA
        // row together.
        UnidadeTrabalho unidade(q->database(), QStringLiteral("NOVRA_ADIANTAMENTO_NOTA"));
        liga->ParamByName(QStringLiteral("S"))->SetValue(sequencial);
        liga->ParamByName(QStringLiteral("T"))->SetValue(titulo);
        liga->ExecSQL();
        vencimento->ParamByName(QStringLiteral("S"))->SetValue(sequencial);
        vencimento->ParamByName(QStringLiteral("T"))->SetValue(titulo);
        // The supplier comes from the invoice, while the due date below comes from the advance.
        // The two can belong to different suppliers, since the list also brings titles of related
        // ones.
        vencimento->ParamByName(QStringLiteral("F"))->SetValue(campo(nota, "CODIGO_FORNECEDOR")->Value());
        vencimento->ParamByName(QStringLiteral("D"))->SetValue(campo(q, "DATA_VENCIMENTO")->Value());
        vencimento->ParamByName(QStringLiteral("V"))->SetAsFloat(valor);
        vencimento->ExecSQL();
        unidade.confirma();
        // Lowered only after the unit is confirmed, so the next title is measured against what was
        // really recorded.
        falta -= valor;
        ligouAlgum = true;
    }
    reabreListas(nota, sequencial);
}

// Reads the picker's list and the invoice's Q_Titulo_Pagar again so that both show the new links
// and balances. The marks held by SpeedButton1Click belong to the previous result, so this is
// called only when its loop is over or about to return.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::reabreListas(TDataSet *nota, const QVariant &sequencial)
{
    Abre(campo(nota, "CGC_FORNECEDOR")->Value(), campo(nota, "CODIGO_EMPRESA")->Value());
    TQuery *titulos = F_Nota_Entrada_Detalhe_Novo->Q_Titulo_Pagar;
    titulos->Close();
    titulos->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencial);
    titulos->Open();
}

void TF_Nota_Entrada_Detalhe_Novo::abreTitulosAdiantamento()
{
    // The unique_ptr destroys the picker when this method ends, although the form is also given as
    // its owner; a QObject destroyed first removes itself from its parent, so it is not deleted
    // twice.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento> picker(CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(this));
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento = picker.get();
    picker->Abre(campo(MainTable, "CGC_FORNECEDOR")->Value(), campo(MainTable, "CODIGO_EMPRESA")->Value());
    // With no advance available the method ends without opening a window or showing a message.
    if (!picker->Q_Titulo_Adiantamento->IsEmpty())
        picker->ShowModal();
    // Cleared while the picker still exists, so the global does not point at a destroyed form
    // afterwards.
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;
}
