// Two workstations on one PostgreSQL server: each host logs in as its own user, takes the
// application role with its password, and keeps its own package state, session rows and
// per-session tables; what one commits the other sees. Logins the server must refuse.
#include "PgServer.h"

#include "Server.h"
#include "db/Database.h"
#include "db/DatabaseError.h"

#include <gtest/gtest.h>

namespace {

class PgHosts : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        db = std::make_unique<PgTestDatabase>();
        server::buildSchema(db->owner(), false);
        role = db->roleName(QStringLiteral("novra_user"));
        db->owner().createRole(role, rolePassword);
        server::grantApplicationRights(db->owner(), role);
        for (const char *base : {"faturista_a", "faturista_b"}) {
            const QString user = db->roleName(QString::fromLatin1(base));
            db->owner().createUser(user, QStringLiteral("Senha-") + QString::fromLatin1(base));
            db->owner().grantRole(role, user);
            users << user;
        }
    }

    std::unique_ptr<TDatabase> host(const QString &name, const QString &user, const QString &password)
    {
        auto d = std::make_unique<TDatabase>();
        d->SetDatabaseName(name);
        // The parameter list names the driver, as the host's does from connection/driver.
        d->Params.Add(QStringLiteral("DRIVER NAME=POSTGRES"));
        d->Params.Add(QStringLiteral("SERVER NAME=%1:%2/%3").arg(db->address().host).arg(db->address().port).arg(db->address().database));
        d->Params.Add(QStringLiteral("USER NAME=") + user);
        d->Params.Add(QStringLiteral("PASSWORD=") + password);
        d->LoginPrompt = false;
        d->Open();
        return d;
    }
    static db::ExecResult run(TDatabase &d, const QString &sql, const db::ParamList &params = {}) { return d.connection().execute(sql, params); }
    static QVariant value(TDatabase &d, const QString &sql)
    {
        const db::ExecResult r = run(d, sql);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }

    std::unique_ptr<PgTestDatabase> db;
    QString role;
    const QString rolePassword = QStringLiteral("Papel-da-aplicacao");
    QStringList users;
};

TEST_F(PgHosts, TwoHostsWorkOnOneServerEachWithItsOwnSession)
{
    auto a = host(QStringLiteral("HostA"), users[0], QStringLiteral("Senha-faturista_a"));
    auto b = host(QStringLiteral("HostB"), users[1], QStringLiteral("Senha-faturista_b"));
    int company = 1;
    for (TDatabase *d : {a.get(), b.get()}) {
        run(*d, QStringLiteral("SET ROLE %1 IDENTIFIED BY \"%2\"").arg(role, rolePassword));
        run(*d, QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"));
        run(*d, QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(:e); END;"), {db::Param{QStringLiteral("E"), company++}});
        run(*d, QStringLiteral("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', USER, 1)"));
    }
    EXPECT_EQ(value(*a, QStringLiteral("SELECT USER FROM DUAL")).toString(), users[0].toUpper());
    EXPECT_EQ(value(*b, QStringLiteral("SELECT USER FROM DUAL")).toString(), users[1].toUpper());
    // The package state each host set is the one its SQL reads.
    EXPECT_DOUBLE_EQ(value(*a, QStringLiteral("SELECT NOVRA.PKG_NOVRA.GET_EMPRESA FROM DUAL")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(value(*b, QStringLiteral("SELECT NOVRA.PKG_NOVRA.GET_EMPRESA FROM DUAL")).toDouble(), 2.0);
    // Session rows: each host sees only its own.
    EXPECT_EQ(value(*a, QStringLiteral("SELECT COUNT(*) || ':' || MAX(C_VALUE) FROM NOVRA.NOVRA_SESSION")).toString(),
              QStringLiteral("1:") + users[0].toUpper());
    EXPECT_EQ(value(*b, QStringLiteral("SELECT COUNT(*) || ':' || MAX(C_VALUE) FROM NOVRA.NOVRA_SESSION")).toString(),
              QStringLiteral("1:") + users[1].toUpper());
    // A row one host commits is the other's to read; one not yet committed is not.
    a->StartTransaction();
    run(*a, QStringLiteral("INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (:u, 5)"), {db::Param{QStringLiteral("U"), users[1].toUpper()}});
    EXPECT_DOUBLE_EQ(value(*b, QStringLiteral("SELECT NOVRA.PERMISSAO_EMPRESA(5) FROM DUAL")).toDouble(), 0.0);
    a->Commit();
    EXPECT_DOUBLE_EQ(value(*b, QStringLiteral("SELECT NOVRA.PERMISSAO_EMPRESA(5) FROM DUAL")).toDouble(), 1.0);
    // Sequences are the server's: both hosts draw from one.
    const double fromA = value(*a, QStringLiteral("SELECT NOVRA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL")).toDouble();
    const double fromB = value(*b, QStringLiteral("SELECT NOVRA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL")).toDouble();
    EXPECT_GT(fromB, fromA);
}

TEST_F(PgHosts, TheServerRefusesAWrongPasswordAndAWrongRolePassword)
{
    try {
        host(QStringLiteral("HostErrado"), users[0], QStringLiteral("senha-errada"));
        ADD_FAILURE() << "wrong password accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1017);
    }
    auto a = host(QStringLiteral("HostA"), users[0], QStringLiteral("Senha-faturista_a"));
    // Without the role the user reaches no table of the module.
    EXPECT_THROW(value(*a, QStringLiteral("SELECT COUNT(*) FROM NOVRA.USUARIO_EMPRESA")), EDatabaseError);
    try {
        run(*a, QStringLiteral("SET ROLE %1 IDENTIFIED BY \"errada\"").arg(role));
        ADD_FAILURE() << "wrong role password accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1979);
    }
    EXPECT_THROW(value(*a, QStringLiteral("SELECT COUNT(*) FROM NOVRA.USUARIO_EMPRESA")), EDatabaseError);
    run(*a, QStringLiteral("SET ROLE %1 IDENTIFIED BY \"%2\"").arg(role, rolePassword));
    EXPECT_EQ(value(*a, QStringLiteral("SELECT COUNT(*) FROM NOVRA.USUARIO_EMPRESA")).toInt(), 0);
}

// The integration log is written by a session of its own: what it commits stays when the
// caller's transaction is rolled back, and a sequence value drawn in it is not given again.
TEST_F(PgHosts, ASecondConnectionsWriteSurvivesTheFirstsRollback)
{
    auto caller = host(QStringLiteral("HostA"), users[0], QStringLiteral("Senha-faturista_a"));
    auto log = host(QStringLiteral("HostA_Log"), users[0], QStringLiteral("Senha-faturista_a"));
    for (TDatabase *d : {caller.get(), log.get()})
        run(*d, QStringLiteral("SET ROLE %1 IDENTIFIED BY \"%2\"").arg(role, rolePassword));
    caller->StartTransaction();
    run(*caller, QStringLiteral("INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('X', 8)"));
    const double id = value(*caller, QStringLiteral("SELECT NOVRA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL FROM DUAL")).toDouble();
    run(*log, QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, SITUACAO) VALUES (:i, 'ENVIADO')"), {db::Param{QStringLiteral("I"), id}});
    caller->Rollback();
    EXPECT_EQ(value(*caller, QStringLiteral("SELECT COUNT(*) FROM NOVRA.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 8")).toInt(), 0);
    EXPECT_EQ(value(*caller, QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG")).toString(), QStringLiteral("ENVIADO"));
    EXPECT_GT(value(*caller, QStringLiteral("SELECT NOVRA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL FROM DUAL")).toDouble(), id);
}

}  // namespace
