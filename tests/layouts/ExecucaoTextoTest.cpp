// The print run the text layouts share: the page break with its carried lines, the numbering with
// its six-zero skip, and the job whose write-back waits for the paper.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "layouts/ExecucaoTexto.h"
#include "print/PrintDialogs.h"

#include <gtest/gtest.h>

using namespace layout;

namespace {

// The line of a page, 1-based; empty past its last line.
QString linhaDa(const TRDprint &p, int pagina, int linha) { return p.PageText(pagina).split(QLatin1Char('\n')).value(linha - 1); }

// A sheet of 20 lines: the carried lines at column 5, a fill of asterisks at line 12 columns 1
// and 30; the foot writes the sheet number at 18, 1, the header "CABECALHO" at 1, 1.
struct Folhas {
    TRDprint p;
    LinhasTransporte t;
    std::vector<int> rodapes;
    Folhas(Retomada retomada, bool mascarasAntes = false)
    {
        t.aTransportar = {5, QStringLiteral("A TRANSPORTAR...."), QStringLiteral("##,###,##0.00")};
        t.deTransporte = {5, QStringLiteral("DE TRANSPORTE...."), QStringLiteral("##,###,##0.00")};
        Preenche(t, 12, QStringLiteral("*****"), {1, 30});
        t.mascarasAntes = mascarasAntes;
        t.retomada = retomada;
        p.TamanhoQteLinhas = 20;
        p.TamanhoQteColunas = 60;
        p.Abrir();
    }
    QuebraDeFolha quebra()
    {
        return QuebraDeFolha(&p, t, {[this](int folha) {
                                         rodapes.push_back(folha);
                                         p.Imp(18, 1, QStringLiteral("FOLHA %1").arg(folha));
                                     },
                                     [this] { p.Imp(1, 1, QStringLiteral("CABECALHO")); }});
    }
};

TEST(QuebraDeFolha, ClosesTheSheetWithItsCarriedLineFillsAndFootThenOpensTheNextWithItsHeader)
{
    Folhas f(Retomada::TotalPositivo);
    QuebraDeFolha q = f.quebra();
    q.inicia();
    EXPECT_TRUE(q.quebra(11, 1234.5));
    EXPECT_EQ(f.p.PageCount(), 2);
    EXPECT_EQ(linhaDa(f.p, 1, 11).toStdString(), "    A TRANSPORTAR....1.234,50");
    EXPECT_EQ(linhaDa(f.p, 1, 12), QStringLiteral("*****") + QString(24, QLatin1Char(' ')) + QStringLiteral("*****"));
    EXPECT_EQ(linhaDa(f.p, 1, 18).toStdString(), "FOLHA 1");
    EXPECT_EQ(linhaDa(f.p, 2, 1).toStdString(), "CABECALHO");
    EXPECT_TRUE(q.devendo());
    EXPECT_TRUE(q.retoma(3, 1234.5));
    EXPECT_EQ(linhaDa(f.p, 2, 3).toStdString(), "    DE TRANSPORTE....1.234,50");
    EXPECT_TRUE(q.transportou());
    EXPECT_FALSE(q.retoma(4, 1234.5));  // printed once per break
    EXPECT_TRUE(q.quebra(9, 2000));
    EXPECT_EQ(f.rodapes, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.fechadas(), 2);
    q.inicia();  // the next document starts afresh
    EXPECT_EQ(q.fechadas(), 0);
    EXPECT_FALSE(q.devendo());
    EXPECT_FALSE(q.transportou());
}

// The brought-forward line stays owed until the layout's rule lets it print.
TEST(QuebraDeFolha, TheBroughtForwardLineWaitsForATotalAsTheLayoutSays)
{
    struct Caso {
        Retomada retomada;
        double total;
        bool imprime;
    };
    for (const Caso &c : {Caso{Retomada::TotalPositivo, 0, false}, Caso{Retomada::TotalPositivo, -3, false}, Caso{Retomada::TotalPositivo, 5, true},
                          Caso{Retomada::TotalNaoZero, 0, false}, Caso{Retomada::TotalNaoZero, -3, true}, Caso{Retomada::Sempre, 0, true}}) {
        SCOPED_TRACE(int(c.retomada) * 100 + int(c.total));
        Folhas f(c.retomada);
        QuebraDeFolha q = f.quebra();
        q.inicia();
        q.quebra(11, c.total);
        EXPECT_EQ(q.retoma(3, c.total), c.imprime);
        EXPECT_EQ(linhaDa(f.p, 2, 3).startsWith(QLatin1String("    DE TRANSPORTE")), c.imprime);
        EXPECT_EQ(q.devendo(), !c.imprime);
        // Owed still: the first later row with a total gets it.
        if (!c.imprime) {
            EXPECT_TRUE(q.retoma(4, 7));
            EXPECT_EQ(linhaDa(f.p, 2, 4).toStdString(), "    DE TRANSPORTE....7,00");
        }
    }
}

// Owed to the next row only: a total of 0 there drops the line, no later row brings it.
TEST(QuebraDeFolha, ABroughtForwardLineOwedToTheNextRowOnlyIsDroppedWhenItsRuleFailsThere)
{
    Folhas f(Retomada::TotalNaoZero);
    f.t.soNaSeguinte = true;
    QuebraDeFolha q = f.quebra();
    q.inicia();
    q.quebra(11, 0);
    EXPECT_FALSE(q.retoma(3, 0));
    EXPECT_FALSE(q.devendo());
    EXPECT_FALSE(q.retoma(4, 7));
    EXPECT_FALSE(linhaDa(f.p, 2, 4).contains(QLatin1String("DE TRANSPORTE")));
    q.quebra(11, 7);  // a later break with a total brings it on the next row
    EXPECT_TRUE(q.retoma(3, 7));
    EXPECT_EQ(linhaDa(f.p, 3, 3).toStdString(), "    DE TRANSPORTE....7,00");
}

// A carried total on the line of a fill: written after the fill it stays legible.
TEST(QuebraDeFolha, FillsBeforeTheCarriedLineLeaveItsTotalLegible)
{
    for (bool antes : {false, true}) {
        Folhas f(Retomada::TotalPositivo, antes);
        QuebraDeFolha q = f.quebra();
        q.inicia();
        q.quebra(12, 1.5);
        EXPECT_EQ(linhaDa(f.p, 1, 12).toStdString(), antes ? "****A TRANSPORTAR....1,50    *****" : "***** TRANSPORTAR....1,50    *****");
    }
}

// Under a budget of one sheet, a later full sheet only gets its carried-forward line, the rows go on
// below it and a brought-forward line precedes the next row again.
TEST(QuebraDeFolha, ABudgetUsedUpStartsNoNewSheet)
{
    Folhas f(Retomada::TotalPositivo);
    QuebraDeFolha q = f.quebra();
    q.inicia(1);
    EXPECT_TRUE(q.quebra(11, 10));
    EXPECT_TRUE(q.retoma(3, 10));
    EXPECT_FALSE(q.quebra(11, 20));
    EXPECT_EQ(f.p.PageCount(), 2);
    EXPECT_EQ(linhaDa(f.p, 2, 11).toStdString(), "    A TRANSPORTAR....20,00");
    EXPECT_EQ(linhaDa(f.p, 2, 12).toStdString(), "");  // no fills, no foot on a sheet that does not end
    EXPECT_EQ(f.rodapes, (std::vector<int>{1}));
    EXPECT_TRUE(q.retoma(12, 20));
    EXPECT_EQ(q.fechadas(), 1);
}

// With rows still to come a used-up budget turns the sheet all the same; only the last row's full
// sheet is left without a new one, and the budget holds again after each such break.
TEST(QuebraDeFolha, ABudgetUsedUpStillTurnsTheSheetWhileRowsFollow)
{
    Folhas f(Retomada::TotalPositivo);
    QuebraDeFolha q = f.quebra();
    q.inicia(1);
    EXPECT_TRUE(q.quebra(11, 10, false));  // within the budget, last row or not
    EXPECT_TRUE(q.retoma(3, 10));
    EXPECT_TRUE(q.quebra(11, 20, true));
    EXPECT_EQ(f.p.PageCount(), 3);
    EXPECT_EQ(linhaDa(f.p, 2, 11).toStdString(), "    A TRANSPORTAR....20,00");
    EXPECT_EQ(linhaDa(f.p, 3, 1).toStdString(), "CABECALHO");
    EXPECT_TRUE(q.retoma(3, 20));
    EXPECT_FALSE(q.quebra(11, 30, false));
    EXPECT_FALSE(q.quebra(12, 30));
    EXPECT_EQ(f.p.PageCount(), 3);
    EXPECT_EQ(linhaDa(f.p, 3, 11).toStdString(), "    A TRANSPORTAR....30,00");
    EXPECT_EQ(f.rodapes, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.fechadas(), 2);
}

// A layout's own page (a byte stream) gets every text of the break, at its line and column in its
// font, and the sheet's change, in the order the text printer's page gets them.
TEST(QuebraDeFolha, WritesToALayoutsOwnPageInThePrintersOrder)
{
    struct Registro : FolhaDaQuebra {
        QStringList feito;
        void escreve(int linha, int coluna, const QString &texto, TFonte fonte) override
        {
            feito << QStringLiteral("%1/%2/%3:%4").arg(linha).arg(coluna).arg(int(fonte)).arg(texto);
        }
        void novaFolha() override { feito << QStringLiteral("nova folha"); }
    } folha;
    LinhasTransporte t;
    t.aTransportar = {5, QStringLiteral("A TRANSPORTAR "), QStringLiteral("##,###,##0.00"), 0, 12, TFonte::comp12};
    t.deTransporte = {7, QStringLiteral("DE TRANSPORTE"), QStringLiteral("##,###,##0.00"), 40, 0};
    Preenche(t, 12, QStringLiteral("***"), {1, 30});
    QuebraDeFolha q(folha, t, {[&](int f) { folha.feito << QStringLiteral("rodape %1").arg(f); }, [&] { folha.feito << QStringLiteral("cabecalho"); }});
    q.inicia();
    EXPECT_TRUE(q.quebra(11, 1234.5));
    EXPECT_TRUE(q.retoma(3, 1234.5));
    const QString n = QString::number(int(TFonte::normal)), c12 = QString::number(int(TFonte::comp12));
    EXPECT_EQ(folha.feito.join(QLatin1Char('|')).toStdString(),
              QStringList({QStringLiteral("11/5/") + c12 + QStringLiteral(":A TRANSPORTAR ") + QString(4, QLatin1Char(' ')) + QStringLiteral("1.234,50"),
                           QStringLiteral("12/1/") + n + QStringLiteral(":***"), QStringLiteral("12/30/") + n + QStringLiteral(":***"),
                           QStringLiteral("rodape 1"), QStringLiteral("nova folha"), QStringLiteral("cabecalho"),
                           QStringLiteral("3/7/") + n + QStringLiteral(":DE TRANSPORTE"), QStringLiteral("3/40/") + n + QStringLiteral(":1.234,50")})
                  .join(QLatin1Char('|'))
                  .toStdString());
}

TEST(LinhaTransporte, TheTotalAfterTheTextAtItsOwnColumnRightAlignedOrInItsFont)
{
    TRDprint p;
    p.TamanhoQteColunas = 80;
    p.Abrir();
    ImprimeTransporte(&p, 1, {3, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,###,##0.00")}, 1234567.8);
    ImprimeTransporte(&p, 2, {8, QStringLiteral("A TRANSPORTAR..."), QStringLiteral("##,###,##0.00"), 40, 12}, 12.3);
    ImprimeTransporte(&p, 3, {1, QStringLiteral("X "), QStringLiteral("#0.00"), 0, 0, TFonte::comp12}, 2);
    EXPECT_EQ(linhaDa(p, 1, 1).toStdString(), "  DE TRANSPORTE .....  1.234.567,80");
    EXPECT_EQ(linhaDa(p, 1, 2).toStdString(), "       A TRANSPORTAR...                       12,30");
    EXPECT_EQ(linhaDa(p, 1, 3).toStdString(), "X 2,00");
}

TEST(Numeracao, NoFormShowsSixZeros)
{
    struct Caso {
        double numero, esperado;
    };
    for (const Caso &c : {Caso{999999, 999999}, Caso{100000, 100000}, Caso{1000000, 1000001}, Caso{1000001, 1000001}, Caso{23000000, 23000001},
                          Caso{23000010, 23000010}, Caso{1, 1}}) {
        SCOPED_TRACE(qint64(c.numero));
        EXPECT_EQ(PulaSeisZeros(c.numero), c.esperado);
    }
}

TEST(AlinhadoDireita, OnlyTheTextsOwnCharactersAreWritten)
{
    TRDprint p;
    p.Abrir();
    p.Imp(1, 1, QStringLiteral("12345678"));
    ImpAlinhadoDireita(&p, 1, 8, QStringLiteral("9,50"), 6);
    EXPECT_EQ(linhaDa(p, 1, 1).toStdString(), "12345678 9,50");
}

class TrabalhoTextoTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (7, 999999)");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (8, 41)");
        salvo = TRDprint::Spooler();
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &) { ++enviados; };
        db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        p.TamanhoQteLinhas = 10;
        p.TamanhoQteColunas = 40;
    }
    void TearDown() override
    {
        TRDprint::Spooler() = salvo;
        ModuleFixture::TearDown();
    }
    QString sequencia(int empresa) { return hostScalar(QStringLiteral("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1").arg(empresa)).toString(); }
    // A previewed job: the preview's print button pressed, or the preview closed.
    void naPrevia(bool imprime, const std::function<void()> &antes = {})
    {
        modal->expect([imprime, antes](TForm *f) {
            if (antes)
                antes();
            if (imprime)
                qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
            return mrCancel;
        });
    }

    TRDprint::SpoolFunction salvo;
    int enviados = 0;
    TDatabase *db = nullptr;
    TRDprint p;
    ScopedModal modal;
};

