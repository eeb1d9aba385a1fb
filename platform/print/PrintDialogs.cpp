/*
 * Shows the print dialog and the preview window, and sends a finished document to a printer or a
 * PDF file. ExecutePrintSetup drives the dialog in a fixed order: build it from the options, load
 * the current choices, run it modally, and copy the result back on OK. TPrintDialog and
 * PrintDocumentWithDialog both go through it, and the second also does the output. The preview
 * window's buttons, zoom list and menu act on the viewer, which reports its status back to the
 * page label.
 */
#include "print/PrintDialogs.h"

#include "print/Report.h"
#include "print/Viewer.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

// The options decide which controls are shown or enabled; the values come later from load().
// Controls that are not offered are still created, so load() and result() can use them without a
// check.
TPrintSetupForm::TPrintSetupForm(QWidget *owner, const prn::PrintSetupOptions &options) : TForm(owner)
{
    SetCaption(options.caption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    CB_Impressora = new TComboBox(this);
    CB_Impressora->setObjectName(QStringLiteral("CB_Impressora"));
    CB_Impressora->SetItems(prn::printerNames());
    form->addRow(QStringLiteral("Impressora:"), CB_Impressora);

    auto *fileRow = new QHBoxLayout;
    CK_Arquivo = new TCheckBox(this, QStringLiteral("Imprimir em arquivo"));
    CK_Arquivo->setObjectName(QStringLiteral("CK_Arquivo"));
    E_Arquivo = new TEdit(this);
    E_Arquivo->setObjectName(QStringLiteral("E_Arquivo"));
    fileRow->addWidget(CK_Arquivo);
    fileRow->addWidget(E_Arquivo, 1);
    form->addRow(fileRow);
    CK_Arquivo->setVisible(options.allowFile);
    E_Arquivo->setVisible(options.allowFile);

    SE_Copias = new QSpinBox(this);
    SE_Copias->setObjectName(QStringLiteral("SE_Copias"));
    SE_Copias->setRange(1, 999);
    form->addRow(QStringLiteral("Cópias:"), SE_Copias);

    // A page count of 0 means unknown, and the spin boxes then go up to 9999. The end box starts
    // at the top of its range, so choosing the range without editing it covers every page of a
    // document whose count is known.
    const int pages = std::max(1, options.pageCount > 0 ? options.pageCount : 9999);
    auto *pageRow = new QHBoxLayout;
    RB_Todas = new TRadioButton(this, QStringLiteral("Todas"));
    RB_Intervalo = new TRadioButton(this, QStringLiteral("De"));
    SE_De = new QSpinBox(this);
    SE_Ate = new QSpinBox(this);
    SE_De->setRange(1, pages);
    SE_Ate->setRange(1, pages);
    SE_Ate->setValue(pages);
    RB_Todas->setChecked(true);
    pageRow->addWidget(RB_Todas);
    pageRow->addWidget(RB_Intervalo);
    pageRow->addWidget(SE_De);
    pageRow->addWidget(new TLabel(this, QStringLiteral("até")));
    pageRow->addWidget(SE_Ate);
    form->addRow(QStringLiteral("Páginas:"), pageRow);
    RB_Intervalo->setEnabled(options.pageNumbers);
    SE_De->setEnabled(options.pageNumbers);
    SE_Ate->setEnabled(options.pageNumbers);

    CK_Preview = new TCheckBox(this, QStringLiteral("Visualizar antes de imprimir"));
    CK_Preview->setObjectName(QStringLiteral("CK_Preview"));
    CK_Preview->setVisible(options.previewOption);
    form->addRow(CK_Preview);

    auto *buttons = new QHBoxLayout;
    B_OK = new TButton(this, QStringLiteral("&OK"));
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = new TButton(this, QStringLiteral("&Cancela"));
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->ModalResult = mrCancel;
    buttons->addStretch(1);
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);
    layout->addLayout(buttons);
    // OK carries no ModalResult, unlike Cancela, because B_OKClick must check the input before the
    // form may close.
    B_OK->OnClick = [this](QObject *) { B_OKClick(); };
}

