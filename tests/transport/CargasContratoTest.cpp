// The loads service's data contract: the registration against the type tables, every enumeration
// by name, the envelopes and pages as the simulator answers them, and the load-integration
// request written field by field and read back.
#include "TestSupport.h"
#include "CargasPreenche.h"
#include "TmsGolden.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tms::cargas;

namespace {

const QString kZaz = soap::DataContractNamespace(QStringLiteral("ZAZ.WebService"));
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kCarga = soap::DataContractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"));

// Gives an empty string when the table cannot be opened. Callers assert on that first; otherwise a
// missing table would show up only as a wrong count after the loops.
QString tabela(const char *name)
{
    QFile f(testSourceDir() + QStringLiteral("/src/transport/cargas/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// An answer's "<operation>Result" element as the simulator writes it, read as T.
template <class T>
std::unique_ptr<T> resposta(const QByteArray &content)
{
    // The wrapper binds the prefixes a and i, so content may use both. A further prefix, such as
    // the b of the load records, has to be declared inside content itself.
    const QByteArray xml = "<BuscarResult xmlns=\"http://tempuri.org/\" xmlns:a=\"" + kZaz.toUtf8() + "\" xmlns:i=\"" + kXsi.toUtf8()
                           + "\">" + content + "</BuscarResult>";
    // The parser returns the object through the base class. The cast is unchecked and right only
    // because the type information passed in is T's own.
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

template <class T>
std::unique_ptr<T> releia(const T &obj, const QString &ns)
{
    const QByteArray xml = soap::ObjectToXml(obj, ns, QStringLiteral("cargaIntegracao"));
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

// Searches by Name, not by XSName: UnidadeMedida2 is found under that name although its XML name
// is UnidadeMedida. An unknown name gives a null pointer.
const soap::TEnumInfo *enumeracao(const QString &name)
{
    const soap::TServiceInfo &s = ServicoICargas();
    for (int i = 0; i < s.EnumCount; ++i)
        if (name == QLatin1String(s.Enums[i]->Name))
            return s.Enums[i];
    return nullptr;
}

}  // namespace

TEST(CargasContrato, RegistryHoldsEveryTypeOfTheTablesOnce)
{
    RegistraICargas();
    ASSERT_TRUE(soap::InvRegistry().HasInterface(QStringLiteral("ICargas")));
    const soap::TServiceInfo &s = ServicoICargas();
    EXPECT_EQ(s.TypeCount, 2 * 234);  // records and their element classes
    EXPECT_EQ(s.ListCount, 89);
    EXPECT_EQ(s.EnumCount, 91);
    // Registering again, once through the service function and once straight on the registry, must
    // leave the count where it was, so a repeated call adds no duplicates.
    const int before = soap::RemClassRegistry().TypedCount();
    RegistraICargas();
    soap::InvRegistry().RegisterService(s);
    EXPECT_EQ(soap::RemClassRegistry().TypedCount(), before);

    // Each declared record: its XML name and namespace, the lookup answering the record, not its
    // element class, and the element class under the same name.
    const QString tipos = tabela("Tipos.soaptab");
    ASSERT_FALSE(tipos.isEmpty());
    int records = 0, lists = 0;
    // Captures 1 to 4 are the class name, the XML name, the namespace and the element class, if
    // the line names one. MultilineOption lets ^ and $ match at each line of the table instead of
    // only at the ends of the text.
    const QRegularExpression cls(QStringLiteral("^class (\\S+) (\\S+) (\\S+)(?: element=(\\S+))?$"), QRegularExpression::MultilineOption);
    for (auto it = cls.globalMatch(tipos); it.hasNext();) {
        const auto m = it.next();
        ++records;
        // Only a namespace beginning with Dominio is expanded and compared. Any other leaves ns
        // empty, which skips that comparison but none of the other checks.
        const QString ns = m.captured(3).startsWith(QLatin1String("Dominio")) ? soap::DataContractNamespace(m.captured(3)) : QString();
        const soap::TTypeInfo *t = nullptr;
        for (int i = 0; i < s.TypeCount && !t; ++i)
            if (m.captured(1) == QLatin1String(s.Types[i]->ClassName))
                t = s.Types[i];
        ASSERT_NE(t, nullptr) << m.captured(1).toStdString();
        EXPECT_TRUE(soap::RemClassRegistry().IsRegistered(t));
        EXPECT_EQ(QString::fromUtf8(t->XSName), m.captured(2));
        if (!ns.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(t->Namespace), ns) << m.captured(1).toStdString();
        }
        // (a namespace an installation may set is looked up as it resolves)
        const soap::TTypeInfo *found = soap::RemClassRegistry().FindType(soap::ResolveNamespace(t->Namespace), m.captured(2));
        ASSERT_NE(found, nullptr);
        // Another service may have registered the same contract type first; within this one
        // the lookup answers the record.
        bool ours = false;
        // Pointer identity is demanded only when the lookup answered a type of this service.
        // Otherwise the comparisons of Namespace and XSName that follow still hold the other
        // service's type to the same contract name.
        for (int i = 0; i < s.TypeCount; ++i)
            ours = ours || s.Types[i] == found;
        if (ours) {
            EXPECT_EQ(found, t) << m.captured(1).toStdString();
        }
        EXPECT_STREQ(found->Namespace, t->Namespace);
        EXPECT_STREQ(found->XSName, t->XSName);
        // Without an element= suffix the element class must be called exactly like the XML name. A
        // record X2 with the XML name X and no suffix thus needs a class X in the service.
        const QString element = m.captured(4).isEmpty() ? m.captured(2) : m.captured(4);
        bool elementFound = false;
        for (int i = 0; i < s.TypeCount; ++i)
            if (element == QLatin1String(s.Types[i]->ClassName)) {
                elementFound = true;
                EXPECT_STREQ(s.Types[i]->XSName, t->XSName);
                EXPECT_STREQ(s.Types[i]->Namespace, t->Namespace);
            }
        EXPECT_TRUE(elementFound) << element.toStdString();
    }
    // The total shows that the pattern matched each record line: the loop above passes silently
    // over a line in another format, and only this count would drop.
    EXPECT_EQ(records, 234);
    const QRegularExpression lst(QStringLiteral("^list (\\S+) (\\S+) "), QRegularExpression::MultilineOption);
    for (auto it = lst.globalMatch(tipos); it.hasNext();) {
        const auto m = it.next();
        ++lists;
        bool found = false;
        for (int i = 0; i < s.ListCount; ++i)
            if (m.captured(1) == QLatin1String(s.Lists[i]->Name)) {
                found = soap::RemClassRegistry().IsRegistered(s.Lists[i]);
                EXPECT_EQ(QString::fromUtf8(s.Lists[i]->XSName), m.captured(2));
            }
        EXPECT_TRUE(found) << m.captured(1).toStdString();
    }
    EXPECT_EQ(lists, 89);

    // Names that share an XML name in two namespaces are told apart by namespace.
    EXPECT_EQ(soap::RemClassRegistry().FindType(soap::DataContractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Documentos")),
                                                QStringLiteral("Protocolos")),
              &Protocolos3::StaticTypeInfo());
    EXPECT_STREQ(CargaCancelamento3::StaticTypeInfo().XSName, CargaCancelamento4::StaticTypeInfo().XSName);
    EXPECT_STRNE(CargaCancelamento3::StaticTypeInfo().Namespace, CargaCancelamento4::StaticTypeInfo().Namespace);
    EXPECT_STREQ(PaginacaoOfProtocolosoGuvdyq52::StaticTypeInfo().XSName, "PaginacaoOfProtocolosoGuvdyq5");
    EXPECT_STREQ(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2::StaticTypeInfo().XSName, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm");
    EXPECT_STREQ(enumeracao(QStringLiteral("UnidadeMedida2"))->XSName, "UnidadeMedida");
}

TEST(CargasContrato, EveryEnumerationRoundTripsByNameInItsOrder)
{
    const QString t = tabela("Enumeracoes.soaptab");
    ASSERT_FALSE(t.isEmpty());
    int count = 0;
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("enum ")))
            continue;
        ++count;
        const QStringList head = lines[i].split(QLatin1Char(' '));
        QStringList values;
        // The values stand on the indented lines after the heading, and one line may hold several.
        // The first line without a leading space ends the list; simplified reduces runs of blanks
        // to one, so the split yields no empty names between values.
        for (int k = i + 1; k < lines.size() && lines[k].startsWith(QLatin1Char(' ')); ++k)
            values += lines[k].simplified().split(QLatin1Char(' '));
        const soap::TEnumInfo *e = enumeracao(head[1]);
        ASSERT_NE(e, nullptr) << head[1].toStdString();
        EXPECT_EQ(soap::DataContractNamespace(head[2]), QString::fromUtf8(e->Namespace));
        // This must stop the test and not just report: the loop below passes each position up to
        // values.size() to EnumToXS, and that has to stay within the enumeration.
        ASSERT_EQ(e->Count, values.size()) << head[1].toStdString();
        for (int v = 0; v < values.size(); ++v) {
            // The position in the table is the enumeration's number, checked in both directions.
            // Two swapped names would leave the count right and still fail here.
            EXPECT_EQ(soap::EnumToXS(*e, v), values[v]);
            EXPECT_EQ(soap::XSToEnum(*e, values[v]), v);
        }
    }
    EXPECT_EQ(count, 91);
    // Case and the cedilla travel as they are.
    EXPECT_EQ(soap::XSToEnum(*enumeracao(QStringLiteral("TipoComponenteFrete")), QStringLiteral("todos")), -1);
    EXPECT_EQ(soap::XSToEnum(*enumeracao(QStringLiteral("TipoContaBanco")), QStringLiteral("Poupança")), 2);

    // An enumeration envelope, and a name the enumeration lacks raising with that name.
    auto r = resposta<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2>(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>EmCancelamento</a:Objeto><a:Status>true</a:Status>");
    EXPECT_EQ(r->Objeto(), RetornoSolicitacaoCancelamento::EmCancelamento);
    EXPECT_TRUE(r->Objeto_Specified());
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it has to
    // carry the offending name.
    try {
        resposta<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2>("<a:Objeto>Desconhecida</a:Objeto>");
        FAIL() << "valor desconhecido aceito";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Desconhecida"))) << e.Message().toStdString();
    }
}

TEST(CargasContrato, EnvelopesAndPagesReadFromAnswers)
{
    // AdicionarCarga's answer: the protocols of the load and the order.
    const QByteArray prot = "<a:Objeto xmlns:b=\"" + kCarga.toUtf8()
                            + "\"><b:protocoloIntegracaoCarga>5001</b:protocoloIntegracaoCarga>"
                              "<b:protocoloIntegracaoPedido>7001</b:protocoloIntegracaoPedido></a:Objeto>";
    auto p = resposta<RetornoOfProtocolosVQbIXuKl2>("<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>17/12/2026 08:00:00</a:DataRetorno>"
                                                    "<a:Mensagem i:nil=\"true\"/>" + prot + "<a:Status>true</a:Status>");
    EXPECT_EQ(p->CodigoMensagem(), 200);
    // Value and presence are checked apart: the getter gives a plain number even for a code that
    // never came, and only the _Specified counterpart tells the cases apart.
    EXPECT_TRUE(p->CodigoMensagem_Specified());
    EXPECT_EQ(p->DataRetorno(), QStringLiteral("17/12/2026 08:00:00"));
    ASSERT_NE(p->Objeto(), nullptr);
    EXPECT_EQ(p->Objeto()->protocoloIntegracaoCarga(), 5001);
    EXPECT_EQ(p->Objeto()->protocoloIntegracaoPedido(), 7001);
    EXPECT_FALSE(p->Objeto()->Remetente_Specified());
    EXPECT_TRUE(p->Status());

    // Only Status and Mensagem: the code stays unassigned (not read as an accepted 0), no payload.
    auto recusa = resposta<RetornoOfProtocolosVQbIXuKl2>("<a:Mensagem>Token inválido</a:Mensagem><a:Status>false</a:Status>");
    EXPECT_FALSE(recusa->CodigoMensagem_Specified());
    EXPECT_EQ(recusa->CodigoMensagem(), 0);
    EXPECT_FALSE(recusa->Status());
    EXPECT_TRUE(recusa->Status_Specified());
    EXPECT_EQ(recusa->Objeto(), nullptr);
    EXPECT_EQ(recusa->Mensagem(), QStringLiteral("Token inválido"));

    // A nil payload is specified and holds nothing.
    auto nil = resposta<RetornoOfProtocolosVQbIXuKl2>("<a:CodigoMensagem>300</a:CodigoMensagem><a:Objeto i:nil=\"true\"/>");
    EXPECT_TRUE(nil->Objeto_Specified());
    EXPECT_EQ(nil->Objeto(), nullptr);

    auto texto = resposta<RetornoOfstring2>("<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>recibo</a:Objeto>");
    EXPECT_EQ(texto->Objeto(), QStringLiteral("recibo"));
    // A boolean false is a payload like any other. It is told from the answer after it, which has
    // no Objeto at all, by the flag and not by the value.
    auto falso = resposta<RetornoOfboolean2>("<a:Objeto>false</a:Objeto>");
    EXPECT_TRUE(falso->Objeto_Specified());
    EXPECT_FALSE(falso->Objeto());
    auto semObjeto = resposta<RetornoOfboolean2>("<a:Status>true</a:Status>");
    EXPECT_FALSE(semObjeto->Objeto_Specified());

    // A page of protocols with its total, and an empty page.
    auto pagina = resposta<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens xmlns:b=\"" + kCarga.toUtf8()
        + "\"><b:Protocolos><b:protocoloIntegracaoCarga>1</b:protocoloIntegracaoCarga></b:Protocolos>"
          "<b:Protocolos><b:protocoloIntegracaoCarga>2</b:protocoloIntegracaoCarga></b:Protocolos></a:Itens>"
          "<a:NumeroTotalDeRegistro>40</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>");
    ASSERT_NE(pagina->Objeto(), nullptr);
    // The list holds plain pointers to items the page owns, so itens may be used only while pagina
    // lives.
    const QList<Protocolos4 *> itens = pagina->Objeto()->Itens();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->protocoloIntegracaoCarga(), 1);
    EXPECT_EQ(itens[1]->protocoloIntegracaoCarga(), 2);
    EXPECT_EQ(itens[1]->Owner(), pagina->Objeto());
    EXPECT_EQ(pagina->Objeto()->NumeroTotalDeRegistro(), 40);
    auto vazia = resposta<RetornoOfPaginacaoOfint51p1vPsU2>(
        "<a:Objeto><a:Itens xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"/>"
        "<a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro></a:Objeto>");
    ASSERT_NE(vazia->Objeto(), nullptr);
    EXPECT_TRUE(vazia->Objeto()->Itens_Specified());
    EXPECT_TRUE(vazia->Objeto()->Itens().isEmpty());
    EXPECT_EQ(vazia->Objeto()->NumeroTotalDeRegistro(), 0);

    // A document type declaration is refused before any entity could be expanded.
    EXPECT_THROW(soap::XmlToObject("<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>", RetornoOfstring2::StaticTypeInfo()), Exception);
}

TEST(CargasContrato, ProtocolWithOneFieldIsWrittenWithThatElement)
{
    Protocolos4 p;
    p.setprotocoloIntegracaoCarga(5001);
    const QByteArray xml = soap::ObjectToXml(p, QStringLiteral("http://tempuri.org/"), QStringLiteral("protocolo"));
    EXPECT_TRUE(xml.contains("protocoloIntegracaoCarga>5001<"));
    EXPECT_FALSE(xml.contains("protocoloIntegracaoPedido"));
    EXPECT_FALSE(xml.contains("Remetente"));
}


TEST(CargasContrato, FullyFilledLoadRequestRoundTrips)
{
    CargaIntegracao2 c;
    // The loop over the slots below relies on the same number, so a contract that gains or loses a
    // field stops the test here first.
    ASSERT_EQ(c.TypeInfo()->MemberCount, 269);
    int seed = 0;
    preenche(c, 1, seed);
    const QByteArray xml = soap::ObjectToXml(c, QStringLiteral("http://tempuri.org/"), QStringLiteral("cargaIntegracao"));
    std::unique_ptr<CargaIntegracao2> back = releia(c, QStringLiteral("http://tempuri.org/"));
    for (int i = 0; i < 269; ++i)
        EXPECT_TRUE(back->IsSpecified(i)) << c.TypeInfo()->Members[i].Name;
    // Comparing the second writing with the first covers the nested records as well: a value lost
    // or altered on reading would show up as different text.
    EXPECT_EQ(soap::ObjectToXml(*back, QStringLiteral("http://tempuri.org/"), QStringLiteral("cargaIntegracao")), xml);
    // Decimals as exact text, whatever the double would round them to.
    EXPECT_EQ(back->PesoBruto()->NativeToXS(), c.PesoBruto()->NativeToXS());
    // Eighteen decimal places are more than a double can carry, so this ending survives only if
    // the digits are kept as text.
    EXPECT_TRUE(c.PesoBruto()->NativeToXS().endsWith(QLatin1String(".123456789012345678")));
    EXPECT_EQ(back->ExecaoCab(), c.ExecaoCab());
    EXPECT_EQ(back->Produtos().size(), 2);
    EXPECT_EQ(back->Produtos()[1]->Owner(), back.get());
    EXPECT_EQ(back->DiasRestricaoEntrega(), c.DiasRestricaoEntrega());
}

TEST(CargasContrato, LoadRequestAsSentHasOnlyItsAssignedFields)
{
    // A default-constructed QLocale is the current default, kept to be put back after the writing.
    // German uses a comma as decimal sign, so a number formatted through the default locale would
    // come out as 312,4 and differ from the golden text.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CargaIntegracao2 c;
    {
        QDomDocument empty;
        ASSERT_TRUE(empty.setContent(soap::ObjectToXml(c, QStringLiteral("http://tempuri.org/"), QStringLiteral("cargaIntegracao"))));
        EXPECT_TRUE(empty.documentElement().firstChildElement().isNull());
    }
    // The setters take over the records created here and c frees them, so the test has no delete.
    c.setDestinatario(new Pessoa2);
    c.setFilial(new Filial4);
    c.setMotoristas({new Motorista6});
    c.setNumeroCarga(QStringLiteral("7002"));
    c.setNumeroPedidoEmbarcador(QStringLiteral("880012"));
    c.setPesoBruto(new soap::TXSDecimal(QStringLiteral("1250.75")));
    c.setPesoLiquido(new soap::TXSDecimal(QStringLiteral("1200.5")));
    c.setTipoPagamento(TipoPagamento::Pago);
    c.setTipoTomador(TipoTomador::Remetente);
    c.setRemetente(new Pessoa2);
    // Zero is an assigned value, as is the false of FecharCargaAutomaticamente further down; what
    // counts is that the setter was called.
    c.setOrdemEntrega(0);
    auto *distancia = new soap::TXSDecimal;
    distancia->SetAsDouble(312.4);
    c.setDistancia(distancia);
    c.setProdutos({new Produto3, new Produto3});
    c.setTipoOperacao(new TipoOperacao2);
    c.setTipoCargaEmbarcador(new TipoCargaEmbarcador2);
    c.setTransportadoraEmitente(new Empresa3);
    c.setVeiculo(new Veiculo4);
    c.setModeloVeicular(new ModeloVeicular2);
    c.setFecharCargaAutomaticamente(false);
    c.setCFOP(5101);
    // A record field assigned nothing is written as nil.
    c.setDeposito(nullptr);
    const QByteArray xml = soap::ObjectToXml(c, QStringLiteral("http://tempuri.org/"), QStringLiteral("cargaIntegracao"));
    QLocale::setDefault(before);
    // With CARGAS_GOLDEN_OUT set, the XML is also saved at that path. This happens before the
    // comparison, so the text is available even when it no longer matches the golden file; the
    // verdict stays the same.
    if (qEnvironmentVariableIsSet("CARGAS_GOLDEN_OUT")) {
        QFile out(qEnvironmentVariable("CARGAS_GOLDEN_OUT"));
        if (out.open(QIODevice::WriteOnly))
            out.write(xml);
    }
    EXPECT_EQ(QString::fromUtf8(xml).trimmed(), golden(QStringLiteral("cargas_carga_integracao.xml")).trimmed());
    // A record owned by one request is refused by a second owner.
    CargaIntegracao2 outra;
    EXPECT_THROW(outra.setRemetente(c.Remetente()), Exception);
}

namespace {

// The four occurs words on one record of their own (the contract's booking records use the last two).
const soap::TMemberInfo kOcorrencias[] = {
    {"Opcional", soap::TXSKind::Int, false, nullptr, nullptr, nullptr, nullptr, false},
    {"OpcionalNulo", soap::TXSKind::Decimal, true, nullptr, nullptr, nullptr, nullptr, false},
    {"Nulo", soap::TXSKind::Decimal, true, nullptr, nullptr, nullptr, nullptr, true},
    {"Sempre", soap::TXSKind::Int, false, nullptr, nullptr, nullptr, nullptr, true},
};
// Declared ahead because the type information names the class in its factory, while the class's
// constructor needs the address of the type information.
class Ocorrencias;
// In each row of kOcorrencias the third value says whether the field may be nil and the last one
// forces it into the output. The 4 must equal the number of rows, whose positions are the slot
// numbers used below: 0 Opcional, 1 OpcionalNulo, 2 Nulo, 3 Sempre.
const soap::TTypeInfo kTipoOcorrencias = {"Ocorrencias", "Ocorrencias", "urn:o", kOcorrencias, 4, &soap::CreateRemotable<Ocorrencias>};
class Ocorrencias : public soap::TRemotable {
public:
    Ocorrencias() : soap::TRemotable(&kTipoOcorrencias) {}
};

}  // namespace

TEST(CargasContrato, OccursWordsDecideWhatIsWritten)
{
    // Nothing is assigned yet, so only the rows with the last flag set appear: the nillable Nulo
    // as nil, the plain Sempre as its zero value.
    Ocorrencias o;
    QString xml = QString::fromUtf8(soap::ObjectToXml(o, QStringLiteral("urn:r"), QStringLiteral("r")));
    EXPECT_FALSE(xml.contains(QLatin1String("Opcional")));
    // The colon in front keeps OpcionalNulo from matching, since there Nulo does not directly
    // follow the prefix.
    EXPECT_TRUE(xml.contains(QLatin1String(":Nulo xsi:nil=\"true\"/>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String(":Sempre>0</"))) << xml.toStdString();

    // Assigning 0 or a null object is still an assignment: both optional fields now appear, one as
    // 0 and one as nil.
    o.SetSlotInt(0, 0);
    o.SetSlotObject(1, nullptr);
    xml = QString::fromUtf8(soap::ObjectToXml(o, QStringLiteral("urn:r"), QStringLiteral("r")));
    EXPECT_TRUE(xml.contains(QLatin1String(":Opcional>0</"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String(":OpcionalNulo xsi:nil=\"true\"/>"))) << xml.toStdString();

    // On reading, presence follows the document and not the occurs flags: Opcional is missing and
    // stays unspecified, while Sempre is there with 7.
    std::unique_ptr<soap::TRemotable> lido = soap::XmlToObject("<r xmlns=\"urn:o\"><Sempre>7</Sempre></r>", kTipoOcorrencias);
    EXPECT_FALSE(lido->IsSpecified(0));
    EXPECT_TRUE(lido->IsSpecified(3));
    EXPECT_EQ(lido->SlotInt(3), 7);
}
