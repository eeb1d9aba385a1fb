/*
 * Runs SQL with named binds and interprets simple anonymous PL/SQL blocks statement by statement.
 * runBlock() tokenizes the text, strips BEGIN and END, splits at the semicolons and treats each
 * piece as a transaction command, a bind assignment, a call of a registered routine or, failing
 * those, plain SQL for execute(). The statements share one working list of binds, so a value set
 * by one is seen by the next and also returned in outParams. Bind names are kept in upper case
 * throughout, because they are looked up by exact comparison.
 */
#include "oracle/Session.h"

#include "db/DatabaseError.h"
#include "oracle/Registry.h"

namespace oracle {

// The key of the package state naming the database link a routine runs over (the embedded
// server's links read it).
static const QString kLinkState = QStringLiteral("ORA_LINK");

Session::~Session() = default;

db::ExecResult Session::exec(const QString &sql, const QVariantMap &binds)
{
    db::ParamList params;
    for (auto it = binds.begin(); it != binds.end(); ++it)
        params.push_back(db::Param{it.key().toUpper(), it.value()});
    return execute(sql, params);
}

QVariant Session::scalar(const QString &sql, const QVariantMap &binds)
{
    const db::ExecResult r = exec(sql, binds);
    // No row gives an invalid QVariant, which a caller cannot tell from a Null value by isNull()
    // alone.
    if (r.result.rows.empty() || r.result.rows[0].empty())
        return QVariant();
    return r.result.rows[0][0];
}

bool Session::isBlock(const std::vector<Token> &tokens)
{
    const QString first = firstWord(tokens);
    if (first == QLatin1String("BEGIN") || first == QLatin1String("DECLARE"))
        return true;
    // A bare assignment such as ":N := PKG.F(1)" counts as a block too: its first significant
    // token is a bind and its second is ":=".
    const int at = significant(tokens, 0);
    return at >= 0 && tokens[size_t(at)].kind == TokenKind::Bind && firstWord(tokens, 1) == QLatin1String(":=");
}

// ---- anonymous blocks --------------------------------------------------------------------------

static std::vector<std::vector<Token>> splitTopLevel(const std::vector<Token> &t, size_t from, size_t to, const char *separator)
{
    // Starting with one part means the result is never empty: "F()" yields a single empty
    // argument, which callers skip. Separators inside parentheses stay, so "G(1, 2), 3" splits
    // into "G(1, 2)" and "3".
    std::vector<std::vector<Token>> parts(1);
    int depth = 0;
    for (size_t i = from; i < to; ++i) {
        const Token &tok = t[i];
        if (tok.sym("("))
            ++depth;
        else if (tok.sym(")"))
            --depth;
        if (depth == 0 && tok.sym(separator)) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(tok);
    }
    return parts;
}

static std::vector<Token> trimmed(const std::vector<Token> &t)
{
    size_t b = 0, e = t.size();
    while (b < e && t[b].blank())
        ++b;
    while (e > b && t[e - 1].blank())
        --e;
    return std::vector<Token>(t.begin() + long(b), t.begin() + long(e));
}

db::ExecResult Session::runBlock(const QString &sql, const db::ParamList &inParams)
{
    std::vector<Token> t = trimmed(tokenize(sql));
    db::ParamList params = inParams;
    db::ExecResult result;
    auto paramValue = [&](const QString &name) -> QVariant {
        for (const db::Param &p : params)
            if (p.name == name)
                return p.value;
        return QVariant();
    };
    // Writes to both places: outParams for the caller, params for the statements still to run. A
    // bind the caller did not pass is added.
    auto setParam = [&](const QString &name, const QVariant &v) {
        result.outParams.insert(name, v);
        for (db::Param &p : params)
            if (p.name == name) {
                p.value = v;
                return;
            }
        params.push_back(db::Param{name, v, true});
    };

    size_t from = 0, to = t.size();
    if (!t.empty() && t[0].is("DECLARE"))
        throw EDatabaseError(QStringLiteral("ORA-06550: blocos com DECLARE não são suportados por este servidor"), 6550);
    if (!t.empty() && t[0].is("BEGIN")) {
        from = 1;
        // Drop the trailing "END;" / "END".
        size_t e = t.size();
        // "BEGIN A; END;" loses its last semicolon, then END, leaving "A;". The empty piece after
        // that semicolon is skipped in the main loop.
        while (e > from && (t[e - 1].blank() || t[e - 1].sym(";")))
            --e;
        if (e > from && t[e - 1].is("END"))
            --e;
        to = e;
    }

    auto evaluate = [&](const std::vector<Token> &expr) -> QVariant {
        const std::vector<Token> e = trimmed(expr);
        if (e.size() == 1 && e[0].kind == TokenKind::Bind)
            return paramValue(e[0].text.mid(1).toUpper());
        if (e.size() == 1 && e[0].kind == TokenKind::Number)
            return e[0].text.toDouble();
        // The quotes are cut off and doubled ones halved: 'it''s' gives it's. The empty text has
        // size 2 and is left to the SELECT, since here it would become an empty string instead of
        // Oracle's Null.
        if (e.size() == 1 && e[0].kind == TokenKind::String && e[0].text.size() > 2)
            return e[0].text.mid(1, e[0].text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        const db::ExecResult r = execute(QStringLiteral("SELECT ") + joinTokens(e) + QStringLiteral(" FROM DUAL"), params);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    };

    // name(args) or name: a call of a registered routine; nullptr when it is not one.
    auto callRoutine = [&](const std::vector<Token> &stmt, bool &isCall) -> QVariant {
        // Whether a routine ran is reported apart from its value, because a routine may well
        // return Null.
        isCall = false;
        std::vector<Token> s = trimmed(stmt);
        QString name;
        size_t i = 0;
        while (i < s.size() && (s[i].kind == TokenKind::Word || s[i].sym("."))) {
            name += s[i].text;
            ++i;
        }
        QString link;
        if (i + 1 < s.size() && s[i].sym("@") && s[i + 1].kind == TokenKind::Word) {
            link = s[i + 1].text.toUpper();
            i += 2;
        }
        while (i < s.size() && s[i].blank())
            ++i;
        // After the name may come only "(" or the end. "UPDATE T SET ..." stops at T and so goes
        // on to execute() as SQL.
        if (name.isEmpty() || (i < s.size() && !s[i].sym("(")))
            return QVariant();
        const RoutineDef *r = findRoutine(name);
        if (!r)
            return QVariant();
        isCall = true;
        Args args;
        if (i < s.size()) {
            // Arguments between the outer parentheses.
            size_t close = s.size() - 1;
            while (close > i && !s[close].sym(")"))
                --close;
            for (const auto &raw : splitTopLevel(s, i + 1, close, ",")) {
                std::vector<Token> a = trimmed(raw);
                if (a.empty())
                    continue;
                Arg arg;
                // Named notation: "P_ID => :ID" gives the name P_ID and leaves :ID as the value to
                // evaluate.
                if (a.size() >= 3 && a[0].kind == TokenKind::Word) {
                    size_t j = 1;
                    while (j < a.size() && a[j].blank())
                        ++j;
                    if (j < a.size() && a[j].sym("=>")) {
                        arg.name = a[0].text.toUpper();
                        a = trimmed(std::vector<Token>(a.begin() + long(j) + 1, a.end()));
                    }
                }
                // Only an argument that is a bare bind can receive a value back; ":N + 1" has
                // nowhere to store one.
                if (a.size() == 1 && a[0].kind == TokenKind::Bind)
                    arg.bind = a[0].text.mid(1).toUpper();
                arg.value = evaluate(a);
                args.items.push_back(arg);
            }
        }
        QVariant value;
        if (link.isEmpty()) {
            value = r->body(*this, args);
        } else {
            // The link holds just for this call. The former value returns on both paths, so a
            // nested call over another link does not change the outer one's, and an exception
            // leaves no link behind.
            const QVariant before = m_state.value(kLinkState);
            m_state.insert(kLinkState, link);
            try {
                value = r->body(*this, args);
            } catch (...) {
                m_state.insert(kLinkState, before);
                throw;
            }
            m_state.insert(kLinkState, before);
        }
        // Copied back after the body has run, whether or not a value changed. If one bind is
        // passed twice, the later argument wins.
        for (const Arg &a : args.items)
            if (!a.bind.isEmpty())
                setParam(a.bind, a.value);
        return value;
    };

    for (const auto &raw : splitTopLevel(t, from, to, ";")) {
        const std::vector<Token> stmt = trimmed(raw);
        if (stmt.empty())
            continue;
        if (stmt[0].is("NULL") && stmt.size() == 1)
            continue;
        if (stmt[0].is("COMMIT")) {
            commit();
            continue;
        }
        if (stmt[0].is("ROLLBACK")) {
            rollback();
            continue;
        }
        if (stmt[0].kind == TokenKind::Bind) {
            size_t j = 1;
            while (j < stmt.size() && stmt[j].blank())
                ++j;
            if (j < stmt.size() && stmt[j].sym(":=")) {
                const std::vector<Token> rhs(stmt.begin() + long(j) + 1, stmt.end());
                bool isCall = false;
                // A routine is tried first, so that its bind arguments are written back; anything
                // else is an expression. With :X at 4, ":X := :X + 1" goes through SELECT and sets
                // 5. The target is set last, so it ends with the returned value even when it was
                // also an argument.
                QVariant v = callRoutine(rhs, isCall);
                if (!isCall)
                    v = evaluate(rhs);
                setParam(stmt[0].text.mid(1).toUpper(), v);
                continue;
            }
        }
        bool isCall = false;
        callRoutine(stmt, isCall);
        if (isCall)
            continue;
        // Rows of a query are dropped and only the counts add up: updates of 3 and 2 rows report
        // 5. Routine calls add nothing to the total.
        const db::ExecResult r = execute(joinTokens(stmt), params);
        result.rowsAffected += r.rowsAffected;
    }
    return result;
}

}  // namespace oracle
