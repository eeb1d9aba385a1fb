/*
 * Builds the order detail form in code and sets it up for the order that is current in the order
 * list. The form keeps no copy of the header: FormShow binds its controls to the list's data
 * source, so typing here changes the list's record. FormShow then loads parameters, resets the
 * state left by an earlier order, opens the items and decides what is visible and enabled. Its
 * order matters, since botoesItens reads the opened items and the agent rules read what
 * agenteDigitando has found. Many steps also depend on whether MainTable is inserting or editing.
 */
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

TF_DigitacaoPedidoDetalhe *F_DigitacaoPedidoDetalhe = nullptr;

namespace {

// Sets the object name and hands the same pointer back with its own type, so a control can be
// created, named and stored in one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

TSpeedButton *botaoPesquisa(QWidget *pai, const char *nome)
{
    auto *b = nomeado(new TSpeedButton(pai, QStringLiteral("...")), nome);
    b->setFixedWidth(24);
    return b;
}

// Changes the colour alone. Callers must also switch the control itself with setEnabled or
// setReadOnly, or look and behaviour drift apart.
void cor(QWidget *w, bool habilitado) { SetColor(w, habilitado ? clr::clWindow : clr::clBtnFace); }

}  // namespace

// Creates the controls and queries and places them, but reads no order. Most header controls have
// no data source until FormShow runs.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    SetCaption(QStringLiteral("Detalhe Pedido"));
    // The caption also serves as state: FormShow compares it with "&Fechar" before it enables
    // btnLiberarPrecoVenda. A change of the text or its accelerator here must be made there too.
    B_FecharPedido = ToolBar1->AddButton(QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"), QStringLiteral("Fechar o pedido"));

    auto *corpo = new QVBoxLayout(Panel_Client);
    Panel_Abaixo_DbEdits = nomeado(new TPanel(Panel_Client), "Panel_Abaixo_DbEdits");
    corpo->addWidget(Panel_Abaixo_DbEdits);
    auto *cab = new QGridLayout(Panel_Abaixo_DbEdits);
    auto rotulo = [this](const QString &t) { return new TLabel(Panel_Abaixo_DbEdits, t); };
    edNumeroPedido = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "edNumeroPedido");
    edNumeroPedido->setReadOnly(true);
    lbSituacaoPedido = nomeado(new TDBText(Panel_Abaixo_DbEdits), "lbSituacaoPedido");
    edEmpresa = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "edEmpresa");
    edDataEmissao = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "edDataEmissao");
    edRegiaoVenda = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "edRegiaoVenda");
    edCriacao = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "edCriacao");
    // Together with the order number these identify the order and can't be typed over, though they
    // are bound to the record like the other fields.
    for (TDBEdit *e : {edEmpresa, edDataEmissao, edRegiaoVenda, edCriacao})
        e->setReadOnly(true);
    cab->addWidget(rotulo(QStringLiteral("Pedido")), 0, 0);
    cab->addWidget(edNumeroPedido, 0, 1);
    cab->addWidget(lbSituacaoPedido, 0, 2);
    cab->addWidget(edEmpresa, 0, 3, 1, 2);
    cab->addWidget(edDataEmissao, 0, 5);
    cab->addWidget(edRegiaoVenda, 0, 6);
    cab->addWidget(edCriacao, 0, 7);
    // Takes the whole of grid row 1; FormShow hides it, so the row normally shows nothing.
    Panel_Secao = nomeado(new TPanel(Panel_Abaixo_DbEdits), "Panel_Secao");
    cab->addWidget(Panel_Secao, 1, 0, 1, 8);
    DBEdit3 = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "DBEdit3");
    b_categoria = botaoPesquisa(Panel_Abaixo_DbEdits, "b_categoria");
    DBEdit5 = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "DBEdit5");
    b_tabela_preco = botaoPesquisa(Panel_Abaixo_DbEdits, "b_tabela_preco");
    DBEdit6 = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "DBEdit6");
    b_condicao_pagamento = botaoPesquisa(Panel_Abaixo_DbEdits, "b_condicao_pagamento");
    DBEdit11 = nomeado(new TDBEdit(Panel_Abaixo_DbEdits), "DBEdit11");
    b_especie_cobranca = botaoPesquisa(Panel_Abaixo_DbEdits, "b_especie_cobranca");
    // Rows 0 and 1 are taken by the identification line and Panel_Secao. The loop fills rows 2 to
    // 5 in columns 0 to 2, the panels below use the same rows from column 3 on, and the team panel
    // comes after them in row 6.
    int linha = 2;
    for (auto [t, e, b] : {std::tuple{"Categoria", DBEdit3, b_categoria}, std::tuple{"Tabela Preço", DBEdit5, b_tabela_preco},
                           std::tuple{"Cond. Pagamento", DBEdit6, b_condicao_pagamento}, std::tuple{"Espécie Cobrança", DBEdit11, b_especie_cobranca}}) {
        // The titles hold accented letters and are read as UTF-8; the object and field names
        // passed through fromLatin1 elsewhere are plain ASCII.
        cab->addWidget(rotulo(QString::fromUtf8(t)), linha, 0);
        cab->addWidget(e, linha, 1);
        cab->addWidget(b, linha, 2);
        ++linha;
    }
    pnlNotaDevolucao = nomeado(new TPanel(Panel_Abaixo_DbEdits), "pnlNotaDevolucao");
    new TLabel(pnlNotaDevolucao, QStringLiteral("Chave Nota Devolução"));
    cab->addWidget(pnlNotaDevolucao, 2, 3, 1, 2);
    pnlDataEntrega = nomeado(new TPanel(Panel_Abaixo_DbEdits), "pnlDataEntrega");
    auto *entrega = new QHBoxLayout(pnlDataEntrega);
    // The tick says whether the order has a delivery date. FormShow sets it from DATA_ENTREGA, and
    // HabilitaDataEntrega makes the date box follow it.
    CheckBox1 = nomeado(new TCheckBox(pnlDataEntrega), "CheckBox1");
    CheckBox1->setText(QStringLiteral("Data Entrega"));
    AdrockDBDateTimeEdit1 = nomeado(new TDBDateEdit(pnlDataEntrega), "AdrockDBDateTimeEdit1");
    entrega->addWidget(CheckBox1);
    entrega->addWidget(AdrockDBDateTimeEdit1);
    cab->addWidget(pnlDataEntrega, 3, 3, 1, 2);
    pnlAgenteCliente = nomeado(new TPanel(Panel_Abaixo_DbEdits), "pnlAgenteCliente");
    auto *ac = new QGridLayout(pnlAgenteCliente);
    DBEdit4 = nomeado(new TDBEdit(pnlAgenteCliente), "DBEdit4");
    B_Cliente = botaoPesquisa(pnlAgenteCliente, "B_Cliente");
    lbNomeCliente = nomeado(new TDBText(pnlAgenteCliente), "lbNomeCliente");
    DBEdit1 = nomeado(new TDBEdit(pnlAgenteCliente), "DBEdit1");
    b_representante = botaoPesquisa(pnlAgenteCliente, "b_representante");
    lbNomeRepresentante = nomeado(new TDBText(pnlAgenteCliente), "lbNomeRepresentante");
    ac->addWidget(new TLabel(pnlAgenteCliente, QStringLiteral("Cliente")), 0, 0);
    ac->addWidget(DBEdit4, 0, 1);
    ac->addWidget(B_Cliente, 0, 2);
    ac->addWidget(lbNomeCliente, 0, 3);
    ac->addWidget(new TLabel(pnlAgenteCliente, QStringLiteral("Agente")), 1, 0);
    ac->addWidget(DBEdit1, 1, 1);
    ac->addWidget(b_representante, 1, 2);
    ac->addWidget(lbNomeRepresentante, 1, 3);
    cab->addWidget(pnlAgenteCliente, 4, 3, 2, 5);
    Panel_EquipeVenda = nomeado(new TPanel(Panel_Abaixo_DbEdits), "Panel_EquipeVenda");
    auto *eq = new QHBoxLayout(Panel_EquipeVenda);
    dbEquipeVenda = nomeado(new TDBEdit(Panel_EquipeVenda), "dbEquipeVenda");
    eq->addWidget(new TLabel(Panel_EquipeVenda, QStringLiteral("Equipe Venda")));
    eq->addWidget(dbEquipeVenda);
    cab->addWidget(Panel_EquipeVenda, 6, 0, 1, 3);

    gbSituacaoCliente = nomeado(new TGroupBox(Panel_Client, QStringLiteral("Situação do Cliente ")), "gbSituacaoCliente");
    gbConsultaSefaz = nomeado(new TGroupBox(Panel_Client, QStringLiteral("Situação Cliente Sefaz")), "gbConsultaSefaz");
    auto *sefaz = new QHBoxLayout(gbConsultaSefaz);
    lbSituacaoSefaz = nomeado(new TLabel(gbConsultaSefaz), "lbSituacaoSefaz");
    btnHabilitaPedido = nomeado(new TButton(gbConsultaSefaz, QStringLiteral("&Habilitar Pedido")), "btnHabilitaPedido");
    sefaz->addWidget(lbSituacaoSefaz, 1);
    sefaz->addWidget(btnHabilitaPedido);
    // Created without a parent; addLayout below gives it to corpo, which then owns it.
    auto *situacoes = new QHBoxLayout;
    situacoes->addWidget(gbSituacaoCliente, 1);
    situacoes->addWidget(gbConsultaSefaz, 1);
    corpo->addLayout(situacoes);

    // The stretch of 1 gives the pages the spare height of the form, while the panels above and
    // below keep their own.
    PageControl1 = nomeado(new TPageControl(Panel_Client), "PageControl1");
    corpo->addWidget(PageControl1, 1);
    Tab_Produto = nomeado(new TTabSheet(PageControl1, QStringLiteral("&Produtos")), "Tab_Produto");
    TabSheet1 = nomeado(new TTabSheet(PageControl1, QStringLiteral("&Descontos")), "TabSheet1");
    Tab_LocalEntrega = nomeado(new TTabSheet(PageControl1, QStringLiteral("&Entrega")), "Tab_LocalEntrega");
    TabFretes = nomeado(new TTabSheet(PageControl1, QStringLiteral("F&retes")), "TabFretes");
    Tab_Exp = nomeado(new TTabSheet(PageControl1, QStringLiteral("E&xportação")), "Tab_Exp");
    tabRemessaContaOrdem = nomeado(new TTabSheet(PageControl1, QStringLiteral("Remessa por Conta e Ordem")), "tabRemessaContaOrdem");
    tabDistribuicaoRede = nomeado(new TTabSheet(PageControl1, QStringLiteral("Distribuição Rede")), "tabDistribuicaoRede");
    tabComissao = nomeado(new TTabSheet(PageControl1, QStringLiteral("Comissão")), "tabComissao");

    auto *produtos = new QVBoxLayout(Tab_Produto);
    cbDistribuicaoRede = nomeado(new TCheckBox(Tab_Produto), "cbDistribuicaoRede");
    cbDistribuicaoRede->setText(QStringLiteral("Distribuição Rede"));
    produtos->addWidget(cbDistribuicaoRede);
    Q_Item_Pedido = new TQuery(this);
    Q_Item_Pedido->SetName(QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido->SetDatabaseName(QStringLiteral("Data_Base"));
    // EXPEDIDO has no grid column but must stay in the query: botoesItens reads it to decide
    // whether the current item may be deleted. NVL makes an item with no value count as not
    // shipped.
    Q_Item_Pedido->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 0263*/ IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.QUANTIDADE,\n"
        "       IT.VALOR_UNITARIO, NVL(IT.EXPEDIDO, 0) EXPEDIDO\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO IT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
        " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"));
    DS_Item_Pedido = new TDataSource(this);
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);
    grdItens = nomeado(new TDBGrid(Tab_Produto), "grdItens");
    grdItens->SetDataSource(DS_Item_Pedido);
    grdItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    grdItens->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
    grdItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
    grdItens->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário"));
    // Items are not typed into the grid; the buttons below are the way to add, change or remove
    // them.
    grdItens->SetReadOnly(true);
    produtos->addWidget(grdItens, 1);
    auto *botoes = new QHBoxLayout;
    B_Adiciona = nomeado(new TButton(Tab_Produto, QStringLiteral("&Adiciona")), "B_Adiciona");
    B_Altera = nomeado(new TButton(Tab_Produto, QStringLiteral("&Modifica")), "B_Altera");
    B_Exclui = nomeado(new TButton(Tab_Produto, QStringLiteral("Exclui")), "B_Exclui");
    btnListaCortesProdutos = nomeado(new TButton(Tab_Produto, QStringLiteral("Lista de Cortes")), "btnListaCortesProdutos");
    btnCortarProdutoPedido = nomeado(new TButton(Tab_Produto, QStringLiteral("Cortar Produto")), "btnCortarProdutoPedido");
    btnLiberarPrecoVenda = nomeado(new TButton(Tab_Produto, QStringLiteral("Liberar Preço")), "btnLiberarPrecoVenda");
    for (TButton *b : {B_Adiciona, B_Altera, B_Exclui, btnListaCortesProdutos, btnCortarProdutoPedido, btnLiberarPrecoVenda})
        botoes->addWidget(b);
    produtos->addLayout(botoes);
    gbAdicionaItensBO = nomeado(new TGroupBox(Tab_Produto, QStringLiteral("Boletim de Ocorrência")), "gbAdicionaItensBO");
    produtos->addWidget(gbAdicionaItensBO);
    // The menu repeats the item buttons as separate objects. Hiding or disabling a button does not
    // touch its menu entry, so FormShow handles both for the product cuts.
    auto *popupItens = new TPopupMenu(this);
    miAdiciona = popupItens->Add(QStringLiteral("&Adiciona"));
    miModifica = popupItens->Add(QStringLiteral("&Modifica"));
    miExclui = popupItens->Add(QStringLiteral("Exclui"));
    popupItens->addSeparator();
    miListaCortes = popupItens->Add(QStringLiteral("Lista de Cortes de Produtos"));
    miCortarProduto = popupItens->Add(QStringLiteral("Cortar Produto"));
    popupItens->addSeparator();
    miIncluirProdutoBoletim = popupItens->Add(QStringLiteral("Incluir Produto do Boletim Ocorrência"));
    miIncluirProdutoComposicao = popupItens->Add(QStringLiteral("Incluir Produto Composição"));

    auto *local = new QVBoxLayout(Tab_LocalEntrega);
    pnlOrdem = nomeado(new TPanel(Tab_LocalEntrega), "pnlOrdem");
    DBEdit12 = nomeado(new TDBEdit(Tab_LocalEntrega), "DBEdit12");
    pnlNumeroReservado = nomeado(new TPanel(Tab_LocalEntrega), "pnlNumeroReservado");
    PageControlEntrega = nomeado(new TPageControl(Tab_LocalEntrega), "PageControlEntrega");
    tabLocal = nomeado(new TTabSheet(PageControlEntrega, QStringLiteral("Local")), "tabLocal");
    tabHistoricoReentrega = nomeado(new TTabSheet(PageControlEntrega, QStringLiteral("Histórico Reentrega")), "tabHistoricoReentrega");
    // The casts are needed because a braced list in a range-for must have a single type, and these
    // are pointers to different classes.
    for (QWidget *w : {static_cast<QWidget *>(pnlOrdem), static_cast<QWidget *>(DBEdit12), static_cast<QWidget *>(pnlNumeroReservado),
                       static_cast<QWidget *>(PageControlEntrega)})
        local->addWidget(w);

    auto *fretes = new QHBoxLayout(TabFretes);
    cbCobrarFreteCliente = nomeado(new TCheckBox(TabFretes), "cbCobrarFreteCliente");
    cbCobrarFreteCliente->setText(QStringLiteral("Cobrar Frete do Cliente"));
    // Kept as a member, unlike most labels here, because FormShow shows or hides it together with
    // the freight box.
    lbValorFrete = new TLabel(TabFretes, QStringLiteral("Valor Frete"));
    edValorFrete = nomeado(new TDBEdit(TabFretes), "edValorFrete");
    fretes->addWidget(cbCobrarFreteCliente);
    fretes->addWidget(lbValorFrete);
    fretes->addWidget(edValorFrete);

    pnlObservacoes = nomeado(new TPanel(Panel_Client), "pnlObservacoes");
    auto *obs = new QHBoxLayout(pnlObservacoes);
    gbObsCorpoNota = nomeado(new TGroupBox(pnlObservacoes, QStringLiteral(" Observações do Corpo da Nota  ")), "gbObsCorpoNota");
    gbObsPedido = nomeado(new TGroupBox(pnlObservacoes, QStringLiteral(" Observações do Pedido ")), "gbObsPedido");
    obs->addWidget(gbObsPedido, 1);
    obs->addWidget(gbObsCorpoNota, 1);
    DBMemo5 = nomeado(new TDBMemo(gbObsPedido), "DBMemo5");
    // The field is fixed here, but the data source belongs to the list and is set in FormShow.
    DBMemo5->SetDataField(QStringLiteral("OBSERVACAO_PEDIDO"));
    DBMemo6 = nomeado(new TDBMemo(gbObsCorpoNota), "DBMemo6");
    DBMemo6->SetDataField(QStringLiteral("OBSERVACAO_CORPO_NOTA"));
    for (auto [grupo, memo] : {std::pair{gbObsPedido, DBMemo5}, std::pair{gbObsCorpoNota, DBMemo6}}) {
        auto *l = new QVBoxLayout(grupo);
        memo->setMaximumHeight(60);
        l->addWidget(memo);
    }
    corpo->addWidget(pnlObservacoes);

    // Credits count up, every other operation down, in the order the entries were made.
    Q_ItemComissao = new TQuery(this);
    Q_ItemComissao->SetName(QStringLiteral("Q_ItemComissao"));
    Q_ItemComissao->SetDatabaseName(QStringLiteral("Data_Base"));
    // VALOR_COMISSAO_TOTAL is a running balance: for each row the subquery adds the order's
    // entries up to and including that row's id. A credit of 100, a debit of 30 and a credit of 10
    // show 100, 70 and 80. An entry whose species is not found has no OPERACAO, so it falls into
    // the ELSE and is subtracted.
    Q_ItemComissao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 0263*/ CC.DATA_CRIACAO, CC.DATA_LIBERACAO, EC.NOME, EC.OPERACAO, CC.DOCUMENTO, CC.SEQUENCIAL_TITULO_LIBERACAO,\n"
        "       CC.VALOR_BASE, CC.ALIQUOTA_COMISSAO, CC.VALOR VALOR_COMISSAO,\n"
        "       (SELECT SUM(CASE WHEN E2.OPERACAO = 'C' THEN NVL(C2.VALOR, 0) ELSE -NVL(C2.VALOR, 0) END)\n"
        "          FROM novra_fin.conta_corrente_agente C2\n"
        "          LEFT JOIN novra_fin.especie_comissao E2 ON E2.SEQUENCIAL_ESPECIE_COMISSAO = C2.SEQUENCIAL_ESPECIE_COMISSAO\n"
        "         WHERE C2.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO AND C2.ID_CONTA_CORRENTE_AGENTE <= CC.ID_CONTA_CORRENTE_AGENTE) VALOR_COMISSAO_TOTAL\n"
        "  FROM novra_fin.conta_corrente_agente CC\n"
        "  LEFT JOIN novra_fin.especie_comissao EC ON EC.SEQUENCIAL_ESPECIE_COMISSAO = CC.SEQUENCIAL_ESPECIE_COMISSAO\n"
        " WHERE CC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY CC.ID_CONTA_CORRENTE_AGENTE"));
    Q_ItemComissao->AfterOpen = [this](TDataSet *d) { Q_ItemComissaoAfterOpen(d); };
    DS_ItemComissao = new TDataSource(this);
    DS_ItemComissao->SetDataSet(Q_ItemComissao);
    grdComissao = nomeado(new TDBGrid(tabComissao), "grdComissao");
    grdComissao->SetDataSource(DS_ItemComissao);
    // The first value must match a column or alias of the query above; the commission itself is
    // called VALOR_COMISSAO there, not VALOR.
    for (const auto &[campo, titulo, largura] : {std::tuple{"DATA_CRIACAO", "Criação", 80}, std::tuple{"DATA_LIBERACAO", "Liberação", 80},
                                                 std::tuple{"NOME", "Espécie", 160}, std::tuple{"OPERACAO", "Operação", 60},
                                                 std::tuple{"DOCUMENTO", "Documento", 90}, std::tuple{"SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação", 90},
                                                 std::tuple{"VALOR_BASE", "Valor Base", 90}, std::tuple{"ALIQUOTA_COMISSAO", "Alíquota", 60},
                                                 std::tuple{"VALOR_COMISSAO", "Comissão", 90}, std::tuple{"VALOR_COMISSAO_TOTAL", "Total", 90}})
        grdComissao->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    grdComissao->SetReadOnly(true);
    (new QVBoxLayout(tabComissao))->addWidget(grdComissao);
    // Set after all the pages exist, so adding them above can't run the handler on a half-built
    // form.
    PageControl1->OnChange = [this](QObject *s) { PageControl1Change(s); };
    pnlSituacaoPagamento = nomeado(new TPanel(Panel_Client), "pnlSituacaoPagamento");
    corpo->addWidget(pnlSituacaoPagamento);
    // These complete the form and run last, when the panels, pages and queries created above can
    // be relied on.
    criaCredito();
    criaItens();
    ligaCabecalho();
    ligaFechamento();
    criaMixDistribuicaoHabilitacao();
    criaComplementosCabecalho();
    resize(980, 640);
}

