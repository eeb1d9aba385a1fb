/*
 * Lists cargo manifests by company and situation, and edits one manifest with its invoice items.
 * The two forms share one query: the editor binds its fields to the list's data source, so what is
 * typed lands directly in the list's current row. A freight bill's number is resolved to its key,
 * and the bill's text of invoice numbers is parsed and turned into item rows inside one unit of
 * work. While the editor runs, it reaches the list through a global pointer to learn the company
 * and to refresh the rows on closing. A manifest can also be started straight from the freight
 * bill list, which preselects the company and the bill.
 */
#include "transport/freight/U_ManifestoCarga.h"

#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Does not own the form: NovoManifestoFrete points it at a form held by a unique_ptr and sets it
// back to null on every way out. The editor takes null to mean that no list is behind it.
TF_ManifestoCarga *F_ManifestoCarga = nullptr;
TF_ManifestoCargaDetalhe *F_ManifestoCargaDetalhe = nullptr;

namespace {

// InsertSQL pairs this list with its VALUES by position, so a column added or moved here needs the
// same change there. Joined columns such as NUMERO_CTRC and REMETENTE are left out because they
// belong to other tables.
const QString kColunas = QStringLiteral(
    "ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO, SITUACAO, USUARIO_EMISSAO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, "
    "MOTIVO_CANCELAMENTO, USUARIO_REEMISSAO, OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA");

// The freight bills of the manifest's company, newest first.
const QString kPesquisaFrete = QStringLiteral(
    "SELECT /*PRG# 14960*/ F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", F.DATA_EMISSAO \"Data Emissão\", R.NOME \"Remetente\",\n"
    "       D.NOME \"Destinatário\", F.PESO_FRETE \"Peso Frete\", F.VALOR_TOTAL \"Valor Total\",\n"
    "       CASE WHEN F.QUEMPAGA = 0 THEN 'Pago' ELSE 'A Pagar' END \"Situção\"\n"
    "  FROM NOVRA_PEC.FRETE_CTRC F\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
    " WHERE F.CODIGO_EMPRESA = %1\n"
    " ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC");

// The invoice numbers of a bill's list, as numbers: anything else in the text is passed over.
QStringList numerosNotas(const QString &notas)
{
    // Splits on commas, trims, and keeps whole numbers once each in order of appearance. For
    // example "123, 0123, abc, 45" gives 123 and 45: 0123 reads as 123 again and abc fails to
    // convert. An empty text gives an empty list, which CarregaNotas reports to the user.
    QStringList numeros;
    for (const QString &parte : notas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = parte.trimmed().toLongLong(&ok);
        if (ok && !numeros.contains(QString::number(n)))
            numeros << QString::number(n);
    }
    return numeros;
}

}  // namespace

