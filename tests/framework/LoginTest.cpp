// Confirmation dialogs: a second connection with the typed user and password is the only check.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "framework/U_Login_Confirmacao.h"

namespace {

class Login : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        supervisor = database.makeUser(QStringLiteral("SUPERVISOR"), QStringLiteral("Sup3r-Visor"));
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO, LIBERAR_EXPEDICAO, "
                            "ENCERRAR_ITEM_EXPEDICAO) VALUES (1, 'Supervisor', '%1', 1, 0, 1)").arg(supervisor));
    }
    ScopedModal modal;
    QString supervisor;  // the login's name as the server keeps it
};

TEST_F(Login, SupervisorConfirmationRefusesThenAcceptsTheMixedCasePassword)
{
    F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>();
    modal->expect([this](TForm *) {
        EXPECT_EQ(F_Login_Confirmacao->Usuario->Text(), QStringLiteral("FATURISTA"));  // starts with the session user
        F_Login_Confirmacao->SetActiveControl(F_Login_Confirmacao->Usuario);
        F_Login_Confirmacao->Usuario->SetText(supervisor.toLower());
        F_Login_Confirmacao->SetActiveControl(F_Login_Confirmacao->Senha);  // leaving upper-cases it
        EXPECT_EQ(F_Login_Confirmacao->Usuario->Text(), supervisor);
        F_Login_Confirmacao->Senha->SetText("sup3r-visor");  // wrong case
        F_Login_Confirmacao->B_OK->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Senha e usuário não combinam !"));
        EXPECT_TRUE(F_Login_Confirmacao->isVisible());
        EXPECT_FALSE(F_Login_Confirmacao->conectou);
        F_Login_Confirmacao->Senha->SetText("Sup3r-Visor");
        F_Login_Confirmacao->B_OK->Click();
        return mrNone;
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
    EXPECT_EQ(F_Login_Confirmacao->current_user, supervisor);
    EXPECT_TRUE(F_Login_Confirmacao->permiteClienteDevRomaneio());
    // The second connection is gone and kept no password.
    EXPECT_FALSE(F_Login_Confirmacao->Database_Login->Connected());
    EXPECT_TRUE(F_Login_Confirmacao->Database_Login->Params.Values("PASSWORD").isEmpty());
    delete F_Login_Confirmacao;
    F_Login_Confirmacao = nullptr;
}

TEST_F(Login, ConfirmingTheSameUserAndCancelling)
{
    F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>();
    modal->expect([this](TForm *) {
        F_Login_Confirmacao->Senha->SetText(database.password());
        F_Login_Confirmacao->B_OK->Click();
        return mrNone;
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
    modal->expect([this](TForm *) {
        F_Login_Confirmacao->B_Cancela->Click();
        return mrNone;
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
    // A user without an employee row has no right.
    F_Login_Confirmacao->Usuario->SetText("FATURISTA");
    EXPECT_FALSE(F_Login_Confirmacao->permiteClienteDevRomaneio());
    delete F_Login_Confirmacao;
    F_Login_Confirmacao = nullptr;
}

TEST_F(Login, WeighingReleaseReadsTheRightTheCallerAsksFor)
{
    F_Verifica_Senha = CreateForm<TF_Verifica_Senha>();
    F_Verifica_Senha->encerra_item = true;
    modal->expect([this](TForm *) {
        F_Verifica_Senha->Usuario->SetText(supervisor);
        F_Verifica_Senha->Senha->SetText("Sup3r-Visor");
        F_Verifica_Senha->B_OK->Click();
        return mrNone;
    });
    F_Verifica_Senha->ShowModal();
    EXPECT_TRUE(F_Verifica_Senha->Conectou);
    EXPECT_TRUE(F_Verifica_Senha->Usuario_Liberado());  // item closing
    F_Verifica_Senha->encerra_item = false;
    EXPECT_FALSE(F_Verifica_Senha->Usuario_Liberado());  // release right
    delete F_Verifica_Senha;
    F_Verifica_Senha = nullptr;
}

TEST_F(Login, OwnPasswordAgainAllowsOneAttemptPerShowing)
{
    F_ExpedicaoLogin = CreateForm<TF_ExpedicaoLogin>();
    modal->expect([this](TForm *) {
        F_ExpedicaoLogin->Senha->SetText("errada");
        F_ExpedicaoLogin->B_OK->Click();
        return mrNone;
    });
    F_ExpedicaoLogin->ShowModal();
    EXPECT_FALSE(F_ExpedicaoLogin->Conectou);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Senha e usuário não combinam !"));
    EXPECT_FALSE(F_ExpedicaoLogin->isVisible());
    modal->expect([this](TForm *) {
        F_ExpedicaoLogin->Senha->SetText(database.password());
        F_ExpedicaoLogin->B_OK->Click();
        return mrNone;
    });
    F_ExpedicaoLogin->ShowModal();
    EXPECT_TRUE(F_ExpedicaoLogin->Conectou);
    EXPECT_EQ(F_ExpedicaoLogin->Current_User, QStringLiteral("FATURISTA"));
    EXPECT_GT(F_ExpedicaoLogin->Codigo_User, 0);
    delete F_ExpedicaoLogin;
    F_ExpedicaoLogin = nullptr;
}

}  // namespace
