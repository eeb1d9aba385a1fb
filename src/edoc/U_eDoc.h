#pragma once
// "Gerenciador e-Doc": the electronic-document workspace. One form with a tab per document set;
// other screens reach it through its entry points on F_eDoc. It talks to the document-manager
// service (Manager eDoc) for every operation and reports progress in its "Progresso" log pane.
#include "db/DatabaseError.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "net/HttpClient.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace edoc_sql {
class Leitura;
class LeituraLote;
class LinhaLida;
struct LeiturasParteNFe;
}
class TF_eDocImpressaoBoleto;
class IRegistroBoletos;

// One answer of the service about one document.
struct TRetornoManager {
    double id_documento = 0;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;
    QString formaEmissao;
    QString modeloDocumento;
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
};

struct TNFe {
    int id_nota = 0;
    QStringList NFe;  // the TX2 lines
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

struct TCTe {
    int id_cte = 0;
    QStringList CTe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

struct TMDFe {
    int id_mdfe = 0;
    QStringList MDFe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };
enum class TTipoConexao { tcBDE, tcDBE };
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;
    QString chave_acesso;
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};

// The coupon's payment codes that are not valid yet stop its TX2 silently where it is written;
// the send tells the coupon's own log why.
class EPagamentoCupomForaDeVigencia : public EAbort {
public:
    explicit EPagamentoCupomForaDeVigencia(const QString &aviso) : aviso(aviso) {}
    QString aviso;
};

struct TFormaEmissao {
    short codigo = 1;
    QString descricao;
    QString MotivoContingencia;
};

struct TStatusNFCe {
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    int Modo = 0;
};

class TF_eDoc : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget *owner = nullptr);
    ~TF_eDoc() override;

    // Pages and their lists
    TPageControl *PageControl1;
    TTabSheet *TabSheetNFe, *TabSheetCTe, *TabSheetNFSe, *TabSheetRomaneio, *TabSheetOrdemCompra, *TabSheetViagem, *TabSheetMDFe;
    TcxGrid *cxGrid1;  // NF-e
    TcxGridDBTableView *DBTVNFe;
    TDBText *DBText4;  // access key of the NF-e
    TPopupMenu *ppChaveAcesso;
    TMenuItem *CopiarChaveAcesso1;
    TGroupBox *GroupCancelamento;
    TPanel *PnlProtocolo;  // the authorisation protocol, beside the cancellation area
    TcxGrid *cxGrid2;  // load lists
    TcxGridDBTableView *DBTVRomaneio;
    int DBTVRomaneioSEL = 0;
    int DBTVRomaneioREENTREGA = -1;
    int DBTVRomaneioID_NOTA_FISCAL = -1;
    TcxGrid *cxGrid3;  // purchase order
    TcxGridDBTableView *DBTVOrdemCompra;
    int DBTVOrdemCompraSEL = 0;
    int DBTVOrdemCompraID_NOTA_FISCAL = -1;

    // Selection buttons
    TPanel *pnlSelecao;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;

    // Operation buttons
    TPanel *pnlBotoes;
    TButton *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenviaEmail, *btnExportaXml, *btnInutiliza, *btnEncerra;
    TButton *btnInserirCondutor;  // hidden on every page
    TButton *btnObservacoesRomaneio, *btnDocumentos, *btnTermoCompromisso, *btnObservacoesCompraGado, *btnComprovantes, *btnCertificados,
        *btnMonitoramento, *btnExportaRomaneioExcel;

    // Service panel, certificate, printing panel, alert and communication panels, log
    TPanel *pnlServico;
    TGroupBox *GroupBoxEdoc;
    TLabel *lblAmbiente, *lblScan, *lblSefaz;
    TComboBox *comboModo;
    TGroupBox *GroupBoxMotivoContingencia;
    TComboBox *comboMotivoContingencia;
    TButton *btnAtualizaStatus;
    TTimer *TimerAtualizaStatus;
    TTimer *TimerStandBy;
    TPanel *pnlCertificado;
    TLabel *lblInfoDataCertificado, *lblInfoCertificado;
    TPanel *pnlImpressao;
    TButton *btnImprimeNota = nullptr, *btnCancelaFormulario = nullptr;
    TPanel *pnlAlertaEPEC;
    TPanel *pnlStatusComunicacaoManager;
    TMemo *MemoMensagemFalhaComunicacao;
    TGroupBox *GroupBoxProgresso;
    TRichEdit *RichProgresso;
    TCheckBox *CheckUtilizaImpressaoEdoc;
    TComboBox *ComboBoxImpressoras;

    // Data
    TQuery *Q_NFe, *Q_Romaneio, *Q_OrdemCompra, *Q_Cte, *Q_Viagem, *Q_NFSe, *Q_MDFe;
    TDataSource *DS_NFe, *DS_Romaneio, *DS_OrdemCompra;
    TQuery *Q_Parametros, *Q_ParametrosVendas, *Q_NFeSelecionada, *Q_Observacoes;
    TDataSource *DS_Observacoes;

    // Connection to the document-manager service
    QString ServerURL;
    QString delimitador;
    net::HttpClient IdHTTP1;
    net::HttpHeaders CustomHeaders;  // the Cookie line, once configured

    // Form state
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ExistGuiaRecolhimento = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool vPermiteContigenciaFSDA = false;
    bool FSemControle = false;
    int v_id_viagem_romaneio = 0;
    int v_sequencial_romaneio_viagem = 0;
    int V_QtdeReentradaSelecionado = 0;
    int v_sequencial_romaneio_selecionado = 0;
    // The billing-date hand-over from the billing workspace
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    int vCodigoEmpresa = 0;

    // Entry points
    TNFe gerenciarNFe(int id_nota_fiscal);
    void gerenciarOrdemCompra(int id_ordem_compra);
    void gerenciarRomaneio();

    // Form events
    void FormCreate() override;
    void FormShow() override;

    // Document-manager client
    void configurarManager(const QVariant &cnpj);
    void validaException(const QString &retorno) const;
    bool validaExceptionSemRetornarExcecao(const QString &retorno) const;
    void lerRetornoManager(const QString &resposta, TRetornoManager &retorno, double id_documento);
    void tratarRetornoManager(int id_documento, const QString &chave_acesso, bool consultarPorChave, const QString &modo, const QString &resposta,
                              TRetornoManager &retorno);
    QString descricaoSituacaoNFe(const QString &situacao);
    // A request of the service: caminho after "/ManagerAPIWeb/" (kind, operation and query, whose
    // values the caller encodes with CodificaURL); the answer as text. HTTP errors raise.
    QString managerGet(const QString &caminho);
    QString managerPost(const QString &caminho, const QStringList &campos);
    // The consultation by key; overridden by the sending flows' own reader once they exist.
    virtual TRetornoManager consultarDocumentoPorChave(int id_documento, const QString &chave);

    // Log pane, tabs, selection
    void exibirLog(const QString &texto, const QColor &cor);
    TQuery *queryAbaAtiva() const;
    bool abaCTeAtiva() const;
    bool abaMDFeAtiva() const;
    bool abaNFSeAtiva() const;
    TcxGridDBTableView *gridAtiva(TcxGridDBTableView *view) const;
    void b_SelecionarTodosClick(QObject *sender);
    void b_DesmarcarTodosClick(QObject *sender);
    void b_InverterSelecaoClick(QObject *sender);
    void Q_NFeAfterOpen(TDataSet *dataSet);
    void Q_RomaneioAfterOpen(TDataSet *dataSet);
    void btnCancelaClick(QObject *sender);
    TQuery *selecionarNFe();
    void selecionarRomaneio();
    void selecionarOrdemCompra();
    void habilitarBotoes(bool habilitar, bool manterDocumentos);
    void remarcarNotas(TDataSet *query);
    void verificaSelecaoExportaXml(TQuery *query);
    void verificaSelecaoExportaXMLCTe(TQuery *query);
    void verificaSelecaoReenviarEmail(TQuery *query);
    void verificaSelecaoReenviarEmailCTe(TQuery *query);
    void verificaSelecaoAutorizada(TQuery *query);
    void verificaSelecaoObservacoes(TQuery *query);
    bool verificaSelecaoEnvio(const QString &operacao);
    void observacoes();
    // The observation editor on one document of that kind ("NF" a note, "CT" a CT-e, "MDF" an
    // MDF-e).
    void abrirObservacoes(const QString &especie, const QVariant &id);
    void gerenciaObservacoes(TQuery *) {}

    // Opening checks and the communication panel
    void verificarModoManager();
    bool certificadoVencido(const QString &resposta);
    void exibirFalhaComunicacao(bool mostrar, const QString &texto);

    // Small workspace checks and lookups
    void VerificaVencimentoCertificado(const QString &tipo);
    void consultarNumeroAutomatico(const QString &tipo, QString &valor);
    QString GetNomeDiretorioTemp() const;
    bool verificaGuiaRecolhimento(double codigo_empresa, double id_ordem_compra_gado);
    bool existeGuiaRecolhimentoOrdemCompra(double id_ordem_compra_gado, double codigo_empresa) { return verificaGuiaRecolhimento(codigo_empresa, id_ordem_compra_gado); }
    bool apuracaoAbateFechada(double id_ordem_compra_gado);
    bool apuracaoSigSifFechada(double id_ordem_compra_gado) { return apuracaoAbateFechada(id_ordem_compra_gado); }
    void verificarDataFaturamento();
    void validaDataFaturamento(const QString &dataFaturamento, const QString &dataSaida, int codigoEmpresa);
    void HabilitarControleContingenciaEPEC(bool habilitar);
    bool permiteContingenciaFSDA(double codigo_empresa);
    // vPermiteContigenciaFSDA for the company of the active tab's current row.
    void atualizaPermiteFsda();
    void desabilitarItemCombo(TComboBox *combo, int indice, bool desabilitar);
    QString impressoraSelecionadaEDoc() const;
    void CopiarChaveAcesso1Click(QObject *sender);
    void DBText4Click(QObject *sender);
    void btnExportaRomaneioExcelClick(QObject *sender);
    void carregarMotivosContingencia();

    // E-mail lines, answer log lines and small document lookups
    void buscarEmailsNota(int id_nota, QString &destinatarios, QString &numero, QString &transportadora);
    // `lote`: the e-mails read for the note's batch (edoc_sql::emailsLoteNFe); read here when not given.
    void incluirEmailNFe(TNFe &nota, const edoc_sql::LeituraLote *lote = nullptr);
    void incluirEmailNFSe(TNFe &nota);
    void exibirRetornoManager(const TRetornoManager &retorno, const QString &prefixo);
    QString modeloDocumentoNota(double id_nota);
    double tipoDocumentoNota(double id_nota);
    void buscarXmlCancelamentoNFe(const QString &chave, QString &xml);

    // NF-e TX2 text
    void gerarTX2NFe(TNFe &rNFe);
    void adicionarTagsTX2(QStringList &lista, TDataSet *query);
    // `detalhes`: whether the note's items may have import declarations or export data.
    void gerarTX2ItensNFe(QStringList &lista, int id_nota, bool detalhes = true);
    void gerarTX2ReferenciasNFe(QStringList &lista, int id_nota);
    void gerarTX2CobrancaNFe(QStringList &lista, int id_nota);
    void gerarTX2ExportacaoNFe(QStringList &lista, int id_nota);
    void gerarTX2ObsContNFe(QStringList &lista, int id_nota);
    void gerarTX2DINFe(QStringList &lista, int id_item_nota);
    void gerarTX2AdicoesNFe(QStringList &lista, int id_item_nota);
    void gerarTX2AutorizacaoXMLNFe(QStringList &lista, int id_nota);
    void gerarTX2ExportacaoItemNFe(QStringList &lista, int id_item_nota);
    void gerarTX2ExportacaoIndiretaNFe(QStringList &lista, int id_item_nota);
    // `cartao`: whether the note may be paid by card through its order's checkout.
    // `agora`: the server's clock as the note's text read it (read here when not given).
    // `chave`: the note's row of its key read (edoc_sql::partesNFe) as the text read it (read here when not given).
    void gerarTX2PagamentoNFe(QStringList &lista, int id_nota, bool cartao = true, const QDateTime &agora = QDateTime(),
                              const edoc_sql::LinhaLida *chave = nullptr);
    void validarCategoriaNotaEntrada(int tpNF, int id_nota);
    void validarSerieEmitentePessoaFisica(int serie, bool pessoa_fisica);
    double gerarNumeroLote(QStringList &lista);
    void gravarTX2Nota(int id_nota, const QStringList &tx2);
    // The texts of a batch: while one lives, the notes' stored copies wait and are written
    // together, in one transaction, when it ends (whether the batch ends well or not).
    // `notas`, when given, are the notes the batch will write, in order: their keys, flags, items,
    // e-mails, headers and payment parts are read together, up to fifty at a time (a note whose
    // emission form the batch's own step writes before its text reads its key again).
    class LoteTX2NFe {
    public:
        explicit LoteTX2NFe(TF_eDoc &form, std::vector<int> notas = {});
        ~LoteTX2NFe();
        LoteTX2NFe(const LoteTX2NFe &) = delete;
        LoteTX2NFe &operator=(const LoteTX2NFe &) = delete;

    private:
        TF_eDoc &m_form;
        bool m_externo;  // inside a batch already: that one writes
    };
    void gravarCopiasTX2Nota();
    bool m_loteTX2 = false;
    QList<QPair<int, QString>> m_copiasTX2;
    // The batch's notes, and what is read together for the part of them that holds the note being
    // written (its notes' keys, optional parts' flags, items, e-mails and payment parts); none for
    // a note of no batch or of a part of one note.
    std::vector<int> m_notasLoteTX2;
    std::shared_ptr<edoc_sql::LeiturasParteNFe> m_parteTX2;
    edoc_sql::LeiturasParteNFe *parteTX2(int id_nota);
    // The form's own step has written the note's emission form: its key is read again.
    void notaEscritaTX2(int id_nota);
    // The headers read for the part that holds the note being written, and the binds they were
    // read with; the note's row when it still stands for the note (`chave` its key's read).
    std::shared_ptr<const edoc_sql::LeituraLote> m_cabecalhosLoteTX2;
    QList<QPair<QString, QVariant>> m_bindsCabecalhosLoteTX2;
    QSet<int> m_notasCabecalhosLoteTX2;
    std::shared_ptr<const edoc_sql::LeituraLote> cabecalhosLoteNFe(int id_nota, const QList<QPair<QString, QVariant>> &binds, const edoc_sql::LinhaLida &chave);
    std::vector<int> parteLoteTX2(int id_nota) const;
    QDateTime dataVigenciaNotaTecnica(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente);
    static bool notaTecnicaVigente(const QDateTime &vigencia);
    static bool notaTecnicaVigente(const QDateTime &vigencia, const QDateTime &agora);
    QDateTime lerVigenciaNotaTecnica(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente);
    QHash<QString, QPair<QDateTime, QElapsedTimer>> m_vigencias;
    // First letter of the environment the status shows; "P" before any status.
    QString letraAmbiente() const;
    // Standard Base64 of SHA-1 over the technician's code followed by the 44-digit key.
    static QString hashCSRT(const QString &csrt, const QString &chave);
    QString hashCSRTNota(int codigo_empresa, const QString &chave);
    // Companies whose missing technician code the current batch has already reported.
    QSet<int> m_csrtAusenteAvisado;
    // The UTC offset ("-04:00") of a state at a local moment: its zone's, summer time included,
    // else its fixed offset, else "-03:00".
    QString fusoHorario(const QString &uf, const QDateTime &momento);

    // NF-e sending, situation updates, resolve and discard
    void btnEnviaClick(QObject *sender);
    void btnResolveClick(QObject *sender);
    void enviarNFe(TQuery *query);
    TRetornoManager enviarLoteNFe(TQuery *query);
    TRetornoManager enviarUmaNFe(int id_nota, const QString &chave);
    void aplicarSituacaoNFe(const TRetornoManager &retorno, bool reenviar);
    void resolverNFeFacade(TQuery *Q_Notas);
    TRetornoManager resolverUmaNFe(int id_nota, const QString &chave);
    void descartarNFe(const QString &chave);
    TRetornoManager consultarNFe(const QString &chave, double id);
    void setarSituacaoNFeProcessamento(double id_nota);
    void setarSituacaoNFeDigitacao(double id_nota);
    void setarSituacaoNFeDenegada(double id_nota);
    void setarSituacaoNFeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoNFeCancelada(const TRetornoManager &retorno);
    // Stores a note's cancellation with its XML; `registrar` false when the flow already ran the
    // database's cancellation of the note.
    void setarSituacaoNFeCancelada(const QString &chave_acesso, const QString &numero_protocolo_cancelamento, const QString &data_cancelamento,
                                   double id_nota_fiscal, bool registrar = true);
    void gravarXMLNFe(const TRetornoManager &retorno);
    void validarRegraTransportadora(double id_nota);
    // The answer lines of a batch consultation, each read against the selection by its key.
    TRetornoManager aplicarRespostaLote(const QString &resposta, TQuery *selecao, bool reenviar, bool primeira, int id_nota, const QString &chave);

    // Around a sent batch: carriers' e-mail and the supplier-payment steps
    void EnviarEmailTransportadora(TQuery *selecao);
    void validarPreAutorizacoesSupplierPay();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    void cancelarSupplierPay(double id_nota_fiscal);
    void passoSupplierPay(const char *procedimento, const QString &inicio, const QString &fim);
    // Trip monitoring and traceability of the selection's load lists, through `integracaoViagem`
    // (tests set one; none set: the transport subsystem's clients).
    class IIntegracaoViagem *integracaoViagem = nullptr;
    class IIntegracaoViagem &viagem();
    std::unique_ptr<TQuery> romaneiosMonitoramento();
    double empresaAbaAtiva();
    void BtnMonitoramentoClick(QObject *sender);
    void enviarXMLMonitoramentoViagem();
    void cancelarIntegracaoViagemMonitoramento();
    void enviarXMLSafeTrace();

    // Service status, emission mode and contingency indicators
    void consultarStatusNFe();
    QString validarStatus(const QString &retorno);
    void alterarModoNFe(const QString &descricao);
    void validarModo(const QString &retorno);
    void carregarModosNFe();
    TFormaEmissao formaEmissaoNFe();
    QString motivoContingencia() const;
    void setarFormaEmissaoNota(double id_nota, int forma);
    void aplicarFormaEmissaoNFe(TNFe &nota);
    void comboModoChange(QObject *sender);
    void comboModoCloseUp(QObject *sender);
    void comboModoDrawItem(TComboBox *combo, int index, QPainter *painter, const QRect &rect, bool selected);
    int m_indiceEscolhido = -1;  // the item the list was closed on
    void btnAtualizaStatusClick(QObject *sender);
    void TimerAtualizaStatusTimer(QObject *sender);
    void TimerStandByTimer(QObject *sender);
    void TrataIndicadoresContingencia(const TFormaEmissao &Forma_Emissao);
    void exportarXmlNFe(const QString &chave, const QString &caminho, double id);
    TLabel *lblTextoDocumentosPendentes = nullptr;
    TButton *btnContingencia = nullptr;
    void btnContingenciaClick(QObject *sender);

    // Point-of-sale coupons (NFC-e, and NF-e issued from a coupon): public operations that the
    // point of sale, the document-manager screen and the sending thread call after
    // setarParametrosEDocNFCe, each with its own log pane (none: nothing is shown). Their
    // statements run on the host's coupon connection (Global_Library's DBXConnection).
    TTipoConexao FtipoConexao = TTipoConexao::tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oeGerenciadoreDOC;
    TQuery *Q_Parametros_NFCe_DBE = nullptr, *Q_Cancelamento_NFCe = nullptr;
    // The coupon connection; raises when the host has handed none over.
    TDatabase *conexaoCupom();
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV, TOrigemEnvio_Log Origem_Envio_log);
    void CarregarMotivosContingenciaNFCe(TComboBox *Combo);
    TStatusNFCe ConsultarStatusNFCe(TRichEdit *mmFita);
    TStatusNFCe ValidarStatusNFCe(const QString &retorno);
    TStatusNFCe ConsultarStatusNFe(TRichEdit *mmFita);
    TStatusNFCe ValidarStatusNFeParametros(const QString &retorno);
    QString ConsultarStatusNFeParametros();
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    void SetarModoManagerNFCe(const QString &modo);
    void AlterarModoNFeParametros(const QString &modo);
    void AtualizarTipoEmissaoPDVs(const QString &TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa, const QString &Motivo_Contingencia,
                                  const QDateTime &Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, const QString &TipoEmissao, double IdUsuario, double CodigoEmpresa, const QString &Motivo,
                               const QString &Usuario, const QString &ContingenciaForma, TTipoConexao TipoConexao);
    QDateTime fDataServidor();
    QDateTime ServerDate();
    // Answers, situations and the operation log of a coupon
    void RegistrarLogNFCe(const QString &Ocorrencia, TRichEdit *mmFita, double idCupom);
    void consultarChaveNFCe(const QString &chave, TTipoEnvioNFCe tipo, TRetornoManager &retorno, double id_cupom);
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString &chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    void lerRetornoConsultaNFCe(const QString &resposta, TRetornoManager &retorno, double id_cupom);
    QString descricaoSituacaoNFCe(const QString &situacao);
    void aplicarSituacaoNFCe(const TRetornoManager &retorno, TRichEdit *mmFita, TTipoEnvioNFCe tipo);
    void setarSituacaoNFCeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoNFCeDenegada(double id_cupom);
    void setarSituacaoNFCeDigitacao(double id_cupom);
    void setarSituacaoNFCeProcessamento(double id_cupom);
    void setarSituacaoNFCeNaoTransmitida(double id_cupom);
    void setarSituacaoNFCeCancelada(const QString &data_cancelamento, const QString &motivo, const QString &usuario, double id_cupom);
    void GravarXMLRetornoSefaz(const QString &XMLEnvio_RetornadoSEFAZ, const QString &RetornoSEFAZ, double id_cupom);
    static QString limparXMLRetorno(const QString &texto);
    // Cancellation, discard and number-range voiding
    void CancelarNFCe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, TRichEdit *mmFita, const QString &UserName,
                      TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString &chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString &Serie, const QString &NotaIni, const QString &NotaFin, const QString &motivo, bool MostrarExcecao,
                                   TTipoEnvioNFCe TipoEnvio);
    bool verificarFechamentoCaixa(double id_cupom);
    // Printing, preview, e-mail and XML
    QString ImprimirNFe_NFCeManagerEdoc(const QString &ID_CUPOM, const QString &chave_acesso, TTipoEnvioNFCe TipoEnvio, const QString &TipoImpressao);
    void ImprimirNFCe(const QString &chave_acesso, TRichEdit *mmFita);
    void PreviewNFCe(const QString &chave_acesso, TRichEdit *mmFita);
    void EnviarEmailNFCe(double idCupom, const QString &Emails, const QString &Chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    void RecuperarXMLNFCe(const QString &chave_acesso, TRichEdit *mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    // The coupon as TX2 text (NFC-e or NF-e of a coupon) and its lookups
    void gerarTX2NFCe(TNFCe &cupom, TRichEdit *mmFita);
    // What the text's parts ask of the coupon, read once for it on the coupon connection.
    struct TCupomTX2 {
        double id = 0;
        double empresa = 0;
        QString modelo;         // the code of its document model
        QString email;
        bool comParametros = false;  // the company's parameters, when it has them
        QString ambiente, versaoXml, versaoXmlNFCe;
        // Technical note 2020.006 in the text's environment: version 1.00's day (the zero date
        // when it has none), and 1 when 1.10 or 1.20 is in force today.
        QDateTime vigencia100;
        int notaTecnica110 = 0, notaTecnica120 = 0;
        QDateTime agora;  // the server's clock as the coupon was read (invalid when it was not found)
    };
    TCupomTX2 lerCupomTX2(double id_cupom, const edoc_sql::Leitura &cabecalho);  // from the header's columns (gerarTX2NFCe)
    // The totals of the coupon's item rows (`itens`); `leiaute310` for an NF-e of layout 3.10,
    // `regime` the company's tax regime (-1 when it has none).
    void adicionarTotaisTX2NFCe(QStringList &lista, bool leiaute310, int regime, const edoc_sql::Leitura &itens);
    void adicionarItensTX2NFCe(QStringList &lista, TRichEdit *mmFita, const TCupomTX2 &cupom, const edoc_sql::Leitura &itens);
    void adicionarPagamentosTX2NFCe(QStringList &lista, const TCupomTX2 &cupom);
    void adicionarEmailTX2NFCe(QStringList &lista, TRichEdit *mmFita, TTipoEnvioNFCe tipo, const TCupomTX2 &cupom);
    QDateTime dataVigenciaNotaTecnicaFD(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente);
    QString ambienteCupom();  // the environment caption, else the NFC-e status's, else "P"
    bool existeCST900Cupom(double id_cupom);
    // Sending, resolving and resending a coupon; CF-e SAT
    bool exceptionStandBy = false;
    bool EnviarNFCe(double idCupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio);
    QString ResolverNFCe(double id_cupom, const QString &chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, const QString &UserName, TTipoEnvioNFCe TipoEnvio,
                      int docPendente);
    void TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    TRetornoManager EnviarCFeSAT(double id_Cupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio);
    bool ReenviarCFe(double idCupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, const QString &UserName, TTipoEnvioNFCe TipoEnvio);
    void CancelarCFe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, TRichEdit *mmFita, const QString &UserName,
                     TTipoEnvioNFCe TipoEnvio);

    // Cancellation: the dialog's data, the "Cancela" facade and its checks, one note or CT-e at
    // the service, the database's records
    struct DadosCancelamento {
        QString justificativa, motivo;
        int reimprime = 0, id_recepcao_produto = 0, sequencial_pedido_destino = 0;
        bool cancelamento_nota = false;
    } m_dadosCancelamento;
    QString m_mensagemCancelamento, m_mensagemCancelamentoCTe;
    QString vTipoCancelamento = QStringLiteral("0");  // "1" when a selected note is an outgoing one
    TQuery *Q_cancelamento = nullptr, *Q_cancelamentoCTe = nullptr, *Q_MDFeDocumentos = nullptr, *Q_CTeSelecionado = nullptr;
    class TF_eDocCancelamento *m_dialogoCancelamento = nullptr;  // while a cancellation runs
    void dadosCancelamento(const QString &justificativa, const QString &motivo, int reimprime, int id_recepcao_produto, int sequencial_pedido_destino,
                           bool cancelamento_nota);
    void cancelarFacade();
    void verificaSelecaoCancelamento(TQuery *query);
    void gerenciaCancelamento(TQuery *query);
    void verificaSelecaoCancelamentoCTe(TQuery *query);
    void gerenciaCancelamentoCTe(TQuery *query);
    // The insurance endorsement of the selected CT-e after their cancellation.
    void averbaCanceladosCTe();
    void cancelarNFe(const QString &chave_acesso, double id_nota);
    void cancelarCTe(double id_cte);
    void validaRetornoCancelamento(const QString &retorno, const QString &chave_acesso, TRetornoManager &resultado, double id_nota);
    void registrarCancelamentoNFe(int id_nota_fiscal, const QDateTime &data_cancelamento);
    void registrarCancelamentoCTe(int id_cte, const QString &data_cancelamento);
    void atualizarNumeroNota(TDataSet *query);
    void cancelarNotaImpressa(double id_nota_fiscal);
    bool VerificaBO(int id_nota_fiscal);
    bool documentoVinculadoMDFe(double id_cte, double id_nota_fiscal);
    bool possuiTituloReceberBaixado(double id_cte);
    int documentoEmitidoForaSistemaCTe(double id_cte);

    // CT-e: the situation setters, the tabs and their entry points, selection, consultation, status
    TcxGrid *cxGridCTe = nullptr, *cxGridViagem = nullptr;
    TcxGridDBTableView *cxGridDBTCTeAvulso = nullptr, *cxGridDBTViagem = nullptr;
    TDataSource *DS_Cte = nullptr, *DS_Viagem = nullptr;
    void setarSituacaoCTeProcessamento(double id_cte);
    void validaRetornoCancelamentoCTe(const QString &retorno, QString &codigo, double id_cte);
    void setarSituacaoCTeCancelado(const QString &chave_acesso, const QString &tipo, double id_cte);
    void setarSituacaoCTeDigitacao(double id_cte);
    void setarSituacaoCTeDenegado(double id_cte);
    void setarSituacaoCTeAutorizado(const TRetornoManager &retorno);
    void gerenciarCTe();
    void gerenciarViagem();
    TQuery *selecionarCTe();
    void remarcarCTe(TDataSet *query);
    TRetornoManager consultarCTe(const QString &chave, double id_cte);
    QString consultarXMLCancelamentoCTe(const QString &chave);
    static QString extrairXMLEventoCTe(const QString &texto);
    void consultarStatusCTe();
    void exibirStatusCTe(const QString &retorno);

    // CT-e as TX2 text, its checks, the send and resolve flows, the mode and status routing
    double gerarLoteCTe(QStringList &lista);
    void gerarTX2CTe(TCTe &rCTe);
    // The texts of a batch, each table read once for up to fifty CT-e and their texts stored in
    // one go; `inicia` is called with each CT-e as its text is begun, `pronto` once it is stored,
    // in the batch's order.
    void gerarTX2CTes(const std::vector<TCTe *> &ctes, const std::function<void(TCTe &)> &pronto = {},
                      const std::function<void(TCTe &)> &inicia = {});
    void gravarTX2CTes(const std::vector<TCTe *> &ctes);
    // A group's lines of one CT-e, taken from its part's readings.
    void gerarTagsCTeComponentes(TCTe &cte, const edoc_sql::LeituraLote &lote);
    void gerarTagsCTeCarga(TCTe &cte, const edoc_sql::LeituraLote &lote);
    void gerarTagsCTeSeguro(TCTe &cte, const edoc_sql::LeituraLote &lote);
    void gerarTagsCTeDocAnterior(TCTe &cte, const edoc_sql::LeituraLote &emissores, const edoc_sql::LeituraLote &anteriores);
    void gerarTagsCTeMultimodal(TCTe &cte, const edoc_sql::LeituraLote &lote);
    void gerarTagsCTeComplemento(TCTe &cte, const edoc_sql::LeituraLote &complementos, const edoc_sql::LeituraLote &componentes);
    void gerarTagsCTeValePedagio(TCTe &cte, const edoc_sql::LeituraLote &lote);
    void adicionarEmailDestinatarioCTe(TCTe &cte, const edoc_sql::LeituraLote &emails);
    bool validaTagsCTe(const QString &numero, int id_cte);
    static bool ufValida(const QString &uf);
    bool servicoParalisado(const QString &resposta);
    void enviarFacade();
    void resolverFacade();
    bool verificaSelecaoCTe(const QString &operacao);
    void enviarCTe(TQuery *selecao);
    TRetornoManager enviarLoteCTe(TQuery *selecao);
    void setarFormaEmissaoCTe(TCTe &cte);
    void aplicarSituacaoCTe(const TRetornoManager &retorno, bool descartarDigitacao);
    void gravarXMLCTe(const TRetornoManager &retorno);
    void resolverCTe(TQuery *selecao);
    TRetornoManager resolverUmCTe(int id_cte, const QString &chave);
    void descartarCTe(const QString &chave);
    void exibirResultadoCTe(const TRetornoManager &retorno);
    void carregarModosCTe();
    TFormaEmissao formaEmissaoCTe();
    QString retornaModoCTe();
    void alterarModoCTe(const QString &descricao);
    void alterarModoFacade();
    void atualizarStatusFacade();
    // The insurance endorsement of the sent or resolved CT-e: its own subsystem's client (none
    // set: nothing is endorsed).
    class IAverbacaoSeguroCTe *averbacaoSeguro = nullptr;
    // The endorsement run of the ticked CT-e and of the pending cancellations ("Averbar Seguro").
    TButton *btnAverbarSeguro = nullptr, *btnAverbarSeguroManual = nullptr;
    TQuery *Q_CtePendenteAverbacaoSeguro = nullptr, *Q_insereAverbacao = nullptr, *Q_ExcluiAverbacao = nullptr;
    void criaAverbacaoSeguro();
    void btnAverbarSeguroClick(QObject *sender);
    void averbarSeguroCTeFacade(TQuery *selecao);
    void averbarSeguroCTe(TQuery *selecao);
    TQuery *selecionarCTeAverbacaoPendente();
    void gravarRetornoAverbacao(const struct TXMLAverbacao &retorno, bool cancelamento, double id_cte);
    // Printing without NF-e: cancelling printed notes ("Integral" reprints nothing, "Formulário"
    // asks for the form again) and the printing buttons.
    TButton *BtnCancelaIntegral = nullptr;
    void BtnCancelaIntegralClick(QObject *sender);
    void BtnCancelaFormularioClick(QObject *sender);
    void cancelarImpressao(int pImprime);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // Printing without NF-e: the ticked notes in entry, each by the layout its category names, on
    // the "Custom" 18 × 18 cm form of the preference's printer, after the first form's number is
    // confirmed; the panel's groups "Operações", "Cancelamento" and "Extras".
    TButton *btnComprovantePy = nullptr, *btnDocumentosPy = nullptr;
    TQuery *Q_NotaFiscal = nullptr, *Q_ItemNota = nullptr, *ppQ_Reports = nullptr;
    class TCustomReport *CurrentReport = nullptr;  // the note being printed; replaced for every note
    void criaPainelImpressao();
    void btnImprimeNotaClick(QObject *sender);
    void imprimirNotasLayout(TQuery *selecao);
    bool verificaSelecaoImpressao();
    QString impressoraNotasLayout();
    void AtribuiPropriedadesImpressora();
    void CriaNovoReport();
    void removerPipelinesNota();
    void criarPipelinesNota(double id_nota_fiscal);
    void Q_NotaFiscalAfterScroll(TDataSet *dataSet);
    void setarSituacaoNFeImpressa(double id_nota_fiscal);
    TQuery *Q_VerificaFat_NFe_CTe = nullptr;
    // MDF-e: technical notes in force, the TX2 text, the tab and its commands, trips' MDF-e
    bool dadosMDFe(double id_mdfe, double &codigo_empresa, QString &modelo);
    QDateTime dataVigenciaNotaTecnicaMDFe(const QString &codigo, double id_mdfe, double versao);
    bool notaTecnicaVigenteMDFe(const QString &codigo, double id_mdfe, double versao);
    bool nt2021001VigenteMDFe(double id_mdfe);
    void gerarTX2MDFe(TMDFe &rMDFe, double lote);
    // The texts of a batch, each table read once for up to fifty manifests and their texts stored
    // in one go; `inicia` is called with each manifest as its text is begun, `pronto` once it is
    // stored, in the batch's order.
    void gerarTX2MDFes(const std::vector<TMDFe *> &mdfes, double lote, const std::function<void(TMDFe &)> &pronto = {},
                       const std::function<void(TMDFe &)> &inicia = {});
    void gravarTX2MDFes(const std::vector<TMDFe *> &mdfes);
    TcxGrid *cxGridMDFe = nullptr;
    TcxGridDBTableView *cxGridDBTVMDFe = nullptr;
    TDataSource *DS_MDFe = nullptr;
    TQuery *Q_MDFeSelecionado = nullptr, *Q_MDFeEmail = nullptr, *Q_VerificaFatVia_MDFe = nullptr;
    TButton *btnObservacaoMDFe = nullptr;
    TLabel *LblDanfeDacte = nullptr;
    int v_sequencial_viagem_selecionada = 0;
    int v_romaneio_mdfe_verificado = 0;  // the load list whose manifests the tab was last given
    void gerenciarMDFe();
    TQuery *selecionarMDFe();
    void marcarTodosMDFe(int valor);
    void inverterSelecaoMDFe();
    void Q_MDFeAfterOpen(TDataSet *dataSet);
    void carregarModosMDFe();
    void verificaSelecaoExportaXMLMDFe(TQuery *selecao);
    void exportarXMLMDFe(const QString &chave, const QString &pasta);
    // Into the given folder, or (none given) the one the user picks; a cancelled pick exports nothing.
    void exportarXMLSelecaoMDFe(const QString &pasta);
    void verificaSelecaoReenviarEmailMDFe(TQuery *selecao);
    void gerenciaReenvioEmailsMDFe(TQuery *selecao);
    void enviarEmailMDFe(const QString &chave, double id_mdfe, const QString &numero);
    void btnObservacaoMDFeClick(QObject *sender);
    void verificaSelecaoObservacaoMDFe(TQuery *selecao);
    void previewMDFe();
    // A PDF of the service's own host, checked to be one, into `arquivo`.
    void baixarPDFManager(const QString &endereco, const QString &arquivo);
    void verificaMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem);
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    void Q_ViagemAfterScroll(TDataSet *dataSet);
    // MDF-e sending, resolve, the situation setters, status and emission mode
    void enviarMDFe(TQuery *selecao);
    bool verificaSituacaoMDFe(const QString &operacao);
    TRetornoManager gerarLoteMDFe(TQuery *selecao);
    double proximoLoteMDFe();
    void setarFormaEmissaoMDFe(TMDFe &rMDFe);
    void resolverMDFe(TQuery *selecao);
    TRetornoManager resolverDocumentoMDFe(int id_mdfe, const QString &chave);
    TRetornoManager consultarMDFe(const QString &chave, double id_mdfe);
    void aplicarRetornoMDFe(const TRetornoManager &retorno, bool descartar);
    void gravarXMLMDFe(const TRetornoManager &retorno);
    void exibirRetornoMDFe(const TRetornoManager &retorno);
    void descartarMDFe(const QString &chave);
    void marcarSelecionadosMDFe(TDataSet *selecao);
    void consultarStatusMDFe();
    void lerStatusMDFe(const QString &resposta);
    void alterarModoMDFe(const QString &modo);
    TFormaEmissao formaEmissaoMDFe();
    void setarSituacaoMDFeProcessamento(double id_mdfe);
    void setarSituacaoMDFeDigitacao(double id_mdfe);
    void setarSituacaoMDFeAutorizado(const TRetornoManager &retorno);
    void setarSituacaoMDFeDenegado(double id_mdfe);
    void setarSituacaoMDFeEncerrado(const TRetornoManager &retorno);
    void setarSituacaoMDFeCancelado(double id_mdfe, const QString &chave);
    QString buscarXMLCancelamentoMDFe(const QString &chave);
    // MDF-e events: cancellation, closing and a further driver
    TQuery *Q_CancelamentoMDFe = nullptr, *Q_EncerramentoMDFe = nullptr, *Q_DadosCondutorMDFe = nullptr;
    QString m_mensagemCancelamentoMDFe;  // the text of the last cancellation answer
    void verificaSelecaoCancelamentoMDFe(TQuery *selecao);
    void gerenciaCancelamentoMDFe(TQuery *selecao);
    void cancelarMDFe(double id_mdfe);
    QString validaRetornoCancelamentoMDFe(const QString &resposta, double id_mdfe);
    void btnEncerraClick(QObject *sender);
    void encerrarFacade();
    void encerrarSelecionadosMDFe(TQuery *selecao);
    void encerrarMDFe(double id_mdfe);
    void btnInserirCondutorClick(QObject *sender);
    void inserirCondutorMDFe();
    QVariant pesquisarCondutor();
    void gravarCondutorMDFe(TQuery *condutor, double id_mdfe);
    // NFS-e: the RPS as TX2 text, the batch send with the municipal key, resolve, discard, the
    // tab and its e-mails
    bool cidadeTarmindo() const;
    void gerarNFSe(TNFe &rNFe);
    void adicionarImpressoraTX2(TNFe &rNFe);
    QString cnpjEmpresaNFSe() const;
    void enviarNFSeFacade(TQuery *selecao);
    void resolverNFSeFacade(TQuery *selecao);
    void atualizarStatusNFSe();
    void enviarLoteNFSe(TQuery *selecao);
    void resolverNFSe(TQuery *selecao);
    void lerRetornoNFSe(const QString &resposta, TRetornoManager &retorno, double id_nota = 0);
    void aplicarSituacaoNFSe(const TRetornoManager &retorno);
    void descartarNFSe(double id_nota);
    QString consultarHandleNFSe(double id_nota);
    QString consultarNFSeHandle(const QString &handle);
    QString consultarNFSeIntegracao(const QString &id);
    QString consultarNFSeRps(const QString &cnpj, const QString &numero, const QString &serie);
    QString consultarNFSeExistente(const QString &resposta);
    static bool nfseLocalizada(const QString &resposta);
    QString numeroRpsDoHandle(const QString &handle, TQuery *selecao);
    void informarChaveNFSe(const QString &numeroRps);
    TcxGrid *cxGridNFSe = nullptr;
    TcxGridDBTableView *DBTVNFSe = nullptr;
    TDataSource *DS_NFSe = nullptr;
    TQuery *Q_email = nullptr;
    void criaAbaNFSe();
    void Q_NFSeAfterOpen(TDataSet *dataSet);
    bool gerenciarNFSe(int id_nota_fiscal);
    TQuery *selecionarNFSe();
    void verificaSelecaoReenviarEmailNFSe(TQuery *query);
    void gerenciaReenvioemailsNFSe(TQuery *query);
    void gerenciaEnvioemailsNFSe(TQuery *query);
    void enviarEmailNFSeEntidade(double id_nota, const QString &nome, const QString &numero, double id_entidade);
    // The NFS-e conference report's data: the note, its invoices and items, reopened per note by
    // the group header and the detail band.
    TQuery *Q_DanfeConferenciaNFSe = nullptr, *Q_DanfeConferenciaFatura = nullptr, *Q_DanfeConferenciaItem = nullptr;
    void criaConsultasRelatorioNFSe();
    void ppGroupHeaderBand9BeforePrint(QObject *sender);
    void ppDetailBand19BeforePrint(QObject *sender);

    // After sending: the slips of the authorised notes, the clients' shipment files, the card-sale
    // checks and capture, and undoing the billing of ticked notes in entry.
    void gerarBoletosAposEnvio(TQuery *selecao);
    void gerarEnviarBoletos(TQuery *selecao, int operacao);
    bool contasBoletoHomologadas();
    QString tipoRemessaContaPadrao();
    // The slip run of the slip form (its operation; Enviar true, SomenteLinhaDigitavel false); none
    // set: the form's own GerenciarGeracaoBoleto.
    std::function<bool(TF_eDocImpressaoBoleto &formulario, int operacao)> geracaoBoletos;
    // The registration of the selected notes' slips at the slip-registration service, which
    // writes its own log lines (none set: incluirBoletosPlugBoletoNotas).
    IRegistroBoletos *registroBoletos = nullptr;
    void incluirBoletosPlugBoleto();
    void enviarArquivosExpedicao(TQuery *selecao);
    void gerarArquivoExpedicao(TQuery *campos, const QString &numero, double empresa, const QString &nome, double id_layout, double id_nota,
                               double id_entidade);
    void gravarNotificacaoExpedicao(const QString &arquivo, const QString &destinatario, double codigo_empresa, const QString &numero_documento,
                                    const QString &chave);
    QString formatoLayoutArquivo(double id_layout);
    int FcontrolaExibicaoMSGExpedicao = 0;
    bool vExisteAutoTexto = false;
    // The card checkout's "ConsultarPagamento" and "CapturarTransacao" of an order: "OK" or the
    // error text (none set: TCieloCheckout).
    std::function<QString(const QString &operacao, const QString &sequencial_pedido)> checkoutCartao;
    void consultarVendasCartao();
    void capturarVendasCartao();
    TButton *btnDesfazer = nullptr;
    void btnDesfazerClick(QObject *sender);
    void verificaSelecaoFaturamento(TQuery *query);
    void restaurarControleICMSST(const QString &sequencial_nota_saida);
    void excluirControleICMSST(const QString &sequencial_nota_saida);
    void postarReclassificacao(const QString &id_romaneio, const QString &operacao);
    bool romaneioPossuiItensLote(double id_romaneio);

    // Printing and preview of the selection by kind: the service prints or renders PDFs, the
    // others go to the conference reports (NF-e, NFS-e, DACTE and the manual CT-e report).
    void imprimeFacade();
    void previewFacade();
    void previewNFe();
    void previewNFSe();
    void previewCTe();
    void configurarUnidadeTributada();
    QString impressoraSelecionada() const { return impressoraSelecionadaEDoc(); }
    class TCustomReport *Relatorio = nullptr, *RelatorioNFSe = nullptr, *DacteConferencia = nullptr, *ppRCT = nullptr;
    class TReportLabel *lblTitulo1 = nullptr, *lblTitulo2 = nullptr, *lblTitulo3 = nullptr, *lblPaginaDacte = nullptr, *lblPaginaRCT = nullptr;
    class TReportImage *ppImage2 = nullptr, *ppImage4 = nullptr, *ppImageRelatorio = nullptr, *ppImageNFSe = nullptr;
    TQuery *Q_DanfeConferencia = nullptr, *Q_DacteConferencia = nullptr, *Q_DocDacte = nullptr, *Q_ServicoDacte = nullptr,
           *Q_DacteTransportador = nullptr;
    int m_contadorDacte = 0;  // the sheet counter shown after "1/" on the DACTE pages
    void criaImpressao();
    void RelatorioBeforePrint();
    void ppDetailBand2BeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppHeaderBand1BeforePrint(class TReportLabel *pagina);
    void ppDetailBand4BeforePrint();
    void Q_DacteConferenciaAfterOpen(TDataSet *dataSet);
    // The documents after billing ("Documentos") and the certificates.
    void btnDocumentosClick(QObject *sender);
    void BtnCertificadosClick(QObject *sender);
    void criaDocumentos();
    void criaCartaFrete();
    void criaComprovantes();
    void criaAbas();
    bool titulosBaixados();
    QString sql_impressao_duplicata;
    TQuery *Q_Documentos_Financeiros = nullptr, *QVoucher = nullptr, *Q_Relatorio = nullptr;
    class TCustomReport *ppVoucher = nullptr, *ppRelatorio = nullptr;
    // Runs the trade-bill layout of that export name (lower case, "ex_edoc_" read as "ex_") for
    // the notes under key 8 with this workspace's statement in sql_impressao_duplicata; false when
    // it cannot be run. The module's layouts print from the invoiced-notes form, so none is run
    // from here unless one is set (none set: "Não foi possível executar a impressão...").
    std::function<bool(const QString &exportacao, TF_eDoc *workspace)> impressaoDuplicata;
    // The document-template dialog of the selected CT-e (none set: TF_eDocImpressaoDocumentos,
    // shown modally) and the certificate and permit form of one note (none set:
    // TF_Rel_Nota_Avulsa_Certificado_Inspecao, shown modally on the current selected note).
    std::function<void(TF_eDoc *workspace)> impressaoDocumentosCTe, certificadoNota;
    // Freight letters: the first print records an issue, a reprint goes through the second-copy
    // control; the texts and header of the letter; the entry notes of the printed letters.
    void imprimeCartaFrete(bool p_imprimir);
    void registrarEmissaoCartaFrete(double sequencial_carta_frete);
    void controlarReimpressaoCartaFrete(bool p_imprimir);
    void imprimirSegundaViaCartaFrete(bool p_imprimir) { controlarReimpressaoCartaFrete(p_imprimir); }
    void ppCartaFreteBeforePrint();
    void exibirCabecalhoCartaFrete();
    void retirarCabecalhoCartaFrete();
    void geraNotaEntradaCartaFrete();
    TQuery *Q_CartaFrete = nullptr, *Q_CartaFreteImpressa = nullptr, *qryImpressaocartaFrete = nullptr;
    class TCustomReport *ppCartaFrete = nullptr;
    TDataSet *m_cartaFreteAtual = nullptr;  // the letters the report prints
    class TReportMemo *ppMemo1 = nullptr, *ppMemo2 = nullptr, *ppMemo3 = nullptr;
    class TReportLabel *pplblcontrato = nullptr, *ppLabel278 = nullptr, *pplblSemValor1 = nullptr, *pplblSemValor2 = nullptr, *pplblSemValor3 = nullptr;
    // Fuel orders of the ticked trip CT-e, two to a page, and the commitment term of the ticked
    // load lists printed from its document model without showing the document form.
    void previewAbastecimentoViagem(bool p_imprimir);
    void criaAbastecimento();
    void ppDetailBand12BeforePrint();
    void btnTermoCompromissoClick(QObject *sender);
    TQuery *Q_CTE_Viagem_Abastecimento = nullptr;
    class TCustomReport *ppRViagemAbastecimento = nullptr;
    class TReportImage *ppImage1 = nullptr;
    class TReportLine *ppLinhaDivisoria = nullptr;
    // Delivery receipts in blocks of items, the receipt-stub list and the pending stubs.
    void btnComprovanteClick(QObject *sender);
    void imprimeComprovante(int linhas, bool Visualiza);
    void imprimirCanhotos(bool Visualiza);
    int geraDocSemValidadeFiscal(double id_nota_fiscal);
    TQuery *Q_ComprovanteQuebra = nullptr, *Q_Comprovante = nullptr, *Q_ComprovanteTitulos = nullptr, *Q_ComprovanteTotal = nullptr,
           *Q_ComprovanteRastreabilidade = nullptr, *Q_Canhotos = nullptr;
    class TCustomReport *ppComprovante = nullptr, *ppCanhotos = nullptr;
    class TReportBand *ppFooterBand4 = nullptr, *ppGroupFooterBand4 = nullptr;
    class TReportLabel *lblVia = nullptr, *lblPaginaComprovante = nullptr, *lblContinua = nullptr, *lblQtdeItens = nullptr, *lblTotalComprovante = nullptr;
    int m_detalhesNaPagina = 0, m_paginaComprovante = 0;
    void ppDetailBand8BeforePrint();
    void ppTitleBand4BeforePrint();
    void ppDetailBand10AfterPrint();
    void ppGroupFooterBand4BeforePrint();
    void ppSummaryBand5BeforePrint(bool &imprime);
    void ppSummaryBand5AfterPrint();
    void Q_CanhotosAfterOpen(TDataSet *dataSet);
    // Page changes, the trip page of a load list, the trip buttons and the printing preference.
    void PageControl1Change(QObject *sender);
    void configurarAbaAtiva();
    void Q_RomaneioAfterScroll(TDataSet *dataSet);
    void verificarViagemRomaneio(int sequencial_romaneio);
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    void btnDesfazerFaturamentoCTeClick(QObject *sender);
    void desfazerFaturamentoCTe(int id_viagem, double id_cte);
    void btnObservacoesViagemClick(QObject *sender);
    void verificaSelecaoObservacoesCTe(TQuery *selecao);
    void carregarPreferenciasImpressao();
    // The entity of the user's employee row, which the printing preference belongs to (0: none).
    double entidadePreferenciaUsuario();
    void CheckUtilizaImpressaoEdocClick(QObject *sender);
    void carregarImpressoras(const QString &lista, const QString &atual);
    void ComboBoxImpressorasCloseUp(QObject *sender);
    void gravarPreferenciasImpressao();
    void Q_ViagemAfterOpen(TDataSet *dataSet);
    void FormClose(TCloseAction &action) override;
    TQuery *Q_ViagensRomaneio = nullptr, *Q_ViagemCteNfe = nullptr, *Q_UsuarioPreferencias = nullptr;
    TButton *btnDesfazerFaturamentoCTe = nullptr, *btnObservacoesViagem = nullptr;
    double m_entidadePreferencia = 0;
    QString m_impressoraPreferencia;  // the preference's printer, as last chosen
    bool m_viagemRomaneio = false;  // Q_Viagem holds the CT-e of a load list's notes
    // XML export, e-mail resend and number-range voiding by kind.
    void inutilizarFacade();
    void exportarXmlFacade();
    void gerenciaExportacao(TQuery *query, const QString &caminho);
    void exportarXmlCTe(const QString &chave, const QString &caminho);
    void reenviarEmailFacade();
    void gerenciaReenvioemails(TQuery *query);
    void reenviarEmailNFe(const QString &chave, const QString &destinatario, const QString &numero, double id_entidade);
    void gerenciaReenvioEmailsCte(TQuery *query);
    void enviarEmailCTe(const QString &chave, const QString &nome, const QString &numero, double id_entidade);

    // Slips of the notes through the slip-registration service: the notes of the listed load
    // lists (key 13) or the current note, their open collection titles (keys 9 and 10) with every
    // slip column, the titles to store and print (key 12) and the slip's instruction text.
    TQuery *Q_NotasPlugBoleto = nullptr, *Q_NotaSaidaPlugBoleto = nullptr, *Q_ParametrosPlugBoleto = nullptr, *Q_SolicitaPlugBoleto = nullptr,
           *Q_Obs_Bancos = nullptr;
    QString FSQLPlugBoleto;  // Q_ParametrosPlugBoleto's statement as designed
    void criaPlugBoleto();
    void incluirBoletosPlugBoletoNotas();
    // The remittance type of the first handed-over title's account ("SM" when none): it decides
    // between the registration service and the workspace's own slips.
    QString tipoRemessaPlugBoleto();
    void reabrirNotasPlugBoleto();
    void reabrirTitulosPlugBoleto();
    // Empty when the title got its bank number, else the reason it did not.
    QString gerarNossoNumero(double sequencial_titulo_receber);
    void gravarImprimirBoletosPlugBoleto();
    void fecharConsultasPlugBoleto();
    void Visi(TDataSet *dataSet);
    void Q_NotasPlugBoletoBeforeOpen(TDataSet *dataSet);
    void Q_NotaSaidaPlugBoletoBeforeOpen(TDataSet *dataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(TDataSet *dataSet);
    void Q_Obs_BancosBeforeOpen(TDataSet *dataSet);

    // Ticks in the trip and stand-alone CT-e grids set the command buttons by the document kind.
    void cxGridDBTViagemSelPropertiesEditValueChanged(QObject *sender);
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject *sender);
    void selecionarCTeViagemMarcados();
    void selecionarCTeAvulsoMarcados();
    void habilitaBotoesCTeMarcados();

