#pragma once
// The session's own folder for the files it writes to hand on (PDFs to view or print, XML,
// merged documents): made at first use under the system's temporary folder with a unique name
// and mode 0700, so other users can neither read these files nor plant one in their place, and
// removed with everything in it when the program ends.
#include <QString>

namespace sys {

// The folder, without a trailing '/'. Throws when it cannot be made.
QString privateTempDir();
// A path in it for `name` (the folder's own name keeps two sessions apart).
QString privateTempPath(const QString &name);

}  // namespace sys
