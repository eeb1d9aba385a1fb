/*
 * Keeps a process-wide registry of named databases and, in each database, one shared connection
 * and the set of datasets using it. The connection opens on demand: connection() and
 * sharedConnection() call Open(), and the transaction commands go through them. Datasets are
 * closed before the connection is dropped or replaced.
 */
#include "db/Database.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"

#include <QMap>

static QMap<QString, TDatabase *> &databases()
{
    static QMap<QString, TDatabase *> map;
    return map;
}

std::shared_ptr<db::Connection> borrowConnection(db::Connection *conn)
{
    // The empty deleter leaves the connection alive when the last copy goes, so its owner must
    // keep it longer than any borrower.
    return std::shared_ptr<db::Connection>(conn, [](db::Connection *) {});
}

TDatabase::TDatabase(QObject *owner) : TComponent(owner) {}

TDatabase::~TDatabase()
{
    CloseDataSets();
    // A copy is walked because detachDatabase() may unregister the dataset and change m_dataSets
    // under the loop.
    for (TDataSet *ds : std::set<TDataSet *>(m_dataSets))
        ds->detachDatabase();
    if (!m_name.isEmpty() && databases().value(m_name.toUpper()) == this)
        databases().remove(m_name.toUpper());
}

void TDatabase::SetDatabaseName(const QString &name)
{
    // A later database may have taken the same name and replaced the entry; only an entry still
    // pointing here is removed.
    if (!m_name.isEmpty() && databases().value(m_name.toUpper()) == this)
        databases().remove(m_name.toUpper());
    m_name = name;
    if (!name.isEmpty())
        databases().insert(name.toUpper(), this);
}

TDatabase *TDatabase::FindDatabase(const QString &name)
{
    // Names are kept in upper case: one given so (a query's at each run) is found without making
    // its upper case again.
    if (const auto it = databases().constFind(name); it != databases().cend())
        return it.value();
    return databases().value(name.toUpper(), nullptr);
}

void TDatabase::Open()
{
    if (m_conn)
        return;
    // A parameter list may name the server's driver ("DRIVER NAME=POSTGRES"): the connection
    // settings choose the backend, not the code that opens it.
    const QString named = db::paramValue(Params.Lines(), QStringLiteral("DRIVER NAME")).trimmed();
    m_conn = db::driverByName(named.isEmpty() ? DriverName : named.toUpper())->connect(Params.Lines());
    // m_conn is already set, so AfterConnect can use connection() without opening again. If it
    // throws, the connection is dropped and the next Open() starts afresh.
    try {
        if (AfterConnect)
            AfterConnect(this);
    } catch (...) {
        m_conn.reset();
        throw;
    }
}

void TDatabase::Close()
{
    CloseDataSets();
    m_conn.reset();
}

void TDatabase::SetHandle(void *handle)
{
    CloseDataSets();
    m_conn = handle ? borrowConnection(static_cast<db::Connection *>(handle)) : nullptr;
}

db::Connection &TDatabase::connection()
{
    Open();
    return *m_conn;
}

std::shared_ptr<db::Connection> TDatabase::sharedConnection()
{
    Open();
    return m_conn;
}

void TDatabase::StartTransaction() { connection().startTransaction(); }
void TDatabase::Commit() { connection().commit(); }
void TDatabase::Rollback() { connection().rollback(); }
bool TDatabase::InTransaction() const { return m_conn && m_conn->inTransaction(); }
void TDatabase::Savepoint(const QString &name) { connection().savepoint(name); }
void TDatabase::RollbackToSavepoint(const QString &name) { connection().rollbackToSavepoint(name); }
void TDatabase::ReleaseSavepoint(const QString &name) { connection().releaseSavepoint(name); }

void TDatabase::CloseDataSets()
{
    for (TDataSet *ds : std::set<TDataSet *>(m_dataSets))
        ds->Close();
}
