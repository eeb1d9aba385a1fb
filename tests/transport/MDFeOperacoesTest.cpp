// The MDF-e service's operations through GetIMDFe against the simulator's MDFe.svc: requests of
// each parameter shape as sent (golden texts), pages of the MDF-e it issued for its loads read with
// the CT-e keys and the PDF, every operation answered and read into its reply class, the refusals
// the service's state gives, its paging, and what it holds kept across a restart.
#include "TestSupport.h"
#include "TmsCargaComNotas.h"
#include "TmsGolden.h"
#include "TmsRespostas.h"
#include "TmsSimulator.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"
#include "transport/tms/TransporteTMS.h"

#include <QDomDocument>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tms::mdfe;

namespace {

// The identifiers of StatusMDFe in their order, as the service lists them.
const QStringList kStatus = {QStringLiteral("Todos"),        QStringLiteral("EmDigitacao"),      QStringLiteral("Pendente"),
                             QStringLiteral("Enviado"),      QStringLiteral("Autorizado"),       QStringLiteral("EmEncerramento"),
                             QStringLiteral("Encerrado"),    QStringLiteral("EmCancelamento"),   QStringLiteral("Cancelado"),
                             QStringLiteral("Rejeicao"),     QStringLiteral("EmitidoContingencia"), QStringLiteral("AguardandoCompraValePedagio"),
                             QStringLiteral("EventoInclusaoMotoristaEnviado")};

QString resumo(const RetornoOfboolean2 &r) { return r.Objeto_Specified() ? (r.Objeto() ? QStringLiteral("true") : QStringLiteral("false")) : QString(); }
QString resumo(const RetornoOfstring2 &r) { return r.Objeto(); }
QString resumo(const RetornoOfStatusMDFeCgwIm_SdB2 &r) { return r.Objeto_Specified() ? kStatus.value(int(r.Objeto())) : QString(); }
QString resumo(const RetornoOfMDFeUBGeyIFJ2 &r) { return r.Objeto() ? QString::number(r.Objeto()->Protocolo()) : QString(); }
QString resumo(const RetornoOfProtocoloMDFeManualUBGeyIFJ2 &r) { return r.Objeto() ? QString::number(r.Objeto()->protocoloMDFeManual()) : QString(); }
QString resumo(const RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 &r) { return pagina(r.Objeto(), [](const MDFe2 &m) { return QString::number(m.Protocolo()); }); }

template <class R>
Resposta de(const std::unique_ptr<R> &r)
{
    if (!r)
        return Resposta();
    return Resposta{r->CodigoMensagem(), resumo(*r)};
}

// The key of an MDF-e another carrier issued (model 58), by its number.
QString chaveRecebida(int numero)
{
    return QStringLiteral("1526129988877700016658001") + QString::number(numero).rightJustified(9, QLatin1Char('0')) + QStringLiteral("1000000010");
}

QByteArray arquivoMDFe(const QString &chave)
{
    return QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe%1\" versao=\"3.00\"/></MDFe></mdfeProc>")
        .arg(chave)
        .toUtf8();
}

Veiculo2 *veiculo(const char *placa, TipoVeiculo tipo)
{
    auto *v = new Veiculo2;
    v->setPlaca(QString::fromUtf8(placa));
    v->setTipoVeiculo(tipo);
    return v;
}

// A small manual road MDF-e: the loads by protocol, a tractor with one trailer, one driver and
// one toll voucher.
MDFeManual2 *manual(const QList<int> &cargas)
{
    auto *m = new MDFeManual2;
    auto *vale = new ValePedagio2;
    vale->setCNPJFornecedor(QStringLiteral("55666777000188"));
    vale->setQuantidadeEixos(5);
    vale->setTipoCompra(TipoCompraValePedagio::Tag);
    vale->setValorValePedagio(new soap::TXSDecimal(QStringLiteral("37.10")));
    m->setListaValePedagio({vale});
    auto *motorista = new Motorista2;
    motorista->setCPF(QStringLiteral("12345678909"));
    motorista->setNome(QStringLiteral("João da Silva"));
    motorista->settipoMotorista(TipoMotorista::Proprio);
    m->setMotoristas({motorista});
    m->setProtocolosDasCargas(cargas);
    auto *cavalo = veiculo("ABC1D23", TipoVeiculo::Tracao);
    cavalo->setReboques({veiculo("REB0001", TipoVeiculo::Reboque)});
    m->setVeiculo(cavalo);
    return m;
}

