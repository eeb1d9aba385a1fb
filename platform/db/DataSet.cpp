/*
 * Keeps the rows of a fetched result in memory and offers a cursor, filtering, editing and cached
 * updates over them. Opening runs fetch(), bindFields(), loadRows() and rebuildView() in that
 * order: columns are matched to fields, rows are taken from a pool, and those the filter accepts
 * go into m_view, which the cursor indexes. m_rows also keeps the rows marked as deleted until
 * their updates are committed or cancelled. A row is held packed as fetched, packed with a few
 * changes beside it, or as a full list of values, so reads and writes go through helpers that know
 * the three forms. State and data changes reach the attached sources through notify(), after the
 * cursor and view are settled.
 */
#include "db/DataSet.h"

#include <cstring>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "sys/FormatSettings.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

bool isNullValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Bool counts as a number here, so in compareValues() true equals 1 and sorts after 0.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; }

// A plain date stands for midnight of its day, so it sorts before the same day at 08:00 and equals
// that day at 00:00.
QDateTime toDateTime(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// Null sorts first; numbers and dates by value; everything else by text.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDate(a) && isDate(b)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Pairs of mixed kinds end up here too: a number against a text, or a date against a number,
    // is compared as two texts. Under text order "10" comes before "9".
    const int c = valueToText(a).compare(valueToText(b), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Cuts a list such as "ID; ;NAME" into ID and NAME. Blank pieces are dropped, so a trailing
// semicolon adds no key field.
QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

}  // namespace

// ---- filter expressions ---------------------------------------------------------------------

namespace db {
// One node of a parsed filter. And and Or use both children, Not uses left alone, the two null
// tests use operand a alone, and Compare uses a, op and b.
struct FilterNode {
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    std::shared_ptr<FilterNode> left, right;
    struct Operand {
        // Tells which of the next two counts: true means name is a field to be read from the row
        // under test, false means value is a literal.
        bool field = false;
        QString name;
        QVariant value;
    } a, b;
    QString op;
};
}  // namespace db

namespace {

// Recursive descent over a token list: orExpr() calls andExpr(), which calls notExpr(), so OR
// binds loosest and NOT tightest. "A = 1 OR B = 2 AND NOT C = 3" becomes Or(A = 1, And(B = 2,
// Not(C = 3))). The text is cut into tokens in the constructor, so a bad character throws there.
// parse() moves m_pos to the end, so one parser object serves one call.
class FilterParser {
public:
    using Node = std::shared_ptr<db::FilterNode>;
    explicit FilterParser(const QString &text) : m_text(text) { lex(); }

    Node parse()
    {
        Node n = orExpr();
        // Tokens left over mean the text went on after a complete expression, as in "A = 1 B".
        // That is refused, not silently cut short.
        if (m_pos < m_tokens.size())
            fail();
        return n;
    }

private:
    struct Tok {
        enum Kind { Name, Text, Number, Op, Open, Close } kind;
        QString text;
    };

    [[noreturn]] void fail() const { throw EDatabaseError(QStringLiteral("Invalid filter expression: %1").arg(m_text)); }

    void lex()
    {
        const QString &s = m_text;
        int i = 0;
        while (i < s.size()) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == QLatin1Char('\'')) {
                QString t;
                ++i;
                bool closed = false;
                while (i < s.size()) {
                    if (s[i] == QLatin1Char('\'')) {
                        // Two quotes in a row stand for one quote inside the text: 'it''s' gives
                        // it's. A single quote ends the text.
                        if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                            t += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    t += s[i++];
                }
                if (!closed)
                    fail();
                m_tokens.push_back({Tok::Text, t});
            } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
                // A name in brackets or double quotes runs to the next closing sign and may hold
                // spaces, as in [Unit Price]. There is no escape for the closing sign itself.
                const QChar end = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
                const int j = s.indexOf(end, i + 1);
                if (j < 0)
                    fail();
                m_tokens.push_back({Tok::Name, s.mid(i + 1, j - i - 1)});
                // A minus or a dot starts a number when a digit follows it directly. The grammar
                // has no arithmetic, so the minus in "A=-5" can belong to nothing but the number.
                i = j + 1;
            } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < s.size() && s[i + 1].isDigit())) {
                int j = i + 1;
                while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                    ++j;
                m_tokens.push_back({Tok::Number, s.mid(i, j - i)});
                i = j;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i + 1;
                // A dot is part of an unquoted name, so T.ID is one Name token and is looked up as
                // one field name.
                while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('.')))
                    ++j;
                m_tokens.push_back({Tok::Name, s.mid(i, j - i)});
                i = j;
            } else if (c == QLatin1Char('(')) {
                m_tokens.push_back({Tok::Open, QStringLiteral("(")});
                ++i;
            } else if (c == QLatin1Char(')')) {
                m_tokens.push_back({Tok::Close, QStringLiteral(")")});
                ++i;
            } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
                QString op(c);
                if (i + 1 < s.size() && (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))))
                    op += s[++i];
                ++i;
                // An exclamation mark has meaning just in front of "=". "!=" is stored as "<>", so
                // the evaluation has one spelling of "not equal" to test for.
                if (op == QLatin1String("!"))
                    fail();
                m_tokens.push_back({Tok::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op});
            } else {
                fail();
            }
        }
    }

    // Looks at the current token without consuming it; the caller moves m_pos on after a match.
    // Keywords are ordinary Name tokens compared without regard to case, and past the last token
    // the answer is false.
    bool keyword(const char *word) const
    {
        return m_pos < m_tokens.size() && m_tokens[m_pos].kind == Tok::Name
            && m_tokens[m_pos].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // The loop builds to the left: "A OR B OR C" becomes Or(Or(A, B), C), so evaluation tests the
    // terms in the order they were written.
    Node orExpr()
    {
        Node n = andExpr();
        while (keyword("OR")) {
            ++m_pos;
            auto o = std::make_shared<db::FilterNode>();
            o->kind = db::FilterNode::Or;
            o->left = n;
            o->right = andExpr();
            n = o;
        }
        return n;
    }

    Node andExpr()
    {
        Node n = notExpr();
        while (keyword("AND")) {
            ++m_pos;
            auto o = std::make_shared<db::FilterNode>();
            o->kind = db::FilterNode::And;
            o->left = n;
            o->right = notExpr();
            n = o;
        }
        return n;
    }

    // Takes one term after NOT, so "NOT A = 1 AND B = 2" negates A = 1 and leaves B = 2 as it is.
    // The call to itself lets NOT NOT stand.
    Node notExpr()
    {
        if (keyword("NOT")) {
            ++m_pos;
            auto o = std::make_shared<db::FilterNode>();
            o->kind = db::FilterNode::Not;
            o->left = notExpr();
            return o;
        }
        // Parentheses group whole conditions, not operands: "(A = 1 OR B = 2) AND C = 3" parses,
        // while "(A) = 1" fails because the group must hold a full comparison.
        if (m_pos < m_tokens.size() && m_tokens[m_pos].kind == Tok::Open) {
            ++m_pos;
            Node n = orExpr();
            if (m_pos >= m_tokens.size() || m_tokens[m_pos].kind != Tok::Close)
                fail();
            ++m_pos;
            return n;
        }
        return comparison();
    }

    // Consumes one token. A name is taken as a field without checking that the field exists;
    // accepts() looks it up when a row is tested, so parsing also works on a dataset with no
    // fields yet.
    db::FilterNode::Operand operand()
    {
        if (m_pos >= m_tokens.size())
            fail();
        const Tok &t = m_tokens[m_pos++];
        db::FilterNode::Operand o;
        switch (t.kind) {
        case Tok::Name:
            o.field = true;
            o.name = t.text;
            break;
        case Tok::Text:
            o.value = t.text;
            break;
        case Tok::Number: {
            bool ok = false;
            o.value = t.text.toDouble(&ok);
            if (!ok)
                fail();
            break;
        }
        default:
            fail();
        }
        return o;
    }

    // Reads either "operand IS [NOT] NULL" or "operand op operand". IS is tested first because it
    // comes as a Name token, where the other form needs an Op.
    Node comparison()
    {
        auto n = std::make_shared<db::FilterNode>();
        n->a = operand();
        if (keyword("IS")) {
            ++m_pos;
            n->kind = db::FilterNode::IsNull;
            if (keyword("NOT")) {
                ++m_pos;
                n->kind = db::FilterNode::IsNotNull;
            }
            if (!keyword("NULL"))
                fail();
            ++m_pos;
            return n;
        }
        if (m_pos >= m_tokens.size() || m_tokens[m_pos].kind != Tok::Op)
            fail();
        n->op = m_tokens[m_pos++].text;
        n->b = operand();
        return n;
    }

    QString m_text;
    std::vector<Tok> m_tokens;
    size_t m_pos = 0;
};

}  // namespace

