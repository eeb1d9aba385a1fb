// The billing day of a company: NOVRA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO and
// FECHAR_DATA_FATURAMENTO keep NOVRA_FIS.CONTROLE_DATA_FATURAMENTO; NOVRA_VEN.PKG_NOTA_SAIDA.
// DATA_FATURAMENTO gives the date the workspace bills on.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <cmath>

using namespace oracle;

namespace {

// A date argument arrives as a date (bound) or as its day number (inside SQL).
double dayOf(const QVariant &v)
{
    // The time is dropped because the control rows are compared by whole day: day number 45000.75
    // becomes 45000.
    if (v.typeId() == QMetaType::QDateTime)
        return std::floor(sys::dateTimeToDays(v.toDateTime()));
    if (v.typeId() == QMetaType::QDate)
        return std::floor(sys::dateTimeToDays(QDateTime(v.toDate(), QTime(0, 0))));
    // Null would become day 0 here, so each caller tests for null before calling.
    return std::floor(v.toDouble());
}

// The way back from a day number to a readable date, used in the error messages.
QString dayText(double day) { return sys::daysToDateTime(day).toString(QStringLiteral("dd/MM/yyyy")); }

// The company whose day is opened or closed; the user must be allowed to work for it.
double companyOf(Session &s, const Args &a)
{
    const QVariant e = a.value(0, "P_CODIGO_EMPRESA");
    // Null, zero and negative codes are refused together, before the permission query runs.
    if (e.isNull() || e.toDouble() <= 0)
        raiseApplicationError(20001, QStringLiteral("Selecione uma empresa para controlar a data de faturamento."));
    // Only an answer of 1 lets the user through; a null answer converts to 0 and is refused.
    const QVariant permitida = s.scalar(QStringLiteral("SELECT NOVRA.PERMISSAO_EMPRESA(:e) FROM DUAL"), {{QStringLiteral("e"), e.toDouble()}});
    if (permitida.toInt() != 1)
        raiseApplicationError(20004, QStringLiteral("O usuário %1 não tem permissão na empresa %2.")
                                         .arg(s.userName(), QString::number(e.toDouble(), 'g', 15)));
    return e.toDouble();
}

// The whole day number of the second argument, which opening and closing both require; a missing
// date is an error and does not default to today.
double dayArg(const Args &a)
{
    const QVariant d = a.value(1, "P_DATA_FATURAMENTO");
    if (d.isNull())
        raiseApplicationError(20001, QStringLiteral("Informe a data de faturamento."));
    return dayOf(d);
}

// Three outcomes: an invalid value when the company has no row for the day, 'P' when the row
// exists with a null situation, or the stored letter. Opening depends on the first two staying
// distinct, since one leads to an insert and the other to an update.
QVariant situacao(Session &s, double empresa, double dia)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT NVL(SITUACAO, 'P') FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO "
                                                   "WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = :d"),
                                    {{QStringLiteral("e"), empresa}, {QStringLiteral("d"), dia}});
    return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO"), [](Session &s, Args &a) {
        const double empresa = companyOf(s, a);
        const double dia = dayArg(a);
        // Read once and used twice: to refuse a day that is already open, and below to choose
        // between inserting and updating.
        const QVariant atual = situacao(s, empresa, dia);
        if (atual.toString() == QLatin1String("A"))
            raiseApplicationError(20001, QStringLiteral("A data de faturamento %1 já está aberta.").arg(dayText(dia)));
        // One open day per company: billing must not run on two days at once.
        const QVariant outra = s.scalar(QStringLiteral("SELECT MIN(DATA_FATURAMENTO) FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO "
                                                       "WHERE CODIGO_EMPRESA = :e AND SITUACAO = 'A' AND TRUNC(DATA_FATURAMENTO) <> :d"),
                                        {{QStringLiteral("e"), empresa}, {QStringLiteral("d"), dia}});
        // MIN gives null when no other day is open. If there are several, the message names the
        // earliest.
        if (!outra.isNull())
            raiseApplicationError(20002, QStringLiteral("A data de faturamento %1 ainda está aberta. Feche-a antes de abrir outra.")
                                             .arg(dayText(dayOf(outra))));
        // Both statements below use these same four binds, so a change to one bind affects opening
        // a new day and reopening an old one.
        const QVariantMap binds{{QStringLiteral("e"), empresa}, {QStringLiteral("d"), dia}, {QStringLiteral("u"), s.userName()},
                                {QStringLiteral("agora"), serverNow()}};
        // A day without a row gets a new one. A day closed earlier goes from 'F' back to 'A' in
        // its existing row, and its closing user and date are cleared so that it does not look
        // both open and closed.
        if (atual.isNull())
            s.exec(QStringLiteral("INSERT INTO NOVRA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                                  "DATA_FATURAMENTO, USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO) "
                                  "VALUES (NOVRA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :e, :d, :u, :agora, 'A')"),
                   binds);
        else
            s.exec(QStringLiteral("UPDATE NOVRA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', USUARIO_ABERTURA = :u, "
                                  "DATA_ABERTURA = :agora, USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL "
                                  "WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = :d"),
                   binds);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO"), [](Session &s, Args &a) {
        const double empresa = companyOf(s, a);
        const double dia = dayArg(a);
        // A day with no row gives an empty string here, so it is refused in the same way as one
        // that is closed or at 'P'.
        if (situacao(s, empresa, dia).toString() != QLatin1String("A"))
            raiseApplicationError(20003, QStringLiteral("A data de faturamento %1 não está aberta.").arg(dayText(dia)));
        s.exec(QStringLiteral("UPDATE NOVRA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', USUARIO_FECHAMENTO = :u, "
                              "DATA_FECHAMENTO = :agora WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = :d"),
               {{QStringLiteral("e"), empresa}, {QStringLiteral("d"), dia}, {QStringLiteral("u"), s.userName()},
                {QStringLiteral("agora"), serverNow()}});
        return QVariant();
    });
    // Under day control the company bills on its open day; otherwise, and while no day is open,
    // on the server's date.
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO"), [](Session &s, Args &a) -> QVariant {
        const double empresa = a.value(0, "P_CODIGO_EMPRESA").toDouble();
        // A company without a parameters row gives null, which converts to 0 and means no day
        // control.
        const QVariant controle = s.scalar(QStringLiteral("SELECT NVL(ATIVAR_CONTROLE_DT_FATURAMENTO, 0) FROM NOVRA_VEN.PARAMETROS "
                                                          "WHERE CODIGO_EMPRESA = :e"),
                                           {{QStringLiteral("e"), empresa}});
        if (controle.toInt() == 1) {
            // MAX gives null when no day is open, and the function then falls through to the
            // server's date.
            const QVariant aberta = s.scalar(QStringLiteral("SELECT MAX(DATA_FATURAMENTO) FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO "
                                                            "WHERE CODIGO_EMPRESA = :e AND SITUACAO = 'A'"),
                                             {{QStringLiteral("e"), empresa}});
            // With 10 March open and the server on 12 March, the result is 10 March. The value
            // passes through dayOf because it may arrive as a date or as a day number, and any
            // time part is removed.
            if (!aberta.isNull())
                return sys::daysToDateTime(dayOf(aberta));
        }
        // Midnight is set explicitly so that this path, like the one above, returns a day without
        // a time.
        return QDateTime(serverNow().date(), QTime(0, 0));
    });
    return true;
}();

}  // namespace
