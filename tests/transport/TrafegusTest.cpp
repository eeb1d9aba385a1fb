// The Trafegus operations of the trip-monitoring workspace against the provider's simulator: the
// look-ups and registrations of vehicle, driver, assistant and carrier, the trip document and its
// insertion, the trip made effective or cancelled, the updates, and the whole chains of the
// workspace's buttons.
#include "ModuleFixture.h"
#include "MonitoramentoSimulator.h"

#include "sys/Settings.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_Trafegus.h"
#include "vcl/ComCtrls.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

namespace {

using Sim = MonitoramentoSimulator;
// LineColor() is compared with these exact RGB values, so a shade changed in the memo has to be
// changed here as well.
const QColor kVermelho(255, 0, 0), kVerde(0, 128, 0), kPreto(0, 0, 0);

// The 49 characters of the first delivery place's street ('Ç' and 'Ã' among them).
const QString kRua49 = QStringLiteral("AVENIDA DA CONCEIÇÃO APARECIDA QUADRA 104 NORTE L");

// Gives each test a seeded database, a running simulator of the provider and a way to open the
// form. The tests drive the form's operations, then look at four places: the memo's lines and
// colours, the database rows, the integration log and the requests the simulator received.
class Trafegus : public ModuleFixture {
protected:
    // Its records, trips and received requests live as long as the test and survive a new abre(),
    // so counts of requests have to be taken relative to an earlier count.
    Sim sim{Sim::Provedor::Trafegus};
    // Owned here and replaced at each abre(). It is declared after the simulator, so C++ would
    // destroy it first.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> tela;

