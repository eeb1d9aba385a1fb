// The items of a re-billing order: the returned goods become its items, a composed product gives
// way to its components, quantity and unit price are edited in the grid, and each save checks the
// item limit, the price table and the price rules.
#include "U_DevolucaoMercadoria.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace {

// Opens a query with its parameters bound by name and hands it to the caller, who owns it. Fields
// are read through the returned pointer, so it has to be held while they are in use; a temporary,
// as in the price table check, lasts to the end of its expression.
std::unique_ptr<TQuery> abre(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// The counterpart of abre for statements without a result. It runs at once and stands apart from
// the cached updates of Q_Item_Pedido, so the grid shows rows inserted this way after reabreItens
// has run the item query again.
void executa(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

constexpr int kColunaQuantidade = 3;  // the fourth column, "Quantidade"

// The order total a row shows follows the row's own unit: a unit row counts every row by the
// product's net weight, any other row counts every row as quantity times price.
const char *kItens =
    "SELECT /*PRG #5122*/ X.*,\n"
    "       CASE WHEN X.TIPO_UNIDADE_MEDIDA = 'UN' THEN ROUND(SUM(X.TOTAL_POR_PESO) OVER (), 2)\n"
    "            ELSE ROUND(SUM(X.TOTAL_POR_QUANTIDADE) OVER (), 2) END VALOR_TOTAL_GERAL FROM (\n"
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA,\n"
    "       I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE, I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO EXPEDIDO_ITEM, I.ROTULO,\n"
    "       I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO,\n"
    "       I.VALOR_UNITARIO_MINIMO,\n"
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', I.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA,\n"
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO NOME, P.SEQUENCIAL_LINHA, P.PESO_BRUTO, P.PESO_LIQUIDO,\n"
    "       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0) * NVL(I.VALOR_UNITARIO, 0)\n"
    "                  ELSE NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) END, 2) VALOR_TOTAL,\n"
    "       NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0) * NVL(I.VALOR_UNITARIO, 0) TOTAL_POR_PESO,\n"
    "       NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) TOTAL_POR_QUANTIDADE,\n"
    "       NVL(I.VALOR_UNITARIO_US, 0) - NVL(I.ACRESCIMO_FINANCEIRO, 0) * NVL(I.QUANTIDADE, 0) VALOR_TOTAL_US,\n"
    "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    "           AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) EXPEDIDO\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO > 0) X\n"
    " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO";

// TIPO_UNIDADE_MEDIDA is written just as the field holds it. kItens turns the stored U and P into
// UN and KG for display, so Q_Item_PedidoBeforePost has to turn them back before this statement
// runs. A new editable column must be added here too, or its edits never reach the table.
const char *kAlteraItem =
    "UPDATE /*PRG #5122*/ NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,\n"
    "  VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,\n"
    "  VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,\n"
    "  QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,\n"
    "  VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

const char *kExcluiItem = "DELETE /*PRG #5122*/ FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

QString preco(double v) { return QString::asprintf("%.2F", v); }

}  // namespace

// Two roundings in a row. The first, at a millionth of a cent, removes binary noise: 1.005 * 100
// comes out just under 100.5 and is brought back to 100.5. The second goes to the whole cent with
// halves to even, so 1.005 gives 1.00, 0.125 gives 0.12 and 0.135 gives 0.14.
double TF_DevolucaoDigitacaoPedido::Centavos(double valor)
{
    // The value as written (a price of 0.125 is 12.5 cents, not 12.4999...), then halves to even.
    const double cents = std::round(valor * 100.0 * 1e6) / 1e6;
    // nearbyint follows the rounding mode in force, so the mode is set to nearest-even for this
    // one call and then put back, leaving other arithmetic in the thread as it was.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(cents);
    std::fesetround(modo);
    return r / 100.0;
}

