#pragma once
// "Regras de Impostos de Entrada": the entry tax rules (ICMS, IPI, PIS/COFINS) applied to an item,
// side by side, read only. One instance lives in the global below; the item editor and the import
// forms make it and call ChamaTela on it.
#include "vcl/Forms.h"

class TQuery;
class TDataSet;
class TGroupBox;
class TSpeedButton;
class TToolBar;
class TcxDBVerticalGrid;

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public TForm {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() override;

    // Keeps the three rule ids on this instance and shows it modally until the user leaves.
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);

    TToolBar *ToolBar1 = nullptr;
    TSpeedButton *B_Sair = nullptr;
    TGroupBox *gbICMS = nullptr, *gbIPI = nullptr, *gbPISCOFINS = nullptr;
    TcxDBVerticalGrid *vgICMS = nullptr, *vgIPI = nullptr, *vgPISCOFINS = nullptr;
    TQuery *Q_ICMS = nullptr, *Q_IPI = nullptr, *Q_PISCOFINS = nullptr;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void FormResize();
    void B_SairClick(QObject *sender);
    void Q_ICMSAfterOpen(TDataSet *dataSet);
    void Q_IPIAfterOpen(TDataSet *dataSet);
    void Q_PISCOFINSAfterOpen(TDataSet *dataSet);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    double vID_ParametroICMS = 0;
    double vID_ParametroIPI = 0;
    double vID_ParametroPISCOFINS = 0;
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto *F_Nota_Entrada_Detalhe_Item_RegrasImposto;