private:
    void criaAbaMDFe();
    void ligaComandosMDFe();
    void grupoTX2MDFe(QStringList &lista, const edoc_sql::LeituraLote &lote, int id_mdfe, const QString &abre, const QString &fecha,
                      const std::function<void(const edoc_sql::Leitura &, int)> &dentro = {});
    void criaAbasCTe();
    void insereCTeMarcados(TcxGridDBTableView *view);  // under key 1, without clearing it
    void abreCTe(TTabSheet *aba, TQuery *query, const QString &vazio);
    // The coupon side: the queries on the coupon connection, its parameter row, the requests.
    TQuery *consultaCupom();
    bool m_abrirPdfCupom = true;  // the NF-e PDF route opens the file it downloads
    TDataSet *parametrosCupom();
    QString tipoCupom(TTipoEnvioNFCe tipo) const;
    void corLogCupom(TRichEdit *mmFita, const QColor &cor);
    void requisitarCancelamentoNFCe(const QString &chave, const QString &justificativa, TRetornoManager &retorno, TTipoEnvioNFCe tipo, double id_cupom);
    QString requisitarDescarteNFCe(const QString &chave, TTipoEnvioNFCe tipo);
    QString requisitarInutilizacaoNFCe(const QString &serie, const QString &inicio, const QString &fim, const QString &justificativa, TTipoEnvioNFCe tipo);
    void lerRetornoCancelamentoNFCe(const QString &resposta, TRetornoManager &retorno);
    void lerRetornoInutilizacaoNFCe(const QString &resposta, TRetornoManager &retorno);
    void validarRetornoInutilizacaoNFCe(const QString &resposta);
    void gravarProtocoloCancelamentoNFCe(const QString &chave, const QString &protocolo, double id_cupom);
    void requisitarEmailNFCe(const QString &destinatarios, const QString &chave, QString &resposta, TTipoEnvioNFCe tipo);
    void requisitarXMLNFCe(const QString &chave, TTipoEnvioNFCe tipo, QString &xml);
    void definirConexaoManager(const QString &host, const QString &porta, const QString &cnpj, const QString &grupo, const QString &usuario,
                               const QString &senha, const QString &delimitador_);
    void criaControles();
    void criaDados();
    void reabreParametros(const QVariant &codigo_empresa);
    void mostraSomenteAba(TTabSheet *aba);
    void ajustaPaineisServico(const QVariant &empresa, int alturaComServico);
    int utilizaNFe(const QVariant &codigo_empresa);
    // Ticks or unticks every row the view shows; on the load-list tab, at most the first 50 on Yes.
    void marcarSelecao(int sel);
    // The key of each row the view shows, in its order.
    QStringList chavesDaVisao(TcxGridDBTableView *view, int coluna) const;
    void marcaLinhas(TQuery *q, const QString &campo, const QStringList &chaves, const std::function<int(int atual)> &valor);
    // Sets the tick of the given query rows, in that order, the display frozen meanwhile.
    void marcaRegistros(TQuery *q, const std::vector<int> &registros, const std::function<int(int atual)> &valor);
    QString servicoUrl(const QString &caminho) const;
    net::HttpHeaders cabecalhos() const;
    QString textoResposta(const net::HttpResponse &resposta) const;
    // The coupon send's own steps
    TQuery *Q_NFCe = nullptr;
    TQuery *abrirCupom(double id_cupom);
    TRetornoManager enviarCupomManager(TRichEdit *mmFita, const TFormaEmissao &forma, TTipoEnvioNFCe tipo, double id_cupom);
    bool validarSituacaoEnvioNFCe(TQuery *cupom, const QString &operacao, const TFormaEmissao &forma);
    void atualizarDataEmissaoCupom(double id_cupom);
    void gravarTX2Cupom(const TNFCe &cupom);
    void tratarRetornoEnvioNFCe(const QString &chave, const QString &consulta, TRetornoManager &retorno, const QString &descricaoForma, TTipoEnvioNFCe tipo,
                                double id_cupom);
};

extern TF_eDoc *F_eDoc;
