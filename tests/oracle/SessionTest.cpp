// Anonymous blocks, transactions, logins and independent writes of the stand-in server.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "db/Query.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <gtest/gtest.h>

namespace {

const bool routines = [] {
    // Test-only routines: out and in-out parameters, a function, a user error.
    oracle::registerProcedure("TESTE.PKG_TESTE.DOBRA", [](oracle::Session &, oracle::Args &a) {
        a.setOut(1, a.value(0).toDouble() * 2);
        a.setOut(2, a.value(2).toString() + "!");
        return QVariant();
    });
    oracle::registerFunction("TESTE.PKG_TESTE.SOMA", [](oracle::Session &, oracle::Args &a) {
        return a.value(0).toDouble() + a.value(1, "P_B", 0).toDouble();
    });
    oracle::registerProcedure("TESTE.PKG_TESTE.RECUSA", [](oracle::Session &, oracle::Args &) -> QVariant {
        oracle::raiseApplicationError(20001, "Romaneio não pode ser faturado");
    });
    return true;
}();

class Server : public ::testing::Test {
protected:
    TestDatabase database;
    TDatabase &db() { return database.host(); }
    std::unique_ptr<TQuery> query(const QString &sql, TDatabase *on = nullptr)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName((on ? on : &db())->DatabaseName());
        q->SQL.SetText(sql);
        return q;
    }
    int count(const QString &sql, TDatabase *on = nullptr)
    {
        auto q = query(sql, on);
        q->Open();
        return q->Fields(0)->AsInteger();
    }
};

TEST_F(Server, AnonymousBlocksWithOutParameters)
{
    auto q = query("BEGIN TESTE.PKG_TESTE.DOBRA(:valor, :dobro, :texto); END;");
    q->ParamByName("VALOR")->SetAsFloat(21);
    q->ParamByName("texto")->SetAsString("ok");
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("dobro")->AsFloat(), 42);
    EXPECT_EQ(q->ParamByName("texto")->AsString(), QStringLiteral("ok!"));

    auto f = query(":r := teste.pkg_teste.soma(:a, p_b => :b)");
    f->ParamByName("a")->SetAsFloat(1.5);
    f->ParamByName("b")->SetAsFloat(2);
    f->ExecSQL();
    EXPECT_EQ(f->ParamByName("r")->AsFloat(), 3.5);

    // Package functions inside SELECT statements, with and without arguments.
    EXPECT_EQ(count("select teste.pkg_teste.soma(2, 3) from dual"), 5);
    EXPECT_EQ(count("select nvl(novra.pkg_novra.get_NO_INSERT, 0) from dual"), 0);

    try {
        query("BEGIN TESTE.PKG_TESTE.RECUSA; END;")->ExecSQL();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 20001);
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-20001: Romaneio não pode ser faturado"));
    }
    // A routine that is not there is the database's error, not a silent success.
    EXPECT_THROW(query("BEGIN NOVRA.PKG_NADA.FAZ(1); END;")->ExecSQL(), EDatabaseError);
}

TEST_F(Server, TransactionsFollowTheDatabase)
{
    TDatabase other;
    other.SetDatabaseName("OTHER");
    other.Params.Assign(database.connectionParams());
    other.Open();
    database.takeRole(other);

    // Outside a transaction each statement commits at once.
    query("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'um')")->ExecSQL();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE", &other), 1);

    db().StartTransaction();
    EXPECT_TRUE(db().InTransaction());
    query("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (2, 'dois')")->ExecSQL();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE", &other), 1);
    db().Rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE"), 1);

    // A COMMIT inside a block commits everything pending.
    db().StartTransaction();
    query("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (3, 'tres')")->ExecSQL();
    query("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(2); COMMIT; END;")->ExecSQL();
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE", &other), 2);
}

