/*
 * Turns dataset records into Qt JSON values. The declared field type decides the form first, and
 * for the remaining types the kind of value held in the QVariant does. rowsToJson moves the cursor
 * of the dataset it is given, while rowToJson reads only the record it stands on.
 */
#include "net/Json.h"

#include "db/DataSet.h"

#include <QJsonDocument>

namespace net {

QJsonValue fieldToJson(const TField *field)
{
    // Tested first, because the conversions below would turn a Null into 0 or an empty text.
    if (field->IsNull())
        return QJsonValue(QJsonValue::Null);
    const QVariant v = field->Value();
    switch (field->DataType()) {
    case TFieldType::DateTime:
        return field->AsDateTime().toString(QLatin1String(kJsonDateFormat));
    case TFieldType::Integer:
    case TFieldType::Float:
        if (v.typeId() == QMetaType::QString)
            return v.toString();  // a text the column could not read as a number
        return v.toDouble();
    case TFieldType::Blob:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QLatin1String(kJsonDateFormat));
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool();
    default:
        return v.toString();
    }
}

QJsonObject rowToJson(const TDataSet *dataSet)
{
    QJsonObject o;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField *f = dataSet->Fields(i);
        // insert replaces an equal key, so of two fields with one name the later stays.
        o.insert(f->FieldName(), fieldToJson(f));
    }
    return o;
}

QJsonArray rowsToJson(TDataSet *dataSet)
{
    QJsonArray a;
    dataSet->First();
    while (!dataSet->Eof()) {
        a.append(rowToJson(dataSet));
        dataSet->Next();
    }
    return a;
}

QByteArray jsonText(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

}  // namespace net
