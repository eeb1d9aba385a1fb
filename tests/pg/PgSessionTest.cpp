#include "DialectCases.h"
#include "PgServer.h"

#include "db/DatabaseError.h"
#include "db/Database.h"
#include "db/Query.h"
#include "oracle/Session.h"
#include "pg/Dialect.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <gtest/gtest.h>

namespace {

// The server's plan of a statement in its own SQL, with each step's expressions written out.
QString verbosePlan(pg::Session &s, const char *pgSql)
{
    s.runServerScript(QStringLiteral(R"(
CREATE OR REPLACE FUNCTION public.verbose_plan(q text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE line text; plan text := '';
BEGIN
  FOR line IN EXECUTE 'EXPLAIN (VERBOSE) ' || q LOOP
    plan := plan || line || E'\n';
  END LOOP;
  RETURN plan;
END $$;
)"));
    return s.scalar(QStringLiteral("SELECT PUBLIC.VERBOSE_PLAN(:Q) FROM DUAL"), {{QStringLiteral("Q"), QString::fromUtf8(pgSql)}}).toString();
}

class PgDialect : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        db = std::make_unique<PgTestDatabase>();
        for (const QString &sql : dialectFixture())
            db->owner().exec(sql);
    }
    pg::Session &s() { return db->owner(); }
    std::unique_ptr<PgTestDatabase> db;
};

TEST_F(PgDialect, TableOfSqlTextsGivesWhatTheEmbeddedServerGives)
{
    const QDate today = s().scalar(QStringLiteral("select sysdate from dual")).toDateTime().date();
    for (const DialectCase &c : dialectCases(today, s().userName())) {
        SCOPED_TRACE(c.sql);
        try {
            expectValue(s().scalar(QString::fromUtf8(c.sql)), c.expected);
        } catch (const Exception &e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
    }
}

// A session plans its statements without compiling them to machine code: the lists' wide
// statements would pay that compilation on every open.
TEST_F(PgDialect, SessionsRunStatementsWithoutCompilingThem)
{
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT current_setting('jit') FROM DUAL")).toString(), QStringLiteral("off"));
}

TEST_F(PgDialect, DatesNumbersAndTextsComeBackTypedAndBindsGoInTyped)
{
    const db::ExecResult r = s().exec(QStringLiteral("select data_emissao, sysdate \"Data\", trunc(sysdate) d2, valor, cliente from novra_ven.pedido where numero = 1"));
    ASSERT_EQ(r.result.rows.size(), 1u);
    EXPECT_EQ(r.result.columns[0].name, QStringLiteral("DATA_EMISSAO"));
    EXPECT_EQ(r.result.columns[0].type, db::FieldType::DateTime);
    EXPECT_EQ(r.result.columns[1].name, QStringLiteral("Data"));
    EXPECT_EQ(r.result.columns[1].type, db::FieldType::DateTime);
    EXPECT_EQ(r.result.columns[2].type, db::FieldType::DateTime);
    EXPECT_EQ(r.result.columns[3].type, db::FieldType::Float);
    EXPECT_EQ(r.result.columns[4].type, db::FieldType::String);
    EXPECT_EQ(r.result.columns[4].size, 40);
    EXPECT_EQ(r.result.rows[0][0].toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    EXPECT_DOUBLE_EQ(r.result.rows[0][3].toDouble(), 100.5);

    const auto count = [&](const QVariantMap &binds) {
        return s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where data_emissao between :ini and :fim"), binds).toInt();
    };
    EXPECT_EQ(count({{QStringLiteral("ini"), QDateTime(QDate(2026, 12, 15), QTime(0, 0))}, {QStringLiteral("fim"), QDateTime(QDate(2026, 12, 16), QTime(0, 0))}}), 1);
    EXPECT_EQ(count({{QStringLiteral("ini"), QDateTime(QDate(2026, 12, 15), QTime(10, 31))}, {QStringLiteral("fim"), QDateTime(QDate(2026, 12, 16), QTime(0, 0))}}), 0);
    // The empty text binds as Null, a bind used twice is one value.
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, cliente, valor) values (:n, :c, :n * 2)"),
             {{QStringLiteral("n"), 3}, {QStringLiteral("c"), QString()}});
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where cliente is null and valor = 6")).toInt(), 1);
    EXPECT_THROW(s().exec(QStringLiteral("select :falta from dual")), EDatabaseError);
    // A double binds as the number it shows, so it equals the same value stored in a NUMBER column.
    s().exec(QStringLiteral("update novra_ven.pedido set valor = 1.1 where numero = 3"));
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where valor = :v"), {{QStringLiteral("v"), 1.1}}).toInt(), 1);
    // A quote in a bind stays a value.
    s().exec(QStringLiteral("update novra_ven.pedido set cliente = :c where numero = 3"), {{QStringLiteral("c"), QStringLiteral("x'); drop table novra_ven.pedido; --")}});
    EXPECT_EQ(s().scalar(QStringLiteral("select cliente from novra_ven.pedido where numero = 3")).toString(), QStringLiteral("x'); drop table novra_ven.pedido; --"));
}

TEST_F(PgDialect, DayNumbersBoundWhereDatesGoArriveAsThoseDays)
{
    // The server routines bind the embedded server's day numbers for DATE columns.
    const double day = sys::dateTimeToDays(QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    s().startTransaction();
    for (int i = 0; i < 2; ++i)  // the second run takes the places the first found
        s().exec(QStringLiteral("update novra_ven.pedido set data_emissao = :d, valor = :v where numero = :n"),
                 {{QStringLiteral("d"), day + 0.5}, {QStringLiteral("v"), 7.5}, {QStringLiteral("n"), 1}});
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, data_emissao) values (:n, :d)"), {{QStringLiteral("n"), 8}, {QStringLiteral("d"), day}});
    s().commit();
    EXPECT_EQ(s().scalar(QStringLiteral("select data_emissao from novra_ven.pedido where numero = 1")).toDateTime(), QDateTime(QDate(2026, 12, 20), QTime(12, 0)));
    EXPECT_EQ(s().scalar(QStringLiteral("select valor from novra_ven.pedido where numero = 1")).toDouble(), 7.5);
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where trunc(data_emissao) = :d"), {{QStringLiteral("d"), day}}).toInt(), 2);
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where numero = :n"), {{QStringLiteral("n"), 8}}).toInt(), 1);
    // The binds of an INSERT ... SELECT list take the columns' types: a Null, a text holding a
    // number, a day number, inside a transaction as the routines run them.
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, valor, data_emissao) select :n, :v, :d from dual union all select :n + 1, :nada, :d from dual"),
             {{QStringLiteral("n"), 20}, {QStringLiteral("v"), QStringLiteral("2.5")}, {QStringLiteral("d"), day}, {QStringLiteral("nada"), QVariant()}});
    s().commit();
    EXPECT_EQ(s().scalar(QStringLiteral("select sum(valor) from novra_ven.pedido where numero in (20, 21) and data_emissao = :d"), {{QStringLiteral("d"), QDateTime(QDate(2026, 12, 20), QTime(0, 0))}}).toDouble(), 2.5);
}

