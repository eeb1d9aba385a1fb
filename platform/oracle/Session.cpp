#include "oracle/Session.h"

#include "db/BatchCount.h"
#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "db/SqlTokenizer.h"
#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Trigger.h"
#include "oracle/WholeResult.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <cstring>
#include <stdexcept>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace oracle {

static std::atomic<qint64> g_clockOffset{0};

void setServerClockOffset(qint64 seconds) { g_clockOffset = seconds; }
qint64 serverClockOffset() { return g_clockOffset.load(); }

QDateTime serverNow()
{
    // Local time costs a time-zone look-up; SYSDATE of every row of a statement is asked within
    // the same second, so the second's value is built once (a change of TZ builds it again).
    struct Last {
        qint64 second = std::numeric_limits<qint64>::min();
        std::string tz;
        bool tzSet = false;
        QDateTime value;
    };
    thread_local Last last;
    const qint64 second = QDateTime::currentSecsSinceEpoch() + g_clockOffset.load();
    const char *tz = std::getenv("TZ");
    if (second == last.second && bool(tz) == last.tzSet && (!tz || last.tz == tz))
        return last.value;
    // Whole seconds, as Oracle DATE keeps; built from the instant, so an hour the clocks repeat
    // gets its own offset.
    last.value = QDateTime::fromSecsSinceEpoch(second);
    last.second = second;
    last.tzSet = bool(tz);
    last.tz = tz ? tz : "";
    return last.value;
}

static QString autonomousPath(const QString &path) { return path + QStringLiteral(".aut"); }
// Sequences have a file of their own: a statement writing the autonomous store may call NEXTVAL.
static QString sequencePath(const QString &path) { return path + QStringLiteral(".seq"); }

[[noreturn]] void raiseSqliteError(sqlite3 *db, int rc, const QString &context)
{
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    if (msg.startsWith(QLatin1String("ORA-"))) {
        throw EDatabaseError(msg, msg.mid(4, 5).toInt());
    }
    int code = 604;
    QString text;
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        code = 1;
        text = QStringLiteral("unique constraint (%1) violated").arg(msg.section(QLatin1String(": "), 1));
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        code = 1400;
        text = QStringLiteral("cannot insert NULL into (%1)").arg(msg.section(QLatin1String(": "), 1));
        break;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        code = 2291;
        text = QStringLiteral("integrity constraint violated - parent key not found");
        break;
    case SQLITE_CONSTRAINT_CHECK:
        code = 2290;
        text = QStringLiteral("check constraint (%1) violated").arg(msg.section(QLatin1String(": "), 1));
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = 54;
        text = QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired");
        break;
    default:
        if (msg.startsWith(QLatin1String("no such table"))) {
            code = 942;
            text = QStringLiteral("table or view does not exist (%1)").arg(msg.section(QLatin1String(": "), 1));
        } else if (msg.startsWith(QLatin1String("no such column"))) {
            code = 904;
            text = QStringLiteral("%1: invalid identifier").arg(msg.section(QLatin1String(": "), 1));
        } else if (msg.startsWith(QLatin1String("no such function"))) {
            code = 904;
            text = QStringLiteral("%1: invalid identifier").arg(msg.section(QLatin1String(": "), 1));
        } else if (msg.contains(QLatin1String("syntax error"))) {
            code = 900;
            text = QStringLiteral("invalid SQL statement (%1)").arg(msg);
        } else {
            text = msg;
        }
    }
    QString full = QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text);
    if (!context.isEmpty())
        full += QLatin1Char('\n') + db::statementSummary(context);
    throw EDatabaseError(full, code);
}

// ---- values at the SQLite boundary -------------------------------------------------------

static void bindValue(sqlite3_stmt *st, int index, const QVariant &v)
{
    // The usual kinds first, read in place (a null of their type is bound as Null below). None of
    // them is a pointer, so the variant's own null flag is all that isNull() would ask.
    switch (v.data_ptr().is_null ? QMetaType::UnknownType : v.typeId()) {
    case QMetaType::QString: {
        const QString *text = static_cast<const QString *>(v.constData());
        if (text->isEmpty())
            sqlite3_bind_null(st, index);  // Oracle stores the empty text as Null
        else {  // in the file's UTF-8: Qt's conversion runs far faster than SQLite's per character
            // A short text of ASCII alone (codes, units, situations) is its own UTF-8, copied
            // here without a buffer made for it; SQLite copies it again.
            if (const qsizetype n = text->size(); n <= 64) {
                char ascii[64];
                const QChar *u = text->constData();
                qsizetype k = 0;
                for (; k < n && u[k].unicode() < 0x80; ++k)
                    ascii[k] = char(u[k].unicode());
                if (k == n) {
                    sqlite3_bind_text(st, index, ascii, int(n), SQLITE_TRANSIENT);
                    return;
                }
            }
            // A longer one (a received XML runs to hundreds of kilobytes) is converted once into a
            // buffer SQLite takes over, where a transient one would be copied whole again.
            QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            char *utf8 = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(toUtf8.requiredSpace(text->size()))));
            if (!utf8)
                throw std::bad_alloc();
            const char *end = toUtf8.appendToBuffer(utf8, *text);
            if (!toUtf8.hasError()) {
                sqlite3_bind_text64(st, index, utf8, sqlite3_uint64(end - utf8), sqlite3_free, SQLITE_UTF8);  // freed by SQLite, even on failure
                return;
            }
            // An unpaired surrogate: stored as QString::toUtf8 writes it ('?'), as it always was.
            sqlite3_free(utf8);
            const QByteArray asBefore = text->toUtf8();
            sqlite3_bind_text(st, index, asBefore.constData(), int(asBefore.size()), SQLITE_TRANSIENT);
        }
        return;
    }
    case QMetaType::Int:
        sqlite3_bind_int64(st, index, *static_cast<const int *>(v.constData()));
        return;
    case QMetaType::LongLong:
        sqlite3_bind_int64(st, index, *static_cast<const qlonglong *>(v.constData()));
        return;
    case QMetaType::Double:
        sqlite3_bind_double(st, index, *static_cast<const double *>(v.constData()));
        return;
    default:
        break;
    }
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        sqlite3_bind_double(st, index, sys::dateTimeToDays(v.toDateTime()));
        return;
    case QMetaType::QDate:
        sqlite3_bind_double(st, index, sys::dateToDays(v.toDate()));
        return;
    case QMetaType::Bool:
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(st, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (b.isEmpty())
            sqlite3_bind_null(st, index);
        else
            sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        if (u.isEmpty())
            sqlite3_bind_null(st, index);
        else
            sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

// The field kind and size of a column's declared type, read in place: a wide list asks it of
// every column at each open.
static db::FieldType typeFromDecl(const char *decl)
{
    if (!decl)
        return db::FieldType::Unknown;
    char up[96];  // declared types are short words: what is beyond holds no kind
    size_t n = 0;
    for (; decl[n] && n + 1 < sizeof up; ++n)
        up[n] = decl[n] >= 'a' && decl[n] <= 'z' ? char(decl[n] - 'a' + 'A') : decl[n];
    up[n] = '\0';
    auto holds = [&](const char *word) { return std::strstr(up, word) != nullptr; };
    if (holds("DATE") || holds("TIMESTAMP"))
        return db::FieldType::DateTime;
    if (holds("CLOB") || holds("LONG"))
        return db::FieldType::Memo;
    if (holds("CHAR") || holds("TEXT"))
        return db::FieldType::String;
    if (holds("BLOB") || holds("RAW"))
        return db::FieldType::Blob;
    return db::FieldType::Float;  // NUMBER and friends: BDE maps them to floats
}

// The first figure between the parentheses ("VARCHAR2(30)" 30, "NUMBER(12,2)" 12); 0 without one
// or when it is not a whole number.
static int sizeFromDecl(const char *decl)
{
    const char *open = decl ? std::strchr(decl, '(') : nullptr;
    if (!open)
        return 0;
    const char *p = open + 1;
    while (*p == ' ' || *p == '\t')
        ++p;
    long long n = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits <= 10; ++p, ++digits)
        n = n * 10 + (*p - '0');
    while (*p == ' ' || *p == '\t' || *p == ')')
        ++p;
    return digits > 0 && n <= std::numeric_limits<int>::max() && (*p == ',' || *p == '\0') ? int(n) : 0;
}

// A column without a declared type (an expression) takes the kind of its first value.
static void inferType(sqlite3_value *v, int storage, db::FieldType &type)
{
    if ((storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) && sqlite3_value_subtype(v) == kDateSubtype)
        type = db::FieldType::DateTime;
    else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
        type = db::FieldType::Float;
    else if (storage == SQLITE_BLOB)
        type = db::FieldType::Blob;
    else
        type = db::FieldType::String;
}

// ---- reading text results ---------------------------------------------------------------
// The bytes of a text value of the (UTF-8) database without the terminating zero that
// sqlite3_value_text would first add: a function's result often has none, and adding it
// reallocates the value. The text is read with its length, so the zero is not needed.
// A file in another encoding (made elsewhere) turns this off for the process.
static std::atomic<bool> s_textAsStored{true};

static const char *utf8Bytes(sqlite3_value *v, qsizetype &size)
{
    const char *bytes = s_textAsStored.load(std::memory_order_relaxed) ? static_cast<const char *>(sqlite3_value_blob(v))
                                                                        : reinterpret_cast<const char *>(sqlite3_value_text(v));
    size = qsizetype(sqlite3_value_bytes(v));
    return bytes ? bytes : "";
}

static QVariant readValue(sqlite3_stmt *st, int col, db::FieldType &type)
{
    sqlite3_value *v = sqlite3_column_value(st, col);
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return QVariant();
    if (type == db::FieldType::Unknown)
        inferType(v, storage, type);
    switch (type) {
    case db::FieldType::DateTime:
        if (storage == SQLITE_TEXT) {
            const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
            QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
            return dt.isValid() ? QVariant(dt) : QVariant(s);
        }
        return sys::daysToDateTime(sqlite3_value_double(v));
    case db::FieldType::Float:
    case db::FieldType::Integer:
        if (storage == SQLITE_TEXT) {
            bool ok = false;
            const double d = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))).toDouble(&ok);
            if (ok)
                return d;
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
        }
        return sqlite3_value_double(v);
    case db::FieldType::Blob:
        return QByteArray(reinterpret_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        if (storage == SQLITE_BLOB)
            return QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            // A number in a text column reads as Oracle would print it.
            const double d = sqlite3_value_double(v);
            return storage == SQLITE_INTEGER ? QString::number(sqlite3_value_int64(v)) : QString::number(d, 'g', 15);
        }
        qsizetype size = 0;
        const char *text = utf8Bytes(v, size);
        return QString::fromUtf8(text, size);
    }
}

// ---- opening and creating ----------------------------------------------------------------

static void execRaw(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err);
        raiseSqliteError(db, rc, sql);
    }
}

// A double-quoted word is always a name, as in Oracle: a misspelt column fails instead of
// being read as a text literal.
static void strictQuotes(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

[[noreturn]] static void refuseDataFile(const QString &file, const QString &reason)
{
    throw EDatabaseError(QStringLiteral("ORA-01157: cannot identify/lock data file %1 - %2").arg(file, reason), 1157);
}

// Side files are part of the database: one that is gone is never silently made anew (its
// rows, or the sequences' next values, would be lost), and one of no bytes (cut off, or made
// by hand) is no database file at all: refused here rather than at the first write.
static void requireDataFile(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        refuseDataFile(file, QStringLiteral("arquivo não encontrado"));
    if (info.size() == 0)
        refuseDataFile(file, QStringLiteral("arquivo vazio"));
}

// A database's files hold the plant's rows and its services' passwords: made readable and
// writable by their owner only (SQLite gives its journals the mode of their database file).
static void createPrivateFile(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        refuseDataFile(file, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
}

// Reads the catalog of a file: a file that is not a database, or cannot be read, fails here
// and not at the first statement that reaches it.
static void checkReadable(sqlite3 *db, const char *schema, const QString &file)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray("SELECT count(*) FROM ") + schema + ".sqlite_master";
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        refuseDataFile(file, reason);
}

// Rollback journals on the main file and the autonomous one: SQLite then commits a transaction
// that wrote both through a super-journal, all or nothing (WAL commits each file on its own).
static void setJournal(sqlite3 *db, const char *schema, const QString &file)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray("PRAGMA ") + schema + ".journal_mode=DELETE";
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    QString mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        refuseDataFile(file, mode.isEmpty() ? reason : QStringLiteral("em uso por outro processo no modo %1").arg(mode));
}

// ---- connection speed ----------------------------------------------------------------------
// A session's connections are only used by the thread that holds the session at the time (the
// simulators' and tests' worker threads open sessions of their own), so SQLite's per-connection
// lock is not taken. Memory statistics cost a global lock on every allocation and nobody reads
// them; they can only be turned off before SQLite starts, hence at load time.
namespace {
struct SqliteStartup {
    SqliteStartup() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }
} const sqliteStartup;
}  // namespace

