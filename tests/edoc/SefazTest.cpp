// The taxpayer-registry query through the document-manager simulator: the request and its
// credentials, the parsing of each kind of answer, the one-day cache and the failures.
#include "CepSoapSimulator.h"
#include "EdocFixture.h"
#include "db/DatabaseError.h"
#include "edoc/U_SEFAZ.h"
#include "sys/Settings.h"

#include <QElapsedTimer>

namespace {

using Cadastro = ManagerEdocSimulator::Cadastro;

// Plain digits, the form the simulator is keyed by. The customer row in a later test stores the
// same number punctuated, 04.252.011/0001-10.
const QString kCliente = QStringLiteral("04252011000110");

// Each test gets a fresh form and an empty registry, teaches the simulator its answers, calls
// ConsultaCNPJ and then reads the parsed reply from XMLCadastro. In these tests 0 means the entry
// that decided is enabled, 1 that it is not, and -1 that no verdict could be reached.
class Sefaz : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        // The code 1721000 is the one entrada() puts in cMun, so a reply without a usable city
        // name can still be resolved to Palmas through this row.
        host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 1, 'Palmas', 'TO', 1721000)");
        sefaz = CreateForm<TF_SEFAZ>();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the form goes while the base fixture it was created over still stands.
        delete sefaz;
        EdocFixture::TearDown();
    }

    // A complete entry, so that a test changes only the fields it is about. cSit is "1" for
    // enabled and "0" for not. The postal code has no hyphen, so a result of "77001-002" shows
    // that the form put it there.
    static Cadastro entrada(const QString &cSit, const QString &ie, const QString &nome = QStringLiteral("Açougue São Jorge Ltda"))
    {
        Cadastro c;
        c.cSit = cSit;
        c.IE = ie;
        c.xNome = nome;
        c.xFant = QStringLiteral("São Jorge");
        c.xLgr = QStringLiteral("Rua das Araras");
        c.nro = QStringLiteral("120");
        c.xBairro = QStringLiteral("Plano Diretor Sul");
        c.cMun = QStringLiteral("1721000");
        c.xMun = QStringLiteral("Palmas");
        c.CEP = QStringLiteral("77001002");
        c.xRegApur = QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
        c.CNAE = QStringLiteral("4722901");
        return c;
    }
    // Counts the rows of every document and state, so an expected 0 also covers the earlier
    // queries of the same test.
    int cache() { return hostScalar("SELECT COUNT(*) FROM NOVRA.CACHE_CADASTRO").toInt(); }

    TF_SEFAZ *sefaz = nullptr;
};

