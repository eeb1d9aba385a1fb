#pragma once
// "Impressão de Documentos" of the CT-e tab: the companion documents of the CT-e under
// NOVRA.CLAUSULA_IN key 16 (service contract and carrier declarations from their document models,
// the freight letter and the fuel orders printed by the workspace), printed or previewed.
#include "edoc/U_ModeloDocumento.h"
#include "framework/C_Print_Form.h"

class TQuery;

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoDocumentos(QWidget *owner = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    TCheckBox *chkContrato;
    TCheckBox *chkDeclaracao;
    TCheckBox *chkCartaFrete;
    TCheckBox *chkAbastecimento;
    TQuery *ppQ_Reports;
    TModeloDocumento Modelo;  // the engine's state of this dialog

    void FormCreate() override;
    void FormShow() override;
    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override { B_VisualizaClick(sender); }
};

extern TF_eDocImpressaoDocumentos *F_eDocImpressaoDocumentos;
