#pragma once
// "Detalhes Romaneio": the record editor in which one load list of the billing
// workspace is completed before billing. It has no record of its own: every
// data control is bound to the workspace's Q_Romaneio row, which the
// workspace's record rules check when it is posted. The items shipped without a
// reader, the client's credit, the weighing and weight import, the sanitary
// certificates and closing and reopening live in their own files.
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"

#include <QVariant>

class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio(QWidget *owner = nullptr);
    ~TF_Faturamento_Detalhe_Romaneio() override;

    // Toolbar
    TSpeedButton *b_ImportaPesos;
    TSpeedButton *ToolButton2;
    TSpeedButton *b_CalcularFrete;
    TSpeedButton *b_FecharFrete;
    TSpeedButton *btnEncerrar;

    // Tabs and panels
    TPageControl *pgc_dados_gerais;
    TTabSheet *TBS_dados_gerais, *TBS_frete;
    TPanel *pnlPainelDados, *pnlDadosEsquerda, *PanelNumeroRomaneio, *PanelSetorEntrega, *Panel1, *pnlPlacaVeiculo, *Panel2, *Panel5, *pFrete;
    TPageControl *PageControl1;
    TTabSheet *TabPedidoSemLeitor, *TabPedidoSemLeitorLodrinha, *TabSheet2, *TabSheet3, *TabFreteAutomatico, *TabExpedicaoArmazem, *tbsTransporte,
        *tabRemessaFormacaoLote;

    // General data
    TDBText *DBText1;
    TDBEdit *DBEdit2;
    TSpeedButton *b_transportadora;
    TDBText *DBTextTransportadora;
    TDBLookupComboBox *dblkModalidadeFrete;
    TLabel *lblCarregamento;
    TDBEdit *DBEditCarregamento;
    TLabel *lblPedidoCTe;
    TDBEdit *edtPedidoCTe;
    TSpeedButton *btnPesquisaPedidoCTe;
    TLabel *lblTipoOperacao;
    TDBLookupComboBox *cmbTipoOperacaoTransportadora;
    TDBEdit *DBEdit15;
    TSpeedButton *b_setor_entrega;
    TDBText *DBTextSetor;
    TDBEdit *DBEdit6;
    TcxDBTimeEdit *cxDBTimeEdit1;
    TDBEdit *DBEdit3;
    TDBEdit *DBEdit7;
    TSpeedButton *b_veiculo;
    TDBText *DBText4;
    TDBEdit *DBEdit8;
    TSpeedButton *b_motorista;
    TDBText *DBText6;
    TDBEdit *DBEdit9;
    TSpeedButton *b_entregador;
    TDBText *DBText10;
    TDBEdit *DBE_Entregador2;
    TSpeedButton *b_entregador2;
    TDBText *DBText13;
    TDBEdit *DBEdit1;
    TDBLookupComboBox *cmbUF;
    TDBEdit *DBEdit17, *DBEdit18;
    TDBEdit *DBEdit13;
    TSpeedButton *btn_pesagem;
    TLabel *lblSeloFiscal, *lblSerie;
    TDBEdit *DBEdit16, *DBEdit19, *DBEdit20;
    TDBEdit *DBEdit4, *DBEdit5;
    TDBEdit *DBEdit11, *DBEdit12, *dbEdtLacreNavio, *dbEdtLacreInsp;
    TCheckBox *CheckBox1;
    TLabel *Label3;  // import status

    // Credit situation
    TGroupBox *GroupBox4;
    TLabel *Label20;
    QWidget *colunaCliente, *colunaRede;

    // Items
    TcxGrid *grdFamiliaGrupo;
    TcxGridDBTableView *grdFamiliaGrupoDBTableView1;
    TSpeedButton *btnObterPeso;
    TDBText *lblValorTotal, *lblQuilos;
    TDBText *lblTotalPedidoUnidade, *lblTotalExpedidoUnidade, *lblTotalPedidoPeso, *lblTotalExpedidoPeso;
    TcxGrid *grdItensSemLeitorLodrinha;
    TcxGridDBTableView *dbgItensSemLeitorLodrinha;

    // Certificates
    TDBGrid *DBGrid2;
    TSpeedButton *btn_Adiciona, *btn_excluir;

    // Transport: predominant product
    TDBLookupComboBox *DBLKTipoCarga;
    TDBEdit *DBEProdPredominante;
    TSpeedButton *B_ProdPredominante;
    TDBText *DBTextProduto;
    TLabel *LBL_NCM, *LBL_GTIN;
    TDBEdit *DBE_CEPInicial, *DBE_CEPFinal;
    TSpeedButton *B_CEPInicial, *B_CEPFinal;

    // Queries
    TQuery *Q_ParametrosForm;  // the form's own Q_Parametros (the workspace's has
                               // another company)
    TQuery *Q_ParametrosExportacao, *Q_PermissaoFuncionario, *Q_Funcionario, *Q_UF, *Q_ModalidadePadrao, *Q_TIpoOperacaoTransportadora, *Q_TipoCarga,
        *Q_Container;
    TDataSource *DS_UF, *DS_ModalidadePadrao, *DS_TipoOperacao, *DS_TipoCarga;
    TQuery *Q_Item_Pedido;
    TUpdateSQL *Upd_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    TQuery *Q_TotalItem;
    TDataSource *DS_TotalItem;
    TQuery *Q_ImportaItensPedido;
    TQuery *Q_ItensSemLeitorLodrinha;
    TDataSource *DS_ItensSemLeitorLodrinha;
    TQuery *Q_TotalItensLodrinha;
    TDataSource *DS_TotalItensLodrinha;
    TQuery *Q_VerificaItensSemLeitorLodrinha;
    TQuery *Q_Credito_Cliente;
    TDataSource *DS_Credito_Cliente;
    TQuery *Q_Categoria, *Q_Cliente, *Q_Pedidos_Dia;
    TQuery *Q_Pesagem, *Q_PesoBruto;
    TQuery *Q_Certificado;
    TUpdateSQL *UpdateSQLCertificado;
    TDataSource *DS_Certificado;

    // State
    int vCodigoModalidadeFrete = 0;
    QVariant vCodigoVeiculoOld;
    bool v_pedido_exportacao = false;
    QString vRamoAtividade;
    QVariant vUtilizaLimiteCreditoRpl;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    QString usuario;
    QString MASK_CNPJ;
    bool colunaPesoBrutoEditavel = false;
    bool colunaLoteEditavel = false;

    // Warehouse shipment: the return note, its file imported or the import undone, the
    // inconsistencies the import recorded and the shipped packs (U_Romaneio_RemessaLote.cpp).
    TButton *B_importar = nullptr;
    TLabel *lblSituacaoImportacao = nullptr;
    TDBEdit *edtNotaRetorno = nullptr;
    TSpeedButton *btnNotaRetorno = nullptr;
    TDBText *lblArmazem = nullptr, *lblNumeroNotaRetorno = nullptr, *lblDataNotaRetorno = nullptr;
    TButton *B_Detalhes = nullptr;
    TPageControl *pgcExpedicaoArmazem = nullptr;
    TTabSheet *tbsPedidosArmazem = nullptr, *tbsInconsistencias = nullptr;
    TcxGridDBTableView *tvPedidosArmazem = nullptr, *tvInconsistencias = nullptr;
    TQuery *Q_Inconsistencias = nullptr;
    TDataSource *DS_Inconsistencias = nullptr;
    void B_importarClick(QObject *sender);
    void AplicaEstadoImportacao();
    void btnNotaRetornoClick(QObject *sender);
    void edtNotaRetornoExit(QObject *sender);
    void B_DetalhesClick(QObject *sender);
    // Export batch formation: the ties of the load list's order items to their batch notes.
    TQuery *Q_ItemPedidoExportacao = nullptr;
    TDataSource *DS_ItemPedidoExportacao = nullptr;
    TcxGridDBTableView *tvRemessaFormacaoLote = nullptr;
    TButton *btnIncluiRemessaFormacaoLote = nullptr, *btnExcluiRemessaFormacaoLote = nullptr;
    void HabilitaRemessaFormacaoLote();
    void ReabreRemessaFormacaoLote();
    void btnIncluiRemessaFormacaoLoteClick(QObject *sender);
    void btnExcluiRemessaFormacaoLoteClick(QObject *sender);

    // Form events
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormKeyPress(QChar &key) override;
    void B_GravaClick(QObject *sender) override;

    // Transport data
    void DBEdit2Exit(QObject *sender);
    void DBEdit7Exit(QObject *sender);
    void DBEdit8Exit(QObject *sender) { exitFuncionario(DBEdit8, 0); }
    void DBEdit9Exit(QObject *sender) { exitFuncionario(DBEdit9, 1); }
    void DBE_Entregador2Exit(QObject *sender) { exitFuncionario(DBE_Entregador2, 2); }
    void DBEdit15Exit(QObject *sender);
    void DBE_CEPInicialExit(QObject *sender) { exitCEP(DBE_CEPInicial, QStringLiteral("CEP_INICIAL")); }
    void DBE_CEPFinalExit(QObject *sender) { exitCEP(DBE_CEPFinal, QStringLiteral("CEP_FINAL")); }
    void DBEProdPredominanteExit(QObject *sender);
    void cmbUFExit(QObject *sender);
    static QString MascaraPlaca(const QString &uf);
    QString RetornaNCMProduto(const QVariant &codigoProduto);
    QString RetornaGTINProduto(const QVariant &codigoProduto, double empresa);
    void PreencheDadosTransportePadrao();
    void HabilitaCamposPorNotas();
    void AjustaAlturaFormulario();
    void ExibePedidoCTe(bool visivel);

    // CT-e order and transport-document switches
    void btnPesquisaPedidoCTeClick(QObject *sender);
    void edtPedidoCTeExit(QObject *sender);
    bool TransportadoraGeraMDFe(double empresa, double transportadora);
    void HabilitaTipoOperacaoMultiCTe();

    // Items and shipped quantities
    void AbreItens();
    void PreencheItensDosPedidos();
    void Q_Item_PedidoBeforePost(TDataSet *ds);
    void Q_Item_PedidoAfterPost(TDataSet *ds);
    void Q_Item_PedidoAfterScroll(TDataSet *ds);
    void EmFaltaAlterado(int valor);
    void CheckBox1Click(QObject *sender);
    void AtualizaTotalItens();
    void AtualizaTotalPedido();
    void CalculaPesoBrutoItem();
    static double ArredondaValor(int casas, double valor);
    void AjustaEdicaoColunasItens(bool editavel);
    void Q_ItensSemLeitorLodrinhaBeforePost(TDataSet *ds);
    void Q_ItensSemLeitorLodrinhaAfterPost(TDataSet *ds);
    void AtualizaItensSemLeitor();
    void ReabreItensSemLeitor();

    // Credit
    void AbreCreditoCliente();
    bool UltrapassouLimiteCredito(double pendente);
    bool UltrapassouLimitePedido(double pendente);
    bool UltrapassouLimiteDia(double pendente);
    void ExibeColunasCredito();
    // The three checks of a pending increase, each refusal a box and a silent
    // abort.
    void VerificaCredito(double pendente);

    // Weighing and weight import
    void btn_pesagemClick(QObject *sender);
    void DBEdit13Exit(QObject *sender);
    void btnObterPesoClick(QObject *sender);
    void b_ImportaPesosClick(QObject *sender);
    // The folder of the weight files (setting "romaneio/pasta_pesos", else the
    // user's own).
    static QString PastaArquivosPeso();

    // Certificates
    void btn_AdicionaClick(QObject *sender);
    void btn_excluirClick(QObject *sender);
    void DBGrid2ColExit();
    void GravaCertificados();
    void Q_CertificadoBeforePost(TDataSet *ds);
    void Q_CertificadoAfterPost(TDataSet *ds);

    // Closing and reopening
    void btnEncerrarClick(QObject *sender);
    void AtualizaSituacaoFechamento(const QString &lacre);
    bool Encerrado() const;

    // Freight: the Frete tab, both per-order lists, calculation, closing and the confirmed
    // change (U_Romaneio_Frete.cpp, U_Romaneio_FreteAlteracao.cpp).
    TLabel *lblValorFrete = nullptr;
    TDBEdit *DBEdit101 = nullptr, *edtFreteDescarga = nullptr, *edtFretePedagio = nullptr, *edtFreteSeguro = nullptr, *edtFreteDespesa = nullptr;
    TDBText *lblTotalFrete = nullptr;
    TSpeedButton *b_AlterarFrete = nullptr;
    TQuery *Q_Distancia_km = nullptr, *Q_ValorFrete = nullptr, *Q_VerificaTipoTabelaFrete = nullptr, *Q_ValoresTelaAutomatico = nullptr;
    TQuery *Q_PedidoFrete = nullptr, *Q_FretePedidoAutomatico = nullptr;
    TDataSource *DS_PedidoFrete = nullptr, *DS_FretePedidoAutomatico = nullptr;
    bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false, vPermiteAlterarDespAdic = false;
    bool vReterICMSFrete = false;
    // The "Tabela Frete" box: the first qualifying row of the carrier's price table for the
    // load list's sectors, vehicle and distance (U_Romaneio_FreteTabela.cpp).
    TGroupBox *gbTabelaFrete = nullptr;
    TLabel *lblTabela = nullptr, *lblTabelaValor = nullptr, *lblTabelaTipoValor = nullptr, *lblTabelaFator = nullptr, *lblTipoFrota = nullptr,
           *lblCapacidadeKg = nullptr;
    TPanel *pnlBonus = nullptr;
    TLabel *lblValorFechado = nullptr, *lblBonusKm = nullptr, *lblBonusPeso = nullptr, *lblTotalFreteTabela = nullptr, *lblPesoAcima = nullptr;
    TQuery *Q_TabelaPreco = nullptr;
    enum class TLayoutTabela { Dados, Botoes, Pagina };
    void ReabreTabelaPreco();
    // Fills the box from the price table; Botoes and Pagina also lay it out as the freight-button
    // refresh and the page-change refresh do.
    void MostraTabelaFrete(TLayoutTabela layout);
    void pgc_dados_geraisChange(QObject *sender);
    static QString LabelPesoAcima(double pesoMaximo);
    // The per-order lists, edited in place: each posted row is stored at once.
    TcxGrid *grdPedidoFrete = nullptr, *grdFretePedidoAutomatico = nullptr;
    TcxGridDBTableView *tvPedidoFrete = nullptr, *tvFretePedidoAutomatico = nullptr;
    QVariant oldRateioFreteManual;
    bool vColunasFreteAutomaticoEditaveis = true, vRateioAutomaticoEditavel = true;
    void Q_PedidoFreteAfterPost(TDataSet *ds);
    void Q_FretePedidoAutomaticoAfterPost(TDataSet *ds);
    void AjustaColunasPedidos(TcxGridDBTableView *v, TQuery *q);
    void AjustaEdicaoPedidos();
    bool FreteAutomatico() const;
    bool FreteFechado() const;
    void AtualizaValoresTela();
    void AtualizaFretePedidos();
    void ReabreFrete();
    void validarFreteContainer(bool recalcularTotal);
    void b_CalcularFreteClick(QObject *sender);
    void DBEdit101Exit(QObject *sender);
    void HabilitaBotoesFrete();
    void b_FecharFreteClick(QObject *sender);
    void b_AlterarFreteClick(QObject *sender);
    bool PermiteFechamentoFrete();
    static bool UsuarioPermiteFrete(const QString &usuario);
    bool ConfirmaUsuarioFrete();
    void MostraFrete();

    // Toll vouchers of the trip (U_Romaneio_ValePedagio.cpp).
    TQuery *Q_CteValePedagio = nullptr;
    TDataSource *DS_CteValePedagio = nullptr;
    TcxGrid *grdValePedagio = nullptr;
    TcxGridDBTableView *viewValePedagio = nullptr;
    TSpeedButton *btnInserirValePedagio = nullptr, *btnAlterarValePedagio = nullptr, *btnExcluirValePedagio = nullptr;
    void ReabreValePedagio();
    void btnInserirValePedagioClick(QObject *sender);
    void btnAlterarValePedagioClick(QObject *sender);
    void btnExcluirValePedagioClick(QObject *sender);
    // Freight payments (U_Romaneio_PagamentoFrete.cpp).
    TQuery *Q_PagamentoFrete = nullptr;
    TDBGrid *grdPagamentoFrete = nullptr;
    TSpeedButton *B_ExcluiPagFrete = nullptr, *B_AddPagFrete = nullptr, *B_ModPagFrete = nullptr;
    TPageControl *pgcTransporteFrete = nullptr;
    void ReabrePagamentoFrete();
    void B_ExcluiPagFreteClick(QObject *sender);
    void B_AddPagFreteClick(QObject *sender);
    void B_ModPagFreteClick(QObject *sender);

    // The workspace row being edited.
    TQuery *Romaneio() const;
    double SequencialRomaneio() const;
    double EmpresaRomaneio() const;

