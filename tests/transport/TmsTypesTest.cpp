// The invoice service's data objects: enumerations by identifier, the parties and vehicles
// written and read back (nested, recursive, lists, nil), the reader's tolerance of prefixes and
// absent members, culture-invariant numbers and the ownership of nested objects.
#include "net/Soap.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/INFe.h"

#include <QDomDocument>
#include <QLocale>
#include <gtest/gtest.h>

using namespace tms::nfe;

namespace {

// Expected namespaces are given by their last part, such as Dominio.ObjetosDeValor, and the
// library adds the data-contract prefix, so the checks and the library share one spelling of it.
QString dc(const char *ns) { return soap::DataContractNamespace(QString::fromUtf8(ns)); }

// Searches the invoice service's own table by type name. An unknown name gives nullptr: the table
// of cases below asserts on it, while the calls that follow the result directly with -> or * need
// the name to be there.
const soap::TEnumInfo *enumeracao(const char *name)
{
    const soap::TServiceInfo &s = ServicoINFe();
    // Wrapping the name in QByteArray makes == compare the characters; two const char pointers
    // would be compared as addresses.
    for (int i = 0; i < s.EnumCount; ++i)
        if (QByteArray(s.Enums[i]->Name) == name)
            return s.Enums[i];
    return nullptr;
}

// The service is a parameter because operations of both the invoice and the CT-e service are
// looked up. The result is a reference into that service's table, so a missing name cannot be told
// by null and throws instead, which fails the calling test.
const soap::TOperationInfo &operacao(const soap::TServiceInfo &s, const char *name)
{
    for (int i = 0; i < s.OperationCount; ++i)
        if (QByteArray(s.Operations[i].Name) == name)
            return s.Operations[i];
    throw Exception(QStringLiteral("sem operação"));
}

// Reads a document as a T. The parser is driven by T's type information but returns the common
// base, so the object it makes is a T and the static cast holds. Ownership passes from one
// unique_ptr to the other, and a parse error throws before anything is released.
template <class T>
std::unique_ptr<T> releia(const QByteArray &xml)
{
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

// Writes the object under the root element its own type names, which is what releia expects back.
// The root takes the wire name, not the C++ one: a Veiculo2 travels as Veiculo.
QByteArray escreve(const soap::TRemotable &o) { return soap::ObjectToXml(o, QString::fromUtf8(o.TypeInfo()->Namespace), QString::fromUtf8(o.TypeInfo()->XSName)); }

// Finds the first direct child by local name, whatever its prefix or namespace, so that callers
// can check the namespace themselves. With no match it gives a null element, on which a further
// filho or namespaceURI gives nothing, so nested calls fail in the comparison and do not crash.
QDomElement filho(const QDomElement &e, const QString &name)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.localName() == name)
            return c;
    return QDomElement();
}

// The vehicle comes back without an owner: the caller either keeps it in a smart pointer or hands
// it to a setter that adopts it. It starts as a trailer; a tractor has its type set again.
Veiculo2 *veiculo(const QString &placa)
{
    auto *v = new Veiculo2;
    v->setPlaca(placa);
    v->setTipoVeiculo(TipoVeiculo::Reboque);
    return v;
}

}  // namespace

