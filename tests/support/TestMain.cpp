// Every test executable runs with a Qt application object (offscreen) and no event loop.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A temporary folder of this process's own: tests running side by side write files of the
    // same name (slip PDFs, print batches) and must not read each other's.
    // Databases built from the DDL are shared through the machine's own temporary folder.
    if (qEnvironmentVariableIsEmpty("NOVRA_TEST_TEMPLATES"))
        qputenv("NOVRA_TEST_TEMPLATES", QDir(QDir::tempPath()).filePath(QStringLiteral("novra-test-databases")).toLocal8Bit());
    QTemporaryDir temporario;
    if (temporario.isValid())
        qputenv("TMPDIR", temporario.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
