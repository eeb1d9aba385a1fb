// "Detalhes Item": one item of the note editor and its weighings, each weighing stored as it is
// posted together with what it changes in the note's net weight.
#include "billing/U_Faturamento_Nota_Saida.h"

#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

// Edits the current item row of the note editor in place, through that editor's own query and data
// source, and keeps the item's weighings in a cached query of its own. Leaving the quantity, price
// or discount, or clicking the unit, recomputes the item's total. Posting a weighing first
// measures the change in weight, then writes the weighing and the note's net weight in one unit of
// work; deleting one follows the same path. Before a new item or a close, a weighing still being
// typed is posted and then the stored weighings are compared with the item, in that order, because
// the comparison reads the database.
TF_Faturamento_Nota_Saida_Item *F_Faturamento_Nota_Saida_Item = nullptr;

namespace {

// To 2 decimals, halves to the even neighbour.
double centavosPar(double v)
{
    // Only an exact half is moved: 2.125 gives 212.5, std::round makes it 213, which is odd, so it
    // steps back to 212 and returns 2.12. 2.375 gives 237.5, rounds to 238, already even, and
    // returns 2.38. copysign makes the step go toward zero for negative values too, so -2.125
    // returns -2.12.
    const double c = v * 100.0;
    double r = std::round(c);
    if (std::fabs(c - std::trunc(c)) == 0.5 && std::fmod(r, 2.0) != 0)
        r -= std::copysign(1.0, c);
    return r / 100.0;
}

// False also when the invoiced-notes list does not exist, so callers need no null check of their
// own.
bool ramoFrig()
{
    return F_Nota_Faturada && F_Nota_Faturada->RamoAtividade() == QLatin1String("FRIG");
}

}  // namespace

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida *editor) : TF_DetailGrid2(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida_Item"));
    SetCaption(QStringLiteral("Detalhes Item"));
    F_Faturamento_Nota_Saida_Item = this;
    // The item fields below bind to the editor's data source, so what is typed here goes straight
    // into the editor's Q_Item_Saida row; there is no copy to carry back.
    TDataSource *ds = editor->DS_Item_Saida;

    Q_Item_Lote = NovaQuery(this, QStringLiteral("Q_Item_Lote"),
                            QStringLiteral("SELECT /*PRG#4494*/ ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO\n"
                                           "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto\n"
                                           " ORDER BY ID_ITEM_SAIDA_PRODUTO_LOTE"));
    // With cached updates a Post stays in memory until ApplyUpdates, which lets the weighing's SQL
    // run in the same unit of work as the change to the note's weight.
    Q_Item_Lote->SetCachedUpdates(true);
    Upd_Item_Lote = new TUpdateSQL(this);
    Upd_Item_Lote->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO)"));
    // The owning item is not among the updated columns, so an edit cannot move a weighing to
    // another item. The row is found by the key's OLD_ value, the one it had before the edit.
    Upd_Item_Lote->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET ID_LOTE = :ID_LOTE, PESO = :PESO, NUMERO_CAIXA = :NUMERO_CAIXA, DATA_PRODUCAO = :DATA_PRODUCAO\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Upd_Item_Lote->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Q_Item_Lote->SetUpdateObject(Upd_Item_Lote);
    DS_Item_Lote = new TDataSource(this);
    DS_Item_Lote->SetDataSet(Q_Item_Lote);
    // Typing in the grid does not start an edit by itself; the buttons below call Append or Edit.
    DS_Item_Lote->AutoEdit = false;

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *g = new QGridLayout;
    // Puts the label in the given column and its edit in the next one, so each call takes two
    // columns of the row.
    auto edita = [&](int linha, int coluna, const QString &rotulo, const QString &nome, const QString &campo) {
        g->addWidget(new TLabel(Panel_Client, rotulo), linha, coluna);
        auto *e = new TDBEdit(Panel_Client);
        e->setObjectName(nome);
        e->SetDataSource(ds);
        e->SetDataField(campo);
        g->addWidget(e, linha, coluna + 1);
        return e;
    };
    DBE_Produto = edita(0, 0, QStringLiteral("Produto"), QStringLiteral("DBE_Produto"), QStringLiteral("CODIGO_PRODUTO"));
    SB_Produto = BotaoPesquisa(g, DBE_Produto, QStringLiteral("SB_Produto"), [this] { PesquisaProduto(); });
    DBT_Produto = new TDBText(Panel_Client);
    DBT_Produto->SetDataSource(ds);
    DBT_Produto->SetDataField(QStringLiteral("DESCRICAO_PRODUTO"));
    g->addWidget(DBT_Produto, 0, 2, 1, 3);
    DBE_Quantidade = edita(1, 0, QStringLiteral("Quantidade"), QStringLiteral("DBE_Quantidade"), QStringLiteral("QUANTIDADE"));
    DBE_ValorUnitario = edita(1, 2, QStringLiteral("Valor Unitário"), QStringLiteral("DBE_ValorUnitario"), QStringLiteral("VALOR_UNITARIO"));
    DBE_Desconto = edita(2, 0, QStringLiteral("Desconto"), QStringLiteral("DBE_Desconto"), QStringLiteral("DESCONTO"));
    // edita returns only the edit, so the label is fetched back from its grid cell; FormShow needs
    // it to hide the whole discount group. The cell must stay in step with the edita call above.
    L_Desconto = qobject_cast<TLabel *>(g->itemAtPosition(2, 0)->widget());
    L_Percentual = new TLabel(Panel_Client, QStringLiteral("%"));
    g->addWidget(L_Percentual, 2, 2);
    DBE_ValorTotal = edita(3, 0, QStringLiteral("Valor Total"), QStringLiteral("DBE_ValorTotal"), QStringLiteral("VALOR_TOTAL"));
    DBE_Peso = edita(3, 2, QStringLiteral("Peso"), QStringLiteral("DBE_Peso"), QStringLiteral("PESO"));
    DBE_Peso->setEnabled(false);
    DBE_ValorPauta = edita(4, 0, QStringLiteral("Valor Unit. Pauta"), QStringLiteral("DBE_ValorPauta"), QStringLiteral("VALOR_UNITARIO_PAUTA"));
    DBRG_TipoUnidade = new TDBRadioGroup(Panel_Client);
    DBRG_TipoUnidade->setObjectName(QStringLiteral("DBRG_TipoUnidade"));
    DBRG_TipoUnidade->SetItems({QStringLiteral("Peso"), QStringLiteral("Unidade")});
    DBRG_TipoUnidade->Values = {QStringLiteral("P"), QStringLiteral("U")};
    DBRG_TipoUnidade->SetDataSource(ds);
    DBRG_TipoUnidade->SetDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    g->addWidget(DBRG_TipoUnidade, 4, 2, 1, 2);
    corpo->addLayout(g);
    DBE_Produto->OnExit = [this](QObject *) { DBE_ProdutoExit(); };
    for (TDBEdit *e : {DBE_Quantidade, DBE_ValorUnitario, DBE_Desconto})
        e->OnExit = [this](QObject *) { CalculaValor(); };
    DBRG_TipoUnidade->OnClick = [this](QObject *) { CalculaValor(); };

    GB_Pesagens = new TGroupBox(Panel_Client, QStringLiteral("Pesagens"));
    auto *lp = new QVBoxLayout(GB_Pesagens);
    DBGrid_Lote = new TDBGrid(GB_Pesagens);
    DBGrid_Lote->setObjectName(QStringLiteral("DBGrid_Lote"));
    DBGrid_Lote->SetDataSource(DS_Item_Lote);
    DBGrid_Lote->AddColumn(QStringLiteral("ID_LOTE"), QStringLiteral("Lote"), 90);
    DBGrid_Lote->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 90);
    lp->addWidget(DBGrid_Lote, 1);
    auto *bl = new QHBoxLayout;
    B_AdicionaLote = new TSpeedButton(GB_Pesagens, QStringLiteral("Adiciona"));
    B_ModificaLote = new TSpeedButton(GB_Pesagens, QStringLiteral("Modifica"));
    B_ExcluiLote = new TSpeedButton(GB_Pesagens, QStringLiteral("Exclui"));
    for (TSpeedButton *b : {B_AdicionaLote, B_ModificaLote, B_ExcluiLote})
        bl->addWidget(b);
    bl->addStretch(1);
    lp->addLayout(bl);
    corpo->addWidget(GB_Pesagens, 1);
    B_AdicionaLote->OnClick = [this](QObject *s) { B_AdicionaLoteClick(s); };
    B_ModificaLote->OnClick = [this](QObject *s) { B_ModificaLoteClick(s); };
    B_ExcluiLote->OnClick = [this](QObject *s) { B_ExcluiLoteClick(s); };
    PopupLote = MenuDaGrade(this, DBGrid_Lote);
    AdicionaLote1 = PopupLote->AddForButton(QStringLiteral("Adiciona"), QString(), B_AdicionaLote);
    ModificaLote1 = PopupLote->AddForButton(QStringLiteral("Modifica"), QString(), B_ModificaLote);
    ModificaLote1->setVisible(false);
    ModificaLote1->setEnabled(false);
    ExcluiLote1 = PopupLote->AddForButton(QStringLiteral("Exclui"), QString(), B_ExcluiLote);
    // The two handlers work as a pair: the first leaves the weight change in m_diferencaPeso, the
    // second stores and clears it.
    Q_Item_Lote->BeforePost = [this](TDataSet *d) { Q_Item_LoteBeforePost(d); };
    Q_Item_Lote->AfterPost = [this](TDataSet *d) { Q_Item_LoteAfterPost(d); };
    resize(560, 420);
}

