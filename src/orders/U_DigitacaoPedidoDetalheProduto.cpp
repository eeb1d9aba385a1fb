/*
 * Edits one item of an order: the constructor builds the tabs, the stock queries and the event
 * handlers, and FormShow binds the controls to the item dataset of the order detail form and
 * settles what the user sees and may change. Values travel through that shared dataset, while the
 * order's header is read from the order form's MainTable. Leaving the price, discount or
 * commission recomputes the item's total and can save the item and begin the next. FormShow has to
 * run before the other handlers are of use, because it loads the warehouse, price table and locks
 * they read.
 */
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <cmath>

// Null while there is no current editor. The destructor resets it only when it still points to the
// form being destroyed.
TF_DigitacaoPedidoDetalheProduto *F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

// Hands back the same pointer with its concrete type, so creating, naming and storing a control
// fit in one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A stock box's two numbers with three decimals; its texts, taken at the open before the format,
// are read again.
void formataEstoque(TDataSet *d, const char *quantidade, const char *peso)
{
    for (const char *c : {quantidade, peso})
        d->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.000");
    d->DisableControls();
    d->EnableControls();
}

// One line of a stock box: its caption and the bound text, on row `linha` of the box's grid.
TDBText *textoEstoque(QGridLayout *grade, TDataSource *fonte, const char *rotulo, const char *campo, int linha)
{
    // The grid must already be set on its group box, because the box found here becomes the parent
    // of both new widgets.
    QWidget *caixa = grade->parentWidget();
    auto *v = new TDBText(caixa);
    v->SetDataSource(fonte);
    v->SetDataField(QString::fromLatin1(campo));
    // fromLatin1 reads the caption byte by byte, so it suits the plain ASCII captions passed in;
    // an accented one in a UTF-8 source would come out garbled.
    grade->addWidget(new TLabel(caixa, QString::fromLatin1(rotulo)), linha, 0);
    grade->addWidget(v, linha, 1);
    return v;
}

// Can be null. FormShow, HabilitaEdicaoItem and FormClose test it, while ligaSatelites and
// validaTabelaPrecoItem use it directly and so need the detail form to exist.
TF_DigitacaoPedidoDetalhe *detalhe() { return F_DigitacaoPedidoDetalhe; }

}  // namespace

