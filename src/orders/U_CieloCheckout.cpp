/*
 * Runs the Cielo card-checkout operations for one order. Each public call goes to
 * TCieloCheckout::executa, which opens its own database connection, reads the order, checks it and
 * builds the request. If the resource is enabled, it renews the bearer token when due and sends
 * the request through RequestJson, which also logs the call. The reply is then turned into order
 * and history updates committed together. The creating call stores the link id, the link query
 * uses it to find the order number, and capture, void and the order-number query need that number.
 * A result of "OK" means success; other text is the error.
 */
#include "orders/U_CieloCheckout.h"
#include "db/Field.h"

#include "db/DatabaseError.h"
#include "framework/U_Conexao.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "net/Json.h"
#include "sys/FormatSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <memory>

namespace {

// Picks the text by the real type of the error: an Exception supplies its own Message, while other
// standard exceptions offer just what(), read here in the local 8-bit encoding. executa returns
// this text to its caller as the result.
QString mensagemDe(const std::exception &e)
{
    if (auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

QString agoraIso() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z'); }

// Dates of the replies: their time as written, without a time-zone conversion.
QDateTime dataIso(const QString &texto) { return QDateTime::fromString(texto.left(19), Qt::ISODate); }

// Whole cents (or thousandths) as the checkout reads them: 1.234,50 is "123450".
QString inteiroDe(double valor, int casas)
{
    // Formatting with fixed decimals before dropping the point is what scales the value: a weight
    // of 2.5 with 3 places becomes "2.500" and then "2500". The minus sign is removed too, so the
    // result carries no sign.
    return QString::number(valor, 'f', casas).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
}

// Prepares a query and binds its values, but does not run it: the caller owns the result and
// chooses Open for reading or ExecSQL for writing.
std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(QStringList{sql}, db->DatabaseName());
    // A bind whose name the statement does not have is passed over without an error, so a
    // misspelled key shows up as an unset parameter and not as a failure here.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        if (TParam *p = q->Params.FindParam(it.key()))
            p->SetValue(it.value());
    return q;
}

// Runs one write statement and commits nothing itself. Inside TCieloCheckout the name is hidden by
// the method executa, so the calls there need the leading "::" to reach this function.
void executa(TDatabase *db, const QString &sql, const QVariantMap &binds) { consulta(db, sql, binds)->ExecSQL(); }

QJsonObject objeto(const QString &json)
{
    // Text that does not parse gives a document that is not an object, so bad JSON, an empty reply
    // and a top-level array all end in the same exception.
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (!d.isObject())
        throw Exception(QStringLiteral("Retorno da API inválido."));
    return d.object();
}

// A member that must be there, as text.
QString texto(const QJsonObject &o, const char *nome)
{
    // Undefined means the member is missing, which is an error here. A member present with a null
    // value passes this test, and numbers and booleans are converted to text.
    const QJsonValue v = o.value(QLatin1String(nome));
    if (v.isUndefined())
        throw Exception(QStringLiteral("Campo \"%1\" não encontrado no retorno da API.").arg(QLatin1String(nome)));
    return v.isString() ? v.toString() : v.toVariant().toString();
}

// A member read as a whole number (a text holding one counts).
qint64 inteiro(const QJsonObject &o, const char *nome)
{
    // Going through text lets 1990 and "1990" give the same number. A fraction such as 19.5, an
    // empty text or a word fails the conversion and throws.
    const QString t = texto(o, nome);
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(t, TFieldType::Integer));
    return n;
}

// Searches depth first and returns the first plain value whose key matches. The flag achou tells a
// match that holds an empty text from no match at all, so it must be false on entry.
QString buscaCampo(const QJsonValue &v, const QString &nome, bool &achou)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Keys are compared without case or outer spaces. A key that matches but holds an
            // object or array is not returned; the search goes on inside it instead.
            if (it.key().trimmed().compare(nome, Qt::CaseInsensitive) == 0 && !it.value().isObject() && !it.value().isArray()) {
                achou = true;
                return it.value().isString() ? it.value().toString() : it.value().toVariant().toString();
            }
            // Descends before looking at the next key, so a nested match can win over a later one
            // at this level: in {"a":{"status":"PAID"},"status":"X"} the answer for "status" is
            // PAID.
            const QString r = buscaCampo(it.value(), nome, achou);
            if (achou)
                return r;
        }
    } else if (v.isArray() && !v.toArray().isEmpty()) {
        // Of an array just the first element is searched; a field present in later elements alone
        // is not found.
        return buscaCampo(v.toArray().first(), nome, achou);
    }
    return QString();
}

}  // namespace

// ---- Checkout connection -----------------------------------------------------------------------

TBrelvanaCheckoutConn::TBrelvanaCheckoutConn(QObject *owner) : TComponent(owner)
{
    SetName(QStringLiteral("BrelvanaCheckoutConn"));
    // The module's own connection parameters, else nothing to connect with.
    if (!DataModule_Library)
        throw Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    // The connection belongs to this object and is separate from the module's, so transactions
    // opened on it do not mix with other work. The destructor closes it.
    FDConnection = NovaConexaoPropria(this, QStringLiteral("FDConnection"));
    // The handler must be in place before Open, because it sets up the session the later queries
    // run in. Assigned afterwards, it would miss this connection.
    FDConnection->AfterConnect = [this](TDatabase *db) { FDConnectionAfterConnect(db); };
    FDConnection->Open();
}

TBrelvanaCheckoutConn::~TBrelvanaCheckoutConn() { FDConnection->Close(); }

// An Oracle role enabled with SET ROLE lasts for the session, so this has to run again for each
// new connection. It runs on the raw connection as part of connecting.
void TBrelvanaCheckoutConn::FDConnectionAfterConnect(TDatabase *database)
{
    database->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + RolePasswordSetting(), {});
    database->connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), {});
}

