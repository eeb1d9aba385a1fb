// The trade bills of invoiced notes: the text-stream forms handed whole to the print queue, the
// page forms one job per title, golden bills, which titles are marked printed, the fallback of
// notes without titles, the index factor, and the configured export called by its exact name.
#include "AbreNotasFaturadas.h"
#include "BillingFixture.h"
#include "ConfereGolden.h"
#include "FilaRecusada.h"
#include "billing/U_nota_faturada.h"
#include "layouts/U_ImpressaoDuplicata.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the trade bill exports on a small billed load list in the test database and checks what
// reaches the print queue. Fila replaces the shared spooler with a recorder while it lives, so a
// test declares it before printing and inspects its jobs afterwards. The fixture supplies the
// notes and titles and queues the answers to the dialogs a print opens. After the print, situacoes
// shows which titles were marked.
struct Fila {
    struct Trabalho {
        QString fila, titulo;
        QByteArray dados;
        std::vector<QString> paginas;
    };
    std::vector<Trabalho> trabalhos;
    // This initializer runs before the constructor body replaces the spooler, so it holds the
    // previous one for the destructor to put back. Nested instances must end in reverse order, as
    // scopes do.
    TRDprint::SpoolFunction salvo = TRDprint::Spooler();
    Fila()
    {
        // The lambda keeps this object's address, so the Fila must stay where it was built while
        // its recorder is installed.
        TRDprint::Spooler() = [this](const QString &q, const QString &t, const QByteArray &d) {
            Trabalho j{q, t, d, {}};
            // The page texts are copied during the hand-over because they are read from the live
            // form's printer. They are taken from RDPrintDup whatever the job, so paginas is
            // meaningful only for the page forms. Pages count from 1, so paginas[0] is page 1.
            if (F_Nota_Faturada)
                for (int i = 1; i <= F_Nota_Faturada->RDPrintDup->PageCount(); ++i)
                    j.paginas.push_back(F_Nota_Faturada->RDPrintDup->PageText(i));
            trabalhos.push_back(j);
        };
    }
    ~Fila() { TRDprint::Spooler() = salvo; }
};

// A text-stream job as readable text: control bytes shown as <27>, <15>, lines without CR.
QString legivel(const QByteArray &dados)
{
    QString s;
    for (const char c : dados) {
        // char may be signed: without the cast a Latin-1 letter such as 0xED would be negative,
        // fall below 32 and be written as a control code.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == '\r')
            continue;
        // Line feeds pass through because the tests count them; a form feed would show as <12>.
        if (u < 32 && u != '\n')
            s += QStringLiteral("<%1>").arg(u);
        else
            s += QChar::fromLatin1(char(u));
    }
    return s;
}

