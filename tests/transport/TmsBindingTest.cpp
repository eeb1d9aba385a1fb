// The transport-management binding against its loopback simulator: the requests as sent (golden
// texts), the factories and their default address, the registration, the token header and the
// workflow's hooks, and the failures that reach the caller.
#include "../net/NetFixture.h"
#include "TestSupport.h"
#include "TmsGolden.h"
#include "TmsSimulator.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"
#include "transport/tms/INFe.h"
#include "transport/tms/TransporteTMS.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tms;

namespace {

// Settings of their own, so that the default address can be set and removed.
class Tms : public ::testing::Test {
protected:
    // The settings file lies in the fixture's own temporary directory, so each test starts with no
    // stored settings and writes nothing into another test's file.
    void SetUp() override { sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini"))); }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the settings stop naming a file
        // in dir before dir removes itself.
        sys::setSettingsFile(QString());
        // The default locale belongs to the whole process, so a test that changes it would
        // otherwise alter the number format of the tests after it.
        QLocale::setDefault(QLocale::c());
    }

    // A new simulator for each test, so the calls it has recorded start at none; declared first,
    // it is destroyed after the other members.
    TmsSimulator sim;
    // Holds the token the simulator expects; a test that wants a refusal builds another object
    // with another token.
    TTransporteTMS transporte{TmsSimulator::defaultToken()};
    QTemporaryDir dir;
};

}  // namespace

// Sends one invoice request through the workflow's transport and compares it in three places: the
// transport's LastRequest against the golden text, the bytes the simulator received, and the log's
// copy.
TEST_F(Tms, InvoiceRequestAsTheWorkflowSendsIt)
{
    // The test keeps its own pointer to the transport it gives to the factory, since LastRequest
    // and LastResponse are read from it after the call.
    auto rio = transporte.NovoHTTPRIO();
    auto nfe = nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), rio);

    nfe::Protocolos4 protocolo;
    protocolo.setprotocoloIntegracaoCarga(0);  // a zero set is written
    protocolo.setprotocoloIntegracaoPedido(7001);
    auto *remetente = new nfe::Pessoa2;
    remetente->setCPFCNPJ(QString());  // an empty string set is written
    remetente->setRazaoSocial(QStringLiteral("Frigorífico Modelo & Cia"));
    remetente->setTipoPessoa(nfe::TipoPessoa::Fisica);  // the first value, set: written
    // Only the city and the street are set here, and only two members of the city, so the golden
    // text also shows that members never set leave no element behind.
    auto *endereco = new nfe::Endereco2;
    auto *cidade = new nfe::Localidade2;
    cidade->setIBGE(1721000);
    cidade->setSiglaUF(QStringLiteral("TO"));
    endereco->setCidade(cidade);
    endereco->setLogradouro(QStringLiteral("Quadra 103 Norte"));
    remetente->setEndereco(endereco);
    protocolo.setRemetente(remetente);
    nfe::TokenNF2 token;
    token.setToken(QStringLiteral("NFE-000001"));
    token.setTipoNotaFiscalIntegrada(nfe::TipoNotaFiscalIntegrada::Faturamento);

    const auto r = nfe->IntegrarNotasFiscais(&protocolo, {&token});
    ASSERT_TRUE(r);
    // The service holds no load of protocol 0: a refusal, as a normal reply.
    EXPECT_EQ(r->CodigoMensagem(), 300);
    // A refusal raises nothing: the caller has to look at Status and the code, because the reply
    // object itself is present and only its content is missing.
    EXPECT_FALSE(r->Objeto());
    EXPECT_FALSE(r->Status());

    // The unset IndicadorIE (ordinal 0) and the other unset members are absent.
    EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QStringLiteral("nfe_integrar_notas_fiscais.xml")));
    // The count is asserted before the first entry is read, so a request that never arrived stops
    // the test here instead of indexing an empty list.
    const auto calls = sim.calls();
    ASSERT_EQ(calls.size(), 1u);
    // Equality byte for byte shows that LastRequest holds the text after the workflow's hook has
    // rewritten it, not the text first written.
    EXPECT_EQ(calls[0].body, rio->LastRequest);
    EXPECT_EQ(calls[0].version, QStringLiteral("1.2"));
    // SOAP 1.2 carries the action as a parameter of the content type, which is why the next check
    // expects no SOAPAction header.
    EXPECT_EQ(calls[0].contentType, QStringLiteral("application/soap+xml; charset=utf-8;action=\"http://tempuri.org/INFe/IntegrarNotasFiscais\""));
    EXPECT_FALSE(calls[0].soapActionHeader);
    EXPECT_EQ(calls[0].token, TmsSimulator::defaultToken());

    // The log's copy is the request as sent with the token blanked; the response as received.
    EXPECT_TRUE(transporte.RequisicaoLog().contains(QStringLiteral("<Token xmlns=\"Token\"></Token>")));
    EXPECT_FALSE(transporte.RequisicaoLog().contains(TmsSimulator::defaultToken()));
    // Comparing the whole text, and not just the token's element, shows that blanking the token
    // changed nothing else in the logged request.
    EXPECT_EQ(transporte.RequisicaoLog(), QString::fromUtf8(rio->LastRequest).replace(TmsSimulator::defaultToken(), QString()));
    EXPECT_EQ(transporte.RespostaLog(), QString::fromUtf8(rio->LastResponse));
}

