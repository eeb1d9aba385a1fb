// The receipt queries of the payment-date dialog. The titles are those handed over under key 0;
// a payee is the customer of a title owed to one, else its supplier.
#include "finance/U_Titulo_Pagar_DataPagamento.h"

#include "module/U_NOVRA.h"

#include <QDate>

namespace {

// The outer query must give the title table the alias T, and the rows under that key must be in
// CLAUSULA_IN before it opens. With none there the IN matches nothing: the receipt lists come back
// empty, while AbrePagamento still returns one row with 0.
const QString kSelecionados = QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)");
// The customer code wins when a title carries both: with customer 70 and supplier 12 the title
// answers to 70 and is not found under 12. Queries repeat this condition in several UNION
// branches, so the bind name must stay the same in each of them.
const QString kPagador = QStringLiteral("NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :codigo_fornecedor");
// The payment types a receipt lists.
const QString kTipoRecibo = QStringLiteral("TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')");

// Returns an SQL expression, not a date. The argument is pasted three times, so it must give the
// same value each time. FM drops the blanks Oracle pads month names with, and the name follows the
// session language: 5 March 2024 gives "05 de MARÇO de 2024" in Portuguese. A null date leaves
// just the two " de " pieces.
QString dataPorExtenso(const QString &d)
{
    return QStringLiteral("TO_CHAR(%1, 'DD') || ' de ' || TO_CHAR(%1, 'FMMONTH') || ' de ' || TO_CHAR(%1, 'YYYY')").arg(d);
}

// Select-list fragment that needs the aliases T, C and F of pagadorOrigem and ends in a comma, so
// the caller must add at least one more column after it. The choice tests the code on the title,
// not the joined row: a customer title whose customer record is missing gets nulls and does not
// fall back to the supplier.
QString pagadorColunas()
{
    // The three bank columns have no ELSE, so they stay null for a customer title. Oracle joins
    // null as empty text, so an agency 1234 without a check digit reads "1234-".
    return QStringLiteral(
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.ENDERECO || ', ' || C.NUMERO ELSE F.ENDERECO || ', ' || F.NUMERO END ENDERECO_FORNECEDOR,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.UF ELSE F.UF END ESTADO_FORNECEDOR,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CIDADE ELSE F.CIDADE END CIDADE_FORNECEDOR,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CGC ELSE F.CGC END CNPJ,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA END TIPO_PESSOA,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.FONE ELSE F.FONE END FONE_FORNECEDOR,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END BANCO,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END AGENCIA,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE END CONTA,\n");
}

// The payee joins are LEFT because a title may carry just one of the two codes; an inner join on
// either table would drop the titles owed to the other kind. The company join is inner, so a title
// needs a matching company to appear. The fragment ends after its joins, which lets the caller add
// another join or the WHERE.
QString pagadorOrigem()
{
    return QStringLiteral("  FROM NOVRA_FIN.TITULO_PAGAR T\n"
                          "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                          "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
                          "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n");
}

// Both arguments are SQL expressions pasted into the text, not values. The two-argument arg()
// fills both places in one pass, so a percent sign inside one expression is not taken for a place
// of the other. A person type other than 'J', null included, is formatted as a CPF.
QString cgc(const QString &tipo, const QString &numero)
{
    return QStringLiteral("CASE WHEN %1 = 'J' THEN NOVRA.FORMATA_CNPJ(%2) ELSE NOVRA.FORMATA_CPF(%2) END").arg(tipo, numero);
}

// Runs a query whose text is already set: ParamByName looks each name up in that text, so the
// order is SetText, then this. It sets no parameter types, which is why the two queries that bind
// a date assign their parameters themselves.
void abre(TQuery *q, const QVariantMap &valores)
{
    q->Close();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
}

}  // namespace

