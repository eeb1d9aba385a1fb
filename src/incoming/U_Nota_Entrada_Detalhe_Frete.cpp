// The "Rateio de Frete" tab of a freight invoice: the goods invoices whose transport it paid,
// added through the editor "Rateio de Frete" and removed with the base editor's delete. Only the
// ties are recorded here.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Frete_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using nota_entrada::editando;

using nota_entrada::campo;

}  // namespace

// Builds the tab from the data upwards: the query and its write statements, the data source, then
// buttons, grid, menu and editor. Nothing is read here. Rows arrive once exibeFreteNotas binds an
// invoice and opens the query, so the event handlers are in place before the first open.
void TF_Nota_Entrada_Detalhe_Novo::montaFreteNotas()
{
    // Both keys of a tie point to invoices: SEQUENCIAL_NOTA_FRETE is the freight invoice,
    // SEQUENCIAL_NOTA_ENTRADA the goods invoice it carried. The joins are outer ones, so a tie
    // whose goods invoice or supplier is not found still shows, with those columns null.
    Q_Frete_Nota = NovaQuery(this, QStringLiteral("Q_Frete_Nota"),
                             QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_FRETE_NOTA_ENTRADA, T.SEQUENCIAL_NOTA_FRETE, T.SEQUENCIAL_NOTA_ENTRADA,\n"
                                            "       N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL, F.RAZAO_SOCIAL, N.CODIGO_FORNECEDOR\n"
                                            "  FROM NOVRA_MAT.FRETE_NOTA_ENTRADA T\n"
                                            "  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
                                            "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
                                            " WHERE T.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE\n"
                                            " ORDER BY T.SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Upd_Frete_Nota = new TUpdateSQL(this);
    Upd_Frete_Nota->setObjectName(QStringLiteral("Upd_Frete_Nota"));
    // Writes the three keys alone; number, date, value and supplier come from the joined tables
    // and are for display.
    Upd_Frete_Nota->InsertSQL.SetText(QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
                                                     "SEQUENCIAL_NOTA_ENTRADA)\nVALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)"));
    // The OLD_ parameter carries the key as it was read, so the stored row is found by its
    // original value.
    Upd_Frete_Nota->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE, "
                                                     "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                     " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Upd_Frete_Nota->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Q_Frete_Nota->SetUpdateObject(Upd_Frete_Nota);
    // A post stays in memory until the updates are applied through the three statements above.
    Q_Frete_Nota->SetCachedUpdates(true);
    Q_Frete_Nota->AfterOpen = [this](TDataSet *ds) { Q_Frete_NotaAfterOpen(ds); };
    Q_Frete_Nota->AfterInsert = [this](TDataSet *ds) { Q_Frete_NotaAfterInsert(ds); };
    Q_Frete_Nota->BeforePost = [this](TDataSet *ds) { Q_Frete_NotaBeforePost(ds); };
    DS_Frete_Nota = new TDataSource(this);
    DS_Frete_Nota->setObjectName(QStringLiteral("DS_Frete_Nota"));
    DS_Frete_Nota->SetDataSet(Q_Frete_Nota);

    auto *v = new QVBoxLayout(TabSheetFrete);
    auto *botoes = new TPanel(TabSheetFrete);
    botoes->setObjectName(QStringLiteral("pnBotoesFrete"));
    auto *h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    B_Adiciona_Nota = new TSpeedButton(botoes, QStringLiteral("Adiciona"));
    B_Adiciona_Nota->setObjectName(QStringLiteral("B_Adiciona_Nota"));
    B_Exclui_Nota = new TSpeedButton(botoes, QStringLiteral("Exclui"));
    B_Exclui_Nota->setObjectName(QStringLiteral("B_Exclui_Nota"));
    h->addWidget(B_Adiciona_Nota);
    h->addWidget(B_Exclui_Nota);
    h->addStretch(1);
    v->addWidget(botoes);
    B_Adiciona_Nota->OnClick = [this](QObject *s) { B_Adiciona_NotaClick(s); };
    B_Exclui_Nota->OnClick = [this](QObject *s) { B_Exclui_NotaClick(s); };
    grd_Frete_Nota = new TcxGrid(TabSheetFrete);
    grd_Frete_Nota->setObjectName(QStringLiteral("grd_Frete_Nota"));
    view_Frete_Nota = grd_Frete_Nota->AddView();
    view_Frete_Nota->setObjectName(QStringLiteral("view_Frete_Nota"));
    view_Frete_Nota->ReadOnly = true;
    const std::pair<const char *, const char *> colunas[] = {{"ESPECIE", "Esp."},           {"NOTA_ENTRADA", "Nota Entrada"}, {"SERIE", "Série"},
                                                             {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL", "Razão Social"}, {"VALOR_TOTAL", "Valor"}};
    // The width hangs on the first letter of the field: RAZAO_SOCIAL alone starts with R and gets
    // 240, the other five get 100. A new field starting with R would be wide too.
    for (const auto &c : colunas)
        view_Frete_Nota->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), c.first[0] == 'R' ? 240 : 100);
    view_Frete_Nota->ColumnsChanged();
    view_Frete_Nota->SetDataSource(DS_Frete_Nota);
    v->addWidget(grd_Frete_Nota, 1);
    // The grid's own menu: its keys act while the grid has the focus, never elsewhere on the form.
    PopupFrete = new TPopupMenu(view_Frete_Nota);
    PopupFrete->ControlsOnly = true;
    PopupFrete->AttachTo(view_Frete_Nota);
    // The menu entries run the buttons' own handlers, which test whether the button is enabled, so
    // a shortcut does nothing while its button is disabled.
    Adiciona4 = PopupFrete->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    Exclui4 = PopupFrete->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    Adiciona4->OnClick = [this](QObject *s) { B_Adiciona_NotaClick(s); };
    Exclui4->OnClick = [this](QObject *s) { B_Exclui_NotaClick(s); };

    // The editor lives with the detail and is shown once per tie added.
    F_Nota_Entrada_Frete_Novo = CreateForm<TF_Nota_Entrada_Frete_Novo>(this);
    // Comes last because it needs both the editor just created and DS_Frete_Nota.
    ligaFreteNotas();
}

