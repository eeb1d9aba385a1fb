#pragma once
// Simulator of the transport-management system's SOAP services: NFe.svc, CTe.svc, MDFe.svc and
// Cargas.svc under one base address, SOAP 1.2 and 1.1 (the action checked against the
// operation), their WSDL, the "Token" header checked (a wrong or missing token answers the
// refusal code in a normal reply), a canned reply per operation, scripted faults, HTTP errors
// and delays, and a record of every request. The loads service keeps the loads it was given.
#include "LocalServer.h"

#include <QDate>
#include <QStringList>
#include <QDomElement>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <mutex>
#include <vector>

class TmsSimulator {
public:
    struct Call {
        QString service;  // "NFe", "CTe", "MDFe", "Cargas"
        QString operation;
        QString version;  // "1.1" or "1.2"
        QString contentType;
        QString action;          // from the SOAPAction header (1.1) or the content type (1.2), unquoted
        bool soapActionHeader = false;
        QString token;           // the header element Token in the namespace "Token"
        QByteArray body;
    };

    // With a state file, what the services hold (loads, invoices, tokens, images, stubs) is read
    // from it at start and written to it after every call, so that it outlives a restart.
    explicit TmsSimulator(const QString &stateFile = QString());

    QString hostUrl() const { return m_server->baseUrl(); }                      // scheme, host and port
    QString serviceUrl() const { return hostUrl() + QStringLiteral("/ZAZ.WebService"); }  // + "/NFe.svc" ...
    static QString serviceNamespace() { return QStringLiteral("http://tempuri.org/"); }
    static int refusalCode() { return 401; }
    static QString defaultToken() { return QStringLiteral("TOKEN-TMS-SIMULADOR"); }

    void expectToken(const QString &token);
    // The content of "<operation>Result" (members in the prefix a:, xsi as i:) for that operation.
    void reply(const QString &service, const QString &operation, const QByteArray &resultContent);
    // Every call (of `operation` only, when given) answers this SOAP fault (empty: none) / every
    // call answers this HTTP status and body (0: none).
    void fault(const QString &faultString, const QString &operation = QString());
    void httpError(int status, const QByteArray &body);
    void delay(int ms);
    // Called on the simulator's thread with every call as it arrives (empty: none).
    void onCall(std::function<void(const Call &)> observer);

    // Cargas.svc: AdicionarCarga puts the order into the open load of its number (a new load, and
    // protocol, when there is none) and answers 200 with the load's and the order's protocols, 500
    // with them when the order is already in the load, 400 when a number is missing or the load is
    // closed; FecharCargaAutomaticamente closes the load (also on an order it already holds). BuscarSituacaoCarga answers the load of
    // the protocol (or of the order's protocol; every load when neither is given).
    // The outcome given to the cancellations asked from now on ("Cancelada", "EmCancelamento",
    // "CancelamentoRejeitado" with its reason, "AguardandoAprovacao"; empty: the details leave
    // SituacaoCancelamento out). Until set, a cancellation is "Cancelada".
    void cancellationOutcome(const QString &situacao, const QString &motivoRejeicao = QString());
    static int firstLoadProtocol() { return 5001; }
    static int firstOrderProtocol() { return 7001; }
    // The other operations of Cargas.svc answer from the loads and orders it holds and from what
    // it was given (bookings, containers, loadings, documents, freight values, groupings, routes,
    // toll vouchers, temperature ranges, products, trips by CT-e key), each record kept as sent:
    // a load, order, pre-load (a complete load with its pre-load number), booking, loading or
    // grouping it does not know answers 300; changing a closed or cancelled load (an order added,
    // moved or removed, the load updated, closed or ended twice) answers 400, as does a booking,
    // container, grouping code or temperature range given twice; what it creates (loadings,
    // documentations, groupings, loads from complete loads and transport documents) takes a new
    // protocol from firstRecordProtocol(). Pages as NFe.svc's.
    static int firstRecordProtocol() { return 6001; }

