/*
 * Plays the HTTP service of one of three monitoring providers, Trafegus, Pathfind or Ravex, chosen
 * at construction. Requests enter through handle(), which records them, gives a scripted answer if
 * one waits, issues tokens, checks the authorisation and passes the rest to the provider's own
 * handler. The public methods prepare and inspect the same state from outside. One mutex guards
 * it: public methods and handle() take it, while the provider handlers, token(), autorizado(),
 * le() and grava() expect it held and must not lock it again. Changes to the simulated records are
 * saved as JSON by grava() and read back by setArquivo(), but account, application identifier,
 * scripted answers and received requests live in memory alone.
 */
#include "MonitoramentoSimulator.h"

#include "EstadoJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrlQuery>
#include <QUuid>

// A body that isn't a JSON object gives an empty object. That includes the route sent to
// /routes/loading, which comes inside an array; for that one use body itself.
QJsonObject MonitoramentoSimulator::Received::json() const { return QJsonDocument::fromJson(body).object(); }

namespace {

// The final 0 is the delay of the answer; a scripted answer can carry another one.
LocalServer::Response json(int status, const QJsonObject &o)
{
    return LocalServer::Response{status, QJsonDocument(o).toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json"), 0};
}

// Trafegus's form of refusal: "error" is a list of messages, even for a single one. The trip
// request uses the same form with several entries.
LocalServer::Response erro(int status, const QString &mensagem)
{
    return json(status, {{QStringLiteral("error"), QJsonArray{QJsonObject{{QStringLiteral("message"), mensagem}}}}});
}

// Plates without blanks in capitals, CPF and CNPJ by their digits.
QString normaliza(MonitoramentoSimulator::Cadastro tipo, const QString &chave)
{
    // Only blanks are removed: "abc 1d23" becomes "ABC1D23", while a hyphen stays and makes a
    // different key.
    if (tipo == MonitoramentoSimulator::Cadastro::Veiculo)
        return chave.toUpper().remove(QLatin1Char(' '));
    // "123.456.789-09" becomes "12345678909". A text without digits becomes empty, which callers
    // use to detect a missing document.
    QString d;
    for (const QChar c : chave)
        if (c.isDigit())
            d += c;
    return d;
}

using ViagemRavex = MonitoramentoSimulator::ViagemRavex;

// Nests four levels, trip, deliveries, invoices and items, each with its id and the body as the
// client sent it. The ids have to be stored because later requests name the records by them in the
// path. ravexDe reads exactly these names, so a change belongs in both.
QJsonObject ravexJson(const ViagemRavex &v)
{
    QJsonArray entregas;
    for (const auto &e : v.entregas) {
        QJsonArray notas;
        for (const auto &n : e.notas) {
            QJsonArray itens;
            for (const auto &i : n.itens)
                itens.append(QJsonObject{{QStringLiteral("id"), i.id}, {QStringLiteral("corpo"), i.corpo}});
            notas.append(QJsonObject{{QStringLiteral("id"), n.id}, {QStringLiteral("corpo"), n.corpo}, {QStringLiteral("itens"), itens}});
        }
        entregas.append(QJsonObject{{QStringLiteral("id"), e.id}, {QStringLiteral("corpo"), e.corpo}, {QStringLiteral("notas"), notas}});
    }
    return {{QStringLiteral("id"), v.id}, {QStringLiteral("cancelada"), v.cancelada}, {QStringLiteral("motivo"), v.motivo},
            {QStringLiteral("corpo"), v.corpo}, {QStringLiteral("entregas"), entregas}};
}

// Counterpart of ravexJson. Missing values turn into 0, false or empty, so an entry without
// "notas" or "itens" simply loads with none.
ViagemRavex ravexDe(const QJsonObject &o)
{
    ViagemRavex v;
    v.id = o.value(QStringLiteral("id")).toInt();
    v.cancelada = o.value(QStringLiteral("cancelada")).toBool();
    v.motivo = o.value(QStringLiteral("motivo")).toInt();
    v.corpo = o.value(QStringLiteral("corpo")).toObject();
    for (const QJsonValue &x : o.value(QStringLiteral("entregas")).toArray()) {
        MonitoramentoSimulator::EntregaRavex e;
        e.id = x.toObject().value(QStringLiteral("id")).toInt();
        e.corpo = x.toObject().value(QStringLiteral("corpo")).toObject();
        for (const QJsonValue &y : x.toObject().value(QStringLiteral("notas")).toArray()) {
            MonitoramentoSimulator::NotaRavex n;
            n.id = y.toObject().value(QStringLiteral("id")).toInt();
            n.corpo = y.toObject().value(QStringLiteral("corpo")).toObject();
            for (const QJsonValue &z : y.toObject().value(QStringLiteral("itens")).toArray())
                n.itens.push_back({z.toObject().value(QStringLiteral("id")).toInt(), z.toObject().value(QStringLiteral("corpo")).toObject()});
            e.notas.push_back(n);
        }
        v.entregas.push_back(e);
    }
    return v;
}

// Ravex's answers: "success", with the new id or the record as "data", or a message.
LocalServer::Response aceita(const QJsonValue &dados) { return json(200, {{QStringLiteral("success"), true}, {QStringLiteral("data"), dados}}); }
LocalServer::Response recusa(int status, const QString &mensagem)
{
    return json(status, {{QStringLiteral("success"), false}, {QStringLiteral("message"), mensagem}});
}

}  // namespace

// The callback keeps this, so the object must stay where it was built for as long as m_server can
// call it.
MonitoramentoSimulator::MonitoramentoSimulator(Provedor provedor, bool tls) : m_provedor(provedor)
{
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); }, tls);
}

// Sets the credentials that token() and autorizado() compare with. They aren't saved, so they have
// to be set again after a restart, while tokens already issued are restored from the file.
void MonitoramentoSimulator::conta(const QString &dominio, const QString &usuario, const QString &senha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dominio = dominio;
    m_usuario = usuario;
    m_senha = senha;
}

// Reads the file into whatever is already in memory, without clearing it first and without
// writing. Call it before the other setup methods: what they set earlier reaches the file only
// with the next change that saves.
void MonitoramentoSimulator::setArquivo(const QString &arquivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arquivo = arquivo;
    le();
}

// Puts a route straight into its final state, as if it had been loaded and released. All three
// sets are needed because the requests test them separately. No release request is noted, so
// liberacaoPedida() stays false and a GET of the release answers NOT_REQUESTED until one is
// posted.
void MonitoramentoSimulator::liberaRota(const QString &rota)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rotasLiberadas.insert(rota);
    m_rotasConhecidas.insert(rota);
    m_rotasConfirmadas.insert(rota);
    grava();
}

bool MonitoramentoSimulator::rotaLiberada(const QString &rota) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rotasLiberadas.contains(rota);
}

// First step of a route's life: Pathfind's loading and release answer 404 for a route that isn't
// known. After this the client loads it, asks for the release and polls until it is done.
void MonitoramentoSimulator::conheceRota(const QString &rota)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rotasConhecidas.insert(rota);
    grava();
}