TF_Faturamento_Nota_Saida_Item::~TF_Faturamento_Nota_Saida_Item()
{
    // The global is cleared only while it still points here, so destroying this form does not wipe
    // the pointer to another instance created after it.
    if (F_Faturamento_Nota_Saida_Item == this)
        F_Faturamento_Nota_Saida_Item = nullptr;
}

// Loads the weighings of the editor's current item. The query is closed first because a new
// parameter value takes effect only when it is opened again.
void TF_Faturamento_Nota_Saida_Item::abreLotes()
{
    Q_Item_Lote->Close();
    Q_Item_Lote->ParamByName(QStringLiteral("id_item_saida_produto"))
        ->SetAsFloat(m_editor->Q_Item_Saida->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat());
    Q_Item_Lote->Open();
    Q_Item_Lote->FieldByName(QStringLiteral("PESO"))->DisplayFormat = QStringLiteral(",0.000");
}

void TF_Faturamento_Nota_Saida_Item::FormShow()
{
    if (ramoFrig()) {
        GB_Pesagens->setVisible(false);  // the form's 218 pixels leave the weighings out of view
        resize(width(), 218);
        DBE_Peso->setEnabled(true);
    }
    // The product can be chosen only while the item is being inserted; for an existing item the
    // field and its search are off, and the first field becomes the quantity.
    const bool novo = m_editor->Q_Item_Saida->State() == TDataSetState::dsInsert;
    DBE_Produto->setEnabled(novo);
    SB_Produto->setEnabled(novo);
    FirstTabField = novo ? static_cast<QWidget *>(DBE_Produto) : static_cast<QWidget *>(DBE_Quantidade);
    TF_DetailGrid2::FormShow();
    abreLotes();
    // Only the controls are hidden: a DESCONTO already in the item still enters CalculaValor.
    for (QWidget *w : std::initializer_list<QWidget *>{DBE_Desconto, L_Desconto, L_Percentual})
        w->setVisible(false);
}

