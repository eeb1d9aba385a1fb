#pragma once
// "Multi CTe": one load list handed to the transport-management system (TMS). The workspace
// shows the load list, its NF-e with what the TMS returned for each, the load's situation at the
// TMS and a coloured log; every TMS call gets its endpoint and token from the integration
// console, is judged by its code against the operation's accepted range and is logged.
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_Global_Form5.h"
#include "incoming/ImportacaoCteAutomatica.h"
#include "net/Soap.h"
#include "transport/tms/TransporteTMS.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

#include <QColor>
#include <QDateTime>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tms::cte {
class CTe4;
}
namespace tms::mdfe {
class MDFe2;
}
namespace tms::nfe {
class Protocolos4;
class TokenNF2;
}
namespace tms::cargas {
class CargaCancelamento4;
class Empresa3;
class Pessoa2;
class Veiculo4;
}  // namespace tms::cargas

namespace multicte {

// The operations of the workflow, each with its accepted result codes.
enum class OperacaoTMS {
    AdicionarCarga,
    EnviarArquivoXMLNFe,
    IntegrarNotasFiscais,
    BuscarCTesPorCarga,
    BuscarMDFesPorCarga,
    BuscarSituacaoCarga,
    SolicitarCancelamentoDaCarga,
    ConsultarDetalhesCancelamentoDaCarga,
};
QString NomeOperacao(OperacaoTMS operacao);  // the resource name of the integration console

// What the judgement reads of an answer.
struct RetornoTMS {
    bool codigoInformado = false;
    int codigo = 0;
    bool status = false;
    QString mensagem;
};
template <class R>
RetornoTMS LeRetorno(const R &r)
{
    return RetornoTMS{r.CodigoMensagem_Specified(), r.CodigoMensagem(), r.Status_Specified() && r.Status(), r.Mensagem()};
}

// An answer is judged by its code alone (an absent code reads 0), against the operation's range.
bool RetornoAceito(OperacaoTMS operacao, const RetornoTMS &retorno);
// "Código Retorno: " code " Mensagem: " message.
QString TextoRecusa(const RetornoTMS &retorno);
// The load situation's text for the stored enumeration name ("Aguardando Envio" for any other).
QString DescricaoSituacaoCarga(const QString &situacao);

// The TMS is reached over https with a verified certificate. Another address is used as
// configured but warned about (the token would travel in the clear); plain http on this
// machine's loopback, where the installation's setting tms/http_loopback allows it (tests, demo),
// is not. The warning text, or empty.
QString AvisoEndereco(const QString &endereco);

// Service kinds and their paths under the configured base address.
enum TipoServico { tsCargas = 0, tsNFe = 1, tsCTe = 2, tsMDFe = 3 };

// A cancellation's stored state from the state the service reported: 'C', 'E' or 'R'; a state
// left out is a cancellation still under way ('E').
QString SituacaoCancelamentoGravada(const tms::cargas::CargaCancelamento4 *detalhes);

// A date and time the TMS wrote (dd/MM/yyyy with or without the time, or ISO 8601); invalid when
// it is none of them.
QDateTime LeDataHoraTMS(const QString &texto);

// The upload body of an NF-e file: its text as UTF-16 code units, least significant byte first,
// no byte-order mark. Bytes are decoded first by the encoding the XML declares (UTF-8 when it
// declares none), so accented names reach the TMS as written.
QByteArray TextoParaStreamBody(const QVariant &arquivo);

// The state letters stored for a CT-e and an MDF-e; a state left out, or one outside the tables,
// is an empty letter.
QString LetraSituacaoCTe(const tms::cte::CTe4 &cte);
QString LetraSituacaoMDFe(const tms::mdfe::MDFe2 &mdfe);

// What GeraPDFDocumentos does and with which document.
enum AcaoPDF { apImprimir = 0, apVisualizar = 1 };
enum DocumentoPDF { dpCTe = 0, dpMDFe = 1 };

}  // namespace multicte

