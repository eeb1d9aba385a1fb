// Product-mix orders: the negotiated quantity and what is still missing, "Calcular" re-pricing the
// items at the minimum price of the quantity reached, the minimum price of each item in the list,
// the decimal routines of the price checks, the hint of the units column and the price-release
// request for the selected item.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "oracle/Functions.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_LiberacaoPrecoPedido.h"
#include "vcl/Dialogs.h"
#include "vcl/GridHint.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <cmath>

// Both pricing passes go through consultaPrecoMinimo, which leaves Q_PPL_TABELA_PRECO open on the
// result for one item; the caller reads it before the next call closes it.
// atualizaPrecoMinimoItens puts that price only in the item rows held in memory, while
// btnCalcularClick stores it with one UPDATE per item, reopens the list and then runs the display
// pass. criaMix has to run before the other form methods that touch these controls and queries,
// because it creates them. The price-release screens come from the factory declared here, called
// only while F_LiberacaoPreco is empty; with neither available the user gets a message.
std::function<std::shared_ptr<TLiberacaoPrecoTelas>(QWidget *owner)> CriaLiberacaoPreco;

namespace {

const QString kHintUnidades = QStringLiteral("Base de calculo para variação de preços por unidade vendida");

// The item list walked for display only: its row events stay out, nothing is left to store.
struct SemEventosDosItens {
    // Borrowed, not owned: the query has to outlive the guard, whose destructor still writes to
    // it.
    TQuery *q;
    TDataSetNotifyEvent antesPost, depoisPost, depoisScroll;
    explicit SemEventosDosItens(TQuery *itens)
        : q(itens), antesPost(std::move(itens->BeforePost)), depoisPost(std::move(itens->AfterPost)), depoisScroll(std::move(itens->AfterScroll))
    {
        // The handlers were moved out above, but a moved-from handler is not guaranteed to be
        // empty, so each one is cleared explicitly.
        itens->BeforePost = nullptr;
        itens->AfterPost = nullptr;
        itens->AfterScroll = nullptr;
        itens->DisableControls();
    }
    // Being a destructor, it also runs when a price query throws in the middle of the walk, so the
    // list does not stay without its handlers or with its controls disabled.
    ~SemEventosDosItens()
    {
        // Controls are enabled while the three events are still empty, so nothing triggered by
        // enabling them reaches the row handlers.
        q->EnableControls();
        q->BeforePost = antesPost;
        q->AfterPost = depoisPost;
        q->AfterScroll = depoisScroll;
    }
};

}  // namespace

// Ties go to the even digit: 2.125 with casas 2 gives 2.12, where rounding half up would give
// 2.13.
double TF_DigitacaoPedidoDetalhe::arredondaValor(unsigned char casas, double valor) { return oracle::roundHalfEven(valor, casas); }

// Cuts the extra digits without rounding: 2.129 with casas 2 gives 2.12. The number of places
// comes first here but second in the helper, and both types convert to each other, so a call with
// the arguments swapped still compiles.
double TF_DigitacaoPedidoDetalhe::truncaValor(unsigned char casas, double valor) { return oracle::truncDecimal(valor, casas); }