// SQLite makes a WAL file's log and shared-memory files with the mode the file had then, and
// keeps them between processes: made while the file was read-only, they would stay read-only
// and refuse every write after the file itself is writable again. They follow the file's mode.
static void alignWalModes(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists() || !(info.permissions() & QFile::WriteOwner))
        return;
    for (const char *side : {"-wal", "-shm"}) {
        const QString f = file + QLatin1String(side);
        if (QFile::exists(f) && QFile::permissions(f) != info.permissions())
            QFile::setPermissions(f, info.permissions());  // not the owner: SQLite tells the refusal
    }
}

static sqlite3 *openFile(const QString &file, bool create)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        refuseDataFile(file, reason);
    }
    // Before the busy timeout, so a file another process holds answers at once here (and is
    // reported by the journal check as before).
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
        && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "UTF-8") != 0)
        s_textAsStored = false;
    sqlite3_finalize(st);
    sqlite3_busy_timeout(db, Session::kLockWaitMs);
    strictQuotes(db);
    return db;
}

// ---- database links ----------------------------------------------------------------------------
// A link names another database of the stand-in server (its main file, relative to this one's
// folder unless absolute). Its main file is attached under the link's name, in the same journal
// mode, so one transaction covers both files and a commit is atomic across them; its sequences
// stay in its own sequence file.

static const QString kLinkState = QStringLiteral("ORA_LINK");

static QString linkFile(const QString &ownPath, const QString &target)
{
    const QFileInfo f(target);
    return f.isAbsolute() ? target : QFileInfo(ownPath).absoluteDir().filePath(target);
}

static bool plainLinkName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    const QString u = name.toUpper();
    return plain.match(name).hasMatch() && u != QLatin1String("MAIN") && u != QLatin1String("TEMP") && u != QLatin1String("AUT");
}

static void attachLink(sqlite3 *db, const QString &ownPath, const QString &name, const QString &target)
{
    if (!plainLinkName(name))
        throw EDatabaseError(QStringLiteral("ORA-02083: database name has illegal character (%1)").arg(name), 2083);
    const QString file = linkFile(ownPath, target);
    if (!QFile::exists(file))
        throw EDatabaseError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(file), 12154);
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = "ATTACH DATABASE ? AS " + name.toUpper().toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QByteArray f = file.toUtf8();
    sqlite3_bind_text(st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1: %2)").arg(name, reason), 2019);
    const QByteArray schema = name.toUpper().toUtf8();
    checkReadable(db, schema.constData(), file);
    setJournal(db, schema.constData(), file);
}

// The links recorded in this database, attached when a session opens.
static void attachLinks(sqlite3 *db, const QString &ownPath)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT NAME, TARGET FROM \"SYS.DATABASE_LINKS\"", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;  // a database without links
    }
    std::vector<std::pair<QString, QString>> links;
    while (sqlite3_step(st) == SQLITE_ROW)
        links.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    for (const auto &[name, target] : links)
        attachLink(db, ownPath, name, target);
}

// The links an installation names in the setting "database/links" ("NAME=database file", comma
// separated): the other plants' databases reached as name@NAME. A link recorded in the database
// keeps its own target.
static void attachConfiguredLinks(sqlite3 *db, const QString &ownPath)
{
    const QString configured = sys::setting(QStringLiteral("database/links")).toString();
    for (const QString &entry : configured.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = int(entry.indexOf(QLatin1Char('=')));
        const QString name = entry.left(eq).trimmed();
        const QString target = eq < 0 ? QString() : entry.mid(eq + 1).trimmed();
        if (name.isEmpty() || target.isEmpty())
            throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(entry.trimmed()), 2019);
        const QByteArray schema = name.toUpper().toUtf8();
        if (sqlite3_db_filename(db, schema.constData()) != nullptr)
            continue;  // recorded in the database, or named twice
        attachLink(db, ownPath, name, target);
    }
}

// The link a name@LINK of a sequence names, or the session's current link for a plain name.
static QString splitLink(QString &sequence, const QVariantMap &state)
{
    const int at = sequence.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString link = sequence.mid(at + 1).toUpper();
        sequence = sequence.left(at);
        return link;
    }
    return state.value(kLinkState).toString();
}

// While a routine runs over a link, the schema objects its statements name are the link's.
static QString overLink(const QString &sql, const QString &link)
{
    const std::vector<Token> t = tokenize(sql);
    std::vector<Token> out;
    out.reserve(t.size() + 8);
    for (size_t i = 0; i < t.size(); ++i) {
        out.push_back(t[i]);
        if (t[i].kind != TokenKind::Word || !isSchema(t[i].text) || (i > 0 && t[i - 1].sym(".")))
            continue;
        size_t j = i;
        while (j + 2 < t.size() && t[j + 1].sym(".") && t[j + 2].kind == TokenKind::Word) {
            out.push_back(t[j + 1]);
            out.push_back(t[j + 2]);
            j += 2;
        }
        const bool qualified = j > i;
        i = j;
        if (!qualified || (j + 1 < t.size() && t[j + 1].sym("@")))
            continue;  // a plain word, or already over a link
        out.push_back(Token{TokenKind::Symbol, QStringLiteral("@")});
        out.push_back(Token{TokenKind::Word, link});
    }
    return joinTokens(out);
}

// One connection holds the main file with the autonomous file attached (its statements, and any
// cache of them, live there); sequences have a connection of their own, committed at once.
void SqliteSession::open(const QString &path, bool create)
{
    m_path = path;
    const QString aut = autonomousPath(path);
    const QString seq = sequencePath(path);
    if (!create && !QFile::exists(path))
        throw EDatabaseError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(path), 12154);
    if (!create) {
        requireDataFile(aut);
        requireDataFile(seq);
    }

    m_db = openFile(path, create);
    checkReadable(m_db, "main", path);
    setJournal(m_db, "main", path);
    execRaw(m_db, QStringLiteral("PRAGMA foreign_keys=ON"));
    // A billing writes some megabytes in one transaction: the page cache keeps them (the default
    // 2 MiB spills pages to the file halfway).
    execRaw(m_db, QStringLiteral("PRAGMA cache_size=-32768"));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m_db, "ATTACH DATABASE ? AS AUT", -1, &st, nullptr);
    const QByteArray autName = aut.toUtf8();
    sqlite3_bind_text(st, 1, autName.constData(), int(autName.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        refuseDataFile(aut, QString::fromUtf8(sqlite3_errmsg(m_db)));
    checkReadable(m_db, "AUT", aut);
    setJournal(m_db, "AUT", aut);
    attachLinks(m_db, path);
    attachConfiguredLinks(m_db, path);

    alignWalModes(seq);
    m_seq = openFile(seq, create);
    checkReadable(m_seq, "main", seq);
    execRaw(m_seq, QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!create) {
        sqlite3_stmt *probe = nullptr;
        const int prc = sqlite3_prepare_v2(m_seq, "SELECT 1 FROM \"SYS.SEQUENCES\"", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (prc != SQLITE_OK)
            refuseDataFile(seq, QString::fromUtf8(sqlite3_errmsg(m_seq)));
    }
    registerOracleFunctions(m_db, this);
    // Oracle's column catalogue, read from the live schema: "OWNER.TABLE" objects of the main file.
    execRaw(m_db, QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS\n"
        "SELECT substr(m.name, 1, instr(m.name, '.') - 1) AS OWNER, substr(m.name, instr(m.name, '.') + 1) AS TABLE_NAME,\n"
        "       upper(p.name) AS COLUMN_NAME\n"
        "  FROM main.sqlite_master m JOIN pragma_table_info(m.name, 'main') p\n"
        " WHERE m.type IN ('table', 'view') AND instr(m.name, '.') > 0"));
    // Oracle's user catalogue: the users that log in to this database.
    execRaw(m_db, QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS ALL_USERS AS\n"
        "SELECT NAME AS USERNAME, ID AS USER_ID FROM main.\"SYS.USERS\""));
    installLateRoutines();
}

void SqliteSession::installLateRoutines()
{
    const int generation = routineGeneration();
    if (generation == m_routineGeneration || !m_db)
        return;
    if (m_routineGeneration < 0)
        for (const RoutineDef *r : allFunctions())  // registerOracleFunctions made these callable
            m_routinesInstalled.insert(r->name);
    registerNewServerFunctions(m_db, this, m_routinesInstalled);
    m_routineGeneration = generation;
}

QByteArray passwordHash(const QString &password, const QByteArray &salt)
{
    QByteArray out(32, '\0');
    const QByteArray pw = password.toUtf8();
    PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), 20000, EVP_sha256(), int(out.size()), reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

QByteArray newPasswordSalt()
{
    QByteArray salt(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size()));
    return salt;
}

std::shared_ptr<SqliteSession> SqliteSession::create(const QString &path)
{
    for (const QString &f : files(path)) {
        QFile::remove(f);
        createPrivateFile(f);
    }
    std::shared_ptr<SqliteSession> s(new SqliteSession);
    s->open(path, true);
    // The autonomous file is written once now: a file of no bytes is refused when a session opens.
    execRaw(s->m_db, QStringLiteral("PRAGMA AUT.user_version = 1"));
    execRaw(s->m_db, QStringLiteral(
        "CREATE TABLE \"SYS.USERS\" (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL UNIQUE, SALT BLOB, HASH BLOB);"
        "CREATE TABLE \"SYS.ROLES\" (NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB);"
        "CREATE TABLE \"SYS.TEMP_TABLES\" (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL);"
        "CREATE TABLE DUAL (DUMMY VARCHAR2(1));"
        "INSERT INTO DUAL VALUES ('X');"
        ""));
    execRaw(s->m_seq, QStringLiteral(
        "CREATE TABLE \"SYS.SEQUENCES\" (NAME TEXT PRIMARY KEY, VALUE REAL, INCREMENT REAL NOT NULL DEFAULT 1, STARTED INTEGER NOT NULL DEFAULT 0)"));
    s->m_user = QStringLiteral("SYS");
    s->m_uid = 0;
    return s;
}

std::shared_ptr<SqliteSession> SqliteSession::administer(const QString &path)
{
    std::shared_ptr<SqliteSession> s(new SqliteSession);
    s->open(path, false);
    s->m_user = QStringLiteral("SYS");
    s->m_uid = 0;
    return s;
}

QStringList SqliteSession::files(const QString &path) { return {path, autonomousPath(path), sequencePath(path)}; }

// Pages of one file into another, whole; the source connection's read transaction (if any)
// fixes the moment the pages are taken from.
static void copyPages(sqlite3 *from, const char *schema, const QString &fromFile, const QString &toFile)
{
    createPrivateFile(toFile);
    sqlite3 *to = openFile(toFile, false);
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, schema);
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(to);
    const QString reason = QString::fromUtf8(sqlite3_errmsg(to));
    if (b)
        rc = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_close_v2(to);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw EDatabaseError(QStringLiteral("ORA-19502: write error on file \"%1\" (cópia de %2) - %3").arg(toFile, fromFile, reason), 19502);
}

void SqliteSession::backup(const QString &path, const QString &destination)
{
    const QStringList from = files(path), to = files(destination);
    for (const QString &f : to)
        if (QFile::exists(f))
            throw EDatabaseError(QStringLiteral("ORA-27038: created file already exists (%1)").arg(f), 27038);
    auto source = administer(path);
    try {
        // One read transaction over the main and autonomous files: both copies show the same
        // moment, as a commit writes them together.
        execRaw(source->m_db, QStringLiteral("BEGIN"));
        checkReadable(source->m_db, "main", from[0]);
        checkReadable(source->m_db, "AUT", from[1]);
        copyPages(source->m_db, "main", from[0], to[0]);
        copyPages(source->m_db, "AUT", from[1], to[1]);
        execRaw(source->m_db, QStringLiteral("COMMIT"));
        // Sequences last, read through their log: every value used in the copied rows was stored
        // before the rows were committed.
        copyPages(source->m_seq, "main", from[2], to[2]);
    } catch (...) {
        for (const QString &f : to)
            QFile::remove(f);
        throw;
    }
}

void SqliteSession::skipSyncWhileBuilding()
{
    // The journal in memory: no journal file written and deleted per statement. The next open
    // of the files sets the usual journal again.
    for (const char *schema : {"main", "AUT"}) {
        execRaw(m_db, QStringLiteral("PRAGMA %1.synchronous=OFF").arg(QLatin1String(schema)));
        execRaw(m_db, QStringLiteral("PRAGMA %1.journal_mode=MEMORY").arg(QLatin1String(schema)));
    }
    execRaw(m_seq, QStringLiteral("PRAGMA synchronous=OFF"));
}

std::shared_ptr<SqliteSession> SqliteSession::connect(const QString &path, const QString &user, const QString &password)
{
    std::shared_ptr<SqliteSession> s(new SqliteSession);
    s->open(path, false);
    if (!s->checkPassword(user, password))
        throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"), 1017);
    s->m_user = user.trimmed().toUpper();
    s->m_uid = s->scalar(QStringLiteral("SELECT ID FROM \"SYS.USERS\" WHERE NAME = :N"), {{QStringLiteral("N"), s->m_user}}).toInt();
    s->createSessionTables();
    return s;
}

