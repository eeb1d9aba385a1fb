/*
 * Checks a written SOAP contract against the type tables a service carries, and reports each
 * difference as a Portuguese sentence. Read turns the text into a List, and FromService turns the
 * tables into the same structure, with the same words for types, so Compare can set the two side
 * by side by name. Texts may be read one by one and joined with Merge before comparing, because
 * marks that depend on the full set of names are left open until Compare. Faults are collected as
 * strings and reading goes on past them. Check runs the whole chain for one text.
 */
#include "ContractList.h"

#include "TestSupport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace contract {

namespace {

// Type words that need no entry of their own in the list. They are spelled exactly as kindWord
// spells them, since Compare matches types by plain string equality.
const QStringList &plainTypes()
{
    static const QStringList t{QStringLiteral("int"),     QStringLiteral("long"),    QStringLiteral("short"),
                               QStringLiteral("unsignedByte"), QStringLiteral("double"), QStringLiteral("boolean"),
                               QStringLiteral("string"),  QStringLiteral("decimal"), QStringLiteral("dateTime"),
                               QStringLiteral("bytes")};
    return t;
}

// A token starting with '@' that fits none of the known forms is not refused: it reaches the last
// line and is passed on like a contract name.
QString resolveNs(const QString &token)
{
    if (token == QLatin1String("@arrays"))
        return soap::SerializationArraysNamespace();
    if (token == QLatin1String("@message"))
        return soap::MessageNamespace();
    // A full URI or a setting reference stands for itself and must not be wrapped into a contract
    // namespace.
    if (token.contains(QLatin1String("://")) || token.startsWith(QLatin1String("@setting:")))
        return token;
    return soap::DataContractNamespace(token);
}

// One type as words: the canonical name, and whether "?" marked it.
bool baseType(QString t, QString *type, bool *marked, QString *error)
{
    // Inner runs of spaces are collapsed first, because the phrases below are looked up as whole
    // strings. "64-bit  integer?" is marked, loses its '?', and becomes "long".
    t = t.simplified();
    *marked = t.endsWith(QLatin1Char('?'));
    if (*marked)
        t = t.chopped(1).trimmed();
    static const QHash<QString, QString> words{{QStringLiteral("text"), QStringLiteral("string")},
                                               {QStringLiteral("32-bit integer"), QStringLiteral("int")},
                                               {QStringLiteral("64-bit integer"), QStringLiteral("long")},
                                               {QStringLiteral("16-bit integer"), QStringLiteral("short")},
                                               {QStringLiteral("unsigned byte"), QStringLiteral("unsignedByte")},
                                               {QStringLiteral("date-time"), QStringLiteral("dateTime")},
                                               // an anyType value travels as its text
                                               {QStringLiteral("variant"), QStringLiteral("string")}};
    if (words.contains(t))
        t = words.value(t);
    else if (t.startsWith(QLatin1String("record ")))
        t = t.mid(7).trimmed();
    else if (t.startsWith(QLatin1String("enumeration ")))
        t = t.mid(12).trimmed();
    // A canonical type is one word, so a space left over means an unknown phrase. An unknown
    // single word passes here; Compare refuses it later, when the names of the whole list are at
    // hand.
    if (t.isEmpty() || t.contains(QLatin1Char(' '))) {
        *error = QStringLiteral("tipo não reconhecido: ") + t;
        return false;
    }
    *type = t;
    return true;
}

// Splits a list phrase into its item name and item type, then leaves the type to baseType. The
// caller must set m.name first, since the error text uses it. For example, list of text (item
// "string") gives list true, item "string" and type "string".
bool typeWords(QString t, Member &m, bool *marked, QString *error)
{
    t = t.simplified();
    static const QRegularExpression listOf(QStringLiteral("^list of (.+) \\(item \"([^\"]+)\"\\)$"));
    static const QRegularExpression arrayOf(QStringLiteral("^array of (.+), items (\\S+)$"));
    QRegularExpressionMatch lm = listOf.match(t);
    if (!lm.hasMatch())
        lm = arrayOf.match(t);
    // A list's type field holds the type of its items, the same layout memberOf produces, so list
    // and service members compare field by field.
    if (lm.hasMatch()) {
        m.list = true;
        m.item = lm.captured(2);
        t = lm.captured(1);
    } else if (t.startsWith(QLatin1String("list ")) || t.startsWith(QLatin1String("array "))) {
        *error = QStringLiteral("lista sem nome de item: ") + m.name;
        return false;
    }
    return baseType(t, &m.type, marked, error);
}

// Sets the flags an occurrence phrase stands for, and returns false with m untouched when the
// phrase is unknown. m.type must already be filled in, because "nillable" treats text differently:
// a string gets all three flags, an int just nillable and always.
bool occursWords(const QString &w, Member &m)
{
    if (w == QLatin1String("optional"))
        return true;
    if (w == QLatin1String("optional, nillable")) {
        m.nillable = true;
        return true;
    }
    if (w == QLatin1String("nillable")) {
        // always written, so an empty text is all a null one can be: nil
        m.nillable = m.always = true;
        m.emptyAsNil = m.type == QLatin1String("string");
        return true;
    }
    if (w == QLatin1String("always")) {
        m.always = true;
        return true;
    }
    return false;
}

// Recognition alone: the flags land in a throwaway member.
bool isOccurs(const QString &w)
{
    Member ignored;
    return occursWords(w, ignored);
}

// "(...)" that is no item name: a reference beside a type word.
QString withoutRemarks(QString s)
{
    // The lookahead spares (item "..."), which typeWords still needs. "string (see below)" becomes
    // "string", while the item name of a list survives.
    static const QRegularExpression remark(QStringLiteral("\\s*\\((?!item )[^)]*\\)"));
    return s.remove(QLatin1Char('`')).remove(remark).simplified();
}

// Names a service type in the words the list uses. Enumerations and classes go by their own name;
// a null descriptor yields a word with a leading '?', which then shows up in the report as a type
// difference instead of crashing.
QString kindWord(soap::TXSKind k, const soap::TTypeInfo *cls, const soap::TEnumInfo *en)
{
    switch (k) {
    case soap::TXSKind::Int: return QStringLiteral("int");
    case soap::TXSKind::Long: return QStringLiteral("long");
    case soap::TXSKind::Short: return QStringLiteral("short");
    case soap::TXSKind::Byte: return QStringLiteral("unsignedByte");
    case soap::TXSKind::Double: return QStringLiteral("double");
    case soap::TXSKind::Boolean: return QStringLiteral("boolean");
    case soap::TXSKind::String: return QStringLiteral("string");
    case soap::TXSKind::Decimal: return QStringLiteral("decimal");
    case soap::TXSKind::DateTime: return QStringLiteral("dateTime");
    case soap::TXSKind::Bytes: return QStringLiteral("bytes");
    case soap::TXSKind::Enum: return en ? QString::fromUtf8(en->Name) : QStringLiteral("?enum");
    case soap::TXSKind::Object: return cls ? QString::fromUtf8(cls->ClassName) : QStringLiteral("?class");
    // Callers resolve a list to its item kind first, so this is reached for a list whose items are
    // themselves lists.
    case soap::TXSKind::List: break;
    }
    return QStringLiteral("?list");
}

bool matchesAny(const QString &name, const QStringList &patterns)
{
    // A name with any of these characters is treated as a pattern. The converted pattern is
    // anchored at both ends, so "Array*" covers "ArrayOfint" but not "MyArray".
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    for (const QString &p : patterns) {
        // Most entries are plain names: compared as they are, without building a pattern.
        if (!p.contains(wildcard) ? p == name : QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(name).hasMatch())
            return true;
    }
    return false;
}

// Builds the service's side of a member. The flags come straight from the table, so conventional
// and marked are not set; those two belong to members read from text.
Member memberOf(const soap::TMemberInfo &mi)
{
    Member m;
    m.name = QString::fromUtf8(mi.Name);
    if (mi.Kind == soap::TXSKind::List) {
        m.list = true;
        // A null item name becomes an empty one, which compareMember reports against any name the
        // list gives.
        m.item = QString::fromUtf8(mi.ItemName ? mi.ItemName : "");
        m.type = mi.List ? kindWord(mi.List->ItemKind, mi.List->ItemClass, mi.List->ItemEnum) : QStringLiteral("?list");
    } else {
        m.type = kindWord(mi.Kind, mi.Class, mi.Enum);
    }
    m.nillable = mi.Nillable;
    m.always = mi.Always;
    m.emptyAsNil = mi.EmptyAsNil;
    return m;
}

QString yesNo(bool b) { return b ? QStringLiteral("sim") : QStringLiteral("não"); }

// Names in both sequences whose places among the common names differ.
QStringList outOfOrder(const QStringList &expected, const QStringList &actual)
{
    // Both sequences are first cut down to their common names, so an absent or extra name does not
    // shift the rest. With A B C D expected and A C B found, the comparison is A B C against A C
    // B, and both B and C are reported.
    const QSet<QString> e(expected.begin(), expected.end()), a(actual.begin(), actual.end());
    QStringList ce, ca;
    for (const QString &n : expected)
        if (a.contains(n))
            ce << n;
    for (const QString &n : actual)
        if (e.contains(n))
            ca << n;
    QStringList out;
    // A repeated name can make the two lengths differ, hence both bounds. A name standing first
    // has no predecessor and is shown as coming after "nada".
    for (int i = 0; i < ce.size() && i < ca.size(); ++i)
        if (ce[i] != ca[i])
            out << QStringLiteral("%1 (na lista depois de %2, no serviço depois de %3)")
                       .arg(ce[i], i ? ce[i - 1] : QStringLiteral("nada"), ca.indexOf(ce[i]) ? ca[ca.indexOf(ce[i]) - 1] : QStringLiteral("nada"));
    return out;
}

// Reports absent, extra and displaced names in separate passes. A name absent from one side is
// never also called out of order, since outOfOrder looks at common names alone.
void compareSequence(const QString &owner, const QString &what, const QStringList &expected, const QStringList &actual, QStringList &out)
{
    const QSet<QString> e(expected.begin(), expected.end()), a(actual.begin(), actual.end());
    for (const QString &n : expected)
        if (!a.contains(n))
            out << QStringLiteral("%1: %2 ausente do serviço: %3").arg(owner, what, n);
    for (const QString &n : actual)
        if (!e.contains(n))
            out << QStringLiteral("%1: %2 a mais no serviço: %3").arg(owner, what, n);
    for (const QString &n : outOfOrder(expected, actual))
        out << QStringLiteral("%1: %2 fora de ordem: %3").arg(owner, what, n);
}

// Returns the first entry of that name, or null. The pointer leads into items, so it holds only
// while that list lives and is not changed.
template <class T>
const T *byName(const QList<T> &items, const QString &name)
{
    for (const T &i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

// The XML name and namespace of an entry of the list and of the service.
template <class T>
void compareNames(const T &e, const T &a, QStringList &out)
{
    if (e.xmlName != a.xmlName)
        out << QStringLiteral("%1: nome XML \"%2\", no serviço \"%3\"").arg(e.name, e.xmlName, a.xmlName);
    if (e.ns != a.ns)
        out << QStringLiteral("%1: namespace %2, no serviço %3").arg(e.name, e.ns, a.ns);
}

// One member or parameter of the list against the service's of the same name.
void compareMember(const QString &who, const Member &m, const Member &o, QStringList &out)
{
    // List and type are judged together: a single int and a list of int both carry the type "int"
    // and differ only in the list flag.
    if (m.type != o.type || m.list != o.list)
        out << QStringLiteral("%1: tipo %2%3, no serviço %4%5")
                   .arg(who, m.list ? QStringLiteral("lista de ") : QString(), m.type, o.list ? QStringLiteral("lista de ") : QString(), o.type);
    if (m.item != o.item)
        out << QStringLiteral("%1: item \"%2\", no serviço \"%3\"").arg(who, m.item, o.item);
    if (m.nillable != o.nillable)
        out << QStringLiteral("%1: nulável %2, no serviço %3").arg(who, yesNo(m.nillable), yesNo(o.nillable));
    if (m.always != o.always)
        out << QStringLiteral("%1: sempre escrito %2, no serviço %3").arg(who, yesNo(m.always), yesNo(o.always));
    if (m.emptyAsNil != o.emptyAsNil)
        out << QStringLiteral("%1: texto vazio como nil %2, no serviço %3").arg(who, yesNo(m.emptyAsNil), yesNo(o.emptyAsNil));
}

// Entries built from the service have no source position, so this adds nothing for them; for
// listed ones it adds the text's name and line.
QString at(const QString &where) { return where.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(where); }

// Entries of one kind: those missing from the service, those it has beyond the list, and the
// details of each pair.
template <class T, class Details>
void compareEntries(const QList<T> &expected, const QList<T> &actual, const QStringList &outside, const QString &what, QStringList &out,
                    Details details)
{
    for (const T &e : expected) {
        const T *a = byName(actual, e.name);
        if (!a) {
            out << QStringLiteral("%1 ausente do serviço: %2%3").arg(what, e.name, at(e.where));
            continue;
        }
        // Details run for matched pairs only, so the callbacks can rely on both sides being there.
        compareNames(e, *a, out);
        details(e, *a);
    }
    // The outside patterns excuse surplus service entries here and nothing else: an entry that is
    // listed is compared in full even if a pattern also covers it.
    for (const T &a : actual)
        if (!byName(expected, a.name) && !matchesAny(a.name, outside))
            out << QStringLiteral("%1 a mais no serviço: %2").arg(what, a.name);
}

// "<name> <type words> [in <namespace>][, nillable[, empty as nil]]".
template <class Fault>
void readParameter(QString s, Operation &op, const Fault &fault)
{
    Parameter p;
    if (s.endsWith(QLatin1String(", nillable, empty as nil"))) {
        p.member.emptyAsNil = true;
        // Drops just ", empty as nil", leaving ", nillable" at the end for the next test to find
        // and count.
        s.chop(14);
    }
    if (s.endsWith(QLatin1String(", nillable"))) {
        p.member.nillable = true;
        s.chop(10);
    }
    // Without " in " the namespace stays empty, which is also what FromService leaves for plain
    // kinds such as int.
    const int in = int(s.lastIndexOf(QLatin1String(" in ")));
    if (in >= 0) {
        p.ns = resolveNs(s.mid(in + 4).trimmed());
        s.truncate(in);
    }
    const int sp = int(s.indexOf(QLatin1Char(' ')));
    if (sp < 0) {
        fault(QStringLiteral("parâmetro sem tipo: ") + s);
        return;
    }
    p.member.name = s.left(sp);
    bool marked = false;
    QString error;
    if (!typeWords(s.mid(sp + 1), p.member, &marked, &error)) {
        fault(error);
        return;
    }
    // The '?' shorthand belongs to type members, whose nillable mark Compare settles by
    // convention. A parameter's marks are taken as written, so they have to be spelled out.
    if (marked) {
        fault(QStringLiteral("parâmetro marcado com '?' (escreva \", nillable\"): ") + p.member.name);
        return;
    }
    if (p.member.emptyAsNil && p.member.type != QLatin1String("string")) {
        fault(QStringLiteral("só um texto vai como nil quando vazio: ") + p.member.name);
        return;
    }
    // A repeat is reported but still appended, so the parameters after it keep their place in the
    // sequence.
    for (const Parameter &o : std::as_const(op.parameters))
        if (o.member.name == p.member.name)
            fault(QStringLiteral("parâmetro repetido: ") + p.member.name);
    op.parameters.append(p);
}

}  // namespace

// Reads line by line: an unindented line opens an entry and indented lines below it fill that
// entry. A faulty line is noted with its position and skipped or kept as far as it could be read,
// so one pass gathers all the faults it meets.
List Read(const QString &text, const QString &origin, QStringList *errors)
{
    List out;
    // Tells which list's last entry the indented lines belong to. It is set only right after an
    // append, which is what makes the calls to last() below valid.
    enum class Current { None, Type, Enum, Operation } current = Current::None;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        const QString where = QStringLiteral("%1:%2").arg(origin).arg(n + 1);
        const auto fault = [&](const QString &what) { errors->append(where + QStringLiteral(": ") + what); };
        // A '#' cuts the line wherever it stands, even inside a word.
        const int hash = int(line.indexOf(QLatin1Char('#')));
        if (hash >= 0)
            line.truncate(hash);
        // A blank or comment line does not close the open entry, and it guarantees that front()
        // below has a character to look at.
        if (line.trimmed().isEmpty())
            continue;
        if (line.front().isSpace()) {
            if (current == Current::Enum) {
                // Values may be spread over several lines, with several on each; their order is
                // kept for the sequence check.
                out.enums.last().values += line.simplified().split(QLatin1Char(' '));
                continue;
            }
            if (current == Current::Operation) {
                readParameter(withoutRemarks(line), out.operations.last(), fault);
                continue;
            }
            // This also catches the lines under a header that was refused, so one bad header
            // brings a fault for each indented line after it.
            if (current != Current::Type) {
                fault(QStringLiteral("linha recuada fora de tipo, enumeração ou operação"));
                continue;
            }
            Member m;
            QString typeText, occurs;
            if (line.contains(QLatin1Char('|'))) {
                QStringList cells = line.split(QLatin1Char('|'));
                for (QString &c : cells)
                    c = withoutRemarks(c);
                // The outer bars leave empty cells at both ends. "| Name | text | optional |"
                // splits into five cells and three remain.
                cells.removeAll(QString());
                // Type and occurrence may come in either order, but exactly one of the two cells
                // must be an occurrence phrase. If both or neither are, as in a heading row, the
                // cells cannot be told apart.
                if (cells.size() != 3 || (isOccurs(cells[1]) == isOccurs(cells[2]))) {
                    fault(QStringLiteral("linha de tabela: | membro | tipo | ocorrência |"));
                    continue;
                }
                m.name = cells[0];
                typeText = isOccurs(cells[1]) ? cells[2] : cells[1];
                occurs = isOccurs(cells[1]) ? cells[1] : cells[2];
            } else {
                const QString s = withoutRemarks(line);
                const int sp = int(s.indexOf(QLatin1Char(' ')));
                if (sp < 0) {
                    fault(QStringLiteral("membro sem tipo: ") + s);
                    continue;
                }
                m.name = s.left(sp);
                typeText = s.mid(sp + 1);
            }
            bool marked = false;
            QString error;
            if (!typeWords(typeText, m, &marked, &error)) {
                fault(error);
                continue;
            }
            if (occurs.isEmpty()) {
                // Without occurrence words, whether the member is nillable can depend on its type
                // being a class, and that class may be declared further down or in another text.
                // The mark is kept and Compare decides. A '?' on text also means that an empty
                // text goes as nil.
                m.emptyAsNil = marked && m.type == QLatin1String("string");
                m.conventional = true;
                m.marked = marked;
            } else if (marked) {
                fault(QStringLiteral("'?' junto de palavras de ocorrência: ") + m.name);
            } else {
                // Has to come after typeWords, since "nillable" looks at the member's type.
                occursWords(occurs, m);
            }
            for (const Member &o : out.types.last().members)
                if (o.name == m.name)
                    fault(QStringLiteral("membro repetido: ") + m.name);
            out.types.last().members.append(m);
            continue;
        }
        // Any unindented line ends the open entry, and only an accepted header opens a new one.
        // "list" and "outside" take no indented lines, so they leave this at None.
        current = Current::None;
        // withoutRemarks has already reduced spacing to single spaces, so the split gives no empty
        // words in between, and f[0] exists even if nothing is left.
        const QStringList f = withoutRemarks(line).split(QLatin1Char(' '));
        const QString &kw = f[0];
        if (kw == QLatin1String("type") || kw == QLatin1String("record")) {
            if (!(f.size() == 4 || (f.size() == 6 && f[4] == QLatin1String("element")))) {
                fault(kw + QStringLiteral(" <classe> <nome XML> <namespace> [element <classe do elemento>]"));
                continue;
            }
            Type t;
            t.name = f[1];
            t.xmlName = f[2];
            t.ns = resolveNs(f[3]);
            // With four words the XML name doubles as the element class; the six-word form names
            // it after "element".
            t.element = f.size() == 6 ? f[5] : t.xmlName;
            t.where = where;
            out.types.append(t);
            current = Current::Type;
        } else if (kw == QLatin1String("enum")) {
            if (!(f.size() == 3 || (f.size() == 5 && f[3] == QLatin1String("xml")))) {
                fault(QStringLiteral("enum <nome> <namespace> [xml <nome XML>]"));
                continue;
            }
            Enumeration e;
            e.name = f[1];
            e.ns = resolveNs(f[2]);
            // Falls back to the plain name, as FromService does for an enumeration with no XML
            // name.
            e.xmlName = f.size() == 5 ? f[4] : e.name;
            e.where = where;
            out.enums.append(e);
            current = Current::Enum;
        } else if (kw == QLatin1String("list")) {
            if (f.size() < 5) {
                fault(QStringLiteral("list <nome> <nome XML> <namespace> <tipo do item>"));
                continue;
            }
            ListType l;
            l.name = f[1];
            l.xmlName = f[2];
            l.ns = resolveNs(f[3]);
            bool marked = false;
            QString error;
            // The item type may be a phrase of several words, so everything from the fifth word on
            // is joined again: "32-bit integer" becomes "int". An empty error at this point means
            // the phrase was read but carried a '?'.
            if (!baseType(f.mid(4).join(QLatin1Char(' ')), &l.itemType, &marked, &error) || marked) {
                fault(error.isEmpty() ? QStringLiteral("item marcado com '?'") : error);
                continue;
            }
            l.where = where;
            out.lists.append(l);
        } else if (kw == QLatin1String("operation")) {
            if (f.size() != 3) {
                fault(QStringLiteral("operation <nome> <classe da resposta>"));
                continue;
            }
            Operation o;
            o.name = f[1];
            o.reply = f[2];
            // The result element is derived, not written: operation "GetItem" expects
            // "GetItemResult".
            o.resultElement = o.name + QStringLiteral("Result");
            o.where = where;
            for (const Operation &other : std::as_const(out.operations))
                if (other.name == o.name)
                    fault(QStringLiteral("operação repetida: ") + o.name);
            out.operations.append(o);
            current = Current::Operation;
        } else if (kw == QLatin1String("outside")) {
            // Patterns add up over all "outside" lines and apply to the whole list, wherever they
            // stand.
            out.outside += f.mid(1);
        } else {
            fault(QStringLiteral("entrada desconhecida: ") + kw);
        }
    }
    return out;
}

List ReadFile(const QString &path, QStringList *errors)
{
    QFile f(path);
    // Text mode turns CR LF into LF on reading. A file that does not open gives one error and an
    // empty list, so the caller must look at errors to tell it from an empty file.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errors->append(path + QStringLiteral(": não abre"));
        return List();
    }
    return Read(QString::fromUtf8(f.readAll()), path, errors);
}

