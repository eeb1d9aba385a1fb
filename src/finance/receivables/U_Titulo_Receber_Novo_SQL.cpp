#include "finance/receivables/U_Titulo_Receber_Novo_SQL.h"

namespace titulo_receber_sql {

namespace {

// A column of the update object: how the insert and the update store it (nullptr: the bind
// itself; "-": not written by that statement).
struct Coluna {
    const char *nome;
    const char *insercao;
    const char *alteracao;
};

#define LIVRE(c) {c, nullptr, nullptr}
// Dates are stored as the day; the post rules cut the time off (Q_Titulo_ReceberBeforePost).
#define DATA(c) {c, nullptr, nullptr}
#define ZERO(c) {c, "NVL(:" c ", 0)", "NVL(:" c ", 0)"}
#define INSERCAO(c) {c, nullptr, "-"}

const Coluna kColunas[] = {
    {"SEQUENCIAL_TITULO_RECEBER", ":CHAVE", "-"}, LIVRE("NUMERO_TITULO"), LIVRE("SEQUENCIAL_ESPECIE_TITULO"), LIVRE("CODIGO_EMPRESA"),
    LIVRE("CODIGO_EMPRESA_LOCAL"), LIVRE("CODIGO_CLIENTE"), LIVRE("CODIGO_CLIENTE_EMITENTE"), LIVRE("CODIGO_REPRESENTANTE"),
    LIVRE("CODIGO_EMPENHO"), LIVRE("CODIGO_OBJETO_CUSTO"), DATA("DATA_EMISSAO"), DATA("DATA_VENCIMENTO_ORIGINAL"), DATA("DATA_VENCIMENTO"),
    ZERO("VALOR"), ZERO("MULTA"), ZERO("MORA_DIARIA"), ZERO("DESCONTO"), DATA("DATA_DESCONTO"), {"ABATIMENTO", "NVL(:ABATIMENTO, 0)", "-"},
    ZERO("DESPESAS"), LIVRE("CODIGO_INDICE"), LIVRE("ID_ESPECIE_COBRANCA"), LIVRE("CODIGO_BANCO"), LIVRE("SEQUENCIAL_CONTA_CORRENTE"),
    LIVRE("BANCO_CORRESPONDENTE"), LIVRE("SEQ_CONTA_CORRESPONDENTE"), LIVRE("ORIGEM"), {"MANUAL", "DECODE(:ORIGEM, 'D', 1, 0)", "-"},
    // A new manual title starts its approval as "P"; titles of other origins stay outside it.
    {"SITUACAO_APROVACAO", "DECODE(:ORIGEM, 'D', 'P', NULL)", "-"},
    LIVRE("SEQUENCIAL_NOTA_SAIDA"), INSERCAO("SEQUENCIAL_ROMANEIO"), INSERCAO("ID_CONTRATO"), LIVRE("SEQUENCIAL_BORDERO"),
    LIVRE("SEQUENCIAL_COBRANCA"), LIVRE("SEQUENCIAL_TRANSPORTADORA"), LIVRE("SEQUENCIAL_AD"), ZERO("NUMERO_COBRANCA"),
    LIVRE("CODIGO_TIPO_BAIXA"), INSERCAO("DATA_BAIXA"), ZERO("VALOR_RECEBIDO"), LIVRE("USUARIO_BAIXA"), LIVRE("CODIGO_REPRESENTANTE_BAIXA"),
    LIVRE("JUSTIFICATIVA"), ZERO("COMISSAO"), LIVRE("DATA_COMISSAO"), ZERO("TERMO_RESPONSABILIDADE"), LIVRE("SEQUENCIAL_TITULO_ANTERIOR"),
    LIVRE("USUARIO_REABERTURA"), LIVRE("DATA_REABERTURA"), DATA("DATA_LUCRO_PERDA"), LIVRE("CODIGO_INDICE_LUCRO_PERDA"),
    ZERO("VALOR_LUCRO_PERDA"), LIVRE("DATA_FECHAMENTO_CAMBIO"), ZERO("VALOR_FECHAMENTO_CAMBIO"), LIVRE("OBSERVACAO"),
    LIVRE("NUMERO_RECNO_DATAFLEX"),
    // The creation columns the database fills for a new row.
    {"USUARIO_CRIACAO", "USER", "-"}, {"DATA_CRIACAO", "SYSDATE", "-"},
};

QString expressao(const char *nome, const char *e) { return e ? QString::fromLatin1(e) : QLatin1Char(':') + QString::fromLatin1(nome); }

}  // namespace

QString insercao()
{
    QStringList colunas, valores;
    for (const Coluna &c : kColunas) {
        colunas << QString::fromLatin1(c.nome);
        valores << expressao(c.nome, c.insercao);
    }
    return QStringLiteral("INSERT /*PRG #4049*/ INTO NOVRA_FIN.TITULO_RECEBER\n  (%1)\nVALUES\n  (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString alteracao()
{
    QStringList sets;
    for (const Coluna &c : kColunas)
        if (!c.alteracao || QLatin1String(c.alteracao) != QLatin1String("-"))
            sets << QString::fromLatin1(c.nome) + QStringLiteral(" = ") + expressao(c.nome, c.alteracao);
    return QStringLiteral("UPDATE /*PRG #4049*/ NOVRA_FIN.TITULO_RECEBER SET\n  %1\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE")
        .arg(sets.join(QStringLiteral(",\n  ")));
}

QString exclusao()
{
    return QStringLiteral("DELETE /*PRG #4049*/ FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
}

const QStringList &blocos()
{
    static const QStringList b = [] {
        QStringList l{QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-C"), QStringLiteral("CRITERIO-D"),
                      QStringLiteral("CRITERIO-F"), QStringLiteral("CRITERIO-U"), QStringLiteral("CRITERIO-E")};
        for (int i = 0; i <= 17; ++i)
            l << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        return l;
    }();
    return b;
}

namespace {

// What the title's receipts (the three tables of NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER, each
// sought by the title `chave`) add up to before `diaSeguinte`; one without a date counts on every day.
QString recebidoAntes(const char *chave, const char *diaSeguinte)
{
    QStringList partes;
    for (const char *tabela : {"RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE"})
        partes << QStringLiteral("(SELECT NVL(SUM(R.VALOR_BRUTO), 0) FROM NOVRA_FIN.%1 R WHERE R.SEQUENCIAL_TITULO_RECEBER = %2"
                                 " AND (R.DATA IS NULL OR R.DATA < %3))")
                      .arg(QLatin1String(tabela), QLatin1String(chave), QLatin1String(diaSeguinte));
    return QLatin1Char('(') + partes.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

// What was open when the title (TR) was cancelled by :HOJE, unless it was settled first; and what
// its receipts add up to by :HOJE.
QString canceladoERecebido()
{
    return QStringLiteral(
               "       CASE WHEN TR.DATA_CANCELAMENTO < TRUNC(:HOJE) + 1\n"
               "             AND (TR.DATA_BAIXA IS NULL OR TR.DATA_BAIXA >= TRUNC(TR.DATA_CANCELAMENTO) + 1)\n"
               "            THEN GREATEST(0, NVL(TR.VALOR, 0) - GREATEST(NVL(TR.ABATIMENTO, 0), 0) - %1) ELSE 0 END VALOR_CANCELADO,\n"
               "       %2 LIQUIDADO_HOJE\n")
        .arg(recebidoAntes("TR.SEQUENCIAL_TITULO_RECEBER", "TRUNC(TR.DATA_CANCELAMENTO) + 1"),
             recebidoAntes("TR.SEQUENCIAL_TITULO_RECEBER", "TRUNC(:HOJE) + 1"));
}

// The title's (W's) amounts on :HOJE by the receivable rules: the open part (value less rebate
// less what was received, nothing once settled or cancelled), the fine once and the interest per
// day late by the configured methods ("METODO_C": the fine an amount and the interest a
// percentage, any other the other way round), the updated value; and what was received by today
// on the server's clock (the same sum when that is :HOJE's day).
QString valoresTitulo()
{
    const QString aberto = QStringLiteral(
        "(CASE WHEN W.DATA_BAIXA < TRUNC(:HOJE) + 1 OR W.DATA_CANCELAMENTO < TRUNC(:HOJE) + 1 THEN 0\n"
        "       ELSE GREATEST(0, NVL(W.VALOR, 0) - GREATEST(NVL(W.ABATIMENTO, 0), 0) - W.LIQUIDADO_HOJE) END)");
    const QString atraso = QStringLiteral("W.DATA_VENCIMENTO IS NULL OR W.DATA_VENCIMENTO >= TRUNC(:HOJE) OR %1 <= 0").arg(aberto);
    const QString dias = QStringLiteral("(TRUNC(:HOJE) - TRUNC(W.DATA_VENCIMENTO))");
    const QString multa = QStringLiteral(
                              "CASE WHEN NVL(W.MULTA, 0) <= 0 OR %1 THEN 0\n"
                              "     WHEN CFG.METODO_MULTA = 'METODO_C' THEN ROUND(W.MULTA, 2) ELSE ROUND(%2 * W.MULTA / 100, 2) END")
                              .arg(atraso, aberto);
    const QString mora = QStringLiteral(
                             "CASE WHEN NVL(W.MORA_DIARIA, 0) <= 0 OR %1 THEN 0\n"
                             "     WHEN CFG.METODO_MORA = 'METODO_C' THEN ROUND(%2 * W.MORA_DIARIA / 100 * %3, 2) ELSE ROUND(W.MORA_DIARIA * %3, 2) END")
                             .arg(atraso, aberto, dias);
    return QStringLiteral(
               "       ROUND(%1 + %2 + %3, 2) ATUALIZADO_PACOTE,\n"
               "       %1 ABERTO_PACOTE,\n"
               "       CASE WHEN CFG.MESMO_DIA = 1 THEN W.LIQUIDADO_HOJE ELSE %4 END VALOR_RECEBIDO_GRID,\n")
        .arg(aberto, multa, mora, recebidoAntes("W.SEQUENCIAL_TITULO_RECEBER", "TRUNC(SYSDATE) + 1"));
}

}  // namespace

QString principal()
{
    // The inner selection (a level of its own, so the next ones do not repeat its reads) reads the
    // row, its joins, its index values and what it received; the middle one derives the open and
    // updated amounts from them, the outer one the converted amounts.
    // Every optional block is one line, its comparison written "==" until the search puts its
    // operator there.
    return QStringLiteral(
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
        "SELECT W.*,\n")
        + valoresTitulo()
        + QStringLiteral(
        "       DECODE(W.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovado', 'R', 'Reprovado', NULL, 'Aprovado')\n"
        "              DESCRICAO_SITUACAO_APROVACAO,\n"
        "       NVL(W.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,\n"
        "       DECODE(W.SITUACAO_APROVACAO, NULL, W.DATA_CRIACAO, 'P', NULL, W.DATA_APROVACAO) DATA_APROVA,\n"
        "       DECODE(W.SITUACAO_APROVACAO, NULL, W.USUARIO_CRIACAO, 'P', NULL, W.USUARIO_APROVACAO) USUARIO_APROVA,\n"
        "       NVL(W.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,\n"
        "       BDW.SEQUENCIAL_BORDERO BORDERO,\n"
        "       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :CHAVE P_CHAVE, :EMPRESA P_EMPRESA, :USUARIO P_USUARIO,\n"
        "       :HOJE P_HOJE, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE, :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO,\n"
        "       :FAVORECIDO P_FAVORECIDO, :NOME_FANTAZIA P_NOME_FANTAZIA, :nota_saida P_NOTA_SAIDA, :DATA_EMISSAO P_DATA_EMISSAO,\n"
        "       :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_VENCIMENTO_ORIGINAL P_DATA_VENCIMENTO_ORIGINAL, :DATA_BAIXA P_DATA_BAIXA,\n"
        "       :VALOR P_VALOR, :AGENTE P_AGENTE, :EMPENHO P_EMPENHO, :BORDERO P_BORDERO, :CODIGO_CLIENTE P_CODIGO_CLIENTE,\n"
        "       :NUMERO_INVOICE P_NUMERO_INVOICE, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA\n"
        "  FROM (\n"
        "SELECT /*+ NO_MERGE */ TR.*, TR.SEQUENCIAL_TITULO_RECEBER CHAVE,\n"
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
        "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(COT.VALOR_HOJE, 'FM9990D00000') COTACAO_DIA,\n"
        "       TO_CHAR(TR.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(VE.VALOR, 'FM9990D00000') COTACAO_EMISSAO,\n"
        "       DECODE(TR.ORIGEM, 'F', NVL(TR.VALOR_CAMBIO_FATURAMENTO, VE.VALOR), VE.VALOR) VALOR_CAMBIO,\n"
        "       DECODE(NVL(COT.VALOR_HOJE, 0), 0, COT.VALOR_ONTEM, COT.VALOR_HOJE) COTACAO_HOJE,\n"
        "       NVL(VE.VALOR, COT.VALOR_HOJE) COTACAO_BASE,\n"
        "       DECODE(TR.CODIGO_INDICE, CFG.MOEDA_NACIONAL, 1, 0) NACIONAL,\n"
        "       CASE WHEN TR.CODIGO_INDICE IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), NVL(CFG.MOEDA_ESTRANGEIRA2, -1))\n"
        "            THEN 0 ELSE 1 END INDICE_SEM_MOEDA,\n"
        "       CASE WHEN NVL(TR.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(TR.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(TR.CODIGO_INDICE, -1)\n"
        "            THEN 1 ELSE 0 END LUCRO_PERDA_OUTRO,\n"
        // The profit and loss in the national currency: its index's value on the settlement day
        // (today while open), 1 while that index has none.
        "       CASE WHEN NVL(TR.VALOR_LUCRO_PERDA, 0) = 0 THEN 0\n"
        "            ELSE ROUND(TR.VALOR_LUCRO_PERDA * NVL(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE_LUCRO_PERDA, NVL(TR.DATA_BAIXA, :HOJE)), 1), 2)\n"
        "       END VALOR_LUCRO_PERDA_NACIONAL,\n")
        + canceladoERecebido()
        + QStringLiteral(
        "  FROM NOVRA_FIN.TITULO_RECEBER TR\n"
        "  JOIN NOVRA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = TR.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  JOIN NOVRA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = TR.CODIGO_EMPRESA_LOCAL\n"
        "  JOIN NOVRA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = TR.CODIGO_EMPENHO\n"
        "  LEFT JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1,\n"
        "                    MAX(MOEDA_ESTRANGEIRA2) MOEDA_ESTRANGEIRA2 FROM NOVRA.CONFIG_NOVRA) CFG ON 1 = 1\n"
        // Each index's value today and yesterday, asked once per index for the whole list: kept as
        // its group's aggregates, so a plan that reads this join again for each title reads them
        // back instead of asking again (joined on a name of its own: a join on the grouped key
        // would group it again for each title).
        "  LEFT JOIN (SELECT IV.CODIGO_INDICE INDICE_COTACAO, MAX(NOVRA_FIN.VALOR_INDICE(IV.CODIGO_INDICE, :HOJE)) VALOR_HOJE,\n"
        "                    MAX(NOVRA_FIN.VALOR_INDICE(IV.CODIGO_INDICE, :HOJE - 1)) VALOR_ONTEM\n"
        "               FROM (SELECT V.CODIGO_INDICE FROM NOVRA_FIN.INDICE_VALOR V GROUP BY V.CODIGO_INDICE) IV\n"
        "              GROUP BY IV.CODIGO_INDICE) COT ON COT.INDICE_COTACAO = TR.CODIGO_INDICE\n"
        // The title's index value on its issue day: the largest value of the index's latest day
        // not after it (today's without an issue day).
        "  LEFT JOIN (SELECT V.CODIGO_INDICE, V.DATA, MAX(V.VALOR) VALOR FROM NOVRA_FIN.INDICE_VALOR V GROUP BY V.CODIGO_INDICE, V.DATA) VE\n"
        "         ON VE.CODIGO_INDICE = TR.CODIGO_INDICE\n"
        "        AND VE.DATA = (SELECT MAX(VD.DATA) FROM NOVRA_FIN.INDICE_VALOR VD\n"
        "                        WHERE VD.CODIGO_INDICE = TR.CODIGO_INDICE AND VD.DATA < NVL(TRUNC(TR.DATA_EMISSAO), TRUNC(SYSDATE)) + 1)\n"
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
        // The title's note and the invoice of its order: the latest of the title's links to a note,
        // and the latest invoice of that order's containers, each sought by the title's key
        // (grouping every link and container of the history would read them all per search).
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
        "       ) W\n"
        // The configured methods, and whether the server's clock is on :HOJE's day (read once).
        "  LEFT JOIN (SELECT TRIM(MAX(UPPER(CALCULO_MULTA))) METODO_MULTA, TRIM(MAX(UPPER(CALCULO_MORA))) METODO_MORA,\n"
        "                    CASE WHEN TRUNC(SYSDATE) = TRUNC(:HOJE) THEN 1 ELSE 0 END MESMO_DIA FROM NOVRA.CONFIG_NOVRA) CFG ON 1 = 1\n"
        "  LEFT JOIN NOVRA_FIN.BORDERO BDW ON BDW.SEQUENCIAL_BORDERO = W.SEQUENCIAL_BORDERO\n"
        "       ) X\n"
        // The titles in the order they were made (their keys), as the grid has always shown them,
        // whichever index the server finds them by.
        " ORDER BY X.CHAVE");
}

QString relatorio()
{
    return QStringLiteral(
        "SELECT /*PRG #4049*/ T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO,\n"
        "       T.DATA_DESCONTO, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.ABATIMENTO, T.OBSERVACAO,\n"
        "       '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'FM00') || ') ' || EL.RAZAO_SOCIAL LOCAL,\n"
        "       '(' || TO_CHAR(T.CODIGO_EMPRESA, 'FM00') || ') ' || E.RAZAO_SOCIAL EMPRESA,\n"
        "       ES.CODIGO_ESPECIE || ' - ' || ES.DESCRICAO ESPECIE,\n"
        "       DECODE(T.CODIGO_CLIENTE, NULL, NULL, TO_CHAR(T.CODIGO_CLIENTE) || ' - ' || C.RAZAO_SOCIAL) CLIENTE,\n"
        "       DECODE(T.CODIGO_CLIENTE_EMITENTE, NULL, NULL, TO_CHAR(T.CODIGO_CLIENTE_EMITENTE) || ' - ' || EM.RAZAO_SOCIAL) EMITENTE,\n"
        "       DECODE(T.CODIGO_REPRESENTANTE, NULL, NULL, TO_CHAR(T.CODIGO_REPRESENTANTE) || ' - ' || R.RAZAO_SOCIAL) AGENTE,\n"
        "       DECODE(T.CODIGO_EMPENHO, NULL, NULL, TO_CHAR(T.CODIGO_EMPENHO) || ' - ' || EP.DESCRICAO) EMPENHO,\n"
        "       DECODE(T.CODIGO_BANCO, NULL, NULL, TO_CHAR(T.CODIGO_BANCO) || ' - ' || B.NOME) BANCO,\n"
        "       DECODE(CC.NUMERO_CONTA, NULL, NULL, CC.NUMERO_CONTA || ' - ' || CC.NOME) CONTA_CORRENTE,\n"
        "       I.DESCRICAO MOEDA,\n"
        "       CASE WHEN T.CODIGO_INDICE IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), NVL(CFG.MOEDA_ESTRANGEIRA2, -1))\n"
        "            THEN NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)\n"
        "            ELSE ROUND(NVL(T.VALOR, 0) - NVL(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 0), 2)\n"
        "                 * NOVRA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE) END VALOR_ATUALIZADO,\n"
        "       NVL(T.USUARIO_CRIACAO, '') || ' ' || NVL(TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI'), '') CRIACAO,\n"
        "       'TR' || TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER) || '_' || TO_CHAR(SYSDATE, 'DDMMYYYY_HH24MISS') ARQUIVO\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
        "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  JOIN NOVRA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
        "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE EM ON EM.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1,\n"
        "                    MAX(MOEDA_ESTRANGEIRA2) MOEDA_ESTRANGEIRA2 FROM NOVRA.CONFIG_NOVRA) CFG ON 1 = 1\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
}

QString empresas()
{
    return QStringLiteral(
        "SELECT /*PRG #4049*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM (\n"
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM NOVRA_FIS.EMPRESA WHERE NOVRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        "UNION ALL\n"
        "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL) E\n"
        " ORDER BY RAZAO_SOCIAL");
}

}  // namespace titulo_receber_sql