// Sets how many status queries a release takes. With 3, the first two answer PROCESSING and the
// third DONE; 0 or a negative number counts as 1, so the first query already finishes it.
void MonitoramentoSimulator::consultasAteConcluir(int n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_consultasAteConcluir = std::max(1, n);
    grava();
}

bool MonitoramentoSimulator::rotaConfirmada(const QString &rota) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rotasConfirmadas.contains(rota);
}

// Tells whether the client asked for the release over HTTP, however far it has got. Reverting the
// route forgets the request.
bool MonitoramentoSimulator::liberacaoPedida(const QString &rota) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_liberacoes.count(rota) > 0;
}

// Queues one answer for the next request whose path starts with caminho. It is used once and then
// dropped, so a failure to be seen three times has to be queued three times. Entries are tried in
// the order they were added, which makes a short prefix queued first win over a longer one behind
// it.
void MonitoramentoSimulator::roteiro(const QString &caminho, int status, const QByteArray &body, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_roteiro.push_back({caminho, LocalServer::Response{status, body, QByteArrayLiteral("application/json"), delayMs}});
}

// Trafegus answers 403 to every authorised request until this is set, because an empty identifier
// matches nothing. It isn't saved either.
void MonitoramentoSimulator::aplicacao(const QString &identificador)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_aplicacao = identificador;
}

// Sets or, with an empty codigo, removes an entry of Trafegus's registers. The key goes through
// normaliza() here as in the requests, so "abc 1d23" and "ABC1D23" are the same vehicle. Ravex's
// records are separate and come from registraRavex().
void MonitoramentoSimulator::cadastra(Cadastro tipo, const QString &chave, const QString &codigo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (codigo.isEmpty())
        m_cadastros[int(tipo)].erase(normaliza(tipo, chave));
    else
        m_cadastros[int(tipo)][normaliza(tipo, chave)] = codigo;
    grava();
}

QString MonitoramentoSimulator::codigo(Cadastro tipo, const QString &chave) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up with find() because the method is const and a query shouldn't create an empty
    // register.
    const auto t = m_cadastros.find(int(tipo));
    if (t == m_cadastros.end())
        return QString();
    const auto c = t->second.find(normaliza(tipo, chave));
    return c == t->second.end() ? QString() : c->second;
}

// An unknown external code gives a default Viagem, so the caller tells the two apart by the empty
// codigo.
MonitoramentoSimulator::Viagem MonitoramentoSimulator::viagem(const QString &externo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto v = m_viagens.find(externo);
    return v == m_viagens.end() ? Viagem{} : v->second;
}

// An identifier can be used again once its trip is cancelled, so several cancelled trips may share
// it. The loop runs to the end and keeps the last match, the newest one. Without a match the
// result is a default trip.
MonitoramentoSimulator::ViagemRavex MonitoramentoSimulator::viagemFaturada(const QString &identificador, bool cancelada) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ViagemRavex achada;
    for (const ViagemRavex &v : m_viagensRavex)
        if (v.corpo.value(QStringLiteral("identificador")).toString() == identificador && v.cancelada == cancelada)
            achada = v;
    return achada;
}

std::vector<MonitoramentoSimulator::RegistroRavex> MonitoramentoSimulator::cadastroRavex(const QString &tipo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto c = m_cadastrosRavex.find(tipo);
    return c == m_cadastrosRavex.end() ? std::vector<RegistroRavex>{} : c->second;
}

// Adds a carrier and returns its id. Ravex's requests offer no way to create one, yet a new
// vehicle must name one, so this or registraRavex() has to come first. The document is stored by
// its digits because the lookup by document compares digits.
int MonitoramentoSimulator::transportadoraRavex(const QString &documento)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const RegistroRavex r{++m_proximoCodigo, {{QStringLiteral("cnpjCpf"), normaliza(Cadastro::Transportador, documento)}}};
    m_cadastrosRavex[QStringLiteral("transportadoras")].push_back(r);
    grava();
    return r.id;
}

// Stores the body as given, without the checks for required fields, duplicates and references that
// ravexCadastro() makes. The id comes from the counter shared by all kinds of record, so an id
// identifies one record across kinds.
int MonitoramentoSimulator::registraRavex(const QString &tipo, const QJsonObject &corpo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const RegistroRavex r{++m_proximoCodigo, corpo};
    m_cadastrosRavex[tipo].push_back(r);
    grava();
    return r.id;
}

// Plans a route for a vehicle and orders that already exist, and returns its id, or 0 if one of
// them is missing. This is how routes come into being: ravexRotas() can list and cancel them but
// not create them.
int MonitoramentoSimulator::planejaRota(int veiculoId, const std::vector<ParadaRavex> &paradas, double metros, const QDateTime &quando)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto tem = [&](const char *tipo, int id) {
        for (const RegistroRavex &r : m_cadastrosRavex[QString::fromLatin1(tipo)])
            if (r.id == id)
                return true;
        return false;
    };
    if (!tem("veiculos", veiculoId))
        return 0;
    QJsonArray pedidos;
    for (const ParadaRavex &p : paradas) {
        // Checked while the list is still local and before an id is drawn, so a failed call leaves
        // neither a partial route nor a gap in the ids.
        if (!tem("pedidos", p.pedidoId))
            return 0;
        pedidos.append(QJsonObject{{QStringLiteral("pedidoId"), p.pedidoId}, {QStringLiteral("ordemCarregamento"), p.ordemCarregamento}});
    }
    const int id = ++m_proximoCodigo;
    // Both cancel flags start as false and are changed separately by the requests. The planned
    // time is stored as text in the same format in which ravexRotas() parses it for the period
    // filter.
    m_rotasRavex.push_back({{QStringLiteral("id"), id}, {QStringLiteral("veiculoId"), veiculoId}, {QStringLiteral("metros"), metros},
                            {QStringLiteral("planejada"), quando.toString(Qt::ISODateWithMs)}, {QStringLiteral("pedidos"), pedidos},
                            {QStringLiteral("cancelada"), false}, {QStringLiteral("pedidosCancelados"), false}});
    grava();
    return id;
}

QJsonObject MonitoramentoSimulator::rotaRavex(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const QJsonObject &r : m_rotasRavex)
        if (r.value(QStringLiteral("id")).toInt() == id)
            return r;
    return {};
}

// Copies the requests in the order they arrived, including those answered by a script or refused,
// since handle() records before it decides.
std::vector<MonitoramentoSimulator::Received> MonitoramentoSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

