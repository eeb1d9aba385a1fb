// Values bound into the columns an INSERT or UPDATE writes are kept as Oracle keeps them, on either
// server, whether each run's values can be fitted before binding or need the statement's own
// fitting (a text read as a date, a bind written to two columns): rounded to the column's scale
// with halves away from zero, refused over the column's length or precision, and a statement run
// row after row with values of both sorts, one by one or as one batch, keeps each row's own.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Database.h"
#include "db/Query.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>

namespace {

class WrittenBinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_AJUSTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(5), VALOR NUMBER(6,2),"
                                            " INTEIRO NUMBER(4), LIVRE NUMBER, DIA DATE)")});
    }
    db::Connection &c() { return database.host().connection(); }
    static db::Param p(const char *name, const QVariant &v) { return db::Param{QString::fromLatin1(name), v}; }
    // The row as stored: "NOME VALOR INTEIRO LIVRE DIA", "-" for a Null.
    std::string row(int id)
    {
        const auto r = c().execute(QStringLiteral("SELECT NOME, VALOR, INTEIRO, LIVRE, DIA FROM NOVRA.TESTE_AJUSTE WHERE ID = :ID"), {p("ID", id)});
        if (r.result.rows.empty())
            return "(none)";
        const auto &v = r.result.rows.front();
        auto number = [](const QVariant &x) { return x.isNull() ? QStringLiteral("-") : QString::number(x.toDouble(), 'g', 15); };
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(v[0].isNull() ? QStringLiteral("-") : v[0].toString(), number(v[1]), number(v[2]), number(v[3]),
                 v[4].isNull() ? QStringLiteral("-") : v[4].toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
            .toStdString();
    }
    TestDatabase database;
    const QString insert = QStringLiteral(
        "INSERT INTO NOVRA.TESTE_AJUSTE (ID, NOME, VALOR, INTEIRO, LIVRE, DIA) VALUES (:ID, :NOME, :VALOR, :INTEIRO, :LIVRE, :DIA)");
};

struct Case {
    const char *what;
    QVariant nome, valor, inteiro, livre, dia;
    const char *stored;  // the row as Oracle keeps it, or nullptr when refused with `code`
    int code;
};

const QDateTime kDia(QDate(2024, 3, 1), QTime(10, 30));

// Every case runs in turn through the one statement, so a run that needs the statement's own
// fitting follows one that did not and is followed by one again.
const std::vector<Case> kCases = {
    {"fits as given", QStringLiteral("ABCDE"), 1234.5, 12, 0.1, kDia, "ABCDE 1234.5 12 0.1 2024-03-01 10:30", 0},
    {"halves away from zero", QStringLiteral("A"), 0.125, 2.5, 7.0, QVariant(), "A 0.13 3 7 -", 0},
    {"negative halves", QStringLiteral("B"), -0.125, -2.5, -1e-7, QVariant(), "B -0.13 -3 -1e-07 -", 0},
    {"a whole number into decimals", QStringLiteral("C"), 7.0, qlonglong(9999), qlonglong(123456789), kDia.date(), "C 7 9999 123456789 2024-03-01 00:00", 0},
    {"a text read as a date", QStringLiteral("D"), 1.5, 1, 1, QStringLiteral("15/03/2024"), "D 1.5 1 1 2024-03-15 00:00", 0},
    {"empty text and Nulls", QString(), QVariant(), QVariant(), QVariant(), QStringLiteral(""), "- - - - -", 0},
    {"Nulls of a type", QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<int>()),
     QVariant(QMetaType::fromType<qlonglong>()), QVariant(QMetaType::fromType<QDateTime>()), "- - - - -", 0},
    {"a text over its length", QStringLiteral("ABCDEF"), 1, 1, 1, kDia, nullptr, 12899},
    {"a number over its precision", QStringLiteral("E"), 10000.0, 1, 1, kDia, nullptr, 1438},
    {"rounded over its precision", QStringLiteral("E"), 9999.996, 1, 1, kDia, nullptr, 1438},
    {"a whole number over its precision", QStringLiteral("E"), 1, 99999, 1, kDia, nullptr, 1438},
    {"fits again after a refusal", QStringLiteral("F"), 0.005, 0.5, 2.25, kDia, "F 0.01 1 2.25 2024-03-01 10:30", 0},
};

