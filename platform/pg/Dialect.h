#pragma once
// Rewrites the module's Oracle SQL into SQL that PostgreSQL runs, from the same tokens as the
// SQLite layer: sequences, SYSDATE/USER/UID, ROWNUM, MINUS, DECODE, the empty text as Null,
// exact division, GREATEST/LEAST with Null, Oracle's || and the column types of DDL. Oracle's
// built-ins themselves are functions of the schema "ora" (Compat.sql).
#include <QString>
#include <QStringList>

#include <functional>

namespace pg {

struct Rewritten {
    QString sql;        // with $1, $2 ... for the binds
    QStringList binds;  // the name (upper case, no colon) of $1, $2 ...
};

Rewritten rewrite(const QString &oracleSql);

// Whether a column is a key of a table (no two rows share a value), both named as the statement
// names them. A rewrite told so may leave out a join that only reads again a row it has.
using UniqueKey = std::function<bool(const QString &table, const QString &column)>;
Rewritten rewrite(const QString &oracleSql, const UniqueKey &uniqueKey);

// A CREATE TABLE, ALTER TABLE ADD or CREATE VIEW of the Oracle schema scripts in PostgreSQL's
// words (types, column lists, defaults); other statements come back as rewrite() gives them.
Rewritten rewriteDdl(const QString &oracleSql);

}  // namespace pg
