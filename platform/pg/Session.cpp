#include "pg/Session.h"

#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"
#include "pg/Dialect.h"
#include "sys/OsUser.h"

#include <QDateTime>
#include <QLocale>
#include <QSysInfo>
#include <QTimeZone>
#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pg {

extern const char *const kCompatSql;

namespace {

// Type numbers of PostgreSQL's catalog (pg_type.oid) that results and binds use.
enum : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kUnknown = 705, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

struct Result {
    PGresult *r = nullptr;
    explicit Result(PGresult *res) : r(res) {}
    ~Result() { PQclear(r); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
};

struct OraCode {
    const char *state;
    int code;
    const char *text;
};

// SQLSTATE to the ORA number the module's messages and checks know.
const OraCode kCodes[] = {
    {"23505", 1, "unique constraint violated"},
    {"23502", 1400, "cannot insert NULL"},
    {"23503", 2291, "integrity constraint violated - parent key not found"},
    {"23514", 2290, "check constraint violated"},
    {"22012", 1476, "divisor is equal to zero"},
    {"42P01", 942, "table or view does not exist"},
    {"42703", 904, "invalid identifier"},
    {"42883", 904, "invalid identifier"},
    {"42601", 900, "invalid SQL statement"},
    {"42P07", 955, "name is already used by an existing object"},
    {"55P03", 54, "resource busy and acquire with NOWAIT specified"},
    {"40P01", 60, "deadlock detected while waiting for resource"},
    {"22001", 12899, "value too large for column"},
    {"22003", 1438, "value larger than specified precision allowed for this column"},
    {"22P02", 1722, "invalid number"},
    {"22007", 1858, "a non-numeric character was found where a numeric was expected"},
    {"22008", 1843, "not a valid month"},
    {"55000", 8002, "sequence CURRVAL is not yet defined in this session"},
    {"28P01", 1017, "invalid username/password; logon denied"},
    {"28000", 1017, "invalid username/password; logon denied"},
    {"42501", 1031, "insufficient privileges"},
};

[[noreturn]] void raise(PGresult *res, pg_conn *conn, const QString &context)
{
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const char *primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    if (message.startsWith(QLatin1String("ORA-")))
        throw EDatabaseError(message, message.mid(4, 5).toInt());
    int code = 604;
    QString text = QStringLiteral("error occurred at recursive SQL level 1");
    if (state) {
        for (const OraCode &c : kCodes)
            if (qstrcmp(c.state, state) == 0) {
                code = c.code;
                text = QString::fromLatin1(c.text);
                break;
            }
        if (code == 2291 && message.contains(QLatin1String("update or delete")))
            code = 2292, text = QStringLiteral("integrity constraint violated - child record found");
    }
    QString full = QStringLiteral("ORA-%1: %2 (%3)").arg(code, 5, 10, QLatin1Char('0')).arg(text, message);
    if (!context.isEmpty())
        full += QStringLiteral("\n") + context;
    throw EDatabaseError(full, code);
}

db::FieldType typeOf(Oid t)
{
    switch (t) {
    case kBool: case kInt2: case kInt4: case kInt8: case kOid: case kFloat4: case kFloat8: case kNumeric:
        return db::FieldType::Float;  // NUMBER and friends: BDE maps them to floats
    case kDate: case kTimestamp: case kTimestampTz:
        return db::FieldType::DateTime;
    case kBytea:
        return db::FieldType::Blob;
    default:
        return db::FieldType::String;
    }
}

int sizeOf(Oid t, int mod)
{
    if ((t == kVarchar || t == kBpchar) && mod > 4)
        return mod - 4;
    if (t == kNumeric && mod > 4)
        return ((mod - 4) >> 16) & 0xffff;
    return 0;
}

QVariant valueOf(const PGresult *r, int row, int col, db::FieldType type)
{
    if (PQgetisnull(r, row, col))
        return QVariant();
    const char *v = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (type) {
    case db::FieldType::Float:
        if (len == 1 && (v[0] == 't' || v[0] == 'f'))
            return v[0] == 't' ? 1.0 : 0.0;
        return QByteArray::fromRawData(v, len).toDouble();
    case db::FieldType::DateTime: {
        // ISO output: 2026-12-15 10:30:00[.ffffff][+zz]
        const QByteArray s = QByteArray::fromRawData(v, len);
        const QDate d(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
        QTime t(0, 0);
        if (len >= 19)
            t = QTime(s.mid(11, 2).toInt(), s.mid(14, 2).toInt(), s.mid(17, 2).toInt());
        return QDateTime(d, t);
    }
    case db::FieldType::Blob: {
        size_t n = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return out;
    }
    default:
        if (len == 0)
            return QVariant();  // Oracle has no empty text
        return QString::fromUtf8(v, len);
    }
}

// Digits of an ISO date or time field, without allocating.
int digitsAt(const char *v, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i)
        n = n * 10 + (v[i] - '0');
    return n;
}

// A value into packed rows: numbers, dates and texts straight from libpq's text, the rest as
// valueOf gives them.
void packValue(const PGresult *r, int row, int col, db::FieldType type, db::PackedRows &rows)
{
    if (PQgetisnull(r, row, col))
        return rows.addNull();
    const char *v = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (type) {
    case db::FieldType::Float:
        if (len == 1 && (v[0] == 't' || v[0] == 'f'))
            return rows.addNumber(v[0] == 't' ? 1.0 : 0.0);
        return rows.addNumber(std::strtod(v, nullptr));
    case db::FieldType::DateTime: {
        static const QDate epoch(1899, 12, 30);  // the days of sys::dateTimeToDays
        if (len < 10)
            break;
        const double days = double(epoch.daysTo(QDate(digitsAt(v, 0, 4), digitsAt(v, 5, 2), digitsAt(v, 8, 2))));
        const double frac = len >= 19 ? double(digitsAt(v, 11, 2) * 3600 + digitsAt(v, 14, 2) * 60 + digitsAt(v, 17, 2)) / 86400.0 : 0;
        return rows.addDate(days >= 0 ? days + frac : days - frac);
    }
    case db::FieldType::String:
    case db::FieldType::Memo:
        if (len == 0)
            return rows.addNull();  // Oracle has no empty text
        return rows.addText(v, len);
    default:
        break;
    }
    rows.addValue(valueOf(r, row, col, type));
}

// One bind as libpq takes it: its text (or bytes), type and format.
struct Bind {
    QByteArray data;
    Oid type = 0;
    int format = 0;
    bool null = false;
};

Bind bindOf(const QVariant &v)
{
    Bind b;
    if (!v.isValid() || v.isNull()) {
        b.null = true;
        return b;
    }
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        b.null = s.isEmpty();  // Oracle stores the empty text as Null
        b.data = s.toUtf8();
        return b;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime dt = v.toDateTime();
        b.data = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        b.type = kTimestamp;
        return b;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426);
        // The shortest text that reads back as the same double: 1.1 binds as 1.1, so it equals
        // a NUMBER column holding 1.1 (17 digits would give 1.1000000000000001, a different number).
        b.data = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        b.type = kNumeric;
        return b;
    }
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        b.data = v.toString().toLatin1();
        b.type = kNumeric;
        return b;
    case QMetaType::Bool:
        b.data = v.toBool() ? "1" : "0";
        b.type = kNumeric;
        return b;
    case QMetaType::QByteArray:
        b.data = v.toByteArray();
        b.type = kBytea;
        b.format = 1;
        return b;
    default:
        b.data = v.toString().toUtf8();
        b.null = b.data.isEmpty();
        return b;
    }
}

