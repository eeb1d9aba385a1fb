#pragma once
// The small driver interface under TDatabase/TQuery: one connection speaks one SQL dialect and
// returns whole result sets. The SQLite driver with the Oracle dialect lives in platform/oracle.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

enum class FieldType { Unknown, String, Integer, Float, DateTime, Memo, Blob };

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;
};

struct Param {
    QString name;       // upper case, without the colon
    QVariant value;     // a null QVariant is Null
    bool output = false;
    FieldType type = FieldType::Unknown;  // the type the caller declared (a Null's too), Unknown for none
};
using ParamList = std::vector<Param>;

class PackedRows;

struct ResultSet {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<QVariant>> rows;
    std::shared_ptr<PackedRows> packed;  // the rows instead, when they were asked for packed
};

struct ExecResult {
    bool hasResultSet = false;
    ResultSet result;
    int rowsAffected = 0;
    QMap<QString, QVariant> outParams;  // values written back by anonymous blocks
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual ExecResult execute(const QString &sql, const ParamList &params) = 0;
    // One statement run once per list of binds, in their order (the rows a caller writes in one
    // go); the rows affected in all, and in `each` (when given) the rows of each list. A driver
    // that can keeps it prepared and binds each list in turn; this one runs them one by one.
    virtual int executeBatch(const QString &sql, const std::vector<ParamList> &rows, std::vector<int> *each = nullptr)
    {
        int affected = 0;
        for (const ParamList &row : rows) {
            const int n = execute(sql, row).rowsAffected;
            affected += n;
            if (each)
                each->push_back(n);
        }
        return affected;
    }
    // The same for rows given as values alone, each row's values in the places of `names` (upper
    // case, without the colon; one value a name): the names are read once for the whole batch.
    virtual int executeRows(const QString &sql, const QStringList &names, const std::vector<std::vector<QVariant>> &rows, std::vector<int> *each = nullptr)
    {
        std::vector<ParamList> lists(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (qsizetype k = 0; k < names.size(); ++k)
                lists[r].push_back(Param{names[k], rows[r].at(size_t(k))});
        return executeBatch(sql, lists, each);
    }
    // Whether a batch's row binds again only the places whose value changed from the row before
    // (a value the same in every row then costs nothing to bind).
    virtual bool rebindsOnlyChangedPlaces() const { return false; }
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual QString userName() const = 0;
    // Named savepoints inside the open transaction: a unit of work nested in a longer one keeps or
    // undoes its own changes without ending the outer transaction.
    virtual void savepoint(const QString &name) = 0;
    virtual void rollbackToSavepoint(const QString &name) = 0;
    virtual void releaseSavepoint(const QString &name) = 0;

    // The rows of the next result set this connection reads go into `rows` (and the result's
    // `packed`) instead of `rows`; the statement that reads them takes the request, so the
    // statements run inside it read as usual. A driver that never takes it returns plain rows.
    void packNextRows(std::shared_ptr<PackedRows> rows) { m_packInto = std::move(rows); }
    std::shared_ptr<PackedRows> takePackRequest() { return std::move(m_packInto); }

private:
    std::shared_ptr<PackedRows> m_packInto;
};

// A driver opens connections from a BDE-style parameter list ("SERVER NAME=...", "USER NAME=...").
class Driver {
public:
    virtual ~Driver() = default;
    virtual std::shared_ptr<Connection> connect(const QStringList &params) = 0;
};

void registerDriver(const QString &name, std::function<std::shared_ptr<Driver>()> factory);
std::shared_ptr<Driver> driverByName(const QString &name);  // throws when unknown

// Value of a "NAME=value" line of a parameter list (case-insensitive name); empty when absent.
QString paramValue(const QStringList &params, const QString &name);

}  // namespace db