// Points field reads at one row (and a state) for the length of a calculation, filter test or
// grid read.
class TDataSet::ContextGuard {
public:
    // Saves the row and state found here so that guards can nest: a filter test that reads a
    // calculated field opens a second guard, and its end leads back to the filter's row. The state
    // is set directly, without setState(), so the sources hear nothing of it.
    ContextGuard(const TDataSet *ds, Row *row, TDataSetState state)
        : m_ds(const_cast<TDataSet *>(ds)), m_row(ds->m_ctx), m_state(ds->m_state)
    {
        m_ds->m_ctx = row;
        m_ds->m_state = state;
    }
    // Runs on an exception too, so a handler that throws doesn't leave field reads pointing at its
    // row.
    ~ContextGuard()
    {
        m_ds->m_ctx = m_row;
        m_ds->m_state = m_state;
    }
    ContextGuard(const ContextGuard &) = delete;
    ContextGuard &operator=(const ContextGuard &) = delete;

private:
    TDataSet *m_ds;
    Row *m_row;
    TDataSetState m_state;
};

// ---- life cycle -----------------------------------------------------------------------------

TDataSet::TDataSet(QObject *owner) : TComponent(owner) {}

// The list is emptied before the sources are told, and the loop runs over a copy. A source that
// detaches itself in the callback then finds nothing to remove and doesn't upset the loop.
TDataSet::~TDataSet()
{
    if (m_database)
        m_database->unregisterDataSet(this);
    const std::vector<TDataSource *> sources = m_sources;
    m_sources.clear();
    for (TDataSource *s : sources)
        s->dataSetDestroyed();
}

void TDataSet::error(const QString &message) const
{
    throw EDatabaseError(Name().isEmpty() ? message : Name() + QStringLiteral(": ") + message);
}