namespace {
QString sqliteText(sqlite3 *db, const std::vector<Token> &tokens, std::vector<StatementCache::BindFit> *binds = nullptr);
}  // namespace

SqliteSession::~SqliteSession()
{
    m_statements.reset();
    if (m_db)
        sqlite3_close_v2(m_db);
    if (m_seq)
        sqlite3_close_v2(m_seq);
}

void SqliteSession::createSessionTables()
{
    const db::ExecResult r = runSql(QStringLiteral("SELECT DDL FROM \"SYS.TEMP_TABLES\""), {});
    for (const auto &row : r.result.rows)
        execRaw(m_db, row[0].toString());
}

bool SqliteSession::checkPassword(const QString &user, const QString &password)
{
    const db::ExecResult r = runSql(QStringLiteral("SELECT SALT, HASH FROM \"SYS.USERS\" WHERE NAME = :N"),
                                    {db::Param{QStringLiteral("N"), user.trimmed().toUpper()}});
    if (r.result.rows.empty())
        return false;
    const QByteArray salt = r.result.rows[0][0].toByteArray();
    return passwordHash(password, salt) == r.result.rows[0][1].toByteArray();
}

void SqliteSession::createUser(const QString &name, const QString &password)
{
    const QByteArray salt = newPasswordSalt();
    runSql(QStringLiteral("INSERT OR REPLACE INTO \"SYS.USERS\" (NAME, SALT, HASH) VALUES (:N, :S, :H)"),
           {db::Param{QStringLiteral("N"), name.toUpper()}, db::Param{QStringLiteral("S"), salt},
            db::Param{QStringLiteral("H"), passwordHash(password, salt)}});
}

void SqliteSession::createRole(const QString &name, const QString &password)
{
    const QByteArray salt = newPasswordSalt();
    runSql(QStringLiteral("INSERT OR REPLACE INTO \"SYS.ROLES\" (NAME, SALT, HASH) VALUES (:N, :S, :H)"),
           {db::Param{QStringLiteral("N"), name.toUpper()}, db::Param{QStringLiteral("S"), salt},
            db::Param{QStringLiteral("H"), passwordHash(password, salt)}});
}

// ---- sequences (autonomous, like Oracle's: a rollback never gives a value back) ---------------

// Every step is checked: a value is handed out only once its successor is stored, so a file
// that cannot be written refuses NEXTVAL instead of giving the same value again.

std::vector<Session::Steps> SqliteSession::nextVals(const std::vector<std::pair<QString, int>> &steps)
{
    // A sequence of a linked database steps in that database's own sequence file.
    for (const auto &step : steps) {
        QString name = step.first;
        const QString link = splitLink(name, m_state);
        if (link.isEmpty())
            continue;
        if (steps.size() != 1)
            throw EDatabaseError(QStringLiteral("ORA-02069: sequences over a database link are stepped one at a time"), 2069);
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT file FROM pragma_database_list WHERE name = ?";
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr);
        const QByteArray l = link.toUtf8();
        sqlite3_bind_text(st, 1, l.constData(), int(l.size()), SQLITE_TRANSIENT);
        QString file;
        if (sqlite3_step(st) == SQLITE_ROW)
            file = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (file.isEmpty())
            throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(link), 2019);
        sqlite3 *seq = openFile(sequencePath(file), false);
        std::swap(seq, m_seq);
        struct Back {
            sqlite3 *&mine;
            sqlite3 *other;
            ~Back()
            {
                std::swap(mine, other);
                sqlite3_close_v2(other);
            }
        } back{m_seq, seq};
        const QVariantMap saved = m_state;
        m_state.remove(kLinkState);
        const QString remembered = name.toUpper() + QLatin1Char('@') + link;
        std::vector<Steps> out;
        try {
            out = nextVals({{name, step.second}});
        } catch (...) {
            m_state = saved;
            throw;
        }
        m_state = saved;
        m_currval[remembered] = m_currval.take(name.toUpper());
        return out;
    }
    try {
        return stepSequences(steps);
    } catch (const EDatabaseError &e) {
        if (e.ErrorCode() != 8004 || !m_seqReadOnly)
            throw;
        // The file refused a write as read-only: its permissions (or its shared-memory file's)
        // may have been mended since this connection opened it, and SQLite keeps what it found
        // at the open. Opened again, the step is tried once more; still refused, the first
        // refusal is the one to report.
        sqlite3 *fresh = nullptr;
        try {
            const QString file = QString::fromUtf8(sqlite3_db_filename(m_seq, "main"));
            alignWalModes(file);
            fresh = openFile(file, false);
            execRaw(fresh, QStringLiteral("PRAGMA journal_mode=WAL"));
        } catch (const EDatabaseError &) {
            if (fresh)
                sqlite3_close_v2(fresh);
            throw e;
        }
        sqlite3_close_v2(m_seq);
        m_seq = fresh;
    }
    return stepSequences(steps);
}

