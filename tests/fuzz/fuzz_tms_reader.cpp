// The typed SOAP reader on any bytes: a transport-management reply with a page of protocols
// (parties, addresses, nested objects) and a vehicle with its recursive trailers, each written
// back and read again.
#include "net/Soap.h"
#include "transport/tms/INFe.h"

#include <cstdint>
#include <exception>

namespace {
const soap::TOperationInfo &operacao(const char *name)
{
    const soap::TServiceInfo &s = tms::nfe::ServicoINFe();
    for (int i = 0; i < s.OperationCount; ++i)
        if (QByteArray(s.Operations[i].Name) == name)
            return s.Operations[i];
    return s.Operations[0];
}

void writeBack(const soap::TRemotable &o)
{
    const QByteArray xml = soap::ObjectToXml(o, QString::fromUtf8(o.TypeInfo()->Namespace), QString::fromUtf8(o.TypeInfo()->XSName));
    soap::XmlToObject(xml, *o.TypeInfo());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        if (auto r = soap::ParseTypedResponse(input, operacao("BuscarCargasAguardandoNotasFiscais")))
            writeBack(*r);
    } catch (const std::exception &) {
    }
    try {
        writeBack(*soap::XmlToObject(input, tms::nfe::Veiculo2::StaticTypeInfo()));
    } catch (const std::exception &) {
    }
    return 0;
}
