#include "framework/C_Print_Form.h"

#include "framework/EnterComoTab.h"
#include "module/U_NOVRA.h"

#include <QCoreApplication>
#include "framework/BarraFerramentas.h"
#include "module/DataModule_Library.h"

void TPrintButtonGuard::install(TForm *form, TSpeedButton *visualiza, TSpeedButton *imprime)
{
    QCoreApplication::processEvents();
    EventoVisualizaFilho = visualiza->OnClick;
    EventoImprimeFilho = imprime->OnClick;
    visualiza->OnClick = [this, form](QObject *s) { guarded(form, EventoVisualizaFilho, s); };
    imprime->OnClick = [this, form](QObject *s) { guarded(form, EventoImprimeFilho, s); };
    BotaoClicado = false;
}

void TPrintButtonGuard::guarded(TForm *form, const TNotifyEvent &handler, QObject *sender)
{
    form->ClearFocus();
    if (BotaoClicado)
        return;  // a second click while the first still runs (a preview open) does nothing
    BotaoClicado = true;
    try {
        if (handler)
            handler(sender);
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

TF_Print_Form::TF_Print_Form(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Relatorio"));
    KeyPreview = true;
    Panel_Client = MontaDialogo(this, ToolBar1);
    B_Visualiza = ToolBar1->AddButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = ToolBar1->AddButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));
    PopupMenu1 = new TPopupMenu(this);
    // The menu's commands are the buttons' own (their guarded handlers, the button as sender).
    auto comando = [](TSpeedButton *b) {
        return [b](QObject *) {
            if (b->isEnabled() && b->OnClick)
                b->OnClick(b);
        };
    };
    PopupMenu1->Add(QStringLiteral("&Visualiza"), QStringLiteral("Ctrl+L"))->OnClick = comando(B_Visualiza);
    PopupMenu1->Add(QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"))->OnClick = comando(B_Imprime);
    PopupMenu1->Add(QStringLiteral("&Sair"), QStringLiteral("Esc"))->OnClick = comando(B_Sair);
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName(QStringLiteral("PrintDialog1"));
    PrintDialog1->PageNumbers = true;
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *) { Close(); };
}

void TF_Print_Form::FormCreate()
{
    TForm::FormCreate();
    Guarda.install(this, B_Visualiza, B_Imprime);
}

void TF_Print_Form::FormShow()
{
    TForm::FormShow();
    const bool pode = TemPermissao(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(pode);
    B_Visualiza->setEnabled(pode);
}

void TF_Print_Form::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    EnterComoTab(this, key, MemoEnter::ProximoCampo);
}

TF_Print_Form5::TF_Print_Form5(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Relatorio"));
    KeyPreview = true;
    Panel_Client = MontaDialogo(this, ToolBar1);
    B_Visualiza = ToolBar1->AddButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar1->AddButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = ToolBar1->AddButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = ToolBar1->AddButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Exportar->hide();
    B_Envia->hide();
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName(QStringLiteral("PrintDialog1"));
    PrintDialog1->PageNumbers = true;
    XLS = new TXLSFile(this);
    XLS->SetName(QStringLiteral("XLS"));
    siLang = new TsiLang(this);
    siLang->SetName(QStringLiteral("siLang"));
    siLang->SetDispatcher(DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr);
    siLang->AddCaption([this](const QString &t) { SetCaption(t); }, QStringLiteral("Relatorio"), QStringLiteral("Informe"), QStringLiteral("Report"));
    struct Traducao {
        TSpeedButton *botao;
        const char *pt, *es, *en, *dicaPt, *dicaEs, *dicaEn;
    };
    for (const Traducao &t : {Traducao{B_Visualiza, "&Visualiza", "&Visualiza", "&Preview", "Exibir o relatório em vídeo",
                                       "Mostrar el informe en pantalla", "Show the report on screen"},
                              Traducao{B_Imprime, "&Imprime", "&Imprime", "&Print", "Imprimir o relatório", "Imprimir el informe", "Print the report"},
                              Traducao{B_Exportar, "E&xportar", "E&xportar", "E&xport", "Exportar", "Exportar", "Export"},
                              Traducao{B_Envia, "&Envia", "&Envía", "&Send", "Enviar E-mail", "Enviar E-mail", "Send e-mail"},
                              Traducao{B_Sair, "&Sair", "&Salir", "E&xit", "Fechar a janela", "Cerrar la ventana", "Close the window"}}) {
        TSpeedButton *b = t.botao;
        siLang->AddCaption([b](const QString &c) { b->setText(c); }, QString::fromUtf8(t.pt), QString::fromUtf8(t.es), QString::fromUtf8(t.en));
        siLang->AddCaption([b](const QString &c) { b->setToolTip(c); }, QString::fromUtf8(t.dicaPt), QString::fromUtf8(t.dicaEs),
                           QString::fromUtf8(t.dicaEn));
    }
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *) { Close(); };
}

void TF_Print_Form5::FormCreate()
{
    TForm::FormCreate();
    Guarda.install(this, B_Visualiza, B_Imprime);
}

void TF_Print_Form5::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    EnterComoTab(this, key, MemoEnter::QuebraLinha);
}
