// The CT-e service's operations through GetICTe against the simulator's CTe.svc: requests of each
// parameter shape as sent (golden texts), pages of the CT-e it issued for its loads read with
// every element it sent, every operation answered and read into its reply class, the refusals the
// service's state gives, its paging, and what it holds kept across a restart.
#include "TestSupport.h"
#include "TmsCargaComNotas.h"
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

#include <QDomDocument>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tms::cte;

namespace {

using namespace tmsnotas;

// The check digit of an access key, as the CT-e layout defines it: modulo 11, weights 2 to 9 from
// the right, 0 for a remainder of 0 or 1.
int digito(const QString &chave43)
{
    int soma = 0, peso = 2;
    for (int i = int(chave43.size()) - 1; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
        soma += chave43.at(i).digitValue() * peso;
    return soma % 11 < 2 ? 0 : 11 - soma % 11;
}


QString resumo(const RetornoOfboolean2 &r) { return r.Objeto_Specified() ? (r.Objeto() ? QStringLiteral("true") : QStringLiteral("false")) : QString(); }
QString resumo(const RetornoOfstring2 &r) { return r.Objeto(); }
QString resumo(const RetornoOfCTepIzbOyUQ2 &r) { return r.Objeto() ? QString::number(r.Objeto()->Protocolo()) : QString(); }
QString resumo(const RetornoOfCTe_S2VakUsz2 &r)
{
    return r.Objeto() ? r.Objeto()->Chave() + QLatin1Char('#') + (r.Objeto()->Numero_Specified() ? QString::number(r.Objeto()->Numero()) : QString()) : QString();
}
QString resumo(const RetornoOfArrayOfDadosAverbacao_S2VakUsz2 &r)
{
    QStringList out;
    for (const DadosAverbacao2 *d : r.Objeto())
        out << d->ChaveCTe() + QLatin1Char(':') + d->Averbacao() + (d->CTe() ? QStringLiteral(":") + d->CTe()->Chave() : QString());
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfDocumentosCTepIzbOyUQ2 &r) { return r.Objeto() ? r.Objeto()->Numero() + QLatin1Char('/') + r.Objeto()->Serie() : QString(); }
QString resumo(const RetornoOfFaturasCTepIzbOyUQ2 &r)
{
    if (!r.Objeto())
        return QString();
    const FaturasCTe2 &f = *r.Objeto();
    return QStringLiteral("%1:%2:%3").arg(f.Protocolo()).arg(f.ValorTotal() ? f.ValorTotal()->NativeToXS() : QString()).arg(f.Faturas().size());
}
QString resumo(const RetornoOfArrayOfSituacaoCTepIzbOyUQ2 &r)
{
    static const QStringList valores = {QStringLiteral("NaoLocalizado"), QStringLiteral("Aprovado"), QStringLiteral("Rejeitado"), QStringLiteral("Inconsistente")};
    QStringList out;
    for (const SituacaoCTe2 *s : r.Objeto())
        out << valores.value(int(s->SituacaoDocumento()));
    return out.join(QLatin1Char(' '));
}
QString resumo(const RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 &r) { return pagina(r.Objeto(), [](const CTe4 &c) { return QString::number(c.Protocolo()); }); }
QString resumo(const RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const CTeAverbacao2 &a) { return a.NumeroControle(); });
}
QString resumo(const RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const CTeComplementar3 &c) {
        return QStringLiteral("%1>%2@%3").arg(c.CTe() ? c.CTe()->Protocolo() : 0).arg(c.ProtocoloCTeComplementado()).arg(c.Ocorrencia() ? c.Ocorrencia()->Protocolo() : 0);
    });
}
QString resumo(const RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const CTeFatura2 &f) { return QStringLiteral("%1#%2").arg(f.Protocolo()).arg(f.NumeroFaturaIndividual()); });
}
QString resumo(const RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2 &r)
{
    static const QStringList status = {QStringLiteral("Todos"), QStringLiteral("EmAberto"), QStringLiteral("Atrazada"), QStringLiteral("Quitada"),
                                       QStringLiteral("Cancelado"), QStringLiteral("EmNegociacao"), QStringLiteral("Bloqueado")};
    return pagina(r.Objeto(), [](const Titulo2 &t) { return QStringLiteral("%1:%2").arg(t.CTe() ? t.CTe()->Protocolo() : 0).arg(status.value(int(t.StatusPagamento()))); });
}
QString resumo(const RetornoOfPaginacaoOfint51p1vPsU2 &r) { return paginaDeInteiros(r.Objeto()); }

template <class R>
Resposta de(const std::unique_ptr<R> &r)
{
    if (!r)
        return Resposta();
    return Resposta{r->CodigoMensagem(), resumo(*r)};
}

Protocolos2 *protocolo(int carga, int pedido)
{
    auto *p = new Protocolos2;
    p->setprotocoloIntegracaoCarga(carga);
    if (pedido)
        p->setprotocoloIntegracaoPedido(pedido);
    return p;
}

// The key of a CT-e a shipper hands over (another carrier's), by its number.
QString chaveRecebida(int numero)
{
    return QStringLiteral("3526129988877700016657001") + QString::number(numero).rightJustified(9, QLatin1Char('0')) + QStringLiteral("1000000010");
}

// A small emission record: key, number, series, date, one NF-e and the road modal with one
// driver and one vehicle.
CTe3 *emissao(const QString &chave, int numero)
{
    auto *c = new CTe3;
    c->setChave(chave);
    c->setDataEmissao(new soap::TXSDateTime(QDateTime(QDate(2026, 12, 28), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600)));
    auto *nfe = new NFe2;
    nfe->setChave(chaveNFe(numero));
    nfe->setNumero(numero);
    c->setNFEs({nfe});
    c->setNumero(numero);
    auto *rodoviario = new ModalRodoviario2;
    auto *motorista = new Motorista3;
    motorista->setCPF(QStringLiteral("12345678909"));
    motorista->setNome(QStringLiteral("João da Silva"));
    rodoviario->setMotoristas({motorista});
    rodoviario->setRNTRC(QStringLiteral("12345678"));
    auto *veiculo = new Veiculo2;
    veiculo->setPlaca(QStringLiteral("ABC1D23"));
    rodoviario->setVeiculos({veiculo});
    c->setModalRodoviario(rodoviario);
    c->setSerie(QStringLiteral("1"));
    c->setTipoPagamento(TipoPagamento::A_Pagar);
    return c;
}