// A text[] literal of PostgreSQL's array syntax, each element quoted.
QString textArray(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items)
        quoted << QLatin1Char('"') + item.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\"")) + QLatin1Char('"');
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString machineTimeZone()
{
    const QByteArray tz = qgetenv("TZ");
    if (!tz.isEmpty())
        return QString::fromLocal8Bit(tz.startsWith(':') ? tz.mid(1) : tz);
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

}  // namespace

ServerAddress parseServerName(const QString &serverName)
{
    ServerAddress a;
    QString rest = serverName.trimmed();
    const int slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        a.database = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    const int colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        a.port = rest.mid(colon + 1).toInt();
        rest = rest.left(colon);
    }
    if (!rest.isEmpty())
        a.host = rest;
    return a;
}

std::shared_ptr<Session> Session::connect(const ServerAddress &address, const QString &user, const QString &password)
{
    const QByteArray host = address.host.toUtf8(), port = QByteArray::number(address.port), db = address.database.toUtf8(),
                     u = user.toLower().toUtf8(), pw = password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "application_name", "client_encoding", nullptr};
    const char *values[] = {host.constData(), port.constData(), db.constData(), u.constData(), pw.constData(), "10", "novra", "UTF8", nullptr};
    pg_conn *conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        if (msg.contains(QLatin1String("password authentication failed")) || msg.contains(QLatin1String("does not exist")))
            throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"), 1017);
        throw EDatabaseError(QStringLiteral("ORA-12541: TNS:no listener (%1)").arg(msg), 12541);
    }
    std::shared_ptr<Session> s(new Session);
    s->m_conn = conn;
    s->m_address = address;
    s->m_user = user.toUpper();
    s->runPlain(QStringLiteral("SET search_path = ora, pg_catalog, public"));
    s->runPlain(QStringLiteral("SET DateStyle = ISO, DMY"));
    s->run(QStringLiteral("SELECT set_config('TimeZone', $1, false)"), {QStringLiteral("Z")}, {db::Param{QStringLiteral("Z"), machineTimeZone()}}, {});
    // ---- the client's machine and account, which SYS_CONTEXT on the server reports ----
    {
        const QString osUser = sys::osUserName();
        s->run(QStringLiteral("SELECT set_config('novra.client_host', $1, false), set_config('novra.client_os_user', $2, false)"),
               {QStringLiteral("H"), QStringLiteral("U")},
               {db::Param{QStringLiteral("H"), QSysInfo::machineHostName()}, db::Param{QStringLiteral("U"), osUser}}, {});
    }
    // Rows a session of the same backend number left behind are not this session's (a database
    // without the built-ins yet has none).
    if (!s->run(QStringLiteral("SELECT to_regproc('ora.clear_session_rows')"), {}, {}, {}).result.rows.at(0).at(0).isNull())
        s->runPlain(QStringLiteral("SELECT ora.clear_session_rows()"));
    // UID as ora_uid() gives it (a new database has no built-ins yet).
    s->m_uid = s->run(QStringLiteral("SELECT oid::text::numeric FROM pg_catalog.pg_roles WHERE rolname = session_user"), {}, {}, {})
                   .result.rows.at(0).at(0).toInt();
    return s;
}

