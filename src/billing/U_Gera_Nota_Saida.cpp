/*
 * Makes the outgoing notes of a load list by hand: the screen stores a note header under the
 * numbering lock, then a dialog adds items to it or removes them. nota_saida links the steps; it
 * is 0 until a note exists and then keys the item query, totals and weights. Posting an item picks
 * and weighs its free boxes, and the dialog's commit callback marks those boxes as used. When the
 * dialog ends, totals, weights and grids are rebuilt from the database. Leaving deletes notes
 * without items and, when no note is left, undoes the billing.
 */
#include "billing/U_Gera_Nota_Saida.h"

#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Travas.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

TF_Gera_Nota_Saida *F_Gera_Nota_Saida = nullptr;
// Q_Item_SaidaBeforePost finds the open dialog through this pointer, so it has to be null or point
// to a live form. Each destructor clears its pointer only if it still refers to the object being
// destroyed.
TF_Gera_Nota_Saida_Produto *F_Gera_Nota_Saida_Produto = nullptr;

namespace {

// A shipped box still free: not marked and used by no note item.
const QString kLivre = QStringLiteral("NVL(L.DISTRIBUIDO, 0) = 0 AND L.ID_ITEM_SAIDA_PRODUTO IS NULL");

// What of the product the load list's notes already hold (cancelled and returned notes aside).
const QString kNaNota = QStringLiteral(
    "NVL((SELECT SUM(S.QUANTIDADE) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S\n"
    "       JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
    "      WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND S.SEQUENCIAL_PRODUTO = %1 AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')), 0)");

// The outer SELECT is there because QUANTIDADE is a computed alias, which a WHERE on the same
// level cannot name. The test is for non-zero and not for positive, so an excess stays visible: 10
// shipped and 12 on notes show as -2. The inner arg puts the product column into kNaNota before
// that text goes into this one.
const QString kItemPedido = QStringLiteral(
    "SELECT * FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.CODIGO_UNIDADE_MEDIDA,\n"
    "       I.ESPECIE_VOLUME, I.MARCA, NVL(I.QUANTIDADE_EXPEDIDO, 0) - %1 QUANTIDADE, I.QUANTIDADE_PESO PESO\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO) WHERE QUANTIDADE <> 0 ORDER BY NOME, SEQUENCIAL_ITEM_PEDIDO")
                                  .arg(kNaNota.arg(QStringLiteral("I.SEQUENCIAL_PRODUTO")));

// One row for each product over all the orders of the load list. kNaNota stands outside the SUM so
// the notes' quantity is taken off once: items of 10 and 15 with 5 on notes show 20. MIN and MAX
// pick one value where the grouped items may differ.
const QString kItemPedidoDistribuir = QStringLiteral(
    "SELECT * FROM (SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,\n"
    "       PR.CODIGO_UNIDADE_MEDIDA, MAX(I.ESPECIE_VOLUME) ESPECIE_VOLUME, MAX(I.MARCA) MARCA,\n"
    "       SUM(NVL(I.QUANTIDADE_EXPEDIDO, 0)) - %1 QUANTIDADE, SUM(I.QUANTIDADE_PESO) PESO\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
    " GROUP BY I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA) WHERE QUANTIDADE <> 0 ORDER BY NOME")
                                            .arg(kNaNota.arg(QStringLiteral("I.SEQUENCIAL_PRODUTO")));

// Finds the product by the code typed in the dialog, and only in order items that have boxes. The
// dialog reads just the first row, so the ORDER BY makes the lowest order item the one used when
// the product appears in several.
const QString kProduto = QStringLiteral(
    "SELECT I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE_FATURAR QUANTIDADE, I.VALOR_UNITARIO VALOR,\n"
    "       NVL(I.DESCONTO, 0) DESCONTO, PR.DESCRICAO NOME,\n"
    "       (SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) PESO\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND PR.CODIGO_PRODUTO = :CODIGO\n"
    "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");

// Carries the same column names as kProduto, so the dialog can read either one. Grouping over
// several orders leaves no single price or discount, hence the zeros; FormShow keeps the
// price-table box ticked in this mode so that the price comes from there.
const QString kProdutoDistribuir = QStringLiteral(
    "SELECT I.SEQUENCIAL_PRODUTO, MIN(I.SEQUENCIAL_ITEM_PEDIDO) SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA,\n"
    "       SUM(NVL(I.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE, 0 VALOR, 0 DESCONTO, PR.DESCRICAO NOME, SUM(I.QUANTIDADE_PESO) PESO\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND PR.CODIGO_PRODUTO = :CODIGO\n"
    " GROUP BY I.SEQUENCIAL_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA, PR.DESCRICAO");

// Free boxes of one product over the load list's order items (a component or substitute may ship
// under another item).
const QString kCaixasProduto = QStringLiteral(
    "SELECT L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
    "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO) = :PRODUTO AND %1\n"
    " ORDER BY L.ID_ITEM_PEDIDO_LOTE")
                                      .arg(kLivre);
// Boxes of a single order item. The three box queries return id, weight and packing weight in this
// order, because tomaCaixas reads them by position.
const QString kCaixasItem = QStringLiteral(
    "SELECT L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
    " WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND %1 ORDER BY L.ID_ITEM_PEDIDO_LOTE")
                                   .arg(kLivre);
// Boxes of one product from any order of the load list, matched on the product of the order item.
// kCaixasProduto prefers the product written on the box itself.
const QString kCaixasDistribuir = QStringLiteral(
    "SELECT L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
    "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PRODUTO = :PRODUTO AND %1 ORDER BY L.ID_ITEM_PEDIDO_LOTE")
                                         .arg(kLivre);

double numero(const QString &t) { return NumeroDigitado(t); }

double arredonda(double v)
{
    // To the cent, halves to the even cent.
    const double c = v * 100;
    // nearbyint follows the current rounding mode, whose default sends halves to the even
    // neighbour: 0.125 becomes 12.5, then 12, so 0.12, while 0.375 becomes 37.5, then 38, so 0.38.
    const double r = std::nearbyint(c);
    return r / 100;
}

void executa(const QString &sql, const QVariantMap &binds)
{
    // Keys of the map are parameter names without the colon. No unit of work is opened here, so a
    // caller whose statement must be confirmed as a unit opens one around the call, as
    // FormCloseQuery does.
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

}  // namespace

// ---- product dialog ----------------------------------------------------------------------------

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(TF_Gera_Nota_Saida *tela) : TF_DetailGrid2(tela), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Gera_Nota_Saida_Produto"));
    SetCaption(QStringLiteral("Detalhes do Produto"));
    Q_Produto = NovaQuery(this, QStringLiteral("Q_Produto"), kProduto);
    // With :PRODUTO in place of a column, the subquery becomes a one-row query on DUAL. It serves
    // twice: to propose the quantity when a product is chosen, and to check the balance when the
    // item is posted.
    Q_Produto_Nota = NovaQuery(this, QStringLiteral("Q_Produto_Nota"),
                               QStringLiteral("SELECT %1 QUANTIDADE FROM DUAL").arg(kNaNota.arg(QStringLiteral(":PRODUTO"))));
    Q_ValorPauta = NovaQuery(this, QStringLiteral("Q_ValorPauta"),
                             QStringLiteral("SELECT IP.VALOR_UNITARIO PRECO FROM NOVRA_VEN.ITEM_PRECO IP\n"
                                            "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                            " WHERE IP.SEQUENCIAL_TABELA_PRECO = :TABELA AND PR.CODIGO_PRODUTO = :CODIGO"));
    auto *l = new QFormLayout(Panel_Client);
    // The edits are bound to the screen's own DS_Item_Saida, so typing here changes the current
    // row of Q_Item_Saida and the dialog holds no copy. The screen must therefore outlive the
    // dialog.
    auto campo = [&](const QString &nome, const QString &rotulo, const QString &coluna) {
        return CampoDeDados(Panel_Client, l, tela->DS_Item_Saida, nome, rotulo, coluna);
    };
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("Produto"), QStringLiteral("CODIGO_PRODUTO"));
    Label_Produto = new TLabel(Panel_Client);
    Label_Produto->setObjectName(QStringLiteral("Label_Produto"));
    l->addRow(QString(), Label_Produto);
    DBEdit_Quantidade = campo(QStringLiteral("DBEdit_Quantidade"), QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"));
    DBEdit_Valor = campo(QStringLiteral("DBEdit_Valor"), QStringLiteral("Valor Unitário"), QStringLiteral("VALOR_UNITARIO"));
    DBEdit_Desconto = campo(QStringLiteral("DBEdit_Desconto"), QStringLiteral("Desconto (%)"), QStringLiteral("DESCONTO"));
    Label_Total = new TLabel(Panel_Client);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    l->addRow(QStringLiteral("Valor Total"), Label_Total);
    FirstTabField = DBEdit1;
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };
    DBEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3)
            return;
        // The load-list number goes into the SQL text itself, so it is written with 'f' and no
        // decimals to keep an exponent out of it.
        const QVariant r = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT DISTINCT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\" FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                           "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                           "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                           " WHERE P.SEQUENCIAL_ROMANEIO = %1")
                .arg(QString::number(m_tela->romaneio(), 'f', 0)),
            1, 2, 1, pgWordSearch);
        // A null answer means nothing was chosen. The field may be written only while the row is
        // being inserted or edited, and the exit handler is called by hand because filling the
        // field does not move the focus.
        if (!r.isNull() && m_tela->Q_Item_Saida->State() != TDataSetState::dsBrowse) {
            m_tela->Q_Item_Saida->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(r.toDouble());
            DBEdit1Exit();
        }
    };
    for (TDBEdit *e : {DBEdit_Quantidade, DBEdit_Valor, DBEdit_Desconto})
        e->OnExit = [this](QObject *) { Valor_Total(); };
    // One callback serves both directions: the flag tells marcaCaixas whether to give boxes back
    // or to take those the post has chosen.
    OnCommit = [this](bool excluindo) { m_tela->marcaCaixas(excluindo); };
    resize(460, 240);
}

