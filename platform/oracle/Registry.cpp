/*
 * Holds the process-wide table of server routines under their upper-case full names, with a second
 * index for names given without a schema. Registration writes both and then moves the generation
 * on; look-ups upper-case the name they get and return pointers into the table. A table function
 * is stored as an ordinary function whose rows come out as JSON text, its column names kept apart
 * under the same full name.
 */
#include "oracle/Registry.h"

#include "db/DatabaseError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QMap>
#include <atomic>

namespace oracle {

static QMap<QString, RoutineDef> &routines()
{
    // Built on first use, so a static initialiser of another source file can register before this
    // file's own statics exist.
    static QMap<QString, RoutineDef> map;
    return map;
}

static std::atomic<int> g_generation{0};

int routineGeneration() { return g_generation.load(); }

// A name that matches wins over the position. Otherwise the position counts only if the argument
// there is unnamed: with P_A => 1 as the sole argument, index 0 with name "p_b" finds nothing.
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

// The fallback stands in for an absent argument only; one passed as Null comes back as Null.
QVariant Args::value(int index, const char *name, const QVariant &fallback) const
{
    const Arg *a = find(index, name);
    return a ? a->value : fallback;
}

// An argument the caller did not pass has nowhere to receive the value, so the write is dropped.
void Args::setOut(int index, const QVariant &v, const char *name)
{
    if (auto *a = const_cast<Arg *>(find(index, name)))
        a->value = v;
}

// Full names by the name without their schema ("PKG.F" for "S.PKG.F"), as a synonym resolves
// them; an empty full name where two schemas hold the name. Kept as routines are registered, so
// a look-up (the dialect asks for every qualified name of a statement) reads no list.
static QHash<QString, QString> &bySchemaLessName()
{
    static QHash<QString, QString> map;
    return map;
}

static void insertRoutine(RoutineDef def)
{
    const QString full = def.name;
    routines().insert(full, std::move(def));
    // Only the part before the first dot is cut: "NOVRA.PKG_NOVRA.SET_EMPRESA" is also indexed as
    // "PKG_NOVRA.SET_EMPRESA".
    if (const qsizetype dot = full.indexOf(QLatin1Char('.')); dot > 0) {
        const QString rest = full.mid(dot + 1);
        auto it = bySchemaLessName().find(rest);
        // Registering the same full name again keeps the entry; a different one blanks it for
        // good, as a blank never equals a later full name.
        if (it == bySchemaLessName().end())
            bySchemaLessName().insert(rest, full);
        else if (it.value() != full)
            it.value().clear();
    }
    ++g_generation;
}

void registerProcedure(const QString &fullName, Routine body)
{
    insertRoutine(RoutineDef{fullName.toUpper(), RoutineKind::Procedure, std::move(body)});
}

void registerFunction(const QString &fullName, Routine body)
{
    registerFunction(fullName, std::move(body), nullptr, false);
}

void registerFunction(const QString &fullName, Routine body, SqlBody sql, bool deterministic)
{
    insertRoutine(RoutineDef{fullName.toUpper(), RoutineKind::Function, std::move(body), sql, deterministic});
}

const RoutineDef *findRoutine(const QString &name)
{
    const QString key = name.toUpper();
    auto it = routines().constFind(key);
    if (it != routines().constEnd())
        return &it.value();
    // Without a schema, as a synonym would resolve it.
    const QString full = bySchemaLessName().value(key);
    // Empty both for an unknown name and for one that several schemas share.
    if (full.isEmpty())
        return nullptr;
    it = routines().constFind(full);
    return it != routines().constEnd() ? &it.value() : nullptr;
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
            // Every row gets exactly n cells: with three columns, a row of two gains a null and a
            // fourth cell is left out.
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
    // The code is padded to five digits, so 942 reads "ORA-00942".
    throw EDatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

}  // namespace oracle
