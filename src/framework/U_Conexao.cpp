/*
 * Sends JSON documents to configured HTTP APIs and records the exchanges in the database.
 * RequestJson reads the address and credentials, sends, judges the answer and calls GravaLog,
 * which finds the resource, closes older open rows for the same key and inserts the new one. The
 * lookups and the log run on one private connection, opened in the constructor, and the three
 * query members are reused from call to call, so an instance handles one request at a time.
 * Failures of the exchange are logged and raised again, while a failure of the log itself travels
 * as EFalhaLog so that it is not logged in turn.
 */
#include "framework/U_Conexao.h"

#include <QUrl>

#include "module/U_NOVRA.h"

#include "db/DatabaseError.h"
#include "module/DataModule_Library.h"
#include "net/Json.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Brelvana ERP! Campos esperados: status e message, por favor verifique!");
const QString kSequenciaLog = QStringLiteral("novra_mat.sq_integracao_log");

// A failing log write ends the call as it is, without being logged itself.
class EFalhaLog : public Exception {
public:
    explicit EFalhaLog(const QString &message) : Exception(message) {}
};

QString textoJson(const QString &text)
{
    // Lets Qt do the escaping by writing a one-element array and cutting off its brackets: a"b
    // becomes ["a\"b"] and then "a\"b", quotes included.
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// The error object in the field order the integration screens read it.
QString erroJson(const QString &codigo, const QString &mensagem)
{
    // The two-argument arg replaces both markers in one pass, so a "%2" inside the code or message
    // stays as it is.
    return QStringLiteral("{\"errorCode\":%1,\"status\":\"Erro\",\"message\":%2}").arg(textoJson(codigo), textoJson(mensagem));
}

QString mensagemDe(const std::exception &e)
{
    // Exception carries its text as a QString; the what() of other exceptions is read in the local
    // 8-bit encoding.
    if (auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

QChar letraDe(const QString &operacao)
{
    // Blanks and case do not matter: " i" gives I. Empty text gives a null character, which falls
    // into the default branch of both switches that use it.
    const QString t = operacao.trimmed();
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}

QString agoraTexto() { return sys::dateTimeToStr(QDateTime::currentDateTime()); }

}  // namespace

QString IdentificadorOperacao(const QString &operacao)
{
    switch (letraDe(operacao).unicode()) {
    case 'I':
        return QStringLiteral("INCLUSÃO");
    case 'U':
        return QStringLiteral("ALTERAÇÃO");
    case 'D':
        return QStringLiteral("EXCLUSÃO");
    case 'G':
        return QStringLiteral("CONSULTA");
    default:
        return QStringLiteral("PATCH");
    }
}

QString MetodoHttp(const QString &operacao)
{
    switch (letraDe(operacao).unicode()) {
    case 'I':
        return QStringLiteral("POST");
    case 'U':
        return QStringLiteral("PUT");
    case 'G':
        return QStringLiteral("GET");
    case 'D':
        return QStringLiteral("DELETE");
    default:
        return QStringLiteral("PATCH");
    }
}

// Sorts a status code into the texts and the resolve flag that GravaLog stores; 0 means settled, 1
// still open. For example 204 is settled and 404 is pending on the client side, while codes
// between the ranges, such as 429, come out as unknown but still open. 10061 is no HTTP status but
// the Windows socket code for a refused connection, set by RequestJson.
TSituacaoIntegracao SituacaoIntegracao(int statusCode)
{
    if (statusCode >= 200 && statusCode <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (statusCode >= 300 && statusCode <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), QStringLiteral("Integração com pendências"), 1};
    if (statusCode >= 500 && statusCode <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), QStringLiteral("Integração com pendências"), 1};
    if (statusCode == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), QStringLiteral("Integração com pendências"), 1};
}

