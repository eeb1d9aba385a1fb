/*
 * Builds the report preview window and ties its toolbar, page field, zoom box and popup menu to
 * one viewer. Execute or ExecuteDocument gives the viewer its content and shows the form modally;
 * FormShow then clears Executed and moves the focus to the page field, whose enter handler
 * generates the pages. After that the handlers steer the viewer, and the viewer's page and status
 * callbacks write back into the page field and the status label. Executed is the shared state:
 * page jumps are ignored until it is true, and printing generates first if it is still false.
 */
#include "framework/U_Preview.h"

#include "db/DatabaseError.h"
#include "sys/Application.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_Preview *F_Preview = nullptr;

namespace {

// Only prepares the button. The caller still has to place it in a toolbar or layout and attach its
// OnClick.
TSpeedButton *botao(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new TSpeedButton(parent, caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setMinimumSize(26, 26);
    return b;
}

}  // namespace

TF_Preview::TF_Preview(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    B_Sair = botao(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolBar1->addControl(B_Sair);
    B_Imprime = botao(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    ToolBar1->addControl(B_Imprime);

    GB_Paginacao = new TGroupBox(ToolBar1, QStringLiteral("Paginação"));
    GB_Paginacao->setObjectName(QStringLiteral("GB_Paginacao"));
    auto *pag = new QHBoxLayout(GB_Paginacao);
    pag->setContentsMargins(4, 2, 4, 2);
    B_Primeira = botao(GB_Paginacao, "B_Primeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = botao(GB_Paginacao, "B_Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(GB_Paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->ShowSeparator = true;
    NumEdit1->setFixedWidth(60);
    B_Proxima = botao(GB_Paginacao, "B_Proxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = botao(GB_Paginacao, "B_Ultima", QStringLiteral(">|"), QStringLiteral("Última página"));
    // The order of this list is the order on screen, with the page field between the backward and
    // the forward buttons. The casts give the initializer list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(B_Primeira), static_cast<QWidget *>(B_Anterior), static_cast<QWidget *>(NumEdit1),
                       static_cast<QWidget *>(B_Proxima), static_cast<QWidget *>(B_Ultima)})
        pag->addWidget(w);
    ToolBar1->addControl(GB_Paginacao);

    GB_Zoom = new TGroupBox(ToolBar1, QStringLiteral("Zoom"));
    GB_Zoom->setObjectName(QStringLiteral("GB_Zoom"));
    auto *zoom = new QHBoxLayout(GB_Zoom);
    zoom->setContentsMargins(4, 2, 4, 2);
    AdrockComboBox1 = new TComboBox(GB_Zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // AdrockComboBox1Change compares the three named entries by their exact text and reads the
    // others as a number before a percent sign, so a changed caption must be changed there too.
    // Page width has to stay first because FormShow selects index 0 together with that zoom.
    AdrockComboBox1->SetItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                               QStringLiteral("100%"), QStringLiteral("150%")});
    zoom->addWidget(AdrockComboBox1);
    ToolBar1->addControl(GB_Zoom);

    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->DeadSpace = 30;
    ppViewer1->PageColor = clr::clWindow;
    ppViewer1->SetZoomSetting(TppZoomSetting::zsPageWidth);
    layout->addWidget(ppViewer1, 1);

    StatusBar1 = new TPanel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto *status = new QHBoxLayout(StatusBar1);
    status->setContentsMargins(4, 2, 4, 2);
    L_Status = new TLabel(StatusBar1, QStringLiteral("..."));
    L_Status->setObjectName(QStringLiteral("L_Status"));
    status->addWidget(L_Status, 1);
    layout->addWidget(StatusBar1);

    PopupMenu1 = new TPopupMenu(this);
    // Print and exit go through the buttons' Click, so menu, shortcut and toolbar share one
    // handler. The other two entries merely move the focus.
    PopupMenu1->Add(QStringLiteral("Imprime"), QStringLiteral("Ctrl+P"))->OnClick = [this](QObject *) { B_Imprime->Click(); };
    PopupMenu1->Add(QStringLiteral("Ir para página ..."), QStringLiteral("Ctrl+G"))->OnClick = [this](QObject *) { SetActiveControl(NumEdit1); };
    PopupMenu1->Add(QStringLiteral("Zoom"), QStringLiteral("Ctrl+Z"))->OnClick = [this](QObject *) { SetActiveControl(AdrockComboBox1); };
    PopupMenu1->Add(QStringLiteral("Sair"), QStringLiteral("Esc"))->OnClick = [this](QObject *) { B_Sair->Click(); };
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    B_Sair->OnClick = [this](QObject *) { Close(); };
    B_Imprime->OnClick = [this](QObject *) { B_ImprimeClick(); };
    B_Primeira->OnClick = [this](QObject *) { ppViewer1->FirstPage(); };
    B_Anterior->OnClick = [this](QObject *) { ppViewer1->PriorPage(); };
    B_Proxima->OnClick = [this](QObject *) { ppViewer1->NextPage(); };
    B_Ultima->OnClick = [this](QObject *) { ppViewer1->LastPage(); };
    NumEdit1->OnEnter = [this](QObject *) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject *) { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    NumEdit1->OnKeyPress = [this](QObject *, QChar &key) { NumEdit1KeyPress(key); };
    AdrockComboBox1->OnChange = [this](QObject *) { AdrockComboBox1Change(); };
    ppViewer1->OnPageChange = [this](TppViewer *) { ppViewer1PageChange(); };
    ppViewer1->OnStatusChange = [this](TppViewer *) { ppViewer1StatusChange(); };
}

// Nothing is generated here; that happens once the form is showing and the page field gets the
// focus. The report must therefore stay alive until this call returns.
void TF_Preview::Execute(TppReport *Report)
{
    ppViewer1->SetReport(Report);
    ShowModal();
}

void TF_Preview::ExecuteDocument(const prn::Document &doc)
{
    // The report is cleared before the document is set. FormShow takes the same path afterwards,
    // so Generate is called in this case too, with no report attached.
    ppViewer1->SetReport(nullptr);
    ppViewer1->SetDocument(doc);
    ShowModal();
}

void TF_Preview::FormShow()
{
    TForm::FormShow();
    // Each show starts as not generated, so a form shown again with another report builds its
    // pages anew. It must precede the focus changes below, because the enter and exit handlers
    // test it.
    Executed = false;
    {
        // Signals are held back while the index is reset: the change handler would also move the
        // focus to the page field, ahead of the steps below. The zoom is therefore set directly
        // afterwards.
        const QSignalBlocker block(AdrockComboBox1);
        AdrockComboBox1->SetItemIndex(0);
    }
    ppViewer1->SetZoomSetting(TppZoomSetting::zsPageWidth);
    // The page field is the first control to get the focus; that generates the report.
    if (ActiveControl() == NumEdit1)
        ClearFocus();
    // The enter handler needs a real change of focus, which is why a field that is already active
    // loses it first. An exit handler triggered by that returns at once, since Executed is false.
    SetActiveControl(NumEdit1);
}

void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Runs inside the show: a failing report reaches the error handler, not the event loop.
    try {
        // Executed is set only after Generate returns. A failed or aborted run leaves it false, so
        // the next time the field is entered the generation is tried again. An EAbort ends
        // silently; other exceptions are reported.
        ppViewer1->Generate();
        Executed = true;
    } catch (const EAbort &) {
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
}

// Shared by Enter and by leaving the field. Before the pages exist it leaves the typed number
// alone; afterwards the field takes the page the viewer reports, not the one typed.
void TF_Preview::irParaPagina()
{
    if (!Executed)
        return;
    ppViewer1->GotoPage(int(NumEdit1->Value()));
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());  // a number beyond the last page shows where it went
}

void TF_Preview::NumEdit1Exit() { irParaPagina(); }

void TF_Preview::NumEdit1KeyPress(QChar &key)
{
    if (key == QChar(13)) {
        irParaPagina();
        // A null character marks the key as consumed.
        key = QChar();
    }
}

// The focus normally rests in the page field, so its keys also drive the viewer. Handled keys end
// with key set to 0, even when nothing could move; the rest return untouched, so digits still
// reach the field.
void TF_Preview::NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TppViewer *v = ppViewer1;
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp:
        // Scrolls within the page until its top, and only then turns back, landing at the bottom
        // so that reading continues without a gap. From the top of page 3 it goes to the bottom of
        // page 2; at the top of page 1 nothing moves.
        if (!v->AtTop()) {
            v->ScrollVertical(-10);
        } else if (v->AbsolutePageNo() > 1) {
            v->PriorPage();
            v->ScrollToBottom();
        }
        break;
    case Qt::Key_PageDown:
        // The mirror case: from the bottom of page 2 of 5 it goes to the top of page 3, and at the
        // bottom of page 5 it stays.
        if (!v->AtBottom()) {
            v->ScrollVertical(10);
        } else if (v->AbsolutePageNo() < v->PageCount()) {
            v->NextPage();
            v->ScrollToTop();
        }
        break;
    case Qt::Key_Home:
        if (ctrl)
            v->FirstPage();
        else
            v->ScrollToTop();
        break;
    case Qt::Key_End:
        if (ctrl)
            v->LastPage();
        else
            v->ScrollToBottom();
        break;
    case Qt::Key_Up: v->ScrollVertical(-1); break;
    case Qt::Key_Down: v->ScrollVertical(1); break;
    case Qt::Key_Left: v->ScrollHorizontal(-1); break;
    case Qt::Key_Right: v->ScrollHorizontal(1); break;
    default: return;
    }
    key = 0;
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString choice = AdrockComboBox1->Text();
    if (choice == QStringLiteral("Largura da Página")) {
        ppViewer1->SetZoomSetting(TppZoomSetting::zsPageWidth);
    } else if (choice == QStringLiteral("Página Inteira")) {
        ppViewer1->SetZoomSetting(TppZoomSetting::zsWholePage);
    } else if (choice == QLatin1String("Tamanho Normal")) {
        ppViewer1->SetZoomSetting(TppZoomSetting::zs100Percent);
    } else {
        QString n = choice;
        n.remove(QLatin1Char('%'));
        bool ok = false;
        // "75%" becomes "75" and then 75. Text that does not give a positive whole number leaves
        // the zoom as it was.
        const int percent = n.trimmed().toInt(&ok);
        if (ok && percent > 0)
            ppViewer1->SetZoomPercentage(percent);
    }
    // Returning the focus lets the arrow and page keys scroll again. It also runs the enter
    // handler, which retries a generation that has not succeeded yet.
    SetActiveControl(NumEdit1);
}

void TF_Preview::B_ImprimeClick()
{
    // Normally the pages already exist by now. If they must be generated here, an exception leaves
    // this method and Print is not reached.
    if (!Executed) {
        ppViewer1->Generate();
        Executed = true;
    }
    ppViewer1->Print();
}

void TF_Preview::ppViewer1PageChange() { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange() { L_Status->SetCaption(ppViewer1->Status()); }
