/*
 * Edits one outgoing invoice together with its items, discounts, taxes and receivable titles. The
 * header edits are bound to the data source of the note list, so nota() is the list's own current
 * row and saving goes through the list's update object. FormShow locks the controls, picks the SQL
 * and opens the child queries by the note's key. Item and discount changes pass through dataset
 * events that complete the row, and Atualiza_Totais then sums the stored rows in SQL and writes
 * the result into the note. Handlers that call server procedures store the note first, because
 * those work on the tables. metodoC() and calculoFaturamento() are two separate switches that
 * choose the rules.
 */
#include "billing/U_Faturamento_Nota_Saida.h"

#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "framework/C_EntryGrid.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

// Holds the one editor that B_AlteraClick creates on first use and then reuses; the destructor
// sets it back to null.
TF_Faturamento_Nota_Saida *F_Faturamento_Nota_Saida = nullptr;

namespace {

const QString kLiquido = QStringLiteral("(NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100)");
// SUM over no rows is null, not zero, so this weight is meant for items that kTemPesagem has
// already confirmed.
const QString kPesagens = QStringLiteral("(SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");
// Serves both as a row filter in the item list and as a CASE condition in the totals. Using one
// text for both makes the two agree on which items count as weighed.
const QString kTemPesagem = QStringLiteral("EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");

// The value of an item with weighings; `peso` is what stands for the weighed weight.
QString valorPesado(const QString &peso)
{
    return QStringLiteral("ROUND(CASE WHEN I.UNIDADE IS NULL THEN DECODE(P.CODIGO_UNIDADE_MEDIDA, 'KG', %1, I.QUANTIDADE) "
                          "WHEN I.UNIDADE = 'KG' THEN NVL(P.PESO_BRUTO, 0) ELSE I.QUANTIDADE END * %2, 2)")
        .arg(peso, kLiquido);
}
// The value of an item without weighings.
QString valorSimples()
{
    // Type 'U' is priced by quantity. Otherwise an item without a unit is priced by its weight and
    // one with a unit by quantity. DECODE is used for that test because it matches null with null,
    // which an equals sign in SQL does not.
    return QStringLiteral("ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE ELSE DECODE(I.UNIDADE, NULL, I.PESO, I.QUANTIDADE) END * %1, 2)")
        .arg(kLiquido);
}

QString colunasItem(const QString &quantidade, const QString &valor)
{
    // One text builds each item query, so both halves of the UNION ALL keep the same columns in
    // the same order. It ends inside the WHERE clause on purpose: callers append further AND
    // conditions or the ORDER BY.
    return QStringLiteral("SELECT /*PRG#4493*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, %1 QUANTIDADE, I.VALOR_UNITARIO,\n"
                          "       I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS,\n"
                          "       I.ALIQUOTA_REDUCAO, P.CODIGO_UNIDADE_MEDIDA, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,\n"
                          "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE, %2 VALOR_TOTAL\n"
                          "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida")
        .arg(quantidade, valor);
}

// The two halves have opposite conditions, so an item appears in exactly one of them and UNION ALL
// cannot repeat it. For weighed items the QUANTIDADE column carries the sum of the weighings
// instead of the item's own quantity. ORDER BY 1 sorts by item id across both halves. These
// constants are built from the ones above, so their order in the file must stay: a string used
// before its own initialisation would be empty.
const QString kSqlItens = colunasItem(QStringLiteral("I.QUANTIDADE"), valorSimples()) + QStringLiteral(" AND NOT ") + kTemPesagem +
                          QStringLiteral("\nUNION ALL\n") + colunasItem(kPesagens, valorPesado(kPesagens)) + QStringLiteral(" AND ") + kTemPesagem +
                          QStringLiteral("\n ORDER BY 1");
// Takes the weight stored on the item and does not look at the weighings, so one SELECT covers
// each item of the note.
const QString kSqlItensMetodoC = colunasItem(QStringLiteral("I.QUANTIDADE"), valorPesado(QStringLiteral("I.PESO"))) + QStringLiteral("\n ORDER BY 1");

// The note's IPI and substituted ICMS as the totals of "FRIG" and "SOAP" take them.
const QString kImpostos = QStringLiteral(
    "(SELECT NVL(SUM(T.IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
    "AND T.TIPO_IMPOSTO = 2) VALOR_IPI,\n"
    "       (SELECT NVL(SUM(T.IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
    "AND T.TIPO_IMPOSTO = 1 AND T.TIPO_TRIBUTACAO = 5) ICMS_SUBSTITUICAO");

// The inner query names the parts and the outer one combines them, since a column alias cannot be
// used beside its own definition. With :metodo_d at 1 the freight is dropped and the IPI added;
// otherwise it is the other way round. Products 1000.00, discounts 50.00, freight 30.00 and IPI
// 20.00 give 970.00 with 1 and 980.00 without. The item values use the same expressions as
// kSqlItens, so this sum matches the rows listed.
const QString kSqlTotais = QStringLiteral(
                               "SELECT /*PRG#4493*/ X.TOTAL_PRODUTOS, X.TOTAL_DESCONTOS,\n"
                               "       X.TOTAL_PRODUTOS - X.TOTAL_DESCONTOS + X.VALOR_FRETE + X.VALOR_IPI TOTAL_NOTA FROM (\n"
                               "SELECT (SELECT NVL(SUM(CASE WHEN %1 THEN %2 ELSE %3 END), 0)\n"
                               "          FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                               "         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) TOTAL_PRODUTOS,\n"
                               "       (SELECT NVL(SUM(D.VALOR), 0) FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D\n"
                               "         WHERE D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) TOTAL_DESCONTOS,\n"
                               "       DECODE(:metodo_d, 1, 0, NVL(NS.FRETE, 0)) VALOR_FRETE,\n"
                               "       DECODE(:metodo_d, 1, (SELECT NVL(SUM(T.IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T\n"
                               "          WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.TIPO_IMPOSTO = 2), 0) VALOR_IPI\n"
                               "  FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) X")
                               .arg(kTemPesagem, valorPesado(kPesagens), valorSimples());

// Discounts of type 'ES' do not lower this total, and the NVL keeps discounts without a type in
// the sum, since a null compared with 'ES' would drop them. Freight counts only when the note's
// category has FRETE_VALOR_FIXO at 1, and both IPI and substituted ICMS are added. Products
// 1000.00 with a 'PR' discount of 40.00, an 'ES' one of 60.00, IPI 10.00 and substituted ICMS
// 15.00 give 985.00.
const QString kSqlTotaisMetodoC = QStringLiteral(
                                      "SELECT /*PRG#4493*/ X.TOTAL_PRODUTOS, X.TOTAL_DESCONTOS,\n"
                                      "       X.TOTAL_PRODUTOS - X.TOTAL_DESCONTOS + X.VALOR_FRETE + X.VALOR_IPI + X.ICMS_SUBSTITUICAO TOTAL_NOTA FROM (\n"
                                      "SELECT (SELECT NVL(SUM(%1), 0) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
                                      "          LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                      "         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) TOTAL_PRODUTOS,\n"
                                      "       (SELECT NVL(SUM(D.VALOR), 0) FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D\n"
                                      "         WHERE D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NVL(D.TIPO, ' ') <> 'ES') TOTAL_DESCONTOS,\n"
                                      "       CASE WHEN NVL(CP.FRETE_VALOR_FIXO, 0) = 1 THEN NVL(NS.FRETE, 0) ELSE 0 END VALOR_FRETE,\n"
                                      "       %2\n"
                                      "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                      "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                      " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) X")
                                      .arg(valorPesado(QStringLiteral("I.PESO")), kImpostos);

// A title belongs here when its relation names this note, or names no note but the same order; in
// both cases the orders must match, a missing one counting as 0. The last condition matters for a
// note without an order: a relation with neither note nor order would otherwise compare 0 with 0
// and bring in titles of unrelated sales.
const QString kSqlTitulos = QStringLiteral(
    "SELECT /*PRG#4493*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,\n"
    "       T.ID_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE, T.DATA_BAIXA, T.CODIGO_EMPRESA,\n"
    "       NVL((SELECT SUM(R.VALOR_LIQUIDO) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER R\n"
    "             WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) VALOR_RECEBIDO,\n"
    "       EC.DESCRICAO DESCRICAO_ESPECIE, EP.DESCRICAO DESCRICAO_EMPENHO, I.MASCARA\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN NOVRA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "        WHERE (RT.SEQUENCIAL_NOTA_SAIDA IS NULL OR RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)\n"
    "          AND NVL(RT.SEQUENCIAL_PEDIDO, 0) = NVL(:sequencial_pedido, 0)\n"
    "          AND (RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL OR NVL(:sequencial_pedido, 0) <> 0))\n"
    " ORDER BY T.NUMERO_TITULO");
// The titles of the note, or of its order when the relation names no note.
const QString kSqlTitulosMetodoC = QStringLiteral(
    "SELECT /*PRG#4493*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,\n"
    "       T.ID_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE, T.DATA_BAIXA, T.CODIGO_EMPRESA, 0 VALOR_RECEBIDO, EC.DESCRICAO DESCRICAO_ESPECIE,\n"
    "       EP.DESCRICAO DESCRICAO_EMPENHO, I.MASCARA, COUNT(*) OVER () + 1 CONTADOR\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN NOVRA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "        WHERE RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "          AND NVL(RT.SEQUENCIAL_PEDIDO, NVL(:sequencial_pedido, 0)) = NVL(:sequencial_pedido, 0))\n"
    " ORDER BY T.NUMERO_TITULO");

// Pairs the stored code with the text shown. The text is also the way back to the code in
// Q_Desconto_NotaBeforePost, so it must stay equal to the one the DECODE of Q_Desconto_Nota
// produces for the same code.
struct TipoDesconto {
    const char *codigo, *descricao;
};
// The kinds this editor sets; "SF" and "IC" are only listed.
const TipoDesconto kTiposDesconto[] = {{"PR", "Promocional"}, {"ES", "Especial"}, {"CO", "Concedido"}, {"TR", "Troca"}};

// Date for the audit texts, taken from DataHoraServidor and not from the local clock.
QString dataServidor() { return DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")); }

// Places the label in the given column and the edit in the next, so callers count columns in steps
// of two. Only the edit is returned; a caller that needs the label fetches it from the grid cell.
// A null data source leaves the edit unbound.
TDBEdit *edita(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &rotulo, const QString &nome, TDataSource *ds, const QString &campo)
{
    g->addWidget(new TLabel(pai, rotulo), linha, coluna);
    auto *e = new TDBEdit(pai);
    e->setObjectName(nome);
    e->SetDataSource(ds);
    e->SetDataField(campo);
    g->addWidget(e, linha, coluna + 1);
    return e;
}

TDBText *mostra(QWidget *pai, QGridLayout *g, int linha, int coluna, TDataSource *ds, const QString &campo)
{
    auto *t = new TDBText(pai);
    t->SetDataSource(ds);
    t->SetDataField(campo);
    g->addWidget(t, linha, coluna);
    return t;
}

// Grids made here are for reading and choosing a row. Changes go through the buttons and the bound
// edits, where the checks are.
TDBGrid *grade(QWidget *pai, const QString &nome, TDataSource *ds)
{
    auto *g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    return g;
}

}  // namespace

// Adds a search button beside an edit already placed in the grid, and F3 in the edit as the same
// action. The edit's cell is taken over by a small row holding both, so the edit is no longer a
// direct item of the grid afterwards.
TSpeedButton *BotaoPesquisa(QGridLayout *g, TEdit *edit, const QString &nome, const std::function<void()> &acao)
{
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    // The position must be read before removeWidget, because the edit has no cell after it. The
    // spans are carried over too.
    g->getItemPosition(g->indexOf(edit), &linha, &coluna, &linhas, &colunas);
    g->removeWidget(edit);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(edit, 1);
    auto *b = new TSpeedButton(edit->parentWidget(), QStringLiteral("..."));
    b->setObjectName(nome);
    // A click must not take the focus from the edit, or its OnExit would run, with its checks and
    // messages, before the search opens.
    b->setFocusPolicy(Qt::NoFocus);
    // The action is copied into the handler, since the reference passed in ends with this call
    // while the button lives on.
    b->OnClick = [acao](QObject *) { acao(); };
    h->addWidget(b);
    g->addLayout(h, linha, coluna, linhas, colunas);
    // F3 follows the button's enabled state, so locking the button in FormShow locks the key as
    // well. The key is zeroed only when it was used. This assignment replaces an earlier OnKeyDown
    // of the edit.
    edit->OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && b->isEnabled()) {
            key = 0;
            b->Click();
        }
    };
    return b;
}

