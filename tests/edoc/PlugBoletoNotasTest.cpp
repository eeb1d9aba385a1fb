// Slips of the workspace's notes through the slip-registration service (simulated on loopback):
// which titles each tab hands over, the slip columns, the bank numbers given first, the run that
// registers, stores and prints, and the hand-over keys cleared after success and failure.
#include "EdocFixture.h"
#include "PlugBoletoSimulator.h"
#include "TestSupport.h"

#include "db/Field.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Builds `n` random digits in the given base, each drawn from 0 to base - 1. With base 16 the
// letters come out in lower case, as QString::number writes them. The result is just a string of
// the right length: no check digit is worked out.
QString digitos(int n, int base = 10)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::number(QRandomGenerator::global()->bounded(base), base);
    return s;
}

// Each case has its own simulator, temporary folder and seeded database. The tests add titles with
// titulo(), open a tab with abaRomaneio() or abaNFe(), run the workspace's methods, and then read
// the database, the simulator's requests and the recorded shell calls.
class PlugBoletoNotas : public EdocFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through its host().
        EdocFixture::SetUp();
        ASSERT_TRUE(temp.isValid());
        // Temporary files made through Qt on Unix go under TMPDIR from here on, so what a run
        // writes lands in this case's folder and disappears with it.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        // The same random values go to the simulator and to the settings below. Change one side
        // alone and the two no longer agree on who is calling.
        const QString cnpjSh = digitos(14), tokenSh = digitos(32, 16), cnpjCedente = digitos(14);
        sim = std::make_unique<PlugBoletoSimulator>(cnpjSh, tokenSh, cnpjCedente);
        sys::setSetting("plugboleto/endereco", sim->url());
        sys::setSetting("integracao/basic_sem_tls", "PlugBoleto");  // the simulator is plain http
        sys::setSetting("plugboleto/endereco_impressao", sim->url() + QStringLiteral("/"));
        sys::setSetting("plugboleto/cnpj_sh", cnpjSh);
        sys::setSetting("plugboleto/token_sh", tokenSh);
        sys::setSetting("plugboleto/cnpj_cedente", cnpjCedente);
        sys::setSetting("plugboleto/espera_pdf", 5);
        // Takes the place of the program's file launcher: it notes the verb and the bare file
        // name, for example "print BRELVANAPlugBoleto.pdf", and reports success without starting
        // anything. The previous launcher is kept for TearDown, since this one captures the
        // fixture.
        anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            shell << verbo + QLatin1Char(' ') + QFileInfo(arquivo).fileName();
            return true;
        });
        // The tests lean on these values: species 5 and 6 are of type CO and 7 is not; species 6
        // alone has the 'O' due-date option; account 10 numbers from 1001, has type PM and uses
        // its own observation; bank 341 has rule 'N' and its own text.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP) "
                 "VALUES (10, 'Mercado Central Ltda', '98.765.432/0001-10', 'J', 'Rua Principal', '5', 'Vila', '77800-000')",
                 "INSERT INTO NOVRA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO) VALUES ('109', '109', 'DM')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA) VALUES (5, 'Boleto', 'CO', '109')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, IMPRESSAO_VENCIMENTO_FAT) "
                 "VALUES (6, 'Boleto 1º vencimento', 'CO', '109', 'O')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (7, 'Duplicata', 'CA')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, NOME) VALUES (1, 341, '0057', '3', 'Centro')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, CODIGO_CEDENTE, "
                 "DIGITO_CEDENTE, CODIGO_EMPRESA, NOSSO_NUMERO_INI, TIPO_REMESSA, UTILIZA_OBSERVACAO_BOLETO, OBSERVACAO_BOLETO) VALUES (10, '12345', '7', 1, "
                 "'Frigorifico Teste', '12345', '6', 1, 1001, 'PM', 1, 'Conta: não receber após o vencimento.')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_DOCUMENTO_BOLETO, LOCAL_PAGAMENTO, OBSERVACAO_BOLETO) "
                 "VALUES (341, 'Itau', 10, 'N', 'PAGAVEL EM QUALQUER BANCO', 'Banco: cobrar multa de dois por cento.')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (756, 'Sicoob', 10)",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, SEQ_CONTA_CORRENTE_DEFAULT) VALUES (1, 10)",
                 "UPDATE NOVRA_VEN.PEDIDO SET NUMERO_PEDIDO = 88",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (101, 1)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (102, 1, 100)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (200, 1)",
             })
            host(QString::fromUtf8(sql));
        // Notes 604 and 605 of load list 100, 606 of 101 (listed), 607 of 102 (its master is 100,
        // not listed) and 608 of 200 (neither).
        int id = 1;
        // Ids run from 1 to 5 while the printed numbers run from 604 to 608, so id 1 is note 604
        // and id 5 is note 608. The `nota` argument of titulo() and the values under key 9 are
        // these ids, not the numbers.
        for (int romaneio : {100, 100, 101, 102, 200}) {
            nota(id, 603 + id, QStringLiteral("A"), 1, romaneio);
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = %1, CODIGO_CLIENTE = 10 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(603 + id).arg(id));
            ++id;
        }
        // Only 100 and 101 are listed. 102 is left out on purpose, so that its note can come in
        // only through its master, and 200 so that its note must stay out.
        entregaRomaneio(100);
        entregaRomaneio(101);
    }

    void TearDown() override
    {
        // The launcher goes back first because the recording one points into this fixture, which
        // is about to be destroyed.
        DefineExecutorArquivo(anterior);
        sim.reset();
        EdocFixture::TearDown();
        qputenv("TMPDIR", tmpdirAnterior);
    }

    // An open title of the note, due `vencimento` days from today, without its bank number.
    void titulo(int seq, int nota, int especie = 5, double valor = 800, int vencimento = 30, const QVariant &banco = 341)
    {
        // The original due date is five days before the current one, so the default 30 gives 30
        // and 25 days from today, and a test can tell which was used. The discount is 2.5 per
        // cent: 20 on a value of 800. '.' stands for a title not numbered yet, and a null `banco`
        // leaves the title without a bank.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                            "CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESCONTO, NUMERO_TITULO_BANCO) "
                            "VALUES (:s, 1, :e, :b, 10, :n, TRUNC(SYSDATE), TRUNC(SYSDATE) + :v, TRUNC(SYSDATE) + :v - 5, :valor, 2.5, '.')"),
             {{"s", seq}, {"e", especie}, {"b", banco}, {"n", QStringLiteral("T-%1").arg(seq)}, {"v", vencimento}, {"valor", valor}});
        // This row is what ties the title to a note.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                 .arg(seq)
                 .arg(nota));
    }

    // The workspace on the NF-e tab at the note.
    TF_eDoc *abaNFe(int id_nota)
    {
        // With the other six tabs hidden, NF-e is the one left for the methods that choose their
        // titles by tab.
        TF_eDoc *f = workspace();
        for (TTabSheet *t : {f->TabSheetRomaneio, f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe})
            t->SetTabVisible(false);
        f->PageControl1->SetActivePage(f->TabSheetNFe);
        // The parameter is set between Close and Open because it is the opening that runs the
        // query with it.
        f->Q_NFe->Close();
        f->Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota);
        f->Q_NFe->Open();
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_FALSE(f->Q_NFe->IsEmpty());
        return f;
    }

    // The distinct numbers handed over under a key, in numeric order. A number handed over twice
    // shows once, so this tells which numbers are there and not how many rows.
    QStringList chave(int c)
    {
        QStringList out;
        for (const auto &row : host(QStringLiteral("SELECT DISTINCT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY NUMERO").arg(c)).result.rows)
            out << row[0].toString();
        return out;
    }
    // Reads one field from every row in the query's order. It leaves the query past its last row,
    // so a caller that wants a single row must position it again, as the Locate calls below do.
    static QStringList coluna(TQuery *q, const char *campo)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(QString::fromLatin1(campo))->AsString();
        return out;
    }
    QString nossoNumero(int seq)
    {
        return hostScalar(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq)).toString();
    }
    QString log(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char('\n')); }
    // In the first test key 13 holds load lists, 9 notes and 10 titles. Rows left behind would mix
    // with the next run's, so every run has to end with none, whether it succeeded or failed.
    void semChaves()
    {
        for (int c : {9, 10, 12, 13})
            EXPECT_EQ(clausula(c), 0) << "key " << c;
    }
    // The queries a run may open must be closed again when it ends, also when it ends in an
    // exception.
    static void fechadas(TF_eDoc *f)
    {
        for (TQuery *q : {f->Q_SolicitaPlugBoleto, f->Q_ParametrosPlugBoleto, f->Q_NotasPlugBoleto, f->Q_NotaSaidaPlugBoleto, f->Q_Obs_Bancos})
            EXPECT_FALSE(q->Active()) << q->objectName().toStdString();
    }

    QTemporaryDir temp;
    // Read when the fixture is constructed, before SetUp changes the variable. Reading it later
    // would save the case's own folder instead.
    const QByteArray tmpdirAnterior = qgetenv("TMPDIR");  // the program's own, for the next case
    std::unique_ptr<PlugBoletoSimulator> sim;
    QStringList shell;
    TExecutorArquivo anterior;
};

