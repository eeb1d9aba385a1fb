// soap_typegen: the typed classes of a document/literal SOAP service from its type table.
//   soap_typegen <table> <output header> <output source> <include path of the header>
//
// The table, one entry per line ('#' starts a comment; indented lines belong to the entry above):
//   namespace <C++ namespace>
//   service <Interface> guid=.. ns=<service namespace> name=<WSDL service> port=<WSDL port>
//           path=<endpoint path> [setting=<setting of the default base address>] factory=<factory>
//           [action=<SOAPAction with {ns}, {interface}, {operation}> | action=none]
//           [elements=unqualified]
//           (without a setting an empty address is refused; without a factory the interface is
//           only declared and registered, and name, port and path may be left out; with
//           unqualified elements only the operations' elements are in the service namespace)
//   include <table>                         (relative to this table)
//   enum <Name> <ns>                        values on the indented lines, in ordinal order
//   class <Class> <XML name> <ns> [element=<element class>] [= <template> <type...>]
//                                           (no element class when it would take the class's name)
//   list <Name> <XML name> <ns> <item type>
//   template <Name> <ns>                    members like a class's; "$" stands for the argument
//   operation <Name> <reply class> [result=<element>]
//   operation <Name> <list> <item name> [result=<element>]
//   operation <Name> none                   parameters like members; the reply is in the element
//                                           "<Name>Result" unless named, a list of objects holds
//                                           one element of the item name per item; "none": an
//                                           operation without a result
//   record <Class>                          the members of a class declared in any table read
//                                           (a class left without members is refused)
// A record's member, on its indented line: | <name> | <occurs> | <type words> |, where occurs is
// optional, "optional, nillable", nillable (a text then goes as nil when empty) or always, followed
// by ", unbounded" for a list whose items are the member's own repeated elements (its item name
// then the member's name), and the type words are text, 32-bit
// integer, 64-bit integer, 16-bit integer, unsigned byte, boolean, double, decimal, date-time,
// xml document (an element reference: the member's element is the document, kept as its text),
// enumeration <E>, record <T>, or
// array of <record T | text | 32-bit integer | enumeration E>, items <item name>.
// A member or parameter: <name> <type> [<item name>], where type is int, long, double, boolean,
// string, decimal, dateTime, bytes, an enumeration or a class, "?" after it for a nillable value
// element (an empty text "string?" goes as nil) and "[]" for a list (whose item name
// follows). A namespace is a .NET namespace (of the
// WCF data-contract base URI), @arrays, @message, a full URI or @setting:<key>[=<URI>] (an installation's, with its default). Names are written as they stand.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <utility>
#include <stdexcept>