TEST_F(WrittenBinds, EachRowIsKeptAsOracleKeepsItOrRefusedWithItsError)
{
    int id = 0;
    for (const Case &k : kCases) {
        SCOPED_TRACE(k.what);
        ++id;
        const db::ParamList binds{p("ID", id), p("NOME", k.nome), p("VALOR", k.valor), p("INTEIRO", k.inteiro), p("LIVRE", k.livre), p("DIA", k.dia)};
        if (!k.stored) {
            try {
                c().execute(insert, binds);
                ADD_FAILURE() << "written: " << row(id);
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.ErrorCode(), k.code) << e.Message().toStdString();
            }
            EXPECT_EQ(row(id), "(none)");
            continue;
        }
        c().execute(insert, binds);
        EXPECT_EQ(row(id), k.stored);
        // The same values written again by an UPDATE of the row.
        c().execute(QStringLiteral("UPDATE NOVRA.TESTE_AJUSTE SET NOME = NULL, VALOR = NULL, INTEIRO = NULL, LIVRE = NULL, DIA = NULL WHERE ID = :ID"),
                    {p("ID", id)});
        c().execute(QStringLiteral("UPDATE NOVRA.TESTE_AJUSTE SET NOME = :NOME, VALOR = :VALOR, INTEIRO = :INTEIRO, LIVRE = :LIVRE, DIA = :DIA"
                                   " WHERE ID = :ID"),
                    binds);
        EXPECT_EQ(row(id), k.stored);
    }
}

TEST_F(WrittenBinds, AQuerysParametersWriteTheirValuesAndTheirNulls)
{
    TQuery q;
    q.SetDatabaseName(database.host().DatabaseName());
    q.SQL.SetText(insert);
    for (int id = 1; id <= 2; ++id) {
        q.ParamByName(QStringLiteral("ID"))->SetAsInteger(id);
        q.ParamByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Q%1").arg(id));
        if (id == 1) {
            q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(2.125);
            q.ParamByName(QStringLiteral("INTEIRO"))->SetAsInteger(7);
            q.ParamByName(QStringLiteral("LIVRE"))->SetAsFloat(0.5);
            q.ParamByName(QStringLiteral("DIA"))->SetAsDateTime(kDia);
        } else {  // Nulls of the parameters' own types
            for (const char *name : {"VALOR", "INTEIRO", "LIVRE"})
                q.ParamByName(QString::fromLatin1(name))->SetValue(QVariant(QMetaType::fromType<int>()));
            q.ParamByName(QStringLiteral("DIA"))->SetValue(QVariant(QMetaType::fromType<QDateTime>()));
        }
        q.ExecSQL();
    }
    EXPECT_EQ(row(1), "Q1 2.13 7 0.5 2024-03-01 10:30");
    EXPECT_EQ(row(2), "Q2 - - - -");
}

// One query run row after row whose parameters change kind, go Null and come back: each row
// stores its own values, and a value read from a parameter before it was set again keeps what it
// was.
TEST_F(WrittenBinds, AQuerysParametersTakeEachRunsOwnKindAndValue)
{
    TQuery q;
    q.SetDatabaseName(database.host().DatabaseName());
    q.SQL.SetText(insert);
    TParam *nome = q.ParamByName(QStringLiteral("NOME")), *valor = q.ParamByName(QStringLiteral("VALOR")),
           *inteiro = q.ParamByName(QStringLiteral("INTEIRO")), *dia = q.ParamByName(QStringLiteral("DIA"));
    q.ParamByName(QStringLiteral("LIVRE"))->SetAsFloat(1);
    struct Run {
        std::function<void()> set;
        const char *stored;
    };
    const QDateTime outroDia = kDia.addDays(40);
    const std::vector<Run> runs = {
        {[&] { nome->SetAsString("A1"); valor->SetAsFloat(1.25); inteiro->SetAsInteger(11); dia->SetAsDateTime(kDia); }, "A1 1.25 11 1 2024-03-01 10:30"},
        {[&] { nome->SetAsString("B2"); valor->SetAsFloat(2.5); inteiro->SetAsInteger(22); dia->SetAsDateTime(outroDia); }, "B2 2.5 22 1 2024-04-10 10:30"},
        {[&] { nome->Clear(); valor->Clear(); inteiro->Clear(); dia->Clear(); }, "- - - 1 -"},
        {[&] { nome->SetAsInteger(33); valor->SetAsInteger(3); inteiro->SetAsFloat(3.5); dia->SetAsDate(kDia.date()); }, "33 3 4 1 2024-03-01 00:00"},
        {[&] { nome->SetAsString(""); valor->SetAsString("45"); inteiro->SetAsString("44"); dia->SetValue(QVariant()); }, "- 45 44 1 -"},
        {[&] { nome->SetAsString("E5"); valor->SetAsFloat(5.125); inteiro->SetAsInteger(55); dia->SetAsDateTime(kDia); }, "E5 5.13 55 1 2024-03-01 10:30"},
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        q.ParamByName(QStringLiteral("ID"))->SetAsInteger(int(i) + 1);
        runs[i].set();
        q.ExecSQL();
    }
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(row(int(i) + 1), runs[i].stored) << "run " << i + 1;

    const QVariant antes = nome->Value(), diaAntes = dia->Value();
    nome->SetAsString("F6");
    dia->SetAsDateTime(outroDia);
    EXPECT_EQ(antes.toString(), QStringLiteral("E5"));
    EXPECT_EQ(diaAntes.toDateTime(), kDia);
    EXPECT_EQ(nome->AsString(), QStringLiteral("F6"));
    EXPECT_EQ(dia->AsDateTime(), outroDia);
}

