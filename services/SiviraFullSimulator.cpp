/*
 * Parses each SOAP request, checks its operation and login, lets a scripted fault go first, and
 * then decides by the plates and trips it holds. Broken requests and scripted failures are
 * answered as SOAP faults, while a business refusal is a normal answer with Id 0 and a message.
 * The state is loaded once, before the server exists, and saved after each change to plates or
 * trips. The mutex covers that state, the record and the scripted behaviour.
 */
#include "SiviraFullSimulator.h"

#include "EstadoJson.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The callback writes the content of Body and must close each element it opens, because the end
// calls after it close Body and Envelope by position.
QByteArray envelope(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before the first element, the prefix lands on Envelope and serves everything inside
    // it.
    w.writeNamespace(kEnv, QStringLiteral("soap"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    body(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// SOAP 1.1 sends a fault over HTTP with status 500, and its faultcode and faultstring carry no
// namespace.
LocalServer::Response fault(const QString &code, const QString &text, int delay)
{
    const QByteArray body = envelope([&](QXmlStreamWriter &w) {
        w.writeStartElement(kEnv, QStringLiteral("Fault"));
        w.writeTextElement(QStringLiteral("faultcode"), code);
        w.writeTextElement(QStringLiteral("faultstring"), text);
        w.writeEndElement();
    });
    return LocalServer::Response{500, body, QByteArrayLiteral("text/xml; charset=utf-8"), delay};
}

// Compares local names only, so the prefixes a client chooses do not matter. A missing child comes
// back as a null element, whose text is empty and whose own children are null too, so lookups can
// be chained without a check at each step.
QDomElement child(const QDomElement &e, const QString &name)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.localName() == name)
            return c;
    return QDomElement();
}

}  // namespace

SiviraFullSimulator::SiviraFullSimulator(const QString &ns, const QString &login, const QString &senha, const QString &arquivo)
    : m_ns(ns), m_login(login), m_senha(senha), m_arquivo(arquivo)
{
    // Loading comes before the server is made, so no request can meet a half-filled state and
    // carrega needs no lock.
    carrega();
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

void SiviraFullSimulator::carrega()
{
    const QJsonObject o = leEstadoJson(m_arquivo);
    // Without a stored value the counter keeps the default it already has.
    m_next = o.value(QStringLiteral("proxima")).toInt(m_next);
    for (const QJsonValue &v : o.value(QStringLiteral("viagens")).toArray()) {
        const QJsonObject t = v.toObject();
        m_viagens[t.value(QStringLiteral("id")).toInt()] = Viagem{t.value(QStringLiteral("identificador")).toString(), t.value(QStringLiteral("cancelada")).toBool(),
                                                                  t.value(QStringLiteral("iniciada")).toBool()};
    }
    for (const QJsonValue &v : o.value(QStringLiteral("placas")).toArray())
        m_placas << v.toString();
}

// The callers hold m_mutex. The next id is stored with the trips, so a restart does not give an id
// out twice.
void SiviraFullSimulator::salva() const
{
    if (m_arquivo.isEmpty())
        return;
    QJsonArray viagens;
    for (const auto &[id, v] : m_viagens)
        viagens.append(QJsonObject{{QStringLiteral("id"), id},
                                   {QStringLiteral("identificador"), v.identificador},
                                   {QStringLiteral("cancelada"), v.cancelada},
                                   {QStringLiteral("iniciada"), v.iniciada}});
    gravaEstadoJson(m_arquivo, QJsonObject{{QStringLiteral("proxima"), m_next},
                                           {QStringLiteral("viagens"), viagens},
                                           {QStringLiteral("placas"), QJsonArray::fromStringList(m_placas)}});
}

void SiviraFullSimulator::cadastraVeiculo(const QString &placa)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_placas.contains(placa))
        m_placas << placa;
    salva();
}

void SiviraFullSimulator::iniciaViagem(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto v = m_viagens.find(id);
    // An unknown or cancelled trip is left as it is. One marked as started is refused by
    // CancelarViagem from then on.
    if (v != m_viagens.end() && !v->second.cancelada) {
        v->second.iniciada = true;
        salva();
    }
}

// Each queued text fails one call, in the order queued; a call refused earlier for its operation
// or login does not use one up.
void SiviraFullSimulator::queueFault(const QString &texto)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_falhas.push_back(texto);
}

void SiviraFullSimulator::delayAnswers(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = ms;
}

std::vector<SiviraFullSimulator::Received> SiviraFullSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

