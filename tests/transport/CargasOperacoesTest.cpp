// The loads service's four workflow operations against the simulator's Cargas.svc: the requests as
// sent (golden texts), the answers as read (protocols, load states, every cancellation state and
// the omitted one, faults and time-outs), the factory's refusals, and every record of the
// product, party, loading and cancellation tables written and read back.
#include "../net/NetFixture.h"
#include "CargasPreenche.h"
#include "TestSupport.h"
#include "TmsGolden.h"
#include "TmsSimulator.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/cargas/SituacaoCancelamento.h"
#include "transport/tms/TransporteTMS.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tms::cargas;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with a simulator of its own,
// without loads, whose numbering begins again at firstLoadProtocol and firstOrderProtocol. The
// expected protocols below are worked out by adding to those two, so a simulator shared between
// tests would break them.
class CargasOperacoes : public ::testing::Test {
protected:
    // Settings go to a file in this test's temporary directory, so what a test stores, such as
    // tms/endereco below, does not reach the next one.
    void SetUp() override { sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini"))); }
    // TearDown runs before the members are destroyed, so the path into the temporary directory is
    // dropped while that directory still exists.
    void TearDown() override { sys::setSettingsFile(QString()); }

    // A test that passes its own transport keeps a handle on it, to read LastRequest after the
    // call or to set a time-out before it. With none given, the reference gets a new transport
    // that carries the simulator's token. The false is the factory's wsdl argument.
    std::shared_ptr<ICargas> cargas(std::shared_ptr<soap::THTTPRIO> rio = nullptr)
    {
        return GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), rio ? rio : transporte.NovoHTTPRIO());
    }

    // One order of a load as the workflow sends it: numbers and whether it closes the load.
    static std::unique_ptr<CargaIntegracao2> pedido(const QString &carga, const QString &pedido, bool fecha)
    {
        auto c = std::make_unique<CargaIntegracao2>();
        c->setNumeroCarga(carga);
        c->setNumeroPedidoEmbarcador(pedido);
        c->setFecharCargaAutomaticamente(fecha);
        return c;
    }

    // Only the load's protocol is assigned. The order's protocol stays unspecified and is
    // therefore left out of the request, which makes the search go by load alone.
    static std::unique_ptr<Protocolos4> daCarga(int protocolo)
    {
        auto p = std::make_unique<Protocolos4>();
        p->setprotocoloIntegracaoCarga(protocolo);
        return p;
    }

    TmsSimulator sim;
    tms::TTransporteTMS transporte{TmsSimulator::defaultToken()};
    QTemporaryDir dir;
};

// The record comes back as a bare pointer that nobody owns yet: the caller has to hand it to a
// setter of another record, which then frees it with itself. The city is passed on to the address
// in the same way.
Endereco2 *endereco(const QString &logradouro, const QString &cidade, int ibge)
{
    auto *e = new Endereco2;
    e->setBairro(QStringLiteral("Centro"));
    e->setCEP(QStringLiteral("77001-000"));
    auto *l = new Localidade2;
    l->setDescricao(cidade);
    l->setIBGE(ibge);
    e->setCidade(l);
    e->setLogradouro(logradouro);
    e->setNumero(QStringLiteral("100"));
    return e;
}

// Tractor and trailer differ here only in plate, vehicle kind and model kind. The capacity of 0 is
// assigned on purpose: an assigned zero is written, while an unassigned field would be missing
// from the request and from the golden text.
Veiculo4 *veiculo(const QString &placa, TipoVeiculo tipo, TipoModeloVeicularCarga modelo)
{
    auto *v = new Veiculo4;
    v->setAtivo(true);
    v->setTipoVeiculo(tipo);
    v->setTipoRodado(TipoRodado::Truck);
    v->setTipoCarroceria(TipoCarroceria::Sider);
    v->setPlaca(placa);
    v->setCapacidadeKG(0);
    auto *m = new ModeloVeicular2;
    m->setCodigoIntegracao(QStringLiteral("CARRETA"));
    m->setTipoModeloVeicular(modelo);
    v->setModeloVeicular(m);
    return v;
}

}  // namespace

