// The loads service's operations beyond the workflow's four, through GetICargas against the
// simulator's Cargas.svc: requests of each parameter shape as sent (golden texts), every operation
// answered from what the service holds and read into its reply class, the refusals its state
// gives, its pages, and what it holds kept across a restart.
#include "TestSupport.h"
#include "TmsGolden.h"
#include "TmsRespostas.h"
#include "TmsSimulator.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/TransporteTMS.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tms::cargas;

namespace {

QString resumo(const RetornoOfboolean2 &r) { return r.Objeto_Specified() ? (r.Objeto() ? QStringLiteral("true") : QStringLiteral("false")) : QString(); }
QString resumo(const RetornoOfint2 &r) { return r.Objeto_Specified() ? QString::number(r.Objeto()) : QString(); }
QString resumo(const RetornoOfstring2 &r) { return r.Objeto(); }
QString protocolos(const Protocolos4 &p) { return QStringLiteral("%1/%2").arg(p.protocoloIntegracaoCarga()).arg(p.protocoloIntegracaoPedido()); }
QString resumo(const RetornoOfProtocolosVQbIXuKl2 &r) { return r.Objeto() ? protocolos(*r.Objeto()) : QString(); }
QString resumo(const RetornoOfArrayOfProtocolosVQbIXuKl2 &r)
{
    QStringList out;
    for (const Protocolos4 *p : r.Objeto())
        out << protocolos(*p);
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfArrayOfCargaVQbIXuKl2 &r)
{
    QStringList out;
    for (const Carga4 *c : r.Objeto())
        out << QStringLiteral("%1#%2:%3").arg(c->NumeroCarga()).arg(c->Protocolo()).arg(c->Motoristas().size());
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfArrayOfCargaIntegracaoVQbIXuKl2 &r)
{
    QStringList out;
    for (const CargaIntegracao2 *c : r.Objeto())
        out << c->NumeroCarga() + QLatin1Char('/') + c->NumeroPedidoEmbarcador();
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2 &r)
{
    QStringList out;
    for (const CargaAgrupadaAguardandoIntegracao2 *c : r.Objeto()) {
        QStringList filhas;
        for (const CargaFilhaAguardandoIntegracao2 *f : c->CargasFilhas())
            filhas << QString::number(f->ProtocoloCarga());
        out << QString::number(c->ProtocoloCarga()) + QLatin1Char(':') + filhas.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfArrayOfDocumentacaooGuvdyq52 &r)
{
    QStringList out;
    for (const Documentacao2 *d : r.Objeto())
        out << QString::number(d->Protocolo()) + (d->DataGeracao().isEmpty() ? QString() : QStringLiteral("@"));
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2 &r)
{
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
QString resumo(const RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2 &r) { return pagina(r.Objeto(), protocolos); }
QString resumo(const RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const Protocolos3 &p) { return QString::number(p.Protocolo()); });
}
QString resumo(const RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 &r)
{
    static const QStringList nomes = {QStringLiteral("Cancelada"), QStringLiteral("EmCancelamento"), QStringLiteral("CancelamentoRejeitado"),
                                      QStringLiteral("AguardandoAprovacao")};
    return r.Objeto_Specified() ? nomes.value(int(r.Objeto())) : QString();
}

template <class R>
Resposta de(const std::unique_ptr<R> &r)
{
    if (!r)
        return Resposta();
    return Resposta{r->CodigoMensagem(), resumo(*r)};
}

std::unique_ptr<Protocolos4> protocolo(int carga, int pedido = 0)
{
    auto p = std::make_unique<Protocolos4>();
    p->setprotocoloIntegracaoCarga(carga);
    if (pedido)
        p->setprotocoloIntegracaoPedido(pedido);
    return p;
}

template <class T>
T *codigo(const QString &c, const QString &descricao = QString())
{
    auto *t = new T;
    t->setCodigoIntegracao(c);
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
    c->setTipoOperacao(codigo<TipoOperacao2>(tipo, QStringLiteral("Operação ") + tipo));
    c->setFilial(codigo<Filial4>(QStringLiteral("12")));
    c->setModeloVeicular(codigo<ModeloVeicular2>(modelo));
    c->setTipoCargaEmbarcador(codigo<TipoCargaEmbarcador2>(tipoCarga));
    c->setFecharCargaAutomaticamente(false);
    return c;
}

class CargasServico : public ::testing::Test {
protected:
    void SetUp() override { sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini"))); }
    void TearDown() override { sys::setSettingsFile(QString()); }

    std::shared_ptr<ICargas> cargas(TmsSimulator &s) { return GetICargas(false, s.serviceUrl() + QStringLiteral("/Cargas.svc"), rio = transporte.NovoHTTPRIO()); }
    std::shared_ptr<ICargas> cargas() { return cargas(sim); }

    // Loads 5001 "7002" (order 7001: VENDA, CARRETA, FRIG) and 5002 "7003" (order 7002: TRANSF,
    // TRUCK, SECA), both open.
    void duasCargas(ICargas &s)
    {
        ASSERT_EQ(de(s.AdicionarCarga(pedido(QStringLiteral("7002"), QStringLiteral("880012"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"),
                                             QStringLiteral("FRIG")).get())).objeto,
                  QStringLiteral("5001/7001"));
        ASSERT_EQ(de(s.AdicionarCarga(pedido(QStringLiteral("7003"), QStringLiteral("880013"), QStringLiteral("TRANSF"), QStringLiteral("TRUCK"),
                                             QStringLiteral("SECA")).get())).objeto,
                  QStringLiteral("5002/7002"));
    }

    QTemporaryDir dir;
    TmsSimulator sim;
    tms::TTransporteTMS transporte{TmsSimulator::defaultToken()};
    std::shared_ptr<soap::THTTPRIO> rio;
};

struct Caso {
    const char *operacao;
    std::function<Resposta()> chama;
    int codigo;
    QString objeto;
};

void confere(const std::vector<Caso> &casos)
{
    for (const Caso &c : casos) {
        const Resposta r = c.chama();
        EXPECT_EQ(r.codigo, c.codigo) << c.operacao;
        EXPECT_EQ(r.objeto, c.objeto) << c.operacao;
    }
}

}  // namespace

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
    struct Golden {
        const char *arquivo;
        std::function<void(ICargas &)> chama;
    };
    const std::vector<Golden> casos = {
        {"cargas_gerar_carregamento.xml",
         [](ICargas &s) {
             Carregamento3 c;
             c.setNumeroCarregamento(QStringLiteral("CR-1"));
             c.setObservacao(QStringLiteral("Doca 3"));
             c.setProtocolosPedidos({7001, 7002});
             (void)s.GerarCarregamento(&c);
         }},
        {"cargas_agrupar_cargas.xml", [](ICargas &s) { (void)s.AgruparCargas({5001, 5002}); }},
        {"cargas_atualizar_status_pre_carga.xml",
         [](ICargas &s) {
             auto e = std::make_unique<AtualizacaoStatusEtapa2>();
             e->setData(QStringLiteral("28/12/2026"));
             e->setHora(QStringLiteral("08:30"));
             e->setStatus(QStringLiteral("Chegada"));
             (void)s.AtualizarStatusPreCarga(protocolo(5001).get(), {e.get()});
         }},
        {"cargas_averbar_carga.xml",
         [](ICargas &s) {
             soap::TXSDecimal valor(QStringLiteral("1234.50"));
             (void)s.AverbarCarga(5001, 0, QStringLiteral("BK-001"), 0, QString(), FormaAverbacaoCTE::Definitiva, &valor);
         }},
        {"cargas_encerrar_carga.xml", [](ICargas &s) { (void)s.EncerrarCarga(5001, QString()); }},
        {"cargas_buscar_cargas_por_transportador.xml", [](ICargas &s) { (void)s.BuscarCargasPorTransportador(); }},
    };
    for (const Golden &c : casos) {
        auto s = cargas();
        c.chama(*s);
        if (qEnvironmentVariableIsSet("CARGAS_GOLDEN_DIR")) {
            QFile out(qEnvironmentVariable("CARGAS_GOLDEN_DIR") + QLatin1Char('/') + QString::fromUtf8(c.arquivo));
            if (out.open(QIODevice::WriteOnly))
                out.write(QByteArray(rio->LastRequest).replace("><", ">\n<"));
        }
        EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QString::fromUtf8(c.arquivo))) << c.arquivo;
    }
    const auto calls = sim.calls();
    ASSERT_EQ(calls.size(), casos.size());
    for (const auto &call : calls)
        EXPECT_EQ(call.action, QStringLiteral("http://tempuri.org/ICargas/") + call.operation);
}

