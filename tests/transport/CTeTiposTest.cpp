// The CT-e service's parties, places, cargo and shipping master data, freight values, insurance,
// drivers and vehicles: the service against its hand-written contract list, round trips of the
// deep trees, every enumeration by identifier, nil value elements, and the service's classes
// chosen over other services' of the same XML names.
#include "CargasPreenche.h"
#include "ContractList.h"
#include "TmsTipoDeTeste.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/INFe.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace tms::cte;

namespace {

// Turns the dotted name of a contract into the namespace text that its elements carry on the wire.
// Both the hand-written XML and the expected namespaces in the tests go through it, so each states
// only the dotted part.
QString dc(const char *ns) { return soap::DataContractNamespace(QString::fromUtf8(ns)); }

QString listaCTe() { return contract::FixtureText(QStringLiteral("transport/listas/ICTe.lista")); }

QString junta(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// The type information handed to the reader and the cast both come from T, which is what makes the
// unchecked static_cast correct: the object read is of the class that T's own table describes.
// Ownership passes from the base pointer to the typed one through release(), so the tree has one
// owner throughout.
template <class T>
std::unique_ptr<T> releia(const QByteArray &xml)
{
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

// Writes any object under the same root element, so two texts can be compared byte for byte. The
// root's name is no part of what is tested: other inputs here use roots such as "r" and are read
// just the same.
QByteArray escreve(const soap::TRemotable &o) { return soap::ObjectToXml(o, QStringLiteral("http://tempuri.org/"), QStringLiteral("objeto")); }

// Searches by the C++ identifier, not by the XML name. The two can differ: "UnidadeMedida2" is
// found here although its XSName is "UnidadeMedida". A name the service does not list gives a null
// pointer.
const soap::TEnumInfo *enumeracao(const char *name)
{
    const soap::TServiceInfo &s = ServicoICTe();
    for (int i = 0; i < s.EnumCount; ++i)
        if (QByteArray(s.Enums[i]->Name) == name)
            return s.Enums[i];
    return nullptr;
}

// An object of the type with every member filled to the depth, written, read back into a new
// tree and written again: the same text, every member read marked specified.
void cheioIdaEVolta(const soap::TTypeInfo &t, int depth)
{
    // Create() hands over a new object through a raw pointer; the unique_ptr takes it at once, so
    // the tree is freed on every way out.
    std::unique_ptr<soap::TRemotable> o(t.Create());
    int seed = 0;
    // The depth is what ends the filling. Types can contain themselves, as Pessoa2 does through
    // DadosBancarios2 and its PortadorConta, so filling without a limit would not end.
    preenche(*o, depth, seed);
    const QByteArray xml = escreve(*o);
    const std::unique_ptr<soap::TRemotable> lido = soap::XmlToObject(xml, t);
    EXPECT_EQ(escreve(*lido), xml) << t.ClassName;
    // Equal texts alone would also result if the writer dropped a member both times. A member
    // missing from the first text is unspecified in the tree read back, so this loop catches that
    // case and names the member.
    for (int i = 0; i < t.MemberCount; ++i)
        EXPECT_TRUE(lido->IsSpecified(i)) << t.ClassName << "." << t.Members[i].Name;
}

// A child element by its local name.
QDomElement filho(const QDomElement &e, const char *localName)
{
    // Looks at direct children and stops at the first match, so an element of the same name deeper
    // in the tree is not found by mistake. The document must have been parsed with namespace
    // processing, since QDom gives no local name otherwise.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.localName() == QLatin1String(localName))
            return c;
    // A null element stands for "no such child"; callers test it with isNull() before they rely on
    // it.
    return QDomElement();
}

// Takes text rather than a double so that digits and scale stay as written: "12.00" has to come
// back with both zeros, and values of 21 digits are beyond what a double holds. The new object is
// given straight to a setter and is not deleted by the tests.
soap::TXSDecimal *decimal(const char *text) { return new soap::TXSDecimal(QString::fromUtf8(text)); }

// A vehicle with just a plate and the type Reboque, the common case in the trailer lists; the
// outer vehicle of the tree test overrides the type afterwards. The caller receives a raw pointer
// to place in a tree or in a smart pointer.
Veiculo2 *veiculo(const char *placa)
{
    auto *v = new Veiculo2;
    v->setPlaca(QString::fromUtf8(placa));
    v->setTipoVeiculo(TipoVeiculo::Reboque);
    return v;
}

// Builds two levels, the account and its bank, so a test can check by the bank code which account
// it got back. The account type is the one with a non-ASCII letter, which puts that spelling
// through the round trips as well.
DadosBancarios2 *conta(const char *numero, const char *banco)
{
    auto *c = new DadosBancarios2;
    c->setNumeroConta(QString::fromUtf8(numero));
    c->setTipoContaBanco(TipoContaBanco::Poupança);
    auto *b = new Banco2;
    b->setCodigoBanco(QString::fromUtf8(banco));
    c->setBanco(b);
    return c;
}

// A reply of the service's form around one object (the five members, the payload in Objeto).
const soap::TTypeInfo &respostaDe(const soap::TTypeInfo &payload)
{
    // The order of the rows fixes the slot numbers that the caller uses: CodigoMensagem is slot 0
    // and Objeto slot 3. Inserting or moving a row means changing SlotInt(0) and SlotObject(3) in
    // the answer test.
    return tipoDeTeste<2>("RespostaTeste", kNamespaceZaz,
                          {{"CodigoMensagem", soap::TXSKind::Int, false, nullptr, nullptr, nullptr, nullptr},
                           {"DataRetorno", soap::TXSKind::String, true, nullptr, nullptr, nullptr, nullptr},
                           {"Mensagem", soap::TXSKind::String, true, nullptr, nullptr, nullptr, nullptr},
                           {"Objeto", soap::TXSKind::Object, true, &payload, nullptr, nullptr, nullptr},
                           {"Status", soap::TXSKind::Boolean, false, nullptr, nullptr, nullptr, nullptr}});
}

}  // namespace

// Reads the hand-written list and builds a second one from the service's own tables, then compares
// the two. The counts are checked separately, so a type removed from both sides at once is still
// noticed.
TEST(CTeTipos, ServiceMatchesItsContractList)
{
    const QString text = listaCTe();
    // An empty text ends the test here; otherwise one unreadable list would show up as a long
    // series of failed counts and differences.
    ASSERT_FALSE(text.isEmpty());
    QStringList errors;
    const contract::List l = contract::Read(text, QStringLiteral("ICTe.lista"), &errors);
    // Errors in the list's own syntax are reported apart from differences, so a mistyped line in
    // the list is not taken for a fault of the service.
    EXPECT_TRUE(errors.isEmpty()) << junta(errors).toStdString();
    // Thirteen, twelve, seven and eleven master-data types, sixteen of the letters, documents,
    // invoices and titles, seven of the reported CT-e, nineteen of the emission and fourteen of
    // the modals, fourteen replies and six pages; eight, nine, eight and eleven enumerations,
    // five, six, the document choice, eight of the emission and six of the modals; the named
    // lists, those of the rule, the strings, the ints and the raw file content, twelve of the
    // emission and seven of the modals; all 42 operations.
    EXPECT_EQ(l.types.size(), 13 + 12 + 7 + 11 + 16 + 7 + 19 + 14 + 14 + 6);
    // The terms add up to 62, the same total that the enumeration test expects of EnumCount as 48
    // + 8 + 6. A new enumeration changes both sums.
    EXPECT_EQ(l.enums.size(), 8 + 9 + 8 + 11 + 5 + 6 + 1 + 8 + 6);
    EXPECT_EQ(l.lists.size(), 1 + 4 + 7 + 1 + 4 + 11 + 2 + 12 + 7);
    EXPECT_EQ(l.operations.size(), 42);
    // The same figure is asked of the service directly, so a failure shows whether the list or the
    // service has gained or lost an operation.
    EXPECT_EQ(ServicoICTe().OperationCount, 42);
    const QStringList d = contract::Compare(l, contract::FromService(ServicoICTe()));
    EXPECT_TRUE(d.isEmpty()) << junta(d).toStdString();
}

// Tests the comparison itself: each case spoils one detail of the list and expects a message about
// it. Without this, a comparison that reported nothing would let the contract test above pass for
// any list.
TEST(CTeTipos, AlteredCopiesOfTheListShowTheirDifference)
{
    const QString text = listaCTe();
    struct Case {
        // The text in "from" must occur literally in the list, line breaks and indentation
        // included. Because the replacement changes each occurrence, several cases carry
        // neighbouring lines to pin one place: the Protocolos2 parameter is matched together with
        // the start of "operation BuscarCTes ", which singles out the operation before it. The
        // expected text ranges from a full message to a bare member name.
        const char *from, *to, *expected;
    } cases[] = {
        // an enumeration value the service lacks, one the list lacks
        {"enum SeguradoraAverbacao Dominio.ObjetosDeValor.Embarcador.Enumeradores\n  NaoDefinido ATM Bradesco PortoSeguro ELT Senig",
         "enum SeguradoraAverbacao Dominio.ObjetosDeValor.Embarcador.Enumeradores\n  NaoDefinido ATM Bradesco PortoSeguro ELT Senig Itau",
         "SeguradoraAverbacao: valor ausente do serviço: Itau"},
        {"enum SeguradoraAverbacao Dominio.ObjetosDeValor.Embarcador.Enumeradores\n  NaoDefinido ATM Bradesco PortoSeguro ELT Senig",
         "enum SeguradoraAverbacao Dominio.ObjetosDeValor.Embarcador.Enumeradores\n  NaoDefinido ATM Bradesco PortoSeguro ELT",
         "SeguradoraAverbacao: valor a mais no serviço: Senig"},
        {"  Nenhum Corrente Poupança Salario", "  Nenhum Corrente Poupanca Salario", "TipoContaBanco: valor ausente do serviço: Poupanca"},
        // a wrong item name
        {"Reboques list of `Veiculo2` (item \"Veiculo\")", "Reboques list of `Veiculo2` (item \"Reboque\")",
         "Veiculo2.Reboques: item \"Reboque\", no serviço \"Veiculo\""},
        {"list ArrayOfMotorista2 ArrayOfMotorista Dominio.ObjetosDeValor Motorista3", "list ArrayOfMotorista2 ArrayOfMotorista Dominio.ObjetosDeValor Motorista4",
         "ArrayOfMotorista2: item Motorista4, no serviço Motorista3"},
        // the kept spellings and orders
        {"  RNTC string\n  Reboques", "  Reboques", "Veiculo2: membro a mais no serviço: RNTC"},
        {"  Transportador `Empresa2`\n  tipoMotorista `TipoMotorista`", "  tipoMotorista `TipoMotorista`\n  Transportador `Empresa2`",
         "Motorista4: membro fora de ordem"},
        {"enum OrgaoEmissorRG Dominio.ObjetosDeValor.Enumerador\n", "enum OrgaoEmissorRG Dominio.ObjetosDeValor.Enumeradores\n",
         "OrgaoEmissorRG: namespace"},
        {"  Coluna int?", "  Coluna int", "DivisaoCapacidadeModeloVeicular2.Coluna: nulável não, no serviço sim"},
        {"  SeguradoraAverbacao `SeguradoraAverbacao`", "  SeguradoraAverbacao `IntegradoraAverbacao`",
         "ApoliceSeguro2.SeguradoraAverbacao: tipo IntegradoraAverbacao, no serviço SeguradoraAverbacao"},
        // a reply's and a page's XML name, an operation's reply class, a parameter's namespace and name
        {"type RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU ZAZ",
         "type RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 RetornoOfPaginacaoOfCTe51p1vPsU ZAZ",
         "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2: nome XML \"RetornoOfPaginacaoOfCTe51p1vPsU\", no serviço \"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU\""},
        {"type PaginacaoOfTitulopIzbOyUQ2 PaginacaoOfTitulopIzbOyUQ ZAZ", "type PaginacaoOfTitulopIzbOyUQ2 PaginacaoOfTitulo ZAZ",
         "PaginacaoOfTitulopIzbOyUQ2: nome XML \"PaginacaoOfTitulo\""},
        {"operation BuscarCTePorProtocolo RetornoOfCTepIzbOyUQ2", "operation BuscarCTePorProtocolo RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
         "BuscarCTePorProtocolo: resposta RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, no serviço RetornoOfCTepIzbOyUQ2"},
        {"  protocolo `Protocolos2` in Dominio.ObjetosDeValor.WebService.Carga, nillable\n  tipoDocumentoRetorno `TipoDocumentoRetorno` in Dominio.ObjetosDeValor.Embarcador.Enumeradores\n  inicio int\n  limite int\n\noperation BuscarCTes ",
         "  protocolo `Protocolos2` in Dominio.ObjetosDeValor.WebService.CTe, nillable\n  tipoDocumentoRetorno `TipoDocumentoRetorno` in Dominio.ObjetosDeValor.Embarcador.Enumeradores\n  inicio int\n  limite int\n\noperation BuscarCTes ",
         "BuscarAverbacaoCTes(protocolo): namespace"},
        {"  valorCTeSustituicao decimal", "  valorCTeSubstituicao decimal", "valorCTeSubstituicao"},
        // the kept spellings of these types
        {"  ProtolocoIntegracao int", "  ProtocoloIntegracao int", "ProtocoloIntegracao"},
        {"  EmAntamento Fechado", "  EmAndamento Fechado", "SituacaoFatura: valor ausente do serviço: EmAndamento"},
        {"  Todos EmAberto Atrazada", "  Todos EmAberto Atrasada", "StatusTitulo: valor ausente do serviço: Atrasada"},
        {"  InticativoRetencaoIss boolean", "  IndicativoRetencaoIss boolean", "IndicativoRetencaoIss"},
        {"  Remetente `Pessoa2`\n  protocoloIntegracaoCarga int", "  protocoloIntegracaoCarga int\n  Remetente `Pessoa2`", "Protocolos2: membro fora de ordem"},
        {"  SituacaoFatura `SituacaoFatura`?\n  ValorAgrupado decimal\n  ValorIndividual", "  SituacaoFatura `SituacaoFatura`\n  ValorAgrupado decimal\n  ValorIndividual",
         "CTeFatura2.SituacaoFatura: nulável não, no serviço sim"},
        {"  DataEmissaoFatura string\n", "  DataEmissaoFatura dateTime\n", "CTe4.DataEmissaoFatura: tipo dateTime, no serviço string"},
    };
    for (const Case &c : cases) {
        // Text that no longer occurs would leave the copy unaltered, and the missing message would
        // then look like a failure of the comparison. Stopping here points at the stale case
        // instead.
        ASSERT_TRUE(text.contains(QString::fromUtf8(c.from))) << c.from;
        // QString::replace edits in place, so it works on a temporary copy. The next case starts
        // again from the unaltered list, and differences do not pile up.
        const QStringList d = contract::Check(QString(text).replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), QStringLiteral("ICTe.lista"),
                                              ServicoICTe());
        EXPECT_TRUE(contract::Reports(d, QString::fromUtf8(c.expected))) << c.expected << "\n" << junta(d).toStdString();
    }
}

// Builds a vehicle whose trailers have trailers, drivers, equipment, a model and an owner, then
// checks it three ways: the text after a second writing, single values and owners in the tree read
// back, and the order of elements in the text.
TEST(CTeTipos, VehicleTreeRoundTrips)
{
    // Only the root is held by a smart pointer. Everything below is created raw and handed to a
    // setter, and the test deletes none of it.
    auto v = std::unique_ptr<Veiculo2>(veiculo("ABC1D23"));
    v->setTipoVeiculo(TipoVeiculo::Tracao);
    v->setRNTC(QStringLiteral("12345678"));
    v->setRenavam(QStringLiteral("00112233445"));
    // This value has 21 significant digits, more than a double can carry. If any step went through
    // floating point, the last 1 would be lost and the text check near the end would fail.
    v->setCapacidadeMaximaTanque(decimal("600.000000000000000001"));
    auto *reboque = veiculo("REB0001");
    auto *doReboque = veiculo("REB0002");
    doReboque->setOrdemReboque(2);
    auto *motoristaDoReboque = new Motorista4;
    motoristaDoReboque->setNome(QStringLiteral("Ana"));
    // This driver sits two trailers deep. That shows that lists of objects are read at any level
    // of the nesting used here, not just directly under the root.
    doReboque->setMotoristas({motoristaDoReboque});
    reboque->setReboques({doReboque});
    // The checks below use positions: the trailer that has its own trailer must stay first, since
    // it is read back as Reboques()[0].
    v->setReboques({reboque, veiculo("REB0003")});

    auto *motorista = new Motorista4;
    motorista->setNome(QStringLiteral("João da Silva"));
    motorista->setEscolaridade(Escolaridade::EnsinoMedio);
    motorista->setOrgaoEmissorRG(OrgaoEmissorRG::SEJUSP);
    // The setter keeps the lower-case first letter of the element. That letter also decides the
    // position in the text: 't' sorts after all capitals, so the element comes after
    // Transportador.
    motorista->settipoMotorista(TipoMotorista::Terceiro);
    auto *contato = new MotoristaContato2;
    contato->setNome(QStringLiteral("Maria"));
    contato->setTipoParentesco(TipoParentesco::Esposo);
    motorista->setListaContatos({contato});
    motorista->setDadosBancarios(conta("1-0", "001"));
    // The same account type is used once as a single member and twice as list items. The bank
    // codes all differ, so a mix-up between member and list, or between the items, changes a
    // checked value.
    motorista->setListaDadosBancarios({conta("12345-6", "341"), conta("7-7", "237")});
    auto *transportador = new Empresa2;
    transportador->setCNPJ(QStringLiteral("11222333000181"));
    auto *certificado = new Certificado2;
    // The offset is given in seconds: -3 * 3600 is three hours west, written as -03:00. A fixed
    // offset keeps the expected text the same on machines in any time zone, which local time would
    // not.
    certificado->setDataFim(new soap::TXSDateTime(QDateTime(QDate(2027, 3, 1), QTime(23, 59), Qt::OffsetFromUTC, -3 * 3600)));
    transportador->setCertificado(certificado);
    motorista->setTransportador(transportador);
    v->setMotoristas({motorista});

    auto *equipamento = new Equipamento2;
    // The equipment's member ends in "n" while the vehicle's ends in "m". The two are separate
    // spellings in the classes, and a correction of either would change the element name.
    equipamento->setRenavan(QStringLiteral("00998877665"));
    equipamento->setHodometro(decimal("152000.25"));
    auto *centro = new CentroResultado4;
    // Zero is also what an untouched number would hold. Setting it explicitly must mark the member
    // specified, which is checked after reading.
    centro->setCodigo(0);
    equipamento->setCentroResultado(centro);
    v->setEquipamentos({equipamento});
    auto *modelo = new Modelo2;
    auto *marca = new Marca2;
    marca->setDescricao(QStringLiteral("Volvo"));
    marca->setTipoVeiculo(TipoVeiculo::Tracao);
    modelo->setMarca(marca);
    v->setModelo(modelo);
    auto *dono = new Proprietario2;
    dono->setTipoTACVeiculo(TipoProprietarioVeiculo::TACIndependente);
    auto *fornecedor = new Pessoa2;
    // The ampersand has to be escaped in the XML and turned back on reading; the same text is
    // expected in the tree read back.
    fornecedor->setRazaoSocial(QStringLiteral("Pedágios & Cia"));
    dono->setFornecedorValePedagio(fornecedor);
    // Objects with no member set take part in the tree too, so the comparison of the two texts
    // also covers how an empty object is written and read.
    dono->setResponsavelValePedagio(new Pessoa2);
    dono->setTransportadorTerceiro(new Empresa2);
    dono->setValorValePedagio(decimal("37.10"));
    v->setProprietario(dono);

    const QByteArray xml = escreve(*v);
    const auto lido = releia<Veiculo2>(xml);
    EXPECT_EQ(escreve(*lido), xml);
    ASSERT_EQ(lido->Reboques().size(), 2);
    // value(0) gives a null pointer for an empty list, where an index would fail outright, so the
    // assertion that follows can report a lost trailer. The outer index is covered by the size
    // check just before.
    const Veiculo2 *r2 = lido->Reboques()[0]->Reboques().value(0);
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->Placa(), QStringLiteral("REB0002"));
    EXPECT_EQ(r2->Motoristas()[0]->Nome(), QStringLiteral("Ana"));
    // The owner of a list item is the object that has the list, here the inner trailer, and not
    // the root of the tree.
    EXPECT_EQ(r2->Motoristas()[0]->Owner(), r2);
    const Motorista4 *m = lido->Motoristas().value(0);
    ASSERT_NE(m, nullptr);
    // Compares addresses of type tables, which identifies the exact class; comparing XML names
    // could not, since several classes share one.
    EXPECT_EQ(m->TypeInfo(), &Motorista4::StaticTypeInfo());
    EXPECT_EQ(m->ListaDadosBancarios()[1]->Banco()->CodigoBanco(), QStringLiteral("237"));
    EXPECT_EQ(m->DadosBancarios()->TipoContaBanco(), TipoContaBanco::Poupança);
    EXPECT_EQ(m->ListaContatos()[0]->TipoParentesco(), TipoParentesco::Esposo);
    EXPECT_EQ(m->OrgaoEmissorRG(), OrgaoEmissorRG::SEJUSP);
    EXPECT_EQ(m->Transportador()->Certificado()->DataFim()->NativeToXS(), QStringLiteral("2027-03-01T23:59:00-03:00"));
    // The driver's Ativo was not set, so it must not have been written and must come back as
    // unspecified rather than as false.
    EXPECT_FALSE(m->Ativo_Specified());
    EXPECT_EQ(lido->Equipamentos()[0]->Renavan(), QStringLiteral("00998877665"));
    EXPECT_TRUE(lido->Equipamentos()[0]->CentroResultado()->Codigo_Specified());
    EXPECT_EQ(lido->Modelo()->Marca()->Descricao(), QStringLiteral("Volvo"));
    EXPECT_EQ(lido->Proprietario()->FornecedorValePedagio()->RazaoSocial(), QStringLiteral("Pedágios & Cia"));
    EXPECT_EQ(lido->Proprietario()->ValorValePedagio()->NativeToXS(), QStringLiteral("37.10"));
    EXPECT_EQ(lido->CapacidadeMaximaTanque()->NativeToXS(), QStringLiteral("600.000000000000000001"));

