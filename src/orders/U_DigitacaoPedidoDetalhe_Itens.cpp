// The "Produtos" tab of the order detail: the item query with its values and weights, the new
// item's defaults, what follows an item stored or deleted, the add and delete buttons through the
// item editor, the item buttons as the cursor moves, the row colours and the order's weight.
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/ValorItemPedido.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QLayout>
#include <optional>

// Builds the order's item dataset at run time, with its select, its write statements and its event
// handlers, and keeps it in step with the order header in MainTable. criaItens wires everything
// and has to run before AbreItens or ReabrePeso. The add, change and delete buttons store or
// cancel header edits, hand Q_Item_Pedido to the item editor, then reload items and weight. Posts
// and deletes on the dataset come back through its events, which send the cached changes to the
// database and refresh the credit. IndiceDolarPedido is shared state: it is bound into the select
// and also picks the number of decimals shown.
double IndiceDolarPedido = 0;

namespace {

void cor(QWidget *w, bool habilitado) { SetColor(w, habilitado ? clr::clWindow : clr::clMenu); }

// Works in two layers: an inner select computes value, weight and counts per item, and an outer
// one adds order totals over those results. The SQL fragments below refer to the aliases IT, PR,
// TP and CFG, so they hold only inside that inner select.
QString sqlItens()
{
    // Quantities first rounded to 3 places when the company prices in its first foreign currency.
    const QString dolar = QStringLiteral("(CFG.PAIS = 5860 AND :V_INDICE_DOLAR = CFG.MOEDA)");
    // This is a function because the value rule applies it to whatever quantity expression it
    // builds. With the dollar condition true 1.23456 becomes 1.235; otherwise the quantity passes
    // unchanged.
    auto r3 = [&](const QString &x) { return QStringLiteral("CASE WHEN %1 THEN ROUND(%2, 3) ELSE %2 END").arg(dolar, x); };
    const QString kg = QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'");
    // The mean weight recorded on the item wins, and the product's net weight stands in when it is
    // null. The same expression divides weights into pieces and multiplies pieces into weight, so
    // both directions agree.
    const QString medio = QStringLiteral("NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)");
    const QString q = QStringLiteral("NVL(IT.QUANTIDADE, 0)");
    pedidos::RegraValorItem regra;
    regra.pesoExpedido = QStringLiteral("PR.PESO_LIQUIDO");
    regra.pesoMedio = medio;
    regra.quantidade = r3;
    const QString valor = pedidos::valorItemSql(regra);
    // Number of pieces. A shipped item uses the shipped quantity, or the ordered one when that is
    // null or zero. An item sold by weight is divided by the mean weight with a floor of 1: 50 at
    // a mean of 20 gives 2.5, while 10 at 20 gives 0.5 and is raised to 1. NULLIF turns a zero
    // mean into null and so avoids a division by zero.
    const QString quantidadeItem = QStringLiteral(
                                       "CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN CASE WHEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO ELSE IT.QUANTIDADE END\n"
                                       "     WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)\n"
                                       "     ELSE GREATEST(1, NVL(IT.QUANTIDADE, 0) * 1.0 / NULLIF(%1, 0)) END")
                                       .arg(medio);
    // The same choice of quantity, but passed through the price table's factor and without the
    // floor of 1, so 10 at a mean of 20 goes in as 0.5. The outer select sums this figure for the
    // comparison with the planned quantity.
    const QString quantidadeFator = QStringLiteral(
                                        "NOVRA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(TP.SEQUENCIAL_TABELA_PRECO, IT.SEQUENCIAL_PRODUTO,\n"
                                        "  CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN CASE WHEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO ELSE IT.QUANTIDADE END\n"
                                        "       WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE ELSE IT.QUANTIDADE * 1.0 / NULLIF(%1, 0) END)")
                                        .arg(medio);
    // Optional lookups are left joins, so an item without campaign, billing product or price table
    // still appears. The CFG subquery is an aggregate without grouping and gives exactly one row,
    // so the cross join neither drops nor repeats items. EXPEDIDO here is the count of the item's
    // lots, while the item's own flag comes out as EXPEDIDO_ITEM; the write statements and the
    // button rules depend on that difference. For PESO_ITEM, 10 units at a mean of 2.5 give 25.
    const QString interno = QStringLiteral(
                                "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,\n"
                                "       IT.QUANTIDADE, IT.QUANTIDADE_ORIGINAL, IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA, IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO,\n"
                                "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', IT.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA,\n"
                                "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,\n"
                                "       IT.MODO_EMBARQUE, IT.PRECO_CUSTO, NVL(IT.EXPEDIDO, 0) EXPEDIDO_ITEM,\n"
                                "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,\n"
                                "       IT.PESO_MINIMO_EXPEDICAO, IT.COMISSAO, IT.PERMITE_CARREGAR_PRODUCAO_DIA,\n"
                                "       CASE WHEN %1 THEN PR.PESO_LIQUIDO ELSE PR.PESO_LIQUIDO * 1.0 / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END PESO_BRUTO,\n"
                                "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
                                "       PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO, PF.DESCRICAO NOME_PRODUTO_FATURAMENTO, IT.UNIDADE_MEDIDA_FATURAMENTO,\n"
                                "       UF.DESCRICAO DESC_UNIDADE_MEDIDA_FAT, IT.QUANTIDADE_FATURAMENTO, IT.VALOR_UNITARIO_FATURAMENTO,\n"
                                "       IT.QUANTIDADE_FATURAMENTO * IT.VALOR_UNITARIO_FATURAMENTO VALOR_TOTAL_FATURAMENTO,\n"
                                "       NVL(IT.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO, IT.ID_ORDEM_VENDA, OV.DESCRICAO DESC_ORDEM_VENDA,\n"
                                "       IT.LIMITE_CREDITO_CLIENTE, IT.ID_DESTINO_ABATE, DA.DESCRICAO DESCRICAO_DESTINO_ABATE, IT.PESO_MINIMO_NEGOCIADO,\n"
                                "       IT.VALOR_UNITARIO_MINIMO, IT.CODIGO_ITEM_PEDIDO_CLIENTE, IT.CODIGO_PRODUTO_CLIENTE, IT.QUANTIDADE_AUXILIAR,\n"
                                "       UP.DESCRICAO DESC_UNIDADE_PRODUTO, IT.OBSERVACAO, IT.PESO_MEDIO_ESTOQUE, NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) PESO_MEDIO,\n"
                                "       IT.NUMERO_DRAWNBACK, NVL(IT.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO, CF.DESCRICAO DESCRICAO_CAMPANHA,\n"
                                "       TP.SEQUENCIAL_TABELA_PRECO, IT.QUANTIDADE_PESO_BRUTO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, IT.ROTULO,\n"
                                "       NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,\n"
                                "       PR.TIPO_CLASSIFICACAO, %2 VALOR_TOTAL,\n"
                                "       CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 AND NVL(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO\n"
                                "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 0) * NVL(%3, 0) ELSE IT.QUANTIDADE END PESO_ITEM,\n"
                                "       %4 QUANTIDADE_ITEM, %5 QUANTIDADE_ITEM_FATOR, '0.0000' PRECO_MINIMO\n"
                                "  FROM NOVRA_VEN.ITEM_PEDIDO IT\n"
                                "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                                "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
                                "  LEFT JOIN NOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO)\n"
                                "  CROSS JOIN (SELECT MAX(CODIGO_PAIS_EMPRESA) PAIS, MAX(MOEDA_ESTRANGEIRA1) MOEDA FROM NOVRA.CONFIG_NOVRA) CFG\n"
                                "  LEFT JOIN NOVRA_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO_FATURAMENTO\n"
                                "  LEFT JOIN NOVRA_VEN.CAMPANHA_FIFO CF ON CF.ID_CAMPANHA_FIFO = IT.ID_CAMPANHA_FIFO\n"
                                "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UF ON UF.CODIGO_UNIDADE_MEDIDA = IT.UNIDADE_MEDIDA_FATURAMENTO\n"
                                "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UP ON UP.CODIGO_UNIDADE_MEDIDA = PR.CODIGO_UNIDADE_MEDIDA\n"
                                "  LEFT JOIN NOVRA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = IT.ID_DESTINO_ABATE\n"
                                "  LEFT JOIN NOVRA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA\n"
                                " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND IT.SEQUENCIAL_ITEM_PEDIDO > 0")
                                .arg(kg, valor, medio, quantidadeItem, quantidadeFator);
    // The window sums put the order totals on every row, so they can be read from whichever row is
    // current. Items of 100, 50 (cancelled) and 30 show 130 on all three. NVL is needed because a
    // null ROTULO compared with <> would not be true, and ordinary items would drop out of the
    // sum. NUM_LINHA counts from 0.
    return QStringLiteral(
               "SELECT /*PRG#270*/ X.*,\n"
               "       SUM(CASE WHEN NVL(X.ROTULO, ' ') <> 'CANCELADO' THEN X.VALOR_TOTAL ELSE 0 END) OVER () VALOR_TOTAL_GERAL_PEDIDO,\n"
               "       SUM(CASE WHEN NVL(X.ROTULO, ' ') <> 'CANCELADO' THEN X.QUANTIDADE_ITEM_FATOR ELSE 0 END) OVER () TOTAL_QUANTIDADE_ITEM,\n"
               "       ROW_NUMBER() OVER (ORDER BY X.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA\n"
               "  FROM (\n%1\n) X\n"
               " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO")
        .arg(interno);
}

// The columns the item row writes; the update leaves out the order, commission, original
// quantity and campaign, and adds what shipping fills in.
QStringList colunasItem(bool insere)
{
    // Only columns whose field has the same name and goes in unchanged belong here, because the
    // caller makes each placeholder from the column name. A column that needs an expression is
    // added in criaItens, once for the insert and once for the update.
    QStringList c{QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_UNITARIO"), QStringLiteral("VALOR_UNITARIO_TABELA"),
                  QStringLiteral("DESCONTO"), QStringLiteral("MODO_EMBARQUE"), QStringLiteral("PRECO_CUSTO"), QStringLiteral("PESO_MINIMO_EXPEDICAO"),
                  QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"), QStringLiteral("PESO_BRUTO"), QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"),
                  QStringLiteral("QUANTIDADE_FATURAMENTO"), QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), QStringLiteral("ID_ORDEM_VENDA"),
                  QStringLiteral("LIMITE_CREDITO_CLIENTE"), QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("PESO_MINIMO_NEGOCIADO"),
                  QStringLiteral("VALOR_UNITARIO_MINIMO"), QStringLiteral("CODIGO_ITEM_PEDIDO_CLIENTE"), QStringLiteral("CODIGO_PRODUTO_CLIENTE"),
                  QStringLiteral("QUANTIDADE_AUXILIAR"), QStringLiteral("OBSERVACAO"), QStringLiteral("PESO_MEDIO_ESTOQUE"), QStringLiteral("NUMERO_DRAWNBACK")};
    if (insere)
        c << QStringLiteral("SEQUENCIAL_PEDIDO") << QStringLiteral("COMISSAO");
    else
        c << QStringLiteral("QUANTIDADE_PESO_BRUTO") << QStringLiteral("QUANTIDADE_EXPEDIDO") << QStringLiteral("QUANTIDADE_PESO");
    return c;
}

}  // namespace

