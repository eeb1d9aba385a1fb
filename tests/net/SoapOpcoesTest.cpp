// The SOAP options of a Java-style service, on a table of the tests' own (tables/Opcoes.soaptab):
// unqualified local elements, no SOAPAction, a list of objects as the reply in an element named by
// the table, a list whose items are the member's repeated elements, and the generator's checks.
#include "LocalServer.h"
#include "NetFixture.h"
#include "TestSupport.h"
#include "net/Soap.h"
#include "tables/Opcoes.h"

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <mutex>

using namespace soap;

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

opcoes::Par *par(const char *chave, const char *valor)
{
    auto *p = new opcoes::Par;
    p->setchave(QString::fromUtf8(chave));
    p->setvalor(QString::fromUtf8(valor));
    return p;
}

// Each element under e as "path{namespace}=text" (text only for leaves), in document order.
void elementos(const QDomElement &e, const QString &caminho, QStringList &out)
{
    const QString aqui = caminho.isEmpty() ? e.localName() : caminho + QLatin1Char('/') + e.localName();
    const bool folha = e.firstChildElement().isNull();
    out << aqui + QLatin1Char('{') + e.namespaceURI() + QLatin1Char('}') + (folha ? QLatin1Char('=') + e.text() : QString());
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        elementos(c, aqui, out);
}

QDomElement corpo(const QByteArray &xml)
{
    QDomDocument d;
    EXPECT_TRUE(d.setContent(xml, true)) << xml.toStdString();
    return d.documentElement().firstChildElement(QStringLiteral("Body")).firstChildElement();
}

QByteArray resposta(const QByteArray &conteudo)
{
    return "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"" + kEnv.toUtf8() + "\"><S:Body><ns2:consultaResponse xmlns:ns2=\"urn:opcoes\">"
           + conteudo + "</ns2:consultaResponse></S:Body></S:Envelope>";
}

struct Recebido {
    QByteArray body, contentType;
    bool temSoapAction = false;
    QByteArray soapAction;
};

}  // namespace

TEST(SoapOpcoes, UnqualifiedRequestWithoutActionAndAListReplyOfItsOwnElement)
{
    std::mutex m;
    Recebido r;
    QByteArray respostaDada = resposta(
        "<retorno><itens><chave>a</chave><valor>1</valor></itens><itens xmlns:xsi=\"" + kXsi.toUtf8()
        + "\" xsi:nil=\"true\"/><itens><chave>b</chave></itens><outro>x</outro></retorno>");
    LocalServer servidor([&](const LocalServer::Request &q) {
        std::lock_guard<std::mutex> lock(m);
        r.body = q.body;
        r.contentType = q.header("Content-Type");
        r.temSoapAction = false;
        for (const auto &h : q.headers)
            if (h.first.toLower() == "soapaction") {
                r.temSoapAction = true;
                r.soapAction = h.second;
            }
        return LocalServer::Response{200, respostaDada, "text/xml; charset=utf-8", 0, {}};
    });
    auto rio = std::make_shared<THTTPRIO>();
    std::shared_ptr<opcoes::IOpcoes> servico = opcoes::GetIOpcoes(false, servidor.baseUrl() + QStringLiteral("/opcoes"), rio);

    opcoes::Pedido pedido;
    pedido.setrotulo(QStringLiteral("R1"));
    pedido.setpares({par("k1", "v1"), par("k2", "v2")});
    pedido.setAgrupados({par("g", "h")});
    const opcoes::ListaDePares itens = servico->consulta(&pedido, 42);

    // The operation's element alone is in the service namespace; everything under it in none. The
    // repeated "pares" stand in the request with no element around them; "Agrupados" holds its items.
    QStringList lidos;
    elementos(corpo(r.body), QString(), lidos);
    EXPECT_EQ(lidos, (QStringList{"consulta{urn:opcoes}", "consulta/pedido{}", "consulta/pedido/rotulo{}=R1", "consulta/pedido/pares{}",
                                  "consulta/pedido/pares/chave{}=k1", "consulta/pedido/pares/valor{}=v1", "consulta/pedido/pares{}",
                                  "consulta/pedido/pares/chave{}=k2", "consulta/pedido/pares/valor{}=v2", "consulta/pedido/Agrupados{}",
                                  "consulta/pedido/Agrupados/Par{}", "consulta/pedido/Agrupados/Par/chave{}=g",
                                  "consulta/pedido/Agrupados/Par/valor{}=h", "consulta/codigo{}=42"}));
    // No default namespace anywhere: an unqualified element may not inherit one.
    EXPECT_FALSE(r.body.contains("xmlns=")) << r.body.toStdString();
    // SOAP 1.1 sends the header, empty.
    EXPECT_TRUE(r.temSoapAction);
    EXPECT_EQ(r.soapAction, QByteArray("\"\""));
    EXPECT_EQ(r.contentType, QByteArray("text/xml; charset=utf-8"));
    EXPECT_EQ(InvRegistry().Interface(QStringLiteral("IOpcoes")).ActionFor(QStringLiteral("consulta")), QString());

    // The reply: the items of "retorno" named "itens", in order, a nil one as null; others ignored.
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0]->chave(), QStringLiteral("a"));
    EXPECT_EQ(itens[0]->valor(), QStringLiteral("1"));
    EXPECT_TRUE(itens[1] == nullptr);
    EXPECT_EQ(itens[2]->chave(), QStringLiteral("b"));
    EXPECT_FALSE(itens[2]->valor_Specified());

    // SOAP 1.2: no action in the content type either.
    rio->EnvelopeVersion = rio->HttpVersion = TSOAPVersion::Soap12;
    {
        std::lock_guard<std::mutex> lock(m);
        respostaDada.replace(kEnv.toUtf8(), "http://www.w3.org/2003/05/soap-envelope");
    }
    (void)servico->consulta(&pedido, 1);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(r.contentType, QByteArray("application/soap+xml; charset=utf-8"));
    EXPECT_FALSE(r.temSoapAction);
}

