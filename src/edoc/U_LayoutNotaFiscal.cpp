/*
 * Maintains named print layouts for fiscal notes: a list of rows, an editor for one row and a
 * designer that shows the row's report template as plain text. The list creates the editor in
 * FormCreate and hands it MainTable for new, changed and deleted rows. From the editor,
 * B_AbrirArquivoClick leads to DesignReport, which loads the template into CurrentReport, and
 * DesignerClose tests and writes the text when the designer closes. A template is found by
 * DESCRICAO but written back by the row's id. The list form also sets the default paper form of a
 * chosen printer.
 */
#include "edoc/U_LayoutNotaFiscal.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "print/PageDocument.h"
#include "print/PaperForms.h"
#include "print/Report.h"
#include "print/ReportTemplate.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/cxGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

// Each destructor clears its pointer only when it points to the object being destroyed, so a newer
// form's pointer survives the end of an older one.
TF_LayoutNotaFiscal *F_LayoutNotaFiscal = nullptr;
TF_LayoutNotaFiscalDetalhe *F_LayoutNotaFiscalDetalhe = nullptr;

namespace {

// The names under which templates reach their data. AtualizaQuerysReport creates a data source for
// each as a direct child of the editor; a name created there but missing here would be neither
// freed nor offered to the templates.
const char *kFontesDados[] = {"RBpp_NotaFiscal", "RBpp_ItemNota", "RBpp_Imprime_Comprovante_Retencao"};

// Null when there is no data module; callers then leave out the transaction handling.
TDatabase *baseDados() { return DataModule_Library ? DataModule_Library->Database1 : nullptr; }

}  // namespace

// ---- List ----

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    SetCaption(QStringLiteral("Layout Nota Fiscal"));
    B_Localiza->hide();
    B_Print->hide();
    Imprime1->setVisible(false);
    B_Pesquisa_Principal->hide();

    // The LAYOUT column is absent here and from the insert and update below, so saving the row's
    // description does not touch the template, which the designer writes with its own statement.
    MainTable->SQL.SetText(QStringLiteral("SELECT /*PRG#4235*/ L.ID_LAYOUT_NOTA_FISCAL, L.DESCRICAO FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL L"));
    UPD_MainTable->InsertSQL.SetText(QStringLiteral("INSERT /*PRG#4235*/ INTO NOVRA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO)\n"
                                                    "VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)"));
    UPD_MainTable->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG#4235*/ NOVRA_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO\n"
                                                    " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL"));
    UPD_MainTable->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG#4235*/ FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL"));
    MainTable->AfterInsert = [this](TDataSet *ds) { MainTableAfterInsert(ds); };

    auto *l = new QVBoxLayout(Panel_Client);
    auto *grade = new TcxGrid(Panel_Client);
    grade->setObjectName(QStringLiteral("cxGrid1"));
    cxGridTV = grade->AddView();
    cxGridTV->setObjectName(QStringLiteral("cxGridTV"));
    cxGridTV->SetDataSource(DS_MainTable);
    cxGridTV->ReadOnly = true;
    cxGridTV->AddColumn(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), QStringLiteral("Código"), 80);
    cxGridTV->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360);
    cxGridTV->ColumnsChanged();
    // A double click stands for the change button and so does nothing while that button is
    // disabled.
    cxGridTV->OnDblClick = [this](QObject *) {
        if (B_Altera->isEnabled())
            B_AlteraClick(B_Altera);
    };
    l->addWidget(grade, 1);

    // The paper form the layouts print on: the printer and its forms (the print server's).
    TFormBuilder papel(new TGroupBox(Panel_Client, QStringLiteral("Formulário")));
    papel.Container()->setObjectName(QStringLiteral("GB_Formulario"));
    papel.Rotulo(QStringLiteral("Impressora"));
    CB_Impressora = papel.Poe(new TComboBox(papel.Container()), 2);
    CB_Impressora->setObjectName(QStringLiteral("CB_Impressora"));
    // Editable, so that a printer missing from the system's list can be typed in.
    CB_Impressora->setEditable(true);
    papel.Rotulo(QStringLiteral("Formulário"));
    CB_Formulario = papel.Poe(new TComboBox(papel.Container()), 2);
    CB_Formulario->setObjectName(QStringLiteral("CB_Formulario"));
    B_DefineFormulario = papel.Botao(QStringLiteral("&Define Formulário"), "B_DefineFormulario",
                                     QStringLiteral("Torna o formulário o papel padrão da impressora"));
    CB_Impressora->OnChange = [this](QObject *s) { CB_ImpressoraChange(s); };
    // This signal also reports typed text and text set by code. The handler may therefore run more
    // than once for a change, which does no harm since it just reads the printer's forms again.
    connect(CB_Impressora, &QComboBox::currentTextChanged, this, [this] { CB_ImpressoraChange(CB_Impressora); });
    B_DefineFormulario->OnClick = [this](QObject *s) { B_DefineFormularioClick(s); };
    l->addWidget(papel.Container());
    resize(640, 460);
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal()
{
    // The editor lives as long as the list.
    if (F_LayoutNotaFiscalDetalhe && F_LayoutNotaFiscalDetalhe->parent() == this) {
        // The parent test leaves an editor owned by another form alone. Deleting here, and not
        // through Qt's clean-up of children, ends the editor before the list's base classes are
        // torn down.
        delete F_LayoutNotaFiscalDetalhe;
        F_LayoutNotaFiscalDetalhe = nullptr;
    }
    if (F_LayoutNotaFiscal == this)
        F_LayoutNotaFiscal = nullptr;
}