// Appends b after a. The order of merging matters for operations, whose sequence Compare checks.
// Nothing is dropped, so a type described in both texts stays twice and is reported there.
void Merge(List &a, const List &b)
{
    a.types += b.types;
    a.operations += b.operations;
    a.enums += b.enums;
    a.lists += b.lists;
    a.outside += b.outside;
}

List FromService(const soap::TServiceInfo &s)
{
    List out;
    // Maps a member table to the position of its type in out.types. An index is kept, not a
    // pointer, because the list grows and may move its entries.
    QHash<const soap::TMemberInfo *, int> byMembers;
    for (int i = 0; i < s.TypeCount; ++i) {
        const soap::TTypeInfo &t = *s.Types[i];
        const auto seen = byMembers.constFind(t.Members);
        if (seen != byMembers.constEnd()) {
            Type &first = out.types[*seen];
            // A second class with the same member table, XML name and namespace is taken as the
            // element class of the first and gets no entry of its own. The first must therefore
            // come earlier in the service's table. The name and namespace test keeps apart
            // unrelated types that share a table pointer, such as a null one.
            if (first.element == first.name && first.xmlName == QString::fromUtf8(t.XSName) && first.ns == QString::fromUtf8(t.Namespace)) {
                first.element = QString::fromUtf8(t.ClassName);
                continue;
            }
        }
        Type o;
        o.name = QString::fromUtf8(t.ClassName);
        o.xmlName = QString::fromUtf8(t.XSName);
        o.ns = QString::fromUtf8(t.Namespace);
        o.element = o.name;
        for (int k = 0; k < t.MemberCount; ++k)
            o.members.append(memberOf(t.Members[k]));
        byMembers.insert(t.Members, int(out.types.size()));
        out.types.append(o);
    }
    // The raw content's namespace is that of the service's list of bytes.
    QString bytesNs;
    // With several lists of bytes the last one decides; with none the namespace stays empty.
    for (int i = 0; i < s.ListCount; ++i)
        if (s.Lists[i]->ItemKind == soap::TXSKind::Bytes)
            bytesNs = QString::fromUtf8(s.Lists[i]->Namespace);
    for (int i = 0; i < s.OperationCount; ++i) {
        const soap::TOperationInfo &op = s.Operations[i];
        Operation o;
        o.name = QString::fromUtf8(op.Name);
        o.reply = op.Result ? QString::fromUtf8(op.Result->ClassName) : QString();
        o.resultElement = QString::fromUtf8(op.ResultName);
        for (int k = 0; k < op.ParamCount; ++k) {
            const soap::TMemberInfo &mi = op.Params[k];
            Parameter p;
            p.member = memberOf(mi);
            // A parameter's namespace is that of the type it refers to. Plain kinds have none,
            // matching a listed parameter without " in ".
            if (mi.Kind == soap::TXSKind::List && mi.List)
                p.ns = QString::fromUtf8(mi.List->Namespace);
            else if (mi.Kind == soap::TXSKind::Object && mi.Class)
                p.ns = QString::fromUtf8(mi.Class->Namespace);
            else if (mi.Kind == soap::TXSKind::Enum && mi.Enum)
                p.ns = QString::fromUtf8(mi.Enum->Namespace);
            else if (mi.Kind == soap::TXSKind::Bytes)
                p.ns = bytesNs;
            o.parameters.append(p);
        }
        out.operations.append(o);
    }
    for (int i = 0; i < s.EnumCount; ++i) {
        const soap::TEnumInfo &e = *s.Enums[i];
        Enumeration o;
        o.name = QString::fromUtf8(e.Name);
        o.xmlName = QString::fromUtf8(e.XSName ? e.XSName : e.Name);
        o.ns = QString::fromUtf8(e.Namespace);
        for (int v = 0; v < e.Count; ++v)
            o.values << QString::fromUtf8(e.Values[v]);
        out.enums.append(o);
    }
    for (int i = 0; i < s.ListCount; ++i) {
        const soap::TListInfo &l = *s.Lists[i];
        ListType o;
        o.name = QString::fromUtf8(l.Name);
        o.xmlName = QString::fromUtf8(l.XSName);
        o.ns = QString::fromUtf8(l.Namespace);
        o.itemType = kindWord(l.ItemKind, l.ItemClass, l.ItemEnum);
        out.lists.append(o);
    }
    return out;
}

