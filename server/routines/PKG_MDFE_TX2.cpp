// What the MDF-e's text and tab read of the database:
// - NOVRA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO: "Normal" (1) or "Contingência" (2) of an MDF-e;
// - NOVRA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE: the issuer type's text (1, 2, 3);
// - NOVRA_NFE.CHAVE_ACESSO_CONTINGENCIA: the 36-digit barcode segment of a note printed in
//   security-form contingency: state, emission form, issuer CNPJ, note value, own and substituted
//   ICMS indicators, day of issue and the module-11 check digit.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

int digitoModulo11(const QString &numero)
{
    int soma = 0, peso = 2;
    for (int i = int(numero.size()) - 1; i >= 0; --i) {
        soma += numero.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO"), [](Session &, Args &a) -> QVariant {
        if (a.value(0).isNull())
            return QVariant();
        return a.value(0).toInt() == 1 ? QStringLiteral("Normal") : QStringLiteral("Contingência");
    });
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE"), [](Session &, Args &a) -> QVariant {
        switch (a.value(0).toInt()) {
        case 1: return QStringLiteral("Prestador de serviço de transporte");
        case 2: return QStringLiteral("Transportador de Carga Própria");
        case 3: return QStringLiteral("Prestador de serviço de transporte com CT-e globalizado");
        default: return QVariant();
        }
    });
    registerFunction(QStringLiteral("NOVRA_NFE.CHAVE_ACESSO_CONTINGENCIA"), [](Session &s, Args &a) -> QVariant {
        const db::ExecResult r =
            s.exec(QStringLiteral("SELECT CHAVE_ACESSO, FORMA_EMISSAO, VALOR_TOTAL, VALOR_ICMS, TO_CHAR(DATA_EMISSAO, 'DD') FROM NOVRA_NFE.NOTA_FISCAL "
                                  "WHERE ID_NOTA_FISCAL = :n"),
                   {{QStringLiteral("n"), a.value(0, "P_ID_NOTA_FISCAL")}});
        if (r.result.rows.empty())
            return QVariant();
        const auto &l = r.result.rows[0];
        const QString chave = l[0].toString().trimmed();
        if (chave.size() != 44 || l[4].isNull())
            return QVariant();
        const qint64 centavos = qRound64(l[2].toDouble() * 100);
        QString segmento = chave.left(2) + QString::number(l[1].toInt()) + chave.mid(6, 14) + QStringLiteral("%1").arg(centavos, 14, 10, QLatin1Char('0')) +
                           (l[3].toDouble() > 0 ? QStringLiteral("1") : QStringLiteral("2")) +
                           QStringLiteral("2")  // the note keeps no substituted ICMS of its own
                           + l[4].toString();
        return segmento + QString::number(digitoModulo11(segmento));
    });
    return true;
}();

}  // namespace