    // Seeds one company, one load list (500) with four orders, three notes and three CT-e. The odd
    // blanks, accents and lengths in the rows are deliberate input for the expected trip document,
    // so an edit here usually needs a matching edit in that test.
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The same user and password go into the INTEGRACAO_API row below. The buttons test checks
        // the Basic header built from them on each request received.
        sim.conta(QString(), QStringLiteral("traf"), QStringLiteral("senha-traf"));
        // Must equal the setting monitoramento/trafegus_aplicacao written below, since the buttons
        // test expects this value on each request, leading zero included.
        sim.aplicacao(QStringLiteral("042"));
        // The value is the NOME of the API row inserted next, so the two strings have to stay
        // equal.
        sys::setSetting(QStringLiteral("integracao/basic_sem_tls"), QStringLiteral("Trafegus Teste"));
        sys::setSetting(QStringLiteral("monitoramento/trafegus_aplicacao"), QStringLiteral("042"));
        // Id 20 is the API number the tests pass to Autenticacao() and Operacao(), and the one
        // PARAMETROS points to. Its URL is the address of this test's own simulator.
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", 20}, {"NOME", "Trafegus Teste"}, {"URL", sim.url()},
                                                                {"USUARIO", "traf"}, {"SENHA", "senha-traf"}});
        // Incremented before use, so the fifteen resources get the ids 201 to 215.
        int id = 200;
        // Resource name and path. The look-up paths end in a slash because the document or code is
        // appended, as in /veiculo/ABC1D23, while the registrations post to the bare path.
        // ":id_viagem" is replaced by the trip's code. AtualizarViagem and cancelarViagem share
        // one path and differ in the status sent in the body.
        for (const auto &[nome, caminho] : std::vector<std::pair<const char *, const char *>>{
                 {"Authenticate", "/login"},           {"BuscarVeiculo", "/veiculo/"},         {"EnviarVeiculo", "/veiculo"},
                 {"BuscarMotorista", "/motorista/"},   {"EnviarMotorista", "/motorista"},      {"BuscarAjudante", "/ajudante/"},
                 {"EnviarAjudante", "/ajudante"},      {"BuscarTransportador", "/transportador/"}, {"EnviarTransportador", "/transportador"},
                 {"InserirViagem", "/viagem"},         {"AtualizarViagem", "/viagem/:id_viagem/status"},
                 {"cancelarViagem", "/viagem/:id_viagem/status"}, {"AtualizarVeiculo", "/veiculo/"}, {"AtualizarMotorista", "/motorista/"},
                 {"AtualizarAjudante", "/ajudante/"}})
            insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_RECURSO"), {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 20},
                                                                        {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho}});
        // Clears any row company 1 already has, so that the one inserted next is the only one that
        // can be read.
        host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        // CODIGO_PGR_PADRAO comes out as "viag_pgpg_codigo": "5" in the trip document.
        insereLinha(QStringLiteral("NOVRA_VEN.PARAMETROS"), {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}, {"LAYOUT_INTEGRACAO", "T"},
                                                            {"ID_API_CARGA_TRAFEGUS", 20}, {"CODIGO_PGR_PADRAO", 5}});
        // Same precaution as for the parameters: company 1 must have exactly the row that follows.
        host("DELETE FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
        // Becomes the "origem" of the trip. The postcode is expected there with its hyphen,
        // whereas the delivery places are expected with digits only. The CGC equals that of client
        // 900, which links the company to its coordinates.
        insereLinha(QStringLiteral("NOVRA_FIS.EMPRESA"), {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorífico Boi Dourado Ltda"},
                                                         {"NOME_FANTASIA", "Boi Dourado"}, {"ENDERECO", "Rodovia BR-153"}, {"NUMERO", "KM 112"},
                                                         {"BAIRRO", "Distrito Industrial"}, {"CIDADE", "Araguaína"}, {"UF", "TO"},
                                                         {"CEP", "77804-970"}, {"CGC", "11.222.333/0001-81"}});
        // The company's own client record gives the origin's coordinates.
        cliente(900, "Boi Dourado", "11.222.333/0001-81", "Rodovia BR-153", "KM 112", "TO", "-7.1910123456", "-48.2070");
        // Exercises the clean-up of a delivery place: the name loses its accents and is cut to 30
        // characters, ending at "LTDA". The blanks around street and number vanish in "RUA
        // GOIÁS,55" but stay in "numero", and the latitude is cut to 10 characters, "-7.1910123".
        cliente(901, "AÇOUGUE SÃO JOÃO E FILHOS LTDA ME", "12.345.678/0001-95", " RUA GOIÁS ", "  55 ", "TO", "-7.19101234567", "-48.20");
        // Address and coordinates of the client itself must not show up in the trip, because its
        // orders name delivery place 31. The -1 values would make such a mix-up visible.
        cliente(902, "CASA DE CARNES PÕE", "98.765.432/0001-10", "RUA DO CLIENTE", "1", "TO", "-1", "-1");
        // State "ex" in lower case marks a client abroad. Order 5003 goes to it, and the expected
        // document has no place for it.
        cliente(903, "BOUCHERIE PARIS", "00.000.000/0000-00", "RUE DE RIVOLI", "8", "ex", "1", "1");
        // The paying client of order 5002, whose goods go to 901. Its name and address must not
        // appear among the places.
        cliente(950, "QUEM PAGA", "11.111.111/0001-11", "RUA X", "2", "TO", "0", "0");
        // Supplies the municipality code 1721000 for place 31, which holds a city name and state
        // but no code. The names differ in case, "Palmas" here and "PALMAS" there, so the match
        // has to ignore it.
        insereLinha(QStringLiteral("NOVRA_FIN.CIDADE"), {{"ID_CIDADE", 1}, {"CODIGO", 1}, {"DESCRICAO", "Palmas"}, {"UF", "TO"},
                                                        {"CODIGO_MUNICIPIO_IBGE", 1721000}});
        // Feeds the length limits: the district is cut to 30 characters, "PLANO DIRETOR NORTE
        // QUADRA 104", and the numeric coordinates become 10-character texts, -10.18456789 giving
        // "-10.184567".
        insereLinha(QStringLiteral("NOVRA_FIN.LOCAL_ENTREGA"), {{"SEQUENCIAL_LOCAL_ENTREGA", 31}, {"CODIGO_CLIENTE", 902}, {"ENDERECO", kRua49},
                                                               {"NUMERO", "1234"}, {"BAIRRO", "PLANO DIRETOR NORTE QUADRA 104 NORTE"},
                                                               {"CIDADE", "PALMAS"}, {"UF", "TO"}, {"CEP", "77.020-000"},
                                                               {"LATITUDE", -10.18456789}, {"LONGITUDE", -48.33366612}});
        // TIPO_RODADO "03" is what the registration bodies are expected to turn into
        // "tipo_veiculo":"2".
        insereLinha(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"), {{"CODIGO_EQUIPAMENTO", 7}, {"DESCRICAO", "Scania"}, {"NUMERO_PLACA", "ABC1D23"},
                                                             {"UF_PLACA", "TO"}, {"TIPO_RODADO", "03"}});
        // Two employee rows share this person, so a code received for the driver has to be written
        // to both 71 and 72.
        pessoa(70, "Motorista Um", "12345678909", {71, 72});
        pessoa(80, "Ajudante Um", "98765432100", {81});
        // The second assistant exists to show that the look-up takes the first one and sends
        // nothing for this one.
        pessoa(85, "Ajudante Dois", "11122233344", {86});
        // The CGC keeps its punctuation in the trip and in the registration body. Its slash also
        // tests the encoding of a document inside a URL path.
        insereLinha(QStringLiteral("NOVRA_VEN.TRANSPORTADORA"), {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"RAZAO_SOCIAL", "Transportes Rio Tocantins Ltda"},
                                                                {"CGC", "07.526.557/0001-00"}, {"ID_ENTIDADE", 90}});
        // The plate has a blank here and none in equipment 7; paths and bodies are expected to
        // carry "ABC1D23". The employees 71, 81 and 86 lead to the persons 70, 80 and 85, and the
        // polyline goes unchanged into "coordenadas".
        insereLinha(QStringLiteral("NOVRA_VEN.ROMANEIO"), {{"SEQUENCIAL_ROMANEIO", 500}, {"CODIGO_EMPRESA", 1}, {"CODIGO_VEICULO", 7},
                                                          {"CODIGO_MOTORISTA", 71}, {"CODIGO_ENTREGADOR", 81}, {"CODIGO_ENTREGADOR2", 86},
                                                          {"SEQUENCIAL_TRANSPORTADORA", 4}, {"PLACA_VEICULO", "ABC 1D23"}, {"SITUACAO", "F"},
                                                          {"POLYLINE_ROTEIRIZADOR", "nvp~Fp`hqH??"}});
        // Orders by loading order: place 31 of 902, 901 by remittance, 903 abroad, 902's place again.
        pedido(5001, 902, QVariant(), 31, 1);
        // Client 950 pays and client 901 receives, so the place in the document is 901's.
        pedido(5002, 950, 901, QVariant(), 2);
        pedido(5003, 903, QVariant(), QVariant(), 3);
        // Goes to the same place as order 5001. The two are merged into one entry of "locais" with
        // two CT-e, which is why four orders give only two places.
        pedido(5004, 902, QVariant(), 31, 4);
        nota(6001, 5001, 902, 7001, 1001, 1500.5, "TO");
        nota(6002, 5002, 901, 7002, 1002, 2000, "TO");
        // The one note bound for another state, PA against the company's TO. It makes
        // "viag_ttra_codigo" come out as "2"; with the three notes inside TO the test expects "1".
        nota(6003, 5004, 902, 7003, 1003, 300.25, "PA");
        // Two authorised CT-e over 902's notes, a cancelled one over 901's.
        insereLinha(QStringLiteral("NOVRA_FIS.CTE_VIAGEM"), {{"ID_CTE_VIAGEM", 9601}, {"CODIGO_EMPRESA", 1}});
        cte(9501, 1501, 2450, "A", 9611, 7001);
        cte(9502, 1502, 320.75, "A", 9612, 7003);
        // Situation "C" keeps this CT-e out of the document, so the place of 901 is expected
        // without a "conhecimentos" key.
        cte(9503, 1503, 99, "C", 9613, 7002);
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down. Left to the destructor of the
        // unique_ptr, it would outlive what ModuleFixture::TearDown() releases.
        tela.reset();
        ModuleFixture::TearDown();
    }

    // The one name fills both RAZAO_SOCIAL and NOME_FANTAZIA. Coordinates are passed as text so
    // that their exact digits, such as the trailing zero of "-48.20", reach the document.
    void cliente(int codigo, const char *fantasia, const char *cgc, const char *endereco, const char *numero, const char *uf, const char *lat,
                 const char *lon)
    {
        insereLinha(QStringLiteral("NOVRA_FIN.CLIENTE"), {{"CODIGO_CLIENTE", codigo}, {"RAZAO_SOCIAL", QString::fromUtf8(fantasia)},
                                                         {"NOME_FANTAZIA", QString::fromUtf8(fantasia)}, {"CGC", cgc},
                                                         {"ENDERECO", QString::fromUtf8(endereco)}, {"NUMERO", numero}, {"BAIRRO", "CENTRO"},
                                                         {"CIDADE", "ARAGUAINA"}, {"UF", uf}, {"CEP", "77804-000"}, {"CODIGO_MUNICIPIO_IBGE", "1702109"},
                                                         {"REFE_LATITUDE", lat}, {"REFE_LONGITUDE", lon}});
    }
    // One person in ENTIDADE with any number of employee rows pointing to it. The provider's code
    // is stored on the employee rows, while log keys use the person's id.
    void pessoa(int entidade, const char *nome, const char *cpf, std::initializer_list<int> funcionarios)
    {
        insereLinha(QStringLiteral("NOVRA_VEN.ENTIDADE"), {{"ID_ENTIDADE", entidade}, {"NOME", nome}, {"CNPJ_CPF", cpf}});
        for (int f : funcionarios)
            insereLinha(QStringLiteral("NOVRA_RH.FUNCIONARIO"), {{"ID_FUNCIONARIO", f}, {"NOME", nome}, {"CODIGO_FUNCIONARIO", f}, {"ID_ENTIDADE", entidade}});
    }
    // A null QVariant for the remittance client or the delivery place leaves that column NULL,
    // which means the order has none.
    void pedido(int n, int cliente, const QVariant &remessa, const QVariant &local, int ordem)
    {
        insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), {{"SEQUENCIAL_PEDIDO", n}, {"SEQUENCIAL_ROMANEIO", 500}, {"CODIGO_EMPRESA", 1},
                                                        {"CODIGO_CLIENTE", cliente}, {"CODIGO_CLIENTE_REMESSA", remessa},
                                                        {"SEQUENCIAL_LOCAL_ENTREGA", local}, {"ORDEM_CARREGAMENTO", ordem}});
    }
    // Writes the outgoing note and its fiscal document, which refer to each other: ID_NOTA_FISCAL
    // in the first, SEQUENCIAL_NOTA in the second. The document's "vnfi_numero" is the number,
    // such as 1001, not either id.
    void nota(int n, int pedido, int cliente, int nf, int numero, double valor, const char *ufDestino)
    {
        insereLinha(QStringLiteral("NOVRA_MAT.NOTA_SAIDA"), {{"SEQUENCIAL_NOTA_SAIDA", n}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 500},
                                                            {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", cliente}, {"ID_NOTA_FISCAL", nf}});
        insereLinha(QStringLiteral("NOVRA_NFE.NOTA_FISCAL"), {{"ID_NOTA_FISCAL", nf}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", numero},
                                                             {"SEQUENCIAL_NOTA", n}, {"VALOR_TOTAL", valor}, {"UF_DEST", ufDestino}});
    }
    // Ties a CT-e to a note through two link rows. Note 7001, for example, leads to VIAGEM_PEDIDO
    // 9611, from there to CTE_VIAGEM_PEDIDO 9501 and so to CT-e 9501. The last link row reuses the
    // CT-e's id, and the trip 9601 is the row seeded in SetUp().
    void cte(int id, int numero, double valor, const char *situacao, int viagemPedido, int nf)
    {
        insereLinha(QStringLiteral("NOVRA_FIS.CTE"), {{"ID_CTE", id}, {"CODIGO_EMPRESA", 1}, {"NUMERO_CTE", numero}, {"SITUACAO", situacao},
                                                     {"VALOR_TOTAL", valor}, {"ID_CTE_VIAGEM", 9601}});
        insereLinha(QStringLiteral("NOVRA_FIS.VIAGEM_PEDIDO"), {{"ID_VIAGEM_PEDIDO", viagemPedido}, {"ID_CTE_VIAGEM", 9601}, {"ID_NOTA_FISCAL", nf},
                                                               {"SEQUENCIAL_ROMANEIO", 500}});
        insereLinha(QStringLiteral("NOVRA_FIS.CTE_VIAGEM_PEDIDO"), {{"ID_CTE_VIAGEM_PEDIDO", id}, {"ID_CTE", id}, {"ID_VIAGEM_PEDIDO", viagemPedido}});
    }

    // The workspace as billing opens it, with the basic credentials attached.
    TF_IntegracaoMonitoramentoViagens *abre()
    {
        // A new form starts with an empty memo, so linhas() covers just what happened since this
        // call. The database and the simulator keep their contents. The pointer returned is valid
        // until the next abre() or TearDown().
        tela.reset(CreateForm<TF_IntegracaoMonitoramentoViagens>());
        // Company and load list are set before FormShow(), so they are in place when the form's
        // opening code runs.
        tela->vCodigoEmpresa = 1;
        tela->vSequencialRomaneio = 500;
        tela->FormShow();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value. After a failed login the test is marked failed but goes
        // on.
        EXPECT_TRUE(tela->Autenticacao(20, QStringLiteral("Authenticate")));
        return tela.get();
    }
    // One operation called as its chain calls it; true when it ended by the silent abort.
    bool aborta(const char *operacao, const char *recurso)
    {
        // Just the silent abort is turned into a result; another exception leaves the helper and
        // fails the test.
        try {
            // The value returned by Operacao() is dropped, so false means merely "did not abort".
            // A refusal by the provider also ends here, and the tests tell it apart by the memo's
            // text, its colour and vErro.
            tela->Operacao(QString::fromLatin1(operacao), 20, QString::fromLatin1(recurso));
            return false;
        } catch (const EAbortMonitoramento &) {
            return true;
        }
    }
    QStringList linhas() const { return tela->memoRetorno->Lines(); }
    // A negative index counts from the end: with two lines, -1 becomes 2 - 1 = 1, the last line.
    // It needs a memo with at least one line.
    QColor cor(int i) const { return tela->memoRetorno->LineColor(i < 0 ? tela->memoRetorno->LineCount() + i : i); }
    // The tests meet "0" before sending, "1" once inserted, "2" once effective and "3" once
    // cancelled. A NULL column reads as an empty string.
    QString estado() { return hostScalar("SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(); }
    // The assistant's code lives in this same ID_MOTORISTA_TRAFEGUS column, so the helper serves
    // drivers and assistants alike.
    QString trafegusDe(int funcionario)
    {
        return hostScalar("SELECT ID_MOTORISTA_TRAFEGUS FROM NOVRA_RH.FUNCIONARIO WHERE ID_FUNCIONARIO = :f", {{"f", funcionario}}).toString();
    }
    QString trafegusDoVeiculo() { return hostScalar("SELECT ID_INTEGRACAO_TRAFEGUS FROM NOVRA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 7").toString(); }
    // The log rows of a resource, oldest first: identifier, key, situation, request.
    std::vector<QStringList> logs(const char *recurso)
    {
        // Each row has a fifth element after the request, the answer stored in JSON_RETORNO.
        // Resource names are compared without regard to case, so "cancelarViagem" is found however
        // it is written.
        std::vector<QStringList> r;
        for (const auto &l : host("SELECT L.IDENTIFICADOR, L.CHAVE, L.SITUACAO, L.JSON_ENVIO, L.JSON_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG L\n"
                                  "  JOIN NOVRA_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO\n"
                                  " WHERE UPPER(R.NOME_RECURSO) = UPPER(:r) ORDER BY L.ID_INTEGRACAO_LOG",
                                  {{"r", QString::fromLatin1(recurso)}})
                                 .result.rows)
            r.push_back({l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString()});
        return r;
    }
    std::vector<Sim::Received> pedidos(const QString &metodo, const QString &caminho) const
    {
        // The path is matched as a prefix, so "/viagem" also covers "/viagem/0/status" and "/"
        // covers any path; the method is what separates insertions from status changes. Requests
        // stay in the order received, which lets callers take back() as the latest.
        std::vector<Sim::Received> r;
        for (const auto &x : sim.received())
            if (x.method == metodo && x.path.startsWith(caminho))
                r.push_back(x);
        return r;
    }
};

// The keys of a JSON text in the order written.
QStringList chavesEmOrdem(const QString &texto)
{
    // Works on the text because QJsonObject keeps its keys sorted, so the written order is lost
    // once the document is parsed. A quoted word followed by a colon counts as a key, at any
    // depth.
    QStringList r;
    static const QRegularExpression chave(QStringLiteral("\"(\\w+)\"\\s*:"));
    for (auto it = chave.globalMatch(texto); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

// Compares the document twice: the order of its keys as text and its values as parsed JSON. It
// then changes the database under the same open form to check the transport type and the load list
// without a carrier.
TEST_F(Trafegus, TheTripDocumentFollowsTheLoadListKeyByKey)
{
    abre();
    // Taken before and after the call to bound the moment the document used as "now", which the
    // test cannot know exactly.
    const QDateTime antes = QDateTime::currentDateTime();
    const QString texto = DocumentoViagemTrafegus(*tela);
    const QDateTime depois = QDateTime::currentDateTime();
    // Written indented.
    EXPECT_TRUE(texto.contains(QStringLiteral("\n    \"viagem\": [")));

    // The number ",1234" takes 5 of the 50 characters, so 45 of the 49 characters of the street
    // remain in "locais". In "destino" the street stands alone and keeps its full 49, also without
    // accents.
    const QString rua45 = QString(kRua49).replace(QStringLiteral("Ç"), QStringLiteral("C")).replace(QStringLiteral("Ã"), QStringLiteral("A")).left(45);
    ASSERT_EQ(kRua49.size(), 49);
    // Each line: the key and where its value comes from.
    const QString esperado = QStringLiteral(R"({"viagem": [{
      "viag_codigo_externo": "500",
      "viag_ttra_codigo": "2",
      "viag_pgpg_codigo": "5",
      "documento_transportador": "07.526.557/0001-00",
      "veiculos": [{"placa": "ABC1D23"}],
      "motoristas": [{"cpf_moto": "12345678909"}],
      "viag_previsao_inicio": "INICIO",
      "viag_previsao_fim": "FIM",
      "coordenadas": "nvp~Fp`hqH??",
      "origem": {"vloc_descricao": "Boi Dourado", "logradouro": "Rodovia BR-153", "complemento": "", "cep": "77804-970", "numero": "KM 112",
                 "bairro": "Distrito Industrial", "cida_descricao_ibge": "Araguaína", "sigla_estado": "TO", "pais": "",
                 "refe_latitude": "-7.1910123456", "refe_longitude": "-48.2070"},
      "locais": [
        {"vloc_descricao": "CASA DE CARNES POE", "logradouro": "RUA45,1234", "complemento": "", "cep": "77020000", "numero": "1234",
         "bairro": "PLANO DIRETOR NORTE QUADRA 104", "cida_descricao_ibge": "1721000", "sigla_estado": "TO", "pais": "",
         "refe_latitude": "-10.184567", "refe_longitude": "-48.333666",
         "conhecimentos": [
           {"vlco_numero": "1501", "vlco_valor": "2450", "notas_fiscais": [{"vnfi_numero": "1001", "vnfi_pedido": "5001", "vnfi_valor": "1500.5"}]},
           {"vlco_numero": "1502", "vlco_valor": "320.75", "notas_fiscais": [{"vnfi_numero": "1003", "vnfi_pedido": "5004", "vnfi_valor": "300.25"}]}]},
        {"vloc_descricao": "ACOUGUE SAO JOAO E FILHOS LTDA", "logradouro": "RUA GOIÁS,55", "complemento": "", "cep": "77804000", "numero": "  55 ",
         "bairro": "CENTRO", "cida_descricao_ibge": "1702109", "sigla_estado": "TO", "pais": "",
         "refe_latitude": "-7.1910123", "refe_longitude": "-48.20"}],
      "destino": {"vloc_descricao": "CASA DE CARNES POE", "logradouro": "RUA49", "complemento": "", "cep": "77020000", "numero": "1234",
                  "bairro": "PLANO DIRETOR NORTE QUADRA 104", "cida_descricao_ibge": "1721000", "sigla_estado": "TO", "pais": "",
                  "refe_latitude": "-10.184567", "refe_longitude": "-48.333666",
                  "conhecimentos": [{"vlco_numero": "1501", "vlco_valor": "2450",
                                     "notas_fiscais": [{"vnfi_numero": "1001", "vnfi_pedido": "5001", "vnfi_valor": "1500.5"}]}]}
    }]})")
                                  .replace(QStringLiteral("RUA45"), rua45)
                                  .replace(QStringLiteral("RUA49"), QString(kRua49).replace(QStringLiteral("Ç"), QStringLiteral("C")).replace(QStringLiteral("Ã"), QStringLiteral("A")));
    // Address, comma and number make exactly 50 characters.
    EXPECT_EQ((rua45 + QStringLiteral(",1234")).size(), 50);
    // The keys in the order of the document's tables.
    EXPECT_EQ(chavesEmOrdem(texto), chavesEmOrdem(esperado));

    QJsonObject doc = QJsonDocument::fromJson(texto.toUtf8()).object();
    // QJsonObject is a value type, so this is a copy; changes to it reach the document only when
    // it is inserted again further down.
    QJsonObject viagem = doc.value("viagem").toArray().first().toObject();
    // The two dates: local time to the millisecond with its offset, ten minutes and a day ahead.
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)$)"));
    // Both forecasts go through the same checks, with 600 seconds for the start and 86400 for the
    // end.
    for (const auto &[chave, segundos] : {std::pair{"viag_previsao_inicio", 600}, std::pair{"viag_previsao_fim", 86400}}) {
        const QString data = viagem.value(chave).toString();
        EXPECT_TRUE(iso.match(data).hasMatch()) << data.toStdString();
        const QDateTime lida = QDateTime::fromString(data, Qt::ISODateWithMs);
        // One millisecond of slack on either side allows for the time text holding whole
        // milliseconds.
        EXPECT_GE(lida, antes.addSecs(segundos).addMSecs(-1)) << data.toStdString();
        EXPECT_LE(lida, depois.addSecs(segundos).addMSecs(1)) << data.toStdString();
        const int offset = antes.offsetFromUtc();
        // The suffix "Z" is expected exactly when the machine runs at UTC; elsewhere the text must
        // carry a numeric offset.
        EXPECT_EQ(data.endsWith(QLatin1Char('Z')), offset == 0);
        // The date is overwritten with the word used in the expected document, so that the rest
        // can be compared as a whole.
        viagem.insert(chave, chave == QLatin1String("viag_previsao_inicio") ? "INICIO" : "FIM");
    }
    doc.insert("viagem", QJsonArray{viagem});
    const QJsonObject esperadoDoc = QJsonDocument::fromJson(esperado.toUtf8()).object();
    // fromJson() returns an empty document on a syntax error. This stops the test with a clear
    // cause when the literal above has a slip.
    ASSERT_FALSE(esperadoDoc.isEmpty());
    // Equality of QJsonObject ignores the order of keys, which is why that order was checked on
    // the text before.
    EXPECT_EQ(doc, esperadoDoc) << texto.toStdString();

    // Every note to the company's own state: "1".
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET UF_DEST = 'TO'");
    // The form is not reopened, so the new value shows that the destination states are read when
    // the document is built.
    const QJsonObject mesmoEstado = QJsonDocument::fromJson(DocumentoViagemTrafegus(*tela).toUtf8()).object();
    EXPECT_EQ(mesmoEstado.value("viagem").toArray().first().toObject().value("viag_ttra_codigo").toString(), QStringLiteral("1"));
    // Without a carrier, no trip.
    host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL");
    const QJsonObject semTransportadora = QJsonDocument::fromJson(DocumentoViagemTrafegus(*tela).toUtf8()).object();
    // The key stays and holds an empty array; the document is not an empty object.
    EXPECT_EQ(semTransportadora, QJsonObject({{"viagem", QJsonArray()}}));
}