// Runs a CT-e call and an MDF-e call under a Brazilian default locale, where 1234.5 would be
// formatted with a decimal comma, and checks both requests against their golden texts.
TEST_F(Tms, CteAndMdfeRequestsWithTheirActionsAndInvariantDecimals)
{
    // The process formats numbers with a comma; the wire never does.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto rio = transporte.NovoHTTPRIO();
    auto cte = cte::GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), rio);
    soap::TXSDecimal acrescimo, desconto;
    // The two amounts enter by different ways, one as a double and the other as text that already
    // has the wire's form with its trailing zero, so both are covered by the golden text.
    acrescimo.SetAsDouble(1234.5);
    desconto.XSToNative(QStringLiteral("0.10"));
    const auto r = cte->QuitarTituloCTe(0, QStringLiteral("17/12/2026"), QString(), &acrescimo, &desconto);
    ASSERT_TRUE(r);
    // The simulator holds no title 0: its refusal comes as a normal reply.
    EXPECT_EQ(r->CodigoMensagem(), 300);
    EXPECT_FALSE(r->Objeto());
    EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QStringLiteral("cte_quitar_titulo.xml")));

    // A second transport is needed because the factory sets the address on the one it is given,
    // and LastRequest holds a single request.
    auto rio2 = transporte.NovoHTTPRIO();
    auto mdfe = mdfe::GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"), rio2);
    const auto m = mdfe->SolicitarEncerramentoMDFePorChaveCTe(QStringLiteral("17261211222333000181570010000012341000012345"));
    ASSERT_TRUE(m);
    // The simulator holds no MDF-e covering that CT-e: its refusal comes as a normal reply.
    EXPECT_EQ(m->CodigoMensagem(), 300);
    EXPECT_FALSE(m->Objeto_Specified());
    EXPECT_EQ(QString::fromUtf8(rio2->LastRequest), golden(QStringLiteral("mdfe_solicitar_encerramento.xml")));

    const auto calls = sim.calls();
    // The simulator lists calls in the order they arrived: the CT-e request at index 0, then the
    // MDF-e request at index 1.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].service, QStringLiteral("CTe"));
    EXPECT_EQ(calls[0].action, QStringLiteral("http://tempuri.org/ICTe/QuitarTituloCTe"));
    EXPECT_EQ(calls[1].service, QStringLiteral("MDFe"));
    EXPECT_EQ(calls[1].action, QStringLiteral("http://tempuri.org/IMDFe/SolicitarEncerramentoMDFePorChaveCTe"));
}

// Covers two different refusals: a token the service cannot find, because no hook rewrote its
// element, and a token it reads but does not accept.
TEST_F(Tms, Soap11TransportAndTheTokenTheServiceRefuses)
{
    // A transport the caller set up alone: SOAP 1.1, the token as the header object writes it.
    auto rio = std::make_shared<soap::THTTPRIO>();
    // The header object alone writes the token with the envelope's prefix, as SOAP-ENV:Token;
    // turning that into the element the service reads is the work of the hook, which this
    // transport does not have.
    rio->HeaderObjects.append(std::make_shared<TSOAPCredentials>(TmsSimulator::defaultToken()));
    auto mdfe = mdfe::GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"), rio);
    const auto r = mdfe->SolicitarEncerramentoMDFePorChaveCTe(QString());
    ASSERT_TRUE(r);
    // The call is copied out with auto, so it stays valid whether calls() returns a reference or a
    // temporary list.
    const auto call = sim.calls().back();
    EXPECT_EQ(call.version, QStringLiteral("1.1"));
    EXPECT_EQ(call.contentType, QStringLiteral("text/xml; charset=utf-8"));
    // In SOAP 1.1 the action travels in a header of its own, so the content type above carries
    // only the charset.
    EXPECT_TRUE(call.soapActionHeader);
    EXPECT_EQ(call.action, QStringLiteral("http://tempuri.org/IMDFe/SolicitarEncerramentoMDFePorChaveCTe"));
    EXPECT_TRUE(rio->LastRequest.contains("<SOAP-ENV:Header><SOAP-ENV:Token>" + TmsSimulator::defaultToken().toUtf8() + "</SOAP-ENV:Token>"));
    EXPECT_TRUE(rio->LastRequest.contains("xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""));
    // Without the workflow's rewrite the service finds no token: a refusal, as a normal reply.
    EXPECT_EQ(r->CodigoMensagem(), TmsSimulator::refusalCode());
    EXPECT_FALSE(r->Status());
    EXPECT_FALSE(r->Objeto_Specified());

    // This transport comes from the workflow's object, so its token is rewritten and does reach
    // the service: the simulator records "outro-token" and refuses its value, with a message to
    // match.
    TTransporteTMS errado(QStringLiteral("outro-token"));
    auto nfe = nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), errado.NovoHTTPRIO());
    const auto e = nfe->EnviarArquivoXMLNFe(QByteArrayLiteral("<NFe/>"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CodigoMensagem(), TmsSimulator::refusalCode());
    EXPECT_EQ(e->Mensagem(), QStringLiteral("Token de integração inválido."));
    EXPECT_EQ(sim.calls().back().token, QStringLiteral("outro-token"));

    // The loads service answers under the same base address, with its WSDL.
    const net::HttpResponse wsdl = net::HttpClient().get(sim.serviceUrl() + QStringLiteral("/Cargas.svc?wsdl"));
    EXPECT_EQ(wsdl.status, 200);
    EXPECT_TRUE(wsdl.body.contains("name=\"BasicHttpBinding_ICargas\""));
}

// Sends a file whose bytes are not UTF-8 text and checks that they arrive unchanged as base64 and
// that the service's token for the file is returned.
TEST_F(Tms, FileBytesGoAsBase64AndTheTokenComesBack)
{
    auto rio = transporte.NovoHTTPRIO();
    auto nfe = nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), rio);
    const QString xml = QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe35261211222333000181550010000000011000000017\"><ide><nNF>1</nNF></ide>"
                                       "<emit><xNome>Açougue</xNome></emit></infNFe></NFe></nfeProc>");
    // The length counts 16-bit units, hence the doubling to get bytes. On a little-endian machine
    // "<" becomes 3C 00, so the array is full of zero bytes that could not stand in XML as text.
    const QByteArray utf16(reinterpret_cast<const char *>(xml.utf16()), xml.size() * 2);
    const auto r = nfe->EnviarArquivoXMLNFe(utf16);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Objeto(), QStringLiteral("NFE-000001"));
    // The base64 alphabet has no character that XML escapes, so the encoded text can be searched
    // for directly in the request.
    EXPECT_TRUE(rio->LastRequest.contains("<arquivo>" + utf16.toBase64() + "</arquivo>"));
    const QList<const soap::TListInfo *> lists(nfe::ServicoINFe().Lists, nfe::ServicoINFe().Lists + nfe::ServicoINFe().ListCount);
    // The name is wrapped in a QByteArray so that its text is compared; comparing the bare
    // pointers would test addresses.
    const auto stream = std::find_if(lists.begin(), lists.end(), [](auto *l) { return QByteArray(l->Name) == "StreamBody"; });
    // This has to come before the iterator is dereferenced below, since a missing entry leaves it
    // at the end of the list.
    ASSERT_NE(stream, lists.end());
    EXPECT_EQ(QString::fromUtf8((*stream)->Namespace), soap::MessageNamespace());
}

