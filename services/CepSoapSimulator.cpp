/*
 * Answers postal-code lookups over SOAP from a list of addresses held in memory. A request reaches
 * handle(), which serves the WSDL, has soapsim::readCall() parse a POST, records the call, checks
 * it, filters the addresses and lets answer() write them as an encoded array. The setters, the
 * getters and handle() share the addresses, the token, the fault, the array form and the call log
 * under one mutex, because the server calls handle() from its own threads. A setting therefore
 * counts from the next request that gets the lock.
 */
#include "CepSoapSimulator.h"
#include "SoapRpcSimulator.h"

#include <QXmlStreamWriter>

namespace {

using soapsim::endEnvelope;
using soapsim::kEnv;
using soapsim::kEnc;
using soapsim::kXsi;
using soapsim::startEnvelope;
const QString kService = QStringLiteral("urn:U_ZVK-IZVKCep");
// Bound to the prefix NS2 in answer(), where the type attributes spell that prefix out as text, so
// the prefix and those texts have to change together.
const QString kTypes = QStringLiteral("urn:ActionWebService");

// Writes the fields as children of the element that is open, so the caller opens and closes the
// item around them. An empty field still gets its element.
void writeMembers(QXmlStreamWriter &w, const CepSoapSimulator::Endereco &e)
{
    const QList<QPair<QString, QString>> members = {{QStringLiteral("cod_munic"), e.cod_munic}, {QStringLiteral("cep"), e.cep},
                                                    {QStringLiteral("endereco"), e.endereco},   {QStringLiteral("uf"), e.uf},
                                                    {QStringLiteral("nome_munic"), e.nome_munic}, {QStringLiteral("bairro"), e.bairro}};
    for (const auto &m : members) {
        w.writeStartElement(m.first);
        w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:string"));
        w.writeCharacters(m.second);
        w.writeEndElement();
    }
}

// A blank part matches everything, so a search parameter that is missing or only spaces does not
// narrow the result. Accents count: "gur" matches "Gurupi", but "goias" does not match "Avenida
// Goiás".
bool contains(const QString &value, const QString &part)
{
    return part.trimmed().isEmpty() || value.contains(part.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

CepSoapSimulator::CepSoapSimulator()
{
    m_enderecos = {
        {QStringLiteral("1721000"), QStringLiteral("77001002"), QStringLiteral("Quadra 103 Norte Avenida LO 2"), QStringLiteral("TO"),
         QStringLiteral("Palmas"), QStringLiteral("Plano Diretor Norte")},
        {QStringLiteral("1721000"), QStringLiteral("77006010"), QStringLiteral("Quadra 104 Sul Rua SE 5"), QStringLiteral("TO"),
         QStringLiteral("Palmas"), QStringLiteral("Plano Diretor Sul")},
        {QStringLiteral("1709500"), QStringLiteral("77403010"), QStringLiteral("Avenida Goiás"), QStringLiteral("TO"),
         QStringLiteral("Gurupi"), QStringLiteral("Centro")},
        {QStringLiteral("2105302"), QStringLiteral("65900505"), QStringLiteral("Rua Coronel Manoel Bandeira"), QStringLiteral("MA"),
         QStringLiteral("Imperatriz"), QStringLiteral("Centro")},
    };
    // Started once the addresses are in place, since handle() may run from here on. m_server is
    // also the last member declared, so it is destroyed first and its thread has ended before the
    // mutex and the lists go.
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

void CepSoapSimulator::expectToken(const QString &token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_token = token;
}

void CepSoapSimulator::failWith(const QString &faultString)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = faultString;
}

void CepSoapSimulator::useMultiRef(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_multiRef = on;
}

void CepSoapSimulator::add(const Endereco &endereco)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enderecos.append(endereco);
}

std::vector<CepSoapSimulator::Call> CepSoapSimulator::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QList<CepSoapSimulator::Endereco> CepSoapSimulator::enderecos() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enderecos;
}

LocalServer::Response CepSoapSimulator::fault(const QString &code, const QString &text) { return soapsim::fault(code, text); }

QByteArray CepSoapSimulator::wsdl() const { return soapsim::wsdl(QStringLiteral("IZVKCepservice"), QStringLiteral("IZVKCepPort"), m_server->baseUrl() + soapPath()); }

// Reads m_multiRef without locking, so the caller must hold m_mutex, as handle() does. No rows
// gives an array of size 0, not a fault.
QByteArray CepSoapSimulator::answer(const QString &operation, const QList<Endereco> &rows) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    startEnvelope(w);
    // writeAttribute() needs a start tag that is still open, so this has to come right after
    // startEnvelope() and before the response element begins.
    w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), kEnc);
    w.writeNamespace(kService, QStringLiteral("NS1"));
    w.writeStartElement(kService, operation + QStringLiteral("Response"));
    w.writeStartElement(QStringLiteral("return"));
    w.writeNamespace(kTypes, QStringLiteral("NS2"));
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
    w.writeAttribute(kEnc, QStringLiteral("arrayType"), QStringLiteral("NS2:CepStruct[%1]").arg(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        w.writeStartElement(QStringLiteral("item"));
        // In this form the item is empty and points at an id counted from 1: rows[0] is written as
        // "#1" here and as the element with id 1 after the response.
        if (m_multiRef) {
            w.writeAttribute(QStringLiteral("href"), QStringLiteral("#%1").arg(i + 1));
        } else {
            w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS2:CepStruct"));
            writeMembers(w, rows[i]);
        }
        w.writeEndElement();
    }
    w.writeEndElement();  // return
    w.writeEndElement();  // response
    if (m_multiRef) {
        for (int i = 0; i < rows.size(); ++i) {
            w.writeStartElement(kTypes, QStringLiteral("CepStruct"));
            w.writeAttribute(QStringLiteral("id"), QString::number(i + 1));
            w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS2:CepStruct"));
            writeMembers(w, rows[i]);
            w.writeEndElement();
        }
    }
    endEnvelope(w);
    return out;
}

