// The postal-code lookup against the SOAP simulator, with random token settings.
#include "CepSoapSimulator.h"
#include "ModuleFixture.h"
#include "NetFixture.h"
#include "framework/U_CEP.h"
#include "net/Soap.h"
#include "sys/Settings.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>

namespace {

// Checks the lookup class below the dialog: how the installation identifies itself, what is sent
// to the service, and what an answer leaves in Dados and in the city and postal-code tables. SetUp
// stores random token parts and a company row, then tells the simulator which token to accept.
// Consulta reports by number, 0 for found, -1 for no address and 9 for a failed call, while
// Localiza returns a list and lets errors through. The last test also goes beneath the class, to
// the SOAP registries and a proxy built from the WSDL.
class Cep : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        inicio = randomSecret(12);
        fim = randomSecret(10);
        codigo = randomSecret(1);
        // The address ends in a slash here and not in the dialog's fixture, so both spellings of
        // the setting are used.
        sys::setSetting("cep/endpoint", sim.baseUrl() + "/");
        sys::setSetting("cep/token_inicio", inicio);
        sys::setSetting("cep/token_codigo", codigo);
        sys::setSetting("cep/token_fim", fim);
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Frigorífico Modelo Ltda', '11.222.333/0001-81')");
        // Must come after the three token parts are drawn, because the expected token is built
        // from them.
        sim.expectToken(tokenEsperado());
    }

    // Computes the token apart from TokenCliente, from the fixture's own copies of the parts. A
    // test can therefore change a setting and still compare with the token of the original values.
    QString tokenEsperado() const
    {
        const QByteArray texto = (inicio + database.databaseName().toUpper() + QStringLiteral("11222333000181") + codigo + fim).toLatin1();
        return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex().toUpper());
    }
    int count(const char *table) { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(); }

    CepSoapSimulator sim;
    QString inicio, fim, codigo;
};

TEST_F(Cep, IdentityTokenAndClientDescription)
{
    // The database's name and the company's CNPJ digits.
    EXPECT_EQ(IdentificacaoInstalacao(), database.databaseName().toUpper() + QStringLiteral("11222333000181"));
    EXPECT_EQ(TokenCliente(IdentificacaoInstalacao()), tokenEsperado());
    // Picks a code that differs whatever was drawn: A becomes B and anything else becomes A. A
    // fixed letter would sometimes equal the random one and leave the token unchanged.
    sys::setSetting("cep/token_codigo", codigo == "A" ? "B" : "A");
    EXPECT_NE(TokenCliente(IdentificacaoInstalacao()), tokenEsperado());
    // The key is removed, not emptied: a missing part must raise an exception instead of giving a
    // token made from the rest. The temporary QSettings writes its change when it is destroyed at
    // the end of the statement.
    QSettings(sys::settingsFile(), QSettings::IniFormat).remove("cep/token_fim");
    EXPECT_THROW(TokenCliente(IdentificacaoInstalacao()), Exception);

    // The values after SR, CL and U vary with the machine, so the pattern takes any text without
    // blanks there; the database and the user code are fixed.
    const QRegularExpression form(QStringLiteral("^SR:(\\S+) CL:(\\S+) DB:%1 U:(\\S+) UC:FATURISTA$").arg(database.databaseName()));
    const QRegularExpressionMatch m = form.match(InformacaoCliente());
    ASSERT_TRUE(m.hasMatch()) << InformacaoCliente().toStdString();
    EXPECT_EQ(m.captured(1), QSysInfo::machineHostName());

    host("DELETE NOVRA_FIS.EMPRESA");
    // Without a company row the whole identity is empty, not just the database name without
    // digits.
    EXPECT_EQ(IdentificacaoInstalacao(), QString());
}

