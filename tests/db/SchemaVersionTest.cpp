// Schema versions on either server: a new database records every version once, a database of the
// version before is brought up by the next migration (recorded once, a second run applies nothing),
// a failing migration is undone whole, and a database newer than the program is refused untouched.
#include "PgServer.h"
#include "QueryPlan.h"
#include "Server.h"
#include "TestDatabase.h"

#include "db/DatabaseError.h"
#include "oracle/Session.h"
#include "pg/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Brings test databases from one schema version to another and checks what is recorded, what the
// rows become and what is refused. Each test starts from a database at the program's version and
// first moves it away from there: it adds migrations in a folder of its own, edits or drops the
// record table, or gives columns their former names back. It then runs server::upgradeSchema on
// such a folder, or one migration's script directly. Schema work goes through session(), the
// owner's connection on PostgreSQL, while db.host() stands for a workstation and shows what the
// application may use afterwards.
class SchemaVersion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The version of the program's own migration folder. The tests count from it (program + 1,
        // program + 2), so a new migration in the program does not change them.
        program = server::programSchemaVersion(server::programMigrationFolder());
        // A second connection, to the same database as db. It stays null on the embedded server,
        // where session() falls back to the host's connection.
        if (TestDatabase::onPostgres())
            owner = pg::Session::connect(pg::parseServerName(db.path()), PgTestDatabase::clusterAdmin().user, PgTestDatabase::clusterAdmin().password);
    }
    // The database's owner: on the embedded server any login may change the schema.
    db::Connection &session() { return owner ? *owner : db.host().connection(); }
    double number(const QString &sql) { return session().execute(sql, {}).result.rows.at(0).at(0).toDouble(); }
    // A database without the record table gives {-1}, which differs both from an empty record and
    // from any list upTo() makes, so a comparison with either fails plainly.
    QList<int> recorded() { return server::appliedMigrations(session()).value_or(QList<int>{-1}); }

    // The text of the program's migration of that version (empty, and the test failing, without it).
    QString migrationScript(int version)
    {
        // Kept in a local because the iterator found below points into this list.
        const QList<server::Migration> todas = server::migrations(server::programMigrationFolder());
        const auto m = std::find_if(todas.begin(), todas.end(), [version](const server::Migration &x) { return x.version == version; });
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function gives
        // a QString. It therefore goes on after a failure: the file name is then empty, the open
        // fails too, and the text comes back empty without the end iterator being read.
        EXPECT_NE(m, todas.end()) << version;
        QFile f(m == todas.end() ? QString() : m->file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << version;
        return QString::fromUtf8(f.readAll());
    }

    // The program's migrations and the given files after them, numbered from the program's next.
    QString folderWith(const QStringList &scripts, bool programs = true)
    {
        // Each call has a directory of its own under the temporary one, so that a test may build
        // two folders without the files of the first turning up in the second.
        const QString dir = folders.filePath(QString::number(++made));
        QDir().mkpath(dir);
        for (const server::Migration &m : server::migrations(server::programMigrationFolder()))
            if (programs || m.version == 1)
                QFile::copy(m.file, QDir(dir).filePath(QFileInfo(m.file).fileName()));
        // The number before the first test script. Without the program's migrations only version 1
        // was copied, so the scripts follow from 2.
        int version = programs ? program : 1;
        for (const QString &s : scripts) {
            ++version;
            // The number is padded to four digits: version 2 gives "0002_teste_2.sql". The file is
            // closed at the end of each turn, so its text is written out by the time the folder is
            // returned.
            QFile f(QDir(dir).filePath(QStringLiteral("%1_teste_%2.sql").arg(version, 4, 10, QLatin1Char('0')).arg(version)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(s.toUtf8());
        }
        return dir;
    }

    TestDatabase db;
    // Null on the embedded server. Declared after db, it is released before the database it is
    // connected to.
    std::shared_ptr<pg::Session> owner;
    // Removes itself, and every folder made under it, at the end of the test.
    QTemporaryDir folders;
    // How many folders were made so far; it names the next one.
    int made = 0;
    int program = 0;
};

// The program's versions (numbers may leave gaps) and then every test version up to last.
QList<int> upTo(int last)
{
    QList<int> out;
    // Where the program's own versions end; from there on the numbers run without gaps. With
    // program versions 1, 2 and 5, a last of 6 gives 1, 2, 5, 6. Meant for a last at or after the
    // program's version: 4 would give 1, 2, 3, 4, filling a gap the program leaves.
    int newest = 0;
    for (const server::Migration &m : server::migrations(server::programMigrationFolder()))
        if (m.version <= last) {
            out << m.version;
            newest = m.version;
        }
    for (int v = newest + 1; v <= last; ++v)
        out << v;
    return out;
}

// A column on a table with rows and a new table with one row: the kind of change a release makes.
const QString kNextVersion = QStringLiteral(
    "-- the next release's change\n"
    "ALTER TABLE NOVRA_VEN.ROMANEIO ADD OBSERVACAO_EXPEDICAO VARCHAR2(40);\n"
    "CREATE TABLE NOVRA.TESTE_MIGRACAO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20));\n"
    "INSERT INTO NOVRA.TESTE_MIGRACAO (ID, NOME) VALUES (1, 'um');\n");

TEST_F(SchemaVersion, ANewDatabaseRecordsEveryVersionOnceAndARunAppliesNothing)
{
    EXPECT_EQ(recorded(), upTo(program));
    const server::UpgradeResult r = server::upgradeSchema(session(), server::programMigrationFolder());
    EXPECT_TRUE(r.applied.isEmpty());
    // With nothing to apply, both ends of the result are the version the database already had.
    EXPECT_EQ(r.from, program);
    EXPECT_EQ(r.to, program);
    EXPECT_EQ(recorded(), upTo(program));
    EXPECT_NO_THROW(server::checkSchemaVersion(db.host().connection()));
}

TEST_F(SchemaVersion, ADatabaseOfThePreviousVersionIsUpgradedOnceAndItsWorkstationsUseTheChange)
{
    // Written before the upgrade, so that the new column is added to a table that holds a row; the
    // workstation fills it in below.
    session().execute(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (990001)"), {});
    const QString folder = folderWith({kNextVersion});
    const server::UpgradeResult first = server::upgradeSchema(session(), folder);
    EXPECT_EQ(first.from, program);
    EXPECT_EQ(first.to, program + 1);
    // A migration is reported by its file name without ".sql".
    EXPECT_EQ(first.applied, QStringList{QStringLiteral("%1_teste_%2").arg(program + 1, 4, 10, QLatin1Char('0')).arg(program + 1)});
    EXPECT_EQ(recorded(), upTo(program + 1));
    // The version has one row and that row has its date.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM NOVRA.MIGRACAO_ESQUEMA WHERE VERSAO = %1 AND APLICADA_EM IS NOT NULL").arg(program + 1)), 1);

    const server::UpgradeResult second = server::upgradeSchema(session(), folder);
    // The second run finds the version recorded. Had the script run again, its CREATE TABLE would
    // have met the table already there, and its INSERT would have asked for a second row with the
    // same key.
    EXPECT_TRUE(second.applied.isEmpty());
    EXPECT_EQ(second.to, program + 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM NOVRA.TESTE_MIGRACAO")), 1);

    // A workstation's session (the application role's rights) reads and writes what it made.
    TDatabase &host = db.host();
    // On PostgreSQL the table belongs to the owner who ran the upgrade, so the host's statements,
    // above all the insert into the new table below, pass only if upgradeSchema also gave the
    // application its rights.
    host.connection().execute(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET OBSERVACAO_EXPEDICAO = 'doca 3' WHERE SEQUENCIAL_ROMANEIO = 990001"), {});
    EXPECT_EQ(host.connection().execute(QStringLiteral("SELECT OBSERVACAO_EXPEDICAO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 990001"), {})
                  .result.rows.at(0).at(0).toString(),
              QStringLiteral("doca 3"));
    host.connection().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_MIGRACAO (ID, NOME) VALUES (2, 'dois')"), {});

    // This program's version is behind the database's now: refused at start.
    try {
        // The check is not handed the test's folder: it goes by the program's own version, which
        // is now one behind the record.
        server::checkSchemaVersion(host.connection());
        ADD_FAILURE() << "a database newer than the program was taken";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("mais nova"))) << e.Message().toStdString();
    }
}

// An upgrade leaves the program's server functions: on PostgreSQL a database keeps those of the
// program that built it (here one that answers a constant) unless the upgrade installs them again.
TEST_F(SchemaVersion, AnUpgradedDatabaseAnswersThroughTheProgramsServerFunctions)
{
    // PostgreSQL alone keeps such functions in the database. The argument types have to be those
    // of the real function, since with others CREATE OR REPLACE would add an overload beside it
    // instead of taking its place.
    if (owner)
        owner->runServerScript(QStringLiteral("CREATE OR REPLACE FUNCTION novra_fis.pkg_mde$fn_situacao_chave(pn_cod_empresa text, pv_tipo_consulta text, "
                                              "pv_chave text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT 'antiga'::text $$"));
    TDatabase &host = db.host();
    host.connection().execute(QStringLiteral("INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, "
                                             "TIPO_CONSULTA) VALUES (1, 1, 'K1', 'Autorizada', 'NFE')"),
                              {});
    // The added migration gives the upgrade something to apply; it does not touch the function
    // itself.
    server::upgradeSchema(session(), folderWith({kNextVersion}));
    // The constant would answer 'antiga'. The expected text is built from the row above, with its
    // 'Autorizada' in capitals, so it cannot come from the replaced body.
    EXPECT_EQ(host.connection().execute(QStringLiteral("SELECT NOVRA_FIS.PKG_MDE.FN_SITUACAO_CHAVE('1', 'NFE', 'K1') FROM DUAL"), {})
                  .result.rows.at(0).at(0).toString(),
              QStringLiteral("NFE|K1|AUTORIZADA"));
}

// The received documents' register of a database before its columns took their current names:
// the rows keep their values under the new names, the invalid-XML flag 1 becomes 'S' and 0 or
// none 'N', and the key is still looked up through its index.
TEST_F(SchemaVersion, TheReceivedDocumentsKeepTheirRowsUnderTheNewNames)
{
    // Takes the current table back to its former shape step by step, because the test database is
    // built with the new names already.
    const QString tabela = QStringLiteral("NOVRA_FIS.MDE_CONSULTARETORNO");
    // Columns the former table lacked, and the invalid-XML flag, which comes back on the next line
    // as the number it used to be.
    for (const char *coluna : {"CHAVE_IMPORTADAMANUAL", "WEBSERVICE_RETORNO", "DATA_HORA_CRIACAO", "ARQUIVO_XML_INVALIDO"})
        session().execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, QLatin1String(coluna)), {});
    session().execute(QStringLiteral("ALTER TABLE %1 ADD ARQUIVO_XML_INVALIDO NUMBER(1) DEFAULT 0").arg(tabela), {});
    // Each pair is the current name, then the former one; the rename goes from the first to the
    // second, against the direction of the migration.
    for (const auto &[atual, antiga] : {std::pair{"ID_MDECONSULTARETORNO", "ID_MDE_CONSULTARETORNO"}, std::pair{"CHAVE", "CHAVE_ACESSO"},
                                        std::pair{"SITUACAO_NFE", "SITUACAO"}, std::pair{"TIPO_CONSULTA", "TIPO"}})
        session().execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(tabela, QLatin1String(atual), QLatin1String(antiga)), {});
    // The three rows cover the flag's cases: 1, 0 and Null. The last also has no type, which has
    // to stay empty.
    session().execute(QStringLiteral("INSERT INTO %1 (ID_MDE_CONSULTARETORNO, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, TIPO, ARQUIVO_XML_INVALIDO, "
                                     "XML_DOWNLOAD) VALUES (1, 1, 'K1', 'AUTORIZADA', 'NFE', 1, 'S')")
                          .arg(tabela),
                      {});
    session().execute(QStringLiteral("INSERT INTO %1 (ID_MDE_CONSULTARETORNO, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, TIPO, ARQUIVO_XML_INVALIDO) "
                                     "VALUES (2, 1, 'K2', 'CANCELADA', 'CTE', 0)")
                          .arg(tabela),
                      {});
    session().execute(QStringLiteral("INSERT INTO %1 (ID_MDE_CONSULTARETORNO, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, TIPO, ARQUIVO_XML_INVALIDO) "
                                     "VALUES (3, 2, 'K3', 'AUTORIZADA', NULL, NULL)")
                          .arg(tabela),
                      {});

    // The script is run directly. The database was built with this version and has it recorded, so
    // upgradeSchema would pass it over.
    server::runScript(session(), migrationScript(596));

    TDatabase &host = db.host();
    // A workstation's insert under the new names that leaves out both flags; the row is expected
    // to read 'N' for each.
    host.connection().execute(QStringLiteral("INSERT INTO %1 (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE) VALUES (4, 1, 'K4')").arg(tabela), {});
    QStringList linhas;
    for (const auto &r : host.connection()
                             .execute(QStringLiteral("SELECT ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, ARQUIVO_XML_INVALIDO, "
                                                     "XML_DOWNLOAD FROM %1 ORDER BY ID_MDECONSULTARETORNO")
                                          .arg(tabela),
                                      {})
                             .result.rows) {
        QStringList campos;
        for (const QVariant &v : r)
            campos << v.toString();
        linhas << campos.join(QLatin1Char('/'));
    }
    // The fields follow the SELECT's order and a Null gives an empty one: "3/2/K3/AUTORIZADA//N/N"
    // has no type, and its Null flag became 'N'.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1/1/K1/AUTORIZADA/NFE/S/S"), QStringLiteral("2/1/K2/CANCELADA/CTE/N/N"),
                                   QStringLiteral("3/2/K3/AUTORIZADA//N/N"), QStringLiteral("4/1/K4///N/N")}));
    // The plan comes from the session class, not from db::Connection. A cast to a reference throws
    // std::bad_cast if the connection is of another kind, so the test cannot go on with a null
    // pointer.
    const QStringList plano = dynamic_cast<oracle::Session &>(host.connection())
                                  .queryPlan(QStringLiteral("SELECT ID_MDECONSULTARETORNO FROM NOVRA_FIS.MDE_CONSULTARETORNO M WHERE M.CHAVE = :C"),
                                             {db::Param{QStringLiteral("C"), QStringLiteral("K2")}});
    // The table must not be among those the plan reads whole. The plan is printed on failure,
    // since the list alone does not tell which access was chosen.
    EXPECT_FALSE(planReadsWhole(plano).contains(QStringLiteral("mde_consultaretorno"))) << qPrintable(plano.join(QLatin1Char('\n')));
}