TEST(TmsTypes, EveryEnumerationByItsIdentifier)
{
    const soap::TServiceInfo &s = ServicoINFe();
    // Fixes the size of the table, since the loop below checks just what the table lists and would
    // pass over a missing enumeration.
    EXPECT_EQ(s.EnumCount, 50);
    for (int i = 0; i < s.EnumCount; ++i) {
        const soap::TEnumInfo &e = *s.Enums[i];
        EXPECT_TRUE(QString::fromUtf8(e.Namespace).startsWith(dc("Dominio."))) << e.Name;
        // Ordinals run from 0 to Count - 1, and each must come back from its own text. Two values
        // sharing a text would fail here, as the second would be read as the first or the reverse.
        for (int v = 0; v < e.Count; ++v)
            EXPECT_EQ(soap::XSToEnum(e, soap::EnumToXS(e, v)), v) << e.Name << " " << e.Values[v];
        // Count is the first ordinal past the end. The two directions fail differently: writing an
        // unknown ordinal throws, while reading an unknown text returns -1, which the caller has
        // to check.
        EXPECT_THROW(soap::EnumToXS(e, e.Count), Exception);
        EXPECT_EQ(soap::XSToEnum(e, QStringLiteral("NaoExiste")), -1);
    }
    EXPECT_EQ(enumeracao("TipoEmbarcacao")->Count, 56);
    EXPECT_EQ(enumeracao("OrgaoEmissorRG")->Count, 17);
    EXPECT_EQ(QString::fromUtf8(enumeracao("OrgaoEmissorRG")->Namespace), dc("Dominio.ObjetosDeValor.Enumerador"));

    // Spellings as the service writes them, the C++ names the same.
    struct Case {
        // The type name finds the table, the ordinal comes from the C++ enumerator and the text is
        // the wire form, so a row fails when the enumerator and the table drift apart. The round
        // trip above cannot see that, because it uses the table alone.
        const char *enumeration;
        int ordinal;
        const char *text;
    };
    for (const Case &c : {Case{"TipoContaBanco", int(TipoContaBanco::Poupança), "Poupança"},
                          Case{"TipoEmbarcacao", int(TipoEmbarcacao::LançamentoDeLinhas), "LançamentoDeLinhas"},
                          Case{"TipoPropostaMultimodal", int(TipoPropostaMultimodal::TAkePayCabotagem), "TAkePayCabotagem"},
                          Case{"TipoPagamento", int(TipoPagamento::A_Pagar), "A_Pagar"},
                          Case{"ModalidadePagamentoFrete", int(ModalidadePagamentoFrete::A_Pagar), "A_Pagar"},
                          Case{"TipoComponenteFrete", int(TipoComponenteFrete::PISCONFIS), "PISCONFIS"},
                          Case{"TipoCobrancaMultimodal", int(TipoCobrancaMultimodal::CTEAquaviario), "CTEAquaviario"},
                          Case{"SituacaoDigitalizacaoCanhoto", int(SituacaoDigitalizacaoCanhoto::AgAprovocao), "AgAprovocao"},
                          Case{"SituacaoFilial", int(SituacaoFilial::SemSitaucao), "SemSitaucao"},
                          Case{"ParametroRateioFormula", int(ParametroRateioFormula::porFracionadaMetroCubico), "porFracionadaMetroCubico"}}) {
        const soap::TEnumInfo *e = enumeracao(c.enumeration);
        // ASSERT leaves the test here, before the pointer is followed.
        ASSERT_TRUE(e) << c.enumeration;
        EXPECT_EQ(soap::EnumToXS(*e, c.ordinal), QString::fromUtf8(c.text));
        EXPECT_EQ(soap::XSToEnum(*e, QString::fromUtf8(c.text)), c.ordinal);
    }
    // Never smoothed on reading either.
    EXPECT_EQ(soap::XSToEnum(*enumeracao("TipoContaBanco"), QStringLiteral("Poupanca")), -1);
    EXPECT_EQ(soap::XSToEnum(*enumeracao("TipoPropostaMultimodal"), QStringLiteral("TakePayCabotagem")), -1);

    // On the wire: set (even to the first value) written, unset absent, read back the same.
    Pessoa2 p;
    // Presence is kept apart from the value: an enumeration member that was never set must not go
    // out as its first value.
    EXPECT_FALSE(escreve(p).contains("IndicadorIE"));
    p.setIndicadorIE(IndicadorIE::ContribuinteICMS);
    auto *banco = new DadosBancarios2;
    banco->setTipoContaBanco(TipoContaBanco::Poupança);
    // From here p owns banco and destroys it, so there is no delete for it in the test.
    p.setDadosBancarios(banco);
    const QByteArray xml = escreve(p);
    // Searching from the closing bracket of the start tag leaves out the element's prefix, which
    // the writer chooses.
    EXPECT_TRUE(xml.contains(">ContribuinteICMS</"));
    EXPECT_TRUE(xml.contains(QStringLiteral(">Poupança</").toUtf8()));
    const auto lida = releia<Pessoa2>(xml);
    EXPECT_TRUE(lida->IndicadorIE_Specified());
    EXPECT_EQ(lida->IndicadorIE(), IndicadorIE::ContribuinteICMS);
    EXPECT_EQ(lida->DadosBancarios()->TipoContaBanco(), TipoContaBanco::Poupança);
    // TipoPessoa was never set, so it was not written, and reading must not mark it as given.
    EXPECT_FALSE(lida->TipoPessoa_Specified());
    TokenNF2 token;
    token.setTipoNotaFiscalIntegrada(TipoNotaFiscalIntegrada::Faturamento);
    EXPECT_TRUE(escreve(token).contains(">Faturamento</"));

    // An identifier the enumeration does not have is refused with its text.
    QByteArray errado = xml;
    // Only the text changes, so the document stays well formed and the refusal can come from the
    // enumeration alone. Were the text not found, errado would equal xml and the test would end at
    // FAIL.
    errado.replace(QStringLiteral(">Poupança<").toUtf8(), ">Poupanca<");
    try {
        // A try block is used in place of EXPECT_THROW because the message is checked too: it must
        // carry the refused text.
        releia<Pessoa2>(errado);
        FAIL() << "accepted";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Poupanca"))) << e.Message().toStdString();
    }
}

