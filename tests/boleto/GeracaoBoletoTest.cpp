// The slip service's generation run on fixture titles: numbering, the stored PDFs found again,
// printing and opening through the shell routine, reuse, the print-only-new switch, the outside
// slip component and the refusals.
#include "GeracaoFixture.h"
#include "edoc/U_eDoc.h"

#include "sys/TempFiles.h"
#include <QRegularExpression>

#include <thread>

using boletoteste::u;

namespace {

// Counts the page objects in a PDF. It reads the raw bytes, so it finds only pages whose
// dictionaries are written uncompressed; a test comparing two counts should also check that one is
// above 0.
int paginas(const QByteArray &pdf)
{
    // Latin-1 maps each byte to one character, so binary content cannot upset the search. The
    // lookahead keeps out the page tree node: "/Type /Page" counts, "/Type /Pages" does not.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Records the titles handed to the outside slip component instead of showing its box.
class ServicoComComponente : public TF_eDocImpressaoBoleto {
public:
    using TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto;
    // One entry for each title handed over, written as title=number, such as "502=50".
    QStringList componente;

protected:
    // Called by the run in place of making a PDF. The title's number must already be assigned by
    // then, since the entry records it.
    void ImprimeBoletoCobreBemX() override { componente << TextoDoValor(Seq_Titulo) + QLatin1Char('=') + NumeroBoletoTitulo; }
};

}  // namespace

TEST_F(GeracaoBoleto, InvoiceSlipsAreNumberedStoredPrintedAndFoundAgain)
{
    // Key 9 selects an invoice with its titles, key 10 a single title. The service reads these
    // keys from CLAUSULA_IN.
    chave(9, 7001);
    auto f = servico();
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opVisualizar, false, false));

    // One number each from the account's range, in invoice and title order.
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").toString(), "1001");
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 504").toString(), "1002");
    EXPECT_EQ(hostScalar("SELECT NUMERO_BOLETO FROM NOVRA_FIN.BANCO WHERE CODIGO_BANCO = 341").toInt(), 1002);
    // Title 501 is not reached by the invoice key, so it must use up no number.
    EXPECT_TRUE(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501").isNull());

    ASSERT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 2);
    for (int t : {502, 504}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(pdfGuardado(t).startsWith("%PDF"));
        // Both columns are checked in one string: origin A, then the database user who made the
        // row.
        EXPECT_EQ(hostScalar(QString("SELECT ORIGEM || USUARIO_CRIACAO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(t))
                      .toString(),
                  "A" + database.user());
        // The typeable line of the stored slip, on the title.
        const QString linha = hostScalar(QString("SELECT LINHA_DIGITAVEL_BOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(t)).toString();
        EXPECT_TRUE(linha.startsWith("34191"));
        // The barcode's 44 digits plus one check digit for each of the first three fields make 47;
        // dots and spaces are not counted.
        EXPECT_EQ(linha.count(QRegularExpression("\\d")), 47);
    }
    EXPECT_DOUBLE_EQ(hostScalar("SELECT VALOR_BOLETO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 504").toDouble(), 700.0);

    // Both slips merged into one file and printed through the shell routine.
    ASSERT_EQ(shell, QStringList{"print Merge.pdf"});
    EXPECT_TRUE(lerArquivo(arquivos.last()).startsWith("%PDF"));

    // Found again: the stored bytes written back and opened.
    shell.clear();
    // The second argument chooses between opening (true) and printing (false). The file name
    // carries the bank number, 1002, and not the title's key, 504.
    EXPECT_TRUE(f->ImprimeBoletoGerado(504, true));
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(shell[0].startsWith("open Tit1002"));
    // Compared byte for byte, so finding a slip again must return the stored PDF and not a newly
    // drawn one.
    EXPECT_EQ(lerArquivo(arquivos.last()), pdfGuardado(504));
    EXPECT_TRUE(f->ImprimeBoletoGerado(502, false));
    EXPECT_TRUE(shell.last().startsWith("print Tit1001"));
    EXPECT_FALSE(f->ImprimeBoletoGerado(501, true));  // no stored slip
    EXPECT_EQ(f->carregarBoleto(501), "");

    // A second run reuses the stored slips: no new number, no new row.
    shell.clear();
    // The keys of the first run are still in CLAUSULA_IN, so this run selects the same two titles
    // without a new chave call.
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opVisualizar, false, false));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 2);
    EXPECT_EQ(hostScalar("SELECT NUMERO_BOLETO FROM NOVRA_FIN.BANCO WHERE CODIGO_BANCO = 341").toInt(), 1002);
    EXPECT_EQ(shell, QStringList{"print Merge.pdf"});
}

