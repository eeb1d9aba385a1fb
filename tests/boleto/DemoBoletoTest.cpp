// The demo database's slips: the billed load list 7003 gets its slip, numbered from the demo
// account's range, its key stored while the account is in homologation, and its e-mail queued.
#include "../support/ScriptedDialogs.h"
#include "../support/TestDatabase.h"
#include "BoletoTestSupport.h"
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "billing/U_Faturamento.h"
#include "module/Library.h"
#include "sys/Settings.h"

#include <gtest/gtest.h>

namespace {

class BoletoDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
        sys::setSetting("seguranca/chave_homologacao_boleto", randomSecret(32));
    }
    void TearDown() override { LibExit(); }
    QVariant valor(const QString &sql)
    {
        const db::ExecResult r = database.host().connection().execute(sql, {});
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }

    TestDatabase database{true};
    ScopedDialogs dialogs;
};

}  // namespace

TEST_F(BoletoDemo, BilledLoadListGetsItsSlipAndEmail)
{
    TF_Faturamento::GeraBoletosRomaneio(true, 7003);
    EXPECT_EQ(dialogs->lastText(), boletoteste::u("ATENÇÃO! Conta Corrente em Homologação!"));
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9104").toString(), "1001");
    EXPECT_TRUE(valor("SELECT BOLETO_IMPRESSO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9104").toByteArray().startsWith("%PDF"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_HOMOLOGACAO").toInt(), 1);

    // The document workspace's sending run queues the slip e-mail of the stored slip.
    database.host().connection().execute("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 9004)", {});
    std::unique_ptr<TF_eDocImpressaoBoleto> f(CreateForm<TF_eDocImpressaoBoleto>());
    f->Faturamento = 1;
    EXPECT_TRUE(f->GerenciarGeracaoBoleto(opEnviar, true, false));
    EXPECT_EQ(valor("SELECT DESTINATARIO FROM NOVRA.NOTIFICACAO WHERE CHAVE = '9104'").toString(), "contas@acouguesaojorge.com.br");
}
