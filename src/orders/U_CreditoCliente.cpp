/*
 * Builds the SQL for a client's credit row in two interchangeable variants and asks the database
 * to refresh the history behind the second. Both variants share the client columns and joins and
 * return the same column names, so a caller can read either. One takes its figures from
 * NOVRA_FIN.PKG_CLIENTE as they stand, the other from the latest history row H together with the
 * value of the order being viewed. The pieces are plain text joined in a fixed order and depend on
 * the aliases C, CP and H. The second variant reads what is stored, so the refresh belongs before
 * it is opened.
 */
#include "orders/U_CreditoCliente.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"

#include <QThread>

namespace credito_cliente {

// At zero or below, the loop in AtualizaHistorico goes on without sleeping.
int PausaEntreTentativas = 1000;

namespace {

// Columns both variants share, read from the client row C, its situation SC and category CP.
QString colunasCliente()
{
    // The text ends with a comma, so a block of figures has to follow it. VALOR_LIMITE_PEDIDO_REDE
    // is the highest order limit among the clients whose CGC equals this client's CGC_MATRIZ; with
    // no such client MAX gives null and NVL turns it into 0.
    return QStringLiteral(
        "SELECT /*PRG#4407*/ UPPER(TRIM(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', ''))) INSCRICAO_ESTADUAL,\n"
        "       C.UF, C.TIPO_PESSOA, C.CODIGO_CLIENTE, C.FORMA_ANALISE_CREDITO, SC.DESCRICAO DESCRICAO_SITUACAO,\n"
        "       C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
        "       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM NOVRA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE,\n"
        "       SUBSTR(NOVRA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:data_entrega, :sequencial_condicao_pagamento, :codigo_empresa), 1, 100) VENCIMENTOS,\n");
}

QString origemCliente()
{
    // Left joins keep the client's row when its situation is unknown or the order has no category;
    // the tolerance of a missing category then counts as 0 in the figures.
    return QStringLiteral(
        "  FROM NOVRA_FIN.CLIENTE C\n"
        "  LEFT JOIN NOVRA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
        "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido\n");
}

}  // namespace

// With a limit of 1000, a tolerance of 10 percent, a debt of 300 and pending orders of 200, the
// tolerance is 100, the total debit 500 and the amount available 1000 + 100 - 300 - 200 = 600.
QString FigurasDiretas()
{
    const QString limite = QStringLiteral("NVL(NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)");
    const QString debito = QStringLiteral("NVL(NOVRA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0)");
    const QString pendentes = QStringLiteral("NVL(NOVRA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0)");
    const QString tolerancia = QStringLiteral("(%1 * NVL(CP.TOLERANCIA, 0) * 1.0 / 100)").arg(limite);
    // One arg call replaces the four markers in a single pass, so a marker can repeat; the
    // arguments have to stay in the order of the numbering.
    return QStringLiteral("       %1 VALOR_CREDITO_TOTAL, %4 VALOR_TOLERANCIA_CTG, %2 VALOR_DEBITO_FINANCEIRO,\n"
                          "       %3 VALOR_DEBITO_PEDIDOS_PENDENTES, %3 VALOR_DEBITO_PED_EXIBICAO, %2 + %3 VALOR_DEBITO_TOTAL,\n"
                          "       %1 + %4 - %2 - %3 VALOR_DISPONIVEL, %1 + %4 - %2 - %3 VALOR_DISPONIVEL_EXIBICAO\n")
        .arg(limite, debito, pendentes, tolerancia);
}

// The argument is an SQL expression, not a number. With a stored total debit of 500 and an order
// worth 120 the row shows 380, while the amount available stays the stored one plus the tolerance.
// Null history values, as when H found no row, count as 0.
QString FigurasHistorico(const QString &valorPedido)
{
    const QString tolerancia = QStringLiteral("(NVL(H.VALOR_CREDITO_TOTAL, 0) * NVL(CP.TOLERANCIA, 0) * 1.0 / 100)");
    return QStringLiteral("       NVL(H.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL, %2 VALOR_TOLERANCIA_CTG,\n"
                          "       NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,\n"
                          "       NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,\n"
                          "       NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,\n"
                          "       NVL(H.VALOR_DEBITO_TOTAL, 0) - %1 VALOR_DEBITO_TOTAL,\n"
                          "       NVL(H.VALOR_DISPONIVEL, 0) + %2 VALOR_DISPONIVEL, NVL(H.VALOR_DISPONIVEL, 0) + %2 VALOR_DISPONIVEL_EXIBICAO\n")
        .arg(valorPedido, tolerancia);
}

// The date is settled first and the identifier breaks ties: of rows 7 and 9 with the latest date
// and row 12 with an earlier one, row 9 is joined. Both subqueries name the client, as another
// client's row could carry the same date. A client without history keeps its row, with H null.
QString UltimoHistorico(const QString &cliente)
{
    return QStringLiteral(
               "  LEFT JOIN NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL H ON H.ID_HISTORICO_LIMITE_CREDITO =\n"
               "       (SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO) FROM NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2\n"
               "         WHERE H2.CODIGO_CLIENTE = %1\n"
               "           AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO) FROM NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3\n"
               "                                       WHERE H3.CODIGO_CLIENTE = %1))\n")
        .arg(cliente);
}

QString Direto()
{
    // chopped(1) drops the closing line break of the figures so that the comma continues the
    // select list. The blank note and the constant 1 give this row the same last two columns as
    // Replicado.
    return colunasCliente() + FigurasDiretas().chopped(1) + QStringLiteral(",\n       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO\n")
        + origemCliente() + QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
}

QString Replicado()
{
    // The value of this order: shipped items by what was shipped, the others as ordered.
    const QString quantidade = QStringLiteral(
        "CASE WHEN NVL(IP.EXPEDIDO, 0) = 1 THEN\n"
        "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
        "              THEN CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) <> 0 THEN IP.QUANTIDADE_PESO ELSE NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) END\n"
        "            WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'\n"
        "              THEN CASE WHEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IP.QUANTIDADE_EXPEDIDO ELSE NVL(IP.QUANTIDADE, 0) END\n"
        "            ELSE CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) <> 0 THEN IP.QUANTIDADE_PESO ELSE NVL(IP.QUANTIDADE, 0) END END\n"
        "     WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0)\n"
        "     ELSE NVL(IP.QUANTIDADE, 0) END");
    // The order has to belong to client C: for another client's order, or a null order number, no
    // row is summed and NVL gives 0. An unshipped item of 10 units, of a product kept in KG with a
    // net weight of 2.5, counts as 25 times its unit price.
    const QString valorPedido =
        QStringLiteral("(SELECT NVL(SUM((%1) * NVL(IP.VALOR_UNITARIO, 0)), 0)\n"
                       "   FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                       "   JOIN NOVRA_VEN.PEDIDO PV ON PV.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                       "  WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido AND PV.CODIGO_CLIENTE = C.CODIGO_CLIENTE)")
            .arg(quantidade);
    // A client without history still gets a row, marked by the fixed warning text and by
    // SITUACAO_ATUALIZACAO 0.
    return colunasCliente() + FigurasHistorico(valorPedido).chopped(1)
        + QStringLiteral(",\n       CASE WHEN H.ID_HISTORICO_LIMITE_CREDITO IS NULL THEN 'LIMITE DESATUALIZADO!!!' ELSE H.OBSERVACAO_ATUALIZACAO END"
                         " OBSERVACAO_ATUALIZACAO,\n"
                         "       NVL(H.SITUACAO_ATUALIZACAO, 0) SITUACAO_ATUALIZACAO\n")
        + origemCliente() + UltimoHistorico(QStringLiteral("C.CODIGO_CLIENTE")) + QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
}

void AtualizaHistorico(const QVariant &codigoCliente, const QVariant &codigoEmpresa)
{
    auto proc = NovaConsulta(QStringLiteral(
        "BEGIN NOVRA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(P_CODIGO_CLIENTE => :P_CODIGO_CLIENTE, P_ATUALIZOU => :P_ATUALIZOU, "
        "P_EMPRESA_LOCAL => :P_EMPRESA_LOCAL); END;"));
    TDatabase *db = proc->database();
    // A call that returns with P_ATUALIZOU other than 1 is repeated at once; an exception is what
    // brings the pause.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        bool atualizou = false;
        try {
            if (!db->InTransaction())
                db->StartTransaction();
            proc->ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetValue(codigoCliente);
            TParam *p = proc->ParamByName(QStringLiteral("P_ATUALIZOU"));
            p->ParamType = TParamType::ptInputOutput;
            // Set back to 0 on each pass, because the procedure answers in this same parameter.
            p->SetAsInteger(0);
            proc->ParamByName(QStringLiteral("P_EMPRESA_LOCAL"))->SetValue(codigoEmpresa);
            proc->ExecSQL();
            atualizou = p->AsInteger() == 1;
        } catch (const EAbort &) {
            // An EAbort ends the method at once, without a further attempt and without reaching
            // the commit below.
            throw;
        } catch (const std::exception &) {
            // The history is being refreshed elsewhere; try again.
            if (PausaEntreTentativas > 0)
                QThread::msleep(PausaEntreTentativas);
        }
        // Reached after a swallowed error as well, so the next pass begins a new transaction.
        if (db->InTransaction())
            db->Commit();
        if (atualizou)
            break;
    }
}

}  // namespace credito_cliente