void TDataSet::checkActive() const
{
    if (!Active())
        error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkCanModify() const
{
    if (!CanModify())
        error(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSet::fire(const TDataSetNotifyEvent &event)
{
    if (event)
        event(this);
}

// Tells the sources about a real change of state and stays quiet when the state is the same. Code
// that must change the state silently assigns m_state itself.
void TDataSet::setState(TDataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notify(Notice::StateChanged);
}

void TDataSet::notify(Notice notice, TField *field)
{
    // Done before the early return, since calculated values grow stale whether or not the controls
    // are listening.
    if (notice == Notice::DataChanged || notice == Notice::Scrolled)
        invalidateCalc();
    if (m_disableCount > 0 || m_sources.empty())
        return;
    // Walks a copy because a listener may attach or detach sources while it is being told. One
    // detached meanwhile is skipped by the test below, and one attached meanwhile isn't told of
    // this notice.
    const std::vector<TDataSource *> sources = m_sources;
    for (TDataSource *s : sources) {
        if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end())
            continue;  // detached by an earlier listener
        switch (notice) {
        case Notice::DataChanged:
            s->dataSetChanged();
            break;
        case Notice::Scrolled:
            s->dataSetScrolled();
            break;
        case Notice::RecordChanged:
            s->dataSetRecordChanged(field);
            break;
        case Notice::StateChanged:
            s->dataSetStateChanged();
            break;
        case Notice::UpdateData:
            s->UpdateData();
            break;
        }
    }
}

// A source attached twice is held once, so it gets one call for a notice.
void TDataSet::attachSource(TDataSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TDataSet::detachSource(TDataSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void TDataSet::bindFields(const std::vector<db::ColumnInfo> &columns)
{
    // Persistent data fields must all have their column.
    for (const auto &f : m_fields) {
        // This check comes before m_fields is moved from, so a missing column throws with the
        // field list still whole.
        if (!f->m_persistent || f->m_kind != TFieldKind::fkData)
            continue;
        const bool found = std::any_of(columns.begin(), columns.end(),
                                       [&](const db::ColumnInfo &c) { return c.name.compare(f->m_name, Qt::CaseInsensitive) == 0; });
        if (!found)
            error(QStringLiteral("Field '%1' not found").arg(f->m_name));
    }
    // The field objects are reused wherever the name still matches, so a TField pointer a caller
    // holds stays good over a reopening. With old fields A, B and new columns B, A, C, the objects
    // of B and A change places and C is created.
    std::vector<std::unique_ptr<TField>> old = std::move(m_fields);
    std::vector<std::unique_ptr<TField>> next;
    const QStringList names = fieldNames(columns);
    // Every field the one it was, where it was: the index by name still holds.
    bool inPlace = old.size() == columns.size() && !m_fieldIndex.isEmpty();
    for (int c = 0; c < int(columns.size()); ++c) {
        const db::ColumnInfo &col = columns[size_t(c)];
        const QString &name = names.at(c);
        std::unique_ptr<TField> field;
        // A query opened again finds each field where it was: the search is for a changed text.
        auto same = [&](const std::unique_ptr<TField> &f) {
            return f && f->m_kind == TFieldKind::fkData && f->m_name.compare(name, Qt::CaseInsensitive) == 0;
        };
        if (size_t(c) < old.size() && same(old[size_t(c)])) {
            field = std::move(old[size_t(c)]);
        } else {
            inPlace = false;
            for (auto &f : old) {
                // Entries already taken are left as empty pointers in old; same() tests for that
                // first.
                if (same(f)) {
                    field = std::move(f);
                    break;
                }
            }
        }
        // A field made from a column follows that column's type and size at each opening. A
        // persistent one keeps the type it was declared with.
        if (!field) {
            field = std::make_unique<TField>(this, name, col.type, col.size);
        } else if (!field->m_persistent) {
            field->m_type = col.type;
            field->m_size = col.size;
        }
        // m_column is the place in the fetched row and m_index, set below, the place in the
        // dataset. Reads of packed rows go by the first, reads of values by the second.
        field->m_column = c;
        next.push_back(std::move(field));
    }
    // What is left in old had no column. Fields that aren't persistent are destroyed when this
    // function returns, and pointers to them end with it.
    for (auto &f : old)
        if (f && f->m_persistent)
            next.push_back(std::move(f));  // calculated fields follow the columns
    m_fields = std::move(next);
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fields[size_t(i)]->m_index = i;
    if (!inPlace)
        indexFields();
}

// Makes the names unique without regard to case, as fields are looked up that way. Columns ID, id,
// ID become ID, id_1, ID_2: for the third, ID_1 is already taken by id_1.
QStringList TDataSet::fieldNames(const std::vector<db::ColumnInfo> &columns)
{
    QStringList names;
    QSet<QString> used;
    used.reserve(qsizetype(columns.size()));
    names.reserve(qsizetype(columns.size()));
    for (const db::ColumnInfo &col : columns) {
        QString name = col.name;
        QString upper = name.toUpper();
        for (int k = 1; used.contains(upper); ++k) {
            name = col.name + QLatin1Char('_') + QString::number(k);
            upper = name.toUpper();
        }
        used.insert(upper);
        names << name;
    }
    return names;
}

// Columns from first on are treated as not fetched with the row: loadRows() marks such rows
// partial, and complete() fills them in on first need. keyField is the place, in the row's values,
// of the key handed to readLater().
void TDataSet::setReadLater(size_t first, int keyField)
{
    m_laterFrom = first;
    m_laterKey = keyField;
}

// With no rows in the answer, complete() leaves the later columns as they are.
db::ResultSet TDataSet::readLater(const QVariant &) const { return {}; }

// The slots hold bare pointers to fields, so they must be emptied when fields are destroyed or
// replaced. bindFields() may leave them alone when each field stayed the same object in the same
// place.
void TDataSet::forgetQuickFields()
{
    m_quickFields.fill(nullptr);
    m_quickNames.fill(QString());
}

// Keys are upper case, and where two fields share a name the first one keeps it.
void TDataSet::indexFields()
{
    forgetQuickFields();
    m_fieldIndex.clear();
    m_fieldIndex.reserve(qsizetype(m_fields.size()));
    for (const auto &f : m_fields) {
        const QString key = f->FieldName().toUpper();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, f.get());
    }
}

// The first block is small: most datasets hold a few rows, and a full block costs a thousand rows
// built and destroyed at each open. It stands for the last rows of a full block, so m_used counts
// on to kBlock whatever the block's size.
static constexpr size_t kFirstBlock = 16;

namespace {
// Full blocks of rows a closed dataset gave back, kept for the thread's next opening: the heap
// hands a closed list's memory back to the system, and the next list faulted it in again page by
// page (a search of 5,000 rows reopened: 140 faults, a tenth of its open). Up to kSpareRowBlocks
// a thread (about 1.8 MB); the rest is freed as before.
constexpr size_t kSpareRowBlocks = 16;
thread_local bool t_spareGone = false;  // the thread's spare blocks went with its end
template <class Block>
std::vector<Block> *spareBlocks()
{
    struct Owner {
        std::vector<Block> blocks;
        ~Owner() { t_spareGone = true; }
    };
    // The flag is a plain bool with no destructor, so it can still be read after Owner is gone. A
    // dataset destroyed that late in the thread gets null here and frees its blocks itself.
    if (t_spareGone)
        return nullptr;
    thread_local Owner owner;
    return &owner.blocks;
}
}  // namespace

TDataSet::Row *TDataSet::RowPool::take()
{
    // A block below malloc's default mmap threshold comes from the heap: a dataset opened again
    // and again reuses it instead of mapping fresh pages and faulting them in each time.
    static_assert(sizeof(Row) * kBlock < 128 * 1024, "a block of rows past the mmap threshold");
    Row *row;
    // Rows given back are used first, then the next unused row of the last block. All sources hand
    // out blank rows: new blocks are built empty, and give() and release() reset rows before
    // keeping them.
    if (!m_free.empty()) {
        row = m_free.back();
        m_free.pop_back();
    } else {
        // m_used equal to kBlock means that the last block is used up or that there is none yet;
        // both need a new block.
        if (m_used == kBlock) {
            const size_t size = m_blocks.empty() ? kFirstBlock : kBlock;
            auto *spare = size == kBlock ? spareBlocks<std::unique_ptr<Row[]>>() : nullptr;
            if (spare && !spare->empty()) {
                m_blocks.push_back(std::move(spare->back()));
                spare->pop_back();
            } else {
                m_blocks.push_back(std::make_unique<Row[]>(size));
            }
            // The small first block starts its count late, so that it too is used up at kBlock. It
            // counts from kBlock - 16, which gives the places 0 to 15 below, and a full block
            // counts from 0.
            m_used = kBlock - size;
        }
        // The first block is the small one and later ones are full, so the number of blocks tells
        // the size of the last.
        const size_t size = m_blocks.size() == 1 ? kFirstBlock : kBlock;
        row = &m_blocks.back()[m_used++ - (kBlock - size)];
    }
    return row;
}

// The row is reset at once, so its values are let go while it waits. Its address will be handed
// out again for another record, so no pointer to it may be kept; removeRow() clears m_ctx and
// m_editRow before it calls this.
void TDataSet::RowPool::give(Row *row)
{
    *row = Row();
    m_free.push_back(row);
}

// Frees the spares of the calling thread alone. The swap also gives back the list's own storage,
// which clear() would keep.
void TDataSet::releaseSpareRows()
{
    if (auto *spare = spareBlocks<std::unique_ptr<Row[]>>())
        std::vector<std::unique_ptr<Row[]>>().swap(*spare);
}

// Row pointers taken from this pool are dead afterwards, so callers empty m_view and m_rows first.
void TDataSet::RowPool::release()
{
    // The full blocks go to the thread's spares, their rows handed out made new (what their
    // destruction would have done); the first, small block is freed.
    auto *spare = m_blocks.size() > 1 ? spareBlocks<std::unique_ptr<Row[]>>() : nullptr;
    for (size_t b = 1; spare && b < m_blocks.size() && spare->size() < kSpareRowBlocks; ++b) {
        // In the last block just the first m_used rows were handed out; the rest are still new and
        // need no reset.
        const size_t used = b + 1 == m_blocks.size() ? m_used : kBlock;
        for (size_t i = 0; i < used; ++i)
            m_blocks[b][i] = Row();
        spare->push_back(std::move(m_blocks[b]));
    }
    m_blocks.clear();
    std::vector<Row *>().swap(m_free);
    // Makes the next take() start with a new small block.
    m_used = kBlock;
}

// Turns a result into pool rows and empties the result on the way. A packed result gives rows that
// point at their fetched bytes, and a plain one gives up its value lists.
std::vector<TDataSet::Row *> TDataSet::loadRows(db::ResultSet &rs)
{
    std::vector<Row *> rows;
    rows.reserve(rs.rows.size());
    const size_t n = m_fields.size();
    // Data fields stand in column order before the calculated ones: a fetched row becomes the
    // row's values as it is.
    bool inOrder = true;
    for (const auto &f : m_fields)
        if (f->m_kind == TFieldKind::fkData && f->m_column != f->m_index)
            inOrder = false;
    m_packedRows = rs.packed;
    // Packed reads stop before the first column to be read later. With 8 columns and m_laterFrom
    // 5, columns 0 to 4 come from the packed bytes and 5 to 7 through complete().
    m_packedColumns = std::min(rs.columns.size(), m_laterFrom);
    const bool partial = m_laterFrom < rs.columns.size();
    // m_unpacked knows its row by address alone. A new result could place another row at the same
    // address, and the old values would then be taken for its own.
    m_unpacked = db::PackedRows::Unpacked();
    if (rs.packed) {
        rows.reserve(rs.packed->rowCount());
        for (size_t i = 0; i < rs.packed->rowCount(); ++i) {
            auto row = m_rowPool.take();
            // Ids start at 1 because bookmark 0 means "no record".
            row->id = TBookmark(i + 1);
            row->packed = rs.packed->row(i);
            row->partial = partial;
            if (!inOrder)
                materialize(row);
            rows.push_back(std::move(row));
        }
        rs.packed->releaseRowIndex();
        return rows;
    }
    for (size_t i = 0; i < rs.rows.size(); ++i) {
        auto row = m_rowPool.take();
        row->id = TBookmark(i + 1);  // by place, so a reopened dataset finds the same place
        row->partial = partial;
        if (inOrder) {
            row->values = std::move(rs.rows[i]);
            // Adds empty places at the end for the calculated fields, which have no column.
            row->values.resize(n);
        } else {
            row->values.resize(n);
            for (const auto &f : m_fields)
                if (f->m_kind == TFieldKind::fkData && f->m_column >= 0 && size_t(f->m_column) < rs.rows[i].size())
                    row->values[size_t(f->m_index)] = std::move(rs.rows[i][size_t(f->m_column)]);
            // Frees the fetched row's storage right away, so the result doesn't stand in memory
            // twice over until the loop ends.
            std::vector<QVariant>().swap(rs.rows[i]);
        }
        rows.push_back(std::move(row));
    }
    std::vector<std::vector<QVariant>>().swap(rs.rows);
    return rows;
}

// Does nothing on a dataset that is already open. If fetch() or bindFields() throws, the state is
// still inactive and no rows have been loaded.
void TDataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen);
    db::ResultSet rs = fetch();
    bindFields(rs.columns);
    m_rows = loadRows(rs);
    m_editRow = nullptr;
    m_editBackup.clear();
    m_backupIsOriginal = false;
    m_modified = false;
    // Assigned directly, not through setState(), so the sources hear of the opening once the view
    // and the cursor are in place.
    m_state = TDataSetState::dsBrowse;
    try {
        rebuildView(nullptr);
    } catch (...) {
        // A filter that cannot be evaluated leaves the dataset closed.
        m_view.clear();
        m_rows.clear();
        m_rowPool.release();
        m_state = TDataSetState::dsInactive;
        throw;
    }
    m_cursor = 0;
    // rebuildView() ended in clampCursor(), which clears both flags when there are rows. A freshly
    // opened dataset stands at its beginning, so m_bof is set again here.
    m_bof = true;
    m_eof = m_view.empty();
    notify(Notice::StateChanged);
    notify(Notice::DataChanged);
    fire(AfterOpen);
    if (!IsEmpty())
        fire(AfterScroll);
}

// An edit in progress is dropped without being posted and without the cancel events.
void TDataSet::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    endEdit();
    m_ctx = nullptr;
    m_view.clear();
    m_rows.clear();
    // The order matters: the views of the rows go first, then the rows, then the packed bytes they
    // point into.
    m_rowPool.release();
    m_packedRows.reset();
    m_unpacked = db::PackedRows::Unpacked();
    m_cursor = 0;
    m_eof = m_bof = true;
    setState(TDataSetState::dsInactive);
    notify(Notice::DataChanged);
    fire(AfterClose);
}

// Either fetches again or applies the filter again to the rows at hand, as refetchOnRefresh()
// says. An open edit is settled first by CheckBrowseMode().
void TDataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    if (refetchOnRefresh()) {
        // A new fetch replaces the rows and would lose changes that are held just in memory.
        if (UpdatesPending())
            error(QStringLiteral("Cannot refresh a dataset with pending updates"));
        // After a new fetch the cursor returns to the same place, not the same record. From place
        // 7, with 5 rows coming back, it ends at place 4, the last.
        const int place = m_cursor;
        db::ResultSet rs = fetch();
        bindFields(rs.columns);
        m_view.clear();
        // Rows go back one by one and the blocks stay, so loadRows() below takes the same memory
        // again.
        for (Row *r : m_rows)
            m_rowPool.give(r);
        m_rows = loadRows(rs);
        try {
            rebuildView(nullptr);
        } catch (...) {
            m_view.clear();
            m_rows.clear();
            m_rowPool.release();
            setState(TDataSetState::dsInactive);
            notify(Notice::DataChanged);
            throw;
        }
        // Set after rebuildView(), which put the cursor on the first row.
        m_cursor = place;
        clampCursor();
    } else {
        // Keeps the current record current if the filter still accepts it; otherwise the cursor
        // goes to the first row.
        rebuildView(currentRowPtr());
    }
    notify(Notice::DataChanged);
}

