// The contract-list reader and its comparison, on a small service described here by hand: both
// ways of writing members, and each kind of difference found.
#include "ContractList.h"

#include <gtest/gtest.h>

namespace {

// The list text writes only the last part, such as Exemplo.Carga. A namespace difference is
// expected with the whole address, so the part before it has to stay the same as the prefix the
// reader adds.
#define NS_X "http://schemas.datacontract.org/2004/07/Exemplo.Carga"
#define NS_E "http://schemas.datacontract.org/2004/07/Exemplo.Enumeradores"
#define NS_ARRAYS "http://schemas.microsoft.com/2003/10/Serialization/Arrays"

// Order counts: the comparison reports a value out of place as well as a missing or extra one.
const char *const kCores[] = {"Azul", "Verde", "Amarelo"};
// Cor2 is the name that heads the entry in the list text and in messages; the closing "Cor" is the
// XML name, which the text gives after the word xml.
const soap::TEnumInfo kCor = {"Cor2", NS_E, kCores, 3, "Cor"};

// kListaItens below takes this address before the object is defined. Without extern, a const
// object would need its initializer here.
extern const soap::TTypeInfo kItem;
const soap::TListInfo kListaItens = {"ArrayOfItem", "ArrayOfItem", NS_X, soap::TXSKind::Object, &kItem, nullptr};
const soap::TListInfo kListaTextos = {"ArrayOfstring", "ArrayOfstring", NS_ARRAYS, soap::TXSKind::String, nullptr, nullptr};

// The third value says whether the member is nillable. For Quantidade it is true, which the text
// writes as int?; dropping the mark must give "nulável não, no serviço sim". Nome is nillable too,
// but the text writes plain string.
const soap::TMemberInfo kMembrosItem[] = {
    {"Cor", soap::TXSKind::Enum, false, nullptr, &kCor, nullptr, nullptr},
    {"Nome", soap::TXSKind::String, true, nullptr, nullptr, nullptr, nullptr},
    {"Quantidade", soap::TXSKind::Int, true, nullptr, nullptr, nullptr, nullptr},
};
const soap::TTypeInfo kItem = {"Item2", "Item", NS_X, kMembrosItem, 3, nullptr};
// Same XML name, namespace and members as kItem under another class name. FromService is expected
// to fold the pair into one entry, Item2 with element Item.
const soap::TTypeInfo kItemElemento = {"Item", "Item", NS_X, kMembrosItem, 3, nullptr};

// Only Peso sets the eighth value, always written. That is why its table row says nillable without
// optional; adding optional there must be reported as "sempre escrito não, no serviço sim".
const soap::TMemberInfo kMembrosCaixa[] = {
    {"Etiquetas", soap::TXSKind::List, true, nullptr, nullptr, &kListaTextos, "string"},
    {"Itens", soap::TXSKind::List, true, nullptr, nullptr, &kListaItens, "Item"},
    {"Peso", soap::TXSKind::Decimal, true, nullptr, nullptr, nullptr, nullptr, true},
    {"Principal", soap::TXSKind::Object, true, &kItem, nullptr, nullptr, nullptr},
};
const soap::TTypeInfo kCaixa = {"Caixa3", "Caixa", NS_X, kMembrosCaixa, 4, nullptr};
const soap::TTypeInfo kCaixaElemento = {"Caixa2", "Caixa", NS_X, kMembrosCaixa, 4, nullptr};

const soap::TMemberInfo kMembrosResposta[] = {{"Status", soap::TXSKind::Boolean, false, nullptr, nullptr, nullptr, nullptr}};
// Deliberately not described in kLista. The line "outside RetornoOf*" covers it, and one case
// removes that line to see this type reported as extra.
const soap::TTypeInfo kResposta = {"RetornoOfCaixa2", "RetornoOfCaixa", "urn:z", kMembrosResposta, 1, nullptr};

const soap::TTypeInfo *const kTypes[] = {&kItem, &kItemElemento, &kCaixa, &kCaixaElemento, &kResposta};
const soap::TEnumInfo *const kEnums[] = {&kCor};
const soap::TListInfo *const kLists[] = {&kListaItens, &kListaTextos};
// The counts 5, 1 and 2 are written by hand and must follow kTypes, kEnums and kLists when an
// entry is added, just as the member counts 3, 4 and 1 follow their arrays.
const soap::TServiceInfo kServico = {"IExemplo", "", "http://tempuri.org/", "S", "P", "/", "", nullptr, 0, kTypes, 5, kEnums, 1, kLists, 2};

// One type in the members-by-line form, one as table rows with occurs words.
const char *const kLista = R"(# A comment, then the entries.
enum Cor2 Exemplo.Enumeradores xml Cor
  Azul Verde
  Amarelo

type Item2 Item Exemplo.Carga
  Cor `Cor2`
  Nome string
  Quantidade int?

record Caixa3 Caixa Exemplo.Carga element Caixa2
  | Etiquetas | array of text, items string | optional, nillable |
  | Itens     | optional, nillable | array of record `Item2`, items Item |
  | Peso      | decimal | nillable |
  | Principal | record Item2 (beside the items) | optional, nillable |

list ArrayOfItem ArrayOfItem Exemplo.Carga Item2
list ArrayOfstring ArrayOfstring @arrays string
outside RetornoOf*
)";

