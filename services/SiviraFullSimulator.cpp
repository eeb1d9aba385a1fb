#include "SiviraFullSimulator.h"

#include "EstadoJson.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QByteArray envelope(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnv, QStringLiteral("soap"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    body(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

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
    carrega();
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

void SiviraFullSimulator::carrega()
{
    const QJsonObject o = leEstadoJson(m_arquivo);
    m_next = o.value(QStringLiteral("proxima")).toInt(m_next);
    for (const QJsonValue &v : o.value(QStringLiteral("viagens")).toArray()) {
        const QJsonObject t = v.toObject();
        m_viagens[t.value(QStringLiteral("id")).toInt()] = Viagem{t.value(QStringLiteral("identificador")).toString(), t.value(QStringLiteral("cancelada")).toBool()};
    }
}

void SiviraFullSimulator::salva() const
{
    if (m_arquivo.isEmpty())
        return;
    QJsonArray viagens;
    for (const auto &[id, v] : m_viagens)
        viagens.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("identificador"), v.identificador}, {QStringLiteral("cancelada"), v.cancelada}});
    gravaEstadoJson(m_arquivo, QJsonObject{{QStringLiteral("proxima"), m_next}, {QStringLiteral("viagens"), viagens}});
}

void SiviraFullSimulator::queueAnswer(const Answer &a)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(a);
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
    if (!doc.setContent(r.body, true))
        return fault(QStringLiteral("soap:Client"), QStringLiteral("Requisição inválida"), m_delay);
    const QDomElement body = child(doc.documentElement(), QStringLiteral("Body"));
    const QDomElement op = body.firstChildElement();
    Received rec{op.localName(), r.header("SOAPAction"), r.header("Content-Type"), r.body, child(op, QStringLiteral("Login")).text()};
    m_received.push_back(rec);
    if (op.namespaceURI() != m_ns || (op.localName() != QLatin1String("ImportarViagem") && op.localName() != QLatin1String("CancelarViagem"))
        || rec.soapAction != ('"' + (m_ns + QLatin1Char('/') + op.localName()).toUtf8() + '"'))
        return fault(QStringLiteral("soap:Client"), QStringLiteral("Operação desconhecida: ") + op.localName(), m_delay);
    if (rec.login != m_login || child(op, QStringLiteral("Senha")).text() != m_senha)
        return fault(QStringLiteral("soap:Client"), QStringLiteral("Login ou senha inválidos"), m_delay);
    const bool importa = op.localName() == QLatin1String("ImportarViagem");
    Answer a;
    if (!m_queue.empty()) {
        a = m_queue.front();
        m_queue.pop_front();
    } else if (importa) {
        a.id = m_next++;
        a.mensagem = QStringLiteral("Viagem importada com sucesso");
    } else {
        const int id = child(op, QStringLiteral("IdViagem")).text().toInt();
        const QString identificador = child(op, QStringLiteral("Identificador")).text();
        const auto v = m_viagens.find(id);
        if (v == m_viagens.end() || v->second.identificador != identificador)
            a.mensagem = QStringLiteral("Viagem %1 não encontrada").arg(id);
        else if (v->second.cancelada)
            a.mensagem = QStringLiteral("Viagem %1 já cancelada").arg(id);
        else {
            a.id = id;
            a.mensagem = QStringLiteral("Viagem cancelada");
        }
    }
    const int delay = a.delayMs ? a.delayMs : m_delay;
    if (!a.fault.isEmpty())
        return fault(QStringLiteral("soap:Server"), a.fault, delay);
    // What it accepted it holds: the trip imported under its Id, or the trip cancelled.
    if (a.id > 0) {
        if (importa)
            m_viagens[a.id] = Viagem{child(child(op, QStringLiteral("Viagem")), QStringLiteral("Identificador")).text(), false};
        else if (m_viagens.count(a.id))
            m_viagens[a.id].cancelada = true;
        m_next = std::max(m_next, importa ? a.id + 1 : m_next);
        salva();
    }
    const QString name = op.localName();
    const QByteArray answer = envelope([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(m_ns);
        w.writeStartElement(m_ns, name + QStringLiteral("Response"));
        w.writeStartElement(m_ns, name + QStringLiteral("Result"));
        w.writeTextElement(m_ns, QStringLiteral("Id"), QString::number(a.id));
        if (!a.mensagem.isNull())
            w.writeTextElement(m_ns, QStringLiteral("Mensagem"), a.mensagem);
        w.writeEndElement();
        w.writeEndElement();
    });
    return LocalServer::Response{200, answer, QByteArrayLiteral("text/xml; charset=utf-8"), delay};
}