// Expects Tab_Produto, btnLiberarPrecoVenda and grdItens to exist already, since it adds to the
// first and wires the other two. The edits get no data source here; mostraMix binds them.
void TF_DigitacaoPedidoDetalhe::criaMix()
{
    gbQtdeNegociadaMixProduto = new TGroupBox(Tab_Produto, QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"));
    gbQtdeNegociadaMixProduto->setObjectName(QStringLiteral("gbQtdeNegociadaMixProduto"));
    auto *l = new QHBoxLayout(gbQtdeNegociadaMixProduto);
    edtQuantidadePrevista = new TDBEdit(gbQtdeNegociadaMixProduto);
    edtQuantidadePrevista->setObjectName(QStringLiteral("edtQuantidadePrevista"));
    edtRestanteMix = new TDBEdit(gbQtdeNegociadaMixProduto);
    edtRestanteMix->setObjectName(QStringLiteral("edtRestanteMix"));
    // The remaining quantity is derived from the planned one and the item total, so the user
    // cannot type it.
    edtRestanteMix->setReadOnly(true);
    btnCalcular = new TButton(gbQtdeNegociadaMixProduto, QStringLiteral("&Calcular"));
    btnCalcular->setObjectName(QStringLiteral("btnCalcular"));
    l->addWidget(new TLabel(gbQtdeNegociadaMixProduto, QStringLiteral("Quantidade Prevista")));
    l->addWidget(edtQuantidadePrevista);
    l->addWidget(new TLabel(gbQtdeNegociadaMixProduto, QStringLiteral("Restante")));
    l->addWidget(edtRestanteMix);
    l->addWidget(btnCalcular);
    l->addStretch(1);
    gbQtdeNegociadaMixProduto->hide();
    // Index 1 puts the box right after the first entry of the tab. If the tab has another kind of
    // layout, the box is still created but not placed in it.
    if (auto *produtos = qobject_cast<QVBoxLayout *>(Tab_Produto->layout()))
        produtos->insertWidget(1, gbQtdeNegociadaMixProduto);
    edtQuantidadePrevista->OnExit = [this](QObject *s) { edtQuantidadePrevistaExit(s); };
    btnCalcular->OnClick = [this](QObject *s) { btnCalcularClick(s); };
    btnLiberarPrecoVenda->setText(QStringLiteral("Liberar Preço de Venda"));
    btnLiberarPrecoVenda->OnClick = [this](QObject *s) { btnLiberarPrecoVendaClick(s); };

    Q_PPL_TABELA_PRECO = new TQuery(this);
    Q_PPL_TABELA_PRECO->SetName(QStringLiteral("Q_PPL_TABELA_PRECO"));
    Q_PPL_TABELA_PRECO->SetDatabaseName(QStringLiteral("Data_Base"));
    // The bind names have to match those set in consultaPrecoMinimo: fourteen numbers plus DATA.
    Q_PPL_TABELA_PRECO->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#270*/ * FROM TABLE(NOVRA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,\n"
        "  :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE,\n"
        "  :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO))"));
    Q_LiberacaoPreco = new TQuery(this);
    Q_LiberacaoPreco->SetName(QStringLiteral("Q_LiberacaoPreco"));
    Q_LiberacaoPreco->SetDatabaseName(QStringLiteral("Data_Base"));
    // Accepts a release tied to this item or one tied to no item. NULLS LAST puts the item's own
    // release first, which matters because the caller reads only the first row. TRUNC on both
    // dates keeps the time of day out of the comparison.
    Q_LiberacaoPreco->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#270*/ L.ID_LIBERACAO_PRECO, L.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.LIBERACAO_PRECO L\n"
        " WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
        "   AND L.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND TRUNC(L.DATA_VENCIMENTO) = TRUNC(:DATA_EMISSAO)\n"
        "   AND L.PESO_MINIMO_LIBERACAO = :QUANTIDADE_PREVISTA\n"
        "   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)\n"
        " ORDER BY L.SEQUENCIAL_ITEM_PEDIDO ASC NULLS LAST"));

    hintItens = new TGridHint(grdItens);
    hintItens->HintText = [this](int row, int column) { return hintColunaItens(row, column); };
}

// Finds the column by field name, so reordering the grid does not break it. The range tests come
// before the indexing, so a column of -1 or one past the end gives an empty hint.
QString TF_DigitacaoPedidoDetalhe::hintColunaItens(int, int column) const
{
    return column >= 0 && column < grdItens->ColumnCount() && grdItens->Columns[size_t(column)].FieldName == QLatin1String("QUANTIDADE_ITEM") ? kHintUnidades
                                                                                                                                                 : QString();
}

