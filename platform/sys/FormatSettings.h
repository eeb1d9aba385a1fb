#pragma once
// The module's number and date format settings (Brazilian by default, as the plants run them).
#include <QChar>
#include <QDateTime>
#include <QString>

namespace sys {

struct FormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
};

FormatSettings &formatSettings();

// Delphi-style format pattern ("dd/mm/yyyy hh:nn:ss") applied to a date and time.
QString formatDateTime(const QString &pattern, const QDateTime &value);
// Date alone, or date and time when the time part is not midnight (as DateTimeToStr does).
QString dateTimeToStr(const QDateTime &value);
// Shortest round-trip text of a number with the module's decimal separator.
QString floatToStr(double value);
// Reads a number written with either separator; returns false when it is not a number.
bool strToFloat(const QString &text, double &value);

// Fractional days since 1899-12-30, the date arithmetic the database and the screens share.
double dateTimeToDays(const QDateTime &value);
QDateTime daysToDateTime(double days);
// For many values in a row: the zone (TZ) checked once, then each value converted without it.
// The value given is valid until the next conversion on the thread.
void refreshTimeZone();
const QDateTime &daysToDateTimeSameZone(double days);
// The stored date and time with no zone (a UTC value): for calendar arithmetic, which needs no
// zone look-up and must keep the hours a daylight-saving change skips locally.
QDateTime daysToClockTime(double days);
double dateToDays(const QDate &date);

// The machine's wall clock at an instant and its offset from UTC then, daylight saving included.
struct LocalTime {
    QDate date;
    QTime time;  // whole seconds
    int offsetFromUtc = 0;
};
LocalTime localTimeAt(qint64 secsSinceEpoch);

}  // namespace sys