namespace {

// One element of a class or one parameter of an operation, as parsed. parseMember and
// parseRecordMember both fill it; instantiate may replace a template's copy, and memberTable turns
// it into a row of the generated table. Its position in Entry::members becomes the slot number in
// the accessors, so the order of the lines in the table is significant.
struct Member {
    // The type is kept without its "?" and "[]" marks, which become the flags below. For a list it
    // names the item type, and item is the element name of one item; outside a list item stays
    // empty.
    QString name, type, item;
    bool nillableValue = false, list = false;
    // Tells which flags memberTable may read: when set, optional and nillable decide; when not,
    // only nillableValue and the kind of the type do, and the defaults below have no effect.
    bool occurs = false;  // given by its occurs word: then optional and nillable are its own
    bool optional = true, nillable = false;
    bool unbounded = false;
};
// One top-level line of a table with the indented lines that belong to it. A single struct serves
// every kind of entry, so which fields are filled depends on kind; the constructor of Generator
// and the writers test kind before they use the others.
struct Entry {
    QString kind, name, xsName, ns, element;
    QStringList values;  // enum
    QList<Member> members;
    QString itemType;  // list
    QString result;    // operation: its reply class or list
    QString resultItem;     // a list reply's item name
    QString resultElement;  // empty: "<name>Result"
    // Where the entry was declared. Included tables end up in the same list, so these two are the
    // only way for the later checks to name the right file and line in a message.
    QString file;
    int line = 0;
};
// Everything read from the main table and its includes, in reading order. Entries are written out
// in this same order, except that mergeRecords first folds the records into their classes.
struct Table {
    QString cppNamespace;
    // The keys of the service line as they stand, plus "interface" for its name. A key given twice
    // keeps the last value, and an unknown key is stored but not reported.
    QMap<QString, QString> service;
    QList<Entry> entries;
    QMap<QString, Entry> templates;  // seen by every table read after the one declaring them
};

// Ends the run by an exception that main prints. Being noreturn, it lets callers use a pointer or
// a value right after the check that calls it, as mergeRecords does with target.
[[noreturn]] void fail(const QString &where, const QString &what)
{
    // The text goes out as UTF-8, which keeps the accented messages and the names taken from the
    // table.
    throw std::runtime_error((where + QStringLiteral(": ") + what).toStdString());
}

// Turns the namespace word of a table into what the generated tables hold. For example
// "Shop.Orders" becomes the data-contract base URI followed by "Shop.Orders", while a full URI,
// recognised by its "://", passes unchanged.
QString resolveNs(const QString &token)
{
    if (token == QLatin1String("@arrays"))
        return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    if (token == QLatin1String("@message"))
        return QStringLiteral("http://schemas.microsoft.com/Message");
    // An "@setting:" word is passed through whole, default URI included, because its value belongs
    // to the installation and is looked up by the running program, not by this tool.
    if (token.contains(QLatin1String("://")) || token.startsWith(QLatin1String("@setting:")))
        return token;
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + token;
}

// Reads a member written as words. "Lines TLine[] Line" gives the list Lines of TLine with items
// named Line; "Total int?" gives a nillable integer. The type itself is not looked up here, since
// it may be declared further down; the constructor of Generator does that once all tables are
// read.
Member parseMember(const QStringList &f, const QString &where)
{
    if (f.size() < 2 || f.size() > 3)
        fail(where, QStringLiteral("membro: nome, tipo e, numa lista, o nome do item"));
    Member m;
    m.name = f[0];
    QString t = f[1];
    // The list mark is taken off before the "?", so the only order that parses is "?" before "[]".
    // "int?[]" gives a nillable list, which the Generator then refuses; "int[]?" is not seen as a
    // list at all.
    if (t.endsWith(QLatin1String("[]"))) {
        m.list = true;
        t.chop(2);
        if (f.size() != 3)
            fail(where, QStringLiteral("lista sem nome de item: ") + m.name);
        m.item = f[2];
    } else if (f.size() == 3) {
        fail(where, QStringLiteral("nome de item fora de lista: ") + m.name);
    }
    if (t.endsWith(QLatin1Char('?'))) {
        m.nillableValue = true;
        t.chop(1);
    }
    m.type = t;
    return m;
}

// "| name | occurs | type words |".
Member parseRecordMember(const QString &line, const QString &where)
{
    // The bars at both ends give empty cells: "| Total | optional | 32-bit integer |" splits into
    // five, of which the first and last are empty.
    QStringList f = line.trimmed().split(QLatin1Char('|'));
    for (QString &c : f)
        c = c.simplified();
    // Dropping every empty cell leaves three for a well-formed line. A blank cell in the middle is
    // dropped too, so such a line has two cells left and is refused instead of being read with its
    // columns shifted.
    f.removeAll(QString());
    if (f.size() != 3)
        fail(where, QStringLiteral("membro: | nome | ocorrência | tipo |"));
    Member m;
    m.name = f[0];
    m.occurs = true;
    QString oc = f[1];
    // The suffix is cut off first so that the four occurrence words below can be compared whole:
    // "optional, unbounded" leaves "optional" with unbounded set. The 11 is the length of ",
    // unbounded".
    if (oc.endsWith(QLatin1String(", unbounded"))) {
        m.unbounded = true;
        oc.chop(11);
    }
    if (oc == QLatin1String("optional")) {
        m.optional = true;
    } else if (oc == QLatin1String("optional, nillable")) {
        m.optional = m.nillable = true;
    } else if (oc == QLatin1String("nillable")) {
        m.optional = false;
        m.nillable = true;
    } else if (oc == QLatin1String("always")) {
        // Neither optional nor nillable: memberTable then sets Always, and the member is written
        // even when it was never assigned.
        m.optional = false;
    } else {
        fail(where, QStringLiteral("ocorrência desconhecida: ") + oc);
    }
    QString t = f[2];
    // With "array of record TLine, items Line" the comma stands at 21. The item name starts 8
    // characters further, after ", items ", and gives "Line"; the 12 characters from position 9
    // give "record TLine", which then goes through the same type words as a single value.
    if (t.startsWith(QLatin1String("array of "))) {
        const int comma = int(t.indexOf(QLatin1String(", items ")));
        if (comma < 0)
            fail(where, QStringLiteral("lista sem nome de item: ") + m.name);
        m.list = true;
        m.item = t.mid(comma + 8).trimmed();
        t = t.mid(9, comma - 9).trimmed();
    }
    // Unbounded items stand directly in the holder under the member's own name, so there is no
    // second element that a different item name could describe.
    if (m.unbounded && (!m.list || m.item != m.name))
        fail(where, QStringLiteral("unbounded só numa lista cujos itens têm o nome do membro: ") + m.name);
    // Maps the type words to the same short names that parseMember leaves in Member::type, so that
    // from here on both ways of writing a member are handled alike by kindOf. "short",
    // "unsignedByte", "xml" and "anyType" are accepted by kindOf as well.
    static const QMap<QString, QString> words{{QStringLiteral("text"), QStringLiteral("string")},
                                              {QStringLiteral("32-bit integer"), QStringLiteral("int")},
                                              {QStringLiteral("64-bit integer"), QStringLiteral("long")},
                                              {QStringLiteral("16-bit integer"), QStringLiteral("short")},
                                              {QStringLiteral("unsigned byte"), QStringLiteral("unsignedByte")},
                                              {QStringLiteral("boolean"), QStringLiteral("boolean")},
                                              {QStringLiteral("double"), QStringLiteral("double")},
                                              {QStringLiteral("decimal"), QStringLiteral("decimal")},
                                              {QStringLiteral("date-time"), QStringLiteral("dateTime")},
                                              {QStringLiteral("xml document"), QStringLiteral("xml")},
                                              {QStringLiteral("variant"), QStringLiteral("anyType")}};
    if (words.contains(t))
        m.type = words.value(t);
    else if (t.startsWith(QLatin1String("enumeration ")))
        m.type = t.mid(12).trimmed();
    else if (t.startsWith(QLatin1String("record ")))
        m.type = t.mid(7).trimmed();
    else
        fail(where, QStringLiteral("tipo desconhecido: ") + t);
    return m;
}

// "= <template> <type...>" from f[i]: the template's members, "$" replaced by the type.
void instantiate(const Table &table, const QStringList &f, int i, Entry &e, const QString &where)
{
    // The size check needs the "=", the template name and at least one word of type. With "class
    // TPage Page App = Paged TItem[] Item" the caller passes i = 4, and the eight words satisfy
    // the seven required.
    if (f[i] != QLatin1String("=") || f.size() < i + 3)
        fail(where, QStringLiteral("esperado = <modelo> <tipo>"));
    const QString tname = f[i + 1];
    // Templates are looked up while reading, unlike classes and enumerations, so a template must
    // stand above its first use or in a table included above it.
    if (!table.templates.contains(tname))
        fail(where, QStringLiteral("modelo desconhecido: ") + tname);
    const Entry t = table.templates.value(tname);
    // Two words when the argument is a list: its type and its item name.
    const QStringList arg = f.mid(i + 2);
    // A namespace given on the class line wins over the template's. For a record the value is set
    // as well but has no effect, because mergeRecords takes over the members only.
    if (e.ns.isEmpty())
        e.ns = t.ns;
    // Works on a copy of each member, so the template stays as declared and can be used again with
    // another type.
    for (Member m : t.members) {
        // The member is parsed anew from its name and the argument, so the list mark, the "?" and
        // the item name all come from the argument. With the argument "TItem[] Item", a template
        // line "Items $" becomes the list Items of TItem. Members of any other type are copied as
        // they are.
        if (m.type == QLatin1String("$"))
            m = parseMember(QStringList{m.name} + arg, where);
        e.members.append(m);
    }
}

// Reads one table into the shared Table, calling itself for includes at the point where they
// stand. Only the form of the lines is checked here; references between entries wait for the
// Generator, which sees all tables together.
void readTable(const QString &path, Table &table, QSet<QString> &seen)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        fail(path, QStringLiteral("tabela não encontrada"));
    // The canonical path makes one file reached by different relative paths count once. It is
    // recorded before the lines are read, so tables that include each other end the recursion
    // here, and a table included twice does not declare its names twice.
    if (seen.contains(canonical))
        return;
    seen.insert(canonical);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(path, QStringLiteral("não abre"));
    QTextStream in(&f);
    // The entry that indented lines add to. It points into table.entries or table.templates, and
    // appending to the list can move its elements, so it must be cleared before anything is added.
    Entry *current = nullptr;
    int n = 0;
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++n;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(n);
        // Everything from the first "#" is dropped wherever it stands, so no name, namespace or
        // service value in a table can contain that character.
        const int hash = int(line.indexOf(QLatin1Char('#')));
        if (hash >= 0)
            line.truncate(hash);
        if (line.trimmed().isEmpty())
            continue;
        // Must be taken from the raw line: simplified() on the next line removes the leading space
        // that tells a member from a new entry.
        const bool indented = line.front().isSpace();
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (indented) {
            if (!current)
                fail(where, QStringLiteral("linha recuada sem entrada"));
            // An enumeration may put several values on one line. All words are appended in reading
            // order, and that order gives the ordinals. Records are parsed from the raw line
            // rather than from f, because their type words contain spaces.
            if (current->kind == QLatin1String("enum"))
                current->values += f;
            else if (current->kind == QLatin1String("record"))
                current->members.append(parseRecordMember(line, where));
            else if (current->kind == QLatin1String("class") || current->kind == QLatin1String("template")
                     || current->kind == QLatin1String("operation"))
                current->members.append(parseMember(f, where));
            else
                fail(where, QStringLiteral("entrada sem membros"));
            continue;
        }
        // Stays null after namespace, service and include lines. An indented line below one of
        // these is therefore refused, and all the keys of a service must stand on the service line
        // itself.
        current = nullptr;
        const QString &kw = f[0];
        if (kw == QLatin1String("namespace")) {
            table.cppNamespace = f.value(1);
        } else if (kw == QLatin1String("service")) {
            table.service.insert(QStringLiteral("interface"), f.value(1));
            for (int i = 2; i < f.size(); ++i) {
                const int eq = int(f[i].indexOf(QLatin1Char('=')));
                if (eq < 0)
                    fail(where, QStringLiteral("esperado chave=valor: ") + f[i]);
                // Split at the first "=", so a value may hold more of them, as an address with a
                // query does. It cannot hold a space, since the line was already split at spaces.
                table.service.insert(f[i].left(eq), f[i].mid(eq + 1));
            }
        } else if (kw == QLatin1String("include")) {
            // The path is taken relative to the including table, not to the directory the tool was
            // started in. The entries of the included table land before those that follow this
            // line.
            readTable(QFileInfo(path).dir().filePath(f.value(1)), table, seen);
        } else {
            Entry e;
            e.kind = kw;
            e.file = path;
            e.line = n;
            e.name = f.value(1);
            if (kw == QLatin1String("enum") || kw == QLatin1String("template")) {
                // Only an enumeration takes a fourth word, "xml=<name>", for an XML type name that
                // differs from its C++ name. Without it both names are the same.
                const bool xml = kw == QLatin1String("enum") && f.size() == 4 && f[3].startsWith(QLatin1String("xml="));
                if (f.size() != 3 && !xml)
                    fail(where, kw + QStringLiteral(" <nome> <namespace> [xml=<nome XML>]"));
                e.ns = resolveNs(f[2]);
                e.xsName = xml ? f[3].mid(4) : e.name;
            } else if (kw == QLatin1String("class")) {
                if (f.size() < 4)
                    fail(where, QStringLiteral("class <classe> <nome XML> <namespace> ou = <modelo> <tipo>"));
                e.xsName = f[2];
                // By default the element class is named after the XML type. When that equals the
                // class's own name, the header and the source leave out the second class;
                // "element=" chooses another name.
                e.element = e.xsName;
                int i = 3;
                // The namespace may be left out only if "=" or "element=" follows the XML name
                // directly. Then i stays at 3 and the namespace has to come from the template; a
                // class that still has none is refused below.
                if (f[3] != QLatin1String("=") && !f[3].startsWith(QLatin1String("element=")))
                    e.ns = resolveNs(f[i++]);
                if (i < f.size() && f[i].startsWith(QLatin1String("element=")))
                    e.element = f[i++].mid(8);
                // Any word left over here has to start a "= <template> <type...>" part;
                // instantiate refuses anything else, so stray words do not go unnoticed.
                if (i < f.size())
                    instantiate(table, f, i, e, where);
                if (e.ns.isEmpty())
                    fail(where, QStringLiteral("classe sem namespace: ") + e.name);
            } else if (kw == QLatin1String("list")) {
                if (f.size() != 5)
                    fail(where, QStringLiteral("list <nome> <nome XML> <namespace> <tipo do item>"));
                e.xsName = f[2];
                e.ns = resolveNs(f[3]);
                e.itemType = f[4];
            } else if (kw == QLatin1String("record")) {
                if (f.size() != 2 && (f.size() < 5 || f[2] != QLatin1String("=")))
                    fail(where, QStringLiteral("record <classe> [= <modelo> <tipo>]"));
                if (f.size() > 2)
                    instantiate(table, f, 2, e, where);
            } else if (kw == QLatin1String("operation")) {
                QStringList g = f;
                // Taken off first so that what remains has three words for an object reply or
                // "none", and four for a list reply. "operation Find TOrders Order result=Data"
                // leaves four: the list TOrders with items named Order.
                if (g.size() > 3 && g.last().startsWith(QLatin1String("result="))) {
                    e.resultElement = g.takeLast().mid(7);
                    if (e.resultElement.isEmpty())
                        fail(where, QStringLiteral("result= sem nome"));
                }
                if (g.size() != 3 && g.size() != 4)
                    fail(where, QStringLiteral("operation <nome> <classe da resposta> | <lista> <nome do item> [result=<elemento>]"));
                e.result = g[2];
                e.resultItem = g.value(3);
            } else {
                fail(where, QStringLiteral("entrada desconhecida: ") + kw);
            }
            if (kw == QLatin1String("template")) {
                // Templates are kept apart from the entries and so are not generated themselves.
                // The pointer has to be taken from the map after the insert, because the members
                // on the following lines must reach the stored copy, not the local e.
                table.templates.insert(e.name, e);
                current = &table.templates[e.name];
                continue;
            }
            table.entries.append(e);
            current = &table.entries.last();
        }
    }
}