// Adds the file's content to memory; the caller holds m_mutex. Missing names read as empty lists
// or objects, so a file that lacks some sections still loads.
void MonitoramentoSimulator::le()
{
    const QJsonObject o = leEstadoJson(m_arquivo);
    for (const QJsonValue &v : o.value(QStringLiteral("rotasLiberadas")).toArray())
        m_rotasLiberadas.insert(v.toString());
    for (const QJsonValue &v : o.value(QStringLiteral("tokens")).toArray())
        m_tokens.insert(v.toString());
    for (const QJsonValue &v : o.value(QStringLiteral("rotasConhecidas")).toArray())
        m_rotasConhecidas.insert(v.toString());
    for (const QJsonValue &v : o.value(QStringLiteral("rotasConfirmadas")).toArray())
        m_rotasConfirmadas.insert(v.toString());
    const QJsonObject liberacoes = o.value(QStringLiteral("liberacoes")).toObject();
    for (auto l = liberacoes.begin(); l != liberacoes.end(); ++l)
        m_liberacoes[l.key()] = l.value().toInt();
    // Tested for presence first: a missing value would read as 0, be raised to 1 and overwrite the
    // number already set.
    if (o.contains(QStringLiteral("consultasAteConcluir")))
        m_consultasAteConcluir = std::max(1, o.value(QStringLiteral("consultasAteConcluir")).toInt());
    const QJsonObject cadastros = o.value(QStringLiteral("cadastros")).toObject();
    for (auto t = cadastros.begin(); t != cadastros.end(); ++t) {
        // The outer key is the number of the Cadastro value as text, since JSON keys are strings.
        // Reordering that enumeration would therefore load saved vehicles as drivers or the like.
        const QJsonObject porChave = t.value().toObject();
        for (auto c = porChave.begin(); c != porChave.end(); ++c)
            m_cadastros[t.key().toInt()][c.key()] = c.value().toString();
    }
    const QJsonObject viagens = o.value(QStringLiteral("viagens")).toObject();
    for (auto v = viagens.begin(); v != viagens.end(); ++v) {
        const QJsonObject x = v.value().toObject();
        // Filled by position, so the order has to follow the members of Viagem: code, status,
        // document.
        m_viagens[v.key()] = Viagem{x.value(QStringLiteral("codigo")).toString(), x.value(QStringLiteral("status")).toInt(),
                                    x.value(QStringLiteral("documento")).toObject()};
    }
    for (const QJsonValue &v : o.value(QStringLiteral("ravex")).toArray())
        m_viagensRavex.push_back(ravexDe(v.toObject()));
    const QJsonObject cadastrosRavex = o.value(QStringLiteral("ravexCadastros")).toObject();
    for (auto t = cadastrosRavex.begin(); t != cadastrosRavex.end(); ++t)
        for (const QJsonValue &r : t.value().toArray())
            m_cadastrosRavex[t.key()].push_back({r.toObject().value(QStringLiteral("id")).toInt(), r.toObject().value(QStringLiteral("corpo")).toObject()});
    for (const QJsonValue &r : o.value(QStringLiteral("ravexRotas")).toArray())
        m_rotasRavex.push_back(r.toObject());
    // Keeps the larger counter, so that a new record can't get an id that a loaded one already
    // has.
    m_proximoCodigo = std::max(m_proximoCodigo, o.value(QStringLiteral("proximoCodigo")).toInt());
}

// Writes the whole state after each change; the caller holds m_mutex. Without a file it does
// nothing. If the file can't be opened, memory stays as it is and the next call writes everything
// again, because nothing is written incrementally.
void MonitoramentoSimulator::grava() const
{
    if (m_arquivo.isEmpty())
        return;
    QJsonArray rotas, tokens;
    for (const QString &r : m_rotasLiberadas)
        rotas.append(r);
    for (const QString &t : m_tokens)
        tokens.append(t);
    // QSaveFile writes beside the target and replaces it at commit(), so a crash in between leaves
    // the previous file whole.
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QJsonObject cadastros, viagens, liberacoes;
    QJsonArray conhecidas, confirmadas;
    for (const QString &r : m_rotasConhecidas)
        conhecidas.append(r);
    for (const QString &r : m_rotasConfirmadas)
        confirmadas.append(r);
    for (const auto &[rota, consultas] : m_liberacoes)
        liberacoes.insert(rota, consultas);
    for (const auto &[tipo, porChave] : m_cadastros) {
        QJsonObject o;
        for (const auto &[chave, codigo] : porChave)
            o.insert(chave, codigo);
        // Keyed by the enumeration's number, which le() turns back with toInt().
        cadastros.insert(QString::number(tipo), o);
    }
    QJsonArray ravex;
    for (const ViagemRavex &v : m_viagensRavex)
        ravex.append(ravexJson(v));
    QJsonObject cadastrosRavex;
    for (const auto &[tipo, registros] : m_cadastrosRavex) {
        QJsonArray a;
        for (const RegistroRavex &r : registros)
            a.append(QJsonObject{{QStringLiteral("id"), r.id}, {QStringLiteral("corpo"), r.corpo}});
        cadastrosRavex.insert(tipo, a);
    }
    QJsonArray rotasRavex;
    for (const QJsonObject &r : m_rotasRavex)
        rotasRavex.append(r);
    for (const auto &[externo, v] : m_viagens)
        viagens.insert(externo, QJsonObject{{QStringLiteral("codigo"), v.codigo}, {QStringLiteral("status"), v.status},
                                            {QStringLiteral("documento"), v.documento}});
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("rotasLiberadas"), rotas},
                                      {QStringLiteral("tokens"), tokens},
                                      {QStringLiteral("cadastros"), cadastros},
                                      {QStringLiteral("viagens"), viagens},
                                      {QStringLiteral("rotasConhecidas"), conhecidas},
                                      {QStringLiteral("rotasConfirmadas"), confirmadas},
                                      {QStringLiteral("liberacoes"), liberacoes},
                                      {QStringLiteral("consultasAteConcluir"), m_consultasAteConcluir},
                                      {QStringLiteral("ravex"), ravex},
                                      {QStringLiteral("ravexCadastros"), cadastrosRavex},
                                      {QStringLiteral("ravexRotas"), rotasRavex},
                                      {QStringLiteral("proximoCodigo"), m_proximoCodigo}})
                .toJson());
    f.commit();
}

// Trafegus sends user and password with every request; the other two send a token that token()
// issued. A missing header is an empty text and fails both tests.
bool MonitoramentoSimulator::autorizado(const LocalServer::Request &request) const
{
    const QByteArray a = request.header("Authorization");
    if (m_provedor == Provedor::Trafegus) {
        if (!a.startsWith("Basic "))
            return false;
        // Skips the six characters of "Basic " and compares the decoded pair as a whole. Splitting
        // at the colon would need care for a password that contains one.
        const QString par = QString::fromUtf8(QByteArray::fromBase64(a.mid(6)));
        return par == m_usuario + QLatin1Char(':') + m_senha;
    }
    // Checks that the token was issued and nothing else: the 7200 seconds told to the client
    // aren't measured here.
    return a.startsWith("Bearer ") && m_tokens.contains(QString::fromUtf8(a.mid(7)));
}