void TPrintSetupForm::load(const prn::PrintSetup &setup)
{
    // A printer that is not in the list leaves the combo box on the entry it already had.
    const int i = CB_Impressora->findText(setup.printer);
    if (i >= 0)
        CB_Impressora->setCurrentIndex(i);
    // The form is not on the screen yet, so isVisible() would be false here. isVisibleTo(this)
    // tells whether the options hid the box; a hidden box must not be left checked, or result()
    // would ask for a file the user could not have chosen.
    CK_Arquivo->setChecked(setup.toFile && CK_Arquivo->isVisibleTo(this));
    E_Arquivo->SetText(setup.fileName);
    SE_Copias->setValue(std::max(1, setup.copies));
    // A 0 at one end leaves that box at its starting value. With 10 pages, fromPage 3 and toPage 0
    // load as 3 to 10.
    if (setup.fromPage > 0 || setup.toPage > 0) {
        RB_Intervalo->setChecked(true);
        if (setup.fromPage > 0)
            SE_De->setValue(setup.fromPage);
        if (setup.toPage > 0)
            SE_Ate->setValue(setup.toPage);
    }
    CK_Preview->setChecked(setup.preview);
}

// Both page numbers stay 0, meaning every page, unless the range button is checked, whatever the
// spin boxes hold.
prn::PrintSetup TPrintSetupForm::result() const
{
    prn::PrintSetup s;
    s.printer = CB_Impressora->currentText();
    s.toFile = CK_Arquivo->isChecked();
    s.fileName = E_Arquivo->Text().trimmed();
    s.copies = SE_Copias->value();
    if (RB_Intervalo->isChecked()) {
        s.fromPage = SE_De->value();
        s.toPage = SE_Ate->value();
    }
    s.preview = CK_Preview->isChecked();
    return s;
}

void TPrintSetupForm::B_OKClick()
{
    const prn::PrintSetup s = result();
    if (s.toFile && s.fileName.isEmpty()) {
        ShowMessage(QStringLiteral("Informe o nome do arquivo."));
        return;
    }
    // A printer is needed only when the pages go straight to it; a file or a preview can be
    // confirmed with none installed.
    if (!s.toFile && !s.preview && s.printer.isEmpty()) {
        ShowMessage(QStringLiteral("Nenhuma impressora instalada."));
        return;
    }
    // With all pages chosen both numbers are 0 and pass; a range of 5 to 3 is refused and the
    // dialog stays open.
    if (s.fromPage > s.toPage) {
        ShowMessage(QStringLiteral("Intervalo de páginas inválido."));
        return;
    }
    SetModalResult(mrOk);
}

bool ExecutePrintSetup(prn::PrintSetup &setup, const prn::PrintSetupOptions &options)
{
    std::unique_ptr<TPrintSetupForm> form(new TPrintSetupForm(nullptr, options));
    form->Create();
    form->load(setup);
    if (form->ShowModal() != mrOk)
        return false;
    setup = form->result();
    return true;
}

bool TPrintDialog::Execute()
{
    prn::PrintSetupOptions options;
    options.pageNumbers = PageNumbers;
    options.pageCount = MaxPage;
    options.allowFile = PrintToFile;
    // The default printer is filled into Setup itself, so the name stays there even when the
    // dialog is cancelled.
    if (Setup.printer.isEmpty())
        Setup.printer = prn::defaultPrinterName();
    return ExecutePrintSetup(Setup, options);
}

// The dialog takes its page limit from doc, so the pages must be laid out before this call. Errors
// from writing the file or printing are not caught here and reach the caller.
bool PrintDocumentWithDialog(const prn::Document &doc, bool allowFile, const QString &printer, int copies)
{
    prn::PrintSetup setup;
    setup.printer = printer.isEmpty() ? prn::defaultPrinterName() : printer;
    setup.copies = copies;
    prn::PrintSetupOptions options;
    options.allowFile = allowFile;
    options.pageCount = doc.pageCount();
    if (!ExecutePrintSetup(setup, options))
        return false;
    prn::OutputOptions out;
    out.fromPage = setup.fromPage;
    out.toPage = setup.toPage;
    out.copies = setup.copies;
    if (setup.toFile)
        prn::writePdf(doc, setup.fileName, out);
    else
        prn::printDocument(doc, setup.printer, out);
    return true;
}

