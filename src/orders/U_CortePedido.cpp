/*
 * Takes quantity off sales order items as cuts, then gives a cut back to an order or discards it.
 * One dialog passes the typed quantity and reason to CortaItem; the other lists pending and
 * discarded cuts through two queries that AbreListas binds and reopens. There the check marks live
 * in FLAG, in memory: coletaMarcados copies the marked item keys to NOVRA.CLAUSULA_IN under
 * kChaveCortes, and DescartaCortes or ResgataCortes reads that list, so collecting has to come
 * first. Each of the three writes has its own UnidadeTrabalho, and a refusal shows its message and
 * leaves by EAbort, skipping the Close that would follow.
 */
#include "orders/U_CortePedido.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kUnidade = QStringLiteral("NOVRA_CORTE");

// Does not return: the EAbort raised after the box ends the caller too, which is why the checks in
// CortaItem have no return or else after it.
void informa(const QString &texto)
{
    MessageBox(texto, QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
    throw EAbort();
}

// The warning twin of informa, with the same exit by EAbort. Inside a unit of work, call it after
// desfaz(), so that the unit is not held open while the user reads the box.
void adverte(const QString &texto)
{
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING);
    throw EAbort();
}

TDatabase *banco() { return DataModule_Library->Database1; }

// Runs one statement that returns no rows. The map's keys are the bind names without the colon,
// and a name that occurs twice in the SQL, like :QTDE in ResgataCortes, is given once; an empty
// map suits the PL/SQL blocks that take no binds.
void executa(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// The cut items' own updates run in replication mode, switched off again on every path.
template <typename F>
void emReplicacao(F &&escrita)
{
    // Switched on before the try: if this call itself fails, the mode was not entered and there is
    // nothing to switch off.
    executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"), {});
    try {
        escrita();
    } catch (...) {
        // The mode is ended before the error travels on, so the handling further up, including the
        // undoing of the unit, no longer runs in it.
        executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), {});
        throw;
    }
    executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), {});
}

// The grid's display frozen while the marks are walked, resumed on every path.
class ExibicaoCongelada {
public:
    // Must be created before the walk and live as long as the rows are being moved through; the
    // two click handlers keep it to their end, so their early returns and an EAbort also resume
    // the display.
    explicit ExibicaoCongelada(TDataSet *ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~ExibicaoCongelada() { m_ds->EnableControls(); }
    // A copy would call EnableControls a second time for a single DisableControls, so copying is
    // ruled out.
    ExibicaoCongelada(const ExibicaoCongelada &) = delete;
    ExibicaoCongelada &operator=(const ExibicaoCongelada &) = delete;

private:
    TDataSet *m_ds;
};

// A refusal found inside the unit of work: shown once the unit is undone.
struct Recusa {
    // Thrown instead of calling adverte on the spot, because the message box would otherwise wait
    // for the user with the unit still open.
    QString texto;
};

// The pending part of a cut, in the item's unit.
const char *kPendente = "(NVL(IT.QUANTIDADE_CORTE, 0) - NVL(IT.QUANTIDADE_RESGATADA, 0))";
// A cut is pending while it is not discarded and its reclaimed part differs from the cut part,
// nulls counting as zero. Cut 10 and reclaimed 4 is pending with 6 left; cut 10 and reclaimed 10
// is finished. The list and ResgataCortes share this text, so both judge a cut by the same rule.
const char *kEstaPendente = "IT.DATA_DESCARTE IS NULL AND IT.USUARIO_DESCARTE IS NULL AND NVL(IT.QUANTIDADE_CORTE, 0) > 0\n"
                            "   AND NVL(IT.QUANTIDADE_CORTE, 0) <> NVL(IT.QUANTIDADE_RESGATADA, 0)";

// Builds three select columns that show a quantity both as weight and as count. The argument is an
// SQL expression, not a value, and replaces each %1; it needs the alias IT for the item. The text
// ends in a comma, so the caller has to go on with another column.
QString colunasCorte(const QString &quantidade)
{
    // For type 'P' the quantity is already a weight and the count is derived by dividing by the
    // average weight and rounding up: 25 / 10 gives 2.5, plus 0.499 is 2.999, rounded to 3, while
    // 20 / 10 gives 2.499, rounded to 2. Otherwise the weight is derived: 4 units of 12.5 give 50.
    // NULLIF turns a zero average into null, so the division cannot fail, and the count becomes 0.
    return QStringLiteral("       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN %1\n"
                          "            ELSE ROUND(%1 * NVL(IT.PESO_MEDIO_ESTOQUE, 0), 3) END PESO_CORTE,\n"
                          "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(ROUND(%1 / NULLIF(IT.PESO_MEDIO_ESTOQUE, 0) + 0.499), 0)\n"
                          "            ELSE %1 END QTDE_CORTE,\n"
                          "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END CODIGO_UNIDADE_MEDIDO,\n")
        .arg(quantidade);
}

// Both filters switch themselves off: a null or zero client lets the cuts of all clients through,
// and LISTA_PEDIDOS 0 ignores the order. With LISTA_PEDIDOS 1 the order in SEQUENCIAL_PEDIDO is
// required. It begins with AND, so it has to follow an existing WHERE condition, and it needs the
// alias P for the order.
const char *kFiltroLista = "   AND (NVL(:CODIGO_CLIENTE, 0) = 0 OR P.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
                           "   AND (NVL(:LISTA_PEDIDOS, 0) = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n";

}  // namespace

