/*
 * Parses an Oracle row trigger into its parts and writes it out as SQLite triggers, one for each
 * event, because a SQLite trigger fires on a single kind of event. parseRowTrigger accepts a
 * narrow subset of the syntax and raises ORA-04079 for the rest. sqliteTriggerStatements then
 * sends the condition and each body statement through forEvent, which settles what depends on the
 * event, and after that through the general rewrite. Separately, endsScriptStatement tells whether
 * a piece of script text already holds a whole statement, since a trigger body has semicolons of
 * its own.
 */
#include "oracle/Trigger.h"

#include "db/DatabaseError.h"
#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"

namespace oracle {

using db::Token;
using db::TokenKind;

// Callers carry on after a check as if the shape held, which is right only because this never
// returns.
[[noreturn]] static void invalid(const QString &why)
{
    throw EDatabaseError(QStringLiteral("ORA-04079: invalid trigger definition (%1)").arg(why), 4079);
}

// Gives indexes into the full list, not copies, so a range can still be cut out of that list with
// its blanks.
static std::vector<int> significantTokens(const std::vector<Token> &t)
{
    std::vector<int> out;
    for (int i = 0; i < int(t.size()); ++i)
        if (!t[size_t(i)].blank())
            out.push_back(i);
    return out;
}

bool isTriggerDefinition(const std::vector<Token> &tokens)
{
    if (firstWord(tokens) != QLatin1String("CREATE"))
        return false;
    const int k = firstWord(tokens, 1) == QLatin1String("OR") && firstWord(tokens, 2) == QLatin1String("REPLACE") ? 3 : 1;
    return firstWord(tokens, k) == QLatin1String("TRIGGER");
}

bool replacesTrigger(const std::vector<Token> &tokens)
{
    return isTriggerDefinition(tokens) && firstWord(tokens, 1) == QLatin1String("OR");
}

// The dotted name starting at significant token n: "S.N" upper case; n is left after it.
static QString nameFrom(const std::vector<Token> &t, const std::vector<int> &sig, size_t &n)
{
    QString name;
    for (;;) {
        if (n >= sig.size())
            break;
        const Token &k = t[size_t(sig[n])];
        if (k.kind == TokenKind::Word)
            name += k.text;
        else if (k.kind == TokenKind::QuotedName)
            name += k.text.mid(1, k.text.size() - 2);
        else
            break;
        ++n;
        if (n >= sig.size() || !t[size_t(sig[n])].sym("."))
            break;
        name += QLatin1Char('.');
        ++n;
    }
    // Quoted parts are folded as well: "app"."trg" and app.trg both give APP.TRG. When no name
    // starts at n the result is empty, which the callers test for.
    return name.toUpper();
}

// An empty result means the statement is not a DROP TRIGGER; one without a name raises the error
// instead, so the two cases stay apart.
QString droppedTrigger(const std::vector<Token> &tokens)
{
    if (firstWord(tokens) != QLatin1String("DROP") || firstWord(tokens, 1) != QLatin1String("TRIGGER"))
        return QString();
    const std::vector<int> sig = significantTokens(tokens);
    size_t n = 2;
    const QString name = nameFrom(tokens, sig, n);
    if (name.isEmpty())
        invalid(QStringLiteral("sem nome"));
    return name;
}

// The order matters: eventTriggerName pairs its suffixes with these by index, and parseRowTrigger
// sorts a trigger's events by it.
const QStringList &triggerEvents()
{
    static const QStringList events{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    return events;
}

// APP.TRG with UPDATE gives APP.TRG_UPD. The event must be one of triggerEvents, in upper case, or
// there is no index for its suffix.
QString eventTriggerName(const QString &trigger, const QString &event)
{
    static const QStringList suffix{QStringLiteral("_INS"), QStringLiteral("_UPD"), QStringLiteral("_DEL")};
    return trigger + suffix.at(triggerEvents().indexOf(event));
}

// BEGIN and CASE open a group that END closes.
static int depthChange(const Token &k)
{
    if (k.is("BEGIN") || k.is("CASE"))
        return 1;
    if (k.is("END"))
        return -1;
    return 0;
}

RowTrigger parseRowTrigger(const std::vector<Token> &t)
{
    const std::vector<int> sig = significantTokens(t);
    // Past the end this gives a blank token that matches no keyword, so a definition cut short
    // fails the next check instead of reading out of range.
    auto at = [&](size_t n) -> const Token & {
        static const Token none{TokenKind::Space, QString()};
        return n < sig.size() ? t[size_t(sig[n])] : none;
    };
    RowTrigger r;
    // CREATE TRIGGER takes two significant tokens, CREATE OR REPLACE TRIGGER four; the name comes
    // next.
    size_t n = replacesTrigger(t) ? 4 : 2;
    r.name = nameFrom(t, sig, n);
    if (r.name.isEmpty() || !r.name.contains(QLatin1Char('.')))
        invalid(QStringLiteral("o nome deve ser ESQUEMA.NOME"));
    if (at(n).is("BEFORE") || at(n).is("AFTER"))
        r.timing = at(n++).text.toUpper();
    else
        invalid(QStringLiteral("BEFORE ou AFTER esperado"));
    for (;;) {
        const QString event = at(n).text.toUpper();
        if (at(n).kind != TokenKind::Word || !triggerEvents().contains(event))
            invalid(QStringLiteral("INSERT, UPDATE ou DELETE esperado"));
        if (r.events.contains(event))
            invalid(QStringLiteral("evento repetido"));
        r.events << event;
        ++n;
        if (!at(n).is("OR"))
            break;
        ++n;
    }
    // Puts the events in one fixed order, so DELETE OR INSERT and INSERT OR DELETE both end as
    // INSERT, DELETE.
    QStringList ordered;
    for (const QString &e : triggerEvents())
        if (r.events.contains(e))
            ordered << e;
    r.events = ordered;
    if (!at(n++).is("ON"))
        invalid(QStringLiteral("ON esperado"));
    r.table = nameFrom(t, sig, n);
    if (r.table.isEmpty())
        invalid(QStringLiteral("tabela esperada"));
    if (!at(n).is("FOR") || !at(n + 1).is("EACH") || !at(n + 2).is("ROW"))
        invalid(QStringLiteral("só gatilhos FOR EACH ROW"));
    n += 3;
    if (at(n).is("WHEN")) {
        ++n;
        if (!at(n).sym("("))
            invalid(QStringLiteral("WHEN (condição)"));
        // Here close is an index into the full list, like sig[n], and the copy below takes what
        // lies between the two parentheses.
        const int close = matchForward(t, sig[n], "(", ")", false);
        if (close < 0)
            invalid(QStringLiteral("WHEN (condição)"));
        r.when.assign(t.begin() + sig[n] + 1, t.begin() + close);
        // The condition names the rows without the colon of the body.
        for (size_t i = 0; i + 1 < r.when.size(); ++i)
            if ((r.when[i].is("NEW") || r.when[i].is("OLD")) && r.when[i + 1].sym("."))
                r.when[i] = Token{TokenKind::Bind, QLatin1Char(':') + r.when[i].text};
        // Brings the cursor back to significant tokens, at the first one after the closing
        // parenthesis.
        while (n < sig.size() && sig[n] <= close)
            ++n;
    }
    if (!at(n).is("BEGIN"))
        invalid(QStringLiteral("BEGIN esperado"));
    // The body: statements up to the END that closes BEGIN.
    int depth = 0, parens = 0;
    std::vector<Token> statement;
    // An index into sig, since the checks after the loop walk significant tokens; the value
    // sig.size() means no closing END was found.
    size_t end = sig.size();
    for (int i = sig[n] + 1; i < int(t.size()); ++i) {
        const Token &k = t[size_t(i)];
        if (k.sym("("))
            ++parens;
        else if (k.sym(")"))
            --parens;
        depth += depthChange(k);
        // The trigger's own BEGIN is not counted, as the loop starts after it. Its END therefore
        // takes depth from 0 to -1, while the END of a CASE only goes from 1 back to 0.
        if (depth < 0) {
            for (size_t s = 0; s < sig.size(); ++s)
                if (sig[s] == i)
                    end = s;
            break;
        }
        // A semicolon inside a nested group or parentheses stays part of the statement. An empty
        // statement between two semicolons is dropped.
        if (depth == 0 && parens == 0 && k.sym(";")) {
            if (!firstWord(statement).isEmpty())
                r.body.push_back(statement);
            statement.clear();
            continue;
        }
        statement.push_back(k);
    }
    if (end == sig.size())
        invalid(QStringLiteral("END esperado"));
    if (!firstWord(statement).isEmpty())
        invalid(QStringLiteral("\";\" esperado antes de END"));
    size_t after = end + 1;
    // END may repeat the trigger's name without its schema, in either case: APP.TRG can close with
    // "END trg".
    if (at(after).kind == TokenKind::Word && at(after).text.compare(r.name.section(QLatin1Char('.'), -1), Qt::CaseInsensitive) == 0)
        ++after;
    if (at(after).sym(";"))
        ++after;
    if (after < sig.size())
        invalid(QStringLiteral("texto depois de END"));
    if (r.body.empty())
        invalid(QStringLiteral("corpo vazio"));
    // A nested BEGIN block was kept as one statement by the split above, so its first word gets it
    // refused here.
    for (const std::vector<Token> &s : r.body) {
        const QString w = firstWord(s);
        if (w != QLatin1String("INSERT") && w != QLatin1String("UPDATE") && w != QLatin1String("DELETE"))
            invalid(QStringLiteral("o corpo só tem INSERT, UPDATE e DELETE, não %1").arg(w));
        for (const Token &k : s)
            if (k.sym(":="))
                invalid(QStringLiteral("atribuição"));
    }
    return r;
}

// SQLite has no OLD row on INSERT and no NEW row on DELETE, so a reference to the absent row
// becomes NULL; otherwise :NEW.ID becomes NEW.ID. Any other bind is refused.
std::vector<Token> forEvent(const std::vector<Token> &tokens, const QString &event)
{
    const bool hasNew = event != QLatin1String("DELETE"), hasOld = event != QLatin1String("INSERT");
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &k = tokens[i];
        if (k.kind == TokenKind::Bind) {
            const QString row = k.text.mid(1).toUpper();
            if (row != QLatin1String("NEW") && row != QLatin1String("OLD"))
                invalid(QStringLiteral("parâmetro %1 num gatilho").arg(k.text));
            // The bind, the dot and the column must be adjacent tokens: ":NEW . ID" with blanks is
            // refused, and so is a quoted column name.
            if (i + 2 >= tokens.size() || !tokens[i + 1].sym(".") || tokens[i + 2].kind != TokenKind::Word)
                invalid(QStringLiteral("%1.coluna esperado").arg(k.text));
            if (row == QLatin1String("NEW") ? hasNew : hasOld) {
                out.push_back(Token{TokenKind::Word, row});
                out.push_back(tokens[i + 1]);
                out.push_back(tokens[i + 2]);
            } else {
                out.push_back(Token{TokenKind::Word, QStringLiteral("NULL")});
            }
            i += 2;
            continue;
        }
        if (k.is("INSERTING") || k.is("UPDATING") || k.is("DELETING")) {
            // Five letters are what event and predicate share: UPDATING starts with UPDAT but not
            // with UPDATE. For an UPDATE trigger, UPDATING turns into (1 = 1) and DELETING into (1
            // = 0).
            const bool yes = k.text.toUpper().startsWith(event.left(5));
            for (const QString &s : {QStringLiteral("("), QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("="), QStringLiteral(" "),
                                     yes ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral(")")})
                out.push_back(Token{s == QLatin1String(" ") ? TokenKind::Space
                                    : s.at(0).isDigit()     ? TokenKind::Number
                                                            : TokenKind::Symbol,
                                    s});
            continue;
        }
        out.push_back(k);
    }
    return out;
}

bool endsScriptStatement(const QString &statement)
{
    // A cheap way out that spares tokenizing ordinary statements; a text that merely mentions the
    // word goes on to the real test.
    if (!statement.contains(QLatin1String("TRIGGER"), Qt::CaseInsensitive))
        return true;
    const std::vector<Token> t = db::tokenize(statement);
    if (!isTriggerDefinition(t))
        return true;
    int depth = 0;
    bool begun = false;
    for (const Token &k : t) {
        depth += depthChange(k);
        begun = begun || k.is("BEGIN");
    }
    // Depth is also 0 before the body starts, so BEGIN must have been seen. "... BEGIN DELETE FROM
    // T;" stands at depth 1 and is not finished; adding "END;" brings it to 0 and ends it.
    return begun && depth <= 0;
}

// INSERT OR UPDATE on APP.TRG gives two statements, for APP.TRG_INS and APP.TRG_UPD, each with the
// whole condition and body.
QStringList sqliteTriggerStatements(const RowTrigger &trigger)
{
    QStringList out;
    for (const QString &event : trigger.events) {
        QString sql = QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW")
                          .arg(db::quotedName(eventTriggerName(trigger.name, event)), trigger.timing, event, db::quotedName(trigger.table));
        // forEvent has to run before rewriteTokens, so that the general rewrite meets NEW.ID or
        // NULL and no binds.
        if (!trigger.when.empty())
            sql += QStringLiteral(" WHEN (%1)").arg(joinTokens(rewriteTokens(forEvent(trigger.when, event))));
        sql += QStringLiteral(" BEGIN ");
        for (const std::vector<Token> &s : trigger.body)
            sql += joinTokens(rewriteTokens(forEvent(s, event))) + QStringLiteral("; ");
        sql += QStringLiteral("END");
        out << sql;
    }
    return out;
}

}  // namespace oracle
