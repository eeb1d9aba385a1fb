/*
 * Lets the clerk pick one order from the set kept under key 0 of novra.clausula_in and edit the
 * shipped quantity and weight of its items in a grid. The order number comes from typing, from the
 * search, or from the first order found when the form is shown, and all three routes end in
 * EditPedidoExit, which checks the number and reopens the item query. Edits go from the grid into
 * the cached dataset and, on post, through Upd_Item to the table. A row still being edited is
 * posted before the order changes or the form closes.
 */
#include "returns/U_DevolucaoExportacaoProdutosManual.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The constructor does not set this pointer; the destructor puts it back to null when it still
// refers to the form being destroyed.
TF_DevolucaoExportacaoProdutosManual *F_DevolucaoExportacaoProdutosManual = nullptr;

namespace {

// Only the orders the wizard handed over.
const QString kEntregues = QStringLiteral("(SELECT numero FROM novra.clausula_in WHERE chave = 0)");

}  // namespace

// Builds the controls, the item query and the handlers, and leaves the query open on order 0. The
// order to work on arrives later, in FormShow.
TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    SetCaption(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(Panel_Client, QStringLiteral("&Pedido")));
    EditPedido = new TNumEdit(Panel_Client);
    EditPedido->setObjectName(QStringLiteral("EditPedido"));
    // An order number is an identifier, so it has no decimals and no thousands separator: 12345
    // stays 12345.
    EditPedido->SetDecimals(0);
    EditPedido->ShowSeparator = false;
    b_pedido = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    b_pedido->setObjectName(QStringLiteral("b_pedido"));
    Label4 = new TLabel(Panel_Client, QStringLiteral("-"));
    Label4->setObjectName(QStringLiteral("Label4"));
    linha->addWidget(EditPedido);
    linha->addWidget(b_pedido);
    linha->addWidget(Label4, 1);
    corpo->addLayout(linha);

    // sequencial_item_pedido has no grid column, but it must stay in the select: the update finds
    // the row by its old value.
    Q_Item_Pedido = NovaQuery(this, QStringLiteral("Q_Item_Pedido"),
                              QStringLiteral("SELECT pr.codigo_produto, pr.descricao, ip.sequencial_item_pedido, ip.quantidade_expedido,\n"
                                             "       ip.quantidade_peso, ip.quantidade_faturar\n"
                                             "  FROM novra_ven.item_pedido ip, novra_ven.produto pr\n"
                                             " WHERE pr.sequencial_produto = ip.sequencial_produto\n"
                                             "   AND ip.sequencial_pedido  = :sequencial_pedido\n"
                                             "ORDER BY pr.codigo_produto"));
    // With cached updates a Post only changes the dataset. The select joins two tables, so the
    // write itself goes through the statement in Upd_Item, run by ApplyUpdates in AfterPost.
    Q_Item_Pedido->SetCachedUpdates(true);
    Upd_Item = new TUpdateSQL(this);
    // QUANTIDADE_FATURAR takes the QUANTIDADE_EXPEDIDO parameter: typing 8 as shipped stores 8 in
    // both columns, whatever quantity to invoice was there before.
    Upd_Item->ModifySQL.SetText(QStringLiteral("update novra_ven.item_pedido\n"
                                               "set\n"
                                               "  QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
                                               "  QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
                                               "  QUANTIDADE_FATURAR =:QUANTIDADE_EXPEDIDO\n"
                                               "where\n"
                                               "  SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido->SetUpdateObject(Upd_Item);
    Q_Item_Pedido->AfterOpen = [](TDataSet *ds) {
        // A column that the select no longer returns is skipped here instead of causing an error.
        for (const char *c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            if (TField *f = ds->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral(",0.00");
    };
    // The list only edits the order's own items: a new row goes at once.
    Q_Item_Pedido->AfterInsert = [](TDataSet *ds) { ds->Cancel(); };
    // Each row is written as soon as it is left; in the wizard's unit of work while one is open.
    Q_Item_Pedido->AfterPost = [](TDataSet *ds) {
        // ApplyUpdates sends the changed row and CommitUpdates then empties the cache, so the next
        // posted row does not send this one again. If the first call throws, the second is skipped
        // and the change stays pending.
        ds->ApplyUpdates();
        ds->CommitUpdates();
    };
    DS_Item_Pedido = new TDataSource(this);
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Item_Pedido);
    // Code and description belong to the product table, which Upd_Item does not write, so both
    // columns are read-only.
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 70).ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 300).ReadOnly = true;
    // The two columns the clerk types in stand out in pale yellow.
    const QColor editavel = StringToColor(QStringLiteral("14745341"));
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), 100).Color = editavel;
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), 100).Color = editavel;
    corpo->addWidget(DBGrid1, 1);

    EditPedido->OnExit = [this](QObject *) { EditPedidoExit(); };
    EditPedido->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3) {
            // A key set to zero counts as handled, so F3 goes no further than the search.
            key = 0;
            b_pedidoClick();
        }
    };
    b_pedido->OnClick = [this](QObject *) { b_pedidoClick(); };
    // Open from the start on no order: nothing is listed until one is chosen.
    Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(0);
    Q_Item_Pedido->Open();
    resize(640, 420);
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual()
{
    // The test keeps the pointer intact when it already refers to another instance.
    if (F_DevolucaoExportacaoProdutosManual == this)
        F_DevolucaoExportacaoProdutosManual = nullptr;
}

