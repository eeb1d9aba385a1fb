/*
 * Takes row locks by opening SELECT FOR UPDATE queries, whose result matters only for whether a
 * row exists. Neither function commits or rolls back, so a lock lasts until the caller's
 * transaction ends; closing the cursor leaves it in place.
 */
#include "billing/U_Faturamento_Travas.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"

void TravaRomaneio(double romaneio, bool grupo)
{
    // NVL lets a load list without a master match by its own number: passing 50 locks 50 itself
    // and the lists whose master is 50.
    auto q = NovaConsulta(grupo ? QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO R\n"
                                                 " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO\n"
                                                 "   FOR UPDATE NOWAIT")
                                : QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO R\n"
                                                 " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                                                 "   FOR UPDATE NOWAIT"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    q->Close();
}

void TravaNumeracao(double empresa)
{
    auto trava = NovaConsulta(QStringLiteral("SELECT CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :EMPRESA FOR UPDATE"));
    trava->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    trava->Open();
    if (!trava->IsEmpty())
        return;
    trava->Close();
    auto cria = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA) VALUES (:EMPRESA)"));
    cria->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    try {
        cria->ExecSQL();
    } catch (const EDatabaseError &e) {
        if (e.ErrorCode() != 1)  // another workstation made it meanwhile: its row is the one to lock
            throw;
    }
    // Opened again because the first SELECT found no row and so locked nothing.
    trava->Open();
}