// The commission types move to the finance schema with their rows, and a re-billing order keeps
// its bulletin under the bulletin's key name; the physical-reception view reads it again.
TEST_F(SchemaVersion, TheCommissionTypesAndTheRebilledBulletinKeepTheirRowsUnderTheNewNames)
{
    auto script = [this](int versao) { return migrationScript(versao); };
    // The database as the version before left it.
    const QString antiga = script(441);
    // The view's former text is cut out of the migration that made it, so no copy of it has to be
    // kept here. indexOf gives -1 when the text is not found, and the check below then stops the
    // test before the cut.
    const int inicio = antiga.indexOf(QStringLiteral("CREATE VIEW NOVRA_MAT.V_RECEPCAO_FISICA_NOTA"));
    ASSERT_GE(inicio, 0);
    // From CREATE VIEW to the next semicolon, the semicolon included: with a start at 100 and the
    // semicolon at 250, 151 characters are taken. This holds as long as the view's text has no
    // semicolon inside it.
    const QString visao = antiga.mid(inicio, antiga.indexOf(QLatin1Char(';'), inicio) - inicio + 1);
    // The order counts: the view goes first, the column then gets its former name, and the view is
    // made again from its former text over that name. The commission table is dropped from the
    // finance schema, so that the migration has to make it there again, and an empty one is
    // created in the sales schema.
    server::runScript(session(), QStringLiteral("DROP VIEW NOVRA_MAT.V_RECEPCAO_FISICA_NOTA;\n"
                                                "ALTER TABLE NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO RENAME COLUMN ID_BOLETIM_OCORRENCIA_DEV TO ID_BOLETIM_OCORRENCIA;\n")
                                     + visao
                                     + QStringLiteral("\nDROP TABLE NOVRA_FIN.TIPO_COMISSAO;\n"
                                                      "CREATE TABLE NOVRA_VEN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), "
                                                      "COMPOSICAO VARCHAR2(1));\n"));
    session().execute(QStringLiteral("INSERT INTO NOVRA_VEN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (3, 'Marchante', 'R')"), {});
    session().execute(QStringLiteral("INSERT INTO NOVRA_VEN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (4, 'Venda', 'O')"), {});
    session().execute(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA) "
                                     "VALUES (1, 70, 7)"),
                      {});

    // Run directly, not through upgradeSchema, because this version is already recorded. No rights
    // are granted this way, hence the reads by the owner below.
    server::runScript(session(), script(660));

    // Read as the owner: the application's rights on the new table come with the upgrade's grants.
    QStringList tipos;
    for (const auto &r : session().execute(QStringLiteral("SELECT ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO FROM NOVRA_FIN.TIPO_COMISSAO ORDER BY 1"), {}).result.rows)
        tipos << r.at(0).toString() + QLatin1Char('/') + r.at(1).toString() + QLatin1Char('/') + r.at(2).toString();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("3/Marchante/R"), QStringLiteral("4/Venda/O")}));
    // The table must have moved, not been copied: its former name no longer answers.
    EXPECT_THROW(session().execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.TIPO_COMISSAO"), {}), EDatabaseError);
    EXPECT_EQ(session()
                  .execute(QStringLiteral("SELECT ID_BOLETIM_OCORRENCIA_DEV FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 70"), {})
                  .result.rows.at(0)
                  .at(0)
                  .toInt(),
              7);
    // Selecting from the view is the check: it fails if the view was not made again or still names
    // a column that is gone. The count itself does not matter.
    EXPECT_NO_THROW(session().execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.V_RECEPCAO_FISICA_NOTA"), {}));
}

// The outgoing note's freight of a database before the column took its current name: each note
// keeps its value (none stays none) under the new name, the old name is gone, and the NF-e's own
// freight column is left as it was.
TEST_F(SchemaVersion, TheOutgoingNotesFreightKeepsItsRowsUnderTheNewName)
{
    // Puts the former name back, so that the migration finds the column as an older database has
    // it.
    session().execute(QStringLiteral("ALTER TABLE NOVRA_MAT.NOTA_SAIDA RENAME COLUMN FRETE TO VALOR_FRETE"), {});
    // A value, a Null and a zero: the last two must still differ after the rename, which is why
    // the rows are read below with a Null shown as "-" and not as 0.
    session().execute(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, VALOR_FRETE) VALUES (5011, 31, 1, 150.25)"), {});
    session().execute(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, VALOR_FRETE) VALUES (5012, 32, 2, NULL)"), {});
    session().execute(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, VALOR_FRETE) VALUES (5013, 33, 1, 0)"), {});

    server::runScript(session(), migrationScript(702));

    TDatabase &host = db.host();
    QStringList linhas;
    for (const auto &r : host.connection()
                             .execute(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, FRETE FROM NOVRA_MAT.NOTA_SAIDA "
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 5011 AND 5013 ORDER BY 1"),
                                      {})
                             .result.rows)
        linhas << r.at(0).toString() + QLatin1Char('/') + r.at(1).toString() + QLatin1Char('/')
                      + (r.at(2).isNull() ? QStringLiteral("-") : QString::number(r.at(2).toDouble()));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("5011/31/150.25"), QStringLiteral("5012/32/-"), QStringLiteral("5013/33/0")}));
    // With the new name read above, this shows that the column was renamed and that no second one
    // was left under the former name.
    EXPECT_THROW(host.connection().execute(QStringLiteral("SELECT VALOR_FRETE FROM NOVRA_MAT.NOTA_SAIDA"), {}), EDatabaseError);
    // The same column name in another table, which must still answer after the migration.
    EXPECT_NO_THROW(host.connection().execute(QStringLiteral("SELECT VALOR_FRETE FROM NOVRA_NFE.NOTA_FISCAL"), {}));
}

