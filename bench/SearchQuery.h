#pragma once
// The load-list search that bench_search and bench_search_pg time: its columns and its SQL.
#include "Bench.h"
#include "db/Field.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

inline const char *const kSearchColumns[] = {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "NUMERO_ROMANEIO", "NOME_CLIENTE", "CIDADE",
                                             "UF", "PESO_LIQUIDO", "VALOR_TOTAL", "DATA_ROMANEIO", "DATA_SAIDA", "SITUACAO",
                                             "TIPO_ROMANEIO"};

inline const QString kSearchSql = QStringLiteral(
    "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.NUMERO_ROMANEIO, R.NOME_CLIENTE, R.CIDADE, R.UF,\n"
    "       R.PESO_LIQUIDO, R.VALOR_TOTAL, R.DATA_ROMANEIO, R.DATA_SAIDA, R.SITUACAO, R.TIPO_ROMANEIO\n"
    "  FROM NOVRA_VEN.ROMANEIO_BENCH R\n"
    " WHERE R.DATA_ROMANEIO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY R.SEQUENCIAL_ROMANEIO");

// What a search gave, to compare job and floor: the keys in their order and the values that were
// not null, per column.
struct SearchRows {
    explicit SearchRows(size_t columns) : values(columns, 0) {}
    std::vector<double> keys;
    std::vector<long> values;
};

// The job: the search opened over the range and every field of every row read as its type, a
// number as AsFloat, a date as AsDateTime, a text as AsString (a Null reads as 0, no date, an
// empty text), as the screens read them; the fields are found by name once, as the floors choose
// each column's reading once (BENCH_SPLIT prints the open and the walk apart).
template <class Query>
void searchAndRead(Query &q, const QStringList &names, const QDateTime &from, const QDateTime &to, double &sink)
{
    q.Close();
    q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(from);
    q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(to);
    const double open = seconds([&] { q.Open(); });
    const double walk = seconds([&] {
        std::vector<TField *> fields;
        for (const QString &c : names)
            fields.push_back(q.FieldByName(c));
        for (; !q.Eof(); q.Next())
            for (TField *f : fields) {
                if (f->IsNumeric())
                    sink += f->AsFloat();
                else if (f->DataType() == TFieldType::DateTime)
                    sink += f->AsDateTime().isValid() ? 1 : 0;
                else
                    sink += double(f->AsString().size());
            }
    });
    if (std::getenv("BENCH_SPLIT"))
        std::printf("open %.1f ms, walk %.1f ms\n", open * 1e3, walk * 1e3);
    q.Close();
}

// The job's rows, untimed, to be compared with the floor's: the first column is the key.
template <class Query>
SearchRows searchRowsOf(Query &q, const QStringList &names, const QDateTime &from, const QDateTime &to)
{
    SearchRows rows(size_t(names.size()));
    q.Close();
    q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(from);
    q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(to);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        rows.keys.push_back(q.FieldByName(names[0])->AsFloat());
        for (qsizetype c = 0; c < names.size(); ++c)
            rows.values[size_t(c)] += q.FieldByName(names[c])->Value().isNull() ? 0 : 1;
    }
    q.Close();
    return rows;
}

inline bool sameSearchRows(const char *job, const SearchRows &a, const SearchRows &floor)
{
    if (a.keys == floor.keys && a.values == floor.values)
        return true;
    std::printf("%s: the job gave %zu rows, the floor %zu (or other keys or values)\n", job, a.keys.size(), floor.keys.size());
    return false;
}

}  // namespace bench