// Runs the vehicle, driver and assistant through the same two halves: the record is found and its
// code stored, then it is missing and gets registered, with the new code stored instead.
TEST_F(Trafegus, LookUpsStoreWhatTheyFindAndRegisterWhatTheyLack)
{
    // One row per kind of record, with the texts, colours and log values in which the three
    // differ. The fields from registro on give the path and body expected when the look-up finds
    // nothing.
    struct Caso {
        const char *operacao, *recurso;
        Sim::Cadastro cadastro;
        const char *documento;
        const char *progresso, *achou, *naoAchou;
        QColor corAchou, corNaoAchou;
        std::vector<int> linhasGravadas;  // FUNCIONARIO rows, or empty for the vehicle
        const char *registro, *corpoRegistro;
        const char *identificador, *chave;
    };
    // The rows are not symmetrical. Vehicle and driver show "found" in green and "not found" in
    // black, the assistant the other way round. The log key is the load list for the vehicle but
    // the person's id, 70 or 80, for the others, and "Romaneio:500" has no blank for the
    // assistant.
    const std::vector<Caso> casos = {
        {"BuscarVeiculoTrafegus", "BuscarVeiculo", Sim::Cadastro::Veiculo, "ABC1D23", "Buscando veículo",
         "Veículo encontrado, iniciando atualização do veículo", "Veículo não encontrado, iniciando inclusão do veículo", kVerde, kPreto, {},
         "/veiculo", R"({"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"2"}]})", "BuscarVeiculo Placa: ABC1D23 CONSULTA", "500"},
        {"BuscarMotorista", "BuscarMotorista", Sim::Cadastro::Motorista, "12345678909", "Buscando motorista",
         "Motorista encontrado, iniciando atualização do motorista", "Motorista não encontrado, iniciando inclusão do motorista", kVerde, kPreto,
         {71, 72}, "/motorista", R"({"motorista":[{"cpf_motorista":"12345678909","nome":"Motorista Um"}]})",
         "BuscarMotorista Romaneio: 500 CONSULTA", "70"},
        {"BuscarAjudante", "BuscarAjudante", Sim::Cadastro::Ajudante, "98765432100", "Buscando Ajudante",
         "Ajudante encontrado, iniciando atualização do ajudante", "Ajudante não encontrado, iniciando inclusão do ajudante", kPreto, kVerde, {81},
         "/ajudante", R"({"ajudante":[{"cpf_ajudante":"98765432100","nome":"Ajudante Um"}]})", "BuscarAjudante Romaneio:500 CONSULTA", "80"},
    };
    for (const Caso &c : casos) {
        // Reads the database at each call, so the same lambda serves both halves. For the driver
        // it returns two values, those of rows 71 and 72.
        const auto gravado = [&] {
            QStringList v;
            if (c.linhasGravadas.empty())
                v << trafegusDoVeiculo();
            for (int f : c.linhasGravadas)
                v << trafegusDe(f);
            return v;
        };
        // Found: its line and the code on every row.
        host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
        // Recorded before the operation runs, so the look-up finds T-77.
        sim.cadastra(c.cadastro, QString::fromLatin1(c.documento), QStringLiteral("T-77"));
        abre();
        EXPECT_FALSE(aborta(c.operacao, c.recurso)) << c.operacao;
        // The whole list is compared, so a further line would fail the test: called on its own,
        // the operation announces the update without showing that step's line.
        EXPECT_EQ(linhas(), QStringList({QString::fromUtf8(c.progresso), QString::fromUtf8(c.achou)})) << c.operacao;
        EXPECT_EQ(cor(0), kPreto);
        EXPECT_EQ(cor(1), c.corAchou) << c.operacao;
        for (const QString &v : gravado())
            EXPECT_EQ(v, QStringLiteral("T-77")) << c.operacao;
        // Turns "/veiculo" into "/veiculo/ABC1D23", the path the last GET must have had.
        EXPECT_EQ(pedidos("GET", QStringLiteral("/")).back().path, QStringLiteral("/") + QString::fromLatin1(c.registro).mid(1) + QLatin1Char('/')
                                                                        + QString::fromLatin1(c.documento));
        const auto l = logs(c.recurso);
        ASSERT_EQ(l.size(), 1u) << c.operacao;
        EXPECT_EQ(l[0][0], QString::fromUtf8(c.identificador));
        EXPECT_EQ(l[0][1], QString::fromLatin1(c.chave));
        EXPECT_EQ(l[0][2], QStringLiteral("Integração Concluida"));
        // A look-up has no body, so the request column of its log row holds the full address.
        EXPECT_EQ(l[0][3], sim.url() + QString::fromLatin1(c.registro) + QLatin1Char('/') + QString::fromLatin1(c.documento));

        // Not found: the registration with its wrapped body, and the code it got stored.
        sim.cadastra(c.cadastro, QString::fromLatin1(c.documento), QString());
        // The code T-77 from the first half is wiped from the vehicle and the employees, otherwise
        // it could be mistaken for a result of the registration.
        host("UPDATE NOVRA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = NULL");
        host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = NULL");
        abre();
        // Counted first because the simulator still holds the requests of earlier rounds; exactly
        // one more must follow.
        const size_t antes = pedidos("POST", QString::fromLatin1(c.registro)).size();
        EXPECT_FALSE(aborta(c.operacao, c.recurso)) << c.operacao;
        ASSERT_GE(linhas().size(), 2) << c.operacao;
        EXPECT_EQ(linhas().at(1), QString::fromUtf8(c.naoAchou));
        EXPECT_EQ(cor(1), c.corNaoAchou) << c.operacao;
        const auto posts = pedidos("POST", QString::fromLatin1(c.registro));
        ASSERT_EQ(posts.size(), antes + 1) << c.operacao;
        // Compared as text, so the order of keys and the absence of blanks are part of what is
        // checked.
        EXPECT_EQ(QString::fromUtf8(posts.back().body), QString::fromUtf8(c.corpoRegistro));
        EXPECT_EQ(posts.back().contentType, QByteArrayLiteral("application/json"));
        // The simulator chose this code when it accepted the registration, so the test asks for it
        // instead of assuming a value.
        const QString novo = sim.codigo(c.cadastro, QString::fromLatin1(c.documento));
        ASSERT_FALSE(novo.isEmpty()) << c.operacao;
        for (const QString &v : gravado())
            EXPECT_EQ(v, novo) << c.operacao;
        EXPECT_EQ(cor(-1), kVerde) << c.operacao;
    }
    // The assistant looked up is the first one, even with two on the load list.
    EXPECT_TRUE(pedidos("GET", QStringLiteral("/ajudante/11122233344")).empty());
}

