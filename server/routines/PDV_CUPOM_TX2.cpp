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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <string>

using namespace oracle;

namespace {

// FORMAT_VALOR_NFCE of a number: rounded half away from zero, written with `casas` places and a
// point, minus zero without its sign. Into `out` (kTextoValor bytes); returns the size.
constexpr int kTextoValor = 400;  // the largest double with ten places

int formatoValor(double valor, int casas, char *out)
{
    static const double escalas[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    const double escala = escalas[casas];
    const double unidades = std::round(valor * escala + (valor >= 0 ? 1e-9 : -1e-9));
    // Below 2^52 units of the last place the rounded value lies closer to its decimal than any
    // half between two, so QString::number writes exactly these units: they are written here
    // from the integer. Larger values (and infinities) are written by QString::number itself.
    if (std::fabs(unidades) < 4e15) {
        unsigned long long k = static_cast<unsigned long long>(std::fabs(unidades));
        char digitos[24];
        int nd = 0;
        do {
            digitos[nd++] = char('0' + k % 10);
            k /= 10;
        } while (k);
        while (nd < casas + 1)
            digitos[nd++] = '0';
        int n = 0;
        if (unidades < 0)
            out[n++] = '-';
        for (int i = nd - 1; i >= casas; --i)
            out[n++] = digitos[i];
        if (casas > 0) {
            out[n++] = '.';
            for (int i = casas - 1; i >= 0; --i)
                out[n++] = digitos[i];
        }
        return n;
    }
    const QByteArray t = QString::number(unidades / escala, 'f', casas).toLatin1().left(kTextoValor);
    int n = int(t.size());
    std::memcpy(out, t.constData(), size_t(n));
    if (n > 1 && out[0] == '-') {
        bool zero = true;
        for (int i = 1; i < n && zero; ++i)
            zero = out[i] == '0' || out[i] == '.';
        if (zero) {
            std::memmove(out, out + 1, size_t(n - 1));
            --n;
        }
    }
    return n;
}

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
    char texto[kTextoValor];
    sqlite3_result_text(c, texto, formatoValor(sqlite3_value_double(v[0]), casas, texto), SQLITE_TRANSIENT);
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
        char texto[kTextoValor];
        return QString::fromLatin1(texto, formatoValor(valor, casas, texto));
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
