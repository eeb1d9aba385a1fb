// A site's server beside the set-up: a workstation's login added (it logs in, takes the application
// role and works) and removed (its session ends, its login is refused); a database dumped and
// restored into a new one with the same rows; TLS asked of a server that offers none refused.
#include "PgServer.h"

#include "Server.h"
#include "db/Database.h"
#include "db/DatabaseError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test builds its own PgTestDatabase, calls the server functions with that database's address
// and administrator, and checks the outcome from outside: through a TDatabase opened the way a
// client opens one, or through a session that reads tables and catalog. Refusals are recognised by
// error code through refusedWith, or by a fragment of the exception's message. The fixture keeps
// no state of its own, just static helpers. Within a test the order matters, since later checks
// rely on the logins, rows and files that earlier steps left.
class PgSite : public ::testing::Test {
protected:
    // A skip raised in SetUp also skips the test's body, so the tests can create a PgTestDatabase
    // without asking again whether a cluster is there.
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
    }
    static std::unique_ptr<TDatabase> logIn(const PgTestDatabase &db, const QString &user, const QString &password)
    {
        return logIn(db.serverName(), user, password);
    }
    // Takes the server name as text so that a database with no PgTestDatabase behind it, such as a
    // restored copy, can be opened too. When Open throws, the unique_ptr frees the object and the
    // exception goes on to the caller.
    static std::unique_ptr<TDatabase> logIn(const QString &serverName, const QString &user, const QString &password)
    {
        auto d = std::make_unique<TDatabase>();
        d->SetDatabaseName(QStringLiteral("Estacao"));
        d->Params.Add(QStringLiteral("DRIVER NAME=POSTGRES"));
        d->Params.Add(QStringLiteral("SERVER NAME=") + serverName);
        d->Params.Add(QStringLiteral("USER NAME=") + user);
        d->Params.Add(QStringLiteral("PASSWORD=") + password);
        d->LoginPrompt = false;
        d->Open();
        return d;
    }
    // Reads the first column of the first row, so the statement must return a row. It suits counts
    // and similar single values.
    static double number(db::Connection &c, const QString &sql) { return c.execute(sql, {}).result.rows.at(0).at(0).toDouble(); }
    // Gives the error code of the EDatabaseError that f throws, or 0 when f returns normally, so 0
    // stands for "accepted". An exception of another type is not caught here and fails the test.
    static int refusedWith(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EDatabaseError &e) {
            return e.ErrorCode();
        }
        return 0;
    }
};

