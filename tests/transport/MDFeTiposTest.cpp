// The MDF-e service's answers, its MDF-e record, the road and waterway requests and their vehicle,
// driver, company, person and place types: the service against its hand-written contract list,
// round trips of every type filled deep, plain payloads left out of a reply, the two "Empresa"
// types read each into its class, every enumeration by identifier, and a vehicle's trailers freed
// with it.
#include "CargasPreenche.h"
#include "ContractList.h"
#include "TmsTipoDeTeste.h"
#include "net/Soap.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"
#include "transport/tms/INFe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tms::mdfe;

namespace {

// Expected namespaces go through the same function of the SOAP layer, so the tests name just the
// short part, such as "Dominio.Enumeradores", and compare it with the whole namespace held in a
// type's or enumeration's table.
QString dc(const char *ns) { return soap::DataContractNamespace(QString::fromUtf8(ns)); }

QString listaMDFe() { return contract::FixtureText(QStringLiteral("transport/listas/IMDFe.lista")); }

QString junta(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// Reads xml as a T and hands the caller the only ownership of the new tree. The object is created
// from T's own type table, which is what makes the downcast valid: passing another type's table
// here would make the static_cast undefined. release() comes inside the new unique_ptr's
// construction, so the object always has one owner.
template <class T>
std::unique_ptr<T> releia(const QByteArray &xml)
{
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

// The namespace and the root name "objeto" are fixed, whatever the object's class, so two writings
// of equal trees can be compared byte for byte.
QByteArray escreve(const soap::TRemotable &o) { return soap::ObjectToXml(o, QStringLiteral("http://tempuri.org/"), QStringLiteral("objeto")); }

// Linear search of the service's enumeration table. Wrapping the name in a QByteArray makes ==
// compare the characters; two const char pointers would compare addresses. Gives null when no
// enumeration has that name.
const soap::TEnumInfo *enumeracao(const char *name)
{
    const soap::TServiceInfo &s = ServicoIMDFe();
    for (int i = 0; i < s.EnumCount; ++i)
        if (QByteArray(s.Enums[i]->Name) == name)
            return s.Enums[i];
    return nullptr;
}

// Objects that count their destruction, put at the far ends of a tree.
int g_destruidos = 0;
// The three probes add nothing but a counting destructor. They do not replace the type table, so
// they are written as the class they derive from, and "override" on the destructor compiles only
// while the base destructor is virtual, which deletion through a base pointer depends on.
class VeiculoSonda final : public Veiculo2 {
public:
    ~VeiculoSonda() override { ++g_destruidos; }
};
class MotoristaSonda final : public Motorista2 {
public:
    ~MotoristaSonda() override { ++g_destruidos; }
};
class DecimalSonda final : public soap::TXSDecimal {
public:
    explicit DecimalSonda(const char *text) : soap::TXSDecimal(QString::fromUtf8(text)) {}
    ~DecimalSonda() override { ++g_destruidos; }
};

}  // namespace

TEST(MDFeTipos, ServiceMatchesItsContractList)
{
    const QString text = listaMDFe();
    // Stops here when the fixture gives no text, since each later count and comparison would fail
    // for that one reason.
    ASSERT_FALSE(text.isEmpty());
    QStringList errors;
    const contract::List l = contract::Read(text, QStringLiteral("IMDFe.lista"), &errors);
    // Errors in reading the list are kept apart from differences with the service, so a malformed
    // line is not taken for a contract mismatch.
    EXPECT_TRUE(errors.isEmpty()) << junta(errors).toStdString();
    // Six answers, the page, the MDF-e record and the manual protocol; three road request types;
    // fifteen vehicle and driver types; fourteen company, person and place types; six waterway
    // types. Two, one, thirteen, thirteen and three enumerations; four, two, seven, two and two
    // lists (the raw file content among the first).
    EXPECT_EQ(l.types.size(), 9 + 3 + 15 + 14 + 6);
    // The sums follow the groups named above: 47 types, 32 enumerations and 17 lists. The 47 and
    // the 32 return in the round trip and enumeration tests below, so a type or enumeration added
    // to the service changes those numbers too.
    EXPECT_EQ(l.enums.size(), 2 + 1 + 13 + 13 + 3);
    EXPECT_EQ(l.lists.size(), 4 + 2 + 7 + 2 + 2);
    EXPECT_EQ(l.operations.size(), 11);
    EXPECT_EQ(ServicoIMDFe().OperationCount, 11);
    // The list goes first and the service second; the messages quote the list's value and then the
    // service's after "no serviço".
    const QStringList d = contract::Compare(l, contract::FromService(ServicoIMDFe()));
    EXPECT_TRUE(d.isEmpty()) << junta(d).toStdString();
}

// Shows that the comparison really notices each kind of change. Without it, a comparison that
// overlooked, say, member order would leave the test above passing.
TEST(MDFeTipos, AlteredCopiesOfTheListShowTheirDifference)
{
    const QString text = listaMDFe();
    // "from" must occur in the list exactly as written, case included. The two leading spaces tie
    // a text to a member line, and a trailing \n to the end of a line, so a longer namespace with
    // the same beginning is not touched. Two members are given together where one line alone would
    // not single out the place, as with DataEmissao followed by Numero.
    struct Case {
        const char *from, *to, *expected;
    } cases[] = {
        // a generated suffix changed by one character
        {"type RetornoOfStatusMDFeCgwIm_SdB2 RetornoOfStatusMDFeCgwIm_SdB ZAZ", "type RetornoOfStatusMDFeCgwIm_SdB2 RetornoOfStatusMDFeCgwIm-SdB ZAZ",
         "RetornoOfStatusMDFeCgwIm_SdB2: nome XML \"RetornoOfStatusMDFeCgwIm-SdB\", no serviço \"RetornoOfStatusMDFeCgwIm_SdB\""},
        {"type RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU ZAZ",
         "type RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsV ZAZ",
         "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2: nome XML \"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsV\""},
        // the two companies the other way round
        {"type Empresa4 Empresa Dominio.ObjetosDeValor.Embarcador.Pessoas element Empresa2", "type Empresa4 Empresa Dominio.ObjetosDeValor element Empresa2",
         "Empresa4: namespace"},
        {"type Empresa4 Empresa Dominio.ObjetosDeValor.Embarcador.Pessoas element Empresa2", "type Empresa4 Empresa Dominio.ObjetosDeValor.Embarcador.Pessoas",
         "Empresa4: classe do elemento"},
        // the kept spellings, cases and orders
        {"  protocoloMDFeManual int", "  ProtocoloMDFeManual int", "ProtocoloMDFeManual2: membro ausente do serviço: ProtocoloMDFeManual"},
        {"  Renavan string", "  Renavam string", "Equipamento2: membro ausente do serviço: Renavam"},
        {"  Transportador `Empresa4`\n  tipoMotorista `TipoMotorista`", "  tipoMotorista `TipoMotorista`\n  Transportador `Empresa4`",
         "Motorista2: membro fora de ordem"},
        {"  M3 KG TON UN LT MMBTU M3_ST", "  M3 KG TON UN LT MMBTU M3ST", "UnidadeMedida: valor ausente do serviço: M3ST"},
        {"  Nenhum Corrente Poupança Salario", "  Nenhum Corrente Poupanca Salario", "TipoContaBanco: valor ausente do serviço: Poupanca"},
        {"enum OrgaoEmissorRG Dominio.ObjetosDeValor.Enumerador\n", "enum OrgaoEmissorRG Dominio.ObjetosDeValor.Enumeradores\n", "OrgaoEmissorRG: namespace"},
        // the types of the record and the waterway types
        {"  DataEmissao string\n  Numero int", "  DataEmissao dateTime\n  Numero int", "MDFe2.DataEmissao: tipo dateTime, no serviço string"},
        {"  CodigoIATA string\n  CodigoIntegracao int", "  CodigoIATA string\n  CodigoIntegracao string", "Porto2.CodigoIntegracao: tipo string, no serviço int"},
        {"  TipoCompra `TipoCompraValePedagio`?", "  TipoCompra `TipoCompraValePedagio`", "ValePedagio2.TipoCompra: nulável não, no serviço sim"},
        {"  TerminaisOrigem list of `TerminalPorto2` (item \"TerminalPorto\")", "  TerminaisOrigem list of `TerminalPorto2` (item \"Terminal\")",
         "MDFeAquaviario2.TerminaisOrigem: item \"Terminal\", no serviço \"TerminalPorto\""},
        // the parameters' registrations
        {"  statusMDFe `StatusMDFe` in Dominio.Enumeradores\n", "  statusMDFe `StatusMDFe` in Dominio.ObjetosDeValor.Embarcador.Enumeradores\n",
         "AtualizarSituacaoMDFeAquaviario(statusMDFe): namespace"},
        {"  statusMDFe `StatusMDFe` in Dominio.Enumeradores\n", "  statusMDFe `StatusMDFe` in Dominio.Enumeradores, nillable\n",
         "AtualizarSituacaoMDFeAquaviario(statusMDFe)"},
        {"operation ConsultaStatusMDFePorChaveCTe RetornoOfStatusMDFeCgwIm_SdB2", "operation ConsultaStatusMDFePorChaveCTe RetornoOfboolean2",
         "ConsultaStatusMDFePorChaveCTe: resposta RetornoOfboolean2, no serviço RetornoOfStatusMDFeCgwIm_SdB2"},
    };
    for (const Case &c : cases) {
        // Replacing a text that is not there would leave the list unchanged, and the failure would
        // then seem to be the comparison's. This check tells a stale case from a missed
        // difference.
        ASSERT_TRUE(text.contains(QString::fromUtf8(c.from))) << c.from;
        // replace() changes the string it is called on, so each case works on its own copy and
        // carries nothing over from the one before.
        const QStringList d = contract::Check(QString(text).replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), QStringLiteral("IMDFe.lista"),
                                              ServicoIMDFe());
        // Only the expected difference is looked for; the number of differences is not checked,
        // because one replacement may touch several places.
        EXPECT_TRUE(contract::Reports(d, QString::fromUtf8(c.expected))) << c.expected << "\n" << junta(d).toStdString();
    }
}

TEST(MDFeTipos, EveryTypeFilledDeepRoundTrips)
{
    // Every class of the service, every member set to a value of its kind down three levels:
    // written, read into a new tree and written again, the same text, every member read specified.
    const soap::TServiceInfo &s = ServicoIMDFe();
    int classes = 0;
    for (int n = 0; n < s.TypeCount; ++n) {
        const soap::TTypeInfo &t = *s.Types[n];
        std::unique_ptr<soap::TRemotable> o(t.Create());
        // Starts again at 0 for each class, so the filling of one class does not hang on how many
        // came before it in the table.
        int seed = 0;
        preenche(*o, 3, seed);
        const QByteArray xml = escreve(*o);
        const std::unique_ptr<soap::TRemotable> lido = soap::XmlToObject(xml, t);
        // Equal texts alone would not reveal a member left out by the writer both times. The loop
        // below does: such a member is absent from xml and so comes back unspecified. That loop
        // looks at the top level only; deeper levels rest on the text comparison.
        EXPECT_EQ(escreve(*lido), xml) << t.ClassName;
        for (int i = 0; i < t.MemberCount; ++i)
            EXPECT_TRUE(lido->IsSpecified(i)) << t.ClassName << "." << t.Members[i].Name;
        ++classes;
    }
    // 47 classes and the element classes of each (Empresa2 for Empresa4).
    EXPECT_EQ(classes, 2 * 47);
}

TEST(MDFeTipos, PlainPayloadsLeftOutReadAsTheirFirstValueUnspecified)
{
    // The members are in the ZAZ.WebService namespace, the root is not. The same bytes serve both
    // reply types below, which share these member names and differ in the type of Objeto.
    const QByteArray sem = R"(<r xmlns="http://tempuri.org/" xmlns:a="http://schemas.datacontract.org/2004/07/ZAZ.WebService"
 xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><a:CodigoMensagem>300</a:CodigoMensagem><a:Mensagem>Sem MDF-e.</a:Mensagem>
<a:Status>false</a:Status></r>)";
    const auto status = releia<RetornoOfStatusMDFeCgwIm_SdB2>(sem);
    EXPECT_EQ(status->CodigoMensagem(), 300);
    EXPECT_FALSE(status->Objeto_Specified());
    EXPECT_EQ(status->Objeto(), StatusMDFe::Todos);
    // Status was sent as false and still counts as specified: the flag follows the element's
    // presence, not its value.
    EXPECT_TRUE(status->Status_Specified());
    EXPECT_FALSE(status->DataRetorno_Specified());
    const auto booleano = releia<RetornoOfboolean2>(sem);
    EXPECT_FALSE(booleano->Objeto_Specified());
    EXPECT_FALSE(booleano->Objeto());
    EXPECT_EQ(booleano->Mensagem(), QStringLiteral("Sem MDF-e."));

