// The invoice service's operations through GetINFe against the simulator's NFe.svc: requests of
// each parameter shape as sent (golden texts), every operation answered and read into its reply
// class on the loads and invoices the calls before it made, and the refusals the service's state
// gives.
#include "TestSupport.h"
#include "TmsGolden.h"
#include "TmsRespostas.h"
#include "TmsSimulator.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/INFe.h"
#include "transport/tms/TransporteTMS.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tms::nfe;

namespace {

// The last four digits tell these keys apart in the expected texts, since the summaries below show
// Chave().right(4): K1 is "0017", K2 "0022", K3 "0038" and K4 "0043". Digits 7 to 20 of each key
// repeat EMITENTE, so a new key should keep that part and end in four digits not used yet.
const QString K1 = QStringLiteral("35261211222333000181550010000000011000000017");
const QString K2 = QStringLiteral("35261211222333000181550010000000021000000022");
const QString K3 = QStringLiteral("35261211222333000181550010000000031000000038");
const QString K4 = QStringLiteral("35261211222333000181550010000000041000000043");
const QString EMITENTE = QStringLiteral("11222333000181");
// The recipient's length picks the element arquivoNFe writes: the 14 digits of DEST1 go out as
// CNPJ, the 11 of DEST2 as CPF.
const QString DEST1 = QStringLiteral("44555666000199");
const QString DEST2 = QStringLiteral("12345678909");

// An NF-e file as the workflow sends it: the stored text as UTF-16LE without a byte-order mark.
QByteArray arquivoNFe(const QString &chave, int numero, const QString &destinatario)
{
    // %4 stands twice, for the opening and the closing tag, and one argument fills both. The last
    // three values go in through a single arg() call, so the text of one is not searched again for
    // place markers.
    const QString xml = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\">"
                                       "<ide><serie>1</serie><nNF>%2</nNF><dhEmi>2026-12-17T08:00:00-03:00</dhEmi></ide>"
                                       "<emit><CNPJ>%3</CNPJ><xNome>Frigorífico Modelo</xNome></emit><dest><%4>%5</%4></dest>"
                                       "</infNFe></NFe></nfeProc>")
                            .arg(chave)
                            .arg(numero)
                            .arg(EMITENTE, destinatario.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), destinatario);
    // Each QChar is one 16-bit unit, so the byte count is twice size(). utf16() gives the units in
    // the host's byte order, which is UTF-16LE on a little-endian host. The QByteArray constructor
    // copies the bytes, so the result outlives the local string.
    return QByteArray(reinterpret_cast<const char *>(xml.utf16()), xml.size() * 2);
}

// The length is given by hand and must follow any change of the text: 8 signature bytes and the 7
// of "canhoto" make 15. The expected replies compare these bytes as hex, so tests that send them
// also find them again unchanged.
const QByteArray kPng("\x89PNG\r\n\x1a\ncanhoto", 15);
// Four marker bytes and the four of "jpeg" make the 8. The leading bytes matter, because
// BuscarCanhotoPorChaveNFe is expected to name this image "jpg" and the other "png", although
// neither is sent with a file name.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0jpeg", 8);


// The resumo overloads turn each reply class's Objeto into one short text, so that a table can
// hold every expected result as a QString. Here an Objeto that is not specified gives an empty
// text, which keeps a refusal apart from a real "false".
QString resumo(const RetornoOfboolean2 &r) { return r.Objeto_Specified() ? (r.Objeto() ? QStringLiteral("true") : QStringLiteral("false")) : QString(); }
// As with the boolean, an Objeto left out gives an empty text and not "0".
QString resumo(const RetornoOfint2 &r) { return r.Objeto_Specified() ? QString::number(r.Objeto()) : QString(); }
QString resumo(const RetornoOfstring2 &r) { return r.Objeto(); }
// The enum value is used as an index, so the list must stay in the enum's order. value() gives an
// empty text for an index outside the list, which then fails the comparison instead of stopping
// the run.
QString resumo(const RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 &r)
{
    // The values in the order the service lists them.
    static const QStringList valores = {QStringLiteral("Cancelada"), QStringLiteral("EmCancelamento"), QStringLiteral("CancelamentoRejeitado"),
                                        QStringLiteral("AguardandoAprovacao")};
    return r.Objeto_Specified() ? valores.value(int(r.Objeto())) : QString();
}
// Shown as the extension, a colon and the image in hex. The reply carries the image as base64 and
// it is decoded first, so the comparison is on the bytes themselves: kJpeg gives
// "jpg:ffd8ffe06a706567". A reply without Objeto gives an empty text.
QString resumo(const RetornoOfCanhotoNotaFiscal6G1AQy_Sx2 &r)
{
    return r.Objeto() ? r.Objeto()->Extensao() + QLatin1Char(':') + QString::fromLatin1(QByteArray::fromBase64(r.Objeto()->Arquivo().toLatin1()).toHex()) : QString();
}
// The page summaries hand pagina a function for one record. The expected texts show what comes
// back: the records with a space between them, then the total in brackets, as in "5001/7002
// 5003/7004 (2)". A page without records is " (0)", with the space in front.
QString resumo(const RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const Protocolos4 &p) { return QStringLiteral("%1/%2").arg(p.protocoloIntegracaoCarga()).arg(p.protocoloIntegracaoPedido()); });
}
// A record is the key's last four digits and the service's protocol, so K1 held under protocol
// 9001 reads "0017#9001".
QString resumo(const RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const NotaFiscal4 &n) { return n.Chave().right(4) + QLatin1Char('#') + QString::number(n.Protocolo()); });
}
QString resumo(const RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const Canhoto2 &c) { return c.ChaveAcesso().right(4) + QLatin1Char('#') + QString::number(c.Protocolo()); });
}
// A record is number, recipient and state, as in "1:44555666000199:recebido". A missing recipient
// leaves the middle part empty. Each state other than RecebidoCliente reads "pendente", so this
// text does not tell those states from one another.
QString resumo(const RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const CanhotoAvulso2 &c) {
        return QString::number(c.Numero()) + QLatin1Char(':') + (c.Destinatario() ? c.Destinatario()->CPFCNPJ() : QString())
               + (c.SituacaoCanhoto() == SituacaoCanhoto::RecebidoCliente ? QStringLiteral(":recebido") : QStringLiteral(":pendente"));
    });
}
// The load's number follows the key here, not a protocol: "0017@7002" is K1 on the load numbered
// "7002".
QString resumo(const RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2 &r)
{
    return pagina(r.Objeto(), [](const DadosNotaFiscal2 &d) { return d.Chave().right(4) + QLatin1Char('@') + d.NumeroCarga(); });
}

