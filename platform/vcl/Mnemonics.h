#pragma once
// The underlined letter of a caption, as the forms read it for Alt plus that letter.
#include <QChar>
#include <QString>

// "F&echamento" gives 'e' (lower case); none for "&&" alone or a text without "&".
QChar MnemonicOf(const QString &text);
