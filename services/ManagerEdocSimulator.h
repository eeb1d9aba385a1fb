#pragma once
// Simulator of the document-manager service (Manager eDoc) under "/ManagerAPIWeb/{kind}/{operation}":
// the one Cookie line with the company's CNPJ, group, user and password; documents kept by access
// key per CNPJ and group; the emission mode per kind, the automatic-numbering switch, the
// environment and the certificate's expiry; answers as the service writes them (fields split by
// the delimiter, errors as "EXCEPTION{d}{Class}{d}{message}"), UTF-8. Tests script failures.
// The taxpayer registry ("nfe/conscad") authenticates by HTTP Basic with the headers "cnpj" and
// "grupo" instead of the Cookie and answers the registry's XML, scripted per CNPJ asked.
#include "LocalServer.h"
#include "db/Driver.h"

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <mutex>
#include <optional>
#include <vector>

class ManagerEdocSimulator {
public:
    struct Documento {
        QString chave;
        QString lote;
        QString protocolo;        // nprotenvio
        QString cstat;
        QString motivo;
        QString situacao;         // the service's word: "AUTORIZADA", "REJEITADA", ...
        QString envemail;
        QString email;
        QString dtCancelamento;
        QString dtAutorizacao;
        QString numero;
        QString serie;
        QString protocoloCancelamento;
        QString xml;              // the authorised document (nfeProc)
        QString xmlCancelamento;  // procCancNFe
        QString dtEncerramento;   // MDF-e: closing date and protocol
        QString protocoloEncerramento;
        bool xmlNaConsulta = true;  // the batch consultation carries the XML on the line
        QString tx2;              // the note's text as received
        // What the tax authority holds of the key ("AUTORIZADA", "CANCELADA", "DENEGADA",
        // "ENCERRADA"; empty: nothing), which a later refused attempt does not change. Empty in a
        // document stored by hand: its situation then tells.
        QString autoridade;
        // A received document (issued by another company to the account's CNPJ): the issuer's
        // and the recipient's CNPJ, the recipient's name, the issue date ("yyyy-MM-dd"), the
        // numeric code and how many events the authority holds of it.
        QString emitente;
        QString destinatario;
        QString nomeDestinatario;
        QString dtEmissao;
        QString codigoNumerico;
        QString eventos;
    };
    // The fields of a received text: the note's, then each item's, names upper-cased.
    struct CamposTx2 {
        QMap<QString, QString> nota;
        QList<QMap<QString, QString>> itens;
    };
    static CamposTx2 camposTx2(const QString &tx2);
    // How the service settles a note it receives (scripted per access key; default Autoriza), for
    // what its own state cannot tell: a duplicate key, a voided number and unsound items are
    // refused by state first. StandBy: kept "RECEBIDA" and the batch answered with the stand-by
    // exception.
    enum class Desfecho { Autoriza, AutorizaSemXml, Rejeita, Processando, Denega, EPEC, FSDA, Cancelada, StandBy };
    struct Chamada {
        QString method;
        QString kind;
        QString operation;        // as requested
        QMap<QString, QString> query;  // names in lower case, values decoded
        QList<QByteArray> cookies;     // every Cookie header line
        QByteArray accept;
        QByteArray contentLanguage;
        QByteArray contentType;
        QByteArray body;
        QStringList valores;      // POST: the decoded form values ("name=value"), or the one value
        QList<QPair<QByteArray, QByteArray>> headers;  // every header as sent
        QByteArray target;        // path and query as sent, still encoded
    };
    // One entry of the taxpayer registry; an empty UF answers the UF asked.
    struct Cadastro {
        QString cSit = QStringLiteral("1");
        QString xNome, xFant, IE, UF, xLgr, nro, xCpl, xBairro, cMun, xMun, CEP, xRegApur, CNAE;
    };

    explicit ManagerEdocSimulator(bool tls = false);

    // The store that outlives a restart: the documents of every account (by access key, with
    // their situation, protocols, XML and events) kept in this file, read now when it exists and
    // written again after every change (ManagerEdocSimulator_Store.cpp).
    void setArquivo(const QString &arquivo);
    QString arquivo() const;
    // The documents a company's database holds as sent to the service, as the service holds them:
    // NF-e, CT-e and MDF-e with an access key, authorised (protocol, date and XML), in processing,
    // denied or cancelled (its protocol and XML), in the database's own situations. Documents the
    // store already has are left as they are. Returns how many were added.
    int semeia(db::Connection &banco, double codigoEmpresa, const QString &cnpj, const QString &grupo);
    // The documents the database lists as received by the company (NOVRA_FIS.MDE_CONSULTARETORNO,
    // NF-e with an access key), in the situation it records, issued the day before (the table
    // holds no date) by the issuer the key names. Documents the store has stay. Returns how many.
    int semeiaRecebidos(db::Connection &banco, double codigoEmpresa, const QString &cnpj, const QString &grupo);
    // The taxpayer registry knows the database's clients with a CNPJ as registered and enabled
    // (their name, state registration, state and city). Returns how many.
    int semeiaCadastro(db::Connection &banco);
    // Every document of an account, by key.
    QMap<QString, Documento> documentos(const QString &cnpj, const QString &grupo) const;

