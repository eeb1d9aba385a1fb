#pragma once
// One session on a PostgreSQL server through libpq, speaking the module's Oracle SQL through the
// dialect of this folder. Several workstations share the server; the login is checked by the
// server itself, the application role's password against the mark its set-up left on the role.
#include "db/ReadTogether.h"
#include "oracle/Session.h"
#include "oracle/StatementCache.h"

#include <QHash>
#include <QVariantMap>
#include <optional>

#include <memory>

#include "pg/BindPlaces.h"
#include "pg/Dialect.h"

struct pg_conn;
struct pg_result;

namespace db {
struct BatchCount;
struct Token;
}

namespace pg {

struct Bind;
struct BindPlacesOfNames;

struct ServerAddress {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    // TLS to the server (libpq's sslmode and sslrootcert): empty mode is verify-full for a server
    // on another machine and libpq's own default on loopback; empty CA file is libpq's default.
    QString sslMode;
    QString caFile;
};

// "SERVER NAME" of a parameter list: host:port/database (the port and host have defaults), with
// the site's TLS settings (connection/ssl_mode, connection/ssl_ca_file).
ServerAddress parseServerName(const QString &serverName);
// The sslmode a session to `address` asks of libpq (empty: libpq's default).
QString effectiveSslMode(const ServerAddress &address);

// For the whole process: statements the server refused for a bind's type that ran again once
// the places were described (the last resort for a bind typed wrong beforehand), statements the
// server failed in all (those included), and statements described for their binds' types before
// their first run; reads that went in one pipeline with others (executeTogether).
struct StatementCounts {
    qint64 bindRetries = 0;
    qint64 failed = 0;
    qint64 described = 0;
    qint64 readTogether = 0;
};
StatementCounts statementCounts();

class Session : public oracle::Session, public db::ReadsTogether {
public:
    // Opens a session; a wrong user or password is refused by the server (ORA-01017).
    static std::shared_ptr<Session> connect(const ServerAddress &address, const QString &user, const QString &password);
    ~Session() override;

    db::ExecResult execute(const QString &sql, const db::ParamList &params) override;
    int executeBatch(const QString &sql, const std::vector<db::ParamList> &rows, std::vector<int> *each = nullptr) override;
    // Reads kept on the server go in one pipeline, each its own sync (inside a transaction its own
    // savepoint); any other read, and one that fails there, runs alone in its place.
    std::vector<db::ExecResult> executeTogether(const std::vector<db::Read> &reads) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;

    QString path() const override { return m_address.database; }
    double currVal(const QString &sequence) override;
    std::vector<Steps> nextVals(const std::vector<std::pair<QString, int>> &steps) override;
    // lock_timeout of the session: a row another session holds is waited for that long at most.
    void setLockWait(int milliseconds) override;
    QStringList queryPlan(const QString &sql, const db::ParamList &params) override;

    // For the server's set-up, on the owner's session: Oracle's built-ins (schema "ora"), the
    // schemas of the module, users and the application role as PostgreSQL roles.
    void installCompatibility();
    // A script in PostgreSQL's own SQL, as it stands (the server functions of server/routines);
    // function bodies are checked when they first run, once every table exists.
    void runServerScript(const QString &pgSql);
    void createSchema(const QString &name);
    void createUser(const QString &name, const QString &password) override;
    void createRole(const QString &name, const QString &password) override;
    // The user may take the role (with its password, SET ROLE ... IDENTIFIED BY).
    void grantRole(const QString &role, const QString &user);
    // Whether the password is the application role's: unknown (empty) for a role that carries no
    // password mark (one made as a login role by an earlier set-up). ORA-01919 for no such role.
    std::optional<bool> rolePasswordMatches(const QString &role, const QString &password);
    // What the application role may do: read and write the tables, views and sequences of the
    // given schemas (and the rows of the per-session tables).
    void grantSchemaRights(const QString &role, const QStringList &schemas);

