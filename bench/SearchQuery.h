#pragma once
// The load-list search that bench_search and bench_search_pg time: its columns and its SQL.
#include <QString>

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

}  // namespace bench