TF_ManifestoCarga::TF_ManifestoCarga(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_ManifestoCarga"));
    SetCaption(QStringLiteral("Emissão de Manifesto Carga "));
    Q_ManifestoCarga = new TQuery(this);
    Q_ManifestoCarga->setObjectName(QStringLiteral("Q_ManifestoCarga"));
    Q_ManifestoCarga->SetDatabaseName(QStringLiteral("Data_Base"));
    // The bill and both parties come by left joins, so a manifest not yet linked to a bill still
    // shows, with those columns empty. NUMERO_CTRC is what the user sees and types; ID_FRETE_CTRC
    // is what the manifest stores.
    Q_ManifestoCarga->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 14960*/ M.ID_MANIFESTO_CARGA, M.NUMERO_MANIFESTO, M.DATA_EMISSAO, M.SITUACAO, M.USUARIO_EMISSAO,\n"
        "       M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.MOTIVO_CANCELAMENTO, M.USUARIO_REEMISSAO, M.OBSERVACAO,\n"
        "       M.ID_FRETE_CTRC, M.CODIGO_EMPRESA, F.NUMERO_CTRC, F.VALOR_TOTAL, R.NOME REMETENTE, D.NOME DESTINATARIO\n"
        "  FROM NOVRA_PEC.MANIFESTO_CARGA M\n"
        "  LEFT JOIN NOVRA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
        " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND M.SITUACAO IN (:Geradas, :Impressos, :Cancelados)\n"
        " ORDER BY M.NUMERO_MANIFESTO"));
    // The query joins several tables, so changes are held in the cache and written by the
    // statements of the update object, which touch MANIFESTO_CARGA alone.
    Q_ManifestoCarga->SetCachedUpdates(true);
    UPD_ManifestoCarga = new TUpdateSQL(this);
    UPD_ManifestoCarga->InsertSQL.SetText(QStringLiteral("INSERT /*PRG# 14960*/ INTO NOVRA_PEC.MANIFESTO_CARGA (") + kColunas +
                                          QStringLiteral(")\nVALUES (:ID_MANIFESTO_CARGA, :NUMERO_MANIFESTO, TRUNC(:DATA_EMISSAO), :SITUACAO, :USUARIO_EMISSAO, "
                                                         ":USUARIO_CANCELAMENTO, :DATA_CANCELAMENTO, :MOTIVO_CANCELAMENTO, :USUARIO_REEMISSAO, "
                                                         "UPPER(:OBSERVACAO), :ID_FRETE_CTRC, :CODIGO_EMPRESA)"));
    // The OLD_ parameter carries the key as it was read, so the row is found even if the key field
    // was changed. TRUNC drops the time of day from the issue date, and UPPER is applied to the
    // observation on every save, as in the insert.
    UPD_ManifestoCarga->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG# 14960*/ NOVRA_PEC.MANIFESTO_CARGA SET ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA, NUMERO_MANIFESTO = :NUMERO_MANIFESTO,\n"
        "       DATA_EMISSAO = TRUNC(:DATA_EMISSAO), SITUACAO = :SITUACAO, USUARIO_EMISSAO = :USUARIO_EMISSAO,\n"
        "       USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO, DATA_CANCELAMENTO = :DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO,\n"
        "       USUARIO_REEMISSAO = :USUARIO_REEMISSAO, OBSERVACAO = UPPER(:OBSERVACAO), ID_FRETE_CTRC = :ID_FRETE_CTRC,\n"
        "       CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA"));
    UPD_ManifestoCarga->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG# 14960*/ FROM NOVRA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA"));
    Q_ManifestoCarga->SetUpdateObject(UPD_ManifestoCarga);
    // The format is set after each opening, when the fields exist; FindField lets a result without
    // the column pass. The amount shows thousands separators and two decimals.
    Q_ManifestoCarga->AfterOpen = [](TDataSet *ds) {
        if (TField *f = ds->FindField(QStringLiteral("VALOR_TOTAL")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    // The two handlers divide the work on a new row: the key and the bill link are filled in at
    // insertion, the situation, company and user just before posting.
    Q_ManifestoCarga->AfterInsert = [this](TDataSet *ds) { Q_ManifestoCargaAfterInsert(ds); };
    Q_ManifestoCarga->BeforePost = [this](TDataSet *ds) { Q_ManifestoCargaBeforePost(ds); };
    DS_ManifestoCarga = new TDataSource(this);
    DS_ManifestoCarga->SetDataSet(Q_ManifestoCarga);

    // Offers only the companies for which PERMISSAO_EMPRESA returns 1. The query is not opened
    // here; NovoManifestoFrete opens it before it reloads the combo box.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"),
                          QStringLiteral("SELECT /*PRG# 14960*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM NOVRA_FIS.EMPRESA E\n"
                                         " WHERE NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY E.CODIGO_EMPRESA"));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")));
    DBLookupComboBox1 = new TDBLookupComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->ListSource = DS_Empresa;
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox1->setMinimumWidth(260);
    filtro->addWidget(DBLookupComboBox1);
    cbGeradas = new TCheckBox(Panel_Client, QStringLiteral("Geradas"));
    cbGeradas->setObjectName(QStringLiteral("cbGeradas"));
    // Only the generated manifests are ticked at the start. The click handlers are attached
    // further down, so setting this tick cannot run the query while the form is still being built.
    cbGeradas->SetChecked(true);
    cbImpressos = new TCheckBox(Panel_Client, QStringLiteral("Impressos"));
    cbImpressos->setObjectName(QStringLiteral("cbImpressos"));
    cbCancelados = new TCheckBox(Panel_Client, QStringLiteral("Cancelados"));
    cbCancelados->setObjectName(QStringLiteral("cbCancelados"));
    for (TCheckBox *c : {cbGeradas, cbImpressos, cbCancelados}) {
        filtro->addWidget(c);
        c->OnClick = [this](QObject *) { Atualizar(); };
    }
    filtro->addStretch(1);
    corpo->addLayout(filtro);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_ManifestoCarga);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_MANIFESTO"), QStringLiteral("Número"), 70);
    DBGrid1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_CTRC"), QStringLiteral("Frete CTRC"), 80);
    DBGrid1->AddColumn(QStringLiteral("REMETENTE"), QStringLiteral("Remetente"), 200);
    DBGrid1->AddColumn(QStringLiteral("DESTINATARIO"), QStringLiteral("Destinatário"), 200);
    DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 90);
    corpo->addWidget(DBGrid1, 1);
    resize(900, 480);
}

