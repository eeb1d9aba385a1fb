#pragma once
// Every message box, confirmation and input question goes through one replaceable service, so
// tests can script the answers and no test waits on a real dialog.
#include <QString>
#include <QStringList>
#include <memory>

enum : int {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct DialogRequest {
    QString kind;      // "MessageBox", "ShowMessage", "InputBox", "SaveFile", "OpenFile", "SelectFolder"
    QString caption;
    QString text;
    int flags = 0;     // buttons and icon, MB_* values
    QString value;     // default value of an input question; the filter of a file dialog
};

class DialogsService {
public:
    virtual ~DialogsService() = default;
    // Returns the pressed button (ID*); for input questions, IDOK or IDCANCEL with answer set.
    virtual int ask(const DialogRequest &request, QString *answer) = 0;
};

DialogsService &dialogs();
// Installs a service (tests); null puts the interactive one back.
void setDialogsService(std::shared_ptr<DialogsService> service);
// The service installed now, to be put back after a scope that installs its own.
std::shared_ptr<DialogsService> currentDialogsService();

// The forms the system's code calls.
int MessageBox(const QString &text, const QString &caption, int flags);
void ShowMessage(const QString &text);
bool InputQuery(const QString &caption, const QString &prompt, QString &value);
// File dialogs; the filter is written "Text (*.ext)|*.EXT|...". Cancel gives an empty text.
QString SaveFileDialog(const QString &title, const QString &filter, const QString &defaultExt);
QString OpenFileDialog(const QString &title, const QString &filter);
// An existing folder; Cancel gives an empty text.
QString SelectFolderDialog(const QString &title);
