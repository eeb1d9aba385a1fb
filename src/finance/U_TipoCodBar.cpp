/*
 * Maintains barcode types and the fields cut from them, through a form for the type with its field
 * list, a form for a single field, and a dialog that copies a type to another bank. The two forms
 * share one dataset: TF_TipoCodBar owns Q_Config_Boleto and hands it to TF_Config_Boleto through
 * DS_Config_Boleto, so rows edited in the second pass the insert and post handlers of the first. A
 * field's name has to be a column of TITULO_PAGAR_MODALIDADE. The copy dialog bypasses that
 * dataset and writes with its own statements in one unit of work.
 */
#include "finance/U_TipoCodBar.h"

#include "db/DatabaseError.h"
#include "finance/U_Banco.h"
#include "framework/UnidadeTrabalho.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

namespace {

// A null dataset counts as not being edited.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
// Tests nothing: the dataset must exist.
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }

// The text stops inside the WHERE clause, so a caller can append further AND conditions. Search
// and validation both build on it, which keeps the names offered the same as the names accepted.
const QString kCatalogo = QStringLiteral(
    " FROM ALL_TAB_COLUMNS\n"
    " WHERE OWNER = 'NOVRA_FIN'\n"
    "   AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'");

void nomeInvalido() { MessageBox(QStringLiteral("Nome de Campo Inválido!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// The label is read as UTF-8 because captions carry accents; the object name is plain ASCII. The
// edit is bound to no data yet: LigaTipos and Liga do that later.
TDBEdit *editDe(QFormLayout *form, QWidget *pai, const char *nome, const char *rotulo)
{
    auto *e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    form->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

}  // namespace

// The comparison is exact, and Oracle keeps unquoted column names in upper case, so a name in
// lower case is not found. A null or empty name matches no column and gives false.
bool NomeCampoModalidadeValido(const QVariant &nome)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 3496*/ COLUMN_NAME") + kCatalogo + QStringLiteral("\n   AND COLUMN_NAME = :NOME_CAMPO"));
    q->ParamByName(QStringLiteral("NOME_CAMPO"))->SetValue(nome.toString());
    q->Open();
    return !q->IsEmpty();
}

// ---------------------------------------------------------------------------------------------

TF_TipoCodBar::TF_TipoCodBar(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_TipoCodBar"));
    SetCaption(QStringLiteral("Tipo de CodBar"));
    auto *v = new QVBoxLayout(Panel_Client);
    auto *cab = new QWidget(Panel_Client);
    auto *f = new QFormLayout(cab);
    edtCodigo = editDe(f, cab, "edtCodigo", "Código");
    // The code is the key that the field rows refer to, so it is shown but can be neither changed
    // nor reached by the keyboard.
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    dbDescricaoTipo = editDe(f, cab, "dbDescricaoTipo", "Descrição");
    Chk_Padrao = new TDBCheckBox(cab, QStringLiteral("Padrão"));
    Chk_Padrao->setObjectName(QStringLiteral("Chk_Padrao"));
    f->addRow(Chk_Padrao);
    v->addWidget(cab);

    // Rows come from a view, which supplies the DESCRICAO_TIPO shown in the grid, while changes go
    // to the CONFIG_BOLETO table through the statements of UPD_Config_Boleto. A new editable
    // column therefore has to be added to both the view and those statements.
    Q_Config_Boleto = NovaQuery(this, QStringLiteral("Q_Config_Boleto"),
                                QStringLiteral("SELECT /*PRG# 3467*/ V.*\n"
                                               "  FROM NOVRA_FIN.V_CONFIG_BOLETO V\n"
                                               " WHERE V.ID_TIPO_CODBAR = :ID_TIPO_CODBAR\n"
                                               " ORDER BY V.TIPO, V.ORDEM"));
    Q_Config_Boleto->SetCachedUpdates(true);
    UPD_Config_Boleto = new TUpdateSQL(this);
    // The OLD_ parameter carries the key as it was when the row was read, so the statement finds
    // the row whatever has been edited since. The key itself is not among the updated columns.
    UPD_Config_Boleto->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIN.CONFIG_BOLETO SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR, CODIGO_BANCO = :CODIGO_BANCO, ORDEM = :ORDEM,\n"
        "       NOME_CAMPO = :NOME_CAMPO, DESCRICAO = :DESCRICAO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO\n"
        " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    UPD_Config_Boleto->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, TIPO)\n"
        "VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :ORDEM, :NOME_CAMPO, :DESCRICAO, :POSICAO, :TAMANHO, :TIPO)"));
    UPD_Config_Boleto->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM NOVRA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Q_Config_Boleto->SetUpdateObject(UPD_Config_Boleto);
    // These handlers sit on the dataset, not on a form, so they also act on rows inserted or
    // posted from TF_Config_Boleto.
    Q_Config_Boleto->AfterInsert = [this](TDataSet *ds) { Q_Config_BoletoAfterInsert(ds); };
    Q_Config_Boleto->BeforePost = [this](TDataSet *ds) { Q_Config_BoletoBeforePost(ds); };
    DS_Config_Boleto = new TDataSource(this);
    DS_Config_Boleto->SetDataSet(Q_Config_Boleto);

    auto *botoes = new QHBoxLayout;
    // The three buttons share one handler, which tells them apart by the sender.
    auto botao = [&](const char *nome, const char *texto) {
        auto *b = new TSpeedButton(Panel_Client, QString::fromUtf8(texto));
        b->setObjectName(QString::fromLatin1(nome));
        b->OnClick = [this](QObject *s) { ChamaCadastroConfigBoleto(s); };
        botoes->addWidget(b);
        return b;
    };
    btAdicionaCampo = botao("btAdicionaCampo", "Adiciona");
    btModificaCampo = botao("btModificaCampo", "Modifica");
    btExcluiCampo = botao("btExcluiCampo", "Exclui");
    botoes->addStretch(1);
    v->addLayout(botoes);

    // The slip text a field is cut from heads its group of rows.
    grdCfgBoleto = new TDBGrid(Panel_Client);
    grdCfgBoleto->setObjectName(QStringLiteral("grdCfgBoleto"));
    grdCfgBoleto->SetDataSource(DS_Config_Boleto);
    // Changes go through the field form, so the grid is for display and selection.
    grdCfgBoleto->SetReadOnly(true);
    grdCfgBoleto->AddColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 100);
    grdCfgBoleto->AddColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50);
    grdCfgBoleto->AddColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 150);
    grdCfgBoleto->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Campo"), 170);
    grdCfgBoleto->AddColumn(QStringLiteral("POSICAO"), QStringLiteral("Posição"), 60);
    grdCfgBoleto->AddColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 60);
    // Passes the modify button as sender, so a double click takes the same path as pressing it.
    grdCfgBoleto->OnDblClick = [this](QObject *) { ChamaCadastroConfigBoleto(btModificaCampo); };
    v->addWidget(grdCfgBoleto, 1);

    FirstTabField = dbDescricaoTipo;
    resize(660, 420);
}

