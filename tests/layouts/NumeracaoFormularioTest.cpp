// The form number of the dot-matrix layouts under two workstations: two connections on one
// database file, the second never reading the number the first holds.
#include "AbreNotasFaturadas.h"
#include "BillingFixture.h"
#include "OutraEstacao.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"

#include <gtest/gtest.h>

namespace {

// Each test prints note 5010, which starts as "G/20" with the sequence at 1499. The spooler hook
// gives a test a foothold in the middle of the print: duranteImpressao runs there, while the
// printing station is between reading its number and writing it back.
class NumeracaoFormularioTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
                 "VALUES (1, 1, 'Faturista', 'FATURISTA', 1, 1)",
                 "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_masquedo', CONTROLA_FORMULARIO = 0",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '1', ESPECIE = 'NF' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1499)",
             })
            host(QString::fromUtf8(sql));
        romaneio(500, 1, "ABC1234", "TO", "L-77", "SITUACAO", "'F'");
        pedido(501, 500, "F");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO, CFOP, "
             "VALOR_TOTAL, TOTAL_PRODUTOS, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, TIPO_FRETE) "
             "VALUES (5010, 20, '1', 'NF', 1, 500, 501, 10, 'A', 'G', TRUNC(SYSDATE), TRUNC(SYSDATE), 1, '5101', 100, 100, 12.5, 13, 2, 'C')");
        host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
             "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (5011, 5010, 1, 2, 12.5, 8, 100, 'KG')");
        empresaDaSessao(1);
        // The job is counted before the callback runs, so impressoes is right even if the callback
        // throws. Tests that leave duranteImpressao empty only count.
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &) {
            ++impressoes;
            if (duranteImpressao)
                duranteImpressao();
        };
    }

    void TearDown() override
    {
        // The hook refers to this fixture, so it goes first. The second session is closed before
        // the base fixture tears down its own side.
        TRDprint::Spooler() = salvo;
        segunda.reset();
        BillingFixture::TearDown();
    }

    // Another workstation's session on the same file.
    TDatabase &outraEstacao()
    {
        // The new session is opened before the assignment destroys the earlier one, and a
        // reference from an earlier call is no longer valid afterwards.
        segunda = AbreOutraEstacao(database);
        return *segunda;
    }

    // What the layout does to take the next number: the lock, then MAX + 1.
    static int proximoComTrava(TDatabase &db)
    {
        const db::ParamList none;
        // Setting the column to itself changes no value but takes the write lock, which is held
        // until the transaction ends. Without it two stations could both read 1499 and both take
        // 1500. The caller must have started a transaction, and must end it to release the lock.
        db.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 1"), none);
        auto q = std::make_unique<TQuery>();
        // Ties the query to the session passed in, so the read happens inside the transaction that
        // holds the lock.
        q->SetDatabaseName(db.DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"));
        q->Open();
        return q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
    }

    // Prints note 5010 through the form as a user would. The row is found by number 20, so a note
    // already renumbered has to be set back before a second call.
    void imprime()
    {
        TF_Nota_Faturada *n = AbreNotasFaturadas();
        ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 20));
        n->DBGrid1->selectionModel()->select(n->DBGrid1->model()->index(n->Q_Nota_Fiscal->currentRow(), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (umTrabalho)
            modal->expectClose(mrOk);  // the print dialog of the one-job run
        else
            modal->expect([](TForm *form) {
                // With preview off the job goes to the spooler, where the hook counts it.
                qobject_cast<TPrintSetupForm *>(form)->CK_Preview->setChecked(false);
                return mrOk;
            });
        // The exception is turned into a flag so that the test can go on to check what the failed
        // print left in the database.
        try {
            n->b_imprime_notaClick(nullptr);
        } catch (const std::exception &) {
            falhou = true;
        }
    }

    void imprimeDuranteOutraEstacao();
    QString nota() { return hostScalar("SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5010").toString(); }
    int sequencia() { return hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(); }

    // Initialised when the fixture is constructed, before SetUp installs the hook.
    TRDprint::SpoolFunction salvo = TRDprint::Spooler();
    std::function<void()> duranteImpressao;
    std::unique_ptr<TDatabase> segunda;
    int impressoes = 0;
    bool falhou = false;
    bool umTrabalho = false;

    // The one-job form, which takes its numbers for the whole run before the job is handed over.
    void formularioUmTrabalho()
    {
        // Both settings must be in place before imprime opens the form; umTrabalho then makes
        // imprime expect the other dialog.
        host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_quorvela', CALCULO_FATURAMENTO = 'METODO_C'");
        umTrabalho = true;
    }
};

