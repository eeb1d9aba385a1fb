// The receivable titles list's statement against the ones it replaced, kept here as references:
// the former statement asked the receivable routines for each title's amounts and VALOR_INDICE
// for its index values; before it, the title's note and its order's invoice were joined through
// groupings of every link and every container. They run on the demo database, on a set of links
// and containers made for the cases (several links, a link without a note, no link, several
// containers, one without an invoice) and on a set of titles for every amount rule (fine and
// interest by both methods, dollar titles and an index outside the currencies, partly received
// through each receipt table, cancelled, settled, overdue, profit and loss), with the blocks of
// the screen's searches; they give the same columns and the same rows, the list in its own order
// (the titles' keys) and the references sorted so.
#include "TestDatabase.h"
#include "db/Database.h"
#include "finance/receivables/U_Titulo_Receber_Novo_SQL.h"
#include "module/U_NOVRA.h"

#include <gtest/gtest.h>

namespace {

// The former statement: each title's amounts from the receivable routines, its index values from
// VALOR_INDICE.
const char *const kListaAnterior =
        "SELECT /*PRG #4049*/ X.*,\n"
        "       DECODE(X.INDICE_SEM_MOEDA, 1, ROUND(X.VALOR - X.LIQUIDADO_HOJE, 2) * X.COTACAO_HOJE, X.ATUALIZADO_PACOTE) VALOR_ATUALIZADO,\n"
        "       DECODE(X.INDICE_SEM_MOEDA, 1, ROUND(X.VALOR - X.LIQUIDADO_HOJE, 2) * X.COTACAO_HOJE, X.ABERTO_PACOTE) VALOR_ABERTO,\n"
        "       DECODE(X.INDICE_SEM_MOEDA, 1, ROUND(X.VALOR - X.LIQUIDADO_HOJE, 2),\n"
        "              DECODE(X.COTACAO_BASE, 0, NULL, X.ATUALIZADO_PACOTE / X.COTACAO_BASE)) VALOR_ATUALIZADO_DOLAR,\n"
        "       DECODE(X.INDICE_SEM_MOEDA, 1, ROUND(X.VALOR - X.LIQUIDADO_HOJE, 2),\n"
        "              DECODE(X.COTACAO_BASE, 0, NULL, X.ABERTO_PACOTE / X.COTACAO_BASE)) VALOR_ABERTO_DOLAR,\n"
        "       DECODE(X.LUCRO_PERDA_OUTRO, 1, X.VALOR_LUCRO_PERDA_NACIONAL, DECODE(X.NACIONAL, 1, X.VALOR, X.VALOR * X.VALOR_CAMBIO)) VALOR_CONVERTIDO,\n"
        "       DECODE(X.LUCRO_PERDA_OUTRO, 1, X.VALOR_LUCRO_PERDA_NACIONAL, X.VALOR) VALOR_TOTAL_CONVERTIDO\n"
        "  FROM (\n"
        "SELECT TR.*, TR.SEQUENCIAL_TITULO_RECEBER CHAVE,\n"
        "       EM.RAZAO_SOCIAL EMITENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, C.ID_ENTIDADE,\n"
        "       C.CGC CLIENTE_CNPJ,\n"
        "       SUBSTR(NVL2(TR.CODIGO_CLIENTE, C.RAZAO_SOCIAL, EP.DESCRICAO), 1, 40) DESCRICAO_TITULO,\n"
        "       SUBSTR(NVL2(TR.CODIGO_CLIENTE, C.RAZAO_SOCIAL, EP.DESCRICAO), 1, 40) FAVORECIDO,\n"
        "       NVL(CID.DESCRICAO, C.CIDADE) CIDADE_CLIENTE,\n"
        "       ES.CODIGO_ESPECIE, ES.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
        "       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EP.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO descricao_objeto_custo,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
        "       E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP,\n"
        "       E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE,\n"
        "       EC.TIPO TIPO_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, I.CIFRA,\n"
        "       (SELECT MAX(N.CIFRA) FROM NOVRA_FIN.INDICE N WHERE N.CODIGO_INDICE = CFG.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL,\n"
        "       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, CCR.NUMERO_CONTA NUMERO_CONTA_CORRES, CCR.NOME NOME_CONTA_CORRES,\n"
        "       B.NOME NOME_BANCO, BCR.NOME NOME_BANCO_CORRESPONDENTE,\n"
        "       NS.NOTA_SAIDA, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,\n"
        "       INV.NUMERO_INVOICE, INV.ID_ORDEM_VENDA NUMERO_ORDEM_VENDA,\n"
        "       NVL(TR.VALOR, 0) - NVL(TR.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,\n"
        "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :HOJE), 'FM9990D00000') COTACAO_DIA,\n"
        "       TO_CHAR(TR.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, TR.DATA_EMISSAO), 'FM9990D00000') COTACAO_EMISSAO,\n"
        "       DECODE(TR.ORIGEM, 'F', NVL(TR.VALOR_CAMBIO_FATURAMENTO, NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, TR.DATA_EMISSAO)),\n"
        "              NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, TR.DATA_EMISSAO)) VALOR_CAMBIO,\n"
        "       DECODE(NVL(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :HOJE), 0), 0, NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :HOJE - 1),\n"
        "              NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :HOJE)) COTACAO_HOJE,\n"
        "       NVL(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, TR.DATA_EMISSAO), NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :HOJE)) COTACAO_BASE,\n"
        "       DECODE(TR.CODIGO_INDICE, CFG.MOEDA_NACIONAL, 1, 0) NACIONAL,\n"
        "       CASE WHEN TR.CODIGO_INDICE IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), NVL(CFG.MOEDA_ESTRANGEIRA2, -1))\n"
        "            THEN 0 ELSE 1 END INDICE_SEM_MOEDA,\n"
        "       CASE WHEN NVL(TR.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(TR.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(TR.CODIGO_INDICE, -1)\n"
        "            THEN 1 ELSE 0 END LUCRO_PERDA_OUTRO,\n"
        "       NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA(TR.SEQUENCIAL_TITULO_RECEBER, NVL(TR.DATA_BAIXA, :HOJE)) VALOR_LUCRO_PERDA_NACIONAL,\n"
        "       NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(TR.SEQUENCIAL_TITULO_RECEBER, :HOJE), 0) VALOR_CANCELADO,\n"
        "       NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TR.SEQUENCIAL_TITULO_RECEBER, :HOJE, TR.CODIGO_INDICE), 0) LIQUIDADO_HOJE,\n"
        "       NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, :HOJE), 0) ATUALIZADO_PACOTE,\n"
        "       NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, :HOJE), 0) ABERTO_PACOTE,\n"
        "       NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE, TR.CODIGO_INDICE), 0) VALOR_RECEBIDO_GRID,\n"
        "       DECODE(TR.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovado', 'R', 'Reprovado', NULL, 'Aprovado')\n"
        "              DESCRICAO_SITUACAO_APROVACAO,\n"
        "       NVL(TR.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,\n"
        "       DECODE(TR.SITUACAO_APROVACAO, NULL, TR.DATA_CRIACAO, 'P', NULL, TR.DATA_APROVACAO) DATA_APROVA,\n"
        "       DECODE(TR.SITUACAO_APROVACAO, NULL, TR.USUARIO_CRIACAO, 'P', NULL, TR.USUARIO_APROVACAO) USUARIO_APROVA,\n"
        "       NVL(TR.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,\n"
        "       BD.SEQUENCIAL_BORDERO BORDERO,\n"
        "       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :CHAVE P_CHAVE, :EMPRESA P_EMPRESA, :USUARIO P_USUARIO,\n"
        "       :HOJE P_HOJE, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE, :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO,\n"
        "       :FAVORECIDO P_FAVORECIDO, :NOME_FANTAZIA P_NOME_FANTAZIA, :nota_saida P_NOTA_SAIDA, :DATA_EMISSAO P_DATA_EMISSAO,\n"
        "       :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_VENCIMENTO_ORIGINAL P_DATA_VENCIMENTO_ORIGINAL, :DATA_BAIXA P_DATA_BAIXA,\n"
        "       :VALOR P_VALOR, :AGENTE P_AGENTE, :EMPENHO P_EMPENHO, :BORDERO P_BORDERO, :CODIGO_CLIENTE P_CODIGO_CLIENTE,\n"
        "       :NUMERO_INVOICE P_NUMERO_INVOICE, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER TR\n"
        "  JOIN NOVRA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = TR.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  JOIN NOVRA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = TR.CODIGO_EMPRESA_LOCAL\n"
        "  JOIN NOVRA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = TR.CODIGO_EMPENHO\n"
        "  LEFT JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1,\n"
        "                    MAX(MOEDA_ESTRANGEIRA2) MOEDA_ESTRANGEIRA2 FROM NOVRA.CONFIG_NOVRA) CFG ON 1 = 1\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE EM ON EM.CODIGO_CLIENTE = TR.CODIGO_CLIENTE_EMITENTE\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = TR.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = TR.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = TR.CODIGO_INDICE\n"
        "  LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN NOVRA_FIN.BANCO BCR ON BCR.CODIGO_BANCO = TR.BANCO_CORRESPONDENTE\n"
        "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN NOVRA_FIN.BORDERO BD ON BD.SEQUENCIAL_BORDERO = TR.SEQUENCIAL_BORDERO\n"
        "  LEFT JOIN NOVRA_FIN.CEP CEP ON CEP.CEP = C.CEP\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE\n"
        "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA =\n"
        "       (SELECT MAX(RT.SEQUENCIAL_NOTA_SAIDA) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "         WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL)\n"
        "  LEFT JOIN NOVRA_VEN.INVOICE INV ON INV.ID_INVOICE =\n"
        "       (SELECT MAX(CT.ID_INVOICE) FROM NOVRA_VEN.CONTAINER CT WHERE CT.SEQUENCIAL_PEDIDO =\n"
        "          (SELECT MAX(RT.SEQUENCIAL_PEDIDO) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "            WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL))\n"
        " WHERE TR.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS P)\n"
        "   AND TR.CODIGO_EMPRESA_LOCAL IN (SELECT P.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS P)\n"
        "   /*CRITERIO-A(I)*/ AND TR.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/\n"
        "   /*CRITERIO-B(I)*/ AND TR.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/\n"
        "   /*CRITERIO-C(I)*/ AND TR.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/\n"
        "   /*CRITERIO-D(I)*/ AND TR.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/\n"
        "   /*CRITERIO-F(I)*/ AND (TR.DATA_VENCIMENTO >= :HOJE OR TR.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')) /*CRITERIO-F(F)*/\n"
        "   /*CRITERIO-U(I)*/ AND TR.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/\n"
        "   /*CRITERIO-E(I)*/ AND TR.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/\n"
        "   /*CRITERIO-00(I)*/ AND TR.NUMERO_TITULO == :NUMERO_TITULO /*CRITERIO-00(F)*/\n"
        "   /*CRITERIO-01(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER == :CHAVE /*CRITERIO-01(F)*/\n"
        "   /*CRITERIO-02(I)*/ AND ES.CODIGO_ESPECIE == :CODIGO_ESPECIE /*CRITERIO-02(F)*/\n"
        "   /*CRITERIO-03(I)*/ AND TR.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/\n"
        "   /*CRITERIO-04(I)*/ AND C.RAZAO_SOCIAL == :FAVORECIDO /*CRITERIO-04(F)*/\n"
        "   /*CRITERIO-05(I)*/ AND C.NOME_FANTAZIA == :NOME_FANTAZIA /*CRITERIO-05(F)*/\n"
        "   /*CRITERIO-06(I)*/ AND NS.NOTA_SAIDA == :nota_saida /*CRITERIO-06(F)*/\n"
        "   /*CRITERIO-07(I)*/ AND TRUNC(TR.DATA_EMISSAO) == :DATA_EMISSAO /*CRITERIO-07(F)*/\n"
        "   /*CRITERIO-08(I)*/ AND TRUNC(TR.DATA_VENCIMENTO) == :DATA_VENCIMENTO /*CRITERIO-08(F)*/\n"
        "   /*CRITERIO-09(I)*/ AND TRUNC(TR.DATA_VENCIMENTO_ORIGINAL) == :DATA_VENCIMENTO_ORIGINAL /*CRITERIO-09(F)*/\n"
        "   /*CRITERIO-10(I)*/ AND TRUNC(TR.DATA_BAIXA) == :DATA_BAIXA /*CRITERIO-10(F)*/\n"
        "   /*CRITERIO-11(I)*/ AND TR.VALOR == :VALOR /*CRITERIO-11(F)*/\n"
        "   /*CRITERIO-12(I)*/ AND R.RAZAO_SOCIAL == :AGENTE /*CRITERIO-12(F)*/\n"
        "   /*CRITERIO-13(I)*/ AND EP.DESCRICAO == :EMPENHO /*CRITERIO-13(F)*/\n"
        "   /*CRITERIO-14(I)*/ AND BD.SEQUENCIAL_BORDERO == :BORDERO /*CRITERIO-14(F)*/\n"
        "   /*CRITERIO-15(I)*/ AND TO_CHAR(TR.CODIGO_CLIENTE) == :CODIGO_CLIENTE /*CRITERIO-15(F)*/\n"
        "   /*CRITERIO-16(I)*/ AND INV.NUMERO_INVOICE == :NUMERO_INVOICE /*CRITERIO-16(F)*/\n"
        "   /*CRITERIO-17(I)*/ AND INV.ID_ORDEM_VENDA == :NUMERO_ORDEM_VENDA /*CRITERIO-17(F)*/\n"
        "       ) X";