QStringList compara(const QString &text, QStringList *errors = nullptr)
{
    QStringList own;
    const contract::List l = contract::Read(text, QStringLiteral("lista"), errors ? errors : &own);
    // A text that does not parse fails here with the reader's own messages, instead of looking
    // like a wrong difference later. ASSERT_TRUE cannot be used in a function that returns a
    // value, so the comparison still runs.
    EXPECT_TRUE(own.isEmpty()) << own.join(QLatin1Char('\n')).toStdString();
    // The list comes first and the service second. Messages depend on this order: "ausente do
    // serviço" is for what only the list has, "a mais no serviço" for what only the service has.
    return contract::Compare(l, contract::FromService(kServico));
}

// Takes the text by value, so the caller's base stays whole for the next case. Every occurrence of
// the fragment is replaced, so it should be long enough to occur once.
QString altera(QString text, const char *from, const char *to)
{
    // If kLista is reworded and a fragment no longer occurs, the replacement would change nothing;
    // this names the stale fragment.
    EXPECT_TRUE(text.contains(QString::fromUtf8(from))) << from;
    return text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

}  // namespace

TEST(ContractList, ServiceAgreeingWithItsListShowsNoDifference)
{
    const QStringList d = compara(QString::fromUtf8(kLista));
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();

    // The service read as a list holds each type once, with its element class.
    const contract::List s = contract::FromService(kServico);
    // Five descriptions give three entries, as Item and Caixa2 join Item2 and Caixa3.
    ASSERT_EQ(s.types.size(), 3);
    EXPECT_EQ(s.types[0].element, QStringLiteral("Item"));
    EXPECT_EQ(s.types[1].element, QStringLiteral("Caixa2"));
    // With no second description to join, the type is its own element class.
    EXPECT_EQ(s.types[2].element, QStringLiteral("RetornoOfCaixa2"));
    // A list member carries the type of its items and a list mark, not the name ArrayOfItem.
    EXPECT_EQ(s.types[1].members[1].type, QStringLiteral("Item2"));
    EXPECT_TRUE(s.types[1].members[1].list);
}

