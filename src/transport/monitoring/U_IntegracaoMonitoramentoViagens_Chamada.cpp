// The provider call frame of the trip-monitoring workspace: the console's resource and credentials,
// the request, the integration-log row and the on-screen line.
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_MonitoramentoJson.h"

#include "transport/monitoring/U_IntegracaoMonitoramento.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "framework/U_Conexao.h"
#include "module/U_NOVRA.h"
#include "net/Json.h"
#include "sys/Settings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace {

// In Qt's letters MM is the month and mm the minutes, so the two can't be swapped. Autenticacao
// parses the token's validity with this pattern; text of another shape gives an invalid date,
// which counts as expired.
const QString kFormatoPonteiro = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// The word gravaLog appends to a log row's identifier. A code outside 0 to 4 gives an empty word.
QString palavraOperacao(int operacao)
{
    switch (operacao) {
    case 0: return QStringLiteral("INCLUSÃO");
    case 1: return QStringLiteral("ALTERAÇÃO");
    case 2: return QStringLiteral("CONSULTA");
    case 3: return QStringLiteral("EXCLUSÃO");
    case 4: return QStringLiteral("PATCH");
    default: return QString();
    }
}

// The log's situation by status: the console's classes, 999 standing for a call without an answer.
TSituacaoIntegracao situacaoMonitoramento(int status)
{
    // 999 is set by this program, not by a provider: RecursoConfigurado uses it for a missing
    // login or resource, Autenticacao for a token it could not get. It has to be told apart before
    // the shared table, which gets the remaining statuses.
    if (status == 999)
        return {QStringLiteral("Integração Pendente (Falha)"), QString(), 1};
    if (status == 10061)
        return {QStringLiteral("ERRO DESCONHECIDO"), QString(), 1};
    return SituacaoIntegracao(status);
}