// Returns one sentence per difference, empty when none is found. Type, enumeration and list
// entries are matched by name whatever their order; members, values, operations and parameters are
// also checked for sequence.
QStringList Compare(const List &listed, const List &actual)
{
    QStringList out;
    // Works on a copy, because the nillable marks are filled in below and the caller's list must
    // stay as read.
    List expected = listed;
    // Settle the conventional nillable marks now that every name of the list is known.
    // A list may describe part of a contract: a member may then hold a type that the list names
    // as outside, described elsewhere, so long as the service has it.
    QSet<QString> classes, enums;
    for (const Type &t : expected.types)
        classes.insert(t.name);
    // An outside name counts as known only if the service really has such a type, so a misspelt
    // member type is still reported even when a broad pattern would cover it.
    for (const Type &t : actual.types)
        if (!classes.contains(t.name) && matchesAny(t.name, expected.outside))
            classes.insert(t.name);
    for (const Enumeration &e : expected.enums)
        enums.insert(e.name);
    for (const Enumeration &e : actual.enums)
        if (!enums.contains(e.name) && matchesAny(e.name, expected.outside))
            enums.insert(e.name);
    for (Type &t : expected.types)
        for (Member &m : t.members) {
            const bool known = plainTypes().contains(m.type) || classes.contains(m.type) || enums.contains(m.type);
            if (!known)
                out << QStringLiteral("%1: tipo do membro %2 não está na lista: %3%4").arg(t.name, m.name, m.type, at(t.where));
            // By convention lists, text and classes can be null without a mark, while numbers,
            // dates and enumerations need the '?'. "Count int" is not nillable, "Count int?" is,
            // and "Name string" is with or without one.
            if (m.conventional)
                m.nillable = m.marked || m.list || m.type == QLatin1String("string") || classes.contains(m.type);
        }
    for (const ListType &l : expected.lists)
        if (!plainTypes().contains(l.itemType) && !classes.contains(l.itemType) && !enums.contains(l.itemType))
            out << QStringLiteral("%1: tipo do item não está na lista: %2%3").arg(l.name, l.itemType, at(l.where));

    compareEntries(expected.types, actual.types, expected.outside, QStringLiteral("tipo"), out, [&](const Type &e, const Type &a) {
        if (e.element != a.element)
            out << QStringLiteral("%1: classe do elemento %2, no serviço %3").arg(e.name, e.element, a.element);
        QStringList en, an;
        for (const Member &m : e.members)
            en << m.name;
        for (const Member &m : a.members)
            an << m.name;
        compareSequence(e.name, QStringLiteral("membro"), en, an, out);
        // Members are paired by name, not place, so one that has moved still has its type and
        // flags checked. Absent ones were reported by the sequence check.
        for (const Member &m : e.members)
            if (const Member *o = byName(a.members, m.name))
                compareMember(e.name + QLatin1Char('.') + m.name, m, *o, out);
    });
    compareEntries(expected.enums, actual.enums, expected.outside, QStringLiteral("enumeração"), out, [&](const Enumeration &e, const Enumeration &a) {
        compareSequence(e.name, QStringLiteral("valor"), e.values, a.values, out);
    });
    compareEntries(expected.lists, actual.lists, expected.outside, QStringLiteral("lista"), out, [&](const ListType &e, const ListType &a) {
        if (e.itemType != a.itemType)
            out << QStringLiteral("%1: item %2, no serviço %3").arg(e.name, e.itemType, a.itemType);
    });

    // The operations, when the list names any: the interface's order, each one's parameters in
    // wire order with their types and namespaces, its reply class and result element.
    if (!expected.operations.isEmpty()) {
        QStringList en, an;
        for (const Operation &o : expected.operations)
            en << o.name;
        for (const Operation &o : actual.operations)
            an << o.name;
        // Surplus operations are reported too, and the outside patterns are not consulted for
        // them: once a list names one operation, it has to name them all.
        compareSequence(QStringLiteral("interface"), QStringLiteral("operação"), en, an, out);
        for (const Operation &e : expected.operations) {
            const Operation *a = byName(actual.operations, e.name);
            if (!a)
                continue;
            if (e.reply != a->reply)
                out << QStringLiteral("%1: resposta %2, no serviço %3%4").arg(e.name, e.reply, a->reply, at(e.where));
            if (e.resultElement != a->resultElement)
                out << QStringLiteral("%1: elemento do resultado %2, no serviço %3").arg(e.name, e.resultElement, a->resultElement);
            QStringList pe, pa;
            for (const Parameter &p : e.parameters)
                pe << p.member.name;
            for (const Parameter &p : a->parameters)
                pa << p.member.name;
            compareSequence(e.name, QStringLiteral("parâmetro"), pe, pa, out);
            for (const Parameter &p : e.parameters) {
                const Parameter *o = nullptr;
                for (const Parameter &q : a->parameters)
                    if (q.member.name == p.member.name)
                        o = &q;
                if (!o)
                    continue;
                const QString who = e.name + QLatin1Char('(') + p.member.name + QLatin1Char(')');
                // No convention is applied here: the parameter's nillable mark is compared just as
                // the list states it.
                Member m = p.member;
                if (!plainTypes().contains(m.type) && !classes.contains(m.type) && !enums.contains(m.type))
                    out << QStringLiteral("%1: tipo não está na lista: %2%3").arg(who, m.type, at(e.where));
                compareMember(who, m, o->member, out);
                if (p.ns != o->ns)
                    out << QStringLiteral("%1: namespace %2, no serviço %3").arg(who, p.ns.isEmpty() ? QStringLiteral("nenhum") : p.ns,
                                                                               o->ns.isEmpty() ? QStringLiteral("nenhum") : o->ns);
            }
        }
    }

    // A name given twice in the list is a fault of the list.
    QSet<QString> seen;
    // Read lets a repeated type through, and Merge can bring the same one from two texts, so the
    // names are checked here over the whole list.
    for (const Type &t : expected.types) {
        if (seen.contains(t.name))
            out << QStringLiteral("tipo repetido na lista: %1%2").arg(t.name, at(t.where));
        seen.insert(t.name);
    }
    return out;
}

// Reading faults come first, then the differences. The comparison runs even after faults, so one
// unreadable line can show up twice: as a fault and as an entry the list lacks.
QStringList Check(const QString &text, const QString &origin, const soap::TServiceInfo &service)
{
    QStringList errors;
    const List l = Read(text, origin, &errors);
    return errors + Compare(l, FromService(service));
}

QString FixtureText(const QString &relative)
{
    QFile f(testFixturePath(relative));
    // A fixture that does not open gives an empty text, the same as an empty file. Passed to
    // Check, it reads without faults as an empty list, and the service's types, enumerations and
    // lists are then reported as surplus.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// True when a single line of the report contains the text; the match is case-sensitive and does
// not run across lines.
bool Reports(const QStringList &report, const QString &text)
{
    for (const QString &l : report)
        if (l.contains(text))
            return true;
    return false;
}

}  // namespace contract
