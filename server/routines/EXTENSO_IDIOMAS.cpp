// NOVRA.EXTENSO_ESPANHOL and NOVRA.EXTENSO_INGLES (value, currency index): an amount in words in
// upper case, the whole part with the index's currency words (singular or plural) and the cents
// as "NN/100". An index without words gives the amount without the currency.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

// Splits the number at its highest unit and calls itself for the rest, so 2521 becomes "DOS MIL
// QUINIENTOS VEINTIUNO". The number must not be negative, because it indexes the tables directly.
// A rest of zero is skipped, so "CERO" appears only for zero itself.
QString espanhol(qint64 n)
{
    static const char *const u[] = {"CERO", "UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE", "DIEZ", "ONCE", "DOCE", "TRECE",
                                    "CATORCE", "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE", "VEINTE", "VEINTIUNO", "VEINTIDOS",
                                    "VEINTITRES", "VEINTICUATRO", "VEINTICINCO", "VEINTISEIS", "VEINTISIETE", "VEINTIOCHO", "VEINTINUEVE"};
    // The first three entries are empty because numbers below 30 are single words taken from the
    // table above.
    static const char *const d[] = {"", "", "", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
    static const char *const c[] = {"", "CIENTO", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS", "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS",
                                    "OCHOCIENTOS", "NOVECIENTOS"};
    if (n < 30)
        return QLatin1String(u[n]);
    if (n < 100)
        return QLatin1String(d[n / 10]) + (n % 10 ? QStringLiteral(" Y ") + QLatin1String(u[n % 10]) : QString());
    // Exactly one hundred has its own word; from 101 on the table's "CIENTO" is used, as in
    // "CIENTO UNO".
    if (n == 100)
        return QStringLiteral("CIEN");
    if (n < 1000)
        return QLatin1String(c[n / 100]) + (n % 100 ? QLatin1Char(' ') + espanhol(n % 100) : QString());
    if (n < 1000000) {
        const qint64 m = n / 1000;
        // One thousand is "MIL" with no "UNO" before it.
        return (m == 1 ? QStringLiteral("MIL") : espanhol(m) + QStringLiteral(" MIL")) + (n % 1000 ? QLatin1Char(' ') + espanhol(n % 1000) : QString());
    }
    const qint64 m = n / 1000000;
    // The count of millions goes through the same function, so it can itself hold thousands:
    // 2000000 gives "DOS MILLONES".
    return (m == 1 ? QStringLiteral("UN MILLON") : espanhol(m) + QStringLiteral(" MILLONES")) + (n % 1000000 ? QLatin1Char(' ') + espanhol(n % 1000000) : QString());
}

// Works like espanhol, also for non-negative numbers only: 2521 gives "TWO THOUSAND FIVE HUNDRED
// AND TWENTY-ONE". "AND" follows the hundreds only, and the words for thousand and million stay
// singular.
QString ingles(qint64 n)
{
    static const char *const u[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "ELEVEN", "TWELVE", "THIRTEEN",
                                    "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    static const char *const d[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
    if (n < 20)
        return QLatin1String(u[n]);
    if (n < 100)
        return QLatin1String(d[n / 10]) + (n % 10 ? QLatin1Char('-') + QLatin1String(u[n % 10]) : QString());
    if (n < 1000)
        return QLatin1String(u[n / 100]) + QStringLiteral(" HUNDRED") + (n % 100 ? QStringLiteral(" AND ") + ingles(n % 100) : QString());
    if (n < 1000000)
        return ingles(n / 1000) + QStringLiteral(" THOUSAND") + (n % 1000 ? QLatin1Char(' ') + ingles(n % 1000) : QString());
    return ingles(n / 1000000) + QStringLiteral(" MILLION") + (n % 1000000 ? QLatin1Char(' ') + ingles(n % 1000000) : QString());
}

// Shared body of both functions. The sign is dropped, so -5 reads as 5, and a null value gives
// Null before any query runs.
QVariant extenso(Session &s, Args &a, bool emEspanhol)
{
    if (a.value(0).isNull())
        return QVariant();
    // Rounding to whole cents before the split lets a carry reach the whole part: 1.999 becomes
    // 200 cents, that is 2 and 00/100.
    const qint64 centavos = qRound64(std::fabs(a.value(0).toDouble()) * 100.0);
    const qint64 inteiro = centavos / 100;
    const QString lingua = emEspanhol ? QStringLiteral("ESPANHOL") : QStringLiteral("INGLES");
    // A column name cannot be a bind, so the language is put into the text; it is one of the two
    // fixed words above.
    const QString singular = s.scalar(QStringLiteral("SELECT MOEDA_SINGULAR_%1 FROM NOVRA_FIN.INDICE WHERE CODIGO_INDICE = :I").arg(lingua),
                                      {{QStringLiteral("I"), a.value(1)}})
                                 .toString()
                                 .trimmed();
    const QString plural = s.scalar(QStringLiteral("SELECT MOEDA_PLURAL_%1 FROM NOVRA_FIN.INDICE WHERE CODIGO_INDICE = :I").arg(lingua),
                                    {{QStringLiteral("I"), a.value(1)}})
                               .toString()
                               .trimmed();
    QString out = emEspanhol ? espanhol(inteiro) : ingles(inteiro);
    // Dropping the last letter turns "VEINTIUNO" into "VEINTIUN" and "UNO" into "UN". Eleven is
    // excluded because "ONCE" does not end in "UNO".
    if (emEspanhol && inteiro % 10 == 1 && inteiro % 100 != 11 && !singular.isEmpty())
        out.chop(1);  // "UN" before the currency
    // Only exactly one takes the singular; zero takes the plural, as in 0.50.
    const QString moeda = inteiro == 1 ? singular : plural;
    if (!moeda.isEmpty())
        out += QLatin1Char(' ') + moeda;
    // Cents have two places, so 2.05 ends in "05/100"; they are written even when zero.
    out += (emEspanhol ? QStringLiteral(" CON ") : QStringLiteral(" AND ")) + QStringLiteral("%1/100").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return out;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA.EXTENSO_ESPANHOL"), [](Session &s, Args &a) -> QVariant { return extenso(s, a, true); });
    registerFunction(QStringLiteral("NOVRA.EXTENSO_INGLES"), [](Session &s, Args &a) -> QVariant { return extenso(s, a, false); });
    return true;
}();

}  // namespace
