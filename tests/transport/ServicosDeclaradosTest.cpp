// The declared routing service (VisiLog): registered once when the module is loaded, document
// style, its SOAPAction its namespace followed by the operation, its namespace an installation's
// setting; a getRotas request checked element by element against the interface's declaration.
// The declared freight-payment service (Pamcard): registered once, document style, no SOAPAction,
// unqualified elements; a golden execute request and a reply read back.
#include "ModuleFixture.h"
#include "TmsGolden.h"

#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/services/U_RoterizacaoVisilogWS.h"
#include "transport/services/WS_PamCard.h"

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

const QString kPamcardNs = QStringLiteral("http://webservice.pamcard.jee.pamcary.com.br");

// A request of a context and two entries, the second of them an entry of a text to escape.
std::unique_ptr<pamcard::requestTO> pedidoPamcard()
{
    auto r = std::make_unique<pamcard::requestTO>();
    r->setcontext(QStringLiteral("Contexto-1"));
    QList<pamcard::fieldTO *> fields;
    for (const auto &kv : {std::pair<const char *, const char *>{"chave.um", "A & B"}, {"chave.dois", "2"}}) {
        auto *f = new pamcard::fieldTO;
        f->setkey(QString::fromUtf8(kv.first));
        f->setvalue(QString::fromUtf8(kv.second));
        fields.append(f);
    }
    r->setfields(fields);
    return r;
}

TEST(Pamcard, RegisteredOnceUnqualifiedWithoutActionAndItsGoldenExecute)
{
    TestDatabase database;  // a settings file of its own
    sys::setSetting(QStringLiteral("pagamento_frete/pamcard_namespace"), QString());
    ASSERT_TRUE(soap::InvRegistry().HasInterface(QStringLiteral("WSTransacional")));
    const int tipos = soap::RemClassRegistry().TypedCount();
    pamcard::RegistraWSTransacional();  // again: nothing changes
    soap::InvRegistry().RegisterService(pamcard::ServicoWSTransacional());
    EXPECT_EQ(soap::RemClassRegistry().TypedCount(), tipos);

    const soap::TInterfaceInfo i = soap::InvRegistry().Interface(QStringLiteral("WSTransacional"));
    // The service namespace (the setting's default), the run time's "utf-8", document style, no
    // SOAPAction, unqualified elements.
    EXPECT_EQ(i.Namespace, kPamcardNs);
    EXPECT_EQ(i.Encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(i.Style, soap::TSOAPStyle::DocumentLiteral);
    EXPECT_EQ(i.ActionFor(QStringLiteral("execute")), QString());
    ASSERT_NE(i.Service, nullptr);
    EXPECT_TRUE(i.Service->UnqualifiedElements);
    // "execute"(arg0: requestTO): responseTO, in "return" holding entries named "fields".
    const soap::TOperationInfo &op = i.Operation(QStringLiteral("execute"));
    ASSERT_EQ(op.ParamCount, 1);
    EXPECT_STREQ(op.Params[0].Name, "arg0");
    EXPECT_EQ(op.Params[0].Class, &pamcard::requestTO::StaticTypeInfo());
    EXPECT_STREQ(op.ResultName, "return");
    EXPECT_EQ(op.Result, nullptr);
    ASSERT_NE(op.ResultList, nullptr);
    EXPECT_STREQ(op.ResultList->XSName, "responseTO");
    EXPECT_EQ(op.ResultList->ItemClass, &pamcard::fieldTO::StaticTypeInfo());
    EXPECT_STREQ(op.ResultItemName, "fields");
    EXPECT_TRUE(soap::RemClassRegistry().IsRegistered(op.ResultList));
    // The classes under their XML names in the service namespace; requestTO.fields holds its
    // entries as its own repeated elements named "fields".
    EXPECT_EQ(soap::RemClassRegistry().FindType(kPamcardNs, QStringLiteral("requestTO")), &pamcard::requestTO::StaticTypeInfo());
    EXPECT_EQ(soap::RemClassRegistry().FindType(kPamcardNs, QStringLiteral("fieldTO")), &pamcard::fieldTO::StaticTypeInfo());
    const soap::TMemberInfo &fields = pamcard::requestTO::StaticTypeInfo().Members[1];
    EXPECT_STREQ(fields.Name, "fields");
    EXPECT_STREQ(fields.ItemName, "fields");
    EXPECT_TRUE(fields.Unbounded);
    EXPECT_TRUE(fields.Nillable);

    // The golden request (golden/pamcard_execute.xml), line by line:
    //   the XML declaration and SOAP 1.1 envelope of the run time, with "SOAP-ENV", xsd and xsi;
    //   no header (no header objects); the body;
    //   "execute" in the service namespace (the only qualified element);
    //   "arg0" unqualified, holding the requestTO;
    //   "context" unqualified, the context string;
    //   two "fields" elements unqualified, each one fieldTO with "key" and "value" unqualified,
    //   in the order given, with no element around them (optional, unbounded);
    //   the text escaped as XML text.
    const std::unique_ptr<pamcard::requestTO> pedido = pedidoPamcard();
    const QByteArray xml = soap::BuildTypedEnvelope(i, op, {soap::TArg(static_cast<const soap::TRemotable *>(pedido.get()))});
    grava(QStringLiteral("pamcard_execute.xml"), xml);
    EXPECT_EQ(QString::fromUtf8(xml), golden(QStringLiteral("pamcard_execute.xml"))) << xml.toStdString();
    // The same, element by element as a namespace-aware reader sees it.
    QStringList lidos;
    const QDomElement exec = corpo(xml);
    lidos << exec.localName() + QLatin1Char('{') + exec.namespaceURI() + QLatin1Char('}');
    for (QDomElement a = exec.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        lidos << a.localName() + QLatin1Char('{') + a.namespaceURI() + QLatin1Char('}');
        for (QDomElement m = a.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
            QString linha = m.localName() + QLatin1Char('{') + m.namespaceURI() + QLatin1Char('}');
            if (m.firstChildElement().isNull())
                linha += QLatin1Char('=') + m.text();
            for (QDomElement f = m.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
                linha += QLatin1Char(' ') + f.localName() + QLatin1Char('{') + f.namespaceURI() + QStringLiteral("}=") + f.text();
            lidos << linha;
        }
    }
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("execute{") + kPamcardNs + QLatin1Char('}'), "arg0{}", "context{}=Contexto-1",
                                  "fields{} key{}=chave.um value{}=A & B", "fields{} key{}=chave.dois value{}=2"}));

    // The installation's namespace, in the request's element.
    sys::setSetting(QStringLiteral("pagamento_frete/pamcard_namespace"), QStringLiteral("http://pamcard.example/ws"));
    const soap::TInterfaceInfo j = soap::InvRegistry().Interface(QStringLiteral("WSTransacional"));
    EXPECT_EQ(corpo(soap::BuildTypedEnvelope(j, op, {soap::TArg(static_cast<const soap::TRemotable *>(pedido.get()))})).namespaceURI(),
              QStringLiteral("http://pamcard.example/ws"));
    sys::setSetting(QStringLiteral("pagamento_frete/pamcard_namespace"), QString());
}