TEST_F(Server, SecondConnectionWritesWhileTheFirstHoldsItsTransaction)
{
    db().StartTransaction();
    query("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (7, 'faturamento em curso')")->ExecSQL();

    TDatabase log;
    log.SetDatabaseName("LOG");
    log.Params.Assign(database.connectionParams());
    log.Open();
    database.takeRole(log);
    auto ins = query("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, SITUACAO) "
                     "VALUES (NOVRA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, 'Integração Concluida')",
                     &log);
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);

    db().Rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG"), 1);
}

TEST_F(Server, SessionTablesArePrivateToEachConnection)
{
    TDatabase other;
    other.SetDatabaseName("OTHER");
    other.Params.Assign(database.connectionParams());
    other.Open();
    database.takeRole(other);
    query("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*PASSWORD', 'x', 1)")->ExecSQL();
    query("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)")->ExecSQL();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.NOVRA_SESSION"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.NOVRA_SESSION", &other), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN", &other), 0);
}

TEST_F(Server, QueryParametersByNameOnceEach)
{
    auto q = query("select count(*) from NOVRA_VEN.ENTIDADE where ID_ENTIDADE = :id or :ID is null or nome = ':nao'");
    ASSERT_EQ(q->Params.Count(), 1);
    q->ParamByName("Id")->SetAsInteger(5);
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 0);
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_THROW(q->ParamByName("outro"), EDatabaseError);
    // Empty text binds as Null.
    query("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA) VALUES (1, 'x', :f)")->ExecSQL();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE WHERE FANTASIA IS NULL"), 1);
    auto walk = query("SELECT ID_ENTIDADE FROM NOVRA_VEN.ENTIDADE UNION ALL SELECT 2 FROM DUAL ORDER BY 1");
    walk->Open();
    QList<int> seen;
    for (walk->First(); !walk->Eof(); walk->Next())
        seen << walk->FieldByName("id_entidade")->AsInteger();
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    EXPECT_THROW(walk->FieldByName("NAO_EXISTE"), EDatabaseError);
}

}  // namespace

namespace {

// Packed rows hold what the plain rows hold, also for columns without a declared type (an
// expression takes the kind of its first value; one NULL at first and a text later).
TEST_F(Server, PackedRowsHoldThePlainRowsValues)
{
    db().connection().execute("CREATE TABLE NOVRA.LINHA_TESTE (ID NUMBER(10), NOME VARCHAR2(30), DATA DATE)", {});
    db().connection().execute("INSERT INTO NOVRA.LINHA_TESTE VALUES (1, 'Açougue', TO_DATE('02/01/2024', 'DD/MM/YYYY'))", {});
    db().connection().execute("INSERT INTO NOVRA.LINHA_TESTE VALUES (2, NULL, NULL)", {});
    const QString sql = "SELECT ID, NOME, DATA, CASE WHEN ID = 2 THEN 'dois' END TEXTO, ID * 1.5 NUMERO, CASE WHEN ID = 1 THEN TO_DATE('03/01/2024', 'DD/MM/YYYY') END DIA, "
                        "NVL(NOME, 'x') || '' JUNTO, ROW_NUMBER() OVER (ORDER BY ID DESC) ORDEM FROM NOVRA.LINHA_TESTE ORDER BY ID";
    const db::ExecResult plano = db().connection().execute(sql, {});
    db().connection().packNextRows(std::make_shared<db::PackedRows>());
    const db::ExecResult packed = db().connection().execute(sql, {});
    ASSERT_TRUE(packed.result.packed);
    ASSERT_EQ(packed.result.packed->rowCount(), 2u);
    ASSERT_EQ(plano.result.rows.size(), 2u);
    for (size_t r = 0; r < 2; ++r) {
        const std::vector<QVariant> v = packed.result.packed->values(packed.result.packed->row(r), plano.result.columns.size());
        for (size_t c = 0; c < v.size(); ++c) {
            EXPECT_EQ(v[c], plano.result.rows[r][c]) << r << " " << qPrintable(plano.result.columns[c].name);
            EXPECT_EQ(v[c].typeId(), plano.result.rows[r][c].typeId()) << r << " " << qPrintable(plano.result.columns[c].name);
        }
    }
    for (size_t c = 0; c < plano.result.columns.size(); ++c)
        EXPECT_EQ(packed.result.columns[c].type, plano.result.columns[c].type) << qPrintable(plano.result.columns[c].name);
    EXPECT_EQ(plano.result.rows[0][2].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(plano.result.rows[1][3].toString(), QStringLiteral("dois"));
}

// An identity key is given by the database to a row inserted without it, and a row may still
// bring its own.
TEST_F(Server, AnIdentityKeyIsGivenByTheDatabaseWhenTheRowHasNone)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA.CHAVE_TESTE (\n  ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,\n"
                                        "  NOME VARCHAR2(30)\n)")});
    db().connection().execute("INSERT INTO NOVRA.CHAVE_TESTE (NOME) VALUES ('um')", {});
    db().connection().execute("INSERT INTO NOVRA.CHAVE_TESTE (NOME) VALUES ('dois')", {});
    db().connection().execute("INSERT INTO NOVRA.CHAVE_TESTE (ID, NOME) VALUES (100, 'cem')", {});
    const db::ExecResult r = db().connection().execute("SELECT ID, NOME FROM NOVRA.CHAVE_TESTE ORDER BY NOME", {});
    ASSERT_EQ(r.result.rows.size(), 3u);
    EXPECT_EQ(r.result.rows[0][0].toInt(), 100);  // cem
    const int dois = r.result.rows[1][0].toInt(), um = r.result.rows[2][0].toInt();
    EXPECT_GT(um, 0);
    EXPECT_GT(dois, um);
    EXPECT_NE(dois, 100);
}

