/*
 * Plays a bank-slip service over HTTP, answering from the slips and print protocols it holds. Each
 * request is recorded first, then answered by a queued failure if there is one for its purpose,
 * then checked for credentials, and only then served from the state. Registration gives slips
 * their ids, printing turns ids into a protocol, and downloading by that protocol gives
 * "processing" answers until its count runs out and the PDF follows. One mutex guards all of this
 * between the server's thread and the callers; the private steps that handle calls expect it held
 * and do not lock it themselves.
 */
#include "PlugBoletoSimulator.h"
#include "OnePagePdf.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <stdexcept>

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");

LocalServer::Response json(int status, const QJsonObject &o)
{
    return LocalServer::Response{status, QJsonDocument(o).toJson(QJsonDocument::Compact), kJson, 0};
}

LocalServer::Response erro(int status, const QString &mensagem)
{
    return json(status, QJsonObject{{QStringLiteral("_status"), QStringLiteral("erro")}, {QStringLiteral("_mensagem"), mensagem}});
}

// The value comes back percent-decoded, so a list sent with %2C between its ids can be split on
// commas. A target without a query, or without that name, gives a null string.
QString decoded(const QByteArray &target, const QString &name)
{
    const int q = int(target.indexOf('?'));
    if (q < 0)
        return QString();
    const QUrlQuery query(QString::fromLatin1(target.mid(q + 1)));
    return query.hasQueryItem(name) ? query.queryItemValue(name, QUrl::FullyDecoded) : QString();
}

}  // namespace

QString PlugBoletoSimulator::Received::queryValue(const QString &name) const { return decoded(target, name); }

PlugBoletoSimulator::PlugBoletoSimulator(const QString &cnpjSh, const QString &tokenSh, const QString &cnpjCedente, const QString &stateFile)
    : m_cnpjSh(cnpjSh.toUtf8()), m_tokenSh(tokenSh.toUtf8()), m_cnpjCedente(cnpjCedente.toUtf8()), m_stateFile(stateFile)
{
    // Runs before the server exists, so it needs no lock and no request can meet a half-read
    // state. An unreadable file throws from here, out of the constructor.
    readState();
    // Ids of their own per simulator: tests running side by side never share a stored file name.
    // A restarted one keeps its own, so its ids go on where they were.
    const QString letras = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    // Empty when there is no state file yet or it held no prefix. A new prefix reaches the file
    // only with the first change that is written.
    if (m_prefixo.isEmpty())
        for (int i = 0; i < 8; ++i)
            m_prefixo += letras.at(int(QRandomGenerator::global()->bounded(letras.size())));
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

// Failures queue up per purpose and each answers one request, in the order queued. One queued for
// Registro leaves a Consulta alone.
void PlugBoletoSimulator::queueFailure(Purpose purpose, int status, const QByteArray &body, const QByteArray &contentType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures[purpose].push_back(Failure{status, body, contentType});
}

// Holds for every slip registered from now on, not just one, until it is called again. It is not
// part of the state file, so a restarted simulator begins with its defaults.
void PlugBoletoSimulator::setNextSituation(const QString &situacao, const QString &motivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nextSituacao = situacao;
    m_nextMotivo = motivo;
}

// Changes a slip already registered, which is how a test moves it on from the situation it was
// given at registration. An id it does not hold changes nothing.
void PlugBoletoSimulator::setSituation(const QString &id, const QString &situacao, const QString &motivo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Slip &s : m_slips)
        if (s.id == id) {
            s.situacao = situacao;
            s.motivo = motivo;
        }
    writeState();
}

// Each protocol copies this count when it is created, so a call here affects later print requests
// and not the protocols already handed out.
void PlugBoletoSimulator::setPendingDownloads(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = count;
}

std::vector<PlugBoletoSimulator::Received> PlugBoletoSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<PlugBoletoSimulator::Received> PlugBoletoSimulator::received(Purpose purpose) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Received> out;
    // m_received and m_purposes run in parallel: handle appends to both under the same lock, and
    // index i must mean the same request in each.
    for (size_t i = 0; i < m_received.size(); ++i)
        if (m_purposes[i] == purpose)
            out.push_back(m_received[i]);
    return out;
}

std::vector<PlugBoletoSimulator::Slip> PlugBoletoSimulator::slips() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_slips;
}

QByteArray PlugBoletoSimulator::pdfFor(const QStringList &ids)
{
    // A one-page document that names its slips, enough for a viewer and for the tests.
    return services::onePagePdf("Boletos " + ids.join(QLatin1Char(' ')).toLatin1(), 595, 842, 40, 800);
}

