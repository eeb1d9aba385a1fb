// Fiscal and business checks: NF-e access key, slip-print release, truck weighing, and the
// apportionment and ICMS of an incoming-note item.
#include "ModuleFixture.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA_Fiscal.h"
#include "oracle/Session.h"

namespace {

// Turns UTF-8 bytes into a QString, so accented literals compare equal to the text the module
// returns. Put any literal with accents through it when building an expected message.
QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// ---- access key -----------------------------------------------------------------------------

// SP, March 2024, CNPJ 11.222.333/0001-81, model 55, series 1, number 1234.
const QString kChave = "35240311222333000181550010000012341123456781";
// The same state and month, the document of a CPF, series 890 (issued by the tax authority), number 77.
const QString kChaveFisco = "35240300052998224725558900000000771876543218";

// Field mismatches come back framed: this heading, one indented line per differing field, then
// kFim. The length and check digit messages are returned bare, without heading or closing line.
const QString kInicio = u("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \n");
const QString kFim = u("Por Favor Corrija a Informação e Tente Novamente!");

// The cases follow the order of the checks: length, check digit, then the comparison of fields. A
// failure in one of the first two ends the validation, which is why the row with both a wrong
// digit and a wrong state expects the check digit message alone.
TEST(ValidaChaveAcesso, EachMismatchGivesItsMessage)
{
    // Matches the year and month 2403 inside the keys; the day and hour have no counterpart there.
    const QDateTime marco(QDate(2024, 3, 12), QTime(9, 30));
    struct Caso {
        const char *descricao;
        // The 44 positions are state 2, year and month 4, document 14, model 2, series 3, number
        // 9, emission type 1, random code 8, check digit 1. So kChave reads 35 2403 11222333000181
        // 55 001 000001234 1 12345678 1. Its digit comes from modulo 11 with weights 2 to 9 from
        // the right: the sum is 494, 494 mod 11 is 10, and 11 - 10 gives 1. Editing any other
        // position of a key means recomputing that last digit.
        QString chave;
        int uf;
        // An empty value turns off all field comparisons, as the row with a wrong state, date,
        // model, series and number shows. An 11-digit CPF is left-padded with zeros before
        // comparing: 52998224725 matches 00052998224725.
        QString cnpj;
        QDateTime data;
        int modelo, serie, numero;
        // A second document the key may carry instead of the first. The document mismatch is
        // reported when this one is filled in and differs too; left empty, a differing cnpj passes
        // without a message. Series 890 skips the test altogether.
        QString alternativo;
        QString esperado;
    } casos[] = {
        {"valid", kChave, 35, "11222333000181", marco, 55, 1, 1234, "", ""},
        {"valid, alphanumeric CNPJ", "35240312ABC34501DE35550010000012341123456782", 35, "12ABC34501DE35", marco, 55, 1, 1234, "", ""},
        {"alphanumeric CNPJ, wrong check digit", "35240312ABC34501DE35550010000012341123456783", 35, "12ABC34501DE35", marco, 55, 1, 1234,
         "", u("Chave de Acesso Inválida!\n")},
        {"valid, CNPJ padded to 14", "35240300052998224725550010000012341123456783", 35, "52998224725", marco, 55, 1, 1234, "", ""},
        {"43 digits", kChave.left(43), 35, "11222333000181", marco, 55, 1, 1234, "", u("Chave de Acesso deve possuir 44 dígitos\n")},
        {"wrong check digit and wrong state", kChave.left(43) + "2", 41, "11222333000181", marco, 55, 1, 1234, "",
         u("Chave de Acesso Inválida!\n")},
        {"no issuer CNPJ: length and check digit only", kChave, 41, "", QDateTime(QDate(2020, 1, 1), QTime()), 57, 9, 1, "", ""},
        {"state", kChave, 41, "11222333000181", marco, 55, 1, 1234, "", kInicio + u("   Estado inválido\n") + kFim},
        {"month", kChave, 35, "11222333000181", QDateTime(QDate(2024, 4, 1), QTime()), 55, 1, 1234, "", kInicio + u("   Mês Inválido\n") + kFim},
        {"year", kChave, 35, "11222333000181", QDateTime(QDate(2023, 3, 1), QTime()), 55, 1, 1234, "", kInicio + u("   Ano Inválido\n") + kFim},
        {"model", kChave, 35, "11222333000181", marco, 65, 1, 1234, "", kInicio + u("   Modelo inválido\n") + kFim},
        {"series", kChave, 35, "11222333000181", marco, 55, 2, 1234, "", kInicio + u("   Série inválida\n") + kFim},
        {"number", kChave, 35, "11222333000181", marco, 55, 1, 1235, "", kInicio + u("   Número inválido\n") + kFim},
        {"CNPJ differs from both documents", kChave, 35, "99888777000166", marco, 55, 1, 1234, "52998224725",
         kInicio + u("   CNPJ/CPF inválido\n") + kFim},
        {"CNPJ differs, no alternative document", kChave, 35, "99888777000166", marco, 55, 1, 1234, "", ""},
        {"CNPJ differs, the alternative matches", kChave, 35, "99888777000166", marco, 55, 1, 1234, "11222333000181", ""},
        {"series 890 skips the document test", kChaveFisco, 35, "11222333000181", marco, 55, 890, 77, "99888777000166", ""},
        {"series 890, another mismatch still counts", kChaveFisco, 35, "11222333000181", marco, 55, 890, 78, "99888777000166",
         kInicio + u("   Número inválido\n") + kFim},
        {"every mismatch, in order", kChave, 41, "99888777000166", QDateTime(QDate(2023, 4, 1), QTime()), 65, 2, 1235, "52998224725",
         kInicio + u("   Estado inválido\n   Mês Inválido\n   Ano Inválido\n   CNPJ/CPF inválido\n   Modelo inválido\n"
                     "   Série inválida\n   Número inválido\n") + kFim},
    };
    for (const Caso &c : casos) {
        // The text is delivered twice, as return value and through this reference. Starting from
        // "stale" proves that the function overwrites it, also with an empty string when the key
        // is valid.
        QString mensagem = "stale";
        EXPECT_EQ(ValidaChaveAcesso(c.chave, c.uf, c.cnpj, c.data, c.modelo, c.serie, c.numero, c.alternativo, mensagem), c.esperado)
            << c.descricao;
        EXPECT_EQ(mensagem, c.esperado) << c.descricao;
    }
    QString mensagem;
    // Index 10 falls inside the 14 document positions. A lowercase letter there raises an
    // exception instead of giving a message, while the capitals of an alphanumeric CNPJ are
    // accepted above.
    EXPECT_THROW(ValidaChaveAcesso(QString(kChave).replace(10, 1, "x"), 35, "11222333000181", marco, 55, 1, 1234, "", mensagem), Exception);
}

// ---- slip printing --------------------------------------------------------------------------

class Boletos : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first host() call, and the rows below are then added
        // for each test of this class.
        ModuleFixture::SetUp();
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (10, '12345', '6')");
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (20, '777', '0')");
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (30, '999', 'X')");
        // Account 30 is reachable through bank 1 alone, so a message naming 999-X proves that the
        // last fallback was taken.
        host("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 30)");
        // (title, species, bank, own account, correspondent account)
        titulo(1, 7, 1, "20", "10");   // correspondent account first
        titulo(2, 7, 1, "20", "NULL");  // else its own
        titulo(3, 7, 1, "NULL", "NULL");  // else the bank's
        // The one approval present is for species 7 on account 10. Titles 2 and 3 resolve to
        // accounts 20 and 30 and are therefore refused, while title 1 passes although its own
        // account is 20.
        host("INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (7, 10, 1)");
        // These three rows chain title 1 to outgoing note 50 and on to NF-e 900. Titles 2 and 3
        // have no note, so their outcome depends on the account approval alone.
        host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (900, 'A', 1)");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (50, 900)");
        host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 50)");
    }
    // Both accounts are pasted into the SQL as text, which lets a caller pass "NULL" for a missing
    // one; an int parameter could not express that.
    void titulo(int id, int especie, int banco, const char *conta, const char *correspondente)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ID_ESPECIE_COBRANCA, CODIGO_BANCO,"
                            " SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (%1, %2, %3, %4, %5)")
                 .arg(id).arg(especie).arg(banco).arg(conta, correspondente));
    }
    // The caller passes the account as number, hyphen and digit, and the species padded with zeros
    // to five places, so species 7 must be written "00007".
    static QString naoHomologada(const char *conta, const char *especie)
    {
        return u("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta + u(", espécie de cobrança ") + especie
             + u("  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    }
    const QString aguardaTransmissao = u("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
    // Collects the texts of the dialogs shown so far, in order, and checks the caption and flags
    // of each on the way. It does not empty the list, so a test clears dialogs->shown before it
    // starts on a new set of messages.
    QStringList textos()
    {
        QStringList t;
        for (const DialogRequest &r : dialogs->shown) {
            EXPECT_EQ(r.caption, u(".:: Advertência ::."));
            EXPECT_EQ(r.flags, MB_OK | MB_ICONWARNING);
            t << r.text;
        }
        return t;
    }
};

TEST_F(Boletos, TitleReleaseFollowsItsAccountAndItsNfe)
{
    // Passes on both counts: the correspondent account 10 is approved for species 7, and NF-e 900
    // has status A.
    EXPECT_TRUE(VerificaImpressaoBoletoTitulo("V", 1));
    EXPECT_TRUE(textos().isEmpty());

    EXPECT_FALSE(VerificaImpressaoBoletoTitulo("V", 2));
    EXPECT_FALSE(VerificaImpressaoBoletoTitulo("V", 3));
    EXPECT_FALSE(VerificaImpressaoBoletoTitulo("V", 99));  // no such title: no message
    // Two messages for three refusals, in call order: title 2 fell back to its own account and
    // title 3 to that of the bank, while the unknown title 99 is refused silently.
    EXPECT_EQ(textos(), (QStringList{naoHomologada("777-0", "00007"), naoHomologada("999-X", "00007")}));
    dialogs->shown.clear();

    // Authorised, or issued in contingency, may print; waiting for transmission may not.
    struct Caso {
        const char *situacao;
        int forma;
        // Of these combinations just P with form 1 is held back. The same status with form 2 or 0
        // prints, so neither column decides alone.
        bool imprime;
    } casos[] = {{"A", 1, true}, {"P", 1, false}, {"P", 2, true}, {"D", 5, true}, {"P", 0, true}};
    for (const Caso &c : casos) {
        // No WHERE clause is needed, as NF-e 900 is the sole note the set-up inserts. A further
        // note added to this test would be changed as well.
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = '%1', FORMA_EMISSAO = %2").arg(c.situacao).arg(c.forma));
        dialogs->shown.clear();
        EXPECT_EQ(VerificaImpressaoBoletoTitulo("V", 1), c.imprime) << c.situacao << c.forma;
        EXPECT_EQ(textos(), c.imprime ? QStringList() : QStringList{aguardaTransmissao});
    }
}

// Titles are grouped by resolved account and species. Titles 4 and 5 reach account 10 by the same
// route and share species 7, so the three titles form two groups: (10, 7) and (10, 8).
TEST_F(Boletos, EveryGroupOfTheNoteIsCheckedAndAllMustPass)
{
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (901, 'A', 1)");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (60, 901)");
    titulo(4, 7, 1, "20", "10");
    titulo(5, 7, 1, "NULL", "10");  // the same group as title 4
    titulo(6, 8, 1, "NULL", "10");
    for (int t : {4, 5, 6})
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 60)").arg(t));

    // Group (10, 7) is approved and (10, 8) is not; one failing group is enough to refuse the
    // whole note, and the message names the failing one.
    EXPECT_FALSE(VerificaImpressaoBoletosNota(60));
    EXPECT_EQ(textos(), QStringList{naoHomologada("12345-6", "00008")});
    dialogs->shown.clear();

    // The row leaves HOMOLOGADO out, unlike the one in the set-up, and still releases the group.
    // An approval without an explicit flag must go on counting as given.
    host("INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (8, 10)");
    EXPECT_TRUE(VerificaImpressaoBoletosNota(60));
    EXPECT_TRUE(textos().isEmpty());

    // Not transmitted: one message per group, not one for the note.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 901");
    EXPECT_FALSE(VerificaImpressaoBoletosNota(60));
    // Three titles but two messages, which shows both that titles of one group are not repeated
    // and that the check goes on after the first refusal.
    EXPECT_EQ(textos(), (QStringList{aguardaTransmissao, aguardaTransmissao}));

    // With no group to fail the result is true, in contrast to an unknown title, which gives
    // false.
    EXPECT_TRUE(VerificaImpressaoBoletosNota(61));  // a note without titles
}

// ---- truck weighing -------------------------------------------------------------------------

class Pesagens : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The last two flags of these company rows steer the rules: the first lifts the category
        // check, the second lifts the one-group rule for a weighing. Companies 1 and 2 differ in
        // the second alone.
        host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, DESABILITAR_PESAGEM_BALANCAO, PERMITE_PESAGEM_MULT_ROMANEIO) VALUES (1, 0, 0)");  // one weighing per load list
        host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, DESABILITAR_PESAGEM_BALANCAO, PERMITE_PESAGEM_MULT_ROMANEIO) VALUES (2, 0, 1)");  // shared weighings allowed
        // Category 1 is accepted and category 2 refused, unless the company has the weighing check
        // disabled.
        host("INSERT INTO NOVRA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (1, 1)");
        host("INSERT INTO NOVRA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (2, 0)");
        // Master load list 100 with members 101 and 102; 500 is unrelated.
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (100, NULL, NULL)");
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (101, NULL, 100)");
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (102, NULL, 100)");
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (500, NULL, NULL)");
    }
    void TearDown() override
    {
        // The offset is set through a free function and does not belong to the fixture object, so
        // without this reset a shifted clock could reach the tests that run afterwards.
        oracle::setServerClockOffset(0);
        ModuleFixture::TearDown();
    }
    // Puts the server clock at the given time of today.
    void relogioAs(QTime hora)
    {
        // The offset is the number of seconds from the real time to the wanted one: at 14:00,
        // asking for 10:00 gives -14400. It is measured from the real clock, not the shifted one,
        // so a test can call this twice and the second call does not build on the first.
        oracle::setServerClockOffset(QDateTime::currentDateTime().secsTo(QDateTime(QDate::currentDate(), hora)));
    }
    // criacao and tara are SQL fragments, which allows dates relative to SYSDATE and a NULL tare.
    // The defaults describe a weighing that passes the state, tare and category rules, so a test
    // spells out just what it wants to break.
    void pesagem(int id, const char *criacao, const char *tara = "1500", int cancelado = 0, int categoria = 1, int empresa = 1)
    {
        host(QStringLiteral("INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, PESO_BRUTO, CANCELADO)"
                            " VALUES (%1, %2, %3, %4, %5, 18000, %6)")
                 .arg(id).arg(empresa).arg(categoria).arg(criacao, tara).arg(cancelado));
    }
    const QString antiga = u("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\n");
};