    // RNTC before Reboques and Renavam; tipoMotorista last; the driver's members in its namespace.
    const QString s = QString::fromUtf8(xml);
    // The first pattern ends in '>' and so matches a tag without attributes; the second leaves the
    // end open, because the list's element may carry some.
    EXPECT_LT(s.indexOf(QLatin1String(":RNTC>")), s.indexOf(QLatin1String(":Reboques")));
    // (the root is NS1, the vehicle's namespace NS2; only the outer vehicle has a Renavam)
    const int fimReboques = int(s.lastIndexOf(QLatin1String("</NS2:Reboques>")));
    // Trailers are nested, so the last closing tag belongs to the outermost list. A missing tag
    // would give -1, and the next comparison would then hold for any position; the assertion rules
    // that out.
    ASSERT_GE(fimReboques, 0) << s.toStdString();
    EXPECT_GT(int(s.indexOf(QLatin1String("<NS2:Renavam>"))), fimReboques);
    EXPECT_TRUE(s.contains(QLatin1String(":Transportador")));
    EXPECT_LT(s.indexOf(QLatin1String(":Transportador")), s.indexOf(QLatin1String(":tipoMotorista>")));
    // The driver's contract namespace differs from the vehicle's, which ends in "Frota", so
    // finding it shows that the nested members are written in the namespace of their own type.
    EXPECT_TRUE(s.contains(dc("Dominio.ObjetosDeValor.Embarcador.Carga")));
}

