// The module's life: start-up, the host's session hand-over and the data module's own connection.
#include "ModuleFixture.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"

namespace {

using Library = ModuleFixture;

// Rows are taken in N_VALUE order, so USER NAME (1) comes before SERVER NAME (2) although it was
// inserted later. Each "*BDE*" in an accepted name is removed, which turns "*BDE*A*BDE*B" into
// "AB". A name qualifies only if it begins with the marker: "MEIO*BDE*" and "OUTRA" stay in the
// table.
TEST_F(Library, SessionRowsBecomeTheParameterListInOrderAndAreDeleted)
{
    // Starts from an empty table, so the exact comparisons below see only the five rows inserted
    // here.
    host("DELETE NOVRA.NOVRA_SESSION");
    host("INSERT INTO NOVRA.NOVRA_SESSION VALUES ('*BDE*SERVER NAME', 'X', 2)");
    host("INSERT INTO NOVRA.NOVRA_SESSION VALUES ('*BDE*USER NAME', 'Y', 1)");
    host("INSERT INTO NOVRA.NOVRA_SESSION VALUES ('MEIO*BDE*', 'm', 3)");
    host("INSERT INTO NOVRA.NOVRA_SESSION VALUES ('*BDE*A*BDE*B', 'ab', 4)");
    host("INSERT INTO NOVRA.NOVRA_SESSION VALUES ('OUTRA', 'o', 5)");
    DBSync(nullptr, database.host().Handle());

    EXPECT_EQ(DataModule_Library->Database1->Params.Lines(),
              (QStringList{QStringLiteral("USER NAME=Y"), QStringLiteral("SERVER NAME=X"), QStringLiteral("AB=ab")}));
    const db::ExecResult left = host("SELECT NAME FROM NOVRA.NOVRA_SESSION ORDER BY N_VALUE");
    // The rows numbered 3 and 5 remain. This is an assertion because the next two lines index
    // them.
    ASSERT_EQ(left.result.rows.size(), 2u);
    EXPECT_EQ(left.result.rows[0][0].toString(), QStringLiteral("MEIO*BDE*"));
    EXPECT_EQ(left.result.rows[1][0].toString(), QStringLiteral("OUTRA"));
}

TEST_F(Library, LanguageFromTheParameterList)
{
    // language is the expected active language. A missing LANGUAGE row and a value that is not a
    // number both give 1, while 2 and 3 are taken as they stand.
    struct Case {
        QStringList rows;
        int language;
    } cases[] = {
        {{QStringLiteral("USER NAME=x")}, 1},
        {{QStringLiteral("LANGUAGE=3")}, 3},
        {{QStringLiteral("LANGUAGE=inglês")}, 1},
        {{QStringLiteral("LANGUAGE=2")}, 2},
        {{}, 1},  // a second DBSync without rows empties the list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows.join(QLatin1Char(',')).toStdString());
        syncWith(c.rows);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.language);
        EXPECT_EQ(DataModule_Library->Database1->Params.Lines(), c.rows);
    }
}

TEST_F(Library, ModuleWorksThroughTheHostsVerySession)
{
    // The host holds an open transaction: the module sees its uncommitted row.
    database.host().StartTransaction();
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (900, 'Cliente da transação', 1)");
    EXPECT_EQ(EntidadeAtiva(900), 1);
    // The transaction was opened on the host's object, yet the module's database reports it too,
    // because both use one session.
    EXPECT_TRUE(DataModule_Library->Database1->InTransaction());
    database.host().Rollback();
    EXPECT_EQ(EntidadeAtiva(900), 0);
    // Binding ran none of the after-connect statements: the host's company stays.
    host("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(5); END;");
    syncWith({QStringLiteral("DEFAULT COMPANY=7")});
    // A company of 7 here would mean that the hand-over had applied DEFAULT COMPANY to a session
    // that belongs to the host.
    EXPECT_EQ(EmpresaAtual().toInt(), 5);
}

