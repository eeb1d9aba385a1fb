#pragma once
// "Pesquisa CEP": the postal-code search dialog. The form is the lookup itself (Dados, Consulta,
// SincronizaTabelas of TConsultaCEP); its address search lists the service's answer in the
// in-memory table CDS, and OK looks up the chosen row's code.
#include "db/DataSource.h"
#include "db/MemoryData.h"
#include "framework/U_CEP.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

class QSpinBox;

class TF_CEP : public TForm, public TConsultaCEP {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget *owner = nullptr);

    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TSpeedButton *B_Localiza;
    TPanel *Panel1;
    TEdit *edtUf;
    TEdit *edtMunic;
    TEdit *edtEnd;
    TEdit *edtBairro;
    QSpinBox *spnLimite;
    TDBGrid *DBGrid1;
    TRxMemoryData *CDS;
    TDataSource *DataSource1;
    TPopupMenu *PopupMenu1;  // the grid's: &Localizar (F3), OK (Enter), Cancela (Esc)
    TMenuItem *Localizar1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;

    // Shows the dialog: -2 when the user cancels, otherwise Consulta of the chosen row's code
    // (an empty list gives Consulta of an empty code, -1).
    int Pesquisa();

    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QChar &key) override;
    void B_OKClick(QObject *sender);
    void B_CancelaClick(QObject *sender);
    // A failure of the service reaches the caller (the global handler) and leaves the list as it was.
    void B_LocalizaClick(QObject *sender);
};
