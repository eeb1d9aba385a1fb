// Stored day numbers become the same local date-times whatever the zone: across daylight-saving
// changes (a missing and a repeated hour), with TZ unset, and after TZ changes in the process.
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The conversion as it is written without any cache: a local date-time built from its parts.
QDateTime reference(double days)
{
    double whole = std::trunc(days);
    qint64 ms = qint64(std::llround(std::fabs(days - whole) * 86400000.0));
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += days >= 0 ? 1 : -1;
    }
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

class Zone {
public:
    explicit Zone(const char *tz)
    {
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        if (tz)
            setenv("TZ", tz, 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ~Zone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

double days(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return sys::dateTimeToDays(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}

TEST(DateConversion, SameLocalValuesAcrossDaylightSavingChangesAndWithTZUnset)
{
    // Days around the changes of both zones, with times inside the missing and repeated hours.
    const double stamps[] = {
        // Sao Paulo: DST began at midnight on 2018-11-04 (00:00 does not exist) and ended 2019-02-17.
        43407.0, 43408.0, 43408.0 + 0.5 / 24, 43408.0 + 1.5 / 24, 43409.25, 43513.0, 43512.99, 43513.0 + 23.5 / 24,
        // Berlin: 2024-03-31 02:00-03:00 missing, 2024-10-27 02:00-03:00 repeated.
        45382.0, 45382.0 + 2.5 / 24, 45382.0 + 3.0 / 24, 45592.0 + 2.5 / 24, 45592.0 + 1.99 / 24, 45593.0,
        // Before the epoch, fractions, a day boundary by rounding.
        -1.25, 0.0, 36526.999999999, 45000.123456};
    for (const char *tz : {static_cast<const char *>(nullptr), "America/Sao_Paulo", "Europe/Berlin", "UTC", "America/Sao_Paulo"}) {
        Zone zone(tz);
        for (int pass = 0; pass < 2; ++pass) {  // a second pass reads values converted before
            for (double d : stamps) {
                const QDateTime want = reference(d);
                const QDateTime got = sys::daysToDateTime(d);
                SCOPED_TRACE(QStringLiteral("TZ=%1 days=%2").arg(tz ? tz : "(unset)").arg(d, 0, 'f', 9).toStdString());
                EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
                EXPECT_EQ(got.isValid(), want.isValid());
                EXPECT_EQ(got.date(), want.date());
                EXPECT_EQ(got.time(), want.time());
                EXPECT_EQ(got.toMSecsSinceEpoch(), want.toMSecsSinceEpoch());
                EXPECT_EQ(got.offsetFromUtc(), want.offsetFromUtc());
                EXPECT_EQ(got, want);
            }
        }
    }
    // The same stored value is another instant in another zone.
    double noon = days(2019, 1, 15, 12);
    qint64 inSaoPaulo, inBerlin;
    {
        Zone zone("America/Sao_Paulo");
        inSaoPaulo = sys::daysToDateTime(noon).toMSecsSinceEpoch();
        EXPECT_EQ(sys::daysToDateTime(noon).offsetFromUtc(), -2 * 3600);  // summer time there
    }
    {
        Zone zone("Europe/Berlin");
        inBerlin = sys::daysToDateTime(noon).toMSecsSinceEpoch();
        EXPECT_EQ(sys::daysToDateTime(noon).offsetFromUtc(), 3600);
    }
    EXPECT_EQ(inSaoPaulo - inBerlin, 3 * 3600 * 1000LL);
}

}  // namespace