// On the load-list tab the titles come from all notes of the listed load lists, on the NF-e tab
// from the current note, and on any other tab from neither. The methods are called repeatedly to
// show that the statement doesn't grow.
TEST_F(PlugBoletoNotas, EachTabHandsOverItsTitlesAndTheOrderIsAddedOnce)
{
    titulo(501, 2);
    titulo(502, 2);
    titulo(503, 1);
    titulo(504, 3);
    titulo(505, 4);  // load list 102, through its master
    titulo(506, 5);  // load list 200: never
    titulo(507, 1, 7);  // not a collection title
    // Note 5 belongs to load list 200. If old rows of the key were not removed first, title 506
    // would come in with it.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 5)");  // left by an earlier run

    // Load-list tab: every load list of the list, ticked or not, and their notes.
    TF_eDoc *f = abaRomaneio();
    // Every tick is taken off, so the lists found below can't come from the selection.
    for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next()) {
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
        f->Q_Romaneio->Post();
    }
    f->reabrirNotasPlugBoleto();
    f->reabrirTitulosPlugBoleto();
    EXPECT_EQ(chave(13), (QStringList{"100", "101"}));
    EXPECT_EQ(chave(9), (QStringList{"1", "2", "3", "4"}));
    EXPECT_FALSE(f->Q_NotaSaidaPlugBoleto->Active());
    // By note number, then title.
    EXPECT_EQ(coluna(f->Q_ParametrosPlugBoleto, "SEQUENCIAL_TITULO_RECEBER"), (QStringList{"503", "501", "502", "504", "505"}));
    // Reopening must start again from the saved statement: adding to the current text would give a
    // second ORDER BY, which is not valid SQL.
    f->reabrirTitulosPlugBoleto();
    EXPECT_EQ(f->Q_ParametrosPlugBoleto->SQL.Text().count(QStringLiteral("ORDER BY")), 1);
    // The (I) form closes its SQL comment at once, which lets criterion 01 take part. Criterion 00
    // keeps the (R) form, which switches it off.
    EXPECT_TRUE(f->Q_ParametrosPlugBoleto->SQL.Text().contains(QStringLiteral("/*CRITERIO-01(I)*/")));
    EXPECT_TRUE(f->Q_ParametrosPlugBoleto->SQL.Text().contains(QStringLiteral("/*CRITERIO-00(R)")));
    EXPECT_EQ(f->Q_ParametrosPlugBoleto->RecordCount(), 5);
    // The next part needs a fresh workspace. The global is set to null as well, since delete
    // leaves it pointing at the freed form.
    delete F_eDoc;
    F_eDoc = nullptr;

    // NF-e tab: the titles of the current note.
    f = abaNFe(2);
    f->reabrirNotasPlugBoleto();
    f->reabrirTitulosPlugBoleto();
    EXPECT_EQ(chave(10), (QStringList{"501", "502"}));
    EXPECT_EQ(coluna(f->Q_ParametrosPlugBoleto, "SEQUENCIAL_TITULO_RECEBER"), (QStringList{"501", "502"}));
    EXPECT_FALSE(f->Q_NotasPlugBoleto->Active());

    // Another tab: no notes query, the statement as saved.
    for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetRomaneio})
        t->SetTabVisible(false);
    f->TabSheetCTe->SetTabVisible(true);
    // Closed by hand after the NF-e part, so the check below proves that the call didn't open it.
    f->Q_NotaSaidaPlugBoleto->Close();
    f->reabrirNotasPlugBoleto();
    f->reabrirTitulosPlugBoleto();
    EXPECT_FALSE(f->Q_NotaSaidaPlugBoleto->Active());
    const QString texto = f->Q_ParametrosPlugBoleto->SQL.Text();
    // FSQLPlugBoleto is the statement without any tab's changes; here nothing but the ordering may
    // follow it.
    ASSERT_TRUE(texto.startsWith(f->FSQLPlugBoleto));
    EXPECT_EQ(texto.mid(f->FSQLPlugBoleto.size()).trimmed(), QStringLiteral("ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER"));
    EXPECT_TRUE(texto.contains(QStringLiteral("/*CRITERIO-00(R)")) && texto.contains(QStringLiteral("/*CRITERIO-01(R)")));  // both off, as designed
    // ... and there the run registers nothing.
    f->incluirBoletosPlugBoletoNotas();
    EXPECT_TRUE(sim->received().empty());
}