void TF_Faturamento_Nota_Saida_Item::DBE_ProdutoExit()
{
    TQuery *i = m_editor->Q_Item_Saida;
    const QVariant descricao = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"), QString(),
                                          i->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value());
    // A field can be set only while its row is in edit or insert, hence this guard before the
    // writes to the item in this form.
    if (!emEdicao(i))
        i->Edit();
    i->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->SetValue(descricao);
}

void TF_Faturamento_Nota_Saida_Item::PesquisaProduto()
{
    SetActiveControl(DBE_Produto);
    QString sql = QStringLiteral("SELECT /*PRG#4494*/ PR.DESCRICAO \"Descrição\", PR.CODIGO_PRODUTO \"Código\" FROM NOVRA_VEN.PRODUTO PR\n"
                                 " WHERE UPPER(PR.DESCRICAO) LIKE :WordSearch");
    QVariantMap binds;
    TDataSet *nota = F_Nota_Faturada ? F_Nota_Faturada->Q_Nota_Fiscal : nullptr;
    // Stays 0 when there is no list, or its query is closed or empty; 0 means no order, and the
    // search then covers all products.
    const double pedido = nota && nota->Active() && !nota->IsEmpty() ? nota->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat() : 0;
    if (m_editor->calculoFaturamento() != QLatin1String("METODO_C") && pedido != 0) {
        // Only what the note's order sells.
        sql += QStringLiteral("\n   AND PR.SEQUENCIAL_PRODUTO IN (SELECT IP.SEQUENCIAL_PRODUTO FROM NOVRA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = :pedido)");
        // Bound only together with the clause that names :pedido, so the binds match the SQL in
        // both cases.
        binds.insert(QStringLiteral("pedido"), pedido);
    }
    sql += QStringLiteral("\n ORDER BY PR.DESCRICAO");
    // A null result means nothing was chosen, and the item is left as it was, not even put in
    // edit.
    const QVariant r = PesquisaGlobal(sql, 2, true, binds);
    if (r.isNull())
        return;
    TQuery *i = m_editor->Q_Item_Saida;
    if (!emEdicao(i))
        i->Edit();
    i->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(r);
    // Setting the field from code does not fire the edit's OnExit, so the description is refreshed
    // by calling its handler directly.
    DBE_ProdutoExit();
}