// ---- fields -----------------------------------------------------------------------------------

static bool sameSpelling(const QString &a, const QString &b)
{
    // A name kept by the caller is mostly the field's own text, shared: no character compared.
    return a.size() == b.size()
           && (a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}

TField *TDataSet::FindField(const QString &name) const
{
    // A screen asks for the same few names row after row, spelled as the field is: those are
    // found by a slot of their own, then by the index. The slot holds the caller's text of the
    // name, so the same caller's next ask is known by its address with no character compared
    // (held, the text cannot change or be freed while the slot keeps it).
    if (TField *f = heldField(name))
        return f;
    const size_t slot = quickSlot(name);  // two ways per slot
    // The test by address comes first. If the text is equal but held elsewhere, the slot takes
    // over this caller's text, so its next ask passes the quick test.
    for (size_t way = slot; way < slot + 2; ++way) {
        TField *f = m_quickFields[way];
        if (!f)
            continue;
        const QString &held = m_quickNames[way];
        if (held.constData() == name.constData() && held.size() == name.size() && !name.isNull())
            return f;
        if (sameSpelling(f->m_name, name)) {
            m_quickNames[way] = name;
            return f;
        }
    }
    // Names are mostly asked for as they are stored (upper case): no copy on that path.
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(name.toUpper());
    if (it != m_fieldIndex.constEnd()) {
        // Just a name spelled as the field spells it earns a slot. Asking for "id" when the field
        // is ID goes through the index.
        if (it.value()->m_name == name) {
            // The newest name takes the first of the two places, the one that was there moves to
            // the second, and the one in the second drops out.
            m_quickFields[slot + 1] = m_quickFields[slot];
            m_quickNames[slot + 1] = std::move(m_quickNames[slot]);
            m_quickFields[slot] = it.value();
            m_quickNames[slot] = name;
        }
        return it.value();
    }
    bool ascii = true;
    for (const QChar c : name)
        ascii = ascii && c.unicode() < 128;
    if (!ascii) {
        // Case folding and upper-casing differ outside ASCII.
        for (const auto &f : m_fields)
            if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                return f.get();
    }
    return nullptr;
}

TField *TDataSet::findFieldOrRaise(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name().isEmpty() ? QStringLiteral("Query") : Name(), name));
}