// Brings the reply of any operation to a code and a text, choosing the resumo overload by the
// reply class. An overload has to be declared above this template: lookup when the template is
// used searches the reply class's own namespace, not this unnamed one, so one added further down
// would not be found.
template <class R>
Resposta de(const std::unique_ptr<R> &r)
{
    // An operation that gave no reply object becomes a default Resposta, so the caller's
    // comparison sees it and nothing is read through a null pointer.
    if (!r)
        return Resposta();
    return Resposta{r->CodigoMensagem(), resumo(*r)};
}

// The caller owns the result and puts it in a unique_ptr. An order of 0 is not set at all, so the
// protocol names the load alone: protocolo(5003, 0) confirms a whole load, while
// IntegrarNotasFiscais is expected to refuse protocolo(5001, 0).
Protocolos4 *protocolo(int carga, int pedido)
{
    auto *p = new Protocolos4;
    p->setprotocoloIntegracaoCarga(carga);
    if (pedido)
        p->setprotocoloIntegracaoPedido(pedido);
    return p;
}

// The caller owns the result. The text must be one the service has issued, such as "NFE-000001",
// for the binding operations to accept it.
TokenNF2 *token(const QString &t)
{
    auto *k = new TokenNF2;
    k->setTipoNotaFiscalIntegrada(TipoNotaFiscalIntegrada::Faturamento);
    k->setToken(t);
    return k;
}

// An invoice known by its key alone, owned by the caller. That is enough for operations on an
// invoice the service already holds; for a new one the test adds number, series and recipient.
NotaFiscal4 *nota(const QString &chave)
{
    auto *n = new NotaFiscal4;
    n->setChave(chave);
    return n;
}