void TF_ManifestoCarga::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    // The base form's work goes through MainTable, and B_NovoClick hands the same query to the
    // editor.
    MainTable = Q_ManifestoCarga;
}

// Returns 0 when no company is chosen. empresaManifesto relies on that 0 to fall back on the
// company stored in the record.
double TF_ManifestoCarga::Empresa() const
{
    const QVariant v = DBLookupComboBox1->KeyValue();
    return v.isNull() ? 0 : v.toDouble();
}

// Closes the query, sets the filters again and reopens it. Each ticked box contributes its letter,
// so Geradas and Cancelados together pass G and C. The company must already be selected in the
// combo box, since it is read here on every call.
void TF_ManifestoCarga::Atualizar()
{
    Q_ManifestoCarga->Close();
    Q_ManifestoCarga->ParamByName(QStringLiteral("Geradas"))->SetAsString(cbGeradas->Checked() ? QStringLiteral("G") : QString());
    Q_ManifestoCarga->ParamByName(QStringLiteral("Impressos"))->SetAsString(cbImpressos->Checked() ? QStringLiteral("I") : QString());
    Q_ManifestoCarga->ParamByName(QStringLiteral("Cancelados"))->SetAsString(cbCancelados->Checked() ? QStringLiteral("C") : QString());
    Q_ManifestoCarga->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Empresa());
    Q_ManifestoCarga->Open();
}

// Runs for each inserted row. The key is drawn from the sequence at once, because the editor needs
// it to open the items before the manifest is saved. The bill is filled in only when the form was
// started from the freight list and that list stands on a bill.
void TF_ManifestoCarga::Q_ManifestoCargaAfterInsert(TDataSet *ds)
{
    ds->FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_PEC.SQ_MANIFESTO_CARGA")));
    if (!frete || !F_Fretes_CTRC || F_Fretes_CTRC->FreteAtual() == 0)
        return;
    // The bill the list stands on, shown by number and linked by its key.
    TQuery *fretes = F_Fretes_CTRC->Q_Fretes;
    ds->FieldByName(QStringLiteral("NUMERO_CTRC"))->SetValue(fretes->FieldByName(QStringLiteral("NUMERO_CTRC"))->Value());
    ds->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsFloat(F_Fretes_CTRC->FreteAtual());
}

void TF_ManifestoCarga::Q_ManifestoCargaBeforePost(TDataSet *ds)
{
    // Edits of existing rows pass through untouched, so a later change keeps the original user,
    // company and situation. A new row without a key is left alone as well.
    if (ds->State() != TDataSetState::dsInsert || ds->FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->IsNull())
        return;
    ds->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("G"));
    ds->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Empresa());
    ds->FieldByName(QStringLiteral("USUARIO_EMISSAO"))->SetAsString(UsuarioBanco());
}

// Opens the editor on the list's own query. LigaManifesto has to come before NovoRegistro so that
// the fields are already bound when the new record appears.
void TF_ManifestoCarga::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    std::unique_ptr<TF_ManifestoCargaDetalhe> detalhe(CreateForm<TF_ManifestoCargaDetalhe>(this));
    F_ManifestoCargaDetalhe = detalhe.get();
    detalhe->LigaManifesto(DS_ManifestoCarga);
    try {
        detalhe->NovoRegistro(MainTable);
    } catch (...) {
        // The form dies with the unique_ptr when this function is left, so the global is cleared
        // on the exception path as well as on the normal one; otherwise it would point at a
        // destroyed form.
        F_ManifestoCargaDetalhe = nullptr;
        throw;
    }
    F_ManifestoCargaDetalhe = nullptr;
}

