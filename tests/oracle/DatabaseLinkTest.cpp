// Database links: another database of the server reached as name@LINK inside the same session
// and transaction, with its own sequences and its routines run over the link.
#include "Server.h"
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <gtest/gtest.h>

namespace {

// The lambda runs while the program's statics are initialised, so both routines are registered
// before a test opens a session. The bool only gives it a place to run.
const bool routines = [] {
    // Writes one row of key 77 with the value given, in the database it runs in.
    oracle::registerProcedure("TESTE.PKG_LINK.GRAVA", [](oracle::Session &s, oracle::Args &a) {
        // The id comes from the first argument and the box number is fixed, so grava(5) adds the
        // row (5, '77') through whichever session it is handed.
        s.exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (:n, '77')", {{"n", a.value(0)}});
        return QVariant();
    });
    oracle::registerFunction("TESTE.PKG_LINK.CONTA", [](oracle::Session &s, oracle::Args &) -> QVariant {
        return s.scalar("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = '77'");
    });
    return true;
}();

// Googletest builds a new fixture for each test, so every test starts with its own pair of
// databases, joined by the link MASTER.
class DatabaseLink : public ::testing::Test {
protected:
    TestDatabase database;
    QString masterPath;

    void SetUp() override
    {
        masterPath = database.dir() + QStringLiteral("/master.db");
        server::ServerOptions o;
        o.rolePassword = database.rolePassword();
        o.users = {{database.user(), database.password()}};
        o.templateDir = qEnvironmentVariable("NOVRA_TEST_TEMPLATES");
        // The linked database has to exist before the link is created, because a link to a missing
        // file is refused.
        server::createDatabase(masterPath, o);
        exec("CREATE DATABASE LINK MASTER USING 'master.db'");
    }
    db::ExecResult exec(const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); }
    // Gives the first column of the first row, or -1 when no row came back, so an empty result is
    // not mistaken for a count of 0.
    int count(const QString &sql)
    {
        const db::ExecResult r = exec(sql);
        return r.result.rows.empty() ? -1 : r.result.rows[0][0].toInt();
    }
};

TEST_F(DatabaseLink, TablesSequencesAndRoutinesOfTheLinkedDatabase)
{
    exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA@MASTER (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (1, '77')");
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA@MASTER WHERE NUMERO_CAIXA = '77'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = '77'"), 0);
    // A copy between the two, in one statement.
    exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) SELECT ID_CONTROLE_ETIQUETA + 1, NUMERO_CAIXA FROM novra_ven.controle_etiqueta@master WHERE NUMERO_CAIXA = '77'");
    // The copy adds 1 to the linked row's id, so 1 arrives as 2. Reading the id rather than a
    // count shows that the row came through the SELECT.
    EXPECT_EQ(count("SELECT ID_CONTROLE_ETIQUETA FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = '77'"), 2);

    // Each database steps its own sequence.
    const int local1 = count("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL");
    // The remote steps fall between the two local ones: with one shared sequence local2 would be
    // local1 + 3, not local1 + 1. Only differences are compared, so the starting values don't
    // matter.
    const int remoto1 = count("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL");
    const int remoto2 = count("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL");
    const int local2 = count("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL");
    EXPECT_EQ(remoto2, remoto1 + 1);
    EXPECT_EQ(local2, local1 + 1);
    // A session opened directly on the linked file shows that the steps taken over the link were
    // stored there.
    auto master = oracle::SqliteSession::administer(masterPath);
    EXPECT_EQ(master->scalar("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL").toInt(), remoto2 + 1);

    // A procedure and a function over the link work on the linked database's rows.
    exec("BEGIN teste.pkg_link.grava@MASTER(5); END;");
    // The linked database held id 1 and gains id 5, making 2; the local one still has only the
    // copied row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA@MASTER WHERE NUMERO_CAIXA = '77'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = '77'"), 1);
    EXPECT_EQ(count("SELECT teste.pkg_link.conta@MASTER() FROM DUAL"), 2);
    EXPECT_EQ(count("SELECT teste.pkg_link.conta FROM DUAL"), 1);
}

TEST_F(DatabaseLink, OneTransactionCoversBothDatabases)
{
    // This is the connection that exec() uses, so the statements below run inside its transaction.
    TDatabase &db = database.host();
    db.StartTransaction();
    exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (1, '77')");
    exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA@MASTER (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (1, '77')");
    db.Rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = '77'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA@MASTER WHERE NUMERO_CAIXA = '77'"), 0);

    db.StartTransaction();
    exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (1, '77')");
    exec("INSERT INTO NOVRA_VEN.CONTROLE_ETIQUETA@MASTER (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (1, '77')");
    db.Commit();
    // Read from a separate session, the row counts only if the commit reached the linked database
    // too.
    auto master = oracle::SqliteSession::administer(masterPath);
    EXPECT_EQ(master->scalar("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = '77'").toInt(), 1);

    // A session opened later finds the link recorded.
    auto outra = oracle::SqliteSession::connect(database.path(), database.user(), database.password());
    // This session never creates the link; it relies on the one SetUp recorded in the main
    // database.
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA@MASTER WHERE NUMERO_CAIXA = '77'").toInt(), 1);
}

TEST_F(DatabaseLink, ALinkToNothingOrWithABadNameIsRefused)
{
    EXPECT_THROW(exec("CREATE DATABASE LINK OUTRO USING 'nao_existe.db'"), EDatabaseError);
    // The target exists here, so the name alone causes the refusal.
    EXPECT_THROW(exec("CREATE DATABASE LINK \"X; DROP\" USING 'master.db'"), EDatabaseError);
    // OUTRO's creation failed above, so this also shows that the refused statement left no usable
    // link behind.
    EXPECT_THROW(exec("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA@OUTRO"), EDatabaseError);
}

}  // namespace