TEST_F(SchemaVersion, AFailingMigrationIsUndoneWholeAndTheOnesBeforeItStay)
{
    // Two migrations: the first is sound, and the second fails at its third statement, after it
    // has made a table and written a row, so that there is work of both kinds to undo.
    const QString folder = folderWith({kNextVersion,
                                       QStringLiteral("CREATE TABLE NOVRA.MEIO_CAMINHO (ID NUMBER(10));\n"
                                                      "INSERT INTO NOVRA.MEIO_CAMINHO (ID) VALUES (1);\n"
                                                      "UPDATE NOVRA.TABELA_QUE_NAO_EXISTE SET X = 1;\n")});
    try {
        server::upgradeSchema(session(), folder);
        ADD_FAILURE() << "a failing migration was reported as applied";
    } catch (const Exception &e) {
        // The message names the version the database was left at: program + 1, the migration that
        // succeeded, not the one that failed.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("falhou e foi desfeita; o banco ficou na versão %1").arg(program + 1))) << e.Message().toStdString();
    }
    // The good migration stays recorded with its row, while the failed one leaves no record. Each
    // migration therefore stands or falls by itself, not the run as a whole.
    EXPECT_EQ(recorded(), upTo(program + 1));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM NOVRA.TESTE_MIGRACAO")), 1);
    try {
        session().execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA.MEIO_CAMINHO"), {});
        ADD_FAILURE() << "the failed migration's table is left";
    } catch (const EDatabaseError &e) {
        // The code is checked, and not just that the read failed: 942 is Oracle's for a table that
        // does not exist, so a refusal for lack of rights would not pass for an undone CREATE
        // TABLE.
        EXPECT_EQ(e.ErrorCode(), 942);
    }
}