// Checks the login in the provider's own form, a URL-encoded form for Ravex and JSON for Pathfind,
// and issues a token. Handle() doesn't send Trafegus here, and for it aceito would stay false.
LocalServer::Response MonitoramentoSimulator::token(const LocalServer::Request &request)
{
    bool aceito = false;
    if (m_provedor == Provedor::Ravex) {
        // In a form "+" means a blank, which QUrlQuery doesn't translate. It has to be replaced
        // before decoding, because a real plus arrives as %2B: "ab+c%2Bd" becomes "ab c+d", while
        // the reverse order would lose the plus.
        const QUrlQuery campos(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        aceito = campos.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded) == QLatin1String("password")
                 && campos.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded) == m_usuario
                 && campos.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded) == m_senha && !m_usuario.isEmpty();
    } else if (m_provedor == Provedor::Pathfind) {
        // The account's domain, user and password travel as operationCode, userCode and uuid. The
        // test for an empty m_usuario refuses logins before conta() is called, when missing fields
        // would otherwise equal the empty credentials.
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        aceito = o.value(QStringLiteral("operationCode")).toString() == m_dominio && o.value(QStringLiteral("userCode")).toString() == m_usuario
                 && o.value(QStringLiteral("uuid")).toString() == m_senha && !m_usuario.isEmpty();
    }
    if (!aceito)
        return json(401, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}, {QStringLiteral("message"), QStringLiteral("Usuário ou senha inválidos")}});
    // A new token adds to the earlier ones, which stay valid. Saving it lets a client go on with
    // its token after the simulator restarts.
    const QString t = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tokens.insert(t);
    grava();
    if (m_provedor == Provedor::Ravex)
        return json(200, {{QStringLiteral("access_token"), t}, {QStringLiteral("token_type"), QStringLiteral("bearer")}, {QStringLiteral("expires_in"), 7200}});
    return json(200, {{QStringLiteral("token"), t}, {QStringLiteral("expiresIn"), 7200}});
}

// Single entry for requests. The lock is held until the answer is ready, so requests are handled
// one after another and setup calls never see one half done. The order of the steps below is part
// of the behaviour: record, script, token, authorisation, provider.
LocalServer::Response MonitoramentoSimulator::handle(const LocalServer::Request &request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Received r;
    r.method = request.method;
    r.path = request.path;
    r.target = request.target;
    r.body = request.body;
    r.contentType = request.header("Content-Type");
    r.accept = request.header("Accept");
    r.authorization = request.header("Authorization");
    r.aplicacao = request.header("X-App-Trafegus");
    m_received.push_back(r);
    // Scripts come before login and authorisation, so a test can make even /auth/token fail.
    for (auto it = m_roteiro.begin(); it != m_roteiro.end(); ++it) {
        if (request.path.startsWith(it->first)) {
            // Copied before the entry is erased, since a reference into it would no longer be
            // valid at the return.
            const LocalServer::Response a = it->second;
            m_roteiro.erase(it);
            return a;
        }
    }
    // Has to stand before the authorisation check, because a client asking for its first token has
    // none to show.
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/auth/token") && m_provedor != Provedor::Trafegus)
        return token(request);
    if (!autorizado(request))
        return json(401, {{QStringLiteral("message"), QStringLiteral("Não autorizado")}});
    if (m_provedor == Provedor::Trafegus)
        return trafegus(request);
    static const QRegularExpression reverte(QStringLiteral("^/routes/([^/]+)/revert$"));
    const QRegularExpressionMatch m = reverte.match(request.path);
    if (m_provedor == Provedor::Pathfind && request.method == QLatin1String("POST") && m.hasMatch()) {
        const QString rota = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
        // Only a released route can be reverted; one that is unknown or still pending gets the
        // same 409.
        if (!m_rotasLiberadas.contains(rota))
            return json(409, {{QStringLiteral("status"), QStringLiteral("NOT_RELEASED")}, {QStringLiteral("idRoute"), rota}});
        // Takes back release, loading and request together, but the route stays known. A new
        // release therefore answers NOT_LOADED until the route is loaded again, and its queries
        // count from 0.
        m_rotasLiberadas.remove(rota);
        m_rotasConfirmadas.remove(rota);
        m_liberacoes.erase(rota);
        grava();
        return json(200, {{QStringLiteral("status"), QStringLiteral("REVERTED")}, {QStringLiteral("idRoute"), rota}});
    }
    if (m_provedor == Provedor::Pathfind)
        return pathfind(request);
    if (m_provedor == Provedor::Ravex)
        return ravex(request);
    return json(404, {{QStringLiteral("message"), QStringLiteral("Recurso não encontrado")}});
}