// Builds the items tab: the query with its update statements and events, the grid columns, the
// buttons and the three lookup queries. It uses Q_Item_Pedido, grdItens, Tab_Produtos and
// DBEdit11, which must exist by then, and it wraps the key handler DBEdit11 has at that moment, so
// a handler assigned later would replace the Enter shortcut.
void TF_DevolucaoDigitacaoPedido::configuraItens()
{
    Q_Item_Pedido->SQL.SetText(QString::fromLatin1(kItens));
    // With cached updates a Post or Delete changes the local row and nothing more; the database is
    // written when ApplyUpdates sends the row through UpdQ_Item_Pedido. The AfterPost and
    // AfterDelete handlers do that for each row at once.
    Q_Item_Pedido->SetCachedUpdates(true);
    UpdQ_Item_Pedido = new TUpdateSQL(this);
    UpdQ_Item_Pedido->ModifySQL.SetText(QString::fromLatin1(kAlteraItem));
    UpdQ_Item_Pedido->DeleteSQL.SetText(QString::fromLatin1(kExcluiItem));
    Q_Item_Pedido->SetUpdateObject(UpdQ_Item_Pedido);
    // The formats are set once the query is open and its fields can be found. They change the
    // display alone: a unit price with three decimals shows two and keeps the third in the field.
    Q_Item_Pedido->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR_TOTAL", "DESCONTO"})
            if (TField *f = ds->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("#,###,###,##0.00");
        for (const char *c : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO"})
            if (TField *f = ds->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("###,##0.00");
    };
    // The grid never starts a row of its own.
    Q_Item_Pedido->BeforeInsert = [](TDataSet *) { Abort(); };
    // BeforePost may refuse the row with Abort(), in which case AfterPost does not run and nothing
    // is sent. AfterPost and AfterDelete write the change to the database.
    Q_Item_Pedido->BeforePost = [this](TDataSet *ds) { Q_Item_PedidoBeforePost(ds); };
    Q_Item_Pedido->AfterPost = [this](TDataSet *ds) { Q_Item_PedidoAfterPost(ds); };
    Q_Item_Pedido->AfterDelete = [this](TDataSet *ds) { Q_Item_PedidoAfterDelete(ds); };

    grdItens->setObjectName(QStringLiteral("DBGrid1"));
    grdItens->SetReadOnly(false);
    // The order of these columns is part of the logic: kColunaQuantidade expects QUANTIDADE at
    // index 3 and DBGrid1KeyDown expects TIPO_UNIDADE_MEDIDA at index 4. A column inserted before
    // them means changing both numbers.
    grdItens->Columns.clear();
    grdItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70).ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("NOME"), QStringLiteral("Descrição"), 240).ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"), 80).ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
    grdItens->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 40).ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário"), 80);
    grdItens->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"), 90).ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), QStringLiteral("Unidade Faturamento"), 80);
    grdItens->AddColumn(QStringLiteral("QUANTIDADE_FATURAMENTO"), QStringLiteral("Quantidade Faturamento"), 80);
    grdItens->AddColumn(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), QStringLiteral("Vr. Unitário Faturamento"), 80);
    grdItens->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridTitulo(grdItens, coluna); };
    grdItens->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) { DBGrid1KeyDown(key); };
    // The column being left is the previous index. On the first selection there is none, and the
    // validity test keeps that case out of DBGrid1ColExit.
    if (QItemSelectionModel *sel = grdItens->selectionModel())
        connect(sel, &QItemSelectionModel::currentColumnChanged, this, [this](const QModelIndex &, const QModelIndex &anterior) {
            if (anterior.isValid())
                DBGrid1ColExit(anterior.column());
        });

    auto *barra = new QHBoxLayout;
    b_adiciona = new TSpeedButton(Tab_Produtos, QStringLiteral("&Adiciona Itens"));
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_Composicao = new TSpeedButton(Tab_Produtos, QStringLiteral("&Composição"));
    b_Composicao->setObjectName(QStringLiteral("b_Composicao"));
    b_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    // Off until b_adicionaClick has loaded the items, since the button works on the current item.
    b_Composicao->setEnabled(false);
    SpeedButton4 = new TSpeedButton(Tab_Produtos, QStringLiteral("Exclui"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    barra->addWidget(b_adiciona);
    barra->addWidget(b_Composicao);
    barra->addStretch(1);
    barra->addWidget(SpeedButton4);
    if (auto *v = qobject_cast<QVBoxLayout *>(Tab_Produtos->layout()))
        v->insertLayout(0, barra);
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_Composicao->OnClick = [this](QObject *) { b_ComposicaoClick(); };
    SpeedButton4->OnClick = [this](QObject *) { SpeedButton4Click(); };
    // Enter in the payment species adds the returned goods.
    auto teclaEspecie = DBEdit11->OnKeyDown;
    // Enter is consumed by zeroing the key and does not reach the earlier handler, so the field's
    // usual reaction to Enter is replaced. Other keys still go to that handler, which was saved
    // above for this purpose.
    DBEdit11->OnKeyDown = [this, teclaEspecie](QObject *s, int &key, Qt::KeyboardModifiers m) {
        if (key == VK_RETURN) {
            key = 0;
            b_adicionaClick();
            return;
        }
        if (teclaEspecie)
            teclaEspecie(s, key, m);
    };

    // Returns the prices and minimums that Q_Item_PedidoBeforePost compares with the typed unit
    // price. That method binds all twelve parameters before each opening; a parameter added here
    // needs its value there.
    Q_PPL_TABELA_PRECO = NovaQuery(this, QStringLiteral("Q_PPL_TABELA_PRECO"),
                                   QStringLiteral("SELECT * FROM TABLE(NOVRA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO,\n"
                                                  "  :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA,\n"
                                                  "  :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO))"));
    Q_TipoComissao = NovaQuery(this, QStringLiteral("Q_TipoComissao"),
                               QStringLiteral("SELECT /*PRG #5122*/ T.COMPOSICAO FROM NOVRA_FIN.REPRESENTANTE R\n"
                                              "  JOIN NOVRA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
                                              " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    Q_Composicao = NovaQuery(this, QStringLiteral("Q_Composicao"),
                             QStringLiteral("SELECT /*PRG #5122*/ SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM NOVRA_VEN.COMPOSICAO\n"
                                            " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
}

// Counts the rows in the table, not those in the grid, so an edit still pending does not alter the
// result. The order number is formatted with 'f' and no decimals because the default format would
// turn 1234567 into 1.23457e+06.
int TF_DevolucaoDigitacaoPedido::itensGravados() const
{
    auto q = abre(QStringLiteral("SELECT /*PRG#4189*/ COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                  {{QStringLiteral("PEDIDO"), QString::number(pedido()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), 'f', 0)}});
    return q->Fields(0)->AsInteger();
}

// Runs the item and weight queries again for the current order and leaves the grid ready for
// typing on the quantity. When an item number is given the cursor returns to that row; without one
// it stays where the opening put it.
void TF_DevolucaoDigitacaoPedido::reabreItens(const QVariant &item)
{
    const QVariant pedidoAtual = pedido()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedidoAtual);
    Q_Item_Pedido->Open();
    if (!item.isNull())
        Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
    Q_Peso->Close();
    Q_Peso->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedidoAtual);
    Q_Peso->Open();
    grdItens->SetSelectedIndex(kColunaQuantidade);
    // The row goes straight into edit state, so the methods that delete have to cancel that edit
    // first. An order without items has no row to edit.
    if (!Q_Item_Pedido->IsEmpty())
        Q_Item_Pedido->Edit();
}

// Brings the returned goods into the order, then shows the items. The enabled state of b_adiciona
// is the guard: once the goods are in, the button is off, and a further Enter in the payment
// species just reloads the list and moves the focus to the grid.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick()
{
    TQuery *cab = pedido();
    if (b_adiciona->isEnabled() && b_adiciona->isVisibleTo(this)) {
        // The header has to be in the database before the link row and the items, since both carry
        // its number. Post ends the edit, ApplyUpdates writes the row and CommitUpdates clears the
        // cache; the Edit after the link row lets the clerk go on changing the header.
        if (editando()) {
            cab->Post();
            cab->ApplyUpdates();
            cab->CommitUpdates();
            executa(QStringLiteral("INSERT /*PRG #5122*/ INTO NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (id_devolucao_pedido_refaturado, id_devolucao_pedido,\n"
                                   "  sequencial_pedido) VALUES (novra_ven.sq_devolucao_pedido_refaturado.NEXTVAL, :DEVOLUCAO, :PEDIDO)"),
                    {{QStringLiteral("DEVOLUCAO"), F_DevolucaoMercadoria->id_devolucao_pedido},
                     {QStringLiteral("PEDIDO"), cab->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}});
            cab->Edit();
        }
        const double pedidoAtual = cab->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        // The second option of the return screen. Under it the items take over the table price of
        // the returned goods, and Q_Item_PedidoBeforePost later keeps that price instead of
        // working out a new one.
        const bool refaturamento = F_DevolucaoMercadoria->AdrockRadioGroup1->ItemIndex() == 1;
        TRxMemoryData *devolvidos = F_DevolucaoMercadoria->Q_WorkItemPedido;
        for (devolvidos->First(); !devolvidos->Eof(); devolvidos->Next()) {
            auto c = [devolvidos](const char *n) { return devolvidos->FieldByName(QString::fromLatin1(n)); };
            const QVariant produto = c("SEQUENCIAL_PRODUTO")->Value();
            const QVariant producaoDia = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("permite_carregar_producao_dia"),
                                                    QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), produto);
            // Looks for the product among the items already on this order. One that is found is
            // skipped and keeps its quantity and price, so adding again after a deletion brings
            // back the missing products and leaves the rest untouched. An exception from the
            // lookup counts as not found, and the item is inserted.
            QVariant existente;
            try {
                existente = BuscaValor(QStringLiteral("NOVRA_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                       QStringLiteral("SEQUENCIAL_PEDIDO = ") + QString::number(pedidoAtual, 'f', 0), produto);
            } catch (const std::exception &) {
                existente = QVariant();
            }
            if (!existente.isNull())
                continue;
            const QString tipo = c("TIPO_UNIDADE_MEDIDA")->AsString();
            // Goods sold by unit take the box count as their quantity, the others the plain
            // quantity: for a row with 4 boxes and 60 in QUANTIDADE, type U enters 4 and type P
            // enters 60.
            const double quantidade = tipo == QLatin1String("U") ? c("QUANTIDADE_CAIXAS")->AsFloat() : c("QUANTIDADE")->AsFloat();
            // Without an invoicing unit the returned unit price is not taken over and the item
            // starts at 0, leaving the price to be typed in the grid.
            const double unitario = c("UNIDADE_MEDIDA_FATURAMENTO")->IsNull() ? 0 : c("valor_unitario")->AsFloat();
            QVariantMap b{{QStringLiteral("ITEM"), ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_ITEM_PEDIDO"))},
                          {QStringLiteral("PEDIDO"), pedidoAtual},
                          {QStringLiteral("PRODUTO"), produto},
                          {QStringLiteral("QUANTIDADE"), quantidade},
                          {QStringLiteral("UNITARIO"), unitario},
                          {QStringLiteral("TIPO"), tipo},
                          {QStringLiteral("PRODUCAO_DIA"), producaoDia},
                          {QStringLiteral("UNIDADE_FAT"), c("UNIDADE_MEDIDA_FATURAMENTO")->Value()},
                          {QStringLiteral("UNITARIO_FAT"), c("VALOR_UNITARIO_FATURAMENTO")->Value()},
                          {QStringLiteral("QUANTIDADE_FAT"), c("QUANTIDADE_FATURAMENTO")->Value()}};
            QString colunas, valores;
            // The column, its placeholder and its bound value are added together. Outside this
            // option the statement has no :TABELA parameter, so the value must stay out of the map
            // as well.
            if (refaturamento) {
                colunas = QStringLiteral(", VALOR_UNITARIO_TABELA");
                valores = QStringLiteral(", :TABELA");
                b[QStringLiteral("TABELA")] = c("VALOR_UNITARIO_TABELA")->Value();
            }
            // The insert bypasses Q_Item_Pedido, so neither its BeforeInsert, which would stop it,
            // nor the checks of Q_Item_PedidoBeforePost run here. Limit, price table and minimum
            // price are checked when the clerk saves the row in the grid.
            executa(QStringLiteral("INSERT /*PRG #5122*/ INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
                                   "  VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO,\n"
                                   "  VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO%1)\n"
                                   "VALUES (:ITEM, :PEDIDO, :PRODUTO, :QUANTIDADE, :UNITARIO, :TIPO, 'B', :PRODUCAO_DIA, 1, :UNIDADE_FAT, :UNITARIO_FAT,\n"
                                   "  :QUANTIDADE_FAT%2)")
                        .arg(colunas, valores),
                    b);
        }
    }
    reabreItens();
    SetActiveControl(grdItens);
    // Stays off until Q_Item_PedidoAfterDelete turns it on again; this is what keeps the insert
    // loop from running on each Enter.
    b_adiciona->setEnabled(false);
    b_Composicao->setEnabled(true);
}

// Replaces the current item by the components of its product. The item is deleted and written
// first, then the components are inserted directly and the list is loaded again. It needs an open
// list with a current row that is not a new one.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick()
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == TDataSetState::dsInsert)
        return;
    TQuery *cab = pedido();
    if (editando()) {
        cab->Post();
        cab->ApplyUpdates();
        cab->CommitUpdates();
        cab->Edit();
    }
    Q_Composicao->Close();
    Q_Composicao->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    Q_Composicao->Open();
    // This test comes before the deletion, so a product without components keeps its item. The
    // header has already been saved by then and is back in edit.
    if (Q_Composicao->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não possui composição!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString tipo = F_DevolucaoMercadoria->Q_WorkItemPedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
    const QVariant pedidoAtual = cab->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // reabreItens leaves the row in edit, so typed values not yet saved are dropped before the
    // deletion. Delete then triggers Q_Item_PedidoAfterDelete, which removes the item from the
    // database before the first component goes in.
    if (Q_Item_Pedido->State() == TDataSetState::dsEdit)
        Q_Item_Pedido->Cancel();
    Q_Item_Pedido->Delete();
    for (Q_Composicao->First(); !Q_Composicao->Eof(); Q_Composicao->Next()) {
        const QVariant filho = Q_Composicao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FILHO"))->Value();
        // Each component starts with quantity 0 and price 0, both to be typed in the grid, where
        // saving the row runs the usual checks. The number comes from the sequence inside the
        // statement because nothing here needs to know it.
        executa(QStringLiteral("INSERT /*PRG #5122*/ INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
                               "  VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)\n"
                               "VALUES (NOVRA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, 0, 0, :TIPO, 'B', :PRODUCAO_DIA)"),
                {{QStringLiteral("PEDIDO"), pedidoAtual},
                 {QStringLiteral("PRODUTO"), filho},
                 {QStringLiteral("TIPO"), tipo},
                 {QStringLiteral("PRODUCAO_DIA"), BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"),
                                                             QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), filho)}});
    }
    reabreItens();
    SetActiveControl(grdItens);
}

// Deletes the current item without asking. The open edit is cancelled first, as its values are of
// no use, and the AfterDelete handler sends the deletion to the database right away.
void TF_DevolucaoDigitacaoPedido::SpeedButton4Click()
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    if (Q_Item_Pedido->State() == TDataSetState::dsEdit)
        Q_Item_Pedido->Cancel();
    Q_Item_Pedido->Delete();
}

// Refreshes the row's total when the quantity or the unit price is left. The value is for display:
// VALOR_TOTAL is not among the columns of kAlteraItem, and the reload after a save replaces it
// with the one kItens works out.
void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit(int coluna)
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    // A field can be assigned in edit state only, and the row may be back in browse after a cancel
    // or a move to another row.
    if (Q_Item_Pedido->State() == TDataSetState::dsBrowse)
        Q_Item_Pedido->Edit();
    if (coluna < 0 || coluna >= grdItens->ColumnCount())
        return;
    const QString campo = grdItens->Columns[size_t(coluna)].FieldName;
    if (campo != QLatin1String("QUANTIDADE") && campo != QLatin1String("VALOR_UNITARIO"))
        return;
    auto f = [this](const char *n) { return Q_Item_Pedido->FieldByName(QString::fromLatin1(n)); };
    const double bruto = f("QUANTIDADE")->AsFloat() * f("VALOR_UNITARIO")->AsFloat();
    // A unit row multiplies by the weight of one unit, a KG row does not: quantity 10 at 2.00
    // gives 20.00 in KG, and 30.00 in UN when PESO_BRUTO is 1.5.
    const double total = f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("UN") ? bruto * f("PESO_BRUTO")->AsFloat() : bruto;
    f("VALOR_TOTAL")->SetAsFloat(Centavos(total));
}

