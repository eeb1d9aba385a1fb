#pragma once
// TQuery: SQL text as lines, parameters by name (case-insensitive, one value per name), Open for
// result sets and ExecSQL for the rest, on the TDatabase named by DatabaseName.
#include "db/DataSet.h"
#include "db/Strings.h"

#include <QDateTime>
#include <memory>
#include <vector>

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput };

class TParam {
public:
    explicit TParam(const QString &name) : m_name(name) {}
    QString Name() const { return m_name; }
    TFieldType DataType = TFieldType::Unknown;
    TParamType ParamType = TParamType::ptUnknown;

    QVariant Value() const { return m_value; }
    void SetValue(const QVariant &v) { m_value = v; }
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

private:
    QString m_name;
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

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name) { m_databaseName = name; }
    TStrings SQL;
    TParams Params;
    bool ParamCheck = true;

    TParam *ParamByName(const QString &name) const { return Params.ParamByName(name); }
    void ExecSQL();
    void Prepare() { database(); }
    void UnPrepare() {}
    bool Prepared() const { return true; }
    int RowsAffected() const { return m_rowsAffected; }

    TDatabase *database();

protected:
    db::ResultSet fetch() override;

private:
    db::ParamList boundParams() const;
    void sqlChanged();

    QString m_databaseName;
    int m_rowsAffected = 0;
};
