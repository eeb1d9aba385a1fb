// The databases a test copies are built once per build, not once per test program: the
// fingerprint of a template names the libraries that build it, which every program of one build
// folder loads, and never the program itself.
#include "Server.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(TemplateSharing, TheBuildersFilesAreTheSharedLibrariesNotTheProgram)
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QStringList files = server::builderFiles();
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    for (const QString &f : files) {
        EXPECT_TRUE(QFileInfo(f).isAbsolute() && QFileInfo::exists(f)) << f.toStdString();
        EXPECT_NE(f, program);
    }
    EXPECT_EQ(QFileInfo(files.at(0)).fileName(), QStringLiteral("libnovra_server.so"));
    EXPECT_EQ(QFileInfo(files.at(1)).fileName(), QStringLiteral("libnovra_platform.so"));
}

TEST(TemplateSharing, TheDemosTemplateIsNotTheSchemasAndEachIsStable)
{
    EXPECT_NE(server::buildFingerprint(false), server::buildFingerprint(true));
    EXPECT_EQ(server::buildFingerprint(false), server::buildFingerprint(false));
}

}  // namespace