// The unit column is read-only for typing, and its value is chosen here by one key: G, K or P sets
// KG, N or U sets UN. These keys are zeroed so the grid does not handle them again; others pass
// through unchanged.
void TF_DevolucaoDigitacaoPedido::DBGrid1KeyDown(int &key)
{
    // Pending events are handled first, so the selected column and the state of the row are read
    // after any move still waiting in the queue.
    QCoreApplication::processEvents();
    if (grdItens->SelectedIndex() != 4 || Q_Item_Pedido->State() != TDataSetState::dsEdit)
        return;
    const int k = key;
    if (k == 'G' || k == 'K' || k == 'P' || k == 'g' || k == 'k' || k == 'p') {
        Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("KG"));
        key = 0;
    } else if (k == 'N' || k == 'U' || k == 'n' || k == 'u') {
        Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("UN"));
        key = 0;
    }
}

// Decides whether an item may be saved and fills in its table price and minimums. The checks run
// in the order item limit, product in the price table, price rules; the first to fail shows its
// message and calls Abort(), which ends the Post and leaves the row unsaved.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(TDataSet *ds)
{
    auto f = [ds](const char *n) { return ds->FieldByName(QString::fromLatin1(n)); };
    auto h = [this](const char *n) { return pedido()->FieldByName(QString::fromLatin1(n)); };
    // The display texts go back to the stored codes, which the update statement and the weight
    // calculation below both depend on. After a refusal the field already holds P or U, and the
    // next attempt leaves it as it is.
    TField *unidade = f("TIPO_UNIDADE_MEDIDA");
    if (unidade->AsString() == QLatin1String("KG"))
        unidade->SetAsString(QStringLiteral("P"));
    else if (unidade->AsString() == QLatin1String("UN"))
        unidade->SetAsString(QStringLiteral("U"));
    // Only an order holding exactly the limit refuses: adding the returned goods does not count,
    // so an order beyond it still takes changes.
    if (itensGravados() == LimiteItensPedido) {
        MessageBox(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    const QVariant produto = f("SEQUENCIAL_PRODUTO")->Value();
    // The product needs a row in the order's price table; an empty result refuses the item
    // whatever its price.
    if (abre(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM NOVRA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P"),
             {{QStringLiteral("T"), h("SEQUENCIAL_TABELA_PRECO")->Value()}, {QStringLiteral("P"), produto}})
            ->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não pertence à esta tabela! "), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // Kept because the price rules below overwrite the field, and the second option of the return
    // screen needs the earlier value back.
    const QVariant tabelaAntes = f("VALOR_UNITARIO_TABELA")->Value();
    bool regras = false;
    double precoMinimo = 0;
    // Prices are compared in whole cents, so a typed 9.996 counts as 10.00 and passes a minimum of
    // 10.00. The field itself keeps the typed value.
    const double unitario = Centavos(f("VALOR_UNITARIO")->AsFloat());
    if (ValidaTabelaPreco()) {
        regras = true;
        auto tabela = abre(QStringLiteral("SELECT /*PRG #5122*/ T.TIPO_PRECO, T.SEQUENCIAL_TABELA_PRECO_BASE FROM NOVRA_VEN.TABELA_PRECO T\n"
                                          " WHERE T.SEQUENCIAL_TABELA_PRECO = :T"),
                           {{QStringLiteral("T"), h("SEQUENCIAL_TABELA_PRECO")->Value()}});
        const QString tipoPreco = tabela->IsEmpty() ? QString() : tabela->Fields(0)->AsString();
        const QVariant vista = ValorConfiguracao(QStringLiteral("condicao_pagamento_vista"));
        // For price types CA and CO the prices are asked for under the configured payment
        // condition instead of the order's. With 7 configured and 30 on the order the query gets
        // 7; with the setting null or 0 it gets 30, as it does for other price types.
        QVariant condicao = (tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")) && !vista.isNull()
                                ? vista
                                : h("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
        if (condicao.isNull() || condicao.toDouble() == 0)
            condicao = h("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
        const double quantidade = f("QUANTIDADE")->AsFloat();
        // The price function expects a weight. A P row's quantity already is one; otherwise it is
        // multiplied by the gross weight, so 10 units of 1.5 are passed as 15. The comparison
        // works because the unit was turned into its stored code above.
        const double peso = unidade->AsString() != QLatin1String("P") ? quantidade * f("PESO_BRUTO")->AsFloat() : quantidade;
        TQuery *q = Q_PPL_TABELA_PRECO;
        q->Close();
        auto p = [q](const char *n, const QVariant &v) { q->ParamByName(QString::fromLatin1(n))->SetValue(v); };
        p("SEQ_TABELA_PRECO", h("SEQUENCIAL_TABELA_PRECO")->Value());
        p("SEQ_PRODUTO", produto);
        p("CODIGO_EMPRESA", h("CODIGO_EMPRESA")->Value());
        p("CODIGO_CLIENTE", h("CODIGO_CLIENTE")->Value());
        p("SEQ_CONDICAO_PAGAMENTO", condicao);
        p("DATA", h("DATA_EMISSAO")->Value());
        p("SEQUENCIAL_LINHA", 0);
        p("SEQUENCIAL_REGIAO_VENDA", h("SEQUENCIAL_REGIAO_VENDA")->Value());
        p("CODIGO_REPRESENTANTE", h("CODIGO_REPRESENTANTE")->Value());
        p("SEQ_ESPECIE_COBRANCA", h("ID_ESPECIE_COBRANCA")->Value());
        p("ID_SECAO_COMERCIAL", h("ID_SECAO_COMERCIAL")->Value());
        p("PESO", peso);
        q->Open();
        auto r = [q](const char *n) { return q->FieldByName(QString::fromLatin1(n)); };
        precoMinimo = r("PRECO_MINIMO")->AsFloat();
        // Does not return to its caller: Abort() leaves by exception. The promotion test below
        // relies on this, as nothing else stops it from going on after the first refusal.
        const auto recusaPreco = [](double v) {
            MessageBox(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(preco(v)), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        };
        // With a base table, a price under the base can still pass. A released price above zero
        // decides alone; otherwise the promotion price does. With base 10.00 and promotion 9.00,
        // 9.50 passes and 8.50 is refused; with a release at 9.60, 9.50 is refused despite the
        // promotion. Without either, 10.00 is the floor. Without a base table, PRECO_MINIMO is the
        // floor.
        if (r("TABELA_PRECO_BASE")->AsFloat() != 0) {
            if (r("SEQUENCIAL_PRODUTO_BASE")->IsNull()) {
                MessageBox(QStringLiteral("O Produto ") + f("CODIGO_PRODUTO")->AsString() + QStringLiteral(" não está informado na Tabela Base ")
                               + r("NUMERO_TABELA_BASE")->AsString() + QStringLiteral(" .Verifique!"),
                           QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                Abort();
            }
            const double base = r("PRECO_BASE")->AsFloat();
            if (Centavos(base) > unitario) {
                const double liberado = r("PRECO_LIBERADO")->AsFloat();
                if (liberado <= 0) {
                    const double promocao = Centavos(r("PRECO_PROMOCAO")->AsFloat());
                    if (promocao <= 0)
                        recusaPreco(base);
                    if (unitario < promocao)
                        recusaPreco(promocao);
                } else if (Centavos(liberado) > unitario) {
                    recusaPreco(liberado);
                }
            }
        } else if (Centavos(precoMinimo) > unitario) {
            recusaPreco(precoMinimo);
        }
        // The minimum serves as table price and as minimum price of the item. The table price may
        // still be replaced below; the two minimum fields keep these values.
        f("VALOR_UNITARIO_TABELA")->SetAsFloat(precoMinimo);
        f("PESO_MINIMO_NEGOCIADO")->SetValue(r("PESO_MINIMO_NEGOCIADO")->Value());
        f("VALOR_UNITARIO_MINIMO")->SetAsFloat(precoMinimo);
    }
    // Puts back the table price copied from the returned goods and skips the commission rule. The
    // price checks above have still been applied to the item.
    if (F_DevolucaoMercadoria->AdrockRadioGroup1->ItemIndex() == 1) {
        f("VALOR_UNITARIO_TABELA")->SetValue(tabelaAntes);
        return;
    }
    Q_TipoComissao->Close();
    Q_TipoComissao->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(h("CODIGO_REPRESENTANTE")->Value());
    Q_TipoComissao->Open();
    // The rest concerns agents whose commission type has COMPOSICAO equal to O. For others, or
    // when no type is found, the table price stays as the rules above left it.
    if (Q_TipoComissao->IsEmpty() || Q_TipoComissao->Fields(0)->AsString() != QLatin1String("O"))
        return;
    // With the setting at T the database function gives the table price, using the payment
    // condition of the order itself and not the one chosen above for CA and CO. Otherwise the
    // minimum found above is used, or 0 when the price rules did not run.
    if (ValorConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T")) {
        auto v = abre(QStringLiteral("SELECT NOVRA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:T, :P, 0, :CP, :C, :R) valor_tabela FROM DUAL"),
                      {{QStringLiteral("T"), h("SEQUENCIAL_TABELA_PRECO")->Value()},
                       {QStringLiteral("P"), produto},
                       {QStringLiteral("CP"), h("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()},
                       {QStringLiteral("C"), h("CODIGO_CLIENTE")->Value()},
                       {QStringLiteral("R"), h("SEQUENCIAL_REGIAO_VENDA")->Value()}});
        f("VALOR_UNITARIO_TABELA")->SetValue(v->Fields(0)->Value());
    } else {
        f("VALOR_UNITARIO_TABELA")->SetAsFloat(regras ? precoMinimo : 0);
    }
}

// Sends the saved row to the database and loads the list again, so that the order total and the
// unit texts come from the query. The cursor returns to the same item, in edit on the quantity.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(TDataSet *ds)
{
    // Read before the reload, which closes the query and loses the current row.
    const QVariant item = ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    reabreItens(item);
}

// Writes the deletion at once and lets the returned goods be added again: b_adicionaClick then
// inserts the products that are no longer on the order and skips those still there.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterDelete(TDataSet *)
{
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    b_adiciona->setEnabled(true);
}
