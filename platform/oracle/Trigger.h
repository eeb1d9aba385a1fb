#pragma once
// Row triggers of the module's SQL, read once for the dialect layers of both servers:
//   CREATE [OR REPLACE] TRIGGER s.n {BEFORE | AFTER} INSERT [OR UPDATE] [OR DELETE] ON s.t
//   FOR EACH ROW [WHEN (condition)] BEGIN statement; ... END
// The body is a list of INSERT, UPDATE and DELETE statements reading :NEW.c and :OLD.c. Neither
// server fires one trigger for several events with both rows, so each makes one trigger per event,
// in which the row the event has not (:OLD of an insert, :NEW of a delete) reads Null, and
// INSERTING, UPDATING and DELETING are true or false. Anything else is ORA-04079.
#include "db/SqlTokenizer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace oracle {

struct RowTrigger {
    QString name;         // S.N, upper case
    QString timing;       // BEFORE or AFTER
    QStringList events;   // INSERT, UPDATE, DELETE, in that order
    QString table;        // S.T, upper case
    std::vector<db::Token> when;                // the condition inside WHEN ( ), or empty
    std::vector<std::vector<db::Token>> body;   // each statement without its ";"
};

// CREATE [OR REPLACE] TRIGGER ...
bool isTriggerDefinition(const std::vector<db::Token> &tokens);
// DROP TRIGGER s.n: its name (upper case), or empty for any other statement.
QString droppedTrigger(const std::vector<db::Token> &tokens);
bool replacesTrigger(const std::vector<db::Token> &tokens);

RowTrigger parseRowTrigger(const std::vector<db::Token> &tokens);

// The three events a trigger may have, and the name of a trigger's own for one of them (S.N_INS).
const QStringList &triggerEvents();
QString eventTriggerName(const QString &trigger, const QString &event);

// The tokens as they read for one event: :NEW.c and :OLD.c as NEW.c and OLD.c, or NULL where
// the event has no such row; INSERTING, UPDATING and DELETING as (1 = 1) or (1 = 0).
std::vector<db::Token> forEvent(const std::vector<db::Token> &tokens, const QString &event);

// Where a script statement ends: a trigger's body holds ";" of its own, so within one only the
// ";" after the END that closes its BEGIN ends it. `statement` is the text gathered so far.
bool endsScriptStatement(const QString &statement);

// The embedded server's statements for the trigger, one CREATE TRIGGER per event.
QStringList sqliteTriggerStatements(const RowTrigger &trigger);

}  // namespace oracle
