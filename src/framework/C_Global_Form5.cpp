/*
 * Builds the second family's base form and its single-record variant, with the same route from
 * button or menu to the virtual B_SairClick. The base here has no close handler of its own, so
 * each direct descendant that needs one declares it.
 */
#include "framework/C_Global_Form5.h"

#include "framework/EnterComoTab.h"

#include <QCoreApplication>
#include "framework/BarraFerramentas.h"

TF_Global_Form5::TF_Global_Form5(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("<Inserir um Título>"));
    // Passing true selects this family's layout, from which Panel_Separator_1 is also taken.
    const BarraFerramentas b = MontaBarraFerramentas(this, true);
    Panel_ToolBar = b.Panel_ToolBar;
    Bevel_Panel = b.Bevel_Panel;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Panel_Separator_1 = b.Panel_Separator_1;
    Panel_Client = b.Panel_Client;
}

TF_Single_Form5::TF_Single_Form5(QWidget *owner) : TF_Global_Form5(owner)
{
    KeyPreview = true;
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    PopupMenu3 = new TPopupMenu(this);
    Sair1 = PopupMenu3->Add(QStringLiteral("&Sair"), QStringLiteral("Esc"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject *s) { Sair1Click(s); };
}

void TF_Single_Form5::FormCreate()
{
    TF_Global_Form5::FormCreate();
    // Events already queued are handled before creation goes on, so handlers may run on a form
    // whose descendant has not finished its own FormCreate.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormKeyPress(QChar &key)
{
    TF_Global_Form5::FormKeyPress(key);
    // QuebraLinha leaves Enter to the memo as a line break.
    EnterComoTab(this, key, MemoEnter::QuebraLinha);
}

void TF_Single_Form5::B_SairClick(QObject *) { Close(); }

void TF_Single_Form5::Sair1Click(QObject *) { B_Sair->Click(); }