// Total = base x price, less the discount percentage, rounded by centavosPar. With quantity 10,
// weight 52.5, price 8 and discount 5, a base of weight gives 420 - 21 = 399.00, and a base of
// quantity gives 80 - 4 = 76.00.
void TF_Faturamento_Nota_Saida_Item::CalculaValor()
{
    TQuery *i = m_editor->Q_Item_Saida;
    if (!i->Active() || i->IsEmpty())
        return;
    double base = i->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // Outside "FRIG" the base is always the quantity. In it the weight is used, unless the stored
    // unit is other than "P" and the radio group also stands on "Unidade"; both must agree before
    // the quantity counts.
    if (ramoFrig() && !(i->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() != QLatin1String("P") && DBRG_TipoUnidade->ItemIndex() == 1))
        base = i->FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double preco = i->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat();
    const double desconto = i->FieldByName(QStringLiteral("DESCONTO"))->AsFloat();
    if (!emEdicao(i))
        i->Edit();
    i->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(centavosPar(base * preco - base * preco * desconto / 100.0));
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaLoteClick(QObject *)
{
    SetActiveControl(DBGrid_Lote);
    TQuery *i = m_editor->Q_Item_Saida;
    // A weighing is written on its own Post and carries the item's key, so a pending item goes
    // through Grava() first. It is then put back in edit so the user can carry on with it.
    if (emEdicao(i)) {
        Grava();
        i->Edit();
    }
    if (!Q_Item_Lote->Active())
        abreLotes();
    Q_Item_Lote->Append();
    // The key is set here, at append, because the update and delete statements later find the row
    // by it.
    Q_Item_Lote->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE"))->SetValue(ProximoSequencial(QStringLiteral("novra_ven.sq_item_saida_produto_lote")));
    Q_Item_Lote->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->SetValue(i->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->Value());
}

// Only opens the row; the write and the change to the note's weight wait for its Post.
void TF_Faturamento_Nota_Saida_Item::B_ModificaLoteClick(QObject *)
{
    SetActiveControl(DBGrid_Lote);
    if (Q_Item_Lote->Active() && !Q_Item_Lote->IsEmpty())
        Q_Item_Lote->Edit();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiLoteClick(QObject *)
{
    if (!Q_Item_Lote->Active() || Q_Item_Lote->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Read before the delete, while the row is still current.
    const double peso = Q_Item_Lote->FieldByName(QStringLiteral("PESO"))->AsFloat();
    try {
        UnidadeTrabalho unidade(Q_Item_Lote->database(), QStringLiteral("pesagem_item_saida"));
        Q_Item_Lote->Delete();
        Q_Item_Lote->ApplyUpdates();
        somaPesoNota(-peso);
        // Reached only when both the delete and the weight update went through. CommitUpdates
        // follows it, so the cached delete is not forgotten before it is confirmed.
        unidade.confirma();
        Q_Item_Lote->CommitUpdates();
    } catch (const EDatabaseError &) {
        // Drops the cached delete and reloads, so the grid shows the weighings as the database has
        // them.
        Q_Item_Lote->CancelUpdates();
        abreLotes();
    }
}

// The note's net weight follows each weighing by what it changed, so an edited weighing is never
// counted twice; it is written with the weighing, and the list's row shows it too.
void TF_Faturamento_Nota_Saida_Item::somaPesoNota(double diferenca)
{
    // A weighing posted with its weight unchanged, such as a new lot only, neither runs the update
    // nor puts the note in edit.
    if (diferenca == 0 || !F_Nota_Faturada)
        return;
    TQuery *n = F_Nota_Faturada->Q_Nota_Fiscal;
    // The server adds the difference to its own value, with null taken as 0: a note at 100 whose
    // weighing goes from 12.5 to 11 receives -1.5 and ends at 98.5.
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = NVL(PESO_LIQUIDO, 0) + :diferenca\n"
                                         " WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
    q->ParamByName(QStringLiteral("diferenca"))->SetAsFloat(diferenca);
    q->ParamByName(QStringLiteral("nota"))->SetAsFloat(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    q->ExecSQL();
    // The note's row is left in edit; nothing here posts it.
    if (!emEdicao(n))
        n->Edit();
    TField *peso = n->FieldByName(QStringLiteral("PESO_LIQUIDO"));
    peso->SetValue(peso->AsFloat() + diferenca);
}

// The change must be measured before the post, while the state still tells an insert from an edit.
// A new weighing of 11 counts 11; one edited from 12.5 to 11 counts -1.5.
void TF_Faturamento_Nota_Saida_Item::Q_Item_LoteBeforePost(TDataSet *ds)
{
    TField *peso = ds->FieldByName(QStringLiteral("PESO"));
    const double antes = ds->State() == TDataSetState::dsInsert ? 0 : peso->OldValue().toDouble();
    m_diferencaPeso = peso->AsFloat() - antes;
}

void TF_Faturamento_Nota_Saida_Item::Q_Item_LoteAfterPost(TDataSet *)
{
    {
        // The inner block ends the unit of work before the cached change is cleared. If a step
        // throws, confirma() and CommitUpdates are both skipped.
        UnidadeTrabalho unidade(Q_Item_Lote->database(), QStringLiteral("pesagem_item_saida"));
        Q_Item_Lote->ApplyUpdates();
        somaPesoNota(m_diferencaPeso);
        unidade.confirma();
    }
    m_diferencaPeso = 0;
    Q_Item_Lote->CommitUpdates();
}

// Its Post runs the handlers above, so on return the weighing is in the database, where
// Verifica_Pesagens looks for it.
void TF_Faturamento_Nota_Saida_Item::postaLotePendente()
{
    if (Q_Item_Lote->Active() && emEdicao(Q_Item_Lote))
        Q_Item_Lote->Post();
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens()
{
    // A disabled control cannot take the focus, and the product is disabled for an existing item.
    if (DBE_Produto->isEnabled())
        SetActiveControl(DBE_Produto);
    TQuery *i = m_editor->Q_Item_Saida;
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(1) QUANTOS, NVL(SUM(PESO), 0) PESO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE\n"
                                         " WHERE ID_ITEM_SAIDA_PRODUTO = :item"));
    q->ParamByName(QStringLiteral("item"))->SetAsFloat(i->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat());
    q->Open();
    const int quantos = q->FieldByName(QStringLiteral("QUANTOS"))->AsInteger();
    // An item with no weighings is accepted whatever its quantity.
    if (quantos == 0)
        return;
    const double quantidade = i->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    QString pesagens, item;
    // By unit, the number of weighings must equal the whole part of the quantity: 12 weighings
    // match 12.9. Otherwise the sum of their weights must equal the quantity.
    if (DBRG_TipoUnidade->ItemIndex() == 1) {
        pesagens = FormatFloat(QStringLiteral(",0"), quantos);
        item = FormatFloat(QStringLiteral(",0"), std::trunc(quantidade));
    } else {
        pesagens = FormatFloat(QStringLiteral(",0.000"), q->FieldByName(QStringLiteral("PESO"))->AsFloat());
        item = FormatFloat(QStringLiteral(",0.000"), quantidade);
    }
    // Comparing the formatted texts limits the check to the decimals shown: a sum of 30.3 and a
    // quantity of 30.3004 both read as 30.300 and match, and floating-point noise in the sum does
    // not matter.
    if (pesagens == item)
        return;
    MessageBox(QStringLiteral("O total de pesagens ( ") + pesagens + QStringLiteral(" ), não confere com a quantidade do item ( ") + item +
                   QStringLiteral(" ) !"),
               Caption(), MB_OK | MB_ICONERROR);
    if (!emEdicao(i))
        i->Edit();
    // Raises EAbort, so the caller's remaining steps do not run: B_NovoClick stops before the base
    // starts a new item, and FormCloseQuery turns it into a refusal to close.
    Abort();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick(QObject *sender)
{
    postaLotePendente();
    Verifica_Pesagens();
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Faturamento_Nota_Saida_Item::FormCloseQuery(bool &canClose)
{
    // The base decides first; if it refuses, no weighing is posted and nothing is checked.
    TF_DetailGrid2::FormCloseQuery(canClose);
    if (!canClose)
        return;
    postaLotePendente();
    // "METODO_C" closes without comparing weighings and quantity, though a pending weighing has
    // already been posted.
    if (m_editor->calculoFaturamento() == QLatin1String("METODO_C"))
        return;
    try {
        Verifica_Pesagens();
    } catch (const EAbort &) {
        canClose = false;
    }
}

void TF_Faturamento_Nota_Saida_Item::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    TQuery *i = m_editor->Q_Item_Saida;
    // Reopening fetches the items again, so the note editor shows them as stored after this form
    // closes.
    i->Close();
    i->Open();
}
