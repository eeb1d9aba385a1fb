#include "db/UpdateSQL.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"

TStrings &TUpdateSQL::SQL(TUpdateKind kind)
{
    switch (kind) {
    case TUpdateKind::ukInsert:
        return InsertSQL;
    case TUpdateKind::ukDelete:
        return DeleteSQL;
    default:
        return ModifySQL;
    }
}

bool TUpdateSQL::writesNothing(const QString &sql)
{
    for (const db::Token &t : db::tokenize(sql))
        if (!t.blank())
            return false;
    return true;
}

TUpdateSQL::Parsed &TUpdateSQL::parsed(TUpdateKind kind)
{
    Parsed &p = m_parsed[int(kind)];
    const QString sql = SQL(kind).Text();
    if (!p.text.isNull() && (p.text.isSharedWith(sql) || p.text == sql))
        return p;
    const std::vector<db::Token> tokens = db::tokenize(sql);
    Parsed next;
    next.text = sql;
    for (const db::Token &t : tokens) {
        if (t.blank())
            continue;
        next.nothing = false;
        next.block = t.is("BEGIN") || t.is("DECLARE");
        break;
    }
    for (const QString &name : db::bindNames(tokens)) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        next.binds.push_back(Parsed::Bind{name.toUpper(), old ? name.mid(4) : name, old});
    }
    p = std::move(next);
    return p;
}

void TUpdateSQL::fieldNotFound(const QString &field) const
{
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name().isEmpty() ? QStringLiteral("UpdateSQL") : Name(), field));
}

db::ParamList TUpdateSQL::paramsOf(const Parsed &p, const ValueSource &value) const
{
    db::ParamList params;
    params.reserve(p.binds.size());
    for (const Parsed::Bind &b : p.binds) {
        bool found = false;
        QVariant v = value(b.field, b.old, found);
        if (!found)
            fieldNotFound(b.field);
        params.push_back(db::Param{b.name, std::move(v)});
    }
    return params;
}

// A row the statement did not find was changed or removed by someone else: not written.
static void checkWritten(int rowsAffected)
{
    if (rowsAffected == 0)
        throw EDatabaseError(QStringLiteral("Update failed"));
}

void TUpdateSQL::execute(TUpdateKind kind, TDatabase &db, const ValueSource &value)
{
    const Parsed &p = parsed(kind);
    if (p.nothing)
        return;
    const db::ParamList params = paramsOf(p, value);
    const bool block = p.block;
    const db::ExecResult r = db.connection().execute(p.text, params);
    if (!block)
        checkWritten(r.rowsAffected);
}

void TUpdateSQL::executeBatch(TUpdateKind kind, TDatabase &db, size_t rows, const FieldPlace &fieldPlace, const RowValues &values)
{
    Parsed &p = parsed(kind);
    if (p.nothing)
        return;
    // Each bind's field found once.
    std::vector<BoundField> binds;
    binds.reserve(p.binds.size());
    for (const Parsed::Bind &b : p.binds) {
        const int place = fieldPlace(b.field);
        if (place < 0)
            fieldNotFound(b.field);
        binds.push_back(BoundField{place, b.old});
    }
    // The rows go in parts of a thousand, into lists named once for the text and kept from batch
    // to batch: a run of thousands of rows, or a screen applying again, neither builds nor frees
    // a list per row. The values go when the batch ends, as they would with their lists.
    constexpr size_t kChunk = 1000;
    std::vector<db::ParamList> &lists = p.lists;
    db::ParamList names;
    if (lists.size() < std::min(rows, kChunk)) {
        names.reserve(p.binds.size());
        for (const Parsed::Bind &b : p.binds)
            names.push_back(db::Param{b.name, QVariant()});
    }
    struct Unbind {
        std::vector<db::ParamList> &lists;
        ~Unbind()
        {
            for (db::ParamList &params : lists)
                for (db::Param &param : params)
                    param.value = QVariant();
        }
    } unbind{lists};
    std::vector<int> each;
    each.reserve(std::min(rows, kChunk));
    for (size_t from = 0; from < rows; from += kChunk) {
        const size_t n = std::min(kChunk, rows - from);
        lists.resize(n, names);
        for (size_t i = 0; i < n; ++i)
            values(from + i, binds, lists[i]);
        if (p.block) {  // a block says nothing of the rows it wrote
            for (const db::ParamList &params : lists)
                db.connection().execute(p.text, params);
            continue;
        }
        each.clear();
        db.connection().executeBatch(p.text, lists, &each);
        for (const int written : each)
            checkWritten(written);
    }
}