TDatabase *NovaConexaoPropria(QObject *owner, const QString &prefixo)
{
    // The parameters are copied from the library module's Database1, so that module must exist
    // before the first call.
    if (!DataModule_Library)
        throw Exception(QStringLiteral("Módulo de dados não inicializado"));
    const TStrings &origem = DataModule_Library->Database1->Params;
    // The owner deletes the connection; the caller still has to open it.
    auto *db = new TDatabase(owner);
    db->SetName(prefixo);
    // Every instance its own name, so two calls never share a connection.
    db->SetDatabaseName(QStringLiteral("%1_%2").arg(prefixo).arg(quintptr(db), 0, 16));
    db->DriverName = QStringLiteral("ORACLE");
    db->LoginPrompt = false;
    db->Params.Assign({QStringLiteral("SERVER NAME=") + origem.Values(QStringLiteral("SERVER NAME")),
                       QStringLiteral("USER NAME=") + origem.Values(QStringLiteral("USER NAME")),
                       QStringLiteral("PASSWORD=") + origem.Values(QStringLiteral("PASSWORD")),
                       QStringLiteral("DEFAULT COMPANY=") + origem.Values(QStringLiteral("DEFAULT COMPANY"))});
    // Added only when Database1 has one, so that no empty entry is passed on.
    if (!origem.Values(QStringLiteral("DRIVER NAME")).isEmpty())  // the same server as the host's
        db->Params.Add(QStringLiteral("DRIVER NAME=") + origem.Values(QStringLiteral("DRIVER NAME")));
    return db;
}

TConexao::TConexao(QObject *owner) : TComponent(owner)
{
    SetName(QStringLiteral("Conexao"));
    Conexao = NovaConexaoPropria(this, QStringLiteral("Conexao"));
    // Has to be set before Open at the end of the constructor, otherwise the first connect would
    // pass without the role being set.
    Conexao->AfterConnect = [this](TDatabase *database) { ConexaoAfterConnect(database); };

    idHTTP.UserAgent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");

    auto query = [this](const char *name) {
        auto *q = new TQuery(this);
        q->SetName(QString::fromLatin1(name));
        // Binds the query to the private connection by its unique name, which NovaConexaoPropria
        // has already assigned.
        q->SetDatabaseName(Conexao->DatabaseName());
        return q;
    };
    TDadosAPI = query("TDadosAPI");
    TIntegracaoRecurso = query("TIntegracaoRecurso");
    TIntegracaoLog = query("TIntegracaoLog");

    Conexao->Open();
}

TConexao::~TConexao()
{
    // Runs while the query members still exist; as children of this object they are deleted only
    // after this body.
    Conexao->Close();
}

void TConexao::ConexaoAfterConnect(TDatabase *database)
{
    // Only the role: the log is written in the user's name, with no company or language set-up.
    database->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + RolePasswordSetting(), {});
}

// Gives each caller a fresh query on the private connection, so a lookup does not disturb the SQL
// or the open rows of the three shared query members.
std::unique_ptr<TQuery> TConexao::consulta(const QStringList &lines) { return NovaConsulta(lines, Conexao->DatabaseName()); }