std::vector<Session::Steps> SqliteSession::stepSequences(const std::vector<std::pair<QString, int>> &steps)
{
    QStringList names;
    for (const auto &step : steps)
        names << step.first.toUpper();
    QString current = names.join(QStringLiteral(", "));  // a failure before the first names them all
    m_seqReadOnly = false;
    // The read and the write of a sequence's row, prepared once for all the steps.
    struct Statement {
        sqlite3_stmt *st = nullptr;
        ~Statement() { sqlite3_finalize(st); }
    } read, write;
    auto fail = [&](int rc) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_seq));
        m_seqReadOnly = (sqlite3_extended_errcode(m_seq) & 0xFF) == SQLITE_READONLY;
        sqlite3_reset(read.st);
        sqlite3_reset(write.st);
        if (!sqlite3_get_autocommit(m_seq))
            sqlite3_exec(m_seq, "ROLLBACK", nullptr, nullptr, nullptr);
        Q_UNUSED(rc);
        throw EDatabaseError(QStringLiteral("ORA-08004: sequence %1.NEXTVAL cannot be stored - %2").arg(current, reason), 8004);
    };
    int rc = sqlite3_exec(m_seq, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    rc = sqlite3_prepare_v2(m_seq, "SELECT VALUE, INCREMENT, STARTED FROM \"SYS.SEQUENCES\" WHERE NAME = ?", -1, &read.st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_seq, "UPDATE \"SYS.SEQUENCES\" SET VALUE = ?, STARTED = 1 WHERE NAME = ?", -1, &write.st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    std::vector<Steps> out;
    std::vector<std::pair<QString, double>> last;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto &[sequence, count] = steps[i];
        current = names[qsizetype(i)];
        const QByteArray name = current.toUtf8();
        Steps got;
        bool found = false;
        double first = 0;
        sqlite3_bind_text(read.st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(read.st);
        if (rc == SQLITE_ROW) {
            found = true;
            const double cur = sqlite3_column_double(read.st, 0);
            got.increment = sqlite3_column_double(read.st, 1);
            first = sqlite3_column_int(read.st, 2) ? cur + got.increment : cur;
        }
        sqlite3_reset(read.st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc);
        if (!found) {
            sqlite3_exec(m_seq, "ROLLBACK", nullptr, nullptr, nullptr);
            throw EDatabaseError(QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(sequence), 2289);
        }
        for (int k = 0; k < std::max(count, 1); ++k)
            got.values.push_back(first + got.increment * double(k));
        const double value = got.values.back();
        sqlite3_bind_double(write.st, 1, value);
        sqlite3_bind_text(write.st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(write.st);
        sqlite3_reset(write.st);
        if (rc != SQLITE_DONE || sqlite3_changes(m_seq) != 1)
            fail(rc);
        out.push_back(got);
        last.emplace_back(current, value);
    }
    rc = sqlite3_exec(m_seq, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    for (const auto &[name, value] : last)
        m_currval[name] = value;
    return out;
}

void SqliteSession::setLockWait(int milliseconds) { sqlite3_busy_timeout(m_db, milliseconds); }

double SqliteSession::currVal(const QString &sequence)
{
    QString name = sequence;
    const QString link = splitLink(name, m_state);
    auto it = m_currval.find(link.isEmpty() ? name.toUpper() : name.toUpper() + QLatin1Char('@') + link);
    if (it == m_currval.end())
        throw EDatabaseError(QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(sequence), 8002);
    return it.value();
}

// ---- transactions ----------------------------------------------------------------------------

// A transaction is a writer of the main file from its first statement: one that first read and
// then wrote could not wait for another workstation's writer (SQLite refuses that upgrade at
// once, as both would wait on each other), so the write lock is taken before the first statement
// runs, waiting as a plain write does within the busy time-out, and only then ORA-00054. An empty
// delete takes the main file's write lock and nothing else: the autonomous file stays free for
// the session's own log writers.
static void claimWriteLock(sqlite3 *db)
{
    if (sqlite3_get_autocommit(db) || sqlite3_txn_state(db, "main") != SQLITE_TXN_NONE)
        return;
    if (sqlite3_exec(db, "DELETE FROM main.DUAL WHERE 0", nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    const int ext = sqlite3_extended_errcode(db);
    if ((ext & 0xFF) == SQLITE_BUSY || (ext & 0xFF) == SQLITE_LOCKED)
        throw EDatabaseError(QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"), 54);
    throw EDatabaseError(QStringLiteral("ORA-00604: error occurred at recursive SQL level 1 (%1)").arg(QString::fromUtf8(sqlite3_errmsg(db))), 604);
}

void SqliteSession::startTransaction()
{
    if (inTransaction())
        throw EDatabaseError(QStringLiteral("Transação já está ativa."));
    execRaw(m_db, QStringLiteral("BEGIN"));
}

void SqliteSession::commit()
{
    if (inTransaction())
        execRaw(m_db, QStringLiteral("COMMIT"));
}

void SqliteSession::rollback()
{
    m_kept.forget();  // a lookup may have read what the rollback takes back
    if (inTransaction())
        execRaw(m_db, QStringLiteral("ROLLBACK"));
}

bool SqliteSession::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

QString nomeSavepoint(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,29}$"));
    if (!plain.match(name).hasMatch())
        throw EDatabaseError(QStringLiteral("Nome de savepoint inválido: ") + name);
    return name.toUpper();
}

// A savepoint outside a transaction would open one that the next commit of the caller's never ends.
void SqliteSession::savepoint(const QString &name)
{
    const QString n = nomeSavepoint(name);
    if (!inTransaction())
        throw EDatabaseError(QStringLiteral("Savepoint sem transação ativa: ") + n);
    execRaw(m_db, QStringLiteral("SAVEPOINT ") + n);
}

void SqliteSession::rollbackToSavepoint(const QString &name)
{
    const QString n = nomeSavepoint(name);
    m_kept.forget();
    if (inTransaction())
        execRaw(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + n);
}

void SqliteSession::releaseSavepoint(const QString &name)
{
    const QString n = nomeSavepoint(name);
    if (inTransaction())
        execRaw(m_db, QStringLiteral("RELEASE SAVEPOINT ") + n);
}

// ---- running statements ----------------------------------------------------------------------

// A value into packed rows: the usual kinds straight from SQLite, the rest as readValue gives them.
static void packValue(sqlite3_stmt *st, int col, db::FieldType &type, db::PackedRows &rows)
{
    sqlite3_value *v = sqlite3_column_value(st, col);
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL) {
        rows.addNull();
        return;
    }
    if (type == db::FieldType::Unknown)
        inferType(v, storage, type);
    const bool number = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER;
    switch (type) {
    case db::FieldType::DateTime:
        if (number)
            return rows.addDate(sqlite3_value_double(v));
        break;
    case db::FieldType::Float:
    case db::FieldType::Integer:
        if (number)
            return rows.addNumber(sqlite3_value_double(v));
        break;
    case db::FieldType::String:
    case db::FieldType::Memo:
        if (storage == SQLITE_TEXT) {
            qsizetype size = 0;
            const char *text = utf8Bytes(v, size);
            return rows.addText(text, size);
        }
        break;
    default:
        break;
    }
    rows.addValue(readValue(st, col, type));
}

// A bound statement stepped to its end, every row read (into `pack` when the caller asked for
// packed rows). A kept statement (`kept`) has its columns read at its first run only.
static db::ExecResult stepStatement(sqlite3 *db, sqlite3_stmt *st, const QString &context, const std::shared_ptr<db::PackedRows> &pack,
                                    StatementCache::Prepared *kept = nullptr)
{
    db::ExecResult result;
    const int all = sqlite3_column_count(st);
    if (all == 0) {  // a write (or a command): no columns to learn, no rows to read
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            raiseSqliteError(db, rc, context);  // the lease resets the statement
        result.rowsAffected = sqlite3_changes(db);
        return result;
    }
    // Totals and an order the session finishes itself (oracle/WholeResult.h), by their columns' names.
    WholeResult whole;
    bool finishing = false;
    // (A statement SQLite prepared again after another connection changed the schema may
    // give other columns: a count that differs reads them again.)
    const bool known = kept && kept->columnsRead && (kept->finishes || kept->columns.size() == size_t(all));
    if (known) {
        finishing = kept->finishes;
    } else {
        for (int c = 0; c < all && !finishing; ++c) {
            const char *name = sqlite3_column_name(st, c);
            finishing = name && std::strncmp(name, "ora$", 4) == 0;
        }
    }
    if (finishing) {
        std::vector<QByteArray> names;
        for (int c = 0; c < all; ++c)
            names.emplace_back(sqlite3_column_name(st, c));
        finishing = whole.parse(names);
    }
    const int ncol = finishing ? whole.visibleColumns() : all;
    db::ResultSet rs;
    std::vector<db::FieldType> types;
    std::vector<size_t> slotOf;  // per total column of packed rows: the slot its rows refer to
    if (known && !finishing) {
        rs.columns = kept->columns;
        types.reserve(size_t(ncol));
        for (const db::ColumnInfo &ci : rs.columns)
            types.push_back(ci.type);
        slotOf.assign(size_t(ncol), 0);
    }
    for (int c = known && !finishing ? ncol : 0; c < ncol; ++c) {
        db::ColumnInfo ci;
        const bool total = finishing && whole.isTotal(c);
        ci.name = finishing ? QString::fromUtf8(whole.name(c)) : QString::fromUtf8(sqlite3_column_name(st, c));
        const char *decl = total ? nullptr : sqlite3_column_decltype(st, c);
        ci.type = total ? db::FieldType::Unknown : typeFromDecl(decl);
        ci.size = sizeFromDecl(decl);
        rs.columns.push_back(ci);
        types.push_back(ci.type);
        slotOf.push_back(total && pack ? pack->reserveSlot() : 0);
    }
    if (kept && !known) {
        kept->finishes = finishing;
        if (!finishing)
            kept->columns = rs.columns;
        kept->columnsRead = true;
    }
    std::vector<sqlite3_value *> keys(size_t(all - ncol));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (finishing) {
            for (int c = ncol; c < all; ++c)
                keys[size_t(c - ncol)] = sqlite3_column_value(st, c);
            if (!keys.empty())
                whole.addKeys(keys.data());
            for (int c = 0; c < ncol; ++c)
                if (whole.isTotal(c))
                    whole.addTotal(c, sqlite3_column_value(st, c));
        }
        if (pack && ncol > 0) {
            pack->beginRow();
            for (int c = 0; c < ncol; ++c) {
                if (finishing && whole.isTotal(c))
                    pack->addSlot(slotOf[size_t(c)]);
                else
                    packValue(st, c, types[size_t(c)], *pack);
            }
            pack->endRow();
            continue;
        }
        std::vector<QVariant> row(static_cast<size_t>(ncol));
        for (int c = 0; c < ncol; ++c)
            if (!finishing || !whole.isTotal(c))
                row[size_t(c)] = readValue(st, c, types[size_t(c)]);
        rs.rows.push_back(std::move(row));
    }
    if (pack && ncol > 0)
        rs.packed = pack;
    if (rc != SQLITE_DONE)
        raiseSqliteError(db, rc, context);  // the lease resets the statement
    if (finishing) {
        for (int c = 0; c < ncol; ++c) {
            if (!whole.isTotal(c))
                continue;
            const QVariant v = whole.total(c);
            if (v.isValid())
                types[size_t(c)] = db::FieldType::Float;  // the kind SQLite's own total would read as
            if (rs.packed)
                rs.packed->setSlot(slotOf[size_t(c)], v);
            else
                for (std::vector<QVariant> &row : rs.rows)
                    row[size_t(c)] = v;
        }
        if (whole.sorts()) {
            const std::vector<size_t> order = whole.order();
            if (rs.packed) {
                rs.packed->reorderRows(order);
            } else {
                std::vector<std::vector<QVariant>> sorted;
                sorted.reserve(order.size());
                for (size_t i : order)
                    sorted.push_back(std::move(rs.rows[i]));
                rs.rows.swap(sorted);
            }
        }
    }
    for (int c = 0; c < ncol; ++c) {
        if (rs.columns[size_t(c)].type == db::FieldType::Unknown)
            rs.columns[size_t(c)].type = types[size_t(c)] == db::FieldType::Unknown ? db::FieldType::String : types[size_t(c)];
    }
    if (all > 0) {
        result.hasResultSet = true;
        result.result = std::move(rs);
    } else {
        result.rowsAffected = sqlite3_changes(db);
    }
    return result;
}

// A statement that gives no rows (an INSERT, UPDATE or DELETE of a batch) run once: the rows it
// wrote. Any other goes through stepStatement, whose result it reads.
static int stepWrite(sqlite3 *db, sqlite3_stmt *st, const QString &context, StatementCache::Prepared *kept)
{
    if (sqlite3_column_count(st) != 0)
        return stepStatement(db, st, context, nullptr, kept).rowsAffected;
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        raiseSqliteError(db, rc, context);  // the lease resets the statement
    return sqlite3_changes(db);
}

// The index of the value bound to a name: the last of the list that has it; -1 for none.
static int boundIndex(const db::ParamList &params, const QString &name)
{
    for (size_t k = params.size(); k-- > 0;)
        if (params[k].name == name)
            return int(k);
    return -1;
}

// Per position of a leased statement, the index in `params` of its value (-1: none). A list whose
// names are the very strings of the last run's (kept there, so none can have changed) has the
// last run's places; any other is looked up by name.
static const std::vector<int> &placesOf(const StatementCache::Lease &lease, const db::ParamList &params, bool *kept = nullptr)
{
    StatementCache::Prepared &entry = lease.entry();
    bool same = entry.lastNames.size() == params.size() && entry.lastPlaces.size() == lease.binds().size();
    for (size_t k = 0; same && k < params.size(); ++k)
        same = entry.lastNames[k].isSharedWith(params[k].name) && entry.lastNames[k].constData() == params[k].name.constData()
               && entry.lastNames[k].size() == params[k].name.size();
    if (kept)
        *kept = same;
    if (same)
        return entry.lastPlaces;
    const std::vector<QString> &binds = lease.binds();
    entry.lastPlaces.assign(binds.size(), -1);
    // A statement of many rows has thousands of binds: their names are looked up by hash, not by
    // reading the list once per name. The last of a name counts, as in the plain search.
    QHash<QString, int> byName;
    if (params.size() > 16)
        for (size_t k = 0; k < params.size(); ++k)
            byName.insert(params[k].name, int(k));
    for (size_t i = 0; i < binds.size(); ++i)
        if (!binds[i].isEmpty())
            entry.lastPlaces[i] = byName.isEmpty() ? boundIndex(params, binds[i]) : byName.value(binds[i], -1);
    entry.lastNames.clear();
    for (const db::Param &p : params)
        entry.lastNames.push_back(p.name);
    return entry.lastPlaces;
}

// One prepared statement run to its end, bound by position name.
static db::ExecResult runStatement(sqlite3 *db, const StatementCache::Lease &lease, const db::ParamList &params, const QString &context,
                                   const std::shared_ptr<db::PackedRows> &pack = nullptr)
{
    sqlite3_stmt *st = lease.get();
    const std::vector<int> &places = placesOf(lease, params);
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i] >= 0)
            bindValue(st, int(i + 1), params[size_t(places[i])].value);
    return stepStatement(db, st, context, pack, &lease.entry());
}

// A lone bind's value fitted to its column before it is bound, as ora_fit fits it inside the
// whole text: as it is (AsIs), or a number rounded to its column's scale as ora_fit writes it, a
// whole one as an integer (Fitted, in `out`). Fails where only the statement's own fitting gives
// the answer (a text read as a number or a date, a text longer than its column, a number over
// its precision): the whole text runs then, with its own errors.
enum class Fit { AsIs, Fitted, Fails };

// A text fits a text column within its size: characters are never more than UTF-16 units.
static bool textFits(const StatementCache::BindFit &f, const QString &text) { return f.size <= 0 || text.size() <= f.size; }

// A number (`integer`: given as one) fitted in place to a number column: rounded to its scale,
// refused past its precision. A whole value is its own rounding to any places at or after the
// point, so it is fitted as an integer is (most of a row's numbers are whole, zeros above all).
static bool numberFits(const StatementCache::BindFit &f, double &d, bool integer)
{
    if (!std::isfinite(d) || (integer && f.scaled && f.scale < 0))
        return false;
    const bool whole = integer || (d == std::trunc(d) && std::fabs(d) < 1e15);
    return fitNumber(d, f.size, f.scale, f.scaled, whole);
}

static Fit fitValue(const StatementCache::BindFit &f, const QVariant &v, QVariant &out)
{
    if (!v.isValid() || v.isNull())
        return Fit::AsIs;  // Null fits any column
    const int type = v.typeId();
    bool text = false, integer = false, real = false, date = false;
    switch (type) {  // the kinds bindValue binds as they are
    case QMetaType::QString:
        if (static_cast<const QString *>(v.constData())->isEmpty())
            return Fit::AsIs;  // bound as Null
        text = true;
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        integer = true;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        real = true;
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        date = true;
        break;
    default:
        return Fit::Fails;
    }
    switch (f.kind) {
    case 'V':
        return f.size <= 0 || (text && textFits(f, *static_cast<const QString *>(v.constData()))) ? Fit::AsIs : Fit::Fails;
    case 'D':
        return integer || real || date ? Fit::AsIs : Fit::Fails;
    default: {
        if (!(integer || real))
            return Fit::Fails;
        const double given = type == QMetaType::Double ? *static_cast<const double *>(v.constData())
                             : type == QMetaType::LongLong ? double(*static_cast<const qlonglong *>(v.constData()))
                             : type == QMetaType::Int      ? *static_cast<const int *>(v.constData())
                                                           : v.toDouble();
        double d = given;
        if (!numberFits(f, d, integer))
            return Fit::Fails;
        if (integer)
            return Fit::AsIs;
        if (d == std::trunc(d) && std::fabs(d) < 9e15) {
            out = qlonglong(d);
            return Fit::Fitted;
        }
        if (d == given && type == QMetaType::Double)
            return Fit::AsIs;
        out = d;
        return Fit::Fitted;
    }
    }
}

// A value of one column's place fitted (as fitValue fits it) and bound in one go: the usual kinds
// (a number, a text, Null) without a variant made for the fitted value; false where fitValue fails.
static bool bindFittedValue(sqlite3_stmt *st, int index, const StatementCache::BindFit &f, const QVariant &v)
{
    const bool number = f.kind != 'V' && f.kind != 'D';
    switch (v.data_ptr().is_null ? QMetaType::UnknownType : v.typeId()) {
    case QMetaType::Double:
        if (number) {
            double d = *static_cast<const double *>(v.constData());
            if (!numberFits(f, d, false))
                return false;
            if (d == std::trunc(d) && std::fabs(d) < 9e15)
                sqlite3_bind_int64(st, index, sqlite3_int64(d));
            else
                sqlite3_bind_double(st, index, d);
            return true;
        }
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (number) {
            const qlonglong n = v.typeId() == QMetaType::Int ? *static_cast<const int *>(v.constData()) : *static_cast<const qlonglong *>(v.constData());
            double d = double(n);
            if (!numberFits(f, d, true))
                return false;
            sqlite3_bind_int64(st, index, n);
            return true;
        }
        break;
    case QMetaType::QString:
        if (f.kind == 'V') {
            if (!textFits(f, *static_cast<const QString *>(v.constData())))
                return false;
            bindValue(st, index, v);
            return true;
        }
        break;
    case QMetaType::UnknownType:
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(st, index);  // Null fits any column
            return true;
        }
        break;
    default:
        break;
    }
    QVariant fitted;
    const Fit fit = fitValue(f, v, fitted);
    if (fit == Fit::Fails)
        return false;
    bindValue(st, index, fit == Fit::Fitted ? fitted : v);
    return true;
}

// Whether bindValue binds a value as Null (an empty text too).
static bool boundAsNull(const QVariant &v)
{
    return v.data_ptr().is_null || !v.isValid() || (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->isEmpty());
}