// Load list 600 holds orders 601 and 602 with one note each. Titles 701 and 702 both belong to
// note 6010 and note 6020 has none, which separates the forms that print instalments for such a
// note from those that skip it.
class DuplicataNotaFaturadaTest : public BillingFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first: the UPDATE of client 10 below relies on a row that is
        // not inserted here.
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 1, 'Faturista', 'FATURISTA')",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME) VALUES (7, 7, 'Motorista Silva')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Araguaína', 'TO')",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('77800000', 1)",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '12345678000195', TIPO_PESSOA = 'J', ENDERECO = 'Rua A', NUMERO = '10', BAIRRO = 'Centro', "
                 "CEP = '77800000', CIDADE = 'Araguaína', INSCRICAO_ESTADUAL = '290000000' WHERE CODIGO_CLIENTE = 10",
                 "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (7, 'Joao Vendas')",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 30, 1, 14)",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (2, 30, 2, 28)",
             })
            host(QString::fromUtf8(sql));
        romaneio(600, 1, "ABC1234", "TO", "L-1", "SITUACAO, CODIGO_MOTORISTA", "'F', 7");
        pedido(601, 600, "F", 10, 1, 10, "CODIGO_REPRESENTANTE, SEQUENCIAL_CONDICAO_PAGAMENTO", "7, 30");
        pedido(602, 600, "F", 10, 1, 10, "CODIGO_REPRESENTANTE, SEQUENCIAL_CONDICAO_PAGAMENTO", "7, 30");
        nota(6010, 601, 600, "G", "A", 1, QStringLiteral("TO_DATE('16/12/2026', 'DD/MM/YYYY')"));
        nota(6020, 602, 600, "G", "A", 1, QStringLiteral("TO_DATE('16/12/2026', 'DD/MM/YYYY')"));
        // Numbers the notes 1001 and 1002 (6010 / 10 + 400 and 6020 / 10 + 400), which the title
        // numbers 1001-1 and 1001-2 follow. The total of 1350.5 is the sum of those two titles.
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA / 10 + 400, VALOR_TOTAL = 1350.5");
        titulo(701, 601, 6010, "1001-1", "30/12/2026", 1000);
        titulo(702, 601, 6010, "1001-2", "16/12/2026", 350.5);
        empresaDaSessao(1);
    }

    // Writes the title and the row that links it to a note and an order. The title row itself
    // names no note, so deleting the links leaves titles that belong to none.
    void titulo(int seq, int pedido, int nota, const char *numero, const char *vencimento, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, "
                            "CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MORA_DIARIA, SITUACAO_DUPLICATA) VALUES "
                            "(%1, 1, 2, 10, 7, '%2', TO_DATE('16/12/2026', 'DD/MM/YYYY'), TO_DATE('%3', 'DD/MM/YYYY'), %4, 1.25, 'G')")
                 .arg(seq)
                 .arg(QString::fromLatin1(numero), QString::fromLatin1(vencimento))
                 .arg(valor));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, %2, %3)")
                 .arg(seq)
                 .arg(nota)
                 .arg(pedido));
    }

    // Must run before imprime, which works on F_Nota_Faturada and prints the notes ticked here.
    TF_Nota_Faturada *abreNotas()
    {
        TF_Nota_Faturada *n = AbreNotasFaturadas(600);
        n->b_SelecionarClick(nullptr);
        return n;
    }

    // Stores the name in the configuration first, because the click handler finds the export
    // through it. A wrong name therefore fails in the handler, not here.
    void imprime(const char *exportacao)
    {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_DUPLICATA = '%1'").arg(QString::fromLatin1(exportacao)));
        F_Nota_Faturada->b_imprime_duplicataClick(nullptr);
    }

    // Queues the answer for one set-up dialog, so it is called before the print, once for each
    // bill that will ask. Confirming also unticks the preview, which would otherwise open a
    // further dialog with no answer queued.
    void confirmaSetup(bool confirma = true)
    {
        if (!confirma) {
            modal->expectClose(mrCancel);
            return;
        }
        modal->expect([](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(false);
            return mrOk;
        });
    }

    // Gives both titles in one text such as "701:G,702:G", so each comparison also covers the
    // title that should not have changed.
    QString situacoes()
    {
        return hostList("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || SITUACAO_DUPLICATA X FROM NOVRA_FIN.TITULO_RECEBER "
                          "ORDER BY SEQUENCIAL_TITULO_RECEBER");
    }

    ScopedModal modal;
};

TEST_F(DuplicataNotaFaturadaTest, TextStreamBillsGoWholeToThePrintQueueWithTheirGoldenBlocks)
{
    struct Caso {
        const char *exportacao;
        const char *golden;
        // Also picks the expected number of bills: the forms that mark print the two titles, the
        // other prints four bills.
        bool marca;
    };
    for (const Caso &c : {Caso{"ex_impressao_duplicata_hondarvo", "duplicata_hondarvo", true},
                          Caso{"ex_impressao_duplicata_quorvela", "duplicata_quorvela", true},
                          Caso{"ex_impressao_duplicata_ostravelense", "duplicata_ostravelense", false}}) {
        SCOPED_TRACE(c.exportacao);
        // Undoes the marks of the previous case; otherwise 701 would already be 'I' and the change
        // could not be seen.
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'X' WHERE SEQUENCIAL_TITULO_RECEBER = 702");
        Fila fila;
        abreNotas();
        const QStringList antes = QDir::current().entryList(QDir::Files);
        imprime(c.exportacao);
        // Has to stop the test on a wrong count, since the lines below index the job.
        ASSERT_EQ(fila.trabalhos.size(), 1u);
        // Bills of 36 lines and the closing line (Ostravelense adds the two instalments of the note
        // without titles); no file is left behind to share.
        const QString texto = legivel(fila.trabalhos[0].dados);
        // 73 line feeds for two bills, 145 for four.
        EXPECT_EQ(texto.count('\n'), (c.marca ? 2 : 4) * 36 + 1);
        EXPECT_TRUE(fila.trabalhos[0].dados.endsWith("\x1b\x12\r\n"));
        EXPECT_EQ(QDir::current().entryList(QDir::Files), antes);
        confereGolden(QString::fromLatin1(c.golden), texto);
        // Marking changes 'G' to 'I' and leaves other values.
        EXPECT_EQ(situacoes(), c.marca ? "701:I,702:X" : "701:G,702:X");
    }
}

