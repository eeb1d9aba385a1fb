#pragma once
// A one-page PDF showing one line of text, with a correct cross-reference table: what the
// simulators hand out where a service answers with a document.
#include <QByteArray>

namespace services {

QByteArray onePagePdf(const QByteArray &text, int width, int height, int x, int y);

}  // namespace services
