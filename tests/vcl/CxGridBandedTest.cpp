// The banded table view on screen: the band captions stand above the column titles, over the
// columns of their bands.
#include "db/MemoryData.h"
#include "vcl/cxGridBanded.h"

#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Shows a grid with two bands and compares the geometry of the band strip, the column header and
// the rows, then the order of the columns on screen. The columns are added out of band order, so a
// view that ignored its bands would fail.
TEST(CxGridBanded, BandHeaderStandsAboveItsColumns)
{
    TRxMemoryData data;
    data.AddField("CODIGO", TFieldType::Float);
    data.AddField("NOME", TFieldType::String, 40);
    data.AddField("CIDADE", TFieldType::String, 40);
    data.Open();
    data.Append();
    data.FieldByName("CODIGO")->SetAsInteger(1);
    data.FieldByName("NOME")->SetAsString("Açougue");
    data.FieldByName("CIDADE")->SetAsString("Palmas");
    data.Post();
    TDataSource source;
    source.SetDataSet(&data);
    TcxGrid grid;
    TcxGridDBBandedTableView *view = AddBandedView(&grid);
    view->AddBand("Cliente");
    view->AddBand("Endereço");
    // Added first, so it keeps index 0 although its band comes second; CODIGO is 1 and NOME is 2.
    view->AddColumn(1, "CIDADE", "Cidade", 120);
    view->AddColumn(0, "CODIGO", "Código", 60);
    view->AddColumn(0, "NOME", "Nome", 150);
    view->SetDataSource(&source);
    view->BandsChanged();
    grid.resize(500, 200);
    grid.show();
    QApplication::processEvents();

    QHeaderView *h = view->horizontalHeader();
    QWidget *bands = nullptr;
    // The viewport may be a plain QWidget too, but it lies below the header, so the position test
    // leaves it out.
    for (QWidget *w : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->metaObject()->className() == QByteArray("QWidget") && w->geometry().bottom() < h->geometry().top() + 1 && w->height() > 0)
            bands = w;
    ASSERT_TRUE(bands);
    // QRect's bottom is top + height - 1: a strip of height 20 at 0 ends at 19 and touches a
    // header at 20.
    EXPECT_EQ(bands->geometry().bottom() + 1, h->geometry().top());
    EXPECT_EQ(h->geometry().bottom() + 1, view->viewport()->geometry().top());
    // Band by band: Código and Nome first, then Cidade.
    EXPECT_LT(h->sectionViewportPosition(1), h->sectionViewportPosition(2));
    EXPECT_LT(h->sectionViewportPosition(2), h->sectionViewportPosition(0));
    EXPECT_EQ(view->ViewCellText(0, 2), QStringLiteral("Açougue"));
}

}  // namespace