TEST(SoapOpcoes, ListReplyAbsentNilOrFaulty)
{
    const TOperationInfo &op = InvRegistry().Interface(QStringLiteral("IOpcoes")).Operation(QStringLiteral("consulta"));
    EXPECT_STREQ(op.ResultName, "retorno");
    EXPECT_EQ(op.Result, nullptr);
    EXPECT_TRUE(ParseTypedListResponse(resposta(""), op).empty());
    EXPECT_TRUE(ParseTypedListResponse(resposta("<retorno xmlns:xsi=\"" + kXsi.toUtf8() + "\" xsi:nil=\"true\"/>"), op).empty());
    EXPECT_TRUE(ParseTypedListResponse(resposta("<retorno/>"), op).empty());
    // Items in the list's namespace are read as well as unqualified ones.
    EXPECT_EQ(ParseTypedListResponse(resposta("<retorno><t:itens xmlns:t=\"http://opcoes.teste/tipos\"><t:chave>q</t:chave></t:itens></retorno>"), op).size(), 1u);
    EXPECT_THROW(ParseTypedListResponse("<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"" + kEnv.toUtf8()
                                            + "\"><S:Body><S:Fault><faultcode>S:Server</faultcode><faultstring>recusado</faultstring></S:Fault>"
                                              "</S:Body></S:Envelope>",
                                        op),
                 ERemotableException);
    // A list reply is not an object, and an object reply not a list.
    EXPECT_THROW(ParseTypedResponse(resposta(""), op), Exception);
    const TOperationInfo &grava = InvRegistry().Interface(QStringLiteral("IOpcoes")).Operation(QStringLiteral("grava"));
    EXPECT_STREQ(grava.ResultName, "gravaResult");
    EXPECT_THROW(ParseTypedListResponse(resposta(""), grava), Exception);
}

TEST(SoapOpcoes, RepeatedMemberElementsReadBackAsOneList)
{
    // Qualified or not, every "pares" of the holder is one item; a holder without any leaves the
    // member unspecified.
    const QByteArray xml = "<Pedido xmlns:t=\"http://opcoes.teste/tipos\"><rotulo>R</rotulo><pares><chave>1</chave></pares>"
                           "<t:Agrupados><t:Par><t:chave>g</t:chave></t:Par></t:Agrupados><t:pares><t:chave>2</t:chave></t:pares></Pedido>";
    std::unique_ptr<TRemotable> o = XmlToObject(xml, opcoes::Pedido::StaticTypeInfo());
    auto *p = static_cast<opcoes::Pedido *>(o.get());
    ASSERT_TRUE(p->pares_Specified());
    ASSERT_EQ(p->pares().size(), 2);
    EXPECT_EQ(p->pares()[0]->chave(), QStringLiteral("1"));
    EXPECT_EQ(p->pares()[1]->chave(), QStringLiteral("2"));
    ASSERT_EQ(p->Agrupados().size(), 1);
    EXPECT_EQ(p->Agrupados()[0]->chave(), QStringLiteral("g"));
    std::unique_ptr<TRemotable> vazio = XmlToObject("<Pedido><rotulo>R</rotulo></Pedido>", opcoes::Pedido::StaticTypeInfo());
    EXPECT_FALSE(static_cast<opcoes::Pedido *>(vazio.get())->pares_Specified());
    // Written qualified (outside an unqualified service) and read back: the same two items.
    opcoes::Pedido dois;
    dois.setpares({par("x", "1"), par("y", "2")});
    const QByteArray escrito = ObjectToXml(dois, QStringLiteral("http://opcoes.teste/tipos"), QStringLiteral("Pedido"));
    EXPECT_EQ(escrito.count("<NS1:pares>"), 2) << escrito.toStdString();
    std::unique_ptr<TRemotable> lido = XmlToObject(escrito, opcoes::Pedido::StaticTypeInfo());
    ASSERT_EQ(static_cast<opcoes::Pedido *>(lido.get())->pares().size(), 2);
    EXPECT_EQ(static_cast<opcoes::Pedido *>(lido.get())->pares()[1]->valor(), QStringLiteral("2"));
    // An empty list set on purpose writes no element.
    opcoes::Pedido sem;
    sem.setpares({});
    EXPECT_FALSE(ObjectToXml(sem, QStringLiteral("http://opcoes.teste/tipos"), QStringLiteral("Pedido")).contains("pares"));
}