CamposCCe2 *campos(const char *valor)
{
    auto *c = new CamposCCe2;
    auto *campo = new CampoCCe2;
    campo->setGrupoCampo(QStringLiteral("ide"));
    campo->setNomeCampo(QStringLiteral("xObs"));
    campo->setValorAlterado(QString::fromUtf8(valor));
    campo->setTipoCampo(TipoCampoCCe::Texto);
    c->setCampoCCe({campo});
    return c;
}

class CTeOperacoes : public tmsteste::Servicos {
protected:
    std::shared_ptr<ICTe> cte() { return GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), rio = transporte.NovoHTTPRIO()); }
};

}  // namespace

TEST_F(CTeOperacoes, RequestsOfEachParameterShapeAsSent)
{
    // Each golden file, checked against the operation table: the operation's element in the
    // service namespace, one child per parameter in wire order, named as the parameter.
    // - cte_buscar_ctes_por_carga.xml: as the workflow sends it: the load's protocol, "Todos",
    //   inicio "0" (an int of 0 is written) and limite the count of its NF-e.
    // - cte_buscar_ctes.xml: the protocol pair in the carga contract's namespace (NS1), the order
    //   set to 0 written; the document choice "Nenhum", its first value, written.
    // - cte_verificar_situacao_cte.xml: the keys with items "string" in the serialization arrays,
    //   an empty item written.
    // - cte_enviar_arquivo_xml_cte.xml: the bytes as base64 text in "arquivo".
    // - cte_anular_cte.xml: the six parameters in order, valorCTeSustituicao and
    //   observacaoCTeSustituicao with the service's spelling, the decimal as its exact text, the
    //   empty note written.
    struct Caso {
        const char *golden;
        std::function<void(ICTe &)> chama;
    };
    const std::vector<Caso> casos = {
        {"cte_buscar_ctes_por_carga.xml", [](ICTe &s) { (void)s.BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Todos, 0, 2); }},
        {"cte_buscar_ctes.xml",
         [](ICTe &s) {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 0));
             p->setprotocoloIntegracaoPedido(0);
             (void)s.BuscarCTes(p.get(), TipoDocumentoRetorno::Nenhum, 0, 10);
         }},
        {"cte_verificar_situacao_cte.xml",
         [](ICTe &s) { (void)s.VerificarSituacaoCTe({QStringLiteral("35261233444555000177570010000000011000030015"), QString()}); }},
        {"cte_enviar_arquivo_xml_cte.xml", [](ICTe &s) { (void)s.EnviarArquivoXMLCTe(QByteArrayLiteral("<cteProc/>")); }},
        {"cte_anular_cte.xml",
         [](ICTe &s) {
             soap::TXSDecimal valor(QStringLiteral("1500.10"));
             (void)s.AnularCTe(3001, QStringLiteral("28/12/2026"), &valor, DEST, QStringLiteral("Prestação em desacordo"), QString());
         }},
    };
    for (const Caso &c : casos) {
        auto s = cte();
        c.chama(*s);
        EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QString::fromUtf8(c.golden))) << c.golden;
    }
    const auto calls = sim.calls();
    ASSERT_EQ(calls.size(), casos.size());
    for (const auto &call : calls)
        EXPECT_EQ(call.action, QStringLiteral("http://tempuri.org/ICTe/") + call.operation);
}

