#pragma once
// "Documentos Inconsistentes": the outgoing notes behind one count of the billing dashboard, from
// which the user brings their load lists into the billing workspace.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_EntryGrid.h"
#include "vcl/cxGrid.h"

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DocumentosInconsistentes(QWidget *owner = nullptr);

    TQuery *Q_DocumentosInconsistentes;
    TDataSource *DS_DocumentosInconsistentes;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;

    // "Exibir Notas"
    void B_LocalizaClick(QObject *sender) override;
};