// An index made without its schema's name lives in its table's schema, as on Oracle and
// PostgreSQL: "DROP INDEX S.N" drops it, and only when its table is of schema S.
TEST_F(Server, AnIndexMadeWithoutItsSchemasNameIsDroppedByIt)
{
    const QStringList cria{QStringLiteral("CREATE INDEX IX_INDICE_TESTE_CHAVE ON NOVRA_VEN.INDICE_TESTE (CHAVE)"),
                           QStringLiteral("CREATE INDEX IX_INDICE_TESTE_FIN ON NOVRA_FIN.INDICE_TESTE (CHAVE)")};
    database.administer(QStringList{QStringLiteral("CREATE TABLE NOVRA_VEN.INDICE_TESTE (ID NUMBER(10), CHAVE NUMBER(10))"),
                                    QStringLiteral("CREATE TABLE NOVRA_FIN.INDICE_TESTE (ID NUMBER(10), CHAVE NUMBER(10))")}
                        + cria);
    database.administer({QStringLiteral("DROP INDEX NOVRA_VEN.IX_INDICE_TESTE_CHAVE")});
    EXPECT_THROW(database.administer({QStringLiteral("DROP INDEX NOVRA_VEN.IX_INDICE_TESTE_CHAVE")}), EDatabaseError);
    // Another schema's index of the name is not this schema's.
    EXPECT_THROW(database.administer({QStringLiteral("DROP INDEX NOVRA_VEN.IX_INDICE_TESTE_FIN")}), EDatabaseError);
    database.administer({QStringLiteral("DROP INDEX NOVRA_FIN.IX_INDICE_TESTE_FIN")});
    // Both gone: they are made again under their names.
    database.administer(cria);
}

}  // namespace

