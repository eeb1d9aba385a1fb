#pragma once
// One database session of the Oracle stand-in, whichever server holds the database.
#include "db/Driver.h"
#include "oracle/Dialect.h"
#include "oracle/KeptAnswers.h"
#include "oracle/StatementCache.h"

#include <QSet>
#include <QVariantMap>

struct sqlite3;

namespace oracle {

// What server routines and the module see of a database session, on either backend: running
// SQL, the session user, package state, sequences and anonymous blocks calling the C++ routines.
class Session : public db::Connection {
public:
    ~Session() override;

    QString userName() const override { return m_user; }

    // Convenience for server routines: run SQL with positional-free named values.
    db::ExecResult exec(const QString &sql, const QVariantMap &binds = {});
    QVariant scalar(const QString &sql, const QVariantMap &binds = {});

    int userId() const { return m_uid; }
    // The database this session is on (its main file, or the server's database name).
    virtual QString path() const = 0;
    // Package variables of this session (current company, NLS settings, ...).
    QVariantMap &state() { return m_state; }

    // Users and the application role of the server.
    virtual void createUser(const QString &name, const QString &password) = 0;
    virtual void createRole(const QString &name, const QString &password) = 0;
    const QStringList &enabledRoles() const { return m_roles; }

    double nextVal(const QString &sequence) { return nextVals({{sequence, 1}}).front().values.front(); }
    virtual double currVal(const QString &sequence) = 0;
    // Several steps of several sequences taken at once: each sequence's new values, one a step, in
    // order, and its increment; CURRVAL is the last of them. On the embedded server a sequence's
    // steps follow each other; on a shared server another session may step the same sequence
    // between two of them, so a caller never counts on more than each value's own step.
    struct Steps {
        std::vector<double> values;
        double increment = 1;
    };
    virtual std::vector<Steps> nextVals(const std::vector<std::pair<QString, int>> &steps) = 0;

    // How long a statement waits for a row or a file another session holds before it answers
    // ORA-00054 (kLockWaitMs unless changed).
    static constexpr int kLockWaitMs = 10000;
    virtual void setLockWait(int milliseconds) = 0;
    // The steps of the plan the server makes for a query, one line each in its own EXPLAIN's
    // words, planned as on tables large enough for an index to pay: whether a list reaches its
    // tables through indexes whatever the rows a database holds yet.
    virtual QStringList queryPlan(const QString &sql, const db::ParamList &params) = 0;

protected:
    Session() = default;
    // BEGIN ... END; blocks and ":x := f(...)": calls of the registered routines over this session,
    // the other statements through execute().
    static bool isBlock(const std::vector<Token> &tokens);
    db::ExecResult runBlock(const QString &sql, const db::ParamList &params);

    QString m_user;
    int m_uid = 0;
    QVariantMap m_state;
    QStringList m_roles;
};

// The embedded server: a SQLite connection to the main file with the autonomous side file
// attached, the session user, package state and the session's own tables.
class SqliteSession : public Session {
public:
    // Opens a session with a login check ("SERVER NAME" is the database file).
    static std::shared_ptr<SqliteSession> connect(const QString &path, const QString &user, const QString &password);
    // Creates an empty database (catalog tables, DUAL) and returns an administrator session on it.
    static std::shared_ptr<SqliteSession> create(const QString &path);
    // For building a new database only: its files are not synced to disk after each statement
    // (a crash leaves a file to build again, nothing of anybody's).
    void skipSyncWhileBuilding();
    // The owner's session on files that exist, for the server's own set-up (no login).
    static std::shared_ptr<SqliteSession> administer(const QString &path);
    // The files a database consists of: the main file, then the autonomous and sequence files.
    static QStringList files(const QString &path);
    // A copy of every file of the database at `path` into the files of `destination` (none of
    // which may exist), taken through SQLite while sessions work on: the main and autonomous
    // files as of one moment, the sequences (their pending log included) after them, so the copy
    // never hands out a value the original had handed out before it was taken.
    static void backup(const QString &path, const QString &destination);
    ~SqliteSession() override;

    db::ExecResult execute(const QString &sql, const db::ParamList &params) override;
    int executeBatch(const QString &sql, const std::vector<db::ParamList> &rows, std::vector<int> *each = nullptr) override;
    int executeRows(const QString &sql, const QStringList &names, const std::vector<std::vector<QVariant>> &rows, std::vector<int> *each = nullptr) override;
    bool rebindsOnlyChangedPlaces() const override { return true; }
    // A batch's rows, as lists or as values in places (executeBatch, executeRows).
    class BatchRows;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;