TPopupMenu *MenuDaGrade(TForm *form, TDBGrid *grade)
{
    auto *m = new TPopupMenu(form);
    m->ControlsOnly = true;
    m->AttachTo(grade);
    return m;
}

// Builds the datasets with their update objects first, then the controls bound to them, then the
// dataset events and menus, and last the item editor. No note is open yet: the queries get their
// key in FormShow, through abreDaNota.
TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida"));
    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    B_Novo->setVisible(false);
    // The list is normally the owner, as in B_AlteraClick. Another owner falls back to the global
    // list, and without either the data source is null and the header edits stay unbound.
    TF_Nota_Faturada *notas = qobject_cast<TF_Nota_Faturada *>(owner);
    if (!notas)
        notas = F_Nota_Faturada;
    TDataSource *dsNota = notas ? notas->DS_Nota_Fiscal : nullptr;
    // What the editor changes of the note goes through the list's update object.
    if (notas)
        notas->Upd_Nota_Fiscal->ModifySQL.SetText(QStringLiteral(
            "UPDATE NOVRA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = :QUANTIDADE_VOLUMES, OBSERVACOES_CORPO = :OBSERVACOES_CORPO,\n"
            "       SITUACAO = :SITUACAO, ESPECIE_VOLUMES = :ESPECIE_VOLUMES, MARCA = :MARCA, PESO_LIQUIDO = :PESO_LIQUIDO,\n"
            "       PESO_BRUTO = :PESO_BRUTO, TOTAL_PRODUTOS = :TOTAL_PRODUTOS, VALOR_TOTAL = :VALOR_TOTAL, FRETE = :FRETE,\n"
            "       ALIQUOTA_FRETE = :ALIQUOTA_FRETE, TIPO_FRETE = :TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,\n"
            "       OBSERVACOES = :OBSERVACOES, CODIGO_CLIENTE = :CODIGO_CLIENTE, ESPECIE = :ESPECIE, SERIE = :SERIE,\n"
            "       SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
            "       DATA_EMISSAO = TRUNC(:DATA_EMISSAO), DATA_SAIDA = TRUNC(:DATA_SAIDA), SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO,\n"
            "       SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO, SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE\n"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));

    // FormShow swaps the SQL for the method C variant when needed. The standard texts are kept so
    // that a later showing of the same form can put them back.
    m_sqlItens = kSqlItens;
    m_sqlTitulos = kSqlTitulos;
    Q_Item_Saida = NovaQuery(this, QStringLiteral("Q_Item_Saida"), kSqlItens);
    // With cached updates a Post stays in memory until ApplyUpdates, which then runs the matching
    // statement of Upd_Item_Saida. The list is a computed join, so the dataset could not derive
    // those statements by itself.
    Q_Item_Saida->SetCachedUpdates(true);
    Upd_Item_Saida = new TUpdateSQL(this);
    const QString colunas = QStringLiteral(
        "SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
        "       VALOR_UNITARIO = :VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO,\n"
        "       VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO, VALOR_TOTAL = :VALOR_TOTAL");
    // The OLD_ parameter carries the id as it was fetched, so the statement finds its row whatever
    // the edit did to the field.
    Upd_Item_Saida->ModifySQL.SetText(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET ") + colunas +
                                      QStringLiteral("\n WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Upd_Item_Saida->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,\n"
        "  TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, VALOR_TOTAL)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA,\n"
        "  :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, :CODIGO_NATUREZA_OPERACAO, :ALIQUOTA_ICMS, :ALIQUOTA_REDUCAO, :VALOR_TOTAL)"));
    // One block removes the weighings and then the item, in that order, so that no weighing is
    // left pointing at an item that is gone. Both deletes go to the server as a single statement.
    Upd_Item_Saida->DeleteSQL.SetText(QStringLiteral(
        "BEGIN\n"
        "DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO;\n"
        "DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO;\n"
        "END;"));
    Q_Item_Saida->SetUpdateObject(Upd_Item_Saida);
    DS_Item_Saida = new TDataSource(this);
    DS_Item_Saida->SetDataSet(Q_Item_Saida);

    // DESCRICAO_TIPO is computed from the code and falls back to the code itself when it is not in
    // the list. The window sum repeats the total of the note's discounts on each row without
    // grouping the rows.
    Q_Desconto_Nota = NovaQuery(this, QStringLiteral("Q_Desconto_Nota"),
                                QStringLiteral("SELECT /*PRG#4493*/ D.*, DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca',\n"
                                               "       'SF', 'Suframa', 'IC', 'ICMS Dispensado', D.TIPO) DESCRICAO_TIPO,\n"
                                               "       SUM(NVL(D.VALOR, 0)) OVER () VALOR_TOTAL\n"
                                               "  FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                                               " ORDER BY D.ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota->SetCachedUpdates(true);
    Upd_Desconto_Nota = new TUpdateSQL(this);
    // Only the stored columns are written. DESCRICAO_TIPO exists just in the SELECT, so a kind
    // chosen by its text reaches the table through TIPO, which Q_Desconto_NotaBeforePost sets.
    Upd_Desconto_Nota->InsertSQL.SetText(
        QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR)\n"
                       "VALUES (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, :VALOR)"));
    Upd_Desconto_Nota->ModifySQL.SetText(
        QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Upd_Desconto_Nota->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota->SetUpdateObject(Upd_Desconto_Nota);
    DS_Desconto_Nota = new TDataSource(this);
    DS_Desconto_Nota->SetDataSet(Q_Desconto_Nota);
    // A sum without GROUP BY returns one row even for a note without discounts, and the NVL makes
    // it 0. mostraTotais can therefore read the field without testing for an empty result.
    Q_Total_Desconto = NovaQuery(this, QStringLiteral("Q_Total_Desconto"),
                                 QStringLiteral("SELECT /*PRG#4493*/ NVL(SUM(VALOR), 0) TOTAL_DESCONTO FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO\n"
                                                " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // The kinds of taxation are decoded here without a default, so a code outside 1 to 5 shows an
    // empty description. The order by tax and then kind keeps the rows of one tax together.
    Q_Tributacao_Saida = NovaQuery(this, QStringLiteral("Q_Tributacao_Saida"),
                                   QStringLiteral("SELECT /*PRG#4493*/ T.*, TI.DESCRICAO TIPO_IMPOSTO_DESCRICAO,\n"
                                                  "       DECODE(T.TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença', 5, 'Substituição')\n"
                                                  "         TIPO_TRIBUTACAO_DESCRICAO\n"
                                                  "  FROM NOVRA_FIS.TRIBUTACAO_SAIDA T LEFT JOIN NOVRA_FIS.TIPO_IMPOSTO TI ON TI.TIPO_IMPOSTO = T.TIPO_IMPOSTO\n"
                                                  " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ORDER BY T.TIPO_IMPOSTO, T.TIPO_TRIBUTACAO"));
    DS_Tributacao_Saida = new TDataSource(this);
    DS_Tributacao_Saida->SetDataSet(Q_Tributacao_Saida);
    // Both totals queries are created; Atualiza_Totais chooses between them at each call, because
    // the choice depends on the list's line of business and not on this form.
    Q_Totais = NovaQuery(this, QStringLiteral("Q_Totais"), kSqlTotais);
    Q_Totais_MetodoC = NovaQuery(this, QStringLiteral("Q_Totais_MetodoC"), kSqlTotaisMetodoC);
    Q_Titulos = NovaQuery(this, QStringLiteral("Q_Titulos"), kSqlTitulos);
    DS_Titulos = new TDataSource(this);
    DS_Titulos->SetDataSet(Q_Titulos);

    auto *corpo = new QVBoxLayout(Panel_Client);
    Panel_Cabecalho = new TPanel(Panel_Client);
    Panel_Cabecalho->setObjectName(QStringLiteral("Panel_Cabecalho"));
    auto *cab = new QGridLayout(Panel_Cabecalho);
    DBE_Numero = edita(Panel_Cabecalho, cab, 0, 0, QStringLiteral("Número"), QStringLiteral("DBE_Numero"), dsNota, QStringLiteral("NOTA_SAIDA"));
    DBE_Especie = edita(Panel_Cabecalho, cab, 0, 2, QStringLiteral("Espécie"), QStringLiteral("DBE_Especie"), dsNota, QStringLiteral("ESPECIE"));
    DBE_Serie = edita(Panel_Cabecalho, cab, 0, 4, QStringLiteral("Série"), QStringLiteral("DBE_Serie"), dsNota, QStringLiteral("SERIE"));
    DBE_Pedido = edita(Panel_Cabecalho, cab, 0, 6, QStringLiteral("Pedido"), QStringLiteral("DBE_Pedido"), dsNota, QStringLiteral("NUMERO_PEDIDO"));
    DBE_Cliente = edita(Panel_Cabecalho, cab, 1, 0, QStringLiteral("Cliente"), QStringLiteral("DBE_Cliente"), dsNota, QStringLiteral("CODIGO_CLIENTE"));
    DBT_Cliente = mostra(Panel_Cabecalho, cab, 1, 2, dsNota, QStringLiteral("RAZAO_SOCIAL"));
    DBE_Categoria = edita(Panel_Cabecalho, cab, 1, 4, QStringLiteral("Categoria Nota"), QStringLiteral("DBE_Categoria"), dsNota,
                          QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    DBT_Categoria = mostra(Panel_Cabecalho, cab, 1, 6, dsNota, QStringLiteral("DESCRICAO_CATEGORIA"));
    DBE_Emissao = edita(Panel_Cabecalho, cab, 2, 0, QStringLiteral("Emissão"), QStringLiteral("DBE_Emissao"), dsNota, QStringLiteral("DATA_EMISSAO"));
    DBE_Saida = edita(Panel_Cabecalho, cab, 2, 2, QStringLiteral("Saída"), QStringLiteral("DBE_Saida"), dsNota, QStringLiteral("DATA_SAIDA"));
    DBE_SeloNumero = edita(Panel_Cabecalho, cab, 3, 0, QStringLiteral("Selo Fiscal"), QStringLiteral("DBE_SeloNumero"), dsNota,
                           QStringLiteral("SELO_FISCAL_NUMERO"));
    // edita returns the edit only, so the label is fetched from the cell where it was just placed.
    // It is needed because FormShow hides the seal's labels together with their edits.
    L_Selo = qobject_cast<TLabel *>(cab->itemAtPosition(3, 0)->widget());
    // Built by hand because it has no label of its own: it sits right after the seal number, in
    // the column where edita would have put a label.
    DBE_SeloDigito = new TDBEdit(Panel_Cabecalho);
    DBE_SeloDigito->setObjectName(QStringLiteral("DBE_SeloDigito"));
    DBE_SeloDigito->SetDataSource(dsNota);
    DBE_SeloDigito->SetDataField(QStringLiteral("SELO_FISCAL_DIGITO"));
    cab->addWidget(DBE_SeloDigito, 3, 2);
    DBE_SeloSerie = edita(Panel_Cabecalho, cab, 3, 4, QStringLiteral("Série"), QStringLiteral("DBE_SeloSerie"), dsNota, QStringLiteral("SELO_FISCAL_SERIE"));
    L_SeloSerie = qobject_cast<TLabel *>(cab->itemAtPosition(3, 4)->widget());
    // The header's height with the seal's row; a company without seals loses that row.
    m_alturaCabecalho = Panel_Cabecalho->sizeHint().height();
    Panel_Cabecalho->setFixedHeight(m_alturaCabecalho);
    corpo->addWidget(Panel_Cabecalho);
    // These exits check what was typed and fill the descriptions beside it. The search buttons
    // below call the same methods after a choice, so a typed value and a chosen one follow one
    // path.
    DBE_Cliente->OnExit = [this](QObject *) { DBE_ClienteExit(); };
    DBE_Pedido->OnExit = [this](QObject *) { DBE_PedidoExit(); };
    DBE_Categoria->OnExit = [this](QObject *) { DBE_CategoriaExit(); };
    // Must come after the edits are in the grid, since BotaoPesquisa looks up their cells.
    SB_Pedido = BotaoPesquisa(cab, DBE_Pedido, QStringLiteral("SB_Pedido"), [this] { PesquisaPedido(); });
    SB_Cliente = BotaoPesquisa(cab, DBE_Cliente, QStringLiteral("SB_Cliente"), [this] { PesquisaCliente(); });
    SB_Categoria = BotaoPesquisa(cab, DBE_Categoria, QStringLiteral("SB_Categoria"), [this] { PesquisaCategoria(); });
    for (TDBEdit *e : {DBE_Numero, DBE_Especie, DBE_Serie, DBE_Pedido, DBE_Cliente, DBE_Categoria, DBE_Emissao, DBE_Saida, DBE_SeloNumero,
                       DBE_SeloDigito, DBE_SeloSerie})
        e->SetCharCase(TEditCharCase::ecUpperCase);
    // Tells whether an order number is part of the load list being billed. DBE_PedidoExit uses it
    // only under method C; a returned row means yes.
    Q_ValidaPedido = NovaQuery(this, QStringLiteral("Q_ValidaPedido"),
                               QStringLiteral("SELECT /*PRG#4493*/ 1 EXISTE FROM NOVRA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO = :ROMANEIO"));

    PageControl1 = new TPageControl(Panel_Client);
    corpo->addWidget(PageControl1, 1);
    TS_Itens = new TTabSheet(PageControl1, QStringLiteral("&Itens"));
    {
        auto *l = new QVBoxLayout(TS_Itens);
        DBGrid_Itens = grade(TS_Itens, QStringLiteral("DBGrid_Itens"), DS_Item_Saida);
        DBGrid_Itens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 60);
        DBGrid_Itens->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 200);
        DBGrid_Itens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 70);
        DBGrid_Itens->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 70);
        DBGrid_Itens->AddColumn(QStringLiteral("DESCRICAO_TIPO_UNIDADE"), QStringLiteral("Unidade"), 60);
        DBGrid_Itens->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), 80);
        DBGrid_Itens->AddColumn(QStringLiteral("VALOR_UNITARIO_PAUTA"), QStringLiteral("Valor Unit. Pauta"), 80);
        DBGrid_Itens->AddColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desc. (%)"), 60);
        DBGrid_Itens->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 80);
        // Clicking a column title hands the sorting to OrdenaGridMarcador with the column's index.
        DBGrid_Itens->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid_Itens, coluna); };
        l->addWidget(DBGrid_Itens, 1);
        auto *botoes = new QHBoxLayout;
        B_AdicionaItem = new TSpeedButton(TS_Itens, QStringLiteral("&Adiciona"));
        B_ModificaItem = new TSpeedButton(TS_Itens, QStringLiteral("&Modifica"));
        B_ExcluiItem = new TSpeedButton(TS_Itens, QStringLiteral("&Exclui"));
        B_AdicionaItem->setObjectName(QStringLiteral("B_AdicionaItem"));
        B_ModificaItem->setObjectName(QStringLiteral("B_ModificaItem"));
        B_ExcluiItem->setObjectName(QStringLiteral("B_ExcluiItem"));
        for (TSpeedButton *b : {B_AdicionaItem, B_ModificaItem, B_ExcluiItem})
            botoes->addWidget(b);
        botoes->addStretch(1);
        l->addLayout(botoes);
        B_AdicionaItem->OnClick = [this](QObject *s) { B_AdicionaItemClick(s); };
        B_ModificaItem->OnClick = [this](QObject *s) { B_ModificaItemClick(s); };
        B_ExcluiItem->OnClick = [this](QObject *s) { B_ExcluiItemClick(s); };
        auto *gb = new TGroupBox(TS_Itens, QStringLiteral("&Características dos Volumes"));
        auto *g = new QGridLayout(gb);
        DBE_EspecieVolumes = edita(gb, g, 0, 0, QStringLiteral("Espécie"), QStringLiteral("DBE_EspecieVolumes"), dsNota, QStringLiteral("ESPECIE_VOLUMES"));
        DBE_QuantidadeVolumes =
            edita(gb, g, 0, 2, QStringLiteral("Quantidade"), QStringLiteral("DBE_QuantidadeVolumes"), dsNota, QStringLiteral("QUANTIDADE_VOLUMES"));
        DBE_Marca = edita(gb, g, 0, 4, QStringLiteral("Marca"), QStringLiteral("DBE_Marca"), dsNota, QStringLiteral("MARCA"));
        DBE_PesoLiquido = edita(gb, g, 1, 0, QStringLiteral("Peso Líquido"), QStringLiteral("DBE_PesoLiquido"), dsNota, QStringLiteral("PESO_LIQUIDO"));
        DBE_PesoBruto = edita(gb, g, 1, 2, QStringLiteral("Peso Bruto"), QStringLiteral("DBE_PesoBruto"), dsNota, QStringLiteral("PESO_BRUTO"));
        DBE_TotalProdutos =
            edita(gb, g, 1, 4, QStringLiteral("Total Produtos"), QStringLiteral("DBE_TotalProdutos"), dsNota, QStringLiteral("TOTAL_PRODUTOS"));
        // The figure comes from Atualiza_Totais, so the edit is created disabled and serves to
        // show it.
        DBE_TotalProdutos->setEnabled(false);
        l->addWidget(gb);
        l->addWidget(new TLabel(TS_Itens, QStringLiteral("&Observação Corpo")));
        DBM_ObservacoesCorpo = new TDBMemo(TS_Itens);
        DBM_ObservacoesCorpo->SetDataSource(dsNota);
        DBM_ObservacoesCorpo->SetDataField(QStringLiteral("OBSERVACOES_CORPO"));
        l->addWidget(DBM_ObservacoesCorpo);
    }
    TS_Transporte = new TTabSheet(PageControl1, QStringLiteral("Trans&porte"));
    {
        auto *g = new QGridLayout(TS_Transporte);
        DBE_Transportadora = edita(TS_Transporte, g, 0, 0, QStringLiteral("Transportadora"), QStringLiteral("DBE_Transportadora"), dsNota,
                                   QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        DBT_Transportadora = mostra(TS_Transporte, g, 0, 2, dsNota, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
        DBT_Transportadora->setObjectName(QStringLiteral("DBT_Transportadora"));
        DBE_Transportadora->OnExit = [this](QObject *) { DBE_TransportadoraExit(); };
        SB_Transportadora = BotaoPesquisa(g, DBE_Transportadora, QStringLiteral("SB_Transportadora"), [this] { PesquisaTransportadora(); });
        DBE_ValorFrete = edita(TS_Transporte, g, 1, 0, QStringLiteral("Valor Frete"), QStringLiteral("DBE_ValorFrete"), dsNota, QStringLiteral("FRETE"));
        DBE_AliquotaFrete =
            edita(TS_Transporte, g, 1, 2, QStringLiteral("Alíquota Frete"), QStringLiteral("DBE_AliquotaFrete"), dsNota, QStringLiteral("ALIQUOTA_FRETE"));
        g->addWidget(new TLabel(TS_Transporte, QStringLiteral("%")), 1, 4);
        for (TDBEdit *e : {DBE_ValorFrete, DBE_AliquotaFrete})
            e->OnExit = [this](QObject *) { Atualiza_Totais(); };
        DBRG_TipoFrete = new TDBRadioGroup(TS_Transporte, QStringLiteral("Tipo Frete"));
        DBRG_TipoFrete->SetItems({QStringLiteral("CIF"), QStringLiteral("FOB")});
        // Values pairs with the items by position: CIF stores "C" and FOB stores "F". Reordering
        // one list without the other would swap the meaning of stored notes.
        DBRG_TipoFrete->Values = {QStringLiteral("C"), QStringLiteral("F")};
        DBRG_TipoFrete->SetDataSource(dsNota);
        DBRG_TipoFrete->SetDataField(QStringLiteral("TIPO_FRETE"));
        g->addWidget(DBRG_TipoFrete, 2, 0, 1, 3);
        g->setRowStretch(3, 1);
    }
    TS_Valores = new TTabSheet(PageControl1, QStringLiteral("&Valores"));
    {
        auto *l = new QVBoxLayout(TS_Valores);
        auto *totais = new QHBoxLayout;
        L_Produtos = new TLabel(TS_Valores);
        L_Descontos = new TLabel(TS_Valores);
        L_Total = new TLabel(TS_Valores);
        totais->addWidget(new TLabel(TS_Valores, QStringLiteral("Produtos")));
        totais->addWidget(L_Produtos);
        totais->addWidget(new TLabel(TS_Valores, QStringLiteral("Descontos")));
        totais->addWidget(L_Descontos);
        totais->addWidget(new TLabel(TS_Valores, QStringLiteral("Total")));
        totais->addWidget(L_Total);
        totais->addStretch(1);
        l->addLayout(totais);
        l->addWidget(new TLabel(TS_Valores, QStringLiteral("&Descontos")));
        DBGrid_Descontos = grade(TS_Valores, QStringLiteral("DBGrid_Descontos"), DS_Desconto_Nota);
        DBGrid_Descontos->AddColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 120);
        DBGrid_Descontos->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
        DBGrid_Descontos->setEnabled(false);
        l->addWidget(DBGrid_Descontos);
        auto *desc = new QHBoxLayout;
        DBCB_TipoDesconto = new TDBComboBox(TS_Valores);
        DBCB_TipoDesconto->setObjectName(QStringLiteral("DBCB_TipoDesconto"));
        for (const TipoDesconto &t : kTiposDesconto)
            DBCB_TipoDesconto->addItem(QString::fromUtf8(t.descricao));
        DBCB_TipoDesconto->SetDataSource(DS_Desconto_Nota);
        // The combo is bound to the description and not to the code, so posting needs the
        // translation in Q_Desconto_NotaBeforePost. Only the kinds of kTiposDesconto can be picked
        // here.
        DBCB_TipoDesconto->SetDataField(QStringLiteral("DESCRICAO_TIPO"));
        DBE_ValorDesconto = new TDBEdit(TS_Valores);
        DBE_ValorDesconto->setObjectName(QStringLiteral("DBE_ValorDesconto"));
        DBE_ValorDesconto->SetDataSource(DS_Desconto_Nota);
        DBE_ValorDesconto->SetDataField(QStringLiteral("VALOR"));
        B_AdicionaDesconto = new TSpeedButton(TS_Valores, QStringLiteral("A&diciona"));
        B_ModificaDesconto = new TSpeedButton(TS_Valores, QStringLiteral("Modi&fica"));
        B_ExcluiDesconto = new TSpeedButton(TS_Valores, QStringLiteral("E&xclui"));
        for (QWidget *w : std::initializer_list<QWidget *>{DBCB_TipoDesconto, DBE_ValorDesconto, B_AdicionaDesconto, B_ModificaDesconto, B_ExcluiDesconto})
            desc->addWidget(w);
        desc->addStretch(1);
        l->addLayout(desc);
        B_AdicionaDesconto->OnClick = [this](QObject *s) { B_AdicionaDescontoClick(s); };
        B_ModificaDesconto->OnClick = [this](QObject *s) { B_ModificaDescontoClick(s); };
        B_ExcluiDesconto->OnClick = [this](QObject *s) { B_ExcluiDescontoClick(s); };
        l->addWidget(new TLabel(TS_Valores, QStringLiteral("&Tributação de Impostos")));
        DBGrid_Tributacao = grade(TS_Valores, QStringLiteral("DBGrid_Tributacao"), DS_Tributacao_Saida);
        DBGrid_Tributacao->AddColumn(QStringLiteral("TIPO_IMPOSTO_DESCRICAO"), QStringLiteral("Imposto"), 90);
        DBGrid_Tributacao->AddColumn(QStringLiteral("TIPO_TRIBUTACAO_DESCRICAO"), QStringLiteral("Tributação"), 90);
        DBGrid_Tributacao->AddColumn(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("Natureza Operação"), 90);
        DBGrid_Tributacao->AddColumn(QStringLiteral("BASE_CALCULO"), QStringLiteral("Base Cálculo"), 90);
        DBGrid_Tributacao->AddColumn(QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), 70);
        DBGrid_Tributacao->AddColumn(QStringLiteral("IMPOSTO_DEBITADO"), QStringLiteral("Valor"), 90);
        l->addWidget(DBGrid_Tributacao);
        {
            auto *g = new QGridLayout;
            B_GerarTributacao = new TSpeedButton(TS_Valores, QStringLiteral("Gerar"));
            B_GerarTributacao->setObjectName(QStringLiteral("B_GerarTributacao"));
            B_GerarTributacao->OnClick = [this](QObject *s) { B_GerarTributacaoClick(s); };
            g->addWidget(B_GerarTributacao, 0, 4);
            DBE_Natureza = edita(TS_Valores, g, 0, 0, QStringLiteral("Natureza Operação"), QStringLiteral("DBE_Natureza"), dsNota,
                                 QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
            // An unbound label: FormShow and B_GerarTributacaoClick fill it, since the list's
            // query may lack the description field.
            L_Natureza = new TLabel(TS_Valores);
            g->addWidget(L_Natureza, 0, 2);
            l->addLayout(g);
        }
        l->addWidget(new TLabel(TS_Valores, QStringLiteral("&Observações")));
        DBM_Observacoes = new TDBMemo(TS_Valores);
        DBM_Observacoes->SetDataSource(dsNota);
        DBM_Observacoes->SetDataField(QStringLiteral("OBSERVACOES"));
        l->addWidget(DBM_Observacoes);
    }
    TS_Titulos = new TTabSheet(PageControl1, QStringLiteral("Tít&ulos"));
    {
        auto *l = new QVBoxLayout(TS_Titulos);
        auto *g = new QGridLayout;
        // Creates one row of label, edit and description. The last two parameters are references
        // to pointers, so the form's members receive the new controls. These edits are not bound
        // to the note: their values live on the screen and are passed on only when titles are
        // generated or added.
        auto linha = [&](int n, const QString &rotulo, const QString &nome, TEdit *&edit, TLabel *&descricao) {
            g->addWidget(new TLabel(TS_Titulos, rotulo), n, 0);
            edit = new TEdit(TS_Titulos);
            edit->setObjectName(nome);
            g->addWidget(edit, n, 1);
            descricao = new TLabel(TS_Titulos);
            g->addWidget(descricao, n, 2);
        };
        linha(0, QStringLiteral("Espécie Cobrança"), QStringLiteral("Edit_Especie"), Edit_Especie, L_Especie);
        linha(1, QStringLiteral("Agente Venda"), QStringLiteral("Edit_Agente"), Edit_Agente, L_Agente);
        linha(2, QStringLiteral("Condição Pagamento"), QStringLiteral("Edit3"), Edit3, L_Condicao);
        L_Especie->setObjectName(QStringLiteral("L_Especie"));
        L_Agente->setObjectName(QStringLiteral("L_Agente"));
        L_Condicao->setObjectName(QStringLiteral("L_Condicao"));
        l->addLayout(g);
        SB_Especie = BotaoPesquisa(g, Edit_Especie, QStringLiteral("SB_Especie"), [this] { PesquisaEspecie(); });
        SB_Agente = BotaoPesquisa(g, Edit_Agente, QStringLiteral("SB_Agente"), [this] { PesquisaAgente(); });
        SB_Condicao = BotaoPesquisa(g, Edit3, QStringLiteral("SB_Condicao"), [this] { PesquisaCondicao(); });
        // Text that is empty or not a number converts to 0, which means no kind and clears the
        // description. Besides the user leaving the edit, abreTitulos and escolheNoEdit call this
        // handler after they set the text.
        Edit_Especie->OnExit = [this](QObject *) {
            L_Especie->SetCaption(Edit_Especie->Text().toInt() == 0 ? QString()
                                                                    : BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                                                 QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), Edit_Especie->Text().toInt())
                                                                          .toString());
        };
        Edit_Agente->OnExit = [this](QObject *) {
            L_Agente->SetCaption(Edit_Agente->Text().toInt() == 0 ? QString()
                                                                  : BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"),
                                                                               QStringLiteral("CODIGO_REPRESENTANTE"), QString(), Edit_Agente->Text().toInt())
                                                                        .toString());
        };
        // Unlike the two handlers above, this one treats the code as text, so a code such as 30A
        // would be looked up and not taken for zero. A blank is normalised to "0", the mark for no
        // condition.
        Edit3->OnExit = [this](QObject *) {
            if (Edit3->Text().trimmed().isEmpty())
                Edit3->SetText(QStringLiteral("0"));
            L_Condicao->SetCaption(Edit3->Text() == QLatin1String("0")
                                       ? QString()
                                       : BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                                                    QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), Edit3->Text())
                                             .toString());
        };
        DBGrid_Titulos = grade(TS_Titulos, QStringLiteral("DBGrid_Titulos"), DS_Titulos);
        DBGrid_Titulos->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 50);
        DBGrid_Titulos->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão"), 80);
        DBGrid_Titulos->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80);
        DBGrid_Titulos->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título"), 90);
        DBGrid_Titulos->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
        // FormShow renames this column through index 5, counting from 0. Adding or moving a column
        // before it means changing that index.
        DBGrid_Titulos->AddColumn(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 120);
        DBGrid_Titulos->AddColumn(QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Baixa"), 80);
        DBGrid_Titulos->AddColumn(QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("Valor Recebido"), 90);
        l->addWidget(DBGrid_Titulos, 1);
        B_GerarTitulos = new TSpeedButton(TS_Titulos, QStringLiteral("G&erar Títulos "));
        B_GerarTitulos->setObjectName(QStringLiteral("B_GerarTitulos"));
        B_GerarTitulos->OnClick = [this](QObject *s) { B_GerarTitulosClick(s); };
        l->addWidget(B_GerarTitulos);
        B_AdicionarTitulos = new TSpeedButton(TS_Titulos, QStringLiteral("Adiciona&r Títulos"));
        B_AdicionarTitulos->setObjectName(QStringLiteral("B_AdicionarTitulos"));
        B_AdicionarTitulos->OnClick = [this](QObject *s) { B_AdicionarTitulosClick(s); };
        l->addWidget(B_AdicionarTitulos);
        B_ModificarTitulos = new TSpeedButton(TS_Titulos, QStringLiteral("&Modificar Títu&los"));
        B_ModificarTitulos->setObjectName(QStringLiteral("B_ModificarTitulos"));
        B_ModificarTitulos->OnClick = [this](QObject *s) { B_ModificarTitulosClick(s); };
        l->addWidget(B_ModificarTitulos);
        DBGrid_Titulos->OnDblClick = [this](QObject *s) { B_ModificarTitulosClick(s); };
    }
    // Reopens the discount total with the note key it already has. Before the first FormShow the
    // query is closed and has no key, so it is left alone.
    PageControl1->OnChange = [this](QObject *) {
        if (Q_Total_Desconto->Active()) {
            Q_Total_Desconto->Close();
            Q_Total_Desconto->Open();
        }
    };

    // The item editor works on this same dataset, so these events apply the defaults, checks and
    // audit to its inserts and posts as well as to those made from the form.
    Q_Item_Saida->AfterInsert = [this](TDataSet *ds) { Q_Item_SaidaAfterInsert(ds); };
    Q_Item_Saida->BeforePost = [this](TDataSet *ds) { Q_Item_SaidaBeforePost(ds); };
    Q_Item_Saida->AfterPost = [this](TDataSet *ds) { Q_Item_SaidaAfterPost(ds); };
    Q_Item_Saida->AfterDelete = [this](TDataSet *ds) { Q_Item_SaidaAfterDelete(ds); };
    Q_Desconto_Nota->BeforePost = [this](TDataSet *ds) { Q_Desconto_NotaBeforePost(ds); };
    Q_Desconto_Nota->AfterPost = [this](TDataSet *ds) { Q_Desconto_NotaAfterPost(ds); };
    // The tabs by their Alt letters, through hidden entries of the form's own menu.
    PopupPaginas = new TPopupMenu(this);
    // Each entry is hidden but keeps its shortcut. The tab is captured by value because the
    // handler runs long after this constructor has returned.
    auto pagina = [this](const QString &caption, const QString &atalho, TTabSheet *aba) {
        TMenuItem *m = PopupPaginas->Add(caption, atalho);
        m->setVisible(false);
        m->OnClick = [this, aba](QObject *) { PageControl1->SetActivePage(aba); };
        return m;
    };
    Itens1 = pagina(QStringLiteral("&Itens"), QStringLiteral("Alt+I"), TS_Itens);
    Transporte1 = pagina(QStringLiteral("Trans&porte"), QStringLiteral("Alt+P"), TS_Transporte);
    Valores1 = pagina(QStringLiteral("&Valores"), QStringLiteral("Alt+V"), TS_Valores);
    Titulos1 = pagina(QStringLiteral("Tít&ulos"), QStringLiteral("Alt+U"), TS_Titulos);
    PopupItens = MenuDaGrade(this, DBGrid_Itens);
    AdicionaItem1 = PopupItens->AddForButton(QStringLiteral("Adiciona"), QString(), B_AdicionaItem);
    ModificaItem1 = PopupItens->AddForButton(QStringLiteral("Modifica"), QString(), B_ModificaItem);
    ExcluiItem1 = PopupItens->AddForButton(QStringLiteral("Exclui"), QString(), B_ExcluiItem);
    // Ins and Enter appear in both the discount and the title menus. Each menu is attached to its
    // own grid, and each entry is tied to its button.
    PopupDescontos = MenuDaGrade(this, DBGrid_Descontos);
    AdicionaDesconto1 = PopupDescontos->AddForButton(QStringLiteral("Adiciona"), QStringLiteral("Ins"), B_AdicionaDesconto);
    ModificaDesconto1 = PopupDescontos->AddForButton(QStringLiteral("Modifica"), QStringLiteral("Enter"), B_ModificaDesconto);
    ExcluiDesconto1 = PopupDescontos->AddForButton(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"), B_ExcluiDesconto);
    PopupTitulos = MenuDaGrade(this, DBGrid_Titulos);
    GerarTitulos1 = PopupTitulos->AddForButton(QStringLiteral("Gerar Títulos"), QStringLiteral("Ctrl+G"), B_GerarTitulos);
    AdicionarTitulos1 = PopupTitulos->AddForButton(QStringLiteral("Adicionar Títulos"), QStringLiteral("Ins"), B_AdicionarTitulos);
    ModificarTitulos1 = PopupTitulos->AddForButton(QStringLiteral("Modificar Títulos"), QStringLiteral("Enter"), B_ModificarTitulos);

    FirstTabField = DBE_Numero;
    // The item editor is created once with this form as owner and reused by the add, change and
    // delete buttons. It comes last, when the datasets and controls of the form already exist.
    m_item = new TF_Faturamento_Nota_Saida_Item(this);
    resize(900, 620);
}

