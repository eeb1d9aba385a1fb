// The 27 operations of the older trip-monitoring service, each called through its proxy against a
// loopback recorder: the SOAPAction, the operation element in the service namespace and its
// children (the login, the password and the parameters in the service's order, an object's members
// in their order) as the service declares them. Also what an answer gives for an operation without
// a result and for a dataset's schema document, and the two plain-HTTP ports' registration.
#include "LocalServer.h"
#include "TestDatabase.h"

#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/monitoring/SiviraFullWebServiceHttp.h"
#include "transport/monitoring/SiviraFullWebServiceSoap.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace {

using namespace monitoramento;

// Sends each call through the proxy to a recorder on the loopback address, then reads the recorded
// request back and compares it with a text written by hand. The namespace declared here has to
// agree in three places: the monitoramento/namespace setting, the recorder's answers and the
// comparisons. The tests therefore write the setting before they get a proxy or look at the
// interface registry, and clear it as their last step. The recorder's answers and the test's reads
// share one list of requests and one table of scripted answers, both behind a mutex.
const QString kNs = QStringLiteral("http://sivira.teste/sivirafull/Service.asmx");

// Records each request and answers with the operation's response element: by default without its
// result element (which the proxy reads as no reply object), or with the body scripted for it.
class Gravador {
public:
    // Kept as raw bytes, so that the quotes around a SOAPAction and the exact content type can be
    // compared.
    struct Pedido {
        QByteArray soapAction, contentType, body;
    };
    // The handler captures this, so the recorder must stay at one address while its server lives.
    // The mutex member already rules out copying or moving it.
    Gravador()
        : m_server(std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return answer(r); }))
    {
    }
    // Shares the path of kNs but not its host, so an action built from the address instead of the
    // namespace would show up in the comparison.
    QString url() const { return m_server->baseUrl() + QStringLiteral("/sivirafull/Service.asmx"); }
    // The answer holds for each later call of that operation until it is scripted again. The
    // operation is the bare element name, and the content goes into the SOAP body as it is, so it
    // may use the envelope's soap prefix. A status of 0 would count as not scripted.
    void script(const QString &operation, const QString &responseContent, int status = 200)
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_script[operation] = {responseContent, status};
    }
    // Gives a copy made under the lock, since a reference into the list could dangle once another
    // request is appended. Before the first request it is an empty Pedido.
    Pedido last() const
    {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pedidos.empty() ? Pedido() : m_pedidos.back();
    }

private:
    // Finds the operation from the first element inside the SOAP body, records the request, and
    // wraps either the scripted content or an empty response element in an envelope.
    LocalServer::Response answer(const LocalServer::Request &r)
    {
        QDomDocument d;
        // Namespace processing is switched on so that Body is found whatever prefix the proxy gave
        // it, and so that localName() has a value.
        d.setContent(r.body, true);
        const QString op = d.documentElement().firstChildElement(QStringLiteral("Body")).firstChildElement().localName();
        std::lock_guard<std::mutex> l(m_mutex);
        // Recorded before the response is returned, so last() already has the request when the
        // proxy's call comes back to the test.
        m_pedidos.push_back({r.header("SOAPAction"), r.header("Content-Type"), r.body});
        // An operation without a script yields the default pair, whose status is 0. That zero is
        // the mark for not scripted, so a script with empty content still counts as one.
        const auto s = m_script.value(op);
        // For Autenticar this gives an AutenticarResponse element in kNs with nothing inside.
        const QString content = s.second ? s.first : QStringLiteral("<%1Response xmlns=\"%2\"/>").arg(op, kNs);
        const QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                            "<soap:Body>%1</soap:Body></soap:Envelope>")
                                 .arg(content);
        return LocalServer::Response{s.second ? s.second : 200, body.toUtf8(), QByteArrayLiteral("text/xml; charset=utf-8")};
    }

    // Mutable because last() is const and still has to lock.
    mutable std::mutex m_mutex;
    std::vector<Pedido> m_pedidos;
    QMap<QString, QPair<QString, int>> m_script;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the server
    // starts after the mutex, the list and the scripts exist and stops before they go.
    std::unique_ptr<LocalServer> m_server;
};