TEST_F(CargasOperacoes, RequestsOfTheFourOperationsAsSent)
{
    // A load's order with the parties, vehicle, driver and products the workflow fills.
    CargaIntegracao2 c;
    // Each record made with new below passes to the record it is set on, so the stack variable c
    // owns the whole tree and frees it at the end of the test. The order of the setter calls has
    // no effect on the XML, which follows the order of the type's members.
    auto *destinatario = new Pessoa2;
    destinatario->setCPFCNPJ(QStringLiteral("11222333000181"));
    destinatario->setClienteExterior(false);
    destinatario->setCodigoAtividade(3);
    destinatario->setEndereco(endereco(QStringLiteral("Rua das Palmeiras"), QStringLiteral("Palmas"), 1721000));
    // The ampersand and the accented letter make the golden text cover XML escaping and UTF-8 as
    // well.
    destinatario->setRazaoSocial(QStringLiteral("Casa de Carnes São Jorge & Filhos"));
    destinatario->setTipoPessoa(TipoPessoa::Juridica);
    c.setDestinatario(destinatario);
    auto *filial = new Filial4;
    filial->setCodigoIntegracao(QStringLiteral("12"));
    c.setFilial(filial);
    auto *motorista = new Motorista6;
    motorista->setCPF(QStringLiteral("12345678909"));
    c.setMotoristas({motorista});
    c.setNumeroCarga(QStringLiteral("7002"));
    c.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
    // Decimals are built from text, so the weight does not pass through a binary floating-point
    // value on its way into the request.
    c.setPesoBruto(new soap::TXSDecimal(QStringLiteral("1250.750")));
    auto *produto = new Produto3;
    produto->setAltura(new soap::TXSDecimal(QStringLiteral("0")));
    produto->setCodigoProduto(QStringLiteral("1001"));
    produto->setDescricaoProduto(QStringLiteral("Traseiro bovino"));
    produto->setMetroCubito(new soap::TXSDecimal(QStringLiteral("0")));
    // Assigning an empty list is not the same as leaving it alone: the field becomes specified and
    // its element is written without items.
    produto->setProdutoLotes({});
    produto->setQuantidade(new soap::TXSDecimal(QStringLiteral("12.5")));
    c.setProdutos({produto});
    auto *transportadora = new Empresa3;
    transportadora->setCNPJ(QStringLiteral("44555666000199"));
    transportadora->setEndereco(endereco(QStringLiteral("Avenida JK"), QStringLiteral("Paraíso do Tocantins"), 1716109));
    transportadora->setLiberacaoParaPagamentoAutomatico(false);
    c.setTransportadoraEmitente(transportadora);
    Veiculo4 *tracao = veiculo(QStringLiteral("ABC1D23"), TipoVeiculo::Tracao, TipoModeloVeicularCarga::Tracao);
    // A trailer is a vehicle held in the tractor's own list, so the request nests one Veiculo4
    // inside another.
    tracao->setReboques({veiculo(QStringLiteral("XYZ9K87"), TipoVeiculo::Reboque, TipoModeloVeicularCarga::Reboque)});
    c.setVeiculo(tracao);
    c.setFecharCargaAutomaticamente(true);

    // The four operations return different answer types, so the call is wrapped in a function
    // without a result and each lambda checks its own message code.
    struct Case {
        const char *operation;
        const char *file;
        std::function<void(ICargas &)> call;
    };
    // The lambdas below capture this by reference, so it has to live until the loop over the cases
    // is done.
    const auto carga = daCarga(TmsSimulator::firstLoadProtocol());
    // The cases run in this order against one simulator and depend on it. AdicionarCarga creates
    // the load that gets firstLoadProtocol, the next two ask for its state and its cancellation,
    // and the last reads the details, which would answer 300 had no cancellation been requested.
    const std::vector<Case> cases = {
        {"AdicionarCarga", "cargas_adicionar_carga.xml", [&](ICargas &s) { EXPECT_EQ(s.AdicionarCarga(&c)->CodigoMensagem(), 200); }},
        // The situation is asked by the load's protocol alone.
        {"BuscarSituacaoCarga", "cargas_buscar_situacao_carga.xml",
         [&](ICargas &s) { EXPECT_EQ(s.BuscarSituacaoCarga(carga.get())->CodigoMensagem(), 200); }},
        {"SolicitarCancelamentoDaCarga", "cargas_solicitar_cancelamento.xml",
         [&](ICargas &s) {
             const auto r = s.SolicitarCancelamentoDaCarga(TmsSimulator::firstLoadProtocol(),
                                                           QStringLiteral("Carga montada com o veículo errado."), QStringLiteral("FATURISTA"));
             EXPECT_EQ(r->CodigoMensagem(), 200);
         }},
        {"ConsultarDetalhesCancelamentoDaCarga", "cargas_consultar_cancelamento.xml",
         [&](ICargas &s) { EXPECT_EQ(s.ConsultarDetalhesCancelamentoDaCarga(TmsSimulator::firstLoadProtocol())->CodigoMensagem(), 200); }},
    };
    for (const Case &k : cases) {
        // A new transport for each case, kept here as well as in the service reference, so that
        // LastRequest can be read once the call has returned and holds this operation's bytes.
        auto rio = transporte.NovoHTTPRIO();
        auto s = cargas(rio);
        k.call(*s);
        // The bytes are handed to grava before the comparison, so this happens for a request that
        // differs from its golden text too.
        grava(QString::fromUtf8(k.file), rio->LastRequest);
        EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QString::fromUtf8(k.file))) << k.operation;
        // The newest entry is the request just made, since nothing else calls this simulator
        // between the call and this line.
        const TmsSimulator::Call call = sim.calls().back();
        EXPECT_EQ(call.service, QStringLiteral("Cargas"));
        EXPECT_EQ(call.operation, QString::fromUtf8(k.operation));
        EXPECT_EQ(call.version, QStringLiteral("1.2"));
        // SOAP 1.2 carries the action as a parameter of the content type. The separate SOAPAction
        // header belongs to SOAP 1.1, which is why it is expected to be absent.
        EXPECT_EQ(call.contentType, QStringLiteral("application/soap+xml; charset=utf-8;action=\"http://tempuri.org/ICargas/%1\"")
                                        .arg(QString::fromUtf8(k.operation)));
        EXPECT_FALSE(call.soapActionHeader);
        EXPECT_EQ(call.token, TmsSimulator::defaultToken());
        // What the simulator received has to equal what the transport recorded, so the golden
        // comparison above holds for the bytes on the wire and not just for the client's own
        // record.
        EXPECT_EQ(call.body, rio->LastRequest);
    }

    // An empty reason goes as a nil element, and the service refuses it.
    auto rio = transporte.NovoHTTPRIO();
    // The service reference is a temporary that is gone after this statement, while rio stays and
    // still holds the request. The user is left empty too, so both parameters are expected as nil
    // elements and not as missing ones.
    const auto r = cargas(rio)->SolicitarCancelamentoDaCarga(TmsSimulator::firstLoadProtocol(), QString(), QString());
    EXPECT_TRUE(rio->LastRequest.contains("<motivoDoCancelamento xsi:nil=\"true\"/><usuarioERPSolicitouCancelamento xsi:nil=\"true\"/>"))
        << rio->LastRequest.toStdString();
    EXPECT_EQ(r->CodigoMensagem(), 400);
    // A refusal with 400 brings no Objeto at all, which differs from an Objeto present but nil.
    EXPECT_FALSE(r->Objeto_Specified());
}