// The prefix with its trailing slash is a download, the same path without it a print request;
// neither looks at the method. Only a POST to the batch path registers, and whatever remains
// counts as a Consulta.
PlugBoletoSimulator::Purpose PlugBoletoSimulator::purposeOf(const QString &method, const QString &path)
{
    if (path.startsWith(QLatin1String("/api/v1/boletos/impressao/lote/")))
        return Download;
    if (path == QLatin1String("/api/v1/boletos/impressao/lote"))
        return Impressao;
    if (path == QLatin1String("/api/v1/boletos/lote") && method == QLatin1String("POST"))
        return Registro;
    return Consulta;
}

LocalServer::Response PlugBoletoSimulator::handle(const LocalServer::Request &request)
{
    Received r;
    r.method = request.method;
    r.path = request.path;
    r.target = request.target;
    r.body = request.body;
    r.contentType = request.header("Content-Type");
    r.authorization = request.header("Authorization");
    r.cnpjSh = request.header("cnpj-sh");
    r.tokenSh = request.header("token-sh");
    r.cnpjCedente = request.header("cnpj-cedente");
    const Purpose purpose = purposeOf(request.method, request.path);

    // Held until the answer is built, so requests are served one at a time and a test reading
    // slips() or received() never sees a change half made.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.push_back(r);
    m_purposes.push_back(purpose);
    auto &fila = m_failures[purpose];
    // Comes before the credentials, so a queued failure also answers a request that would have got
    // 401. The slips and protocols stay as they were, but the request is already in the record.
    if (!fila.empty()) {
        const Failure f = fila.front();
        fila.pop_front();
        return LocalServer::Response{f.status, f.body, f.contentType, 0};
    }
    // The headers must match exactly as sent: a CNPJ with punctuation differs from the same one
    // without. With both the software house and the cedente wrong, the 401 wins over the 403.
    if (r.cnpjSh != m_cnpjSh || r.tokenSh != m_tokenSh)
        return erro(401, QStringLiteral("Software house não autorizada"));
    if (r.cnpjCedente != m_cnpjCedente)
        return erro(403, QStringLiteral("Cedente não encontrado para a software house"));
    switch (purpose) {
    case Registro: {
        const LocalServer::Response r = registro(request.body);
        // Written before the answer leaves, so an id the client has seen is still known after a
        // restart.
        writeState();
        return r;
    }
    case Consulta: {
        // The parameter is accepted in two spellings that differ in the first letter's case. The
        // comparison is case-sensitive, so the query is searched for the capital one and otherwise
        // read under the other.
        const QString ids = decoded(request.target, request.query.contains(QLatin1String("IdIntegracao=")) ? QStringLiteral("IdIntegracao")
                                                                                                       : QStringLiteral("idIntegracao"));
        // Reads only, so unlike the other purposes it writes no file.
        return consulta(ids);
    }
    case Impressao: {
        const LocalServer::Response r = impressao(request.body);
        writeState();
        return r;
    }
    case Download: {
        // The protocol is the rest of the path, percent-decoded. Saved afterwards because a
        // "processing" answer uses up one of the protocol's pending downloads.
        const LocalServer::Response r = download(QUrl::fromPercentEncoding(request.path.mid(int(qstrlen("/api/v1/boletos/impressao/lote/"))).toUtf8()));
        writeState();
        return r;
    }
    }
    return erro(404, QStringLiteral("Recurso não encontrado"));
}

// The state file: the slips held, the print protocols, the id prefix and the sequence, as JSON.
void PlugBoletoSimulator::readState()
{
    QFile f(m_stateFile);
    if (m_stateFile.isEmpty() || !f.exists())
        return;
    QJsonParseError e{};
    const QJsonDocument doc = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll(), &e) : QJsonDocument();
    // Covers a file that cannot be opened as well as one that is not a JSON object. Starting empty
    // instead would let the next change overwrite what the file held.
    if (!doc.isObject())
        throw std::runtime_error("PlugBoletoSimulator: estado ilegível em " + m_stateFile.toStdString());
    const QJsonObject estado = doc.object();
    m_prefixo = estado.value(QStringLiteral("prefixo")).toString();
    // Slips and protocols draw on this one counter, so it has to come back together with the
    // prefix; starting again at 0 would hand out ids already in use.
    m_sequence = estado.value(QStringLiteral("sequencia")).toInt();
    for (const QJsonValue &v : estado.value(QStringLiteral("boletos")).toArray()) {
        const QJsonObject o = v.toObject();
        Slip s;
        s.id = o.value(QStringLiteral("id")).toString();
        s.dados = o.value(QStringLiteral("dados")).toObject();
        s.situacao = o.value(QStringLiteral("situacao")).toString();
        s.motivo = o.value(QStringLiteral("motivo")).toString();
        m_slips.push_back(s);
    }
    const QJsonObject protocolos = estado.value(QStringLiteral("protocolos")).toObject();
    for (auto it = protocolos.begin(); it != protocolos.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        Protocol p;
        for (const QJsonValue &id : o.value(QStringLiteral("ids")).toArray())
            p.ids << id.toString();
        p.pending = o.value(QStringLiteral("pendentes")).toInt();
        m_protocols.insert(it.key(), p);
    }
}

