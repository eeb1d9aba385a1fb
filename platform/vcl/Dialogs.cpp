/*
 * Turns every message box, question and file dialog into one DialogRequest and sends it to the
 * installed DialogsService, where ask picks the Qt dialog by the request's kind. The free
 * functions fill in the request, lend an answer string when something besides the button comes
 * back, and turn the result into their own return value. A kind ask doesn't know ends up as a
 * plain message box, which is how MessageBox and ShowMessage are served. The service is held in
 * one static pointer that all callers share.
 */
#include "vcl/Dialogs.h"
#include "vcl/DialogsCheck.h"

#include "vcl/Activation.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

class InteractiveDialogs : public DialogsService {
public:
    int ask(const DialogRequest &r, QString *answer) override
    {
        // Both guards last until ask returns. dispatchKey keeps a wait cursor up while handlers
        // run, so a dialog opened from a key would otherwise show it to the user.
        const TUserCursor cursor;
        const TRestoreActiveWindow restore;
        if (r.kind == QLatin1String("SaveFile") || r.kind == QLatin1String("OpenFile")) {
            // "Name (*.ext)|*.EXT|..." becomes Qt's "Name (*.ext);;..."
            const QStringList parts = r.value.split(QLatin1Char('|'));
            QStringList filters;
            // Qt reads the pattern from the parentheses in the label, so only the even parts are
            // kept: "A (*.a)|*.a|B (*.b)|*.b" gives i = 0 and 2. An empty filter splits into one
            // part and adds nothing.
            for (int i = 0; i + 1 < parts.size(); i += 2)
                filters << parts[i];
            // Saving over an existing file raises no question here; SaveFileDialog may still add
            // an extension, so the final name isn't known yet.
            const QString f = r.kind == QLatin1String("SaveFile")
                                  ? QFileDialog::getSaveFileName(QApplication::activeWindow(), r.caption, QString(), filters.join(QStringLiteral(";;")), nullptr,
                                                                 QFileDialog::DontConfirmOverwrite)
                                  : QFileDialog::getOpenFileName(QApplication::activeWindow(), r.caption, QString(), filters.join(QStringLiteral(";;")));
            if (answer)
                *answer = f;
            return f.isEmpty() ? IDCANCEL : IDOK;
        }
        if (r.kind == QLatin1String("SelectFolder")) {
            const QString d = QFileDialog::getExistingDirectory(QApplication::activeWindow(), r.caption);
            if (answer)
                *answer = d;
            return d.isEmpty() ? IDCANCEL : IDOK;
        }
        if (r.kind == QLatin1String("InputBox")) {
            bool ok = false;
            const QString v = QInputDialog::getText(QApplication::activeWindow(), r.caption, r.text, QLineEdit::Normal, r.value, &ok);
            // Also written on Cancel, so a caller must look at the result before using the text.
            if (answer)
                *answer = v;
            return ok ? IDOK : IDCANCEL;
        }
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.caption);
        box.setText(r.text);
        QCheckBox *caixa = nullptr;
        if (r.kind == QLatin1String("MessageBoxCheck")) {
            caixa = new QCheckBox(r.value, &box);
            caixa->setChecked(answer && *answer == QLatin1String("1"));
            box.setCheckBox(caixa);
        }
        // The icon is a number in these four bits, not a set of flags: MB_ICONWARNING (0x30)
        // contains the bits of both error and question, so the whole field is compared. MB_YESNO |
        // MB_ICONWARNING | MB_DEFBUTTON2 is 0x134, giving 0x30 here and 0x4 for the buttons.
        switch (r.flags & 0xF0) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        switch (r.flags & 0xF) {
        case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
        }
        if (r.flags & MB_DEFBUTTON2) {
            // The second button is Cancel beside OK and No beside Yes. A box with OK alone has
            // neither, button() returns null and the default stays as it was.
            const QMessageBox::StandardButton second = (r.flags & 0xF) == MB_OKCANCEL ? QMessageBox::Cancel : QMessageBox::No;
            if (QAbstractButton *b = box.button(second))
                box.setDefaultButton(static_cast<QPushButton *>(b));
        }
        // Centred on the window it speaks for (Qt's own place is a third down it), placed before
        // it shows and again once its size is final; it takes the keyboard as it opens, also
        // where no window manager gives it.
        auto centra = [&box] {
            QWidget *sobre = box.parentWidget() ? box.parentWidget()->window() : nullptr;
            if (sobre && sobre->isVisible())
                box.move(sobre->frameGeometry().center() - QPoint(box.frameGeometry().width() / 2, box.frameGeometry().height() / 2));
        };
        // Gives the box its size before it is centred, since centra works from its width and
        // height.
        box.adjustSize();
        centra();
        // Runs once exec() is turning its event loop, with the box as context so the call is
        // dropped if the box is gone.
        QTimer::singleShot(0, &box, [&box, centra] {
            centra();
            BringToFront(&box);
        });
        const int resultado = box.exec();
        // The tick is reported whichever button closed the box, Cancel included.
        if (caixa && answer)
            *answer = caixa->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        switch (resultado) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Cancel: return IDCANCEL;
        default: return IDOK;
        }
    }
};