// The two MAX are taken separately over a title's links, so the note and the order may come from
// different links. Links without a note are dropped before grouping, which also hides their order:
// title 42 below, linked to order 7 without a note, gets no invoice although that order's
// container has one. The aliases NS and INV must stay, because the select list and the search
// blocks read them.
const char *const kJuncoesAntigas =
    "  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, MAX(RT.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA, MAX(RT.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO\n"
    "               FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
    "              GROUP BY RT.SEQUENCIAL_TITULO_RECEBER) RL ON RL.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RL.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN (SELECT CT.SEQUENCIAL_PEDIDO, MAX(CT.ID_INVOICE) ID_INVOICE FROM NOVRA_VEN.CONTAINER CT GROUP BY CT.SEQUENCIAL_PEDIDO) CT\n"
    "         ON CT.SEQUENCIAL_PEDIDO = RL.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN NOVRA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE\n";

// The former statement with its note and invoice joins as they were before it.
QString agrupada(const QString &anterior)
{
    // Marks where the note join starts. Both joins to be replaced stand together at the end of the
    // FROM clause, so everything from here up to the main WHERE is cut out.
    const qsizetype de = anterior.indexOf(QStringLiteral("  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS"));
    // The subqueries inside the cut joins have WHERE clauses of their own, but on RT and CT; only
    // the main one begins with TR.CODIGO_EMPRESA, so the search cannot stop too early.
    const qsizetype ate = anterior.indexOf(QStringLiteral(" WHERE TR.CODIGO_EMPRESA IN"));
    // indexOf gives -1 for a text not found. The second test covers a missing WHERE too, since -1
    // is below any valid start. The empty string tells mesmaLista() that the statement no longer
    // has the expected shape.
    if (de < 0 || ate < de)
        return QString();
    // The tail from the WHERE on is kept as received, with its search blocks already switched on
    // or off, so this reference filters exactly as the one it is made from.
    return anterior.left(de) + QString::fromUtf8(kJuncoesAntigas) + anterior.mid(ate);
}