// ":X IS NULL OR C = :X" with a Null: the server cannot type the first place, Oracle can.
TEST_F(PgDialect, ABindTestedWithIsNullTakesTheTypeOfItsOtherPlaces)
{
    const int all = s().scalar(QStringLiteral("select count(*) from novra_ven.pedido")).toInt();
    ASSERT_GT(all, 1);
    const QString one = QStringLiteral("select count(*) from novra_ven.pedido where (:n is null or numero = :n)");
    const QString two = QStringLiteral("select count(*) from novra_ven.pedido where (:n is null or numero = :n) and (:c is null or cliente = :c)");
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, cliente) values (40, 'quarenta')"));
    for (int run = 0; run < 2; ++run) {  // the second run takes the places the first found
        SCOPED_TRACE(run);
        EXPECT_EQ(s().scalar(one, {{QStringLiteral("n"), QVariant()}}).toInt(), all + 1);
        EXPECT_EQ(s().scalar(one, {{QStringLiteral("n"), 40}}).toInt(), 1);
        EXPECT_EQ(s().scalar(one, {{QStringLiteral("n"), QStringLiteral("40")}}).toInt(), 1);
        EXPECT_EQ(s().scalar(two, {{QStringLiteral("n"), QVariant()}, {QStringLiteral("c"), QStringLiteral("quarenta")}}).toInt(), 1);
        EXPECT_EQ(s().scalar(two, {{QStringLiteral("n"), QVariant()}, {QStringLiteral("c"), QVariant()}}).toInt(), all + 1);
        // A bind with no other place is a text.
        EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from dual where :t is null"), {{QStringLiteral("t"), QVariant()}}).toInt(), 1);
        EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from dual where :t is null"), {{QStringLiteral("t"), QStringLiteral("x")}}).toInt(), 0);
    }
    // Finding the types left the transaction as it was.
    s().commit();
    EXPECT_EQ(s().scalar(QStringLiteral("select cliente from novra_ven.pedido where numero = 40")).toString(), QStringLiteral("quarenta"));
}

// The server has no database links: a statement over one answers as a link that does not exist.
TEST_F(PgDialect, AStatementOverADatabaseLinkFindsNoLink)
{
    for (const char *sql : {"select count(*) from novra_ven.pedido@MASTER", "select p.cliente from novra_ven.pedido@master p, dual"}) {
        SCOPED_TRACE(sql);
        try {
            s().exec(QString::fromLatin1(sql));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), 2019);
        }
    }
    // An @ inside a text is no link.
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where cliente <> 'a@b'")).toInt(), 2);
}

// A text bind that fills a VARCHAR2 column of an INSERT ... SELECT and is compared elsewhere.
TEST_F(PgDialect, ATextBindOfAnInsertSelectIsOneTextInEveryPlace)
{
    for (int run = 0; run < 2; ++run) {  // the second run takes the places the first found
        SCOPED_TRACE(run);
        s().exec(QStringLiteral("insert into novra_ven.pedido (numero, cliente, valor) select :n, :c, decode(:c, 'P', 1, 2) from dual"),
                 {{QStringLiteral("n"), 50 + run}, {QStringLiteral("c"), run ? QStringLiteral("Q") : QStringLiteral("P")}});
        EXPECT_EQ(s().scalar(QStringLiteral("select valor from novra_ven.pedido where numero = :n"), {{QStringLiteral("n"), 50 + run}}).toDouble(), run ? 2.0 : 1.0);
    }
}

