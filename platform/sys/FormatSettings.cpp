#include "sys/FormatSettings.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <memory>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sys {

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    // Translate the Delphi pattern letters to Qt's: "nn" is minutes, "mm" after "hh" is minutes too.
    QString qt;
    const QString p = pattern;
    bool lastWasHour = false;
    for (int i = 0; i < p.size();) {
        auto run = [&](QChar c) {
            int n = 0;
            while (i + n < p.size() && p[i + n].toLower() == c)
                ++n;
            return n;
        };
        const QChar c = p[i].toLower();
        if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s') || c == QLatin1Char('z')) {
            int n = run(c);
            qt += QString(n, c == QLatin1Char('z') ? QLatin1Char('z') : c);
            i += n;
            if (c != QLatin1Char('s'))
                lastWasHour = false;
        } else if (c == QLatin1Char('h')) {
            int n = run(c);
            qt += QString(n, QLatin1Char('H'));
            i += n;
            lastWasHour = true;
        } else if (c == QLatin1Char('n')) {
            int n = run(c);
            qt += QString(n, QLatin1Char('m'));
            i += n;
        } else if (c == QLatin1Char('m')) {
            int n = run(c);
            qt += QString(n, lastWasHour ? QLatin1Char('m') : QLatin1Char('M'));
            i += n;
            lastWasHour = false;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = p.indexOf(p[i], i + 1);
            if (j < 0)
                j = p.size();
            qt += QLatin1Char('\'') + p.mid(i + 1, j - i - 1) + QLatin1Char('\'');
            i = j + 1;
        } else {
            if (p[i].isLetter())
                qt += QLatin1Char('\'') + p[i] + QLatin1Char('\'');
            else
                qt += p[i];
            ++i;
        }
    }
    return QLocale::c().toString(value, qt);
}

QString dateTimeToStr(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const FormatSettings &fs = formatSettings();
    if (value.time() == QTime(0, 0))
        return formatDateTime(fs.ShortDateFormat, value);
    return formatDateTime(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat, value);
}

QString floatToStr(double value)
{
    // Whole numbers (counts, codes, ids) print as they are; the shortest-digits search of a
    // general number costs far more.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(value, 'f', 10);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), formatSettings().DecimalSeparator);
    return s;
}

bool strToFloat(const QString &text, double &value)
{
    // Digits alone (a code, a count) are their whole number, exact up to fifteen of them: no
    // separators to take out and no general parse, which costs some forty times more.
    const QStringView digits = QStringView(text).trimmed();
    if (!digits.isEmpty() && digits.size() <= 15) {
        qint64 n = 0;
        qsizetype i = 0;
        for (; i < digits.size() && digits[i] >= QLatin1Char('0') && digits[i] <= QLatin1Char('9'); ++i)
            n = n * 10 + (digits[i].unicode() - u'0');
        if (i == digits.size()) {
            value = double(n);
            return true;
        }
    }
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar dec = formatSettings().DecimalSeparator;
    if (dec != QLatin1Char('.')) {
        t.remove(formatSettings().ThousandSeparator);
        t.replace(dec, QLatin1Char('.'));
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

static const QDate kEpoch(1899, 12, 30);

double dateTimeToDays(const QDateTime &value)
{
    const double days = double(kEpoch.daysTo(value.date()));
    const double frac = double(value.time().msecsSinceStartOfDay()) / 86400000.0;
    return days >= 0 ? days + frac : days - frac;
}

static QDateTime convertDays(double days, Qt::TimeSpec timeSpec = Qt::LocalTime)
{
    // Beyond any calendar a date can name: an invalid value instead of an overflowing cast.
    if (!std::isfinite(days) || std::fabs(days) > 1e9)
        return QDateTime();
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += days >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)), timeSpec);
}

QDateTime daysToClockTime(double days) { return convertDays(days, Qt::UTC); }

double dateToDays(const QDate &date) { return double(kEpoch.daysTo(date)); }