// Adds a persistent field: it survives reopening, and a data field of this kind must find its
// column then. The returned pointer stays good when fields are rearranged, since the list holds
// pointers to the objects.
TField *TDataSet::AddField(const QString &name, TFieldType type, int size, TFieldKind kind)
{
    if (Active())
        error(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (FindField(name))
        error(QStringLiteral("Duplicate field name '%1'").arg(name));
    auto f = std::make_unique<TField>(this, name, type, size, kind);
    f->m_persistent = true;
    f->m_index = int(m_fields.size());
    m_fields.push_back(std::move(f));
    indexFields();
    return m_fields.back().get();
}

void TDataSet::clearFields()
{
    if (Active())
        error(QStringLiteral("Cannot perform this operation on an open dataset"));
    // Destroys the fields, so the index and the quick slots, which point at them, must be emptied
    // along with them.
    m_fields.clear();
    m_fieldIndex.clear();
    forgetQuickFields();
}

// The Null of a field with no value, for the readers that take a value where it is held.
static const QVariant kNoValue;

QVariant TDataSet::rowField(const Row *row, size_t field) const { return heldRowField(row, field); }

// Reads the current value in whichever form the row is held. A column to be read later completes
// the row first, and that may turn a packed row into values, so the form is tested after it.
const QVariant &TDataSet::heldRowField(const Row *row, size_t field) const
{
    if (row->partial && field < m_fields.size() && m_fields[field]->m_kind == TFieldKind::fkData
        && m_fields[field]->m_column >= 0 && size_t(m_fields[field]->m_column) >= m_laterFrom)
        complete(const_cast<Row *>(row));
    if (row->packed || row->under) {
        // Changes are looked through first because the fetched bytes beneath them still hold the
        // old value.
        if (const Row::Changes *c = row->changes.get())
            for (size_t i = 0; i < c->count; ++i)
                if (c->held[i].first == field)
                    return c->held[i].second;
        const TField *f = field < m_fields.size() ? m_fields[field].get() : nullptr;
        // A calculated field, or one without a packed column, has no value in the fetched bytes.
        // It reads as null until the row is held as values.
        if (!f || f->m_kind != TFieldKind::fkData || f->m_column < 0 || size_t(f->m_column) >= m_packedColumns)
            return kNoValue;
        return packedField(row, f);
    }
    return field < row->values.size() ? row->values[field] : kNoValue;
}

const QVariant &TDataSet::packedField(const Row *row, const TField *f) const
{
    // An unchanged row has packed set; one with changes beside it has under set instead.
    const char *fetched = row->packed ? row->packed : row->under;
    // The selected row is remembered, so reading several fields of one row in turn selects it
    // once.
    if (m_unpacked.row != fetched)
        m_packedRows->select(fetched, m_packedColumns, m_unpacked);
    return m_packedRows->read(m_unpacked, size_t(f->m_column));
}

// The value as last stored, from one of three places: the copied original values, the fetched
// bytes kept in stored, or, when neither is there, the current value.
QVariant TDataSet::storedField(const Row *row, size_t field) const
{
    if (!row->original.empty())
        return field < row->original.size() ? row->original[field] : QVariant();
    if (row->stored)
        return field < m_fields.size() ? fetchedField(row->stored, m_fields[field].get()) : QVariant();
    return rowField(row, field);
}

QVariant TDataSet::fetchedField(const char *packed, const TField *f) const
{
    if (f->m_kind != TFieldKind::fkData || f->m_column < 0 || size_t(f->m_column) >= m_packedColumns)
        return QVariant();
    if (m_unpacked.row != packed)
        m_packedRows->select(packed, m_packedColumns, m_unpacked);
    return m_packedRows->read(m_unpacked, size_t(f->m_column));
}

// Undoes the changes of a fetched row by pointing packed at its bytes again; no values are copied.
// A row with no stored bytes is left alone.
void TDataSet::restoreStored(Row *row) const
{
    if (!row->stored)
        return;
    std::vector<QVariant>().swap(row->values);
    row->changes.reset();
    row->under = nullptr;
    row->packed = row->stored;
    row->stored = nullptr;
    row->calcGen = 0;  // its calculated values went with the values
}

void TDataSet::materialize(Row *row) const
{
    // The row in its first edit, still as fetched, keeps those values as its stored ones.
    if (row && row == m_editRow && m_backupIsOriginal && keepsFetched(row) && !row->stored)
        row->stored = row->packed;
    // complete() unpacks the row itself, so the unpack() after it then finds nothing to do.
    if (row && row->partial)
        complete(row);
    unpack(row);
}

// The columns read later, into the row's values; a row gone from the table keeps them empty. A
// failed read leaves the row to be read again, never taken as read.
void TDataSet::complete(Row *row) const
{
    // Unpacked first because the key is read from the values and the later columns are written
    // there.
    unpack(row);
    const db::ResultSet rs = m_laterKey >= 0 && size_t(m_laterKey) < row->values.size() ? readLater(row->values[size_t(m_laterKey)]) : db::ResultSet();
    row->partial = false;
    if (rs.rows.empty())
        return;
    const QStringList names = fieldNames(rs.columns);
    for (int c = 0; c < names.size() && size_t(c) < rs.rows.front().size(); ++c) {
        const TField *f = FindField(names.at(c));
        // Just the columns from m_laterFrom on are taken. Others in the answer, such as the key,
        // must not overwrite values that may have been changed since.
        if (f && f->m_kind == TFieldKind::fkData && f->m_column >= 0 && size_t(f->m_column) >= m_laterFrom && size_t(f->m_index) < row->values.size())
            row->values[size_t(f->m_index)] = rs.rows.front()[size_t(c)];
    }
}

void TDataSet::unpack(Row *row) const
{
    if (!row || (!row->packed && !row->under))
        return;
    // Through the row read last: values read already are taken as they are, texts seen lately
    // in their column are shared.
    const char *fetched = row->packed ? row->packed : row->under;
    if (m_unpacked.row != fetched)
        m_packedRows->select(fetched, m_packedColumns, m_unpacked);
    // Each value copied in once, in the fields' order (a field's index is its place), where
    // filling the row with empties first and assigning over them copied each one twice.
    row->values.clear();
    row->values.reserve(m_fields.size());
    for (const auto &f : m_fields) {
        Q_ASSERT(size_t(f->m_index) == row->values.size());
        if (f->m_kind == TFieldKind::fkData && f->m_column >= 0 && size_t(f->m_column) < m_packedColumns)
            row->values.push_back(m_packedRows->read(m_unpacked, size_t(f->m_column)));
        else
            row->values.emplace_back();
    }
    // Changes go over the fetched values last, so they win. They are moved because the list of
    // changes is dropped next.
    if (Row::Changes *c = row->changes.get())
        for (size_t i = 0; i < c->count; ++i)
            row->values[c->held[i].first] = std::move(c->held[i].second);
    // From here on the row is held as values. stored is left as it is, because the old values are
    // still read from there.
    row->changes.reset();
    row->under = nullptr;
    row->packed = nullptr;
}

void TDataSet::ensureCalc(Row *row) const
{
    if (!row || row->calcGen == m_calcGen)
        return;
    // Marked as done before the handler runs: a calculated field read inside OnCalcFields comes
    // back here and returns at once, with no endless recursion.
    row->calcGen = m_calcGen;
    if (!OnCalcFields)
        return;
    // The handler's writes go straight into row->values, so the row must be in that form.
    materialize(row);
    // Emptied first, so a field the handler doesn't set this time reads as null and not as its
    // last result.
    for (const auto &f : m_fields)
        if (f->Calculated() && size_t(f->m_index) < row->values.size())
            row->values[size_t(f->m_index)] = QVariant();
    ContextGuard guard(this, row, TDataSetState::dsCalcFields);
    OnCalcFields(const_cast<TDataSet *>(this));
}

QVariant TDataSet::fieldValue(int index) const { return heldFieldValue(index); }

const QVariant &TDataSet::heldFieldValue(int index) const
{
    Row *r = readRow();
    // A data field of a fetched row that was never changed: straight from the packed values.
    if (r && r->packed && !r->partial && index >= 0 && size_t(index) < m_fields.size()) {
        const TField *f = m_fields[size_t(index)].get();
        if (f->m_kind == TFieldKind::fkData && f->m_column >= 0 && size_t(f->m_column) < m_packedColumns) {
            // packedField's steps, written out: this is every read of a screen's fetched rows.
            if (m_unpacked.row != r->packed)
                m_packedRows->select(r->packed, m_packedColumns, m_unpacked);
            return m_packedRows->read(m_unpacked, size_t(f->m_column));
        }
    }
    // A row still in packed form has an empty values list, so the index is checked against the
    // number of fields there.
    if (!r || index < 0 || size_t(index) >= (r->packed || r->under ? m_fields.size() : r->values.size()))
        return kNoValue;
    // Must come before the read, since working out the values may change the form of the row.
    if (m_fields[size_t(index)]->Calculated())
        ensureCalc(r);
    return heldRowField(r, size_t(index));
}

// A row not yet in the database has no old value and gives null. Calculated fields aren't stored,
// so they give their current value.
QVariant TDataSet::fieldOldValue(int index) const
{
    Row *r = readRow();
    if (!r || index < 0 || size_t(index) >= (r->packed || r->under ? m_fields.size() : r->values.size()))
        return QVariant();
    if (m_fields[size_t(index)]->Calculated())
        return fieldValue(index);
    if (r->status == TUpdateStatus::usInserted)
        return QVariant();
    return storedField(r, size_t(index));
}

void TDataSet::setFieldValue(TField *field, const QVariant &value, bool checkReadOnly)
{
    putFieldValue(field, value, false, checkReadOnly);
}

// The steps run in a fixed order: state checks, conversion, OnValidate, storing, OnChange, then
// the notice. An exception up to and including OnValidate leaves the row untouched.
void TDataSet::putFieldValue(TField *field, const QVariant &value, bool converted, bool checkReadOnly)
{
    checkActive();
    // While calculated fields are being worked out, just those may be written, and straight into
    // the row under calculation. No events or notices follow, and the record doesn't count as
    // modified.
    if (m_state == TDataSetState::dsCalcFields) {
        if (!field->Calculated() || !m_ctx)
            error(QStringLiteral("Dataset not in edit or insert mode"));
        m_ctx->values[size_t(field->m_index)] = converted ? value : field->convert(value);
        return;
    }
    if (!inEditModes() || !m_editRow)
        error(QStringLiteral("Dataset not in edit or insert mode"));
    if (checkReadOnly && field->ReadOnly)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
    QVariant v = converted ? value : field->convert(value);
    if (field->m_kind == TFieldKind::fkData && field->OnValidate) {
        // During OnValidate the new value is kept here while the row still holds the old one. Both
        // members are reset on either way out.
        field->m_validating = true;
        field->m_validateValue = v;
        try {
            field->OnValidate(field);
        } catch (...) {
            field->m_validating = false;
            field->m_validateValue = QVariant();
            throw;
        }
        field->m_validating = false;
        field->m_validateValue = QVariant();
    }
    if (!m_editRow)
        return;  // the handler left edit mode
    holdChange(m_editRow, size_t(field->m_index), std::move(v));
    field->m_modified = true;
    // A change to a calculated field alone doesn't mark the record, so CheckBrowseMode() would
    // cancel such an edit and not post it.
    if (field->m_kind == TFieldKind::fkData)
        m_modified = true;
    // Comes before OnChange, so a handler that reads a calculated field has it worked out from the
    // new value.
    if (AutoCalcFields)
        invalidateCalc();
    if (field->OnChange)
        field->OnChange(field);
    notify(Notice::RecordChanged, field);
}

// A fetched row's first changes are held beside its fetched values, which stay as its stored
// ones: no copy of the row. Past a few, or on a row held as values, the row holds every value.
void TDataSet::holdChange(Row *row, size_t field, QVariant &&value)
{
    // First change of a packed row: its bytes become both the base for reads (under) and the
    // stored values (stored).
    if (row->packed) {
        row->under = row->stored = row->packed;
        row->packed = nullptr;
        row->changes = std::make_unique<Row::Changes>();
    }
    if (row->under) {
        Row::Changes &c = *row->changes;
        // A field changed again replaces its held value, so places are used up by different fields
        // and not by repeated edits.
        for (size_t i = 0; i < c.count; ++i)
            if (c.held[i].first == field) {
                c.held[i].second = std::move(value);
                return;
            }
        if (c.count < Row::Changes::kHeld) {
            c.held[c.count++] = {field, std::move(value)};
            return;
        }
        // No place is left: the held changes are folded into a full list of values. stored stays
        // set, so no copy of the original values is made below.
        unpack(row);
    }
    if (row->original.empty() && !row->stored)
        row->original = row->values;  // the stored values part from the current ones
    row->values[field] = std::move(value);
}

// ---- navigation -------------------------------------------------------------------------------

int TDataSet::RecordCount() const
{
    // A new record not yet posted is in the view but isn't counted: with 10 records and one being
    // inserted the view has 11 rows and the answer is 10.
    int n = int(m_view.size());
    if (m_state == TDataSetState::dsInsert && m_editRow && m_editRow->pendingInsert)
        --n;
    return n;
}

// Brings the cursor back into the view and clears both end flags if there are rows. A caller that
// wants m_bof or m_eof set must do so afterwards.
void TDataSet::clampCursor()
{
    if (m_view.empty()) {
        m_cursor = 0;
        m_eof = m_bof = true;
        return;
    }
    m_cursor = std::clamp(m_cursor, 0, int(m_view.size()) - 1);
    m_eof = m_bof = false;
}

void TDataSet::First()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    m_cursor = 0;
    m_bof = true;
    m_eof = m_view.empty();
    notify(Notice::Scrolled);
    fire(AfterScroll);
}

void TDataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    m_cursor = m_view.empty() ? 0 : int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    notify(Notice::Scrolled);
    fire(AfterScroll);
}

// Returns how far the cursor really went, with its sign. From place 1 of 5 rows, MoveBy(10) aims
// at 11, stops at 4 and returns 3.
int TDataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    int moved = 0;
    // m_eof comes from stepping past the last row, not from reaching it. With 3 rows, Next() from
    // place 1 lands on 2 with m_eof false; the following Next() stays on 2 and sets it. A loop
    // that runs until the end therefore sees the last row.
    if ((distance > 0 && !m_eof) || (distance < 0 && !m_bof)) {
        m_bof = m_eof = false;
        const int n = int(m_view.size());
        if (n == 0) {
            m_bof = m_eof = true;
        } else {
            int target = m_cursor + distance;
            if (target >= n) {
                target = n - 1;
                m_eof = true;
            }
            if (target < 0) {
                target = 0;
                m_bof = true;
            }
            moved = target - m_cursor;
            m_cursor = target;
        }
        notify(Notice::Scrolled);
        fire(AfterScroll);
    }
    return moved;
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Takes the index as it is, so callers must pass a place that exists in the view.
void TDataSet::moveTo(int index)
{
    fire(BeforeScroll);
    m_cursor = index;
    m_bof = m_eof = false;
    notify(Notice::Scrolled);
    fire(AfterScroll);
}

