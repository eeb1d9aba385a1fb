// The "Ordem Compra Animais" and "Ordem Abastecimento" groups of the incoming detail. A cattle
// purchase order is linked by a row of NOTA_ENTRADA_ORD_COMP_GADO; a trip's supply order carries
// the note's sequence in its own row. Every tie and untie is written at once in a unit of work of
// its own (a savepoint inside a transaction the caller holds), and the list is read again after it.
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

}  // namespace

// Prepares both groups, which write in different ways. Cattle orders are edited through a cached
// dataset with its own insert, update and delete statements, while supply orders are only listed
// here and are tied or untied by separate UPDATEs. qryOrdCompAnimais must already exist when this
// runs, since it is configured here and not created.
void TF_Nota_Entrada_Detalhe_Novo::montaOrdensAnimais()
{
    updOrdCompAnimais = new TUpdateSQL(this);
    updOrdCompAnimais->setObjectName(QStringLiteral("updOrdCompAnimais"));
    updOrdCompAnimais->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA, "
                       "ID_ORDEM_COMPRA_GADO)\nVALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)"));
    updOrdCompAnimais->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO SET ID_NOTA_ENTRADA_ORD_COMP_GADO = :ID_NOTA_ENTRADA_ORD_COMP_GADO,\n"
                       "       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                       " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    // The OLD_ parameter carries the key as it was read, so the statement finds the stored row
    // even if the current record's key has been changed in the cache.
    updOrdCompAnimais->DeleteSQL.SetText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    qryOrdCompAnimais->SetUpdateObject(updOrdCompAnimais);
    // With cached updates, Insert, Post and Delete change only memory. Nothing reaches the table
    // until a click handler calls ApplyUpdates, which it does inside a unit of work so that the
    // write can be undone as a whole.
    qryOrdCompAnimais->SetCachedUpdates(true);
    qryOrdCompAnimais->AfterOpen = [this](TDataSet *ds) { qryOrdCompAnimaisAfterOpen(ds); };
    qryOrdCompAnimais->AfterInsert = [this](TDataSet *ds) { qryOrdCompAnimaisAfterInsert(ds); };
    DS_OrdCompAnimais = new TDataSource(this);
    DS_OrdCompAnimais->setObjectName(QStringLiteral("DS_OrdCompAnimais"));
    DS_OrdCompAnimais->SetDataSet(qryOrdCompAnimais);
    view_OcAnimais = montaGrupoLigacoes(GrOrdemCompraAnimais, {"btnAdicionaOc", "btnExcluiOc", "grdOcAnimais", "view_OcAnimais"}, btnAdicionaOc, btnExcluiOc,
                                        grdOcAnimais, DS_OrdCompAnimais,
                                        {{"ID_ORDEM_COMPRA_GADO", "Núumero", 60}, {"PECUARISTA", "Pecuarista", 160}, {"PROPRIEDADE", "Propriedade", 140},
                                         {"VALOR_TOTAL", "Valor Total", 80}});
    PopupOcAnimais = new TPopupMenu(view_OcAnimais);
    AdicionaOc = PopupOcAnimais->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ModificaOc = PopupOcAnimais->Add(QStringLiteral("Modifica"));
    // A link is never edited in place: the entry is hidden, disabled and given no handler. To
    // change an order, the clerk deletes the link and adds another.
    ModificaOc->setVisible(false);
    ModificaOc->setEnabled(false);
    ExcluiOc = PopupOcAnimais->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    btnAdicionaOc->OnClick = [this](QObject *s) { btnAdicionaOcClick(s); };
    btnExcluiOc->OnClick = [this](QObject *s) { btnExcluiOcClick(s); };
    // The menu entries run the same handlers as the buttons, so the checks at the top of each
    // handler also cover the Ins and Ctrl+Del shortcuts.
    AdicionaOc->OnClick = [this](QObject *s) { btnAdicionaOcClick(s); };
    ExcluiOc->OnClick = [this](QObject *s) { btnExcluiOcClick(s); };

    // The outer join keeps a supply order in the list even when its trip is not found; only the
    // issue date is then empty. A.* also brings ID_CTE_VIAGEM_ABASTECIMENTO, which is not a grid
    // column but is the key the untie handler needs.
    Q_OrdemAbastecimento = NovaQuery(this, QStringLiteral("Q_OrdemAbastecimento"),
                                     QStringLiteral("SELECT /*PRG #1754*/ A.*, V.DATA_EMISSAO\n"
                                                    "  FROM NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
                                                    "  LEFT JOIN NOVRA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
                                                    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                    " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO"));
    Q_OrdemAbastecimento->AfterOpen = [this](TDataSet *ds) { Q_OrdemAbastecimentoAfterOpen(ds); };
    DS_OrdemAbastecimento = new TDataSource(this);
    DS_OrdemAbastecimento->setObjectName(QStringLiteral("DS_OrdemAbastecimento"));
    DS_OrdemAbastecimento->SetDataSet(Q_OrdemAbastecimento);
    view_OrdemAbastecimento =
        montaGrupoLigacoes(GrOrdemAbastecimento,
                           {"btnAdicionaOrdemAbastecimento", "btnExcluiOrdemAbastecimento", "grdOrdemAbastecimento", "view_OrdemAbastecimento"},
                           btnAdicionaOrdemAbastecimento, btnExcluiOrdemAbastecimento, grdOrdemAbastecimento, DS_OrdemAbastecimento,
                           {{"CODIGO_ORDEM_ABASTECIMENTO", "Abastecimento", 80}, {"ID_CTE_VIAGEM", "Viagem", 60}, {"DATA_EMISSAO", "Data Emissão", 80}});
    PopupOrdemAbastecimento = new TPopupMenu(view_OrdemAbastecimento);
    AdicionaAbastecimento = PopupOrdemAbastecimento->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    MenuItem15 = PopupOrdemAbastecimento->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    btnAdicionaOrdemAbastecimento->OnClick = [this](QObject *s) { btnAdicionaOrdemAbastecimentoClick(s); };
    btnExcluiOrdemAbastecimento->OnClick = [this](QObject *s) { btnExcluiOrdemAbastecimentoClick(s); };
    AdicionaAbastecimento->OnClick = [this](QObject *s) { btnAdicionaOrdemAbastecimentoClick(s); };
    MenuItem15->OnClick = [this](QObject *s) { MenuItem15Click(s); };
}

