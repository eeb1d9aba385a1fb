#include "framework/EnterComoTab.h"

#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"

void EnterComoTab(TForm *form, QChar &key, MemoEnter memo)
{
    if (key.unicode() != 13)
        return;
    QWidget *active = form->ActiveControl();
    if (auto *grid = qobject_cast<TDBGrid *>(active)) {
        const int next = grid->SelectedIndex() + 1;
        grid->SetSelectedIndex(next >= grid->ColumnCount() ? 0 : next);
        return;
    }
    // A grid view that takes typing moves to its next cell itself.
    if (auto *view = qobject_cast<TcxGridDBTableView *>(active); view && view->HasEditableCells())
        return;
    if (memo == MemoEnter::QuebraLinha && InheritsFrom(active, "TCustomMemo"))
        return;
    key = QChar(0);
    form->SelectNext(active);
}