// The vehicle is built from its inner objects outwards, each handed to a setter that adopts it, so
// v ends up owning the whole tree. It is then written, read and written again, compared field by
// field, and finally its XML is inspected for namespaces and order.
TEST(TmsTypes, VehicleWithTrailersDriversAndOwnersRoundTrips)
{
    auto v = std::unique_ptr<Veiculo2>(veiculo(QStringLiteral("ABC1D23")));
    v->setTipoVeiculo(TipoVeiculo::Tracao);
    // An explicit zero, so that the checks below can tell a member set to 0 from one never set.
    v->setKilometragemAtual(0);
    v->setRNTC(QStringLiteral("12345678"));
    auto *capacidade = new soap::TXSDecimal;
    capacidade->SetAsDouble(1234.5);
    v->setCapacidadeMaximaTanque(capacidade);
    auto *reboque = veiculo(QStringLiteral("REB0001"));
    reboque->setOrdemReboque(1);
    // A trailer with a trailer of its own makes the type nest in itself: REB0002 belongs to
    // REB0001, while REB0003 is next to REB0001 in the outer list.
    reboque->setReboques({veiculo(QStringLiteral("REB0002"))});
    v->setReboques({reboque, veiculo(QStringLiteral("REB0003"))});

    auto *motorista = new Motorista2;
    motorista->setNome(QStringLiteral("João da Silva"));
    motorista->settipoMotorista(TipoMotorista::Terceiro);
    auto *contato = new MotoristaContato2;
    contato->setNome(QStringLiteral("Maria"));
    contato->setTipoParentesco(TipoParentesco::Esposo);
    motorista->setListaContatos({contato});
    auto *conta = new DadosBancarios2;
    conta->setNumeroConta(QStringLiteral("12345-6"));
    conta->setTipoContaBanco(TipoContaBanco::Poupança);
    auto *banco = new Banco2;
    banco->setCodigoBanco(QStringLiteral("341"));
    conta->setBanco(banco);
    motorista->setListaDadosBancarios({conta});
    v->setMotoristas({motorista});

    auto *equipamento = new Equipamento2;
    equipamento->setRenavan(QStringLiteral("00998877665"));
    equipamento->setHodometro(new soap::TXSDecimal(QStringLiteral("152000.25")));
    v->setEquipamentos({equipamento});
    auto *modelo = new Modelo2;
    auto *marca = new Marca2;
    marca->setDescricao(QStringLiteral("Volvo"));
    modelo->setMarca(marca);
    v->setModelo(modelo);
    auto *mv = new ModeloVeicular2;
    auto *divisao = new DivisaoCapacidadeModeloVeicular2;
    divisao->setColuna(2);
    divisao->setCapacidade(new soap::TXSDecimal(QStringLiteral("12.5")));
    auto *unidade = new UnidadeDeMedida2;
    unidade->setUnidadeMedida(UnidadeMedida::M3_ST);
    divisao->setUnidadeDeMedida(unidade);
    mv->setDivisaoCapacidade({divisao});
    v->setModeloVeicular(mv);
    auto *grupo = new GrupoPessoa2;
    auto *operacao = new TipoOperacao2;
    // The empty second string has to survive as an item; a reader that skipped empty elements
    // would return a list of one.
    operacao->setCNPJsDaOperacao({QStringLiteral("11222333000181"), QString()});
    operacao->setTipoPropostaMultimodal(TipoPropostaMultimodal::TAkePayCabotagem);
    grupo->setTiposOperacaoes({operacao});
    v->setGrupoPessoaSegmento(grupo);
    auto *dono = new Proprietario2;
    dono->setTipoTACVeiculo(TipoProprietarioVeiculo::TACAgregado);
    auto *transportador = new Empresa3;
    auto *certificado = new Certificado2;
    // The offset is in seconds: -3 * 3600 = -10800, written as -03:00. The expected text keeps
    // that offset; converted to UTC it would read 02:59 on 2 March.
    certificado->setDataFim(new soap::TXSDateTime(QDateTime(QDate(2027, 3, 1), QTime(23, 59, 0), Qt::OffsetFromUTC, -3 * 3600)));
    transportador->setCertificado(certificado);
    dono->setTransportadorTerceiro(transportador);
    v->setProprietario(dono);

    const QByteArray xml = escreve(*v);
    const auto lido = releia<Veiculo2>(xml);
    // Read back and written again it is the same message.
    EXPECT_EQ(escreve(*lido), xml);

    ASSERT_EQ(lido->Reboques().size(), 2);
    EXPECT_EQ(lido->Reboques()[0]->Placa(), QStringLiteral("REB0001"));
    ASSERT_EQ(lido->Reboques()[0]->Reboques().size(), 1);
    EXPECT_EQ(lido->Reboques()[0]->Reboques()[0]->Placa(), QStringLiteral("REB0002"));
    // Reading sets owners as the setters do, and the owner is the direct holder: REB0002 answers
    // to REB0001, not to the vehicle at the root.
    EXPECT_EQ(lido->Reboques()[0]->Reboques()[0]->Owner(), lido->Reboques()[0]);
    EXPECT_TRUE(lido->KilometragemAtual_Specified());
    EXPECT_EQ(lido->KilometragemAtual(), 0);
    EXPECT_FALSE(lido->Cor_Specified());
    EXPECT_FALSE(lido->Anexos_Specified());
    EXPECT_EQ(lido->CapacidadeMaximaTanque()->NativeToXS(), QStringLiteral("1234.5"));
    EXPECT_EQ(lido->Motoristas()[0]->ListaDadosBancarios()[0]->Banco()->CodigoBanco(), QStringLiteral("341"));
    EXPECT_EQ(lido->Motoristas()[0]->ListaContatos()[0]->TipoParentesco(), TipoParentesco::Esposo);
    EXPECT_EQ(lido->Motoristas()[0]->tipoMotorista(), TipoMotorista::Terceiro);
    EXPECT_EQ(lido->Equipamentos()[0]->Hodometro()->NativeToXS(), QStringLiteral("152000.25"));
    EXPECT_EQ(lido->ModeloVeicular()->DivisaoCapacidade()[0]->Coluna(), 2);
    EXPECT_EQ(lido->ModeloVeicular()->DivisaoCapacidade()[0]->UnidadeDeMedida()->UnidadeMedida(), UnidadeMedida::M3_ST);
    EXPECT_EQ(lido->GrupoPessoaSegmento()->TiposOperacaoes()[0]->CNPJsDaOperacao(), QStringList({QStringLiteral("11222333000181"), QString()}));
    EXPECT_EQ(lido->Proprietario()->TransportadorTerceiro()->Certificado()->DataFim()->NativeToXS(), QStringLiteral("2027-03-01T23:59:00-03:00"));

    // Members in the declaring type's namespace, their children in the member type's, list items
    // in the list type's, strings in the serialization arrays.
    QDomDocument doc;
    // The true turns on namespace processing; without it localName and namespaceURI would be empty
    // and filho would find nothing.
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement raiz = doc.documentElement();
    const QString frota = dc("Dominio.ObjetosDeValor.Embarcador.Frota"), carga = dc("Dominio.ObjetosDeValor.Embarcador.Carga");
    const QDomElement reboques = filho(raiz, QStringLiteral("Reboques"));
    EXPECT_EQ(reboques.namespaceURI(), frota);
    EXPECT_EQ(reboques.firstChildElement().localName(), QStringLiteral("Veiculo"));
    EXPECT_EQ(reboques.firstChildElement().namespaceURI(), frota);
    const QDomElement motoristas = filho(raiz, QStringLiteral("Motoristas"));
    // The list element and its items can differ in namespace: Motoristas is a member of the
    // vehicle and takes the fleet namespace, while the Motorista inside it belongs to the load
    // namespace of its own type.
    EXPECT_EQ(motoristas.namespaceURI(), frota);
    EXPECT_EQ(motoristas.firstChildElement().localName(), QStringLiteral("Motorista"));
    EXPECT_EQ(motoristas.firstChildElement().namespaceURI(), carga);
    EXPECT_EQ(filho(motoristas.firstChildElement(), QStringLiteral("Nome")).namespaceURI(), carga);
    const QDomElement cnpjs = filho(filho(filho(filho(raiz, QStringLiteral("GrupoPessoaSegmento")), QStringLiteral("TiposOperacaoes")),
                                          QStringLiteral("TipoOperacao")),
                                    QStringLiteral("CNPJsDaOperacao"));
    EXPECT_EQ(cnpjs.namespaceURI(), carga);
    EXPECT_EQ(cnpjs.firstChildElement().localName(), QStringLiteral("string"));
    EXPECT_EQ(cnpjs.firstChildElement().namespaceURI(), soap::SerializationArraysNamespace());
    // The element order is the member order (small letters after capitals).
    QStringList ordem;
    // Goes down to ListaContatos and back up to its parent, the driver element, then walks that
    // element's children in document order.
    for (QDomElement c = filho(motoristas.firstChildElement(), QStringLiteral("ListaContatos")).parentNode().firstChildElement(); !c.isNull();
         c = c.nextSiblingElement())
        ordem << c.localName();
    // The four members set on the driver, in an order that is not that of the setter calls, where
    // Nome and tipoMotorista came first. Members left unset do not appear.
    EXPECT_EQ(ordem, QStringList({"ListaContatos", "ListaDadosBancarios", "Nome", "tipoMotorista"}));
}

