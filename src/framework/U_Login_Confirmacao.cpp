#include "framework/U_Login_Confirmacao.h"

#include "db/DatabaseError.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <memory>

TF_Login_Confirmacao *F_Login_Confirmacao = nullptr;
TF_Verifica_Senha *F_Verifica_Senha = nullptr;
TF_ExpedicaoLogin *F_ExpedicaoLogin = nullptr;

namespace {

// Parameter list with NAME=value replaced or added.
QStringList comParametro(QStringList params, const QString &name, const QString &value)
{
    for (QString &line : params)
        if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            line = name + QLatin1Char('=') + value;
            return params;
        }
    params << name + QLatin1Char('=') + value;
    return params;
}

bool funcionarioPermite(const QString &usuario, const QString &coluna)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USERNAME"));
    q->ParamByName(QStringLiteral("USERNAME"))->SetAsString(usuario);
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

}  // namespace

TLoginDialog::TLoginDialog(QWidget *owner, const QString &databaseName, bool accelerators) : TFilter(owner)
{
    SetCaption(QStringLiteral("Login"));
    auto *layout = new QFormLayout(Panel_Client);
    Label_Texto = new TLabel(Panel_Client, QStringLiteral("Digite o nome do usuário e a senha"));
    layout->addRow(Label_Texto);
    Usuario = new TEdit(Panel_Client);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Usuario->SetCharCase(TEditCharCase::ecUpperCase);
    Senha = new TEdit(Panel_Client);
    Senha->setObjectName(QStringLiteral("Senha"));
    // The password goes to the server exactly as typed (no case folding).
    Senha->SetPasswordChar(QLatin1Char('*'));
    layout->addRow(accelerators ? QStringLiteral("&Usuário") : QStringLiteral("Usuário"), Usuario);
    layout->addRow(accelerators ? QStringLiteral("&Senha") : QStringLiteral("Senha"), Senha);
    Database_Login = new TDatabase(this);
    Database_Login->SetName(QStringLiteral("Database_Login"));
    Database_Login->SetDatabaseName(databaseName);
    Database_Login->LoginPrompt = false;
    Usuario->OnExit = [this](QObject *) { Usuario->SetText(Usuario->Text().toUpper()); };
}

TLoginDialog::~TLoginDialog() { Database_Login->Close(); }

bool TLoginDialog::tentaConectar(const QStringList &params)
{
    Database_Login->Close();
    Database_Login->Params.Assign(params);
    bool ok = false;
    try {
        Database_Login->Open();
        ok = Database_Login->Connected();
    } catch (const std::exception &) {
        ok = false;
    }
    // Nothing of the typed password stays behind once the server has answered.
    Database_Login->Params.Assign(comParametro(Database_Login->Params.Lines(), QStringLiteral("PASSWORD"), QString()));
    return ok;
}

QStringList TLoginDialog::parametrosDigitados(TQuery *query1)
{
    try {
        query1->Close();
        query1->Open();  // reaches Database1 and its parameters
        const TStrings &base = DataModule_Library->Database1->Params;
        QStringList params = comParametro(base.Lines(), QStringLiteral("SERVER NAME"), base.Values(QStringLiteral("SERVER NAME")));
        params = comParametro(params, QStringLiteral("USER NAME"), Usuario->Text());
        return comParametro(params, QStringLiteral("PASSWORD"), Senha->Text());
    } catch (const std::exception &) {
        return {};
    }
}

void TLoginDialog::recusa()
{
    MessageBox(QStringLiteral("Senha e usuário não combinam !"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    SetActiveControl(Senha);
}

// ---- TF_Login_Confirmacao ---------------------------------------------------------------------

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget *owner) : TLoginDialog(owner, QStringLiteral("Database_Senha"), false)
{
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    Query1 = new TQuery(this);
    Query1->SetDatabaseName(QStringLiteral("Data_Base"));
    Query1->SQL.Add(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Add(QStringLiteral("Ok"), QStringLiteral("Enter"));
    TMenuItem *cancel = PopupMenu1->Add(QStringLiteral("Cancel"), QStringLiteral("Esc"));
    cancel->OnClick = [this](QObject *) {
        conectou = false;
        Close();
    };
    Usuario->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_ESCAPE)
            B_Cancela->Click();
    };
    Senha->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_RETURN) {
            key = 0;
            B_OK->Click();
        } else if (key == VK_ESCAPE) {
            B_Cancela->Click();
        }
    };
}