// The item editor goes first, while the datasets it works on are still whole; left to the QObject
// base it would be destroyed only after this class's part had ended. The global is cleared only if
// it points here, so that B_AlteraClick builds a new editor instead of using a dead one.
TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida()
{
    delete m_item;
    if (F_Faturamento_Nota_Saida == this)
        F_Faturamento_Nota_Saida = nullptr;
}

// The inherited MainTable is the note's dataset, shared with the list. Moving the list's current
// row therefore moves this form too, and anything that changes MainTable must put it back, as
// abreListaTitulos does.
TQuery *TF_Faturamento_Nota_Saida::nota() const { return MainTable; }

// Depends on the list's line of business, not on the calculo_faturamento setting, so it can differ
// from calculoFaturamento() being METODO_C. Without a list the answer is false and the standard
// SQL is used.
bool TF_Faturamento_Nota_Saida::metodoC() const
{
    const QString ramo = F_Nota_Faturada ? F_Nota_Faturada->RamoAtividade() : QString();
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

// Read again at each call, so a changed setting takes effect as soon as ValorConfiguracao returns
// it. Upper case makes the comparisons with names such as METODO_B independent of how the setting
// was typed.
QString TF_Faturamento_Nota_Saida::calculoFaturamento() const { return ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString().toUpper(); }

// The one way to open a child query for the current note. It closes first because new parameter
// values count only from the next open. The order's key is set for Q_Titulos alone, as the other
// queries have no such parameter and asking for it by name would fail.
void TF_Faturamento_Nota_Saida::abreDaNota(TQuery *q)
{
    q->Close();
    q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    if (q == Q_Titulos)
        q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    q->Open();
    formataValores(q);
}

// The formats of the discounts, taxes and totals, set whenever they open.
void TF_Faturamento_Nota_Saida::formataValores(TQuery *q)
{
    // One table serves queries with different columns: FindField gives null for a column that a
    // query lacks, and that entry is skipped. With ",0.00" a value of 1234.5 shows a thousands
    // separator and two decimals, while "0.00" leaves the separator out.
    static const std::pair<const char *, const char *> formatos[] = {
        {"VALOR", ",0.00"},           {"VALOR_TOTAL", ",0.00"},     {"PERCENTUAL", "0.00"},      {"BASE_CALCULO", "0.00"},
        {"IMPOSTO_DEBITADO", "0.00"}, {"ALIQUOTA", "0.0000"},       {"TOTAL_PRODUTOS", ",0.00"}, {"TOTAL_DESCONTOS", ",0.00"},
        {"TOTAL_NOTA", ",0.00"},      {"TOTAL_DESCONTO", ",0.00"}};
    // Items and titles are left out because they carry their own formats, set in FormShow and
    // abreTitulos.
    if (q == Q_Desconto_Nota || q == Q_Tributacao_Saida || q == Q_Total_Desconto || q == Q_Totais || q == Q_Totais_MetodoC)
        for (const auto &[campo, formato] : formatos)
            if (TField *f = q->FindField(QLatin1String(campo)))
                f->DisplayFormat = QLatin1String(formato);
}

// Reloads the titles and sets up their tab from what was found. It runs when the form is shown,
// after titles are generated, and each time the borrowed title list closes.
void TF_Faturamento_Nota_Saida::abreTitulos()
{
    abreDaNota(Q_Titulos);
    if (TField *v = Q_Titulos->FindField(QStringLiteral("VALOR_RECEBIDO")))
        v->DisplayFormat = QStringLiteral("0.00");
    // Each title's value in its own index's mask.
    if (TField *v = Q_Titulos->FindField(QStringLiteral("VALOR")))
        v->OnGetText = [](TField *f, QString &texto, bool) {
            if (f->IsNull()) {
                texto.clear();
                return;
            }
            // The mask is read from the field's own dataset at the moment of display, so each row
            // uses its own index's mask. A title whose index gives no mask shows two decimals.
            const QString mascara = f->DataSet()->FieldByName(QStringLiteral("MASCARA"))->AsString();
            texto = FormatFloat(mascara.isEmpty() ? QStringLiteral(",0.00") : mascara, f->AsFloat());
        };
    // A note with titles may not have another set generated, so the generating button and its
    // inputs are switched off. Adding and changing single titles stay available.
    const bool tem = !Q_Titulos->IsEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{Edit_Especie, SB_Especie, Edit_Agente, SB_Agente, Edit3, SB_Condicao, B_GerarTitulos})
        w->setEnabled(!tem);
    // Agent and collection kind are taken from the first title by number. B_AdicionarTitulosClick
    // reads these edits, so a further title starts from the same values even though the user
    // cannot type in them now.
    if (tem) {
        Q_Titulos->First();
        Edit_Especie->SetText(Q_Titulos->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsString());
        Edit_Agente->SetText(Q_Titulos->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsString());
        // Setting text in code does not run the exit, so it is called by hand to show the
        // descriptions.
        Edit_Especie->OnExit(Edit_Especie);
        Edit_Agente->OnExit(Edit_Agente);
    }
}

