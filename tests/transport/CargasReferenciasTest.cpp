// The loads service's reference, freight-value and fleet records as they are written, read back
// and freed: nested and recursive records, arrays, nil and absent fields, and the contract's own
// types and names.
#include "TestSupport.h"
#include "CargasEscrita.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QDomDocument>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tms::cargas;
using namespace cargas_teste;

// The objects form a chain: the root border holds the other side, which holds the locality. Only
// the two inner objects carry the counter, so the root's own destruction adds nothing to it.
TEST(CargasReferencias, BorderOfTheOtherSideIsNestedAndFreedWithItsLocality)
{
    int liberados = 0;
    auto fora = std::make_unique<Fronteira2>();
    fora->setDescricao(QStringLiteral("Foz do Iguaçu"));
    auto *outroLado = new Vigia<Fronteira2>(&liberados);
    outroLado->setDescricao(QStringLiteral("Ciudad del Este"));
    auto *localidade = new Vigia<Localidade2>(&liberados);
    localidade->setDescricao(QStringLiteral("Alto Paraná"));
    outroLado->setLocalidade(localidade);
    fora->setFronteiraOutroLado(outroLado);

    QDomDocument doc;
    const QDomElement r = raiz(*fora, doc);
    // The root's own locality was never assigned and must not appear here, although the nested
    // border of the same class has one.
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Descricao"), QStringLiteral("FronteiraOutroLado")}));
    const QDomElement dentro = r.firstChildElement(QStringLiteral("FronteiraOutroLado"));
    EXPECT_EQ(dentro.namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.Logistica"));
    EXPECT_EQ(filhos(dentro), QStringList({QStringLiteral("Descricao"), QStringLiteral("Localidade")}));
    EXPECT_EQ(dentro.firstChildElement(QStringLiteral("Descricao")).text(), QStringLiteral("Ciudad del Este"));
    // The locality's own fields lie in its own namespace.
    const QDomElement loc = dentro.firstChildElement(QStringLiteral("Localidade"));
    EXPECT_EQ(loc.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor"));

    std::unique_ptr<Fronteira2> lido = releia(*fora);
    ASSERT_NE(lido->FronteiraOutroLado(), nullptr);
    // Reading must rebuild ownership as well as values: the nested border names the object that
    // holds it as its owner.
    EXPECT_EQ(lido->FronteiraOutroLado()->Owner(), lido.get());
    EXPECT_EQ(lido->FronteiraOutroLado()->Descricao(), QStringLiteral("Ciudad del Este"));
    ASSERT_NE(lido->FronteiraOutroLado()->Localidade(), nullptr);
    EXPECT_EQ(lido->FronteiraOutroLado()->Localidade()->Descricao(), QStringLiteral("Alto Paraná"));
    EXPECT_FALSE(lido->Localidade_Specified());

    // Only the root is released by hand. A count of 1 would mean the locality was left behind, and
    // more than 2 that something was freed twice.
    fora.reset();
    EXPECT_EQ(liberados, 2);
}

TEST(CargasReferencias, GroupWithTwoModelsAndNoOperationTypes)
{
    GrupoPessoa2 g;
    auto *m1 = new ModeloVeicular2;
    m1->setDescricao(QStringLiteral("Truck"));
    // The second model has no field assigned but still counts as an item, so the array must keep
    // both its length and its order when read back.
    g.setModelosVeiculares({m1, new ModeloVeicular2});
    QDomDocument doc;
    const QDomElement r = raiz(g, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("ModelosVeiculares")}));
    const QDomElement a = r.firstChildElement();
    // Items are named after the record's XML name, without the digit of the C++ class and without
    // the plural of the member.
    EXPECT_EQ(filhos(a), QStringList({QStringLiteral("ModeloVeicular"), QStringLiteral("ModeloVeicular")}));
    // Items in the namespace of the vehicle model, the array's own.
    EXPECT_EQ(a.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.Carga"));

    std::unique_ptr<GrupoPessoa2> lido = releia(g);
    ASSERT_EQ(lido->ModelosVeiculares().size(), 2);
    EXPECT_EQ(lido->ModelosVeiculares()[0]->Descricao(), QStringLiteral("Truck"));
    EXPECT_EQ(lido->ModelosVeiculares()[1]->Owner(), lido.get());
    // An absent array also reads as an empty list, so only the Specified flag tells it from an
    // array that was sent empty.
    EXPECT_FALSE(lido->TiposOperacaoes_Specified());
    EXPECT_TRUE(lido->TiposOperacaoes().isEmpty());
}

TEST(CargasReferencias, ContractTypesAndSharedXmlNamesAreKept)
{
    // A double customer code beside an integer code; texts that look like dates stay texts.
    const auto &sub = SubareaCliente2::StaticTypeInfo();
    // The members are checked by position, so adding or reordering fields of this record in the
    // type table means changing these indexes.
    ASSERT_EQ(sub.MemberCount, 5);
    EXPECT_STREQ(sub.Members[2].Name, "CodigoCliente");
    EXPECT_EQ(sub.Members[2].Kind, soap::TXSKind::Double);
    EXPECT_EQ(sub.Members[1].Kind, soap::TXSKind::Int);
    // The XML is built by hand, so reading is checked without relying on the writer. The code is
    // too large for 32 bits and ends in .5, so reading it as an integer would lose part of it.
    const QByteArray xml = "<r xmlns=\"" + ns("Dominio.ObjetosDeValor.Embarcador.Logistica").toUtf8()
                           + "\"><Codigo>7</Codigo><CodigoCliente>12345678000190.5</CodigoCliente></r>";
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, sub);
    auto *s = static_cast<SubareaCliente2 *>(o.get());
    EXPECT_EQ(s->Codigo(), 7);
    EXPECT_DOUBLE_EQ(s->CodigoCliente(), 12345678000190.5);
    EXPECT_FALSE(s->TipoSubarea_Specified());

    MotoristaContato2 c;
    c.setDataNascimento(QStringLiteral("31/02/1990"));  // no date at all: a text passes as it is
    EXPECT_EQ(releia(c)->DataNascimento(), QStringLiteral("31/02/1990"));
    PerfilAcesso2 p;
    p.setHorarioInicioAcesso(QStringLiteral("07:30"));
    p.setHorarioFinalAcesso(QStringLiteral("18h"));
    EXPECT_EQ(releia(p)->HorarioFinalAcesso(), QStringLiteral("18h"));

    // Each row names two separate C++ classes along with the XML name and namespace they share.
    // The digit at the end belongs to the C++ name only and must not reach the XML.
    confereNomes({
        {&Motorista4::StaticTypeInfo(), &Motorista::StaticTypeInfo(), "Motorista", "Dominio.ObjetosDeValor.WebService.Rest"},
        {&Motorista5::StaticTypeInfo(), &Motorista2::StaticTypeInfo(), "Motorista", "Dominio.ObjetosDeValor"},
        {&Filial3::StaticTypeInfo(), &Filial::StaticTypeInfo(), "Filial", "Dominio.ObjetosDeValor"},
        {&Filial4::StaticTypeInfo(), &Filial2::StaticTypeInfo(), "Filial", "Dominio.ObjetosDeValor.Embarcador.Filial"},
    });
}

