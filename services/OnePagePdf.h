#pragma once
// A one-page PDF showing one line of text, with a correct cross-reference table: what the
// simulators hand out where a service answers with a document.
#include <QByteArray>
#include <QList>

namespace services {

QByteArray onePagePdf(const QByteArray &text, int width, int height, int x, int y);
// A one-page PDF of lines (Latin-1 text) from the top left down, `size` points each.
QByteArray linesPdf(const QList<QByteArray> &lines, int width, int height, int size);

}  // namespace services