TEST_F(WrittenBinds, OneBindWrittenToTwoColumnsIsFittedToEach)
{
    const QString sql = QStringLiteral("INSERT INTO NOVRA.TESTE_AJUSTE (ID, VALOR, INTEIRO, LIVRE) VALUES (:ID, :V, :V, :V)");
    c().execute(sql, {p("ID", 1), p("V", 0.125)});
    c().execute(sql, {p("ID", 2), p("V", 2.5)});
    c().execute(sql, {p("ID", 3), p("V", 4)});
    EXPECT_EQ(row(1), "- 0.13 0 0.125 -");
    EXPECT_EQ(row(2), "- 2.5 3 2.5 -");
    EXPECT_EQ(row(3), "- 4 4 4 -");
}

// Texts of any characters are stored whole and found again by the same text bound, alone or in a
// batch: accents, the code page's own signs, other scripts and a character outside the basic
// plane (two UTF-16 units); five characters fill VARCHAR2(5) exactly.
TEST_F(WrittenBinds, TextsOfAnyCharactersAreStoredWholeAndFoundByThemselves)
{
    const QString textos[] = {QStringLiteral("Acém"), QStringLiteral("Coxão"), QStringLiteral("€ 5,—"), QStringLiteral("牛肉"),
                              QString::fromUtf8("a\xF0\x9F\x90\x82" "b"), QStringLiteral("ÇÃÕÉÍ")};
    int id = 0;
    for (const QString &t : textos)
        c().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_AJUSTE (ID, NOME) VALUES (:ID, :NOME)"), {p("ID", ++id), p("NOME", t)});
    std::vector<db::ParamList> lote;
    for (const QString &t : textos)
        lote.push_back({p("ID", ++id), p("NOME", t)});
    c().executeBatch(QStringLiteral("INSERT INTO NOVRA.TESTE_AJUSTE (ID, NOME) VALUES (:ID, :NOME)"), lote);
    for (int k = 0; k < 2 * int(std::size(textos)); ++k) {
        const QString &t = textos[size_t(k) % std::size(textos)];
        SCOPED_TRACE(t.toStdString());
        const auto r = c().execute(QStringLiteral("SELECT NOME FROM NOVRA.TESTE_AJUSTE WHERE ID = :ID"), {p("ID", k + 1)});
        ASSERT_EQ(r.result.rows.size(), 1u);
        EXPECT_EQ(r.result.rows[0][0].toString(), t);
        const auto achados = c().execute(QStringLiteral("SELECT ID FROM NOVRA.TESTE_AJUSTE WHERE NOME = :NOME ORDER BY ID"), {p("NOME", t)});
        ASSERT_EQ(achados.result.rows.size(), 2u);
        EXPECT_EQ(achados.result.rows[0][0].toInt(), k % int(std::size(textos)) + 1);
    }
}