// The caller holds m_mutex. The whole state is rewritten each time, under the keys readState looks
// for, so a field added here needs its counterpart there.
void PlugBoletoSimulator::writeState() const
{
    if (m_stateFile.isEmpty())
        return;
    QJsonArray boletos;
    for (const Slip &s : m_slips)
        boletos.append(QJsonObject{{QStringLiteral("id"), s.id}, {QStringLiteral("dados"), s.dados}, {QStringLiteral("situacao"), s.situacao},
                                   {QStringLiteral("motivo"), s.motivo}});
    QJsonObject protocolos;
    for (auto it = m_protocols.cbegin(); it != m_protocols.cend(); ++it)
        protocolos.insert(it.key(), QJsonObject{{QStringLiteral("ids"), QJsonArray::fromStringList(it->ids)}, {QStringLiteral("pendentes"), it->pending}});
    const QJsonObject estado{{QStringLiteral("prefixo"), m_prefixo}, {QStringLiteral("sequencia"), m_sequence}, {QStringLiteral("boletos"), boletos},
                             {QStringLiteral("protocolos"), protocolos}};
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous state
    // in place.
    QSaveFile f(m_stateFile);
    const QByteArray data = QJsonDocument(estado).toJson(QJsonDocument::Compact);
    // Runs on the server's thread: a failure is told, not thrown through the HTTP server.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        qWarning("PlugBoletoSimulator: não foi possível gravar %s", qPrintable(m_stateFile));
}

LocalServer::Response PlugBoletoSimulator::registro(const QByteArray &body)
{
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &e);
    if (e.error != QJsonParseError::NoError || !doc.isArray())
        return erro(400, QStringLiteral("JSON inválido: ") + e.errorString());
    QJsonArray sucesso, falha;
    for (const QJsonValue &v : doc.array()) {
        // An element that is not an object becomes an empty one and fails the first check below.
        // toString() gives an empty text for anything but a JSON string, so a field sent as a
        // number counts as missing too.
        const QJsonObject boleto = v.toObject();
        // The account's fields are the service's own requirement: without them nothing is taken.
        for (const char *campo : {"CedenteContaNumero", "CedenteContaCodigoBanco", "CedenteConvenioNumero"})
            if (boleto.value(QLatin1String(campo)).toString().trimmed().isEmpty())
                return erro(400, QStringLiteral("Campo obrigatório não informado: ") + QLatin1String(campo));
        // These fields concern one slip: lacking them sends it to _falha with every missing name
        // listed, and the rest of the batch goes on.
        QJsonObject erros;
        for (const char *campo : {"SacadoCPFCNPJ", "SacadoNome", "TituloNossoNumero", "TituloDataVencimento"})
            if (boleto.value(QLatin1String(campo)).toString().trimmed().isEmpty())
                erros.insert(QLatin1String(campo), QStringLiteral("O campo é obrigatório."));
        // A slip the service already holds (the same account and nosso número) is not taken twice.
        auto mesmo = [&boleto](const Slip &h) {
            // All three must agree once trimmed: "12 " equals "12", but "012" is another number.
            // The slip's situation plays no part, so one in FALHA still blocks its number.
            for (const char *campo : {"CedenteContaNumero", "CedenteContaCodigoBanco", "TituloNossoNumero"})
                if (h.dados.value(QLatin1String(campo)).toString().trimmed() != boleto.value(QLatin1String(campo)).toString().trimmed())
                    return false;
            return true;
        };
        // Looked up only for a complete slip. m_slips grows inside this loop, so a repeat within
        // the same batch is caught as well.
        if (erros.isEmpty() && std::any_of(m_slips.begin(), m_slips.end(), mesmo))
            erros.insert(QStringLiteral("TituloNossoNumero"), QStringLiteral("Já existe um boleto registrado com este nosso número para a conta."));
        if (!erros.isEmpty()) {
            falha.append(QJsonObject{{QStringLiteral("_erro"), QJsonObject{{QStringLiteral("erros"), erros}}}});
            continue;
        }
        Slip s;
        // Padded to six digits: with the counter at 41 the id is the prefix followed by 000042.
        // Past 999999 it simply grows longer.
        s.id = m_prefixo + QStringLiteral("%1").arg(++m_sequence, 6, 10, QLatin1Char('0'));
        s.dados = boleto;
        s.situacao = m_nextSituacao;
        s.motivo = m_nextMotivo;
        m_slips.push_back(s);
        sucesso.append(QJsonObject{{QStringLiteral("idintegracao"), s.id},
                                   {QStringLiteral("situacao"), s.situacao},
                                   {QStringLiteral("TituloNumeroDocumento"), boleto.value(QStringLiteral("TituloNumeroDocumento"))}});
    }
    // One refused slip makes _status "erro", still with HTTP 200. Of three slips with one
    // duplicate, two are listed in _sucesso with their ids and one in _falha, so a client has to
    // read both lists.
    return json(200, QJsonObject{{QStringLiteral("_status"), falha.isEmpty() ? QStringLiteral("sucesso") : QStringLiteral("erro")},
                                 {QStringLiteral("_dados"), QJsonObject{{QStringLiteral("_sucesso"), sucesso}, {QStringLiteral("_falha"), falha}}}});
}