// Binds both edits to the order held by the list form, so lista() must return a form here. The
// minimum prices are filled last, from the order and items already open.
void TF_DigitacaoPedidoDetalhe::mostraMix()
{
    TF_DigitacaoPedido *l = lista();
    edtQuantidadePrevista->SetDataSource(l->DS_MainTable);
    edtQuantidadePrevista->SetDataField(QStringLiteral("QUANTIDADE_PREVISTA"));
    edtRestanteMix->SetDataSource(l->DS_MainTable);
    edtRestanteMix->SetDataField(QStringLiteral("RESTANTE_MIX_PRODUTO"));
    atualizaControlesFechamento();
    atualizaPrecoMinimoItens();
}

// Recomputes the remaining quantity from the planned one, then refreshes the minimum prices, which
// depend on it in mix orders.
void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(QObject *)
{
    TF_DigitacaoPedido *l = lista();
    if (!MainTable || !l || !l->vExibirQtdeNegociadaMixProduto)
        return;
    // The remaining quantity is written below, which needs the record in edit. An order already
    // being inserted or edited keeps its state.
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    // The total is a field of the item query, read from the current row; nothing is summed here,
    // and an empty list counts as 0.
    const double total = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() ? Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat() : 0;
    // Only the item total is rounded: planned 100 with 60.4 in items leaves 40. With 120 in items
    // the result is -20, stored as 0 by the next line.
    const double restante = campo("QUANTIDADE_PREVISTA")->AsFloat() - std::nearbyint(total);
    campo("RESTANTE_MIX_PRODUTO")->SetAsFloat(restante < 0 ? 0 : restante);
    QuantidadePrevista_OK = campo("QUANTIDADE_PREVISTA")->AsFloat() > 0;
    // On a new order, once the last of these checks passes, leaving the field presses B_Adiciona
    // for the user. A planned quantity of zero or less prevents it.
    if (inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK &&
        NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->Click();
    atualizaPrecoMinimoItens();
}

// Nearly all parameters are doubles in a row, so two of them swapped would compile and quietly
// price the wrong thing; keep calls in the declared order. An empty result is left for the caller
// to test.
void TF_DigitacaoPedidoDetalhe::consultaPrecoMinimo(double seqTabela, double seqProduto, double empresa, double cliente, double condicao, const QVariant &data,
                                                    double linha, double regiao, double representante, double especie, double secao, double peso,
                                                    double quantidadePrevista, double item, double campanha)
{
    TQuery *q = Q_PPL_TABELA_PRECO;
    q->Close();
    const std::pair<const char *, double> valores[] = {
        {"SEQ_TABELA_PRECO", seqTabela},       {"SEQ_PRODUTO", seqProduto},     {"CODIGO_EMPRESA", empresa},     {"CODIGO_CLIENTE", cliente},
        {"SEQ_CONDICAO_PAGAMENTO", condicao},  {"SEQUENCIAL_LINHA", linha},     {"SEQUENCIAL_REGIAO_VENDA", regiao},
        {"CODIGO_REPRESENTANTE", representante}, {"SEQ_ESPECIE_COBRANCA", especie}, {"ID_SECAO_COMERCIAL", secao}, {"PESO", peso},
        {"QUANTIDADE_PREVISTA", quantidadePrevista}, {"SEQUENCIAL_ITEM_PEDIDO", item}, {"ID_CAMPANHA_FIFO", campanha}};
    for (const auto &[nome, valor] : valores)
        q->ParamByName(QString::fromLatin1(nome))->SetAsFloat(valor);
    // Bound apart from the table above, which holds only doubles; the date goes through as the
    // variant received.
    q->ParamByName(QStringLiteral("DATA"))->SetValue(data);
    q->Open();
}

// Leaves closed orders and empty lists alone.
void TF_DigitacaoPedidoDetalhe::atualizaPrecoMinimoItens()
{
    if (!MainTable || campo("FECHADO")->AsInteger() > 0 || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    TF_DigitacaoPedido *l = lista();
    if (campo("VARIACAO_UNIDADE_VENDIDA")->AsInteger() > 0)
        pnlMensagemGrid->hide();
    // CommitUpdates at the end of the walk would also mark the user's unsaved item changes as
    // applied, and they would be lost to the later store.
    if (Q_Item_Pedido->UpdatesPending())
        return;  // an item being stored keeps the list as it is
    const bool mix = l && l->vExibirQtdeNegociadaMixProduto;
    const double prevista = campo("QUANTIDADE_PREVISTA")->AsFloat();
    const TBookmark onde = Q_Item_Pedido->GetBookmark();
    {
        SemEventosDosItens calado(Q_Item_Pedido);
        auto f = [this](const char *c) { return Q_Item_Pedido->FieldByName(QString::fromLatin1(c)); };
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            const double total = f("TOTAL_QUANTIDADE_ITEM")->AsFloat();
            // In mix orders the larger of planned and total decides: planned 500 with 320 in items
            // prices at 500, with 640 in items at 640. Otherwise each item is priced by its own
            // quantity.
            const double quantidade = mix ? (prevista >= total ? prevista : total) : f("QUANTIDADE_ITEM_FATOR")->AsFloat();
            // An item may carry its own price table; the order's table is used only when it has
            // none.
            const double tabela = f("SEQUENCIAL_TABELA_PRECO")->IsNull() ? campo("SEQUENCIAL_TABELA_PRECO")->AsFloat() : f("SEQUENCIAL_TABELA_PRECO")->AsFloat();
            auto produto = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_LINHA FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P"));
            produto->ParamByName(QStringLiteral("P"))->SetValue(f("SEQUENCIAL_PRODUTO")->Value());
            produto->Open();
            consultaPrecoMinimo(tabela, f("SEQUENCIAL_PRODUTO")->AsFloat(), campo("CODIGO_EMPRESA")->AsFloat(), campo("CODIGO_CLIENTE")->AsFloat(),
                                campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), campo("DATA_EMISSAO")->Value(),
                                produto->IsEmpty() ? 0 : produto->Fields(0)->AsFloat(), campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat(),
                                campo("CODIGO_REPRESENTANTE")->AsFloat(), campo("ID_ESPECIE_COBRANCA")->AsFloat(), campo("ID_SECAO_COMERCIAL")->AsFloat(), 0,
                                quantidade, f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), f("ID_CAMPANHA_FIFO")->AsFloat());
            // No row from the price function counts as a minimum of 0, which also overwrites a
            // minimum shown earlier.
            const double minimo = Q_PPL_TABELA_PRECO->IsEmpty() ? 0 : Q_PPL_TABELA_PRECO->FieldByName(QStringLiteral("PRECO_MINIMO"))->AsFloat();
            Q_Item_Pedido->Edit();
            f("PRECO_MINIMO")->SetAsString(FormatFloat(QStringLiteral("###,##0.0000"), minimo));
            Q_Item_Pedido->Post();
        }
        // Shown only: nothing of it goes to the database.
        Q_Item_Pedido->CommitUpdates();
        // Goes back to the user's row while the guard is still active, so the move does not fire
        // AfterScroll.
        Q_Item_Pedido->GotoBookmark(onde);
    }
}

