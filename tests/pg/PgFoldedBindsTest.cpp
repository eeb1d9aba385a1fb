// A bind's own tests ("$n IS NULL", "$n = 1") written as their outcome before the server plans
// the text: only where the test is a whole condition, only with the value the server would
// compare, and never changing what the statement gives. The references are the same statements
// with each bind put in parentheses ("(:X) IS NULL"), which nothing folds.
#include "PgServer.h"

#include "db/Database.h"
#include "orders/U_DigitacaoPedido_SQL.h"
#include "pg/FoldedBinds.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr unsigned kNumeric = 1700, kText = 25, kTimestamp = 1114;

struct Valor {
    const char *texto;  // nullptr: a Null
    unsigned tipo;
};

struct Caso {
    const char *sql;
    std::vector<Valor> binds;
    const char *dobrado;  // nullptr: left as it is
    std::vector<bool> somem;
};

const Caso kCasos[] = {
    {"SELECT 1 FROM t WHERE ($1 IS NULL OR c = $1)", {{nullptr, kNumeric}}, "SELECT 1 FROM t WHERE (true OR c = $1)", {false}},
    {"SELECT 1 FROM t WHERE ($1 IS NULL OR c = $1)", {{"7", kNumeric}}, "SELECT 1 FROM t WHERE (false OR c = $1)", {false}},
    {"SELECT 1 FROM t WHERE $1 IS NOT NULL AND c > $1", {{nullptr, kTimestamp}}, "SELECT 1 FROM t WHERE false AND c > $1", {false}},
    {"SELECT 1 FROM t WHERE $1 is not null", {{"x", kText}}, "SELECT 1 FROM t WHERE true", {true}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR NOT EXISTS (SELECT 1 FROM u)) AND c = 2", {{"1", kNumeric}},
     "SELECT 1 FROM t WHERE (true OR NOT EXISTS (SELECT 1 FROM u)) AND c = 2", {true}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"0", kNumeric}}, "SELECT 1 FROM t WHERE (false OR c = 2)", {true}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"1.000", kNumeric}}, "SELECT 1 FROM t WHERE (true OR c = 2)", {true}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"+01", kNumeric}}, "SELECT 1 FROM t WHERE (true OR c = 2)", {true}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"-1", kNumeric}}, "SELECT 1 FROM t WHERE (false OR c = 2)", {true}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"1.5", kNumeric}}, "SELECT 1 FROM t WHERE (false OR c = 2)", {true}},
    {"SELECT 1 FROM t WHERE $1 <> 0 AND c = 2", {{"-0", kNumeric}}, "SELECT 1 FROM t WHERE false AND c = 2", {true}},
    {"SELECT 1 FROM t WHERE $1 != 10", {{"3", kNumeric}}, "SELECT 1 FROM t WHERE true", {true}},
    {"SELECT CASE WHEN $1 = 1 THEN 'a' ELSE 'b' END x FROM t", {{"1", kNumeric}}, "SELECT CASE WHEN true THEN 'a' ELSE 'b' END x FROM t", {true}},
    // The tenth bind is not the first.
    {"SELECT 1 FROM t WHERE $1 IS NULL AND $10 IS NULL",
     {{"1", kNumeric}, {"2", kNumeric}, {"3", kNumeric}, {"4", kNumeric}, {"5", kNumeric}, {"6", kNumeric}, {"7", kNumeric}, {"8", kNumeric},
      {"9", kNumeric}, {nullptr, kNumeric}},
     "SELECT 1 FROM t WHERE false AND true", {true, false, false, false, false, false, false, false, false, true}},
    // Left as they are: a Null compared (unknown, not false), a text or a number of another
    // form, a test that is not a whole condition, one in a literal or a comment.
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{nullptr, kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"1", kText}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE ($1 = 1 OR c = 2)", {{"1e0", kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE ($1 = 1.0 OR c = 2)", {{"1", kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE c BETWEEN 0 AND $1 IS NULL", {{nullptr, kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE c = $1 IS NULL", {{nullptr, kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE $1 = 1 + c", {{"1", kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE $1 = 1::numeric", {{"1", kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE $1 = 1 IS NOT TRUE", {{"1", kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE $1 + 1 IS NULL", {{nullptr, kNumeric}}, nullptr, {}},
    {"SELECT 1 FROM t WHERE ($1) IS NULL", {{nullptr, kNumeric}}, nullptr, {}},
    {"SELECT '$1 IS NULL' FROM t -- AND $1 IS NULL\nWHERE c = $1", {{nullptr, kNumeric}}, nullptr, {}},
};

TEST(FoldedBinds, EachTestOfABindIsItsOutcomeWhereItIsAWholeCondition)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.sql);
        std::vector<QByteArray> textos;
        textos.reserve(c.binds.size());
        std::vector<pg::FoldedBindValue> binds;
        for (const Valor &v : c.binds)
            textos.push_back(v.texto ? QByteArray(v.texto) : QByteArray());
        for (size_t i = 0; i < c.binds.size(); ++i)
            binds.push_back(pg::FoldedBindValue{c.binds[i].texto == nullptr, c.binds[i].tipo, &textos[i]});
        const auto dobrado = pg::foldedBinds(QByteArray(c.sql), binds);
        if (!c.dobrado) {
            EXPECT_TRUE(dobrado->sql.isEmpty()) << dobrado->sql.toStdString();
            continue;
        }
        EXPECT_EQ(dobrado->sql.toStdString(), c.dobrado);
        EXPECT_EQ(dobrado->utf8.toStdString(), c.dobrado);
        for (size_t i = 0; i < c.somem.size(); ++i)
            EXPECT_EQ(i < dobrado->vanished.size() && dobrado->vanished[i], c.somem[i]) << "bind " << i + 1;
    }
}

// Each bind's test written around the bind in parentheses, which is left as it is.
QString referencia(QString sql, const QStringList &binds)
{
    for (const QString &b : binds)
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b(?=\\s*(IS|=|<>))").arg(b)), QStringLiteral("(:%1)").arg(b));
    return sql;
}

using Linhas = std::vector<std::vector<QVariant>>;

Linhas linhas(pg::Session &s, const QString &sql, const db::ParamList &binds)
{
    return s.execute(sql, binds).result.rows;
}

class FoldedBindsServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
    }
};