// TRUNC(:D) with :D Null: the server cannot choose TRUNC's form, Oracle takes the bind's own type.
TEST_F(PgDialect, ANullBindLeavingAFunctionsFormOpenTakesTheFormItsPlaceWants)
{
    s().startTransaction();
    for (int run = 0; run < 2; ++run) {  // the second run takes the places the first found
        SCOPED_TRACE(run);
        s().exec(QStringLiteral("update novra_ven.pedido set data_emissao = trunc(:d), valor = trunc(:v) where numero = 1"),
                 {{QStringLiteral("d"), QVariant()}, {QStringLiteral("v"), QVariant()}});
        EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where numero = 1 and data_emissao is null and valor is null")).toInt(), 1);
        s().exec(QStringLiteral("update novra_ven.pedido set data_emissao = trunc(:d), valor = trunc(:v) where numero = 1"),
                 {{QStringLiteral("d"), QDateTime(QDate(2026, 12, 20), QTime(15, 30))}, {QStringLiteral("v"), 7.9}});
        EXPECT_EQ(s().scalar(QStringLiteral("select data_emissao from novra_ven.pedido where numero = 1")).toDateTime(), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
        EXPECT_EQ(s().scalar(QStringLiteral("select valor from novra_ven.pedido where numero = 1")).toDouble(), 7.0);
        EXPECT_TRUE(s().scalar(QStringLiteral("select trunc(:d) - trunc(sysdate) from dual"), {{QStringLiteral("d"), QVariant()}}).isNull());
    }
    s().commit();
}

TEST_F(PgDialect, NumbersJoinedByConcatenationShowAsOracleShowsThem)
{
    // A NUMBER(15,2) column holds 100.50 on PostgreSQL; Oracle's || shows 100.5.
    EXPECT_EQ(s().scalar(QStringLiteral("select valor || '/' || numero || '/' || cliente || :t || 2.500 from novra_ven.pedido where numero = 1"),
                         {{QStringLiteral("t"), QStringLiteral("-")}}).toString(),
              QStringLiteral("100.5/1/Açougue São João-2.5"));
    EXPECT_EQ(s().scalar(QStringLiteral("select round(valor, 0) || 'x' || :n from novra_ven.pedido where numero = 2"), {{QStringLiteral("n"), 1.25}}).toString(),
              QStringLiteral("3x1.25"));
}

// A bound number is the value it shows: stored from a bind it equals the same decimal written in
// the statement, and a bind finds the row holding that decimal; a double's decimal is the shortest
// that reads back as the same double (so 2^60 is 1152921504606847000, not its binary value
// 1152921504606846976). A double that is no number is refused.
TEST_F(PgDialect, BoundNumbersAreTheDecimalsTheyShow)
{
    struct Numero {
        QVariant valor;
        const char *decimal;  // as a NUMBER column holds it
    };
    const std::vector<Numero> numeros = {
        {1.1, "1.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.675, "-2.675"},
        {100.0, "100"},
        {-0.0, "0"},
        {1e-4, "0.0001"},
        {1.5e-7, "0.00000015"},
        {123456789012.35, "123456789012.35"},
        {1e21, "1000000000000000000000"},
        {std::ldexp(1.0, 60), "1152921504606847000"},
        {-std::ldexp(1.0, 60), "-1152921504606847000"},
        {9007199254740993.0, "9007199254740992"},  // 2^53 + 1 is no double: the nearest one
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E308"},
        {0, "0"},
        {-1, "-1"},
        {2147483647, "2147483647"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {std::numeric_limits<quint64>::max(), "18446744073709551615"},
        {true, "1"},
        {12.34, "12.34"},
        {-0.05, "-0.05"},
        {123456.7, "123456.7"},
        {1e-6, "0.000001"},
        {999999999.999999, "999999999.999999"},
        {1234567.1234567, "1234567.1234567"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1000000000000000"},
        {-123456789012345.0, "-123456789012345"},
    };
    s().exec(QStringLiteral("CREATE TABLE NOVRA_VEN.NUMERO_GUARDADO (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER)"));
    int id = 0;
    for (const Numero &n : numeros) {
        SCOPED_TRACE(n.decimal);
        if (n.valor.typeId() == QMetaType::Double) {  // the table itself: the decimal reads as the double
            ASSERT_EQ(std::strtod(n.decimal, nullptr), n.valor.toDouble());
        }
        const int escrito = ++id, guardado = ++id;
        s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.NUMERO_GUARDADO (ID, VALOR) VALUES (:ID, :V)"), {{QStringLiteral("ID"), escrito}, {QStringLiteral("V"), n.valor}});
        s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.NUMERO_GUARDADO (ID, VALOR) VALUES (%1, %2)").arg(guardado).arg(QLatin1String(n.decimal)));
        EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.NUMERO_GUARDADO A, NOVRA_VEN.NUMERO_GUARDADO B "
                                            "WHERE A.ID = :A AND B.ID = :B AND A.VALOR = B.VALOR"),
                             {{QStringLiteral("A"), escrito}, {QStringLiteral("B"), guardado}})
                      .toInt(),
                  1);
        EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.NUMERO_GUARDADO WHERE VALOR = :V AND ID IN (:A, :B)"),
                             {{QStringLiteral("V"), n.valor}, {QStringLiteral("A"), escrito}, {QStringLiteral("B"), guardado}})
                      .toInt(),
                  2);
    }
    for (const double nenhum : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        try {
            s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.NUMERO_GUARDADO (ID, VALOR) VALUES (:ID, :V)"), {{QStringLiteral("ID"), ++id}, {QStringLiteral("V"), nenhum}});
            ADD_FAILURE() << nenhum << " stored";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), 1426) << nenhum;
        }
    }
    // A number past its column's precision is refused, not cut.
    try {
        s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.NUMERO_GUARDADO (ID, VALOR) VALUES (:ID, 0)"), {{QStringLiteral("ID"), 1e10}});
        ADD_FAILURE() << "1e10 stored in NUMBER(10)";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1438);
    }
}

// A transaction the server aborted (a failed script the caller went on from) is answered by the
// server's COMMIT with a rollback and no error: the commit says its work is lost, and the session
// goes on with a transaction of its own after it.
TEST_F(PgDialect, ACommitOfATransactionTheServerAbortedIsRefusedNotReportedDone)
{
    const int antes = s().scalar(QStringLiteral("select count(*) from novra_ven.pedido")).toInt();
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero) values (:n)"), {{QStringLiteral("n"), 901}});
    EXPECT_THROW(s().runServerScript(QStringLiteral("SELECT 1 FROM ora.tabela_que_nao_existe")), EDatabaseError);
    try {
        s().commit();
        ADD_FAILURE() << "the commit of an aborted transaction reported done";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 2091);
    }
    EXPECT_FALSE(s().inTransaction());
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido")).toInt(), antes);
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero) values (:n)"), {{QStringLiteral("n"), 902}});
    s().commit();
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido")).toInt(), antes + 1);
}

// Oracle shows unquoted names in upper case and quoted ones as written (the JSON a webhook
// posts takes its keys from them).
TEST_F(PgDialect, ColumnNamesAreUpperCaseUnlessQuoted)
{
    const db::ExecResult r = s().exec(QStringLiteral("select numero, cliente \"nome_cliente\", valor \"Valor\", 1 um from novra_ven.pedido where numero = 1"));
    QStringList names;
    for (const auto &c : r.result.columns)
        names << c.name;
    EXPECT_EQ(names, (QStringList{"NUMERO", "nome_cliente", "Valor", "UM"}));
}