// Settles the planned quantity and stores the order first, then re-prices each item directly in
// the database. Answering no to the question ends it before anything changes.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick(QObject *)
{
    if (!btnCalcular->isEnabled() || !MainTable)
        return;
    // Stores the order or drops its pending changes, as alterarPedido decides, and leaves it in
    // edit either way so that fields can be written afterwards.
    auto gravaOuDesfaz = [this] {
        if (alterarPedido())
            Grava();
        else
            MainTable->Cancel();
        if (MainTable->State() != TDataSetState::dsEdit)
            MainTable->Edit();
    };
    auto totalItens = [this] {
        return Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() ? Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat() : 0.0;
    };
    if (campo("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        if (MessageBox(QStringLiteral("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e prosseguir?") +
                           QLatin1Char('\n') + QStringLiteral("(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista)."),
                       QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (inserindo() || editando()) {
            modifica_item = true;
            // Has to come before the two writes below: a Cancel after them would discard the new
            // quantities. With planned 500 and 320 in items, they become planned 320 and remaining
            // 0.
            gravaOuDesfaz();
            campo("QUANTIDADE_PREVISTA")->SetAsFloat(std::nearbyint(totalItens()));
            campo("RESTANTE_MIX_PRODUTO")->SetAsFloat(0);
        }
    }
    // Second pass, which settles the quantities just written above; when nothing was missing it is
    // the only one.
    if (inserindo() || editando()) {
        modifica_item = false;
        gravaOuDesfaz();
    }
    const TWaitCursor espera;
    grdItens->setFocus();
    // Drops cached item changes before the total is read, so they neither count in it nor get
    // stored.
    Q_Item_Pedido->CancelUpdates();
    // Read once before the walk, so all items are priced for the same quantity: lines of 200 and
    // 120 are both priced for 320.
    const double total = totalItens();
    double empresa = campo("CODIGO_EMPRESA")->AsFloat();
    // The company open in the list form takes precedence over the one recorded in the order.
    if (TF_DigitacaoPedido *l = lista(); l->Q_Empresa->Active() && !l->Q_Empresa->IsEmpty())
        empresa = l->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    {
        SemEventosDosItens calado(Q_Item_Pedido);
        auto f = [this](const char *c) { return Q_Item_Pedido->FieldByName(QString::fromLatin1(c)); };
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            auto produto = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_LINHA FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P"));
            produto->ParamByName(QStringLiteral("P"))->SetValue(f("SEQUENCIAL_PRODUTO")->Value());
            produto->Open();
            // Unlike the display pass, this one uses the order's price table for each item, even
            // when the item has its own.
            consultaPrecoMinimo(campo("SEQUENCIAL_TABELA_PRECO")->AsFloat(), f("SEQUENCIAL_PRODUTO")->AsFloat(), empresa, campo("CODIGO_CLIENTE")->AsFloat(),
                                campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), campo("DATA_EMISSAO")->Value(),
                                produto->IsEmpty() ? 0 : produto->Fields(0)->AsFloat(), campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat(),
                                campo("CODIGO_REPRESENTANTE")->AsFloat(), campo("ID_ESPECIE_COBRANCA")->AsFloat(), campo("ID_SECAO_COMERCIAL")->AsFloat(), 0, total,
                                f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), f("ID_CAMPANHA_FIFO")->AsFloat());
            TQuery *p = Q_PPL_TABELA_PRECO;
            // Without a positive minimum the item keeps the prices it already has, instead of
            // being set to zero.
            if (!p->IsEmpty() && p->FieldByName(QStringLiteral("PRECO_MINIMO"))->AsFloat() > 0) {
                auto u = NovaConsulta(QStringLiteral(
                    "UPDATE /*PRG#270*/ NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO, VALOR_UNITARIO_MINIMO = :PRECO_MINIMO,\n"
                    "       VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO\n"
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
                // The result columns and the bind names are the same, so one name serves both
                // sides. PRECO_MINIMO fills both the unit price and its minimum.
                for (const char *c : {"PRECO_MINIMO", "PRECO_MINIMO_TABELA", "PESO_MINIMO_NEGOCIADO"})
                    u->ParamByName(QString::fromLatin1(c))->SetValue(p->FieldByName(QString::fromLatin1(c))->Value());
                u->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(f("SEQUENCIAL_ITEM_PEDIDO")->Value());
                u->ExecSQL();
            }
            Q_Item_Pedido->CancelUpdates();
        }
    }
    // The updates went around Q_Item_Pedido, so the list has to be reopened to show them. The
    // displayed minimums lived only in the old rows and are filled again afterwards.
    AbreItens();
    atualizaPrecoMinimoItens();
}