Porto2 *porto(const char *descricao, int codigo)
{
    auto *p = new Porto2;
    p->setCodigoIntegracao(codigo);
    p->setDescricao(QString::fromUtf8(descricao));
    return p;
}

TerminalPorto2 *terminal(const char *codigo)
{
    auto *t = new TerminalPorto2;
    t->setCodigoTerminal(QString::fromUtf8(codigo));
    return t;
}

Localidade2 *cidade(const char *uf, int ibge)
{
    auto *l = new Localidade2;
    l->setIBGE(ibge);
    l->setSiglaUF(QString::fromUtf8(uf));
    return l;
}

// A waterway MDF-e from Belém to Manaus: the record with its carrier (Empresa4), the issuing
// carrier (Empresa3), the terminals at each end, the voyage with its vessel and one schedule.
MDFeAquaviario2 *aquaviario(const QString &chave, const QString &chaveCTe)
{
    auto *a = new MDFeAquaviario2;
    a->setDestino(cidade("AM", 1302603));
    auto *registro = new MDFe2;
    registro->setChave(chave);
    registro->setChavesDeCTe({chaveCTe});
    registro->setNumero(12);
    auto *transportadora = new Empresa4;
    transportadora->setCNPJ(QStringLiteral("99888777000166"));
    registro->setTransportadoraEmitente(transportadora);
    a->setMDFe(registro);
    a->setOrigem(cidade("PA", 1501402));
    a->setPortoDesembarque(porto("Manaus", 12));
    a->setPortoEmbarque(porto("Belém", 11));
    a->setTerminaisDestino({terminal("T-MAO")});
    a->setTerminaisOrigem({terminal("T-BEL")});
    a->setTipoModalMDFe(TipoModalMDFe::Aquaviario);
    auto *emitente = new Empresa3;
    emitente->setCNPJ(QStringLiteral("99888777000166"));
    emitente->setRazaoSocial(QStringLiteral("Navegação Amazônia Ltda"));
    a->setTransportadoraEmitente(emitente);
    a->setUsarDadosCTe(false);
    a->setUsarSeguroCTe(true);
    auto *viagem = new Viagem2;
    auto *navio = new Navio2;
    navio->setDescricao(QStringLiteral("Balsa Rio Negro"));
    navio->setTipoEmbarcacao(TipoEmbarcacao::Balsa);
    viagem->setNavio(navio);
    viagem->setNumeroViagem(7);
    auto *escala = new Schedule2;
    escala->setDataPrevisaoChegadaNavio(QStringLiteral("30/12/2026"));
    escala->setPortoAtracacao(porto("Santarém", 13));
    viagem->setSchedules({escala});
    a->setViagem(viagem);
    return a;
}

class MDFeOperacoes : public tmsteste::Servicos {
protected:
    std::shared_ptr<IMDFe> mdfe() { return GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"), rio = transporte.NovoHTTPRIO()); }

    // The key of an issued CT-e, as the CT-e service reports it.
    QString chaveCTe(int protocolo)
    {
        auto cte = tms::cte::GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
        const auto r = cte->BuscarCTePorProtocolo(protocolo, tms::cte::TipoDocumentoRetorno::Nenhum);
        return r && r->Objeto() ? r->Objeto()->Chave() : QString();
    }
};

}  // namespace

TEST_F(MDFeOperacoes, RequestsOfEachParameterShapeAsSent)
{
    // Each golden file, checked against the operation table: the operation's element in the
    // service namespace, one child per parameter in wire order, named as the parameter.
    // - mdfe_buscar_mdfes_por_carga.xml: as the workflow sends it: the load's protocol, the
    //   document choice "PDF" as its identifier, inicio "0" written and limite the count of NF-e.
    // - mdfe_enviar_arquivo_xml_mdfe.xml: the bytes as base64 text in "arquivo".
    // - mdfe_atualizar_situacao_mdfe_aquaviario.xml: the six parameters in order, statusMDFe as
    //   "Encerrado", dataEvento as its date-time text, the empty reason written.
    // The two requests with objects: tests below.
    struct Caso {
        const char *golden;
        std::function<void(IMDFe &)> chama;
    };
    const std::vector<Caso> casos = {
        {"mdfe_buscar_mdfes_por_carga.xml", [](IMDFe &s) { (void)s.BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::PDF, 0, 2); }},
        {"mdfe_enviar_arquivo_xml_mdfe.xml", [](IMDFe &s) { (void)s.EnviarArquivoXMLMDFe(QByteArrayLiteral("<mdfeProc/>")); }},
        {"mdfe_atualizar_situacao_mdfe_aquaviario.xml",
         [](IMDFe &s) {
             soap::TXSDateTime evento(QDateTime(QDate(2026, 12, 30), QTime(18, 5), Qt::OffsetFromUTC, -4 * 3600));
             (void)s.AtualizarSituacaoMDFeAquaviario(chaveRecebida(1), StatusMDFe::Encerrado, QStringLiteral("913260000012345"), &evento,
                                                     QStringLiteral("Encerramento de MDF-e homologado"), QString());
         }},
    };
    for (const Caso &c : casos) {
        auto s = mdfe();
        c.chama(*s);
        EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QString::fromUtf8(c.golden))) << c.golden;
    }
    const auto calls = sim.calls();
    ASSERT_EQ(calls.size(), casos.size());
    for (const auto &call : calls)
        EXPECT_EQ(call.action, QStringLiteral("http://tempuri.org/IMDFe/") + call.operation);
}