// Serves the four registers, which share one set of rules driven by the table, and the trips. A
// known resource with a method it doesn't support falls through to the 404 at the end.
LocalServer::Response MonitoramentoSimulator::trafegus(const LocalServer::Request &request)
{
    if (m_aplicacao.isEmpty() || request.header("X-App-Trafegus") != m_aplicacao.toUtf8())
        return json(403, {{QStringLiteral("message"), QStringLiteral("Aplicação não autorizada")}});
    // Per register: its path, the name of the list in a POST body, the field with the document,
    // the field that returns the new code, the register itself and the name used in messages.
    struct Tipo {
        const char *caminho, *envelope, *documento, *campoCodigo;
        Cadastro cadastro;
        const char *nome;
    };
    static const Tipo tipos[] = {
        {"veiculo", "veiculo", "placa", "codigo_veiculo", Cadastro::Veiculo, "Veículo"},
        {"motorista", "motorista", "cpf_motorista", "codigo_motorista", Cadastro::Motorista, "Motorista"},
        {"ajudante", "ajudante", "cpf_ajudante", "codigo_embarcador", Cadastro::Ajudante, "Ajudante"},
        {"transportador", "transportador", "documento_transportador", "codigo_transportador", Cadastro::Transportador, "Transportador"},
    };
    const QStringList partes = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString recurso = partes.value(0);
    // The rest of the path is joined again, so a document with a slash stays one key:
    // "transportador/12.345.678/0001-00" splits into three parts, and the last two become
    // "12.345.678/0001-00", which normaliza() reduces to its digits.
    const QString chave = partes.size() > 1 ? QUrl::fromPercentEncoding(partes.mid(1).join(QLatin1Char('/')).toUtf8()) : QString();
    const QJsonObject corpo = QJsonDocument::fromJson(request.body).object();
    auto cad = [&](Cadastro t) -> std::map<QString, QString> & { return m_cadastros[int(t)]; };
    for (const Tipo &t : tipos) {
        if (recurso != QLatin1String(t.caminho))
            continue;
        auto &registros = cad(t.cadastro);
        if (request.method == QLatin1String("GET") && !chave.isEmpty()) {
            const auto c = registros.find(normaliza(t.cadastro, chave));
            if (c == registros.end())
                return erro(404, QString::fromUtf8(t.nome) + QStringLiteral(" não encontrado"));
            return json(200, {{QStringLiteral("codigo"), c->second}});
        }
        if (request.method == QLatin1String("POST") && chave.isEmpty()) {
            const QJsonArray lista = corpo.value(QString::fromLatin1(t.envelope)).toArray();
            // The envelope is a list but must hold exactly one object; an empty or longer list is
            // refused.
            if (lista.size() != 1 || !lista.first().isObject())
                return erro(400, QStringLiteral("Envie um registro em \"") + QString::fromLatin1(t.envelope) + QStringLiteral("\""));
            const QString doc = normaliza(t.cadastro, lista.first().toObject().value(QString::fromLatin1(t.documento)).toString());
            // Tested after normalising, so a CPF that contains no digit at all counts as missing
            // too.
            if (doc.isEmpty())
                return erro(400, QStringLiteral("Campo ") + QString::fromLatin1(t.documento) + QStringLiteral(" obrigatório"));
            if (registros.count(doc))
                return erro(400, QString::fromUtf8(t.nome) + QStringLiteral(" ") + doc + QStringLiteral(" já cadastrado"));
            // Codes come from the counter shared with trips and are kept as text. The creation
            // answers under the register's own field name, whereas the lookup above answers under
            // "codigo".
            const QString codigo = QString::number(++m_proximoCodigo);
            registros[doc] = codigo;
            grava();
            return json(200, {{QString::fromLatin1(t.campoCodigo), codigo}});
        }
        // Confirms that the record exists and returns its code. The registers hold no more than
        // document and code, so the body changes nothing and nothing is saved.
        if (request.method == QLatin1String("PUT") && !chave.isEmpty()) {
            // A driver is updated by Trafegus's code, the others by plate or CPF.
            for (auto &[doc, codigo] : registros) {
                if (t.cadastro == Cadastro::Motorista ? codigo == chave : doc == normaliza(t.cadastro, chave))
                    return json(200, {{t.cadastro == Cadastro::Ajudante ? QStringLiteral("codigo_embarcador") : QStringLiteral("codigo"), codigo}});
            }
            return erro(404, QString::fromUtf8(t.nome) + QStringLiteral(" não encontrado"));
        }
    }
    // Takes one or more trips in a request, in two passes: the first checks them all, the second
    // stores them. An error in any of them means that none is stored.
    if (recurso == QLatin1String("viagem") && request.method == QLatin1String("POST") && partes.size() == 1) {
        const QJsonArray viagens = corpo.value(QStringLiteral("viagem")).toArray();
        if (viagens.isEmpty())
            return erro(400, QStringLiteral("Nenhuma viagem informada"));
        // Errors are collected instead of returned at the first one, so the client learns in one
        // answer about an external code in use and each vehicle or driver that isn't registered.
        QJsonArray erros;
        for (const QJsonValue &v : viagens) {
            const QJsonObject o = v.toObject();
            const QString externo = o.value(QStringLiteral("viag_codigo_externo")).toString();
            if (m_viagens.count(externo))
                erros.append(QJsonObject{{QStringLiteral("message"), QStringLiteral("Viagem com código externo ") + externo + QStringLiteral(" já cadastrada")}});
            for (const QJsonValue &x : o.value(QStringLiteral("veiculos")).toArray())
                if (!cad(Cadastro::Veiculo).count(normaliza(Cadastro::Veiculo, x.toObject().value(QStringLiteral("placa")).toString())))
                    erros.append(QJsonObject{{QStringLiteral("message"), QStringLiteral("Veículo ") + x.toObject().value(QStringLiteral("placa")).toString()
                                                                            + QStringLiteral(" não cadastrado")}});
            for (const QJsonValue &x : o.value(QStringLiteral("motoristas")).toArray())
                if (!cad(Cadastro::Motorista).count(normaliza(Cadastro::Motorista, x.toObject().value(QStringLiteral("cpf_moto")).toString())))
                    erros.append(QJsonObject{{QStringLiteral("message"), QStringLiteral("Motorista ") + x.toObject().value(QStringLiteral("cpf_moto")).toString()
                                                                            + QStringLiteral(" não cadastrado")}});
        }
        if (!erros.isEmpty())
            return json(400, {{QStringLiteral("error"), erros}});
        // The answer holds one code, that of the last trip in the list. The others can be read
        // through viagem() by their external code. Each starts with status 0.
        QString ultimo;
        for (const QJsonValue &v : viagens) {
            ultimo = QString::number(++m_proximoCodigo);
            m_viagens[v.toObject().value(QStringLiteral("viag_codigo_externo")).toString()] = Viagem{ultimo, 0, v.toObject()};
        }
        grava();
        return json(200, {{QStringLiteral("cod_viagem"), ultimo}});
    }
    if (recurso == QLatin1String("viagem") && request.method == QLatin1String("PUT") && partes.size() == 3 && partes.at(2) == QLatin1String("status")) {
        // The path carries the trip's code while the map is keyed by the external code, hence the
        // search. The binding is a reference, so the new status lands in the stored trip.
        for (auto &[externo, v] : m_viagens) {
            if (v.codigo != partes.at(1))
                continue;
            const int novo = corpo.value(QStringLiteral("status_viagem")).toObject().value(QStringLiteral("id_novo_status")).toInt();
            // Allowed are 0 to 1, 0 to 2 and 1 to 2. Nothing leaves 2, and repeating a status is
            // refused as well: a second change to 1 gets a 409. A missing id_novo_status reads as
            // 0 and is refused too.
            const bool permitido = (novo == 1 && v.status == 0) || (novo == 2 && (v.status == 0 || v.status == 1));
            if (!permitido)
                return erro(409, QStringLiteral("Mudança de status não permitida"));
            v.status = novo;
            grava();
            return json(201, {{QStringLiteral("cod_viagem"), v.codigo}, {QStringLiteral("status"), novo}});
        }
        return erro(404, QStringLiteral("Viagem não encontrada"));
    }
    return json(404, {{QStringLiteral("message"), QStringLiteral("Recurso não encontrado")}});
}

// Covers loading a route, asking for its release and querying the release; the revert is handled
// in handle(). The expected order is conheceRota(), POST /routes/loading, POST of the release,
// then GET of the release until DONE. A step taken too early gets a 404 or 409 with the route's
// id.
LocalServer::Response MonitoramentoSimulator::pathfind(const LocalServer::Request &request)
{
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/routes/loading")) {
        const QJsonDocument d = QJsonDocument::fromJson(request.body);
        if (!d.isArray() || d.array().size() != 1 || !d.array().first().isObject())
            return json(400, {{QStringLiteral("message"), QStringLiteral("Envie uma rota entre colchetes")}});
        const QJsonObject o = d.array().first().toObject();
        const QString rota = o.value(QStringLiteral("idRoute")).toString();
        if (!m_rotasConhecidas.contains(rota))
            return json(404, {{QStringLiteral("message"), QStringLiteral("Rota não encontrada")}, {QStringLiteral("idRoute"), rota}});
        // Loading a route twice is harmless, as the set holds it once. Its "pois" are returned as
        // received and not kept.
        m_rotasConfirmadas.insert(rota);
        grava();
        return json(200, {{QStringLiteral("idRoute"), rota}, {QStringLiteral("pois"), o.value(QStringLiteral("pois"))},
                          {QStringLiteral("status"), QStringLiteral("LOADED")}});
    }
    static const QRegularExpression liberacao(QStringLiteral("^/routes/([^/]+)/release$"));
    const QRegularExpressionMatch m = liberacao.match(request.path);
    if (!m.hasMatch())
        return json(404, {{QStringLiteral("message"), QStringLiteral("Recurso não encontrado")}});
    const QString rota = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
    if (!m_rotasConhecidas.contains(rota))
        return json(404, {{QStringLiteral("message"), QStringLiteral("Rota não encontrada")}, {QStringLiteral("idRoute"), rota}});
    if (request.method == QLatin1String("POST")) {
        if (!m_rotasConfirmadas.contains(rota))
            return json(409, {{QStringLiteral("status"), QStringLiteral("NOT_LOADED")}, {QStringLiteral("idRoute"), rota}});
        // Starts the count of queries, or starts it again if the release was already asked for. A
        // route that is already released stays so, and its next query answers DONE.
        m_liberacoes[rota] = 0;
        grava();
        return json(202, {{QStringLiteral("status"), QStringLiteral("PENDING")}, {QStringLiteral("idRoute"), rota}});
    }
    if (request.method == QLatin1String("GET")) {
        const auto l = m_liberacoes.find(rota);
        if (l == m_liberacoes.end())
            return json(409, {{QStringLiteral("status"), QStringLiteral("NOT_REQUESTED")}, {QStringLiteral("idRoute"), rota}});
        // This query counts itself before the comparison. With m_consultasAteConcluir at 2, the
        // first GET makes 1 and answers PROCESSING, the second makes 2, releases the route and
        // answers DONE.
        if (++l->second >= m_consultasAteConcluir)
            m_rotasLiberadas.insert(rota);
        // Even this GET saves, because the count has changed and must go on from there after a
        // restart.
        grava();
        return json(200, {{QStringLiteral("status"), m_rotasLiberadas.contains(rota) ? QStringLiteral("DONE") : QStringLiteral("PROCESSING")},
                          {QStringLiteral("idRoute"), rota}});
    }
    return json(404, {{QStringLiteral("message"), QStringLiteral("Recurso não encontrado")}});
}