// The field form is bound to this form's data source, so it goes first, while the dataset still
// exists. Clearing the global pointer keeps later code from reaching the deleted form, and
// deleting a null pointer does nothing if FormCreate never ran.
TF_TipoCodBar::~TF_TipoCodBar()
{
    delete F_Config_Boleto;
    F_Config_Boleto = nullptr;
}

// Must run before a field is added, changed or deleted, since ChamaCadastroConfigBoleto uses
// F_Config_Boleto without testing it. The data source it hands over already exists from the
// constructor.
void TF_TipoCodBar::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    F_Config_Boleto = CreateForm<TF_Config_Boleto>(this);
    F_Config_Boleto->Liga(DS_Config_Boleto);
}

// The header controls edit the caller's dataset of types, while the grid below stays on this
// form's own query.
void TF_TipoCodBar::LigaTipos(TDataSource *tipos)
{
    edtCodigo->SetDataSource(tipos);
    edtCodigo->SetDataField(QStringLiteral("ID_TIPO_CODBAR"));
    dbDescricaoTipo->SetDataSource(tipos);
    dbDescricaoTipo->SetDataField(QStringLiteral("DESCRICAO"));
    Chk_Padrao->SetDataSource(tipos);
    Chk_Padrao->SetDataField(QStringLiteral("CODIGO_BARRA_PADRAO"));
}

// Reads the fields of the type that is current in MainTable. Closing and opening again loses the
// position in the grid, so a caller that wants to keep it has to note the key first.
void TF_TipoCodBar::AbreCampos()
{
    Q_Config_Boleto->Close();
    Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(campo(MainTable, "ID_TIPO_CODBAR")->Value());
    Q_Config_Boleto->Open();
}

// The fields are loaded before the inherited step, so the list already belongs to the current type
// when that runs.
void TF_TipoCodBar::FormShow()
{
    AbreCampos();
    TF_DetailGrid2::FormShow();
}