    QString baseUrl() const { return m_server->baseUrl(); }
    int port() const { return m_server->port(); }
    QByteArray certificatePem() const { return m_server->certificatePem(); }

    // Accounts: the Cookie must name one of them exactly.
    void conta(const QString &cnpj, const QString &grupo, const QString &usuario, const QString &senha);
    void setDelimitador(const QString &d);
    QString delimitador() const;
    void guardaDocumento(const QString &cnpj, const QString &grupo, const Documento &documento);
    Documento documento(const QString &cnpj, const QString &grupo, const QString &chave) const;

    void setModo(const QString &kind, const QString &modo);  // "NORMAL", "FSDA", "SVCRS", ...
    QString modo(const QString &kind) const;
    // The mode as the service's status answer writes it after "MODOATUAL=": the normal mode as
    // "Normal", the contingency modes by their names in capitals ("FSDA", "SVCRS", ...).
    static QString modoNoStatus(const QString &modo);
    void setNumeroAutomatico(const QString &kind, bool on);
    void setAmbiente(const QString &ambiente);               // "1" production, "2" homologation
    void setVencimentoCertificado(const QString &texto);     // "DD/MM/YYYY HH24:MI:SS"; empty: none
    void setCertificadoVencido(const QString &desde);        // status answers say "Certificado vencido em ..."

    // The registry's entries of a CNPJ (as the client asks it): one answers cStat 111, several 112.
    void cadastro(const QString &cnpj, const QList<Cadastro> &entradas);
    // A CNPJ the registry answers without entries (default for unknown ones: 259).
    void cadastroSemEntrada(const QString &cnpj, const QString &cStat, const QString &xMotivo);

    // "envia": the outcome of a key (EPEC: registered in EPEC, authorised when sent alone with
    // "ignorarmodo=true"); "resolve": the outcome, or the exception message it answers.
    void desfecho(const QString &chave, Desfecho d);
    void desfechoResolve(const QString &chave, Desfecho d);
    void recusaResolve(const QString &chave, const QString &classe, const QString &mensagem);
    QStringList descartadas() const;  // keys dropped by "descarta", in order
    // "nfe/cancela" cancels an authorised key (135) and refuses, as the authority does, a key it
    // does not hold authorised (217), one already cancelled (573) or denied (580); "nfse/cancela"
    // (by "NumRPS") cancels an authorised RPS and refuses any other. The answer is
    // "protocol{d}code{d}message" either way. "nfce/cancela" is read raw: its fields split at
    // "&", every value as sent, nothing decoded.
    QStringList lotes() const;        // the batch texts received, in order
    // "cte/resolve": the text answered for a key instead of settling it (a paralysed service).
    void respostaResolveCTe(const QString &chave, const QString &texto);
    // MDF-e events ("cancela", "encerra", "inccond"): the code and text answered for a key
    // (default 135, the event registered); "encerra" and "inccond" answer another code as an
    // exception. Drivers added by "inccond", as "key|name|CPF", in order.
    void respostaEventoMDFe(const QString &operacao, const QString &chave, const QString &cStat, const QString &texto);
    QStringList condutoresMDFe() const;

    // Voiding ("inutiliza" of NF-e, NFC-e, CT-e and NFS-e) answers "protocol{d}code{d}text": 102
    // and the range kept as voided, or the authority's refusal of a reversed range (224), of one
    // holding a number already used (241) or already voided (256). A key whose number was voided
    // is refused when sent (206). The voided ranges of an account, as "kind|series|first|last".
    QStringList inutilizadas(const QString &cnpj, const QString &grupo) const;

    // NFS-e: an RPS the service holds, found by its handle; the batch adds them "ENVIADA",
    // "resolve" authorises an "ENVIADA" one unless the integration id has a scripted outcome
    // (the service's situation word and reason). "descarta" drops it (its id in descartadas()).
    struct RpsNFSe {
        QString handle, idIntegracao, nrps, serie, situacao, motivo, protocolo, envemail, email, dtCancelamento, dtAutorizacao,
            protocoloCancelamento, tx2;
    };
    void guardaRpsNFSe(const QString &cnpj, const QString &grupo, const RpsNFSe &rps);
    std::optional<RpsNFSe> rpsNFSe(const QString &cnpj, const QString &grupo, const QString &idIntegracao) const;
    void desfechoNFSe(const QString &idIntegracao, const QString &situacao, const QString &motivo);
    // The service's own NFS-e store ("TspdNFSe" in a database file of its own): a batch files each
    // new RPS there "REJEITADA" until its municipal key is recorded ("ENVIADA"); "resolve" then
    // authorises it. Without a store, "resolve" authorises every "ENVIADA" RPS.
    void baseNFSe(const QString &arquivo, const QString &usuario, const QString &senha);

