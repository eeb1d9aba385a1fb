#pragma once
// A memo that takes at most a number of characters: what is typed or pasted beyond them does not
// enter, and the cursor stays at the end.
#include "vcl/Controls.h"

#include <QSignalBlocker>
#include <QTextCursor>

inline void LimitaMemo(TCustomMemo *memo, int maximo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        const QString t = memo->toPlainText();
        if (t.size() <= maximo)
            return;
        const QSignalBlocker bloqueio(memo);
        memo->setPlainText(t.left(maximo));
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::End);
        memo->setTextCursor(c);
    });
}
