// The texts of the payment receipts: NOVRA.FORMATA_CPF (999.999.999-99) and, of
// NOVRA_FIN.PKG_TITULO_PAGAR, CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO,
// CONCATENA_DATA_VENCIMENTO and CONCATENA_OBS_TITULO_RECIBO: for one payee (the customer of a
// title owed to one, else its supplier), the titles selected under key 0 of NOVRA.CLAUSULA_IN in
// key order, joined with ", " (observations with " / "); the date argument is accepted and not
// used.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDateTime>

using namespace oracle;

namespace {

// Lists one text per selected title of the payee. expressao is pasted into the statement because a
// bind can carry a value but not a column or a call, so it must stay fixed text from this file;
// the payee, which comes from the caller, is bound.
QStringList doPagador(Session &s, const QVariant &pagador, const QString &expressao)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_PAGAR T "
                                                   "WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0) "
                                                   "AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :p ORDER BY T.SEQUENCIAL_TITULO_PAGAR")
                                        .arg(expressao),
                                    routines::binds({{"p", pagador}}));
    QStringList out;
    for (const auto &l : r.result.rows) {
        // A null or blank column gives an empty text and is skipped, so no separator is left
        // hanging: "A", null, "B" joins as "A, B". The lists of one payee can therefore differ in
        // length and cannot be matched by position.
        const QString t = l[0].toString().trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

Routine concatena(const QString &expressao, const QString &separador)
{
    // Captured by value, because the routine runs long after concatena has returned.
    return [expressao, separador](Session &s, Args &a) -> QVariant {
        const QStringList partes = doPagador(s, a.value(0, "P_CODIGO_FORNECEDOR"), expressao);
        // With no text to join the answer is Null, not an empty string.
        return partes.isEmpty() ? QVariant() : QVariant(partes.join(separador));
    };
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA.FORMATA_CPF"), [](Session &, Args &a) -> QVariant {
        QString d;
        for (const QChar c : a.value(0).toString())
            if (c.isDigit())
                d += c;
        if (d.isEmpty())
            return QVariant();
        // Padding restores leading zeros: "1234567890" becomes "01234567890" and then
        // "012.345.678-90". The groups are cut from the right, so surplus digits stay in the first
        // one: "12345678901234" gives "123456.789.012-34".
        d = d.rightJustified(11, QLatin1Char('0'));
        return d.left(d.size() - 8) + QLatin1Char('.') + d.mid(d.size() - 8, 3) + QLatin1Char('.') + d.mid(d.size() - 5, 3) + QLatin1Char('-') +
               d.right(2);
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO"), concatena(QStringLiteral("T.NUMERO_TITULO"), QStringLiteral(", ")));
    // The date is turned into text inside the statement, so the join gets day/month/year as is.
    // Titles with equal dates repeat the date.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO"),
                     concatena(QStringLiteral("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"), QStringLiteral(", ")));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO"),
                     concatena(QStringLiteral("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"), QStringLiteral(", ")));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO"), concatena(QStringLiteral("T.OBSERVACAO"), QStringLiteral(" / ")));
    return true;
}();

}  // namespace
