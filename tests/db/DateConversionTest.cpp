// Stored day numbers become the same local date-times whatever the zone: across daylight-saving
// changes (a missing and a repeated hour), with TZ unset, and after TZ changes in the process.
// The server clock is the C library's local time of the zone, across its changes; the date
// functions and a bound day keep the hours a change skips, as a DATE of no zone does.
#include "PgServer.h"
#include "TestDatabase.h"
#include "db/Query.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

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

// The thread's converted values, whatever bucket each falls in: values crowding one stretch of
// days (every minute of three days), days far apart by the table's sizes, a long run of midnights
// that makes the table grow and move its values (a midnight a daylight-saving change skips among
// them), days before 1899 and a day of -0, each read back as its own value, the first time and
// again after the others; values beyond any day no date at all.
TEST(DateConversion, ValuesCrowdingOneStretchOfDaysEachReadAsItsOwn)
{
    Zone zone("America/Sao_Paulo");
    sys::refreshTimeZone();
    std::vector<double> values;
    for (int minute = 0; minute < 3 * 24 * 60; ++minute)
        values.push_back(days(2021, 3, 14) + minute / 1440.0);
    for (int far : {256, 1024, 4096, 16384})
        for (int k = 1; k <= 6; ++k)
            values.push_back(days(2021, 3, 14) + double(far) * k + k / 24.0);
    for (int day = 0; day < 40 * 365; day += 1)
        values.push_back(days(1990, 1, 1) + day);
    for (const double before : {-1.0, -1.25, -693593.5, -36522.75})
        values.push_back(before);
    values.push_back(-0.0);
    for (int pass = 0; pass < 2; ++pass)
        for (const double v : values) {
            ASSERT_EQ(sys::daysToDateTimeSameZone(v), reference(v)) << "pass " << pass << ", days " << v;
        }
    for (const double beyond : {1e10, -1e10, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(sys::daysToDateTimeSameZone(beyond).isValid()) << beyond;
}

// A list's dates are converted once for every result of the thread that reads them: a list read
// again in the same zone gives the same instants, and one read after the zone changed gives the
// new zone's (a value stored at noon is another instant there), through the typed read and the
// value alike, a day's last second and a time inside São Paulo's missing hour among them.
TEST(DateConversion, AListReadAgainAfterTheZoneChangedReadsItsDatesInTheNewZone)
{
    TestDatabase database;
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_ZONA (ID NUMBER(4) PRIMARY KEY, DIA DATE)")});
    const char *stored[] = {"2019-01-15 12:00:00", "2019-01-15 23:59:59", "2018-11-04 00:30:00", "2024-06-01 00:00:00", "2019-01-15 12:00:00"};
    for (int i = 0; i < int(std::size(stored)); ++i)
        database.host().connection().execute(QStringLiteral("INSERT INTO NOVRA.TESTE_ZONA VALUES (:ID, TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'))"),
                                             {db::Param{QStringLiteral("ID"), i + 1}, db::Param{QStringLiteral("D"), QString::fromLatin1(stored[i])}});
    TQuery q;
    q.SetDatabaseName(database.host().DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT ID, DIA FROM NOVRA.TESTE_ZONA ORDER BY ID"));
    qint64 noonIn[2] = {0, 0};
    int zoneIndex = 0;
    for (const char *tz : {"America/Sao_Paulo", "Europe/Berlin", "America/Sao_Paulo"}) {
        Zone zone(tz);
        for (int pass = 0; pass < 2; ++pass) {
            q.Open();
            for (int i = 0; !q.Eof(); q.Next(), ++i) {
                SCOPED_TRACE(testing::Message() << "TZ=" << tz << " pass " << pass << " row " << i);
                ASSERT_LT(i, int(std::size(stored)));
                const QDateTime text = QDateTime::fromString(QString::fromLatin1(stored[i]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                const QDateTime want = reference(days(text.date().year(), text.date().month(), text.date().day(), text.time().hour(),
                                                      text.time().minute(), text.time().second()));
                const QDateTime got = q.FieldByName(QStringLiteral("DIA"))->AsDateTime(),
                                value = q.FieldByName(QStringLiteral("DIA"))->Value().toDateTime();
                for (const QDateTime &read : {got, value}) {
                    EXPECT_EQ(read.date(), want.date());
                    EXPECT_EQ(read.time(), want.time());
                    EXPECT_EQ(read.toMSecsSinceEpoch(), want.toMSecsSinceEpoch());
                    EXPECT_EQ(read.offsetFromUtc(), want.offsetFromUtc());
                }
                if (i == 0)
                    noonIn[zoneIndex % 2] = got.toMSecsSinceEpoch();
            }
            q.Close();
        }
        if (zoneIndex < 2)
            EXPECT_EQ(noonIn[zoneIndex], QDateTime(QDate(2019, 1, 15), QTime(zoneIndex ? 11 : 14, 0), Qt::UTC).toMSecsSinceEpoch());
        ++zoneIndex;
    }
    EXPECT_EQ(noonIn[0], QDateTime(QDate(2019, 1, 15), QTime(14, 0), Qt::UTC).toMSecsSinceEpoch());  // Sao Paulo again
}

// The C library's local time of an instant in the zone set now, as "yyyy-MM-dd hh:mm:ss".
QString cLibraryLocal(qint64 secs, long *offset = nullptr)
{
    const std::time_t t = std::time_t(secs);
    std::tm parts{};
    tzset();
    localtime_r(&t, &parts);
    if (offset)
        *offset = parts.tm_gmtoff;
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                             parts.tm_min, parts.tm_sec);
}

qint64 utc(int y, int m, int d, int h, int min, int s) { return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC).toSecsSinceEpoch(); }

// A session of the server the run selects, made after the zone is set.
struct ZoneSession {
    explicit ZoneSession(const char *tz) : zone(tz)
    {
        if (PgTestDatabase::selected()) {
            pgdb = std::make_unique<PgTestDatabase>();
            s = pgdb->connectAdmin();
        } else {
            s = oracle::SqliteSession::create(dir.filePath(QStringLiteral("t.db")));
        }
    }
    Zone zone;
    QTemporaryDir dir;
    std::unique_ptr<PgTestDatabase> pgdb;
    std::shared_ptr<oracle::Session> s;
};

TEST(DateConversion, ServerClockIsTheCLibrarysLocalTimeAcrossDaylightSavingChanges)
{
    struct Case {
        const char *tz;
        qint64 instant;
        const char *local;  // the zone's rules: the wall clock there at that instant
        int offset;
    };
    const Case cases[] = {
        // Sao Paulo, 2018: summer time from 04/11 00:00 (clocks to 01:00) to 17/02/2019 00:00 (back to 23:00).
        {"America/Sao_Paulo", utc(2018, 11, 4, 2, 59, 59), "2018-11-03 23:59:59", -3 * 3600},
        {"America/Sao_Paulo", utc(2018, 11, 4, 3, 0, 0), "2018-11-04 01:00:00", -2 * 3600},
        {"America/Sao_Paulo", utc(2019, 2, 17, 1, 59, 59), "2019-02-16 23:59:59", -2 * 3600},
        {"America/Sao_Paulo", utc(2019, 2, 17, 2, 0, 0), "2019-02-16 23:00:00", -3 * 3600},
        // Berlin, 2024: 31/03 02:00 CET to 03:00 CEST, 27/10 03:00 CEST back to 02:00 CET.
        {"Europe/Berlin", utc(2024, 3, 31, 0, 59, 59), "2024-03-31 01:59:59", 3600},
        {"Europe/Berlin", utc(2024, 3, 31, 1, 0, 0), "2024-03-31 03:00:00", 2 * 3600},
        {"Europe/Berlin", utc(2024, 10, 27, 0, 59, 59), "2024-10-27 02:59:59", 2 * 3600},
        {"Europe/Berlin", utc(2024, 10, 27, 1, 0, 0), "2024-10-27 02:00:00", 3600},
        {"UTC", utc(2024, 10, 27, 1, 0, 0), "2024-10-27 01:00:00", 0},
    };
    for (const char *first : {"Europe/Berlin", "America/Sao_Paulo", "UTC"}) {  // each zone after another
        Zone before(first);
        for (const Case &c : cases) {
            Zone zone(c.tz);
            SCOPED_TRACE(QStringLiteral("after %1, TZ=%2 %3").arg(QLatin1String(first), QLatin1String(c.tz), QLatin1String(c.local)).toStdString());
            long offset = 0;
            EXPECT_EQ(cLibraryLocal(c.instant, &offset), QLatin1String(c.local));
            EXPECT_EQ(offset, c.offset);
            const sys::LocalTime local = sys::localTimeAt(c.instant);
            EXPECT_EQ(local.date.toString(Qt::ISODate) + QLatin1Char(' ') + local.time.toString(Qt::ISODate), QLatin1String(c.local));
            EXPECT_EQ(local.offsetFromUtc, c.offset);
            // The server clock moved to the instant (within one tick of the real clock).
            QDateTime now;
            for (int attempt = 0; attempt < 5; ++attempt) {
                const qint64 real = QDateTime::currentSecsSinceEpoch();
                oracle::setServerClockOffset(c.instant - real);
                now = oracle::serverNow();
                if (QDateTime::currentSecsSinceEpoch() == real)
                    break;
            }
            oracle::setServerClockOffset(0);
            EXPECT_EQ(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLatin1String(c.local));
            EXPECT_EQ(now.offsetFromUtc(), c.offset);
        }
    }
}

TEST(DateConversion, SysdateOfEitherServerFollowsTheMovedClockInTheZone)
{
    for (const char *tz : {"America/Sao_Paulo", "Europe/Berlin"}) {
        ZoneSession z(tz);
        const qint64 instant = QLatin1String(tz) == QLatin1String("Europe/Berlin") ? utc(2024, 3, 31, 1, 0, 30) : utc(2018, 11, 4, 3, 0, 30);
        QString got, want;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const qint64 real = QDateTime::currentSecsSinceEpoch();
            oracle::setServerClockOffset(instant - real);
            got = z.s->scalar(QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD HH24:MI:SS') from dual")).toString();
            const qint64 after = QDateTime::currentSecsSinceEpoch();
            want = cLibraryLocal(instant + (after - real));
            if (after == real)
                break;
        }
        oracle::setServerClockOffset(0);
        EXPECT_EQ(got.toStdString(), want.toStdString()) << tz;
        EXPECT_TRUE(got.endsWith(QLatin1String(":00:30"))) << got.toStdString();
    }
}

TEST(DateConversion, DateFunctionsKeepTheHoursADaylightSavingChangeSkips)
{
    struct Case {
        const char *tz;
        const char *expression;
        const char *expected;  // to_char(expression, 'DD/MM/YYYY HH24:MI:SS')
    };
    // 04/11/2018 00:00-01:00 never happened on Sao Paulo's clocks, nor 31/03/2024 02:00-03:00 on Berlin's;
    // a DATE has no zone, so arithmetic keeps those hours.
    const Case cases[] = {
        {"America/Sao_Paulo", "trunc(to_date('04/11/2018 10:30', 'DD/MM/YYYY HH24:MI'))", "04/11/2018 00:00:00"},
        {"America/Sao_Paulo", "to_date('04/11/2018 00:30', 'DD/MM/YYYY HH24:MI')", "04/11/2018 00:30:00"},
        {"America/Sao_Paulo", "trunc(to_date('04/11/2018 00:30', 'DD/MM/YYYY HH24:MI'), 'HH24')", "04/11/2018 00:00:00"},
        {"America/Sao_Paulo", "add_months(to_date('04/10/2018', 'DD/MM/YYYY'), 1)", "04/11/2018 00:00:00"},
        {"America/Sao_Paulo", "trunc(to_date('04/11/2018 10:30', 'DD/MM/YYYY HH24:MI')) + 1", "05/11/2018 00:00:00"},
        {"Europe/Berlin", "trunc(to_date('31/03/2024 02:45', 'DD/MM/YYYY HH24:MI'), 'HH24')", "31/03/2024 02:00:00"},
        {"Europe/Berlin", "last_day(to_date('10/03/2024 02:30', 'DD/MM/YYYY HH24:MI'))", "31/03/2024 02:30:00"},
        {"Europe/Berlin", "trunc(to_date('27/10/2024 02:30', 'DD/MM/YYYY HH24:MI'), 'MI')", "27/10/2024 02:30:00"},
    };
    for (const char *tz : {"America/Sao_Paulo", "Europe/Berlin"}) {
        ZoneSession z(tz);
        for (const Case &c : cases) {
            if (QLatin1String(c.tz) != QLatin1String(tz))
                continue;
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(z.s->scalar(QStringLiteral("select to_char(%1, 'DD/MM/YYYY HH24:MI:SS') from dual").arg(QLatin1String(c.expression))).toString().toStdString(),
                      c.expected);
        }
    }
    // A day bound and stored is that day at midnight, the day the clocks skipped its first hour included.
    ZoneSession z("America/Sao_Paulo");
    z.s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.DIA_TESTE (ID NUMBER(3), DIA DATE)"));
    const QDate dias[] = {QDate(2018, 11, 3), QDate(2018, 11, 4), QDate(2019, 2, 17)};
    for (int i = 0; i < 3; ++i)
        z.s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.DIA_TESTE (ID, DIA) VALUES (:ID, :DIA)"), {{QStringLiteral("ID"), i}, {QStringLiteral("DIA"), dias[i]}});
    const db::ExecResult r = z.s->exec(QStringLiteral("select to_char(dia, 'DD/MM/YYYY HH24:MI:SS') from novra_ven.dia_teste order by id"));
    ASSERT_EQ(r.result.rows.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.result.rows[size_t(i)][0].toString().toStdString(), (dias[i].toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00")).toStdString());
    EXPECT_EQ(z.s->scalar(QStringLiteral("select count(*) from novra_ven.dia_teste where trunc(dia) = :DIA"), {{QStringLiteral("DIA"), QDate(2018, 11, 4)}}).toInt(), 1);
}

}  // namespace