void TDataSet::SetRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    if (m_view.empty())
        return;
    // Record numbers start at 1 and places at 0. Numbers out of range go to the nearest end: with
    // 5 rows, 0 gives place 0 and 9 gives place 4.
    const int index = std::clamp(recNo, 1, int(m_view.size())) - 1;
    // If an end flag is set, the move is made even to the same place, because moveTo() clears the
    // flags.
    if (index == m_cursor && !m_eof && !m_bof)
        return;
    moveTo(index);
}

bool TDataSet::rowMatches(Row *row, const std::vector<TField *> &fields, const QVariantList &values, TLocateOptions options) const
{
    for (size_t k = 0; k < fields.size(); ++k) {
        TField *f = fields[k];
        if (f->Calculated())
            ensureCalc(row);
        const QVariant fv = rowField(row, size_t(f->Index()));
        const QVariant &v = values[int(k)];
        // A null key matches a null field and nothing else, and a null field matches no other key.
        if (isNullValue(v)) {
            if (!isNullValue(fv))
                return false;
            continue;
        }
        if (isNullValue(fv))
            return false;
        // The two locate options apply to texts. With loPartialKey the key "AB" finds "ABC", while
        // without it the whole text must agree.
        if (f->DataType() == TFieldType::String || f->DataType() == TFieldType::Memo || fv.typeId() == QMetaType::QString) {
            const QString a = valueToText(fv);
            const QString b = valueToText(v);
            const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if ((options & loPartialKey) ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                return false;
        } else if (compareValues(fv, f->convert(v), false) != 0) {
            return false;
        }
    }
    return true;
}

// Moves to the first matching row of the view, searching from the top and not from the cursor.
// Without a match the cursor stays, though an open edit has already been posted or cancelled.
bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    std::vector<TField *> fields;
    for (const QString &n : splitNames(keyFields))
        fields.push_back(FieldByName(n));
    if (fields.empty())
        return false;
    // A single key field accepts the bare value or a list with one value in it; several fields
    // need a list of the same length.
    QVariantList values;
    if (fields.size() == 1)
        values << (keyValues.typeId() == QMetaType::QVariantList && keyValues.toList().size() == 1 ? keyValues.toList().first() : keyValues);
    else
        values = keyValues.toList();
    if (values.size() != int(fields.size()))
        error(QStringLiteral("Locate needs one value per key field (%1)").arg(keyFields));
    for (int i = 0; i < int(m_view.size()); ++i) {
        if (rowMatches(m_view[size_t(i)], fields, values, options)) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

// ---- bookmarks --------------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const
{
    Row *r = currentRowPtr();
    // An unposted new record has no bookmark, since it may still be cancelled.
    if (!Active() || !r || r->pendingInsert)
        return 0;
    return r->id;
}

// Searches the view, so a record that is deleted or filtered out has no place and its bookmark
// counts as invalid until it shows again.
int TDataSet::bookmarkRow(TBookmark bookmark) const
{
    if (bookmark == 0)
        return -1;
    for (int i = 0; i < int(m_view.size()); ++i)
        if (m_view[size_t(i)]->id == bookmark && !m_view[size_t(i)]->pendingInsert)
            return i;
    return -1;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const { return Active() && bookmarkRow(bookmark) >= 0; }

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    if (bookmark == 0)
        return;
    checkActive();
    CheckBrowseMode();
    // Looked up after CheckBrowseMode(), since posting or cancelling there can remove or shift
    // rows.
    const int i = bookmarkRow(bookmark);
    if (i < 0)
        error(QStringLiteral("Record not found"));
    moveTo(i);
}

TBookmark TDataSet::rowBookmark(int row) const
{
    if (row < 0 || row >= int(m_view.size()) || m_view[size_t(row)]->pendingInsert)
        return 0;
    return m_view[size_t(row)]->id;
}

// ---- editing ----------------------------------------------------------------------------------

void TDataSet::endEdit()
{
    // Clears the marks of an edit and nothing else. Values and state are the caller's to settle,
    // and what revertEdit() needs is gone after this.
    m_editRow = nullptr;
    m_editBackup.clear();
    m_backupIsOriginal = false;
    m_modified = false;
    for (const auto &f : m_fields)
        f->m_modified = false;
}

void TDataSet::removeRow(Row *row)
{
    const auto v = std::find(m_view.begin(), m_view.end(), row);
    if (v != m_view.end()) {
        const int index = int(v - m_view.begin());
        m_view.erase(v);
        // Keeps the cursor on its record when a row above it goes: removing place 2 with the
        // cursor on 5 leaves it on 4. If the current row itself goes, the cursor may be past the
        // end, so callers follow up with clampCursor().
        if (index < m_cursor)
            --m_cursor;
    }
    if (m_ctx == row)
        m_ctx = nullptr;
    if (m_editRow == row)
        m_editRow = nullptr;
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
    m_rowPool.give(row);
}

void TDataSet::CheckBrowseMode()
{
    checkActive();
    if (!inEditModes())
        return;
    // Lets the sources hand over what they still hold before m_modified is read, since that may be
    // what changes the record. An unmodified edit is cancelled, which also removes an untouched
    // new record.
    UpdateRecord();
    if (m_modified)
        Post();
    else
        Cancel();
}

void TDataSet::UpdateRecord()
{
    if (!inEditModes())
        error(QStringLiteral("Dataset not in edit or insert mode"));
    notify(Notice::UpdateData);
}

void TDataSet::beginInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    fire(BeforeInsert);
    fire(BeforeScroll);
    auto row = m_rowPool.take();
    row->id = m_nextInsertId++;
    row->values.resize(m_fields.size());
    // Originals that are all empty say that the record has no stored values: storedField() gives
    // null, and holdChange() makes no copy of the defaults.
    row->original.resize(m_fields.size());
    row->status = TUpdateStatus::usInserted;
    row->pendingInsert = true;
    Row *raw = row;
    if (append || m_view.empty()) {
        m_rows.push_back(std::move(row));
        m_view.push_back(raw);
        m_cursor = int(m_view.size()) - 1;
    } else {
        // The row goes before the current one in m_rows as well as in the view, so a later
        // rebuildView() leaves it there. With the cursor on 2 the new row takes place 2 and the
        // old one moves to 3.
        Row *cur = m_view[size_t(m_cursor)];
        const auto at = std::find_if(m_rows.begin(), m_rows.end(), [cur](Row *r) { return r == cur; });
        m_rows.insert(at, std::move(row));
        m_view.insert(m_view.begin() + m_cursor, raw);
    }
    m_bof = m_eof = false;
    // Must come before m_editRow is set, because it clears it.
    endEdit();
    m_editRow = raw;
    setState(TDataSetState::dsInsert);
    try {
        fire(OnNewRecord);
    } catch (...) {
        // A failing OnNewRecord takes the new row out again and returns to browsing, so no
        // half-made record stays behind.
        removeRow(raw);
        endEdit();
        clampCursor();
        setState(TDataSetState::dsBrowse);
        notify(Notice::DataChanged);
        throw;
    }
    m_modified = false;  // defaults of a new record are no change of the user's
    notify(Notice::DataChanged);
    fire(AfterInsert);
    fire(AfterScroll);
}

void TDataSet::Insert() { beginInsert(false); }
void TDataSet::Append() { beginInsert(true); }

void TDataSet::Edit()
{
    checkActive();
    if (inEditModes())
        return;
    // With no record to edit, a new one is begun instead.
    if (m_view.empty()) {
        Insert();
        return;
    }
    checkCanModify();
    fire(BeforeEdit);
    endEdit();
    m_editRow = currentRowPtr();
    // A fetched row stays as fetched: its first change keeps those values as its stored ones.
    if (!keepsFetched(m_editRow))
        materialize(m_editRow);
    // Two ways to undo. A row without earlier changes goes back to its stored values. One changed
    // before under cached updates needs a backup of its own: stored 1, posted as 2, now edited to
    // 3, must go back to 2 on Cancel().
    if (m_editRow->original.empty() && !m_editRow->stored)
        m_backupIsOriginal = true;  // the first change keeps the values as the stored ones
    else
        m_editBackup = m_editRow->values;
    setState(TDataSetState::dsEdit);
    notify(Notice::RecordChanged, nullptr);
    fire(AfterEdit);
}

void TDataSet::Post()
{
    checkActive();
    UpdateRecord();
    fire(BeforePost);
    if (!inEditModes() || !m_editRow)
        return;  // the handler settled the record itself
    // A required field left empty throws while the edit is still open, so the user can fill it in
    // and post again.
    Row *r = m_editRow;
    for (const auto &f : m_fields)
        if (f->Required && !f->ReadOnly && f->m_kind == TFieldKind::fkData && isNullValue(heldRowField(r, size_t(f->m_index))))
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayName()));
    const bool inserting = m_state == TDataSetState::dsInsert;
    // Under cached updates a post just marks the row. A row already marked keeps its status and
    // its number, so an inserted row edited again is still one insert, in the place of its first
    // change.
    if (m_cachedUpdates) {
        if (inserting) {
            r->status = TUpdateStatus::usInserted;
            r->changeSeq = ++m_changeSeq;
        } else if (m_modified && r->status == TUpdateStatus::usUnmodified) {
            r->status = TUpdateStatus::usModified;
            r->changeSeq = ++m_changeSeq;
        }
    } else {
        // Written before any mark is cleared: if applyRow() throws, the dataset is still in its
        // edit with the values entered.
        if (writesThrough() && (inserting || m_modified))
            applyRow(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, *r);
        r->original.clear();  // stored as it is now
        r->stored = nullptr;
        r->status = TUpdateStatus::usUnmodified;
    }
    r->pendingInsert = false;
    endEdit();
    setState(TDataSetState::dsBrowse);
    // A posted record may no longer fit the filter. It leaves the view but stays in m_rows, and
    // the cursor is then on the row that followed it.
    if (m_filtered && !accepts(r)) {
        const auto v = std::find(m_view.begin(), m_view.end(), r);
        if (v != m_view.end())
            m_view.erase(v);
        clampCursor();
    }
    notify(Notice::DataChanged);
    fire(AfterPost);
}

