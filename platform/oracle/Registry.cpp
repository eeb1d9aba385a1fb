#include "oracle/Registry.h"

#include "db/DatabaseError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <atomic>

namespace oracle {

static QMap<QString, RoutineDef> &routines()
{
    static QMap<QString, RoutineDef> map;
    return map;
}

static std::atomic<int> g_generation{0};

int routineGeneration() { return g_generation.load(); }

const Arg *Args::find(int index, const char *name) const
{
    if (name) {
        const QString key = QString::fromLatin1(name).toUpper();
        for (const Arg &a : items)
            if (a.name == key)
                return &a;
    }
    if (index >= 0 && index < int(items.size()) && items[size_t(index)].name.isEmpty())
        return &items[size_t(index)];
    return nullptr;
}

QVariant Args::value(int index, const char *name, const QVariant &fallback) const
{
    const Arg *a = find(index, name);
    return a ? a->value : fallback;
}

void Args::setOut(int index, const QVariant &v, const char *name)
{
    if (auto *a = const_cast<Arg *>(find(index, name)))
        a->value = v;
}

void registerProcedure(const QString &fullName, Routine body)
{
    routines().insert(fullName.toUpper(), RoutineDef{fullName.toUpper(), RoutineKind::Procedure, std::move(body)});
    ++g_generation;
}

void registerFunction(const QString &fullName, Routine body)
{
    registerFunction(fullName, std::move(body), nullptr, false);
}

void registerFunction(const QString &fullName, Routine body, SqlBody sql, bool deterministic)
{
    routines().insert(fullName.toUpper(), RoutineDef{fullName.toUpper(), RoutineKind::Function, std::move(body), sql, deterministic});
    ++g_generation;
}

const RoutineDef *findRoutine(const QString &name)
{
    const QString key = name.toUpper();
    auto it = routines().constFind(key);
    if (it != routines().constEnd())
        return &it.value();
    // Without a schema, as a synonym would resolve it.
    const RoutineDef *found = nullptr;
    for (auto i = routines().constBegin(); i != routines().constEnd(); ++i) {
        const QString &full = i.key();
        if (full.endsWith(QLatin1Char('.') + key) && full.count(QLatin1Char('.')) == key.count(QLatin1Char('.')) + 1) {
            if (found)
                return nullptr;
            found = &i.value();
        }
    }
    return found;
}

std::vector<const RoutineDef *> allFunctions()
{
    std::vector<const RoutineDef *> out;
    for (auto i = routines().constBegin(); i != routines().constEnd(); ++i)
        if (i.value().kind == RoutineKind::Function)
            out.push_back(&i.value());
    return out;
}

static QMap<QString, QStringList> &tableColumns()
{
    static QMap<QString, QStringList> map;
    return map;
}

void registerTableFunction(const QString &fullName, const QStringList &columns, Routine body)
{
    // In SQL it is a scalar function giving the rows as a JSON array of arrays, which the dialect
    // reads back through json_each.
    const int n = int(columns.size());
    registerFunction(fullName, [body = std::move(body), n](Session &s, Args &a) -> QVariant {
        QJsonArray rows;
        for (const QVariant &r : body(s, a).toList()) {
            QJsonArray row;
            const QVariantList cells = r.toList();
            for (int i = 0; i < n; ++i)
                row.append(i < cells.size() ? QJsonValue::fromVariant(cells[i]) : QJsonValue());
            rows.append(row);
        }
        return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    });
    QStringList upper;
    for (const QString &c : columns)
        upper << c.toUpper();
    tableColumns().insert(fullName.toUpper(), upper);
}

QStringList tableFunctionColumns(const QString &name)
{
    const RoutineDef *r = findRoutine(name);
    return r ? tableColumns().value(r->name) : QStringList();
}

void raiseApplicationError(int code, const QString &text)
{
    throw EDatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

}  // namespace oracle
