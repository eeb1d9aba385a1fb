#include "module/U_ProcessarContabilizacaoInconsistencia.h"

#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->SetName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL.Add(QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"));
    Q_Inconsistencia->SQL.Add(QStringLiteral("  from NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO i"));
    Q_Inconsistencia->SQL.Add(QStringLiteral(" order by i.data, i.especie"));
    B_Imprime = new TSpeedButton(ToolBar1, QStringLiteral("&Imprime"));
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    ToolBar1->addControl(B_Imprime);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
    const QString hoje = sys::formatDateTime(sys::formatSettings().ShortDateFormat, DataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }
