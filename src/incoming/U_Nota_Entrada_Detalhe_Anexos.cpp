// The "Anexos" tab of the incoming invoice: the files attached to the invoice, added and changed
// in "Detalhes Anexos" and deleted here, beside the attachments of its payable titles, which are
// only listed (they belong to the titles). A click on a file name opens a copy of it when its type
// is one a viewer shows.
#include "db/DataSource.h"
#include "db/UpdateSQL.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using nota_entrada::campo;

// Builds the button bar, the read-only grid and its popup menu on one tab page and returns their
// pointers; the caller copies them into its own fields. The buttons come back without a click
// handler, which the caller must set, because the double click and the menu entries made here do
// nothing but click those buttons.
TF_Nota_Entrada_Detalhe_Novo::ListaDaAba TF_Nota_Entrada_Detalhe_Novo::montaListaDaAba(QWidget *aba, const NomesListaDaAba &nomes, TDataSource *fonte,
                                                                                std::initializer_list<ColunaLigacao> colunas)
{
    ListaDaAba l{};
    auto *v = new QVBoxLayout(aba);
    l.botoes = new TPanel(aba);
    l.botoes->setObjectName(QString::fromLatin1(nomes.botoes));
    auto *h = new QHBoxLayout(l.botoes);
    h->setContentsMargins(0, 0, 0, 0);
    // Each entry holds a reference to a pointer inside `l`, so the assignment in the loop fills
    // l.adiciona, l.modifica and l.exclui themselves.
    const struct {
        TSpeedButton *&botao;
        const char *nome, *caption, *dica;
    } lista[] = {{l.adiciona, nomes.adiciona, "Adiciona", nomes.dicaAdiciona},
                 {l.modifica, nomes.modifica, "Modifica", nomes.dicaModifica},
                 {l.exclui, nomes.exclui, "Exclui", nomes.dicaExclui}};
    for (const auto &b : lista) {
        // Button texts and hints pass through fromLatin1 and must stay plain ASCII; the column
        // titles below are read as UTF-8 and may carry accents, as "Descrição" does.
        b.botao = new TSpeedButton(l.botoes, QString::fromLatin1(b.caption));
        b.botao->setObjectName(QString::fromLatin1(b.nome));
        b.botao->setToolTip(QString::fromLatin1(b.dica));
        h->addWidget(b.botao);
    }
    h->addStretch(1);
    v->addWidget(l.botoes);
    l.grade = new TcxGrid(aba);
    l.grade->setObjectName(QString::fromLatin1(nomes.grade));
    l.visao = l.grade->AddView();
    l.visao->setObjectName(QString::fromLatin1(nomes.visao));
    l.visao->ReadOnly = true;
    for (const ColunaLigacao &c : colunas)
        l.visao->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    l.visao->ColumnsChanged();
    l.visao->SetDataSource(fonte);
    // The handler outlives this call, so it captures a copy of the button pointer; a reference to
    // the local `l` would dangle.
    TSpeedButton *modifica = l.modifica;
    l.visao->OnDblClick = [modifica](QObject *) { modifica->Click(); };
    v->addWidget(l.grade, 1);
    // The grid's own menu: its keys act while the grid has the focus.
    l.menu = new TPopupMenu(l.visao);
    l.menu->ControlsOnly = true;
    l.menu->AttachTo(l.visao);
    l.menuAdiciona = l.menu->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    l.menuModifica = l.menu->Add(QStringLiteral("Modifica"), QString::fromLatin1(nomes.teclaModifica));
    l.menuExclui = l.menu->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    // Menu entries click the matching button, so key, menu and button end in one handler and its
    // checks.
    for (const auto &par : {std::pair<TMenuItem *, TSpeedButton *>{l.menuAdiciona, l.adiciona}, {l.menuModifica, l.modifica}, {l.menuExclui, l.exclui}}) {
        TSpeedButton *b = par.second;
        par.first->OnClick = [b](QObject *) { b->Click(); };
    }
    return l;
}

void TF_Nota_Entrada_Detalhe_Novo::montaAnexosEHistorico()
{
    montaAnexos();
    montaHistoricoEquip();
}

