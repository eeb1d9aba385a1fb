// Every test executable runs with a Qt application object (offscreen) and no event loop.
#include "CaseIsolation.h"
#include "NoSyncVfs.h"
#include "PgServer.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

// The tests known not to pass on PostgreSQL, each with its reason (tests/pg/known-on-postgres.txt).
static QMap<QString, QString> knownOnPostgres()
{
    QMap<QString, QString> known;
    QFile f(testFixturePath(QStringLiteral("pg/known-on-postgres.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return known;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int space = int(line.indexOf(QRegularExpression(QStringLiteral("\\s"))));
        known.insert(space < 0 ? line : line.left(space), space < 0 ? QString() : line.mid(space).trimmed());
    }
    return known;
}

// On PostgreSQL the known tests are filtered out; a run of one of them alone says it is skipped
// and why.
static void leaveOutKnownOnPostgres()
{
    const QMap<QString, QString> known = knownOnPostgres();
    const std::string filter = GTEST_FLAG_GET(filter);
    const QString only = QString::fromStdString(filter);
    // The line ctest takes for a skipped test.
    if (known.contains(only))
        printf("[  SKIPPED ] %s: known on PostgreSQL: %s\n", qPrintable(only), qPrintable(known.value(only)));
    if (known.isEmpty())
        return;
    const QString names = known.keys().join(QLatin1Char(':'));
    GTEST_FLAG_SET(filter, filter + (only.contains(QLatin1Char('-')) ? ":" : "-") + names.toStdString());
}

// NOVRA_TEST_RESULTS names a folder for each process's results (GoogleTest's JSON, one file per
// program and share), from which scripts/test lists the slowest cases.
static void writeResults()
{
    const QString folder = qEnvironmentVariable("NOVRA_TEST_RESULTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString share = qEnvironmentVariable("GTEST_SHARD_INDEX", QStringLiteral("0"));
    const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.json").arg(program, share));
    GTEST_FLAG_SET(output, "json:" + file.toStdString());
}

int main(int argc, char **argv)
{
    installNoSyncVfs();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A temporary folder of this process's own: tests running side by side write files of the
    // same name (slip PDFs, print batches) and must not read each other's.
    TestDatabase::shareTemplates();
    QTemporaryDir temporario;
    if (temporario.isValid())
        qputenv("TMPDIR", temporario.path().toLocal8Bit());
    // The offscreen screen has the size the module is made for (1366 x 768), as the host's has:
    // windows fit it as they fit a desktop's.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && temporario.isValid()) {
        QFile tela(temporario.filePath(QStringLiteral("tela.json")));
        if (tela.open(QIODevice::WriteOnly)) {
            tela.write(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
            tela.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela.fileName()));
        }
    }
    QApplication app(argc, argv);
    writeResults();  // before the flags are read: --gtest_output on the command line wins
    ::testing::InitGoogleTest(&argc, argv);
    if (PgTestDatabase::selected())
        leaveOutKnownOnPostgres();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation);
    return RUN_ALL_TESTS();
}