    // Received documents. The authority keeps the NF-e issued to a CNPJ until the distribution
    // request ("nfe/envia" with the Base64 text "Documento=dfe", under the account's Cookie) moves
    // them, at most `lote` per request, into the account's store: "138" while more remain, "137"
    // once none remain, "656" when asked again within `intervaloSegundos` after a "137".
    // "nfe/xml", "nfe/importa" and "nfe/imprime" also answer under HTTP Basic with the headers "encode", "cnpj"
    // and "grupo" (the incoming-invoice screens); "importa" stores a posted NF-e (form field
    // "arquivo") and refuses a text that is no NF-e or a key the account already holds.
    void pendenteNaAutoridade(const QString &cnpjDestinatario, const Documento &documento);
    QList<Documento> pendentesNaAutoridade(const QString &cnpjDestinatario) const;
    void setDistribuicao(int lote, int intervaloSegundos);
    // Whether some account belongs to that group (the XML store refuses unknown groups).
    bool conheceGrupo(const QString &grupo) const;

    // Scripted answers: the next requests get these, in order, before the normal handling.
    // `delayMs`: this answer alone comes that late (a time-out of one request).
    void queueAnswer(int status, const QByteArray &body, const QByteArray &contentType = QByteArrayLiteral("text/plain; charset=utf-8"), int delayMs = 0);
    void queueException(const QString &classe, const QString &mensagem);
    void delayAnswers(int ms);

