#include "DialectCases.h"
#include "PgServer.h"
#include "QueryPlan.h"
#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "oracle/Dialect.h"
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "oracle/WholeResult.h"
#include "pg/Dialect.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using oracle::Session;
using oracle::SqliteSession;

namespace {

class Dialect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // On the PostgreSQL run the same SQL goes to a database of the test cluster.
        s = emptyTestSession(dir.filePath(QStringLiteral("t.db")), pgdb);
        for (const QString &sql : dialectFixture())
            s->exec(sql);
    }
    QVariant one(const QString &sql) { return s->scalar(sql); }
    QTemporaryDir dir;
    std::unique_ptr<PgTestDatabase> pgdb;
    std::shared_ptr<Session> s;
};

TEST_F(Dialect, TableOfSqlTexts)
{
    // USER is the login: the embedded administrator, or the cluster's on PostgreSQL.
    const auto cases = dialectCases(oracle::serverNow().date(), pgdb ? pgdb->admin().user.toUpper() : QStringLiteral("SYS"));
    for (const DialectCase &c : cases) {
        SCOPED_TRACE(c.sql);
        expectValue(one(QString::fromUtf8(c.sql)), c.expected);
    }
}

TEST_F(Dialect, DatesReachCodeAsDates)
{
    const db::ExecResult r = s->exec(QStringLiteral("select data_emissao, sysdate \"Data\", trunc(sysdate) d2, valor from novra_ven.pedido where numero = 1"));
    ASSERT_EQ(r.result.rows.size(), 1u);
    EXPECT_EQ(r.result.columns[0].type, db::FieldType::DateTime);
    EXPECT_EQ(r.result.columns[1].type, db::FieldType::DateTime);
    EXPECT_EQ(r.result.columns[1].name, QStringLiteral("Data"));
    EXPECT_EQ(r.result.columns[2].type, db::FieldType::DateTime);
    EXPECT_EQ(r.result.columns[3].type, db::FieldType::Float);
    EXPECT_EQ(r.result.rows[0][0].toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    // Binding a date and comparing in SQL.
    const db::ExecResult b = s->exec(QStringLiteral("select count(*) from novra_ven.pedido where data_emissao between :ini and :fim"),
                                     {{QStringLiteral("ini"), QDateTime(QDate(2026, 12, 15), QTime(0, 0))},
                                      {QStringLiteral("fim"), QDateTime(QDate(2026, 12, 16), QTime(0, 0))}});
    EXPECT_EQ(b.result.rows[0][0].toInt(), 1);
}

TEST_F(Dialect, SequencesAndTheirErrors)
{
    EXPECT_EQ(one(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt(), 10);
    EXPECT_EQ(one(QStringLiteral("select NOVRA_VEN.SQ_PEDIDO.NEXTVAL from dual")).toInt(), 15);
    EXPECT_EQ(one(QStringLiteral("select novra_ven.sq_pedido.currval from dual")).toInt(), 15);
    try {
        one(QStringLiteral("select novra_ven.sq_nada.nextval from dual"));
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 2289);
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("ORA-02289")));
    }
    // A sequence value is not given back by a rollback.
    s->startTransaction();
    EXPECT_EQ(one(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt(), 20);
    s->rollback();
    EXPECT_EQ(one(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt(), 25);
}

TEST_F(Dialect, NlsSettingsOfTheSession)
{
    s->state().insert(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(",."));
    s->state().insert(QStringLiteral("NLS_DATE_LANGUAGE"), QStringLiteral("BRAZILIAN PORTUGUESE"));
    EXPECT_DOUBLE_EQ(one(QStringLiteral("select to_number('12,5') from dual")).toDouble(), 12.5);
    EXPECT_EQ(one(QStringLiteral("select to_char(1234.5, 'FM999G990D00') from dual")).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(one(QStringLiteral("select to_char(to_date('01/03/2026','DD/MM/YYYY'), 'fmMonth') from dual")).toString(), QStringLiteral("Março"));
    EXPECT_THROW(one(QStringLiteral("select to_number('abc') from dual")), EDatabaseError);
}

// One call's own NLS parameter wins over the session's separators.
TEST_F(Dialect, NumericCharactersOfOneCall)
{
    s->state().insert(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(".,"));
    EXPECT_EQ(one(QStringLiteral("select trim(to_char(1234.5, '999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''')) from dual")).toString(),
              QStringLiteral("1.234,50"));
    EXPECT_EQ(one(QStringLiteral("select to_char(1234.5, 'FM999G990D00') from dual")).toString(), QStringLiteral("1,234.50"));
}

// A subquery grouped by a key and joined on that key gives each row its own group, Nulls where
// the row has none, whatever the subquery's own conditions (an OR among them) and the join's kind.
TEST_F(Dialect, GroupedSubqueryJoinedOnItsKey)
{
    for (const char *sql : {"CREATE TABLE NOVRA_VEN.ITEM_TESTE (PEDIDO NUMBER(10), QTDE NUMBER(10), TIPO VARCHAR2(1))",
                            "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (1, 3, 'A')", "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (1, 4, 'B')",
                            "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (1, 50, 'C')", "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (3, 7, 'A')",
                            "INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE) VALUES (3, 'terceiro')",
                            "INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE) VALUES (4, NULL)"})
        s->exec(QString::fromLatin1(sql));
    struct Caso {
        const char *sql;
        std::vector<std::pair<int, QVariant>> linhas;  // order, then its sum (Null: no group)
    };
    const Caso casos[] = {
        {"select p.numero, g.total from novra_ven.pedido p"
         " left join (select i.pedido, sum(i.qtde) total from novra_ven.item_teste i where i.tipo = 'A' or i.tipo = 'B' group by i.pedido) g"
         " on g.pedido = p.numero order by p.numero",
         {{1, 7.0}, {2, QVariant()}, {3, 7.0}, {4, QVariant()}}},
        {"select p.numero, g.total from novra_ven.pedido p"
         " left join (select pedido, count(*) total from novra_ven.item_teste group by pedido) g on p.numero = g.pedido order by p.numero",
         {{1, 3.0}, {2, QVariant()}, {3, 1.0}, {4, QVariant()}}},
        {"select p.numero, g.total from novra_ven.pedido p"
         " join (select i.pedido, max(i.qtde) total from novra_ven.item_teste i group by i.pedido) g on g.pedido = p.numero order by p.numero",
         {{1, 50.0}, {3, 7.0}}},
        // The subquery names its own orders as the outer query does: its key's group is still
        // the outer row's, never every group of the subquery's own orders.
        {"select p.numero, g.total from novra_ven.pedido p"
         " left join (select i.pedido, sum(i.qtde) total from novra_ven.item_teste i join novra_ven.pedido p on p.numero = i.pedido"
         " where p.cliente is null or p.numero > 0 group by i.pedido) g on g.pedido = p.numero order by p.numero",
         {{1, 57.0}, {2, QVariant()}, {3, 7.0}, {4, QVariant()}}},
        // Its own orders are not the outer row (each item's next order), read by its conditions
        // and by a lookup nested in its sums: order 1's items by order 2, order 3's by order 4.
        {"select p.numero, g.total from novra_ven.pedido p"
         " left join (select i.pedido, sum(i.qtde * (select count(*) from novra_ven.pedido x where x.numero <= p.numero)) total"
         " from novra_ven.item_teste i join novra_ven.pedido p on p.numero = i.pedido + 1 where p.cliente is not null group by i.pedido) g"
         " on g.pedido = p.numero order by p.numero",
         {{1, 57.0 * 2}, {2, QVariant()}, {3, QVariant()}, {4, QVariant()}}},
        // A level inside it naming orders of its own as well.
        {"select p.numero, g.total from novra_ven.pedido p"
         " left join (select i.pedido, sum(i.qtde) total from novra_ven.item_teste i join novra_ven.pedido p on p.numero = i.pedido + 1"
         " where p.cliente is not null and exists (select 1 from novra_ven.pedido p where p.numero = 4) group by i.pedido) g"
         " on g.pedido = p.numero order by p.numero",
         {{1, 57.0}, {2, QVariant()}, {3, QVariant()}, {4, QVariant()}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        const db::ExecResult r = s->exec(QString::fromLatin1(c.sql));
        ASSERT_EQ(r.result.rows.size(), c.linhas.size());
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            EXPECT_EQ(r.result.rows[i][0].toInt(), c.linhas[i].first);
            if (c.linhas[i].second.isValid())
                EXPECT_DOUBLE_EQ(r.result.rows[i][1].toDouble(), c.linhas[i].second.toDouble()) << "order " << c.linhas[i].first;
            else
                EXPECT_TRUE(r.result.rows[i][1].isNull()) << "order " << c.linhas[i].first;
        }
    }
}

// The grouped items re-join the outer order by its own key (the order's row read again inside the
// subquery). On PostgreSQL, told the column is the table's key, the rewrite reads the outer row
// instead and leaves that join out; any other form, or no key, keeps it.
TEST(Rewrite, AGroupedJoinReadsTheOuterRowWhenItsReJoinIsOnTheTablesKey)
{
    const QString grupo = QStringLiteral(
        "SELECT P.NUMERO, G.TOTAL FROM %1 P LEFT JOIN (SELECT I.PEDIDO, SUM(I.QTDE * P.VALOR) TOTAL FROM NOVRA_VEN.ITEM_TESTE I"
        " %2 NOVRA_VEN.PEDIDO P ON %3 WHERE P.CLIENTE IS NOT NULL GROUP BY I.PEDIDO) G ON G.PEDIDO = P.NUMERO ORDER BY P.NUMERO");
    struct Caso {
        const char *tabela, *juncao, *condicao;
        bool chave, semJuncao;  // the column is a key; the re-join goes
    };
    const Caso casos[] = {
        {"NOVRA_VEN.PEDIDO", "JOIN", "P.NUMERO = I.PEDIDO", true, true},
        {"NOVRA_VEN.PEDIDO", "INNER JOIN", "I.PEDIDO = P.NUMERO", true, true},
        {"NOVRA_VEN.PEDIDO", "JOIN", "P.NUMERO = I.PEDIDO", false, false},
        {"NOVRA_VEN.PEDIDO", "LEFT JOIN", "P.NUMERO = I.PEDIDO", true, false},
        {"NOVRA_VEN.PEDIDO", "JOIN", "P.NUMERO = I.PEDIDO AND P.VALOR > 0", true, false},
        {"NOVRA_VEN.PEDIDO", "JOIN", "P.NUMERO = I.PEDIDO + 1", true, false},
        {"NOVRA_VEN.PEDIDO", "JOIN", "P.CLIENTE = I.PEDIDO", true, false},  // another key: not the outer row
        {"NOVRA_VEN.OUTRO", "JOIN", "P.NUMERO = I.PEDIDO", true, false},   // the outer P is another table
        {"NOVRA_VEN.PEDIDO", "JOIN", "P.NUMERO = I.OUTRO", true, false},   // not the group key
    };
    for (const Caso &c : casos) {
        const QString sql = grupo.arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.juncao), QString::fromLatin1(c.condicao));
        SCOPED_TRACE(qPrintable(sql));
        QStringList perguntas;
        const pg::UniqueKey chave = [&](const QString &tabela, const QString &coluna) {
            perguntas << tabela.toUpper() + QLatin1Char('.') + coluna.toUpper();
            return c.chave && tabela.compare(QLatin1String("novra_ven.pedido"), Qt::CaseInsensitive) == 0 &&
                   (coluna.compare(QLatin1String("numero"), Qt::CaseInsensitive) == 0 || coluna.compare(QLatin1String("cliente"), Qt::CaseInsensitive) == 0);
        };
        const QString texto = pg::rewrite(sql, chave).sql;
        EXPECT_TRUE(texto.contains(QLatin1String("LATERAL"))) << qPrintable(texto);
        EXPECT_EQ(texto.count(QLatin1String("NOVRA_VEN.PEDIDO"), Qt::CaseInsensitive), (QString::fromLatin1(c.tabela) == QLatin1String("NOVRA_VEN.PEDIDO") ? 1 : 0) + (c.semJuncao ? 0 : 1))
            << qPrintable(texto);
        EXPECT_EQ(texto.contains(QLatin1String("ora_own_p")), !c.semJuncao) << qPrintable(texto);
        if (c.semJuncao) {
            EXPECT_EQ(perguntas, QStringList{QStringLiteral("NOVRA_VEN.PEDIDO.NUMERO")});
        }
        // Without a way to ask, the rewrite is the one it was.
        EXPECT_EQ(pg::rewrite(sql).sql, pg::rewrite(sql, [](const QString &, const QString &) { return false; }).sql);
    }
}

// The same statement on a table keyed by the joined column and on one where the column repeats
// (two rows of order 1): each order's group is the one the statement means on both servers, the
// rewritten one beside its reference (the outer join's condition given one more term, which the
// rewrite leaves as written). On PostgreSQL the keyed table's re-join goes, the other's stays.
TEST_F(Dialect, AGroupedJoinOnTheOuterRowsKeyGivesTheReferencesRows)
{
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.ITEM_TESTE (PEDIDO NUMBER(10), QTDE NUMBER(10))"));
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO_CHAVE (NUMERO NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(10))"));
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO_REPETE (NUMERO NUMBER(10), CLIENTE VARCHAR2(10))"));
    // Orders 1..5 (2 without a client), order 1 twice where it repeats; items of 1, 2, 3 and 7.
    const std::vector<std::pair<int, QString>> pedidos{{1, QStringLiteral("a")}, {2, QString()}, {3, QStringLiteral("c")}, {4, QStringLiteral("d")}, {5, QStringLiteral("e")}};
    const std::vector<std::pair<int, int>> itens{{1, 3}, {1, 4}, {2, 5}, {3, 7}, {3, 8}, {3, 9}, {7, 11}};
    for (const auto &[n, cliente] : pedidos)
        for (const char *tabela : {"PEDIDO_CHAVE", "PEDIDO_REPETE"})
            s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.%1 VALUES (%2, %3)").arg(QLatin1String(tabela)).arg(n).arg(cliente.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cliente + QLatin1Char('\'')));
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO_REPETE VALUES (1, 'b')"));
    for (const auto &[n, q] : itens)
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (%1, %2)").arg(n).arg(q));
    const QString juncao = QStringLiteral(
        "SELECT P.NUMERO, P.CLIENTE, G.TOTAL, G.ITENS FROM NOVRA_VEN.%1 P"
        " LEFT JOIN (SELECT I.PEDIDO, SUM(I.QTDE) TOTAL, COUNT(*) ITENS FROM NOVRA_VEN.ITEM_TESTE I JOIN NOVRA_VEN.%1 P ON P.NUMERO = I.PEDIDO"
        " WHERE P.CLIENTE IS NOT NULL GROUP BY I.PEDIDO) G ON G.PEDIDO = P.NUMERO%2 ORDER BY P.NUMERO, P.CLIENTE");
    for (const char *tabela : {"PEDIDO_CHAVE", "PEDIDO_REPETE"}) {
        SCOPED_TRACE(tabela);
        const bool repete = QLatin1String(tabela) == QLatin1String("PEDIDO_REPETE");
        const QString reescrita = juncao.arg(QLatin1String(tabela), QString()), referencia = juncao.arg(QLatin1String(tabela), QStringLiteral(" AND 1 = 1"));
        if (pgdb) {
            const QString plano = s->queryPlan(reescrita, {}).join(QLatin1Char('\n'));
            EXPECT_EQ(plano.contains(QLatin1String("ora_own_p")), repete) << qPrintable(plano);
        }
        // Each order's group: its items once for each row of its number that has a client.
        std::vector<std::tuple<int, QString, QVariant, QVariant>> esperadas;
        std::vector<std::pair<int, QString>> linhas = pedidos;
        if (repete)
            linhas.insert(linhas.begin() + 1, {1, QStringLiteral("b")});
        for (const auto &[n, cliente] : linhas) {
            int vezes = 0, total = 0, quantos = 0;
            for (const auto &[m, outro] : linhas)
                vezes += m == n && !outro.isEmpty();
            for (const auto &[m, q] : itens)
                if (m == n) {
                    total += vezes * q;
                    quantos += vezes;
                }
            esperadas.emplace_back(n, cliente, quantos ? QVariant(total) : QVariant(), quantos ? QVariant(quantos) : QVariant());
        }
        const db::ExecResult r = s->exec(reescrita), ref = s->exec(referencia);
        ASSERT_EQ(r.result.rows.size(), esperadas.size());
        ASSERT_EQ(ref.result.rows.size(), esperadas.size());
        for (size_t k = 0; k < esperadas.size(); ++k) {
            SCOPED_TRACE(k);
            const auto &[n, cliente, total, quantos] = esperadas[k];
            const std::vector<QVariant> &linha = r.result.rows[k];
            EXPECT_EQ(linha[0].toInt(), n);
            EXPECT_EQ(linha[1].toString(), cliente);
            EXPECT_EQ(linha[2].isNull(), total.isNull());
            EXPECT_EQ(linha[2].toInt(), total.toInt());
            EXPECT_EQ(linha[3].toInt(), quantos.toInt());
            for (size_t c = 0; c < 4; ++c)
                EXPECT_EQ(linha[c].toString(), ref.result.rows[k][c].toString()) << "column " << c;
        }
    }
}

// A key the connection has read and then drops (its unique index) no longer counts: once the
// column repeats, the order's group is again its items once for each row of its number.
TEST_F(Dialect, AGroupedJoinAfterItsKeyIsDroppedGivesTheRepeatedRowsGroups)
{
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.ITEM_TESTE (PEDIDO NUMBER(10), QTDE NUMBER(10))"));
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO_INDICE (NUMERO NUMBER(10), CLIENTE VARCHAR2(10))"));
    s->exec(QStringLiteral("CREATE UNIQUE INDEX NOVRA_VEN.UX_PEDIDO_INDICE ON NOVRA_VEN.PEDIDO_INDICE (NUMERO)"));
    for (const char *sql : {"INSERT INTO NOVRA_VEN.PEDIDO_INDICE VALUES (1, 'a')", "INSERT INTO NOVRA_VEN.PEDIDO_INDICE VALUES (2, 'b')",
                            "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (1, 3)", "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (1, 4)",
                            "INSERT INTO NOVRA_VEN.ITEM_TESTE VALUES (2, 5)"})
        s->exec(QString::fromLatin1(sql));
    const QString sql = QStringLiteral(
        "SELECT P.NUMERO, P.CLIENTE, G.TOTAL FROM NOVRA_VEN.PEDIDO_INDICE P"
        " LEFT JOIN (SELECT I.PEDIDO, SUM(I.QTDE) TOTAL FROM NOVRA_VEN.ITEM_TESTE I JOIN NOVRA_VEN.PEDIDO_INDICE P ON P.NUMERO = I.PEDIDO"
        " GROUP BY I.PEDIDO) G ON G.PEDIDO = P.NUMERO ORDER BY P.NUMERO, P.CLIENTE");
    const auto totais = [&] {
        std::vector<int> v;
        for (const auto &linha : s->exec(sql).result.rows)
            v.push_back(linha[2].toInt());
        return v;
    };
    EXPECT_EQ(totais(), (std::vector<int>{3 + 4, 5}));
    if (pgdb) {
        EXPECT_FALSE(s->queryPlan(sql, {}).join(QLatin1Char('\n')).contains(QLatin1String("ora_own_p")));
    }
    s->exec(QStringLiteral("DROP INDEX NOVRA_VEN.UX_PEDIDO_INDICE"));
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO_INDICE VALUES (1, 'c')"));
    // Order 1 twice: each of its rows gets its items joined to both.
    EXPECT_EQ(totais(), (std::vector<int>{2 * (3 + 4), 2 * (3 + 4), 5}));
}

// A note joined to the newest event of its key (the event whose key is the greatest of the key's
// events) gets that one event, or none, on both servers; on PostgreSQL the join is made LATERAL
// (each note seeks its event by the key instead of hashing the whole history). The same join
// with one more condition is left as written: the reference, whose rows the rewritten one must give.
TEST_F(Dialect, NewestEventOfAKeyJoinedOnItsKey)
{
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.EVENTO_TESTE (ID NUMBER(10) PRIMARY KEY, CHAVE VARCHAR2(10), EVENTO VARCHAR2(2))"));
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.NOTA_TESTE (NUMERO NUMBER(10), CHAVE VARCHAR2(10))"));
    // Notes 1..12 with keys K0..K5 (every sixth without one: 6 and 12); key Kc has c events with
    // the ids 100 c + e (e = 1..c), event 'E' + e, and a stray event of no key.
    for (int n = 1; n <= 12; ++n)
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.NOTA_TESTE VALUES (%1, %2)").arg(n).arg(n % 6 ? QStringLiteral("'K%1'").arg(n % 6) : QStringLiteral("NULL")));
    for (int c = 1; c <= 5; ++c)
        for (int e = 1; e <= c; ++e)
            s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.EVENTO_TESTE VALUES (%1, 'K%2', 'E%3')").arg(100 * c + e).arg(c).arg(e));
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.EVENTO_TESTE VALUES (999, NULL, 'X')"));
    const QString juncao = QStringLiteral(
        "SELECT N.NUMERO, H.ID, H.EVENTO FROM NOVRA_VEN.NOTA_TESTE N"
        " LEFT JOIN NOVRA_VEN.EVENTO_TESTE H ON H.ID = (SELECT MAX(H2.ID) FROM NOVRA_VEN.EVENTO_TESTE H2 WHERE H2.CHAVE = N.CHAVE)%1"
        " WHERE N.NUMERO > 0 ORDER BY N.NUMERO");
    const QString reescrita = juncao.arg(QString()), referencia = juncao.arg(QStringLiteral(" AND 1 = 1"));
    EXPECT_TRUE(pg::rewrite(reescrita).sql.contains(QLatin1String("LATERAL"))) << qPrintable(pg::rewrite(reescrita).sql);
    EXPECT_FALSE(pg::rewrite(referencia).sql.contains(QLatin1String("LATERAL"))) << qPrintable(pg::rewrite(referencia).sql);
    const db::ExecResult r = s->exec(reescrita), ref = s->exec(referencia);
    ASSERT_EQ(r.result.rows.size(), 12u);
    ASSERT_EQ(ref.result.rows.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const std::vector<QVariant> &linha = r.result.rows[size_t(n - 1)], &esperada = ref.result.rows[size_t(n - 1)];
        EXPECT_EQ(linha[0].toInt(), n);
        const int c = n % 6;  // key Kc: its newest event is 100 c + c, 'E' c; K0 has none
        if (c == 0) {
            EXPECT_TRUE(linha[1].isNull());
            EXPECT_TRUE(linha[2].isNull());
        } else {
            EXPECT_EQ(linha[1].toInt(), 101 * c);
            EXPECT_EQ(linha[2].toString(), QStringLiteral("E%1").arg(c));
        }
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(linha[k].toString(), esperada[k].toString()) << "column " << k;
    }
    // Forms the rewrite leaves alone: another table's maximum, another column's, an inner join.
    for (const char *outra : {
             "SELECT N.NUMERO FROM NOVRA_VEN.NOTA_TESTE N LEFT JOIN NOVRA_VEN.EVENTO_TESTE H ON H.ID = (SELECT MAX(X.ID) FROM NOVRA_VEN.OUTRO_TESTE X WHERE X.CHAVE = N.CHAVE)",
             "SELECT N.NUMERO FROM NOVRA_VEN.NOTA_TESTE N LEFT JOIN NOVRA_VEN.EVENTO_TESTE H ON H.ID = (SELECT MAX(H2.EVENTO) FROM NOVRA_VEN.EVENTO_TESTE H2 WHERE H2.CHAVE = N.CHAVE)",
             "SELECT N.NUMERO FROM NOVRA_VEN.NOTA_TESTE N JOIN NOVRA_VEN.EVENTO_TESTE H ON H.ID = (SELECT MAX(H2.ID) FROM NOVRA_VEN.EVENTO_TESTE H2 WHERE H2.CHAVE = N.CHAVE)",
         })
        EXPECT_FALSE(pg::rewrite(QString::fromLatin1(outra)).sql.contains(QLatin1String("LATERAL"))) << outra;
}

// Oracle's NO_MERGE hint keeps a subquery a level of its own on both servers (a limit that limits
// nothing closes it), so an outer query naming a computed column three times computes it once;
// the rows stay the ones without the hint. A level limited already, or a hint outside a
// subquery, is left as written.
TEST_F(Dialect, ASubqueryHintedNoMergeStaysALevelOfItsOwn)
{
    const QString semDica = QStringLiteral("select x.numero, x.dobro, x.dobro + 1, x.dobro * 2 from (select p.numero, p.numero * 2 dobro "
                                           "from novra_ven.pedido p) x order by x.numero");
    QString comDica = semDica;
    comDica.replace(QStringLiteral("(select p.numero"), QStringLiteral("(select /*+ NO_MERGE */ p.numero"));
    const db::ExecResult a = s->exec(comDica), b = s->exec(semDica);
    ASSERT_FALSE(b.result.rows.empty());
    EXPECT_EQ(a.result.rows, b.result.rows);
    EXPECT_TRUE(oracle::rewriteSql(comDica).contains(QLatin1String("FROM \"NOVRA_VEN.PEDIDO\" P LIMIT -1 OFFSET 0) X"))) << qPrintable(oracle::rewriteSql(comDica));
    EXPECT_TRUE(pg::rewrite(comDica).sql.contains(QLatin1String("p OFFSET 0) x"), Qt::CaseInsensitive)) << qPrintable(pg::rewrite(comDica).sql);
    for (const char *inalterada : {"select x.numero from (select /*+ NO_MERGE */ p.numero from novra_ven.pedido p where rownum <= 2) x",
                                   "select /*+ NO_MERGE */ p.numero from novra_ven.pedido p", "select x.numero from (select /*+ FIRST_ROWS */ p.numero from novra_ven.pedido p) x"}) {
        SCOPED_TRACE(inalterada);
        EXPECT_EQ(oracle::rewriteSql(QString::fromLatin1(inalterada)).count(QLatin1String("OFFSET")), 0);
        EXPECT_EQ(pg::rewrite(QString::fromLatin1(inalterada)).sql.count(QLatin1String("OFFSET 0"), Qt::CaseInsensitive), 0);
    }
}

// A list formats every row with one format: each row gets its own date's text, and a format that
// changes from row to row is read again for each.
TEST_F(Dialect, OneDateFormatOverManyRows)
{
    const db::ExecResult r = s->exec(QStringLiteral(
        "select to_char(d, 'DD/MM/YYYY HH24:mi:ss') a, to_char(d, 'fmDD \"de\" Month YYYY') b, to_char(d, f) c from ("
        " select to_date('05/03/2024 14:30:07', 'DD/MM/YYYY HH24:MI:SS') d, 'YYYY-MM-DD' f, 1 o from dual union all"
        " select to_date('31/12/1999 00:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'HH12:MI AM', 2 from dual union all"
        " select to_date('01/01/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'DY DD MON', 3 from dual union all"
        " select to_date('09/08/2025 09:05:00', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY-MM-DD', 4 from dual) x order by o"));
    const char *expected[][3] = {
        {"05/03/2024 14:30:07", "5 de March 2024", "2024-03-05"},
        {"31/12/1999 00:00:00", "31 de December 1999", "12:00 AM"},
        {"01/01/2026 23:59:59", "1 de January 2026", "THU 01 JAN"},
        {"09/08/2025 09:05:00", "9 de August 2025", "2025-08-09"},
    };
    ASSERT_EQ(r.result.rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(r.result.rows[i][c].toString(), QString::fromLatin1(expected[i][c])) << "row " << i << " column " << c;
}

TEST_F(Dialect, SessionTimeZoneIsTheMachinesUntilTheSessionSetsOne)
{
    const int segundos = QDateTime::currentDateTime().offsetFromUtc();
    const QString maquina = QStringLiteral("%1%2:%3")
                                .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                .arg(std::abs(segundos) / 3600, 2, 10, QLatin1Char('0'))
                                .arg(std::abs(segundos) / 60 % 60, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(one(QStringLiteral("select sessiontimezone from dual")).toString(), maquina);
    s->exec(QStringLiteral("ALTER SESSION SET TIME_ZONE = '-03:00'"));
    EXPECT_EQ(one(QStringLiteral("select 'T' || SESSIONTIMEZONE from dual")).toString(), QStringLiteral("T-03:00"));
}

TEST_F(Dialect, ErrorsKeepOracleCodes)
{
    s->exec(QStringLiteral("CREATE TABLE NOVRA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10) NOT NULL)"));
    s->exec(QStringLiteral("INSERT INTO NOVRA.T VALUES (1, 'a')"));
    struct Case {
        const char *sql;
        int code;
    } cases[] = {
        {"INSERT INTO NOVRA.T VALUES (1, 'b')", 1},
        {"INSERT INTO NOVRA.T VALUES (2, '')", 1400},
        {"SELECT * FROM NOVRA.NAO_EXISTE", 942},
        {"SELECT NAO_EXISTE FROM NOVRA.T", 904},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            s->exec(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
        }
    }
}

TEST_F(Dialect, DeleteWithoutFromAndViews)
{
    s->exec(QStringLiteral("CREATE OR REPLACE VIEW NOVRA_VEN.V_PEDIDO AS SELECT NUMERO, VALOR * 2 DOBRO FROM NOVRA_VEN.PEDIDO"));
    s->exec(QStringLiteral("CREATE OR REPLACE VIEW NOVRA_VEN.V_PEDIDO AS SELECT NUMERO, VALOR * 3 TRIPLO FROM NOVRA_VEN.PEDIDO"));
    EXPECT_DOUBLE_EQ(one(QStringLiteral("select triplo from novra_ven.v_pedido where numero = 1")).toDouble(), 301.5);
    const db::ExecResult r = s->exec(QStringLiteral("delete novra_ven.pedido where numero = 2"));
    EXPECT_EQ(r.rowsAffected, 1);
}

TEST_F(Dialect, AnalyticCountsOverTheWholeResult)
{
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR) VALUES (3, 'frigorífico', 1)"));
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR) VALUES (4, NULL, 1)"));
    const db::ExecResult r = s->exec(QStringLiteral(
        "SELECT NUMERO, COUNT(DISTINCT(CLIENTE)) OVER() DISTINTOS, COUNT(*) OVER () TODOS, SUM(NVL(VALOR, 0)) OVER() TOTAL,\n"
        "       COUNT(DISTINCT CLIENTE) OVER (PARTITION BY VALOR) POR_VALOR\n"
        "  FROM NOVRA_VEN.PEDIDO ORDER BY NUMERO"));
    ASSERT_EQ(r.result.rows.size(), 4u);
    // The whole result's sum as the plain aggregate gives it (2.675 goes into NUMBER(15,2): Oracle
    // and PostgreSQL keep 2.68, the embedded server the value as written).
    const double total = one(QStringLiteral("SELECT SUM(VALOR) FROM NOVRA_VEN.PEDIDO")).toDouble();
    EXPECT_NEAR(total, 105.18, 0.006);
    for (const auto &linha : r.result.rows) {
        EXPECT_EQ(linha[1].toInt(), 2) << "nulls are not counted, repeated names once";
        EXPECT_EQ(linha[2].toInt(), 4);
        EXPECT_DOUBLE_EQ(linha[3].toDouble(), total);
    }
    EXPECT_EQ(r.result.rows[2][4].toInt(), 1) << "orders 3 and 4 share the value 1; only 3 has a client";
    // Without OVER it stays the plain aggregate.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT CLIENTE) FROM NOVRA_VEN.PEDIDO")).toInt(), 2);
}

// Totals of the whole result and the order of the query that lists them, plain and packed:
// each total is the decimal sum of the rows listed (as NUMBER sums: 0.1 + 0.2 + 0.3 is 0.6
// whichever order the rows come in, where adding the doubles one by one gives 0.6000000000000001),
// Nulls are neither summed nor counted, and the rows come in Oracle's order (Nulls first when
// descending, last when ascending, unless the item says otherwise).
TEST_F(Dialect, WholeResultTotalsAndTheirQuerysOrder)
{
    s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.TOTAIS (ID NUMBER(10), GRUPO VARCHAR2(10), VALOR NUMBER(15,2))"));
    // id, group, value
    for (const char *row : {"1, 'b', 0.1", "2, 'a', 0.2", "3, NULL, 0.3", "4, 'b', NULL", "5, 'a', NULL"})
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.TOTAIS (ID, GRUPO, VALOR) VALUES (%1)").arg(QLatin1String(row)));
    const double naive = 0.1 + 0.2 + 0.3;
    ASSERT_NE(naive, 0.6) << "the case shows the summing order only while the doubles' sum differs";
    struct Case {
        int primeiro, ultimo;
        const char *ordem;
        std::vector<int> ids;
        QVariant total;  // the decimal sum of the listed values
        int linhas, comValor;
    };
    const std::vector<Case> cases{
        {1, 5, "T.GRUPO DESC, T.ID", {3, 1, 4, 2, 5}, 0.6, 5, 3},
        {1, 5, "T.GRUPO, T.ID DESC", {5, 2, 4, 1, 3}, 0.6, 5, 3},
        {1, 5, "T.GRUPO NULLS FIRST, T.ID", {3, 2, 5, 1, 4}, 0.6, 5, 3},
        {1, 2, "T.ID DESC", {2, 1}, 0.3, 2, 2},  // the doubles' nearest sum is 0.30000000000000004
        {4, 5, "T.GRUPO DESC NULLS LAST, T.ID", {4, 5}, QVariant(), 2, 0},
        {6, 9, "T.ID", {}, QVariant(), 0, 0},
    };
    for (const Case &c : cases) {
        const QString sql = QStringLiteral("SELECT T.*, SUM(T.VALOR) OVER () TOTAL, COUNT(*) OVER () LINHAS, COUNT(T.VALOR) OVER () AS COM_VALOR\n"
                                           "  FROM (SELECT X.ID, X.GRUPO, X.VALOR FROM NOVRA_VEN.TOTAIS X) T\n"
                                           " WHERE T.ID BETWEEN :PRIMEIRO AND :ULTIMO\n"
                                           " ORDER BY %1")
                                .arg(QLatin1String(c.ordem));
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2..%3%4").arg(QLatin1String(c.ordem)).arg(c.primeiro).arg(c.ultimo).arg(packed ? " packed" : "").toStdString());
            if (packed)
                s->packNextRows(std::make_shared<db::PackedRows>());
            const db::ExecResult r = s->execute(sql, {db::Param{QStringLiteral("PRIMEIRO"), c.primeiro}, db::Param{QStringLiteral("ULTIMO"), c.ultimo}});
            std::vector<std::vector<QVariant>> rows = r.result.rows;
            if (r.result.packed)
                for (size_t i = 0; i < r.result.packed->rowCount(); ++i)
                    rows.push_back(r.result.packed->values(r.result.packed->row(i), r.result.columns.size()));
            QStringList nomes;
            for (const db::ColumnInfo &col : r.result.columns)
                nomes << col.name.toUpper();
            EXPECT_EQ(nomes.join(QLatin1Char(' ')), QStringLiteral("ID GRUPO VALOR TOTAL LINHAS COM_VALOR"));
            std::vector<int> ids;
            for (const std::vector<QVariant> &row : rows) {
                ASSERT_EQ(row.size(), 6u);
                ids.push_back(row[0].toInt());
                EXPECT_EQ(row[3].isNull(), c.total.isNull());
                if (!c.total.isNull()) {
                    EXPECT_EQ(row[3].toDouble(), c.total.toDouble()) << qPrintable(QString::number(row[3].toDouble(), 'g', 17));
                    EXPECT_EQ(r.result.columns[3].type, db::FieldType::Float);
                }
                EXPECT_EQ(row[4].toInt(), c.linhas);
                EXPECT_EQ(row[5].toInt(), c.comValor);
            }
            EXPECT_EQ(ids, c.ids);
        }
    }
}