// Brings the reused form to a known state for the current note. An earlier note may have unlocked
// controls, so each showing locks them first and unlocks later where the rules allow. The SQL must
// be chosen before the queries open, and mostraTotais comes last because it reads the discount
// total opened along the way.
void TF_Faturamento_Nota_Saida::FormShow()
{
    // Only volumes, observations, taxes and titles are changed here unless unlocked below.
    for (QWidget *w : std::initializer_list<QWidget *>{DBE_ValorFrete, DBE_AliquotaFrete, B_AdicionaItem, B_ModificaItem, B_ExcluiItem, DBE_Numero,
                                                       DBE_Emissao, DBE_Saida, DBE_Pedido, SB_Pedido, DBE_Cliente, SB_Cliente, DBE_Categoria,
                                                       SB_Categoria, DBGrid_Descontos,
                                                       B_AdicionaDesconto, B_ModificaDesconto, B_ExcluiDesconto, DBCB_TipoDesconto, DBE_ValorDesconto})
        w->setEnabled(false);
    TF_DetailGrid2::FormShow();
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // The same column shows the account or the commitment description, depending on whether the
    // company uses a unified chart of accounts; only its title changes.
    DBGrid_Titulos->Columns[5].Title = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    const bool c = metodoC();
    // A query must be closed before its SQL is replaced. Both branches assign the text, since the
    // form may last have been shown under the other method.
    Q_Item_Saida->Close();
    Q_Item_Saida->SQL.SetText(c ? kSqlItensMetodoC : m_sqlItens);
    Q_Titulos->Close();
    Q_Titulos->SQL.SetText(c ? kSqlTitulosMetodoC : m_sqlTitulos);
    abreDaNota(Q_Item_Saida);
    // Set after the open, when the fields exist. FieldByName is used and not FindField, because
    // each variant of the item SQL returns these columns.
    for (const char *f : {"VALOR_UNITARIO", "QUANTIDADE"})
        Q_Item_Saida->FieldByName(QLatin1String(f))->DisplayFormat = QStringLiteral(",0.000");
    Q_Item_Saida->FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat = QStringLiteral(",0.00");
    Q_Item_Saida->FieldByName(QStringLiteral("DESCONTO"))->DisplayFormat = QStringLiteral("0.00");
    Q_Item_Saida->FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->DisplayFormat = QStringLiteral("0.000");
    abreDaNota(Q_Tributacao_Saida);
    abreDaNota(Q_Desconto_Nota);
    abreDaNota(Q_Total_Desconto);
    abreTitulos();
    // Under method C the note's kind and series are fixed here and cannot be retyped.
    DBE_Especie->setEnabled(!c);
    DBE_Serie->setEnabled(!c);
    // The note stores the condition's internal key while the edit works with its code, so the key
    // is translated here and B_GerarTitulosClick translates the code back.
    const QVariant condicao = nota()->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value();
    if (condicao.isNull()) {
        Edit3->SetText(QStringLiteral("0"));
        L_Condicao->SetCaption(QString());
    } else {
        Edit3->SetText(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                  QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(), condicao)
                           .toString());
        Edit3->OnExit(Edit3);
    }
    // DBE_PedidoExit compares against this copy, so leaving the order edit without a change does
    // not touch the note.
    numero_pedido = nota()->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    PageControl1->SetActivePage(TS_Itens);
    // A meat trader's or pooled load list with nothing distributed yet is edited whole.
    if (F_Nota_Faturada && F_Nota_Faturada->romaneioDeMarchant()) {
        // With Q_Distribuido closed the count stays 0, which is treated as nothing distributed and
        // opens the form for full editing. One distributed piece is enough to keep the locks.
        int distribuidas = 0;
        if (F_Nota_Faturada->Q_Distribuido->Active())
            distribuidas = F_Nota_Faturada->Q_Distribuido->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger();
        if (distribuidas <= 0)
            HabilitaControles(this, true);
        else
            B_Sair->setEnabled(true);
    }
    // The seal's edits only for a company that uses fiscal seals.
    const bool selo = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("UTILIZA_SELO_FISCAL"), QStringLiteral("CODIGO_EMPRESA"), QString(),
                                 nota()->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value())
                          .toInt() == 1;
    // The labels are hidden with their edits, or they would stand alone in the header.
    for (QWidget *w : std::initializer_list<QWidget *>{DBE_SeloNumero, DBE_SeloDigito, DBE_SeloSerie, L_Selo, L_SeloSerie})
        w->setVisible(selo);
    // The seal's row takes 22 pixels. The height is worked out from the stored full value and not
    // from the current one, so repeated showings do not shrink the panel further.
    Panel_Cabecalho->setFixedHeight(selo ? m_alturaCabecalho : m_alturaCabecalho - 22);
    L_Natureza->SetCaption(nota()->FindField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))
                               ? nota()->FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString()
                               : QString());
    // The note's totals as stored: they are computed again only when an item, a discount or
    // the freight changes, so a note opened and saved unchanged keeps what billing gave it.
    mostraTotais();
}