    // NFe.svc (TmsSimulatorNFe.cpp) answers every operation from what it holds, shared with the
    // loads: the NF-e files it received (key, number, series, parties read from the file; the
    // same key again answers 500 with its first token; a file without an NF-e key answers 400),
    // the tokens it issued and the load and order each is bound to (an unknown token, load, order
    // or NF-e protocol answers 300; a token bound twice answers 500), invoices removed, cancelled
    // or linked by key, stub and occurrence images by the token it issued, stubs by the invoice's
    // protocol (an unknown token or protocol answers 300), and the closed loads whose orders wait
    // for invoices. Pages honour inicio and limite (1 to 100, else 400) and count every record.
    static int firstInvoiceProtocol() { return 9001; }

    // CTe.svc (TmsSimulatorCTe.cpp) issues one CT-e per order of a closed load once an NF-e token
    // is bound to it (protocols from firstCTeProtocol(), numbers from 1, series 1, in the name of
    // the carrier the order names as TransportadoraEmitente, its own carrier when none, each CT-e
    // billed on its own invoice, title and bank slip) and answers the queries and confirmations from
    // them: an unknown load, CT-e protocol or key answers 300; confirming what is not pending (a
    // complementary CT-e, a cancellation, a billed CT-e) answers 400; a letter of correction or an
    // annulment of a cancelled or annulled CT-e answers 400. Pages as NFe.svc's.
    // It also keeps what shippers hand over: CT-e sent for a load (EnviarCTe; an unknown load
    // answers 300), earlier CT-e given in full (EnviarCTeAnterior, IntegrarDadosCTesAnteriores,
    // IntegrarDadosCTeAnteriores), each with its key (none, or a key it already holds, issued or
    // received, answers 400), earlier CT-e files bound to a load by the token it issued
    // (IntegrarCTesAnteriores; a token it never issued answers 300), and endorsement data by CT-e
    // key (EnviarDadosAverbacao for a key it does not hold answers 300). BuscarCTePorChave answers
    // the emission record of a key it holds, BuscarDadosAverbacao what was sent for the key.
    // QuitarTituloCTe settles the title of a CT-e it issued (the title's number is the CT-e's
    // protocol) with its date and note: an unknown title answers 300; a cancelled or annulled
    // CT-e, a title settled before or a date it cannot read answer 400.
    // The SituacaoCTeSefaz of the CT-e issued from now on ("Autorizada" until set; empty: the
    // element is left out).
    void cteSituation(const QString &situacao);
    // What the TMS did to an issued CT-e: its new situation ("Cancelada", "Rejeitada"...); a
    // cancelled one waits for its confirmation. False for an unknown protocol.
    bool setCTeSituation(int protocoloCTe, const QString &situacao);
    // A complementary CT-e of an issued one, with its occurrence (protocol from firstOccurrenceProtocol());
    // it waits to be taken over. Answers the new CT-e's protocol, 0 for an unknown one.
    int complementCTe(int protocoloCTe, const QString &descricaoOcorrencia);
    // A CT-e the TMS issued for a closed load itself, for none of its orders (one typed in at the
    // TMS): it carries no order protocol. Answers its protocol, 0 for a load it does not hold.
    int loadCTe(int protocoloCarga);
    static int firstCTeProtocol() { return 3001; }
    static int firstOccurrenceProtocol() { return 4001; }

    // MDFe.svc (TmsSimulatorMDFe.cpp) issues one MDF-e per closed load once every order of it has
    // its CT-e (protocols from firstMDFeProtocol(), numbers from 1, series 1, the keys of the CT-e
    // it covers, a one-page PDF), and one per manual request (SolicitarEmissaoMDFe: its protocol
    // from firstManualMDFeProtocol(); a load it does not know answers 300, a request naming no load
    // 400). It keeps the MDF-e files sent (a file without an MDF-e key answers 400, the same key
    // again 500 with its first token) and the waterway MDF-e (a key it already holds answers 400),
    // whose state AtualizarSituacaoMDFeAquaviario sets (a key it holds no waterway MDF-e of: 300).
    // Look-ups by load, period, MDF-e protocol and manual protocol page as NFe.svc's (an unknown
    // load or protocol answers 300); closing, or the state, by a CT-e key no MDF-e covers answers
    // 300, closing an MDF-e already closed or cancelled 400.
    // The StatusMDFe of the MDF-e issued from now on ("Autorizado" until set; empty: the element
    // is left out).
    void mdfeStatus(const QString &status);
    static int firstMDFeProtocol() { return 6001; }
    static int firstManualMDFeProtocol() { return 8001; }