// glibc's localtime() and mktime() reload the zone on every call (with TZ unset, a stat of
// /etc/localtime each time); localtime_r keeps the zone loaded, so it is loaded here once, and
// again when TZ changes.
LocalTime localTimeAt(qint64 secsSinceEpoch)
{
    static std::mutex lock;
    static bool loaded = false, tzSet = false;
    static std::string tz;
    std::tm parts{};
    const std::time_t t = std::time_t(secsSinceEpoch);
    {
        const std::lock_guard<std::mutex> guard(lock);
        const char *now = std::getenv("TZ");
        if (!loaded || bool(now) != tzSet || (now && tz != now)) {
            tzset();
            loaded = true;
            tzSet = bool(now);
            tz = now ? now : "";
        }
        if (!localtime_r(&t, &parts))
            return LocalTime{};
    }
    return LocalTime{QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday), QTime(parts.tm_hour, parts.tm_min, std::min(parts.tm_sec, 59)),
                     int(parts.tm_gmtoff)};
}

// A local QDateTime costs a time-zone look-up to build (with TZ unset, a stat of /etc/localtime
// each time); the values read repeat (dates of a day, of a month, a list read again), so each
// distinct one is built about once. Four slots a value by its bits, in one cache line (a list's
// walk reads its dates from all over the table: a look-up is one line fetched); more lines once
// they keep missing (up to 65,536 slots). A change of TZ starts afresh.
namespace {
constexpr size_t kWays = 4, kFirstDateBuckets = 256, kMostDateBuckets = 16 * 1024;  // 64 bytes a bucket
constexpr quint64 kNoDate = ~quint64(0);  // a slot of no value (bits no stored number has)
struct DateSlot {
    quint64 key = kNoDate;
    QDateTime value;
};
struct alignas(64) DateBucket {
    DateSlot slot[kWays];  // the newest first
};
static_assert(sizeof(DateBucket) == 64, "a bucket is one cache line");
struct DateCache {
    std::string tz;
    bool tzSet = false;
    std::vector<DateBucket> table;
    size_t misses = 0;
};
// The thread's cache, found by a pointer of no constructor (read without the thread-local
// object's set-up call at every conversion) and owned by an object made at the thread's first one.
thread_local DateCache *threadDates = nullptr;
struct DateCacheOwner {
    std::unique_ptr<DateCache> cache = std::make_unique<DateCache>();
    ~DateCacheOwner() { threadDates = nullptr; }
};
DateCache &dateCacheOfThread()
{
    if (DateCache *cache = threadDates)
        return *cache;
    thread_local DateCacheOwner owner;
    threadDates = owner.cache.get();
    return *threadDates;
}

size_t dateBucket(quint64 key, size_t count) { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(count))); }
}  // namespace

void refreshTimeZone()
{
    DateCache &cache = dateCacheOfThread();
    const char *tz = std::getenv("TZ");
    if (bool(tz) != cache.tzSet || (tz && cache.tz != tz)) {
        std::vector<DateBucket>().swap(cache.table);
        cache.misses = 0;
        cache.tzSet = bool(tz);
        cache.tz = tz ? tz : "";
    }
}

const QDateTime &daysToDateTimeSameZone(double days)
{
    DateCache &cache = dateCacheOfThread();
    quint64 key;
    std::memcpy(&key, &days, sizeof key);
    if (cache.table.empty())
        cache.table.resize(kFirstDateBuckets);
    DateSlot *slot = cache.table[dateBucket(key, cache.table.size())].slot;
    for (size_t i = 0; i < kWays; ++i)
        if (slot[i].key == key)
            return slot[i].value;
    // A value missed is built again (its bucket held others): once misses reach half the slots,
    // four times the buckets, the values built so far moved, not built again.
    if (++cache.misses > cache.table.size() * kWays / 2 && cache.table.size() < kMostDateBuckets) {
        std::vector<DateBucket> more(cache.table.size() * 4);
        for (DateBucket &bucket : cache.table)
            for (DateSlot &from : bucket.slot) {
                if (from.key == kNoDate)
                    continue;
                DateSlot *to = more[dateBucket(from.key, more.size())].slot;
                for (size_t i = 0; i < kWays; ++i)
                    if (to[i].key == kNoDate) {
                        to[i] = std::move(from);
                        break;
                    }
            }
        cache.table.swap(more);
        cache.misses = 0;
        return daysToDateTimeSameZone(days);
    }
    // The oldest of the bucket goes, the others move down one.
    for (size_t i = kWays - 1; i > 0; --i)
        slot[i] = std::move(slot[i - 1]);
    slot[0].value = convertDays(days);
    slot[0].key = key;
    return slot[0].value;
}

QDateTime daysToDateTime(double days)
{
    refreshTimeZone();
    return daysToDateTimeSameZone(days);
}

}  // namespace sys
