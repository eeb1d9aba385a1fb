// A user typing into the grid suite's table view: the first key on a selected cell opens its
// editor with that key, Enter and Tab hand the value to the field and go to the next cell that
// takes typing, a refused post shows the stored row again, and a value that is not a number is
// told in Portuguese with the editor kept open.
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

#include "ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct GridViewTyping : ::testing::Test {
    void SetUp() override
    {
        data.AddField("PRODUTO", TFieldType::String, 20);
        data.AddField("QUANTIDADE", TFieldType::Float);
        data.AddField("UND", TFieldType::String, 4);
        data.AddField("PESO", TFieldType::Float);
        data.Open();
        for (const char *p : {"Traseiro", "Picanha", "Costela"}) {
            data.Append();
            data.FieldByName("PRODUTO")->SetAsString(QString::fromLatin1(p));
            data.FieldByName("UND")->SetAsString(QStringLiteral("KG"));
            data.Post();
        }
        data.First();
        source.SetDataSet(&data);
        grid = new TcxGrid(&form);
        view = grid->AddView();
        view->AddColumn("PRODUTO", "Produto");
        view->AddColumn("QUANTIDADE", "Quantidade").Editing = true;
        view->AddColumn("UND", "Und");
        view->AddColumn("PESO", "Peso").Editing = true;
        view->SetDataSource(&source);
        view->ColumnsChanged();
        grid->resize(400, 200);
        form.resize(420, 240);
        form.show();
        QApplication::setActiveWindow(&form);
        form.SetActiveControl(view);
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
        Application()->OnException = [this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                errors << QString::fromUtf8(x.what());
            }
        };
    }
    void TearDown() override
    {
        Application()->OnException = nullptr;
        setDialogsService(nullptr);
    }
    void select(int row, int column) { view->setCurrentIndex(view->model()->index(row, column)); }
    static void key(int k, const QString &text = QString())
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "the focus went nowhere";
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        if (QApplication::focusWidget())
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        QApplication::processEvents();
    }
    static void type(const QString &text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
    }
    QWidget *editor() const
    {
        QWidget *f = QApplication::focusWidget();
        return f && view->viewport()->isAncestorOf(f) ? f : nullptr;
    }
    TRxMemoryData data;
    TDataSource source;
    TForm form;
    TcxGrid *grid = nullptr;
    TcxGridDBTableView *view = nullptr;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QStringList errors;
};

