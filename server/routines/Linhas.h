#pragma once
// Small helpers of the server routines: binds written inline and a result's rows read by name.
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDateTime>

#include <cmath>

#include <QVariantMap>

#include <initializer_list>
#include <utility>
#include <vector>

namespace routines {

// An amount to the cent, a half away from zero (a binary tenth below the half still rounds up).
inline double centavos(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

inline QVariantMap binds(std::initializer_list<std::pair<const char *, QVariant>> list)
{
    QVariantMap m;
    for (const auto &[k, v] : list)
        m.insert(QLatin1String(k), v);
    return m;
}

// A date as read back, the embedded server's day number or PostgreSQL's moment, as the day number
// the routines compute with.
inline double dayNumber(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return sys::dateTimeToDays(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return sys::dateTimeToDays(QDateTime(v.toDate(), QTime(0, 0)));
    return v.toDouble();
}

// Each row of the statement as a map from its column names (upper case) to its values.
inline std::vector<QVariantMap> rowsByName(oracle::Session &s, const QString &sql, const QVariantMap &b)
{
    const db::ExecResult r = s.exec(sql, b);
    std::vector<QVariantMap> out;
    out.reserve(r.result.rows.size());
    for (const auto &row : r.result.rows) {
        QVariantMap m;
        for (size_t i = 0; i < r.result.columns.size(); ++i)
            m.insert(r.result.columns[i].name.toUpper(), row[i]);
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace routines