// A resource counts as enabled when it is registered for this API and the API has a URL. executa
// uses the answer to decide whether to make a call at all.
bool TBrelvanaCheckoutConn::RecursoHabilitado(const QString &idApi, const QString &nomeRecurso)
{
    auto q = consulta(FDConnection,
                      QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_RECURSO R JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
                                     " WHERE UPPER(R.NOME_RECURSO) = UPPER(:NOME) AND R.ID_INTEGRACAO_API = :API AND A.URL IS NOT NULL"),
                      {{QStringLiteral("NOME"), nomeRecurso}, {QStringLiteral("API"), idApi.toDouble()}});
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// Looks up the path to call, which is kept in the STORED_PROCEDURE column. With several matching
// rows the lowest ID_INTEGRACAO_RECURSO wins; with none, the resource name itself becomes the
// path.
QString TBrelvanaCheckoutConn::RetornaNomeServico(const QString &idApi, const QString &nomeRecurso)
{
    auto q = consulta(FDConnection,
                      QStringLiteral("SELECT R.STORED_PROCEDURE FROM NOVRA_MAT.INTEGRACAO_RECURSO R JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
                                     " WHERE UPPER(R.NOME_RECURSO) = UPPER(:NOME) AND R.ID_INTEGRACAO_API = :API AND A.URL IS NOT NULL ORDER BY R.ID_INTEGRACAO_RECURSO"),
                      {{QStringLiteral("NOME"), nomeRecurso}, {QStringLiteral("API"), idApi.toInt()}});
    q->Open();
    return q->IsEmpty() ? nomeRecurso : q->Fields(0)->AsString();
}

// Builds the error text that RequestJson returns in place of "OK". The errorCode is the fixed text
// "404", whatever status the call had; the real status travels in statusCode.
QString TBrelvanaCheckoutConn::RetornaJsonErro(const QString &mensagem)
{
    QJsonObject o;
    o.insert(QStringLiteral("errorCode"), QStringLiteral("404"));
    o.insert(QStringLiteral("status"), QStringLiteral("Erro"));
    o.insert(QStringLiteral("message"), mensagem);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Stands in for the reply about a link that no longer exists. It has the members the
// ConsultaIdLink branch reads, so the ordinary path handles it: "EXPIRED" becomes code 4 and the
// price text "0" is read as 0.
QString TBrelvanaCheckoutConn::RetornaJsonExpirado()
{
    const QString agora = agoraIso();
    const QString esc = QStringLiteral("\"%1\"");
    // Members in this order (QJsonObject would sort them).
    return QStringLiteral("{\"$id\":\"1\",\"productId\":\"\",\"createdDate\":%1,\"orders\":[{\"$id\":\"2\",\"orderNumber\":\"\",\"createdDate\":%1,"
                          "\"payment\":{\"$id\":\"3\",\"price\":\"0\",\"numberOfPayments\":\"1\",\"createdDate\":%1,\"status\":\"EXPIRED\"}}]}")
        .arg(esc.arg(agora));
}

double TBrelvanaCheckoutConn::ProximoValorSequence(const QString &sequencia)
{
    try {
        // A sequence name cannot be a bind parameter, so it is placed in the SQL text and must
        // first pass as an identifier. The exception thrown here is caught below, so a bad name
        // and a failed query give the same message.
        if (!IdentificadorSQL(sequencia))
            throw Exception(sequencia);
        auto q = consulta(FDConnection, QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(sequencia));
        q->Open();
        return q->Fields(0)->AsFloat();
    } catch (const std::exception &) {
        throw Exception(QStringLiteral("Sequence ") + sequencia + QStringLiteral(" não existe!"));
    }
}

// Records one call in three steps: the log row, its JSON texts, and the last-run data on the
// resource. It reports nothing back, so a caller cannot tell whether the entry was written.
void TBrelvanaCheckoutConn::GravaLogIntegracao(const QString &idApi, const QString &recurso, const QString &prefixo, const QString &retorno,
                                               const QString &envio, const QString &chave, int statusCode, const QString &operacao)
{
    try {
        const QString identificador = prefixo.isEmpty() ? IdentificadorOperacao(operacao) : prefixo + QLatin1Char(' ') + IdentificadorOperacao(operacao);
        const TSituacaoIntegracao sit = SituacaoIntegracao(statusCode);
        auto r = consulta(FDConnection,
                          QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM NOVRA_MAT.INTEGRACAO_RECURSO WHERE UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO)\n"
                                         "   AND ID_INTEGRACAO_API = :ID_INTEGRACAO_API AND ROWNUM <= 1"),
                          {{QStringLiteral("NOME_RECURSO"), recurso}, {QStringLiteral("ID_INTEGRACAO_API"), idApi.toDouble()}});
        r->Open();
        // A log row must refer to a resource, so a call whose resource is not registered for this
        // API leaves no log.
        if (r->IsEmpty())
            return;
        const QVariant idRecurso = r->Fields(0)->Value();
        // The id is drawn before the insert because the following UPDATE needs it to find the same
        // row and add the sent and received texts.
        const double id = ProximoValorSequence(QStringLiteral("novra_mat.sq_integracao_log"));
        // Taken once, so the log row and the resource's PONTEIRO_INTEGRACAO carry the same moment.
        const QString agora = sys::dateTimeToStr(QDateTime::currentDateTime());
        executa(FDConnection,
                QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO,\n"
                               "  RESOLVE_INTEGRACAO) VALUES (:ID, :RECURSO, :AGORA, :IDENTIFICADOR, :CHAVE, :SITUACAO, :RESOLVE)"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("RECURSO"), idRecurso}, {QStringLiteral("AGORA"), agora}, {QStringLiteral("IDENTIFICADOR"), identificador},
                 {QStringLiteral("CHAVE"), chave}, {QStringLiteral("SITUACAO"), sit.situacao}, {QStringLiteral("RESOLVE"), sit.resolve}});
        executa(FDConnection,
                QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_LOG SET JSON_ENVIO = :ENVIO, JSON_RETORNO = :RETORNO, MENSAGEM_RETORNO = :RETORNO WHERE ID_INTEGRACAO_LOG = :ID"),
                {{QStringLiteral("ENVIO"), envio}, {QStringLiteral("RETORNO"), retorno}, {QStringLiteral("ID"), id}});
        executa(FDConnection,
                QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA, ULTIMA_MENSAGEM = :MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :RECURSO"),
                {{QStringLiteral("AGORA"), agora}, {QStringLiteral("MENSAGEM"), sit.ultimaMensagem}, {QStringLiteral("RECURSO"), idRecurso}});
    } catch (const std::exception &) {
        // A log that cannot be written never changes the call's outcome.
    }
}

