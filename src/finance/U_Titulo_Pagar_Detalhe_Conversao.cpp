// Read-only views of the payable title editor: the quotation of the title's index, the
// conversion the title takes part in (page "Conversão"), the advance titles that paid it (page
// "Títulos de Adiantamento") and, for an advance title, what was compensated and reimbursed of it.
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "module/U_NOVRA.h"

#include <QGridLayout>
#include <tuple>
#include <QHBoxLayout>
#include <QStyledItemDelegate>

namespace {

// The grid gives rows a text colour only; the title's own row is also bold.
class EstiloConversaoDelegate : public QStyledItemDelegate {
public:
    // The grid is also the delegate's QObject parent. The view does not take ownership of a
    // delegate passed to setItemDelegate, so this parent link is what deletes it together with the
    // grid.
    EstiloConversaoDelegate(TDBGrid *grade, std::function<bool(int)> negrito)
        : QStyledItemDelegate(grade), m_negrito(std::move(negrito))
    {
    }

protected:
    // Qt calls this for each cell it paints or measures, so the predicate runs very often and has
    // to stay cheap: no queries inside it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call goes first because it fills the option from the model, and that can
        // include the font. Bold is then added to whatever font results, leaving family and size
        // alone.
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_negrito(index.row()))
            option->font.setBold(true);
    }

private:
    // Receives the view's row number and says whether that row is bold. It is kept for the
    // delegate's whole life, so whatever it captures must live at least as long as the grid.
    std::function<bool(int)> m_negrito;
};

// One text serves both sides of a conversion. %1 is an optional DISTINCT, %2 the expression shown
// as VALOR and %3 the item column that links to the title, origin or destination. The aliases are
// the field names used by the grids and by EstiloLinhaConversao, so renaming one means changing
// those too. The species is a LEFT JOIN so that a title without one still appears.
const QString kConversao = QStringLiteral(
    "SELECT /*PRG #4044*/ %1 A.SEQUENCIAL_TITULO_PAGAR CHAVE, A.CODIGO_FORNECEDOR FORNECEDOR, A.DATA_EMISSAO EMISSAO, A.DATA_VENCIMENTO VENCIMENTO,\n"
    "       %2 VALOR, A.CODIGO_EMPRESA_LOCAL LOCAL, A.CODIGO_EMPRESA EMPRESA, A.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO CONVERSAO, C.DATA,\n"
    "       E.CODIGO_ESPECIE ESP\n"
    "  FROM NOVRA_FIN.CONVERSAO_TITULO_PAGAR C\n"
    "  JOIN NOVRA_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO\n"
    "  JOIN NOVRA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = I.%3 AND A.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO\n"
    " WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO\n"
    " ORDER BY A.SEQUENCIAL_TITULO_PAGAR");

// An advance that counts for the balance: not rejected, with cost lines, not a trip's.
QString contado(const char *custo)
{
    // The fragment refers to the alias T, so each query that takes it in must name TITULO_PAGAR
    // that way. %1 is an extra join on the cost lines. NVL matters here: a null approval status
    // compared with 'R' would give unknown, and the title would be dropped instead of counted.
    return QStringLiteral("T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
                          "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.CUSTO_TITULO_PAGAR CT %1 WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AV\n"
                          "                     JOIN NOVRA_VEN.ADIANTAMENTO_VIAGEM VG ON VG.ID_ADIANTAMENTO_FORNECEDOR = AV.ID_ADIANTAMENTO_FORNECEDOR\n"
                          "                    WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)")
        .arg(QString::fromLatin1(custo));
}

