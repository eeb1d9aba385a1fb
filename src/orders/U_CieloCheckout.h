#pragma once
// The card checkout of sales orders paid by credit card. TBrelvanaCheckoutConn sends one JSON
// request to a resource of an API configured in NOVRA_MAT.INTEGRACAO_API and logs it in
// NOVRA_MAT.INTEGRACAO_LOG, through a database connection of its own; TCieloCheckout creates,
// deletes, captures, voids and queries an order's payment link and keeps the outcome on the order
// and in its card transaction history. Tokens and passwords never reach a log row or a message.
#include "db/Database.h"
#include "db/Query.h"
#include "net/HttpClient.h"

#include <QJsonObject>

enum class TAutenticacao { BASIC, OAUTH2 };

class TBrelvanaCheckoutConn : public TComponent {
    Q_OBJECT
public:
    explicit TBrelvanaCheckoutConn(QObject *owner = nullptr);
    ~TBrelvanaCheckoutConn() override;

    TDatabase *FDConnection;
    net::HttpClient RESTClient;

    void FDConnectionAfterConnect(TDatabase *database);
    bool RecursoHabilitado(const QString &idApi, const QString &nomeRecurso);
    QString RetornaNomeServico(const QString &idApi, const QString &nomeRecurso);
    // "OK" or the text of an error object; never raises for its own failures.
    QString RequestJson(const QString &idApi, const QString &operacao, const QString &servico, const QString &recurso, const QString &idIntegracao,
                        const QJsonObject &json, const QString &parametro, int &statusCode, QString &jsonRetorno, const QString &metodoLog,
                        TAutenticacao autenticacao, bool verificaVigencia, bool dataVigente);

    static QString RetornaJsonErro(const QString &mensagem);
    static QString RetornaJsonExpirado();
    void GravaLogIntegracao(const QString &idApi, const QString &recurso, const QString &prefixo, const QString &retorno, const QString &envio,
                            const QString &chave, int statusCode, const QString &operacao);
    double ProximoValorSequence(const QString &sequencia);
};

class TCieloCheckout : public QObject {
    Q_OBJECT
public:
    explicit TCieloCheckout(QObject *owner = nullptr) : QObject(owner) {}

    QString CriarLinkPagamento(const QString &idPedido, QString &jsonRetorno);
    QString ExcluirLinkPagamento(const QString &idPedido, QString &jsonRetorno);
    QString CapturarTransacao(const QString &idPedido, QString &jsonRetorno);
    QString CancelarTransacao(const QString &idPedido, QString &jsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString &idPedido, QString &jsonRetorno);
    QString ConsultarPagamentoIDLink(const QString &idPedido, QString &jsonRetorno);

    // The text of the first plain member of that name (any case), depth first, arrays by their
    // first element only; empty when there is none or the text is not JSON.
    static QString getCamposJsonString(const QString &json, const QString &nome);
    // 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorised, 8 chargeback.
    static int RetornaStatusPagamento(const QString &status);

private:
    enum class Operacao { Criar, Excluir, Capturar, Cancelar, ConsultaOrderNumber, ConsultaIdLink };
    QString executa(Operacao op, const QString &idPedido, QString &jsonRetorno);
};
