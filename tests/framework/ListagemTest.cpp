// Run-time listings of a grid: columns, the landscape rule, hidden columns and the PDF text.
#include "db/MemoryData.h"
#include "framework/C_Relatorio.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Listagem : ::testing::Test {
    void SetUp() override
    {
        data.AddField("CODIGO", TFieldType::Float);
        data.AddField("NOME", TFieldType::String, 40);
        data.AddField("CIDADE", TFieldType::String, 40);
        data.Open();
        for (auto [c, n] : {std::pair{1, "Açougue Central"}, {2, "Mercado São Jorge"}}) {
            data.Append();
            data.FieldByName("CODIGO")->SetAsInteger(c);
            data.FieldByName("NOME")->SetAsString(QString::fromUtf8(n));
            data.FieldByName("CIDADE")->SetAsString("Palmas");
            data.Post();
        }
        source.SetDataSet(&data);
        grid.SetDataSource(&source);
        grid.Columns.clear();
    }
    QStringList titles(TF_Relatorio_Default &r, TQRBand *band)
    {
        QStringList out;
        for (TReportComponent *c : band->Components())
            if (auto *l = qobject_cast<TQRLabel *>(c))
                out << l->Caption;
        Q_UNUSED(r);
        return out;
    }
    TRxMemoryData data;
    TDataSource source;
    TDBGrid grid;
};

TEST_F(Listagem, NarrowGridStaysPortraitAndHiddenColumnsFollowTheBase)
{
    grid.AddColumn("CODIGO", "Código", 60);
    grid.AddColumn("NOME", "Cliente", 200).Visible = false;
    grid.AddColumn("CIDADE", "Cidade", 120);
    TF_Listagem first;
    first.CriaRelatorio(&grid);
    EXPECT_EQ(first.QuickRep1->Page.Orientation, TPrintOrientation::poPortrait);
    EXPECT_EQ(titles(first, first.QRBand_ColumnHeader), (QStringList{"Código", "Cidade"}));
    const double footerLeft = first.QRSysData2->Left;

    TF_Listagem5 second;
    second.CriaRelatorio(&grid);
    EXPECT_EQ(titles(second, second.QRBand_ColumnHeader), (QStringList{"Código", "Cliente", "Cidade"}));
    EXPECT_EQ(second.QRSysData2->Left, footerLeft);
    EXPECT_EQ(second.QRLabel4->Caption, QStringLiteral(" NOVRA - Sistemas Corporativos"));
}

TEST_F(Listagem, OverflowTurnsToLandscapeOnceAndDropsWhatStillDoesNotFit)
{
    grid.AddColumn("CODIGO", "Código", 300);
    grid.AddColumn("NOME", "Cliente", 500);    // overflows portrait: landscape
    grid.AddColumn("CIDADE", "Cidade", 400);   // does not fit even in landscape: left out
    grid.AddColumn("CODIGO", "Cód.", 100);     // narrower: still printed
    TF_Listagem r;
    const double dateLeft = r.QRSysData1->Left;
    r.CriaRelatorio(&grid);
    EXPECT_EQ(r.QuickRep1->Page.Orientation, TPrintOrientation::poLandscape);
    EXPECT_NEAR(r.QRSysData1->Left - dateLeft, UnidadesTela(328), 1e-9);
    EXPECT_EQ(titles(r, r.QRBand_ColumnHeader), (QStringList{"Código", "Cliente", "Cód."}));
}