QString TBrelvanaCheckoutConn::RequestJson(const QString &idApi, const QString &operacao, const QString &servico, const QString &recurso,
                                           const QString &idIntegracao, const QJsonObject &json, const QString &parametro, int &statusCode,
                                           QString &jsonRetorno, const QString &metodoLog, TAutenticacao autenticacao, bool verificaVigencia,
                                           bool dataVigente)
{
    // Cleared first so that a failure leaves no text from an earlier call. On success the method
    // returns "OK" and this holds the reply; on failure the return value is an error JSON, and
    // this holds the server's own text if there was any.
    jsonRetorno.clear();
    const QString envio = QString::fromUtf8(net::jsonText(json));
    QString url, usuario, senha, token;
    try {
        auto api = consulta(FDConnection, QStringLiteral("SELECT URL, TRIM(USUARIO), TRIM(SENHA), TRIM(TOKEN), NOME FROM NOVRA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID"),
                            {{QStringLiteral("ID"), idApi.toDouble()}});
        api->Open();
        // Without a URL nothing can be sent, so the status is set to 500 here and the attempt is
        // logged. An exception while reading these settings returns its message without a log
        // entry.
        if (api->IsEmpty() || api->Fields(0)->IsNull()) {
            statusCode = 500;
            jsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."));
            GravaLogIntegracao(idApi, recurso, QString(), jsonRetorno, envio, idIntegracao, statusCode, metodoLog);
            return jsonRetorno;
        }
        url = api->Fields(0)->AsString().trimmed();
        // One trailing slash is removed because a slash is added again when the path is joined; a
        // base ending in "/api/" would otherwise give "/api//orders".
        if (url.endsWith(QLatin1Char('/')))
            url.chop(1);
        usuario = api->Fields(1)->AsString();
        senha = api->Fields(2)->AsString();
        token = api->Fields(3)->AsString();
        // Decided from the API's NOME for each call, and set before send, since the setting lives
        // on the client and not on the request.
        RESTClient.AllowBasicOverHttp = BasicSemTlsPermitido(api->Fields(4)->AsString());
    } catch (const std::exception &e) {
        return RetornaJsonErro(mensagemDe(e));
    }

    net::HttpRequest pedido;
    pedido.method = MetodoHttp(operacao);
    // The configured path and the order's keys are path segments: encoded, they cannot move the
    // request elsewhere; a query the caller builds ("?amount=") keeps its form.
    const QString caminho = parametro.isEmpty() ? servico : servico + QLatin1Char('/') + parametro;
    // For a service "orders" and a parameter "A 1/void?amount=12050" the joined path becomes
    // "orders/A%201/void?amount=12050": the space is encoded, while the slash and the query marks
    // are kept.
    pedido.url = url + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(caminho, QByteArrayLiteral("/?=&")));
    pedido.contentType = QStringLiteral("application/json");
    // Operations without a payload pass an empty object, and its text is sent all the same. It is
    // built from the same json as envio, so the log shows what was sent.
    pedido.body = net::jsonText(json);
    // BASIC uses the stored user and password, which executa needs to obtain a token. The other
    // mode sends the token read from the table above, so a renewed token must be stored before
    // this method is called.
    if (autenticacao == TAutenticacao::BASIC) {
        pedido.userName = usuario;
        pedido.password = senha;
    } else {
        pedido.headers.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()});
    }

    QString resultado = QStringLiteral("OK");
    QString registrado;
    try {
        // Three outcomes follow. Below 300 the result stays "OK"; from 300 to 499 the reply is
        // kept and also wrapped in an error; from 500 up, or when send throws, there is no reply
        // text and statusCode keeps the value the caller gave it.
        const net::HttpResponse r = RESTClient.send(pedido);
        if (r.status >= 500) {
            // The client raises before the reply is read: no text, the status stays the caller's.
            resultado = RetornaJsonErro(QStringLiteral("Erro ao executar "));
        } else {
            jsonRetorno = r.text();
            statusCode = r.status;
            if (r.status >= 300) {
                // A missing link is no error once its authorization has lapsed. A 404 with an
                // empty body is then replaced by the expired reply and the result stays "OK", so
                // the caller can record the expiry. With an authorization still in force the same
                // 404 is an error.
                if (verificaVigencia && jsonRetorno.isEmpty() && r.status == 404 && !dataVigente)
                    jsonRetorno = RetornaJsonExpirado();
                else
                    resultado = RetornaJsonErro(QStringLiteral("Erro ao executar ") + jsonRetorno);
            }
        }
    } catch (const std::exception &) {
        resultado = RetornaJsonErro(QStringLiteral("Erro ao executar "));
    }
    // Gives the caller some text to show when the server sent none. A 400 with a body leaves that
    // body here, while a 503 leaves the generated error JSON.
    if (resultado != QLatin1String("OK"))
        jsonRetorno = jsonRetorno.isEmpty() ? resultado : jsonRetorno;
    // The log gets the plain reply on success and the wrapped error otherwise, which for a 4xx
    // contains the reply inside its message.
    registrado = resultado == QLatin1String("OK") ? jsonRetorno : resultado;
    GravaLogIntegracao(idApi, recurso, QString(), registrado, envio, idIntegracao, statusCode, metodoLog);
    return resultado;
}