// Deleting acts straight on the current row. Adding and changing first save the type, then open
// the field form, then read the list again, since DESCRICAO_TIPO and the sort order come from the
// query.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(QObject *sender)
{
    if (sender == btExcluiCampo) {
        if (!Q_Config_Boleto->IsEmpty())
            F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        // The type goes back into edit state after the deletion, as it does below after a save, so
        // that its header can still be changed.
        if (MainTable->State() == TDataSetState::dsBrowse)
            MainTable->Edit();
        return;
    }
    // A pending type is written first, so that a field isn't stored for a type that exists only on
    // the screen.
    if (editando(MainTable))
        Grava();
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    // Noted before the list is reopened. After an addition the cursor therefore returns to the row
    // that was current before, not to the new one; with an empty list there is nothing to return
    // to.
    const QVariant atual = Q_Config_Boleto->IsEmpty() ? QVariant() : campo(Q_Config_Boleto, "SEQUENCIAL_CONFIG_BOLETO")->Value();
    if (sender == btAdicionaCampo)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else if (!Q_Config_Boleto->IsEmpty())
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    else
        return;
    AbreCampos();
    if (!atual.isNull())
        Q_Config_Boleto->Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
}

// Exclui does the deletion, and the handler set here adds the removal of the fields to it.
void TF_TipoCodBar::ExcluiComCampos(TQuery *&tipos)
{
    // Taken by value before the deletion, because by the time the handler runs the dataset may no
    // longer stand on this type.
    const QVariant tipo = campo(tipos, "ID_TIPO_CODBAR")->Value();
    // The fields go with their type, in the type's own transaction.
    OnCommit = [tipo](bool excluindo) {
        if (!excluindo)
            return;
        auto q = NovaConsulta(QStringLiteral(" DELETE NOVRA_FIN.CONFIG_BOLETO\n  WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"));
        q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(tipo);
        q->ExecSQL();
    };
    try {
        Exclui(tipos);
    } catch (...) {
        // The handler is bound to one type's key, so it is replaced on failure as well as on
        // success. Left in place, it would remove this type's fields again at a later deletion. An
        // empty function is used, so that OnCommit can still be called.
        OnCommit = [](bool) {};
        throw;
    }
    OnCommit = [](bool) {};
}

// Gives the new row its key, its type and its place in the order before the user sees it.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert(TDataSet *ds)
{
    campo(ds, "SEQUENCIAL_CONFIG_BOLETO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_CONFIG_BOLETO")));
    const QVariant tipoCodBar = campo(MainTable, "ID_TIPO_CODBAR")->Value();
    campo(ds, "ID_TIPO_CODBAR")->SetValue(tipoCodBar);
    // An unset TIPO reads as 0, and writing it back stores that 0, which is the value of the first
    // choice, "Código Barra", in the field form.
    const int tipo = campo(ds, "TIPO")->AsInteger();
    campo(ds, "TIPO")->SetAsInteger(tipo);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 3467*/ MAX(ORDEM) FROM NOVRA_FIN.CONFIG_BOLETO\n"
                                         " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = :TIPO"));
    q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(tipoCodBar);
    q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tipo);
    q->Open();
    // The order runs separately for each TIPO within a type. MAX over no rows still returns one
    // row, holding null, and that gives 1; existing orders 1, 2 and 5 give 6.
    campo(ds, "ORDEM")->SetAsInteger(q->Fields(0)->IsNull() ? 1 : q->Fields(0)->AsInteger() + 1);
}

// The check that holds: edtCampoExit merely warns, whereas here Abort stops the post. A blank
// name, which the exit check lets pass, is refused too.
void TF_TipoCodBar::Q_Config_BoletoBeforePost(TDataSet *ds)
{
    if (!NomeCampoModalidadeValido(campo(ds, "NOME_CAMPO")->Value())) {
        nomeInvalido();
        Abort();
    }
}

// ---------------------------------------------------------------------------------------------

TF_Config_Boleto::TF_Config_Boleto(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Config_Boleto"));
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    auto *f = new QFormLayout(Panel_Client);
    edtOrdem = editDe(f, Panel_Client, "edtOrdem", "Ordem");
    auto *linha = new QWidget(Panel_Client);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edtCampo = new TDBEdit(linha);
    edtCampo->setObjectName(QStringLiteral("edtCampo"));
    // Upper case as typed, because the name is compared exactly with the catalogue.
    edtCampo->SetCharCase(TEditCharCase::ecUpperCase);
    B_Campo = new TSpeedButton(linha, QStringLiteral("..."));
    B_Campo->setObjectName(QStringLiteral("B_Campo"));
    B_Campo->setToolTip(QStringLiteral("Pesquisa Proprietário"));
    h->addWidget(edtCampo, 1);
    h->addWidget(B_Campo);
    f->addRow(QStringLiteral("Campo"), linha);
    edtDescricao = editDe(f, Panel_Client, "edtDescricao", "Descrição");
    edtPosicao = editDe(f, Panel_Client, "edtPosicao", "Posição");
    edtTamanho = editDe(f, Panel_Client, "edtTamanho", "Tamanho");
    for (TDBEdit *e : {edtOrdem, edtPosicao, edtTamanho})
        e->setValidator(new QIntValidator(0, 99999, e));
    rgTipo = new TDBRadioGroup(Panel_Client, QStringLiteral(" Tipo "));
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->SetItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    // These stored values pair with the captions above by position, so both lists must be changed
    // together.
    rgTipo->Values = {QStringLiteral("0"), QStringLiteral("1")};
    f->addRow(rgTipo);
    edtCampo->OnExit = [this](QObject *) { edtCampoExit(); };
    B_Campo->OnClick = [this](QObject *) { B_CampoClick(); };
    LigaPesquisaF3(edtCampo, B_Campo);
    FirstTabField = edtCampo;
    resize(420, 300);
}

