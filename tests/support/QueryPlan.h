#pragma once
// Reading a server's plan (oracle::Session::queryPlan) on either server: what a step reads whole
// and which steps sort.
#include <QRegularExpression>
#include <QStringList>

// The names (tables and aliases, lower case) each step of a plan reads whole: SQLite's
// "SCAN x" and PostgreSQL's "Seq Scan on table alias". Subqueries and constant rows are no table.
inline QStringList planReadsWhole(const QStringList &plan)
{
    static const QRegularExpression sqlite(QStringLiteral("^\\s*SCAN (\\S+)")), pg(QStringLiteral("Seq Scan on (\\S+)(?: (\\S+))?"));
    QStringList names;
    for (const QString &step : plan) {
        QRegularExpressionMatch m = sqlite.match(step);
        if (m.hasMatch()) {
            names << m.captured(1).toLower().remove(QLatin1Char('"')).section(QLatin1Char('.'), -1);
            continue;
        }
        m = pg.match(step);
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