TF_Gera_Nota_Saida_Produto::~TF_Gera_Nota_Saida_Produto()
{
    if (F_Gera_Nota_Saida_Produto == this)
        F_Gera_Nota_Saida_Produto = nullptr;
}

void TF_Gera_Nota_Saida_Produto::FormShow()
{
    TF_DetailGrid2::FormShow();
    sair = false;
    SetActiveControl(DBEdit1);
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(QObject *sender)
{
    // Set before the base class leaves. Moving the focus off the code field on the way out can run
    // DBEdit1Exit, which would otherwise look the product up and could complain about it while the
    // user is only closing. FormShow resets the flag.
    sair = true;
    TF_DetailGrid2::B_SairClick(sender);
}

void TF_Gera_Nota_Saida_Produto::abreProduto(double codigo)
{
    Q_Produto->Close();
    // Both texts take the same two parameters, so only the text depends on the mode.
    Q_Produto->SQL.SetText(m_tela->distribuicaoConjunta() ? kProdutoDistribuir : kProduto);
    Q_Produto->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(m_tela->romaneio());
    Q_Produto->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
    Q_Produto->Open();
}

void TF_Gera_Nota_Saida_Produto::DBEdit1Exit()
{
    TQuery *item = m_tela->Q_Item_Saida;
    if (item->State() == TDataSetState::dsBrowse || sair)
        return;
    const double codigo = item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsFloat();
    // A row that already has a quantity is left alone, so passing through the code field again
    // does not overwrite what was typed. New rows start with quantity 0, which is what lets the
    // first lookup fill them.
    if (codigo == 0 || item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() != 0)
        return;
    const double tabela = ValorConfiguracao(QStringLiteral("tabela_pauta")).toDouble();
    Q_ValorPauta->Close();
    Q_ValorPauta->ParamByName(QStringLiteral("TABELA"))->SetAsFloat(tabela);
    Q_ValorPauta->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
    Q_ValorPauta->Open();
    abreProduto(codigo);
    // Outside joint distribution this also happens for a product that was ordered but has no
    // boxes, since kProduto asks for at least one.
    if (Q_Produto->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não pertence a este pedido! "), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(DBEdit1);
        return;
    }
    Q_Produto_Nota->Close();
    Q_Produto_Nota->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(m_tela->romaneio());
    Q_Produto_Nota->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    Q_Produto_Nota->Open();
    Label_Produto->SetCaption(Q_Produto->FieldByName(QStringLiteral("NOME"))->AsString());
    item->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->SetAsString(Q_Produto->FieldByName(QStringLiteral("NOME"))->AsString());
    item->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat());
    // KG makes the item charged by weight ('P') and any other unit by piece ('U'). Valor_Total
    // uses this letter to choose what to multiply.
    item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))
        ->SetAsString(Q_Produto->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("KG") ? QStringLiteral("P")
                                                                                                                         : QStringLiteral("U"));
    // Proposes what is still to be invoiced: 100 on the order and 30 on notes give 70. It is only
    // a starting value; the post reads the notes again before accepting the quantity.
    item->FieldByName(QStringLiteral("QUANTIDADE"))
        ->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() - Q_Produto_Nota->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    // The table price needs all three: the box ticked, a table configured and a price row for the
    // product. Otherwise the value of the order item is used, which is 0 in joint distribution.
    const bool pauta = m_tela->CheckBox1->Checked() && tabela != 0 && !Q_ValorPauta->IsEmpty();
    item->FieldByName(QStringLiteral("VALOR_UNITARIO"))
        ->SetAsFloat(pauta ? Q_ValorPauta->FieldByName(QStringLiteral("PRECO"))->AsFloat() : Q_Produto->FieldByName(QStringLiteral("VALOR"))->AsFloat());
    item->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(Q_Produto->FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
    // Asked for here because the fields were filled by code, so the exit handlers of their edits
    // have not run.
    Valor_Total();
}

void TF_Gera_Nota_Saida_Produto::Valor_Total()
{
    TQuery *item = m_tela->Q_Item_Saida;
    if (!item->Active())
        return;
    // Anything other than 'U' is charged by weight, an unset unit included. A new row has no
    // weight until the post has picked its boxes, and the post then calls this method again, so
    // the amount of a weight item is only settled at that point.
    const double base = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() != QLatin1String("U")
                            ? item->FieldByName(QStringLiteral("PESO"))->AsFloat()
                            : item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    const double preco = item->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat();
    const double desconto = item->FieldByName(QStringLiteral("DESCONTO"))->AsFloat();
    // The discount is a percentage of the price: 12.5 kg at 8.00 with 10 % is 12.5 * (8.00 - 0.80)
    // = 90.00. Rounding comes once, on the final amount, so the discounted unit price keeps its
    // decimals.
    const double total = arredonda(base * (preco - preco * desconto / 100));
    // Outside insert or edit the row cannot be written, so only the label is brought up to date.
    if (item->State() != TDataSetState::dsBrowse)
        item->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(total);
    Label_Total->SetCaption(QString::number(total, 'f', 2));
}

