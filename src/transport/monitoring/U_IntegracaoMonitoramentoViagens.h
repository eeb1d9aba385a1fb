#pragma once
// The trip-monitoring workspace "Integração Monitoramento de Viagens": one load list handed to the
// company's REST provider (Trafegus "T", Pathfind "P", Ravex "X"; layout "R" only checks), its
// monitoring state kept on the load list, and every provider call run through one frame that
// attaches the console's credentials, writes one integration-log row and one coloured log line.
#include "db/Query.h"
#include "net/HttpClient.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <QColor>
#include <QHash>
#include <functional>

class TRichEdit;

class TF_IntegracaoMonitoramentoViagens;

// A provider operation Name(AIdAPI, ARecurso): true to go on with the chain. The Trafegus, Pathfind
// and Ravex operations register themselves under their names; a chain reaching a name nobody
// registered ends there with a black line naming it.
using OperacaoMonitoramento = std::function<bool(TF_IntegracaoMonitoramentoViagens &, double AIdAPI, const QString &ARecurso)>;
QHash<QString, OperacaoMonitoramento> &OperacoesMonitoramentoRegistradas();

// The silent abort of an operation: the button handler records it (see TF_IntegracaoMonitoramentoViagens::executaBotao).
class EAbortMonitoramento : public Exception {
public:
    EAbortMonitoramento() : Exception(QStringLiteral("Operation aborted")) {}
};

// An answer of status 500 or more: the operation's failure path, with the status and the text read.
class EProvedorMonitoramento : public Exception {
public:
    EProvedorMonitoramento(int status, const QString &texto) : Exception(texto), m_status(status) {}
    int Status() const { return m_status; }

private:
    int m_status;
};

