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

void TUpdateSQL::execute(TUpdateKind kind, TDatabase &db, const ValueSource &value)
{
    const QString sql = SQL(kind).Text();
    const std::vector<db::Token> tokens = db::tokenize(sql);
    if (writesNothing(sql))
        return;
    db::ParamList params;
    for (const QString &name : db::bindNames(tokens)) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString field = old ? name.mid(4) : name;
        bool found = false;
        const QVariant v = value(field, old, found);
        if (!found)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name().isEmpty() ? QStringLiteral("UpdateSQL") : Name(), field));
        params.push_back(db::Param{name.toUpper(), v});
    }
    const db::ExecResult r = db.connection().execute(sql, params);
    bool block = false;
    for (const db::Token &t : tokens) {
        if (t.blank())
            continue;
        block = t.is("BEGIN") || t.is("DECLARE");
        break;
    }
    // A row the statement did not find was changed or removed by someone else: not written.
    if (!block && r.rowsAffected == 0)
        throw EDatabaseError(QStringLiteral("Update failed"));
}
