#pragma once
// JSON from datasets, on Qt's JSON: a row becomes an object named by its fields, dates as text in
// one fixed form, numbers as numbers, Null as null.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

class TDataSet;
class TField;

namespace net {

// The fixed text form of dates in JSON documents (ISO 8601, local time, seconds).
inline constexpr const char *kJsonDateFormat = "yyyy-MM-ddTHH:mm:ss";

QJsonValue fieldToJson(const TField *field);
// The current record.
QJsonObject rowToJson(const TDataSet *dataSet);
// Every record from the first; the dataset is left after the last.
QJsonArray rowsToJson(TDataSet *dataSet);
// Compact UTF-8 text of an object.
QByteArray jsonText(const QJsonObject &object);

}  // namespace net
