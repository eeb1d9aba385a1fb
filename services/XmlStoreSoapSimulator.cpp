/*
 * Answers a SOAP RPC query for the fiscal documents addressed to a recipient, reading them from
 * the document store it is given. A request passes from handle() to atende(), which serves the
 * WSDL or checks path, method, namespace and SOAPAction, and then to consultaNotasDestinadas(),
 * which filters the store and writes the reply. Calls that can be read are logged before those
 * last checks, so calls() also shows the ones answered with a fault. The log and the delay are
 * shared under m_mutex.
 */
#include "XmlStoreSoapSimulator.h"
#include "SoapRpcSimulator.h"

#include <QDate>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

const QString kService = QStringLiteral("urn:U_ZVK-IZVK");
const QString kTypes = QStringLiteral("urn:U_ZVK");

// An empty or differently written date gives an invalid QDate, which the query turns into a fault.
QDate data(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Only the first ten characters are read: "2024-03-05T10:00:00" becomes "05/03/2024". A text that
// is no ISO date is returned unchanged.
QString dataBr(const QString &iso)
{
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

}  // namespace

XmlStoreSoapSimulator::XmlStoreSoapSimulator(ManagerEdocSimulator &store) : m_store(store)
{
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

std::vector<XmlStoreSoapSimulator::Call> XmlStoreSoapSimulator::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void XmlStoreSoapSimulator::delayAnswers(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = ms;
}

LocalServer::Response XmlStoreSoapSimulator::handle(const LocalServer::Request &request)
{
    // atende() locks m_mutex itself and the mutex is not recursive, so the lock here is taken only
    // after it returns. The delay is then set on whatever came back, faults and the WSDL included.
    LocalServer::Response r = atende(request);
    std::lock_guard<std::mutex> lock(m_mutex);
    r.delayMs = m_delay;
    return r;
}

LocalServer::Response XmlStoreSoapSimulator::atende(const LocalServer::Request &request)
{
    if (request.method == QLatin1String("GET") && request.path == wsdlPath())
        return LocalServer::Response{200, soapsim::wsdl(QStringLiteral("IZVKservice"), QStringLiteral("IZVKPort"), m_server->baseUrl() + soapPath()),
                                     QByteArrayLiteral("text/xml; charset=utf-8"), 0};
    if (request.path != soapPath())
        return LocalServer::Response{404, QByteArrayLiteral("Not found"), QByteArrayLiteral("text/plain"), 0};
    if (request.method != QLatin1String("POST"))
        return LocalServer::Response{405, QByteArrayLiteral("Method not allowed"), QByteArrayLiteral("text/plain"), 0};
    // Filled by readCall() when the request can't be read as a call; such a request is answered
    // with it and not logged.
    LocalServer::Response erro;
    const std::optional<soapsim::RpcCall> lida = soapsim::readCall(request, erro);
    if (!lida)
        return erro;
    Call call{lida->operation, lida->soapAction, lida->params};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    if (lida->ns != kService)
        return soapsim::fault(QStringLiteral("Client"), QStringLiteral("Namespace desconhecido: ") + lida->ns);
    // The header must match with its quotation marks, as in
    // "urn:U_ZVK-IZVK#ConsultaNotasDestinadas".
    if (call.soapAction != QLatin1Char('"') + kService + QLatin1Char('#') + call.operation + QLatin1Char('"'))
        return soapsim::fault(QStringLiteral("Client"), QStringLiteral("SOAPAction inválido: ") + call.soapAction);
    if (call.operation == QLatin1String("ConsultaNotasDestinadas"))
        return consultaNotasDestinadas(call);
    return soapsim::fault(QStringLiteral("Server"), QStringLiteral("Operação não disponível: ") + call.operation);
}

LocalServer::Response XmlStoreSoapSimulator::consultaNotasDestinadas(const Call &call) const
{
    const QString grupo = call.params.value(QStringLiteral("grupo"));
    const QString cnpj = call.params.value(QStringLiteral("cnpj"));
    if (!m_store.conheceGrupo(grupo))
        return soapsim::fault(QStringLiteral("Server"), QStringLiteral("Grupo %1 não cadastrado").arg(grupo));
    // The service takes a condition on the key alone.
    static const QRegularExpression condicao(QStringLiteral("^ chave like '(\\d{44})'$"));
    // The match is exact, including the space before "chave" and the 44 digits between single
    // quotes; other conditions get a fault.
    const QRegularExpressionMatch m = condicao.match(call.params.value(QStringLiteral("customwhere")));
    if (!m.hasMatch())
        return soapsim::fault(QStringLiteral("Server"), QStringLiteral("Condição não permitida: ") + call.params.value(QStringLiteral("customwhere")));
    const QString chave = m.captured(1);
    const QDate inicio = data(call.params.value(QStringLiteral("datainicial")));
    const QDate fim = data(call.params.value(QStringLiteral("datafinal")));
    if (!inicio.isValid() || !fim.isValid())
        return soapsim::fault(QStringLiteral("Server"), QStringLiteral("Período inválido"));
    // A missing or non-numeric limit reads as 0, which means no limit.
    const int limite = call.params.value(QStringLiteral("limit")).toInt();

    QList<ManagerEdocSimulator::Documento> achados;
    for (const ManagerEdocSimulator::Documento &d : m_store.documentos(cnpj, grupo)) {
        const QDate emissao = QDate::fromString(d.dtEmissao.left(10), Qt::ISODate);
        // Both ends of the period count, and the time of emission is dropped first: a document of
        // 2024-03-31T23:50 is inside a period ending 31/03/2024.
        if (d.destinatario == cnpj && d.chave == chave && emissao.isValid() && emissao >= inicio && emissao <= fim)
            achados << d;
        // Tested after the append, so a limit of 1 stops at the first match.
        if (limite > 0 && achados.size() >= limite)
            break;
    }

    using soapsim::kEnc;
    using soapsim::kXsi;
    QByteArray out;
    QXmlStreamWriter w(&out);
    soapsim::startEnvelope(w);
    // An attribute goes to the start tag still open, so this must come before the next
    // writeStartElement().
    w.writeAttribute(soapsim::kEnv, QStringLiteral("encodingStyle"), kEnc);
    w.writeNamespace(kService, QStringLiteral("NS1"));
    w.writeStartElement(kService, QStringLiteral("ConsultaNotasDestinadasResponse"));
    w.writeStartElement(QStringLiteral("return"));
    // NS2 is declared by hand because it is used only inside attribute values, where the writer
    // does not see it as a prefix.
    w.writeNamespace(kTypes, QStringLiteral("NS2"));
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
    // The size is part of the type: two documents give NS2:NFeStruct[2], and none gives
    // NS2:NFeStruct[0] with an empty return element rather than a fault.
    w.writeAttribute(kEnc, QStringLiteral("arrayType"), QStringLiteral("NS2:NFeStruct[%1]").arg(achados.size()));
    for (const ManagerEdocSimulator::Documento &d : achados) {
        w.writeStartElement(QStringLiteral("item"));
        w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS2:NFeStruct"));
        // Members are written in this order, and the flag picks xsd:int or xsd:string. The integer
        // ones pass through a number, so "000123" goes out as 123 and an empty text as 0. Of the
        // dates, only dtemissao is converted; the others go as the store holds them.
        const struct {
            const char *nome;
            QString valor;
            bool inteiro;
        } membros[] = {
            {"chave", d.chave, false},
            {"situacao", d.situacao, false},
            {"serie", d.serie, false},
            {"dtautorizacao", d.dtAutorizacao, false},
            {"dtemissao", dataBr(d.dtEmissao), false},
            {"dtcancelamento", d.dtCancelamento, false},
            {"docdestinatario", d.destinatario, false},
            {"nomedestinatario", d.nomeDestinatario, false},
            {"cnpj", d.emitente, false},
            {"nnf", QString::number(d.numero.toLongLong()), true},
            {"codnf", QString::number(d.codigoNumerico.toLongLong()), true},
            {"xmldestinatario", d.xml, false},
            {"eventos", QString::number(d.eventos.toInt()), true},
            {"email", d.email, false},
        };
        for (const auto &mb : membros) {
            w.writeStartElement(QString::fromLatin1(mb.nome));
            w.writeAttribute(kXsi, QStringLiteral("type"), mb.inteiro ? QStringLiteral("xsd:int") : QStringLiteral("xsd:string"));
            // Escapes markup, so the document in xmldestinatario travels as text and not as nested
            // elements.
            w.writeCharacters(mb.valor);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();  // return
    w.writeEndElement();  // response
    soapsim::endEnvelope(w);
    // The 0 is only a placeholder, since handle() sets the delay.
    return LocalServer::Response{200, out, QByteArrayLiteral("text/xml; charset=utf-8"), 0};
}
