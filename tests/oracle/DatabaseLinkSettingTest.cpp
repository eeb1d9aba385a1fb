// A database link named by the installation's setting "database/links": attached when a session
// opens, read as name@LINK like a recorded one.
#include "Server.h"
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"
#include "sys/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseLinkSetting, ConfiguredLinkAttachedAtOpen)
{
    TestDatabase database;
    const QString planta = database.dir() + QStringLiteral("/planta2.db");
    server::ServerOptions o;
    o.rolePassword = database.rolePassword();
    o.users = {{database.user(), database.password()}};
    o.templateDir = qEnvironmentVariable("NOVRA_TEST_TEMPLATES");
    server::createDatabase(planta, o);
    oracle::SqliteSession::administer(planta)->exec("INSERT INTO NOVRA.UNIDADE (ID_UNIDADE, DESCRICAO) VALUES (1, 'Planta 2')");

    sys::setSetting(QStringLiteral("database/links"), QStringLiteral("PLANTA2=planta2.db"));
    auto s = oracle::SqliteSession::connect(database.path(), database.user(), database.password());
    EXPECT_EQ(s->scalar("SELECT DESCRICAO FROM NOVRA.UNIDADE@PLANTA2 WHERE ID_UNIDADE = 1").toString(), "Planta 2");
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM NOVRA.UNIDADE").toInt(), 0);

    // A link to no database, or an entry without a target, is refused when the session opens.
    sys::setSetting(QStringLiteral("database/links"), QStringLiteral("OUTRA=nao_existe.db"));
    EXPECT_THROW(oracle::SqliteSession::connect(database.path(), database.user(), database.password()), EDatabaseError);
    sys::setSetting(QStringLiteral("database/links"), QStringLiteral("OUTRA"));
    EXPECT_THROW(oracle::SqliteSession::connect(database.path(), database.user(), database.password()), EDatabaseError);
    sys::setSetting(QStringLiteral("database/links"), QString());
}

}  // namespace
