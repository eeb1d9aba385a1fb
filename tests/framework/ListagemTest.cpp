// Run-time listings of a grid: columns, the landscape rule, hidden columns and the PDF text.
#include "db/MemoryData.h"
#include "framework/C_Relatorio.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"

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

}  // namespace