// A column declared wider by a migration takes the longer texts on both servers; widening a
// column the table lacks fails and is undone.
TEST_F(SchemaVersion, AMigrationWidensATextColumnAndRefusesAColumnTheTableLacks)
{
    const QString folder = folderWith({QStringLiteral("CREATE TABLE NOVRA.TESTE_LARGURA (ID NUMBER(10), NOME VARCHAR2(10));\n"
                                                      "ALTER TABLE NOVRA.TESTE_LARGURA MODIFY (NOME VARCHAR2(80));\n")});
    server::upgradeSchema(session(), folder);
    // Sixty characters: too long for the 10 the column was created with, within the 80 it was
    // widened to.
    const QString longo = QString(60, QLatin1Char('x'));
    session().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_LARGURA (ID, NOME) VALUES (1, :N)"), {db::Param{QStringLiteral("N"), longo}});
    EXPECT_EQ(session().execute(QStringLiteral("SELECT NOME FROM NOVRA.TESTE_LARGURA"), {}).result.rows.at(0).at(0).toString(), longo);
    // The first migration is repeated because numbering starts again in each folder. It takes
    // program + 1, which is recorded and not run again, and so the bad one gets program + 2. Alone
    // in the folder, the bad one would take program + 1 and be passed over as already applied.
    const QString errado = folderWith({QStringLiteral("CREATE TABLE NOVRA.TESTE_LARGURA (ID NUMBER(10), NOME VARCHAR2(10));\n"
                                                      "ALTER TABLE NOVRA.TESTE_LARGURA MODIFY (NOME VARCHAR2(80));\n"),
                                       QStringLiteral("ALTER TABLE NOVRA.TESTE_LARGURA MODIFY (NAO_HA VARCHAR2(80));\n")});
    EXPECT_THROW(server::upgradeSchema(session(), errado), Exception);
    EXPECT_EQ(recorded(), upTo(program + 1));
}

