// The loads service's modal, cargo, insurance and order records as they are written, read back and
// freed: only what was assigned, nil records and decimals, empty arrays, the contract's own Occurs
// and types, the four orders named Pedido, and whole trees freed with their record.
#include "TestSupport.h"
#include "CargasEscrita.h"
#include "net/Soap.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tms::cargas;
using namespace cargas_teste;

namespace {

// Lists the member names in table order. This is also the order in which the fields are written,
// so the result can be compared with the children of a written record.
QStringList nomesDosMembros(const soap::TTypeInfo &t)
{
    QStringList out;
    for (int i = 0; i < t.MemberCount; ++i)
        out << QString::fromUtf8(t.Members[i].Name);
    return out;
}

}  // namespace

TEST(CargasModais, OnlyAssignedFieldsNilRecordsAndDecimalsEmptyArrays)
{
    QDomDocument doc;
    ModalRodoviario2 rodo;
    rodo.setRNTRC(QStringLiteral("12345678"));
    QDomElement r = raiz(rodo, doc);
    // The whole list of children is compared, so the check fails for an unassigned field that is
    // written as well as for an assigned one that is missing.
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("RNTRC")}));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.CTe"));

    // A unit record and a tariff decimal assigned nothing: specified, written as nil, read as nothing.
    QuantidadeCarga2 q;
    q.setUnidadeMedida(nullptr);
    r = raiz(q, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("UnidadeMedida")}));
    EXPECT_TRUE(nil(r.firstChildElement()));
    std::unique_ptr<QuantidadeCarga2> lq = releia(q);
    // Nil survives the round trip as specified with a null pointer, while the untouched Quantidade
    // comes back unspecified. A caller needs the flag to tell the two apart.
    EXPECT_TRUE(lq->UnidadeMedida_Specified());
    EXPECT_EQ(lq->UnidadeMedida(), nullptr);
    EXPECT_FALSE(lq->Quantidade_Specified());

    ModalDutoviario2 duto;
    duto.setValorTarifa(nullptr);
    r = raiz(duto, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("ValorTarifa")}));
    EXPECT_TRUE(nil(r.firstChildElement()));
    std::unique_ptr<ModalDutoviario2> ld = releia(duto);
    EXPECT_TRUE(ld->ValorTarifa_Specified());
    EXPECT_EQ(ld->ValorTarifa(), nullptr);
    EXPECT_FALSE(ld->DataInicioPrestacaoServico_Specified());

    // An empty list of handling codes is written, with no items.
    ModalAereo2 aereo;
    // The empty list has to stay different from an untouched one: its element is there without
    // children, and after reading the field is still specified.
    aereo.setManuseios({});
    r = raiz(aereo, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Manuseios")}));
    EXPECT_TRUE(filhos(r.firstChildElement()).isEmpty());
    EXPECT_TRUE(releia(aereo)->Manuseios_Specified());

    // Occurs and types as the contract has them, not as their meaning would suggest.
    using K = soap::TXSKind;
    // Each row names a member and the kind and nullability its table has to give it. A kind
    // guessed from the name would be wrong in places: Ferrovia is a double and Navio an integer.
    const struct {
        const soap::TTypeInfo *tipo;
        const char *campo;
        K tipoDoCampo;
        bool nulavel;
    } casos[] = {
        {&Seguro2::StaticTypeInfo(), "Valor", K::Decimal, false},
        {&ModalDutoviario2::StaticTypeInfo(), "ValorTarifa", K::Decimal, true},
        {&ModalFerroviarioFerrovia2::StaticTypeInfo(), "Ferrovia", K::Double, false},
        {&ModalAquaviario2::StaticTypeInfo(), "Navio", K::Int, false},
        {&ModalAereo2::StaticTypeInfo(), "NumeroMinuta", K::Long, true},
        // variants, held as the text of their anyType element
        {&FreteRota2::StaticTypeInfo(), "rotaSemFrete", K::String, true},
        {&FreteRota2::StaticTypeInfo(), "tabelas", K::String, true},
        {&FreteRota2::StaticTypeInfo(), "situacao", K::Enum, false},
        {&Pedido7::StaticTypeInfo(), "TipoServicoCarga", K::Enum, true},
        {&Pedido7::StaticTypeInfo(), "ExecaoCap", K::Boolean, true},
        {&Pedido7::StaticTypeInfo(), "PedidoCancelado", K::Boolean, false},
        {&Pedido7::StaticTypeInfo(), "TipoTomador", K::Enum, false},
    };
    for (const auto &c : casos) {
        const soap::TMemberInfo *m = membro(*c.tipo, c.campo);
        // A wrong field name gives null here, and the assertion ends the test before the pointer
        // is used.
        ASSERT_NE(m, nullptr) << c.tipo->ClassName << "." << c.campo;
        EXPECT_EQ(m->Kind, c.tipoDoCampo) << c.tipo->ClassName << "." << c.campo;
        EXPECT_EQ(m->Nillable, c.nulavel) << c.tipo->ClassName << "." << c.campo;
    }
    // The three small-letter fields come last, after ValorPedagio.
    EXPECT_EQ(nomesDosMembros(FreteRota2::StaticTypeInfo()).mid(12),
              QStringList({QStringLiteral("ValorPedagio"), QStringLiteral("rotaSemFrete"), QStringLiteral("situacao"), QStringLiteral("tabelas")}));
    FreteRota2 f;
    f.setValorPedagio(new soap::TXSDecimal(QStringLiteral("12.50")));
    f.settabelas(QStringLiteral("Tabela A"));
    f.setsituacao(SituacaoRetornoFreteRota::FreteValido);
    r = raiz(f, doc);
    // The setters were called with tabelas before situacao, and the output has them the other way
    // round: the member table decides the order, not the calls.
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("ValorPedagio"), QStringLiteral("situacao"), QStringLiteral("tabelas")}));
    std::unique_ptr<FreteRota2> lf = releia(f);
    EXPECT_EQ(lf->tabelas(), QStringLiteral("Tabela A"));
    EXPECT_FALSE(lf->rotaSemFrete_Specified());
}

