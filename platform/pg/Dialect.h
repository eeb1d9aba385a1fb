#pragma once
// Rewrites the module's Oracle SQL into SQL that PostgreSQL runs, from the same tokens as the
// SQLite layer: sequences, SYSDATE/USER/UID, ROWNUM, MINUS, DECODE, the empty text as Null,
// exact division, GREATEST/LEAST with Null, Oracle's || and the column types of DDL. Oracle's
// built-ins themselves are functions of the schema "ora" (Compat.sql).
#include <QString>
#include <QStringList>

namespace pg {

struct Rewritten {
    QString sql;        // with $1, $2 ... for the binds
    QStringList binds;  // the name (upper case, no colon) of $1, $2 ...
};

Rewritten rewrite(const QString &oracleSql);

// A CREATE TABLE, ALTER TABLE ADD or CREATE VIEW of the Oracle schema scripts in PostgreSQL's
// words (types, column lists, defaults); other statements come back as rewrite() gives them.
Rewritten rewriteDdl(const QString &oracleSql);

}  // namespace pg
