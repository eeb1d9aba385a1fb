/*
 * Checks that a backend's dialect answers Oracle SQL with the values Oracle semantics call for.
 * The fixture's statements run first, in their order, and leave two rows; the cases then query
 * those rows or DUAL, and the comparison takes each result together with its expected value. Every
 * case is a select, so the cases leave the rows as they are and can run in any order. They do
 * share the fixture: a third row, or another value in one of the two, changes several expected
 * counts.
 */
#pragma once
// The table of Oracle SQL texts and what they give, run on each backend's dialect.
#include <QDate>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

#include <vector>

// The type held in the expected value picks the comparison in expectValue, so it matters how a new
// case is written. A count goes in as 2.0 and not 2: an int is not a double and would be compared
// by its text.
struct DialectCase {
    // Some texts hold accented letters, as in upper('ação é'), so they have to be decoded as UTF-8
    // when made into a QString. Read as Latin-1, each such letter would become two characters and
    // the accent cases would fail.
    const char *sql;
    // Null is written QVariant(), never as an empty text. An empty QString is a valid variant, so
    // it would be compared as text, and there a Null result also reads as empty: the case could no
    // longer tell the two apart.
    QVariant expected;  // a double is compared as a number; an invalid one is Null
};

// The rows the table reads (NOVRA_VEN.PEDIDO and its sequence), in Oracle SQL.
inline std::vector<QString> dialectFixture()
{
    // The order matters: the first INSERT names no columns and gives four values, so SERIE can be
    // added only after it. Row 2 leaves DATA_EMISSAO and SERIE Null, which is why the comparisons
    // on them find row 1 alone: serie = 7 gives NUMERO 1, and data_emissao < sysdate counts 1 once
    // the server's clock is past 15/12/2026 10:30. The 2.675 has one decimal more than its column
    // keeps, and round(valor, 2) must give 2.68 whether the server rounds on storing or on
    // reading. The second INSERT's lower case names must reach the same table.
    return {
        QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO (NUMERO NUMBER(10) NOT NULL, CLIENTE VARCHAR2(40), DATA_EMISSAO DATE, VALOR NUMBER(15,2))"),
        QStringLiteral("CREATE SEQUENCE NOVRA_VEN.SQ_PEDIDO START WITH 10 INCREMENT BY 5"),
        QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO VALUES (1, 'Açougue São João', TO_DATE('15/12/2026 10:30:00','DD/MM/YYYY HH24:MI:SS'), 100.5)"),
        QStringLiteral("INSERT INTO novra_ven.pedido (numero, cliente, valor) VALUES (2, 'frigorífico', 2.675)"),
        // A series kept as text, compared with numbers as Oracle converts it.
        QStringLiteral("ALTER TABLE NOVRA_VEN.PEDIDO ADD SERIE VARCHAR2(3)"),
        QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SERIE = '7' WHERE NUMERO = 1"),
    };
}