// A total of values far apart in scale (beyond 38 decimal digits between them) is still the exact
// sum of the doubles rounded once: 1e300 + 1 - 1e300 is 1 (adding in turn gives 0).
TEST(Rewrite, WholeResultSumsExactlyWhateverTheScales)
{
    struct Case {
        std::vector<double> values;
        double expected;
    };
    const Case cases[] = {
        {{0.1, 0.2}, 0.3},
        {{0.1, 0.2, 0.3}, 0.6},
        {{1e300, 1.0, -1e300}, 1.0},
        {{1e20, 1e-300, -1e20}, 1e-300},
        {{-2.5, 2.5}, 0.0},
        {{123456789012.34, 0.01, -0.35}, 123456789012.0},
    };
    for (const Case &c : cases) {
        oracle::WholeResult::DecimalSum sum;
        for (double v : c.values)
            sum.add(v);
        EXPECT_EQ(sum.value(), c.expected) << QString::number(sum.value(), 'g', 17).toStdString() << " of " << c.values.size() << " values";
    }
}

// Which statements have their totals (and order) finished by the session: only a plain query's
// own whole-result SUM/COUNT with an alias; the rest stays SQLite's window.
TEST(Rewrite, WholeResultTotalsOnlyOfAPlainOuterQuery)
{
    struct Case {
        const char *sql;
        bool totals, order;
    };
    const Case cases[] = {
        {"SELECT T.A, SUM(T.B) OVER () S FROM X T ORDER BY T.A DESC", true, true},
        {"SELECT T.A, COUNT(*) OVER () AS N FROM X T ORDER BY 1", false, false},     // by position: SQLite sorts
        {"SELECT T.A, COUNT(*) OVER () N FROM X T ORDER BY N", false, false},        // by a total's alias
        {"SELECT T.A, SUM(T.B) OVER () S FROM X T", true, false},
        {"SELECT T.A, SUM(T.B) OVER () FROM X T", false, false},                     // no alias: the name is the text
        {"SELECT T.A, SUM(T.B) OVER () S, ROW_NUMBER() OVER (ORDER BY T.A) R FROM X T", false, false},
        {"SELECT T.A, SUM(T.B) OVER (PARTITION BY T.A) S FROM X T", false, false},
        {"SELECT T.A, SUM(DISTINCT T.B) OVER () S FROM X T", false, false},
        {"SELECT T.A, SUM(T.B) OVER () + 1 S FROM X T", false, false},
        {"SELECT DISTINCT T.A, COUNT(*) OVER () N FROM X T", false, false},
        {"SELECT T.A, COUNT(*) OVER () N FROM X T GROUP BY T.A", false, false},
        {"SELECT T.A, COUNT(*) OVER () N FROM X T WHERE ROWNUM <= 10", true, false},   // totals of the limited rows
        {"SELECT T.A, COUNT(*) OVER () N FROM X T ORDER BY T.A FETCH FIRST 5 ROWS ONLY", false, false},
        {"SELECT T.A, COUNT(*) OVER () N FROM X T UNION ALL SELECT 1, 2 FROM DUAL", false, false},
        {"SELECT * FROM (SELECT T.A, COUNT(*) OVER () N FROM X T) ORDER BY A", false, false},  // inside a subquery
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString out = oracle::rewriteSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(out.contains(QLatin1String("ora$total$")), c.totals) << qPrintable(out);
        EXPECT_EQ(out.contains(QLatin1String("ora$key$")), c.order) << qPrintable(out);
        EXPECT_EQ(out.contains(QLatin1String("ORDER BY")), QByteArray(c.sql).contains("ORDER BY") && !c.order) << qPrintable(out);
    }
}

