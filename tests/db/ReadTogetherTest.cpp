// Reads run together (db::openTogether) give what each gives run alone in its place, on either
// server: its rows (packed or not), its error when one fails, the work before it standing inside
// a transaction, and the statements the connection keeps. On PostgreSQL the reads kept on the
// server go in one pipeline; each case runs its reads more often than it takes to keep them.
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "db/ReadTogether.h"
#include "pg/Session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRuns = 5;  // the first as sent, the second prepared, then kept

struct Linha {
    int id;
    const char *nome;  // nullptr: Null
    double valor;
    QDate dia;
};
const Linha kLinhas[] = {
    {11, "Açougue São João", 10.5, QDate(2026, 12, 15)},
    {12, nullptr, -3.25, QDate(1999, 12, 31)},
    {13, "frigorífico", 0, QDate()},
    {14, "curral", 7, QDate(2027, 1, 1)},
};

class ReadTogether : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_JUNTAS (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER(15,2), DIA DATE)")});
        for (const Linha &l : kLinhas)
            c().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_JUNTAS (ID, NOME, VALOR, DIA) VALUES (:ID, :NOME, :VALOR, :DIA)"),
                        {p("ID", l.id), p("NOME", l.nome ? QString::fromUtf8(l.nome) : QVariant()), p("VALOR", l.valor),
                         p("DIA", l.dia.isValid() ? QVariant(QDateTime(l.dia, QTime(0, 0))) : QVariant())});
    }
    db::Connection &c() { return database.host().connection(); }
    static db::Param p(const char *name, const QVariant &v) { return db::Param{QString::fromLatin1(name), v}; }
    static qint64 together() { return TestDatabase::onPostgres() ? pg::statementCounts().readTogether : 0; }
    int kept()
    {
        if (!TestDatabase::onPostgres())
            return 0;
        return c().execute(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement NOT LIKE '%pg_prepared%'"), {}).result.rows.at(0).at(0).toInt();
    }
    // Each read's rows as text, a row a line, whether they came packed or plain.
    static QString rows(const db::ExecResult &r)
    {
        QStringList out;
        QStringList nomes;
        for (const db::ColumnInfo &col : r.result.columns)
            nomes << col.name;
        out << nomes.join(QLatin1Char(','));
        auto texto = [](const QVariant &v) {
            if (v.isNull())
                return QStringLiteral("-");
            if (v.typeId() == QMetaType::QDateTime)
                return v.toDateTime().toString(Qt::ISODate);
            return v.toString();
        };
        if (r.result.packed) {
            const db::PackedRows &pr = *r.result.packed;
            for (size_t i = 0; i < pr.rowCount(); ++i) {
                QStringList l;
                for (const QVariant &v : pr.values(pr.row(i), r.result.columns.size()))
                    l << texto(v);
                out << l.join(QLatin1Char('|'));
            }
        } else {
            for (const auto &row : r.result.rows) {
                QStringList l;
                for (const QVariant &v : row)
                    l << texto(v);
                out << l.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }
    static QString errorOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }

    TestDatabase database;
};

const QString kPorId = QStringLiteral("SELECT ID, NOME, VALOR, DIA FROM NOVRA.TESTE_JUNTAS WHERE ID IN (:A, :B) ORDER BY ID");
const QString kSoma = QStringLiteral("SELECT COUNT(*) N, SUM(VALOR) S FROM NOVRA.TESTE_JUNTAS WHERE VALOR > :V");
const QString kNome = QStringLiteral("SELECT :PREFIXO || NOME T FROM NOVRA.TESTE_JUNTAS WHERE ID = :X");

// The rows the reads must give for the binds of run `n`, computed from the table's rows.
struct Esperado {
    QString porId, soma, nome;
};
Esperado esperado(int a, int b, double v, const QString &prefixo, int x)
{
    auto texto = [](const Linha &l) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(l.id)
            .arg(l.nome ? QString::fromUtf8(l.nome) : QStringLiteral("-"))
            .arg(QVariant(l.valor).toString())
            .arg(l.dia.isValid() ? QDateTime(l.dia, QTime(0, 0)).toString(Qt::ISODate) : QStringLiteral("-"));
    };
    Esperado e{QStringLiteral("ID,NOME,VALOR,DIA"), QStringLiteral("N,S"), QStringLiteral("T")};
    int n = 0;
    double s = 0;
    for (const Linha &l : kLinhas) {
        if (l.id == a || l.id == b)
            e.porId += QLatin1Char('\n') + texto(l);
        if (l.valor > v)
            ++n, s += l.valor;
        if (l.id == x)
            e.nome += QLatin1Char('\n') + (l.nome ? prefixo + QString::fromUtf8(l.nome) : prefixo.isEmpty() ? QStringLiteral("-") : prefixo);
    }
    e.soma += QStringLiteral("\n%1|%2").arg(n).arg(n ? QVariant(s).toString() : QStringLiteral("-"));
    return e;
}