// Sums the sources of use of one advance, each a SELECT returning the title's value, an amount
// compensated and an amount reimbursed. UNION ALL keeps equal rows, so two payments of 100 count
// as 200. Example: a title of 1000 with invoice instalments paying 300 and a receivable of 200
// with 50 still open gives compensated 300, reimbursed 150 and balance 550. The last source adds
// only nulls, so an advance not yet used still yields a row with its full value as balance.
QString saldoAdiantamento()
{
    // This stricter form wants a cost line whose EMPENHO exists. It goes into %1: the invoice
    // instalments, the invoice linked directly to the title and the null row.
    const QString comEmpenho = contado("JOIN NOVRA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CT.CODIGO_EMPENHO");
    // Any cost line is enough here. It goes into %2, the source for titles whose history has the
    // company's advance occurrence. That source counts only what the instalments did not pay: of
    // 1000 with 300 in instalments it adds 700, and the two together reach 1000 without counting
    // the 300 twice.
    const QString semEmpenho = contado("");
    // The advance title's own VALOR is the value of every source, so that one row comes out
    // even when the supplier advance was recorded with another value.
    return QStringLiteral(
               "SELECT /*PRG #4044*/ VALOR_ADIANTAMENTO, SUM(NVL(COMPENSADO, 0)) T_COMPENSADO, SUM(NVL(RESARCIDO, 0)) T_RESARCIDO,\n"
               "       VALOR_ADIANTAMENTO - (SUM(NVL(COMPENSADO, 0)) + SUM(NVL(RESARCIDO, 0))) SALDO\n"
               "  FROM (\n"
               "SELECT T.VALOR VALOR_ADIANTAMENTO, 0 COMPENSADO,\n"
               "       NVL(TR.VALOR, 0) - NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE), 0) RESARCIDO, NULL VALOR_DOC\n"
               "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
               "  JOIN NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER\n"
               " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
               "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.CUSTO_TITULO_PAGAR CT JOIN NOVRA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\n"
               "                WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ADIANTAMENTO_VIAGEM VG WHERE VG.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR)\n"
               "UNION ALL\n"
               "SELECT T.VALOR, VN.VALOR_PAGO, NULL, N.VALOR_TOTAL\n"
               "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
               "  JOIN NOVRA_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA\n"
               " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1\n"
               "UNION ALL\n"
               "SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(X.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0),\n"
               "       NULL, NULL\n"
               "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
               "  JOIN NOVRA_FIN.HISTORICO_OCORRENCIA H ON H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN NOVRA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.OCORRENCIA_ADIANTAMENTO = H.ID_OCORRENCIA_PAGAR\n"
               " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %2\n"
               "UNION ALL\n"
               "SELECT T.VALOR, LEAST(NVL(N.VALOR_TOTAL, 0), T.VALOR), NULL, N.VALOR_TOTAL\n"
               "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
               "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
               " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
               "UNION ALL\n"
               "SELECT T.VALOR, PA.VALOR_PAGO, NULL, NULL\n"
               "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
               "  JOIN NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA ON PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR\n"
               " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
               "UNION ALL\n"
               "SELECT T.VALOR, NULL, NULL, NULL\n"
               "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
               " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL AND %1\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
               "                     JOIN NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
               "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
               ") GROUP BY VALOR_ADIANTAMENTO")
        .arg(comEmpenho, semEmpenho);
}