// Starts a new manifest for the bill the freight list stands on. The list form made here supplies
// the query and the company to the editor, and is destroyed when the function returns.
void NovoManifestoFrete(TF_Fretes_CTRC *lista)
{
    std::unique_ptr<TF_ManifestoCarga> f(CreateForm<TF_ManifestoCarga>(lista));
    F_ManifestoCarga = f.get();
    try {
        f->Q_Empresa->Close();
        f->Q_ManifestoCarga->Close();
        // The order matters: the companies must be loaded before one can be selected, and the
        // selection must stand before Atualizar, which filters by it.
        f->Q_Empresa->Open();
        f->DBLookupComboBox1->reloadList();
        f->DBLookupComboBox1->SetKeyValue(lista->EmpresaSelecionada());
        f->Atualizar();
        // Set before B_NovoClick because Q_ManifestoCargaAfterInsert looks at this flag to decide
        // whether to copy the current bill into the new row.
        f->frete = true;
        f->B_NovoClick(f->B_Novo);
    } catch (...) {
        F_ManifestoCarga = nullptr;
        throw;
    }
    F_ManifestoCarga = nullptr;
}

// ---------------------------------------------------------------------------------------------

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_ManifestoCargaDetalhe"));
    SetCaption(QStringLiteral("Manifesto Carga Detalhe"));
    auto *grade = new QGridLayout(Panel_Client);
    auto edit = [this](const char *nome) {
        auto *e = new TDBEdit(Panel_Client);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edNumeroManifesto = edit("edNumeroManifesto");
    edDataEmissao = new TDBDateEdit(Panel_Client);
    edDataEmissao->setObjectName(QStringLiteral("edDataEmissao"));
    edObservacao = edit("edObservacao");
    edFrete = edit("edFrete");
    b_PesquisaFrete = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    b_PesquisaFrete->setObjectName(QStringLiteral("b_PesquisaFrete"));
    b_PesquisaFrete->setToolTip(QStringLiteral("Pesquisa o frete (F3)"));
    b_CarregaNotas = new TSpeedButton(Panel_Client, QStringLiteral("Carrega Notas (F8)"));
    b_CarregaNotas->setObjectName(QStringLiteral("b_CarregaNotas"));
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Número Manifesto")), 0, 0);
    grade->addWidget(edNumeroManifesto, 0, 1);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Data Emissão")), 0, 2);
    grade->addWidget(edDataEmissao, 0, 3);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Observação")), 1, 0);
    grade->addWidget(edObservacao, 1, 1, 1, 4);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Frete CTRC")), 2, 0);
    grade->addWidget(edFrete, 2, 1);
    grade->addWidget(b_PesquisaFrete, 2, 2);
    grade->addWidget(b_CarregaNotas, 2, 3);

    Q_ManifestoCargaItem = new TQuery(this);
    Q_ManifestoCargaItem->setObjectName(QStringLiteral("Q_ManifestoCargaItem"));
    Q_ManifestoCargaItem->SetDatabaseName(QStringLiteral("Data_Base"));
    // The invoice number and the client's name are joined in for the grid and are not stored with
    // the item. An invoice whose client is not found still shows, with an empty name.
    Q_ManifestoCargaItem->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 14960*/ I.ID_ITEM_MANIFESTO_CARGA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA, I.ID_MANIFESTO_CARGA, N.NOTA_SAIDA, C.RAZAO_SOCIAL\n"
        "  FROM NOVRA_PEC.ITEM_MANIFESTO_CARGA I\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA\n"
        " ORDER BY N.NOTA_SAIDA"));
    // The same arrangement as for the manifests: cached changes written by the update object's own
    // statements, against ITEM_MANIFESTO_CARGA alone.
    Q_ManifestoCargaItem->SetCachedUpdates(true);
    UPD_ManifestoCargaItem = new TUpdateSQL(this);
    UPD_ManifestoCargaItem->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG# 14960*/ INTO NOVRA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, ID_MANIFESTO_CARGA)\n"
        "VALUES (:ID_ITEM_MANIFESTO_CARGA, :SEQUENCIAL_NOTA_SAIDA, :VALOR_NOTA, :ID_MANIFESTO_CARGA)"));
    UPD_ManifestoCargaItem->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG# 14960*/ NOVRA_PEC.ITEM_MANIFESTO_CARGA SET ID_ITEM_MANIFESTO_CARGA = :ID_ITEM_MANIFESTO_CARGA,\n"
        "       SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA = :VALOR_NOTA, ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA\n"
        " WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA"));
    UPD_ManifestoCargaItem->DeleteSQL.SetText(QStringLiteral(
        "DELETE /*PRG# 14960*/ FROM NOVRA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA"));
    Q_ManifestoCargaItem->SetUpdateObject(UPD_ManifestoCargaItem);
    Q_ManifestoCargaItem->AfterOpen = [](TDataSet *ds) {
        if (TField *f = ds->FindField(QStringLiteral("VALOR_NOTA")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_ManifestoCargaItem = new TDataSource(this);
    DS_ManifestoCargaItem->SetDataSet(Q_ManifestoCargaItem);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_ManifestoCargaItem);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_NOTA"), QStringLiteral("Valor Total"), 100);
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente"), 320);
    grade->addWidget(DBGrid1, 3, 0, 1, 5);
    b_ExcluiItem = new TSpeedButton(Panel_Client, QStringLiteral("&Exclui"));
    b_ExcluiItem->setObjectName(QStringLiteral("b_ExcluiItem"));
    grade->addWidget(b_ExcluiItem, 4, 0);
    grade->setRowStretch(3, 1);
    grade->setColumnStretch(4, 1);

    // The observation is kept in upper case as it is typed.
    edObservacao->OnKeyPress = [](QObject *, QChar &key) {
        // Only the plain letters a to z are raised here. A typed "ç" stays as it is on screen and
        // meets the UPPER of the manifest's SQL when the record is saved.
        if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
            key = key.toUpper();
    };
    edFrete->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3) {
            key = 0;
            b_PesquisaFrete->Click();
        }
    };
    // Leaving the field resolves the typed number to the bill's key, so the link follows what the
    // user sees. F3 reaches the same lookup through the search button.
    edFrete->OnExit = [this](QObject *) { ConsultaFrete(); };
    b_PesquisaFrete->OnClick = [this](QObject *) { PesquisaFrete(); };
    b_CarregaNotas->OnClick = [this](QObject *) { CarregaNotas(); };
    b_ExcluiItem->OnClick = [this](QObject *) { ExcluiItem(); };
    FirstTabField = edNumeroManifesto;
    resize(760, 460);
}

