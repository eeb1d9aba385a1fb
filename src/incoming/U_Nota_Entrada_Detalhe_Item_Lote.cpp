// The item editor's batches with their expiry dates: the batches list written row by row, the
// proposal of the database on the first opening of the page, the add through the product
// search, the grid's column exits and the checks of each batch and of the batch total.
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

#include <QGridLayout>
#include <QItemSelectionModel>

namespace {

// The values are positions in DBGrid2 and must follow the order of its columns. TravaColunasLote
// also relies on the first four, up to cUnidade, being the ones that are not typed.
enum ColunaLote { cNumero = 0, cCodigo, cProduto, cUnidade, cQuantidade, cValidade, cLoteFabrica, cDocumento, cPureza, cGerminacao };

// Both halves of the union in sqlLotes use this list, which keeps their columns aligned. The batch
// id must stay first: after the item and the quantity it is the third column, the one ORDER BY 3
// sorts by.
const QString kCampos = QStringLiteral("L.ID_LOTE_VALIDADE, L.SEQUENCIAL_PRODUTO, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO,\n"
                                       "       L.REFERENCIA, L.REFERENCIA2, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA,\n"
                                       "       P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA");
// The outer joins keep a batch in the list even when its product or unit is not found; the joined
// columns are then null.
const QString kProduto = QStringLiteral("  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
                                        "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n");

// The item's own batches (those it also holds by a transfer row only in that form), then the
// batches handed to it with the transfer's quantity.
QString sqlLotes()
{
    // The NOT EXISTS keeps a batch from being listed twice. A batch of 10 of this item that also
    // has a transfer row of 4 to the same item appears once, with 4.
    return QStringLiteral("SELECT /*PRG #1757*/ L.SEQUENCIAL_ITEM_ENTRADA, L.QUANTIDADE, ") + kCampos
           + QStringLiteral("\n  FROM NOVRA_MAT.LOTE_VALIDADE L\n") + kProduto
           + QStringLiteral(" WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
                            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
                            "                    WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)\n"
                            "UNION ALL\n"
                            "SELECT NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA) SEQUENCIAL_ITEM_ENTRADA, T.QUANTIDADE, ")
           + kCampos
           + QStringLiteral("\n  FROM NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
                            "  JOIN NOVRA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE\n")
           + kProduto + QStringLiteral(" WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n ORDER BY 3");
}

// The same rows as the list, each in the item's unit.
QString sqlTotalLote()
{
    // The two halves must filter as those of sqlLotes do, or the total would not match the rows
    // shown. The sum without grouping returns one row even for an item without batches, and NVL
    // turns its null into 0.
    return QStringLiteral(
        "SELECT /*PRG #1757*/ NVL(SUM(X.QUANTIDADE), 0) QUANTIDADE FROM (\n"
        "  SELECT NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, L.QUANTIDADE) QUANTIDADE\n"
        "    FROM NOVRA_MAT.LOTE_VALIDADE L\n"
        "   WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        "     AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "                      WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)\n"
        "  UNION ALL\n"
        "  SELECT NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, T.QUANTIDADE) QUANTIDADE\n"
        "    FROM NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "    JOIN NOVRA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE\n"
        "   WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) X");
}

// The OLD_ parameter binds the id as it was fetched, so the row is found by its stored key. Just
// the batch's own columns are set; the product's code, description and unit come from the joins
// and are not written.
const QString kModificaTudo = QStringLiteral(
    "UPDATE /*PRG #1757*/ NOVRA_MAT.LOTE_VALIDADE SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
    "       DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA, DOCUMENTO = :DOCUMENTO,\n"
    "       REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2\n"
    " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
// A return only dates its batches again.
const QString kModificaValidade =
    QStringLiteral("UPDATE /*PRG #1757*/ NOVRA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");

// Quantities are compared as whole numbers of ten-thousandths, so the noise of binary fractions
// does not count: a sum of 0.1 and 0.2 and a quantity of 0.3 both give 3000.
qint64 quatroCasas(double v) { return qRound64(v * 10000); }

QString letraSituacao(TDataSet *nota) { return nota->FieldByName(QStringLiteral("SITUACAO"))->AsString().left(1).toUpper(); }

TDataSet *notaAtual()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    return d ? d->MainTable : nullptr;
}

QString origemNota()
{
    // Without an open note the origin is empty, which the callers treat as a note that is not a
    // return.
    TDataSet *n = notaAtual();
    return n && n->Active() ? n->FieldByName(QStringLiteral("ORIGEM"))->AsString() : QString();
}

// The item keeps batches on this note: a batch material, not a transfer, not cancelled or denied.
bool lotesNaNota(TDataSet *item)
{
    TDataSet *n = notaAtual();
    if (!n || !item || !item->Active())
        return false;
    TField *usa = item->FindField(QStringLiteral("UTILIZA_LOTE_VALIDADE"));
    // FindField gives null for a missing column: a note without TRANSFERENCIA counts as no
    // transfer, while an item without UTILIZA_LOTE_VALIDADE keeps no batches.
    TField *transferencia = n->FindField(QStringLiteral("TRANSFERENCIA"));
    const QString situacao = letraSituacao(n);
    return usa && usa->AsString() == QLatin1String("S") && !(transferencia && transferencia->AsInteger() != 0) && situacao != QLatin1String("C")
           && situacao != QLatin1String("R");
}

void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::ligaLotes()
{
    Q_LoteValidade = NovaQuery(this, QStringLiteral("Q_LoteValidade"), sqlLotes());
    Upd_LoteValidade = new TUpdateSQL(this);
    Upd_LoteValidade->setObjectName(QStringLiteral("Upd_LoteValidade"));
    Upd_LoteValidade->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE,\n"
        "       NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2)\n"
        "VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE, :NUMERO_LOTE_FABRICA, :DOCUMENTO,\n"
        "        :REFERENCIA, :REFERENCIA2)"));
    Upd_LoteValidade->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG #1757*/ FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"));
    Upd_LoteValidade->ModifySQL.SetText(kModificaTudo);
    // With cached updates a Post or Delete stays in memory until gravaLotes applies it. The list
    // is a union with joins, so the three statements of the update object are what turns a changed
    // row into a write on LOTE_VALIDADE.
    Q_LoteValidade->SetCachedUpdates(true);
    Q_LoteValidade->SetUpdateObject(Upd_LoteValidade);
    // Zero makes Q_LoteValidadeBeforeInsert refuse new rows; b_AdicionaLoteClick sets it to 1 once
    // the item has been saved.
    Q_LoteValidade->setProperty("Tag", 0);
    Q_TotalLote = NovaQuery(this, QStringLiteral("Q_TotalLote"), sqlTotalLote());

    // Each opening follows the note: a return changes only the expiry dates.
    Q_LoteValidade->BeforeOpen = [this](TDataSet *) {
        const bool retorno = origemNota() == QLatin1String("R");
        // The statement and the column locks are switched together, so on a return the columns
        // that cannot be typed are not written either.
        Upd_LoteValidade->ModifySQL.SetText(retorno ? kModificaValidade : kModificaTudo);
        TravaColunasLote(retorno);
    };
    Q_LoteValidade->BeforeInsert = [this](TDataSet *ds) { Q_LoteValidadeBeforeInsert(ds); };
    Q_LoteValidade->BeforePost = [this](TDataSet *ds) { Q_LoteValidadeBeforePost(ds); };
    Q_LoteValidade->AfterPost = [this](TDataSet *ds) { Q_LoteValidadeAfterPost(ds); };
    Q_LoteValidade->AfterDelete = [this](TDataSet *ds) { Q_LoteValidadeAfterDelete(ds); };
    Q_LoteValidade->AfterOpen = [this](TDataSet *ds) { Q_LoteValidadeAfterOpen(ds); };
    // An inserted row gets the same display format and date mask as the opened list, through the
    // same handler.
    Q_LoteValidade->AfterInsert = [this](TDataSet *ds) { Q_LoteValidadeAfterOpen(ds); };
    Q_TotalLote->AfterOpen = [this](TDataSet *ds) { Q_TotalLoteAfterOpen(ds); };

    DS_LoteValidade = new TDataSource(this);
    DS_LoteValidade->setObjectName(QStringLiteral("DS_LoteValidade"));
    DS_LoteValidade->SetDataSet(Q_LoteValidade);
    DBGrid2->SetDataSource(DS_LoteValidade);
    DBGrid2->SetReadOnly(false);
    TravaColunasLote(false);
    // The selection model signals after the cursor has moved, so an exit cannot be prevented, just
    // taken back: when DBGrid2ColExit answers false the cursor is returned to the column it left.
    if (QItemSelectionModel *sel = DBGrid2->selectionModel())
        connect(sel, &QItemSelectionModel::currentColumnChanged, this, [this](const QModelIndex &, const QModelIndex &anterior) {
            // The move back changes the current column as well. Without the flag it would count as
            // another exit and could send the cursor to and fro.
            if (!anterior.isValid() || m_voltandoColunaLote)
                return;
            bool segue = true;
            try {
                // An EAbort is a refusal the user has already been told about, so it just sends
                // the cursor back. Other exceptions are shown here, because none may travel
                // through Qt's signal call.
                segue = DBGrid2ColExit(anterior.column());
            } catch (const EAbort &) {
                segue = false;
            } catch (...) {
                segue = false;
                Application()->HandleException(std::current_exception());
            }
            if (!segue)
                focaColunaLote(anterior.column());
        });

    // The click handlers end in Abort on a refusal. The wrapper swallows that silent exception and
    // shows the others, so that none reaches Qt's event loop.
    auto protege = [](const std::function<void()> &acao) {
        try {
            acao();
        } catch (const EAbort &) {
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
    };
    b_AdicionaLote->OnClick = [this, protege](QObject *s) { protege([this, s] { b_AdicionaLoteClick(s); }); };
    b_ModificaLote->OnClick = [this, protege](QObject *s) { protege([this, s] { b_ModificaLoteClick(s); }); };
    b_ExcluiLote->OnClick = [this, protege](QObject *s) { protege([this, s] { b_ExcluiLoteClick(s); }); };
    auto *menu = new TPopupMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuLote"));
    MenuLoteAdiciona = menu->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    MenuLoteExclui = menu->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    // The menu goes through the button's own Click, which gives it the same guard against
    // exceptions; a disabled button disables the menu entry's effect too.
    MenuLoteAdiciona->OnClick = [this](QObject *) {
        if (b_AdicionaLote->isEnabled())
            b_AdicionaLote->Click();
    };
    MenuLoteExclui->OnClick = [this](QObject *) {
        if (b_ExcluiLote->isEnabled())
            b_ExcluiLote->Click();
    };
    menu->AttachTo(DBGrid2);

    // The total is added below the rows the page already has. If the layout is not a grid no label
    // is built here, which is why Q_TotalLoteAfterOpen tests it.
    if (auto *grade = qobject_cast<QGridLayout *>(TabLoteValidade->layout())) {
        // The row count is read before the first widget is added, so all three land in the same
        // new row.
        const int linha = grade->rowCount();
        auto *rotulo = new TLabel(TabLoteValidade, QStringLiteral("Total do Lote"));
        lblTotalLote = new TLabel(TabLoteValidade);
        lblTotalLote->setObjectName(QStringLiteral("lblTotalLote"));
        lblTotalLote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *unidade = new TDBText(TabLoteValidade);
        unidade->setObjectName(QStringLiteral("DBTextUnidadeLote"));
        unidade->SetDataField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(lblTotalLote, linha, 1);
        grade->addWidget(unidade, linha, 2);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::focaColunaLote(int coluna)
{
    // A move made by the program is no exit of the user's column.
    const bool antes = m_voltandoColunaLote;
    // The former value is put back at the end instead of a plain false, so that a call made inside
    // another one does not lift the outer one's guard.
    m_voltandoColunaLote = true;
    DBGrid2->SetSelectedIndex(coluna);
    FocaControle(DBGrid2);
    m_voltandoColunaLote = antes;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::TravaColunasLote(bool trava)
{
    // The batch number and the product's data are never typed; a return types only the expiry.
    for (int c = 0; c < DBGrid2->ColumnCount(); ++c)
        DBGrid2->Columns[size_t(c)].ReadOnly = trava ? c != cValidade : c <= cUnidade;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterOpen(TDataSet *ds)
{
    if (TField *q = ds->FindField(QStringLiteral("QUANTIDADE")))
        q->DisplayFormat = QStringLiteral("###,###,##0.000");
    if (TField *v = ds->FindField(QStringLiteral("DATA_VALIDADE")))
        v->EditMask = QStringLiteral("!99/99/0000;1;_");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_TotalLoteAfterOpen(TDataSet *ds)
{
    TField *q = ds->FindField(QStringLiteral("QUANTIDADE"));
    if (!q)
        return;
    // The format must be set before the label is filled, since DisplayText is built with it.
    q->DisplayFormat = QStringLiteral("###,###,##0.000");
    if (lblTotalLote)
        lblTotalLote->setText(q->DisplayText());
}

double TF_Nota_Entrada_Detalhe_Item_Novo::TotalLoteItem(const QVariant &item)
{
    // A query of its own is used, so asking for another item's total changes neither Q_TotalLote
    // nor the label on the page.
    auto q = NovaConsulta(sqlTotalLote());
    q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(item);
    q->Open();
    return q->IsEmpty() ? 0.0 : q->Fields(0)->AsFloat();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::reabreTotalLote()
{
    // The query is closed before its parameter changes and opened anew to read what was just
    // written; the opening also refreshes the label through AfterOpen.
    Q_TotalLote->Close();
    Q_TotalLote->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    Q_TotalLote->Open();
}

// The count is one of pairs, products times unit products. Three products of which one is the unit
// give 3, the unit product alone gives 1, and a material without a unit product gives 0. Up to 1
// there is nothing to hide, and b_AdicionaLoteClick offers all the products.
int TF_Nota_Entrada_Detalhe_Item_Novo::contaProdutosUnidadeMaterial()
{
    // Any product of the material paired with a product in the material's own unit holding one.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM NOVRA_VEN.PRODUTO P, NOVRA_VEN.PRODUTO UN, NOVRA_MAT.MATERIAL M\n"
                                         " WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL AND UN.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                                         "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND UN.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA\n"
                                         "   AND UN.QUANTIDADE_CAIXA = 1"));
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(campo("CODIGO_MATERIAL")->Value());
    q->Open();
    return q->Fields(0)->AsInteger();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtivaAbaLoteValidade()
{
    if (!lotesNaNota(MainTableItem))
        return;
    const bool retorno = origemNota() == QLatin1String("R");
    DBGrid2->setEnabled(true);
    // On a return the three buttons are left as they are, since its batches are dated again but
    // not added or removed here.
    if (!retorno)
        for (TButton *b : {b_AdicionaLote, b_ModificaLote, b_ExcluiLote})
            b->setEnabled(true);
    const QVariant item = campo("SEQUENCIAL_ITEM_ENTRADA")->Value();
    auto reabre = [&item](TQuery *q) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(item);
        q->Open();
    };
    reabre(Q_LoteValidade);
    // The database is asked for a proposal just when the item has no batches yet, so batches
    // already typed are not joined by proposed ones.
    if (!Q_LoteValidade->IsEmpty())
        return;
    {
        // The proposal is part of the caller's work: its own unit only when none is open.
        TAmpulheta ampulheta;
        UnidadeTrabalho unidade(Q_LoteValidade->database(), QStringLiteral("NOVRA_PROPOE_LOTES"));
        auto bloco = NovaConsulta(QStringLiteral("BEGIN /*PRG #1757*/ novra_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item, :codigo_material); END;"));
        bloco->ParamByName(QStringLiteral("sequencial_item"))->SetValue(item);
        bloco->ParamByName(QStringLiteral("codigo_material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
        bloco->ExecSQL();
        // This line is reached only when the block raised nothing.
        unidade.confirma();
    }
    // The list was opened before the proposal existed and must be read again. The block may have
    // proposed nothing, hence the second test for an empty list before the cursor is placed.
    reabre(Q_LoteValidade);
    reabre(Q_TotalLote);
    if (!Q_LoteValidade->IsEmpty())
        focaColunaLote(cNumero);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick(QObject *)
{
    // The flag relaxes Q_LoteValidadeBeforePost: the new batch is posted with quantity 0 and
    // without a date or factory number, which the user fills in afterwards.
    ClickAdiciona = true;
    if (!editando())
        return;
    // The item is stored first so that the batch has a saved item to refer to. Saving may end the
    // editing, so it is started again before the insert is allowed.
    salva();
    if (!editando())
        MainTableItem->Edit();
    Q_LoteValidade->setProperty("Tag", 1);
    const QVariant material = campo("CODIGO_MATERIAL")->Value();
    // With a unit product beside others, the unit one is not offered (its batches come in the others).
    const QString sql = contaProdutosUnidadeMaterial() <= 1
                            ? QStringLiteral("SELECT /*PRG #1757*/ P.Codigo_Produto \"Código\", P.Descricao \"Descrição\", U.DESCRICAO \"Unidade Medida\"\n"
                                             "  FROM novra_ven.produto P\n"
                                             "  LEFT JOIN novra_mat.unidade_medida U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
                                             " WHERE P.codigo_material = :Codigo_Material AND P.descricao LIKE :WordSearch\n"
                                             " ORDER BY P.Descricao")
                            : QStringLiteral("SELECT /*PRG #1757*/ pr.codigo_produto \"Codigo\", pr.descricao \"Descrição\", u.descricao \"Unidade Medida\"\n"
                                             "  FROM novra_mat.material m\n"
                                             "  JOIN novra_ven.produto pr ON pr.codigo_material = m.codigo_material\n"
                                             "  LEFT JOIN novra_mat.unidade_medida u ON u.codigo_unidade_medida = pr.codigo_unidade_medida\n"
                                             " WHERE m.codigo_material = :Codigo_Material AND NVL(pr.codigo_unidade_medida, ' ') <> NVL(m.codigo_unidade_medida, ' ')\n"
                                             "   AND pr.descricao LIKE :WordSearch\n"
                                             " ORDER BY pr.descricao");
    const QVariant codigo = PesquisaGlobal(sql, 1, true, {{QStringLiteral("Codigo_Material"), material}});
    if (!codigo.isNull()) {
        // The chosen code is read again together with the material, which yields the product's key
        // and the texts for the row. A code that does not belong to this material finds nothing,
        // and no batch is added.
        auto p = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ P.Sequencial_Produto, P.Codigo_Produto, P.Descricao, U.DESCRICAO\n"
                                             "  FROM novra_ven.produto P\n"
                                             "  LEFT JOIN novra_mat.unidade_medida U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
                                             " WHERE P.Codigo_Produto = :codigo AND P.codigo_material = :material"));
        p->ParamByName(QStringLiteral("codigo"))->SetValue(codigo);
        p->ParamByName(QStringLiteral("material"))->SetValue(material);
        p->Open();
        if (!p->IsEmpty()) {
            // The id is drawn from the sequence before the row is appended, so a failure here
            // leaves no half-filled row in the list.
            const double id = ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_LOTE_VALIDADE"));
            Q_LoteValidade->Append();
            auto f = [this](const char *c) { return Q_LoteValidade->FieldByName(QString::fromLatin1(c)); };
            f("SEQUENCIAL_ITEM_ENTRADA")->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
            f("ID_LOTE_VALIDADE")->SetAsFloat(id);
            f("SEQUENCIAL_PRODUTO")->SetValue(p->Fields(0)->Value());
            f("CODIGO_PRODUTO")->SetValue(p->Fields(1)->Value());
            f("DESCRICAO")->SetValue(p->Fields(2)->Value());
            f("DESCRICAO_UNIDADE_MEDIDA")->SetValue(p->Fields(3)->Value());
            f("QUANTIDADE")->SetAsFloat(0);
            // The Post writes at once: AfterPost calls gravaLotes, which applies the cached row.
            // With quantity 0 the new batch adds nothing to the total checked there.
            Q_LoteValidade->Post();
            // Reading the list again puts the row in its sorted place. The list is ordered by
            // batch id and the new id comes from the sequence, so Last is expected to land on the
            // new batch.
            Q_LoteValidade->Close();
            Q_LoteValidade->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
            Q_LoteValidade->Open();
            Q_LoteValidade->Last();
            FocaControle(DBGrid2);
        }
    }
    // This runs after a cancelled search as well: with batches in the list, the cursor goes to the
    // quantity of the current one.
    if (!Q_LoteValidade->IsEmpty())
        focaColunaLote(cQuantidade);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick(QObject *)
{
    // Clearing the flag brings back the checks of quantity, date and factory number for the next
    // Post.
    ClickAdiciona = false;
    if (Q_LoteValidade->Active() && !Q_LoteValidade->IsEmpty())
        Q_LoteValidade->Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick(QObject *)
{
    if (!Q_LoteValidade->Active() || Q_LoteValidade->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The deletion reaches the database through AfterDelete, which calls gravaLotes without the
    // limit.
    Q_LoteValidade->Delete();
    // gravaLotes returns before its own refresh when nothing is pending, so the total is read
    // again here in any case.
    reabreTotalLote();
}

// Answers whether the cursor may leave the column. With the list closed or empty it answers false,
// and the caller moves the cursor back.
bool TF_Nota_Entrada_Detalhe_Item_Novo::DBGrid2ColExit(int coluna)
{
    TQuery *l = Q_LoteValidade;
    if (!l->Active() || l->IsEmpty())
        return false;
    // This local variable hides the form's method of the same name: here it tells whether the
    // batch row is being edited or inserted, not the item.
    const bool editando = l->State() == TDataSetState::dsEdit || l->State() == TDataSetState::dsInsert;
    auto f = [l](const char *c) { return l->FieldByName(QString::fromLatin1(c)); };
    // These two columns end the typing of a batch. A row without a product code is removed and the
    // cursor held; another is posted, and a refusal in BeforePost comes back to the caller as an
    // exception.
    if (coluna == cLoteFabrica || coluna == cGerminacao) {
        if (f("CODIGO_PRODUTO")->AsString().trimmed().isEmpty()) {
            l->Delete();
            return false;
        }
        if (editando)
            l->Post();
    } else if ((coluna == cQuantidade || coluna == cValidade) && l->State() == TDataSetState::dsEdit) {
        // Leaving the quantity or the date posts the row only once quantity, date and factory
        // number are all filled. Posting earlier would have BeforePost refuse a batch the user is
        // still typing.
        if (!f("QUANTIDADE")->IsNull() && !f("DATA_VALIDADE")->IsNull() && !f("NUMERO_LOTE_FABRICA")->AsString().trimmed().isEmpty())
            l->Post();
    }
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforeInsert(TDataSet *ds)
{
    // No batch is started before the item is stored for them.
    if (ds->property("Tag").toInt() == 0)
        Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforePost(TDataSet *ds)
{
    auto f = [ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    // Abort raises an exception, so the first failed check ends the Post and the later ones are
    // not reached. A column of -1 shows the message without moving the cursor.
    auto recusa = [this](const QString &texto, int coluna) {
        erro(texto);
        if (coluna >= 0)
            focaColunaLote(coluna);
        Abort();
    };
    if (!ClickAdiciona) {
        if (f("QUANTIDADE")->AsFloat() == 0)
            recusa(QStringLiteral("Quantidade do Lote não pode ser zero! "), cQuantidade);
        if (f("DATA_VALIDADE")->IsNull())
            recusa(QStringLiteral("Data de Validade não pode ser nula! "), cValidade);
        if (f("NUMERO_LOTE_FABRICA")->AsString().trimmed().isEmpty())
            recusa(QStringLiteral("Número do Lote não pode ser nulo! "), cLoteFabrica);
        // The null date was refused above, so a real one is compared here. A date equal to the
        // server's moment is refused too; the batch must expire after it.
        if (f("DATA_VALIDADE")->AsDateTime() <= DataHoraServidor())
            recusa(QStringLiteral("Data de Validade tem que ser maior que a Data Atual !"), cValidade);
    }
    // This check holds for added batches as well: without the item's key the row would belong to
    // no item and the list would not find it again.
    if (f("SEQUENCIAL_ITEM_ENTRADA")->IsNull())
        recusa(QStringLiteral("Sequencial Item Entrada não pode ser nulo !"), -1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterPost(TDataSet *ds)
{
    // A row without a product is removed. The Delete runs AfterDelete and with it the write, and
    // Abort then skips the write with the limit below.
    if (ds->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().trimmed().isEmpty()) {
        ds->Delete();
        Abort();
    }
    gravaLotes(true);
}

// The limit is not checked after a deletion: taking a batch away does not raise the total, and a
// check could keep the user from reducing one that is too high.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterDelete(TDataSet *) { gravaLotes(false); }

void TF_Nota_Entrada_Detalhe_Item_Novo::gravaLotes(bool limita)
{
    TQuery *l = Q_LoteValidade;
    if (!l->UpdatesPending())
        return;
    UnidadeTrabalho unidade(l->database(), QStringLiteral("NOVRA_GRAVA_LOTE"));
    // The changes are applied before the total is read, so the query, run inside the same unit of
    // work, already counts them.
    l->ApplyUpdates();
    reabreTotalLote();
    // Just an excess is refused here, since the batches are typed one after another and the total
    // grows towards the item's. For an item of 100, batches of 60 and 30 pass, and 60 and 41 are
    // undone; fechaLotes asks for equality.
    if (limita && quatroCasas(Q_TotalLote->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()) > quatroCasas(valor("QUANTIDADE_UND"))) {
        // The batches never hold more than the item: this write is undone.
        unidade.desfaz();
        // Undoing the database work is not enough: the change would stay in the cache and be sent
        // again with the next batch. The total is then read once more, so that the label shows the
        // stored quantity.
        l->CancelUpdates();
        reabreTotalLote();
        erro(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"));
        Abort();
    }
    // The database is confirmed before the cache is cleared, so a failed confirmation leaves the
    // changes still pending in the list.
    unidade.confirma();
    l->CommitUpdates();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::fechaLotes()
{
    TDataSet *n = notaAtual();
    TQuery *i = MainTableItem;
    // A note or item that keeps no batches has nothing to check and may be closed.
    if (!n || !lotesNaNota(i))
        return true;
    reabreTotalLote();
    // Here the totals must be equal at four decimals, too little being refused as well as too
    // much. The item is put back into editing so that the user can correct either side.
    if (quatroCasas(Q_TotalLote->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()) != quatroCasas(valor("QUANTIDADE_UND"))) {
        erro(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
        if (!editando())
            i->Edit();
        return false;
    }
    // The empty batches go together with the last one's pending edit, or nothing changes.
    UnidadeTrabalho unidade(i->database(), QStringLiteral("NOVRA_ITEM_LOTES"));
    // The pending row goes through BeforePost and gravaLotes like any other, so its checks and the
    // limit apply again. If it is refused, the exception leaves the method before the empty
    // batches are deleted.
    if (Q_LoteValidade->Active() && (Q_LoteValidade->State() == TDataSetState::dsEdit || Q_LoteValidade->State() == TDataSetState::dsInsert))
        Q_LoteValidade->Post();
    // Batches of quantity 0 remain when one was added and no quantity typed. They add nothing to
    // the total, so removing them does not upset the equality just checked.
    auto q = NovaConsulta(QStringLiteral("DELETE /*PRG #1757*/ FROM NOVRA_MAT.LOTE_VALIDADE WHERE QUANTIDADE = 0 AND SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    q->ExecSQL();
    unidade.confirma();
    return true;
}
