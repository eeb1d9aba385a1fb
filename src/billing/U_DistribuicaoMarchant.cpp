/*
 * Splits the goods of an order between clients: a distribution is a header row (client, order,
 * payment condition) with item rows that take quantities out of the order. The screen opens on the
 * order of the current load, finds or creates the client's distribution, and saves that header
 * before the item dialog opens, because a new item copies its key from `sequencial_distribuicao`.
 * What is left of a product is not kept anywhere; the database computes it from the order and the
 * saved items, so the lists are queried again after a change. Screen and dialog also share
 * `quantidade`, the amount the item being edited already holds, which is added back when the
 * dialog checks the limit.
 */
#include "billing/U_DistribuicaoMarchant.h"

#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/cxGridBanded.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Both pointers are cleared by the screen's destructor when they still point at the objects going
// away, so code that reaches the screen through them has to expect null.
TF_DistribuicaoMarchant *F_DistribuicaoMarchant = nullptr;
TF_DistribuicaoMarchantDetalhe *F_DistribuicaoMarchantDetalhe = nullptr;

// Builds an SQL condition that holds when the client's latest history row is not of type 'B'. The
// latest row is the one with the greatest ID on the greatest date: with row 5 of type 'B' on
// Monday and row 6 of another type on Tuesday, row 6 decides and the client passes. A client with
// no history passes too. `coluna` goes in as plain SQL in three places and needs its table alias,
// as a bare CODIGO_CLIENTE would be read as the column of the inner tables.
QString CondicaoClienteNaoBloqueado(const QString &coluna)
{
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE HB WHERE HB.CODIGO_CLIENTE = %1 AND HB.TIPO = 'B'\n"
               "   AND HB.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
               "        WHERE H2.CODIGO_CLIENTE = %1 AND H2.DATA = (SELECT MAX(H3.DATA) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3\n"
               "                                                     WHERE H3.CODIGO_CLIENTE = %1)))")
        .arg(coluna);
}