void TDataSet::revertEdit(Row *row)
{
    // The backup is used when the row had changes from before this edit. Otherwise the stored
    // values are, from the fetched bytes or the copied originals; if neither exists, nothing was
    // changed.
    if (!m_backupIsOriginal)
        row->values = m_editBackup;
    else if (row->stored)
        restoreStored(row);
    else if (!row->original.empty())
        row->values = row->original;
}

void TDataSet::Cancel()
{
    checkActive();
    if (!inEditModes())
        return;
    fire(BeforeCancel);
    Row *r = m_editRow;
    if (r && m_state == TDataSetState::dsInsert && r->pendingInsert)
        removeRow(r);
    else if (r) {
        revertEdit(r);
        // A row with an earlier cached change keeps its stored values, which CancelUpdates() still
        // needs.
        if (r->status == TUpdateStatus::usUnmodified) {
            r->original.clear();
            r->stored = nullptr;  // what is left is the stored values themselves
        }
    }
    endEdit();
    clampCursor();
    setState(TDataSetState::dsBrowse);
    notify(Notice::DataChanged);
    fire(AfterCancel);
}

void TDataSet::Delete()
{
    checkActive();
    // Deleting a record that isn't posted yet is the same as giving it up.
    if (m_state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (m_view.empty())
        error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify();
    fire(BeforeDelete);
    fire(BeforeScroll);
    Row *r = currentRowPtr();
    if (m_cachedUpdates) {
        // The unfinished edit is undone first, so the row marked as deleted holds the values it
        // had before that edit.
        if (m_state == TDataSetState::dsEdit && r == m_editRow)
            revertEdit(r);
        // An inserted row is unknown to the database, so it simply goes. Other rows are kept in
        // m_rows, marked, until the deletion is applied.
        if (r->status == TUpdateStatus::usInserted) {
            removeRow(r);
        } else {
            r->status = TUpdateStatus::usDeleted;
            r->changeSeq = ++m_changeSeq;
            const auto v = std::find(m_view.begin(), m_view.end(), r);
            if (v != m_view.end())
                m_view.erase(v);
        }
    } else {
        // The database comes first: if the deletion fails there, the row is still in the dataset.
        if (writesThrough())
            applyRow(TUpdateKind::ukDelete, *r);
        removeRow(r);
    }
    endEdit();
    setState(TDataSetState::dsBrowse);
    // The cursor keeps its place, so the following record becomes current. Deleting the last of 5
    // rows moves it from 4 to 3.
    clampCursor();
    notify(Notice::DataChanged);
    fire(AfterDelete);
    fire(AfterScroll);
}

void TDataSet::applyRow(TUpdateKind, const Row &) { checkCanModify(); }

// Hands the rows over one at a time in the order given; an exception stops the run at that row.
void TDataSet::applyRows(TUpdateKind kind, const std::vector<Row *> &rows, bool)
{
    for (const Row *r : rows)
        applyRow(kind, *r);
}

// ---- cached updates ---------------------------------------------------------------------------

void TDataSet::SetCachedUpdates(bool on)
{
    if (on == m_cachedUpdates)
        return;
    // Switching the mode off with changes outstanding undoes them; they aren't written.
    if (!on && Active() && UpdatesPending())
        CancelUpdates();
    m_cachedUpdates = on;
}

// A new record still being entered doesn't count until it is posted.
bool TDataSet::UpdatesPending() const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const auto &r) { return r->status != TUpdateStatus::usUnmodified && !r->pendingInsert; });
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    Row *r = currentRowPtr();
    return r ? r->status : TUpdateStatus::usUnmodified;
}