// Walks the object tree below the detail for editors of this type and points their edits and texts
// at the tie's data source. An editor that is not a descendant of the detail would not be reached.
void TF_Nota_Entrada_Detalhe_Novo::ligaFreteNotas()
{
    // The editor's edits show and take the tie, never the freight invoice itself.
    for (auto *editor : findChildren<TF_Nota_Entrada_Frete_Novo *>()) {
        for (TDBEdit *e : editor->findChildren<TDBEdit *>())
            e->SetDataSource(DS_Frete_Nota);
        for (TDBText *t : editor->findChildren<TDBText *>())
            t->SetDataSource(DS_Frete_Nota);
    }
}

// Rereads the ties of the current invoice. It runs before and after an addition as well as on
// display, so it must stay harmless when repeated.
void TF_Nota_Entrada_Detalhe_Novo::exibeFreteNotas()
{
    // Shown whenever the detail opens (the show's own run of the category exit included); only
    // leaving the category field hides it.
    if (m_exibindo)
        TabSheetFrete->SetTabVisible(true);
    // Closed first, so that the new parameter value takes effect on the open. The invoice's own
    // SEQUENCIAL_NOTA_ENTRADA goes in as SEQUENCIAL_NOTA_FRETE, because here the current invoice
    // is the freight one.
    Q_Frete_Nota->Close();
    Q_Frete_Nota->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_FRETE"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Frete_Nota->Open();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaAfterOpen(TDataSet *ds)
{
    // FindField gives null for an absent column, which then goes without a format. The zeros in
    // the mask keep the unit and two decimals, so 0 shows as zero with two decimals and not as a
    // blank.
    if (TField *f = ds->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// Gives a new tie its own key and the freight side as soon as the row exists; the goods invoice is
// still open for the editor to fill. A number drawn from the sequence is not returned, so a
// cancelled row leaves a gap.
void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaAfterInsert(TDataSet *ds)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NOVRA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL"));
    q->Open();
    campo(ds, "SEQUENCIAL_FRETE_NOTA_ENTRADA")->SetValue(q->Fields(0)->Value());
    campo(ds, "SEQUENCIAL_NOTA_FRETE")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
}

// Asks for confirmation when the goods invoice and the freight invoice have different entry dates.
// The goods date is read from the database by key, not from the row being posted.
void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaBeforePost(TDataSet *ds)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ N.NOTA_ENTRADA, N.DATA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
    // With no goods invoice found there is no date to compare, and the post goes on without a
    // question.
    if (q->IsEmpty())
        return;
    // Only the day counts: entries at 08:00 and 17:30 of one day are equal here and raise no
    // question.
    const QDate goods = q->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
    const QDate frete = campo(MainTable, "DATA_ENTRADA")->AsDateTime().date();
    if (goods == frete)
        return;
    const QString texto = QStringLiteral("A nota entrada ") + q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString()
                          + QStringLiteral(" a qual irá fazer o rateio possui data entrada ") + goods.toString(QStringLiteral("dd/MM/yyyy"))
                          + QStringLiteral(" diferente da nota do frete ") + frete.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", deseja prosseguir ?");
    // Any answer but yes stops the post, so the tie is not accepted.
    if (MessageBox(texto, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        Abort();
}

// Adds one tie. The enabled test is repeated here because the menu calls this method directly.
void TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick(QObject *)
{
    if (!B_Adiciona_Nota->isEnabled())
        return;
    // The invoice is saved first since the tie refers to its key. The query is then bound to that
    // key before the editor inserts, and read again afterwards so the joined columns come from the
    // database.
    gravaEMantemEdicao();
    exibeFreteNotas();
    TQuery *q = Q_Frete_Nota;
    F_Nota_Entrada_Frete_Novo->NovoRegistro(q);
    exibeFreteNotas();
}

// Hands the current tie to the editor's delete. The tests run left to right, so IsEmpty is asked
// of an open query only.
void TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick(QObject *)
{
    if (!B_Exclui_Nota->isEnabled() || !Q_Frete_Nota->Active() || Q_Frete_Nota->IsEmpty())
        return;
    TQuery *q = Q_Frete_Nota;
    F_Nota_Entrada_Frete_Novo->ExcluiRegistro(q);
}
