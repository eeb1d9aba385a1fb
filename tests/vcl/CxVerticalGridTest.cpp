// The vertical grid: one record shown as one row per field, captions on the left, hidden rows
// left out, display formats of the row or else of the field, following the current record, and
// never editing, inserting or deleting.
#include "db/MemoryData.h"
#include "vcl/Forms.h"
#include "vcl/cxVerticalGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture: SetUp fills a memory dataset with two records, hangs six rows on
// a grid and binds that grid last through the data source. The tests then move, close or empty the
// dataset and read the grid back through captions() and texts(), which cover the visible rows in
// order. The grid is created with the form as its parent, and the form is declared after the
// dataset and the source, so it is destroyed before the objects the grid reads.
class VerticalGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.AddField("CODIGO", TFieldType::Float);
        data.AddField("NOME", TFieldType::String, 30);
        data.AddField("ALIQUOTA", TFieldType::Float);
        data.AddField("DATA_CRIACAO", TFieldType::DateTime);
        data.AddField("OCULTO", TFieldType::Float);
        data.Open();
        linha(7, QStringLiteral("Compra"), 1234.5, QDateTime(QDate(2026, 3, 4), QTime(9, 5, 30)), 1);
        // The empty QVariants leave ALIQUOTA and DATA_CRIACAO null, which the test of the second
        // record relies on.
        linha(8, QStringLiteral("Transferência"), QVariant(), QVariant(), 2);
        // Appending has moved the cursor, and the tests expect to start on the record with CODIGO
        // 7.
        data.First();
        source.SetDataSet(&data);
        grid = new TcxDBVerticalGrid(&form);
        grid->AddRow(QStringLiteral("CODIGO"), QStringLiteral("Código Regra"));
        grid->AddRow(QStringLiteral("NOME"), QStringLiteral("Categoria"));
        grid->AddRow(QStringLiteral("OCULTO"), QStringLiteral("Oculto")).Visible = false;
        // The two sections are for positive and negative values: 1234.5 comes out as 1.234,50.
        grid->AddRow(QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota")).DisplayFormat = QStringLiteral(",0.00;-,0.00");
        grid->AddRow(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação")).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:mm");
        // No field of this name was added to the dataset, so the row keeps its caption and its
        // text stays empty.
        grid->AddRow(QStringLiteral("SEM_CAMPO"), QStringLiteral("Sem campo"));
        grid->SetDataSource(&source);
    }
    // Appends and posts one record. The rate and the date go in as variants through SetValue so
    // that a caller can pass a null, which the typed setters used for the other fields have no way
    // to express.
    void linha(double codigo, const QString &nome, const QVariant &aliquota, const QVariant &data_, double oculto)
    {
        data.Append();
        data.FieldByName("CODIGO")->SetAsFloat(codigo);
        data.FieldByName("NOME")->SetAsString(nome);
        data.FieldByName("ALIQUOTA")->SetValue(aliquota);
        data.FieldByName("DATA_CRIACAO")->SetValue(data_);
        data.FieldByName("OCULTO")->SetAsFloat(oculto);
        data.Post();
    }
    QStringList captions()
    {
        QStringList l;
        for (int r = 0; r < grid->VisibleRowCount(); ++r)
            l << grid->VisibleCaption(r);
        return l;
    }
    QStringList texts()
    {
        QStringList l;
        for (int r = 0; r < grid->VisibleRowCount(); ++r)
            l << grid->VisibleText(r);
        return l;
    }
    TRxMemoryData data;
    TDataSource source;
    TForm form;
    TcxDBVerticalGrid *grid = nullptr;
};

TEST_F(VerticalGrid, ShowsTheCurrentRecordOneRowPerVisibleFieldWithItsFormat)
{
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Código Regra"), QStringLiteral("Categoria"), QStringLiteral("Alíquota"),
                                       QStringLiteral("Data Criação"), QStringLiteral("Sem campo")}));
    // Row formats: two decimals with the thousands point, the date to the minute.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("7"), QStringLiteral("Compra"), QStringLiteral("1.234,50"), QStringLiteral("04/03/2026 09:05"), QString()}));
    // The hidden row is still there and still reads its field.
    EXPECT_EQ(grid->RowText(grid->RowIndex(QStringLiteral("OCULTO"))), QStringLiteral("1"));

    // The next record: nulls show empty.
    data.Next();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("8"), QStringLiteral("Transferência"), QString(), QString(), QString()}));

    // Without a row format the field's own display format applies.
    grid->Rows[size_t(grid->RowIndex(QStringLiteral("ALIQUOTA")))].DisplayFormat.clear();
    data.FieldByName("ALIQUOTA")->DisplayFormat = QStringLiteral("#,0.000");
    data.First();
    // Formats and visibility are written straight into the members of the row and the field, so
    // the grid is told before it is read again.
    grid->RowsChanged();
    // Position 2 counts visible rows only: ALIQUOTA is the fourth row added, but the hidden OCULTO
    // before it is skipped.
    EXPECT_EQ(grid->VisibleText(2), QStringLiteral("1.234,500"));

    // A row shown again comes back in its place.
    grid->Rows[size_t(grid->RowIndex(QStringLiteral("OCULTO")))].Visible = true;
    grid->RowsChanged();
    EXPECT_EQ(captions().at(2), QStringLiteral("Oculto"));
}

TEST_F(VerticalGrid, AnEmptyOrClosedDatasetShowsTheCaptionsWithNoValues)
{
    data.Close();
    EXPECT_EQ(captions().size(), 5);
    EXPECT_EQ(texts(), QStringList(5, QString()));
    data.Open();
    data.First();
    // Covers the second case, a dataset that is open but has no records; the loop makes no
    // assumption about how many survived the close.
    while (!data.IsEmpty())
        data.Delete();
    EXPECT_EQ(texts(), QStringList(5, QString()));
}

TEST_F(VerticalGrid, NeverEditsInsertsOrDeletes)
{
    form.resize(400, 300);
    grid->resize(380, 280);
    form.show();
    QApplication::setActiveWindow(&form);
    grid->setFocus();
    for (int r = 0; r < grid->VisibleRowCount(); ++r)
        EXPECT_FALSE(grid->item(r, 1)->flags() & Qt::ItemIsEditable) << r;
    const QModelIndex celula = grid->model()->index(1, 1);
    grid->setCurrentIndex(celula);
    // Asks for an editor directly, without relying on a key or a click; a null indexWidget
    // afterwards shows that none was opened on the cell.
    grid->edit(celula);
    QApplication::processEvents();
    EXPECT_EQ(grid->indexWidget(celula), nullptr);
    // Delete goes with Ctrl, and the letter carries its text, as a key that would start typing
    // into a cell does.
    for (const int tecla : {int(Qt::Key_Insert), int(Qt::Key_Delete), int(Qt::Key_F2), int(Qt::Key_A)}) {
        QKeyEvent aperta(QEvent::KeyPress, tecla, tecla == Qt::Key_Delete ? Qt::ControlModifier : Qt::NoModifier,
                         tecla == Qt::Key_A ? QStringLiteral("a") : QString());
        QApplication::sendEvent(grid, &aperta);
    }
    QApplication::processEvents();
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.FieldByName("NOME")->AsString(), QStringLiteral("Compra"));
}

}  // namespace