// Covers two kinds of failure: an answer of 503, which ends in the silent abort, and a resource
// missing from the console, which for the driver raises an exception with a text.
TEST_F(Trafegus, LookUpFailuresShowTheirRedTextAndTheStatus)
{
    struct Caso {
        const char *operacao, *recurso, *caminho, *texto;
        // The value vStatusCode must hold afterwards. The vehicle's look-up is expected to leave
        // 999 although it gets the same 503 as the others, which keep 503.
        int status;
    } casos[] = {
        {"BuscarVeiculoTrafegus", "BuscarVeiculo", "/veiculo/", "Atenção! Falha na Busca de Veículo - ", 999},
        {"BuscarMotorista", "BuscarMotorista", "/motorista/", "Atenção! Falha na Busca de Motorista - ", 503},
        {"BuscarAjudante", "BuscarAjudante", "/ajudante/", "Atenção! Falha na Busca do Ajudante - ", 503},
        {"BuscarTransportador", "BuscarTransportador", "/transportador/", "Atenção! Falha na Busca do Transportador - ", 503},
    };
    for (const Caso &c : casos) {
        abre();
        // A scripted answer serves one request whose path starts with the given text; after that
        // the simulator answers by its own records again.
        sim.roteiro(QString::fromLatin1(c.caminho), 503, R"({"message":"fora do ar"})");
        EXPECT_TRUE(aborta(c.operacao, c.recurso)) << c.operacao;
        EXPECT_EQ(linhas().last(), QString::fromUtf8(c.texto) + QStringLiteral(R"({"message":"fora do ar"})")) << c.operacao;
        EXPECT_EQ(cor(-1), kVermelho);
        EXPECT_EQ(tela->vStatusCode, c.status) << c.operacao;
    }
    // The driver's look-up raises the console's text when the console lacks its resource (after
    // the login line), where the others end silently.
    host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'OutroRecurso' WHERE NOME_RECURSO = 'BuscarMotorista'");
    // The form is opened again after the resource was renamed, with an empty memo.
    abre();
    const QString texto = QStringLiteral("Atenção, recurso BuscarMotorista não parametrizado na API 20, verifique no console de Integração.");
    // aborta() does not fit here because it lets other exceptions through. The separate handlers
    // tell three endings apart: no error, the silent abort and the expected message.
    try {
        tela->Operacao(QStringLiteral("BuscarMotorista"), 20, QStringLiteral("BuscarMotorista"));
        ADD_FAILURE() << "no error";
    } catch (const EAbortMonitoramento &) {
        ADD_FAILURE() << "silent abort";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), texto);
    }
    EXPECT_EQ(linhas().last(), QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Recurso Pendente"));
    // Through the button: the handler's black line and its pending row.
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
    // With the vehicle on record, the chain gets past its first step and stops at the driver, the
    // step under test.
    sim.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23"), QStringLiteral("V1"));
    abre();
    // The earlier rounds already sent driver look-ups, so the check is that the number does not
    // grow.
    const size_t buscas = pedidos("GET", QStringLiteral("/motorista/")).size();
    tela->btn_Envia->Click();
    // The click itself does not throw: the button's handler catches the exception and shows its
    // message as a line.
    EXPECT_EQ(linhas().last(), texto);
    EXPECT_EQ(cor(-1), kPreto);
    EXPECT_EQ(pedidos("GET", QStringLiteral("/motorista/")).size(), buscas);
    EXPECT_TRUE(pedidos("POST", QStringLiteral("/viagem")).empty());
}

