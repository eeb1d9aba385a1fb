/*
 * Declares a form whose single query feeds both a read-only grid and a printable report.
 */
#pragma once
// The accounting inconsistencies recorded for a failed online accounting, listed for the user.
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "print/Report.h"
#include "vcl/cxGrid.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);

    TQuery *Q_Inconsistencia;
    TDataSource *DS_Inconsistencia;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    TSpeedButton *B_Imprime;
    TppReport *Relatorio;
    TppLabel *pplbEmpresa;
    TppLabel *pplbPeriodo;
    // Company and period texts for the report heading. FormCreate gives them defaults and
    // RelatorioBeforePrint copies them into the labels, so a change made before printing takes
    // effect.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate() override;
    void FormShow() override;
    void B_ImprimeClick(QObject *sender);
    void RelatorioBeforePrint(TCustomReport *sender);

private:
    void montaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
