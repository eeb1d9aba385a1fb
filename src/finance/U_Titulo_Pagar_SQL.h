#pragma once
// The SQL texts of the payable titles list (statement tag PRG #4043).
#include <QString>
#include <QStringList>

namespace titulo_pagar_sql {

// The titles with their derived values; the optional conditions are the blocks CRITERIO-*.
QString principal();
// The twenty optional blocks of the main query, in the order they are switched off.
const QStringList &blocos();
QString insercao();
QString alteracao();
QString exclusao();
QString empresas();
QString bloqueiaAlteracao();
QString ocorrencias();
QString validaEmpresa();

}  // namespace titulo_pagar_sql
