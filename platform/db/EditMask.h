#pragma once
// Delphi edit masks ("mask;save literals;blank") for the edits that apply them: taken apart,
// converted to Qt's input-mask notation, and the value an edit's text stores. FormatMaskText
// (db/Field.h) shows a stored value through the same reading of the mask.
#include <QChar>
#include <QString>

struct TEditMask {
    QString Mask;
    bool SaveLiterals = true;
    QChar Blank = QLatin1Char('_');
};
TEditMask ParseEditMask(const QString &editMask);
// The same mask in Qt's notation: required and optional digits swap between the two.
QString EditMaskToInputMask(const QString &editMask);
// What an edit showing a masked text stores: the typed characters only when the mask does not
// save its literals, else the text as it stands. The text is the edit's full display text.
QString MaskedTextToValue(const QString &editMask, const QString &text);
