#pragma once
// Server routines (the stand-in for the Oracle packages), registered by their full names
// ("NOVRA.PKG_NOVRA.SET_EMPRESA") and reached from anonymous blocks and from SELECT statements.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace oracle {

class Session;

struct Arg {
    QString name;      // named notation (p_x => ...), upper case; empty when positional
    QVariant value;
    QString bind;      // the bind this argument is, when it is a lone bind (in/out capable)
};

class Args {
public:
    std::vector<Arg> items;
    int size() const { return int(items.size()); }
    // Positional access; a named argument is found by its name instead when given.
    QVariant value(int index, const char *name = nullptr, const QVariant &fallback = QVariant()) const;
    // Writes an out-parameter back (the caller's bind receives it).
    void setOut(int index, const QVariant &v, const char *name = nullptr);

private:
    const Arg *find(int index, const char *name) const;
};

using Routine = std::function<QVariant(Session &, Args &)>;

enum class RoutineKind { Procedure, Function };

// A function's body as SQL calls it, straight on SQLite's values, for functions called once per
// row of large reads: it sets the result and returns true, or returns false (nothing set) for
// arguments it leaves to the routine's own body, which then runs as from a block.
using SqlBody = bool (*)(sqlite3_context *, int argc, sqlite3_value **argv);

struct RoutineDef {
    QString name;
    RoutineKind kind;
    Routine body;
    SqlBody sql = nullptr;
    // Its value depends on its arguments alone, so SQL may compute it once for arguments that
    // do not change within a statement.
    bool deterministic = false;
};

void registerProcedure(const QString &fullName, Routine body);
void registerFunction(const QString &fullName, Routine body);
void registerFunction(const QString &fullName, Routine body, SqlBody sql, bool deterministic);
// Exact full name first, then a unique match on the name without its schema.
const RoutineDef *findRoutine(const QString &name);
std::vector<const RoutineDef *> allFunctions();

// A function returning rows, read in FROM as TABLE(name(args)): its body returns a QVariantList of
// rows, each a QVariantList in the order of the columns named here.
void registerTableFunction(const QString &fullName, const QStringList &columns, Routine body);
// The columns of a registered table function (after the same name resolution as findRoutine);
// empty when the name is not one.
QStringList tableFunctionColumns(const QString &name);
// Grows with every registration (caches of rewritten SQL compare it).
int routineGeneration();

// Raises an error as RAISE_APPLICATION_ERROR does: "ORA-20001: text".
[[noreturn]] void raiseApplicationError(int code, const QString &text);

}  // namespace oracle
