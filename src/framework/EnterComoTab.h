#pragma once
// Enter as Tab, as every base form does it: in a data grid Enter selects the next column (from
// the last back to the first) and goes on to the grid; in a memo it may stay a line break;
// anywhere else it moves the focus to the next control and is swallowed.
#include <QChar>

class TForm;

enum class MemoEnter { QuebraLinha, ProximoCampo };

void EnterComoTab(TForm *form, QChar &key, MemoEnter memo);
