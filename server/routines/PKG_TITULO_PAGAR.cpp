// Payable-title routines: NOVRA_FIN.VALOR_INDICE (an index's value on a day: its latest value row
// not after that day), NOVRA_FIN.DESCRICAO_TITULO (who a title is paid to) and of
// NOVRA_FIN.PKG_TITULO_PAGAR the amounts of a title on a day: VALOR_PAGO (what its payments paid),
// VALOR_LIQUIDADO (the part of its value they settled), VALOR_ABERTO (value less rebate less the
// settled part, nothing once settled) and VALOR_ATUALIZADO (the open part with the fine, the daily
// interest and the fixed interest, less the discounts that still apply, plus the slip fee).
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <sqlite3.h>
#include <algorithm>

using namespace oracle;

namespace {

QDate diaDe(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    bool numero = false;
    const double dias = v.toDouble(&numero);
    // The day of a day count needs no zone (a local date and time would read the zone per call).
    if (numero && v.typeId() != QMetaType::QString)
        return sys::daysToClockTime(dias).date();
    return QDateTime::fromString(v.toString().trimmed().left(19), Qt::ISODate).date();
}

// Bound as a day, it is that day at midnight, as a date at midnight is.
QVariant dataBind(const QDate &d) { return d; }

QDate diaOuHoje(const QVariant &v)
{
    const QDate d = diaDe(v);
    return d.isValid() ? d : serverNow().date();
}

struct TituloPagar {
    bool existe = false;
    double valor = 0, abatimento = 0, multa = 0, mora = 0, juros = 0, desconto = 0, descontoDiario = 0, taxaBoleto = 0;
    bool percentual = true;
    QDate vencimentoOriginal, dataDesconto, baixa;
};

TituloPagar leTitulo(Session &s, const QVariant &chave)
{
    TituloPagar t;
    const db::ExecResult r = s.exec(QStringLiteral(
        "SELECT NVL(VALOR,0), NVL(ABATIMENTO,0), NVL(MULTA,0), NVL(MORA_DIARIA,0), NVL(VALOR_JUROS,0), NVL(DESCONTO,0), "
        "NVL(DESCONTO_DIARIO,0), NVL(TAXA_BOLETO,0), NVL(TIPO_DESCONTO,'P'), DATA_VENCIMENTO_ORIGINAL, DATA_DESCONTO, DATA_BAIXA "
        "FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :s"),
        {{QStringLiteral("s"), chave}});
    if (r.result.rows.empty())
        return t;
    const auto &l = r.result.rows[0];
    t.existe = true;
    t.valor = l[0].toDouble();
    t.abatimento = l[1].toDouble();
    t.multa = l[2].toDouble();
    t.mora = l[3].toDouble();
    t.juros = l[4].toDouble();
    t.desconto = l[5].toDouble();
    t.descontoDiario = l[6].toDouble();
    t.taxaBoleto = l[7].toDouble();
    t.percentual = l[8].toString() != QLatin1String("V");
    t.vencimentoOriginal = diaDe(l[9]);
    t.dataDesconto = diaDe(l[10]);
    t.baixa = diaDe(l[11]);
    return t;
}

// Payments up to the day, reversals taken back: the paid column or the settled one.
double somaPagamentos(Session &s, const QVariant &chave, const QDate &dia, bool liquidado)
{
    const QString coluna = liquidado ? QStringLiteral("NVL(VALOR_LIQUIDADO, NVL(VALOR_BRUTO,0))") : QStringLiteral("NVL(VALOR_BRUTO,0)");
    return s.scalar(QStringLiteral("SELECT NVL(SUM(DECODE(NVL(ESTORNO,0), 0, 1, -1) * %1), 0) FROM NOVRA_FIN.PAGAMENTO_TITULO "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = :s AND (DATA_PAGAMENTO IS NULL OR TRUNC(DATA_PAGAMENTO) <= :d)")
                        .arg(coluna),
                    {{QStringLiteral("s"), chave}, {QStringLiteral("d"), dataBind(dia)}})
        .toDouble();
}

bool baixadoAte(const TituloPagar &t, const QDate &dia) { return t.baixa.isValid() && t.baixa <= dia; }

double valorAberto(Session &s, const QVariant &chave, const TituloPagar &t, const QDate &dia)
{
    if (baixadoAte(t, dia))
        return 0;
    const double abatimento = t.abatimento > 0 ? t.abatimento : 0;
    return std::max(0.0, t.valor - abatimento - somaPagamentos(s, chave, dia, true));
}

// The parts of the net value of the title on a day: a weekend due date counts as the next Monday
// only when the day is that Monday; the fine counts once, the mora per day late.
struct Partes {
    double acrescimos = 0, descontos = 0, diario = 0, desconto = 0;
};

Partes partesDoDia(const TituloPagar &t, const QDate &dia)
{
    Partes p;
    QDate vencimento = t.vencimentoOriginal.isValid() ? t.vencimentoOriginal : dia;
    if (dia.dayOfWeek() == Qt::Monday) {
        if (vencimento.dayOfWeek() == Qt::Saturday)
            vencimento = vencimento.addDays(2);
        else if (vencimento.dayOfWeek() == Qt::Sunday)
            vencimento = vencimento.addDays(1);
    }
    const bool atrasado = dia > vencimento;
    const double multa = atrasado && t.multa > 0 ? t.multa : 0;
    const double mora = atrasado && t.mora > 0 ? double(vencimento.daysTo(dia)) * t.mora : 0;
    const double juros = t.juros > 0 ? t.juros : 0;
    p.acrescimos = multa + mora + juros;
    if (t.dataDesconto.isValid() && t.dataDesconto >= dia && t.desconto > 0)
        p.desconto = t.percentual ? t.desconto / 100.0 * t.valor : t.desconto;
    if (t.vencimentoOriginal.isValid() && t.vencimentoOriginal > dia && t.descontoDiario > 0)
        p.diario = t.descontoDiario * double(dia.daysTo(t.vencimentoOriginal));
    // With a rebate only one of the two discounts applies, the fixed one first.
    p.descontos = t.abatimento <= 0 ? p.desconto + p.diario : (p.desconto > 0 ? p.desconto : p.diario);
    return p;
}

double valorAtualizado(Session &s, const QVariant &chave, const TituloPagar &t, const QDate &dia)
{
    if (baixadoAte(t, dia))
        return 0;
    const Partes p = partesDoDia(t, dia);
    return valorAberto(s, chave, t, dia) + p.acrescimos - p.descontos + t.taxaBoleto;
}

// What the title is worth to pay on a day (its settlement day once settled): the value less the
// rebate, with the additions and discounts of that day and the slip fee.
double valorLiquidoPagar(const TituloPagar &t, const QDate &dia)
{
    const Partes p = partesDoDia(t, dia);
    return t.valor - (t.abatimento > 0 ? t.abatimento : 0) + p.acrescimos - p.descontos + t.taxaBoleto;
}

QDate diaDoTitulo(const TituloPagar &t, const QDate &dia) { return t.baixa.isValid() ? t.baixa : dia; }

template <class F>
Routine doTitulo(F f)
{
    return [f](Session &s, Args &a) -> QVariant {
        const QVariant chave = a.value(0, "P_SEQUENCIAL_TITULO_PAGAR");
        const TituloPagar t = leTitulo(s, chave);
        if (!t.existe)
            return QVariant();
        return f(s, chave, t, diaOuHoje(a.value(1, "P_DATA")));
    };
}

// An index's value on a day: its latest value row not after that day.
const QString kValorIndice = QStringLiteral(
    "SELECT MAX(V.VALOR) FROM NOVRA_FIN.INDICE_VALOR V WHERE V.CODIGO_INDICE = :i AND V.DATA = "
    "(SELECT MAX(X.DATA) FROM NOVRA_FIN.INDICE_VALOR X WHERE X.CODIGO_INDICE = :i AND X.DATA < TRUNC(:d) + 1)");

// From SQL, once per row of the lists: an index and a day count straight, each answer kept for
// the statement (a list asks the same few index and day pairs of many rows); other values go to
// the routine.
bool valorIndiceSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 2)
        return false;
    const NumberArgument indice = numberArgument(c, v[0]);
    if (indice != NumberArgument::Number)
        return indice == NumberArgument::Null;  // no index: Null
    const int tipo = sqlite3_value_type(v[1]);
    if (tipo != SQLITE_FLOAT && tipo != SQLITE_INTEGER)
        return false;
    bool feito = false;
    return keptFirstValue(c, kValorIndice, {{"i", v[0]}, {"d", v[1]}}, [&](sqlite3_value *valor) { feito = resultPlain(c, valor); }) && feito;
}

