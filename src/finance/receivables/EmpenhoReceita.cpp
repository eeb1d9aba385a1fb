#include "finance/receivables/EmpenhoReceita.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"

bool EmpenhoDeReceita(const QVariant &empenho)
{
    if (empenho.isNull() || empenho.toString().trimmed().isEmpty())
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_GER.EMPENHO E JOIN NOVRA_GER.GRUPO_EMPENHO G "
                                         "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

QString CondicaoContaContabil(const QString &colunaEmpenho, const QString &empresa)
{
    return QStringLiteral("TO_CHAR(%1) IN (SELECT TO_CHAR(C.CONTA) FROM NOVRA_FIS.CONTA_CONTABIL C\n"
                          "       WHERE (C.CODIGO_EMPRESA = %2 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F\n"
                          "                                                           WHERE F.CODIGO_EMPRESA_FILIAL = %2))\n"
                          "         AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)")
        .arg(colunaEmpenho, empresa);
}