void TF_Nota_Entrada_Detalhe_Novo::qryOrdCompAnimaisAfterOpen(TDataSet *ds)
{
    // Runs after each opening, when the fields exist. A query without this column is accepted and
    // simply gets no format. The mask keeps two decimals and at least one digit before them, so an
    // order worth 0 shows as 0.00.
    if (TField *f = ds->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

void TF_Nota_Entrada_Detalhe_Novo::qryOrdCompAnimaisAfterInsert(TDataSet *ds)
{
    // Fires from inside Insert(), so btnAdicionaOcClick has only the order's number left to fill
    // in. The link's key comes from the sequence, and the note's number from the current row of
    // MainTable, which must therefore be open on the right note.
    campo(ds, "ID_NOTA_ENTRADA_ORD_COMP_GADO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO")));
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(QObject *)
{
    // The button's state is tested here because the popup entry reaches this handler without
    // passing through the button.
    if (!btnAdicionaOc->isEnabled() || !MainTable)
        return;
    // The note is saved without its cattle-order check: the first order is what it is missing.
    valida_ordem_compra_animais = false;
    // The flag is a member that outlives this click, so it has to return to true on both paths. If
    // the exception left without the reset, later saves of this note would skip the cattle-order
    // check too.
    try {
        gravaEMantemEdicao();
    } catch (...) {
        valida_ordem_compra_animais = true;
        throw;
    }
    valida_ordem_compra_animais = true;
    if (grdOcAnimais->isVisible())
        grdOcAnimais->setFocus();
    // Offers orders with a total above zero that are not yet linked to this note; an order linked
    // only to another note is still offered. The seller's name comes from the property's entity,
    // or from the cattle farmer's when the property has none. The note's number is read after the
    // save above, and a null result means nothing was chosen.
    const QVariant ordem = PesquisaGlobal5(
        QStringLiteral("SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G999D90') \"Valor\",\n"
                       "       O.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", P.DESCRICAO \"Propriedade\"\n"
                       "  FROM NOVRA_PEC.ORDEM_COMPRA_GADO O\n"
                       "  LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
                       "  LEFT JOIN NOVRA_PEC.PECUARISTA PC ON PC.ID_PECUARISTA = O.ID_PECUARISTA\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NVL(P.ID_ENTIDADE, PC.ID_ENTIDADE)\n"
                       " WHERE NVL(O.VALOR_TOTAL, 0) > 0\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO G WHERE G.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
                       "                      AND G.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                       " ORDER BY O.DATA_EMISSAO DESC"),
        {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value()}}, 1, 4, 1, pgWordSearch);
    if (!ordem.isNull()) {
        TQuery *q = qryOrdCompAnimais;
        // Opened only after the search has returned, so this unit does not stay open while the
        // clerk is browsing.
        UnidadeTrabalho unidade(q->database(), QStringLiteral("ordem_compra_animais"));
        try {
            // The order of calls matters: Insert fills the key and the note through the
            // AfterInsert handler, Post places the row in the cache, ApplyUpdates sends the
            // INSERT, and only then is the unit confirmed.
            q->Insert();
            campo(q, "ID_ORDEM_COMPRA_GADO")->SetValue(ordem);
            q->Post();
            q->ApplyUpdates();
            unidade.confirma();
        } catch (...) {
            // The database and the cache are undone separately. Without CancelUpdates the refused
            // row would stay pending and be sent again by the next ApplyUpdates, even one meant
            // for another order.
            unidade.desfaz();
            q->CancelUpdates();
            reabreNaNota(q);
            throw;
        }
        // Marks the cached row as stored. It comes after the confirmation because, once the cache
        // has forgotten the change, CancelUpdates could no longer take it back.
        q->CommitUpdates();
    }
    // Runs after a cancelled search as well. After an insert it is needed because the handlers set
    // only the three id columns, while the grid also shows the farmer, the property and the value.
    reabreNaNota(qryOrdCompAnimais);
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(QObject *)
{
    TQuery *q = qryOrdCompAnimais;
    // Active is tested before IsEmpty, so a list that has not been opened ends the click quietly,
    // as an empty one does.
    if (!btnExcluiOc->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    UnidadeTrabalho unidade(q->database(), QStringLiteral("ordem_compra_animais"));
    try {
        // Delete removes the current row from the cached list at once, and ApplyUpdates then sends
        // the DELETE by its old key. If that fails, CancelUpdates puts the row back in the grid,
        // so the list matches the table again without being reopened.
        q->Delete();
        q->ApplyUpdates();
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        q->CancelUpdates();
        throw;
    }
    q->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Novo::exibeOrdensAbastecimento()
{
    // Does nothing until both the note's table and the query exist, so it can be called before the
    // groups are set up.
    if (MainTable && Q_OrdemAbastecimento)
        reabreNaNota(Q_OrdemAbastecimento);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_OrdemAbastecimentoAfterOpen(TDataSet *ds)
{
    // Pads the code to five digits without cutting longer ones: 42 shows as 00042, and 1234567
    // keeps its seven digits.
    if (TField *f = ds->FindField(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO")))
        f->DisplayFormat = QStringLiteral("#00000");
}

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick(QObject *)
{
    if (!btnAdicionaOrdemAbastecimento->isEnabled() || !MainTable)
        return;
    if (grdOrdemAbastecimento->isVisible())
        grdOrdemAbastecimento->setFocus();
    // Unlike the cattle-order handler, this save leaves valida_ordem_compra_animais as it is. If
    // the save throws, the search is not opened and nothing is tied.
    gravaEMantemEdicao();
    // Free orders of the note's supplier, neither cancelled (by day or by flag) nor tied.
    const char *livres = "  FROM NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
                         " WHERE A.DATA_CANCELAMENTO IS NULL AND NVL(A.CANCELADO, 0) = 0 AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
                         "   AND A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n";
    // Read once, after the save, and bound to both the search and the UPDATE, so that the two
    // judge the orders by the same supplier. With a null supplier the comparison matches no row
    // and the search is empty.
    const QVariant fornecedor = campo(MainTable, "CODIGO_FORNECEDOR")->Value();
    const QVariant ordem = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\", A.ID_CTE_VIAGEM \"Viagem\",\n"
                                                          "       (SELECT V.DATA_EMISSAO FROM NOVRA_FIS.CTE_VIAGEM V WHERE V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM) \"Data Emissão\"\n")
                                               + QString::fromLatin1(livres) + QStringLiteral(" ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO"),
                                           {{QStringLiteral("CODIGO_FORNECEDOR"), fornecedor}}, 1, 1, 1, pgWordSearch);
    if (!ordem.isNull()) {
        UnidadeTrabalho unidade(MainTable->database(), QStringLiteral("ordem_abastecimento"));
        try {
            // The conditions of the search are repeated in the UPDATE because the order may have
            // changed while the dialog was open. If order 42 was picked but another user has
            // meanwhile tied it to another note and committed, the subquery no longer returns it,
            // no row is updated and that other tie is kept. The list read afterwards shows the
            // real outcome.
            auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                 " WHERE CODIGO_ORDEM_ABASTECIMENTO = :CODIGO_ORDEM_ABASTECIMENTO AND ID_CTE_VIAGEM_ABASTECIMENTO IN (\n"
                                                 "       SELECT A.ID_CTE_VIAGEM_ABASTECIMENTO\n")
                                  + QString::fromLatin1(livres) + QStringLiteral(")"));
            u->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
            u->ParamByName(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"))->SetValue(ordem);
            u->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedor);
            u->ExecSQL();
            unidade.confirma();
        } catch (...) {
            // The unit is undone before the list is read, so that the grid does not show a tie
            // that was not kept; the error then goes on to the caller.
            unidade.desfaz();
            exibeOrdensAbastecimento();
            throw;
        }
    }
    exibeOrdensAbastecimento();
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick(QObject *)
{
    // Only while the button is enabled (a closed note's group is not) and on a current row.
    TQuery *q = Q_OrdemAbastecimento;
    if (!btnExcluiOrdemAbastecimento->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    UnidadeTrabalho unidade(q->database(), QStringLiteral("ordem_abastecimento"));
    try {
        // Only the reference to the note is cleared; the supply order itself stays. Using the
        // row's own key limits the change to the selected line, and an order that is not cancelled
        // then meets the search's conditions again.
        auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                                             " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :ID_CTE_VIAGEM_ABASTECIMENTO"));
        u->ParamByName(QStringLiteral("ID_CTE_VIAGEM_ABASTECIMENTO"))->SetValue(campo(q, "ID_CTE_VIAGEM_ABASTECIMENTO")->Value());
        u->ExecSQL();
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        exibeOrdensAbastecimento();
        throw;
    }
    exibeOrdensAbastecimento();
}

void TF_Nota_Entrada_Detalhe_Novo::MenuItem15Click(QObject *sender) { btnExcluiOrdemAbastecimentoClick(sender); }