// Takes the first order returned, with no fixed order because the select has no ORDER BY, and runs
// it through the same check as a typed one. Without any order the field shows 0 and the list is
// left as it was.
void TF_DevolucaoExportacaoProdutosManual::FormShow()
{
    TF_Single_Form::FormShow();
    auto q = NovaConsulta(QStringList{QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO "),
                                      QStringLiteral(" WHERE SEQUENCIAL_PEDIDO IN ") + kEntregues + QStringLiteral(" ")});
    q->Open();
    if (q->IsEmpty()) {
        EditPedido->SetValue(0);
        return;
    }
    EditPedido->SetValue(q->Fields(0)->AsFloat());
    EditPedidoExit();
}

// Posts a row in edit or insert state, which makes AfterPost write it. In any other state it does
// nothing, so callers need not check first.
void TF_DevolucaoExportacaoProdutosManual::gravaPendente()
{
    if (Q_Item_Pedido->State() == TDataSetState::dsEdit || Q_Item_Pedido->State() == TDataSetState::dsInsert)
        Q_Item_Pedido->Post();
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit()
{
    // Comes before the early returns and before the query is closed, because the row being edited
    // still belongs to the order listed so far.
    gravaPendente();
    const double pedido = EditPedido->Value();
    if (pedido == 0)
        return;
    // Only an order the wizard handed over may have its shipped quantities typed in.
    auto q = NovaConsulta(QStringList{QStringLiteral("SELECT c.razao_social, (SELECT COUNT(*) FROM novra.clausula_in k WHERE k.chave = 0"),
                                      QStringLiteral("         AND k.numero = p.sequencial_pedido) entregue"),
                                      QStringLiteral("  FROM novra_ven.pedido p, novra_fin.cliente c "),
                                      QStringLiteral(" WHERE p.codigo_cliente = c.codigo_cliente AND p.sequencial_pedido = :sequencial_pedido")});
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q->Open();
    if (q->IsEmpty())
        return;
    // entregue counts the rows of key 0 with this order number: 0 means the order exists but is
    // not part of this return. Abort then raises a silent exception, so the item list is not
    // reopened.
    if (q->FieldByName(QStringLiteral("entregue"))->AsInteger() == 0) {
        MessageBox(QStringLiteral("Pedido não pertence à devolução em andamento!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    Label4->SetCaption(q->FieldByName(QStringLiteral("razao_social"))->AsString());
    // A changed parameter takes effect on the next open, hence close, set, open.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_Item_Pedido->Open();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick()
{
    SetActiveControl(EditPedido);
    // The search is limited by the same kEntregues subselect, so an order chosen here also meets
    // the membership test in EditPedidoExit.
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\"\n"
                       "  FROM novra_ven.pedido p, novra_fin.cliente c\n"
                       " WHERE p.codigo_cliente = c.codigo_cliente\n"
                       "   AND p.sequencial_pedido in ")
            + kEntregues,
        1, 1, 4, pgWordSearch);
    if (r.isNull() || !r.isValid())
        return;
    EditPedido->SetValue(r.toDouble());
    // Setting the value in code does not leave the field, so the check and the reopening are
    // called directly.
    EditPedidoExit();
}

// The base class decides first; the pending row is posted only if the form may really close.
void TF_DevolucaoExportacaoProdutosManual::FormCloseQuery(bool &canClose)
{
    TF_Single_Form::FormCloseQuery(canClose);
    if (canClose)
        gravaPendente();
}
