// The clipboard's text, the mouse pointer's place with a popup menu shown there, a label's click
// and the grid view's event of a user's change.
#include "db/MemoryData.h"
#include "vcl/Clipbrd.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Drives widgets with made-up mouse events and checks what their handlers did. The helper hands a
// press and then a release straight to one widget through sendEvent, which returns only after
// delivery, so the tests can check the effects on the next line. The clipboard and the pointer are
// shared by the whole process, so each test sets them before reading them.
void clique(QWidget *w, Qt::MouseButton botao)
{
    const QPointF local(10, 10);
    QMouseEvent aperta(QEvent::MouseButtonPress, local, w->mapToGlobal(local), botao, botao, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), botao, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

TEST(ClipboardPopup, ClipboardTextIsReplacedAlsoByAnEmptyText)
{
    Clipboard()->SetAsText(QStringLiteral("35240111222333000181550010000012341000012345"));
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("35240111222333000181550010000012341000012345"));
    Clipboard()->SetAsText(QString());
    EXPECT_EQ(Clipboard()->AsText(), QString());
}

TEST(ClipboardPopup, MenuPopsUpAtThePointerAndALabelClickIsItsOnClick)
{
    // Declared before the menu and the label that take it as parent, so both are destroyed first
    // and the window never tries to delete an object on the stack.
    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    TPopupMenu menu(&janela);
    menu.Add(QStringLiteral("Copiar Chave Acesso"));
    TLabel rotulo(&janela, QStringLiteral("chave"));
    rotulo.resize(100, 20);
    int cliques = 0;
    rotulo.OnClick = [&](QObject *s) {
        ++cliques;
        EXPECT_EQ(s, &rotulo);
        menu.popup(Mouse()->CursorPos());
    };
    // The events sent by the helper do not move the pointer, so the menu's place can only come
    // from this position, not from the click's own.
    QCursor::setPos(130, 90);
    EXPECT_EQ(Mouse()->CursorPos(), QPoint(130, 90));
    clique(&rotulo, Qt::LeftButton);
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), QPoint(130, 90));
    menu.close();
    // Another button is no click.
    clique(&rotulo, Qt::RightButton);
    EXPECT_EQ(cliques, 1);
}

TEST(ClipboardPopup, GridViewHearsTheUsersChangesOnly)
{
    TRxMemoryData data;
    data.AddField("SEL", TFieldType::Float);
    data.AddField("ID_CTE", TFieldType::Float);
    data.AddField("OBS", TFieldType::String, 20);
    data.Open();
    for (int id : {1, 2}) {
        data.Append();
        data.FieldByName("SEL")->SetAsInteger(0);
        data.FieldByName("ID_CTE")->SetAsInteger(id);
        data.Post();
    }
    TDataSource source;
    source.SetDataSet(&data);
    TcxGridDBTableView view;
    view.AddColumn("SEL", "").CheckBox = true;
    view.AddColumn("ID_CTE", "CT-e");
    view.AddColumn("OBS", "Obs.").Editing = true;
    view.ColumnsChanged();
    view.SetDataSource(&source);
    QStringList ouvidos;
    view.OnChange = [&](QObject *s) {
        EXPECT_EQ(s, &view);
        // The value is in the dataset when the view hears it.
        ouvidos << data.FieldByName("SEL")->AsString() + QLatin1Char('/') + data.FieldByName("OBS")->AsString();
    };

    // Record 1 goes from 0 to 1 while its OBS is still unset, heard as "1/"; the next line does
    // the same to record 0 through the model.
    view.ToggleCheck(1, 0);
    view.model()->setData(view.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // Record 0 was ticked just before, so its SEL is still 1 and the third entry reads "1/frágil".
    EXPECT_TRUE(view.SetCellValue(0, 2, QStringLiteral("frágil")));
    // Changes made by code and a cell that cannot be ticked say nothing.
    data.Edit();
    data.FieldByName("SEL")->SetAsInteger(0);
    data.Post();
    // Column 1 is ID_CTE, which has no check box.
    view.ToggleCheck(0, 1);
    EXPECT_EQ(ouvidos, (QStringList{"1/", "1/", "1/frágil"}));
}

}  // namespace