TEST_F(Sefaz, EnabledEntryIsParsedAndThePasswordGoesOnlyAsTheBasicCredential)
{
    // The ampersand and angle brackets must travel escaped and come back decoded in Nome, while
    // XML keeps the escaped text.
    Cadastro c = entrada("1", "290000011", "Açougue São Jorge & Filhos <Matriz>");
    // The complement has no field of its own in the result: it is joined to the street with a
    // comma, giving "Rua das Araras, Galpão 2".
    c.xCpl = QStringLiteral("Galpão 2");
    sim.cadastro(kCliente, {c});
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), 0);
    const TXMLCadastro &x = sefaz->XMLCadastro;
    EXPECT_EQ(x.SituacaoRetorno, "111");
    EXPECT_EQ(x.MotivoRetorno, QStringLiteral("Consulta cadastro com uma ocorrência"));
    EXPECT_EQ(x.SituacaoCadastro, "1");
    EXPECT_EQ(x.Nome, QStringLiteral("Açougue São Jorge & Filhos <Matriz>"));
    EXPECT_EQ(x.Fantasia, QStringLiteral("São Jorge"));
    EXPECT_EQ(x.CNPJ, kCliente);
    EXPECT_EQ(x.IE, "290000011");
    EXPECT_EQ(x.Endereco, QStringLiteral("Rua das Araras, Galpão 2"));
    EXPECT_EQ(x.Numero, "120");
    EXPECT_EQ(x.Bairro, "Plano Diretor Sul");
    EXPECT_EQ(x.Cidade, "Palmas");
    EXPECT_EQ(x.CEP, "77001-002");
    EXPECT_EQ(x.UF, "TO");
    EXPECT_EQ(x.CNAE, "4722901");
    // The reply is kept as the service wrote it, entities and all.
    EXPECT_TRUE(x.XML.contains("S&#227;o Jorge &amp; Filhos &lt;Matriz&gt;")) << x.XML.toStdString();
    EXPECT_EQ(sefaz->L_nome->Caption(), x.Nome);
    // The line is the parsed fields in order, parted by spaces: street with complement, number,
    // district, then city and state joined by a hyphen.
    EXPECT_EQ(sefaz->R_endereco1->text(), QStringLiteral("Rua das Araras, Galpão 2 120 Plano Diretor Sul Palmas-TO"));
    EXPECT_EQ(sefaz->L_cep->Caption(), "77001-002");
    EXPECT_EQ(sefaz->LProgresso->Caption(), QStringLiteral("Retorno: 111 - Consulta cadastro com uma ocorrência"));

    ASSERT_EQ(sim.count(), 1);
    const auto chamada = sim.chamadas().front();
    EXPECT_EQ(chamada.method, "GET");
    // The values in query are decoded; the raw target checked below shows how the space of "Grupo
    // A" was written, as a plus sign.
    EXPECT_EQ(chamada.query.value("grupo"), "Grupo A");
    EXPECT_EQ(chamada.query.value("cnpj"), QString::fromLatin1(kCnpj));
    EXPECT_EQ(chamada.query.value("cnpjconscad"), kCliente);
    EXPECT_EQ(chamada.query.value("uf"), "TO");
    EXPECT_TRUE(chamada.target.contains("grupo=Grupo+A")) << chamada.target.toStdString();
    EXPECT_TRUE(chamada.cookies.isEmpty());
    // Counted because the loop alone would also pass if no Authorization header had been sent, or
    // if it had been sent twice.
    int basic = 0;
    for (const auto &h : chamada.headers) {
        if (h.first.compare("Authorization", Qt::CaseInsensitive) == 0) {
            ++basic;
            EXPECT_EQ(h.second, "Basic " + ("faturista:" + senha).toUtf8().toBase64());
        } else {
            // Base64 hides the password from a plain search, so only the other headers can be
            // checked for its literal text.
            EXPECT_FALSE(h.second.contains(senha.toUtf8())) << h.first.toStdString();
        }
    }
    EXPECT_EQ(basic, 1);
    EXPECT_FALSE(chamada.target.contains(senha.toUtf8()));
    // A missing header gives an empty value, which fails the comparisons below instead of passing
    // unnoticed.
    auto cabecalho = [&](const char *n) {
        for (const auto &h : chamada.headers)
            if (h.first.compare(n, Qt::CaseInsensitive) == 0)
                return h.second;
        return QByteArray();
    };
    EXPECT_EQ(cabecalho("encode"), "true");
    EXPECT_EQ(cabecalho("cnpj"), kCnpj);
    EXPECT_EQ(cabecalho("grupo"), "Grupo A");
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(Sefaz, AnswersWithoutAnEnabledEntry)
{
    // A city name of "-" counts as no name: the city is then looked up by cMun, 1721000, and
    // becomes Palmas.
    Cadastro semMunicipio = entrada("1", "1");
    semMunicipio.xMun = QStringLiteral("-");
    // Neither a name nor a code the city table knows: the city stays empty, yet the verdict is
    // still 0 because the entry is enabled.
    Cadastro municipioDesconhecido = entrada("1", "1");
    municipioDesconhecido.xMun.clear();
    municipioDesconhecido.cMun = QStringLiteral("9999999");
    sim.cadastro("1", {entrada("0", "290000011")});
    sim.cadastro("2", {semMunicipio});
    sim.cadastro("3", {municipioDesconhecido});
    sim.cadastroSemEntrada("4", "999", QStringLiteral("Rejeição: Erro não catalogado"));
    // All cases run on one form, each with its own document so that no cached reply answers for
    // another. Case 2 leaves Palmas behind, so the empty city of case 3 also shows that the result
    // is reset between queries. Document 5 was never given to the simulator.
    const struct {
        const char *cnpj;
        int resultado;
        const char *situacaoRetorno;
        QString motivo;
        QString cidade;
    } casos[] = {
        {"1", 1, "111", QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("Palmas")},
        {"2", 0, "111", QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("Palmas")},  // from the city table
        {"3", 0, "111", QStringLiteral("Consulta cadastro com uma ocorrência"), QString()},
        {"4", -1, "999", QStringLiteral("Rejeição: Erro não catalogado"), QString()},
        {"5", -1, "259", QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cnpj);
        EXPECT_EQ(sefaz->ConsultaCNPJ(1, QString::fromLatin1(c.cnpj), "TO"), c.resultado);
        EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, QString::fromLatin1(c.situacaoRetorno));
        EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, c.motivo);
        EXPECT_EQ(sefaz->XMLCadastro.Cidade, c.cidade);
    }
}

