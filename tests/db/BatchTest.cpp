// One statement run for many lists of binds in one go, on either server: each row takes only its
// own binds (a Null is Null, never the row before's value), the rows affected add up, and a row
// that fails stops the batch with its own error, leaving the caller's transaction to roll back
// and the same statement to run again afterwards.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Database.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
    // An update of several rows per list: the rows affected of every list together, and of each
    // (inside a transaction too, where PostgreSQL sends the lists together).
    std::vector<int> each;
    const int changed = c().executeBatch(QStringLiteral("UPDATE NOVRA.TESTE_LOTE SET VALOR = NVL(VALOR, 0) + :D WHERE ID >= :DESDE"),
                                         {{p("D", 10), p("DESDE", 2)}, {p("D", 1), p("DESDE", 1)}}, &each);
    EXPECT_EQ(changed, 2 + 3);
    EXPECT_EQ(each, std::vector<int>({2, 3}));
    database.host().StartTransaction();
    each.clear();
    c().executeBatch(QStringLiteral("UPDATE NOVRA.TESTE_LOTE SET VALOR = VALOR - :D WHERE ID = :ID"),
                     {{p("D", 1), p("ID", 9)}, {p("D", 1), p("ID", 2)}, {p("D", 1), p("ID", 7)}, {p("D", 1), p("ID", 3)}}, &each);
    database.host().Rollback();
    EXPECT_EQ(each, std::vector<int>({0, 1, 0, 1}));
    EXPECT_EQ(rows(), QStringLiteral("1 um 2.5; 2 - 13; 3 três 11"));
}

