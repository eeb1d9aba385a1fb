/*
 * Builds the SQL for the order header's category and price table rules, and passes finished
 * searches on to PesquisaGlobal5. The builders keep no state and run nothing: they return text
 * with named binds. The flags decide which optional binds appear, so a caller must supply values
 * for just those that its flags switched on.
 */
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"

#include "framework/U_PesquisaGlobal5.h"

namespace pedido_detalhe_sql {

// Lists the order categories by filter: 0 takes the agent's, 1 the client's, 2 both with the
// agent's first, 3 both with the client's first. Any other number, such as 4, returns an empty
// string instead of SQL, so the caller must check for it.
QString Categorias(int filtro, bool empresa, bool uma)
{
    if (filtro < 0 || filtro > 3)
        return QString();
    QString condicao = QStringLiteral(" AND CP.ATIVA = 1");
    // A company permission of null or 0 leaves the category open to all companies. With 1 it needs
    // a row for :CODIGO_EMPRESA; any other value is left out.
    if (empresa)
        condicao += QStringLiteral(
            " AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR (CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM NOVRA_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
            " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA)))");
    if (uma)
        condicao += QStringLiteral(" AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO");
    // Both halves come from this one template, which keeps their columns in step as UNION ALL
    // requires. The default mark comes from the link table, the principal mark from the category
    // itself, and the type letter records which link gave the row.
    auto lista = [&](const char *vinculo, const char *coluna, const char *bind, const char *tipo) {
        return QStringLiteral("SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", NVL(V.PADRAO, 0) \"Padrão\",\n"
                              "       NVL(CP.CATEGORIA_DEFAULT, 0) \"Principal\", '%4' \"Tipo\", NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA\n"
                              "  FROM NOVRA_VEN.CATEGORIA_PEDIDO CP JOIN %1 V ON V.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                              " WHERE V.%2 = :%3")
                   .arg(QString::fromLatin1(vinculo), QString::fromLatin1(coluna), QString::fromLatin1(bind), QString::fromLatin1(tipo))
            + condicao;
    };
    const QString agente = lista("NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "R");
    const QString cliente = lista("NOVRA_VEN.CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", "C");
    QString uniao, ordem;
    switch (filtro) {
    case 0:
        uniao = agente;
        ordem = QStringLiteral("T.\"Padrão\" DESC, T.\"Principal\" DESC");
        break;
    case 1:
        uniao = cliente;
        ordem = QStringLiteral("T.\"Padrão\" DESC, T.\"Principal\" DESC");
        break;
    case 2:
        uniao = agente + QStringLiteral("\nUNION ALL\n") + cliente;
        // The type is sorted before the default marks, so any category of the agent comes ahead of
        // even the client's default one.
        ordem = QStringLiteral("CASE WHEN T.\"Tipo\" = 'R' THEN 0 ELSE 1 END, T.\"Padrão\" DESC, T.\"Principal\" DESC");
        break;
    default:
        uniao = agente + QStringLiteral("\nUNION ALL\n") + cliente;
        ordem = QStringLiteral("CASE WHEN T.\"Tipo\" = 'C' THEN 0 ELSE 1 END, T.\"Padrão\" DESC, T.\"Principal\" DESC");
        break;
    }
    // The count covers distinct categories over the whole result and is repeated on each row. If
    // category 5 is linked to agent and client, and 8 to the agent only, filter 2 gives three
    // rows, each with a count of 2.
    return QStringLiteral("SELECT /*PRG#270*/ T.*, COUNT(DISTINCT T.\"Código\") OVER () CATEGORIA_PEDIDO FROM (\n%1\n) T ORDER BY %2")
        .arg(uniao, ordem);
}

// Returns a row when the price table accepts the payment condition and none otherwise. "CA" looks
// in the table's list of conditions, "CO" needs an item priced for the condition, and "UN" accepts
// any. The argument is inserted as SQL text in both subqueries, so it must be a valid expression
// there, such as a bind name.
QString TabelaAceitaCondicao(const QString &condicao)
{
    return QStringLiteral(
               "SELECT /*PRG#270*/ 1 FROM NOVRA_VEN.TABELA_PRECO TP WHERE TP.NUMERO_TABELA = :NUMERO_TABELA AND (\n"
               "  (TP.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM NOVRA_VEN.TABELA_PRECO_CONDICAO TC\n"
               "     WHERE TC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = %1))\n"
               "  OR (TP.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PRECO IP\n"
               "     WHERE IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = %1))\n"
               "  OR TP.TIPO_PRECO = 'UN')")
        .arg(condicao);
}

// A client's own price tables replace the agent's. One row for the client in CLIENTE_TABELA_PRECO,
// even for a cancelled table, empties the first half through NOT EXISTS and leaves only the
// second.
QString TabelasPermitidas(bool descentralizada, bool numero)
{
    const QString empresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    const QString so = numero ? QStringLiteral(" AND T.NUMERO_TABELA = :NUMERO_TABELA") : QString();
    // Description and number appear twice, under a quoted caption and under their plain names.
    // Both halves share this list because UNION needs matching columns.
    const QString colunas = QStringLiteral(
        "T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\", T.SEQUENCIAL_TABELA_PRECO, T.DESCRICAO, T.NUMERO_TABELA, T.TIPO_PRECO,\n"
        "       NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA");
    return QStringLiteral(
               "SELECT /*PRG#270*/ %1\n"
               "  FROM NOVRA_VEN.TABELA_PRECO T JOIN NOVRA_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
               " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1%2%3\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE_TABELA_PRECO X WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
               "UNION\n"
               "SELECT %1\n"
               "  FROM NOVRA_VEN.TABELA_PRECO T JOIN NOVRA_FIN.CLIENTE_TABELA_PRECO C ON C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
               " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(T.CANCELADO, 0) <> 1%2%3")
        .arg(colunas, empresa, so);
}

// Gives the situation at the latest occurrence date of the table number. No occurrence gives no
// row, and two on that same date give two.
QString SituacaoTabela()
{
    return QStringLiteral(
        "SELECT /*PRG#270*/ O.SITUACAO FROM NOVRA_VEN.OCORRENCIA_TABELA_PRECO O\n"
        "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE T.NUMERO_TABELA = :NUMERO_TABELA\n"
        "   AND O.DATA = (SELECT MAX(O2.DATA) FROM NOVRA_VEN.OCORRENCIA_TABELA_PRECO O2\n"
        "                   JOIN NOVRA_VEN.TABELA_PRECO T2 ON T2.SEQUENCIAL_TABELA_PRECO = O2.SEQUENCIAL_TABELA_PRECO\n"
        "                  WHERE T2.NUMERO_TABELA = :NUMERO_TABELA)");
}

// The keys of valores are the bind names without the colon. The last flag only selects between
// word search and single search.
QVariant Pesquisa(const QString &sql, const QVariantMap &valores, int resultado, int padrao, int operador, bool porPalavra)
{
    return PesquisaGlobal5(sql, valores, resultado, padrao, operador, porPalavra ? pgWordSearch : pgSingle);
}

}  // namespace pedido_detalhe_sql