// Passes routes and registers on and handles invoiced trips itself. A path names the levels one
// after another: in viagens-faturadas/10/entregas/11/notas-fiscais/12/itens, segment 1 is the
// trip, 3 the delivery and 5 the invoice, seven segments in all. The tests go from the shortest
// path to the longest, and each level must be found before the next is looked at.
LocalServer::Response MonitoramentoSimulator::ravex(const LocalServer::Request &request)
{
    const QStringList p = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // value() gives an empty text past the end, so this works for any index; the at() calls below
    // need the size test in front of them.
    auto parte = [&](int i) { return QUrl::fromPercentEncoding(p.value(i).toUtf8()); };
    if (p.value(0) == QLatin1String("rotas"))
        return ravexRotas(request);
    if (p.value(0) != QLatin1String("viagens-faturadas"))
        return ravexCadastro(request);
    const QJsonObject corpo = QJsonDocument::fromJson(request.body).object();
    const bool get = request.method == QLatin1String("GET"), post = request.method == QLatin1String("POST"),
               put = request.method == QLatin1String("PUT");
    // Finds a trip by the id in the path and skips cancelled ones, so to the client a cancelled
    // trip looks like an unknown one. The pointer leads into m_viagensRavex and holds until a trip
    // is added, which the code after its use doesn't do.
    auto ativa = [&](const QString &id) -> ViagemRavex * {
        for (ViagemRavex &v : m_viagensRavex)
            if (!v.cancelada && QString::number(v.id) == id)
                return &v;
        return nullptr;
    };
    // Accepts a null trip and passes the null on, so the caller needs no check of its own before
    // the call.
    auto entregaDe = [&](ViagemRavex *v, const QString &id) -> EntregaRavex * {
        if (v)
            for (EntregaRavex &e : v->entregas)
                if (QString::number(e.id) == id)
                    return &e;
        return nullptr;
    };
    // GET /viagens-faturadas/identificador/{identificador}
    if (get && p.size() == 3 && p.at(1) == QLatin1String("identificador")) {
        for (const ViagemRavex &v : m_viagensRavex)
            if (!v.cancelada && v.corpo.value(QStringLiteral("identificador")).toString() == parte(2))
                return aceita(QJsonObject{{QStringLiteral("id"), v.id}, {QStringLiteral("identificador"), parte(2)}});
        return recusa(404, QStringLiteral("Viagem faturada não encontrada"));
    }
    // POST /viagens-faturadas
    if (post && p.size() == 1) {
        const QString identificador = corpo.value(QStringLiteral("identificador")).toString();
        if (identificador.isEmpty())
            return recusa(400, QStringLiteral("Identificador obrigatório"));
        // The identifier must be unique among active trips. After a cancellation it is accepted
        // again and gets a new id, while the cancelled trip stays for viagemFaturada().
        for (const ViagemRavex &v : m_viagensRavex)
            if (!v.cancelada && v.corpo.value(QStringLiteral("identificador")).toString() == identificador)
                return recusa(400, QStringLiteral("Viagem faturada com identificador ") + identificador + QStringLiteral(" já cadastrada"));
        ViagemRavex v;
        v.id = ++m_proximoCodigo;
        v.corpo = corpo;
        m_viagensRavex.push_back(v);
        grava();
        return aceita(v.id);
    }
    ViagemRavex *viagem = ativa(parte(1));
    // PUT /viagens-faturadas/{id}/cancelar
    if (put && p.size() == 3 && p.at(2) == QLatin1String("cancelar")) {
        // Answered with status 200 and "success" false, so the client has to read the body.
        // Cancelling a trip a second time ends here as well, because ativa() no longer finds it.
        if (!viagem)
            return json(200, {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Viagem faturada não encontrada")}});
        viagem->cancelada = true;
        viagem->motivo = corpo.value(QStringLiteral("motivoId")).toInt();
        grava();
        return aceita(viagem->id);
    }
    // The shape of the path is judged before the trip, so a wrong resource is reported as such
    // even for an unknown trip.
    if (p.size() < 3 || p.at(2) != QLatin1String("entregas"))
        return recusa(404, QStringLiteral("Recurso não encontrado"));
    if (!viagem)
        return recusa(404, QStringLiteral("Viagem faturada ") + parte(1) + QStringLiteral(" não encontrada"));
    // GET .../entregas/ponto-referencia/{ponto}
    if (get && p.size() == 5 && p.at(3) == QLatin1String("ponto-referencia")) {
        for (const EntregaRavex &e : viagem->entregas)
            if (e.corpo.value(QStringLiteral("pontoReferenciaId")).toString() == parte(4))
                return aceita(QJsonObject{{QStringLiteral("id"), e.id}});
        return recusa(404, QStringLiteral("Entrega não encontrada"));
    }
    // POST .../entregas
    if (post && p.size() == 3) {
        // The sequence is unique within one trip; other trips may use the same one.
        for (const EntregaRavex &e : viagem->entregas)
            if (e.corpo.value(QStringLiteral("sequencia")) == corpo.value(QStringLiteral("sequencia")))
                return recusa(400, QStringLiteral("Entrega de sequência ") + corpo.value(QStringLiteral("sequencia")).toString() + QStringLiteral(" já cadastrada"));
        EntregaRavex e;
        e.id = ++m_proximoCodigo;
        e.corpo = corpo;
        viagem->entregas.push_back(e);
        grava();
        return aceita(e.id);
    }
    // For a path without a delivery id, parte(3) is empty and the result is null. It isn't used
    // until the size test below has passed.
    EntregaRavex *entrega = entregaDe(viagem, parte(3));
    if (p.size() < 5 || p.at(4) != QLatin1String("notas-fiscais"))
        return recusa(404, QStringLiteral("Recurso não encontrado"));
    if (!entrega)
        return recusa(404, QStringLiteral("Entrega ") + parte(3) + QStringLiteral(" não encontrada"));
    // POST .../notas-fiscais
    if (post && p.size() == 5) {
        // Number and series together must be unique in the whole trip, not just in this delivery,
        // so all its deliveries are searched. The same number under another series is accepted.
        for (const EntregaRavex &e : viagem->entregas)
            for (const NotaRavex &n : e.notas)
                if (n.corpo.value(QStringLiteral("numero")) == corpo.value(QStringLiteral("numero"))
                    && n.corpo.value(QStringLiteral("serie")) == corpo.value(QStringLiteral("serie")))
                    return recusa(400, QStringLiteral("Nota fiscal ") + corpo.value(QStringLiteral("numero")).toString() + QStringLiteral(" já cadastrada"));
        NotaRavex n;
        n.id = ++m_proximoCodigo;
        n.corpo = corpo;
        entrega->notas.push_back(n);
        grava();
        return aceita(n.id);
    }
    // POST .../notas-fiscais/{nota}/itens
    if (post && p.size() == 7 && p.at(6) == QLatin1String("itens")) {
        for (NotaRavex &n : entrega->notas) {
            if (QString::number(n.id) != parte(5))
                continue;
            // Item sequences are unique within one invoice, so two invoices can both have an item
            // 1.
            for (const ItemRavex &i : n.itens)
                if (i.corpo.value(QStringLiteral("sequencia")) == corpo.value(QStringLiteral("sequencia")))
                    return recusa(400, QStringLiteral("Item de sequência ") + corpo.value(QStringLiteral("sequencia")).toString() + QStringLiteral(" já cadastrado"));
            ItemRavex i{++m_proximoCodigo, corpo};
            n.itens.push_back(i);
            grava();
            return aceita(i.id);
        }
        return recusa(404, QStringLiteral("Nota fiscal ") + parte(5) + QStringLiteral(" não encontrada"));
    }
    return recusa(404, QStringLiteral("Recurso não encontrado"));
}

// Keeps Ravex's registers, one list per kind under the first path segment. Records refer to each
// other by id, so they have to be created in order: a vehicle needs its type and carrier, an
// order's items need the order.
LocalServer::Response MonitoramentoSimulator::ravexCadastro(const LocalServer::Request &request)
{
    // By the segments as sent: a document's "/" goes encoded inside its segment.
    const QStringList p = QString::fromUtf8(request.target).section(QLatin1Char('?'), 0, 0).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto parte = [&](int i) { return QUrl::fromPercentEncoding(p.value(i).toUtf8()); };
    const QString tipo = p.value(0);
    QJsonObject corpo = QJsonDocument::fromJson(request.body).object();
    const bool get = request.method == QLatin1String("GET"), post = request.method == QLatin1String("POST"),
               put = request.method == QLatin1String("PUT");
    auto registros = [&](const QString &t) -> std::vector<RegistroRavex> & { return m_cadastrosRavex[t]; };
    // An empty id finds nothing. The pointer leads into the list of its kind and holds until a
    // record of that kind is added.
    auto achado = [&](const QString &t, const QString &id) -> RegistroRavex * {
        for (RegistroRavex &r : registros(t))
            if (!id.isEmpty() && QString::number(r.id) == id)
                return &r;
        return nullptr;
    };
    // Common end of the creations: draws the id, stores the body, saves and returns the id as
    // "data". The checks have to be done before, as this makes none.
    auto novo = [&](const QString &t, const QJsonObject &c) {
        const RegistroRavex r{++m_proximoCodigo, c};
        registros(t).push_back(r);
        grava();
        return aceita(r.id);
    };
    // Goes through QVariant so that numbers count as text: an id sent as 7 or as "7" gives "7"
    // both times, which is what achado() compares. A missing field gives an empty text.
    auto texto = [&](const char *campo) { return corpo.value(QLatin1String(campo)).toVariant().toString(); };
    // The key a kind is held by: what it refuses twice.
    static const std::map<QString, const char *> chaves = {
        {QStringLiteral("grupos-referencia"), "nome"}, {QStringLiteral("pontos-referencia"), "codigo"},
        {QStringLiteral("produtos"), "codigo"}, {QStringLiteral("pedidos"), "numero"}};
    // A kind found in the map can be created by the general rule below; another kind needs a
    // branch of its own.
    const auto chave = chaves.find(tipo);
    if (post && p.size() == 1 && chave != chaves.end()) {
        const QString valor = texto(chave->second);
        if (valor.isEmpty())
            return recusa(400, QStringLiteral("Campo ") + QLatin1String(chave->second) + QStringLiteral(" obrigatório"));
        for (const RegistroRavex &r : registros(tipo))
            if (r.corpo.value(QLatin1String(chave->second)).toVariant().toString() == valor)
                return recusa(400, QStringLiteral("Registro ") + valor + QStringLiteral(" já cadastrado em ") + tipo);
        return novo(tipo, corpo);
    }
    if (put && p.size() == 2 && tipo == QLatin1String("pontos-referencia")) {
        RegistroRavex *r = achado(tipo, parte(1));
        if (!r)
            return recusa(404, QStringLiteral("Ponto de referência ") + parte(1) + QStringLiteral(" não encontrado"));
        // The new body replaces the old one completely, so fields left out are gone. The id stays,
        // and references to it remain good.
        r->corpo = corpo;
        grava();
        return aceita(QJsonObject{{QStringLiteral("id"), r->id}});
    }
    if (post && p.size() == 3 && tipo == QLatin1String("pedidos") && p.at(2) == QLatin1String("itens")) {
        if (!achado(tipo, parte(1)))
            return recusa(404, QStringLiteral("Pedido ") + parte(1) + QStringLiteral(" não encontrado"));
        // The items of all orders share the kind "itens" and are tied to their order by this
        // field. The id from the path, as text, replaces a pedidoId the body may have brought.
        corpo.insert(QStringLiteral("pedidoId"), parte(1));
        return novo(QStringLiteral("itens"), corpo);
    }
    // Vehicle types have no key, so equal ones can be created side by side, each with its own id.
    if (post && p.size() == 1 && tipo == QLatin1String("tipos-veiculo"))
        return novo(tipo, corpo);
    if (get && p.size() == 3 && tipo == QLatin1String("transportadoras") && p.at(1) == QLatin1String("documento")) {
        // Reduced to digits as transportadoraRavex() stores it. A document without digits is empty
        // and matches no carrier.
        const QString documento = normaliza(Cadastro::Transportador, parte(2));
        for (const RegistroRavex &r : registros(tipo))
            if (!documento.isEmpty() && r.corpo.value(QStringLiteral("cnpjCpf")).toString() == documento)
                return aceita(QJsonObject{{QStringLiteral("id"), r.id}, {QStringLiteral("cnpjCpf"), documento}});
        return recusa(404, QStringLiteral("Transportadora não encontrada"));
    }
    if (tipo == QLatin1String("veiculos") && ((post && p.size() == 1) || (put && p.size() == 2))) {
        RegistroRavex *veiculo = put ? achado(tipo, parte(1)) : nullptr;
        if (put && !veiculo)
            return recusa(404, QStringLiteral("Veículo ") + parte(1) + QStringLiteral(" não encontrado"));
        // Applies to creation and update alike, so a vehicle can't be moved to a type that doesn't
        // exist. Carrier and plate are checked below for new vehicles alone.
        if (!achado(QStringLiteral("tipos-veiculo"), texto("tipoVeiculoId")))
            return recusa(400, QStringLiteral("Tipo de veículo ") + texto("tipoVeiculoId") + QStringLiteral(" não encontrado"));
        if (put) {
            veiculo->corpo = corpo;
            grava();
            return aceita(veiculo->id);
        }
        if (!achado(QStringLiteral("transportadoras"), texto("transportadoraId")))
            return recusa(400, QStringLiteral("Transportadora ") + texto("transportadoraId") + QStringLiteral(" não encontrada"));
        // The plate is compared as sent, without normaliza(), so blanks and small letters make a
        // different plate here.
        for (const RegistroRavex &r : registros(tipo))
            if (r.corpo.value(QStringLiteral("placa")).toString() == texto("placa"))
                return recusa(400, QStringLiteral("Veículo de placa ") + texto("placa") + QStringLiteral(" já cadastrado"));
        return novo(tipo, corpo);
    }
    return recusa(404, QStringLiteral("Recurso não encontrado"));
}

// Lists the planned routes of a period, lists a route's orders, and cancels the route or its
// orders. The routes come from planejaRota(); the vehicle and order data are looked up by id at
// each request, so a later change to a plate shows up here.
LocalServer::Response MonitoramentoSimulator::ravexRotas(const LocalServer::Request &request)
{
    const QString alvo = QString::fromUtf8(request.target);
    const QStringList p = alvo.section(QLatin1Char('?'), 0, 0).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool get = request.method == QLatin1String("GET"), put = request.method == QLatin1String("PUT");
    auto registro = [&](const char *tipo, int id) -> QJsonObject {
        for (const RegistroRavex &r : m_cadastrosRavex[QString::fromLatin1(tipo)])
            if (r.id == id)
                return r.corpo;
        return {};
    };
    if (get && p.size() == 1) {
        const QUrlQuery janela(alvo.section(QLatin1Char('?'), 1));
        // Reads one end of the period. The time must carry milliseconds and a final "Z", otherwise
        // the result is invalid and the request gets a 400. The "Z" is cut off before parsing, so
        // the clock time is taken as it stands.
        auto instante = [&](const char *nome) {
            QString t = janela.queryItemValue(QString::fromLatin1(nome), QUrl::FullyDecoded);
            if (!t.endsWith(QLatin1Char('Z')))
                return QDateTime();
            t.chop(1);
            return QDateTime::fromString(t, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        };
        const QDateTime de = instante("pDataInicial"), ate = instante("pDataFinal");
        if (!de.isValid() || !ate.isValid())
            return recusa(400, QStringLiteral("Período inválido"));
        QJsonArray rotas;
        for (const QJsonObject &r : m_rotasRavex) {
            const QDateTime quando = QDateTime::fromString(r.value(QStringLiteral("planejada")).toString(), Qt::ISODateWithMs);
            // Both ends belong to the period: a route planned exactly at de or ate is listed.
            // Cancelled routes are left out, but a route whose orders alone were cancelled still
            // appears.
            if (r.value(QStringLiteral("cancelada")).toBool() || quando < de || quando > ate)
                continue;
            const int veiculo = r.value(QStringLiteral("veiculoId")).toInt();
            rotas.append(QJsonObject{{QStringLiteral("id"), r.value(QStringLiteral("id"))},
                                     {QStringLiteral("distanciaAjustadaemMetros"), r.value(QStringLiteral("metros"))},
                                     {QStringLiteral("dataPlanejamento"), r.value(QStringLiteral("planejada"))},
                                     {QStringLiteral("veiculo"), QJsonObject{{QStringLiteral("id"), veiculo},
                                                                             {QStringLiteral("Placa"), registro("veiculos", veiculo).value(QStringLiteral("placa"))}}}});
        }
        return aceita(rotas);
    }
    // Points at the stored route itself, so the cancellation below changes it in place. It stays
    // null for an unknown id, which each branch below answers in its own way.
    QJsonObject *rota = nullptr;
    for (QJsonObject &r : m_rotasRavex)
        if (QString::number(r.value(QStringLiteral("id")).toInt()) == p.value(1))
            rota = &r;
    if (get && p.size() == 3 && p.at(2) == QLatin1String("itens")) {
        if (!rota)
            return recusa(404, QStringLiteral("Rota ") + p.value(1) + QStringLiteral(" não encontrada"));
        QJsonArray itens;
        int n = 0;
        for (const QJsonValue &v : rota->value(QStringLiteral("pedidos")).toArray()) {
            const int pedido = v.toObject().value(QStringLiteral("pedidoId")).toInt();
            // Item ids aren't stored but derived from the route's id and the position: route 12
            // gives 1201, 1202 and so on. The order of the list is fixed, so the same item has the
            // same id at each request. Ids of different routes stay apart while a route has at
            // most 100 orders.
            itens.append(QJsonObject{{QStringLiteral("id"), rota->value(QStringLiteral("id")).toInt() * 100 + ++n},
                                     {QStringLiteral("pedido"), QJsonObject{{QStringLiteral("id"), pedido},
                                                                            {QStringLiteral("numero"), registro("pedidos", pedido).value(QStringLiteral("numero"))},
                                                                            {QStringLiteral("ordemCarregamento"), v.toObject().value(QStringLiteral("ordemCarregamento"))}}}});
        }
        return aceita(itens);
    }
    // Two independent cancellations, each with its own flag in the route. Neither sets the other,
    // and they can come in either order.
    const bool cancelaRota = put && p.size() == 3 && p.at(2) == QLatin1String("cancelar");
    const bool cancelaPedidos = put && p.size() == 4 && p.at(2) == QLatin1String("pedidos") && p.at(3) == QLatin1String("cancelar");
    if (cancelaRota || cancelaPedidos) {
        const QString estado = cancelaRota ? QStringLiteral("cancelada") : QStringLiteral("pedidosCancelados");
        if (!rota)
            return json(200, {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Rota ") + p.value(1) + QStringLiteral(" não encontrada")}});
        // Repeating a cancellation is refused with status 200 and "success" false, as is one for
        // an unknown route above, so the HTTP status alone doesn't tell the client whether it
        // worked.
        if (rota->value(estado).toBool())
            return json(200, {{QStringLiteral("success"), false},
                              {QStringLiteral("message"), cancelaRota ? QStringLiteral("Rota já cancelada") : QStringLiteral("Pedidos da rota já cancelados")}});
        // insert() overwrites the false that planejaRota() stored under this name. The route
        // itself is kept, so rotaRavex() can still show it with its flags.
        rota->insert(estado, true);
        grava();
        return aceita(rota->value(QStringLiteral("id")));
    }
    return recusa(404, QStringLiteral("Recurso não encontrado"));
}