LocalServer::Response SiviraFullSimulator::handle(const LocalServer::Request &r)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (r.method != QLatin1String("POST") || r.path != QLatin1String("/sivirafull/Service.asmx"))
        return LocalServer::Response{404, QByteArrayLiteral("Not Found"), QByteArrayLiteral("text/plain"), m_delay};
    QDomDocument doc;
    // The true turns on namespace processing, which localName and namespaceURI depend on.
    if (!doc.setContent(r.body, true))
        return fault(QStringLiteral("soap:Client"), QStringLiteral("Requisição inválida"), m_delay);
    const QDomElement body = child(doc.documentElement(), QStringLiteral("Body"));
    const QDomElement op = body.firstChildElement();
    // Recorded before the operation and login are checked, so received includes calls refused for
    // those, but not requests with another path or with XML that does not parse.
    Received rec{op.localName(), r.header("SOAPAction"), r.header("Content-Type"), r.body, child(op, QStringLiteral("Login")).text()};
    m_received.push_back(rec);
    // SOAPAction must be the namespace, a slash and the operation, with the quotes included: for
    // namespace urn:x an import has to send "urn:x/ImportarViagem" in quotes.
    if (op.namespaceURI() != m_ns || (op.localName() != QLatin1String("ImportarViagem") && op.localName() != QLatin1String("CancelarViagem"))
        || rec.soapAction != ('"' + (m_ns + QLatin1Char('/') + op.localName()).toUtf8() + '"'))
        return fault(QStringLiteral("soap:Client"), QStringLiteral("Operação desconhecida: ") + op.localName(), m_delay);
    if (rec.login != m_login || child(op, QStringLiteral("Senha")).text() != m_senha)
        return fault(QStringLiteral("soap:Client"), QStringLiteral("Login ou senha inválidos"), m_delay);
    // A scripted fault returns before any trip is touched, so a failed import leaves nothing
    // behind and uses up no id.
    if (!m_falhas.empty()) {
        const QString texto = m_falhas.front();
        m_falhas.pop_front();
        return fault(QStringLiteral("soap:Server"), texto, m_delay);
    }
    const bool importa = op.localName() == QLatin1String("ImportarViagem");
    // Stays 0 unless the call is accepted; both the saving and the Id in the answer go by it.
    int id = 0;
    QString mensagem;
    if (importa) {
        const QDomElement viagem = child(op, QStringLiteral("Viagem"));
        const QString placa = child(viagem, QStringLiteral("Placa")).text();
        if (!m_placas.contains(placa))
            mensagem = QStringLiteral("Placa %1 não cadastrada").arg(placa);
        else {
            // With a fresh state the first trip gets 7001 and the next 7002; a refused plate does
            // not advance the counter.
            id = m_next++;
            m_viagens[id] = Viagem{child(viagem, QStringLiteral("Identificador")).text(), false, false};
            mensagem = QStringLiteral("Viagem importada com sucesso");
        }
    } else {
        // An IdViagem that is missing or not a number becomes 0.
        const int pedida = child(op, QStringLiteral("IdViagem")).text().toInt();
        const QString identificador = child(op, QStringLiteral("Identificador")).text();
        const auto v = m_viagens.find(pedida);
        // A wrong Identificador gets the same answer as an unknown trip. A trip both started and
        // cancelled is reported as cancelled, since that is tested first.
        if (v == m_viagens.end() || v->second.identificador != identificador)
            mensagem = QStringLiteral("Viagem %1 não encontrada").arg(pedida);
        else if (v->second.cancelada)
            mensagem = QStringLiteral("Viagem %1 já cancelada").arg(pedida);
        else if (v->second.iniciada)
            mensagem = QStringLiteral("Viagem %1 em andamento").arg(pedida);
        else {
            id = pedida;
            v->second.cancelada = true;
            mensagem = QStringLiteral("Viagem cancelada");
        }
    }
    // What it accepted it holds: the trip imported under its Id, or the trip cancelled.
    if (id > 0)
        salva();
    const QString name = op.localName();
    const QByteArray answer = envelope([&](QXmlStreamWriter &w) {
        // As the default namespace it lets the response elements be written without a prefix.
        w.writeDefaultNamespace(m_ns);
        w.writeStartElement(m_ns, name + QStringLiteral("Response"));
        w.writeStartElement(m_ns, name + QStringLiteral("Result"));
        w.writeTextElement(m_ns, QStringLiteral("Id"), QString::number(id));
        w.writeTextElement(m_ns, QStringLiteral("Mensagem"), mensagem);
        w.writeEndElement();
        w.writeEndElement();
    });
    return LocalServer::Response{200, answer, QByteArrayLiteral("text/xml; charset=utf-8"), m_delay};
}
