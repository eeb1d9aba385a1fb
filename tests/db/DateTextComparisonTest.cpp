// A DATE column compared with a text in the session's date format (dd/mm/yyyy, as the host's
// session sets it) reads the text as that date, as Oracle does, on either server: literal or
// bound, on either side, through an alias, in BETWEEN; a text column compared with the same text
// stays a comparison of texts, and a bound date value still compares as a date.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class DateText : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_DATA_TEXTO (ID NUMBER(10) PRIMARY KEY, EMISSAO DATE, "
                                            "ROTULO VARCHAR2(20))")});
        // Each row's day, and its day as a text in the rows' own column.
        for (const Day &d : days)
            c().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_DATA_TEXTO (ID, EMISSAO, ROTULO) VALUES (:ID, :EMISSAO, :ROTULO)"),
                        {{QStringLiteral("ID"), d.id}, {QStringLiteral("EMISSAO"), d.day},
                         {QStringLiteral("ROTULO"), d.day.toString(QStringLiteral("dd/MM/yyyy"))}});
    }
    db::Connection &c() { return database.host().connection(); }
    QString ids(const QString &where, const db::ParamList &params = {})
    {
        QStringList out;
        for (const auto &r : c().execute(QStringLiteral("SELECT T.ID FROM NOVRA.TESTE_DATA_TEXTO T WHERE ") + where
                                             + QStringLiteral(" ORDER BY T.ID"), params).result.rows)
            out << QString::number(r[0].toInt());
        return out.join(QLatin1Char(' '));
    }
    // The ids whose day passes the test, worked out from the rows above.
    template <typename F> QString expected(F keep) const
    {
        QStringList out;
        for (const Day &d : days)
            if (keep(d.day))
                out << QString::number(d.id);
        return out.join(QLatin1Char(' '));
    }

    struct Day {
        int id;
        QDate day;
    };
    const std::vector<Day> days = {{11, QDate(2023, 12, 31)}, {12, QDate(2024, 1, 1)}, {13, QDate(2024, 6, 15)},
                                   {14, QDate(2024, 12, 31)}, {15, QDate(2025, 1, 2)}};
    TestDatabase database;
};

TEST_F(DateText, ATextInTheSessionFormatComparesAsTheDateItWrites)
{
    const QDate jan(2024, 1, 1), jun(2024, 6, 15), dec(2024, 12, 31);
    const QString from2024 = expected([&](QDate d) { return d >= jan; });
    ASSERT_EQ(from2024, QStringLiteral("12 13 14 15"));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO >= '01/01/2024'")), from2024);
    EXPECT_EQ(ids(QStringLiteral("T.EMISSAO >= :D"), {{QStringLiteral("D"), QStringLiteral("01/01/2024")}}), from2024);
    EXPECT_EQ(ids(QStringLiteral("'15/06/2024' > T.EMISSAO")), expected([&](QDate d) { return d < jun; }));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO = :D"), {{QStringLiteral("D"), QStringLiteral("15/06/2024")}}),
              expected([&](QDate d) { return d == jun; }));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO <> '15/06/2024'")), expected([&](QDate d) { return d != jun; }));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO BETWEEN '01/01/2024' AND :ATE"), {{QStringLiteral("ATE"), QStringLiteral("31/12/2024")}}),
              expected([&](QDate d) { return d >= jan && d <= dec; }));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO NOT BETWEEN :DE AND '31/12/2024'"), {{QStringLiteral("DE"), QStringLiteral("01/01/2024")}}),
              expected([&](QDate d) { return d < jan || d > dec; }));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO >= '01/01/2024' AND EMISSAO < :ATE"), {{QStringLiteral("ATE"), QStringLiteral("01/01/2025")}}),
              expected([&](QDate d) { return d.year() == 2024; }));
}

TEST_F(DateText, TextColumnsAndDateValuesKeepTheirOwnComparison)
{
    // A text column compared with the same text: equal texts only, and texts in their order.
    EXPECT_EQ(ids(QStringLiteral("ROTULO = '15/06/2024'")), QStringLiteral("13"));
    EXPECT_EQ(ids(QStringLiteral("ROTULO >= :D"), {{QStringLiteral("D"), QStringLiteral("31/12/2023")}}),
              expected([](QDate d) { return d.toString(QStringLiteral("dd/MM/yyyy")) >= QLatin1String("31/12/2023"); }));
    // A bound date and the date functions as before.
    EXPECT_EQ(ids(QStringLiteral("EMISSAO > :D"), {{QStringLiteral("D"), QDate(2024, 6, 15)}}),
              expected([](QDate d) { return d > QDate(2024, 6, 15); }));
    EXPECT_EQ(ids(QStringLiteral("EMISSAO < TO_DATE('02/01/2024', 'DD/MM/YYYY')")), expected([](QDate d) { return d < QDate(2024, 1, 2); }));
    // An assignment of an UPDATE is not a comparison: the text is stored as it is given.
    c().execute(QStringLiteral("UPDATE NOVRA.TESTE_DATA_TEXTO SET ROTULO = '01/01/2024' WHERE EMISSAO = '31/12/2023'"), {});
    EXPECT_EQ(ids(QStringLiteral("ROTULO = '01/01/2024'")), QStringLiteral("11 12"));
}

TEST_F(DateText, ATextThatIsNoDateOfTheFormatIsRefusedAsOracleRefusesIt)
{
    EXPECT_THROW(ids(QStringLiteral("EMISSAO >= 'ontem'")), EDatabaseError);
    EXPECT_THROW(ids(QStringLiteral("EMISSAO = :D"), {{QStringLiteral("D"), QStringLiteral("32/01/2024")}}), EDatabaseError);
}

}  // namespace