void TF_Login_Confirmacao::FormShow()
{
    TLoginDialog::FormShow();
    Query1->Close();
    Query1->Open();
}

void TF_Login_Confirmacao::FormActivate()
{
    TLoginDialog::FormActivate();
    Usuario->SetText(UsuarioBanco());
}

void TF_Login_Confirmacao::FormClose(TCloseAction &action)
{
    TLoginDialog::FormClose(action);
    Database_Login->Close();
}

void TF_Login_Confirmacao::B_OKClick(QObject *)
{
    const QStringList params = parametrosDigitados(Query1);
    if (!params.isEmpty() && tentaConectar(params)) {
        current_user = Usuario->Text();
        conectou = true;
        Close();
        return;
    }
    conectou = false;
    recusa();
}

void TF_Login_Confirmacao::B_CancelaClick(QObject *sender)
{
    conectou = false;
    TLoginDialog::B_CancelaClick(sender);
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    return F_Login_Confirmacao && funcionarioPermite(F_Login_Confirmacao->Usuario->Text(), QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"));
}

// ---- TF_Verifica_Senha --------------------------------------------------------------------------

TF_Verifica_Senha::TF_Verifica_Senha(QWidget *owner) : TLoginDialog(owner, QStringLiteral("Database_Senha"), false)
{
    setObjectName(QStringLiteral("F_Verifica_Senha"));
    Query1 = new TQuery(this);
    Query1->SetDatabaseName(QStringLiteral("Data_Base"));
    Query1->SQL.Add(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    Usuario->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_RETURN) {
            key = 0;
            SetActiveControl(Senha);
        } else if (key == VK_ESCAPE) {
            B_Cancela->Click();
        }
    };
    Senha->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_RETURN) {
            key = 0;
            B_OK->Click();
        } else if (key == VK_ESCAPE) {
            B_Cancela->Click();
        }
    };
}

void TF_Verifica_Senha::FormShow()
{
    TLoginDialog::FormShow();
    Usuario->SetText(UsuarioBanco());
    Conectou = false;
}

void TF_Verifica_Senha::B_OKClick(QObject *)
{
    const QStringList params = parametrosDigitados(Query1);
    if (!params.isEmpty() && tentaConectar(params)) {
        Conectou = true;
        Close();
        return;
    }
    Conectou = false;
    recusa();
}

void TF_Verifica_Senha::B_CancelaClick(QObject *sender)
{
    Conectou = false;
    TLoginDialog::B_CancelaClick(sender);
}

bool TF_Verifica_Senha::Usuario_Liberado()
{
    if (!F_Verifica_Senha)
        return false;
    return funcionarioPermite(F_Verifica_Senha->Usuario->Text(),
                              F_Verifica_Senha->encerra_item ? QStringLiteral("ENCERRAR_ITEM_EXPEDICAO") : QStringLiteral("LIBERAR_EXPEDICAO"));
}

// ---- TF_ExpedicaoLogin ---------------------------------------------------------------------------

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget *owner) : TLoginDialog(owner, QStringLiteral("Database_Login"), true)
{
    setObjectName(QStringLiteral("F_ExpedicaoLogin"));
    Senha->OnExit = [this](QObject *) {
        if (!Senha->Text().isEmpty())
            B_OK->Click();
    };
}

void TF_ExpedicaoLogin::FormShow()
{
    TLoginDialog::FormShow();
    Usuario->SetText(UsuarioBanco());
    Usuario->setReadOnly(true);
    SetActiveControl(Senha);
    Conectou = false;
}

