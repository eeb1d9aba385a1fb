// NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting keeps the inconsistencies of a
// failing run in the session; grava_inconsistencia writes them to the table, zera forgets them.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const QString kPendentes = QStringLiteral("PKG_INCONSISTENCIA_CONTABIL.PENDENTES");

const bool registered = [] {
    // Called by the accounting routines when they find an inconsistency.
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA"), [](Session &s, Args &a) {
        QVariantList pending = s.state().value(kPendentes).toList();
        pending << QVariant(QVariantList{a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5)});
        s.state().insert(kPendentes, pending);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), [](Session &s, Args &) {
        for (const QVariant &row : s.state().value(kPendentes).toList()) {
            const QVariantList r = row.toList();
            s.exec(QStringLiteral("INSERT INTO NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:e, :d, :c, :s, :o, :x)"),
                   {{QStringLiteral("e"), r.value(0)}, {QStringLiteral("d"), r.value(1)}, {QStringLiteral("c"), r.value(2)},
                    {QStringLiteral("s"), r.value(3)}, {QStringLiteral("o"), r.value(4)}, {QStringLiteral("x"), r.value(5)}});
        }
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), [](Session &s, Args &) {
        s.state().remove(kPendentes);
        return QVariant();
    });
    return true;
}();

}  // namespace
