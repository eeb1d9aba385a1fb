#pragma once
// "Impressão Comprovantes": which delivery documents of the selected notes to print (the delivery
// receipt and the list of receipt stubs) and whether to print or preview them; the workspace
// reads the answer and prints.
#include "framework/C_Print_Form.h"
#include "vcl/Controls.h"

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget *owner = nullptr);

    TCheckBox *cbxComprovanteEntrega;
    TCheckBox *cbxRelacaoCanhotos;
    bool vVisualiza = false;  // true: preview; false: print

    void FormShow() override;
    void B_ImprimeClick(QObject *sender) override;
    void B_VisualizaClick(QObject *sender) override;
    void B_SairClick(QObject *sender);

private:
    void confirma(bool visualiza);
};
