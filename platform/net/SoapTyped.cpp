/*
 * Turns typed data objects into SOAP XML and back, guided by member tables instead of code for
 * each class. A TRemotable keeps one slot per member and owns the objects its slots hold, so
 * setting a slot, reading XML and destroying an object share the same ownership rules. Writing
 * goes from WriteMembers through slotArg to WriteValue or writeItems and recurses for nested
 * objects, while TSOAPWriter tracks which namespaces the open elements declare. Reading goes from
 * ReadMembers to readMember and readList, builds nested objects through readObject and stores them
 * with the SetSlot methods. A value that does not fit its member's kind raises an Exception that
 * names the member.
 */
#include "net/SoapTyped.h"
#include "xml/XmlErrorText.h"

#include "net/Soap.h"
#include "sys/Settings.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace soap {

namespace {

// Used both to write and to find the nil attribute. Reading matches this namespace and not the
// prefix, so a peer may bind any prefix to it.
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

QString u(const char *s) { return QString::fromUtf8(s); }

// The "Class.Member" text for error messages. With a type description, i must be a valid member
// index, as Members is read without a check; without one, the bare index is given.
QString where(const TRemotable &obj, int i)
{
    const TTypeInfo *t = obj.TypeInfo();
    return t ? u(t->ClassName) + QLatin1Char('.') + u(t->Members[i].Name) : QString::number(i);
}

// Marked noreturn because callers rely on it to end their path, as readInteger does after an
// unknown boolean. The offending text is cut to 80 characters to keep a large element out of the
// message.
[[noreturn]] void invalid(const QString &place, const QString &text)
{
    throw Exception(QStringLiteral("Valor inválido em %1: '%2'").arg(place, text.left(80)));
}

}  // namespace

// A plain namespace is returned as it is. With "@setting:ns=urn:a" the setting "ns" wins when it
// holds more than blanks, otherwise the result is "urn:a". Without the "=" part there is no
// default, and a blank setting raises.
QString ResolveNamespace(const char *ns)
{
    static const QLatin1String kSetting("@setting:");
    const QString raw = u(ns);
    if (!raw.startsWith(kSetting))
        return raw;
    // "@setting:<key>=<default>": the default stands while the installation sets nothing.
    const QString keyAndDefault = raw.mid(kSetting.size());
    // Only the first "=" separates key and default, so the default may contain further ones:
    // "k=urn:a?b=c" gives the key "k" and the default "urn:a?b=c".
    const qsizetype eq = keyAndDefault.indexOf(QLatin1Char('='));
    const QString key = eq < 0 ? keyAndDefault : keyAndDefault.left(eq);
    const QString value = sys::setting(key).toString().trimmed();
    if (value.isEmpty() && eq >= 0)
        return keyAndDefault.mid(eq + 1);
    if (value.isEmpty())
        throw Exception(QStringLiteral("Namespace do serviço não configurado: %1").arg(key));
    return value;
}

// The .NET namespace is appended unchanged, so "Loja.Dados" gives a namespace ending in
// "/07/Loja.Dados".
QString DataContractNamespace(const QString &dotNetNamespace)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + dotNetNamespace;
}