TEST(TmsTypes, NilMembersAreReadAndWrittenAsNil)
{
    // Several cases in one document: nil marked through a prefix other than xsi, an unknown
    // element Reboques2 to be skipped, an empty Placa, and Reboques given twice, first nil and
    // then with two items, where the later one counts.
    const QByteArray xml = R"(<v:Veiculo xmlns:v="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota"
 xmlns:n="http://www.w3.org/2001/XMLSchema-instance"><v:Cor n:nil="true"/><v:Modelo n:nil="true"/><v:PossuiTagValePedagio n:nil="true"/>
<v:Reboques n:nil="true"/><v:Reboques2>x</v:Reboques2><v:Placa></v:Placa><v:Reboques><v:Veiculo n:nil="true"/><v:Veiculo><v:Placa>R1</v:Placa></v:Veiculo></v:Reboques></v:Veiculo>)";
    const auto v = releia<Veiculo2>(xml);
    // Nil is not the same as absent: the member counts as given, with an empty string or a null
    // pointer as its value.
    EXPECT_TRUE(v->Cor_Specified());
    EXPECT_EQ(v->Cor(), QString());
    EXPECT_TRUE(v->Modelo_Specified());
    EXPECT_EQ(v->Modelo(), nullptr);
    EXPECT_TRUE(v->PossuiTagValePedagio_Specified());
    EXPECT_TRUE(v->Placa_Specified());
    ASSERT_EQ(v->Reboques().size(), 2);
    // A nil item keeps its place as a null pointer, so code going through such a list has to check
    // each entry.
    EXPECT_EQ(v->Reboques()[0], nullptr);
    EXPECT_EQ(v->Reboques()[1]->Placa(), QStringLiteral("R1"));
    const QByteArray again = escreve(*v);
    // QString() compares equal to any empty string, so the checks on reading cannot tell Cor (nil)
    // from Placa (empty). The written form does: Cor goes out as nil, Placa as an empty element.
    EXPECT_TRUE(again.contains(":Cor xsi:nil=\"true\"/>")) << again.toStdString();
    EXPECT_TRUE(again.contains(":Modelo xsi:nil=\"true\"/>"));
    EXPECT_TRUE(again.contains(":PossuiTagValePedagio xsi:nil=\"true\"/>"));
    EXPECT_TRUE(again.contains(":Veiculo xsi:nil=\"true\"/>"));
    EXPECT_TRUE(again.contains(":Placa></NS1:Placa>")) << again.toStdString();

    // A value element that may not be nil is left out rather than written nil.
    Veiculo2 semTanque;
    semTanque.setCapacidadeMaximaTanque(nullptr);
    // Being specified does not guarantee being written: a decimal set to null is marked as given,
    // yet its element is left out.
    EXPECT_TRUE(semTanque.CapacidadeMaximaTanque_Specified());
    EXPECT_FALSE(escreve(semTanque).contains("CapacidadeMaximaTanque"));
}