// The window is made of whole calendar days: it opens at midnight three days ago, that instant
// included, and closes before midnight tomorrow. Fixing the clock at 10:00 keeps the 09:00
// weighing in the past whenever the suite runs.
TEST_F(Pesagens, AgeWindowRunsFromThreeDaysAgoToTheEndOfToday)
{
    relogioAs(QTime(10, 0));
    pesagem(1, "trunc(SYSDATE) + 0.375");         // this morning, 09:00
    pesagem(2, "SYSDATE");                        // just now
    pesagem(3, "trunc(SYSDATE) - 3");             // midnight three days ago
    // 0.0007 of a day is about 60 seconds, which puts this weighing just outside the lower limit.
    pesagem(4, "trunc(SYSDATE) - 3 - 0.0007");     // a minute before that
    // Also cancelled, without tare and of the refused category. That the age message comes alone
    // shows that this check ends the validation before the other rules are reached.
    pesagem(5, "SYSDATE - 4", "0", 1, 2);          // four days old: the age message alone
    pesagem(6, "trunc(SYSDATE) + 1");             // tomorrow
    struct Caso {
        int id;
        // Id 7 is never inserted and gets a message of its own, distinct from that of a weighing
        // outside the window, such as 6, which lies in the future and still gets the age text.
        QString esperado;
    } casos[] = {{1, ""}, {2, ""}, {3, ""}, {4, antiga}, {5, antiga}, {6, antiga}, {7, u("A Pesagem informada não está cadastrada!\n")}};
    for (const Caso &c : casos)
        EXPECT_EQ(ValidaPesagem(c.id, 500), c.esperado) << c.id;

    // Late at night a weighing of a minute past midnight is still today's.
    relogioAs(QTime(23, 59));
    // Almost 24 hours old at 23:59 yet dated today, so the upper limit has to follow the calendar
    // day and not the hour of the call.
    pesagem(8, "trunc(SYSDATE) + 0.0007");
    EXPECT_EQ(ValidaPesagem(8, 500), QString());
}

