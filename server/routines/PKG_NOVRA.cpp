// NOVRA.PKG_NOVRA: the session's current company and screen rights; NOVRA.SET_NLS_PARAMETERS.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Keys into the session's state, shared by the setters and readers below; the prefix keeps them
// apart from the NLS entries in the same map.
const QString kEmpresa = QStringLiteral("PKG_NOVRA.EMPRESA");
const QString kTela = QStringLiteral("PKG_NOVRA.TELA");

// The column name goes into the SQL text because a name cannot be a bind variable; the callers
// pass fixed literals.
QVariant right(Session &s, const char *column)
{
    // The most specific row wins: the current screen's, then the user's row for every screen.
    const QString tela = s.state().value(kTela).toString();
    // Without a current screen the bind becomes '*', so just the general row can match. With rows
    // for both the screen and '*', the sort keys are 0 and 1 and the screen's row comes first.
    return s.scalar(QStringLiteral("SELECT %1 FROM NOVRA.PERMISSAO_TELA WHERE USERNAME = USER AND FORM IN (:TELA, '*') "
                                   "ORDER BY CASE WHEN FORM = '*' THEN 1 ELSE 0 END")
                        .arg(QLatin1String(column)),
                    {{QStringLiteral("TELA"), tela.isEmpty() ? QStringLiteral("*") : tela}});
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA.PKG_NOVRA.SET_EMPRESA"), [](Session &s, Args &a) {
        // Null or non-numeric input is stored as 0.
        s.state().insert(kEmpresa, a.value(0, "P_EMPRESA").toDouble());
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA.PKG_NOVRA.GET_EMPRESA"), [](Session &s, Args &) {
        return s.state().value(kEmpresa);
    });
    registerProcedure(QStringLiteral("NOVRA.PKG_NOVRA.SET_TELA"), [](Session &s, Args &a) {
        // Upper-cased because FORM is compared exactly, so the table's screen names must be in
        // upper case to match.
        s.state().insert(kTela, a.value(0, "P_TELA").toString().toUpper());
        return QVariant();
    });
    // The three rights are queried on each call, so a change of screen takes effect at the next
    // one.
    registerFunction(QStringLiteral("NOVRA.PKG_NOVRA.GET_NO_INSERT"), [](Session &s, Args &) { return right(s, "NO_INSERT"); });
    registerFunction(QStringLiteral("NOVRA.PKG_NOVRA.GET_NO_UPDATE"), [](Session &s, Args &) { return right(s, "NO_UPDATE"); });
    registerFunction(QStringLiteral("NOVRA.PKG_NOVRA.GET_NO_DELETE"), [](Session &s, Args &) { return right(s, "NO_DELETE"); });

    // Brazilian session settings, as the plants' databases run them.
    registerProcedure(QStringLiteral("NOVRA.SET_NLS_PARAMETERS"), [](Session &s, Args &) {
        s.state().insert(QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD/MM/YYYY"));
        // Decimal separator first, then the group separator, as in 1.234,56.
        s.state().insert(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(",."));
        s.state().insert(QStringLiteral("NLS_DATE_LANGUAGE"), QStringLiteral("BRAZILIAN PORTUGUESE"));
        return QVariant();
    });
    return true;
}();

}  // namespace