// Runs once, before the dataset is first opened. Besides the queries it creates Q_Peso and lbPeso,
// which ReabrePeso and its AfterOpen handler rely on.
void TF_DigitacaoPedidoDetalhe::criaItens()
{
    Q_Item_Pedido->SQL.SetText(sqlItens());
    // A posted or deleted row stays in memory until aplicaItens calls ApplyUpdates, which then
    // runs the statements of UpdQ_Item_Pedido.
    Q_Item_Pedido->SetCachedUpdates(true);
    UpdQ_Item_Pedido = new TUpdateSQL(this);
    UpdQ_Item_Pedido->setObjectName(QStringLiteral("UpdQ_Item_Pedido"));
    // Reverses the select's display codes before writing: 'UN' goes back to 'U' and 'KG' to 'P'.
    // Other values pass through, which matters for a new item, whose default is already 'U'.
    const QString tipo = QStringLiteral("DECODE(:TIPO_UNIDADE_MEDIDA, 'UN', 'U', 'KG', 'P', :TIPO_UNIDADE_MEDIDA)");
    // The item stores a price table only when it differs from the order's. With order table 12, an
    // item on 12 stores null and an item on 15 stores 15. The select fills the null from the order
    // again, so an item without its own table follows the order when the order's table changes.
    const QString tabela = QStringLiteral(
        "(SELECT CASE WHEN P.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO THEN NULL ELSE :SEQUENCIAL_TABELA_PRECO END"
        " FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
    QStringList insereColunas = colunasItem(true), insereValores;
    for (const QString &c : insereColunas)
        insereValores << QLatin1Char(':') + c;
    // Columns and values are matched by position, so this list and the one appended to
    // insereValores must keep the same order and length.
    insereColunas << QStringLiteral("SEQUENCIAL_ITEM_PEDIDO") << QStringLiteral("QUANTIDADE_ORIGINAL") << QStringLiteral("ACRESCIMO_FINANCEIRO")
                  << QStringLiteral("TIPO_UNIDADE_MEDIDA") << QStringLiteral("EXPEDIDO") << QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO")
                  << QStringLiteral("DESATIVAR_CONTRATO") << QStringLiteral("ID_CAMPANHA_FIFO") << QStringLiteral("SEQUENCIAL_TABELA_PRECO");
    // MAX makes the lookup return exactly one row: null when the code matches no product, and a
    // single key if several products share it.
    const QString produtoFaturamento = QStringLiteral("(SELECT MAX(F.SEQUENCIAL_PRODUTO) FROM NOVRA_VEN.PRODUTO F WHERE F.CODIGO_PRODUTO = :CODIGO_PRODUTO_FATURAMENTO)");
    // QUANTIDADE_ORIGINAL takes the quantity at creation, and the update leaves it alone, so it
    // keeps the first value. EXPEDIDO is fed from EXPEDIDO_ITEM, since the field named EXPEDIDO
    // holds the lot count. A campaign of 0 goes back to null, undoing the select's NVL.
    insereValores << QStringLiteral(":SEQUENCIAL_ITEM_PEDIDO") << QStringLiteral(":QUANTIDADE") << QStringLiteral("NVL(:ACRESCIMO_FINANCEIRO, 0)") << tipo
                  << QStringLiteral(":EXPEDIDO_ITEM") << produtoFaturamento << QStringLiteral("NVL(:DESATIVAR_CONTRATO, 0)")
                  << QStringLiteral("NULLIF(:ID_CAMPANHA_FIFO, 0)") << tabela;
    UpdQ_Item_Pedido->InsertSQL.SetText(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (%1)\nVALUES (%2)")
                                            .arg(insereColunas.join(QStringLiteral(", ")), insereValores.join(QStringLiteral(", "))));
    QStringList sets;
    for (const QString &c : colunasItem(false))
        sets << c + QStringLiteral(" = :") + c;
    sets << QStringLiteral("ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0)") << QStringLiteral("TIPO_UNIDADE_MEDIDA = ") + tipo
         << QStringLiteral("EXPEDIDO = :EXPEDIDO_ITEM") << QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO = ") + produtoFaturamento
         << QStringLiteral("DESATIVAR_CONTRATO = NVL(:DESATIVAR_CONTRATO, 0)") << QStringLiteral("SEQUENCIAL_TABELA_PRECO = ") + tabela;
    // The OLD_ prefix binds the key as it was read, so the row is found even if the field was
    // changed in the meantime.
    UpdQ_Item_Pedido->ModifySQL.SetText(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET %1\n WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO")
                                            .arg(sets.join(QStringLiteral(",\n       "))));
    UpdQ_Item_Pedido->DeleteSQL.SetText(QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido->SetUpdateObject(UpdQ_Item_Pedido);

    // The handlers are attached before the first open because AbreItens binds only the order
    // number; the dollar index is bound in the BeforeOpen handler.
    Q_Item_Pedido->BeforeOpen = [this](TDataSet *d) { Q_Item_PedidoBeforeOpen(d); };
    Q_Item_Pedido->AfterOpen = [this](TDataSet *d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido->BeforeInsert = [this](TDataSet *d) { Q_Item_PedidoBeforeInsert(d); };
    Q_Item_Pedido->AfterInsert = [this](TDataSet *d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforePost = [this](TDataSet *d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](TDataSet *d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->BeforeDelete = [this](TDataSet *d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido->AfterDelete = [this](TDataSet *d) { Q_Item_PedidoAfterDelete(d); };
    Q_Item_Pedido->AfterScroll = [this](TDataSet *d) { Q_Item_PedidoAfterScroll(d); };

    Q_Peso = new TQuery(this);
    Q_Peso->SetName(QStringLiteral("Q_Peso"));
    Q_Peso->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Peso->SQL.SetText(QStringLiteral("SELECT /*PRG#270*/ NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO(:SEQUENCIAL_PEDIDO) peso_bruto FROM DUAL"));
    // The label is created further down and read through this when the query opens, so Q_Peso must
    // not be opened before criaItens has finished. An empty result shows as zero.
    Q_Peso->AfterOpen = [this](TDataSet *d) {
        lbPeso->SetCaption(FormatFloat(QStringLiteral("#,###,###,##0.000"), d->IsEmpty() ? 0 : d->Fields(0)->AsFloat()));
    };

    grdItens->Columns.clear();
    grdItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    grdItens->AddColumn(QStringLiteral("NOME"), QStringLiteral("Descrição"), 240);
    grdItens->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Un."), 40);
    grdItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
    grdItens->AddColumn(QStringLiteral("QUANTIDADE_ITEM"), QStringLiteral("Nº Itens"));
    grdItens->AddColumn(QStringLiteral("PESO_ITEM"), QStringLiteral("Peso"));
    grdItens->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário"));
    grdItens->AddColumn(QStringLiteral("PRECO_MINIMO"), QStringLiteral("Preço Mínimo"));
    grdItens->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"));
    grdItens->RowColor = [this](TDataSet *d, int row) { return CorItem(d, row); };
    // The double click checks the button first, so it obeys the state that
    // Q_Item_PedidoAfterScroll set for the current row.
    grdItens->OnDblClick = [this](QObject *) {
        if (B_Altera->isEnabled())
            B_Altera->Click();
    };

    QLayout *produtos = Tab_Produto->layout();
    auto *rodape = new TPanel(Tab_Produto);
    auto *lr = new QHBoxLayout(rodape);
    pnlMensagemGrid = new TPanel(rodape);
    pnlMensagemGrid->setObjectName(QStringLiteral("pnlMensagemGrid"));
    auto *lm = new QHBoxLayout(pnlMensagemGrid);
    lm->addWidget(new TLabel(pnlMensagemGrid, QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido")));
    // The legend stays hidden until CorItem meets a row priced below its minimum.
    pnlMensagemGrid->hide();
    lr->addWidget(pnlMensagemGrid, 1);
    lr->addWidget(new TLabel(rodape, QStringLiteral("Peso Total")));
    lbPeso = new TLabel(rodape);
    lbPeso->setObjectName(QStringLiteral("lbPeso"));
    lr->addWidget(lbPeso);
    produtos->addWidget(rodape);

    B_Adiciona->setToolTip(QStringLiteral("Inclui Itens Pedido"));
    B_Exclui->setToolTip(QStringLiteral("Exclui Itens Pedido"));
    B_Adiciona->OnClick = [this](QObject *s) { B_AdicionaClick(s); };
    B_Exclui->OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    B_Altera->setToolTip(QStringLiteral("Altera Itens Pedido"));
    B_Altera->OnClick = [this](QObject *s) { B_AlteraClick(s); };
    // The menu entries click the buttons instead of calling the handlers, so they too find nothing
    // to run while Desliga has the handler taken off.
    miModifica->OnClick = [this](QObject *) { B_Altera->Click(); };
    miAdiciona->OnClick = [this](QObject *) { B_Adiciona->Click(); };
    miExclui->OnClick = [this](QObject *) { B_Exclui->Click(); };
}

// The query is closed first so that it runs again with the current order. Opening it fires the
// AfterOpen handler set in criaItens, which writes the label. The weight is computed in the
// database, so item changes have to be applied before this is called.
void TF_DigitacaoPedidoDetalhe::ReabrePeso()
{
    Q_Peso->Close();
    Q_Peso->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    Q_Peso->Open();
}

// Reloads the items from the database, passing through the BeforeOpen and AfterOpen handlers. The
// totals across rows are computed in the select, so they take in a stored or deleted item only
// once the query is opened again.
void TF_DigitacaoPedidoDetalhe::AbreItens()
{
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    Q_Item_Pedido->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen(TDataSet *)
{
    // Outside country code 5860 the shared index is put back to 0 before it is bound. This changes
    // the global itself, so AfterOpen and other readers see the 0 as well.
    if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() != 5860)
        IndiceDolarPedido = 0;
    Q_Item_Pedido->ParamByName(QStringLiteral("V_INDICE_DOLAR"))->SetAsFloat(IndiceDolarPedido);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(TDataSet *d)
{
    auto formato = [d](const char *campo, const char *mascara) {
        // FindField returns null for a name the query lacks, so a mask for a column no longer
        // selected is skipped instead of raising an error.
        if (TField *f = d->FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = QString::fromLatin1(mascara);
    };
    formato("DESCONTO", "#,###,###,##0.00");
    formato("VALOR_UNITARIO", "###,##0.0000");
    formato("VALOR_UNITARIO_FATURAMENTO", "###,##0.0000");
    for (const char *c : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"})
        formato(c, "###,##0.00");
    for (const char *c : {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"})
        formato(c, "###,###0.000");
    formato("QUANTIDADE_ITEM", "###,##0.#");
    const bool pais = ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860;
    // Repeats the condition that sqlItens uses for rounding to 3 places, so the two must be
    // changed together. When it holds, a total of 12.3456 shows as 12.346, otherwise as 12.35.
    const bool dolar = pais && ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == IndiceDolarPedido;
    formato("VALOR_TOTAL", dolar ? "###,###0.000" : "#,###,###,##0.00");
    formato("VALOR_TOTAL_GERAL_PEDIDO", dolar ? "###,##0.000" : "###,##0.00");
    TF_DigitacaoPedido *l = lista();
    // The remaining quantity is a header field, so it is written only while the header is being
    // inserted or edited.
    if (l && l->vExibirQtdeNegociadaMixProduto && MainTable && (inserindo() || editando())) {
        const double total = d->IsEmpty() ? 0 : d->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat();
        // What is left of the planned quantity, in whole pieces and not below zero: 100 planned
        // with 97 on the order leaves 3, and with 120 it leaves 0. In the default rounding mode
        // nearbyint takes halves to the even number, so 2.5 becomes 2.
        const double restante = std::nearbyint(campo("QUANTIDADE_PREVISTA")->AsFloat() - total);
        campo("RESTANTE_MIX_PRODUTO")->SetAsFloat(restante < 0 ? 0 : restante);
    }
}

// Both refusals end in Abort before the new row exists, so no sequence number is drawn and nothing
// has to be undone.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(TDataSet *)
{
    TF_DigitacaoPedido *l = lista();
    if (campo("SITUACAO_SINTEGRA")->AsString() == QLatin1String("B")) {
        MessageBox(QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    // Tests the number, whereas B_AdicionaClick tests the text for blank or "0". A planned
    // quantity of -5 passes there and is stopped here.
    if (l && l->vExibirQtdeNegociadaMixProduto && campo("QUANTIDADE_PREVISTA")->AsFloat() <= 0) {
        MessageBox(QStringLiteral("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido (Mix de Produtos) e não "
                                  "foi informado a Quantidade Prevista!"),
                   QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(TDataSet *d)
{
    TF_DigitacaoPedido *l = lista();
    // The key is drawn before the post, so AfterPost can use it at once for the item's
    // distribution row. An insert that is cancelled afterwards leaves a gap in the numbering.
    d->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(ProximoSequencial(QStringLiteral("novra_ven.SQ_ITEM_PEDIDO")));
    d->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    // This is the stored code, while rows read back carry 'UN'. Code that tests the unit has to
    // accept both forms, as AfterPost does by looking at the first letter.
    d->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("U"));
    for (const char *zero : {"DESCONTO", "PRECO_CUSTO", "DESATIVAR_CONTRATO"})
        d->FieldByName(QString::fromLatin1(zero))->SetAsFloat(0);
    // isVisibleTo asks whether the panel would show if the form did. Plain isVisible would answer
    // no while the form or the tab is hidden.
    const bool manual = (l && l->ProcessoSimplificadoExpedicaoManual) || pnlNotaDevolucao->isVisibleTo(this);
    // The choice has a later effect: AfterPost compares the quantity with the stock only for items
    // marked 'L'.
    d->FieldByName(QStringLiteral("MODO_EMBARQUE"))->SetAsString(manual ? QStringLiteral("B") : QStringLiteral("L"));
    d->FieldByName(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"))
        ->SetAsInteger(ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_J") ? 1 : 0);
    CarregaCreditoCliente();
}

// Each item is stored as it is posted or deleted; the order's credit follows.
void TF_DigitacaoPedidoDetalhe::aplicaItens()
{
    // ApplyUpdates sends the cached rows and CommitUpdates then empties the cache, so the next
    // post does not send them a second time. The payment terms and credit are refreshed even when
    // nothing was pending.
    if (Q_Item_Pedido->UpdatesPending()) {
        Q_Item_Pedido->ApplyUpdates();
        Q_Item_Pedido->CommitUpdates();
    }
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    CarregaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(TDataSet *d)
{
    // Has to come first: the weight function and the distribution insert below both read the item
    // from the database, where it does not exist until the cache is applied.
    aplicaItens();
    ReabrePeso();
    TF_DigitacaoPedido *l = lista();
    const bool corte = l && l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("CORTE_AUTOMATICO_PEDIDO"))->AsInteger() == 1;
    // The global editor pointer is set only while an EditorDoItem lives, so a post made outside
    // the buttons skips the stock check.
    if (corte && d->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() == QLatin1String("L") && F_DigitacaoPedidoDetalheProduto) {
        TQuery *estoque = F_DigitacaoPedidoDetalheProduto->Q_Estoque_venda;
        // Items sold by unit are compared with the boxes available, the others with the weight.
        // The first letter covers both 'U' on a new row and 'UN' on one read back.
        const bool unidades = d->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString().startsWith(QLatin1Char('U'));
        double disponivel = 0;
        if (estoque->Active() && !estoque->IsEmpty())
            disponivel = estoque->FieldByName(unidades ? QStringLiteral("DISPONIVEL_CAIXA") : QStringLiteral("DISPONIVEL_PESO"))->AsFloat();
        // On a change, the editor's Quantidade is added back before comparing. With 5 available
        // and a Quantidade of 10 the limit is 15, so 12 passes quietly and 16 brings the message.
        // The message only informs, as the item is already stored by then.
        if (modifica_item)
            disponivel += F_DigitacaoPedidoDetalheProduto->Quantidade;
        if (d->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > disponivel)
            MessageBox(QStringLiteral("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"),
                       QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    }
    if (campo("DISTRIBUICAO_REDE")->AsInteger() == 1) {
        const QVariant item = d->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
        // Sets the column to itself, so the data stay as they are; the affected row count tells
        // whether the item already has a distribution row.
        auto toca = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO"
                                                " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"));
        toca->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
        toca->ExecSQL();
        if (toca->RowsAffected() == 0) {
            QStringList colunas;
            // Builds the names CODIGO_CLIENTE_1 to CODIGO_CLIENTE_50 once for both halves of the
            // insert, so target and source columns line up.
            for (int i = 1; i <= 50; ++i)
                colunas << QStringLiteral("CODIGO_CLIENTE_%1").arg(i);
            // The new row takes its clients from the order's distribution row with the lowest ID.
            // The left join from DUAL on 1 = 1 still gives one row when the order has none yet,
            // and the client columns are then null.
            auto insere = NovaConsulta(QStringLiteral(
                                           "INSERT INTO NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, %1)\n"
                                           "SELECT NOVRA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :ITEM, %2 FROM DUAL\n"
                                           "  LEFT JOIN (SELECT D.* FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN NOVRA_VEN.ITEM_PEDIDO I"
                                           " ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO\n"
                                           "              WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY D.ID_PEDIDO_DISTRIBUICAO_REDE LIMIT 1) PRIMEIRA ON 1 = 1")
                                           .arg(colunas.join(QStringLiteral(", ")), QStringLiteral("PRIMEIRA.") + colunas.join(QStringLiteral(", PRIMEIRA."))));
            insere->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
            insere->ParamByName(QStringLiteral("PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
            insere->ExecSQL();
        }
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(TDataSet *d)
{
    // Kept before the row disappears, since the field can no longer be read from it after the
    // delete.
    old_sequencial_produto = d->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
    if (inserindo() || editando()) {
        // The header total is lowered by the item's value and stored while that value can still be
        // read. Storing may take the header out of edit state, so it is put back for the form to
        // go on working.
        campo("VALOR_TOTAL")->SetAsFloat(campo("VALOR_TOTAL")->AsFloat() - d->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
        Grava();
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    }
    const QVariant item = d->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    // The dependent rows go first and at once, outside the cache. The item's own delete follows in
    // AfterDelete, when aplicaItens applies the pending change.
    for (const char *sql : {"DELETE FROM novra_ven.item_pedido_exportacao WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                            "BEGIN DELETE FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM; END;"}) {
        auto q = NovaConsulta(QString::fromLatin1(sql));
        q->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
        q->ExecSQL();
    }
}

// Sends the cached delete to the database. The weight label is not refreshed here; B_ExcluiClick
// does that once the editor has returned.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(TDataSet *) { aplicaItens(); }

namespace {

// The agent and client fields follow whether the order has items.
void travaAgenteCliente(TF_DigitacaoPedidoDetalhe *f, bool temItens)
{
    for (TDBEdit *e : {f->DBEdit1, f->DBEdit4}) {
        e->setEnabled(!temItens);
        cor(e, !temItens);
    }
    f->B_Cliente->setEnabled(!temItens);
    if (temItens) {
        f->b_representante->setEnabled(false);
        f->realiza_consulta = 0;
    } else {
        // Without items the agent button opens up again, except for a representative typing under
        // filter 'E', who gets it only with type 'S' or 'G'.
        const bool restrito = f->vFiltro_digitacao_pedido == QLatin1String("E") && f->vRepresentanteDigitando;
        f->b_representante->setEnabled(!restrito || f->vTipoRepresentante == QLatin1String("S") || f->vTipoRepresentante == QLatin1String("G"));
    }
}

// The item editor lives for one action; the global goes with it on every way out.
struct EditorDoItem {
    // Sets the global so that AfterPost can reach the editor's stock query during the action. Only
    // one may exist at a time, because a second would overwrite the pointer and the first
    // destructor would delete the wrong form.
    explicit EditorDoItem(QWidget *dono) { F_DigitacaoPedidoDetalheProduto = CreateForm<TF_DigitacaoPedidoDetalheProduto>(dono); }
    ~EditorDoItem()
    {
        delete F_DigitacaoPedidoDetalheProduto;
        // AfterPost tests this pointer before using it, so it must be null once the form is gone.
        F_DigitacaoPedidoDetalheProduto = nullptr;
    }
};

// The click handler is taken off while the action runs and given back on every way out.
struct Desliga {
    TButton *botao;
    TNotifyEvent guardado;
    // The handler is cleared explicitly because a moved-from function object is not guaranteed to
    // be empty. While it is null, a second click during the editor finds nothing to run.
    explicit Desliga(TButton *b) : botao(b), guardado(std::move(b->OnClick)) { b->OnClick = nullptr; }
    ~Desliga() { botao->OnClick = guardado; }
};

}  // namespace

// Stores the header, lets the editor add items, then reloads weight and items and sets the agent
// and client fields by whether the order now has items.
void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(QObject *)
{
    TF_DigitacaoPedido *l = lista();
    if (l && l->vExibirQtdeNegociadaMixProduto) {
        const QString prevista = campo("QUANTIDADE_PREVISTA")->AsString().trimmed();
        if (prevista.isEmpty() || prevista == QLatin1String("0")) {
            MessageBox(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    Desliga desliga(B_Adiciona);
    // Held in an optional so the normal path can destroy the editor before the items are reloaded,
    // while an exception still destroys it on the way out. Being declared after Desliga, it also
    // goes before the click handler comes back.
    std::optional<EditorDoItem> editor(std::in_place, this);
    try {
        if (B_Adiciona->isEnabled()) {
            if (inserindo() || editando()) {
                // Tells AfterPost that this is a new item, so no earlier quantity is added back to
                // the stock.
                modifica_item = false;
                // The header is stored first, so the items have an order row to belong to. Editing
                // is then resumed if storing ended it.
                Grava();
                if (MainTable->State() != TDataSetState::dsEdit)
                    MainTable->Edit();
            }
            // Drops changes left in the cache, so they are not applied together with the new item.
            Q_Item_Pedido->CancelUpdates();
            F_DigitacaoPedidoDetalheProduto->NovoRegistro(Q_Item_Pedido);
        }
    } catch (...) {
        // After a failure the items are read again, so the grid shows what the database holds. The
        // exception goes on to the caller, and the two guards clean up as it passes.
        Q_Peso->Close();
        AbreItens();
        throw;
    }
    ReabrePeso();
    editor.reset();
    AbreItens();
    travaAgenteCliente(this, !Q_Item_Pedido->IsEmpty());
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(QObject *)
{
    // With no current item there is nothing to edit: the method only raises realiza_consulta and
    // leaves before creating the editor or touching the handler. B_ExcluiClick starts the same
    // way.
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    Desliga desliga(B_Altera);
    std::optional<EditorDoItem> editor(std::in_place, this);
    try {
        if (B_Altera->isEnabled()) {
            if (inserindo() || editando()) {
                // Makes AfterPost count the editor's Quantidade back into the available stock.
                modifica_item = true;
                // The header is stored while its items may change; otherwise its edits are dropped.
                if (alterarPedido()) {
                    Grava();
                } else {
                    MainTable->Cancel();
                }
                // Cancel ends the edit state, and storing may end it too, so both branches meet
                // here to resume editing before the editor opens.
                if (MainTable->State() != TDataSetState::dsEdit)
                    MainTable->Edit();
            }
            F_DigitacaoPedidoDetalheProduto->AlteraRegistro(Q_Item_Pedido);
            AbreItens();
        }
    } catch (...) {
        // The weight is refreshed on failure as well, since items may have been stored before the
        // exception. The agent and client fields need no update, because a change does not alter
        // whether the order has items.
        ReabrePeso();
        throw;
    }
    ReabrePeso();
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(QObject *)
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    Desliga desliga(B_Exclui);
    // A plain guard is enough here, as the editor may stay alive through the reload and go at the
    // end of the method.
    EditorDoItem editor(this);
    if (B_Exclui->isEnabled()) {
        if (inserindo() || editando()) {
            // Stores pending header edits before the delete. If the row is really deleted,
            // BeforeDelete stores the header again with the lowered total.
            Grava();
            if (MainTable->State() != TDataSetState::dsEdit)
                MainTable->Edit();
        }
        F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(Q_Item_Pedido, true, 0);
        AbreItens();
    }
    ReabrePeso();
    // Judged after the reload, so removing the last item unlocks the agent and client fields.
    travaAgenteCliente(this, !Q_Item_Pedido->IsEmpty());
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(TDataSet *d)
{
    // Opening the items also moves their cursor, which can happen while the header is not open;
    // its fields could not be read then.
    if (!MainTable || !MainTable->Active())
        return;
    TF_DigitacaoPedido *l = lista();
    const QString origem = l ? l->origem : QString();
    auto botoes = [this](bool adiciona, bool altera, bool exclui) {
        B_Adiciona->setEnabled(adiciona);
        B_Altera->setEnabled(altera);
        B_Exclui->setEnabled(exclui);
    };
    auto cortes = [this](bool on) {
        btnListaCortesProdutos->setEnabled(on);
        btnCortarProdutoPedido->setEnabled(on);
    };
    // The item button panel as a whole.
    auto painel = [&](bool on) {
        botoes(on, on, on);
        cortes(on);
    };
    const bool semOrigem = campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool fechado = campo("FECHADO")->AsInteger() == 1;
    // This test comes first and overrides the rest: a closed order, or one that has an origin
    // order, leaves only the change button enabled, whatever the billing settings say.
    if (fechado || !semOrigem) {
        botoes(false, true, false);
        cortes(false);
        HabilitaControles(grdItens, false);
        return;
    }
    // Under METODO_C the buttons keep the state they already have.
    if (ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C"))
        return;
    // Counts the item's lots, not its shipped flag. An empty item list counts as not shipped, so
    // the add button can be enabled on a new order.
    const bool expedido = !d->IsEmpty() && d->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() > 0;
    const bool refaturado = campo("PEDIDO_REFATURADO")->AsInteger() == 1;
    const QString situacao = campo("SITUACAO_PED")->AsString();
    if (ValorConfiguracao(QStringLiteral("forma_faturamento")).toString() != QLatin1String("R")) {
        if (campo("CONDICAO_PEDIDO")->AsString() == QLatin1String("FATURADO") || (refaturado && origem != QLatin1String("BO"))) {
            // The change button is left as it was, so here its state carries over from before the
            // scroll.
            B_Adiciona->setEnabled(false);
            B_Exclui->setEnabled(false);
            cortes(false);
            HabilitaControles(grdItens, false);
        } else if (origem != QLatin1String("BO")) {
            if (!expedido) {
                painel(true);
                HabilitaControles(grdItens, true);
            } else {
                // An item with lots can still be changed but not deleted. The add button is not
                // touched and keeps the state the previous row gave it.
                B_Altera->setEnabled(true);
                B_Exclui->setEnabled(false);
                cortes(false);
            }
        } else {
            botoes(false, true, true);
            cortes(false);
            HabilitaControles(grdItens, true);
        }
    } else {
        // With origin "CA" and no seal number the order is not locked, whatever the other fields
        // hold. Otherwise one of three things locks it: a header MODO_EMBARQUE of 0 or less, the
        // status "Faturado", or being a rebilled order. With another origin, mode 1 and neither of
        // the last two, it stays open.
        const bool trancado = (!campo("NUMERO_LACRE")->IsNull() || origem != QLatin1String("CA"))
            && (campo("MODO_EMBARQUE")->AsInteger() <= 0 || situacao == QLatin1String("Faturado") || refaturado);
        if (trancado) {
            if (origem == QLatin1String("BO") && situacao != QLatin1String("Faturado")) {
                botoes(false, true, true);
                cortes(false);
                HabilitaControles(grdItens, true);
            } else if (fechado) {
                painel(false);
                HabilitaControles(grdItens, false);
                B_Altera->setEnabled(true);
                cortes(true);
            }
        } else {
            // Set for shipped items too: lots on the current item prevent its deletion, not the
            // adding of others.
            B_Adiciona->setEnabled(true);
            if (!expedido) {
                painel(true);
                HabilitaControles(grdItens, true);
            } else {
                B_Altera->setEnabled(true);
                B_Exclui->setEnabled(false);
                HabilitaControles(grdItens, false);
                cortes(false);
            }
        }
    }
}

QColor TF_DigitacaoPedidoDetalhe::CorItem(TDataSet *d, int row)
{
    // Reads the row being painted and not the current one, so colouring the grid does not move the
    // cursor. A missing field gives an empty value, which counts as blank text and as 0.
    auto valor = [d, row](const char *campo) -> QVariant {
        TField *f = d->FindField(QString::fromLatin1(campo));
        return f ? d->rowValue(row, f->Index()) : QVariant();
    };
    QColor c = clr::clBlack;
    if (valor("ROTULO").toString() == QLatin1String("CANCELADO"))
        c = clr::clRed;
    else if (valor("QUANTIDADE").toDouble() == 0 && valor("QUANTIDADE_CORTE").toDouble() > 0)
        c = QColor(0, 128, 0);
    // Runs last, so a price below the minimum turns the row red over the green of a cut item. It
    // is skipped while the dataset is being edited or inserted.
    if (vPERMITE_LIBERAR_PRECO_VENDA && d->State() != TDataSetState::dsEdit && d->State() != TDataSetState::dsInsert) {
        bool okU = false, okM = false;
        // Going through text makes a null price fail the conversion and skip the comparison; read
        // directly as a number it would be 0 and look like a price that is too low.
        const double unitario = valor("VALOR_UNITARIO").toString().toDouble(&okU);
        const double minimo = valor("PRECO_MINIMO").toString().toDouble(&okM);
        if (okU && okM && unitario < minimo) {
            c = clr::clRed;
            pnlMensagemGrid->show();
        }
    }
    return c;
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(TDataSet *d)
{
    TF_DigitacaoPedido *l = lista();
    // The category's setting counts only under METODO_M. With no category row or no list form the
    // result is 0.
    vExigeInfQtdeAuxiliar = !d->IsEmpty() && l && l->vCalculoFaturamento == QLatin1String("METODO_M")
        ? d->FieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->AsInteger()
        : 0;
    // Unlike the setting above, this one does not depend on the list form or the billing method,
    // only on the category row.
    vValidarCotaEstoqueComercial = !d->IsEmpty() && d->FieldByName(QStringLiteral("UTILIZA_COTA_ESTOQUE"))->AsInteger() == 1;
}
