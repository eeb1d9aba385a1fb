#pragma once
// The shipment data file of a note in its client's layout: text with "," ('T') or ";" ('P'),
// fixed width ('F'), JSON ('J') or CSV ('E'). The data set holds one column per layout field, in
// the layout's order; the writer names them by the fields' descriptions and formats each value by
// its field's format, with the database's number, date and padding rules (computed here with the
// same semantics, one file of many rows would otherwise cost a statement per value).
#include <QList>
#include <QString>
#include <QVariant>

class TDataSet;

namespace expedicao {

struct Campo {
    QString campo;      // the column of the data view
    QString descricao;  // the name written in the file
    QString formato;    // mask, width or fixed text
};

// TRIM(LPAD(TO_CHAR(valor, 'FM' || mascara), LENGTH(mascara))) with the mask's "," read as the
// decimal point and given back as "," in the result.
QString formatarNumeroBanco(const QString &mascara, double valor);
// TO_CHAR(TO_DATE(valor, 'DD/MM/YYYY HH24:MI:SS'), mascara), every "," of the mask as ".".
QString formatarDataBanco(const QString &valor, const QString &mascara);
// RPAD of the value (a blank when it is empty) to the length of the format; empty for an empty format.
QString completarTextoBanco(const QString &formato, const QString &valor);

// The file extension of a layout format, empty for an unknown one.
QString extensaoFormato(const QString &formato);

// Writes the rows of `dados` from the first. `campoAtual` holds the position and name of the field
// being written ("3 - Peso Liquido"), for the caller's message when a value cannot be formatted.
void gravarArquivoTextoLayout(TDataSet *dados, const QList<Campo> &campos, const QString &formato, const QString &arquivo, QString *campoAtual);
void gravarArquivoJson(TDataSet *dados, const QList<Campo> &campos, const QString &arquivo, QString *campoAtual);
void gravarArquivoCsv(TDataSet *dados, const QList<Campo> &campos, const QString &arquivo, QString *campoAtual);
// The writer of the layout's format; false (nothing written) for a format outside the five.
bool gravarArquivo(TDataSet *dados, const QList<Campo> &campos, const QString &formato, const QString &arquivo, QString *campoAtual);

}  // namespace expedicao