// GoogleTest builds a new fixture for each test, so each starts with a simulator of its own and
// its numbering begins again: loads at 5001, orders at 7001, invoices at 9001. The literal
// protocols in the tests rest on this and on the order of the calls.
class NFeOperacoes : public ::testing::Test {
protected:
    // Settings are pointed at a file in the temporary directory for the length of the test.
    // TearDown runs before the members are destroyed, so the path is given up before QTemporaryDir
    // removes the directory.
    void SetUp() override { sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini"))); }
    void TearDown() override { sys::setSettingsFile(QString()); }

    // The transport object is also kept in rio, because its LastRequest is how a test reads the
    // bytes sent. Each call replaces rio, so LastRequest belongs to the service made last.
    std::shared_ptr<INFe> nfe() { return GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), rio = transporte.NovoHTTPRIO()); }

    // Orders of loads through the loads service, as the workflow adds them.
    void adicionaPedido(const QString &carga, const QString &pedido, bool fecha, const QString &tipoOperacao = QString())
    {
        auto s = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(carga);
        c.setNumeroPedidoEmbarcador(pedido);
        c.setFecharCargaAutomaticamente(fecha);
        if (!tipoOperacao.isEmpty()) {
            // Handed over to the load's data with setTipoOperacao; nothing here deletes it.
            auto *t = new tms::cargas::TipoOperacao2;
            t->setCodigoIntegracao(tipoOperacao);
            c.setTipoOperacao(t);
        }
        const auto r = s->AdicionarCarga(&c);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->CodigoMensagem(), 200);
    }

    TmsSimulator sim;
    tms::TTransporteTMS transporte{TmsSimulator::defaultToken()};
    std::shared_ptr<soap::THTTPRIO> rio;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(NFeOperacoes, RequestsOfEachParameterShapeAsSent)
{
    // Each golden file, checked against the operation table: the operation's element in the
    // service namespace, one child per parameter in wire order, named as the parameter.
    // - nfe_enviar_stream_imagem_canhoto.xml: the bytes as base64 text in "imagem".
    // - nfe_enviar_imagem_canhoto.xml: the ten parameters in order; the empty longitude and the
    //   ints of 0 (usuario, canhoto, serieNota) written, not left out; the dateTime as its text.
    // - nfe_envio_nfe_coleta.xml: the decimal as its exact text; each list of strings with items
    //   "string" in the serialization arrays (NS1 declared on each list), an empty item written.
    // - nfe_vincular_nota_fiscal.xml: the protocol with only its two set members in the carga
    //   contract's namespace (NS1); the list with items "NotaFiscalChave" in the NF-e contract's
    //   (NS2), each item only with its set members, in member order (Status's first value written).
    // - nfe_integrar_nota_fiscal_por_pedido.xml: two objects, the small order (NumeroPedidoEmbarcador
    //   before Protocolo) in the carga contract's namespace and the token in the NF-e contract's.
    struct Caso {
        const char *golden;
        std::function<void(INFe &)> chama;
    };
    // The replies are thrown away on purpose. No load or invoice has been set up in this test, so
    // what matters is the request text and not whether the service accepts it.
    const std::vector<Caso> casos = {
        {"nfe_enviar_stream_imagem_canhoto.xml", [](INFe &s) { (void)s.EnviarStreamImagemCanhoto(kPng); }},
        {"nfe_enviar_imagem_canhoto.xml",
         [](INFe &s) {
             // A fixed offset of -10800 seconds, that is -03:00, keeps the text the same whatever
             // time zone the test machine uses.
             soap::TXSDateTime entrega(QDateTime(QDate(2026, 12, 17), QTime(14, 30), Qt::OffsetFromUTC, -3 * 3600));
             (void)s.EnviarImagemCanhoto(QStringLiteral("-10.1840"), QString(), 0, 0, QStringLiteral("IMG-000001"), &entrega, K1, 1, 0, EMITENTE);
         }},
        {"nfe_envio_nfe_coleta.xml",
         [](INFe &s) {
             soap::TXSDecimal tara(QStringLiteral("2200.50"));
             (void)s.EnvioNFeColeta(QStringLiteral("OS-77"), QStringLiteral("MSKU1234565"), &tara, {QStringLiteral("L1"), QString()}, {K1});
         }},
        {"nfe_vincular_nota_fiscal.xml",
         [](INFe &s) {
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7001));
             // Both objects live on the stack and the list holds plain pointers to them, so they
             // must outlast the call.
             NotaFiscalChave2 a, b;
             a.setChaveNFe(K1);
             a.setStatus(StatusNfe::Autorizado);
             a.setTipoNotaFiscalIntegrada(TipoNotaFiscalIntegrada::Faturamento);
             b.setChaveNFe(K2);
             b.setNumeroFatura(QString());
             (void)s.VincularNotaFiscal(p.get(), {&a, &b});
         }},
        {"nfe_integrar_nota_fiscal_por_pedido.xml",
         [](INFe &s) {
             Pedido2 pedido;
             pedido.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
             pedido.setProtocolo(7001);
             std::unique_ptr<TokenNF2> t(token(QStringLiteral("NFE-000001")));
             (void)s.IntegrarNotaFiscalPorPedido(&pedido, t.get());
         }},
    };
    for (const Caso &c : casos) {
        auto s = nfe();
        c.chama(*s);
        // Read after the call and from the rio that nfe() has just replaced. EXPECT lets the
        // remaining golden files be compared after a mismatch, and the file name tells which one
        // differed.
        EXPECT_EQ(QString::fromUtf8(rio->LastRequest), golden(QString::fromUtf8(c.golden))) << c.golden;
    }
    // Each went with its own action, and the operation's reply was read.
    const auto calls = sim.calls();
    // As many calls as cases means that each case reached the simulator exactly once on average;
    // the loop below then ties each recorded action to its operation.
    ASSERT_EQ(calls.size(), casos.size());
    for (const auto &call : calls)
        EXPECT_EQ(call.action, QStringLiteral("http://tempuri.org/INFe/") + call.operation);
}