TEST_F(MDFeOperacoes, SolicitarEmissaoMDFeSentAsTheContractWritesIt)
{
    // mdfe_solicitar_emissao_mdfe.xml, checked against the operation table and the road request,
    // vehicle and driver types:
    // - SolicitarEmissaoMDFe in the service namespace, its one parameter mdfeManual;
    // - mdfeManual's members in Dominio.ObjetosDeValor.WebService.MDFe (NS1), only those set, in
    //   the order of MDFeManual2: ListaValePedagio, Motoristas, ProtocolosDasCargas, Veiculo
    //   (ListaCIOT, never set, left out);
    // - ListaValePedagio holds one item "ValePedagio" in Dominio.ObjetosDeValor.MDFe with
    //   CNPJFornecedor, QuantidadeEixos 5, TipoCompra "Tag", ValorValePedagio as its exact text;
    // - Motoristas one item "Motorista" in Dominio.ObjetosDeValor.Embarcador.Carga with CPF, Nome
    //   and tipoMotorista "Proprio", in small letters and last;
    // - ProtocolosDasCargas items "int" in the serialization arrays;
    // - Veiculo in Dominio.ObjetosDeValor.Embarcador.Frota with Placa, Reboques (one nested
    //   "Veiculo" with Placa and TipoVeiculo "Reboque") and TipoVeiculo "Tracao", in member order.
    auto s = mdfe();
    std::unique_ptr<MDFeManual2> m(manual({5001, 5002}));
    (void)s->SolicitarEmissaoMDFe(m.get());
    EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QStringLiteral("mdfe_solicitar_emissao_mdfe.xml")));
    ASSERT_EQ(sim.calls().size(), 1u);
    EXPECT_EQ(sim.calls()[0].action, QStringLiteral("http://tempuri.org/IMDFe/SolicitarEmissaoMDFe"));
}

TEST_F(MDFeOperacoes, EnviarMDFeAquaviarioSentAsTheContractWritesIt)
{
    // mdfe_enviar_mdfe_aquaviario.xml, checked against the operation table and the waterway,
    // record and company types:
    // - EnviarMDFeAquaviario in the service namespace, its one parameter mdfeAquaviario;
    // - its members in Dominio.ObjetosDeValor.WebService.MDFe in the order of MDFeAquaviario2:
    //   Destino (a Localidade2 in Dominio.ObjetosDeValor: IBGE, SiglaUF), MDFe (the record, its
    //   members in the same namespace: Chave, ChavesDeCTe with one "string" in the serialization
    //   arrays, Numero, TransportadoraEmitente with CNPJ in Dominio.ObjetosDeValor.Embarcador.Pessoas:
    //   Empresa4), Origem, PortoDesembarque and PortoEmbarque (Porto2 in
    //   Dominio.ObjetosDeValor.Embarcador.Carga: CodigoIntegracao as a number, Descricao),
    //   TerminaisDestino then TerminaisOrigem, each one item "TerminalPorto" with CodigoTerminal,
    //   told apart by their element names alone, TipoModalMDFe "Aquaviario", TransportadoraEmitente
    //   with CNPJ and RazaoSocial in Dominio.ObjetosDeValor: Empresa3, UsarDadosCTe false written,
    //   UsarSeguroCTe true, Viagem in Embarcador.Carga with Navio (Descricao, TipoEmbarcacao
    //   "Balsa"), NumeroViagem 7 and Schedules with one "Schedule" holding its arrival date as text
    //   and its port of call.
    auto s = mdfe();
    std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveRecebida(1), QStringLiteral("15261299888777000166570010000000011000000010")));
    (void)s->EnviarMDFeAquaviario(a.get());
    EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QStringLiteral("mdfe_enviar_mdfe_aquaviario.xml")));
}