private:
    void criaControles();
    void criaFrete();
    void criaTabelaFrete(class QGridLayout *g, int linha);
    TcxGridDBTableView *criaGradePedidos(TTabSheet *aba, TDataSource *fonte, const QString &nome, bool manual, TcxGrid *&grade);
    void criaValePedagio(QWidget *pagina);
    void criaPagamentoFrete(QWidget *pagina);
    void GravaRomaneioFrete();
    void CopiaTotalFrete();
    void ExecutaBloco(const QString &bloco);
    double parametroValor(const QString &coluna) const;
    void criaDados();
    void ligaEventos();
    void criaRemessa();
    void exitFuncionario(TDBEdit *edit, int qual);
    void exitCEP(TDBEdit *edit, const QString &campo);
    void pesquisa(TDBEdit *edit, const std::function<QVariant()> &abre, const std::function<void(const QVariant &)> &escreve);
    int parametro(const QString &coluna) const;
    void fecharRomaneio();
    void reabrirRomaneio();
    void gravaEncerramento(const std::function<void()> &alteracoes, const QStringList &situacao = {});
    QWidget *criaColunaCredito(const QString &nome, bool rede);
    int m_emFaltaAntes = 0;
};

extern TF_Faturamento_Detalhe_Romaneio *F_Faturamento_Detalhe_Romaneio;

// What a CT-e order link must pass: an empty text when the order may serve the
// carrier; `icone` receives the box's icon.
QString ValidaPedidoCTe(const QVariant &idPedido, const QVariant &transportadora, int &icone);
