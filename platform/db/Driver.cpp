/*
 * Maps upper-case driver names to factories and reads values out of NAME=value lists.
 */
#include "db/Driver.h"

#include "db/DatabaseError.h"

namespace db {

static QMap<QString, std::function<std::shared_ptr<Driver>()>> &drivers()
{
    static QMap<QString, std::function<std::shared_ptr<Driver>()>> map;
    return map;
}

void registerDriver(const QString &name, std::function<std::shared_ptr<Driver>()> factory)
{
    drivers().insert(name.toUpper(), std::move(factory));
}

std::shared_ptr<Driver> driverByName(const QString &name)
{
    auto it = drivers().find(name.toUpper());
    if (it == drivers().end())
        throw EDatabaseError(QStringLiteral("Driver de banco de dados desconhecido: %1").arg(name));
    // The factory runs at each lookup, so it decides whether drivers are shared.
    return it.value()();
}

QString paramValue(const QStringList &params, const QString &name)
{
    for (const QString &line : params) {
        const int eq = line.indexOf(QLatin1Char('='));
        // The first match wins and the value starts after the first equals sign, untrimmed:
        // "A=b=c" gives "b=c".
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

}  // namespace db
