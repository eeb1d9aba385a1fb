#pragma once
// "Motivo Devolução": the reasons for which customers return goods, listed by active state, and
// "Motivo Devolução Detalhe", the editor of the list's current reason.
#include "framework/C_DetailGrid.h"
#include "framework/C_EntryGrid.h"
#include "vcl/DBCtrls.h"

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget *owner = nullptr);
    ~TF_MotivoDevolucao() override;

    TQuery *Q_MotivoDevolucao;
    TUpdateSQL *UpdateSQL1;
    TDataSource *DS_MainTable;
    TRadioGroup *rdgAtivos;
    TDBGrid *DBGrid1;

    void FormCreate() override;
    void FormShow() override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;
    void rdgAtivosClick();
    // Reopens the list on the chosen state.
    void Reabre();

private:
    void Q_MotivoDevolucaoAfterInsert(TDataSet *ds);
    void Q_MotivoDevolucaoBeforePost(TDataSet *ds);
};

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucaoDetalhe(QWidget *owner = nullptr);

    TDBText *DBText1;
    TDBEdit *DBEdit1;
    TQuery *qrySetorOcorrenciaDevolucao;
    TDataSource *dsSetorOcorrenciaDevolucao;
    TDBLookupComboBox *cmbSetorOcorrenciaDevolucao;
    TDBCheckBox *ckbQuebraPeso;
    TDBCheckBox *ckbConfirmar;
    TDBCheckBox *ckbAtivo;

    void LigaLista(TDataSource *fonte);
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
};

extern TF_MotivoDevolucao *F_MotivoDevolucao;
extern TF_MotivoDevolucaoDetalhe *F_MotivoDevolucaoDetalhe;