// An element's children as "name=text" (or "=nil"), an element with children as "name(...)".
QString estrutura(const QDomElement &e, QStringList *foraDoNamespace)
{
    QStringList partes;
    // Steps over elements only, so white space and comments between them do not affect the text.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // Collected instead of failing here, so the structure is still compared in full and the
        // test can name the elements that left the namespace.
        if (c.namespaceURI() != kNs)
            foraDoNamespace->append(c.localName());
        // Children are looked for before nil and text. An empty element without nil comes out as
        // "name=", which keeps an empty string apart from a missing value.
        if (!c.firstChildElement().isNull())
            partes << c.localName() + QLatin1Char('(') + estrutura(c, foraDoNamespace) + QLatin1Char(')');
        else if (c.attributeNS(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("nil")) == QLatin1String("true"))
            partes << c.localName() + QStringLiteral("=nil");
        else
            partes << c.localName() + QLatin1Char('=') + c.text();
    }
    // The order of the parts is the document order, so comparing the joined text also checks the
    // order of the members.
    return partes.join(QLatin1Char(','));
}

// A day of December 2026 at 08:00. The caller owns the result and the rows below hold it in a
// unique_ptr.
soap::TXSDateTime *data(int dia)
{
    auto *d = new soap::TXSDateTime;
    // The clock time is handed over as UTC: data(1) is expected on the wire as
    // 2026-12-01T08:00:00.000Z.
    d->SetAsUTCDateTime(QDateTime(QDate(2026, 12, dia), QTime(8, 0)));
    return d;
}

// Built from text, so the digits do not pass through a double on the way in. The callers give the
// pointer to a setter and do not delete it.
soap::TXSDecimal *decimal(const char *v) { return new soap::TXSDecimal(QString::fromLatin1(v)); }

// One row of the table: the call to make and the text its request must come to.
struct Caso {
    // Serves as the trace label, the expected element name, the end of the SOAPAction and the name
    // expected at the same index of the interface.
    const char *operacao;
    std::function<void(SiviraFullWebServiceSoap &)> chama;
    // May contain the marks PROG, VIAGEM, PESSOA and MIN, which the test replaces by the longer
    // texts. Empty for an operation that takes only the login and password.
    const char *parametros;  // what follows "Login=u,Senha=s,"
};

// A plain pointer to a literal, so it has its value before kProgramacao and kViagem are built from
// it at program start.
const char *const kMinDate = "0001-01-01T00:00:00";

// Sets the product before the number although the number comes first on the wire, so the
// comparison shows that the order comes from the type's declaration and not from the setter calls.
std::unique_ptr<programacao> umaProgramacao()
{
    auto p = std::make_unique<programacao>();
    p->setcdProduto(QStringLiteral("PR-1"));
    p->setnrProgramacao(QStringLiteral("77"));
    // Handed to the programacao through the list below and not deleted here.
    auto *d = new DestinatarioProgramacao;
    d->setdsCliDestino(QStringLiteral("Mercado"));
    p->setdestinatarios({d});
    return p;
}

// Expected from the service's declaration: optional members only when set, nillable and plain ones
// always (a nillable object without one as nil, an unset plain date-time as the least one).
const QString kProgramacao = QStringLiteral(
    "programacao(nrProgramacao=77,cdProduto=PR-1,vlPeso=nil,dtPrevIniCarreg=%1,dtPrevFimCarreg=%1,dtConfirmacao=%1,"
    "destinatarios(DestinatarioProgramacao(dsCliDestino=Mercado,dtPrevChegada=%1,vlProdutoDestinatario=nil)))")
                                 .arg(QLatin1String(kMinDate));

// Nome is set first but expected second, again to keep the order of the setters out of the result.
std::unique_ptr<Pessoa> umaPessoa()
{
    auto p = std::make_unique<Pessoa>();
    p->setNome(QStringLiteral("Ana"));
    p->setCargo(QStringLiteral("Vendas"));
    return p;
}

// Only two members are given a value. The rest of kViagem shows what the others turn into: zero,
// false, nil, the least date, or nothing at all.
std::unique_ptr<Viagem> umaViagem()
{
    auto v = std::make_unique<Viagem>();
    v->setPlaca(QStringLiteral("ABC1D23"));
    v->setIdentificador(QStringLiteral("100"));
    return v;
}

