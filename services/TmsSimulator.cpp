/*
 * Answers SOAP requests for four services from canned replies or from the state they share. The
 * server passes each request to handle, which settles path, method and content type, parses the
 * envelope, records the call and then tries the scripted HTTP error, the protocol checks, the
 * scripted fault and the token, in that order. Only a call that gets past these reaches
 * cannedResult, which picks the reply or the service's own method. Setters, calls() and the later
 * part of handle take the same mutex, so a test may script the simulator while it is serving.
 */
#include "TmsSimulator.h"
#include "TmsSimulatorXml.h"

#include <QDateTime>
#include <QDomDocument>
#include <QRegularExpression>

namespace {

const QString kEnv11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnv12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kZaz = QStringLiteral("http://schemas.datacontract.org/2004/07/ZAZ.WebService");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QStringList kServices = {QStringLiteral("NFe"), QStringLiteral("CTe"), QStringLiteral("MDFe"), QStringLiteral("Cargas")};

QByteArray escaped(const QString &s) { return s.toHtmlEscaped().toUtf8(); }

// The match is exact and case-sensitive: "/ZAZ.WebService/NFe.svc" gives "NFe", and an empty
// result makes handle answer 404.
QString serviceOf(const QString &path)
{
    for (const QString &s : kServices)
        if (path == QStringLiteral("/ZAZ.WebService/") + s + QStringLiteral(".svc"))
            return s;
    return QString();
}

// The body is inserted as raw XML, so callers escape their texts first; they may use the prefix
// s:, which is declared here.
QByteArray envelope(bool soap12, const QByteArray &body)
{
    return "<s:Envelope xmlns:s=\"" + (soap12 ? kEnv12 : kEnv11).toUtf8() + "\"><s:Body>" + body + "</s:Body></s:Envelope>";
}

QByteArray contentType(bool soap12)
{
    return soap12 ? QByteArrayLiteral("application/soap+xml; charset=utf-8") : QByteArrayLiteral("text/xml; charset=utf-8");
}

}  // namespace