// Counts the resources of that name under an API that has an address. A part of the API name is
// enough and case is ignored: "wms" also finds "WMS_PROD". RequestJson, in contrast, looks the API
// up by its whole name.
bool TConexao::RecursoHabilitado(const QString &api, const QString &recurso)
{
    auto q = consulta({QStringLiteral("select count(*) from NOVRA_MAT.INTEGRACAO_API a"),
                       QStringLiteral("  join NOVRA_MAT.INTEGRACAO_RECURSO r on r.id_integracao_api = a.id_integracao_api"),
                       QStringLiteral(" where upper(r.nome_recurso) = upper(:recurso)"),
                       QStringLiteral("   and upper(a.nome) like '%' || upper(:api) || '%'"),
                       QStringLiteral("   and a.url is not null")});
    q->ParamByName(QStringLiteral("recurso"))->SetAsString(recurso);
    q->ParamByName(QStringLiteral("api"))->SetAsString(api);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

QString TConexao::RetornaNomeServico(const QString &api, const QString &recurso)
{
    // When several APIs or resources match, the lowest id_integracao_recurso wins, because only
    // the first row is read.
    auto q = consulta({QStringLiteral("select r.stored_procedure from NOVRA_MAT.INTEGRACAO_API a"),
                       QStringLiteral("  join NOVRA_MAT.INTEGRACAO_RECURSO r on r.id_integracao_api = a.id_integracao_api"),
                       QStringLiteral(" where upper(r.nome_recurso) = upper(:recurso)"),
                       QStringLiteral("   and upper(a.nome) like '%' || upper(:api) || '%'"),
                       QStringLiteral(" order by r.id_integracao_recurso")});
    q->ParamByName(QStringLiteral("recurso"))->SetAsString(recurso);
    q->ParamByName(QStringLiteral("api"))->SetAsString(api);
    q->Open();
    if (q->IsEmpty())
        return recurso;
    return q->Fields(0)->AsString();
}

QString TConexao::RetornaOperacao(const QString &operacao)
{
    // Unlike MetodoHttp, this looks at the first character as it stands, without trimming or
    // changing case, so "d" or " D" gives "update".
    if (operacao.startsWith(QLatin1Char('D')))
        return QStringLiteral("delete");
    if (operacao.startsWith(QLatin1Char('I')))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

bool BasicSemTlsPermitido(const QString &api)
{
    // The setting may be a list or a single comma-separated text: "a, b" permits both a and b,
    // compared without blanks or case. With no setting the answer is false.
    for (const QString &item : sys::setting(QStringLiteral("integracao/basic_sem_tls")).toStringList())
        for (const QString &n : item.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (n.trimmed().compare(api.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Sends one document and returns according to modoRetorno. With "N" the caller gets "OK" or an
// exception carrying the service's message; with other values it gets the answer's text to read
// itself. An HTTP error status is returned as text in both cases, so callers must look at
// statusCode as well as catch exceptions.
QString TConexao::RequestJson(const QString &api, const QString &operacao, const QString &servico, const QString &idIntegracao,
                              const QJsonObject &json, int &statusCode, const QString &operacaoLog, const QString &modoRetorno)
{
    const QByteArray corpo = net::jsonText(json);
    // The same document as text, kept for the json_envio column of the log.
    const QString envio = QString::fromUtf8(corpo);

    // The query is a member and may still be open from an earlier call.
    TDadosAPI->Close();
    TDadosAPI->SQL.Clear();
    TDadosAPI->SQL.Add(QStringLiteral("select * from NOVRA_MAT.INTEGRACAO_API where upper(nome) = :nome"));
    TDadosAPI->ParamByName(QStringLiteral("nome"))->SetAsString(api.toUpper());
    TDadosAPI->Open();
    // Returned to the caller without a log row, and statusCode keeps the value the caller passed
    // in.
    if (TDadosAPI->IsEmpty() || TDadosAPI->FieldByName(QStringLiteral("URL"))->IsNull())
        return erroJson(QStringLiteral("404"), QStringLiteral("URL API não informado."));

    QString url = TDadosAPI->FieldByName(QStringLiteral("URL"))->AsString().trimmed();
    // Prevents a double slash in the joined address: "base/" and "pedido" give "base/pedido".
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    net::HttpRequest pedido;
    // The configured service name is a path of its own: encoded, so it cannot change the address.
    pedido.url = url + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(servico, QByteArrayLiteral("/")));
    pedido.contentType = QStringLiteral("application/json");
    pedido.headers = {{QByteArrayLiteral("Content-Encoding"), QByteArrayLiteral("UTF-8")},
                      {QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8")}};
    // The credentials go to the request only; they are never part of a log row or a message.
    pedido.userName = TDadosAPI->FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed();
    pedido.password = TDadosAPI->FieldByName(QStringLiteral("SENHA"))->AsString().trimmed();
    TDadosAPI->Close();
    // Set anew for each request, because idHTTP is shared by calls to different APIs.
    idHTTP.AllowBasicOverHttp = BasicSemTlsPermitido(api);

    statusCode = 0;
    QString resposta;
    bool foraDoPadrao = false;
    try {
        pedido.method = MetodoHttp(operacao);
        // Queries and patches send nothing.
        const bool envia = pedido.method == QLatin1String("POST") || pedido.method == QLatin1String("PUT") || pedido.method == QLatin1String("DELETE");
        if (envia) {
            pedido.body = corpo;
            const net::HttpResponse r = idHTTP.send(pedido);
            // Stored before the answer is judged, so the caller has the real status on the error
            // return below too.
            statusCode = r.status;
            if (!r.ok()) {
                // The service's own error text is the result, even when empty. Only an empty 403
                // is replaced by an error object, so that a refused permission is still explained.
                const QString texto = r.text();
                const QString resultado = (r.status == 403 && texto.isEmpty())
                                              ? erroJson(QStringLiteral("403"), QStringLiteral("403 : Permissão negada"))
                                              : texto;
                // Passes the real status, from which GravaLog derives whether the row stays open.
                GravaLog(servico, operacaoLog, nullptr, api, resultado, envio, idIntegracao, r.status);
                return resultado;
            }
            resposta = r.text();
        }

        // Accepts services that answer with the Portuguese key. The 10 below is the length of the
        // key with its quotes (8 + 2), and only the first occurrence is replaced.
        const int chave = int(resposta.indexOf(QLatin1String("\"mensagem\"")));
        if (chave >= 0)
            resposta.replace(chave, 10, QStringLiteral("\"message\""));

        // A plain text search, not a parse: the two words may stand anywhere in the answer. The
        // JSON is parsed only for mode "N", further down.
        if (resposta.contains(QLatin1String("status")) && resposta.contains(QLatin1String("message"))) {
            GravaLog(servico, operacaoLog, nullptr, api, resposta, envio, idIntegracao, statusCode);
            if (modoRetorno != QLatin1String("N"))
                return resposta;
            // From here on only mode "N". The exchange is already logged with the HTTP status; an
            // exception raised below passes through the general handler, which logs the failure
            // too and sets statusCode to 404.
            QJsonParseError erro;
            const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
            if (erro.error != QJsonParseError::NoError || !doc.isObject())
                throw Exception(QStringLiteral("Resposta JSON inválida: %1").arg(erro.errorString()));
            const QJsonObject o = doc.object();
            // The text search also accepts the words at a deeper level, as in
            // {"data":{"status":1,"message":""}}. Such an answer has no status to judge and is
            // returned whole.
            if (!o.contains(QLatin1String("status")))
                return resposta;
            // Going through a variant lets a number or boolean be compared as text too. The match
            // is exact, so "ok" counts as a failure.
            if (o.value(QLatin1String("status")).toVariant().toString() != QLatin1String("OK"))
                throw Exception(o.value(QLatin1String("message")).toVariant().toString());
            return QStringLiteral("OK");
        }
        // Tells the handler that an answer did arrive, so it logs that text beside the message
        // instead of an error object.
        foraDoPadrao = true;
        throw Exception(kForaDoPadrao);
    } catch (const EFalhaLog &) {
        // Must stay ahead of the general handler, which would call GravaLog again for a failure of
        // GravaLog itself.
        throw;
    } catch (const std::exception &e) {
        const QString mensagem = mensagemDe(e);
        // Recognises a refused connection by its text: in "Socket Error # 10061" the first 15
        // characters are "Socket Error # " and the next five the code. Every other failure is
        // recorded as 404, replacing a status already received.
        const int status = mensagem.trimmed().mid(15, 5) == QLatin1String("10061") ? 10061 : 404;
        statusCode = status;
        if (foraDoPadrao)
            GravaLog(servico, operacaoLog, &mensagem, api, resposta, envio, idIntegracao, status);
        else
            GravaLog(servico, operacaoLog, nullptr, api, erroJson(QString::number(status), mensagem), envio, idIntegracao, status);
        // Raised anew with the same text; the original exception type does not reach the caller.
        throw Exception(mensagem);
    }
}

// Writes the log row of one exchange. It turns the service path back into a resource, draws the
// row's number, settles earlier open rows with the same resource, operation word and key, inserts
// the new row and, if nothing was settled, updates the resource's pointer. A null mensagem means
// that the answer doubles as the message.
void TConexao::GravaLog(const QString &servico, const QString &operacaoLog, const QString *mensagem, const QString &api,
                        const QString &resposta, const QString &envio, const QString &chave, int statusCode)
{
    try {
        const QString identificador = IdentificadorOperacao(operacaoLog);
        const TSituacaoIntegracao situacao = SituacaoIntegracao(statusCode);
        const QString mensagemRetorno = mensagem ? *mensagem : resposta;

        // Stays the service path itself when no resource is configured with it, as
        // RetornaNomeServico may have returned the plain resource name.
        QString nomeRecurso = servico;
        {
            auto q = consulta({QStringLiteral("select r.nome_recurso from NOVRA_MAT.INTEGRACAO_RECURSO r"),
                               QStringLiteral("  join NOVRA_MAT.INTEGRACAO_API a on a.id_integracao_api = r.id_integracao_api"),
                               QStringLiteral(" where r.stored_procedure = :servico"),
                               QStringLiteral("   and upper(a.nome) like '%' || upper(:api) || '%'"),
                               QStringLiteral(" order by r.id_integracao_recurso")});
            q->ParamByName(QStringLiteral("servico"))->SetAsString(servico);
            q->ParamByName(QStringLiteral("api"))->SetAsString(api);
            q->Open();
            if (!q->IsEmpty())
                nomeRecurso = q->Fields(0)->AsString();
        }

        // Closed first because an earlier call that found no resource returns with this query
        // still open.
        TIntegracaoRecurso->Close();
        TIntegracaoRecurso->SQL.Clear();
        TIntegracaoRecurso->SQL.Add(QStringLiteral("select * from NOVRA_MAT.INTEGRACAO_RECURSO"));
        TIntegracaoRecurso->SQL.Add(QStringLiteral(" where upper(nome_recurso) = upper(:nome_recurso)"));
        TIntegracaoRecurso->SQL.Add(QStringLiteral("   and instr(upper(stored_procedure), upper(:servico)) > 0"));
        TIntegracaoRecurso->SQL.Add(QStringLiteral(" order by id_integracao_recurso"));
        TIntegracaoRecurso->ParamByName(QStringLiteral("nome_recurso"))->SetAsString(nomeRecurso);
        TIntegracaoRecurso->ParamByName(QStringLiteral("servico"))->SetAsString(servico);
        TIntegracaoRecurso->Open();
        // An exchange whose resource is not configured leaves no log row and raises nothing.
        if (TIntegracaoRecurso->IsEmpty())
            return;
        const double idRecurso = TIntegracaoRecurso->FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
        TIntegracaoRecurso->Close();

        double idLog = 0;
        try {
            // The number is drawn before the insert because the update of the older rows needs it
            // first.
            auto q = consulta({QStringLiteral("select ") + kSequenciaLog + QStringLiteral(".nextval ID from dual")});
            q->Open();
            idLog = q->Fields(0)->AsFloat();
        } catch (const std::exception &) {
            // Whatever goes wrong while reading the sequence is reported with this one message.
            throw Exception(QStringLiteral("Sequence ") + kSequenciaLog + QStringLiteral(" não existe!"));
        }

        // Links older open rows to the new one and closes them, whatever the new outcome. If row
        // 10 is open for the key and the new number is 12, row 10 gets id_resolve_integracao 12
        // and resolve_integracao 0; when the new attempt fails as well, row 12 carries the open
        // state on.
        TIntegracaoLog->SQL.Clear();
        TIntegracaoLog->SQL.Add(QStringLiteral("update NOVRA_MAT.INTEGRACAO_LOG"));
        TIntegracaoLog->SQL.Add(QStringLiteral("   set id_resolve_integracao = :novo, resolve_integracao = 0"));
        TIntegracaoLog->SQL.Add(QStringLiteral(" where id_integracao_recurso = :recurso and identificador = :identificador"));
        TIntegracaoLog->SQL.Add(QStringLiteral("   and chave = :chave and resolve_integracao = 1 and id_integracao_log < :novo"));
        TIntegracaoLog->ParamByName(QStringLiteral("novo"))->SetAsFloat(idLog);
        TIntegracaoLog->ParamByName(QStringLiteral("recurso"))->SetAsFloat(idRecurso);
        TIntegracaoLog->ParamByName(QStringLiteral("identificador"))->SetAsString(identificador);
        TIntegracaoLog->ParamByName(QStringLiteral("chave"))->SetAsString(chave);
        TIntegracaoLog->ExecSQL();
        // Has to be read before the same query object runs the insert, which would replace the
        // count.
        const bool haviaPendente = TIntegracaoLog->RowsAffected() > 0;

        TIntegracaoLog->SQL.Clear();
        TIntegracaoLog->SQL.Add(QStringLiteral("insert into NOVRA_MAT.INTEGRACAO_LOG"));
        TIntegracaoLog->SQL.Add(QStringLiteral("  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,"));
        TIntegracaoLog->SQL.Add(QStringLiteral("   json_envio, json_retorno, mensagem_retorno, resolve_integracao)"));
        TIntegracaoLog->SQL.Add(QStringLiteral("values (:id, :recurso, :momento, :identificador, :chave, :situacao,"));
        TIntegracaoLog->SQL.Add(QStringLiteral("   :envio, :retorno, :mensagem, :resolve)"));
        TIntegracaoLog->ParamByName(QStringLiteral("id"))->SetAsFloat(idLog);
        TIntegracaoLog->ParamByName(QStringLiteral("recurso"))->SetAsFloat(idRecurso);
        TIntegracaoLog->ParamByName(QStringLiteral("momento"))->SetAsString(agoraTexto());
        TIntegracaoLog->ParamByName(QStringLiteral("identificador"))->SetAsString(identificador);
        TIntegracaoLog->ParamByName(QStringLiteral("chave"))->SetAsString(chave);
        TIntegracaoLog->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao.situacao);
        TIntegracaoLog->ParamByName(QStringLiteral("envio"))->SetAsString(envio);
        TIntegracaoLog->ParamByName(QStringLiteral("retorno"))->SetAsString(resposta);
        TIntegracaoLog->ParamByName(QStringLiteral("mensagem"))->SetAsString(mensagemRetorno);
        // With 1 the row stays open until a later exchange with the same resource, operation word
        // and key closes it through the update above.
        TIntegracaoLog->ParamByName(QStringLiteral("resolve"))->SetAsInteger(situacao.resolve);
        TIntegracaoLog->ExecSQL();

        // A repeat that closed older rows leaves the pointer and last message as they were; only
        // an exchange without an open predecessor moves them.
        if (!haviaPendente) {
            TIntegracaoRecurso->SQL.Clear();
            TIntegracaoRecurso->SQL.Add(QStringLiteral("update NOVRA_MAT.INTEGRACAO_RECURSO"));
            TIntegracaoRecurso->SQL.Add(QStringLiteral("   set ponteiro_integracao = :momento, ultima_mensagem = :mensagem"));
            TIntegracaoRecurso->SQL.Add(QStringLiteral(" where id_integracao_recurso = :recurso"));
            TIntegracaoRecurso->ParamByName(QStringLiteral("momento"))->SetAsString(agoraTexto());
            TIntegracaoRecurso->ParamByName(QStringLiteral("mensagem"))->SetAsString(situacao.ultimaMensagem);
            TIntegracaoRecurso->ParamByName(QStringLiteral("recurso"))->SetAsFloat(idRecurso);
            TIntegracaoRecurso->ExecSQL();
        }
    } catch (const EFalhaLog &) {
        throw;
    } catch (const std::exception &e) {
        // Every failure in here, from the lookups to the last update, leaves under this type,
        // which RequestJson passes on without logging.
        throw EFalhaLog(mensagemDe(e));
    }
}