// Opens the release screens on an existing release for the item, or on a new one filled from the
// order and the item.
void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(QObject *)
{
    if (!MainTable || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    if (campo("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        MessageBox(QStringLiteral("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"), QStringLiteral("Erro"),
                   MB_OK | MB_ICONERROR);
        return;
    }
    // The screens are created on first use and kept for later requests.
    if (!F_LiberacaoPreco && CriaLiberacaoPreco)
        F_LiberacaoPreco = CriaLiberacaoPreco(this);
    if (!F_LiberacaoPreco) {
        MessageBox(QStringLiteral("As telas de Liberação de Preço não estão disponíveis."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    auto item = [this](const char *c) { return Q_Item_Pedido->FieldByName(QString::fromLatin1(c)); };
    Q_LiberacaoPreco->Close();
    // These names exist both as order fields and as query parameters, so one list copies them; the
    // two item values follow separately.
    for (const char *c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO", "CODIGO_EMPRESA", "DATA_EMISSAO", "QUANTIDADE_PREVISTA"})
        Q_LiberacaoPreco->ParamByName(QString::fromLatin1(c))->SetValue(campo(c)->Value());
    Q_LiberacaoPreco->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(item("SEQUENCIAL_PRODUTO")->Value());
    Q_LiberacaoPreco->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(item("SEQUENCIAL_ITEM_PEDIDO")->Value());
    Q_LiberacaoPreco->Open();
    TLiberacaoPrecoTelas *telas = F_LiberacaoPreco.get();
    try {
        telas->DefineEmpresa(campo("CODIGO_EMPRESA")->AsFloat());
        // One blank entry has to exist before the screens are called and before the reference
        // below is taken. That reference is valid only until the vector is cleared.
        telas->vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
        telas->B_LocalizaClick();
        TLiberacaoTelaPedido &e = telas->vLiberacaoTelaPedido.front();
        // With a release found, the screens locate it and only the price is passed on; without
        // one, the entry is filled in full. The flag given to B_NovoClick tells the two cases
        // apart.
        if (!Q_LiberacaoPreco->IsEmpty()) {
            telas->Localiza(Q_LiberacaoPreco->FieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->AsFloat());
            e.PRECO_LIBERADO = item("VALOR_UNITARIO")->AsFloat();
            telas->B_NovoClick(true);
        } else {
            // Client and representative come from the CODIGO_ENTIDADE fields here, not from the
            // codes used in the lookup above.
            e.CODIGO_CLIENTE = campo("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
            e.CODIGO_EMPRESA = campo("CODIGO_EMPRESA")->AsFloat();
            e.CODIGO_REPRESENTANTE = campo("CODIGO_ENTIDADE_REPRESENTANTE")->AsFloat();
            e.SEQUENCIAL_TABELA_PRECO = campo("SEQUENCIAL_TABELA_PRECO")->AsFloat();
            e.NUMERO_TABELA = campo("NUMERO_TABELA")->AsFloat();
            e.CODIGO_PRODUTO = item("CODIGO_PRODUTO")->AsFloat();
            e.PRECO_ANTERIOR = 0;
            e.PRECO_LIBERADO = item("VALOR_UNITARIO")->AsFloat();
            e.DATA = campo("DATA_EMISSAO")->AsDateTime().date();
            e.SEQUENCIAL_ITEM_PEDIDO = item("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
            const QString tipo = campo("TIPO_QTDE_NEGOCIADA")->AsString();
            e.PESO_MINIMO_LIBERACAO = tipo == QLatin1String("P")   ? campo("QUANTIDADE_PREVISTA")->AsFloat()
                                      : tipo == QLatin1String("I") ? item("QUANTIDADE_ITEM_FATOR")->AsFloat()
                                                                   : 0;
            e.SEQUENCIAL_CONDICAO_PAGAMENTO = campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
            e.CODIGO_CONDICAO_PAGAMENTO = campo("CODIGO_CONDICAO_PAGAMENTO")->AsString();
            telas->B_NovoClick(false);
        }
    } catch (...) {
        // Same clean-up as on the normal path, so a failed request leaves no entry in the reused
        // screens; the error then goes on to the caller.
        telas->vLiberacaoTelaPedido.clear();
        AbreItens();
        throw;
    }
    telas->vLiberacaoTelaPedido.clear();
    // Reloads the items so the list shows what the database holds after the release screens.
    AbreItens();
}