void TF_LayoutNotaFiscal::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // Keeps a single editor: one left by an earlier list goes first. Deleting null is allowed, so
    // the first list needs no test.
    delete F_LayoutNotaFiscalDetalhe;
    F_LayoutNotaFiscalDetalhe = CreateForm<TF_LayoutNotaFiscalDetalhe>(this);
    // Without a window flag, a widget with a parent is drawn inside it; Qt::Dialog makes the
    // editor a window of its own.
    F_LayoutNotaFiscalDetalhe->setWindowFlags(Qt::Dialog);
}

// Reopens the table so that the list shows the current rows, then fills the printer box. A
// PrinterName that is already set wins over the system's default printer.
void TF_LayoutNotaFiscal::FormShow()
{
    TF_EntryGrid5::FormShow();
    MainTable->Close();
    MainTable->Open();
    Ativa_Desativa_Botoes();
    QStringList impressoras = prn::printerNames();
    const QString padrao = PrinterName.trimmed().isEmpty() ? prn::defaultPrinterName() : PrinterName.trimmed();
    // A printer the system does not list, such as one typed in earlier, is put first so that it
    // can still be selected.
    if (!padrao.isEmpty() && !impressoras.contains(padrao))
        impressoras.prepend(padrao);
    CB_Impressora->SetItems(impressoras);
    CB_Impressora->setCurrentText(padrao);
    // Called directly because setCurrentText emits nothing when the text is already the same, and
    // the paper forms would then not be loaded.
    CB_ImpressoraChange(CB_Impressora);
}

// The key is drawn as soon as the row is inserted, not when it is saved, so the editor can show it
// at once. A cancelled insert leaves a gap in the sequence.
void TF_LayoutNotaFiscal::MainTableAfterInsert(TDataSet *)
{
    MainTable->FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_LAYOUT_NOTA_FISCAL")));
}