// Binds the controls to the dataset owned by TF_TipoCodBar. Its rows are the ones this form
// inserts and edits.
void TF_Config_Boleto::Liga(TDataSource *campos)
{
    const std::pair<TDBEdit *, const char *> edits[] = {{edtOrdem, "ORDEM"},       {edtCampo, "NOME_CAMPO"}, {edtDescricao, "DESCRICAO"},
                                                        {edtPosicao, "POSICAO"},   {edtTamanho, "TAMANHO"}};
    for (const auto &[e, c] : edits) {
        e->SetDataSource(campos);
        e->SetDataField(QString::fromLatin1(c));
    }
    rgTipo->SetDataSource(campos);
    rgTipo->SetDataField(QStringLiteral("TIPO"));
}

// Warns about an unknown name without holding the user in the field.
void TF_Config_Boleto::edtCampoExit()
{
    TDataSet *ds = MainTable;
    if (!ds || campo(ds, "NOME_CAMPO")->AsString().isEmpty())
        return;
    if (!NomeCampoModalidadeValido(campo(ds, "NOME_CAMPO")->Value())) {
        nomeInvalido();
        return;
    }
    // On a new row with a blank description the field name is proposed, so VALOR as the name also
    // becomes the description. Text already entered, and rows being changed, are left alone.
    if (ds->State() == TDataSetState::dsInsert && campo(ds, "DESCRICAO")->AsString().isEmpty())
        campo(ds, "DESCRICAO")->SetValue(campo(ds, "NOME_CAMPO")->Value());
}

// The names offered come from kCatalogo, so a picked one needs no check here. A cancelled search
// changes nothing.
void TF_Config_Boleto::B_CampoClick()
{
    const QVariant nome = PesquisaCodigo(QStringLiteral("SELECT /*PRG# 3496*/ COLUMN_NAME \"Nome do Campo\"") + kCatalogo, 1, false);
    if (nome.isNull() || !nome.isValid())
        return;
    // A field's value can be set only while the dataset is in edit or insert state.
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    campo(MainTable, "NOME_CAMPO")->SetValue(nome);
}

// ---------------------------------------------------------------------------------------------

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Copia_Config_Boleto"));
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto *f = new QFormLayout(Panel_Client);
    L_BancoOrigem = new TLabel(Panel_Client);
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_TipoCodBarOrigem = new TLabel(Panel_Client);
    L_TipoCodBarOrigem->setObjectName(QStringLiteral("L_TipoCodBarOrigem"));
    f->addRow(QStringLiteral("Banco Origem"), L_BancoOrigem);
    f->addRow(QStringLiteral("Tipo CodBar"), L_TipoCodBarOrigem);
    auto *linha = new QWidget(Panel_Client);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edtBanco = new TEdit(linha);
    edtBanco->setObjectName(QStringLiteral("edtBanco"));
    edtBanco->setValidator(new QIntValidator(0, 99999, edtBanco));
    edtBanco->setMaximumWidth(80);
    b_banco = new TSpeedButton(linha, QStringLiteral("..."));
    b_banco->setObjectName(QStringLiteral("b_banco"));
    L_NomeBancoDestino = new TLabel(linha);
    L_NomeBancoDestino->setObjectName(QStringLiteral("L_NomeBancoDestino"));
    h->addWidget(edtBanco);
    h->addWidget(b_banco);
    h->addWidget(L_NomeBancoDestino, 1);
    f->addRow(QStringLiteral("Banco Destino"), linha);
    edtBanco->OnExit = [this](QObject *) { edtBancoExit(); };
    b_banco->OnClick = [this](QObject *) { b_bancoClick(); };
    LigaPesquisaF3(edtBanco, b_banco);
    resize(520, 180);
}