TEST_F(CargasOperacoes, LoadsAreAddedClosedAndRefusedAsTheServiceDecides)
{
    auto s = cargas();
    // These are the bases for the expected numbers: loads and orders are counted separately, each
    // going up by one from its first protocol.
    const int carga = TmsSimulator::firstLoadProtocol(), ordem = TmsSimulator::firstOrderProtocol();
    struct Case {
        const char *what;
        const char *numero, *pedido;
        bool fecha;
        int codigo;
        int protocoloCarga, protocoloPedido;  // 0: no Objeto
    };
    // The rows build on each other and cannot be reordered. Orders 880012, 880013 and 880014 take
    // ordem, ordem + 1 and ordem + 2. The repeated order gets its old number back and the two
    // refused rows use none up, so 990001 gets ordem + 3 and load 7003 gets carga + 1.
    const std::vector<Case> cases = {
        {"first order opens the load", "7002", "880012", false, 200, carga, ordem},
        {"second order of the same load", "7002", "880013", false, 200, carga, ordem + 1},
        {"the order that closes it", "7002", "880014", true, 200, carga, ordem + 2},
        {"an order sent again: 500, with its protocols", "7002", "880013", false, 500, carga, ordem + 1},
        {"a new order of a closed load", "7002", "880015", false, 400, 0, 0},
        {"no order number", "7003", "", false, 400, 0, 0},
        {"another load", "7003", "990001", false, 200, carga + 1, ordem + 3},
    };
    for (const Case &k : cases) {
        // The temporary order lives until the end of the full expression, so the bare pointer from
        // get() is valid for the whole call.
        const auto r = s->AdicionarCarga(pedido(QString::fromUtf8(k.numero), QString::fromUtf8(k.pedido), k.fecha).get());
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->CodigoMensagem(), k.codigo) << k.what;
        // Status is true for 200 alone. An order sent again therefore reads as not successful
        // although its answer carries valid protocols, and a caller has to look at the code to
        // tell it from a refusal.
        EXPECT_EQ(r->Status(), k.codigo == 200) << k.what;
        // A row with load protocol 0 is a refusal: there must be a message and no Objeto. The
        // continue keeps the checks below from dereferencing a null pointer.
        if (!k.protocoloCarga) {
            EXPECT_EQ(r->Objeto(), nullptr) << k.what;
            EXPECT_FALSE(r->Mensagem().isEmpty()) << k.what;
            continue;
        }
        // An assertion and not an expectation, since the next lines dereference the object.
        ASSERT_NE(r->Objeto(), nullptr) << k.what;
        EXPECT_EQ(r->Objeto()->protocoloIntegracaoCarga(), k.protocoloCarga) << k.what;
        EXPECT_EQ(r->Objeto()->protocoloIntegracaoPedido(), k.protocoloPedido) << k.what;
        // The service writes the unset parties as nil: read, specified, holding nothing.
        EXPECT_TRUE(r->Objeto()->Remetente_Specified()) << k.what;
        EXPECT_EQ(r->Objeto()->Remetente(), nullptr) << k.what;
    }

    // Two loads: the closed one awaits its NF-e, the other is being put together.
    const auto todas = s->BuscarSituacaoCarga(std::make_unique<Protocolos4>().get());
    // A filter with neither protocol assigned matches every load, so the answer lists both of them
    // in the order they were created.
    ASSERT_TRUE(todas);
    EXPECT_EQ(todas->CodigoMensagem(), 200);
    // The list holds plain pointers into the answer, so todas has to be kept while they are used.
    const QList<CargaSituacao2 *> situacoes = todas->Objeto();
    ASSERT_EQ(situacoes.size(), 2);
    EXPECT_EQ(situacoes[0]->ProtocoloCarga(), carga);
    EXPECT_EQ(situacoes[0]->NumeroCarga(), QStringLiteral("7002"));
    EXPECT_EQ(situacoes[0]->SituacaoCarga(), SituacaoCarga::AgNFe);
    EXPECT_TRUE(situacoes[0]->SituacaoCarga_Specified());
    EXPECT_EQ(situacoes[0]->Mensagem(), QStringLiteral("Carga aguardando as notas fiscais."));
    EXPECT_EQ(situacoes[1]->ProtocoloCarga(), carga + 1);
    EXPECT_EQ(situacoes[1]->SituacaoCarga(), SituacaoCarga::Nova);
    // The answer owns its items, which is why nothing here deletes them.
    EXPECT_EQ(situacoes[1]->Owner(), todas.get());

    const auto uma = s->BuscarSituacaoCarga(daCarga(carga + 1).get());
    // Protocol carga + 1 belongs to load 7003, the second one created, and the filter leaves out
    // the first.
    ASSERT_EQ(uma->Objeto().size(), 1);
    EXPECT_EQ(uma->Objeto()[0]->NumeroCarga(), QStringLiteral("7003"));
    Protocolos4 doPedido;
    // Searching by order finds the load that holds it: ordem + 1 is order 880013, which was put
    // into load 7002, so the answer names protocol carga.
    doPedido.setprotocoloIntegracaoPedido(ordem + 1);
    const auto pelaOrdem = s->BuscarSituacaoCarga(&doPedido);
    ASSERT_EQ(pelaOrdem->Objeto().size(), 1);
    EXPECT_EQ(pelaOrdem->Objeto()[0]->ProtocoloCarga(), carga);
    const auto nenhuma = s->BuscarSituacaoCarga(daCarga(9999).get());
    // A search without a match is not an error: the list is specified and empty, so a caller tests
    // its size and not its presence.
    EXPECT_TRUE(nenhuma->Objeto_Specified());
    EXPECT_TRUE(nenhuma->Objeto().isEmpty());
}

