// The invoice service's invoices, stubs, orders, products, freight values and voyages: the
// service against its hand-written contract list, full round trips, the ownership of the whole
// tree, an order as written, the two "NotaFiscal" types read each into its class, and the
// service's classes chosen over other services' of the same XML names.
#include "CargasPreenche.h"
#include "ContractList.h"
#include "TestSupport.h"
#include "TmsGolden.h"
#include "TmsTipoDeTeste.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"
#include "transport/tms/INFe.h"

#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

using namespace tms::nfe;

namespace {

QString dc(const char *ns) { return soap::DataContractNamespace(QString::fromUtf8(ns)); }

QString listaNFe() { return contract::FixtureText(QStringLiteral("transport/listas/INFe.lista")); }

QStringList diferencas(const QString &text) { return contract::Check(text, QStringLiteral("INFe.lista"), ServicoINFe()); }

QString junta(const QStringList &l) { return l.join(QLatin1Char('\n')); }



template <class T>
std::unique_ptr<T> releia(const QByteArray &xml)
{
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

QByteArray escreve(const soap::TRemotable &o) { return soap::ObjectToXml(o, QStringLiteral("http://tempuri.org/"), QStringLiteral("objeto")); }

// Objects that count their destruction, put at the far ends of a tree.
int g_destruidos = 0;
class PortoSonda final : public Porto2 {
public:
    ~PortoSonda() override { ++g_destruidos; }
};
class PessoaSonda final : public Pessoa2 {
public:
    ~PessoaSonda() override { ++g_destruidos; }
};
class VeiculoSonda final : public Veiculo2 {
public:
    ~VeiculoSonda() override { ++g_destruidos; }
};
class DecimalSonda final : public soap::TXSDecimal {
public:
    explicit DecimalSonda(const char *text) : soap::TXSDecimal(QString::fromUtf8(text)) {}
    ~DecimalSonda() override { ++g_destruidos; }
};

// A page as the service sends one (Itens of the list type, items named after the item type, the
// total), over the service's own list type of that name.
const soap::TTypeInfo &paginaDe(const char *listName, const char *item)
{
    const soap::TServiceInfo &s = ServicoINFe();
    const soap::TListInfo *lista = nullptr;
    for (int i = 0; i < s.ListCount; ++i)
        if (QByteArray(s.Lists[i]->Name) == listName)
            lista = s.Lists[i];
    return tipoDeTeste<1>("PaginaTeste", kNamespaceZaz,
                          {{"Itens", soap::TXSKind::List, true, nullptr, nullptr, lista, item},
                           {"NumeroTotalDeRegistro", soap::TXSKind::Int, false, nullptr, nullptr, nullptr, nullptr}});
}

}  // namespace

TEST(NFeTipos, ServiceMatchesItsContractList)
{
    const QString text = listaNFe();
    ASSERT_FALSE(text.isEmpty());
    QStringList errors;
    const contract::List l = contract::Read(text, QStringLiteral("INFe.lista"), &errors);
    EXPECT_TRUE(errors.isEmpty()) << junta(errors).toStdString();
    // Twelve, thirty-one and twenty-nine types and ten replies with five pages; fifty
    // enumerations; eight, eleven, nine and two lists; the thirty-four operations.
    EXPECT_EQ(l.types.size(), 12 + 31 + 29 + 10 + 5);
    ASSERT_EQ(l.operations.size(), 34);
    EXPECT_EQ(l.operations.first().name, QStringLiteral("BuscarNotasFiscaisVinculadas"));
    EXPECT_EQ(l.operations.last().name, QStringLiteral("VincularNotaFiscal"));
    EXPECT_EQ(l.enums.size(), 50);
    EXPECT_EQ(l.lists.size(), 8 + 11 + 9 + 2);
    const QStringList d = contract::Compare(l, contract::FromService(ServicoINFe()));
    EXPECT_TRUE(d.isEmpty()) << junta(d).toStdString();
}

TEST(NFeTipos, AlteredCopiesOfTheListShowTheirDifference)
{
    const QString text = listaNFe();
    struct Case {
        const char *from, *to, *expected;
    } cases[] = {
        // two members of the order swapped
        {"  ExecaoCap boolean?\n  Expedidor `Pessoa2`\n", "  Expedidor `Pessoa2`\n  ExecaoCap boolean?\n", "Pedido2: membro fora de ordem: ExecaoCap"},
        // the stub in the namespace of the order's invoice
        {"type Canhoto2 Canhoto Dominio.ObjetosDeValor.Embarcador.NFe", "type Canhoto2 Canhoto Dominio.ObjetosDeValor.WebService.Carga",
         "Canhoto2: namespace http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga, no serviço "
         "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe"},
        // a type the service lacks, and one the list lacks
        {"type CanhotoNotaFiscal2 CanhotoNotaFiscal", "type CanhotoNotaFiscal3 CanhotoNotaFiscal", "tipo ausente do serviço: CanhotoNotaFiscal3"},
        {"type CanhotoNotaFiscal2 CanhotoNotaFiscal", "type CanhotoNotaFiscal3 CanhotoNotaFiscal", "tipo a mais no serviço: CanhotoNotaFiscal2"},
        // the spellings kept as the service writes them
        {"  DencidadeProduto decimal", "  DensidadeProduto decimal", "Container2: membro ausente do serviço: DensidadeProduto"},
        {"  DataHoraCriacaoEmbrcador string", "  DataHoraCriacaoEmbarcador string", "NotaFiscal4: membro a mais no serviço: DataHoraCriacaoEmbrcador"},
        // nillable marks and element classes
        {"  Imuno int?", "  Imuno int", "Produto2.Imuno: nulável não, no serviço sim"},
        {"element NotaFiscal2", "", "NotaFiscal4: classe do elemento NotaFiscal, no serviço NotaFiscal2"},
        // the order's product list items
        {"ProdutosPedido list of `Produto2` (item \"Produto\")", "ProdutosPedido list of `Produto2` (item \"Produtos\")",
         "Pedido2.ProdutosPedido: item \"Produtos\", no serviço \"Produto\""},
        // a reply's payload and a page's items
        {"  Objeto `RetornoSolicitacaoCancelamento`", "  Objeto string", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2.Objeto: tipo string"},
        {"Itens list of `CanhotoAvulso2` (item \"CanhotoAvulso\")", "Itens list of `CanhotoAvulso2` (item \"Canhoto\")",
         "PaginacaoOfCanhotoAvulso6G1AQy_Sx2.Itens: item \"Canhoto\", no serviço \"CanhotoAvulso\""},
        // two parameters of an operation swapped
        {"  numeroNota int\n  serieNota int\n", "  serieNota int\n  numeroNota int\n", "EnviarImagemCanhoto: parâmetro fora de ordem: numeroNota"},
        // a parameter's namespace, nillable mark, item name and type
        {"  imagem bytes in @message\n\noperation EnviarImagemCanhotoLeituraOCR", "  imagem bytes\n\noperation EnviarImagemCanhotoLeituraOCR",
         "EnviarStreamImagemCanhoto(imagem): namespace nenhum, no serviço http://schemas.microsoft.com/Message"},
        {"  dataEntregaNotaCliente dateTime, nillable", "  dataEntregaNotaCliente dateTime", "EnviarImagemCanhoto(dataEntregaNotaCliente): nulável não, no serviço sim"},
        {"  taraContainer decimal", "  taraContainer decimal, nillable", "EnvioNFeColeta(taraContainer): nulável sim, no serviço não"},
        {"(item \"NotaFiscalChave\")", "(item \"NotaFiscalChaves\")", "VincularNotaFiscal(listaNotasFiscaisChaves): item \"NotaFiscalChaves\""},
        {"  protocoloNotaFiscal int", "  protocoloNotaFiscal string, nillable", "ExcluirNotaFiscal(protocoloNotaFiscal): tipo string, no serviço int"},
        // the reply class, the operations' order and names as the service writes them
        {"operation IntegrarNotaFiscal RetornoOfint2", "operation IntegrarNotaFiscal RetornoOfboolean2",
         "IntegrarNotaFiscal: resposta RetornoOfboolean2, no serviço RetornoOfint2"},
        {"operation EnvioNFeColeta", "operation EnvioNFEColeta", "operação ausente do serviço: EnvioNFEColeta"},
        {"operation IntegrarNotasFiscaisComAverbacaoeValePedagio", "operation IntegrarNotasFiscaisComAverbacaoEValePedagio",
         "operação a mais no serviço: IntegrarNotasFiscaisComAverbacaoeValePedagio"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(text.contains(QString::fromUtf8(c.from))) << c.from;
        const QStringList d = diferencas(QString(text).replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to)));
        EXPECT_TRUE(contract::Reports(d, QString::fromUtf8(c.expected))) << c.expected << "\n" << junta(d).toStdString();
    }

    // Two operations swapped in the interface's order.
    QString trocada = text;
    const int a = int(trocada.indexOf(QLatin1String("operation SolicitarNotasFiscais")));
    const int b = int(trocada.indexOf(QLatin1String("operation BuscarCanhotosAvulsos")));
    ASSERT_TRUE(a > 0 && b > a);
    const QString bloco = trocada.mid(a, b - a);
    trocada.remove(a, b - a);
    const int depois = int(trocada.indexOf(QLatin1String("operation BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario")));
    trocada.insert(depois, bloco);
    const QStringList d = diferencas(trocada);
    EXPECT_TRUE(contract::Reports(d, QStringLiteral("interface: operação fora de ordem: BuscarCanhotosAvulsos"))) << junta(d).toStdString();
}

TEST(NFeTipos, FullyFilledInvoiceAndOrderRoundTrip)
{
    for (const soap::TTypeInfo *t : {&NotaFiscal4::StaticTypeInfo(), &Pedido2::StaticTypeInfo()}) {
        std::unique_ptr<soap::TRemotable> o(t->Create());
        int seed = 0;
        preenche(*o, 2, seed);
        const QByteArray xml = escreve(*o);
        const std::unique_ptr<soap::TRemotable> back = soap::XmlToObject(xml, *t);
        for (int i = 0; i < t->MemberCount; ++i)
            EXPECT_TRUE(back->IsSpecified(i)) << t->ClassName << "." << t->Members[i].Name;
        EXPECT_EQ(escreve(*back), xml) << t->ClassName;
    }

    // The order's own parts, read back into their classes.
    Pedido2 p;
    int seed = 0;
    preenche(p, 2, seed);
    const auto lido = releia<Pedido2>(escreve(p));
    ASSERT_EQ(lido->Produtos().size(), 2);
    ASSERT_EQ(lido->ProdutosPedido().size(), 2);
    EXPECT_EQ(lido->ProdutosPedido()[0]->ProdutoLotes()[0]->DataValidade()->NativeToXS(),
              p.ProdutosPedido()[0]->ProdutoLotes()[0]->DataValidade()->NativeToXS());
    EXPECT_EQ(lido->ProdutosPedido()[0]->Owner(), lido.get());
    EXPECT_EQ(lido->CNPJsDestinatariosNaoAutorizados(), p.CNPJsDestinatariosNaoAutorizados());
    EXPECT_EQ(lido->TipoCargaEmbarcador()->CNPJsDoTipoCargaNoEmbarcador(), p.TipoCargaEmbarcador()->CNPJsDoTipoCargaNoEmbarcador());
    EXPECT_EQ(lido->TipoOperacao()->CNPJsDaOperacao(), p.TipoOperacao()->CNPJsDaOperacao());
    EXPECT_EQ(lido->ValorFrete()->ICMS()->Aliquota()->NativeToXS(), p.ValorFrete()->ICMS()->Aliquota()->NativeToXS());
    EXPECT_TRUE(lido->ValorFrete()->ICMS()->Aliquota()->NativeToXS().endsWith(QLatin1String(".123456789012345678")));
    EXPECT_EQ(lido->ValorFrete()->ISS()->ValorISS()->NativeToXS(), p.ValorFrete()->ISS()->ValorISS()->NativeToXS());
    EXPECT_EQ(lido->ValorFrete()->ComponentesAdicionais()[0]->ValorComponente()->NativeToXS(),
              p.ValorFrete()->ComponentesAdicionais()[0]->ValorComponente()->NativeToXS());
    EXPECT_NE(lido->Viagem(), lido->ViagemLongoCurso());
    EXPECT_EQ(lido->ViagemLongoCurso()->Schedules()[0]->DataDeadLine(), p.ViagemLongoCurso()->Schedules()[0]->DataDeadLine());
    EXPECT_EQ(lido->TerminalPortoOrigem()->Porto()->Descricao(), p.TerminalPortoOrigem()->Porto()->Descricao());
    EXPECT_EQ(lido->NotasFiscais()[0]->DataEmissao()->NativeToXS(), p.NotasFiscais()[0]->DataEmissao()->NativeToXS());
    EXPECT_EQ(lido->ExecaoCap(), p.ExecaoCap());
    EXPECT_EQ(lido->EmpresaResponsavel()->TypeInfo(), &Empresa4::StaticTypeInfo());
    EXPECT_EQ(lido->TransportadoraEmitentePedido()->TypeInfo(), &Empresa3::StaticTypeInfo());
}

TEST(NFeTipos, DestroyingAnInvoiceOrAnOrderFreesTheWholeTree)
{
    g_destruidos = 0;
    {
        auto p = std::make_unique<Pedido2>();
        p->setPortoOrigem(new PortoSonda);
        // A port shared by two members is two objects: the same one is refused by the second.
        EXPECT_THROW(p->setPortoDestino(p->PortoOrigem()), Exception);
        p->setPortoDestino(new PortoSonda);
        p->setPesoBruto(new DecimalSonda("1250.75"));
        auto *viagem = new Viagem2;
        viagem->setPortoAtracacao(new PortoSonda);
        auto *escala = new Schedule2;
        escala->setPortoAtracacao(new PortoSonda);
        auto *terminal = new TerminalPorto2;
        terminal->setPorto(new PortoSonda);
        terminal->setTerminal(new PessoaSonda);
        escala->setTerminalAtracacao(terminal);
        viagem->setSchedules({escala});
        p->setViagemLongoCurso(viagem);
        auto *transbordo = new Transbordo2;
        transbordo->setPorto(new PortoSonda);
        p->setTransbordo({new Transbordo2, transbordo});
        auto *frete = new FreteValor2;
        auto *icms = new ICMS2;
        icms->setAliquota(new DecimalSonda("12"));
        frete->setICMS(icms);
        auto *componente = new ComponenteAdicional2;
        componente->setValorComponente(new DecimalSonda("3.5"));
        frete->setComponentesAdicionais({componente});
        p->setValorFrete(frete);
        auto *produto = new Produto2;
        auto *lote = new Lote2;
        lote->setQuantidadeLote(new DecimalSonda("10"));
        produto->setProdutoLotes({lote});
        auto *nota = new NotaFiscal3;
        nota->setEmitente(new PessoaSonda);
        nota->setProdutos({produto});
        p->setNotasFiscais({nota});
        p->setRemetente(new PessoaSonda);
        EXPECT_EQ(g_destruidos, 0);
    }
    EXPECT_EQ(g_destruidos, 6 + 3 + 4);  // ports, parties, decimals

    g_destruidos = 0;
    {
        auto n = std::make_unique<NotaFiscal4>();
        for (auto set : {&NotaFiscal4::setDestinatario, &NotaFiscal4::setEmitente, &NotaFiscal4::setExpedidor, &NotaFiscal4::setRecebedor,
                         &NotaFiscal4::setTomador})
            (n.get()->*set)(new PessoaSonda);
        auto *veiculo = new VeiculoSonda;
        veiculo->setReboques({new VeiculoSonda});
        n->setVeiculo(veiculo);
        auto *container = new Container2;
        container->setDencidadeProduto(new DecimalSonda("0.8"));
        n->setContaineres({container});
        auto *volume = new Volume2;
        volume->setPesoBruto(new DecimalSonda("2"));
        n->setVolumes({volume});
        n->setValorFrete(new DecimalSonda("99.90"));
        // Replacing a member destroys what it held.
        n->setValorFrete(new DecimalSonda("100"));
        EXPECT_EQ(g_destruidos, 1);
    }
    EXPECT_EQ(g_destruidos, 5 + 2 + 4);  // parties, vehicles, decimals
}

TEST(NFeTipos, OrderIsWrittenInItsMembersOrderAndNamespaces)
{
    Pedido2 p;
    p.setCNPJsDestinatariosNaoAutorizados({QStringLiteral("11222333000181")});
    p.setCodigoBooking(0);
    auto *destinatario = new Pessoa2;
    destinatario->setRazaoSocial(QString());
    p.setDestinatario(destinatario);
    p.setExecaoCap(true);
    auto *nota = new NotaFiscal3;
    nota->setNumero(0);
    nota->setDataEmissao(new soap::TXSDateTime(QDateTime(QDate(2026, 12, 17), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600)));
    p.setNotasFiscais({nota});
    p.setObservacao(QString());
    auto *porto = new Porto2;
    porto->setCodigo(7);
    p.setPortoOrigem(porto);
    auto *produto = new Produto2;
    produto->setCodigoProduto(QStringLiteral("P1"));
    p.setProdutosPedido({produto});
    auto *frete = new FreteValor2;
    auto *icms = new ICMS2;
    icms->setAliquota(new soap::TXSDecimal(QStringLiteral("12.00")));
    frete->setICMS(icms);
    p.setValorFrete(frete);
    auto *viagem = new Viagem2;
    viagem->setNumeroViagem(1);
    p.setViagemLongoCurso(viagem);
    const QByteArray xml = soap::ObjectToXml(p, QStringLiteral("http://tempuri.org/"), QStringLiteral("pedido"));
    // nfe_pedido.xml, checked line by line against the order's member list: the root (NS1) with its
    // xsi prefix; Pedido2's members in its order, each in Pedido2's namespace (NS2,
    // WebService.Carga): CNPJsDestinatariosNaoAutorizados with one "string" item in the
    // serialization arrays (NS3); CodigoBooking 0, present; Destinatario with RazaoSocial empty and
    // present, in Pessoa2's namespace (NS4, Embarcador.Pessoas); ExecaoCap before Expedidor;
    // NotasFiscais with one "NotaFiscal" item in ArrayOfNotaFiscal2's namespace (WebService.Carga,
    // NS2 again) holding DataEmissao and then Numero 0 in NotaFiscal3's (NS2); Observacao empty and
    // present; PortoOrigem with Codigo in Porto2's (NS5, Embarcador.Carga); ProdutosPedido with one
    // "Produto" item in ArrayOfProduto's namespace (NS6, Embarcador.Pedido) holding CodigoProduto;
    // ValorFrete with ICMS in FreteValor2's (NS7, Embarcador.Frete) and Aliquota, as its exact
    // text, in ICMS2's (NS8, Embarcador.ICMS); ViagemLongoCurso last, with NumeroViagem in Viagem2's
    // (Embarcador.Carga, NS5 declared again). No other member is written.
    if (qEnvironmentVariableIsSet("NFE_GOLDEN_OUT")) {
        QFile out(qEnvironmentVariable("NFE_GOLDEN_OUT"));
        if (out.open(QIODevice::WriteOnly))
            out.write(xml);
    }
    EXPECT_EQ(QString::fromUtf8(xml), golden(QStringLiteral("nfe_pedido.xml")));
}

TEST(NFeTipos, EachNotaFiscalIsReadIntoItsOwnClass)
{
    const QByteArray pagina = R"(<r xmlns="http://tempuri.org/" xmlns:a="http://schemas.datacontract.org/2004/07/ZAZ.WebService"
 xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe">
<b:NotaFiscal><b:Chave>35261211222333000181550010000000011000000017</b:Chave>
<b:Emitente xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas"><c:RazaoSocial>Frigorífico</c:RazaoSocial>
<c:Endereco xmlns:d="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade"><d:UF>TO</d:UF></c:Endereco></b:Emitente>
<b:Numero>0</b:Numero><b:Produtos xmlns:e="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido">
<e:Produto><e:MetroCubito>1.000000000000000001</e:MetroCubito></e:Produto></b:Produtos>
<b:Transportador xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas"><c:CNPJ>11222333000181</c:CNPJ></b:Transportador>
<b:Veiculo xmlns:f="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota"><f:Placa>ABC1D23</f:Placa></b:Veiculo>
</b:NotaFiscal><b:NotaFiscal><b:Chave>K2</b:Chave></b:NotaFiscal></a:Itens><a:NumeroTotalDeRegistro>41</a:NumeroTotalDeRegistro></r>)";
    // Every service registered its classes of these XML names before the reply is read.
    tms::cargas::RegistraICargas();
    tms::cte::RegistraICTe();
    tms::mdfe::RegistraIMDFe();
    RegistraINFe();
    for (const soap::TTypeInfo *outro : {&tms::cargas::Pessoa2::StaticTypeInfo(), &tms::cargas::Empresa3::StaticTypeInfo()}) {
        EXPECT_TRUE(soap::RemClassRegistry().IsRegistered(outro));
        EXPECT_NE(soap::RemClassRegistry().FindType(QString::fromUtf8(outro->Namespace), QString::fromUtf8(outro->XSName)), nullptr);
    }
    std::unique_ptr<soap::TRemotable> lida = soap::XmlToObject(pagina, paginaDe("ArrayOfNotaFiscal", "NotaFiscal"));
    const QList<NotaFiscal4 *> notas = soap::CastObjects<NotaFiscal4>(lida->SlotObjects(0));
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(lida->SlotInt(1), 41);
    EXPECT_EQ(notas[0]->TypeInfo(), &NotaFiscal4::StaticTypeInfo());
    EXPECT_EQ(notas[0]->Emitente()->TypeInfo(), &Pessoa2::StaticTypeInfo());
    EXPECT_EQ(dynamic_cast<tms::cargas::Pessoa2 *>(static_cast<soap::TRemotable *>(notas[0]->Emitente())), nullptr);
    EXPECT_EQ(notas[0]->Emitente()->Endereco()->TypeInfo(), &Endereco2::StaticTypeInfo());
    EXPECT_EQ(notas[0]->Transportador()->TypeInfo(), &Empresa3::StaticTypeInfo());
    EXPECT_EQ(notas[0]->Veiculo()->TypeInfo(), &Veiculo2::StaticTypeInfo());
    EXPECT_EQ(notas[0]->Produtos()[0]->TypeInfo(), &Produto2::StaticTypeInfo());
    EXPECT_EQ(notas[0]->Produtos()[0]->MetroCubito()->NativeToXS(), QStringLiteral("1.000000000000000001"));
    // An absent Numero stays unspecified; a Numero of 0 is specified.
    EXPECT_TRUE(notas[0]->Numero_Specified());
    EXPECT_EQ(notas[0]->Numero(), 0);
    EXPECT_FALSE(notas[1]->Numero_Specified());
    EXPECT_EQ(notas[1]->Numero(), 0);
    EXPECT_FALSE(notas[1]->Emitente_Specified());