Session::~Session()
{
    if (m_conn)
        PQfinish(m_conn);
}

void Session::runPlain(const QString &pgSql)
{
    const Result r(PQexec(m_conn, pgSql.toUtf8().constData()));
    const ExecStatusType st = PQresultStatus(r.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        raise(r.r, m_conn, pgSql);
}

db::ExecResult Session::run(const QString &pgSql, const QStringList &bindNames, const db::ParamList &params, const QString &context,
                            const std::shared_ptr<db::PackedRows> &pack)
{
    std::vector<Bind> binds;
    binds.reserve(size_t(bindNames.size()));
    for (const QString &name : bindNames) {
        const db::Param *found = nullptr;
        for (const db::Param &p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
                found = &p;
                break;
            }
        if (!found)
            throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(name), 1008);
        binds.push_back(bindOf(found->value));
    }
    std::vector<const char *> values(binds.size());
    std::vector<int> lengths(binds.size()), formats(binds.size());
    std::vector<Oid> types(binds.size());
    for (size_t i = 0; i < binds.size(); ++i) {
        values[i] = binds[i].null ? nullptr : binds[i].data.constData();
        lengths[i] = int(binds[i].data.size());
        formats[i] = binds[i].format;
        types[i] = binds[i].type;
    }
    // Oracle fails the statement, not the transaction: inside one, each statement is its own
    // savepoint, so a failure leaves the work before it standing.
    const bool guarded = inTransaction();
    if (guarded)
        runPlain(QStringLiteral("SAVEPOINT ora_statement"));
    const QByteArray text = pgSql.toUtf8();
    const Result r(PQexecParams(m_conn, text.constData(), int(binds.size()), types.data(), values.data(), lengths.data(), formats.data(), 0));
    const ExecStatusType st = PQresultStatus(r.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        if (guarded) {
            const Result undo(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_statement; RELEASE SAVEPOINT ora_statement"));
            (void)undo;
        }
        raise(r.r, m_conn, context);
    }
    if (guarded)
        runPlain(QStringLiteral("RELEASE SAVEPOINT ora_statement"));
    db::ExecResult out;
    if (st == PGRES_TUPLES_OK) {
        out.hasResultSet = true;
        const int cols = PQnfields(r.r), rows = PQntuples(r.r);
        out.result.columns.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            db::ColumnInfo info;
            info.name = QString::fromUtf8(PQfname(r.r, c));
            // Unquoted names are upper case in Oracle (and come back folded to lower here).
            if (info.name == info.name.toLower())
                info.name = info.name.toUpper();
            info.type = typeOf(PQftype(r.r, c));
            info.size = sizeOf(PQftype(r.r, c), PQfmod(r.r, c));
            out.result.columns.push_back(info);
        }
        if (pack && cols > 0) {
            for (int i = 0; i < rows; ++i) {
                pack->beginRow();
                for (int c = 0; c < cols; ++c)
                    packValue(r.r, i, c, out.result.columns[size_t(c)].type, *pack);
                pack->endRow();
            }
            out.result.packed = pack;
            return out;
        }
        out.result.rows.resize(size_t(rows));
        for (int i = 0; i < rows; ++i) {
            auto &row = out.result.rows[size_t(i)];
            row.reserve(size_t(cols));
            for (int c = 0; c < cols; ++c)
                row.push_back(valueOf(r.r, i, c, out.result.columns[size_t(c)].type));
        }
    } else {
        out.rowsAffected = QByteArray(PQcmdTuples(r.r)).toInt();
    }
    return out;
}