// Two trees in one test. The party holds an account whose holder is again a party with an account,
// which makes the types recursive; the freight value then checks exact decimals and members left
// unset.
TEST(CTeTipos, PartyWithNestedBankDataAndFreightValueRoundTrip)
{
    Pessoa2 p;
    p.setRazaoSocial(QStringLiteral("Frigorífico Modelo"));
    // False is set on purpose and must appear in the text. A writer that skipped default values
    // would pass the round trip but fail the two checks on this member below.
    p.setExigirNumeroNumeroReferenciaCliente(false);
    p.setParametroRateioFormulaExclusivo(ParametroRateioFormula::porFracionadaMetroCubico);
    auto *dados = conta("12345-6", "341");
    auto *portador = new Pessoa2;
    portador->setRazaoSocial(QStringLiteral("Titular"));
    portador->setDadosBancarios(conta("9-9", "104"));
    dados->setPortadorConta(portador);
    p.setDadosBancarios(dados);
    const QByteArray xml = escreve(p);
    const auto lida = releia<Pessoa2>(xml);
    EXPECT_EQ(escreve(*lida), xml);
    ASSERT_NE(lida->DadosBancarios(), nullptr);
    const Pessoa2 *titular = lida->DadosBancarios()->PortadorConta();
    ASSERT_NE(titular, nullptr);
    EXPECT_NE(titular, lida.get());
    // Ownership follows the nesting one step at a time: the holder belongs to the account, and the
    // inner account belongs to the holder.
    EXPECT_EQ(titular->Owner(), lida->DadosBancarios());
    EXPECT_EQ(titular->DadosBancarios()->Banco()->CodigoBanco(), QStringLiteral("104"));
    EXPECT_EQ(titular->DadosBancarios()->Owner(), titular);
    EXPECT_TRUE(lida->ExigirNumeroNumeroReferenciaCliente_Specified());
    EXPECT_TRUE(xml.contains(":ExigirNumeroNumeroReferenciaCliente>false<"));
    EXPECT_TRUE(xml.contains(">porFracionadaMetroCubico<"));

    FreteValor2 f;
    auto *componente = new ComponenteAdicional2;
    auto *c = new Componente2;
    c->setTipoComponenteFrete(TipoComponenteFrete::PISCONFIS);
    componente->setComponente(c);
    // Three decimal places: rounding to cents on the way would change the value to 10.00 or 10.01,
    // and the text comparison would show it.
    componente->setValorComponente(decimal("10.005"));
    componente->setIncluirBaseCalculoICMS(false);
    auto *outro = new ComponenteAdicional2;
    // A decimal of "0" is a value like any other and must come back as "0", not as a missing
    // member.
    outro->setValorComponente(decimal("0"));
    f.setComponentesAdicionais({componente, outro});
    auto *icms = new ICMS2;
    icms->setAliquota(decimal("12.00"));
    // A text member with leading zeros, which a numeric reading would shorten to "0".
    icms->setCST(QStringLiteral("00"));
    f.setICMS(icms);
    auto *iss = new ISS2;
    iss->setValorRetencaoISS(decimal("1.23456789012345678901"));
    f.setISS(iss);
    f.setValorTotalAReceber(decimal("1500.10"));
    const QByteArray fx = escreve(f);
    // Searches for the bare name, so neither a filled element nor one marked as nil would pass.
    // Members that were not set must leave no trace in the text.
    EXPECT_FALSE(fx.contains("FreteProprio"));
    EXPECT_FALSE(fx.contains("FreteFilialEmissora"));
    EXPECT_TRUE(fx.contains(">PISCONFIS<"));
    const auto lido = releia<FreteValor2>(fx);
    EXPECT_EQ(escreve(*lido), fx);
    EXPECT_FALSE(lido->FreteProprio_Specified());
    // An object absent from the text reads as a null pointer, and its flag is false as well. Code
    // that walks a freight value has to allow for both FreteProprio and FreteFilialEmissora being
    // absent.
    EXPECT_EQ(lido->FreteProprio(), nullptr);
    ASSERT_EQ(lido->ComponentesAdicionais().size(), 2);
    EXPECT_EQ(lido->ComponentesAdicionais()[0]->ValorComponente()->NativeToXS(), QStringLiteral("10.005"));
    EXPECT_EQ(lido->ComponentesAdicionais()[1]->ValorComponente()->NativeToXS(), QStringLiteral("0"));
    EXPECT_EQ(lido->ICMS()->Aliquota()->NativeToXS(), QStringLiteral("12.00"));
    EXPECT_EQ(lido->ISS()->ValorRetencaoISS()->NativeToXS(), QStringLiteral("1.23456789012345678901"));
    EXPECT_EQ(lido->ISS()->Owner(), lido.get());
}