const QString kViagem = QStringLiteral(
    "Viagem(Identificador=100,EstimativaInicio=%1,EstimativaFim=%1,IdCliente=0,IdEmbarcador=0,IdUnidade=0,IdCooperativa=0,"
    "IdTransportadora=0,TemperaturaMinima=0,TemperaturaMaxima=0,Placa=ABC1D23,Peso=nil,Valor=nil,Cubagem=nil,ViagemPrioritaria=0,"
    "QtdCaixas=0,PossuiOrdemEspecial=false,InicioCarregamento=nil,FimCarregamento=nil,InicioPreFrio=nil)")
                             .arg(QLatin1String(kMinDate));

// Starts at the parenthesis because the element's name differs by operation: "VendedorPESSOA"
// becomes "Vendedor(Cargo=Vendas,Nome=Ana)".
const QString kPessoa = QStringLiteral("(Cargo=Vendas,Nome=Ana)");

// The rows must stay in the order in which the interface declares its operations, since the test
// uses one index for both. An object made inside a call, such as umaProgramacao().get(), lives
// until the end of that statement and so outlasts the request.
std::vector<Caso> casos()
{
    return {
        {"sgrImportarProgramacao", [](auto &s) { s.sgrImportarProgramacao(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), 5, umaProgramacao().get()); },
         "CNPJUnidade=111,IdUnidade=5,PROG"},
        {"sgrAdicionarProgramacao", [](auto &s) { s.sgrAdicionarProgramacao(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), 5, umaProgramacao().get()); },
         "CNPJUnidade=111,IdUnidade=5,PROG"},
        {"sgrCancelaProgramacao",
         [](auto &s) {
             // Each text differs from the others, so two swapped arguments would change the
             // expected string.
             s.sgrCancelaProgramacao(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), 5, QStringLiteral("P9"), QStringLiteral("M2"),
                                     QStringLiteral("Detalhe"), QStringLiteral("a@b.com"));
         },
         "CNPJUnidade=111,IdUnidade=5,cdProgramacao=P9,cdMotivoCancelaProg=M2,dsDetalhamentoCancela=Detalhe,dsEmail=a@b.com"},
        {"sgrEditarProgramacao", [](auto &s) { s.sgrEditarProgramacao(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), 5, umaProgramacao().get()); },
         "CNPJUnidade=111,IdUnidade=5,PROG"},
        {"sgrRetornaReservasCliente",
         [](auto &s) {
             // The call gets plain pointers and the row keeps the ownership. Two different days
             // tell the start of the period from its end.
             std::unique_ptr<soap::TXSDateTime> a(data(1)), b(data(2));
             s.sgrRetornaReservasCliente(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), 5, a.get(), b.get());
         },
         "CNPJUnidade=111,IdUnidade=5,dtInicial=2026-12-01T08:00:00.000Z,dtFinal=2026-12-02T08:00:00.000Z"},
        {"Autenticar", [](auto &s) { s.Autenticar(QStringLiteral("u"), QStringLiteral("s")); }, ""},
        {"ImportarViagem", [](auto &s) { s.ImportarViagem(QStringLiteral("u"), QStringLiteral("s"), umaViagem().get()); }, "VIAGEM"},
        {"ImportarVendedor", [](auto &s) { s.ImportarVendedor(QStringLiteral("u"), QStringLiteral("s"), umaPessoa().get()); }, "VendedorPESSOA"},
        {"ImportarGerente", [](auto &s) { s.ImportarGerente(QStringLiteral("u"), QStringLiteral("s"), umaPessoa().get()); }, "GerentePESSOA"},
        {"ImportarSupervisor", [](auto &s) { s.ImportarSupervisor(QStringLiteral("u"), QStringLiteral("s"), umaPessoa().get()); }, "SupervisorPESSOA"},
        {"ImportarPromotor", [](auto &s) { s.ImportarPromotor(QStringLiteral("u"), QStringLiteral("s"), umaPessoa().get()); }, "PromotorPESSOA"},
        {"ImportarMotorista",
         [](auto &s) {
             // The accent in the name checks the encoding both ways, because the expected text is
             // read as UTF-8 too.
             Motorista m;
             m.setCPF(QStringLiteral("12345678909"));
             m.setNome(QStringLiteral("Zé"));
             s.ImportarMotorista(QStringLiteral("u"), QStringLiteral("s"), &m);
         },
         "Motorista(Nome=Zé,CPF=12345678909,DataAdmissao=nil,DataDemissao=nil,Ativo=false,LicencaMotoristaVencimento=nil,DataLicenca=nil,"
         "TempoServico=0,DataValidadeCNH=nil)"},
        {"GravarLog", [](auto &s) { s.GravarLog(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("linha"), QStringLiteral("log.txt")); },
         "Texto=linha,Arquivo=log.txt"},
        {"ImportarCliente",
         [](auto &s) {
             // Nome, longitude and latitude are set in the reverse of the order expected on the
             // wire.
             Cliente c;
             c.setNome(QStringLiteral("Mercado"));
             c.setLongitude(decimal("-48.3"));
             c.setLatitude(decimal("-10.1"));
             s.ImportarCliente(QStringLiteral("u"), QStringLiteral("s"), &c);
         },
         "Cliente(Latitude=-10.1,Longitude=-48.3,Nome=Mercado)"},
        {"ImportarTransportadora",
         [](auto &s) {
             // Unidade is left alone and still expected as false: a plain boolean is written
             // whether or not it was set.
             Transportadora t;
             t.setWebsite(QStringLiteral("t.com"));
             t.setCNPJ(QStringLiteral("11222333000181"));
             t.setCooperativa(true);
             s.ImportarTransportadora(QStringLiteral("u"), QStringLiteral("s"), &t);
         },
         "Transportadora(CNPJ=11222333000181,Website=t.com,Unidade=false,Cooperativa=true)"},
        {"ImportarProduto",
         [](auto &s) {
             // Cubagem and Valor stay without a decimal and are expected as nil, while the unset
             // plain Status is expected as 0.
             Produto p;
             p.setUnidade(QStringLiteral("KG"));
             p.setCodigo(QStringLiteral("77"));
             p.setPeso(decimal("1.5"));
             s.ImportarProduto(QStringLiteral("u"), QStringLiteral("s"), &p);
         },
         "Produto(Codigo=77,Peso=1.5,Cubagem=nil,Valor=nil,Unidade=KG,Status=0)"},
        {"RetornarViagemDevolucao",
         [](auto &s) { EXPECT_TRUE(s.RetornarViagemDevolucao(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), true, false, 24).empty()); },
         "CNPJEmissor=111,viagemFechadas=true,viagensCanceladas=false,periodoHoras=24"},
        {"CancelarViagem",
         [](auto &s) { s.CancelarViagem(QStringLiteral("u"), QStringLiteral("s"), 7001, QStringLiteral("100"), QStringLiteral("111"), QStringLiteral("99")); },
         "IdViagem=7001,Identificador=100,Cnpj=111,Anomalia=99"},
        {"ConsultaIndicadores",
         [](auto &s) {
             // The recorder's answer has no result element, which has to come back as an empty
             // list and not as an error.
             std::unique_ptr<soap::TXSDateTime> a(data(3)), b(data(4));
             EXPECT_TRUE(s.ConsultaIndicadores(QStringLiteral("u"), QStringLiteral("s"), 5, QStringLiteral("T"), QStringLiteral("222"), a.get(), b.get()).empty());
         },
         "IdUnidade=5,TipoRetorno=T,CNPJTransportadora=222,InicioPeriodo=2026-12-03T08:00:00.000Z,FimPeriodo=2026-12-04T08:00:00.000Z"},
        {"ImportarRoteiroViagem",
         [](auto &s) {
             // The element takes the parameter's name, Roteiro, and not the name of the type.
             RoteiroViagem r;
             r.setObservacoes(QStringLiteral("obs"));
             r.setPlaca(QStringLiteral("ABC1D23"));
             // The list element shows the two levels of nesting: Coordenadas holds one
             // CoordenadaRoteiro per entry, with its own members in their declared order.
             auto *c = new CoordenadaRoteiro;
             c->setOrderm(2);
             c->setLongitude(decimal("-48.2"));
             c->setLatitude(decimal("-10.2"));
             r.setCoordenadas({c});
             s.ImportarRoteiroViagem(QStringLiteral("u"), QStringLiteral("s"), &r);
         },
         "Roteiro(Placa=ABC1D23,Coordenadas(CoordenadaRoteiro(Latitude=-10.2,Longitude=-48.2,Orderm=2)),Observacoes=obs)"},
        {"RetornarAnomalias",
         [](auto &s) { EXPECT_TRUE(s.RetornarAnomalias(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), false, true, 12).empty()); },
         "CNPJEmissor=111,viagemFechadas=false,viagensCanceladas=true,periodoHoras=12"},
        {"RetornarNFsEntregues",
         [](auto &s) { EXPECT_TRUE(s.RetornarNFsEntregues(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), true, 6).empty()); },
         "CNPJEmissor=111,viagemFechadas=true,periodoHoras=6"},
        {"RetornarStatusVeiculo", [](auto &s) { s.RetornarStatusVeiculo(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("ABC1D23")); }, "Placa=ABC1D23"},
        {"ConsultarPlacaDisponivel", [](auto &s) { s.ConsultarPlacaDisponivel(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("XYZ9K88")); },
         "Placa=XYZ9K88"},
        {"ImportarViagemFaturada", [](auto &s) { s.ImportarViagemFaturada(QStringLiteral("u"), QStringLiteral("s"), umaViagem().get()); }, "VIAGEM"},
        {"ImportarViagemPlanejada",
         [](auto &s) {
             // The weights and totals all differ, so a value written under a neighbour's name
             // would be noticed. The two unset plain dates are the MIN marks in the expected text.
             ViagemPlanejada v;
             v.setDoca(QStringLiteral("D1"));
             v.setIdentificador(QStringLiteral("200"));
             v.setValorTotal(decimal("900.5"));
             v.setCubagemTotal(decimal("2.25"));
             v.setPesoLiquidoTotal(decimal("9"));
             v.setPesoTotal(decimal("10"));
             s.ImportarViagemPlanejada(QStringLiteral("u"), QStringLiteral("s"), &v);
         },
         "ViagemPlanejada(Id=0,Identificador=200,DataCriacao=MIN,DataEstimada=MIN,IdVeiculo=0,PesoTotal=10,PesoLiquidoTotal=9,CubagemTotal=2.25,ValorTotal=900.5,QtdCaixas=0,QtdEntregas=0,"
         "DataConfirmacao=nil,IdEmbarcador=0,IdUnidade=0,IdCooperativa=0,IdTransportadora=0,Status=0,Doca=D1)"},
        {"CancelarViagemPlanejada",
         [](auto &s) { s.CancelarViagemPlanejada(QStringLiteral("u"), QStringLiteral("s"), 8001, QStringLiteral("200"), QStringLiteral("55")); },
         "IdViagem=8001,Identificador=200,Anomalia=55"},
    };
}