TEST_F(PgDialect, SysdateFollowsTheServerClockTheTestsMove)
{
    const auto ahead = [&] {
        return QDateTime::currentDateTime().secsTo(s().scalar(QStringLiteral("select sysdate from dual")).toDateTime());
    };
    oracle::setServerClockOffset(3 * 3600);
    EXPECT_NEAR(double(ahead()), 3 * 3600.0, 2);
    // A rollback takes the session's settings back: the offset is sent again.
    s().startTransaction();
    oracle::setServerClockOffset(-3600);
    EXPECT_NEAR(double(ahead()), -3600.0, 2);
    s().rollback();
    EXPECT_NEAR(double(ahead()), -3600.0, 2);
    oracle::setServerClockOffset(0);
    EXPECT_NEAR(double(ahead()), 0.0, 2);
    // As on Oracle, each statement reads the clock again, also inside a long transaction.
    s().startTransaction();
    const QDateTime first = s().scalar(QStringLiteral("select sysdate from dual")).toDateTime();
    QThread::msleep(1100);
    EXPECT_GT(s().scalar(QStringLiteral("select sysdate from dual")).toDateTime(), first);
    s().rollback();
}

// TRUNC of a date is written into the statement whatever its argument (TRUNC(SYSDATE) was a
// function call per row, ten times the truncation's cost) and gives the days its former text
// gave, kept here as the reference, for every format over two centuries of hours.
TEST_F(PgDialect, TruncOfADateIsWrittenIntoTheStatementAndGivesTheFormerDays)
{
    s().runServerScript(QStringLiteral(R"(
CREATE FUNCTION public.trunc_former(d timestamp, f text DEFAULT 'DD') RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(f)
    WHEN 'YYYY' THEN date_trunc('year', d) WHEN 'YEAR' THEN date_trunc('year', d) WHEN 'Y' THEN date_trunc('year', d) WHEN 'YY' THEN date_trunc('year', d)
    WHEN 'Q' THEN date_trunc('quarter', d)
    WHEN 'MM' THEN date_trunc('month', d) WHEN 'MON' THEN date_trunc('month', d) WHEN 'MONTH' THEN date_trunc('month', d)
    WHEN 'IW' THEN date_trunc('week', d)
    WHEN 'D' THEN date_trunc('day', d) OPERATOR(pg_catalog.-) extract(dow FROM d)::int * interval '1 day'
    WHEN 'DAY' THEN date_trunc('day', d) OPERATOR(pg_catalog.-) extract(dow FROM d)::int * interval '1 day'
    WHEN 'HH' THEN date_trunc('hour', d) WHEN 'HH24' THEN date_trunc('hour', d)
    WHEN 'MI' THEN date_trunc('minute', d)
    ELSE date_trunc('day', d) END::timestamp(0) $$;
CREATE VIEW public.trunc_cases AS
  SELECT d, f FROM (SELECT timestamp '1950-01-01 13:45:59' + g * interval '37 hours 7 seconds' AS d FROM generate_series(0, 47000) g
                    UNION ALL SELECT timestamp '0001-01-01 10:00' UNION ALL SELECT timestamp '9999-12-31 23:59:59' UNION ALL SELECT NULL) x,
       (VALUES ('YYYY'), ('year'), ('Y'), ('YY'), ('Q'), ('MM'), ('MON'), ('month'), ('IW'), ('D'), ('DAY'), ('day'),
               ('HH'), ('HH24'), ('MI'), ('DD'), ('J'), (NULL)) v(f);
)"));
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TRUNC_CASES")).toInt(), 47004 * 18);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TRUNC_CASES WHERE TRUNC(D, F) IS DISTINCT FROM PUBLIC.TRUNC_FORMER(D, F)")).toInt(), 0);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TRUNC_CASES WHERE F IS NULL AND TRUNC(D) IS DISTINCT FROM PUBLIC.TRUNC_FORMER(D)")).toInt(), 0);
    // A Sunday and the Saturday before it, by hand.
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT TO_CHAR(TRUNC(TO_DATE('03/01/2027 18:30', 'DD/MM/YYYY HH24:MI'), 'D'), 'DD/MM/YYYY HH24:MI') FROM DUAL")).toString(),
              QStringLiteral("03/01/2027 00:00"));
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT TO_CHAR(TRUNC(TO_DATE('02/01/2027 18:30', 'DD/MM/YYYY HH24:MI'), 'D'), 'DD/MM/YYYY HH24:MI') FROM DUAL")).toString(),
              QStringLiteral("27/12/2026 00:00"));
    const QString plan = verbosePlan(s(), "SELECT ora.trunc(ora.ora_sysdate()), ora.trunc(ora.ora_sysdate() - g, 'MM') FROM generate_series(1, 3) g");
    EXPECT_TRUE(plan.contains(QLatin1String("date_trunc('day'"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QLatin1String("date_trunc('month'"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("(^|[^_])trunc\\(")))) << plan.toStdString();
}

