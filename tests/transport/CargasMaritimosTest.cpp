// The loads service's maritime and booking records as they are written, read back and freed: the
// booking records with every element always written in their own order, the least date-time for
// one that holds nothing, the optional maritime records with only what was assigned, and whole
// trees freed with their record.
#include "TestSupport.h"
#include "CargasEscrita.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace tms::cargas;
using namespace cargas_teste;

// Starts from a record with nothing assigned and follows it through three steps: the elements
// written, a round trip with two fields set, and the flags in the type tables that cause this
// output.
TEST(CargasMaritimos, NewBookingIsWrittenWithAllEightElements)
{
    Booking2 b;
    QDomDocument doc;
    QDomElement r = raiz(b, doc);
    // The contract's own order, not alphabetical.
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("ProtocolReferenceIntegration"), QStringLiteral("ClientReference"),
                                      QStringLiteral("Reference"), QStringLiteral("ModeOfTransport"), QStringLiteral("TypeOfTransport"),
                                      QStringLiteral("Status"), QStringLiteral("Portage"), QStringLiteral("Container")}));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.WebService.Carga"));
    // A new booking separates two cases. The six members that hold a text or a record go as nil
    // with no text, while the two plain integers cannot be nil and go as 0, even though nobody
    // assigned them.
    const struct {
        const char *elemento;
        bool nulo;
        const char *texto;
    } esperado[] = {
        {"ProtocolReferenceIntegration", true, ""}, {"ClientReference", true, ""}, {"Reference", true, ""},
        {"ModeOfTransport", false, "0"},            {"TypeOfTransport", false, "0"},
        {"Status", true, ""},                       {"Portage", true, ""},         {"Container", true, ""},
    };
    for (const auto &e : esperado) {
        const QDomElement c = r.firstChildElement(QString::fromUtf8(e.elemento));
        ASSERT_FALSE(c.isNull()) << e.elemento;
        EXPECT_EQ(nil(c), e.nulo) << e.elemento;
        EXPECT_EQ(c.text(), QString::fromUtf8(e.texto)) << e.elemento;
    }

    // A text given is written as it is; read back, a nil text is empty and a nil record nothing.
    b.setReference(QStringLiteral("BK-2026-001"));
    // 1 differs from the 0 an unassigned field gives, so reading back 1 proves the value travelled
    // through the XML and is not the default.
    b.setModeOfTransport(1);
    std::unique_ptr<Booking2> lido = releia(b);
    EXPECT_EQ(lido->Reference(), QStringLiteral("BK-2026-001"));
    EXPECT_TRUE(lido->ClientReference().isEmpty());
    EXPECT_EQ(lido->ModeOfTransport(), 1);
    EXPECT_EQ(lido->Status(), nullptr);
    // Comparing the bytes of a second writing also covers the fields not checked one by one above.
    EXPECT_EQ(escrito(*lido), escrito(b));

    // Occurs of the booking records: no field optional; 31 nillable and 25 always in all.
    int nulaveis = 0, sempre = 0;
    // The ten types are walked through their member tables, with no instance made. Each member
    // adds to exactly one of the two counters, so the totals 31 and 25 account for 56 members.
    // Adding or removing a member, or changing its nillable flag, moves a total even if no other
    // check names that member.
    for (const soap::TTypeInfo *t :
         {&Booking2::StaticTypeInfo(), &BookingStatus2::StaticTypeInfo(), &BookingStatusMaritme2::StaticTypeInfo(),
          &BookingStatusAir2::StaticTypeInfo(), &BookingPortage2::StaticTypeInfo(), &BookingPortageFreight2::StaticTypeInfo(),
          &BookingPortageRoutingInformation2::StaticTypeInfo(), &BookingPortageCargoDetails2::StaticTypeInfo(),
          &BookingContainer2::StaticTypeInfo(), &BookingContainerDetails2::StaticTypeInfo()})
        for (int i = 0; i < t->MemberCount; ++i) {
            const soap::TMemberInfo &m = t->Members[i];
            EXPECT_TRUE(m.Always) << t->ClassName << "." << m.Name;
            nulaveis += m.Nillable ? 1 : 0;
            sempre += m.Nillable ? 0 : 1;
        }
    EXPECT_EQ(nulaveis, 31);
    EXPECT_EQ(sempre, 25);
    EXPECT_EQ(BookingPortageCargoDetails2::StaticTypeInfo().MemberCount, 1);
}

