// NOVRA_MAT.PKG_NOTA_ENTRADA: the session's supplies-note mode (SET_NOTA_SUPRIMENTO, read back by
// NOTA_SUPRIMENTO) and the cancellation of an incoming invoice (CANCELA_NOTA_SUPRIMENTOS).
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const QString kModo = QStringLiteral("PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO");

const bool registered = [] {
    // Session state, as a package variable: no row is written, so no commit is needed.
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO"), [](Session &s, Args &a) {
        if (a.value(0, "P_NOTA_SUPRIMENTO").toDouble() == 1)
            s.state().insert(kModo, 1);
        else
            s.state().remove(kModo);
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO"), [](Session &s, Args &) -> QVariant {
        return s.state().value(kModo).toInt() == 1 ? 1 : 0;
    });

    // The note goes to "C"; a note that does not exist or is cancelled already is refused.
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.CANCELA_NOTA_SUPRIMENTOS"), [](Session &s, Args &a) {
        const QVariantMap b{{QStringLiteral("n"), a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA").toDouble()}};
        const db::ExecResult r = s.exec(QStringLiteral("SELECT NVL(SITUACAO, 'A') FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), b);
        if (r.result.rows.empty())
            raiseApplicationError(20001, QStringLiteral("Nota de entrada não encontrada."));
        if (r.result.rows.front().front().toString() == QLatin1String("C"))
            raiseApplicationError(20001, QStringLiteral("A nota de entrada já está cancelada."));
        s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), b);
        return QVariant();
    });
    return true;
}();

}  // namespace