// Products and total are read from the note's fields and not from the totals query, so the labels
// show what a save will store. The discounts come from Q_Total_Desconto, or 0 while it is closed.
void TF_Faturamento_Nota_Saida::mostraTotais()
{
    const QString fmt = QStringLiteral(",0.00");
    L_Produtos->SetCaption(FormatFloat(fmt, nota()->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat()));
    L_Descontos->SetCaption(FormatFloat(fmt, Q_Total_Desconto->Active() ? Q_Total_Desconto->FieldByName(QStringLiteral("TOTAL_DESCONTO"))->AsFloat() : 0.0));
    L_Total->SetCaption(FormatFloat(fmt, nota()->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
}

// Refuses a blocked client and fills in the name. Abort raises a silent exception, so the rest of
// the method and the caller's remaining steps do not run, and the focus is already back on the
// edit.
void TF_Faturamento_Nota_Saida::DBE_ClienteExit()
{
    const QVariant cliente = nota()->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    if (cliente.isNull())
        return;
    // The block condition is selected as a column and not put in the WHERE clause. A blocked
    // client thus still returns a row and can be told apart from a code that does not exist.
    auto q = NovaConsulta(QStringLiteral("SELECT C.RAZAO_SOCIAL, CASE WHEN %1 THEN 0 ELSE 1 END BLOQUEADO\n"
                                         "  FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente")
                              .arg(CondicaoClienteNaoBloqueado(QStringLiteral("C.CODIGO_CLIENTE"))));
    q->ParamByName(QStringLiteral("cliente"))->SetAsFloat(cliente.toDouble());
    q->Open();
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("BLOQUEADO"))->AsInteger() == 1) {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(DBE_Cliente);
        Abort();
    }
    // A field can be set only while its dataset is in edit or insert. An unknown client raises no
    // message here; its name is cleared with a null.
    if (!emEdicao(nota()))
        nota()->Edit();
    nota()->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
}