TEST_F(MDFeOperacoes, PageOfMDFeReadWithTheirCTeKeysAndPDF)
{
    // Two loads, each closed with its orders' CT-e: one MDF-e each, covering them.
    cargaComNotas(QStringLiteral("7002"), 2);
    cargaComNotas(QStringLiteral("7003"), 1);
    const QString k1 = chaveCTe(3001), k2 = chaveCTe(3002), k3 = chaveCTe(3003);
    ASSERT_FALSE(k1.isEmpty() || k2.isEmpty() || k3.isEmpty());
    auto s = mdfe();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto r = s->BuscarMDFesPorPeriodo(hoje, hoje, TipoDocumentoRetorno::PDF, 0, 10);
    ASSERT_TRUE(r && r->Objeto());
    EXPECT_EQ(r->CodigoMensagem(), 200);
    ASSERT_EQ(r->Objeto()->Itens().size(), 2);
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 2);

    // The items "MDFe" as the service sent them: every element there is specified in the object,
    // every member it left out is not.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(rio->LastResponse, true));
    const QDomNodeList itens = doc.elementsByTagNameNS(QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe"),
                                                       QStringLiteral("MDFe"));
    ASSERT_EQ(itens.size(), 2);
    const QList<QStringList> cobertos = {{k1, k2}, {k3}};
    for (int n = 0; n < 2; ++n) {
        const MDFe2 &m = *r->Objeto()->Itens()[n];
        QSet<QString> nomes;
        for (QDomElement e = itens.at(n).toElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            nomes.insert(e.localName());
        const soap::TTypeInfo &t = MDFe2::StaticTypeInfo();
        ASSERT_EQ(t.MemberCount, 16);
        for (int i = 0; i < t.MemberCount; ++i)
            EXPECT_EQ(m.IsSpecified(i), nomes.contains(QString::fromUtf8(t.Members[i].Name))) << t.Members[i].Name;
        // What the workflow reads: key (model 58), number, series, date as text, state, the PDF.
        EXPECT_EQ(m.Protocolo(), TmsSimulator::firstMDFeProtocol() + n);
        EXPECT_EQ(m.Numero(), n + 1);
        EXPECT_EQ(m.Serie(), 1);
        ASSERT_EQ(m.Chave().size(), 44);
        EXPECT_EQ(m.Chave().mid(20, 2), QStringLiteral("58"));
        EXPECT_TRUE(QDateTime::fromString(m.DataEmissao(), QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid()) << m.DataEmissao().toStdString();
        ASSERT_TRUE(m.DataAutorizacao());
        EXPECT_TRUE(m.DataAutorizacao()->AsDateTime().isValid());
        EXPECT_EQ(m.StatusMDFe(), StatusMDFe::Autorizado);
        EXPECT_EQ(m.ChavesDeCTe(), cobertos[n]);
        EXPECT_EQ(m.ProtocolosDeCTe().size(), cobertos[n].size());
        EXPECT_TRUE(QByteArray::fromBase64(m.PDF().toLatin1()).startsWith("%PDF"));
        EXPECT_FALSE(m.XML_Specified());
        ASSERT_TRUE(m.TransportadoraEmitente());
        EXPECT_EQ(m.TransportadoraEmitente()->TypeInfo(), &Empresa4::StaticTypeInfo());
        EXPECT_EQ(m.TransportadoraEmitente()->Owner(), &m);
    }
    // By load, the workflow's call: the load's one MDF-e; asked for the XML, the file that holds
    // the key and the CT-e it covers.
    const auto daCarga = s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Todos, 0, 2);
    ASSERT_TRUE(daCarga && daCarga->Objeto() && daCarga->Objeto()->Itens().size() == 1);
    const MDFe2 &m = *daCarga->Objeto()->Itens()[0];
    EXPECT_TRUE(m.XML().contains(QStringLiteral("Id=\"MDFe") + m.Chave() + QLatin1Char('"')));
    EXPECT_TRUE(m.XML().contains(k2));
    EXPECT_TRUE(m.XMLAutorizacao().contains(m.ProtocoloAutorizacao()));
    EXPECT_TRUE(m.PDF_Specified());

    // An MDF-e the service reports without its state reads as unknown, never as authorised.
    sim.mdfeStatus(QString());
    cargaComNotas(QStringLiteral("7004"), 1);
    const auto semStatus = s->BuscarMDFePorProtocolo(6003, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(semStatus && semStatus->Objeto());
    EXPECT_FALSE(semStatus->Objeto()->StatusMDFe_Specified());
    EXPECT_FALSE(semStatus->Objeto()->PDF_Specified());
    const auto status = s->ConsultaStatusMDFePorChaveCTe(chaveCTe(3004));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->CodigoMensagem(), 200);
    EXPECT_FALSE(status->Objeto_Specified());
}

