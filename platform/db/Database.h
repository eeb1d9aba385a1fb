#pragma once
// TDatabase: the named database object queries run on. It either opens a connection of its own
// from its parameter list (running AfterConnect) or is bound to a host's open connection handle.
#include "db/Driver.h"
#include "db/Strings.h"
#include "sys/Component.h"

#include <functional>
#include <memory>
#include <set>

class TDataSet;

class TDatabase : public TComponent {
    Q_OBJECT
public:
    explicit TDatabase(QObject *owner = nullptr);
    ~TDatabase() override;

    QString DatabaseName() const { return m_name; }
    void SetDatabaseName(const QString &name);
    QString DriverName = QStringLiteral("ORACLE");
    TStrings Params;
    bool LoginPrompt = false;
    std::function<void(TDatabase *)> AfterConnect;

    void Open();
    void Close();
    bool Connected() const { return bool(m_conn); }
    void SetConnected(bool on) { on ? Open() : Close(); }

    // The opaque handle of the open connection (a db::Connection*), for handing to another module.
    void *Handle() const { return m_conn.get(); }
    // Binds to a connection someone else owns (null unbinds); AfterConnect does not run.
    void SetHandle(void *handle);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Named savepoints of the open transaction (the name is a plain identifier).
    void Savepoint(const QString &name);
    void RollbackToSavepoint(const QString &name);
    void ReleaseSavepoint(const QString &name);

    void CloseDataSets();
    int DataSetCount() const { return int(m_dataSets.size()); }

    // The live connection, opening the database when it is closed.
    db::Connection &connection();
    std::shared_ptr<db::Connection> sharedConnection();

    static TDatabase *FindDatabase(const QString &name);
    void registerDataSet(TDataSet *ds) { m_dataSets.insert(ds); }
    void unregisterDataSet(TDataSet *ds) { m_dataSets.erase(ds); }

private:
    QString m_name;
    std::shared_ptr<db::Connection> m_conn;
    std::set<TDataSet *> m_dataSets;
};

// Wraps a connection someone else owns without taking ownership.
std::shared_ptr<db::Connection> borrowConnection(db::Connection *conn);