const bool registered = [] {
    registerFunction(
        QStringLiteral("NOVRA_FIN.VALOR_INDICE"),
        [](Session &s, Args &a) -> QVariant {
            const QVariant indice = a.value(0, "P_CODIGO_INDICE");
            if (indice.isNull())
                return QVariant();
            return s.scalar(kValorIndice, {{QStringLiteral("i"), indice}, {QStringLiteral("d"), dataBind(diaOuHoje(a.value(1, "P_DATA")))}});
        },
        valorIndiceSql, false);
    registerFunction(QStringLiteral("NOVRA_FIN.DESCRICAO_TITULO"), [](Session &s, Args &a) -> QVariant {
        // The name stored on the title, else the favoured supplier, the supplier, the customer.
        return s.scalar(QStringLiteral("SELECT COALESCE(TP.RAZAO_SOCIAL_FAVORECIDO, FV.RAZAO_SOCIAL, F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) "
                                       "FROM NOVRA_FIN.TITULO_PAGAR TP "
                                       "LEFT JOIN NOVRA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = TP.CODIGO_FAVORECIDO AND TP.CODIGO_FAVORECIDO > 0 "
                                       "LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR "
                                       "LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TP.CODIGO_CLIENTE "
                                       "WHERE TP.SEQUENCIAL_TITULO_PAGAR = :s"),
                        {{QStringLiteral("s"), a.value(0, "P_SEQUENCIAL_TITULO_PAGAR")}});
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO"),
                     doTitulo([](Session &s, const QVariant &c, const TituloPagar &, const QDate &d) -> QVariant { return somaPagamentos(s, c, d, false); }));
    // (title, day, index): the amount in the title's own index, the one its payments are stored in.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO"),
                     doTitulo([](Session &s, const QVariant &c, const TituloPagar &, const QDate &d) -> QVariant { return somaPagamentos(s, c, d, true); }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO"),
                     doTitulo([](Session &s, const QVariant &c, const TituloPagar &t, const QDate &d) -> QVariant { return valorAberto(s, c, t, d); }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO"),
                     doTitulo([](Session &s, const QVariant &c, const TituloPagar &t, const QDate &d) -> QVariant { return valorAtualizado(s, c, t, d); }));
    registerFunction(QStringLiteral("NOVRA_FIN.VALOR_LIQUIDO_PAGAR"),
                     doTitulo([](Session &, const QVariant &, const TituloPagar &t, const QDate &d) -> QVariant {
                         return valorLiquidoPagar(t, diaDoTitulo(t, d));
                     }));
    // The additions (fine, mora, interest) and the discounts (fixed, daily, rebate) that the net
    // value of VALOR_LIQUIDO_PAGAR holds, as the receipts print them.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.ACRESCIMOS"),
                     doTitulo([](Session &, const QVariant &, const TituloPagar &t, const QDate &d) -> QVariant {
                         return partesDoDia(t, diaDoTitulo(t, d)).acrescimos;
                     }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.DESCONTOS"),
                     doTitulo([](Session &, const QVariant &, const TituloPagar &t, const QDate &d) -> QVariant {
                         return partesDoDia(t, diaDoTitulo(t, d)).descontos + (t.abatimento > 0 ? t.abatimento : 0);
                     }));
    return true;
}();

}  // namespace