// A generated table with Nulls in every column, read and written by statements whose filters
// test their binds, over every pattern of Nulls and values: the same rows, columns and order as
// the reference, run after run (the statements kept on the server too), and the batch writes
// the same rows with the same counts.
TEST_F(FoldedBindsServer, TheFoldedStatementsGiveTheRowsOfTheirReferenceForEveryPatternOfNulls)
{
    PgTestDatabase db;
    pg::Session &s = db.owner();
    for (const char *tabela : {"DOBRA", "DOBRA_REF"}) {
        s.exec(QStringLiteral("CREATE TABLE NOVRA_VEN.%1 (ID NUMBER(10) PRIMARY KEY, A NUMBER(10), B NUMBER(10), C NUMBER(10), D VARCHAR2(10))")
                   .arg(QLatin1String(tabela)));
        s.runServerScript(QStringLiteral("INSERT INTO novra_ven.%1 SELECT g, CASE WHEN g %% 7 = 0 THEN NULL ELSE g %% 5 END, "
                                         "CASE WHEN g %% 11 = 0 THEN NULL ELSE g %% 9 END, g %% 100, "
                                         "CASE WHEN g %% 3 = 0 THEN NULL ELSE 'd' || (g %% 4) END FROM generate_series(1, 600) g")
                              .arg(QString::fromLatin1(tabela).toLower())
                              .replace(QStringLiteral("%%"), QStringLiteral("%")));
    }
    const QString sql = QStringLiteral(
        "SELECT X.ID, X.A, X.B, X.D, CASE WHEN :F = 1 THEN 'sim' ELSE 'nao' END MARCA\n"
        "  FROM NOVRA_VEN.DOBRA X\n"
        " WHERE (:A IS NULL OR X.A = :A)\n"
        "   AND (:B IS NOT NULL AND X.B > :B OR :B IS NULL)\n"
        "   AND (:F = 1 OR X.C < 50)\n"
        "   AND (:G <> 0 OR X.A IS NULL OR NOT EXISTS (SELECT 1 FROM NOVRA_VEN.DOBRA Y WHERE Y.ID = X.ID + 1 AND Y.B = X.B))\n"
        "   AND (:T IS NULL OR X.D = :T)\n"
        " ORDER BY X.C DESC, X.ID");
    const QStringList nomes{"A", "B", "F", "G", "T"};
    const QString ref = referencia(sql, nomes);
    ASSERT_NE(ref, sql);
    ASSERT_FALSE(ref.contains(QLatin1String(":F = 1")));
    const QVariant nulo;
    const QList<QVariant> as{nulo, 3}, bs{nulo, 5}, fs{nulo, 0, 1}, gs{nulo, 0, 2}, ts{nulo, QStringLiteral("d1"), QString()};
    int comLinhas = 0, padroes = 0;
    for (const QVariant &a : as)
        for (const QVariant &b : bs)
            for (const QVariant &f : fs)
                for (const QVariant &g : gs)
                    for (const QVariant &t : ts) {
                        const db::ParamList binds{{"A", a}, {"B", b}, {"F", f}, {"G", g}, {"T", t}};
                        SCOPED_TRACE(QStringLiteral("A=%1 B=%2 F=%3 G=%4 T=%5")
                                         .arg(a.toString(), b.toString(), f.toString(), g.toString(), t.toString())
                                         .toStdString());
                        const Linhas esperado = linhas(s, ref, binds);
                        for (int run = 0; run < 3; ++run)
                            ASSERT_EQ(linhas(s, sql, binds), esperado) << run;
                        comLinhas += esperado.empty() ? 0 : 1;
                        ++padroes;
                    }
    EXPECT_EQ(padroes, 108);
    EXPECT_GT(comLinhas, 50);  // the patterns read rows, not only empty results
    // The server kept one statement per pattern of outcomes, each carrying only its filters in use.
    const int dobrados = s.scalar(QStringLiteral("select count(*) from pg_prepared_statements where statement like '%NOVRA_VEN.DOBRA X%' "
                                                 "and statement like '%(true OR X.A = $%'"))
                             .toInt();
    EXPECT_GT(dobrados, 1);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from pg_prepared_statements where statement like '%(($%) IS NULL%' "
                                      "and (statement like '%true%' or statement like '%false%')"))
                  .toInt(),
              0);

    // A batch in a transaction whose lists change their pattern of Nulls midway: each list
    // writes what the reference writes, with the same count.
    const QString escrita = QStringLiteral("UPDATE NOVRA_VEN.%1 SET C = NVL(:V, C) + 1000, D = :T WHERE ID = :I AND (:M IS NULL OR A = :M) "
                                           "AND (:Q = 1 OR B IS NOT NULL)");
    std::vector<db::ParamList> listas;
    for (int i = 1; i <= 240; ++i)
        listas.push_back({{"V", i % 4 == 0 ? nulo : QVariant(i)},
                          {"T", i % 6 == 0 ? nulo : QVariant(QStringLiteral("t%1").arg(i))},
                          {"I", i},
                          {"M", (i / 30) % 2 ? nulo : QVariant(i % 5)},
                          {"Q", (i / 50) % 2 ? 1 : 0}});
    s.startTransaction();
    std::vector<int> cada, cadaRef;
    const int total = s.executeBatch(escrita.arg(QStringLiteral("DOBRA")), listas, &cada);
    const int totalRef = s.executeBatch(referencia(escrita.arg(QStringLiteral("DOBRA_REF")), {"V", "T", "M", "Q"}), listas, &cadaRef);
    s.commit();
    EXPECT_EQ(cada, cadaRef);
    EXPECT_EQ(total, totalRef);
    EXPECT_GT(total, 60);
    EXPECT_LT(total, 240);
    const QString conteudo = QStringLiteral("SELECT ID, A, B, C, D FROM NOVRA_VEN.%1 ORDER BY ID");
    EXPECT_EQ(linhas(s, conteudo.arg(QStringLiteral("DOBRA")), {}), linhas(s, conteudo.arg(QStringLiteral("DOBRA_REF")), {}));
}