    std::vector<Call> calls() const;

    // A reply wrapper's members in order; objeto is the Objeto element's content (null: none),
    // whose children may take the prefix b: of objetoNamespace.
    static QByteArray result(int codigo, const QString &mensagem, const QByteArray &objeto, bool status,
                             const QByteArray &objetoNamespace = QByteArray());

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response faultResponse(bool soap12, const QString &code, const QString &text) const;
    QByteArray wsdl(const QString &service) const;
    QByteArray cannedResult(const QString &service, const QString &operation, const QDomElement &request);
    QByteArray cargasResult(const QString &operation, const QDomElement &request);
    // One page of the items with the count of all of them; paged from the request's inicio and
    // limite (1 to 100, else 400).
    static QByteArray pageResult(const QList<QByteArray> &items, const QByteArray &itemNs, qsizetype inicio, qsizetype limite);
    static QByteArray pagedResult(const QList<QByteArray> &items, const QByteArray &itemNs, const QDomElement &request);

    struct Load {
        int protocolo = 0;
        QString numero;
        QList<QPair<QString, int>> pedidos;  // order number, order protocol
        bool fechada = false;
        QString situacao;
        QDate criada;
        QString tipoOperacao;  // CodigoIntegracao of its operation type
        bool cancelamentoPedido = false;
        QString dataCancelamento, motivoCancelamento, usuarioCancelamento, desfecho, motivoRejeicao;
        QStringList marcas;            // what was done to it once: "encerrada", "integracaoConfirmada"...
        QMap<QString, QString> dados;  // what it was told, by name
    };
    // A record the loads service was given, as sent (the members' XML, each top element declaring
    // its namespace), by kind and key, with the load it belongs to and what was done to it.
    struct Record {
        QString tipo, chave;
        int carga = 0, protocolo = 0;
        QByteArray xml;
        QStringList marcas;
    };
    Record *record(const QString &tipo, const QString &chave);
    Record *recordByProtocol(const QString &tipo, int protocolo);
    QByteArray moreCargasResult(const QString &operation, const QDomElement &request);
    QByteArray cargasResult2(const QString &operation, const QDomElement &request);
    // SolicitarCancelamentoDoPedido of NFe.svc and of Cargas.svc: the order cancelled with the
    // outcome given to cancellations (an unknown order 300; no reason, or cancelled already 400).
    QByteArray cancelOrder(const QDomElement &request);
    std::vector<Record> m_records;
    QMap<int, QByteArray> m_orderXml;  // each order as it was given, by order protocol
    int m_nextRecord = firstRecordProtocol();
    Load *loadByProtocol(int protocolo);

    // What NFe.svc holds (TmsSimulatorNFe.cpp).
    struct Invoice {
        QString token, chave, serie, emitente, destinatario, dataEmissao;
        int numero = 0;
        int protocolo = 0;          // the invoice's and its stub's protocol
        int carga = 0, pedido = 0;  // the load and order it is bound to (0: none; pedido 0: the whole load)
        bool cancelada = false;
        QString chaveCTe, numeroControle, averbacao, valePedagio;
        bool contabilizada = false;
        QString imagem;             // the stub image's token (empty: none yet)
        QString dataEntrega, latitude, longitude;
        bool digitalizado = false, digitalizacaoConfirmada = false, recebimentoConfirmado = false;
    };
    struct Image {
        QString token;
        bool ocorrencia = false;  // an occurrence image, not a stub's
        QByteArray bytes;
        bool ocr = false;
        int numeroOcorrencia = 0;
    };
    struct Pickup {
        QString os, container, tara;
        QStringList lacres, chaves;
    };
    QByteArray nfeResult(const QString &operation, const QDomElement &request);
    QByteArray receiveInvoiceFile(const QByteArray &file);
    Invoice *invoiceByKey(const QString &chave);
    Invoice *invoiceByProtocol(int protocolo);
    Invoice *invoiceByToken(const QString &token);
    std::vector<Invoice> m_invoices;

