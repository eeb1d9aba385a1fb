/*
 * Locks one load list, or a master with the lists grouped under it, inside the caller's
 * transaction.
 */
#include "billing/U_Romaneio_Trava.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"

void TravaRomaneio(double romaneio, bool grupo)
{
    // NVL makes a list without a master its own group: with 11 and 12 under 10, passing 10 with
    // grupo locks all three, while passing 11 matches none.
    auto q = NovaConsulta(grupo ? QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO R\n"
                                                 " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO\n"
                                                 "   FOR UPDATE NOWAIT")
                                : QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO R\n"
                                                 " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                                                 "   FOR UPDATE NOWAIT"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    // Oracle takes the row locks when the cursor opens and holds them until commit or rollback, so
    // closing it releases nothing.
    q->Open();
    q->Close();
}