// ---- screen ------------------------------------------------------------------------------------

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Gera_Nota_Saida"));
    SetCaption(QStringLiteral("Gera Nota Fiscal"));
    KeyPreview = true;
    // The current row of this query supplies the order, default category and freight used by the
    // rest of the screen, so moving its cursor changes what gets stored. The left joins keep an
    // order whose client or representative row is missing.
    Q_Pedido = NovaQuery(this, QStringLiteral("Q_Pedido"),
                         QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_CATEGORIA_PEDIDO,\n"
                                        "       P.VALOR_FRETE, LPAD(P.CODIGO_CLIENTE, 6, '0') || ' - ' || C.RAZAO_SOCIAL CLIENTE,\n"
                                        "       LPAD(P.CODIGO_REPRESENTANTE, 6, '0') || ' - ' || R.NOME REPRESENTANTE\n"
                                        "  FROM NOVRA_VEN.PEDIDO P\n"
                                        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                        "  LEFT JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido = NovaQuery(this, QStringLiteral("Q_Item_Pedido"), kItemPedido);
    // Net weight over all the load list's notes that still count, not only the note being made.
    Q_Peso_Romaneio = NovaQuery(this, QStringLiteral("Q_Peso_Romaneio"),
                                QStringLiteral("SELECT NVL(SUM(S.PESO), 0) PESO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S\n"
                                               "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
                                               " WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')"));
    // The product's code and description and UNIDADE come from the join and the CASE and serve
    // only for display. The insert and update statements below leave them out.
    Q_Item_Saida = NovaQuery(
        this, QStringLiteral("Q_Item_Saida"),
        QStringLiteral("SELECT S.ID_ITEM_SAIDA_PRODUTO, S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_PRODUTO, S.SEQUENCIAL_ITEM_PEDIDO, S.QUANTIDADE,\n"
                       "       S.VALOR_UNITARIO, S.TIPO_UNIDADE_MEDIDA, S.DESCONTO, S.PESO, S.PESO_BRUTO, S.VALOR_UNITARIO_PAUTA,\n"
                       "       S.CODIGO_SITUACAO_TRIBUTARIA, S.CODIGO_NATUREZA_OPERACAO, S.VALOR_TOTAL, PR.CODIGO_PRODUTO,\n"
                       "       PR.DESCRICAO DESCRICAO_PRODUTO, CASE WHEN S.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Unidade' ELSE 'Peso' END UNIDADE\n"
                       "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO\n"
                       " WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY S.ID_ITEM_SAIDA_PRODUTO"));
    // Posted rows are held in memory until they are applied. As the result joins two tables,
    // Upd_Item_Saida spells out the statements that write to ITEM_SAIDA_PRODUTO.
    Q_Item_Saida->SetCachedUpdates(true);
    Upd_Item_Saida = new TUpdateSQL(this);
    Upd_Item_Saida->SetName(QStringLiteral("Upd_Item_Saida"));
    // The post copies the tax situation from the ICMS group entry, where it can be null; NVL then
    // stores '040'. The update does the same.
    Upd_Item_Saida->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO,\n"
        "  QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, PESO_BRUTO, VALOR_UNITARIO_PAUTA, CODIGO_SITUACAO_TRIBUTARIA,\n"
        "  CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_ITEM_PEDIDO, :QUANTIDADE, :VALOR_UNITARIO,\n"
        "  :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :PESO_BRUTO, :VALOR_UNITARIO_PAUTA, NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'),\n"
        "  :CODIGO_NATUREZA_OPERACAO, :VALOR_TOTAL)"));
    // The row is found by its OLD_ key, the value it had when read, so the match does not depend
    // on edits made since.
    Upd_Item_Saida->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
        "  VALOR_UNITARIO = :VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO,\n"
        "  VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_SITUACAO_TRIBUTARIA = NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'),\n"
        "  CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL = :VALOR_TOTAL\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Upd_Item_Saida->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida->SetUpdateObject(Upd_Item_Saida);
    Q_Item_Saida->OnNewRecord = [this](TDataSet *ds) {
        // The key is drawn when the row is created and not by the insert, because marcaCaixas
        // needs it to write the item's id on the boxes.
        ds->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->SetAsFloat(ProximoSequencial(QStringLiteral("novra_ven.sq_item_saida_produto")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota_saida);
        for (const char *c : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"})
            ds->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
    };
    Q_Item_Saida->BeforePost = [this](TDataSet *ds) { Q_Item_SaidaBeforePost(ds); };
    DS_Item_Pedido = new TDataSource(this);
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);
    DS_Item_Saida = new TDataSource(this);
    DS_Item_Saida->SetDataSet(Q_Item_Saida);

    auto *l = new QVBoxLayout(Panel_Client);
    auto *f = new QFormLayout;
    Label_Romaneio = new TLabel(Panel_Client);
    Label_Romaneio->setObjectName(QStringLiteral("Label_Romaneio"));
    f->addRow(QStringLiteral("Romaneio"), Label_Romaneio);
    auto linha = [&](const QString &caption, QWidget *a, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b, 1);
        f->addRow(caption, h);
    };
    Edit2 = new TEdit(Panel_Client);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Label4 = new TLabel(Panel_Client);
    Label4->setObjectName(QStringLiteral("Label4"));
    linha(QStringLiteral("Cliente"), Edit2, Label4);
    Edit3 = new TEdit(Panel_Client);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Label7 = new TLabel(Panel_Client);
    Label7->setObjectName(QStringLiteral("Label7"));
    linha(QStringLiteral("Categoria"), Edit3, Label7);
    AdrockDateTimeEdit2 = new TcxDateEdit(Panel_Client);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    AdrockDateTimeEdit1 = new TcxDateEdit(Panel_Client);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    auto *datas = new QHBoxLayout;
    datas->addWidget(new TLabel(Panel_Client, QStringLiteral("Emissão")));
    datas->addWidget(AdrockDateTimeEdit2);
    datas->addWidget(new TLabel(Panel_Client, QStringLiteral("Saída")));
    datas->addWidget(AdrockDateTimeEdit1);
    CheckBox1 = new TCheckBox(Panel_Client, QStringLiteral("Utiliza Pauta"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->SetChecked(true);
    datas->addWidget(CheckBox1);
    datas->addStretch(1);
    f->addRow(datas);
    Label8 = new TLabel(Panel_Client);
    Label8->setObjectName(QStringLiteral("Label8"));
    f->addRow(QStringLiteral("Nota"), Label8);
    Label_PesoRomaneio = new TLabel(Panel_Client);
    Label_PesoRomaneio->setObjectName(QStringLiteral("Label_PesoRomaneio"));
    SetColor(Label_PesoRomaneio, clr::clRed);
    Label_PesoRomaneio->setStyleSheet(QStringLiteral("color: red"));
    f->addRow(QStringLiteral("Peso Total Distribuído"), Label_PesoRomaneio);
    l->addLayout(f);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Item_Pedido);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
    DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Produto"), 220);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Unidade"), 60);
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
    DBGrid1->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 80);
    l->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    auto botao = [&](const QString &nome, const QString &caption) {
        auto *b = new TSpeedButton(Panel_Client, caption);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    b_executa = botao(QStringLiteral("b_executa"), QStringLiteral("&Gerar Nota"));
    b_executa->setToolTip(QStringLiteral("Gerar Nota [F9]"));
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("&Adiciona"));
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), QStringLiteral("&Remove"));
    SpeedButton3 = botao(QStringLiteral("SpeedButton3"), QStringLiteral("&Nova Nota"));
    b_Detalhe = botao(QStringLiteral("b_Detalhe"), QStringLiteral("&Detalhes"));
    botoes->addStretch(1);
    l->addLayout(botoes);
    DBGrid2 = new TDBGrid(Panel_Client);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Item_Saida);
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
    DBGrid2->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Produto"), 220);
    DBGrid2->AddColumn(QStringLiteral("UNIDADE"), QStringLiteral("Unidade/Peso"), 70);
    DBGrid2->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 70);
    DBGrid2->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 70);
    DBGrid2->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), 80);
    DBGrid2->AddColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 60);
    DBGrid2->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 80);
    l->addWidget(DBGrid2, 1);
    auto *totais = new QHBoxLayout;
    Label_TotalPecas = new TLabel(Panel_Client);
    Label_TotalPecas->setObjectName(QStringLiteral("Label_TotalPecas"));
    Label_TotalQuilos = new TLabel(Panel_Client);
    Label_TotalQuilos->setObjectName(QStringLiteral("Label_TotalQuilos"));
    totais->addWidget(new TLabel(Panel_Client, QStringLiteral("Total Peças")));
    totais->addWidget(Label_TotalPecas);
    totais->addWidget(new TLabel(Panel_Client, QStringLiteral("Total Quilos")));
    totais->addWidget(Label_TotalQuilos);
    totais->addStretch(1);
    l->addLayout(totais);
    if (F_Faturamento && F_Faturamento->PopupMenu1) {
        F_Faturamento->PopupMenu1->AttachTo(DBGrid1);
        F_Faturamento->PopupMenu1->AttachTo(DBGrid2);
    }

    GerarNota1 = PopupMenu3->Add(QStringLiteral("Gerar Nota"), QStringLiteral("F9"));
    // The entry stays hidden and exists to carry the F9 shortcut. This route does not pass through
    // the button, which is why b_executaClick tests for itself whether the button is enabled.
    GerarNota1->setVisible(false);
    GerarNota1->OnClick = [this](QObject *) { b_executaClick(); };
    b_executa->OnClick = [this](QObject *) { b_executaClick(); };
    SpeedButton1->OnClick = [this](QObject *) { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this](QObject *) { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this](QObject *) { SpeedButton3Click(); };
    b_Detalhe->OnClick = [this](QObject *) { b_DetalheClick(); };
    Edit2->OnExit = [this](QObject *) { Edit2Exit(); };
    Edit3->OnExit = [this](QObject *) { Edit3Exit(); };
    Edit2->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            PesquisaCliente();
    };
    Edit3->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            PesquisaCategoria();
    };
    resize(900, 640);
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida()
{
    if (F_Gera_Nota_Saida == this)
        F_Gera_Nota_Saida = nullptr;
}

