/*
 * Moves shipped boxes between an origin and a destination order, either of which may be in the
 * local database or behind the @MASTER link. Leaving an order field finds where that order is
 * kept, leaving a product field loads the side's box list, and the arrow buttons hand the chosen
 * rows to TransferirCaixas. That method relinks or copies the boxes, refreshes the order items and
 * keeps a movement record, all in one unit of work. The order must be entered before the product,
 * because the move relies on the link found for each side. The NF-e cancellation and its undo
 * drive the same steps from code, with the orders preset.
 */
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

// Set outside the constructor and cleared by the destructor. Methods that need the form on screen
// go through this pointer and fall back to the current object when it is null.
TF_ExportacaoProdutosExpedidos *F_ExportacaoProdutosExpedidos = nullptr;

namespace {

// These two texts mark where an order was found, and also fill the "tipo" column of the box list.
// A link that is still empty equals neither, and TransferirCaixas relies on that.
const QString kLocal = QStringLiteral("LOCAL");
const QString kRemoto = QStringLiteral("REMOTO");

// The result belongs to the caller. Every key of the map must be a parameter name of the
// statement.
std::unique_ptr<TQuery> abre(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// Runs a statement or PL/SQL block without a result; a failure comes back as an exception, which
// is what undoes the unit of work around it.
void executa(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// Every table of a statement over the link.
QString remoto(QString sql)
{
    // The word boundaries keep names apart: in novra_ven.item_pedido_lote the character after
    // item_pedido is "_", so the shorter name doesn't match inside the longer one. The look-ahead
    // (?!@) leaves a table alone that already has a link. A table that is to be read over the link
    // has to be in this list; names outside it are left unchanged.
    for (const char *t : {"novra_ven.item_pedido_lote", "novra_ven.item_pedido", "novra_ven.pedido", "novra_ven.produto", "novra_ven.composicao",
                          "novra_ven.grupo_produto", "novra_fin.cliente"})
        sql.replace(QRegularExpression(QStringLiteral("\\b%1\\b(?!@)").arg(QRegularExpression::escape(QString::fromLatin1(t))),
                                       QRegularExpression::CaseInsensitiveOption),
                    QString::fromLatin1(t) + QStringLiteral("@MASTER"));
    return sql;
}

// The same statement over the link; an installation without a master database answers nothing.
std::unique_ptr<TQuery> abreRemoto(const QString &sql, const QVariantMap &binds)
{
    try {
        return abre(remoto(sql), binds);
    } catch (const EDatabaseError &e) {
        // Oracle's 942 (table or view does not exist) and 2019 (database link not found) mean that
        // there is no master to ask. Any other error is a real failure and is passed on.
        if (e.ErrorCode() != 942 && e.ErrorCode() != 2019)
            throw;
        // Null stands for "no answer", so callers test the result with vazio before they touch it.
        return nullptr;
    }
}

// Treats a null result from abreRemoto like an empty one, which lets callers handle "no master"
// and "not found there" in one branch.
bool vazio(const std::unique_ptr<TQuery> &q) { return !q || q->IsEmpty(); }

void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// The client of an order; an invoiced origin only when it may give its boxes (an NF-e
// cancellation, or the returned order of a return).
QString clientePedido(bool destino, bool faturadaAdmitida)
{
    // Builds one text for both databases: the caller runs it locally first and then passes the
    // same text to abreRemoto.
    QString sql = QStringLiteral("SELECT /*PRG #6174*/ c.razao_social, p.codigo_empresa FROM novra_ven.pedido p, novra_fin.cliente c \n"
                                 " WHERE p.codigo_cliente = c.codigo_cliente AND p.sequencial_pedido = :sequencial_pedido");
    // A receiving order must be neither invoiced ('F') nor cancelled ('C'), whatever
    // faturadaAdmitida says. For an origin, the flag decides whether 'F' is refused; with the flag
    // set, no status condition is added.
    if (destino)
        sql += QStringLiteral("\n   AND p.situacao not in (") + QStringLiteral("'F','C'") + QStringLiteral(")");
    else if (!faturadaAdmitida)
        sql += QStringLiteral("\n   AND p.situacao <> 'F' ");
    return sql;
}

// Finds the product of a side, with its order item. A code of 0 means all products, because decode
// then compares the product code with itself; a code of 123 lets just product 123 through.
QString produtoPedido(bool externo)
{
    // The wider form keeps a product that isn't on the order: the left join gives it a null item
    // key. The order itself must still exist, or no row comes back.
    if (externo)
        return QStringLiteral("SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido FROM novra_ven.pedido p\n"
                              "  JOIN novra_ven.produto pr ON 1 = 1\n"
                              "  LEFT JOIN novra_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido AND i.sequencial_produto = pr.sequencial_produto\n"
                              " WHERE pr.codigo_produto      = decode(:codigo_produto,0,pr.codigo_produto,:codigo_produto)\n"
                              "   AND pr.sequencial_produto  = nvl(i.sequencial_produto,pr.sequencial_produto)\n"
                              "   AND p.sequencial_pedido    = :sequencial_pedido\n"
                              " ORDER BY i.sequencial_item_pedido");
    return QStringLiteral("SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido FROM novra_ven.produto pr, novra_ven.item_pedido i, novra_ven.pedido p\n"
                          " WHERE pr.codigo_produto     = decode(:codigo_produto,0,pr.codigo_produto,:codigo_produto)\n"
                          "   AND pr.sequencial_produto = i.sequencial_produto\n"
                          "   AND i.sequencial_pedido   = p.sequencial_pedido\n"
                          "   AND p.sequencial_pedido   = :sequencial_pedido\n"
                          " ORDER BY i.sequencial_item_pedido");
}

// Lists the order's products with the two flags that mark a composite product. Callers treat a 1
// in either flag as composite.
QString composicaoPedido(bool remota)
{
    const QString sql = QStringLiteral(
        "SELECT /*PRG #6174*/ PR.SEQUENCIAL_PRODUTO, PR.ROMANEIO_COMPOSICAO, NOVRA_MAT.COMPOSICAO_VIRTUAL%1(PR.CODIGO_MATERIAL) COMPOSICAO_VIRTUAL\n"
        "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    // The function name needs its link through the %1 placeholder, because remoto adds the link to
    // table names and not to functions.
    return remota ? remoto(sql.arg(QStringLiteral("@MASTER"))) : sql.arg(QString());
}

// Finds items whose product appears in GRUPO_PRODUTO, either as the product or as the one it
// substitutes. Callers just ask whether there is a row.
QString similarPedido(bool remota)
{
    const QString sql = QStringLiteral(
        "SELECT /*PRG #6174*/ I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_PRODUTO IN (SELECT G.SEQUENCIAL_PRODUTO FROM NOVRA_VEN.GRUPO_PRODUTO G)\n"
        "UNION\n"
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_PRODUTO IN (SELECT G.PRODUTO_SUBSTITUIDO FROM NOVRA_VEN.GRUPO_PRODUTO G)");
    return remota ? remoto(sql) : sql;
}

// The item of the receiving order for a box: one of its product, of a product it is a component
// of, or of a product with a component it is a component of.
QString itemDestino(bool remota)
{
    // An item key of 0 switches the restriction off, so any fitting item of the order may receive
    // the box; another value limits the search to that item. It is repeated in all three parts of
    // the UNION, as each has its own WHERE clause.
    const QString restricao = QStringLiteral("   AND ((:sequencial_item_pedido = 0) or (ip.sequencial_item_pedido = :sequencial_item_pedido))\n");
    // Three levels are searched: the product itself, its parent, and the parent of its parent.
    // ORDER BY 1 makes the outcome repeatable, since the caller takes the first row: with fitting
    // items 70 and 50, the box goes to 50, whichever level found it.
    const QString sql = QStringLiteral("SELECT /*PRG #6174*/ ip.sequencial_item_pedido FROM novra_ven.item_pedido ip\n"
                                       " WHERE ip.sequencial_pedido = :sequencial_pedido AND ip.sequencial_produto = :sequencial_produto_expedido\n")
        + restricao
        + QStringLiteral("UNION\n"
                         "SELECT ip.sequencial_item_pedido FROM novra_ven.item_pedido ip\n"
                         "  JOIN novra_ven.composicao c ON c.sequencial_produto = ip.sequencial_produto\n"
                         " WHERE ip.sequencial_pedido = :sequencial_pedido AND c.sequencial_produto_filho = :sequencial_produto_expedido\n")
        + restricao
        + QStringLiteral("UNION\n"
                         "SELECT ip.sequencial_item_pedido FROM novra_ven.item_pedido ip\n"
                         "  JOIN novra_ven.composicao c1 ON c1.sequencial_produto = ip.sequencial_produto\n"
                         "  JOIN novra_ven.composicao c2 ON c2.sequencial_produto = c1.sequencial_produto_filho\n"
                         " WHERE ip.sequencial_pedido = :sequencial_pedido AND c2.sequencial_produto_filho = :sequencial_produto_expedido\n")
        + restricao + QStringLiteral("ORDER BY 1");
    return remota ? remoto(sql) : sql;
}

// The copy of a box into the other database: a new key from the receiving side's sequence.
QString copiaCaixa(bool paraMaster)
{
    // The three names depend on the direction. The key has to come from the receiving side's
    // sequence, since a key of the sending side may already be in use there.
    const QString destino = paraMaster ? QStringLiteral("novra_ven.item_pedido_lote@MASTER") : QStringLiteral("novra_ven.item_pedido_lote");
    const QString origem = paraMaster ? QStringLiteral("novra_ven.item_pedido_lote") : QStringLiteral("novra_ven.item_pedido_lote@MASTER");
    const QString sequencia = paraMaster ? QStringLiteral("novra_ven.sq_item_pedido_lote.nextval@MASTER") : QStringLiteral("novra_ven.sq_item_pedido_lote.nextval");
    // What describes the box is copied: lot, weight, number, dates and quantity. What ties it to
    // records of its old side (current account, return date, reception item, output item) is set
    // to null, and the box starts as released under the current user. The copy doesn't remove the
    // source row; the caller deletes it afterwards.
    return QStringLiteral("INSERT /*PRG #6174*/ INTO %1 (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, numero_caixa, data_producao,\n"
                          "  sequencial_produto, sequencial_conta_corrente, quantidade, data_movimentacao, peso_embalagem, data_devolucao,\n"
                          "  id_item_recepcao_produto, distribuido, id_item_saida_produto, conta_corrente_cancelada, liberado, id_lote_validade,\n"
                          "  usuario_criacao, id_item_prateleira, codigo_almoxarifado)\n"
                          "SELECT %3, :seq_item_pedido_destino, id_lote, peso, numero_caixa, data_producao,\n"
                          "  sequencial_produto, null, quantidade, data_movimentacao, peso_embalagem, null,\n"
                          "  null, distribuido, null, null, 1, id_lote_validade,\n"
                          "  USER, id_item_prateleira, codigo_almoxarifado\n"
                          "  FROM %2 WHERE id_item_pedido_lote = :id_item_pedido_lote")
        .arg(destino, origem, sequencia);
}

// The boxes a move from one order to another recorded and no move back cancelled.
const QString kRegistradas = QStringLiteral("SELECT C.NUMERO_CAIXA FROM NOVRA_VEN.CONTROLE_ETIQUETA C\n"
                                            " WHERE C.SEQUENCIAL_PEDIDO_ORIGEM = :ORIGEM AND C.SEQUENCIAL_PEDIDO_DESTINO = :DESTINO");

// Box numbers recorded for one direction between two orders. The direction matters: a record from
// 100 to 200 isn't found when asking from 200 to 100.
QStringList caixasRegistradas(double origem, double destino)
{
    auto q = abre(kRegistradas, {{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("DESTINO"), destino}});
    QStringList caixas;
    for (q->First(); !q->Eof(); q->Next())
        caixas << q->Fields(0)->AsString();
    return caixas;
}

}  // namespace

// The statement of a side's box list. The product filter applies to the product of the order item,
// while the product shown is the box's own. A box of a component is therefore listed under the
// code of the composite item it was shipped for.
QString TF_ExportacaoProdutosExpedidos::TextoLista(bool remota)
{
    const QString sql = QStringLiteral(
                            "SELECT /*PRG #6174*/ '%1' tipo, l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, l.sequencial_produto,\n"
                            "       l.peso, l.data_producao, l.quantidade,\n"
                            "       substr(TO_CHAR(pr.codigo_produto,'00000000') ||' - ' || pr.descricao, 0, 250) produto,\n"
                            "       i.sequencial_produto produto_pedido, l.sequencial_produto produto_expedido,\n"
                            "       (select max(nvl(it.sif,le.codigo_sif)) from novra_pcp.lote_entrada le\n"
                            "          left join novra_pcp.item_tabela_pcp it on it.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
                            "         where le.numero_caixa = l.numero_caixa) codigo_SIF\n"
                            "  FROM novra_ven.item_pedido_lote l, novra_ven.item_pedido i, novra_ven.produto p, novra_ven.produto pr\n"
                            " WHERE l.sequencial_produto     = pr.sequencial_produto\n"
                            "   AND l.sequencial_item_pedido = i.sequencial_item_pedido\n"
                            "   AND i.sequencial_pedido      = :sequencial_pedido\n"
                            "   AND i.sequencial_produto     = p.sequencial_produto\n"
                            "   AND p.codigo_produto         = decode(:codigo_produto,0, p.codigo_produto, :codigo_produto)\n"
                            " ORDER BY l.numero_caixa, l.id_item_pedido_lote")
                            .arg(remota ? kRemoto : kLocal);
    // With a remote order, the order, item, product and box tables are read over the link. Both
    // forms take the same two parameters, so the callers bind them alike.
    return remota ? remoto(sql) : sql;
}

// Builds the form in code: the origin side, the column of arrow buttons and the destination side,
// then the event handlers. The handlers are attached last because they use the controls and
// queries of both sides.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    SetCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    auto *corpo = new QHBoxLayout(Panel_Client);

    // Builds one side of the form. The pointers are passed by reference, so the lambda fills the
    // form's own members; called once per side, it keeps both sides alike in layout and columns.
    auto lado = [this, corpo](const QString &titulo, const QString &sufixo, TNumEdit *&pedidoEdit, TSpeedButton *&psqPedido, TLabel *&lblPedido,
                              TNumEdit *&itemEdit, TSpeedButton *&psqItem, TLabel *&lblItem, TcxGrid *&grid, TcxGridDBTableView *&view, TQuery *&q,
                              TDataSource *&ds, const char *nomes[6]) {
        auto *grupo = new QGroupBox(titulo, Panel_Client);
        auto *g = new QGridLayout(grupo);
        pedidoEdit = new TNumEdit(grupo);
        pedidoEdit->setObjectName(QString::fromLatin1(nomes[0]));
        pedidoEdit->SetDecimals(0);
        // Order numbers are identifiers, so they are shown without decimals or thousands
        // separators: 123456, not 123.456.
        pedidoEdit->ShowSeparator = false;
        psqPedido = new TSpeedButton(grupo, QStringLiteral("..."));
        psqPedido->setObjectName(QString::fromLatin1(nomes[1]));
        lblPedido = new TLabel(grupo, QStringLiteral("-"));
        lblPedido->setObjectName(QString::fromLatin1(nomes[2]));
        itemEdit = new TNumEdit(grupo);
        itemEdit->setObjectName(QString::fromLatin1(nomes[3]));
        itemEdit->SetDecimals(0);
        itemEdit->ShowSeparator = false;
        psqItem = new TSpeedButton(grupo, QStringLiteral("..."));
        psqItem->setObjectName(QString::fromLatin1(nomes[4]));
        lblItem = new TLabel(grupo, QStringLiteral("<Todos>"));
        lblItem->setObjectName(QString::fromLatin1(nomes[5]));
        g->addWidget(new TLabel(grupo, QStringLiteral("Pedido")), 0, 0);
        g->addWidget(pedidoEdit, 0, 1);
        g->addWidget(psqPedido, 0, 2);
        g->addWidget(lblPedido, 0, 3);
        g->addWidget(new TLabel(grupo, QStringLiteral("Produto")), 1, 0);
        g->addWidget(itemEdit, 1, 1);
        g->addWidget(psqItem, 1, 2);
        g->addWidget(lblItem, 1, 3);
        g->setColumnStretch(3, 1);
        // The query and the data source are owned by the form, not by the group box, so they last
        // as long as the members that point to them.
        q = new TQuery(this);
        q->setObjectName(QStringLiteral("Q_") + sufixo);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        ds = new TDataSource(this);
        ds->SetDataSet(q);
        grid = new TcxGrid(grupo);
        grid->setObjectName(QStringLiteral("cxGrid") + sufixo);
        view = grid->AddView();
        view->setObjectName(QStringLiteral("cxGrid%1DBTableView1").arg(sufixo));
        view->ReadOnly = true;
        // Allows several rows to be picked with Ctrl or Shift, and selects whole rows;
        // TransferirCaixas reads its boxes from the selected rows.
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->AddColumn(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"), 90);
        view->AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 260);
        view->AddColumn(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"), 90);
        view->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 70);
        view->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 50);
        view->AddColumn(QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF"), 50);
        // More than information for the user: TransferirCaixas reads the key of each selected box
        // from this column, so it has to stay in the view.
        view->AddColumn(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("Seq Item Lote"), 80);
        view->SetDataSource(ds);
        g->addWidget(grid, 2, 0, 1, 4);
        g->setRowStretch(2, 1);
        corpo->addWidget(grupo, 1);
        return grupo;
    };
    // The order of the names is fixed by the lambda: order field, order search, client label,
    // product field, product search, product label.
    const char *origem[6] = {"nedtPedOrigem", "btnPsqPedOrigem", "lblPedidoOrigem", "Edt_ItemOrigem", "b_item_origem", "lb_ItemOrigem"};
    Panel4 = lado(QStringLiteral(" Origem "), QStringLiteral("Origem"), nedtPedOrigem, btnPsqPedOrigem, lblPedidoOrigem, Edt_ItemOrigem, b_item_origem, lb_ItemOrigem,
         cxGridOrigem, cxGridOrigemDBTableView1, Q_Origem, DS_Origem, origem);

    Panel5 = new QWidget(Panel_Client);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *meio = new QVBoxLayout(Panel5);
    meio->addStretch(1);
    auto botao = [this, meio](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new TSpeedButton(Panel5, texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // The buttons start disabled and are released by HabilitarBotoesTransferencia once both
        // lists are open.
        b->setEnabled(false);
        meio->addWidget(b);
        return b;
    };
    btnOrigemDestino = botao("btnOrigemDestino", QStringLiteral(">"), QStringLiteral("Insere o registro selecionado"));
    btnOrigemDestinoTodos = botao("btnOrigemDestinoTodos", QStringLiteral(">>"), QStringLiteral("Insere todos registros"));
    btnDestinoOrigem = botao("btnDestinoOrigem", QStringLiteral("<"), QStringLiteral("Retorna o registro selecionado"));
    btnDestinoOrigemTodos = botao("btnDestinoOrigemTodos", QStringLiteral("<<"), QStringLiteral("Retorna todos registros"));
    meio->addStretch(1);
    corpo->addWidget(Panel5);

    const char *destino[6] = {"nedtPedDestino", "btnPsqPedDestino", "lblPedidoDestino", "Edt_ItemDestino", "b_item_destino", "Lb_ItemDestino"};
    Panel3 = lado(QStringLiteral(" Destino "), QStringLiteral("Destino"), nedtPedDestino, btnPsqPedDestino, lblPedidoDestino, Edt_ItemDestino, b_item_destino,
         Lb_ItemDestino, cxGridDestino, cxGridDestinoDBTableView1, Q_Destino, DS_Destino, destino);

    // F3 in a field presses the search button beside it. Setting key to 0 marks the key as
    // handled, so it isn't processed any further.
    auto f3 = [](TSpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3) {
                key = 0;
                b->Click();
            }
        };
    };
    nedtPedOrigem->OnKeyDown = f3(btnPsqPedOrigem);
    nedtPedDestino->OnKeyDown = f3(btnPsqPedDestino);
    Edt_ItemOrigem->OnKeyDown = f3(b_item_origem);
    Edt_ItemDestino->OnKeyDown = f3(b_item_destino);
    // Leaving a field is what validates it. The searches and the cancellation call the same Exit
    // methods directly, so typed, picked and preset values all pass the same checks.
    nedtPedOrigem->OnExit = [this](QObject *) { nedtPedOrigemExit(); };
    nedtPedDestino->OnExit = [this](QObject *) { nedtPedDestinoExit(); };
    Edt_ItemOrigem->OnExit = [this](QObject *) { Edt_ItemOrigemExit(); };
    Edt_ItemDestino->OnExit = [this](QObject *) { Edt_ItemDestinoExit(); };
    btnPsqPedOrigem->OnClick = [this](QObject *) { btnPsqPedOrigemClick(); };
    btnPsqPedDestino->OnClick = [this](QObject *) { btnPsqPedDestinoClick(); };
    b_item_origem->OnClick = [this](QObject *) { b_item_origemClick(); };
    b_item_destino->OnClick = [this](QObject *) { b_item_destinoClick(); };
    btnOrigemDestino->OnClick = [this](QObject *) { btnOrigemDestinoClick(); };
    btnOrigemDestinoTodos->OnClick = [this](QObject *) { btnOrigemDestinoTodosClick(); };
    btnDestinoOrigem->OnClick = [this](QObject *) { btnDestinoOrigemClick(); };
    btnDestinoOrigemTodos->OnClick = [this](QObject *) { btnDestinoOrigemTodosClick(); };
    // Both queries get the same handlers, because opening, scrolling or closing either list can
    // change which direction is possible.
    for (TQuery *q : {Q_Origem, Q_Destino}) {
        q->AfterOpen = [this](TDataSet *ds) {
            // The columns exist once the query is open, so the weight format is set after each
            // opening; FindField answers null instead of raising an error when the column is
            // absent.
            if (TField *f = ds->FindField(QStringLiteral("PESO")))
                f->DisplayFormat = QStringLiteral("##,###,##0.0");
            HabilitarBotoesTransferencia();
        };
        q->AfterScroll = [this](TDataSet *) { HabilitarBotoesTransferencia(); };
        q->AfterClose = [this](TDataSet *) { HabilitarBotoesTransferencia(); };
    }
    resize(1100, 600);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos()
{
    // Clears the global if it points to this object; a second instance being destroyed must not
    // wipe out the pointer to the first.
    if (F_ExportacaoProdutosExpedidos == this)
        F_ExportacaoProdutosExpedidos = nullptr;
}

// Tests the form in the global pointer, not this object, and gives false when there is none.
bool TF_ExportacaoProdutosExpedidos::mostrando() const { return F_ExportacaoProdutosExpedidos && F_ExportacaoProdutosExpedidos->isVisible(); }

void TF_ExportacaoProdutosExpedidos::foca(QWidget *w)
{
    // Skips the focus when the control is disabled or the form isn't on screen, as in the undo,
    // which runs the form without opening it. A focus that still fails is ignored, so it can't
    // break off the validation around it.
    if (!w->isEnabled() || !mostrando())
        return;
    try {
        SetActiveControl(w);
    } catch (...) {
    }
}

// Puts the form in its ordinary mode, with no return and no cancellation under way. A caller
// changes the mode after the form has been created.
void TF_ExportacaoProdutosExpedidos::FormCreate()
{
    TF_Single_Form::FormCreate();
    executandoDevolucao = false;
    vFinalizadaTransferencia = false;
    executandoCancelamentoNFe = false;
    vSimilarComposicao = true;
    nTodos = 0;
}

// Completes orders that were set before the form opened: their Exit methods find the client and
// the database, and the fields are then locked so that the user can't switch to other orders.
// Fields still at 0 stay open for typing.
void TF_ExportacaoProdutosExpedidos::FormShow()
{
    TF_Single_Form::FormShow();
    for (TSpeedButton *b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    if (nedtPedOrigem->Value() != 0) {
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->Value() != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    // The automatic part of a cancellation starts here, after both orders have been resolved. An
    // undo skips it, because DesfazerTransferenciaPedidoOrigemDestino does its own steps.
    if (executandoCancelamentoNFe && !vDesfazerTransferenciaPedido)
        ramoCancelamento();
}

// Works out whether a cancellation moved everything, and leaves the answer in
// vFinalizadaTransferencia. Outside a cancellation, or without an origin order, the answer stays
// false.
void TF_ExportacaoProdutosExpedidos::FormClose(TCloseAction &action)
{
    TF_Single_Form::FormClose(action);
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || nedtPedOrigem->Value() <= 0)
        return;
    if (!vSimilarComposicao) {
        // For plain products one reading of the whole order is enough: no box left in the origin
        // means complete.
        abreOrigemTodos();
        vFinalizadaTransferencia = Q_Origem->IsEmpty();
        return;
    }
    // Product by product: complete only when the order has items and none has a box left.
    auto produtos = abre(QStringLiteral(" SELECT p.codigo_produto,\n        p.descricao\n  FROM novra_ven.item_pedido i,\n       novra_ven.produto p\n"
                                        " WHERE p.sequencial_produto = i.sequencial_produto\n   AND i.sequencial_pedido = :sequencial_pedido"),
                         {{QStringLiteral("sequencial_pedido"), nedtPedOrigem->Value()}});
    // An order without items gives false at once, and the first product that still has boxes ends
    // the loop.
    vFinalizadaTransferencia = !produtos->IsEmpty();
    Edt_ItemOrigem->setEnabled(true);
    for (produtos->First(); !produtos->Eof() && vFinalizadaTransferencia; produtos->Next()) {
        // Each code goes through the ordinary Exit method, which loads that product's list. Code 0
        // would not do here: escolheProduto refuses "all products" for an order with composite or
        // similar ones.
        Edt_ItemOrigem->SetValue(produtos->Fields(0)->AsFloat());
        Edt_ItemOrigemExit();
        vFinalizadaTransferencia = Q_Origem->IsEmpty();
    }
}

// Every box of the origin order, wherever the order lives.
void TF_ExportacaoProdutosExpedidos::abreOrigemTodos()
{
    Q_Origem->Close();
    // Relies on link_PedidoOrigem as nedtPedOrigemExit left it. Product code 0 in the statement
    // selects the boxes of all products.
    Q_Origem->SQL.SetText(TextoLista(link_PedidoOrigem == kRemoto));
    Q_Origem->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(nedtPedOrigem->Value());
    Q_Origem->ParamByName(QStringLiteral("codigo_produto"))->SetAsFloat(0);
    Q_Origem->Open();
}

// ---- The NF-e cancellation ----------------------------------------------------------------------

bool TF_ExportacaoProdutosExpedidos::PossuiComposicao(double pedido)
{
    // Reads the local database and stops at the first composite product; an order without items
    // gives false.
    auto comp = abre(composicaoPedido(false), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    for (comp->First(); !comp->Eof(); comp->Next())
        if (comp->FieldByName(QStringLiteral("ROMANEIO_COMPOSICAO"))->AsInteger() == 1
            || comp->FieldByName(QStringLiteral("COMPOSICAO_VIRTUAL"))->AsInteger() == 1)
            return true;
    return false;
}

bool TF_ExportacaoProdutosExpedidos::PossuiSimilar(double pedido)
{
    return !abre(similarPedido(false), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}})->IsEmpty();
}

// Entry point of the cancellation: presets both orders, decides between the automatic and the
// manual way, and opens the form. If either key is 0 nothing happens and the flags stay as they
// were.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->SetValue(AOrigem);
    Edt_ItemOrigem->SetValue(0);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemDestino->SetValue(0);
    // True means that the boxes have to be moved product by product. It is worked out before the
    // form opens, as both FormShow and FormClose choose their path by it.
    vSimilarComposicao = PossuiComposicao(AOrigem) || PossuiSimilar(AOrigem);
    // During an undo the form isn't opened, and the caller goes on with its own steps. Otherwise
    // ShowModal leads through FormShow to ramoCancelamento.
    if (!vDesfazerTransferenciaPedido)
        (F_ExportacaoProdutosExpedidos ? F_ExportacaoProdutosExpedidos : this)->ShowModal();
}

// Plain products move all at once as the form opens, and the form is left locked; composite or
// similar ones are moved by hand, product by product.
void TF_ExportacaoProdutosExpedidos::ramoCancelamento()
{
    if (!vSimilarComposicao) {
        // Leaving the field with product 0, as the caller preset it, loads all boxes of the origin
        // order.
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit();
        btnOrigemDestinoTodos->setEnabled(true);
        // An empty origin is skipped, because TransferirCaixas would refuse it with an error box.
        // The click asks no question here, since a cancellation is under way.
        if (Q_Origem->Active() && !Q_Origem->IsEmpty())
            btnOrigemDestinoTodosClick();
        Edt_ItemDestino->setEnabled(true);
        // Loaded after the move, so that the list shows the boxes in their new order.
        // TransferirCaixas copes with the list being closed until then.
        Edt_ItemDestinoExit();
    }
    // One flag sets both cases: with plain products everything is locked because the work is done,
    // and with composite or similar ones it is opened for the user to work with.
    for (QWidget *w : std::initializer_list<QWidget *>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino, Panel4, Panel3, Panel5,
                                                       btnDestinoOrigemTodos, btnDestinoOrigem, btnOrigemDestinoTodos, b_item_origem, b_item_destino})
        w->setEnabled(vSimilarComposicao);
    // Locked in both cases, as the pair of orders is given by the cancellation and must not be
    // changed by a search.
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

// Takes a transfer back. Plain products are returned here without asking; for composite or similar
// ones the method checks whether the user has already returned them. True means that the
// cancellation may go on, and this includes the case of a zero key, where there is nothing to
// undo.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return true;
    // Has to be set before SetarPedidoOrigemDestino, which would otherwise open the form and wait
    // for the user, and before FormShow, which would otherwise run the forward move.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // An earlier FormShow or ramoCancelamento may have left these fields disabled. FormShow below
    // locks the order fields again once it has resolved them.
    for (TNumEdit *e : {nedtPedOrigem, Edt_ItemOrigem, nedtPedDestino, Edt_ItemDestino})
        e->setEnabled(true);
    nedtPedOrigem->SetValue(AOrigem);
    Edt_ItemOrigem->SetValue(0);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemDestino->SetValue(0);
    (F_ExportacaoProdutosExpedidos ? F_ExportacaoProdutosExpedidos : this)->FormShow();
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        // Both lists are loaded for all products: the destination to pick rows from, the origin as
        // the receiving list that is refreshed after the move.
        Edt_ItemOrigemExit();
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestinoExit();
        // Only the boxes this transfer recorded: the destination's own boxes stay with it.
        const QStringList registradas = caixasRegistradas(AOrigem, ADestino);
        TcxGridDBTableView *v = cxGridDestinoDBTableView1;
        v->clearSelection();
        const int col = v->ColumnIndex(QStringLiteral("NUMERO_CAIXA"));
        bool alguma = false;
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (registradas.contains(v->ViewCellValue(r, col).toString())) {
                // Adds the row to the selection without dropping earlier ones. If boxes 10 and 11
                // were recorded and the destination also has 12 of its own, rows 10 and 11 are
                // selected and 12 stays.
                v->selectionModel()->select(v->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                alguma = true;
            }
        btnDestinoOrigemTodos->setEnabled(true);
        nTodos = 0;
        // With nothing selected, TransferirCaixas would stop with an error box, so the call is
        // left out and the undo counts as done. The last argument must be false: true would select
        // the whole list and take the destination's own boxes too.
        if (alguma)
            TransferirCaixas(cxGridDestinoDBTableView1, cxGridOrigemDBTableView1, ADestino, AOrigem, nSeqItemPedidoOrigem, link_PedidoDestino,
                             link_PedidoOrigem, false);
        return true;
    }
    // Looks for recorded boxes that are still in the destination. A box moved back loses its
    // record in RemoverControleEtiquetaRetorno, so with 10 and 11 recorded and 10 returned, just
    // 11 is found, and the answer is false.
    auto restam = abre(QStringLiteral("SELECT 1\n  FROM NOVRA_VEN.ITEM_PEDIDO_LOTE T,\n       NOVRA_VEN.ITEM_PEDIDO I\n"
                                      " WHERE T.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n   AND I.SEQUENCIAL_PEDIDO      = :SEQUENCIAL_PEDIDO\n"
                                      "   AND T.NUMERO_CAIXA IN (")
                           + kRegistradas + QStringLiteral(")"),
                       {{QStringLiteral("SEQUENCIAL_PEDIDO"), ADestino}, {QStringLiteral("ORIGEM"), AOrigem}, {QStringLiteral("DESTINO"), ADestino}});
    if (!restam->IsEmpty()) {
        erro(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de "
                            "Destino! Por favor, clique novamente em ")
             + QStringLiteral("\"Transferência Expedição\"") + QStringLiteral(" de todos os Pedidos de Destino"));
        return false;
    }
    return true;
}

