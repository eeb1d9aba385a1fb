#include "framework/EnterComoTab.h"

#include "vcl/DBGrids.h"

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
    if (memo == MemoEnter::QuebraLinha && InheritsFrom(active, "TCustomMemo"))
        return;
    key = QChar(0);
    form->SelectNext(active);
}
