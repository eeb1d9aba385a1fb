// NOVRA.PERMISSAO_EMPRESA: 1 when the session's user may see the company; NOVRA.SO_NUMERO: the
// digits of a text.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA.PERMISSAO_EMPRESA"), [](Session &s, Args &a) -> QVariant {
        const QVariant empresa = a.value(0, "P_CODIGO_EMPRESA");
        if (empresa.isNull())
            return 0;
        const QVariant n = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.USUARIO_EMPRESA "
                                                   "WHERE USERNAME = :u AND CODIGO_EMPRESA IN (0, :e)"),
                                    {{QStringLiteral("u"), s.userName().toUpper()}, {QStringLiteral("e"), empresa.toDouble()}});
        return n.toInt() > 0 ? 1 : 0;
    });
    registerFunction(QStringLiteral("NOVRA.SO_NUMERO"), [](Session &, Args &a) -> QVariant {
        QString digits;
        for (const QChar c : a.value(0).toString())
            if (c.isDigit())
                digits += c;
        return digits;  // the empty text is Null
    });
    return true;
}();

}  // namespace