// Titles 503 and 504 are on note 604 and 501 and 502 on note 605, so the ordering by note number
// gives 503, 504, 501, 502. Every expected list below is in that order.
TEST_F(PlugBoletoNotas, SlipColumnsFollowTheValueOptionSpeciesAndBankRules)
{
    titulo(501, 2, 5, 800, -10);  // overdue: with option 0 still the title's value
    titulo(502, 2, 6, 700, 40);   // the species prints the first due date
    titulo(503, 1, 5, 600, 20, 756);
    titulo(504, 1, 5, 500, 60, 756);
    TF_eDoc *f = abaRomaneio();
    // The titles are dated with the database's SYSDATE, so the expected dates start from the
    // server's day too.
    const QDate hoje = DataHoraServidor().date();
    // 'N' prints the note's number and 'P' the order's, which SetUp made 88 for all orders.
    struct Caso {
        const char *regra;
        QStringList numeros;  // of 503, 504, 501, 502
    } casos[] = {{"N", {"604", "604", "605", "605"}}, {"P", {"88", "88", "88", "88"}}, {"", {"T-503", "T-504", "T-501", "T-502"}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // A rule without characters is written as Null, not as text.
        host(QStringLiteral("UPDATE NOVRA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = :r"), {{"r", *c.regra ? QVariant(QString::fromLatin1(c.regra)) : QVariant()}});
        f->reabrirNotasPlugBoleto();
        f->reabrirTitulosPlugBoleto();
        TQuery *q = f->Q_ParametrosPlugBoleto;
        EXPECT_EQ(coluna(q, "SEQUENCIAL_TITULO_RECEBER"), (QStringList{"503", "504", "501", "502"}));
        EXPECT_EQ(coluna(q, "NUMERO_TITULO"), c.numeros);
        EXPECT_EQ(coluna(q, "NUMERO_DOCUMENTO"), c.numeros);
    }
    TQuery *q = f->Q_ParametrosPlugBoleto;
    EXPECT_EQ(coluna(q, "VALOR"), (QStringList{"600", "500", "800", "700"}));
    // 2.5 per cent of each value: 600 gives 15, 500 gives 12.5, 800 gives 20 and 700 gives 17.5.
    EXPECT_EQ(coluna(q, "VALOR_DESCONTO"), (QStringList{"15", "12,5", "20", "17,5"}));
    // Bank 756 always has instalment "001"; the others their place by due date.
    EXPECT_EQ(coluna(q, "PARCELA"), (QStringList{"001", "001", "001", "002"}));
    EXPECT_EQ(coluna(q, "SacadoEnderecoPais"), (QStringList{"Brasil", "Brasil", "Brasil", "Brasil"}));
    // Title 502 is due in 40 days and was first due in 35. Its species has the 'O' option, so the
    // first date is expected.
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 502));
    const QDate original = hoje.addDays(35);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date(), original);
    // Three digits for the day of the year, then the last digit of the year: 11 January 2027 would
    // be "0117".
    EXPECT_EQ(q->FieldByName(QStringLiteral("VENCIMENTO_JULIANO"))->AsString(),
              QStringLiteral("%1%2").arg(original.dayOfYear(), 3, 10, QLatin1Char('0')).arg(original.year() % 10));
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 501));
    // Species 5 has no such option: the current date, 10 days ago, and not the original 15 days
    // ago.
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date(), hoje.addDays(-10));
    EXPECT_EQ(q->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsInteger(), 10);
}