// Binds the fields to the caller's data source rather than to a query of the editor, which makes
// the list's current row the record being edited.
void TF_ManifestoCargaDetalhe::LigaManifesto(TDataSource *fonte)
{
    const std::pair<TDBEdit *, const char *> campos[] = {
        {edNumeroManifesto, "NUMERO_MANIFESTO"}, {edObservacao, "OBSERVACAO"}, {edFrete, "NUMERO_CTRC"}};
    for (const auto &c : campos) {
        c.first->SetDataSource(fonte);
        c.first->SetDataField(QString::fromLatin1(c.second));
    }
    edDataEmissao->SetDataSource(fonte);
    edDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
}

void TF_ManifestoCargaDetalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    if (MainTable->State() == TDataSetState::dsInsert) {
        // Proposes one more than the highest number in the whole table, whatever the company: 41
        // gives 42, and an empty table gives 1 through the NVL.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ NVL(MAX(NUMERO_MANIFESTO), 0) + 1 NUMERO FROM NOVRA_PEC.MANIFESTO_CARGA"));
        q->Open();
        MainTable->FieldByName(QStringLiteral("NUMERO_MANIFESTO"))->SetAsFloat(q->FieldByName(QStringLiteral("NUMERO"))->AsFloat());
    }
    ReabreItens();
    // A missing issue date becomes today at midnight, matching the TRUNC in the SQL. A browsed
    // record must enter edit state before a field can be set; a new one is already in insert
    // state.
    if (MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull()) {
        if (MainTable->State() == TDataSetState::dsBrowse)
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
}

