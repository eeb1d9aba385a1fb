/*
 * Enters the routing interface in the SOAP registry while static objects are initialised, through
 * a lambda run for its side effects.
 */
#include "transport/services/U_RoterizacaoVisilogWS.h"

#include "net/Soap.h"

const char *const kVisiLogInterface = "VisiLog_Rotas_PRO_WSSoap";
const char *const kVisiLogNamespace = "@setting:roteirizacao/visilog_namespace=http://tempuri.org/";

namespace {

// Once, when the module is loaded; nothing undoes it.
const bool registrado = [] {
    // Both name constants are pointers to literals, set before dynamic initialisation, so this
    // lambda can rely on them.
    const QString nome = QString::fromLatin1(kVisiLogInterface);
    soap::InvRegistry().RegisterInterface(nome, QStringLiteral("{0F4C2A61-7C3E-4B8D-9A55-3E1D6B2C7F90}"), QString::fromLatin1(kVisiLogNamespace),
                                          QStringLiteral("utf-8"));
    soap::InvRegistry().RegisterDefaultSOAPAction(nome, QStringLiteral("{ns}%operationName%"));
    soap::InvRegistry().RegisterInvokeOptions(nome, soap::TSOAPStyle::DocumentLiteral);
    return true;
}();

}  // namespace