// Words of the Oracle DDL that PostgreSQL does not take (sequence cache and ordering).
static QString withoutSequenceOptions(const QString &sql)
{
    std::vector<db::Token> t = db::tokenize(sql);
    for (size_t i = 0; i < t.size(); ++i) {
        db::Token &k = t[i];
        if (k.is("NOCACHE") || k.is("NOORDER") || k.is("ORDER") || k.is("NOCYCLE"))
            k.text = k.is("NOCYCLE") ? QStringLiteral("NO CYCLE") : QString();
        else if (k.is("NOMAXVALUE") || k.is("NOMINVALUE"))
            k.text = k.text.toUpper().replace(QLatin1String("NO"), QLatin1String("NO "));
        else if (k.is("CACHE")) {
            // CACHE n: the server's own cache is per session and harmless, the number goes.
            k.text.clear();
            for (size_t j = i + 1; j < t.size() && (t[j].blank() || t[j].kind == db::TokenKind::Number); ++j) {
                const bool number = t[j].kind == db::TokenKind::Number;
                t[j].text.clear();
                if (number)
                    break;
            }
        }
    }
    return db::joinTokens(t);
}

db::ExecResult Session::runDdl(const QString &sql, const QString &first, bool &handled)
{
    handled = true;
    const std::vector<db::Token> tokens = db::tokenize(sql);
    int k = 1;
    if (oracle::firstWord(tokens, 1) == QLatin1String("OR") && oracle::firstWord(tokens, 2) == QLatin1String("REPLACE"))
        k = 3;
    const QString kind = oracle::firstWord(tokens, k);
    if (first == QLatin1String("GRANT") || first == QLatin1String("REVOKE") || (first == QLatin1String("COMMENT") && kind == QLatin1String("ON"))
        || kind == QLatin1String("SYNONYM") || (kind == QLatin1String("PUBLIC") && oracle::firstWord(tokens, k + 1) == QLatin1String("SYNONYM")))
        return {};  // rights of the Oracle schema scripts and comments have no counterpart here
    if (kind == QLatin1String("SEQUENCE")) {
        const Rewritten r = rewrite(withoutSequenceOptions(sql));
        return run(r.sql, r.binds, {}, sql);
    }
    if (first == QLatin1String("CREATE") && kind == QLatin1String("GLOBAL")) {
        // CREATE GLOBAL TEMPORARY TABLE s.t (columns) ON COMMIT ...: the rows of all sessions
        // live in one table told apart by the backend; the name is a view of this session's.
        const int nameAt = oracle::significant(tokens, k + 3);
        QString name;
        int i = nameAt;
        for (; i >= 0 && i < int(tokens.size()) && (tokens[size_t(i)].kind == db::TokenKind::Word || tokens[size_t(i)].sym(".")); ++i)
            name += tokens[size_t(i)].text;
        const int open = oracle::nextSignificant(tokens, i);
        const int close = open < 0 ? -1 : oracle::matchForward(tokens, open, "(", ")", false);
        if (close < 0)
            throw EDatabaseError(QStringLiteral("ORA-00906: missing left parenthesis"), 906);
        const QString columns = db::joinTokens(std::vector<db::Token>(tokens.begin() + open + 1, tokens.begin() + close));
        createSessionTable(name, columns);
        return {};
    }
    if (first == QLatin1String("CREATE") && (kind == QLatin1String("INDEX") || kind == QLatin1String("UNIQUE"))) {
        // The index lives in its table's schema: PostgreSQL takes its name unqualified.
        std::vector<db::Token> t = tokens;
        const int nameAt = oracle::significant(t, kind == QLatin1String("UNIQUE") ? 3 : 2);
        if (nameAt >= 0 && nameAt + 2 < int(t.size()) && t[size_t(nameAt + 1)].sym(".")) {
            t[size_t(nameAt)].text.clear();
            t[size_t(nameAt + 1)].text.clear();
        }
        const Rewritten r = rewrite(db::joinTokens(t));
        return run(r.sql, r.binds, {}, sql);
    }
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER")) {
        const Rewritten r = rewriteDdl(sql);
        if (k == 3 && kind == QLatin1String("VIEW"))
            return replaceView(tokens, r, sql);
        return run(r.sql, r.binds, {}, sql);
    }
    handled = false;
    return {};
}

