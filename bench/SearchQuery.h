#pragma once
// The load-list search that bench_search and bench_search_pg time: its columns and its SQL.
#include <QString>

#include <cstdio>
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

inline bool sameSearchRows(const char *job, const SearchRows &a, const SearchRows &floor)
{
    if (a.keys == floor.keys && a.values == floor.values)
        return true;
    std::printf("%s: the job gave %zu rows, the floor %zu (or other keys or values)\n", job, a.keys.size(), floor.keys.size());
    return false;
}

}  // namespace bench