// Fills two datasets from the same company row with a shared column list, so a report bound to
// either finds the same names; Q_Empresa_Report adds the formatted numbers. The phone comes out
// under the name FAX, and consumers must ask for it by that name.
void TF_Titulo_Pagar_DataPagamento::AbreEmpresa(const QVariant &empresa)
{
    // The list stops without a comma so that each statement can end it in its own way: one appends
    // a comma and more columns, the other goes straight to FROM. CGC is preferred and CNPJ fills
    // in when it is null.
    const QString colunas = QStringLiteral(
        "SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.ENDERECO || ' ' || E.NUMERO \"Filial\", E.CIDADE || '-' || E.CEP \"Endereço\", E.CIDADE,\n"
        "       E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, NVL(E.CGC, E.CNPJ) CGC, E.INSCRICAO_ESTADUAL");
    // The person type is fixed here, so it goes in as a quoted SQL literal; without the inner
    // quotes Oracle would read J as a column name.
    Q_Empresa_Report->SQL.SetText(colunas + QStringLiteral(",\n       ") + cgc(QStringLiteral("'J'"), QStringLiteral("NVL(E.CGC, E.CNPJ)")) +
                                  QStringLiteral(" CGC_FORMATADO,\n       NOVRA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, 'J', E.UF) INSCRICAO_ESTADUAL_FORMATADO\n"
                                                 "  FROM NOVRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA"));
    Q_Firma->SQL.SetText(colunas + QStringLiteral("\n  FROM NOVRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA"));
    abre(Q_Empresa_Report, {{QStringLiteral("EMPRESA"), empresa}});
    abre(Q_Firma, {{QStringLiteral("EMPRESA"), empresa}});
}

// Gives one row per payee, company and settled state. Two open titles of 100 and a settled one of
// 50, same payee and company, give a row with VALOR_TOTAL 200 and another with 50. VALOR_TITULO is
// summed by payee alone, so both rows show 250. Net value, additions and discounts are worked out
// as of today, not as of the receipt date.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo(const QString &layout)
{
    // These two layouts keep only titles with a payment on the receipt date; the others list the
    // selected titles whatever their payments. With a null date the comparison is never true, so
    // these two come back empty.
    const bool comData = layout == QLatin1String("C") || layout == QLatin1String("D");
    // MAX only carries the payee and company columns through the GROUP BY. The VALOR_TITULO
    // subquery has a T of its own, which is what lets it reuse the shared condition, and it is
    // tied to the outer row by the grouped payee code. :LISTA_VALOR_LIQUIDADO filters nothing
    // here; it is handed back as a column.
    const QString sql =
        QStringLiteral("SELECT /*PRG #4043*/ X.CODIGO_FORNECEDOR, X.CODIGO_EMPRESA, X.BAIXA_LIQUIDADA,\n"
                       "       MAX(X.RAZAO_SOCIAL_FORNECEDOR) RAZAO_SOCIAL_FORNECEDOR, MAX(X.ENDERECO_FORNECEDOR) ENDERECO_FORNECEDOR,\n"
                       "       MAX(X.ESTADO_FORNECEDOR) ESTADO_FORNECEDOR, MAX(X.CIDADE_FORNECEDOR) CIDADE_FORNECEDOR, MAX(X.FONE_FORNECEDOR) FONE_FORNECEDOR,\n"
                       "       MAX(X.BANCO) BANCO, MAX(X.AGENCIA) AGENCIA, MAX(X.CONTA) CONTA, MAX(X.RAZAO_SOCIAL_EMPRESA) RAZAO_SOCIAL_EMPRESA,\n"
                       "       MAX(X.CIDADE_EMPRESA) CIDADE_EMPRESA,\n"
                       "       SUM(X.VALOR_LIQUIDO) VALOR_LIQUIDO, SUM(X.ACRESCIMOS) ACRESCIMOS, SUM(X.DESCONTOS) DESCONTOS, SUM(X.VALOR) VALOR_TOTAL,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(X.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(X.CODIGO_FORNECEDOR, :data) EMISSAO,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(X.CODIGO_FORNECEDOR, :data) VENCIMENTO,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(X.CODIGO_FORNECEDOR, :data) OBSERVACAO,\n"
                       "       (SELECT SUM(T.VALOR) FROM NOVRA_FIN.TITULO_PAGAR T WHERE ") +
        kSelecionados +
        QStringLiteral(" AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = X.CODIGO_FORNECEDOR) VALOR_TITULO,\n       ") +
        dataPorExtenso(QStringLiteral("NVL(:data, SYSDATE)")) + QStringLiteral(" ATUAL_EMISSAO,\n       ") +
        cgc(QStringLiteral("MAX(X.TIPO_PESSOA)"), QStringLiteral("MAX(X.CNPJ)")) +
        QStringLiteral(" CGC, :LISTA_VALOR_LIQUIDADO LISTA_VALOR_LIQUIDADO\n"
                       "  FROM (SELECT NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR, T.CODIGO_EMPRESA,\n"
                       "               CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA, T.VALOR,\n"
                       "               NOVRA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
                       "               NOVRA_FIN.PKG_TITULO_PAGAR.ACRESCIMOS(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) ACRESCIMOS,\n"
                       "               NOVRA_FIN.PKG_TITULO_PAGAR.DESCONTOS(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) DESCONTOS,\n") +
        pagadorColunas() +
        QStringLiteral("               E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA\n") + pagadorOrigem() + QStringLiteral(" WHERE ") + kSelecionados +
        QStringLiteral("\n   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS P)\n") +
        (comData ? QStringLiteral("   AND EXISTS (SELECT 1 FROM NOVRA_FIN.PAGAMENTO_TITULO PG WHERE PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                                  "               AND TRUNC(PG.DATA_PAGAMENTO) = TRUNC(:data))\n")
                 : QString()) +
        QStringLiteral(") X\n GROUP BY X.CODIGO_FORNECEDOR, X.CODIGO_EMPRESA, X.BAIXA_LIQUIDADA\n ORDER BY X.CODIGO_FORNECEDOR, X.BAIXA_LIQUIDADA");
    Q_Recibo->Close();
    Q_Recibo->SQL.SetText(sql);
    TParam *data = Q_Recibo->ParamByName(QStringLiteral("data"));
    // An empty QVariant carries no type, and the same bind stands inside NVL with SYSDATE and
    // inside TRUNC, so the parameter is declared as a date before it gets a value.
    data->DataType = TFieldType::DateTime;
    const QVariant d = DataRecibo();
    // Without a receipt date the bind is null, and the written-out date ATUAL_EMISSAO then falls
    // back to SYSDATE. A real date is bound at midnight.
    data->SetValue(d.isNull() ? QVariant() : QVariant(QDateTime(d.toDate(), QTime(0, 0))));
    Q_Recibo->ParamByName(QStringLiteral("LISTA_VALOR_LIQUIDADO"))->SetAsString(v_lista_valor_liquidado);
    Q_Recibo->Open();
}

