/*
 * Answers SOAP calls on a local HTTP server with scripted outcomes and keeps a record of the calls
 * it could parse. A request goes through handle, which checks path, method and envelope, records
 * the call, applies the scripted failures, and then checks namespace, SOAPAction, operation and
 * credentials. What passes gets a document from answerFor, which reply wraps as an escaped string
 * in the SOAP response; protocol mistakes go out through fault. The setters, calls and the latter
 * part of handle share the script and the record under one mutex, so settings can change between
 * requests while the server runs.
 */
#include "AverbacaoSimulator.h"

#include <QDomDocument>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamWriter>

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kService = QStringLiteral("urn:ATMWebSvr");
const QByteArray kContentType = QByteArrayLiteral("text/xml; charset=ISO-8859-1");

QString tag(const QString &name, const QString &value)
{
    // Only the value is escaped; the name goes in as it is, so it must already be a valid element
    // name.
    return QLatin1Char('<') + name + QLatin1Char('>') + value.toHtmlEscaped() + QStringLiteral("</") + name + QLatin1Char('>');
}

QByteArray latin1(const QString &text)
{
    // The bytes must agree with the ISO-8859-1 named in the XML declaration and in kContentType:
    // "á" leaves as the single byte E1, not as two UTF-8 bytes.
    QStringEncoder enc(QStringEncoder::Latin1);
    return enc.encode(text);
}

}  // namespace