// Contrasts three answers to a registration: a refused vehicle sets vErro, a refused assistant
// leaves it alone, and an answer that is not a JSON object ends in the silent abort.
TEST_F(Trafegus, RegistrationsRefusedShowTheErrorsAndStopTheChain)
{
    // A plate Trafegus holds already: its error list, nothing stored, the chain flag set.
    sim.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23"), QStringLiteral("V1"));
    abre();
    // Cleared by hand so that the true value checked below can come only from this operation.
    tela->vErro = false;
    // A refusal is not an abort. The operation returns normally, and vErro is what tells the chain
    // to stop.
    EXPECT_FALSE(aborta("EnviarVeiculoTrafegus", "EnviarVeiculo"));
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Enviando veículo"), QStringLiteral(R"(Falha! [{"message":"Veículo ABC1D23 já cadastrado"}])")}));
    EXPECT_EQ(cor(-1), kVermelho);
    EXPECT_TRUE(tela->vErro);
    EXPECT_TRUE(trafegusDoVeiculo().isEmpty());
    auto l = logs("EnviarVeiculo");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0], QStringLiteral("EnviarVeiculo Placa: ABC1D23 INCLUSÃO"));
    // The registration logs the key as "Romaneio: 500", where the vehicle's look-up logs a plain
    // "500".
    EXPECT_EQ(l[0][1], QStringLiteral("Romaneio: 500"));
    EXPECT_EQ(l[0][2], QStringLiteral("Integração Pendente (Falha)"));
    EXPECT_EQ(l[0][3], QStringLiteral(R"({"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"2"}]})"));

    // The assistant: logged at once, then a second row with 999; the chain goes on.
    sim.cadastra(Sim::Cadastro::Ajudante, QStringLiteral("98765432100"), QStringLiteral("A1"));
    abre();
    // Cleared as well, this time to show that the refusal leaves it false.
    tela->vErro = false;
    EXPECT_FALSE(aborta("EnviarAjudante", "EnviarAjudante"));
    EXPECT_EQ(linhas().last(), QStringLiteral("Falha! Ajudante 98765432100 já cadastrado"));
    EXPECT_FALSE(tela->vErro);
    l = logs("EnviarAjudante");
    // One call gives two rows, with different situations; the second carries the person's id, 80,
    // as its key.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0][2], QStringLiteral("Integração Pendente (Cliente)"));
    EXPECT_EQ(l[1][2], QStringLiteral("Integração Pendente (Falha)"));
    EXPECT_EQ(l[1][1], QStringLiteral("80"));

    // An answer that is no JSON object: the failure line and the silent abort.
    abre();
    sim.roteiro(QStringLiteral("/motorista"), 200, "ok");
    EXPECT_TRUE(aborta("EnviarMotorista", "EnviarMotorista"));
    EXPECT_EQ(linhas().last(), QStringLiteral("Atenção! Falha no Envio do Motorista - ok"));
    // After the abort the request and its identifier stay in the form's fields, where the code
    // that catches the abort can still read them.
    EXPECT_EQ(tela->vJsonEnvio, QStringLiteral(R"({"motorista":[{"cpf_motorista":"12345678909","nome":"Motorista Um"}]})"));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("EnviarMotorista Romaneio: 500"));
}