TEST_F(CargasOperacoes, EveryCancellationStateAndTheOmittedOneAreRead)
{
    auto s = cargas();
    // The outcome is given to the simulator as the enumeration's XML text, while lido is what the
    // client should make of it, empty when the state was left out. The last field is the load's
    // own state after the request.
    struct Case {
        QString desfecho;  // empty: the details leave the state out
        QString rejeicao;
        std::optional<RetornoSolicitacaoCancelamento> lido;
        SituacaoCarga carga;
    };
    // Only an outcome of Cancelada changes the load itself. With the other four it stays at AgNFe,
    // the state of a closed load waiting for its invoices, because each load below is closed by
    // its single order.
    const std::vector<Case> cases = {
        {QStringLiteral("Cancelada"), QString(), RetornoSolicitacaoCancelamento::Cancelada, SituacaoCarga::Cancelada},
        {QStringLiteral("EmCancelamento"), QString(), RetornoSolicitacaoCancelamento::EmCancelamento, SituacaoCarga::AgNFe},
        {QStringLiteral("CancelamentoRejeitado"), QStringLiteral("CT-e já autorizado para a carga."),
         RetornoSolicitacaoCancelamento::CancelamentoRejeitado, SituacaoCarga::AgNFe},
        {QStringLiteral("AguardandoAprovacao"), QString(), RetornoSolicitacaoCancelamento::AguardandoAprovacao, SituacaoCarga::AgNFe},
        {QString(), QString(), std::nullopt, SituacaoCarga::AgNFe},
    };
    int n = 0;
    for (const Case &k : cases) {
        const std::string what = k.desfecho.isEmpty() ? "omitted" : k.desfecho.toStdString();
        // Each case gets its own load, 8000 to 8004, so an earlier cancellation cannot influence a
        // later one. The order number 1 can be used each time because the loads differ.
        const auto adicionada = s->AdicionarCarga(pedido(QString::number(8000 + n), QStringLiteral("1"), true).get());
        ++n;
        ASSERT_TRUE(adicionada && adicionada->Objeto()) << what;
        const int protocolo = adicionada->Objeto()->protocoloIntegracaoCarga();
        // The outcome has to be set before the request: the simulator uses it for the answer to
        // the request and for the details read afterwards.
        sim.cancellationOutcome(k.desfecho, k.rejeicao);

        // The service's date has whole seconds, so it can lie before the moment of the call. A
        // request made at 10:00:05.700 reads back as 10:00:05, and the second taken off here puts
        // the limit at 10:00:04.700.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        const auto pedidoCancelamento = s->SolicitarCancelamentoDaCarga(protocolo, QStringLiteral("Carga enviada em duplicidade."), QStringLiteral("FATURISTA"));
        ASSERT_TRUE(pedidoCancelamento) << what;
        EXPECT_EQ(pedidoCancelamento->CodigoMensagem(), 200) << what;
        // The answer to the request follows the same rule as the details: with the state left out,
        // Objeto is not specified, yet the code is still 200.
        EXPECT_EQ(pedidoCancelamento->Objeto_Specified(), k.lido.has_value()) << what;

        const auto r = s->ConsultarDetalhesCancelamentoDaCarga(protocolo);
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->CodigoMensagem(), 200) << what;
        CargaCancelamento4 *d = r->Objeto();
        ASSERT_NE(d, nullptr) << what;
        // Two optionals are compared, so the omitted state matches only when the helper returns
        // nothing, and a named state only when both hold the same value.
        EXPECT_TRUE(SituacaoCancelamentoInformada(d) == k.lido) << what;
        EXPECT_EQ(d->SituacaoCancelamento_Specified(), k.lido.has_value()) << what;
        EXPECT_EQ(d->MotivoCancelamento(), QStringLiteral("Carga enviada em duplicidade.")) << what;
        EXPECT_EQ(d->UsuarioERP(), QStringLiteral("FATURISTA")) << what;
        EXPECT_EQ(d->MotivoRejeicaoCancelamento(), k.rejeicao) << what;
        // The rejection reason is present in each of the five answers, mostly as an empty text, so
        // its flag does not tell a rejected cancellation from the others.
        EXPECT_EQ(d->MotivoRejeicaoCancelamento_Specified(), true) << what;
        // The contract carries this date as text, so it is parsed in that exact format. A
        // different layout gives an invalid date and fails the check below.
        const QDateTime data = QDateTime::fromString(d->DataCancelamento(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        EXPECT_TRUE(data.isValid() && data >= antes) << what << " " << d->DataCancelamento().toStdString();
        // The load is asked for again because the cancellation details do not carry its state. The
        // temporary answer owns the item and lives until the end of the statement, long enough for
        // the item to be read.
        EXPECT_EQ(s->BuscarSituacaoCarga(daCarga(protocolo).get())->Objeto().value(0)->SituacaoCarga(), k.carga) << what;
    }
    // The omitted state reads as the enumeration's first value: only its flag tells it apart.
    const auto omitida = s->ConsultarDetalhesCancelamentoDaCarga(TmsSimulator::firstLoadProtocol() + 4);
    // Protocol first + 4 is load 8004, the fifth case, whose details left the state out. Code that
    // read the value without its flag would take this load for cancelled.
    EXPECT_EQ(omitida->Objeto()->SituacaoCancelamento(), RetornoSolicitacaoCancelamento::Cancelada);
    EXPECT_FALSE(SituacaoCancelamentoInformada(omitida->Objeto()).has_value());
    EXPECT_FALSE(SituacaoCancelamentoInformada(nullptr).has_value());

    // A cancelled load is not cancelled twice; a load never asked has no details.
    const auto denovo = s->SolicitarCancelamentoDaCarga(TmsSimulator::firstLoadProtocol(), QStringLiteral("Outra vez."), QStringLiteral("FATURISTA"));
    // The first protocol belongs to the case that ended as Cancelada. A second request for it is
    // refused with 400, whereas the 300 further down stands for something that was not found.
    EXPECT_EQ(denovo->CodigoMensagem(), 400);
    const int nova = s->AdicionarCarga(pedido(QStringLiteral("8100"), QStringLiteral("1"), false).get())->Objeto()->protocoloIntegracaoCarga();
    const auto semPedido = s->ConsultarDetalhesCancelamentoDaCarga(nova);
    EXPECT_EQ(semPedido->CodigoMensagem(), 300);
    EXPECT_EQ(semPedido->Objeto(), nullptr);
    // No load has this number, and the code is the same 300 as for a load without a cancellation
    // request.
    EXPECT_EQ(s->SolicitarCancelamentoDaCarga(424242, QStringLiteral("Motivo qualquer."), QString())->CodigoMensagem(), 300);
}

TEST_F(CargasOperacoes, FaultAndTimeOutRaiseWithTheirMessage)
{
    // The simulator answers the next call with a SOAP fault carrying this text, and the client is
    // expected to raise it as an exception and not return an answer with a message code.
    sim.fault(QStringLiteral("Carga 5001 bloqueada para alteração."));
    // A try block is used in place of EXPECT_THROW because the exception's own fields are checked.
    // ADD_FAILURE covers the path on which nothing is thrown.
    try {
        (void)cargas()->BuscarSituacaoCarga(daCarga(5001).get());
        ADD_FAILURE() << "no exception for the fault";
    } catch (const soap::ERemotableException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Carga 5001 bloqueada para alteração."));
        // The code is compared with its namespace prefix, as it stood in the answer. Receiver is
        // SOAP 1.2's code for a failure on the service's side.
        EXPECT_EQ(e.FaultCode, QStringLiteral("s:Receiver"));
    }
    // The fault is taken back first, so that the next call meets the delay and nothing else.
    sim.fault(QString());
    sim.delay(2000);
    auto rio = transporte.NovoHTTPRIO();
    // The read limit of 300 lies well below the delay of 2000, so the client gives up while the
    // simulator is still waiting.
    rio->HTTPWebNode.ReadTimeout = 300;
    try {
        (void)cargas(rio)->ConsultarDetalhesCancelamentoDaCarga(5001);
        ADD_FAILURE() << "no exception for the time-out";
    } catch (const net::ENetError &e) {
        // A time-out arrives as a network exception with a kind, not as the SOAP exception above,
        // so callers have to handle the two separately.
        EXPECT_EQ(e.Kind(), net::NetErrorKind::TimedOut);
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

TEST_F(CargasOperacoes, EmptyOrBadEndpointIsRefusedBeforeAnyCall)
{
    // Even with the other services' default address set, the loads service is only called
    // where it is told to.
    sys::setSetting(QStringLiteral("tms/endereco"), sim.hostUrl());
    // Transports are counted against this starting value and not against zero, so the test does
    // not depend on how many are already alive.
    const int before = soap::THTTPRIO::LiveInstances();
    // Four kinds of unusable address: none, blanks, a path without a host and a scheme other than
    // HTTP. Each is tried with and without the wsdl flag, which makes eight refusals.
    for (const QString &bad : {QString(), QStringLiteral("   "), QStringLiteral("/Cargas.svc"), QStringLiteral("ftp://127.0.0.1/Cargas.svc")}) {
        for (bool wsdl : {false, true}) {
            try {
                (void)GetICargas(wsdl, bad);
                ADD_FAILURE() << "accepted: '" << bad.toStdString() << "'";
            } catch (const Exception &e) {
                // Blanks count as no address and get the general message. In the other cases the
                // message has to quote the address, so that the user can see what was entered.
                if (bad.trimmed().isEmpty()) {
                    EXPECT_EQ(e.Message(), QStringLiteral("Endereço do serviço Cargas não informado."));
                } else {
                    EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
                }
            }
            // The count has to be back at its start after each refusal: a transport made by the
            // factory before it threw would show up here as one too many.
            EXPECT_EQ(soap::THTTPRIO::LiveInstances(), before) << bad.toStdString();
        }
    }
    // A transport of the caller's stays the caller's, untouched.
    auto mine = transporte.NovoHTTPRIO();
    // The address is a marker: if the factory set the transport's URL before checking the
    // endpoint, this text would be lost.
    mine->URL = QStringLiteral("http://127.0.0.1:1/antes");
    EXPECT_THROW(GetICargas(false, QString(), mine), Exception);
    // One owner left means the factory kept no share of the caller's transport after throwing.
    EXPECT_EQ(mine.use_count(), 1);
    EXPECT_EQ(mine->URL, QStringLiteral("http://127.0.0.1:1/antes"));
    // None of the refusals above reached the simulator, although its address was in the settings.
    EXPECT_TRUE(sim.calls().empty());

    // A good endpoint: the factory's own transport lives as long as the reference.
    {
        auto s = GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"));
        EXPECT_EQ(soap::THTTPRIO::LiveInstances(), before + 2);  // with "mine"
        // The factory's own transport carries no token, so the simulator refuses the call. The
        // refusal comes back as an ordinary answer with a code, not as an exception.
        EXPECT_EQ(s->BuscarSituacaoCarga(daCarga(1).get())->CodigoMensagem(), TmsSimulator::refusalCode());  // no token
    }
    // Leaving the block released s and with it the factory's transport, so only mine is left above
    // the starting count.
    EXPECT_EQ(soap::THTTPRIO::LiveInstances(), before + 1);
}

TEST_F(CargasOperacoes, InterfaceIsRegisteredWithItsBinding)
{
    const soap::TInterfaceInfo i = soap::InvRegistry().Interface(QStringLiteral("ICargas"));
    EXPECT_EQ(i.Namespace, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(i.Encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(i.Style, soap::TSOAPStyle::DocumentLiteral);
    EXPECT_EQ(i.ActionFor(QStringLiteral("AdicionarCarga")), QStringLiteral("http://tempuri.org/ICargas/AdicionarCarga"));
    const soap::TServiceInfo &s = ServicoICargas();
    EXPECT_STREQ(s.ServiceName, "Cargas");
    EXPECT_STREQ(s.PortName, "BasicHttpBinding_ICargas");
    EXPECT_STREQ(s.DefaultAddressSetting, "");
    // The workflow's four operations at their places among the interface's 101.
    const struct {
        // Places are counted from 1 as in the interface, while the table is indexed from 0: place
        // 54 is read from Operations[53].
        int lugar;
        const char *nome;
        const soap::TTypeInfo *resposta;
    } ops[] = {
        {29, "AdicionarCarga", &RetornoOfProtocolosVQbIXuKl2::StaticTypeInfo()},
        {39, "BuscarSituacaoCarga", &RetornoOfArrayOfCargaSituacaoVQbIXuKl2::StaticTypeInfo()},
        {54, "SolicitarCancelamentoDaCarga", &RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2::StaticTypeInfo()},
        {57, "ConsultarDetalhesCancelamentoDaCarga", &RetornoOfCargaCancelamentoVQbIXuKl2::StaticTypeInfo()},
    };
    // An assertion, because the loop below indexes the table up to place 57 and must not run on a
    // shorter one.
    ASSERT_EQ(s.OperationCount, 101);
    for (const auto &o : ops) {
        const soap::TOperationInfo &op = s.Operations[o.lugar - 1];
        EXPECT_STREQ(op.Name, o.nome);
        EXPECT_EQ(QByteArray(op.ResultName), QByteArray(o.nome) + "Result");
        // Type descriptions are compared by address: the table has to point to the very object
        // that the answer class returns, not to an equal copy.
        EXPECT_EQ(op.Result, o.resposta);
    }
    // The naming rule is checked for the whole table, so AdicionarCarga needs
    // AdicionarCargaResult, and the same goes for operations the workflow does not call.
    for (int k = 0; k < s.OperationCount; ++k)
        EXPECT_EQ(QByteArray(s.Operations[k].ResultName), QByteArray(s.Operations[k].Name) + "Result");
}

namespace {

// The records whose members the tables of products, parties, loading, cancellation, reference
// records, freight values, fleet, CT-e, documents, modals, orders and maritime records give (the envelopes, made from the generic
// reply, stand apart).
QStringList registrosDasTabelas()
{
    QStringList out;
    for (const char *t : {"Produtos", "Pessoas", "Carregamentos", "Cancelamentos", "Referencias", "Fretes", "Frota", "Ctes", "Documentos", "Modais", "Pedidos", "Maritimos"}) {
        QFile f(testSourceDir() + QStringLiteral("/src/transport/cargas/%1.soaptab").arg(QString::fromUtf8(t)));
        // A table that cannot be opened is passed over here without a message. It does not go
        // unnoticed, because its records are then missing from the total checked in the round-trip
        // test.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The multiline option lets the anchors match at each line and not just at the ends of the
        // text. A line "record Veiculo4" yields Veiculo4, and a line with more words after the
        // name is not taken.
        const QRegularExpression record(QStringLiteral("^record (\\S+)$"), QRegularExpression::MultilineOption);
        for (auto it = record.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
            out << it.next().captured(1);
    }
    return out;
}

// Looks a class up by name among the service's registered types and returns null for an unknown
// one, so a record that has a table but no registration is caught by the caller's assertion.
const soap::TTypeInfo *tipo(const QString &name)
{
    const soap::TServiceInfo &s = ServicoICargas();
    for (int i = 0; i < s.TypeCount; ++i)
        if (name == QLatin1String(s.Types[i]->ClassName))
            return s.Types[i];
    return nullptr;
}

// Root name and namespace are the same for each record, so two results can be compared byte by
// byte and differ only in their content.
QByteArray escrito(const soap::TRemotable &o) { return soap::ObjectToXml(o, QStringLiteral("http://tempuri.org/"), QStringLiteral("r")); }

TEST(CargasSimulador, LoadsAndTheirCancellationsOutliveARestart)
{
    QTemporaryDir dir;
    // Both simulators below are given this path. The file is the only thing that passes from the
    // first to the second.
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    const auto pedido = [](const char *numero, bool fecha) {
        auto c = std::make_unique<CargaIntegracao2>();
        c->setNumeroCarga(QStringLiteral("7002"));
        c->setNumeroPedidoEmbarcador(QString::fromLatin1(numero));
        c->setFecharCargaAutomaticamente(fecha);
        return c;
    };
    {
        // The inner block ends the first simulator, after the service reference that uses it,
        // before the second one opens the same file.
        TmsSimulator sim(estado);
        sim.cancellationOutcome(QStringLiteral("CancelamentoRejeitado"), QStringLiteral("Veículo já em viagem."));
        auto s = GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        ASSERT_EQ(s->AdicionarCarga(pedido("880012", false).get())->CodigoMensagem(), 200);
        // The closing flag on an order the load already holds closes it too.
        ASSERT_EQ(s->AdicionarCarga(pedido("880012", true).get())->CodigoMensagem(), 500);
        ASSERT_EQ(s->SolicitarCancelamentoDaCarga(TmsSimulator::firstLoadProtocol(), QStringLiteral("Motivo."), QStringLiteral("FATURISTA"))->CodigoMensagem(), 200);
    }
    // No cancellation outcome is set on this simulator, so the rejected state and its reason read
    // below can only come from the file.
    TmsSimulator sim(estado);
    auto s = GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
    // The load is still closed, holds its order with its protocols, and its cancellation stands.
    EXPECT_EQ(s->AdicionarCarga(pedido("880013", false).get())->CodigoMensagem(), 400);
    // The repeated order is recognised by its number in the restored load and gets its first
    // protocol again, though the load is closed. A new order, as just above, is refused.
    const auto de_novo = s->AdicionarCarga(pedido("880012", false).get());
    EXPECT_EQ(de_novo->CodigoMensagem(), 500);
    ASSERT_NE(de_novo->Objeto(), nullptr);
    EXPECT_EQ(de_novo->Objeto()->protocoloIntegracaoPedido(), TmsSimulator::firstOrderProtocol());
    const auto detalhes = s->ConsultarDetalhesCancelamentoDaCarga(TmsSimulator::firstLoadProtocol());
    ASSERT_EQ(detalhes->CodigoMensagem(), 200);
    ASSERT_NE(detalhes->Objeto(), nullptr);
    EXPECT_EQ(SituacaoCancelamentoInformada(detalhes->Objeto()), RetornoSolicitacaoCancelamento::CancelamentoRejeitado);
    EXPECT_EQ(detalhes->Objeto()->MotivoRejeicaoCancelamento(), QStringLiteral("Veículo já em viagem."));
    EXPECT_EQ(detalhes->Objeto()->UsuarioERP(), QStringLiteral("FATURISTA"));
}

}  // namespace

TEST(CargasRegistros, EveryRecordOfTheTablesRoundTrips)
{
    const QStringList nomes = registrosDasTabelas();
    // Twelve terms, as many as there are tables in the list above, 193 records in all. Adding or
    // removing a record means changing its term, and a table that could not be read makes the
    // total too small.
    EXPECT_EQ(nomes.size(), 7 + 8 + 26 + 7 + 26 + 3 + 19 + 9 + 18 + 25 + 17 + 28);
    for (const QString &nome : nomes) {
        const soap::TTypeInfo *t = tipo(nome);
        ASSERT_NE(t, nullptr) << nome.toStdString();
        // Without this a type with no members would pass, since the loop over the members would
        // check nothing.
        ASSERT_GT(t->MemberCount, 0) << nome.toStdString();
        // The record is made from its type description, so the loop handles classes it does not
        // know by name.
        std::unique_ptr<soap::TRemotable> o(t->Create());
        int seed = 0;
        preenche(*o, 2, seed);
        const QByteArray xml = escrito(*o);
        std::unique_ptr<soap::TRemotable> lido = soap::XmlToObject(xml, *t);
        // Each member has to be specified after reading, so a member that is written under one
        // name and expected under another is reported by class and field.
        for (int i = 0; i < t->MemberCount; ++i)
            EXPECT_TRUE(lido->IsSpecified(i)) << nome.toStdString() << "." << t->Members[i].Name;
        // Writing the copy again and comparing the bytes covers the values of the fields and of
        // the nested records without comparing them one by one.
        EXPECT_EQ(escrito(*lido), xml) << nome.toStdString();
    }

    // A vehicle's trailers are vehicles with trailers of their own, each owned by the one above.
    Veiculo4 v;
    int seed = 0;
    preenche(v, 2, seed);
    // The reader returns the base class. The cast below is valid because the description passed
    // here is that of Veiculo4.
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(escrito(v), Veiculo4::StaticTypeInfo());
    auto *lido = static_cast<Veiculo4 *>(o.get());
    ASSERT_EQ(lido->Reboques().size(), 2);
    Veiculo4 *reboque = lido->Reboques()[0];
    EXPECT_EQ(reboque->Owner(), lido);
    EXPECT_EQ(reboque->Placa(), v.Reboques()[0]->Placa());
    ASSERT_EQ(reboque->Reboques().size(), 2);
    EXPECT_EQ(reboque->Reboques()[0]->Owner(), reboque);
    EXPECT_EQ(reboque->Reboques()[0]->Placa(), v.Reboques()[0]->Reboques()[0]->Placa());
    // Without this check the comparison above could succeed on two empty plates.
    EXPECT_FALSE(reboque->Reboques()[0]->Placa().isEmpty());
    EXPECT_EQ(reboque->Motoristas()[0]->Owner(), reboque);
    EXPECT_EQ(lido->Reboques()[1]->Owner(), lido);
    // The second trailer was left unfilled. It keeps its place in the list after reading, as a
    // record with nothing assigned.
    EXPECT_FALSE(lido->Reboques()[1]->Placa_Specified());

    // A customer's cities are untyped values: read whatever their declared type, kept as text.
    const QByteArray cliente =
        "<r xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xmlns:x=\"http://www.w3.org/2001/XMLSchema\"><Cidades xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
        "<b:anyType i:type=\"x:string\">Palmas</b:anyType><b:anyType i:type=\"x:int\">1721000</b:anyType></Cidades>"
        "<Codigo>1234.5</Codigo><Latitude>-10.184</Latitude></r>";
    std::unique_ptr<soap::TRemotable> c = soap::XmlToObject(cliente, Cliente2::StaticTypeInfo());
    auto *cli = static_cast<Cliente2 *>(c.get());
    // The second value was declared as an integer and still arrives as the text 1721000, since
    // both items end up in one list of strings.
    EXPECT_EQ(cli->Cidades(), QStringList({QStringLiteral("Palmas"), QStringLiteral("1721000")}));
    EXPECT_DOUBLE_EQ(cli->Codigo(), 1234.5);
    EXPECT_DOUBLE_EQ(cli->Latitude(), -10.184);
    EXPECT_FALSE(cli->Longitude_Specified());
    // On writing, the items have to go back into the serialization arrays namespace, not into that
    // of the customer record.
    const QByteArray reescrito = escrito(*cli);
    EXPECT_TRUE(reescrito.contains(":anyType>Palmas</")) << reescrito.toStdString();
    EXPECT_TRUE(reescrito.contains("http://schemas.microsoft.com/2003/10/Serialization/Arrays"));
}

TEST(CargasRegistros, OnlyAssignedFieldsAreWrittenAndNothingAssignedIsNil)
{
    Filial4 f;
    EXPECT_FALSE(escrito(f).contains("Ativo"));
    // False is also what an untouched flag would read as. The element appears because the setter
    // was called, not because of the value.
    f.setAtivo(false);
    EXPECT_TRUE(escrito(f).contains(":Ativo>false</"));

    Pessoa2 p;
    EXPECT_FALSE(escrito(p).contains("Endereco"));
    // Assigning null is a statement of its own: the field counts as specified and is written as
    // nil, where an untouched field leaves no element.
    p.setEndereco(nullptr);
    EXPECT_TRUE(p.Endereco_Specified());
    EXPECT_TRUE(escrito(p).contains(":Endereco xsi:nil=\"true\"/>")) << escrito(p).toStdString();

    Carregamento3 c;
    c.setNumeroCarregamento(QStringLiteral("C-1"));
    // The vehicle has no fields assigned, but the record itself is, so its element is still
    // written.
    c.setVeiculo(new Veiculo4);
    QByteArray xml = escrito(c);
    EXPECT_TRUE(xml.contains(":NumeroCarregamento>C-1</"));
    EXPECT_TRUE(xml.contains(":Veiculo")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("ProtocoloCarregamento"));
    EXPECT_FALSE(xml.contains("ProtocolosPedidos"));
    c.setProtocolosPedidos({});
    EXPECT_TRUE(c.ProtocolosPedidos_Specified());
    xml = escrito(c);
    EXPECT_TRUE(xml.contains("ProtocolosPedidos")) << xml.toStdString();

    DadosTransporte2 d;
    d.setReboque2(nullptr);
    EXPECT_TRUE(escrito(d).contains(":Reboque2 xsi:nil=\"true\"/>"));

    EnvioCancelamentoCarga2 e;
    // Zero is treated like other assigned values. Leaving it out would turn "protocol 0" into "no
    // protocol given".
    e.setProtocoloCarga(0);
    e.setTipo(TipoCancelamentoCarga::Cancelamento);
    xml = escrito(e);
    EXPECT_TRUE(xml.contains(":ProtocoloCarga>0</"));
    EXPECT_TRUE(xml.contains(":Tipo>Cancelamento</"));
    EXPECT_FALSE(xml.contains("DuplicarCarga"));

    // New records hold their enumerations' first values, unassigned.
    CargaSituacao2 s;
    EXPECT_EQ(s.SituacaoCarga(), SituacaoCarga::NaLogistica);
    EXPECT_FALSE(s.SituacaoCarga_Specified());
    CargaCancelamento4 k;
    EXPECT_EQ(k.SituacaoCancelamento(), RetornoSolicitacaoCancelamento::Cancelada);
    // The value alone would read as Cancelada on a new record, so the helper has to go by the flag
    // and return nothing.
    EXPECT_FALSE(SituacaoCancelamentoInformada(&k).has_value());
    // Same XML name, two namespaces, two types.
    EXPECT_STREQ(CargaCancelamento3::StaticTypeInfo().XSName, CargaCancelamento4::StaticTypeInfo().XSName);
    EXPECT_STRNE(Empresa3::StaticTypeInfo().Namespace, Empresa4::StaticTypeInfo().Namespace);
    // The member counts are pinned, so a field lost from or added to these two large records shows
    // up here even if it round-trips.
    EXPECT_EQ(Produto3::StaticTypeInfo().MemberCount, 63);
    EXPECT_EQ(Veiculo4::StaticTypeInfo().MemberCount, 54);
}
