#include "framework/C_Relatorio.h"

#include "db/DataSet.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

namespace {

// The footer's date and page number move this far when a listing turns to landscape.
constexpr double kDeslocamentoPaisagem = 328;
constexpr double kEspacoColunas = 10;

bool numerico(const TField *f) { return f && f->IsNumeric(); }

// Texts, numbers and dates stand right, as the grid suite's listing does.
TAlignment alinhamentoGradeSuite(const TField *f)
{
    const bool direita = f && (f->DataType() == TFieldType::String || f->IsNumeric() || f->DataType() == TFieldType::DateTime);
    return direita ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

}  // namespace

double UnidadesTela(double pixels) { return pixels * 25.4 / 96.0; }

TF_Relatorio_Default::TF_Relatorio_Default(QObject *owner, bool secondFamily) : TComponent(owner)
{
    QuickRep1 = new TQuickRep(this);
    QuickRep1->DeviceType = QStringLiteral("Screen");
    QRBand2 = QuickRep1->Band(TBandType::rbPageHeader);
    QRBand2->Height = 18;
    QRImage1 = new TQRImage(QRBand2);
    QRImage1->Left = 0;
    QRImage1->Top = 1;
    QRImage1->Width = 30;
    QRImage1->Height = 14;
    QRImage1->Stretch = true;
    QRLabel1 = new TQRLabel(QRBand2, QStringLiteral("Título do Relatório"));
    QRLabel1->Top = 4;
    QRLabel1->Width = 120;
    QRLabel1->Left = QuickRep1->PrintableWidth() - QRLabel1->Width;
    QRLabel1->Alignment = TAlignment::taRightJustify;
    QRLabel1->Font.setPointSize(12);
    QRLabel1->Font.setBold(true);
    auto *regua = new TQRShape(QRBand2, TShapeType::stHorLine);
    regua->Top = 17;
    regua->Width = QuickRep1->PrintableWidth();
    regua->Height = 0.5;

    QRBand4 = QuickRep1->Band(TBandType::rbPageFooter);
    QRBand4->Height = 6;
    QRLabel4 = new TQRLabel(QRBand4, secondFamily ? QStringLiteral(" NOVRA - Sistemas Corporativos") : QStringLiteral("NOVRA - Sistemas Corporativos"));
    QRLabel4->Width = 60;
    QRLabel5 = new TQRLabel(QRBand4, QStringLiteral("Emissão:"));
    QRLabel5->Left = 90;
    QRLabel5->Width = 15;
    QRSysData1 = new TQRSysData(QRBand4, TSysDataKind::sdDateTime);
    QRSysData1->Left = 105;
    QRSysData1->Width = 35;
    QRLabel6 = new TQRLabel(QRBand4, QStringLiteral("Página:"));
    QRLabel6->Left = 160;
    QRLabel6->Width = 13;
    QRSysData2 = new TQRSysData(QRBand4, TSysDataKind::sdPageNumber);
    QRSysData2->Left = 173;
    QRSysData2->Width = 17;
    QRSysData2->Alignment = TAlignment::taRightJustify;
    for (TReportComponent *c : QRBand4->Components())
        c->Font.setPointSize(7);

    QuickRep1->BeforePrint = [this](TCustomReport *) { CarregaLogotipo(); };
    if (secondFamily)
        QRBand2->BeforePrint = [this](TReportBand *, bool &) { CarregaLogotipo(); };
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    if (!QRImage1Enabled || QRImage1Tag != 0)
        return;
    QRImage1Tag = 1;
    try {
        std::unique_ptr<QImage> logo = LogotipoEmpresa();
        QRImage1->Picture = logo ? *logo : QImage();
    } catch (const std::exception &) {
    }
}

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *owner) : TF_Relatorio_Default(owner, true) {}

TListagemColunas::TListagemColunas(TF_Relatorio_Default *report) : m_report(report)
{
    ColumnHeader = report->QuickRep1->Band(TBandType::rbColumnHeader);
    ColumnHeader->Height = 5;
    ColumnHeader->Color = QColor(192, 192, 192);  // silver
    Detail = report->QuickRep1->Band(TBandType::rbDetail);
    Detail->Height = 4.5;
    Detail->Color = Qt::white;
}