// Follows the factory through its sources of an address: no setting, the setting alone, and the
// setting with the WSDL. It ends with the lifetime of a transport the factory makes itself.
TEST_F(Tms, FactoriesTakeTheDefaultAddressFromTheSetting)
{
    // The inner catch checks that the message names the missing setting, then rethrows; without
    // the rethrow EXPECT_THROW would see no exception and fail.
    EXPECT_THROW(
        try { nfe::GetINFe(); } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("tms/endereco"))) << e.Message().toStdString();
            throw;
        },
        Exception);

    // The setting is only a base address, given here with a trailing slash; the expected URL below
    // shows that the factory adds the service's path without doubling the slash.
    sys::setSetting(QStringLiteral("tms/endereco"), sim.hostUrl() + QStringLiteral("/"));
    TTransporteTMS t(TmsSimulator::defaultToken());
    auto rio = t.NovoHTTPRIO();
    auto nfe = nfe::GetINFe(false, QString(), rio);
    EXPECT_EQ(rio->URL, sim.serviceUrl() + QStringLiteral("/NFe.svc"));
    const auto r = nfe->BuscarCargasAguardandoNotasFiscais(0, 10, QString());
    ASSERT_TRUE(r);
    EXPECT_EQ(sim.calls().back().service, QStringLiteral("NFe"));

    // With the WSDL: the service's port of the WSDL at the endpoint gives the address.
    auto rioWsdl = t.NovoHTTPRIO();
    // With the WSDL the factory fills in the location, service and port and leaves URL empty, so
    // the address comes from the WSDL; ResolvedURL is read only after a call has gone out.
    auto cte = cte::GetICTe(true, QString(), rioWsdl);
    EXPECT_EQ(rioWsdl->WSDLLocation, sim.serviceUrl() + QStringLiteral("/CTe.svc?wsdl"));
    EXPECT_EQ(rioWsdl->Service, QStringLiteral("CTe"));
    EXPECT_EQ(rioWsdl->Port, QStringLiteral("BasicHttpBinding_ICTe"));
    EXPECT_TRUE(rioWsdl->URL.isEmpty());
    ASSERT_TRUE(cte->BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(0, 5));
    EXPECT_EQ(sim.calls().back().service, QStringLiteral("CTe"));
    EXPECT_EQ(rioWsdl->ResolvedURL(), sim.serviceUrl() + QStringLiteral("/CTe.svc"));

    // Without a transport of the caller's the factory makes one that the interface keeps.
    const int before = soap::THTTPRIO::LiveInstances();
    {
        // The interface is the sole owner of the transport made here, so the count rises by one
        // and falls back when the block ends. The two transports above are still alive and already
        // included in before.
        auto mdfe = mdfe::GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"));
        EXPECT_EQ(soap::THTTPRIO::LiveInstances(), before + 1);
    }
    EXPECT_EQ(soap::THTTPRIO::LiveInstances(), before);
}

// When a factory rejects an address it must leave nothing behind: its own transport is destroyed,
// while one supplied by the caller survives with its address as it was.
TEST_F(Tms, FailedBindingDestroysOnlyTheTransportItMade)
{
    const int before = soap::THTTPRIO::LiveInstances();
    // Three ways to be unusable: a scheme that is not HTTP, no scheme at all, and an empty host
    // between the slashes.
    for (const QString &bad : {QStringLiteral("ftp://127.0.0.1/NFe.svc"), QStringLiteral("NFe.svc"), QStringLiteral("http:///NFe.svc")}) {
        EXPECT_THROW(nfe::GetINFe(false, bad), Exception) << bad.toStdString();
        EXPECT_EQ(soap::THTTPRIO::LiveInstances(), before) << bad.toStdString();
    }
    auto mine = std::make_shared<soap::THTTPRIO>();
    mine->URL = QStringLiteral("http://127.0.0.1:1/antes");
    EXPECT_THROW(nfe::GetINFe(false, QStringLiteral("nada"), mine), Exception);
    // A count of one means the factory kept no copy of the pointer when it threw, so the caller is
    // again the only owner.
    EXPECT_EQ(mine.use_count(), 1);
    EXPECT_EQ(mine->URL, QStringLiteral("http://127.0.0.1:1/antes"));
}