TEST_F(MDFeOperacoes, EveryOperationAnswersFromWhatTheServiceHolds)
{
    // Load 5001 "7002" with orders 7001 and 7002: CT-e 3001 and 3002, MDF-e 6001 covering both.
    cargaComNotas(QStringLiteral("7002"), 2);
    const QString k1 = chaveCTe(3001), k2 = chaveCTe(3002);
    auto s = mdfe();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    struct Caso {
        const char *operacao;
        std::function<Resposta()> chama;
        int codigo;
        QString objeto;
    };
    const std::vector<Caso> casos = {
        {"BuscarMDFes", [&] { return de(s->BuscarMDFes(5001, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200, QStringLiteral("6001 (1)")},
        {"BuscarMDFesPorCarga", [&] { return de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::PDF, 0, 2)); }, 200, QStringLiteral("6001 (1)")},
        {"BuscarMDFesPorPeriodo", [&] { return de(s->BuscarMDFesPorPeriodo(hoje, QString(), TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200,
         QStringLiteral("6001 (1)")},
        {"BuscarMDFePorProtocolo", [&] { return de(s->BuscarMDFePorProtocolo(6001, TipoDocumentoRetorno::XML)); }, 200, QStringLiteral("6001")},
        {"ConsultaStatusMDFePorChaveCTe", [&] { return de(s->ConsultaStatusMDFePorChaveCTe(k1)); }, 200, QStringLiteral("Autorizado")},
        {"SolicitarEncerramentoMDFePorChaveCTe", [&] { return de(s->SolicitarEncerramentoMDFePorChaveCTe(k2)); }, 200, QStringLiteral("true")},
        {"ConsultaStatusMDFePorChaveCTe", [&] { return de(s->ConsultaStatusMDFePorChaveCTe(k1)); }, 200, QStringLiteral("Encerrado")},
        {"EnviarArquivoXMLMDFe", [&] { return de(s->EnviarArquivoXMLMDFe(arquivoMDFe(chaveRecebida(5)))); }, 200, QStringLiteral("MDFE-000001")},
        {"SolicitarEmissaoMDFe",
         [&] {
             std::unique_ptr<MDFeManual2> m(manual({5001}));
             return de(s->SolicitarEmissaoMDFe(m.get()));
         },
         200, QStringLiteral("8001")},
        {"BuscarMDFesPorMDFeManual", [&] { return de(s->BuscarMDFesPorMDFeManual(8001, TipoDocumentoRetorno::Todos, 0, 10)); }, 200,
         QStringLiteral("6002 (1)")},
        {"EnviarMDFeAquaviario",
         [&] {
             std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveRecebida(1), k1));
             return de(s->EnviarMDFeAquaviario(a.get()));
         },
         200, QStringLiteral("true")},
        {"AtualizarSituacaoMDFeAquaviario",
         [&] {
             soap::TXSDateTime evento(QDateTime::currentDateTime());
             return de(s->AtualizarSituacaoMDFeAquaviario(chaveRecebida(1), StatusMDFe::Autorizado, QStringLiteral("913260000012345"), &evento,
                                                          QStringLiteral("Autorizado o uso do MDF-e"), QString()));
         },
         200, QStringLiteral("true")},
        // What the service now holds: the manual MDF-e beside the load's, the waterway one of the period.
        {"BuscarMDFesPorCarga", [&] { return de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200, QStringLiteral("6001 6002 (2)")},
        {"BuscarMDFesPorPeriodo", [&] { return de(s->BuscarMDFesPorPeriodo(hoje, hoje, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200,
         QStringLiteral("6001 6002 6003 (3)")},
        {"ConsultaStatusMDFePorChaveCTe", [&] { return de(s->ConsultaStatusMDFePorChaveCTe(k1)); }, 200, QStringLiteral("Autorizado")},
    };
    for (const Caso &c : casos) {
        const Resposta r = c.chama();
        EXPECT_EQ(r.codigo, c.codigo) << c.operacao;
        EXPECT_EQ(r.objeto, c.objeto) << c.operacao;
    }

    // The manual MDF-e covers the CT-e of its loads; the waterway one keeps what was sent and the
    // state it was given.
    const auto manualEmitido = s->BuscarMDFePorProtocolo(6002, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(manualEmitido && manualEmitido->Objeto());
    EXPECT_EQ(manualEmitido->Objeto()->ChavesDeCTe(), (QStringList{k1, k2}));
    const auto agua = s->BuscarMDFePorProtocolo(6003, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(agua && agua->Objeto());
    EXPECT_EQ(agua->Objeto()->Chave(), chaveRecebida(1));
    EXPECT_EQ(agua->Objeto()->Numero(), 12);
    EXPECT_EQ(agua->Objeto()->StatusMDFe(), StatusMDFe::Autorizado);
    EXPECT_EQ(agua->Objeto()->UFOrigem(), QStringLiteral("PA"));
    EXPECT_EQ(agua->Objeto()->UFDestino(), QStringLiteral("AM"));
    EXPECT_EQ(agua->Objeto()->ChavesDeCTe(), QStringList{k1});

    // Every operation of the interface was called.
    QSet<QString> chamadas;
    for (const auto &call : sim.calls())
        if (call.service == QLatin1String("MDFe"))
            chamadas.insert(call.operation);
    const soap::TServiceInfo &servico = ServicoIMDFe();
    ASSERT_EQ(servico.OperationCount, 11);
    for (int i = 0; i < servico.OperationCount; ++i)
        EXPECT_TRUE(chamadas.contains(QString::fromUtf8(servico.Operations[i].Name))) << servico.Operations[i].Name;
}

TEST_F(MDFeOperacoes, RefusalsComeFromTheServiceState)
{
    cargaComNotas(QStringLiteral("7002"), 2);
    const QString k1 = chaveCTe(3001);
    auto s = mdfe();
    const auto emitido = s->BuscarMDFePorProtocolo(6001, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(emitido && emitido->Objeto());
    const QString chaveEmitida = emitido->Objeto()->Chave();
    const QString desconhecida = QStringLiteral("35000000000000000000570010000000991000000990");
    // The waterway MDF-e below cover another carrier's CT-e, not the load's.
    const QString outroCTe = QStringLiteral("15261299888777000166570010000000011000000010");
    soap::TXSDateTime agora(QDateTime::currentDateTime());
    struct Caso {
        const char *what;
        std::function<Resposta()> chama;
        int codigo;
    };
    const std::vector<Caso> casos = {
        {"the MDF-e of an unknown load", [&] { return de(s->BuscarMDFesPorCarga(5999, TipoDocumentoRetorno::PDF, 0, 10)); }, 300},
        {"the MDF-e of an unknown load, by the other look-up", [&] { return de(s->BuscarMDFes(5999, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 300},
        {"an unknown MDF-e protocol", [&] { return de(s->BuscarMDFePorProtocolo(6999, TipoDocumentoRetorno::Todos)); }, 300},
        {"an unknown manual protocol", [&] { return de(s->BuscarMDFesPorMDFeManual(8999, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 300},
        {"closing by a CT-e key no MDF-e covers", [&] { return de(s->SolicitarEncerramentoMDFePorChaveCTe(desconhecida)); }, 300},
        {"the state by a CT-e key no MDF-e covers", [&] { return de(s->ConsultaStatusMDFePorChaveCTe(desconhecida)); }, 300},
        {"closing without a key", [&] { return de(s->SolicitarEncerramentoMDFePorChaveCTe(QString())); }, 300},
        {"closing the load's MDF-e", [&] { return de(s->SolicitarEncerramentoMDFePorChaveCTe(k1)); }, 200},
        {"closing it again", [&] { return de(s->SolicitarEncerramentoMDFePorChaveCTe(k1)); }, 400},
        {"a manual request naming an unknown load", [&] {
             std::unique_ptr<MDFeManual2> m(manual({5001, 5999}));
             return de(s->SolicitarEmissaoMDFe(m.get()));
         }, 300},
        {"a manual request naming no load", [&] {
             std::unique_ptr<MDFeManual2> m(manual({}));
             return de(s->SolicitarEmissaoMDFe(m.get()));
         }, 400},
        {"a waterway MDF-e without its key", [&] {
             std::unique_ptr<MDFeAquaviario2> a(aquaviario(QString(), outroCTe));
             return de(s->EnviarMDFeAquaviario(a.get()));
         }, 400},
        {"a waterway MDF-e", [&] {
             std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveRecebida(1), outroCTe));
             return de(s->EnviarMDFeAquaviario(a.get()));
         }, 200},
        {"the same waterway MDF-e again", [&] {
             std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveRecebida(1), outroCTe));
             return de(s->EnviarMDFeAquaviario(a.get()));
         }, 400},
        {"a waterway MDF-e with the key of one issued", [&] {
             std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveEmitida, outroCTe));
             return de(s->EnviarMDFeAquaviario(a.get()));
         }, 400},
        {"the state of a waterway MDF-e not held", [&] {
             return de(s->AtualizarSituacaoMDFeAquaviario(chaveRecebida(9), StatusMDFe::Autorizado, QString(), &agora, QString(), QString()));
         }, 300},
        {"a waterway state for a road MDF-e", [&] {
             return de(s->AtualizarSituacaoMDFeAquaviario(chaveEmitida, StatusMDFe::Cancelado, QString(), &agora, QString(), QString()));
         }, 300},
        {"a file that is no MDF-e", [&] { return de(s->EnviarArquivoXMLMDFe(QByteArrayLiteral("<cteProc/>"))); }, 400},
        {"an MDF-e file", [&] { return de(s->EnviarArquivoXMLMDFe(arquivoMDFe(chaveRecebida(5)))); }, 200},
        {"the same MDF-e file again", [&] { return de(s->EnviarArquivoXMLMDFe(arquivoMDFe(chaveRecebida(5)))); }, 500},
        {"a period that is no date", [&] { return de(s->BuscarMDFesPorPeriodo(QStringLiteral("ontem"), QString(), TipoDocumentoRetorno::Nenhum, 0, 10)); }, 400},
        {"a page of no records", [&] { return de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 0)); }, 400},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.chama().codigo, c.codigo) << c.what;
    // The refused requests changed nothing: no manual MDF-e was issued, the road MDF-e kept its
    // closing, the file its first token.
    EXPECT_EQ(de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10)).objeto, QStringLiteral("6001 (1)"));
    EXPECT_EQ(de(s->ConsultaStatusMDFePorChaveCTe(k1)).objeto, QStringLiteral("Encerrado"));
    EXPECT_EQ(de(s->EnviarArquivoXMLMDFe(arquivoMDFe(chaveRecebida(5)))).objeto, QStringLiteral("MDFE-000001"));
}

TEST_F(MDFeOperacoes, IssuedOnlyOnceEveryOrderOfTheLoadHasItsCTe)
{
    // A closed load of two orders, only the first with its NF-e: one CT-e, no MDF-e yet.
    auto cargas = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
    auto nfe = tms::nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
    for (int i = 1; i <= 2; ++i) {
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(QStringLiteral("7002"));
        c.setNumeroPedidoEmbarcador(QStringLiteral("7002-%1").arg(i));
        c.setFecharCargaAutomaticamente(i == 2);
        ASSERT_EQ(cargas->AdicionarCarga(&c)->CodigoMensagem(), 200);
    }
    const auto bind = [&](int pedido) {
        const auto token = nfe->EnviarArquivoXMLNFe(tmsnotas::arquivoNFe(++notas));
        tms::nfe::Protocolos4 p;
        p.setprotocoloIntegracaoCarga(5001);
        p.setprotocoloIntegracaoPedido(pedido);
        tms::nfe::TokenNF2 t;
        t.setToken(token->Objeto());
        return nfe->IntegrarNotasFiscais(&p, {&t})->CodigoMensagem();
    };
    ASSERT_EQ(bind(7001), 200);
    auto s = mdfe();
    EXPECT_EQ(de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10)).objeto, QStringLiteral(" (0)"));
    EXPECT_FALSE(chaveCTe(3001).isEmpty());
    EXPECT_EQ(de(s->ConsultaStatusMDFePorChaveCTe(chaveCTe(3001))).codigo, 300);
    // The second order's NF-e bound: its CT-e, then the one MDF-e covering both.
    ASSERT_EQ(bind(7002), 200);
    EXPECT_EQ(de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10)).objeto, QStringLiteral("6001 (1)"));
    EXPECT_EQ(de(s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10)).objeto, QStringLiteral("6001 (1)"));
    EXPECT_EQ(de(s->ConsultaStatusMDFePorChaveCTe(chaveCTe(3002))).objeto, QStringLiteral("Autorizado"));
}

