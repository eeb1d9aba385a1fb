// Receivable-title routines: of NOVRA_FIN.PKG_TITULO_RECEBER the amounts of a title on a base
// day (today without one), all from its rows: VALOR_LIQUIDADO (the gross amounts of its
// receipts, a reversed receipt being removed), VALOR_ABERTO (value less rebate less the settled part; nothing
// once settled or cancelled), VALOR_MULTA and VALOR_MORA (the fine once and the interest per day
// late, read by CALCULO_MULTA and CALCULO_MORA of the configuration), VALOR_ATUALIZADO (the open
// part with both), VALOR_CANCELADO (what was open when the title was cancelled);
// NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA (the profit-and-loss amount in the national currency on the
// day), NOVRA_FIN.PARCELA (the title's place among the titles of its invoice by due date, three
// digits), NOVRA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE (the cedent code's digits) and
// NOVRA.RETIRA_ESPACOS.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace oracle;

namespace {

// Dates come as date values, as the stored text or, when bound as a parameter, as a day count.
QDate dataDe(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::Double)
        return sys::daysToDateTime(v.toDouble()).date();
    const QString t = v.toString().trimmed();
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant dataBind(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

QDate diaOuHoje(const QVariant &v)
{
    const QDate d = dataDe(v);
    return d.isValid() ? d : serverNow().date();
}

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

struct Titulo {
    bool existe = false;
    double valor = 0, abatimento = 0, mora = 0, multa = 0, lucroPerda = 0;
    QVariant indiceLucroPerda;
    QDate vencimento, baixa, cancelamento;
};

Titulo titulo(Session &s, const QVariant &seq)
{
    Titulo t;
    const db::ExecResult r = s.exec(QStringLiteral(
        "SELECT NVL(VALOR, 0), NVL(ABATIMENTO, 0), NVL(MORA_DIARIA, 0), NVL(MULTA, 0), DATA_VENCIMENTO, DATA_BAIXA, DATA_CANCELAMENTO, "
        "NVL(VALOR_LUCRO_PERDA, 0), CODIGO_INDICE_LUCRO_PERDA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :s"),
        {{QStringLiteral("s"), seq}});
    if (r.result.rows.empty())
        return t;
    const auto &l = r.result.rows[0];
    t.existe = true;
    t.valor = l[0].toDouble();
    t.abatimento = std::max(0.0, l[1].toDouble());
    t.mora = l[2].toDouble();
    t.multa = l[3].toDouble();
    t.vencimento = dataDe(l[4]);
    t.baixa = dataDe(l[5]);
    t.cancelamento = dataDe(l[6]);
    t.lucroPerda = l[7].toDouble();
    t.indiceLucroPerda = l[8];
    return t;
}

// The gross amounts of the receipts up to the day; one without a date counts on every day.
double liquidado(Session &s, const QVariant &seq, const QDate &dia)
{
    return s.scalar(QStringLiteral("SELECT NVL(SUM(VALOR_BRUTO), 0) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :s "
                                   "AND (DATA IS NULL OR TRUNC(DATA) <= :d)"),
                    {{QStringLiteral("s"), seq}, {QStringLiteral("d"), dataBind(dia)}})
        .toDouble();
}

bool ate(const QDate &quando, const QDate &dia) { return quando.isValid() && quando <= dia; }

double semBaixa(Session &s, const QVariant &seq, const Titulo &t, const QDate &dia)
{
    return std::max(0.0, t.valor - t.abatimento - liquidado(s, seq, dia));
}

double aberto(Session &s, const QVariant &seq, const Titulo &t, const QDate &dia)
{
    if (ate(t.baixa, dia) || ate(t.cancelamento, dia))
        return 0;
    return semBaixa(s, seq, t, dia);
}

QString metodo(Session &s, const char *coluna)
{
    return s.scalar(QStringLiteral("SELECT MAX(UPPER(%1)) FROM NOVRA.CONFIG_NOVRA").arg(QLatin1String(coluna))).toString().trimmed();
}

// "METODO_C" keeps the fine as an amount and the daily interest as a percentage of the value;
// any other method the other way round, as the editor stores them.
double multa(Session &s, const Titulo &t, double emAberto, const QDate &dia)
{
    if (emAberto <= 0 || !t.vencimento.isValid() || dia <= t.vencimento || t.multa <= 0)
        return 0;
    return metodo(s, "CALCULO_MULTA") == QLatin1String("METODO_C") ? centavos(t.multa) : centavos(emAberto * t.multa / 100.0);
}

double mora(Session &s, const Titulo &t, double emAberto, const QDate &dia)
{
    if (emAberto <= 0 || !t.vencimento.isValid() || dia <= t.vencimento || t.mora <= 0)
        return 0;
    const double porDia = metodo(s, "CALCULO_MORA") == QLatin1String("METODO_C") ? emAberto * t.mora / 100.0 : t.mora;
    return centavos(porDia * double(t.vencimento.daysTo(dia)));
}

using Calculo = std::function<double(Session &, const QVariant &, const Titulo &, const QDate &)>;

Routine doTitulo(Calculo f)
{
    return [f](Session &s, Args &a) -> QVariant {
        const QVariant seq = a.value(0, "P_SEQUENCIAL_TITULO_RECEBER");
        const Titulo t = titulo(s, seq);
        if (!t.existe)
            return QVariant();
        return f(s, seq, t, diaOuHoje(a.value(1, "P_DATA")));
    };
}

const bool registered = [] {
    // The index asked for (a third argument) is the title's own: its receipts are kept in it.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO"),
                     doTitulo([](Session &s, const QVariant &c, const Titulo &, const QDate &d) { return liquidado(s, c, d); }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"),
                     doTitulo([](Session &s, const QVariant &c, const Titulo &t, const QDate &d) { return aberto(s, c, t, d); }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA"),
                     doTitulo([](Session &s, const QVariant &c, const Titulo &t, const QDate &d) { return multa(s, t, aberto(s, c, t, d), d); }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MORA"),
                     doTitulo([](Session &s, const QVariant &c, const Titulo &t, const QDate &d) { return mora(s, t, aberto(s, c, t, d), d); }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"),
                     doTitulo([](Session &s, const QVariant &c, const Titulo &t, const QDate &d) {
                         const double a = aberto(s, c, t, d);
                         return centavos(a + multa(s, t, a, d) + mora(s, t, a, d));
                     }));
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO"),
                     doTitulo([](Session &s, const QVariant &c, const Titulo &t, const QDate &d) {
                         if (!ate(t.cancelamento, d) || ate(t.baixa, t.cancelamento))
                             return 0.0;
                         return semBaixa(s, c, t, t.cancelamento);
                     }));
    // The profit-and-loss amount is kept in its own index: its value on the day turns it into the
    // national currency (1 when the index has no value yet).
    registerFunction(QStringLiteral("NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA"),
                     doTitulo([](Session &s, const QVariant &, const Titulo &t, const QDate &d) {
                         if (t.lucroPerda == 0)
                             return 0.0;
                         const QVariant cotacao = t.indiceLucroPerda.isNull()
                                                      ? QVariant()
                                                      : s.scalar(QStringLiteral("SELECT NOVRA_FIN.VALOR_INDICE(:i, :d) FROM DUAL"),
                                                                 {{QStringLiteral("i"), t.indiceLucroPerda}, {QStringLiteral("d"), dataBind(d)}});
                         return centavos(t.lucroPerda * (cotacao.isNull() ? 1.0 : cotacao.toDouble()));
                     }));
    // The accounting transaction the title's settlements of a settlement type were posted under
    // (the latest when there were several); empty when none was.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT MAX(T.CODIGO_TRANSACAO) FROM NOVRA_FIN.TRANSACAO_BAIXAS_EFETUADAS E "
                                       "JOIN NOVRA_FIN.TRANSACAO_TIPO_BAIXA T ON T.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA "
                                       "WHERE E.SEQUENCIAL_TITULO_RECEBER = :s AND T.TIPO = :t"),
                        {{QStringLiteral("s"), a.value(0, "P_SEQUENCIAL_TITULO_RECEBER")}, {QStringLiteral("t"), a.value(1, "P_TIPO")}});
    });
    // 1 when the title has the instruction that withdraws it from the bank (the sales parameters'
    // CODIGO_INSTRUCAO_CANCELAMENTO of the title's company), else 0.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER T "
                                       "JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                       "JOIN NOVRA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                       "AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO "
                                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :s"),
                        {{QStringLiteral("s"), a.value(0, "P_SEQUENCIAL_TITULO_RECEBER")}})
                       .toInt()
                   > 0
            ? 1
            : 0;
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PARCELA"), [](Session &s, Args &a) -> QVariant {
        const QVariant n = s.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER O ON O.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
            "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
            "JOIN NOVRA_FIN.TITULO_RECEBER X ON X.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_RECEBER "
            "WHERE R.SEQUENCIAL_TITULO_RECEBER = :s AND (X.DATA_VENCIMENTO < T.DATA_VENCIMENTO OR "
            "(X.DATA_VENCIMENTO = T.DATA_VENCIMENTO AND X.SEQUENCIAL_TITULO_RECEBER <= T.SEQUENCIAL_TITULO_RECEBER))"),
            {{QStringLiteral("s"), a.value(0)}});
        return QString::number(std::max(1, n.toInt())).rightJustified(3, QLatin1Char('0'));
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE"), [](Session &, Args &a) -> QVariant {
        QString digitos;
        for (const QChar c : a.value(1).toString())
            if (c.isDigit())
                digitos += c;
        return digitos;
    });
    registerFunction(QStringLiteral("NOVRA.RETIRA_ESPACOS"), [](Session &, Args &a) -> QVariant {
        QString t = a.value(0).toString();
        t.remove(QLatin1Char(' '));
        return t;
    });
    return true;
}();

}  // namespace