namespace corte_pedido {

// The cuts still open, one row per order item. The three binds of kFiltroLista must be set before
// it is opened.
QString SqlPendentes()
{
    // The outer select exists because the total uses PESO_CORTE and QTDE_CORTE, which are aliases
    // of the inner one. The product's unit, not the item's, decides which is priced: 4 units of
    // 12.5 kg of a product sold in KG at 8.00 give 50 * 8.00 = 400.00, but 4 * 8.00 = 32.00 if it
    // is sold by count. FLAG starts at 0, so a reopened list has no marks. TO_NUMBER sorts code 9
    // before 10 and requires numeric product codes.
    return QStringLiteral("SELECT X.*, ROUND(CASE WHEN X.UNIDADE_MEDIDA_PRODUTO = 'KG' THEN X.PESO_CORTE ELSE X.QTDE_CORTE END\n"
                          "                    * NVL(X.VALOR_UNITARIO, 0), 2) VALOR_TOTAL_ITEM\n"
                          "  FROM (SELECT /*PRG #8959*/ 0 FLAG, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,\n"
                          "               PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO, P.NUMERO_PEDIDO,\n")
        + colunasCorte(QLatin1String(kPendente))
        + QStringLiteral("               IT.VALOR_UNITARIO,\n"
                         "               NVL(NOVRA_MAT.PKG_SALDO_ESTOQUE.QTDE_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.ID_MATERIAL, TRUNC(SYSDATE), NULL), 0) DISPONIVEL_CAIXA,\n"
                         "               NVL(NOVRA_MAT.PKG_SALDO_ESTOQUE.PESO_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.ID_MATERIAL, TRUNC(SYSDATE), NULL), 0) DISPONIVEL_PESO,\n"
                         "               IT.DATA_CORTE, IT.USUARIO_CORTE, IT.JUSTIFICATIVA_CORTE, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE,\n"
                         "               IT.SEQUENCIAL_ITEM_PEDIDO\n"
                         "          FROM NOVRA_VEN.ITEM_PEDIDO IT\n"
                         "          JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
                         "          JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                         "         WHERE ")
        + QLatin1String(kEstaPendente) + QStringLiteral("\n") + QLatin1String(kFiltroLista)
        + QStringLiteral("       ) X\n"
                         " ORDER BY TO_NUMBER(X.CODIGO_PRODUTO), X.DATA_CORTE");
}

// The discarded cuts, newest first within a product. The quantity is the whole cut, without taking
// off a part reclaimed earlier, unlike the pending list. It takes the same binds as SqlPendentes,
// which lets AbreListas treat both queries alike.
QString SqlDescartados()
{
    return QStringLiteral("SELECT /*PRG #8959*/ PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, P.NUMERO_PEDIDO,\n")
        + colunasCorte(QStringLiteral("NVL(IT.QUANTIDADE_CORTE, 0)"))
        + QStringLiteral("       IT.VALOR_UNITARIO, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE, IT.SEQUENCIAL_ITEM_PEDIDO\n"
                         "  FROM NOVRA_VEN.ITEM_PEDIDO IT\n"
                         "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
                         "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                         " WHERE IT.DATA_DESCARTE IS NOT NULL AND IT.USUARIO_DESCARTE IS NOT NULL\n")
        + QLatin1String(kFiltroLista) + QStringLiteral(" ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO), IT.DATA_DESCARTE DESC");
}

// Cuts part or all of one item: lowers QUANTIDADE and adds the same amount to QUANTIDADE_CORTE.
// With an original quantity of 10, a cut of 3 leaves 7 and EXPEDIDO 0; a further cut of 7 just
// fits the limit of 10 - 3, leaves 0 and sets EXPEDIDO to 1. The figures come from the table, not
// from the dialog, whose labels may be older.
void CortaItem(double sequencialItem, double quantidade, const QString &justificativa)
{
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives. This check and the next one need no data and so run before the unit is opened.
    if (!(quantidade > 0))
        informa(QStringLiteral("A quantidade à cortar deve ser maior que zero!"));
    if (justificativa.trimmed().isEmpty())
        informa(QStringLiteral("A Justificativa deve ser preenchida!"));
    UnidadeTrabalho unidade(banco(), kUnidade);
    auto item = NovaConsulta(QStringLiteral("SELECT /*PRG #8960*/ NVL(QUANTIDADE, 0) QUANTIDADE, NVL(QUANTIDADE_ORIGINAL, 0) QUANTIDADE_ORIGINAL,\n"
                                            "       NVL(QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE\n"
                                            "  FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"));
    item->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(sequencialItem);
    item->Open();
    if (item->IsEmpty())
        throw EDatabaseError(QStringLiteral("Item do pedido não encontrado."));
    // A null in any of the three columns has been read as 0 by the query, so an item without an
    // original quantity accepts no cut at all.
    const double atual = item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    const double cortado = item->FieldByName(QStringLiteral("QUANTIDADE_CORTE"))->AsFloat();
    // The limit is read inside the unit, so two cuts typed at once cannot pass it together.
    if (quantidade > item->FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->AsFloat() - cortado + 1e-9) {
        // Undone first, then announced: adverte waits for the user and then throws, so a desfaz()
        // placed after it would not be reached.
        unidade.desfaz();
        adverte(QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!"));
    }
    // QUANTIDADE can be lower than what the limit leaves over, as the limit goes by the original
    // quantity; the floor keeps the item from turning negative.
    const double nova = std::max(0.0, atual - quantidade);
    const QVariantMap b{{QStringLiteral("ITEM"), sequencialItem}, {QStringLiteral("QUANTIDADE"), nova}};
    // The ordered quantity is written outside replication mode and the cut's own columns inside
    // it. The two updates are kept apart for that reason and should not be merged.
    executa(QStringLiteral("UPDATE /*PRG #8960*/ NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"), b);
    emReplicacao([&] {
        // The cut adds up over repeated calls, whereas date, user and reason are those of the
        // latest one. The reason is shortened to 100 characters here as well, so the limit does
        // not depend on the dialog's memo.
        executa(QStringLiteral("UPDATE /*PRG #8960*/ NOVRA_VEN.ITEM_PEDIDO\n"
                               "   SET QUANTIDADE_RESGATADA = 0, DATA_CORTE = SYSDATE, USUARIO_CORTE = USER,\n"
                               "       QUANTIDADE_CORTE = NVL(QUANTIDADE_CORTE, 0) + :CORTE, JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,\n"
                               "       EXPEDIDO = :EXPEDIDO\n"
                               " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                {{QStringLiteral("ITEM"), sequencialItem},
                 {QStringLiteral("CORTE"), quantidade},
                 {QStringLiteral("JUSTIFICATIVA"), justificativa.left(100)},
                 {QStringLiteral("EXPEDIDO"), nova == 0 ? 1 : 0}});
    });
    unidade.confirma();
}

// Stamps the listed items with date and user, which takes them out of kEstaPendente and into
// SqlDescartados. It changes no quantity. An empty list updates nothing and returns 0.
int DescartaCortes()
{
    UnidadeTrabalho unidade(banco(), kUnidade);
    // The condition on DATA_DESCARTE keeps the first discard's date and user when somebody else
    // discarded the item after the list was loaded; such a row is not in the returned count.
    auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #8959*/ NOVRA_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER\n"
                                         " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = :CHAVE)\n"
                                         "   AND DATA_DESCARTE IS NULL"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveCortes);
    q->ExecSQL();
    const int n = q->RowsAffected();
    unidade.confirma();
    return n;
}

// Gives the listed cuts to the order in sequencialPedido, all or nothing with regard to refusals:
// if the third item is refused, what was done for the first two is undone as well. An empty list
// confirms a unit without changes.
void ResgataCortes(double sequencialPedido)
{
    UnidadeTrabalho unidade(banco(), kUnidade);
    try {
        // Reads the state of the cuts anew, as the list on screen may be outdated. Pending part
        // and available stock come in the item's own unit, weight for 'P' and count otherwise, so
        // they can be compared directly. CLIENTE_DESTINO is the client of the receiving order,
        // against which the cut's client is checked.
        auto cortes = NovaConsulta(
            QStringLiteral("SELECT /*PRG #8959*/ IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO, IT.TIPO_UNIDADE_MEDIDA, IT.VALOR_UNITARIO,\n"
                           "       IT.MODO_EMBARQUE, IT.VALOR_UNITARIO_TABELA, PR.CODIGO_PRODUTO, PR.DESCRICAO, P.CODIGO_CLIENTE,\n"
                           "       (SELECT D.CODIGO_CLIENTE FROM NOVRA_VEN.PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO) CLIENTE_DESTINO,\n"
                           "       CASE WHEN ")
            + QLatin1String(kEstaPendente) + QStringLiteral(" THEN 1 ELSE 0 END PENDENTE,\n       ") + QLatin1String(kPendente)
            + QStringLiteral(" QUANTIDADE_PENDENTE,\n"
                             "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P'\n"
                             "            THEN NOVRA_MAT.PKG_SALDO_ESTOQUE.PESO_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.ID_MATERIAL, TRUNC(SYSDATE), NULL)\n"
                             "            ELSE NOVRA_MAT.PKG_SALDO_ESTOQUE.QTDE_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.ID_MATERIAL, TRUNC(SYSDATE), NULL) END DISPONIVEL\n"
                             "  FROM NOVRA_VEN.ITEM_PEDIDO IT\n"
                             "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
                             "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                             " WHERE IT.SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = :CHAVE)\n"
                             " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"));
        cortes->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(sequencialPedido);
        cortes->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveCortes);
        cortes->Open();
        for (cortes->First(); !cortes->Eof(); cortes->Next()) {
            auto v = [&](const char *c) { return cortes->FieldByName(QString::fromLatin1(c)); };
            const QString produto = v("CODIGO_PRODUTO")->AsString() + QStringLiteral(" - ") + v("DESCRICAO")->AsString();
            // Another user may have reclaimed or discarded this cut since it was marked; without
            // this test it could be given back twice.
            if (v("PENDENTE")->AsInteger() != 1)
                throw Recusa{QStringLiteral("O corte do produto %1 já foi recuperado ou descartado!").arg(produto)};
            // Needed because the list shows the cuts of all clients when the order on screen has
            // no client code.
            if (v("CODIGO_CLIENTE")->AsFloat() != v("CLIENTE_DESTINO")->AsFloat())
                throw Recusa{QStringLiteral("O corte do produto %1 é de outro cliente!").arg(produto)};
            // Only what the stock covers is reclaimed; the rest of the cut stays pending.
            const double resgate = std::min(v("QUANTIDADE_PENDENTE")->AsFloat(), std::max(0.0, v("DISPONIVEL")->AsFloat()));
            // Stock of zero or below leaves this cut untouched and goes on with the next one; it
            // is not a refusal. With 5 pending and 3 in stock, 3 are reclaimed and 2 stay pending.
            if (!(resgate > 0))
                continue;
            const QVariant tipo = v("TIPO_UNIDADE_MEDIDA")->Value();
            // Looks for a line of the order with the same product and unit type, a missing type
            // counting as 'U'. The lowest key is taken when there are several, and it can be the
            // cut item itself when the cut goes back to its own order. If two listed cuts share
            // product and type, the second one finds the line that the first one inserted.
            auto destino = NovaConsulta(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM NOVRA_VEN.ITEM_PEDIDO\n"
                                                       " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO\n"
                                                       "   AND NVL(TIPO_UNIDADE_MEDIDA, 'U') = NVL(:TIPO, 'U')"));
            destino->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(sequencialPedido);
            destino->ParamByName(QStringLiteral("PRODUTO"))->SetValue(v("SEQUENCIAL_PRODUTO")->Value());
            destino->ParamByName(QStringLiteral("TIPO"))->SetValue(tipo);
            destino->Open();
            // MIN without a GROUP BY returns one row even when nothing matches, so "no such line"
            // shows as a null value and not as an empty result.
            if (!destino->Fields(0)->IsNull()) {
                // Only the quantity is added; the line keeps its own price. The right-hand sides
                // see the row as it was before the update, so the CASE has to add :QTDE again to
                // judge the new quantity. A line emptied by a cut, with EXPEDIDO 1, goes back to 0
                // when it regains quantity.
                executa(QStringLiteral("UPDATE /*PRG #8959*/ NOVRA_VEN.ITEM_PEDIDO\n"
                                       "   SET QUANTIDADE = NVL(QUANTIDADE, 0) + :QTDE,\n"
                                       "       EXPEDIDO = CASE WHEN NVL(QUANTIDADE, 0) + :QTDE = 0 THEN 1 ELSE 0 END\n"
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                        {{QStringLiteral("QTDE"), resgate}, {QStringLiteral("ITEM"), destino->Fields(0)->Value()}});
            } else {
                // A new line takes over unit price, table price, shipping mode and unit type of
                // the cut item, so the goods return on the terms of the original sale.
                executa(QStringLiteral("INSERT /*PRG #8959*/ INTO NOVRA_VEN.ITEM_PEDIDO\n"
                                       "  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO,\n"
                                       "   MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA)\n"
                                       "VALUES (NOVRA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PRODUTO, :PEDIDO, :QTDE, :UNITARIO, :MODO, :TABELA, :TIPO)"),
                        {{QStringLiteral("PRODUTO"), v("SEQUENCIAL_PRODUTO")->Value()},
                         {QStringLiteral("PEDIDO"), sequencialPedido},
                         {QStringLiteral("QTDE"), resgate},
                         {QStringLiteral("UNITARIO"), v("VALOR_UNITARIO")->Value()},
                         {QStringLiteral("MODO"), v("MODO_EMBARQUE")->Value()},
                         {QStringLiteral("TABELA"), v("VALOR_UNITARIO_TABELA")->Value()},
                         {QStringLiteral("TIPO"), tipo}});
            }
            // Books the amount on the cut item, not on the receiving line. This is what shrinks
            // the pending part: cut 5, reclaimed 0 + 3, leaves 2. As in CortaItem, the quantity of
            // the order line is written outside replication mode.
            emReplicacao([&] {
                executa(QStringLiteral("UPDATE /*PRG #8959*/ NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + :QTDE\n"
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                        {{QStringLiteral("QTDE"), resgate}, {QStringLiteral("ITEM"), v("SEQUENCIAL_ITEM_PEDIDO")->Value()}});
            });
        }
    } catch (const Recusa &r) {
        // Reached for refusals alone; a database error passes by this handler and skips confirma()
        // as well.
        unidade.desfaz();
        adverte(r.texto);
    }
    unidade.confirma();
}

}  // namespace corte_pedido

// ---- Cut dialog ----

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(QWidget *owner, TDataSet *item) : TF_Single_Form5(owner), m_item(item)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoCorteProduto"));
    SetCaption(QStringLiteral("Cortar Produto do Pedido"));
    KeyPreview = true;
    btnCortarProduto = ToolBar1->AddButton(QStringLiteral("btnCortarProduto"), QStringLiteral("&Cortar Produto"), QStringLiteral("Cortar Produto"));
    // AddButton has placed the button among the standard ones; taking it out and putting it in
    // front makes it the first on the bar.
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(btnCortarProduto);
    ordem.prepend(btnCortarProduto);
    ToolBar1->Reorder(ordem);
    btnCortarProduto->OnClick = [this](QObject *s) { btnCortarProdutoClick(s); };
    CortarProduto1 = PopupMenu3->Add(QStringLiteral("&Cortar Produto"));
    CortarProduto1->setObjectName(QStringLiteral("CortarProduto1"));
    CortarProduto1->OnClick = [this](QObject *s) { btnCortarProdutoClick(s); };

