// The grid suite's table view: check column posting at once, view order after its own filter
// and sort, footer counts, row colours.
#include "db/MemoryData.h"
#include "vcl/cxGrid.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

TEST(CxGrid, ViewOrderChecksAndFooter)
{
    TRxMemoryData data;
    data.AddField("ROMANEIO", TFieldType::Float);
    data.AddField("TIPO", TFieldType::String, 1);
    data.AddField("SELECAO_EDOC", TFieldType::Float);
    data.Open();
    for (auto [r, t] : {std::pair{30, "A"}, {10, "P"}, {20, "A"}, {40, "F"}}) {
        data.Append();
        data.FieldByName("ROMANEIO")->SetAsInteger(r);
        data.FieldByName("TIPO")->SetAsString(t);
        data.FieldByName("SELECAO_EDOC")->SetAsInteger(0);
        data.Post();
    }
    TDataSource source;
    source.SetDataSet(&data);
    TcxGridDBTableView view;
    auto &sel = view.AddColumn("SELECAO_EDOC", "");
    sel.CheckBox = true;
    auto &rom = view.AddColumn("ROMANEIO", "Romaneio");
    rom.FooterKind = TcxSummaryKind::skCount;
    rom.FooterFormat = "Total:,0";
    view.AddColumn("TIPO", "Tipo");
    view.ColumnsChanged();
    view.SetDataSource(&source);

    view.ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("TIPO")->Index()).toString() != "F"; };
    view.RefreshFilter();
    view.SortBy(1, Qt::AscendingOrder);
    ASSERT_EQ(view.ViewRowCount(), 3);
    QStringList order;
    for (int r = 0; r < view.ViewRowCount(); ++r)
        order << view.ViewCellText(r, 1);
    EXPECT_EQ(order, (QStringList{"10", "20", "30"}));
    EXPECT_EQ(view.FooterText(1), QStringLiteral("Total:3"));

    view.ToggleCheck(0, 0);  // posts at once
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    data.GotoBookmark(view.ViewRowBookmark(0));
    EXPECT_EQ(data.FieldByName("ROMANEIO")->AsInteger(), 10);
    EXPECT_EQ(data.FieldByName("SELECAO_EDOC")->AsInteger(), 1);
    view.ToggleCheck(0, 0);
    EXPECT_EQ(data.FieldByName("SELECAO_EDOC")->AsInteger(), 0);

    view.RowColor = [](TDataSet *ds, int row) {
        return ds->rowValue(row, ds->FieldByName("TIPO")->Index()).toString() == "A" ? QColor(Qt::blue) : QColor();
    };
    const QModelIndex second = view.model()->index(1, 1);  // romaneio 20, "A"
    EXPECT_EQ(view.model()->data(second, Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
}

TEST(CxGrid, HeaderClicksSortAndReverseUnlessTheScreenTakesThem)
{
    TRxMemoryData data;
    data.AddField("ROMANEIO", TFieldType::Float);
    data.AddField("PLACA", TFieldType::String, 8);
    data.Open();
    for (auto [r, p] : {std::pair{30, "BBB"}, {10, "CCC"}, {20, "AAA"}}) {
        data.Append();
        data.FieldByName("ROMANEIO")->SetAsInteger(r);
        data.FieldByName("PLACA")->SetAsString(p);
        data.Post();
    }
    TDataSource source;
    source.SetDataSet(&data);
    TcxGridDBTableView view;
    view.AddColumn("ROMANEIO", "Romaneio");
    view.AddColumn("PLACA", "Placa");
    view.ColumnsChanged();
    view.SetDataSource(&source);
    auto column = [&view](int c) {
        QStringList v;
        for (int r = 0; r < view.ViewRowCount(); ++r)
            v << view.ViewCellText(r, c);
        return v;
    };
    const struct {
        int section;
        QStringList romaneios;
        Qt::SortOrder indicator;
    } clicks[] = {{0, {"10", "20", "30"}, Qt::AscendingOrder},
                  {0, {"30", "20", "10"}, Qt::DescendingOrder},
                  {0, {"10", "20", "30"}, Qt::AscendingOrder},
                  {1, {"20", "30", "10"}, Qt::AscendingOrder}};
    for (const auto &c : clicks) {
        emit view.horizontalHeader()->sectionClicked(c.section);
        EXPECT_EQ(column(0), c.romaneios) << c.section;
        EXPECT_TRUE(view.horizontalHeader()->isSortIndicatorShown());
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), c.section);
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorOrder(), c.indicator);
    }
    // The focused record stays the dataset's current one through a sort.
    data.First();
    EXPECT_EQ(view.ViewRowRecord(view.currentIndex().row()), data.currentRow());

    // A screen that handles title clicks keeps the order it has.
    int handled = -1;
    view.OnTitleClick = [&handled](QObject *, int col) { handled = col; };
    emit view.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(column(0), (QStringList{"20", "30", "10"}));
}

}  // namespace