// Sets up the tab in dependency order: the query with its write statements and events, the data
// source over it, the list that shows the source, and last the editor form bound to the same
// source.
void TF_Nota_Entrada_Detalhe_Novo::montaAnexos()
{
    Q_NotaEntradaAnexos = NovaQuery(this, QStringLiteral("Q_NotaEntradaAnexos"), SqlAnexosNotaEntrada());
    UPD_NotaEntradaAnexos = new TUpdateSQL(this);
    UPD_NotaEntradaAnexos->setObjectName(QStringLiteral("UPD_NotaEntradaAnexos"));
    // TIPO, ORIGEM and ID_ANEXO are not written here: they exist only in the listed row. ARQUIVO
    // is also left out, as its bytes follow in a separate update after the post.
    UPD_NotaEntradaAnexos->InsertSQL.SetText(
        QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_ANEXOS (DESCRICAO, NOME_ARQUIVO, ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA)\n"
                       "VALUES (:DESCRICAO, :NOME_ARQUIVO, :ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA)"));
    // The OLD_ parameter carries the key as it was read, so the row is found by its stored key.
    UPD_NotaEntradaAnexos->ModifySQL.SetText(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
                                                            " WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    UPD_NotaEntradaAnexos->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Q_NotaEntradaAnexos->SetUpdateObject(UPD_NotaEntradaAnexos);
    // A post stays in the query's cache until ApplyUpdates, which the AfterPost handler calls;
    // without that call the row would not reach the table.
    Q_NotaEntradaAnexos->SetCachedUpdates(true);
    Q_NotaEntradaAnexos->AfterScroll = [this](TDataSet *ds) { Q_NotaEntradaAnexosAfterScroll(ds); };
    Q_NotaEntradaAnexos->AfterInsert = [this](TDataSet *ds) { Q_NotaEntradaAnexosAfterInsert(ds); };
    Q_NotaEntradaAnexos->BeforePost = [this](TDataSet *ds) { Q_NotaEntradaAnexosBeforePost(ds); };
    Q_NotaEntradaAnexos->AfterPost = [this](TDataSet *ds) { Q_NotaEntradaAnexosAfterPost(ds); };
    DS_NotaEntradaAnexos = new TDataSource(this);
    DS_NotaEntradaAnexos->setObjectName(QStringLiteral("DS_NotaEntradaAnexos"));
    DS_NotaEntradaAnexos->SetDataSet(Q_NotaEntradaAnexos);

    // The order of the names must match NomesListaDaAba, since they are given by position.
    const ListaDaAba l = montaListaDaAba(tabAnexos,
                                         {"pnBotoesAnexos", "B_AdicionaAnexos", "B_ModificaAnexos", "B_ExcluiAnexos", "Adiciona Anexo", "Modifica Anexo",
                                          "Exclui Anexo", "cxGridAnexos", "view_Anexos", "Alt+Enter"},
                                         DS_NotaEntradaAnexos, {{"ORIGEM", "Origem", 160}, {"DESCRICAO", "Descrição", 420}, {"NOME_ARQUIVO", "Arquivo", 240}});
    pnBotoesAnexos = l.botoes;
    B_AdicionaAnexos = l.adiciona;
    B_ModificaAnexos = l.modifica;
    B_ExcluiAnexos = l.exclui;
    cxGridAnexos = l.grade;
    view_Anexos = l.visao;
    PopupAnexos = l.menu;
    AdicionaAnexo = l.menuAdiciona;
    ModificaAnexo = l.menuModifica;
    ExcluiAnexo = l.menuExclui;
    B_AdicionaAnexos->OnClick = [this](QObject *s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->OnClick = [this](QObject *s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->OnClick = [this](QObject *s) { B_ExcluiAnexosClick(s); };
    view_Anexos->setWordWrap(true);
    // The file name is a link: a click on it opens the file.
    connect(view_Anexos, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == view_Anexos->ColumnIndex(QStringLiteral("NOME_ARQUIVO")))
            cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(view_Anexos);
    });

    // The editor is kept in a global pointer that the add, change, delete and AfterPost handlers
    // all use.
    F_Nota_Entrada_Detalhe_Anexos_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Anexos_Novo>(this);
    F_Nota_Entrada_Detalhe_Anexos_Novo->LigaDados(DS_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::exibeAnexosEHistorico()
{
    // The attachments are read again for the note shown, while the equipment history is only
    // closed; entraAnexosEHistorico calls abreHistoricoEquip when that tab is the active one.
    reabreNaNota(Q_NotaEntradaAnexos);
    Q_HistoricoEquip->Close();
}

// Runs at the end of PageControl1Change, after ativaDesativaTela, so that the current row's own
// limits are applied on top of the general screen state.
void TF_Nota_Entrada_Detalhe_Novo::entraAnexosEHistorico()
{
    TTabSheet *aba = PageControl1->ActivePage();
    if (aba == TabSheetEquipamento)
        abreHistoricoEquip();
    const QString s = situacao();
    if (aba == tabAnexos && s != QLatin1String("O"))
        Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick(QObject *)
{
    // The menu entries arrive here too, so the button's state is tested in the handler.
    if (!B_AdicionaAnexos->isEnabled())
        return;
    gravaAntesDaDistribuicao();
    // A new row needs an open query.
    if (!Q_NotaEntradaAnexos->Active())
        reabreNaNota(Q_NotaEntradaAnexos);
    TQuery *q = Q_NotaEntradaAnexos;
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(q);
    // After a first attachment the list is no longer empty, so the change and delete controls are
    // set again for the row now current.
    Q_NotaEntradaAnexosAfterScroll(q);
}

void TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick(QObject *)
{
    TQuery *q = Q_NotaEntradaAnexos;
    // A closed or empty list has no row to change. The button's state also keeps out attachments
    // of payable titles, for which the scroll handler turns it off.
    if (!B_ModificaAnexos->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    gravaAntesDaDistribuicao();
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(q);
}

void TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick(QObject *)
{
    TQuery *q = Q_NotaEntradaAnexos;
    if (!B_ExcluiAnexos->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    gravaAntesDaDistribuicao();
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(q, true, 0);
    // The current row is now another one, or none: after the last attachment goes, the empty list
    // disables change and delete.
    Q_NotaEntradaAnexosAfterScroll(q);
}

// Allows change and delete only on a row with TIPO 'N', the invoice's own. The event is attached
// to the query before the buttons are built, hence the test for a missing button.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterScroll(TDataSet *ds)
{
    // A closed, cancelled or denied invoice keeps the buttons as the screen state left them.
    if (situacaoFinal() || !B_ModificaAnexos)
        return;
    const bool daNota = ds->Active() && !ds->IsEmpty() && campo(ds, "TIPO")->AsString() == QLatin1String("N");
    B_ModificaAnexos->setEnabled(daNota);
    B_ExcluiAnexos->setEnabled(daNota);
    ModificaAnexo->setEnabled(daNota);
    ExcluiAnexo->setEnabled(daNota);
}

// Fills the new row. One sequence number serves as both its key and its ID_ANEXO, so the file name
// link can open the attachment without the list being read again.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterInsert(TDataSet *ds)
{
    const double chave = ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA_ANEXOS"));
    campo(ds, "ID_NOTA_ENTRADA_ANEXOS")->SetAsFloat(chave);
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    campo(ds, "TIPO")->SetAsString(QStringLiteral("N"));
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("Nota Entrada"));
    campo(ds, "ID_ANEXO")->SetAsFloat(chave);
}

// An exception raised by this check stops the post, and AfterPost then does not run.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosBeforePost(TDataSet *ds) { VerificaCamposAnexo(ds); }

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterPost(TDataSet *ds)
{
    // The row is written at once and its file after it, in the editor's save: a file that cannot
    // be read stops before anything is written, and any failure rolls both back.
    TF_Nota_Entrada_Detalhe_Anexos_Novo *ed = F_Nota_Entrada_Detalhe_Anexos_Novo;
    // With no file chosen, as when only the description changes, the stored bytes are left alone.
    const bool comArquivo = ed && !ed->arquivoAnexado.isEmpty();
    const QByteArray conteudo = comArquivo ? LeArquivoAnexo(ed->arquivoAnexado) : QByteArray();
    // The row goes first because the file is written by an UPDATE on its key: for a new attachment
    // that UPDATE would otherwise match nothing.
    ds->ApplyUpdates();
    if (comArquivo) {
        auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_NOTA_ENTRADA_ANEXOS"));
        q->ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(conteudo);
        q->ParamByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->SetValue(campo(ds, "ID_NOTA_ENTRADA_ANEXOS")->Value());
        q->ExecSQL();
    }
    // The cache is emptied only after both writes have succeeded. The chosen path is cleared last;
    // left in place, it would put this file into the next row posted.
    ds->CommitUpdates();
    if (comArquivo)
        ed->arquivoAnexado.clear();
}

void TF_Nota_Entrada_Detalhe_Novo::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject *)
{
    TDataSet *ds = Q_NotaEntradaAnexos;
    if (!ds->Active() || ds->IsEmpty())
        return;
    TAmpulheta ampulheta;
    // TIPO and ID_ANEXO together identify the file, so the same call serves the invoice's
    // attachments and those of its titles.
    AbreAnexoGravado(campo(ds, "TIPO")->AsString(), campo(ds, "ID_ANEXO")->Value());
}
