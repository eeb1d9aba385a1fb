#pragma once
// Dialogs that prove a user's identity by opening a second connection with the typed password:
// a supervisor's release, the truck-weighing release and the current user's password again.
#include "db/Database.h"
#include <QDateTime>
#include "db/Query.h"
#include "framework/C_Filter.h"
#include "vcl/Menus.h"

// What the three dialogs share: the two edits and the login attempt on a connection of their own.
class TLoginDialog : public TFilter {
    Q_OBJECT
public:
    explicit TLoginDialog(QWidget *owner, const QString &databaseName, bool accelerators);
    ~TLoginDialog() override;

    TLabel *Label_Texto;
    TEdit *Usuario;
    TEdit *Senha;
    TDatabase *Database_Login;

protected:
    // Opens Database_Login with the given parameter list; every failure reads as "not connected".
    bool tentaConectar(const QStringList &params);
    // Database1's whole list with the typed user and password; empty when it cannot be read.
    QStringList parametrosDigitados(TQuery *query1);
    void recusa();
};

class TF_Login_Confirmacao : public TLoginDialog {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget *owner = nullptr);

    TQuery *Query1;
    TPopupMenu *PopupMenu1;
    bool conectou = false;
    QString current_user;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction &action) override;
    void FormKeyPress(QChar &) override {}  // no Enter-to-next-field here
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
    bool permiteClienteDevRomaneio();
};

class TF_Verifica_Senha : public TLoginDialog {
    Q_OBJECT
public:
    explicit TF_Verifica_Senha(QWidget *owner = nullptr);

    TQuery *Query1;
    bool Conectou = false;
    bool encerra_item = false;

    void FormShow() override;
    void FormKeyPress(QChar &) override {}
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
    bool Usuario_Liberado();
};

class TF_ExpedicaoLogin : public TLoginDialog {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget *owner = nullptr);

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_OKClick(QObject *sender) override;
};

extern TF_Login_Confirmacao *F_Login_Confirmacao;

// A client with overdue titles or returned cheques goes into a load list only after the user
// confirms it and a user with the release right logs in; who let it in, and when, go to the two
// last arguments (the current user and time when the client owes nothing).
bool VerificaClienteDevedorRomaneio(double codigoEmpresa, double cliente, QString &usuarioInclusaoRomaneio, QDateTime &dataInclusaoRomaneio);
extern TF_Verifica_Senha *F_Verifica_Senha;
extern TF_ExpedicaoLogin *F_ExpedicaoLogin;