TEST_F(CTeOperacoes, PageOfTheLoadsCTeReadWithEverythingTheServiceSent)
{
    cargaComNotas(QStringLiteral("7002"), 2);
    auto s = cte();
    const auto r = s->BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Todos, 0, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->CodigoMensagem(), 200);
    ASSERT_TRUE(r->Objeto());
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 2);
    ASSERT_EQ(r->Objeto()->Itens().size(), 2);

    // The items "CTe" of Itens as the service sent them: every element there is specified in the
    // object, every member it left out is not.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(rio->LastResponse, true));
    QList<QDomElement> enviados;
    const QDomNodeList itens = doc.elementsByTagNameNS(QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe"),
                                                       QStringLiteral("CTe"));
    for (int i = 0; i < itens.size(); ++i)
        enviados << itens.at(i).toElement();
    ASSERT_EQ(enviados.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const CTe4 &c = *r->Objeto()->Itens()[n];
        QSet<QString> nomes;
        for (QDomElement e = enviados[n].firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            nomes.insert(e.localName());
        const soap::TTypeInfo &t = CTe4::StaticTypeInfo();
        ASSERT_EQ(t.MemberCount, 127);
        for (int i = 0; i < t.MemberCount; ++i)
            EXPECT_EQ(c.IsSpecified(i), nomes.contains(QString::fromUtf8(t.Members[i].Name))) << t.Members[i].Name;
        for (const char *m : {"ProtocolosDePedidos", "XML", "PDF", "Numero", "Serie", "Chave", "DataEmissao", "SituacaoCTeSefaz"})
            EXPECT_TRUE(nomes.contains(QString::fromUtf8(m))) << m;

        // What the workflow reads: the order's protocol first, number, series, key, date, situation,
        // the XML text and the PDF as base64.
        EXPECT_EQ(c.ProtocolosDePedidos(), QList<int>{TmsSimulator::firstOrderProtocol() + n});
        EXPECT_EQ(c.Numero(), n + 1);
        EXPECT_EQ(c.Serie(), 1);
        ASSERT_EQ(c.Chave().size(), 44);
        EXPECT_EQ(c.Chave().mid(20, 2), QStringLiteral("57"));
        EXPECT_EQ(c.Chave().right(1).toInt(), digito(c.Chave().left(43))) << c.Chave().toStdString();
        EXPECT_TRUE(QDateTime::fromString(c.DataEmissao(), QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid()) << c.DataEmissao().toStdString();
        EXPECT_EQ(c.SituacaoCTeSefaz(), SituacaoCTeSefaz::Autorizada);
        EXPECT_TRUE(c.XML().contains(QStringLiteral("Id=\"CTe") + c.Chave() + QLatin1Char('"')));
        EXPECT_TRUE(c.XML().contains(chaveNFe(n + 1)));
        EXPECT_TRUE(QByteArray::fromBase64(c.PDF().toLatin1()).startsWith("%PDF"));
        EXPECT_EQ(c.ProtocoloCarga(), 5001);
        EXPECT_EQ(c.NumeroCarga(), QStringLiteral("7002"));
        ASSERT_EQ(c.Documentos().size(), 1);
        EXPECT_EQ(c.Documentos()[0]->ChaveNFe(), chaveNFe(n + 1));
        EXPECT_EQ(c.Documentos()[0]->Owner(), &c);
        ASSERT_TRUE(c.Remetente());
        EXPECT_EQ(c.Remetente()->CPFCNPJ(), EMITENTE);
        EXPECT_EQ(c.TipoCTE(), TipoCTE::Normal);
        EXPECT_EQ(c.TipoModal(), TipoModal::Rodoviario);
        EXPECT_EQ(c.TipoTomador(), TipoTomador::Remetente);
        EXPECT_EQ(c.ValorTotalMercadoria()->NativeToXS(), QStringLiteral("150.00"));
    }
    // Asked for no documents, the same CT-e come without XML and PDF.
    const auto sem = s->BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 2);
    ASSERT_TRUE(sem && sem->Objeto() && sem->Objeto()->Itens().size() == 2);
    EXPECT_FALSE(sem->Objeto()->Itens()[0]->XML_Specified());
    EXPECT_FALSE(sem->Objeto()->Itens()[0]->PDF_Specified());
    const auto pdf = s->BuscarCTePorProtocolo(3001, TipoDocumentoRetorno::PDF);
    ASSERT_TRUE(pdf && pdf->Objeto());
    EXPECT_TRUE(pdf->Objeto()->PDF_Specified());
    EXPECT_FALSE(pdf->Objeto()->XML_Specified());

    // A CT-e the service reports without its situation reads as unknown, never as authorised.
    sim.cteSituation(QString());
    cargaComNotas(QStringLiteral("7003"), 1);
    const auto semSituacao = s->BuscarCTePorProtocolo(3003, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(semSituacao && semSituacao->Objeto());
    EXPECT_EQ(semSituacao->CodigoMensagem(), 200);
    EXPECT_FALSE(semSituacao->Objeto()->SituacaoCTeSefaz_Specified());
    EXPECT_TRUE(semSituacao->Objeto()->Chave_Specified());
}

TEST_F(CTeOperacoes, EveryOperationAnswersFromWhatTheServiceHolds)
{
    // Load 5001 "7002" with orders 7001 and 7002, each with its NF-e: CT-e 3001 and 3002.
    cargaComNotas(QStringLiteral("7002"), 2);
    auto s = cte();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString vencimento = QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    // The keys and slips of the two CT-e, as the service reports them.
    const auto primeiro = s->BuscarCTePorProtocolo(3001, TipoDocumentoRetorno::Nenhum);
    const auto segundo = s->BuscarCTePorProtocolo(3002, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(primeiro && primeiro->Objeto() && segundo && segundo->Objeto());
    const QString k1 = primeiro->Objeto()->Chave(), k2 = segundo->Objeto()->Chave();
    const QString boleto = primeiro->Objeto()->NumeroBoleto();
    // A complementary CT-e of the first (3003, occurrence 4001), and the second cancelled.
    const int complemento = sim.complementCTe(3001, QStringLiteral("Diária de espera"));
    ASSERT_EQ(complemento, 3003);
    const auto cteFile = [](const QString &chave) {
        return QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte Id=\"CTe%1\"/></CTe></cteProc>").arg(chave).toUtf8();
    };
    struct Caso {
        const char *operacao;
        std::function<Resposta()> chama;
        int codigo;
        QString objeto;
    };
    const std::vector<Caso> casos = {
        {"BuscarCTesPorCarga", [&] { return de(s->BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Todos, 0, 10)); }, 200, QStringLiteral("3001 3002 3003 (3)")},
        {"BuscarCTes",
         [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7002));
             return de(s->BuscarCTes(p.get(), TipoDocumentoRetorno::XML, 0, 10));
         },
         200, QStringLiteral("3002 (1)")},
        {"BuscarCTesTk",
         [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 0));
             return de(s->BuscarCTesTk(p.get(), TipoDocumentoRetorno::Nenhum, QStringLiteral("TK"), 1, 10));
         },
         200, QStringLiteral("3002 3003 (3)")},
        {"BuscarCTesPorOcorrencia", [&] { return de(s->BuscarCTesPorOcorrencia(4001, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200, QStringLiteral("3003 (1)")},
        {"BuscarCTesPorBoleto", [&] { return de(s->BuscarCTesPorBoleto(boleto, QStringLiteral("001"), TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200,
         QStringLiteral("3001 (1)")},
        {"BuscarCTesPorPeriodo",
         [&] { return de(s->BuscarCTesPorPeriodo(hoje, hoje, TipoDocumentoRetorno::Nenhum, 0, 10, QString(), QStringLiteral("Autorizada"))); }, 200,
         QStringLiteral("3001 3002 3003 (3)")},
        {"BuscarCTesPorPeriodoTk",
         [&] { return de(s->BuscarCTesPorPeriodoTk(QStringLiteral("01/01/2020"), QStringLiteral("31/12/2020"), TipoDocumentoRetorno::Nenhum, 0, 10, QString(), QString(), QStringLiteral("TK"))); },
         200, QStringLiteral(" (0)")},
        {"BuscarOutrosDocsPorPeriodo", [&] { return de(s->BuscarOutrosDocsPorPeriodo(hoje, hoje, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 200,
         QStringLiteral(" (0)")},
        {"BuscarAverbacaoCTes",
         [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7001));
             return de(s->BuscarAverbacaoCTes(p.get(), TipoDocumentoRetorno::XML, 0, 10));
         },
         200, QStringLiteral("AV-3001 AV-3003 (2)")},
        {"BuscarCTesComplementaresAguardandoIntegracao",
         [&] { return de(s->BuscarCTesComplementaresAguardandoIntegracao(TipoDocumentoRetorno::Nenhum, QStringLiteral("false"), 0, 10)); }, 200,
         QStringLiteral("3003>3001@4001 (1)")},
        {"ConfirmarIntegracaoCTeComplementar", [&] { return de(s->ConfirmarIntegracaoCTeComplementar(3003)); }, 200, QStringLiteral("true")},
        {"GerarCCe",
         [&] {
             std::unique_ptr<CamposCCe2> c(campos("Entrega no portão 2"));
             return de(s->GerarCCe(c.get(), 3001));
         },
         200, QStringLiteral("true")},
        {"EnviarCCe",
         [&] {
             CCe2 c;
             c.setChaveCTe(k1);
             c.setCampoCCe({new CampoCCe2});
             c.setStatus(StatusCCe::Pendente);
             return de(s->EnviarCCe(&c));
         },
         200, QStringLiteral("true")},
        {"BuscarCTePorProtocolo", [&] { return de(s->BuscarCTePorProtocolo(3002, TipoDocumentoRetorno::Todos)); }, 200, QStringLiteral("3002")},
        {"InformarPrevisaoPagamentoCTe", [&] { return de(s->InformarPrevisaoPagamentoCTe(3001, vencimento, QStringLiteral("Previsto"))); }, 200,
         QStringLiteral("true")},
        {"ConfirmarPagamentoCTe", [&] { return de(s->ConfirmarPagamentoCTe(3001, hoje, QString())); }, 200, QStringLiteral("true")},
        {"BuscarTitulosPorPeriodo", [&] { return de(s->BuscarTitulosPorPeriodo(0, 10, vencimento, vencimento)); }, 200,
         QStringLiteral("3001:Quitada 3002:EmAberto 3003:EmAberto (3)")},
        {"BuscarFaturaCTes",
         [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7002));
             return de(s->BuscarFaturaCTes(p.get(), TipoDocumentoRetorno::Nenhum, 0, 10));
         },
         200, QStringLiteral("3002#2 (1)")},
        {"BuscarFaturasCTePorProtocolo", [&] { return de(s->BuscarFaturasCTePorProtocolo(3001)); }, 200, QStringLiteral("3001:150.00:1")},
        {"BuscarNotaFiscal", [&] { return de(s->BuscarNotaFiscal(chaveNFe(2))); }, 200, QStringLiteral("2/1")},
        {"BuscarCTesFaturadosPendenteDeIntegracao", [&] { return de(s->BuscarCTesFaturadosPendenteDeIntegracao(0, 10)); }, 200,
         QStringLiteral("3001 3002 3003 (3)")},
        {"ConfirmarIntegracaoCTeFaturado", [&] { return de(s->ConfirmarIntegracaoCTeFaturado(3001)); }, 200, QStringLiteral("true")},
        {"VerificarSituacaoCTe", [&] { return de(s->VerificarSituacaoCTe({k1, QStringLiteral("35000000000000000000570010000000991000000990")})); }, 200,
         QStringLiteral("Aprovado NaoLocalizado")},
        {"EnviarArquivoXMLCTe", [&] { return de(s->EnviarArquivoXMLCTe(cteFile(QStringLiteral("35261199888777000166570010000001231000001236")))); }, 200,
         QStringLiteral("CTE-000001")},
        {"SalvarDadosDoMercante",
         [&] {
             DadosDoMercante2 d;
             d.setChaveCte(k2);
             d.setNumeroCe(QStringLiteral("CE-1"));
             d.setNumeroManifesto(QStringLiteral("MAN-1"));
             return de(s->SalvarDadosDoMercante(&d));
         },
         200, QStringLiteral("true")},
        {"RetornarIntegracaoPagamento",
         [&] {
             RetornoIntegracaoPagamento2 p;
             p.setProtolocoIntegracao(3001);
             p.setProcessadoSucesso(true);
             return de(s->RetornarIntegracaoPagamento(&p));
         },
         200, QStringLiteral("true")},
        {"AnularCTe",
         [&] {
             soap::TXSDecimal valor(QStringLiteral("0"));
             return de(s->AnularCTe(3001, hoje, &valor, DEST, QStringLiteral("Desacordo"), QString()));
         },
         200, QStringLiteral("true")},
        {"RealizarAnulacaoGerencial",
         [&] {
             RequestAnulacaoGerencial2 a;
             a.setChaveCte(k2);
             a.setMotivo(QStringLiteral("Decisão gerencial"));
             a.setProtocoloCarga(5001);
             return de(s->RealizarAnulacaoGerencial(&a));
         },
         200, QStringLiteral("true")},
        {"ReemitirCTesRejeitados",
         [&] {
             EXPECT_TRUE(sim.setCTeSituation(3003, QStringLiteral("Rejeitada")));
             return de(s->ReemitirCTesRejeitados(5001));
         },
         200, QStringLiteral("true")},
        {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
         [&] {
             EXPECT_TRUE(sim.setCTeSituation(3003, QStringLiteral("Cancelada")));
             return de(s->BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(0, 10));
         },
         200, QStringLiteral("3003 (1)")},
        {"BuscarCTeCanceladoPorProtocolo", [&] { return de(s->BuscarCTeCanceladoPorProtocolo(3003, QStringLiteral("Cancelada"))); }, 200, QStringLiteral("3003")},
        {"ConfirmarRecebimentoCancelamentoCTeComplementar", [&] { return de(s->ConfirmarRecebimentoCancelamentoCTeComplementar(3003)); }, 200,
         QStringLiteral("true")},
        {"ConfirmarConsultaCTeCancelado",
         [&] {
             EXPECT_TRUE(sim.setCTeSituation(3003, QStringLiteral("Cancelada")));
             return de(s->ConfirmarConsultaCTeCancelado(3003));
         },
         200, QStringLiteral("true")},
        // 3001's payment was confirmed above, so its title is settled already; 3002 and 3003
        // are cancelled (a title settled is in RefusalsComeFromTheServiceState).
        {"QuitarTituloCTe",
         [&] {
             soap::TXSDecimal zero(QStringLiteral("0"));
             return de(s->QuitarTituloCTe(3001, hoje, QString(), &zero, &zero));
         },
         400, QString()},
        // What shippers hand over, then read back by key.
        {"EnviarCTe",
         [&] {
             std::unique_ptr<CTe3> c(emissao(chaveRecebida(1), 11));
             return de(s->EnviarCTe(c.get(), 5001));
         },
         200, QStringLiteral("true")},
        {"BuscarCTePorChave", [&] { return de(s->BuscarCTePorChave(chaveRecebida(1))); }, 200, chaveRecebida(1) + QStringLiteral("#11")},
        {"EnviarCTeAnterior",
         [&] {
             std::unique_ptr<CTe3> c(emissao(chaveRecebida(2), 12));
             return de(s->EnviarCTeAnterior(c.get(), QStringLiteral("7002"), QStringLiteral("BK-1"), QStringLiteral("OS-1")));
         },
         200, QStringLiteral("true")},
        {"IntegrarDadosCTesAnteriores",
         [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7001));
             std::unique_ptr<CTe3> a(emissao(chaveRecebida(3), 13)), b(emissao(chaveRecebida(4), 14));
             return de(s->IntegrarDadosCTesAnteriores(p.get(), {a.get(), b.get()}));
         },
         200, QStringLiteral("true")},
        {"IntegrarCTesAnteriores",
         [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7001));
             TokenCte2 t;
             t.setToken(QStringLiteral("CTE-000001"));
             return de(s->IntegrarCTesAnteriores(p.get(), {&t}));
         },
         200, QStringLiteral("true")},
        {"IntegrarDadosCTeAnteriores",
         [&] {
             DadosCTes2 d;
             d.setListaCte({emissao(chaveRecebida(5), 15)});
             d.setProtocoloDaCarga(5001);
             return de(s->IntegrarDadosCTeAnteriores(&d));
         },
         200, QStringLiteral("true")},
        {"EnviarDadosAverbacao",
         [&] {
             DadosAverbacao2 d;
             d.setAverbacao(QStringLiteral("AV-77"));
             d.setCTe(emissao(chaveRecebida(1), 11));
             d.setChaveCTe(chaveRecebida(1));
             d.setStatus(StatusAverbacaoCTe::Sucesso);
             return de(s->EnviarDadosAverbacao(&d, QStringLiteral("7002"), QString(), QString()));
         },
         200, QStringLiteral("true")},
        {"BuscarDadosAverbacao", [&] { return de(s->BuscarDadosAverbacao(chaveRecebida(1))); }, 200,
         chaveRecebida(1) + QStringLiteral(":AV-77:") + chaveRecebida(1)},
    };
    for (const Caso &c : casos) {
        const Resposta r = c.chama();
        EXPECT_EQ(r.codigo, c.codigo) << c.operacao;
        EXPECT_EQ(r.objeto, c.objeto) << c.operacao;
    }

    // What the calls left on the CT-e.
    const auto depois = s->BuscarCTePorProtocolo(3002, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(depois && depois->Objeto());
    EXPECT_EQ(depois->Objeto()->NumeroCEMercante(), QStringLiteral("CE-1"));
    EXPECT_EQ(depois->Objeto()->NumeroManifesto(), QStringLiteral("MAN-1"));
    EXPECT_EQ(depois->Objeto()->SituacaoCTeSefaz(), SituacaoCTeSefaz::AnuladoGerencialmente);
    EXPECT_EQ(depois->Objeto()->MotivoCancelamento(), QStringLiteral("Decisão gerencial"));
    EXPECT_EQ(de(s->BuscarCTesFaturadosPendenteDeIntegracao(0, 10)).objeto, QStringLiteral(" (0)"));
    EXPECT_EQ(de(s->BuscarCTesComplementaresAguardandoIntegracao(TipoDocumentoRetorno::Nenhum, QString(), 0, 10)).objeto, QStringLiteral(" (0)"));

    // The emission records read back by key: the received one as it was sent, the earlier ones
    // kept, an issued one as an emission record.
    const auto recebido = s->BuscarCTePorChave(chaveRecebida(1));
    ASSERT_TRUE(recebido && recebido->Objeto());
    const CTe3 &r = *recebido->Objeto();
    EXPECT_EQ(r.DataEmissao()->NativeToXS(), QStringLiteral("2026-12-28T09:30:00-03:00"));
    ASSERT_EQ(r.NFEs().size(), 1);
    EXPECT_EQ(r.NFEs()[0]->Chave(), chaveNFe(11));
    ASSERT_TRUE(r.ModalRodoviario());
    ASSERT_EQ(r.ModalRodoviario()->Motoristas().size(), 1);
    EXPECT_EQ(r.ModalRodoviario()->Motoristas()[0]->Nome(), QStringLiteral("João da Silva"));
    EXPECT_EQ(r.ModalRodoviario()->Veiculos()[0]->Placa(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(r.TipoPagamento(), TipoPagamento::A_Pagar);
    EXPECT_FALSE(r.TipoAmbiente_Specified());
    for (int n : {2, 3, 4, 5})
        EXPECT_EQ(de(s->BuscarCTePorChave(chaveRecebida(n))).objeto, chaveRecebida(n) + QLatin1Char('#') + QString::number(10 + n)) << n;
    const auto emitido = s->BuscarCTePorChave(k1);
    ASSERT_TRUE(emitido && emitido->Objeto());
    EXPECT_EQ(emitido->CodigoMensagem(), 200);
    EXPECT_EQ(emitido->Objeto()->Numero(), 1);
    EXPECT_EQ(emitido->Objeto()->Serie(), QStringLiteral("1"));
    EXPECT_TRUE(emitido->Objeto()->DataEmissao_Specified());
    ASSERT_EQ(emitido->Objeto()->NFEs().size(), 1);
    EXPECT_EQ(emitido->Objeto()->NFEs()[0]->Chave(), chaveNFe(1));
    EXPECT_EQ(emitido->Objeto()->NFEs()[0]->Numero(), 1);
    EXPECT_EQ(emitido->Objeto()->Remetente()->CPFCNPJ(), EMITENTE);

    // Every operation of the interface was called.
    QSet<QString> chamadas;
    for (const auto &call : sim.calls())
        chamadas.insert(call.operation);
    const soap::TServiceInfo &servico = ServicoICTe();
    ASSERT_EQ(servico.OperationCount, 42);
    for (int i = 0; i < servico.OperationCount; ++i)
        EXPECT_TRUE(chamadas.contains(QString::fromUtf8(servico.Operations[i].Name))) << servico.Operations[i].Name;
}

TEST_F(CTeOperacoes, RefusalsComeFromTheServiceState)
{
    cargaComNotas(QStringLiteral("7002"), 2);
    auto s = cte();
    const auto primeiro = s->BuscarCTePorProtocolo(3001, TipoDocumentoRetorno::Nenhum);
    ASSERT_TRUE(primeiro && primeiro->Objeto());
    const QString k1 = primeiro->Objeto()->Chave();
    ASSERT_TRUE(sim.setCTeSituation(3002, QStringLiteral("Cancelada")));
    const auto segundo = s->BuscarCTePorProtocolo(3002, TipoDocumentoRetorno::Nenhum);
    const QString k2 = segundo->Objeto()->Chave();
    struct Caso {
        const char *what;
        std::function<Resposta()> chama;
        int codigo;
    };
    const std::vector<Caso> casos = {
        {"the CT-e of an unknown load", [&] { return de(s->BuscarCTesPorCarga(5999, TipoDocumentoRetorno::Todos, 0, 10)); }, 300},
        {"an unknown protocol pair", [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7999));
             return de(s->BuscarCTes(p.get(), TipoDocumentoRetorno::Todos, 0, 10));
         }, 300},
        {"an unknown CT-e protocol", [&] { return de(s->BuscarCTePorProtocolo(3999, TipoDocumentoRetorno::Todos)); }, 300},
        {"the invoices of an unknown CT-e", [&] { return de(s->BuscarFaturasCTePorProtocolo(3999)); }, 300},
        {"merchant data of an unknown key", [&] {
             DadosDoMercante2 d;
             d.setChaveCte(QStringLiteral("35000000000000000000570010000000991000000990"));
             return de(s->SalvarDadosDoMercante(&d));
         }, 300},
        {"an unknown occurrence", [&] { return de(s->BuscarCTesPorOcorrencia(4999, TipoDocumentoRetorno::Nenhum, 0, 10)); }, 300},
        {"an NF-e the service lacks", [&] { return de(s->BuscarNotaFiscal(chaveNFe(99))); }, 300},
        {"confirming a complementary CT-e that is none", [&] { return de(s->ConfirmarIntegracaoCTeComplementar(3001)); }, 400},
        {"confirming a cancellation of a CT-e in force", [&] { return de(s->ConfirmarConsultaCTeCancelado(3001)); }, 400},
        {"the cancellation of a complementary CT-e that is none", [&] { return de(s->ConfirmarRecebimentoCancelamentoCTeComplementar(3002)); }, 400},
        {"the cancellation confirmed", [&] { return de(s->ConfirmarConsultaCTeCancelado(3002)); }, 200},
        {"the cancellation confirmed twice", [&] { return de(s->ConfirmarConsultaCTeCancelado(3002)); }, 400},
        {"a billed CT-e confirmed", [&] { return de(s->ConfirmarIntegracaoCTeFaturado(3001)); }, 200},
        {"a billed CT-e confirmed twice", [&] { return de(s->ConfirmarIntegracaoCTeFaturado(3001)); }, 400},
        {"a letter of correction on a cancelled CT-e", [&] {
             std::unique_ptr<CamposCCe2> c(campos("x"));
             return de(s->GerarCCe(c.get(), 3002));
         }, 400},
        {"a letter of correction sent for a cancelled CT-e", [&] {
             CCe2 c;
             c.setChaveCTe(k2);
             c.setCampoCCe({new CampoCCe2});
             return de(s->EnviarCCe(&c));
         }, 400},
        {"a letter of correction without a field", [&] {
             CamposCCe2 c;
             return de(s->GerarCCe(&c, 3001));
         }, 400},
        {"an annulment of a cancelled CT-e", [&] {
             soap::TXSDecimal v(QStringLiteral("1"));
             return de(s->AnularCTe(3002, QStringLiteral("28/12/2026"), &v, DEST, QStringLiteral("x"), QString()));
         }, 400},
        {"a managerial annulment of a cancelled CT-e", [&] {
             RequestAnulacaoGerencial2 a;
             a.setChaveCte(k2);
             a.setMotivo(QStringLiteral("x"));
             return de(s->RealizarAnulacaoGerencial(&a));
         }, 400},
        {"an annulment without its reason", [&] {
             soap::TXSDecimal v(QStringLiteral("1"));
             return de(s->AnularCTe(3001, QStringLiteral("28/12/2026"), &v, DEST, QString(), QString()));
         }, 400},
        {"a file that is no CT-e", [&] { return de(s->EnviarArquivoXMLCTe(QByteArrayLiteral("<nfeProc/>"))); }, 400},
        {"no rejected CT-e to issue again", [&] { return de(s->ReemitirCTesRejeitados(5001)); }, 400},
        {"a page of no records", [&] { return de(s->BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Todos, 0, 0)); }, 400},
        {"a period that is no date", [&] { return de(s->BuscarCTesPorPeriodo(QStringLiteral("ontem"), QString(), TipoDocumentoRetorno::Nenhum, 0, 10, QString(), QString())); }, 400},
        {"a CT-e sent for an unknown load", [&] {
             std::unique_ptr<CTe3> c(emissao(chaveRecebida(1), 11));
             return de(s->EnviarCTe(c.get(), 5999));
         }, 300},
        {"a CT-e sent for the load", [&] {
             std::unique_ptr<CTe3> c(emissao(chaveRecebida(1), 11));
             return de(s->EnviarCTe(c.get(), 5001));
         }, 200},
        {"the same key sent twice", [&] {
             std::unique_ptr<CTe3> c(emissao(chaveRecebida(1), 11));
             return de(s->EnviarCTe(c.get(), 5001));
         }, 400},
        {"an earlier CT-e with the key of one issued", [&] {
             std::unique_ptr<CTe3> c(emissao(k1, 1));
             return de(s->EnviarCTeAnterior(c.get(), QString(), QString(), QString()));
         }, 400},
        {"an earlier CT-e without its key", [&] {
             CTe3 c;
             c.setNumero(1);
             return de(s->EnviarCTeAnterior(&c, QString(), QString(), QString()));
         }, 400},
        {"earlier CT-e, one of them held, integrated", [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 0));
             std::unique_ptr<CTe3> a(emissao(chaveRecebida(2), 12)), b(emissao(chaveRecebida(1), 11));
             return de(s->IntegrarDadosCTesAnteriores(p.get(), {a.get(), b.get()}));
         }, 400},
        {"earlier CT-e integrated into an unknown load", [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5999, 0));
             std::unique_ptr<CTe3> a(emissao(chaveRecebida(2), 12));
             return de(s->IntegrarDadosCTesAnteriores(p.get(), {a.get()}));
         }, 300},
        {"the data of earlier CT-e for an unknown load", [&] {
             DadosCTes2 d;
             d.setListaCte({emissao(chaveRecebida(2), 12)});
             d.setProtocoloDaCarga(5999);
             return de(s->IntegrarDadosCTeAnteriores(&d));
         }, 300},
        {"a token the service never issued", [&] {
             std::unique_ptr<Protocolos2> p(protocolo(5001, 7001));
             TokenCte2 t;
             t.setToken(QStringLiteral("CTE-999999"));
             return de(s->IntegrarCTesAnteriores(p.get(), {&t}));
         }, 300},
        {"endorsement data for a key not held", [&] {
             DadosAverbacao2 d;
             d.setChaveCTe(chaveRecebida(9));
             return de(s->EnviarDadosAverbacao(&d, QString(), QString(), QString()));
         }, 300},
        {"the endorsement data of a key not held", [&] { return de(s->BuscarDadosAverbacao(chaveRecebida(9))); }, 300},
        {"a CT-e by a key not held", [&] { return de(s->BuscarCTePorChave(chaveRecebida(9))); }, 300},
        // A CT-e's title is its protocol: one the service never issued, a cancelled CT-e's, a
        // date it cannot read, then the title settled and settled again.
        {"a title the service does not hold", [&] {
             soap::TXSDecimal zero(QStringLiteral("0"));
             return de(s->QuitarTituloCTe(3999, QStringLiteral("28/12/2026"), QString(), &zero, &zero));
         }, 300},
        {"the title of a cancelled CT-e", [&] {
             soap::TXSDecimal zero(QStringLiteral("0"));
             return de(s->QuitarTituloCTe(3002, QStringLiteral("28/12/2026"), QString(), &zero, &zero));
         }, 400},
        {"a title settled on no date", [&] {
             soap::TXSDecimal zero(QStringLiteral("0"));
             return de(s->QuitarTituloCTe(3001, QStringLiteral("ontem"), QString(), &zero, &zero));
         }, 400},
        {"a title settled", [&] {
             soap::TXSDecimal zero(QStringLiteral("0"));
             return de(s->QuitarTituloCTe(3001, QStringLiteral("28/12/2026"), QStringLiteral("pago no caixa"), &zero, &zero));
         }, 200},
        {"a title settled twice", [&] {
             soap::TXSDecimal zero(QStringLiteral("0"));
             return de(s->QuitarTituloCTe(3001, QStringLiteral("29/12/2026"), QString(), &zero, &zero));
         }, 400},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.chama().codigo, c.codigo) << c.what;
    // The refused letter and annulment changed nothing: the first CT-e still takes them.
    std::unique_ptr<CamposCCe2> c(campos("Entrega no portão 2"));
    EXPECT_EQ(de(s->GerarCCe(c.get(), 3001)).codigo, 200);
    EXPECT_EQ(de(s->VerificarSituacaoCTe({k1, k2})).objeto, QStringLiteral("Aprovado Inconsistente"));
    // Earlier CT-e are taken all or none: the one given beside a held key was not kept.
    EXPECT_EQ(de(s->BuscarCTePorChave(chaveRecebida(2))).codigo, 300);
}