// Closes the item query and clears the global pointer, but just when it points to this form, so
// another instance that has taken its place stays reachable.
TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe()
{
    Q_Item_Pedido->Close();
    if (F_DigitacaoPedidoDetalhe == this)
        F_DigitacaoPedidoDetalhe = nullptr;
}

// May be null when no list is open, so callers test the result or must know that the list exists.
TF_DigitacaoPedido *TF_DigitacaoPedidoDetalhe::lista() const { return F_DigitacaoPedido; }
// Also false when there is no MainTable, which lets callers use it as their null test.
bool TF_DigitacaoPedidoDetalhe::inserindo() const { return MainTable && MainTable->State() == TDataSetState::dsInsert; }
bool TF_DigitacaoPedidoDetalhe::editando() const { return MainTable && MainTable->State() == TDataSetState::dsEdit; }
// Uses MainTable without testing it. Call it after a check of MainTable, or where inserindo or
// editando has returned true.
TField *TF_DigitacaoPedidoDetalhe::campo(const char *nome) const { return MainTable->FieldByName(QString::fromLatin1(nome)); }

// Saves the observation texts along with the order; FormShow hooks it to OnCommit. The argument is
// ignored, so texts in edit state are posted on a deletion as well. In any other state there is
// nothing pending and nothing happens.
void TF_DigitacaoPedidoDetalhe::confirmaObservacoesPedido(bool)
{
    TF_DigitacaoPedido *l = lista();
    if (l && l->Q_Observacoes->State() == TDataSetState::dsEdit)
        l->Q_Observacoes->Post();
}

