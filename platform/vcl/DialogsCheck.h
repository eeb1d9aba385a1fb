#pragma once
// A message box with one check box under the text, through the dialogs service (kind
// "MessageBoxCheck", the box's caption as the request's value); checked is the box's state going
// in and, after the answer, coming out (an answer text of "1" or "0" sets it).
#include "vcl/Dialogs.h"

int MessageBoxCheck(const QString &text, const QString &caption, int flags, const QString &checkCaption, bool &checked);