TEST_F(NFeOperacoes, EveryOperationAnswersFromWhatTheServiceHolds)
{
    // Load 5001 "7002" with orders 7001 and 7002, closed; load 5002 "7003" with order 7003, closed.
    adicionaPedido(QStringLiteral("7002"), QStringLiteral("880012"), false);
    adicionaPedido(QStringLiteral("7002"), QStringLiteral("880013"), true);
    adicionaPedido(QStringLiteral("7003"), QStringLiteral("990001"), true);
    // Given as both ends of the range in BuscarNotasPorNumeroCarga. The files carry the issue date
    // 2026-12-17 and are expected on whatever day the test runs, so the range is not matched
    // against that date.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto s = nfe();
    // Invoices get the protocols 9001, 9002... in the order they come; tokens NFE-000001...;
    // images IMG- or OCO- numbered together.
    struct Caso {
        const char *operacao;
        std::function<Resposta()> chama;
        int codigo;
        QString objeto;
    };
    // The cases form one sequence over shared state and cannot be reordered or left out singly: a
    // case may need the token, protocol or binding of an earlier one. The lambdas capture by
    // reference and do nothing until the loop below calls them.
    const std::vector<Caso> casos = {
        {"EnviarArquivoXMLNFe", [&] { return de(s->EnviarArquivoXMLNFe(arquivoNFe(K1, 1, DEST1))); }, 200, QStringLiteral("NFE-000001")},
        {"EnviarXMLNotaFiscal", [&] { return de(s->EnviarXMLNotaFiscal(arquivoNFe(K2, 2, DEST2))); }, 200, QStringLiteral("NFE-000002")},
        {"EnviarArquivoXMLNFe", [&] { return de(s->EnviarArquivoXMLNFe(arquivoNFe(K3, 3, DEST1))); }, 200, QStringLiteral("NFE-000003")},
        // Three orders wait; the second page of one holds the second of them.
        {"BuscarCargasAguardandoNotasFiscais", [&] { return de(s->BuscarCargasAguardandoNotasFiscais(1, 1, QString())); }, 200,
         QStringLiteral("5001/7002 (3)")},
        {"IntegrarNotasFiscais",
         [&] {
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7001));
             std::unique_ptr<TokenNF2> t(token(QStringLiteral("NFE-000001")));
             return de(s->IntegrarNotasFiscais(p.get(), {t.get()}));
         },
         200, QStringLiteral("true")},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
         [&] {
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7002));
             std::unique_ptr<TokenNF2> t(token(QStringLiteral("NFE-000002")));
             Averbacao2 a;
             a.setNumeroAverbacao(QStringLiteral("AV-1"));
             ValePedagio2 v;
             v.setNumeroComprovante(QStringLiteral("VP-1"));
             return de(s->IntegrarNotasFiscaisComAverbacaoeValePedagio(p.get(), {t.get()}, &a, &v));
         },
         200, QStringLiteral("true")},
        {"IntegrarNotaFiscal",
         [&] {
             // This binds the invoice to no order; it answers with its protocol, 9003. K3 is
             // therefore still free, and the next case can link it by key to 5002/7003.
             std::unique_ptr<TokenNF2> t(token(QStringLiteral("NFE-000003")));
             return de(s->IntegrarNotaFiscal(t.get()));
         },
         200, QStringLiteral("9003")},
        {"VincularNotaFiscal",
         [&] {
             std::unique_ptr<Protocolos4> p(protocolo(5002, 7003));
             NotaFiscalChave2 k;
             k.setChaveNFe(K3);
             return de(s->VincularNotaFiscal(p.get(), {&k}));
         },
         200, QStringLiteral("true")},
        {"BuscarNotasFiscaisVinculadas", [&] { return de(s->BuscarNotasFiscaisVinculadas(5001, 0, QString(), 0, 10)); }, 200,
         QStringLiteral("0017#9001 0022#9002 (2)")},
        {"BuscarNotasPorNumeroCarga",
         [&] { return de(s->BuscarNotasPorNumeroCarga({QStringLiteral("7002"), QStringLiteral("7003")}, hoje, hoje, QString(), QString(), QString())); },
         200, QStringLiteral("0017@7002 0022@7002 0038@7003 (3)")},
        {"ExcluirNotaFiscalPorChave",
         [&] {
             // Only the binding goes. The service still holds K1 and its token, which lets a later
             // case bind it again with "NFE-000001".
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7001));
             return de(s->ExcluirNotaFiscalPorChave(p.get(), K1));
         },
         200, QStringLiteral("true")},
        {"ExcluirNotaFiscal",
         [&] {
             // The same for K2, this time by protocol 9002. Order 7002 is left without an invoice
             // until K4 is bound to it below, while K2 stays known and is used later for its
             // accounting data and its stub.
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7002));
             return de(s->ExcluirNotaFiscal(p.get(), 9002));
         },
         200, QStringLiteral("true")},
        // The first invoice bound again, now through its order given in full.
        {"IntegrarNotaFiscalPorPedido",
         [&] {
             Pedido2 pedido;
             pedido.setProtocolo(7001);
             std::unique_ptr<TokenNF2> t(token(QStringLiteral("NFE-000001")));
             return de(s->IntegrarNotaFiscalPorPedido(&pedido, t.get()));
         },
         200, QStringLiteral("true")},
        // An invoice given in full that the service did not hold: protocol 9004.
        {"IntegrarDadosNotasFiscais",
         [&] {
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7002));
             NotaFiscal4 *n = nota(K4);
             n->setNumero(4);
             n->setSerie(QStringLiteral("1"));
             // Passed to the invoice and not deleted here. The invoice itself gets its owner in
             // dono, as the list given to the operation holds a plain pointer.
             auto *d = new Pessoa2;
             d->setCPFCNPJ(DEST2);
             n->setDestinatario(d);
             std::unique_ptr<NotaFiscal4> dono(n);
             return de(s->IntegrarDadosNotasFiscais(p.get(), {n}));
         },
         200, QStringLiteral("true")},
        {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",
         [&] {
             std::unique_ptr<Protocolos4> p(protocolo(5001, 7002));
             return de(s->ConfirmarRecebimentoCargaAguardandoNotasFiscais(p.get()));
         },
         200, QStringLiteral("true")},
        {"SolicitarNotasFiscais", [&] { return de(s->SolicitarNotasFiscais(5001)); }, 200, QStringLiteral("true")},
        {"InformarNotasFiscaisPorNumeroControle",
         [&] {
             std::unique_ptr<NotaFiscal4> n(nota(K1));
             return de(s->InformarNotasFiscaisPorNumeroControle({n.get()}, QStringLiteral("CTRL-9")));
         },
         200, QStringLiteral("true")},
        {"InformarDadosContabeisNotaFiscal",
         [&] {
             // K2 is bound to no order at this point, and the call is still expected to succeed:
             // for this operation it is enough that the service holds the invoice.
             std::unique_ptr<NotaFiscal4> n(nota(K2));
             n->setContabilizacao(new NotaFiscalContabilizacao2);
             return de(s->InformarDadosContabeisNotaFiscal({n.get()}));
         },
         200, QStringLiteral("true")},
        {"EnviarStreamImagemCanhoto", [&] { return de(s->EnviarStreamImagemCanhoto(kPng)); }, 200, QStringLiteral("IMG-000001")},
        {"EnviarImagemCanhotoLeituraOCR", [&] { return de(s->EnviarImagemCanhotoLeituraOCR(0, QStringLiteral("IMG-000001"))); }, 200,
         QStringLiteral("true")},
        {"EnviarImagemCanhoto",
         [&] {
             // The stub's image goes in two steps: the stream call returned "IMG-000001", and this
             // call ties that token to K1. BuscarCanhoto(9001) can give the PNG back only after
             // both.
             soap::TXSDateTime entrega(QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::OffsetFromUTC, -3 * 3600));
             return de(s->EnviarImagemCanhoto(QStringLiteral("-10.18"), QStringLiteral("-48.33"), 0, 0, QStringLiteral("IMG-000001"), &entrega, K1, 1, 1,
                                              EMITENTE));
         },
         200, QStringLiteral("true")},
        // A digitised stub given in full: its image is the service's second.
        {"EnviarDigitalizacaoCanhoto",
         [&] {
             Canhoto2 c;
             c.setChaveAcesso(K2);
             // This image takes number 2 in the numbering shared by stubs and occurrences, though
             // the reply shows no token. That is why the occurrence image sent further down is
             // expected as "OCO-000003".
             c.setImagemCanhotoBase64(QString::fromLatin1(kJpeg.toBase64()));
             return de(s->EnviarDigitalizacaoCanhoto(&c));
         },
         200, QStringLiteral("true")},
        {"BuscarCanhotosNotasFiscaisDigitalizados", [&] { return de(s->BuscarCanhotosNotasFiscaisDigitalizados(0, 10)); }, 200,
         QStringLiteral("0017#9001 0022#9002 (2)")},
        {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", [&] { return de(s->ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(9001)); }, 200,
         QStringLiteral("true")},
        {"BuscarCanhoto", [&] { return de(s->BuscarCanhoto(9001)); }, 200, QStringLiteral("png:") + QString::fromLatin1(kPng.toHex())},
        {"BuscarCanhotoPorChaveNFe", [&] { return de(s->BuscarCanhotoPorChaveNFe(K2)); }, 200, QStringLiteral("jpg:") + QString::fromLatin1(kJpeg.toHex())},
        {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
         [&] { return de(s->BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(0, 10)); }, 200, QStringLiteral("0017#9001 0022#9002 (2)")},
        {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
         [&] { return de(s->ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(9001)); }, 200, QStringLiteral("true")},
        // Load 5001 holds the first invoice (DEST1, its stub digitised) and the fourth (DEST2).
        {"BuscarCanhotosAvulsos", [&] { return de(s->BuscarCanhotosAvulsos(5001, 0, 10)); }, 200,
         QStringLiteral("1:") + DEST1 + QStringLiteral(":recebido 2:") + DEST2 + QStringLiteral(":pendente (2)")},
        {"EnviarStreamImagemOcorrencia", [&] { return de(s->EnviarStreamImagemOcorrencia(kJpeg)); }, 200, QStringLiteral("OCO-000003")},
        {"EnviarImagemOcorrencia", [&] { return de(s->EnviarImagemOcorrencia(0, 12, QStringLiteral("OCO-000003"))); }, 200, QStringLiteral("true")},
        {"EnvioNFeColeta",
         [&] {
             // Both keys were received earlier in the table. A key the service never received is
             // refused with 300, as the refusals test shows.
             soap::TXSDecimal tara(QStringLiteral("2200.5"));
             return de(s->EnvioNFeColeta(QStringLiteral("OS-77"), QStringLiteral("MSKU1234565"), &tara, {QStringLiteral("L1")}, {K1, K2}));
         },
         200, QStringLiteral("true")},
        {"InformarCancelamentoNotaFiscal", [&] { return de(s->InformarCancelamentoNotaFiscal(9003)); }, 200, QStringLiteral("true")},
        {"RemoverNotaFiscal",
         [&] {
             // This operation takes a NotaFiscal3, so nota(), which makes a NotaFiscal4, does not
             // serve here. With K3 removed, order 7003 has no invoice left when the last case
             // cancels it.
             NotaFiscal3 n;
             n.setChave(K3);
             return de(s->RemoverNotaFiscal(&n));
         },
         200, QStringLiteral("true")},
        {"SolicitarCancelamentoDoPedido", [&] { return de(s->SolicitarCancelamentoDoPedido(7003, QStringLiteral("Cliente desistiu"))); }, 200,
         QStringLiteral("Cancelada")},
    };
    // EXPECT carries on after a failure, and since later cases build on earlier ones, one failure
    // can bring others with it. The first one reported is the place to begin.
    for (const Caso &c : casos) {
        const Resposta r = c.chama();
        EXPECT_EQ(r.codigo, c.codigo) << c.operacao;
        EXPECT_EQ(r.objeto, c.objeto) << c.operacao;
    }

    // What the calls left: the first invoice bound again, the third removed, the order of the
    // second load cancelled; the first load's orders both hold an invoice, so none waits.
    EXPECT_EQ(de(s->BuscarNotasFiscaisVinculadas(0, 7001, QString(), 0, 10)).objeto, QStringLiteral("0017#9001 (1)"));
    EXPECT_EQ(de(s->BuscarNotasFiscaisVinculadas(5002, 0, QString(), 0, 10)).objeto, QStringLiteral(" (0)"));
    EXPECT_EQ(de(s->BuscarCargasAguardandoNotasFiscais(0, 10, QString())).objeto, QStringLiteral(" (0)"));

    // Every one of the interface's operations was called.
    QSet<QString> chamadas;
    for (const auto &call : sim.calls())
        chamadas.insert(call.operation);
    const soap::TServiceInfo &servico = ServicoINFe();
    // A new operation in the interface fails here first. Raising the number is not enough, as the
    // loop then fails until a case in the table calls it.
    ASSERT_EQ(servico.OperationCount, 34);
    for (int i = 0; i < servico.OperationCount; ++i)
        EXPECT_TRUE(chamadas.contains(QString::fromUtf8(servico.Operations[i].Name))) << servico.Operations[i].Name;
}

