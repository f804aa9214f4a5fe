#include "analog/core/CsvFileOutput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Folder texts come as picked (no separator at the end) or as the default folders store them
// (with one); both name the same folder.
TEST(CsvFileOutputTest, FolderWithOrWithoutSeparatorAtTheEnd) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("出力"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString expectedPath = folder + QStringLiteral("/[x]ログ.csv");
    for (const QString& text : {folder, folder + u'/'}) {
        QFile::remove(expectedPath);
        const analog::CsvFileResult result =
            analog::writeNewCsvFile(text, QStringLiteral("[x]ログ"), "a,b\r\n");
        ASSERT_TRUE(result.status.ok()) << result.status.error().toStdString();
        EXPECT_EQ(result.path, expectedPath) << text.toStdString();
        QFile file(expectedPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << text.toStdString();
        EXPECT_EQ(file.readAll(), "a,b\r\n");
    }
}

}  // namespace
