#pragma once
// The import form's save, shared by its stage files: statements with their binds, the texts the
// save's messages give its numbers, and the document's numbers as the header stores them.
#include <QMap>
#include <QString>
#include <QVariant>

#include <vector>

namespace importacao_xml_grava {

// One statement on the module's connection, every value bound by name, run straight on the
// connection: a note of a thousand items runs the same few statements a thousand times, and a
// dataset around each would cost more than the statement. The rows it reads; the first column of
// the first row, Null without a row.
int Executa(const QString &sql, const QVariantMap &binds = {});  // the rows it changed
std::vector<std::vector<QVariant>> Linhas(const QString &sql, const QVariantMap &binds = {});
QVariant Valor(const QString &sql, const QVariantMap &binds = {});
// The columns of a new row of `tabela`; only the names written here reach the statement.
void InsereLinha(const QString &tabela, const QVariantMap &colunas);
// A number as the save's messages write it (at most 15 significant digits).
QString TextoNumero(double v);
// A number of the document (a point as decimal separator); an empty text is 0.
double NumeroDocumento(const QString &texto);
// To the cent, ties to even.
double Centavos(double v);

}  // namespace importacao_xml_grava