TEST_F(SchemaVersion, ADatabaseNewerThanTheProgramOrMissingAnOlderMigrationIsRefusedUntouched)
{
    struct Case {
        const char *name;
        // Added to the program's version: 7 records program + 7, well past the program + 2 the
        // folder reaches.
        int recordedExtra;  // a version recorded beyond the program's (0: none)
        bool gap;           // the folder holds a migration older than the database's newest, not run
    };
    for (const Case &c : {Case{"newer than the program", 7, false}, Case{"an older migration not run", 0, true}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own database, since the version recorded for one would also decide the
        // other. The fixture's owner is connected to the fixture's database, so on PostgreSQL an
        // owner's connection to this one is needed too.
        TestDatabase fresh;
        std::shared_ptr<pg::Session> freshOwner;
        if (owner)
            freshOwner = pg::Session::connect(pg::parseServerName(fresh.path()), PgTestDatabase::clusterAdmin().user, PgTestDatabase::clusterAdmin().password);
        db::Connection &s = freshOwner ? *freshOwner : fresh.host().connection();
        // Holds program + 1 and program + 2. Both would create the same table, and its absence is
        // checked below to show that neither ran.
        QString folder = folderWith({kNextVersion, kNextVersion});
        if (c.recordedExtra)
            s.execute(QStringLiteral("INSERT INTO NOVRA.MIGRACAO_ESQUEMA (VERSAO, NOME, APLICADA_EM) VALUES (%1, 'futura', SYSDATE)").arg(program + c.recordedExtra), {});
        // Records program + 2 alone, so program + 1 is in the folder, not run, and older than the
        // database's newest.
        if (c.gap)
            s.execute(QStringLiteral("INSERT INTO NOVRA.MIGRACAO_ESQUEMA (VERSAO, NOME, APLICADA_EM) VALUES (%1, 'teste', SYSDATE)").arg(program + 2), {});
        try {
            server::upgradeSchema(s, folder);
            ADD_FAILURE() << "the upgrade ran";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("nada foi alterado"))) << e.Message().toStdString();
        }
        // Counts the rows of the version record, not tables: those of the new database and the one
        // inserted above.
        const double tables = s.execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA.MIGRACAO_ESQUEMA"), {}).result.rows.at(0).at(0).toDouble();
        EXPECT_EQ(tables, upTo(program).size() + 1);
        EXPECT_THROW(s.execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA.TESTE_MIGRACAO"), {}), EDatabaseError);
        // In both cases the record holds a version past the program's (program + 7 or program +
        // 2), so the check at a workstation's start refuses as well.
        EXPECT_THROW(server::checkSchemaVersion(fresh.host().connection()), Exception);
    }
}

