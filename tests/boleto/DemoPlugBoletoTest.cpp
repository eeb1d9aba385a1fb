// The demo database's registered slip: title 9110 on the account that registers with the
// slip-registration service gets its nosso número, is registered with the simulator, and its PDF
// is stored and opened from the receivables' slip dialog.
#include "../support/ScriptedDialogs.h"
#include "../support/ScriptedModal.h"
#include "../support/TestDatabase.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "PlugBoletoSimulator.h"
#include "db/Query.h"
#include "module/Library.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// Runs one registration from the receivables' detail form to the opened PDF, with a local
// simulator in place of the service. Settings point the program at the simulator, a scripted modal
// answers the slip dialog, and a replaced file executor records what would be opened. Afterwards
// the simulator's record, the database rows and the recorded command are compared with each other.
TEST(PlugBoletoDemo, DemoTitleIsRegisteredStoredAndOpened)
{
    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    sys::setSetting("seguranca/chave_homologacao_boleto", randomSecret(32));
    // The same three values go to the simulator and into the settings, so both sides of the
    // exchange agree.
    const QString cnpjSh = randomSecret(14), tokenSh = randomSecret(32), cnpjCedente = randomSecret(14);
    PlugBoletoSimulator sim(cnpjSh, tokenSh, cnpjCedente);
    sys::setSetting("plugboleto/endereco", sim.url());
    sys::setSetting("integracao/basic_sem_tls", "PlugBoleto");  // the simulator is plain http
    sys::setSetting("plugboleto/endereco_impressao", sim.url());
    sys::setSetting("plugboleto/cnpj_sh", cnpjSh);
    sys::setSetting("plugboleto/token_sh", tokenSh);
    sys::setSetting("plugboleto/cnpj_cedente", cnpjCedente);
    QStringList shell;
    // The call returns the executor in use before, which is kept so it can be put back. Returning
    // true reports the file as opened without starting a viewer.
    const TExecutorArquivo anterior = DefineExecutorArquivo([&shell](const QString &verbo, const QString &arquivo) {
        shell << verbo + QLatin1Char(' ') + QFileInfo(arquivo).fileName();
        return true;
    });
    {
        std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> detalhe(CreateForm<TF_Titulo_Receber_Novo_Detalhe>());
        detalhe->AbreTitulo(9110);
        // The script must be registered before the button is clicked, because the dialog opens
        // inside that click.
        modal->expect([](TForm *f) {
            auto *d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto *>(f);
            d->mmJustificativa->SetText("Boleto registrado pedido pelo cliente");
            DispatchEvent([d] { d->B_Visualiza->Click(); });
            // Cancelling loses nothing here: the slip was already produced by the click on
            // B_Visualiza.
            return mrCancel;
        });
        detalhe->btnNovoBoletoClick(nullptr);
        // The detail form shows the new slip row once the dialog has closed.
        EXPECT_EQ(detalhe->qryTituloReceberBoleto->RecordCount(), 1);
    }
    // The replacement refers to the local list shell, so it must not stay installed after this
    // test.
    DefineExecutorArquivo(anterior);
    auto valor = [&database](const QString &sql) {
        const db::ExecResult r = database.host().connection().execute(sql, {});
        // A query without rows gives a null value, which fails the comparisons below instead of
        // reading past the result.
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    };
    // Exactly one registration, checked first because the lines below read element 0.
    ASSERT_EQ(sim.slips().size(), 1u);
    EXPECT_EQ(sim.slips()[0].dados.value("TituloNossoNumero").toString(), "5001");
    EXPECT_EQ(sim.slips()[0].dados.value("TituloMensagem01").toString(), "Apos o vencimento cobrar multa de R$ 369,00.");
    EXPECT_EQ(valor("SELECT ID_INTEGRACAO_PLUGBOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9110").toString(),
              sim.slips()[0].id);
    // The stored PDF must match, byte for byte, what the simulator produces for this slip's id.
    EXPECT_EQ(valor("SELECT BOLETO_IMPRESSO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9110").toByteArray(),
              PlugBoletoSimulator::pdfFor({sim.slips()[0].id}));
    EXPECT_EQ(shell, QStringList{"open BRELVANAPlugBoleto.pdf"});
    LibExit();
}
