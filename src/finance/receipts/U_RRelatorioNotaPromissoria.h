#pragma once
// The promissory note of receivable titles: one note per title under key 0 of NOVRA.CLAUSULA_IN,
// on its own paper. The debtor (the title's client) promises to pay the title's amount on its due
// date to the company; the due date and the amount are also written out in words, each on two
// lines filled to the end with " *", and below each note the settled titles it stands for.
#include "framework/C_Relatorio.h"
#include "module/Extenso.h"

#include <QList>

class QWidget;
class TQuery;

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_RRelatorioNotaPromissoria(QObject *owner = nullptr);

    TQuery *Q_Relatorio;
    TQuery *Q_Titulos;  // the settled titles of the note being printed
    TExtenso *Extenso1;  // the amount, in reais and centavos
    TExtenso *Extenso2;  // plain numbers: the due day and year

    TQRBand *QRBand_Detalhe;  // the note
    TQRLabel *QRL_Vencimento1, *QRL_Vencimento2;  // the due date in words
    TQRLabel *QRL_Extenso1, *QRL_Extenso2;        // the amount in words
    TQRLabel *QRL_Referente;                      // at the first settled title of each note

    // The due date in words ("vinte e oito dia(s) do mês de MARÇO do ano de dois mil e vinte e seis").
    QString VencimentoPorExtenso(int dia, const QString &mes, int ano) const;
    // Lays a text on two labels: the text, filled with " *", is wrapped at the first label's font
    // and width; each label shows what fits of its line, so both end in " *".
    static void DivideEmDuasLinhas(const QString &texto, TQRLabel *primeira, TQRLabel *segunda);

private:
    void AntesDaNota(TReportBand *band, bool &imprime);
    // Below each note: the header, one line per settled title, the closing rule.
    void CriaListaTitulos();
};

// Prints the promissory notes of the given titles: puts them under key 0 of NOVRA.CLAUSULA_IN,
// builds the report and shows its preview, from which the user prints.
void ImprimeNotasPromissorias(const QList<double> &titulos, QWidget *owner = nullptr);