// Secrets never reach the log or the screen: passwords masked in request texts, tokens blanked
// in answers.
QString semSegredos(QString texto)
{
    // Group 1 keeps the key, the colon and the opening quote, group 2 the closing quote, so
    // "senha":"abc" becomes "senha":"***" and the text stays valid JSON. The key uuid is listed
    // because the token request of Autenticacao sends the console's password under it.
    static const QRegularExpression senha(QStringLiteral("(\"(?:uuid|password|senha)\"\\s*:\\s*\")[^\"]*(\")"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression token(QStringLiteral("(\"(?:access_token|token|refresh_token)\"\\s*:\\s*\")[^\"]*(\")"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Form bodies have no quotes, so a value runs to the next &. The name must open the text or
    // follow an &: password=abc&username=u becomes password=***&username=u, and
    // grant_type=password is left alone.
    static const QRegularExpression form(QStringLiteral("((?:^|&)(?:password|uuid)=)[^&]*"), QRegularExpression::CaseInsensitiveOption);
    texto.replace(senha, QStringLiteral("\\1***\\2"));
    texto.replace(token, QStringLiteral("\\1\\2"));
    texto.replace(form, QStringLiteral("\\1***"));
    return texto;
}

// A JSON value with its object's pairs in the order written (Qt's object model sorts its keys, and
// the first match in the text is what counts).
struct NoJson {
    enum Tipo { Objeto, Lista, Texto, Numero, Logico, Nulo } tipo = Nulo;
    // The decoded string for Texto; for numbers, true, false and null, the characters as they were
    // written. Objects and lists leave it empty.
    QString texto;
    std::vector<QString> chaves;  // an object's keys, its values at the same place in itens
    std::vector<NoJson> itens;
};

// Reads text QJsonDocument has already accepted, so only its shapes need telling apart.
class LeitorJson {
public:
    // The text must have passed QJsonDocument first: several reads below index m_t without testing
    // the end, relying on every bracket and quote being closed.
    explicit LeitorJson(const QByteArray &t) : m_t(t) {}
    // Recursive descent: one call reads one value with all it contains and leaves m_i just past
    // it. Blanks and separators after the value are the caller's to skip.
    NoJson valor()
    {
        espaco();
        NoJson n;
        const char c = m_i < m_t.size() ? m_t[m_i] : '\0';
        if (c == '{') {
            n.tipo = NoJson::Objeto;
            ++m_i;
            espaco();
            // An empty object is settled here because the loop below expects a key straight away.
            if (m_t[m_i] == '}') {
                ++m_i;
                return n;
            }
            for (;;) {
                espaco();
                const QString chave = texto();
                espaco();
                ++m_i;  // ':'
                n.chaves.push_back(chave);
                n.itens.push_back(valor());
                espaco();
                // Valid text has only a comma or the closing brace here. The increment consumes
                // either one, so a comma leads straight to the next key.
                if (m_t[m_i++] == '}')
                    return n;
            }
        }
        if (c == '[') {
            n.tipo = NoJson::Lista;
            ++m_i;
            espaco();
            if (m_t[m_i] == ']') {
                ++m_i;
                return n;
            }
            for (;;) {
                n.itens.push_back(valor());
                espaco();
                if (m_t[m_i++] == ']')
                    return n;
            }
        }
        if (c == '"') {
            n.tipo = NoJson::Texto;
            n.texto = texto();
            return n;
        }
        // What is left is a number, true, false or null, which runs to the next delimiter. Numbers
        // stay text and never pass through a double, so a 20-digit identifier keeps its digits and
        // 12.50 its final zero.
        const qsizetype inicio = m_i;
        while (m_i < m_t.size() && !QByteArrayView(",}] \t\r\n").contains(m_t[m_i]))
            ++m_i;
        n.texto = QString::fromLatin1(m_t.mid(inicio, m_i - inicio));
        n.tipo = n.texto == QLatin1String("null") ? NoJson::Nulo
                 : (n.texto == QLatin1String("true") || n.texto == QLatin1String("false")) ? NoJson::Logico
                                                                                             : NoJson::Numero;
        return n;
    }

private:
    void espaco()
    {
        while (m_i < m_t.size() && QByteArrayView(" \t\r\n").contains(m_t[m_i]))
            ++m_i;
    }
    // Expects m_i on the opening quote and leaves it after the closing one. Used for keys as well
    // as values, so escapes are decoded in both.
    QString texto()
    {
        // Decoded by Qt, from the one string the value is.
        const qsizetype inicio = m_i;
        ++m_i;
        // A backslash takes the next character with it, so in "a\"b" the inner quote is skipped
        // and the last one ends the string.
        while (m_i < m_t.size() && m_t[m_i] != '"')
            m_i += m_t[m_i] == '\\' ? 2 : 1;
        ++m_i;
        // The brackets are needed because the string is parsed as a document of its own, and an
        // array is a form fromJson accepts at the top.
        const QJsonDocument d = QJsonDocument::fromJson("[" + m_t.mid(inicio, m_i - inicio) + "]");
        return d.array().first().toString();
    }
    QByteArray m_t;
    qsizetype m_i = 0;
};

// Declared ahead because procura and procuraValor call each other, one level deeper each time.
bool procura(const NoJson &objeto, const QString &chave, QString &achado);

// Of a list only the first element is searched. An empty list, or one that doesn't start with an
// object, throws and ends the whole search: {"erros":[],"id":7} asked for id gives an empty
// result, while {"id":7,"erros":[]} gives 7, since the match comes before the list is reached.
bool procuraValor(const NoJson &v, const QString &chave, QString &achado)
{
    if (v.tipo == NoJson::Objeto)
        return procura(v, chave, achado);
    if (v.tipo == NoJson::Lista) {
        if (v.itens.empty() || v.itens.front().tipo != NoJson::Objeto)
            throw std::runtime_error("array");
        return procura(v.itens.front(), chave, achado);
    }
    return false;
}

// Depth first, in the order written: {"data":{"id":5},"id":9} asked for id gives 5. Keys are
// compared without regard to case or surrounding blanks.
bool procura(const NoJson &objeto, const QString &chave, QString &achado)
{
    for (size_t i = 0; i < objeto.itens.size(); ++i) {
        const QString &nome = objeto.chaves[i];
        const NoJson &v = objeto.itens[i];
        if (v.tipo == NoJson::Objeto || v.tipo == NoJson::Lista) {
            // A nested match with empty text doesn't end the search; later pairs still get their
            // chance. The name of an object or list is itself never compared, so asking for it
            // finds only a plain value of that name.
            if (procuraValor(v, chave, achado) && !achado.isEmpty())
                return true;
            continue;
        }
        if (nome.trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            // A null is no value: stored as an identifier it would mark a record as sent.
            if (v.tipo == NoJson::Nulo)
                continue;
            achado = v.texto;
            return true;
        }
    }
    return false;
}

}  // namespace

// Empty stands for several outcomes alike: text that doesn't parse, a root that isn't an object, a
// list that stopped the search, no such key, a null, or an empty value. A caller can't tell them
// apart.
QString TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const QString &json, const QString &value)
{
    QByteArray ascii;
    ascii.reserve(json.size());
    // One byte per UTF-16 unit, with ? for what isn't ASCII: São comes back as S?o. Keys are
    // altered the same way, so an accented name sought here doesn't match an accented key in the
    // text.
    for (const QChar c : json)
        ascii.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(ascii, &erro);
    // Also the guard for LeitorJson, which doesn't check the syntax itself.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return QString();
    QString achado;
    try {
        procura(LeitorJson(ascii).valor(), value.trimmed(), achado);
    } catch (...) {
        return QString();
    }
    return achado;
}

// The line is repeated in the F_eDoc window only while that window exists and is visible.
void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString &texto, const QColor &cor)
{
    U_IntegracaoMonitoramento::AdicionaLinhaLog(memoRetorno, texto, cor);
    if (F_eDoc && F_eDoc->isVisible())
        F_eDoc->exibirLog(texto, cor);
}

// Each call uses up a number: Oracle doesn't take a NEXTVAL back on rollback, so gaps are normal.
double TF_IntegracaoMonitoramentoViagens::Sequence(const QString &ANome_Sequence)
{
    const QString nome = ANome_Sequence.trimmed();
    // The name is joined into the statement: only a plain sequence name gets there.
    if (!IdentificadorSQL(nome))
        throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    try {
        auto q = NovaConsulta(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const Exception &) {
        // Any database error on the way ends in this same text, so the message alone doesn't prove
        // the sequence is missing.
        throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

QString TF_IntegracaoMonitoramentoViagens::TextoReal(double v)
{
    return TextoDecimal(v);
}

// Leaves Q_ParametrosIntegracao open on the resource's row, from which Autenticacao takes the
// address and login and Executa the API's name. A call for another resource therefore changes what
// the next request reads.
bool TF_IntegracaoMonitoramentoViagens::RecursoConfigurado(double AIdAPI, const QString &ARecurso, bool levantaRecursoPendente)
{
    Q_ParametrosIntegracao->Close();
    Q_ParametrosIntegracao->ParamByName(QStringLiteral("id_integracao_api"))->SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao->ParamByName(QStringLiteral("nome_recurso"))->SetAsString(ARecurso);
    Q_ParametrosIntegracao->Open();
    bool ok = true;
    // A missing login doesn't end the checks: the resource is tested too, and when both fail two
    // lines appear and vIdentificador ends as "Recurso Pendente".
    if (Q_ParametrosIntegracao->FieldByName(QStringLiteral("usuario"))->IsNull() || Q_ParametrosIntegracao->FieldByName(QStringLiteral("senha"))->IsNull()) {
        vStatusCode = 999;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Autenticação Pendente");
        exibirLog(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), clr::clRed);
        ok = false;
    }
    // Only the requested name is put in upper case, so the query has to return nome_recurso in
    // upper case for the two to match.
    if (Q_ParametrosIntegracao->FieldByName(QStringLiteral("nome_recurso"))->AsString() != ARecurso.toUpper()) {
        vStatusCode = 999;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Recurso Pendente");
        const QString texto = QStringLiteral("Atenção, recurso ") + ARecurso + QStringLiteral(" não parametrizado na API ") + TextoReal(AIdAPI)
                              + QStringLiteral(", verifique no console de Integração.");
        // The pending fields are set before this raise, so whoever catches it finds status 999 and
        // the identifier ready for the log.
        if (levantaRecursoPendente)
            throw Exception(texto);
        exibirLog(texto, clr::clRed);
        ok = false;
    }
    return ok;
}

// Uses whatever credentials the last Autenticacao attached, so that call comes first. Statuses
// below 500 come back as ordinary answers: a 404 is returned for the caller to judge, a 503
// raises.
net::HttpResponse TF_IntegracaoMonitoramentoViagens::Executa(const QString &metodo, const QString &endereco, const QByteArray &corpo, bool json)
{
    net::HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = endereco;
    pedido.body = corpo;
    pedido.contentType = json ? QStringLiteral("application/json") : QStringLiteral("application/x-www-form-urlencoded");
    pedido.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json, text/plain;q=0.9, */*;q=0.8")});
    if (Layout() == QLatin1String("T")) {
        const QString aplicacao = sys::setting(QStringLiteral("monitoramento/trafegus_aplicacao")).toString().trimmed();
        if (!aplicacao.isEmpty())
            pedido.headers.append({QByteArrayLiteral("X-App-Trafegus"), aplicacao.toUtf8()});
    }
    // With Nenhuma neither branch applies and the request carries no credentials, as the token
    // request needs.
    if (credencial == Credencial::Basica) {
        pedido.userName = usuarioBasico;
        pedido.password = senhaBasica;
    } else if (credencial == Credencial::Portador) {
        pedido.headers.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + accessToken.toUtf8()});
    }
    const QString api = Q_ParametrosIntegracao->Active() ? Q_ParametrosIntegracao->FieldByName(QStringLiteral("integracao"))->AsString() : QString();
    // Set again for each request because restClient is shared and the permission depends on the
    // API. Without an open resource row the name asked about is empty.
    restClient.AllowBasicOverHttp = BasicSemTlsPermitido(api);
    TWaitCursor espera;
    net::HttpResponse r = restClient.sendProcessingEvents(pedido);
    if (r.status >= 500)
        throw EProvedorMonitoramento(r.status, r.decodedText());
    return r;
}

// A missing login or resource makes the result false but doesn't stop the method: credentials are
// still attached, and layouts P and X may still request a token. vErro is raised here and not
// cleared, so resetting it is left to the callers.
bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const QString &ARecurso)
{
    const bool configurado = RecursoConfigurado(AIdAPI, ARecurso);
    if (!configurado)
        vErro = true;
    const QString layout = Layout();
    // P and X work with bearer tokens; every other layout sends the console's user and password
    // with each request and needs no token.
    if (layout != QLatin1String("P") && layout != QLatin1String("X")) {
        credencial = Credencial::Basica;
        usuarioBasico = Q_ParametrosIntegracao->FieldByName(QStringLiteral("usuario"))->AsString();
        senhaBasica = Q_ParametrosIntegracao->FieldByName(QStringLiteral("senha"))->AsString();
        return configurado;
    }
    bool resultado = configurado;
    Q_ValidaToken->Close();
    Q_ValidaToken->ParamByName(QStringLiteral("id_integracao_api"))->SetAsFloat(AIdAPI);
    Q_ValidaToken->ParamByName(QStringLiteral("nome_recurso"))->SetAsString(ARecurso);
    Q_ValidaToken->Open();
    const QString guardado = Q_ValidaToken->FieldByName(QStringLiteral("token"))->AsString();
    const QDateTime validade = QDateTime::fromString(Q_ValidaToken->FieldByName(QStringLiteral("validade_token"))->AsString(), kFormatoPonteiro);
    // The limit itself still counts: a token valid to 10:00:00 is reused at 10:00:00 and renewed
    // at 10:00:01. An empty token or an unreadable validity also leads to a new request.
    if (!guardado.isEmpty() && validade.isValid() && DataHoraServidor() <= validade) {
        accessToken = guardado;
    } else {
        // Declared outside the try so the handler can report how far the request got; status stays
        // 0 when no answer came.
        QString envio, resposta;
        int status = 0;
        try {
            QByteArray corpo;
            if (layout == QLatin1String("X")) {
                // The installation's Ravex account, kept apart from the console row.
                corpo = net::formBody({{QStringLiteral("password"), sys::setting(QStringLiteral("monitoramento/ravex_senha")).toString()},
                                       {QStringLiteral("username"), sys::setting(QStringLiteral("monitoramento/ravex_usuario")).toString()},
                                       {QStringLiteral("grant_type"), QStringLiteral("password")}});
                // The log shows an empty object for this layout, keeping the account's user and
                // password out of it.
                envio = QStringLiteral("{}");
            } else {
                QJsonObject o;
                o.insert(QStringLiteral("operationCode"), Q_ParametrosIntegracao->FieldByName(QStringLiteral("operador"))->AsString());
                o.insert(QStringLiteral("userCode"), Q_ParametrosIntegracao->FieldByName(QStringLiteral("usuario"))->AsString());
                o.insert(QStringLiteral("uuid"), Q_ParametrosIntegracao->FieldByName(QStringLiteral("senha"))->AsString());
                corpo = net::jsonText(o);
                // Masked at once, because this copy goes to vJsonEnvio and the log while corpo
                // keeps the real password for the request.
                envio = semSegredos(QString::fromUtf8(corpo));
            }
            const Credencial antes = credencial;
            // Executa attaches the form's current credentials, so they are switched off first;
            // otherwise an old bearer token would travel with the request for a new one.
            credencial = Credencial::Nenhuma;
            net::HttpResponse r;
            try {
                r = Executa(QStringLiteral("POST"), Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString(), corpo,
                            layout != QLatin1String("X"));
            } catch (const EProvedorMonitoramento &e) {
                credencial = antes;
                // Status and text are copied before the rethrow, since the outer handler sees only
                // a general Exception and reads these variables.
                status = e.Status();
                resposta = e.Message();
                throw;
            }
            credencial = antes;
            status = r.status;
            resposta = r.decodedText();
            const QJsonDocument doc = QJsonDocument::fromJson(r.body);
            const QString campo = layout == QLatin1String("X") ? QStringLiteral("access_token") : QStringLiteral("token");
            // Refusals below 500 end up here: a 401 with an error object has no token field and
            // joins the failure path. The raised text is never shown; the handler prints the
            // provider's answer instead.
            if (!doc.isObject() || !doc.object().value(campo).isString() || doc.object().value(campo).toString().isEmpty())
                throw Exception(QStringLiteral("token"));
            accessToken = doc.object().value(campo).toString();
            auto u = NovaConsulta(QStringLiteral("UPDATE novra_mat.integracao_api SET token = :token WHERE id_integracao_api = :id"));
            u->ParamByName(QStringLiteral("token"))->SetAsString(accessToken);
            u->ParamByName(QStringLiteral("id"))->SetAsFloat(Q_ParametrosIntegracao->FieldByName(QStringLiteral("id_integracao_api"))->AsFloat());
            u->ExecSQL();
            // Operation 0 makes the row's identifier "Atualização Token INCLUSÃO". This call also
            // moves the resource's pointer, so it runs only once the new token is stored.
            GravaLogIntegracao(ARecurso, 0, QStringLiteral("Atualização Token"), semSegredos(resposta), envio, TextoReal(vSequencialRomaneio), status, AIdAPI);
        } catch (const Exception &) {
            // vStatusCode keeps the provider's own status, for example 401, while the log row
            // below is written with 999 and so falls in the pending class.
            vStatusCode = status;
            vJsonEnvio = envio;
            vIdentificador = QStringLiteral("Validação Token Pendente");
            exibirLog(QStringLiteral("Erro ao executar ") + semSegredos(resposta), clr::clRed);
            vErro = true;
            resultado = false;
            // A refused token request leaves the stored token and its validity where they were.
            gravaLog(ARecurso, 0, QStringLiteral("Atualização Token Falha"), semSegredos(resposta), envio, TextoReal(vSequencialRomaneio), 999, AIdAPI,
                     false);
        }
    }
    // Reached after a failure too, with accessToken still holding its earlier value, so callers
    // must heed a false result before sending anything.
    credencial = Credencial::Portador;
    return resultado;
}

// The public way in moves the resource's pointer with every row; only the failed token request in
// Autenticacao goes round it.
void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const QString &ANomeRecurso, int AOperacao, const QString &AIdentificador,
                                                          const QString &AJsonRetorno, const QString &AJsonEnvio, const QString &AChave,
                                                          int AStatusCode, double AIdAPI)
{
    gravaLog(ANomeRecurso, AOperacao, AIdentificador, AJsonRetorno, AJsonEnvio, AChave, AStatusCode, AIdAPI, true);
}

// Finds the resource's id by name and API, inserts the log row and then, if asked, moves the
// pointer. The times come from the database's SYSDATE, not from this machine's clock.
void TF_IntegracaoMonitoramentoViagens::gravaLog(const QString &ANomeRecurso, int AOperacao, const QString &AIdentificador,
                                                const QString &AJsonRetorno, const QString &AJsonEnvio, const QString &AChave, int AStatusCode,
                                                double AIdAPI, bool movePonteiro)
{
    const QString palavra = palavraOperacao(AOperacao);
    // Identifier "123" with operation 2 is stored as "123 CONSULTA"; without an identifier the
    // word stands alone.
    const QString identificador = AIdentificador.isEmpty() ? palavra : AIdentificador + QLatin1Char(' ') + palavra;
    const TSituacaoIntegracao situacao = situacaoMonitoramento(AStatusCode);
    auto recurso = NovaConsulta(QStringLiteral(
        "SELECT R.ID_INTEGRACAO_RECURSO FROM NOVRA_MAT.INTEGRACAO_RECURSO R\n"
        " WHERE UPPER(R.NOME_RECURSO) = UPPER(:nome_recurso) AND R.ID_INTEGRACAO_API = :id_integracao_api"));
    recurso->ParamByName(QStringLiteral("nome_recurso"))->SetAsString(ANomeRecurso);
    recurso->ParamByName(QStringLiteral("id_integracao_api"))->SetAsFloat(AIdAPI);
    recurso->Open();
    // The row needs the resource's id, so for a resource the console lacks nothing is logged and
    // no error is raised.
    if (recurso->IsEmpty())
        return;
    const double idRecurso = recurso->Fields(0)->AsFloat();
    auto log = NovaConsulta(QStringLiteral(
        "INSERT INTO novra_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,\n"
        "  json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "VALUES (novra_mat.sq_integracao_log.NEXTVAL, :recurso, TO_CHAR(SYSDATE, 'dd/mm/yyyy hh24:mi:ss'), :identificador, :chave, :situacao,\n"
        "  :envio, :retorno, :mensagem, :resolve)"));
    log->ParamByName(QStringLiteral("recurso"))->SetAsFloat(idRecurso);
    log->ParamByName(QStringLiteral("identificador"))->SetAsString(identificador);
    log->ParamByName(QStringLiteral("chave"))->SetAsString(AChave);
    log->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao.situacao);
    log->ParamByName(QStringLiteral("envio"))->SetAsString(AJsonEnvio);
    log->ParamByName(QStringLiteral("retorno"))->SetAsString(AJsonRetorno);
    // json_retorno gets the whole answer, this column its first 4000 characters: an answer of 5200
    // loses its last 1200 here only.
    log->ParamByName(QStringLiteral("mensagem"))->SetAsString(AJsonRetorno.left(4000));
    log->ParamByName(QStringLiteral("resolve"))->SetAsInteger(situacao.resolve);
    log->ExecSQL();
    // Leaves the pointer at the last call that was allowed to move it.
    if (!movePonteiro)
        return;
    auto ponteiro = NovaConsulta(QStringLiteral(
        "UPDATE novra_mat.integracao_recurso SET ponteiro_integracao = TO_CHAR(SYSDATE, 'dd/mm/yyyy hh24:mi:ss') WHERE id_integracao_recurso = :id"));
    ponteiro->ParamByName(QStringLiteral("id"))->SetAsFloat(idRecurso);
    ponteiro->ExecSQL();
}

// The result decides whether the chain goes on, so an unavailable operation ends it just as one
// that returns false does.
bool TF_IntegracaoMonitoramentoViagens::Operacao(const QString &nome, double AIdAPI, const QString &ARecurso)
{
    const auto it = Operacoes.constFind(nome);
    // A name registered with an empty function counts as missing; calling it would throw
    // std::bad_function_call.
    if (it == Operacoes.constEnd() || !*it) {
        exibirLog(QStringLiteral("Operação ") + nome + QStringLiteral(" não disponível nesta instalação."), clr::clBlack);
        return false;
    }
    return (*it)(*this, AIdAPI, ARecurso);
}

// When the call fails without an answer, lida isn't touched, so callers pass a fresh one or an
// earlier text would be taken for this call's. The body is sent as JSON, the default of Executa.
RespostaMonitoramento EnviaMonitoramento(TF_IntegracaoMonitoramentoViagens &t, const QString &metodo, const QString &endereco, const QByteArray &corpo,
                                         RespostaMonitoramento &lida)
{
    try {
        const net::HttpResponse r = t.Executa(metodo, endereco, corpo);
        lida = {r.status, r.decodedText()};
        return lida;
    } catch (const EProvedorMonitoramento &e) {
        lida = {e.Status(), e.Message()};
        throw;
    }
}

// Without an answer the text is empty and the error's message is used; an answer of 500 with a
// body shows that body.
QString TextoFalhaMonitoramento(const RespostaMonitoramento &lida, const Exception &e) { return lida.texto.isEmpty() ? e.Message() : lida.texto; }

// The abort needs no text because RecursoConfigurado has already shown the red line. With
// levantaRecursoPendente an unknown resource leaves as an Exception with its message instead,
// while a missing login alone still aborts silently.
void RecursoOuAborta(TF_IntegracaoMonitoramentoViagens &t, double AIdAPI, const QString &ARecurso, bool levantaRecursoPendente)
{
    if (!t.RecursoConfigurado(AIdAPI, ARecurso, levantaRecursoPendente))
        throw EAbortMonitoramento();
}
