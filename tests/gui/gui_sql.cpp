// The module's SQL on the database of a settings file, over the host's own session (its login,
// application role and dialect), whichever server holds the database; the GUI cases read and
// check what the screens wrote through it.
//   gui_sql --settings FILE SQL
// SQL is one statement or several ended by ";" (a BEGIN ... END block is one), run in one
// transaction and committed. Rows go to standard output, one a line, their values joined by "|"
// (NULL empty, a whole number without decimals). An error goes to standard error with status 1,
// and nothing of the statements is kept.
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"
#include "sys/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

static QString texto(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// The statements of a text: split at each ";", but a block whole.
static QStringList statements(const QString &sql)
{
    const std::vector<db::Token> tokens = db::tokenize(sql);
    for (const db::Token &t : tokens) {
        if (t.blank())
            continue;
        if (t.is("BEGIN") || t.is("DECLARE"))
            return {sql.trimmed()};
        break;
    }
    QStringList out;
    std::vector<db::Token> current;
    auto flush = [&] {
        const QString text = db::joinTokens(current).trimmed();
        if (!text.isEmpty())
            out << text;
        current.clear();
    };
    for (const db::Token &t : tokens) {
        if (t.sym(";"))
            flush();
        else
            current.push_back(t);
    }
    flush();
    return out;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The server routines answer the statement's calls, as they do for the host.
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QCommandLineParser parser;
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file."), QStringLiteral("file"));
    parser.addOption(settings);
    parser.addPositionalArgument(QStringLiteral("sql"), QStringLiteral("One statement."));
    parser.process(app);
    if (!parser.isSet(settings) || parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: gui_sql --settings FILE SQL\n");
        return 2;
    }
    sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());
    try {
        HostSession host(HostConfig::fromSettings());
        db::Connection &c = host.database().connection();
        QStringList lines;
        c.startTransaction();
        try {
            for (const QString &sql : statements(parser.positionalArguments().at(0))) {
                const db::ExecResult r = c.execute(sql, {});
                for (const auto &row : r.result.rows) {
                    QStringList values;
                    for (const QVariant &v : row)
                        values << texto(v);
                    lines << values.join(QLatin1Char('|'));
                }
            }
            c.commit();
        } catch (...) {
            c.rollback();
            throw;
        }
        for (const QString &line : lines)
            std::printf("%s\n", line.toUtf8().constData());
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_sql: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gui_sql: %s\n", e.what());
        return 1;
    }
}
