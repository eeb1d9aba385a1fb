// The SOAP runtime's envelopes and answers, and the dataset-to-JSON helpers.
#include "CepSoapSimulator.h"
#include "NetFixture.h"
#include "TestDatabase.h"
#include "db/Query.h"
#include "net/Json.h"
#include "net/Soap.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace soap;

namespace {

// Checks both directions of the SOAP runtime and the conversion of dataset rows to JSON. Built
// envelopes are parsed again as XML and compared by namespace and local name, so the choice of
// prefixes does not matter. Answers are written out as text and given to ParseResponse, which must
// return a tree or throw. The endpoint test needs a running simulator, and the JSON test a
// database of its own.
const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Looks at direct children only and ignores their namespace, which the tests check separately.
// Without a match it returns a null element, so lookups can be chained. Local names exist only in
// documents parsed with namespace processing switched on.
QDomElement firstChildElement(const QDomElement &e, const QString &localName)
{
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.toElement().localName() == localName)
            return n.toElement();
    return QDomElement();
}

// The two styles share every other setting, so differences between the envelopes come from the
// style alone.
TInterfaceInfo servico(TSOAPStyle style)
{
    TInterfaceInfo i;
    i.Name = "IServicoTeste";
    i.Namespace = "urn:teste-servico";
    i.SOAPAction = "urn:teste-servico#%operationName%";
    i.Style = style;
    return i;
}

}  // namespace

TEST(Soap, RpcEnvelopeCarriesTypedParametersInTheInterfaceNamespace)
{
    // The third value of a parameter overrides the type derived from its value: "007" is text but
    // is declared as xsd:int and keeps its zeros.
    const QByteArray xml = BuildEnvelope(servico(TSOAPStyle::RpcEncoded), "Consulta",
                                         {{"texto", QStringLiteral("<Açougue & \"Cia\">"), {}}, {"limite", 30, {}}, {"valor", 2.5, {}},
                                          {"ativo", true, {}}, {"vazio", QVariant(), {}}, {"codigo", QStringLiteral("007"), "xsd:int"}});
    QDomDocument doc;
    // The second argument turns on namespace processing; without it firstChildElement would find
    // nothing.
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement env = doc.documentElement();
    EXPECT_EQ(env.namespaceURI(), kEnv);
    // No header elements were passed, so the envelope must not contain an empty Header.
    EXPECT_TRUE(firstChildElement(env, "Header").isNull());
    const QDomElement body = firstChildElement(env, "Body");
    EXPECT_EQ(body.attributeNS(kEnv, "encodingStyle"), QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
    const QDomElement op = firstChildElement(body, "Consulta");
    ASSERT_FALSE(op.isNull());
    EXPECT_EQ(op.namespaceURI(), QStringLiteral("urn:teste-servico"));
    struct Expected {
        const char *name, *type, *text;
    };
    // The type follows from the value: 30 gives xsd:int, 2.5 gives xsd:double with a decimal
    // point, and true is written as a word. The first text has <, & and quotes, which must be
    // escaped to survive parsing.
    for (const Expected &e : {Expected{"texto", "xsd:string", "<Açougue & \"Cia\">"}, Expected{"limite", "xsd:int", "30"},
                              Expected{"valor", "xsd:double", "2.5"}, Expected{"ativo", "xsd:boolean", "true"},
                              Expected{"codigo", "xsd:int", "007"}}) {
        const QDomElement p = firstChildElement(op, e.name);
        ASSERT_FALSE(p.isNull()) << e.name;
        EXPECT_EQ(p.attributeNS(kXsi, "type"), QString::fromUtf8(e.type)) << e.name;
        EXPECT_EQ(p.text(), QString::fromUtf8(e.text)) << e.name;
    }
    // A null value is still sent as an element, marked as nil, which keeps it apart from an empty
    // text.
    EXPECT_EQ(firstChildElement(op, "vazio").attributeNS(kXsi, "nil"), QStringLiteral("true"));
}

TEST(Soap, DocumentLiteralEnvelopeWithHeaderElement)
{
    // The last argument lists header elements. The empty namespace given for Token makes it take
    // the interface's own.
    const QByteArray xml = BuildEnvelope(servico(TSOAPStyle::DocumentLiteral), "EnviarCarga", {{"carga", QStringLiteral("A1"), {}}},
                                         {{"Token", QString(), QStringLiteral("tk-123")}});
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement header = firstChildElement(doc.documentElement(), "Header");
    const QDomElement token = firstChildElement(header, "Token");
    EXPECT_EQ(token.namespaceURI(), QStringLiteral("urn:teste-servico"));
    EXPECT_EQ(token.text(), QStringLiteral("tk-123"));
    const QDomElement body = firstChildElement(doc.documentElement(), "Body");
    // The literal style carries neither the encoding attribute nor types on the parameters, in
    // contrast to the RPC envelope.
    EXPECT_FALSE(body.hasAttributeNS(kEnv, "encodingStyle"));
    const QDomElement op = firstChildElement(body, "EnviarCarga");
    EXPECT_EQ(op.namespaceURI(), QStringLiteral("urn:teste-servico"));
    const QDomElement carga = firstChildElement(op, "carga");
    EXPECT_EQ(carga.namespaceURI(), QStringLiteral("urn:teste-servico"));
    EXPECT_FALSE(carga.hasAttributeNS(kXsi, "type"));
    EXPECT_EQ(carga.text(), QStringLiteral("A1"));
}

TEST(Soap, AnswersFaultsAndRefusedDocuments)
{
    // The first item is just a reference to the element with id 1, which stands after the response
    // in the body. It has to be resolved to give the item its fields.
    const QByteArray answer = R"(<?xml version="1.0"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<SOAP-ENV:Body><NS1:ListaResponse xmlns:NS1="urn:x"><return>
<item href="#1"/><item><codigo>2</codigo><nome>Dois</nome></item>
</return></NS1:ListaResponse>
<NS2:Item id="1" xmlns:NS2="urn:y"><codigo>1</codigo><nome xsi:nil="true"/></NS2:Item>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    const TSOAPNode r = ParseResponse(answer);
    EXPECT_EQ(r.Name, QStringLiteral("ListaResponse"));
    // Stops the test if there is no return value, because the next line dereferences it.
    ASSERT_TRUE(r.ReturnValue());
    const auto items = r.ReturnValue()->StructItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].value("codigo"), QStringLiteral("1"));
    // A field marked nil reads as an empty text.
    EXPECT_EQ(items[0].value("nome"), QString());
    EXPECT_EQ(items[1].value("nome"), QStringLiteral("Dois"));

    const QByteArray fault = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>