// Short plain texts are bound by a way of their own, longer or accented ones by another, and whole
// numbers skip the rounding: each is stored as given, up to its column's length and precision,
// alone and in a batch.
TEST_F(WrittenBinds, TextsAroundSixtyFourCharactersAndWholeNumbersAreStoredAsGiven)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_LONGO (ID NUMBER(10) PRIMARY KEY, TEXTO VARCHAR2(70), VALOR NUMBER(17,2), LIVRE NUMBER)")});
    const QString a64(64, QLatin1Char('a')), a65(65, QLatin1Char('b')), a70(70, QLatin1Char('c'));
    const QString acento = QString(63, QLatin1Char('d')) + QStringLiteral("é");
    struct Linha {
        QString texto;
        QVariant valor, livre;
        double valorGuardado, livreGuardado;
    };
    const std::vector<Linha> linhas = {
        {a64, 0.0, 0.0, 0, 0},
        {a65, -0.0, qlonglong(-7), 0, -7},
        {a70, 999999999999999.0, 123456789012345678.0, 999999999999999.0, 123456789012345678.0},
        {acento, 1e14, -1e15, 1e14, -1e15},
        {QStringLiteral("x"), 42.0, 1.0, 42, 1},
        {QStringLiteral("ação"), 12.345, 2.5, 12.35, 2.5},
    };
    const QString insere = QStringLiteral("INSERT INTO NOVRA.TESTE_LONGO (ID, TEXTO, VALOR, LIVRE) VALUES (:ID, :TEXTO, :VALOR, :LIVRE)");
    std::vector<db::ParamList> lote;
    int id = 0;
    for (const Linha &l : linhas)
        c().execute(insere, {p("ID", ++id), p("TEXTO", l.texto), p("VALOR", l.valor), p("LIVRE", l.livre)});
    for (const Linha &l : linhas)
        lote.push_back({p("ID", ++id), p("TEXTO", l.texto), p("VALOR", l.valor), p("LIVRE", l.livre)});
    database.host().StartTransaction();
    c().executeBatch(insere, lote);
    database.host().Commit();
    for (int k = 0; k < id; ++k) {
        const Linha &l = linhas[size_t(k) % linhas.size()];
        SCOPED_TRACE(k);
        const auto r = c().execute(QStringLiteral("SELECT TEXTO, VALOR, LIVRE, LENGTH(TEXTO) FROM NOVRA.TESTE_LONGO WHERE ID = :ID"), {p("ID", k + 1)});
        ASSERT_EQ(r.result.rows.size(), 1u);
        EXPECT_EQ(r.result.rows[0][0].toString(), l.texto);
        EXPECT_EQ(r.result.rows[0][1].toDouble(), l.valorGuardado);
        EXPECT_EQ(r.result.rows[0][2].toDouble(), l.livreGuardado);
        EXPECT_EQ(r.result.rows[0][3].toInt(), l.texto.size());
    }
    // One character or one whole unit over the column is refused as before.
    for (const db::ParamList &b : {db::ParamList{p("ID", 100), p("TEXTO", a70 + QLatin1Char('c')), p("VALOR", 1.0), p("LIVRE", 1.0)},
                                   db::ParamList{p("ID", 101), p("TEXTO", a64), p("VALOR", 1e15), p("LIVRE", 1.0)}}) {
        try {
            c().execute(insere, b);
            ADD_FAILURE() << "written: " << b[0].value.toInt();
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), b[0].value.toInt() == 100 ? 12899 : 1438) << e.Message().toStdString();
        }
    }
}

TEST_F(WrittenBinds, ABatchKeepsEachRowsOwnFitting)
{
    std::vector<db::ParamList> rows;
    for (int id = 1; id <= 6; ++id)
        rows.push_back({p("ID", id), p("NOME", QStringLiteral("L%1").arg(id)), p("VALOR", id % 2 ? QVariant(id + 0.125) : QVariant(id)),
                        p("INTEIRO", id + 0.5), p("LIVRE", QVariant()),
                        p("DIA", id == 3 ? QVariant(QStringLiteral("15/03/2024")) : QVariant(kDia))});
    database.host().StartTransaction();
    EXPECT_EQ(c().executeBatch(insert, rows), 6);
    database.host().Commit();
    EXPECT_EQ(row(1), "L1 1.13 2 - 2024-03-01 10:30");
    EXPECT_EQ(row(2), "L2 2 3 - 2024-03-01 10:30");
    EXPECT_EQ(row(3), "L3 3.13 4 - 2024-03-15 00:00");
    EXPECT_EQ(row(4), "L4 4 5 - 2024-03-01 10:30");
    EXPECT_EQ(row(5), "L5 5.13 6 - 2024-03-01 10:30");
    EXPECT_EQ(row(6), "L6 6 7 - 2024-03-01 10:30");
    // A row over its column's length stops the batch with its own error.
    database.host().StartTransaction();
    EXPECT_THROW(c().executeBatch(insert, {{p("ID", 7), p("NOME", QStringLiteral("ok")), p("VALOR", 1.0), p("INTEIRO", 1), p("LIVRE", 1), p("DIA", kDia)},
                                           {p("ID", 8), p("NOME", QStringLiteral("longo demais")), p("VALOR", 1.0), p("INTEIRO", 1), p("LIVRE", 1),
                                            p("DIA", kDia)}}),
                 EDatabaseError);
    database.host().Rollback();
    EXPECT_EQ(row(7), "(none)");
}

