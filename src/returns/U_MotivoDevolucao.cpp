/*
 * Builds a list form and an editor form that share one cached-update query. The list owns the
 * query, its update statements and the data source; the editor binds its controls to that same
 * data source, so a change is made straight in the list's current row. The list's FormCreate
 * creates the editor and links it, and the new, change and delete buttons run the base step first
 * and then hand MainTable to the editor. Closing the editor reopens the list through the global
 * F_MotivoDevolucao, with the ATIVO parameter taken from the radio group.
 */
#include "returns/U_MotivoDevolucao.h"

#include "module/U_NOVRA.h"

#include <QFormLayout>
#include <QVBoxLayout>

TF_MotivoDevolucao *F_MotivoDevolucao = nullptr;
TF_MotivoDevolucaoDetalhe *F_MotivoDevolucaoDetalhe = nullptr;

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    SetCaption(QStringLiteral("Motivo Devolução"));
    Q_MotivoDevolucao = new TQuery(this);
    Q_MotivoDevolucao->setObjectName(QStringLiteral("Q_MotivoDevolucao"));
    Q_MotivoDevolucao->SetDatabaseName(QStringLiteral("Data_Base"));
    // The two DESCRICAO_ columns are computed from the flags for the grid and belong to no table
    // column, so the insert and update statements leave them out. ATIVO must be bound before each
    // opening.
    Q_MotivoDevolucao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO,\n"
        "       M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE, M.INSTRUCAO_COBRANCA_COM_ENVIO,\n"
        "       M.INSTRUCAO_COBRANCA_SEM_ENVIO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO, M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO,\n"
        "       DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,\n"
        "       DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR\n"
        "  FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
        "         WHERE M.ATIVO  = :ATIVO\n"
        " ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Q_MotivoDevolucao->SetCachedUpdates(true);
    UpdateSQL1 = new TUpdateSQL(this);
    // An editable field has to appear both here and in the insert, otherwise its change is lost on
    // saving. The other columns of the SELECT, such as GERA_ENTRADA_ESTOQUE, are read but not
    // written and keep their database values. The OLD_ prefix binds the key as it was read.
    UpdateSQL1->ModifySQL.SetText(QStringLiteral(
        "UPDATE Novra_Ven.Motivo_Devolucao_Venda SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO,\n"
        "       CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO = :ATIVO\n"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    UpdateSQL1->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO Novra_Ven.Motivo_Devolucao_Venda (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO,\n"
        "       ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)\n"
        "VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)"));
    UpdateSQL1->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM Novra_Ven.Motivo_Devolucao_Venda WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Q_MotivoDevolucao->SetUpdateObject(UpdateSQL1);
    // The handlers must be in place before the first insert: one fills the key and the defaults,
    // the other refreshes the two descriptions at each post.
    Q_MotivoDevolucao->AfterInsert = [this](TDataSet *ds) { Q_MotivoDevolucaoAfterInsert(ds); };
    Q_MotivoDevolucao->BeforePost = [this](TDataSet *ds) { Q_MotivoDevolucaoBeforePost(ds); };
    DS_MainTable = new TDataSource(this);
    DS_MainTable->SetDataSet(Q_MotivoDevolucao);

    auto *corpo = new QVBoxLayout(Panel_Client);
    rdgAtivos = new TRadioGroup(Panel_Client);
    rdgAtivos->setObjectName(QStringLiteral("rdgAtivos"));
    rdgAtivos->SetItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    rdgAtivos->SetItemIndex(0);
    // Attached after the initial index is set, so building the form cannot reopen the query before
    // DBGrid1 exists.
    rdgAtivos->OnClick = [this](QObject *) { rdgAtivosClick(); };
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_MainTable);
    // The grid takes no typing; a double click goes the same way as the change button and opens
    // the editor.
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("Código"), 60);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_QUEBRA_PESO"), QStringLiteral("Quebra de Peso"), 100).Alignment = TAlignment::taCenter;
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_CONFIRMAR"), QStringLiteral("Confirmar Motivo"), 110).Alignment = TAlignment::taCenter;
    DBGrid1->OnDblClick = [this](QObject *s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](QObject *, int coluna) { OnCliqueTitulo(DBGrid1, coluna); };
    corpo->addWidget(rdgAtivos);
    corpo->addWidget(DBGrid1, 1);
    B_Print->setEnabled(true);
    resize(640, 420);
}