// ROUND, TRUNC and TO_CHAR of a number are written into the statement whatever their value (a
// sum, a subquery: each was a function call per row), give what their former texts, kept here,
// gave, and refuse a value past a NUMBER's range with Oracle's error.
TEST_F(PgDialect, NumbersRoundedCutAndShownAreWrittenIntoTheStatementAndGiveTheFormerValues)
{
    s().runServerScript(QStringLiteral(R"(
CREATE FUNCTION public.number_in_range_former(v numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF abs(v) >= 1e126 THEN RAISE EXCEPTION 'ORA-01426: numeric overflow'; END IF;
  RETURN v;
END $$;
CREATE FUNCTION public.round_former(v numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.round(CASE WHEN abs(v) < 1e126 THEN v ELSE public.number_in_range_former(v) END,
                          (CASE WHEN n > 1000 THEN 1000 WHEN n < -1000 THEN -1000 ELSE pg_catalog.trunc(n) END)::integer) $$;
CREATE FUNCTION public.trunc_former(v numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT pg_catalog.trunc(public.number_in_range_former(v), GREATEST(LEAST(pg_catalog.trunc(n), 1000), -1000)::integer) $$;
CREATE FUNCTION public.to_char_former(v numeric, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT ora.number_model_text(pg_catalog.to_char(CASE WHEN abs(v) < 1e126 THEN v ELSE public.number_in_range_former(v) END, f), f) $$;
CREATE VIEW public.number_cases AS
  SELECT v, n, f FROM (SELECT (g * 7919 % 200003 - 100001) / pg_catalog.power(10::numeric, g % 9) AS v FROM generate_series(0, 4000) g
                       UNION ALL VALUES (0.5), (-0.5), (1.005), (-2.5), (9.99999999999999999999e125), (NULL)) x,
       (VALUES (0), (2), (-2), (3.7), (-1.2), (1001), (-1001), (NULL)) d(n),
       (VALUES ('999G990D00'), ('FM9990.00'), ('99')) m(f);
)"));
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.NUMBER_CASES")).toInt(), 4007 * 8 * 3);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.NUMBER_CASES WHERE ROUND(V, N) IS DISTINCT FROM PUBLIC.ROUND_FORMER(V, N)"
                                        " OR TRUNC(V, N) IS DISTINCT FROM PUBLIC.TRUNC_FORMER(V, N)"
                                        " OR TO_CHAR(V, F) IS DISTINCT FROM PUBLIC.TO_CHAR_FORMER(V, F)"))
                  .toInt(),
              0);
    // By hand: half away from zero, cut toward zero, a Null count of digits.
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT ROUND(-2.5) || ' ' || ROUND(1.005, 2) || ' ' || TRUNC(-7.89, 1) || ' ' || NVL(TO_CHAR(TRUNC(5.5, NULL)), 'nulo') FROM DUAL")).toString(),
              QStringLiteral("-3 1,01 -7,8 nulo").replace(QLatin1Char(','), s().scalar(QStringLiteral("SELECT TO_CHAR(0.5) FROM DUAL")).toString().at(0)));
    for (const char *sql : {"SELECT ROUND(1e125 * 20, 2) FROM DUAL", "SELECT TRUNC(-1e125 * 20, 2) FROM DUAL", "SELECT TO_CHAR(1e125 * 20, '99') FROM DUAL"}) {
        SCOPED_TRACE(sql);
        try {
            s().scalar(QString::fromLatin1(sql));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), 1426);
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("ORA-01426: numeric overflow"))) << e.Message().toStdString();
        }
    }
    const QString plan = verbosePlan(s(), "SELECT ora.round((SELECT sum(h) FROM generate_series(1, g) h) * 1.5 + g * 2 - g / 3 + g * g * g, 2),"
                                          " ora.trunc((SELECT sum(h) FROM generate_series(1, g) h) * 1.5, 1),"
                                          " ora.to_char((SELECT sum(h) FROM generate_series(1, g) h) * 1.5, 'FM9990.00'),"
                                          " ora.to_char((SELECT sum(h) FROM generate_series(1, g) h) * 1.5, 'FM9999.') FROM generate_series(1, 3) g");
    EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("(^|[^_.])(round|trunc|to_char|number_final_point)\\(")))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QLatin1String("pg_catalog.round("))) << plan.toStdString();
}

// A number shown with a literal model of digits and a point goes to PostgreSQL's own TO_CHAR
// and gives what ora.to_char's former text, kept here, gives, for every model the module writes
// of that kind and some it does not: values at each model's width and its rounding halves, both
// signs, under one, nought, Null, integers and floats; other models keep ora.to_char.
TEST_F(PgDialect, NumbersShownWithAFixedModelGiveTheFormerTexts)
{
    s().runServerScript(QStringLiteral(R"(
CREATE FUNCTION public.to_char_former(v numeric, f text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT ora.number_model_text(pg_catalog.to_char(v::ora.number_range, f), f) $$;
CREATE TABLE public.fixed_cases (v numeric, i integer, d double precision);
INSERT INTO public.fixed_cases (v) SELECT (g * 7919 % 200003 - 100001) / pg_catalog.power(10::numeric, g % 11) FROM generate_series(0, 3000) g;
INSERT INTO public.fixed_cases (v)
  SELECT s * (pg_catalog.power(10::numeric, e) + h) FROM generate_series(0, 16) e, (VALUES (-1), (1)) a(s),
         (VALUES (0), (-0.5), (-0.5000001), (-0.005), (-0.0050001), (-0.00005), (-0.0000500001), (-0.0000000005), (-0.00000000050001)) b(h);
INSERT INTO public.fixed_cases (v) VALUES (0), (0.5), (-0.5), (0.005), (-0.005), (0.004), (-0.004), (0.0001), (-0.0001),
  (9.99999999999999999999e125), (-9.99999999999999999999e125), (NULL);
UPDATE public.fixed_cases SET i = CASE WHEN abs(v) < 2e9 THEN pg_catalog.round(v)::integer END, d = CASE WHEN abs(v) < 1e125 THEN v::double precision END;
)"));
    const int rows = s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.FIXED_CASES")).toInt();
    EXPECT_EQ(rows, 3001 + 17 * 2 * 9 + 12);
    for (const char *model : {"FM999999999999990.00", "FM9999999999990.00", "FM99999999990.0000", "FM999999999990.0000", "FM99990.00", "FM9990.00",
                              "FM999999990.00", "FM9999.0", "FM0.000000000", "FM00", "FM000000", "FM99999999990", "FM9", "990.00", "9999.9",
                              "9999", "09", "00000000", "0", "9", "999999", "FM999999999990D00", "999G990D00", "fm9990.00"}) {
        SCOPED_TRACE(model);
        const QString m = QLatin1Char('\'') + QLatin1String(model) + QLatin1Char('\'');
        const QString differing = QStringLiteral(
            "SELECT COUNT(*) FROM PUBLIC.FIXED_CASES WHERE TO_CHAR(V, %1) IS DISTINCT FROM PUBLIC.TO_CHAR_FORMER(V, %1)"
            " OR TO_CHAR(I, %1) IS DISTINCT FROM PUBLIC.TO_CHAR_FORMER(I, %1) OR TO_CHAR(D, %1) IS DISTINCT FROM PUBLIC.TO_CHAR_FORMER(CAST(D AS NUMBER), %1)");
        EXPECT_EQ(s().scalar(differing.arg(m)).toInt(), 0);
        // Each model meets values too wide for it and values it writes.
        const QString kinds = QStringLiteral("SELECT COUNT(DISTINCT CASE WHEN PUBLIC.TO_CHAR_FORMER(V, %1) LIKE '%#%' THEN 1 ELSE 2 END) FROM PUBLIC.FIXED_CASES WHERE V IS NOT NULL");
        EXPECT_EQ(s().scalar(kinds.arg(m)).toInt(), 2);
    }
    // By hand: rounding half away from zero up to the width, past it, the sign, Null.
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT TO_CHAR(999.994, 'FM990.00') || '|' || TO_CHAR(-999.995, 'FM990.00') || '|' || TO_CHAR(-0.5, '0000')"
                                        " || '|' || TO_CHAR(0.5, 'FM0') || '|' || NVL(TO_CHAR(NULL, 'FM990.00'), 'nulo') FROM DUAL"))
                  .toString(),
              QStringLiteral("999.99|########|-0001|1|nulo"));
    try {
        s().scalar(QStringLiteral("SELECT TO_CHAR(-1e125 * 20, 'FM9990.00') FROM DUAL"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1426) << e.Message().toStdString();
    }
    // A column without a name of its own keeps the one the server gives any TO_CHAR.
    const auto columnName = [&](const char *model) {
        return s().exec(QStringLiteral("SELECT TO_CHAR(V, '%1') FROM PUBLIC.FIXED_CASES WHERE V = 0").arg(QLatin1String(model))).result.columns.at(0).name;
    };
    EXPECT_EQ(columnName("FM9990.00"), columnName("FM9990D00"));
    const QString plan = verbosePlan(s(), pg::rewrite(QStringLiteral("SELECT TO_CHAR(V, 'FM9990.00'), TO_CHAR(I, '0000') FROM PUBLIC.FIXED_CASES")).sql.toUtf8().constData());
    EXPECT_TRUE(plan.contains(QLatin1String("pg_catalog.to_char("))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("regexp_replace|translate|(^|[^_.])to_char\\(")))) << plan.toStdString();
}