// Whether a place given `v` is bound (and fitted) as it was given `before`: the same kind and the
// very same value (a double to the bit, a number of the same type), or Null both.
static bool bindsAlike(const QVariant &v, const QVariant &before)
{
    const QVariant::Private &a = v.data_ptr(), &b = before.data_ptr();
    if (!a.is_null && !b.is_null && a.typeInterface() == b.typeInterface() && a.typeInterface()) {
        switch (v.typeId()) {
        case QMetaType::Int:
            return *static_cast<const int *>(v.constData()) == *static_cast<const int *>(before.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong *>(v.constData()) == *static_cast<const qlonglong *>(before.constData());
        case QMetaType::Double:
            return std::memcmp(v.constData(), before.constData(), sizeof(double)) == 0;
        case QMetaType::QString:
            return *static_cast<const QString *>(v.constData()) == *static_cast<const QString *>(before.constData());
        default:
            return false;
        }
    }
    return boundAsNull(v) && boundAsNull(before);
}

// Per position of a lean text, the fits of its bind among `fits` (kept on the statement).
static void findFits(const StatementCache::Lease &lease, const std::vector<StatementCache::BindFit> &fits)
{
    StatementCache::Prepared &entry = lease.entry();
    if (entry.fitsFrom == &fits)
        return;
    const std::vector<QString> &binds = lease.binds();
    entry.fitsOfPlace.assign(binds.size(), {});
    for (size_t i = 0; i < binds.size(); ++i)
        for (size_t k = 0; k < fits.size(); ++k)
            if (!binds[i].isEmpty() && fits[k].bind == binds[i])
                entry.fitsOfPlace[i].push_back(int(k));
    entry.fitsFrom = &fits;
}

// The binds of a lean text's run, its lone binds fitted (see fitValue): per position the value
// `value(k)` of the index k `places` gives it (-1: Null). False, leaving the binds half made, when
// one does not fit that way (a bind that two columns would fit apart included). With `held` the
// statement still holds bound whole the values `held(k)` in the same places (a batch's row before:
// a reset keeps the binds), and a place whose value binds as that one did is left as it is.
template <typename ValueAt, typename HeldAt>
static bool bindPlaces(const StatementCache::Lease &lease, const std::vector<StatementCache::BindFit> &fits, const std::vector<int> &places,
                       ValueAt value, HeldAt held, bool holds)
{
    findFits(lease, fits);
    const StatementCache::Prepared &entry = lease.entry();
    sqlite3_stmt *st = lease.get();
    QVariant fitted, other;
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] < 0) {
            if (!holds)
                sqlite3_bind_null(st, int(i + 1));  // every place is bound: a batch's runs do not clear them
            continue;
        }
        const QVariant *v = &value(size_t(places[i]));
        if (holds && bindsAlike(*v, held(size_t(places[i]))))
            continue;
        const std::vector<int> &place = entry.fitsOfPlace[i];
        if (place.empty()) {
            bindValue(st, int(i + 1), *v);
            continue;
        }
        if (place.size() == 1) {
            if (!bindFittedValue(st, int(i + 1), fits[size_t(place[0])], *v))
                return false;
            continue;
        }
        const Fit fit = fitValue(fits[size_t(place[0])], *v, fitted);
        if (fit == Fit::Fails)
            return false;
        for (size_t k = 1; k < place.size(); ++k)
            if (fitValue(fits[size_t(place[k])], *v, other) != fit || (fit == Fit::Fitted && other != fitted))
                return false;
        bindValue(st, int(i + 1), fit == Fit::Fitted ? fitted : *v);
    }
    return true;
}

// bindPlaces for a list of binds found by name; `held` (or null) as there, a list whose names
// were the last run's too.
static bool bindFitted(const StatementCache::Lease &lease, const std::vector<StatementCache::BindFit> &fits, const db::ParamList &params,
                       const db::ParamList *held = nullptr)
{
    bool samePlaces = false;
    const std::vector<int> &places = placesOf(lease, params, &samePlaces);
    return bindPlaces(
        lease, fits, places, [&](size_t k) -> const QVariant & { return params[k].value; }, [&](size_t k) -> const QVariant & { return (*held)[k].value; },
        held && samePlaces);  // else its values sit in other places
}

// A ';' with more text after it: a second statement riding on the first.
static bool severalStatements(const std::vector<Token> &tokens)
{
    bool ended = false;
    for (const Token &t : tokens) {
        if (t.blank())
            continue;
        if (t.sym(";"))
            ended = true;
        else if (ended)
            return true;
    }
    return false;
}

[[noreturn]] static void refuseSeveralStatements(const QString &sql)
{
    throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (one statement per call)\n%1").arg(db::statementSummary(sql)), 911);
}

// Only blanks, comments and ';' between from and end.
static bool restIsBlank(const char *from, const char *end)
{
    for (const Token &t : tokenize(QString::fromUtf8(from, int(end - from))))
        if (!t.blank() && !t.sym(";"))
            return false;
    return true;
}

db::ExecResult SqliteSession::runRewrite(const StatementCache::Rewrite &rewrite, const db::ParamList &params)
{
    if (!rewrite.lean.isNull() && rewrite.fits) {
        installLateRoutines();
        claimWriteLock(m_db);
        // bindFitted binds every place of the lean text (Null where no value is given).
        if (const StatementCache::Lease lean = m_statements->lease(m_db, rewrite.lean, true); lean && bindFitted(lean, *rewrite.fits, params))
            return stepStatement(m_db, lean.get(), rewrite.text, takePackRequest(), &lean.entry());
    }
    return runSql(rewrite.text, params);
}

db::ExecResult SqliteSession::runSql(const QString &sqliteSql, const db::ParamList &params)
{
    installLateRoutines();
    claimWriteLock(m_db);
    if (const StatementCache::Lease cached = m_statements->lease(m_db, sqliteSql))
        return runStatement(m_db, cached, params, sqliteSql, takePackRequest());
    db::refuseNulCharacter(sqliteSql);  // SQLite would stop reading there and never move on
    db::ExecResult result;
    const QByteArray utf8 = sqliteSql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    while (tail && tail < end) {
        sqlite3_stmt *st = nullptr;
        const char *next = nullptr;
        int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &st, &next);
        if (rc != SQLITE_OK)
            raiseSqliteError(m_db, rc, sqliteSql);
        tail = next;
        if (!st)
            continue;  // only blanks or comments left
        if (!restIsBlank(tail, end)) {
            sqlite3_finalize(st);
            refuseSeveralStatements(sqliteSql);
        }
        db::ExecResult one = runStatement(m_db, StatementCache::adopt(st), params, sqliteSql, takePackRequest());
        if (one.hasResultSet) {
            result.hasResultSet = true;
            result.result = std::move(one.result);
        } else {
            result.rowsAffected = one.rowsAffected;
        }
    }
    return result;
}

static QString passwordToken(const Token &t)
{
    if (t.kind == TokenKind::QuotedName)
        return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

// CREATE [OR REPLACE] TRIGGER and DROP TRIGGER (oracle/Trigger.h): one SQLite trigger per event,
// all of them or none.
static void runTriggerDdl(sqlite3 *db, const std::vector<Token> &tokens)
{
    const QString dropped = droppedTrigger(tokens);
    const RowTrigger trigger = dropped.isEmpty() ? parseRowTrigger(tokens) : RowTrigger{};
    const QString name = dropped.isEmpty() ? trigger.name : dropped;
    QStringList made;
    for (const QString &event : triggerEvents()) {
        const QByteArray n = eventTriggerName(name, event).toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            made << QString::fromUtf8(n);
        sqlite3_finalize(st);
    }
    if (!dropped.isEmpty() && made.isEmpty())
        throw EDatabaseError(QStringLiteral("ORA-04080: trigger '%1' does not exist").arg(name), 4080);
    if (dropped.isEmpty() && !made.isEmpty() && !replacesTrigger(tokens))
        throw EDatabaseError(QStringLiteral("ORA-04081: trigger '%1' already exists").arg(name), 4081);
    const QStringList statements = dropped.isEmpty() ? sqliteTriggerStatements(trigger) : QStringList();
    execRaw(db, QStringLiteral("SAVEPOINT novra_trigger"));
    try {
        for (const QString &t : made)
            execRaw(db, QStringLiteral("DROP TRIGGER %1").arg(db::quotedName(t)));
        for (const QString &sql : statements)
            execRaw(db, sql);
    } catch (...) {
        execRaw(db, QStringLiteral("ROLLBACK TO novra_trigger"));
        execRaw(db, QStringLiteral("RELEASE novra_trigger"));
        throw;
    }
    execRaw(db, QStringLiteral("RELEASE novra_trigger"));
}

db::ExecResult SqliteSession::execute(const QString &sql, const db::ParamList &params)
{
    // A statement given to the session, not one its routines run inside another: what the
    // last one's lookups answered may have changed since.
    struct Nesting {
        int &depth;
        explicit Nesting(int &d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(m_executeDepth);
    if (m_executeDepth == 1)
        m_kept.forget();
    if (const auto linkState = m_state.constFind(kLinkState); linkState != m_state.cend() && !linkState->toString().isEmpty()) {
        // A routine running over a link: its statement names the link's objects.
        const QString link = linkState->toString();
        const QString linked = overLink(sql, link);
        m_state.remove(kLinkState);
        struct Restore {
            QVariantMap &state;
            QString link;
            ~Restore() { state.insert(kLinkState, link); }
        } restore{m_state, link};
        return execute(linked, params);
    }
    // Packed rows were asked for the statement's own rows: blocks and commands read plain ones.
    std::shared_ptr<db::PackedRows> pack = takePackRequest();
    if (const StatementCache::Rewrite *cached = m_statements->rewrite(sql)) {  // a known text holds no NUL
        packNextRows(std::move(pack));
        const StatementCache::Rewrite kept = *cached;  // the cache may change while it runs
        return runRewrite(kept, params);
    }
    db::refuseNulCharacter(sql);
    const std::vector<Token> tokens = tokenize(sql);
    const QString first = firstWord(tokens);
    if (first.isEmpty())
        return {};
    const bool schemaChange = first == QLatin1String("CREATE") || first == QLatin1String("DROP") || first == QLatin1String("ALTER");
    if (schemaChange)
        m_statements->clear();
    if (first == QLatin1String("CREATE") && firstWord(tokens, 1) == QLatin1String("DATABASE") && firstWord(tokens, 2) == QLatin1String("LINK")) {
        // CREATE DATABASE LINK name USING 'database file'
        const int n = significant(tokens, 3), u = significant(tokens, 4), f = significant(tokens, 5);
        if (n < 0 || u < 0 || f < 0 || !tokens[size_t(u)].is("USING") || tokens[size_t(f)].kind != TokenKind::String)
            throw EDatabaseError(QStringLiteral("ORA-00905: missing keyword"), 905);
        if (inTransaction())
            throw EDatabaseError(QStringLiteral("ORA-02081: database link is not open (a transaction is active)"), 2081);
        const QString name = tokens[size_t(n)].text.toUpper();
        const QString target = tokens[size_t(f)].text.mid(1, tokens[size_t(f)].text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        attachLink(m_db, m_path, name, target);
        execRaw(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"SYS.DATABASE_LINKS\" (NAME TEXT PRIMARY KEY, TARGET TEXT NOT NULL)"));
        runSql(QStringLiteral("INSERT OR REPLACE INTO \"SYS.DATABASE_LINKS\" (NAME, TARGET) VALUES (:N, :T)"),
               {db::Param{QStringLiteral("N"), name}, db::Param{QStringLiteral("T"), target}});
        return {};
    }
    if (isTriggerDefinition(tokens) || !droppedTrigger(tokens).isEmpty()) {
        runTriggerDdl(m_db, tokens);  // a trigger's body holds statements of its own
        m_statements->clear();
        return {};
    }
    if (isBlock(tokens))
        return runBlock(sql, params);
    if (severalStatements(tokens))
        refuseSeveralStatements(sql);
    if (first == QLatin1String("COMMIT")) {
        commit();
        return {};
    }
    if (first == QLatin1String("ROLLBACK")) {
        rollback();
        return {};
    }
    if (first == QLatin1String("SET") && firstWord(tokens, 1) == QLatin1String("ROLE")) {
        // SET ROLE name IDENTIFIED BY password
        const QString role = firstWord(tokens, 2);
        const int pwAt = significant(tokens, 5);
        QString pw;
        for (int i = pwAt; i >= 0 && i < int(tokens.size()) && !tokens[size_t(i)].blank() && !tokens[size_t(i)].sym(";"); ++i)
            pw += passwordToken(tokens[size_t(i)]);
        const db::ExecResult r = runSql(QStringLiteral("SELECT SALT, HASH FROM \"SYS.ROLES\" WHERE NAME = :N"), {db::Param{QStringLiteral("N"), role}});
        if (r.result.rows.empty())
            throw EDatabaseError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role), 1919);
        if (passwordHash(pw, r.result.rows[0][0].toByteArray()) != r.result.rows[0][1].toByteArray())
            throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role), 1979);
        if (!m_roles.contains(role))
            m_roles << role;
        return {};
    }
    if (first == QLatin1String("ALTER") && firstWord(tokens, 1) == QLatin1String("SESSION")) {
        // ALTER SESSION SET NLS_x = 'value'
        const QString name = firstWord(tokens, 3);
        const int v = significant(tokens, 5);
        if (v >= 0)
            m_state.insert(name, tokens[size_t(v)].text.mid(1, tokens[size_t(v)].text.size() - 2));
        return {};
    }
    if (first == QLatin1String("LOCK") && firstWord(tokens, 1) == QLatin1String("TABLE"))
        return lockTables(tokens);
    db::ExecResult ddl;
    if (runDdl(tokens, sql, ddl))
        return ddl;
    const QString rewritten = schemaChange ? joinTokens(rewriteTokens(tokens)) : sqliteText(m_db, tokens);
    if (schemaChange) {
        const db::ExecResult r = runSql(rewritten, params);
        m_statements->clear();  // nothing prepared before or by it is kept
        return r;
    }
    StatementCache::Rewrite rewrite{rewritten, QString(), nullptr};
    if (first == QLatin1String("INSERT") || first == QLatin1String("UPDATE")) {
        // The same text with its lone binds written as they are, for values fitted before binding.
        auto fits = std::make_shared<std::vector<StatementCache::BindFit>>();
        const QString lean = sqliteText(m_db, tokens, fits.get());
        if (!fits->empty()) {
            rewrite.lean = lean;
            rewrite.fits = std::move(fits);
        }
    }
    m_statements->remember(sql, rewrite);
    packNextRows(std::move(pack));
    return runRewrite(rewrite, params);
}