TEST_F(ReadTogether, EachReadGivesItsOwnRowsAsAloneAndKeptStatementsAreReused)
{
    struct Run {
        int a, b;
        double v;
        const char *prefixo;
        int x;
    };
    // Binds that change from run to run (a Null among them), a read of no rows, a run's packed
    // rows beside plain ones.
    const Run runs[] = {{11, 12, 0, "a:", 11}, {13, 14, -5, "", 12}, {12, 99, 100, "b:", 99}, {14, 11, 7, "c:", 13}, {13, 12, 6.99, "d:", 14},
                        {11, 14, -3.25, "e:", 11}};
    int keptAfterWarmUp = -1;
    for (size_t n = 0; n < std::size(runs); ++n) {
        SCOPED_TRACE(n);
        const Run &r = runs[n];
        const std::vector<db::Read> reads = {
            {kPorId, {p("A", r.a), p("B", r.b)}, std::make_shared<db::PackedRows>()},
            {kSoma, {p("V", r.v)}, nullptr},
            {kNome, {p("PREFIXO", QString::fromUtf8(r.prefixo)), p("X", r.x)}, n % 2 ? std::make_shared<db::PackedRows>() : nullptr},
        };
        const qint64 before = together();
        const std::vector<db::ExecResult> got = db::openTogether(c(), reads);
        const qint64 went = together() - before;
        ASSERT_EQ(got.size(), reads.size());
        const Esperado e = esperado(r.a, r.b, r.v, QString::fromUtf8(r.prefixo), r.x);
        EXPECT_EQ(rows(got[0]), e.porId);
        EXPECT_EQ(rows(got[1]), e.soma);
        EXPECT_EQ(rows(got[2]), e.nome);
        EXPECT_TRUE(got[0].result.packed && got[0].result.rows.empty());
        EXPECT_EQ(bool(got[2].result.packed), bool(reads[2].pack));
        // Alone they give the same.
        for (size_t k = 0; k < reads.size(); ++k) {
            db::Read alone = reads[k];
            if (alone.pack)
                alone.pack = std::make_shared<db::PackedRows>();
            EXPECT_EQ(rows(db::executeRead(c(), alone)), rows(got[k])) << k;
        }
        if (TestDatabase::onPostgres()) {
            // Kept at their second run (the first run's reads alone): from then on they go
            // together, but for the name's read at run 1, whose Null prefix is a bind type not
            // kept before (it runs alone, and is kept then).
            EXPECT_EQ(went, n == 0 ? 0 : n == 1 ? 2 : 3);
            if (n == 1)
                keptAfterWarmUp = kept();
            if (n > 1)
                EXPECT_EQ(kept(), keptAfterWarmUp) << "a read together prepared a statement again";
        }
    }
}

