// The "Histórico do Bem" tab of the incoming invoice: per asset its item distribution names, the
// notes of what was done to it, added and changed in "Detalhes Histórico do Equipamento". The grid
// shows the start of each note.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using nota_entrada::campo;

// Sets up the notes query, its write statements and data source, then the list and the editor. The
// query stays closed until abreHistoricoEquip runs, so its handlers are set before any row is read
// or inserted.
void TF_Nota_Entrada_Detalhe_Novo::montaHistoricoEquip()
{
    // The text is selected twice: OBSERVACOES in full for the editor, and OBSERVACAO cut or padded
    // to 50 characters for the grid. The asset's code and description come from an outer join, so
    // a note whose asset is not found still appears.
    Q_HistoricoEquip = NovaQuery(this, QStringLiteral("Q_HistoricoEquip"),
                                 QStringLiteral("SELECT /*PRG #1754*/ H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM, H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES,\n"
                                                "       B.DESCRICAO, B.CODIGO_BEM, RPAD(H.OBSERVACOES, 50) OBSERVACAO\n"
                                                "  FROM novra_mat.historico_nota_equipamento H\n"
                                                "  LEFT JOIN NOVRA_FIS.BEM B ON B.ID_BEM = H.ID_BEM\n"
                                                " WHERE H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                " ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Upd_HistoricoEquip = new TUpdateSQL(this);
    Upd_HistoricoEquip->setObjectName(QStringLiteral("Upd_HistoricoEquip"));
    Upd_HistoricoEquip->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO novra_mat.historico_nota_equipamento (id_historico_nota_equipamento, ID_BEM, SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES)\n"
                       "VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM, :SEQUENCIAL_NOTA_ENTRADA, :OBSERVACOES)"));
    // The invoice key is not among the columns set, so changing a note can move it to another
    // asset but never to another invoice.
    Upd_HistoricoEquip->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #1754*/ novra_mat.historico_nota_equipamento SET ID_BEM = :ID_BEM, OBSERVACOES = :OBSERVACOES\n"
                                                         " WHERE id_historico_nota_equipamento = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Upd_HistoricoEquip->DeleteSQL.SetText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM novra_mat.historico_nota_equipamento WHERE id_historico_nota_equipamento = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Q_HistoricoEquip->SetUpdateObject(Upd_HistoricoEquip);
    // Posted changes wait in memory until they are applied through the statements above.
    Q_HistoricoEquip->SetCachedUpdates(true);
    Q_HistoricoEquip->AfterInsert = [this](TDataSet *ds) { Q_HistoricoEquipAfterInsert(ds); };
    Q_HistoricoEquip->BeforePost = [this](TDataSet *ds) { Q_HistoricoEquipBeforePost(ds); };
    DS_HistoricoEquip = new TDataSource(this);
    DS_HistoricoEquip->setObjectName(QStringLiteral("DS_HistoricoEquip"));
    DS_HistoricoEquip->SetDataSet(Q_HistoricoEquip);

    // The shared helper makes the buttons, grid and menu from these names and captions and returns
    // them. They are copied to the members before the handlers below are attached through those
    // members.
    const ListaDaAba l = montaListaDaAba(TabSheetEquipamento,
                                         {"pnBotoesHistorico", "b_AdicionaHistorico", "b_ModificaHist", "b_ExcluiHistorico", "Adiciona registro ",
                                          "Modifica registro ", "Exclui registro ", "grd_HistoricoEquip", "view_HistoricoEquip", "Enter"},
                                         DS_HistoricoEquip, {{"CODIGO_BEM", "Bem", 90}, {"DESCRICAO", "Descrição", 300}, {"OBSERVACAO", "Observação", 380}});
    b_AdicionaHistorico = l.adiciona;
    b_ModificaHist = l.modifica;
    b_ExcluiHistorico = l.exclui;
    grd_HistoricoEquip = l.grade;
    view_HistoricoEquip = l.visao;
    PopupHistorico = l.menu;
    MenuItem6 = l.menuAdiciona;
    MenuItem7 = l.menuModifica;
    MenuItem8 = l.menuExclui;
    b_AdicionaHistorico->OnClick = [this](QObject *s) { b_AdicionaHistoricoClick(s); };
    b_ModificaHist->OnClick = [this](QObject *s) { b_ModificaHistClick(s); };
    b_ExcluiHistorico->OnClick = [this](QObject *s) { b_ExcluiHistoricoClick(s); };
    MenuItem6->OnClick = [this](QObject *s) { MenuItem6Click(s); };
    MenuItem7->OnClick = [this](QObject *s) { MenuItem7Click(s); };
    MenuItem8->OnClick = [this](QObject *s) { MenuItem8Click(s); };
    view_HistoricoEquip->OnDblClick = [this](QObject *s) { view_HistoricoEquipDblClick(s); };

    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(this);
    // The editor's controls know their field names but not their data source until this call, so
    // it has to follow the creation.
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->Liga(DS_HistoricoEquip);
}