// DISTRIBUIR at 'C' changes the way the whole screen works: lists grouped by product, boxes taken
// from any order, and prices from the table. It is read from the current row of the billing screen
// at each call, so F_Faturamento must exist and stay on the same load list while this screen is
// open.
bool TF_Gera_Nota_Saida::distribuicaoConjunta() const
{
    return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == QLatin1String("C");
}
double TF_Gera_Nota_Saida::romaneio() const { return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(); }
double TF_Gera_Nota_Saida::empresaRomaneio() const { return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(); }

// Prepares the screen each time it is shown. Q_Pedido has to be open before the default client and
// category are taken from it, and nota_saida has to be back at 0 before AtivaQuery binds it to the
// item query, or the items of a former note would appear.
void TF_Gera_Nota_Saida::FormShow()
{
    TF_Single_Form::FormShow();
    auto p = NovaConsulta(QStringLiteral("SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    p->ParamByName(QStringLiteral("E"))->SetValue(EmpresaAtual());
    p->Open();
    // A company without a parameter row counts as 0 for both values, which sends b_executaClick
    // down the numbering path that does not use NF-e.
    utiliza_nfe = p->IsEmpty() ? 0 : p->Fields(0)->AsInteger();
    tipo_ambiente = p->IsEmpty() ? 0 : p->Fields(1)->AsInteger();
    Label_Romaneio->SetCaption(QString::number(romaneio(), 'f', 0));
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio());
    Q_Pedido->Open();
    b_executa->setEnabled(!Q_Pedido->IsEmpty());
    if (distribuicaoConjunta()) {
        CheckBox1->SetChecked(true);
        CheckBox1->setEnabled(false);
        // Collects the representatives of all the orders under key 0, which PesquisaCliente reads
        // to limit its list. The key is emptied first so representatives of a load list handled
        // earlier do not stay in it.
        LimpaClausulaIn(0);
        for (Q_Pedido->First(); !Q_Pedido->Eof(); Q_Pedido->Next())
            InsereClausulaIn(0, Q_Pedido->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
        // The loop has walked through the orders; the last one becomes the current row, and its
        // client, category and freight are the ones used from here on.
        Q_Pedido->Last();
    }
    nota_saida = 0;
    peso_bruto = 0;
    peso_liquido = 0;
    AdrockDateTimeEdit2->SetDate(F_Faturamento->AdrockDateTimeEdit3->Date());
    AdrockDateTimeEdit1->SetDate(F_Faturamento->AdrockDateTimeEdit3->Date());
    // These need a note to work on. b_executaClick enables the first two once a header is stored,
    // and AtivaQuery enables the third when the note has items.
    for (TSpeedButton *b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->setEnabled(false);
    const QString cliente = Q_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString();
    Edit2->SetText(cliente);
    Edit2Exit();
    Edit3->SetText(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsString());
    Edit3Exit();
    SetActiveControl(Edit2);
    AtivaQuery();
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio());
    Q_Peso_Romaneio->Open();
    Label_PesoRomaneio->SetCaption(QString::number(Q_Peso_Romaneio->Fields(0)->AsFloat(), 'f', 2));
}

// Rebuilds both grids from the database and adds up the footer totals. It is called after anything
// that may have changed the items, and depends on nota_saida for the lower grid and on the
// distribution mode for the text of the upper one.
void TF_Gera_Nota_Saida::AtivaQuery()
{
    QVariant produto;
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty())
        produto = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    Q_Item_Pedido->Close();
    Q_Item_Pedido->SQL.SetText(distribuicaoConjunta() ? kItemPedidoDistribuir : kItemPedido);
    Q_Item_Pedido->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio());
    Q_Item_Pedido->Open();
    // Puts the cursor back on the product selected before the reload. A product whose balance has
    // reached 0 is no longer listed, and then there is nothing to return to.
    if (!produto.isNull())
        Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota_saida);
    Q_Item_Saida->Open();
    // The sums are made by moving the dataset's own cursor, so it is sent back to the first row
    // afterwards. Items of 10 and 5 pieces weighing 52.4 and 26.1 show as 15 and 78.50.
    double pecas = 0, quilos = 0;
    for (Q_Item_Saida->First(); !Q_Item_Saida->Eof(); Q_Item_Saida->Next()) {
        pecas += Q_Item_Saida->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        quilos += Q_Item_Saida->FieldByName(QStringLiteral("PESO"))->AsFloat();
    }
    Q_Item_Saida->First();
    Label_TotalPecas->SetCaption(QString::number(pecas, 'f', 0));
    Label_TotalQuilos->SetCaption(QString::number(quilos, 'f', 2));
    SpeedButton3->setEnabled(!Q_Item_Saida->IsEmpty());
}