// Creates the controls without binding them to the item: the data source belongs to the detail
// form, so FormShow attaches it. The stock texts are the exception, since their queries are owned
// here and can be bound at once.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    SetCaption(QStringLiteral("Detalhe Itens"));
    auto *corpo = new QVBoxLayout(Panel_Client);
    PageControl1 = nomeado(new TPageControl(Panel_Client), "PageControl1");
    corpo->addWidget(PageControl1);
    TabSheet1 = nomeado(new TTabSheet(PageControl1, QStringLiteral("Geral")), "TabSheet1");
    TabSheet2 = nomeado(new TTabSheet(PageControl1, QStringLiteral("Critério Expedição")), "TabSheet2");
    TabSheet3 = nomeado(new TTabSheet(PageControl1, QStringLiteral("Critério Faturamento")), "TabSheet3");
    tabObs = nomeado(new TTabSheet(PageControl1, QStringLiteral("Observação")), "tabObs");
    TabSheetExport = nomeado(new TTabSheet(PageControl1, QStringLiteral("Exportação")), "TabSheetExport");
    // The visibility of this tab also steers the typing flow: while it is visible, DBEdit3Exit
    // neither saves nor moves on to the next item.
    TabSheetExport->SetTabVisible(false);

    auto *geral = new QVBoxLayout(TabSheet1);
    // Each call appends its panel to the vertical layout, so the order of the calls below is the
    // order of the panels on the screen.
    auto painel = [&](const char *nome) {
        auto *p = nomeado(new TPanel(TabSheet1), nome);
        geral->addWidget(p);
        return p;
    };
    pnlTabelaPreco = painel("pnlTabelaPreco");
    PnlItemPedidoCampanhaFIFO = painel("PnlItemPedidoCampanhaFIFO");
    new TLabel(PnlItemPedidoCampanhaFIFO, QStringLiteral("Campanha"));
    pnlProduto = painel("pnlProduto");
    auto *lp = new QHBoxLayout(pnlProduto);
    lp->addWidget(new TLabel(pnlProduto, QStringLiteral("Produto")));
    Codigo_Produto = nomeado(new TDBEdit(pnlProduto), "Codigo_Produto");
    B_Produto = nomeado(new TSpeedButton(pnlProduto, QStringLiteral("...")), "B_Produto");
    DBText1 = nomeado(new TDBText(pnlProduto), "DBText1");
    lp->addWidget(Codigo_Produto);
    lp->addWidget(B_Produto);
    lp->addWidget(DBText1, 1);
    pnlProdutoCliente = painel("pnlProdutoCliente");
    auto *lpc = new QHBoxLayout(pnlProdutoCliente);
    edtItemPedidoCliente = nomeado(new TDBEdit(pnlProdutoCliente), "edtItemPedidoCliente");
    edtCodigoProdutoCliente = nomeado(new TDBEdit(pnlProdutoCliente), "edtCodigoProdutoCliente");
    lpc->addWidget(edtItemPedidoCliente);
    lpc->addWidget(edtCodigoProdutoCliente);
    pnlItemPedidoUnidade = painel("pnlItemPedidoUnidade");
    auto *lu = new QGridLayout(pnlItemPedidoUnidade);
    dbRgTipoUnidadeMedida = nomeado(new TDBRadioGroup(pnlItemPedidoUnidade, QStringLiteral("Unidade")), "dbRgTipoUnidadeMedida");
    dbRgTipoUnidadeMedida->SetItems({QStringLiteral("Unidade"), QStringLiteral("Quilos")});
    // Values pair with the captions by position, so choosing Quilos stores P. The tests for U and
    // P in the calculations depend on these codes, and FormShow converts the UN and KG of an item
    // under edit to them.
    dbRgTipoUnidadeMedida->Values = {QStringLiteral("U"), QStringLiteral("P")};
    AdrockDBRadioGroup2 = nomeado(new TDBRadioGroup(pnlItemPedidoUnidade, QStringLiteral("Forma de Expedição")), "AdrockDBRadioGroup2");
    AdrockDBRadioGroup2->SetItems({QStringLiteral("Leitor"), QStringLiteral("Manual")});
    // Leitor stores L and Manual stores B. FormShow relies on both forms: it compares the field
    // with L for the stock boxes and tests index 1, Manual, for the auxiliary quantity.
    AdrockDBRadioGroup2->Values = {QStringLiteral("L"), QStringLiteral("B")};
    DBEdit2 = nomeado(new TDBEdit(pnlItemPedidoUnidade), "DBEdit2");
    DBText5 = nomeado(new TDBText(pnlItemPedidoUnidade), "DBText5");
    lbDescMedia = nomeado(new TLabel(pnlItemPedidoUnidade, QStringLiteral("Peso Médio")), "lbDescMedia");
    lbMedia = nomeado(new TLabel(pnlItemPedidoUnidade), "lbMedia");
    lu->addWidget(dbRgTipoUnidadeMedida, 0, 0);
    lu->addWidget(AdrockDBRadioGroup2, 0, 1);
    lu->addWidget(new TLabel(pnlItemPedidoUnidade, QStringLiteral("Quantidade")), 1, 0);
    lu->addWidget(DBEdit2, 1, 1);
    lu->addWidget(DBText5, 1, 2);
    lu->addWidget(lbDescMedia, 2, 0);
    lu->addWidget(lbMedia, 2, 1);
    // Holds the shipped quantity of an item sold by weight in a re-invoiced order;
    // travaPorSituacao hides it in the other cases.
    pnlRefaturamento = nomeado(new TPanel(pnlItemPedidoUnidade), "pnlRefaturamento");
    new TLabel(pnlRefaturamento, QStringLiteral("Unidade"));
    edtQtdeExpedido = nomeado(new TDBEdit(pnlRefaturamento), "edtQtdeExpedido");
    lu->addWidget(pnlRefaturamento, 3, 0, 1, 3);
    // The two stock boxes share the right column, and FormShow shows at most one of them.
    // Estoque_Vendas reads the hidden flag of this one to decide whether its query is worth
    // running.
    gbEstoqueVirtual = nomeado(new TGroupBox(pnlItemPedidoUnidade, QStringLiteral("Estoque Comercial")), "gbEstoqueVirtual");
    gbEstoqueDisponibilidade = nomeado(new TGroupBox(pnlItemPedidoUnidade, QStringLiteral("Estoque Vendas (Cota)")), "gbEstoqueDisponibilidade");
    lu->addWidget(gbEstoqueVirtual, 0, 3, 2, 1);
    lu->addWidget(gbEstoqueDisponibilidade, 2, 3, 2, 1);
    pnlItemPedidoQtdeAuxiliar = painel("pnlItemPedidoQtdeAuxiliar");
    DBEdit10 = nomeado(new TDBEdit(pnlItemPedidoQtdeAuxiliar), "DBEdit10");
    pnlItemPedidoValores = painel("pnlItemPedidoValores");
    auto *lv = new QGridLayout(pnlItemPedidoValores);
    DBEdit3 = nomeado(new TDBEdit(pnlItemPedidoValores), "DBEdit3");
    lb_descricao_preco = nomeado(new TLabel(pnlItemPedidoValores, QStringLiteral("-")), "lb_descricao_preco");
    DBEdit5 = nomeado(new TDBEdit(pnlItemPedidoValores), "DBEdit5");
    DBEdit1 = nomeado(new TDBEdit(pnlItemPedidoValores), "DBEdit1");
    Label9 = nomeado(new TLabel(pnlItemPedidoValores, QStringLiteral("Comissão")), "Label9");
    Label12 = nomeado(new TLabel(pnlItemPedidoValores, QStringLiteral("%")), "Label12");
    DBText3 = nomeado(new TDBText(pnlItemPedidoValores), "DBText3");
    DBText4 = nomeado(new TDBText(pnlItemPedidoValores), "DBText4");
    lv->addWidget(new TLabel(pnlItemPedidoValores, QStringLiteral("Unitário")), 0, 0);
    lv->addWidget(DBEdit3, 0, 1);
    lv->addWidget(lb_descricao_preco, 0, 2);
    lv->addWidget(new TLabel(pnlItemPedidoValores, QStringLiteral("Desconto")), 1, 0);
    lv->addWidget(DBEdit5, 1, 1);
    lv->addWidget(Label9, 2, 0);
    lv->addWidget(DBEdit1, 2, 1);
    lv->addWidget(Label12, 2, 2);
    lv->addWidget(new TLabel(pnlItemPedidoValores, QStringLiteral("Total do Item")), 3, 0);
    lv->addWidget(DBText3, 3, 1);
    lv->addWidget(new TLabel(pnlItemPedidoValores, QStringLiteral("Total do Pedido")), 4, 0);
    lv->addWidget(DBText4, 4, 1);
    // Their hidden state decides where typing an item ends. With discount and commission both
    // hidden the price is the last field; with only the commission hidden it is the discount.
    // Showing one of these edits therefore also changes which exit handler saves the item.
    for (QWidget *w : {static_cast<QWidget *>(DBEdit5), static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label12)})
        w->hide();

    auto *expedicao = new QVBoxLayout(TabSheet2);
    DBCheckBox1 = nomeado(new TDBCheckBox(TabSheet2, QStringLiteral("Permite Carregar Produção Dia")), "DBCheckBox1");
    expedicao->addWidget(DBCheckBox1);
    pnlDesativarValidacaoOrdemVenda = nomeado(new TPanel(TabSheet2), "pnlDesativarValidacaoOrdemVenda");
    DBCheckBox2 = nomeado(new TDBCheckBox(pnlDesativarValidacaoOrdemVenda, QStringLiteral("Desativar Validação da Ordem de Venda")), "DBCheckBox2");
    expedicao->addWidget(pnlDesativarValidacaoOrdemVenda);
    Panel5expindireta = nomeado(new TPanel(TabSheetExport), "Panel5expindireta");

    auto *faturamento = new QGridLayout(TabSheet3);
    DBEdit4 = nomeado(new TDBEdit(TabSheet3), "DBEdit4");
    DBEdit6 = nomeado(new TDBEdit(TabSheet3), "DBEdit6");
    DBEdit7 = nomeado(new TDBEdit(TabSheet3), "DBEdit7");
    DBEdit8 = nomeado(new TDBEdit(TabSheet3), "DBEdit8");
    int linha = 0;
    // Caption and edit travel as a pair so that they land on the same row. fromUtf8 is needed here
    // for the accent in the last caption.
    for (auto [t, e] : {std::pair{"Produto", DBEdit4}, std::pair{"Unidade", DBEdit6}, std::pair{"Quantidade", DBEdit7}, std::pair{"Unitário", DBEdit8}}) {
        faturamento->addWidget(new TLabel(TabSheet3, QString::fromUtf8(t)), linha, 0);
        faturamento->addWidget(e, linha, 1);
        ++linha;
    }
    auto *obs = new QVBoxLayout(tabObs);
    DBMemo1 = nomeado(new TDBMemo(tabObs), "DBMemo1");
    obs->addWidget(DBMemo1);

    // The two halves of the union test different values of the same setting, so at most one
    // returns rows and any other value leaves the box empty. Column names come from the first
    // half, which is why only it carries aliases. The second half has no company parameter, but
    // both need the warehouse, product and shipping date.
    Q_Estoque_venda = new TQuery(this);
    Q_Estoque_venda->SetName(QStringLiteral("Q_Estoque_venda"));
    Q_Estoque_venda->SetDatabaseName(QStringLiteral("Data_Base"));
    // The configuration's stock version picks the branch: 1 the company's stock for sale, 2 the
    // commercial stock of every company.
    Q_Estoque_venda->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,\n"
        "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
        "  FROM NOVRA_VEN.PRODUTO PR,\n"
        "       TABLE(NOVRA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,\n"
        "             (SELECT M.CODIGO_MATERIAL FROM NOVRA_VEN.PRODUTO M WHERE M.CODIGO_PRODUTO = :CODIGO_PRODUTO), TRUNC(SYSDATE), :DATA_EMBARQUE)) S\n"
        " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
        "   AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM NOVRA.CONFIG_NOVRA C WHERE ROWNUM = 1) = 1\n"
        "UNION ALL\n"
        "SELECT S.QUANTIDADE_DISPONIVEL, S.PESO_DISPONIVEL, NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)\n"
        "  FROM NOVRA_VEN.PRODUTO PR,\n"
        "       TABLE(NOVRA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO,\n"
        "             (SELECT M.CODIGO_MATERIAL FROM NOVRA_VEN.PRODUTO M WHERE M.CODIGO_PRODUTO = :CODIGO_PRODUTO), TRUNC(SYSDATE), :DATA_EMBARQUE)) S\n"
        " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
        "   AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM NOVRA.CONFIG_NOVRA C WHERE ROWNUM = 1) = 2"));
    // Runs after every open, so the three decimals are applied again each time another product is
    // looked up.
    Q_Estoque_venda->AfterOpen = [](TDataSet *d) { formataEstoque(d, "DISPONIVEL_CAIXA", "DISPONIVEL_PESO"); };
    DSQ_Estoque_venda = new TDataSource(this);
    DSQ_Estoque_venda->SetDataSet(Q_Estoque_venda);
    auto *le = new QGridLayout(gbEstoqueVirtual);
    textoEstoque(le, DSQ_Estoque_venda, "Volumes", "DISPONIVEL_CAIXA", 0);
    textoEstoque(le, DSQ_Estoque_venda, "Quantidade", "DISPONIVEL_PESO", 1);
    textoEstoque(le, DSQ_Estoque_venda, "", "UNIDADE_MEDIDA", 2);
    Q_Disponibilidade = new TQuery(this);
    Q_Disponibilidade->SetName(QStringLiteral("Q_Disponibilidade"));
    Q_Disponibilidade->SetDatabaseName(QStringLiteral("Data_Base"));
    // The inner query names the quota function's result once so the outer one can use it twice.
    // Weight is volumes times net weight: 40 volumes at 2.5 give 100. A product with no net weight
    // shows 0 instead of a blank, because the null is replaced before the multiplication.
    Q_Disponibilidade->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ Q.DISPONIVEL, Q.DISPONIVEL * NVL(Q.PESO_LIQUIDO, 0) DISPONIVEL_PESO, Q.UNIDADE_MEDIDA\n"
        "  FROM (SELECT NOVRA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa, :p_sequencial_produto,\n"
        "               :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data, :p_id_campanha_fifo) DISPONIVEL,\n"
        "               PR.PESO_LIQUIDO, NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
        "          FROM NOVRA_VEN.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = :p_sequencial_produto) Q"));
    Q_Disponibilidade->AfterOpen = [](TDataSet *d) { formataEstoque(d, "DISPONIVEL", "DISPONIVEL_PESO"); };
    DS_Disponibilidade = new TDataSource(this);
    DS_Disponibilidade->SetDataSet(Q_Disponibilidade);
    {
        auto *lc = new QGridLayout(gbEstoqueDisponibilidade);
        DBText16 = nomeado(textoEstoque(lc, DS_Disponibilidade, "Volumes", "DISPONIVEL", 0), "DBText16");
        DBText17 = nomeado(textoEstoque(lc, DS_Disponibilidade, "Quantidade", "DISPONIVEL_PESO", 1), "DBText17");
        DBText18 = nomeado(textoEstoque(lc, DS_Disponibilidade, "", "UNIDADE_MEDIDA", 2), "DBText18");
        SpeedButton1 = nomeado(new TSpeedButton(gbEstoqueDisponibilidade, QStringLiteral("↻")), "SpeedButton1");
        SpeedButton1->setToolTip(QStringLiteral("Atualizar Situação do Cliente"));
        lc->addWidget(SpeedButton1, 0, 2);
        SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    }
    Q_Parametro_Funcionario = new TQuery(this);
    Q_Parametro_Funcionario->SetName(QStringLiteral("Q_Parametro_Funcionario"));
    Q_Parametro_Funcionario->SetDatabaseName(QStringLiteral("Data_Base"));
    // Finds the employee through the database session's user, so no parameter is needed; the
    // stored name is upper-cased to match. A null right reads as 0, which hides the matching
    // controls, and a null commission mode also reads as 0, the mode in which reductions are
    // refused.
    Q_Parametro_Funcionario->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ NVL(PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO, NVL(MODO_ALTERACAO_COMISSAO, 0) MODO_ALTERACAO_COMISSAO,\n"
        "       NVL(PERMITE_DESATIVAR_VALIDACAO, 0) PERMITE_DESATIVAR_VALIDACAO, NVL(VISUALIZA_CRITERIO_EXPEDICAO, 0) VISUALIZA_CRITERIO_EXPEDICAO\n"
        "  FROM NOVRA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = USER"));

    PnlItemPedidoCampanhaFIFO->hide();
    FirstTabField = Codigo_Produto;
    Codigo_Produto->OnExit = [this](QObject *s) { Codigo_ProdutoExit(s); };
    Codigo_Produto->OnEnter = [this](QObject *s) { Codigo_ProdutoEnter(s); };
    Codigo_Produto->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // F3 stands for a click on the search button and follows its enabled state, so a product
        // locked for the mouse is locked for the keyboard too.
        if (key == VK_F3 && B_Produto->isEnabled()) {
            B_Produto->Click();
        } else if (key == VK_RETURN && Codigo_Produto->Text().trimmed().isEmpty()) {
            // Enter on an empty product code ends the typing and leaves the editor. The key is
            // zeroed and KeyPreview switched off first, so that the same Enter is not handled
            // again by the form while it closes.
            key = 0;
            KeyPreview = false;
            B_Sair->Click();
        }
    };
    B_Produto->OnClick = [this](QObject *s) { B_ProdutoClick(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    DBEdit5->OnExit = [this](QObject *s) { DBEdit5Exit(s); };
    DBEdit5->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // Enter asks for the next item directly. The save then makes this edit lose the focus and
        // runs DBEdit5Exit, which asks again; the flag in AvancaProximoItem swallows that second
        // request.
        if (key == VK_RETURN)
            AvancaProximoItem(true);
    };
    // FormShow and ligaSatelites use controls and queries such as edtI_CamanhaFIFO, B_Adiciona and
    // Q_CriterioExpedicao without a null test, so they must all exist by the time the constructor
    // ends.
    montaCamposNovos();
    montaComissao();
    montaCriterios();
    montaReservas();
    montaExportacao();
    resize(760, 560);
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto()
{
    // The test keeps the global intact when it already points to another instance of the form.
    if (F_DigitacaoPedidoDetalheProduto == this)
        F_DigitacaoPedidoDetalheProduto = nullptr;
}

// Null when the order form does not exist. Several methods use the result without a test, among
// them travaPorSituacao, Estoque_Vendas and validaTabelaPrecoItem, so they may run only while that
// form is alive.
TQuery *TF_DigitacaoPedidoDetalheProduto::pedido() const { return F_DigitacaoPedido ? F_DigitacaoPedido->MainTable : nullptr; }
// False also when there is no item dataset. When this and editando are both false the item is only
// being browsed, a third case that FormShow and Valor_Total treat on its own.
bool TF_DigitacaoPedidoDetalheProduto::inserindo() const { return item() && item()->State() == TDataSetState::dsInsert; }
bool TF_DigitacaoPedidoDetalheProduto::editando() const { return item() && item()->State() == TDataSetState::dsEdit; }

// Runs at the opening and again from B_NovoClick for each following item, so whatever it shows or
// enables has to be set both ways or the state of the last item would linger. The order of the
// steps matters: travaPorSituacao opens or closes the controls by the order's state, and the later
// steps override it by dataset mode, shipping and campaign.
void TF_DigitacaoPedidoDetalheProduto::FormShow()
{
    // The focus moves while the form is prepared are no exit of the user from the product code.
    struct SemSaida {
        TDBEdit *edit;
        TNotifyEvent saida;
        // Puts the handler back on every way out, including the early return below and an
        // exception from a query.
        ~SemSaida() { edit->OnExit = std::move(saida); }
    } semSaida{Codigo_Produto, std::move(Codigo_Produto->OnExit)};
    // A moved-from handler has no guaranteed content, so it is cleared explicitly.
    Codigo_Produto->OnExit = nullptr;
    TF_DigitacaoPedidoDetalhe *d = detalhe();
    if (d) {
        TDataSource *ds = d->DS_Item_Pedido;
        // The pairs tie each edit to its field in the item dataset. They are applied before the
        // base class's FormShow, so the controls are already bound when it runs.
        const std::pair<TDBEdit *, const char *> edits[] = {
            {Codigo_Produto, "CODIGO_PRODUTO"}, {edtItemPedidoCliente, "CODIGO_ITEM_PEDIDO_CLIENTE"}, {edtCodigoProdutoCliente, "CODIGO_PRODUTO_CLIENTE"},
            {DBEdit2, "QUANTIDADE"},            {edtQtdeExpedido, "QUANTIDADE_EXPEDIDO"},          {DBEdit10, "QUANTIDADE_AUXILIAR"},
            {DBEdit3, "VALOR_UNITARIO"},        {DBEdit5, "DESCONTO"},                             {DBEdit1, "COMISSAO"},
            {DBEdit4, "CODIGO_PRODUTO_FATURAMENTO"}, {DBEdit6, "UNIDADE_MEDIDA_FATURAMENTO"},      {DBEdit7, "QUANTIDADE_FATURAMENTO"},
            {DBEdit8, "VALOR_UNITARIO_FATURAMENTO"}};
        for (const auto &[e, f] : edits) {
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(f));
        }
        for (auto [t, f] : {std::pair{DBText1, "NOME"}, std::pair{DBText5, "DESC_UNIDADE"}, std::pair{DBText3, "VALOR_TOTAL"},
                            std::pair{DBText4, "VALOR_TOTAL_GERAL_PEDIDO"}}) {
            t->SetDataSource(ds);
            t->SetDataField(QString::fromLatin1(f));
        }
        dbRgTipoUnidadeMedida->SetDataSource(ds);
        dbRgTipoUnidadeMedida->SetDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
        AdrockDBRadioGroup2->SetDataSource(ds);
        AdrockDBRadioGroup2->SetDataField(QStringLiteral("MODO_EMBARQUE"));
        DBCheckBox1->SetDataSource(ds);
        DBCheckBox1->SetDataField(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"));
        DBCheckBox2->SetDataSource(ds);
        DBCheckBox2->SetDataField(QStringLiteral("DESATIVAR_CONTRATO"));
        DBMemo1->SetDataSource(ds);
        DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
        ligaSatelites();
    }
    TF_DetailGrid5::FormShow();
    TQuery *p = pedido();
    // Everything below uses the detail form, the order and the item without further tests, so the
    // preparation stops here if one of them is absent.
    if (!d || !p || !item())
        return;
    TF_DigitacaoPedido *l = F_DigitacaoPedido;
    const QVariant empresa = p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();

    // A setting that is absent or not numeric converts to 0, which leaves the single-table mode
    // and hides the panel.
    vMultiTabelaAppPedido = ValorConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    vSequencialTabelaPreco = p->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat();
    if (vMultiTabelaAppPedido)
        carregaTabelasPreco();
    {
        // The default warehouse counts only if it belongs to the order's company; otherwise the
        // code stays 0. The stock query and the average weight both receive this value, so it has
        // to be loaded before CalculaMedia and Estoque_Vendas run.
        auto a = NovaConsulta(QStringLiteral(
            "SELECT /*PRG# 271*/ P.ALMOXARIFADO_PADRAO FROM NOVRA_VEN.PARAMETROS P\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO AND A.CODIGO_EMPRESA = P.CODIGO_EMPRESA)"));
        a->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        a->Open();
        Codigo_Almoxarifado = a->IsEmpty() ? 0 : a->Fields(0)->AsFloat();
    }
    // Snapshot of the product as the editor opens, taken before the clerk can type. The detail
    // form receives the same sequence number.
    Old_produto = item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    sequencial_produto = item()->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
    d->old_sequencial_produto = sequencial_produto;
    PageControl1->SetActivePage(TabSheet1);
    if (Codigo_Produto->isEnabled())
        SetActiveControl(Codigo_Produto);
    TField *tipo = item()->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    // Only an item under edit is converted, since a field can be assigned only while its dataset
    // is being edited or inserted. Besides matching the radio group, this matters for the total:
    // Valor_Total treats everything other than P as units, so a KG left in place would have its
    // weight multiplied by the average weight again.
    if (editando()) {
        if (tipo->AsString() == QLatin1String("UN"))
            tipo->SetAsString(QStringLiteral("U"));
        else if (tipo->AsString() == QLatin1String("KG"))
            tipo->SetAsString(QStringLiteral("P"));
    }
    CalculaMedia();
    travaPorSituacao();
    if (editando())
        Quantidade = item()->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // Reopened at every show so that rights changed meanwhile apply to the next item.
    // ValidaPermissaoUsuario reads the same open query later.
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    comissaoNaExibicao();
    // A user with no employee row gets 0 for each right, which hides the panel and the tab that
    // depend on it.
    auto funcionario = [this](const char *c) {
        return Q_Parametro_Funcionario->IsEmpty() ? 0 : Q_Parametro_Funcionario->FieldByName(QString::fromLatin1(c))->AsInteger();
    };
    pnlDesativarValidacaoOrdemVenda->setVisible(funcionario("PERMITE_DESATIVAR_VALIDACAO") == 1);
    TabSheet1->SetTabVisible(true);
    TabSheet2->SetTabVisible(funcionario("VISUALIZA_CRITERIO_EXPEDICAO") == 1);
    Q_CriterioExpedicao->Close();
    Q_CriterioExpedicao->ParamByName(QStringLiteral("sequencial_item_pedido"))->SetValue(item()->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    Q_CriterioExpedicao->Open();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    criterio = 0;
    // A null value becomes 0 through toInt, so a company without this parameter does not get the
    // invoicing tab.
    vVisualizaCriterioFat =
        BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("habilita_criterio_faturamento"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
            .toInt();
    TabSheet3->SetTabVisible(vVisualizaCriterioFat == 1);
    lb_descricao_preco->SetCaption(QString());
    // The conditional applies to the whole or-expression: a new item counts as UN before its unit
    // type is filled in, and an existing one follows its stored type.
    vUnidadeMedida = inserindo() || tipo->AsString() == QLatin1String("U") ? QStringLiteral("UN") : QStringLiteral("KG");

    // Stock boxes: only items shipped by reader (or new ones) show them.
    if (!inserindo() && item()->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() != QLatin1String("L")) {
        gbEstoqueVirtual->hide();
        gbEstoqueDisponibilidade->hide();
    } else {
        // Visibility has to be set before Estoque_Vendas is called, because that method returns at
        // once when its box is hidden.
        gbEstoqueDisponibilidade->setVisible(d->vValidarCotaEstoqueComercial);
        gbEstoqueVirtual->setVisible(!d->vValidarCotaEstoqueComercial);
        if (inserindo()) {
            // A new item has no product yet, and closing the query clears the numbers of the item
            // shown before.
            Q_Estoque_venda->Close();
        } else {
            Estoque_Vendas(item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsFloat());
            item()->FieldByName(QStringLiteral("QUANTIDADE"))->DisplayFormat = QStringLiteral("###,###,##0.000");
        }
    }
    const bool simplificado = l && l->ProcessoSimplificadoExpedicaoManual;
    for (QWidget *w : {static_cast<QWidget *>(dbRgTipoUnidadeMedida), static_cast<QWidget *>(Codigo_Produto), static_cast<QWidget *>(B_Produto)})
        w->setEnabled(inserindo() || (!editando() && w->isEnabled()));
    AdrockDBRadioGroup2->setEnabled(inserindo() && !simplificado);
    DestinoSegueProduto(item()->FieldByName(QStringLiteral("TIPO_CLASSIFICACAO"))->AsString() == QLatin1String("CCO"));
    // A null reads as 0 and so counts as not shipped. Once something has shipped, the sales order,
    // the slaughter destination and the criteria buttons are frozen.
    const bool naoExpedido = item()->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() <= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{DBCheckBox1, Label18, DBEdit9, b_OrdemVenda, DBText9, Label28, dbedtDestinoAbate,
                                                       btnDestinoAbate, DBText15, B_Adiciona, B_Altera, B_Exclui})
        w->setEnabled(naoExpedido);
    // Allows B_GravaClick to save again; without this reset the item begun by B_NovoClick would be
    // taken as already saved.
    Gravou = false;
    pnlProdutoCliente->setVisible(d->vExigeInfPedidoCompraXML == 1);
    // The auxiliary quantity is asked for only when the detail form demands it and the item ships
    // manually, index 1 of the group.
    pnlItemPedidoQtdeAuxiliar->setVisible(d->vExigeInfQtdeAuxiliar == 1 && AdrockDBRadioGroup2->ItemIndex() == 1);
    HabilitaEdicaoItem();
    AplicaRegraCriterio();
    ConfiguraAbaExportacao();
    if (item()->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->AsFloat() > 0) {
        // A campaign item keeps its campaign and price.
        for (QWidget *w : {static_cast<QWidget *>(edtI_CamanhaFIFO), static_cast<QWidget *>(B_Campanha), static_cast<QWidget *>(DBEdit3)})
            w->setEnabled(false);
        if (p->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 1)
            DBEdit2->setEnabled(false);
        PnlItemPedidoCampanhaFIFO->show();
    }
    // Repeated on purpose of order: the calls since the first setting may touch the group, and the
    // next line records its state.
    if (simplificado)
        AdrockDBRadioGroup2->setEnabled(false);
    ChkFormaExpedicaoOLD = AdrockDBRadioGroup2->isEnabled();
    // The price right is worked out for the order's own table, read into vSequencialTabelaPreco
    // near the start of this method.
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    HabilitaFormaExpedicao();
    // The product of an item under edit is locked, so typing starts at the quantity; a new item
    // keeps the focus given to the product above.
    if (editando() && DBEdit2->isEnabled())
        SetActiveControl(DBEdit2);
}

// What the order's state leaves the user to change in the item.
void TF_DigitacaoPedidoDetalheProduto::travaPorSituacao()
{
    TQuery *p = pedido();
    TF_DigitacaoPedido *l = F_DigitacaoPedido;
    // An order that stems from another one is treated like a closed order, even if its own closed
    // flag is 0.
    const bool fechado = p->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 1 || !p->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))->IsNull();
    if (fechado) {
        for (QWidget *w : {static_cast<QWidget *>(Codigo_Produto), static_cast<QWidget *>(dbRgTipoUnidadeMedida),
                           static_cast<QWidget *>(AdrockDBRadioGroup2), static_cast<QWidget *>(B_Produto), static_cast<QWidget *>(DBEdit2),
                           static_cast<QWidget *>(DBEdit3), static_cast<QWidget *>(Panel5expindireta)})
            w->setEnabled(false);
        pnlRefaturamento->hide();
        return;
    }
    auto r = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 271*/ 1 FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO D ON D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO\n"
        " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    // An order form opened with origin BO is re-invoicing by definition, so the query is spared.
    // Otherwise one row linking the order to a return is enough, and its content does not matter.
    bool refaturamento = l && l->origem == QLatin1String("BO");
    if (!refaturamento) {
        r->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(p->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        r->Open();
        refaturamento = !r->IsEmpty();
    }
    if (refaturamento) {
        for (QWidget *w : {static_cast<QWidget *>(Codigo_Produto), static_cast<QWidget *>(B_Produto), static_cast<QWidget *>(dbRgTipoUnidadeMedida),
                           static_cast<QWidget *>(AdrockDBRadioGroup2)})
            w->setEnabled(false);
        // For an item in P the main quantity is a weight, so this panel adds the count of units
        // shipped. For an item in units it would repeat the same kind of number.
        pnlRefaturamento->setVisible(item()->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("P"));
        // The item's own flag locks both quantities together, so that weight and units cannot
        // drift apart.
        const bool trava = item()->FieldByName(QStringLiteral("TRAVA_QTDE_ITEM_REFATURADO"))->AsInteger() == 1;
        DBEdit2->setEnabled(!trava);
        edtQtdeExpedido->setEnabled(!trava);
        return;
    }
    // The controls are enabled explicitly because the same form may have shown a locked order
    // before. FormShow narrows this again for an item under edit.
    for (QWidget *w : {static_cast<QWidget *>(Codigo_Produto), static_cast<QWidget *>(dbRgTipoUnidadeMedida), static_cast<QWidget *>(B_Produto),
                       static_cast<QWidget *>(DBEdit2), static_cast<QWidget *>(Panel5expindireta)})
        w->setEnabled(true);
    AdrockDBRadioGroup2->setEnabled(!(l && l->ProcessoSimplificadoExpedicaoManual));
    pnlRefaturamento->hide();
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaEdicaoItem()
{
    TF_DigitacaoPedido *l = F_DigitacaoPedido;
    // In a BO order that is not yet invoiced the existing items may be saved but no new ones
    // added. The order is read only after the order form has been found, which is what makes
    // pedido() usable here.
    if (l && l->origem == QLatin1String("BO") && pedido()->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString() != QLatin1String("Faturado")) {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(true);
    }
    B_Sair->setEnabled(true);
    // isVisibleTo asks whether the panel would be visible if the detail form were on screen, so
    // the answer does not depend on that form being shown at the moment. With the return note
    // panel in use, the shipping form is fixed.
    if (detalhe() && detalhe()->pnlNotaDevolucao->isVisibleTo(detalhe()))
        AdrockDBRadioGroup2->setEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem()
{
    // Returns the clerk to where the typing starts: the product for a new item, the quantity for
    // one under edit, whose product is locked. While browsing there is no target and the focus
    // stays where it is.
    QWidget *alvo = inserindo() ? static_cast<QWidget *>(Codigo_Produto) : editando() ? static_cast<QWidget *>(DBEdit2) : nullptr;
    if (alvo && alvo->isEnabled() && alvo->isVisibleTo(this))
        SetActiveControl(alvo);
}

// ---- Commercial stock -------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double codigoProduto)
{
    // isHidden looks at the box's own flag, not at the form or tab around it, so the query also
    // runs while the form is still being prepared.
    if (gbEstoqueVirtual->isHidden())
        return;
    TQuery *p = pedido();
    Q_Estoque_venda->Close();
    Q_Estoque_venda->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsString(TextoDoValor(p->FieldByName(QStringLiteral("codigo_empresa"))->AsFloat()));
    Q_Estoque_venda->ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsString(TextoDoValor(Codigo_Almoxarifado));
    Q_Estoque_venda->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(TextoDoValor(codigoProduto));
    TParam *embarque = Q_Estoque_venda->ParamByName(QStringLiteral("DATA_EMBARQUE"));
    // The stock is asked for the day the goods leave: the shipping date, else the delivery date,
    // else today. Today comes from the server, not the workstation's clock, and is cut to midnight
    // so that it is a whole day like the TRUNC(SYSDATE) in the query.
    if (!p->FieldByName(QStringLiteral("data_embarque"))->IsNull())
        embarque->SetAsDateTime(p->FieldByName(QStringLiteral("data_embarque"))->AsDateTime());
    else if (!p->FieldByName(QStringLiteral("data_entrega"))->IsNull())
        embarque->SetAsDateTime(p->FieldByName(QStringLiteral("data_entrega"))->AsDateTime());
    else
        embarque->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_Estoque_venda->Open();
}

// ---- Units, averages and values ---------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CalculaMedia()
{
    // The results stay in these members as well as on the label, and Valor_Total multiplies by
    // xPeso. They are cleared first so that no path leaves the numbers of the previous item
    // behind.
    xPeso = 0;
    MediaQuantidade = 0;
    MediaPeso = 0;
    TQuery *it = item();
    TQuery *p = pedido();
    // Testing the first letter accepts U as well as UN, so the calculation also works on an item
    // whose unit was not converted.
    const bool unidades = it->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString().startsWith(QLatin1Char('U'));
    const bool kg = it->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("KG");
    double expedidas = 0;
    {
        // A sum without grouping always gives one row, even with nothing to add. The HAVING
        // removes that row for an item not yet stored, so IsEmpty really tells whether the item
        // exists.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 271*/ SUM(NVL(QUANTIDADE_PESO, 0)) PESO, SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) QTDE\n"
                                             "  FROM NOVRA_VEN.ITEM_PEDIDO WHERE sequencial_item_pedido = :ITEM HAVING COUNT(*) > 0"));
        q->ParamByName(QStringLiteral("ITEM"))->SetValue(it->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        q->Open();
        if (!q->IsEmpty()) {
            xPeso = MediaPeso = q->Fields(0)->AsFloat();
            expedidas = q->Fields(1)->AsFloat();
        }
    }
    // A shipped item shows what was really shipped instead of an estimate. Both sums must be
    // non-zero, which also protects the division below.
    if (it->FieldByName(QStringLiteral("EXPEDIDO_ITEM"))->AsInteger() == 1 && xPeso != 0 && expedidas != 0) {
        if (!unidades) {
            lbDescMedia->SetCaption(QStringLiteral("Unidade Média :"));
            MediaQuantidade = int(expedidas);
            lbMedia->SetCaption(FormatFloat(QStringLiteral(",0"), MediaQuantidade));
        } else {
            lbDescMedia->SetCaption(QStringLiteral("Peso Médio :"));
            if (!kg) {
                lbMedia->SetCaption(QStringLiteral("0,000"));
            } else {
                // Total weight over units shipped: 250 kg in 100 units give 2.5 kg each. For
                // products not measured in KG nothing is divided, and Valor_Total does not use
                // xPeso for them.
                xPeso = xPeso / expedidas;
                lbMedia->SetCaption(FormatFloat(QStringLiteral(",0.000"), xPeso));
            }
        }
        return;
    }
    // The item is not fully shipped or lacks shipped figures, so partial sums are dropped and the
    // weight is estimated from the product.
    xPeso = MediaPeso = 0;
    const double quantidade = it->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    const QVariant produto = it->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    const bool reservado = F_DigitacaoPedido && F_DigitacaoPedido->Q_Parametros->Active()
        && F_DigitacaoPedido->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_ESTOQUE_RESERVADO"))->AsInteger() == 1;
    QVariant peso;
    if (!reservado) {
        peso = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("PESO_LIQUIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), produto);
    } else {
        // With reserved stock the mean weight comes from the database package for this product,
        // company and warehouse at the server's time; otherwise the product's fixed net weight is
        // used.
        auto q = NovaConsulta(QStringLiteral("SELECT novra_ven.pkg_item_pedido.peso_medio(:PRODUTO, :EMPRESA, :DATA, :ALMOXARIFADO) FROM DUAL"));
        q->ParamByName(QStringLiteral("PRODUTO"))->SetValue(produto);
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        q->ParamByName(QStringLiteral("ALMOXARIFADO"))->SetAsFloat(Codigo_Almoxarifado);
        q->Open();
        peso = q->Fields(0)->Value();
    }
    if (!peso.isNull())
        xPeso = MediaPeso = peso.toDouble();
    // When the package gives no weight or 0, the net weight steps in. If that is null too, xPeso
    // stays 0, and the unit estimate below yields 0 without dividing.
    if ((peso.isNull() || xPeso == 0) && reservado) {
        const QVariant liquido =
            BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("PESO_LIQUIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), produto);
        if (!liquido.isNull()) {
            xPeso = liquido.toDouble();
            MediaPeso = xPeso * quantidade;
        }
    }
    if (!unidades) {
        lbDescMedia->SetCaption(QStringLiteral("Unidade Média :"));
        // Estimates units from weight: 100 kg at 2.5 kg each give 40. The test comes first because
        // a weight of 0 cannot be divided by.
        MediaQuantidade = xPeso <= 0 || quantidade <= 0 ? 0 : int(ArredondaInteiro(quantidade / xPeso));
        // A positive quantity counts as at least one unit: 0.5 kg at 2.5 kg each is 0.2 of a unit
        // and is shown as 1.
        if (MediaQuantidade == 0 && xPeso > 0 && quantidade > 0)
            MediaQuantidade = 1;
        lbMedia->SetCaption(FormatFloat(QStringLiteral(",0"), MediaQuantidade));
    } else {
        lbDescMedia->SetCaption(QStringLiteral("Peso Médio :"));
        lbMedia->SetCaption(kg ? FormatFloat(QStringLiteral(",0.000"), xPeso) : QStringLiteral("0,000"));
    }
}

// Recomputes the item's total from price, quantity and discount. CalculaMedia has to run first,
// because the total of an item sold in units may depend on the weight it leaves in xPeso. The exit
// handlers and both save buttons call this, so the stored total follows the last typed values.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total()
{
    TQuery *it = item();
    if (!it)
        return;
    CalculaMedia();
    const double unitario = it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat();
    const double quantidade = it->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    double bruto = unitario * quantidade;
    // A KG product is priced per kilo even when ordered in units, so the units are first turned
    // into weight: 10 units of 2.5 kg at 8.00 make 200.00. Ordered in P, the quantity is already
    // the weight, and 25 at 8.00 makes the same 200.00.
    if (it->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() != QLatin1String("P")
        && it->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("KG"))
        bruto = unitario * quantidade * xPeso;
    // The discount is a percentage of the gross value: 5 on 200.00 leaves 190.00.
    const double total = bruto - it->FieldByName(QStringLiteral("DESCONTO"))->AsFloat() / 100 * bruto;
    // A browsed item is put into edit mode first, since its total could not be assigned otherwise.
    if (!inserindo() && !editando())
        it->Edit();
    // Both settings must match, the country and the order's index as the configured foreign
    // currency, for the total to keep its full precision. In all other cases it is rounded to
    // cents; under the default rounding mode 10.125 becomes 10.12.
    const bool dolar = ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860
        && ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == CodigoIndicePedido;
    // Halves to the even cent.
    it->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(dolar ? total : std::nearbyint(total * 100) / 100);
}

// Throws when the item's quantity falls below what has already shipped. With 30 shipped, 25 is
// refused and 30 passes. Nothing shipped, or an item not yet stored, reads as 0 and passes, and
// orders of origin BO are exempt.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao()
{
    TQuery *it = item();
    const bool unidades = it->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString().startsWith(QLatin1Char('U'));
    // The comparison has to be in the item's own unit, so units are summed for U and weight
    // otherwise. A column name cannot be a bind parameter, hence the text argument, which is one
    // of these two literals.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #271*/ SUM(nvl(%1,0)) FROM NOVRA_VEN.ITEM_PEDIDO WHERE Sequencial_item_pedido = :ITEM")
                              .arg(unidades ? QStringLiteral("QUANTIDADE_EXPEDIDO") : QStringLiteral("QUANTIDADE_PESO")));
    q->ParamByName(QStringLiteral("ITEM"))->SetValue(it->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    q->Open();
    const double expedida = q->Fields(0)->AsFloat();
    const bool boletim = F_DigitacaoPedido && F_DigitacaoPedido->origem == QLatin1String("BO");
    if (expedida > 0 && !boletim && it->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() < expedida)
        throw Exception(QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (")
                        + FormatFloat(QStringLiteral("###,###,##0.000"), expedida) + QStringLiteral(") serão aceitas."));
}

// ---- Price table and commission rights --------------------------------------------------------

bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem()
{
    TQuery *p = pedido();
    // The table the item is priced from (its own, or the order's).
    const QVariant numero = BuscaValor(QStringLiteral("NOVRA_VEN.TABELA_PRECO"), QStringLiteral("NUMERO_TABELA"), QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                                       QString(),
                                       item()->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->IsNull()
                                           ? p->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value()
                                           : item()->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    // Abort raises a silent exception, so nothing after a refusal runs. The method therefore
    // returns true or leaves by that exception, and never returns false; callers must let it pass
    // or catch it.
    auto recusa = [this](const QString &texto) {
        MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        FocaEditAposMensagem();
        Abort();
    };
    auto condicao = NovaConsulta(pedido_detalhe_sql::TabelaAceitaCondicao(QStringLiteral(":CONDICAO")));
    condicao->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetValue(numero);
    condicao->ParamByName(QStringLiteral("CONDICAO"))->SetValue(p->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value());
    condicao->Open();
    if (condicao->IsEmpty())
        recusa(QStringLiteral("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste Item !"));
    // Here only a status of B refuses and a missing row is accepted, unlike the checks for payment
    // terms and ownership, where the missing row is itself the refusal.
    auto bloqueio = NovaConsulta(pedido_detalhe_sql::SituacaoTabela());
    bloqueio->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetValue(numero);
    bloqueio->Open();
    if (!bloqueio->IsEmpty() && bloqueio->Fields(0)->AsString() == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    // False while the parameter query is closed or there is no order form, which selects the other
    // form of the ownership query.
    const bool descentralizada = F_DigitacaoPedido && F_DigitacaoPedido->Q_Parametros->Active()
        && F_DigitacaoPedido->Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    auto dono = NovaConsulta(pedido_detalhe_sql::TabelasPermitidas(descentralizada, true));
    dono->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetValue(numero);
    // Fills the remaining parameters of the query, so it has to come before the open. The detail
    // form only borrows the query, which stays owned by this method.
    detalhe()->BindTabelaPreco(dono.get());
    dono->Open();
    if (dono->IsEmpty())
        recusa(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    return true;
}

// Compares a new commission with OldComissao under the user's mode. Mode 1 refuses an increase and
// mode 0 a reduction: starting from 3, mode 1 accepts 2 but not 4, and mode 0 the reverse. An
// unchanged value passes in each mode, and other modes refuse nothing. A user without an employee
// row, or without the right to see commissions, is not checked.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value)
{
    if (!Q_Parametro_Funcionario->Active())
        Q_Parametro_Funcionario->Open();
    if (Q_Parametro_Funcionario->IsEmpty() || Q_Parametro_Funcionario->FieldByName(QStringLiteral("PERMITE_VISUALIZAR_COMISSAO"))->AsInteger() != 1)
        return true;
    const int modo = Q_Parametro_Funcionario->FieldByName(QStringLiteral("MODO_ALTERACAO_COMISSAO"))->AsInteger();
    if (modo == 1 && Value > OldComissao) {
        MessageBox(QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (modo == 0 && Value < OldComissao) {
        MessageBox(QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// ---- Save cycle -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(QObject *sender)
{
    // Moving the focus makes the edit being typed in run its exit before the checks below read the
    // item.
    if (Codigo_Produto->isEnabled() && Codigo_Produto->isVisibleTo(this))
        SetActiveControl(Codigo_Produto);
    // That exit can already have saved the item through DBEdit3Exit, and this flag then stops a
    // second save.
    if (Gravou)
        return;
    if (item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Informe os dados antes de gravar !"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        FocaEditAposMensagem();
        Abort();
    }
    // Raises an abort when the export quantities do not match, so it stands before the flag and
    // the base save: nothing has to be undone if it refuses.
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Set before the base save, not after, so that an exit handler triggered during the save finds
    // the item already taken care of. The catch below clears it again, or the clerk could not
    // retry.
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick(sender);
    } catch (...) {
        // After a refused save the stock box is loaded again for the product still in the edit.
        // The exception is then passed on, so the caller learns that nothing was saved.
        if (!Codigo_Produto->Text().trimmed().isEmpty())
            Estoque_Vendas(Codigo_Produto->Text().trimmed().toDouble());
        Gravou = false;
        throw;
    }
}

// Finishes the current item and begins another. With no product typed there is nothing to finish,
// so the click only returns the focus to the product code. Otherwise the same check and total as
// in B_GravaClick come before the base class takes over.
void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(QObject *sender)
{
    if (item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().trimmed().isEmpty()) {
        SetActiveControl(Codigo_Produto);
        return;
    }
    validaQuantidadeExpIndireta();
    Codigo_Produto->setEnabled(true);
    Valor_Total();
    // FormShow shows this panel for a campaign item but does not hide it, so it is hidden here for
    // the items that follow.
    if (item()->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->AsFloat() == 0)
        PnlItemPedidoCampanhaFIFO->hide();
    try {
        TF_DetailGrid5::B_NovoClick(sender);
        Gravou = true;
        // Prepares locks, averages and stock boxes for the new record, and ends by clearing Gravou
        // so that this record can be saved in turn.
        FormShow();
    } catch (const std::exception &) {
        // The validation already told why; the editor stays on the item.
        if (!Codigo_Produto->Text().trimmed().isEmpty())
            Estoque_Vendas(Codigo_Produto->Text().trimmed().toDouble());
        Gravou = false;
    }
}

// Typing flows from one item to the next: a new item typed whole is saved and the next one begun.
// The save runs the active control's exit first; when that exit is what brought us here (the
// price left by the clerk), it must not begin a second save of the same item.
void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem(bool avanca)
{
    // Applies only to a new item with a product code, and only while the product edit is enabled;
    // the exit handlers enable that edit first for this reason.
    if (avancando || !avanca || Codigo_Produto->Text().trimmed().isEmpty() || !Codigo_Produto->isEnabled() || !inserindo())
        return;
    // Restores the flag even if the click throws, so a refused item does not block the next
    // attempt.
    const QScopedValueRollback<bool> guarda(avancando, true);
    B_Novo->Click();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(QObject *)
{
    Valor_Total();
    TQuery *it = item();
    const bool origemBO = F_DigitacaoPedido && F_DigitacaoPedido->origem == QLatin1String("BO");
    // Ends the item at the price only when nothing is left to fill in: discount and commission
    // hidden, no export tab, price and quantity above zero. Otherwise the focus simply moves on.
    // Orders of origin BO never advance from here.
    if (!it || origemBO || !DBEdit5->isHidden() || !DBEdit1->isHidden() || it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat() <= 0
        || it->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0 || TabSheetExport->TabVisible())
        return;
    // The product edit follows the search button, so a product locked by the order's state is not
    // reopened by leaving the price.
    if (!Codigo_Produto->isEnabled())
        Codigo_Produto->setEnabled(B_Produto->isEnabled());
    // An item under edit is saved in place; a new one is saved by way of B_Novo, which begins the
    // next.
    if (editando())
        B_GravaClick(B_Grava);
    else if (inserindo())
        AvancaProximoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(QObject *)
{
    Valor_Total();
    TQuery *it = item();
    // While the commission is visible it is the last field, and DBEdit1Exit takes over the
    // advance. A price of zero or less also keeps the clerk on the item.
    if (!it || !DBEdit1->isHidden() || it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat() <= 0)
        return;
    // Without this AvancaProximoItem would return at once, because it does nothing while the
    // product edit is disabled.
    Codigo_Produto->setEnabled(true);
    AvancaProximoItem(true);
}

// The commission is the last field whenever it is shown, so its exit always tries to advance.
// AvancaProximoItem still refuses items that are not new or have no product.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(QObject *)
{
    Valor_Total();
    Codigo_Produto->setEnabled(true);
    AvancaProximoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(QObject *)
{
    Close();
    // Changes still cached in the item dataset after the close are discarded, so leaving by this
    // button does not keep unsaved typing.
    if (item() && item()->UpdatesPending())
        item()->CancelUpdates();
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(TCloseAction &action)
{
    try {
        validaQuantidadeExpIndireta();
    } catch (const EAbort &) {
        action = TCloseAction::caNone;  // the export quantities must match before the editor closes
        return;
    }
    TF_DetailGrid5::FormClose(action);
    TF_DigitacaoPedidoDetalhe *d = detalhe();
    if (!item())
        return;
    // Set here again because the dataset belongs to the detail form and outlives this editor's
    // view of it.
    item()->FieldByName(QStringLiteral("QUANTIDADE"))->DisplayFormat = QStringLiteral("###,###,##0.000");
    if (!d)
        return;
    d->inseriu = true;
    // The focus goes back to the first of these controls that can take it, tried in the order
    // listed.
    for (QWidget *w : {static_cast<QWidget *>(d->DBEdit1), static_cast<QWidget *>(d->dbEquipeVenda), static_cast<QWidget *>(d->pnlAgenteCliente),
                       static_cast<QWidget *>(d->PageControl1)})
        if (w->isEnabled() && w->isVisibleTo(d)) {
            d->SetActiveControl(w);
            break;
        }
    // The items are reloaded only when no record is still being inserted or edited, since
    // reopening the dataset would interrupt it.
    if (!inserindo() && !editando())
        d->AbreItens();
}

// Binds the campaign, destination, sales order and drawback controls. FormShow calls it only after
// finding the detail form, which is why that form is used here without a test.
void TF_DigitacaoPedidoDetalheProduto::ligaSatelites()
{
    TDataSource *ds = detalhe()->DS_Item_Pedido;
    for (auto [e, f] : {std::pair{edtI_CamanhaFIFO, "ID_CAMPANHA_FIFO"}, std::pair{dbedtDestinoAbate, "ID_DESTINO_ABATE"},
                        std::pair{DBEdit9, "ID_ORDEM_VENDA"}, std::pair{DBEditdrAWN, "NUMERO_DRAWNBACK"}}) {
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(f));
    }
    // DBTextProdExpo reads the same NOME as the text beside the product code, so both show the
    // same product without any copying.
    for (auto [t, f] : {std::pair{DBText13, "DESCRICAO_CAMPANHA"}, std::pair{DBText15, "DESCRICAO_DESTINO_ABATE"}, std::pair{DBText9, "DESC_ORDEM_VENDA"},
                        std::pair{DBTextProdExpo, "NOME"}}) {
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(f));
    }
}