std::shared_ptr<DialogsService> &current()
{
    // Built on first use and returned by reference, so setDialogsService can assign to it.
    static std::shared_ptr<DialogsService> service = std::make_shared<InteractiveDialogs>();
    return service;
}

}  // namespace

// The reference doesn't keep the service alive: installing another one may destroy it, unless
// someone holds the pointer from currentDialogsService.
DialogsService &dialogs() { return *current(); }

std::shared_ptr<DialogsService> currentDialogsService() { return current(); }

void setDialogsService(std::shared_ptr<DialogsService> service)
{
    current() = service ? std::move(service) : std::make_shared<InteractiveDialogs>();
}

int MessageBox(const QString &text, const QString &caption, int flags)
{
    // The null answer means only the button matters; a replacement service must accept it for this
    // kind.
    return dialogs().ask(DialogRequest{QStringLiteral("MessageBox"), caption, text, flags, QString()}, nullptr);
}

void ShowMessage(const QString &text)
{
    dialogs().ask(DialogRequest{QStringLiteral("ShowMessage"), QString(), text, MB_OK, QString()}, nullptr);
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    // Works on a copy, so value is unchanged unless the user confirms.
    QString answer = value;
    const int r = dialogs().ask(DialogRequest{QStringLiteral("InputBox"), caption, prompt, MB_OKCANCEL, value}, &answer);
    if (r != IDOK)
        return false;
    value = answer;
    return true;
}

// defaultExt comes without its dot: "lista" with "txt" becomes "lista.txt", while "lista.csv" is
// returned as it is. The empty check matters for a service that answers IDOK with no name, which
// would otherwise come out as ".txt".
QString SaveFileDialog(const QString &title, const QString &filter, const QString &defaultExt)
{
    QString answer;
    if (dialogs().ask(DialogRequest{QStringLiteral("SaveFile"), title, QString(), MB_OKCANCEL, filter}, &answer) != IDOK || answer.isEmpty())
        return QString();
    // A name typed without extension gets the default one, as the file dialog does.
    if (QFileInfo(answer).suffix().isEmpty() && !defaultExt.isEmpty())
        answer += QLatin1Char('.') + defaultExt;
    return answer;
}

QString OpenFileDialog(const QString &title, const QString &filter)
{
    QString answer;
    if (dialogs().ask(DialogRequest{QStringLiteral("OpenFile"), title, QString(), MB_OKCANCEL, filter}, &answer) != IDOK)
        return QString();
    return answer;
}

QString SelectFolderDialog(const QString &title)
{
    QString answer;
    if (dialogs().ask(DialogRequest{QStringLiteral("SelectFolder"), title, QString(), MB_OKCANCEL, QString()}, &answer) != IDOK)
        return QString();
    return answer;
}

int MessageBoxCheck(const QString &text, const QString &caption, int flags, const QString &checkCaption, bool &checked)
{
    // The state travels as text both ways. If the service leaves the answer alone, checked keeps
    // its value, and so it does for a text other than "1" or "0".
    QString answer = checked ? QStringLiteral("1") : QStringLiteral("0");
    const int r = dialogs().ask(DialogRequest{QStringLiteral("MessageBoxCheck"), caption, text, flags, checkCaption}, &answer);
    if (answer == QLatin1String("1"))
        checked = true;
    else if (answer == QLatin1String("0"))
        checked = false;
    return r;
}