// Shows the name kept for the typed client code; a blank field or "0" clears the label without a
// lookup. It only informs: no code is refused here.
void TF_Gera_Nota_Saida::Edit2Exit()
{
    const QString t = Edit2->Text().trimmed();
    Label4->SetCaption(t.isEmpty() || t == QLatin1String("0")
                           ? QString()
                           : BuscaValor(QStringLiteral("NOVRA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"), QStringLiteral("CODIGO_ENTIDADE"), QString(),
                                        numero(t))
                                 .toString());
}

// Shows the description of the typed category. Only a blank field skips the lookup; unlike the
// client code, "0" is looked up.
void TF_Gera_Nota_Saida::Edit3Exit()
{
    const QString t = Edit3->Text().trimmed();
    Label7->SetCaption(t.isEmpty() ? QString()
                                   : BuscaValor(QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(), numero(t))
                                         .toString());
}

// Lists the clients linked to the representative of the current order. In joint distribution the
// orders may have different representatives, so the filter reads those FormShow left under key 0;
// the key must still hold them when the search opens.
void TF_Gera_Nota_Saida::PesquisaCliente()
{
    const QString representantes =
        distribuicaoConjunta() ? QStringLiteral("IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)")
                               : QStringLiteral("= %1").arg(QString::number(Q_Pedido->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat(), 'f', 0));
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
                       "  FROM NOVRA_FIN.CLIENTE C\n"
                       "  JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                       "  JOIN NOVRA_VEN.ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE CR.CODIGO_REPRESENTANTE %1 ORDER BY 2")
            .arg(representantes),
        1, 2, 1, pgWordSearch);
    if (r.isNull())
        return;
    // Text set by code does not make the edit lose focus, so the exit handler is called to refresh
    // the name.
    Edit2->SetText(TextoDoValor(r));
    Edit2Exit();
}

// Same steps as the client search, but the code is the second column of this query, which is why
// the column numbers passed to Open are the other way round.
void TF_Gera_Nota_Saida::PesquisaCategoria()
{
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" FROM NOVRA_VEN.CATEGORIA_PEDIDO"), 2, 1, 1, pgWordSearch);
    if (r.isNull())
        return;
    Edit3->SetText(TextoDoValor(r));
    Edit3Exit();
}

