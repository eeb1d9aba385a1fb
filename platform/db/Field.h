#pragma once
// TField: one column of a dataset's current record, with its presentation (label, width, display
// and edit formats, mask) and its events. Values are QVariant; a null QVariant is Null. Setting a
// value runs OnValidate (which may raise to refuse it), stores it, then runs OnChange.
#include "db/Driver.h"
#include "db/PackedRows.h"

#include <QDateTime>
#include <QVariant>
#include <functional>

class TDataSet;
class TField;

using TFieldType = db::FieldType;
enum class TFieldKind { fkData, fkCalculated };

using TFieldNotifyEvent = std::function<void(TField *sender)>;
// Gives the text of the field: displayText is true for showing, false for editing.
using TFieldGetTextEvent = std::function<void(TField *sender, QString &text, bool displayText)>;

class TField {
public:
    TField(TDataSet *dataSet, const QString &name, TFieldType type, int size, TFieldKind kind = TFieldKind::fkData);

    QString FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_dataSet; }
    TFieldKind FieldKind() const { return m_kind; }
    bool Calculated() const { return m_kind == TFieldKind::fkCalculated; }
    bool IsBlob() const { return m_type == TFieldType::Memo || m_type == TFieldType::Blob; }
    bool IsNumeric() const { return m_type == TFieldType::Integer || m_type == TFieldType::Float; }

    // Presentation.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    QString DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    QString DisplayFormat;  // FormatFloat pattern for numbers, FormatDateTime pattern for dates
    QString EditFormat;     // numbers only; the display format stands in when empty
    QString EditMask;       // "mask;save literals;blank"

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;

    // The current record's value (the new value while OnValidate runs).
    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    // The value the row had in the database (as fetched, or as last written); Null for a new row.
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    bool IsNull() const;

    QString DisplayText() const;  // as grids and labels show it
    QString Text() const;         // as an edit shows it while editing

    // Set while the current edit or insert assigned this field (the blob-modified flag).
    bool Modified() const { return m_modified; }
    void SetModified(bool on) { m_modified = on; }

    void SetValue(const QVariant &value);
    void SetAsVariant(const QVariant &value) { SetValue(value); }
    void SetAsString(const QString &value);
    void SetText(const QString &value) { SetAsString(value); }
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsDate(const QDate &value) { SetAsDateTime(QDateTime(value, QTime(0, 0))); }
    void SetAsBoolean(bool value);
    void Clear() { SetValue(QVariant()); }

    // A value in the field's own storage type (text for text fields, double, int, QDateTime,
    // QByteArray); raises when a text does not read as the field's type. Empty text is Null.
    QVariant convert(const QVariant &value) const;
    // The text of any value as this field shows it (displayText) or edits it, without OnGetText.
    QString formatValue(const QVariant &value, bool displayText) const;

private:
    friend class TDataSet;
    QString text(bool displayText) const;
    // The current value as the typed reads above take it: a fetched row's number or date as its
    // double, anything else as the value held for it (the edit buffer's, a calculated field's, a
    // closed dataset's Null); no QVariant made. In line in each of them (Field.cpp).
    inline db::PackedRows::Cell CurrentCell() const;

    TDataSet *m_dataSet;
    int m_index = -1;
    int m_column = -1;  // result-set column of a data field
    QString m_name;
    TFieldType m_type;
    int m_size;
    TFieldKind m_kind;
    bool m_persistent = false;  // defined before Open; kept across openings
    QString m_displayLabel;
    int m_displayWidth = -1;
    bool m_modified = false;
    bool m_validating = false;
    QVariant m_validateValue;
};

// The text form of a value as AsString gives it (numbers with the module's decimal separator,
// dates as DateTimeToStr).
QString valueToText(const QVariant &value);
// The message of a typed text that is not a value of the type (numbers, integers, dates).
QString MensagemValorInvalido(const QString &text, TFieldType type);

// Delphi's FormatFloat: "0" and "#" digit places, "." decimal point, "," thousands, quoted
// literals, up to three sections "positive;negative;zero"; written with the module's
// separators (decimal ",", thousands "."). Halves round away from zero.
QString FormatFloat(const QString &format, double value);

// Delphi's FormatMaskText: inserts the mask's literals into a value stored without them
// (masks whose second section is "0"); values stored with their literals come back unchanged.
QString FormatMaskText(const QString &editMask, const QString &value);
