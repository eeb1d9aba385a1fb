#pragma once
// The listing of a titles list (payable or receivable): a title with the company logo, the state
// boxes as marks, the company, a line per title with its columns, the sums of the amount columns
// and a footer with the system's name, the print time, the page and the user. Each list gives
// only its title, boxes, columns and footer text.
#include "print/Report.h"

#include <QStringList>
#include <functional>
#include <vector>

class TCheckBox;
class TDataSet;
class QWidget;

struct ColunaListagem {
    const char *titulo, *campo;
    double left, width;
    bool valor;  // an amount: right-aligned, "##,##0.00", summed in the total line
};

struct ModeloListagem {
    QString titulo;
    QStringList marcas;  // the state boxes, left to right
    std::vector<ColunaListagem> colunas;
    double totalLeft = 0;  // where "Total" stands
    QString rodape;        // the system's name in the footer
    double rodapeWidth = 40;
    double emissaoLeft = 45;
    // The footer's user text, taken when the report prints (none: the list fills it itself).
    std::function<QString()> usuario;
};

class TListagemTitulos {
public:
    TListagemTitulos(QObject *owner, TDataSet *dados, const ModeloListagem &modelo);

    TppReport *Relatorio;
    TReportImage *Logotipo;
    QList<TReportLabel *> Marcas;  // one per state box, "X" when checked
    TReportLabel *Empresa;
    TReportLabel *Rodape;
    TReportLabel *Usuario;

    // The marks copy the boxes, in the order of the model's marks.
    void MarcaEstados(const QList<TCheckBox *> &caixas);
    // The shared preview over the report; the list's controls are off meanwhile, also on an error.
    void Visualiza(QWidget *owner);

private:
    TDataSet *m_dados;
    bool m_logotipoCarregado = false;
};
