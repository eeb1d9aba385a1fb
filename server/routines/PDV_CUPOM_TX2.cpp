// The coupon schema's formatting functions that the coupon TX2 queries call:
// - NOVRA_PDV.FORMAT_VALOR_NFCE (value, decimals): the value rounded, with a point, "12.50";
// - NOVRA_PDV.FORMAT_DATE_NFCE (date): "YYYY-MM-DDTHH24:MI:SS" followed by the session's offset;
// - NOVRA_PDV.SO_NUMERO (text): its digits;
// - NOVRA_PDV.RETORNA_FORMA_PGTO_NFCE (coupon): the payment indicator of layout 3.10, from the
//   coupon's receipts: 1 (on credit) when one is store credit (05) or a slip (15), 0 (cash) when
//   it has receipts and none is, 2 (other) when it has none.
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/ValorArredondado.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <string>

using namespace oracle;

namespace {

// From SQL: a number and an integer count of places (or none); texts and dates go to the routine.
bool formatValorSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 1)
        return false;
    if (const NumberArgument a = numberArgument(c, v[0]); a != NumberArgument::Number)
        return a == NumberArgument::Null;
    int casas = 2;
    if (n > 1 && sqlite3_value_type(v[1]) != SQLITE_NULL) {
        if (sqlite3_value_type(v[1]) != SQLITE_INTEGER || sqlite3_value_subtype(v[1]) == kDateSubtype)
            return false;
        casas = int(std::clamp<sqlite3_int64>(sqlite3_value_int64(v[1]), 0, 10));
    }
    char texto[sys::kTextoValorArredondado];
    sqlite3_result_text(c, texto, sys::valorArredondado(sqlite3_value_double(v[0]), casas, texto), SQLITE_TRANSIENT);
    return true;
}

// From SQL: the digits of an ASCII text; other values go to the routine.
bool soNumeroSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 1)
        return false;
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return true;
    }
    const char *p = nullptr;
    int size = 0;
    if (sqlite3_value_type(v[0]) != SQLITE_TEXT || !asciiText(v[0], p, size))
        return false;
    std::string digitos;
    for (int i = 0; i < size; ++i)
        if (p[i] >= '0' && p[i] <= '9')
            digitos += p[i];
    if (digitos.empty())
        sqlite3_result_null(c);  // the empty text is Null
    else
        sqlite3_result_text(c, digitos.data(), int(digitos.size()), SQLITE_TRANSIENT);
    return true;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_PDV.FORMAT_VALOR_NFCE"), [](Session &, Args &a) -> QVariant {
        const QVariant v = a.value(0);
        if (!v.isValid() || v.isNull())
            return QVariant();
        bool ok = false;
        const int tipo = v.typeId();
        if (tipo == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        // A number is taken as it is; a text is read with a point or a comma.
        const double valor = tipo == QMetaType::Double || tipo == QMetaType::LongLong || tipo == QMetaType::Int
                                 ? (ok = true, v.toDouble())
                                 : v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return QVariant();
        const int casas = qBound(0, a.value(1).isNull() ? 2 : a.value(1).toInt(), 10);
        return sys::valorArredondado(valor, casas);
    }, formatValorSql, true);
    registerFunction(QStringLiteral("NOVRA_PDV.FORMAT_DATE_NFCE"), [](Session &s, Args &a) -> QVariant {
        const QVariant d = a.value(0);
        if (!d.isValid() || d.isNull())
            return QVariant();
        return s.scalar(QStringLiteral("SELECT TO_CHAR(:d, 'YYYY-MM-DD') || 'T' || TO_CHAR(:d, 'HH24:MI:SS') || SESSIONTIMEZONE FROM DUAL"),
                        {{QStringLiteral("d"), d}});
    });
    registerFunction(QStringLiteral("NOVRA_PDV.SO_NUMERO"), [](Session &, Args &a) -> QVariant {
        QString digitos;
        for (const QChar c : a.value(0).toString())
            if (c.isDigit())
                digitos += c;
        return digitos;  // the empty text is Null
    }, soNumeroSql, true);
    registerFunction(QStringLiteral("NOVRA_PDV.RETORNA_FORMA_PGTO_NFCE"), [](Session &s, Args &a) -> QVariant {
        const db::ExecResult r = s.exec(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ IN ('05', '15') THEN 1 ELSE 0 END) "
                                                       "  FROM NOVRA_PDV.CUPOM_RECEBIMENTO R "
                                                       "  LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
                                                       " WHERE R.ID_CUPOM = :c"),
                                        {{QStringLiteral("c"), a.value(0).toDouble()}});
        const int total = r.result.rows.empty() ? 0 : r.result.rows[0][0].toInt();
        const int prazo = r.result.rows.empty() ? 0 : r.result.rows[0][1].toInt();
        return total == 0 ? 2 : (prazo > 0 ? 1 : 0);
    });
    return true;
}();

}  // namespace