// Gives one row per title instead of a group per payee, with no parameters: neither a date nor the
// permitted companies narrow it, just the handed-over titles. The net value is that of today,
// while the written-out date is the due date, preceded by the company's city in capitals.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo_layoutA()
{
    Q_Recibo_layoutA->Close();
    // The view is joined inner, so a title it does not hold gets no row. The title key breaks ties
    // in the ORDER BY, which keeps titles with equal numbers in a fixed order.
    Q_Recibo_layoutA->SQL.SetText(
        QStringLiteral("SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, V.VALOR, V.NUMERO_TITULO, V.DATA_VENCIMENTO,\n"
                       "       NOVRA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.ACRESCIMOS(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) ACRESCIMOS,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.DESCONTOS(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) DESCONTOS,\n") +
        pagadorColunas() + QStringLiteral("       UPPER(E.CIDADE) || ', ' || ") + dataPorExtenso(QStringLiteral("V.DATA_VENCIMENTO")) +
        QStringLiteral(" DATA_VENCIMENTO_DESC,\n       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE,\n       ") +
        cgc(QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA END"),
            QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CGC ELSE F.CGC END")) +
        QStringLiteral(" CGC\n") + pagadorOrigem() +
        QStringLiteral("  JOIN NOVRA_FIN.V_TITULO_PAGAR V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n WHERE ") + kSelecionados +
        QStringLiteral("\n ORDER BY V.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR"));
    Q_Recibo_layoutA->Open();
}

// Totals what was paid on one payee's selected titles. The branches are joined with UNION ALL
// because a plain UNION would merge equal amounts: two payments of 100 must make 200. SUM over no
// rows is null, which the outer NVL turns into 0.
void TF_Titulo_Pagar_DataPagamento::AbrePagamento(const QVariant &fornecedor)
{
    // The fragment holds the join and the whole WHERE, with %1 as the alias of the payment table.
    // A branch must therefore put its own joins before it and can only add conditions with AND
    // after it.
    const QString titulos = QStringLiteral("  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = %1.SEQUENCIAL_TITULO_PAGAR\n WHERE ") + kSelecionados +
                            QStringLiteral(" AND ") + kPagador;
    Q_Pagamento->Close();
    // Each amount is the net value, or the gross one when net is null. A payment row flagged in
    // ESTORNO counts negative. For a reversal of 100 the third branch adds 100 and the fourth
    // takes 100 away, leaving 0. The occurrence branch gives rows only while
    // v_lista_valor_liquidado is 'N'.
    Q_Pagamento->SQL.SetText(
        QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(X.VALOR), 0) VALOR_PAGO FROM (\n"
                       "SELECT DECODE(NVL(P.ESTORNO, 0), 0, 1, -1) * NVL(P.VALOR_LIQUIDO, P.VALOR_BRUTO) VALOR FROM NOVRA_FIN.PAGAMENTO_TITULO P\n") +
        titulos.arg(QStringLiteral("P")) +
        QStringLiteral("\nUNION ALL\nSELECT NVL(F.VALOR_LIQUIDO, F.VALOR_BRUTO) FROM NOVRA_FIN.PAGAMENTO_FATURA F\n") + titulos.arg(QStringLiteral("F")) +
        // A reversed payment counts once with the movement it reversed and is taken back with the
        // movement of its reversal.
        QStringLiteral("\nUNION ALL\nSELECT NVL(E.VALOR_LIQUIDO, E.VALOR_BRUTO) FROM NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO E\n") + titulos.arg(QStringLiteral("E")) +
        QStringLiteral("\nUNION ALL\nSELECT -NVL(E.VALOR_LIQUIDO, E.VALOR_BRUTO) FROM NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO E\n"
                       "  JOIN NOVRA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n") +
        titulos.arg(QStringLiteral("E")) +
        QStringLiteral("\nUNION ALL\nSELECT TO_NUMBER(H.COMPLEMENTO) FROM NOVRA_FIN.HISTORICO_OCORRENCIA H\n"
                       "  JOIN NOVRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n") +
        titulos.arg(QStringLiteral("H")) +
        QStringLiteral(" AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'\n"
                       "   AND :lista_valor_liquidado = 'N') X"));
    abre(Q_Pagamento, {{QStringLiteral("codigo_fornecedor"), fornecedor}, {QStringLiteral("lista_valor_liquidado"), v_lista_valor_liquidado}});
}