TEST(CargasFretes, FreightValueWritesWhatWasAssignedAndComputesNothing)
{
    FreteValor2 f;
    f.setValorTotalAReceber(new soap::TXSDecimal(QStringLiteral("1500.00")));
    QDomDocument doc;
    QDomElement r = raiz(f, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("ValorTotalAReceber")}));
    // The comparison is on text, so the two decimal places must survive: 1500 would be an equal
    // number but fail here.
    EXPECT_EQ(r.firstChildElement().text(), QStringLiteral("1500.00"));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.Frete"));

    // 0 is written; ICMS assigned nothing is nil; ISS never assigned is absent.
    f.setFreteProprio(new soap::TXSDecimal(QStringLiteral("0")));
    // Assigning null still counts as an assignment. A field therefore has three states: a value,
    // nil, or absent when no setter was called.
    f.setICMS(nullptr);
    r = raiz(f, doc);
    // The total was assigned first but comes last, since later assignments are not simply
    // appended.
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("FreteProprio"), QStringLiteral("ICMS"), QStringLiteral("ValorTotalAReceber")}));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("FreteProprio")).text(), QStringLiteral("0"));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("ICMS")).attributeNS(kXsi, QStringLiteral("nil")), QStringLiteral("true"));
    EXPECT_FALSE(f.ISS_Specified());
    std::unique_ptr<FreteValor2> lido = releia(f);
    EXPECT_TRUE(lido->ICMS_Specified());
    // A specified field can still hold a null pointer after reading, so code that uses it must
    // check the pointer as well as the flag.
    EXPECT_EQ(lido->ICMS(), nullptr);
    EXPECT_FALSE(lido->ISS_Specified());
    EXPECT_FALSE(lido->ValorPrestacaoServico_Specified());

    // Taxes and components given, the totals left alone: nothing is derived from them.
    FreteValor2 g;
    auto *icms = new ICMS2;
    icms->setValorICMS(new soap::TXSDecimal(QStringLiteral("120.00")));
    icms->setAliquota(new soap::TXSDecimal(QStringLiteral("12")));
    g.setICMS(icms);
    g.setFreteProprio(new soap::TXSDecimal(QStringLiteral("1000.00")));
    // A component without any field assigned is enough for the array element to be written.
    g.setComponentesAdicionais({new ComponenteAdicional2});
    r = raiz(g, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("ComponentesAdicionais"), QStringLiteral("FreteProprio"), QStringLiteral("ICMS")}));
    EXPECT_EQ(filhos(r.firstChildElement(QStringLiteral("ICMS"))), QStringList({QStringLiteral("Aliquota"), QStringLiteral("ValorICMS")}));
    // With 1000.00 of freight and 120.00 of ICMS present, the total is still null, neither 1120.00
    // nor 0.
    EXPECT_EQ(g.ValorTotalAReceber(), nullptr);
}