    auto *l = new QVBoxLayout(Panel_Client);
    // Adds one row with a fixed title and an empty value label, and stores the label in the member
    // passed by reference so that FormShow can fill it.
    auto texto = [&](TLabel *&rotulo, const char *nome, const QString &titulo) {
        auto *h = new QHBoxLayout;
        h->addWidget(new TLabel(Panel_Client, titulo));
        rotulo = new TLabel(Panel_Client);
        rotulo->setObjectName(QString::fromLatin1(nome));
        h->addWidget(rotulo, 1);
        l->addLayout(h);
    };
    texto(lblProduto, "lblProduto", QStringLiteral("Produto"));
    texto(lblQuantidade, "lblQuantidade", QStringLiteral("Quantidade"));
    texto(lblValorUnitario, "lblValorUnitario", QStringLiteral("Valor Unitário"));
    texto(lblQuantidadeOriginal, "lblQuantidadeOriginal", QStringLiteral("Quantidade Original"));
    texto(lblQuantidadeCortada, "lblQuantidadeCortada", QStringLiteral("Quantidade Já Cortada"));
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Quantidade à Cortar")));
    nedtQtdeCortar = new TNumEdit(Panel_Client);
    nedtQtdeCortar->setObjectName(QStringLiteral("nedtQtdeCortar"));
    l->addWidget(nedtQtdeCortar);
    l->addWidget(new TLabel(Panel_Client, QStringLiteral("Justificativa")));
    mmJustificativa = new TMemo(Panel_Client);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    // Holds the text to the 100 characters that CortaItem stores. setPlainText raises textChanged
    // again, but the text then has exactly 100 characters and the nested call does nothing. It
    // also sends the cursor to the start, hence the move to the end.
    QObject::connect(mmJustificativa, &QPlainTextEdit::textChanged, mmJustificativa, [m = mmJustificativa] {
        if (m->toPlainText().size() > 100) {
            m->setPlainText(m->toPlainText().left(100));
            m->moveCursor(QTextCursor::End);
        }
    });
    l->addWidget(mmJustificativa, 1);
    resize(460, 380);
}