AverbacaoSimulator::AverbacaoSimulator()
{
    // The handler keeps a pointer to this object. m_server is the last member declared, so it is
    // destroyed first, while the mutex and the data the handler uses still exist.
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

void AverbacaoSimulator::setCredentials(const QString &usuario, const QString &senha, const QString &codatm)
{
    // One lock for the three values, so a request is never compared with a mix of old and new
    // credentials.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_usuario = usuario;
    m_senha = senha;
    m_codatm = codatm;
}

void AverbacaoSimulator::setMode(Mode mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = mode;
}

void AverbacaoSimulator::setProtocolo(const QString &protocolo, const QString &data, const QString &hora)
{
    // These go into the answers as given, without a format check; the plain Erro answer carries no
    // protocol and leaves them out.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_protocolo = protocolo;
    m_data = data;
    m_hora = hora;
}

void AverbacaoSimulator::setErro(const QString &codigo, const QString &descricao)
{
    // Used by Mode::Erro only; ErroJaAverbado has its own fixed code and text.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codigo = codigo;
    m_descricao = descricao;
}

std::vector<AverbacaoSimulator::Call> AverbacaoSimulator::calls() const
{
    // Returns a copy taken under the lock, so the caller can walk it while further requests are
    // being recorded.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

LocalServer::Response AverbacaoSimulator::fault(const QString &code, const QString &text)
{
    QByteArray out;
    // The writer produces UTF-8 into a byte array, hence the utf-8 content type below, unlike the
    // Latin-1 of reply.
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    w.writeStartElement(kEnv, QStringLiteral("Fault"));
    // The code's prefix has to be the one bound to the envelope namespace above; "Client" becomes
    // "SOAP-ENV:Client".
    w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("SOAP-ENV:") + code);
    w.writeTextElement(QStringLiteral("faultstring"), text);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return LocalServer::Response{500, out, QByteArrayLiteral("text/xml; charset=utf-8"), 0};
}

QByteArray AverbacaoSimulator::reply(const QString &result) const
{
    // The result travels as text, so the client parses twice: the envelope, then the string inside
    // it. A value already escaped by tag is escaped again here, "&" becoming "&amp;" and then
    // "&amp;amp;". The single arg call with four values fills all places in one pass, so a "%1"
    // inside the result is left alone.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\" xmlns:xsi=\"%2\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                                       "<SOAP-ENV:Body><ns1:averbaCTe20Response xmlns:ns1=\"%3\">"
                                       "<return xsi:type=\"xsd:string\">%4</return>"
                                       "</ns1:averbaCTe20Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                            .arg(kEnv, kXsi, kService, result.toHtmlEscaped());
    return latin1(xml);
}

// The answer document: the CT-e's key fields read from the XML sent, and the outcome.
QString AverbacaoSimulator::answerFor(const Call &call) const
{
    // Reads the script fields without locking, because handle already holds m_mutex; taking it
    // again here would deadlock. XML that does not parse leaves the key fields empty, but an
    // answer is still built.
    QDomDocument cte;
    cte.setContent(call.params.value(QStringLiteral("xmlCTe")));
    // Takes the first element of that name anywhere in the document, in document order, or an
    // empty text when there is none.
    auto first = [&](const char *name) {
        const QDomNodeList l = cte.elementsByTagName(QLatin1String(name));
        return l.isEmpty() ? QString() : l.at(0).toElement().text();
    };
    // A cancellation event names its CT-e by the access key (number at 26..34).
    QString numero = first("nCT");
    // Going through a number drops the leading zeros: "000000123" becomes "123", as nCT would give
    // it.
    if (numero.isEmpty() && first("chCTe").size() == 44)
        numero = QString::number(first("chCTe").mid(25, 9).toLongLong());
    const QString doc = tag(QStringLiteral("NUMDOC"), numero) + tag(QStringLiteral("SERIEDOC"), first("serie"))
        + tag(QStringLiteral("FILIALDOC"), QStringLiteral("1")) + tag(QStringLiteral("CNPJEMISSOR"), first("CNPJ"));
    const QString protocolo = QStringLiteral("<PROTOCOLO>") + tag(QStringLiteral("DATA"), m_data) + tag(QStringLiteral("HORA"), m_hora)
        + tag(QStringLiteral("PROTOCOLONUMERO"), m_protocolo) + QStringLiteral("</PROTOCOLO>");
    switch (m_mode) {
    case Mode::Averbado:
        return QStringLiteral("<Resposta><AVERBADO>") + doc + protocolo + QStringLiteral("</AVERBADO></Resposta>");
    case Mode::Teste:
        return QStringLiteral("<Resposta><TESTE>") + doc + protocolo + QStringLiteral("</TESTE></Resposta>");
    case Mode::ErroJaAverbado:
        return QStringLiteral("<Resposta><ERRO>") + doc + QStringLiteral("<ERRODETALHE>") + tag(QStringLiteral("CODIGO"), QStringLiteral("001"))
            + tag(QStringLiteral("DESCCOMPLETA"), QStringLiteral("Documento já averbado")) + protocolo + QStringLiteral("</ERRODETALHE></ERRO></Resposta>");
    // Serves Mode::Erro; Http500 and NaoXml have already been answered in handle. The three
    // amounts are fixed, and only the code and description come from setErro.
    default:
        return QStringLiteral("<Resposta><ERRO>") + doc + QStringLiteral("<ERRODETALHE>") + tag(QStringLiteral("CODIGO"), m_codigo)
            + tag(QStringLiteral("VALORENVIADO"), QStringLiteral("150000.00")) + tag(QStringLiteral("VALORESPERADO"), QStringLiteral("100000.00"))
            + tag(QStringLiteral("LIMITE"), QStringLiteral("100000.00")) + tag(QStringLiteral("DESCCOMPLETA"), m_descricao)
            + QStringLiteral("</ERRODETALHE></ERRO></Resposta>");
    }
}

LocalServer::Response AverbacaoSimulator::handle(const LocalServer::Request &request)
{
    if (request.path != soapPath())
        return LocalServer::Response{404, QByteArrayLiteral("Not found"), QByteArrayLiteral("text/plain"), 0};
    if (request.method != QLatin1String("POST"))
        return LocalServer::Response{405, QByteArrayLiteral("Method not allowed"), QByteArrayLiteral("text/plain"), 0};

    QDomDocument doc;
    // The second argument turns on namespace processing, without which localName and namespaceURI,
    // used from here on, would be empty.
    if (!doc.setContent(request.body, true))
        return fault(QStringLiteral("Client"), QStringLiteral("Envelope inválido"));
    const QDomElement env = doc.documentElement();
    // The operation is the first element inside Body; testing op.isNull() stops at it and skips
    // text and comments before it.
    QDomElement op;
    for (QDomNode b = env.firstChild(); !b.isNull(); b = b.nextSibling())
        if (b.isElement() && b.toElement().localName() == QLatin1String("Body") && b.toElement().namespaceURI() == kEnv)
            for (QDomNode n = b.firstChild(); !n.isNull() && op.isNull(); n = n.nextSibling())
                if (n.isElement())
                    op = n.toElement();
    // A null op covers a missing or empty Body as well as one in another namespace, such as a SOAP
    // 1.2 envelope.
    if (env.localName() != QLatin1String("Envelope") || env.namespaceURI() != kEnv || op.isNull())
        return fault(QStringLiteral("Client"), QStringLiteral("Envelope inválido"));

    Call call;
    call.operation = op.localName();
    call.soapAction = QString::fromUtf8(request.header("SOAPAction"));
    call.contentType = request.header("Content-Type");
    call.body = request.body;
    // text() undoes the XML escaping, so xmlCTe arrives as a document answerFor can parse. A
    // repeated parameter keeps its last value.
    for (QDomNode n = op.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement())
            call.params.insert(n.toElement().localName(), n.toElement().text());

    // Held until the response is built, so one request sees a single consistent script. The call
    // is recorded before the checks below, so refused calls appear in calls() too.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
    // The scripted failures come before the namespace and credential checks, so they answer even a
    // call that would otherwise be refused.
    if (m_mode == Mode::Http500)
        return LocalServer::Response{500, QByteArrayLiteral("Internal Server Error"), QByteArrayLiteral("text/plain"), 0};
    if (m_mode == Mode::NaoXml)
        return LocalServer::Response{200, QByteArrayLiteral("Servico em manutencao"), QByteArrayLiteral("text/html"), 0};
    if (op.namespaceURI() != kService)
        return fault(QStringLiteral("Client"), QStringLiteral("Namespace desconhecido: ") + op.namespaceURI());
    // The header may come with or without quotes; "urn:ATMWebSvr#averbaCTe20" in quotes is
    // compared without them.
    QString action = call.soapAction;
    if (action.startsWith(QLatin1Char('"')) && action.endsWith(QLatin1Char('"')))
        action = action.mid(1, action.size() - 2);
    if (action != kService + QLatin1Char('#') + call.operation)
        return fault(QStringLiteral("Client"), QStringLiteral("SOAPAction inválido: ") + call.soapAction);
    // Reached only when header and body name the same operation, so this fault means an unknown
    // operation and not a mismatch.
    if (call.operation != QLatin1String("averbaCTe20"))
        return fault(QStringLiteral("Client"), QStringLiteral("Operação desconhecida: ") + call.operation);
    // Wrong credentials are a business error: HTTP 200 with an <ERRO> result instead of a fault,
    // even when the mode is Averbado.
    if (call.params.value(QStringLiteral("usuario")) != m_usuario || call.params.value(QStringLiteral("senha")) != m_senha
        || call.params.value(QStringLiteral("codatm")) != m_codatm)
        return LocalServer::Response{200, reply(QStringLiteral("<Resposta><ERRO><ERRODETALHE><CODIGO>010</CODIGO>"
                                                               "<DESCCOMPLETA>Usuário ou senha inválidos</DESCCOMPLETA></ERRODETALHE></ERRO></Resposta>")),
                                     kContentType, 0};
    return LocalServer::Response{200, reply(answerFor(call)), kContentType, 0};
}