class TF_IntegracaoMonitoramentoViagens : public TForm {
    Q_OBJECT
public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget *owner = nullptr);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // Set by the opener.
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    QString vForm;

    // Shared by the chains, the frame and the provider operations.
    int vIdApi = 0;
    int vStatusCode = 0;
    double vCodigoCliente = 0, vSequencialTipoCliente = 0;
    double vSequencialPedido = 0, vSequencialProduto = 0, vSequencialItemPedido = 0;
    double vidRetornoRoteirizador = 0;
    double vSequencialNota = 0, vSequencialItemNota = 0;
    QString accessToken;
    QString actionButton;
    QString vJsonEnvio, vJsonRetorno, vIdentificador;
    QString vIdRota;
    bool vExisteTransportadora = false;
    bool vErro = false;

    TQuery *Q_Parametros;
    TQuery *Q_Romaneio;
    TQuery *Q_ValidaStatusRomaneio;
    TQuery *Q_ValidaRotaIdRomaneio;
    TQuery *Q_ValidaRotaMonitoramentoPOI;
    TQuery *Q_BuscaAjudanteRomaneio;
    TQuery *Q_ParametrosIntegracao;
    TQuery *Q_ValidaToken;

    TLabel *lblRomaneio, *lblTransportador, *lblPlaca;
    TLabel *txtRomaneio, *txtIdTransportador, *txtTransportador, *txtPlaca;
    TGroupBox *gbProgresso;
    TRichEdit *memoRetorno;
    TPanel *pnlOperacoes;
    TButton *btn_Envia, *btnCorrige, *btnCancela;
    TButton *btnEnviaCarga, *btnEnviaPedidos, *btnProcessaRetorno, *btnCancelaRota, *Button1;

    // The REST client of every call (30 seconds each, redirects followed) and what the last
    // authentication attached to it.
    net::HttpClient restClient;
    enum class Credencial { Nenhuma, Basica, Portador };
    Credencial credencial = Credencial::Nenhuma;
    QString usuarioBasico, senhaBasica;

    // The operations this form calls; a copy of the registered ones, which a test may replace.
    QHash<QString, OperacaoMonitoramento> Operacoes;

    QString Layout() const;

    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    void btn_EnviaClick();
    void btnCorrigeClick();
    void btnCancelaClick();

    QString OperacaoEnvia(double AIdAPI, const QString &AIntegracao);
    QString OperacaoResolve(double AIdAPI, const QString &AIntegracao);
    QString OperacaoCancela(double AIdAPI, const QString &AIntegracao);
    // The Ravex chains of the host's routing screen (their buttons stay hidden here): its focused
    // vehicle with its type and carrier, and its focused order with what the order refers to.
    void btnEnviaCargaClick();
    void btnEnviaPedidosClick();
    QString OperacaoEnviaCarga(double AIdAPI, const QString &AIntegracao);
    QString OperacaoEnviaPedido(double AIdAPI, const QString &AIntegracao);
    // The routes Ravex planned, imported into new load lists; the cancellation at Ravex of the
    // route the routing screen names (vidRetornoRoteirizador) and of its orders. The third does
    // nothing and nothing calls it.
    void btnProcessaRetornoClick();
    void btnCancelaRotaClick();
    QString OperacaoRoteirizadorRetorno(double AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorCancelaPedidos(double AIdAPI, const QString &AIntegracao);
    // The active vehicle with that plate (a hyphen and a blank alike); none: the inconsistency
    // row written on a session of its own, the red line and the silent abort.
    int BuscaVeiculoPorPlaca(const QString &APlaca, double ACodigoEmpresa, double ASequencialRomaneio);
    // True when the order fails the check (its red line shown); the plate and load list unused.
    bool PedidoOutraEmpresa(const QString &APlaca, double ACodigoEmpresa, double ASequencialPedido, double ASequencialRomaneio);
    bool PedidoEmRomaneio(const QString &APlaca, double ACodigoEmpresa, double ASequencialPedido, double ASequencialRomaneio);
    bool PedidoCancelado(const QString &APlaca, double ACodigoEmpresa, double ASequencialPedido, double ASequencialRomaneio);
    bool ValidaParametrizacao(double AIdAPI, const QString &AIntegracao);
    bool ReverterLiberacaoViagem(double AIdAPI, const QString &ARecurso);
    // The current resource's address with ":idRoute" replaced by the route of the load list's first
    // order (read again), as one path segment whatever the order holds.
    QString EnderecoDaRota();
    // Reopens the Ravex selections of a process (layout "X" only), through the operation
    // "openQuerys" the Ravex operations register, called with the process as its resource.
    void openQuerys(const QString &vProcesso);

    // --- the provider call frame ---
    bool Autenticacao(double AIdAPI, const QString &ARecurso);
    void GravaLogIntegracao(const QString &ANomeRecurso, int AOperacao, const QString &AIdentificador, const QString &AJsonRetorno,
                            const QString &AJsonEnvio, const QString &AChave, int AStatusCode, double AIdAPI);
    void exibirLog(const QString &texto, const QColor &cor);
    static QString getCamposJsonString(const QString &json, const QString &value);
    double Sequence(const QString &ANome_Sequence);

    // F2: the resource row of (AIdAPI, ARecurso) read again; false (the red line shown, the
    // pending fields set) when the console lacks it; with levantaRecursoPendente a resource the
    // console does not name raises its text instead of showing it.
    bool RecursoConfigurado(double AIdAPI, const QString &ARecurso, bool levantaRecursoPendente = false);
    // F3/F4: one request to the resource's address, the installation's headers and the attached
    // credentials added, 30 seconds at most, sent while the window keeps repainting; a status of
    // 500 or more raises (the operation's failure path).
    net::HttpResponse Executa(const QString &metodo, const QString &endereco, const QByteArray &corpo, bool json = true);
    // A provider operation by name, or the line naming it when none is available.
    bool Operacao(const QString &nome, double AIdAPI, const QString &ARecurso);

    // The text of a Real in keys, messages and addresses: no thousands separator, whole numbers bare.
    static QString TextoReal(double v);
    static const QColor corSucesso;
    // The system's highlight colour: records already integrated, steps left pending at the provider.
    static QColor corDestaque();
    // The load list's monitoring state, committed at once: the provider holds the step already.
    void GravaStatusMonitoramento(int estado);

private:
    void executaBotao(const QString &acao, QString (TF_IntegracaoMonitoramentoViagens::*cadeia)(double, const QString &));
    void travaBotoes(bool livre);
    void mostraRomaneio();
    void gravaLog(const QString &ANomeRecurso, int AOperacao, const QString &AIdentificador, const QString &AJsonRetorno,
                  const QString &AJsonEnvio, const QString &AChave, int AStatusCode, double AIdAPI, bool movePonteiro);
    int m_statusLido = 0;  // the state the last validation read
};

extern TF_IntegracaoMonitoramentoViagens *F_IntegracaoMonitoramentoViagens;

// What an operation's request read: kept also when the call failed, for its failure path.
struct RespostaMonitoramento {
    int status = 0;
    QString texto;
};
// One request of an operation through the frame; the status and text read stay in `lida` also
// when the call raises.
RespostaMonitoramento EnviaMonitoramento(TF_IntegracaoMonitoramentoViagens &t, const QString &metodo, const QString &endereco, const QByteArray &corpo,
                                         RespostaMonitoramento &lida);
// The answer a failure line shows: the provider's text, else the error's.
QString TextoFalhaMonitoramento(const RespostaMonitoramento &lida, const Exception &e);
// An operation's resource: the console's row, or the silent abort.
void RecursoOuAborta(TF_IntegracaoMonitoramentoViagens &t, double AIdAPI, const QString &ARecurso, bool levantaRecursoPendente = false);