TEST(CargasMaritimos, AlwaysDateTimeHoldingNothingIsTheLeastDateTime)
{
    BookingPortageFreight2 f;
    // The date-time is handed over to the record, which frees it, so the test must not delete it.
    auto *data = new soap::TXSDateTime;
    data->XSToNative(QStringLiteral("2026-12-20T08:30:00"));
    f.setDeparture(data);
    QDomDocument doc;
    const QDomElement r = raiz(f, doc);
    EXPECT_EQ(filhos(r).size(), 18);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("BookingDate")).text(), QStringLiteral("0001-01-01T00:00:00"));
    EXPECT_FALSE(nil(r.firstChildElement(QStringLiteral("BookingDate"))));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("DraftDeadline")).text(), QStringLiteral("0001-01-01T00:00:00"));
    // Just the start is compared, which leaves room for a fraction or an offset after the seconds.
    EXPECT_TRUE(r.firstChildElement(QStringLiteral("Departure")).text().startsWith(QLatin1String("2026-12-20T08:30:00")));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("BookingNumber")).text(), QStringLiteral("0"));
    EXPECT_TRUE(nil(r.firstChildElement(QStringLiteral("VesselName"))));

    // Read back, the least date-time is a value like another, and it is written again the same.
    std::unique_ptr<BookingPortageFreight2> lido = releia(f);
    // The round trip does not restore the null: BookingDate held nothing in f but is an object of
    // year 1 in the copy. Code that tests for null to mean "no date" gets a different answer after
    // reading, although both records write the same bytes.
    ASSERT_NE(lido->BookingDate(), nullptr);
    EXPECT_EQ(lido->BookingDate()->AsDateTime().date().year(), 1);
    EXPECT_EQ(escrito(*lido), escrito(f));
}

TEST(CargasMaritimos, OptionalMaritimeRecordsWriteOnlyWhatWasAssigned)
{
    QDomDocument doc;
    Viagem2 v;
    // NumeroViagem is assigned before Navio but is written after it: the order of the elements
    // does not follow the order of the setter calls.
    v.setNumeroViagem(42);
    v.setNavio(new Navio2);
    QDomElement r = raiz(v, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Navio"), QStringLiteral("NumeroViagem")}));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.Carga"));

    // Assigning is what counts, not the value: false and an empty list are written too. The empty
    // list becomes a Schedules element without children and reads back as specified and empty,
    // whereas Atualizar, never assigned, has no element at all.
    v.setInativarCadastro(false);
    v.setDirecao(DirecaoViagemMultimodal::Todos);
    v.setSchedules({});
    r = raiz(v, doc);
    EXPECT_EQ(r.firstChildElement(QStringLiteral("InativarCadastro")).text(), QStringLiteral("false"));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("Direcao")).text(), QStringLiteral("Todos"));
    EXPECT_TRUE(filhos(r.firstChildElement(QStringLiteral("Schedules"))).isEmpty());
    EXPECT_TRUE(r.firstChildElement(QStringLiteral("Atualizar")).isNull());
    std::unique_ptr<Viagem2> lido = releia(v);
    EXPECT_TRUE(lido->Schedules_Specified());
    EXPECT_TRUE(lido->Schedules().isEmpty());
    EXPECT_TRUE(lido->Direcao_Specified());
    EXPECT_FALSE(lido->Atualizar_Specified());

    Transbordo2 t;
    // Assigning null differs from not assigning: the element is written as nil, and the copy read
    // back still reports Navio as specified.
    t.setNavio(nullptr);
    r = raiz(t, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Navio")}));
    EXPECT_TRUE(nil(r.firstChildElement()));
    EXPECT_TRUE(releia(t)->Navio_Specified());

    Container2 c;
    // The getter answers Nenhum for a member never assigned, and asking does not mark it as
    // specified, so the record is still written without children. Callers need the _Specified test
    // to tell the two apart.
    EXPECT_EQ(c.TipoPropriedade(), TipoPropriedadeContainer::Nenhum);
    EXPECT_FALSE(c.TipoPropriedade_Specified());
    EXPECT_TRUE(filhos(raiz(c, doc)).isEmpty());
    c.setTipoPropriedade(TipoPropriedadeContainer::Soc);
    EXPECT_EQ(releia(c)->TipoPropriedade(), TipoPropriedadeContainer::Soc);
}