TEST_F(CargasServico, FirstHalfAnswersFromWhatTheServiceHolds)
{
    auto s = cargas();
    duasCargas(*s);
    std::vector<std::unique_ptr<soap::TRemotable>> guardados;  // parameters stay the caller's
    const auto guarda = [&](auto *p) {
        guardados.emplace_back(p);
        return p;
    };
    const std::vector<Caso> casos = {
        // A pick-up fitted in: load 5003 with one order per integration code, 7003 and 7004.
        {"GerarEncaixeRetira",
         [&] {
             auto *c = guarda(new Carregamento4);
             auto *a = new Pedido8, *b = new Pedido8;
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
             p.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
             p.setPLP(QStringLiteral("PLP-1"));
             return de(s->AtualizarPLPeObejtoPostalCorreios({&p}));
         },
         200, QStringLiteral("true")},
        {"RecebimentoBooking",
         [&] {
             Booking2 b;
             b.setReference(QStringLiteral("BK-001"));
             b.setProtocolReferenceIntegration(QStringLiteral("REF-1"));
             return de(s->RecebimentoBooking(&b));
         },
         200, QStringLiteral("true")},
        {"SolicitarPreCalculoCarga",
         [&] {
             CargaPreCalculoFrete2 c;
             c.setProtocoloCarga(5001);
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
             v.setValorTotalValePedagio(new soap::TXSDecimal(QStringLiteral("85.40")));
             return de(s->IntegrarValePedagioCarga(&v));
         },
         200, QStringLiteral("true")},
        {"InformarDadosTransporteCarga",
         [&] {
             DadosTransporte2 d;
             d.setProtocoloCarga(5001);
             auto *m = new Motorista6;
             m->setCPF(QStringLiteral("12345678909"));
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
             c.setNumeroPreCarga(QStringLiteral("PRE-1"));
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
             EXPECT_EQ(de(s->EnviarCargaDocumentos(&d)).codigo, 200);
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
             auto c = pedido(QStringLiteral("7002"), QStringLiteral("880012A"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
             return de(s->AtualizarPedido(c.get(), 5001, 7001));
         },
         200, QStringLiteral("true")},
        {"AdicionarAgrupamentoDeCargas",
         [&] {
             Agrupador2 a;
             a.setCodigoAgrupador(QStringLiteral("AG-1"));
             return de(s->AdicionarAgrupamentoDeCargas(&a));
         },
         200, QStringLiteral("6004")},
        // Loads 5001 and 5003 grouped under the new load 5006.
        {"AgruparCargas", [&] { return de(s->AgruparCargas({5001, 5003})); }, 200, QStringLiteral("5006")},
        {"AtualizarCarga",
         [&] {
             auto c = pedido(QStringLiteral("ENCAIXE-5003"), QStringLiteral("31"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"), QStringLiteral("FRIG"));
             c->setObservacao(QStringLiteral("Retirar na doca 3"));
             return de(s->AtualizarCarga(c.get(), protocolo(5003, 7003).get()));
         },
         200, QStringLiteral("true")},
        {"AtualizarValorFrete",
         [&] {
             FreteValor2 f;
             f.setValorTotalAReceber(new soap::TXSDecimal(QStringLiteral("1500.00")));
             return de(s->AtualizarValorFrete(protocolo(5001).get(), &f));
         },
         200, QStringLiteral("true")},
        {"AtualizarStatusPreCarga",
         [&] {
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
             soap::TXSDecimal valor(QStringLiteral("1234.56"));
             return de(s->AverbarCarga(5001, 0, QStringLiteral("BK-001"), 0, QString(), FormaAverbacaoCTE::Definitiva, &valor));
         },
         200, QStringLiteral("true")},
        {"BloquearCancelamentoCarga", [&] { return de(s->BloquearCancelamentoCarga(5001, 0, QStringLiteral("BK-001"), 0, QString())); }, 200,
         QStringLiteral("true")},
    };
    confere(casos);

    // What the calls left: the orders moved and removed, the closed and ended loads, the blocked
    // cancellation.
    EXPECT_EQ(de(s->BuscarCarga(protocolo(5005).get())).objeto, QStringLiteral("7010/880020 7010/880021"));
    EXPECT_EQ(de(s->BuscarCarga(protocolo(5003).get())).objeto, QStringLiteral("ENCAIXE-5003/31 ENCAIXE-5003/32"));
    EXPECT_EQ(de(s->SolicitarCancelamentoDaCarga(5001, QStringLiteral("Erro"), QStringLiteral("FATURISTA"))).codigo, 400);
    EXPECT_EQ(de(s->BuscarCargasPorTransportador()).objeto, QString());
    EXPECT_EQ(de(s->BuscarCargasAgrupadasAguardandoIntegracao()).objeto, QString());
    EXPECT_EQ(de(s->BuscarCargasPendentesIntegracao(0, 10, QString(), QString())).objeto, QStringLiteral("5001/0 5003/0 5005/0 5006/0 (4)"));

    // Every operation of the first half of the interface was called (the workflow's own two are
    // shown by its tests).
    QSet<QString> chamadas;
    for (const auto &call : sim.calls())
        chamadas.insert(call.operation);
    const soap::TServiceInfo &servico = ServicoICargas();
    for (int i = 0; i < 50; ++i)
        if (qstrcmp(servico.Operations[i].Name, "BuscarSituacaoCarga") != 0)
            EXPECT_TRUE(chamadas.contains(QString::fromUtf8(servico.Operations[i].Name))) << servico.Operations[i].Name;
}

TEST_F(CargasServico, FirstHalfRefusalsComeFromTheServiceState)
{
    auto s = cargas();
    duasCargas(*s);
    ASSERT_EQ(de(s->FecharCarga(5002)).codigo, 200);
    Booking2 b;
    b.setReference(QStringLiteral("BK-001"));
    ASSERT_EQ(de(s->RecebimentoBooking(&b)).codigo, 200);
    EmbarqueContainer2 e;
    e.setCodigoIntegracaoContainer(QStringLiteral("MSCU1234565"));
    ASSERT_EQ(de(s->InformarEmbarqueContainer(&e)).codigo, 200);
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
             AtualizacaoStatusEtapa2 etapa;
             return de(s->AtualizarStatusPreCarga(protocolo(5001).get(), {&etapa}));
         },
         300, QString()},
        {"a loading of an unknown order",
         [&] {
             Carregamento3 c;
             c.setProtocolosPedidos({7999});
             return de(s->GerarCarregamento(&c));
         },
         300, QString()},
        {"a reply to an unknown booking",
         [&] {
             RetornoBooking2 r;
             r.setProtocoloReferencia(QStringLiteral("REF-9"));
             return de(s->CallbackIntegracaoBooking(&r));
         },
         300, QString()},
        {"a grouping of one load", [&] { return de(s->AgruparCargas({5001})); }, 400, QString()},
        {"a grouping confirmed that is none", [&] { return de(s->ConfirmarIntegracaoCargasAgrupadas({5001})); }, 300, QString()},
        {"an unknown documentation",
         [&] {
             Protocolos3 p;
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
             c->setNumeroCarga(QStringLiteral("7002"));
             return de(s->AdicionarCarga(c.get()));
         },
         400, QString()},
        {"a page of no records", [&] { return de(s->BuscaTiposDeOperacao(0, 0)); }, 400, QString()},
        {"the same order added twice", [&] { return de(s->AdicionarPedido(protocolo(5002).get(), novo("880013").get())); }, 500, QStringLiteral("5002/7002")},
    };
    confere(casos);
}

TEST(CargasSimulador, WhatTheLoadsServiceHoldsOutlivesARestart)
{
    QTemporaryDir dir;
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    const auto servico = [&](TmsSimulator &sim) { return GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO()); };
    Booking2 b;
    b.setReference(QStringLiteral("BK-001"));
    {
        TmsSimulator sim(estado);
        auto s = servico(sim);
        ASSERT_EQ(de(s->AdicionarCarga(pedido(QStringLiteral("7002"), QStringLiteral("880012"), QStringLiteral("VENDA"), QStringLiteral("CARRETA"),
                                              QStringLiteral("FRIG")).get())).objeto,
                  QStringLiteral("5001/7001"));
        ASSERT_EQ(de(s->FecharCarga(5001)).codigo, 200);
        ASSERT_EQ(de(s->RecebimentoBooking(&b)).codigo, 200);
        Carregamento3 c;
        c.setProtocolosPedidos({7001});
        ASSERT_EQ(de(s->GerarCarregamento(&c)).objeto, QStringLiteral("6001"));
        ASSERT_EQ(de(s->ConfirmarFrete(protocolo(5001).get())).codigo, 200);
    }
    TmsSimulator sim(estado);
    auto s = servico(sim);
    // The order as it was given, the load still closed, the booking and the freight's
    // confirmation still held, and the next record's protocol after the last one.
    EXPECT_EQ(de(s->BuscarCarga(protocolo(5001).get())).objeto, QStringLiteral("7002/880012"));
    EXPECT_EQ(de(s->BuscaTiposDeOperacao(0, 10)).objeto, QStringLiteral("VENDA:Operação VENDA (1)"));
    EXPECT_EQ(de(s->FecharCarga(5001)).codigo, 400);
    EXPECT_EQ(de(s->RecebimentoBooking(&b)).codigo, 400);
    EXPECT_EQ(de(s->AlterarQuantidadeContainerBooking(2, QStringLiteral("BK-001"))).codigo, 200);
    EXPECT_EQ(de(s->ConfirmarFrete(protocolo(5001).get())).codigo, 400);
    Carregamento3 c;
    c.setProtocolosPedidos({7001});
    EXPECT_EQ(de(s->GerarCarregamento(&c)).objeto, QStringLiteral("6002"));
}