// A print queue that refuses the slips is told, with its reason, and the run fails; the slips
// stay stored for a later print.
TEST_F(GeracaoBoleto, APrintTheQueueRefusesIsToldAndFails)
{
    // The attempt is recorded before the throw, so the test can tell a refused print from one
    // never tried. The return type is spelt out because a body that only throws would be deduced
    // as void.
    DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) -> bool {
        shell << verbo + QLatin1Char(' ') + QFileInfo(arquivo).fileName();
        throw Exception(QStringLiteral("A fila de impressão recusou o documento Merge.pdf:\nlp: Error - No default destination."));
    });
    chave(9, 7001);
    auto f = servico();
    // A print failure gives false and a dialog, unlike the refusals before generation, which throw
    // EAbort.
    EXPECT_FALSE(f->GerenciarGeracaoBoleto(opVisualizar, false, false));
    EXPECT_EQ(shell, QStringList{"print Merge.pdf"});
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A fila de impressão recusou o documento Merge.pdf:\nlp: Error - No default destination."));
    // The slips are stored before printing starts, so a refused print costs no numbers and a later
    // run can reuse them.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 2);
}

TEST_F(GeracaoBoleto, UsersInViewModeAndViewCallersOpenTheMergedSlips)
{
    host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, MODO_EMISSAO_DOCUMENTO_EDOC) VALUES (1, 'Faturista', 'FATURISTA', 'V')");
    chave(10, 501);
    auto f = servico();
    ASSERT_TRUE(f->GerarBoleto("M", "I", 0, QDate::currentDate(), "", false, false, false));
    EXPECT_EQ(shell, QStringList{"open Merge.pdf"});
    // The origin is the first argument of GerarBoleto, M here; the invoice run through
    // GerenciarGeracaoBoleto stored A.
    EXPECT_EQ(hostScalar("SELECT ORIGEM FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501").toString(), "M");

    // An empty print list says so and succeeds.
    EXPECT_TRUE(f->ImprimeBoletosGerados({}));
    EXPECT_EQ(dialogs->lastText(), "Nenhum Boleto a Ser Impresso!");
}

// Title 504 comes last in the invoice and is the one already stored. Whether to print must
// therefore depend on any title having been added, not on the last one handled.
TEST_F(GeracaoBoleto, PrintOnlyNewSlipsPrintsWhenAnySlipWasAdded)
{
    // The last title of the invoice already has its slip.
    chave(10, 504);
    {
        auto f = servico();
        // With Faturamento set the slip is stored but neither printed nor opened, which keeps
        // shell empty for the check below.
        f->Faturamento = 1;
        ASSERT_TRUE(f->GerarBoleto("M", "I", 0, QDate::currentDate(), "", false, false, false));
    }
    EXPECT_TRUE(shell.isEmpty());
    // The key of title 504 is still there and would join the invoice key in the next run.
    host("DELETE FROM NOVRA.CLAUSULA_IN");
    chave(9, 7001);
    auto f = servico();
    f->SetEnviaBoletoApenasSeNaoExistir(1);
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opEnviar, false, false));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 2);
    ASSERT_EQ(shell, QStringList{"print Merge.pdf"});
    // Only the new slip went to the printer.
    EXPECT_EQ(paginas(lerArquivo(arquivos.last())), paginas(pdfGuardado(502)));
    // Without this, two counts of 0 would make the comparison above pass.
    EXPECT_GT(paginas(pdfGuardado(502)), 0);

    // Nothing new at all: nothing printed.
    shell.clear();
    // Same service and same keys, but now both slips exist. What the previous run noted as added
    // must not carry over, or this one would print again.
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opEnviar, false, false));
    EXPECT_TRUE(shell.isEmpty());
}