// Checks the input first, then numbers and stores the header, then opens the item dialog. The
// messages that wait for the user all come before the numbering row is locked, so another
// workstation is not kept waiting while someone reads a question. A new message belongs before the
// lock or after the confirmation.
void TF_Gera_Nota_Saida::b_executaClick()
{
    if (!b_executa->isEnabled())
        return;
    if (Edit2->Text().trimmed().isEmpty() || Edit3->Text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("É necessário digitar os parâmetros corretamente! "), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(Edit2);
        return;
    }
    const double cliente = numero(Edit2->Text());
    {
        // The condition describes a client that is not blocked, so it is negated: DUAL has one
        // row, and counting it means the client is blocked.
        auto b = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE NOT (%1)").arg(CondicaoClienteNaoBloqueado(QStringLiteral(":CLIENTE"))));
        b->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
        b->Open();
        if (b->Fields(0)->AsFloat() > 0) {
            MessageBox(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), Caption(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    const double pedido = Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    auto par = NovaConsulta(QStringLiteral("SELECT NVL(CONSULTA_SINTEGRA_MARCHANT, 0) CONSULTA_SINTEGRA_MARCHANT, SERIE, ESPECIE FROM NOVRA_VEN.PARAMETROS\n"
                                           " WHERE CODIGO_EMPRESA = :E"));
    par->ParamByName(QStringLiteral("E"))->SetAsFloat(F_Faturamento->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    par->Open();
    if (!par->IsEmpty() && par->Fields(0)->AsInteger() == 1) {
        auto a = NovaConsulta(QStringLiteral("SELECT OBSERVACAO FROM NOVRA_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = :C"));
        a->ParamByName(QStringLiteral("C"))->SetAsFloat(cliente);
        a->Open();
        // One of the client's annex texts must carry this order's sequence at a fixed place, the 8
        // characters after the first 38. The test against 0 keeps a text whose characters there
        // read as 0 from matching when there is no order.
        bool consultado = false;
        for (; !a->Eof() && !consultado; a->Next())
            consultado = numero(a->Fields(0)->AsString().mid(38, 8)) == pedido && pedido != 0;
        if (!consultado) {
            MessageBox(QStringLiteral("Cliente sem consulta no Sintegra para este Pedido!"), Caption(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    const QDate emissao = AdrockDateTimeEdit2->Date();
    {
        // TRUNC drops the time of day so that notes issued at any hour match the midnight value
        // bound here. Situation and load list are not looked at, so a cancelled note also brings
        // up the question; answering yes goes on.
        auto n = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = :C AND TRUNC(DATA_EMISSAO) = :D"));
        n->ParamByName(QStringLiteral("C"))->SetAsFloat(cliente);
        n->ParamByName(QStringLiteral("D"))->SetAsDateTime(QDateTime(emissao, QTime(0, 0)));
        n->Open();
        if (n->Fields(0)->AsFloat() > 0
            && MessageBox(QStringLiteral("Já existe Nota para o cliente nesta data! Deseja continuar?"), QStringLiteral("Confirmação"),
                          MB_YESNO | MB_ICONQUESTION)
                   != IDYES)
            return;
    }
    const double empresa = empresaRomaneio();
    // The number is read and the note stored under the company's numbering lock, so another
    // workstation numbering a note meanwhile never takes the same number.
    UnidadeTrabalho unidade(Q_Pedido->database(), QStringLiteral("gera_nota_saida"));
    TravaNumeracao(empresa);
    // Highest note number of the company for one ESPECIE, limited to a series when one is given.
    // The null QString, tested with isNull, is what asks for all series. MAX over no rows is null,
    // which NVL turns into 0 so the first number can be counted from there.
    auto maior = [&](const QString &especie, const QString &serie) {
        auto q = NovaConsulta(serie.isNull() ? QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) FROM NOVRA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND ESPECIE = :P")
                                             : QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) FROM NOVRA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND ESPECIE = :P "
                                                              "AND SERIE = :S"));
        q->ParamByName(QStringLiteral("E"))->SetAsFloat(empresa);
        q->ParamByName(QStringLiteral("P"))->SetAsString(especie);
        if (!serie.isNull())
            q->ParamByName(QStringLiteral("S"))->SetAsString(serie);
        q->Open();
        return q->Fields(0)->AsFloat();
    };
    // Stands as the note's number unless the NF-e branch below replaces it: a highest number of
    // 1500 gives 1700 here.
    double numeroNota = maior(QStringLiteral("NF"), QString()) + 200;
    Label8->SetCaption(QString::number(numeroNota, 'f', 0));
    QString especie = QStringLiteral("NF");
    QString serie = ValorConfiguracao(QStringLiteral("controla_formulario")).toDouble() != 0 ? QStringLiteral("-") : QStringLiteral("U");
    if (utiliza_nfe == 1 && tipo_ambiente == 1) {
        // The category of the order with the lowest sequence decides for the whole load list.
        // Unless its flag is 1, the number comes from GERAR_NUMERO_NFE, with ESPECIE and SERIE
        // from the parameters. With the flag at 1 the category brings its own pair, and the number
        // is one above the highest of that pair: 87 gives 88.
        auto cat = NovaConsulta(QStringLiteral("SELECT NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0), CP.SERIE SERIE_CATEGORIA, CP.ESPECIE ESPECIE_CATEGORIA\n"
                                               "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                               " WHERE P.SEQUENCIAL_ROMANEIO = :R ORDER BY P.SEQUENCIAL_PEDIDO"));
        cat->ParamByName(QStringLiteral("R"))->SetAsFloat(romaneio());
        cat->Open();
        if (cat->IsEmpty() || cat->Fields(0)->AsInteger() != 1) {
            auto nfe = NovaConsulta(QStringLiteral("SELECT NOVRA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, 'NS') NUMERO_NOTA FROM DUAL"));
            nfe->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
            nfe->Open();
            numeroNota = nfe->Fields(0)->AsFloat();
            especie = par->FieldByName(QStringLiteral("ESPECIE"))->AsString();
            serie = par->FieldByName(QStringLiteral("SERIE"))->AsString();
        } else {
            especie = cat->Fields(2)->AsString();
            serie = cat->Fields(1)->AsString();
            numeroNota = maior(especie, serie) + 1;
        }
        Label8->SetCaption(QString::number(numeroNota, 'f', 0));
    }
    const double sequencial = ProximoSequencial(QStringLiteral("novra_mat.sq_nota_saida"));
    {
        // The header goes in with zero totals, weights and volumes. Atualiza_Totais and
        // Atualiza_Pesos replace the totals and weights from the items once the dialog has ended.
        auto ins = NovaConsulta(QStringLiteral(
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ESPECIE, SERIE, DATA_SAIDA,\n"
            "  DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, PESO_BRUTO,\n"
            "  PESO_LIQUIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, SEQUENCIAL_CATEGORIA_PEDIDO)\n"
            "VALUES (:SEQ, :NUMERO, :PEDIDO, :EMPRESA, :ESPECIE, :SERIE, :SAIDA, :EMISSAO, 0, 0, 0, :ESPECIE_VOLUMES, :MARCA, 'G', :ROMANEIO, 0,\n"
            "  0, :CLIENTE, :TRANSPORTADORA, 'C', 0, :CATEGORIA)"));
        ins->ParamByName(QStringLiteral("SEQ"))->SetAsFloat(sequencial);
        ins->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(numeroNota);
        ins->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
        ins->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        ins->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(especie);
        ins->ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
        ins->ParamByName(QStringLiteral("SAIDA"))->SetAsDateTime(QDateTime(AdrockDateTimeEdit1->Date(), QTime(0, 0)));
        ins->ParamByName(QStringLiteral("EMISSAO"))->SetAsDateTime(QDateTime(emissao, QTime(0, 0)));
        // The upper grid can be empty when everything is already on notes; volume type and brand
        // are then stored as null instead of being read from a row that is not there.
        const bool temLinha = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty();
        ins->ParamByName(QStringLiteral("ESPECIE_VOLUMES"))->SetValue(temLinha ? Q_Item_Pedido->FieldByName(QStringLiteral("ESPECIE_VOLUME"))->Value() : QVariant());
        ins->ParamByName(QStringLiteral("MARCA"))->SetValue(temLinha ? Q_Item_Pedido->FieldByName(QStringLiteral("MARCA"))->Value() : QVariant());
        ins->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio());
        ins->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
        ins->ParamByName(QStringLiteral("TRANSPORTADORA"))->SetValue(F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value());
        ins->ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(numero(Edit3->Text()));
        ins->ExecSQL();
        // Confirmed before the item dialog opens, so the header stands even if the user adds no
        // item. FormCloseQuery later deletes the notes left that way.
        unidade.confirma();
    }
    // Assigned only after the store has succeeded: a non-zero value is what makes the totals,
    // weights and tax methods act. The button stays disabled until SpeedButton3Click, so one note
    // is worked on at a time.
    nota_saida = sequencial;
    Q_Item_Pedido->First();
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    b_executa->setEnabled(false);
    SpeedButton1->Click();
}

// Runs one insertion or deletion with a dialog of its own. The global pointer is set before the
// action because the post looks for the dialog there. What must follow in any case sits in the
// destructor of a local object, which runs when the action returns and also when it throws.
void TF_Gera_Nota_Saida::comDialogo(const std::function<void(TF_Gera_Nota_Saida_Produto *, TQuery *&)> &acao)
{
    auto *dialogo = new TF_Gera_Nota_Saida_Produto(this);
    F_Gera_Nota_Saida_Produto = dialogo;
    // Released and the totals written also when the dialog ends with an error.
    struct Depois {
        TF_Gera_Nota_Saida *f;
        TF_Gera_Nota_Saida_Produto *d;
        ~Depois()
        {
            // The dialog goes first, as its edits are bound to the item query that AtivaQuery
            // closes and reopens. Its destructor also clears the global pointer.
            delete d;
            // A destructor is noexcept by default, so an error leaving it would end the program.
            // Holding it back here also lets an error thrown by the action reach the caller
            // unchanged.
            try {
                f->Atualiza_Totais();
                f->Atualiza_Pesos();
                f->AtivaQuery();
            } catch (...) {
            }
        }
    } depois{this, dialogo};
    // The action receives a reference to a pointer; this local one keeps a change made through it
    // from touching Q_Item_Saida.
    TQuery *itens = Q_Item_Saida;
    acao(dialogo, itens);
}

void TF_Gera_Nota_Saida::SpeedButton1Click()
{
    // After a new note is stored the query may be closed or still bound to the note before it, so
    // it is bound to the current one before a row is added.
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota_saida);
    Q_Item_Saida->Open();
    comDialogo([](TF_Gera_Nota_Saida_Produto *d, TQuery *&itens) { d->NovoRegistro(itens); });
}

void TF_Gera_Nota_Saida::SpeedButton2Click()
{
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty())
        return;
    // Kept before the deletion starts, because the row may have left the dataset by the time
    // marcaCaixas has to release its boxes.
    item_saida = Q_Item_Saida->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat();
    comDialogo([](TF_Gera_Nota_Saida_Produto *d, TQuery *&itens) { d->ExcluiRegistro(itens); });
}

// Takes boxes in query order until the limit is reached, adding their ids to caixasDoItem and
// their weights to the two sums, which keep growing over several calls. The limit is rounded up to
// a whole box, so 2.5 takes 3. A box already taken by an earlier call is skipped without using up
// the limit: with limit 2 and boxes 11, 12 and 13, of which 11 is taken, 12 and 13 are added.
// Finding fewer than the limit is not an error here.
void TF_Gera_Nota_Saida::tomaCaixas(const QString &sql, const QVariantMap &binds, double &bruto, double &embalagem)
{
    const int limite = int(std::ceil(binds.value(QStringLiteral("LIMITE")).toDouble()));
    auto q = NovaConsulta(sql);
    // LIMITE travels in the same map but is no parameter of the SQL, so names the query does not
    // know are passed over.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        if (TParam *p = q->Params.FindParam(it.key()))
            p->SetValue(it.value());
    q->Open();
    int tomadas = 0;
    for (; !q->Eof() && tomadas < limite; q->Next()) {
        const double id = q->Fields(0)->AsFloat();
        if (caixasDoItem.contains(id))
            continue;
        caixasDoItem << id;
        bruto += q->Fields(1)->AsFloat();
        embalagem += q->Fields(2)->AsFloat();
        ++tomadas;
    }
}

// Completes the row before it is posted, or stops the post with Abort. The boxes come first
// because their weight feeds the total. Nothing is marked in the database here: the choice waits
// in caixasDoItem for marcaCaixas, so a check that fails further down leaves no box taken, and the
// next attempt starts from an empty list.
void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(TDataSet *ds)
{
    TF_Gera_Nota_Saida_Produto *d = F_Gera_Nota_Saida_Produto;
    const double qtde = ds->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    const double produto = ds->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
    // Without an open product lookup there is neither an order item to take boxes from nor an
    // ordered quantity to check against.
    if (!d || !d->Q_Produto->Active() || d->Q_Produto->IsEmpty()) {
        MessageBox(QStringLiteral("Este produto não pertence a este pedido! "), Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    // Every box counted in the weight is marked with the item, whichever selection found it.
    caixasDoItem.clear();
    double bruto = 0, embalagem = 0;
    // Gives rows only for a product whose ROMANEIO_COMPOSICAO is 1. Such a product is weighed
    // through the boxes of its components, any other through its own.
    auto comp = NovaConsulta(QStringLiteral("SELECT C.SEQUENCIAL_PRODUTO_FILHO, NVL(C.QUANTIDADE, 1) FROM NOVRA_VEN.COMPOSICAO C\n"
                                            "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
                                            " WHERE C.SEQUENCIAL_PRODUTO = :P AND P.ROMANEIO_COMPOSICAO = 1"));
    comp->ParamByName(QStringLiteral("P"))->SetAsFloat(produto);
    comp->Open();
    const QVariantMap base{{QStringLiteral("ROMANEIO"), romaneio()}};
    if (!comp->IsEmpty()) {
        for (; !comp->Eof(); comp->Next()) {
            QVariantMap b = base;
            b.insert(QStringLiteral("PRODUTO"), comp->Fields(0)->AsFloat());
            // Each component has its own limit: 4 units of the product with a component quantity
            // of 2 look for 8 boxes of that component. A null component quantity counts as 1.
            b.insert(QStringLiteral("LIMITE"), qtde * comp->Fields(1)->AsFloat());
            tomaCaixas(kCaixasProduto, b, bruto, embalagem);
        }
    } else {
        QVariantMap b = base;
        b.insert(QStringLiteral("LIMITE"), qtde);
        // In joint distribution the boxes may come from any order of the load list; otherwise only
        // from the order item the dialog found.
        if (distribuicaoConjunta()) {
            b.insert(QStringLiteral("PRODUTO"), produto);
            tomaCaixas(kCaixasDistribuir, b, bruto, embalagem);
        } else {
            b.insert(QStringLiteral("ITEM"), d->Q_Produto->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat());
            tomaCaixas(kCaixasItem, b, bruto, embalagem);
        }
        // A gross weight of 0 is taken as no boxes under the product itself. They are then looked
        // for under the products paired with it in GRUPO_PRODUTO, over the whole load list and not
        // just in this order item.
        if (bruto == 0) {
            auto sub = NovaConsulta(QStringLiteral("SELECT PRODUTO_SUBSTITUIDO FROM NOVRA_VEN.GRUPO_PRODUTO WHERE SEQUENCIAL_PRODUTO = :P"));
            sub->ParamByName(QStringLiteral("P"))->SetAsFloat(produto);
            sub->Open();
            for (; !sub->Eof(); sub->Next()) {
                QVariantMap s = base;
                s.insert(QStringLiteral("PRODUTO"), sub->Fields(0)->AsFloat());
                s.insert(QStringLiteral("LIMITE"), qtde);
                tomaCaixas(kCaixasProduto, s, bruto, embalagem);
            }
        }
    }
    // Net weight is gross less packing: boxes of 52.40 with 2.40 of packing store 50.00 and 52.40.
    ds->FieldByName(QStringLiteral("PESO"))->SetAsFloat(bruto - embalagem);
    ds->FieldByName(QStringLiteral("PESO_BRUTO"))->SetAsFloat(bruto);
    // The weight has only now become known, so an item charged by weight gets its total here,
    // while the row can still be written.
    d->Valor_Total();

    // Read again at this moment, since other items may have been stored after the product was
    // looked up.
    d->Q_Produto_Nota->Close();
    d->Q_Produto_Nota->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio());
    d->Q_Produto_Nota->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(produto);
    d->Q_Produto_Nota->Open();
    const double naNota = d->Q_Produto_Nota->Fields(0)->AsFloat();
    const double pedido = d->Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // With 100 on the order and 70 on notes, 30 is accepted and 31 is refused, the message showing
    // a balance of 30.
    if (naNota + qtde > pedido) {
        MessageBox(QStringLiteral("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é ") + TextoDoValor(pedido - naNota),
                   Caption(), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    {
        // Records the table price beside the price charged. Without a positive price the field
        // becomes 0; a value already in it is kept, and only a null or 0 is filled from the table.
        auto pauta = NovaConsulta(QStringLiteral("SELECT IP.VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PRECO IP\n"
                                                 " WHERE IP.SEQUENCIAL_PRODUTO = :P AND IP.SEQUENCIAL_TABELA_PRECO = :T AND IP.VALOR_UNITARIO > 0"));
        pauta->ParamByName(QStringLiteral("P"))->SetAsFloat(produto);
        pauta->ParamByName(QStringLiteral("T"))->SetAsFloat(ValorConfiguracao(QStringLiteral("tabela_pauta")).toDouble());
        pauta->Open();
        TField *f = ds->FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"));
        if (pauta->IsEmpty())
            f->SetAsFloat(0);
        else if (f->IsNull() || f->AsFloat() == 0)
            f->SetAsFloat(pauta->Fields(0)->AsFloat());
    }
    // The tax situation and operation nature depend on the product's ICMS group, the category on
    // the screen and the region of the state of the client on the screen. The left join lets an
    // entry without a nature through with a null; having no entry at all refuses the item.
    auto grupo = NovaConsulta(QStringLiteral("SELECT G.CODIGO_SITUACAO_TRIBUTARIA, GN.CODIGO_NATUREZA_OPERACAO FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
                                             "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS\n"
                                             "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NATUREZA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
                                             " WHERE PR.SEQUENCIAL_PRODUTO = :PRODUTO AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n"
                                             "   AND G.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM NOVRA_MAT.ESTADO E JOIN NOVRA_FIN.CLIENTE C ON C.UF = E.UF\n"
                                             "                     WHERE C.CODIGO_CLIENTE = :CLIENTE)"));
    grupo->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(produto);
    grupo->ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(numero(Edit3->Text()));
    grupo->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(numero(Edit2->Text()));
    grupo->Open();
    if (grupo->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "), Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    ds->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->SetValue(grupo->Fields(0)->Value());
    ds->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(grupo->Fields(1)->Value());
}

// Called through the dialog's OnCommit. On removal it frees the boxes that carry the id kept in
// item_saida; on insertion it writes the new item's id on the boxes chosen by the post. The UPDATE
// repeats the test for a free box because time has passed since it was read: if two workstations
// chose the same box, the later one changes 0 rows and gets the error.
void TF_Gera_Nota_Saida::marcaCaixas(bool excluindo)
{
    if (excluindo) {
        executa(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                               " WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM AND DISTRIBUIDO = 1"),
                {{QStringLiteral("ITEM"), item_saida}});
        return;
    }
    const double item = Q_Item_Saida->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat();
    // One query object serves all the boxes, with only the parameters changing.
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = :ITEM\n"
                                         " WHERE ID_ITEM_PEDIDO_LOTE = :CAIXA AND NVL(DISTRIBUIDO, 0) = 0 AND ID_ITEM_SAIDA_PRODUTO IS NULL"));
    for (const double caixa : caixasDoItem) {
        q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
        q->ParamByName(QStringLiteral("CAIXA"))->SetAsFloat(caixa);
        q->ExecSQL();
        // A box another note took since it was read is refused with the whole save.
        if (q->RowsAffected() != 1)
            throw EDatabaseError(QStringLiteral("A caixa ") + QString::number(caixa, 'f', 0)
                                 + QStringLiteral(" já foi utilizada por outro item de nota. Grave o item novamente."));
    }
    // Reached only when each box was marked, so the same choice cannot be applied to another item.
    caixasDoItem.clear();
}

void TF_Gera_Nota_Saida::Atualiza_Totais()
{
    if (nota_saida == 0)
        return;
    // The discounts are summed in a subquery of their own, as a join would count each of them once
    // for every item. Both sums fall back to 0, so a note without items or discounts still gives a
    // usable row.
    auto t = NovaConsulta(QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) TOTAL_PRODUTOS,\n"
                                         "       NVL((SELECT SUM(VALOR) FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA), 0) DESCONTOS\n"
                                         "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    t->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota_saida);
    t->Open();
    const double produtos = t->Fields(0)->AsFloat();
    const double total = produtos - t->Fields(1)->AsFloat() + Q_Pedido->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat();
    executa(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = :TOTAL, TOTAL_PRODUTOS = :PRODUTOS WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
            {{QStringLiteral("TOTAL"), total}, {QStringLiteral("PRODUTOS"), produtos}, {QStringLiteral("NOTA"), nota_saida}});
}

// Writes the net and gross weight of the current note, then refreshes the label, which covers all
// the notes of the load list. The order matters: the label should be read after the items are
// stored, which is why comDialogo calls this at the end of the action.
void TF_Gera_Nota_Saida::Atualiza_Pesos()
{
    if (nota_saida == 0)
        return;
    // The note's weights are those of the items it holds: a refused or removed item counts no more.
    auto t = NovaConsulta(QStringLiteral("SELECT NVL(SUM(PESO), 0), NVL(SUM(PESO_BRUTO), 0) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    t->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota_saida);
    t->Open();
    peso_liquido = t->Fields(0)->AsFloat();
    peso_bruto = t->Fields(1)->AsFloat();
    executa(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = :L, PESO_BRUTO = :B WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
            {{QStringLiteral("L"), peso_liquido}, {QStringLiteral("B"), peso_bruto}, {QStringLiteral("NOTA"), nota_saida}});
    // Only reopened, not bound again: the load list set in FormShow still applies.
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->Open();
    Label_PesoRomaneio->SetCaption(QString::number(Q_Peso_Romaneio->Fields(0)->AsFloat(), 'f', 2));
}

// Runs the TRIBUTACAO procedure for the note in nota_saida, and does nothing while there is none.
// It is called when the user leaves a note: on starting another, on opening the details and on
// closing the screen.
void TF_Gera_Nota_Saida::Tributacao()
{
    if (nota_saida == 0)
        return;
    executa(QStringLiteral("BEGIN novra_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida); END;"),
            {{QStringLiteral("sequencial_nota_saida"), nota_saida}});
}

// Finishes the current note and gets the screen ready for the next. Tributacao runs first, while
// nota_saida still names the finished note; the field keeps that value until b_executaClick stores
// another header. The client is cleared and has to be chosen again, while the category is offered
// from the order once more.
void TF_Gera_Nota_Saida::SpeedButton3Click()
{
    Tributacao();
    peso_liquido = 0;
    peso_bruto = 0;
    AdrockDateTimeEdit2->SetDate(F_Faturamento->AdrockDateTimeEdit3->Date());
    AdrockDateTimeEdit1->SetDate(F_Faturamento->AdrockDateTimeEdit3->Date());
    Label4->SetCaption(QString());
    Edit2->SetText(QString());
    Edit3->SetText(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsString());
    Edit3Exit();
    Q_Item_Saida->Close();
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    SetActiveControl(Edit2);
    b_executa->setEnabled(!Q_Pedido->IsEmpty());
}

// Tributacao runs before the notes are shown so that the details include its result. The grids are
// reloaded afterwards because the notes may have been changed there.
void TF_Gera_Nota_Saida::b_DetalheClick()
{
    F_Faturamento->distribuido = true;
    Tributacao();
    F_Faturamento->MostraNotasFaturadas();
    AtivaQuery();
}

// Leaves through Close, so the question and clean-up in FormCloseQuery also apply to this button.
void TF_Gera_Nota_Saida::B_SairClick(QObject *) { Close(); }

// The base class is asked first, and if it refuses, nothing else happens. After a yes the clean-up
// runs and the notes are counted, so the form can still stay open even though the user agreed to
// leave; what was deleted by then stays deleted. No is the default button.
void TF_Gera_Nota_Saida::FormCloseQuery(bool &canClose)
{
    TF_Single_Form::FormCloseQuery(canClose);
    if (!canClose)
        return;
    if (MessageBox(QStringLiteral("Deseja Sair?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        canClose = false;
        return;
    }
    Tributacao();
    {
        // Notes left without items go, each one on its own.
        auto vazias = NovaConsulta(QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :R\n"
                                                  "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S WHERE S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"));
        vazias->ParamByName(QStringLiteral("R"))->SetAsFloat(romaneio());
        vazias->Open();
        // The numbers are gathered before the first deletion, so no note is deleted while the
        // query that finds them is still being read. Each deletion has its own unit of work, so an
        // error on one does not undo those already confirmed.
        QList<double> notas;
        for (; !vazias->Eof(); vazias->Next())
            notas << vazias->Fields(0)->AsFloat();
        for (const double n : notas) {
            UnidadeTrabalho unidade(Q_Pedido->database(), QStringLiteral("nota_vazia"));
            executa(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), {{QStringLiteral("N"), n}});
            unidade.confirma();
        }
    }
    auto q = NovaConsulta(QStringLiteral("SELECT NOVRA_VEN.QUANTIDADE_NOTAS_ROMANEIO(:R), NOVRA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:R) FROM DUAL"));
    q->ParamByName(QStringLiteral("R"))->SetAsFloat(romaneio());
    q->Open();
    const double notas = q->Fields(0)->AsFloat();
    const double pedidos = q->Fields(1)->AsFloat();
    // Counted after the empty notes are gone, so a header without items does not stand in for an
    // order. For 3 orders, 0 notes undo the billing and let the form close, 1 or 2 keep it open
    // with a message, and 3 or more let it close.
    if (notas == 0) {
        UnidadeTrabalho unidade(Q_Pedido->database(), QStringLiteral("desfaz_faturamento"));
        executa(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO); END;"),
                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
        unidade.confirma();
    } else if (notas < pedidos) {
        MessageBox(QStringLiteral("Quantidade de Notas inferior à Quantidade de Pedidos! "), Caption(), MB_OK | MB_ICONERROR);
        canClose = false;
    }
}