// Opens Database1 by itself instead of borrowing the host's session, and reads back what the
// after-connect statements did. The company is 7 when given as a number, and 1 when the parameter
// is absent or is the word "sete".
TEST_F(Library, OwnConnectionRunsRoleLanguageAndCompany)
{
    TDatabase *db = DataModule_Library->Database1;
    struct Case {
        const char *company;
        int expected;
    } cases[] = {{"DEFAULT COMPANY=7", 7}, {nullptr, 1}, {"DEFAULT COMPANY=sete", 1}};
    for (const Case &c : cases) {
        // Lets go of the session bound by the fixture or by the previous round. Without this,
        // Open() would have no connection of its own to make.
        db->SetHandle(nullptr);
        QStringList params = database.loginParams(database.user(), database.password());
        if (c.company)
            params << QString::fromLatin1(c.company);
        db->Params.Assign(params);
        db->Open();
        EXPECT_EQ(EmpresaAtual().toInt(), c.expected);
        // The language statement ran: Brazilian month names.
        TQuery q;
        // "Data_Base" is the name under which the module's database is found, so this query runs
        // on the connection just opened.
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select to_char(to_date('01/03/2026','DD/MM/YYYY'), 'fmMonth') m from dual"));
        q.Open();
        EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("Março"));
        db->Close();
    }
}

TEST_F(Library, WrongRolePasswordFailsTheConnection)
{
    TDatabase *db = DataModule_Library->Database1;
    db->SetHandle(nullptr);
    db->Params.Assign(database.connectionParams());
    sys::setSetting(QStringLiteral("database/role_password"), QStringLiteral("ERRADA"));
    try {
        db->Open();
        FAIL() << "connected";
    } catch (const EDatabaseError &e) {
        // ORA-01979 is Oracle's error for a missing or invalid role password. The user's own login
        // is valid here, so the failure comes from the role step, and the database must then not
        // count as connected.
        EXPECT_EQ(e.ErrorCode(), 1979);
    }
    EXPECT_FALSE(db->Connected());
}

TEST_F(Library, WrongUserPasswordIsRefused)
{
    TDatabase other;
    other.SetDatabaseName(QStringLiteral("OUTRA"));
    QStringList params = database.connectionParams();
    // Entry 2 of the list is the PASSWORD line. Changing only the case tests case sensitivity,
    // which needs a password with at least one capital letter.
    params[2] = QStringLiteral("PASSWORD=") + database.password().toLower();
    other.Params.Assign(params);
    EXPECT_THROW(other.Open(), EDatabaseError);
    params[2] = QStringLiteral("PASSWORD=") + database.password();
    other.Params.Assign(params);
    EXPECT_NO_THROW(other.Open());
}

TEST_F(Library, LibExitFreesTheDataModule)
{
    EXPECT_NE(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);
    // Checked through both the global pointer and the database registry, so a database left
    // registered after the module's exit would be noticed.
    LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);
    LibInit();  // for TearDown
}

TEST_F(Library, LocalizerFileIsOptional)
{
    // No "traducaodevexpress.ini" beside the test program: the controls keep their English texts.
    EXPECT_FALSE(DataModule_Library->cxLocalizer->Active);
    EXPECT_EQ(DataModule_Library->cxLocalizer->Translate(QStringLiteral("sdxGridFind"), QStringLiteral("Find")), QStringLiteral("Find"));
    const QString path = database.dir() + QStringLiteral("/loc.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[English]\nsdxGridFind=Find\n[Portuguese (Brazil)]\nsdxGridFind=Localizar\n");
    // Closing writes the buffered text to disk before the localizer opens the same path.
    f.close();
    TcxLocalizer loc;
    loc.LoadFromFile(path);
    // With Language 1 the text comes from the Portuguese section, the second of the two in the
    // file. English would have given "Find" again, the same as the default.
    loc.Language = 1;
    loc.Active = true;
    EXPECT_EQ(loc.Translate(QStringLiteral("sdxGridFind"), QStringLiteral("Find")), QStringLiteral("Localizar"));
}

}  // namespace