// Every object below the freight value carries the counter, and the inner block destroys the
// freight value before the count is compared.
TEST(CargasFretes, FreeingFreightValueFreesTaxesDecimalsAndComponents)
{
    int liberados = 0;
    {
        FreteValor2 f;
        auto *icms = new Vigia<ICMS2>(&liberados);
        icms->setValorICMS(new Vigia<soap::TXSDecimal>(&liberados));
        icms->setAliquota(new Vigia<soap::TXSDecimal>(&liberados));
        f.setICMS(icms);
        auto *iss = new Vigia<ISS2>(&liberados);
        iss->setValorISS(new Vigia<soap::TXSDecimal>(&liberados));
        f.setISS(iss);
        f.setFreteProprio(new Vigia<soap::TXSDecimal>(&liberados));
        f.setValorTotalAReceber(new Vigia<soap::TXSDecimal>(&liberados));
        f.setComponentesAdicionais({new Vigia<ComponenteAdicional2>(&liberados), new Vigia<ComponenteAdicional2>(&liberados)});
        // Still 0 here: the setters keep the very objects they are given, and none is destroyed
        // while the record lives.
        EXPECT_EQ(liberados, 0);
    }
    // The nine are ICMS with its two decimals (3), ISS with its one (2), the two decimals held
    // directly (2) and the two components (2).
    EXPECT_EQ(liberados, 9);
}

TEST(CargasFrota, TollVoucherWritesOnlyItsAssignedFields)
{
    ValePedagio2 v;
    v.setProtocoloCarga(5001);
    v.setNumeroValePedagio(QStringLiteral("VP-77"));
    QDomDocument doc;
    QDomElement r = raiz(v, doc);
    // Declaration order, whatever the order of assignment.
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("NumeroValePedagio"), QStringLiteral("ProtocoloCarga")}));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("ProtocoloCarga")).text(), QStringLiteral("5001"));

    // false and the first value of the enumeration are values like any other once assigned.
    v.setCompraComEixosSuspensos(false);
    v.setTipoIntegradora(TipoIntegracao::NaoInformada);
    r = raiz(v, doc);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("CompraComEixosSuspensos")).text(), QStringLiteral("false"));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("TipoIntegradora")).text(), QStringLiteral("NaoInformada"));
    EXPECT_TRUE(r.firstChildElement(QStringLiteral("QuantidadeEixos")).isNull());
    std::unique_ptr<ValePedagio2> lido = releia(v);
    EXPECT_TRUE(lido->CompraComEixosSuspensos_Specified());
    EXPECT_TRUE(lido->TipoIntegradora_Specified());
    EXPECT_FALSE(lido->ValorTotalValePedagio_Specified());
    // An unassigned decimal reads as a null pointer, not as zero.
    EXPECT_EQ(lido->ValorTotalValePedagio(), nullptr);
}