TEST_F(SchemaVersion, ADatabaseBuiltBeforeVersionsWereRecordedIsTakenAsTheBase)
{
    session().execute(QStringLiteral("DROP TABLE NOVRA.MIGRACAO_ESQUEMA"), {});
    // No value means that there is no record table, which is told apart from a record that is
    // empty.
    EXPECT_FALSE(server::appliedMigrations(session()).has_value());
    // With false the folder holds only the base and the test's migration, numbered 2. The
    // program's later migrations are left out because their changes are already in this database,
    // with nothing recorded to say so.
    const server::UpgradeResult r = server::upgradeSchema(session(), folderWith({kNextVersion}, false));
    // The base is reported as applied too, although the database already had its tables, and it is
    // recorded as version 1 ahead of the test's version 2.
    EXPECT_EQ(r.applied, (QStringList{QStringLiteral("0001_base"), QStringLiteral("0002_teste_2")}));
    EXPECT_EQ(recorded(), (QList<int>{1, 2}));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM NOVRA.TESTE_MIGRACAO")), 1);
    // The workstation reads the record table it did not have.
    EXPECT_EQ(db.host().connection().execute(QStringLiteral("SELECT MAX(VERSAO) FROM NOVRA.MIGRACAO_ESQUEMA"), {}).result.rows.at(0).at(0).toInt(), 2);
}

TEST_F(SchemaVersion, AMigrationFolderOutOfOrderIsRefused)
{
    QTemporaryDir dir;
    // Opening for writing is enough to create an empty file. Names are judged before any script is
    // run, so the files need no content.
    for (const char *name : {"0001_base.sql", "0002_Maiusculas.sql"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    // Refused for the capital letter in the second name; its number follows on correctly.
    EXPECT_THROW(server::migrations(dir.path()), Exception);
    // Taken away so that the next refusal can come only from the two files that share number 2.
    QFile::remove(dir.filePath(QStringLiteral("0002_Maiusculas.sql")));
    for (const char *name : {"0002_um.sql", "0002_outro.sql"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    EXPECT_THROW(server::migrations(dir.path()), Exception);
    // A folder of its own with a well-formed name but no version 1, so the lack of a base is the
    // one thing to refuse.
    QTemporaryDir noBase;
    QFile(noBase.filePath(QStringLiteral("0002_um.sql"))).open(QIODevice::WriteOnly);
    EXPECT_THROW(server::migrations(noBase.path()), Exception);
}

}  // namespace