TEST_F(TrabalhoTextoTest, TheNumberIsTheCompanysNextUnderItsRowWithTheSkip)
{
    EXPECT_EQ(NumeroFormulario(QStringLiteral("1"), 7, true, true), 1000001);
    EXPECT_EQ(NumeroFormulario(QStringLiteral("1"), 7, false, false), 1000000);
    EXPECT_EQ(NumeroFormulario(QStringLiteral("1"), 8, false, true), 42);
    // The counter only rises.
    GravaSequenciaFormulario(QStringLiteral("1"), 8, 45);
    GravaSequenciaFormulario(QStringLiteral("1"), 8, 43);
    EXPECT_EQ(sequencia(8), "45");
    try {
        NumeroFormulario(QStringLiteral("1"), 9, false, true);
        ADD_FAILURE() << "a company without its numbering row has no number";
    } catch (const Exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("A empresa 9 não possui numeração de notas cadastrada"))) << e.what();
    }
}

// The write-back runs only for a job that reached the printer, all of it or nothing.
TEST_F(TrabalhoTextoTest, TheWriteBackWaitsForThePaperAndIsOneUnit)
{
    auto grava = [this](bool falha) {
        return [this, falha] {
            auto q = std::make_unique<TQuery>();
            q->SetDatabaseName(db->DatabaseName());
            q->SQL.SetText(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 50 WHERE CODIGO_EMPRESA = 8"));
            q->ExecSQL();
            if (falha)
                throw Exception(QStringLiteral("falha na gravação"));
        };
    };
    auto pagina = [this] {
        p.Imp(1, 1, QStringLiteral("NOTA"));
        return true;
    };
    // Closed in the preview without printing: nothing sent, nothing written.
    p.OpcoesPreview.Preview = true;
    ASSERT_TRUE(AbreTrabalho(&p, false));
    naPrevia(false);
    EXPECT_FALSE(EntregaTrabalho(&p, pagina));
    EXPECT_FALSE(GravaSeEnviado(&p, db, QStringLiteral("teste"), grava(false)));
    EXPECT_EQ(enviados, 0);
    EXPECT_EQ(sequencia(8), "41");
    // Sent, a failing write-back leaves nothing of it.
    p.OpcoesPreview.Preview = false;
    ASSERT_TRUE(AbreTrabalho(&p, false));
    EXPECT_TRUE(EntregaTrabalho(&p, pagina));
    EXPECT_EQ(enviados, 1);
    EXPECT_THROW(GravaSeEnviado(&p, db, QStringLiteral("teste"), grava(true)), Exception);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(sequencia(8), "41");
    EXPECT_TRUE(GravaSeEnviado(&p, db, QStringLiteral("teste"), grava(false)));
    EXPECT_EQ(sequencia(8), "50");
}

TEST_F(TrabalhoTextoTest, AJobWithNothingToPrintOrAFailingPageSendsNothing)
{
    ASSERT_TRUE(AbreTrabalho(&p, false));
    EXPECT_FALSE(EntregaTrabalho(&p, [] { return false; }));
    EXPECT_FALSE(p.Aberto());
    ASSERT_TRUE(AbreTrabalho(&p, false));
    EXPECT_THROW(EntregaTrabalho(&p, []() -> bool { throw Exception(QStringLiteral("falha")); }), Exception);
    EXPECT_FALSE(p.Aberto());  // the next job starts clean
    EXPECT_EQ(enviados, 0);
}

// A numbered job: the number under the lock in the job's unit of work, stored once the paper went;
// a failure or a preview closed without printing gives it back.
TEST_F(TrabalhoTextoTest, ANumberedJobStoresItsNumberOnlyWithItsPaper)
{
    auto toma = [](bool trava) { return NumeroFormulario(QStringLiteral("1"), 7, trava, true); };
    auto imprime = [&](const std::function<bool()> &paginas) {
        TrabalhoNumerado t(&p, db, QStringLiteral("numerado"), QStringLiteral("a nota"));
        const double numero = t.numera(true, true, toma, 5, 7);
        AbreSeguinte(&p, false);
        EntregaTrabalho(&p, [&] {
            p.Imp(1, 1, QString::number(qint64(numero)));
            return paginas();
        });
        t.conclui([&] { GravaSequenciaFormulario(QStringLiteral("1"), 7, numero); });
        return numero;
    };
    EXPECT_THROW(imprime([]() -> bool { throw Exception(QStringLiteral("falha")); }), Exception);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(sequencia(7), "999999");
    EXPECT_EQ(imprime([] { return true; }), 1000001);
    EXPECT_EQ(sequencia(7), "1000001");
    EXPECT_FALSE(db->InTransaction());
    // Not writing back: its own number, no unit held.
    TrabalhoNumerado t(&p, db, QStringLiteral("numerado"), QStringLiteral("a nota"));
    EXPECT_EQ(t.numera(false, false, toma, 5, 7), 5);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_FALSE(t.conclui([] { ADD_FAILURE() << "nothing to write"; }));
}

// In the preview nothing is held; the number read before it is taken under the lock when the
// preview sends the job, and refused when another station took it meanwhile.
TEST_F(TrabalhoTextoTest, APreviewedJobTakesItsNumberWhenItIsSent)
{
    p.OpcoesPreview.Preview = true;
    int doHost = 0;
    p.AntesDeEnviar = [&doHost] { ++doHost; };
    auto imprime = [&](const std::function<void()> &naPrevia_) {
        TrabalhoNumerado t(&p, db, QStringLiteral("numerado"), QStringLiteral("a nota"));
        const double numero = t.numera(true, true, [](bool trava) { return NumeroFormulario(QStringLiteral("1"), 8, trava, true); }, 0, 8);
        EXPECT_FALSE(db->InTransaction());
        AbreSeguinte(&p, false);
        naPrevia(true, naPrevia_);
        EntregaTrabalho(&p, [&] {
            p.Imp(1, 1, QString::number(qint64(numero)));
            return true;
        });
        t.conclui([&] { GravaSequenciaFormulario(QStringLiteral("1"), 8, numero); });
    };
    imprime({});
    EXPECT_EQ(enviados, 1);
    EXPECT_EQ(sequencia(8), "42");
    EXPECT_EQ(doHost, 1);  // the host's own check ran first
    imprime([this] { host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 43 WHERE CODIGO_EMPRESA = 8"); });
    EXPECT_EQ(enviados, 1);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Outra estação usou o número 43 da empresa 8 enquanto a nota estava na visualização")))
        << dialogs->lastText().toStdString();
    EXPECT_EQ(sequencia(8), "43");
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(doHost, 2);
    // The component's own check is its again after the run.
    ASSERT_TRUE(p.AntesDeEnviar);
    p.AntesDeEnviar();
    EXPECT_EQ(doHost, 3);
}

}  // namespace
