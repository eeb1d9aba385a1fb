#pragma once
// Page frames of the module's banded reports (company logo and title at the top, the firm's
// line, print date and page number at the foot) and the run-time listings that print whatever a
// list screen's grid shows: one column per grid column with its title and its data.
#include "print/Report.h"

class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

class TF_Relatorio_Default : public TComponent {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject *owner = nullptr, bool secondFamily = false);

    TQuickRep *QuickRep1;
    TQRBand *QRBand2;  // page header
    TQRImage *QRImage1;
    TQRLabel *QRLabel1;
    TQRBand *QRBand4;  // page footer
    TQRLabel *QRLabel4;
    TQRLabel *QRLabel5;
    TQRSysData *QRSysData1;
    TQRLabel *QRLabel6;
    TQRSysData *QRSysData2;
    bool QRImage1Enabled = true;
    int QRImage1Tag = 0;

protected:
    // The current company's logo, once per report; a failure keeps the built-in picture.
    void CarregaLogotipo();
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *owner = nullptr);
};

// Screen units (the grid's pixels) in the report's millimetres.
double UnidadesTela(double pixels);

// The column header and detail bands a listing fills, and the placing rules of its columns.
class TListagemColunas {
public:
    TListagemColunas(TF_Relatorio_Default *report);
    TQRBand *ColumnHeader;
    TQRBand *Detail;
    // Adds one column; false when it did not fit even in landscape and was left out.
    bool Adiciona(const QString &title, const QString &field, double widthPixels, TAlignment titleAlign, TAlignment dataAlign);

private:
    TF_Relatorio_Default *m_report;
    bool m_landscape = false;
};

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject *owner = nullptr);
    TQRBand *QRBand_ColumnHeader;
    TQRBand *QRBand_Detail;
    void CriaRelatorio(TDBGrid *Grid);

private:
    TListagemColunas m_colunas;
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *owner = nullptr);
    TQRBand *QRBand_ColumnHeader;
    TQRBand *QRBand_Detail;
    void CriaRelatorio(TDBGrid *Grid);
    void CriaRelatorio(TcxGridDBTableView *cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView *cxGridBDTV);

private:
    TListagemColunas m_colunas;
};