TEST(CargasPedidos, OrdersWriteWhatWasAssignedFalseAndFirstValuesIncluded)
{
    QDomDocument doc;
    Pedido7 p;
    p.setNumeroPedidoEmbarcador(QStringLiteral("PED-1"));
    // The order takes over this record through the setter and frees it, so the test has no delete.
    auto *remetente = new Pessoa2;
    remetente->setRazaoSocial(QStringLiteral("Frigorífico Exemplo"));
    p.setRemetente(remetente);
    QDomElement r = raiz(p, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("NumeroPedidoEmbarcador"), QStringLiteral("Remetente")}));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.WebService.Carga"));

    // Both values are the ones a new order already holds. They were missing from the list of
    // children above and appear now only because they were assigned.
    p.setPedidoCancelado(false);
    p.setTipoTomador(TipoTomador::NaoInformado);
    r = raiz(p, doc);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("PedidoCancelado")).text(), QStringLiteral("false"));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("TipoTomador")).text(), QStringLiteral("NaoInformado"));
    std::unique_ptr<Pedido7> lido = releia(p);
    EXPECT_TRUE(lido->PedidoCancelado_Specified());
    EXPECT_TRUE(lido->TipoTomador_Specified());
    EXPECT_FALSE(lido->ExecaoCap_Specified());
    ASSERT_NE(lido->Remetente(), nullptr);
    EXPECT_EQ(lido->Remetente()->RazaoSocial(), QStringLiteral("Frigorífico Exemplo"));

    // A transport document's order: null route kind as nil, an empty stage list written.
    Pedido5 d;
    // Here the route kind is a record held by pointer, so it can be null. The stage further down
    // has a field of the same name that is a plain enumeration and has no null.
    d.setTipoPercurso(nullptr);
    d.setStage({});
    r = raiz(d, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Stage"), QStringLiteral("TipoPercurso")}));
    EXPECT_TRUE(nil(r.firstChildElement(QStringLiteral("TipoPercurso"))));
    EXPECT_TRUE(filhos(r.firstChildElement(QStringLiteral("Stage"))).isEmpty());
    std::unique_ptr<Pedido5> ld = releia(d);
    EXPECT_TRUE(ld->Stage_Specified());
    EXPECT_TRUE(ld->Stage().isEmpty());
    EXPECT_TRUE(ld->TipoPercurso_Specified());
    EXPECT_EQ(ld->TipoPercurso(), nullptr);
    EXPECT_FALSE(ld->ProtocoloPedido_Specified());

    // A new stage holds the first values, unassigned, and writes nothing.
    Stage2 s;
    EXPECT_EQ(s.TipoModal(), TipoModal::Todos);
    EXPECT_EQ(s.TipoPercurso(), Vazio::Todos);
    EXPECT_FALSE(s.TipoModal_Specified());
    EXPECT_FALSE(s.TipoPercurso_Specified());
    EXPECT_TRUE(filhos(raiz(s, doc)).isEmpty());
    // The value does not change, only the flag does, and that is enough for the element to appear.
    s.setTipoPercurso(Vazio::Todos);
    EXPECT_EQ(raiz(s, doc).firstChildElement(QStringLiteral("TipoPercurso")).text(), QStringLiteral("Todos"));
}