TEST_F(Cep, FoundAddressFillsDadosAndGrowsTheTables)
{
    TConsultaCEP cep;
    ASSERT_EQ(cep.Consulta("77001-002"), 0);
    EXPECT_EQ(cep.Dados.CEP, "77001-002");
    EXPECT_EQ(cep.Dados.CodigoMunicipio, "1721000");
    EXPECT_EQ(cep.Dados.Endereco, "Quadra 103 Norte Avenida LO 2");
    EXPECT_EQ(cep.Dados.UF, "TO");
    EXPECT_EQ(cep.Dados.Municipio, "Palmas");
    EXPECT_EQ(cep.Dados.Bairro, "Plano Diretor Norte");
    EXPECT_GT(cep.Dados.IDCidade, 0);

    const auto calls = sim.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "ConsultaCep");
    // The quotes belong to the header's value, as SOAP 1.1 writes it.
    EXPECT_EQ(calls[0].soapAction, "\"urn:U_ZVK-IZVKCep#ConsultaCep\"");
    // The caller passes 77001-002 but the service gets the eight digits alone.
    EXPECT_EQ(calls[0].params.value("cep"), "77001002");
    EXPECT_EQ(calls[0].params.value("pHashAut"), tokenEsperado());
    EXPECT_EQ(calls[0].params.value("pInfo"), InformacaoCliente());

    auto cidade = host("SELECT ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE FROM NOVRA_FIN.CIDADE").result.rows;
    ASSERT_EQ(cidade.size(), 1u);
    EXPECT_EQ(cidade[0][0].toDouble(), cep.Dados.IDCidade);
    // A new city gets the same number in ID_CIDADE and CODIGO.
    EXPECT_EQ(cidade[0][1].toDouble(), cep.Dados.IDCidade);
    EXPECT_EQ(cidade[0][2].toString(), "Palmas");
    EXPECT_EQ(cidade[0][3].toString(), "TO");
    // Dados holds the IBGE code as text, the table as a number.
    EXPECT_EQ(cidade[0][4].toInt(), 1721000);
    auto linha = host("SELECT CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO FROM NOVRA_FIN.CEP").result.rows;
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(linha[0][0].toString(), "77001-002");
    EXPECT_EQ(linha[0][1].toString(), "Quadra 103 Norte Avenida LO 2");
    EXPECT_EQ(linha[0][2].toDouble(), cep.Dados.IDCidade);
    EXPECT_EQ(linha[0][3].toString(), "Plano Diretor Norte");

    // The same city adds only the postal code; a known postal code adds nothing.
    const double palmas = cep.Dados.IDCidade;
    ASSERT_EQ(cep.Consulta("77006-010"), 0);
    EXPECT_EQ(cep.Dados.IDCidade, palmas);
    // This postal code was stored by the first lookup, so after three lookups the table holds two
    // rows.
    ASSERT_EQ(cep.Consulta("77001-002"), 0);
    EXPECT_EQ(count("NOVRA_FIN.CIDADE"), 1);
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 2);

    // A city the firm already has under the same state and name keeps its id.
    host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (900, 900, 'Gurupi', 'TO')");
    ASSERT_EQ(cep.Consulta("77403-010"), 0);
    // The match is by state and name, so Gurupi keeps 900 and the table ends with two cities:
    // Palmas and this one.
    EXPECT_EQ(cep.Dados.IDCidade, 900);
    EXPECT_EQ(count("NOVRA_FIN.CIDADE"), 2);
}

TEST_F(Cep, NotFoundMalformedAndFailingLookups)
{
    ClosedPort fechada;
    // The cases run in order and their arrange steps are not undone: the token and endpoint
    // settings stay changed. A case that needs a working service must stand before those that
    // break it.
    struct Case {
        const char *name;
        QString cep;
        std::function<void()> arrange;
        int expected;
        size_t calls;  // requests the service saw
    } cases[] = {
        {"desconhecido", "99999-999", [] {}, -1, 1},
        {"sem hífen", "77001002", [] {}, -1, 0},
        {"hífen fora do lugar", "770010-02", [] {}, -1, 0},
        {"vazio", "", [] {}, -1, 0},
        {"falha do serviço", "77001-002", [&] { sim.failWith("Base de CEP em manutenção"); }, 9, 1},
        {"token recusado", "77001-002", [&] { sys::setSetting("cep/token_inicio", randomSecret(12)); }, 9, 1},
        {"serviço fora do ar", "77001-002", [&] { sys::setSetting("cep/endpoint", fechada.url()); }, 9, 0},
        {"sem endereço configurado", "77001-002", [&] { QSettings(sys::settingsFile(), QSettings::IniFormat).remove("cep/endpoint"); }, 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The simulator's list grows across the cases, so each one counts only the requests added
        // since this point.
        const size_t before = sim.calls().size();
        c.arrange();
        TConsultaCEP cep;
        // A postal code without its hyphen in the right place gives -1 with no request, while an
        // unknown one gives -1 after one request. Failures give 9, whether the service answered
        // with an error or could not be reached.
        EXPECT_EQ(cep.Consulta(c.cep), c.expected);
        EXPECT_EQ(sim.calls().size() - before, c.calls);
        EXPECT_EQ(count("NOVRA_FIN.CIDADE"), 0);
        EXPECT_EQ(count("NOVRA_FIN.CEP"), 0);
    }
}

TEST_F(Cep, TablesFollowTheCallersTransaction)
{
    TDatabase *db = DataModule_Library->Database1;
    db->StartTransaction();
    TConsultaCEP cep;
    ASSERT_EQ(cep.Consulta("65900-505"), 0);
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 1);
    // Consulta must leave the commit to its caller. Had it committed by itself, the city and the
    // postal code would survive this rollback.
    db->Rollback();
    EXPECT_EQ(count("NOVRA_FIN.CIDADE"), 0);
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 0);
}

