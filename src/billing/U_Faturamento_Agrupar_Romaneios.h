#pragma once
// "Agrupar Romaneios": confirms the merge of the load lists under hand-over key 14 of
// NOVRA.CLAUSULA_IN into the lowest-numbered one; it lists the workspace's Q_AgruparRomaneios.
#include "framework/C_DetailGrid.h"
#include "vcl/cxGrid.h"

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Agrupar_Romaneios(QWidget *owner = nullptr);
    TcxGrid *grdRomaneio;
    TcxGridDBTableView *viewRomaneio;
    TLabel *lblTotais;
    void FormShow() override;
    void B_GravaClick(QObject *sender) override;
};

// Moves the orders and outgoing notes of the load lists under key 14 to the lowest-numbered one, in
// one transaction; refused (false, with its message) while a note of the group is not authorised.
bool AgrupaRomaneios(QWidget *parent);

extern TF_Faturamento_Agrupar_Romaneios *F_Faturamento_Agrupar_Romaneios;
