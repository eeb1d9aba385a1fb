#pragma once
// The traceability service's companion client: posts one XML document to the service's address
// with the service's user and password and gives back the service's answer text.
#include <QString>

namespace DLLSafeTrace {

// Raises "Falha na comunicação com o WebService Safe Trace ..." when the service cannot be
// reached or answers with an HTTP error. Basic credentials go over https:// only, unless the
// installation lists "SafeTrace" in "integracao/basic_sem_tls".
QString envioXML(const QString &endereco, const QString &xml, const QString &usuario, const QString &senha);

}  // namespace DLLSafeTrace