class SqliteSession::BatchRows {
public:
    virtual ~BatchRows() = default;
    virtual size_t size() const = 0;
    // Row i as a list of binds (for a run of the whole text).
    virtual const db::ParamList &list(size_t i) = 0;
    // Row i bound to the lean text as bindPlaces binds it, over row i - 1's binds when `holds`.
    virtual bool bindLean(const StatementCache::Lease &lean, const std::vector<StatementCache::BindFit> &fits, size_t i, bool holds) = 0;
};

namespace {

class ListRows : public SqliteSession::BatchRows {
public:
    explicit ListRows(const std::vector<db::ParamList> &rows) : m_rows(rows) {}
    size_t size() const override { return m_rows.size(); }
    const db::ParamList &list(size_t i) override { return m_rows[i]; }
    bool bindLean(const StatementCache::Lease &lean, const std::vector<StatementCache::BindFit> &fits, size_t i, bool holds) override
    {
        return bindFitted(lean, fits, m_rows[i], holds ? &m_rows[i - 1] : nullptr);
    }

private:
    const std::vector<db::ParamList> &m_rows;
};

// Rows of values in the places of their names: the statement's places are found by name once.
class ValueRows : public SqliteSession::BatchRows {
public:
    ValueRows(const QStringList &names, const std::vector<std::vector<QVariant>> &rows) : m_rows(rows)
    {
        for (const QString &name : names)
            m_list.push_back(db::Param{name, QVariant()});
        for (const std::vector<QVariant> &row : rows)
            if (row.size() != m_list.size())
                throw std::invalid_argument("executeRows: a row of another number of values than names");
    }
    size_t size() const override { return m_rows.size(); }
    const db::ParamList &list(size_t i) override
    {
        for (size_t k = 0; k < m_list.size(); ++k)
            m_list[k].value = m_rows[i][k];
        return m_list;
    }
    bool bindLean(const StatementCache::Lease &lean, const std::vector<StatementCache::BindFit> &fits, size_t i, bool holds) override
    {
        if (m_leanOf != lean.get()) {
            m_places = placesOf(lean, m_list);
            m_leanOf = lean.get();
        }
        const std::vector<QVariant> &row = m_rows[i];
        return bindPlaces(
            lean, fits, m_places, [&](size_t k) -> const QVariant & { return row[k]; }, [&](size_t k) -> const QVariant & { return m_rows[i - 1][k]; },
            holds);
    }

private:
    const std::vector<std::vector<QVariant>> &m_rows;
    db::ParamList m_list;  // the names, and the values of the row a list was asked of
    std::vector<int> m_places;
    const sqlite3_stmt *m_leanOf = nullptr;
};

}  // namespace

int SqliteSession::executeBatch(const QString &sql, const std::vector<db::ParamList> &rows, std::vector<int> *each)
{
    ListRows lists(rows);
    return runBatch(sql, lists, each);
}

int SqliteSession::executeRows(const QString &sql, const QStringList &names, const std::vector<std::vector<QVariant>> &rows, std::vector<int> *each)
{
    ValueRows values(names, rows);
    return runBatch(sql, values, each);
}

// The first row runs the usual way (checked, rewritten, prepared and kept); the others are bound
// to that one prepared statement in turn, without looking the text up again for each.
int SqliteSession::runBatch(const QString &sql, BatchRows &rows, std::vector<int> *each)
{
    if (rows.size() == 0)
        return 0;
    db::BatchCount count(each);
    count.add(execute(sql, rows.list(0)).rowsAffected);
    const StatementCache::Rewrite *known = m_state.contains(kLinkState) ? nullptr : m_statements->rewrite(sql);
    const StatementCache::Rewrite rewrite = known ? *known : StatementCache::Rewrite{};
    const StatementCache::Lease lease = rewrite.text.isNull() ? StatementCache::Lease() : m_statements->lease(m_db, rewrite.text);
    // The lean text for the rows whose values fit (see runRewrite).
    const StatementCache::Lease lean =
        lease && !rewrite.lean.isNull() && rewrite.fits ? m_statements->lease(m_db, rewrite.lean, true) : StatementCache::Lease();
    // The first row took the write lock of a transaction; the others run under it.
    if (lease)
        claimWriteLock(m_db);
    bool holds = false;  // the lean statement holds the row before bound whole
    for (size_t i = 1; i < rows.size(); ++i) {
        if (!lease) {
            count.add(execute(sql, rows.list(i)).rowsAffected);
            continue;
        }
        if (lean) {
            sqlite3_reset(lean.get());  // its binds stay: only the places whose value changed are bound again
            if (rows.bindLean(lean, *rewrite.fits, i, holds)) {
                holds = true;
                count.add(stepWrite(m_db, lean.get(), rewrite.text, &lean.entry()));
                continue;
            }
            holds = false;  // half bound
        }
        lease.rewind();
        count.add(runStatement(m_db, lease, rows.list(i), rewrite.text).rowsAffected);
    }
    return count.total;
}

// LOCK TABLE a, b IN EXCLUSIVE MODE: every table is in the one main file, so an exclusive lock is
// its write lock, taken now and held to the caller's commit or rollback (a transaction begins
// when none is open, as Oracle's lock opens one). The tables must exist.
db::ExecResult SqliteSession::lockTables(const std::vector<Token> &tokens)
{
    int i = significant(tokens, 2);
    QStringList names;
    QString name;
    for (; i >= 0 && i < int(tokens.size()); ++i) {
        const Token &t = tokens[size_t(i)];
        if (t.is("IN") || t.is("NOWAIT") || t.sym(";"))
            break;
        if (t.sym(",")) {
            names << name;
            name.clear();
        } else if (!t.blank()) {
            name += t.text;
        }
    }
    if (!name.isEmpty())
        names << name;
    if (names.isEmpty())
        throw EDatabaseError(QStringLiteral("ORA-00903: invalid table name"), 903);
    for (const QString &table : names)
        runSql(joinTokens(rewriteTokens(tokenize(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0").arg(table)))), {});
    const bool opened = !inTransaction();
    if (opened)
        execRaw(m_db, QStringLiteral("BEGIN"));
    try {
        claimWriteLock(m_db);
    } catch (...) {
        if (opened)
            execRaw(m_db, QStringLiteral("ROLLBACK"));
        throw;
    }
    return {};
}

// GENERATED BY DEFAULT AS IDENTITY: an INTEGER PRIMARY KEY is SQLite's own identity (its row
// id), so the clause goes.
static std::vector<Token> withoutIdentity(std::vector<Token> t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("GENERATED"))
            continue;
        int j = i;
        bool whole = true;
        for (const char *word : {"BY", "DEFAULT", "AS", "IDENTITY"}) {
            while (++j < int(t.size()) && t[size_t(j)].blank()) {
            }
            if (j >= int(t.size()) || !t[size_t(j)].is(word)) {
                whole = false;
                break;
            }
        }
        if (whole)
            t.erase(t.begin() + i, t.begin() + j + 1);
    }
    return t;
}

namespace {

// The declared kind of a column of a table: 1 a DATE (or TIMESTAMP), 0 another, -1 no such
// column. Read from the schema the connection holds, so it starts no transaction of its own (a
// read begun before a write would lose the wait for another workstation's lock).
int dateColumnKind(sqlite3 *db, const QString &table, const QString &column)
{
    const char *type = nullptr;
    if (sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(), &type, nullptr, nullptr, nullptr,
                                      nullptr)
        != SQLITE_OK)
        return -1;
    const QString t = QString::fromUtf8(type ? type : "").toUpper();
    return t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")) ? 1 : 0;
}

// How a value written to a column is fitted to its declared Oracle type (see ora_fit): the call's
// arguments after the value, or empty for a column SQLite's own types serve (the system tables,
// LOBs) or one that does not exist (SQLite's own error then stands).
QString columnFit(sqlite3 *db, const QString &table, const QString &column, StatementCache::BindFit *fit = nullptr)
{
    const char *declared = nullptr;
    if (sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(), &declared, nullptr, nullptr,
                                      nullptr, nullptr)
        != SQLITE_OK)
        return {};
    const std::vector<Token> t = tokenize(QString::fromUtf8(declared ? declared : ""));
    const int w = significant(t, 0);
    if (w < 0 || t[size_t(w)].kind != TokenKind::Word)
        return {};
    const QString type = t[size_t(w)].text.toUpper();
    QList<int> sizes;
    for (size_t i = size_t(w) + 1; i < t.size(); ++i)
        if (t[i].kind == TokenKind::Number)
            sizes << t[i].text.toInt();
    const QString name = QStringLiteral("'%1.%2'").arg(QString(table).replace(QLatin1Char('\''), QLatin1String("''")),
                                                      QString(column).toUpper().replace(QLatin1Char('\''), QLatin1String("''")));
    StatementCache::BindFit none;
    StatementCache::BindFit &f = fit ? *fit : none;
    if (type == QLatin1String("VARCHAR2") || type == QLatin1String("NVARCHAR2") || type == QLatin1String("CHAR") || type == QLatin1String("NCHAR")
        || type == QLatin1String("VARCHAR")) {
        if (sizes.isEmpty())
            return {};
        f.kind = 'V';
        f.size = sizes[0];
        return QStringLiteral("'V', %1, NULL, %2").arg(sizes[0]).arg(name);
    }
    if (type == QLatin1String("NUMBER")) {
        f.kind = 'N';
        if (sizes.isEmpty())
            return QStringLiteral("'N', 0, NULL, %1").arg(name);
        f.size = sizes[0];
        f.scale = sizes.size() > 1 ? sizes[1] : 0;
        f.scaled = true;
        return QStringLiteral("'N', %1, %2, %3").arg(sizes[0]).arg(f.scale).arg(name);
    }
    if (type == QLatin1String("DATE")) {
        f.kind = 'D';
        return QStringLiteral("'D', 0, NULL, %1").arg(name);
    }
    return {};
}

// The values an INSERT ... VALUES or an UPDATE ... SET writes, each fitted to its column's declared
// type, so the embedded file keeps what Oracle keeps and refuses what it refuses. The other forms
// (INSERT ... SELECT, SET (a, b) = (SELECT ...)) are left to SQLite's own types. With `binds`, a
// value that is a bind alone is left as it is and its fit goes there instead (the session fits
// such a value before binding it, see bindFitted).
void fitWrittenValues(sqlite3 *db, std::vector<Token> &t, std::vector<StatementCache::BindFit> *binds = nullptr)
{
    const int first = significant(t, 0);
    if (first < 0 || !(t[size_t(first)].is("INSERT") || t[size_t(first)].is("UPDATE")))
        return;
    const bool insert = t[size_t(first)].is("INSERT");
    int i = nextSignificant(t, first + 1);
    if (insert) {
        if (i < 0 || !t[size_t(i)].is("INTO"))
            return;
        i = nextSignificant(t, i + 1);
    }
    QString table;
    for (; i >= 0 && i < int(t.size()); ++i) {
        const Token &k = t[size_t(i)];
        if (k.kind == TokenKind::QuotedName)
            table += k.text.mid(1, k.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        else if (k.kind == TokenKind::Word && !k.is("SET") && !k.is("VALUES"))
            table += k.text.toUpper();
        else if (k.sym("."))
            table += k.text;
        else
            break;
    }
    if (i >= 0 && i < int(t.size()) && t[size_t(i)].blank())
        i = nextSignificant(t, i);
    // A statement that ends with its table name writes nothing to fit (SQLite refuses it).
    if (table.isEmpty() || i < 0 || i >= int(t.size()))
        return;
    // (start, end, fit): the value's first and last tokens and the call's other arguments.
    struct Span {
        int start, end;
        QString fit;
    };
    std::vector<Span> spans;
    // The value from start to end written to the column: a lone bind's fit goes to `binds` when
    // asked for, any other value is wrapped in ora_fit.
    auto fitValueAt = [&](int start, int end, const QString &column) {
        StatementCache::BindFit bind;
        const QString fit = columnFit(db, table, column, &bind);
        if (binds && !fit.isEmpty() && start == end && t[size_t(start)].kind == TokenKind::Bind) {
            bind.bind = t[size_t(start)].text.mid(1);  // as SQLite names the position
            binds->push_back(bind);
        } else if (!fit.isEmpty()) {
            spans.push_back({start, end, fit});
        }
    };
    auto valueEnd = [&](int from, int stop, bool set) {
        // The last significant token of the value that starts at from, ending at a comma of its
        // level, the list's end or (for SET) the clause that follows.
        int last = -1;
        for (int j = from; j < stop; ++j) {
            const Token &k = t[size_t(j)];
            if (k.sym("(")) {
                j = matchForward(t, j, "(", ")", false);
                if (j < 0)
                    return -1;
                last = j;
                continue;
            }
            if (k.sym(",") || k.sym(";") || (set && (k.is("WHERE") || k.is("RETURNING"))))
                break;
            if (!k.blank())
                last = j;
        }
        return last;
    };
    if (insert) {
        int open = i;
        if (open >= 0 && t[size_t(open)].kind == TokenKind::Word)
            open = nextSignificant(t, open + 1);  // an alias
        if (open < 0 || !t[size_t(open)].sym("("))
            return;
        const int close = matchForward(t, open, "(", ")", false);
        if (close < 0)
            return;
        QStringList columns;
        for (int j = open + 1; j < close; ++j) {
            const Token &k = t[size_t(j)];
            if (k.kind == TokenKind::Word)
                columns << k.text;
            else if (k.kind == TokenKind::QuotedName)
                columns << k.text.mid(1, k.text.size() - 2);
        }
        const int values = nextSignificant(t, close + 1);
        if (values < 0 || !t[size_t(values)].is("VALUES"))
            return;
        const int vopen = nextSignificant(t, values + 1);
        if (vopen < 0 || !t[size_t(vopen)].sym("("))
            return;
        const int vclose = matchForward(t, vopen, "(", ")", false);
        if (vclose < 0)
            return;
        int from = vopen + 1;
        for (const QString &column : std::as_const(columns)) {
            const int start = nextSignificant(t, from);
            const int end = start < 0 ? -1 : valueEnd(start, vclose, false);
            if (end < 0)
                return;
            fitValueAt(start, end, column);
            from = end + 1;
            while (from < vclose && !t[size_t(from)].sym(","))
                ++from;
            ++from;
        }
    } else {
        int set = i;
        while (set >= 0 && set < int(t.size()) && !t[size_t(set)].is("SET"))
            set = nextSignificant(t, set + 1);
        if (set < 0 || set >= int(t.size()))
            return;
        int j = nextSignificant(t, set + 1);
        while (j >= 0) {
            QString column;
            while (j >= 0 && (t[size_t(j)].kind == TokenKind::Word || t[size_t(j)].kind == TokenKind::QuotedName || t[size_t(j)].sym("."))) {
                if (!t[size_t(j)].sym("."))
                    column = t[size_t(j)].kind == TokenKind::QuotedName ? t[size_t(j)].text.mid(1, t[size_t(j)].text.size() - 2) : t[size_t(j)].text;
                j = nextSignificant(t, j + 1);
            }
            if (column.isEmpty() || j < 0 || !t[size_t(j)].sym("="))
                break;  // SET (a, b) = ... and anything else unusual
            const int start = nextSignificant(t, j + 1);
            const int end = start < 0 ? -1 : valueEnd(start, int(t.size()), true);
            if (end < 0)
                break;
            fitValueAt(start, end, column);
            const int next = nextSignificant(t, end + 1);
            if (next < 0 || !t[size_t(next)].sym(","))
                break;
            j = nextSignificant(t, next + 1);
        }
    }
    for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
        const std::vector<Token> after = tokenize(QStringLiteral(", ") + s->fit + QStringLiteral(")"));
        t.insert(t.begin() + s->end + 1, after.begin(), after.end());
        const std::vector<Token> before = tokenize(QStringLiteral("ora_fit("));
        t.insert(t.begin() + s->start, before.begin(), before.end());
    }
}

// A statement of the module as SQLite runs it: the dialect's rewriting, with texts compared with
// DATE columns of the tables it names read as dates and no NULLS clause on a NOT NULL key.
QString sqliteText(sqlite3 *db, const std::vector<Token> &tokens, std::vector<StatementCache::BindFit> *binds)
{
    std::vector<Token> t = rewriteTokens(tokens);
    fitWrittenValues(db, t, binds);
    QStringList tables;
    bool read = false;
    rewriteDateComparisons(t, [&](const QString &column) {
        if (!read) {
            // The objects the statement reads or writes: quoted schema objects, and plain names
            // where a table goes.
            read = true;
            for (int i = 0; i < int(t.size()); ++i) {
                const Token &k = t[size_t(i)];
                if (k.kind == TokenKind::QuotedName) {
                    tables << k.text.mid(1, k.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\"")).toUpper();
                } else if (k.kind == TokenKind::Word) {
                    const int before = prevSignificant(t, i - 1);
                    const Token *b = before < 0 ? nullptr : &t[size_t(before)];
                    // FROM, JOIN and INTO have four letters, UPDATE six: other words are passed over by their size.
                    if (b && (b->sym(",")
                              || (b->kind == TokenKind::Word && (b->text.size() == 4 || b->text.size() == 6)
                                  && (b->is("FROM") || b->is("JOIN") || b->is("UPDATE") || b->is("INTO")))))
                        tables << k.text.toUpper();
                }
            }
            tables.removeDuplicates();
        }
        bool date = false;
        for (const QString &table : std::as_const(tables)) {
            const int kind = dateColumnKind(db, table, column);
            if (kind == 0)
                return false;  // the name is not a date in every table that has it
            date = date || kind == 1;
        }
        return date;
    });
    dropNullsOfNotNullKeys(t, [db](const QString &table, const QString &column) {
        int notNull = 0;
        return sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(), nullptr, nullptr, &notNull,
                                             nullptr, nullptr)
                   == SQLITE_OK
               && notNull != 0;
    });
    return joinTokens(t);
}

}  // namespace