    // Given, the state travels as its identifier and is read back specified.
    const QByteArray com = R"(<r xmlns="http://tempuri.org/" xmlns:a="http://schemas.datacontract.org/2004/07/ZAZ.WebService"><a:Objeto>Encerrado</a:Objeto></r>)";
    const auto encerrado = releia<RetornoOfStatusMDFeCgwIm_SdB2>(com);
    EXPECT_TRUE(encerrado->Objeto_Specified());
    EXPECT_EQ(encerrado->Objeto(), StatusMDFe::Encerrado);
    const auto todos = releia<RetornoOfStatusMDFeCgwIm_SdB2>(R"(<r xmlns:a="http://schemas.datacontract.org/2004/07/ZAZ.WebService"><a:Objeto>Todos</a:Objeto></r>)");
    EXPECT_TRUE(todos->Objeto_Specified());
    EXPECT_EQ(todos->Objeto(), StatusMDFe::Todos);
}

TEST(MDFeTipos, TheMDFeRecordAndBothCompaniesReadEachIntoItsClass)
{
    // A waterway request as the service would carry it: the issuing carrier of Dominio.ObjetosDeValor,
    // the record's carrier of Embarcador.Pessoas, both named "Empresa".
    tms::nfe::RegistraINFe();
    // The three services are registered before anything is read, so the request below is resolved
    // with the types of all of them present.
    tms::cte::RegistraICTe();
    RegistraIMDFe();
    // Both carriers travel in an element called TransportadoraEmitente, one inside MDFe and one
    // beside it; their children differ in namespace, p for the record's and o for the request's.
    const QByteArray xml = R"(<m xmlns="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe"
 xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><MDFe><Chave>K1</Chave>
<ChavesDeCTe xmlns:s="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><s:string>C1</s:string><s:string>C2</s:string></ChavesDeCTe>
<DataAutorizacao>2026-12-28T10:15:00-03:00</DataAutorizacao><DataEmissao>28/12/2026 10:00:00</DataEmissao><Numero>0</Numero>
<ProtocolosDeCTe xmlns:s="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><s:int>3001</s:int></ProtocolosDeCTe>
<TransportadoraEmitente xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas"><p:CNPJ>33444555000177</p:CNPJ>
<p:RegimeTributario>LucroReal</p:RegimeTributario></TransportadoraEmitente></MDFe>
<TransportadoraEmitente xmlns:o="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor"><o:CNPJ>11222333000181</o:CNPJ>
<o:Inscricao_ST>ST-1</o:Inscricao_ST><o:OptanteSimplesNacional i:nil="true"/></TransportadoraEmitente></m>)";
    const auto m = releia<MDFeAquaviario2>(xml);
    // Both pointers are followed below, so the test ends here if either carrier or record was not
    // read.
    ASSERT_TRUE(m->MDFe() && m->TransportadoraEmitente());
    const MDFe2 &r = *m->MDFe();
    EXPECT_EQ(r.ChavesDeCTe(), (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
    EXPECT_EQ(r.ProtocolosDeCTe(), QList<int>{3001});
    // DataEmissao is a string in the contract and must come back untouched, in its day-first form.
    // DataAutorizacao is a real date: 10:15 at -03:00 is 13:15 in UTC.
    EXPECT_EQ(r.DataEmissao(), QStringLiteral("28/12/2026 10:00:00"));
    EXPECT_EQ(r.DataAutorizacao()->AsDateTime(), QDateTime(QDate(2026, 12, 28), QTime(13, 15), Qt::UTC));
    // Numero was sent as 0 and counts as given, while StatusMDFe had no element at all.
    EXPECT_TRUE(r.Numero_Specified());
    EXPECT_FALSE(r.StatusMDFe_Specified());
    ASSERT_TRUE(r.TransportadoraEmitente());
    // Compares addresses: each class has a single static type table, so the same pointer means
    // exactly that class, which the shared XML name could not prove.
    EXPECT_EQ(r.TransportadoraEmitente()->TypeInfo(), &Empresa4::StaticTypeInfo());
    EXPECT_EQ(r.TransportadoraEmitente()->RegimeTributario(), RegimeTributario::LucroReal);
    EXPECT_EQ(m->TransportadoraEmitente()->TypeInfo(), &Empresa3::StaticTypeInfo());
    EXPECT_EQ(m->TransportadoraEmitente()->Inscricao_ST(), QStringLiteral("ST-1"));
    // The element came with i:nil="true". A null that was sent is specified, unlike a member left
    // out.
    EXPECT_TRUE(m->TransportadoraEmitente()->OptanteSimplesNacional_Specified());
    // Same XML name, told apart by namespace; the element classes under the same names.
    EXPECT_STREQ(Empresa4::StaticTypeInfo().XSName, Empresa3::StaticTypeInfo().XSName);
    EXPECT_EQ(QString::fromUtf8(Empresa4::StaticTypeInfo().Namespace), dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(QString::fromUtf8(Empresa3::StaticTypeInfo().Namespace), dc("Dominio.ObjetosDeValor"));
    EXPECT_STREQ(Empresa2().TypeInfo()->Namespace, Empresa4::StaticTypeInfo().Namespace);
    EXPECT_STREQ(Empresa().TypeInfo()->Namespace, Empresa3::StaticTypeInfo().Namespace);
    EXPECT_STREQ(MDFe().TypeInfo()->XSName, "MDFe");
}

TEST(MDFeTipos, EveryEnumerationByItsIdentifier)
{
    const soap::TServiceInfo &s = ServicoIMDFe();
    EXPECT_EQ(s.EnumCount, 32);
    for (int i = 0; i < s.EnumCount; ++i) {
        const soap::TEnumInfo &e = *s.Enums[i];
        // Goes from ordinal to text and back. Two ordinals with the same text could not both
        // return to themselves, so this also shows the identifiers of an enumeration to be
        // distinct.
        for (int v = 0; v < e.Count; ++v)
            EXPECT_EQ(soap::XSToEnum(e, soap::EnumToXS(e, v)), v) << e.Name << " " << e.Values[v];
    }
    // Ties the C++ enumerator to the text at its ordinal. The round trip above cannot see a name
    // table shifted against the C++ enum, since it uses the table in both directions.
    struct Case {
        const char *enumeration;
        int ordinal;
        const char *text;
    };
    for (const Case &c : {Case{"StatusMDFe", int(StatusMDFe::Encerrado), "Encerrado"},
                          Case{"StatusMDFe", int(StatusMDFe::EventoInclusaoMotoristaEnviado), "EventoInclusaoMotoristaEnviado"},
                          Case{"TipoDocumentoRetorno", int(TipoDocumentoRetorno::PDF), "PDF"},
                          Case{"TipoContaBanco", int(TipoContaBanco::Poupança), "Poupança"},
                          Case{"TipoEmbarcacao", int(TipoEmbarcacao::LançamentoDeLinhas), "LançamentoDeLinhas"},
                          Case{"UnidadeMedida", int(UnidadeMedida::M3_ST), "M3_ST"},
                          Case{"TipoPropostaMultimodal", int(TipoPropostaMultimodal::TAkePayCabotagem), "TAkePayCabotagem"},
                          Case{"ParametroRateioFormula", int(ParametroRateioFormula::porFracionadaMetroCubico), "porFracionadaMetroCubico"},
                          Case{"TipoModalMDFe", int(TipoModalMDFe::Aquaviario), "Aquaviario"},
                          Case{"TipoCompraValePedagio", int(TipoCompraValePedagio::Cupom), "Cupom"}}) {
        const soap::TEnumInfo *e = enumeracao(c.enumeration);
        ASSERT_TRUE(e) << c.enumeration;
        EXPECT_EQ(soap::EnumToXS(*e, c.ordinal), QString::fromUtf8(c.text));
    }
    // Literal ordinals hold the order itself: moving a value in both the enum and its table would
    // leave the comparisons above satisfied.
    EXPECT_EQ(int(StatusMDFe::Encerrado), 6);
    EXPECT_EQ(int(TipoDocumentoRetorno::PDF), 1);
    EXPECT_EQ(enumeracao("TipoEmbarcacao")->Count, 56);
    EXPECT_EQ(QString::fromUtf8(enumeracao("OrgaoEmissorRG")->Namespace), dc("Dominio.ObjetosDeValor.Enumerador"));
    EXPECT_EQ(QString::fromUtf8(enumeracao("StatusMDFe")->Namespace), dc("Dominio.Enumeradores"));

    // The non-ASCII identifiers go out in the message's UTF-8.
    Navio2 n;
    n.setTipoEmbarcacao(TipoEmbarcacao::LançamentoDeLinhas);
    // The colon stands for whatever prefix the writer chose, and the search is made on UTF-8
    // bytes, so another encoding of the ç would not match.
    EXPECT_TRUE(escreve(n).contains(QStringLiteral(":TipoEmbarcacao>LançamentoDeLinhas<").toUtf8()));
    DadosBancarios2 b;
    b.setTipoContaBanco(TipoContaBanco::Poupança);
    EXPECT_TRUE(escreve(b).contains(QStringLiteral(">Poupança<").toUtf8()));
}

TEST(MDFeTipos, AVehicleFreesItsTrailersAndEverythingOnThem)
{
    // The counter is global to the file, so it is cleared before the tree is built.
    g_destruidos = 0;
    {
        // The root is a plain Veiculo2 and is not counted. Objects made with new below pass to the
        // tree through the setters and must not be deleted here.
        auto v = std::make_unique<Veiculo2>();
        v->setPlaca(QStringLiteral("ABC1D23"));
        v->setCapacidadeMaximaTanque(new DecimalSonda("600.5"));
        auto *reboque = new VeiculoSonda;
        reboque->setTipoVeiculo(TipoVeiculo::Reboque);
        auto *doReboque = new VeiculoSonda;
        doReboque->setValorContainerAverbacao(new DecimalSonda("1"));
        doReboque->setMotoristas({new MotoristaSonda});
        reboque->setReboques({doReboque});
        // Two trailers on the vehicle, the first carrying a third. The second is empty, so a
        // trailer with nothing on it is freed and written as well.
        v->setReboques({reboque, new VeiculoSonda});
        v->setMotoristas({new MotoristaSonda});
        // Written, each trailer is a nested "Veiculo" with the vehicle's members.
        const QByteArray xml = escreve(*v);
        // The pattern wants "Veiculo" right after the prefix and a space, slash or bracket right
        // after it. That leaves out closing tags, TipoVeiculo and longer names; the root is called
        // "objeto", so just the three trailers match.
        EXPECT_EQ(QString::fromUtf8(xml).count(QRegularExpression(QStringLiteral("<\\w+:Veiculo[\\s/>]"))), 3);
        // The tree read back is made of the ordinary classes, so its own destruction adds nothing
        // to the counter.
        const auto lido = releia<Veiculo2>(xml);
        ASSERT_EQ(lido->Reboques().size(), 2);
        // A nested trailer is owned by the trailer that carries it, not by the vehicle at the
        // root.
        EXPECT_EQ(lido->Reboques()[0]->Reboques()[0]->Owner(), lido->Reboques()[0]);
        EXPECT_EQ(lido->Reboques()[0]->Reboques()[0]->ValorContainerAverbacao()->NativeToXS(), QStringLiteral("1"));
        // Still zero after writing and reading: neither frees part of the original tree, so the
        // whole count below comes from leaving this block.
        EXPECT_EQ(g_destruidos, 0);
    }
    // Three trailers, two drivers, two decimals.
    EXPECT_EQ(g_destruidos, 3 + 2 + 2);
}