    // An order's invoices: the other "NotaFiscal", with its date-time and its own members.
    const QByteArray pedido = R"(<p xmlns="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"
 xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><NotasFiscais><NotaFiscal><DataEmissao>2026-12-17T08:00:00-03:00</DataEmissao>
<Numero>0</Numero><Peso>12.5</Peso></NotaFiscal><NotaFiscal><Chave>K2</Chave><Volumes>3</Volumes></NotaFiscal></NotasFiscais></p>)";
    const auto p = releia<Pedido2>(pedido);
    const QList<NotaFiscal3 *> dele = p->NotasFiscais();
    ASSERT_EQ(dele.size(), 2);
    EXPECT_EQ(dele[0]->TypeInfo(), &NotaFiscal3::StaticTypeInfo());
    EXPECT_EQ(dele[0]->DataEmissao()->AsDateTime(), QDateTime(QDate(2026, 12, 17), QTime(11, 0), Qt::UTC));
    EXPECT_EQ(dele[0]->Peso()->NativeToXS(), QStringLiteral("12.5"));
    EXPECT_TRUE(dele[0]->Numero_Specified());
    EXPECT_FALSE(dele[1]->Numero_Specified());
    EXPECT_EQ(dele[1]->Volumes(), 3);
    // Element classes under the same XML names and namespaces.
    EXPECT_STREQ(NotaFiscal2().TypeInfo()->Namespace, NotaFiscal4::StaticTypeInfo().Namespace);
    EXPECT_STREQ(NotaFiscal().TypeInfo()->Namespace, NotaFiscal3::StaticTypeInfo().Namespace);
    EXPECT_STRNE(NotaFiscal3::StaticTypeInfo().Namespace, NotaFiscal4::StaticTypeInfo().Namespace);
}