// The search's binds; `hoje` days from today stands for the screen's day.
db::ParamList parametrosLista(int hoje = 0)
{
    // In the former statement ABERTO, LIQUIDADO and VENCIDO are only given back as P_ columns:
    // their "S" selects nothing, and the rows depend on which blocks are active. CHAVE and EMPRESA
    // can be 0 for the same reason, as the blocks that compare them stay off in these cases. HOJE
    // is bound at midnight, so a title due today at midnight satisfies DATA_VENCIMENTO >= :HOJE
    // and is not overdue.
    db::ParamList parametros{{QStringLiteral("ABERTO"), QStringLiteral("S")}, {QStringLiteral("LIQUIDADO"), QStringLiteral("S")},
                             {QStringLiteral("VENCIDO"), QStringLiteral("S")}, {QStringLiteral("CHAVE"), 0},
                             {QStringLiteral("EMPRESA"), 0},                   {QStringLiteral("USUARIO"), QStringLiteral("FATURISTA")},
                             {QStringLiteral("HOJE"), QDateTime(QDate::currentDate().addDays(hoje), QTime(0, 0))}};
    // These belong to searches that are not run here, but the select list names each of them as a
    // P_ column outside the blocks, so they need a bind even when their block is off. The lower
    // case of nota_saida follows the statement.
    for (const char *nulo : {"NUMERO_TITULO", "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO", "NOME_FANTAZIA", "nota_saida", "DATA_EMISSAO",
                             "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "DATA_BAIXA", "VALOR", "AGENTE", "EMPENHO", "BORDERO", "CODIGO_CLIENTE",
                             "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA"})
        parametros.push_back({QString::fromLatin1(nulo), QVariant()});
    return parametros;
}