// First walks all enumerations in both directions by their tables, then pins chosen identifiers to
// their exact spelling, and last checks that a member uses the enumeration it was declared with
// and stays unwritten until set.
TEST(CTeTipos, EveryEnumerationByItsIdentifier)
{
    const soap::TServiceInfo &s = ServicoICTe();
    EXPECT_EQ(s.EnumCount, 48 + 8 + 6);
    for (int i = 0; i < s.EnumCount; ++i) {
        const soap::TEnumInfo &e = *s.Enums[i];
        // Converting each ordinal to text and back also shows that no text occurs twice in an
        // enumeration: a lookup can return one ordinal per text, so one of the duplicates would
        // come back as the other's number.
        for (int v = 0; v < e.Count; ++v)
            EXPECT_EQ(soap::XSToEnum(e, soap::EnumToXS(e, v)), v) << e.Name << " " << e.Values[v];
        // Count is the first ordinal past the end: with six values, 0 to 5 are valid and 6 must
        // throw instead of reading beyond the table.
        EXPECT_THROW(soap::EnumToXS(e, e.Count), Exception);
    }
    // Most rows take the ordinal from the C++ enumerator, which ties its position to the table of
    // texts. The two rows with a plain 2 show that the same number means different words in two
    // similarly named enumerations, so a member bound to the wrong one would write the wrong text.
    struct Case {
        const char *enumeration;
        int ordinal;
        const char *text;
    };
    for (const Case &c : {Case{"TipoContaBanco", int(TipoContaBanco::Poupança), "Poupança"},
                          Case{"ParametroRateioFormula", int(ParametroRateioFormula::todos), "todos"},
                          Case{"ParametroRateioFormula", int(ParametroRateioFormula::ValorMercadoria), "ValorMercadoria"},
                          Case{"TipoPropostaMultimodal", int(TipoPropostaMultimodal::TAkePayCabotagem), "TAkePayCabotagem"},
                          Case{"TipoCobrancaMultimodal", int(TipoCobrancaMultimodal::CTEAquaviario), "CTEAquaviario"},
                          Case{"UnidadeMedida2", int(UnidadeMedida2::M3_ST), "M3_ST"},
                          Case{"TipoEmbarcacao", int(TipoEmbarcacao::LançamentoDeLinhas), "LançamentoDeLinhas"},
                          Case{"TipoComponenteFrete", int(TipoComponenteFrete::TODOS), "TODOS"},
                          Case{"TipoComponenteFrete", int(TipoComponenteFrete::PISCONFIS), "PISCONFIS"},
                          Case{"SeguradoraAverbacao", 2, "Bradesco"},
                          Case{"IntegradoraAverbacao", 2, "Quorum"},
                          Case{"OrgaoEmissorRG", int(OrgaoEmissorRG::SEJUSP), "SEJUSP"},
                          Case{"TipoParentesco", int(TipoParentesco::Esposo), "Esposo"}}) {
        const soap::TEnumInfo *e = enumeracao(c.enumeration);
        // The pointer is dereferenced on the next lines, so an unknown name has to end the test
        // here.
        ASSERT_TRUE(e) << c.enumeration;
        EXPECT_EQ(soap::EnumToXS(*e, c.ordinal), QString::fromUtf8(c.text));
        EXPECT_EQ(soap::XSToEnum(*e, QString::fromUtf8(c.text)), c.ordinal);
    }
    EXPECT_EQ(enumeracao("TipoEmbarcacao")->Count, 56);
    // The suffix belongs to the C++ name alone; on the wire the enumeration keeps the name without
    // the 2.
    EXPECT_STREQ(enumeracao("UnidadeMedida2")->XSName, "UnidadeMedida");
    // This namespace ends in "Enumerador", in the singular, unlike the "Enumeradores" that the
    // other lists use. The altered list above checks the same difference from the other side.
    EXPECT_EQ(QString::fromUtf8(enumeracao("OrgaoEmissorRG")->Namespace), dc("Dominio.ObjetosDeValor.Enumerador"));
    EXPECT_EQ(soap::XSToEnum(*enumeracao("ParametroRateioFormula"), QStringLiteral("Todos")), -1);

    // The member's declared enumeration decides the text: ordinal 2 of a policy is Bradesco.
    ApoliceSeguro2 a;
    // The getter of an unset enumeration would still give an ordinal, so whether the member is
    // written has to depend on its flag and not on its value.
    EXPECT_FALSE(escreve(a).contains("SeguradoraAverbacao"));
    a.setSeguradoraAverbacao(SeguradoraAverbacao::Bradesco);
    a.setResponsavel(ResponsavelSeguro::Transportador);
    const QByteArray xml = escreve(a);
    EXPECT_TRUE(xml.contains(":SeguradoraAverbacao>Bradesco<"));
    EXPECT_TRUE(xml.contains(":Responsavel>Transportador<"));
    EXPECT_EQ(int(releia<ApoliceSeguro2>(xml)->SeguradoraAverbacao()), 2);
    // An unset enumeration member (ordinal 0 though it is) is never written.
    Pessoa2 p;
    Veiculo2 v;
    Motorista4 m;
    // The three pointers have different types, and a braced list in a range-for needs a single
    // element type; the casts to the common base provide it.
    for (const soap::TRemotable *o : {static_cast<const soap::TRemotable *>(&p), static_cast<const soap::TRemotable *>(&v),
                                      static_cast<const soap::TRemotable *>(&m)})
        for (const char *n : {"IndicadorIE", "TipoPessoa", "TipoRodado", "TipoCarroceria", "tipoMotorista", "EstadoCivil"})
            EXPECT_FALSE(escreve(*o).contains(QByteArray(":") + n + ">")) << n;
    // The counterpart of the loop above: once set, the same name does appear. This shows that the
    // pattern searched for there is the one the writer produces.
    p.setIndicadorIE(IndicadorIE::ContribuinteICMS);
    EXPECT_TRUE(escreve(p).contains(":IndicadorIE>ContribuinteICMS<"));
}