namespace {

// Texts that functions hand back with a length and no terminating zero read whole, accents
// included, in plain and in packed rows.
TEST_F(Server, FunctionTextsReadWithTheirLength)
{
    const QString sql = QStringLiteral("SELECT SUBSTR('Açougue São João', 1, 11) A, UPPER('ação') B, REPLACE('a.b.c', '.', '') C, "
                                       "LPAD('7', 3, '0') || 'é' D FROM DUAL");
    const QStringList expected{QStringLiteral("Açougue São"), QStringLiteral("AÇÃO"), QStringLiteral("abc"), QStringLiteral("007é")};
    const db::ExecResult plano = db().connection().execute(sql, {});
    ASSERT_EQ(plano.result.rows.size(), 1u);
    db().connection().packNextRows(std::make_shared<db::PackedRows>());
    const db::ExecResult packed = db().connection().execute(sql, {});
    ASSERT_TRUE(packed.result.packed);
    const std::vector<QVariant> v = packed.result.packed->values(packed.result.packed->row(0), plano.result.columns.size());
    for (int c = 0; c < expected.size(); ++c) {
        EXPECT_EQ(plano.result.rows[0][size_t(c)].toString(), expected[c]);
        EXPECT_EQ(v[size_t(c)].toString(), expected[c]);
    }
}

}  // namespace

#include <sqlite3.h>

namespace {

// A bound text past the short ones' length is stored as the UTF-8 of the text, byte for byte as
// Qt writes it (an unpaired surrogate, at the end or inside, as its replacement character), in a
// column of SQLite's own type and in one a text is fitted to, alone and as a batch's rows.
TEST_F(Server, LongBoundTextsAreStoredAsTheirUtf8)
{
    if (TestDatabase::onPostgres())
        GTEST_SKIP() << "the embedded server's own file is read";
    db().connection().execute("CREATE TABLE NOVRA.TEXTO_LONGO (ID NUMBER(10), LIVRE CLOB, CABE VARCHAR2(4000))", {});
    const QString longo = QString(QLatin1Char('x')).repeated(65);
    const QString acentos = QStringLiteral("Açougue São João, cortes de traseiro e dianteiro com osso: ").repeated(40);
    QString alta = longo, baixa = longo;
    alta.append(QChar(0xD83D));                       // a high surrogate with nothing after it
    baixa.insert(30, QChar(0xDE00));                  // a low surrogate alone inside
    const QString textos[] = {longo, acentos, longo + QStringLiteral("🐂 牛肉 ") + longo, alta, baixa, QString(QLatin1Char('y')).repeated(200000)};
    std::vector<db::ParamList> lote;
    int id = 0;
    for (const QString &t : textos) {
        const db::ParamList p{{QStringLiteral("I"), ++id}, {QStringLiteral("L"), t}, {QStringLiteral("C"), t.size() <= 4000 ? QVariant(t) : QVariant()}};
        db().connection().execute("INSERT INTO NOVRA.TEXTO_LONGO (ID, LIVRE, CABE) VALUES (:I, :L, :C)", p);
        lote.push_back(p);
        lote.back()[0].value = 100 + id;
    }
    db().connection().executeBatch("INSERT INTO NOVRA.TEXTO_LONGO (ID, LIVRE, CABE) VALUES (:I, :L, :C)", lote);
    sqlite3 *arquivo = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.path().toUtf8().constData(), &arquivo, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(arquivo, "SELECT ID, LIVRE, CABE FROM \"NOVRA.TEXTO_LONGO\" ORDER BY ID", -1, &st, nullptr), SQLITE_OK);
    int lidas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++lidas;
        const int linha = sqlite3_column_int(st, 0);
        const QString &t = textos[(linha > 100 ? linha - 100 : linha) - 1];
        const QByteArray utf8 = t.toUtf8();
        for (int c : {1, 2}) {
            if (c == 2 && t.size() > 4000) {
                EXPECT_EQ(sqlite3_column_type(st, c), SQLITE_NULL) << linha;
                continue;
            }
            ASSERT_EQ(sqlite3_column_type(st, c), SQLITE_TEXT) << linha << " " << c;
            const QByteArray gravado(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
            EXPECT_EQ(gravado, utf8) << linha << " " << c;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(arquivo);
    EXPECT_EQ(lidas, 2 * id);
}

}  // namespace
