// The slip members of the registration body: a fixture title's JSON equal to its golden file
// (accents, a dash, the euro sign and a literal backslash-u kept as sent), the members' order and
// defaults, the instruction messages and the print request.
#include "Classes/GBBoleto/UDeDadosParaJSON.h"
#include "PlugBoletoFixture.h"
#include "../support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const char kObservacao[] =
    "Após o vencimento cobrar multa de R$ <valor_multa>.\r\n<dias protesto>.<valor abatimento> Referente à nota <numero nota>, "
    "pedido <numero pedido>, cliente <codigo cliente>/<codigo agente>. Esta frase é bem mais longa do que setenta caracteres e por "
    "isso será cortada no limite. Texto final sem ponto";

}  // namespace

class JSONBoleto : public PlugBoleto {
protected:
    void SetUp() override
    {
        PlugBoleto::SetUp();
        host(QString::fromUtf8("UPDATE NOVRA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Açougue Ávila – Carnes € Ltda \\u00e9 \"SJ\"' WHERE CODIGO_CLIENTE = 90"));
        host("UPDATE NOVRA_FIN.CARTEIRA SET DIAS_PROTESTO = 5");
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 12345.6, MULTA = 2, CODIGO_REPRESENTANTE = 7 WHERE SEQUENCIAL_TITULO_RECEBER = 502");
        host("UPDATE NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 3001 WHERE SEQUENCIAL_TITULO_RECEBER = 502");
        host("UPDATE NOVRA_FIN.BANCO SET OBSERVACAO_BOLETO = :o WHERE CODIGO_BANCO = 341", {{"o", QString::fromUtf8(kObservacao)}});
    }
    std::unique_ptr<TQuery> parametros(int titulo)
    {
        auto q = NovaConsulta(SqlParametrosPlugBoleto());
        q->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
        q->ParamByName("DATA_BASE")->SetAsDate(QDate::currentDate());
        q->ParamByName("TITULO_RECEBER")->SetAsInteger(titulo);
        q->Open();
        return q;
    }
};

TEST_F(JSONBoleto, TitleBodyEqualsGoldenFile)
{
    auto q = parametros(502);
    ASSERT_EQ(q->RecordCount(), 1);
    const QByteArray corpo = MontarJSONBoletos(q.get(), observacao().get());
    QFile golden(testFixturePath("boleto/fixtures/plugboleto/titulo_502.json"));
    if (qEnvironmentVariableIsSet("NOVRA_ATUALIZA_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(corpo + '\n'), golden.close();
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(corpo, golden.readAll().trimmed());

    // What the service reads back: the name's capital A-acute plain, everything else as typed.
    const QJsonObject o = QJsonDocument::fromJson(corpo).array().at(0).toObject();
    EXPECT_EQ(o.value("SacadoNome").toString(), QString::fromUtf8("Açougue Avila – Carnes € Ltda \\u00e9 \"SJ\""));
    EXPECT_EQ(o.value("TituloValor").toString(), "12.345,60");
    EXPECT_EQ(o.value("TituloMensagem01").toString(), "Apos o vencimento cobrar multa de R$ 246,91.");
    EXPECT_EQ(o.value("TituloMensagem02").toString(), "Sujeito a Protesto apos 5 dias do Vencimento.");
    EXPECT_EQ(o.value("TituloMensagem03").toString(), "Referente a nota 4711, pedido 88, cliente 90/7.");
    EXPECT_EQ(o.value("TituloMensagem04").toString(), "Esta frase e bem mais longa do que setenta caracteres e por isso sera ");
    EXPECT_FALSE(o.contains("TituloMensagem05"));

    // Sent as it was built: one slip per request.
    IncluirBoletosPlugBoleto(nullptr, q.get(), observacao().get(), nullptr);
    ASSERT_EQ(sim->received(PlugBoletoSimulator::Registro).size(), 1u);
    EXPECT_EQ(sim->received(PlugBoletoSimulator::Registro)[0].body, corpo);
    EXPECT_EQ(sim->slips().at(0).dados.value("SacadoNome"), o.value("SacadoNome"));
    EXPECT_FALSE(idDe(502).isEmpty());
}

TEST_F(JSONBoleto, MembersKeepTheirOrderAndDefaults)
{
    const TListaCamposJSON &lista = ListaCamposBoleto();
    ASSERT_EQ(lista.size(), 58u);
    EXPECT_EQ(lista.front().NomeColunaAPI, "TituloLocalPagamento");
    EXPECT_EQ(lista.back().NomeColunaAPI, "TituloTipoCobranca");

    // A dataset without any of the columns: every member, empty, and the value 0.
    auto q = NovaConsulta("SELECT 1 X FROM DUAL");
    q->Open();
    const QByteArray corpo = MontaObjetoJSON(q.get(), lista, TCorpoJSON::Boleto).Texto();
    QByteArray esperado = "{";
    for (const TDeDadosParaJSON &m : lista)
        esperado += '"' + m.NomeColunaAPI.toLatin1() + (m.NomeColunaAPI == "TituloValor" ? "\":0," : "\":\"\",");
    esperado.chop(1);
    EXPECT_EQ(corpo, esperado + '}');

    // The print request: the print type, then the ids (numbers as numbers).
    EXPECT_EQ(MontarJSONImpressao(q.get(), {"123", "Ab9\"x"}), R"({"TipoImpressao":0,"Boletos":[123,"Ab9x"]})");
    auto tipo = NovaConsulta("SELECT 2 TIPO_IMPRESSAO_PLUGBOLETO FROM DUAL");
    tipo->Open();
    EXPECT_EQ(MontarJSONImpressao(tipo.get(), {}), R"({"TipoImpressao":2,"Boletos":[]})");
}

TEST(RemoveAcento, PlainLettersInPlaceOfAccentedOnes)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Ação é Ótima, ÇÃ ü ñ", "Acao e Otima, CA u n"},
        {"plain ASCII 123 .,;", "plain ASCII 123 .,;"},
        {"€ – ¼", "? ? ?"},
        {"", ""},
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(TFMXUtils::RemoveAcento(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;
}

// The escapes of a JSON text become the character of their last two digits; the first of the
// characters the digits give is dropped, and at most 100 are kept.
TEST(ReplaceHexToString, EscapesBecomeTheirCharacter)
{
    EXPECT_EQ(TFMXUtils::HexToString("00e9"), QString::fromUtf8("é"));
    EXPECT_EQ(TFMXUtils::HexToString("20ac"), QString(QChar(0xAC)));
    EXPECT_EQ(TFMXUtils::HexToString("41424344"), QStringLiteral("BCD"));
    EXPECT_EQ(TFMXUtils::HexToString(QString("00") + QString("41").repeated(120)), QString("A").repeated(100));
    EXPECT_EQ(TFMXUtils::HexToString(""), QString());

    const std::pair<const char *, const char *> casos[] = {
        {R"({"SacadoNome":"Jos\u00e9 \u00c1vila","x":"\u00e9\u00e9"})", R"({"SacadoNome":"José Ávila","x":"éé"})"},
        {R"({"a":"sem escapes \" \\ \n"})", R"({"a":"sem escapes \" \\ \n"})"},
        {R"(\u005cu0041)", "A"},  // the backslash an escape gives starts another escape
        {"", ""},
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;

    for (const char *ruim : {R"(x\u00zz)", R"(\u12)"}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(TFMXUtils::ReplaceHexToString(QString::fromUtf8(ruim)), Exception);
    }
}