// Unlike the age check, these three rules accumulate: weighing 6 breaks them all and gets the
// messages joined in the order cancelled, tare, category. A NULL tare counts as a zero one.
TEST_F(Pesagens, StateTareAndCategoryRules)
{
    relogioAs(QTime(12, 0));
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, DESABILITAR_PESAGEM_BALANCAO, PERMITE_PESAGEM_MULT_ROMANEIO) VALUES (3, 1, 0)");  // weighing check disabled for billing
    pesagem(1, "SYSDATE", "1500", 1);
    pesagem(2, "SYSDATE", "0");
    pesagem(3, "SYSDATE", "NULL");
    pesagem(4, "SYSDATE", "1500", 0, 2);
    // Weighings 4 and 5 share the refused category and differ in company. Company 3 has the check
    // disabled, so 5 passes where 4 does not.
    pesagem(5, "SYSDATE", "1500", 0, 2, 3);
    pesagem(6, "SYSDATE", "0", 1, 2);
    pesagem(7, "SYSDATE", "1500", 0, 9);  // no such category: not found in the window
    const QString cancelada = u("Esta Pesagem está cancelada!\n");
    const QString semTara = u("Esta Pesagem não possui a tara informada!\n");
    const QString categoria = u("A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!");
    struct Caso {
        int id;
        QString esperado;
    } casos[] = {{1, cancelada}, {2, semTara}, {3, semTara}, {4, categoria}, {5, ""}, {6, cancelada + semTara + categoria}, {7, antiga}};
    for (const Caso &c : casos)
        EXPECT_EQ(ValidaPesagem(c.id, 500), c.esperado) << c.id;
}