// The editor is deleted here by hand so that its global pointer can be cleared with it; left to
// Qt's parent cleanup, the pointer would dangle. The parent test spares an editor that belongs to
// another list.
TF_MotivoDevolucao::~TF_MotivoDevolucao()
{
    if (F_MotivoDevolucaoDetalhe && F_MotivoDevolucaoDetalhe->parent() == this) {
        delete F_MotivoDevolucaoDetalhe;
        F_MotivoDevolucaoDetalhe = nullptr;
    }
}

// MainTable is what the buttons later pass to the editor. When creating the editor throws,
// F_MotivoDevolucaoDetalhe is not assigned, which is why each button handler tests it before use.
void TF_MotivoDevolucao::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_MotivoDevolucao;
    try {
        F_MotivoDevolucaoDetalhe = CreateForm<TF_MotivoDevolucaoDetalhe>(this);
        F_MotivoDevolucaoDetalhe->LigaLista(DS_MainTable);
    } catch (const std::exception &) {
        // the list still shows without its editor
    }
}

// The query is closed first so that the new parameter value takes effect on opening. Item 0 of the
// group (Ativo) binds 1; any other index, also -1 for no choice, binds 0.
void TF_MotivoDevolucao::Reabre()
{
    Q_MotivoDevolucao->Close();
    Q_MotivoDevolucao->ParamByName(QStringLiteral("ATIVO"))->SetAsInteger(rdgAtivos->ItemIndex() == 0 ? 1 : 0);
    Q_MotivoDevolucao->Open();
}

// The parameter is bound before the base step, so it already has a value should the query be
// opened there. Reabre then runs the query for the state chosen in the group.
void TF_MotivoDevolucao::FormShow()
{
    Q_MotivoDevolucao->ParamByName(QStringLiteral("ATIVO"))->SetAsInteger(rdgAtivos->ItemIndex() == 0 ? 1 : 0);
    TF_EntryGrid2::FormShow();
    Reabre();
}

void TF_MotivoDevolucao::rdgAtivosClick()
{
    Reabre();
    SetActiveControl(DBGrid1);
}

// The key is taken from the sequence as soon as the row is inserted, so a cancelled insert leaves
// a gap in the codes. The descriptions are set by hand because the SELECT computes them just for
// rows it has read: flag 0 goes with Não, flag 1 with Sim.
void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(TDataSet *ds)
{
    ds->FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))->SetAsFloat(ProximoSequencial(QStringLiteral("Novra_Ven.Sq_Motivo_Devolucao_Venda")));
    ds->FieldByName(QStringLiteral("QUEBRA_PESO"))->SetAsInteger(0);
    ds->FieldByName(QStringLiteral("CONFIRMAR_MOTIVO"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))->SetAsString(QStringLiteral("Sim"));
    ds->FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))->SetAsString(QStringLiteral("Não"));
    ds->FieldByName(QStringLiteral("ATIVO"))->SetAsInteger(1);
}

// Keeps the grid's texts in step with the flags until the query is run again: if QUEBRA_PESO is
// changed from 0 to 1, DESCRICAO_QUEBRA_PESO turns from Não to Sim in the posted row. Any non-zero
// flag counts as Sim.
void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(TDataSet *ds)
{
    const auto simNao = [](TField *f) { return f->AsInteger() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    ds->FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))->SetAsString(simNao(ds->FieldByName(QStringLiteral("QUEBRA_PESO"))));
    ds->FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))->SetAsString(simNao(ds->FieldByName(QStringLiteral("CONFIRMAR_MOTIVO"))));
}

// Without an editor just the base step runs.
void TF_MotivoDevolucao::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->NovoRegistro(MainTable);
}

// Also reached by a double click on the grid, which can happen on an empty list; the IsEmpty test
// then keeps the editor from being given a row that does not exist.
void TF_MotivoDevolucao::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->IsEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(MainTable);
}

// The deletion itself is left to the editor's ExcluiRegistro, which works on the current row and
// is therefore skipped on an empty list.
void TF_MotivoDevolucao::B_ExcluiClick(QObject *sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->IsEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(MainTable);
}

// Grid names the grid to print, so it has to be set before the base handler runs.
void TF_MotivoDevolucao::B_PrintClick(QObject *sender)
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