// Oracle's CREATE OR REPLACE VIEW may give the view other columns; PostgreSQL's keeps the old
// ones, so a view whose columns change is made again (a view that others read is refused).
db::ExecResult Session::replaceView(const std::vector<db::Token> &tokens, const Rewritten &r, const QString &sql)
{
    try {
        return run(r.sql, r.binds, {}, sql);
    } catch (const EDatabaseError &e) {
        if (!e.Message().contains(QLatin1String("of view column")) && !e.Message().contains(QLatin1String("columns from view")))
            throw;
        QString name;
        for (int i = oracle::significant(tokens, 4); i >= 0 && i < int(tokens.size()) && (tokens[size_t(i)].kind == db::TokenKind::Word || tokens[size_t(i)].sym(".")); ++i)
            name += tokens[size_t(i)].text;
        const Rewritten drop = rewrite(QStringLiteral("DROP VIEW ") + name);
        run(drop.sql, drop.binds, {}, sql);
        return run(r.sql, r.binds, {}, sql);
    }
}

void Session::createSessionTable(const QString &name, const QString &columns)
{
    const QString schema = name.section(QLatin1Char('.'), 0, 0).toLower();
    const QString table = name.section(QLatin1Char('.'), 1).toLower();
    const QString base = schema + QStringLiteral("__") + table;
    const Rewritten cols = rewriteDdl(QStringLiteral("CREATE TABLE x (%1)").arg(columns));
    const QString pgColumns = cols.sql.mid(cols.sql.indexOf(QLatin1Char('(')) + 1).chopped(1);
    runPlain(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ora_session"));
    runPlain(QStringLiteral("CREATE TABLE ora_session.%1 (%2, ora_session integer NOT NULL DEFAULT pg_backend_pid())").arg(base, pgColumns));
    runPlain(QStringLiteral("CREATE INDEX ON ora_session.%1 (ora_session)").arg(base));
    // The view's columns are the table's own, without the session's number.
    const Result r(PQexecParams(m_conn,
                                "SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) FROM pg_attribute "
                                "WHERE attrelid = ('ora_session.' || quote_ident($1))::regclass AND attnum > 0 AND NOT attisdropped AND attname <> 'ora_session'",
                                1, nullptr, std::vector<const char *>{base.toUtf8().constData()}.data(), nullptr, nullptr, 0));
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
        raise(r.r, m_conn, name);
    const QString list = QString::fromUtf8(PQgetvalue(r.r, 0, 0));
    runPlain(QStringLiteral("CREATE VIEW %1.%2 AS SELECT %3 FROM ora_session.%4 WHERE ora_session = pg_backend_pid()").arg(schema, table, list, base));
    run(QStringLiteral("INSERT INTO ora.session_tables (name) VALUES ($1) ON CONFLICT DO NOTHING"), {QStringLiteral("N")},
        {db::Param{QStringLiteral("N"), base}}, {});
}

void Session::setRole(const QString &role, const QString &password)
{
    // The server checks the role's password: a login as the role must succeed. The role is then
    // taken on this session, which the server allows only to its members.
    try {
        connect(m_address, role, password);
    } catch (const EDatabaseError &e) {
        if (e.ErrorCode() == 1017)
            throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role), 1979);
        throw;
    }
    run(QStringLiteral("SELECT set_config('role', $1, false)"), {QStringLiteral("R")}, {db::Param{QStringLiteral("R"), role.toLower()}}, {});
    if (!m_roles.contains(role.toUpper()))
        m_roles << role.toUpper();
}