// Decides between three decimals and none. Unlike the SQL in this unit, which tests for 'P', it
// also accepts 'KG' as a weight.
bool TF_DigitacaoPedidoCorteProduto::porPeso() const
{
    const QString u = m_item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
    return u == QLatin1String("P") || u == QLatin1String("KG");
}

// Fills the labels from the record the item dataset stands on at this moment and empties the
// quantity, so nothing is left over from an earlier showing.
void TF_DigitacaoPedidoCorteProduto::FormShow()
{
    TF_Single_Form5::FormShow();
    const bool peso = porPeso();
    const QString mascara = peso ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0");
    auto f = [&](const char *c) { return m_item->FieldByName(QString::fromLatin1(c)); };
    // The unit text is optional: FindField gives null for a dataset without that column, and the
    // quantities are then shown without a suffix.
    TField *unidade = m_item->FindField(QStringLiteral("DESC_UNIDADE"));
    const QString desc = unidade ? QStringLiteral(" ") + unidade->AsString() : QString();
    lblProduto->SetCaption(f("CODIGO_PRODUTO")->AsString() + QStringLiteral(" - ") + f("NOME")->AsString());
    lblQuantidade->SetCaption(FormatFloat(mascara, f("QUANTIDADE")->AsFloat()) + desc);
    lblValorUnitario->SetCaption(FormatFloat(QStringLiteral("###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()));
    lblQuantidadeOriginal->SetCaption(FormatFloat(mascara, f("QUANTIDADE_ORIGINAL")->AsFloat()) + desc);
    lblQuantidadeCortada->SetCaption(FormatFloat(mascara, f("QUANTIDADE_CORTE")->AsFloat()) + desc);
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    nedtQtdeCortar->SetValue(0);
    nedtQtdeCortar->clear();
}

void TF_DigitacaoPedidoCorteProduto::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_Single_Form5::FormKeyDown(key, shift);
    // Enter or Tab performs the cut once both inputs are filled, from whichever of them has the
    // focus. With one still missing, the key keeps its normal effect.
    if ((key == VK_RETURN || key == VK_TAB) && nedtQtdeCortar->Value() > 0
        && !mmJustificativa->Text().trimmed().isEmpty()) {
        // Cleared before the call, because CortaItem can leave by EAbort and the key would
        // otherwise still be handled afterwards.
        key = 0;
        btnCortarProdutoClick(btnCortarProduto);
    }
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(QObject *)
{
    // The menu item and the keyboard shortcut also come here, and they do not look at the button's
    // state themselves.
    if (!btnCortarProduto->isEnabled())
        return;
    // Puts the focus where the input is missing before CortaItem refuses, so the user can type the
    // reason right after closing the message.
    if (nedtQtdeCortar->Value() > 0 && mmJustificativa->Text().trimmed().isEmpty())
        SetActiveControl(mmJustificativa);
    TWaitCursor espera;
    corte_pedido::CortaItem(m_item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat(), nedtQtdeCortar->Value(),
                            mmJustificativa->Text());
    // Not reached when CortaItem refuses or fails: the dialog then stays open with what was typed.
    Close();
}

// ---- List of cuts ----

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(QWidget *owner, TF_DigitacaoPedidoDetalhe *detalhe)
    : TF_Single_Form5(owner), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoListaCortesProdutos"));
    SetCaption(QStringLiteral("Lista de Cortes de Produtos"));
    btnRecuperar = ToolBar1->AddButton(QStringLiteral("btnRecuperar"), QStringLiteral("&Recuperar"), QStringLiteral("Recuperar Produto"));
    btnDescartar = ToolBar1->AddButton(QStringLiteral("btnDescartar"), QStringLiteral("&Descartar"), QStringLiteral("Descartar Produto"));
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(btnRecuperar);
    ordem.removeAll(btnDescartar);
    // Each prepend goes to the very front, so the buttons are added in reverse to end up as
    // Recuperar, Descartar.
    ordem.prepend(btnDescartar);
    ordem.prepend(btnRecuperar);
    ToolBar1->Reorder(ordem);
    btnRecuperar->OnClick = [this](QObject *s) { btnRecuperarClick(s); };
    btnDescartar->OnClick = [this](QObject *s) { btnDescartarClick(s); };
    PopupMenu1 = new TPopupMenu(this);
    Recuperar1 = PopupMenu1->Add(QStringLiteral("Recuperar "));
    Descartar1 = PopupMenu1->Add(QStringLiteral("Descartar"));
    Recuperar1->OnClick = [this](QObject *s) { btnRecuperarClick(s); };
    Descartar1->OnClick = [this](QObject *s) { btnDescartarClick(s); };

    Q_Pendentes = NovaQuery(this, QStringLiteral("Q_Pendentes"), corte_pedido::SqlPendentes());
    Q_Pendentes->SetCachedUpdates(true);  // only the check marks change, in memory
    Q_Descartados = NovaQuery(this, QStringLiteral("Q_Descartados"), corte_pedido::SqlDescartados());
    DS_Pendentes = new TDataSource(this);
    DS_Pendentes->SetDataSet(Q_Pendentes);
    DS_Descartados = new TDataSource(this);
    DS_Descartados->SetDataSet(Q_Descartados);

    auto *l = new QVBoxLayout(Panel_Client);
    rdgTipoFiltro = new TRadioGroup(Panel_Client, QString());
    rdgTipoFiltro->setObjectName(QStringLiteral("rdgTipoFiltro"));
    // The order of these entries carries meaning: the index is passed on as LISTA_PEDIDOS, where 0
    // lifts the order filter and 1 restricts the lists to the order on screen.
    rdgTipoFiltro->SetItems({QStringLiteral("Todos"), QStringLiteral("Meu Pedido")});
    rdgTipoFiltro->SetItemIndex(0);
    // Attached after the initial index is set, so that setting it cannot open the queries before
    // their binds are available.
    rdgTipoFiltro->OnClick = [this](QObject *s) { rdgTipoFiltroClick(s); };
    l->addWidget(rdgTipoFiltro);
    pgCtlListaCortesProdutos = new TPageControl(Panel_Client);
    pgCtlListaCortesProdutos->setObjectName(QStringLiteral("pgCtlListaCortesProdutos"));
    tabPendentes = new TTabSheet(pgCtlListaCortesProdutos, QStringLiteral("Pendentes"));
    tabPendentes->setObjectName(QStringLiteral("tabPendentes"));
    tabDescartados = new TTabSheet(pgCtlListaCortesProdutos, QStringLiteral("Descartados"));
    tabDescartados->setObjectName(QStringLiteral("tabDescartados"));
    l->addWidget(pgCtlListaCortesProdutos, 1);

    {
        auto *v = new QVBoxLayout(tabPendentes);
        auto *h = new QHBoxLayout;
        auto botao = [&](TButton *&b, const char *nome, const QString &titulo, void (TF_DigitacaoPedidoListaCortesProdutos::*acao)(QObject *)) {
            b = new TButton(tabPendentes, titulo);
            b->setObjectName(QString::fromLatin1(nome));
            // The member pointer is captured by value, because the parameter no longer exists when
            // the button is clicked.
            b->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
            h->addWidget(b);
        };
        botao(btnSelecionarTodos, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"), &TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick);
        botao(btnDesmarcarTodos, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"), &TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick);
        botao(btnInverterSelecao, "btnInverterSelecao", QStringLiteral("Inverter Seleção"), &TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick);
        h->addStretch(1);
        v->addLayout(h);
        grdPendentes = new TcxGrid(tabPendentes);
        grdPendentesView = AddBandedView(grdPendentes);
        grdPendentesView->SetDataSource(DS_Pendentes);
        auto &b = *grdPendentesView;
        b.AddBand(QString());
        b.AddBand(QStringLiteral("Corte"));
        b.AddBand(QString());
        b.AddBand(QStringLiteral("Estoque Diponível"));
        b.AddBand(QString());
        auto &flag = b.AddColumn(0, QStringLiteral("FLAG"), QStringLiteral("..."), 24);
        flag.CheckBox = true;
        // Ticking the box changes FLAG, which coletaMarcados tests for 1.
        flag.Editing = true;
        b.AddColumn(0, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
        b.AddColumn(0, QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 180);
        b.AddColumn(0, QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
        b.AddColumn(1, QStringLiteral("QTDE_CORTE"), QStringLiteral("Qtde"), 60).FooterKind = TcxSummaryKind::skSum;
        b.AddColumn(1, QStringLiteral("PESO_CORTE"), QStringLiteral("KG"), 80).FooterKind = TcxSummaryKind::skSum;
        b.AddColumn(2, QStringLiteral("CODIGO_UNIDADE_MEDIDO"), QStringLiteral("Unid."), 40);
        b.AddColumn(2, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr. Unit."), 80);
        b.AddColumn(2, QStringLiteral("VALOR_TOTAL_ITEM"), QStringLiteral("Vlr. Total Item"), 90);
        b.AddColumn(3, QStringLiteral("DISPONIVEL_CAIXA"), QStringLiteral("Qtde"), 60).FooterKind = TcxSummaryKind::skSum;
        b.AddColumn(3, QStringLiteral("DISPONIVEL_PESO"), QStringLiteral("KG"), 80).FooterKind = TcxSummaryKind::skSum;
        b.AddColumn(4, QStringLiteral("DATA_CORTE"), QStringLiteral("Data Corte"), 110);
        b.AddColumn(4, QStringLiteral("USUARIO_CORTE"), QStringLiteral("Usuário Corte"), 90);
        // Hidden, but it has to stay in the view: marca reads the item keys through this column.
        b.AddColumn(4, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Visible = false;
        b.AddColumn(4, QStringLiteral("JUSTIFICATIVA_CORTE"), QStringLiteral("Justificativa Corte"), 200);
        b.BandsChanged();
        v->addWidget(grdPendentes, 1);
    }
    {
        auto *v = new QVBoxLayout(tabDescartados);
        grdDescartados = new TcxGrid(tabDescartados);
        grdDescartadosView = AddBandedView(grdDescartados);
        grdDescartadosView->SetDataSource(DS_Descartados);
        // Discarded cuts are for looking at; there is no way back from this page, and its grid has
        // no check column.
        grdDescartadosView->ReadOnly = true;
        auto &b = *grdDescartadosView;
        b.AddBand(QString());
        b.AddBand(QStringLiteral("Corte"));
        b.AddBand(QString());
        b.AddColumn(0, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 60);
        b.AddColumn(0, QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 180);
        b.AddColumn(0, QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
        b.AddColumn(1, QStringLiteral("QTDE_CORTE"), QStringLiteral("Qtde"), 60).FooterKind = TcxSummaryKind::skSum;
        b.AddColumn(1, QStringLiteral("PESO_CORTE"), QStringLiteral("KG"), 80).FooterKind = TcxSummaryKind::skSum;
        b.AddColumn(2, QStringLiteral("CODIGO_UNIDADE_MEDIDO"), QStringLiteral("Unid."), 40);
        b.AddColumn(2, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr. Unit."), 80);
        b.AddColumn(2, QStringLiteral("DATA_DESCARTE"), QStringLiteral("Data Descarte"), 110);
        b.AddColumn(2, QStringLiteral("USUARIO_DESCARTE"), QStringLiteral("Usuário Descarte"), 90);
        b.BandsChanged();
        v->addWidget(grdDescartados, 1);
    }
    resize(900, 480);
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow()
{
    TF_Single_Form5::FormShow();
    pgCtlListaCortesProdutos->SetActivePage(tabPendentes);
    AbreListas();
}

// Reloads both lists for the order open in the detail form. Call it after any change to the cuts
// or the filter. Since FLAG is selected as 0, earlier marks are lost with it.
void TF_DigitacaoPedidoListaCortesProdutos::AbreListas()
{
    TDataSet *pedido = m_detalhe->MainTable;
    for (TQuery *q : {Q_Pendentes, Q_Descartados}) {
        // Closed before the binds change, so that Open runs the query again with the new values.
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        q->ParamByName(QStringLiteral("LISTA_PEDIDOS"))->SetAsInteger(rdgTipoFiltro->ItemIndex());
        q->Open();
    }
    // The actions depend on the pending list alone; discarded cuts on the other page do not enable
    // them.
    const bool temLinhas = !Q_Pendentes->IsEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{btnRecuperar, btnDescartar, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        w->setEnabled(temLinhas);
    Recuperar1->setEnabled(temLinhas);
    Descartar1->setEnabled(temLinhas);
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(QObject *) { AbreListas(); }

// Sets, clears or flips the marks of the rows the view holds, which need not be the whole dataset.
// The keys are gathered before the first edit, so the walk does not rely on row positions while
// records are being posted.
void TF_DigitacaoPedidoListaCortesProdutos::marca(Marca m)
{
    TcxGridDBTableView *view = grdPendentesView;
    const int colunaItem = view->ColumnIndex(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    QVariantList itens;
    for (int r = 0; r < view->ViewRowCount(); ++r)
        itens << view->ViewCellValue(r, colunaItem);
    Q_Pendentes->DisableControls();
    for (const QVariant &item : itens) {
        // Moves the dataset to the row with that key; a view row whose key is not found is passed
        // over.
        if (!Q_Pendentes->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item))
            continue;
        TField *flag = Q_Pendentes->FieldByName(QStringLiteral("FLAG"));
        // When inverting, 1 becomes 0 and any other value becomes 1.
        const int valor = m == Marca::Todos ? 1 : m == Marca::Nenhum ? 0 : (flag->AsInteger() == 1 ? 0 : 1);
        Q_Pendentes->Edit();
        flag->SetAsInteger(valor);
        Q_Pendentes->Post();
    }
    Q_Pendentes->EnableControls();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(QObject *) { marca(Marca::Todos); }
void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(QObject *) { marca(Marca::Nenhum); }
void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(QObject *) { marca(Marca::Inverte); }

// Returns the number of marked rows, while the list and valor may cover fewer. With three marked
// rows and somenteComEstoque, one of them without stock, it returns 3, stores two keys and sums
// the totals of those two. This lets the caller tell "nothing marked" from "nothing in stock".
int TF_DigitacaoPedidoListaCortesProdutos::coletaMarcados(bool somenteComEstoque, double &valor)
{
    valor = 0;
    int marcados = 0;
    // Emptied first, since keys from an earlier selection, perhaps one the user did not confirm,
    // would otherwise be processed too.
    LimpaClausulaIn(corte_pedido::kChaveCortes);
    const TBookmark atual = Q_Pendentes->GetBookmark();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next()) {
        auto f = [&](const char *c) { return Q_Pendentes->FieldByName(QString::fromLatin1(c)); };
        if (f("FLAG")->AsInteger() != 1)
            continue;
        ++marcados;
        // Both weight and count must be above zero here, whereas ResgataCortes later checks the
        // one in the item's unit and limits the amount to it.
        if (somenteComEstoque && !(f("DISPONIVEL_PESO")->AsFloat() > 0 && f("DISPONIVEL_CAIXA")->AsFloat() > 0))
            continue;  // counted, but nothing to reclaim without stock
        InsereClausulaIn(corte_pedido::kChaveCortes, f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat());
        valor += f("VALOR_TOTAL_ITEM")->AsFloat();
    }
    // Returns to the row the user was on, as the walk has left the dataset at its end.
    Q_Pendentes->GotoBookmark(atual);
    return marcados;
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(QObject *)
{
    if (!btnDescartar->isEnabled())
        return;
    ExibicaoCongelada congelada(Q_Pendentes);
    double valor = 0;
    // Stock does not matter for a discard, so every marked row goes into the list; the summed
    // value is not used here.
    if (coletaMarcados(false, valor) == 0) {
        MessageBox(QStringLiteral("Não há itens selecionados para realizar o descarte!"), kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    // Asked after the keys are stored but before anything is written to the items. On a no, the
    // stored keys remain until the next collection clears them.
    if (MessageBox(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. Confirma Operação?"),
                   QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    TWaitCursor espera;
    corte_pedido::DescartaCortes();
    AbreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(QObject *)
{
    if (!btnRecuperar->isEnabled())
        return;
    ExibicaoCongelada congelada(Q_Pendentes);
    double valor = 0;
    const int marcados = coletaMarcados(true, valor);
    TF_DigitacaoPedidoDetalhe *d = m_detalhe;
    // The client's credit is loaded anew right before the limit is tested against it.
    d->CarregaCreditoCliente();
    // valor covers the whole pending quantity of the stocked rows, even where stock will let
    // ResgataCortes reclaim just a part. An empty answer means the limit allows it; any other text
    // is the refusal to show.
    const QString recusa = d->LimiteUltrapassado(valor, true);
    if (!recusa.isEmpty())
        adverte(recusa);
    // Counts marks, not stored keys: if all the marked rows lack stock, it goes on, and
    // ResgataCortes finds an empty list and changes nothing.
    if (marcados == 0) {
        MessageBox(QStringLiteral("Não há itens selecionados para recuperar!"), kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    {
        TWaitCursor espera;
        corte_pedido::ResgataCortes(d->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    }
    AbreListas();
    Close();
}