// Title 502 is handled first, so a slip for 504 proves that the run went on after the hand-over.
TEST_F(GeracaoBoleto, AnAccountOfTheOutsideComponentDoesNotEndTheRun)
{
    // Title 502 is on an account printed by the outside component; 504 is not.
    host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, CODIGO_CEDENTE, "
         "DIGITO_CEDENTE, CODIGO_EMPRESA, UTILIZA_COBREBEMX, NOSSO_NUMERO_INI, NUMERO_BOLETO) VALUES (11, '999', '1', 1, 'Componente', '999', '1', 1, 1, 50, 0)");
    // Type C makes each account count for itself. Account 11 has range start 50 and counter 0, so
    // its first number is 50, while account 10 still starts at 1001.
    host("UPDATE NOVRA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C'");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 502");
    chave(9, 7001);
    std::unique_ptr<ServicoComComponente> f(CreateForm<ServicoComComponente>());
    f->Faturamento = 1;
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opVisualizar, false, false));
    EXPECT_EQ(f->componente, QStringList{"502=50"});
    // Numbering per account: each account its own counter.
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 504").toString(), "1001");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 504"), 1);
    // The outside component keeps its own slip, so the title gets a number but no stored PDF.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 502"), 0);
}

TEST_F(GeracaoBoleto, RefusalsEndTheRunWithTheirMessage)
{
    struct Caso {
        const char *preparo;
        // Runs after each case, so a case with nothing to restore still needs a valid statement,
        // hence the harmless SELECT.
        const char *desfaz;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"DELETE FROM NOVRA.CLAUSULA_IN", "SELECT 1 FROM DUAL", "Não há boletos a serem impressos!"},
        {"UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL", "UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341",
         "O título referente a nota 4711 não esta relacionado a nenhum banco!"},
        {"UPDATE NOVRA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL", "UPDATE NOVRA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 10",
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
        {"UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'", "UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A'",
         "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preparo);
        // Each case starts from exactly one key. Its preparo runs after chave, which is how the
        // first case can take that key away again.
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        chave(9, 7001);
        host(QString::fromUtf8(c.preparo));
        auto f = servico();
        // The message has already been shown when EAbort leaves the service; the exception only
        // ends the run.
        EXPECT_THROW(f->GerenciarGeracaoBoleto(opVisualizar, false, false), EAbort);
        EXPECT_EQ(dialogs->lastText(), u(c.mensagem));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
        // The cases share one database, so a change left in place would make the next case stop
        // with the wrong message.
        host(QString::fromUtf8(c.desfaz));
    }
    // The typeable-line run of billing lets titles of unapproved notes through.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'");
    auto f = servico();
    f->Faturamento = 1;
    // The third argument asks for the typeable-line run. The invoice key set by the last case is
    // still in place and selects titles 502 and 504.
    EXPECT_TRUE(f->GerenciarGeracaoBoleto(opVisualizar, false, true));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 2);
}

TEST_F(GeracaoBoleto, TwoWorkstationsNeverGetTheSameNumber)
{
    // Workstation A numbers title 502 inside its transaction; B asks for 504 meanwhile and waits
    // for A's lock, then reads A's number.
    TDatabase &a = database.host();
    // The open transaction keeps A's lock on the number counter until the Commit below.
    a.StartTransaction();
    host("BEGIN novra_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => 502); END;");
    // Locks stand between sessions, so B needs a connection of its own; a second call through A
    // would simply pass.
    TDatabase b;
    b.Params.Assign(database.connectionParams());
    b.Open();
    database.takeRole(b);
    // Each call is committed on its own, which is why A can read B's numbers afterwards.
    const auto numera = [&b](int titulo) {
        b.connection().execute(QStringLiteral("BEGIN novra_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => %1); END;").arg(titulo), {});
    };
    QString erroB;
    // B's call blocks until A commits. On the test's own thread it would wait for a commit that
    // could never come.
    std::thread outra([&] {
        try {
            numera(504);
        } catch (const std::exception &e) {
            // An exception leaving the thread function would end the whole program, so its text is
            // kept and compared after the join.
            erroB = QString::fromUtf8(e.what());
        }
    });
    // Gives B time to reach the lock. If B is slower it starts after the commit and still gets
    // 1002, so the delay affects the overlap but not the result.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Must come before the join, since B cannot finish while A holds the lock.
    a.Commit();
    outra.join();
    EXPECT_EQ(erroB, "");
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").toString(), "1001");
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 504").toString(), "1002");

    // A title keeps the number it has; a rolled-back number is given again.
    a.StartTransaction();
    host("BEGIN novra_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => 502); END;");
    host("BEGIN novra_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => 501); END;");
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").toString(), "1001");
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501").toString(), "1003");
    // Puts the counter back from 1003 to 1002 and frees the lock. Without it B's next call, made
    // on this same thread, would wait for ever.
    a.Rollback();
    numera(501);
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501").toString(), "1003");
}