// Answers in the order asked, not the order registered. Ids it does not hold are left out, so a
// query that finds none is still a "sucesso" with an empty list.
LocalServer::Response PlugBoletoSimulator::consulta(const QString &ids)
{
    QJsonArray dados;
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const Slip &s : m_slips)
            if (s.id == id.trimmed())
                dados.append(QJsonObject{{QStringLiteral("idintegracao"), s.id},
                                         {QStringLiteral("situacao"), s.situacao},
                                         {QStringLiteral("motivo"), s.motivo},
                                         {QStringLiteral("TituloNossoNumero"), s.dados.value(QStringLiteral("TituloNossoNumero"))}});
    return json(200, QJsonObject{{QStringLiteral("_status"), QStringLiteral("sucesso")}, {QStringLiteral("_dados"), dados}});
}

LocalServer::Response PlugBoletoSimulator::impressao(const QByteArray &body)
{
    // A body that does not parse gives an empty object, which the check for "Boletos" then turns
    // into the 400.
    const QJsonObject pedido = QJsonDocument::fromJson(body).object();
    if (!pedido.value(QStringLiteral("Boletos")).isArray())
        return erro(400, QStringLiteral("Informe os boletos a imprimir"));
    QStringList ids;
    for (const QJsonValue &v : pedido.value(QStringLiteral("Boletos")).toArray()) {
        // An id may come as a JSON number; the fixed format without decimals keeps 1234567 from
        // turning into exponent notation.
        const QString id = v.isString() ? v.toString() : QString::number(v.toDouble(), 'f', 0);
        // A single slip in FALHA refuses the whole request, before any protocol is made or the
        // counter moves.
        for (const Slip &s : m_slips)
            if (s.id == id && s.situacao == QLatin1String("FALHA"))
                return json(200, QJsonObject{{QStringLiteral("_status"), QStringLiteral("erro")},
                                             {QStringLiteral("_mensagem"), QStringLiteral("Boleto ") + id + QStringLiteral(" em situação FALHA")}});
        ids << id;
    }
    // Takes the next number of the counter slips use: after slip 000042 comes Imp43, and the next
    // slip is 000044.
    const QString protocolo = QStringLiteral("Imp%1").arg(++m_sequence);
    m_protocols.insert(protocolo, Protocol{ids, m_pending});
    return json(200, QJsonObject{{QStringLiteral("_status"), QStringLiteral("sucesso")},
                                 {QStringLiteral("_dados"), QJsonObject{{QStringLiteral("situacao"), QStringLiteral("PROCESSANDO")},
                                                                        {QStringLiteral("protocolo"), protocolo}}}});
}

// With a count of 2, the first two calls get 202 and the third the PDF. The protocol is kept, so
// later calls get the document again.
LocalServer::Response PlugBoletoSimulator::download(const QString &protocol)
{
    auto it = m_protocols.find(protocol);
    if (it == m_protocols.end())
        return erro(404, QStringLiteral("Protocolo não encontrado"));
    if (it->pending > 0) {
        --it->pending;
        return json(202, QJsonObject{{QStringLiteral("_status"), QStringLiteral("processando")}});
    }
    return LocalServer::Response{200, pdfFor(it->ids), QByteArrayLiteral("application/pdf"), 0};
}