static QString passwordOf(const std::vector<db::Token> &tokens, int from)
{
    QString pw;
    for (int i = from; i >= 0 && i < int(tokens.size()) && !tokens[size_t(i)].blank() && !tokens[size_t(i)].sym(";"); ++i) {
        const db::Token &t = tokens[size_t(i)];
        pw += t.kind == db::TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text;
    }
    return pw;
}

db::ExecResult Session::execute(const QString &sql, const db::ParamList &params)
{
    // Packed rows were asked for the statement's own rows: blocks and commands read plain ones.
    const std::shared_ptr<db::PackedRows> pack = takePackRequest();
    const std::vector<db::Token> tokens = db::tokenize(sql);
    const QString first = oracle::firstWord(tokens);
    if (first.isEmpty())
        return {};
    if (isBlock(tokens))
        return runBlock(sql, params);
    if (first == QLatin1String("COMMIT")) {
        commit();
        return {};
    }
    if (first == QLatin1String("ROLLBACK")) {
        rollback();
        return {};
    }
    if (first == QLatin1String("SET") && oracle::firstWord(tokens, 1) == QLatin1String("ROLE")) {
        setRole(oracle::firstWord(tokens, 2), passwordOf(tokens, oracle::significant(tokens, 5)));
        return {};
    }
    if (first == QLatin1String("ALTER") && oracle::firstWord(tokens, 1) == QLatin1String("SESSION")) {
        // ALTER SESSION SET NLS_x = 'value': a setting of this session the built-ins read.
        const QString name = oracle::firstWord(tokens, 3);
        const int v = oracle::significant(tokens, 5);
        if (v >= 0)
            m_state.insert(name, tokens[size_t(v)].text.mid(1, tokens[size_t(v)].text.size() - 2));
        syncState();
        return {};
    }
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER") || first == QLatin1String("GRANT")
        || first == QLatin1String("REVOKE") || first == QLatin1String("COMMENT")) {
        bool handled = false;
        db::ExecResult r = runDdl(sql, first, handled);
        if (handled)
            return r;
    }
    syncState();
    const Rewritten r = rewrite(sql);
    return run(r.sql, r.binds, params, sql, pack);
}

