#include "module/U_ProcessarContabilizacaoInconsistencia.h"

#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"

#include <QVBoxLayout>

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
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);
    cxGrid1 = new TcxGrid(Panel_Client);
    cxGrid1DBTableView1 = cxGrid1->AddView();
    cxGrid1DBTableView1->ReadOnly = true;
    cxGrid1DBTableView1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 120);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 80);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 100);
    TcxGridDBColumn &descricao = cxGrid1DBTableView1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    descricao.FooterKind = TcxSummaryKind::skCount;
    descricao.FooterFormat = QStringLiteral("Total:,0");
    cxGrid1DBTableView1->ColumnsChanged();
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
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
