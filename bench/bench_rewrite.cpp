// The dialect rewrite: the workspace's load-list query (about 9.5 KB) and a one-line statement,
// rewritten afresh and served from a session's statement cache. The floor of a cached rewrite is
// what any lookup by text costs at least: hashing the text once.
#include "Bench.h"
#include "BenchDatabase.h"
#include "billing/U_Faturamento_SQL.h"
#include "oracle/Dialect.h"

#include <QCoreApplication>
#include <QHash>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int calls = o.small ? 200 : 5000;
    bench::Database d;
    oracle::StatementCache &cache = d.session().statements();
    const struct {
        QString name;
        QString sql;
    } texts[] = {{QStringLiteral("load-list query"), faturamento_sql::romaneios()},
                 {QStringLiteral("one-line statement"),
                  QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET SITUACAO = :SITUACAO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL")}};
    size_t sink = 0;
    for (const auto &t : texts) {
        const double fresh = bench::seconds([&] {
            for (int i = 0; i < calls / 10; ++i)
                sink += size_t(oracle::rewriteSql(t.sql).size());
        }) / (calls / 10);
        cache.remember(t.sql, oracle::rewriteSql(t.sql));
        const bench::Pair p = bench::paired(
            o.runs,
            [&] {
                for (int i = 0; i < calls; ++i) {
                    const QString copy = t.sql;  // as a query hands its text over
                    sink += size_t(cache.rewritten(copy).size());
                }
            },
            [&] {
                for (int i = 0; i < calls; ++i) {
                    const QString copy = t.sql;
                    sink += size_t(qHash(copy));
                }
            });
        const bench::Pair each{p.job / calls, p.floor / calls};
        bench::report(QStringLiteral("rewrite cached, %1 (%2 KB)").arg(t.name).arg(t.sql.size() / 1024.0, 0, 'f', 1), each,
                      QStringLiteral("hash of the text"));
        std::printf("%-34s %10.4f ms cached   %10.4f ms fresh   (cached target 0.1 ms: %s)\n", "", each.job * 1e3, fresh * 1e3,
                    bench::verdict(QStringLiteral("rewrite cached, %1, time a call").arg(t.name), each.job * 1e4, 1.0));
    }
    return sink == size_t(-1);
}
