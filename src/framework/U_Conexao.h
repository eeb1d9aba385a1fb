#pragma once
// TConexao: sends JSON documents to the HTTP APIs configured in NOVRA_MAT.INTEGRACAO_API and logs
// every exchange in NOVRA_MAT.INTEGRACAO_LOG through a database connection of its own, so the log
// stays when the caller's transaction rolls back.
#include "db/Database.h"
#include "db/Query.h"
#include "net/HttpClient.h"

#include <QJsonObject>

class TConexao : public TComponent {
    Q_OBJECT
public:
    // Opens its own connection from Database1's parameters.
    explicit TConexao(QObject *owner = nullptr);
    ~TConexao() override;

    TDatabase *Conexao;
    net::HttpClient idHTTP;
    TQuery *TDadosAPI;
    TQuery *TIntegracaoRecurso;
    TQuery *TIntegracaoLog;

    void ConexaoAfterConnect(TDatabase *database);

    bool RecursoHabilitado(const QString &api, const QString &recurso);
    // The resource's service path; the resource name itself when none is configured.
    QString RetornaNomeServico(const QString &api, const QString &recurso);
    static QString RetornaOperacao(const QString &operacao);

    // Sends the object to the API's address + "/" + service and returns the answer (see the
    // answer modes); error statuses come back as text, other failures are logged and raised.
    QString RequestJson(const QString &api, const QString &operacao, const QString &servico, const QString &idIntegracao,
                        const QJsonObject &json, int &statusCode, const QString &operacaoLog, const QString &modoRetorno);

private:
    void GravaLog(const QString &servico, const QString &operacaoLog, const QString *mensagem, const QString &api,
                  const QString &resposta, const QString &envio, const QString &chave, int statusCode);
    std::unique_ptr<TQuery> consulta(const QStringList &lines = {});
};

// A database connection of the caller's own (owned by it) with Database1's parameters, not yet
// open; each one under a name of its own.
TDatabase *NovaConexaoPropria(QObject *owner, const QString &prefixo);
// Whether the API (by name) may send basic credentials over plain http:// (setting
// "integracao/basic_sem_tls", a closed plant network).
bool BasicSemTlsPermitido(const QString &api);

// The HTTP method of an operation by its first letter: I POST, U PUT, G GET, D DELETE, else PATCH.
QString MetodoHttp(const QString &operacao);

// The log word and status class of an exchange (exposed for the integration screens).
QString IdentificadorOperacao(const QString &operacao);
struct TSituacaoIntegracao {
    QString situacao;
    QString ultimaMensagem;
    int resolve;
};
TSituacaoIntegracao SituacaoIntegracao(int statusCode);
