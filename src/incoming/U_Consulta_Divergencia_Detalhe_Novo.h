#pragma once
// "Detalhes Divergências": the invoice's divergences still open and tied to no occurrence item of
// the purchasing console, mandatory ones in red. The close of the invoice detail shows it.
#include "framework/C_Global_Form.h"

class TDataSource;
class TQuery;
class TcxGrid;
class TcxGridDBTableView;

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(QWidget *owner = nullptr);

    TQuery *Q_Compra;  // parameter SEQUENCIAL_NOTA_ENTRADA
    TDataSource *DS_Compra;
    TcxGrid *grd_Conferencia;
    TcxGridDBTableView *view_Conferencia;

    // The grid read for the invoice.
    void Abre(const QVariant &notaEntrada);
    void FormShow() override;
    // Mandatory divergences ('O') in red, the others black; the selected row white on dark blue.
    static void PintaDivergencias(TcxGridDBTableView *view);
};
