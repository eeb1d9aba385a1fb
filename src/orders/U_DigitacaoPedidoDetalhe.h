#pragma once
// "Detalhe Pedido": the editor of one sales order, over the order list's current record. Its
// show decides what the user may touch for the configuration, the user and the order's state.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <memory>

class TF_DigitacaoPedido;
class TcxGrid;
class TcxGridDBBandedTableView;
class TGridHint;
class TLiberacaoPrecoTelas;
struct TRefaturamento;

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(QWidget *owner = nullptr);
    ~TF_DigitacaoPedidoDetalhe() override;

    TSpeedButton *B_FecharPedido;
    TPanel *Panel_Abaixo_DbEdits;
    TDBEdit *edNumeroPedido;
    TDBText *lbSituacaoPedido;
    TDBEdit *edEmpresa;
    TDBEdit *edDataEmissao;
    TDBEdit *edRegiaoVenda;
    TDBEdit *edCriacao;
    TPanel *Panel_Secao;
    TDBEdit *DBEdit3;
    TSpeedButton *b_categoria;
    TDBEdit *DBEdit5;
    TSpeedButton *b_tabela_preco;
    TDBEdit *DBEdit6;
    TSpeedButton *b_condicao_pagamento;
    TDBEdit *DBEdit11;
    TSpeedButton *b_especie_cobranca;
    TPanel *pnlNotaDevolucao;
    TPanel *pnlDataEntrega;
    TCheckBox *CheckBox1;
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TPanel *pnlAgenteCliente;
    TDBEdit *DBEdit4;
    TSpeedButton *B_Cliente;
    TDBText *lbNomeCliente;
    TDBEdit *DBEdit1;
    TSpeedButton *b_representante;
    TDBText *lbNomeRepresentante;
    TPanel *Panel_EquipeVenda;
    TDBEdit *dbEquipeVenda;

    TPageControl *PageControl1;
    TTabSheet *Tab_Produto;
    TTabSheet *TabSheet1;
    TTabSheet *Tab_LocalEntrega;
    TTabSheet *TabFretes;
    TTabSheet *Tab_Exp;
    TTabSheet *tabRemessaContaOrdem;
    TTabSheet *tabDistribuicaoRede;
    TTabSheet *tabComissao;
    TCheckBox *cbDistribuicaoRede;
    TDBGrid *grdItens;
    TButton *B_Adiciona;
    TButton *B_Altera;
    TButton *B_Exclui;
    TButton *btnListaCortesProdutos;
    TButton *btnCortarProdutoPedido;
    TButton *btnLiberarPrecoVenda;
    TGroupBox *gbAdicionaItensBO;
    TMenuItem *miAdiciona;
    TMenuItem *miModifica;
    TMenuItem *miExclui;
    TMenuItem *miListaCortes;
    TMenuItem *miCortarProduto;
    TMenuItem *miIncluirProdutoBoletim;
    TMenuItem *miIncluirProdutoComposicao;
    TPanel *pnlOrdem;
    TDBEdit *DBEdit12;
    TPanel *pnlNumeroReservado;
    TPageControl *PageControlEntrega;
    TTabSheet *tabLocal;
    TTabSheet *tabHistoricoReentrega;
    TCheckBox *cbCobrarFreteCliente;
    TLabel *lbValorFrete;
    TDBEdit *edValorFrete;
    TGroupBox *gbSituacaoCliente;
    TGroupBox *gbConsultaSefaz;
    TLabel *lbSituacaoSefaz;
    TButton *btnHabilitaPedido;
    TPanel *pnlObservacoes;
    TGroupBox *gbObsCorpoNota;
    TGroupBox *gbObsPedido;
    TDBMemo *DBMemo5;  // the order's observation (OBSERVACAO_PEDIDO)
    TDBMemo *DBMemo6;  // the invoice body's observation (OBSERVACAO_CORPO_NOTA)
    // The "Comissão" tab: the agent's commission entries of the order with their running total.
    TQuery *Q_ItemComissao;
    TDataSource *DS_ItemComissao;
    TDBGrid *grdComissao;
    void Q_ItemComissaoAfterOpen(TDataSet *dataSet);
    TPanel *pnlSituacaoPagamento;

    TQuery *Q_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    TUpdateSQL *UpdQ_Item_Pedido;
    TQuery *Q_Peso;
    TLabel *lbPeso;
    TPanel *pnlMensagemGrid;

    // Client, credit and category rows of the order's client and category.
    TQuery *Q_Cliente;
    TQuery *Q_Entidade;
    TQuery *Q_Credito_Cliente;
    TDataSource *DS_Credito_Cliente;
    TQuery *Q_CreditoCliente;     // template: the finance figures as they are now
    TQuery *Q_CreditoClienteRPL;  // template: the replicated credit history
    TQuery *Q_Categoria;
    TPanel *pnlColunaCliente;
    TPanel *pnlColunaRede;
    TLabel *lbLimitePedido;
    TDBText *lbObservacaoAtualizacao;
    TPanel *pnlVencimentos;
    TPanel *pnlSituacao;
    TButton *btnSolicitaCredito;

    bool FEdicaoDoRomaneio = false;
    int realiza_consulta = 0;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    bool GravandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    QString vUf_Cliente;
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    QString vCota_Estoque_Segmentar;
    int limite_itens_pedido = 0;
    QVariant vUtilizaReplicacaoDados;
    QVariant vUtilizaLimiteCreditoRpl;
    double vcodClienteAntigo = 0;
    bool modifica_item = false;
    bool inseriu = false;
    bool Agente_OK = false, Cliente_OK = false, Categoria_OK = false, TabelaPreco_OK = false, CondicaoPagamento_OK = false,
         EspeciePagamento_OK = false, Secao_OK = false;
    bool NotaDevolucao_Ok = true, QuantidadePrevista_OK = true, DataEntrega_OK = true;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    bool sair = false;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    double vcodClienteNovo = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    int qtd_item_expedido = 0;
    bool FechandoPedido = false;
    // Discount ceilings of the discounts tab (0: none).
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;
    double old_sequencial_produto = 0;
    double sequencial_linha = 0;
    bool preenchendoCliente = false;
    bool saindoCliente = false;  // a focus move inside the client's exit does not run it again  // the client's exit fills the header: it alone starts the items

    // Credit (the client row, its credit figures and the limit tests).
    void CarregaCreditoCliente();
    void AjustaPainelCredito();
    void ExibeLimiteRede();
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    // The client's limits against a value to add, with the client row read again: the refusal of
    // the first limit it passes (credit, then the day's for a client limited by day, else the
    // order's), empty when it passes none.
    QString LimiteUltrapassado(double valorPendente, bool atualizaItem);
    // True when the order may go on; false after the refusal (the action then stops).
    bool ValidaPedidoMinimo();
    double QuantidadeItensPedido(double seqPedido);
    static double Truncar(double Valor);

    // Client field.
    void B_ClienteClick(QObject *sender);
    void DBEdit4KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEdit4Exit(QObject *sender);

    // Category, price table, payment condition and species, customer's order number.
    void B_CategoriaClick(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void B_TabelaPrecoClick(QObject *sender);
    void DBEdit5Exit(QObject *sender);
    void B_CondicaoPagamentoClick(QObject *sender);
    void DBEdit6Exit(QObject *sender);
    void B_EspeciePagamentoClick(QObject *sender);
    void DBEdit11Exit(QObject *sender);
    void DBEdit12Exit(QObject *sender);
    void HabilitaCondicaoPagamento();
    bool ValidaTabelaPreco();
    // The order's allowed price tables: "L" the search's columns, "P" the item editor's list.
    QString alimentaSqlTabelaPreco(const QString &tipo);
    void BindTabelaPreco(TQuery *q);
    double buscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente, double empresa);
    bool ativaConsultaSEFAZ(double categoria);
    bool permiteAlterarPedidoCliente();
    void InicioAutomaticoItens();

    // Item save rules.
    bool necessitaAprovacao = false;
    void Q_Item_PedidoBeforePost(TDataSet *dataSet);
    void ValidaPrecoMaximo(double unitario, double tabela, double liberado, double maximo);
    bool UltrapassouLimiteDia(double valorPendente);
    // Whether the order's items, shipping and billing criteria may still change.
    bool alterarPedido();
    bool possuiPedidosDistribuicao();

    // Items.
    void Q_Item_PedidoBeforeOpen(TDataSet *dataSet);
    void Q_Item_PedidoAfterOpen(TDataSet *dataSet);
    void Q_Item_PedidoBeforeInsert(TDataSet *dataSet);
    void Q_Item_PedidoAfterInsert(TDataSet *dataSet);
    void Q_Item_PedidoAfterPost(TDataSet *dataSet);
    void Q_Item_PedidoBeforeDelete(TDataSet *dataSet);
    void Q_Item_PedidoAfterDelete(TDataSet *dataSet);
    void Q_Item_PedidoAfterScroll(TDataSet *dataSet);
    void Q_CategoriaAfterOpen(TDataSet *dataSet);
    void B_AdicionaClick(QObject *sender);
    void B_ExcluiClick(QObject *sender);
    // The text colour of an item row (invalid: the default).
    QColor CorItem(TDataSet *dataSet, int row);
    void AbreItens();
    void ReabrePeso();

    // Saving, renewing, leaving.
    bool FConsultaRomaneio = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    void B_GravaClick(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void B_SairClick(QObject *sender) override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose(TCloseAction &action) override;
    void ValidaPedidoCliente();
    // The order's observations are writable only until it is billed; the distribution and
    // commission tabs are loaded when they are chosen.
    void PageControl1Change(QObject *sender);
    // A distribution or item row left in edit is posted before the toolbar acts.
    void postaGradesEmEdicao();

    // Closing and reopening; the card payment link.
    void B_FecharPedidoClick(QObject *sender);
    void fecharPedido();
    void reabrirPedido();
    void ValidaFecharAutomatico();
    void atualizaControlesFechamento();
    bool GeraSuperLinkCartao();
    bool ExcluiSuperLinkCartao();

    // Situation and screen state.
    // SITUACAO_PED, SITUACAO_PEDIDO and CONDICAO_PEDIDO of the stored order.
    QVariantMap situacaoDoPedido();
    void atualizaSituacao();
    static QColor CorSituacao(const QString &situacao);
    void atualizaCorSituacaoPedido();
    void configuraTelaPedido();
    void AdrockDBDateTimeEdit1PropertiesChange(QObject *sender);
    void B_AlteraClick(QObject *sender);

    void FormShow() override;
    void FormActivate() override;
    void HabilitaDataEntrega();
    void confirmaObservacoesPedido(bool deleting);

    // Negotiated quantity, minimum prices, price release; distribution over the chain's stores;
    // enabling, bulletin re-billing, composition, cuts, card history and order-level checks.
    TGroupBox *gbQtdeNegociadaMixProduto = nullptr;
    TDBEdit *edtQuantidadePrevista = nullptr;
    TDBEdit *edtRestanteMix = nullptr;
    TButton *btnCalcular = nullptr;
    TQuery *Q_PPL_TABELA_PRECO = nullptr;
    TQuery *Q_LiberacaoPreco = nullptr;
    TGridHint *hintItens = nullptr;
    std::shared_ptr<TLiberacaoPrecoTelas> F_LiberacaoPreco;
    void edtQuantidadePrevistaExit(QObject *sender);
    void btnCalcularClick(QObject *sender);
    void consultaPrecoMinimo(double seqTabela, double seqProduto, double empresa, double cliente, double condicao, const QVariant &data,
                             double linha, double regiao, double representante, double especie, double secao, double peso,
                             double quantidadePrevista, double item, double campanha);
    void atualizaPrecoMinimoItens();
    static double arredondaValor(unsigned char casas, double valor);
    static double truncaValor(unsigned char casas, double valor);
    void btnLiberarPrecoVendaClick(QObject *sender);
    QString hintColunaItens(int row, int column) const;

    TcxGrid *cxGridDistribuicaoRede = nullptr;
    TcxGridDBBandedTableView *cxGridDistribuicaoRedeDBBTV = nullptr;
    TQuery *Q_ItemDistribuicaoRede = nullptr;
    TDataSource *DS_ItemDistribuicaoRede = nullptr;
    TUpdateSQL *UPD_ItemDistribuicaoRede = nullptr;
    TQuery *Q_LocalizaColuna = nullptr;
    TButton *btnDestinos = nullptr;
    void ckbDistribuicaoRedeClick(QObject *sender);
    void geraLinhasDistribuicaoRede();
    void montaGridDistribuicaoRede();
    void btnDestinosClick(QObject *sender);
    double calculaTotalDistribuido(const QVariant &novoValor, int coluna);
    void Q_ItemDistribuicaoRedeBeforePost(TDataSet *dataSet);
    void Q_ItemDistribuicaoRedeAfterPost(TDataSet *dataSet);
    void Q_ItemDistribuicaoRedeAfterOpen(TDataSet *dataSet);
    void cxGridDistribuicaoRedeExit();

    TButton *B_AdicionaItens = nullptr;
    TButton *b_Composicao = nullptr;
    TButton *btnSituacaoPagamento = nullptr;
    TQuery *Q_boletim_ocorrencia_dev_item = nullptr;
    TQuery *Q_IncluirItemRefaturamento = nullptr;
    TUpdateSQL *UPD_IncluirItemRefaturamento = nullptr;
    TQuery *Q_Composicao = nullptr;
    // The bulletin being re-billed and its state, handed over by the bulletin's opener.
    double vIdBoletimOcorrenciaDev = 0;
    std::shared_ptr<TRefaturamento> vRefaturamento;
    void btnHabilitaPedidoClick(QObject *sender);
    void RegistraOcorrenciaCliente(const QString &texto, double codigoCliente);
    // The second login of someone allowed to enable an order without the registry query; the
    // approver's user name, or empty when nobody such logged in.
    QString aprovadorSemSintegra();
    void B_AdicionaItensClick(QObject *sender);
    void Q_IncluirItemRefaturamentoBeforePost(TDataSet *dataSet);
    void Q_IncluirItemRefaturamentoAfterPost(TDataSet *dataSet);
    void b_ComposicaoClick(QObject *sender);
    void btnListaCortesProdutosClick(QObject *sender);
    void btnCortarProdutoPedidoClick(QObject *sender);
    bool PodeCortarProduto(const QString &descricao, double item);
    void btnSituacaoPagamentoClick(QObject *sender);
    void ExibeNumeroReservado();
    void ValidaIndiceDolar();
    void VerificaOrdemTransferencia(double pedido);
    void BloqueiaPedidoOrdemTransferencia();
    TDBEdit *DBNotaDevolucao = nullptr;
    TSpeedButton *b_nota_dev = nullptr;
    TDBText *lbDescEntradaDev = nullptr;
    void DBNotaDevolucaoKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void b_nota_devClick(QObject *sender);
    void DBNotaDevolucaoExit(QObject *sender);
    void criaMixDistribuicaoHabilitacao();
    void mostraMixDistribuicaoHabilitacao();
    void criaMix();
    void mostraMix();
    void criaDistribuicao();
    // Header complements: delivery, section, port and remessa; freight and team defaults; credit panel and discounts; agent and team.
    TCheckBox *check_enderecoprincipal = nullptr, *check_outro = nullptr;
    TDBLookupComboBox *DBLookupComboBox2 = nullptr;
    TSpeedButton *B_Local_Entrega = nullptr;
    TLabel *lb_bairro_local_entrega = nullptr, *lb_cidade_local_entrega = nullptr, *lb_cep_local_entrega = nullptr, *lb_uf_local_entrega = nullptr;
    TQuery *Q_LocalEntrega = nullptr;
    TDataSource *DS_LocalEntrega = nullptr;
    TQuery *Q_HistoricoReentrega = nullptr;
    TDBGrid *grdHistoricoReentrega = nullptr;
    TDBEdit *DBEdit9 = nullptr;  // commercial section
    TSpeedButton *b_secao = nullptr;
    TDBEdit *DBEdit14 = nullptr;  // export port
    TSpeedButton *b_porto = nullptr;
    TDBEdit *edClienteRemessa = nullptr;
    TSpeedButton *b_cliente_remessa = nullptr;
    TDBLookupComboBox *dblkModalidadeFrete = nullptr;
    TQuery *Q_ModalidadePadrao = nullptr;
    TDataSource *DS_ModalidadePadrao = nullptr;
    TButton *btnAtualizaLimiteCredito = nullptr;
    TPanel *pnlLogoAnaliseCredito = nullptr;
    TLabel *imgFoto = nullptr;
    TQuery *Q_LogoAnaliseCredito = nullptr;
    TQuery *Q_ValidaBotaoSolicitaCredito = nullptr;
    TQuery *Q_CondicaoDesconto = nullptr;
    TLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label34 = nullptr;
    TLabel *lbPercPromocional = nullptr, *lbPercEspecial = nullptr, *lbPercFinanceiro = nullptr;
    TDBEdit *DBEdit2 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr;
    TSpeedButton *b_EquipeVenda = nullptr;
    TDBText *lbDescricaoEquipeVenda = nullptr;
    QString v_UF_Cliente;
    QVariant clienteTravaTabela;  // the client whose sections last set the price-table lock

    void CheckBox1Click(QObject *sender);
    void AdrockDBDateTimeEdit1Enter(QObject *sender);
    void AdrockDBDateTimeEdit1Exit(QObject *sender);
    void check_enderecoprincipalClick(QObject *sender);
    void check_outroClick(QObject *sender);
    void DBLookupComboBox2CloseUp(QObject *sender);
    void DBLookupComboBox2Exit(QObject *sender);
    void B_Local_EntregaClick(QObject *sender);
    void Q_HistoricoReentregaBeforeOpen(TDataSet *dataSet);
    void b_secaoClick(QObject *sender);
    void DBEdit9Exit(QObject *sender);
    void b_portoClick(QObject *sender);
    void DBEdit14Exit(QObject *sender);
    void b_cliente_remessaClick(QObject *sender);
    void edClienteRemessaExit(QObject *sender);
    void ExibeAbasCategoria();
    void carregaModalidadeFretePadrao();
    void dblkModalidadeFreteCloseUp(QObject *sender);
    void cxDBCheckBox1PropertiesChange(QObject *sender);
    QString buscaEquipeVendaUsuario(double representante);
    void B_SolicitaCreditoClick(QObject *sender);
    void Q_Credito_ClienteAfterOpen(TDataSet *dataSet);
    void btnAtualizaLimiteCreditoClick(QObject *sender);
    void Visualiza_Descontos();
    void Q_CondicaoDescontoBeforeOpen(TDataSet *dataSet);
    void b_representanteClick(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    // The client-data step of a client typed without an agent: code, name, region and the
    // client's agent.
    void PreencheClienteAgente();
    // The client row of the header's client entity: its code, name and state into the header.
    void leDadosCliente();
    // The client's sales region into the header; a client without one is refused.
    void regiaoDoCliente(const QVariant &cliente);
    void b_EquipeVendaClick(QObject *sender);
    void dbEquipeVendaExit(QObject *sender);
    void Q_ClienteAfterOpen(TDataSet *dataSet);
    // Show-time set-up of the complements above.
    void mostraComplementosCabecalho();

private:
    void criaComplementosCabecalho();
    void criaEntrega();
    void criaPadroes();
    void criaDescontos();
    void criaRepresentante();
    void labelsLocalEntrega();
    void reabreLocalEntrega(const QVariant &local, int principal);
    void focoCliente();
    void ligaFechamento();
    QVariant sequencialPedido() const;
    void perguntaFechar();
    void b_secao_habilita(bool habilita);
    void focoItem();
    void focoPreco();
    TF_DigitacaoPedido *lista() const;
    bool inserindo() const;
    bool editando() const;
    TField *campo(const char *nome) const;
    void botoesItens();
    void agenteDigitando();
    void criaCredito();
    void criaItens();
    void aplicaItens();
    void ligaCabecalho();
    void especieDoRegistro(TParams *p);
    double valorNumerico(QWidget *edit) const;
};

extern TF_DigitacaoPedidoDetalhe *F_DigitacaoPedidoDetalhe;