double NumeroDigitado(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Adds one labelled edit, bound to `coluna` of the data source's dataset, as a row of the form.
// The edit is returned so the caller can attach its events.
TDBEdit *CampoDeDados(QWidget *pai, QFormLayout *layout, TDataSource *ds, const QString &nome, const QString &rotulo, const QString &coluna)
{
    auto *e = new TDBEdit(pai);
    e->setObjectName(nome);
    e->SetDataSource(ds);
    e->SetDataField(coluna);
    layout->addRow(new TLabel(pai, rotulo), e);
    return e;
}

namespace {

// The order's quantities per product: products without composition by `coluna` of their items,
// components of composed items by the item's quantity times the component's. A component's price
// is its share of the kit's: the kit's price over the pieces one kit holds (one each when the
// composition gives no quantities), cut to four decimals, so the pieces of a kit never bill more
// than the kit is worth.
QString quantidadesDoPedido(const QString &coluna, bool componentes)
{
    // `coluna` is spliced in as a column name, so it must come from code and not from input.
    // Without the second part a composed product stays in the result as itself instead of being
    // replaced by its components.
    QString s = QStringLiteral("SELECT I.SEQUENCIAL_PRODUTO, I.%1 QUANTIDADE, I.VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                               "  WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO")
                    .arg(coluna);
    // UNION ALL keeps equal rows apart: two order items with the same product, quantity and price
    // must both reach the SUM of the calling query, and a plain UNION would merge them into one.
    // As an example of the price, a kit of 10.00 holding 3 pieces gives 3.3333 a piece, so the
    // three together bill 9.9999 and not more than 10.00. The NOT EXISTS keeps a kit from counting
    // both as itself and through its parts.
    if (componentes)
        s += QStringLiteral("\n    AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
                            " UNION ALL\n"
                            " SELECT C.SEQUENCIAL_PRODUTO_FILHO, I.QUANTIDADE * C.QUANTIDADE,\n"
                            "        TRUNC(I.VALOR_UNITARIO / (SELECT CASE WHEN SUM(NVL(K.QUANTIDADE, 0)) > 0 THEN SUM(NVL(K.QUANTIDADE, 0))\n"
                            "                                              ELSE COUNT(*) END\n"
                            "                                    FROM NOVRA_VEN.COMPOSICAO K WHERE K.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 4)\n"
                            "   FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                            "   JOIN NOVRA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                            "  WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO");
    return s;
}

// Quantity of a product already given out in the order, summed over the distributions of all its
// clients. The text works only inside a query that names its product rows X and binds :PEDIDO. NVL
// turns the null sum of a product without distributions into 0; otherwise the subtraction around
// it would give null instead of the full quantity. Saved rows of the item being edited are in the
// sum as well.
const QString kDistribuido = QStringLiteral(
    "NVL((SELECT SUM(DI.QUANTIDADE) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI\n"
    "       JOIN NOVRA_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT\n"
    "      WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0)");

double numero(const QString &t) { return NumeroDigitado(t); }

// A search over `sql` whose codes are the bound values of `binds`: the dialog's query keeps the
// values of the binds its text names.
QVariant pesquisa(const QString &sql, const QVariantMap &binds, int resultado, int padrao)
{
    // The query belongs to the shared search dialog, so it can still carry parameters of an
    // earlier search. A parameter that exists is given the new value and one that is missing is
    // created, which lets the callers pass binds that the text of their mode does not name.
    TQuery *q = F_PesquisaGlobal2->Query;
    q->Close();
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        TParam *p = q->Params.FindParam(it.key());
        (p ? p : q->Params.CreateParam(it.key()))->SetValue(it.value());
    }
    // The callers read a null result as nothing chosen and leave the screen as it was.
    return F_PesquisaGlobal2->Open(sql, resultado, padrao, 1, pgWordSearch);
}

// Writes a key as a whole number. The default format of QString::number keeps six significant
// digits and would turn 1234567 into 1.23457e+06, which is no longer the same key when read back
// from the edit.
QString texto(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// ---- item dialog -------------------------------------------------------------------------------

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant *tela) : TF_DetailGrid2(tela), m_tela(tela)
{
    // The dialog edits the current row of the screen's item list directly, through the screen's
    // data source. So the screen must have its mode and its data sources in place before it builds
    // the dialog.
    setObjectName(QStringLiteral("F_DistribuicaoMarchantDetalhe"));
    SetCaption(QStringLiteral("Detalhes Distribuição"));
    Q_Produto = NovaQuery(this, QStringLiteral("Q_Produto"), tela->sqlProdutoDialogo());
    auto *l = new QFormLayout(Panel_Client);
    auto campo = [&](const QString &nome, const QString &rotulo, const QString &coluna) {
        return CampoDeDados(Panel_Client, l, tela->DS_ItemDistribuicao, nome, rotulo, coluna);
    };
    DBEdit_Produto = campo(QStringLiteral("DBEdit_Produto"), QStringLiteral("Produto"), QStringLiteral("CODIGO_PRODUTO"));
    Label_Produto = new TLabel(Panel_Client);
    Label_Produto->setObjectName(QStringLiteral("Label_Produto"));
    l->addRow(QString(), Label_Produto);
    DBEdit_Quantidade = campo(QStringLiteral("DBEdit_Quantidade"), QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"));
    // The weight edit is made only in the mode by weight; code that uses DBEdit_Peso has to check
    // the mode first.
    if (tela->porPeso())
        DBEdit_Peso = campo(QStringLiteral("DBEdit_Peso"), QStringLiteral("Peso"), QStringLiteral("PESO_MARCHANT"));
    DBEdit_Valor = campo(QStringLiteral("DBEdit_Valor"), QStringLiteral("Vlr Unit."), QStringLiteral("VALOR_UNITARIO"));
    // Outside the mode by weight the price is not typed: DBEdit_ProdutoExit copies it from the
    // order.
    DBEdit_Valor->setEnabled(tela->porPeso());
    FirstTabField = DBEdit_Produto;
    DBEdit_Produto->OnExit = [this](QObject *) { DBEdit_ProdutoExit(); };
    DBEdit_Quantidade->OnExit = [this](QObject *) { DBEdit_QuantidadeExit(); };
    // F3 lists the products of the order that still have a remainder, using the dialog's own query
    // with its product filter cut out. The cut is a plain text replace, so the filter must be
    // spelt here exactly as in sqlProdutoDialogo; if the two drift apart, :CODIGO stays in the
    // text and nothing here gives it a value. The "1 = 1" in that query keeps the WHERE valid once
    // the filter is gone.
    DBEdit_Produto->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3)
            return;
        const QVariant r = pesquisa(QStringLiteral("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\", QUANTIDADE \"Quantidade\" FROM (%1)")
                                        .arg(QString(m_tela->sqlProdutoDialogo()).replace(QStringLiteral("AND PR.CODIGO_PRODUTO = :CODIGO"), QString())),
                                    {{QStringLiteral("PEDIDO"), m_tela->pedido()}}, 1, 2);
        // The code can be written only while the row is being edited or inserted. Setting the
        // field does not leave the edit, so the exit handler is called by hand to check the
        // product and fill its name, unit and price.
        if (!r.isNull() && m_tela->Q_ItemDistribuicao->State() != TDataSetState::dsBrowse) {
            m_tela->Q_ItemDistribuicao->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(r.toDouble());
            DBEdit_ProdutoExit();
        }
    };
    // Enter in the price edit acts as a click on B_Novo. The key is blanked first so that it is
    // not handled a second time as a typed character.
    DBEdit_Valor->OnKeyPress = [this](QObject *, QChar &key) {
        if (key.unicode() == 13) {
            key = QChar();
            B_Novo->Click();
        }
    };
    resize(460, 220);
}

// Opens the remainder of one product in the current order: one row when something is left, none
// when the product is not in the order or its remainder is exactly 0. A code that is not a number
// is searched as 0.
void TF_DistribuicaoMarchantDetalhe::abreProduto(const QString &codigo)
{
    Q_Produto->Close();
    Q_Produto->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(m_tela->pedido());
    Q_Produto->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(numero(codigo));
    Q_Produto->Open();
}

// Prepares the dialog for the row the screen has put in edit or insert. The product found now is
// remembered in produtoInicial so that DBEdit_ProdutoExit can tell whether it was changed.
void TF_DistribuicaoMarchantDetalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    TQuery *itens = m_tela->Q_ItemDistribuicao;
    produtoInicial = itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    Label_Produto->SetCaption(itens->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    // A quantity above 0 means an existing item is being changed. Its product is opened at once,
    // because the focus then starts on the quantity and the user may never pass through the
    // product edit that would otherwise open it.
    if (m_tela->quantidade > 0)
        abreProduto(produtoInicial);
    SetActiveControl(m_tela->quantidade != 0 ? DBEdit_Quantidade : DBEdit_Produto);
}

// Checks the typed product against what is left of the order, then copies its key, description,
// unit and price into the item row. It runs on leaving the edit and also straight after an F3
// choice.
void TF_DistribuicaoMarchantDetalhe::DBEdit_ProdutoExit()
{
    TQuery *itens = m_tela->Q_ItemDistribuicao;
    // In browse state there is no row to write to, for example when the edit loses the focus after
    // the item was saved or cancelled.
    if (itens->State() == TDataSetState::dsBrowse)
        return;
    const QString codigo = itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().trimmed();
    if (codigo != produtoInicial)
        m_tela->quantidade = 0;  // nothing of the new product was in this item
    // Leaving the product empty is taken as the wish to stop. The row is cancelled before the
    // dialog is closed, so no half-filled item is still pending when the exit button runs.
    if (codigo.isEmpty()) {
        itens->Cancel();
        B_Sair->Click();
        return;
    }
    abreProduto(codigo);
    if (Q_Produto->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não consta na lista de produtos ou já foi distribuído ! "), Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(DBEdit_Produto);
        return;
    }
    // The query drops only remainders equal to 0, so a product given out beyond the ordered
    // quantity arrives here with a negative one; its data is not copied into the item.
    const double resta = Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    if (resta > 0) {
        itens->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(Q_Produto->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
        itens->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->SetAsString(Q_Produto->FieldByName(QStringLiteral("UNID_MEDIDA"))->AsString());
        Label_Produto->SetCaption(Q_Produto->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        // The remainder alone is a first, cheap test; the handler decides with the item's own
        // quantity added. For a saved item of 10 with 4 left, 4 < 10 leads to the call, which
        // finds 14 available and leaves the 10 alone.
        if (resta < itens->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat())
            DBEdit_QuantidadeExit();
    }
    // Without weight the order's price replaces whatever the item had. By weight it is only a
    // starting value for an item whose price is still 0, so a price typed by the user survives
    // another pass through this edit.
    const bool temPreco = itens->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat() != 0;
    if (!m_tela->porPeso() || !temPreco)
        itens->FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat());
}

// Lowers a quantity that is above what the order can still give and tells the user the value used
// instead. It needs the row in edit and a product row opened by abreProduto; otherwise there is no
// limit to compare with.
void TF_DistribuicaoMarchantDetalhe::DBEdit_QuantidadeExit()
{
    TQuery *itens = m_tela->Q_ItemDistribuicao;
    if (itens->State() == TDataSetState::dsBrowse || !Q_Produto->Active() || Q_Produto->IsEmpty())
        return;
    // The remainder has the saved quantity of this item already taken out, so that quantity is
    // added back. With 30 ordered and 20 given out, 8 of them in this item, the remainder is 10
    // and the item may hold up to 18; typing 25 brings the message and sets 18. For a new item, or
    // after a change of product, `quantidade` is 0 and the remainder is the whole limit.
    const double disponivel = Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() + m_tela->quantidade;
    if (itens->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > disponivel) {
        const QString msg = QStringLiteral("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") + TextoDoValor(disponivel);
        if (m_tela->porPeso())
            ShowMessage(msg);
        else
            MessageBox(msg, Caption(), MB_OK | MB_ICONWARNING);
        itens->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(disponivel);
    }
}

// ---- screen ------------------------------------------------------------------------------------

TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(QWidget *owner, bool porPeso) : TF_Single_Form(owner), m_peso(porPeso)
{
    setObjectName(porPeso ? QStringLiteral("F_DistribuicaoMarchantPeso") : QStringLiteral("F_DistribuicaoMarchant"));
    SetCaption(QStringLiteral("Distribuição"));
    KeyPreview = true;
    const QString tag = porPeso ? QStringLiteral("/*PRG#8768*/ ") : QString();
    // Lists the orders of one load in loading order; the screen works on the current row, which is
    // the first one after opening. The left joins keep an order in the list when its
    // representative, trade name or payment condition is missing.
    Q_Pedido = NovaQuery(this, QStringLiteral("Q_Pedido"),
                         QStringLiteral("SELECT %1P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE,\n"
                                        "       LPAD(P.CODIGO_REPRESENTANTE, 6, '0') || ' - ' || NVL(E.FANTASIA, R.NOME) NOME_FANTASIA_REPRESENTANTE,\n"
                                        "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO\n"
                                        "  FROM NOVRA_VEN.PEDIDO P\n"
                                        "  LEFT JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                        "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                        "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO")
                             .arg(tag));
    // The text stays empty until FormShow sets it, so Atualiza must not run before the screen has
    // been shown.
    Q_Produto = NovaQuery(this, QStringLiteral("Q_Produto"), QString());
    // A header is looked up by order, client and key together, so a number belonging to another
    // client or order returns no row and Grava can refuse it. Key 0 stands for no distribution and
    // is used to open the query empty before an insert.
    Q_Distribuicao = NovaQuery(this, QStringLiteral("Q_Distribuicao"),
                               tag + QStringLiteral("SELECT D.* FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D\n"
                                                    " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND D.CODIGO_CLIENTE = :CLIENTE AND D.ID_DISTRIBUICAO_MARCHANT = :ID"));
    // With cached updates a Post only changes memory; the statements of Upd_Distribuicao reach the
    // database when postaDistribuicao calls ApplyUpdates, inside its unit of work.
    Q_Distribuicao->SetCachedUpdates(true);
    Upd_Distribuicao = new TUpdateSQL(this);
    Upd_Distribuicao->SetName(QStringLiteral("Upd_Distribuicao"));
    Upd_Distribuicao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "ID_ESPECIE_COBRANCA)\nVALUES (:ID_DISTRIBUICAO_MARCHANT, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :ID_ESPECIE_COBRANCA)"));
    // Parameters starting with OLD_ carry the value the field had when the row was read, so the
    // row is found by its stored key whatever the edit did to the fields.
    Upd_Distribuicao->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_VEN.DISTRIBUICAO_MARCHANT SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,\n"
        "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
        " WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT"));
    Upd_Distribuicao->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT"));
    Q_Distribuicao->SetUpdateObject(Upd_Distribuicao);

    // The product's code, description and unit are joined in for the grid and the dialog. They are
    // not columns of the item table, which is why the list is saved through its own update
    // statements; those name the table's columns alone.
    Q_ItemDistribuicao = NovaQuery(
        this, QStringLiteral("Q_ItemDistribuicao"),
        tag + QStringLiteral("SELECT DI.ID_DISTRIBUICAO_MARCHANT_ITEM, DI.ID_DISTRIBUICAO_MARCHANT, DI.SEQUENCIAL_PRODUTO, DI.SEQUENCIAL_ITEM_PEDIDO,\n"
                             "       DI.QUANTIDADE, DI.VALOR_UNITARIO, DI.PESO_MARCHANT, DI.PESO,\n"
                             "       PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA\n"
                             "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI\n"
                             "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO\n"
                             " WHERE DI.ID_DISTRIBUICAO_MARCHANT = :ID ORDER BY DI.ID_DISTRIBUICAO_MARCHANT_ITEM"));
    Q_ItemDistribuicao->SetCachedUpdates(true);
    Upd_ItemDistribuicao = new TUpdateSQL(this);
    Upd_ItemDistribuicao->SetName(QStringLiteral("Upd_ItemDistribuicao"));
    // The one weight the user types goes to both PESO_MARCHANT and PESO. The update below does the
    // same, so a change to one statement has to be made in the other to keep the two columns
    // equal.
    Upd_ItemDistribuicao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PRODUTO,\n"
        "  SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, VALOR_UNITARIO, PESO_MARCHANT, PESO)\n"
        "VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM, :ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_ITEM_PEDIDO, :QUANTIDADE,\n"
        "  :VALOR_UNITARIO, :PESO_MARCHANT, :PESO_MARCHANT)"));
    Upd_ItemDistribuicao->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,\n"
        "  QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, PESO_MARCHANT = :PESO_MARCHANT, PESO = :PESO_MARCHANT\n"
        " WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"));
    Upd_ItemDistribuicao->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM\n"
        " WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM AND ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT"));
    Q_ItemDistribuicao->SetUpdateObject(Upd_ItemDistribuicao);
    // Gives a new item its key and ties it to the distribution in `sequencial_distribuicao`, which
    // must therefore be set before the insert; b_adicionaClick does so by calling Grava first. The
    // number is drawn when the row is started, so a cancelled item leaves a gap in the sequence.
    // The weight starts at 0 and is saved so when no weight is entered.
    Q_ItemDistribuicao->OnNewRecord = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT_ITEM"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM")));
        ds->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->SetAsFloat(sequencial_distribuicao);
        ds->FieldByName(QStringLiteral("PESO_MARCHANT"))->SetAsFloat(0);
    };
    // The last check before an item is accepted, whichever way the row was filled.
    Q_ItemDistribuicao->BeforePost = [this](TDataSet *ds) { antesDePostarItem(ds); };

    DS_Pedido = new TDataSource(this);
    DS_Pedido->SetDataSet(Q_Pedido);
    DS_Produto = new TDataSource(this);
    DS_Produto->SetDataSet(Q_Produto);
    DS_ItemDistribuicao = new TDataSource(this);
    DS_ItemDistribuicao->SetDataSet(Q_ItemDistribuicao);
    // The widgets are built after the data sources because the grids are bound to them while being
    // created.
    montaTela();
    // The dialog comes last, since it reads the mode, the dialog query and the item data source
    // from this screen. By weight nothing is created here, and the item buttons use Detalhe
    // without testing it, so a screen by weight must be given its dialog before they are used.
    if (!porPeso) {
        Detalhe = new TF_DistribuicaoMarchantDetalhe(this);
        F_DistribuicaoMarchantDetalhe = Detalhe;
    }
}

TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant()
{
    // The comparison leaves the global pointer alone when it has meanwhile been set to the dialog
    // of another screen.
    if (F_DistribuicaoMarchantDetalhe == Detalhe)
        F_DistribuicaoMarchantDetalhe = nullptr;
    if (F_DistribuicaoMarchant == this)
        F_DistribuicaoMarchant = nullptr;
}

// Builds the header edits, the grid of what is left to give out, the item buttons and the grid of
// the distribution, then connects the events. The mode by weight gets a banded product grid and an
// extra weight column.
void TF_DistribuicaoMarchant::montaTela()
{
    auto *l = new QVBoxLayout(Panel_Client);
    m_cabecalho = new QWidget(Panel_Client);
    auto *f = new QFormLayout(m_cabecalho);
    auto rotulo = [&](const QString &nome) {
        auto *r = new TLabel(m_cabecalho);
        r->setObjectName(nome);
        return r;
    };
    auto edit = [&](const QString &nome) {
        auto *e = new TEdit(m_cabecalho);
        e->setObjectName(nome);
        return e;
    };
    Label_Pedido = rotulo(QStringLiteral("Label_Pedido"));
    Label_Agente = rotulo(QStringLiteral("Label_Agente"));
    Label_CondicaoPedido = rotulo(QStringLiteral("Label_CondicaoPedido"));
    f->addRow(QStringLiteral("Pedido"), Label_Pedido);
    // The label is created in both modes because FormShow sets its caption either way; only
    // without weight does it get a row of its own.
    if (!m_peso)
        f->addRow(QStringLiteral("Agente"), Label_Agente);
    f->addRow(QStringLiteral("Cond. Pagamento"), Label_CondicaoPedido);
    auto linha = [&](const QString &caption, QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        if (c)
            h->addWidget(c);
        h->addWidget(b, 1);
        f->addRow(caption, h);
    };
    Edit_Cliente = edit(QStringLiteral("Edit_Cliente"));
    Label_Cliente = rotulo(QStringLiteral("Label_Cliente"));
    linha(QStringLiteral("Cliente"), Edit_Cliente, Label_Cliente);
    Edit_Condicao = edit(QStringLiteral("Edit_Condicao"));
    // "0" in this edit means that no condition was chosen. Edit_CondicaoExit skips its check for
    // it and PreencheDistribuicao saves a null condition.
    Edit_Condicao->SetText(QStringLiteral("0"));
    Label_Condicao = rotulo(QStringLiteral("Label_Condicao"));
    linha(QStringLiteral("Condição"), Edit_Condicao, Label_Condicao);
    Edit_Distribuicao = edit(QStringLiteral("Edit_Distribuicao"));
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    Label_Distribuicao = new TLabel(m_cabecalho, QStringLiteral("Distribuição"));
    b_pesquisaDistribuicao = new TSpeedButton(m_cabecalho, QStringLiteral("..."));
    b_pesquisaDistribuicao->setObjectName(QStringLiteral("b_pesquisaDistribuicao"));
    auto *hd = new QHBoxLayout;
    hd->addWidget(Label_Distribuicao);
    hd->addWidget(Edit_Distribuicao);
    hd->addWidget(b_pesquisaDistribuicao);
    b_executa = new TSpeedButton(m_cabecalho, QStringLiteral("Carregar"));
    b_executa->setObjectName(QStringLiteral("b_executa"));
    hd->addWidget(b_executa);
    hd->addStretch(1);
    f->addRow(hd);
    l->addWidget(m_cabecalho);

    l->addWidget(new TLabel(Panel_Client, QStringLiteral("A Distribuir")));
    if (m_peso) {
        // By weight the three averages stand under their band.
        grdProdutoPeso = new TcxGrid(Panel_Client);
        grdProdutoPeso->setObjectName(QStringLiteral("grdProdutoPeso"));
        viewProdutoPeso = AddBandedView(grdProdutoPeso);
        viewProdutoPeso->setObjectName(QStringLiteral("viewProdutoPeso"));
        TcxGridDBBandedTableView *v = viewProdutoPeso;
        // Bands are numbered in the order they are added: the columns below name 0 for the
        // untitled band and 1 for the averages, so a band put in between would move them.
        v->AddBand(QString());
        v->AddBand(QStringLiteral("Média Peso"));
        v->AddColumn(0, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
        v->AddColumn(0, QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 200);
        v->AddColumn(0, QStringLiteral("UNID_MEDIDA"), QStringLiteral("Unidade"), 60);
        v->AddColumn(0, QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
        v->AddColumn(0, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr Unit"), 80);
        v->AddColumn(0, QStringLiteral("PESO_A_DISTRIBUIR"), QStringLiteral("Peso a Distribuir"), 100);
        v->AddColumn(1, QStringLiteral("PESO_MEDIO_PRODUTO"), QStringLiteral("Produto"), 80);
        v->AddColumn(1, QStringLiteral("PESO_MEDIO_EMBARCADO"), QStringLiteral("Embarcado"), 80);
        v->AddColumn(1, QStringLiteral("PESO_MEDIO_DISTRIBUIR"), QStringLiteral("Distribuído"), 80);
        v->SetDataSource(DS_Produto);
        v->ColumnsChanged();
        v->BandsChanged();
        l->addWidget(grdProdutoPeso, 1);
    } else {
        DBGrid_Produto = new TDBGrid(Panel_Client);
        DBGrid_Produto->setObjectName(QStringLiteral("DBGrid_Produto"));
        DBGrid_Produto->SetDataSource(DS_Produto);
        DBGrid_Produto->SetReadOnly(true);
        DBGrid_Produto->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
        DBGrid_Produto->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 200);
        DBGrid_Produto->AddColumn(QStringLiteral("UNID_MEDIDA"), QStringLiteral("Unidade"), 60);
        DBGrid_Produto->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
        DBGrid_Produto->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr Unit"), 80);
        DBGrid_Produto->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso Médio"), 80);
        l->addWidget(DBGrid_Produto, 1);
    }

    auto *botoes = new QHBoxLayout;
    auto botao = [&](const QString &nome, const QString &caption) {
        auto *b = new TSpeedButton(Panel_Client, caption);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    b_adiciona = botao(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_modifica = botao(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"));
    b_exclui = botao(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"));
    botoes->addStretch(1);
    l->addLayout(botoes);
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Distribuição")));
    DBGrid_Itens = new TDBGrid(Panel_Client);
    DBGrid_Itens->setObjectName(QStringLiteral("DBGrid_Itens"));
    DBGrid_Itens->SetDataSource(DS_ItemDistribuicao);
    // Items are changed through the dialog only, where the quantity is held to what the order
    // still has; typing straight into the grid would skip that.
    DBGrid_Itens->SetReadOnly(true);
    DBGrid_Itens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
    DBGrid_Itens->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 200);
    DBGrid_Itens->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Unidade"), 60);
    DBGrid_Itens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
    if (m_peso)
        DBGrid_Itens->AddColumn(QStringLiteral("PESO_MARCHANT"), QStringLiteral("Peso"), 80);
    DBGrid_Itens->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr Unit."), 80);
    l->addWidget(DBGrid_Itens, 1);

    b_desfaz = ToolBar1->AddButton(QStringLiteral("b_desfaz"), QStringLiteral("&Desfazer Distribuição"));
    // The menu item, like a double click on the item grid, goes through the Click of the matching
    // button, so there is one path for the action however it is started.
    Executa1 = PopupMenu3->Add(QStringLiteral("Carregar"), QStringLiteral("F9"));
    Executa1->OnClick = [this](QObject *) { b_executa->Click(); };

    b_executa->OnClick = [this](QObject *) { b_executaClick(); };
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject *) { b_excluiClick(); };
    b_desfaz->OnClick = [this](QObject *) { b_desfazClick(); };
    b_pesquisaDistribuicao->OnClick = [this](QObject *) { PesquisaDistribuicao(); };
    DBGrid_Itens->OnDblClick = [this](QObject *) { b_modifica->Click(); };
    Edit_Cliente->OnExit = [this](QObject *) { Edit_ClienteExit(); };
    Edit_Condicao->OnExit = [this](QObject *) { Edit_CondicaoExit(); };
    Edit_Distribuicao->OnExit = [this](QObject *) { Edit_DistribuicaoExit(); };
    // Wraps an action as a key handler that reacts to F3. The action is captured by value because
    // the handler is kept by the edit and outlives this call; a reference would point at a
    // parameter that is gone.
    auto f3 = [](std::function<void()> acao) {
        return [acao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3)
                acao();
        };
    };
    Edit_Cliente->OnKeyDown = f3([this] { PesquisaCliente(); });
    Edit_Condicao->OnKeyDown = f3([this] { PesquisaCondicao(); });
    Edit_Distribuicao->OnKeyDown = f3([this] { PesquisaDistribuicao(); });
    // Enter on the distribution number loads that distribution and goes on to add an item to it.
    Edit_Distribuicao->OnKeyPress = [this](QObject *, QChar &key) {
        if (key.unicode() != 13)
            return;
        key = QChar();
        // The key the item list was last opened with tells what is on the screen. A number that is
        // already loaded is not read again; a different one, or a list not opened yet, goes
        // through the exit handler first.
        const bool outra = !Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->ParamByName(QStringLiteral("ID"))->AsFloat() != distribuicaoDigitada();
        if (outra)
            Edit_DistribuicaoExit();
        b_adiciona->Click();
    };
    resize(820, 600);
}

double TF_DistribuicaoMarchant::pedido() const
{
    // Gives 0 when the load has no order, which the queries receive as a key like any other,
    // instead of reading a field of an empty dataset.
    return Q_Pedido->Active() && !Q_Pedido->IsEmpty() ? Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat() : 0;
}
double TF_DistribuicaoMarchant::cliente() const { return numero(Edit_Cliente->Text()); }
double TF_DistribuicaoMarchant::distribuicaoDigitada() const { return numero(Edit_Distribuicao->Text()); }

QString TF_DistribuicaoMarchant::sqlProdutos() const
{
    // What is left of each product of the order: the quantity to bill minus what was given out.
    // With items of 10 and 5 of one product and 6 distributed, the row shows 9. When the items
    // have different prices the highest is shown. Products with nothing left stay in the list with
    // 0, so readers of this query have to test the quantity themselves, as B_SairClick does.
    return QStringLiteral("SELECT X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA, PR.PESO_BRUTO PESO,\n"
                          "       MAX(X.VALOR_UNITARIO) VALOR_UNITARIO, SUM(X.QUANTIDADE) - %2 QUANTIDADE\n"
                          "  FROM (%1) X JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
                          " GROUP BY X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_BRUTO\n"
                          " ORDER BY PR.CODIGO_PRODUTO")
        .arg(quantidadesDoPedido(QStringLiteral("QUANTIDADE_FATURAR"), true), kDistribuido);
}

QString TF_DistribuicaoMarchant::sqlProdutoDialogo() const
{
    // The dialog's version of the remainder, for one product code and without products whose
    // remainder is 0, so an empty result means there is nothing to take. The filter has to sit in
    // the outer SELECT because QUANTIDADE is a computed column there. By weight a composed product
    // is offered as itself; otherwise its components are.
    return QStringLiteral("SELECT * FROM (SELECT X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA,\n"
                          "       MAX(X.VALOR_UNITARIO) VALOR_UNITARIO, SUM(X.QUANTIDADE) - %2 QUANTIDADE\n"
                          "  FROM (%1) X JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
                          " WHERE 1 = 1 AND PR.CODIGO_PRODUTO = :CODIGO\n"
                          " GROUP BY X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA) WHERE QUANTIDADE <> 0")
        .arg(quantidadesDoPedido(QStringLiteral("QUANTIDADE"), !m_peso), kDistribuido);
}

QString TF_DistribuicaoMarchant::sqlClientes() const
{
    // The order's representative, or (by weight) every representative of the order's client.
    const QString representantes =
        m_peso ? QStringLiteral("IN (SELECT R2.CODIGO_REPRESENTANTE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE R2\n"
                                "     WHERE R2.CODIGO_CLIENTE = :CLIENTE_PEDIDO AND R2.DATA_EXCLUSAO IS NULL)")
               : QStringLiteral("= :REPRESENTANTE");
    // Clients that may receive goods of this order: tied to the representative by a link that was
    // not ended, and not blocked. DISTINCT is needed because by weight several representatives can
    // lead to the same client. The bind's name depends on the mode, so callers either offer both
    // values or look the parameter up. clienteValido filters on the quoted alias of the code,
    // which must keep its spelling.
    return QStringLiteral("SELECT DISTINCT C.CODIGO_CLIENTE \"Código\", NVL(E.FANTASIA, C.NOME_FANTAZIA) \"Fantasia\",\n"
                          "       C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\"\n"
                          "  FROM NOVRA_FIN.CLIENTE C\n"
                          "  JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL\n"
                          "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                          " WHERE CR.CODIGO_REPRESENTANTE %1\n"
                          "   AND %2")
        .arg(representantes, CondicaoClienteNaoBloqueado(QStringLiteral("C.CODIGO_CLIENTE")));
}

void TF_DistribuicaoMarchant::FormShow()
{
    // Starts the screen on the order of the load selected in the billing screen, whose Q_Romaneio
    // must be open. Q_Pedido is opened before anything calls pedido(), as that reads its current
    // row. The product query gets its text here but is opened later, by the first Atualiza.
    TF_Single_Form::FormShow();
    SetActiveControl(Edit_Cliente);
    Label_Cliente->SetCaption(QString());
    Label_Condicao->SetCaption(QString());
    b_desfaz->setEnabled(false);
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(
        F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    Q_Pedido->Open();
    Label_Pedido->SetCaption(Q_Pedido->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString());
    Label_Agente->SetCaption(Q_Pedido->FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))->AsString());
    Label_CondicaoPedido->SetCaption(Q_Pedido->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString() + QStringLiteral(" - ")
                                     + Q_Pedido->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    Q_Produto->SQL.SetText(sqlProdutos());
    // Key and client 0 open the header query without a row, so later handlers find it active and
    // in browse state.
    AbreDistribuicao(0, 0, pedido());
}

// Closes and reopens the header query, as new parameter values take effect only when it is opened
// again. Mind the argument order: key, client, order, all of them doubles, so the compiler does
// not notice a swap.
void TF_DistribuicaoMarchant::AbreDistribuicao(double id, double cliente, double pedido)
{
    Q_Distribuicao->Close();
    Q_Distribuicao->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q_Distribuicao->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    Q_Distribuicao->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    Q_Distribuicao->Open();
}

// Opens the items of one distribution, with 0 for an empty list. The ID parameter keeps its value
// afterwards, and the handlers of the distribution number compare it with the typed one to know
// what is loaded.
void TF_DistribuicaoMarchant::AbreItens(double id)
{
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    Q_ItemDistribuicao->Open();
}

// Reads the remainders again. It has to follow each save or delete of items, because the figures
// are computed by the database and the grid would go on showing the old ones.
void TF_DistribuicaoMarchant::Atualiza()
{
    Q_Produto->Close();
    Q_Produto->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    Q_Produto->Open();
}

// A condition is allowed through the client's situation: CONDICAO_SITUACAO links conditions to
// situations, and the client must have one of those. Returns the condition's key, or 0 both when
// the code does not exist and when this client may not use it; `descricao` is then left untouched.
double TF_DistribuicaoMarchant::condicaoPermitida(const QString &codigo, double cliente, QString *descricao)
{
    auto q = NovaConsulta(QStringLiteral("SELECT CP.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.DESCRICAO FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n"
                                         "  JOIN NOVRA_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = S.CODIGO_SITUACAO\n"
                                         " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO AND C.CODIGO_CLIENTE = :CLIENTE"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo.trimmed());
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    q->Open();
    if (q->IsEmpty())
        return 0;
    if (descricao)
        *descricao = q->Fields(1)->AsString();
    return q->Fields(0)->AsFloat();
}

// Fills client and condition into the header row, which must already be in edit or insert, and
// returns the row's key. It saves nothing, and when it raises, the row is still in edit: Grava is
// the one that cancels it.
double TF_DistribuicaoMarchant::PreencheDistribuicao(const QString &condicao, double cliente)
{
    Q_Distribuicao->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    const QString codigo = condicao.trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        // No condition typed yet: the distribution keeps none.
        Q_Distribuicao->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Clear();
        return Q_Distribuicao->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->AsFloat();
    }
    const QVariant chave = BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                      QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), condicao.trimmed());
    // A typed code without a key is refused: the header would name no condition.
    if (chave.isNull() || chave.toString().isEmpty())
        throw EDatabaseError(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
    Q_Distribuicao->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsFloat(chave.toDouble());
    return Q_Distribuicao->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->AsFloat();
}

void TF_DistribuicaoMarchant::preencheDistribuicao(TDataSet *, double cliente)
{
    // From here on `sequencial_distribuicao` names the header being saved; postaDistribuicao
    // reopens it by that key and new items are tied to it.
    sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
}

// Looks for a distribution the client already has in the order and, when there is one, puts its
// number and condition on the screen and loads it. Returns false without touching the screen when
// there is none. Without a client it shows a message and raises through Abort, so the caller's
// remaining steps do not run.
bool TF_DistribuicaoMarchant::LocalizaDistribuicao(double cliente, double pedido)
{
    if (cliente == 0) {
        MessageBox(QStringLiteral("Por favor Informe um cliente!"), Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(Edit_Cliente);
        Abort();
    }
    auto q = NovaConsulta(QStringLiteral("SELECT D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_CONDICAO_PAGAMENTO, D.ID_ESPECIE_COBRANCA,\n"
                                         "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO\n"
                                         "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D\n"
                                         "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         " WHERE D.CODIGO_CLIENTE = :CLIENTE AND D.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY D.ID_DISTRIBUICAO_MARCHANT"));
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    q->Open();
    if (q->IsEmpty())
        return false;
    // A header saved without a condition leaves the typed one in place, so that Grava can still
    // store it. With several distributions for the client, the first row, the one with the lowest
    // key, is taken.
    if (!q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->IsNull()) {
        Edit_Condicao->SetText(q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
        Label_Condicao->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    }
    sequencial_condicao = q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat();
    sequencial_distribuicao = q->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->AsFloat();
    // The number must be in the edit before the click, since b_executaClick takes the distribution
    // to load from there.
    Edit_Distribuicao->SetText(texto(sequencial_distribuicao));
    b_executa->Click();
    return true;
}

// Deals with distributions that have no items, in two ways. While working, it warns about the one
// in `id` and keeps it, so the user can still add items. When leaving, it ignores `id`, looks at
// the whole order, and deletes the empty ones after telling the user.
void TF_DistribuicaoMarchant::VerificaItens(bool saindo, double id)
{
    if (!saindo) {
        auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT = :ID"));
        q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        q->Open();
        if (q->Fields(0)->AsFloat() == 0) {
            MessageBox(QStringLiteral("A distribuição de código ") + texto(id) + QStringLiteral(" não possue itens. Verifique."), Caption(),
                       MB_OK | MB_ICONINFORMATION);
            SetActiveControl(Edit_Distribuicao->isVisible() ? Edit_Distribuicao : Edit_Cliente);
            b_executa->Click();
        }
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                         "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM I\n"
                                         "                    WHERE I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    q->Open();
    if (q->Fields(0)->AsFloat() == 0)
        return;
    MessageBox(QStringLiteral("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."), Caption(), MB_OK | MB_ICONINFORMATION);
    // The delete repeats the condition of the count above, limited to this order, so headers with
    // items stay. confirma comes after ExecSQL, and an error in the delete skips it.
    UnidadeTrabalho unidade(Q_Pedido->database(), QStringLiteral("distribuicao_sem_itens"));
    auto del = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                           "   AND ID_DISTRIBUICAO_MARCHANT NOT IN (SELECT I.ID_DISTRIBUICAO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM I)"));
    del->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    del->ExecSQL();
    unidade.confirma();
}

// Saves the header row and shows it as stored. Post puts the row in the cache, ApplyUpdates sends
// it to the database and confirma closes the unit; on an error the unit is undone and the cache
// emptied, so the refused change is not sent again with the next save, and the error goes on to
// the caller.
void TF_DistribuicaoMarchant::postaDistribuicao()
{
    UnidadeTrabalho unidade(Q_Distribuicao->database(), QStringLiteral("distribuicao"));
    try {
        Q_Distribuicao->Post();
        Q_Distribuicao->ApplyUpdates();
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        Q_Distribuicao->CancelUpdates();
        throw;
    }
    // The cache is marked as saved only after the unit was confirmed; done earlier, a failed
    // confirmation would leave the screen believing the change was stored.
    Q_Distribuicao->CommitUpdates();
    AbreDistribuicao(sequencial_distribuicao, cliente(), pedido());
}

// Makes sure a saved header exists for the client before items are touched, and leaves its key in
// `sequencial_distribuicao`. Returns false after telling the user what is wrong; a refused
// condition or a database error is raised instead.
bool TF_DistribuicaoMarchant::Grava()
{
    const double cli = cliente();
    if (cli == 0) {
        MessageBox(QStringLiteral("Por favor Informe um cliente!"), Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(Edit_Cliente);
        return false;
    }
    // There are three cases. A typed number must be a distribution of this client and order. With
    // number 0 the client's existing distribution is reused: if client 50 already has number 12,
    // 12 is edited and no second one is made. Only when neither applies is a new header inserted.
    if (distribuicaoDigitada() != 0) {
        AbreDistribuicao(distribuicaoDigitada(), cli, pedido());
        if (Q_Distribuicao->IsEmpty()) {
            MessageBox(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"), Caption(), MB_OK | MB_ICONWARNING);
            return false;
        }
        Q_Distribuicao->Edit();
    } else if (LocalizaDistribuicao(cli, pedido())) {
        AbreDistribuicao(sequencial_distribuicao, cli, pedido());
        Q_Distribuicao->Edit();
    } else {
        AbreDistribuicao(0, 0, pedido());
        Q_Distribuicao->Insert();
        // The key is drawn before the save because the items need it, and because
        // `sequencial_distribuicao` is filled from this field.
        Q_Distribuicao->FieldByName(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_DISTRIBUICAO_MARCHANT")));
        Q_Distribuicao->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido());
    }
    try {
        preencheDistribuicao(Q_Distribuicao, cli);
    } catch (...) {
        // A condition that does not exist raises here. Cancelling takes the dataset out of edit or
        // insert; otherwise FormClose would find a header still pending.
        Q_Distribuicao->Cancel();
        throw;
    }
    postaDistribuicao();
    return true;
}

// Refuses an item with no positive quantity or with a product the order does not have, and fills
// in the order item it belongs to. Abort stops the Post without an error box of its own, since the
// message was already shown.
void TF_DistribuicaoMarchant::antesDePostarItem(TDataSet *ds)
{
    // A quantity of 0 or less would give the order's goods back instead of splitting them.
    if (ds->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0) {
        MessageBox(QStringLiteral("Quantidade Informada deve ser maior que zero!"), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // The billing reads the order item the product comes from (directly or as a component).
    auto q = NovaConsulta(QStringLiteral("SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                         " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND (I.SEQUENCIAL_PRODUTO = :PRODUTO OR EXISTS (\n"
                                         "       SELECT 1 FROM NOVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                         "          AND C.SEQUENCIAL_PRODUTO_FILHO = :PRODUTO))\n"
                                         " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    q->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(ds->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não consta na lista de produtos ou já foi distribuído ! "), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // A product can match several order items, directly or as part of a kit; the rows are sorted,
    // so the item with the lowest key is the one recorded.
    ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(q->Fields(0)->AsFloat());
}

bool TF_DistribuicaoMarchant::clienteValido(double cli)
{
    // Wraps the very query of the F3 list, so a typed client has to meet the same conditions as a
    // chosen one.
    auto q = NovaConsulta(QStringLiteral("SELECT * FROM (%1) WHERE \"Código\" = :CODIGO").arg(sqlClientes()));
    // The text holds one of the two parameters, depending on the mode. FindParam returns null for
    // the other, where ParamByName would raise.
    if (TParam *p = q->Params.FindParam(QStringLiteral("REPRESENTANTE")))
        p->SetAsFloat(Q_Pedido->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
    if (TParam *p = q->Params.FindParam(QStringLiteral("CLIENTE_PEDIDO")))
        p->SetAsFloat(Q_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(cli);
    q->Open();
    return !q->IsEmpty();
}

// Reacts to a new client: checks it, then either loads the distribution it already has or clears
// the screen for a new one.
void TF_DistribuicaoMarchant::Edit_ClienteExit()
{
    // The number belonged to the client entered before. Left in place, Grava would look for it
    // under the new client instead of searching or creating that client's own distribution.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    const double cli = cliente();
    if (cli == 0)
        return;
    if (!clienteValido(cli)) {
        MessageBox(QStringLiteral("Cliente bloqueado ou não pertence a este Agente!"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(Edit_Cliente);
        return;
    }
    Label_Cliente->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("NOME_FANTAZIA"), QStringLiteral("CODIGO_CLIENTE"),
                                         QString(), cli)
                                  .toString());
    // No distribution yet: the remainders are read, the header and item queries are opened empty,
    // and condition and number go back to "0". Nothing is saved until the first item is added, so
    // merely passing through clients creates no headers.
    if (!LocalizaDistribuicao(cli, pedido())) {
        Atualiza();
        AbreDistribuicao(0, cli, pedido());
        AbreItens(0);
        Edit_Condicao->SetText(QStringLiteral("0"));
        Label_Condicao->SetCaption(QString());
        Edit_Distribuicao->SetText(QStringLiteral("0"));
    }
}

void TF_DistribuicaoMarchant::Edit_CondicaoExit()
{
    if (Edit_Condicao->Text().trimmed() == QLatin1String("0"))
        return;
    // Whether a condition is allowed depends on the client's situation, so it cannot be checked
    // before a client is entered.
    if (cliente() == 0) {
        MessageBox(QStringLiteral("Por favor Informe um cliente!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The check runs while the item list's last statement touched no rows.
    if (Q_ItemDistribuicao->RowsAffected() != 0)
        return;
    QString descricao;
    // A refused code sets `sequencial_condicao` to 0 and brings the message, while the text stays
    // in the edit for correction.
    sequencial_condicao = condicaoPermitida(Edit_Condicao->Text(), cliente(), &descricao);
    if (sequencial_condicao != 0)
        Label_Condicao->SetCaption(descricao);
    else
        MessageBox(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "), Caption(), MB_OK | MB_ICONWARNING);
}

// Loads a distribution from its number. The number alone decides within the order: client and
// condition on the screen are replaced by those of the header found, whatever was typed there
// before.
void TF_DistribuicaoMarchant::Edit_DistribuicaoExit()
{
    const double id = distribuicaoDigitada();
    if (id == 0)
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.RAZAO_SOCIAL, D.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
                                         "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO\n"
                                         "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D\n"
                                         "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE\n"
                                         "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         " WHERE D.ID_DISTRIBUICAO_MARCHANT = :ID AND D.SEQUENCIAL_PEDIDO = :PEDIDO"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The client is set before the click below, because b_executaClick refuses to load without
    // one.
    Edit_Cliente->SetText(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString());
    Label_Cliente->SetCaption(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    Edit_Condicao->SetText(q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->IsNull()
                               ? QStringLiteral("0")
                               : q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
    Label_Condicao->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    sequencial_condicao = q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat();
    sequencial_distribuicao = id;
    b_desfaz->setEnabled(true);
    // Reads the lists only when they show another distribution, so leaving the edit without a
    // change costs no reload and keeps the selected item.
    if (!Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->ParamByName(QStringLiteral("ID"))->AsFloat() != id)
        b_executa->Click();
}

// Loads the remainders, the header and the items for the client and number on the screen; it saves
// nothing. With number 0 header and items come up empty and just the remainders are filled.
// Undoing is offered only when the loaded distribution has items.
void TF_DistribuicaoMarchant::b_executaClick()
{
    if (cliente() == 0) {
        MessageBox(QStringLiteral("Por favor Informe um cliente!"), Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(Edit_Cliente);
        return;
    }
    Atualiza();
    AbreDistribuicao(distribuicaoDigitada(), cliente(), pedido());
    AbreItens(distribuicaoDigitada());
    b_desfaz->setEnabled(!Q_ItemDistribuicao->IsEmpty());
}

// Saves the header, lets the dialog enter items, and reads everything back. The header goes first
// because the item rows carry its key.
void TF_DistribuicaoMarchant::b_adicionaClick()
{
    if (!Grava())
        return;
    // A new item holds nothing yet, so the dialog must add nothing to the remainder; a value left
    // from an earlier change would raise the limit by that amount.
    quantidade = 0;
    AbreItens(sequencial_distribuicao);
    TQuery *itens = Q_ItemDistribuicao;
    try {
        Detalhe->NovoRegistro(itens);
    } catch (...) {
        // The remainders are read again on an error too, so the grid does not keep the figures
        // from before the dialog, and then the error goes on.
        Atualiza();
        throw;
    }
    Atualiza();
    Edit_Distribuicao->SetText(texto(sequencial_distribuicao));
    AbreItens(sequencial_distribuicao);
    SetActiveControl(Edit_Cliente);
    // When the dialog was closed without an item, the header saved above is empty; this warns the
    // user while it can still be completed.
    VerificaItens(false, sequencial_distribuicao);
}

// Runs a change or delete on the selected item, with the header saved before and the lists read
// again after. It does nothing when no item is selected.
void TF_DistribuicaoMarchant::noItemAtual(const std::function<void()> &acao)
{
    if (!Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->IsEmpty())
        return;
    // The position is taken before Grava, as saving and AbreItens reopen the list and the current
    // row would be lost. Without going back to it, `acao` would act on the first item instead of
    // the chosen one.
    const TBookmark atual = Q_ItemDistribuicao->GetBookmark();
    if (!Grava())
        return;
    AbreItens(sequencial_distribuicao);
    Q_ItemDistribuicao->GotoBookmark(atual);
    acao();
    Atualiza();
    AbreItens(sequencial_distribuicao);
    VerificaItens(false, sequencial_distribuicao);
}

void TF_DistribuicaoMarchant::b_modificaClick()
{
    noItemAtual([this] {
        // Read inside the action, once the list is back on the chosen row: it is the saved
        // quantity the dialog adds to the remainder.
        quantidade = Q_ItemDistribuicao->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        TQuery *itens = Q_ItemDistribuicao;
        Detalhe->AlteraRegistro(itens);
    });
}

void TF_DistribuicaoMarchant::b_excluiClick()
{
    // Deleting the last item leaves the header without any, which the check at the end of
    // noItemAtual then reports.
    noItemAtual([this] {
        TQuery *itens = Q_ItemDistribuicao;
        Detalhe->ExcluiRegistro(itens);
    });
}

// Removes a whole distribution after a confirmation, which puts its quantities back into the
// order's remainders, as these are computed from the items that exist.
void TF_DistribuicaoMarchant::b_desfazClick()
{
    const double id = distribuicaoDigitada() != 0 ? distribuicaoDigitada() : sequencial_distribuicao;
    if (MessageBox(QStringLiteral("Deseja desfazer a Distribuição ") + texto(id) + QStringLiteral(" ?"), QStringLiteral("Confirmação"),
                   MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    {
        // Both deletes share one unit so that a header cannot lose its items and stay behind
        // because the second delete failed. Items go before their header, so none points at a
        // missing one in between. The block ends the unit before the screen is read again.
        UnidadeTrabalho unidade(Q_Pedido->database(), QStringLiteral("desfaz_distribuicao"));
        for (const QString &sql : {QStringLiteral("DELETE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT = :ID"),
                                   QStringLiteral("DELETE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :ID")}) {
            auto q = NovaConsulta(sql);
            q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            q->ExecSQL();
        }
        unidade.confirma();
    }
    // The number is set to 0 before the click, so the reload shows empty lists and the restored
    // remainders instead of looking for the deleted distribution.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    sequencial_distribuicao = 0;
    b_executa->Click();
}

void TF_DistribuicaoMarchant::B_SairClick(QObject *sender)
{
    // Esc reaches both the menu item and the button: a screen already closed asks nothing more.
    if (!isVisible())
        return;
    // The question below rests on the remainders, so they are read fresh rather than taken from
    // the grid. Only amounts above 0 count as missing; a product given out in full or in excess
    // does not hold the user back.
    Atualiza();
    bool falta = false;
    for (Q_Produto->First(); !Q_Produto->Eof(); Q_Produto->Next())
        if (Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0)
            falta = true;
    if (falta && MessageBox(QStringLiteral("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), QStringLiteral("Confirmação"),
                            MB_YESNO | MB_ICONQUESTION)
                     != IDYES) {
        SetActiveControl(Edit_Cliente);
        return;
    }
    // Empty distributions are removed only once the user has agreed to leave; after a "no" they
    // stay and can still get items.
    VerificaItens(true, 0);
    TF_Single_Form::B_SairClick(sender);
}

void TF_DistribuicaoMarchant::FormClose(TCloseAction &action)
{
    TF_Single_Form::FormClose(action);
    // A header still in edit is saved when its condition differs from the one last loaded or
    // checked, and otherwise its pending change is dropped. One still in insert is discarded,
    // since it has no items yet.
    if (Q_Distribuicao->State() == TDataSetState::dsEdit) {
        if (Q_Distribuicao->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat() != sequencial_condicao)
            Grava();
        else
            Q_Distribuicao->CancelUpdates();
    } else if (Q_Distribuicao->State() == TDataSetState::dsInsert) {
        Q_Distribuicao->Cancel();
    }
}

void TF_DistribuicaoMarchant::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_Single_Form::FormKeyDown(key, shift);
    if (key == VK_F9) {
        // Setting the key to 0 marks it as handled, so that F9 does not go on to other handlers.
        key = 0;
        b_executa->Click();
    }
}

void TF_DistribuicaoMarchant::PesquisaCliente()
{
    // Both binds are offered because the mode decides which of them the text names. The sort by
    // trade name is added here and not in sqlClientes, whose text also serves as a subquery.
    const QVariant r = pesquisa(sqlClientes() + QStringLiteral("\n ORDER BY 2"),
                                {{QStringLiteral("REPRESENTANTE"), Q_Pedido->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat()},
                                 {QStringLiteral("CLIENTE_PEDIDO"), Q_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()}},
                                1, 2);
    if (r.isNull())
        return;
    Edit_Cliente->SetText(TextoDoValor(r));
    // Setting the text does not leave the edit, so the exit handler is called to check the client
    // and load its distribution, as if the code had been typed. The other two searches end the
    // same way.
    Edit_ClienteExit();
}

void TF_DistribuicaoMarchant::PesquisaCondicao()
{
    if (cliente() == 0 && !m_peso) {
        MessageBox(QStringLiteral("Por favor Informe um cliente!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Uses the same joins as condicaoPermitida, so a condition picked from this list also passes
    // the check that follows.
    const QVariant r = pesquisa(
        QStringLiteral("SELECT DISTINCT CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\" FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n"
                       "  JOIN NOVRA_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = S.CODIGO_SITUACAO\n"
                       " WHERE C.CODIGO_CLIENTE = :CLIENTE"),
        {{QStringLiteral("CLIENTE"), cliente()}}, 1, 2);
    if (r.isNull())
        return;
    Edit_Condicao->SetText(TextoDoValor(r));
    Edit_CondicaoExit();
}

void TF_DistribuicaoMarchant::PesquisaDistribuicao()
{
    QString sql = QStringLiteral("SELECT D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", C.RAZAO_SOCIAL \"Razão Social\",\n"
                                 "       CP.DESCRICAO \"Cond. Pagamento\"\n"
                                 "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D\n"
                                 "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE\n"
                                 "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                 " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO");
    // By weight the list is limited to the client on the screen. Otherwise it shows the
    // distributions of all the order's clients, and choosing one also changes the client, through
    // Edit_DistribuicaoExit.
    if (m_peso)
        sql += QStringLiteral(" AND D.CODIGO_CLIENTE = :CLIENTE");
    const QVariant r = pesquisa(sql, {{QStringLiteral("PEDIDO"), pedido()}, {QStringLiteral("CLIENTE"), cliente()}}, 1, 3);
    if (r.isNull())
        return;
    Edit_Distribuicao->SetText(TextoDoValor(r));
    Edit_DistribuicaoExit();
}
