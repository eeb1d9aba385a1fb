// NOVRA_FIN.PKG_INSTRUCAO_COBRANCA:
//   PERMISSAO_USUARIO (instruction code): 1 when the session's user is listed for the instruction
//     in NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO, else 0;
//   NUMERO_COMPLEMENTO (complement, applies = 1): the complement of an instruction read as a
//     number (blanks ignored; with a comma, the comma is the decimal mark and points group
//     thousands; without one, a point is the decimal mark); ORA-20001 when it is no number;
//   ESPECIE_COMPLEMENTO (complement, applies = 1): the charge species the complement names;
//     ORA-20001 when there is none.
// Given applies other than 1 both give Null without reading the complement: a server may compute
// a CASE branch it does not take.
// The instruction triggers (migration 0036) read both when they change and restore a title.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <optional>

using namespace oracle;

namespace {

std::optional<double> numeroComplemento(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

double numeroOuErro(const QVariant &complemento)
{
    const std::optional<double> v = numeroComplemento(complemento.toString());
    if (!v)
        raiseApplicationError(20001, QStringLiteral("O complemento \"%1\" da instrução não é um número.").arg(complemento.toString()));
    return *v;
}

bool aplica(const Args &a)
{
    const QVariant v = a.value(1, "P_APLICA", 1);
    return !v.isNull() && v.toDouble() == 1;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO"), [](Session &s, Args &a) -> QVariant {
        const QVariant codigo = a.value(0, "P_CODIGO_INSTRUCAO_COBRANCA");
        if (codigo.isNull())
            return 0;
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO\n"
                                       " WHERE CODIGO_INSTRUCAO_COBRANCA = :c AND UPPER(USERNAME) = :u"),
                        {{QStringLiteral("c"), codigo.toDouble()}, {QStringLiteral("u"), s.userName().toUpper()}})
                       .toInt()
                   > 0
            ? 1
            : 0;
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.NUMERO_COMPLEMENTO"), [](Session &, Args &a) -> QVariant {
        if (!aplica(a))
            return QVariant();
        return numeroOuErro(a.value(0, "P_COMPLEMENTO"));
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.ESPECIE_COMPLEMENTO"), [](Session &s, Args &a) -> QVariant {
        if (!aplica(a))
            return QVariant();
        const QVariant complemento = a.value(0, "P_COMPLEMENTO");
        const double especie = numeroOuErro(complemento);
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e"), {{QStringLiteral("e"), especie}})
                .toInt()
            == 0)
            raiseApplicationError(20001, QStringLiteral("Espécie de cobrança %1 não cadastrada.").arg(complemento.toString().trimmed()));
        return especie;
    });
    return true;
}();

}  // namespace
