// The cargo insurer's endorsement reply (the text inside its SOAP answer) on any bytes: read in
// linear time, deep nesting refused before a tree is built.
#include "edoc/U_AverbacaoSeguro.h"

#include <QString>

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    try {
        LeRetornoAverbacao(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const std::exception &) {
        // Refusals are answers.
    }
    return 0;
}