// The list is queried again after closing because the sender, recipient and total are joined
// columns: a bill linked in the editor brings them in only on a fresh read.
void TF_ManifestoCargaDetalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    Q_ManifestoCargaItem->Close();
    if (F_ManifestoCarga)
        F_ManifestoCarga->Atualizar();
}

void TF_ManifestoCargaDetalhe::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_DetailGrid2::FormKeyDown(key, shift);
    if (key == 119) {  // F8
        // Zeroing the key marks it as handled, so F8 is not processed further.
        key = 0;
        b_CarregaNotas->Click();
    }
}

// Asks the list first because a new record has no company until it is posted. With company 3
// selected the answer is 3; with none selected, a record stored under company 2 gives 2.
double TF_ManifestoCargaDetalhe::empresaManifesto() const
{
    if (F_ManifestoCarga && F_ManifestoCarga->Empresa() != 0)
        return F_ManifestoCarga->Empresa();
    return MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

// Reads the items of the manifest now current in MainTable. It has to be called again whenever
// items are written outside this query, as CarregaNotas does.
void TF_ManifestoCargaDetalhe::ReabreItens()
{
    Q_ManifestoCargaItem->Close();
    Q_ManifestoCargaItem->ParamByName(QStringLiteral("ID_MANIFESTO_CARGA"))->SetValue(MainTable->FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->Value());
    Q_ManifestoCargaItem->Open();
}

void TF_ManifestoCargaDetalhe::PesquisaFrete()
{
    // The search takes finished SQL text, so the company is written into it. The cast to an
    // integer keeps the digits whole: a double such as 1234567 would otherwise be formatted as
    // 1.23457e+06.
    const QVariant numero =
        F_PesquisaGlobal2->Open(kPesquisaFrete.arg(QString::number(qlonglong(empresaManifesto()))), 2, 2, 3, pgWordSearch);
    if (numero.isNull())
        return;
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    // The search hands back the bill's number, not its key, so ConsultaFrete must follow to set
    // the link and read the invoice list.
    MainTable->FieldByName(QStringLiteral("NUMERO_CTRC"))->SetValue(numero);
    ConsultaFrete();
}

// Looks up the bill by number within the manifest's company, keeps its invoice text in notas and
// stores its key in the manifest. A number that is not found clears both, so an old link never
// stays beside a new number.
void TF_ManifestoCargaDetalhe::ConsultaFrete()
{
    TField *numero = MainTable->FieldByName(QStringLiteral("NUMERO_CTRC"));
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ NOTAS_MANIFESTO, ID_FRETE_CTRC FROM NOVRA_PEC.FRETE_CTRC\n"
                                         " WHERE NUMERO_CTRC = :NUMERO_CTRC AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // An empty number is bound as null, which equals nothing in SQL; the query then returns no row
    // and the link is cleared.
    q->ParamByName(QStringLiteral("NUMERO_CTRC"))->SetValue(numero->IsNull() ? QVariant() : QVariant(numero->AsFloat()));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaManifesto());
    q->Open();
    // Refreshed before the early return below, so CarregaNotas gets the invoice list even when the
    // link itself has not changed.
    notas = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("NOTAS_MANIFESTO"))->AsString();
    const QVariant id = q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
    TField *ligado = MainTable->FieldByName(QStringLiteral("ID_FRETE_CTRC"));
    // Without this test, merely leaving the field would put an unchanged record into edit state.
    // Link 10 and lookup 10 return here; link 10 and no bill found go on and clear the link.
    if (ligado->Value() == id && ligado->IsNull() == id.isNull())
        return;
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    ligado->SetValue(id);
}

