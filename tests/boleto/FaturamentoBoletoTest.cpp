// The billing workspace's side of the slips: a load list's slips inside the billing transaction,
// the homologation of its accounts and the nosso-número range warning.
#include "GeracaoFixture.h"
#include "billing/U_Faturamento.h"
#include "billing/U_MensagemNossoNumero.h"
#include "edoc/U_eDoc.h"

using boletoteste::u;

// The same tables are read before and after the rollback. The counts of 2 show that the run really
// wrote, so the zeros at the end can only mean that its work was undone.
TEST_F(GeracaoBoleto, LoadListSlipsInsideARolledBackBillingTransactionLeaveNothing)
{
    // With this row present the account passes, even though HOMOLOGADO is 0. The next test leaves
    // the row out and gets the refusal.
    host("INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 5, 10, 0)");
    TDatabase *db = DataModule_Library->Database1;
    // The test plays the billing caller here: it opens the transaction and ends it. The slip run
    // must neither commit nor roll back, or the Rollback below would have nothing left to undo.
    db->StartTransaction();
    TF_Faturamento::GeraBoletosRomaneio(true, 800);
    // Generated, numbered and stored inside the transaction, which is still open.
    ASSERT_TRUE(db->InTransaction());
    // Nothing is committed yet, so these counts have to go through the session that owns the
    // transaction; another session would still read 0.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 2);
    // The counter holds the last number given: two slips took 1001 and 1002.
    EXPECT_EQ(hostScalar("SELECT NUMERO_BOLETO FROM NOVRA_FIN.BANCO").toInt(), 1002);
    EXPECT_FALSE(hostScalar("SELECT LINHA_DIGITAVEL_BOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").isNull());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_HOMOLOGACAO"), 2);
    // Billing prints nothing, leaves its hand-over keys empty and no form behind.
    EXPECT_TRUE(shell.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN"), 0);
    EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
    EXPECT_EQ(F_eDoc, nullptr);
    db->Rollback();
    // The queries with a WHERE cover rows that were there before the run and were only updated. A
    // plain count of those would not be 0 after the rollback.
    for (const char *sql : {"SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO", "SELECT COUNT(*) FROM NOVRA.NOTIFICACAO",
                            "SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_HOMOLOGACAO",
                            "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL OR LINHA_DIGITAVEL_BOLETO IS NOT NULL",
                            "SELECT COUNT(*) FROM NOVRA_FIN.BANCO WHERE NUMERO_BOLETO IS NOT NULL"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(contar(sql), 0);
    }
}

TEST_F(GeracaoBoleto, AnAccountWithoutHomologationStopsTheLoadListsSlips)
{
    TF_Faturamento::GeraBoletosRomaneio(true, 800);
    // The refusal comes as a dialog and the call returns normally, so callers get no exception to
    // catch.
    EXPECT_EQ(dialogs->lastText(), u("ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345-7, espécie de cobrança 00005  "
                                     "e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN"), 0);
    // A load list without notes generates nothing either.
    TF_Faturamento::GeraBoletosRomaneio(true, 999);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

TEST_F(GeracaoBoleto, RangeWarningNearAndAtTheEndOfTheRange)
{
    struct Caso {
        const char *tipo;   // numbering per bank or per account
        // ultimo is the last number given, so the next is ultimo + 1. resta is how many numbers
        // before the end the warning starts, and aviso switches that early warning on.
        int ultimo, resta, aviso;
        bool resposta;
        const char *mensagem;  // first line, empty when nothing is shown
    };
    // The limit is 1000. After 999 the next number is 1000, still usable: the end is announced but
    // the answer is false. After 1000 the next would be 1001, so the answer is true. With resta
    // 10, 990 warns and 980 does not. The end message appears even with aviso 0.
    const Caso casos[] = {
        {"B", 999, 0, 0, false, "A faixa de nosso-número acabou!"},
        {"B", 1000, 0, 0, true, "A faixa de nosso-número acabou!"},
        {"B", 990, 10, 1, false, "A faixa de nosso-número atual está acabando!!"},
        {"B", 990, 10, 0, false, ""},
        {"B", 980, 10, 1, false, ""},
        {"C", 1000, 0, 0, true, "A faixa de nosso-número da conta corrente 12345-7(Frigorifico Boa Carne) acabou!"},
        {"C", 995, 10, 1, false, "A faixa de nosso-número atual da conta corrente 12345-7(Frigorifico Boa Carne) está acabando!!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.tipo).arg(c.ultimo).arg(c.resta).arg(c.aviso).toStdString());
        // The counter not in use is set to 0, far from the limit, so reading the wrong one would
        // show no warning and fail the case.
        host(QString("UPDATE NOVRA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = '%1', NUMERO_BOLETO = %2").arg(c.tipo).arg(c.tipo[0] == 'B' ? c.ultimo : 0));
        host(QString("UPDATE NOVRA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 1000, NUMERO_BOLETO = %1, QUANTIDADE_RESTA_MSG = %2, FLAG_MENSAGEM = %3")
                 .arg(c.tipo[0] == 'C' ? c.ultimo : 0)
                 .arg(c.resta)
                 .arg(c.aviso));
        QString texto, classe;
        QVariant conta;
        if (*c.mensagem)
            modal->expect([&](TForm *form) {
                // Another kind of form gives null here and leaves texto empty, which the
                // comparison after the call then catches.
                auto *m = qobject_cast<TF_MensagemNossoNumero *>(form);
                if (m) {
                    texto = m->lblMensagem->Caption();
                    conta = m->SeqNumeroConta;
                }
                return mrOk;
            });
        EXPECT_EQ(TF_Faturamento::AcabouFaixaNN(341, 10), c.resposta);
        // Zero pending shows that the expected form was really opened.
        EXPECT_EQ(modal->pending(), 0);
        if (*c.mensagem) {
            EXPECT_EQ(texto.section('\n', 0, 0), u(c.mensagem));
            EXPECT_EQ(conta.toInt(), 10);
            const QString proximo = QString::number(c.ultimo + 1);
            EXPECT_TRUE(texto.contains(" Atual  -> " + proximo + "\n Limite -> 1000\n\nEntre em contato com o Banco Itau, para obter uma nova faixa."))
                << texto.toStdString();
        }
    }
    // No range end, no row: no warning.
    host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = NULL");
    // The last case's 995 with its warning switched on is still in place, so only the missing
    // limit silences it.
    EXPECT_FALSE(TF_Faturamento::AcabouFaixaNN(341, 10));
    EXPECT_FALSE(TF_Faturamento::AcabouFaixaNN(999, 10));
}