// Each case makes one edit to a text that otherwise agrees with the service, so the expected
// message can be traced to that edit.
TEST(ContractList, EachKindOfDifferenceIsReportedWithItsName)
{
    const QString base = QString::fromUtf8(kLista);
    struct Case {
        const char *from, *to, *expected;
    } cases[] = {
        // members out of order, missing, extra
        {"  Cor `Cor2`\n  Nome string\n", "  Nome string\n  Cor `Cor2`\n", "Item2: membro fora de ordem: Cor"},
        {"  Quantidade int?\n", "", "Item2: membro a mais no serviço: Quantidade"},
        {"  Quantidade int?\n", "  Quantidade int?\n  Unidade string\n", "Item2: membro ausente do serviço: Unidade"},
        // names, namespaces and element classes
        {"type Item2 Item Exemplo.Carga", "type Item2 Item Exemplo.Frete", "Item2: namespace http://schemas.datacontract.org/2004/07/Exemplo.Frete"},
        {"type Item2 Item Exemplo.Carga", "type Item2 Itens Exemplo.Carga", "Item2: nome XML \"Itens\""},
        {"element Caixa2", "element Caixa", "Caixa3: classe do elemento Caixa, no serviço Caixa2"},
        // missing and extra entries
        {"outside RetornoOf*", "", "tipo a mais no serviço: RetornoOfCaixa2"},
        {"list ArrayOfItem ArrayOfItem Exemplo.Carga Item2\n", "list ArrayOfItem ArrayOfItem Exemplo.Carga Item2\ntype Tampa2 Tampa Exemplo.Carga\n",
         "tipo ausente do serviço: Tampa2"},
        {"list ArrayOfstring ArrayOfstring @arrays string\n", "", "lista a mais no serviço: ArrayOfstring"},
        // types, item names, nillable and always marks
        {"  Quantidade int?", "  Quantidade int", "Item2.Quantidade: nulável não, no serviço sim"},
        {"  Quantidade int?", "  Quantidade long?", "Item2.Quantidade: tipo long, no serviço int"},
        {"items Item |", "items Itens |", "Caixa3.Itens: item \"Itens\", no serviço \"Item\""},
        {"| Peso      | decimal | nillable |", "| Peso      | decimal | optional, nillable |", "Caixa3.Peso: sempre escrito não, no serviço sim"},
        {"| Principal | record Item2 (beside the items) |", "| Principal | record Caixa3 |", "Caixa3.Principal: tipo Caixa3, no serviço Item2"},
        {"| Principal | record Item2 (beside the items) |", "| Principal | record Tampa2 |", "tipo do membro Principal não está na lista: Tampa2"},
        // enumeration values and names
        {"  Azul Verde\n", "  Azul\n", "Cor2: valor a mais no serviço: Verde"},
        {"  Azul Verde\n  Amarelo\n", "  Azul Amarelo Verde\n", "Cor2: valor fora de ordem: Amarelo"},
        {"  Amarelo\n", "  Amarelo Branco\n", "Cor2: valor ausente do serviço: Branco"},
        {"xml Cor", "xml Cor2", "Cor2: nome XML \"Cor2\", no serviço \"Cor\""},
        {"list ArrayOfItem ArrayOfItem Exemplo.Carga Item2", "list ArrayOfItem ArrayOfItem Exemplo.Carga Caixa3", "ArrayOfItem: item Caixa3, no serviço Item2"},
    };
    for (const Case &c : cases) {
        const QStringList d = compara(altera(base, c.from, c.to));
        // Only the expected message is looked for; an edit may cause further differences, which
        // are printed on failure. EXPECT lets the remaining cases run.
        EXPECT_TRUE(contract::Reports(d, QString::fromUtf8(c.expected))) << c.expected << "\n" << d.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ContractList, PartialListMayHoldTypesItNamesOutside)
{
    // Only the box is described; its item type and the item's enumeration are another list's.
    const char *const caixa = R"(record Caixa3 Caixa Exemplo.Carga element Caixa2
  | Etiquetas | array of text, items string | optional, nillable |
  | Itens     | optional, nillable | array of record `Item2`, items Item |
  | Peso      | decimal | nillable |
  | Principal | record Item2 | optional, nillable |
outside Item2 Cor2 ArrayOf* RetornoOf*
)";
    QStringList d = compara(QString::fromUtf8(caixa));
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();
    // The member's type is still compared, and an outside name must be the service's.
    d = compara(altera(QString::fromUtf8(caixa), "| Principal | record Item2 |", "| Principal | record Cor2 |"));
    // Cor2 is named outside and the service has it, so the name is accepted, but the member's own
    // type still differs.
    EXPECT_TRUE(contract::Reports(d, QStringLiteral("Caixa3.Principal: tipo Cor2, no serviço Item2"))) << d.join(QLatin1Char('\n')).toStdString();
    // Tampa2 is added to the outside line as well, to show that naming it there is not enough when
    // the service has no such type.
    d = compara(altera(QString::fromUtf8(caixa), "| Principal | record Item2 |", "| Principal | record Tampa2 |").replace(
        QStringLiteral("outside Item2"), QStringLiteral("outside Tampa2 Item2")));
    EXPECT_TRUE(contract::Reports(d, QStringLiteral("tipo do membro Principal não está na lista: Tampa2"))) << d.join(QLatin1Char('\n')).toStdString();
    // Without the outside line the same list misses the types and has the service's beyond it.
    d = compara(altera(QString::fromUtf8(caixa), "outside Item2 Cor2 ArrayOf* RetornoOf*", ""));
    // Item2 is now reported from both sides: as a member's type that the list does not describe,
    // and as a service type beyond the list.
    EXPECT_TRUE(contract::Reports(d, QStringLiteral("tipo do membro Itens não está na lista: Item2")));
    EXPECT_TRUE(contract::Reports(d, QStringLiteral("tipo a mais no serviço: Item2")));
}

TEST(ContractList, FaultsOfTheListTextAreErrorsWithTheirLine)
{
    // Each text is faulty by itself. The first heading lacks its namespace, for example, and the
    // second text has a member line before any entry is open.
    for (const char *bad : {"type Item2 Item\n", "  Cor Cor2\n", "type A2 A X\n  Lista list of string\n", "type A2 A X\n  | Cor | Cor2 |\n",
                            "type A2 A X\n  N string?\n  | M | text? | optional |\n", "coisa X\n", "type A2 A X\n  Um int\n  Um int\n",
                            // an operation without its reply, a parameter without a type, marked '?', or given twice
                            "operation Op\n", "operation Op R2\n  p\n", "operation Op R2\n  p int?\n", "operation Op R2\n  p int\n  p int\n",
                            "operation Op R2\noperation Op R2\n"}) {
        QStringList errors;
        contract::Read(QString::fromUtf8(bad), QStringLiteral("lista"), &errors);
        // ASSERT stops the test here because first() must not be called on an empty list.
        ASSERT_FALSE(errors.isEmpty()) << bad;
        // The prefix is the name handed to Read, so a message tells which list it came from.
        EXPECT_TRUE(errors.first().startsWith(QLatin1String("lista:"))) << errors.first().toStdString();
    }
    QStringList errors;
    contract::ReadFile(QStringLiteral("/nao/existe.txt"), &errors);
    // A file that cannot be opened gives exactly one error, with no parse errors after it.
    EXPECT_EQ(errors.size(), 1);
}