// Sends twice with a new form each time. No code is kept for the carrier, so the look-up is
// repeated and the provider's own record decides whether to register.
TEST_F(Trafegus, TheCarrierIsLookedUpEverySendAndNeverStored)
{
    for (int vez = 0; vez < 2; ++vez) {
        abre();
        EXPECT_FALSE(aborta("BuscarTransportador", "BuscarTransportador"));
    }
    // The first send registered it, the second found it; its document went as one path segment.
    const auto gets = pedidos("GET", QStringLiteral("/transportador/"));
    // Two look-ups against one registration show that the second round found what the first had
    // created.
    ASSERT_EQ(gets.size(), 2u);
    const auto posts = pedidos("POST", QStringLiteral("/transportador"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(posts[0].body),
              QStringLiteral(R"({"transportador":[{"documento_transportador":"07.526.557/0001-00","tipo_pessoa":"pjur",)"
                             R"("nome":"Transportes Rio Tocantins Ltda","razao_social":"Transportes Rio Tocantins Ltda"}]})"));
    // The memo belongs to the form opened in the second round, so this is the answer to the second
    // look-up.
    EXPECT_EQ(linhas().last(), QStringLiteral("Transportador encontrado"));
    EXPECT_EQ(cor(-1), kVerde);
    const auto l = logs("BuscarTransportador");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0][0], QStringLiteral("BuscarTransportador Romaneio: 500 CONSULTA"));
    EXPECT_EQ(l[0][1], QStringLiteral("07.526.557/0001-00"));
    // The slash of the document is written as %2F; left as it is, it would split the document into
    // two path segments.
    EXPECT_EQ(l[0][3], sim.url() + QStringLiteral("/transportador/07.526.557%2F0001-00"));
    const auto e = logs("EnviarTransportador");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0][0], QStringLiteral("EnviarTransportador Romaneio: 500 INCLUSÃO"));
}

// Takes the insertion through four answers: accepted, refused with an error list, a JSON object
// with neither trip nor errors, and a failed request. Just the last one aborts.
TEST_F(Trafegus, TheTripIsInsertedOrItsRefusalShown)
{
    // Vehicle and driver are on record before the trip goes out. The assistant and the carrier are
    // not, and the insertion is still expected to succeed.
    sim.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23"), QStringLiteral("V1"));
    sim.cadastra(Sim::Cadastro::Motorista, QStringLiteral("12345678909"), QStringLiteral("M1"));
    abre();
    EXPECT_FALSE(aborta("InserirViagem", "InserirViagem"));
    // The trip is found by its external code, which is the load list's number. The provider's own
    // code is a different value and is what ID_VIAGEM_TRAFEGUS must hold.
    const Sim::Viagem v = sim.viagem(QStringLiteral("500"));
    ASSERT_FALSE(v.codigo.isEmpty());
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Enviando Viagem"), QStringLiteral("Viagem enviado com sucesso!")}));
    EXPECT_EQ(cor(-1), kVerde);
    EXPECT_EQ(estado(), QStringLiteral("1"));
    EXPECT_EQ(hostScalar("SELECT ID_VIAGEM_TRAFEGUS FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(), v.codigo);
    auto l = logs("InserirViagem");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0], QStringLiteral("InserirViagem Romaneio: 500 INCLUSÃO"));
    // Both sides are parsed, so the check is that the logged request and the document received
    // hold the same data, whatever the indentation.
    EXPECT_EQ(QJsonDocument::fromJson(l[0][3].toUtf8()).object().value("viagem").toArray().first().toObject(), v.documento);

    // Inserted twice: Trafegus's errors in red, the state left, the row pending (failure).
    host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', ID_VIAGEM_TRAFEGUS = NULL");
    // The state and code were reset in the database alone. The simulator still holds trip 500,
    // which provokes the refusal.
    abre();
    tela->vErro = false;
    EXPECT_FALSE(aborta("InserirViagem", "InserirViagem"));
    // Here the error list stands without "Falha! " before it, unlike the refused vehicle and the
    // unknown answer below.
    EXPECT_EQ(linhas().last(), QStringLiteral(R"([{"message":"Viagem com código externo 500 já cadastrada"}])"));
    EXPECT_EQ(cor(-1), kVermelho);
    EXPECT_TRUE(tela->vErro);
    EXPECT_EQ(estado(), QStringLiteral("0"));
    l = logs("InserirViagem");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1][2], QStringLiteral("Integração Pendente (Falha)"));

    // Neither a trip nor an error list: the answer after "Falha! ".
    abre();
    sim.roteiro(QStringLiteral("/viagem"), 200, R"({"mensagem":"processando"})");
    // The status 200 keeps this out of the abort path even though the answer is of no use.
    EXPECT_FALSE(aborta("InserirViagem", "InserirViagem"));
    EXPECT_EQ(linhas().last(), QStringLiteral(R"(Falha! {"mensagem":"processando"})"));
    EXPECT_EQ(cor(-1), kVermelho);

    // No answer: the failure text, the document kept as the pending request.
    abre();
    sim.roteiro(QStringLiteral("/viagem"), 502, "gateway");
    EXPECT_TRUE(aborta("InserirViagem", "InserirViagem"));
    EXPECT_EQ(linhas().last(), QStringLiteral("Atenção! Falha no Envio de Viagem - gateway, verique no console de integração"));
    EXPECT_EQ(tela->vStatusCode, 502);
    // The blank after the colon comes from the document's indented form; the compact bodies of the
    // registrations have none.
    EXPECT_TRUE(tela->vJsonEnvio.contains(QStringLiteral("\"viag_codigo_externo\": \"500\"")));
}

