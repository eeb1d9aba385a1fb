// Routines the order list reads per order: NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE (the client's
// trade name, or its company name when the company names clients that way),
// NOVRA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR (a quantity weighed by the product's mix factor in a price
// table), NOVRA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO (the order's items priced below their
// table with no release covering them) and NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO (a date
// moved past weekends and holidays).
#include "LiberacaoPreco.h"
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <sqlite3.h>

using namespace oracle;

namespace {

QDate dataDe(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return sys::daysToDateTime(v.toDouble()).date();
    default:
        return QDateTime::fromString(v.toString().trimmed().left(19), Qt::ISODate).date();
    }
}

bool diaUtil(Session &s, const QDate &d, const QVariant &empresa)
{
    if (d.dayOfWeek() >= 6)
        return false;
    const QVariant n = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.FERIADO WHERE TRUNC(DATA) = :d "
                                               "AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :e)"),
                                {{QStringLiteral("d"), QDateTime(d, QTime(0, 0))}, {QStringLiteral("e"), empresa}});
    return n.toInt() == 0;
}

const QString kNomeCliente = QStringLiteral(
    "SELECT CASE WHEN NVL(P.TIPO_NOME_CLIENTE, 'F') = 'R' THEN C.RAZAO_SOCIAL ELSE NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END "
    "FROM NOVRA_FIN.CLIENTE C LEFT JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :e WHERE C.CODIGO_CLIENTE = :c");
const QString kFator = QStringLiteral("SELECT MAX(FATOR) FROM NOVRA_VEN.ITEM_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :t AND SEQUENCIAL_PRODUTO = :p");

// The list calls both once per order or item: straight on SQLite's values, through the query
// prepared once, each client's or product's answer kept for the run of the list.
bool nomeClienteSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 2)
        return false;
    bool feito = false;
    return keptFirstValue(c, kNomeCliente, {{"c", v[0]}, {"e", v[1]}}, [&](sqlite3_value *nome) { feito = resultPlain(c, nome); }) && feito;
}

bool fatorSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 3)
        return false;
    const int tipo = sqlite3_value_type(v[2]);
    if (tipo == SQLITE_NULL) {
        resultNumberOf(c, 0);
        return true;
    }
    if (tipo != SQLITE_INTEGER && tipo != SQLITE_FLOAT)
        return false;  // a text quantity is read as the routine's body reads it
    const double quantidade = sqlite3_value_double(v[2]);
    return keptFirstValue(c, kFator, {{"t", v[0]}, {"p", v[1]}}, [&](sqlite3_value *fator) {
        const bool semFator = !fator || sqlite3_value_type(fator) == SQLITE_NULL;
        resultNumberOf(c, quantidade * (semFator ? 1.0 : sqlite3_value_double(fator)));
    });
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(kNomeCliente, {{QStringLiteral("c"), a.value(0)}, {QStringLiteral("e"), a.value(1)}});
    }, nomeClienteSql, false);
    // A product without a factor in the table counts its quantity as it is.
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR"), [](Session &s, Args &a) -> QVariant {
        const QVariant quantidade = a.value(2);
        if (quantidade.isNull())
            return 0.0;
        const QVariant fator = s.scalar(kFator, {{QStringLiteral("t"), a.value(0)}, {QStringLiteral("p"), a.value(1)}});
        return quantidade.toDouble() * (fator.isNull() ? 1.0 : fator.toDouble());
    }, fatorSql, false);
    // Arguments: order, price table, company, client, payment condition, issue date, region,
    // agent, charge species, commercial section, planned quantity. An item waits when its price is
    // below the table's for the product and no release of the client's product, at that price or
    // lower, is in force on the issue day (today without one).
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO"), [](Session &s, Args &a) -> QVariant {
        const QDate emissao = dataDe(a.value(5));
        return s.scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO IT "
                            "JOIN NOVRA_VEN.ITEM_TABELA_PRECO ITP ON ITP.SEQUENCIAL_TABELA_PRECO = :t AND ITP.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO "
                            "WHERE IT.SEQUENCIAL_PEDIDO = :p AND NVL(IT.VALOR_UNITARIO, 0) < NVL(ITP.VALOR_UNITARIO, 0) "
                            "AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.LIBERACAO_PRECO L WHERE L.CODIGO_CLIENTE = :c "
                            "AND L.CODIGO_EMPRESA = :e AND L.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO "
                            "AND L.PRECO_LIBERADO <= NVL(IT.VALOR_UNITARIO, 0) AND ")
                            + routines::liberacaoVigente(QStringLiteral("L"), QStringLiteral(":d")) + QStringLiteral(")"),
                        {{QStringLiteral("p"), a.value(0)},
                         {QStringLiteral("t"), a.value(1)},
                         {QStringLiteral("e"), a.value(2)},
                         {QStringLiteral("c"), a.value(3)},
                         {QStringLiteral("d"), emissao.isValid() ? QVariant(QDateTime(emissao, QTime(0, 0))) : QVariant()}});
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO"), [](Session &s, Args &a) -> QVariant {
        QDate d = dataDe(a.value(1));
        if (!d.isValid())
            return QVariant();
        // Bounded: a calendar of holidays never closes more than a year in a row.
        for (int i = 0; i < 366 && !diaUtil(s, d, a.value(0)); ++i)
            d = d.addDays(1);
        return QDateTime(d, QTime(0, 0));
    });
    return true;
}();

}  // namespace