QString comBlocos(const QString &sql, const QStringList &blocos)
{
    // All blocks are switched off first, then the wanted ones on. The text as written carries
    // every condition at once, and some exclude each other: CRITERIO-A wants no settlement date
    // and CRITERIO-D wants one. Blocks 00 to 17 also hold "==" in the operator's place, which
    // Oracle does not accept, so they must stay off here. With an empty list nothing is switched
    // on again and only the permitted companies limit the rows. Both statements must use the same
    // block names for this to filter them alike.
    return AtivaBlocosTexto(AtivaBlocosTexto(sql, titulo_receber_sql::blocos(), false), blocos, true);
}

// The list in its own order (its titles' keys) against a reference in that order.
void mesmasLinhas(TDatabase &host, const QString &atual, const QString &referencia, const db::ParamList &parametros)
{
    // Only the reference gets an ORDER BY. The current statement runs as it is, so a list that
    // lost its own order by key fails the comparison row by row, even with the right titles in it.
    const QString ordem = QStringLiteral(" ORDER BY X.CHAVE");
    const db::ExecResult a = host.connection().execute(atual, parametros);
    const db::ExecResult r = host.connection().execute(referencia + ordem, parametros);
    // The loops below index both results with the counts of the first one, so columns here and
    // rows further down must agree in number before any cell is read. A failed ASSERT leaves only
    // this function; mesmaLista() goes on with its next comparison.
    ASSERT_EQ(a.result.columns.size(), r.result.columns.size());
    // The names are compared by position, so a column that was moved, renamed or given another
    // alias shows up here even if its values happen to match.
    for (size_t c = 0; c < a.result.columns.size(); ++c)
        EXPECT_EQ(a.result.columns[c].name, r.result.columns[c].name);
    ASSERT_EQ(a.result.rows.size(), r.result.rows.size());
    // Values are compared without a tolerance: an amount that differs only by a rounding step is a
    // difference. The first column is printed as the key to find the title in the failure message.
    for (size_t i = 0; i < a.result.rows.size(); ++i)
        for (size_t c = 0; c < a.result.columns.size(); ++c)
            EXPECT_EQ(a.result.rows[i][c], r.result.rows[i][c]) << "row " << i << " (key " << a.result.rows[i][0].toString().toStdString()
                                                                << "), column " << a.result.columns[c].name.toStdString();
}