// A name of the package state the server's settings can hold ("PKG_NOVRA.EMPRESA" is
// "novra.pkg_novra.empresa").
static bool settingName(const QString &key)
{
    for (const QString &part : key.split(QLatin1Char('.'))) {
        if (part.isEmpty() || !part.at(0).isLetter())
            return false;
        for (QChar c : part)
            if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
                return false;
    }
    return true;
}

static QString settingText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

void Session::syncState()
{
    if (m_state == m_synced)
        return;
    QStringList names, values;
    for (auto it = m_state.cbegin(); it != m_state.cend(); ++it)
        if (settingName(it.key()) && (!m_synced.contains(it.key()) || m_synced.value(it.key()) != it.value())) {
            names << QStringLiteral("novra.") + it.key().toLower();
            values << settingText(it.value());
        }
    for (auto it = m_synced.cbegin(); it != m_synced.cend(); ++it)
        if (settingName(it.key()) && !m_state.contains(it.key())) {
            names << QStringLiteral("novra.") + it.key().toLower();
            values << QString();
        }
    if (!names.isEmpty()) {
        // One round trip for every change: two arrays of the same length.
        run(QStringLiteral("SELECT count(set_config(n, v, false)) FROM unnest($1::text[], $2::text[]) AS s(n, v)"),
            {QStringLiteral("N"), QStringLiteral("V")},
            {db::Param{QStringLiteral("N"), textArray(names)}, db::Param{QStringLiteral("V"), textArray(values)}}, {});
    }
    m_synced = m_state;
}

double Session::currVal(const QString &sequence)
{
    if (sequence.contains(QLatin1Char('@')))
        throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(sequence), 2019);
    return run(QStringLiteral("SELECT currval($1::regclass)"), {QStringLiteral("S")}, {db::Param{QStringLiteral("S"), sequence.toLower()}}, sequence)
        .result.rows.at(0).at(0).toDouble();
}

std::vector<oracle::Session::Steps> Session::nextVals(const std::vector<std::pair<QString, int>> &steps)
{
    std::vector<Steps> out;
    for (const auto &step : steps) {
        const QString name = step.first.toLower();
        if (name.contains(QLatin1Char('@')))
            throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(step.first), 2019);
        const int count = std::max(step.second, 1);
        // Another session may step the same sequence between two values: the steps are taken
        // again until they follow each other (the values skipped are gaps, as Oracle has).
        for (int attempt = 0;; ++attempt) {
            const db::ExecResult r = run(QStringLiteral("SELECT nextval($1::text::regclass), (SELECT increment_by FROM pg_catalog.pg_sequences "
                                                        "WHERE (schemaname || '.' || sequencename) = $1::text) FROM generate_series(1, $2::integer)"),
                                         {QStringLiteral("S"), QStringLiteral("N")},
                                         {db::Param{QStringLiteral("S"), name}, db::Param{QStringLiteral("N"), count}}, step.first);
            Steps got;
            got.first = r.result.rows.at(0).at(0).toDouble();
            got.increment = r.result.rows.at(0).at(1).isNull() ? 1 : r.result.rows.at(0).at(1).toDouble();
            bool together = true;
            for (size_t k = 1; k < r.result.rows.size(); ++k)
                together = together && r.result.rows[k][0].toDouble() == got.first + got.increment * double(k);
            if (together || attempt >= 20) {
                if (!together)
                    throw EDatabaseError(QStringLiteral("ORA-08004: sequence %1.NEXTVAL: %2 values in a row not obtained").arg(step.first).arg(count), 8004);
                out.push_back(got);
                break;
            }
        }
    }
    return out;
}