// Words that cannot serve as the name of a getter or a parameter in the generated code. The names
// in a table come from the service, so a member may well be called "class" or "default".
const QSet<QString> &cppKeywords()
{
    static const QSet<QString> s{
        QStringLiteral("auto"),   QStringLiteral("bool"),     QStringLiteral("break"),  QStringLiteral("case"),   QStringLiteral("char"),
        QStringLiteral("class"),  QStringLiteral("const"),    QStringLiteral("default"), QStringLiteral("delete"), QStringLiteral("do"),
        QStringLiteral("double"), QStringLiteral("else"),     QStringLiteral("enum"),   QStringLiteral("float"),  QStringLiteral("for"),
        QStringLiteral("if"),     QStringLiteral("int"),      QStringLiteral("long"),   QStringLiteral("new"),    QStringLiteral("operator"),
        QStringLiteral("private"), QStringLiteral("public"),  QStringLiteral("return"), QStringLiteral("short"),  QStringLiteral("signed"),
        QStringLiteral("static"), QStringLiteral("struct"),   QStringLiteral("switch"), QStringLiteral("this"),   QStringLiteral("template"),
        QStringLiteral("union"),  QStringLiteral("unsigned"), QStringLiteral("using"),  QStringLiteral("virtual"), QStringLiteral("void"),
        QStringLiteral("while"),  QStringLiteral("namespace"), QStringLiteral("typename"), QStringLiteral("export"), QStringLiteral("module")};
    return s;
}

// A member "class" gets the getter class_(), while its setter is setClass-like, "set" plus the
// unchanged name, and needs no suffix. The XML name also stays unchanged, because memberTable
// writes Member::name and not this form.
QString cppName(const QString &n) { return cppKeywords().contains(n) ? n + QLatin1Char('_') : n; }

// "T name", "T *name", "T &name".
QString decl(const QString &type, const QString &name)
{
    // Keeps the generated code in one style: "int" and "Count" give "int Count", "TLine *" and
    // "Value" give "TLine *Value".
    return type.endsWith(QLatin1Char('*')) || type.endsWith(QLatin1Char('&')) ? type + name : type + QLatin1Char(' ') + name;
}