TEST_F(NumeracaoFormularioTest, TheOtherStationCannotTakeTheNumberWhileANoteIsPrinting)
{
    // The one-job form comes second because nothing switches umTrabalho or the settings back.
    for (bool um : {false, true}) {
        SCOPED_TRACE(um ? "one job" : "a job per note");
        if (um) {
            // The first pass left the note as "I/1500" and the sequence moved on. Both are put
            // back so that imprime finds number 20 and the same expected values hold again.
            host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
            host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1499");
            formularioUmTrabalho();
            impressoes = 0;
        }
        imprimeDuranteOutraEstacao();
    }
}

TEST_F(NumeracaoFormularioTest, APrintWhileTheOtherStationHoldsTheNumberIsRefusedAndUsesNothingOnTheOneJobForm)
{
    formularioUmTrabalho();
    TDatabase &outra = outraEstacao();
    outra.StartTransaction();
    // The other station now holds the lock and keeps it through the print.
    EXPECT_EQ(proximoComTrava(outra), 1500);
    imprime();
    // A refusal may come out as an exception or as a dialog; either is accepted, as long as
    // nothing was printed or changed.
    EXPECT_TRUE(falhou || !dialogs->shown.empty());
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(nota(), "G/20");
    outra.Rollback();
    // Read after the rollback, so the value is the committed one: no number was used up.
    EXPECT_EQ(sequencia(), 1499);
}

// Prints once while the other station tries to take a number in the middle of the job, then checks
// who got which number.
void NumeracaoFormularioTest::imprimeDuranteOutraEstacao()
{
    TDatabase &outra = outraEstacao();
    QString erro;
    // Refers to locals of this call, so it is good only for the imprime below; each call stores a
    // new one before printing.
    duranteImpressao = [&] {
        // The page is with the printer, the number read and not yet written back.
        outra.StartTransaction();
        // The error is kept instead of being let out, as it would otherwise travel through the
        // spooler into the print under test.
        try {
            proximoComTrava(outra);
        } catch (const EDatabaseError &e) {
            erro = e.Message();
        }
        // Leaves the other station with no open transaction when the print goes on to write its
        // number.
        if (outra.InTransaction())
            outra.Rollback();
    };
    imprime();
    EXPECT_FALSE(falhou);
    EXPECT_EQ(impressoes, 1);
    // The second station must be turned away. Had it got the lock, erro would be empty and this
    // check would fail.
    EXPECT_TRUE(erro.contains(QStringLiteral("resource busy"))) << erro.toStdString();
    EXPECT_EQ(nota(), "I/1500");
    // Once the write-back committed, the other station gets the next one.
    outra.StartTransaction();
    // 1501 can only come from a committed 1500, as this is a separate session.
    EXPECT_EQ(proximoComTrava(outra), 1501);
    outra.Rollback();
}

// With a job per note, too, the lock must be tried before the page is spooled; a later attempt
// would leave impressoes at 1.
TEST_F(NumeracaoFormularioTest, APrintWhileTheOtherStationHoldsTheNumberIsRefusedAndUsesNothing)
{
    TDatabase &outra = outraEstacao();
    outra.StartTransaction();
    EXPECT_EQ(proximoComTrava(outra), 1500);
    imprime();
    EXPECT_TRUE(falhou || !dialogs->shown.empty());
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(nota(), "G/20");
    outra.Rollback();
    EXPECT_EQ(sequencia(), 1499);
}

}  // namespace