TEST_F(PgSite, AWorkstationLoginAddedWorksAndOnceRemovedIsRefused)
{
    // The schema has to be there: addWorkstationLogin refuses a database without the module's
    // tables, as the next test checks at its end.
    PgTestDatabase db(PgTestDatabase::Content::Schema);
    const QString login = db.roleName(QStringLiteral("estacao"));
    // The space, colon, accents, both kinds of quote and the backslash would each show a place
    // where the password is put into a statement or a connection string without proper quoting.
    const QString password = QStringLiteral("Senha da estação: 1'\"\\");
    server::addWorkstationLogin(db.address(), db.admin(), {login, password});

    auto station = logIn(db, login, password);
    db::Connection &c = station->connection();
    // The login alone reaches nothing: the rights are the application role's, with its password.
    EXPECT_NE(refusedWith([&] { c.execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), {}); }), 0);
    // The password is joined to the statement as it comes, so clusterPassword must give text that
    // is valid there. The count refused just above is the kind of statement this role makes
    // possible.
    c.execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + PgTestDatabase::clusterPassword(QStringLiteral("NOVRA_USER")), {});
    c.execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), {});
    c.execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"), {});
    // Written outside an explicit transaction. The owner's session looks for this row after the
    // login is gone, so it must be committed before the removal ends this session.
    c.execute(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (880001)"), {});
    EXPECT_EQ(number(c, QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 880001")), 1);
    // USER must still name the login, in upper case, after SET ROLE; PostgreSQL's own current_user
    // would name the role taken.
    EXPECT_EQ(c.execute(QStringLiteral("SELECT USER FROM DUAL"), {}).result.rows.at(0).at(0).toString(), login.toUpper());

    // The station is left connected on purpose. PostgreSQL does not end a role's open sessions
    // when the role is dropped, so the removal has to end them itself for the next check to hold.
    server::removeWorkstationLogin(db.address(), db.admin(), login);
    // Its open session is over, and it logs in no more.
    EXPECT_NE(refusedWith([&] { c.execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO"), {}); }), 0);
    // The reference c points into this object and must not be used after this line; the later
    // checks go through db.owner().
    station.reset();
    EXPECT_EQ(refusedWith([&] { logIn(db, login, password); }), 1017);
    // What it wrote stays.
    EXPECT_EQ(number(db.owner(), QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 880001")), 1);

    // A removal stopped after the login was shut (the server refused the drop): refused at login,
    // and the next run finishes it.
    const QString second = db.roleName(QStringLiteral("estacao2"));
    server::addWorkstationLogin(db.address(), db.admin(), {second, QStringLiteral("Senha-2")});
    // Recreates by hand the state of a half-done removal: the role still exists but can't log in.
    // The removal below must accept such a role and still drop it.
    db.owner().runServerScript(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(second));
    EXPECT_EQ(refusedWith([&] { logIn(db, second, QStringLiteral("Senha-2")); }), 1017);
    server::removeWorkstationLogin(db.address(), db.admin(), second);
    EXPECT_EQ(number(db.owner(), QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = '%1'").arg(second)), 0);
}

TEST_F(PgSite, LoginsThatAreNotAWorkstationsOrBadInputAreRefusedUntouched)
{
    PgTestDatabase db(PgTestDatabase::Content::Schema);
    const QString login = db.roleName(QStringLiteral("estacao"));
    // Added with a known password, so that the later login with it shows that the refused second
    // add, which carried another password, changed nothing.
    server::addWorkstationLogin(db.address(), db.admin(), {login, QStringLiteral("Primeira-senha")});
    // A plain login of the server that does not hold the application role.
    const QString other = db.roleName(QStringLiteral("outro"));
    db.owner().createUser(other, QStringLiteral("Senha-do-outro"));

    // The lambdas capture the test's locals by reference, so they must run while db, login and
    // other are in scope. The message is a fragment to look for, not the whole text.
    struct Case {
        const char *name;
        std::function<void()> run;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"a login of that name", [&] { server::addWorkstationLogin(db.address(), db.admin(), {login, QStringLiteral("Outra-senha")}); }, "já existe"},
        {"an empty password", [&] { server::addWorkstationLogin(db.address(), db.admin(), {db.roleName(QStringLiteral("vazia")), QString()}); }, "vazia"},
        {"a name that would change the statement",
         [&] { server::addWorkstationLogin(db.address(), db.admin(), {QStringLiteral("x; DROP ROLE novra_admin"), QStringLiteral("s")}); }, "inválido"},
        {"removing the administrator", [&] { server::removeWorkstationLogin(db.address(), db.admin(), db.admin().user); }, "não é login"},
        {"removing the application role", [&] { server::removeWorkstationLogin(db.address(), db.admin(), QStringLiteral("NOVRA_USER")); }, "não é login"},
        {"removing a login of no workstation", [&] { server::removeWorkstationLogin(db.address(), db.admin(), other); }, "não é de uma estação"},
        {"removing a name that would change the statement",
         [&] { server::removeWorkstationLogin(db.address(), db.admin(), QStringLiteral("a\" CASCADE; --")); }, "inválido"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // ADD_FAILURE does not leave the loop, so one wrongly accepted case does not hide the
        // results of those after it.
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }
    // Each kept its own password.
    EXPECT_NO_THROW(logIn(db, login, QStringLiteral("Primeira-senha")));
    EXPECT_NO_THROW(logIn(db, other, QStringLiteral("Senha-do-outro")));
    // Expects two rows, the application role and the administrator, which shows that the refused
    // removals dropped neither. The catalog is compared by exact case, hence toLower.
    EXPECT_EQ(number(db.owner(), QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname IN ('novra_user', '%1')").arg(db.admin().user.toLower())), 2);

    // A database without the module takes no login.
    PgTestDatabase empty;
    try {
        server::addWorkstationLogin(empty.address(), empty.admin(), {empty.roleName(QStringLiteral("estacao")), QStringLiteral("s")});
        ADD_FAILURE() << "a login was added to a database without the module";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("não tem as tabelas"))) << e.Message().toStdString();
    }
}

// Every row of every table of the module's schemas, one digest per table, from the server itself
// (the per-session rows are each session's own, not the database's).
static std::map<QString, QString> tableDigests(pg::Session &s)
{
    std::map<QString, QString> out;
    // The filter leaves out temporary tables, which live in a schema of their own, so the digest
    // table created below is not counted among the database's.
    const db::ExecResult tables = s.execute(QStringLiteral("SELECT schemaname || '.' || tablename FROM pg_catalog.pg_tables "
                                                           "WHERE schemaname LIKE 'novra%' OR schemaname = 'ora' ORDER BY 1"),
                                            {});
    for (const auto &row : tables.result.rows) {
        const QString table = row.at(0).toString();
        // The table lasts as long as the session and is not emptied here, so this function is
        // meant to be called once per session.
        s.runServerScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS digest (t text, d text)"));
        // Both markers take the table's name, once as text and once as the source. Rows are sorted
        // by their text because a restore may store them in another order. An empty table gives
        // "0:", since string_agg over no rows is null and coalesce turns it into an empty string.
        s.runServerScript(QStringLiteral("INSERT INTO digest SELECT '%1', count(*) || ':' || coalesce(md5(string_agg(r::text, '|' ORDER BY r::text)), '') FROM %1 r")
                              .arg(table));
    }
    for (const auto &row : s.execute(QStringLiteral("SELECT t, d FROM digest"), {}).result.rows)
        out[row.at(0).toString()] = row.at(1).toString();
    return out;
}

TEST_F(PgSite, ADumpRestoredIntoANewDatabaseHoldsTheSameRowsAndContinuesItsSequences)
{
    PgTestDatabase db(PgTestDatabase::Content::SchemaAndDemo);
    db.owner().execute(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (770001)"), {});
    // Takes a value so that the sequence has a known position at the time of the dump. The digests
    // cover tables only, so the nextVal on the copy is what checks the sequences.
    const double sequenceBefore = db.owner().nextVal(QStringLiteral("NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("planta.dump"));
    server::dumpPgDatabase(db.address(), db.admin(), file);
    // Masks out the owner's bits and expects nothing left: no one but the owner may read or write
    // a file holding the whole database.
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".parcial")));
    // A second copy over the first is refused and leaves it.
    const qint64 size = QFileInfo(file).size();
    EXPECT_THROW(server::dumpPgDatabase(db.address(), db.admin(), file), Exception);
    EXPECT_EQ(QFileInfo(file).size(), size);

    pg::ServerAddress copy = db.address();
    copy.database += QStringLiteral("_r");
    // Drops its database however the test ends, including an early return from an ASSERT. The
    // destructor swallows the Exception because the database may not exist and because an
    // exception leaving a destructor ends the program. It keeps its own copies of the address and
    // the login.
    struct Drop {
        pg::ServerAddress a;
        server::AdminLogin admin;
        ~Drop()
        {
            try {
                server::dropDatabase(a, admin);
            } catch (const Exception &) {
            }
        }
    } dropCopy{copy, db.admin()};
    const QString rolePassword = PgTestDatabase::clusterPassword(QStringLiteral("NOVRA_USER"));
    // The result names the database that was moved aside; it is empty here because the name was
    // free.
    EXPECT_TRUE(server::restorePgDatabase(copy, db.admin(), file, rolePassword, false).isEmpty());
    auto restored = pg::Session::connect(copy, db.admin().user, db.admin().password);
    const auto before = tableDigests(db.owner());
    const auto after = tableDigests(*restored);
    // Guards the comparison below: two empty maps would be equal as well.
    EXPECT_GT(before.size(), 100u);
    EXPECT_EQ(before, after);
    EXPECT_EQ(number(*restored, QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 770001")), 1);
    EXPECT_GT(restored->nextVal(QStringLiteral("NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE")), sequenceBefore);
    EXPECT_EQ(server::appliedMigrations(*restored), server::appliedMigrations(db.owner()));

    // A workstation works on the copy as on the original, with the application role's rights.
    {
        // Roles belong to the whole cluster, so FATURISTA can log in to the copy without being
        // created there. The server name is built as host:port/database.
        auto station = logIn(QStringLiteral("%1:%2/%3").arg(copy.host).arg(copy.port).arg(copy.database), QStringLiteral("FATURISTA"),
                             PgTestDatabase::clusterPassword(QStringLiteral("FATURISTA")));
        station->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + rolePassword, {});
        EXPECT_EQ(number(station->connection(), QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 770001")), 1);
    }

    // The copy's name taken: refused without --replace; with it the one there is kept aside.
    restored->execute(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (770002)"), {});
    // Closes the test's session on the copy first, since PostgreSQL does not rename a database
    // that has other sessions connected.
    restored.reset();
    try {
        server::restorePgDatabase(copy, db.admin(), file, rolePassword, false);
        ADD_FAILURE() << "a restore over a database was accepted";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("já existe"))) << e.Message().toStdString();
    }
    pg::ServerAddress kept = copy;
    // Row 770002 was added to the copy after the dump, so it tells the two apart: the database
    // kept aside has it (1), the newly restored one does not (0).
    kept.database = server::restorePgDatabase(copy, db.admin(), file, rolePassword, true);
    Drop dropKept{kept, db.admin()};
    ASSERT_FALSE(kept.database.isEmpty());
    EXPECT_EQ(number(*pg::Session::connect(kept, db.admin().user, db.admin().password),
                     QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 770002")),
              1);
    EXPECT_EQ(number(*pg::Session::connect(copy, db.admin().user, db.admin().password),
                     QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 770002")),
              0);

    // A file that is no dump leaves no database behind.
    pg::ServerAddress bad = db.address();
    bad.database += QStringLiteral("_x");
    QFile junk(dir.filePath(QStringLiteral("lixo.dump")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("não é uma cópia");
    // Closing flushes the text to disk, so the restore reads the junk and not an empty file.
    junk.close();
    EXPECT_THROW(server::restorePgDatabase(bad, db.admin(), junk.fileName(), rolePassword, false), Exception);
    EXPECT_FALSE(server::pgDatabaseExists(bad, db.admin()));
}

TEST_F(PgSite, TlsAskedOfAServerThatOffersNoneIsRefused)
{
    PgTestDatabase db(PgTestDatabase::Content::Empty);
    pg::ServerAddress a = db.address();
    a.sslMode = QStringLiteral("verify-full");
    EXPECT_EQ(refusedWith([&] { pg::Session::connect(a, db.admin().user, db.admin().password); }), 29024);
    a.sslMode.clear();  // loopback: libpq's own default, which takes a plain connection
    EXPECT_NO_THROW(pg::Session::connect(a, db.admin().user, db.admin().password));
    // Off loopback, verify-full unless the site says otherwise.
    a.host = QStringLiteral("db.planta.example");
    // Only the mode is worked out here, with no connection made, so the host need not exist.
    EXPECT_EQ(pg::effectiveSslMode(a), QStringLiteral("verify-full"));
    a.sslMode = QStringLiteral("require");
    EXPECT_EQ(pg::effectiveSslMode(a), QStringLiteral("require"));
}

}  // namespace