// Follows one trip from inserted to effective to cancelled. A status change counts as done when
// the answer is 201, so a 200 and a refusal both leave the state as it was.
TEST_F(Trafegus, TheTripIsMadeEffectiveOrCancelledByTheStatusAnswer)
{
    // Without a trip code the placeholder becomes "0".
    abre();
    // No trip has been inserted yet, so the load list has no code. The 404 carries an error list
    // and does not abort.
    sim.roteiro(QStringLiteral("/viagem/0/status"), 404, R"({"error":[{"message":"Viagem não encontrada"}]})");
    EXPECT_FALSE(aborta("AtualizarViagem", "AtualizarViagem"));
    EXPECT_EQ(pedidos("PUT", QStringLiteral("/viagem/")).back().path, QStringLiteral("/viagem/0/status"));

    sim.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23"), QStringLiteral("V1"));
    sim.cadastra(Sim::Cadastro::Motorista, QStringLiteral("12345678909"), QStringLiteral("M1"));
    abre();
    ASSERT_FALSE(aborta("InserirViagem", "InserirViagem"));
    // Kept to check later that the status path carries the provider's code and not the load list's
    // number.
    const QString codigo = sim.viagem(QStringLiteral("500")).codigo;
    // A 200 is no change: state 1, the answer in red, and still logged.
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
    // The insertion's own lines go away with the old form, so last() below belongs to the status
    // change.
    abre();
    sim.roteiro(QStringLiteral("/viagem/"), 200, R"({"aviso":"sem mudança"})");
    EXPECT_FALSE(aborta("AtualizarViagem", "AtualizarViagem"));
    // "1" is the state left by the insertion, not something this answer set.
    EXPECT_EQ(estado(), QStringLiteral("1"));
    EXPECT_EQ(linhas().last(), QStringLiteral(R"({"aviso":"sem mudança"})"));
    EXPECT_EQ(cor(-1), kVermelho);
    ASSERT_EQ(logs("AtualizarViagem").size(), 1u);
    // 201: effective.
    abre();
    // No scripted answer is left, so the simulator judges the change by its own trip and returns
    // 201.
    EXPECT_FALSE(aborta("AtualizarViagem", "AtualizarViagem"));
    EXPECT_EQ(estado(), QStringLiteral("2"));
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Efetivando Viagem"), QStringLiteral("Viagem Efetivada com sucesso!")}));
    EXPECT_EQ(tela->vStatusCode, 201);
    const auto put = pedidos("PUT", QStringLiteral("/viagem/")).back();
    EXPECT_EQ(put.path, QStringLiteral("/viagem/") + codigo + QStringLiteral("/status"));
    // Compared byte by byte, including the leading blank. Status 1 makes the trip effective; the
    // cancellation further down sends 2.
    EXPECT_EQ(put.body, QByteArrayLiteral(R"( {"status_viagem": {"id_novo_status": 1}})"));
    auto l = logs("AtualizarViagem");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1][0], QStringLiteral("Efetivando viagem INCLUSÃO"));
    // For this step the request column is expected to hold "{}", not the body that was sent.
    EXPECT_EQ(l[1][3], QStringLiteral("{}"));
    EXPECT_EQ(sim.viagem(QStringLiteral("500")).status, 1);
    // Effective twice: refused by Trafegus, in red.
    abre();
    EXPECT_FALSE(aborta("AtualizarViagem", "AtualizarViagem"));
    EXPECT_EQ(cor(-1), kVermelho);
    EXPECT_EQ(estado(), QStringLiteral("2"));

    // Cancelled: 3; a second cancellation refused shows the answer only, with no row.
    abre();
    // The operation begins with a capital letter and the resource with a small one, as in the
    // resource row seeded in SetUp().
    EXPECT_FALSE(aborta("CancelarViagem", "cancelarViagem"));
    EXPECT_EQ(estado(), QStringLiteral("3"));
    EXPECT_EQ(linhas().last(), QStringLiteral("Viagem Cancelada com sucesso!"));
    EXPECT_EQ(pedidos("PUT", QStringLiteral("/viagem/")).back().body, QByteArrayLiteral(R"( {"status_viagem": {"id_novo_status": 2}})"));
    ASSERT_EQ(logs("cancelarViagem").size(), 1u);
    EXPECT_EQ(logs("cancelarViagem")[0][0], QStringLiteral("Cancelamento viagem INCLUSÃO"));
    abre();
    EXPECT_FALSE(aborta("CancelarViagem", "cancelarViagem"));
    EXPECT_EQ(cor(-1), kVermelho);
    // The count stays at the single row of the first cancellation.
    EXPECT_EQ(logs("cancelarViagem").size(), 1u);
    // A failed cancellation returns false without the abort.
    abre();
    sim.roteiro(QStringLiteral("/viagem/"), 500, "erro");
    // Called without aborta() because the returned value matters here, and a silent abort would
    // end the test as an uncaught exception.
    EXPECT_FALSE(tela->Operacao(QStringLiteral("CancelarViagem"), 20, QStringLiteral("cancelarViagem")));
    EXPECT_EQ(linhas().last(), QStringLiteral("Atenção! Falha no cancelamento da viagem - erro, verique no console de integração"));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Cancelamento viagem Pendente"));
}

// Sends the three updates and checks which key each one puts in its path and which code is stored
// from the answer.
TEST_F(Trafegus, TheUpdatesStoreTheCodeTheAnswerGives)
{
    sim.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23"), QStringLiteral("V9"));
    sim.cadastra(Sim::Cadastro::Motorista, QStringLiteral("12345678909"), QStringLiteral("M9"));
    sim.cadastra(Sim::Cadastro::Ajudante, QStringLiteral("98765432100"), QStringLiteral("A9"));
    // Must be written before abre(): the update's path is expected to be /motorista/M9, the code
    // the row held when the form was opened.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = 'M9' WHERE ID_ENTIDADE = 70");
    // The assistant's old code is in place from the start, yet the path is expected to hold the
    // document number, so this value plays no part in the address.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = 'velho' WHERE ID_ENTIDADE = 80");
    abre();
    // Overwritten after the form was opened, so that finding "M9" again proves the answer's code
    // was stored.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = 'velho' WHERE ID_ENTIDADE = 70");
    EXPECT_FALSE(aborta("AtualizarVeiculo", "AtualizarVeiculo"));
    EXPECT_FALSE(aborta("AtualizarMotorista", "AtualizarMotorista"));
    EXPECT_FALSE(aborta("AtualizarAjudante", "AtualizarAjudante"));
    EXPECT_EQ(trafegusDoVeiculo(), QStringLiteral("V9"));
    EXPECT_EQ(trafegusDe(71), QStringLiteral("M9"));
    EXPECT_EQ(trafegusDe(72), QStringLiteral("M9"));
    EXPECT_EQ(trafegusDe(81), QStringLiteral("A9"));
    // Vehicle and driver show their line twice and the assistant once, although each sends a
    // single request, as the count of three PUTs below confirms.
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Atualizando veículo"), QStringLiteral("Atualizando veículo"), QStringLiteral("Atualizando motorista"),
                                     QStringLiteral("Atualizando motorista"), QStringLiteral("Atualizando judante")}));
    const auto puts = pedidos("PUT", QStringLiteral("/"));
    ASSERT_EQ(puts.size(), 3u);
    EXPECT_EQ(puts[0].path, QStringLiteral("/veiculo/ABC1D23"));
    // An update sends the bare object, whereas a registration wraps it as {"veiculo":[...]}.
    EXPECT_EQ(puts[0].body, QByteArrayLiteral(R"({"placa":"ABC1D23","tipo_veiculo":"2"})"));
    EXPECT_EQ(puts[1].path, QStringLiteral("/motorista/M9"));
    EXPECT_EQ(puts[2].path, QStringLiteral("/ajudante/98765432100"));
    EXPECT_EQ(puts[2].body, QByteArrayLiteral(R"({"cpf_ajudante":"98765432100","nome":"Ajudante Um"})"));
    const auto l = logs("AtualizarVeiculo");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0], QStringLiteral("ABC1D23 ALTERAÇÃO"));
    EXPECT_EQ(logs("AtualizarAjudante").at(0).at(1), QStringLiteral("80"));
    // Any other status does nothing further.
    abre();
    sim.roteiro(QStringLiteral("/veiculo/"), 404, R"({"error":[]})");
    EXPECT_FALSE(aborta("AtualizarVeiculo", "AtualizarVeiculo"));
    // Still the one row from the successful update: the 404 adds nothing to the log.
    EXPECT_EQ(logs("AtualizarVeiculo").size(), 1u);
    sim.roteiro(QStringLiteral("/ajudante/"), 503, "x");
    // A 503, unlike the 404 just before, ends in the silent abort.
    EXPECT_TRUE(aborta("AtualizarAjudante", "AtualizarAjudante"));
    EXPECT_EQ(linhas().last(), QStringLiteral("Atenção! Falha na Atualização do Ajudante - x"));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("500"));
}