// The whole path from the button: numbers given, slips registered, stored and printed, keys
// cleared. Title 504 shows that one title that can't be numbered doesn't stop the others.
TEST_F(PlugBoletoNotas, RunNumbersRegistersStoresAndPrintsThenClearsTheKeys)
{
    titulo(501, 2);
    titulo(502, 2);
    titulo(503, 1);
    titulo(504, 2, 5, 800, 30, QVariant());  // no bank: no number for it
    TF_eDoc *f = abaRomaneio();
    f->btnDocumentosClick(nullptr);

    // Numbers in the query's order; the title without a bank is named in red and the run goes on.
    EXPECT_EQ(nossoNumero(503), "1001");
    EXPECT_EQ(nossoNumero(501), "1002");
    EXPECT_EQ(nossoNumero(502), "1003");
    EXPECT_EQ(nossoNumero(504), ".");
    const QStringList linhas = f->RichProgresso->Lines();
    // ASSERT, since the lines are read by index next.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith("Não foi possível gerar o nosso número do título 504: ")) << linhas[0].toStdString();
    EXPECT_EQ(f->RichProgresso->LineColor(0), clr::clRed);
    EXPECT_EQ(linhas[1], "Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...");
    EXPECT_TRUE(log(f).contains("Boleto com título nosso número 1001 foi incluído.")) << log(f).toStdString();

    // Registered with the account's own instruction text.
    const auto registros = sim->received(PlugBoletoSimulator::Registro);
    // One request for each of the four titles: 504 is sent as well, although it has no number.
    ASSERT_EQ(registros.size(), 4u);
    const QJsonObject primeiro = QJsonDocument::fromJson(registros[0].body).array().at(0).toObject();
    EXPECT_EQ(primeiro.value("TituloNossoNumero").toString(), "1001");
    // The account's text wins over the bank's while the account's option is on, and it is sent
    // without accents: "após" arrives as "apos".
    EXPECT_TRUE(primeiro.value("TituloMensagem01").toString().contains("receber apos o vencimento")) << registros[0].body.toStdString();
    // Every registered slip stored for the workspace and printed in one batch.
    const int registrados = hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL").toInt();
    // Whether the service accepts the unnumbered title is left open, hence at least three. The
    // next check compares with the count actually registered.
    EXPECT_GE(registrados, 3);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO").toInt(), registrados);
    // The slips of one run share a single ORIGEM value.
    EXPECT_EQ(hostScalar("SELECT COUNT(DISTINCT ORIGEM) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO").toInt(), 1);
    EXPECT_EQ(shell, QStringList{"print BRELVANAPlugBoleto.pdf"});
    semChaves();
    fechadas(f);
}