<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Serviço indisponível</faultstring></SOAP-ENV:Fault>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    // A fault arrives as an exception with its code and text. FAIL() is reached only if nothing
    // was thrown.
    try {
        ParseResponse(fault);
        FAIL();
    } catch (const ERemotableException &e) {
        EXPECT_EQ(e.FaultCode, QStringLiteral("SOAP-ENV:Server"));
        EXPECT_EQ(e.Message(), QStringLiteral("Serviço indisponível"));
    }

    const QByteArray withEntity = R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e "expandido">]>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><r>&e;</r></SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    // A document that declares an entity is refused as a whole instead of having "expandido" put
    // in its place.
    EXPECT_THROW(ParseResponse(withEntity), Exception);
    // The element with id 1 contains a reference to itself, so following the references would
    // never end.
    const QByteArray circular = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>
<r><item href="#1"/></r><a id="1"><b href="#1"/></a></SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    EXPECT_THROW(ParseResponse(circular), Exception);
    EXPECT_THROW(ParseResponse("<html>erro</html>"), Exception);

    // An answer nested far deeper than any service sends is refused before a tree is built.
    const QByteArray deep = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)"
                            + QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000)
                            + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    try {
        ParseResponse(deep);
        FAIL() << "accepted";
    } catch (const Exception &e) {
        // The text is checked as well, so that a refusal for some other reason does not pass as
        // the depth limit.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("aninhados"))) << e.Message().toStdString();
    }
}

// The address is not set anywhere in the test: it has to come from the WSDL that the simulator
// serves, which must stay alive while it is resolved.
TEST(Soap, EndpointFromTheWsdlServiceAndPort)
{
    CepSoapSimulator sim;
    THTTPRIO rio;
    rio.WSDLLocation = sim.baseUrl() + CepSoapSimulator::wsdlPath();
    rio.Service = "IZVKCepservice";
    rio.Port = "IZVKCepPort";
    EXPECT_EQ(rio.ResolvedURL(), sim.baseUrl() + CepSoapSimulator::soapPath());
    THTTPRIO other;
    other.WSDLLocation = rio.WSDLLocation;
    other.Service = "IZVKCepservice";
    // The service exists but the port does not, and this must raise an error instead of falling
    // back to another port.
    other.Port = "OutraPorta";
    EXPECT_THROW(other.ResolvedURL(), Exception);
}

TEST(Json, DatasetRowsBecomeObjects)
{
    // Declared before the query, so the query is destroyed first, while the database still exists.
    TestDatabase database;
    database.host().connection().execute(
        "CREATE TABLE NOVRA.TESTE_JSON (CODIGO NUMBER(10), PRECO NUMBER(15,2), NOME VARCHAR2(40), DATA DATE, OBS VARCHAR2(10))", {});
    // This row covers a decimal, an accented name, a date with a time and a null; the next one has
    // a zero and a date without a time.
    database.host().connection().execute("INSERT INTO NOVRA.TESTE_JSON VALUES (7, 12.5, 'Acém', TO_DATE('05/03/2024 14:30:00', 'DD/MM/YYYY HH24:MI:SS'), NULL)", {});
    database.host().connection().execute("INSERT INTO NOVRA.TESTE_JSON VALUES (8, 0, 'Músculo', TO_DATE('06/03/2024', 'DD/MM/YYYY'), 'x')", {});
    TQuery q;
    q.SetDatabaseName("HOST_DB");
    q.SQL.Add("select codigo, preco, nome, data, obs from NOVRA.TESTE_JSON order by codigo");
    q.Open();
    const QJsonObject first = net::rowToJson(&q);
    // The keys are upper case although the query is written in lower case, and they come in
    // alphabetical order because QJsonObject sorts them. The null column stays in the object as
    // null.
    EXPECT_EQ(QString::fromUtf8(net::jsonText(first)),
              QStringLiteral(R"({"CODIGO":7,"DATA":"2024-03-05T14:30:00","NOME":"Acém","OBS":null,"PRECO":12.5})"));
    const QJsonArray all = net::rowsToJson(&q);
    ASSERT_EQ(all.size(), 2);
    // A date without a time is still written in full, with midnight as its time.
    EXPECT_EQ(all[1].toObject().value("DATA").toString(), QStringLiteral("2024-03-06T00:00:00"));
    // A price of 0 must remain a number and not turn into null or text.
    EXPECT_TRUE(all[1].toObject().value("PRECO").isDouble());
}