// A weighing may be shared by a master load list and its members, but not by a list outside that
// group unless the company allows it. Weighing 1 has no tare, so the tare message serves as the
// sign that the group rule let it through.
TEST_F(Pesagens, AWeighingBelongsToOneLoadListGroup)
{
    relogioAs(QTime(12, 0));
    pesagem(1, "SYSDATE", "0");  // without tare, to show the later rules are skipped
    pesagem(2, "SYSDATE", "1500", 0, 1, 2);
    const QString semTara = u("Esta Pesagem não possui a tara informada!\n");
    // Each load list holds one weighing id, so assigning a new one replaces the old: list 101
    // later moves from weighing 1 to weighing 2.
    auto usaPesagem = [&](int romaneio, int id) {
        host(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET ID_PESAGEM = %1 WHERE SEQUENCIAL_ROMANEIO = %2").arg(id).arg(romaneio));
    };

    EXPECT_EQ(ValidaPesagem(1, 101), semTara);  // nobody uses it yet
    usaPesagem(101, 1);
    EXPECT_EQ(ValidaPesagem(1, 101), semTara);  // its own load list
    EXPECT_EQ(ValidaPesagem(1, 102), semTara);  // a member of the same master
    EXPECT_EQ(ValidaPesagem(1, 100), semTara);  // the master itself
    // 777 has no row and hence no master that could tie it to 101. The conflict message stands
    // without the tare text, so this rule ends the validation.
    EXPECT_EQ(ValidaPesagem(1, 777), u("A Pesagem informada já está relacionada ao Romaneio: 101. Verifique!\n"));  // a new load list
    EXPECT_EQ(ValidaPesagem(1, 500), u("A Pesagem informada já está relacionada ao Romaneio: 101. Verifique!\n"));

    usaPesagem(500, 1);
    // Both 101 and 500 now use the weighing. Seen from 102, list 101 is of the same group and is
    // passed over, so the message must name 500.
    EXPECT_EQ(ValidaPesagem(1, 102), u("A Pesagem informada já está relacionada ao Romaneio: 500. Verifique!\n"));

    // A company that allows shared weighings.
    usaPesagem(101, 2);
    // List 101 uses weighing 2 and 500 is not of its group, the very conflict refused above.
    // Company 2 permits it, and with a tare present the result is empty.
    EXPECT_EQ(ValidaPesagem(2, 500), QString());
}

// ---- incoming-note item apportionment and ICMS ----------------------------------------------

class ItemEntrada : public ModuleFixture {
protected:
    struct Resultado {
        // aliquota, reducao and base go in and come out changed, icms goes in and may come back
        // untouched, and desconto and despesas are results alone.
        double aliquota, reducao, base, desconto, despesas, icms;
    };
    // The defaults are the plain taxed item of the first case; a test changes just the fields its
    // branch depends on.
    struct Entrada {
        double aliquota = 18, reducao = 0, base = 0;
        double descontoNota = 10, valorItem = 100, totalNota = 300, despesasNota = 30, frete = 5, ipi = 0;
        double tipo = 1, resto = 0, recalcula = 0, calculaValor = 1;
        double nota = 1, item = 1, semDesconto = 0, transferencia = 0, diferido = 0;
        // Returned unchanged when calculaValor is 0. A tax is not negative in these cases, so -1
        // in a result means that nothing was written.
        double icmsAntes = -1;
    };
    Resultado calcula(const Entrada &e)
    {
        // The two -1 values would show up if a branch left a share unassigned. Even the item
        // without value must have both set to 0.
        Resultado r{e.aliquota, e.reducao, e.base, -1, -1, e.icmsAntes};
        // The arguments are positional and nearly all double, so the compiler does not notice two
        // swapped ones. Keep this order in step with the declaration.
        CalculaICMSItemEntrada(r.aliquota, r.reducao, r.base, e.descontoNota, e.valorItem, e.totalNota, e.despesasNota, e.frete, e.ipi,
                               e.tipo, e.resto, r.desconto, r.despesas, r.icms, e.recalcula, e.calculaValor, e.nota, e.item, e.semDesconto,
                               e.transferencia, e.diferido);
        return r;
    }
};

TEST_F(ItemEntrada, SharesBaseAndTaxByBranch)
{
    // Shares of 100 in a note of 300: discount 10 → 3.33, expenses 30 → 10.00; amount 100 + 10 + 5 − 3.33.
    struct Caso {
        const char *descricao;
        Entrada e;
        Resultado esperado;
    };
    // Applies a change to a fresh default Entrada, so each row shows only what sets it apart and
    // no row inherits from another.
    auto com = [](auto f) {
        Entrada e;
        f(e);
        return e;
    };
    // Amounts are rounded to cents at each step. With a 10% reduction, 111.67 × 0.90 gives 100.50,
    // and 18% of that is 18.09. Deferral then cuts the tax and leaves the base alone: 20.10 halves
    // to 10.05. Type 2 clears rate and reduction but still computes the base, except for a
    // transfer, which keeps its own rate and base: 12% of 200 is 24. A note total of 0 gives
    // shares of 0 rather than a division by zero.
    const Caso casos[] = {
        {"taxed", Entrada{}, {18, 0, 111.67, 3.33, 10, 20.10}},
        {"taxed with a base reduction", com([](Entrada &e) { e.reducao = 10; }), {18, 10, 100.50, 3.33, 10, 18.09}},
        {"discount kept in the base", com([](Entrada &e) { e.semDesconto = 1; }), {18, 0, 115, 3.33, 10, 20.70}},
        {"IPI in the base", com([](Entrada &e) { e.ipi = 8.33; }), {18, 0, 120, 3.33, 10, 21.60}},
        {"a given base is kept", com([](Entrada &e) { e.base = 50; }), {18, 0, 50, 3.33, 10, 9}},
        {"a given base recomputed", com([](Entrada &e) { e.base = 50; e.recalcula = 1; }), {18, 0, 111.67, 3.33, 10, 20.10}},
        {"no item value: no base", com([](Entrada &e) { e.valorItem = 0; }), {18, 0, 0, 0, 0, 0}},
        {"value not computed", com([](Entrada &e) { e.calculaValor = 0; e.icmsAntes = 7.77; }), {18, 0, 111.67, 3.33, 10, 7.77}},
        {"deferred by half", com([](Entrada &e) { e.diferido = 50; }), {18, 0, 111.67, 3.33, 10, 10.05}},
        {"fully deferred", com([](Entrada &e) { e.diferido = 100; }), {18, 0, 111.67, 3.33, 10, 0}},
        {"not taxed", com([](Entrada &e) { e.tipo = 2; e.reducao = 10; }), {0, 0, 111.67, 3.33, 10, 0}},
        {"not taxed, value not computed", com([](Entrada &e) { e.tipo = 2; e.calculaValor = 0; e.icmsAntes = 7.77; }), {0, 0, 111.67, 3.33, 10, 7.77}},
        {"transfer keeps its base", com([](Entrada &e) { e.tipo = 2; e.transferencia = 1; e.base = 200; e.aliquota = 12; }), {12, 0, 200, 3.33, 10, 24}},
        {"transfer, deferred by half", com([](Entrada &e) { e.tipo = 2; e.transferencia = 1; e.base = 200; e.aliquota = 12; e.diferido = 50; }),
         {12, 0, 200, 3.33, 10, 12}},
        {"transfer, fully deferred", com([](Entrada &e) { e.tipo = 2; e.transferencia = 1; e.base = 200; e.aliquota = 12; e.diferido = 100; }),
         {12, 0, 200, 3.33, 10, 0}},
        {"no discount, no expenses", com([](Entrada &e) { e.descontoNota = 0; e.despesasNota = 0; }), {18, 0, 105, 0, 0, 18.90}},
        {"a note without total", com([](Entrada &e) { e.totalNota = 0; }), {18, 0, 105, 0, 0, 18.90}},
    };
    for (const Caso &c : casos) {
        const Resultado r = calcula(c.e);
        // Rate and reduction are passed through or cleared, so they are compared almost exactly.
        // The amounts are rounded results, and a tolerance of 1e-9, far below a cent, still fails
        // if a rounding step is dropped.
        EXPECT_DOUBLE_EQ(r.aliquota, c.esperado.aliquota) << c.descricao;
        EXPECT_DOUBLE_EQ(r.reducao, c.esperado.reducao) << c.descricao;
        EXPECT_NEAR(r.base, c.esperado.base, 1e-9) << c.descricao;
        EXPECT_NEAR(r.desconto, c.esperado.desconto, 1e-9) << c.descricao;
        EXPECT_NEAR(r.despesas, c.esperado.despesas, 1e-9) << c.descricao;
        EXPECT_NEAR(r.icms, c.esperado.icms, 1e-9) << c.descricao;
    }
}

TEST_F(ItemEntrada, TheLargestItemTakesTheRoundingRemainder)
{
    // Items of 100, 100 and 101 (total 301); discount 0.10 and expenses 0.20 give shares of 0.03
    // and 0.07 each, which add up to 0.09 and 0.21.
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TOTAL_PRODUTOS, VALOR_SERVICO, CODIGO_INDICE) VALUES (1, 301, 0, 1)");
    host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, DESPESAS_ACESSORIAS, DESCONTO_NOTA) VALUES (1, 1, 100, 0.07, 0.03)");
    host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, DESPESAS_ACESSORIAS, DESCONTO_NOTA) VALUES (2, 1, 100, 0.07, 0.03)");
    // Item 3 is the largest by value and has no shares stored yet; those of items 1 and 2 are on
    // record.
    host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, DESPESAS_ACESSORIAS, DESCONTO_NOTA) VALUES (3, 1, 101, 0, 0)");
    Entrada e;
    // A zero rate keeps the tax out of the way, as the test is about the shares and the base.
    e.aliquota = 0;
    e.descontoNota = 0.10;
    e.despesasNota = 0.20;
    e.totalNota = 301;
    e.frete = 0;
    e.resto = 1;

    e.item = 3;
    e.valorItem = 101;
    Resultado r = calcula(e);
    // The other two items hold 0.03 each, leaving 0.10 - 0.06 = 0.04 here instead of 0.03. For the
    // expenses the correction goes down: 0.20 - 0.14 = 0.06 instead of 0.07. The base is built
    // from the corrected shares.
    EXPECT_NEAR(r.desconto, 0.04, 1e-9);
    EXPECT_NEAR(r.despesas, 0.06, 1e-9);
    EXPECT_NEAR(r.base, 101.02, 1e-9);  // 101 + 0.06 − 0.04

    e.item = 1;
    e.valorItem = 100;
    r = calcula(e);
    EXPECT_NEAR(r.desconto, 0.03, 1e-9);  // not the largest: left as apportioned
    EXPECT_NEAR(r.despesas, 0.07, 1e-9);

    e.item = 3;
    e.valorItem = 101;
    e.resto = 0;
    r = calcula(e);
    // 0.10 × 101 / 301 is 0.0336, rounded to 0.03. The cent still missing is made up only when the
    // flag asks for it.
    EXPECT_NEAR(r.desconto, 0.03, 1e-9);  // without the remainder flag
}