// Builds one read-only grid for either side of the conversion. The parent widget owns it, and the
// caller places it in a layout.
TDBGrid *gradeConversao(QWidget *pai, const char *nome, TDataSource *fonte)
{
    auto *g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Field names are plain ASCII aliases of kConversao, while the titles carry accents, which is
    // why the loop reads the former as Latin-1 and the latter as UTF-8.
    const std::pair<const char *, const char *> colunas[] = {{"LOCAL", "Local"},   {"EMPRESA", "Empresa"},         {"CHAVE", "Chave"},
                                                             {"ESP", "Esp"},       {"NUMERO_TITULO", "Número Título"}, {"EMISSAO", "Emissão"},
                                                             {"VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}};
    for (const auto &[campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    return g;
}

}  // namespace

// Creates the queries, pages and balance panel without opening any query. It must run before
// AbreCotacao, AbreConversaoAdiantamentos and AbreSaldoAdiantamento, which use these pointers
// unchecked, and after PageControl1 and TabSheet6 exist.
void TF_Titulo_Pagar_Detalhe::MontaConversao()
{
    // With origin 'T' the rate is the value typed in the title; with any other origin it is the
    // index's value at :HOJE. COTACAO_HOJE gives the index's value in both cases, so the two can
    // be compared.
    Q_Cotacao = NovaQuery(this, QStringLiteral("Q_Cotacao"),
                          QStringLiteral("SELECT /*PRG #4044*/ DECODE(:ORIGEM, 'T', :VALOR, NOVRA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) VALOR_CAMBIO,\n"
                                         "       NOVRA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL"));
    Q_Cotacao->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.00");
    };
    // The origin side shows the value of each conversion item, so a title that takes part through
    // two items appears once for each.
    Q_ConversaoOrigem = NovaQuery(this, QStringLiteral("Q_ConversaoOrigem"), kConversao.arg(QString(), QStringLiteral("I.VALOR"), QStringLiteral("SEQUENCIAL_TITULO_ORIGEM")));
    // The destination side shows the title's own value, and DISTINCT folds the items that share a
    // destination. Origins of 400 and 600 converted into one title of 1000 give two rows above and
    // a single row of 1000 here, not two.
    Q_ConversaoDestino = NovaQuery(this, QStringLiteral("Q_ConversaoDestino"),
                                   kConversao.arg(QStringLiteral("DISTINCT"), QStringLiteral("A.VALOR"), QStringLiteral("SEQUENCIAL_TITULO_DESTINO")));
    for (TQuery *q : {Q_ConversaoOrigem, Q_ConversaoDestino})
        q->AfterOpen = [](TDataSet *ds) { ds->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral(",0.00;-,0.00"); };
    // Lists the advances used to pay this title, with the part taken from each in VALOR_PAGO.
    // TOTAL_PAGO is a subquery on the same title, so it repeats the same sum on each row and can
    // be read from whichever row is current.
    Q_TitulosAdiantamento = NovaQuery(
        this, QStringLiteral("Q_TitulosAdiantamento"),
        QStringLiteral("SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, P.VALOR_PAGO,\n"
                       "       (SELECT SUM(X.VALOR_PAGO) FROM NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO X\n"
                       "         WHERE X.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar) TOTAL_PAGO\n"
                       "  FROM NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P\n"
                       "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO\n"
                       "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                       " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
                       " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
    Q_TitulosAdiantamento->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.00;-,0.00");
    };
    Q_Total = NovaQuery(this, QStringLiteral("Q_Total"), saldoAdiantamento());
    Q_Total->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("##,###,##0.00");
        // The balance's texts were drawn as the rows arrived: once more in their format.
        ds->DisableControls();
        ds->EnableControls();
    };

    tbs_Conversao = new TTabSheet(PageControl1, QStringLiteral("Conversão"));
    tbs_Conversao->setObjectName(QStringLiteral("tbs_Conversao"));
    tabTitulosAdiantamento = new TTabSheet(PageControl1, QStringLiteral("Títulos de Adiantamento"));
    tabTitulosAdiantamento->setObjectName(QStringLiteral("tabTitulosAdiantamento"));
    // Gives each query its own data source, owned by the form and not by the page that shows it.
    auto fonte = [this](TQuery *q) {
        auto *s = new TDataSource(this);
        s->SetDataSet(q);
        return s;
    };
    {
        auto *g = new QGridLayout(tbs_Conversao);
        auto *origem = new TGroupBox(tbs_Conversao, QStringLiteral("Origem"));
        auto *destino = new TGroupBox(tbs_Conversao, QStringLiteral("Destino"));
        GridConversaoOrigem = gradeConversao(origem, "GridConversaoOrigem", fonte(Q_ConversaoOrigem));
        GridConversaoDestino = gradeConversao(destino, "GridConversaoDestino", fonte(Q_ConversaoDestino));
        (new QGridLayout(origem))->addWidget(GridConversaoOrigem, 0, 0);
        (new QGridLayout(destino))->addWidget(GridConversaoDestino, 0, 0);
        g->addWidget(origem, 0, 0);
        g->addWidget(destino, 1, 0);
        // Colour and bold reach the grid by different ways, the RowTextColor hook and the
        // delegate, but both ask EstiloLinhaConversao, so the two cannot disagree about which row
        // is the title's own.
        for (TDBGrid *grade : {GridConversaoOrigem, GridConversaoDestino}) {
            grade->RowTextColor = [this](TDataSet *ds, int linha) { return EstiloLinhaConversao(ds, linha).first; };
            // The delegate's predicate gets only a row number, so the dataset is captured with it.
            // The pointer is copied: the query may be closed and reopened, but not replaced by
            // another object while the grid lives.
            TDataSet *ds = grade == GridConversaoOrigem ? static_cast<TDataSet *>(Q_ConversaoOrigem) : Q_ConversaoDestino;
            grade->setItemDelegate(new EstiloConversaoDelegate(grade, [this, ds](int linha) { return EstiloLinhaConversao(ds, linha).second; }));
        }
    }
    {
        auto *g = new QGridLayout(tabTitulosAdiantamento);
        GridTitulosAdiantamento = new TDBGrid(tabTitulosAdiantamento);
        GridTitulosAdiantamento->setObjectName(QStringLiteral("GridTitulosAdiantamento"));
        GridTitulosAdiantamento->SetDataSource(fonte(Q_TitulosAdiantamento));
        GridTitulosAdiantamento->SetReadOnly(true);
        const std::pair<const char *, const char *> colunas[] = {{"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número Título"},
                                                                 {"VALOR", "Valor Título"},           {"DATA_BAIXA", "Data Baixa"},
                                                                 {"RAZAO_SOCIAL", "Fornecedor"},      {"VALOR_PAGO", "Valor Pago"}};
        for (const auto &[campo, titulo] : colunas)
            GridTitulosAdiantamento->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        g->addWidget(GridTitulosAdiantamento, 0, 0, 1, 2);
        g->addWidget(new TLabel(tabTitulosAdiantamento, QStringLiteral("Total Pago")), 1, 0);
        lblTotalPago = new TLabel(tabTitulosAdiantamento);
        lblTotalPago->setObjectName(QStringLiteral("lblTotalPago"));
        g->addWidget(lblTotalPago, 1, 1);
    }
    {
        // An advance's balance below its compensations: what it was, what compensated and
        // reimbursed it, and what is left.
        pnlSaldoAdiantamento = new TPanel(TabSheet6);
        pnlSaldoAdiantamento->setObjectName(QStringLiteral("pnlSaldoAdiantamento"));
        auto *h = new QHBoxLayout(pnlSaldoAdiantamento);
        TDataSource *total = fonte(Q_Total);
        // Each entry holds the address of a member pointer, so the loop can create the text and
        // store it in the member in one step. The first column must match an alias of the query in
        // saldoAdiantamento.
        const std::tuple<const char *, const char *, TDBText **> valores[] = {
            {"VALOR_ADIANTAMENTO", "Valor Título", &txtValorAdiantamento},
            {"T_COMPENSADO", "Compensado", &txtCompensado},
            {"T_RESARCIDO", "Ressarcido", &txtRessarcido},
            {"SALDO", "Saldo", &txtSaldoAdiantamento}};
        for (const auto &[campo, rotulo, texto] : valores) {
            auto *legenda = new TLabel(pnlSaldoAdiantamento, QString::fromUtf8(rotulo));
            legenda->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(campo));
            h->addWidget(legenda);
            *texto = new TDBText(pnlSaldoAdiantamento);
            (*texto)->setObjectName(QStringLiteral("txt") + QString::fromLatin1(campo));
            (*texto)->SetDataSource(total);
            (*texto)->SetDataField(QString::fromLatin1(campo));
            h->addWidget(*texto, 1);
        }
        // The panel takes row 3 across three columns of the page's existing grid layout. If the
        // page has another kind of layout or none, the panel stays its child but is not positioned
        // by it.
        if (auto *g = qobject_cast<QGridLayout *>(TabSheet6->layout()))
            g->addWidget(pnlSaldoAdiantamento, 3, 0, 1, 3);
        pnlSaldoAdiantamento->setVisible(false);
    }
    // Both pages start hidden; AbreConversaoAdiantamentos shows each one only when its query
    // brings rows.
    tbs_Conversao->SetTabVisible(false);
    tabTitulosAdiantamento->SetTabVisible(false);
}

// Returns the text colour and whether the row is bold: navy and bold for the title being edited,
// black and regular for the others.
std::pair<QColor, bool> TF_Titulo_Pagar_Detalhe::EstiloLinhaConversao(TDataSet *ds, int linha) const
{
    const int i = ds->FieldByName(QStringLiteral("CHAVE"))->Index();
    // The key comes from the current row of the title list in F_Titulo_Pagar, not from MainTable.
    // Without that form the key is null and no row is highlighted.
    const QVariant chave = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value() : QVariant();
    // The null test comes first because a null key would convert to 0 and could match a row whose
    // key also reads as 0. Comparing as numbers keeps a difference in variant type between the two
    // datasets from hiding a match.
    if (!chave.isNull() && ds->rowValue(linha, i).toDouble() == chave.toDouble())
        return {clr::clNavy, true};
    return {clr::clBlack, false};
}

// Reopens the quotation with the values now in the editor. It has to be called again after the
// origin, index, rate or issue date changes, since nothing here follows those fields.
void TF_Titulo_Pagar_Detalhe::AbreCotacao()
{
    TDataSet *t = MainTable;
    Q_Cotacao->Close();
    const int item = RG_Origem->ItemIndex();
    // The radio group's position is translated to its code through CodigosOrigem, so both must
    // keep the same order. With no item selected the index is -1 and an empty code is sent, which
    // is not 'T', so the index's quotation is used.
    Q_Cotacao->ParamByName(QStringLiteral("ORIGEM"))->SetAsString(item >= 0 && item < CodigosOrigem.size() ? CodigosOrigem[item] : QString());
    Q_Cotacao->ParamByName(QStringLiteral("VALOR"))->SetValue(t->FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    // Despite the parameter's name, the date sent is the title's issue date, so both columns quote
    // the index on that day.
    Q_Cotacao->ParamByName(QStringLiteral("HOJE"))->SetValue(t->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
    Q_Cotacao->ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(t->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value());
    Q_Cotacao->Open();
}

// Reloads everything that depends on the current title: conversion, advances that paid it and, for
// an advance, its balance. MainTable must already be on the title wanted.
void TF_Titulo_Pagar_Detalhe::AbreConversaoAdiantamentos()
{
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // The title may be on either side of a conversion. MIN without GROUP BY returns one row even
    // when nothing matches, and NVL turns that into 0, so the field can be read without an empty
    // test. A title found in conversions 15 and 22 shows only 15.
    auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(MIN(SEQUENCIAL_CONVERSAO), 0) AS CONVERSAO FROM NOVRA_FIN.ITEM_CONVERSAO_PAGAR\n"
                                         " WHERE SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR SEQUENCIAL_TITULO_DESTINO = :CHAVE"));
    c->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    c->Open();
    for (TQuery *q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))->SetValue(c->FieldByName(QStringLiteral("CONVERSAO"))->Value());
        q->Open();
    }
    // The destination list alone decides whether the page is shown.
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino->IsEmpty());
    Q_TitulosAdiantamento->Close();
    Q_TitulosAdiantamento->ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetValue(chave);
    Q_TitulosAdiantamento->Open();
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento->IsEmpty());
    // DisplayText gives the total in the format set by AfterOpen, so it is read only after the
    // query is open. The caption is cleared when there are no rows, so the previous title's total
    // does not remain.
    lblTotalPago->SetCaption(Q_TitulosAdiantamento->IsEmpty() ? QString() : Q_TitulosAdiantamento->FieldByName(QStringLiteral("TOTAL_PAGO"))->DisplayText());
    // For a title that is not an advance the balance query is closed as well as the panel hidden,
    // so no figures of an earlier advance stay loaded.
    const bool adiantamento = MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    pnlSaldoAdiantamento->setVisible(adiantamento);
    if (adiantamento)
        AbreSaldoAdiantamento();
    else
        Q_Total->Close();
}

// The single :CHAVE feeds all the sources of the balance query. Opening it fires AfterOpen, which
// formats the four values and redraws them; the panel's visibility is left to the caller.
void TF_Titulo_Pagar_Detalhe::AbreSaldoAdiantamento()
{
    Q_Total->Close();
    Q_Total->ParamByName(QStringLiteral("CHAVE"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Total->Open();
}