TEST(Rewrite, LeavesStringsCommentsAndAliasesAlone)
{
    EXPECT_EQ(oracle::rewriteSql(QStringLiteral("select 'NOVRA.X' /* NOVRA.Y */ from NOVRA.Z z where z.a = :p")),
              QStringLiteral("SELECT 'NOVRA.X' /* NOVRA.Y */ FROM \"NOVRA.Z\" Z WHERE Z.A = :P"));
}

}  // namespace

namespace {

TEST_F(Dialect, NullsSortAsOracleSortsThem)
{
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE) VALUES (3, NULL)"));
    auto ordem = [this](const QString &sql) {
        QStringList r;
        for (const auto &row : s->exec(sql).result.rows)
            r << row[0].toString();
        return r.join(QLatin1Char(','));
    };
    // Nulls last ascending, first descending; an item's own NULLS stays; inside OVER too.
    EXPECT_EQ(ordem(QStringLiteral("SELECT NUMERO FROM NOVRA_VEN.PEDIDO ORDER BY CLIENTE")), "1,2,3");
    EXPECT_EQ(ordem(QStringLiteral("SELECT NUMERO FROM NOVRA_VEN.PEDIDO ORDER BY CLIENTE ASC, NUMERO")), "1,2,3");
    EXPECT_EQ(ordem(QStringLiteral("SELECT NUMERO FROM NOVRA_VEN.PEDIDO ORDER BY CLIENTE DESC")), "3,2,1");
    EXPECT_EQ(ordem(QStringLiteral("SELECT NUMERO FROM NOVRA_VEN.PEDIDO ORDER BY CLIENTE DESC NULLS LAST")), "2,1,3");
    EXPECT_EQ(ordem(QStringLiteral("SELECT NUMERO FROM (SELECT NUMERO, ROW_NUMBER() OVER (ORDER BY CLIENTE DESC) R FROM NOVRA_VEN.PEDIDO) "
                                   "ORDER BY R")),
              "3,2,1");
    EXPECT_EQ(ordem(QStringLiteral("SELECT NUMERO FROM NOVRA_VEN.PEDIDO WHERE NUMERO IN (SELECT NUMERO FROM NOVRA_VEN.PEDIDO) "
                                   "ORDER BY DECODE(CLIENTE, NULL, NULL, NUMERO) DESC, NUMERO")),
              "3,2,1");
}

