#pragma once
// Row triggers of the module's SQL (oracle/Trigger.h) as PostgreSQL makes them: per event, a
// PL/pgSQL function of the trigger's schema running the body, and the trigger that calls it.
#include "oracle/Trigger.h"

#include <QString>
#include <QStringList>

namespace pg {

// The function of one event, "schema.name_ins" in lower case.
QString triggerFunction(const QString &trigger, const QString &event);

// CREATE FUNCTION and CREATE TRIGGER of each event, in PostgreSQL's SQL.
QStringList triggerStatements(const oracle::RowTrigger &trigger);

class Session;

// CREATE [OR REPLACE] TRIGGER or DROP TRIGGER on the session.
void runTriggerDdl(Session &session, const std::vector<db::Token> &tokens);

}  // namespace pg