// The one place where this tab's query is reopened for the invoice; adding uses it when the query
// is closed, and changing uses it on the way out.
void TF_Nota_Entrada_Detalhe_Novo::abreHistoricoEquip() { reabreNaNota(Q_HistoricoEquip); }

// Adds a note through the editor. The invoice is saved first, because the new row takes its key
// from MainTable in Q_HistoricoEquipAfterInsert, and the query must be open before a row can be
// inserted.
void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick(QObject *)
{
    if (!b_AdicionaHistorico->isEnabled())
        return;
    gravaEMantemEdicao();
    if (!Q_HistoricoEquip->Active())
        abreHistoricoEquip();
    TQuery *q = Q_HistoricoEquip;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->NovoRegistro(q);
}

// Changes the current note. The query is tested as open before it is asked whether it is empty.
void TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick(QObject *)
{
    TQuery *q = Q_HistoricoEquip;
    if (!b_ModificaHist->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    // Read again whether the editor saved or was left: the grid shows what is stored.
    struct Releitura {
        // The reread sits in a destructor so that it runs on every way out of the method, also
        // when AlteraRegistro leaves by an exception such as a refused post. It is declared before
        // the call for that reason.
        TF_Nota_Entrada_Detalhe_Novo *d;
        ~Releitura() { d->abreHistoricoEquip(); }
    } rele{this};
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->AlteraRegistro(q);
}

// Deletes the current note through the editor; with a disabled button, a closed query or no rows
// it does nothing.
void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick(QObject *)
{
    TQuery *q = Q_HistoricoEquip;
    if (!b_ExcluiHistorico->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->ExcluiRegistro(q);
}

// Menu entries and the double click go through the button handlers, so the same tests on button,
// open query and empty list hold for each way in.
void TF_Nota_Entrada_Detalhe_Novo::MenuItem6Click(QObject *s) { b_AdicionaHistoricoClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::MenuItem7Click(QObject *s) { b_ModificaHistClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::MenuItem8Click(QObject *s) { b_ExcluiHistoricoClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::view_HistoricoEquipDblClick(QObject *s) { b_ModificaHistClick(s); }

// Fills what the user does not type: the invoice the note belongs to and a fresh key from the
// sequence. The asset stays null until the editor's code field is resolved, and
// Q_HistoricoEquipBeforePost refuses the row while it is.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipAfterInsert(TDataSet *ds)
{
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    campo(ds, "ID_HISTORICO_NOTA_EQUIPAMENTO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO")));
}

// Last check before a note is accepted: its asset must be named by the item distribution of the
// note's invoice. It searches by ID_BEM, the value that is stored, whereas the editor searches by
// the typed code.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipBeforePost(TDataSet *ds)
{
    nota_entrada::BemDaNota bem;
    // The null test comes first and spares the query. The asset found goes unused here; the answer
    // alone decides.
    if (campo(ds, "ID_BEM")->IsNull() || !nota_entrada::bemDaNota(campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->Value(), "ID_BEM", campo(ds, "ID_BEM")->Value(), bem)) {
        MessageBox(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        // The pointer is null once the editor is destroyed, as its destructor clears it. Abort
        // then stops the post.
        if (F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo)
            FocaControle(F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->DBEdit4);
        Abort();
    }
    // OBSERVACAO is in none of the write statements; it is refreshed here so the grid follows the
    // text without a new read. A note of 300 characters gives its first 40, a shorter one gives
    // all of its text.
    campo(ds, "OBSERVACAO")->SetAsString(campo(ds, "OBSERVACOES")->AsString().left(40));
}
