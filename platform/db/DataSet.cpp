#include "db/DataSet.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "sys/FormatSettings.h"

#include <cmath>

TField::TField(TDataSet *dataSet, int index, const db::ColumnInfo &info)
    : m_dataSet(dataSet), m_index(index), m_name(info.name), m_type(info.type), m_size(info.size)
{
}

QVariant TField::Value() const { return m_dataSet->fieldValue(m_index); }

bool TField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return sys::dateTimeToStr(v.toDateTime());
    case QMetaType::Double:
        return sys::floatToStr(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QDateTime)
        return sys::dateTimeToDays(v.toDateTime());
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!sys::strToFloat(v.toString(), d))
            throw Exception(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

int TField::AsInteger() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return i;
    }
    return int(std::nearbyint(AsFloat()));
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::Double)
        return sys::daysToDateTime(v.toDouble());
    const QDateTime dt = QDateTime::fromString(v.toString(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (dt.isValid())
        return dt;
    const QDate d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    throw Exception(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S") || s == QLatin1String("1");
    }
    return v.toDouble() != 0;
}

TDataSet::TDataSet(QObject *owner) : TComponent(owner) {}

TDataSet::~TDataSet()
{
    if (m_database)
        m_database->unregisterDataSet(this);
}

void TDataSet::checkActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name()));
}

void TDataSet::Open()
{
    if (Active())
        return;
    db::ResultSet rs = fetch();
    m_fields.clear();
    for (int i = 0; i < int(rs.columns.size()); ++i)
        m_fields.push_back(std::make_unique<TField>(this, i, rs.columns[size_t(i)]));
    m_rows = std::move(rs.rows);
    m_state = TDataSetState::dsBrowse;
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void TDataSet::Close()
{
    m_state = TDataSetState::dsInactive;
    m_rows.clear();
    m_fields.clear();
    m_cursor = 0;
    m_eof = m_bof = true;
}

void TDataSet::First()
{
    checkActive();
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void TDataSet::Next()
{
    checkActive();
    if (m_cursor + 1 < int(m_rows.size())) {
        ++m_cursor;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    checkActive();
    if (m_cursor > 0) {
        --m_cursor;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void TDataSet::Last()
{
    checkActive();
    m_cursor = m_rows.empty() ? 0 : int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.empty();
}

TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name().isEmpty() ? QStringLiteral("Query") : Name(), name));
}

QVariant TDataSet::fieldValue(int index) const
{
    if (m_rows.empty() || m_cursor < 0 || m_cursor >= int(m_rows.size()))
        return QVariant();
    return m_rows[size_t(m_cursor)].at(size_t(index));
}
