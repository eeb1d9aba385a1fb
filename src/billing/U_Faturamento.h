#pragma once
// The outgoing-billing workspace: company and billing date, the note-count dashboard and the
// billing day, the load-list search with its selection, the MDF-e list, and the small checks the
// billing actions ask. Other billing screens work on its queries and public fields through
// F_Faturamento.
#include "db/DataSource.h"
#include "db/MemoryData.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QDate>
#include <functional>
#include <optional>

class TCustomReport;

class TF_Faturamento : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento(QWidget *owner = nullptr);
    ~TF_Faturamento() override;

    // Toolbar
    TSpeedButton *B_Localiza;
    TSpeedButton *b_frete;
    TSpeedButton *b_distribuir;
    TSpeedButton *b_ordem_entrega;
    TSpeedButton *SpeedButton2;

    // Top panel: company, billing date and dashboard
    TPanel *pnlTopoPrincipalFaturamento;
    TLabel *lblEmpresa;
    TDBLookupComboBox *combo_empresas;
    TPanel *pnl_dataFaturamentoOriginal;
    TcxDateEdit *AdrockDateTimeEdit3;
    TPanel *pnl_DataFaturamento;
    TcxDateEdit *AdrockDateTimeEdit3_new;
    TPanel *pnl_EtiquetaSituacaoFat;
    TLabel *lblEtiquetaSituacaoFat;
    TSpeedButton *btn_abrir;
    TSpeedButton *btn_Fechar;
    TSpeedButton *btnAtualizar;
    TPanel *pnl_dadosFaturamento;
    TDBText *DBTXT_Abertura;
    TDBText *DBTXT_Fechamento;
    TPanel *pnlDashBoard;
    TPanel *pnl_faturados, *pnl_autorizadas, *pnl_digitacao, *pnl_processamento, *pnl_contingencia, *pnl_anteriores,
        *pnl_Denegadas, *pnl_Canceladas;
    TDBText *DBTXT_Faturadas, *DBTXT_Autorizadas, *DBTXT_Digitacao, *DBTXT_Processamento, *DBTXT_Contingencia,
        *DBTXT_Anteriores, *DBTXT_Denegadas, *DBTXT_Canceladas;

    // Pages
    TPageControl *pgcPrincipal;
    TTabSheet *tbsExpedicao;
    TTabSheet *tbsRomaneio;
    TTabSheet *tbsFaturamento;
    TTabSheet *tbsMDFe;
    TEdit *edtPedidoExpedicao;
    TPageControl *pgcRomaneio;
    TPanel *pnlBackgroudPedidoRomaneio;
    TPanel *pnlRomaneioPedidosExpedido;

    // Expedição tab (manual shipping of one order)
    TButton *btnLocalizaPedidos;
    TDBText *txtDataPedido, *txtCategoriaPedido, *txtClientePedido, *txtRepresentantePedido;
    TcxGrid *grdPedidoExpedicao;
    TcxGridDBTableView *viewPedidoExpedicao;
    TButton *btnConcluirExpedicao;
    TButton *btnEditarPedido;
    TQuery *Q_Pedido;
    TDataSource *DS_Pedido;
    TQuery *Q_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    TUpdateSQL *Upd_Item_Pedido;

    // Romaneio tab (building a load list from shipped orders)
    TcxGrid *grdPedidosExpedidos;
    TcxGridDBTableView *viewPedidosExpedidos;
    TSpeedButton *SpeedButton4, *SpeedButton5, *SpeedButton6;  // shipped orders: all, none, invert
    TButton *btnAdicionar;
    TButton *btnRemover;
    TButton *btnOrdemUp;
    TButton *btnOrdemDown;
    TLabel *lblNumeroRomaneio;
    TEdit *edtRomaneio;
    TComboBox *ComboRomaneio;
    TcxGrid *grdRomaneio;
    TcxGridDBTableView *viewRomaneio;
    TLabel *lblTotaisRomaneio;
    TSpeedButton *SpeedButton3, *SpeedButton7, *SpeedButton8;  // load list's orders: all, none, invert
    TButton *btnGravaRomaneio;
    TButton *btnCancelaRomaneio;
    TcxDBDateEdit *edtDataRomaneio;
    TDBLookupComboBox *cbModalidadeFrete;
    TDataSource *DS_ModalidadePadrao;
    TcxDBDateEdit *edtDataSaida;
    TDBEdit *edtLacre;
    TDBEdit *edtHorarioLacre;
    TDBMemo *mmObservacoes;
    TDBEdit *edtPlaca;
    TDBComboBox *cbUFPlaca;
    TDBEdit *edtTransportadora, *edtVeiculo, *edtMotorista, *edtEntregador, *edtEntregador2;
    TLabel *lblTransportadora, *lblVeiculo, *lblMotorista, *lblEntregador, *lblEntregador2;
    TQuery *Q_PedidosExpedidos;
    TDataSource *DS_PedidosExpedidos;
    TQuery *Q_RomaneiosNaoFaturados;
    TQuery *Q_BuscaRomaneio;
    TQuery *Q_BuscaPedidosRomaneio;
    TQuery *Q_ModalidadePadrao;
    TQuery *Q_UF;
    TQuery *Q_VerificaPermissao;
    TRxMemoryData *Q_RomaneioTMP;
    TDataSource *DS_RomaneioTMP;
    TRxMemoryData *Q_Pedido_RomaneioTMP;
    TDataSource *DS_Pedido_RomaneioTMP;
    QString PedidosExpedidosSQL;

    // Grouping
    TRxMemoryData *Q_AgruparRomaneios;
    TDataSource *DS_AgruparRomaneios;

    // Delivery-order print
    TQuery *Q_Ordem_Carregamento = nullptr;
    TCustomReport *RP_Ordem_Carregamento = nullptr;

    // Faturamento tab
    TComboBox *ComboPeriodo;
    TPanel *pnData;
    TcxDateEdit *DataInicial;
    TcxDateEdit *DataFinal;
    TCheckBox *cbPendentes;
    TCheckBox *cbAptosFaturar;
    TCheckBox *cbFaturados;
    TCheckBox *cbAutorizados;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    int cxRomaneio = 0;             // the tick column
    int cxGrid1DBTVMultiCTe = -1;   // column indexes whose visibility follows the company
    int Monitoramento = -1;
    TLabel *lblTotalRomaneios;      // the grid's footer count
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    TLabel *LblMensagem;
    TGroupBox *gpbObservacoesFaturamento;
    TcxGrid *grdObservacoes;
    TcxGridDBTableView *grdObservacoesDBTableView1;
    TPanel *pnlBotoesFuncoes;
    TButton *b_Pedidos;
    TButton *b_fechamento;
    TButton *b_faturar;
    TButton *b_eDoc;
    TButton *b_Agrupar;
    TButton *b_MultiCTe;
    TButton *b_Monitoramento;

    // MDFe tab
    TComboBox *comboPeriodoMDfe;
    TPanel *pnDataMDFe;
    TcxDateEdit *DataIniMDFe;
    TcxDateEdit *DataFimMDFe;
    TCheckBox *cbMDFeAbertos, *cbMDFeEmitidos, *cbMDFeDenegados, *cbMDFeEncerrados, *cbSemMDFe, *cbMDFeCancelados;
    TcxGrid *grdMDFe;
    TcxGridDBTableView *grdMDFeDBTableView1;
    int DBTVSelecao = 0;
    int DBTVChave = -1;
    TSpeedButton *SpeedButton11;  // Selecionar Todos
    TSpeedButton *SpeedButton10;  // Desmarcar Todos
    TSpeedButton *SpeedButton9;   // Inverter Seleção
    TButton *b_eDocMDFe;
    TButton *btnGerarMDFe;

    // Menus and timer
    TMenuItem *Faturar1, *Pedidos1, *eDoc1, *Fechamento1, *Frete1, *ExecutaConsulta1;
    TPopupMenu *PopupMenu1;
    TTimer *Timer1;

    // Data
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TQuery *Q_Parametros;
    TQuery *Q_Romaneio;
    TDataSource *DS_Romaneio;
    TUpdateSQL *Upd_Romaneio;
    TQuery *Q_MDFe;
    TDataSource *DS_MDFe;
    TQuery *Q_ObservacaoFaturamento;
    TDataSource *DS_ObservacaoFaturamento;
    TQuery *Q_Painel;
    TDataSource *DS_Painel;
    TQuery *Q_ControleDataFaturamento;
    TDataSource *DS_ControleDataFaturamento;
    TQuery *Q_Log_Novra;

    // Public fields the other billing screens read and write
    QString calculo_faturamento;
    double Utiliza_Liberacao_Romaneio = 0;
    bool distribuido = false;
    bool frete = false;
    bool grava_romaneio = false;
    bool GravandoFreteRomaneio = false;
    double transp_conhecimento_tr = 0;
    double sequencial_pedido = 0;
    QString clausula_in;
    int count = 0;
    double pedidoMarchant = 0;
    double qtde_marchant = 0;
    double sequencial_romaneio = 0;
    double codigo_empresa = 0;
    double ordem = 0;
    double ordem_carregamento = 0;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;
    QVariant vCodigoVeiculoOld;

    int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
    void setExibindoNotasPaineis(int v) { FexibindoNotasPaineis = v; }
    int FparametroControleDataFaturamento = 0;

    // Handlers
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void FormDestroy() override;
    void pgcPrincipalChange(QObject *sender);
    void tbsFaturamentoShow(QObject *sender);
    void Timer1Timer(QObject *sender);
    void combo_empresasCloseUp(QObject *sender);
    void Q_EmpresaAfterScroll(TDataSet *dataSet);
    void ExecutaConsulta1Click(QObject *sender);
    void cxGrid1DBTableView1FocusedRecordChanged();
    void AdrockDateTimeEdit2Exit(QObject *sender);

    // Load-list search and selection
    void b_executaClick(QObject *sender);
    void ComboPeriodoCloseUp(QObject *sender);
    void comboPeriodoMDfeCloseUp(QObject *sender);
    void Q_RomaneioAfterOpen(TDataSet *dataSet);
    // Text colour of a load-list row, by its state; selected rows are drawn white on dark blue.
    QColor cxGrid1DBTableView1CustomDrawCell(int row, bool selected = false) const;
    QColor grdMDFeDBTableView1CustomDrawCell(int row, bool selected = false) const;
    int QtdRomaneiosSelecionados() const;
    void SelecionaRomaneios(int valor);
    void InverteSelecaoRomaneios();
    // "&eDoc": the electronic-document workspace on the ticked, billed load lists.
    void b_eDocClick(QObject *sender);
    void b_eDocMDFeClick(QObject *sender);
    void SelecionaMDFe(int valor);
    void InverteSelecaoMDFe();
    int QtdMDFeSelecionados() const;
    void ReabreRomaneio(double sequencial);
    void HabilitaBotoesRomaneio();
    // "Detalhes": the invoiced notes of the current load list, modal; the list is searched again after.
    void MostraNotasFaturadas();

    // Dashboard and billing day
    void AtualizaPainel();
    void Q_PainelBeforeOpen(TDataSet *dataSet);
    void ExibeDocumentosInconsistentes(const QString &criterio);
    void DBTXT_FaturadasClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("F")); }
    void DBTXT_AutorizadasClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("A")); }
    void DBTXT_DigitacaoClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("DI")); }
    void DBTXT_ProcessamentoClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("P")); }
    void DBTXT_ContingenciaClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("CO")); }
    void DBTXT_AnterioresClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("COA")); }
    void DBTXT_DenegadasClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("D")); }
    void DBTXT_CanceladasClick(QObject *sender) { ExibeDocumentosInconsistentes(QStringLiteral("C")); }
    void AtualizaSituacaoDataFaturamento();
    void Q_ControleDataFaturamentoBeforeOpen(TDataSet *dataSet);
    void btn_abrirClick(QObject *sender);
    void btn_FecharClick(QObject *sender);
    void btnAtualizarClick(QObject *sender);
    void AdrockDateTimeEdit3_newExit(QObject *sender);
    void AdrockDateTimeEdit3_newPropertiesChange(QObject *sender);

    // Manual shipping and load-list building
    void btnLocalizaPedidosClick(QObject *sender);
    void edtPedidoExpedicaoKeyDown(int &key, Qt::KeyboardModifiers shift);
    void Q_PedidoAfterScroll(TDataSet *dataSet);
    void Q_Item_PedidoAfterOpen(TDataSet *dataSet);
    void Q_Item_PedidoBeforePost(TDataSet *dataSet);
    void Q_Item_PedidoAfterPost(TDataSet *dataSet);
    void btnConcluirExpedicaoClick(QObject *sender);
    QColor viewPedidoExpedicaoCustomDrawCell(int row, int column) const;
    void ComboRomaneioPropertiesCloseUp(QObject *sender);
    void Q_RomaneiosNaoFaturadosBeforeOpen(TDataSet *dataSet);
    void Q_RomaneioTMPNewRecord(TDataSet *dataSet);
    void Q_RomaneioTMPAfterEdit(TDataSet *dataSet);
    void btnAdicionarClick(QObject *sender);
    void btnRemoverClick(QObject *sender);
    void btnOrdemUpClick(QObject *sender);
    void btnOrdemDownClick(QObject *sender);
    void btnGravaRomaneioClick(QObject *sender);
    void btnCancelaRomaneioClick(QObject *sender);
    void LimpaPedidoExpedicao();
    void AtualizaPedidosExpedidos();
    QString ListaPedidosRomaneio() const;
    void CarregaRomaneio();
    void RenumeraOrdemCarregamento();
    void RemovePedidosSemNumero();
    void HabilitaEdicaoRomaneio(bool habilita);
    QVariant ObjetoCustoPedido(double sequencial_pedido);
    void CarregaPermissoesUsuario();
    void SelecionaPedidosRomaneio(int valor);
    void InverteSelecaoPedidosRomaneio();
    int QtdPedidosRomaneioSelecionados() const;
    void SelecionaPedidosExpedidos(int valor);
    void InverteSelecaoPedidosExpedidos();
    int QtdPedidosExpedidosSelecionados() const;
    // The load lists the combo offers: "Novo" first, then the open ones.
    void RecarregaRomaneiosNaoFaturados();

    // Transporte page of the load list being built: the code searches (also F3 in their edits)
    // and the exits that look the names up, each only while the load-list row is being edited.
    TSpeedButton *b_transportadora = nullptr, *b_veiculo = nullptr, *b_motorista = nullptr, *b_entregador = nullptr,
                 *b_entregador2 = nullptr;
    void DBEdit2Exit(QObject *sender);
    void DBEdit7Exit(QObject *sender);
    void DBEdit8Exit(QObject *sender) { exitFuncionarioTMP(0); }
    void DBEdit9Exit(QObject *sender) { exitFuncionarioTMP(1); }
    void DBE_Entregador2Exit(QObject *sender) { exitFuncionarioTMP(2); }
    void b_transportadoraClick(QObject *sender);
    void b_veiculoClick(QObject *sender);
    void b_motoristaClick(QObject *sender);
    void b_entregadorClick(QObject *sender);
    void b_entregador2Click(QObject *sender);

    // Hand-overs to other screens
    void btnGerarMDFeClick(QObject *sender);
    void b_MonitoramentoClick(QObject *sender);
    void b_MultiCTeClick(QObject *sender);
    void b_ordem_entregaClick(QObject *sender);
    void DistribuirClick(QObject *sender);
    void btnEditarPedidoClick(QObject *sender);
    // "&Agrupar": the ticked invoiced load lists checked and offered for merging.
    void b_AgruparClick(QObject *sender);

    // Small operations of the workspace
    double RetornaMaterial(double ASequencial);
    bool RomaneioPossuiReclassificacao(double sequencial_romaneio);

    // Billing checks
    int UtilizaICMSSTRet(double romaneio);
    bool VerificaICMSRetido(double romaneio);
    bool ExisteQtdSuficiente(double quantidade, double material, double empresa);
    void GeraLogNovra(double romaneio);
    bool VerificaClienteDevedor(double empresa, double cliente);
    bool ValidaModalidadeFreteRomaneio(double romaneio);
    bool RomaneioOrdemTransferenciaAbate(double romaneio);
    bool cobrarFreteCliente(double romaneio);
    bool UtilizaMDFeAutomatico(double empresa);
    bool TransportadoraTerceira(double transportadora);

    // Slips of a billed load list: its notes' slips generated (and their typeable lines) when
    // every charge species and account of their titles is homologated; the range warning of an
    // account's nosso número, which uses nothing of the workspace.
    static void GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio);
    static bool VerificaHomologacaoBoleto();
    static bool AcabouFaixaNN(const QVariant &codigoBanco, const QVariant &seqContaCorrente);

    // The company list's key (0 for "<Todas>") and the company an action works for.
    double EmpresaSelecionada() const;
    double EmpresaDaAcao() const;
    // The start and end dates of a period list item (0 to 5) for the server date `hoje`.
    static void DatasDoPeriodo(int indice, const QDate &hoje, QDate &inicio, QDate &fim);
    // A date edit left empty (its special "no date" value).
    static bool DataVazia(const TcxDateEdit *edit);
    static void LimpaData(TcxDateEdit *edit);
    // Timer1 back on after an action, when the company searches by itself.
    void ReativaTimer();

    // Record rules of the load-list row and the detail form's opening
    void Q_RomaneioAfterEdit(TDataSet *dataSet);
    void Q_RomaneioBeforePost(TDataSet *dataSet);
    void Q_RomaneioAfterPost(TDataSet *dataSet);
    void b_fechamentoClick(QObject *sender);
    // "Fre&te": the detail form in freight mode on the current load list.
    void b_freteClick(QObject *sender);
    // "Dis&tribuir": the meat trader's distribution screen the company's parameter names.
    void b_distribuirClick(QObject *sender);
    // The per-client invoice generation on the current load list, with the search timer off.
    void AbreGeraNotaSaida();
    // "F&echamento" on the current load list (also a double click on it).
    void FechamentoRomaneioAtual();
    void AbreDetalheRomaneio(bool modoFrete);

    // Billing run: the button's checks and paths, and the billing proper in one transaction.
    void b_faturarClick(QObject *sender);
    void faturar();
    void faturamentoAntecipado();
    // "Pe&didos": the ticked load list's orders in "Detalhe do Romaneio".
    void b_PedidosClick(QObject *sender);
    // The load list's number of the one ticked row; 0 when none or more than one is ticked
    // (the message is shown) or the row is no longer in the search.
    double RomaneioSelecionadoParaFaturar();

    // Truck weighing: the difference against the tolerances, recorded on the weighing's load lists;
    // false when an unreleased difference remains and its form was closed without release.
    TQuery *Q_Pesagem = nullptr;
    TQuery *Q_PesoRomaneios = nullptr;
    TQuery *Q_PesoTipoFrota = nullptr;
    TDataSource *DsPesagem = nullptr;
    TDataSource *DsPesoRomaneios = nullptr;
    bool VerificaDiferencaPeso(double romaneio);
    void GravaDiferencaPeso(double diferenca, double idPesagem);
    void LimitesPeso(double &maior, double &menor);
    void criaDadosPesagem(const std::function<TQuery *(const QString &name, const QString &sql)> &query);

    // Per-client order export commands, the unsent billing files' clean-up and the webhook.
    void GeraArquivosExportacaoPedido(double romaneio);
    void LimpaEnvioArquivoFaturamento(double romaneio);
    // `configurado`: whether the webhook's API and resource are set up, read before a transaction
    // (read inside, the side file stays locked and the client's own log write waits on it).
    void EnviaWebhookReclassificacao(const QString &romaneio, const QString &operacao, std::optional<bool> configurado = std::nullopt);

    QString vRamoAtividade;
    double empresa = 0;
    bool ProcessoSimplificadoExpedicaoManual = false;