// Nil is a third state next to absent and filled. A member read as nil is both specified and nil,
// and it must be written as nil again; the table lists, per type, the value members for which this
// holds.
TEST(CTeTipos, NillableValueElementsReadAndWrittenAsNil)
{
    // Each row names the namespace of the type's members because the test builds the input by
    // hand. The five modal rows hold 3 + 2 + 2 + 3 + 1 = 11 members, the number counted from the
    // tables in the last test.
    struct Case {
        const soap::TTypeInfo *type;
        const char *ns;
        QList<const char *> members;
    } cases[] = {
        {&Pessoa2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Pessoas",
         {"ExigeAgendamento", "GerarCIOT", "IndicadorIE", "NaoEObrigatorioInformarNfeNaColeta", "NaoExigePreenchimentoDeChecklistEntrega",
          "TipoFavorecidoCIOT", "TipoPagamentoCIOT"}},
        {&Empresa2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Pessoas", {"Ativo"}},
        {&DivisaoCapacidadeModeloVeicular2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Carga", {"Coluna", "Piso"}},
        {&Porto2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Carga", {"DiasAntesDoPodParaEnvioDaDocumentacao"}},
        {&ApoliceSeguro2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"DataUltimoAlerta"}},
        {&Motorista4::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Carga", {"Ativo", "Escolaridade", "EstadoCivil", "OrgaoEmissorRG"}},
        {&Veiculo2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Frota", {"PossuiTagValePedagio", "TipoTagValePedagio"}},
        {&CTe3::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"DataCancelamento", "IndicadorIETomador"}},
        {&ProdutoPerigoso2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"QuantidadeTotal", "UnidadeDeMedida"}},
        {&DadosAverbacao2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"DataRetorno", "Percentual"}},
        {&ModalAereo2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"NumeroMinuta", "NumeroOperacionalConhecimentoAereo", "ValorTarifa"}},
        {&ModalAquaviario2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"ValorAdicionalAfrmm", "ValorPrestacaoAfrmm"}},
        {&ModalFerroviario2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"FerroviaEmitente", "ResponsavelFaturamento"}},
        {&ModalDutoviario2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"DataFimPrestacaoServico", "DataInicioPrestacaoServico", "ValorTarifa"}},
        {&ModalMultimodal2::StaticTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", {"IndicadorNegociavel"}},
    };
    for (const Case &c : cases) {
        // The input binds the schema-instance namespace to the prefix "i", while the writer is
        // expected to use "xsi". The reader must therefore recognise the attribute by its
        // namespace and not by its prefix.
        QByteArray xml = "<r xmlns=\"" + dc(c.ns).toUtf8() + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">";
        for (const char *n : c.members)
            xml += QByteArray("<") + n + " i:nil=\"true\"/>";
        xml += "</r>";
        std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, *c.type);
        const QByteArray again = escreve(*o);
        for (const char *n : c.members) {
            const int i = o->MemberIndex(QString::fromUtf8(n));
            // A name the type does not have gives a negative index. It must stop here, because the
            // index is used to read the flags on the next lines.
            ASSERT_GE(i, 0) << n;
            EXPECT_TRUE(o->IsSpecified(i)) << c.type->ClassName << "." << n;
            EXPECT_TRUE(o->IsNil(i)) << c.type->ClassName << "." << n;
            // The pattern runs up to "/>", so the element must be empty and carry no other
            // attribute after the nil.
            EXPECT_TRUE(again.contains(QByteArray(":") + n + " xsi:nil=\"true\"/>")) << c.type->ClassName << "." << n << "\n" << again.toStdString();
        }
        // Set on purpose, the same nil goes out.
        std::unique_ptr<soap::TRemotable> novo(c.type->Create());
        // Starts from a new object and sets nothing but these nils. Equal text then shows that
        // reading gave the first object no further members.
        for (const char *n : c.members)
            novo->SetSlotNil(novo->MemberIndex(QString::fromUtf8(n)));
        EXPECT_EQ(escreve(*novo), again) << c.type->ClassName;
    }
    // The other values of these types are no nil elements: a nil read leaves them out again.
    const auto p = releia<Pessoa2>("<r xmlns=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Pessoas").toUtf8()
                                   + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><Cliente i:nil=\"true\"/></r>");
    EXPECT_FALSE(escreve(*p).contains(":Cliente"));
}