namespace {

// Leaves the note in edit after setting the field. Nothing is stored until a later Grava, so
// callers can set several fields in a row.
void poeNaNota(TDataSet *nota, const QString &campo, const QVariant &valor)
{
    if (!emEdicao(nota))
        nota->Edit();
    nota->FieldByName(campo)->SetValue(valor);
}

// Input such as 12a or a blank gives 0 instead of an error. As an order number, 0 then goes
// through the ordinary lookup and its not-found path.
double numeroOuZero(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

double TF_Faturamento_Nota_Saida::romaneio() const { return nota()->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(); }

// Handles three cases: no order, a changed order and an unchanged one. Only the first two touch
// the note, and both then decide whether the category may be chosen by hand.
void TF_Faturamento_Nota_Saida::DBE_PedidoExit()
{
    const QString numero = nota()->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString().trimmed();
    // Under method C the order must be in the load list being billed. A number that is not there
    // stops the exit before a field of the note is changed.
    if (!numero.isEmpty() && metodoC()) {
        Q_ValidaPedido->Close();
        Q_ValidaPedido->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(numeroOuZero(numero));
        Q_ValidaPedido->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio());
        Q_ValidaPedido->Open();
        // The answer is taken before the query closes, because IsEmpty has nothing to report
        // afterwards.
        const bool consta = !Q_ValidaPedido->IsEmpty();
        Q_ValidaPedido->Close();
        if (!consta) {
            ShowMessage(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
            SetActiveControl(DBE_Pedido);
            Abort();
        }
    }
    bool temPedido = false;
    // Without an order the note has no category to inherit: it is set to 0 with an empty
    // description, and the user may choose one.
    if (numero.isEmpty()) {
        poeNaNota(nota(), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 0);
        poeNaNota(nota(), QStringLiteral("DESCRICAO_CATEGORIA"), QString());
    } else if (numero != numero_pedido) {
        // The order is searched by number within the company of the note's load list, so the same
        // number in another company is not picked up. LEFT JOIN keeps an order whose category is
        // missing.
        auto q = NovaConsulta(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA\n"
                                             "  FROM NOVRA_VEN.PEDIDO P\n"
                                             "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                             " WHERE P.NUMERO_PEDIDO = :numero\n"
                                             "   AND P.CODIGO_EMPRESA = (SELECT R.CODIGO_EMPRESA FROM NOVRA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :romaneio)"));
        q->ParamByName(QStringLiteral("numero"))->SetAsFloat(numeroOuZero(numero));
        q->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(romaneio());
        q->Open();
        temPedido = !q->IsEmpty();
        // An order that is not found sets its key and the category to 0. Without an order found
        // the category edit is opened below, as if the number were blank.
        poeNaNota(nota(), QStringLiteral("SEQUENCIAL_PEDIDO"), temPedido ? q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value() : QVariant(0));
        poeNaNota(nota(), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                  temPedido ? q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value() : QVariant(0));
        poeNaNota(nota(), QStringLiteral("DESCRICAO_CATEGORIA"), temPedido ? q->FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->Value() : QVariant(QString()));
    } else {
        // Returns before the category controls are touched, so they stay as FormShow left them.
        return;
    }
    // The order's category is the note's: it is chosen here only without an order.
    DBE_Categoria->setEnabled(!temPedido);
    SB_Categoria->setEnabled(!temPedido);
}

namespace {

// The note's shown description of the code in `campo`: `coluna` of the `tabela` row of that key
// (the key column is named as the field), Null without a code.
void descricaoNaNota(TDataSet *nota, const QString &campo, const QString &tabela, const QString &coluna, const QString &destino)
{
    const QVariant codigo = nota->FieldByName(campo)->Value();
    poeNaNota(nota, destino, codigo.isNull() ? QVariant() : BuscaValor(tabela, coluna, campo, QString(), codigo));
}

}  // namespace

void TF_Faturamento_Nota_Saida::DBE_CategoriaExit()
{
    descricaoNaNota(nota(), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("DESCRICAO_CATEGORIA"));
}

void TF_Faturamento_Nota_Saida::DBE_TransportadoraExit()
{
    descricaoNaNota(nota(), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("NOVRA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                    QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
}

// A chosen value goes into the note's field and that field's exit runs; no choice changes nothing.
void TF_Faturamento_Nota_Saida::escolheNaNota(TDBEdit *edit, const QVariant &escolha, const std::function<void()> &saida)
{
    if (escolha.isNull())
        return;
    // The focus moves before the value is written, so an exit of the edit being left runs on the
    // old state. The value then goes to the field this edit is bound to, which lets one method
    // serve each header search.
    SetActiveControl(edit);
    poeNaNota(nota(), edit->DataLink.FieldName(), escolha);
    saida();
}

// Offers only the orders of the note's load list. Choosing one runs the same exit as typing it, so
// its checks still apply.
void TF_Faturamento_Nota_Saida::PesquisaPedido()
{
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG#4493*/ P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", P.CODIGO_CLIENTE \"Cliente\",\n"
                       "       C.RAZAO_SOCIAL \"Razão Social\"\n"
                       "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :romaneio"),
        1, 1, 1, pgWordSearch, {{QStringLiteral("romaneio"), romaneio()}});
    escolheNaNota(DBE_Pedido, r, [this] { DBE_PedidoExit(); });
}

// Filters with the same condition DBE_ClienteExit tests, so a blocked client is not offered in the
// first place.
void TF_Faturamento_Nota_Saida::PesquisaCliente()
{
    QString sql = QStringLiteral("SELECT /*PRG#4493*/ C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"\n"
                                 "  FROM NOVRA_FIN.CLIENTE C\n"
                                 " WHERE %1")
                      .arg(CondicaoClienteNaoBloqueado(QStringLiteral("C.CODIGO_CLIENTE")));
    QVariantMap binds;
    const double pedido = nota()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    // This test reads the setting and not metodoC(). Under METODO_C, or for a note without an
    // order, each client that is not blocked is offered.
    if (calculoFaturamento() != QLatin1String("METODO_C") && pedido != 0) {
        // Only the clients of the order's representative.
        sql += QStringLiteral("\n   AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                              "        JOIN NOVRA_VEN.PEDIDO P ON P.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE WHERE P.SEQUENCIAL_PEDIDO = :pedido)");
        // The bind is added only together with the text that uses it, since a value for a
        // parameter missing from the SQL would not match.
        binds.insert(QStringLiteral("pedido"), pedido);
    }
    const QVariant r = F_PesquisaGlobal2->Open(sql, 3, 1, 1, pgWordSearch, binds);
    escolheNaNota(DBE_Cliente, r, [this] { DBE_ClienteExit(); });
}

void TF_Faturamento_Nota_Saida::PesquisaCategoria()
{
    const QVariant r = PesquisaGlobal(QStringLiteral("SELECT /*PRG#4493*/ DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\"\n"
                                                     "  FROM NOVRA_VEN.CATEGORIA_PEDIDO ORDER BY DESCRICAO"),
                                      2, false);
    // escolheNaNota would ignore a null by itself, but the new item below must not start after a
    // cancelled search either.
    if (r.isNull())
        return;
    escolheNaNota(DBE_Categoria, r, [this] { DBE_CategoriaExit(); });
    // A chosen category starts a new item at once.
    B_AdicionaItem->Click();
}

// The carrier's key goes into the note, and the exit then looks up the name shown beside it.
void TF_Faturamento_Nota_Saida::PesquisaTransportadora()
{
    const QVariant r = PesquisaGlobal(QStringLiteral("SELECT /*PRG#4493*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                                                     "  FROM NOVRA_VEN.TRANSPORTADORA ORDER BY RAZAO_SOCIAL"),
                                      2, false);
    escolheNaNota(DBE_Transportadora, r, [this] { DBE_TransportadoraExit(); });
}

// A chosen code goes into a titles-tab edit and its exit shows the description.
static void escolheNoEdit(TEdit *edit, const QVariant &escolha)
{
    // A cancelled search keeps the code already in the edit.
    if (escolha.isNull())
        return;
    edit->SetText(TextoDoValor(escolha));
    // Relies on OnExit being assigned; the constructor does so for the three edits that are passed
    // here.
    edit->OnExit(edit);
}

void TF_Faturamento_Nota_Saida::PesquisaEspecie()
{
    escolheNoEdit(Edit_Especie, PesquisaGlobal(QStringLiteral("SELECT /*PRG#4493*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\"\n"
                                                              "  FROM NOVRA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO"),
                                               2, false));
}

void TF_Faturamento_Nota_Saida::PesquisaAgente()
{
    escolheNoEdit(Edit_Agente, PesquisaGlobal(QStringLiteral("SELECT /*PRG#4493*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\"\n"
                                                             "  FROM NOVRA_FIN.REPRESENTANTE ORDER BY RAZAO_SOCIAL"),
                                              2, false));
}

// Needs a client on the note: the list follows from the conditions linked to that client's
// situation and is empty when none are linked.
void TF_Faturamento_Nota_Saida::PesquisaCondicao()
{
    // The conditions the client's situation allows.
    escolheNoEdit(Edit3, PesquisaGlobal(QStringLiteral("SELECT /*PRG#4493*/ CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                                                       "  FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n"
                                                       " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO IN (SELECT CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                                       "        FROM NOVRA_FIN.CONDICAO_SITUACAO CS JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO\n"
                                                       "       WHERE C.CODIGO_CLIENTE = :cliente)\n"
                                                       " ORDER BY CP.DESCRICAO"),
                                        2, false, {{QStringLiteral("cliente"), nota()->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()}}));
}

// The sums are made by SQL over stored rows, so changes to items and discounts must have been
// applied before this is called. The results go into the note's fields and leave it in edit;
// storing them is up to the caller or a later save.
void TF_Faturamento_Nota_Saida::Atualiza_Totais()
{
    // Exits of bound edits can reach this method, so a missing or closed note is passed over
    // quietly.
    if (!nota() || !nota()->Active())
        return;
    const bool c = metodoC();
    TQuery *t = c ? Q_Totais_MetodoC : Q_Totais;
    t->Close();
    t->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    // Only the standard SQL has this parameter; asking the method C query for it would fail.
    if (!c)
        t->ParamByName(QStringLiteral("metodo_d"))->SetAsInteger(calculoFaturamento() == QLatin1String("METODO_D") ? 1 : 0);
    t->Open();
    formataValores(t);
    // Both discount queries are read again so that the grid and the label agree with the rows just
    // summed. They must not hold unapplied changes at this point, because closing would drop them.
    abreDaNota(Q_Desconto_Nota);
    abreDaNota(Q_Total_Desconto);
    double volumes = 0;
    if (Q_Item_Saida->Active()) {
        // The loop moves the current row, so the grid is frozen and the bookmark returns the user
        // to the item selected before. An empty dataset has no row to mark, hence the empty
        // bookmark and the test before going back.
        Q_Item_Saida->DisableControls();
        const TBookmark b = Q_Item_Saida->IsEmpty() ? TBookmark() : Q_Item_Saida->GetBookmark();
        for (Q_Item_Saida->First(); !Q_Item_Saida->Eof(); Q_Item_Saida->Next())
            volumes += Q_Item_Saida->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        if (b)
            Q_Item_Saida->GotoBookmark(b);
        Q_Item_Saida->EnableControls();
    }
    if (!emEdicao(nota()))
        nota()->Edit();
    nota()->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(t->FieldByName(QStringLiteral("TOTAL_NOTA"))->AsFloat());
    nota()->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetValue(t->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat());
    // Adds the QUANTIDADE column of the item list: rows of 10 and 2.5 give 12.5. For weighed items
    // under the standard SQL that column is the weighed weight.
    nota()->FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->SetValue(volumes);
    // Comes after the fields are set, because the labels are read from them.
    mostraTotais();
}

// The note's taxes generated by the server; the note then takes the nature of operation they give.
void TF_Faturamento_Nota_Saida::B_GerarTributacaoClick(QObject *)
{
    // Moving the focus makes the edit being typed in hand its value to the note before the note is
    // stored.
    DBGrid_Tributacao->setFocus();
    // The server procedure reads the tables, so pending changes must be there before it runs.
    gravaNotaEmEdicao();
    const QVariant chave = nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    auto bloco = NovaConsulta(QStringLiteral("BEGIN ") + QStringLiteral("novra_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida);") +
                              QStringLiteral("END;"));
    bloco->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(chave);
    bloco->ExecSQL();
    abreDaNota(Q_Tributacao_Saida);
    auto q = NovaConsulta(QStringLiteral("SELECT Novra_ven.codigo_natureza(:sequencial_nota_saida) CODIGO_NATUREZA_OPERACAO,\n"
                                         "       Novra_ven.descricao_natureza(:sequencial_nota_saida) DESCRICAO_NATUREZA_OPERACAO FROM DUAL"));
    q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(chave);
    q->Open();
    if (!emEdicao(nota()))
        nota()->Edit();
    // The list's query may lack one of these fields; FindField lets the other still be set. The
    // note stays in edit, so the nature reaches the table with the next save.
    for (const char *c : {"CODIGO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO"})
        if (TField *f = nota()->FindField(QLatin1String(c)))
            f->SetValue(q->FieldByName(QLatin1String(c))->Value());
    // Taken straight from the query, so the label is right even when the note has no description
    // field.
    L_Natureza->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString());
}

// Stores pending changes so that server code and child rows can rely on them, then returns to edit
// so that the caller and the user can go on. A note that is not being edited has nothing pending
// and is left as it is.
void TF_Faturamento_Nota_Saida::gravaNotaEmEdicao()
{
    if (!emEdicao(nota()))
        return;
    Grava();
    nota()->Edit();
}

// Adds the user and the date to the text given and records it under this form's name. The action
// word is one of insert, update or delete. The last text stays in Log_Novra.
void TF_Faturamento_Nota_Saida::auditaItem(const QString &texto, const QString &acao)
{
    Log_Novra = texto + QStringLiteral(" - Usuário: ") + UsuarioBanco() + QStringLiteral(" - Data: ") + dataServidor();
    GravaLogAuditoria(Log_Novra, acao, QStringLiteral("F_Faturamento_Nota_Saida"));
}

// Has the server work out the weights for METODO_B and reads the list again. Call it after
// Atualiza_Totais: the new totals are still only in the note's fields then, and the save here
// stores them before the list is refreshed.
void TF_Faturamento_Nota_Saida::calculaPesoB()
{
    if (calculoFaturamento() != QLatin1String("METODO_B"))
        return;
    // The note is stored first, so its save does not write back the weights the server computes.
    const bool editando = emEdicao(nota());
    if (editando)
        Grava();
    // The COMMIT inside the block ends the whole transaction of its session, including earlier
    // work not yet confirmed there. It must therefore not run inside an open unit of work.
    auto q = NovaConsulta(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); COMMIT; END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    q->ExecSQL();
    // The list shows the weights the server wrote; the note stays the current row, in edit.
    if (F_Nota_Faturada) {
        // Reading the list again replaces its rows and ends the edit state, so the note is put
        // back in edit if it was being edited before.
        F_Nota_Faturada->Ativa_Query(F_Nota_Faturada->Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
        if (editando)
            nota()->Edit();
    }
}

// The note is stored before the editor opens, because the new item refers to its key. The order
// afterwards matters too: the totals go into the note first, then calculaPesoB saves the note and
// refreshes the list.
void TF_Faturamento_Nota_Saida::B_AdicionaItemClick(QObject *)
{
    auditaItem(QStringLiteral("(Inclusão - Itens NF) - Nota Saída: ") + nota()->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() +
                   QStringLiteral(" - Valor Total: ") + nota()->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
               QStringLiteral("insert"));
    gravaNotaEmEdicao();
    m_item->NovoRegistro(Q_Item_Saida);
    Atualiza_Totais();
    calculaPesoB();
}

// The audit text holds the values before the change; Q_Item_SaidaAfterPost records those after it,
// so the two entries together show what was altered.
void TF_Faturamento_Nota_Saida::B_ModificaItemClick(QObject *)
{
    if (Q_Item_Saida->IsEmpty())
        return;
    auditaItem(QStringLiteral("(Alteração - Itens NF) - ID Item Saida Produto: ") + Q_Item_Saida->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsString() +
                   QStringLiteral(" - Quantidade: ") + Q_Item_Saida->FieldByName(QStringLiteral("QUANTIDADE"))->AsString() + QStringLiteral(" - Peso: ") +
                   Q_Item_Saida->FieldByName(QStringLiteral("PESO"))->AsString() + QStringLiteral(" - Total: ") +
                   Q_Item_Saida->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
               QStringLiteral("update"));
    m_item->AlteraRegistro(Q_Item_Saida);
    Atualiza_Totais();
}

// Records the item's values while the row still exists, then deletes through the item editor and
// brings totals and weights up to date.
void TF_Faturamento_Nota_Saida::B_ExcluiItemClick(QObject *)
{
    if (Q_Item_Saida->IsEmpty())
        return;
    auditaItem(QStringLiteral("(Exclusão - Itens NF [Antes]) - ID Item Saida Produto: ") +
                   Q_Item_Saida->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsString() + QStringLiteral(" - Quantidade: ") +
                   Q_Item_Saida->FieldByName(QStringLiteral("QUANTIDADE"))->AsString() + QStringLiteral(" - Peso: ") +
                   Q_Item_Saida->FieldByName(QStringLiteral("PESO"))->AsString() + QStringLiteral(" - Total: ") +
                   Q_Item_Saida->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
               QStringLiteral("delete"));
    // Kept in a member because Q_Item_SaidaAfterDelete needs this id, and by then the dataset
    // stands on another row.
    item_saida = Q_Item_Saida->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat();
    m_item->ExcluiRegistro(Q_Item_Saida);
    Atualiza_Totais();
    calculaPesoB();
}

// The id is drawn from the sequence at once and not at the save, so the row has its key while
// still being edited. The note's key links it to the current invoice.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert(TDataSet *ds)
{
    ds->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->SetValue(ProximoSequencial(QStringLiteral("novra_ven.sq_item_saida_produto")));
    ds->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // Zeros and not nulls, so that the amounts can be multiplied before the user has filled them
    // in.
    for (const char *f : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"})
        ds->FieldByName(QLatin1String(f))->SetValue(0);
    ds->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetValue(QStringLiteral("P"));
    ds->FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))->SetValue(QStringLiteral("Peso"));
    // Under METODO_B an item starts by unit with weight 0; otherwise it starts by weight. The
    // description set just above is brought in line with the code when the row is posted.
    if (calculoFaturamento() == QLatin1String("METODO_B")) {
        ds->FieldByName(QStringLiteral("PESO"))->SetValue(0);
        ds->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetValue(QStringLiteral("U"));
    }
}

// Completes an item before it is posted: the product's key from its code, the reference price, and
// the tax data of the product for this client. An Abort here stops the post and leaves the row
// open for correction.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(TDataSet *ds)
{
    const QVariant produto = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QString(),
                                        ds->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value());
    ds->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    // The description is a computed column that the server does not refill until the next open, so
    // it is derived again from the code for the grid.
    ds->FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))
        ->SetValue(ds->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U") ? QStringLiteral("Unidade") : QStringLiteral("Peso"));
    // A reference price already on the item is kept. Otherwise the highest positive price in the
    // configured table is used; MAX returns one row even when the table has none for the product,
    // so the field can be read without an empty test.
    if (ds->FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->IsNull()) {
        auto q = NovaConsulta(QStringLiteral("SELECT MAX(VALOR_UNITARIO) PRECO FROM NOVRA_VEN.ITEM_PRECO\n"
                                             " WHERE SEQUENCIAL_PRODUTO = :produto AND VALOR_UNITARIO > 0\n"
                                             "   AND SEQUENCIAL_TABELA_PRECO = (SELECT MAX(TABELA_PAUTA) FROM NOVRA.CONFIG_NOVRA)"));
        q->ParamByName(QStringLiteral("produto"))->SetAsFloat(produto.toDouble());
        q->Open();
        ds->FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->SetValue(q->FieldByName(QStringLiteral("PRECO"))->AsFloat());
    }
    // The three tax fields are taken as a set. If one is missing, the lookup fills all of them: a
    // typed ICMS rate of 12 without a nature of operation is replaced by the group's rate.
    if (!ds->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->IsNull() && !ds->FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->IsNull() &&
        !ds->FieldByName(QStringLiteral("ALIQUOTA_REDUCAO"))->IsNull())
        return;
    // The rule is found by the product's ICMS group, the note's category and the region of the
    // client's state. Client and category must therefore be on the note before an item is posted.
    auto g = NovaConsulta(QStringLiteral("SELECT G.ALIQUOTA, G.REDUCAO, G.CODIGO_NATUREZA_OPERACAO FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
                                         "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS\n"
                                         "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :cliente\n"
                                         "  JOIN NOVRA_MAT.ESTADO E ON E.UF = C.UF\n"
                                         " WHERE P.SEQUENCIAL_PRODUTO = :produto AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria\n"
                                         "   AND G.DESTINO = E.CODIGO_REGIAO_UF"));
    g->ParamByName(QStringLiteral("cliente"))->SetAsFloat(nota()->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    g->ParamByName(QStringLiteral("produto"))->SetAsFloat(produto.toDouble());
    g->ParamByName(QStringLiteral("categoria"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat());
    g->Open();
    // An item without a tax rule cannot be posted. The message names the cause, since Abort itself
    // shows nothing.
    if (g->IsEmpty()) {
        MessageBox(QStringLiteral("Grupo Icms não encontrado para o produto!"), Caption(), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    ds->FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->SetValue(g->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat());
    ds->FieldByName(QStringLiteral("ALIQUOTA_REDUCAO"))->SetValue(g->FieldByName(QStringLiteral("REDUCAO"))->AsFloat());
    ds->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(g->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value());
}

// Runs after each post, so a new item is logged here as an update too, in addition to the insert
// entry written when its button was pressed.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost(TDataSet *ds)
{
    auditaItem(QStringLiteral("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ") + ds->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsString() +
                   QStringLiteral(" - Quantidade: ") + ds->FieldByName(QStringLiteral("QUANTIDADE"))->AsString() + QStringLiteral(" - Peso: ") +
                   ds->FieldByName(QStringLiteral("PESO"))->AsString() + QStringLiteral(" - Total: ") + ds->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
               QStringLiteral("update"));
}

// Concerns meat traders' or pooled load lists under method C, where pieces are linked to the item
// they were distributed to. Deleting the item releases them by clearing the link and the mark, so
// they can be distributed again. The id comes from item_saida, so code that deletes an item must
// set it first.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete(TDataSet *)
{
    if (!metodoC() || !F_Nota_Faturada || !F_Nota_Faturada->romaneioDeMarchant())
        return;
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                                         " WHERE ID_ITEM_SAIDA_PRODUTO = :item AND DISTRIBUIDO = 1"));
    q->ParamByName(QStringLiteral("item"))->SetAsFloat(item_saida);
    q->ExecSQL();
}

// Stores the note first, since the discount refers to it, and then opens a new row with its keys
// and a starting kind. The row is not posted here: the user fills in the value, and the post
// applies it.
void TF_Faturamento_Nota_Saida::B_AdicionaDescontoClick(QObject *)
{
    SetActiveControl(DBGrid_Descontos);
    gravaNotaEmEdicao();
    Q_Desconto_Nota->Append();
    Q_Desconto_Nota->FieldByName(QStringLiteral("ID_NOTA_SAIDA_DESCONTO"))->SetValue(ProximoSequencial(QStringLiteral("novra_mat.sq_nota_saida_desconto")));
    Q_Desconto_Nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // Code and description are set as a pair, because the post derives the code from the
    // description and the combo shows the latter.
    Q_Desconto_Nota->FieldByName(QStringLiteral("TIPO"))->SetValue(QStringLiteral("PR"));
    Q_Desconto_Nota->FieldByName(QStringLiteral("DESCRICAO_TIPO"))->SetValue(QStringLiteral("Promocional"));
}

// Only puts the row in edit; the combo and the value edit bound to it make the change, and
// Q_Desconto_NotaAfterPost stores it.
void TF_Faturamento_Nota_Saida::B_ModificaDescontoClick(QObject *)
{
    SetActiveControl(DBGrid_Descontos);
    if (!Q_Desconto_Nota->IsEmpty())
        Q_Desconto_Nota->Edit();
}

// Turns the description chosen in the combo back into the stored code: "Especial" becomes "ES".
void TF_Faturamento_Nota_Saida::Q_Desconto_NotaBeforePost(TDataSet *ds)
{
    const QString descricao = ds->FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString();
    // A listed-only kind keeps its code.
    const QString atual = ds->FieldByName(QStringLiteral("TIPO"))->AsString();
    // Both tests are needed. The code says the row is of a listed-only kind and the text says the
    // user left it so; if another kind was picked, the code is replaced below.
    if (atual == QLatin1String("SF") || atual == QLatin1String("IC"))
        if (descricao == QLatin1String("Suframa") || descricao == QLatin1String("ICMS Dispensado"))
            return;
    // A text that matches no entry ends up as "TR".
    QString tipo = QStringLiteral("TR");
    for (const TipoDesconto &t : kTiposDesconto)
        if (descricao == QString::fromUtf8(t.descricao))
            tipo = QLatin1String(t.codigo);
    ds->FieldByName(QStringLiteral("TIPO"))->SetValue(tipo);
}

// Stores each discount as soon as it is posted, without waiting for the note's save, because the
// totals are summed from the table.
void TF_Faturamento_Nota_Saida::Q_Desconto_NotaAfterPost(TDataSet *)
{
    {
        // The block ends the unit of work before the totals are read. If ApplyUpdates throws,
        // confirma is not reached and the change stays in the cache.
        UnidadeTrabalho unidade(Q_Desconto_Nota->database(), QStringLiteral("desconto_nota_saida"));
        Q_Desconto_Nota->ApplyUpdates();
        unidade.confirma();
    }
    // Clears the cached change only once the database has confirmed it; doing so earlier would
    // lose it on a failure.
    Q_Desconto_Nota->CommitUpdates();
    Atualiza_Totais();
}

// Deletes and applies in one unit of work after the user confirms. The deletion has to reach the
// table here, as Delete alone would only mark it in the cache.
void TF_Faturamento_Nota_Saida::B_ExcluiDescontoClick(QObject *)
{
    if (Q_Desconto_Nota->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        try {
            UnidadeTrabalho unidade(Q_Desconto_Nota->database(), QStringLiteral("desconto_nota_saida"));
            Q_Desconto_Nota->Delete();
            Q_Desconto_Nota->ApplyUpdates();
            unidade.confirma();
            Q_Desconto_Nota->CommitUpdates();
        } catch (...) {
            // Dropping the cached deletion brings the row back to the grid. The totals are then
            // read again and the error is passed on, so it is still reported.
            Q_Desconto_Nota->CancelUpdates();
            Atualiza_Totais();
            throw;
        }
    }
    Atualiza_Totais();
}

// Returns only when both fields hold a number other than 0. Otherwise Abort unwinds through the
// caller, so callers need no result to test. The agent is checked first.
void TF_Faturamento_Nota_Saida::exigeAgenteEspecie()
{
    auto aviso = [this](const QString &texto, QWidget *foco) {
        MessageBox(texto, Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(foco);
        Abort();
    };
    if (Edit_Agente->Text().toInt() == 0)
        aviso(QStringLiteral("Agente de Vendas deve ser informado!"), Edit_Agente);
    if (Edit_Especie->Text().toInt() == 0)
        aviso(QStringLiteral("Espécie de cobrança deve ser informada!"), Edit_Especie);
}

// Borrows the receivables list as a modal window for this note. The caller's function runs once
// the list is on screen and opens the title to add or change. Whatever happens there, the globals,
// MainTable and the titles tab are restored at the end.
void TF_Faturamento_Nota_Saida::abreListaTitulos(const std::function<void(TF_Titulo_Receber_Novo *)> &prepara)
{
    // Creating another list takes over these global pointers, which an open receivables window may
    // be using. They are kept here to be put back.
    TF_Titulo_Receber_Novo *anterior = F_Titulo_Receber_Novo;
    TF_Titulo_Receber_Novo_Detalhe *editorAnterior = F_Titulo_Receber_Novo_Detalhe;
    auto *lista = CreateForm<TF_Titulo_Receber_Novo>(this);
    F_Titulo_Receber_Novo = lista;
    // The guard runs on each way out, exceptions and Abort included. The list is deleted before
    // the pointers are restored, so its destruction cannot disturb the restored ones. MainTable
    // must be back before abreTitulos, which reaches the note through it.
    const auto fim = qScopeGuard([this, lista, anterior, editorAnterior] {
        delete lista;
        F_Titulo_Receber_Novo = anterior;
        F_Titulo_Receber_Novo_Detalhe = editorAnterior;
        if (F_Nota_Faturada)
            MainTable = F_Nota_Faturada->Q_Nota_Fiscal;
        abreTitulos();
    });
    lista->avulsa = false;
    // The titles saved there belong to this note.
    lista->RelacionaComNota(nota()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value(),
                            nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    lista->Q_Empresa->Close();
    lista->Q_Empresa->Open();
    // The function is captured by reference, which holds because ShowModal returns before this
    // method ends. The new-record button and menu entry are switched off so that titles come only
    // from the prepared path.
    lista->AposMostrar = [lista, &prepara] {
        lista->B_Novo->setVisible(false);
        lista->B_Novo->setEnabled(false);
        lista->Novo1->setVisible(false);
        lista->Novo1->setEnabled(false);
        prepara(lista);
    };
    lista->ShowModal();
}

// Opens the title editor on a row already filled from the note, the agent and the collection kind.
// cobranca and the counter are prepared before the list opens.
void TF_Faturamento_Nota_Saida::B_AdicionarTitulosClick(QObject *)
{
    // A note being inserted has no row yet for the title's relation to point at. One in ordinary
    // edit already has its row and is left alone.
    if (nota()->State() == TDataSetState::dsInsert) {
        Grava();
        nota()->Edit();
    }
    exigeAgenteEspecie();
    const int especie = Edit_Especie->Text().toInt();
    // The collection kind supplies the title kind and the commitment code. LEFT JOIN returns the
    // row even when no title kind is linked, leaving those fields null.
    auto cobranca = NovaConsulta(QStringLiteral("SELECT EC.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE, EC.CODIGO_EMPENHO FROM NOVRA_FIN.ESPECIE_COBRANCA EC "
                                                "LEFT JOIN NOVRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = EC.SEQUENCIAL_ESPECIE_TITULO "
                                                "WHERE EC.ID_ESPECIE_COBRANCA = :especie"));
    cobranca->ParamByName(QStringLiteral("especie"))->SetAsInteger(especie);
    cobranca->Open();
    // One more than the titles listed: with two titles on note 1234 the new one is numbered
    // 1234-3.
    const int contador = Q_Titulos->Active() ? Q_Titulos->RecordCount() + 1 : 1;
    // cobranca is captured by reference, which works because the function runs inside this call,
    // while the query still exists.
    abreListaTitulos([this, especie, &cobranca, contador](TF_Titulo_Receber_Novo *lista) {
        TQuery *q = lista->Q_Titulo_Receber;
        if (!q->Active())
            q->Open();
        q->Insert();
        auto poe = [q](const char *coluna, const QVariant &v) { q->FieldByName(QString::fromLatin1(coluna))->SetValue(v); };
        TDataSet *n = nota();
        poe("CODIGO_CLIENTE", n->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        poe("ORIGEM", QStringLiteral("F"));
        poe("SEQUENCIAL_ESPECIE_TITULO", cobranca->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        poe("CODIGO_ESPECIE", cobranca->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value());
        poe("CODIGO_EMPRESA", n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        poe("CODIGO_REPRESENTANTE", Edit_Agente->Text().toInt());
        poe("CODIGO_EMPENHO", cobranca->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        poe("ID_ESPECIE_COBRANCA", especie);
        poe("DATA_EMISSAO", n->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        // Only method C proposes the note's whole total as value and builds the number from the
        // note; otherwise the user enters both.
        if (metodoC()) {
            poe("VALOR", n->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
            poe("NUMERO_TITULO", n->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() + QLatin1Char('-') + QString::number(contador));
        }
        F_Titulo_Receber_Novo_Detalhe->AdrockDBRadioGroup1->setEnabled(false);
        // The row is already in insert with its fields filled, so the editor opens it as it stands
        // and does not start one of its own.
        F_Titulo_Receber_Novo_Detalhe->AbreRegistroPreparado(lista->Q_Titulo_Receber);
    });
}

// Company and key are copied into the function, so it does not depend on the grid's current row
// once the other list is open.
void TF_Faturamento_Nota_Saida::B_ModificarTitulosClick(QObject *)
{
    if (!Q_Titulos->Active() || Q_Titulos->IsEmpty())
        return;
    const QVariant empresa = Q_Titulos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    const QVariant chave = Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    abreListaTitulos([empresa, chave](TF_Titulo_Receber_Novo *lista) {
        lista->AbreUmTitulo(empresa, chave);
        // When the list finds no such title, the editor is not opened on an empty dataset.
        if (lista->Q_Titulo_Receber->IsEmpty())
            return;
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(lista->Q_Titulo_Receber);
    });
}

// Has the server create the titles from the note's total, the agent, the collection kind and the
// payment condition. The checks run first, and each failing one ends the method through Abort, so
// nothing is stored or generated with incomplete data.
void TF_Faturamento_Nota_Saida::B_GerarTitulosClick(QObject *)
{
    auto aviso = [this](const QString &texto, QWidget *foco) {
        MessageBox(texto, Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(foco);
        Abort();
    };
    exigeAgenteEspecie();
    const QString codigo = Edit3->Text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        aviso(QStringLiteral("Condição de Pagamento deve ser informada!"), Edit3);
    // The procedure takes the condition's internal key, while the user typed its code. No key
    // found means the code is not registered, which gets its own message.
    const QVariant condicao = BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                         QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    if (condicao.isNull())
        aviso(QStringLiteral("Condição de Pagamento não cadastrada!"), Edit3);
    // The titles add up to the total shown, so the note is stored first.
    gravaNotaEmEdicao();
    // The block commits by itself, so the titles are permanent when the call returns.
    auto q = NovaConsulta(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida, :agente, :especie, :condicao); COMMIT; END;"));
    q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    q->ParamByName(QStringLiteral("agente"))->SetAsInteger(Edit_Agente->Text().toInt());
    q->ParamByName(QStringLiteral("especie"))->SetAsInteger(Edit_Especie->Text().toInt());
    q->ParamByName(QStringLiteral("condicao"))->SetAsFloat(condicao.toDouble());
    q->ExecSQL();
    // Shows the new titles and, since there are some now, switches the generating controls off.
    abreTitulos();
}

// Finishes a discount still being typed and refreshes the list's figures behind the closing form.
void TF_Faturamento_Nota_Saida::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    // Posting runs the discount's events: the code is set, the row is applied and Atualiza_Totais
    // changes the note's totals. Those new totals exist only in the note's fields, so the note is
    // saved once more.
    if (Q_Desconto_Nota->Active() && emEdicao(Q_Desconto_Nota)) {
        Q_Desconto_Nota->Post();
        if (!emEdicao(nota()))
            nota()->Edit();
        Grava();
    }
    // The load list's total is summed again, as this note's value may have changed. The parameter
    // is taken from the note, which must still be the current row.
    if (F_Nota_Faturada) {
        F_Nota_Faturada->novo_registro = 0;
        TQuery *total = F_Nota_Faturada->Q_Total;
        total->Close();
        total->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(nota()->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
        total->Open();
        F_Nota_Faturada->Label4->SetCaption(FormatFloat(QStringLiteral("###,###,##0.00"), total->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
    }
}

// A handler of the list class: it records the access, opens the current note in the editor and
// then reads the list again.
void TF_Nota_Faturada::B_AlteraClick(QObject *)
{
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty())
        return;
    // Written before the editor opens, so it records the total the note had at that moment.
    GravaLogAuditoria(QStringLiteral("(Alteração) - Nota Saída: ") + Q_Nota_Fiscal->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() +
                          QStringLiteral(" - Valor Total: ") + Q_Nota_Fiscal->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString() +
                          QStringLiteral(" - Usuário: ") + UsuarioBanco() + QStringLiteral(" - Data: ") + dataServidor(),
                      QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    // The editor is created on first use and kept, which is why FormShow resets its state for each
    // note.
    if (!F_Faturamento_Nota_Saida)
        F_Faturamento_Nota_Saida = new TF_Faturamento_Nota_Saida(this);
    F_Faturamento_Nota_Saida->AlteraRegistro(Q_Nota_Fiscal);
    // The load list is taken from the current row after the edit; with the list closed or empty, 0
    // is passed instead of reading a field that has no row.
    Ativa_Query(Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty() ? Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()
                                                                      : 0);
    // Comes after the list is read again, so it works on the refreshed notes.
    CalculaPeso();
}