void Session::startTransaction()
{
    if (!inTransaction())
        runPlain(QStringLiteral("BEGIN"));
}

void Session::commit()
{
    if (inTransaction())
        runPlain(QStringLiteral("COMMIT"));
}

void Session::rollback()
{
    if (inTransaction())
        runPlain(QStringLiteral("ROLLBACK"));
    m_synced.clear();  // settings made in the transaction went with it
}

bool Session::inTransaction() const
{
    const PGTransactionStatusType st = PQtransactionStatus(m_conn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

static QString savepointName(const QString &name)
{
    QString out = QStringLiteral("sp_");
    for (QChar c : name)
        out += c.isLetterOrNumber() ? c.toLower() : QLatin1Char('_');
    return out;
}

void Session::savepoint(const QString &name) { runPlain(QStringLiteral("SAVEPOINT ") + savepointName(name)); }
void Session::rollbackToSavepoint(const QString &name)
{
    runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(name));
    m_synced.clear();
}
void Session::releaseSavepoint(const QString &name) { runPlain(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(name)); }

void Session::installCompatibility()
{
    runPlain(QString::fromUtf8(kCompatSql));
}

void Session::runServerScript(const QString &pgSql)
{
    runPlain(QStringLiteral("SET check_function_bodies = off"));
    try {
        runPlain(pgSql);
    } catch (...) {
        const Result reset(PQexec(m_conn, "RESET check_function_bodies"));
        throw;
    }
    runPlain(QStringLiteral("RESET check_function_bodies"));
}

void Session::createSchema(const QString &name)
{
    const QString n = name.toLower();
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (%1)").arg(name), 911);
    runPlain(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(n));
}

static QString roleName(const QString &name)
{
    const QString n = name.toLower();
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (%1)").arg(name), 911);
    return n;
}

void Session::createUser(const QString &name, const QString &password)
{
    const QString n = roleName(name);
    // The password travels as a literal of the statement (roles take no binds); it is quoted by
    // the server's own rules and never logged. NOINHERIT: a user has the rights of a role granted
    // to it only once it takes the role with the role's password, as on Oracle.
    const Result q(PQexecParams(m_conn, "SELECT quote_literal($1)", 1, nullptr, std::vector<const char *>{password.toUtf8().constData()}.data(), nullptr, nullptr, 0));
    if (PQresultStatus(q.r) != PGRES_TUPLES_OK)
        raise(q.r, m_conn, {});
    const QString literal = QString::fromUtf8(PQgetvalue(q.r, 0, 0));
    const Result r(PQexec(m_conn, QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD %2").arg(n, literal).toUtf8().constData()));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
        raise(r.r, m_conn, QStringLiteral("CREATE ROLE %1").arg(n));
}

void Session::createRole(const QString &name, const QString &password)
{
    createUser(name, password);
}

void Session::grantRole(const QString &role, const QString &user)
{
    runPlain(QStringLiteral("GRANT %1 TO %2").arg(roleName(role), roleName(user)));
}

void Session::grantSchemaRights(const QString &role, const QStringList &schemas)
{
    const QString r = roleName(role);
    runPlain(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ora_session"));
    QStringList all = schemas;
    all << QStringLiteral("ora_session");
    for (const QString &schema : all) {
        const QString n = roleName(schema);
        runPlain(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(n, r));
        runPlain(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(n, r));
        runPlain(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(n, r));
    }
}

// ---- driver ------------------------------------------------------------------------------------

namespace {

class PostgresDriver : public db::Driver {
public:
    std::shared_ptr<db::Connection> connect(const QStringList &params) override
    {
        return Session::connect(parseServerName(db::paramValue(params, QStringLiteral("SERVER NAME"))),
                                db::paramValue(params, QStringLiteral("USER NAME")), db::paramValue(params, QStringLiteral("PASSWORD")));
    }
};

const bool registered = [] {
    db::registerDriver(QStringLiteral("POSTGRES"), [] { return std::make_shared<PostgresDriver>(); });
    return true;
}();

}  // namespace

}  // namespace pg
