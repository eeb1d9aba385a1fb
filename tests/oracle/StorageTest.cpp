// The database's files under faults: a full disk at COMMIT, a sequence file that cannot be
// written, side files that are gone or are not databases.
#include "FaultyVfs.h"
#include "PgServer.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using oracle::Session;
using oracle::SqliteSession;

namespace {

class Storage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (PgTestDatabase::selected())
            GTEST_SKIP() << "the embedded server's own files";
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.db"));
        auto s = SqliteSession::create(path);
        s->createUser(QStringLiteral("OPERADOR"), QStringLiteral("senha"));
        s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO (NUMERO NUMBER(10) PRIMARY KEY)"));
        s->exec(QStringLiteral("CREATE /*AUTONOMOUS*/ TABLE NOVRA_MAT.INTEGRACAO_LOG (ID NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(40))"));
        s->exec(QStringLiteral("CREATE SEQUENCE NOVRA_VEN.SQ_PEDIDO START WITH 1 INCREMENT BY 1"));
    }
    std::shared_ptr<Session> connect() { return SqliteSession::connect(path, QStringLiteral("operador"), QStringLiteral("senha")); }
    int count(Session &s, const char *table) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }
    QString refusal()
    {
        try {
            connect();
        } catch (const EDatabaseError &e) {
            return e.Message();
        }
        return QString();
    }

    FaultyVfs vfs;  // before any connection, so every file goes through it
    QTemporaryDir dir;
    QString path;
};

TEST_F(Storage, ADiskFullAtCommitLeavesNeitherFileWritten)
{
    auto s = connect();
    s->exec("INSERT INTO NOVRA_VEN.PEDIDO VALUES (1)");
    s->exec("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG VALUES (1, 'antes')");
    s->startTransaction();
    s->exec("INSERT INTO NOVRA_VEN.PEDIDO VALUES (2)");
    s->exec("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG VALUES (2, 'na mesma transação')");
    vfs.failWritesTo(QStringLiteral(".aut"));
    EXPECT_THROW(s->commit(), EDatabaseError);
    EXPECT_GT(vfs.failedWrites(), 0);
    vfs.failWritesTo(QString());
    s->rollback();

    // Whoever reads next, this session or a new one, sees both files as they were.
    for (auto reader : {s, connect()}) {
        EXPECT_EQ(count(*reader, "NOVRA_VEN.PEDIDO"), 1);
        EXPECT_EQ(count(*reader, "NOVRA_MAT.INTEGRACAO_LOG"), 1);
    }
    // And the files work on: the same transaction commits once there is room.
    s->startTransaction();
    s->exec("INSERT INTO NOVRA_VEN.PEDIDO VALUES (2)");
    s->exec("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG VALUES (2, 'depois')");
    s->commit();
    auto other = connect();
    EXPECT_EQ(count(*other, "NOVRA_VEN.PEDIDO"), 2);
    EXPECT_EQ(count(*other, "NOVRA_MAT.INTEGRACAO_LOG"), 2);
}

TEST_F(Storage, ASequenceNeverHandsOutAValueTwice)
{
    auto s = connect();
    EXPECT_EQ(s->nextVal("novra_ven.sq_pedido"), 1);

    // A disk full when the next value is stored: refused, and the value is not handed out.
    vfs.failWritesTo(QStringLiteral(".seq"));
    EXPECT_THROW(s->nextVal("novra_ven.sq_pedido"), EDatabaseError);
    EXPECT_THROW(s->exec("INSERT INTO NOVRA_VEN.PEDIDO VALUES (NOVRA_VEN.SQ_PEDIDO.NEXTVAL)"), EDatabaseError);
    vfs.failWritesTo(QString());
    EXPECT_EQ(s->currVal("novra_ven.sq_pedido"), 1);
    EXPECT_EQ(s->nextVal("novra_ven.sq_pedido"), 2);
    s.reset();

    // A sequence file that opens read-only: every NEXTVAL is refused, none repeats a value.
    vfs.openReadOnly(QStringLiteral(".seq"));
    auto ro = connect();
    for (int i = 0; i < 3; ++i) {
        try {
            const double v = ro->nextVal("novra_ven.sq_pedido");
            ADD_FAILURE() << "NEXTVAL gave " << v << " without storing it";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), 8004) << e.Message().toStdString();
        }
    }
    try {
        ro->nextVal("novra_ven.sq_pedido");
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("NOVRA_VEN.SQ_PEDIDO"))) << e.Message().toStdString();  // names the sequence
    }
    // Once the file takes writes again, the same session steps on: no reconnection needed.
    vfs.openReadOnly(QString());
    EXPECT_EQ(ro->nextVal("novra_ven.sq_pedido"), 3);
    ro.reset();
    EXPECT_EQ(connect()->nextVal("novra_ven.sq_pedido"), 4);
}

