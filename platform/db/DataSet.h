#pragma once
// TDataSet and TField: a buffered result set with a current record. Values are QVariant; a null
// QVariant is Null.
#include "db/Driver.h"
#include "sys/Component.h"

#include <QDateTime>
#include <memory>
#include <vector>

class TDataSet;
class TDatabase;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
using TFieldType = db::FieldType;

class TField {
public:
    TField(TDataSet *dataSet, int index, const db::ColumnInfo &info);

    QString FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_dataSet; }

    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    bool IsNull() const;

private:
    TDataSet *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
};

class TDataSet : public TComponent {
    Q_OBJECT
public:
    explicit TDataSet(QObject *owner = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    TDataSetState State() const { return m_state; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_rows.empty(); }
    int RecordCount() const { return int(m_rows.size()); }
    int RecNo() const { return m_rows.empty() ? 0 : m_cursor + 1; }

    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int i) const { return m_fields.at(size_t(i)).get(); }
    TField *FindField(const QString &name) const;
    TField *FieldByName(const QString &name) const;  // raises "<name>: Field not found"

    // Row values the fields read: the current record's buffer.
    QVariant fieldValue(int index) const;

    void detachDatabase() { m_database = nullptr; }

protected:
    // Subclasses fetch the rows; the base keeps buffer and cursor.
    virtual db::ResultSet fetch() = 0;
    void checkActive() const;

    TDatabase *m_database = nullptr;
    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    int m_cursor = 0;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::dsInactive;
};