// A blank field, 0 or text that is not a number clears the name without a lookup.
void TF_Copia_Config_Boleto::edtBancoExit()
{
    const double codigo = edtBanco->text().trimmed().toDouble();
    L_NomeBancoDestino->SetCaption(codigo != 0 ? BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                                             QString(), codigo)
                                                     .toString()
                                               : QString());
}

void TF_Copia_Config_Boleto::b_bancoClick()
{
    const QVariant banco = PesquisaCodigo(QStringLiteral("SELECT /*PRG# 3467*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO\n"
                                                         " WHERE nome like :wordsearch"),
                                          2, true);
    if (banco.isNull() || !banco.isValid())
        return;
    edtBanco->setText(QString::number(banco.toLongLong()));
    // Called directly, so the name changes with the code although the field hasn't been left.
    edtBancoExit();
}

// Looks the code up by itself purely to learn whether the bank exists: a null answer means it
// doesn't. The copy comes before the inherited step, which completes the dialog.
void TF_Copia_Config_Boleto::B_OKClick(QObject *sender)
{
    const QString digitado = edtBanco->text().trimmed();
    const double destino = digitado.toDouble();
    if (digitado.isEmpty()
        || BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("CODIGO_BANCO"), QString(), destino).isNull()) {
        // The dialog stays open for a correction.
        MessageBox(QStringLiteral("Banco Destino informado (") + digitado + QStringLiteral(") não encontrado !\nInforme um Banco válido!"),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        SetActiveControl(edtBanco);
        return;
    }
    copia(destino);
    TFilter::B_OKClick(sender);
}

// Copies the type in idTipoCodBarOrigem, which must be set beforehand, under new keys for the bank
// given. If that type no longer exists, nothing is inserted. CODIGO_BARRA_PADRAO is not among the
// inserted columns, so the default mark isn't carried over.
void TF_Copia_Config_Boleto::copia(double destino)
{
    auto origem = NovaConsulta(QStringLiteral("SELECT /*PRG# 3467*/ DESCRICAO FROM NOVRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ID"));
    // The type and all its fields, or nothing.
    UnidadeTrabalho unidade(origem->database(), QStringLiteral("COPIA_TIPO_CODBAR"));
    try {
        origem->ParamByName(QStringLiteral("ID"))->SetAsFloat(idTipoCodBarOrigem);
        origem->Open();
        if (!origem->IsEmpty()) {
            const double novo = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TIPO_CODBAR"));
            auto tipo = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)\n"
                                                    "VALUES (:ID, :BANCO, :DESCRICAO)"));
            tipo->ParamByName(QStringLiteral("ID"))->SetAsFloat(novo);
            tipo->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(destino);
            tipo->ParamByName(QStringLiteral("DESCRICAO"))->SetValue(origem->Fields(0)->Value());
            tipo->ExecSQL();
            // Read in key order, so the new keys from the sequence are drawn in the order of the
            // old ones.
            auto campos = NovaConsulta(QStringLiteral("SELECT /*PRG# 3467*/ ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO\n"
                                                      "  FROM NOVRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID ORDER BY SEQUENCIAL_CONFIG_BOLETO"));
            campos->ParamByName(QStringLiteral("ID"))->SetAsFloat(idTipoCodBarOrigem);
            campos->Open();
            auto insere = NovaConsulta(QStringLiteral(
                "INSERT INTO NOVRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
                "VALUES (:SEQ, :TIPO_CODBAR, :BANCO, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)"));
            for (campos->First(); !campos->Eof(); campos->Next()) {
                insere->ParamByName(QStringLiteral("SEQ"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_CONFIG_BOLETO")));
                insere->ParamByName(QStringLiteral("TIPO_CODBAR"))->SetAsFloat(novo);
                insere->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(destino);
                // The parameter names equal the column names, which lets one loop carry the values
                // across, nulls included.
                for (const char *c : {"ORDEM", "DESCRICAO", "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO"})
                    insere->ParamByName(QString::fromLatin1(c))->SetValue(campo(campos.get(), c)->Value());
                insere->ExecSQL();
            }
        }
        unidade.confirma();
    } catch (const std::exception &e) {
        // Undone before the message appears, so the transaction doesn't stay open while the user
        // reads it. The error ends here, and the caller sees a normal return.
        unidade.desfaz();
        // The application's own exceptions carry their text in Message(); others give what(),
        // which is read as UTF-8.
        const auto *erro = dynamic_cast<const Exception *>(&e);
        MessageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\n\n") + (erro ? erro->Message() : QString::fromUtf8(e.what())),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
    }
}