TEST_F(MDFeOperacoes, PagesOverTheIssuedMDFe)
{
    for (const char *numero : {"7002", "7003", "7004", "7005", "7006"})
        cargaComNotas(QString::fromUtf8(numero), 1);
    auto s = mdfe();
    struct Caso {
        int inicio;
        QString objeto;
    };
    for (const Caso &c : {Caso{0, QStringLiteral("6001 6002 (5)")}, Caso{2, QStringLiteral("6003 6004 (5)")}, Caso{4, QStringLiteral("6005 (5)")},
                          Caso{6, QStringLiteral(" (5)")}}) {
        const Resposta r = de(s->BuscarMDFesPorPeriodo(QString(), QString(), TipoDocumentoRetorno::Nenhum, c.inicio, 2));
        EXPECT_EQ(r.codigo, 200) << c.inicio;
        EXPECT_EQ(r.objeto, c.objeto) << c.inicio;
    }
}

TEST(MDFeSimulador, WhatTheServiceHoldsOutlivesARestart)
{
    QTemporaryDir dir;
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    QString chave, k1;
    int notas = 0;
    {
        TmsSimulator sim(estado);
        tmsteste::cargaComNotas(sim, transporte, QStringLiteral("7002"), 1, notas);
        auto cte = tms::cte::GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
        k1 = cte->BuscarCTePorProtocolo(3001, tms::cte::TipoDocumentoRetorno::Nenhum)->Objeto()->Chave();
        auto s = GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"), transporte.NovoHTTPRIO());
        const auto r = s->BuscarMDFePorProtocolo(6001, TipoDocumentoRetorno::Nenhum);
        ASSERT_TRUE(r && r->Objeto());
        chave = r->Objeto()->Chave();
        ASSERT_EQ(de(s->SolicitarEncerramentoMDFePorChaveCTe(k1)).codigo, 200);
        std::unique_ptr<MDFeManual2> m(manual({5001}));
        ASSERT_EQ(de(s->SolicitarEmissaoMDFe(m.get())).objeto, QStringLiteral("8001"));
        std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveRecebida(1), k1));
        ASSERT_EQ(de(s->EnviarMDFeAquaviario(a.get())).codigo, 200);
        soap::TXSDateTime evento(QDateTime::currentDateTime());
        ASSERT_EQ(de(s->AtualizarSituacaoMDFeAquaviario(chaveRecebida(1), StatusMDFe::Cancelado, QString(), &evento, QString(), QStringLiteral("Erro"))).codigo,
                  200);
        ASSERT_EQ(de(s->EnviarArquivoXMLMDFe(arquivoMDFe(chaveRecebida(5)))).codigo, 200);
    }
    TmsSimulator sim(estado);
    auto s = GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"), transporte.NovoHTTPRIO());
    // The same MDF-e, closed; nothing issued twice; the manual request, the waterway MDF-e with its
    // state and the file kept.
    const auto r = s->BuscarMDFesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10);
    ASSERT_TRUE(r && r->Objeto());
    ASSERT_EQ(r->Objeto()->Itens().size(), 2);
    EXPECT_EQ(r->Objeto()->Itens()[0]->Chave(), chave);
    EXPECT_EQ(r->Objeto()->Itens()[0]->StatusMDFe(), StatusMDFe::Encerrado);
    EXPECT_EQ(de(s->BuscarMDFesPorMDFeManual(8001, TipoDocumentoRetorno::Nenhum, 0, 10)).objeto, QStringLiteral("6002 (1)"));
    const auto agua = s->BuscarMDFePorProtocolo(6003, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(agua && agua->Objeto());
    EXPECT_EQ(agua->Objeto()->StatusMDFe(), StatusMDFe::Cancelado);
    std::unique_ptr<MDFeAquaviario2> a(aquaviario(chaveRecebida(1), k1));
    EXPECT_EQ(de(s->EnviarMDFeAquaviario(a.get())).codigo, 400);
    const Resposta again = de(s->EnviarArquivoXMLMDFe(arquivoMDFe(chaveRecebida(5))));
    EXPECT_EQ(again.codigo, 500);
    EXPECT_EQ(again.objeto, QStringLiteral("MDFE-000001"));
    // New requests go on from what was held.
    std::unique_ptr<MDFeManual2> m(manual({5001}));
    EXPECT_EQ(de(s->SolicitarEmissaoMDFe(m.get())).objeto, QStringLiteral("8002"));
    EXPECT_EQ(de(s->BuscarMDFesPorMDFeManual(8002, TipoDocumentoRetorno::Nenhum, 0, 10)).objeto, QStringLiteral("6004 (1)"));
}
