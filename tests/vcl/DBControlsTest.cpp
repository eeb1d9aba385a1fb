// Data-aware controls and the data grid over an in-memory dataset.
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Three posted records, a data source and a shown form are set up anew for each test, which then
// creates the controls it needs on that form. Data is followed in both directions: moving or
// writing the dataset must change what a control shows, and typing, leaving a control or selecting
// a grid row must reach the dataset. The controls have the form as their parent, and it is
// declared last so that they go before the source and the dataset. The lookup combo test at the
// end stands apart from the fixture, because it needs two datasets, one for the list and one for
// the bound value.
struct DBControls : ::testing::Test {
    void SetUp() override
    {
        data.AddField("CODIGO", TFieldType::Float);
        data.AddField("NOME", TFieldType::String, 40);
        data.AddField("ATIVO", TFieldType::Float);
        data.Open();
        // The first element spells out std::tuple so that the type of the list can be deduced; the
        // other two braces are then converted to it.
        for (auto [c, n, a] : {std::tuple{1, "Açougue", 1}, {2, "Mercado", 0}, {3, "Frigorífico", 1}}) {
            data.Append();
            data.FieldByName("CODIGO")->SetAsInteger(c);
            data.FieldByName("NOME")->SetAsString(QString::fromUtf8(n));
            data.FieldByName("ATIVO")->SetAsInteger(a);
            data.Post();
        }
        data.First();
        source.SetDataSet(&data);
        form.show();
    }
    TRxMemoryData data;
    TDataSource source;
    TForm form;
};