QString SerializationArraysNamespace() { return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"); }

QString MessageNamespace() { return QStringLiteral("http://schemas.microsoft.com/Message"); }

// ---------------------------------------------------------------------------------------------
// Data objects

TRemotable::TRemotable(const TTypeInfo *type) : m_type(type), m_slots(type ? size_t(type->MemberCount) : 0) {}

// Held objects die with their holder. An object deleted directly while still held tells its owner
// first, so the owner's slot keeps no dangling pointer.
TRemotable::~TRemotable()
{
    for (Slot &s : m_slots)
        release(s);
    if (m_owner)
        m_owner->forget(this);
}

// Empties a slot and destroys the objects in it. The Specified and Nil flags are left alone, so
// each caller sets them afterwards.
void TRemotable::release(Slot &s)
{
    if (auto *o = std::get_if<TRemotable *>(&s.V)) {
        // The owner is cleared before the delete; otherwise the child's destructor would call
        // forget on this object while the slot is being emptied.
        if (*o) {
            (*o)->m_owner = nullptr;
            delete *o;
        }
    } else if (auto *l = std::get_if<QList<TRemotable *>>(&s.V)) {
        // Works on a copy with the slot's list already cleared, so nothing that runs during the
        // deletes can see a pointer to a destroyed item.
        const QList<TRemotable *> items = *l;
        l->clear();
        for (TRemotable *o : items) {
            if (o) {
                o->m_owner = nullptr;
                delete o;
            }
        }
    }
    s.V = std::monostate();
}

// Called from a child's destructor. A single object's slot becomes null and a list loses the
// entry, so later items move up by one; the Specified flag stays set in both cases.
void TRemotable::forget(TRemotable *child)
{
    for (Slot &s : m_slots) {
        if (auto *o = std::get_if<TRemotable *>(&s.V); o && *o == child)
            *o = nullptr;
        else if (auto *l = std::get_if<QList<TRemotable *>>(&s.V))
            l->removeAll(child);
    }
}

// The comparison is case-sensitive. Objects without a type description, such as decimals and
// date-times, have no members and give -1.
int TRemotable::MemberIndex(const QString &name) const
{
    if (!m_type)
        return -1;
    for (int i = 0; i < m_type->MemberCount; ++i)
        if (name == QLatin1String(m_type->Members[i].Name))
            return i;
    return -1;
}

// The range check behind every slot access by index. An object without a type description has no
// slots, so any index raises here.
TRemotable::Slot &TRemotable::slot(int i)
{
    if (i < 0 || size_t(i) >= m_slots.size())
        throw Exception(QStringLiteral("Membro inexistente %1 em %2").arg(i).arg(m_type ? u(m_type->ClassName) : QString()));
    return m_slots[size_t(i)];
}

// The cast only lets both versions share one range check; the caller still gets a const reference.
const TRemotable::Slot &TRemotable::slot(int i) const { return const_cast<TRemotable *>(this)->slot(i); }

bool TRemotable::IsSpecified(int i) const { return slot(i).Specified; }
bool TRemotable::IsNil(int i) const { return slot(i).Nil; }

// A slot that is unset, nil or holds another kind gives the empty value of T, such as 0, an empty
// text or a null pointer, and does not raise. The alternatives must match those of the slot's
// Value type exactly, or the getters no longer compile.
template <class T>
static T valueOr(const std::variant<std::monostate, qint64, double, QString, QByteArray, TRemotable *, QList<TRemotable *>, QStringList,
                                    QList<qint64>, QList<double>> &v)
{
    if (const T *p = std::get_if<T>(&v))
        return *p;
    return T{};
}

qint64 TRemotable::SlotInt(int i) const { return valueOr<qint64>(slot(i).V); }
double TRemotable::SlotDouble(int i) const { return valueOr<double>(slot(i).V); }
QString TRemotable::SlotString(int i) const { return valueOr<QString>(slot(i).V); }
QByteArray TRemotable::SlotBytes(int i) const { return valueOr<QByteArray>(slot(i).V); }
// The pointer stays owned by this object and is valid only until the slot is set again or the
// holder is destroyed.
TRemotable *TRemotable::SlotObject(int i) const { return valueOr<TRemotable *>(slot(i).V); }
QList<TRemotable *> TRemotable::SlotObjects(int i) const { return valueOr<QList<TRemotable *>>(slot(i).V); }
QStringList TRemotable::SlotStrings(int i) const { return valueOr<QStringList>(slot(i).V); }
QList<qint64> TRemotable::SlotInts(int i) const { return valueOr<QList<qint64>>(slot(i).V); }
QList<double> TRemotable::SlotDoubles(int i) const { return valueOr<QList<double>>(slot(i).V); }

// Common path of the setters for values that are not objects. Releasing first destroys any object
// the slot held, and clearing Nil lets a value replace an earlier SetSlotNil.
void TRemotable::setPlain(int i, Value v)
{
    Slot &s = slot(i);
    release(s);
    s.V = std::move(v);
    s.Specified = true;
    s.Nil = false;
}

void TRemotable::SetSlotInt(int i, qint64 v) { setPlain(i, v); }
void TRemotable::SetSlotDouble(int i, double v) { setPlain(i, v); }
void TRemotable::SetSlotString(int i, const QString &v) { setPlain(i, v); }
void TRemotable::SetSlotBytes(int i, const QByteArray &v) { setPlain(i, v); }
void TRemotable::SetSlotStrings(int i, const QStringList &v) { setPlain(i, v); }
void TRemotable::SetSlotInts(int i, const QList<qint64> &v) { setPlain(i, v); }
void TRemotable::SetSlotDoubles(int i, const QList<double> &v) { setPlain(i, v); }

// Ensures that objects form a tree with one holder each, since a second holder would delete the
// same object again. It changes nothing, so callers can run it before touching the slot. The index
// in except is the slot being set, where v may already be.
void TRemotable::checkAdoptable(const TRemotable *v, int except) const
{
    if (!v)
        return;
    // Walks from this object up to the root. If A holds B, putting A into a slot of B finds A on
    // the way up and raises, because such a ring would delete itself without end.
    for (const TRemotable *o = this; o; o = o->m_owner)
        if (o == v)
            throw Exception(QStringLiteral("Um objeto SOAP não pode conter a si mesmo: %1").arg(where(*this, except)));
    if (v->m_owner && v->m_owner != this)
        throw Exception(QStringLiteral("O objeto SOAP já pertence a outro objeto: %1").arg(where(*this, except)));
    if (v->m_owner == this) {
        // Held by this object already: only in the slot being set.
        for (size_t k = 0; k < m_slots.size(); ++k) {
            if (int(k) == except)
                continue;
            const Value &o = m_slots[k].V;
            if (const auto *p = std::get_if<TRemotable *>(&o); p && *p == v)
                throw Exception(QStringLiteral("O objeto SOAP já pertence a outro membro: %1").arg(where(*this, except)));
            if (const auto *l = std::get_if<QList<TRemotable *>>(&o); l && l->contains(const_cast<TRemotable *>(v)))
                throw Exception(QStringLiteral("O objeto SOAP já pertence a outro membro: %1").arg(where(*this, except)));
        }
    }
}

// Takes ownership of v once the checks pass; if it raises, v still belongs to the caller. A null v
// marks the slot as specified but not nil, and WriteMembers later decides by Nillable whether that
// becomes a nil element or none.
void TRemotable::SetSlotObject(int i, TRemotable *v)
{
    Slot &s = slot(i);
    checkAdoptable(v, i);
    // Setting the object the slot already holds must skip the release, which would delete v just
    // before it is stored.
    if (auto *cur = std::get_if<TRemotable *>(&s.V); !(cur && *cur == v)) {
        release(s);
        s.V = v;
        if (v)
            v->m_owner = this;
    }
    s.Specified = true;
    s.Nil = false;
}

// Takes ownership of the items and replaces the whole list. Null entries are allowed and are
// written as nil items, which keeps the positions of the others.
void TRemotable::SetSlotObjects(int i, const QList<TRemotable *> &v)
{
    Slot &s = slot(i);
    QSet<const TRemotable *> seen;
    // All items are checked before anything changes, so a raise leaves the old list and its owners
    // as they were. A pointer listed twice is refused because release would delete it twice.
    for (TRemotable *o : v) {
        if (!o)
            continue;
        if (seen.contains(o))
            throw Exception(QStringLiteral("O mesmo objeto SOAP aparece duas vezes na lista %1").arg(where(*this, i)));
        seen.insert(o);
        checkAdoptable(o, i);
    }
    // What the list held and no longer holds is destroyed; what it keeps stays.
    QList<TRemotable *> old;
    if (auto *l = std::get_if<QList<TRemotable *>>(&s.V))
        old = *l;
    s.V = v;
    for (TRemotable *o : v)
        if (o)
            o->m_owner = this;
    // With an old list of A and B and a new one of B and C, only A is destroyed here. Its owner is
    // cleared first so that its destructor does not search the new list.
    for (TRemotable *o : old) {
        if (o && !seen.contains(o)) {
            o->m_owner = nullptr;
            delete o;
        }
    }
    s.Specified = true;
    s.Nil = false;
}

// Nil is a specified state, unlike a slot never set: a nillable member is then written as an
// element with the nil attribute, while an untouched one is left out unless it is marked Always.
void TRemotable::SetSlotNil(int i)
{
    Slot &s = slot(i);
    release(s);
    s.Specified = true;
    s.Nil = true;
}

// ---------------------------------------------------------------------------------------------
// Decimal and date-time

namespace {
// Accepts "5", "-1.50", "5." and ".5", but no exponent, so "1e3" is refused. The expression is
// compiled once and shared.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re;
}
// Users read the groups by number: 1 to 3 are the date, 4 to 6 the time, 7 the fraction with its
// dot and 8 the zone. A group added in between would shift those reads.
const QRegularExpression &dateTimePattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(-?\\d{4,})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})?$"));
    return re;
}
}  // namespace