TEST_F(GeracaoBoleto, ACreditBureauItemKeepsItsSlipOnTheItem)
{
    host("INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (77, 501)");
    chave(10, 501);
    auto f = servico();
    // With an item set, the PDF, file name and typeable line go to the item's row and the title's
    // slip fields stay untouched. The title still gets its bank number, as the name Tit1001 shows.
    f->ID_SERASA_PEFIN_ITEM = 77;
    f->Imprimir = 0;
    ASSERT_TRUE(f->GerarBoleto("M", "N", 0, QDate::currentDate(), "", true, false, false));
    const auto r = host("SELECT BOLETO_IMPRESSO, NOME_ARQUIVO, LINHA_DIGITAVEL, LOCAL_PAGAMENTO FROM NOVRA_FIN.SERASA_PEFIN_ITEM");
    EXPECT_TRUE(r.result.rows[0][0].toByteArray().startsWith("%PDF"));
    EXPECT_TRUE(r.result.rows[0][1].toString().startsWith("Tit1001"));
    EXPECT_TRUE(r.result.rows[0][2].toString().startsWith("34191"));
    EXPECT_EQ(r.result.rows[0][3].toString(), "PAGAVEL EM QUALQUER BANCO");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_TRUE(hostScalar("SELECT LINHA_DIGITAVEL_BOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501").isNull());
    // Imprimir 0: the slip is opened, not printed.
    EXPECT_EQ(shell, QStringList{"open Merge.pdf"});
}

TEST_F(GeracaoBoleto, AStoredSlipWithoutNameGetsOneAndNeverLeavesTheTemporaryFolder)
{
    // The name is two blanks rather than null, so a stored name has to be trimmed before it counts
    // as present.
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) "
         "VALUES (1, 501, '  ', :b, SYSDATE - 1)",
         {{"b", QByteArray("%PDF-antigo")}});
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) "
         "VALUES (2, 502, '../../fora.pdf', :b, SYSDATE)",
         {{"b", QByteArray("%PDF-novo")}});
    auto f = servico();
    const QString sem = f->carregarBoleto(501);
    // The name made up for it uses the title's key, 501, followed by 17 digits.
    EXPECT_TRUE(QRegularExpression("/Tit501\\d{17}\\.pdf$").match(sem).hasMatch()) << sem.toStdString();
    EXPECT_EQ(lerArquivo(sem), "%PDF-antigo");
    const QString fora = f->carregarBoleto(502);
    // Only the folder of the "x" path matters here; it shows where the session's temporary files
    // go.
    EXPECT_EQ(QFileInfo(fora).absolutePath(), QFileInfo(sys::privateTempPath("x")).absolutePath());  // the session's own folder
    // Of the stored name just the last part is kept, so ../../fora.pdf becomes fora.pdf inside
    // that folder.
    EXPECT_EQ(QFileInfo(fora).fileName(), "fora.pdf");
}

TEST_F(GeracaoBoleto, TheShowingDocumentWorkspaceChoosesTheTitlesAndTheirText)
{
    // The service looks at the workspace through this global, so it must be set before the run;
    // the unique_ptr below frees the form even when an ASSERT leaves early.
    F_eDoc = CreateForm<TF_eDoc>();
    std::unique_ptr<TF_eDoc> edoc(F_eDoc);
    F_eDoc->TabSheetNFSe->SetTabVisible(true);
    F_eDoc->show();
    F_eDoc->PageControl1->SetActivePage(F_eDoc->TabSheetNFSe);
    // If the tab had not become active, the run would use another tab's selection and the results
    // below would prove nothing.
    ASSERT_EQ(F_eDoc->PageControl1->ActivePage(), F_eDoc->TabSheetNFSe);
    // On the NFS-e tab viewing takes single titles (key 10), of invoices only.
    chave(10, 501);
    chave(10, 502);
    chave(9, 7001);
    auto f = servico();
    f->Faturamento = 1;
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opVisualizar, false, false));
    // Three keys, one slip: 501 drops out as it belongs to no invoice, and 504 is never reached
    // because it hangs only on the invoice key, which this tab does not read.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 1);
    // The origin is M although the call is the one that stores A elsewhere; the showing workspace
    // makes the difference.
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_TITULO_RECEBER || ORIGEM FROM NOVRA_FIN.TITULO_RECEBER_BOLETO").toString(), "502M");
}
