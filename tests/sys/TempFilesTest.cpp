// The session's private folder of temporary files: its own, unreadable by others, gone at the end.
#include "sys/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(TempFiles, SessionFolderIsPrivateAndStaysTheSame)
{
    const QString dir = sys::privateTempDir();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type and keeps the permission bits: all rights for the owner, none
    // for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(QFileInfo(dir).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_NE(QFileInfo(dir).absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // A second call must not make another folder, or paths handed out earlier would point
    // elsewhere.
    EXPECT_EQ(sys::privateTempDir(), dir);
    EXPECT_EQ(sys::privateTempPath(QStringLiteral("Merge.pdf")), dir + QStringLiteral("/Merge.pdf"));
}

// Run again as a child process: it makes its folder, writes a file there and ends normally.
TEST(TempFiles, ChildWritesItsFolder)
{
    // The variable both marks the child process and carries the path of its report, so an ordinary
    // run of the suite skips this test.
    if (qEnvironmentVariableIsEmpty("NOVRA_TEMPFILES_CHILD"))
        GTEST_SKIP() << "run by SessionFolderIsRemovedWhenTheProgramEnds";
    QFile f(sys::privateTempPath(QStringLiteral("Merge.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    QFile out(qEnvironmentVariable("NOVRA_TEMPFILES_CHILD"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The report lies outside the child's folder, which should be gone by the time the parent
    // reads it.
    out.write(QFile::encodeName(sys::privateTempDir()));
}

TEST(TempFiles, SessionFolderIsRemovedWhenTheProgramEndsAndSessionsDoNotShareIt)
{
    const QString report = sys::privateTempPath(QStringLiteral("child.txt"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NOVRA_TEMPFILES_CHILD"), report);
    child.setProcessEnvironment(env);
    // The filter limits the child to the one test. Without it the child would run this test as
    // well and start a child of its own, without end.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TempFiles.ChildWritesItsFolder")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    QFile in(report);
    // A child that skipped its test also exits with 0 but writes no report, so opening it proves
    // the test body ran.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString childDir = QFile::decodeName(in.readAll());
    // An empty path would pass both checks below without showing anything.
    ASSERT_FALSE(childDir.isEmpty());
    EXPECT_NE(childDir, sys::privateTempDir());
    EXPECT_FALSE(QFileInfo::exists(childDir)) << childDir.toStdString();
}

}  // namespace
