#pragma once
// Where each bind of a server statement goes, read from its text before it first runs: the
// column it is compared with or written to, whether it is only tested for Null, whether it is a
// bare argument of a call. The session types its binds from that (and from the catalog), so the
// server does not refuse the statement for a bind's type first.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace pg {

struct BindShape {
    struct Place {
        QStringList tables;  // the tables ("schema.name", lower case) that may hold the column
        QString column;      // lower case; empty when the bind is at no column
    };
    std::vector<Place> places;       // by bind ($1 first)
    std::vector<bool> nullTested;    // has a place "$n IS [NOT] NULL"
    std::vector<bool> elsewhere;     // has a place that is no Null test
    std::vector<bool> callArgument;  // is a whole argument of a function call somewhere
    struct Call {
        QString function;  // as written ("trunc", "ora.nvl"), lower case
        int arguments = 0;
        int position = 0;  // of the bind among them, from 0
        Place result;      // the column the call's value is compared with or written to
    };
    std::vector<Call> calls;  // the first call each bind is a whole argument of
    QByteArray describeText;         // the text with its Null tests of binds read as NULL IS ...
};

// The shape of a server text with `binds` binds, kept per text for the process.
std::shared_ptr<const BindShape> bindShape(const QByteArray &pgSql, int binds);

// INSERT INTO t (c1, c2 ...) VALUES ($1, x ...) or SELECT $1, x, $2 ... [UNION ALL SELECT ...]:
// the table, its columns and, for each bind that is a whole item, the column it fills (-1 for
// none). False when no bind fills a column so.
bool insertColumnPlaces(const QString &pgSql, QString &table, QStringList &columns, std::vector<int> &columnOf);

}  // namespace pg
