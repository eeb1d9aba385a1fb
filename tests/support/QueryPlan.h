#pragma once
// Reading a server's plan (oracle::Session::queryPlan) on either server: what a step reads whole
// and which steps sort.
#include <QRegularExpression>
#include <QStringList>

// The names (tables and aliases, lower case) each step of a plan reads whole: SQLite's
// "SCAN x", its bare "SEARCH x" (a correlated subquery's table read whole for each outer row),
// its "SEARCH x USING INDEX i" with no key (a MIN or MAX walking the index until a row
// passes) and its automatic indexes (the table read whole to build one), and PostgreSQL's
// "Seq Scan on table alias" and its index scans bound only by "IS NOT NULL" (the same MIN or
// MAX walk). Subqueries and constant rows are no table.
inline QStringList planReadsWhole(const QStringList &plan)
{
    static const QRegularExpression sqlite(QStringLiteral("^\\s*SCAN (\\S+)")),
        sqliteSemChave(QStringLiteral("^\\s*SEARCH (\\S+) USING (?:COVERING )?INDEX \\S+(?: LEFT-JOIN)?\\s*$")),
        sqliteAutomatico(QStringLiteral("^\\s*SEARCH (\\S+) USING AUTOMATIC ")), sqliteSemIndice(QStringLiteral("^\\s*SEARCH (\\S+)\\s*$")),
        pg(QStringLiteral("Seq Scan on (\\S+)(?: (\\S+))?")),
        pgIndice(QStringLiteral("Index (?:Only )?Scan(?: Backward)? using \\S+ on (\\S+)(?: (\\S+))?")),
        pgSoNaoNulo(QStringLiteral("^\\s*Index Cond: \\(\\S+ IS NOT NULL\\)\\s*$"));
    QStringList names;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const QString &step = plan[i];
        QRegularExpressionMatch m;
        for (const QRegularExpression *r : {&sqlite, &sqliteSemChave, &sqliteAutomatico, &sqliteSemIndice})
            if ((m = r->match(step)).hasMatch())
                break;
        if (m.hasMatch()) {
            names << m.captured(1).toLower().remove(QLatin1Char('"')).section(QLatin1Char('.'), -1);
            continue;
        }
        m = pg.match(step);
        if (!m.hasMatch() && i + 1 < plan.size() && pgSoNaoNulo.match(plan[i + 1]).hasMatch())
            m = pgIndice.match(step);
        if (m.hasMatch())
            names << m.captured(1).toLower().section(QLatin1Char('.'), -1) << m.captured(2).toLower();
    }
    return names;
}

// The steps that sort: SQLite's temporary B-trees of an ORDER BY, GROUP BY or DISTINCT, and
// PostgreSQL's Sort and Incremental Sort.
inline QStringList planSorts(const QStringList &plan)
{
    static const QRegularExpression sort(QStringLiteral("USE TEMP B-TREE|^\\s*(->\\s*)?(Incremental )?Sort\\b"));
    QStringList steps;
    for (const QString &step : plan)
        if (sort.match(step).hasMatch())
            steps << step.trimmed();
    return steps;
}