TEST_F(Cep, AddressSearchRegistrationWsdlAndReferencedAnswers)
{
    const soap::TInterfaceInfo intf = soap::InvRegistry().Interface("IZVKCep");
    EXPECT_EQ(intf.Namespace, "urn:U_ZVK-IZVKCep");
    EXPECT_EQ(intf.Guid, "{FBC15975-7967-BAC4-3087-4AD43087F34B}");
    // The action is the namespace, a # and the method name.
    EXPECT_EQ(intf.ActionFor("ConsultaEndereco"), "urn:U_ZVK-IZVKCep#ConsultaEndereco");
    // Stops the test if the class is not registered, because the next line dereferences the
    // result.
    ASSERT_TRUE(soap::RemClassRegistry().Find("CepStruct"));
    EXPECT_EQ(soap::RemClassRegistry().Find("CepStruct")->Namespace, "urn:ActionWebService");
    EXPECT_EQ(soap::RemClassRegistry().Find("CepStructArray")->ItemClass, "CepStruct");

    TConsultaCEP cep;
    // The name is found in lower case too. The arguments are the state, city, address, district
    // and limit; empty ones do not narrow the search.
    const CepStructArray palmas = cep.Localiza("TO", "palmas", "", "", 30);
    ASSERT_EQ(palmas.size(), 2);
    EXPECT_EQ(TConsultaCEP::FormataCEP(palmas[0].cep), "77001-002");
    EXPECT_EQ(TConsultaCEP::FormataCEP(palmas[1].cep), "77006-010");
    EXPECT_EQ(palmas[1].bairro, "Plano Diretor Sul");
    const auto call = sim.calls().back();
    EXPECT_EQ(call.operation, "ConsultaEndereco");
    EXPECT_EQ(call.params.value("limit"), "30");
    EXPECT_EQ(call.params.value("nome_munic"), "palmas");
    EXPECT_EQ(cep.Localiza("", "", "", "Centro", 1).size(), 1);
    // No match is an empty list, not an error.
    EXPECT_TRUE(cep.Localiza("SP", "", "", "", 30).isEmpty());

    // Answers whose items point to values after the answer read the same.
    sim.useMultiRef(true);
    ASSERT_EQ(cep.Consulta("77403-010"), 0);
    EXPECT_EQ(cep.Dados.Municipio, "Gurupi");

    // Through the WSDL: the address comes from the service description.
    auto rio = std::make_shared<soap::THTTPRIO>();
    // The proxy is used directly, so the token and the digits without a hyphen are given by hand.
    // The rio object is passed in so that the addresses it worked out can be read afterwards.
    const CepStructArray r = GetIZVKCep(true, QString(), rio)->ConsultaCep(tokenEsperado(), "65900505", "teste");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nome_munic, "Imperatriz");
    // The setting ends in a slash, yet the location must be the base address plus the path, with
    // no slash doubled.
    EXPECT_EQ(rio->WSDLLocation, sim.baseUrl() + CepSoapSimulator::wsdlPath());
    EXPECT_EQ(rio->ResolvedURL(), sim.baseUrl() + CepSoapSimulator::soapPath());

    // A fault reaches the caller of the search as the service's text.
    sim.failWith("Consulta por endereço indisponível");
    try {
        // Unlike Consulta, which turns a fault into 9, Localiza lets the exception out.
        cep.Localiza("TO", "", "", "", 30);
        FAIL();
    } catch (const soap::ERemotableException &e) {
        EXPECT_EQ(e.Message(), "Consulta por endereço indisponível");
    }
}

}  // namespace