// Registering a service twice must add no types, and the tables of the three services must agree
// with what the registries then return.
TEST_F(Tms, RegisteredOnceAndAgainHarmlessly)
{
    const int count = soap::RemClassRegistry().TypedCount();
    nfe::RegistraINFe();
    cte::RegistraICTe();
    mdfe::RegistraIMDFe();
    soap::InvRegistry().RegisterService(nfe::ServicoINFe());
    EXPECT_EQ(soap::RemClassRegistry().TypedCount(), count);
    for (const soap::TServiceInfo *s : {&nfe::ServicoINFe(), &cte::ServicoICTe(), &mdfe::ServicoIMDFe()}) {
        const soap::TInterfaceInfo i = soap::InvRegistry().Interface(QString::fromUtf8(s->Interface));
        EXPECT_EQ(i.Namespace, QStringLiteral("http://tempuri.org/"));
        EXPECT_EQ(i.Encoding, QStringLiteral("utf-8"));
        EXPECT_EQ(i.Style, soap::TSOAPStyle::DocumentLiteral);
        EXPECT_EQ(i.ActionFor(QStringLiteral("Op")), QStringLiteral("http://tempuri.org/") + s->Interface + QStringLiteral("/Op"));
        for (int k = 0; k < s->TypeCount; ++k)
            EXPECT_TRUE(soap::RemClassRegistry().IsRegistered(s->Types[k])) << s->Types[k]->ClassName;
        for (int k = 0; k < s->EnumCount; ++k)
            EXPECT_TRUE(soap::RemClassRegistry().IsRegistered(s->Enums[k])) << s->Enums[k]->Name;
        // The reply's element is named after its operation, so IntegrarNotasFiscais is read from
        // IntegrarNotasFiscaisResult. An entry with another name would break that pairing.
        for (int k = 0; k < s->OperationCount; ++k)
            EXPECT_EQ(QByteArray(s->Operations[k].ResultName), QByteArray(s->Operations[k].Name) + "Result");
    }
    EXPECT_EQ(QByteArray(mdfe::ServicoIMDFe().Guid), "{5C66A51F-2581-396D-29FE-2EF0CA825275}");
    // Each type has its element class, under the same XML name and namespace.
    const soap::TServiceInfo &s = nfe::ServicoINFe();
    // The table holds adjacent pairs, a type and then its element class, and its order must stay
    // so: with four entries the loop compares 0 with 1 and 2 with 3. The bound on k + 1 keeps the
    // second index inside the table.
    for (int k = 0; k + 1 < s.TypeCount; k += 2) {
        EXPECT_STREQ(s.Types[k]->XSName, s.Types[k + 1]->XSName);
        EXPECT_STREQ(s.Types[k]->Namespace, s.Types[k + 1]->Namespace);
    }
    // The digit at the end of the C++ class name does not reach the wire, where the element is
    // called Empresa.
    nfe::Empresa2 elemento;
    EXPECT_STREQ(elemento.TypeInfo()->XSName, "Empresa");
    EXPECT_STREQ(elemento.TypeInfo()->Namespace, "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor");
    // A real call after the repeated registration shows that the binding still works, beyond the
    // counts being equal.
    ASSERT_TRUE(nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO())
                    ->BuscarCargasAguardandoNotasFiscais(0, 1, QString()));
}

