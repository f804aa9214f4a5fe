#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "csvout/CsvFileOutput.h"

namespace {

using csvout::writeNewCsvFile;

// Every entry of the folder, hidden ones included, so a left-over temporary file shows.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CsvFileOutputTest, TakenNamesGetANumberAndEarlierFilesStay) {
    QTemporaryDir dir;
    const QString base = QStringLiteral("[2015年01月31日17時30分05秒作成]ログ_実績_入力0");
    for (const QByteArray& bytes :
         {QByteArray("one\r\n"), QByteArray("two\r\n"), QByteArray("three\r\n")}) {
        const auto result = writeNewCsvFile(dir.path(), base, bytes);
        ASSERT_TRUE(result.status.ok()) << result.status.error().toStdString();
        EXPECT_EQ(read(result.path), bytes);
    }
    EXPECT_EQ(entries(dir.path()),
              QStringList({base + " (2).csv", base + " (3).csv", base + ".csv"}));
    EXPECT_EQ(read(dir.path() + "/" + base + ".csv"), "one\r\n");
    EXPECT_EQ(read(dir.path() + "/" + base + " (3).csv"), "three\r\n");
}

TEST(CsvFileOutputTest, AForeignFileUnderTheNameIsNeverReplaced) {
    QTemporaryDir dir;
    QFile foreign(dir.path() + QStringLiteral("/a.csv"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("keep");
    foreign.close();
    const auto result =
        writeNewCsvFile(dir.path() + QStringLiteral("/"), QStringLiteral("a"), "new");
    ASSERT_TRUE(result.status.ok());
    EXPECT_EQ(result.fileName, QStringLiteral("a (2).csv"));
    EXPECT_EQ(read(dir.path() + QStringLiteral("/a.csv")), "keep");
    EXPECT_EQ(read(dir.path() + QStringLiteral("/a (2).csv")), "new");
    EXPECT_EQ(csvout::csvStatusText(result), QStringLiteral("\"a (2).csv\"を出力しました"));
}

TEST(CsvFileOutputTest, AMissingFolderIsReportedWithPathAndNothingIsLeft) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/missing");
    const auto result = writeNewCsvFile(folder, QStringLiteral("a"), "x");
    ASSERT_FALSE(result.status.ok());
    EXPECT_TRUE(csvout::csvStatusText(result).startsWith(
        QStringLiteral("\"%1/a.csv\"を出力できませんでした: ").arg(folder)))
        << result.status.error().toStdString();
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(CsvFileOutputTest, AnEmptyFolderTextIsRefusedNotTheWorkingFolder) {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto result = writeNewCsvFile(QString(), QStringLiteral("a"), "x");
    QDir::setCurrent(before);
    EXPECT_FALSE(result.status.ok());
    EXPECT_EQ(result.status.error(),
              "\"a.csv\"を出力できませんでした: 出力先のフォルダが設定されていません");
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// Folder texts come as picked (no separator at the end) or as the default folders store them
// (with one); both name the same folder.
TEST(CsvFileOutputTest, FolderWithOrWithoutSeparatorAtTheEnd) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("出力"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString expectedPath = folder + QStringLiteral("/[x]ログ.csv");
    for (const QString& text : {folder, folder + u'/'}) {
        QFile::remove(expectedPath);
        const auto result = writeNewCsvFile(text, QStringLiteral("[x]ログ"), "a,b\r\n");
        ASSERT_TRUE(result.status.ok()) << result.status.error().toStdString();
        EXPECT_EQ(result.path, expectedPath) << text.toStdString();
        EXPECT_EQ(read(expectedPath), "a,b\r\n");
    }
}

TEST(CsvFileOutputTest, AWrittenFileIsReadableLikeAnyOther) {
    QTemporaryDir dir;
    const auto result = writeNewCsvFile(dir.path(), QStringLiteral("a"), "x");
    ASSERT_TRUE(result.status.ok());
    EXPECT_TRUE(QFile::permissions(result.path) & QFileDevice::ReadOther);
}

TEST(CsvFileOutputTest, FileNamePartsFromAUnitAreMadeSafe) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"15/01/31(Sat)08:45:10", u"15_01_31(Sat)08_45_10"},
        {u"a\\b*c?d\"e<f>g|h", u"a_b_c_d_e_f_g_h"},
        {u"tab\there\x7f", u"tab_here_"},
        {u"入力0 ～", u"入力0 ～"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvout::safeFileNamePart(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
    }
}

TEST(CsvFileOutputTest, CreationStampHasTwoDigitFields) {
    EXPECT_EQ(csvout::creationStamp(QDateTime(QDate(2015, 1, 31), QTime(17, 30, 5))),
              QStringLiteral("[2015年01月31日17時30分05秒作成]"));
}

}  // namespace