    std::vector<Chamada> chamadas() const;
    int count() const;
    void clearChamadas();

private:
    struct Conta {
        QString cnpj, grupo, usuario, senha;
    };
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response atende(const LocalServer::Request &request);
    QByteArray estadoGuardado() const;  // the store's text of what it keeps now
    void grava();                       // writes the store when what it keeps changed
    QString m_arquivo;
    QByteArray m_gravado;
    LocalServer::Response texto(const QString &answer, int status = 200) const;
    LocalServer::Response excecao(const QString &classe, const QString &mensagem) const;
    LocalServer::Response modoAnswer(const Chamada &c, const Conta &conta);
    LocalServer::Response consulta(const Chamada &c, const Conta &conta) const;
    LocalServer::Response xml(const Chamada &c, const Conta &conta) const;
    LocalServer::Response status(const Chamada &c) const;
    LocalServer::Response consultaCadastro(const Chamada &c) const;
    // The account named by the headers "cnpj" and "grupo" whose user and password the Basic
    // credential carries; none when they do not match.
    std::optional<Conta> contaBasic(const Chamada &c) const;
    static QString cabecalho(const Chamada &c, const char *nome);
    LocalServer::Response importa(const Chamada &c, const Conta &conta);
    LocalServer::Response distribui(const Conta &conta);
    QMap<QString, QList<Documento>> m_pendentes;           // recipient CNPJ -> documents at the authority
    QMap<QString, QDateTime> m_ultimaDistribuicaoVazia;    // cnpj|grupo -> moment of the last "137"
    int m_loteDistribuicao = 50;
    int m_intervaloDistribuicao = 3600;
    LocalServer::Response envia(const Chamada &c, const Conta &conta);
    LocalServer::Response resolve(const Chamada &c, const Conta &conta);
    LocalServer::Response descarta(const Chamada &c, const Conta &conta);
    LocalServer::Response cancela(const Chamada &c, const Conta &conta);
    // MDF-e: the batch, resolve, discard, the events, the e-mail and the PDF's address (own
    // source file); the PDF itself needs no account.
    std::optional<LocalServer::Response> mdfe(const Chamada &c, const Conta &conta);
    LocalServer::Response enviaMDFe(const Chamada &c, const Conta &conta);
    LocalServer::Response eventoMDFe(const Chamada &c, const Conta &conta, const QString &operacao);
    QMap<QString, QPair<QString, QString>> m_respostasEventoMDFe;
    QStringList m_condutoresMDFe;
    std::optional<LocalServer::Response> nfse(const Chamada &c, const Conta &conta);
    QString linhaRpsNFSe(const RpsNFSe &r) const;
    LocalServer::Response cancelaNFSe(const QMap<QString, QString> &campos, const Conta &conta);
    QMap<QString, QMap<QString, RpsNFSe>> m_rps;  // cnpj|grupo -> handle -> RPS
    QMap<QString, QPair<QString, QString>> m_desfechosNFSe;
    int m_handleNFSe = 0;
    QString m_baseNFSe, m_usuarioBaseNFSe, m_senhaBaseNFSe;
    std::optional<LocalServer::Response> arquivoMDFe(const Chamada &c) const;
    void aplicaDesfecho(Documento &d, Desfecho desfecho) const;
    static QString naAutoridade(const Documento &d);
    static QPair<QString, QString> cancelamentoCTe(const Documento &d, const QDateTime &agora);
    // The authority's refusal of a note's items (a tax situation without the values it requires);
    // empty when they are sound. `itens`: each item's fields, names upper-cased.
    static QString recusaItens(const QList<QMap<QString, QString>> &itens);
    // The authority's refusal of totals that are not the sums of the items: cStat and reason, an
    // empty cStat when they add up. `nota`: the document's fields; `itens`: as above.
    static QPair<QString, QString> recusaTotais(const QMap<QString, QString> &nota, const QList<QMap<QString, QString>> &itens);
    // The authorised (or denied) note of another key with the same issuer, model, series and
    // number; null when there is none.
    const Documento *mesmoNumero(const QString &chave) const;
    // Voided ranges and the answer of one voiding request.
    struct Faixa {
        QString tipo, serie, ano;
        qint64 inicio = 0, fim = 0;
    };
    QMap<QString, QList<Faixa>> m_inutilizadas;  // cnpj|grupo -> ranges
    QString inutiliza(const Conta &conta, const QString &tipo, const QMap<QString, QString> &campos, const QString &inicio, const QString &fim);
    bool numeroInutilizado(const Conta &conta, const QString &tipo, const QString &serie, const QString &numero) const;
    // The coupon routes of "nfce" and "nfe" and the print manager (ManagerEdocSimulator_Cupom.cpp);
    // the PDF a print address points at needs no account.
    std::optional<LocalServer::Response> cupom(const Chamada &c, const Conta &conta);
    std::optional<LocalServer::Response> arquivoCupom(const Chamada &c) const;
    LocalServer::Response statusCupom(const Chamada &c) const;
    LocalServer::Response consultaCupom(const Chamada &c, const Conta &conta) const;
    // The CT-e routes (ManagerEdocSimulator_CTe.cpp); none: the shared handling answers.
    std::optional<LocalServer::Response> rotaCTe(const Chamada &c, const Conta &conta);
    // Printing of CT-e and NFS-e (printer text or the address of a small PDF, served without an
    // account), the CT-e e-mail (the whole form as one encoded value) and the voiding of CT-e and
    // NFS-e ranges (ManagerEdocSimulator_Impressao.cpp).
    std::optional<LocalServer::Response> impressao(const Chamada &c, const Conta &conta);
    std::optional<LocalServer::Response> arquivoImpressao(const Chamada &c) const;
    LocalServer::Response enviaCTe(const Chamada &c, const Conta &conta);
    LocalServer::Response resolveCTe(const Chamada &c, const Conta &conta);
    LocalServer::Response descartaCTe(const Chamada &c, const Conta &conta);
    LocalServer::Response xmlCTe(const Chamada &c, const Conta &conta) const;
    void aplicaDesfechoCTe(Documento &d, Desfecho desfecho) const;
    QMap<QString, QString> m_respostasResolveCTe;
    QString campo(const Documento &d, const QString &nome) const;
    static QString chaveConta(const Conta &c) { return c.cnpj + QLatin1Char('|') + c.grupo; }
    // The access key of a document's Id field ("NFe..." / "CTe..."): empty when it is not 44 long.
    static QString chaveDoId(QString id, QLatin1String prefixo)
    {
        if (id.startsWith(prefixo, Qt::CaseInsensitive))
            id = id.mid(prefixo.size());
        return id.size() == 44 ? id : QString();
    }

    mutable std::mutex m_mutex;
    std::vector<Conta> m_contas;
    QString m_delimitador = QStringLiteral("|");
    QMap<QString, QMap<QString, Documento>> m_documentos;  // cnpj|grupo -> key -> document
    QMap<QString, QString> m_modos;
    QMap<QString, bool> m_numeroAutomatico;
    QMap<QString, QString> m_imprimirUnidadeTributada;
    QString m_ambiente = QStringLiteral("2");
    QString m_vencimento;
    QString m_vencidoDesde;
    QMap<QString, QList<Cadastro>> m_cadastros;
    QMap<QString, QPair<QString, QString>> m_semEntrada;
    QMap<QString, Desfecho> m_desfechos;
    QMap<QString, Desfecho> m_desfechosResolve;
    QMap<QString, QPair<QString, QString>> m_recusasResolve;
    QStringList m_descartadas;
    QStringList m_lotes;
    int m_protocolo = 0;
    std::deque<LocalServer::Response> m_fila;
    int m_delay = 0;
    std::vector<Chamada> m_chamadas;
    std::unique_ptr<LocalServer> m_server;
};