// Runs four failures against the same simulator, each with a setup step and a test of the
// exception. The simulator keeps its state from one case to the next, so their order matters and a
// later case clears what an earlier one set.
TEST_F(Tms, FaultsHttpErrorsAndTransportFailuresRaiseWithTheirMessage)
{
    struct Case {
        const char *what;
        std::function<void(soap::THTTPRIO &)> setUp;
        std::function<bool(const Exception &)> expected;
    };
    ClosedPort closed;
    const std::vector<Case> cases = {
        {"SOAP fault",
         [&](soap::THTTPRIO &) { sim.fault(QStringLiteral("Carga 5001 não encontrada")); },
         [](const Exception &e) {
             // A cast of the pointer gives null for another exception type, so the check returns
             // false and the case is reported with its message instead of throwing again.
             auto *f = dynamic_cast<const soap::ERemotableException *>(&e);
             return f && e.Message() == QStringLiteral("Carga 5001 não encontrada") && f->FaultCode == QStringLiteral("s:Receiver");
         }},
        {"HTTP 500 without an envelope",
         [&](soap::THTTPRIO &) {
             // Removes the fault left by the case before, so that the reply is the plain HTTP
             // error.
             sim.fault(QString());
             sim.httpError(500, QByteArrayLiteral("<html><body>Runtime Error</body></html>"));
         },
         [&](const Exception &e) {
             // A body that is no SOAP envelope must not pass as a fault of the service; the caller
             // gets the status and the address instead.
             return !dynamic_cast<const soap::ERemotableException *>(&e) && e.Message().contains(QStringLiteral("(500)"))
                    && e.Message().contains(sim.serviceUrl());
         }},
        {"refused connection",
         [&](soap::THTTPRIO &rio) { rio.URL = closed.url() + QStringLiteral("/ZAZ.WebService/NFe.svc"); },
         [](const Exception &e) {
             auto *n = dynamic_cast<const net::ENetError *>(&e);
             return n && n->Kind() == net::NetErrorKind::Refused && e.Message().startsWith(QStringLiteral("Socket Error # 10061"));
         }},
        {"time-out",
         [&](soap::THTTPRIO &rio) {
             // Clears the HTTP 500 set two cases earlier, which is still in force because the
             // refused connection did not touch the simulator.
             sim.httpError(0, {});
             // The reply is held back for 2000 against a read limit of 300, a gap wide enough for
             // a slow machine to time out just the same.
             sim.delay(2000);
             rio.HTTPWebNode.ReadTimeout = 300;
         },
         [](const Exception &e) {
             auto *n = dynamic_cast<const net::ENetError *>(&e);
             return n && n->Kind() == net::NetErrorKind::TimedOut && !e.Message().isEmpty();
         }},
    };
    for (const Case &c : cases) {
        // A new transport for each case, so a changed address or time-out does not pass on to the
        // next.
        auto rio = transporte.NovoHTTPRIO();
        auto nfe = nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), rio);
        // The setup has to follow the factory, which writes the transport's URL and would
        // overwrite the one a case puts there.
        c.setUp(*rio);
        try {
            (void)nfe->EnviarArquivoXMLNFe(QByteArrayLiteral("x"));
            // This records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const Exception &e) {
            EXPECT_TRUE(c.expected(e)) << c.what << ": " << e.Message().toStdString();
        }
    }
}

// Checks the rewriting on plain text, with no simulator or transport, first through the static
// functions and then through the hooks that also fill the log.
TEST(TmsHooks, RewriteTheWrittenRequestAsTheServiceReadsIt)
{
    // One sample for each rule: the prefixed token, a Produto without a namespace, an empty
    // Motorista, and a Produto that already declares one and must come out unchanged.
    const QByteArray written = "<SOAP-ENV:Header><SOAP-ENV:Token>abc</SOAP-ENV:Token></SOAP-ENV:Header>"
                               "<a><Produto><x/></Produto><Motorista></Motorista><Produto xmlns=\"y\"/></a>";
    const QByteArray sent = TTransporteTMS::ReescreveRequisicao(written);
    EXPECT_EQ(sent, "<SOAP-ENV:Header><Token xmlns=\"Token\">abc</Token></SOAP-ENV:Header><a>"
                    "<Produto xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido\"><x/></Produto>"
                    "<Motorista xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\"></Motorista>"
                    "<Produto xmlns=\"y\"/></a>");
    // The first 52 characters reach just past the token's element: 17 for the header tag, 21 and 8
    // for the token's tags and 6 of the closing tag. Had "abc" stayed, the cut would fall three
    // characters earlier in the text.
    EXPECT_EQ(TTransporteTMS::SemToken(QString::fromUtf8(sent)).left(52), QStringLiteral("<SOAP-ENV:Header><Token xmlns=\"Token\"></Token></SOAP"));

    // The hooks of the workflow's object do the same as those of its transports.
    TTransporteTMS t(QStringLiteral("segredo"));
    QByteArray request = "<SOAP-ENV:Token>segredo</SOAP-ENV:Token>";
    // The hook changes the request in place, so the caller sends the rewritten text with its
    // token, while the log keeps a copy without it.
    t.httpRioBeforeExecute(QStringLiteral("Op"), request);
    EXPECT_EQ(request, "<Token xmlns=\"Token\">segredo</Token>");
    EXPECT_EQ(t.RequisicaoLog(), QStringLiteral("<Token xmlns=\"Token\"></Token>"));
    QByteArray response = "<r/>";
    // The response is only recorded: the hook receives it by the same kind of argument but leaves
    // it as it came.
    t.httpRioAfterExecute(QStringLiteral("Op"), response);
    EXPECT_EQ(response, "<r/>");
    EXPECT_EQ(t.RespostaLog(), QStringLiteral("<r/>"));
}