LocalServer::Response CepSoapSimulator::handle(const LocalServer::Request &request)
{
    if (request.method == QLatin1String("GET") && request.path == wsdlPath())
        return LocalServer::Response{200, wsdl(), QByteArrayLiteral("text/xml; charset=utf-8"), 0};
    // The path is tested before the method, so a POST to the WSDL address gets 404 and only the
    // SOAP address can answer 405.
    if (request.path != soapPath())
        return LocalServer::Response{404, QByteArrayLiteral("Not found"), QByteArrayLiteral("text/plain"), 0};
    if (request.method != QLatin1String("POST"))
        return LocalServer::Response{405, QByteArrayLiteral("Method not allowed"), QByteArrayLiteral("text/plain"), 0};

    LocalServer::Response erro;
    const std::optional<soapsim::RpcCall> lida = soapsim::readCall(request, erro);
    if (!lida)
        return erro;
    Call call;
    call.operation = lida->operation;
    call.soapAction = lida->soapAction;
    call.params = lida->params;

    // Held until the answer is built, because answer() relies on it. std::mutex is not recursive,
    // so nothing called below may lock it again.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded ahead of the checks, so calls() also shows the calls that end in a fault.
    m_calls.push_back(call);
    if (lida->ns != kService)
        return fault(QStringLiteral("Client"), QStringLiteral("Namespace desconhecido: ") + lida->ns);
    // The header must arrive with its double quotes around namespace, "#" and operation; the bare
    // text is refused.
    if (call.soapAction != QLatin1Char('"') + kService + QLatin1Char('#') + call.operation + QLatin1Char('"'))
        return fault(QStringLiteral("Client"), QStringLiteral("SOAPAction inválido: ") + call.soapAction);
    // Comes before the token check, so a scripted fault hides a wrong token and an unknown
    // operation.
    if (!m_fault.isEmpty())
        return fault(QStringLiteral("Server"), m_fault);
    if (!m_token.isEmpty() && call.params.value(QStringLiteral("pHashAut")) != m_token)
        return fault(QStringLiteral("Server"), QStringLiteral("Cliente não autorizado"));

    QList<Endereco> rows;
    if (call.operation == QLatin1String("ConsultaCep")) {
        // The comparison is exact: "77001002" finds a row, "77001-002" finds none and gives an
        // empty array.
        for (const Endereco &e : m_enderecos)
            if (e.cep == call.params.value(QStringLiteral("cep")))
                rows << e;
    } else if (call.operation == QLatin1String("ConsultaEndereco")) {
        // toInt() gives 0 for a missing or unreadable limit, and 0 or less means no limit.
        const int limit = call.params.value(QStringLiteral("limit")).toInt();
        for (const Endereco &e : m_enderecos) {
            const QString uf = call.params.value(QStringLiteral("uf")).trimmed();
            if ((uf.isEmpty() || e.uf.compare(uf, Qt::CaseInsensitive) == 0) && contains(e.nome_munic, call.params.value(QStringLiteral("nome_munic")))
                && contains(e.endereco, call.params.value(QStringLiteral("endereco"))) && contains(e.bairro, call.params.value(QStringLiteral("bairro"))))
                rows << e;
            if (limit > 0 && rows.size() >= limit)
                break;
        }
    } else {
        return fault(QStringLiteral("Client"), QStringLiteral("Operação desconhecida: ") + call.operation);
    }
    return LocalServer::Response{200, answer(call.operation, rows), QByteArrayLiteral("text/xml; charset=utf-8"), 0};
}