TEST_F(GridViewTyping, TheFirstKeyOpensTheCellAndEnterOrTabGoOnToTheNextTypedCell)
{
    // From "Quantidade" the next cell that takes typing is "Peso" ("Und" is read only); from "Peso"
    // it is the next row's "Quantidade", and leaving the row posts it.
    const struct {
        Qt::Key leave;
        const char *text;
    } cases[] = {{Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}};
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text[0] == '\r' ? "Enter" : "Tab");
        select(row, 1);
        type(QStringLiteral("12,5"));
        ASSERT_NE(editor(), nullptr) << "the first key opens the cell's editor";
        key(c.leave, QString::fromLatin1(c.text));
        EXPECT_EQ(editor(), nullptr);
        EXPECT_DOUBLE_EQ(data.FieldByName("QUANTIDADE")->AsFloat(), 12.5);
        EXPECT_EQ(view->currentIndex().row(), row);
        EXPECT_EQ(view->currentIndex().column(), 3);
        EXPECT_EQ(QApplication::focusWidget(), view) << "the grid keeps the keyboard";
        type(QStringLiteral("300"));
        key(c.leave, QString::fromLatin1(c.text));
        EXPECT_EQ(view->currentIndex().row(), row + 1);
        EXPECT_EQ(view->currentIndex().column(), 1);
        EXPECT_EQ(data.State(), TDataSetState::dsBrowse) << "leaving the row posted it";
        EXPECT_EQ(view->ViewCellText(row, 3), QStringLiteral("300"));
        ++row;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridViewTyping, ARefusedPostShowsTheStoredRowAgainWithTheGridFocused)
{
    data.BeforePost = [](TDataSet *ds) {
        if (ds->FieldByName("PESO")->AsFloat() > 600) {
            MessageBox(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"), QStringLiteral("Aviso"), MB_OK);
            Abort();
        }
    };
    select(0, 3);
    type(QStringLiteral("700"));
    key(Qt::Key_Return, QStringLiteral("\r"));  // on to the next row: the post is refused
    QApplication::processEvents();
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(data.FieldByName("PESO")->IsNull());
    EXPECT_EQ(view->ViewCellText(0, 3), QString()) << "never a value that was not stored";
    EXPECT_EQ(view->currentIndex().row(), 0) << "the refused row stays current";
    EXPECT_EQ(QApplication::focusWidget(), view);
    // A value the check lets through is stored and shown.
    select(0, 3);
    type(QStringLiteral("600"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    data.First();
    EXPECT_DOUBLE_EQ(data.FieldByName("PESO")->AsFloat(), 600);
    EXPECT_EQ(view->ViewCellText(0, 3), QStringLiteral("600"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("limite de Crédito")));
}

TEST_F(GridViewTyping, TextThatIsNoNumberIsToldInPortugueseAndTheCellStaysOpen)
{
    select(1, 1);
    type(QStringLiteral("abc"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("'abc' não é um valor numérico válido"));
    ASSERT_NE(editor(), nullptr) << "the editor stays for another value";
    EXPECT_EQ(qobject_cast<QLineEdit *>(editor())->text(), QStringLiteral("abc"));
    EXPECT_EQ(view->currentIndex().column(), 1);
    EXPECT_TRUE(data.FieldByName("QUANTIDADE")->IsNull());
}

}  // namespace

namespace {

// A column's button key in its cell editor and the view's own key handler: F3 in "Produto"
// (button column with F3) runs its button once, with the typed text left out of the field;
// in "Quantidade" (no button) nothing runs and the editor keeps the key; the view's handler sees
// the column being edited and takes a key by zeroing it.
TEST_F(GridViewTyping, TheButtonKeyInACellEditorRunsItsColumnsButtonOnce)
{
    view->Columns[0].Editing = true;
    view->Columns[0].ButtonVisible = [](TDataSet *, int) { return true; };
    view->Columns[0].ButtonClickKey = Qt::Key_F3;
    int cliques = 0;
    view->Columns[0].OnButtonClick = [&](QObject *) {
        ++cliques;
        data.Edit();
        data.FieldByName("PRODUTO")->SetAsString(QStringLiteral("Acém"));
        data.Post();
    };
    QList<std::pair<int, int>> vistas;  // (column, key) seen by the view's handler
    view->OnEditKeyDown = [&](TcxGridDBTableView *, int coluna, int &tecla, Qt::KeyboardModifiers) {
        vistas << std::make_pair(coluna, tecla);
        if (tecla == Qt::Key_F4)
            tecla = 0;
    };
    select(1, 0);
    type(QStringLiteral("xy"));
    ASSERT_NE(editor(), nullptr);
    key(Qt::Key_F3);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(editor(), nullptr) << "the button closed the editor";
    EXPECT_EQ(data.FieldByName("PRODUTO")->AsString(), QStringLiteral("Acém")) << "the typed text never reached the field";
    EXPECT_EQ(data.currentRow(), 1);

    select(1, 1);
    type(QStringLiteral("5"));
    ASSERT_NE(editor(), nullptr);
    key(Qt::Key_F3);
    EXPECT_EQ(cliques, 1) << "a column without a button does nothing";
    ASSERT_NE(editor(), nullptr) << "and its editor stays";
    key(Qt::Key_F4);
    EXPECT_EQ(vistas.back(), std::make_pair(1, int(Qt::Key_F4)));
    EXPECT_TRUE(vistas.contains(std::make_pair(0, int(Qt::Key_F3))));
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_DOUBLE_EQ(data.FieldByName("QUANTIDADE")->AsFloat(), 5);

    // Taken by the handler: the column's own key runs nothing.
    view->OnEditKeyDown = [&](TcxGridDBTableView *, int, int &tecla, Qt::KeyboardModifiers) { tecla = 0; };
    select(2, 0);
    type(QStringLiteral("z"));
    key(Qt::Key_F3);
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Editing and focusing switched at run time, for every row: a column out of editing takes no
// typing and Enter passes it by; a column out of focusing hands the current cell on.
TEST_F(GridViewTyping, ColumnEditingAndFocusingSwitchedWhileShown)
{
    view->SetColumnEditing(3, false);
    EXPECT_FALSE(view->model()->flags(view->model()->index(2, 3)) & Qt::ItemIsEditable);
    select(0, 1);
    type(QStringLiteral("7"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->currentIndex().row(), 1) << "\"Peso\" no longer takes typing";
    EXPECT_EQ(view->currentIndex().column(), 1);
    view->SetColumnEditing(3, true);
    EXPECT_TRUE(view->model()->flags(view->model()->index(2, 3)) & Qt::ItemIsEditable);

    view->SetColumnFocusing(1, false);
    EXPECT_EQ(view->currentIndex().column(), 3) << "the current cell went on to \"Peso\"";
    EXPECT_FALSE(view->model()->flags(view->model()->index(0, 1)) & Qt::ItemIsEditable);
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(view->currentIndex().column(), 3) << "\"Quantidade\" is passed by";
    view->SetColumnFocusing(1, true);
    EXPECT_TRUE(view->model()->flags(view->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

TEST_F(GridViewTyping, AnEditorStillOpenWhenItsFormIsDestroyedWritesNothing)
{
    // A form of its own over the same rows: its cell's handler would run on a half-destroyed form
    // if the focus leaving the editor while the widgets go wrote the typed value.
    struct Tela : TForm {
        TcxGridDBTableView *grade = nullptr;
    };
    QStringList mudancas;
    data.FieldByName("QUANTIDADE")->OnChange = [&mudancas](TField *f) { mudancas << f->AsString(); };
    auto *tela = new Tela;
    auto *g = new TcxGrid(tela);
    tela->grade = g->AddView();
    tela->grade->AddColumn("QUANTIDADE", "Quantidade").Editing = true;
    tela->grade->SetDataSource(&source);
    tela->grade->ColumnsChanged();
    g->resize(300, 150);
    tela->resize(320, 180);
    tela->show();
    QApplication::setActiveWindow(tela);
    tela->SetActiveControl(tela->grade);
    QApplication::processEvents();
    tela->grade->setCurrentIndex(tela->grade->model()->index(0, 0));
    ASSERT_EQ(QApplication::focusWidget(), tela->grade) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    type(QStringLiteral("7"));
    QWidget *f = QApplication::focusWidget();
    ASSERT_TRUE(f && tela->grade->viewport()->isAncestorOf(f)) << "the key opened the cell's editor";
    delete tela;
    QApplication::processEvents();
    EXPECT_TRUE(mudancas.isEmpty()) << mudancas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(data.FieldByName("QUANTIDADE")->IsNull());
    data.FieldByName("QUANTIDADE")->OnChange = nullptr;
}