static TSpeedButton *toolButton(TToolBar *bar, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new TSpeedButton(bar, caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    bar->addControl(b);
    return b;
}

TReportPreviewForm::TReportPreviewForm(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Visualização"));
    resize(900, 700);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    layout->addWidget(ToolBar1);
    B_Imprimir = toolButton(ToolBar1, "B_Imprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"));
    B_Primeira = toolButton(ToolBar1, "B_Primeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = toolButton(ToolBar1, "B_Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = toolButton(ToolBar1, "B_Proxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = toolButton(ToolBar1, "B_Ultima", QStringLiteral(">|"), QStringLiteral("Última página"));
    CB_Zoom = new TComboBox(ToolBar1);
    CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
    CB_Zoom->SetItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("100%")});
    ToolBar1->addControl(CB_Zoom);
    L_Pagina = new TLabel(ToolBar1);
    ToolBar1->addControl(L_Pagina);
    B_Fechar = toolButton(ToolBar1, "B_Fechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar a janela"));
    Viewer = new TppViewer(this);
    Viewer->setObjectName(QStringLiteral("Viewer"));
    layout->addWidget(Viewer, 1);

    B_Imprimir->OnClick = [this](QObject *) { Viewer->Print(); };
    B_Primeira->OnClick = [this](QObject *) { Viewer->FirstPage(); };
    B_Anterior->OnClick = [this](QObject *) { Viewer->PriorPage(); };
    B_Proxima->OnClick = [this](QObject *) { Viewer->NextPage(); };
    B_Ultima->OnClick = [this](QObject *) { Viewer->LastPage(); };
    B_Fechar->OnClick = [this](QObject *) { Close(); };
    // The index follows the order of the entries given to SetItems above; 0 and no selection both
    // mean page width. An entry inserted there shifts the numbers tested here.
    CB_Zoom->OnChange = [this](QObject *) {
        const int i = CB_Zoom->ItemIndex();
        Viewer->SetZoomSetting(i == 1 ? TppZoomSetting::zsWholePage : i == 2 ? TppZoomSetting::zs100Percent : TppZoomSetting::zsPageWidth);
    };
    Viewer->OnStatusChange = [this](TppViewer *v) { L_Pagina->SetCaption(v->Status()); };
    // The menu entries click the buttons instead of calling the viewer or Close(), so the
    // shortcuts go through the same handlers.
    auto *menu = new TPopupMenu(this);
    menu->Add(QStringLiteral("Imprimir"), QStringLiteral("Ctrl+P"))->OnClick = [this](QObject *) { B_Imprimir->Click(); };
    menu->Add(QStringLiteral("Fechar"), QStringLiteral("Esc"))->OnClick = [this](QObject *) { B_Fechar->Click(); };
}

void TReportPreviewForm::SetPrintButton(TPreviewPrintButton mode)
{
    // Hidden also disables the button, since only Enabled turns it on.
    B_Imprimir->setVisible(mode != TPreviewPrintButton::Hidden);
    B_Imprimir->setEnabled(mode == TPreviewPrintButton::Enabled);
}

void ShowReportPreview(TCustomReport *report)
{
    std::unique_ptr<TReportPreviewForm> form(new TReportPreviewForm(nullptr));
    form->Create();
    if (!report->ReportTitle.isEmpty())
        form->SetCaption(report->ReportTitle);
    form->Viewer->SetReport(report);
    form->Viewer->Generate();
    form->ShowModal();
}

// ShowModal() keeps this call open as long as the window is, so what print refers to in the
// caller's scope is still there when the button runs it.
void ShowDocumentPreview(const prn::Document &doc, const QString &caption, std::function<void()> print, TPreviewPrintButton button)
{
    std::unique_ptr<TReportPreviewForm> form(new TReportPreviewForm(nullptr));
    form->Create();
    if (!caption.isEmpty())
        form->SetCaption(caption);
    form->Viewer->PrintHandler = std::move(print);
    form->SetPrintButton(button);
    form->Viewer->SetDocument(doc);
    form->ShowModal();
}