// One proxy and one recorder serve the whole table. For each row the call is made, the last
// recorded request is taken, and its headers, element and children are compared with the row.
TEST(SiviraFullOperacoes, EachOperationSendsItsElementActionAndParametersInOrder)
{
    TestDatabase database;  // a settings file of its own
    sys::setSetting(QStringLiteral("monitoramento/namespace"), kNs);
    Gravador gravador;
    const std::shared_ptr<SiviraFullWebServiceSoap> servico = GetSiviraFullWebServiceSoap(false, gravador.url());
    const std::vector<Caso> tabela = casos();
    // Both counts are asserted before the loop, because the loop uses the table's index to read
    // the interface's operations.
    ASSERT_EQ(tabela.size(), 27u);
    ASSERT_EQ(ServicoSiviraFullWebServiceSoap().OperationCount, 27);
    for (int i = 0; i < int(tabela.size()); ++i) {
        const Caso &c = tabela[size_t(i)];
        const QString op = QString::fromLatin1(c.operacao);
        SCOPED_TRACE(c.operacao);
        // The interface declares the operations in the service's order.
        EXPECT_EQ(QString::fromUtf8(ServicoSiviraFullWebServiceSoap().Operations[i].Name), op);
        c.chama(*servico);
        // The call has returned by now, so the last request is the one this row caused.
        const Gravador::Pedido p = gravador.last();
        // The quotes belong to the header's value, with the operation after the namespace and a
        // slash.
        EXPECT_EQ(p.soapAction, ('"' + kNs + QLatin1Char('/') + op + '"').toUtf8());
        EXPECT_EQ(p.contentType, QByteArrayLiteral("text/xml; charset=utf-8"));
        QDomDocument d;
        // Asserted because the checks below read from this document. A failure ends the whole test
        // and not just the row.
        ASSERT_TRUE(d.setContent(p.body, true));
        const QDomElement corpo = d.documentElement().firstChildElement(QStringLiteral("Body")).firstChildElement();
        EXPECT_EQ(corpo.localName(), op);
        EXPECT_EQ(corpo.namespaceURI(), kNs);
        QStringList fora;
        QString esperado = QStringLiteral("Login=u,Senha=s");
        // The replacement is case-sensitive, so PROG leaves cdProgramacao alone. kProgramacao and
        // kViagem already contain their dates, so MIN only matters for marks written in a row
        // itself.
        QString resto = QString::fromUtf8(c.parametros)
                            .replace(QStringLiteral("PROG"), kProgramacao)
                            .replace(QStringLiteral("VIAGEM"), kViagem)
                            .replace(QStringLiteral("PESSOA"), kPessoa)
                            .replace(QStringLiteral("MIN"), QLatin1String(kMinDate));
        // Autenticar has no parameters, and a comma added regardless would make its text differ.
        if (!resto.isEmpty())
            esperado += QLatin1Char(',') + resto;
        EXPECT_EQ(estrutura(corpo, &fora), esperado);
        EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char(',')).toStdString();
    }
    sys::setSetting(QStringLiteral("monitoramento/namespace"), QString());
}

