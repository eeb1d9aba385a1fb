#pragma once
// "Informe Chave NFSe": the municipal key of an RPS the city hall answered, recorded in the
// document manager's own NFS-e store (its table "TspdNFSe"), which then resolves the RPS.
#include "framework/C_Global_Form5.h"
#include "vcl/Controls.h"

class TF_eDocSetaChaveNFSe : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QWidget *owner = nullptr);

    TEdit *edNFSe;  // the RPS number, preset by the caller
    TEdit *edChave;  // upper case
    TLabel *lblAviso;
    TSpeedButton *btnOk;

    void btnOkClick(QObject *sender);
};
