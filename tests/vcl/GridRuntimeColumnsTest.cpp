// Columns made at run time in a banded view: two-line captions, a validator per column, band
// widths from the shown columns; and the hint at the mouse over a grid's cells.
#include "db/MemoryData.h"
#include "ScriptedDialogs.h"
#include "vcl/GridHint.h"
#include "vcl/cxGridBanded.h"

#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// One record and five columns: column 0 sits in band 0, columns 1 to 4 in band 1, each 100 wide.
// Column numbers run on across the bands, so Columns[n] shows QUANTIDADE_n for n from 1 to 4. The
// members are destroyed in reverse order, so the grid goes before the source and the data it
// shows.
struct Grade {
    TRxMemoryData data;
    TDataSource source;
    TcxGrid grid;
    TcxGridDBBandedTableView *view = nullptr;
    Grade()
    {
        data.AddField("PRODUTO", TFieldType::String, 10);
        for (int n = 1; n <= 4; ++n)
            data.AddField(QStringLiteral("QUANTIDADE_%1").arg(n), TFieldType::Float);
        data.Open();
        data.Append();
        data.FieldByName("PRODUTO")->SetAsString("P1");
        data.Post();
        source.SetDataSet(&data);
        view = AddBandedView(&grid);
        view->AddBand("Produto", 100);
        view->AddBand("Distribuição");
        view->AddColumn(0, "PRODUTO", "Produto", 100);
        // These columns are editable with an empty caption; a test that looks at captions sets its
        // own.
        for (int n = 1; n <= 4; ++n)
            view->AddColumn(1, QStringLiteral("QUANTIDADE_%1").arg(n), QString(), 100).Editing = true;
        view->SetDataSource(&source);
    }
};

TEST(GridRuntimeColumns, BandWidthCountsOnlyShownColumnsAndCaptionsBreakAtCarriageReturn)
{
    Grade g;
    g.view->HeaderHeight = 32;
    g.view->Columns[1].Caption = "10\rLOJA UM";
    g.view->Columns[2].Visible = false;
    g.view->Columns[3].Caption = "30\rLOJA TRES";
    g.view->Columns[4].Caption = "40\rLOJA QUATRO";
    // Three of the band's four columns are shown, so 240 gives 80 to each; counting the hidden one
    // would give 60.
    g.view->Bands[1].Width = 80 * 3;
    g.view->BandsChanged();
    EXPECT_EQ(g.view->BandWidth(1), 240);
    EXPECT_EQ(g.view->columnWidth(1), 80);
    EXPECT_EQ(g.view->columnWidth(4), 80);
    EXPECT_TRUE(g.view->isColumnHidden(2));
    // The caption keeps its carriage return, while the model hands the header a line feed in its
    // place.
    EXPECT_EQ(g.view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("10\nLOJA UM"));
    EXPECT_EQ(g.view->horizontalHeader()->height(), 32);
    // A band without a width of its own is as wide as its shown columns; a hidden band takes none.
    g.view->Bands[1].Width = 0;
    g.view->BandsChanged();
    // Three shown columns at their own 100 make 300, so fitting them to 240 before did not
    // overwrite the widths they were added with.
    EXPECT_EQ(g.view->BandWidth(1), 300);
    g.view->Bands[1].Visible = false;
    g.view->BandsChanged();
    EXPECT_EQ(g.view->BandWidth(1), 0);
    // Column 1 is still Visible itself; it is hidden because its band is.
    EXPECT_TRUE(g.view->isColumnHidden(1));
}

TEST(GridRuntimeColumns, ValidatorRefusesValueWithItsTextAndLetsOthersThrough)
{
    ScopedDialogs dialogs;
    Grade g;
    g.view->BandsChanged();
    // Returning false refuses the value, and the text left in erro is what the dialog shows. The
    // limit itself passes: 6 is refused, 5 is stored.
    g.view->Columns[2].OnValidate = [](QVariant &v, QString &erro) {
        if (v.toDouble() > 5) {
            erro = QStringLiteral("demais");
            return false;
        }
        return true;
    };
    EXPECT_FALSE(g.view->SetCellValue(0, 2, 6));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("demais"));
    // The refused 6 never reached the field, which is still null from the appended record.
    EXPECT_TRUE(g.data.FieldByName("QUANTIDADE_2")->IsNull());
    EXPECT_TRUE(g.view->SetCellValue(0, 2, 5));
    EXPECT_EQ(g.data.FieldByName("QUANTIDADE_2")->AsFloat(), 5);
    // A column without a validator takes anything.
    EXPECT_TRUE(g.view->SetCellValue(0, 3, 99));
    EXPECT_EQ(g.data.FieldByName("QUANTIDADE_3")->AsFloat(), 99);
}

TEST(GridRuntimeColumns, HintShowsOncePerRowAndGoesAwayElsewhere)
{
    Grade g;
    g.data.Append();
    g.data.FieldByName("PRODUTO")->SetAsString("P2");
    g.data.Post();
    g.view->BandsChanged();
    g.grid.resize(600, 200);
    g.grid.show();
    // The mouse positions below come from visualRect, so the grid has to be shown and laid out
    // first.
    QApplication::processEvents();
    TGridHint hint(g.view);
    int pedidos = 0;
    // An empty text means no hint, so only column 1 has one, in either row.
    hint.HintText = [&](int, int coluna) {
        ++pedidos;
        return coluna == 1 ? QStringLiteral("dica") : QString();
    };
    auto centro = [&](int linha, int coluna) { return g.view->visualRect(g.view->model()->index(linha, coluna)).center(); };
    hint.MouseMove(centro(0, 1));
    EXPECT_EQ(hint.Shown(), QStringLiteral("dica"));
    EXPECT_EQ(hint.Row(), 0);
    // Two pixels aside is still the same cell, so the hint stays on row 0.
    hint.MouseMove(centro(0, 1) + QPoint(2, 0));
    EXPECT_EQ(hint.Row(), 0);
    hint.MouseMove(centro(1, 1));
    EXPECT_EQ(hint.Row(), 1);
    // Same row, but a column without text: the hint goes and Row() falls back to -1, so coming
    // back to column 1 has to bring it up again.
    hint.MouseMove(centro(1, 0));
    EXPECT_TRUE(hint.Shown().isEmpty());
    EXPECT_EQ(hint.Row(), -1);
    hint.MouseMove(centro(1, 1));
    EXPECT_EQ(hint.Row(), 1);
    hint.MouseLeave();
    EXPECT_TRUE(hint.Shown().isEmpty());
    EXPECT_EQ(hint.Row(), -1);
    EXPECT_GT(pedidos, 0);
}

}  // namespace