protected:

private:
    void criaControles();
    void mostra();
    void criaDados();
    void ligaEventos();
    void ativaPagina(TTabSheet *page);
    void reabreParametros(const QVariant &empresa);
    void leDataFaturamento(bool paraControlada);
    void ajustaMultiCTe();
    void ajustaPainelData();
    void atualizaRodape();
    void pesquisaRomaneios();
    void pesquisaMDFe();
    int parametroInteiro(const QString &coluna) const;
    // Walks the rows the view shows, in its order, calling f with each row's key.
    QStringList chavesDaVisao(const TcxGridDBTableView *view, const QString &campo) const;
    // The view rows whose tick column holds its checked value, in the view's order.
    QList<int> linhasMarcadas(const TcxGridDBTableView *view, int coluna) const;
    // The number of the last ticked load list when every ticked one is authorised; false (after
    // the warning) when one is not.
    bool romaneiosMarcadosAutorizados(double &romaneio);
    void criaExpedicao();
    void criaDadosExpedicao();
    void ligaEventosExpedicao();
    // Transporte page of the load list being built
    void ligaEventosTransporte();
    void exitFuncionarioTMP(int qual);
    void pesquisaTransporteTMP(TDBEdit *edit, const QString &campo, const std::function<QVariant()> &abre);
    void abaRomaneioAtiva();
    void seleciona(TDataSet *ds, TcxGridDBTableView *view, int valor, bool inverte);
    int qtdSelecionados(const TcxGridDBTableView *view) const;
    void atualizaRodapeRomaneio();
    // The rights row of the database user (ALTERAR_PEDIDOS and the others), 0 when there is none.
    int permissao(const QString &coluna) const;

    QString Metodo_Faturamento;
    QString Calculo_Mora;
    QString forma_faturamento;
    double utiliza_pedido_balcao = 0;
    int FexibindoNotasPaineis = 0;
    bool m_trocandoPagina = false;
    QVariant m_selecaoAoEditar;
    bool m_selecaoMudou = false;
};

extern TF_Faturamento *F_Faturamento;