TEST_F(CTeOperacoes, EnviarCTeSentAsTheContractWritesIt)
{
    // cte_enviar_cte.xml, checked against the operation table and the emission and modal types:
    // - EnviarCTe in the service namespace, its parameters cte then protocoloCarga (an int, plain);
    // - cte's members in the emission contract (NS1, Dominio.ObjetosDeValor.Embarcador.CTe) in the
    //   ordinal order of their names: Chave, DataEmissao (a date-time), ModalRodoviario, NFEs,
    //   Numero (an int), Serie (a text), TipoPagamento (A_Pagar, underscore kept);
    // - NFEs holds one item "NFe" in NS1 with Chave and Numero;
    // - ModalRodoviario's Motoristas hold one item "Motorista", the short driver record, in its
    //   own namespace Dominio.ObjetosDeValor (NS2) with CPF and Nome; RNTRC in NS1; Veiculos one
    //   item "Veiculo" in Dominio.ObjetosDeValor.Embarcador.Frota (NS3) with Placa.
    auto s = cte();
    std::unique_ptr<CTe3> c(emissao(chaveRecebida(1), 11));
    (void)s->EnviarCTe(c.get(), 5001);
    EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QStringLiteral("cte_enviar_cte.xml")));
    const auto calls = sim.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].action, QStringLiteral("http://tempuri.org/ICTe/EnviarCTe"));
}

