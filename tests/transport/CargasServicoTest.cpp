// The loads service's operations beyond the workflow's four, through GetICargas against the
// simulator's Cargas.svc: requests of each parameter shape as sent (golden texts), every operation
// answered from what the service holds and read into its reply class, the refusals its state
// gives, its pages, and what it holds kept across a restart.
#include "TestSupport.h"
#include "TmsGolden.h"
#include "TmsNotas.h"
#include "TmsRespostas.h"
#include "TmsSimulator.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/INFe.h"
#include "transport/tms/TransporteTMS.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tms::cargas;

namespace {

// A flag not sent gives an empty text, so a refusal that carries no value is told apart from an
// answer of false. A refusal's expected objeto is therefore QString() and not "false".
QString resumo(const RetornoOfboolean2 &r) { return r.Objeto_Specified() ? (r.Objeto() ? QStringLiteral("true") : QStringLiteral("false")) : QString(); }
// The same distinction for numbers: a protocol that was sent prints its digits, 0 included, and
// one that was not sent gives an empty text.
QString resumo(const RetornoOfint2 &r) { return r.Objeto_Specified() ? QString::number(r.Objeto()) : QString(); }
// There is no Specified check here, so a text left out and an empty text read the same in the
// cases.
QString resumo(const RetornoOfstring2 &r) { return r.Objeto(); }
// Load and order protocol in one text, "5001/7001". Answers that name the load alone show 0 for
// the order, so a list of loads is expected as "5001/0 5002/0".
QString protocolos(const Protocolos4 &p) { return QStringLiteral("%1/%2").arg(p.protocoloIntegracaoCarga()).arg(p.protocoloIntegracaoPedido()); }
QString resumo(const RetornoOfProtocolosVQbIXuKl2 &r) { return r.Objeto() ? protocolos(*r.Objeto()) : QString(); }
// Pairs are joined by a space in the order the service sent them, so the cases also fix that
// order. A reply with no items gives an empty text, the same as a refusal, and only the code tells
// the two apart.
QString resumo(const RetornoOfArrayOfProtocolosVQbIXuKl2 &r)
{
    QStringList out;
    for (const Protocolos4 *p : r.Objeto())
        out << protocolos(*p);
    return out.join(QLatin1Char(' '));
}
// Number, protocol and count of drivers: "7002#5001:1" is load 5001, numbered 7002, with one
// driver. The count shows whether the transport data told earlier came back with the load.
QString resumo(const RetornoOfArrayOfCargaVQbIXuKl2 &r)
{
    QStringList out;
    // The drivers are counted and not named, so a case checks that they came back but not who they
    // are.
    for (const Carga4 *c : r.Objeto())
        out << QStringLiteral("%1#%2:%3").arg(c->NumeroCarga()).arg(c->Protocolo()).arg(c->Motoristas().size());
    return out.join(QLatin1Char(' '));
}
// This reply has one record per order and not per load, so a load of two orders repeats its
// number: "7010/880020 7010/880021".
QString resumo(const RetornoOfArrayOfCargaIntegracaoVQbIXuKl2 &r)
{
    QStringList out;
    for (const CargaIntegracao2 *c : r.Objeto())
        out << c->NumeroCarga() + QLatin1Char('/') + c->NumeroPedidoEmbarcador();
    return out.join(QLatin1Char(' '));
}
// A grouping load, a colon, then the loads under it: "5006:5001,5003". Commas join the inner list
// so that the space can still separate one grouping from the next.
QString resumo(const RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2 &r)
{
    QStringList out;
    for (const CargaAgrupadaAguardandoIntegracao2 *c : r.Objeto()) {
        QStringList filhas;
        // The inner loads keep the order of the reply. A grouping without any would print its
        // protocol and a bare colon.
        for (const CargaFilhaAguardandoIntegracao2 *f : c->CargasFilhas())
            filhas << QString::number(f->ProtocoloCarga());
        out << QString::number(c->ProtocoloCarga()) + QLatin1Char(':') + filhas.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
}
// The protocol, with "@" after it when a generation date came along. BuscarDocumentacao is
// expected as "6002@", while the pending list is expected as "6002 6003", without the mark.
QString resumo(const RetornoOfArrayOfDocumentacaooGuvdyq52 &r)
{
    QStringList out;
    for (const Documentacao2 *d : r.Objeto())
        out << QString::number(d->Protocolo()) + (d->DataGeracao().isEmpty() ? QString() : QStringLiteral("@"));
    return out.join(QLatin1Char(' '));
}
// pagina() writes the page's items through the given function and then the total in brackets, as
// in "5001/0 5002/0 (5)". The total counts the records that match and not those on the page, so a
// short page can still show a larger total.
QString resumo(const RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2 &r)
{
    // Code and description together, because the description is what proves that the catalogue
    // entry was taken from the order as sent, for example "VENDA:Operação VENDA".
    return pagina(r.Objeto(), [](const TipoOperacao2 &t) { return t.CodigoIntegracao() + QLatin1Char(':') + t.Descricao(); });
}
QString resumo(const RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const ModeloVeicular2 &m) { return m.CodigoIntegracao(); });
}
QString resumo(const RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const TipoCargaEmbarcador2 &t) { return t.CodigoIntegracao(); });
}
// protocolos already takes one record by const reference, so it serves as the item function
// without a lambda.
QString resumo(const RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2 &r) { return pagina(r.Objeto(), protocolos); }
// Protocolos3 carries a single protocol, that of a documentation here, unlike Protocolos4 with its
// pair for load and order.
QString resumo(const RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const Protocolos3 &p) { return QString::number(p.Protocolo()); });
}
// The state is printed by name to keep the cases readable. The Specified check keeps a refusal,
// which has no state, from being read as one of the names.
QString resumo(const RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 &r)
{
    // Indexed by the enum's integer value, so the names must stay in the order of the enum's
    // values. A new value added in the middle of the enum needs its name at the same place.
    static const QStringList nomes = {QStringLiteral("Cancelada"), QStringLiteral("EmCancelamento"), QStringLiteral("CancelamentoRejeitado"),
                                      QStringLiteral("AguardandoAprovacao")};
    // value() returns an empty text for an index past the list, so an unknown state shows up as a
    // failed comparison and not as a crash.
    return r.Objeto_Specified() ? nomes.value(int(r.Objeto())) : QString();
}

// Reason and user as given in the request, "Carga duplicada:FATURISTA", which proves that the
// cancellation's details were kept.
QString resumo(const RetornoOfCargaCancelamentoVQbIXuKl2 &r)
{
    return r.Objeto() ? r.Objeto()->MotivoCancelamento() + QLatin1Char(':') + r.Objeto()->UsuarioERP() : QString();
}
// Product code, description and its share of the freight, as in "1001:Traseiro bovino:50.00". A
// product without a share ends in a bare colon.
QString resumo(const RetornoOfArrayOfRateioFreteProdutoknUzgH842 &r)
{
    QStringList out;
    // NativeToXS gives the decimal's text, so "50.00" keeps its zeros and is compared exactly,
    // with no floating point between.
    for (const RateioFreteProduto2 *p : r.Objeto())
        out << QStringLiteral("%1:%2:%3").arg(p->CodigoProduto(), p->DescricaoProduto(), p->ValorRateado() ? p->ValorRateado()->NativeToXS() : QString());
    return out.join(QLatin1Char(' '));
}
// Protocol, number, state and orders, "5001:7002:AgNFe:880012/7001". A reply without a load gives
// an empty text and not a row of colons.
QString resumo(const RetornoOfCargapqvO6z3K2 &r)
{
    if (!r.Objeto())
        return QString();
    QStringList pedidos;
    for (const Pedido6 *p : r.Objeto()->Pedidos())
        pedidos << QStringLiteral("%1/%2").arg(p->NumeroPedidoEmbarcador()).arg(p->Protocolo());
    // The first arg() fills %1 with the protocol, and the second fills the three places that are
    // left in one pass, so load numbers and states are never searched for places themselves.
    return QStringLiteral("%1:%2:%3:%4").arg(r.Objeto()->Protocolo()).arg(r.Objeto()->NumeroCarga(), r.Objeto()->Situacao(), pedidos.join(QLatin1Char(',')));
}
// The loading's protocol and its own number, "6001:CR-0 (1)". The number tells the loading still
// being put together from the one that belongs to a load.
QString resumo(const RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const Carregamento3 &c) { return QStringLiteral("%1:%2").arg(c.ProtocoloCarregamento()).arg(c.NumeroCarregamento()); });
}
// Pre-load number and plate, "PRE-1:ABC1D23". Without a vehicle the colon stays and the plate is
// empty, so a missing vehicle can be told from a missing pre-load.
QString resumo(const RetornoOfCarregamentoPreCargaYCIsJlsP2 &r)
{
    return r.Objeto() ? r.Objeto()->NumeroPreCarga() + QLatin1Char(':') + (r.Objeto()->Veiculo() ? r.Objeto()->Veiculo()->Placa() : QString())
                      : QString();
}
// The items here are bare integers and not records, so they need no item function. One load on the
// page reads "5001 (1)".
QString resumo(const RetornoOfPaginacaoOfint51p1vPsU2 &r) { return paginaDeInteiros(r.Objeto()); }
// Load, reason and the word "data" if a cancellation date came, "5004:Carga duplicada:data". As
// with the documentations, only the presence of the date is compared.
QString resumo(const RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2 &r)
{
    QStringList out;
    for (const CargaCancelamento3 *c : r.Objeto())
        out << QStringLiteral("%1:%2:%3").arg(c->ProtocoloCarga()).arg(c->MotivoCancelamento()).arg(c->DataCancelamento() ? QStringLiteral("data") : QString());
    return out.join(QLatin1Char(' '));
}
// Joined by a bar because the texts may hold spaces of their own, where a space would hide the
// limits between them.
QString resumo(const RetornoOfArrayOfstringuHEDJ7Dj2 &r) { return r.Objeto().join(QLatin1Char('|')); }
// Order protocol and the state of its change by name, "7001:AguardandoAprovacaoTransportador (1)".
QString resumo(const RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2 &r)
{
    // As with the cancellation states, the position in the list is the enum's value, so the order
    // here must follow the enum.
    static const QStringList nomes = {QStringLiteral("AguardandoAprovacao"), QStringLiteral("AguardandoAprovacaoTransportador"), QStringLiteral("Aprovada"),
                                      QStringLiteral("Reprovada")};
    return pagina(r.Objeto(), [](const RetornoAlteracaoPedido2 &a) { return QStringLiteral("%1:%2").arg(a.ProtocoloIntegracaoPedido()).arg(nomes.value(int(a.Situacao()))); });
}
// Each file is shown as its load and its number of lines, so the cases check its structure without
// repeating the text: "5003:3" is a header and two orders.
QString resumo(const RetornoOfArrayOfEDINotfisYCIsJlsP2 &r)
{
    QStringList out;
    for (const EDINotfis2 *e : r.Objeto())
        out << QString::number(e->ProtocoloCarga()) + QLatin1Char(':') + QString::number(e->EDI().count(QLatin1Char('\n')) + 1);
    return out.join(QLatin1Char(' '));
}
// Written in the same form as the groupings awaiting integration, "5005:5001,5002", though here
// the inner loads come as plain integers.
QString resumo(const RetornoOfAgrupamentoCargaYCIsJlsP2 &r)
{
    if (!r.Objeto())
        return QString();
    QStringList filhas;
    for (int f : r.Objeto()->ProtocoloCargasAgrupadas())
        filhas << QString::number(f);
    return QString::number(r.Objeto()->ProtocoloCargaAgrupadora()) + QLatin1Char(':') + filhas.join(QLatin1Char(','));
}
// Only the voucher's number is compared. Its amount is checked through the text of the receipt.
QString resumo(const RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const ValePedagio2 &v) { return v.NumeroValePedagio(); });
}
// Like the list form "number#protocol", but with the order numbers after the colon instead of a
// count of drivers: "7003B#5002:880013".
QString resumo(const RetornoOfCargaVQbIXuKl2 &r)
{
    if (!r.Objeto())
        return QString();
    QStringList pedidos;
    for (const Pedido7 *p : r.Objeto()->Pedidos())
        pedidos << p->NumeroPedidoEmbarcador();
    return QStringLiteral("%1#%2:%3").arg(r.Objeto()->NumeroCarga()).arg(r.Objeto()->Protocolo()).arg(pedidos.join(QLatin1Char(',')));
}

