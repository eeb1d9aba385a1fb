// Row triggers of the module's SQL on either server: a script keeps a trigger's body whole, each
// event sees the rows it has (:OLD of an insert and :NEW of a delete read Null), the trigger's
// writes belong to the statement's transaction, and the definition is checked, replaced and
// dropped as Oracle does.
#include "Server.h"
#include "TestDatabase.h"

#include "PgServer.h"
#include "db/DatabaseError.h"
#include "pg/Session.h"

#include <gtest/gtest.h>

namespace {

// Items of groups; each group keeps the total of its items, and every event leaves a log row.
const char *const kScript = R"sql(
CREATE TABLE NOVRA_FIN.TESTE_GRUPO (GRUPO NUMBER(5) PRIMARY KEY, TOTAL NUMBER(12,2));
CREATE TABLE NOVRA_FIN.TESTE_ITEM (ID NUMBER(5) PRIMARY KEY, GRUPO NUMBER(5), VALOR NUMBER(12,2));
CREATE TABLE NOVRA_FIN.TESTE_LOG (EVENTO VARCHAR2(1) NOT NULL, NOVO NUMBER(5), ANTIGO NUMBER(5), VALOR_NOVO NUMBER(12,2), VALOR_ANTIGO NUMBER(12,2));
-- The total follows the items; a moved item changes both groups.
CREATE TRIGGER NOVRA_FIN.TESTE_ITEM_TOTAL
AFTER INSERT OR UPDATE OR DELETE ON NOVRA_FIN.TESTE_ITEM
FOR EACH ROW
BEGIN
  UPDATE NOVRA_FIN.TESTE_GRUPO
     SET TOTAL = (SELECT NVL(SUM(I.VALOR), 0) FROM NOVRA_FIN.TESTE_ITEM I WHERE I.GRUPO = NOVRA_FIN.TESTE_GRUPO.GRUPO)
   WHERE GRUPO IN (:NEW.GRUPO, :OLD.GRUPO);
  INSERT INTO NOVRA_FIN.TESTE_LOG (EVENTO, NOVO, ANTIGO, VALOR_NOVO, VALOR_ANTIGO)
  SELECT CASE WHEN INSERTING THEN 'I' WHEN UPDATING THEN 'U' WHEN DELETING THEN 'D' END, :NEW.ID, :OLD.ID, :new.valor, :old.valor FROM DUAL;
END;
INSERT INTO NOVRA_FIN.TESTE_GRUPO (GRUPO, TOTAL) VALUES (1, 0);
INSERT INTO NOVRA_FIN.TESTE_GRUPO (GRUPO, TOTAL) VALUES (2, 0);
)sql";

// Builds three tables and a row trigger from one script in a fresh database, then lets each test
// fire, replace, drop or wrongly define triggers there. Definitions go through admin(), which on
// PostgreSQL is a second connection of the owner, while rows are written and read through
// session(), the connection of the test host. Both look at the same database, so a trigger made on
// one fires for statements of the other. The tests judge a trigger by what it leaves behind: log()
// for the events it saw, totals() for the groups it updated, and refusal() for the error code of a
// definition.
class RowTrigger : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The owner connects to the very database db has made. On the embedded server owner stays
        // null, which is what admin() and the grant below go by.
        if (TestDatabase::onPostgres())
            owner = pg::Session::connect(pg::parseServerName(db.path()), PgTestDatabase::clusterAdmin().user, PgTestDatabase::clusterAdmin().password);
        // Needs owner set first, since admin() picks its connection by it. The rights are granted
        // after the script, when the tables it makes are there to be granted on.
        server::runScript(admin(), QString::fromUtf8(kScript));
        if (owner)
            owner->grantSchemaRights(QStringLiteral("NOVRA_USER"), server::moduleSchemas());
    }
    // The schema's owner: on the embedded server any login may change the schema.
    db::Connection &admin() { return owner ? *owner : db.host().connection(); }
    db::Connection &session() { return db.host().connection(); }
    void run(const QString &sql) { session().execute(sql, {}); }
    // For queries that give at least one row: the first cell of the first row is taken. A Null
    // reads as 0 here, so a test that must tell the two apart goes through log().
    double number(const QString &sql) { return session().execute(sql, {}).result.rows.at(0).at(0).toDouble(); }
    // The log rows as "event new old new-value old-value", Null as "-".
    QString log()
    {
        QStringList out;
        // Sorted by event letter and ids, not by time, so the expected text does not hang on the
        // order the server returns rows in. NVL gives a Null id a fixed place, as 0, on either
        // server.
        for (const auto &r : session().execute(QStringLiteral("SELECT EVENTO, NOVO, ANTIGO, VALOR_NOVO, VALOR_ANTIGO FROM NOVRA_FIN.TESTE_LOG "
                                                              "ORDER BY EVENTO, NVL(NOVO, 0), NVL(ANTIGO, 0)"),
                                               {})
                                  .result.rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble()));
            // The loop above made a number of every cell, which turns a letter such as 'I' into 0;
            // the event is put back as text.
            cells[0] = r.at(0).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral("; "));
    }
    QString totals()
    {
        // Whole totals print without decimals: 15.5 and 0 give "15.5 0", 10 and 7 give "10 7".
        return QStringLiteral("%1 %2")
            .arg(number(QStringLiteral("SELECT TOTAL FROM NOVRA_FIN.TESTE_GRUPO WHERE GRUPO = 1")))
            .arg(number(QStringLiteral("SELECT TOTAL FROM NOVRA_FIN.TESTE_GRUPO WHERE GRUPO = 2")));
    }
    // Gives the error code, or 0 when the statement was accepted. An accepted statement has really
    // run and its change stays, which the tests use to replace and drop triggers.
    int refusal(const QString &sql)
    {
        try {
            admin().execute(sql, {});
        } catch (const EDatabaseError &e) {
            return e.ErrorCode();
        }
        return 0;
    }

    TestDatabase db;
    // Declared after db and so released before it: the owner's connection goes before the test
    // database does.
    std::shared_ptr<pg::Session> owner;
};

