// The grid suite's table view: check column posting at once, view order after its own filter
// and sort, footer counts, row colours.
#include "db/MemoryData.h"
#include "vcl/cxGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QToolTip>
#include <gtest/gtest.h>
#include <initializer_list>
#include <tuple>

namespace {

void clique(QWidget *w, const QPoint &p)
{
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A grid over a dataset showing the given fields, each captioned by its name.
struct GradeSobre {
    TDataSource source;
    TcxGridDBTableView view;
    GradeSobre(TDataSet &data, std::initializer_list<const char *> campos)
    {
        source.SetDataSet(&data);
        for (const char *c : campos)
            view.AddColumn(QString::fromLatin1(c), QString::fromLatin1(c));
        view.ColumnsChanged();
        view.SetDataSource(&source);
    }
    // The texts of a column, in view order.
    QStringList coluna(int c) const
    {
        QStringList v;
        for (int r = 0; r < view.ViewRowCount(); ++r)
            v << view.ViewCellText(r, c);
        return v;
    }
};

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

// A sort puts empty cells first going up and last going down, keeps the dataset's order among
// equal values either way, and sorts again with the values as they are after an edit.
TEST(CxGrid, SortPutsNullsFirstAndKeepsTiesInDatasetOrder)
{
    TRxMemoryData data;
    data.AddField("ROMANEIO", TFieldType::Float);
    data.AddField("PLACA", TFieldType::String, 8);
    data.AddField("PESO", TFieldType::Float);
    data.Open();
    const struct {
        int romaneio;
        const char *placa;  // nullptr: empty
        double peso;        // negative: empty
    } linhas[] = {{1, "bbb", 5}, {2, nullptr, 2.5}, {3, "aaa", -1}, {4, "bbb", 2.5}, {5, "ccc", 10}, {6, nullptr, 7}};
    for (const auto &l : linhas) {
        data.Append();
        data.FieldByName("ROMANEIO")->SetAsInteger(l.romaneio);
        if (l.placa)
            data.FieldByName("PLACA")->SetAsString(QString::fromLatin1(l.placa));
        if (l.peso >= 0)
            data.FieldByName("PESO")->SetAsFloat(l.peso);
        data.Post();
    }
    GradeSobre grade(data, {"ROMANEIO", "PLACA", "PESO"});
    TcxGridDBTableView &view = grade.view;
    const struct {
        int column;
        Qt::SortOrder order;
        QStringList expected;
    } casos[] = {
        // Empties first (2 before 6, their dataset order), then aaa, the two bbb as 1 then 4, ccc.
        {1, Qt::AscendingOrder, {"2", "6", "3", "1", "4", "5"}},
        // Reversed, but the two bbb and the two empties still in dataset order.
        {1, Qt::DescendingOrder, {"5", "1", "4", "3", "2", "6"}},
        // Numbers by value: the empty weight first, then 2.5 (2 then 4), 5, 7, 10.
        {2, Qt::AscendingOrder, {"3", "2", "4", "1", "6", "5"}},
        {2, Qt::DescendingOrder, {"5", "6", "1", "2", "4", "3"}},
    };
    for (const auto &c : casos) {
        view.SortBy(c.column, c.order);
        EXPECT_EQ(grade.coluna(0), c.expected) << c.column << " " << int(c.order);
    }
    // Load list 5's weight edited to the smallest: the next sort reads the new value.
    data.First();
    while (data.FieldByName("ROMANEIO")->AsInteger() != 5)
        data.Next();
    data.Edit();
    data.FieldByName("PESO")->SetAsFloat(1);
    data.Post();
    view.SortBy(2, Qt::AscendingOrder);
    EXPECT_EQ(grade.coluna(0), (QStringList{"3", "5", "2", "4", "1", "6"}));
}

// Walking the dataset moves the grid's current row without reading the rows again (no reset, so
// no new sort per move); a posted change still re-reads and re-sorts them.
TEST(CxGrid, MovingTheCurrentRowKeepsTheRowsAPostReadsThemAgain)
{
    TRxMemoryData data;
    data.AddField("ROMANEIO", TFieldType::Float);
    data.AddField("PESO", TFieldType::Float);
    data.Open();
    for (auto [r, p] : {std::pair{1, 30.0}, {2, 10.0}, {3, 20.0}}) {
        data.Append();
        data.FieldByName("ROMANEIO")->SetAsInteger(r);
        data.FieldByName("PESO")->SetAsFloat(p);
        data.Post();
    }
    GradeSobre grade(data, {"ROMANEIO", "PESO"});
    TcxGridDBTableView &view = grade.view;
    view.SortBy(1, Qt::AscendingOrder);
    int resets = 0;
    QObject::connect(view.model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    data.First();
    for (int passo = 0; passo < 3; ++passo) {
        EXPECT_EQ(view.ViewRowRecord(view.currentIndex().row()), data.currentRow()) << passo;
        data.Next();
    }
    data.Last();
    EXPECT_EQ(view.ViewRowRecord(view.currentIndex().row()), data.currentRow());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(grade.coluna(0), (QStringList{"2", "3", "1"}));

    // Load list 3 (the dataset's last row, current) weighs 5 now: first by weight after the post.
    data.Edit();
    data.FieldByName("PESO")->SetAsFloat(5);
    data.Post();
    EXPECT_GT(resets, 0);
    EXPECT_EQ(grade.coluna(0), (QStringList{"3", "2", "1"}));
}

// The row's text colour, the selection's own colours, a struck-out font and one column's button
// shown only in the rows that ask for it, with its hint and click.
TEST(CxGrid, RowLookSelectionStrikeOutAndTheColumnsButton)
{
    TRxMemoryData data;
    data.AddField("NOTA", TFieldType::Float);
    data.AddField("SITUACAO", TFieldType::String, 1);
    data.AddField("MDE", TFieldType::String, 20);
    data.Open();
    const struct {
        int nota;
        const char *situacao, *mde;
    } linhas[] = {{1, "O", "Sim/Confirmado"}, {2, "C", "Não"}, {3, "A", "Sim/Confirmado"}};
    for (const auto &l : linhas) {
        data.Append();
        data.FieldByName("NOTA")->SetAsInteger(l.nota);
        data.FieldByName("SITUACAO")->SetAsString(l.situacao);
        data.FieldByName("MDE")->SetAsString(QString::fromUtf8(l.mde));
        data.Post();
    }
    data.First();
    TDataSource source;
    source.SetDataSet(&data);
    TcxGridDBTableView view;
    view.AddColumn("NOTA", "Nota", 60);
    auto &mde = view.AddColumn("MDE", "MDe", 140);
    mde.ButtonVisible = [](TDataSet *ds, int record) {
        return ds->rowValue(record, ds->FieldByName("MDE")->Index()).toString() == QStringLiteral("Sim/Confirmado");
    };
    mde.ButtonHint = QStringLiteral("Histórico de Manifesto");
    QStringList clicadas;
    mde.OnButtonClick = [&](QObject *) { clicadas << data.FieldByName("NOTA")->AsString(); };
    view.ColumnsChanged();
    view.SetDataSource(&source);
    auto situacao = [](TDataSet *ds, int record) { return ds->rowValue(record, ds->FieldByName("SITUACAO")->Index()).toString(); };
    view.TextColor = [&](TDataSet *ds, int record) { return situacao(ds, record) == "O" ? QColor(Qt::darkMagenta) : QColor(Qt::black); };
    view.StrikeOut = [&](TDataSet *ds, int record) { return situacao(ds, record) == "C"; };
    view.SelectedColor = QColor(0, 0, 128);

    EXPECT_EQ(view.CellLook(0, 0, false).Text, QColor(Qt::darkMagenta));
    EXPECT_FALSE(view.CellLook(0, 0, false).Background.isValid());
    EXPECT_EQ(view.CellLook(0, 0, true).Text, QColor(Qt::white));
    EXPECT_EQ(view.CellLook(0, 0, true).Background, QColor(0, 0, 128));
    EXPECT_TRUE(view.CellLook(1, 0, false).StrikeOut);
    EXPECT_FALSE(view.CellLook(2, 0, false).StrikeOut);
    EXPECT_EQ((std::vector<bool>{view.CellLook(0, 1, false).Button, view.CellLook(1, 1, false).Button, view.CellLook(2, 1, false).Button}),
              (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(view.CellLook(0, 0, false).Button);  // only its own column

    // Drawn: the selected row's fill is navy, another row keeps the base colour.
    view.resize(320, 160);
    view.show();
    QApplication::processEvents();
    const QImage img = view.viewport()->grab().toImage();
    const QRect selecionada = view.visualRect(view.model()->index(0, 0));
    const QRect outra = view.visualRect(view.model()->index(2, 0));
    // The style may blend its focus frame into the fill by a few units.
    // Left of the right-aligned number: no text there.
    const QColor fundo(img.pixel(selecionada.left() + 3, selecionada.center().y()));
    EXPECT_LE(fundo.red(), 8);
    EXPECT_LE(fundo.green(), 8);
    EXPECT_NEAR(fundo.blue(), 128, 8);
    EXPECT_EQ(QColor(img.pixel(outra.right() - 2, outra.top() + 2)), view.palette().color(QPalette::Base));

    // The button of the third row: its hint, and a click that makes the row current first.
    const QRect celula = view.visualRect(view.model()->index(2, 1));
    const QPoint botao = TcxGridDBTableView::ButtonRect(celula).center();
    QHelpEvent dica(QEvent::ToolTip, botao, view.viewport()->mapToGlobal(botao));
    QApplication::sendEvent(view.viewport(), &dica);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Histórico de Manifesto"));
    clique(view.viewport(), botao);
    EXPECT_EQ(clicadas, QStringList{"3"});
    EXPECT_EQ(data.FieldByName("NOTA")->AsInteger(), 3);
    // Where no button shows, a click on the cell's right end only selects the row.
    const QRect semBotao = view.visualRect(view.model()->index(1, 1));
    clique(view.viewport(), TcxGridDBTableView::ButtonRect(semBotao).center());
    EXPECT_EQ(clicadas, QStringList{"3"});
    EXPECT_FALSE(view.ClickButton(1, 1));
    EXPECT_TRUE(view.ClickButton(0, 1));
    EXPECT_EQ(clicadas, (QStringList{"3", "1"}));
}

// The rows' header measures each text once: its width is the plain header's for the same rows,
// and follows a longer label and a larger font.
TEST(CxGrid, RowHeaderMeasuresAsThePlainHeader)
{
    TcxGridDBTableView view;
    QStandardItemModel linhas(300, 1);
    view.verticalHeader()->setModel(&linhas);
    QHeaderView simples(Qt::Vertical);
    simples.setModel(&linhas);
    auto confere = [&](const char *quando) {
        SCOPED_TRACE(quando);
        simples.setFont(view.verticalHeader()->font());
        EXPECT_EQ(view.verticalHeader()->sizeHint(), simples.sizeHint());
        for (const int s : {0, 7, 150, 299})
            EXPECT_EQ(view.verticalHeader()->sectionSizeHint(s), simples.sectionSizeHint(s)) << s;
    };
    confere("numbers");
    QStringList rotulos;
    for (int r = 0; r < 300; ++r)
        rotulos << (r == 299 ? QStringLiteral("a much longer label") : QString());
    linhas.setVerticalHeaderLabels(rotulos);
    confere("labels");
    QFont maior = view.verticalHeader()->font();
    maior.setPointSizeF(maior.pointSizeF() * 2);
    view.verticalHeader()->setFont(maior);
    confere("font");
}

// Grouped by two columns: a group row per text, in the order the texts first come in the rows,
// each followed by its rows; the grouped columns leave the rows and the footer counts data rows.
TEST(CxGrid, GroupRowsByTwoColumnsInTheRowsOrder)
{
    TRxMemoryData data;
    data.AddField("PEDIDO", TFieldType::String, 20);
    data.AddField("NOTA", TFieldType::String, 20);
    data.AddField("PRODUTO", TFieldType::Float);
    data.Open();
    // Order B comes first in the rows, and its note 7 comes back after note 8.
    for (auto [p, n, c] : {std::tuple{"B", "8", 1}, {"B", "7", 2}, {"A", "7", 3}, {"B", "8", 4}}) {
        data.Append();
        data.FieldByName("PEDIDO")->SetAsString(p);
        data.FieldByName("NOTA")->SetAsString(n);
        data.FieldByName("PRODUTO")->SetAsInteger(c);
        data.Post();
    }
    GradeSobre g(data, {"PEDIDO", "NOTA", "PRODUTO"});
    g.view.Columns[0].Caption = "Pedido:";
    g.view.Columns[0].GroupIndex = 0;
    g.view.Columns[1].Caption = "Nota";
    g.view.Columns[1].GroupIndex = 1;
    g.view.Columns[2].FooterKind = TcxSummaryKind::skCount;
    g.view.ColumnsChanged();

    QStringList linhas;
    for (int r = 0; r < g.view.ViewRowCount(); ++r)
        linhas << (g.view.ViewRowIsGroup(r) ? QStringLiteral("%1|%2").arg(g.view.ViewGroupLevel(r)).arg(g.view.ViewGroupText(r))
                                             : g.view.ViewCellText(r, 2));
    EXPECT_EQ(linhas, (QStringList{"0|Pedido: B", "1|Nota 8", "1", "4", "1|Nota 7", "2", "0|Pedido: A", "1|Nota 7", "3"}));
    EXPECT_EQ(g.view.ViewRowRecord(0), -1);
    EXPECT_EQ(g.view.ViewRowRecord(2), 0);
    EXPECT_EQ(g.view.ViewRecords(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_TRUE(g.view.isColumnHidden(0));
    EXPECT_TRUE(g.view.isColumnHidden(1));
    EXPECT_FALSE(g.view.isColumnHidden(2));
    EXPECT_EQ(g.view.columnSpan(0, 2), 1);  // the one column shown: nothing to span
    EXPECT_EQ(g.view.FooterText(2), QStringLiteral("4"));

    // A group row made current leaves the dataset where it is; a data row moves it.
    data.First();
    g.view.setCurrentIndex(g.view.model()->index(4, 2));
    EXPECT_EQ(data.currentRow(), 0);
    g.view.setCurrentIndex(g.view.model()->index(5, 2));
    EXPECT_EQ(data.currentRow(), 1);
    EXPECT_FALSE(g.view.SetCellValue(0, 2, 9));

    // Ungrouped again: the plain rows, every column back.
    g.view.Columns[0].GroupIndex = -1;
    g.view.Columns[1].GroupIndex = -1;
    g.view.ColumnsChanged();
    EXPECT_EQ(g.coluna(2), (QStringList{"1", "2", "3", "4"}));
    EXPECT_FALSE(g.view.isColumnHidden(0));
}

}  // namespace