TEST_F(Listagem, TableViewListingWritesItsRowsToPdf)
{
    TcxGridDBTableView view;
    view.AddColumn("CODIGO", "Código", 60);
    view.AddColumn("NOME", "Cliente", 200).Visible = false;
    view.SetDataSource(&source);
    TF_Listagem5 r;
    r.CriaRelatorio(&view);
    r.QRLabel1->Caption = "Listagem Clientes";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listagem.pdf");
    r.QuickRep1->PrintToPdf(pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *expected : {"Listagem Clientes", "Código", "Cliente", "Mercado São Jorge", "NOVRA - Sistemas Corporativos", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    TDBGrid empty;
    TF_Listagem none;
    none.CriaRelatorio(&empty);  // no dataset: an empty listing
    EXPECT_TRUE(none.QRBand_ColumnHeader->Components().isEmpty());
}

// The alignment of each printed column: the grid column's own in a plain listing, by field type
// in the grid suite's listings.
std::vector<std::pair<TAlignment, TAlignment>> alinhamentos(TF_Relatorio_Default &r, TQRBand *titulos, TQRBand *dados)
{
    std::vector<std::pair<TAlignment, TAlignment>> out;
    const auto t = titulos->Components();
    const auto d = dados->Components();
    for (int i = 0; i < int(t.size()) && i < int(d.size()); ++i)
        out.emplace_back(static_cast<TQRLabel *>(t[i])->Alignment, static_cast<TQRDBText *>(d[i])->Alignment);
    Q_UNUSED(r);
    return out;
}

TEST_F(Listagem, PlainListingTakesTheGridColumnsAlignment)
{
    grid.AddColumn("CODIGO", "Código", 60);                    // unset: a number stands right
    auto &nome = grid.AddColumn("NOME", "Cliente", 200);
    nome.Alignment = TAlignment::taCenter;
    nome.TitleAlignment = TAlignment::taRightJustify;
    grid.AddColumn("CIDADE", "Cidade", 120).Alignment = TAlignment::taRightJustify;
    EXPECT_EQ(grid.ColumnAlignment(0), TAlignment::taRightJustify);
    TF_Listagem r;
    r.CriaRelatorio(&grid);
    using A = TAlignment;
    EXPECT_EQ(alinhamentos(r, r.QRBand_ColumnHeader, r.QRBand_Detail),
              (std::vector<std::pair<A, A>>{{A::taLeftJustify, A::taRightJustify}, {A::taRightJustify, A::taCenter}, {A::taLeftJustify, A::taRightJustify}}));
}

TEST_F(Listagem, BandedViewListingTakesTheVisibleColumnsBandByBand)
{
    TcxGrid grade;
    TcxGridDBBandedTableView &view = *AddBandedView(&grade);
    EXPECT_EQ(grade.ActiveView(), &view);
    view.AddBand("Cliente");
    view.AddBand("Local");
    view.AddBand("Oculta").Visible = false;
    view.AddColumn(1, "CIDADE", "Cidade", 120);
    view.AddColumn(0, "CODIGO", "Código", 60);
    view.AddColumn(0, "NOME", "Nome", 200).Visible = false;
    view.AddColumn(2, "NOME", "Nome na oculta", 200);
    view.AddColumn(0, "NOME", "Razão", 150);
    view.SetDataSource(&source);
    view.BandsChanged();
    EXPECT_EQ(view.ColumnsInBandOrder(true), (std::vector<int>{1, 4, 0}));
    // The view shows its columns band by band.
    EXPECT_EQ(view.horizontalHeader()->visualIndex(1), 0);
    EXPECT_EQ(view.horizontalHeader()->visualIndex(0), 3);
    EXPECT_TRUE(view.isColumnHidden(3));

    TF_Listagem5 r;
    r.CriaRelatorio(&view);
    EXPECT_EQ(titles(r, r.QRBand_ColumnHeader), (QStringList{"Código", "Razão", "Cidade"}));
    using A = TAlignment;
    for (const auto &[titulo, dado] : alinhamentos(r, r.QRBand_ColumnHeader, r.QRBand_Detail)) {
        EXPECT_EQ(titulo, A::taRightJustify);  // numbers and texts alike
        EXPECT_EQ(dado, A::taRightJustify);
    }
    TcxGridDBBandedTableView semDados;
    TF_Listagem5 vazia;
    vazia.CriaRelatorio(&semDados);
    EXPECT_TRUE(vazia.QRBand_ColumnHeader->Components().isEmpty());
}

}  // namespace