TEST_F(Sefaz, SeveralEntriesStopAtTheCustomersRegistrationOrAtTheFirstEnabled)
{
    // Number and registration are stored punctuated: 29.000.002-2 has to match the reply's
    // 290000022, so the comparison cannot be of the raw texts.
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, INSCRICAO_ESTADUAL) "
         "VALUES (10, 'Açougue', '04.252.011/0001-10', 'TO', '29.000.002-2')");
    // This first entry has no address, so the postal code expected below can only come from the
    // entry where the reading stopped.
    Cadastro outra = entrada("0", "290000033", "Filial Inativa");
    outra.CEP.clear();
    outra.xLgr.clear();
    outra.cMun.clear();
    outra.xMun.clear();
    sim.cadastro(kCliente, {outra, entrada("0", "290000022", "Matriz Suspensa"), entrada("1", "290000044", "Outra Filial")});
    // The second entry carries the customer's own registration and ends the search with verdict 1,
    // although the third one is enabled.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), 1);
    EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, "112");
    EXPECT_EQ(sefaz->XMLCadastro.IE, "290000022");
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "Matriz Suspensa");
    EXPECT_EQ(sefaz->XMLCadastro.CEP, "77001-002");
    EXPECT_EQ(sefaz->L_nome->Caption(), "Matriz Suspensa");

    Cadastro comHifen = entrada("1", "290000055", "Primeira Habilitada");
    // A postal code that already has its hyphen must not get a second one.
    comHifen.CEP = QStringLiteral("77001-002");
    sim.cadastro("2", {comHifen, entrada("0", "290000022")});
    // No customer here has document "2", so the first enabled entry decides and the one after it
    // is not taken.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "2", "TO"), 0);
    EXPECT_EQ(sefaz->XMLCadastro.IE, "290000055");
    EXPECT_EQ(sefaz->XMLCadastro.CEP, "77001-002");

    // No entry matches: the last one read decides.
    sim.cadastro("3", {entrada("0", "1"), entrada("0", "2")});
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "3", "TO"), 1);
    EXPECT_EQ(sefaz->XMLCadastro.IE, "2");

    // A "112" without one complete entry gives no verdict.
    sim.queueAnswer(200, "<retConsCad><infCons><cStat>112</cStat><xMotivo>Mais de uma</xMotivo><infCad><IE>1</IE></infCons></retConsCad>");
    // The infCad element is opened but never closed, so its IE of 1 does not count as an entry.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "4", "TO"), -1);
}

TEST_F(Sefaz, RepliesAreCachedForADay)
{
    sim.cadastro(kCliente, {entrada("1", "1")});
    // The two rows stand on either side of the clean-up limit: this one is dated exactly at
    // midnight two days ago and goes, the next at noon of that same day and stays.
    host("INSERT INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('velho', 'TO', '<cStat>111</cStat>', TRUNC(SYSDATE - 2))");
    host("INSERT INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('recente', 'TO', '<cStat>111</cStat>', TRUNC(SYSDATE - 2) + 0.5)");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), 0);
    EXPECT_EQ(sim.count(), 1);
    // The write removed what is dated on or before the day before yesterday's midnight.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = 'velho'").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = 'recente'").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = :c AND UF = 'TO'", {{"c", kCliente}}).toInt(), 1);

    // Same day: the cache answers, nothing is sent, the same verdict comes back.
    sim.cadastro(kCliente, {entrada("0", "1")});
    // The simulator would now answer "0", which gives verdict 1; a 0 here can only come from the
    // stored reply.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), 0);
    EXPECT_EQ(sim.count(), 1);
    EXPECT_EQ(sefaz->XMLCadastro.Nome, QStringLiteral("Açougue São Jorge Ltda"));
    // Another state is another question.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "MA"), 1);
    EXPECT_EQ(sim.count(), 2);

    // A day later the registry is asked again, and the row replaced.
    host("UPDATE NOVRA.CACHE_CADASTRO SET DATA = SYSDATE - 1.01");
    // 1.01 days is about fourteen minutes past the limit of one day, so the row no longer serves
    // and the request goes out.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), 1);
    EXPECT_EQ(sim.count(), 3);
    // Still one row for this document and state: the new reply takes the place of the old one.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = :c AND UF = 'TO'", {{"c", kCliente}}).toInt(), 1);

    // A cached text without cStat is no answer.
    host("UPDATE NOVRA.CACHE_CADASTRO SET XML = 'sem status', DATA = SYSDATE");
    // The row is fresh by date, but its text has no status, so the registry is asked a fourth
    // time.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), 1);
    EXPECT_EQ(sim.count(), 4);
}

TEST_F(Sefaz, LongRepliesAndErrorAnswersAreNotCached)
{
    // The name alone has 4001 characters, which puts the whole reply above 4000. It must be parsed
    // in full even though it is not stored.
    const QString longa = "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><cSit>1</cSit><xNome>" +
                          QString(4001, QLatin1Char('x')) + "</xNome></infCad></infCons></retConsCad>";
    sim.queueAnswer(200, longa.toUtf8());
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "1", "TO"), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Nome.size(), 4001);
    EXPECT_EQ(cache(), 0);
    sim.queueException("EspdManNFeException", "Falha; de comunicação com a SEFAZ");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "2", "TO"), -1);
    EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, QString());
    // The semicolon inside the service's message is not carried into the text shown to the user.
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Falha de comunicação com a SEFAZ"));
    EXPECT_EQ(cache(), 0);
}

TEST_F(Sefaz, FailuresGiveNoVerdictAndNeverShowThePassword)
{
    // An enabled entry is on hand throughout, so each -1 below comes from the failure being tested
    // and not from an unknown document.
    sim.cadastro(kCliente, {entrada("1", "1")});
    sim.queueAnswer(500, "erro interno");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "HTTP/1.1 500 Internal Server Error");
    // The two spaces are right: the status between "Retorno: " and " - " is empty when no registry
    // reply was read.
    EXPECT_EQ(sefaz->LProgresso->Caption(), "Retorno:  - HTTP/1.1 500 Internal Server Error");

    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_SENHA = 'errada-123'");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), -1);
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.startsWith("HTTP/1.1 401")) << sefaz->XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.contains("errada"));
    // The right password is put back so that the time-out below is not masked by another 401.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_SENHA = :s", {{"s", senha}});

    // A silent service: the time-out ends the wait, and the window kept painting meanwhile.
    sim.delayAnswers(3000);
    sefaz->IdHTTP1.ReadTimeout = 300;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), -1);
    // The answer is held for 3000 ms and the read limit is 300 ms, so returning before 2500 ms
    // proves that the wait was cut short.
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Read timed out.");
    EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, QString());
    sim.delayAnswers(0);

    const int antes = sim.count();
    host("DELETE FROM NOVRA_NFE.PARAMETROS");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCliente, "TO"), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Parametros NFE não configurado para a empresa"));
    // Without the parameter row there is no host or credential to use, so the query ends before
    // anything is sent.
    EXPECT_EQ(sim.count(), antes);
    EXPECT_EQ(cache(), 0);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(Sefaz, QueryValuesAreEncodedAndHeadersCannotBeSplit)
{
    // Unencoded, the ampersand would end the document's value and add a second state, SP. Encoded,
    // the simulator reads the document back whole and the state remains TO.
    sim.cadastro("12&UF=SP", {entrada("1", "1")});
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "12&UF=SP", "TO"), 0);
    EXPECT_EQ(sim.chamadas().back().query.value("uf"), "TO");
    EXPECT_EQ(sim.chamadas().back().query.value("cnpjconscad"), "12&UF=SP");

    // The group is also sent as a header, where a line break would start another one. The query is
    // refused before sending, so the count does not move.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_GRUPO = :g", {{"g", "Grupo A\r\nX-Injetado: 1"}});
    const int antes = sim.count();
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "99", "TO"), -1);
    EXPECT_EQ(sim.count(), antes);
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.contains("quebras de linha"));

    // The scheme is the installation's: over https the plain service is not reached.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_GRUPO = 'Grupo A'");
    sys::setSetting("edoc/esquema", "https");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "98", "TO"), -1);
    // Unlike https, which is attempted and fails, an unknown scheme is turned down with a message
    // of its own.
    sys::setSetting("edoc/esquema", "gopher");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "97", "TO"), -1);
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.contains("Protocolo do Manager eDoc inválido"));
    sys::setSetting("edoc/esquema", "http");
    // A host written with its own scheme still reaches the service.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_HOST = 'http://127.0.0.1'");
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "12&UF=SP", "TO"), 0);
}