    ServerAddress address() const { return m_address; }

private:
    Session() = default;
    // What a server text resolves to (its UTF-8, whether it is kept, its binds' places and types,
    // its kept statement's key), made once and kept with the module's statement it came from.
    struct ServerText;
    // Rows go into `pack` when the caller asked for packed rows.
    // `places` (when given) keeps where the binds were found in `params`, for a next run whose
    // list gives the same names.
    // `text` (when given) is what pgSql resolved to last time.
    db::ExecResult run(const QString &pgSql, const QStringList &bindNames, const db::ParamList &params, const QString &context,
                       const std::shared_ptr<db::PackedRows> &pack = nullptr, BindPlacesOfNames *places = nullptr, ServerText *text = nullptr);
    void runPlain(const QString &pgSql);
    // A statement's result as the module reads it (`kept`: the kept statement it ran).
    struct Prepared;
    db::ExecResult resultOf(pg_result *res, Prepared *kept, const QString &context, const std::shared_ptr<db::PackedRows> &pack);
    // The reads from `from` on that go together, run in one pipeline: the next read left (`from`
    // when fewer than two could go); `failedOne` when that next read failed there.
    size_t readPipelined(const std::vector<db::Read> &reads, size_t from, std::vector<db::ExecResult> &out, bool &failedOne);
    // A query as the server runs it: the rows and values this program computes for it go in
    // `binds` beside the caller's values.
    // `plain` (when given) says whether the text is the module's own, with no such rows or values.
    Rewritten serverStatement(const QString &sql, const std::vector<db::Token> &tokens, const db::ParamList &params, db::ParamList &binds,
                              bool *plain = nullptr);
    db::ExecResult runDdl(const QString &sql, const QString &first, bool &handled);
    void setRole(const QString &role, const QString &password);
    void createSessionTable(const QString &name, const QString &columns);
    db::ExecResult replaceView(const std::vector<db::Token> &tokens, const Rewritten &r, const QString &sql);
    // The package state the server's own functions read, as settings "novra.<name>" of the session.
    void syncState();

    // ---- statements kept on the server, per connection ----
    // A statement's exchange with the server in one round trip: its savepoint inside a
    // transaction, its preparing the second time it runs with those bind types (the first, for
    // one with binds inside a transaction), its run and the savepoint's release. A prepared
    // statement whose columns all have a type read here sends its rows in binary. The result is
    // the statement's own (or the first failing step's); `ran` the kept statement it went to.
    pg_result *exchange(ServerText &text, const std::vector<unsigned> &types, const char *const *values, const int *lengths,
                        const int *formats, bool guarded, std::shared_ptr<Prepared> *ran = nullptr);
    // Lists of a batch from `from` on, in one round trip under one savepoint, while the statement
    // is plain and prepared for their bind types; the next list left to run (`from` when none
    // went). When one fails, none of the round trip stands and `alone` is the end of the lists
    // to run one by one (up to the failing one).
    size_t executePipelined(const QString &sql, const std::vector<db::ParamList> &rows, size_t from, db::BatchCount &count, size_t &alone);
    struct PlanChoice;
    struct PlanBinds;
    void weighRun(PlanChoice &plan, bool alone, double runMs, double ms, const QByteArray &name, const PlanBinds &binds);
    void dropUnprepared();
    // The session's plan_cache_mode as last set here: the server's own (a statement not kept, or
    // left to the server's choice) or forced for a kept statement's run; sent only when a run
    // needs another. Unknown after whatever may have undone it (a rollback, a failed run); Fixed
    // on a server without the setting.
    enum class PlanMode : char { Server, Custom, Generic, Unknown, Fixed };
    PlanMode m_planMode = PlanMode::Fixed;
    bool sendPlanMode(PlanMode want, bool &sent);
    void forgetPlanMode();
    void undone();
    oracle::TextLru<std::shared_ptr<Prepared>> m_prepared{256};  // by server text and bind types
    oracle::TextLru<float> m_seenOnce{1024};                      // run once, not prepared yet: that run's milliseconds
    std::shared_ptr<std::vector<QByteArray>> m_unprepare = std::make_shared<std::vector<QByteArray>>();  // names to deallocate
    int m_preparedNumber = 0;
    // The server text of each plain statement of the module's SQL (no rows or values this program
    // computes for it), made again when routines are registered.
    struct PlainStatement {
        Rewritten server;
        std::shared_ptr<BindPlacesOfNames> places;  // where its binds were in the caller's list last time
        std::shared_ptr<ServerText> text;            // what server.sql resolves to
    };
    oracle::TextLru<PlainStatement> m_plain{256};
    int m_plainGeneration = -1;