class TF_MultiCTe : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MultiCTe(QWidget *owner = nullptr);
    ~TF_MultiCTe() override;

    double FSequencialRomaneio = 0;
    bool vAtivaModoDesenvolvedor = false;

    TSpeedButton *B_Localiza;
    TSpeedButton *btnEnviarNFe;
    TSpeedButton *btnResolveNFe;
    TSpeedButton *btnCancelaNFe;
    TGroupBox *gbCTe, *gbMDFe;
    TButton *btnVisualizaCTe, *btnImprimeCTe, *btnVisualizaMDFe, *btnImprimeMDFe;
    TButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    TDBText *lblRomaneio, *lblTransportador, *lblPlaca, *lblSituacaoCarga, *lblMDFeNumero, *lblMDFeSituacao;
    TcxGrid *cxGridNotasFiscais;
    TcxGridDBBandedTableView *cxGridNotasFiscaisView;
    TRichEdit *reLog;

    TQuery *Q_Romaneio, *Q_NotasFiscais, *Q_ItemMultiCTe, *Q_RomaneioMultiCTe, *Q_DadosAPI;
    TQuery *Q_Remetente, *Q_Transportadora, *Q_Veiculo, *Q_ItensNotaFiscal;
    TUpdateSQL *UPD_ItemMultiCTe, *UPD_RomaneioMultiCTe;
    TDataSource *DS_Romaneio, *DS_NotasFiscais;

    void FormShow() override;
    void B_LocalizaClick(QObject *sender);
    void b_SelecionarTodosClick(QObject *sender);
    void b_DesmarcarTodosClick(QObject *sender);
    void b_InverterSelecaoClick(QObject *sender);

    // "Envia"/"Reenvia": one AdicionarCarga per authorised note to send, the last one sent closing
    // the load; each accepted answer's protocols stored with the order and on the load's row.
    void btnEnviarNFeClick(QObject *sender);
    void ValidaSituacaoNotas();
    // The request's records from the current rows; each failure is its builder's error.
    std::unique_ptr<tms::cargas::Pessoa2> MontaDestinatario();
    std::unique_ptr<tms::cargas::Pessoa2> MontaRemetente();
    std::unique_ptr<tms::cargas::Empresa3> MontaTransportadora();
    std::unique_ptr<tms::cargas::Veiculo4> MontaVeiculo();

    // "Cancela": the reason asked, the cancellation requested and its outcome followed.
    void btnCancelaNFeClick(QObject *sender);
    void SolicitaCancelamentoCarga(int protocolo, const QString &motivo, const QString &usuario);
    void ConsultaCancelamentoCarga(int protocolo);

    // "Resolve": phase 1 uploads each NF-e still to integrate and binds its token to its order,
    // then fetches the load's CT-e and MDF-e (while a cancellation is under way it asks for its
    // outcome instead); phase 2 imports the returned CT-e; the load's situation is refreshed and
    // the lists read again in every case.
    void btnResolveNFeClick(QObject *sender);
    // Uploads one NF-e file: the token the TMS gave it (TOKEN_NF stored on an accepted answer).
    std::unique_ptr<tms::nfe::TokenNF2> EnviaXMLNFe(const QVariant &pedido, const QVariant &idNota);
    // Binds the token to its order: INTEGRADO 1 on an accepted answer.
    void IntegraTokenNFe(const tms::nfe::Protocolos4 &protocolos, const tms::nfe::TokenNF2 &token, const QVariant &pedido);
    // Phase 2 of "Resolve" (U_MultiCTe_Importacao.cpp): each authorised CT-e of the load's notes
    // not yet among the received documents is registered there, its import settings checked, and
    // it becomes an incoming invoice with no window or box; each refusal or error is kept on its
    // order's row and the next CT-e is tried; a missing setting ends the phase.
    void ImportaCTesRetornados();
    // The CT-e of the current note of Q_NotasFiscais through the import form of its layout, the
    // incoming workspace made hidden for it; raises what refuses it.
    void ImportaXmlMultiCTE(const QVariant &CodigoEmpresa, const QString &ChaveAcesso, const QString &nNF);
    // The order's error text, in a unit of its own so that it outlives the failure it reports.
    void GravaLogErroMultiCTE(int FProtocoloIntegracao, const QString &FMessage);
    // The application's handler of unhandled errors while an import runs: the error on the order
    // being imported, nothing shown.
    void NotificarErroMultiCTE(std::exception_ptr E);
    // The layout version of a CT-e text, as its root declares it.
    QString RetornaVersaoXML(const QStringList &xml, const QString &especie);
    TQuery *Q_ParametroMultiCte, *Q_ParametrosEDoc;
    // The load's CT-e (each on its order's row) and MDF-e (on the load's row), every page read.
    void BuscaCTesCarga();
    void BuscaMDFesCarga();
    // "Visualizar" and "Imprimir" of the groups "CTe" and "MDFe".
    void btnVisualizaCTeClick(QObject *sender);
    void btnImprimeCTeClick(QObject *sender);
    void btnVisualizaMDFeClick(QObject *sender);
    void btnImprimeMDFeClick(QObject *sender);
    // The ticked CT-e (in grid order) or the load's MDF-e merged into one PDF, opened or printed.
    void GeraPDFDocumentos(multicte::AcaoPDF acao, multicte::DocumentoPDF documento);
    // The stored PDF of a CT-e row or of the load's row written to the workspace's own folder: its
    // path (empty when there is no such row).
    QString GravaPDFTemporario(int id, multicte::DocumentoPDF documento);
    // The workspace's own folder for the PDFs it writes, removed when the workspace closes.
    QString PastaPDFs();

    // The log: black steps, green success, red errors, bold for every colour but black.
    void exibirLog(const QString &texto, const QColor &cor);
    // A warning about the service's address, once in the log as it stands.
    void avisaEndereco(const QString &aviso);
    static QColor corPasso() { return QColor(0, 0, 0); }
    static QColor corSucesso() { return QColor(0, 0x80, 0); }
    static QColor corErro() { return QColor(0xFF, 0, 0); }

    int QuantidadeSelecionados() const;
    void MarcaTodos(int marca);
    void InverteSelecao();

    // The connection: a new client per call, the endpoint of a service kind, the request and
    // response kept (the token blanked in the kept request).
    std::shared_ptr<soap::THTTPRIO> CriaHTTPRIO();
    QString RetornaURLServico(int tipo);
    void httpRioBeforeExecute(const QString &MethodName, QByteArray &SOAPRequest);
    void httpRioAfterExecute(const QString &MethodName, QByteArray &SOAPResponse);
    QString FXMLRequest() const;
    QString FXMLResponse() const;
    // One call of a service: its reference from the factory with the endpoint of its kind and a
    // fresh client, released after the call, under the wait cursor.
    template <class Fabrica, class Chamada>
    auto ChamaServico(int tipo, Fabrica fabrica, Chamada chamada)
    {
        const TWaitCursor espera;
        const QString endereco = RetornaURLServico(tipo);
        avisaEndereco(multicte::AvisoEndereco(endereco));
        const auto servico = fabrica(false, endereco, CriaHTTPRIO());
        return chamada(*servico);
    }

    void GravaLogIntegracao(const QString &operacao, const QString &chave, const QString &identificador, const QString &mensagem,
                            int pendente, const QString &request, const QString &response);
    // An answer judged: an accepted one is logged concluded (the fetches without their answer),
    // a refused one pending and then raised with its code and message.
    void ConfereRetorno(multicte::OperacaoTMS operacao, const QString &chave, const QString &identificadorAceito,
                        const QString &identificadorRecusado, const multicte::RetornoTMS &retorno);
    void ValidaConfiguracaoAPI();
    // The load's situation at the TMS stored on its live row; any failure is silent.
    void AtualizaSituacaoCarga(int protocolo);
    // The frame of a command: the command buttons off while it runs, its error in red, then the
    // situation refreshed (of the load `protocolo`, else of the live row's) and the lists read again.
    void ExecutaComando(const std::function<void()> &comando, int protocolo = 0);

    // The load list's number as the log's identifiers write it.
    QString TextoRomaneio() const;

