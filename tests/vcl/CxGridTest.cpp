// The grid suite's table view: check column posting at once, view order after its own filter
// and sort, footer counts, row colours.
#include "db/MemoryData.h"
#include "vcl/cxGrid.h"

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

}  // namespace