TEST(TmsTypes, ReplyWrapperAndPageReadWhateverThePrefixes)
{
    // The operation tells the parser which reply element to expect, which result to look for
    // inside it and which type to build.
    const soap::TOperationInfo &op = operacao(ServicoINFe(), "BuscarCargasAguardandoNotasFiscais");
    const QByteArray reply = R"(<?xml version="1.0" encoding="utf-8"?>
<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Header/><env:Body>
<t:BuscarCargasAguardandoNotasFiscaisResponse xmlns:t="http://tempuri.org/">
<t:BuscarCargasAguardandoNotasFiscaisResult xmlns:z="http://schemas.datacontract.org/2004/07/ZAZ.WebService" xmlns:xi="http://www.w3.org/2001/XMLSchema-instance">
<z:CodigoMensagem>200</z:CodigoMensagem><z:DataRetorno>17/12/2026 08:00:00</z:DataRetorno><z:Mensagem xi:nil="true"/>
<z:Objeto><z:Itens xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
<c:Protocolos><c:Remetente><p:RazaoSocial xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas">Açougue Central</p:RazaoSocial></c:Remetente>
<c:protocoloIntegracaoCarga>5001</c:protocoloIntegracaoCarga><c:protocoloIntegracaoPedido>7001</c:protocoloIntegracaoPedido></c:Protocolos>
<c:Protocolos><c:protocoloIntegracaoCarga>5002</c:protocoloIntegracaoCarga><z:protocoloIntegracaoPedido>9</z:protocoloIntegracaoPedido></c:Protocolos>
<c:Outro>ignorado</c:Outro></z:Itens><z:NumeroTotalDeRegistro>41</z:NumeroTotalDeRegistro></z:Objeto>
<z:Status>true</z:Status><z:Novo>ignorado</z:Novo></t:BuscarCargasAguardandoNotasFiscaisResult></t:BuscarCargasAguardandoNotasFiscaisResponse>
</env:Body></env:Envelope>)";
    std::unique_ptr<soap::TRemotable> lido = soap::ParseTypedResponse(reply, op);
    ASSERT_TRUE(lido);
    // The parser returns the common base; the dynamic cast also checks that the operation leads to
    // this reply type, giving null for any other.
    auto *r = dynamic_cast<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2 *>(lido.get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->CodigoMensagem(), 200);
    EXPECT_EQ(r->DataRetorno(), QStringLiteral("17/12/2026 08:00:00"));
    EXPECT_TRUE(r->Mensagem_Specified());
    EXPECT_EQ(r->Mensagem(), QString());
    EXPECT_TRUE(r->Status());
    ASSERT_TRUE(r->Objeto());
    // The total is the number the service sent, taken as it stands: 41 here, although the page
    // holds two items.
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 41);
    const QList<Protocolos4 *> itens = r->Objeto()->Itens();
    // Outro stands inside Itens but is not an item of the list's type, so it is skipped and does
    // not count.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->protocoloIntegracaoCarga(), 5001);
    EXPECT_EQ(itens[0]->Remetente()->RazaoSocial(), QStringLiteral("Açougue Central"));
    EXPECT_FALSE(itens[0]->Destinatario_Specified());
    EXPECT_FALSE(itens[0]->Remetente()->CNAE_Specified());
    // A member in another type's namespace is no member of this one.
    EXPECT_FALSE(itens[1]->protocoloIntegracaoPedido_Specified());

    // An absent or nil result gives no object; a different reply element is refused.
    QByteArray semResultado = reply;
    // replace changes the start and the end tag alike, so the XML stays well formed. A missing
    // result gives a null pointer, whereas the wrong reply element below throws.
    semResultado.replace("BuscarCargasAguardandoNotasFiscaisResult", "OutroResult");
    EXPECT_FALSE(soap::ParseTypedResponse(semResultado, op));
    QByteArray outra = reply;
    outra.replace("BuscarCargasAguardandoNotasFiscaisResponse", "OutraResponse");
    EXPECT_THROW(soap::ParseTypedResponse(outra, op), Exception);
    // Numbers are read culture-invariant and must be numbers.
    for (const char *bad : {"<z:NumeroTotalDeRegistro>4,1</z:NumeroTotalDeRegistro>", "<z:NumeroTotalDeRegistro>quarenta</z:NumeroTotalDeRegistro>",
                            "<z:NumeroTotalDeRegistro>99999999999</z:NumeroTotalDeRegistro>"}) {
        // Each pass starts from an unchanged copy of the reply. The three values are a decimal
        // comma, a word, and 99999999999, which is beyond the 2147483647 a 32-bit integer can
        // hold.
        QByteArray b = reply;
        b.replace("<z:NumeroTotalDeRegistro>41</z:NumeroTotalDeRegistro>", bad);
        EXPECT_THROW(soap::ParseTypedResponse(b, op), Exception) << bad;
    }

    // A page of plain values: items in the serialization arrays.
    const QByteArray ints = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
<BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResponse xmlns="http://tempuri.org/">
<BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult xmlns:a="http://schemas.datacontract.org/2004/07/ZAZ.WebService">
<a:CodigoMensagem>0</a:CodigoMensagem><a:Objeto><a:Itens xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
<b:int>7</b:int><b:int>-3</b:int></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto></BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult>
</BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResponse></s:Body></s:Envelope>)";
    // This operation comes from the CT-e service, and its reply uses the SOAP 1.1 envelope where
    // the one above used 1.2; the same parser has to take both.
    auto p = soap::ParseTypedResponse(ints, operacao(tms::cte::ServicoICTe(), "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"));
    auto *pagina = dynamic_cast<tms::cte::RetornoOfPaginacaoOfint51p1vPsU2 *>(p.get());
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->CodigoMensagem(), 0);
    // The reply has no Status element, so the member must stay unspecified and not pass for a
    // false that was sent.
    EXPECT_FALSE(pagina->Status_Specified());
    EXPECT_EQ(pagina->Objeto()->Itens(), QList<int>({7, -3}));
}

TEST(TmsTypes, NumbersAndDatesAreCultureInvariant)
{
    // Brazilian Portuguese writes a decimal comma and groups thousands with points, so a
    // conversion that followed the default locale would give 1234,5 and be caught.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Case {
        soap::TXSKind kind;
        soap::TArg value;
        const char *text;
    };
    for (const Case &c : {Case{soap::TXSKind::Long, qint64(-9007199254740993LL), "-9007199254740993"},
                          Case{soap::TXSKind::Int, qint64(1234567), "1234567"},
                          Case{soap::TXSKind::Double, 1234.5, "1234.5"},
                          Case{soap::TXSKind::Double, 0.1, "0.1"},
                          Case{soap::TXSKind::Double, -1e21, "-1e+21"},
                          Case{soap::TXSKind::Double, std::numeric_limits<double>::infinity(), "INF"},
                          Case{soap::TXSKind::Boolean, qint64(0), "false"}}) {
        // A member with just a name and a kind is enough to write a plain value, so the formatting
        // is tested without any service type.
        const soap::TMemberInfo m{"v", c.kind, false, nullptr, nullptr, nullptr, nullptr};
        QByteArray out;
        soap::TSOAPWriter w(&out);
        // WriteValue gives the text alone, so the element is opened and closed around it. With no
        // namespace the tag has no prefix and the output can be compared whole.
        w.StartElement(QString(), QStringLiteral("v"));
        soap::WriteValue(w, m, c.value);
        w.EndElement();
        EXPECT_EQ(out, QByteArray("<v>") + c.text + "</v>") << c.text;
    }
    bool ok = false;
    // ok starts false here, so the true has to come from the call; it is then still true when the
    // comma is tried, so the false has to come from that call.
    EXPECT_EQ(soap::XSToDouble(QStringLiteral("1234.5"), &ok), 1234.5);
    EXPECT_TRUE(ok);
    soap::XSToDouble(QStringLiteral("1234,5"), &ok);
    EXPECT_FALSE(ok);

    soap::TXSDecimal d;
    d.SetAsDouble(1234567.891);
    EXPECT_EQ(d.NativeToXS(), QStringLiteral("1234567.891"));
    // A decimal is written out in full digits, unlike the double above, which may use an exponent
    // (-1e+21). Reading follows the same rule and refuses 1e5.
    d.SetAsDouble(1e20);
    EXPECT_EQ(d.NativeToXS(), QStringLiteral("100000000000000000000"));
    for (const char *bad : {"1,5", "1e5", "", "1.2.3", "abc"})
        EXPECT_THROW(d.XSToNative(QString::fromLatin1(bad)), Exception) << bad;
    d.XSToNative(QStringLiteral("-0.50"));
    EXPECT_EQ(d.AsDouble(), -0.5);

    soap::TXSDateTime t;
    t.XSToNative(QStringLiteral("2026-12-17T08:30:15.1234567-03:00"));
    // 08:30:15 at -03:00 is 11:30:15 UTC, and the seven-digit fraction .1234567 is cut to the 123
    // milliseconds QTime can hold.
    EXPECT_EQ(t.AsDateTime().toUTC(), QDateTime(QDate(2026, 12, 17), QTime(11, 30, 15, 123), Qt::UTC));
    t.SetAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // A UTC time ends in Z, and a time with no milliseconds is written without a fraction.
    EXPECT_EQ(t.NativeToXS(), QStringLiteral("2026-01-02T03:04:05Z"));
    EXPECT_THROW(t.XSToNative(QStringLiteral("17/12/2026")), Exception);
    // Well formed but not a real day: the calendar is checked as well as the pattern.
    EXPECT_THROW(t.XSToNative(QStringLiteral("2026-02-30T00:00:00")), Exception);
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow. The EXPECT checks do not leave the test, so a failed one still gets here.
    QLocale::setDefault(QLocale::c());
}

