/*
 * Declares a single form whose tabs all work on one item row, reached through item(), while groups
 * such as the shipping criteria keep a query of their own. Criterion rows point at the item by its
 * key, so GravaItemAntes saves a row still being typed before one of them is added or changed. The
 * add and change handlers then leave the mode, the limit and the previous quantity in fields of
 * the form. Q_CriterioExpedicaoBeforePost reads those fields when the row is posted, so they must
 * be set before the record editor is started.
 */
#pragma once
// "Detalhe Itens": the editor of one item of a sales order. It edits the current row of the order
// detail's item query, which the order detail hands over as its main table and stores; the order
// header is the order list's current record.
#include "framework/C_DetailGrid.h"
#include "db/UpdateSQL.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

// A forward declaration is enough because the class is only held by pointer here; code that calls
// its members needs the full definition.
class TF_DigitacaoPedidoDetalheProdutoExportacao;

// The controls and queries are public because companion forms use them directly: the criterion
// record editor reads both radio buttons and binds its edits to DS_CriterioExpedicao.
class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProduto(QWidget *owner = nullptr);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    // Pointers declared without a value are indeterminate until the code that builds their group
    // assigns them; montaCriterios does so for the shipping criteria. Nothing may touch a control
    // before its group is built.
    TPageControl *PageControl1;
    TTabSheet *TabSheet1;       // "Geral"
    TTabSheet *TabSheet2;       // "Critério Expedição"
    TTabSheet *TabSheet3;       // "Critério Faturamento"
    TTabSheet *tabObs;          // "Observação"
    TTabSheet *TabSheetExport;  // "Exportação"

    TPanel *pnlTabelaPreco;
    TPanel *PnlItemPedidoCampanhaFIFO;
    TPanel *pnlProduto;
    TDBEdit *Codigo_Produto;
    TSpeedButton *B_Produto;
    TDBText *DBText1;
    TPanel *pnlProdutoCliente;
    TDBEdit *edtItemPedidoCliente;
    TDBEdit *edtCodigoProdutoCliente;
    TPanel *pnlItemPedidoUnidade;
    TDBRadioGroup *dbRgTipoUnidadeMedida;
    TDBRadioGroup *AdrockDBRadioGroup2;
    TDBEdit *DBEdit2;  // quantity
    TDBText *DBText5;
    TPanel *pnlRefaturamento;
    TDBEdit *edtQtdeExpedido;
    TPanel *pnlItemPedidoQtdeAuxiliar;
    TDBEdit *DBEdit10;
    TPanel *pnlItemPedidoValores;
    TDBEdit *DBEdit3;  // unit price
    TLabel *lb_descricao_preco;
    TDBEdit *DBEdit5;  // discount
    TDBEdit *DBEdit1;  // commission
    TLabel *Label9;
    TLabel *Label12;
    TDBText *DBText3;
    TDBText *DBText4;
    TLabel *lbDescMedia;
    TLabel *lbMedia;
    TGroupBox *gbEstoqueVirtual;
    TGroupBox *gbEstoqueDisponibilidade;
    TDBCheckBox *DBCheckBox1;
    TPanel *pnlDesativarValidacaoOrdemVenda;
    TDBCheckBox *DBCheckBox2;
    TDBEdit *DBEdit4;  // billing product
    TDBEdit *DBEdit6;  // billing unit
    TDBEdit *DBEdit7;
    TDBEdit *DBEdit8;
    TDBMemo *DBMemo1;
    TPanel *Panel5expindireta;

    TDBLookupComboBox *cmbTabelaPreco;
    TQuery *Q_TabelaPreco;
    TDataSource *dsTabelaPreco;
    TSpeedButton *btnAtualizaEstoque;
    TSpeedButton *b_DescFaturamento;
    TSpeedButton *btnUnidade;

    TQuery *Q_Estoque_venda;
    TDataSource *DSQ_Estoque_venda;
    // The sales quota box: what is left of the product's quota for the order's region.
    TQuery *Q_Disponibilidade;
    TDataSource *DS_Disponibilidade;
    TDBText *DBText16, *DBText17, *DBText18;
    TSpeedButton *SpeedButton1;
    TQuery *Q_Parametro_Funcionario;
    TQuery *Q_PPL_TABELA_PRECO;

    bool vMultiTabelaAppPedido = false;
    // A double holds whole numbers exactly up to 2^53, so an identifier below that limit survives
    // being kept here.
    double vSequencialTabelaPreco = 0;
    double sequencial_produto = 0;
    double Codigo_Almoxarifado = 0;
    QString Old_produto, New_produto;
    bool Gravou = false;
    bool avancando = false;  // a save begun by the typing flow is under way
    double xPeso = 0;
    int MediaQuantidade = 0;
    double MediaPeso = 0;
    QString vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;
    double Quantidade = 0;
    bool AlteraPreco = true;
    double v_preco_tabela = 0;
    bool ChkFormaExpedicaoOLD = true;
    double Old_quantidade = 0, New_quantidade = 0;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    void B_SairClick(QObject *sender) override;

    void FocaEditAposMensagem();
    bool validaTabelaPrecoItem();
    bool ValidaPermissaoUsuario(double Value);
    void VerificaExpedicao();
    void CalculaMedia();
    void Valor_Total();
    // Clicks "&Novo" when `avanca`, a product is typed, its code edit is enabled and the item is new.
    void AvancaProximoItem(bool avanca);
    void DBEdit3Exit(QObject *sender);  // unit price
    void DBEdit5Exit(QObject *sender);  // discount
    void DBEdit1Exit(QObject *sender);  // commission
    void Estoque_Vendas(double codigoProduto);
    void SpeedButton1Click(QObject *sender);
    void Codigo_ProdutoExit(QObject *sender);
    void B_ProdutoClick(QObject *sender);
    void HabilitaEdicaoItem();

    // Product and stock.
    void Codigo_ProdutoEnter(QObject *sender);
    int BloqueiaFormaExpedicao(double empresa);
    bool PermiteAlterarFormaExpedicao();
    void HabilitaFormaExpedicao();
    void AdrockDBRadioGroup2Click(QObject *sender);
    void btnAtualizaEstoqueClick(QObject *sender);

    // Price table and unit price.
    bool PermiteAlterarPreco(double tabela);
    double BuscaPrecoTabela(const QString &produto);
    void cmbTabelaPrecoCloseUp(QObject *sender);
    void cmbTabelaPrecoExit(QObject *sender);

    // Units, quantities and billing criteria.
    void dbRgTipoUnidadeMedidaClick(QObject *sender);
    void dbRgTipoUnidadeMedidaExit(QObject *sender);
    void DBEdit2Enter(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void b_DescFaturamentoClick(QObject *sender);
    void DBEdit4Exit(QObject *sender);
    void btnUnidadeClick(QObject *sender);
    void DBEdit6Exit(QObject *sender);
    void CalculaValorFaturamento();

    // Commission, FIFO campaign, destination and sales order.
    TQuery *Q_Comissao;
    TDBEdit *edtI_CamanhaFIFO;
    TSpeedButton *B_Campanha;
    TDBText *DBText13;
    TLabel *Label28;
    TDBEdit *dbedtDestinoAbate;
    TSpeedButton *btnDestinoAbate;
    TDBText *DBText15;
    TLabel *Label18;
    TDBEdit *DBEdit9;
    TSpeedButton *b_OrdemVenda;
    TDBText *DBText9;
    bool CampanhaValidaParaProduto(const QString &codigo);
    void ComissaoNaSaidaDoProduto();
    void CampanhaNaSaidaDoProduto();
    void B_CampanhaClick(QObject *sender);
    void edtI_CamanhaFIFOExit(QObject *sender);
    void btnDestinoAbateClick(QObject *sender);
    void dbedtDestinoAbateExit(QObject *sender);
    void b_OrdemVendaClick(QObject *sender);
    void DBEdit9Exit(QObject *sender);
    void DBCheckBox2Click(QObject *sender);
    void DestinoSegueProduto(bool cco);

    // Shipping criteria.
    TGroupBox *GroupBox1;
    // The two radios choose the kind of the next criterion: this one gives "P", the other "V", and
    // both clear give "L". While the item has criteria they are disabled and show the kind of the
    // first one.
    TRadioButton *RBDataProducao;
    TRadioButton *RbDataValidade;
    TDBGrid *DBGrid1;
    TSpeedButton *B_Adiciona;
    // Its enabled state also governs the double click on DBGrid1, since B_AlteraClick tests it
    // before doing anything.
    TSpeedButton *B_Altera;
    TSpeedButton *B_Exclui;
    // Holds the criteria of one item and works with cached updates, so its changes reach the
    // database through the statements of Upd_CriterioExpedicao.
    TQuery *Q_CriterioExpedicao;
    TUpdateSQL *Upd_CriterioExpedicao;
    TDataSource *DS_CriterioExpedicao;
    // Returns a count of units and not a weight: the item's quantity multiplied by its product's
    // composition, or 0 when the item is not sold in units.
    TQuery *Q_Peso;
    // 0 while a criterion is being added and 1 while one is being changed. The limit check takes
    // peso_anterior off the stored total only when this is 1.
    int situacao_alteracao = 0;
    // The quantity, not the weight, that the criterion had before the change began. It has a
    // meaning only while situacao_alteracao is 1.
    int peso_anterior = 0;
    // Upper limit for the sum of the item's criteria, in composed units. It is a copy taken when
    // the add or change handler starts, so a later change to the item's quantity does not reach it
    // until one of them runs again.
    double quantidade_pedido = 0;
    int criterio = 0;
    void B_AdicionaClick(QObject *sender);
    void B_AlteraClick(QObject *sender);
    void B_ExcluiClick(QObject *sender);
    void RBDataClick(QObject *sender);
    // Has to run whenever the set of criteria may have changed: the query's post and delete events
    // call it, and so do the handlers that reopen the query.
    void AplicaRegraCriterio();
    // Completes the row and refuses it with Abort when the quantity is missing or goes over the
    // limit, which stops the post.
    void Q_CriterioExpedicaoBeforePost(TDataSet *dataSet);

    // Box and pallet reservations.
    TGroupBox *GroupBox2;
    TDBGrid *DBGridResrvaPallet;
    TDBGrid *DBGridReservaCaixas;
    TQuery *Q_ReservaPallet;
    TQuery *Q_ReservaCaixa;
    TQuery *Q_Reserva;
    TDataSource *DS_ReservaPallet;
    TDataSource *DS_ReservaCaixa;
    TLabel *lblTotalDoItem, *lblTotalDoITemValor, *lblFaltam, *lblFaltamValor;
    TSpeedButton *btnReservaPallet;
    TSpeedButton *btnExcluiReservaPallet;
    TSpeedButton *btnReservaCaixa;
    TSpeedButton *btnExcluiReservaCaixa;
    void AtualizaDadosReserva();
    void btnReservaPalletClick(QObject *sender);
    void btnExcluiReservaPalletClick(QObject *sender);
    void btnReservaCaixaClick(QObject *sender);
    void btnExcluiReservaCaixaClick(QObject *sender);

    // Export data.
    TDBText *DBTextProdExpo;
    TLabel *lblqtdexp, *lblQuantExpt, *lblpesoexpr;
    TDBEdit *DBEditdrAWN;
    TGroupBox *GroupBoxExp;
    TDBGrid *cxGridExportacao;
    TSpeedButton *btnincluiNEEXP;
    TSpeedButton *btnAlteraItemExp;
    TSpeedButton *btnexcluiItemExp;
    TQuery *Q_ItemPedidoExportacao;
    TUpdateSQL *Upd_ItemPedidoExportacao;
    TDataSource *DS_ItemPedidoExportacao;
    // Starts null, unlike the control pointers, so it can be tested before the form exists.
    TF_DigitacaoPedidoDetalheProdutoExportacao *F_Exportacao = nullptr;
    void ConfiguraAbaExportacao();
    void validaQuantidadeExpIndireta();
    void PageControl1Change(QObject *sender);
    void btnincluiNEEXPClick(QObject *sender);
    void btnAlteraItemExpClick(QObject *sender);
    void btnexcluiItemExpClick(QObject *sender);
    // Saves the item row first when it is being typed, so that a satellite row can refer to it.
    void GravaItemAntes();

private:
    // Gives back the table handed over by the order detail and does not own it, so MainTable has
    // to be set before anything here calls this.
    TQuery *item() const { return MainTable; }
    TQuery *pedido() const;
    // Together with editando() it tells whether the row is being typed; GravaItemAntes does
    // nothing when both are false.
    bool inserindo() const;
    bool editando() const;
    void travaPorSituacao();
    void montaCamposNovos();
    // The order's flag "CONDICAO_DESCONTO_ACRESCER" is 1.
    bool acrescimoCondicao() const;
    void precoNaSaidaDoProduto();
    void carregaTabelasPreco();
    void trocaTabelaPreco(bool fechouLista);
    void precoNaSaidaDaQuantidade();
    void montaComissao();
    // Creates the queries and the data source before the controls, because the grid is bound to
    // them. TabSheet2 must already exist and have its vertical layout.
    void montaCriterios();
    void montaReservas();
    void montaExportacao();
    void ligaSatelites();
    void comissaoNaExibicao();
};

// The criterion record editor does not use this global: it works through the editor pointer passed
// to its constructor.
extern TF_DigitacaoPedidoDetalheProduto *F_DigitacaoPedidoDetalheProduto;
