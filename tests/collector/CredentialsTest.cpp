/*
 * Tests the parser and file reader for unit root passwords and the broker password. The text is
 * made of name=value lines, where a root@address entry comes before the common root entry and
 * comment and blank lines are skipped. A file is refused unless only its owner may read it. Each
 * error must name the problem without echoing any secret text.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "collector/Credentials.h"
#include "tests/support/TempFolders.h"

namespace {

// Returns the path only when the write and the permission change both succeed, otherwise an empty
// string, so a test can assert that the file really carries the permissions it checks.
QString writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return {};
    file.close();
    return file.setPermissions(permissions) ? path : QString();
}

TEST(Credentials, AUnitsOwnPasswordComesBeforeTheCommonOne) {
    QString error;
    const std::optional<collector::Credentials> read = collector::Credentials::parse(
        "# units and broker\n\nroot = common\nroot@127.0.0.2=own = with equals\nmqtt=broker\n",
        &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->rootPassword("127.0.0.2"), "own = with equals");
    EXPECT_EQ(read->rootPassword("127.0.0.3"), "common");
    EXPECT_EQ(read->brokerPassword(), "broker");
}

TEST(Credentials, ALineWithoutANameIsRefusedWithoutShowingIt) {
    QString error;
    // The second line has no '='; the error must point at that line by its number and must not
    // contain any of the line's text.
    EXPECT_FALSE(collector::Credentials::parse("root=a\nsecret-without-name\n", &error));
    EXPECT_TRUE(error.contains("2行目"));
    EXPECT_FALSE(error.contains("secret"));
}

TEST(Credentials, OnlyAFileNobodyElseMayReadIsUsed) {
    testsupport::TempFolders folders;
    const QString path = folders.root() + "/credentials";
    QString error;

    // The group and other read bits make readCredentials refuse the file; the message carries the
    // chmod 600 hint but never the password.
    ASSERT_FALSE(
        writeFile(path, "root=pw\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
            .isEmpty());
    EXPECT_FALSE(collector::readCredentials(path, &error));
    EXPECT_TRUE(error.contains("chmod 600")) << error.toStdString();
    EXPECT_FALSE(error.contains("pw"));

    ASSERT_FALSE(writeFile(path, "root=pw\n", QFile::ReadOwner | QFile::WriteOwner).isEmpty());
    const std::optional<collector::Credentials> read = collector::readCredentials(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->rootPassword("127.0.0.2"), "pw");

    // A path that does not exist is refused with a message of its own.
    EXPECT_FALSE(collector::readCredentials(folders.root() + "/none", &error));
    EXPECT_TRUE(error.contains("ありません"));
}

}  // namespace