// A batch's row is bound over the row before's binds: each value that differs from the row
// before's (by kind or by value, to the bit) takes its place, after a row that fell back to the
// statement's own fitting, after a row whose names came in another order, and from or to Null.
TEST_F(WrittenBinds, ABatchsRowTakesEveryValueThatDiffersFromTheRowBefore)
{
    const QVariant dia2 = QDateTime(QDate(2024, 3, 2), QTime(8, 0));
    // Each list a copy of one, as a caller filling rows in turn gives them: the names are the same
    // strings in every row.
    const db::ParamList nomes{p("ID", 0), p("NOME", 0), p("VALOR", 0), p("INTEIRO", 0), p("LIVRE", 0), p("DIA", 0)};
    auto lista = [&](int id, const QVariant &nome, const QVariant &valor, const QVariant &inteiro, const QVariant &livre, const QVariant &dia) {
        db::ParamList l = nomes;
        const QVariant valores[] = {id, nome, valor, inteiro, livre, dia};
        for (size_t k = 0; k < l.size(); ++k)
            l[k].value = valores[k];
        return l;
    };
    std::vector<db::ParamList> rows{
        lista(1, QStringLiteral("A"), 1.5, 1, 2.5, kDia),
        lista(2, QStringLiteral("A"), 1.5, 1, 2.5, kDia),                          // all as the row before
        lista(3, QStringLiteral("B"), 1.5, 2, 2.5 + 1e-12, dia2),                    // a text, a number, a double's last digits, a date
        lista(4, QStringLiteral("C"), 3.25, 3, 4.5, QStringLiteral("15/03/2024")),  // the date needs the statement's fitting
        lista(5, QStringLiteral("B"), 1.5, 2, 2.5 + 1e-12, dia2),                    // as row 3, after that run
        lista(6, QVariant(), QVariant(), QVariant(QMetaType::fromType<int>()), QVariant(), QVariant()),
        lista(7, QString(), QVariant(QMetaType::fromType<double>()), QVariant(), QVariant(), QVariant()),  // Nulls again
        lista(8, QStringLiteral("D"), 1.5, 1, 2.5, kDia),                           // from Null
        lista(9, QStringLiteral("D"), 1, qlonglong(1), 2.5, kDia),                  // the same numbers as other types
    };
    // Row 10 names its binds in another order, VALOR and LIVRE swapped against row 9's places.
    rows.push_back({nomes[0], nomes[1], nomes[4], nomes[3], nomes[2], nomes[5]});
    for (const auto &[k, v] : {std::pair{0, QVariant(10)}, {1, QStringLiteral("D")}, {2, 1.0}, {3, qlonglong(1)}, {4, 2.5}, {5, kDia}})
        rows.back()[size_t(k)].value = v;
    rows.push_back(lista(11, QStringLiteral("D"), 1, qlonglong(1), 2.5, kDia));  // row 9's values again
    database.host().StartTransaction();
    EXPECT_EQ(c().executeBatch(insert, rows), 11);
    database.host().Commit();
    const std::vector<std::string> esperadas{
        "A 1.5 1 2.5 2024-03-01 10:30", "A 1.5 1 2.5 2024-03-01 10:30", "B 1.5 2 2.500000000001 2024-03-02 08:00", "C 3.25 3 4.5 2024-03-15 00:00",
        "B 1.5 2 2.500000000001 2024-03-02 08:00", "- - - - -", "- - - - -", "D 1.5 1 2.5 2024-03-01 10:30", "D 1 1 2.5 2024-03-01 10:30",
        "D 2.5 1 1 2024-03-01 10:30", "D 1 1 2.5 2024-03-01 10:30",
    };
    for (size_t k = 0; k < esperadas.size(); ++k)
        EXPECT_EQ(row(int(k + 1)), esperadas[k]) << "row " << k + 1;
}

}  // namespace
