#pragma once
// The jobs still waiting in a printer's queue (lpstat), and a PDF file turned into pages of
// pictures for the report viewer (pdftoppm), as office documents are previewed.
#include "print/PageDocument.h"

#include <functional>

namespace prn {

// Jobs waiting in the queue of the printer (empty: the default one); 0 when it cannot be read.
int queuedJobs(const QString &printerName);
// When set, what queuedJobs answers (tests and installations without a queue).
std::function<int(const QString &printerName)> &QueueReader();

// The pages of a PDF file, each a picture at the given resolution on a page of its size; raises
// when the file cannot be read.
Document documentFromPdf(const QString &fileName, int dpi = 110);

}  // namespace prn