TXSDecimal::TXSDecimal() : TRemotable(nullptr), m_text(QStringLiteral("0")) {}

TXSDecimal::TXSDecimal(const QString &xs) : TXSDecimal() { XSToNative(xs); }

// The trimmed text itself is kept, so "1.50" keeps its last zero and digits beyond a double's
// precision are not lost; only AsDouble rounds. A bad text raises before m_text changes.
void TXSDecimal::XSToNative(const QString &xs)
{
    const QString t = xs.trimmed();
    if (!decimalPattern().match(t).hasMatch())
        invalid(QStringLiteral("decimal"), xs);
    m_text = t;
}

double TXSDecimal::AsDouble() const { return m_text.toDouble(); }

void TXSDecimal::SetAsDouble(double v)
{
    if (!std::isfinite(v))
        invalid(QStringLiteral("decimal"), QString::number(v));
    // The 'f' form avoids an exponent, which decimalPattern would refuse: 1e-7 becomes
    // "0.0000001". The shortest precision writes just the digits needed to read the same double
    // back.
    m_text = QString::number(v, 'f', QLocale::FloatingPointShortest);
}

TXSDateTime::TXSDateTime() : TRemotable(nullptr), m_text(QStringLiteral("0001-01-01T00:00:00")) {}

TXSDateTime::TXSDateTime(const QDateTime &v) : TXSDateTime() { SetAsDateTime(v); }

void TXSDateTime::XSToNative(const QString &xs)
{
    const QString t = xs.trimmed();
    const QRegularExpressionMatch m = dateTimePattern().match(t);
    // The pattern checks only the shape, so the ranges are checked here. QDate refuses days such
    // as 2023-02-30, while hour 24 and second 60 are let through.
    if (!m.hasMatch() || !QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid() || m.captured(4).toInt() > 24
        || m.captured(5).toInt() > 59 || m.captured(6).toInt() > 60)
        invalid(QStringLiteral("dateTime"), xs);
    m_text = t;
}