// The state is read before the server exists, so no request can meet it half loaded. m_server is
// the last member declared and is therefore destroyed first, while the members its callback uses
// are still alive.
TmsSimulator::TmsSimulator(const QString &stateFile) : m_stateFile(stateFile)
{
    readState();
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

void TmsSimulator::expectToken(const QString &token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_token = token;
}

// The content replaces the service's own answer for that operation until it is set again. A null
// array is stored too, and handle then answers it with a fault as an operation not attended.
void TmsSimulator::reply(const QString &service, const QString &operation, const QByteArray &resultContent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.insert(service + QLatin1Char('/') + operation, resultContent);
}

void TmsSimulator::fault(const QString &faultString, const QString &operation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = faultString;
    m_faultOperation = operation;
}

void TmsSimulator::httpError(int status, const QByteArray &body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_httpStatus = status;
    m_httpBody = body;
}

void TmsSimulator::delay(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delayMs = ms;
}

// The observer runs while handle holds m_mutex, which is not recursive, so it must not call
// calls(), reply() or another method that locks it.
void TmsSimulator::onCall(std::function<void(const Call &)> observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

// Returns a copy made under the lock, so the caller can go through it while new calls arrive.
std::vector<TmsSimulator::Call> TmsSimulator::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QByteArray TmsSimulator::result(int codigo, const QString &mensagem, const QByteArray &objeto, bool status, const QByteArray &objetoNamespace)
{
    QByteArray r = "<a:CodigoMensagem>" + QByteArray::number(codigo) + "</a:CodigoMensagem><a:DataRetorno>"
                   + escaped(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) + "</a:DataRetorno>";
    r += mensagem.isEmpty() ? QByteArray("<a:Mensagem i:nil=\"true\"/>") : "<a:Mensagem>" + escaped(mensagem) + "</a:Mensagem>";
    // Null and empty differ here: a null objeto leaves the element out, an empty one writes an
    // Objeto with nothing in it. The content is raw XML, unlike mensagem, which is escaped.
    if (!objeto.isNull())
        r += (objetoNamespace.isEmpty() ? QByteArray("<a:Objeto>") : "<a:Objeto xmlns:b=\"" + objetoNamespace + "\">") + objeto + "</a:Objeto>";
    return r + "<a:Status>" + (status ? "true" : "false") + "</a:Status>";
}

// inicio counts from 0. With 250 items, inicio 200 and limite 100, items 200 to 249 are written
// and the total says 250; an inicio past the end gives an empty Itens with the same total.
QByteArray TmsSimulator::pageResult(const QList<QByteArray> &items, const QByteArray &itemNs, qsizetype inicio, qsizetype limite)
{
    QByteArray itens = "<a:Itens xmlns:b=\"" + itemNs + "\">";
    for (qsizetype i = inicio; i < items.size() && i < inicio + limite; ++i)
        itens += items[i];
    return result(200, QString(), itens + "</a:Itens><a:NumeroTotalDeRegistro>" + QByteArray::number(items.size()) + "</a:NumeroTotalDeRegistro>", true);
}

QByteArray TmsSimulator::pagedResult(const QList<QByteArray> &items, const QByteArray &itemNs, const QDomElement &request)
{
    const int inicio = tmssim::number(request, "inicio"), limite = tmssim::number(request, "limite");
    // The refusal is a normal reply carrying code 400, not an HTTP error. A limite of 100 passes,
    // while 0 and 101 do not.
    if (inicio < 0 || limite < 1 || limite > 100)
        return result(400, QStringLiteral("Paginação inválida: o início não pode ser negativo e o limite vai de 1 a 100."), QByteArray(), false);
    return pageResult(items, itemNs, inicio, limite);
}

// The caller must hold m_mutex, since the service methods work on shared state. A null return
// means that nothing answers the operation, and handle turns it into a fault.
QByteArray TmsSimulator::cannedResult(const QString &service, const QString &operation, const QDomElement &request)
{
    const QString key = service + QLatin1Char('/') + operation;
    // Looked up first, so an operation with a canned reply never runs its service method and
    // leaves that method's state as it was.
    if (m_replies.contains(key))
        return m_replies.value(key);
    if (service == QLatin1String("Cargas"))
        return cargasResult(operation, request);
    if (service == QLatin1String("NFe"))
        return nfeResult(operation, request);
    if (service == QLatin1String("CTe"))
        return cteResult(operation, request);
    if (service == QLatin1String("MDFe"))
        return mdfeResult(operation, request);
    return QByteArray();
}

// SOAP 1.2 nests the code and the text in Code and Reason, while 1.1 has them flat in faultcode
// and faultstring, so the shape must follow the version of the request.
LocalServer::Response TmsSimulator::faultResponse(bool soap12, const QString &code, const QString &text) const
{
    QByteArray body;
    if (soap12)
        body = "<s:Fault><s:Code><s:Value>s:" + escaped(code) + "</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt-BR\">" + escaped(text)
               + "</s:Text></s:Reason></s:Fault>";
    else
        body = "<s:Fault><faultcode>s:" + escaped(code) + "</faultcode><faultstring xml:lang=\"pt-BR\">" + escaped(text)
               + "</faultstring></s:Fault>";
    return LocalServer::Response{500, envelope(soap12, body), contentType(soap12), 0};
}

QByteArray TmsSimulator::wsdl(const QString &service) const
{
    const QString address = serviceUrl() + QLatin1Char('/') + service + QStringLiteral(".svc");
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><wsdl:definitions name=\"" + escaped(service)
           + "\" targetNamespace=\"http://tempuri.org/\" xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\""
             " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" xmlns:soap12=\"http://schemas.xmlsoap.org/wsdl/soap12/\">"
             "<wsdl:service name=\"" + escaped(service) + "\"><wsdl:port name=\"BasicHttpBinding_I" + escaped(service)
           + "\" binding=\"tns:BasicHttpBinding_I" + escaped(service) + "\"><soap:address location=\"" + escaped(address)
           + "\"/></wsdl:port></wsdl:service></wsdl:definitions>";
}

LocalServer::Response TmsSimulator::handle(const LocalServer::Request &request)
{
    const QString service = serviceOf(request.path);
    if (service.isEmpty())
        return LocalServer::Response{404, QByteArrayLiteral("Not found"), QByteArrayLiteral("text/plain"), 0};
    // Only the part before the first "=" is compared, so "?wsdl", "?WSDL" and "?wsdl=x" all match.
    if (request.method == QLatin1String("GET") && request.query.section(QLatin1Char('='), 0, 0).compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0)
        return LocalServer::Response{200, wsdl(service), QByteArrayLiteral("text/xml; charset=utf-8"), 0};
    if (request.method != QLatin1String("POST"))
        return LocalServer::Response{405, QByteArrayLiteral("Method not allowed"), QByteArrayLiteral("text/plain"), 0};

    Call call;
    call.service = service;
    call.body = request.body;
    call.contentType = QString::fromUtf8(request.header("Content-Type"));
    const QByteArray soapAction = request.header("SOAPAction");
    call.soapActionHeader = !soapAction.isNull();
    bool soap12 = false;
    if (call.contentType.startsWith(QLatin1String("application/soap+xml"))) {
        soap12 = true;
        call.version = QStringLiteral("1.2");
        // In SOAP 1.2 the action is a parameter of the content type: from application/soap+xml;
        // action="abc" this captures abc. Without the parameter the action stays empty and fails
        // the comparison with the expected one below.
        static const QRegularExpression action(QStringLiteral(";\\s*action=\"([^\"]*)\""));
        call.action = action.match(call.contentType).captured(1);
    } else if (call.contentType.startsWith(QLatin1String("text/xml"))) {
        call.version = QStringLiteral("1.1");
        call.action = QString::fromUtf8(soapAction);
        // The size test is for a header that is a single quote character, which both starts and
        // ends with a quote; it is kept as it is.
        if (call.action.startsWith(QLatin1Char('"')) && call.action.endsWith(QLatin1Char('"')) && call.action.size() >= 2)
            call.action = call.action.mid(1, call.action.size() - 2);
    } else {
        return LocalServer::Response{415, "Cannot process the message because the content type '" + call.contentType.toUtf8()
                                              + "' was not the expected type.", QByteArrayLiteral("text/plain"), 0};
    }

    // A body that does not parse leaves the elements null instead of returning here, so that the
    // bad request is still recorded before it is answered.
    QDomDocument doc;
    QDomElement env, header, op;
    if (doc.setContent(request.body, true)) {
        env = doc.documentElement();
        for (QDomElement c = env.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.localName() == QLatin1String("Header"))
                header = c;
            else if (c.localName() == QLatin1String("Body"))
                op = c.firstChildElement();
        }
    }
    for (QDomElement h = header.firstChildElement(); !h.isNull(); h = h.nextSiblingElement())
        if (h.localName() == QLatin1String("Token") && h.namespaceURI() == QLatin1String("Token"))
            call.token = h.text();
    call.operation = op.localName();

    // Held until the return, so calls are recorded and answered one at a time. The delay only
    // travels in the response, so handle itself does not sleep under the lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded ahead of the checks, so refused calls show up in calls() too; those answered above
    // with 404, 405, 415 or the WSDL do not.
    m_calls.push_back(call);
    if (m_observer)
        m_observer(call);
    auto delayed = [this](LocalServer::Response r) {
        r.delayMs = m_delayMs;
        return r;
    };
    if (m_httpStatus)
        return delayed(LocalServer::Response{m_httpStatus, m_httpBody, QByteArrayLiteral("text/html"), 0});
    if (env.isNull() || op.isNull() || env.localName() != QLatin1String("Envelope"))
        return delayed(faultResponse(soap12, QStringLiteral("Sender"), QStringLiteral("Envelope SOAP inválido.")));
    // The content type has decided the version, and the envelope's namespace has to agree with it.
    if (env.namespaceURI() != (soap12 ? kEnv12 : kEnv11))
        return delayed(faultResponse(soap12, QStringLiteral("VersionMismatch"), QStringLiteral("Versão do envelope diferente da do conteúdo.")));
    const QString expected = serviceNamespace() + QLatin1Char('I') + service + QLatin1Char('/') + call.operation;
    if (op.namespaceURI() != serviceNamespace() || call.action != expected)
        return delayed(faultResponse(soap12, QStringLiteral("Sender"),
                                     QStringLiteral("A mensagem com a ação '%1' não pode ser processada pelo receptor.").arg(call.action)));
    // Comes after the protocol checks and before the token, so a malformed call gets its own fault
    // and a scripted fault leaves the services' state untouched.
    if (!m_fault.isEmpty() && (m_faultOperation.isEmpty() || m_faultOperation == call.operation))
        return delayed(faultResponse(soap12, QStringLiteral("Receiver"), m_fault));
    QByteArray content;
    // A wrong token is refused inside a normal HTTP 200 reply, and the service method is not run.
    if (call.token != m_token)
        content = result(refusalCode(), QStringLiteral("Token de integração inválido."), QByteArray(), false);
    else
        content = cannedResult(service, call.operation, op);
    // Still under the lock, so no other call can change the state while it is being written.
    writeState();
    if (content.isNull())
        return delayed(faultResponse(soap12, QStringLiteral("Sender"), QStringLiteral("Operação não atendida: %1").arg(call.operation)));
    // The name comes from a parsed element, so it can stand in the tags without escaping. The
    // prefixes a: and i: are declared on the Result element because the content uses them without
    // declaring them.
    const QByteArray name = call.operation.toUtf8();
    const QByteArray body = "<" + name + "Response xmlns=\"" + serviceNamespace().toUtf8() + "\"><" + name + "Result xmlns:a=\""
                            + kZaz.toUtf8() + "\" xmlns:i=\"" + kXsi.toUtf8() + "\">" + content + "</" + name + "Result></" + name
                            + "Response>";
    return delayed(LocalServer::Response{200, envelope(soap12, body), contentType(soap12), 0});
}
