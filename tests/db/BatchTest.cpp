// One statement run for many lists of binds in one go, on either server: each row takes only its
// own binds (a Null is Null, never the row before's value), the rows affected add up, and a row
// that fails stops the batch with its own error, leaving the caller's transaction to roll back
// and the same statement to run again afterwards.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Database.h"

#include <gtest/gtest.h>

namespace {

class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_LOTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER(15,2))")});
    }
    db::Connection &c() { return database.host().connection(); }
    QString rows()
    {
        QStringList out;
        for (const auto &r : c().execute(QStringLiteral("SELECT ID, NOME, VALOR FROM NOVRA.TESTE_LOTE ORDER BY ID"), {}).result.rows)
            out << QStringLiteral("%1 %2 %3").arg(r[0].toInt()).arg(r[1].isNull() ? QStringLiteral("-") : r[1].toString())
                       .arg(r[2].isNull() ? QStringLiteral("-") : QString::number(r[2].toDouble()));
        return out.join(QStringLiteral("; "));
    }
    static db::Param p(const char *name, const QVariant &v) { return db::Param{QString::fromLatin1(name), v}; }
    static db::ParamList linha(int id, const QVariant &nome) { return {p("ID", id), p("NOME", nome), p("VALOR", QVariant())}; }

    TestDatabase database;
    const QString insert = QStringLiteral("INSERT INTO NOVRA.TESTE_LOTE (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
};

TEST_F(Batch, EachRowTakesItsOwnBindsAndTheCountsAddUp)
{
    EXPECT_EQ(c().executeBatch(insert, {}), 0);
    const int n = c().executeBatch(insert, {{p("ID", 1), p("NOME", "um"), p("VALOR", 1.5)},
                                            {p("ID", 2), p("NOME", QVariant()), p("VALOR", 2)},  // Null, not "um"
                                            {p("ID", 3), p("NOME", "três"), p("VALOR", QVariant())}});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(rows(), QStringLiteral("1 um 1.5; 2 - 2; 3 três -"));
    // An update of several rows per list: the rows affected of every list together.
    const int changed = c().executeBatch(QStringLiteral("UPDATE NOVRA.TESTE_LOTE SET VALOR = NVL(VALOR, 0) + :D WHERE ID >= :DESDE"),
                                         {{p("D", 10), p("DESDE", 2)}, {p("D", 1), p("DESDE", 1)}});
    EXPECT_EQ(changed, 2 + 3);
    EXPECT_EQ(rows(), QStringLiteral("1 um 2.5; 2 - 13; 3 três 11"));
}

TEST_F(Batch, AFailingRowStopsTheBatchAndTheCallerRollsItBack)
{
    database.host().StartTransaction();
    EXPECT_THROW(c().executeBatch(insert, {linha(1, "um"), linha(2, QVariant()), linha(1, "repetido"), linha(4, "quatro")}),
                 EDatabaseError);
    database.host().Rollback();
    EXPECT_EQ(rows(), QString());
    // The statement runs again, whole, after the failure.
    EXPECT_EQ(c().executeBatch(insert, {linha(5, "cinco"), linha(6, "seis")}), 2);
    EXPECT_EQ(rows(), QStringLiteral("5 cinco -; 6 seis -"));
}

}  // namespace