TEST_F(NFeOperacoes, RefusalsComeFromTheServiceState)
{
    adicionaPedido(QStringLiteral("7002"), QStringLiteral("880012"), true);
    auto s = nfe();
    // Kept for its token, which the first case expects again with the 500. These two sends use
    // ASSERT because the table rests on "NFE-000001" and "NFE-000002" having been issued.
    const Resposta primeira = de(s->EnviarArquivoXMLNFe(arquivoNFe(K1, 1, DEST1)));
    ASSERT_EQ(primeira.codigo, 200);
    ASSERT_EQ(de(s->EnviarArquivoXMLNFe(arquivoNFe(K2, 2, DEST1))).codigo, 200);
    const auto integra = [&](int carga, int pedido, const QStringList &tokens) {
        std::unique_ptr<Protocolos4> p(protocolo(carga, pedido));
        // The owners live here while lista holds plain pointers. Growth of the vector moves the
        // unique_ptrs but not the tokens they point to, so pointers already in lista stay valid.
        std::vector<std::unique_ptr<TokenNF2>> donos;
        QList<TokenNF2 *> lista;
        for (const QString &t : tokens) {
            donos.emplace_back(token(t));
            lista << donos.back().get();
        }
        return de(s->IntegrarNotasFiscais(p.get(), lista));
    };
    // Several cases call the same operation, so they are labelled by situation and not by
    // operation name.
    struct Caso {
        const char *what;
        std::function<Resposta()> chama;
        int codigo;
        QString objeto;
    };
    // The expected codes follow a pattern: 400 for input that cannot be used (no NF-e, an empty
    // image, a page of no records), 300 for something the service does not know or have ready, 500
    // for what was already done. Order matters here too: the pair of equal tokens comes before
    // "bound", whose 200 shows that the refused pair left the token free.
    const std::vector<Caso> casos = {
        {"the same NF-e again: 500 with its first token", [&] { return de(s->EnviarXMLNotaFiscal(arquivoNFe(K1, 1, DEST1))); }, 500, primeira.objeto},
        {"a file that is no NF-e", [&] { return de(s->EnviarArquivoXMLNFe(QByteArrayLiteral("<nfeProc/>"))); }, 400, QString()},
        {"a token never issued", [&] { return integra(5001, 7001, {QStringLiteral("NFE-999999")}); }, 300, QString()},
        {"an unknown load", [&] { return integra(5999, 7001, {QStringLiteral("NFE-000001")}); }, 300, QString()},
        {"an order not of the load", [&] { return integra(5001, 7999, {QStringLiteral("NFE-000001")}); }, 300, QString()},
        {"a load without its order", [&] { return integra(5001, 0, {QStringLiteral("NFE-000001")}); }, 300, QString()},
        {"the same token twice in one call: 500, nothing bound", [&] { return integra(5001, 7001, {QStringLiteral("NFE-000001"), QStringLiteral("NFE-000001")}); },
         500, QString()},
        {"bound", [&] { return integra(5001, 7001, {QStringLiteral("NFE-000001")}); }, 200, QStringLiteral("true")},
        {"a token bound twice", [&] { return integra(5001, 7001, {QStringLiteral("NFE-000001")}); }, 500, QString()},
        {"linked by key when already bound", [&] {
             // The order is left out, which IntegrarNotasFiscais answers with 300 above. Here the
             // expected 500 reports the existing binding of K1.
             std::unique_ptr<Protocolos4> p(protocolo(5001, 0));
             NotaFiscalChave2 k;
             k.setChaveNFe(K1);
             return de(s->VincularNotaFiscal(p.get(), {&k}));
         }, 500, QString()},
        {"an unknown NF-e protocol", [&] { return de(s->InformarCancelamentoNotaFiscal(9999)); }, 300, QString()},
        {"a stub image token never issued", [&] {
             // Key, number, series and issuer name an invoice the service holds, so the unknown
             // image token is what the refusal is about.
             return de(s->EnviarImagemCanhoto(QString(), QString(), 0, 0, QStringLiteral("IMG-999999"), nullptr, K1, 1, 1, EMITENTE));
         }, 300, QString()},
        {"OCR of an image never sent", [&] { return de(s->EnviarImagemCanhotoLeituraOCR(0, QStringLiteral("IMG-000001"))); }, 300, QString()},
        {"an occurrence token for a stub", [&] {
             // The token is fetched inside the case so that it is one the service really issued.
             // The refusal then comes from its kind, an occurrence image where a stub image is
             // wanted.
             const QString oco = de(s->EnviarStreamImagemOcorrencia(kPng)).objeto;
             return de(s->EnviarImagemCanhotoLeituraOCR(0, oco));
         }, 300, QString()},
        {"the stub of an unknown protocol", [&] { return de(s->BuscarCanhoto(9999)); }, 300, QString()},
        {"a stub not yet digitised", [&] { return de(s->BuscarCanhotoPorChaveNFe(K1)); }, 300, QString()},
        {"confirming a stub never digitised", [&] { return de(s->ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(9001)); }, 300, QString()},
        {"a page of no records", [&] { return de(s->BuscarCanhotosNotasFiscaisDigitalizados(0, 0)); }, 400, QString()},
        {"an empty image", [&] { return de(s->EnviarStreamImagemCanhoto(QByteArray())); }, 400, QString()},
        {"a pick-up with a key never received", [&] {
             soap::TXSDecimal tara(QStringLiteral("1"));
             return de(s->EnvioNFeColeta(QStringLiteral("OS-1"), QStringLiteral("C1"), &tara, {}, {K3}));
         }, 300, QString()},
        {"the cancellation of an unknown order", [&] { return de(s->SolicitarCancelamentoDoPedido(7999, QStringLiteral("x"))); }, 300, QString()},
        {"removing an invoice the service lacks", [&] {
             NotaFiscal3 n;
             n.setChave(K3);
             return de(s->RemoverNotaFiscal(&n));
         }, 300, QString()},
    };
    for (const Caso &c : casos) {
        const Resposta r = c.chama();
        EXPECT_EQ(r.codigo, c.codigo) << c.what;
        EXPECT_EQ(r.objeto, c.objeto) << c.what;
    }
    // The refused pair bound nothing: the second NF-e is still free to bind.
    EXPECT_EQ(integra(5001, 7001, {QStringLiteral("NFE-000002")}).codigo, 200);
}