TEST_F(DBControls, EditShowsTheFieldAndHandsItsTextOverBeforeTheExitHandler)
{
    auto *edit = new TDBEdit(&form);
    auto *other = new TEdit(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    EXPECT_EQ(edit->text(), QStringLiteral("Açougue"));
    QString seenInField;
    // The handler reads the field, not the edit, so it captures the new name only if the text was
    // handed over before OnExit ran.
    edit->OnExit = [&](QObject *) { seenInField = data.FieldByName("NOME")->AsString(); };
    form.SetActiveControl(edit);
    edit->setText("Açougue Central");
    EXPECT_EQ(data.State(), TDataSetState::dsEdit);  // typing starts the edit
    form.SetActiveControl(other);
    EXPECT_EQ(seenInField, QStringLiteral("Açougue Central"));
    data.Post();
    data.Next();
    EXPECT_EQ(edit->text(), QStringLiteral("Mercado"));  // scrolling shows the next record
    data.First();
    EXPECT_EQ(edit->text(), QStringLiteral("Açougue Central"));
}

TEST_F(DBControls, PendingEditsReachTheFieldBeforeAPost)
{
    auto *edit = new TDBEdit(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    auto *check = new TDBCheckBox(&form, "Ativo");
    check->SetDataSource(&source);
    check->SetDataField("ATIVO");
    EXPECT_TRUE(check->isChecked());
    edit->setText("Outro nome");
    // Both controls now hold changes not yet posted, one as text and one as a check mark, and a
    // single Post must store the two.
    check->setChecked(false);
    data.Post();  // the edit never lost the focus: the post asks for its text
    EXPECT_EQ(data.FieldByName("NOME")->AsString(), QStringLiteral("Outro nome"));
    EXPECT_EQ(data.FieldByName("ATIVO")->AsInteger(), 0);
}

TEST_F(DBControls, ReadOnlyFieldsMakeReadOnlyEdits)
{
    // The field is made read-only before the edit is bound, so binding alone has to pick it up.
    data.FieldByName("CODIGO")->ReadOnly = true;
    auto *edit = new TDBEdit(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("CODIGO");
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(DBControls, AnEditsOwnReadOnlyOutlivesTheRecordsChanges)
{
    auto *edit = new TDBEdit(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    edit->SetReadOnly(true);
    data.Edit();
    data.FieldByName("NOME")->SetAsString("Outro");  // the refresh that follows keeps it read-only
    EXPECT_TRUE(edit->isReadOnly());
    // Moving to another record refreshes the edit a second time, now by a scroll and not by a
    // write to the field.
    data.Next();
    EXPECT_TRUE(edit->isReadOnly());
    edit->SetReadOnly(false);
    EXPECT_FALSE(edit->isReadOnly());
    data.FieldByName("NOME")->ReadOnly = true;
    // The field's flag was changed after binding; the move to the first record makes the edit take
    // it up, although its own flag is now off.
    data.First();
    EXPECT_TRUE(edit->isReadOnly()) << "a read-only field still wins";
}

TEST_F(DBControls, GridFollowsTheDatasetAndSelectsRowsInListOrder)
{
    auto *grid = new TDBGrid(&form);
    grid->AddColumn("NOME", "Cliente");
    grid->AddColumn("CODIGO", "Código");
    grid->SetDataSource(&source);
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->CellText(2, 0), QStringLiteral("Frigorífico"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cliente"));
    // Model rows count from 0 and RecNo from 1, so selecting row 1 must put the dataset on record
    // 2.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(data.RecNo(), 2);
    data.Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);

    grid->SetMultiSelect(true);
    // Moving the current cell may have left a row selected, which would add a bookmark to the two
    // expected.
    grid->selectionModel()->clearSelection();
    grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 2 was selected first and row 0 second; the bookmarks must still come in list order, so
    // marks[0] leads to the record with CODIGO 1.
    grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto marks = grid->SelectedRows();
    ASSERT_EQ(marks.size(), 2u);
    data.GotoBookmark(marks[0]);
    EXPECT_EQ(data.FieldByName("CODIGO")->AsInteger(), 1);

    // A column's own colour paints its cells; a row colour goes over it, the other columns keep the grid's.
    const auto fundo = [grid](int row, int column) { return grid->model()->data(grid->model()->index(row, column), Qt::BackgroundRole); };
    grid->Columns[1].Color = QColor(253, 255, 224);
    EXPECT_EQ(fundo(0, 1).value<QColor>(), QColor(253, 255, 224));
    // An invalid variant means the model names no background, and the view paints its usual one.
    EXPECT_FALSE(fundo(0, 0).isValid());
    // Returns red for a row whose ATIVO is 0 and an invalid colour otherwise. Of the three records
    // only Mercado, row 1, has 0: both of its cells turn red, the coloured CODIGO column included,
    // while row 0 keeps the column's own colour.
    grid->RowColor = [](TDataSet *ds, int row) {
        return ds->rowValue(row, ds->FieldByName("ATIVO")->Index()).toInt() == 0 ? QColor(Qt::red) : QColor();
    };
    EXPECT_EQ(fundo(1, 0).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(fundo(1, 1).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(fundo(0, 1).value<QColor>(), QColor(253, 255, 224));
    int clicked = -1;
    grid->OnTitleClick = [&](QObject *, int column) { clicked = column; };
    // Emits the header's signal directly in place of a mouse click; the handler must receive the
    // index of the clicked column.
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, 1);

    // A grid without designed columns shows the dataset's fields.
    auto *plain = new TDBGrid(&form);
    plain->SetDataSource(&source);
    // One column for each of CODIGO, NOME and ATIVO, with no AddColumn call.
    EXPECT_EQ(plain->ColumnCount(), 3);
}

}  // namespace

namespace {

TEST(DBLookupCombo, AListReadAgainStillShowsTheFieldsValue)
{
    // The freight modalities, read again when the form shows: the load list's 1 stays shown.
    TRxMemoryData lista;
    lista.AddField("CODIGO", TFieldType::Float);
    lista.AddField("DESCRICAO", TFieldType::String, 60);
    lista.Open();
    for (auto [c, d] : {std::pair{0, "0 - CIF"}, {1, "1 - FOB"}, {9, "9 - Sem Ocorrência"}}) {
        lista.Append();
        lista.FieldByName("CODIGO")->SetAsInteger(c);
        lista.FieldByName("DESCRICAO")->SetAsString(QString::fromUtf8(d));
        lista.Post();
    }
    TDataSource fonteLista;
    fonteLista.SetDataSet(&lista);
    TRxMemoryData romaneio;
    romaneio.AddField("MODALIDADE", TFieldType::Float);
    romaneio.Open();
    romaneio.Append();
    romaneio.FieldByName("MODALIDADE")->SetAsInteger(1);
    romaneio.Post();
    TDataSource fonte;
    fonte.SetDataSet(&romaneio);
    // Declared after both datasets and their sources, so the combo is destroyed with the form
    // while they still exist.
    TForm form;
    auto *combo = new TDBLookupComboBox(&form);
    // The list source and its key and display fields are in place before the field is bound, so
    // the value 1 can be looked up at once and shown as "1 - FOB".
    combo->ListSource = &fonteLista;
    combo->KeyField = QStringLiteral("CODIGO");
    combo->ListField = QStringLiteral("DESCRICAO");
    combo->SetDataSource(&fonte);
    combo->SetDataField("MODALIDADE");
    EXPECT_EQ(combo->currentText(), QStringLiteral("1 - FOB"));
    combo->reloadList();
    EXPECT_EQ(combo->currentText(), QStringLiteral("1 - FOB"));
    // Refilling a combo can change its current item, and a change taken for the user's choice
    // would have put the bound dataset into edit.
    EXPECT_EQ(romaneio.State(), TDataSetState::dsBrowse) << "reading the list is no change of the user's";
}

}  // namespace
