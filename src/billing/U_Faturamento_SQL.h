#pragma once
// The SQL texts of the billing workspace's queries (statement tag PRG# 4405).
#include <QString>

namespace faturamento_sql {

QString empresas();
QString parametros();
// Parameters DATA_INICIAL, DATA_FINAL (date and time), CODIGO_EMPRESA (0: every company) and the
// state switches PENDENTES, APTOS, FATURADOS, AURORIZADOS (1 shows that state).
QString romaneios();
QString gravaRomaneio();
// Parameters DATA_INICIAL, DATA_FINAL (days), CODIGO_EMPRESA and the switches SEM_MDFE, ABERTO,
// EMITIDO, DENEGADO, CANCELADO, ENCERRADO.
QString mdfe();
QString observacoesFaturamento();
QString painel();
QString controleDataFaturamento();
QString documentosInconsistentes();
QString logNovra();

}  // namespace faturamento_sql
