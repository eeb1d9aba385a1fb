/*
 * Provides two modal dialog bases that differ in how they report the outcome. TFilter just closes
 * on either button, so its descendants must record the choice themselves, while TFilter5 sets a
 * modal result the caller can test. Both handle Enter at form level before the focused control
 * sees it.
 */
#include "framework/C_Filter.h"

#include "framework/EnterComoTab.h"

#include "framework/BarraFerramentas.h"

TFilter::TFilter(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Filter"));
    KeyPreview = true;
    // MontaDialogo also fills in ToolBar1, so it must run before the buttons are added.
    Panel_Client = MontaDialogo(this, ToolBar1);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
}

// Closing this way ends a modal show with Cancel: descendants report their outcome in fields.
void TFilter::B_OKClick(QObject *) { Close(); }
void TFilter::B_CancelaClick(QObject *) { Close(); }

void TFilter::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    // Esc leaves a parameter dialog as "&Cancela" does.
    if (key == QChar(0x1B)) {
        // The key is consumed before the click, which closes the form. Going through the button
        // reaches an overridden B_CancelaClick too.
        key = QChar();
        B_Cancela->Click();
        return;
    }
    EnterComoTab(this, key, MemoEnter::QuebraLinha);
}

TFilter5::TFilter5(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Filter5"));
    KeyPreview = true;
    Panel_Client = MontaDialogo(this, ToolBar1);
    SpeedButton2 = ToolBar1->AddButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = ToolBar1->AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
}

void TFilter5::SpeedButton2Click(QObject *)
{
    ClearFocus();  // a pending edit reaches its field first
    SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(QObject *)
{
    // Pending edits reach their fields on cancel as well, so callers must go by the modal result.
    ClearFocus();
    SetModalResult(mrCancel);
}

void TFilter5::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    if (key.unicode() != 13 || !ActiveControl())
        return;
    // A failure while leaving the field is swallowed and the key dropped, so the dialog stays
    // open.
    try {
        EnterComoTab(this, key, MemoEnter::ProximoCampo);
    } catch (const std::exception &) {
        key = QChar(0);
    }
}