private:
    void abreDadosAPI();
    // Reopens the live load row on Q_RomaneioMultiCTe, in edit (or a new row when there is none).
    void editaRomaneioVivo();
    // Reopens the order's integration row on Q_ItemMultiCTe for this load list.
    void abreItemMultiCTe(const QVariant &pedido);
    // The writes of `grava` in one transaction (or in the caller's); the datasets' pending
    // changes dropped on failure.
    void gravaEmTransacao(const std::function<void()> &grava, std::initializer_list<TQuery *> datasets);
    void enviaNota(bool reenvio, bool fechaCarga);
    void habilitaComandos(bool on);
    void documentoPDF(multicte::AcaoPDF acao, multicte::DocumentoPDF documento, const QString &erro);
    std::unique_ptr<tms::TTransporteTMS> m_transporte;
    std::unique_ptr<QTemporaryDir> m_pastaPDFs;
    QString m_mesclado;  // the merged file of the temporary folder, removed with the workspace
    bool m_emComando = false;
    // The order whose CT-e is being imported (0 when none), and the settings its import checked.
    int m_protocoloEmImportacao = 0;
    ParametrosMultiCte m_parametrosImportacao;
    // Registers a CT-e key among the received documents, committed before its import.
    void registraCteRecebido();
};

extern TF_MultiCTe *F_MultiCTe;
