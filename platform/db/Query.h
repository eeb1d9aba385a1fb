#pragma once
// TQuery: SQL text as lines, parameters by name (case-insensitive, one value per name), Open for
// result sets and ExecSQL for the rest, on the TDatabase named by DatabaseName. Its rows are
// written through its update object: at once on Post and Delete, or with cached updates from
// ApplyUpdates. Without an update object and cached updates it is read-only. With a DataSource
// it is the detail of that source's dataset: parameters it was not given come from the master's
// fields of the same name, and it reopens when the master moves.
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Strings.h"
#include "db/UpdateSQL.h"

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <vector>

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput };

class TParam {
public:
    explicit TParam(const QString &name) : m_name(name), m_key(name.toUpper()) {}
    QString Name() const { return m_name; }
    const QString &key() const { return m_key; }  // the name as bound: upper case
    TFieldType DataType = TFieldType::Unknown;
    TParamType ParamType = TParamType::ptUnknown;

    // Whether a value was given (a parameter without one takes the master field's value).
    bool Bound = false;

    QVariant Value() const { return m_value; }
    void SetValue(const QVariant &v)
    {
        m_value = v;
        Bound = true;
    }
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }
    void Clear() { m_value = QVariant(); }

    QString AsString() const;
    void SetAsString(const QString &v);
    int AsInteger() const;
    void SetAsInteger(int v);
    double AsFloat() const;
    void SetAsFloat(double v);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &v);
    void SetAsDate(const QDate &v);
    QByteArray AsBlob() const { return m_value.toByteArray(); }
    void SetAsBlob(const QByteArray &v);

    // The value as it is bound: typed by DataType when one was given.
    QVariant boundValue() const;
    // The same, written over `bound` (in place where it holds a value of the kind, as a query's
    // list does from one run to the next).
    void bindInto(QVariant &bound) const;

private:
    QString m_name;
    QString m_key;
    QVariant m_value;
};

class TParams {
public:
    int Count() const { return int(m_items.size()); }
    TParam *Items(int i) const { return m_items.at(size_t(i)).get(); }
    TParam *FindParam(const QString &name) const;
    TParam *ParamByName(const QString &name) const;  // raises "Parameter 'X' not found"
    // Rebuilds the list from names, keeping the values of names that stay.
    void rebuild(const QStringList &names);
    TParam *CreateParam(const QString &name);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject *owner = nullptr);
    ~TQuery() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name) { m_databaseName = name; }
    TStrings SQL;
    TParams Params;
    bool ParamCheck = true;
    // A record too wide to read whole for every row of a list: SQL reads some of its columns,
    // RecordSQL every column of one row, bound only with the parameter named RecordKey (the
    // key field's value). The columns SQL lacks follow its own and are read for a row when one
    // of them is first asked for; both statements give a column the same value.
    TStrings RecordSQL;
    QString RecordKey;

    TParam *ParamByName(const QString &name) const { return Params.ParamByName(name); }
    void ExecSQL();
    void Prepare() { database(); }
    void UnPrepare() {}
    bool Prepared() const { return true; }
    int RowsAffected() const { return m_rowsAffected; }

    TDatabase *database();

    TUpdateSQL *UpdateObject() const { return m_updateObject; }
    void SetUpdateObject(TUpdateSQL *updateObject) { m_updateObject = updateObject; }
    TDataSource *DataSource() const { return m_masterSource; }
    void SetDataSource(TDataSource *source);
    bool CanModify() const override { return CachedUpdates() || m_updateObject; }

protected:
    db::ResultSet fetch() override;
    db::ResultSet readLater(const QVariant &key) const override;
    void applyRow(TUpdateKind kind, const Row &row) override;
    void applyRows(TUpdateKind kind, const std::vector<Row *> &rows, bool alone) override;
    bool writesThrough() const override { return true; }
    TDatabase *updateDatabase() override { return database(); }
    void masterChanged() override;

private:
    // The parameters as bound, refilled in place at each run (a statement run row after row makes
    // no list of its own each time).
    const db::ParamList &boundParams();
    // A field's value as the update object binds it: the row's new value, or with `old` the one
    // the database has.
    QVariant boundField(const Row *row, const QString &name, bool old, bool &found) const;
    void sqlChanged();
    void paramsFromMaster();

    QString m_databaseName;
    int m_rowsAffected = 0;
    QPointer<TUpdateSQL> m_updateObject;
    QPointer<TDataSource> m_masterSource;
    bool m_followingMaster = false;
    db::ParamList m_bound;
};