// Runs step in a process of its own, as an ordinary user (file modes bind it as they bind a
// clerk; the superuser writes through them): its exit status, 0 when step returned true.
template <typename Step>
static int inOwnProcess(uid_t uid, Step step)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (::getuid() == 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0))
            _exit(3);
        bool ok = false;
        try {
            ok = step();
        } catch (const EDatabaseError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));  // why the step failed, in the test's log
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

// A sequence file made read-only for a while (a restore, a hand's chmod) and writable again:
// the next process steps its sequences, whatever the read-only one left beside the file.
TEST_F(Storage, ASequenceFileWritableAgainWorksInTheNextProcess)
{
    EXPECT_EQ(connect()->nextVal("novra_ven.sq_pedido"), 1);
    const bool root = ::getuid() == 0;
    const uid_t user = root ? 65534 : ::getuid();
    // The ordinary user reaches the database through folders it may enter.
    QTemporaryDir open(root ? QStringLiteral("/tmp/novra-seq-XXXXXX") : dir.filePath(QStringLiteral("seq-XXXXXX")));
    ASSERT_TRUE(open.isValid());
    const QString db = open.filePath(QStringLiteral("t.db"));
    SqliteSession::backup(path, db);
    path = db;
    const QString seq = path + QStringLiteral(".seq");
    if (root) {
        for (const QString &f : QStringList{open.path()} + SqliteSession::files(path))
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), user, user), 0);
    }
    const QByteArray seqName = QFile::encodeName(seq);
    const int readOnly = inOwnProcess(user, [&] {
        ::chmod(seqName.constData(), 0444);
        try {
            connect()->nextVal("novra_ven.sq_pedido");
        } catch (const EDatabaseError &e) {
            return e.ErrorCode() == 8004 || e.ErrorCode() == 1157;
        }
        return false;
    });
    EXPECT_EQ(readOnly, 0) << "a read-only sequence file handed out a value";
    const int writable = inOwnProcess(user, [&] {
        ::chmod(seqName.constData(), 0600);
        return connect()->nextVal("novra_ven.sq_pedido") == 2 && connect()->nextVal("novra_ven.sq_pedido") == 3;
    });
    EXPECT_EQ(writable, 0) << "the sequence file, writable again, still refused NEXTVAL";
    for (const char *side : {"-wal", "-shm"}) {
        const QString f = seq + QLatin1String(side);
        if (QFile::exists(f)) {
            EXPECT_EQ(QFile::permissions(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser) << side;
        }
    }
    EXPECT_EQ(connect()->nextVal("novra_ven.sq_pedido"), 4);
}

