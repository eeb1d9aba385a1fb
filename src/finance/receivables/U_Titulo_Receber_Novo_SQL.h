#pragma once
// The SQL texts of the receivable titles list (statement tag PRG #4049).
#include <QString>
#include <QStringList>

namespace titulo_receber_sql {

// The titles with their joins and derived values; the optional conditions are the blocks CRITERIO-*.
QString principal();
// The optional blocks of the main query, in the order they are switched off.
const QStringList &blocos();
// The statements of the update object: the columns each writes, empty amounts as 0 and dates
// truncated to the day.
QString insercao();
QString alteracao();
QString exclusao();
// One title as its approval report shows it, with the file name of the report.
QString relatorio();
// The companies of the company box: those the user may see and the row 0 "<Todas>".
QString empresas();

}  // namespace titulo_receber_sql
