// Any text handed to the embedded server's session as one statement (a NUL, several statements, a
// block, DDL): it answers or refuses, and always returns. Each run is rolled back, so the scratch
// tables stay for the next.
#include "FuzzSupport.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    oracle::SqliteSession &s = fuzzSession();
    try {
        if (!s.inTransaction())
            s.startTransaction();
        s.execute(sql, {});
    } catch (const std::exception &) {
        // Refusals are answers.
    }
    try {
        s.rollback();
    } catch (const std::exception &) {
    }
    return 0;
}