TEST(CargasFrota, NullMakeIsNilEmptyTrailersAreWrittenNewUnitHoldsM3)
{
    Modelo2 m;
    // The null is the record's only assignment, so the nil element must be its only child.
    m.setMarca(nullptr);
    QDomDocument doc;
    QDomElement r = raiz(m, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Marca")}));
    EXPECT_EQ(r.firstChildElement().attributeNS(kXsi, QStringLiteral("nil")), QStringLiteral("true"));

    Veiculo3 v;
    EXPECT_TRUE(filhos(raiz(v, doc)).isEmpty());
    // An empty list is an assignment too: the element is written without items and comes back
    // specified and empty, unlike the new vehicle above, which writes nothing.
    v.setReboques({});
    EXPECT_TRUE(v.Reboques_Specified());
    r = raiz(v, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Reboques")}));
    EXPECT_TRUE(filhos(r.firstChildElement()).isEmpty());
    std::unique_ptr<Veiculo3> lido = releia(v);
    EXPECT_TRUE(lido->Reboques_Specified());
    EXPECT_TRUE(lido->Reboques().isEmpty());

    UnidadeDeMedida2 u;
    // The getter returns M3 before anything is assigned, so the value alone does not show whether
    // the unit was given.
    EXPECT_EQ(u.UnidadeMedida(), UnidadeMedida2::M3);
    EXPECT_FALSE(u.UnidadeMedida_Specified());
    EXPECT_EQ(u.Codigo(), 0);
    EXPECT_TRUE(u.Descricao().isEmpty());
    EXPECT_TRUE(filhos(raiz(u, doc)).isEmpty());
    // Assigning the value the field already holds must still mark it as specified. A setter that
    // returned early on equal values would leave the unit out of the XML.
    u.setUnidadeMedida(UnidadeMedida2::M3);
    EXPECT_EQ(raiz(u, doc).firstChildElement(QStringLiteral("UnidadeMedida")).text(), QStringLiteral("M3"));

    // Certificate dates and every decimal are optional and not nillable; record fields nillable.
    for (const soap::TTypeInfo *t : {&Certificado2::StaticTypeInfo(), &Equipamento2::StaticTypeInfo(), &Proprietario2::StaticTypeInfo(),
                                     &ProdutoDivisaoCapacidade2::StaticTypeInfo()})
        for (int i = 0; i < t->MemberCount; ++i) {
            const soap::TMemberInfo &f = t->Members[i];
            EXPECT_FALSE(f.Always) << t->ClassName << "." << f.Name;
            if (f.Kind == soap::TXSKind::Decimal || f.Kind == soap::TXSKind::DateTime)
                EXPECT_FALSE(f.Nillable) << t->ClassName << "." << f.Name;
            if (f.Kind == soap::TXSKind::Object)
                EXPECT_TRUE(f.Nillable) << t->ClassName << "." << f.Name;
        }
}

// The vehicle class contains itself through its trailers. The tree here is three levels deep,
// ABC1D23 over REB0001 over REB0002, and only the two trailers carry the counter.
TEST(CargasFrota, VehicleWithTrailersIsReadAndFreedWhole)
{
    int liberados = 0;
    auto v = std::make_unique<Veiculo3>();
    v->setPlaca(QStringLiteral("ABC1D23"));
    auto *reboque = new Vigia<Veiculo3>(&liberados);
    reboque->setPlaca(QStringLiteral("REB0001"));
    auto *segundo = new Vigia<Veiculo3>(&liberados);
    segundo->setPlaca(QStringLiteral("REB0002"));
    reboque->setReboques({segundo});
    v->setReboques({reboque});

    QDomDocument doc;
    const QDomElement r = raiz(*v, doc);
    const QDomElement item = r.firstChildElement(QStringLiteral("Reboques")).firstChildElement();
    EXPECT_EQ(item.localName(), QStringLiteral("Veiculo"));
    EXPECT_EQ(item.namespaceURI(), ns("Dominio.ObjetosDeValor.WebService.Rest"));
    // Goes down through both arrays to the innermost plate, which shows that the recursion does
    // not stop after the first level.
    EXPECT_EQ(item.firstChildElement(QStringLiteral("Reboques")).firstChildElement().firstChildElement(QStringLiteral("Placa")).text(),
              QStringLiteral("REB0002"));

    std::unique_ptr<Veiculo3> lido = releia(*v);
    ASSERT_EQ(lido->Reboques().size(), 1);
    Veiculo3 *r1 = lido->Reboques()[0];
    EXPECT_EQ(r1->Owner(), lido.get());
    ASSERT_EQ(r1->Reboques().size(), 1);
    // The owner is the direct holder, here the first trailer, and not the root of the tree.
    EXPECT_EQ(r1->Reboques()[0]->Owner(), r1);
    EXPECT_EQ(r1->Reboques()[0]->Placa(), QStringLiteral("REB0002"));
    // The innermost trailer was given no list, so it must come back without one and not with an
    // empty one.
    EXPECT_FALSE(r1->Reboques()[0]->Reboques_Specified());

    // A vehicle among its own trailers would be freed twice: refused, and the tree stays as it was.
    EXPECT_THROW(segundo->setReboques({v.get()}), Exception);
    EXPECT_THROW(segundo->setReboques({segundo}), Exception);
    // The refusal must come before the field is marked as assigned, or the trailer would now count
    // as having a list.
    EXPECT_FALSE(segundo->Reboques_Specified());

    v.reset();
    // Each trailer is freed exactly once, and the two refused assignments have not changed who
    // owns what.
    EXPECT_EQ(liberados, 2);
}