TEST_F(CTeOperacoes, PagesOverTheIssuedCTe)
{
    cargaComNotas(QStringLiteral("7002"), 5);
    auto s = cte();
    struct Caso {
        int inicio;
        QString objeto;
    };
    for (const Caso &c : {Caso{0, QStringLiteral("3001 3002 (5)")}, Caso{2, QStringLiteral("3003 3004 (5)")}, Caso{4, QStringLiteral("3005 (5)")},
                          Caso{6, QStringLiteral(" (5)")}}) {
        const Resposta r = de(s->BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Nenhum, c.inicio, 2));
        EXPECT_EQ(r.codigo, 200) << c.inicio;
        EXPECT_EQ(r.objeto, c.objeto) << c.inicio;
    }
    // The same pages of the billed CT-e's protocols.
    EXPECT_EQ(de(s->BuscarCTesFaturadosPendenteDeIntegracao(2, 2)).objeto, QStringLiteral("3003 3004 (5)"));
}

TEST(CTeSimulador, IssuedCTeOutliveARestart)
{
    QTemporaryDir dir;
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    QString chave;
    {
        TmsSimulator sim(estado);
        auto cargas = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(QStringLiteral("7002"));
        c.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
        c.setFecharCargaAutomaticamente(true);
        ASSERT_EQ(cargas->AdicionarCarga(&c)->CodigoMensagem(), 200);
        auto nfe = tms::nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
        const auto token = nfe->EnviarArquivoXMLNFe(arquivoNFe(1));
        tms::nfe::Protocolos4 p;
        p.setprotocoloIntegracaoCarga(5001);
        p.setprotocoloIntegracaoPedido(7001);
        tms::nfe::TokenNF2 t;
        t.setToken(token->Objeto());
        ASSERT_EQ(nfe->IntegrarNotasFiscais(&p, {&t})->CodigoMensagem(), 200);
        auto s = GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
        const auto r = s->BuscarCTePorProtocolo(3001, TipoDocumentoRetorno::Nenhum);
        ASSERT_TRUE(r && r->Objeto());
        chave = r->Objeto()->Chave();
        ASSERT_EQ(de(s->ConfirmarIntegracaoCTeFaturado(3001)).codigo, 200);
        ASSERT_EQ(de(s->EnviarArquivoXMLCTe(QStringLiteral("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe%1\"/></CTe>").arg(chave).toUtf8())).codigo, 200);
    }
    TmsSimulator sim(estado);
    auto s = GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
    // The same CT-e, its billing confirmed, its file received; nothing issued twice.
    const auto r = s->BuscarCTesPorCarga(5001, TipoDocumentoRetorno::Nenhum, 0, 10);
    ASSERT_TRUE(r && r->Objeto());
    ASSERT_EQ(r->Objeto()->Itens().size(), 1);
    EXPECT_EQ(r->Objeto()->Itens()[0]->Chave(), chave);
    EXPECT_EQ(de(s->ConfirmarIntegracaoCTeFaturado(3001)).codigo, 400);
    const Resposta again = de(s->EnviarArquivoXMLCTe(QStringLiteral("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe%1\"/></CTe>").arg(chave).toUtf8()));
    EXPECT_EQ(again.codigo, 500);
    EXPECT_EQ(again.objeto, QStringLiteral("CTE-000001"));
}

