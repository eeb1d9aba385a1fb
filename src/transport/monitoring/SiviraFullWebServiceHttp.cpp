#include "transport/monitoring/SiviraFullWebServiceHttp.h"

namespace monitoramento {

const char *const kSiviraFullHttpGet = "SiviraFullWebServiceHttpGet";
const char *const kSiviraFullHttpPost = "SiviraFullWebServiceHttpPost";

namespace {

// Once, when the module is loaded; nothing undoes it. The SOAP port's registration names the
// namespace and its types.
const bool registrado = [] {
    RegistraSiviraFullWebServiceSoap();
    const QString ns = QString::fromUtf8(ServicoSiviraFullWebServiceSoap().Namespace);
    for (const char *porta : {kSiviraFullHttpGet, kSiviraFullHttpPost}) {
        const QString nome = QString::fromLatin1(porta);
        soap::InvRegistry().RegisterInterface(nome, QString(), ns, QStringLiteral("utf-8"));
        soap::InvRegistry().RegisterDefaultSOAPAction(nome, QString());
    }
    return true;
}();

}  // namespace

}  // namespace monitoramento