    // ---- binds typed from where they go ----
    // The embedded server keeps dates as day numbers, and routines bind them so: when the server
    // refuses a number where a date goes, the statement is described and such binds go as dates.
    // The types found are kept per statement text.
    bool retypeBinds(const QByteArray &pgSql, std::vector<unsigned> &types, std::vector<QByteArray> &data);
    QHash<QByteArray, std::shared_ptr<const std::vector<unsigned>>> m_bindPlaces;
    int m_bindPlacesChanges = 0;  // entries put in m_bindPlaces: a text's look-up is good until the next
    const std::vector<unsigned> *bindPlacesOf(ServerText &text);
    // Before a statement first runs: each bind's type from where it goes (see typeBinds).
    void typeBinds(ServerText &text, const std::vector<Bind> &binds, std::vector<unsigned> &types, std::vector<QByteArray> &data);
    unsigned columnType(const BindShape::Place &place);
    QList<unsigned> callArgumentForms(const BindShape::Call &call);
    unsigned callArgumentType(const BindShape::Call &call, unsigned value, bool null, unsigned declared);
    QHash<QString, unsigned> tableColumns(const QString &table);
    const std::vector<unsigned> *describedPlaces(ServerText &text, const QByteArray &describedSql, const std::vector<unsigned> &types);
    bool describedPlacesOf(const QByteArray &pgSql, const QByteArray &describedSql, const std::vector<unsigned> &types, std::vector<unsigned> &out);
    QString databaseKey() const;
    // By server text: its shape and the catalog's type of the column each bind goes to (0: none).
    oracle::TextLru<std::pair<std::shared_ptr<const BindShape>, std::shared_ptr<const std::vector<unsigned>>>> m_columnPlaces{1024};

    // ---- the server clock's offset (tests move it), which ora_sysdate() adds ----
    void syncClockOffset();
    static constexpr qint64 kClockUnknown = -(qint64(1) << 62);
    qint64 m_clockOffset = 0;  // as the server has it, or kClockUnknown after a rollback

    // ---- functions of this program's registry called inside SQL ----
    // One the server has no copy of (schema.package$function) is called here with the values of
    // its arguments, and its value reaches the statement as a bind; empty when there is none.
    // `out` is the statement's binds then (`in` and the values), else left as it is.
    QString withClientFunctionValues(const std::vector<db::Token> &tokens, const db::ParamList &in, db::ParamList &out);
    bool serverHasFunction(const QString &schema, const QString &name);
    QMap<QString, bool> m_serverFunctions;  // "schema.name": whether the server has it
    // Whether `column` alone is a key of `table` (its primary key or a unique index, enforced at
    // once), for the dialect's rewrites; read once a table on this connection, forgotten when the
    // connection changes a schema (with the statements rewritten by them).
    bool uniqueKey(const QString &table, const QString &column);
    void forgetUniqueKeys();
    QHash<QString, QStringList> m_uniqueKeys;  // table as named: its key columns, lower case

    pg_conn *m_conn = nullptr;
    ServerAddress m_address;
    int m_savepoints = 0;
    QVariantMap m_synced;  // the package state as the server last had it
};

}  // namespace pg
