#pragma once
// Typed SOAP data objects for document/literal services: a class per XML type whose members keep
// their element order, a specified flag per member (only specified members are written), nested
// objects and lists owned by the object that holds them, and the descriptions (type, enumeration,
// list, operation and service tables) from which the classes are generated and by which the
// writer and the reader work. Numbers are written and read culture-invariant.
#include "db/DatabaseError.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

class QDomElement;
class QXmlStreamWriter;

namespace soap {

// WCF's namespaces: data contracts (base URI + .NET namespace), lists of plain values, raw content.
QString DataContractNamespace(const QString &dotNetNamespace);
QString SerializationArraysNamespace();
QString MessageNamespace();

// Xml: an XML document that stands in the message as the member's element itself (an element
// reference, as a dataset's schema), kept as its text with the namespaces it uses declared on it.
enum class TXSKind : unsigned char { Int, Long, Double, Boolean, String, Decimal, DateTime, Bytes, Enum, Object, List, Short, Byte, Xml };

// A namespace of a type table is a URI, or "@setting:<key>" for one that an installation sets
// (read when a message is written or read; an empty setting raises), or "@setting:<key>=<URI>"
// for one whose URI stands until the installation sets another.
QString ResolveNamespace(const char *ns);

struct TEnumInfo {
    const char *Name;
    const char *Namespace;
    const char *const *Values;  // identifiers (UTF-8) in ordinal order
    int Count;
    const char *XSName = nullptr;  // where the XML type name is not Name
};

struct TTypeInfo;

struct TListInfo {
    const char *Name;
    const char *XSName;
    const char *Namespace;  // of the list type, and so of its items
    TXSKind ItemKind;
    const TTypeInfo *ItemClass;  // Object items
    const TEnumInfo *ItemEnum;   // Enum items
};

// One element of a complex type, or one parameter of an operation.
struct TMemberInfo {
    const char *Name;
    TXSKind Kind;
    bool Nillable;
    const TTypeInfo *Class;  // Object
    const TEnumInfo *Enum;   // Enum
    const TListInfo *List;   // List
    const char *ItemName;    // List
    bool Always = false;     // written even when never assigned
    bool EmptyAsNil = false;  // a text whose empty value goes as nil
    // A list whose items stand in the holder as repeated elements of the member's name (an element
    // of maxOccurs="unbounded"), with no element of their own around them.
    bool Unbounded = false;
};

class TRemotable;

struct TTypeInfo {
    const char *ClassName;
    const char *XSName;
    const char *Namespace;
    const TMemberInfo *Members;
    int MemberCount;
    TRemotable *(*Create)();
};

struct TOperationInfo {
    const char *Name;
    const TMemberInfo *Params;
    int ParamCount;
    const char *ResultName;
    // The reply object's class; null when the reply is a list, or, without ResultList too, when
    // the operation has no result (its answer is the empty "<operation>Response").
    const TTypeInfo *Result;
    // A reply that is a list of objects: the result element holds one element per item.
    const TListInfo *ResultList = nullptr;
    const char *ResultItemName = nullptr;
};

// One service interface with its binding values and everything its registration names.
struct TServiceInfo {
    const char *Interface;
    const char *Guid;
    const char *Namespace;
    const char *ServiceName;       // WSDL service
    const char *PortName;          // WSDL port
    const char *EndpointPath;      // appended to the default base address
    const char *DefaultAddressSetting;  // setting holding the default base address (scheme, host, port); empty: none
    const TOperationInfo *Operations;
    int OperationCount;
    const TTypeInfo *const *Types;
    int TypeCount;
    const TEnumInfo *const *Enums;
    int EnumCount;
    const TListInfo *const *Lists;
    int ListCount;
    // The SOAPAction with {ns}, {interface} and {operation}; null: "{ns}{interface}/{operation}";
    // empty: none.
    const char *ActionForm = nullptr;
    // The schema's local elements (parameters, members, list items) are unqualified: only the
    // operation's element is in the service namespace.
    bool UnqualifiedElements = false;
};

// The items of a reply that is a list of objects; they belong to the caller.
using TRemotableList = std::vector<std::unique_ptr<TRemotable>>;

template <class T>
std::vector<std::unique_ptr<T>> CastList(TRemotableList items)
{
    std::vector<std::unique_ptr<T>> out;
    out.reserve(items.size());
    for (std::unique_ptr<TRemotable> &i : items)
        out.emplace_back(static_cast<T *>(i.release()));
    return out;
}

template <class T>
TRemotable *CreateRemotable()
{
    return new T;
}

// Base of every data object. An object owns what its object members and lists of objects hold:
// setting a member adopts the object (an object already owned elsewhere, or an owner of this
// object, is refused), replacing a member destroys what it held, destroying the object destroys
// everything it owns, and an owned object destroyed on its own is taken out of its owner.
class TRemotable {
public:
    virtual ~TRemotable();
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;