// SQLite plans without statistics of the sizes unless ANALYZE gathered them, so as for large tables.
StatementCache::Lease SqliteSession::prepared(const QString &sql)
{
    if (!m_state.value(kLinkState).toString().isEmpty())
        return {};
    QString sqlite = statements().rewritten(sql);
    if (sqlite.isNull()) {
        const std::vector<Token> tokens = tokenize(sql);
        if (firstWord(tokens) != QLatin1String("SELECT") || severalStatements(tokens))
            return {};
        sqlite = sqliteText(m_db, tokens);
        m_statements->remember(sql, sqlite);
    }
    return m_statements->lease(m_db, sqlite);
}

QStringList SqliteSession::queryPlan(const QString &sql, const db::ParamList &params)
{
    const db::ExecResult r = runSql(QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteText(m_db, tokenize(sql)), params);
    QStringList steps;
    for (const auto &row : r.result.rows)
        steps << row.back().toString();
    return steps;
}

// ALTER TABLE t MODIFY c type: the table's declaration takes the new types, so the values written
// later are fitted to them (a text or number column keeps its storage, so only the declared text
// changes, as SQLite allows through its writable schema).
void SqliteSession::redeclareColumns(const QString &table, const std::vector<Token> &tokens, int modify)
{
    QHash<QString, QString> types;  // column (upper case) -> its new declared type
    for (int j = nextSignificant(tokens, modify + 1); j >= 0; j = nextSignificant(tokens, j + 1)) {
        const Token &k = tokens[size_t(j)];
        if (k.kind != TokenKind::Word && k.kind != TokenKind::QuotedName)
            continue;
        const int type = nextSignificant(tokens, j + 1);
        if (type < 0 || tokens[size_t(type)].kind != TokenKind::Word)
            break;
        QString declared = tokens[size_t(type)].text.toUpper();
        int last = type;
        const int open = nextSignificant(tokens, type + 1);
        if (open >= 0 && tokens[size_t(open)].sym("(")) {
            last = matchForward(tokens, open, "(", ")", false);
            if (last < 0)
                break;
            for (int x = open; x <= last; ++x)
                declared += tokens[size_t(x)].text;
        }
        types.insert(k.kind == TokenKind::QuotedName ? k.text.mid(1, k.text.size() - 2).toUpper() : k.text.toUpper(), declared);
        j = last;
        while (j + 1 < int(tokens.size()) && !tokens[size_t(j + 1)].sym(",") && !tokens[size_t(j + 1)].sym(")"))
            ++j;
    }
    const std::vector<Token> name = rewriteTokens(tokenize(table));
    QString object;
    for (const Token &k : name)
        if (!k.blank())
            object += k.kind == TokenKind::QuotedName ? k.text.mid(1, k.text.size() - 2) : k.text.toUpper();
    // The table is in the main file or, written outside the caller's transaction, in the
    // autonomous one.
    QString schema;
    db::ExecResult r;
    for (const char *name : {"main", "AUT"}) {
        r = runSql(QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = :N").arg(QLatin1String(name)),
                   {db::Param{QStringLiteral("N"), object}});
        if (!r.result.rows.empty()) {
            schema = QLatin1String(name);
            break;
        }
    }
    if (schema.isEmpty() || types.isEmpty())
        return;
    std::vector<Token> t = tokenize(r.result.rows[0][0].toString());
    int depth = 0;
    bool columnStart = false;
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &k = t[size_t(i)];
        if (k.sym("(")) {
            columnStart = ++depth == 1;
            continue;
        }
        if (k.sym(")")) {
            --depth;
            continue;
        }
        if (depth == 1 && k.sym(",")) {
            columnStart = true;
            continue;
        }
        if (k.blank() || !columnStart || depth != 1)
            continue;
        columnStart = false;
        const QString column = k.kind == TokenKind::QuotedName ? k.text.mid(1, k.text.size() - 2).toUpper() : k.text.toUpper();
        const auto it = types.constFind(column);
        const int type = nextSignificant(t, i + 1);
        if (it == types.constEnd() || type < 0 || t[size_t(type)].kind != TokenKind::Word)
            continue;
        int last = type;
        const int open = nextSignificant(t, type + 1);
        if (open >= 0 && t[size_t(open)].sym("("))
            last = matchForward(t, open, "(", ")", false);
        if (last < 0)
            return;
        t.erase(t.begin() + type + 1, t.begin() + last + 1);
        t[size_t(type)].text = it.value();
    }
    const int version = runSql(QStringLiteral("PRAGMA %1.schema_version").arg(schema), {}).result.rows.at(0).at(0).toInt();
    execRaw(m_db, QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        runSql(QStringLiteral("UPDATE %1.sqlite_schema SET sql = :S WHERE type = 'table' AND name = :N").arg(schema),
               {db::Param{QStringLiteral("S"), joinTokens(t)}, db::Param{QStringLiteral("N"), object}});
        execRaw(m_db, QStringLiteral("PRAGMA %1.schema_version = %2").arg(schema).arg(version + 1));
    } catch (...) {
        execRaw(m_db, QStringLiteral("PRAGMA writable_schema = RESET"));
        throw;
    }
    // RESET also makes the connection read the schema again, the new types with it.
    execRaw(m_db, QStringLiteral("PRAGMA writable_schema = RESET"));
    m_statements->clear();
}

