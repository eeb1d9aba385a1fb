// Settlement kinds of receivable titles: NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO (1 when the
// user may settle by the kind: the kind has no users listed, or lists this one) and
// PERMISSAO_CONTA_CORRENTE (1 when the kind may deposit into the bank account: it lists no
// accounts, or lists this one); NOVRA_FIN.DESCRICAO_TITULO_RECEBER (the payer of a title).
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// 1 when the kind exists and its list (of users or accounts) is empty or holds the value.
QVariant permitido(Session &s, const QVariant &tipo, const QString &tabela, const QString &coluna, const QVariant &valor)
{
    if (tipo.isNull() || valor.isNull())
        return 0;
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :t"), {{QStringLiteral("t"), tipo}}).toInt() == 0)
        return 0;
    const int listados = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.%1 WHERE CODIGO_TIPO_BAIXA = :t").arg(tabela),
                                  {{QStringLiteral("t"), tipo}})
                             .toInt();
    if (listados == 0)
        return 1;
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.%1 WHERE CODIGO_TIPO_BAIXA = :t AND %2 = :v").arg(tabela, coluna),
                    {{QStringLiteral("t"), tipo}, {QStringLiteral("v"), valor}})
                   .toInt() > 0
               ? 1
               : 0;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO"), [](Session &s, Args &a) -> QVariant {
        const QVariant usuario = a.value(1, "P_USUARIO");
        return permitido(s, a.value(0, "P_CODIGO_TIPO_BAIXA"), QStringLiteral("TIPO_BAIXA_USUARIO"), QStringLiteral("USUARIO"),
                         usuario.isNull() ? QVariant() : QVariant(usuario.toString().trimmed().toUpper()));
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE"), [](Session &s, Args &a) -> QVariant {
        return permitido(s, a.value(0, "P_CODIGO_TIPO_BAIXA"), QStringLiteral("TIPO_BAIXA_CONTA_CORRENTE"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                         a.value(1, "P_SEQUENCIAL_CONTA_CORRENTE"));
    });
    registerFunction(QStringLiteral("NOVRA_FIN.DESCRICAO_TITULO_RECEBER"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT MAX(C.RAZAO_SOCIAL) FROM NOVRA_FIN.TITULO_RECEBER T "
                                       "JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE WHERE T.SEQUENCIAL_TITULO_RECEBER = :t"),
                        {{QStringLiteral("t"), a.value(0, "P_SEQUENCIAL_TITULO_RECEBER")}});
    });
    return true;
}();

}  // namespace