    const TTypeInfo *TypeInfo() const { return m_type; }
    TRemotable *Owner() const { return m_owner; }
    int MemberIndex(const QString &name) const;  // -1 when the type has no such element

    bool IsSpecified(int i) const;
    bool IsNil(int i) const;  // read as nil from a message

    qint64 SlotInt(int i) const;
    bool SlotBool(int i) const { return SlotInt(i) != 0; }
    double SlotDouble(int i) const;
    QString SlotString(int i) const;
    QByteArray SlotBytes(int i) const;
    TRemotable *SlotObject(int i) const;
    QList<TRemotable *> SlotObjects(int i) const;
    QStringList SlotStrings(int i) const;
    QList<qint64> SlotInts(int i) const;
    QList<double> SlotDoubles(int i) const;

    void SetSlotInt(int i, qint64 v);
    void SetSlotBool(int i, bool v) { SetSlotInt(i, v ? 1 : 0); }
    void SetSlotDouble(int i, double v);
    void SetSlotString(int i, const QString &v);
    void SetSlotBytes(int i, const QByteArray &v);
    void SetSlotObject(int i, TRemotable *v);
    void SetSlotObjects(int i, const QList<TRemotable *> &v);
    void SetSlotStrings(int i, const QStringList &v);
    void SetSlotInts(int i, const QList<qint64> &v);
    void SetSlotDoubles(int i, const QList<double> &v);
    void SetSlotNil(int i);

protected:
    explicit TRemotable(const TTypeInfo *type);

private:
    using Value = std::variant<std::monostate, qint64, double, QString, QByteArray, TRemotable *, QList<TRemotable *>, QStringList,
                               QList<qint64>, QList<double>>;
    struct Slot {
        bool Specified = false;
        bool Nil = false;
        Value V;
    };
    Slot &slot(int i);
    const Slot &slot(int i) const;
    void checkAdoptable(const TRemotable *v, int except) const;
    void release(Slot &s);
    void setPlain(int i, Value v);
    void forget(TRemotable *child);

    const TTypeInfo *m_type;
    TRemotable *m_owner = nullptr;
    std::vector<Slot> m_slots;
};

// xsd:decimal, kept as its decimal text.
class TXSDecimal : public TRemotable {
public:
    TXSDecimal();
    explicit TXSDecimal(const QString &xs);  // raises on a text that is no decimal
    void XSToNative(const QString &xs);
    QString NativeToXS() const { return m_text; }
    double AsDouble() const;
    void SetAsDouble(double v);

private:
    QString m_text;
};

// xsd:dateTime, kept as its text.
class TXSDateTime : public TRemotable {
public:
    TXSDateTime();
    explicit TXSDateTime(const QDateTime &v);
    void XSToNative(const QString &xs);  // raises on a text that is no date-time
    QString NativeToXS() const { return m_text; }
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &v);
    // The wall-clock value as it stands, marked as UTC: milliseconds always, then "Z".
    void SetAsUTCDateTime(const QDateTime &v);

private:
    QString m_text;
};