TEST(CTeSimulador, ReceivedCTeAndEndorsementsOutliveARestart)
{
    QTemporaryDir dir;
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    {
        TmsSimulator sim(estado);
        auto cargas = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(QStringLiteral("7002"));
        c.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
        ASSERT_EQ(cargas->AdicionarCarga(&c)->CodigoMensagem(), 200);
        auto s = GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
        std::unique_ptr<CTe3> e(emissao(chaveRecebida(1), 11));
        ASSERT_EQ(de(s->EnviarCTe(e.get(), 5001)).codigo, 200);
        ASSERT_EQ(de(s->EnviarArquivoXMLCTe(QStringLiteral("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe%1\"/></CTe>").arg(chaveRecebida(7)).toUtf8())).codigo, 200);
        DadosAverbacao2 d;
        d.setChaveCTe(chaveRecebida(1));
        d.setAverbacao(QStringLiteral("AV-1"));
        ASSERT_EQ(de(s->EnviarDadosAverbacao(&d, QString(), QString(), QString())).codigo, 200);
    }
    TmsSimulator sim(estado);
    auto s = GetICTe(false, sim.serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
    // The CT-e, its endorsement and the file's token kept; the key still refused a second time.
    EXPECT_EQ(de(s->BuscarCTePorChave(chaveRecebida(1))).objeto, chaveRecebida(1) + QStringLiteral("#11"));
    EXPECT_EQ(de(s->BuscarDadosAverbacao(chaveRecebida(1))).objeto, chaveRecebida(1) + QStringLiteral(":AV-1"));
    std::unique_ptr<CTe3> e(emissao(chaveRecebida(1), 11));
    EXPECT_EQ(de(s->EnviarCTe(e.get(), 5001)).codigo, 400);
    std::unique_ptr<Protocolos2> p(protocolo(5001, 0));
    TokenCte2 t;
    t.setToken(QStringLiteral("CTE-000001"));
    EXPECT_EQ(de(s->IntegrarCTesAnteriores(p.get(), {&t})).codigo, 200);
}
