// A drop-down list column of the grid suite's table view: the cell shows the text of the item
// whose key the field holds, and its editor lists the items and stores the chosen key (Null for
// the empty item).
#include "db/MemoryData.h"
#include "vcl/cxGrid.h"

#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

TEST(GridLookupColumn, TheCellShowsTheItemsTextAndTheEditorStoresItsKey)
{
    TRxMemoryData data;
    data.AddField("PRODUTO", TFieldType::String, 20);
    data.AddField("FORMATO", TFieldType::Float);
    data.Open();
    for (const QVariant &v : {QVariant(1), QVariant(), QVariant(7)}) {
        data.Append();
        data.FieldByName("PRODUTO")->SetAsString(QStringLiteral("Sal"));
        if (v.isValid())
            data.FieldByName("FORMATO")->SetAsFloat(v.toDouble());
        data.Post();
    }
    data.First();
    TDataSource source;
    source.SetDataSet(&data);
    TForm form;
    auto *grid = new TcxGrid(&form);
    TcxGridDBTableView *view = grid->AddView();
    view->AddColumn("PRODUTO", "Produto");
    TcxGridDBColumn &formato = view->AddColumn("FORMATO", "Formato", 120);
    formato.Editing = true;
    formato.LookupItems = {{QVariant(), QString()}, {1, QStringLiteral("ICMS Retido por ST")}, {2, QStringLiteral("Apurado na Entrada")}};
    view->SetDataSource(&source);
    view->ColumnsChanged();
    grid->resize(400, 200);
    form.resize(420, 240);
    form.show();
    QApplication::setActiveWindow(&form);

    EXPECT_EQ(view->ViewCellText(0, 1), QStringLiteral("ICMS Retido por ST"));
    EXPECT_EQ(view->ViewCellText(1, 1), QString());  // Null is the empty item
    EXPECT_EQ(view->ViewCellText(2, 1), QStringLiteral("7"));  // a key no item has shows itself

    // The editor lists the items on the stored key; the chosen item's key is what is stored.
    const QModelIndex cell = view->model()->index(0, 1);
    view->setCurrentIndex(cell);
    view->edit(cell);
    QApplication::processEvents();
    auto *combo = qobject_cast<QComboBox *>(view->indexWidget(cell) ? view->indexWidget(cell) : QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(2);
    view->itemDelegateForIndex(cell)->setModelData(combo, view->model(), cell);
    data.First();
    EXPECT_DOUBLE_EQ(data.FieldByName("FORMATO")->AsFloat(), 2);
    combo->setCurrentIndex(0);
    view->itemDelegateForIndex(cell)->setModelData(combo, view->model(), cell);
    if (data.State() != TDataSetState::dsBrowse)
        data.Post();
    data.First();
    EXPECT_TRUE(data.FieldByName("FORMATO")->IsNull());
}

}  // namespace
