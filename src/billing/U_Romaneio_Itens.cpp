// The items of a load list shipped without a barcode reader: their shipped
// count and weights, typed per item ("Pedidos Sem Leitor", or "Pedido Sem
// Leitor" for the business line "OUTR"), reported missing ("Em Falta") or
// filled from the orders. Each item is written the moment it is posted, after
// the credit checks when its order's value grows.
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <cmath>

// True only for an open dataset whose row is in edit or insert. A null pointer or a closed dataset
// gives false, so callers can test with it before calling Edit().
bool EmEdicao(TDataSet *ds)
{
    return ds && ds->Active() && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// Runs the work in a transaction, joining one that is already open. Only the call that started the
// transaction commits it or rolls it back, so a nested call leaves the outcome to the outer one.
// An exception reaches the caller in both cases.
void NumaTransacao(TDatabase *db, const std::function<void()> &trabalho)
{
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        trabalho();
        if (propria)
            db->Commit();
    } catch (...) {
        // The state is tested again because the work or the commit may have ended the transaction
        // before the exception got here.
        if (propria && db->InTransaction())
            db->Rollback();
        throw;
    }
}

namespace romaneio_sql {

// Builds the SQL expression for the quantity an item is valued on; the arguments are the table
// aliases of the item and its product. Unit items of a KG product go by weight, other unit items
// by shipped count, the rest by weight. While the shipped figure is null or 0 the ordered quantity
// stands in: 10 units of a KG product with a net weight of 2.5 count as 25, and once
// QUANTIDADE_PESO holds 24.8 that is used instead.
QString baseFechamento(const QString &item, const QString &produto)
{
    return QStringLiteral(
               "CASE WHEN %1.TIPO_UNIDADE_MEDIDA = 'U' AND %2.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
               "       THEN CASE WHEN NVL(%1.QUANTIDADE_PESO, 0) = 0 THEN NVL(%1.QUANTIDADE, 0) * NVL(%2.PESO_LIQUIDO, 0) ELSE %1.QUANTIDADE_PESO END\n"
               "     WHEN %1.TIPO_UNIDADE_MEDIDA = 'U'\n"
               "       THEN CASE WHEN NVL(%1.QUANTIDADE_EXPEDIDO, 0) = 0 THEN NVL(%1.QUANTIDADE, 0) ELSE %1.QUANTIDADE_EXPEDIDO END\n"
               "     ELSE CASE WHEN NVL(%1.QUANTIDADE_PESO, 0) = 0 THEN NVL(%1.QUANTIDADE, 0) ELSE %1.QUANTIDADE_PESO END END")
        .arg(item, produto);
}

// The item list of a load. Both halves of the UNION ALL share one column block and differ in the
// test on MODO_EMBARQUE: 'B' items need nothing more, the others also need a matching
// LOCAL_EXPEDICAO on the order or the load. The two tests exclude each other, so no item comes out
// twice.
QString itensPedido()
{
    const QString valor =
        QStringLiteral("ROUND((%1) * NVL(IP.VALOR_UNITARIO, 0), 2)").arg(baseFechamento(QStringLiteral("IP"), QStringLiteral("PR")));
    const QString colunas =
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.DATA_EMISSAO, P.CODIGO_CLIENTE, P.NUMERO_PEDIDO,\n"
                       "       P.CODIGO_EMPRESA, CP.VENDA_EXPORTACAO_INDIRETA, CP.TOLERANCIA, CP.BLOQUEIO_POR_LIMITE, C.CGC_MATRIZ,\n"
                       "       NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,\n"
                       "       PR.DESCRICAO, PR.INF_PESO_BRUTO_FECHA_ROMANEIO, PR.PESO_LIQUIDO,\n"
                       "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
                       "       IP.SEQUENCIAL_ITEM_PEDIDO, IP.EXPEDIDO, NVL(IP.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO, IP.QUANTIDADE_PESO,\n"
                       "       IP.QUANTIDADE_PESO_BRUTO, IP.QUANTIDADE_FATURAR, IP.TIPO_UNIDADE_MEDIDA, IP.VALOR_UNITARIO, IP.NUMERO_LOTE_PRODUTO,\n"
                       "       NVL(IP.CANCELADO, 0) CANCELADO, IP.ROTULO, IP.QUANTIDADE_ORIGINAL, IP.MODO_EMBARQUE, IP.QUANTIDADE,\n"
                       "       P.NUMERO_PEDIDO || ' - ' || C.RAZAO_SOCIAL DESCRICAO_PEDIDO, %1 VALOR_ITEM_PEDIDO_FECHAMENTO\n"
                       "  FROM NOVRA_VEN.PEDIDO P\n"
                       "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                       "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                       "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                       "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A'\n")
            .arg(valor);
    // The window sums repeat the order's total and the load's totals on every row, so they can be
    // read from whichever row is current. The single arg() fills both places marked %1, which
    // keeps the two halves identical.
    return QStringLiteral("SELECT /*PRG#4407*/ X.*,\n"
                          "       SUM(X.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER (PARTITION BY X.SEQUENCIAL_PEDIDO) VALOR_TOTAL_PEDIDO_FECHAMENTO,\n"
                          "       SUM(X.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER () VALOR_TOTAL,\n"
                          "       SUM(NVL(X.QUANTIDADE_PESO, 0)) OVER () QUANTIDADE_QUILOS,\n"
                          "       SUM(NVL(X.QUANTIDADE_PESO_BRUTO, 0)) OVER () QUANTIDADE_QUILOS_BRUTO\n"
                          "  FROM (\n%1   AND IP.MODO_EMBARQUE = 'B'\n"
                          "UNION ALL\n"
                          "%1   AND NVL(IP.MODO_EMBARQUE, ' ') <> 'B' AND (P.LOCAL_EXPEDICAO = 'A' OR R.LOCAL_EXPEDICAO IN ('M', 'A'))\n"
                          ") X\n"
                          " ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO")
        .arg(colunas);
}

// The write of one edited row. QUANTIDADE_FATURAR is bound to the shipped count, so the value the
// row itself holds for it is not what gets stored. A null EXPEDIDO becomes 1, while an explicit 0,
// as set when the missing mark is taken off, stays 0.
QString gravaItemPedido()
{
    return QStringLiteral(
        "UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
        "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, EXPEDIDO = NVL(:EXPEDIDO, 1),\n"
        "       NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, CANCELADO = :CANCELADO, ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
}

// Totals of the load's 'B' items as stored. Each line is rounded before the sum, so two lines of
// 1.004 give 2.00 and not 2.01. Unlike baseFechamento there is no fallback to the ordered
// quantity: an item not yet weighed or counted adds 0.
QString totalItem()
{
    return QStringLiteral(
        "SELECT /*PRG#4407*/ NVL(SUM(ROUND(CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(IP.QUANTIDADE_PESO, 0)\n"
        "                                 ELSE NVL(IP.QUANTIDADE_EXPEDIDO, 0) END * NVL(IP.VALOR_UNITARIO, 0), 2)), 0) VALOR_TOTAL,\n"
        "       NVL(SUM(IP.QUANTIDADE_PESO), 0) QUANTIDADE_QUILOS, NVL(SUM(IP.QUANTIDADE_PESO_BRUTO), 0) QUANTIDADE_QUILOS_BRUTO\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A' AND IP.MODO_EMBARQUE = 'B'");
}

// The list for the "OUTR" line. The gross weight is derived as net weight plus shipped count times
// package weight: 50 net in 4 packages of 0.5 shows 52. The before-post of this list takes the
// packaging off again, so the two formulas must stay inverse. AbreItens removes the ORDER BY line
// by its exact text, so a change of wording here has to be made there too.
QString itensSemLeitorOutr()
{
    return QStringLiteral(
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,\n"
        "       IP.TIPO_UNIDADE_MEDIDA, DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') DESCRICAO_TIPO_UNIDADE_MEDIDA,\n"
        "       IP.QUANTIDADE QUANTIDADE_PEDIDO, IP.EXPEDIDO, IP.QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDA, IP.QUANTIDADE_PESO PESO_EXPEDIDO,\n"
        "       NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(E.PESO, 0) PESO_EMBALAGEM,\n"
        "       NVL(IP.QUANTIDADE_PESO, 0) + NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(E.PESO, 0) PESO_BRUTO\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.MODO_EMBARQUE = 'B'\n"
        " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
}

}  // namespace romaneio_sql

// Scales by a power of ten, rounds to a whole number and scales back: with 2 places 12.346 gives
// 12.35, and the exact tie 0.125 gives 0.12.
double TF_Faturamento_Detalhe_Romaneio::ArredondaValor(int casas, double valor)
{
    const double fator = std::pow(10.0, casas);
    return std::nearbyint(valor * fator) / fator;  // ties to even, as the rounding mode is
}

// Loads the item list with its totals, then the list for items without a reader. The select and
// the update text are both set before the query is opened, so the first edit already finds its
// write statement.
void TF_Faturamento_Detalhe_Romaneio::AbreItens()
{
    Q_Item_Pedido->Close();
    Q_Item_Pedido->SQL.SetText(romaneio_sql::itensPedido());
    Upd_Item_Pedido->ModifySQL.SetText(romaneio_sql::gravaItemPedido());
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_Item_Pedido->Open();
    AtualizaTotalItens();
    // An empty text marks the first call. Later calls keep the three statements and only bind the
    // load again in ReabreItensSemLeitor.
    if (Q_ItensSemLeitorLodrinha->SQL.Text().isEmpty()) {
        Q_ItensSemLeitorLodrinha->SQL.SetText(romaneio_sql::itensSemLeitorOutr());
        // One order's count of these items and of those already shipped.
        Q_VerificaItensSemLeitorLodrinha->SQL.SetText(
            QStringLiteral("SELECT COUNT(*) TOTAL, SUM(CASE WHEN X.EXPEDIDO = 1 THEN 1 ELSE 0 END) TOTAL_EXPEDIDO\n"
                           "  FROM (%1) X WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido")
                .arg(romaneio_sql::itensSemLeitorOutr().replace(QStringLiteral(" ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"), QString())));
        // Ordered amounts are split into weight ('P') and units (the rest). The shipped amounts
        // come from the lots through subqueries and not through a join, because an item with three
        // lots would otherwise count its ordered quantity three times.
        Q_TotalItensLodrinha->SQL.SetText(QStringLiteral(
            "SELECT NVL(SUM(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN IP.QUANTIDADE ELSE 0 END), 0) QUANTIDADE_PEDIDO_PESO,\n"
            "       NVL(SUM(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN 0 ELSE IP.QUANTIDADE END), 0) QUANTIDADE_PEDIDO_UNIDADE,\n"
            "       NVL((SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.ITEM_PEDIDO I2\n"
            "              ON I2.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO JOIN NOVRA_VEN.PEDIDO P2\n"
            "              ON P2.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), 0) PESO_EXPEDIDO,\n"
            "       NVL((SELECT SUM(L.QUANTIDADE) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.ITEM_PEDIDO I2\n"
            "              ON I2.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO JOIN NOVRA_VEN.PEDIDO P2\n"
            "              ON P2.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), 0) QUANTIDADE_EXPEDIDA\n"
            "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.MODO_EMBARQUE = 'B'"));
    }
    ReabreItensSemLeitor();
}

// Reads the totals anew from the database. The window sums in the item rows date from the moment
// the list was opened and do not follow later writes, so this runs after each stored item.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens()
{
    Q_TotalItem->Close();
    Q_TotalItem->SQL.SetText(romaneio_sql::totalItem());
    Q_TotalItem->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_TotalItem->Open();
}

// Fills the 'B' items that have neither weight nor count from what was ordered. An item with
// either figure is not selected, so typed values survive and the method can be run again. A unit
// item of 10 with a net weight of 2.5 becomes 10 units and 25 of weight; any other type becomes 1
// unit with the ordered quantity as its weight.
void TF_Faturamento_Detalhe_Romaneio::PreencheItensDosPedidos()
{
    auto itens = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#4407*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO,\n"
        "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE ELSE 1 END QUANTIDADE_PROPOSTA,\n"
        "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(PR.PESO_LIQUIDO, 0) * NVL(IP.QUANTIDADE, 0) ELSE NVL(IP.QUANTIDADE, 0) END PESO_PROPOSTO\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :r AND IP.MODO_EMBARQUE = 'B'\n"
        "   AND NVL(IP.QUANTIDADE_PESO, 0) = 0 AND NVL(IP.QUANTIDADE_EXPEDIDO, 0) = 0\n"
        " ORDER BY PR.CODIGO_PRODUTO"));
    itens->ParamByName(QStringLiteral("r"))->SetAsFloat(SequencialRomaneio());
    itens->Open();
    if (itens->IsEmpty())
        return;
    // One transaction covers the whole run, so a failure halfway does not commit the items filled
    // before it.
    NumaTransacao(itens->database(), [&] {
        for (itens->First(); !itens->Eof(); itens->Next()) {
            auto u =
                NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :peso, QUANTIDADE_EXPEDIDO = :qtd,\n"
                                            "       QUANTIDADE_PESO_BRUTO = NOVRA_VEN.PESO_BRUTO_PRODUTO(:produto, :peso, 0, :qtd), EXPEDIDO = 1\n"
                                            " WHERE SEQUENCIAL_ITEM_PEDIDO = :item"));
            u->ParamByName(QStringLiteral("peso"))->SetAsFloat(itens->FieldByName(QStringLiteral("PESO_PROPOSTO"))->AsFloat());
            u->ParamByName(QStringLiteral("qtd"))->SetAsFloat(itens->FieldByName(QStringLiteral("QUANTIDADE_PROPOSTA"))->AsFloat());
            u->ParamByName(QStringLiteral("produto"))->SetAsFloat(itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
            u->ParamByName(QStringLiteral("item"))->SetAsFloat(itens->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat());
            u->ExecSQL();
            // Run after each item, and effective only once no item of the order is left with
            // EXPEDIDO 0 or null. With three items to fill, the first two runs change nothing and
            // the third marks the order as shipped.
            auto pedido =
                NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :p AND NOT EXISTS\n"
                                            "  (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :p AND NVL(I.EXPEDIDO, 0) = 0)"));
            pedido->ParamByName(QStringLiteral("p"))->SetAsFloat(itens->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
            pedido->ExecSQL();
        }
    });
}