namespace {

struct Geracao {
    int rc = -1;
    QString erro, cabecalho;
};

Geracao gera(const QByteArray &tabela)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.soaptab")));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(tabela);
    f.close();
    QProcess p;
    p.start(QStringLiteral(NOVRA_SOAP_TYPEGEN),
            {f.fileName(), dir.filePath(QStringLiteral("t.h")), dir.filePath(QStringLiteral("t.cpp")), QStringLiteral("t.h")});
    if (!p.waitForFinished(60000))
        return {};
    QFile h(dir.filePath(QStringLiteral("t.h")));
    Geracao g{p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QString()};
    if (h.open(QIODevice::ReadOnly))
        g.cabecalho = QString::fromUtf8(h.readAll());
    return g;
}

}  // namespace

TEST(SoapOpcoes, GeneratorOptionsAndTheirChecks)
{
    const QByteArray tipos = "class P P urn:t\nrecord P\n  | c | optional | text |\nlist LP LP urn:t P\nlist LS LS urn:t string\n";
    const struct {
        const char *servico;
        const char *resto;
        const char *erro;  // nullptr: accepted
    } casos[] = {
        // Without a factory nothing names an endpoint; with one, the endpoint is still needed.
        {"service IT ns=urn:t action=none elements=unqualified", "operation op LP P result=return\n  a P\n", nullptr},
        {"service IT ns=urn:t factory=GetIT", "", "service sem name"},
        {"service IT ns=urn:t elements=sim", "", "elements=qualified ou unqualified"},
        // A list reply is a list of objects, named with its item.
        {"service IT ns=urn:t", "operation op LS string\n", "lista de objetos da resposta desconhecida: LS"},
        {"service IT ns=urn:t", "operation op LP\n", "classe da resposta desconhecida: LP"},
        {"service IT ns=urn:t", "operation op P result=\n", "result= sem nome"},
        // Repeated elements carry the member's own name.
        {"service IT ns=urn:t", "class Q Q urn:t\nrecord Q\n  | xs | optional, unbounded | array of record P, items x |\n",
         "unbounded só numa lista"},
        {"service IT ns=urn:t", "class Q Q urn:t\nrecord Q\n  | xs | optional, unbounded | text |\n", "unbounded só numa lista"},
    };
    for (const auto &c : casos) {
        const Geracao g = gera(QByteArray("namespace t\n") + c.servico + "\n" + tipos + c.resto);
        if (!c.erro) {
            EXPECT_EQ(g.rc, 0) << c.servico << g.erro.toStdString();
            // Declared only: the interface and its registration, no factory; the list reply its type.
            EXPECT_FALSE(g.cabecalho.contains(QLatin1String("GetIT"))) << g.cabecalho.toStdString();
            EXPECT_TRUE(g.cabecalho.contains(QLatin1String("using LP = std::vector<std::unique_ptr<::t::P>>;"))) << g.cabecalho.toStdString();
            EXPECT_TRUE(g.cabecalho.contains(QLatin1String("virtual ::t::LP op(const ::t::P *a) = 0;"))) << g.cabecalho.toStdString();
        } else {
            EXPECT_EQ(g.rc, 1) << c.servico << c.resto;
            EXPECT_TRUE(g.erro.contains(QString::fromUtf8(c.erro))) << c.servico << " " << g.erro.toStdString();
        }
    }
}