TEST(CargasPedidos, SharedXmlNamesAreToldApartByNamespace)
{
    // Each row gives two types, their common XML name and a namespace. Four rows are named Pedido
    // and differ in the namespace alone, so a lookup by XML name without it could not pick the
    // right class.
    confereNomes({
        {&Pedido7::StaticTypeInfo(), &Pedido3::StaticTypeInfo(), "Pedido", "Dominio.ObjetosDeValor.WebService.Carga"},
        {&Pedido6::StaticTypeInfo(), &Pedido2::StaticTypeInfo(), "Pedido", "Dominio.ObjetosDeValor.WebService.Carga.Resumo"},
        {&Pedido8::StaticTypeInfo(), &Pedido4::StaticTypeInfo(), "Pedido", "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"},
        {&Pedido5::StaticTypeInfo(), &Pedido::StaticTypeInfo(), "Pedido", "Dominio.ObjetosDeValor.WebService.Rest.EmbarcadorA"},
        {&Observacao3::StaticTypeInfo(), &Observacao2::StaticTypeInfo(), "Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {&Observacao4::StaticTypeInfo(), &Observacao::StaticTypeInfo(), "Observacao", "Dominio.ObjetosDeValor.CTe"},
        {&UnidadeMedida3::StaticTypeInfo(), &UnidadeMedida::StaticTypeInfo(), "UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    });
    // The two Observacao records have no member in common, so reading one with the other's type
    // would find none of its fields.
    EXPECT_EQ(nomesDosMembros(Observacao3::StaticTypeInfo()), QStringList({QStringLiteral("Campo"), QStringLiteral("Texto")}));
    EXPECT_EQ(nomesDosMembros(Observacao4::StaticTypeInfo()), QStringList({QStringLiteral("Descricao"), QStringLiteral("Identificador")}));
    // The stage lies in its order's namespace, and so do the items of the order's stage list.
    EXPECT_STREQ(Stage2::StaticTypeInfo().Namespace, Pedido5::StaticTypeInfo().Namespace);
    // The namespace of list items is kept in the member's list description, apart from the type's
    // own, so the two have to be checked for agreement.
    const soap::TMemberInfo *stage = membro(Pedido5::StaticTypeInfo(), "Stage");
    ASSERT_NE(stage, nullptr);
    EXPECT_STREQ(stage->List->Namespace, Pedido5::StaticTypeInfo().Namespace);
}

TEST(CargasPedidos, FreeingOrderWithStagesAndComponentFreesTheirTrees)
{
    // Objects made through novo are counted when made and when freed, so a leaked one leaves the
    // two numbers unequal.
    Contagem c;
    {
        // The order lives on the stack and is not counted itself. Its destructor at the end of the
        // block has to free what hangs below it.
        Pedido5 p;
        auto *primeira = c.novo<Stage2>();
        primeira->setCanalEntrega(c.novo<CanalEntrega2>());
        primeira->setCanalVenda(c.novo<CanalVenda2>());
        primeira->setDistancia(c.novo<soap::TXSDecimal>());
        primeira->setExpedidor(c.novo<Cliente2>());
        primeira->setRecebedor(c.novo<Cliente2>());
        primeira->setModeloVeicular(c.novo<ModeloVeicular2>());
        auto *segunda = c.novo<Stage2>();
        segunda->setCanalVenda(nullptr);  // null fields are passed over
        p.setStage({primeira, segunda});
        p.setTipoPercurso(c.novo<TipoPercurso2>());
        // The setters take the pointers over without freeing anything, so the count is still zero
        // while the order is alive.
        EXPECT_EQ(c.liberados, 0);
    }
    // Nine objects were made: two stages, the six records and decimals below the first one, and
    // the route kind.
    EXPECT_EQ(c.liberados, c.feitos);

    // The counter starts afresh, so the second block is judged by its own five objects.
    c = Contagem();
    {
        ComponenteAdicional2 a;
        a.setComponente(c.novo<Componente2>());
        a.setValorComponente(c.novo<soap::TXSDecimal>());
        // Made with plain new and therefore not counted. It is handed to dono at the end of the
        // block, which frees it together with the container, the document and the decimal below
        // it.
        auto *multi = new ModalMultimodal2;
        auto *cont = c.novo<ModalMultimodalContainer2>();
        auto *docto = c.novo<ModalMultimodalContainerDocumento2>();
        docto->setUnidadeMedidaRateada(c.novo<soap::TXSDecimal>());
        cont->setDocumentos({docto});
        multi->setContainers({cont});
        std::unique_ptr<ModalMultimodal2> dono(multi);
    }
    EXPECT_EQ(c.liberados, c.feitos);
}

TEST(CargasPedidos, TransportDocumentOrderLiesInTheClientFirmsNamespace)
{
    const QString padrao = ns("Dominio.ObjetosDeValor.WebService.Rest.EmbarcadorA");
    const QString outra = ns("Dominio.ObjetosDeValor.WebService.Rest.EmbarcadorB");
    const QString chave = QStringLiteral("tms/cargas_namespace_cliente");
    // A settings file of its own: the default one beside the test program is shared by the test
    // processes running at once, whose records would change namespace under them.
    QTemporaryDir dir;
    sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini")));
    // One record serves for the whole test and is not changed after this. The differences in the
    // output come from the setting alone, which shows that the namespace is looked up on writing
    // and not stored in the record.
    Pedido5 p;
    p.setProtocoloPedido(QStringLiteral("7001"));
    auto *s = new Stage2;
    s->setNumeroStage(QStringLiteral("1"));
    p.setStage({s});

    // Nothing set: the default firm's namespace, for the order, its stage list and the stages.
    sys::setSetting(chave, QString());
    QDomDocument doc;
    QDomElement r = raiz(p, doc);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("ProtocoloPedido")).namespaceURI(), padrao);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("Stage")).firstChildElement().namespaceURI(), padrao);
    // The registry has to follow the setting too, since it finds a type by namespace and XML name.
    // The same type object is expected, not a second one for this firm.
    EXPECT_EQ(soap::RemClassRegistry().FindType(padrao, QStringLiteral("Stage")), &Stage2::StaticTypeInfo());

    // The installation's firm: written and read in its namespace.
    sys::setSetting(chave, outra);
    r = raiz(p, doc);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("ProtocoloPedido")).namespaceURI(), outra);
    const QDomElement item = r.firstChildElement(QStringLiteral("Stage")).firstChildElement();
    EXPECT_EQ(item.namespaceURI(), outra);
    // The namespace has to reach all levels: the order's fields, the stage as a list item and the
    // fields inside the stage.
    EXPECT_EQ(item.firstChildElement().namespaceURI(), outra);
    // Reading uses the setting as well, so writing and reading have to happen under the same value
    // for the fields to be found.
    std::unique_ptr<Pedido5> lido = releia(p);
    EXPECT_EQ(lido->ProtocoloPedido(), QStringLiteral("7001"));
    ASSERT_EQ(lido->Stage().size(), 1);
    EXPECT_EQ(lido->Stage()[0]->NumeroStage(), QStringLiteral("1"));
    // An answer in the default firm's namespace is not this installation's order.
    sys::setSetting(chave, QString());
    // The order of these steps matters: the text is written while the default applies, and the
    // setting is switched before it is read.
    const QByteArray doPadrao = escrito(p);
    sys::setSetting(chave, outra);
    std::unique_ptr<soap::TRemotable> alheio = soap::XmlToObject(doPadrao, Pedido5::StaticTypeInfo());
    // Reading in the wrong namespace raises no error. The record comes back with the field
    // unspecified, so a caller has to check the flag to notice.
    EXPECT_FALSE(static_cast<Pedido5 *>(alheio.get())->ProtocoloPedido_Specified());
    // This test has no fixture, so it drops the path itself, while the temporary directory still
    // exists.
    sys::setSettingsFile(QString());
}
