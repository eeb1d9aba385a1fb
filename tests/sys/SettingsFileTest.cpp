// The settings file holds the installation's passwords: made readable by its owner only, and a
// key written in place keeps the file's comments and other sections.
#include "sys/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the settings module at files in a temporary folder for the length of a test. The path is
// shared by the whole process, so the one in use before is put back afterwards.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the assertion, because TearDown runs even when SetUp fails and would
        // otherwise set an empty path.
        saved = sys::settingsFile();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { sys::setSettingsFile(saved); }
    QString text(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Qt reports the current user's rights beside the owner's, so a file of mode 0600 read back by
    // its owner shows all four flags.
    static constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QString saved;
    QTemporaryDir dir;
};

TEST_F(SettingsFile, ANewFileIsTheOwnersOnly)
{
    // Way 0 creates the file through setSetting, way 1 through writeSettingLine. Each has its own
    // file name, so neither can inherit the mode the other gave.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        const QString file = dir.filePath(QStringLiteral("novo%1.ini").arg(way));
        sys::setSettingsFile(file);
        if (way == 0)
            sys::setSetting(QStringLiteral("database/role_password"), QStringLiteral("X1"));
        else
            sys::writeSettingLine(QStringLiteral("database/role_password"), QStringLiteral("X1"));
        EXPECT_EQ(QFile::permissions(file), kOwner);
        EXPECT_EQ(sys::setting(QStringLiteral("database/role_password")).toString(), QStringLiteral("X1"));
    }
}

TEST_F(SettingsFile, AKeyWrittenInPlaceKeepsCommentsAndTheFilesMode)
{
    const QString file = dir.filePath(QStringLiteral("novra.ini"));
    // The key role_password stands in both sections, with the wrong one first, so a write that
    // looked at the key's name alone would change the [connection] line.
    const QString before = QStringLiteral("; the site's notes\n[connection]\nrole_password=not-this-one\nserver_name=novra.db\n"
                                          "[database]\n; Password of the role.\nrole_password=\nlinks=\n");
    {
        // The inner scope closes the file, so its text is on disk before the settings module opens
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before.toUtf8());
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    sys::setSettingsFile(file);
    sys::writeSettingLine(QStringLiteral("database/role_password"), QStringLiteral("ABC123"));
    QString expected = before;
    expected.replace(QStringLiteral("role.\nrole_password=\n"), QStringLiteral("role.\nrole_password=ABC123\n"));
    EXPECT_EQ(text(file), expected);
    EXPECT_TRUE(QFile::permissions(file) & QFile::ReadGroup);  // a site's own choice stays

    // A key the section lacks goes under its header; a section the file lacks goes at the end.
    sys::writeSettingLine(QStringLiteral("database/nova"), QStringLiteral("1"));
    sys::writeSettingLine(QStringLiteral("seguranca/chave"), QStringLiteral("2"));
    // The new key is expected right below the header, ahead of the comment and the older keys. The
    // expected text still holds ABC123, so the comparison also shows that the later writes kept
    // the first one.
    expected.replace(QStringLiteral("[database]\n"), QStringLiteral("[database]\nnova=1\n"));
    expected += QStringLiteral("[seguranca]\nchave=2\n");
    EXPECT_EQ(text(file), expected);
}

}  // namespace
