#pragma once
// The print engine's own windows: the print dialog (printer, copies, pages, printing to a file,
// and for the text printer the preview choice) and the standard preview window. Both are forms
// shown through the modal runner, so tests act on them like on any other form.
#include "print/PageDocument.h"
#include "sys/Component.h"
#include "vcl/Controls.h"

#include <functional>

class QSpinBox;
class TCustomReport;
class TppViewer;

namespace prn {

struct PrintSetup {
    QString printer;
    bool toFile = false;
    QString fileName;
    int copies = 1;
    int fromPage = 0;  // 0 and 0: every page
    int toPage = 0;
    bool preview = false;
};

struct PrintSetupOptions {
    QString caption = QStringLiteral("Imprimir");
    bool previewOption = false;  // offer "preview" (the text printer's set-up)
    bool allowFile = false;
    int pageCount = 0;
    bool pageNumbers = true;  // a page range may be chosen
};

}  // namespace prn

class TPrintSetupForm : public TForm {
    Q_OBJECT
public:
    TPrintSetupForm(QWidget *owner, const prn::PrintSetupOptions &options);
    TComboBox *CB_Impressora;
    TCheckBox *CK_Arquivo;
    TEdit *E_Arquivo;
    QSpinBox *SE_Copias;
    TRadioButton *RB_Todas;
    TRadioButton *RB_Intervalo;
    QSpinBox *SE_De;
    QSpinBox *SE_Ate;
    TCheckBox *CK_Preview;
    TButton *B_OK;
    TButton *B_Cancela;

    void load(const prn::PrintSetup &setup);
    prn::PrintSetup result() const;
    void B_OKClick();
};

// The print dialog as a component of a form: its options, then Execute and the choices made.
class TPrintDialog : public TComponent {
    Q_OBJECT
public:
    explicit TPrintDialog(QObject *owner = nullptr) : TComponent(owner) {}
    bool PageNumbers = false;  // poPageNums: a page range may be chosen
    int MaxPage = 0;           // 0: no limit known
    bool PrintToFile = false;  // poPrintToFile: printing to a file may be chosen
    prn::PrintSetup Setup;     // printer, copies and range, also the choices after Execute
    // Shows the dialog; false when it was cancelled.
    bool Execute();
};

// Shows the print dialog; false when it was cancelled (setup is then left as it was).
bool ExecutePrintSetup(prn::PrintSetup &setup, const prn::PrintSetupOptions &options);
// The print dialog, then the pages to the chosen printer or PDF file; false when cancelled.
bool PrintDocumentWithDialog(const prn::Document &doc, bool allowFile, const QString &printer, int copies);

enum class TPreviewPrintButton { Enabled, Disabled, Hidden };

// The engine's own preview window: the viewer with page buttons, zoom, print and close.
class TReportPreviewForm : public TForm {
    Q_OBJECT
public:
    explicit TReportPreviewForm(QWidget *owner = nullptr);
    TToolBar *ToolBar1;
    TSpeedButton *B_Imprimir;
    TSpeedButton *B_Primeira;
    TSpeedButton *B_Anterior;
    TSpeedButton *B_Proxima;
    TSpeedButton *B_Ultima;
    TComboBox *CB_Zoom;
    TLabel *L_Pagina;
    TSpeedButton *B_Fechar;
    TppViewer *Viewer;
    void SetPrintButton(TPreviewPrintButton mode);
};

// Lays the report out and shows it in the preview window (modal).
void ShowReportPreview(TCustomReport *report);
// Shows pages laid out elsewhere; print runs when the print button is pressed.
void ShowDocumentPreview(const prn::Document &doc, const QString &caption, std::function<void()> print, TPreviewPrintButton button);