// ---- Card checkout -----------------------------------------------------------------------------

int TCieloCheckout::RetornaStatusPagamento(const QString &status)
{
    // Accepts the Portuguese and English words alike, without regard to case or outer spaces: "
    // paid " gives 2. The codes are also what the history stores in STATUS.
    const QString s = status.trimmed().toUpper();
    struct Par {
        int codigo;
        std::initializer_list<const char *> textos;
    };
    static const Par pares[] = {{1, {"PENDENTE", "PENDING"}},     {2, {"PAGO", "PAID"}},
                                {3, {"NEGADO", "DENIED"}},        {4, {"EXPIRADO", "EXPIRED"}},
                                {5, {"CANCELADO", "CANCELED", "ANULADO", "VOIDED"}},
                                {6, {"NÃO FINALIZADO", "NOT FINISHED"}}, {7, {"AUTORIZADO", "AUTHORIZED"}},
                                {8, {"CHARGEBACK"}}};
    for (const Par &p : pares)
        for (const char *t : p.textos)
            if (s == QString::fromUtf8(t))
                return p.codigo;
    // Zero marks a word not in the table. The queries that use this code then store nothing, as
    // they do for pending and not finished.
    return 0;
}

// Reads one field from any reply text without throwing. Invalid JSON, a missing field and a field
// that is empty all come back as an empty text, so a caller cannot tell them apart.
QString TCieloCheckout::getCamposJsonString(const QString &json, const QString &nome)
{
    try {
        QString ascii = json;
        // After this each character fits in one byte for toLatin1. Accented letters in the values
        // are replaced as well, so "Cartão" comes back as "Cart?o".
        for (QChar &c : ascii)
            if (c.unicode() > 127)
                c = QLatin1Char('?');
        const QJsonDocument d = QJsonDocument::fromJson(ascii.toLatin1());
        if (d.isNull())
            return QString();
        bool achou = false;
        const QJsonValue raiz = d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array());
        return buscaCampo(raiz, nome.trimmed(), achou);
    } catch (...) {
        return QString();
    }
}