void TF_ExpedicaoLogin::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TLoginDialog::FormKeyDown(key, shift);
    if (key == VK_ESCAPE) {
        key = 0;
        B_Cancela->Click();
    }
}

void TF_ExpedicaoLogin::B_OKClick(QObject *sender)
{
    TLoginDialog::B_OKClick(sender);  // asks the dialog to close: one attempt per showing
    // The alias's parameters with the typed password; the user is the session's own.
    QStringList params = comParametro(DataModule_Library->Database1->Params.Lines(), QStringLiteral("USER NAME"), UsuarioBanco());
    params = comParametro(params, QStringLiteral("PASSWORD"), Senha->Text());
    if (tentaConectar(params)) {
        Conectou = true;
        Current_User = UsuarioBanco();
        Codigo_User = CodigoUsuarioBanco();
        Close();
        return;
    }
    Conectou = false;
    Current_User.clear();
    recusa();
}

// ---- debtor client in a load list ---------------------------------------------------------------

// The union's column has no declared type: a date or its days.
static QDate diaDoVencimento(TField *f)
{
    if (f->IsNull())
        return QDate();
    return f->DataType() == TFieldType::DateTime ? f->AsDateTime().date() : sys::daysToDateTime(f->AsFloat()).date();
}

bool VerificaClienteDevedorRomaneio(double codigoEmpresa, double cliente, QString &usuarioInclusaoRomaneio, QDateTime &dataInclusaoRomaneio)
{
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4405*/ D.* FROM (\n"
        "SELECT T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
        "  JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND EC.TIPO IN ('CO', 'CA')\n"
        "   AND T.DATA_BAIXA IS NULL\n"
        "   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)\n"
        "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA\n"
        "   AND PAR.VALIDA_CLIENTE_DEV_ROMANEIO = 1\n"
        "UNION\n"
        "SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CH.NUMERO_CHEQUE), CH.VENCIMENTO, CH.VALOR\n"
        "  FROM NOVRA_FIN.CHEQUE_PRE CH\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " WHERE CH.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND CH.DATA_BAIXA IS NULL\n"
        "   AND CH.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.MOVIMENTO_CHEQUE_PRE MV\n"
        "                 JOIN NOVRA_FIN.MOTIVO_DEVOLUCAO MD ON MD.ID_MOTIVO_DEVOLUCAO = MV.ID_MOTIVO_DEVOLUCAO\n"
        "                WHERE MV.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND MV.TIPO = 2)\n"
        "   AND PAR.VALIDA_CLIENTE_DEV_ROMANEIO = 1\n"
        ") D ORDER BY D.DATA_VENCIMENTO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    q->Open();
    if (q->IsEmpty()) {
        usuarioInclusaoRomaneio = UsuarioBanco();
        dataInclusaoRomaneio = DataHoraServidor();
        return true;
    }
    const QString pergunta = QStringLiteral("O cliente \"") + QString::number(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(), 'g', 15)
                             + QStringLiteral(" - ") + q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()
                             + QStringLiteral("\" possui título vencido desde ")
                             + diaDoVencimento(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))).toString(QStringLiteral("dd/MM/yyyy"))
                             + QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    if (MessageBox(pergunta, QStringLiteral(".:Aviso:."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    bool permite = false;
    bool falhou = false;
    F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>(nullptr);
    try {
        F_Login_Confirmacao->ShowModal();
        if (F_Login_Confirmacao->conectou) {
            if (F_Login_Confirmacao->permiteClienteDevRomaneio()) {
                permite = true;
                usuarioInclusaoRomaneio = F_Login_Confirmacao->Usuario->Text();
                dataInclusaoRomaneio = DataHoraServidor();
            } else {
                MessageBox(QStringLiteral("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!"),
                           QStringLiteral(".:Aviso:."), MB_OK | MB_ICONERROR);
            }
        }
    } catch (...) {
        falhou = true;
    }
    TF_Login_Confirmacao *login = F_Login_Confirmacao;
    F_Login_Confirmacao = nullptr;
    delete login;
    if (falhou)
        Abort();
    return permite;
}
