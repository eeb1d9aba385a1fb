// Receivable-title routines the slip reads: NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO (the value
// still open, nothing once the title is settled), VALOR_ATUALIZADO (the open value plus the fine
// and the daily interest of the days late on the given date), NOVRA_FIN.PARCELA (the title's place
// among the titles of its invoice by due date, three digits), NOVRA_FIN.PKG_REMESSA.
// FORMATA_CODIGO_CEDENTE (the cedent code's digits) and NOVRA.RETIRA_ESPACOS.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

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

struct Titulo {
    bool existe = false;
    double valor = 0, mora = 0, multa = 0;
    QDate vencimento;
    bool baixado = false;
};

Titulo titulo(Session &s, const QVariant &seq)
{
    Titulo t;
    const QVariant n = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :s"),
                                {{QStringLiteral("s"), seq}});
    if (n.toInt() == 0)
        return t;
    t.existe = true;
    auto campo = [&](const char *c) {
        return s.scalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :s").arg(QLatin1String(c)),
                        {{QStringLiteral("s"), seq}});
    };
    t.valor = campo("NVL(VALOR, 0)").toDouble();
    t.mora = campo("NVL(MORA_DIARIA, 0)").toDouble();
    t.multa = campo("NVL(MULTA, 0)").toDouble();
    t.vencimento = dataDe(campo("DATA_VENCIMENTO"));
    t.baixado = !campo("DATA_BAIXA").isNull();
    return t;
}

double aberto(const Titulo &t) { return t.baixado ? 0.0 : t.valor; }

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"), [](Session &s, Args &a) -> QVariant {
        const Titulo t = titulo(s, a.value(0));
        return t.existe ? QVariant(aberto(t)) : QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"), [](Session &s, Args &a) -> QVariant {
        const Titulo t = titulo(s, a.value(0));
        if (!t.existe)
            return QVariant();
        double v = aberto(t);
        QDate base = dataDe(a.value(1));
        if (!base.isValid())
            base = serverNow().date();
        if (v > 0 && t.vencimento.isValid() && base > t.vencimento)
            v += v * t.multa / 100.0 + t.mora * double(t.vencimento.daysTo(base));
        return std::round(v * 100.0) / 100.0;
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