// today: the server's date; user: the session's user as USER gives it.
inline std::vector<DialectCase> dialectCases(const QDate &today, const QString &user)
{
    // Built anew on each call, since the USER and sysdate year cases take their expected values
    // from the arguments. Many cases sit where a plain translation would differ. 9/24 * 24 must be
    // 9, where whole-number division would give 0. 0.29 * 100 is 28.999999999999996 in binary, yet
    // trunc must give 29. round(-2.5) goes away from zero, to -3. '990.99' keeps a place for the
    // sign, so 0.5 fills seven characters. decode('03', 0, ..., 3, 'marco') matches because '03'
    // is read as 3. months_between two month ends, 31/03 and 28/02, is exactly 1.
    return {
        {"select count(*) from NOVRA_VEN.PEDIDO", 2.0},
        {"select cliente from novra_ven.pedido p where p.numero = 1", QStringLiteral("Açougue São João")},
        {"select NOVRA_VEN.PEDIDO.CLIENTE from NOVRA_VEN.PEDIDO where NUMERO = 2", QStringLiteral("frigorífico")},
        {"select dummy from dual", QStringLiteral("X")},
        {"select decode(2, 1, 'um', 2, 'dois', 'outro') from dual", QStringLiteral("dois")},
        {"select decode(null, null, 'nulo', 'outro') from dual", QStringLiteral("nulo")},
        {"select decode(9, 1, 'um', 'outro') from dual", QStringLiteral("outro")},
        // A text compared in the type of the first search value, a number.
        {"select decode('00', 0, 'todos', 'um') from dual", QStringLiteral("todos")},
        {"select decode('03', 0, 'todos', 3, 'marco', 'outro') from dual", QStringLiteral("marco")},
        {"select nvl(null, 'x') from dual", QStringLiteral("x")},
        {"select nvl2(1, 'a', 'b') from dual", QStringLiteral("a")},
        {"select to_char(data_emissao, 'DD/MM/YYYY HH24:MI:SS') from novra_ven.pedido where numero = 1", QStringLiteral("15/12/2026 10:30:00")},
        {"select to_char(data_emissao, 'fmDD \"de\" Month') from novra_ven.pedido where numero = 1", QStringLiteral("15 de December")},
        {"select to_char(data_emissao, 'DD/MM/RR HH24:MI') from novra_ven.pedido where numero = 1", QStringLiteral("15/12/26 10:30")},
        {"select to_char(1234.5, 'FM999G990D00') from dual", QStringLiteral("1,234.50")},
        {"select to_char(0.5, '990.99') from dual", QStringLiteral("   0.50")},
        {"select to_char(-12, '9999') from dual", QStringLiteral("  -12")},
        {"select to_char(7, '000') from dual", QStringLiteral(" 007")},
        {"select to_char(12345, '999') from dual", QStringLiteral("#####")},
        {"select round(2.675, 2) from dual", 2.68},
        {"select round(-2.5) from dual", -3.0},
        {"select round(valor, 2) from novra_ven.pedido where numero = 2", 2.68},
        {"select trunc(-2.7) from dual", -2.0},
        {"select trunc(12.345, 2) from dual", 12.34},
        // Products a hair under a whole number in binary are the decimal value they name.
        {"select trunc(0.29 * 100) from dual", 29.0},
        {"select trunc(-0.29 * 100) from dual", -29.0},
        {"select trunc(1.15, 2) from dual", 1.15},
        {"select trunc(46000.75) from dual", 46000.0},
        {"select trunc(-46000.75) from dual", -46000.0},
        {"select trunc(0.999) from dual", 0.0},
        {"select upper('ação é') from dual", QStringLiteral("AÇÃO É")},
        {"select lower('ÇÃO') from dual", QStringLiteral("ção")},
        {"select count(*) from novra_ven.pedido where cliente like 'Açougue%'", 1.0},
        {"select count(*) from novra_ven.pedido where cliente like 'açougue%'", 0.0},
        {"select count(*) from novra_ven.pedido where cliente like '_rigor%'", 1.0},
        {"select nvl('', 'vazio') from dual", QStringLiteral("vazio")},
        {"select count(*) from novra_ven.pedido where cliente = ''", 0.0},
        {"select instr('abcabc', 'c', 1, 2) from dual", 6.0},
        {"select instr('abcabc', 'b', -1) from dual", 5.0},
        {"select lpad('7', 3, '0') from dual", QStringLiteral("007")},
        // TRIM takes off the blanks only: a tab or a line break stays.
        {"select trim('  \ta b\n ') from dual", QStringLiteral("\ta b\n")},
        {"select trim('   ') from dual", QVariant()},
        {"select rpad('ab', 4, '*') from dual", QStringLiteral("ab**")},
        {"select lpad('abcdef', 3) from dual", QStringLiteral("abc")},
        {"select greatest(3, 7, 5) from dual", 7.0},
        {"select least('b', 'a') from dual", QStringLiteral("a")},
        {"select greatest(1, null) from dual", QVariant()},
        {"select substr('abcdef', 0, 2) from dual", QStringLiteral("ab")},
        {"select substr('abcdef', -3) from dual", QStringLiteral("def")},
        {"select to_char(add_months(to_date('31/01/2026','DD/MM/YYYY'), 1), 'DD/MM/YYYY') from dual", QStringLiteral("28/02/2026")},
        {"select to_char(last_day(to_date('10/02/2028','DD/MM/YYYY')), 'DD') from dual", QStringLiteral("29")},
        {"select to_char(last_day(to_date('10/03/2024 01:30','DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI') from dual", QStringLiteral("31/03/2024 01:30")},
        {"select to_char(trunc(to_date('15/06/1850 18:30','DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI') from dual", QStringLiteral("15/06/1850 00:00")},
        {"select to_char(trunc(to_date('01/01/0001 23:59','DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI') from dual", QStringLiteral("01/01/0001 00:00")},
        {"select to_char(trunc(to_date('31/12/9999 23:59','DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI') from dual", QStringLiteral("31/12/9999 00:00")},
        {"select months_between(to_date('31/03/2026','DD/MM/YYYY'), to_date('28/02/2026','DD/MM/YYYY')) from dual", 1.0},
        {"select to_date('16/12/2026','DD/MM/YYYY') - to_date('10/12/2026','DD/MM/YYYY') from dual", 6.0},
        {"select to_char(to_date('16/12/2026','DD/MM/YYYY') + 1, 'DD/MM/YYYY') from dual", QStringLiteral("17/12/2026")},
        {"select to_char(trunc(to_date('16/12/2026 13:45','DD/MM/YYYY HH24:MI'), 'MM'), 'DD/MM/YYYY HH24:MI') from dual", QStringLiteral("01/12/2026 00:00")},
        {"select count(*) from novra_ven.pedido where data_emissao < sysdate", 1.0},
        {"select count(*) from dual where trunc(sysdate) <= sysdate and sysdate < trunc(sysdate) + 1", 1.0},
        {"select numero from novra_ven.pedido where rownum = 1 order by numero", 1.0},
        {"select count(*) from (select numero from novra_ven.pedido where rownum <= 1)", 1.0},
        {"select count(*) from (select numero from novra_ven.pedido where 1 = 1 and rownum < 2)", 1.0},
        {"select count(*) from (select numero from novra_ven.pedido minus select 1 from dual)", 1.0},
        {"select user from dual", user},
        {"select to_char(sysdate, 'YYYY') from dual", QString::number(today.year())},
        {"select 'a' || 'b' from dual", QStringLiteral("ab")},
        {"select 9/24 * 24 from dual", 9.0},
        {"select 1/4 + 6/3 from dual", 2.25},
        {"select to_char(trunc(sysdate) + 9/24, 'HH24:MI') from dual", QStringLiteral("09:00")},
        {"select cast(null as number) from dual", QVariant()},
        {"select cast(valor as number) * 2 from novra_ven.pedido where numero = 1", 201.0},
        {"select numero from novra_ven.pedido where serie = 7", 1.0},
        {"select count(*) from novra_ven.pedido where 7 = serie and serie <> 8 and serie >= 7", 1.0},
        {"select numero from novra_ven.pedido where numero like '2%'", 2.0},
        {"select serie + 1 from novra_ven.pedido where numero = 1", 8.0},
        {"select 10 - serie from novra_ven.pedido where numero = 1", 3.0},
        {"select cliente from novra_ven.pedido where rowid = (select rowid from novra_ven.pedido where numero = 2)", QStringLiteral("frigorífico")},
        {"select count(*) from novra_ven.pedido p where p.rowid is not null", 2.0},
        {"select nvl(cast(null as varchar2(250)), 'sem') from dual", QStringLiteral("sem")},
        {"select cast(cliente as varchar2(40)) from novra_ven.pedido where numero = 2", QStringLiteral("frigorífico")},
        {"select cast('12.5' as number) + cast(numero as number(10)) from novra_ven.pedido where numero = 1", 13.5},
    };
}

// What a case gives, compared as its expected value says: a number to the last digits, Null as
// Null, anything else by its text.
inline void expectValue(const QVariant &got, const QVariant &expected)
{
    if (expected.typeId() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(got.toDouble(), expected.toDouble()) << got.toString().toStdString();
    else if (!expected.isValid())
        EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
    else
        EXPECT_EQ(got.toString(), expected.toString());
}