// Here the run is called directly on the NF-e tab, not through the button. It numbers nothing: 777
// stays, and 502 is still '.' afterwards, yet both are registered.
TEST_F(PlugBoletoNotas, NumberedTitlesKeepTheirNumbersAndTheBanksTextWithoutTheAccounts)
{
    titulo(501, 2);
    titulo(502, 2);
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '777' WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    // With the account's option off, the instruction text falls back to the bank's.
    host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 0");
    TF_eDoc *f = abaNFe(2);
    f->incluirBoletosPlugBoletoNotas();
    EXPECT_EQ(nossoNumero(501), "777");
    EXPECT_EQ(nossoNumero(502), ".");
    const auto registros = sim->received(PlugBoletoSimulator::Registro);
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_TRUE(QJsonDocument::fromJson(registros[0].body).array().at(0).toObject().value("TituloMensagem01").toString().contains("cobrar multa"))
        << registros[0].body.toStdString();
    semChaves();
}

// The failure is queued for the printing step, so nothing may reach the launcher. The exception
// must pass through to the caller, and the clean-up must happen on the way out.
TEST_F(PlugBoletoNotas, ClientFailureReachesTheOperationAndStillClearsTheKeys)
{
    titulo(501, 2);
    TF_eDoc *f = abaRomaneio();
    sim->queueFailure(PlugBoletoSimulator::Impressao, 500, "{\"erro\": \"indisponivel\"}");
    EXPECT_THROW(f->incluirBoletosPlugBoletoNotas(), std::exception);
    EXPECT_TRUE(shell.isEmpty());
    semChaves();
    fechadas(f);
}