// A key the table declares NOT NULL has no Nulls to place: the rows come in Oracle's order, and on
// the embedded server an index gives that order without a sort. A key that may be Null, or a
// subquery's column under an alias the table also takes inside it, keeps Oracle's Nulls.
TEST_F(Dialect, NotNullKeysSortThroughTheirIndex)
{
    for (const char *sql : {"INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE) VALUES (3, NULL)",
                            "INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE) VALUES (4, 'b')",
                            "CREATE INDEX NOVRA_VEN.IX_PEDIDO_NUMERO ON NOVRA_VEN.PEDIDO (NUMERO)",
                            "CREATE INDEX NOVRA_VEN.IX_PEDIDO_CLIENTE ON NOVRA_VEN.PEDIDO (CLIENTE, NUMERO)"})
        s->exec(QString::fromUtf8(sql));
    const QString semNulo = QStringLiteral("(SELECT DECODE(P.NUMERO, 2, NULL, P.NUMERO) NUMERO FROM NOVRA_VEN.PEDIDO P) P");
    const struct {
        QString sql;
        const char *ordem;
        bool semSort;  // on the embedded server
    } casos[] = {
        {QStringLiteral("SELECT P.NUMERO FROM NOVRA_VEN.PEDIDO P WHERE P.NUMERO > 0 ORDER BY P.NUMERO"), "1,2,3,4", true},
        {QStringLiteral("SELECT P.NUMERO FROM NOVRA_VEN.PEDIDO P WHERE P.NUMERO > 0 ORDER BY P.NUMERO DESC"), "4,3,2,1", true},
        {QStringLiteral("SELECT P.NUMERO FROM NOVRA_VEN.PEDIDO P WHERE P.NUMERO > 0 ORDER BY P.NUMERO ASC NULLS FIRST"), "1,2,3,4", true},
        // 'A' < 'b' < 'f', the Null last
        {QStringLiteral("SELECT P.NUMERO FROM NOVRA_VEN.PEDIDO P WHERE P.CLIENTE IS NULL OR P.CLIENTE > ' ' ORDER BY P.CLIENTE, P.NUMERO"), "1,4,2,3", false},
        {QStringLiteral("SELECT P.NUMERO FROM %1 ORDER BY P.NUMERO").arg(semNulo), "1,3,4,-", false},
        {QStringLiteral("SELECT P.NUMERO FROM %1 ORDER BY P.NUMERO DESC").arg(semNulo), "-,4,3,1", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        QStringList r;
        for (const auto &row : s->exec(c.sql).result.rows)
            r << (row[0].isNull() ? QStringLiteral("-") : row[0].toString());
        EXPECT_EQ(r.join(QLatin1Char(',')).toStdString(), c.ordem);
        if (!pgdb && c.semSort) {
            EXPECT_TRUE(planSorts(s->queryPlan(c.sql, {})).isEmpty()) << s->queryPlan(c.sql, {}).join(QLatin1Char('\n')).toStdString();
        }
    }
    // The plan shows a sort where one is needed (a computed key), so the checks above can fail.
    if (!pgdb) {
        EXPECT_FALSE(planSorts(s->queryPlan(QStringLiteral("SELECT P.NUMERO FROM NOVRA_VEN.PEDIDO P WHERE P.NUMERO > 0 ORDER BY P.NUMERO + 0"), {})).isEmpty());
    }
}

// A query over a numbered subquery, read in place and without its second sort on SQLite, still
// gives the rows in the order of their numbers, whatever order they were written in.
TEST_F(Dialect, NumberedSubqueryKeepsItsOrder)
{
    for (const char *sql : {"INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR) VALUES (7, 'b', 3)",
                            "INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR) VALUES (4, NULL, 1)",
                            "INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR) VALUES (9, 'b', 2)"})
        s->exec(QString::fromUtf8(sql));
    auto linhas = [this](const QString &sql) {
        QStringList r;
        for (const auto &row : s->exec(sql, {{QStringLiteral("MINIMO"), 0}}).result.rows) {
            QStringList c;
            for (const QVariant &v : row)
                c << (v.isNull() ? QStringLiteral("-") : v.toString());
            r << c.join(QLatin1Char(' '));
        }
        return r.join(QLatin1Char(','));
    };
    const QString numerada = QStringLiteral(
        "SELECT X.N, X.NUMERO, CASE WHEN X.CLIENTE IN ('b', 'c', 'd') THEN UPPER(X.CLIENTE) ELSE NVL(X.CLIENTE, '-') END C,\n"
        "       CASE WHEN X.CLIENTE IS NULL THEN 'sem' ELSE X.CLIENTE || X.N END D, X.NUMERO + X.N V\n"
        "  FROM (SELECT P.*, ROW_NUMBER() OVER (ORDER BY P.VALOR DESC, P.NUMERO) N FROM NOVRA_VEN.PEDIDO P WHERE P.NUMERO > :MINIMO) X\n"
        " ORDER BY X.N");
    const QString esperado = QStringLiteral("1 1 Açougue São João Açougue São João1 2,2 7 B b2 9,3 2 frigorífico frigorífico3 5,4 9 B b4 13,5 4 - sem 9");
    EXPECT_EQ(linhas(numerada), esperado);
    EXPECT_EQ(linhas(numerada + QStringLiteral(" NULLS LAST")), esperado);
    const QStringList linhasEsperadas = esperado.split(QLatin1Char(','));
    EXPECT_EQ(linhas(numerada + QStringLiteral(" DESC")), QStringList(linhasEsperadas.rbegin(), linhasEsperadas.rend()).join(QLatin1Char(',')));

    // On SQLite the subquery becomes a materialised CTE and the outer ORDER BY goes; any other order stays.
    const QString rewritten = oracle::rewriteSql(numerada);
    EXPECT_TRUE(rewritten.startsWith(QLatin1String("WITH ORA_NUMBERED AS MATERIALIZED ("))) << rewritten.toStdString();
    EXPECT_FALSE(rewritten.contains(QLatin1String("ORDER BY X.N"))) << rewritten.toStdString();
    EXPECT_TRUE(oracle::rewriteSql(numerada + QStringLiteral(" DESC")).contains(QLatin1String("ORDER BY X.N DESC")));
    EXPECT_TRUE(oracle::rewriteSql(numerada + QStringLiteral(", X.NUMERO")).contains(QLatin1String("ORDER BY X.N")));
    // A subquery read once per column stays a co-routine; a join or a condition around it keeps the sort.
    EXPECT_FALSE(oracle::rewriteSql(QStringLiteral("SELECT X.NUMERO FROM (SELECT NUMERO, ROW_NUMBER() OVER (ORDER BY NUMERO) N "
                                                   "FROM NOVRA_VEN.PEDIDO) X ORDER BY X.N"))
                     .contains(QLatin1String("ORDER BY X.N")));
    EXPECT_FALSE(oracle::rewriteSql(QStringLiteral("SELECT X.NUMERO FROM (SELECT NUMERO, ROW_NUMBER() OVER (ORDER BY NUMERO) N "
                                                   "FROM NOVRA_VEN.PEDIDO) X ORDER BY X.N"))
                     .contains(QLatin1String("MATERIALIZED")));
    EXPECT_TRUE(oracle::rewriteSql(QStringLiteral("SELECT X.NUMERO FROM (SELECT NUMERO, ROW_NUMBER() OVER (ORDER BY NUMERO) N "
                                                  "FROM NOVRA_VEN.PEDIDO) X WHERE X.NUMERO > 1 ORDER BY X.N"))
                    .contains(QLatin1String("ORDER BY X.N")));
    EXPECT_TRUE(oracle::rewriteSql(QStringLiteral("SELECT X.NUMERO FROM (SELECT NUMERO, ROW_NUMBER() OVER (PARTITION BY CLIENTE ORDER BY NUMERO) N "
                                                  "FROM NOVRA_VEN.PEDIDO) X ORDER BY X.N"))
                    .contains(QLatin1String("ORDER BY X.N")));
    EXPECT_TRUE(oracle::rewriteSql(QStringLiteral("SELECT X.NUMERO FROM (SELECT NUMERO, RANK() OVER (ORDER BY NUMERO) N "
                                                  "FROM NOVRA_VEN.PEDIDO) X ORDER BY X.N"))
                    .contains(QLatin1String("ORDER BY X.N")));
}

// Registered before any session opens, as the server's routines are.
// Rows computed from the arguments: n rows of (i, i * factor, a text).
const bool linhasRegistradas = [] {
    oracle::registerTableFunction(QStringLiteral("NOVRA_VEN.PKG_TESTE.LINHAS"), {QStringLiteral("I"), QStringLiteral("VALOR"), QStringLiteral("NOME")},
                                  [](Session &, oracle::Args &a) -> QVariant {
                                      QVariantList rows;
                                      for (int i = 1; i <= a.value(0).toInt(); ++i)
                                          rows << QVariant(QVariantList{i, i * a.value(1).toDouble(), i == 2 ? QVariant() : QVariant(QStringLiteral("l%1").arg(i))});
                                      return rows;
                                  });
    return true;
}();

// Each rewriting step is started by its own words, which Oracle reads in any case; a statement
// written in lower or mixed case is rewritten as its upper-case text is (every word is upper case
// after the rewrite), and each step leaves its mark.
TEST(Rewrite, EveryStepRewritesItsWordsInAnyCase)
{
    struct Case {
        const char *sql;   // upper case
        const char *mark;  // what its step writes
    };
    const Case cases[] = {
        {"SELECT T.A FROM X T WHERE ROWNUM <= 3", "LIMIT 3"},
        {"SELECT T.A, COUNT(DISTINCT T.B) OVER (PARTITION BY T.A) N FROM X T", "ORA_COUNT_DISTINCT"},
        {"SELECT T.A, SUM(T.B) OVER () S FROM X T ORDER BY T.A DESC", "ora$total$sum$"},
        {"SELECT T.A, (SELECT MAX(Y.B) FROM Y WHERE Y.A = T.A) M, SUM(T.B) OVER () S FROM X T", "ora$total$sum$"},
        {"SELECT T.I FROM TABLE(NOVRA_VEN.PKG_TESTE.LINHAS(3, 2)) T", "JSON_EACH"},
        {"SELECT T.A FROM X T ORDER BY T.A DESC", "T.A DESC NULLS FIRST"},
        {"SELECT T.A || T.DESCRIÇÃO FROM X T", "ORA_CONCAT(T.A , T.DESCRIÇÃO)"},
        {"SELECT CASE WHEN T.A IS NULL THEN 0 ELSE T.B END || T.C FROM X T", "ORA_CONCAT(CASE"},
        {"SELECT NVL(T.A, 0) FROM X T", "COALESCE(T.A, 0)"},
        {"SELECT T.A FROM X T WHERE T.B = 1 FOR UPDATE NOWAIT", "T.B = 1"},
        {"SELECT Q.A, Q.B, Q.R, Q.A + Q.B S FROM (SELECT T.A, T.B, ROW_NUMBER() OVER (ORDER BY T.A) R FROM X T) Q ORDER BY Q.R",
         "WITH ORA_NUMBERED AS MATERIALIZED"},
        {"SELECT T.A FROM X T WHERE T.D < SYSDATE MINUS SELECT T.A FROM Y T", "ora_sysdate() EXCEPT"},
    };
    // Every other letter in the other case: "SeLeCt T.a fRoM".
    auto mixed = [](const QString &sql) {
        QString out = sql;
        bool lower = false;
        for (QChar &c : out)
            if (c.isLetter()) {
                c = lower ? c.toLower() : c.toUpper();
                lower = !lower;
            }
        return out;
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(c.sql);
        const QString upper = oracle::rewriteSql(sql);
        EXPECT_TRUE(upper.contains(QString::fromUtf8(c.mark))) << qPrintable(upper);
        EXPECT_EQ(oracle::rewriteSql(sql.toLower()), upper);
        EXPECT_EQ(oracle::rewriteSql(mixed(sql)), upper);
    }
    EXPECT_FALSE(oracle::rewriteSql(QStringLiteral("select t.a from x t where t.b = 1 for update nowait")).contains(QLatin1String("FOR")));
}

TEST_F(Dialect, TableFunctionInFrom)
{
    const db::ExecResult r = s->exec(QStringLiteral("SELECT T.I, T.VALOR, T.NOME, P.CLIENTE FROM TABLE(NOVRA_VEN.PKG_TESTE.LINHAS(:N, 2.5)) T "
                                                    "LEFT JOIN NOVRA_VEN.PEDIDO P ON P.NUMERO = T.I ORDER BY T.I DESC"),
                                     {{QStringLiteral("N"), 3}});
    ASSERT_EQ(r.result.rows.size(), 3u);
    EXPECT_EQ(r.result.rows[0][0].toInt(), 3);
    EXPECT_DOUBLE_EQ(r.result.rows[0][1].toDouble(), 7.5);
    EXPECT_TRUE(r.result.rows[1][2].isNull());
    EXPECT_EQ(r.result.rows[2][3].toString(), QStringLiteral("Açougue São João"));
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT COUNT(*) FROM TABLE(PKG_TESTE.LINHAS(0, 1))")).toInt(), 0);
}

TEST(Rounding, HalfEvenAndTruncation)
{
    struct Caso {
        double v;
        int casas;
        double par, trunc;
    };
    const Caso casos[] = {
        {10.03125, 4, 10.0312, 10.0312}, {10.09375, 4, 10.0938, 10.0937}, {10.00004, 4, 10.0, 10.0},
        {2.675, 2, 2.68, 2.67},          {2.665, 2, 2.66, 2.66},          {-2.665, 2, -2.66, -2.66},
        {10.0001, 4, 10.0001, 10.0001},  {0.125000001, 2, 0.13, 0.12},    {19.5, 0, 20, 19}, {20.5, 0, 20, 20},
    };
    for (const Caso &c : casos) {
        EXPECT_DOUBLE_EQ(oracle::roundHalfEven(c.v, c.casas), c.par) << c.v;
        EXPECT_DOUBLE_EQ(oracle::truncDecimal(c.v, c.casas), c.trunc) << c.v;
    }
}

// Halves away from zero on the decimal value a number was written as: every number of one more
// decimal than kept (halves included, which binary noise puts on either side) rounds to the
// neighbour integer arithmetic gives, for small and large magnitudes and both signs.
TEST(Rounding, HalfAwayOnTheWrittenDecimal)
{
    const double escala[] = {1, 10, 100, 1e3, 1e4, 1e5};
    for (int casas = 0; casas <= 4; ++casas) {
        for (long long base : {0LL, 123456LL, 99999000LL, 1234567890LL}) {
            for (long long i = base; i < base + 3000; ++i) {
                // i / 10^(casas + 1) rounds to floor((i + 5) / 10) / 10^casas.
                const double v = double(i) / escala[casas + 1];
                const double esperado = double((i + 5) / 10) / escala[casas];
                ASSERT_EQ(oracle::roundHalfAway(v, casas), esperado) << i << " / 10^" << casas + 1;
                ASSERT_EQ(oracle::roundHalfAway(-v, casas), -esperado) << "-" << i << " / 10^" << casas + 1;
            }
        }
    }
    EXPECT_EQ(oracle::roundHalfAway(1.005, 2), 1.01);
    EXPECT_EQ(oracle::roundHalfAway(0.1 + 0.2, 2), 0.3);
    EXPECT_EQ(oracle::roundHalfAway(12.34 * 1.5, 2), 18.51);
}

}  // namespace

