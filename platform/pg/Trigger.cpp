/*
 * Turns a parsed row trigger into PostgreSQL functions and triggers, and carries out CREATE and
 * DROP TRIGGER on a session. runTriggerDdl reads the statement, asks the server which per-event
 * functions of that trigger exist, then sends one script that drops them and, for a CREATE, adds
 * what triggerStatements builds. The trigger is found again only by the function names
 * triggerFunction derives, so creating, replacing and dropping must all go through it.
 */
#include "pg/Trigger.h"

#include "db/DatabaseError.h"
#include "pg/Dialect.h"
#include "pg/Session.h"

namespace pg {

QString triggerFunction(const QString &trigger, const QString &event)
{
    return oracle::eventTriggerName(trigger, event).toLower();
}

// One statement of the body (or the WHEN condition) in PostgreSQL's words; a trigger has no binds.
static QString bodyText(const std::vector<db::Token> &tokens, const QString &event)
{
    const Rewritten r = rewrite(db::joinTokens(oracle::forEvent(tokens, event)));
    // A bind left after the rewrite is refused while the script is still being built, before any
    // DDL is sent; runServerScript takes only text and could not carry its value.
    if (!r.binds.isEmpty())
        throw EDatabaseError(QStringLiteral("ORA-04079: invalid trigger definition (parâmetro %1)").arg(r.binds.first()), 4079);
    return r.sql;
}

QStringList triggerStatements(const oracle::RowTrigger &trigger)
{
    QStringList out;
    const bool after = trigger.timing == QLatin1String("AFTER");
    for (const QString &event : trigger.events) {
        const QString function = triggerFunction(trigger.name, event);
        QString body;
        for (const std::vector<db::Token> &s : trigger.body)
            body += QStringLiteral("  %1;\n").arg(bodyText(s, event));
        // A BEFORE trigger hands the row on unchanged; an AFTER trigger's value is not read.
        const QString result = after ? QStringLiteral("NULL") : event == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        // The function carries its own search_path, so unqualified names in the body resolve the
        // same way whichever session fires it. Dollar quoting lets the body keep its quotes
        // undoubled.
        out << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET search_path = ora, pg_catalog, public AS "
                              "$novra_trigger$\nBEGIN\n%2  RETURN %3;\nEND\n$novra_trigger$")
                   .arg(function, body, result);
        // A PostgreSQL trigger has no schema of its own, so only the part after the last dot is
        // kept: function app.t1_ins gives trigger t1_ins.
        QString create = QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW")
                             .arg(function.section(QLatin1Char('.'), -1), trigger.timing, event, trigger.table.toLower());
        if (!trigger.when.empty())
            create += QStringLiteral(" WHEN (%1)").arg(bodyText(trigger.when, event));
        out << create + QStringLiteral(" EXECUTE FUNCTION %1()").arg(function);
    }
    return out;
}

void runTriggerDdl(Session &session, const std::vector<db::Token> &tokens)
{
    const QString dropped = oracle::droppedTrigger(tokens);
    const oracle::RowTrigger trigger = dropped.isEmpty() ? oracle::parseRowTrigger(tokens) : oracle::RowTrigger{};
    const QString name = dropped.isEmpty() ? trigger.name : dropped;
    QStringList made;
    // The events probed are not limited to those of the new text: replacing an INSERT and DELETE
    // trigger by one for INSERT alone must also drop the old DELETE function.
    for (const QString &event : oracle::triggerEvents()) {
        const QString function = triggerFunction(name, event);
        const db::ExecResult r = session.execute(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE to_regprocedure(:F) IS NOT NULL"),
                                                 {db::Param{QStringLiteral("F"), function + QStringLiteral("()")}});
        if (r.result.rows.at(0).at(0).toDouble() > 0)
            made << function;
    }
    if (!dropped.isEmpty() && made.isEmpty())
        throw EDatabaseError(QStringLiteral("ORA-04080: trigger '%1' does not exist").arg(name), 4080);
    if (dropped.isEmpty() && !made.isEmpty() && !oracle::replacesTrigger(tokens))
        throw EDatabaseError(QStringLiteral("ORA-04081: trigger '%1' already exists").arg(name), 4081);
    // One script: outside a transaction the server runs it as one, so all events change or none.
    QStringList script;
    for (const QString &function : made)
        script << QStringLiteral("DROP FUNCTION %1() CASCADE").arg(function);  // and its trigger
    if (dropped.isEmpty())
        script += triggerStatements(trigger);
    session.runServerScript(script.join(QStringLiteral(";\n")));
}

}  // namespace pg
