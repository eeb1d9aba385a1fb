/*
 * Works out both late charges by asking the configuration twice, once for each charge, so the
 * interest and the fine can follow different methods.
 */
#include "finance/receivables/EncargosAtraso.h"

#include "module/U_NOVRA.h"
#include "db/DatabaseError.h"

namespace {

bool metodoC(const char *coluna)
{
    try {
        return ValorConfiguracao(QString::fromLatin1(coluna)).toString().trimmed().toUpper() == QLatin1String("METODO_C");
    } catch (const Exception &) {
        return false;
    }
}

}  // namespace

EncargosAtraso encargosAtraso(double valor, double percentualMora, double multa)
{
    EncargosAtraso e;
    // With a value of 200 and 0.5, METODO_C stores 0.5; any other method stores 200 * 0.5 / 100 =
    // 1.00 a day.
    e.moraDiaria = metodoC("CALCULO_MORA") ? percentualMora : valor * percentualMora / 100.0;
    // The branches are the reverse of the line above: with value 200 and fine 2, METODO_C stores
    // the amount 4.00, any other method the percentage 2.
    e.multa = metodoC("CALCULO_MULTA") ? valor * multa / 100.0 : multa;
    return e;
}