TEST_F(NFeOperacoes, LoadsWaitingForInvoicesAreTheClosedOnesWithoutOne)
{
    // 5001 closed, two orders, one of them bound below; 5002 still open; 5003 closed, of the
    // operation type "FRIG"; 5004 closed, its order cancelled.
    adicionaPedido(QStringLiteral("A"), QStringLiteral("1"), false);
    adicionaPedido(QStringLiteral("A"), QStringLiteral("2"), true);
    adicionaPedido(QStringLiteral("B"), QStringLiteral("3"), false);
    adicionaPedido(QStringLiteral("C"), QStringLiteral("4"), true, QStringLiteral("FRIG"));
    adicionaPedido(QStringLiteral("D"), QStringLiteral("5"), true);
    auto s = nfe();
    ASSERT_EQ(de(s->EnviarArquivoXMLNFe(arquivoNFe(K1, 1, DEST1))).codigo, 200);
    std::unique_ptr<Protocolos4> p(protocolo(5001, 7001));
    std::unique_ptr<TokenNF2> t(token(QStringLiteral("NFE-000001")));
    ASSERT_EQ(de(s->IntegrarNotasFiscais(p.get(), {t.get()})).codigo, 200);
    ASSERT_EQ(de(s->SolicitarCancelamentoDoPedido(7005, QStringLiteral("Pedido duplicado"))).objeto, QStringLiteral("Cancelada"));

    // Three of the five orders drop out, each for its own reason: 7001 has an invoice, 7003 is on
    // the open load and 7005 is cancelled. 7002 still waits although its load already has an
    // invoice, so waiting is judged order by order.
    EXPECT_EQ(de(s->BuscarCargasAguardandoNotasFiscais(0, 10, QString())).objeto, QStringLiteral("5001/7002 5003/7004 (2)"));
    EXPECT_EQ(de(s->BuscarCargasAguardandoNotasFiscais(0, 10, QStringLiteral("FRIG"))).objeto, QStringLiteral("5003/7004 (1)"));
    // A start beyond the last record gives an empty page, yet the total still counts all the
    // matches and not those on the page.
    EXPECT_EQ(de(s->BuscarCargasAguardandoNotasFiscais(5, 10, QString())).objeto, QStringLiteral(" (2)"));
    // Confirmed, a load's order no longer waits; asked for its invoices again, it does.
    std::unique_ptr<Protocolos4> c(protocolo(5003, 0));
    ASSERT_EQ(de(s->ConfirmarRecebimentoCargaAguardandoNotasFiscais(c.get())).codigo, 200);
    EXPECT_EQ(de(s->BuscarCargasAguardandoNotasFiscais(0, 10, QString())).objeto, QStringLiteral("5001/7002 (1)"));
    ASSERT_EQ(de(s->SolicitarNotasFiscais(5003)).codigo, 200);
    EXPECT_EQ(de(s->BuscarCargasAguardandoNotasFiscais(0, 10, QString())).objeto, QStringLiteral("5001/7002 5003/7004 (2)"));
}

