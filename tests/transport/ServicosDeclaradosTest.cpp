// The declared routing service (VisiLog): registered once when the module is loaded, document
// style, its SOAPAction its namespace followed by the operation, its namespace an installation's
// setting; a getRotas request checked element by element against the interface's declaration.
#include "ModuleFixture.h"

#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/services/U_RoterizacaoVisilogWS.h"

#include <QDomDocument>

namespace {

QDomElement corpo(const QByteArray &envelope)
{
    QDomDocument d;
    d.setContent(envelope, true);
    const QDomElement env = d.documentElement();
    EXPECT_EQ(env.localName(), QStringLiteral("Envelope"));
    EXPECT_EQ(env.namespaceURI(), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    return env.firstChildElement(QStringLiteral("Body")).firstChildElement();
}

TEST(VisiLog, RegisteredOnceInDocumentStyleUnderItsNamespace)
{
    TestDatabase database;  // a settings file of its own
    sys::setSetting(QStringLiteral("roteirizacao/visilog_namespace"), QString());
    ASSERT_TRUE(soap::InvRegistry().HasInterface(QString::fromLatin1(kVisiLogInterface)));
    const soap::TInterfaceInfo i = soap::InvRegistry().Interface(QStringLiteral("VisiLog_Rotas_PRO_WSSoap"));
    // ASP.NET's namespace of a service that declares none, "utf-8", document style, no types.
    EXPECT_EQ(i.Namespace, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(i.Encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(i.Style, soap::TSOAPStyle::DocumentLiteral);
    EXPECT_EQ(i.Service, nullptr);
    for (const char *operacao : {"getRotas", "deletePedidosLote", "getRotasPer"})
        EXPECT_EQ(i.ActionFor(QString::fromLatin1(operacao)), QStringLiteral("http://tempuri.org/") + QLatin1String(operacao));

    // getRotas: the wrapper in the namespace, its five texts in their order, each in the namespace.
    QList<soap::TSOAPParam> params;
    for (const auto &p : {std::pair<const char *, const char *>{"SeacAut", "chave-1"}, {"Lote", "L-77"}, {"status", "A"}, {"codRota", "R9"},
                          {"date", "2026-12-28"}})
        params.append({QString::fromLatin1(p.first), QString::fromLatin1(p.second), QString()});
    const QDomElement op = corpo(soap::BuildEnvelope(i, QStringLiteral("getRotas"), params));
    EXPECT_EQ(op.localName(), QStringLiteral("getRotas"));
    EXPECT_EQ(op.namespaceURI(), QStringLiteral("http://tempuri.org/"));
    QStringList lidos;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        EXPECT_EQ(e.namespaceURI(), QStringLiteral("http://tempuri.org/")) << e.localName().toStdString();
        EXPECT_FALSE(e.hasAttributeNS(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")));
        lidos << e.localName() + QLatin1Char('=') + e.text();
    }
    EXPECT_EQ(lidos.join(QLatin1Char(',')), QStringLiteral("SeacAut=chave-1,Lote=L-77,status=A,codRota=R9,date=2026-12-28"));

    // The installation's namespace, in the wrapper and the action alike.
    sys::setSetting(QStringLiteral("roteirizacao/visilog_namespace"), QStringLiteral("http://visilog.example/rotas/"));
    const soap::TInterfaceInfo j = soap::InvRegistry().Interface(QStringLiteral("VisiLog_Rotas_PRO_WSSoap"));
    EXPECT_EQ(j.ActionFor(QStringLiteral("getRotasPer")), QStringLiteral("http://visilog.example/rotas/getRotasPer"));
    EXPECT_EQ(corpo(soap::BuildEnvelope(j, QStringLiteral("deletePedidosLote"), {})).namespaceURI(), QStringLiteral("http://visilog.example/rotas/"));
    sys::setSetting(QStringLiteral("roteirizacao/visilog_namespace"), QString());
}

}  // namespace