TEST(TmsTypes, NoObjectIsOwnedTwice)
{
    auto v = std::make_unique<Veiculo2>();
    auto *reboque = veiculo(QStringLiteral("R1"));
    v->setReboques({reboque});
    EXPECT_EQ(reboque->Owner(), v.get());

    // Another owner, another member of the same owner, the object itself or its owner: refused.
    Veiculo2 outro;
    // A refusal must come before any change: outro stays without the list, and reboque still
    // belongs to v, as the later steps need.
    EXPECT_THROW(outro.setReboques({reboque}), Exception);
    EXPECT_FALSE(outro.Reboques_Specified());
    auto *modelo = new Modelo2;
    v->setModelo(modelo);
    Veiculo2 terceiro;
    EXPECT_THROW(terceiro.setModelo(modelo), Exception);
    // The trailer would own the vehicle that owns it, a cycle in which destroying either would
    // reach the other again.
    EXPECT_THROW(reboque->setReboques({v.get()}), Exception);
    EXPECT_THROW(v->setReboques({v.get()}), Exception);
    auto *solto = veiculo(QStringLiteral("R2"));
    // One object twice in the same list would be destroyed twice. The list is refused as a whole
    // before anything is adopted, so solto has no owner and can still be given to v below.
    EXPECT_THROW(v->setReboques({solto, solto}), Exception);
    EXPECT_EQ(solto->Owner(), nullptr);
    auto *grupo = new GrupoPessoa2;
    v->setGrupoPessoaSegmento(grupo);
    Pessoa2 pessoa;
    // Ownership is checked across types as well: the group held by a vehicle cannot also be given
    // to a person.
    EXPECT_THROW(pessoa.setGrupoPessoa(grupo), Exception);

    // Setting the list again keeps what it still holds and destroys what it dropped.
    v->setReboques({solto, reboque});
    // solto is destroyed by this call, and its pointer must not be used afterwards. Reading the
    // plate below shows that reboque, found in both lists, was kept.
    v->setReboques({reboque});
    EXPECT_EQ(v->Reboques(), QList<Veiculo2 *>({reboque}));
    EXPECT_EQ(reboque->Placa(), QStringLiteral("R1"));
    // Setting the same object again changes nothing; another one destroys the first.
    v->setModelo(modelo);
    // Setting the pointer already held must not destroy it first, or the member would be left
    // pointing at a dead object.
    EXPECT_EQ(v->Modelo(), modelo);
    // Destroys the first model, so modelo must not be used from here on.
    v->setModelo(new Modelo2);
    // An owned object destroyed on its own leaves its owner.
    delete reboque;
    EXPECT_TRUE(v->Reboques().isEmpty());
    delete v->Modelo();
    EXPECT_EQ(v->Modelo(), nullptr);

    // A reply with a page of objects takes everything with it.
    const soap::TOperationInfo &op = operacao(ServicoINFe(), "BuscarCargasAguardandoNotasFiscais");
    QByteArray page = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><BuscarCargasAguardandoNotasFiscaisResponse "
                      "xmlns=\"http://tempuri.org/\"><BuscarCargasAguardandoNotasFiscaisResult xmlns:a=\"" + dc("ZAZ.WebService").toUtf8()
                      + "\" xmlns:c=\"" + dc("Dominio.ObjetosDeValor.WebService.Carga").toUtf8() + "\" xmlns:p=\""
                      + dc("Dominio.ObjetosDeValor.Embarcador.Pessoas").toUtf8() + "\" xmlns:l=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Localidade").toUtf8()
                      + "\" xmlns:d=\"" + dc("Dominio.ObjetosDeValor").toUtf8() + "\"><a:Objeto><a:Itens>";
    // Fifty items, each with a chain of sender, address, city and country, so that destroying the
    // reply goes through many objects at several depths.
    for (int i = 0; i < 50; ++i)
        page += "<c:Protocolos><c:Remetente><p:Endereco><l:Cidade><d:Pais><l:NomePais>Brasil</l:NomePais></d:Pais></l:Cidade></p:Endereco>"
                "</c:Remetente><c:protocoloIntegracaoCarga>" + QByteArray::number(i) + "</c:protocoloIntegracaoCarga></c:Protocolos>";
    page += "</a:Itens></a:Objeto></BuscarCargasAguardandoNotasFiscaisResult></BuscarCargasAguardandoNotasFiscaisResponse></s:Body></s:Envelope>";
    auto r = soap::ParseTypedResponse(page, op);
    auto *wrapper = static_cast<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2 *>(r.get());
    ASSERT_TRUE(wrapper && wrapper->Objeto());
    ASSERT_EQ(wrapper->Objeto()->Itens().size(), 50);
    // The last item, read down to the end of its chain, shows that the page was built to its full
    // depth before it is destroyed.
    EXPECT_EQ(wrapper->Objeto()->Itens()[49]->Remetente()->Endereco()->Cidade()->Pais()->NomePais(), QStringLiteral("Brasil"));
    // Destroying the reply here makes a double deletion show up inside this test. wrapper and the
    // items point into it and are dead afterwards.
    r.reset();
}