TEST_F(DuplicataNotaFaturadaTest, AnEmptySelectionSendsOnlyTheClosingLineAndAMeatTradersNotesFallBackToTheirInstalments)
{
    host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    {
        // The inner scope ends this recorder before the second is built, so each one counts only
        // its own job.
        Fila fila;
        abreNotas();
        imprime("ex_impressao_duplicata_hondarvo");
        ASSERT_EQ(fila.trabalhos.size(), 1u);
        EXPECT_EQ(fila.trabalhos[0].dados, QByteArray("\x1b\x12\r\n"));
    }
    // A meat trader's representative: the notes' instalments print instead.
    host("UPDATE NOVRA_VEN.REPRESENTANTE SET ID_TIPO_COMISSAO = 3");
    Fila fila;
    abreNotas();
    imprime("ex_impressao_duplicata_quorvela");
    ASSERT_EQ(fila.trabalhos.size(), 1u);
    const QString texto = legivel(fila.trabalhos[0].dados);
    // Two notes with two instalments each, 14 and 28 days after 16/12/2026: due on 30/12/2026 and
    // 13/01/2027, four bills in all.
    EXPECT_EQ(texto.count('\n'), 4 * 36 + 1);
    EXPECT_TRUE(texto.contains("30/12/2026")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("13/01/2027"));
    // The titles still exist but are no longer linked to the notes, so printing instalments marks
    // none of them.
    EXPECT_EQ(situacoes(), "701:G,702:G");
}