    QString path() const override { return m_path; }
    void createUser(const QString &name, const QString &password) override;
    void createRole(const QString &name, const QString &password) override;
    bool checkPassword(const QString &user, const QString &password);

    double currVal(const QString &sequence) override;
    std::vector<Steps> nextVals(const std::vector<std::pair<QString, int>> &steps) override;
    void setLockWait(int milliseconds) override;
    QStringList queryPlan(const QString &sql, const db::ParamList &params) override;

    sqlite3 *handle() const { return m_db; }
    // The prepared statement of one query of the module's SQL, rewritten and prepared once and
    // kept; empty when the text is not one plain statement or runs over a database link.
    StatementCache::Lease prepared(const QString &sql);
    StatementCache &statements()
    {
        installLateRoutines();
        return *m_statements;
    }
    KeptAnswers &keptAnswers() { return m_kept; }

private:
    SqliteSession() = default;
    void open(const QString &path, bool create);
    void createSessionTables();
    db::ExecResult runSql(const QString &sqliteSql, const db::ParamList &params);
    // A rewritten statement run: its lean text when the session can fit the lone binds' values
    // itself, else its whole text.
    db::ExecResult runRewrite(const StatementCache::Rewrite &rewrite, const db::ParamList &params);
    int runBatch(const QString &sql, BatchRows &rows, std::vector<int> *each);
    // One storing of sequence steps on the sequence connection as it is.
    std::vector<Steps> stepSequences(const std::vector<std::pair<QString, int>> &steps);
    bool runDdl(const std::vector<Token> &tokens, const QString &sql, db::ExecResult &result);
    void redeclareColumns(const QString &table, const std::vector<Token> &tokens, int modify);
    db::ExecResult lockTables(const std::vector<Token> &tokens);
    // Server functions registered after the session opened (by a library loaded later) made
    // callable on its connection.
    void installLateRoutines();

    sqlite3 *m_db = nullptr;
    sqlite3 *m_seq = nullptr;  // autonomous connection: sequence values survive rollbacks
    bool m_seqReadOnly = false;  // the last storing of steps failed on a read-only file
    QString m_path;
    QMap<QString, double> m_currval;
    std::unique_ptr<StatementCache> m_statements = std::make_unique<StatementCache>();
    KeptAnswers m_kept;
    int m_executeDepth = 0;  // execute inside execute: a routine's statement inside a statement
    QSet<QString> m_routinesInstalled;
    int m_routineGeneration = -1;
};

// A statement a server routine runs many times: rewritten and prepared once, its bind names
// matched to their positions once. Each run takes the values in the order of the names given,
// and leaves nothing bound behind it (a failing run neither). A text that is not one plain
// statement runs the usual way.
class Command {
public:
    Command(Session &session, const QString &sql, const QStringList &names);
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;
    db::ExecResult run(const std::vector<QVariant> &values);
    // Many lists of values, one statement: on the embedded server each bound in turn to the one
    // prepared statement, elsewhere the session's batch (PostgreSQL: a hundred lists per round
    // trip). Returns the rows affected.
    int runBatch(const std::vector<std::vector<QVariant>> &lists);
    QVariant scalar(const std::vector<QVariant> &values);

private:
    Session &m_session;
    SqliteSession *m_embedded = nullptr;  // the embedded server's fast path; null on others
    QString m_sql;                   // as given
    QString m_sqlite;                // rewritten
    QStringList m_names;             // upper case
    StatementCache::Lease m_lease;   // empty: run through Session::execute
    std::vector<int> m_slot;         // per statement position: the index of its value, or -1
};

// The server clock: tests move it to check clock differences.
void setServerClockOffset(qint64 seconds);
QDateTime serverNow();
// ---- the offset itself, for a server of another kind that keeps its own clock ----
qint64 serverClockOffset();

// A savepoint's name as it goes into the statement text, upper case: only a plain identifier is
// taken (EDatabaseError "Nome de savepoint inválido: ..." otherwise).
QString nomeSavepoint(const QString &name);

// A salted, slow hash of a password (PBKDF2-SHA256), as the servers keep the application role's,
// and a new random salt for it.
QByteArray passwordHash(const QString &password, const QByteArray &salt);
QByteArray newPasswordSalt();

// Raises the database error of the last SQLite failure, mapped to an ORA code.
[[noreturn]] void raiseSqliteError(sqlite3 *db, int rc, const QString &context = QString());

}  // namespace oracle