// Writes the pending changes but leaves their marks as they are. CommitUpdates() clears the marks,
// so after a failure the same changes can be applied again.
void TDataSet::ApplyUpdates()
{
    checkActive();
    if (!m_cachedUpdates)
        error(QStringLiteral("Not in cached update mode"));
    if (inEditModes())
        Post();
    std::vector<Row *> pending;
    for (const auto &r : m_rows)
        if (r->status != TUpdateStatus::usUnmodified && !r->pendingInsert)
            pending.push_back(r);
    if (pending.empty())
        return;
    // Changes are written in the order they were made, not in row order, since a later one may
    // depend on an earlier one.
    std::stable_sort(pending.begin(), pending.end(), [](Row *a, Row *b) { return a->changeSeq < b->changeSeq; });
    TDatabase *db = updateDatabase();
    // A transaction is opened, committed and rolled back here just when none is running. Inside a
    // caller's transaction its outcome is left to the caller.
    const bool own = db && !db->InTransaction();
    if (own)
        db->StartTransaction();
    const auto kindOf = [](const Row *r) {
        return r->status == TUpdateStatus::usInserted ? TUpdateKind::ukInsert
             : r->status == TUpdateStatus::usDeleted  ? TUpdateKind::ukDelete
                                                      : TUpdateKind::ukModify;
    };
    try {
        // Runs of one kind go together, in the order of the changes.
        for (size_t i = 0; i < pending.size();) {
            // Example: insert, insert, modify, insert gives three calls, with 2, 1 and 1 rows. The
            // last insert isn't joined to the first two, as that would put it before the
            // modification.
            const TUpdateKind kind = kindOf(pending[i]);
            size_t end = i + 1;
            while (end < pending.size() && kindOf(pending[end]) == kind)
                ++end;
            applyRows(kind, std::vector<Row *>(pending.begin() + std::ptrdiff_t(i), pending.begin() + std::ptrdiff_t(end)), own);
            i = end;
        }
        if (own)
            db->Commit();
    } catch (...) {
        if (own && db->InTransaction()) {
            // A failing rollback is swallowed so that the caller gets the error that stopped the
            // updates.
            try {
                db->Rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

void TDataSet::CommitUpdates()
{
    if (!Active())
        return;
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        Row *r = *it;
        if (r->pendingInsert) {
            ++it;
            continue;
        }
        // Deleted rows left the view when they were marked, so just m_rows has to let them go.
        if (r->status == TUpdateStatus::usDeleted) {
            it = m_rows.erase(it);
            m_rowPool.give(r);
            continue;
        }
        // For a row in the middle of an edit the values before that edit are now the stored ones,
        // so they become its originals. The edit itself goes on.
        if (r == m_editRow && m_state == TDataSetState::dsEdit) {
            if (!m_backupIsOriginal)
                r->original = m_editBackup;
            // else: the stored copy the first change made, or none while nothing changed
        } else {
            r->original.clear();
            r->stored = nullptr;
        }
        r->status = TUpdateStatus::usUnmodified;
        r->changeSeq = 0;
        ++it;
    }
}

// Marks the current or edited row as an insert again and gives it the newest number, so the next
// ApplyUpdates() writes it after the changes made before.
void TDataSet::RestoreInsert()
{
    checkActive();
    Row *r = inEditModes() && m_editRow ? m_editRow : currentRowPtr();
    if (!r || r->pendingInsert || r->status == TUpdateStatus::usInserted)
        return;
    r->status = TUpdateStatus::usInserted;
    r->changeSeq = ++m_changeSeq;
}

void TDataSet::CancelUpdates()
{
    if (!Active())
        return;
    if (inEditModes())
        Cancel();
    Row *keep = currentRowPtr();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        Row *r = *it;
        // Rows that exist just as cached inserts vanish; modified and deleted ones return as they
        // were stored.
        if (r->status == TUpdateStatus::usInserted) {
            if (keep == r)
                keep = nullptr;
            it = m_rows.erase(it);
            m_rowPool.give(r);
            continue;
        }
        // A row changed and then deleted takes its stored values again too.
        if (r->status != TUpdateStatus::usUnmodified && !r->original.empty())
            r->values = r->original;
        // Covers rows whose old values are still in the fetched bytes; the assignment above covers
        // those with copied originals.
        restoreStored(r);
        r->status = TUpdateStatus::usUnmodified;
        r->changeSeq = 0;
        ++it;
    }
    // rebuildView() puts the cursor at 0 when there is no row to keep, so the place is saved to
    // return to it by number.
    const int place = m_cursor;
    rebuildView(keep);
    if (!keep) {
        m_cursor = place;
        clampCursor();
    }
    notify(Notice::DataChanged);
}

// ---- view, filter, controls -------------------------------------------------------------------

void TDataSet::rebuildView(Row *keep)
{
    // Follows the order of m_rows, which is why inserts and sorts are made there. A record being
    // inserted is shown whatever the filter says, as its fields may still be empty.
    m_view.clear();
    for (const auto &r : m_rows) {
        if (r->status == TUpdateStatus::usDeleted)
            continue;
        if (r->pendingInsert || accepts(r))
            m_view.push_back(r);
    }
    const auto at = keep ? std::find(m_view.begin(), m_view.end(), keep) : m_view.end();
    // Without a row to keep, or if the filter has dropped it, the cursor goes to the first row.
    m_cursor = at != m_view.end() ? int(at - m_view.begin()) : 0;
    clampCursor();
}

bool TDataSet::accepts(Row *row)
{
    if (!m_filtered || (!m_filter && !OnFilterRecord))
        return true;
    // Lets field reads in the expression and in OnFilterRecord refer to this row, without moving
    // the cursor.
    ContextGuard guard(this, row, TDataSetState::dsFilter);
    std::function<bool(const db::FilterNode &)> eval = [&](const db::FilterNode &n) -> bool {
        switch (n.kind) {
        case db::FilterNode::And:
            return eval(*n.left) && eval(*n.right);
        case db::FilterNode::Or:
            return eval(*n.left) || eval(*n.right);
        case db::FilterNode::Not:
            return !eval(*n.left);
        case db::FilterNode::IsNull:
        case db::FilterNode::IsNotNull: {
            const bool null = n.a.field ? FieldByName(n.a.name)->IsNull() : isNullValue(n.a.value);
            return n.kind == db::FilterNode::IsNull ? null : !null;
        }
        case db::FilterNode::Compare:
            break;
        }
        db::FilterNode::Operand left = n.a, right = n.b;
        QString op = n.op;
        // Brings the field to the left so that the rules below need one form. "5 < A" becomes "A >
        // 5" and "5 <= A" becomes "A >= 5"; "=" and "<>" read the same both ways.
        if (!left.field && right.field) {
            std::swap(left, right);
            if (op.startsWith(QLatin1Char('<')) && op != QLatin1String("<>"))
                op.replace(0, 1, QLatin1Char('>'));
            else if (op.startsWith(QLatin1Char('>')))
                op.replace(0, 1, QLatin1Char('<'));
        }
        TField *lf = left.field ? FieldByName(left.name) : nullptr;
        QVariant a = lf ? lf->Value() : left.value;
        QVariant b = right.field ? FieldByName(right.name)->Value() : right.value;
        if (lf && !right.field && !isNullValue(b)) {
            const bool text = b.typeId() == QMetaType::QString;
            // A star at the end of a text compared with "=" asks for a beginning: NAME = 'AB*'
            // accepts ABC but not abc. With other operators the star is an ordinary character.
            if (text && op == QLatin1String("=") && b.toString().endsWith(QLatin1Char('*')))
                return !isNullValue(a) && valueToText(a).startsWith(b.toString().chopped(1));
            try {
                // The literal takes the field's type, so a text '10' against a number field
                // compares as the number 10.
                b = lf->convert(b);
            } catch (const Exception &) {
                a = valueToText(a);  // not a value of the field's type: compare the texts
            }
        }
        // A comparison with null on either side is false, "<>" included. NOT turns that round: for
        // an empty A, "A = 1" rejects the row and "NOT A = 1" accepts it.
        if (isNullValue(a) || isNullValue(b))
            return false;
        const int c = compareValues(a, b, false);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        if (op == QLatin1String(">"))
            return c > 0;
        return c >= 0;
    };
    // Both filters must agree, and the handler isn't called for a row the expression has already
    // refused.
    if (m_filter && !eval(*m_filter))
        return false;
    if (OnFilterRecord) {
        bool accept = true;
        OnFilterRecord(this, accept);
        if (!accept)
            return false;
    }
    return true;
}

void TDataSet::SetFilter(const QString &text)
{
    std::shared_ptr<db::FilterNode> node;
    // Parsed before anything is changed, so a faulty text throws and leaves the old filter in
    // force. A blank text gives no node, which means no expression.
    if (!text.trimmed().isEmpty())
        node = FilterParser(text).parse();
    // An open edit is settled while the old filter still holds. A filter that isn't switched on
    // can be replaced without touching the edit.
    if (Active() && m_filtered)
        CheckBrowseMode();
    m_filterText = text;
    m_filter = node;
    if (Active() && m_filtered) {
        rebuildView(nullptr);
        First();
    }
}

void TDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (Active())
        CheckBrowseMode();
    m_filtered = on;
    if (Active()) {
        rebuildView(nullptr);
        First();
    }
}

void TDataSet::DisableControls()
{
    // Calls nest: the first one remembers the state, and further ones just raise the count.
    if (m_disableCount++ == 0)
        m_disableState = m_state;
}

void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // The last matching call makes up for the notices held back: one DataChanged for them all, and
    // a StateChanged if the state differs from the one remembered.
    if (--m_disableCount == 0) {
        if (m_state != m_disableState)
            notify(Notice::StateChanged);
        notify(Notice::DataChanged);
    }
}

// ---- grid access ------------------------------------------------------------------------------

QVariant TDataSet::rowValue(int row, int field) const
{
    // Both numbers count from 0, and row is a place in the view. Anything out of range gives an
    // empty value.
    if (row < 0 || row >= int(m_view.size()) || field < 0 || field >= int(m_fields.size()))
        return QVariant();
    Row *r = m_view[size_t(row)];
    if (m_fields[size_t(field)]->Calculated())
        ensureCalc(r);
    return rowField(r, size_t(field));
}

QString TDataSet::rowDisplayText(int row, int field) const
{
    if (row < 0 || row >= int(m_view.size()) || field < 0 || field >= int(m_fields.size()))
        return QString();
    // Points the field at the wanted row for this one read, so a grid can draw its rows while the
    // cursor and the sources stay as they are.
    ContextGuard guard(this, m_view[size_t(row)], m_state);
    return m_fields[size_t(field)]->DisplayText();
}

// ---- helpers for the in-memory dataset ---------------------------------------------------------

void TDataSet::sortRows(const QString &fieldNames, bool caseInsensitive, bool descending)
{
    checkActive();
    CheckBrowseMode();
    std::vector<TField *> fields;
    for (const QString &n : splitNames(fieldNames))
        fields.push_back(FieldByName(n));
    // The comparison below reads values directly, so each row must be held as values, with its
    // calculated fields worked out, before sorting starts.
    for (const auto &r : m_rows) {
        materialize(r);
        ensureCalc(r);
    }
    // A later key decides just when the earlier ones are equal: with "CITY;NAME" names matter
    // within one city. descending turns all keys round, which puts nulls last.
    const auto before = [&](const auto &a, const auto &b) {
        for (TField *f : fields) {
            const int c = compareValues(a->values[size_t(f->Index())], b->values[size_t(f->Index())], caseInsensitive);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    };
    // Rows in the order already (a grid sorted before, rows that came in it) stay as the stable
    // sort would leave them, for one comparison a row instead of the sort's many.
    if (!std::is_sorted(m_rows.begin(), m_rows.end(), before))
        std::stable_sort(m_rows.begin(), m_rows.end(), before);
    // The rows themselves were sorted, so the view is built again in their new order, with the
    // cursor on the first row.
    rebuildView(nullptr);
    notify(Notice::DataChanged);
}

// Drops the rows but leaves the dataset open with its fields. Nothing is recorded as deleted or
// written to the database, and pending changes go with the rows.
void TDataSet::emptyRows()
{
    if (!Active())
        return;
    endEdit();
    m_ctx = nullptr;
    m_view.clear();
    m_rows.clear();
    m_rowPool.release();
    clampCursor();
    setState(TDataSetState::dsBrowse);
    notify(Notice::DataChanged);
}