TEST_F(DuplicataNotaFaturadaTest, LodrinhaAsksTheSpecialConditionsOnceAndMarksOnlyConfirmedBills)
{
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, "
         "OBSERVACAO3, OBSERVACAO4) VALUES (1, 701, 'A', 'OBS', 'X', 12.5)");
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, INSCRICAO_PRODUTOR, ENDERECO, CIDADE) VALUES (1, 'PR-778', 'Fazenda Boa Vista', '')");
    host("INSERT INTO NOVRA_FIN.VENDA_PDV (ID_VENDA_PDV, ID_PROPRIEDADE_RURAL) VALUES (1, 1)");
    // Ties title 702 to the rural property through the sale, which makes it the producer's bill.
    host("UPDATE NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER SET ID_VENDA_PDV = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    TF_Nota_Faturada *n = abreNotas();
    // The export is called directly, not through imprime, so the test itself fills list 2 with the
    // titles to print.
    LimpaClausulaIn(2);
    InsereClausulaIn(2, 701);
    InsereClausulaIn(2, 702);
    Fila fila;
    dialogs->expect(IDCANCEL);  // a cancelled box keeps the default rate
    // Answers are used in the order queued: 701 is confirmed and 702 cancelled, hence one job and
    // only 701 marked.
    confirmaSetup();
    confirmaSetup(false);
    // While this is false the export asks for the rate. It is not reset before the second call,
    // which has no answer queued for that question.
    n->VerificouCondEspeciais = false;
    ex_impressao_duplicata_lodrinha(&F_Nota_Faturada);
    EXPECT_EQ(n->CondEspeciais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
    ASSERT_EQ(fila.trabalhos.size(), 1u);
    ASSERT_EQ(fila.trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(situacoes(), "701:I,702:G");
    confereGolden("duplicata_lodrinha_701", fila.trabalhos[0].paginas[0]);
    // Asked once per print request: the second call prints the producer's bill without asking.
    confirmaSetup();
    confirmaSetup();
    ex_impressao_duplicata_lodrinha(&F_Nota_Faturada);
    // One job from the first call and two from the second, which prints 701 again although it is
    // already 'I'. Index 2 is therefore 702.
    ASSERT_EQ(fila.trabalhos.size(), 3u);
    EXPECT_EQ(situacoes(), "701:I,702:I");
    confereGolden("duplicata_lodrinha_702", fila.trabalhos[2].paginas[0]);
}

// A bill is marked printed only once the printer has it: a queue that refuses the text-stream job
// leaves every title as it was; a Lodrinha bill only looked at in its preview stays unmarked, one
// printed from the preview is marked.
TEST_F(DuplicataNotaFaturadaTest, BillsAreMarkedOnlyOnceThePrinterHasThem)
{
    abreNotas();
    {
        // The block ends the refusal before Fila saves and replaces the spooler, so the two never
        // overlap.
        FilaRecusada recusa;
        EXPECT_THROW(imprime("ex_impressao_duplicata_hondarvo"), Exception);
    }
    EXPECT_EQ(situacoes(), "701:G,702:G");
    // The exception must not leave the print's transaction open, which the unchanged titles alone
    // would not show.
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());

    TF_Nota_Faturada *n = abreNotas();
    LimpaClausulaIn(2);
    InsereClausulaIn(2, 702);
    // Skips the question about the special conditions, for which no answer is queued here.
    n->VerificouCondEspeciais = true;
    Fila fila;
    // Answers only the set-up dialog; the preview that follows needs its own answer, queued after
    // this one.
    auto previa = [this] {
        modal->expect([](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(true);
            return mrOk;
        });
    };
    previa();
    // Closes with mrOk and nothing is marked, while the run below returns mrCancel after clicking
    // print and 702 is marked: the mark follows the job sent, not the dialog's result.
    modal->expectClose(mrOk);
    ex_impressao_duplicata_lodrinha(&F_Nota_Faturada);
    EXPECT_TRUE(fila.trabalhos.empty());
    EXPECT_EQ(situacoes(), "701:G,702:G");
    previa();
    modal->expect([](TForm *f) {
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    ex_impressao_duplicata_lodrinha(&F_Nota_Faturada);
    EXPECT_EQ(fila.trabalhos.size(), 1u);
    EXPECT_EQ(situacoes(), "701:G,702:I");
}

TEST_F(DuplicataNotaFaturadaTest, VescaduraAppliesTheIndexAndATitleWithoutIndexValueKeepsItsAmount)
{
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (5, 'Arroba')");
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (6, 'Sem cotação')");
    // The only value of index 5 is dated 01/12/2026, before the notes' 16/12/2026, and still
    // applies to 701: 1000 x 2 = 2.000,00. Index 6 gets no value, so 702 keeps 350,50.
    host("INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (5, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 2)");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 5 WHERE SEQUENCIAL_TITULO_RECEBER = 701");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 6 WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    abreNotas();
    Fila fila;
    confirmaSetup();
    confirmaSetup();
    imprime("ex_impressao_duplicata_vescadura");
    ASSERT_EQ(fila.trabalhos.size(), 2u);
    // By due date: 702 first. No index value: the bill's own amount, never 0,00; its due date is
    // the emission date.
    confereGolden("duplicata_vescadura_702", fila.trabalhos[0].paginas[0]);
    EXPECT_TRUE(fila.trabalhos[0].paginas[0].contains("R$    350,50"));
    // The index value of the note's day doubles 701.
    EXPECT_TRUE(fila.trabalhos[1].paginas[0].contains("R$  2.000,00")) << fila.trabalhos[1].paginas[0].toStdString();
    // Both bills reached the queue, yet this form leaves its titles unmarked, unlike Lodrinha.
    EXPECT_EQ(situacoes(), "701:G,702:G");
}

TEST_F(DuplicataNotaFaturadaTest, TheTradeBillEntriesResolveByTheirExactNames)
{
    for (const char *nome : {"ex_impressao_duplicata_hondarvo", "ex_impressao_duplicata_quorvela", "ex_impressao_duplicata_ostravelense",
                             "ex_impressao_duplicata_lodrinha", "ex_impressao_duplicata_vescadura"}) {
        EXPECT_TRUE(ExportacoesImpressao().contains(QString::fromLatin1(nome))) << nome;
        EXPECT_NE(ExportacaoPropria(QString::fromLatin1(nome)), nullptr) << nome;
    }
    // The lookup is case-sensitive: one capital H is enough to find nothing. The print below shows
    // the same from the button, where the failed lookup ends in a message and no job.
    EXPECT_EQ(ExportacaoPropria("ex_impressao_duplicata_Hondarvo"), nullptr);
    abreNotas();
    Fila fila;
    imprime("ex_impressao_duplicata_HONDARVO");
    EXPECT_EQ(dialogs->lastText(), "Não foi possível executar a impressão da(s) duplicata(s)!");
    EXPECT_TRUE(fila.trabalhos.empty());
}

}  // namespace