TEST_F(Sefaz, TagsAndEntities)
{
    // The first occurrence wins. The cases after it give an empty text: an opening tag with
    // attributes, a tag never closed, and a name that is absent though a similar one exists.
    EXPECT_EQ(TF_SEFAZ::GetValueTag("cStat", "<a><cStat>111</cStat><cStat>2</cStat></a>"), "111");
    EXPECT_EQ(TF_SEFAZ::GetValueTag("cStat", "<cStat x=\"1\">111</cStat>"), QString());
    EXPECT_EQ(TF_SEFAZ::GetValueTag("cStat", "<cStat>111"), QString());
    EXPECT_EQ(TF_SEFAZ::GetValueTag("xMun", "<ender><cMun>1</cMun></ender>"), QString());
    // Named, hexadecimal (x41 is A) and decimal (66 is B) references are decoded. Unknown names, a
    // lone ampersand, code zero and the surrogate D800 are no valid characters and stay as
    // written.
    EXPECT_EQ(TF_SEFAZ::DecodificaEntidades("A&ccedil;&atilde;o &amp; &#x41;&#66; &Eacute;&nbsp;x &bogus; & solto &#0; &#xD800;"),
              QStringLiteral("Ação & AB É\u00a0x &bogus; & solto &#0; &#xD800;"));
    // The text sought comes first; it may stand anywhere in the second, but its case must match.
    EXPECT_TRUE(TF_SEFAZ::FindString("EXCEPTION", "xEXCEPTIONx"));
    EXPECT_FALSE(TF_SEFAZ::FindString("EXCEPTION", "Exception"));
}

// Adds the postal-code service for the dialog tests: ConsultaNovoCNPJ shows the form modally, so
// the user's part is played by a callback registered before the call.
class SefazDialogo : public Sefaz {
protected:
    void SetUp() override
    {
        Sefaz::SetUp();
        sys::setSetting("cep/endpoint", cep.baseUrl() + "/");
        sys::setSetting("cep/token_inicio", randomSecret(8));
        sys::setSetting("cep/token_codigo", randomSecret(1));
        sys::setSetting("cep/token_fim", randomSecret(8));
        cep.expectToken(QString());
    }
    // As a member it is destroyed only after TearDown has run, so it outlives the form that talks
    // to it.
    CepSoapSimulator cep;
};