TEST(Pamcard, ReplyReadBackAsItsListOfEntries)
{
    TestDatabase database;
    sys::setSetting(QStringLiteral("pagamento_frete/pamcard_namespace"), QString());
    const soap::TOperationInfo &op = soap::InvRegistry().Interface(QStringLiteral("WSTransacional")).Operation(QStringLiteral("execute"));
    // As a Java service answers: "executeResponse" qualified, "return" and its entries not.
    const QByteArray resposta =
        "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
        "<ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.jee.pamcary.com.br\"><return>"
        "<fields><key>mensagem.codigo</key><value>0</value></fields>"
        "<fields><key>mensagem.descricao</key><value>Operação realizada</value></fields>"
        "<fields><key>viagem.id</key></fields>"
        "</return></ns2:executeResponse></S:Body></S:Envelope>";
    const pamcard::responseTO r = soap::CastList<pamcard::fieldTO>(soap::ParseTypedListResponse(resposta, op));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->key(), QStringLiteral("mensagem.codigo"));
    EXPECT_EQ(r[0]->value(), QStringLiteral("0"));
    EXPECT_EQ(r[1]->value(), QStringLiteral("Operação realizada"));
    EXPECT_TRUE(r[2]->key_Specified());
    EXPECT_FALSE(r[2]->value_Specified());
    // "return" is optional: without it, no entries.
    EXPECT_TRUE(soap::ParseTypedListResponse("<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                                             "<ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.jee.pamcary.com.br\"/></S:Body></S:Envelope>",
                                             op)
                    .empty());
}

}  // namespace