// Lists, one row per movement and by date, the same five sources that AbrePagamento sums; a source
// added to one belongs in the other too. A reversal of 100 shows as two rows, 100 on the date of
// the original bank movement and -100 on the date of the reversal.
void TF_Titulo_Pagar_DataPagamento::AbreFormaPagamento(const QVariant &fornecedor)
{
    // Only joins here, with the WHERE kept apart in onde, because some branches need further joins
    // in between. The settlement type is a LEFT join so that a payment without one still shows.
    const QString titulos = QStringLiteral("  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = %1.SEQUENCIAL_TITULO_PAGAR\n") +
                            QStringLiteral("  LEFT JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = %1.CODIGO_TIPO_BAIXA\n");
    const QString onde = QStringLiteral(" WHERE ") + kSelecionados + QStringLiteral(" AND ") + kPagador;
    // %1 is the alias of the row that owns the bank movement. The fourth branch passes EP instead
    // of E, so it shows the document of the reversal and not that of the payment it reversed.
    const QString movimento = QStringLiteral("  LEFT JOIN NOVRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = %1.SEQUENCIAL_MOVIMENTO_BANCARIO\n");
    Q_FormaPagamento->Close();
    // The first branch names the columns for all five. RPAD of null is null in Oracle, so NVL puts
    // in a blank first and the padded width holds. The amount mask takes eight integer digits; a
    // larger value prints as # signs. Occurrences carry no settlement type, so that branch skips
    // titulos and shows the occurrence's own description.
    Q_FormaPagamento->SQL.SetText(
        QStringLiteral("SELECT /*PRG #4043*/ X.DATA, 'Tipo: ' || RPAD(NVL(X.TIPO, ' '), 30) TIPO, 'Documento: ' || RPAD(NVL(X.DOCUMENTO, ' '), 35) DOCUMENTO,\n"
                       "       'Data: ' || TO_CHAR(X.DATA, 'dd/mm/rrrr') DATA_TEXTO, 'Valor : ' || TO_CHAR(X.VALOR, 'FM99G999G990D00') VALOR_TEXTO\n"
                       "  FROM (SELECT P.DATA_PAGAMENTO DATA, TB.DESCRICAO TIPO, '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO DOCUMENTO,\n"
                       "               NVL(P.VALOR_LIQUIDO, P.VALOR_BRUTO) VALOR\n"
                       "          FROM NOVRA_FIN.PAGAMENTO_TITULO P\n") +
        titulos.arg(QStringLiteral("P")) + movimento.arg(QStringLiteral("P")) + onde +
        QStringLiteral("\n        UNION ALL\n"
                       "        SELECT F.DATA_PAGAMENTO, TB.DESCRICAO, '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, NVL(F.VALOR_LIQUIDO, F.VALOR_BRUTO)\n"
                       "          FROM NOVRA_FIN.PAGAMENTO_FATURA F\n") +
        titulos.arg(QStringLiteral("F")) +
        QStringLiteral("  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n") + onde +
        QStringLiteral("\n        UNION ALL\n"
                       "        SELECT MB.DATA, TB.DESCRICAO, '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO, NVL(E.VALOR_LIQUIDO, E.VALOR_BRUTO)\n"
                       "          FROM NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO E\n") +
        titulos.arg(QStringLiteral("E")) + movimento.arg(QStringLiteral("E")) + onde +
        QStringLiteral("\n        UNION ALL\n"
                       "        SELECT EP.DATA, TB.DESCRICAO, '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO, -NVL(E.VALOR_LIQUIDO, E.VALOR_BRUTO)\n"
                       "          FROM NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO E\n"
                       "          JOIN NOVRA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n") +
        titulos.arg(QStringLiteral("E")) + movimento.arg(QStringLiteral("EP")) + onde +
        QStringLiteral("\n        UNION ALL\n"
                       "        SELECT H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(H.COMPLEMENTO)\n"
                       "          FROM NOVRA_FIN.HISTORICO_OCORRENCIA H\n"
                       "          JOIN NOVRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                       "          JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n") +
        onde +
        QStringLiteral(" AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'\n"
                       "           AND :lista_valor_liquidado = 'N') X\n"
                       " ORDER BY X.DATA"));
    abre(Q_FormaPagamento, {{QStringLiteral("codigo_fornecedor"), fornecedor}, {QStringLiteral("lista_valor_liquidado"), v_lista_valor_liquidado}});
}

// Gives the receipt sentences for one payee: one row per payment made on the date in
// data_pagamento, limited to the receipt's payment types. TOTAL_VALOR_LIQUIDO is an analytic sum,
// so each row repeats the total of the whole result.
void TF_Titulo_Pagar_DataPagamento::AbreHistoricoPagamento(const QVariant &fornecedor)
{
    // Counts a title's payments on any date, while the rows are those of one day. A title paid in
    // two parts on different days gives one row with QTD_BAIXAS 2.
    const QString contagem = QStringLiteral("(SELECT COUNT(*) FROM NOVRA_FIN.%1 Q JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = Q.CODIGO_TIPO_BAIXA\n"
                                            "         WHERE Q.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR AND ") +
                             kTipoRecibo + QStringLiteral(")");
    Q_HistoricoPagamento->Close();
    // The amount is added to the sentence for an invoice payment, or when the title has more than
    // one row in this result; a title with a single direct payment shows none. Type 29 is worded
    // without a document number. The invoice branch has no bank movement, so it fills in bank 0,
    // no bank name and the title number as document. Its columns match the first branch by
    // position.
    Q_HistoricoPagamento->SQL.SetText(
        QStringLiteral("SELECT /*PRG #4044*/ X.DATA_PAGAMENTO, X.DATA_BAIXA, X.SEQUENCIAL_TITULO_PAGAR, X.OBSERVACAO,\n"
                       "       'Título No. ' || X.NUMERO_TITULO || ': ' NUMERO_TITULO, SUM(X.LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO,\n       ") +
        contagem.arg(QStringLiteral("PAGAMENTO_TITULO")) + QStringLiteral(" + ") + contagem.arg(QStringLiteral("PAGAMENTO_FATURA")) +
        QStringLiteral(" QTD_BAIXAS,\n"
                       "       X.TIPO || CASE WHEN X.CODIGO_TIPO_BAIXA = 29 THEN ' do Banco ' || X.BANCO || ' - ' || X.NOME_BANCO\n"
                       "                      ELSE ' Nº ' || X.DOCUMENTO || ' do Banco ' || X.BANCO || ' - ' || X.NOME_BANCO END ||\n"
                       "       CASE WHEN X.FATURA = 1 OR COUNT(*) OVER (PARTITION BY X.SEQUENCIAL_TITULO_PAGAR) > 1\n"
                       "            THEN ' no valor de ' || X.CIFRA || TO_CHAR(X.LIQUIDO, 'FM99G999G990D00') END DESCRICAO\n"
                       "  FROM (SELECT P.DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, P.OBSERVACAO, T.NUMERO_TITULO,\n"
                       "               NVL(P.VALOR_LIQUIDO, P.VALOR_BRUTO) LIQUIDO, P.CODIGO_TIPO_BAIXA, TB.DESCRICAO TIPO, NVL(AG.CODIGO_BANCO, 0) BANCO,\n"
                       "               B.NOME NOME_BANCO, MB.DOCUMENTO, I.CIFRA, 0 FATURA, P.DATA_CRIACAO\n"
                       "          FROM NOVRA_FIN.PAGAMENTO_TITULO P\n"
                       "          JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
                       "          JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
                       "          LEFT JOIN NOVRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
                       "          LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
                       "          LEFT JOIN NOVRA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
                       "          LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = AG.CODIGO_BANCO\n"
                       "          LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.MOEDA_PAGAMENTO, T.CODIGO_INDICE)\n"
                       "         WHERE ") +
        kSelecionados + QStringLiteral(" AND ") + kPagador + QStringLiteral(" AND ") + kTipoRecibo +
        QStringLiteral(" AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:Data)\n"
                       "        UNION ALL\n"
                       "        SELECT F.DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, F.OBSERVACAO, T.NUMERO_TITULO,\n"
                       "               NVL(F.VALOR_LIQUIDO, F.VALOR_BRUTO), F.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 0, '', T.NUMERO_TITULO, I.CIFRA, 1, F.DATA_CRIACAO\n"
                       "          FROM NOVRA_FIN.PAGAMENTO_FATURA F\n"
                       "          JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
                       "          JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
                       "          LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
                       "         WHERE ") +
        kSelecionados + QStringLiteral(" AND ") + kPagador + QStringLiteral(" AND ") + kTipoRecibo +
        QStringLiteral(" AND TRUNC(F.DATA_PAGAMENTO) = TRUNC(:Data)) X\n"
                       " ORDER BY X.SEQUENCIAL_TITULO_PAGAR, X.DATA_PAGAMENTO, X.DATA_CRIACAO"));
    TParam *data = Q_HistoricoPagamento->ParamByName(QStringLiteral("Data"));
    data->DataType = TFieldType::DateTime;
    // This date comes straight from the edit, not from DataRecibo as in AbreRecibo. An empty edit
    // binds null, the date comparison then never holds, and the history is empty.
    data->SetValue(DataVazia() ? QVariant() : QVariant(QDateTime(data_pagamento->Date(), QTime(0, 0))));
    Q_HistoricoPagamento->ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(fornecedor);
    Q_HistoricoPagamento->Open();
}
