#pragma once
// "Nota Entrada Tributação Detalhe ": a tax line typed by the clerk on the detail's
// Q_Grid_Tributacao for the nature chosen on the "Imp&ostos" tab. Only an ICMS or IPI line of a
// note that is no freight note can be typed, exempt ("Isentas") or other ("Outras"); the rest of
// the lines are generated from the items and shown locked.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Tributacao_Novo(QWidget *owner = nullptr);

    TPanel *pnTributacao;
    TDBEdit *DBEdit1;             // "Base Cálculo"
    TDBRadioGroup *rtipoimposto;  // "ICMS" 1, "IPI" 2
    TDBRadioGroup *cx;            // the taxation kind, 1 to 5
    TDBEdit *DBEdit2;             // "Alíquota"
    TDBEdit *DBEdit3;             // "Valor Imposto"
    TDBEdit *DBEdit4;             // "Alíquota ICMS Corresp."
    TDBMemo *DBMemo1;             // "Observações"

    void FormShow() override;
    void HabilitaDesabilita();
    void rtipoimpostoClick(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void cxExit(QObject *sender);
    void B_NovoClick(QObject *sender) override;
    // The data-aware controls read and write the list.
    void Liga(TDataSource *lista);
};

extern TF_Nota_Entrada_Detalhe_Tributacao_Novo *F_Nota_Entrada_Detalhe_Tributacao_Novo;