TEST_F(RowTrigger, EachEventSeesItsRowsAndTheTotalsFollowTheItems)
{
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (1, 1, 10)"));
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (2, 1, 5.5)"));
    EXPECT_EQ(totals(), QStringLiteral("15.5 0"));
    // Moving item 2 to group 2 recomputes both groups: the update reads :OLD and :NEW.
    run(QStringLiteral("UPDATE NOVRA_FIN.TESTE_ITEM SET GRUPO = 2, VALOR = 7 WHERE ID = 2"));
    EXPECT_EQ(totals(), QStringLiteral("10 7"));
    // The body's list is here (Null, 1): a Null in an IN list does not keep group 1 from matching.
    // Being an AFTER trigger, it sums the items with the deleted one already gone, so the 10 falls
    // to 0.
    run(QStringLiteral("DELETE FROM NOVRA_FIN.TESTE_ITEM WHERE ID = 1"));
    EXPECT_EQ(totals(), QStringLiteral("0 7"));
    // Five cells a row: event, new id, old id, new value, old value. "D - 1 - 10" has Null in both
    // :NEW cells, "I 1 - 10 -" in both :OLD cells, and "U 2 2 7 5.5" fills all four. The letters
    // put the delete first although it ran last.
    EXPECT_EQ(log(), QStringLiteral("D - 1 - 10; I 1 - 10 -; I 2 - 5.5 -; U 2 2 7 5.5"));
}

TEST_F(RowTrigger, TheTriggersWritesAreThoseOfTheStatementsTransaction)
{
    session().startTransaction();
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (1, 2, 30)"));
    // Read on the same connection, inside the transaction, so the trigger's update is seen before
    // any commit.
    EXPECT_EQ(totals(), QStringLiteral("0 30"));
    session().rollback();
    EXPECT_EQ(totals(), QStringLiteral("0 0"));
    EXPECT_EQ(log(), QString());
    // A failing body fails the statement, and nothing of either stays.
    ASSERT_EQ(refusal(QStringLiteral("CREATE OR REPLACE TRIGGER NOVRA_FIN.TESTE_ITEM_TOTAL AFTER INSERT ON NOVRA_FIN.TESTE_ITEM FOR EACH ROW "
                                     "BEGIN UPDATE NOVRA_FIN.TESTE_GRUPO SET TOTAL = TOTAL + :NEW.VALOR WHERE GRUPO = :NEW.GRUPO; "
                                     "INSERT INTO NOVRA_FIN.TESTE_LOG (EVENTO) VALUES (NULL); END")),
              0);
    // The body first adds 4 to group 1, then breaks the NOT NULL of EVENTO. The order matters:
    // with the failing insert first there would be no finished write to undo, and the totals
    // below, which would read "4 0" if that update stayed, would show nothing.
    EXPECT_THROW(run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (3, 1, 4)")), EDatabaseError);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TESTE_ITEM")), 0);
    EXPECT_EQ(totals(), QStringLiteral("0 0"));
}

