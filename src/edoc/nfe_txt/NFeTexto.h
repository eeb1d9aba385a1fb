#pragma once
// The NF-e in the tax authority's pipe-separated text layout of the 2.00 generation, as the
// outside emitter imports it: the records of one invoice from the rows of the kind's header, item
// and title queries, each field under its column name, the queries doing all the formatting.
#include <QHash>
#include <QString>
#include <vector>

class TDataSet;

namespace nfe_txt {

// One row of a query: its fields' texts by upper-case column name (Null gives an empty text).
using Linha = QHash<QString, QString>;
Linha linhaAtual(TDataSet *ds);

// Records end with a carriage return only.
inline constexpr QChar FimRegistro = QLatin1Char('\r');

struct Nota {
    QString tipo;        // the kind (nfe_txt::consultasDoTipo): "F" alone has G and X33, "F" and "A" Y
    Linha cabecalho;     // the header query's row
    std::vector<Linha> itens;
    std::vector<Linha> titulos;  // kinds "F" and "A": the rows of the title query
    std::vector<Linha> referenciadas;  // kinds "A", "DE", "DS": the rows of the referenced invoices
    qint64 numero = 0;   // the NF-e number the generator gives
    QString observacoes; // the additional observations, appended to infCpl
};

// The invoice's records, each ending in FimRegistro; empty with `recusa` set when an item carries
// a tax situation the layout has no record for (its records would run into the next one's).
QString textoNota(const Nota &nota, QString *recusa);

// The observations once the referenced invoices are merged in: the trimmed observations, a blank
// and the trimmed reference text (the label the first row's TIPO gives for the kind, followed for
// "A" and "DS" by every row's OBSERVACAO), trimmed and cut to 4344 characters.
QString observacoesComReferencias(const QString &tipo, const QString &observacoes, const std::vector<Linha> &referenciadas);

// The longest the observations of an invoice can be.
inline constexpr int MaximoObservacoes = 4344;

// "NOTA FISCAL|" count "|" and a carriage return: the first line of a file and of the copy kept
// per invoice.
QString cabecalhoArquivo(int quantidade);

}  // namespace nfe_txt
