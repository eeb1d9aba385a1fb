// The SOAP answer reader on any bytes: envelopes, faults, references and typed values.
#include "net/Soap.h"

#include <cstdint>
#include <exception>

using namespace soap;

namespace {
void walk(const TSOAPNode &node, int depth)
{
    if (depth > 100)
        return;
    (void)node.Text.size();
    for (const TSOAPNode &c : node.Children)
        walk(c, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    try {
        const TSOAPNode r = ParseResponse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        walk(r, 0);
        if (const TSOAPNode *v = r.ReturnValue())
            v->StructItems();
    } catch (const std::exception &) {
    }
    return 0;
}