// Saves the manifest and adds the linked bill's invoices as items, all in one unit of work. The
// unit is confirmed as the last step, so an exception on the way leaves the block without
// confirming.
void TF_ManifestoCargaDetalhe::CarregaNotas()
{
    TWaitCursor espera;
    TDatabase *db = MainTable->database();
    QStringList numeros;
    {
        UnidadeTrabalho unidade(db, QStringLiteral("manifesto_notas"));
        ExecutaOnExit();
        // The invoice text is kept only in memory, not in the manifest. This lookup fills it even
        // when an existing manifest was opened and its bill field never touched.
        ConsultaFrete();
        // The manifest is saved before its items because they carry its key. A new manifest also
        // receives its situation G only on posting, and the test below depends on it.
        Grava();
        MainTable->Edit();
        numeros = numerosNotas(notas);
        // Only a manifest still in situation G takes new items. A printed or cancelled one keeps
        // what it has, and its items are simply read again.
        if (!numeros.isEmpty() && MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("G")) {
            // Invoices of the bill's own company only, each once in the manifest.
            QStringList binds;
            // One bind per number: three invoices give ":N0, :N1, :N2". The loop that sets the
            // values builds the same names without the colon, so the two must stay in step.
            for (int i = 0; i < numeros.size(); ++i)
                binds << QStringLiteral(":N%1").arg(i);
            // The NOT EXISTS makes the loading repeatable: with invoices 101 and 102, the first
            // press adds two items and the second adds none. Numbers with no invoice in the bill's
            // company return no row and are passed over.
            auto q = NovaConsulta(QStringLiteral(
                "SELECT /*PRG# 14960*/ N.SEQUENCIAL_NOTA_SAIDA, N.VALOR_TOTAL\n"
                "  FROM NOVRA_MAT.NOTA_SAIDA N\n"
                "  JOIN NOVRA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = :ID_FRETE_CTRC AND N.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
                " WHERE N.NOTA_SAIDA IN (%1)\n"
                "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.ITEM_MANIFESTO_CARGA I\n"
                "                    WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
                " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA")
                                      .arg(binds.join(QStringLiteral(", "))));
            q->ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(MainTable->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value());
            q->ParamByName(QStringLiteral("ID_MANIFESTO_CARGA"))->SetValue(MainTable->FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->Value());
            for (int i = 0; i < numeros.size(); ++i)
                q->ParamByName(QStringLiteral("N%1").arg(i))->SetAsFloat(numeros[i].toDouble());
            q->Open();
            for (; !q->Eof(); q->Next()) {
                auto ins = NovaConsulta(QStringLiteral(
                    "INSERT /*PRG# 14960*/ INTO NOVRA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, ID_MANIFESTO_CARGA)\n"
                    "VALUES (:ID_ITEM_MANIFESTO_CARGA, :SEQUENCIAL_NOTA_SAIDA, :VALOR_NOTA, :ID_MANIFESTO_CARGA)"));
                ins->ParamByName(QStringLiteral("ID_ITEM_MANIFESTO_CARGA"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_PEC.SQ_ITEM_MANIFESTO_CARGA")));
                ins->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
                // The invoice total is copied into the item, so the manifest keeps the value as it
                // stood when the invoices were loaded.
                ins->ParamByName(QStringLiteral("VALOR_NOTA"))->SetValue(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
                ins->ParamByName(QStringLiteral("ID_MANIFESTO_CARGA"))->SetValue(MainTable->FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->Value());
                ins->ExecSQL();
            }
        }
        unidade.confirma();
    }
    // Shown after the block has ended, so the unit of work is not held open while the user reads
    // the message. The manifest itself has been saved by then, even though it received no items.
    if (numeros.isEmpty()) {
        MessageBox(QStringLiteral("Nenhuma Nota Fiscal Encontrada para o Frete Informado!"), Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The items were inserted by separate statements, so the grid's query does not know of them
    // until it is reopened.
    ReabreItens();
}

void TF_ManifestoCargaDetalhe::ExcluiItem()
{
    if (!Q_ManifestoCargaItem->Active() || Q_ManifestoCargaItem->IsEmpty())
        return;
    // The base's deletion works on the query it is given and keeps it as its own: the manifest
    // stays the editor's query.
    TQuery *manifesto = MainTable;
    TQuery *itens = Q_ManifestoCargaItem;
    // MainTable is put back on both ways out because the rest of the editor takes it for the
    // manifest. Left on the items, ConsultaFrete would look for NUMERO_CTRC in a query that does
    // not have it.
    try {
        ExcluiRegistro(itens);
    } catch (...) {
        MainTable = manifesto;
        throw;
    }
    MainTable = manifesto;
}