// The order list of the order entry screen on the demo rows, by each of its flags, over the
// whole history and a day: the rows of the reference, value by value and in order.
TEST_F(FoldedBindsServer, TheOrderListOfTheDemoGivesTheRowsOfItsReferenceByEachFlag)
{
    PgTestDatabase db(PgTestDatabase::Content::SchemaAndDemo);
    pg::Session &s = db.owner();
    const QString usuario = s.scalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
    // The list shows the orders its user's employee may see: the demo's first employee is this user.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = USER")).toInt() == 0)
        s.exec(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET USERNAME = :U WHERE ID_FUNCIONARIO = (SELECT MIN(ID_FUNCIONARIO) FROM NOVRA_RH.FUNCIONARIO)"),
               {{"U", usuario}});
    s.exec(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1 WHERE USERNAME = USER"));
    QString sql = digitacao_pedido_sql::principal();
    sql.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(0));
    const QString ref = referencia(sql, {"SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA"});
    ASSERT_NE(ref, sql);
    const QDate dia = s.scalar(QStringLiteral("SELECT MAX(DATA_EMISSAO) FROM NOVRA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1")).toDate();
    ASSERT_TRUE(dia.isValid());
    int total = 0;
    for (const auto &[inicio, fim] : {std::pair{QDate(1990, 1, 1), QDate(2100, 1, 1)}, std::pair{dia, dia}})
        for (const double somente : {0.0, 1.0})
            for (const double consulta : {0.0, 1.0}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(inicio.toString(Qt::ISODate)).arg(somente).arg(consulta).toStdString());
                const db::ParamList binds{{"SOMENTE_AGUARDANDO_LIBERACAO", somente}, {"REGIAO_VENDA", 0.0}, {"CODIGO_EQUIPE_VENDA", 0.0},
                                          {"CONSULTA", consulta}, {"CODIGO_EMPRESA", 1.0}, {"DATA", inicio}, {"DATA_FINAL", fim}};
                const db::ExecResult esperado = s.execute(ref, binds);
                for (int run = 0; run < 3; ++run) {
                    const db::ExecResult r = s.execute(sql, binds);
                    ASSERT_EQ(r.result.columns.size(), esperado.result.columns.size());
                    for (size_t c = 0; c < r.result.columns.size(); ++c)
                        ASSERT_EQ(r.result.columns[c].name, esperado.result.columns[c].name);
                    ASSERT_EQ(r.result.rows, esperado.result.rows) << run;
                }
                total += int(esperado.result.rows.size());
            }
    EXPECT_GT(total, 8);
}

}  // namespace