bool TListagemColunas::Adiciona(const QString &title, const QString &field, double widthPixels, TAlignment titleAlign, TAlignment dataAlign)
{
    double right = 0;
    for (TReportComponent *c : ColumnHeader->Components())
        right = std::max(right, c->Right());
    const double left = ColumnHeader->Components().isEmpty() ? UnidadesTela(1) : right + UnidadesTela(kEspacoColunas);
    auto *titulo = new TQRLabel(ColumnHeader, title);
    titulo->Left = left;
    titulo->Width = UnidadesTela(widthPixels);
    titulo->Font.setBold(true);
    titulo->Transparent = true;
    titulo->AutoSize = false;
    titulo->Alignment = titleAlign;
    auto *dado = new TQRDBText(Detail, field);
    dado->Left = left;
    dado->Width = UnidadesTela(widthPixels);
    dado->AutoSize = false;
    dado->Alignment = dataAlign;

    TCustomReport *rep = m_report->QuickRep1;
    if (dado->Right() > rep->PrintableWidth() && !m_landscape && rep->Page.Orientation == TPrintOrientation::poPortrait) {
        rep->Page.Orientation = TPrintOrientation::poLandscape;
        m_landscape = true;
        for (TReportComponent *c : {static_cast<TReportComponent *>(m_report->QRLabel5), static_cast<TReportComponent *>(m_report->QRSysData1),
                                    static_cast<TReportComponent *>(m_report->QRLabel6), static_cast<TReportComponent *>(m_report->QRSysData2)})
            c->Left += UnidadesTela(kDeslocamentoPaisagem);
        m_report->QRLabel1->Left = rep->PrintableWidth() - m_report->QRLabel1->Width;
    }
    if (dado->Right() > rep->PrintableWidth()) {
        delete titulo;  // does not fit even in landscape: the column is left out
        delete dado;
        return false;
    }
    return true;
}

TF_Listagem::TF_Listagem(QObject *owner) : TF_Relatorio_Default(owner, false), m_colunas(this)
{
    QRBand_ColumnHeader = m_colunas.ColumnHeader;
    QRBand_Detail = m_colunas.Detail;
}

void TF_Listagem::CriaRelatorio(TDBGrid *Grid)
{
    TDataSet *ds = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    QuickRep1->DataSet = ds;
    if (!ds)
        return;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        const TColumn &c = Grid->Columns[size_t(i)];
        if (!c.Visible)
            continue;
        m_colunas.Adiciona(c.Title, c.FieldName, c.Width, c.TitleAlignment, Grid->ColumnAlignment(i));
    }
}

TF_Listagem5::TF_Listagem5(QObject *owner) : TF_Relatorio_Default5(owner), m_colunas(this)
{
    QRBand_ColumnHeader = m_colunas.ColumnHeader;
    QRBand_Detail = m_colunas.Detail;
}

void TF_Listagem5::CriaRelatorio(TDBGrid *Grid)
{
    TDataSet *ds = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    QuickRep1->DataSet = ds;
    if (!ds)
        return;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {  // hidden columns too
        const TColumn &c = Grid->Columns[size_t(i)];
        const TAlignment align = numerico(ds->FindField(c.FieldName)) ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
        m_colunas.Adiciona(c.Title, c.FieldName, c.Width, align, align);
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView *cxGridTV)
{
    TDataSet *ds = cxGridTV->DataSource() ? cxGridTV->DataSource()->DataSet() : nullptr;
    QuickRep1->DataSet = ds;
    if (!ds)
        return;
    for (const TcxGridDBColumn &c : cxGridTV->Columns) {  // hidden columns too
        const TAlignment align = alinhamentoGradeSuite(ds->FindField(c.FieldName));
        m_colunas.Adiciona(c.Caption, c.FieldName, c.Width, align, align);
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView *cxGridBDTV)
{
    TDataSet *ds = cxGridBDTV->DataSource() ? cxGridBDTV->DataSource()->DataSet() : nullptr;
    QuickRep1->DataSet = ds;
    if (!ds)
        return;
    for (int i : cxGridBDTV->ColumnsInBandOrder(true)) {  // visible columns only, band by band
        const TcxGridDBColumn &c = cxGridBDTV->Columns[size_t(i)];
        const TAlignment align = alinhamentoGradeSuite(ds->FindField(c.FieldName));
        m_colunas.Adiciona(c.Caption, c.FieldName, c.Width, align, align);
    }
}