// Uses the scripted answers to check the reading side: a fault, a result object, and a schema that
// must survive being read and written again.
TEST(SiviraFullOperacoes, AnswersOfAnOperationWithoutResultAndOfADatasetSchema)
{
    TestDatabase database;
    sys::setSetting(QStringLiteral("monitoramento/namespace"), kNs);
    Gravador gravador;
    const std::shared_ptr<SiviraFullWebServiceSoap> servico = GetSiviraFullWebServiceSoap(false, gravador.url());

    // GravarLog has no result: its empty answer gives nothing, its fault raises.
    EXPECT_NO_THROW(servico->GravarLog(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("a")));
    // Replaces the default answer that the call above received. SOAP 1.1 sends a fault with HTTP
    // status 500, and the soap prefix is bound by the recorder's envelope.
    gravador.script(QStringLiteral("GravarLog"),
                    QStringLiteral("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Disco cheio</faultstring></soap:Fault>"), 500);
    try {
        servico->GravarLog(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("a"));
        // Reached only if the call returns normally; the catch is there to check the message as
        // well as the type.
        ADD_FAILURE() << "a fault must raise";
    } catch (const soap::ERemotableException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Disco cheio"));
    }

    // The dataset's schema is the service's xs:schema element itself, kept with its prefixes and
    // written back as it came.
    const QString schema = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                                          "<xs:element name=\"Linha\" type=\"xs:string\"/></xs:schema>");
    // Both values go into one arg() call, so text inserted from the schema is not searched for
    // place marks again.
    gravador.script(QStringLiteral("sgrAdicionarProgramacao"),
                    QStringLiteral("<sgrAdicionarProgramacaoResponse xmlns=\"%1\"><sgrAdicionarProgramacaoResult><ReturnID>42</ReturnID>"
                                   "<ReturnDescription>Gravada</ReturnDescription><ReturnDataset>%2</ReturnDataset>"
                                   "</sgrAdicionarProgramacaoResult></sgrAdicionarProgramacaoResponse>")
                        .arg(kNs, schema));
    const std::unique_ptr<sgrAdicionarProgramacaoResult> r =
        servico->sgrAdicionarProgramacao(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("111"), 5, umaProgramacao().get());
    // Asserted because the lines below go through the pointer.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ReturnID(), 42);
    EXPECT_EQ(r->ReturnDescription(), QStringLiteral("Gravada"));
    ASSERT_TRUE(r->ReturnDataset());
    EXPECT_TRUE(r->ReturnDataset()->schema_Specified());
    QDomDocument lido;
    // The text has to parse on its own, which it can do only if the declaration of the xs prefix
    // was kept with it.
    ASSERT_TRUE(lido.setContent(r->ReturnDataset()->schema(), true));
    EXPECT_EQ(lido.documentElement().localName(), QStringLiteral("schema"));
    EXPECT_EQ(lido.documentElement().namespaceURI(), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    // The prefix here is inside an attribute's value, where an XML writer would not adjust it, so
    // renaming xs would break the schema's type reference.
    EXPECT_EQ(lido.documentElement().firstChildElement().attribute(QStringLiteral("type")), QStringLiteral("xs:string"));
    const QString escrito = QString::fromUtf8(soap::ObjectToXml(*r->ReturnDataset(), kNs, QStringLiteral("ReturnDataset")));
    QDomDocument volta;
    ASSERT_TRUE(volta.setContent(escrito, true));
    // The schema must be the first child of ReturnDataset as a real element, neither escaped text
    // nor wrapped in a further one.
    const QDomElement s = volta.documentElement().firstChildElement();
    EXPECT_EQ(s.localName(), QStringLiteral("schema"));
    EXPECT_EQ(s.namespaceURI(), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    EXPECT_EQ(s.attribute(QStringLiteral("id")), QStringLiteral("NewDataSet"));
    EXPECT_EQ(s.firstChildElement().attribute(QStringLiteral("type")), QStringLiteral("xs:string"));
    EXPECT_EQ(s.firstChildElement().attribute(QStringLiteral("name")), QStringLiteral("Linha"));
    // A text that is no document is refused when written.
    ReturnDataset mau;
    // An opening tag without its end. The setter accepts it, and the exception is expected only
    // when the object is written.
    mau.setschema(QStringLiteral("<xs:schema>"));
    EXPECT_THROW(soap::ObjectToXml(mau, kNs, QStringLiteral("ReturnDataset")), Exception);
    sys::setSetting(QStringLiteral("monitoramento/namespace"), QString());
}

// Looks the two ports up in the interface registry by name; no request is sent.
TEST(SiviraFullOperacoes, HttpPortsRegisteredInTheServiceNamespaceWithoutSoapAction)
{
    TestDatabase database;
    sys::setSetting(QStringLiteral("monitoramento/namespace"), kNs);
    for (const char *porta : {kSiviraFullHttpGet, kSiviraFullHttpPost}) {
        SCOPED_TRACE(porta);
        const QString nome = QString::fromLatin1(porta);
        // Asserted first, since the lookup below relies on the name being registered.
        ASSERT_TRUE(soap::InvRegistry().HasInterface(nome));
        const soap::TInterfaceInfo i = soap::InvRegistry().Interface(nome);
        EXPECT_EQ(i.Namespace, kNs);
        EXPECT_EQ(i.Encoding, QStringLiteral("utf-8"));
        // Four operations stand for the rest: the ports carry the namespace but give no
        // SOAPAction.
        for (const char *op : {"Autenticar", "GravarLog", "CancelarViagem", "RetornarStatusVeiculo"})
            EXPECT_TRUE(i.ActionFor(QString::fromLatin1(op)).isEmpty()) << op;
        // Nothing that belongs to a SOAP service is attached to these two entries.
        EXPECT_EQ(i.Service, nullptr);
    }
    // Pins the text of both names, which the loop cannot do because it looks them up by the same
    // constants.
    EXPECT_EQ(QString::fromLatin1(kSiviraFullHttpGet), QStringLiteral("SiviraFullWebServiceHttpGet"));
    EXPECT_EQ(QString::fromLatin1(kSiviraFullHttpPost), QStringLiteral("SiviraFullWebServiceHttpPost"));
    sys::setSetting(QStringLiteral("monitoramento/namespace"), QString());
}

}  // namespace