// Runs the real button handlers instead of single operations, one after another on the same trip,
// so each block starts from the state the previous one left.
TEST_F(Trafegus, TheButtonsCarryTheTripThroughItsStates)
{
    // "Envia" from 0: everything registered, the trip inserted and made effective.
    abre();
    // The simulator has no records yet, so each look-up comes back empty and the chain has to
    // register vehicle, driver, assistant and carrier before the trip.
    tela->btn_Envia->Click();
    EXPECT_EQ(estado(), QStringLiteral("2")) << linhas().join('\n').toStdString();
    for (const char *l : {"Veículo enviado com sucesso!", "Motorista enviado com sucesso!", "Ajudante enviado com sucesso!",
                          "Transportador enviado com sucesso!", "Viagem enviado com sucesso!", "Viagem Efetivada com sucesso!"})
        EXPECT_TRUE(linhas().contains(QString::fromUtf8(l))) << l;
    EXPECT_EQ(sim.viagem(QStringLiteral("500")).status, 1);
    // Covers each request received so far, so none may go out without the application code and the
    // credentials.
    for (const auto &r : sim.received()) {
        EXPECT_EQ(r.aplicacao, QByteArrayLiteral("042"));
        EXPECT_EQ(r.authorization, "Basic " + QByteArrayLiteral("traf:senha-traf").toBase64());
    }
    // "Cancela" at 2: 3.
    abre();
    // The answer to the confirmation has to be queued before the click, since the dialog is asked
    // for during it.
    dialogs->expect(IDYES);
    tela->btnCancela->Click();
    EXPECT_EQ(estado(), QStringLiteral("3"));
    EXPECT_EQ(sim.viagem(QStringLiteral("500")).status, 2);

    // Sent again from 0: the trip Trafegus holds refuses the insertion in red, the chain stops.
    host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', ID_VIAGEM_TRAFEGUS = NULL");
    abre();
    // Status changes were already sent above; an unchanged number shows that the chain ended at
    // the refused insertion.
    const size_t puts = pedidos("PUT", QStringLiteral("/viagem/")).size();
    tela->btn_Envia->Click();
    EXPECT_EQ(estado(), QStringLiteral("0"));
    EXPECT_EQ(linhas().last(), QStringLiteral(R"([{"message":"Viagem com código externo 500 já cadastrada"}])"));
    EXPECT_EQ(cor(-1), kVermelho);
    EXPECT_EQ(pedidos("PUT", QStringLiteral("/viagem/")).size(), puts);

    // A plate Trafegus did not find but holds: the registration refused in red, nothing inserted.
    sim.roteiro(QStringLiteral("/veiculo/"), 404, R"({"error":[{"message":"nao encontrado"}]})");
    // The scripted 404 hides the plate from one look-up while the simulator still holds it. The
    // chain therefore tries to register it, is refused, and vErro stops it before the trip.
    abre();
    // Earlier insertions count too, so the check is that none is added.
    const size_t viagens = pedidos("POST", QStringLiteral("/viagem")).size();
    tela->btn_Envia->Click();
    EXPECT_TRUE(linhas().contains(QStringLiteral(R"(Falha! [{"message":"Veículo ABC1D23 já cadastrado"}])")));
    EXPECT_EQ(pedidos("POST", QStringLiteral("/viagem")).size(), viagens);
}

// Shows that a trip stuck between insertion and the effective step can be finished by the second
// button.
TEST_F(Trafegus, ResolveMakesAScheduledTripEffective)
{
    sim.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23"), QStringLiteral("V1"));
    sim.cadastra(Sim::Cadastro::Motorista, QStringLiteral("12345678909"), QStringLiteral("M1"));
    // The effective step failed during "Envia": the insertion stays committed, state 1.
    sim.roteiro(QStringLiteral("/viagem/"), 503, R"({"aviso":"tente depois"})");
    // The scripted path "/viagem/" ends in a slash, so the insertion, posted to "/viagem", does
    // not use it up. The 503 meets the status change instead.
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(estado(), QStringLiteral("1"));
    EXPECT_EQ(hostScalar("SELECT ID_VIAGEM_TRAFEGUS FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(),
              sim.viagem(QStringLiteral("500")).codigo);
    // The failed step must not leave a transaction open, nor undo the trip code stored before it.
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    EXPECT_TRUE(linhas().contains(QStringLiteral(R"(Atenção! Falha na efetivação da viagem - {"aviso":"tente depois"}, verique no console de integração)")));
    // The step that failed still leaves a pending row, found by its identifier.
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Efetivando viagem Pendente INCLUSÃO'").toString(),
              QStringLiteral("Integração Pendente (Servidor)"));
    abre();
    // The scripted answer has been used, so this attempt reaches the simulator's own rules and
    // succeeds.
    tela->btnCorrige->Click();
    EXPECT_EQ(estado(), QStringLiteral("2"));
    EXPECT_EQ(linhas().last(), QStringLiteral("Viagem Efetivada com sucesso!"));
}

// Uses simulators of its own with a file between them; the fixture's simulator and form take no
// part.
TEST_F(Trafegus, TheSimulatorKeepsItsRecordsAndTripsAcrossARestart)
{
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const QString arquivo = QDir::temp().filePath(QStringLiteral("trafegus-%1.json").arg(QCoreApplication::applicationPid()));
    // A file left by an earlier process with the same id would be loaded and could hide a failure
    // to save.
    QFile::remove(arquivo);
    {
        // The inner block ends the first simulator before the second one opens the file, which
        // stands for the restart.
        Sim s{Sim::Provedor::Trafegus};
        s.setArquivo(arquivo);
        // Recorded in lower case with a blank and looked up below as "ABC1D23", so plates are
        // compared in a normalised form.
        s.cadastra(Sim::Cadastro::Veiculo, QStringLiteral("abc 1d23"), QStringLiteral("V1"));
    }
    Sim depois{Sim::Provedor::Trafegus};
    depois.setArquivo(arquivo);
    EXPECT_EQ(depois.codigo(Sim::Cadastro::Veiculo, QStringLiteral("ABC1D23")), QStringLiteral("V1"));
    // A record that was never entered gives an empty code, so the match above is not a default
    // answer.
    EXPECT_TRUE(depois.codigo(Sim::Cadastro::Motorista, QStringLiteral("1")).isEmpty());
    QFile::remove(arquivo);
}

}  // namespace
