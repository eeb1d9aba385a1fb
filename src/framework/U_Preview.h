#pragma once
// The module's report preview: the pages of a report with page navigation, a page-number field,
// zoom and print. A print button creates F_Preview, calls Execute with its report and releases
// the form afterwards.
#include "framework/U_NumEdit.h"
#include "print/Viewer.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

class TF_Preview : public TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);

    TToolBar *ToolBar1;
    TSpeedButton *B_Sair;
    TSpeedButton *B_Imprime;
    TGroupBox *GB_Paginacao;
    TSpeedButton *B_Primeira;
    TSpeedButton *B_Anterior;
    TSpeedButton *B_Proxima;
    TSpeedButton *B_Ultima;
    TNumEdit *NumEdit1;
    TGroupBox *GB_Zoom;
    TComboBox *AdrockComboBox1;
    TppViewer *ppViewer1;
    TPanel *StatusBar1;
    TLabel *L_Status;
    TPopupMenu *PopupMenu1;
    bool Executed = false;

    // Attaches the report to the viewer and shows the window modally; the caller owns the report
    // and frees the window.
    void Execute(TppReport *Report);
    // Pages laid out elsewhere (an office document exported as PDF), shown the same way.
    void ExecuteDocument(const prn::Document &doc);

    void FormShow() override;
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void NumEdit1KeyPress(QChar &key);
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();

private:
    void irParaPagina();
};

extern TF_Preview *F_Preview;
