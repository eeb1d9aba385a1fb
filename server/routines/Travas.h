#pragma once
// The row locks of the routines that bill, number and undo: several workstations share one
// server, so what a routine is about to change is locked before it is read. A load list is taken
// at once or not at all (another workstation holding it answers ORA-00054); the company's
// numbering row is waited for within the session's lock bound, so two workstations never read the
// same last number.
#include "db/DatabaseError.h"
#include "oracle/Session.h"

#include <QVariantMap>

namespace routines {

// The routine's work in a transaction of its own when its caller has none open: its locks last
// until its writes are stored, and a failure leaves nothing of it.
template <class Trabalho>
void numaTransacao(oracle::Session &s, Trabalho &&trabalho)
{
    if (s.inTransaction()) {
        trabalho();
        return;
    }
    s.startTransaction();
    try {
        trabalho();
        s.commit();
    } catch (...) {
        if (s.inTransaction())
            s.rollback();
        throw;
    }
}

// The load list's row, locked without waiting.
inline void travaRomaneio(oracle::Session &s, double romaneio)
{
    s.exec(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r FOR UPDATE NOWAIT"),
           {{QStringLiteral("r"), romaneio}});
}

// The company's numbering row (NOVRA_MAT.NOTA_SAIDA_SEQUENCIA), made when it has none yet; held
// until the caller's transaction ends. The company's note numbers are read only under it.
inline void travaNumeracao(oracle::Session &s, double empresa)
{
    const QVariantMap e{{QStringLiteral("e"), empresa}};
    const QString trava =
        QStringLiteral("SELECT CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e FOR UPDATE");
    if (!s.exec(trava, e).result.rows.empty())
        return;
    try {
        s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA) VALUES (:e)"), e);
    } catch (const EDatabaseError &erro) {
        if (erro.ErrorCode() != 1)  // another workstation made it meanwhile: its row is the one to lock
            throw;
    }
    s.exec(trava, e);
}

}  // namespace routines