TEST_F(SefazDialogo, ChoosingThePostalCodeAddress)
{
    Cadastro c = entrada("0", "1");
    c.CEP = QStringLiteral("77006010");  // one the postal-code service knows
    sim.cadastro(kCliente, {c});
    // Runs while the dialog is open. It returns mrNone because the buttons it clicks set the
    // result themselves.
    modal->expect([this](TForm *) {
        EXPECT_EQ(sefaz->edDocumento->Text(), kCliente);
        EXPECT_EQ(sefaz->LTipoDocumento->Caption(), "CNPJ");
        EXPECT_TRUE(sefaz->Panel1->isHidden());
        sefaz->cmbUF->SetItemIndex(sefaz->cmbUF->Items().indexOf("TO"));
        sefaz->cxButton1->Click();
        EXPECT_FALSE(sefaz->Panel1->isHidden());
        EXPECT_TRUE(sefaz->b_confirmar->isEnabled());
        EXPECT_EQ(sefaz->LProgresso->Caption(), QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
        EXPECT_EQ(sefaz->R_endereco2->text(), "Quadra 104 Sul Rua SE 5 Plano Diretor Sul Palmas-TO");
        // The choice has to be made before confirming, since confirming copies the chosen address
        // into XMLCadastro.
        sefaz->R_endereco2->SetChecked(true);
        sefaz->b_confirmar->Click();
        return mrNone;
    });
    // Not enabled, but the lookup found the postal code: 0, as the dialog answers it.
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, kCliente), 0);
    EXPECT_EQ(sefaz->ModalResult(), mrOk);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "Quadra 104 Sul Rua SE 5");
    // The registry's number 120 belongs to the other address and is not kept with the chosen one.
    EXPECT_EQ(sefaz->XMLCadastro.Numero, QString());
    EXPECT_EQ(sefaz->XMLCadastro.Cidade, "Palmas");
}

TEST_F(SefazDialogo, UnknownPostalCodeAndUnreachableServices)
{
    Cadastro c = entrada("1", "1");
    c.CEP = QStringLiteral("77999999");
    sim.cadastro(kCliente, {c});
    modal->expect([this](TForm *) {
        sefaz->cxButton1->Click();
        EXPECT_EQ(sefaz->LProgresso->Caption(), QStringLiteral("CEP não encontrado!"));
        // With no address found there is nothing to choose, but the registry's own can still be
        // confirmed, which gives 3.
        EXPECT_FALSE(sefaz->R_endereco2->isEnabled());
        EXPECT_FALSE(sefaz->Panel1->isHidden());
        sefaz->b_confirmar->Click();
        return mrNone;
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, kCliente), 3);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "Rua das Araras");

    // The postal-code service fails: asked to try again, the user says yes, then no.
    cep.failWith("Serviço indisponível");
    // The same form is shown again, and the failed search above left this option disabled.
    sefaz->R_endereco2->setEnabled(true);
    // The answers are used in order: yes to the first click, which leaves the dialog open for
    // another try, and no to the second, which cancels it.
    dialogs->expect(IDYES);
    dialogs->expect(IDNO);
    modal->expect([this](TForm *) {
        // Caught here so that the callback can go on to the second click.
        EXPECT_THROW(sefaz->cxButton1->Click(), EAbort);  // stops silently, the dialog open
        EXPECT_TRUE(sefaz->isVisible());
        EXPECT_EQ(sefaz->ActiveControl(), sefaz->cmbUF);
        sefaz->cxButton1->Click();
        return mrNone;
    });
    // 9 tells a cancelled search with a usable registry reply from the -1 below, where the user
    // also says no but the registry gave nothing.
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, kCliente), 9);
    EXPECT_EQ(sefaz->ModalResult(), mrCancel);
    ASSERT_EQ(textos().size(), 2);
    EXPECT_EQ(textos()[0], QStringLiteral("Deseja efetuar nova consulta?"));
    // Without a usable registry answer: -1, and the same question.
    dialogs->expect(IDNO);
    // A document not asked for before, so no cached reply can stand in for the failed one.
    sim.queueAnswer(503, "fora");
    modal->expect([this](TForm *) {
        sefaz->cxButton1->Click();
        return mrNone;
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "outro"), -1);
}

}  // namespace