bool SqliteSession::runDdl(const std::vector<Token> &tokens, const QString &sql, db::ExecResult &result)
{
    const QString w0 = firstWord(tokens, 0);
    if (w0 == QLatin1String("GRANT") || w0 == QLatin1String("REVOKE") || (w0 == QLatin1String("COMMENT") && firstWord(tokens, 1) == QLatin1String("ON")))
        return true;  // rights and comments have no counterpart here
    int modify = -1;
    if (w0 == QLatin1String("ALTER") && firstWord(tokens, 1) == QLatin1String("TABLE"))
        for (int i = significant(tokens, 2); i >= 0 && i < int(tokens.size()) && modify < 0; ++i)
            if (tokens[size_t(i)].kind == TokenKind::Word && tokens[size_t(i)].is("MODIFY"))
                modify = i;
    if (modify > 0) {
        // ALTER TABLE t MODIFY c type / MODIFY (c type, ...): the embedded server keeps any length
        // and precision in a text or number column, so a longer declaration changes nothing; the
        // columns must exist, and another type would need the column converted.
        QString table;
        int i = significant(tokens, 2);
        for (; i >= 0 && i < int(tokens.size()); ++i) {
            const Token &t = tokens[size_t(i)];
            if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName || t.sym("."))
                table += t.text;
            else
                break;
        }
        QStringList columns;
        int depth = 0;
        bool expectName = true;
        for (int j = modify + 1; j < int(tokens.size()); ++j) {
            const Token &t = tokens[size_t(j)];
            if (t.blank())
                continue;
            if (t.sym("(")) {
                if (++depth == 1 && columns.isEmpty())
                    expectName = true;
                continue;
            }
            if (t.sym(")")) {
                --depth;
                continue;
            }
            if (t.sym(",") && depth <= 1) {
                expectName = true;
                continue;
            }
            if (expectName && (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName)) {
                columns << t.text;
                expectName = false;
            }
        }
        bool text = false, number = false, other = false;
        for (int j = modify + 1; j < int(tokens.size()); ++j) {
            const Token &t = tokens[size_t(j)];
            text = text || t.is("VARCHAR2") || t.is("NVARCHAR2");
            number = number || t.is("NUMBER");
            other = other || t.is("DATE") || t.is("CLOB") || t.is("BLOB") || t.is("TIMESTAMP") || t.is("CHAR");
        }
        if (other || (!text && !number))
            throw EDatabaseError(QStringLiteral("ORA-01439: column to be modified must be empty to change datatype"), 1439);
        if (table.isEmpty() || columns.isEmpty())
            throw EDatabaseError(QStringLiteral("ORA-00904: invalid identifier"), 904);
        runSql(joinTokens(rewriteTokens(tokenize(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns.join(QStringLiteral(", ")), table)))), {});
        redeclareColumns(table, tokens, modify);
        return true;
    }
    if (w0 != QLatin1String("CREATE") && w0 != QLatin1String("DROP"))
        return false;
    int k = 1;
    bool orReplace = false;
    if (firstWord(tokens, 1) == QLatin1String("OR") && firstWord(tokens, 2) == QLatin1String("REPLACE")) {
        orReplace = true;
        k = 3;
    }
    const QString kind = firstWord(tokens, k);
    auto nameAt = [&](int n) {
        QString name;
        int i = significant(tokens, n);
        while (i >= 0 && i < int(tokens.size())) {
            const Token &t = tokens[size_t(i)];
            if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName || t.sym("."))
                name += t.kind == TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text;
            else
                break;
            ++i;
        }
        return name.toUpper();
    };
    if (kind == QLatin1String("SEQUENCE")) {
        const QString name = nameAt(k + 1);
        if (w0 == QLatin1String("DROP")) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(m_seq, "DELETE FROM \"SYS.SEQUENCES\" WHERE NAME = ?", -1, &st, nullptr);
            const QByteArray n = name.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                raiseSqliteError(m_seq, rc, sql);
            if (sqlite3_changes(m_seq) == 0)
                throw EDatabaseError(QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(name), 2289);
            return true;
        }
        double start = 1, inc = 1;
        for (int i = 0; i + 2 < int(tokens.size()); ++i) {
            if (tokens[size_t(i)].is("START") || tokens[size_t(i)].is("INCREMENT")) {
                const bool isStart = tokens[size_t(i)].is("START");
                int j = i + 1;
                while (j < int(tokens.size()) && tokens[size_t(j)].kind != TokenKind::Number)
                    ++j;
                if (j < int(tokens.size())) {
                    const bool neg = j > 0 && tokens[size_t(j - 1)].sym("-");
                    const double v = tokens[size_t(j)].text.toDouble() * (neg ? -1 : 1);
                    (isStart ? start : inc) = v;
                }
            }
        }
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_seq, "INSERT INTO \"SYS.SEQUENCES\" (NAME, VALUE, INCREMENT, STARTED) VALUES (?, ?, ?, 0)", -1, &st, nullptr);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, start);
        sqlite3_bind_double(st, 3, inc);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc == SQLITE_CONSTRAINT)
            throw EDatabaseError(QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(name), 955);
        if (rc != SQLITE_DONE)
            raiseSqliteError(m_seq, rc, sql);
        return true;
    }
    if (kind == QLatin1String("SYNONYM") || (kind == QLatin1String("PUBLIC") && firstWord(tokens, k + 1) == QLatin1String("SYNONYM")))
        return true;
    if (w0 == QLatin1String("CREATE") && kind == QLatin1String("VIEW")) {
        const QString name = nameAt(k + 1);
        if (orReplace)
            execRaw(m_db, QStringLiteral("DROP VIEW IF EXISTS \"%1\"").arg(name));
        std::vector<Token> rest(tokens.begin() + significant(tokens, k), tokens.end());
        runSql(QStringLiteral("CREATE ") + joinTokens(rewriteTokens(rest)), {});
        return true;
    }
    // A default that calls a function (SYSDATE, USER, a sequence's NEXTVAL) is an expression to
    // SQLite, which takes it in parentheses.
    auto fixDefaults = [](QString s) {
        static const QRegularExpression call(QStringLiteral("DEFAULT (ora_(?:sysdate|user|nextval)\\([^()]*\\))"));
        s.replace(call, QStringLiteral("DEFAULT (\\1)"));
        return s;
    };
    if (w0 == QLatin1String("CREATE") && kind == QLatin1String("GLOBAL") && firstWord(tokens, k + 1) == QLatin1String("TEMPORARY")) {
        // Per-session table: every session creates its own copy when it connects.
        const QString name = nameAt(k + 3);
        std::vector<Token> rest(tokens.begin() + significant(tokens, k + 2), tokens.end());
        // Cut "ON COMMIT ... ROWS".
        for (size_t i = 0; i < rest.size(); ++i)
            if (rest[i].is("ON") && i + 2 < rest.size()) {
                int n = int(i) + 1;
                while (n < int(rest.size()) && rest[size_t(n)].blank())
                    ++n;
                if (n < int(rest.size()) && rest[size_t(n)].is("COMMIT")) {
                    rest.erase(rest.begin() + long(i), rest.end());
                    break;
                }
            }
        const QString ddl = fixDefaults(QStringLiteral("CREATE TEMP ") + joinTokens(rewriteTokens(rest)));
        runSql(QStringLiteral("INSERT OR REPLACE INTO \"SYS.TEMP_TABLES\" (NAME, DDL) VALUES (:N, :D)"),
               {db::Param{QStringLiteral("N"), name}, db::Param{QStringLiteral("D"), ddl}});
        execRaw(m_db, ddl);
        return true;
    }
    if (w0 == QLatin1String("CREATE") && kind == QLatin1String("TABLE")) {
        // A table marked /*AUTONOMOUS*/ lives in the side file, so a second session can write it
        // while the first holds its transaction on the main file.
        bool autonomous = false;
        for (const Token &t : tokens)
            if (t.kind == TokenKind::Comment && t.text.contains(QLatin1String("AUTONOMOUS"), Qt::CaseInsensitive))
                autonomous = true;
        QString text = fixDefaults(joinTokens(rewriteTokens(withoutIdentity(tokens))));
        if (autonomous) {
            const QString name = nameAt(k + 1);
            text.replace(QStringLiteral("\"%1\"").arg(name), QStringLiteral("AUT.\"%1\"").arg(name));
        }
        runSql(text, {});
        return true;
    }
    if (w0 == QLatin1String("CREATE") && (kind == QLatin1String("INDEX") || kind == QLatin1String("UNIQUE"))) {
        runSql(joinTokens(rewriteTokens(tokens)), {});
        return true;
    }
    if (w0 == QLatin1String("DROP") && kind == QLatin1String("INDEX")) {
        // An index made without its schema's name ("CREATE INDEX N ON S.T") is stored as N; Oracle
        // and PostgreSQL keep it in the schema, so "DROP INDEX S.N" names it there too.
        const QString name = nameAt(k + 1);
        QString stored = name;
        if (const int dot = int(name.lastIndexOf(QLatin1Char('.'))); dot > 0) {
            const db::ExecResult own = runSql(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :N COLLATE NOCASE "
                                                             "AND NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :Q COLLATE NOCASE) "
                                                             "AND tbl_name LIKE :S ESCAPE '\\'"),
                                              {db::Param{QStringLiteral("N"), name.mid(dot + 1)}, db::Param{QStringLiteral("Q"), name},
                                               db::Param{QStringLiteral("S"), QString(name.left(dot)).replace(QLatin1Char('_'), QLatin1String("\\_")) + QLatin1String(".%")}});
            if (own.result.rows.at(0).at(0).toInt() > 0)
                stored = name.mid(dot + 1);
        }
        runSql(QStringLiteral("DROP INDEX \"%1\"").arg(stored.replace(QLatin1Char('"'), QLatin1String("\"\""))), {});
        return true;
    }
    return false;
}

// ---- statements of server routines, prepared once ---------------------------------------------

Command::Command(Session &session, const QString &sql, const QStringList &names) : m_session(session), m_sql(sql)
{
    for (const QString &n : names)
        m_names << n.toUpper();
    m_embedded = dynamic_cast<SqliteSession *>(&session);
    if (!m_embedded)
        return;  // other servers: through execute
    // Whether a text is one plain statement depends on the text alone: read once per text, as a
    // routine makes its statements again on every call (one of many rows is tens of kilobytes).
    static const QStringList plain{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                   QStringLiteral("WITH")};
    thread_local QHash<QString, bool> plainTexts;
    std::vector<Token> tokens;
    const auto known = plainTexts.constFind(sql);
    bool single = known != plainTexts.constEnd() && *known;
    if (known == plainTexts.constEnd()) {
        tokens = tokenize(sql);
        single = plain.contains(firstWord(tokens)) && !severalStatements(tokens);
        if (plainTexts.size() >= 2048)
            plainTexts.clear();
        plainTexts.insert(sql, single);
    }
    if (!single)
        return;  // blocks, commands, DDL: through execute
    m_sqlite = m_embedded->statements().rewritten(sql);
    if (m_sqlite.isNull()) {
        if (tokens.empty())
            tokens = tokenize(sql);
        m_sqlite = sqliteText(m_embedded->handle(), tokens);
        m_embedded->statements().remember(sql, m_sqlite);
    }
    m_lease = m_embedded->statements().lease(m_embedded->handle(), m_sqlite);
    if (!m_lease)
        return;
    const std::vector<QString> &binds = m_lease.binds();
    m_slot.assign(binds.size(), -1);
    // A statement of many rows has thousands of binds: each is looked up by hash, not by reading
    // the list of names once per bind. The first of a name counts, as indexOf gives it.
    QHash<QString, int> byName;
    byName.reserve(m_names.size());
    for (qsizetype k = m_names.size() - 1; k >= 0; --k)
        byName.insert(m_names[k], int(k));
    for (size_t i = 0; i < binds.size(); ++i)
        m_slot[i] = byName.value(binds[i].toUpper(), -1);
}

db::ExecResult Command::run(const std::vector<QVariant> &values)
{
    if (!m_lease || !m_session.state().value(kLinkState).toString().isEmpty()) {
        db::ParamList params;
        for (qsizetype i = 0; i < m_names.size(); ++i)
            params.push_back(db::Param{m_names[i], size_t(i) < values.size() ? values[size_t(i)] : QVariant()});
        return m_session.execute(m_sql, params);
    }
    struct Rewind {
        const StatementCache::Lease &lease;
        ~Rewind() { lease.rewind(); }  // also when the run fails
    } rewind{m_lease};
    claimWriteLock(m_embedded->handle());
    sqlite3_stmt *st = m_lease.get();
    for (size_t i = 0; i < m_slot.size(); ++i)
        if (m_slot[i] >= 0 && size_t(m_slot[i]) < values.size())
            bindValue(st, int(i + 1), values[size_t(m_slot[i])]);
    return stepStatement(m_embedded->handle(), st, m_sqlite, nullptr);
}

int Command::runBatch(const std::vector<std::vector<QVariant>> &lists)
{
    int affected = 0;
    if (m_lease && m_session.state().value(kLinkState).toString().isEmpty()) {
        for (const std::vector<QVariant> &values : lists)
            affected += run(values).rowsAffected;
        return affected;
    }
    std::vector<db::ParamList> rows;
    rows.reserve(lists.size());
    for (const std::vector<QVariant> &values : lists) {
        db::ParamList params;
        params.reserve(size_t(m_names.size()));
        for (qsizetype i = 0; i < m_names.size(); ++i)
            params.push_back(db::Param{m_names[i], size_t(i) < values.size() ? values[size_t(i)] : QVariant()});
        rows.push_back(std::move(params));
    }
    return m_session.executeBatch(m_sql, rows);
}

QVariant Command::scalar(const std::vector<QVariant> &values)
{
    const db::ExecResult r = run(values);
    if (r.result.rows.empty() || r.result.rows[0].empty())
        return QVariant();
    return r.result.rows[0][0];
}

}  // namespace oracle

namespace oracle {

namespace {
// The "ORACLE" driver of TDatabase: "SERVER NAME" is the database file of the stand-in server.
class OracleDriver : public db::Driver {
public:
    std::shared_ptr<db::Connection> connect(const QStringList &params) override
    {
        return SqliteSession::connect(db::paramValue(params, QStringLiteral("SERVER NAME")),
                                db::paramValue(params, QStringLiteral("USER NAME")),
                                db::paramValue(params, QStringLiteral("PASSWORD")));
    }
};

const bool registered = [] {
    db::registerDriver(QStringLiteral("ORACLE"), [] { return std::make_shared<OracleDriver>(); });
    return true;
}();
}  // namespace

}  // namespace oracle