// ---- A: the orders ------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit()
{
    // Leaving the field again with the same number does no new search and keeps the open list. A
    // new number is looked up locally first, then over the link.
    const double numero = nedtPedOrigem->Value();
    if (numero == 0) {
        lblPedidoOrigem->SetCaption(QStringLiteral("-"));
    } else if (numero != pedidoOrigemAntigo) {
        // The old list and link belong to the previous order. They are dropped before the search,
        // so a failed search can't leave them paired with the new number.
        Q_Origem->Close();
        link_PedidoOrigem.clear();
        // An invoiced origin is admitted in a cancellation, and in a return for the returned order
        // alone; another invoiced order typed during a return is refused.
        const QString sql = clientePedido(false, executandoCancelamentoNFe || (executandoDevolucao && numero == pedidoDevolvido));
        auto q = abre(sql, {{QStringLiteral("sequencial_pedido"), numero}});
        if (!q->IsEmpty()) {
            lblPedidoOrigem->SetCaption(q->Fields(0)->AsString());
            link_PedidoOrigem = kLocal;
        } else {
            auto r = abreRemoto(sql, {{QStringLiteral("sequencial_pedido"), numero}});
            if (vazio(r)) {
                lblPedidoOrigem->SetCaption(QString());
                erro(QStringLiteral("Pedido Inexistente ou já Faturado!"));
                if (nedtPedOrigem->isEnabled()) {
                    try {
                        SetActiveControl(nedtPedOrigem);
                    } catch (...) {
                    }
                }
                // Leaves before the number is remembered below, so the next exit searches again
                // instead of taking the refused number as checked.
                Abort();
            }
            lblPedidoOrigem->SetCaption(r->Fields(0)->AsString());
            // From here on the link decides which of the four kinds of move TransferirCaixas makes
            // for this order.
            link_PedidoOrigem = kRemoto;
        }
    }
    pedidoOrigemAntigo = numero;
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit()
{
    // Mirrors the origin's check, with the stricter status rule for a receiving order and one more
    // test: the two orders must differ.
    const double numero = nedtPedDestino->Value();
    if (numero == 0) {
        lblPedidoDestino->SetCaption(QStringLiteral("-"));
    } else if (numero != pedidoDestinoAntigo) {
        Q_Destino->Close();
        link_PedidoDestino.clear();
        const QString sql = clientePedido(true, executandoCancelamentoNFe);
        auto q = abre(sql, {{QStringLiteral("sequencial_pedido"), numero}});
        if (!q->IsEmpty()) {
            lblPedidoDestino->SetCaption(q->Fields(0)->AsString());
            link_PedidoDestino = kLocal;
        } else {
            auto r = abreRemoto(sql, {{QStringLiteral("sequencial_pedido"), numero}});
            if (vazio(r)) {
                lblPedidoDestino->SetCaption(QString());
                erro(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
                foca(nedtPedDestino);
                Abort();
            }
            lblPedidoDestino->SetCaption(r->Fields(0)->AsString());
            link_PedidoDestino = kRemoto;
        }
    }
    // Tested on each exit, also when the number is unchanged, because the origin may have been
    // changed to the same order in the meantime.
    if (numero == nedtPedOrigem->Value()) {
        erro(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
        foca(nedtPedDestino);
        Abort();
    }
    // Remembered after both checks have passed, so a refused number is examined again the next
    // time.
    pedidoDestinoAntigo = numero;
}

// ---- B: order searches -----------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::pesquisaPedido(bool origem)
{
    // Offers orders to choose from, then runs the field's Exit method on the choice. In a
    // cancellation the origin search also lists invoiced orders, in line with what
    // nedtPedOrigemExit accepts.
    TNumEdit *campo = origem ? nedtPedOrigem : nedtPedDestino;
    foca(campo);
    QString sql;
    if (origem)
        sql = QStringLiteral("SELECT /*PRG #6174*/ p.sequencial_pedido \"Pedido\", p.numero_pedido \"Nr. Pedido\", p.data_emissao \"Data Emissão\",\n"
                             "       c.razao_social \"Cliente\" FROM novra_ven.pedido p JOIN novra_fin.cliente c ON c.codigo_cliente = p.codigo_cliente")
            + (executandoCancelamentoNFe ? QString() : QStringLiteral("\n WHERE NVL(p.situacao, ' ') <> 'F'"));
    else
        sql = QStringLiteral("SELECT /*PRG #6174*/ p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\"\n"
                             "  FROM novra_ven.pedido p JOIN novra_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
                             " WHERE NVL(p.situacao, ' ') <> 'F'");
    const QVariant r = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch);
    // A null answer means that nothing was picked; the field and its list stay as they are.
    if (r.isNull())
        return;
    campo->SetValue(r.toDouble());
    if (origem)
        nedtPedOrigemExit();
    else
        nedtPedDestinoExit();
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick() { pesquisaPedido(true); }
void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick() { pesquisaPedido(false); }

// ---- C: the product of a side and its list ----------------------------------------------------

void TF_ExportacaoProdutosExpedidos::escolheProduto(bool origem)
{
    // One method serves both sides: it checks the product code, notes the order item and loads the
    // box list. The reference to the item member lets the code below write to the right side.
    TNumEdit *pedidoEdit = origem ? nedtPedOrigem : nedtPedDestino;
    TNumEdit *itemEdit = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    TLabel *rotulo = origem ? lb_ItemOrigem : Lb_ItemDestino;
    TQuery *lista = origem ? Q_Origem : Q_Destino;
    double &item = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    const double pedido = pedidoEdit->Value();
    if (pedido == 0)
        return;
    const double codigo = itemEdit->Value();
    const QVariantMap binds{{QStringLiteral("codigo_produto"), codigo}, {QStringLiteral("sequencial_pedido"), pedido}};
    bool remota = false;
    // The destination uses the wider query, which accepts a product that the order has no item
    // for, for instance a component. The origin's product has to be on the order.
    auto q = abre(produtoPedido(!origem), binds);
    if (q->IsEmpty()) {
        q = abreRemoto(produtoPedido(false), binds);
        // The list is read from the database that answered here. The remote search runs only when
        // the local one gives no row.
        remota = true;
        if (vazio(q)) {
            rotulo->SetCaption(QString());
            erro(QStringLiteral("Item Pedido inexistente!"));
            if (itemEdit->isEnabled()) {
                try {
                    SetActiveControl(itemEdit);
                } catch (...) {
                }
            }
            Abort();
        }
    }
    if (codigo != 0) {
        rotulo->SetCaption(q->Fields(0)->AsString());
        // The key limits which item may receive boxes. A destination product without an item of
        // its own gives null, read as 0, and itemDestino then searches the whole order.
        item = q->Fields(1)->AsFloat();
    } else {
        // "All products" is refused for an origin with composite or similar products, since a box
        // may then fit more than one item and the user has to name the destination item. The
        // destination has no such limit.
        if (origem) {
            // Clears the label, shows the message, returns to the field and stops with Abort, so
            // the list below isn't opened.
            auto falha = [&](const QString &texto) {
                rotulo->SetCaption(QString());
                erro(texto);
                if (itemEdit->isEnabled()) {
                    try {
                        SetActiveControl(itemEdit);
                    } catch (...) {
                    }
                }
                Abort();
            };
            auto comp = abre(composicaoPedido(remota), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
            for (comp->First(); !comp->Eof(); comp->Next())
                if (comp->FieldByName(QStringLiteral("ROMANEIO_COMPOSICAO"))->AsInteger() == 1
                    || comp->FieldByName(QStringLiteral("COMPOSICAO_VIRTUAL"))->AsInteger() == 1)
                    falha(QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
            if (!abre(similarPedido(remota), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}})->IsEmpty())
                falha(QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
        }
        rotulo->SetCaption(QStringLiteral("<Todos>"));
        // 0 stands for no particular item, the value with which itemDestino drops its restriction.
        item = 0;
    }
    // Closed before the text and parameters change, as the statement may switch between its local
    // and its remote form.
    lista->Close();
    lista->SQL.SetText(TextoLista(remota));
    lista->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    lista->ParamByName(QStringLiteral("codigo_produto"))->SetAsFloat(codigo);
    lista->Open();
    if (origem)
        foca(nedtPedDestino);
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit() { escolheProduto(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit() { escolheProduto(false); }

// ---- D: product searches ----------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::pesquisaProduto(bool origem)
{
    // Offers the products of the side's order and treats the choice as if it had been typed.
    TNumEdit *campo = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    foca(campo);
    const double pedido = (origem ? nedtPedOrigem : nedtPedDestino)->Value();
    // The search takes a finished text without parameters, so the order key is written into it.
    // Format 'f' with 0 decimals keeps a large key from appearing with an exponent.
    const QString sql = QStringLiteral("SELECT /*PRG #6174*/ pr.codigo_produto \"Produto\", pr.descricao \"Descrição\"\n"
                                       "  FROM novra_ven.item_pedido i JOIN novra_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
                                       " WHERE i.sequencial_pedido = %1")
                            .arg(QString::number(pedido, 'f', 0));
    const QVariant r = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch);
    if (r.isNull())
        return;
    campo->SetValue(r.toDouble());
    escolheProduto(origem);
}

void TF_ExportacaoProdutosExpedidos::b_item_origemClick() { pesquisaProduto(true); }
void TF_ExportacaoProdutosExpedidos::b_item_destinoClick() { pesquisaProduto(false); }

// ---- E: buttons -------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::HabilitarBotoesTransferencia()
{
    // A direction is open when its sending list has a box and the receiving list is open, even if
    // that one is empty: a new order has no boxes yet. Without the second condition the user could
    // move boxes before choosing where to.
    const bool origem = Q_Origem->Active() && !Q_Origem->IsEmpty() && Q_Destino->Active();
    const bool destino = Q_Destino->Active() && !Q_Destino->IsEmpty() && Q_Origem->Active();
    btnOrigemDestino->setEnabled(origem);
    btnOrigemDestinoTodos->setEnabled(origem);
    btnDestinoOrigem->setEnabled(destino);
    btnDestinoOrigemTodos->setEnabled(destino);
}

namespace {

// Asks before a move started by a button; any answer but "Yes" leaves both orders untouched.
bool confirma(bool todas)
{
    const QString texto = todas
                              ? QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")
                              : QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?");
    return MessageBox(texto, QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick()
{
    // nTodos notes the kind of move: 0 for selected boxes, 1 for all to the destination, 2 for all
    // back to the origin.
    nTodos = 0;
    if (!confirma(false))
        return;
    TransferirCaixas(cxGridOrigemDBTableView1, cxGridDestinoDBTableView1, nedtPedOrigem->Value(), nedtPedDestino->Value(), nSeqItemPedidoDestino,
                     link_PedidoOrigem, link_PedidoDestino, false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick()
{
    nTodos = 1;
    // A cancellation moves the boxes without a question, as it started the move itself; thanks to
    // the order of the condition, the box isn't even shown.
    if (!executandoCancelamentoNFe && !confirma(true))
        return;
    TransferirCaixas(cxGridOrigemDBTableView1, cxGridDestinoDBTableView1, nedtPedOrigem->Value(), nedtPedDestino->Value(), nSeqItemPedidoDestino,
                     link_PedidoOrigem, link_PedidoDestino, true);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick()
{
    nTodos = 0;
    if (!confirma(false))
        return;
    // The way back uses the same method with both sides exchanged: lists, orders and links, with
    // the origin's item as the receiving one.
    TransferirCaixas(cxGridDestinoDBTableView1, cxGridOrigemDBTableView1, nedtPedDestino->Value(), nedtPedOrigem->Value(), nSeqItemPedidoOrigem,
                     link_PedidoDestino, link_PedidoOrigem, false);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick()
{
    nTodos = 2;
    if (!executandoCancelamentoNFe && !confirma(true))
        return;
    TransferirCaixas(cxGridDestinoDBTableView1, cxGridOrigemDBTableView1, nedtPedDestino->Value(), nedtPedOrigem->Value(), nSeqItemPedidoOrigem,
                     link_PedidoDestino, link_PedidoOrigem, true);
}

// ---- F: the move ------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::TransferirCaixas(TcxGridDBTableView *ListaDe, TcxGridDBTableView *ListaPara, double PedidoDe, double PedidoPara,
                                                      double ItemPara, const QString &LinkDe, const QString &LinkPara, bool Todos)
{
    // The cast needs both views to be bound to a TQuery, as the constructor does for each side.
    auto *fonte = static_cast<TQuery *>(ListaDe->DataSource()->DataSet());
    auto *alvo = static_cast<TQuery *>(ListaPara->DataSource()->DataSet());
    // A list not chosen yet has no statement to open again (the cancellation moves before the
    // destination list is opened).
    const bool alvoAberto = alvo->Active();
    auto reabreAlvo = [alvo, alvoAberto] {
        if (!alvoAberto)
            return;
        alvo->Close();
        alvo->Open();
    };
    // List 1 collects the items boxes leave and list 2 the items they reach. Both are emptied
    // first, or items from an earlier move would be recalculated as well.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    if (!fonte->Active() || fonte->IsEmpty()) {
        // An undo may find nothing to return, which is no error there; a user's click on an empty
        // list is.
        if (vDesfazerTransferenciaPedido)
            return;
        erro(QStringLiteral("Nenhum Registro encontrado para transferir !"));
        Abort();
    }
    // Once the origin is narrowed to one product, the destination must name one too, so that
    // composite and similar products go to the item the user means.
    if (Edt_ItemOrigem->Value() != 0 && Edt_ItemDestino->Value() == 0) {
        erro(QStringLiteral("Selecione o item de destino!"));
        Abort();
    }
    if (Todos)
        ListaDe->selectAll();
    // The rows chosen, by their box key.
    const int chave = ListaDe->ColumnIndex(QStringLiteral("ID_ITEM_PEDIDO_LOTE"));
    // The keys are collected before anything moves. Row numbers would not do, because the loop
    // below finds each box by its key in the data set.
    std::vector<QVariant> caixas;
    if (QItemSelectionModel *sel = ListaDe->selectionModel()) {
        QModelIndexList linhas = sel->selectedRows();
        // Qt returns selected rows in no fixed order; sorting them makes the boxes move in the
        // order in which the list shows them.
        std::sort(linhas.begin(), linhas.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        for (const QModelIndex &i : linhas)
            caixas.push_back(ListaDe->ViewCellValue(i.row(), chave));
    }
    if (caixas.empty()) {
        erro(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
        Abort();
    }
    if (PedidoDe == 0) {
        erro(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
        Abort();
    }
    if (PedidoPara == 0) {
        erro(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
        Abort();
    }
    // Boxes of an invoiced order stay where they are, except in a return or a cancellation, which
    // exist to take them out. The status is read again here, as the order may have been invoiced
    // since the list was opened.
    if (!executandoDevolucao && !executandoCancelamentoNFe
        && !abre(QStringLiteral("SELECT /*PRG #6174*/ 1 \n  FROM NOVRA_VEN.PEDIDO P \n WHERE P.SITUACAO = 'F' \n"
                                "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO_ORIGEM "),
                 {{QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), PedidoDe}})
                ->IsEmpty()) {
        erro(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));
        Abort();
    }

    // Locate below moves the source cursor for each box, and the grid would follow each step.
    // Every way out of the block after this line has to call EnableControls again.
    fonte->DisableControls();
    QString mensagem;
    QString ultimoFicou;
    QStringList movidas;
    // In the caller's transaction as a savepoint (the wizard's return), otherwise in one of its own:
    // all boxes of a move, in both databases, stand or fall together.
    try {
        UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("NOVRA_TRANSFERE_CAIXAS"));
        const bool paraLocal = LinkPara == kLocal;
        // Prepared once for the receiving side and run again per box with new parameters.
        auto alvoItem = NovaConsulta(itemDestino(!paraLocal));
        // The four pairs of sides decide how a box moves. An empty link makes all four false, and
        // the box is then left where it is.
        const bool ll = LinkDe == kLocal && LinkPara == kLocal;
        const bool lr = LinkDe == kLocal && LinkPara == kRemoto;
        const bool rl = LinkDe == kRemoto && LinkPara == kLocal;
        const bool rr = LinkDe == kRemoto && LinkPara == kRemoto;
        // Tells whether the sending order's category keeps reception consistency rows; if so, the
        // moved boxes' rows for that order are removed in the loop.
        const bool consistencia =
            abre(QStringLiteral("select c.gera_consistencia_entrada, v.sequencial_categoria_pedido, v.sequencial_pedido, c.descricao \n"
                                "from novra_ven.categoria_pedido c, novra_ven.pedido v where \n"
                                "c.sequencial_categoria_pedido = v.sequencial_categoria_pedido \n"
                                "and v.sequencial_pedido = :PedidoOrigem"),
                 {{QStringLiteral("PedidoOrigem"), PedidoDe}})
                ->FieldByName(QStringLiteral("gera_consistencia_entrada"))
                ->AsInteger()
            == 1;
        // Switches replication mode on or off, locally, on the master or on both, in one PL/SQL
        // block.
        auto replicacao = [](bool local, bool master, bool liga) {
            const QString p = liga ? QStringLiteral("ENABLE_REPLICATION_MODE") : QStringLiteral("DISABLE_REPLICATION_MODE");
            QString bloco = QStringLiteral("BEGIN\n");
            if (local)
                bloco += QStringLiteral("    NOVRA.PKG_RPL.%1; \n").arg(p);
            if (master)
                bloco += QStringLiteral("    NOVRA.PKG_RPL.%1@MASTER; \n").arg(p);
            executa(bloco + QStringLiteral("END;"));
        };
        // Wraps a step that writes over the link: mode on, step, mode off. If the step fails, the
        // mode is still switched off before the error is passed on.
        auto entreBases = [&](bool local, bool master, const std::function<void()> &passo) {
            replicacao(local, master, true);
            try {
                passo();
            } catch (...) {
                try {
                    // A second failure while switching off is swallowed, so that the caller sees
                    // the error that caused the trouble.
                    replicacao(local, master, false);
                } catch (...) {
                }
                throw;
            }
            replicacao(local, master, false);
        };

        for (const QVariant &id : caixas) {
            // A box whose key isn't found in the list is passed over without a message.
            if (!fonte->Locate(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), id))
                continue;
            alvoItem->Close();
            alvoItem->ParamByName(QStringLiteral("sequencial_produto_expedido"))->SetValue(fonte->FieldByName(QStringLiteral("PRODUTO_EXPEDIDO"))->Value());
            alvoItem->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(PedidoPara);
            alvoItem->ParamByName(QStringLiteral("sequencial_item_pedido"))->SetAsFloat(ItemPara);
            alvoItem->Open();
            const QString produto = fonte->FieldByName(QStringLiteral("PRODUTO"))->AsString();
            if (alvoItem->IsEmpty()) {
                // Compared with the last product named, so a run of boxes of one product adds one
                // line to the message. The boxes stay in their order and the others still move.
                if (produto != ultimoFicou) {
                    mensagem += mensagem.isEmpty() ? QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.")
                                                         + QStringLiteral("\r") + produto
                                                   : QStringLiteral("\r") + produto;
                    ultimoFicou = produto;
                }
                continue;
            }
            // The first row is the lowest item key, given the ORDER BY of itemDestino.
            const double item = alvoItem->Fields(0)->AsFloat();
            const QVariantMap binds{{QStringLiteral("id_item_pedido_lote"), id}, {QStringLiteral("seq_item_pedido_destino"), item}};
            if (ll) {
                // Within the local database the box keeps its key and just changes its order item;
                // the package then adjusts its reception consistency.
                executa(QStringLiteral(" BEGIN \n    UPDATE /*PRG #6174*/ novra_ven.item_pedido_lote\n       SET sequencial_item_pedido = :seq_item_pedido_destino\n"
                                       "     WHERE id_item_pedido_lote    = :id_item_pedido_lote;\n"
                                       "    novra_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao(:id_item_pedido_lote); \n END; "),
                        binds);
            } else if (lr || rl) {
                entreBases(true, true, [&] {
                    // Copy first, delete second: the copy reads the source row, which has to be
                    // there still. The target item is the one found in the receiving database.
                    executa(copiaCaixa(lr), binds);
                    // The delete runs on the sending side: the local table when the box goes to
                    // the master, the linked table when it comes from there.
                    executa(lr ? QStringLiteral("    DELETE /*PRG #6174*/ novra_ven.item_pedido_lote WHERE id_item_pedido_lote = :id_item_pedido_lote")
                               : QStringLiteral("    DELETE /*PRG #6174*/ novra_ven.item_pedido_lote@MASTER WHERE id_item_pedido_lote = :id_item_pedido_lote"),
                            {{QStringLiteral("id_item_pedido_lote"), id}});
                });
            } else if (rr) {
                // Both orders are on the master, so the box is updated there in place, and
                // replication mode is switched on that side alone.
                entreBases(false, true, [&] {
                    executa(QStringLiteral(" BEGIN \n    UPDATE /*PRG #6174*/ novra_ven.item_pedido_lote@MASTER\n"
                                           "       SET sequencial_item_pedido = :seq_item_pedido_destino\n"
                                           "     WHERE id_item_pedido_lote    = :id_item_pedido_lote;\n"
                                           " novra_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao@master(:id_item_pedido_lote); \n END; "),
                            binds);
                });
            } else {
                continue;  // a side whose database is unknown moves nothing
            }
            // Reached only by boxes that moved, as the cases above leave with continue. The lists
            // therefore hold just the items whose quantities changed.
            InsereClausulaIn(1, fonte->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat());
            InsereClausulaIn(2, item);
            const QString numeroCaixa = fonte->FieldByName(QStringLiteral("NUMERO_CAIXA"))->AsString();
            movidas << numeroCaixa;
            // Removes the box's consistency rows for the order it has left. This applies when that
            // order's category keeps them and there is a row to remove.
            if (consistencia
                && !abre(QStringLiteral("select Sequencial_Pedido, Id_Consistencia_Item_Recepcao, Numero_Caixa \n"
                                        "from Novra_Ven.Consistencia_Item_Recepcao \n"
                                        "where Numero_Caixa = :Numero_Caixa and Sequencial_Pedido = :Sequencial_Pedido "),
                         {{QStringLiteral("Numero_Caixa"), numeroCaixa}, {QStringLiteral("Sequencial_Pedido"), PedidoDe}})
                        ->IsEmpty())
                executa(QStringLiteral("delete from novra_ven.consistencia_item_recepcao where numero_caixa = :numero_caixa\n"
                                       "and sequencial_pedido = :sequencial_Pedido "),
                        {{QStringLiteral("numero_caixa"), numeroCaixa}, {QStringLiteral("sequencial_Pedido"), PedidoDe}});
        }

        if (!movidas.isEmpty()) {
            // The order items on both sides brought up to date with their boxes.
            auto itens = [](int chaveClausula, bool master) {
                // Joins the collected keys with the item table. "distinct" and the IN keep an item
                // that received ten boxes from being recalculated ten times.
                return abre(QStringLiteral("select sequencial_item_pedido from novra_ven.item_pedido%1\n"
                                           "where sequencial_item_pedido in (select distinct numero from novra.clausula_in where chave = %2) ")
                                .arg(master ? QStringLiteral("@MASTER") : QString(), QString::number(chaveClausula)));
            };
            // The sending items are recalculated in an ordinary move from a local order. In a
            // return or a cancellation their quantities are left as they are.
            if (LinkDe == kLocal && !executandoDevolucao && !executandoCancelamentoNFe) {
                auto de = itens(1, false);
                for (de->First(); !de->Eof(); de->Next())
                    executa(QStringLiteral("BEGIN novra_ven.pkg_item_pedido_lote.atualiza_item_pedido(:item); END;"),
                            {{QStringLiteral("item"), de->Fields(0)->Value()}});
            }
            auto para = itens(2, !paraLocal);
            for (para->First(); !para->Eof(); para->Next()) {
                const QVariantMap b{{QStringLiteral("item"), para->Fields(0)->Value()}};
                if (paraLocal) {
                    // The receiving item is marked as shipped, then the package recalculates it
                    // from the boxes it now holds. The remote branch does the same over the link.
                    executa(QStringLiteral("UPDATE novra_ven.item_pedido\n      SET expedido = 1\n    WHERE sequencial_item_pedido = :item"), b);
                    executa(QStringLiteral("BEGIN novra_ven.pkg_item_pedido_lote.atualiza_item_pedido(:item); END;"), b);
                } else {
                    executa(QStringLiteral("UPDATE novra_ven.item_pedido@MASTER\n      SET expedido = 1\n    WHERE sequencial_item_pedido = :item"), b);
                    executa(QStringLiteral("BEGIN novra_ven.pkg_item_pedido_lote.atualiza_item_pedido@MASTER(:item); END;"), b);
                }
            }
        }
        // Every box that moved is recorded, also when others stayed.
        for (const QString &numeroCaixa : movidas)
            if (!RemoverControleEtiquetaRetorno(numeroCaixa, PedidoDe, PedidoPara))
                executa(QStringLiteral("BEGIN\n INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,\n"
                                       "   SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)\n"
                                       " VALUES (:ID_CONTROLE_ETIQUETA, :NUMERO_CAIXA, :SEQUENCIAL_PEDIDO_ORIGEM, :SEQUENCIAL_PEDIDO_DESTINO,\n"
                                       "   :DATA_TRANSFERENCIA, USER);\nEND;"),
                        {{QStringLiteral("ID_CONTROLE_ETIQUETA"), ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_CONTROLE_ETIQUETA"))},
                         {QStringLiteral("NUMERO_CAIXA"), numeroCaixa},
                         {QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), PedidoDe},
                         {QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"), PedidoPara},
                         {QStringLiteral("DATA_TRANSFERENCIA"), QDateTime::currentDateTime()}});
        // Last step inside the try: an exception at any earlier point skips it, and neither boxes,
        // items nor records are kept.
        unidade.confirma();
    } catch (const EAbort &) {
        // A silent stop goes on to the caller as it is; the grid must be released first, or it
        // would stay frozen.
        fonte->EnableControls();
        throw;
    } catch (const std::exception &e) {
        // The unit was declared inside the try, so it is already gone when this handler runs.
        // Opening the lists again shows the boxes as they stand without the move.
        fonte->EnableControls();
        fonte->Close();
        fonte->Open();
        reabreAlvo();
        // Turned into an Exception with the same text; what() is read as UTF-8 so that accented
        // letters survive.
        throw Exception(QString::fromUtf8(e.what()));
    }
    fonte->EnableControls();
    // The lists are opened again because the boxes have changed order; a receiving list that was
    // closed before the move stays closed.
    fonte->Close();
    fonte->Open();
    reabreAlvo();
    // Shown after the unit is confirmed, so the box doesn't hold the transaction open while it
    // waits for the user. The boxes that could move have moved.
    if (!mensagem.isEmpty())
        MessageBox(mensagem, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}

// ---- G: the return test of the control step ---------------------------------------------------

// A move back between the same two orders cancels the move's record.
bool TF_ExportacaoProdutosExpedidos::RemoverControleEtiquetaRetorno(const QString &NumeroCaixa, double PedidoDe, double PedidoPara)
{
    // Answers whether a return was found; the caller writes a new record when it wasn't. It must
    // run inside the caller's unit, so that the record and the box change together.
    auto q = abre(QStringLiteral("SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO FROM NOVRA_VEN.CONTROLE_ETIQUETA "
                                 "WHERE NUMERO_CAIXA = :NUMERO_CAIXA"),
                  {{QStringLiteral("NUMERO_CAIXA"), NumeroCaixa}});
    bool removeu = false;
    for (q->First(); !q->Eof(); q->Next()) {
        const double id = q->Fields(0)->AsFloat();
        // The stored pair must be this move reversed. With a record from 100 to 200, a move from
        // 200 to 100 deletes it and leaves no new one. A move from 200 on to 300 matches nothing,
        // so that record stays and a second one is added.
        if (id > 0 && q->Fields(1)->AsFloat() == PedidoPara && q->Fields(2)->AsFloat() == PedidoDe) {
            executa(QStringLiteral("DELETE FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID_CONTROLE_ETIQUETA"),
                    {{QStringLiteral("ID_CONTROLE_ETIQUETA"), id}});
            // The loop goes on after a hit, so if the same move was recorded more than once, all
            // its records go.
            removeu = true;
        }
    }
    return removeu;
}