TEST(CargasMaritimos, FreeingBookingAndRollOverFreeTheirTrees)
{
    // The counters stand outside the inner braces because each watched object keeps a pointer to
    // liberados and increments it in its destructor. The later reset assigns to this same variable
    // once the first tree is gone, so no object still points at the old count.
    Contagem c;
    {
        Booking2 b;
        auto *portage = c.novo<BookingPortage2>();
        auto *frete = c.novo<BookingPortageFreight2>();
        // Members are found by kind in the type table, and the member index doubles as the slot
        // number. The freight record has ten date-times, which with the portage and the freight
        // itself makes 12 objects so far.
        for (int i = 0; i < frete->TypeInfo()->MemberCount; ++i)
            if (frete->TypeInfo()->Members[i].Kind == soap::TXSKind::DateTime)
                frete->SetSlotObject(i, c.novo<soap::TXSDateTime>());
        EXPECT_EQ(c.feitos, 2 + 10);
        portage->setFreight(frete);
        portage->setRoutingInformation(c.novo<BookingPortageRoutingInformation2>());
        portage->setCargoDetails(nullptr);  // null fields are passed over
        b.setPortage(portage);
        auto *status = c.novo<BookingStatus2>();
        status->setStatusMaritme(c.novo<BookingStatusMaritme2>());
        b.setStatus(status);
        auto *container = c.novo<BookingContainer2>();
        container->setContainerDetails(c.novo<BookingContainerDetails2>());
        b.setContainer(container);
        // Setting members must free nothing; the frees counted below therefore come from the
        // booking's destruction at the closing brace.
        EXPECT_EQ(c.liberados, 0);
    }
    // The count is 17 here: the 12 above, the routing information, the status with its maritime
    // part, and the container with its details. An object left behind would make the two numbers
    // differ.
    EXPECT_EQ(c.liberados, c.feitos);

    // A roll-over frees its transhipments, their voyages, the voyages' port calls and their ports
    // and terminals, and each terminal its own port.
    c = Contagem();
    {
        CargaAtualizacaoRolagem2 rolagem;
        auto *transbordo = c.novo<Transbordo2>();
        auto *viagem = c.novo<Viagem2>();
        auto *escala = c.novo<Schedule2>();
        escala->setPortoAtracacao(c.novo<Porto2>());
        auto *terminal = c.novo<TerminalPorto2>();
        // The terminal gets a Porto2 of its own, not the one given to the port call, since each
        // owner frees what it holds and a shared object would be freed twice.
        terminal->setPorto(c.novo<Porto2>());
        escala->setTerminalAtracacao(terminal);
        viagem->setSchedules({escala});
        transbordo->setViagem(viagem);
        rolagem.setTransbordo({transbordo});
        rolagem.setContainer(c.novo<Container2>());
    }
    // Seven objects: transhipment, voyage, port call, two ports, terminal and container. The
    // transhipment and the port call are reached through lists, so this also covers freeing the
    // items of a list.
    EXPECT_EQ(c.liberados, c.feitos);
}