// The class of a nested object must follow from the type declared for the member. Class
// registration and XML names cannot decide it, because three services have classes of the same
// name and namespace.
TEST(CTeTipos, AnswerIsReadIntoTheServicesOwnClasses)
{
    // The invoice and loads services registered their "Empresa" and "Pessoa" of the same names.
    tms::nfe::RegistraINFe();
    tms::cargas::RegistraICargas();
    // All three services are registered before the answer is read, so the classes that could be
    // confused are present in the registry together.
    RegistraICTe();
    const QString pessoas = dc("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    // Checks the precondition of the test: the other services' classes are registered and share
    // the namespace. If that stopped being true, the checks on the answer would pass without
    // proving anything.
    for (const soap::TTypeInfo *outro : {&tms::nfe::Empresa3::StaticTypeInfo(), &tms::nfe::Pessoa2::StaticTypeInfo(),
                                         &tms::cargas::Pessoa2::StaticTypeInfo(), &tms::cargas::Empresa3::StaticTypeInfo()}) {
        EXPECT_TRUE(soap::RemClassRegistry().IsRegistered(outro)) << outro->ClassName;
        EXPECT_EQ(QString::fromUtf8(outro->Namespace), pessoas);
    }
    // The names are compared as text, since equal names in two services need not be at the same
    // address.
    EXPECT_STREQ(Empresa2::StaticTypeInfo().XSName, tms::nfe::Empresa3::StaticTypeInfo().XSName);
    EXPECT_STREQ(Empresa2::StaticTypeInfo().Namespace, tms::nfe::Empresa3::StaticTypeInfo().Namespace);

    // The answer carries no type attribute on any element, so the reader has just the declared
    // members to go by. The elements Empresa and Pessoa are in the policy's namespace, their
    // members in that of the parties. DataRetorno and Mensagem are left out, as absent members.
    const QByteArray xml = "<RespostaResult xmlns=\"http://tempuri.org/\" xmlns:a=\"" + dc("ZAZ.WebService").toUtf8()
                           + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>200</a:CodigoMensagem>"
                             "<a:Objeto xmlns:b=\"" + dc("Dominio.ObjetosDeValor.Embarcador.CTe").toUtf8() + "\" xmlns:c=\"" + pessoas.toUtf8()
                           + "\"><b:Empresa><c:Ativo i:nil=\"true\"/><c:CNPJ>11222333000181</c:CNPJ></b:Empresa>"
                             "<b:Pessoa><c:RazaoSocial>Segurado</c:RazaoSocial><c:TipoPessoa>Juridica</c:TipoPessoa></b:Pessoa>"
                             "<b:Seguradora><b:ClienteSeguradora><c:CPFCNPJ>1</c:CPFCNPJ></b:ClienteSeguradora><b:Nome>Bradesco</b:Nome></b:Seguradora>"
                             "<b:SeguradoraAverbacao>PortoSeguro</b:SeguradoraAverbacao></a:Objeto><a:Status>true</a:Status></RespostaResult>";
    std::unique_ptr<soap::TRemotable> r = soap::XmlToObject(xml, respostaDe(ApoliceSeguro2::StaticTypeInfo()));
    // Slot 3 is Objeto in the reply type built above. The cast relies on the payload type passed
    // to respostaDe, and the pointer stays valid only while the reply lives.
    const auto *apolice = static_cast<ApoliceSeguro2 *>(r->SlotObject(3));
    ASSERT_NE(apolice, nullptr);
    EXPECT_EQ(r->SlotInt(0), 200);
    ASSERT_NE(apolice->Empresa(), nullptr);
    EXPECT_EQ(apolice->Empresa()->TypeInfo(), &Empresa2::StaticTypeInfo());
    // Going through the common base lets dynamic_cast ask for the object's run-time class; null
    // means it is not the invoice service's class of the same XML name.
    EXPECT_EQ(dynamic_cast<tms::nfe::Empresa3 *>(static_cast<soap::TRemotable *>(apolice->Empresa())), nullptr);
    EXPECT_EQ(apolice->Empresa()->CNPJ(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(apolice->Empresa()->Ativo_Specified());
    ASSERT_NE(apolice->Pessoa(), nullptr);
    EXPECT_EQ(apolice->Pessoa()->TypeInfo(), &Pessoa2::StaticTypeInfo());
    EXPECT_EQ(dynamic_cast<tms::cargas::Pessoa2 *>(static_cast<soap::TRemotable *>(apolice->Pessoa())), nullptr);
    EXPECT_EQ(apolice->Pessoa()->TipoPessoa(), TipoPessoa::Juridica);
    // The same holds one level further down: the party inside the insurer is this service's class
    // too.
    EXPECT_EQ(apolice->Seguradora()->ClienteSeguradora()->TypeInfo(), &Pessoa2::StaticTypeInfo());
    EXPECT_EQ(apolice->SeguradoraAverbacao(), SeguradoraAverbacao::PortoSeguro);
}

TEST(CTeTipos, ReportedCTeLettersInvoicesAndTitlesRoundTripFullyFilled)
{
    // Every member of each type given a value (nested objects and list items filled in turn), the
    // text written, read back into a new tree and written again: the same text, every member
    // read marked specified.
    for (const soap::TTypeInfo *t : {&CTe4::StaticTypeInfo(), &CCe2::StaticTypeInfo(), &CamposCCe2::StaticTypeInfo(), &FaturasCTe2::StaticTypeInfo(),
                                     &CTeFatura2::StaticTypeInfo(), &Titulo2::StaticTypeInfo(), &CTeComplementar3::StaticTypeInfo(),
                                     &CTeAnterior2::StaticTypeInfo(), &Protocolos2::StaticTypeInfo(), &RetornoIntegracaoPagamento2::StaticTypeInfo(),
                                     &RequestAnulacaoGerencial2::StaticTypeInfo(), &DadosDoMercante2::StaticTypeInfo()}) {
        cheioIdaEVolta(*t, 2);
    }
    // The round trip walks as many members as the table has, so a member missing from the table
    // would go unnoticed there. The fixed count catches it.
    EXPECT_EQ(CTe4::StaticTypeInfo().MemberCount, 127);
}

// Checks names, namespaces and order in the text itself. A round trip cannot show a misspelt
// element, because writer and reader share the same table and would agree on the mistake.
TEST(CTeTipos, LettersOfCorrectionInvoicesAndTheReportedCTeOnTheWire)
{
    // The fields of a letter are items "CampoCCe" inside its element CampoCCe, in the CT-e
    // contract's namespace; its two dates are date-times.
    CCe2 carta;
    auto *a = new CampoCCe2;
    a->setNomeCampo(QStringLiteral("xObs"));
    a->setTipoCampo(TipoCampoCCe::Data);
    a->setIndicadorRepeticao(false);
    // The two items set different members, so a swap of the items or a value carried over from one
    // to the other shows in the checks after reading.
    auto *b = new CampoCCe2;
    b->setValorAlterado(QStringLiteral("Portão 2"));
    carta.setCampoCCe({a, b});
    carta.setChaveCTe(QStringLiteral("35261233444555000177570010000000011000030015"));
    carta.setDataEmissao(new soap::TXSDateTime(QDateTime(QDate(2026, 12, 28), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600)));
    carta.setStatus(StatusCCe::Rejeicao);
    QDomDocument doc;
    // The second argument turns namespace processing on; without it localName() and namespaceURI()
    // would be empty in the checks below.
    ASSERT_TRUE(doc.setContent(escreve(carta), true));
    const QString cte = dc("Dominio.ObjetosDeValor.WebService.CTe");
    // Members go out in the order of their names, not in the order they were set. CampoCCe comes
    // before ChaveCTe, since 'a' sorts before 'h', and is thus the first child.
    const QDomElement lista = doc.documentElement().firstChildElement();
    EXPECT_EQ(lista.localName(), QStringLiteral("CampoCCe"));
    EXPECT_EQ(lista.namespaceURI(), cte);
    int itens = 0;
    // Walks all children instead of searching by name, so a stray element in the list fails the
    // name check and also raises the count.
    for (QDomElement i = lista.firstChildElement(); !i.isNull(); i = i.nextSiblingElement(), ++itens) {
        EXPECT_EQ(i.localName(), QStringLiteral("CampoCCe"));
        EXPECT_EQ(i.namespaceURI(), cte);
    }
    EXPECT_EQ(itens, 2);
    const auto lida = releia<CCe2>(escreve(carta));
    ASSERT_EQ(lida->CampoCCe().size(), 2);
    EXPECT_EQ(lida->CampoCCe()[0]->TipoCampo(), TipoCampoCCe::Data);
    EXPECT_EQ(lida->CampoCCe()[1]->ValorAlterado(), QStringLiteral("Portão 2"));
    EXPECT_EQ(lida->DataEmissao()->NativeToXS(), QStringLiteral("2026-12-28T09:30:00-03:00"));
    EXPECT_FALSE(lida->DataRetornoSefaz_Specified());
    EXPECT_EQ(lida->Status(), StatusCCe::Rejeicao);

    // The kept spellings on the wire.
    RetornoIntegracaoPagamento2 r;
    r.setProtolocoIntegracao(3001);
    EXPECT_TRUE(escreve(r).contains(":ProtolocoIntegracao>3001<"));
    DadosDoMercante2 m;
    // This type spells the ending "Cte", while the letter of correction has ChaveCTe; the element
    // has to follow the type it belongs to.
    m.setChaveCte(QStringLiteral("1"));
    EXPECT_TRUE(escreve(m).contains(":ChaveCte>1<"));
    Faturas2 f;
    f.setSituacaoFatura(SituacaoFatura::EmAntamento);
    f.setDataEmissaoFatura(new soap::TXSDateTime(QDateTime(QDate(2026, 12, 28), QTime(0, 0), Qt::UTC)));
    EXPECT_TRUE(escreve(f).contains(">EmAntamento<"));
    Titulo2 t;
    t.setStatusPagamento(StatusTitulo::Atrazada);
    // The due date of a title is a text member, so it goes out exactly as given, day first, and
    // not in the XML date form used for date-time members.
    t.setDataVencimento(QStringLiteral("27/01/2027"));
    EXPECT_TRUE(escreve(t).contains(">Atrazada<"));
    EXPECT_TRUE(escreve(t).contains(":DataVencimento>27/01/2027<"));

    // The protocol pair's lower-case names after every other.
    Protocolos2 p;
    p.setprotocoloIntegracaoCarga(5001);
    // The lower-case member is set first and still has to be written last: the order comes from
    // the names, where 'R' sorts before 'p'.
    p.setRemetente(new Pessoa2);
    p.setRastreamentoPedido(QStringLiteral("R"));
    const QString px = QString::fromUtf8(escreve(p));
    EXPECT_LT(px.indexOf(QLatin1String(":RastreamentoPedido>")), px.indexOf(QLatin1String(":Remetente")));
    EXPECT_LT(px.indexOf(QLatin1String(":Remetente")), px.indexOf(QLatin1String(":protocoloIntegracaoCarga>")));
    EXPECT_TRUE(px.contains(dc("Dominio.ObjetosDeValor.WebService.Carga")));
}

TEST(CTeTipos, ReportedCTeWithoutSituationOrOrderProtocolsAndItsObservations)
{
    // A CT-e without SituacaoCTeSefaz leaves it unspecified (the reader tests the flag: unknown,
    // not Autorizada); an empty ProtocolosDePedidos is an empty list; the observations, items in
    // their list's namespace, are the reported CT-e's own class of that name; destroying the page
    // destroys every tree.
    const QByteArray ns = dc("ZAZ.WebService").toUtf8();
    // Four contracts meet in this text: the page is in the default namespace, the CT-e under b,
    // the observations under c and the plain integers under d. The second record has no Chave, so
    // the two differ in which members are present.
    const QByteArray xml = "<r xmlns=\"" + ns + "\" xmlns:b=\"" + dc("Dominio.ObjetosDeValor.WebService.CTe").toUtf8() + "\" xmlns:c=\""
                           + dc("Dominio.ObjetosDeValor.CTe").toUtf8() + "\" xmlns:d=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><Itens>"
                             "<b:CTe><b:Chave>1</b:Chave><b:ObservacoesContribuinte><c:Observacao><c:Descricao>Frágil</c:Descricao></c:Observacao>"
                             "</b:ObservacoesContribuinte><b:ProtocolosDePedidos/></b:CTe>"
                             "<b:CTe><b:ProtocolosDePedidos><d:int>7001</d:int><d:int>7002</d:int></b:ProtocolosDePedidos>"
                             "<b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz></b:CTe></Itens>"
                             "<NumeroTotalDeRegistro>2</NumeroTotalDeRegistro></r>";
    // The pointer is not const because the test destroys the page itself at the end.
    auto pagina = releia<PaginacaoOfCTepIzbOyUQ2>(xml);
    ASSERT_EQ(pagina->Itens().size(), 2);
    const CTe4 &semSituacao = *pagina->Itens()[0];
    EXPECT_FALSE(semSituacao.SituacaoCTeSefaz_Specified());
    EXPECT_TRUE(semSituacao.ProtocolosDePedidos().isEmpty());
    ASSERT_EQ(semSituacao.ObservacoesContribuinte().size(), 1);
    // The emission record uses Observacao3 for its observations; here the class must be
    // Observacao4, although both are items called Observacao.
    EXPECT_EQ(semSituacao.ObservacoesContribuinte()[0]->TypeInfo(), &Observacao4::StaticTypeInfo());
    EXPECT_EQ(semSituacao.ObservacoesContribuinte()[0]->Descricao(), QStringLiteral("Frágil"));
    const CTe4 &autorizado = *pagina->Itens()[1];
    EXPECT_TRUE(autorizado.SituacaoCTeSefaz_Specified());
    EXPECT_EQ(autorizado.SituacaoCTeSefaz(), SituacaoCTeSefaz::Autorizada);
    // The numbers arrive as elements named "int" in the arrays namespace and must keep their order
    // in the list.
    EXPECT_EQ(autorizado.ProtocolosDePedidos(), (QList<int>{7001, 7002}));
    EXPECT_EQ(pagina->NumeroTotalDeRegistro(), 2);
    EXPECT_EQ(pagina->Itens()[1]->Owner(), pagina.get());
    // Destroys the page inside the test, so a tree freed twice would fail here. The references
    // semSituacao and autorizado are no longer valid after this line.
    pagina.reset();
}

TEST(CTeTipos, EmissionCTeAndEndorsementRoundTripFullyFilled)
{
    // Every member of each type given a value down three levels (every group and modal, the
    // items of each list filled in turn), written, read back into a new tree and written again:
    // the same text, every member read marked specified; destroying the trees frees them all.
    for (const soap::TTypeInfo *t : {&CTe3::StaticTypeInfo(), &DadosAverbacao2::StaticTypeInfo(), &DadosCTes2::StaticTypeInfo(),
                                     &ModalAereo2::StaticTypeInfo(), &ModalFerroviario2::StaticTypeInfo(), &ModalMultimodal2::StaticTypeInfo()}) {
        cheioIdaEVolta(*t, 3);
    }
    // The emission record's members as listed, eleven of them lists of objects.
    const soap::TTypeInfo &c = CTe3::StaticTypeInfo();
    EXPECT_EQ(c.MemberCount, 67);
    int listas = 0;
    // The list description is looked at only after the kind has been found to be List, because &&
    // stops at the first false part. Lists of texts or numbers are not counted.
    for (int i = 0; i < c.MemberCount; ++i)
        listas += c.Members[i].Kind == soap::TXSKind::List && c.Members[i].List->ItemKind == soap::TXSKind::Object ? 1 : 0;
    EXPECT_EQ(listas, 11);

    // A CT-e with every group and modal in an endorsement with its policy and insurer: each
    // object read is its own, owned by its container, and the air waybill keeps 64 bits.
    DadosAverbacao2 d;
    auto *cte = new CTe3;
    // This tree starts from another seed than the round trips above, and the values the checks
    // depend on are set afterwards, over those filled in.
    int seed = 100;
    preenche(*cte, 3, seed);
    // The modal exists at this point because the CT-e was filled first; calling this before
    // preenche would go through an object not yet created. The value 3000000000 is above
    // 2147483647, the largest 32-bit integer.
    cte->ModalAereo()->setNumeroMinuta(3000000000LL);
    // Still below the 64-bit limit of 9223372036854775807, but odd and far above 2^53, so a detour
    // through a double would change its last digit.
    cte->ModalAereo()->setNumeroOperacionalConhecimentoAereo(9000000000000000001LL);
    d.setCTe(cte);
    auto *apolice = new ApoliceSeguro2;
    apolice->setNumeroApolice(QStringLiteral("AP-77"));
    apolice->setPessoa(new Pessoa2);
    auto *seguradora = new Seguradora2;
    seguradora->setNome(QStringLiteral("Seguradora Rural"));
    auto *cliente = new Pessoa2;
    cliente->setCPFCNPJ(QStringLiteral("11222333000181"));
    seguradora->setClienteSeguradora(cliente);
    apolice->setSeguradora(seguradora);
    apolice->setFimVigencia(new soap::TXSDateTime(QDateTime(QDate(2027, 12, 31), QTime(23, 59), Qt::OffsetFromUTC, -3 * 3600)));
    d.setApoliceSeguroAverbacao(apolice);
    d.setChaveCTe(QStringLiteral("35261233444555000177570010000000011000030015"));
    d.setNummeroBooking(QStringLiteral("BK-1"));
    // Another zero set on purpose; the member must be written and come back as specified.
    d.settentativasIntegracao(0);
    const QByteArray xml = escreve(d);
    const auto lida = releia<DadosAverbacao2>(xml);
    EXPECT_EQ(escreve(*lida), xml);
    ASSERT_NE(lida->CTe(), nullptr);
    EXPECT_EQ(lida->CTe()->Owner(), lida.get());
    EXPECT_EQ(lida->CTe()->TypeInfo(), &CTe3::StaticTypeInfo());
    EXPECT_EQ(lida->CTe()->ModalAereo()->NumeroMinuta(), 3000000000LL);
    EXPECT_EQ(lida->CTe()->ModalAereo()->NumeroOperacionalConhecimentoAereo(), 9000000000000000001LL);
    EXPECT_TRUE(xml.contains(":NumeroMinuta>3000000000<"));
    // The filling puts two items in the list. Asserting the size keeps the indexes that follow
    // within range.
    ASSERT_EQ(lida->CTe()->ModalRodoviario()->Motoristas().size(), 2);
    // Drivers in the road modal are Motorista3, while drivers on a vehicle are Motorista4. The two
    // must not be exchanged when the lists are read.
    EXPECT_EQ(lida->CTe()->ModalRodoviario()->Motoristas()[0]->TypeInfo(), &Motorista3::StaticTypeInfo());
    EXPECT_EQ(lida->CTe()->ModalRodoviario()->Motoristas()[0]->Owner(), lida->CTe()->ModalRodoviario());
    EXPECT_EQ(lida->CTe()->ModalRodoviario()->Veiculos()[0]->TypeInfo(), &Veiculo2::StaticTypeInfo());
    EXPECT_EQ(lida->CTe()->ObservacoesGeral()->TypeInfo(), &Observacao3::StaticTypeInfo());
    EXPECT_EQ(lida->CTe()->ObservacoesFisco()[0]->TypeInfo(), &Observacao3::StaticTypeInfo());
    EXPECT_EQ(lida->CTe()->Containers()[0]->Documentos()[0]->Owner(), lida->CTe()->Containers()[0]);
    EXPECT_EQ(lida->ApoliceSeguroAverbacao()->Seguradora()->ClienteSeguradora()->CPFCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(lida->ApoliceSeguroAverbacao()->Seguradora()->Owner(), lida->ApoliceSeguroAverbacao());
    EXPECT_EQ(lida->ApoliceSeguroAverbacao()->FimVigencia()->NativeToXS(), QStringLiteral("2027-12-31T23:59:00-03:00"));
    EXPECT_TRUE(lida->tentativasIntegracao_Specified());
    // NummeroBooking as spelt; tentativasIntegracao, lower case, after every other member.
    const QString s = QString::fromUtf8(xml);
    EXPECT_TRUE(s.contains(QLatin1String(":NummeroBooking>BK-1<")));
    EXPECT_GT(s.lastIndexOf(QLatin1String(":tentativasIntegracao>")), s.lastIndexOf(QLatin1String(":Tipo>")));
}

// Sets a few members of every kind and looks at the exact text: order, spelling, values that equal
// the first of their enumeration, and the namespaces of lists and their items.
TEST(CTeTipos, EmissionCTeOnTheWire)
{
    CTe3 c;
    c.setDataEmissao(new soap::TXSDateTime(QDateTime(QDate(2026, 12, 28), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600)));
    // Left empty, since only its position matters. Capital 'T' has a lower code than 'h', so
    // CTeAnulacao precedes Chave; an alphabetical order that ignored case would put it after.
    c.setCTeAnulacao(new CTeAnulacao2);
    c.setChave(QStringLiteral("K"));
    c.setSerie(QStringLiteral("001"));
    c.setXml(QStringLiteral("<cte/>"));
    c.setIndicadorGlobalizado(OpcaoSimNao::Nao);
    c.setTipoPagamento(TipoPagamento::A_Pagar);
    auto *subst = new CTeSubstituicao2;
    // Fourteen digits are well below 2^53, so the double holds this whole number exactly and can
    // be compared after reading.
    subst->setEmitente(12345678000195.0);
    subst->setNumero(QStringLiteral("000123"));
    c.setCTeSubstituicao(subst);
    auto *seguro = new Seguro2;
    seguro->setResponsavelSeguro(TipoSeguro::Emitente_CTE);
    auto *outroSeguro = new Seguro2;
    outroSeguro->setResponsavelSeguro(TipoSeguro::Tomador_Servico);
    c.setSeguros({seguro, outroSeguro});
    auto *fisco = new Observacao3;
    fisco->setCampo(QStringLiteral("xCampo"));
    c.setObservacoesFisco({fisco});
    auto *geral = new Observacao3;
    geral->setTexto(QStringLiteral("Geral"));
    c.setObservacoesGeral(geral);
    auto *modal = new InformacaoModal2;
    // The ports are set in an order that is neither the one expected in the text nor its reverse,
    // so the writer cannot get the right order by accident.
    modal->setPortoPassagemUm(1);
    modal->setPortoPassagemTres(3);
    modal->setPortoPassagemQuatro(4);
    modal->setPortoPassagemDois(2);
    modal->setPortoPassagemCinco(5);
    modal->setCodigoDocumentacaoPortoPassagemUm(QStringLiteral("U"));
    modal->setCodigoDocumentacaoPortoPassagemCinco(QStringLiteral("C"));
    c.setInformacaoModal(modal);
    auto *ferrovia = new ModalFerroviarioFerrovia2;
    // 2.5 has an exact binary form, so the text "2.5" does not depend on rounding.
    ferrovia->setFerrovia(2.5);
    auto *ferroviario = new ModalFerroviario2;
    ferroviario->setFerrovias({ferrovia});
    ferroviario->setTipoTrafego(TipoTrafego::Proprio);
    c.setModalFerroviario(ferroviario);
    const QString s = QString::fromUtf8(escreve(c));

    // The ordinal order of the names: CTeAnulacao before Chave, the ports Cinco, Dois, Quatro, Tres, Um.
    EXPECT_LT(s.indexOf(QLatin1String(":CTeAnulacao")), s.indexOf(QLatin1String(":Chave>")));
    QList<qsizetype> portos;
    // The colon before the name keeps out the elements CodigoDocumentacaoPortoPassagem..., which
    // contain the same words further in. The closing '>' makes the match end with the name.
    for (const char *p : {"Cinco", "Dois", "Quatro", "Tres", "Um"})
        portos << s.indexOf(QLatin1String(":PortoPassagem") + QLatin1String(p) + QLatin1Char('>'));
    for (int i = 0; i < portos.size(); ++i) {
        EXPECT_GE(portos[i], 0) << i;
        // The first position has no predecessor to compare with. The check just before makes sure
        // each port was found, since a missing one would have the position -1.
        if (i)
            EXPECT_LT(portos[i - 1], portos[i]) << i;
    }
    EXPECT_LT(s.indexOf(QLatin1String(":CodigoDocumentacaoPortoPassagemCinco>")), s.indexOf(QLatin1String(":CodigoDocumentacaoPortoPassagemUm>")));
    // Set to their first values, written; never set, not written; underscores kept.
    EXPECT_TRUE(s.contains(QLatin1String(":IndicadorGlobalizado>Nao<")));
    EXPECT_TRUE(s.contains(QLatin1String(":TipoTrafego>Proprio<")));
    EXPECT_TRUE(s.contains(QLatin1String(":TipoPagamento>A_Pagar<")));
    EXPECT_TRUE(s.contains(QLatin1String(":ResponsavelSeguro>Emitente_CTE<")));
    EXPECT_TRUE(s.contains(QLatin1String(":ResponsavelSeguro>Tomador_Servico<")));
    // The pattern has no closing '>', so an element marked as nil would be found as well; an unset
    // member must not appear in either form.
    for (const char *n : {"TipoAmbiente", "TipoImpressao", "SituacaoCTeSefaz", "TipoCTE", "IndicadorIETomador", "TipoPropostaFeeder"})
        EXPECT_FALSE(s.contains(QLatin1String(":") + QLatin1String(n))) << n;
    // The text member Xml, the series a text, the substitute's issuer a double, its number a text.
    EXPECT_TRUE(s.contains(QLatin1String(":Xml>&lt;cte/&gt;<")));
    EXPECT_TRUE(s.contains(QLatin1String(":Serie>001<")));
    EXPECT_TRUE(s.contains(QLatin1String(":Numero>000123<")));
    EXPECT_TRUE(s.contains(QLatin1String(":Ferrovia>2.5<")));
    EXPECT_TRUE(s.contains(QLatin1String(":DataEmissao>2026-12-28T09:30:00-03:00<")));
    // Two lists of observations and one object of the same type, items "Observacao" in the
    // emission contract's namespace.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(escreve(c), true));
    const QString emissao = dc("Dominio.ObjetosDeValor.Embarcador.CTe");
    const QDomElement lista = filho(doc.documentElement(), "ObservacoesFisco");
    ASSERT_FALSE(lista.isNull());
    EXPECT_EQ(lista.namespaceURI(), emissao);
    EXPECT_EQ(lista.firstChildElement().localName(), QStringLiteral("Observacao"));
    EXPECT_EQ(lista.firstChildElement().namespaceURI(), emissao);
    ASSERT_FALSE(filho(doc.documentElement(), "ObservacoesGeral").isNull());
    const QDomElement objeto = filho(doc.documentElement(), "ObservacoesGeral");
    // A single object has its members directly below its element, while the list above has an
    // Observacao element around each item, although both hold the same class.
    EXPECT_EQ(objeto.firstChildElement().localName(), QStringLiteral("Texto"));
    const auto lido = releia<CTe3>(escreve(c));
    EXPECT_DOUBLE_EQ(lido->CTeSubstituicao()->Emitente(), 12345678000195.0);
    EXPECT_EQ(lido->Seguros()[1]->ResponsavelSeguro(), TipoSeguro::Tomador_Servico);
    EXPECT_DOUBLE_EQ(lido->ModalFerroviario()->Ferrovias()[0]->Ferrovia(), 2.5);
    // The replaced CT-e inside this one does have a Numero. The reader must not attribute it to
    // the outer record, whose own was not set.
    EXPECT_FALSE(lido->Numero_Specified());

    // The list of earlier CT-e: its record in the web-service contract, its items "CTe" in the
    // emission contract, not the reported CT-e.
    DadosCTes2 dados;
    auto *item = new CTe3;
    item->setChave(QStringLiteral("K1"));
    dados.setListaCte({item});
    dados.setProtocoloDaCarga(5001);
    // The document object is used again: setContent replaces the earlier tree, so elements taken
    // from it are not used after this point.
    ASSERT_TRUE(doc.setContent(escreve(dados), true));
    const QDomElement listaCte = filho(doc.documentElement(), "ListaCte");
    EXPECT_EQ(listaCte.namespaceURI(), dc("Dominio.ObjetosDeValor.WebService.CTe"));
    EXPECT_EQ(listaCte.firstChildElement().localName(), QStringLiteral("CTe"));
    EXPECT_EQ(listaCte.firstChildElement().namespaceURI(), emissao);
    const auto lidos = releia<DadosCTes2>(escreve(dados));
    ASSERT_EQ(lidos->ListaCte().size(), 1);
    EXPECT_EQ(lidos->ListaCte()[0]->TypeInfo(), &CTe3::StaticTypeInfo());
    EXPECT_EQ(lidos->ListaCte()[0]->Chave(), QStringLiteral("K1"));
}

TEST(CTeTipos, EmissionNillableValueElements)
{
    // The modal groups' eleven nillable value elements (each also read and written as nil in the
    // table of all nillable value elements above); the emission record's other values are not.
    int modais = 0;
    for (const soap::TTypeInfo *t : {&ModalAereo2::StaticTypeInfo(), &ModalAquaviario2::StaticTypeInfo(), &ModalFerroviario2::StaticTypeInfo(),
                                     &ModalDutoviario2::StaticTypeInfo(), &ModalMultimodal2::StaticTypeInfo(), &ModalRodoviario2::StaticTypeInfo(),
                                     &InformacaoModal2::StaticTypeInfo(), &ModalAquaviarioContainer2::StaticTypeInfo()}) {
        for (int i = 0; i < t->MemberCount; ++i) {
            const soap::TXSKind k = t->Members[i].Kind;
            // Texts, objects and lists are left out of the count, so it covers just value members,
            // where being nillable is a distinction made member by member.
            if (k != soap::TXSKind::String && k != soap::TXSKind::Object && k != soap::TXSKind::List)
                modais += t->Members[i].Nillable ? 1 : 0;
        }
    }
    // The table of nil elements already accounts for eleven in five of these types, so
    // ModalRodoviario2, InformacaoModal2 and ModalAquaviarioContainer2 must contribute none.
    EXPECT_EQ(modais, 11);
    const auto c = releia<CTe3>("<r xmlns=\"" + dc("Dominio.ObjetosDeValor.Embarcador.CTe").toUtf8()
                                + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><DataEmissao i:nil=\"true\"/><Numero i:nil=\"true\"/></r>");
    // DataEmissao and Numero are not nillable, so the nil read for them does not go out again and
    // the elements are simply absent.
    EXPECT_FALSE(escreve(*c).contains(":DataEmissao"));
    EXPECT_FALSE(escreve(*c).contains(":Numero"));
}
