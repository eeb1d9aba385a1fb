// The library's main block: the exports themselves are declared in Library.h.
#include "module/Library.h"

__attribute__((constructor)) static void novraLibraryMain() { LibInit(); }