// REPLACE of a text is written into the statement whatever the text (a TO_CHAR of a sum was a
// function call per row) and gives what its former text, kept here, gave: a Null sought text
// leaves the text, a Null replacement removes what is sought, an empty result is Null.
// A number's own text (TO_CHAR without a model, LPAD of a number, SO_NUMERO of one) drops the
// nought before the point as the former text, kept here, did: every scale, both signs, under one,
// nought, trailing noughts, NaN, Null; and the server runs it without a pattern.
TEST_F(PgDialect, ANumbersOwnTextGivesTheFormerText)
{
    s().runServerScript(QStringLiteral(R"(
CREATE FUNCTION public.number_text_former(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(regexp_replace(trim_scale(v)::text, '^(-?)0\.', '\1.'), '\.$', '') $$;
CREATE TABLE public.text_cases (v numeric);
INSERT INTO public.text_cases SELECT s * (g * 7919 % 200003) / pg_catalog.power(10::numeric, g % 13)
  FROM generate_series(0, 2000) g, (VALUES (-1), (1)) a(s);
INSERT INTO public.text_cases SELECT s * pg_catalog.power(10::numeric, e) FROM generate_series(-40, 40) e, (VALUES (-1), (1)) a(s);
INSERT INTO public.text_cases VALUES (0), (0.000), (-0.0), (1.500), (-1.500), (10.0), (100), (0.5), (-0.5), (0.05), (-0.05), (10.05),
  (-10.05), (100.5), (9.99999999999999999999e125), (-9.99999999999999999999e125), ('NaN'), (NULL);
)"));
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TEXT_CASES")).toInt(), 2001 * 2 + 81 * 2 + 18);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TEXT_CASES WHERE ora.number_text(V) IS DISTINCT FROM PUBLIC.NUMBER_TEXT_FORMER(V)"
                                        " OR LPAD(V, 12, '0') IS DISTINCT FROM ora.lpad(PUBLIC.NUMBER_TEXT_FORMER(V), 12, '0')"))
                  .toInt(),
              0);
    // Values under one in both signs lose their nought, others keep theirs.
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TEXT_CASES WHERE V > -1 AND V < 1 AND V <> 0")).toInt(),
              s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.TEXT_CASES WHERE SUBSTR(ora.number_text(V), 1, 2) IN ('.0', '.1', '.2', '.3', '.4', '.5',"
                                        " '.6', '.7', '.8', '.9') OR SUBSTR(ora.number_text(V), 1, 2) = '-.'"))
                  .toInt());
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT ora.number_text(0.50) || '|' || ora.number_text(-0.050) || '|' || ora.number_text(10.05) || '|' || "
                                        "ora.number_text(-100.0) || '|' || ora.number_text(0.000) || '|' || LPAD(7, 3, '0') || '|' || NVL(ora.number_text(NULL), 'nulo') FROM DUAL"))
                  .toString(),
              QStringLiteral(".5|-.05|10.05|-100|0|007|nulo"));
    const QString plan = verbosePlan(s(), "SELECT ora.lpad(g / 7.0, 12, '0'), ora.to_char(g / 7.0) FROM generate_series(1, 3) g");
    EXPECT_FALSE(plan.contains(QLatin1String("regexp_replace"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("ora\\.(number_text|lpad|to_char)\\(")))) << plan.toStdString();
}