void TF_LayoutNotaFiscal::B_NovoClick(QObject *s)
{
    TF_EntryGrid5::B_NovoClick(s);
    // The editor receives the list's own dataset, so both forms work on the same current row and
    // the same edit state.
    F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable);
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::B_AlteraClick(QObject *s)
{
    TF_EntryGrid5::B_AlteraClick(s);
    // An empty list has no current row to hand over, so the editor is not called.
    if (MainTable->IsEmpty())
        return;
    F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(QObject *s)
{
    TF_EntryGrid5::B_ExcluiClick(s);
    if (MainTable->IsEmpty())
        return;
    F_LayoutNotaFiscalDetalhe->ExcluiRegistro(MainTable, true, 0);
    Ativa_Desativa_Botoes();
}

// PrinterName follows the box at once because SetFormToPrinter and SetCustomForm act on it. The
// second box is then filled with that printer's forms, with the one in use selected; it shows no
// choice (-1) when the printer has none selected or the name is not among its forms.
void TF_LayoutNotaFiscal::CB_ImpressoraChange(QObject *)
{
    PrinterName = CB_Impressora->Text().trimmed();
    QStringList nomes;
    for (const prn::PaperForm &f : prn::printerForms(PrinterName))
        nomes << f.name;
    const QString atual = prn::selectedPaperForm(PrinterName).name;
    CB_Formulario->SetItems(nomes);
    CB_Formulario->SetItemIndex(atual.isEmpty() ? -1 : nomes.indexOf(atual));
}

void TF_LayoutNotaFiscal::B_DefineFormularioClick(QObject *)
{
    if (CB_Formulario->Text().isEmpty()) {
        MessageBox(QStringLiteral("Selecione o formulário da impressora! Por favor, verifique!"), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // Read again from the box, so that the form goes to the printer the user sees.
    PrinterName = CB_Impressora->Text().trimmed();
    // An Exception raised while setting the form becomes a message, and the dialog stays usable
    // for another choice.
    try {
        SetFormToPrinter(CB_Formulario->Text());
    } catch (const Exception &e) {
        MessageBox(e.Message(), Caption(), MB_OK | MB_ICONERROR);
    }
}

// ax is the width and ay the height. QSizeF gets millimetres: 21 by 28 becomes 210 by 280.
void TF_LayoutNotaFiscal::SetCustomForm(const QString &FormName, int ax, int ay)
{
    // Whole centimetres, as the print server takes them (thousandths of a millimetre: × 10000).
    prn::setCustomForm(PrinterName, FormName, QSizeF(ax * 10.0, ay * 10.0));
}

void TF_LayoutNotaFiscal::SetFormToPrinter(const QString &FormName) { prn::setDefaultForm(PrinterName, FormName); }

// ---- Designer ----

TF_GeradorRelatorios::TF_GeradorRelatorios(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RB_Designer"));
    SetCaption(QStringLiteral("Gerador de Relatórios"));
    auto *l = new QVBoxLayout(this);
    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(Texto, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *fecha = new TBitBtn(this, QStringLiteral("&Fechar"));
    fecha->setObjectName(QStringLiteral("B_Fechar"));
    // Closes through FormCloseQuery like the window's own close button, so unsaved text is asked
    // about either way.
    fecha->OnClick = [this](QObject *) { Close(); };
    botoes->addWidget(fecha);
    l->addLayout(botoes);
}

// Compares the whole text as UTF-8 bytes, so an edit that was typed and taken back counts as
// unchanged. Original must be set before the designer is shown.
bool TF_GeradorRelatorios::Modified() const { return Texto->toPlainText().toUtf8() != Original; }

// OnClose decides: false keeps the designer open with its text. Without a handler the window just
// closes.
void TF_GeradorRelatorios::FormCloseQuery(bool &canClose)
{
    canClose = !OnClose || OnClose();
}

// ---- Editor ----

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    SetCaption(QStringLiteral("Detalhes Layout Nota Fiscal"));
    DS_Principal = new TDataSource(this);
    DS_Principal->setObjectName(QStringLiteral("DS_Principal"));

    // The template of the row by its name; the designer writes only its LAYOUT, by the old key.
    ppQ_Reports = NovaQuery(this, QStringLiteral("ppQ_Reports"),
                            QStringLiteral("SELECT /*PRG#4235*/ L.ID_LAYOUT_NOTA_FISCAL, L.DESCRICAO, L.LAYOUT FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL L\n"
                                           " WHERE L.DESCRICAO = :NOME"));
    // Both queries start without SQL; AtualizaQuerysReport gives them the text of the workspace's
    // queries at each load.
    Q_NotaFiscal = NovaQuery(this, QStringLiteral("Q_NotaFiscal"), QString());
    Q_ItemNota = NovaQuery(this, QStringLiteral("Q_ItemNota"), QString());
    DS_NotaFiscal = new TDataSource(this);
    DS_NotaFiscal->setObjectName(QStringLiteral("DS_NotaFiscal"));
    DS_NotaFiscal->SetDataSet(Q_NotaFiscal);
    DS_ItemNota = new TDataSource(this);
    DS_ItemNota->setObjectName(QStringLiteral("DS_ItemNota"));
    DS_ItemNota->SetDataSet(Q_ItemNota);
    // The left joins keep the receipt even when no FORNECEDOR, PARAMETRO_RETENCAO_IVA or INDICE
    // row matches; the columns from that table are then null.
    Q_Imprime_Comprovante_Retencao = NovaQuery(
        this, QStringLiteral("Q_Imprime_Comprovante_Retencao"),
        QStringLiteral("SELECT /*PRG#4235*/ C.ID_RELACIONAMENTO_RETENCAO_IVA, C.NUMERO_COMPROVANTE_RETENCAO, C.DATA_PAGAMENTO_FATURA,\n"
                       "       TRUNC(C.DATA_CRIACAO) DATA_COMPROVANTE, C.VALOR_TRANSACAO, C.IVA_INCLUIDO, C.VALOR_TOTAL_TRANSACAO,\n"
                       "       C.VALOR_RETENCAO5, C.VALOR_RETENCAO10, C.VALOR_TOTAL_RETENCAO,\n"
                       "       NOVRA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(C.ID_RELACIONAMENTO_RETENCAO_IVA) NUMERO_TITULOS,\n"
                       "       NOVRA.EXTENSO_ESPANHOL(C.VALOR_TOTAL_RETENCAO, C.CODIGO_INDICE) VALOR_TOTAL_EXTENSO,\n"
                       "       F.RAZAO_SOCIAL, F.CGC, P.ID_LAYOUT_COMPROVANTE_RETENCAO, P.RETENCAO_ALIQUOTA_5, P.RETENCAO_ALIQUOTA_10, I.CIFRA\n"
                       "  FROM NOVRA_FIS.COMPROVANTE_RETENCAO_IVA C\n"
                       "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR\n"
                       "  LEFT JOIN NOVRA_FIS.PARAMETRO_RETENCAO_IVA P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                       "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE\n"
                       " WHERE C.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA"));
    DS_Imprime_Comprovante_Retencao = new TDataSource(this);
    DS_Imprime_Comprovante_Retencao->setObjectName(QStringLiteral("DS_Imprime_Comprovante_Retencao"));
    DS_Imprime_Comprovante_Retencao->SetDataSet(Q_Imprime_Comprovante_Retencao);

    TFormBuilder f(Panel_Client);
    f.Rotulo(QStringLiteral("Código"));
    DBText1 = f.Texto("DBText1", "ID_LAYOUT_NOTA_FISCAL");
    f.Linha();
    DBEditDescricao = f.Campo(QStringLiteral("Descrição"), "DBEditDescricao", "DESCRICAO", 320);
    // ppQ_Reports looks a template up by the exact name, so names that differ only in case would
    // count as different layouts; typing in capitals avoids that.
    DBEditDescricao->SetCharCase(TEditCharCase::ecUpperCase);
    DBEditDescricao->setMaxLength(40);
    f.Linha();
    TGroupBox *grupo = f.Grupo(QStringLiteral("Layout"), "GB_Layout", 2);
    auto *gl = new QHBoxLayout(grupo);
    B_AbrirArquivo = new TBitBtn(grupo, QStringLiteral("A&brir Arquivo"));
    B_AbrirArquivo->setObjectName(QStringLiteral("B_AbrirArquivo"));
    gl->addWidget(B_AbrirArquivo);
    gl->addStretch(1);
    B_AbrirArquivo->OnClick = [this](QObject *s) { B_AbrirArquivoClick(s); };
    // Each cast succeeds only for its own kind of control and gives null for the other.
    // DS_Principal has no dataset yet: FormShow attaches it.
    for (QWidget *w : {static_cast<QWidget *>(DBText1), static_cast<QWidget *>(DBEditDescricao)}) {
        if (auto *t = qobject_cast<TDBText *>(w))
            t->SetDataSource(DS_Principal);
        if (auto *e = qobject_cast<TDBEdit *>(w))
            e->SetDataSource(DS_Principal);
    }
    FirstTabField = DBEditDescricao;
    resize(460, 200);
}

TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe()
{
    delete CurrentReport;
    if (F_LayoutNotaFiscalDetalhe == this)
        F_LayoutNotaFiscalDetalhe = nullptr;
}

void TF_LayoutNotaFiscalDetalhe::FormShow()
{
    // The dataset is handed to the editor after construction, so it is attached at each showing,
    // and before the base class runs, so that the bound controls already have their row.
    DS_Principal->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow();
}

void TF_LayoutNotaFiscalDetalhe::FormClose(TCloseAction &action) { TF_DetailGrid5::FormClose(action); }

// Starts from a fresh report each time, so nothing set by the layout designed before carries over
// to the next.
void TF_LayoutNotaFiscalDetalhe::NewReport()
{
    delete CurrentReport;
    CurrentReport = new TCustomReport(this);
    CurrentReport->AllowPrintToFile = true;
    CurrentReport->PrinterName = QStringLiteral("Epson LX-300");
}

// Has to run before AtualizaQuerysReport creates the sources again, or two children would share a
// name and findChild could return the old one. Only direct children are searched, so a source of
// that name deeper in the form is left alone. The queries behind the sources remain for reuse.
void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados()
{
    for (const char *nome : kFontesDados)
        delete findChild<TDataSource *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly);
}

// Holds whichever sources exist at the moment of the call, so it is empty until the first
// LoadReport has created them.
rpt::Pipelines TF_LayoutNotaFiscalDetalhe::FontesDados() const
{
    rpt::Pipelines r;
    for (const char *nome : kFontesDados)
        if (auto *ds = findChild<TDataSource *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly))
            r.insert(QString::fromLatin1(nome), ds->DataSet());
    return r;
}

// Copies only the SQL text and leaves the queries closed. Call DestroiFonteDados first, since the
// sources are created here without looking for existing ones.
void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport()
{
    // The layouts design against the very note and item data the workspace prints with: its
    // queries, from a workspace made for the purpose and never shown.
    {
        // The pointer is saved before the temporary workspace is built and put back right after,
        // so F_eDoc goes on naming the workspace that was open, if there was one, and not an
        // object that dies at the end of this block.
        TF_eDoc *eDoc = F_eDoc;
        std::unique_ptr<TF_eDoc> temporario(new TF_eDoc(this));
        F_eDoc = eDoc;
        for (const char *nome : {"Q_NotaFiscal", "Q_ItemNota"}) {
            auto *origem = temporario->findChild<TQuery *>(QString::fromLatin1(nome));
            TQuery *destino = QString::fromLatin1(nome) == QLatin1String("Q_NotaFiscal") ? Q_NotaFiscal : Q_ItemNota;
            destino->Close();
            // If the workspace has no query of that name, the SQL becomes empty instead of keeping
            // the text of an earlier load.
            destino->SQL.SetText(origem ? origem->SQL.Text() : QString());
        }
    }
    auto fonte = [this](const char *nome, TDataSet *dados) {
        auto *ds = new TDataSource(this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->SetDataSet(dados);
    };
    fonte("RBpp_NotaFiscal", Q_NotaFiscal);
    fonte("RBpp_ItemNota", Q_ItemNota);
    fonte("RBpp_Imprime_Comprovante_Retencao", Q_Imprime_Comprovante_Retencao);
}

// The order matters: the sources must exist before loadTemplate, which receives them through
// FontesDados. The template is looked up in the database by the current row's DESCRICAO, so the
// row has to be saved under that name already.
void TF_LayoutNotaFiscalDetalhe::LoadReport()
{
    NewReport();
    DestroiFonteDados();
    AtualizaQuerysReport();
    ppQ_Reports->Close();
    ppQ_Reports->ParamByName(QStringLiteral("NOME"))->SetValue(MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    ppQ_Reports->Open();
    CurrentReport->ReportTitle = MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    // A row that has no template yet is no error: the report stays blank and the designer starts
    // from that.
    if (!ppQ_Reports->IsEmpty() && !ppQ_Reports->FieldByName(QStringLiteral("LAYOUT"))->IsNull())
        rpt::loadTemplate(CurrentReport, ppQ_Reports->FieldByName(QStringLiteral("LAYOUT"))->Value().toByteArray(), FontesDados());
}

// Blocks until the designer is closed; saving happens meanwhile, in DesignerClose, which reaches
// the designer through RB_Designer.
void TF_LayoutNotaFiscalDetalhe::DesignReport()
{
    LoadReport();
    std::unique_ptr<TF_GeradorRelatorios> designer(new TF_GeradorRelatorios(this));
    RB_Designer = designer.get();
    designer->setWindowFlags(Qt::Dialog);
    designer->setWindowState(Qt::WindowMaximized);
    // The text is generated from the loaded report rather than copied from the column, so a row
    // without a template still opens with the text of a blank report.
    designer->Original = rpt::saveTemplate(CurrentReport, FontesDados());
    designer->Texto->setPlainText(QString::fromUtf8(designer->Original));
    designer->OnClose = [this] { return DesignerClose(); };
    TDatabase *db = baseDados();
    // An open transaction is used as it stands instead of starting a second one.
    if (db && !db->InTransaction())
        db->StartTransaction();
    designer->ShowModal();
    // A save has already committed in ppQ_ReportsAfterPost, so the transaction may be gone by now;
    // after a close without saving it is ended here.
    if (db && db->InTransaction())
        db->Commit();
    // The unique_ptr frees the designer on return, so the plain pointer is cleared to keep
    // DesignerClose from following it later.
    RB_Designer = nullptr;
}

// Tells whether the designer may close. Unchanged text closes without a question. Otherwise
// "cancel" keeps it open, "no" closes and drops the changes, and "yes" closes only after the text
// has passed the test below and been written.
bool TF_LayoutNotaFiscalDetalhe::DesignerClose()
{
    if (!RB_Designer || !RB_Designer->Modified())
        return true;
    if (CurrentReport->ReportTitle.isEmpty())
        CurrentReport->ReportTitle = MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    const int resposta = MessageBox(QStringLiteral("Deseja salvar as alterações?"), QStringLiteral("Confirmação"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (resposta == IDCANCEL)
        return false;
    if (resposta != IDYES)
        return true;
    const QByteArray texto = RB_Designer->Texto->toPlainText().toUtf8();
    // What is saved must build a report again, or the workspace could not print with it.
    try {
        // The trial goes into a throwaway report, so a text that fails halfway leaves
        // CurrentReport as it was. The same sources are given as for the real load.
        TCustomReport prova;
        rpt::loadTemplate(&prova, texto, FontesDados());
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Layout inválido: ") + QString::fromUtf8(e.what()), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return false;
    }
    TQuery grava(this);
    grava.SetDatabaseName(QStringLiteral("Data_Base"));
    grava.SQL.SetText(QStringLiteral("UPDATE /*PRG#4235*/ NOVRA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT\n"
                                     " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL"));
    grava.ParamByName(QStringLiteral("LAYOUT"))->SetAsBlob(texto);
    // ppQ_Reports is still open from LoadReport, so the key is that of the row whose template was
    // opened, whatever its description is.
    grava.ParamByName(QStringLiteral("OLD_ID_LAYOUT_NOTA_FISCAL"))->SetValue(ppQ_Reports->FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->Value());
    grava.ExecSQL();
    // The saved text becomes the new reference, so Modified turns false and a further close
    // request asks nothing.
    RB_Designer->Original = texto;
    ppQ_ReportsAfterPost();
    return true;
}

// Called directly after the update. Committing here makes the template permanent before the
// designer closes, instead of leaving it to the end of DesignReport.
void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost()
{
    TDatabase *db = baseDados();
    if (db && db->InTransaction())
        db->Commit();
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(QObject *)
{
    // The designer saves into the stored row: a new or changed row is saved first.
    const TDataSetState estado = MainTable->State();
    if (estado == TDataSetState::dsInsert || estado == TDataSetState::dsEdit) {
        // LoadReport reads the row from the database by name and would not find one that exists
        // only in the form. Edit then puts the row back into edit state, so the user can go on
        // changing it after the designer closes.
        Grava();
        MainTable->Edit();
    }
    // The name is the key of the template lookup, so a blank one, spaces included, does not open
    // the designer.
    if (MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    DesignReport();
}