// ---------------------------------------------------------------------------------------------

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    // The controls are created without a data source, because the row they edit belongs to the
    // list; LigaLista supplies it once both forms exist.
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    SetCaption(QStringLiteral("Motivo Devolução Detalhe"));
    auto *form = new QFormLayout(Panel_Client);
    DBText1 = new TDBText(Panel_Client);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    DBEdit1 = new TDBEdit(Panel_Client);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    qrySetorOcorrenciaDevolucao = new TQuery(this);
    qrySetorOcorrenciaDevolucao->SetDatabaseName(QStringLiteral("Data_Base"));
    qrySetorOcorrenciaDevolucao->SQL.SetText(QStringLiteral("select t.id_setor_ocorrencia_devolucao, t.descricao\n"
                                                            "  from novra_ven.setor_ocorrencia_devolucao t\n"
                                                            " order by t.descricao"));
    dsSetorOcorrenciaDevolucao = new TDataSource(this);
    dsSetorOcorrenciaDevolucao->SetDataSet(qrySetorOcorrenciaDevolucao);
    cmbSetorOcorrenciaDevolucao = new TDBLookupComboBox(Panel_Client);
    cmbSetorOcorrenciaDevolucao->setObjectName(QStringLiteral("cmbSetorOcorrenciaDevolucao"));
    // The combo box works with two sources: this one gives the sectors to choose from, while
    // LigaLista sets the one that receives the chosen key.
    cmbSetorOcorrenciaDevolucao->ListSource = dsSetorOcorrenciaDevolucao;
    cmbSetorOcorrenciaDevolucao->KeyField = QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    cmbSetorOcorrenciaDevolucao->ListField = QStringLiteral("DESCRICAO");
    ckbQuebraPeso = new TDBCheckBox(Panel_Client, QStringLiteral("Quebra de Peso"));
    ckbQuebraPeso->setObjectName(QStringLiteral("ckbQuebraPeso"));
    ckbConfirmar = new TDBCheckBox(Panel_Client, QStringLiteral("Confirmar Motivo na Recepção Física"));
    ckbConfirmar->setObjectName(QStringLiteral("ckbConfirmar"));
    ckbAtivo = new TDBCheckBox(Panel_Client, QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    form->addRow(QStringLiteral("Código"), DBText1);
    form->addRow(QStringLiteral("Descrição"), DBEdit1);
    form->addRow(QStringLiteral("Setor Ocorrência"), cmbSetorOcorrenciaDevolucao);
    form->addRow(ckbQuebraPeso);
    form->addRow(ckbConfirmar);
    form->addRow(ckbAtivo);
    // The code is a plain text that cannot be typed in, so the description is the first field to
    // get the focus.
    FirstTabField = DBEdit1;
    resize(480, 240);
}

// Binds the controls to the list's own data source, so no values are copied between the forms:
// moving the list's cursor moves the editor too.
void TF_MotivoDevolucaoDetalhe::LigaLista(TDataSource *fonte)
{
    DBText1->DataLink.SetDataSource(fonte);
    DBText1->DataLink.SetFieldName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    DBEdit1->SetDataSource(fonte);
    DBEdit1->SetDataField(QStringLiteral("DESCRICAO"));
    cmbSetorOcorrenciaDevolucao->SetDataSource(fonte);
    cmbSetorOcorrenciaDevolucao->SetDataField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    ckbQuebraPeso->SetDataSource(fonte);
    ckbQuebraPeso->SetDataField(QStringLiteral("QUEBRA_PESO"));
    ckbConfirmar->SetDataSource(fonte);
    ckbConfirmar->SetDataField(QStringLiteral("CONFIRMAR_MOTIVO"));
    ckbAtivo->SetDataSource(fonte);
    ckbAtivo->SetDataField(QStringLiteral("ATIVO"));
}

void TF_MotivoDevolucaoDetalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    // A weight-loss reason stays one once saved.
    const bool inserindo = MainTable && MainTable->State() == TDataSetState::dsInsert;
    // With no MainTable, or a flag other than 1, this is false and the box stays enabled. A new
    // row may be ticked and unticked freely; a row that had 1 when the editor was shown has the
    // box locked. The flag is read once here, so ticking the box does not lock it at once.
    const bool quebra = MainTable && MainTable->FieldByName(QStringLiteral("QUEBRA_PESO"))->AsInteger() == 1;
    ckbQuebraPeso->setEnabled(inserindo || !quebra);
    // The sectors are read again each time the editor is shown, to pick up changes made meanwhile.
    // reloadList comes after the opening because it needs the rows.
    qrySetorOcorrenciaDevolucao->Close();
    qrySetorOcorrenciaDevolucao->Open();
    cmbSetorOcorrenciaDevolucao->reloadList();
}

// The base step runs first, while the list's query is still open on the edited row. Reabre then
// runs the query again, so a reason just made inactive leaves the list of active ones. The test
// covers an editor used without a list.
void TF_MotivoDevolucaoDetalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    qrySetorOcorrenciaDevolucao->Close();
    if (F_MotivoDevolucao) {
        F_MotivoDevolucao->Reabre();
        F_MotivoDevolucao->SetActiveControl(F_MotivoDevolucao->DBGrid1);
    }
}