// Rows given as values alone, their names once (in any order against the statement's binds),
// write what the same lists write: each row its own values, the counts of each, a failing row
// stopping the batch, and a row of another number of values refused before any row is written.
TEST_F(Batch, RowsOfValuesUnderNamesGivenOnceWriteAsTheirLists)
{
    const QStringList nomes{QStringLiteral("VALOR"), QStringLiteral("ID"), QStringLiteral("NOME")};
    EXPECT_EQ(c().executeRows(insert, nomes, {}), 0);
    std::vector<int> each;
    EXPECT_EQ(c().executeRows(insert, nomes, {{1.5, 1, QStringLiteral("um")}, {2, 2, QVariant()}, {QVariant(), 3, QStringLiteral("três")}}, &each), 3);
    EXPECT_EQ(each, std::vector<int>({1, 1, 1}));
    EXPECT_EQ(rows(), QStringLiteral("1 um 1.5; 2 - 2; 3 três -"));
    each.clear();
    EXPECT_EQ(c().executeRows(QStringLiteral("UPDATE NOVRA.TESTE_LOTE SET VALOR = NVL(VALOR, 0) + :D WHERE ID >= :DESDE"),
                              {QStringLiteral("DESDE"), QStringLiteral("D")}, {{2, 10}, {9, 1}, {1, 1}}, &each),
              2 + 0 + 3);
    EXPECT_EQ(each, std::vector<int>({2, 0, 3}));
    EXPECT_EQ(rows(), QStringLiteral("1 um 2.5; 2 - 13; 3 três 11"));
    database.host().StartTransaction();
    EXPECT_THROW(c().executeRows(insert, nomes, {{1.0, 4, QStringLiteral("quatro")}, {1.0, 1, QStringLiteral("repetido")}}), EDatabaseError);
    database.host().Rollback();
    EXPECT_THROW(c().executeRows(insert, nomes, {{1.0, 5, QStringLiteral("cinco")}, {1.0, 6}}), std::logic_error);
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

namespace {

// Long batches in the caller's transaction: every list in its order, the counts of all of them,
// and a list failing far into the batch leaves the lists before it standing (as a lone statement's
// failure does) until the caller decides.
TEST_F(Batch, ALongBatchKeepsEveryListAndStopsAtTheFailingOne)
{
    database.host().StartTransaction();
    std::vector<db::ParamList> listas;
    for (int id = 1; id <= 250; ++id)
        listas.push_back({p("ID", id), p("NOME", id % 7 ? QVariant(QStringLiteral("n%1").arg(id)) : QVariant()), p("VALOR", id * 0.5)});
    EXPECT_EQ(c().executeBatch(insert, listas), 250);
    const std::vector<QVariant> soma = c().execute(QStringLiteral("SELECT COUNT(*), SUM(VALOR), COUNT(NOME), MAX(NOME) FROM NOVRA.TESTE_LOTE"), {})
                                  .result.rows.at(0);
    EXPECT_EQ(soma[0].toInt(), 250);
    EXPECT_DOUBLE_EQ(soma[1].toDouble(), 0.5 * 250 * 251 / 2);
    EXPECT_EQ(soma[2].toInt(), 250 - 250 / 7);
    EXPECT_EQ(soma[3].toString(), QStringLiteral("n99"));
    std::vector<db::ParamList> mudancas;
    for (int id = 1; id <= 150; ++id)
        mudancas.push_back({p("D", 1), p("DESDE", id)});
    // List k changes the rows from k on: 250 + 249 + ... + 101.
    EXPECT_EQ(c().executeBatch(QStringLiteral("UPDATE NOVRA.TESTE_LOTE SET VALOR = VALOR + :D WHERE ID >= :DESDE"), mudancas),
              (250 + 101) * 150 / 2);
    EXPECT_DOUBLE_EQ(c().execute(QStringLiteral("SELECT VALOR FROM NOVRA.TESTE_LOTE WHERE ID = 200"), {}).result.rows.at(0).at(0).toDouble(),
                     100 + 150);
    std::vector<db::ParamList> novas;
    for (int id = 301; id <= 420; ++id)
        novas.push_back(linha(id == 390 ? 5 : id, QStringLiteral("x")));  // the 90th repeats a key
    EXPECT_THROW(c().executeBatch(insert, novas), EDatabaseError);
    const std::vector<QVariant> antes = c().execute(QStringLiteral("SELECT COUNT(*), MAX(ID) FROM NOVRA.TESTE_LOTE WHERE ID > 300"), {}).result.rows.at(0);
    EXPECT_EQ(antes[0].toInt(), 89);
    EXPECT_EQ(antes[1].toInt(), 389);
    database.host().Rollback();
    EXPECT_EQ(rows(), QString());
}

}  // namespace

#include "oracle/Session.h"

namespace {

// A statement of many rows has more binds than a short list is searched for: each takes its
// value by name wherever the list holds it (here the list runs backwards), through a plain run,
// a batch of the session and a prepared command's batch alike.
TEST_F(Batch, ManyBindsTakeTheirValuesByNameInAnyOrder)
{
    constexpr int porLista = 8;  // 24 binds
    QString sql = QStringLiteral("INSERT INTO NOVRA.TESTE_LOTE (ID, NOME, VALOR) ");
    QStringList nomes;
    for (int r = 0; r < porLista; ++r) {
        sql += QStringLiteral("%1SELECT :ID_%2, :NOME_%2, :VALOR_%2 FROM DUAL").arg(r ? QStringLiteral(" UNION ALL ") : QString()).arg(r);
        nomes << QStringLiteral("ID_%1").arg(r) << QStringLiteral("NOME_%1").arg(r) << QStringLiteral("VALOR_%1").arg(r);
    }
    auto valores = [](int lista) {
        std::vector<QVariant> v;
        for (int r = 0; r < porLista; ++r) {
            const int id = lista * 100 + r;
            v.push_back(id);
            v.push_back(r % 3 ? QVariant(QStringLiteral("n%1").arg(id)) : QVariant());
            v.push_back(id * 0.25);
        }
        return v;
    };
    auto deTras = [&](int lista) {
        const std::vector<QVariant> v = valores(lista);
        db::ParamList l;
        for (qsizetype i = nomes.size(); i-- > 0;)
            l.push_back(db::Param{nomes[i], v[size_t(i)]});
        return l;
    };
    auto naOrdem = [&](int lista) {
        const std::vector<QVariant> v = valores(lista);
        db::ParamList l;
        for (qsizetype i = 0; i < nomes.size(); ++i)
            l.push_back(db::Param{nomes[i], v[size_t(i)]});
        return l;
    };
    auto esperado = [&](std::initializer_list<int> listas) {
        QStringList out;
        for (const int lista : listas)
            for (int r = 0; r < porLista; ++r) {
                const int id = lista * 100 + r;
                out << QStringLiteral("%1 %2 %3").arg(id).arg(r % 3 ? QStringLiteral("n%1").arg(id) : QStringLiteral("-")).arg(id * 0.25);
            }
        return out.join(QStringLiteral("; "));
    };
    database.host().StartTransaction();
    EXPECT_EQ(c().execute(sql, deTras(1)).rowsAffected, porLista);
    EXPECT_EQ(c().executeBatch(sql, {deTras(2), deTras(3), deTras(4)}), 3 * porLista);
    database.host().Commit();
    EXPECT_EQ(rows(), esperado({1, 2, 3, 4}));

    auto &sessao = dynamic_cast<oracle::Session &>(c());
    oracle::Command comando(sessao, sql, nomes);
    database.host().StartTransaction();
    EXPECT_EQ(comando.runBatch({valores(5), valores(6), valores(7)}), 3 * porLista);
    EXPECT_EQ(comando.runBatch({}), 0);
    database.host().Commit();
    EXPECT_EQ(rows(), esperado({1, 2, 3, 4, 5, 6, 7}));

    // Lists of one batch with the same names in another order: each finds its own places, not
    // the places of the list before it.
    database.host().StartTransaction();
    EXPECT_EQ(c().executeBatch(sql, {deTras(8), deTras(9), naOrdem(10), naOrdem(11), deTras(12)}), 5 * porLista);
    database.host().Commit();
    EXPECT_EQ(rows(), esperado({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