TEST_F(PgDialect, AReplacedTextIsWrittenIntoTheStatementAndGivesTheFormerText)
{
    s().runServerScript(QStringLiteral(R"(
CREATE FUNCTION public.replace_former(s text, f text, r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN f IS NULL THEN s ELSE nullif(pg_catalog.replace(s, f, coalesce(r, '')), '') END $$;
CREATE VIEW public.replace_cases AS
  SELECT s, f, r FROM (VALUES ('1.234.567,89'), ('aaa'), ('a'), (''), (' '), ('abcabc'), (NULL)) a(s),
                      (VALUES ('.'), ('a'), ('aa'), ('abc'), (''), (NULL)) b(f),
                      (VALUES (''), ('x'), ('.'), ('aa'), (NULL)) c(r);
)"));
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.REPLACE_CASES")).toInt(), 7 * 6 * 5);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM PUBLIC.REPLACE_CASES WHERE REPLACE(S, F, R) IS DISTINCT FROM PUBLIC.REPLACE_FORMER(S, F, R)")).toInt(), 0);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT REPLACE('1.234,50', '.', NULL) || '|' || REPLACE('abc', NULL, 'x') || '|' || NVL(REPLACE('aa', 'a', NULL), 'nulo') FROM DUAL")).toString(),
              QStringLiteral("1234,50|abc|nulo"));
    const QString plan = verbosePlan(s(), "SELECT ora.replace(ora.to_char((SELECT sum(h) FROM generate_series(1, g) h) * 1.5, 'FM9990.00'), '.', ',') FROM generate_series(1, 3) g");
    EXPECT_TRUE(plan.contains(QLatin1String("pg_catalog.replace("))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("(^|[^_.])replace\\(")))) << plan.toStdString();
}

TEST_F(PgDialect, SequencesSurviveARollbackAndErrorsKeepOracleCodes)
{
    EXPECT_EQ(s().scalar(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt(), 10);
    s().startTransaction();
    EXPECT_EQ(s().scalar(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt(), 15);
    s().rollback();
    EXPECT_EQ(s().scalar(QStringLiteral("select novra_ven.sq_pedido.currval from dual")).toInt(), 15);
    EXPECT_EQ(s().scalar(QStringLiteral("select novra_ven.sq_pedido.nextval from dual")).toInt(), 20);

    const auto code = [&](const char *sql) {
        try {
            s().exec(QString::fromUtf8(sql));
        } catch (const EDatabaseError &e) {
            return e.ErrorCode();
        }
        return 0;
    };
    s().exec(QStringLiteral("create unique index novra_ven.ix_pedido_numero on novra_ven.pedido (numero)"));
    EXPECT_EQ(code("insert into novra_ven.pedido (numero) values (1)"), 1);
    EXPECT_EQ(code("insert into novra_ven.pedido (cliente) values ('x')"), 1400);
    EXPECT_EQ(code("select * from novra_ven.nao_existe"), 942);
    EXPECT_EQ(code("select coluna_nao_existe from novra_ven.pedido"), 904);
    EXPECT_EQ(code("select 1 / 0 from dual"), 1476);
    EXPECT_EQ(code("insert into novra_ven.pedido (numero, cliente) values (9, 'um nome mais longo que os quarenta caracteres da coluna')"), 12899);
}

// Steps of several sequences taken in one call, as on the embedded server: each one's values in a
// run with its increment, CURRVAL the last; an unknown sequence fails as Oracle's and takes
// nothing from the others, and inside a transaction the work before it stands.
TEST_F(PgDialect, SequenceStepsTakenTogether)
{
    s().exec(QStringLiteral("CREATE SEQUENCE NOVRA_VEN.SQ_PASSO_A START WITH 1000 INCREMENT BY 1000"));
    s().exec(QStringLiteral("CREATE SEQUENCE NOVRA_VEN.SQ_PASSO_B START WITH 7 INCREMENT BY 1"));
    EXPECT_EQ(s().nextVal(QStringLiteral("NOVRA_VEN.SQ_PASSO_A")), 1000);
    const auto v = s().nextVals({{QStringLiteral("NOVRA_VEN.SQ_PASSO_A"), 3}, {QStringLiteral("novra_ven.sq_passo_b"), 2},
                                 {QStringLiteral("NOVRA_VEN.SQ_PASSO_A"), 1}});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].values, (std::vector<double>{2000, 3000, 4000}));
    EXPECT_EQ(v[0].increment, 1000);
    EXPECT_EQ(v[1].values, (std::vector<double>{7, 8}));
    EXPECT_EQ(v[1].increment, 1);
    EXPECT_EQ(v[2].values, (std::vector<double>{5000}));
    EXPECT_EQ(s().currVal(QStringLiteral("NOVRA_VEN.SQ_PASSO_A")), 5000);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT NOVRA_VEN.SQ_PASSO_B.CURRVAL FROM DUAL")).toInt(), 8);

    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, cliente) values (31, 'antes')"));
    try {
        s().nextVals({{QStringLiteral("NOVRA_VEN.SQ_PASSO_A"), 2}, {QStringLiteral("NOVRA_VEN.SQ_NAO_HA"), 1}});
        ADD_FAILURE() << "an unknown sequence was stepped";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 2289) << e.Message().toStdString();
    }
    EXPECT_EQ(s().nextVal(QStringLiteral("NOVRA_VEN.SQ_PASSO_A")), 6000);
    s().commit();
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.pedido where numero = 31")).toInt(), 1);
}

TEST_F(PgDialect, AFailedStatementInATransactionLeavesTheWorkBeforeIt)
{
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, cliente) values (5, 'antes')"));
    EXPECT_THROW(s().exec(QStringLiteral("insert into novra_ven.pedido (cliente) values ('sem número')")), EDatabaseError);
    s().exec(QStringLiteral("insert into novra_ven.pedido (numero, cliente) values (6, 'depois')"));
    // Nothing is seen by another session before the commit.
    auto other = db->connectAdmin();
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from novra_ven.pedido where numero in (5, 6)")).toInt(), 0);
    s().commit();
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from novra_ven.pedido where numero in (5, 6)")).toInt(), 2);
    // Savepoints of a unit nested in a longer one.
    s().startTransaction();
    s().exec(QStringLiteral("delete novra_ven.pedido where numero = 5"));
    s().savepoint(QStringLiteral("Unidade"));
    s().exec(QStringLiteral("delete novra_ven.pedido where numero = 6"));
    s().rollbackToSavepoint(QStringLiteral("Unidade"));
    s().commit();
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from novra_ven.pedido where numero in (5, 6)")).toInt(), 1);
}