// The screen's searches: every title, open ones not yet due (its first), open overdue, settled;
// and every title on a day before the clock's (the amounts of that day, the received column of
// the clock's).
void mesmaLista(TDatabase &host)
{
    struct Estado {
        const char *caso;
        QStringList blocos;
        int hoje;
    };
    // Blocks A and B together give the open titles due today or later, A and C the open ones due
    // before today, D the settled ones. A cancelled title without a settlement date still counts
    // as open here, as the blocks look only at DATA_BAIXA and DATA_VENCIMENTO. In the last case
    // HOJE is three days back, so a receipt dated yesterday lies after the list's day, while
    // VALOR_RECEBIDO_GRID still asks for SYSDATE.
    const Estado estados[] = {
        {"every title", {}, 0},
        {"open titles not yet due", {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")}, 0},
        {"open titles overdue", {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")}, 0},
        {"settled titles", {QStringLiteral("CRITERIO-D")}, 0},
        {"every title three days ago", {}, -3},
    };
    // Two empty results are equal, so the comparisons alone would pass on a database that lists
    // nothing. The rows of all cases are added up to rule that out.
    int listados = 0;
    for (const auto &[caso, blocos, hoje] : estados) {
        // Puts the case's name on every failure below it, including those reported inside
        // mesmasLinhas().
        SCOPED_TRACE(caso);
        const db::ParamList parametros = parametrosLista(hoje);
        const QString atual = comBlocos(titulo_receber_sql::principal(), blocos);
        // Both statements get the same blocks and binds, so a difference comes from the statements
        // themselves and not from the search.
        const QString anterior = comBlocos(QString::fromUtf8(kListaAnterior), blocos);
        // Built from the reference whose blocks are already set, so it needs no switching of its
        // own.
        const QString antiga = agrupada(anterior);
        // Stops with a clear failure when the joins could not be replaced; an empty statement sent
        // to the database would only give an unrelated error.
        ASSERT_FALSE(antiga.isEmpty());
        {
            SCOPED_TRACE("against the amounts asked of the routines");
            mesmasLinhas(host, atual, anterior, parametros);
        }
        {
            SCOPED_TRACE("against the grouped note and invoice joins");
            mesmasLinhas(host, atual, antiga, parametros);
        }
        listados += int(host.connection().execute(atual, parametros).result.rows.size());
    }
    // Only the total has to be positive, since single cases may be empty. The five titles 41 to 45
    // are open and due in 41 to 45 days, so they give 5 + 5 + 0 + 0 + 5 = 15.
    EXPECT_GT(listados, 0);
}

TEST(TituloReceberListaReferencia, TheDemoDatabaseListsTheSameTitles)
{
    TestDatabase demo(true);
    // No amounts are stated for this data: the test asks only that the three statements agree on
    // it and that at least one case lists something.
    mesmaLista(demo.host());
}

TEST(TituloReceberListaReferencia, TitlesWithManyOrNoLinksAndContainersListTheSame)
{
    TestDatabase database;
    TDatabase &host = database.host();
    // The user's one row names company 0 while the titles are of company 1, yet all five are
    // expected in the list, so this row has to admit company 1 through EMPRESAS_PERMITIDAS. The
    // rows for species, company and commitment are needed because the former statement joins them
    // without LEFT: a title lacking one of them would vanish from the list instead of showing an
    // empty column.
    for (const char *sql : {
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 0 FROM DUAL",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (500, 'Receita de vendas')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (11, 1011, '1', 'NFE')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (12, 1012, '1', 'NFE')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (13, 1013, '2', 'NFE')",
             "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (70, 'INV-70', 700)",
             "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (71, 'INV-71', 710)",
             "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (72, 'INV-72', 720)",
             // 41: two notes of two orders (the later of each counts); 42: a link without a note;
             // 43: none; 44: an order with two invoiced containers; 45: an order whose container has none.
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (41, 11, 5)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (41, 12, 6)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (42, NULL, 7)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (44, 13, 8)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (45, 13, 9)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (1, 6, 72)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (2, 6, NULL)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (3, 7, 70)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (4, 8, 70)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (5, 8, 71)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (6, 9, NULL)",
         })
        host.connection().execute(QString::fromUtf8(sql), {});
    // The one bind T gives each title its key, number, value and due date: title 41 is T41, worth
    // 4100 and due in 41 days. The titles have no index and no client, so those joins find nothing
    // and must still keep the row.
    for (int t = 41; t <= 45; ++t)
        host.connection().execute(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, "
                                                 "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
                                                 "VALUES (:T, 'T' || TO_CHAR(:T), 3, 1, 1, 500, 100 * :T, TRUNC(SYSDATE), TRUNC(SYSDATE) + :T)"),
                                  {{QStringLiteral("T"), t}});
    // This shows that the statements agree, which they would also do if they were wrong in the
    // same way. The check that follows holds the result against values worked out by hand.
    mesmaLista(host);
    // What the new joins give, from the cases as written above.
    const db::ExecResult r = host.connection().execute(
        QStringLiteral("SELECT X.CHAVE, X.NOTA_SAIDA, X.NUMERO_INVOICE FROM (%1) X ORDER BY X.CHAVE")
            .arg(AtivaBlocosTexto(titulo_receber_sql::principal(), titulo_receber_sql::blocos(), false)),
        parametrosLista());
    ASSERT_EQ(r.result.rows.size(), 5u);
    // In key order, 41 to 45. Title 41 has notes 11 and 12 and orders 5 and 6, so note 12 counts
    // (number 1012) and order 6, whose containers carry invoice 72 and none; MAX skips the null
    // and gives INV-72. Title 42 has no note in its link, so neither column is filled, and 43 has
    // no link at all. Title 44 takes the higher of invoices 70 and 71 of order 8. Title 45 shares
    // note 13 with it, but the container of its order 9 has no invoice.
    const std::vector<std::pair<QVariant, QVariant>> esperado{{1012, "INV-72"}, {QVariant(), QVariant()}, {QVariant(), QVariant()}, {1013, "INV-71"},
                                                              {1013, QVariant()}};
    for (size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.result.rows[i][1].isNull() ? QString() : QString::number(r.result.rows[i][1].toDouble()),
                  esperado[i].first.isNull() ? QString() : QString::number(esperado[i].first.toDouble()));
        // A null gives an empty text on both sides, so titles without an invoice compare equal.
        EXPECT_EQ(r.result.rows[i][2].toString(), esperado[i].second.toString());
    }
}

// A title of the set: key, index, issue and due days from today, value, fine, daily interest,
// rebate, origin, the billing's exchange value, profit and loss with its index, settlement and
// cancellation days from today (a Null where the title has none) and its approval.
struct TituloCaso {
    int chave;
    // A variant because a title may have no index. In the former statement a null index also ends
    // up outside the currencies: a null IN (...) is not true, so the CASE falls to its ELSE and
    // INDICE_SEM_MOEDA is 1.
    QVariant indice;
    // Negative days are past: -30 and -10 mean issued thirty days ago and ten days late.
    int emissao, vencimento;
    // Whether the fine and the daily interest are amounts or percentages is not part of the title;
    // CALCULO_MULTA and CALCULO_MORA of the configuration decide it, so the same row gives
    // different updated amounts under each method.
    double valor, multa, mora, abatimento;
    const char *origem;
    QVariant cambioFaturamento, lucroPerda, indiceLucroPerda, baixa, cancelamento;
    // A null pointer is stored as NULL, which the former statement shows as approved ('Aprovado'),
    // with the creation's date and user in place of the approval's. That is why the titles are
    // inserted with USUARIO_CRIACAO and DATA_CRIACAO.
    const char *aprovacao;
};

TEST(TituloReceberListaReferencia, EveryAmountRuleListsTheSameAsTheRoutines)
{
    TestDatabase database;
    TDatabase &host = database.host();
    auto sql = [&](const QString &texto, const db::ParamList &p = {}) { return host.connection().execute(texto, p); };
    // Only indexes 1 and 2 are configured as currencies, so 3 and 4 fall outside them and take the
    // branch without fine and interest: what is left of the value times the day's quotation. Index
    // 4 has no quotation at all, for the loss of title 61. The method ' metodo_c ' is written with
    // blanks and in lower case, and is still expected to give the percentage interest worked out
    // further down.
    for (const char *texto : {
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 0 FROM DUAL",
             "INSERT INTO NOVRA.CONFIG_NOVRA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, CALCULO_MULTA, CALCULO_MORA) VALUES (1, 2, 'METODO_C', ' metodo_c ')",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (500, 'Receita de vendas')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4, 'Libra', 'GBP')",
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1)",
             // The euro has a value today; the dollar's last is yesterday's, two on one day.
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (3, TRUNC(SYSDATE), 6.125)",
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (3, TRUNC(SYSDATE) - 20, 6.05)",
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 12, 5.4321)",
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 12, 5.4)",
         })
        sql(QString::fromUtf8(texto));
    // Fourteen dollar values, from 5.01 one day ago to 5.40 forty days ago, one every three days
    // and none for today. The oldest falls on the issue day of title 60, the earliest issue in the
    // set, so every dollar title finds a value not later than its issue. With gaps between the
    // days, a lookup has to take the nearest earlier value: for a day 35 days ago that is 5.37, of
    // 37 days ago, and not the later 5.34.
    for (int d = 1; d <= 40; d += 3)
        sql(QStringLiteral("INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - :D, 5 + :D / 100)"),
            {{QStringLiteral("D"), d}});
    // Stands for "none" in the table below, where it is bound as NULL or written as NULL in the
    // text.
    const QVariant n;
    // By the blocks of the searches, four titles are open and not yet due (52, 54, 59 and 61, the
    // last due today), six are open and overdue (51, 53, 55, 56, 62, 63) and three are settled
    // (57, 58, 60). With every title listed twice, on today and three days ago, mesmaLista() goes
    // through 13 + 4 + 6 + 3 + 13 = 39 rows. For titles of origin "F" the billing's own rate wins
    // over the index: 53 is converted at 5.1234, while 52 has none and takes 5.37 of its issue
    // day.
    const TituloCaso casos[] = {
        // overdue, received in part by an invoice receipt, a cheque without a date and a bank receipt still to come
        {51, 1, -30, -10, 1000, 2, 0.1, 0, "F", n, n, n, n, n, nullptr},
        {52, 2, -35, 5, 500, 0, 0, 0, "F", n, n, n, n, n, nullptr},                    // dollars, not yet due
        {53, 2, -16, -3, 640, 1.5, 0.05, 20, "F", 5.1234, n, n, n, n, "P"},            // dollars billed at its own rate, overdue
        {54, 3, -5, 10, 800, 2, 0.2, 0, "D", n, n, n, n, n, "N"},                      // an index outside the currencies
        {55, 1, -20, -8, 1200, 2, 0.1, 0, "D", n, n, n, n, -2, "A"},                   // cancelled after a receipt
        {56, 1, -20, -8, 300, 2, 0.1, 0, "D", n, n, n, n, 3, "R"},                     // to be cancelled after today
        {57, 1, -20, -8, 450, 2, 0.1, 0, "F", n, n, n, -4, -1, nullptr},               // settled before it was cancelled
        {58, 2, -25, -7, 260, 2, 0.1, 0, "F", n, n, n, -6, n, nullptr},                // settled
        {59, 1, -9, 4, 700, 2, 0.1, 0, "F", n, 35.5, 2, n, n, nullptr},                // profit and loss in dollars, open
        {60, 2, -40, -15, 900, 3, 0.15, 0, "F", 5.2, 12.25, 1, -10, n, nullptr},       // profit and loss settled
        {61, n, -3, 0, 150, 2, 0.3, 0, "D", n, 8, 4, n, n, nullptr},                   // no index, due today; a loss index without values
        {62, 1, -30, -12, 100, 0, 0, 130, "F", n, n, n, n, n, nullptr},                // the rebate covers it
        {63, 1, -30, -12, 400, 5, 0, 0, "F", n, n, n, n, n, nullptr},                  // fine without interest
    };
    for (const TituloCaso &t : casos) {
        // These dates are written into the statement because each is either an expression on the
        // database's own day or NULL: -4 gives TRUNC(SYSDATE) + (-4). Using SYSDATE on both sides
        // keeps the titles and the amounts on one clock.
        auto dia = [](const QVariant &d) { return d.isNull() ? QStringLiteral("NULL") : QStringLiteral("TRUNC(SYSDATE) + (%1)").arg(d.toInt()); };
        // A settled title is stored as received in full: the second marker becomes :VALOR, the
        // same bind as the title's value, and NULL when there is no settlement.
        sql(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA, "
                           "CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, ABATIMENTO, "
                           "ORIGEM, VALOR_CAMBIO_FATURAMENTO, VALOR_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, DATA_BAIXA, VALOR_RECEBIDO, "
                           "DATA_CANCELAMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_CRIACAO) "
                           "VALUES (:T, 'T' || TO_CHAR(:T), 3, 1, 1, 500, :I, TRUNC(SYSDATE) + :E, TRUNC(SYSDATE) + :V, :VALOR, :M, :J, :A, :O, :CF, "
                           ":LP, :ILP, %1, %2, %3, :AP, 'FATURISTA', TRUNC(SYSDATE) - 40)")
                .arg(dia(t.baixa), t.baixa.isNull() ? QStringLiteral("NULL") : QStringLiteral(":VALOR"), dia(t.cancelamento)),
            {{QStringLiteral("T"), t.chave},
             {QStringLiteral("I"), t.indice},
             {QStringLiteral("E"), t.emissao},
             {QStringLiteral("V"), t.vencimento},
             {QStringLiteral("VALOR"), t.valor},
             {QStringLiteral("M"), t.multa},
             {QStringLiteral("J"), t.mora},
             {QStringLiteral("A"), t.abatimento},
             {QStringLiteral("O"), QString::fromLatin1(t.origem)},
             {QStringLiteral("CF"), t.cambioFaturamento},
             {QStringLiteral("LP"), t.lucroPerda},
             {QStringLiteral("ILP"), t.indiceLucroPerda},
             {QStringLiteral("AP"), t.aprovacao ? QVariant(QString::fromLatin1(t.aprovacao)) : QVariant()}});
    }
    // Receipts of each kind: (title, table, amount, day from today or none).
    const std::tuple<int, const char *, double, QVariant> recebimentos[] = {
        {51, "F", 300, -20}, {51, "C", 100, QVariant()}, {51, "B", 50, 2}, {52, "F", 100, -1}, {53, "B", 140.4, -2},
        {54, "C", 200, -3},  {55, "F", 150, -5},         {56, "F", 75, -6}, {59, "B", 20, 0},   {63, "C", 33.3, -30},
    };
    // Shared by the bank and cheque receipts, whose tables need a key; the invoice receipts take
    // none. The first cheque of title 51 gets 900, its bank receipt 901, and so on up to 905.
    int proximo = 900;
    for (const auto &[titulo, tabela, valor, dia] : recebimentos) {
        // A receipt without a day is stored with a null date. The 100 of title 51 is such a one,
        // and it is expected to count as received, while the 50 dated two days ahead is not.
        const QString quando = dia.isNull() ? QStringLiteral("NULL") : QStringLiteral("TRUNC(SYSDATE) + (%1)").arg(dia.toInt());
        // The letter picks the receipt table: F the invoice, B the bank, anything else the cheque
        // one. QLatin1String compares the characters; comparing the two pointers would depend on
        // how the literals are stored. Each receipt has equal gross and net values, so these cases
        // do not tell which of the two a statement reads.
        const QString texto =
            QLatin1String(tabela) == QLatin1String("F")
                ? QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:T, :V, :V, %1)")
            : QLatin1String(tabela) == QLatin1String("B")
                ? QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, "
                                 "VALOR_LIQUIDO, DATA) VALUES (:K, :T, :V, :V, %1)")
                : QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, "
                                 "VALOR_LIQUIDO, DATA) VALUES (:K, :T, :V, :V, %1)");
        db::ParamList p{{QStringLiteral("T"), titulo}, {QStringLiteral("V"), valor}};
        // The invoice statement has no :K, so the key is added only for the two that name it, and
        // the counter moves only then.
        if (QLatin1String(tabela) != QLatin1String("F"))
            p.push_back({QStringLiteral("K"), proximo++});
        sql(texto.arg(quando), p);
    }

    // The amounts of title 51 today, by each method: 1000 less 300 and the undated 100 is 600 open
    // (the bank receipt comes in two days), ten days late.
    struct Metodo {
        const char *multa, *mora;
        // Expected updated amount of title 51: what is open plus fine and interest.
        double atualizado;
    };
    // Both work on the 600 still open, not on the value of 1000. With METODO_C the fine of 2 is an
    // amount and the 0.1 a percentage a day: 600 + 2 + 600 * 0.001 * 10 = 608. With the other pair
    // the fine is 2 percent, 12, and the interest 0.1 a day, 1: together 613. The results differ,
    // so a method that was ignored or swapped is noticed.
    const Metodo metodos[] = {
        {"METODO_C", " metodo_c ", 600 + 2 + 600 * 0.1 / 100 * 10},  // the fine an amount, the interest a percentage
        {"METODO_A", "METODO_B", 600 + 600 * 2 / 100.0 + 0.1 * 10},  // the other way round
    };
    for (const Metodo &m : metodos) {
        SCOPED_TRACE(m.multa);
        // Without a WHERE, as the test has a single configuration row. It replaces the methods
        // inserted at the start, so each round runs on its own pair.
        sql(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = :M, CALCULO_MORA = :J"),
            {{QStringLiteral("M"), QString::fromLatin1(m.multa)}, {QStringLiteral("J"), QString::fromLatin1(m.mora)}});
        // All thirteen titles are compared again under each method, so the rules for rebate,
        // cancellation and settlement are crossed with both ways of reckoning fine and interest.
        mesmaLista(host);
        // Reads the columns the final amounts are built from. The list must go on exposing them
        // under these names, as the references do through X.*.
        const db::ExecResult r = sql(QStringLiteral("SELECT X.CHAVE, X.LIQUIDADO_HOJE, X.ABERTO_PACOTE, X.ATUALIZADO_PACOTE, X.VALOR_CANCELADO, "
                                                    "X.COTACAO_HOJE, X.COTACAO_BASE FROM (%1) X WHERE X.CHAVE IN (51, 52, 55) ORDER BY X.CHAVE")
                                         .arg(comBlocos(titulo_receber_sql::principal(), {})),
                                     parametrosLista());
        // The rows follow the key, so index 0 is title 51, 1 is 52 and 2 is 55; the cell numbers
        // follow the select list above, with the key at 0. Fewer rows would make the reads below
        // run past the end.
        ASSERT_EQ(r.result.rows.size(), 3u);
        EXPECT_DOUBLE_EQ(r.result.rows[0][1].toDouble(), 400);
        EXPECT_DOUBLE_EQ(r.result.rows[0][2].toDouble(), 600);
        // The fine and interest pass through doubles here and through the database's numbers
        // there, hence a tolerance, far below the 5 that separate the two methods.
        EXPECT_NEAR(r.result.rows[0][3].toDouble(), m.atualizado, 0.001);
        // The dollar has no value today: yesterday's (the one of 1 day ago: 5.01); its issue day's
        // is the latest not after it, 35 days ago: the one of 37 days ago.
        EXPECT_NEAR(r.result.rows[1][5].toDouble(), 5.01, 1e-9);
        // The quotation of the issue day is used first and today's only when that one is null, so
        // 5.01 here would mean that the issue day's value was not found.
        EXPECT_NEAR(r.result.rows[1][6].toDouble(), 5.37, 1e-9);
        // Cancelled two days ago after 150 received: 1050 was open then.
        EXPECT_DOUBLE_EQ(r.result.rows[2][4].toDouble(), 1050);
    }
}

}  // namespace