TEST_F(RowTrigger, ReplacedOnlyWhenAskedAndDroppedWithAllItsEvents)
{
    // Starts at the word TRIGGER so that the same definition can be sent both as CREATE and as
    // CREATE OR REPLACE.
    const QString insertOnly = QStringLiteral(
        "TRIGGER NOVRA_FIN.TESTE_ITEM_TOTAL BEFORE INSERT ON NOVRA_FIN.TESTE_ITEM FOR EACH ROW WHEN (NEW.VALOR > 100) "
        "BEGIN INSERT INTO NOVRA_FIN.TESTE_LOG (EVENTO, NOVO) VALUES ('G', :NEW.ID); END TESTE_ITEM_TOTAL;");
    // Oracle's code for a trigger that already exists; the script has made one of this name.
    EXPECT_EQ(refusal(QStringLiteral("CREATE ") + insertOnly), 4081);
    EXPECT_EQ(refusal(QStringLiteral("CREATE OR REPLACE ") + insertOnly), 0);
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (1, 1, 100)"));
    // WHEN asks for more than 100: the 100 above does not fire the trigger and 100.01 does, so
    // item 2 alone is logged.
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (2, 1, 100.01)"));
    // The update and delete events of the replaced trigger are gone with it.
    run(QStringLiteral("UPDATE NOVRA_FIN.TESTE_ITEM SET VALOR = 500"));
    run(QStringLiteral("DELETE FROM NOVRA_FIN.TESTE_ITEM WHERE ID = 1"));
    EXPECT_EQ(log(), QStringLiteral("G 2 - - -"));
    // The new body does not touch the groups, so they keep the script's 0 although items were
    // added to group 1.
    EXPECT_EQ(totals(), QStringLiteral("0 0"));
    EXPECT_EQ(refusal(QStringLiteral("DROP TRIGGER NOVRA_FIN.TESTE_ITEM_TOTAL")), 0);
    // A value of 900 would pass the WHEN, so an unchanged log shows that the trigger is gone.
    // Dropping it once more gives the code for a trigger that does not exist.
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (3, 1, 900)"));
    EXPECT_EQ(log(), QStringLiteral("G 2 - - -"));
    EXPECT_EQ(refusal(QStringLiteral("DROP TRIGGER NOVRA_FIN.TESTE_ITEM_TOTAL")), 4080);
}

TEST_F(RowTrigger, DefinitionsOutsideTheRowTriggersAreRefused)
{
    // With OR REPLACE, and a name the script does not use, a refusal cannot come from the name
    // being taken.
    const char *const head = "CREATE OR REPLACE TRIGGER NOVRA_FIN.TESTE_X AFTER INSERT ON NOVRA_FIN.TESTE_ITEM FOR EACH ROW ";
    // The bodies hold, in turn: an IF, an assignment to :NEW, a bare SELECT, a bind other than
    // :NEW and :OLD, a statement without its semicolon, and nothing at all. The whole statements
    // lack FOR EACH ROW, lack the schema before the trigger's name, or use INSTEAD OF.
    const struct {
        const char *sql;
        bool whole;  // the text is the whole statement, not a body after `head`
    } refused[] = {
        {"BEGIN IF :NEW.VALOR > 0 THEN DELETE FROM NOVRA_FIN.TESTE_LOG; END IF; END", false},
        {"BEGIN :NEW.VALOR := 1; END", false},
        {"BEGIN SELECT 1 FROM DUAL; END", false},
        {"BEGIN DELETE FROM NOVRA_FIN.TESTE_LOG WHERE NOVO = :ID; END", false},
        {"BEGIN DELETE FROM NOVRA_FIN.TESTE_LOG END", false},
        {"BEGIN END", false},
        {"CREATE TRIGGER NOVRA_FIN.TESTE_X AFTER INSERT ON NOVRA_FIN.TESTE_ITEM BEGIN DELETE FROM NOVRA_FIN.TESTE_LOG; END", true},
        {"CREATE TRIGGER TESTE_X AFTER INSERT ON NOVRA_FIN.TESTE_ITEM FOR EACH ROW BEGIN DELETE FROM NOVRA_FIN.TESTE_LOG; END", true},
        {"CREATE TRIGGER NOVRA_FIN.TESTE_X INSTEAD OF INSERT ON NOVRA_FIN.TESTE_ITEM FOR EACH ROW BEGIN DELETE FROM NOVRA_FIN.TESTE_LOG; END", true},
    };
    for (const auto &c : refused) {
        const QString sql = c.whole ? QString::fromUtf8(c.sql) : QString::fromUtf8(head) + QString::fromUtf8(c.sql);
        // One code for all the cases, Oracle's for an invalid trigger specification; the statement
        // is printed to tell which one failed.
        EXPECT_EQ(refusal(sql), 4079) << sql.toStdString();
    }
    // The insert is an event every refused definition names. Several of their bodies empty the
    // log, so the log row checked below could be lost if one of them had been kept.
    run(QStringLiteral("INSERT INTO NOVRA_FIN.TESTE_ITEM (ID, GRUPO, VALOR) VALUES (1, 1, 3)"));
    EXPECT_EQ(totals(), QStringLiteral("3 0"));  // the script's trigger is still there alone
    EXPECT_EQ(log(), QStringLiteral("I 1 - 3 -"));
}

}  // namespace