TEST_F(ItemEntrada, ParaguayTaxIsInsideThePrice)
{
    // This row brings in the rule tested here; the other tests of the class insert no
    // configuration. The tax is taken out of the price instead of added on top: at 10% it is value
    // × 10 / 110, so 110000 splits into a base of 100000 and a tax of 10000.
    host("INSERT INTO NOVRA.CONFIG_NOVRA (CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL) VALUES (5860, 1)");
    // Currency 1 equals MOEDA_NACIONAL above, which makes the amounts of this note round to whole
    // units. Note 2 has another currency and keeps its cents.
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TOTAL_PRODUTOS, VALOR_SERVICO, CODIGO_INDICE) VALUES (1, 0, 0, 1)");  // guaranies
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TOTAL_PRODUTOS, VALOR_SERVICO, CODIGO_INDICE) VALUES (2, 0, 0, 2)");  // dollars
    Entrada e;
    e.aliquota = 10;
    e.descontoNota = 0;
    e.despesasNota = 0;
    e.frete = 0;
    struct Caso {
        // Base and tax add up to the rounded price: 1123 + 112 = 1235 in whole units, 1122.33 +
        // 112.23 = 1234.56 with cents. Note 3 is not inserted, so an unreadable currency is
        // treated like a foreign one.
        double nota, valor, base, icms;
    } casos[] = {
        {1, 110000, 100000, 10000},
        {1, 1234.6, 1123, 112},      // whole units: 1235 / 11 = 112.27
        {2, 1234.56, 1122.33, 112.23},  // cents kept for another currency
        {3, 1234.56, 1122.33, 112.23},  // a note whose currency cannot be read
    };
    for (const Caso &c : casos) {
        e.nota = c.nota;
        e.valorItem = c.valor;
        // The item is the whole note, and discount, expenses and freight are 0, so the price is
        // the only amount that enters the base.
        e.totalNota = c.valor;
        const Resultado r = calcula(e);
        EXPECT_NEAR(r.base, c.base, 1e-9) << c.nota << " " << c.valor;
        EXPECT_NEAR(r.icms, c.icms, 1e-9) << c.nota << " " << c.valor;
    }
    e.nota = 1;
    e.valorItem = 110000;
    e.totalNota = 110000;
    e.aliquota = 0;
    // A zero rate must give no tax under this rule too, and so must full deferral with the rate
    // back at 10.
    EXPECT_NEAR(calcula(e).icms, 0, 1e-9);
    e.aliquota = 10;
    e.diferido = 100;
    EXPECT_NEAR(calcula(e).icms, 0, 1e-9);
}

}  // namespace