namespace {

// Oracle's || skips a Null operand; only when every operand is Null (or empty) is the result Null.
TEST_F(Dialect, ConcatenationSkipsNullOperandsAsOracleDoes)
{
    struct Case {
        const char *sql;
        QVariant expected;
    };
    const Case cases[] = {
        {"select 'a' || null || 'b' from dual", QStringLiteral("ab")},
        {"select null || null from dual", QVariant()},
        {"select '' || '' from dual", QVariant()},
        {"select p.cliente || '-' || p.data_emissao from novra_ven.pedido p where p.numero = 2", QStringLiteral("frigorífico-")},
        {"select novra_ven.pedido.numero || ':' || cliente from novra_ven.pedido where numero = 1", QStringLiteral("1:Açougue São João")},
        {"select substr(cliente, 1, 3) || to_char(numero, 'FM000') from novra_ven.pedido where numero = 2", QStringLiteral("fri002")},
        {"select (cliente || 'x') || (null || 'y') from novra_ven.pedido where numero = 2", QStringLiteral("frigoríficoxy")},
        {"select case when numero = 2 then null else 'z' end || 'w' from novra_ven.pedido where numero = 2", QStringLiteral("w")},
        {"select 'n' || nvl(null, 'v') || case numero when 1 then 'um' end from novra_ven.pedido where numero = 1", QStringLiteral("nvum")},
        {"select 2 * 3 || 'x' from dual", QStringLiteral("6x")},
        {"select -1 || 'x' from dual", QStringLiteral("-1x")},
        {"select 'v=' || valor from novra_ven.pedido where numero = 1", QStringLiteral("v=100.5")},
        {"select count(*) from novra_ven.pedido where cliente like '%' || null || 'rigor%'", 1.0},
        {"select count(*) from novra_ven.pedido where 'x' || cliente = 'xfrigorífico'", 1.0},
        {"select max(cliente) || 'm' from novra_ven.pedido", QStringLiteral("frigoríficom")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        expectValue(one(QString::fromUtf8(c.sql)), c.expected);
    }
    // Binds take part like any operand.
    const db::ExecResult b = s->exec(QStringLiteral("select :a || cliente || :b from novra_ven.pedido where numero = 2"),
                                     {{QStringLiteral("a"), QVariant()}, {QStringLiteral("b"), QStringLiteral("!")}});
    EXPECT_EQ(b.result.rows[0][0].toString(), QStringLiteral("frigorífico!"));
}

}  // namespace

namespace {

// NVL reads as COALESCE on the embedded server only where its second operand is a literal, a bind
// or a column; anything that could fail or take a sequence's number keeps the function, which
// reads both operands as Oracle's NVL does.
TEST(Rewrite, NvlBecomesCoalesceOnlyOverPlainOperands)
{
    oracle::registerFunction(QStringLiteral("TSTNVL.PKG_NVL.SEM_ARGUMENTOS"), [](Session &, oracle::Args &) { return QVariant(1); });
    struct Case {
        const char *sql;
        bool coalesce;
    };
    const Case cases[] = {
        {"select nvl(a, 0) from t", true},
        {"select NVL (a, -1.5) from t", true},
        {"select nvl(a, :p) from t", true},
        {"select nvl(a, '') from t", true},
        {"select nvl(a, 'sem') from t", true},
        {"select nvl(x.a, y.b) from t x, u y", true},
        {"select nvl(a, null) from t", true},
        {"select nvl(a, sysdate) from t", true},
        {"select nvl(nvl(a, b), 0) from t", true},
        {"select nvl(a, novra_ven.sq_pedido.nextval) from t", false},
        {"select nvl(a, to_number(b)) from t", false},
        {"select nvl(a, b + 1) from t", false},
        {"select nvl(a, (select max(b) from u)) from t", false},
        {"select nvl(a, pkg_nvl.sem_argumentos) from t", false},
        {"select nvl(a) from t", false},
        {"select nvl(a, b, c) from t", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sqlite = oracle::rewriteSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(sqlite.startsWith(QLatin1String("SELECT COALESCE")), c.coalesce) << sqlite.toStdString();
        EXPECT_EQ(sqlite.startsWith(QLatin1String("SELECT NVL")), !c.coalesce) << sqlite.toStdString();
    }
    // The inner call of a nested pair is judged on its own.
    EXPECT_EQ(oracle::rewriteSql(QStringLiteral("select nvl(a, to_char(nvl(b, 0))) from t")),
              QStringLiteral("SELECT NVL(A, TO_CHAR(COALESCE(B, 0))) FROM T"));
}

TEST_F(Dialect, NvlGivesTheFirstValueUnlessNullOnBothServers)
{
    s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (NUMERO) VALUES (3)"));
    struct Case {
        const char *sql;
        QVariant expected;
    };
    const Case cases[] = {
        {"select nvl(cliente, 'sem') from novra_ven.pedido where numero = 1", QStringLiteral("Açougue São João")},
        {"select nvl(cliente, 'sem') from novra_ven.pedido where numero = 3", QStringLiteral("sem")},
        {"select nvl(cliente, '') from novra_ven.pedido where numero = 3", QVariant()},
        {"select nvl(valor, 0) + 1 from novra_ven.pedido where numero = 3", 1.0},
        {"select nvl(valor, -1) from novra_ven.pedido where numero = 1", 100.5},
        {"select nvl(p.cliente, q.cliente) from novra_ven.pedido p, novra_ven.pedido q where p.numero = 3 and q.numero = 2",
         QStringLiteral("frigorífico")},
        {"select count(*) from novra_ven.pedido where nvl(cliente, 'z') = 'z'", 1.0},
        {"select sum(nvl(valor, 10)) from novra_ven.pedido where numero in (1, 3)", 110.5},
        {"select nvl(nvl(cliente, serie), 'nada') from novra_ven.pedido where numero = 3", QStringLiteral("nada")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        expectValue(one(QString::fromUtf8(c.sql)), c.expected);
    }
    // An empty bind is Null; a date stays a date on either side.
    const db::ExecResult b = s->exec(QStringLiteral("select nvl(:vazio, 7) v, nvl(:texto, 'y') t, nvl(null, sysdate) d, nvl(trunc(sysdate), null) h from dual"),
                                     {{QStringLiteral("vazio"), QString()}, {QStringLiteral("texto"), QStringLiteral("x")}});
    ASSERT_EQ(b.result.rows.size(), 1u);
    EXPECT_EQ(b.result.rows[0][0].toInt(), 7);
    EXPECT_EQ(b.result.rows[0][1].toString(), QStringLiteral("x"));
    EXPECT_EQ(b.result.columns[2].type, db::FieldType::DateTime);
    EXPECT_EQ(b.result.columns[3].type, db::FieldType::DateTime);
    EXPECT_EQ(b.result.rows[0][3].toDateTime(), QDateTime(oracle::serverNow().date(), QTime(0, 0)));
    // NVL reads its second operand even when the first has a value: the sequence moves on. (The
    // PostgreSQL copy of NVL is inlined as COALESCE there and does not take the number.)
    if (pgdb)
        return;
    const int antes = one(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt();
    EXPECT_EQ(one(QStringLiteral("select nvl(1, novra_ven.sq_pedido.nextval) from dual")).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("select novra_ven.sq_pedido.currval from dual")).toInt(), antes + 5);
}

}  // namespace