// Makes the date box follow the tick. Unticking also empties DATA_ENTREGA, so that no date hidden
// behind a disabled box is saved with the order.
void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega()
{
    const bool marcado = CheckBox1->isChecked();
    AdrockDBDateTimeEdit1->setEnabled(marcado);
    if (marcado) {
        SetColor(AdrockDBDateTimeEdit1, clr::clWindow);
    } else {
        // The field may be written just while the record is being inserted or edited; when merely
        // viewing, the stored date is left alone.
        if (MainTable && (inserindo() || editando()))
            campo("DATA_ENTREGA")->Clear();
        SetColor(AdrockDBDateTimeEdit1, clr::clMenu);
    }
}

// Runs for every order shown, so each flag and each enabled state that depends on the order has to
// be set again here.
void TF_DigitacaoPedidoDetalhe::FormShow()
{
    TF_DigitacaoPedido *l = lista();
    // The header controls edit the list's record.
    if (l) {
        TDataSource *ds = l->DS_MainTable;
        // Pairs each header box with its column in the list's record. A new bound box needs its
        // entry here, or it stays empty.
        const std::pair<TDBEdit *, const char *> ligacoes[] = {
            {edNumeroPedido, "NUMERO_PEDIDO"}, {edEmpresa, "RAZAO_SOCIAL_EMPRESA"}, {edDataEmissao, "DATA_EMISSAO"},
            {edRegiaoVenda, "REGIAO_VENDA"},   {edCriacao, "CRIACAO"},              {DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO"},
            {DBEdit5, "NUMERO_TABELA"},        {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"}, {DBEdit11, "ID_ESPECIE_COBRANCA"},
            {DBEdit4, "CODIGO_ENTIDADE_CLIENTE"}, {DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE"}, {dbEquipeVenda, "CODIGO_EQUIPE_VENDA"},
            {DBEdit12, "PEDIDO_CLIENTE"},      {edValorFrete, "VALOR_FRETE"}};
        for (const auto &[e, f] : ligacoes) {
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(f));
        }
        lbSituacaoPedido->SetDataSource(ds);
        lbSituacaoPedido->SetDataField(QStringLiteral("SITUACAO_PED"));
        lbNomeCliente->SetDataSource(ds);
        lbNomeCliente->SetDataField(QStringLiteral("NOME_CLIENTE"));
        lbNomeRepresentante->SetDataSource(ds);
        lbNomeRepresentante->SetDataField(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"));
        AdrockDBDateTimeEdit1->SetDataSource(ds);
        AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA_ENTREGA"));
        DBMemo5->SetDataSource(l->DS_Observacoes);
        DBMemo6->SetDataSource(l->DS_Observacoes);
    }
    // Called after the binding and before the first use of MainTable, which is tested right after
    // it.
    TF_DetailGrid5::FormShow();
    OnCommit = [this](bool excluindo) { confirmaObservacoesPedido(excluindo); };
    if (!l || !MainTable)
        return;
    const double pedido = campo("SEQUENCIAL_PEDIDO")->AsFloat();
    const double empresa = campo("CODIGO_EMPRESA")->AsFloat();

    // The order's observation texts, ready to be changed with the header.
    l->Q_Observacoes->Close();
    // The query must be closed and reopened for the new key to take effect; otherwise the texts of
    // the previous order would stay.
    l->Q_Observacoes->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    l->Q_Observacoes->Open();
    // Leaves the texts in edit state, the state confirmaObservacoesPedido looks for when the order
    // is saved.
    if (l->Q_Observacoes->State() != TDataSetState::dsEdit)
        l->Q_Observacoes->Edit();

    // Clears what an earlier order may have left in these members.
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // At most one of the two list flags becomes 1, and both need VARIACAO_UNIDADE_VENDIDA to be 1.
    // Type "P" with variation gives 1 and 0, type "I" gives 0 and 1, and either type without
    // variation gives 0 and 0.
    const QString tipoQtde = campo("TIPO_QTDE_NEGOCIADA")->AsString();
    const bool variacao = campo("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
    l->vExibirQtdeNegociadaMixProduto = tipoQtde == QLatin1String("P") && variacao ? 1 : 0;
    l->vQtdeNegociadaPorItem = tipoQtde == QLatin1String("I") && variacao ? 1 : 0;

    // The client field holds the client's entity code: its state is the one of the client row of
    // that entity.
    if (!inserindo()) {
        // Relies on the binding above, since the code is taken from the text of DBEdit4. A text
        // that is no number becomes 0. A new order skips this lookup, as its client is still to be
        // chosen.
        auto q = NovaConsulta(QStringLiteral(
            "Select c.uf from novra_fin.cliente c\n"
            " join novra_ven.entidade e on e.id_entidade = c.id_entidade\n"
            "where e.codigo_entidade = :p_codigo_cliente"));
        q->ParamByName(QStringLiteral("p_codigo_cliente"))->SetAsFloat(DBEdit4->Text().trimmed().toDouble());
        q->Open();
        // With no client row the state is empty, which also hides the export page; that page is
        // shown for the state "EX".
        vUf_Cliente = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
        Tab_Exp->SetTabVisible(vUf_Cliente == QLatin1String("EX"));
    }

    // Reading a parameter needs Q_Parametros to be open. If it is closed the option counts as off;
    // the other parameter tests in this method follow the same rule.
    const bool cortes = l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("CORTE_AUTOMATICO_PEDIDO"))->AsInteger() != 0;
    for (TButton *b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
        b->setEnabled(cortes);
        b->setVisible(cortes);
    }
    miListaCortes->setVisible(cortes);
    miCortarProduto->setVisible(cortes);
    const bool corpoNota = l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("PED_EXIBIR_OBS_CORPO"))->AsInteger() == 1;
    gbObsCorpoNota->setVisible(corpoNota);

    // Reads one column of the parameter row of the order's company, not of whichever company the
    // list has selected.
    auto parametro = [empresa](const char *coluna) {
        return BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QString::fromLatin1(coluna), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    };
    vFiltroCategoriaVenda = parametro("FILTRO_CATEGORIA_PEDIDO").toInt();
    vFiltro_digitacao_pedido = parametro("FILTRO_DIGITACAO_PEDIDO").toString();
    vCota_Estoque_Segmentar = parametro("COTA_ESTOQUE_SEGMENTAR").toString();
    // In team mode the typing starts at the team, otherwise at the agent.
    const bool equipes = vFiltro_digitacao_pedido == QLatin1String("E");
    Panel_EquipeVenda->setVisible(equipes);
    (equipes ? static_cast<QWidget *>(dbEquipeVenda) : static_cast<QWidget *>(DBEdit1))->setFocus();

    limite_itens_pedido = ValorConfiguracao(QStringLiteral("limite_itens_pedido")).toInt();
    pnlNumeroReservado->hide();
    vUtilizaReplicacaoDados = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados"));
    if (vUtilizaReplicacaoDados.isNull())
        vUtilizaReplicacaoDados = 0;
    // Stays a null value when the parameters are not open, which differs from a stored 0.
    vUtilizaLimiteCreditoRpl = l->Q_Parametros->Active() ? l->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_LIMITE_CREDITO_RPL"))->Value() : QVariant();
    // Remembers the client the order had when the form opened.
    vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
    pnlOrdem->setVisible(l->vGerarRomaneioPedido == 0);

    modifica_item = inseriu = false;
    // These checks start as not passed, so nothing counts as confirmed because of an earlier
    // order.
    Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    // NotaDevolucao_Ok gets its real value further down, once the return note has been looked at.
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    // The delivery date starts as accepted except when LAYOUT_EXPORTACAO_DADOS is 3.
    DataEntrega_OK = !(l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->AsInteger() == 3);

    // Neither a billed order nor one made from another may change its category.
    const bool categoria = campo("SITUACAO")->AsString() != QLatin1String("F") && campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    // Box, search button and colour are switched together, so the category can't be changed
    // through the button either.
    DBEdit3->setEnabled(categoria);
    b_categoria->setEnabled(categoria);
    cor(DBEdit3, categoria);
    Panel_Secao->hide();

    // A new order has no discount page yet. The remessa page hidden here is decided again near the
    // end of this method, from the category.
    if (editando()) {
        vExigeInfQtdeAuxiliar = campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger();
    } else if (inserindo()) {
        TabSheet1->SetTabVisible(false);
        tabRemessaContaOrdem->SetTabVisible(false);
    }

    vExecutouAtualizacaoLimiteCredCliente = false;
    // Must come before botoesItens, which looks at the current item.
    AbreItens();
    sair = false;

    // The tick has to be set from the record before HabilitaDataEntrega runs. In the other order
    // an unticked box would erase the saved date of an order being edited.
    CheckBox1->setChecked(!campo("DATA_ENTREGA")->IsNull());
    HabilitaDataEntrega();

    // The button is offered just for the status "N".
    btnHabilitaPedido->setEnabled(campo("SITUACAO_SINTEGRA")->AsString() == QLatin1String("N"));
    lbSituacaoSefaz->SetCaption(campo("DESCRICAO_SITUACAO_SINTEGRA")->AsString());

    const bool fretePedido = l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_FRETE_PEDIDO"))->AsInteger() == 1;
    // Freight needs two permissions, the company's and the user's. The user is looked up when the
    // company uses freight; otherwise the && ends at once.
    const bool verFrete = fretePedido && BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("visualiza_frete_pedido"),
                                                    QStringLiteral("username"), QString(), UsuarioBanco())
                                                 .toInt() == 1;
    for (QWidget *w : {static_cast<QWidget *>(cbCobrarFreteCliente), static_cast<QWidget *>(lbValorFrete), static_cast<QWidget *>(edValorFrete)})
        w->setVisible(verFrete);

    botoesItens();
    // Fills vRepresentanteDigitando and vTipoRepresentante for the restriction below. It needs
    // vFiltro_digitacao_pedido, which was read above.
    agenteDigitando();

    TabFretes->SetTabVisible(true);
    // A connected agent whose type is neither "S" nor "G" is restricted in team mode. The same
    // agent is not restricted when the filter is another one, nor is a user who is no agent.
    const bool agenteRestrito = equipes && vRepresentanteDigitando && vTipoRepresentante != QLatin1String("S") && vTipoRepresentante != QLatin1String("G");
    // Agent and client are fixed once the order exists. This comes after agenteDigitando on
    // purpose, because that method may just have enabled the agent's search button.
    if (editando()) {
        for (QWidget *w : {static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(b_representante), static_cast<QWidget *>(DBEdit4),
                           static_cast<QWidget *>(B_Cliente)})
            w->setEnabled(false);
        cor(DBEdit1, false);
        cor(DBEdit4, false);
    } else if (inserindo()) {
        DBEdit1->setEnabled(true);
        cor(DBEdit1, true);
        // A restricted agent may not search for somebody else to put on the order.
        b_representante->setEnabled(!agenteRestrito);
        DBEdit4->setEnabled(true);
        cor(DBEdit4, true);
        B_Cliente->setEnabled(true);
    }

    // Adding items from an occurrence applies to orders opened with the origin "BO".
    const bool boletim = l->origem == QLatin1String("BO");
    gbAdicionaItensBO->setVisible(boletim);
    miIncluirProdutoBoletim->setVisible(boletim);
    miIncluirProdutoComposicao->setVisible(boletim);
    // The group can be visible and still disabled: it needs a record in insert or edit state that
    // is not yet billed.
    HabilitaControles(gbAdicionaItensBO, boletim && (editando() || inserindo()) && campo("SITUACAO_PED")->AsString() != QLatin1String("Faturado"));

    v_codigo_pais_empresa = ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble();
    v_total_itens_nota = ValorConfiguracao(QStringLiteral("total_itens_nota")).toDouble();
    // An edited order with a return note shows the note's panel and starts with that check not
    // passed. Every other order keeps it as passed.
    const bool devolucao = editando() && !campo("NOTA_DEVOLUCAO")->IsNull();
    pnlNotaDevolucao->setVisible(devolucao);
    NotaDevolucao_Ok = !devolucao;

    // When the order is just being viewed, or the list's origin is "CO", leaving stays possible
    // while the menu entries that create, save, add or delete are switched off.
    if (vVisualizaPedido || l->origem == QLatin1String("CO")) {
        B_Sair->setEnabled(true);
        for (TMenuItem *m : {Novo1, Grava1, miAdiciona, miExclui})
            m->setEnabled(false);
    }

    vPERMITE_LIBERAR_PRECO_VENDA = BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA"),
                                              QStringLiteral("USERNAME"), QString(), UsuarioBanco())
                                       .toInt() == 1;
    // Two separate rules: the state of the order enables the button, and the user's own permission
    // makes it visible.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->Caption() == QLatin1String("&Fechar") && campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    cbDistribuicaoRede->setChecked(campo("DISTRIBUICAO_REDE")->AsInteger() == 1);
    // The page follows the tick, which has just been taken from the record.
    tabDistribuicaoRede->SetTabVisible(cbDistribuicaoRede->isChecked());

    const bool especieAutomatica = l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->AsInteger() == 1;
    // With this parameter the charge type is not chosen by hand, so both the box and its search
    // button are locked.
    if (especieAutomatica) {
        DBEdit11->setEnabled(false);
        cor(DBEdit11, false);
        b_especie_cobranca->setEnabled(false);
    }

    // The products page ends up in front in either case; the delivery page, if visible, is
    // activated for a moment before it.
    if (Tab_LocalEntrega->TabVisible())
        PageControl1->SetActivePage(Tab_LocalEntrega);
    PageControl1->SetActivePage(Tab_Produto);
    pnlSituacaoPagamento->setVisible(campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"));
    vValidarCotaEstoqueComercial = campo("UTILIZA_COTA_ESTOQUE")->AsInteger() == 1;
    PageControlEntrega->SetActivePage(tabLocal);
    tabHistoricoReentrega->SetTabVisible(false);

    // The client's credit, and whether it has species of its own.
    if (!campo("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty())
        CarregaCreditoCliente();
    // The limit is shown for an existing order; a new one has no settled client at this point.
    if (editando())
        ExibeLimiteRede();
    {
        // COUNT returns exactly one row even when nothing matches, so the first field can be read
        // without testing for an empty result. A null client code matches nothing and gives 0.
        auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
        q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
        q->Open();
        especie_pagamento_cliente = q->Fields(0)->AsInteger() > 0 ? 1 : 0;
    }
    ReabrePeso();
    AjustaPainelCredito();
    // The remessa tab follows the category (its other tabs are set by the category's exit).
    Q_Categoria->Close();
    // Reopened for the category of this order. A new order without one gets no row, and the
    // IsEmpty test then hides the page before any field is read.
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Categoria->Open();
    tabRemessaContaOrdem->SetTabVisible(!Q_Categoria->IsEmpty() && Q_Categoria->FieldByName(QStringLiteral("GERAR_NOTA_REMESSA"))->AsInteger() == 1);
    // The closing steps come last, after the items, agent, credit and category have been loaded.
    atualizaControlesFechamento();
    atualizaCorSituacaoPedido();
    configuraTelaPedido();
    mostraMixDistribuicaoHabilitacao();
    mostraComplementosCabecalho();
}

// Which item buttons the configuration and the order's state leave on.
void TF_DigitacaoPedidoDetalhe::botoesItens()
{
    // With this method of calculation the buttons are left exactly as they are.
    if (ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C"))
        return;
    TF_DigitacaoPedido *l = lista();
    const QString origem = l->origem;
    const QString situacao = campo("SITUACAO_PED")->AsString();
    const bool refaturado = campo("PEDIDO_REFATURADO")->AsInteger() == 1;
    // Looks at the item the query stands on, not at all items. An order with no items counts as
    // not shipped.
    const bool itemNaoExpedido = Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() <= 0;
    // Sets the three buttons at once. Passing B_Altera->isEnabled() keeps the modify button in its
    // present state.
    auto estado = [this](bool adiciona, bool altera, bool exclui) {
        B_Adiciona->setEnabled(adiciona);
        B_Altera->setEnabled(altera);
        B_Exclui->setEnabled(exclui);
    };
    // In this mode the seal and the loading decide. With origin "CA", no NUMERO_LACRE and a
    // current item with EXPEDIDO 1, adding and modifying are on and deleting is off. If the seal
    // is filled and MODO_EMBARQUE is 0, adding and deleting are both off.
    if (ValorConfiguracao(QStringLiteral("forma_faturamento")).toString() == QLatin1String("R")) {
        if (origem == QLatin1String("BO") && situacao != QLatin1String("Faturado"))
            estado(false, true, true);
        else if ((campo("NUMERO_LACRE")->IsNull() && origem == QLatin1String("CA")) ||
                 (campo("MODO_EMBARQUE")->AsInteger() > 0 && situacao != QLatin1String("Faturado") && !refaturado))
            estado(true, true, itemNaoExpedido);
        else
            estado(false, B_Altera->isEnabled(), false);
        return;
    }
    // The order of the tests matters. A billed order is locked whatever its origin, while a
    // rebilled one is locked unless it came from "BO", which then reaches its own branch and may
    // change and delete items.
    if (campo("CONDICAO_PEDIDO")->AsString() == QLatin1String("FATURADO") || (refaturado && origem != QLatin1String("BO")))
        estado(false, B_Altera->isEnabled(), false);
    else if (origem == QLatin1String("CA"))
        estado(true, true, itemNaoExpedido);
    else if (origem == QLatin1String("BO"))
        estado(false, true, true);
    else
        estado(false, B_Altera->isEnabled(), false);
}

// The connected database user as the order's agent.
void TF_DigitacaoPedidoDetalhe::agenteDigitando()
{
    // The inner joins go from the employee with the connected user name to the entity and its
    // agent. A user lacking any of these links gets no row and is treated as no agent.
    auto q = NovaConsulta(QStringLiteral(
        "select /*PRG# 0263*/ e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia, r.venda_padrao\n"
        "  from novra_fin.representante r\n"
        "  join novra_ven.entidade e on e.id_entidade = r.id_entidade\n"
        "  join novra_rh.funcionario f on f.id_entidade = e.id_entidade\n"
        " where f.username = USER"));
    q->Open();
    // The three members are set in both cases, so the data of an earlier agent can't survive when
    // no row is found.
    vRepresentanteDigitando = !q->IsEmpty();
    vCodigoRepresentanteConectado = vRepresentanteDigitando ? q->FieldByName(QStringLiteral("codigo_entidade"))->AsFloat() : 0;
    vTipoRepresentante = vRepresentanteDigitando ? q->FieldByName(QStringLiteral("tipo_agente"))->AsString() : QString();
    const bool equipes = vFiltro_digitacao_pedido == QLatin1String("E");
    const QString condicao = campo("CONDICAO_PEDIDO")->AsString();
    // Billed, cancelled and rebilled orders keep their agent; the access rules below are skipped
    // for them.
    const bool alteravel = condicao != QLatin1String("FATURADO") && condicao != QLatin1String("CANCELADO") && campo("PEDIDO_REFATURADO")->AsInteger() != 1;
    if (vRepresentanteDigitando) {
        // A new order starts with the connected agent and that agent's default sale type. An
        // existing order keeps the agent it was saved with.
        if (inserindo()) {
            campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(q->FieldByName(QStringLiteral("codigo_entidade"))->Value());
            campo("CODIGO_REPRESENTANTE")->SetValue(q->FieldByName(QStringLiteral("codigo_representante"))->Value());
            campo("NOME_FANTASIA_REPRESENTANTE")->SetValue(q->FieldByName(QStringLiteral("fantasia"))->Value());
            campo("FORMA_PEDIDO")->SetValue(q->FieldByName(QStringLiteral("venda_padrao"))->Value());
        }
        if (equipes && alteravel) {
            // Types "S" and "G" may enter orders for other agents; any other type sees the agent
            // box as read-only. Outside team mode this method leaves the box as it was.
            const bool livre = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
            DBEdit1->setReadOnly(!livre);
            cor(DBEdit1, livre);
            b_representante->setEnabled(livre);
        }
    } else {
        // A user who is no agent starts with the agent fields empty and has to choose one.
        if (inserindo()) {
            for (const char *c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                campo(c)->Clear();
        }
        // Lifts a read-only state that an earlier call may have left. For an order being edited,
        // FormShow disables the box again right afterwards.
        if (alteravel) {
            DBEdit1->setReadOnly(false);
            cor(DBEdit1, true);
            b_representante->setEnabled(true);
        }
    }
}
