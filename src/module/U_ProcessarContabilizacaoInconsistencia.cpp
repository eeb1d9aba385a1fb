/*
 * Shows recorded accounting inconsistencies in a read-only grid and prints the same rows as a
 * report. The constructor builds the query, the grid and the print button, then montaRelatorio
 * lays the report out over that same query, so screen and paper share one set of rows and one
 * order. FormCreate prepares the company name and the period as text. Those texts reach the report
 * labels when printing starts, through RelatorioBeforePrint, so they must be filled before
 * B_ImprimeClick prints.
 */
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
    // The grid shows the alias descricao, cut to 250 characters, while i.* still delivers the full
    // descricao_erro for the report. A text of 400 characters shows its first 250 on screen and
    // all 400 on paper.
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
    // The footer is set through the returned reference straight away, before ColumnsChanged is
    // called and the data source attached. The footer of this column counts the listed rows.
    TcxGridDBColumn &descricao = cxGrid1DBTableView1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    descricao.FooterKind = TcxSummaryKind::skCount;
    descricao.FooterFormat = QStringLiteral("Total:,0");
    cxGrid1DBTableView1->ColumnsChanged();
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
    B_Imprime = ToolBar1->AddButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    montaRelatorio();
}

// Creates the report once, during construction. Positions are fixed numbers: the last detail
// column ends at 115 + 75 = 190, the same right edge as the page number at 175 + 15, so a wider
// column means moving its neighbours.
void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    Relatorio = new TppReport(this);
    Relatorio->DataSet = Q_Inconsistencia;
    Relatorio->ReportTitle = QStringLiteral("Relação Inconsistências Contabilização");
    TppBand *header = Relatorio->Band(TBandType::rbPageHeader);
    header->Height = 24;
    auto *titulo = new TppLabel(header, QStringLiteral("Relação Inconsistências Contabilização"));
    titulo->Width = Relatorio->PrintableWidth();
    titulo->Alignment = TAlignment::taCenter;
    titulo->Font.setBold(true);
    titulo->Font.setPointSize(12);
    auto *empresa = new TppLabel(header, QStringLiteral("Empresa:"));
    empresa->Top = 8;
    empresa->Width = 18;
    // Left without text here; RelatorioBeforePrint fills this label and pplbPeriodo.
    pplbEmpresa = new TppLabel(header);
    pplbEmpresa->Left = 19;
    pplbEmpresa->Top = 8;
    pplbEmpresa->Width = 150;
    auto *periodo = new TppLabel(header, QStringLiteral("Período:"));
    periodo->Top = 13;
    periodo->Width = 18;
    pplbPeriodo = new TppLabel(header);
    pplbPeriodo->Left = 19;
    pplbPeriodo->Top = 13;
    pplbPeriodo->Width = 80;
    // One entry describes a heading and its field together. Both take the same left and width,
    // which keeps the heading over its data.
    struct Coluna {
        const char *titulo;
        const char *campo;
        double left, width;
    };
    // Each column starts one unit after the previous one ends: 0 + 15 = 15, so the next begins at
    // 16, and 16 + 20 = 36 is followed by 37.
    static const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 0, 15}, {"Data", "DATA", 16, 20},      {"Chave", "CHAVE", 37, 30},
                                     {"Espécie", "ESPECIE", 68, 20},       {"Documento", "DOCUMENTO", 89, 25}, {"Descrição", "DESCRICAO_ERRO", 115, 75}};
    TppBand *detail = Relatorio->Band(TBandType::rbDetail);
    detail->Height = 5;
    for (const Coluna &c : colunas) {
        // The headings contain accented letters and are read as UTF-8; the field names are plain
        // ASCII, so Latin-1 is enough for them.
        auto *t = new TppLabel(header, QString::fromUtf8(c.titulo));
        t->Left = c.left;
        t->Top = 19;
        t->Width = c.width;
        t->Font.setBold(true);
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO")) {
            auto *memo = new TppDBMemo(detail, QString::fromLatin1(c.campo));
            memo->Left = c.left;
            memo->Width = c.width;
            memo->Stretch = true;  // the whole description, growing
        } else {
            auto *d = new TppDBText(detail, QString::fromLatin1(c.campo));
            d->Left = c.left;
            d->Width = c.width;
        }
    }
    TppBand *footer = Relatorio->Band(TBandType::rbPageFooter);
    footer->Height = 6;
    auto *firma = new TppLabel(footer, QStringLiteral("Novra - Sistemas Corporativos - RB"));
    firma->Width = 70;
    auto *emissao = new TppLabel(footer, QStringLiteral("Emissão:"));
    emissao->Left = 90;
    emissao->Width = 15;
    auto *quando = new TppSystemVariable(footer, TSysDataKind::sdDateTime);
    quando->Left = 105;
    quando->Width = 35;
    auto *pag = new TppLabel(footer, QStringLiteral("Pag.:"));
    pag->Left = 165;
    pag->Width = 10;
    auto *numero = new TppSystemVariable(footer, TSysDataKind::sdPageNumber);
    numero->Left = 175;
    numero->Width = 15;
    Relatorio->BeforePrint = [this](TCustomReport *r) { RelatorioBeforePrint(r); };
}

// The device is set to the printer on each click, before Print, so an earlier change of DeviceType
// does not carry over.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    Relatorio->DeviceType = QStringLiteral("Printer");
    Relatorio->Print();
}

// Copies the two strings at print time instead of at creation, so a caller that changes these
// public fields after FormCreate still gets its values printed.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TCustomReport *)
{
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

// Sets defaults after the base class has done its own creation. The period is today's server date
// at both ends, joined by " a ", in the short date format of the settings.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
    const QString hoje = sys::formatDateTime(sys::formatSettings().ShortDateFormat, DataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }
