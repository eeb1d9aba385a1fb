// A value written to a column must fit the column's declared type, as Oracle keeps it: a text over
// the declared length, a number over its precision, a text that is no number or no date are
// refused with Oracle's codes on either server, and a number is kept rounded to its scale. The
// same statements run on the embedded server and on PostgreSQL (which enforces its own types).
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class DeclaredTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_TIPOS (ID NUMBER(10) PRIMARY KEY, SERIE VARCHAR2(3), "
                                            "NUMERO NUMBER(10), VALOR NUMBER(15,2), EMISSAO DATE, NOME VARCHAR2(5))")});
        c().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_TIPOS (ID, SERIE) VALUES (1, '1')"), {});
    }
    db::Connection &c() { return database.host().connection(); }
    // The ORA code the statement is refused with (0: it ran), and its message.
    int refusal(const QString &sql, const db::ParamList &params, QString *message = nullptr)
    {
        try {
            c().execute(sql, params);
            return 0;
        } catch (const EDatabaseError &e) {
            if (message)
                *message = e.Message();
            return e.ErrorCode();
        }
    }
    QVariant stored(const QString &column, int id)
    {
        return c().execute(QStringLiteral("SELECT %1 FROM NOVRA.TESTE_TIPOS WHERE ID = :ID").arg(column), {{QStringLiteral("ID"), id}})
            .result.rows.at(0).at(0);
    }
    TestDatabase database;
};

TEST_F(DeclaredTypes, ValuesOutsideTheDeclaredTypeAreRefusedOnInsertAndUpdate)
{
    const QString insert = QStringLiteral("INSERT INTO NOVRA.TESTE_TIPOS (ID, %1) VALUES (:ID, :V)");
    const QString update = QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET %1 = :V WHERE ID = 1");
    struct Case {
        const char *column;
        QVariant value;
        int code;  // 0: kept
        const char *named;  // the column the refusal names (length and precision)
    };
    const std::vector<Case> cases = {
        {"SERIE", QStringLiteral("ABC"), 0, ""},
        {"SERIE", QStringLiteral("ABCDEFGHIJ"), 12899, "SERIE"},
        {"NOME", QStringLiteral("AÇÃOÉ"), 0, ""},  // five characters, whatever their bytes
        {"NOME", QStringLiteral("AÇÃOÉS"), 12899, "NOME"},
        {"NUMERO", QStringLiteral("12345678901234567890"), 1438, ""},
        {"NUMERO", 9999999999.0, 0, ""},
        {"NUMERO", QStringLiteral("ABC"), 1722, ""},
        {"NUMERO", 9999999999.4, 0, ""},      // rounded to 9999999999 first
        {"NUMERO", 9999999999.5, 1438, ""},   // rounded to 10000000000, over ten digits
        {"VALOR", 99999999999.99, 0, ""},
        {"VALOR", 99999999999999.0, 1438, ""},  // fourteen whole digits where thirteen go
        {"VALOR", QStringLiteral("12X"), 1722, ""},
    };
    int id = 10;
    for (const Case &k : cases) {
        for (const QString &sql : {insert, update}) {
            QString message;
            const int code = refusal(sql.arg(QLatin1String(k.column)), {{QStringLiteral("ID"), ++id}, {QStringLiteral("V"), k.value}}, &message);
            EXPECT_EQ(code, k.code) << k.column << " " << k.value.toString().toStdString() << " " << sql.toStdString() << " "
                                    << message.toStdString();
            if (*k.named)
                EXPECT_TRUE(message.contains(QLatin1String(k.named), Qt::CaseInsensitive)) << message.toStdString();
        }
    }
    // Literals as the statement writes them, not only bound values.
    EXPECT_EQ(refusal(QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET SERIE = 'ABCD', VALOR = 1 WHERE ID = 1"), {}), 12899);
    EXPECT_EQ(refusal(QStringLiteral("INSERT INTO NOVRA.TESTE_TIPOS (ID, NUMERO) VALUES (90, 'X1')"), {}), 1722);
    EXPECT_EQ(stored(QStringLiteral("SERIE"), 1).toString(), QStringLiteral("ABC"));  // the last update that fitted
}

// The clerk reads the refusal in Portuguese (the error form's text from PKG_ERRO), the field named
// where the server's message names it (the embedded server always does; PostgreSQL does not say
// which column refused the value).
TEST_F(DeclaredTypes, TheRefusalIsToldInPortugueseWithTheField)
{
    auto told = [&](const QString &sql, const db::ParamList &params) {
        QString message;
        EXPECT_NE(refusal(sql, params, &message), 0) << sql.toStdString();
        return c().execute(QStringLiteral("SELECT NOVRA.PKG_ERRO.MENSAGEM_ERRO(:M) FROM DUAL"), {{QStringLiteral("M"), message}})
            .result.rows.at(0).at(0).toString();
    };
    const QString update = QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET %1 = :V WHERE ID = 1");
    auto campo = [](const char *name) { return TestDatabase::onPostgres() ? QStringLiteral("o campo") : QStringLiteral("o campo ") + QLatin1String(name); };
    struct Case {
        const char *column;
        QVariant value;
        QString text;
    };
    const std::vector<Case> cases = {
        {"SERIE", QStringLiteral("ABCDEFGHIJ"), QStringLiteral("Valor maior que o tamanho permitido para %1 (máximo: 3 caracteres).").arg(campo("SERIE"))},
        {"NUMERO", QStringLiteral("12345678901234567890"), QStringLiteral("Valor maior que a precisão permitida para %1.").arg(campo("NUMERO"))},
        {"VALOR", QStringLiteral("ABC"), QStringLiteral("Valor informado para %1 não é um número válido.").arg(campo("VALOR"))},
        {"EMISSAO", QStringLiteral("not a date"), QStringLiteral("Valor informado para %1 não é uma data válida.").arg(campo("EMISSAO"))},
    };
    for (const Case &k : cases)
        EXPECT_EQ(told(update.arg(QLatin1String(k.column)), {{QStringLiteral("V"), k.value}}), k.text) << k.column;
}

TEST_F(DeclaredTypes, ANumberIsKeptRoundedToItsScaleHalvesAwayFromZero)
{
    struct Case {
        QVariant value;
        double kept;
    };
    // Decimal rounding of the value as written: 1.005 is 1.01, -2.345 is -2.35.
    const std::vector<Case> cases = {{1.005, 1.01}, {-2.345, -2.35}, {1.23456, 1.23}, {QStringLiteral("7"), 7}};
    int id = 20;
    for (const Case &k : cases) {
        ++id;
        c().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_TIPOS (ID, VALOR) VALUES (:ID, :V)"), {{QStringLiteral("ID"), id}, {QStringLiteral("V"), k.value}});
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("VALOR"), id).toDouble(), k.kept) << k.value.toString().toStdString();
    }
    c().execute(QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET VALOR = :V WHERE ID = 1"), {{QStringLiteral("V"), 2.675}});
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("VALOR"), 1).toDouble(), 2.68);
}

TEST_F(DeclaredTypes, ATextThatIsNoDateIsRefusedInADateColumn)
{
    EXPECT_NE(refusal(QStringLiteral("INSERT INTO NOVRA.TESTE_TIPOS (ID, EMISSAO) VALUES (30, :V)"), {{QStringLiteral("V"), QStringLiteral("not a date")}}), 0);
    EXPECT_NE(refusal(QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET EMISSAO = 'not a date' WHERE ID = 1"), {}), 0);
    c().execute(QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET EMISSAO = :V WHERE ID = 1"), {{QStringLiteral("V"), QDate(2024, 6, 15)}});
    EXPECT_EQ(stored(QStringLiteral("EMISSAO"), 1).toDate(), QDate(2024, 6, 15));
}

TEST_F(DeclaredTypes, AWidenedColumnTakesWhatItsNewDeclarationAllows)
{
    const QString update = QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET SERIE = :S, VALOR = :V WHERE ID = 1");
    const db::ParamList wide = {{QStringLiteral("S"), QStringLiteral("ABCDEFGHIJ")}, {QStringLiteral("V"), 1.123456}};
    EXPECT_EQ(refusal(update, wide), 12899);
    database.administer({QStringLiteral("ALTER TABLE NOVRA.TESTE_TIPOS MODIFY SERIE VARCHAR2(10)"),
                         QStringLiteral("ALTER TABLE NOVRA.TESTE_TIPOS MODIFY (VALOR NUMBER(18,6), NOME VARCHAR2(8))")});
    EXPECT_EQ(refusal(update, wide), 0);
    EXPECT_EQ(stored(QStringLiteral("SERIE"), 1).toString(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("VALOR"), 1).toDouble(), 1.123456);
    EXPECT_EQ(refusal(QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET SERIE = :S WHERE ID = 1"), {{QStringLiteral("S"), QStringLiteral("ABCDEFGHIJK")}}), 12899);
    EXPECT_EQ(refusal(QStringLiteral("UPDATE NOVRA.TESTE_TIPOS SET NOME = :S WHERE ID = 1"), {{QStringLiteral("S"), QStringLiteral("ABCDEFGH")}}), 0);
}

}  // namespace
