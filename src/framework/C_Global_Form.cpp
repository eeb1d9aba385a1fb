/*
 * Builds the first family's base form and its single-record variant. The constructors lay out the
 * toolbar and client panel first, and descendants then add their controls to them. Closing by
 * button or by Esc ends in the same virtual B_SairClick.
 */
#include "framework/C_Global_Form.h"

#include "framework/EnterComoTab.h"

#include <QCoreApplication>
#include "framework/BarraFerramentas.h"

TF_Global_Form::TF_Global_Form(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("<Inserir um Título>"));
    // The members stay unset until this layout is copied into them, so nothing may use the toolbar
    // earlier.
    const BarraFerramentas b = MontaBarraFerramentas(this, false);
    Panel_ToolBar = b.Panel_ToolBar;
    Bevel_Panel = b.Bevel_Panel;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Panel_Client = b.Panel_Client;
}

void TF_Global_Form::B_SairClick(QObject *) { Close(); }

TF_Single_Form::TF_Single_Form(QWidget *owner) : TF_Global_Form(owner)
{
    KeyPreview = true;
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Cerra la pantalla"));
    PopupMenu3 = new TPopupMenu(this);
    Sair1 = PopupMenu3->Add(QStringLiteral("&Salir"), QStringLiteral("Esc"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject *s) { Sair1Click(s); };
}

void TF_Single_Form::FormCreate()
{
    TF_Global_Form::FormCreate();
    QCoreApplication::processEvents();
}

void TF_Single_Form::FormKeyPress(QChar &key)
{
    TF_Global_Form::FormKeyPress(key);
    // ProximoCampo makes Enter leave a memo too, so it cannot be used there to break a line.
    EnterComoTab(this, key, MemoEnter::ProximoCampo);
}

// The inherited click closes the form; a second Close would ask a refused close check again.
void TF_Single_Form::B_SairClick(QObject *sender) { TF_Global_Form::B_SairClick(sender); }

// Pressing the button instead of closing directly lets an override of B_SairClick apply to Esc as
// well.
void TF_Single_Form::Sair1Click(QObject *) { B_Sair->Click(); }