// The only title is of species 7, which is not a collection species, so there is nothing to
// register or print.
TEST_F(PlugBoletoNotas, NoCollectionTitleMeansNoRequestAndNoRemittanceTypeMeansOwnSlips)
{
    titulo(501, 2, 7);
    TF_eDoc *f = abaRomaneio();
    f->incluirBoletosPlugBoletoNotas();
    EXPECT_TRUE(sim->received().empty());
    EXPECT_TRUE(shell.isEmpty());
    semChaves();
    host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = NULL");
    EXPECT_EQ(f->tipoRemessaContaPadrao(), "SM");
}

// The type decides between the service ('PM') and the workspace's own slips ('SM'). It is taken
// from the first title's account, then from the default account, and is 'SM' when neither gives
// one.
TEST_F(PlugBoletoNotas, RemittanceTypeIsTheFirstTitlesAccounts)
{
    // The company's default account (10) registers at the service; account 20 keeps the
    // workspace's own slips, account 30 has no type.
    host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, TIPO_REMESSA) VALUES (20, '2020', 'SM')");
    host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA) VALUES (30, '3030')");
    titulo(501, 2);
    titulo(502, 2);
    // The two titles now point to different accounts, so the answer shows which title was asked.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 20 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    TF_eDoc *f = abaNFe(2);
    // The first title, in the query's order, has its own account: its type, not the company's.
    EXPECT_EQ(f->tipoRemessaPlugBoleto(), "SM");
    EXPECT_EQ(f->tipoRemessaContaPadrao(), "PM");
    // A title without an account of its own takes the bank's default account.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    // The roles are swapped: 502 now has account 20, but the first title still decides.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 20 WHERE SEQUENCIAL_TITULO_RECEBER = 502");
    EXPECT_EQ(f->tipoRemessaPlugBoleto(), "PM");
    // An account without a type, and a note without open collection titles, are own slips.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 30");
    EXPECT_EQ(f->tipoRemessaPlugBoleto(), "SM");
    // A settlement date means the title is no longer open. Its account would fall back to 10 and
    // give PM, so SM here shows that settled titles are passed over.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL, DATA_BAIXA = TRUNC(SYSDATE)");
    EXPECT_EQ(f->tipoRemessaPlugBoleto(), "SM");
    // The load-list tab asks the titles of the listed load lists' notes.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
    TF_eDoc *g = abaRomaneio();
    // abaNFe hid this tab earlier in the test, and the choice of titles depends on it.
    g->TabSheetRomaneio->SetTabVisible(true);
    EXPECT_EQ(g->tipoRemessaPlugBoleto(), "PM");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 20");
    EXPECT_EQ(g->tipoRemessaPlugBoleto(), "SM");
    // Another tab hands no titles over: the workspace keeps its own documents.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL");
    // With no account on the titles, the load-list tab would answer PM as above, so the SM below
    // can come only from the change of tab.
    for (TTabSheet *t : {g->TabSheetNFe, g->TabSheetRomaneio})
        t->SetTabVisible(false);
    g->TabSheetCTe->SetTabVisible(true);
    EXPECT_EQ(g->tipoRemessaPlugBoleto(), "SM");
}

}  // namespace