// An argument of a typed call, as its parameter's kind needs it (enumerations and booleans as
// integers; objects stay the caller's).
using TArg = std::variant<std::monostate, qint64, double, QString, QByteArray, const TRemotable *, QList<const TRemotable *>,
                          QStringList, QList<qint64>, QList<double>>;

template <class T>
QList<const TRemotable *> ObjectArgs(const QList<T *> &items)
{
    QList<const TRemotable *> out;
    out.reserve(items.size());
    for (T *i : items)
        out.append(i);
    return out;
}
template <class T>
QList<qint64> IntArgs(const QList<T> &items)
{
    QList<qint64> out;
    out.reserve(items.size());
    for (const T &i : items)
        out.append(qint64(i));
    return out;
}
template <class T>
QList<T *> CastObjects(const QList<TRemotable *> &items)
{
    QList<T *> out;
    out.reserve(items.size());
    for (TRemotable *i : items)
        out.append(static_cast<T *>(i));
    return out;
}
template <class T>
QList<T> CastInts(const QList<qint64> &items)
{
    QList<T> out;
    out.reserve(items.size());
    for (qint64 i : items)
        out.append(static_cast<T>(i));
    return out;
}

// An XML writer that keeps namespace prefixes: an element in a namespace declared in scope takes
// its prefix, in the default namespace none; any other namespace gets a prefix "NSn" (the same n
// for one namespace throughout the message) declared on the element.
class TSOAPWriter {
public:
    explicit TSOAPWriter(QByteArray *out);
    ~TSOAPWriter();

    void StartDocument();
    void EndDocument();
    void StartElement(const QString &ns, const QString &name);
    void StartElement(const QString &ns, const QString &name, const QString &prefix);  // declares prefix unless in scope
    void StartElementDefaultNamespace(const QString &ns, const QString &name);  // declares xmlns=ns on it
    void DeclarePrefix(const QString &ns, const QString &prefix);  // on the element just started
    void DeclareNamespace(const QString &ns);  // on the element just started, unless in scope
    void Attribute(const QString &ns, const QString &name, const QString &value);
    void Characters(const QString &text);
    void TextElement(const QString &ns, const QString &name, const QString &text);
    // An XML document written in place as it stands (its prefixes and declarations kept); a text
    // that is no well-formed document raises.
    void Document(const QString &xml);
    void EndElement();

    QString EnvelopeNamespace;  // set by the envelope's builder for header objects
    // Members and list items written in no namespace (a service whose local elements are
    // unqualified); the element that holds them must not set a default namespace.
    bool UnqualifiedElements = false;

private:
    QString qualified(const QString &ns, const QString &name);
    QString prefixInScope(const QString &ns) const;
    QString assignedPrefix(const QString &ns);
    struct Frame;
    std::unique_ptr<QXmlStreamWriter> m_w;
    std::vector<Frame> m_frames;
    QList<QPair<QString, QString>> m_assigned;  // namespace -> prefix
    int m_generated = 0;
};

// Text forms of plain values, culture-invariant.
QString DoubleToXS(double v);
double XSToDouble(const QString &text, bool *ok);
QString EnumToXS(const TEnumInfo &e, qint64 ordinal);  // raises on an ordinal out of range
int XSToEnum(const TEnumInfo &e, const QString &text);   // -1 when not an identifier of e

// Writes the specified members of obj as children of the element just started.
void WriteMembers(TSOAPWriter &w, const TRemotable &obj);
// Writes the content of an element of the member's kind (the element is started by the caller).
void WriteValue(TSOAPWriter &w, const TMemberInfo &m, const TArg &value);
// Reads the children of e into obj's members, marking each member read as specified.
void ReadMembers(const QDomElement &e, TRemotable &obj);
// The object items of a list element: its children named itemName (a nil one gives null).
TRemotableList ReadObjectItems(const QDomElement &e, const TListInfo &list, const QString &itemName);

// One object as a document of its own (root element in ns), and back.
QByteArray ObjectToXml(const TRemotable &obj, const QString &ns, const QString &elementName);
std::unique_ptr<TRemotable> XmlToObject(const QByteArray &xml, const TTypeInfo &type);

}  // namespace soap
