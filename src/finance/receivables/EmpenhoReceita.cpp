/*
 * Answers questions about an empenho by querying the database: whether its group has an accepted
 * type, whether it matches a ledger account of the company, and which cost object that account
 * implies. Empenho and account are linked by code, the empenho's code being compared as text with
 * CONTA. The usual path reads the account into a ContaContabilEmpenho, applies that to the title
 * dataset and, where several cost objects remain possible, checks the chosen one against the
 * account. Nothing is kept between calls, and the only data changed is the title row being edited.
 */
#include "finance/receivables/EmpenhoReceita.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"

bool EmpenhoDeReceita(const QVariant &empenho)
{
    // A null or blank code is answered here, without a trip to the database.
    if (empenho.isNull() || empenho.toString().trimmed().isEmpty())
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_GER.EMPENHO E JOIN NOVRA_GER.GRUPO_EMPENHO G "
                                         "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
    q->Open();
    // COUNT(*) without GROUP BY yields exactly one row, so the field can be read without testing
    // for an empty result.
    return q->Fields(0)->AsInteger() > 0;
}

// Builds a condition to append to a larger WHERE. Both arguments are pasted in as SQL text, so
// pass a column and a bind name or column, not values. The company matches directly or through
// FILIAL, where it is the CODIGO_EMPRESA_FILIAL of the account's company. Accounts for which
// POSSUI_FILHOS is not 0 are excluded.
QString CondicaoContaContabil(const QString &colunaEmpenho, const QString &empresa)
{
    return QStringLiteral("TO_CHAR(%1) IN (SELECT TO_CHAR(C.CONTA) FROM NOVRA_FIS.CONTA_CONTABIL C\n"
                          "       WHERE (C.CODIGO_EMPRESA = %2 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F\n"
                          "                                                           WHERE F.CODIGO_EMPRESA_FILIAL = %2))\n"
                          "         AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)")
        .arg(colunaEmpenho, empresa);
}

bool EmpenhoContaValida(const QVariant &empenho, const QVariant &empresa)
{
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 "
                                         "AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND ")
                          + CondicaoContaContabil(QStringLiteral("E.CODIGO_EMPENHO"), QStringLiteral(":EMPRESA")));
    // The bind names must match the text above: EMPRESA comes from the fragment passed to
    // CondicaoContaContabil, where it occurs twice.
    q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

QString MensagemContaContabilInvalida()
{
    return QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
                          "cadastro de Plano de Contas! ");
}

// POSSUI_OBJETO_CUSTO is a count of linked cost objects, not a flag. MAX merely picks the single
// link's code, and the outer CASE discards it for any other count: with 3 links the count is 3 and
// the code and description are null. Unlike CondicaoContaContabil, this does not test
// POSSUI_FILHOS, so finding an account here does not prove EmpenhoContaValida.
QString SqlContaContabilEmpenho()
{
    return QStringLiteral(
        "SELECT /*PRG #4050*/ X.CODIGO_CONTA_CONTABIL, X.CONTA, X.POSSUI_CENTRO_CUSTO, X.POSSUI_OBJETO_CUSTO,\n"
        "       CASE WHEN X.POSSUI_OBJETO_CUSTO = 1 THEN X.UNICO END CODIGO_OBJETO_CUSTO,\n"
        "       (SELECT OC.DESCRICAO FROM NOVRA_GER.OBJETO_CUSTO OC WHERE X.POSSUI_OBJETO_CUSTO = 1 AND OC.CODIGO_OBJETO_CUSTO = X.UNICO) DESCRICAO\n"
        "  FROM (SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
        "               (SELECT COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
        "               (SELECT MAX(O.CODIGO_OBJETO_CUSTO) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) UNICO\n"
        "          FROM NOVRA_FIS.CONTA_CONTABIL C\n"
        "         WHERE TO_CHAR(C.CONTA) = TO_CHAR(:EMPENHO)\n"
        "           AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))) X");
}

ContaContabilEmpenho LeContaContabilEmpenho(const QVariant &empenho, const QVariant &empresa)
{
    ContaContabilEmpenho c;
    if (empenho.isNull() || empenho.toString().trimmed().isEmpty())
        return c;
    auto q = NovaConsulta(SqlContaContabilEmpenho());
    q->ParamByName(QStringLiteral("EMPENHO"))->SetValue(empenho);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    q->Open();
    return ContaContabilDe(q.get());
}

// Reads the dataset's current row without moving it, so a caller may pass its own query if it has
// the five columns of SqlContaContabilEmpenho. A closed or empty dataset gives a
// default-constructed result.
ContaContabilEmpenho ContaContabilDe(TDataSet *q)
{
    ContaContabilEmpenho c;
    if (!q->Active() || q->IsEmpty())
        return c;
    c.codigoConta = q->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
    c.centroCusto = q->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    c.objetosCusto = q->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
    c.objetoUnico = q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    c.descricaoObjeto = q->FieldByName(QStringLiteral("DESCRICAO"))->Value();
    return c;
}

// Returns true when the account settles the cost object by itself, false when a choice is still
// open. With centroCusto 1 and one object, that object is written; with centroCusto 1 and 3
// objects, nothing is touched and the result is false; with centroCusto 0, both fields are
// cleared, however many objects are linked.
bool AplicaObjetoCustoDaConta(TDataSet *titulo, const ContaContabilEmpenho &c)
{
    // Fields are written only in edit or insert state; in other states the return value still
    // gives the same answer, so the function also serves as a plain test.
    const bool editando = titulo->State() == TDataSetState::dsEdit || titulo->State() == TDataSetState::dsInsert;
    if (c.centroCusto == 1 && c.objetosCusto == 1) {
        if (editando) {
            titulo->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(c.objetoUnico);
            titulo->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetValue(c.descricaoObjeto);
        }
        return true;
    }
    if (c.centroCusto != 0)
        return false;
    if (editando) {
        titulo->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        titulo->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
    }
    return true;
}

// codigoConta is the account's CODIGO_CONTA_CONTABIL, as held in
// ContaContabilEmpenho::codigoConta, not the CONTA number that matches the empenho. The object
// must be both active and linked to that account.
bool ObjetoCustoDaConta(const QVariant &objeto, const QVariant &codigoConta)
{
    if (objeto.isNull() || objeto.toString().trimmed().isEmpty() || codigoConta.isNull())
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_GER.OBJETO_CUSTO O JOIN NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L "
                                         "ON L.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1 "
                                         "AND L.CODIGO_CONTA_CONTABIL = :CONTA"));
    q->ParamByName(QStringLiteral("OBJETO"))->SetValue(objeto);
    q->ParamByName(QStringLiteral("CONTA"))->SetValue(codigoConta);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}