// Opens or closes the three columns meant for typing. Each name has to be a column of the grid,
// since its index is used directly.
void TF_Faturamento_Detalhe_Romaneio::AjustaEdicaoColunasItens(bool editavel)
{
    auto &cols = grdFamiliaGrupoDBTableView1->Columns;
    for (const char *c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "CANCELADO"})
        cols[size_t(grdFamiliaGrupoDBTableView1->ColumnIndex(QString::fromLatin1(c)))].Editing = editavel;
    grdFamiliaGrupoDBTableView1->ColumnsChanged();
}

// Decides at each change of row whether the item can be typed on. A missing item is closed; an
// indirect export item is open only while BuscaValor finds no entry for it in
// ITEM_PEDIDO_EXPORTACAO; the others, and an empty list, depend on Encerrado() alone.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterScroll(TDataSet *ds)
{
    if (!ds->Active() || ds->IsEmpty()) {
        AjustaEdicaoColunasItens(!Encerrado());
        return;
    }
    if (ds->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1) {
        AjustaEdicaoColunasItens(false);
    } else if (ds->FieldByName(QStringLiteral("VENDA_EXPORTACAO_INDIRETA"))->AsInteger() == 1) {
        const QVariant n =
            BuscaValor(QStringLiteral("NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                       QString(), ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        AjustaEdicaoColunasItens(n.isNull() && !Encerrado());
    } else {
        AjustaEdicaoColunasItens(!Encerrado());
    }
    ExibeColunasCredito();
}

// Importing and typing exclude each other: the tick makes the grid read-only and enables the
// import button, and taking it off does the reverse.
void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(QObject *)
{
    const bool importar = CheckBox1->Checked();
    grdFamiliaGrupoDBTableView1->ReadOnly = importar;
    b_ImportaPesos->setEnabled(importar);
}

// Carries the "Em Falta" mark over to the rest of the row. Marking zeroes the quantities and still
// sets EXPEDIDO to 1, because an item left at 0 would keep its order from counting as shipped.
// Unmarking brings the ordered quantity back from QUANTIDADE_ORIGINAL and sets EXPEDIDO to 0; the
// shipped count and weight are not restored and have to be typed again.
void TF_Faturamento_Detalhe_Romaneio::EmFaltaAlterado(int valor)
{
    TQuery *q = Q_Item_Pedido;
    // Fields can be assigned only while the row is in edit or insert, and the method may be
    // reached from a row that is merely being browsed.
    if (!EmEdicao(q))
        q->Edit();
    auto f = [q](const char *n) { return q->FieldByName(QString::fromLatin1(n)); };
    if (valor != 0) {
        if (f("CANCELADO")->AsInteger() == 1) {
            f("QUANTIDADE_FATURAR")->SetAsFloat(0);
            f("QUANTIDADE_EXPEDIDO")->SetAsFloat(0);
            f("QUANTIDADE_PESO")->SetAsFloat(0);
            f("QUANTIDADE")->SetAsFloat(0);
            f("EXPEDIDO")->SetAsInteger(1);
            f("ROTULO")->SetAsString(QStringLiteral("CANCELADO"));
        }
        AjustaEdicaoColunasItens(!Encerrado());
    } else {
        f("ROTULO")->Clear();
        f("EXPEDIDO")->SetAsInteger(0);
        f("QUANTIDADE_FATURAR")->SetValue(f("QUANTIDADE_ORIGINAL")->Value());
        f("QUANTIDADE")->SetValue(f("QUANTIDADE_ORIGINAL")->Value());
    }
}

// Has the database function work out the gross weight from the net weight and count now in the
// row. PreencheItensDosPedidos calls the same function, so typed and filled items follow one rule.
void TF_Faturamento_Detalhe_Romaneio::CalculaPesoBrutoItem()
{
    TQuery *q = Q_Item_Pedido;
    if (!q->Active())
        return;
    if (!EmEdicao(q))
        q->Edit();
    auto c = NovaConsulta(QStringLiteral("SELECT NOVRA_VEN.PESO_BRUTO_PRODUTO(:p, :peso, 0, :caixas) FROM DUAL"));
    c->ParamByName(QStringLiteral("p"))->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    c->ParamByName(QStringLiteral("peso"))->SetAsFloat(q->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->AsFloat());
    c->ParamByName(QStringLiteral("caixas"))->SetAsFloat(q->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->AsFloat());
    c->Open();
    q->FieldByName(QStringLiteral("QUANTIDADE_PESO_BRUTO"))->SetValue(c->Fields(0)->Value());
}

// Puts the order's stored total into the current row. It covers all items of the order, including
// any the list leaves out, and the row being edited still counts with its stored values, which
// Q_Item_PedidoBeforePost relies on when it exchanges the item's old value for the new one.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalPedido()
{
    TQuery *q = Q_Item_Pedido;
    auto t =
        NovaConsulta(QStringLiteral("SELECT COUNT(*), NVL(SUM(ROUND((%1) * NVL(IP.VALOR_UNITARIO, 0), 2)), 0)\n"
                                    "  FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                    " WHERE IP.SEQUENCIAL_PEDIDO = :p")
                         .arg(romaneio_sql::baseFechamento(QStringLiteral("IP"), QStringLiteral("PR"))));
    t->ParamByName(QStringLiteral("p"))->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    t->Open();
    // The aggregate returns a row even for an order without items, so the count tells the cases
    // apart; with none, the total read earlier stays.
    if (t->Fields(0)->AsInteger() > 0)
        q->FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->SetAsFloat(t->Fields(1)->AsFloat());
}

namespace {

// The item's closing value as the database holds it; `lido` when the item is gone.
double valorItemNoBanco(double item, double lido)
{
    // Has to use the same expression and rounding as AtualizaTotalPedido, since the before-post
    // subtracts this value from that total.
    auto v = NovaConsulta(QStringLiteral("SELECT ROUND((%1) * NVL(IP.VALOR_UNITARIO, 0), 2)\n"
                                         "  FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                         " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :i")
                              .arg(romaneio_sql::baseFechamento(QStringLiteral("IP"), QStringLiteral("PR"))));
    v->ParamByName(QStringLiteral("i"))->SetAsFloat(item);
    v->Open();
    return v->IsEmpty() ? lido : v->Fields(0)->AsFloat();
}

// A write that failed (another workstation holding the item, say) leaves the row as typed, in
// edit over the values as stored: nothing pending that a later item's write would carry along
// without its checks, and typing it again weighs its increase once.
void voltaAEdicao(TQuery *q)
{
    // Copied before CancelUpdates, which takes the typed values away together with the pending
    // change.
    std::vector<QVariant> digitado;
    for (int i = 0; i < q->FieldCount(); ++i)
        digitado.push_back(q->Fields(i)->Value());
    q->CancelUpdates();
    q->Edit();
    for (int i = 0; i < q->FieldCount(); ++i) {
        TField *c = q->Fields(i);
        // Only writable data fields that differ are set again, so untouched fields are not marked
        // as changed and calculated ones are left to follow.
        if (c->FieldKind() == TFieldKind::fkData && !c->ReadOnly && c->Value() != digitado[size_t(i)])
            c->SetValue(digitado[size_t(i)]);
    }
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost(TDataSet *ds)
{
    auto f = [ds](const char *n) { return ds->FieldByName(QString::fromLatin1(n)); };
    // m_emFaltaAntes holds the last mark dealt with, so its consequences are applied once per
    // change. Applying them at each post would reset an unmarked item's quantity and shipped state
    // every time.
    if (f("CANCELADO")->AsInteger() != m_emFaltaAntes) {
        m_emFaltaAntes = f("CANCELADO")->AsInteger();
        EmFaltaAlterado(m_emFaltaAntes);
    }
    if (!v_pedido_exportacao && f("INF_PESO_BRUTO_FECHA_ROMANEIO")->AsInteger() == 0)
        CalculaPesoBrutoItem();
    AtualizaTotalPedido();
    // Both bases as the database holds them now: another workstation may have written this item
    // or its order since the rows were read, and its share is already in the client's figures.
    TField *total = f("VALOR_TOTAL_PEDIDO_FECHAMENTO");
    const double totalNoBanco = total->AsFloat();
    const double itemNoBanco = valorItemNoBanco(f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), f("VALOR_ITEM_PEDIDO_FECHAMENTO")->OldValue().toDouble());
    const bool porUnidade =
        f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U") && f("CODIGO_UNIDADE_MEDIDA")->AsString() != QLatin1String("KG");
    const double novo = f("VALOR_UNITARIO")->AsFloat() * (porUnidade ? f("QUANTIDADE_EXPEDIDO")->AsFloat() : f("QUANTIDADE_PESO")->AsFloat());
    if (novo > 0)
        f("VALOR_ITEM_PEDIDO_FECHAMENTO")->SetAsFloat(ArredondaValor(2, novo));
    total->SetAsFloat(totalNoBanco + novo - itemNoBanco);
    // Rounded to the cent, so that a binary remainder such as 0.0000001 is not taken for an
    // increase.
    const double pendente = ArredondaValor(2, total->AsFloat() - totalNoBanco);
    if (ds->State() == TDataSetState::dsInsert || pendente > 0)
        VerificaCredito(pendente);
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost(TDataSet *ds)
{
    // Each item is its own write.
    auto *q = static_cast<TQuery *>(ds);
    try {
        NumaTransacao(q->database(), [q] { q->ApplyUpdates(); });
    } catch (...) {
        voltaAEdicao(q);
        throw;
    }
    // Reached only once the database has accepted the write: the cached change is dropped, and the
    // totals and the credit figures are then read from what is stored.
    q->CommitUpdates();
    AtualizaTotalItens();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AbreCreditoCliente();
}

// ---- the "OUTR" variant
// --------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLodrinhaBeforePost(TDataSet *ds)
{
    auto f = [ds](const char *n) { return ds->FieldByName(QString::fromLatin1(n)); };
    f("PESO_EXPEDIDO")->SetValue(f("PESO_BRUTO")->Value());
    const double quantidade = f("QUANTIDADE_EXPEDIDA")->AsFloat();
    // A refused count ends in Abort(), so nothing below it is written.
    if (quantidade <= 0) {
        MessageBox(QStringLiteral("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"), Caption(),
                   MB_OK | MB_ICONWARNING);
        Abort();
    }
    // The inner joins find nothing for a product without a package; MAX still returns one row and
    // NVL turns it into 0, so the result can be read without an empty test.
    auto emb = NovaConsulta(QStringLiteral("SELECT NVL(MAX(E.PESO), 0) FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
                                           "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                           "  JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
                                           " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :i"));
    emb->ParamByName(QStringLiteral("i"))->SetAsFloat(f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat());
    emb->Open();
    const double embalagem = quantidade * emb->Fields(0)->AsFloat();
    const double digitado = f("PESO_BRUTO")->AsFloat();
    f("PESO_EMBALAGEM")->SetAsFloat(embalagem);
    auto u = NovaConsulta(
        QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :liquido, QUANTIDADE_EXPEDIDO = :q, QUANTIDADE_FATURAR = :q,\n"
                       "       QUANTIDADE_PESO_BRUTO = :bruto WHERE SEQUENCIAL_ITEM_PEDIDO = :i"));
    // The typed weight is gross and the packaging comes off for the net: 52 typed for 4 packages
    // of 0.5 stores 50 net and 52 gross. With 0 typed, the count is stored as both weights.
    u->ParamByName(QStringLiteral("liquido"))->SetAsFloat(digitado == 0 ? quantidade : digitado - embalagem);
    u->ParamByName(QStringLiteral("q"))->SetAsFloat(quantidade);
    u->ParamByName(QStringLiteral("bruto"))->SetAsFloat(digitado == 0 ? quantidade : digitado);
    u->ParamByName(QStringLiteral("i"))->SetAsFloat(f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat());
    NumaTransacao(u->database(), [&] { u->ExecSQL(); });
    Q_TotalItensLodrinha->Close();
    Q_TotalItensLodrinha->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_TotalItensLodrinha->Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLodrinhaAfterPost(TDataSet *ds)
{
    // Both keys are read before the list is reopened, which loses the current row; the item's key
    // brings the cursor back at the end.
    const double pedido = ds->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    const QVariant item = ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    Q_VerificaItensSemLeitorLodrinha->Close();
    Q_VerificaItensSemLeitorLodrinha->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_VerificaItensSemLeitorLodrinha->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_VerificaItensSemLeitorLodrinha->Open();
    // The order counts as shipped when as many of its listed items are shipped as exist. With 3 of
    // 3 it is set to 1, with 2 of 3 to 0, so a later post can also take the mark away.
    const bool todos = Q_VerificaItensSemLeitorLodrinha->Fields(0)->AsInteger() <= Q_VerificaItensSemLeitorLodrinha->Fields(1)->AsInteger();
    auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #285*/ NOVRA_VEN.PEDIDO SET EXPEDIDO = :e WHERE SEQUENCIAL_PEDIDO = :p"));
    u->ParamByName(QStringLiteral("e"))->SetAsInteger(todos ? 1 : 0);
    u->ParamByName(QStringLiteral("p"))->SetAsFloat(pedido);
    NumaTransacao(u->database(), [&] { u->ExecSQL(); });
    // The before-post has already written the item with its own UPDATE, so the cached change is
    // discarded instead of being applied.
    ds->CancelUpdates();
    ReabreItensSemLeitor();
    Q_ItensSemLeitorLodrinha->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
}

// Reopens the list and its totals for the current load. The statements must already be in place,
// which AbreItens sees to, and the load is bound while each query is closed so that Open runs with
// it.
void TF_Faturamento_Detalhe_Romaneio::ReabreItensSemLeitor()
{
    Q_ItensSemLeitorLodrinha->Close();
    Q_ItensSemLeitorLodrinha->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_ItensSemLeitorLodrinha->Open();
    Q_TotalItensLodrinha->Close();
    Q_TotalItensLodrinha->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_TotalItensLodrinha->Open();
}

// Posts each row without changing it, so that the before-post and after-post rules recompute its
// weights and its order's mark. A row with a count of 0 is refused by the before-post, and the
// exception ends the run there, with the rows before it already stored.
void TF_Faturamento_Detalhe_Romaneio::AtualizaItensSemLeitor()
{
    ReabreItensSemLeitor();
    std::vector<QVariant> itens;
    for (Q_ItensSemLeitorLodrinha->First(); !Q_ItensSemLeitorLodrinha->Eof(); Q_ItensSemLeitorLodrinha->Next())
        itens.push_back(Q_ItensSemLeitorLodrinha->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    // Every row written again; the after-post reopens the list, so each is found
    // by its key.
    for (const QVariant &item : itens) {
        if (!Q_ItensSemLeitorLodrinha->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item))
            continue;
        Q_ItensSemLeitorLodrinha->Edit();
        Q_ItensSemLeitorLodrinha->Post();
    }
}