// A plain TEST without the fixture, because the simulator has to be destroyed and made again over
// the same state file within one test.
TEST(NFeSimulador, WhatTheServiceHoldsOutlivesARestart)
{
    QTemporaryDir dir;
    const QString estado = dir.filePath(QStringLiteral("tms.json"));
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    // Declared outside the block so that the token issued before the restart can be compared with
    // the one given after it.
    QString primeiro;
    {
        TmsSimulator sim(estado);
        auto cargas = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(QStringLiteral("7002"));
        c.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
        c.setFecharCargaAutomaticamente(true);
        ASSERT_EQ(cargas->AdicionarCarga(&c)->CodigoMensagem(), 200);
        auto s = GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
        primeiro = de(s->EnviarArquivoXMLNFe(arquivoNFe(K1, 1, DEST1))).objeto;
        ASSERT_EQ(de(s->EnviarStreamImagemCanhoto(kPng)).codigo, 200);
        ASSERT_EQ(de(s->EnviarImagemCanhoto(QString(), QString(), 0, 0, QStringLiteral("IMG-000001"), nullptr, K1, 1, 1, EMITENTE)).codigo, 200);
        std::unique_ptr<Protocolos4> p(protocolo(5001, 7001));
        std::unique_ptr<TokenNF2> t(token(primeiro));
        ASSERT_EQ(de(s->IntegrarNotasFiscais(p.get(), {t.get()})).codigo, 200);
    }
    TmsSimulator sim(estado);
    // The service is obtained anew from the second simulator's own URL; the one used before ended
    // with the block.
    auto s = GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
    // The invoice, its token, its binding and its stub image are still the service's.
    EXPECT_EQ(de(s->EnviarArquivoXMLNFe(arquivoNFe(K1, 1, DEST1))).codigo, 500);
    EXPECT_EQ(de(s->EnviarArquivoXMLNFe(arquivoNFe(K1, 1, DEST1))).objeto, primeiro);
    EXPECT_EQ(de(s->BuscarNotasFiscaisVinculadas(5001, 7001, QString(), 0, 10)).objeto, QStringLiteral("0017#9001 (1)"));
    EXPECT_EQ(de(s->BuscarCanhoto(9001)).objeto, QStringLiteral("png:") + QString::fromLatin1(kPng.toHex()));
    std::unique_ptr<Protocolos4> p(protocolo(5001, 7001));
    std::unique_ptr<TokenNF2> t(token(primeiro));
    EXPECT_EQ(de(s->IntegrarNotasFiscais(p.get(), {t.get()})).codigo, 500);
    // New loads, orders, invoices and images go on from the numbers already given.
    auto cargas = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
    tms::cargas::CargaIntegracao2 c;
    c.setNumeroCarga(QStringLiteral("7003"));
    c.setNumeroPedidoEmbarcador(QStringLiteral("1"));
    const auto r = cargas->AdicionarCarga(&c);
    // Checked before the two reads through Objeto() below. The numbers before the restart were
    // 5001 and 7001, so the next ones are 5002 and 7002.
    ASSERT_TRUE(r && r->Objeto());
    EXPECT_EQ(r->Objeto()->protocoloIntegracaoCarga(), 5002);
    EXPECT_EQ(r->Objeto()->protocoloIntegracaoPedido(), 7002);
    // The two refused sends of K1 above used up no number, so K2 gets the second token.
    EXPECT_EQ(de(s->EnviarArquivoXMLNFe(arquivoNFe(K2, 2, DEST1))).objeto, QStringLiteral("NFE-000002"));
    // The stub image sent before the restart was number 1, and occurrences share that numbering,
    // so this one is 2.
    EXPECT_EQ(de(s->EnviarStreamImagemOcorrencia(kPng)).objeto, QStringLiteral("OCO-000002"));
}
