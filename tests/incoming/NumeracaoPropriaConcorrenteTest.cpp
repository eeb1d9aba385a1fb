// Own numbers of incoming invoices drawn by two workstations at once: each takes the exclusive
// lock of the outgoing and incoming notes, draws the next return number and stores its note; 20
// rounds released from a barrier give 40 distinct numbers. A lock held is waited for within the
// session's bound, then ORA-00054; the lock opens a transaction when none is open and ends with
// its rollback. The same cases run on the embedded server and on PostgreSQL.
#include "ModuleFixture.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"

#include <QElapsedTimer>

#include <barrier>
#include <functional>
#include <set>
#include <thread>

namespace {

constexpr int kVezes = 20;
const QString kTrava = QStringLiteral("LOCK TABLE NOVRA_MAT.NOTA_SAIDA, NOVRA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");

// Another workstation: a login session of its own on the test's database.
class Estacao {
public:
    Estacao(TestDatabase &banco, const QString &nome)
    {
        m_db.SetDatabaseName(nome);
        m_db.Params.Assign(banco.connectionParams());
        m_db.Open();
        banco.takeRole(m_db);
        exec(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"));
    }
    db::ExecResult exec(const QString &sql, const db::ParamList &p = {}) { return m_db.connection().execute(sql, p); }
    TDatabase &db() { return m_db; }

private:
    TDatabase m_db;
};

class NumeracaoPropria : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, ESPECIE, SERIE_DEVOLUCAO_SAIDA, ESPECIE_DEVOLUCAO_SAIDA) "
                            "VALUES (1, '1', 'NFE', '3', 'NFE')"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (1, 1, 300, '3', 'NFE')"));
    }

    // One own-issued return note, as rule 20 and rule 23 of the save do it: the lock, the number,
    // the row, then the commit. Returns the number drawn, or -1 with the error.
    static double salvaDevolucao(TDatabase &d, int sequencial, QString &erro, const std::function<void()> &depoisDaTrava = {})
    {
        try {
            d.StartTransaction();
            d.connection().execute(kTrava, {});
            if (depoisDaTrava)
                depoisDaTrava();
            const double numero = d.connection()
                                      .execute(QStringLiteral("SELECT NOVRA_MAT.GERAR_NUMERO_NFE(1, 'DS') FROM DUAL"), {})
                                      .result.rows.at(0)
                                      .at(0)
                                      .toDouble();
            d.connection().execute(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                                                  "ESPECIE, ORIGEM, SITUACAO) VALUES (:S, 1, :N, '3', 'NFE', 'D', 'A')"),
                                   {db::Param{QStringLiteral("S"), sequencial}, db::Param{QStringLiteral("N"), numero}});
            d.Commit();
            return numero;
        } catch (const std::exception &e) {
            if (d.InTransaction())
                d.Rollback();
            erro = QString::fromUtf8(e.what());
            return -1;
        }
    }
};

TEST_F(NumeracaoPropria, TwoWorkstationsDrawingAtOnceGetDistinctNumbers)
{
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    std::set<double> numeros;
    for (int vez = 0; vez < kVezes; ++vez) {
        SCOPED_TRACE(vez);
        std::barrier largada(2);
        QString erroA, erroB;
        double na = 0, nb = 0;
        std::thread tb([&] {
            largada.arrive_and_wait();
            nb = salvaDevolucao(b.db(), 2000 + vez, erroB);
        });
        largada.arrive_and_wait();
        na = salvaDevolucao(database.host(), 1000 + vez, erroA);
        tb.join();
        EXPECT_EQ(erroA.toStdString(), "");
        EXPECT_EQ(erroB.toStdString(), "");
        numeros.insert(na);
        numeros.insert(nb);
    }
    // Past outgoing note 300 of the return series: 301 to 340, each once.
    EXPECT_EQ(numeros.size(), size_t(2 * kVezes));
    EXPECT_EQ(*numeros.begin(), 301.0);
    EXPECT_EQ(*numeros.rbegin(), 300.0 + 2 * kVezes);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(DISTINCT NOTA_ENTRADA) FROM NOVRA_MAT.NOTA_ENTRADA WHERE ORIGEM = 'D'")).toDouble(), 2.0 * kVezes);
}

TEST_F(NumeracaoPropria, AHeldLockIsWaitedForWithinTheBoundThenBusy)
{
    constexpr int kLimite = 150;
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    static_cast<oracle::Session &>(database.host().connection()).setLockWait(kLimite);
    std::barrier travou(2), fim(2);
    QString erroB;
    std::thread tb([&] {
        salvaDevolucao(b.db(), 2000, erroB, [&] {
            travou.arrive_and_wait();
            fim.arrive_and_wait();
        });
    });
    travou.arrive_and_wait();
    QElapsedTimer t;
    t.start();
    QString erro;
    const double n = salvaDevolucao(database.host(), 1000, erro);
    const qint64 esperou = t.elapsed();
    fim.arrive_and_wait();
    tb.join();
    EXPECT_EQ(n, -1.0);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("ORA-00054"))) << erro.toStdString();
    EXPECT_GE(esperou, kLimite - 20);
    EXPECT_LT(esperou, kLimite + 3000);
    EXPECT_EQ(erroB.toStdString(), "");
    // The other workstation's note is the only one, with the first number.
    EXPECT_EQ(hostList(QStringLiteral("SELECT NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA ORDER BY 1")), QStringLiteral("301"));
}

TEST_F(NumeracaoPropria, TheLockOpensATransactionAndItsRollbackFreesTheTables)
{
    TDatabase &h = database.host();
    ASSERT_FALSE(h.InTransaction());
    h.connection().execute(kTrava, {});
    EXPECT_TRUE(h.connection().inTransaction());
    h.connection().execute(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (9, 1)"), {});
    h.connection().rollback();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA")).toDouble(), 0.0);
    // Free again: another workstation locks and writes at once.
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    QString erro;
    EXPECT_EQ(salvaDevolucao(b.db(), 10, erro), 301.0) << erro.toStdString();
    // A table that does not exist is refused, and no transaction is left open.
    try {
        h.connection().execute(QStringLiteral("LOCK TABLE NOVRA_MAT.NAO_EXISTE IN EXCLUSIVE MODE"), {});
        ADD_FAILURE() << "locked a table that does not exist";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 942) << e.Message().toStdString();
    }
    EXPECT_FALSE(h.connection().inTransaction());
}

}  // namespace