    // What CTe.svc holds (TmsSimulatorCTe.cpp).
    struct CTe {
        int protocolo = 0, numero = 0, carga = 0, pedido = 0;
        QString chave, dataEmissao, situacao;  // situacao empty: none written
        QStringList chavesNFe;
        int complementado = 0, ocorrencia = 0;  // of a complementary CT-e
        QString descricaoOcorrencia;
        bool complementoIntegrado = false, cancelamentoConfirmado = false, faturaIntegrada = false;
        QString previsaoPagamento, dataPagamento, observacaoPagamento, motivoAnulacao;
        bool pagamentoIntegrado = false;
        QString mensagemPagamento;
        int cartasCorrecao = 0;
        QString numeroCE, numeroManifesto, numeroManifestoTransbordo;
    };
    struct CTeFile {
        QString token, chave;
        int carga = 0, pedido = 0;  // the protocol pair it was integrated into (0: none yet)
    };
    // A CT-e a shipper handed over: its emission record as sent (the members' XML, each top
    // element declaring its namespace), and what came with it.
    struct ReceivedCTe {
        QString chave, operacao;  // the operation that brought it
        int carga = 0, pedido = 0;
        QString numeroCarga, numeroBooking, numeroOS;
        QByteArray xml;
    };
    // Endorsement data sent for a CT-e key, as sent.
    struct Endorsement {
        QString chave, numeroCarga, numeroBooking, numeroOS;
        QByteArray xml;
    };
    QByteArray cteResult(const QString &operation, const QDomElement &request);
    // The authorised cteProc of an issued CT-e, from the order its parties came with.
    QString cteDocument(const CTe &c);
    // The order a CT-e is issued for (a CT-e of the whole load: its first order's), and its key,
    // which carries the CNPJ and state of the carrier that order names.
    int pedidoDoCTe(const CTe &c);
    QString cteKey(const CTe &c);
    void issueCTes();
    CTe *cteByProtocol(int protocolo);
    CTe *cteByKey(const QString &chave);
    std::vector<CTe> m_ctes;
    std::vector<CTeFile> m_cteFiles;
    std::vector<ReceivedCTe> m_receivedCTes;
    std::vector<Endorsement> m_endorsements;
    QString m_cteSituation = QStringLiteral("Autorizada");
    // What MDFe.svc holds (TmsSimulatorMDFe.cpp).
    struct MDFe {
        int protocolo = 0, numero = 0, serie = 1;
        int manual = 0;     // the manual request's protocol (0: none)
        QList<int> cargas;  // the loads it covers
        QString chave, dataEmissao, status, ufOrigem, ufDestino;  // status empty: none written
        QStringList chavesCTe;
        QList<int> protocolosCTe;
        bool aquaviario = false;
        QString protocoloEvento, dataEvento, mensagemSefaz, motivo;  // the last state given to a waterway one
    };
    struct ManualMDFe {
        int protocolo = 0;
        QList<int> cargas;
        QString placa;
        QStringList motoristas;  // CPFs
    };
    struct MDFeFile {
        QString token, chave;
    };
    QByteArray mdfeResult(const QString &operation, const QDomElement &request);
    void issueMDFes();
    MDFe newMDFe(const QList<int> &cargas);
    std::vector<MDFe> m_mdfes;
    std::vector<ManualMDFe> m_manualMDFes;
    std::vector<MDFeFile> m_mdfeFiles;
    QString m_mdfeStatus = QStringLiteral("Autorizado");
    std::vector<Image> m_images;
    std::vector<Pickup> m_pickups;
    QList<int> m_ordersConfirmed, m_ordersCancelled;  // order protocols
    // The state file (TmsSimulatorEstado.cpp).
    QString m_stateFile;
    void readState();
    void writeState() const;

    mutable std::mutex m_mutex;
    QString m_token = defaultToken();
    QMap<QString, QByteArray> m_replies;  // "service/operation"
    QString m_fault, m_faultOperation;
    int m_httpStatus = 0;
    QByteArray m_httpBody;
    int m_delayMs = 0;
    std::function<void(const Call &)> m_observer;
    int m_nfeTokens = 0;
    std::vector<Load> m_loads;
    int m_nextOrder = firstOrderProtocol();
    QString m_outcome = QStringLiteral("Cancelada");
    QString m_outcomeReason;
    std::vector<Call> m_calls;
    std::unique_ptr<LocalServer> m_server;
};