// These entry points differ just in the operation they pass. They return "OK" or an error text,
// and leave the checkout's reply in jsonRetorno.
QString TCieloCheckout::CriarLinkPagamento(const QString &idPedido, QString &jsonRetorno) { return executa(Operacao::Criar, idPedido, jsonRetorno); }
QString TCieloCheckout::ExcluirLinkPagamento(const QString &idPedido, QString &jsonRetorno) { return executa(Operacao::Excluir, idPedido, jsonRetorno); }
QString TCieloCheckout::CapturarTransacao(const QString &idPedido, QString &jsonRetorno) { return executa(Operacao::Capturar, idPedido, jsonRetorno); }
QString TCieloCheckout::CancelarTransacao(const QString &idPedido, QString &jsonRetorno) { return executa(Operacao::Cancelar, idPedido, jsonRetorno); }
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString &idPedido, QString &jsonRetorno)
{
    return executa(Operacao::ConsultaOrderNumber, idPedido, jsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString &idPedido, QString &jsonRetorno) { return executa(Operacao::ConsultaIdLink, idPedido, jsonRetorno); }

namespace {

// The order with its species' checkout, the amounts and the description of its items.
const char *const kSqlPedido =
    "SELECT P.NUMERO_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO, E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,\n"
    "       NVL(NOVRA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,\n"
    "       NVL((SELECT H.VALOR FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO H WHERE H.ID_HISTORICO_TRANSACAO_CARTAO =\n"
    "             (SELECT MAX(X.ID_HISTORICO_TRANSACAO_CARTAO) FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO X WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) VALOR_ENVIADO,\n"
    "       (SELECT SUM(T.VALOR) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "          JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "          JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
    "         WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TITULOS,\n"
    "       (SELECT NVL(SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)\n"
    "                            WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)\n"
    "                            ELSE NVL(I.QUANTIDADE, 0) END), 0)\n"
    "          FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO\n"
    "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// DESCRICAO_PRODUTOS: per item the product cut to 20, its weight and amount, joined.
QString descricaoProdutos(TDatabase *db, double pedido)
{
    // PESO turns units into weight and VALOR prices the item by weight or by unit. Ten units not
    // yet shipped, of average weight 2.5, weigh 25; at a unit price of 8.00 they cost 200.00 if
    // the product is sold by KG and 80.00 if not. For shipped items the recorded quantities take
    // precedence, unless they are zero or null.
    auto q = consulta(db,
                      QStringLiteral("SELECT PR.DESCRICAO,\n"
                                     "  CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)\n"
                                     "       WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0) ELSE I.QUANTIDADE END PESO,\n"
                                     "  ROUND(NVL(I.VALOR_UNITARIO * CASE\n"
                                     "    WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' AND NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U'\n"
                                     "      THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE * NVL(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0))\n"
                                     "    WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), I.QUANTIDADE)\n"
                                     "    WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)\n"
                                     "    WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' AND I.TIPO_UNIDADE_MEDIDA = 'U'\n"
                                     "      THEN I.QUANTIDADE * NVL(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)\n"
                                     "    ELSE I.QUANTIDADE END, 0), 2) VALOR\n"
                                     "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :P ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                      {{QStringLiteral("P"), pedido}});
    q->Open();
    QStringList partes;
    // Names are cut and padded to 20 characters so the columns line up. An item of 25.000 kg and
    // 200.00 takes 45 characters.
    for (q->First(); !q->Eof(); q->Next())
        partes << q->Fields(0)->AsString().left(20).leftJustified(20) + QStringLiteral(" - ") + FormatFloat(QStringLiteral("#,##0.000"), q->Fields(1)->AsFloat()) +
                      QStringLiteral("(KG) - R$") + FormatFloat(QStringLiteral("#,##0.00"), q->Fields(2)->AsFloat()) + QLatin1Char('|');
    // The cut falls at 512 characters wherever that is: with 45 per item, eleven items fit whole
    // and the twelfth is broken off.
    return partes.join(QString()).left(512);
}

// One block of writes on the checkout's connection, committed together.
class Bloco {
public:
    // Starts the transaction, so everything written on this connection until confirma() belongs to
    // it. The connection is borrowed and must outlive the block.
    explicit Bloco(TDatabase *db) : m_db(db) { m_db->StartTransaction(); }
    // Leaving the scope without confirma(), through an exception or an early return, undoes the
    // writes. After a commit there is no open transaction and this does nothing.
    ~Bloco()
    {
        if (m_db->InTransaction())
            m_db->Rollback();
    }
    void confirma() { m_db->Commit(); }

private:
    TDatabase *m_db;
};

// Adds one event to the order's card history without committing. It is called inside a Bloco, so
// the event and the order's new state are stored together or not at all. The VALOR of the newest
// row is what kSqlPedido later reads as VALOR_ENVIADO.
void historico(TDatabase *db, double pedido, const QVariantMap &valores)
{
    QVariantMap b = valores;
    auto conn = db;
    auto id = consulta(conn, QStringLiteral("SELECT NOVRA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL FROM DUAL"));
    id->Open();
    b.insert(QStringLiteral("ID"), id->Fields(0)->Value());
    b.insert(QStringLiteral("P"), pedido);
    // The INSERT names a fixed set of columns, so those the caller left out are bound as null; a
    // caller passes just what its operation knows.
    for (const char *c : {"OPERACAO", "DATA_EVENTO", "VIGENCIA_AUTORIZACAO", "VALOR", "STATUS", "LINK_PREAUTORIZACAO", "BANDEIRA", "CODIGO_AUTORIZACAO"})
        if (!b.contains(QString::fromLatin1(c)))
            b.insert(QString::fromLatin1(c), QVariant());
    b.insert(QStringLiteral("DATA"), QDateTime::currentDateTime());
    executa(conn,
            QStringLiteral("INSERT INTO NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO,\n"
                           "  VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO, BANDEIRA, CODIGO_AUTORIZACAO)\n"
                           "VALUES (:ID, :P, :OPERACAO, :DATA, :DATA_EVENTO, :VIGENCIA_AUTORIZACAO, :VALOR, :STATUS, :LINK_PREAUTORIZACAO, :BANDEIRA, :CODIGO_AUTORIZACAO)"),
            b);
}

}  // namespace

QString TCieloCheckout::executa(Operacao op, const QString &idPedido, QString &jsonRetorno)
{
    // Created ahead of the queries and blocks below, so they are destroyed before the connection
    // closes and a pending Bloco can still roll back.
    std::unique_ptr<TBrelvanaCheckoutConn> conn;
    try {
        conn = std::make_unique<TBrelvanaCheckoutConn>();
        TDatabase *db = conn->FDConnection;
        bool numero = false;
        const double pedido = idPedido.toDouble(&numero) * (numero ? 1 : 0);
        // Runs before the order is read, so the pre-authorization amount selected next reflects
        // what this procedure changed. The block commits by itself, so the change stays even if
        // creating the link fails later.
        if (op == Operacao::Criar && !idPedido.isEmpty() && idPedido != QLatin1String("0"))
            ::executa(db, QStringLiteral("BEGIN novra_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:P); COMMIT; END;"), {{QStringLiteral("P"), pedido}});
        auto p = consulta(db, QString::fromLatin1(kSqlPedido), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
        p->Open();
        if (p->IsEmpty())
            return QStringLiteral("Pedido não foi encontrado, Verifique.");
        auto f = [&p](const char *n) { return p->FieldByName(QString::fromLatin1(n)); };
        if (f("TIPO_INTEGRACAO_API")->AsInteger() != 1)
            return QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        const QString api = f("ID_INTEGRACAO_API")->AsString();
        // The amount on the order's newest history row, or 0 when it has none or the row carries
        // no amount.
        const double enviado = f("VALOR_ENVIADO")->AsFloat();
        // The total of the receivable titles linked to the order's invoices. With no such titles
        // the sum is null and the sent amount is used, which makes both equal: the check below
        // passes and no partial amount is requested.
        const double nota = f("VALOR_TITULOS")->IsNull() ? enviado : f("VALOR_TITULOS")->AsFloat();
        // Used for capture and void: the invoices may total less than the amount sent for payment,
        // but not more. With 100 sent and 120 invoiced it throws, and the outer catch returns the
        // message.
        auto valores = [&] {
            if (enviado < nota)
                throw Exception(QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."));
        };

        QString recurso, letra, parametro;
        QJsonObject corpo;
        // Each branch sets the resource name, the operation letter and the path parameter or body.
        // They return early when the order lacks what the call needs, so no request is sent and
        // nothing is stored.
        switch (op) {
        case Operacao::Criar: {
            recurso = QStringLiteral("CriarLinkPagamento");
            letra = QStringLiteral("I");
            corpo.insert(QStringLiteral("Type"), QStringLiteral("Asset"));
            corpo.insert(QStringLiteral("name"), QStringLiteral("Pedido (") + f("NUMERO_PEDIDO")->AsString() + QLatin1Char(')'));
            corpo.insert(QStringLiteral("description"), descricaoProdutos(db, pedido));
            corpo.insert(QStringLiteral("showDescription"), QStringLiteral("true"));
            // The checkout takes these as text without a decimal point: an amount of 1234.5 is
            // sent as "123450" and a weight of 2.5 as "2500".
            corpo.insert(QStringLiteral("price"), inteiroDe(f("VALOR_TOTAL")->AsFloat(), 2));
            corpo.insert(QStringLiteral("weight"), inteiroDe(f("PESO")->AsFloat(), 3));
            corpo.insert(QStringLiteral("shipping"), QJsonObject{{QStringLiteral("type"), QStringLiteral("Free")}});
            corpo.insert(QStringLiteral("SoftDescriptor"), QStringLiteral("Pedido") + f("NUMERO_PEDIDO")->AsString());
            break;
        }
        case Operacao::Excluir:
            recurso = QStringLiteral("ExcluirLinkPagamento");
            letra = QStringLiteral("D");
            if (f("ID_LINK")->AsString().trimmed().isEmpty())
                return QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
            parametro = f("ID_LINK")->AsString().trimmed();
            break;
        case Operacao::Capturar:
        case Operacao::Cancelar: {
            const bool captura = op == Operacao::Capturar;
            recurso = captura ? QStringLiteral("CapturarTransacao") : QStringLiteral("CancelarTransacao");
            letra = QStringLiteral("U");
            // Applies to voiding alone; a capture on a cancelled order goes on to the checkout and
            // is judged by the status in its reply.
            if (!captura && f("CARTAO_SITUACAO")->AsString() == QLatin1String("C"))
                return QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");
            valores();
            parametro = f("ORDER_NUMBER_LINK")->AsString() + (captura ? QStringLiteral("/capture") : QStringLiteral("/void"));
            // An amount is added when it differs from what was sent. With 150.00 sent and 120.50
            // invoiced, the path ends in "?amount=12050"; with equal values it is left out.
            if (enviado != nota)
                parametro += QStringLiteral("?amount=") + inteiroDe(nota, 2);
            break;
        }
        case Operacao::ConsultaOrderNumber:
            recurso = QStringLiteral("ConsultarPagamentoCheckoutOrderNumber");
            letra = QStringLiteral("G");
            if (f("ORDER_NUMBER_LINK")->AsString().trimmed().isEmpty())
                return QStringLiteral("Order Number Link não gerado para o pedido, Verifique.");
            parametro = f("ORDER_NUMBER_LINK")->AsString().trimmed();
            break;
        case Operacao::ConsultaIdLink:
            recurso = QStringLiteral("ConsultarPagamentoIDLink");
            letra = QStringLiteral("G");
            if (f("ID_LINK")->AsString().trimmed().isEmpty())
                return QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
            parametro = f("ID_LINK")->AsString().trimmed() + QStringLiteral("/payments");
            break;
        }

        QString resultado = QStringLiteral("OK");
        // When the resource is disabled no request is made and the result stays "OK". Creation
        // then stops without storing anything, deletion still clears the link on the order, and
        // the other operations throw if jsonRetorno is blank.
        const bool enviou = conn->RecursoHabilitado(api, recurso);
        if (enviou) {
            bool vigente = true;
            if (op == Operacao::ConsultaIdLink) {
                // Finds out whether the latest authorization is still in force. Rows with OPERACAO
                // 'A' are those written when a link is created; their latest expiry counts, or the
                // delivery date if none has one. An order without such a row yields no group, so
                // it counts as not in force.
                auto v = consulta(db,
                                  QStringLiteral("SELECT 1 FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO H JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO\n"
                                                 " WHERE H.SEQUENCIAL_PEDIDO = :P AND H.OPERACAO = 'A' GROUP BY P.DATA_ENTREGA\n"
                                                 "HAVING NVL(MAX(H.VIGENCIA_AUTORIZACAO), P.DATA_ENTREGA) >= SYSDATE"),
                                  {{QStringLiteral("P"), pedido}});
                v->Open();
                vigente = !v->IsEmpty();
            }
            // The bearer token, renewed when it expired.
            try {
                // The token is shared through the API table, so one obtained by an earlier call is
                // reused until its expiry.
                auto t = consulta(db, QStringLiteral("SELECT VALIDADE_TOKEN FROM NOVRA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID"), {{QStringLiteral("ID"), api.toDouble()}});
                t->Open();
                const QDateTime validade = t->IsEmpty() || t->Fields(0)->IsNull() ? QDateTime() : t->Fields(0)->AsDateTime();
                // A missing or unreadable expiry counts as expired, so the first call on a newly
                // set up API obtains a token.
                if (!validade.isValid() || QDateTime::currentDateTime() >= validade) {
                    // The token request goes through a connection object of its own, which closes
                    // at the end of this block.
                    TBrelvanaCheckoutConn gera;
                    // The exceptions thrown here need no text: whatever fails in this block, the
                    // catch below turns it into one fixed message and the operation stops before
                    // its own request.
                    if (!gera.RecursoHabilitado(api, QStringLiteral("Token")))
                        throw Exception(QString());
                    int status = 0;
                    QString resposta;
                    const QString r = gera.RequestJson(api, QStringLiteral("I"), gera.RetornaNomeServico(api, QStringLiteral("Token")), QString(), idPedido,
                                                       QJsonObject(), QString(), status, resposta, QStringLiteral("I"), TAutenticacao::BASIC, false, true);
                    if (r != QLatin1String("OK") || status < 200 || status > 299)
                        throw Exception(QString());
                    const QJsonObject o = objeto(resposta);
                    // Both members must be present and valid before the table is updated, so a
                    // malformed reply leaves the stored token as it was.
                    const QString token = texto(o, "access_token");
                    // A lifetime in seconds counted from now: 1200 gives an expiry 20 minutes
                    // ahead. The token is stored through conn's connection, the same one
                    // RequestJson reads it from below.
                    const qint64 segundos = inteiro(o, "expires_in");
                    ::executa(db, QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE_TOKEN WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
                              {{QStringLiteral("TOKEN"), token}, {QStringLiteral("VALIDADE_TOKEN"), QDateTime::currentDateTime().addSecs(segundos)},
                               {QStringLiteral("ID_INTEGRACAO_API"), api.toDouble()}});
                }
            } catch (const std::exception &) {
                return QStringLiteral("Falha ao gerar novo token.");
            }
            int status = 0;
            // The validity check is switched on for the link query alone, since that is the branch
            // able to process the expired reply.
            resultado = conn->RequestJson(api, letra, conn->RetornaNomeServico(api, recurso), recurso, idPedido, corpo, parametro, status, jsonRetorno, letra,
                                          TAutenticacao::OAUTH2, op == Operacao::ConsultaIdLink, op == Operacao::ConsultaIdLink ? vigente : true);
        }
        // A refused or failed call ends here, before anything about the order is written. The
        // server's text is still in jsonRetorno for the caller.
        if (resultado != QLatin1String("OK"))
            return resultado;
        // A link the checkout was not asked for: nothing to store.
        if (op == Operacao::Criar && !enviou)
            return resultado;

        const QDateTime agora = QDateTime::currentDateTime();
        // Called by the branches that read the reply. Deletion does not use it, since it needs
        // nothing from the reply and an empty one is acceptable.
        auto vazio = [&] {
            if (jsonRetorno.trimmed().isEmpty())
                throw Exception(QStringLiteral("Retorno da API vazio. Por favor verifique."));
        };
        switch (op) {
        case Operacao::Criar:
        case Operacao::Excluir: {
            const bool cria = op == Operacao::Criar;
            // Left null for a deletion: the UPDATE then clears the link's id and URL, while its
            // NVL keeps SITUACAO. The history row gets no amount, so VALOR_ENVIADO reads as 0
            // afterwards.
            QVariant idLink, url, valor, vigencia;
            if (cria) {
                vazio();
                // The reply is read completely before the transaction starts, so a missing member
                // throws with nothing to undo.
                const QJsonObject o = objeto(jsonRetorno);
                idLink = texto(o, "id");
                url = texto(o, "shortUrl");
                // The checkout answers in cents, so 123450 is stored as 1234.50.
                valor = inteiro(o, "price") / 100.0;
                // If the reply names no expiry, the link is taken to be valid for 360 hours, which
                // is 15 days from now.
                vigencia = o.contains(QLatin1String("expirationDate")) ? QVariant(dataIso(texto(o, "expirationDate"))) : QVariant(agora.addSecs(360 * 3600));
            }
            Bloco unidade(db);
            ::executa(db, QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = NVL(:SITUACAO, SITUACAO),\n"
                                         "  CARTAO_SITUACAO = :CARTAO_SITUACAO WHERE SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("ID_LINK"), idLink}, {QStringLiteral("URL_LINK"), url}, {QStringLiteral("SITUACAO"), cria ? QVariant(QStringLiteral("E")) : QVariant()},
                       {QStringLiteral("CARTAO_SITUACAO"), cria ? QStringLiteral("P") : QStringLiteral("C")}, {QStringLiteral("P"), pedido}});
            historico(db, pedido,
                      {{QStringLiteral("OPERACAO"), cria ? QStringLiteral("A") : QStringLiteral("C")}, {QStringLiteral("DATA_EVENTO"), agora},
                       {QStringLiteral("VIGENCIA_AUTORIZACAO"), vigencia}, {QStringLiteral("VALOR"), valor}, {QStringLiteral("STATUS"), cria ? 1 : 5},
                       {QStringLiteral("LINK_PREAUTORIZACAO"), url}});
            // Part of the same block, so if the notification fails, the link and its history row
            // are rolled back and the error is returned, although the checkout has already created
            // the link.
            if (cria)
                ::executa(db, QStringLiteral("BEGIN NOVRA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:P); END;"), {{QStringLiteral("P"), pedido}});
            unidade.confirma();
            break;
        }
        case Operacao::Capturar:
        case Operacao::Cancelar: {
            vazio();
            // Here the status is a number and not a word, so RetornaStatusPagamento is not used. A
            // status that is missing or not a whole number throws.
            const qint64 status = inteiro(objeto(jsonRetorno), "status");
            if (op == Operacao::Capturar) {
                // Replies in which the request succeeded but the capture did not. They return
                // before the transaction, so the order keeps its state. Of the codes 1 to 8 this
                // leaves 2 and 7 as captures that are stored.
                static const QMap<qint64, QString> recusas{{1, QStringLiteral("Transação em processamento")},      {6, QStringLiteral("Transação em processamento")},
                                                           {3, QStringLiteral("Transação não autorizada")},        {4, QStringLiteral("Transação expirada")},
                                                           {5, QStringLiteral("Transação cancelada pelo logista")}, {8, QStringLiteral("Transação cancelada pelo cliente")}};
                if (recusas.contains(status))
                    return QStringLiteral("Erro ao capturar a transação: ") + recusas.value(status);
            }
            // A status outside 1 to 8 changes neither the order nor the history, and the result is
            // still "OK".
            if (status >= 1 && status <= 8) {
                const bool captura = op == Operacao::Capturar;
                Bloco unidade(db);
                ::executa(db, QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET CARTAO_SITUACAO = :C WHERE SEQUENCIAL_PEDIDO = :P"),
                          {{QStringLiteral("C"), captura ? QStringLiteral("A") : QStringLiteral("C")}, {QStringLiteral("P"), pedido}});
                // Stores the invoiced amount, so a later capture or void compares against it and
                // not against the amount of the original link.
                historico(db, pedido,
                          {{QStringLiteral("OPERACAO"), captura ? QStringLiteral("V") : QStringLiteral("C")}, {QStringLiteral("DATA_EVENTO"), agora},
                           {QStringLiteral("VALOR"), nota}, {QStringLiteral("STATUS"), status}});
                unidade.confirma();
            }
            break;
        }
        case Operacao::ConsultaOrderNumber: {
            vazio();
            const QJsonObject o = objeto(jsonRetorno);
            // The price comes from the first cart item alone, in cents, and stays 0 when the cart
            // is missing or empty.
            double preco = 0;
            const QJsonArray itens = o.value(QLatin1String("cart")).toObject().value(QLatin1String("items")).toArray();
            if (!itens.isEmpty())
                preco = itens.first().toObject().value(QLatin1String("unitPrice")).toVariant().toDouble();
            const QJsonObject pg = o.value(QLatin1String("payment")).toObject();
            // If the reply has no payment object, pg is empty and the missing status throws.
            const int codigo = RetornaStatusPagamento(texto(pg, "status"));
            QString cartao, operacao;
            // Reduces the payment codes to the order's letters: denied gives R; expired, cancelled
            // and chargeback give C; paid and authorized give A.
            if (codigo == 3)
                cartao = QStringLiteral("R"), operacao = QStringLiteral("C");
            else if (codigo == 4 || codigo == 5 || codigo == 8)
                cartao = QStringLiteral("C"), operacao = QStringLiteral("C");
            else if (codigo == 2 || codigo == 7)
                cartao = QStringLiteral("A"), operacao = QStringLiteral("F");
            // Pending, not finished and unknown states leave the order and history as they are, so
            // the query can be repeated later.
            if (cartao.isEmpty())
                break;
            // The UPDATE skips an order that already has this state, with the blank standing in
            // for null in the comparison. The history row below is added even then, so each query
            // with a final state leaves a record.
            Bloco unidade(db);
            ::executa(db, QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET CARTAO_SITUACAO = :C WHERE SEQUENCIAL_PEDIDO = :P AND NVL(CARTAO_SITUACAO, ' ') <> :C"),
                      {{QStringLiteral("C"), cartao}, {QStringLiteral("P"), pedido}});
            // The two dates are read inside the block, so if either is missing the exception also
            // undoes the UPDATE. The expiry is 360 hours after finishedDate.
            historico(db, pedido,
                      {{QStringLiteral("OPERACAO"), operacao}, {QStringLiteral("DATA_EVENTO"), dataIso(texto(pg, "createdDate"))},
                       {QStringLiteral("VIGENCIA_AUTORIZACAO"), dataIso(texto(pg, "finishedDate")).addSecs(360 * 3600)}, {QStringLiteral("VALOR"), preco / 100.0},
                       {QStringLiteral("STATUS"), codigo}, {QStringLiteral("BANDEIRA"), pg.value(QLatin1String("brand")).toVariant()},
                       {QStringLiteral("CODIGO_AUTORIZACAO"), pg.value(QLatin1String("authorizationCode")).toVariant()}});
            unidade.confirma();
            break;
        }
        case Operacao::ConsultaIdLink: {
            vazio();
            // A link nobody has used has no orders in its reply: nothing is stored and the result
            // is "OK".
            const QJsonArray pedidos = objeto(jsonRetorno).value(QLatin1String("orders")).toArray();
            if (pedidos.isEmpty())
                break;
            const QJsonObject primeiro = pedidos.first().toObject();
            // This value gives Capturar, Cancelar and ConsultaOrderNumber the key for their paths,
            // so this query must find a payment before those calls can address it.
            const QString orderNumber = texto(primeiro, "orderNumber");
            const QJsonObject pg = primeiro.value(QLatin1String("payment")).toObject();
            const int codigo = RetornaStatusPagamento(texto(pg, "status"));
            const qint64 preco = inteiro(pg, "price");
            QString situacao, cartao, operacao;
            // Also sets the order's own SITUACAO, which the order-number query leaves alone: C for
            // denied, expired or cancelled, A for paid or authorized. An expired reply built by
            // RetornaJsonExpirado arrives here as code 4 and cancels the order.
            if (codigo == 3)
                situacao = QStringLiteral("C"), cartao = QStringLiteral("R"), operacao = QStringLiteral("C");
            else if (codigo == 4 || codigo == 5 || codigo == 8)
                situacao = cartao = operacao = QStringLiteral("C");
            else if (codigo == 2 || codigo == 7)
                situacao = cartao = QStringLiteral("A"), operacao = QStringLiteral("P");
            if (cartao.isEmpty())
                break;
            // The order and history writes run while replication mode is on. In the UPDATE, NVL
            // keeps the stored order number when the reply gives a null one.
            Bloco unidade(db);
            ::executa(db, QStringLiteral("BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"), {});
            ::executa(db, QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:O, ORDER_NUMBER_LINK), SITUACAO = :S, CARTAO_SITUACAO = :C,\n"
                                         "  DATA_ALTERACAO = :AGORA WHERE SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("O"), orderNumber}, {QStringLiteral("S"), situacao}, {QStringLiteral("C"), cartao}, {QStringLiteral("AGORA"), agora},
                       {QStringLiteral("P"), pedido}});
            historico(db, pedido,
                      {{QStringLiteral("OPERACAO"), operacao}, {QStringLiteral("DATA_EVENTO"), dataIso(texto(pg, "createdDate"))},
                       {QStringLiteral("VIGENCIA_AUTORIZACAO"), agora.addSecs(360 * 3600)}, {QStringLiteral("VALOR"), preco / 100.0}, {QStringLiteral("STATUS"), codigo}});
            // The commit comes before replication mode is switched off, so the whole transaction
            // is completed under that mode.
            unidade.confirma();
            ::executa(db, QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), {});
            break;
        }
        }
        return resultado;
    } catch (const std::exception &e) {
        // Exceptions do not leave this method: their text becomes the result. By this point an
        // unfinished Bloco has already rolled back, because its destructor runs before the
        // handler.
        return mensagemDe(e);
    }
}
