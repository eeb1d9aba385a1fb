#pragma once
// Data-aware controls: each shows one field of its data source's current record, starts an edit
// when the user changes it, and hands its text to the field when the focus leaves (before its own
// exit handler) or when the dataset asks before a post.
#include "db/DataSource.h"
#include "vcl/Controls.h"

#include <QPointer>

// The link between a control and its field.
class TFieldDataLink {
public:
    TFieldDataLink(QWidget *control, std::function<void()> load, std::function<void()> store);
    ~TFieldDataLink();

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    TField *Field() const;
    bool Editing() const;
    bool CanModify() const;
    // The user changed the control: the dataset goes into edit state (AutoEdit).
    bool Edit();
    void Modified() { m_modified = true; }
    bool IsModified() const { return m_modified; }
    // Writes the control's value into the field when it was changed.
    void UpdateRecord();
    void Reset() { m_modified = false; }
    bool Loading() const { return m_loading; }

private:
    void connectSource();
    QWidget *m_control;
    std::function<void()> m_load;
    std::function<void()> m_store;
    QPointer<TDataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    bool m_loading = false;
    bool m_startingEdit = false;
    QList<QMetaObject::Connection> m_connections;
};

class TDBEdit : public TEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    TFieldDataLink DataLink;
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
    TField *Field() const { return DataLink.Field(); }
    void DoExit(QWidget *self) override;
    // The edit's own ReadOnly: kept over the refreshes that follow the record's state.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

private:
    bool m_readOnly = false;
};

class TDBMemo : public TCustomMemo {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    TFieldDataLink DataLink;
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
    void DoExit(QWidget *self) override;
};

class TDBText : public TLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget *parent = nullptr);
    TFieldDataLink DataLink;
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
};

class TDBCheckBox : public TCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget *parent = nullptr, const QString &caption = QString());
    TFieldDataLink DataLink;
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
};

class TDBComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    TFieldDataLink DataLink;
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
};

// A list of another dataset's rows: shows ListField, stores KeyField into the field.
class TDBLookupComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    TFieldDataLink DataLink;
    TDataSource *ListSource = nullptr;
    QString KeyField;
    QString ListField;
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
    QVariant KeyValue() const;
    void SetKeyValue(const QVariant &v);
    // Reads the list again; the field's value stays shown.
    void reloadList();

private:
    int indexOfKey(const QVariant &v) const;
};

class TDBRadioGroup : public TCustomRadioGroup {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget *parent = nullptr, const QString &caption = QString());
    TFieldDataLink DataLink;
    QStringList Values;  // stored per item; the item's caption when empty
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
};

// A data-bound date or time typed as text in its display format ("dd/MM/yyyy", "HH:mm",
// "dd/MM/yyyy HH:mm"): an empty text is Null and shows empty; a text that is no real date or
// time is refused with the conversion message, never turned into another date.
class TDBDateEdit : public QLineEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget *parent = nullptr);
    TFieldDataLink DataLink;
    void SetDataSource(TDataSource *s) { DataLink.SetDataSource(s); }
    void SetDataField(const QString &f) { DataLink.SetFieldName(f); }
    TField *Field() const { return DataLink.Field(); }
    void setDisplayFormat(const QString &format);
    QString displayFormat() const { return m_format; }
    // The value the text shows now (null when empty or not a date).
    QDateTime DateTime() const;
    void DoExit(QWidget *self) override;
    // Typed into the format's mask ("__/__/____" for "dd/MM/yyyy"), digits only, the separators
    // standing; off by default, where two-digit years and dates without separators are typed.
    void SetMasked(bool on);
    bool Masked() const { return m_masked; }
    // The typed text, "" while a mask holds no digit (the bare mask is no date).
    QString text() const;

private:
    void applyMask();
    QString m_format = QStringLiteral("dd/MM/yyyy");
    bool m_masked = false;
    QValidator *m_validator = nullptr;
};

// Reads a typed date or time in a display format ("dd/MM/yyyy", "HH:mm", "dd/MM/yyyy HH:mm"),
// also without separators or with a two-digit year; the date part of `base` stays under a time
// alone. Invalid when the text is no real date or time; an empty text gives a null QDateTime.
QDateTime LeDataDigitada(const QString &text, const QString &format, const QDateTime &base, bool &ok);

// The grid suite's data-bound date and calculator edits.
class TcxDBDateEdit : public TDBDateEdit {
    Q_OBJECT
public:
    explicit TcxDBDateEdit(QWidget *parent = nullptr) : TDBDateEdit(parent) {}
};

class TcxDBTimeEdit : public TDBDateEdit {
    Q_OBJECT
public:
    explicit TcxDBTimeEdit(QWidget *parent = nullptr) : TDBDateEdit(parent) { setDisplayFormat(QStringLiteral("HH:mm")); }
};

class TcxDBCalcEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TcxDBCalcEdit(QWidget *parent = nullptr) : TDBEdit(parent) {}
};