// A C++ string literal for the text. Only quotes and backslashes need escaping, because the words
// come from single lines split at white space; other characters go out as they are, in the UTF-8
// of the generated file.
QString cstr(const QString &s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// The name of the soap::TXSKind enumerator for a type, or empty when the type is unknown. The
// built-in names are tried first, so a declared type cannot replace one of them. A list entry
// gives empty as well: a list is reached by its item type and the "[]" mark, not by its own name.
QString kindOf(const QString &type, const QMap<QString, const Entry *> &byName)
{
    static const QMap<QString, QString> plain{{QStringLiteral("int"), QStringLiteral("Int")},
                                              {QStringLiteral("long"), QStringLiteral("Long")},
                                              {QStringLiteral("short"), QStringLiteral("Short")},
                                              {QStringLiteral("unsignedByte"), QStringLiteral("Byte")},
                                              {QStringLiteral("double"), QStringLiteral("Double")},
                                              {QStringLiteral("boolean"), QStringLiteral("Boolean")},
                                              {QStringLiteral("string"), QStringLiteral("String")},
                                              {QStringLiteral("decimal"), QStringLiteral("Decimal")},
                                              {QStringLiteral("dateTime"), QStringLiteral("DateTime")},
                                              {QStringLiteral("bytes"), QStringLiteral("Bytes")},
                                              {QStringLiteral("xml"), QStringLiteral("Xml")},
                                              // an anyType value, kept as its text
                                              {QStringLiteral("anyType"), QStringLiteral("String")}};
    if (plain.contains(type))
        return plain.value(type);
    const Entry *e = byName.value(type);
    if (e && e->kind == QLatin1String("enum"))
        return QStringLiteral("Enum");
    if (e && e->kind == QLatin1String("class"))
        return QStringLiteral("Object");
    return QString();
}

// Checks the complete table and writes the two generated texts from it. All refusals happen in the
// constructor; header() and source() rely on them, for instance when they dereference a looked-up
// entry, and can run in either order since both only read. The maps point into the table, which
// therefore has to outlive the Generator and stay unchanged.
class Generator {
public:
    explicit Generator(const Table &t) : m_t(t)
    {
        // Generated types are written with their full name from the global namespace. A class may
        // have a member with the same name as a type, such as a getter Status() of the enumeration
        // Status, and inside that class the short name would mean the getter.
        m_ns = QStringLiteral("::") + t.cppNamespace + QStringLiteral("::");
        QSet<QString> cppNames;
        // Has to run before the names are checked: whether a list has a C++ name depends on its
        // use as a reply, and operations may stand after the list in the table.
        for (const Entry &e : t.entries)
            if (e.kind == QLatin1String("operation") && !e.resultItem.isEmpty())
                m_resultLists.insert(e.result);
        for (const Entry &e : t.entries) {
            if (e.kind == QLatin1String("template") || e.kind == QLatin1String("operation"))
                continue;
            const QString where = QStringLiteral("%1:%2").arg(e.file).arg(e.line);
            if (m_byName.contains(e.name))
                fail(where, QStringLiteral("nome repetido: ") + e.name);
            // Keeps one name space for classes, enumerations and lists, which is what members and
            // operations look names up in. cppNames is the stricter set of names that really
            // appear in the header, so it also takes in the element classes.
            m_byName.insert(e.name, &e);
            QStringList names{e.name};
            if (e.kind == QLatin1String("class") && e.element != e.name)
                names << e.element;
            for (const QString &n : names) {
                if (e.kind == QLatin1String("list") && e.itemType != QLatin1String("bytes") && !m_resultLists.contains(e.name))
                    continue;  // lists of a type have no C++ name of their own, unless a reply
                if (cppNames.contains(n))
                    fail(where, QStringLiteral("nome C++ repetido: ") + n);
                cppNames.insert(n);
            }
        }
        // Lists are found by what they contain. When several lists are declared for one item type,
        // the last one stands for all members of that type.
        for (const Entry &e : t.entries)
            if (e.kind == QLatin1String("list"))
                m_listOfItem.insert(e.itemType, &e);
        // A separate pass, after both maps are complete, so that a member may use a class,
        // enumeration or list declared further down, including its own class.
        for (const Entry &e : t.entries) {
            const QString where = QStringLiteral("%1:%2").arg(e.file).arg(e.line);
            if (e.kind == QLatin1String("class") || e.kind == QLatin1String("operation")) {
                QSet<QString> seen;
                for (const Member &m : e.members) {
                    if (seen.contains(m.name))
                        fail(where, QStringLiteral("membro repetido: ") + m.name);
                    seen.insert(m.name);
                    if (kindOf(m.type, m_byName).isEmpty())
                        fail(where, QStringLiteral("tipo desconhecido: ") + m.type);
                    if (m.list && !m_listOfItem.contains(m.type))
                        fail(where, QStringLiteral("nenhuma lista declarada com itens ") + m.type);
                    // In a list, argExpr and accessors handle objects, strings and doubles, and
                    // pass everything else through integers. These four kinds are not integers, so
                    // a list of them has to be refused here.
                    if (m.list && (m.type == QLatin1String("decimal") || m.type == QLatin1String("dateTime") || m.type == QLatin1String("bytes")
                                   || m.type == QLatin1String("xml")))
                        fail(where, QStringLiteral("lista de ") + m.type + QStringLiteral(" não suportada"));
                    // Lists and objects are nillable without a mark when written in the short
                    // form, so a "?" on them would say nothing. Record members carry their own
                    // occurrence word and are not subject to this.
                    if (!m.occurs && m.nillableValue && (m.list || kindOf(m.type, m_byName) == QLatin1String("Object")))
                        fail(where, QStringLiteral("'?' só em elementos de valor: ") + m.name);
                }
                // A reply without an item name has to be a class, or the word "none". One with an
                // item name has to be a list of objects, because the proxy passes the list's item
                // type on as the class of the reply's items.
                const Entry *r = m_byName.value(e.result);
                if (e.kind == QLatin1String("operation") && e.resultItem.isEmpty() && e.result != QLatin1String("none")
                    && (!r || r->kind != QLatin1String("class")))
                    fail(where, QStringLiteral("classe da resposta desconhecida: ") + e.result);
                if (e.kind == QLatin1String("operation") && !e.resultItem.isEmpty()
                    && (!r || r->kind != QLatin1String("list") || kindOf(r->itemType, m_byName) != QLatin1String("Object")))
                    fail(where, QStringLiteral("lista de objetos da resposta desconhecida: ") + e.result);
            }
            if (e.kind == QLatin1String("list") && e.itemType != QLatin1String("bytes") && kindOf(e.itemType, m_byName).isEmpty())
                fail(where, QStringLiteral("tipo de item desconhecido: ") + e.itemType);
        }
        // Without a factory nothing binds the interface: no endpoint to name.
        QStringList needed{QStringLiteral("interface"), QStringLiteral("ns")};
        // Only BindTransport in the generated factory uses the port, the name and the path. Other
        // keys such as guid and setting may be missing altogether; source() then writes an empty
        // string for them.
        if (t.service.contains(QStringLiteral("factory")))
            needed << QStringLiteral("name") << QStringLiteral("port") << QStringLiteral("path");
        for (const QString &k : needed)
            if (!t.service.contains(k))
                fail(t.entries.isEmpty() ? QString() : t.entries.first().file, QStringLiteral("service sem ") + k);
        const QString elements = t.service.value(QStringLiteral("elements"), QStringLiteral("qualified"));
        if (elements != QLatin1String("qualified") && elements != QLatin1String("unqualified"))
            fail(QString(), QStringLiteral("elements=qualified ou unqualified, não ") + elements);
        if (t.cppNamespace.isEmpty())
            fail(QString(), QStringLiteral("sem namespace"));
    }

    // The order of the parts matters to the compiler. Enumerations come first because the
    // accessors use them by value; classes are declared ahead because they refer to each other by
    // pointer in any order; reply lists and the interface come last, since they build on both.
    QString header() const
    {
        QString h;
        QTextStream o(&h);
        const QString intf = m_t.service.value(QStringLiteral("interface"));
        o << "// Generated by soap_typegen from its type table: change the table, not this file.\n#pragma once\n"
          << "#include \"net/Soap.h\"\n\n#include <QList>\n#include <QString>\n#include <QStringList>\n#include <memory>\n#include <vector>\n\n"
          << "namespace " << m_t.cppNamespace << " {\n\n";
        for (const Entry &e : m_t.entries) {
            // The values become enumerators as they stand, numbered from 0. source() writes the
            // same list into kValues_, so an enumerator's number is also the index of its text.
            if (e.kind == QLatin1String("enum"))
                o << "enum class " << e.name << " { " << e.values.join(QStringLiteral(", ")) << " };\n";
            else if (e.kind == QLatin1String("list") && e.itemType == QLatin1String("bytes"))
                o << "using " << e.name << " = QByteArray;\n";
        }
        o << "\n";
        for (const Entry &e : m_t.entries)
            if (e.kind == QLatin1String("class"))
                o << "class " << e.name << ";\n";
        for (const Entry &e : m_t.entries) {
            if (e.kind != QLatin1String("class"))
                continue;
            o << "\nclass " << e.name << " : public soap::TRemotable {\npublic:\n    " << e.name << "();\n"
              << "    static const soap::TTypeInfo &StaticTypeInfo();\n";
            for (const Member &m : e.members) {
                const QString n = cppName(m.name);
                // Three functions per member: the getter, the setter and the test whether it is
                // specified. For an integer Total they are "int Total() const", "void setTotal(int
                // Value)" and "bool Total_Specified() const".
                o << "    " << decl(getterType(m), n) << "() const;\n"
                  << "    void set" << m.name << "(" << decl(setterType(m), QStringLiteral("Value")) << ");\n"
                  << "    bool " << m.name << "_Specified() const;\n";
            }
            // The protected constructor is there for the element class, which passes its own type
            // description while sharing the members and accessors of the base.
            o << "\nprotected:\n    explicit " << e.name << "(const soap::TTypeInfo *type);\n};\n";
            if (e.element == e.name)
                continue;  // a type whose global element has its own name: no element class
            o << "class " << e.element << " final : public " << e.name << " {\npublic:\n    " << e.element << "();\n};\n";
        }
        for (const Entry &e : m_t.entries)
            if (e.kind == QLatin1String("list") && m_resultLists.contains(e.name))
                o << "\n// A reply of that list: its items belong to the caller.\nusing " << e.name << " = std::vector<std::unique_ptr<" << m_ns
                  << e.itemType << ">>;\n";
        o << "\nclass " << intf << " {\npublic:\n    virtual ~" << intf << "() = default;\n";
        for (const Entry &e : m_t.entries)
            if (e.kind == QLatin1String("operation"))
                o << "    virtual " << replyType(e) << " " << e.name << "(" << paramList(e) << ") = 0;\n";
        o << "};\n\n";
        if (hasFactory())
            o << "// Binds the interface to HTTPRIO (or a new transport) at Addr (or the default address).\n"
              << "std::shared_ptr<" << intf << "> " << m_t.service.value(QStringLiteral("factory"))
              << "(bool UseWSDL = false, const QString &Addr = QString(), std::shared_ptr<soap::THTTPRIO> HTTPRIO = nullptr);\n";
        o << "// The registration of the interface and its types; made once at load, again it changes nothing.\n"
          << "void Registra" << intf << "();\n"
          << "const soap::TServiceInfo &Servico" << intf << "();\n\n}  // namespace " << m_t.cppNamespace << "\n";
        return h;
    }

    // Writes the tables first and the code that uses them after. The rows are plain aggregate
    // initialisers without field names, so each has to follow the field order of its struct in
    // soap; changing a field there means changing the matching line here.
    QString source(const QString &headerInclude) const
    {
        QString c;
        QTextStream o(&c);
        const QString intf = m_t.service.value(QStringLiteral("interface"));
        o << "// Generated by soap_typegen from its type table: change the table, not this file.\n"
          << "#include \"" << headerInclude << "\"\n\nnamespace " << m_t.cppNamespace << " {\n\n";
        // The descriptions refer to each other in circles: a class's members point to lists, and
        // those point back to classes. A const object at namespace scope is also local to its file
        // unless declared extern first, so these lines both allow the use before the definition
        // and set the linkage.
        for (const Entry &e : m_t.entries) {
            if (e.kind == QLatin1String("class")) {
                o << "extern const soap::TTypeInfo kType_" << e.name << ";\n";
                if (e.element != e.name)
                    o << "extern const soap::TTypeInfo kType_" << e.element << ";\n";
            }
            else if (e.kind == QLatin1String("list"))
                o << "extern const soap::TListInfo kList_" << e.name << ";\n";
            else if (e.kind == QLatin1String("enum"))
                o << "extern const soap::TEnumInfo kEnum_" << e.name << ";\n";
        }
        o << "\n";
        for (const Entry &e : m_t.entries) {
            if (e.kind == QLatin1String("enum")) {
                // For Status with the values Open and Closed this gives kValues_Status[] =
                // {"Open", "Closed"} and a description with the count 2.
                o << "const char *const kValues_" << e.name << "[] = {";
                for (int i = 0; i < e.values.size(); ++i)
                    o << (i ? ", " : "") << cstr(e.values[i]);
                o << "};\nconst soap::TEnumInfo kEnum_" << e.name << " = {" << cstr(e.name) << ", " << cstr(e.ns) << ", kValues_" << e.name
                  << ", " << e.values.size() << ", " << cstr(e.xsName) << "};\n";
            } else if (e.kind == QLatin1String("list")) {
                const QString k = e.itemType == QLatin1String("bytes") ? QStringLiteral("Bytes") : kindOf(e.itemType, m_byName);
                // At most one of the last two pointers is set: the class for object items, the
                // enumeration for enumeration items, and both null for plain values.
                o << "const soap::TListInfo kList_" << e.name << " = {" << cstr(e.name) << ", " << cstr(e.xsName) << ", " << cstr(e.ns)
                  << ", soap::TXSKind::" << k << ", " << (k == QLatin1String("Object") ? QStringLiteral("&kType_") + e.itemType : QStringLiteral("nullptr"))
                  << ", " << (k == QLatin1String("Enum") ? QStringLiteral("&kEnum_") + e.itemType : QStringLiteral("nullptr")) << "};\n";
            }
        }
        for (const Entry &e : m_t.entries) {
            if (e.kind == QLatin1String("class")) {
                o << "\n";
                // The member table is not declared ahead like the descriptions, so it has to be
                // written before the type rows that point to it.
                memberTable(o, QStringLiteral("kMembers_") + e.name, e.members);
                // Both descriptions share one member table and differ only in the class name and
                // the function that creates the object. An element class therefore has the same
                // slots as its base, and the accessors work on either.
                for (const QString &cls : e.element == e.name ? QStringList{e.name} : QStringList{e.name, e.element})
                    o << "const soap::TTypeInfo kType_" << cls << " = {" << cstr(cls) << ", " << cstr(e.xsName) << ", " << cstr(e.ns)
                      << ", kMembers_" << e.name << ", " << e.members.size() << ", &soap::CreateRemotable<" << cls << ">};\n";
                o << e.name << "::" << e.name << "() : soap::TRemotable(&kType_" << e.name << ") {}\n"
                  << e.name << "::" << e.name << "(const soap::TTypeInfo *type) : soap::TRemotable(type) {}\n";
                if (e.element != e.name)
                    o << e.element << "::" << e.element << "() : " << e.name << "(&kType_" << e.element << ") {}\n";
                o << "const soap::TTypeInfo &" << e.name << "::StaticTypeInfo() { return kType_" << e.name << "; }\n";
                // The index is the position in e.members, the same as the row that memberTable
                // wrote above. Both loops have to walk the same list without leaving out a member,
                // or a getter would read another member's slot.
                for (int i = 0; i < e.members.size(); ++i)
                    accessors(o, e.name, e.members[i], i);
            }
        }
        o << "\n";
        QStringList ops;
        for (const Entry &e : m_t.entries) {
            if (e.kind != QLatin1String("operation"))
                continue;
            memberTable(o, QStringLiteral("kParams_") + e.name, e.members);
            // Also written for an operation without a result, as the field has to hold something
            // before the null class that follows it.
            const QString result = cstr(e.resultElement.isEmpty() ? e.name + QStringLiteral("Result") : e.resultElement);
            // The three row forms differ in how they end: a null class and nothing after it for no
            // result, the class for an object, and a null class followed by list and item name for
            // a list. A GetOrder with one parameter and the reply TOrder gives {"GetOrder",
            // kParams_GetOrder, 1, "GetOrderResult", &kType_TOrder}.
            if (isVoid(e))
                ops << QStringLiteral("    {%1, kParams_%2, %3, %4, nullptr},").arg(cstr(e.name), e.name).arg(e.members.size()).arg(result);
            else if (e.resultItem.isEmpty())
                ops << QStringLiteral("    {%1, kParams_%2, %3, %4, &kType_%5},").arg(cstr(e.name), e.name).arg(e.members.size()).arg(result, e.result);
            else
                ops << QStringLiteral("    {%1, kParams_%2, %3, %4, nullptr, &kList_%5, %6},")
                           .arg(cstr(e.name), e.name)
                           .arg(e.members.size())
                           .arg(result, e.result, cstr(e.resultItem));
        }
        // An array without elements is not valid C++. A null pointer of the same name lets the
        // kService line below stay the same, with a count of 0.
        if (ops.isEmpty())
            o << "const soap::TOperationInfo *const kOperations = nullptr;\n";
        else
            o << "const soap::TOperationInfo kOperations[] = {\n" << ops.join(QLatin1Char('\n')) << "\n};\n";
        // Collects the addresses for the registration. A class counts twice when it has an element
        // class, so types.size() can be larger than the number of class entries.
        QStringList types, enums, lists;
        for (const Entry &e : m_t.entries) {
            if (e.kind == QLatin1String("class")) {
                types << QStringLiteral("&kType_") + e.name;
                if (e.element != e.name)
                    types << QStringLiteral("&kType_") + e.element;
            }
            else if (e.kind == QLatin1String("enum"))
                enums << QStringLiteral("&kEnum_") + e.name;
            else if (e.kind == QLatin1String("list"))
                lists << QStringLiteral("&kList_") + e.name;
        }
        // With no enumerations or lists, a single nullptr keeps the array valid while the count
        // from enums.size() or lists.size() stays 0. The kService values follow the field order of
        // TServiceInfo, ending with the action form and the flag for unqualified elements.
        o << "const soap::TTypeInfo *const kTypes[] = {" << types.join(QStringLiteral(", ")) << "};\n"
          << "const soap::TEnumInfo *const kEnums[] = {" << (enums.isEmpty() ? QStringLiteral("nullptr") : enums.join(QStringLiteral(", "))) << "};\n"
          << "const soap::TListInfo *const kLists[] = {" << (lists.isEmpty() ? QStringLiteral("nullptr") : lists.join(QStringLiteral(", "))) << "};\n"
          << "const soap::TServiceInfo kService = {" << cstr(intf) << ", " << cstr(m_t.service.value(QStringLiteral("guid"))) << ", "
          << cstr(m_t.service.value(QStringLiteral("ns"))) << ", " << cstr(m_t.service.value(QStringLiteral("name"))) << ", "
          << cstr(m_t.service.value(QStringLiteral("port"))) << ", " << cstr(m_t.service.value(QStringLiteral("path"))) << ", "
          << cstr(m_t.service.value(QStringLiteral("setting"))) << ", kOperations, " << ops.size() << ", kTypes, " << types.size()
          << ", kEnums, " << enums.size() << ", kLists, " << lists.size() << ", "
          << actionForm() << ", " << (m_t.service.value(QStringLiteral("elements")) == QLatin1String("unqualified") ? "true" : "false")
          << "};\n\n";
        // The function-local static makes registration happen once, however often Registra is
        // called. kRegistrado calls it while the program loads, so the types are known before a
        // factory is used; without a factory nothing reads that constant, hence the attribute.
        o << "const soap::TServiceInfo &Servico" << intf << "() { return kService; }\n\n"
          << "void Registra" << intf << "()\n{\n    static const bool done = [] {\n        soap::InvRegistry().RegisterService(kService);\n"
          << "        return true;\n    }();\n    (void)done;\n}\n\n"
          << "namespace {\n\n" << (hasFactory() ? "" : "[[maybe_unused]] ") << "const bool kRegistrado = (Registra" << intf << "(), true);\n\n";
        // Without a factory there is no proxy class either, so both namespaces are closed here and
        // the source ends.
        if (!hasFactory()) {
            o << "}  // namespace\n\n}  // namespace " << m_t.cppNamespace << "\n";
            return c;
        }
        o << "class " << intf << "Proxy final : public " << intf << " {\npublic:\n    explicit " << intf
          << "Proxy(std::shared_ptr<soap::THTTPRIO> rio) : m_rio(std::move(rio)) {}\n";
        for (const Entry &e : m_t.entries) {
            if (e.kind != QLatin1String("operation"))
                continue;
            // One argument per member in table order, which is also the order of the kParams_
            // rows; no parameter names are passed along with the values.
            QStringList args;
            for (const Member &m : e.members)
                args << argExpr(m);
            if (isVoid(e)) {
                o << "    void " << e.name << "(" << paramList(e) << ") override\n    {\n"
                  << "        m_rio->InvokeTyped(QStringLiteral(" << cstr(intf) << "), QStringLiteral(" << cstr(e.name) << "), {"
                  << args.join(QStringLiteral(", ")) << "});\n    }\n";
                continue;
            }
            // The template argument is the class of the reply itself, or for a list the class of
            // one item. The lookup cannot give null here, because the constructor accepted only a
            // declared list of objects as such a reply.
            const QString invoke = e.resultItem.isEmpty() ? QStringLiteral("InvokeAs<") + m_ns + e.result
                                                          : QStringLiteral("InvokeListAs<") + m_ns + m_byName.value(e.result)->itemType;
            o << "    " << replyType(e) << " " << e.name << "(" << paramList(e) << ") override\n    {\n"
              << "        return soap::" << invoke << ">(*m_rio, QStringLiteral(" << cstr(intf) << "), QStringLiteral("
              << cstr(e.name) << "), {" << args.join(QStringLiteral(", ")) << "});\n    }\n";
        }
        // The default arguments stand only in the header's declaration, since C++ does not allow
        // them to be repeated in the definition. The transport is moved through the factory into
        // the proxy, which shares it for as long as it lives.
        o << "\nprivate:\n    std::shared_ptr<soap::THTTPRIO> m_rio;\n};\n\n}  // namespace\n\n"
          << "std::shared_ptr<" << intf << "> " << m_t.service.value(QStringLiteral("factory"))
          << "(bool UseWSDL, const QString &Addr, std::shared_ptr<soap::THTTPRIO> HTTPRIO)\n{\n"
          << "    (void)kRegistrado;\n"
          << "    std::shared_ptr<soap::THTTPRIO> rio = soap::BindTransport(kService, UseWSDL, Addr, std::move(HTTPRIO));\n"
          << "    return std::make_shared<" << intf << "Proxy>(std::move(rio));\n}\n\n}  // namespace " << m_t.cppNamespace << "\n";
        return c;
    }

private:
    QString kind(const Member &m) const { return kindOf(m.type, m_byName); }

    bool hasFactory() const { return m_t.service.contains(QStringLiteral("factory")); }

    // "none" is thus a reserved word in the place of a reply, and only counts when no item name
    // follows it.
    static bool isVoid(const Entry &op) { return op.resultItem.isEmpty() && op.result == QLatin1String("none"); }

    // An object reply is handed over as a unique_ptr. A list reply uses the alias that header()
    // declares under the list's name, a vector of unique_ptr, so in both cases the caller owns
    // what it gets.
    QString replyType(const Entry &op) const
    {
        if (isVoid(op))
            return QStringLiteral("void");
        return op.resultItem.isEmpty() ? QStringLiteral("std::unique_ptr<") + m_ns + op.result + QLatin1Char('>') : m_ns + op.result;
    }

    // "none": an interface whose operations have no SOAPAction.
    QString actionForm() const
    {
        // Three outcomes that the reader of the table has to tell apart: no key gives nullptr and
        // so the default form, "action=none" gives an empty string for no SOAPAction, and any
        // other text is written as given with its placeholders.
        if (!m_t.service.contains(QStringLiteral("action")))
            return QStringLiteral("nullptr");
        const QString a = m_t.service.value(QStringLiteral("action"));
        return cstr(a == QLatin1String("none") ? QString() : a);
    }

    // The C++ type of a single value, or of one item of a list. Types ending in " *" are held as
    // objects in the slots; decimal and date-time belong to them, because soap keeps these as
    // objects with their text.
    QString itemCpp(const Member &m) const
    {
        const QString k = kind(m);
        if (k == QLatin1String("Int"))
            return QStringLiteral("int");
        if (k == QLatin1String("Long"))
            return QStringLiteral("qint64");
        if (k == QLatin1String("Short"))
            return QStringLiteral("qint16");
        if (k == QLatin1String("Byte"))
            return QStringLiteral("quint8");
        if (k == QLatin1String("Double"))
            return QStringLiteral("double");
        if (k == QLatin1String("Boolean"))
            return QStringLiteral("bool");
        if (k == QLatin1String("String"))
            return QStringLiteral("QString");
        if (k == QLatin1String("Decimal"))
            return QStringLiteral("soap::TXSDecimal *");
        if (k == QLatin1String("DateTime"))
            return QStringLiteral("soap::TXSDateTime *");
        if (k == QLatin1String("Bytes"))
            return QStringLiteral("QByteArray");
        // An XML document is carried as its text, so in C++ it looks like a string; only the kind
        // in the member table tells them apart.
        if (k == QLatin1String("Xml"))
            return QStringLiteral("QString");
        if (k == QLatin1String("Enum"))
            return m_ns + m.type;
        return m_ns + m.type + QStringLiteral(" *");
    }

    QString getterType(const Member &m) const
    {
        if (!m.list)
            return itemCpp(m);
        // A list of strings gets Qt's own class, matching SlotStrings and the QStringList
        // alternative of soap::TArg; other lists become "QList<item type>".
        if (kind(m) == QLatin1String("String"))
            return QStringLiteral("QStringList");
        return QStringLiteral("QList<") + itemCpp(m) + QLatin1Char('>');
    }

    // Lists, strings and byte arrays go by const reference, numbers and enumerations by value. A
    // single object is a plain non-const pointer, because the setter hands it to the object, which
    // then owns it.
    QString setterType(const Member &m) const
    {
        const QString g = getterType(m);
        if (m.list || g == QLatin1String("QString") || g == QLatin1String("QByteArray"))
            return QStringLiteral("const ") + g + QStringLiteral(" &");
        return g;
    }

    // Differs from setterType for single objects only: a call merely reads its arguments and they
    // stay the caller's, so the pointer is to const.
    QString paramType(const Member &m) const
    {
        const QString k = kind(m);
        if (!m.list && (k == QLatin1String("Object") || k == QLatin1String("Decimal") || k == QLatin1String("DateTime")))
            return QStringLiteral("const ") + itemCpp(m);
        return setterType(m);
    }

    // Used for the interface and for the proxy alike, which keeps the override identical to the
    // pure virtual function it implements.
    QString paramList(const Entry &e) const
    {
        QStringList p;
        for (const Member &m : e.members)
            p << decl(paramType(m), cppName(m.name));
        return p.join(QStringLiteral(", "));
    }

    // The expression that packs one parameter into a soap::TArg. It has to produce exactly the
    // alternative that fits the parameter's kind: an integer list Ids gives
    // soap::TArg(soap::IntArgs(Ids)), and a string Name gives soap::TArg(Name).
    QString argExpr(const Member &m) const
    {
        const QString k = kind(m);
        const QString n = cppName(m.name);
        if (m.list) {
            if (k == QLatin1String("Object"))
                return QStringLiteral("soap::TArg(soap::ObjectArgs(%1))").arg(n);
            if (k == QLatin1String("String") || k == QLatin1String("Double"))
                return QStringLiteral("soap::TArg(%1)").arg(n);
            return QStringLiteral("soap::TArg(soap::IntArgs(%1))").arg(n);
        }
        // The cast is needed for enumerations, which as enum classes do not convert to a number by
        // themselves, and it brings all these kinds to the one integer alternative.
        if (k == QLatin1String("Int") || k == QLatin1String("Long") || k == QLatin1String("Short") || k == QLatin1String("Byte")
            || k == QLatin1String("Boolean") || k == QLatin1String("Enum"))
            return QStringLiteral("soap::TArg(qint64(%1))").arg(n);
        // The static_cast to the base pointer picks the object alternative by its exact type. It
        // also works for a null pointer, which stays null.
        if (k == QLatin1String("Object") || k == QLatin1String("Decimal") || k == QLatin1String("DateTime"))
            return QStringLiteral("soap::TArg(static_cast<const soap::TRemotable *>(%1))").arg(n);
        if (k == QLatin1String("Double"))
            return QStringLiteral("soap::TArg(double(%1))").arg(n);
        return QStringLiteral("soap::TArg(%1)").arg(n);
    }

    // Writes one TMemberInfo row per member, in the order of the struct's fields. The same
    // function serves the members of a class and the parameters of an operation, so both follow
    // the same rules for nil and for writing.
    void memberTable(QTextStream &o, const QString &name, const QList<Member> &members) const
    {
        o << "const soap::TMemberInfo " << name << "[] = {\n";
        for (const Member &m : members) {
            const QString k = kind(m);
            // Strings, objects and lists may be nil; value elements only when marked.
            const bool nillable = m.occurs ? m.nillable
                                           : m.nillableValue || m.list || k == QLatin1String("String") || k == QLatin1String("Object");
            QString cls = QStringLiteral("nullptr"), en = QStringLiteral("nullptr"), list = QStringLiteral("nullptr"), item = QStringLiteral("nullptr");
            // A list row names its list description and item element only. The class or
            // enumeration of the items is not repeated here, since kList_ already holds it.
            if (m.list) {
                list = QStringLiteral("&kList_") + m_listOfItem.value(m.type)->name;
                item = cstr(m.item);
            } else if (k == QLatin1String("Object")) {
                cls = QStringLiteral("&kType_") + m.type;
            } else if (k == QLatin1String("Enum")) {
                en = QStringLiteral("&kEnum_") + m.type;
            }
            // The flags, traced for three text members: "Note string" gives nillable only; "Note
            // string?" gives nillable and empty-as-nil; the record line "| Note | nillable | text
            // |" gives nillable, always and empty-as-nil. An "optional, nillable" one keeps its
            // specified flag and so is not turned into nil when empty.
            o << "    {" << cstr(m.name) << ", soap::TXSKind::" << (m.list ? QStringLiteral("List") : k) << ", "
              << (nillable ? "true" : "false") << ", " << cls << ", " << en << ", " << list << ", " << item << ", "
              << (m.occurs && !m.optional ? "true" : "false") << ", "
              // A text always written and nillable has no flag to tell null from empty: empty goes as nil.
              << ((m.occurs ? !m.optional && m.nillable : m.nillableValue) && k == QLatin1String("String") ? "true" : "false") << ", "
              << (m.unbounded ? "true" : "false") << "},\n";
        }
        // An operation without parameters still needs a valid array, so one blank row is written.
        // The count passed beside the table comes from the member list and is 0, so the row does
        // not count as a parameter.
        if (members.isEmpty())
            o << "    {\"\", soap::TXSKind::Int, false, nullptr, nullptr, nullptr, nullptr},\n";
        o << "};\n";
    }

    // Writes the three function bodies for member i. For an integer Total at position 2 of TOrder
    // the getter is "int TOrder::Total() const { return static_cast<int>(SlotInt(2)); }" and the
    // setter calls SetSlotInt(2, qint64(Value)). The slot functions are not typed by member, so
    // the kind chosen here has to agree with the one in the member table.
    void accessors(QTextStream &o, const QString &cls, const Member &m, int i) const
    {
        const QString k = kind(m);
        const QString n = cppName(m.name);
        const QString g = getterType(m);
        // Kinds whose slot accessors take and give the member's own type.
        static const QMap<QString, QString> direct{{QStringLiteral("String"), QStringLiteral("String")},
                                                   {QStringLiteral("Xml"), QStringLiteral("String")},
                                                   {QStringLiteral("Double"), QStringLiteral("Double")},
                                                   {QStringLiteral("Boolean"), QStringLiteral("Bool")},
                                                   {QStringLiteral("Bytes"), QStringLiteral("Bytes")}};
        static const QMap<QString, QString> directList{{QStringLiteral("String"), QStringLiteral("Strings")},
                                                       {QStringLiteral("Double"), QStringLiteral("Doubles")}};
        const QMap<QString, QString> &same = m.list ? directList : direct;
        QString get, set;
        // The same kind can take a different path in a list: a boolean uses SlotBool alone, but a
        // list of booleans is not in directList and goes through the integers below.
        if (same.contains(k)) {
            get = QStringLiteral("Slot%1(%2)").arg(same.value(k)).arg(i);
            set = QStringLiteral("SetSlot%1(%2, Value)").arg(same.value(k)).arg(i);
        } else if (m.list && k == QLatin1String("Object")) {
            // A QList of a derived pointer is not a QList of the base pointer, so each direction
            // builds a new list: CastObjects for reading, and the range constructor, which
            // converts item by item, for writing.
            get = QStringLiteral("soap::CastObjects<%1>(SlotObjects(%2))").arg(m_ns + m.type).arg(i);
            set = QStringLiteral("SetSlotObjects(%1, QList<soap::TRemotable *>(Value.begin(), Value.end()))").arg(i);
        } else if (m.list) {
            get = QStringLiteral("soap::CastInts<%1>(SlotInts(%2))").arg(itemCpp(m)).arg(i);
            set = QStringLiteral("SetSlotInts(%1, soap::IntArgs(Value))").arg(i);
        } else if (k == QLatin1String("Int") || k == QLatin1String("Long") || k == QLatin1String("Short") || k == QLatin1String("Byte")
                   || k == QLatin1String("Enum")) {
            get = QStringLiteral("static_cast<%1>(SlotInt(%2))").arg(g).arg(i);
            set = QStringLiteral("SetSlotInt(%1, qint64(Value))").arg(i);
        } else {
            // Reached by objects, decimals and date-times. The cast down from TRemotable is not
            // checked at run time; it relies on the slot holding the class that the member table
            // names.
            get = QStringLiteral("static_cast<%1>(SlotObject(%2))").arg(g).arg(i);
            set = QStringLiteral("SetSlotObject(%1, Value)").arg(i);
        }
        o << decl(g, cls + QStringLiteral("::") + n) << "() const { return " << get << "; }\n"
          << "void " << cls << "::set" << m.name << "(" << decl(setterType(m), QStringLiteral("Value")) << ") { " << set << "; }\n"
          << "bool " << cls << "::" << m.name << "_Specified() const { return IsSpecified(" << i << "); }\n";
    }

    // A reference, not a copy: the pointers in the maps below lead into this table's entries, and
    // a copy would leave them pointing at the other one.
    const Table &m_t;
    QString m_ns;
    QMap<QString, const Entry *> m_byName;
    // Keyed by item type, not by list name, because a member says only what its items are.
    // memberTable dereferences the result, which is sound since the constructor refused list
    // members without a match.
    QMap<QString, const Entry *> m_listOfItem;
    QSet<QString> m_resultLists;  // lists that are an operation's reply
};

// Gives each declared class the members of its record entry.
void mergeRecords(Table &table)
{
    // Goes backwards so that removing an entry does not shift those still to be looked at, and
    // prepends so that the records keep the order of the table for the messages below.
    QList<Entry> records;
    for (qsizetype i = table.entries.size() - 1; i >= 0; --i)
        if (table.entries[i].kind == QLatin1String("record"))
            records.prepend(table.entries.takeAt(i));
    // Runs after all tables are read, so a record may stand before its class or in another table.
    // Only the members are taken over; names and namespace stay those of the class line.
    for (const Entry &r : records) {
        const QString where = QStringLiteral("%1:%2").arg(r.file).arg(r.line);
        Entry *target = nullptr;
        for (Entry &e : table.entries)
            if (e.kind == QLatin1String("class") && e.name == r.name)
                target = &e;
        if (!target)
            fail(where, QStringLiteral("classe não declarada: ") + r.name);
        // Also refuses a record for a class that already got its members from indented lines or
        // from a template, instead of choosing one of the two sets.
        if (!target->members.isEmpty())
            fail(where, QStringLiteral("membros dados duas vezes: ") + r.name);
        target->members = r.members;
    }
}

// A class without members would be generated as an empty record that drops every element of
// the service's answer unnoticed.
void checkMembers(const Table &table)
{
    for (const Entry &e : table.entries)
        if (e.kind == QLatin1String("class") && e.members.isEmpty())
            fail(QStringLiteral("%1:%2").arg(e.file).arg(e.line), QStringLiteral("classe sem membros: ") + e.name);
}

void writeFile(const QString &path, const QString &text)
{
    // The length is compared in bytes after the conversion: an accented letter takes more than one
    // byte in UTF-8, so the number of characters in the text would not match what write returns.
    const QByteArray data = text.toUtf8();
    QFile f(path);
    // Creates the missing directories of the output path, so the target need not exist before the
    // first run.
    QDir().mkpath(QFileInfo(path).path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        fail(path, QStringLiteral("não foi possível gravar"));
}

}  // namespace

// Returns 0 when both files are written, 1 when the table or a file is refused and 2 when the
// arguments are wrong, so that a build step can stop on anything but 0.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: soap_typegen <tabela> <cabeçalho> <fonte> <include do cabeçalho>\n");
        return 2;
    }
    try {
        // Declared before the Generator, which keeps a reference to it and is therefore destroyed
        // first.
        Table table;
        QSet<QString> seen;
        readTable(args[1], table, seen);
        // Has to come before checkMembers, because a class described by a record has no members
        // until then. It must also precede the Generator, which would report a record still in the
        // list as a repeated name of its class.
        mergeRecords(table);
        checkMembers(table);
        // All checks of the table end here, before the first file is opened, so a refused table
        // leaves the files of an earlier run untouched.
        const Generator g(table);
        writeFile(args[2], g.header());
        writeFile(args[3], g.source(args[4]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "soap_typegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