// Turns any reply into the pair a case compares: message code and short text. The resumo overloads
// must stand above this template, since the reply classes live in another namespace and an
// overload declared further down would not be found when the template is used.
template <class R>
Resposta de(const std::unique_ptr<R> &r)
{
    // A call that returned no reply gives a default Resposta, so the case fails on its comparison
    // and the rest still run.
    if (!r)
        return Resposta();
    // Both values are copied out, so the result stays valid after the reply, usually a temporary
    // in the call, is gone.
    return Resposta{r->CodigoMensagem(), resumo(*r)};
}

// Names a load, or a load and one of its orders. The callers pass .get() of the temporary straight
// into the operation, which is sound because the temporary lives until the end of that whole
// expression, after the call has returned.
std::unique_ptr<Protocolos4> protocolo(int carga, int pedido = 0)
{
    auto p = std::make_unique<Protocolos4>();
    p->setprotocoloIntegracaoCarga(carga);
    // 0 means no order, and the member is then left unset and not sent as 0. The golden requests
    // rely on this to carry the load's protocol alone.
    if (pedido)
        p->setprotocoloIntegracaoPedido(pedido);
    return p;
}

// Makes a catalogue record with its code. The caller receives a bare pointer it must place:
// pedido() hands it to the record's setter, while a record used as a direct parameter is put in a
// unique_ptr.
template <class T>
T *codigo(const QString &c, const QString &descricao = QString())
{
    auto *t = new T;
    t->setCodigoIntegracao(c);
    // An empty description is left unset, so the entry goes out with its code alone.
    if (!descricao.isEmpty())
        t->setDescricao(descricao);
    return t;
}

// An order of a load as a shipper sends it: numbers, operation type, branch, vehicle model and
// cargo type.
std::unique_ptr<CargaIntegracao2> pedido(const QString &carga, const QString &numero, const QString &tipo, const QString &modelo, const QString &tipoCarga)
{
    auto c = std::make_unique<CargaIntegracao2>();
    c->setNumeroCarga(carga);
    c->setNumeroPedidoEmbarcador(numero);
    // The description is derived from the code, so the catalogue's answers can be foretold: TRANSF
    // comes back as "TRANSF:Operação TRANSF".
    c->setTipoOperacao(codigo<TipoOperacao2>(tipo, QStringLiteral("Operação ") + tipo));
    // The same branch for every order made here. The tests that filter by branch look for 12 and,
    // in a refusal, for 99.
    c->setFilial(codigo<Filial4>(QStringLiteral("12")));
    c->setModeloVeicular(codigo<ModeloVeicular2>(modelo));
    c->setTipoCargaEmbarcador(codigo<TipoCargaEmbarcador2>(tipoCarga));
    // Leaves the load open, so that orders can still be added, changed, moved and removed. A test
    // that needs a closed load calls FecharCarga or sets this to true afterwards.
    c->setFecharCargaAutomaticamente(false);
    return c;
}

// GoogleTest makes a new fixture for each test, and with it a new simulator, so the protocols
// begin again at 5001 for loads, 7001 for orders and 6001 for other records. The expected texts of
// the tests depend on that.
class CargasServico : public ::testing::Test {
protected:
    // Points the settings at a path in the temporary directory, so that the test does not work on
    // the settings of the person running it.
    void SetUp() override { sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini"))); }
    // Runs while the temporary directory still exists, as the members are destroyed after
    // TearDown. The next test thus does not inherit a path into a removed directory.
    void TearDown() override { sys::setSettingsFile(QString()); }

    // The assignment inside the argument list keeps the transport object of the latest service in
    // rio, from which confereGolden reads the request. Making another service replaces it, so rio
    // belongs to the last one made.
    std::shared_ptr<ICargas> cargas(TmsSimulator &s) { return GetICargas(false, s.serviceUrl() + QStringLiteral("/Cargas.svc"), rio = transporte.NovoHTTPRIO()); }
    std::shared_ptr<ICargas> cargas() { return cargas(sim); }

    // Loads 5001 "7002" (order 7001: VENDA, CARRETA, FRIG) and 5002 "7003" (order 7002: TRANSF,
    // TRUCK, SECA), both open.
    void duasCargas(ICargas &s)
    {
        // Protocols are given out in the order of the calls, so this load must be added first to
        // become 5001 with order 7001. The function returns void because the ASSERT macros need
        // it.
        ASSERT_EQ(de(s.AdicionarCarga(pedido(QStringLiteral("7002"), QStringLiteral("880012"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"),
                                             QStringLiteral("FRIG")).get())).objeto,
                  QStringLiteral("5001/7001"));
        // The second load differs in operation type, vehicle model and cargo type, so each
        // catalogue page has two entries to show.
        ASSERT_EQ(de(s.AdicionarCarga(pedido(QStringLiteral("7003"), QStringLiteral("880013"), QStringLiteral("TRANSF"), QStringLiteral("TRUCK"),
                                             QStringLiteral("SECA")).get())).objeto,
                  QStringLiteral("5002/7002"));
    }

    // One request to compare: the golden file's name and the call that produces it. The call
    // receives the service, so confereGolden can give each case a new one.
    struct Golden {
        const char *arquivo;
        std::function<void(ICargas &)> chama;
    };
    // Each call's request against its golden file (written to CARGAS_GOLDEN_DIR when set, one
    // element a line, for checking by hand).
    void confereGolden(const std::vector<Golden> &casos)
    {
        for (const Golden &c : casos) {
            // A new service for each case, which also sets rio to the transport object whose
            // LastRequest is read below.
            auto s = cargas();
            c.chama(*s);
            // Writing the files is an extra: the comparison below runs whether or not the variable
            // is set. The directory must already exist, since opening a file does not create it,
            // and a file that cannot be opened is passed over.
            if (qEnvironmentVariableIsSet("CARGAS_GOLDEN_DIR")) {
                QFile out(qEnvironmentVariable("CARGAS_GOLDEN_DIR") + QLatin1Char('/') + QString::fromUtf8(c.arquivo));
                // The line breaks go into a copy for reading. A file written this way differs from
                // the request as sent, which has none added, so it cannot serve as the golden file
                // as it stands.
                if (out.open(QIODevice::WriteOnly))
                    out.write(QByteArray(rio->LastRequest).replace("><", ">\n<"));
            }
            // Compares the whole request, so namespaces, element order and nil marks all count.
            // The file's name is added to the message because all cases share this line.
            EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QString::fromUtf8(c.arquivo))) << c.arquivo;
        }
    }

    QTemporaryDir dir;
    TmsSimulator sim;
    // Built with the simulator's default token, the same one the tests without this fixture use.
    tms::TTransporteTMS transporte{TmsSimulator::defaultToken()};
    // Shared with the service made last. It stays empty until cargas() is first called.
    std::shared_ptr<soap::THTTPRIO> rio;
};

// One step of a scenario: a label for messages, the call, and the code and text expected of it.
struct Caso {
    const char *operacao;
    // The call is kept as a function, so building the list sends nothing. The operations run when
    // confere reaches them, which lets a case rely on what the cases above it left in the service.
    std::function<Resposta()> chama;
    int codigo;
    QString objeto;
};

// Runs the cases strictly in list order. Moving, adding or removing one can change the protocols
// and states that later cases expect.
void confere(const std::vector<Caso> &casos)
{
    for (const Caso &c : casos) {
        const Resposta r = c.chama();
        // EXPECT and not ASSERT: a wrong answer is reported with its label and the remaining cases
        // still run. As they share one service, the first failure in the list is the one to look
        // at first.
        EXPECT_EQ(r.codigo, c.codigo) << c.operacao;
        EXPECT_EQ(r.objeto, c.objeto) << c.operacao;
    }
}

}  // namespace

// No load is added here, so the protocols in these calls name nothing the service holds. The
// answers are discarded, and only the requests and their actions are compared.
TEST_F(CargasServico, RequestsOfEachParameterShapeAsSent)
{
    // Each golden file, checked against the operation table and the binding: the operation's
    // element in the service namespace (tempuri), one child per parameter in wire order, named as
    // the parameter; a record's members in its own type's namespace (NS1), in their order.
    // - cargas_gerar_carregamento.xml: carregamento's members in Dominio.ObjetosDeValor.Embarcador.
    //   Carga, not the rule's namespace: NumeroCarregamento, Observacao (texts), ProtocolosPedidos
    //   with items "int" of the serialization arrays (NS2).
    // - cargas_agrupar_cargas.xml: ProtocoloCargas, items "int" in the serialization arrays, each
    //   integer as its text.
    // - cargas_atualizar_status_pre_carga.xml: protocolo (Protocolos in the rule's namespace, only
    //   the load's protocol), then etapas with items "AtualizacaoStatusEtapa" in Dominio.
    //   ObjetosDeValor.WebService.GestaoPatio, members Data, Hora, Status in their order.
    // - cargas_averbar_carga.xml: the seven parameters in order, the integers plain (0 written),
    //   numeroOrgemServico with the contract's spelling and empty as nil, forma "Definitiva" (the
    //   first value, written: not nillable), the decimal as its exact text.
    // - cargas_encerrar_carga.xml: the integer, then ObservacaoEncerramento empty as nil.
    // - cargas_buscar_cargas_por_transportador.xml: the operation's element and nothing in it.
    const std::vector<Golden> casos = {
        {"cargas_gerar_carregamento.xml",
         [](ICargas &s) {
             Carregamento3 c;
             c.setNumeroCarregamento(QStringLiteral("CR-1"));
             c.setObservacao(QStringLiteral("Doca 3"));
             // Two protocols, so that the file shows a repeated item and not just a single one.
             c.setProtocolosPedidos({7001, 7002});
             (void)s.GerarCarregamento(&c);
         }},
        {"cargas_agrupar_cargas.xml", [](ICargas &s) { (void)s.AgruparCargas({5001, 5002}); }},
        {"cargas_atualizar_status_pre_carga.xml",
         [](ICargas &s) {
             // The record is owned here and lent to the call through a list of bare pointers, so
             // it has to live until the call has returned.
             auto e = std::make_unique<AtualizacaoStatusEtapa2>();
             e->setData(QStringLiteral("28/12/2026"));
             e->setHora(QStringLiteral("08:30"));
             e->setStatus(QStringLiteral("Chegada"));
             (void)s.AtualizarStatusPreCarga(protocolo(5001).get(), {e.get()});
         }},
        {"cargas_averbar_carga.xml",
         [](ICargas &s) {
             // The zero at the end matters: a decimal passed through a floating-point number would
             // go out as 1234.5, and the golden file would not match.
             soap::TXSDecimal valor(QStringLiteral("1234.50"));
             (void)s.AverbarCarga(5001, 0, QStringLiteral("BK-001"), 0, QString(), FormaAverbacaoCTE::Definitiva, &valor);
         }},
        {"cargas_encerrar_carga.xml", [](ICargas &s) { (void)s.EncerrarCarga(5001, QString()); }},
        {"cargas_buscar_cargas_por_transportador.xml", [](ICargas &s) { (void)s.BuscarCargasPorTransportador(); }},
    };
    confereGolden(casos);
    const auto calls = sim.calls();
    // One recorded call per case. ASSERT stops here if the counts differ, as the check of the
    // actions would then prove little.
    ASSERT_EQ(calls.size(), casos.size());
    // The action is the service's contract address followed by the operation's name, checked for
    // every call the simulator recorded.
    for (const auto &call : calls)
        EXPECT_EQ(call.action, QStringLiteral("http://tempuri.org/ICargas/") + call.operation);
}