// The database's files, and a backup's, are readable by their owner only.
TEST_F(Storage, DatabaseFilesAreTheOwnersOnly)
{
    const QString copy = dir.filePath(QStringLiteral("copia.db"));
    SqliteSession::backup(path, copy);
    for (const QString &f : SqliteSession::files(path) + SqliteSession::files(copy)) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_EQ(QFile::permissions(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
}

// A copy taken while a session has stepped its sequences (the steps still in the sequence
// file's log, not yet in the file itself) continues every sequence past its last value, and
// holds every committed row of both files.
TEST_F(Storage, ABackupTakenDuringTheDayContinuesEverySequence)
{
    auto s = connect();
    s->exec("CREATE SEQUENCE NOVRA_MAT.SQ_LOG START WITH 100 INCREMENT BY 10");
    double lastPedido = 0, lastLog = 0;
    for (int i = 0; i < 5; ++i) {
        s->exec("INSERT INTO NOVRA_VEN.PEDIDO VALUES (NOVRA_VEN.SQ_PEDIDO.NEXTVAL)");
        s->exec("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG VALUES (NOVRA_MAT.SQ_LOG.NEXTVAL, 'feito')");
        lastPedido = s->currVal("novra_ven.sq_pedido");
        lastLog = s->currVal("novra_mat.sq_log");
    }
    ASSERT_EQ(lastPedido, 5);
    ASSERT_EQ(lastLog, 140);
    ASSERT_GT(QFileInfo(path + QStringLiteral(".seq-wal")).size(), 0);  // the steps are in the log

    QTemporaryDir saved;
    const QString copy = saved.filePath(QStringLiteral("copia.db"));
    SqliteSession::backup(path, copy);
    EXPECT_THROW(SqliteSession::backup(path, copy), EDatabaseError);  // never over another copy
    s.reset();

    // Restored: the copy's three files put where a database is opened from.
    QTemporaryDir restoredDir;
    const QString restored = restoredDir.filePath(QStringLiteral("t.db"));
    const QStringList from = SqliteSession::files(copy), to = SqliteSession::files(restored);
    for (int i = 0; i < from.size(); ++i)
        ASSERT_TRUE(QFile::copy(from[i], to[i]));
    auto r = SqliteSession::connect(restored, QStringLiteral("operador"), QStringLiteral("senha"));
    EXPECT_EQ(count(*r, "NOVRA_VEN.PEDIDO"), 5);
    EXPECT_EQ(count(*r, "NOVRA_MAT.INTEGRACAO_LOG"), 5);
    EXPECT_EQ(r->nextVal("novra_ven.sq_pedido"), lastPedido + 1);
    EXPECT_EQ(r->nextVal("novra_mat.sq_log"), lastLog + 10);
    r->exec("INSERT INTO NOVRA_VEN.PEDIDO VALUES (NOVRA_VEN.SQ_PEDIDO.NEXTVAL)");  // no value used twice
}

// A side file of no bytes is no database: refused when the session opens, not at its first write.
TEST_F(Storage, AnEmptySideFileIsRefusedAtConnect)
{
    for (const char *suffix : {".aut", ".seq"}) {
        SCOPED_TRACE(suffix);
        const QString side = path + QLatin1String(suffix);
        ASSERT_TRUE(QFile::rename(side, side + ".guardado"));
        QFile empty(side);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        const QString msg = refusal();
        EXPECT_TRUE(msg.startsWith("ORA-01157")) << msg.toStdString();
        EXPECT_TRUE(msg.contains(side)) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("vazio"))) << msg.toStdString();
        ASSERT_TRUE(QFile::remove(side));
        ASSERT_TRUE(QFile::rename(side + ".guardado", side));
    }
    // A new database without autonomous tables is not such a file.
    const QString bare = dir.filePath(QStringLiteral("vazio.db"));
    SqliteSession::create(bare)->createUser(QStringLiteral("OPERADOR"), QStringLiteral("senha"));
    EXPECT_NO_THROW(SqliteSession::connect(bare, QStringLiteral("operador"), QStringLiteral("senha")));
}

TEST_F(Storage, AMissingOrUnreadableSideFileRefusesTheConnection)
{
    for (const char *suffix : {".aut", ".seq"}) {
        SCOPED_TRACE(suffix);
        const QString side = path + QLatin1String(suffix);
        ASSERT_TRUE(QFile::rename(side, side + ".guardado"));
        QString msg = refusal();
        EXPECT_TRUE(msg.startsWith("ORA-01157")) << msg.toStdString();
        EXPECT_TRUE(msg.contains(side)) << msg.toStdString();
        EXPECT_FALSE(QFile::exists(side));  // never made anew and empty

        QFile junk(side);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        msg = refusal();
        EXPECT_TRUE(msg.startsWith("ORA-01157")) << msg.toStdString();
        EXPECT_TRUE(msg.contains(side)) << msg.toStdString();

        ASSERT_TRUE(QFile::remove(side));
        ASSERT_TRUE(QFile::rename(side + ".guardado", side));
        EXPECT_TRUE(refusal().isEmpty());
    }
}

}  // namespace