QDateTime TXSDateTime::AsDateTime() const
{
    // Qt reads milliseconds: the fraction is cut to three digits.
    QString t = m_text;
    const QRegularExpressionMatch m = dateTimePattern().match(t);
    // Group 7 includes the dot, so a length above 4 means more than three digits: ".1234567"
    // becomes ".123", cut and not rounded. m_text keeps the full fraction.
    if (m.hasMatch() && m.capturedLength(7) > 4)
        t.replace(m.capturedStart(7), m.capturedLength(7), m.captured(7).left(4));
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

void TXSDateTime::SetAsDateTime(const QDateTime &v)
{
    if (!v.isValid())
        invalid(QStringLiteral("dateTime"), QString());
    QString t = v.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    // Milliseconds are written only when there are any, padded to three digits: 7 gives ".007",
    // since ".7" would mean 700.
    if (v.time().msec())
        t += QStringLiteral(".%1").arg(v.time().msec(), 3, 10, QLatin1Char('0'));
    if (v.timeSpec() == Qt::UTC) {
        t += QLatin1Char('Z');
    } else {
        // The sign is taken from the whole offset and the parts from its absolute value. An offset
        // of -10800 seconds is -180 minutes and gives "-03:00"; for -30 minutes the hour part
        // alone would be 0 and lose the sign.
        const int off = v.offsetFromUtc() / 60;
        t += QStringLiteral("%1%2:%3")
                 .arg(off < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(std::abs(off) / 60, 2, 10, QLatin1Char('0'))
                 .arg(std::abs(off) % 60, 2, 10, QLatin1Char('0'));
    }
    m_text = t;
}

void TXSDateTime::SetAsUTCDateTime(const QDateTime &v)
{
    if (!v.isValid())
        invalid(QStringLiteral("dateTime"), QString());
    m_text = v.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QLatin1Char('Z');
}

// ---------------------------------------------------------------------------------------------
// Plain values

QString DoubleToXS(double v)
{
    // XML Schema spells these three values in its own way, so they are handled before the number
    // formatting. Unlike a decimal, a double may carry an exponent, hence the 'g' form.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

double XSToDouble(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t == QLatin1String("INF"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-INF"))
        return -std::numeric_limits<double>::infinity();
    if (t == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    // QString::toDouble reads the C locale's form whatever the process's settings are.
    return t.toDouble(ok);
}

// The ordinal is an index into Values, so the check also keeps the read inside the table.
QString EnumToXS(const TEnumInfo &e, qint64 ordinal)
{
    if (ordinal < 0 || ordinal >= e.Count)
        throw Exception(QStringLiteral("Valor %1 fora da enumeração %2").arg(ordinal).arg(u(e.Name)));
    return u(e.Values[ordinal]);
}

// Returns the ordinal, or -1 for an unknown text, and leaves raising to the caller. Case matters;
// if a text appears twice in the table, the first ordinal is taken.
int XSToEnum(const TEnumInfo &e, const QString &text)
{
    const QByteArray t = text.trimmed().toUtf8();
    for (int i = 0; i < e.Count; ++i)
        if (t == e.Values[i])
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Writer

struct TSOAPWriter::Frame {
    QList<QPair<QString, QString>> declared;  // namespace -> prefix ("" for the default one)
};

TSOAPWriter::TSOAPWriter(QByteArray *out) : m_w(std::make_unique<QXmlStreamWriter>(out)) {}

TSOAPWriter::~TSOAPWriter() = default;

void TSOAPWriter::StartDocument() { m_w->writeStartDocument(); }

void TSOAPWriter::EndDocument() { m_w->writeEndDocument(); }

// Looks only for real prefixes and skips default declarations, because an attribute without a
// prefix belongs to no namespace. The result is empty when the namespace has none in scope.
QString TSOAPWriter::prefixInScope(const QString &ns) const
{
    // Prefixes are never bound to two namespaces, so the innermost declaration is the one.
    for (auto f = m_frames.rbegin(); f != m_frames.rend(); ++f)
        for (const auto &d : f->declared)
            if (!d.second.isEmpty() && d.first == ns)
                return d.second;
    return QString();
}

// Gives the name as it must be written at this point, or a null string when the namespace still
// has to be declared. Callers test isNull for that.
QString TSOAPWriter::qualified(const QString &ns, const QString &name)
{
    if (ns.isEmpty())
        return name;
    // Only the innermost default declaration counts, since it hides those further out. If it is
    // another namespace the search stops, and a prefix is needed.
    for (auto f = m_frames.rbegin(); f != m_frames.rend(); ++f) {
        auto d = std::find_if(f->declared.cbegin(), f->declared.cend(), [](const auto &p) { return p.second.isEmpty(); });
        if (d != f->declared.cend()) {
            if (d->first == ns)
                return name;
            break;
        }
    }
    const QString p = prefixInScope(ns);
    return p.isEmpty() ? QString() : p + QLatin1Char(':') + name;
}

// Remembers the prefix for the whole document, even after the element that declared it has closed.
// A namespace that is declared again on a sibling therefore gets the same prefix and not a new
// number.
QString TSOAPWriter::assignedPrefix(const QString &ns)
{
    for (const auto &a : m_assigned)
        if (a.first == ns)
            return a.second;
    const QString prefix = QStringLiteral("NS%1").arg(++m_generated);
    m_assigned.append({ns, prefix});
    return prefix;
}

// Names and declarations are written as plain text with the prefix inside the name, so the scope
// is tracked here in m_frames. Each start pushes one frame and EndElement pops it; a start without
// its end would leave later lookups with the wrong scope.
void TSOAPWriter::StartElement(const QString &ns, const QString &name)
{
    const QString q = qualified(ns, name);
    if (!q.isNull()) {
        m_w->writeStartElement(q);
        m_frames.push_back(Frame());
        return;
    }
    const QString prefix = assignedPrefix(ns);
    m_w->writeStartElement(prefix + QLatin1Char(':') + name);
    m_frames.push_back(Frame());
    m_w->writeAttribute(QStringLiteral("xmlns:") + prefix, ns);
    m_frames.back().declared.append({ns, prefix});
}

void TSOAPWriter::StartElement(const QString &ns, const QString &name, const QString &prefix)
{
    // If the prefix is already bound to ns, declaring it again is needless and the plain form
    // picks the name in scope, which may be a default namespace's unprefixed one.
    if (prefixInScope(ns) == prefix) {
        StartElement(ns, name);
        return;
    }
    m_w->writeStartElement(prefix + QLatin1Char(':') + name);
    m_frames.push_back(Frame());
    DeclarePrefix(ns, prefix);
}

void TSOAPWriter::StartElementDefaultNamespace(const QString &ns, const QString &name)
{
    m_w->writeStartElement(name);
    m_w->writeAttribute(QStringLiteral("xmlns"), ns);
    m_frames.push_back(Frame());
    m_frames.back().declared.append({ns, QString()});
}

// Must follow a start element directly, before any text or child, as the declaration is an
// attribute of the tag still open. The prefix is also remembered, so later declarations of ns
// reuse it.
void TSOAPWriter::DeclarePrefix(const QString &ns, const QString &prefix)
{
    m_w->writeAttribute(QStringLiteral("xmlns:") + prefix, ns);
    m_frames.back().declared.append({ns, prefix});
    m_assigned.append({ns, prefix});
}

// Declares ns on the open element so that its children need not each do so. Nothing is written for
// an empty namespace or one already in scope.
void TSOAPWriter::DeclareNamespace(const QString &ns)
{
    if (ns.isEmpty() || !qualified(ns, QStringLiteral("x")).isNull())
        return;
    const QString prefix = assignedPrefix(ns);
    m_w->writeAttribute(QStringLiteral("xmlns:") + prefix, ns);
    m_frames.back().declared.append({ns, prefix});
}

void TSOAPWriter::Attribute(const QString &ns, const QString &name, const QString &value)
{
    if (ns.isEmpty()) {
        m_w->writeAttribute(name, value);
        return;
    }
    DeclareNamespace(ns);
    m_w->writeAttribute(prefixInScope(ns) + QLatin1Char(':') + name, value);
}

void TSOAPWriter::Characters(const QString &text) { m_w->writeCharacters(text); }

void TSOAPWriter::TextElement(const QString &ns, const QString &name, const QString &text)
{
    StartElement(ns, name);
    Characters(text);
    EndElement();
}

// Copies a whole XML document into the output as the next element. Its XML declaration falls to
// the default case and is dropped, since one may not stand in the middle of a document.
void TSOAPWriter::Document(const QString &xml)
{
    QXmlStreamReader r(xml);
    // Without namespace processing the xmlns declarations arrive as ordinary attributes and names
    // keep their prefixes, so both are copied as they stand. The copied elements need no frames,
    // as they open and close within this loop.
    r.setNamespaceProcessing(false);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            m_w->writeStartElement(r.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : r.attributes())
                m_w->writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            m_w->writeEndElement();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            m_w->writeCurrentToken(r);
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            throw Exception(QStringLiteral("Documento XML com declaração de tipo ou entidade não é aceito"));
        default:
            break;
        }
    }
    if (r.hasError())
        throw Exception(QStringLiteral("Documento XML inválido: %1").arg(XmlReaderErrorText(r.errorString())));
}

void TSOAPWriter::EndElement()
{
    m_w->writeEndElement();
    m_frames.pop_back();
}

namespace {

void writeNil(TSOAPWriter &w) { w.Attribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true")); }

// Takes a slot's value in the form that operation parameters have, so WriteValue serves both.
// Object pointers in the result still belong to obj, which must outlive it. An unset slot gives
// the empty value of its kind.
TArg slotArg(const TRemotable &obj, int i)
{
    const TMemberInfo &m = obj.TypeInfo()->Members[i];
    switch (m.Kind) {
    case TXSKind::Int:
    case TXSKind::Long:
    case TXSKind::Short:
    case TXSKind::Byte:
    case TXSKind::Boolean:
    case TXSKind::Enum:
        return obj.SlotInt(i);
    case TXSKind::Double:
        return obj.SlotDouble(i);
    case TXSKind::String:
    case TXSKind::Xml:
        return obj.SlotString(i);
    case TXSKind::Bytes:
        return obj.SlotBytes(i);
    case TXSKind::Decimal:
    case TXSKind::DateTime:
    case TXSKind::Object:
        return static_cast<const TRemotable *>(obj.SlotObject(i));
    case TXSKind::List:
        switch (m.List->ItemKind) {
        case TXSKind::Object:
            return ObjectArgs(obj.SlotObjects(i));
        case TXSKind::String:
            return obj.SlotStrings(i);
        case TXSKind::Double:
            return obj.SlotDoubles(i);
        // All remaining item kinds, such as booleans and enumerations, are kept as integers.
        default:
            return obj.SlotInts(i);
        }
    }
    return std::monostate();
}

template <class T>
T argOr(const TArg &a)
{
    if (const T *p = std::get_if<T>(&a))
        return *p;
    return T{};
}

QString plainText(TXSKind kind, const TEnumInfo *e, const TArg &a)
{
    switch (kind) {
    case TXSKind::Int:
    case TXSKind::Long:
    case TXSKind::Short:
        return QString::number(argOr<qint64>(a));
    // For example, 300 is written as 44 and -1 as 255. Reading is stricter: readInteger refuses a
    // byte outside 0 to 255.
    case TXSKind::Byte:
        // unsignedByte: what does not fit goes round, as in a one-byte field.
        return QString::number(quint8(argOr<qint64>(a)));
    case TXSKind::Boolean:
        return argOr<qint64>(a) ? QStringLiteral("true") : QStringLiteral("false");
    case TXSKind::Enum:
        return EnumToXS(*e, argOr<qint64>(a));
    case TXSKind::Double:
        return DoubleToXS(argOr<double>(a));
    case TXSKind::String:
        return argOr<QString>(a);
    case TXSKind::Bytes:
        return QString::fromLatin1(argOr<QByteArray>(a).toBase64());
    default:
        return QString();
    }
}

// One element named as the list's item per entry, in ns.
void writeItems(TSOAPWriter &w, const TMemberInfo &m, const TArg &value, const QString &ns)
{
    const TListInfo &l = *m.List;
    const QString item = u(m.ItemName);
    // Declared once on the element that holds the items; otherwise every item would carry its own
    // declaration. An empty list still gets it, but no items.
    w.DeclareNamespace(ns);
    if (l.ItemKind == TXSKind::Object) {
        for (const TRemotable *o : argOr<QList<const TRemotable *>>(value)) {
            w.StartElement(ns, item);
            if (o)
                WriteMembers(w, *o);
            else
                writeNil(w);
            w.EndElement();
        }
    } else if (l.ItemKind == TXSKind::String) {
        for (const QString &s : argOr<QStringList>(value))
            w.TextElement(ns, item, s);
    } else if (l.ItemKind == TXSKind::Double) {
        for (double d : argOr<QList<double>>(value))
            w.TextElement(ns, item, DoubleToXS(d));
    } else {
        for (qint64 v : argOr<QList<qint64>>(value))
            w.TextElement(ns, item, plainText(l.ItemKind, l.ItemEnum, v));
    }
}

}  // namespace

// Writes only the content, so the caller must have just opened the element. A null object becomes
// the nil attribute, which has to come before any text or child.
void WriteValue(TSOAPWriter &w, const TMemberInfo &m, const TArg &value)
{
    switch (m.Kind) {
    case TXSKind::Decimal:
    case TXSKind::DateTime: {
        const TRemotable *o = argOr<const TRemotable *>(value);
        if (!o) {
            writeNil(w);
            return;
        }
        w.Characters(m.Kind == TXSKind::Decimal ? static_cast<const TXSDecimal *>(o)->NativeToXS()
                                                : static_cast<const TXSDateTime *>(o)->NativeToXS());
        return;
    }
    case TXSKind::Object: {
        const TRemotable *o = argOr<const TRemotable *>(value);
        if (!o) {
            writeNil(w);
            return;
        }
        WriteMembers(w, *o);
        return;
    }
    case TXSKind::List:
        writeItems(w, m, value, w.UnqualifiedElements ? QString() : ResolveNamespace(m.List->Namespace));
        return;
    case TXSKind::Xml:
        w.Document(argOr<QString>(value));
        return;
    case TXSKind::String:
        // For such a member an empty text and an unset one look the same to the receiver: both go
        // out as nil. Without the flag an empty element is written.
        if (m.EmptyAsNil && argOr<QString>(value).isEmpty()) {
            writeNil(w);
            return;
        }
        [[fallthrough]];
    default:
        w.Characters(plainText(m.Kind, m.Enum, value));
    }
}

// Writes the members in table order, whatever order they were set in. Members never set are
// skipped unless marked Always; those go out with the empty value of their kind, such as 0 or
// false.
void WriteMembers(TSOAPWriter &w, const TRemotable &obj)
{
    const TTypeInfo *t = obj.TypeInfo();
    if (!t)
        return;
    const QString ns = w.UnqualifiedElements ? QString() : ResolveNamespace(t->Namespace);
    // The members' namespace is declared once on the element that holds them.
    bool any = false;
    // The declaration is wanted only if some member may be written, so an object with nothing set
    // leaves its element without it.
    for (int i = 0; i < t->MemberCount && !any; ++i)
        any = obj.IsSpecified(i) || t->Members[i].Always;
    if (any)
        w.DeclareNamespace(ns);
    for (int i = 0; i < t->MemberCount; ++i) {
        const TMemberInfo &m = t->Members[i];
        if (!obj.IsSpecified(i) && !m.Always)
            continue;
        const TArg a = slotArg(obj, i);
        if (m.Unbounded) {
            // Its items are the member's own elements, in the holder's namespace.
            if (!obj.IsNil(i))
                writeItems(w, m, a, ns);
            continue;
        }
        if (m.Kind == TXSKind::Xml) {
            // The document is the member's element.
            if (!obj.IsNil(i) && !argOr<QString>(a).isEmpty())
                w.Document(argOr<QString>(a));
            continue;
        }
        // Take an object slot set to null: if the member is Nillable, the element is written and
        // WriteValue marks it nil; if not, the member is left out below. Plain kinds are never
        // null, only nil by SetSlotNil.
        const bool nullObject = (m.Kind == TXSKind::Object || m.Kind == TXSKind::Decimal || m.Kind == TXSKind::DateTime)
                                && !argOr<const TRemotable *>(a);
        // A value element that may not be nil and holds nothing is left out; one that must always
        // be written goes as the least date-time, what .NET's serializer sends for an unset one.
        if ((obj.IsNil(i) || nullObject) && !m.Nillable) {
            if (m.Always && m.Kind == TXSKind::DateTime)
                w.TextElement(ns, u(m.Name), QStringLiteral("0001-01-01T00:00:00"));
            continue;
        }
        w.StartElement(ns, u(m.Name));
        if (obj.IsNil(i))
            writeNil(w);
        else
            WriteValue(w, m, a);
        w.EndElement();
    }
}

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// Needs a document parsed with namespaces, as attributeNS looks by namespace. XML Schema allows
// both "true" and "1"; a missing attribute or any other text means not nil.
bool isNil(const QDomElement &e)
{
    const QString n = e.attributeNS(kXsiNs, QStringLiteral("nil"));
    return n == QLatin1String("true") || n == QLatin1String("1");
}

// Children of a peer are in the expected namespace or unqualified; others belong to no member.
bool inNamespace(const QDomElement &e, const QString &ns) { return e.namespaceURI().isEmpty() || e.namespaceURI() == ns; }

qint64 readInteger(const QString &text, TXSKind kind, const QString &place)
{
    bool ok = false;
    const QString t = text.trimmed();
    if (kind == TXSKind::Boolean) {
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            return 1;
        if (t == QLatin1String("false") || t == QLatin1String("0"))
            return 0;
        invalid(place, text);
    }
    // toInt limits the other kinds to 32 bits, and the next check narrows further: "40000" fits an
    // int but is refused for a short. Only Long reads the full 64 bits.
    const qint64 v = kind == TXSKind::Long ? t.toLongLong(&ok) : qint64(t.toInt(&ok));
    if (!ok || (kind == TXSKind::Short && (v < -32768 || v > 32767)) || (kind == TXSKind::Byte && (v < 0 || v > 255)))
        invalid(place, text);
    return v;
}

qint64 readPlainInt(const QString &text, TXSKind kind, const TEnumInfo *e, const QString &place)
{
    if (kind == TXSKind::Enum) {
        const int v = XSToEnum(*e, text);
        if (v < 0)
            throw Exception(QStringLiteral("Valor '%1' não pertence à enumeração %2 (%3)").arg(text.left(80), u(e->Name), place));
        return v;
    }
    return readInteger(text, kind, place);
}

double readDouble(const QString &text, const QString &place)
{
    bool ok = false;
    const double d = XSToDouble(text, &ok);
    if (!ok)
        invalid(place, text);
    return d;
}

// The object is held by a unique_ptr while its members are read, so a bad value deep inside frees
// everything built so far.
std::unique_ptr<TRemotable> readObject(const QDomElement &e, const TTypeInfo &type)
{
    std::unique_ptr<TRemotable> o(type.Create());
    ReadMembers(e, *o);
    return o;
}

// The items of a list member: the children of e named as its item, in ns or unqualified.
void readList(const QDomElement &e, const TMemberInfo &m, TRemotable &obj, int i, const QString &place, const QString &ns)
{
    const TListInfo &l = *m.List;
    const QString item = u(m.ItemName);
    std::vector<std::unique_ptr<TRemotable>> objects;
    QStringList strings;
    QList<qint64> ints;
    QList<double> doubles;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // Elements with another name or namespace are skipped silently, which lets a peer add
        // elements this list does not know.
        if (c.localName() != item || !inNamespace(c, ns))
            continue;
        switch (l.ItemKind) {
        case TXSKind::Object:
            // A nil item is kept as a null entry, so the items after it keep their positions.
            objects.push_back(isNil(c) ? nullptr : readObject(c, *l.ItemClass));
            break;
        case TXSKind::String:
            strings.append(c.text());
            break;
        case TXSKind::Double:
            doubles.append(readDouble(c.text(), place));
            break;
        default:
            ints.append(readPlainInt(c.text(), l.ItemKind, l.ItemEnum, place));
        }
    }
    // The slot is set even when no item was found, so an empty list element gives a specified,
    // empty list, different from a member that was absent.
    switch (l.ItemKind) {
    case TXSKind::Object: {
        QList<TRemotable *> items;
        for (auto &o : objects)
            items.append(o.get());
        // The items stay owned by objects until the slot has accepted them; only then are they
        // released. If SetSlotObjects raises, they are freed here and not lost.
        obj.SetSlotObjects(i, items);
        for (auto &o : objects)
            (void)o.release();
        break;
    }
    case TXSKind::String:
        obj.SetSlotStrings(i, strings);
        break;
    case TXSKind::Double:
        obj.SetSlotDoubles(i, doubles);
        break;
    default:
        obj.SetSlotInts(i, ints);
    }
}

// A decimal or date-time object from the element's text; a bad text names the member.
template <class T>
std::unique_ptr<T> readXS(const QDomElement &e, const QString &place)
{
    auto d = std::make_unique<T>();
    try {
        d->XSToNative(e.text());
    } catch (const Exception &) {
        // Replaces the general error of XSToNative, which says only "decimal" or "dateTime", with
        // one that names the class and member.
        invalid(place, e.text());
    }
    return d;
}

void readMember(const QDomElement &e, TRemotable &obj, int i)
{
    const TMemberInfo &m = obj.TypeInfo()->Members[i];
    const QString place = where(obj, i);
    // Checked before the kind, because a nil element is usually empty and an empty text would be
    // refused as a number or date.
    if (isNil(e)) {
        obj.SetSlotNil(i);
        return;
    }
    switch (m.Kind) {
    case TXSKind::Int:
    case TXSKind::Long:
    case TXSKind::Short:
    case TXSKind::Byte:
    case TXSKind::Boolean:
    case TXSKind::Enum:
        obj.SetSlotInt(i, readPlainInt(e.text(), m.Kind, m.Enum, place));
        break;
    case TXSKind::Double:
        obj.SetSlotDouble(i, readDouble(e.text(), place));
        break;
    case TXSKind::String:
        obj.SetSlotString(i, e.text());
        break;
    case TXSKind::Bytes: {
        QString t = e.text();
        // Peers may break base64 over several lines. The decoder is set to stop at any foreign
        // character, so white space has to go first.
        t.remove(QRegularExpression(QStringLiteral("\\s")));
        auto r = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            invalid(place, e.text());
        obj.SetSlotBytes(i, *r);
        break;
    }
    case TXSKind::Decimal:
        obj.SetSlotObject(i, readXS<TXSDecimal>(e, place).release());
        break;
    case TXSKind::DateTime:
        obj.SetSlotObject(i, readXS<TXSDateTime>(e, place).release());
        break;
    case TXSKind::Object: {
        std::unique_ptr<TRemotable> o = readObject(e, *m.Class);
        // The slot takes the pointer first and the unique_ptr lets go afterwards, so the object
        // has an owner at each moment, even if the setter raises.
        obj.SetSlotObject(i, o.get());
        (void)o.release();
        break;
    }
    case TXSKind::List:
        readList(e, m, obj, i, place, ResolveNamespace(m.List->Namespace));
        break;
    case TXSKind::Xml: {
        // The element as a document of its own: QDom declares on it the namespaces it uses.
        QString text;
        QTextStream out(&text);
        // An indent of -1 adds no line breaks or spaces, which would otherwise become part of the
        // document's text.
        e.save(out, -1);
        obj.SetSlotString(i, text);
        break;
    }
    }
}

}  // namespace

// Fills obj from the children of e in whatever order they come. Unknown names are ignored and
// absent members stay unspecified. If a single-valued member appears twice, the later element
// replaces the earlier one and frees its object.
void ReadMembers(const QDomElement &e, TRemotable &obj)
{
    const TTypeInfo *t = obj.TypeInfo();
    if (!t)
        return;
    const QString ns = ResolveNamespace(t->Namespace);
    QList<int> unbounded;  // read once, from all their elements
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const int i = obj.MemberIndex(c.localName());
        // A document member is an element of its own namespace (a schema's, say).
        if (i >= 0 && t->Members[i].Kind == TXSKind::Xml) {
            readMember(c, obj, i);
            continue;
        }
        if (!inNamespace(c, ns))
            continue;
        // Setting a list slot replaces the whole list, so reading element by element would keep
        // just the last item. The index is noted once and readList then gathers all of them. The
        // member is found here by Name but its items by ItemName, so the two must agree for an
        // unbounded member.
        if (i >= 0 && t->Members[i].Unbounded && !unbounded.contains(i))
            unbounded.append(i);
        else if (i >= 0 && !t->Members[i].Unbounded)
            readMember(c, obj, i);
    }
    for (int i : unbounded)
        readList(e, t->Members[i], obj, i, where(obj, i), ns);
}

// The same item rules as readList, but for a list that is no member of an object: the items go
// straight to the caller, who owns them. The item name is passed in because the list description
// is not asked for it.
TRemotableList ReadObjectItems(const QDomElement &e, const TListInfo &list, const QString &itemName)
{
    if (list.ItemKind != TXSKind::Object || !list.ItemClass)
        throw Exception(QStringLiteral("Lista %1 não é de objetos").arg(u(list.Name)));
    const QString ns = ResolveNamespace(list.Namespace);
    TRemotableList items;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.localName() == itemName && inNamespace(c, ns))
            items.push_back(isNil(c) ? nullptr : readObject(c, *list.ItemClass));
    return items;
}

QByteArray ObjectToXml(const TRemotable &obj, const QString &ns, const QString &elementName)
{
    QByteArray out;
    TSOAPWriter w(&out);
    w.StartDocument();
    w.StartElement(ns, elementName);
    // Must come straight after the start element. With the prefix bound at the root, each nil
    // member below uses "xsi" and needs no declaration of its own.
    w.DeclarePrefix(kXsiNs, QStringLiteral("xsi"));
    WriteMembers(w, obj);
    w.EndElement();
    w.EndDocument();
    return out;
}

// The root element's name and namespace are not compared with the type; only its children are
// matched to members. The caller owns the result.
std::unique_ptr<TRemotable> XmlToObject(const QByteArray &xml, const TTypeInfo &type)
{
    const QDomDocument doc = ParseSoapDocument(xml, QStringLiteral("Documento XML"));
    return readObject(doc.documentElement(), type);
}

}  // namespace soap