// The second of three reads fails (a number its bind does not hold): its own error, as alone;
// inside a transaction the work before the reads stands and the transaction goes on, outside one
// the connection reads on. The read after it and the first read run again fine.
TEST_F(ReadTogether, AFailingReadGivesItsOwnErrorAndLeavesTheWorkBefore)
{
    const QString divide = QStringLiteral("SELECT ID, 100 / TO_NUMBER(:D) Q FROM NOVRA.TESTE_JUNTAS WHERE ID = :X");
    auto reads = [&](const char *d) {
        return std::vector<db::Read>{{kSoma, {p("V", 0)}, nullptr},
                                     {divide, {p("D", QString::fromLatin1(d)), p("X", 11)}, std::make_shared<db::PackedRows>()},
                                     {kNome, {p("PREFIXO", QStringLiteral(">")), p("X", 14)}, nullptr}};
    };
    for (int run = 0; run < kRuns; ++run)
        ASSERT_EQ(rows(db::openTogether(c(), reads("4"))[1]), QStringLiteral("ID,Q\n11|25"));
    QString alone;
    try {
        db::executeRead(c(), reads("x")[1]);
    } catch (const EDatabaseError &e) {
        alone = e.Message();
    }
    ASSERT_FALSE(alone.isEmpty());
    for (const bool transaction : {false, true}) {
        SCOPED_TRACE(transaction);
        const int id = transaction ? 21 : 22;
        if (transaction)
            database.host().StartTransaction();
        c().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_JUNTAS (ID, NOME, VALOR) VALUES (:ID, 'antes', 1)"), {p("ID", id)});
        for (int vez = 0; vez < 2; ++vez) {
            QString message;
            const qint64 before = together();
            try {
                db::openTogether(c(), reads("x"));
            } catch (const EDatabaseError &e) {
                message = e.Message();
            }
            EXPECT_EQ(message, alone);
            if (TestDatabase::onPostgres())
                EXPECT_EQ(together() - before, 1) << "the three did not go together: the first read alone stood";
        }
        // Reads on, and the row written before stands (in its transaction, then committed).
        const qint64 before = together();
        const std::vector<db::ExecResult> after = db::openTogether(c(), reads("5"));
        if (TestDatabase::onPostgres())
            EXPECT_EQ(together() - before, 3);
        EXPECT_EQ(rows(after[1]), QStringLiteral("ID,Q\n11|20"));
        EXPECT_EQ(rows(after[2]), QStringLiteral("T\n>curral"));
        EXPECT_EQ(rows(after[0]), QStringLiteral("N,S\n%1|%2").arg(transaction ? 4 : 3).arg(QVariant(10.5 + 7 + 1 + (transaction ? 1 : 0)).toString()));
        if (transaction)
            database.host().Commit();
        EXPECT_EQ(c().execute(QStringLiteral("SELECT NOME FROM NOVRA.TESTE_JUNTAS WHERE ID = :ID"), {p("ID", id)}).result.rows.size(), 1u);
    }
    // The first read failing: nothing after it is given, its error is its own.
    std::vector<db::Read> primeira = reads("x");
    std::swap(primeira[0], primeira[1]);
    QString first;
    try {
        db::openTogether(c(), primeira);
    } catch (const EDatabaseError &e) {
        first = e.Message();
    }
    EXPECT_EQ(first, alone);
}

// A kept statement whose table changed under it (a column added): the read together is planned
// again as alone it is, and gives the new column.
TEST_F(ReadTogether, AReadWhoseTableChangedIsReadAgainWithItsNewColumns)
{
    const QString todas = QStringLiteral("SELECT * FROM NOVRA.TESTE_JUNTAS WHERE ID = :X");
    auto reads = [&] {
        return std::vector<db::Read>{{kSoma, {p("V", 100)}, nullptr}, {todas, {p("X", 13)}, nullptr}, {kNome, {p("PREFIXO", QStringLiteral("")), p("X", 13)}, nullptr}};
    };
    for (int run = 0; run < kRuns; ++run)
        ASSERT_EQ(rows(db::openTogether(c(), reads())[1]), QStringLiteral("ID,NOME,VALOR,DIA\n13|frigorífico|0|-"));
    database.administer({QStringLiteral("ALTER TABLE NOVRA.TESTE_JUNTAS ADD OBS VARCHAR2(10)")});
    c().execute(QStringLiteral("UPDATE NOVRA.TESTE_JUNTAS SET OBS = 'nova' WHERE ID = 13"), {});
    for (int run = 0; run < 2; ++run) {
        const std::vector<db::ExecResult> got = db::openTogether(c(), reads());
        EXPECT_EQ(rows(got[1]), QStringLiteral("ID,NOME,VALOR,DIA,OBS\n13|frigorífico|0|-|nova"));
        EXPECT_EQ(rows(got[0]), QStringLiteral("N,S\n0|-"));
        EXPECT_EQ(rows(got[2]), QStringLiteral("T\nfrigorífico"));
    }
}

}  // namespace