TEST_F(PgDialect, PerSessionTablesArePrivateToEachConnection)
{
    s().exec(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE NOVRA_VEN.TMP_SELECAO (ID NUMBER(10), NOME VARCHAR2(20)) ON COMMIT PRESERVE ROWS"));
    auto a = db->connectAdmin();
    auto b = db->connectAdmin();
    a->exec(QStringLiteral("insert into novra_ven.tmp_selecao (id, nome) values (1, 'a')"));
    b->exec(QStringLiteral("insert into novra_ven.tmp_selecao (id, nome) values (2, 'b')"));
    b->exec(QStringLiteral("insert into novra_ven.tmp_selecao (id, nome) values (3, 'b')"));
    EXPECT_EQ(a->scalar(QStringLiteral("select count(*) from novra_ven.tmp_selecao")).toInt(), 1);
    EXPECT_EQ(b->scalar(QStringLiteral("select count(*) from novra_ven.tmp_selecao")).toInt(), 2);
    a->exec(QStringLiteral("delete from novra_ven.tmp_selecao"));
    EXPECT_EQ(b->scalar(QStringLiteral("select count(*) from novra_ven.tmp_selecao")).toInt(), 2);
    const db::ExecResult r = b->exec(QStringLiteral("select * from novra_ven.tmp_selecao order by id"));
    ASSERT_EQ(r.result.columns.size(), 2u);  // the session's number is not one of its columns
    EXPECT_EQ(r.result.columns[1].name, QStringLiteral("NOME"));
}

TEST_F(PgDialect, TheServerRefusesAWrongPasswordAndAWrongRolePassword)
{
    const QString user = db->roleName(QStringLiteral("operador"));
    const QString role = db->roleName(QStringLiteral("novra_user"));
    s().createUser(user, QStringLiteral("certa"));
    s().createRole(role, QStringLiteral("senha do papel"));
    s().grantRole(role, user);
    try {
        pg::Session::connect(db->address(), user, QStringLiteral("errada"));
        ADD_FAILURE() << "wrong password accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1017);
    }
    auto s2 = pg::Session::connect(db->address(), user, QStringLiteral("certa"));
    EXPECT_EQ(s2->scalar(QStringLiteral("select user from dual")).toString(), user.toUpper());
    try {
        s2->exec(QStringLiteral("SET ROLE %1 IDENTIFIED BY \"outra\"").arg(role));
        ADD_FAILURE() << "wrong role password accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1979);
    }
    EXPECT_TRUE(s2->enabledRoles().isEmpty());
    s2->exec(QStringLiteral("SET ROLE %1 IDENTIFIED BY \"senha do papel\"").arg(role));
    EXPECT_EQ(s2->enabledRoles(), QStringList{role.toUpper()});
    // The login stays the user's.
    EXPECT_EQ(s2->scalar(QStringLiteral("select user from dual")).toString(), user.toUpper());
}

// A TDatabase named PgTeste on the test database through the server's driver, as the administrator.
void abreNoServidor(TDatabase &database, const PgTestDatabase &db)
{
    database.SetDatabaseName(QStringLiteral("PgTeste"));
    database.DriverName = QStringLiteral("POSTGRES");
    database.Params.Add(QStringLiteral("SERVER NAME=%1:%2/%3").arg(db.address().host).arg(db.address().port).arg(db.address().database));
    database.Params.Add(QStringLiteral("USER NAME=%1").arg(qEnvironmentVariable("NOVRA_PG_ADMIN", QStringLiteral("novra_admin"))));
    QFile f(qEnvironmentVariable("NOVRA_PG_ADMIN_PASSWORD_FILE"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    database.Params.Add(QStringLiteral("PASSWORD=%1").arg(QString::fromUtf8(f.readAll()).trimmed()));
    database.Open();
}

TEST_F(PgDialect, TDatabaseAndTQueryRunOnTheServerDriver)
{
    TDatabase database;
    ASSERT_NO_FATAL_FAILURE(abreNoServidor(database, *db));
    TQuery q;
    q.SetDatabaseName(database.DatabaseName());
    q.SQL.SetText(QStringLiteral("select numero, cliente, data_emissao from novra_ven.pedido where numero = :numero"));
    q.ParamByName(QStringLiteral("numero"))->SetAsInteger(1);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CLIENTE"))->AsString(), QStringLiteral("Açougue São João"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    q.Close();
    database.Close();
}

// A query's numbers read as the double their decimal text stands for, to the last bit, whether
// short, long, negative, below one or past what a double holds exactly.
TEST_F(PgDialect, NumbersReadThroughAQueryAreTheDoublesOfTheirDecimals)
{
    const char *textos[] = {"0", "-0.5", "7", "1234.125", "0.1", "-7.25", "2.675", "123456789012345", "99999999999999.9",
                            "1234567890123456789", "0.000000000000000123", "123.4500", "-0.000001"};
    QStringList linhas;
    for (const char *t : textos)
        linhas << QStringLiteral("SELECT %1 ORDEM, TO_NUMBER('%2') VALOR FROM DUAL").arg(linhas.size()).arg(QLatin1String(t));
    TDatabase database;
    ASSERT_NO_FATAL_FAILURE(abreNoServidor(database, *db));
    TQuery q;
    q.SetDatabaseName(database.DatabaseName());
    q.SQL.SetText(linhas.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"));
    q.Open();
    for (const char *t : textos) {
        ASSERT_FALSE(q.Eof()) << t;
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), std::strtod(t, nullptr)) << t;
        q.Next();
    }
    q.Close();
    database.Close();
}

}  // namespace