// One long scenario on one service. New loads, orders and other records each draw from a counter
// of their own, so the protocol expected in a case is settled by how many were created above it.
TEST_F(CargasServico, FirstHalfAnswersFromWhatTheServiceHolds)
{
    auto s = cargas();
    duasCargas(*s);
    // Holds a parameter made inside a case's lambda until the end of the test, since the call does
    // not take it over.
    std::vector<std::unique_ptr<soap::TRemotable>> guardados;  // parameters stay the caller's
    // Returns the same pointer it stores, so a parameter can be made, kept and filled in one
    // statement.
    const auto guarda = [&](auto *p) {
        guardados.emplace_back(p);
        return p;
    };
    const std::vector<Caso> casos = {
        // A pick-up fitted in: load 5003 with one order per integration code, 7003 and 7004.
        {"GerarEncaixeRetira",
         [&] {
             auto *c = guarda(new Carregamento4);
             // Two orders for one load. They are handed over to c, which is the one object kept by
             // guarda.
             auto *a = new Pedido8, *b = new Pedido8;
             // The integration codes 31 and 32 serve as the order numbers later on: the load is
             // read back as "ENCAIXE-5003/31 ENCAIXE-5003/32".
             a->setCodigoIntegracao(31);
             b->setCodigoIntegracao(32);
             c->setPedidos({a, b});
             c->setDataHoraEncaixe(QStringLiteral("28/12/2026 10:00"));
             return de(s->GerarEncaixeRetira(c));
         },
         200, QStringLiteral("5003/7003 5003/7004")},
        {"AtualizarPLPeObejtoPostalCorreios",
         [&] {
             PostagemCorreios2 p;
             p.setNumeroEtiqueta(QStringLiteral("SS123456789BR"));
             // The label is tied to the order by the shipper's number, here the number of order
             // 7001, and not by its protocol.
             p.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
             p.setPLP(QStringLiteral("PLP-1"));
             return de(s->AtualizarPLPeObejtoPostalCorreios({&p}));
         },
         200, QStringLiteral("true")},
        {"RecebimentoBooking",
         [&] {
             Booking2 b;
             // BK-001 must be received before the cases below that change its containers, endorse
             // the load under it and block its cancellation, as an unknown booking is refused with
             // 300.
             b.setReference(QStringLiteral("BK-001"));
             // This second reference is the one the booking's reply below gives, not BK-001.
             b.setProtocolReferenceIntegration(QStringLiteral("REF-1"));
             return de(s->RecebimentoBooking(&b));
         },
         200, QStringLiteral("true")},
        {"SolicitarPreCalculoCarga",
         [&] {
             CargaPreCalculoFrete2 c;
             c.setProtocoloCarga(5001);
             // The order's data name order 7001, which belongs to the load set above.
             auto *d = new CargaPreCalculoFreteDadosPedido2;
             d->setProtocoloPedido(7001);
             c.setDadosPedidos({d});
             return de(s->SolicitarPreCalculoCarga(&c));
         },
         200, QStringLiteral("true")},
        {"InformarRotaCarga",
         [&] {
             CargaRotaFrete2 r;
             r.setProtocoloCarga(5001);
             r.setPolilinha(QStringLiteral("n~{aEnqwkH"));
             r.setTempoViagemMinutos(240);
             return de(s->InformarRotaCarga(&r));
         },
         200, QStringLiteral("true")},
        {"IntegrarValePedagioCarga",
         [&] {
             ValePedagio2 v;
             v.setProtocoloCarga(5001);
             v.setNumeroValePedagio(QStringLiteral("VP-1"));
             // The record's member is a pointer, so the amount is made with new and handed to the
             // record, unlike the decimals passed as direct parameters further down, which stay on
             // the stack.
             v.setValorTotalValePedagio(new soap::TXSDecimal(QStringLiteral("85.40")));
             return de(s->IntegrarValePedagioCarga(&v));
         },
         200, QStringLiteral("true")},
        {"InformarDadosTransporteCarga",
         [&] {
             // These data are what puts load 5001 among the carrier's loads. Without this step the
             // BuscarCargasPorTransportador cases below would find nothing.
             DadosTransporte2 d;
             d.setProtocoloCarga(5001);
             auto *m = new Motorista6;
             m->setCPF(QStringLiteral("12345678909"));
             // One driver, which appears as the count at the end of "7002#5001:1".
             d.setMotoristas({m});
             auto *v = new Veiculo4;
             v->setPlaca(QStringLiteral("ABC1D23"));
             d.setVeiculo(v);
             return de(s->InformarDadosTransporteCarga(&d));
         },
         200, QStringLiteral("true")},
        {"InformarEmbarqueContainer",
         [&] {
             EmbarqueContainer2 e;
             e.setCodigoIntegracaoContainer(QStringLiteral("MSCU1234565"));
             e.setDataEmbarque(QStringLiteral("28/12/2026"));
             return de(s->InformarEmbarqueContainer(&e));
         },
         200, QStringLiteral("true")},
        // The first record the service creates takes protocol 6001.
        {"GerarCarregamento",
         [&] {
             Carregamento3 c;
             c.setNumeroCarregamento(QStringLiteral("CR-1"));
             // The loading is made from orders that the service already holds. An unknown order
             // protocol is refused with 300.
             c.setProtocolosPedidos({7001});
             return de(s->GerarCarregamento(&c));
         },
         200, QStringLiteral("6001")},
        {"AjustarDatasPedido",
         [&] {
             AjusteDatasPedido2 a;
             a.setProtocoloPedido(7001);
             a.setDataPrevisaoEntrega(QStringLiteral("30/12/2026"));
             return de(s->AjustarDatasPedido(&a));
         },
         200, QStringLiteral("true")},
        {"CallbackIntegracaoBooking",
         [&] {
             RetornoBooking2 r;
             // Must match the reference received with the booking. REF-9, which no booking has, is
             // refused in the refusals test.
             r.setProtocoloReferencia(QStringLiteral("REF-1"));
             r.setCodigoMensagem(200);
             return de(s->CallbackIntegracaoBooking(&r));
         },
         200, QStringLiteral("true")},
        // A transport document is a closed load of its own: 5004 with order 7005.
        {"SalvarDocumentoTransporte",
         [&] {
             DocumentoTransporte2 d;
             d.setNumeroCarga(QStringLiteral("DT-1"));
             // This order takes 7005, because the pick-up above used 7003 and 7004.
             auto *p = new Pedido5;
             p->setProtocoloPedido(QStringLiteral("PD-1"));
             d.setPedido({p});
             return de(s->SalvarDocumentoTransporte(&d));
         },
         200, QStringLiteral("5004")},
        // A complete load with its pre-load number: 5005 with orders 7006 and 7007, left open.
        {"AdicionarCargaCompleta",
         [&] {
             CargaIntegracaoCompleta2 c;
             c.setNumeroCarga(QStringLiteral("7010"));
             // The pre-load number makes 5005 a load whose stages AtualizarStatusPreCarga accepts
             // below. A load without one is refused there.
             c.setNumeroPreCarga(QStringLiteral("PRE-1"));
             // Left open because an order is later moved into this load and removed from it again.
             c.setFecharCargaAutomaticamente(false);
             auto *a = new Pedido7, *b = new Pedido7;
             a->setNumeroPedidoEmbarcador(QStringLiteral("880020"));
             b->setNumeroPedidoEmbarcador(QStringLiteral("880021"));
             c.setPedidos({a, b});
             return de(s->AdicionarCargaCompleta(&c));
         },
         200, QStringLiteral("5005")},
        {"EnviarCancelamentoCarga",
         [&] {
             EnvioCancelamentoCarga2 e;
             // Cancels the transport document's load and not one of those the later cases need. It
             // is why 5004 is missing from the pending loads further down.
             e.setProtocoloCarga(5004);
             e.setMotivoCancelamento(QStringLiteral("Documento em duplicidade"));
             return de(s->EnviarCancelamentoCarga(&e));
         },
         200, QStringLiteral("true")},
        // Two sets of documents, two documentations: 6002 and 6003.
        {"EnviarCargaDocumentos",
         [&] {
             CargaDocumentos2 d;
             d.setProtocoloCarga(5001);
             d.setConhecimentos({new CTe4});
             // EXPECT is used because ASSERT returns without a value and so cannot stand in a
             // lambda that returns a Resposta.
             EXPECT_EQ(de(s->EnviarCargaDocumentos(&d)).codigo, 200);
             // The same record is sent again for another load. The second sending creates a
             // documentation of its own, which gives the pending page two entries.
             d.setProtocoloCarga(5003);
             return de(s->EnviarCargaDocumentos(&d));
         },
         200, QStringLiteral("true")},
        {"ConfirmarFrete", [&] { return de(s->ConfirmarFrete(protocolo(5001).get())); }, 200, QStringLiteral("true")},
        {"InformarSeparacaoMercadoria", [&] { return de(s->InformarSeparacaoMercadoria(5001, 80, true)); }, 200, QStringLiteral("true")},
        {"SalvarNavioViagemDirecao",
         [&] {
             Viagem2 v;
             v.setNumeroViagem(12);
             v.setDescricao(QStringLiteral("MSC Aurora 12N"));
             return de(s->SalvarNavioViagemDirecao(&v));
         },
         200, QStringLiteral("true")},
        {"AlterarQuantidadeContainerBooking", [&] { return de(s->AlterarQuantidadeContainerBooking(3, QStringLiteral("BK-001"))); }, 200,
         QStringLiteral("true")},
        // The loads given to a carrier: the one whose transport data were told, with its driver.
        {"BuscarCargasPorTransportador", [&] { return de(s->BuscarCargasPorTransportador()); }, 200, QStringLiteral("7002#5001:1")},
        {"BuscarCargasPorTransportadorV2", [&] { return de(s->BuscarCargasPorTransportadorV2(true)); }, 200, QStringLiteral("7002#5001:1")},
        {"ConfirmarIntegracaoCargaTransportador", [&] { return de(s->ConfirmarIntegracaoCargaTransportador(5001)); }, 200, QStringLiteral("7002")},
        {"EncerrarCarga", [&] { return de(s->EncerrarCarga(5002, QString())); }, 200, QStringLiteral("true")},
        // The catalogue entries the two orders carry, a page of two of two.
        {"BuscaTiposDeOperacao", [&] { return de(s->BuscaTiposDeOperacao(0, 2)); }, 200, QStringLiteral("VENDA:Operação VENDA TRANSF:Operação TRANSF (2)")},
        {"BuscarModelosVeiculares", [&] { return de(s->BuscarModelosVeiculares(0, 2)); }, 200, QStringLiteral("CARRETA TRUCK (2)")},
        {"BuscarTiposDeCargaEmbarcador", [&] { return de(s->BuscarTiposDeCargaEmbarcador(0, 2)); }, 200, QStringLiteral("FRIG SECA (2)")},
        {"ConsultarCargaAtivaPorNumero", [&] { return de(s->ConsultarCargaAtivaPorNumero(QStringLiteral("7002"))); }, 200, QStringLiteral("5001/0")},
        {"AtualizarPedido",
         [&] {
             // Changes the shipper's number of order 7001 from 880012 to 880012A. BuscarCarga
             // below must show the new one, which proves the update reached the order.
             auto c = pedido(QStringLiteral("7002"), QStringLiteral("880012A"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
             return de(s->AtualizarPedido(c.get(), 5001, 7001));
         },
         200, QStringLiteral("true")},
        {"AdicionarAgrupamentoDeCargas",
         [&] {
             Agrupador2 a;
             // Takes 6004, since the counter is shared: 6001 went to the loading and 6002 and 6003
             // to the documentations.
             a.setCodigoAgrupador(QStringLiteral("AG-1"));
             return de(s->AdicionarAgrupamentoDeCargas(&a));
         },
         200, QStringLiteral("6004")},
        // Loads 5001 and 5003 grouped under the new load 5006.
        {"AgruparCargas", [&] { return de(s->AgruparCargas({5001, 5003})); }, 200, QStringLiteral("5006")},
        {"AtualizarCarga",
         [&] {
             // Number and order code repeat what the load already has, so the update touches the
             // other members and the load still reads "ENCAIXE-5003/31" at the end.
             auto c = pedido(QStringLiteral("ENCAIXE-5003"), QStringLiteral("31"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
             c->setObservacao(QStringLiteral("Retirar na doca 3"));
             return de(s->AtualizarCarga(c.get(), protocolo(5003, 7003).get()));
         },
         200, QStringLiteral("true")},
        {"AtualizarValorFrete",
         [&] {
             FreteValor2 f;
             // The total to receive is the freight's amount that the second half's test shares out
             // among the products.
             f.setValorTotalAReceber(new soap::TXSDecimal(QStringLiteral("1500.00")));
             return de(s->AtualizarValorFrete(protocolo(5001).get(), &f));
         },
         200, QStringLiteral("true")},
        {"AtualizarStatusPreCarga",
         [&] {
             // Two stages in one call, on the load that has a pre-load number.
             auto a = std::make_unique<AtualizacaoStatusEtapa2>(), b = std::make_unique<AtualizacaoStatusEtapa2>();
             a->setStatus(QStringLiteral("Chegada"));
             b->setStatus(QStringLiteral("Carregamento"));
             return de(s->AtualizarStatusPreCarga(protocolo(5005).get(), {a.get(), b.get()}));
         },
         200, QStringLiteral("true")},
        {"AtualizarRolagemCarga",
         [&] {
             CargaAtualizacaoRolagem2 r;
             r.setNumeroCarga(QStringLiteral("7002"));
             r.setLacre1(QStringLiteral("L-1"));
             return de(s->AtualizarRolagemCarga(&r, protocolo(5001).get()));
         },
         200, QStringLiteral("true")},
        // The order as the last update gave it.
        {"BuscarCarga", [&] { return de(s->BuscarCarga(protocolo(5001).get())); }, 200, QStringLiteral("7002/880012A")},
        {"BuscarCargasAgrupadasAguardandoIntegracao", [&] { return de(s->BuscarCargasAgrupadasAguardandoIntegracao()); }, 200,
         QStringLiteral("5006:5001,5003")},
        {"ConfirmarIntegracaoCargasAgrupadas", [&] { return de(s->ConfirmarIntegracaoCargasAgrupadas({5006})); }, 200, QStringLiteral("true")},
        {"BuscarDocumentacao",
         [&] {
             Protocolos3 p;
             // 6002 is the first of the two documentations, the one of load 5001.
             p.setProtocolo(6002);
             return de(s->BuscarDocumentacao(&p));
         },
         200, QStringLiteral("6002@")},
        {"BuscarDocumentacoesPendentesIntegracao", [&] { return de(s->BuscarDocumentacoesPendentesIntegracao(0, 2)); }, 200, QStringLiteral("6002 6003 (2)")},
        // The live loads whose integration is not confirmed: 5001, 5002, 5003, 5005, 5006 (5004 is
        // cancelled); of the operation type VENDA at branch 12, 5001 alone.
        {"BuscarCargasPendentesIntegracao", [&] { return de(s->BuscarCargasPendentesIntegracao(0, 2, QString(), QString())); }, 200,
         QStringLiteral("5001/0 5002/0 (5)")},
        {"BuscarCargasPendentesIntegracao",
         [&] { return de(s->BuscarCargasPendentesIntegracao(0, 2, QStringLiteral("VENDA"), QStringLiteral("12"))); }, 200, QStringLiteral("5001/0 (1)")},
        {"AdicionarPedido",
         [&] {
             // The next order protocol is 7008: two orders came from the first loads, two from the
             // pick-up, one from the document and two from the complete load.
             auto c = pedido(QStringLiteral("ENCAIXE-5003"), QStringLiteral("880030"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
             return de(s->AdicionarPedido(protocolo(5003).get(), c.get()));
         },
         200, QStringLiteral("5003/7008")},
        {"TransferirPedidoEntreCargas", [&] { return de(s->TransferirPedidoEntreCargas(protocolo(5003, 7008).get(), protocolo(5005).get())); }, 200,
         QStringLiteral("true")},
        // The load that took the order over is a redispatch.
        {"BuscarCargasRedespachoPendenteIntegracao", [&] { return de(s->BuscarCargasRedespachoPendenteIntegracao(0, 2)); }, 200, QStringLiteral("5005/0 (1)")},
        {"RemoverPedido", [&] { return de(s->RemoverPedido(protocolo(5005, 7008).get())); }, 200, QStringLiteral("true")},
        {"ConfirmarIntegracaoCarga", [&] { return de(s->ConfirmarIntegracaoCarga(protocolo(5002).get())); }, 200, QStringLiteral("true")},
        {"FecharCarga", [&] { return de(s->FecharCarga(5003)); }, 200, QStringLiteral("true")},
        {"AverbarCarga",
         [&] {
             // Lives on the stack of the lambda and is passed by address, which is enough as the
             // call has returned before the lambda ends.
             soap::TXSDecimal valor(QStringLiteral("1234.56"));
             return de(s->AverbarCarga(5001, 0, QStringLiteral("BK-001"), 0, QString(), FormaAverbacaoCTE::Definitiva, &valor));
         },
         200, QStringLiteral("true")},
        {"BloquearCancelamentoCarga", [&] { return de(s->BloquearCancelamentoCarga(5001, 0, QStringLiteral("BK-001"), 0, QString())); }, 200,
         QStringLiteral("true")},
    };
    // Nothing has been sent for the cases until here. The checks below depend on all of them
    // having run.
    confere(casos);

    // What the calls left: the orders moved and removed, the closed and ended loads, the blocked
    // cancellation.
    EXPECT_EQ(de(s->BuscarCarga(protocolo(5005).get())).objeto, QStringLiteral("7010/880020 7010/880021"));
    // The load updated as a whole takes the new number; its orders keep theirs.
    {
        CargaIntegracao2 c;
        // The record carries a load number and no orders, and the protocol names no order, so the
        // update applies to the load as a whole.
        c.setNumeroCarga(QStringLiteral("7011"));
        EXPECT_EQ(de(s->AtualizarCarga(&c, protocolo(5005).get())).codigo, 200);
        // The load is found under its new number, while the order rows read next still show 7010,
        // the number each order was given with.
        EXPECT_EQ(de(s->ConsultarCargaAtivaPorNumero(QStringLiteral("7011"))).objeto, QStringLiteral("5005/0"));
        EXPECT_EQ(de(s->BuscarCarga(protocolo(5005).get())).objeto, QStringLiteral("7010/880020 7010/880021"));
        c.setNumeroCarga(QStringLiteral("7003"));  // the live load 5002's
        // The number is taken by another live load, so the change is refused and 5005 keeps 7011.
        EXPECT_EQ(de(s->AtualizarCarga(&c, protocolo(5005).get())).codigo, 400);
    }
    // Order 7008 was transferred out and then removed from the other load, so only the pick-up's
    // own two orders are left.
    EXPECT_EQ(de(s->BuscarCarga(protocolo(5003).get())).objeto, QStringLiteral("ENCAIXE-5003/31 ENCAIXE-5003/32"));
    // Refused because the cancellation of load 5001 was blocked in the last case above.
    EXPECT_EQ(de(s->SolicitarCancelamentoDaCarga(5001, QStringLiteral("Erro"), QStringLiteral("FATURISTA"))).codigo, 400);
    // Empty because the carrier has confirmed load 5001, the one it had been given.
    EXPECT_EQ(de(s->BuscarCargasPorTransportador()).objeto, QString());
    EXPECT_EQ(de(s->BuscarCargasAgrupadasAguardandoIntegracao()).objeto, QString());
    // Confirming 5002 took it off the list of five. Closing 5003, the carrier's confirmation of
    // 5001 and the confirmed grouping 5006 do not count as the integration of the load itself, so
    // those three stay.
    EXPECT_EQ(de(s->BuscarCargasPendentesIntegracao(0, 10, QString(), QString())).objeto, QStringLiteral("5001/0 5003/0 5005/0 5006/0 (4)"));

    // Every operation of the first half of the interface was called (the workflow's own two are
    // shown by its tests).
    QSet<QString> chamadas;
    // A set, because some operations are called several times and only their presence matters
    // here.
    for (const auto &call : sim.calls())
        chamadas.insert(call.operation);
    const soap::TServiceInfo &servico = ServicoICargas();
    // The operation table is walked by position, so it has to keep the interface's order. The
    // second half's test starts at 50, and the two limits must change together or operations would
    // go unchecked or be asked of the wrong test.
    for (int i = 0; i < 50; ++i)
        if (qstrcmp(servico.Operations[i].Name, "BuscarSituacaoCarga") != 0)
            EXPECT_TRUE(chamadas.contains(QString::fromUtf8(servico.Operations[i].Name))) << servico.Operations[i].Name;
}

// The codes follow a pattern: 300 when the thing named is not found, 400 when the state or the
// values do not allow the call, and 500 for an order already held. A few accepted calls among the
// cases prepare the refusal that follows them.
TEST_F(CargasServico, FirstHalfRefusalsComeFromTheServiceState)
{
    auto s = cargas();
    duasCargas(*s);
    // Load 5002 is closed and 5001 stays open, so the same operation can be tried on either state.
    ASSERT_EQ(de(s->FecharCarga(5002)).codigo, 200);
    Booking2 b;
    b.setReference(QStringLiteral("BK-001"));
    // Accepted once here, so that the refusal in the cases below comes from the repetition and not
    // from the content.
    ASSERT_EQ(de(s->RecebimentoBooking(&b)).codigo, 200);
    EmbarqueContainer2 e;
    e.setCodigoIntegracaoContainer(QStringLiteral("MSCU1234565"));
    // The same preparation for the container: the first shipment must succeed for the second to be
    // a repetition.
    ASSERT_EQ(de(s->InformarEmbarqueContainer(&e)).codigo, 200);
    // Makes an order under number 7003, that of the closed load 5002. The shipper's number decides
    // the case: 880099 is new and refused with 400, while 880013 is already held and answered with
    // 500 and its existing protocols, even though the load is closed.
    const auto novo = [](const char *numero) {
        return pedido(QStringLiteral("7003"), QString::fromUtf8(numero), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
    };
    const std::vector<Caso> casos = {
        {"an unknown load", [&] { return de(s->FecharCarga(5999)); }, 300, QString()},
        {"an unknown load's freight", [&] { return de(s->ConfirmarFrete(protocolo(5999).get())); }, 300, QString()},
        {"an unknown load asked for", [&] { return de(s->BuscarCarga(protocolo(5999).get())); }, 300, QString()},
        {"no live load of the number", [&] { return de(s->ConsultarCargaAtivaPorNumero(QStringLiteral("9999"))); }, 300, QString()},
        {"an order added to a closed load", [&] { return de(s->AdicionarPedido(protocolo(5002).get(), novo("880099").get())); }, 400, QString()},
        {"an order of a closed load updated", [&] { return de(s->AtualizarPedido(novo("880013").get(), 5002, 7002)); }, 400, QString()},
        {"an order removed from a closed load", [&] { return de(s->RemoverPedido(protocolo(5002, 7002).get())); }, 400, QString()},
        {"a load closed twice", [&] { return de(s->FecharCarga(5002)); }, 400, QString()},
        {"a booking received twice", [&] { return de(s->RecebimentoBooking(&b)); }, 400, QString()},
        {"a container shipped twice", [&] { return de(s->InformarEmbarqueContainer(&e)); }, 400, QString()},
        {"the containers of an unknown booking", [&] { return de(s->AlterarQuantidadeContainerBooking(2, QStringLiteral("BK-999"))); }, 300, QString()},
        {"an endorsement naming an unknown booking",
         [&] { return de(s->AverbarCarga(5001, 0, QStringLiteral("BK-999"), 0, QString(), FormaAverbacaoCTE::Provisoria, nullptr)); }, 300, QString()},
        {"an order transferred to an unknown load", [&] { return de(s->TransferirPedidoEntreCargas(protocolo(5001, 7001).get(), protocolo(5999).get())); }, 300,
         QString()},
        {"an order the load does not hold", [&] { return de(s->TransferirPedidoEntreCargas(protocolo(5001, 7002).get(), protocolo(5001).get())); }, 300,
         QString()},
        {"the status of a load that is no pre-load",
         [&] {
             // Load 5001 exists but has no pre-load number, so the answer is 300, as for a load
             // that is not found.
             AtualizacaoStatusEtapa2 etapa;
             return de(s->AtualizarStatusPreCarga(protocolo(5001).get(), {&etapa}));
         },
         300, QString()},
        {"a loading of an unknown order",
         [&] {
             Carregamento3 c;
             // No order has this protocol, since only 7001 and 7002 were given out.
             c.setProtocolosPedidos({7999});
             return de(s->GerarCarregamento(&c));
         },
         300, QString()},
        {"a reply to an unknown booking",
         [&] {
             RetornoBooking2 r;
             // The booking above was received without this reference, so there is nothing the
             // reply could belong to.
             r.setProtocoloReferencia(QStringLiteral("REF-9"));
             return de(s->CallbackIntegracaoBooking(&r));
         },
         300, QString()},
        {"a grouping of one load", [&] { return de(s->AgruparCargas({5001})); }, 400, QString()},
        {"a grouping confirmed that is none", [&] { return de(s->ConfirmarIntegracaoCargasAgrupadas({5001})); }, 300, QString()},
        {"an unknown documentation",
         [&] {
             Protocolos3 p;
             // No documentation was sent in this test, so any protocol would be unknown.
             p.setProtocolo(6999);
             return de(s->BuscarDocumentacao(&p));
         },
         300, QString()},
        {"a carrier confirming a load never given to it", [&] { return de(s->ConfirmarIntegracaoCargaTransportador(5001)); }, 400, QString()},
        {"a load ended", [&] { return de(s->EncerrarCarga(5001, QStringLiteral("Fim"))); }, 200, QStringLiteral("true")},
        {"a load ended twice", [&] { return de(s->EncerrarCarga(5001, QString())); }, 400, QString()},
        {"an order added to an ended load",
         [&] {
             auto c = novo("880014");
             // AdicionarCarga is given the number of load 5001, which was ended two cases earlier.
             // The order is refused and no new load is made under that number.
             c->setNumeroCarga(QStringLiteral("7002"));
             return de(s->AdicionarCarga(c.get()));
         },
         400, QString()},
        {"a page of no records", [&] { return de(s->BuscaTiposDeOperacao(0, 0)); }, 400, QString()},
        {"the same order added twice", [&] { return de(s->AdicionarPedido(protocolo(5002).get(), novo("880013").get())); }, 500, QStringLiteral("5002/7002")},
    };
    // The order of the list matters here too: the carrier's refusal needs load 5001 before it is
    // ended, and the second ending needs the first.
    confere(casos);
}

// Does without the fixture because it needs two simulators in turn on one state file, where the
// fixture holds a single one.
TEST(CargasSimulador, WhatTheLoadsServiceHoldsOutlivesARestart)
{
    QTemporaryDir dir;
    // Both simulators are given this path, and it is all they share.
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    // Takes the simulator as a parameter because the service has to be made anew from the address
    // of the second one.
    const auto servico = [&](TmsSimulator &sim) { return GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO()); };
    Booking2 b;
    b.setReference(QStringLiteral("BK-001"));
    {
        // Lives in its own block, so it is destroyed before the second simulator reads the file.
        TmsSimulator sim(estado);
        auto s = servico(sim);
        ASSERT_EQ(de(s->AdicionarCarga(pedido(QStringLiteral("7002"), QStringLiteral("880012"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"),
                                              QStringLiteral("FRIG")).get())).objeto,
                  QStringLiteral("5001/7001"));
        // Each state set from here on is proved after the restart by repeating the call: what was
        // accepted once must be refused the second time.
        ASSERT_EQ(de(s->FecharCarga(5001)).codigo, 200);
        ASSERT_EQ(de(s->RecebimentoBooking(&b)).codigo, 200);
        Carregamento3 c;
        c.setProtocolosPedidos({7001});
        // Takes the first record protocol. The number after the restart shows whether the counter
        // was kept as well.
        ASSERT_EQ(de(s->GerarCarregamento(&c)).objeto, QStringLiteral("6001"));
        ASSERT_EQ(de(s->ConfirmarFrete(protocolo(5001).get())).codigo, 200);
    }
    // The same file, so the service starts from what the first simulator left. With an empty state
    // the repeated calls below would answer differently.
    TmsSimulator sim(estado);
    auto s = servico(sim);
    // The order as it was given, the load still closed, the booking and the freight's
    // confirmation still held, and the next record's protocol after the last one.
    EXPECT_EQ(de(s->BuscarCarga(protocolo(5001).get())).objeto, QStringLiteral("7002/880012"));
    // The catalogue is read from the orders held, so the description surviving shows that the
    // order was kept in full and not just its numbers.
    EXPECT_EQ(de(s->BuscaTiposDeOperacao(0, 10)).objeto, QStringLiteral("VENDA:Operação VENDA (1)"));
    // A refusal is the wanted result: the load is known, or it would be 300, and already closed,
    // or it would be 200.
    EXPECT_EQ(de(s->FecharCarga(5001)).codigo, 400);
    EXPECT_EQ(de(s->RecebimentoBooking(&b)).codigo, 400);
    // Succeeds only if the booking is known, which complements the refusal of its repetition
    // above.
    EXPECT_EQ(de(s->AlterarQuantidadeContainerBooking(2, QStringLiteral("BK-001"))).codigo, 200);
    EXPECT_EQ(de(s->ConfirmarFrete(protocolo(5001).get())).codigo, 400);
    Carregamento3 c;
    c.setProtocolosPedidos({7001});
    // The next number after 6001. A counter that began again would hand out 6001 twice for two
    // different records.
    EXPECT_EQ(de(s->GerarCarregamento(&c)).objeto, QStringLiteral("6002"));
}

namespace {

// Load 5001 "7002" closed with its order 7001 (products 1001 and 1002) and the order's NF-e bound:
// the service issues CT-e 3001 for it, and the NF-e's stub is digitised. Answers the CT-e's key.
QString cargaComCTe(TmsSimulator &sim, tms::TTransporteTMS &transporte)
{
    // Builds its own services from the simulator and the transport, so it also serves the restart
    // test, which has no fixture.
    auto s = GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
    auto c = pedido(QStringLiteral("7002"), QStringLiteral("880012"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
    // Two products on the one order, so that the freight has something to be shared between.
    auto *a = new Produto3, *b = new Produto3;
    a->setCodigoProduto(QStringLiteral("1001"));
    a->setDescricaoProduto(QStringLiteral("Traseiro bovino"));
    b->setCodigoProduto(QStringLiteral("1002"));
    b->setDescricaoProduto(QStringLiteral("Dianteiro"));
    c->setProdutos({a, b});
    // Replaces the false set by pedido(), so the load closes with this one call, without a
    // separate FecharCarga.
    c->setFecharCargaAutomaticamente(true);
    // EXPECT is used throughout because the function returns a value, which rules out ASSERT. The
    // callers judge the outcome by the key.
    EXPECT_EQ(de(s->AdicionarCarga(c.get())).objeto, QStringLiteral("5001/7001"));
    auto nfe = tms::nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
    // Sending the file gives back a token, and the note is bound to the order through that token
    // and not through its key.
    const auto token = nfe->EnviarArquivoXMLNFe(tmsnotas::arquivoNFe(1));
    tms::nfe::Protocolos4 p;
    // Both protocols are needed: the notes are bound to one order of the load.
    p.setprotocoloIntegracaoCarga(5001);
    p.setprotocoloIntegracaoPedido(7001);
    tms::nfe::TokenNF2 t;
    t.setToken(token->Objeto());
    EXPECT_EQ(nfe->IntegrarNotasFiscais(&p, {&t})->CodigoMensagem(), 200);
    tms::nfe::Canhoto2 canhoto;
    // The stub names the NF-e by its access key, the same note 1 that was sent above.
    canhoto.setChaveAcesso(tmsnotas::chaveNFe(1));
    // The image travels as base64 text. The bytes need not be a real picture for these tests.
    canhoto.setImagemCanhotoBase64(QString::fromLatin1(QByteArrayLiteral("canhoto").toBase64()));
    EXPECT_EQ(nfe->EnviarDigitalizacaoCanhoto(&canhoto)->CodigoMensagem(), 200);
    auto cte = tms::cte::GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
    const auto r = cte->BuscarCTePorProtocolo(3001, tms::cte::TipoDocumentoRetorno::Nenhum);
    // No reply or no CT-e gives an empty text, which the tests catch by checking that the key has
    // 44 characters.
    return r && r->Objeto() ? r->Objeto()->Chave() : QString();
}

}  // namespace

// No loads are made here either. The protocols in the requests need not exist, because only what
// was sent is compared.
TEST_F(CargasServico, SecondHalfRequestsOfEachParameterShapeAsSent)
{
    // Each golden file, checked against the operation table as the first half's:
    // - cargas_confirmar_consulta_alteracoes.xml: protocolosIntegracaoPedido, items "int" in the
    //   serialization arrays.
    // - cargas_vincular_cargas.xml: protocolos with items "Protocolos" in the rule's namespace,
    //   each with only the load's protocol.
    // - cargas_disponibilizar_pedidos.xml: pedidos with items "Pedido" (the record Pedido7) in
    //   the rule's namespace, its NumeroPedidoEmbarcador and Protocolo.
    // - cargas_criar_faixa_temperatura.xml: the two texts, then the two decimals as their exact
    //   texts, a negative one with its sign.
    // - cargas_iniciar_viagem.xml: the three texts in order (a CT-e's key, model 57), the empty
    //   pusher's name as nil.
    const std::vector<Golden> casos = {
        {"cargas_confirmar_consulta_alteracoes.xml", [](ICargas &s) { (void)s.ConfirmarConsultaAlteracoesPedidosFinalizadas({7001, 7002}); }},
        {"cargas_vincular_cargas.xml", [](ICargas &s) { (void)s.VincularCargas({protocolo(5001).get(), protocolo(5002).get()}); }},
        {"cargas_disponibilizar_pedidos.xml",
         [](ICargas &s) {
             // Number and protocol are both set to show their order in the record. The scenario
             // further down finds an order by its number alone.
             Pedido7 p;
             p.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
             p.setProtocolo(7001);
             (void)s.DisponibilizarCargaPedidosDestinadoParaSeparacao({&p});
         }},
        {"cargas_criar_faixa_temperatura.xml",
         [](ICargas &s) {
             // One decimal with a fraction and one without, both negative: the texts must go out
             // just as written, with no plus sign, padding or added ".0".
             soap::TXSDecimal inicial(QStringLiteral("-18.5")), final(QStringLiteral("-12"));
             (void)s.CriarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &inicial, &final);
         }},
        {"cargas_iniciar_viagem.xml",
         [](ICargas &s) { (void)s.IniciarViagem(QStringLiteral("35261244555666000199570010000000011000000010"), QStringLiteral("28/12/2026 08:00"), QString()); }},
    };
    confereGolden(casos);
}

// Like the first half's scenario, one service and one order of calls. It begins from a load that
// has a CT-e, since the cases on documents, stubs and trips need one.
TEST_F(CargasServico, SecondHalfAnswersFromWhatTheServiceHolds)
{
    const QString k1 = cargaComCTe(sim, transporte);
    // An access key has 44 digits. Stopping here keeps a failed preparation from showing up as
    // many unrelated failures below.
    ASSERT_EQ(k1.size(), 44);
    // The preparation used services of its own on the same simulator. This one sees the load they
    // made.
    auto s = cargas();
    // Used to ask for the day's NOTFIS files and to foretell the first line of the logbook, in the
    // day/month/year form both use.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Load 5002 "7003" (order 7002) open; 5003 a complete load with pre-load PRE-1 (orders 7003,
    // 7004) and its vehicle told; 5004 "7004" (order 7005) to be cancelled; loadings 6001 (being
    // put together) and 6002 (of load 5002); the freight and the toll voucher of 5001.
    ASSERT_EQ(de(s->AdicionarCarga(pedido(QStringLiteral("7003"), QStringLiteral("880013"), QStringLiteral("TRANSF"), QStringLiteral("TRUCK"),
                                          QStringLiteral("SECA")).get())).objeto,
              QStringLiteral("5002/7002"));
    {
        CargaIntegracaoCompleta2 c;
        c.setNumeroCarga(QStringLiteral("7010"));
        // Lets BuscarPreCarga find load 5003. The same question about a load without a pre-load
        // number is answered with 300.
        c.setNumeroPreCarga(QStringLiteral("PRE-1"));
        auto *a = new Pedido7, *b = new Pedido7;
        a->setNumeroPedidoEmbarcador(QStringLiteral("880020"));
        b->setNumeroPedidoEmbarcador(QStringLiteral("880021"));
        c.setPedidos({a, b});
        ASSERT_EQ(de(s->AdicionarCargaCompleta(&c)).objeto, QStringLiteral("5003"));
        // Both loads get a plate and no driver. BuscarPreCarga shows it for 5003 and the CIOT
        // document for 5001, and the missing driver is why load 5001 is later read as
        // "7002#5001:0".
        for (int carga : {5003, 5001}) {
            DadosTransporte2 d;
            d.setProtocoloCarga(carga);
            // Made anew in each turn, because the record of that turn takes it.
            auto *v = new Veiculo4;
            v->setPlaca(QStringLiteral("ABC1D23"));
            d.setVeiculo(v);
            ASSERT_EQ(de(s->InformarDadosTransporteCarga(&d)).codigo, 200);
        }
    }
    ASSERT_EQ(de(s->AdicionarCarga(pedido(QStringLiteral("7004"), QStringLiteral("880014"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"),
                                          QStringLiteral("FRIG")).get())).objeto,
              QStringLiteral("5004/7005"));
    // 0 stands for no load. That loading gets 6001 and counts as still being put together, while
    // the one for 5002 gets 6002 and waits for integration, so each of the two pending lists has
    // one entry.
    for (int carga : {0, 5002}) {
        Carregamento3 c;
        // The number carries the load, so the answers "6001:CR-0" and "6002:CR-5002" show which
        // loading is in which list.
        c.setNumeroCarregamento(QStringLiteral("CR-%1").arg(carga));
        c.setProtocolosPedidos({7002});
        if (carga)
            c.setProtocoloIntegracaoCarga(carga);
        ASSERT_EQ(de(s->GerarCarregamento(&c)).codigo, 200);
    }
    FreteValor2 f;
    // An amount that two products cannot share evenly, chosen so that the rounding shows.
    f.setValorTotalAReceber(new soap::TXSDecimal(QStringLiteral("100.01")));
    ASSERT_EQ(de(s->AtualizarValorFrete(protocolo(5001).get(), &f)).codigo, 200);
    ValePedagio2 v;
    v.setProtocoloCarga(5001);
    v.setNumeroValePedagio(QStringLiteral("VP-1"));
    // Appears unchanged in the text of the receipt as "R$ 85.40", the zero included.
    v.setValorTotalValePedagio(new soap::TXSDecimal(QStringLiteral("85.40")));
    ASSERT_EQ(de(s->IntegrarValePedagioCarga(&v)).codigo, 200);
    // Made last, so that loads 5001 to 5004 keep the numbers the cases use. The grouping takes
    // 5005.
    ASSERT_EQ(de(s->AgruparCargas({5001, 5002})).objeto, QStringLiteral("5005"));

    // Several cases pair up: one creates a state, a second reads it and a third confirms it, which
    // takes it off its list. Within such a group the order cannot change.
    const std::vector<Caso> casos = {
        {"InformarSinitroAvariaCarga", [&] { return de(s->InformarSinitroAvariaCarga(5001, 0, QString(), 0, QString(), k1)); }, 200, QStringLiteral("true")},
        {"SolicitarCancelamentoDosDocumentosDaCarga",
         [&] { return de(s->SolicitarCancelamentoDosDocumentosDaCarga(5001, QStringLiteral("Erro de emissão"), QStringLiteral("FATURISTA"))); }, 200,
         QStringLiteral("Cancelada")},
        {"ConsultarDetalhesCancelamentoDocumentosDaCarga", [&] { return de(s->ConsultarDetalhesCancelamentoDocumentosDaCarga(5001)); }, 200,
         QStringLiteral("Erro de emissão:FATURISTA")},
        {"SolicitarCancelamentoDoPedido", [&] { return de(s->SolicitarCancelamentoDoPedido(7002, QStringLiteral("Cliente desistiu"))); }, 200,
         QStringLiteral("Cancelada")},
        {"ConsultarCargaPedido", [&] { return de(s->ConsultarCargaPedido(7002)); }, 200, QStringLiteral("false")},
        {"ConsultarCargaPedido", [&] { return de(s->ConsultarCargaPedido(7001)); }, 200, QStringLiteral("true")},
        // The catalogue's description of a product saved replaces the order's in later answers.
        {"SalvarProduto",
         [&] {
             Produto3 p;
             // Only product 1002 is saved to the catalogue. In the sharing below it reads
             // "Dianteiro bovino", while 1001 still shows the description its order gave.
             p.setCodigoProduto(QStringLiteral("1002"));
             p.setDescricaoProduto(QStringLiteral("Dianteiro bovino"));
             return de(s->SalvarProduto(&p));
         },
         200, QStringLiteral("true")},
        // 100.01 shared between two products: 50.00 and, with the remainder, 50.01.
        {"ConsultarRateioFreteProdutos", [&] { return de(s->ConsultarRateioFreteProdutos(protocolo(5001).get())); }, 200,
         QStringLiteral("1001:Traseiro bovino:50.00 1002:Dianteiro bovino:50.01")},
        {"BuscarCargaPorCodigosIntegracao",
         [&] {
             CodigosIntegracao2 c;
             // The load's number is enough here. The summary below adds the branch, which must
             // then match as well.
             c.setNumeroCarga(QStringLiteral("7002"));
             return de(s->BuscarCargaPorCodigosIntegracao(&c));
         },
         200, QStringLiteral("7002/880012")},
        {"BuscarResumoCargaPorCodigosIntegracao",
         [&] {
             CodigosIntegracao2 c;
             c.setNumeroCarga(QStringLiteral("7002"));
             c.setCodigoIntegracaoFilial(QStringLiteral("12"));
             return de(s->BuscarResumoCargaPorCodigosIntegracao(&c));
         },
         200, QStringLiteral("5001:7002:AgNFe:880012/7001")},
        {"BuscarCarregamentoEmMontagemPendenteIntegracao", [&] { return de(s->BuscarCarregamentoEmMontagemPendenteIntegracao(0, 2)); }, 200,
         QStringLiteral("6001:CR-0 (1)")},
        {"BuscarCarregamentosPendentesIntegracao", [&] { return de(s->BuscarCarregamentosPendentesIntegracao(0, 2)); }, 200, QStringLiteral("6002:CR-5002 (1)")},
        {"BuscarPreCarga", [&] { return de(s->BuscarPreCarga(5003)); }, 200, QStringLiteral("PRE-1:ABC1D23")},
        {"ConfirmarIntegracaoCarregamento", [&] { return de(s->ConfirmarIntegracaoCarregamento(6002)); }, 200, QStringLiteral("true")},
        {"ConfirmarIntegracaoCarregamentoEmMontagem", [&] { return de(s->ConfirmarIntegracaoCarregamentoEmMontagem(6001)); }, 200, QStringLiteral("true")},
        {"VincularCargas", [&] { return de(s->VincularCargas({protocolo(5001).get(), protocolo(5002).get()})); }, 200, QStringLiteral("true")},
        {"BloquearCargaFilaCarregamento", [&] { return de(s->BloquearCargaFilaCarregamento(5002)); }, 200, QStringLiteral("true")},
        {"LiberarCargaFilaCarregamento", [&] { return de(s->LiberarCargaFilaCarregamento(5002)); }, 200, QStringLiteral("true")},
        {"LiberarEmissaoSemNFe", [&] { return de(s->LiberarEmissaoSemNFe(5002)); }, 200, QStringLiteral("true")},
        {"SolicitarEnvioEmailDocumentosDaCarga",
         [&] { return de(s->SolicitarEnvioEmailDocumentosDaCarga(5001, QStringLiteral("fiscal@frigorifico.com.br; logistica@frigorifico.com.br"))); }, 200,
         QStringLiteral("true")},
        {"ConfirmarImpressaoCarga", [&] { return de(s->ConfirmarImpressaoCarga(5001)); }, 200, QStringLiteral("true")},
        // The load whose NF-e's stub was digitised, until confirmed.
        {"BuscarCargasComCanhotosDigitalizados", [&] { return de(s->BuscarCargasComCanhotosDigitalizados(0, 2)); }, 200, QStringLiteral("5001 (1)")},
        {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", [&] { return de(s->ConfirmarIntegracaoCargaComCanhotosDigitalizados(5001)); }, 200,
         QStringLiteral("true")},
        {"AlterarNumeroCarga", [&] { return de(s->AlterarNumeroCarga(5002, QStringLiteral("7003B"))); }, 200, QStringLiteral("true")},
        {"RemoverOutrosNumerosCarga", [&] { return de(s->RemoverOutrosNumerosCarga(5002, QStringLiteral("7003"))); }, 200, QStringLiteral("true")},
        {"InformarInicioViagemCarga", [&] { return de(s->InformarInicioViagemCarga(5001, QStringLiteral("28/12/2026 08:00"))); }, 200, QStringLiteral("true")},
        {"BuscarDiarioBordo", [&] { return de(s->BuscarDiarioBordo(5001)); }, 200,
         QStringLiteral("Carga 7002 criada em %1.\nInício da viagem em 28/12/2026 08:00:00.\nSinistro ou avaria informado.").arg(hoje)},
        // Load 5004 cancelled: it waits for the receipt of its cancellation and for the carrier.
        {"SolicitarCancelamentoDaCarga", [&] { return de(s->SolicitarCancelamentoDaCarga(5004, QStringLiteral("Carga duplicada"), QStringLiteral("FATURISTA"))); },
         200, QStringLiteral("Cancelada")},
        {"ConsultarDetalhesCancelamentoDaCarga", [&] { return de(s->ConsultarDetalhesCancelamentoDaCarga(5004)); }, 200,
         QStringLiteral("Carga duplicada:FATURISTA")},
        {"BuscarCargasAguardandoConfirmacaoCancelamento", [&] { return de(s->BuscarCargasAguardandoConfirmacaoCancelamento(0, 2)); }, 200,
         QStringLiteral("5004 (1)")},
        {"ConfirmarRecebimentoCancelamentoCarga", [&] { return de(s->ConfirmarRecebimentoCancelamentoCarga(5004)); }, 200, QStringLiteral("true")},
        {"BuscarCargasCanceladasPorTransportador", [&] { return de(s->BuscarCargasCanceladasPorTransportador()); }, 200, QStringLiteral("5004:Carga duplicada:data")},
        {"ConfirmarIntegracaoCancelamentoTransportador", [&] { return de(s->ConfirmarIntegracaoCancelamentoTransportador(5004)); }, 200, QStringLiteral("7004")},
        // A change to an order of a closed load waits for the carrier.
        {"AlterarPedido",
         [&] {
             // Order 7001 belongs to load 5001, closed by the preparation, so the change is
             // accepted and then listed as waiting. Confirming it empties that list, as checked at
             // the end.
             AlteracaoPedido2 a;
             a.setProtocoloIntegracaoPedido(7001);
             a.setDataPrevisaoEntrega(QStringLiteral("31/12/2026"));
             return de(s->AlterarPedido(&a));
         },
         200, QStringLiteral("true")},
        {"ConsultarAlteracoesPedidosFinalizadas", [&] { return de(s->ConsultarAlteracoesPedidosFinalizadas(0, 2)); }, 200,
         QStringLiteral("7001:AguardandoAprovacaoTransportador (1)")},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas", [&] { return de(s->ConfirmarConsultaAlteracoesPedidosFinalizadas({7001})); }, 200, QStringLiteral("true")},
        {"AtualizarModeloVeicularCarga",
         [&] {
             // codigo() returns a bare pointer, and as a direct parameter the record stays the
             // caller's, so it is owned here.
             std::unique_ptr<ModeloVeicular2> m(codigo<ModeloVeicular2>(QStringLiteral("BITREM")));
             return de(s->AtualizarModeloVeicularCarga(m.get(), protocolo(5002).get()));
         },
         200, QStringLiteral("true")},
        {"BuscarReciboValePedagio", [&] { return de(s->BuscarReciboValePedagio(5001)); }, 200, QStringLiteral("Recibo do vale-pedágio VP-1 - R$ 85.40")},
        {"BuscarListaReciboValePedagio", [&] { return de(s->BuscarListaReciboValePedagio(5001)); }, 200, QStringLiteral("Recibo do vale-pedágio VP-1 - R$ 85.40")},
        {"BuscarDocumentoCIOT", [&] { return de(s->BuscarDocumentoCIOT(5001)); }, 200, QStringLiteral("CIOT da carga 7002 - veículo ABC1D23")},
        {"CriarFaixaTemperatura",
         [&] {
             soap::TXSDecimal a(QStringLiteral("-18")), b(QStringLiteral("-12"));
             return de(s->CriarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &a, &b));
         },
         200, QStringLiteral("true")},
        {"AtualizarFaixaTemperatura",
         [&] {
             // New limits for a range that the case above created. The update is refused with 300
             // if the code is unknown.
             soap::TXSDecimal a(QStringLiteral("-20")), b(QStringLiteral("-15"));
             return de(s->AtualizarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &a, &b));
         },
         200, QStringLiteral("true")},
        // One NOTFIS per load made today: its header and one line per order.
        {"BuscarEDINotfisCargas", [&] { return de(s->BuscarEDINotfisCargas(hoje)); }, 200, QStringLiteral("5001:2 5002:2 5003:3 5004:2 5005:1")},
        {"BuscarAgrupamentoCarga", [&] { return de(s->BuscarAgrupamentoCarga(5005)); }, 200, QStringLiteral("5005:5001,5002")},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao",
         [&] {
             Pedido7 p;
             // The order is found by the shipper's number, with no protocol set. It makes load
             // 5001 appear among the destined ones until that is confirmed.
             p.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
             return de(s->DisponibilizarCargaPedidosDestinadoParaSeparacao({&p}));
         },
         200, QStringLiteral("true")},
        {"BuscarCargaPedidoDestinado", [&] { return de(s->BuscarCargaPedidoDestinado()); }, 200, QStringLiteral("7002#5001:0")},
        {"ConfirmarIntegracaoCargaPedidoDestinado", [&] { return de(s->ConfirmarIntegracaoCargaPedidoDestinado(5001)); }, 200, QStringLiteral("true")},
        {"BuscarDetalhesValePedagio", [&] { return de(s->BuscarDetalhesValePedagio(5001)); }, 200, QStringLiteral("VP-1 (1)")},
        {"BuscarCargaPorTransportador", [&] { return de(s->BuscarCargaPorTransportador(5002)); }, 200, QStringLiteral("7003B#5002:880013")},
        // A trip by the CT-e's key: started, re-forecast, finished.
        {"IniciarViagem", [&] { return de(s->IniciarViagem(k1, QStringLiteral("28/12/2026 08:00"), QStringLiteral("Empurrador Tocantins"))); }, 200,
         QStringLiteral("true")},
        {"AtualizarPrevisaoEntrega", [&] { return de(s->AtualizarPrevisaoEntrega(k1, QStringLiteral("30/12/2026"))); }, 200, QStringLiteral("true")},
        {"FinalizarViagem", [&] { return de(s->FinalizarViagem(k1, QStringLiteral("29/12/2026 18:00"))); }, 200, QStringLiteral("true")},
    };
    // Load 5001's trip was started by InformarInicioViagemCarga, and yet IniciarViagem by the
    // CT-e's key is accepted afterwards, so the two starts are held apart. Load 5002 answers as
    // 7003B because its number was changed and the old one removed in the cases before.
    confere(casos);

    // What the calls left: the vehicle model among the catalogue's, the pending lists emptied.
    EXPECT_EQ(de(s->BuscarModelosVeiculares(0, 10)).objeto, QStringLiteral("CARRETA TRUCK BITREM (3)"));
    // A page without items still writes its total, so the text is a space and "(0)" and not an
    // empty one.
    EXPECT_EQ(de(s->BuscarCargasComCanhotosDigitalizados(0, 10)).objeto, QStringLiteral(" (0)"));
    // Load 5004 was confirmed by the carrier, and the cancellation leaves the list although the
    // load stays cancelled.
    EXPECT_EQ(de(s->BuscarCargasCanceladasPorTransportador()).objeto, QString());
    EXPECT_EQ(de(s->ConsultarAlteracoesPedidosFinalizadas(0, 10)).objeto, QStringLiteral(" (0)"));
    EXPECT_EQ(de(s->BuscarCargaPedidoDestinado()).objeto, QString());

    // Every operation of the second half was called.
    QSet<QString> chamadas;
    // The calls made while preparing the scenario count too, as they go to the same simulator.
    for (const auto &call : sim.calls())
        chamadas.insert(call.operation);
    const soap::TServiceInfo &servico = ServicoICargas();
    // Starts where the first half's check stops and runs to the end of the table, so an operation
    // added to the interface fails here until some call in this test covers it.
    for (int i = 50; i < servico.OperationCount; ++i)
        EXPECT_TRUE(chamadas.contains(QString::fromUtf8(servico.Operations[i].Name))) << servico.Operations[i].Name;
}

// Accepted calls are mixed in again, so that a repetition or a wrong state can be tried after
// them. Refusals that need something to be missing stand before the call that creates it.
TEST_F(CargasServico, SecondHalfRefusalsComeFromTheServiceState)
{
    // Gives load 5001 an issued CT-e, so a refusal about a key can be told from a refusal about a
    // load without documents.
    const QString k1 = cargaComCTe(sim, transporte);
    ASSERT_EQ(k1.size(), 44);
    auto s = cargas();
    // A load without notes or documents, for the cases on documents and stubs. It also holds the
    // number 7003, which load 5001 then may not take.
    ASSERT_EQ(de(s->AdicionarCarga(pedido(QStringLiteral("7003"), QStringLiteral("880013"), QStringLiteral("TRANSF"), QStringLiteral("TRUCK"),
                                          QStringLiteral("SECA")).get())).objeto,
              QStringLiteral("5002/7002"));
    const QString outra = tmsnotas::chaveNFe(99);  // a key of no CT-e
    // Shared by the cases on the temperature range and captured by reference, so both must outlive
    // the list. The last of those cases swaps them, giving -12 as the start and -18 as the end,
    // after the range exists, so the 400 comes from the limits.
    soap::TXSDecimal menos18(QStringLiteral("-18")), menos12(QStringLiteral("-12"));
    // The trip cases show the same care: finishing is tried before the start, and a finish with a
    // bad date only after it, so that each 400 has one cause.
    const std::vector<Caso> casos = {
        {"the documents of a load that has none", [&] { return de(s->SolicitarCancelamentoDosDocumentosDaCarga(5002, QStringLiteral("x"), QString())); }, 400,
         QString()},
        {"the documents of an unknown load", [&] { return de(s->SolicitarCancelamentoDosDocumentosDaCarga(5999, QStringLiteral("x"), QString())); }, 300,
         QString()},
        {"the details of documents never cancelled", [&] { return de(s->ConsultarDetalhesCancelamentoDocumentosDaCarga(5001)); }, 300, QString()},
        {"an order the service does not hold cancelled", [&] { return de(s->SolicitarCancelamentoDoPedido(7999, QStringLiteral("x"))); }, 300, QString()},
        {"an order cancelled", [&] { return de(s->SolicitarCancelamentoDoPedido(7002, QStringLiteral("x"))); }, 200, QStringLiteral("Cancelada")},
        {"an order cancelled twice", [&] { return de(s->SolicitarCancelamentoDoPedido(7002, QStringLiteral("x"))); }, 400, QString()},
        {"an unknown order asked", [&] { return de(s->ConsultarCargaPedido(7999)); }, 300, QString()},
        {"an unknown pre-load", [&] { return de(s->BuscarPreCarga(5001)); }, 300, QString()},
        {"an unknown loading confirmed", [&] { return de(s->ConfirmarIntegracaoCarregamento(6999)); }, 300, QString()},
        {"a load linked alone", [&] { return de(s->VincularCargas({protocolo(5001).get()})); }, 400, QString()},
        {"a load released that is not blocked", [&] { return de(s->LiberarCargaFilaCarregamento(5001)); }, 400, QString()},
        {"a load blocked", [&] { return de(s->BloquearCargaFilaCarregamento(5001)); }, 200, QStringLiteral("true")},
        {"a load blocked twice", [&] { return de(s->BloquearCargaFilaCarregamento(5001)); }, 400, QString()},
        {"an address that is no e-mail", [&] { return de(s->SolicitarEnvioEmailDocumentosDaCarga(5001, QStringLiteral("fiscal"))); }, 400, QString()},
        {"stubs confirmed of a load without one", [&] { return de(s->ConfirmarIntegracaoCargaComCanhotosDigitalizados(5002)); }, 400, QString()},
        {"another number that is none", [&] { return de(s->RemoverOutrosNumerosCarga(5001, QStringLiteral("9999"))); }, 400, QString()},
        {"a number of another live load", [&] { return de(s->AlterarNumeroCarga(5001, QStringLiteral("7003"))); }, 400, QString()},
        {"a trip start that is no date", [&] { return de(s->InformarInicioViagemCarga(5001, QStringLiteral("amanhã"))); }, 400, QString()},
        {"the cancellation of a live load confirmed", [&] { return de(s->ConfirmarRecebimentoCancelamentoCarga(5001)); }, 400, QString()},
        {"the carrier confirming a cancellation that is none", [&] { return de(s->ConfirmarIntegracaoCancelamentoTransportador(5001)); }, 400, QString()},
        {"a change to an unknown order",
         [&] {
             AlteracaoPedido2 a;
             // No order with this protocol exists, so the answer is 300 and nothing is left
             // waiting for approval, which the next case then confirms.
             a.setProtocoloIntegracaoPedido(7999);
             return de(s->AlterarPedido(&a));
         },
         300, QString()},
        {"a change confirmed that is none", [&] { return de(s->ConfirmarConsultaAlteracoesPedidosFinalizadas({7001})); }, 300, QString()},
        {"a toll receipt of a load without a voucher", [&] { return de(s->BuscarReciboValePedagio(5001)); }, 400, QString()},
        {"the CIOT of a load without transport data", [&] { return de(s->BuscarDocumentoCIOT(5001)); }, 400, QString()},
        {"a temperature range updated when unknown",
         [&] { return de(s->AtualizarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &menos18, &menos12)); }, 300, QString()},
        {"a temperature range created", [&] { return de(s->CriarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &menos18, &menos12)); }, 200,
         QStringLiteral("true")},
        {"a temperature range created twice",
         [&] { return de(s->CriarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &menos18, &menos12)); }, 400, QString()},
        {"a temperature range upside down",
         [&] { return de(s->AtualizarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &menos12, &menos18)); }, 400, QString()},
        {"a grouping of a load that is none", [&] { return de(s->BuscarAgrupamentoCarga(5001)); }, 300, QString()},
        {"an order for picking the service lacks",
         [&] {
             Pedido7 p;
             // A number that none of the orders made here carries. Here too the lookup is by
             // number and not by protocol.
             p.setNumeroPedidoEmbarcador(QStringLiteral("999999"));
             return de(s->DisponibilizarCargaPedidosDestinadoParaSeparacao({&p}));
         },
         300, QString()},
        {"destined orders confirmed of a load that has none", [&] { return de(s->ConfirmarIntegracaoCargaPedidoDestinado(5001)); }, 400, QString()},
        {"a product without its description",
         [&] {
             Produto3 p;
             // The description is left unset on purpose. The code alone is that of a product the
             // order holds, and it is still refused.
             p.setCodigoProduto(QStringLiteral("1001"));
             return de(s->SalvarProduto(&p));
         },
         400, QString()},
        {"a damage on a CT-e the load lacks", [&] { return de(s->InformarSinitroAvariaCarga(5002, 0, QString(), 0, QString(), k1)); }, 300, QString()},
        {"a trip of a CT-e never issued", [&] { return de(s->IniciarViagem(outra, QStringLiteral("28/12/2026"), QString())); }, 300, QString()},
        {"a trip finished before it started", [&] { return de(s->FinalizarViagem(k1, QStringLiteral("29/12/2026"))); }, 400, QString()},
        {"a forecast of a CT-e never issued", [&] { return de(s->AtualizarPrevisaoEntrega(outra, QStringLiteral("30/12/2026"))); }, 300, QString()},
        {"a trip started", [&] { return de(s->IniciarViagem(k1, QStringLiteral("28/12/2026"), QString())); }, 200, QStringLiteral("true")},
        {"a trip started twice", [&] { return de(s->IniciarViagem(k1, QStringLiteral("28/12/2026"), QString())); }, 400, QString()},
        {"a trip finished that is no date", [&] { return de(s->FinalizarViagem(k1, QStringLiteral("logo"))); }, 400, QString()},
        {"an unknown load by its codes",
         [&] {
             CodigosIntegracao2 c;
             // No branch is given, so the number alone decides that nothing is found.
             c.setNumeroCarga(QStringLiteral("9999"));
             return de(s->BuscarCargaPorCodigosIntegracao(&c));
         },
         300, QString()},
        {"a load's summary at another branch",
         [&] {
             CodigosIntegracao2 c;
             c.setNumeroCarga(QStringLiteral("7002"));
             // The load exists at branch 12. A wrong branch gives the same 300 as an unknown
             // number, so both codes must match.
             c.setCodigoIntegracaoFilial(QStringLiteral("99"));
             return de(s->BuscarResumoCargaPorCodigosIntegracao(&c));
         },
         300, QString()},
    };
    confere(casos);
}

// Follows the other restart test in form: set states, drop the simulator, open a second one on the
// same file and repeat the calls.
TEST(CargasSimulador, RangesProductsAndTripsOutliveARestart)
{
    QTemporaryDir dir;
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    // Declared outside the block because the range is created before the restart and tried again
    // after it with the same limits.
    soap::TXSDecimal a(QStringLiteral("-18")), b(QStringLiteral("-12"));
    Produto3 p;
    p.setCodigoProduto(QStringLiteral("1002"));
    p.setDescricaoProduto(QStringLiteral("Dianteiro bovino"));
    // Also needed on both sides: the trip is started and later finished by the same CT-e key.
    QString chave;
    {
        TmsSimulator sim(estado);
        // Runs inside the first simulator's life, so the load, its note and its CT-e are part of
        // the state that has to be kept.
        chave = cargaComCTe(sim, transporte);
        auto s = GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        ASSERT_EQ(de(s->CriarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &a, &b)).codigo, 200);
        ASSERT_EQ(de(s->SalvarProduto(&p)).codigo, 200);
        ASSERT_EQ(de(s->IniciarViagem(chave, QStringLiteral("28/12/2026 08:00"), QString())).codigo, 200);
        // The block is proved later by releasing it, since releasing a load that is not blocked is
        // refused.
        ASSERT_EQ(de(s->BloquearCargaFilaCarregamento(5001)).codigo, 200);
    }
    // Opened after the block above has ended, on the file the first simulator worked with.
    TmsSimulator sim(estado);
    auto s = GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
    // The range, the product's description, the trip started and the load's block still held.
    EXPECT_EQ(de(s->CriarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &a, &b)).codigo, 400);
    // An update needs a range that is already known, so the 200 here and the refused creation
    // above prove the same thing from two sides.
    EXPECT_EQ(de(s->AtualizarFaixaTemperatura(QStringLiteral("CONG"), QStringLiteral("Congelados"), &a, &b)).codigo, 200);
    // No freight was told for this load, so each share is 0.00. The point is the text of product
    // 1002, where the saved description still replaces the "Dianteiro" of the order.
    EXPECT_EQ(de(s->ConsultarRateioFreteProdutos(protocolo(5001).get())).objeto, QStringLiteral("1001:Traseiro bovino:0.00 1002:Dianteiro bovino:0.00"));
    // Refused because the trip is still held as started. The key is known, or the answer would be
    // 300.
    EXPECT_EQ(de(s->IniciarViagem(chave, QStringLiteral("28/12/2026 08:00"), QString())).codigo, 400);
    // Accepted only for a trip that has been started, so the start must have come from the file.
    EXPECT_EQ(de(s->FinalizarViagem(chave, QStringLiteral("29/12/2026 18:00"))).codigo, 200);
    EXPECT_EQ(de(s->LiberarCargaFilaCarregamento(5001)).codigo, 200);
}
