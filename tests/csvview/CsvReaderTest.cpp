/*
 * Tests csvview::readCsvData on files written into a temporary CsvFolder. It covers recognising
 * data-log, alert and target files by their fixed lines, the numbered errors for bad content, bad
 * paths and oversized input, and how rows are kept for each line ending and encoding. Each case
 * gives the bytes and the expected CsvReadError. Only when the read succeeds are the returned
 * record, alert and chart compared. csvErrorNumberFromErrno is called directly for errno values
 * that files alone do not produce.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <optional>

#include "csvview/CsvFileReader.h"
#include "csvview/CsvLineText.h"
#include "tests/csvview/CsvTestSupport.h"

namespace {

using csvtest::crlfCp932;
using csvtest::CsvFolder;
using csvview::CsvReadError;
using csvview::CsvReadResult;
using csvview::readCsvData;
using Kind = CsvReadError::Kind;

// Used in the shapes table wherever a case expects no channel.
std::optional<std::int16_t> noChannel() {
    return std::nullopt;
}

// One expected reading of a file. The record and alert fields are compared only when error is
// none, so failing cases leave them empty.
struct Shape {
    const char* name;
    QString text;
    CsvReadError error;
    bool alert = false;
    bool resultsWithTarget = false;
    std::optional<std::int16_t> channel;
    int rowCount = 0;
    QString vertical;
    QString outputType;
    QString detected0;
};

TEST(CsvReaderTest, RecognisesTheShapesByTheirFixedLines) {
    using csvtest::kAlertExample;
    using csvtest::kDataLogHead;
    using csvtest::kTargetHead;
    // The channel comes from the line after the title: ChannelLineOnTheThirdLine gets none, and 7
    // gives -1. Target files count one row per minute, so 23:58 to 00:02 across midnight gives 5
    // rows. "2015/01/31 08:30:" is 17 bytes, so with 236 x and ",,0" the row is exactly 256 bytes
    // and is read, while 237 x is refused. 9223372036854775808 is 2^63 and 2147483648 is 2^31,
    // each one past the largest signed 64-bit and 32-bit value.
    const Shape shapes[] = {
        {"AlertWorkedExample", kAlertExample, CsvReadError::none(), true, false, 0, 4, "mA",
         "データ値", "10:00:03,1.6"},
        {"DataLogOfThreeRows", kDataLogHead + "09:15:00,0.5\n09:15:01,0.75\n09:15:02,1\n",
         CsvReadError::none(), false, false, 1, 3, "V", QString(), QString()},
        {"ChannelLineOnTheThirdLineIsNotTaken",
         "Korvexデータグラフ化ツール / データログ情報\n\nChannel:1 x\n時刻,V\n1,2\n",
         CsvReadError::none(), false, false, noChannel(), 1, "V", QString(), QString()},
        {"ChannelOtherThanZeroOrOne", "title\nChannel:7 x\n時刻,V\n1,2\n", CsvReadError::none(),
         false, false, std::int16_t{-1}, 1, "V", QString(), QString()},
        {"WithoutMeasureDataBeforeTheTitles",
         QStringLiteral("title\nChannel:0 x\nWithout measure Data\n時刻,V\n1,2\n"),
         CsvReadError::of(Kind::WithoutMeasureData), false, false, noChannel(), 0, QString(),
         QString(), QString()},
        {"WithoutMeasureDataAfterTheTitles", kDataLogHead + "1,2\nWithout measure Data\n",
         CsvReadError::of(Kind::WithoutMeasureData), false, false, noChannel(), 0, QString(),
         QString(), QString()},
        {"ExclusionRowsAreLeftOut", kDataLogHead + "1,2\n2,Exclusion\n3,4\nExclusion\n",
         CsvReadError::none(), false, false, 1, 2, "V", QString(), QString()},
        {"LaterColumnTitlesAreNoRows", kDataLogHead + "1,2\n時刻,A\n3,4\n", CsvReadError::none(),
         false, false, 1, 2, "V", QString(), QString()},
        {"NoDataRows", kDataLogHead, CsvReadError::of(Kind::NoDataRows), false, false, noChannel(),
         0, QString(), QString(), QString()},
        {"NoColumnTitles", QStringLiteral("a\nb\n"), CsvReadError::of(Kind::NoDataRows), false,
         false, noChannel(), 0, QString(), QString(), QString()},
        {"EmptyFile", QString(), CsvReadError::of(Kind::NoDataRows), false, false, noChannel(), 0,
         QString(), QString(), QString()},
        {"TargetFileSwitchesReader", kTargetHead + "2015/01/31 08:30,,0\n2015/01/31 08:35,12,20\n",
         CsvReadError::none(), false, true, 0, 6, "実績", QString(), QString()},
        {"TargetAcrossMidnight", kTargetHead + "2015/01/31 23:58,1,\n2015/02/01 00:02,5,\n",
         CsvReadError::none(), false, true, 0, 5, "実績", QString(), QString()},
        {"TargetDayWithoutResults", kTargetHead + "No Data,No Data,???\n",
         CsvReadError::numbered(13), false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetWithoutRows", kTargetHead, CsvReadError::of(Kind::NoDataRows), false, false,
         noChannel(), 0, QString(), QString(), QString()},
        {"TargetRowWithoutBlank", kTargetHead + "08:30,,0\n", CsvReadError::numbered(9), false,
         false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetRowWithTwoFields", kTargetHead + "2015/01/31 08:30,1\n", CsvReadError::numbered(9),
         false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetEmptyRow", kTargetHead + "2015/01/31 08:30,,0\n\n", CsvReadError::numbered(9),
         false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetHour24", kTargetHead + "2015/01/31 24:00,,0\n", CsvReadError::numbered(13), false,
         false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetMinute60", kTargetHead + "2015/01/31 08:60,,0\n", CsvReadError::numbered(13), false,
         false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetNegativeHour", kTargetHead + "2015/01/31 -1:00,,0\n", CsvReadError::numbered(13),
         false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetResultsNotWhole", kTargetHead + "2015/01/31 08:30,1.5,0\n",
         CsvReadError::numbered(13), false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetResultsBeyond64Bits", kTargetHead + "2015/01/31 08:30,9223372036854775808,\n",
         CsvReadError::numbered(6), false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetValueBeyond32Bits", kTargetHead + "2015/01/31 08:30,,2147483648\n",
         CsvReadError::numbered(6), false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetRowOf256Bytes", kTargetHead + "2015/01/31 08:30:" + QString(236, 'x') + ",,0\n",
         CsvReadError::none(), false, true, 0, 1, "実績", QString(), QString()},
        {"TargetRowLongerThan256Bytes",
         kTargetHead + "2015/01/31 08:30:" + QString(237, 'x') + ",,0\n", CsvReadError::numbered(7),
         false, false, noChannel(), 0, QString(), QString(), QString()},
        {"TargetRowOutsideTheDay",
         kTargetHead + "2015/01/31 08:30,,0\n2015/01/31 20:00,5,\n2015/01/31 09:00,,10\n",
         CsvReadError::numbered(9), false, false, noChannel(), 0, QString(), QString(), QString()},
    };
    CsvFolder folder;
    for (const Shape& s : shapes) {
        // Each shape is written under its own name because fileName must equal that name without
        // ".csv".
        const QString path = folder.write(QString::fromLatin1(s.name) + ".csv", crlfCp932(s.text));
        const CsvReadResult r = readCsvData(path);
        // The returned error number is printed so a mismatch shows what the reader gave.
        EXPECT_EQ(r.error, s.error) << s.name << " error " << r.error.number;
        // Failed reads are judged by their error alone.
        if (!s.error.ok()) continue;
        EXPECT_EQ(r.alert.getIsAlertCSVFile(), s.alert) << s.name;
        EXPECT_EQ(r.record.resultsWithTarget, s.resultsWithTarget) << s.name;
        EXPECT_EQ(r.record.channel, s.channel) << s.name;
        EXPECT_EQ(r.record.rowCount, s.rowCount) << s.name;
        EXPECT_EQ(r.record.horizontalAxisName, QStringLiteral("時刻")) << s.name;
        EXPECT_EQ(r.record.verticalAxisName, s.vertical) << s.name;
        EXPECT_EQ(r.record.fileName, QString::fromLatin1(s.name)) << s.name;
        EXPECT_EQ(r.alert.getOutputDataType(), s.outputType) << s.name;
        EXPECT_EQ(r.alert.getDetectAlertData(0), s.detected0) << s.name;
    }
}

TEST(CsvReaderTest, AlertExampleKeepsRowsAsWrittenAndBothDetectedRows) {
    CsvFolder folder;
    const CsvReadResult r =
        readCsvData(folder.write("alert.csv", crlfCp932(csvtest::kAlertExample)));
    ASSERT_TRUE(r.ok());
    // The example has four data rows; row 2 is kept exactly as written in the file.
    ASSERT_EQ(r.record.rows.size(), 4);
    EXPECT_EQ(r.record.rows.row(2), "10:00:03,1.6");
    EXPECT_EQ(r.alert.getDetectAlertData(1), QStringLiteral("10:00:03,16"));
    // The example's output type leads to alertColumn 0, the first detected row.
    EXPECT_EQ(r.alert.alertColumn(), 0);
}

TEST(CsvReaderTest, TargetRowsGoToTheirMinutes) {
    CsvFolder folder;
    const CsvReadResult r = readCsvData(folder.write(
        "target.csv",
        crlfCp932(csvtest::kTargetHead + "2015/01/31 08:30,,0\n2015/01/31 08:35,4294967294,20\n")));
    ASSERT_TRUE(r.ok());
    // Target rows are placed by minutes after the first stamp. 08:35 is 5 minutes after 08:30, so
    // the chart length is 5 and the result sits at index 5.
    EXPECT_EQ(r.chart.getChartLength(), 5);
    // 4294967294 is beyond 32 bits yet is read, because results are held in 64 bits, unlike target
    // values.
    EXPECT_EQ(r.chart.getActualResults_Value(5), 4294967294LL);
    EXPECT_EQ(r.chart.getActualResults_Timestamp(5), "2015/01/31 08:35");
    EXPECT_EQ(r.chart.getTargetSetting_Value(0), 0);
    EXPECT_EQ(r.chart.getTargetSetting_Timestamp(0), QStringLiteral("2015/01/31 08:30"));
    // 08:31 to 08:34 are filled on the target line between 0 and 20.
    EXPECT_DOUBLE_EQ(r.chart.getInterpolatedChartData().cell(2, 3), 8.0);
}

TEST(CsvReaderTest, TargetFileOfMoreThanADayIsRefused) {
    QString text = csvtest::kTargetHead;
    // 1443 rows, more than the 1440 minutes in a day, all with one stamp.
    for (int i = 0; i < 1443; ++i) text += "2015/01/31 08:30,,0\n";
    CsvFolder folder;
    EXPECT_EQ(readCsvData(folder.write("long.csv", crlfCp932(text))).error,
              CsvReadError::numbered(9));
}

TEST(CsvReaderTest, PathErrorsGiveTheirNumbers) {
    CsvFolder folder;
    // A folder given a CSV name, so the Folder case names a directory rather than a file.
    QDir(folder.path()).mkdir("sub.csv");
    struct Case {
        const char* name;
        QString path;
        int number;
    };
    const Case cases[] = {
        {"MissingFile", folder.path() + "/none.csv", 53},
        {"MissingFolder", folder.path() + "/nofolder/none.csv", 76},
        {"FileAsFolder", folder.write("plain.csv", "x") + "/x.csv", 76},
        {"Folder", folder.path() + "/sub.csv", 75},
        {"Device", QStringLiteral("/dev/null"), 75},
        {"EmptyName", QString(), 52},
        {"NameTooLong", folder.path() + "/" + QString(300, 'a') + ".csv", 52},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readCsvData(c.path).error, CsvReadError::numbered(c.number)) << c.name;
    }
}

// ENOENT maps to 53 or 76 depending on whether the path's folder exists, so those cases give real
// paths inside the folder. The cases that get an empty path map by errno alone.
TEST(CsvReaderTest, LinuxErrorsMapToTheirNumbers) {
    CsvFolder folder;
    const QString missingInFolder = folder.path() + "/none.csv";
    const QString missingFolder = folder.path() + "/none/none.csv";
    const struct {
        int error;
        QString path;
        int number;
    } cases[] = {
        {ENOENT, missingInFolder, 53},
        {ENOENT, missingFolder, 76},
        {ENOTDIR, missingInFolder, 76},
        {EACCES, missingInFolder, 70},
        {EPERM, missingInFolder, 70},
        {ETXTBSY, missingInFolder, 70},
        {ENAMETOOLONG, "", 52},
        {EINVAL, "", 52},
        {EISDIR, "", 75},
        {EIO, "", 57},
        {ENOMEM, "", 7},
        {EFBIG, "", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvview::csvErrorNumberFromErrno(c.error, c.path), c.number) << c.error;
    }
}

TEST(CsvReaderTest, TooLargeFilesAreRefusedWithoutReadingThem) {
    CsvFolder folder;
    // Beyond 64 MiB: a sparse file, so the test writes almost nothing.
    const QString big = folder.write("big.csv", "");
    // truncate grows the empty file to 64 MiB plus one byte without writing data. The read must
    // still be refused with 7.
    ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), (64 << 20) + 1), 0);
    EXPECT_EQ(readCsvData(big).error, CsvReadError::numbered(7));

    QByteArray rows = csvtest::crlfCp932(csvtest::kDataLogHead);
    // Each row adds two bytes, so reserving once avoids repeated growth over a million appends.
    rows.reserve(rows.size() + 2 * 1'000'001);
    for (int i = 0; i < 1'000'001; ++i) rows += "1\n";
    // A head plus 1,000,001 rows is refused with 7, the same number as an oversized file.
    EXPECT_EQ(readCsvData(folder.write("rows.csv", rows)).error, CsvReadError::numbered(7));
    // Dropping one "1\n" leaves exactly 1,000,000 rows, which must be read.
    rows.chop(2);
    EXPECT_TRUE(readCsvData(folder.write("million.csv", rows)).ok());
}

TEST(CsvReaderTest, LinesLongerThanTheLimitAreRefused) {
    const int limit = static_cast<int>(csvview::kMaxLineBytes);
    const QByteArray head = crlfCp932(csvtest::kDataLogHead);
    // Rows of filler up to a few bytes before the first 1 MiB chunk of the reader ends, so that
    // the next line is read across two chunks.
    QByteArray nearChunkEnd = head;
    // Each filler row adds at most 50,000 '1's plus "0," and CRLF. The last row takes exactly the
    // remaining room, so the size ends 4 bytes past 1 MiB minus 100, that is 96 bytes before 1
    // MiB.
    while (nearChunkEnd.size() < (1 << 20) - 100) {
        const int room = (1 << 20) - 100 - static_cast<int>(nearChunkEnd.size());
        nearChunkEnd += "0," + QByteArray(std::min(room, 50'000), '1') + "\r\n";
    }
    // "1," plus limit minus 2 bytes makes a row of exactly limit bytes, and limit minus 1 makes it
    // one over. The cross-chunk rows start 96 bytes before the first 1 MiB chunk ends.
    const struct {
        const char* name;
        QByteArray bytes;
        int number;  // 0: read
    } cases[] = {
        {"UndecodableRowAtTheLimit", head + "1," + QByteArray(limit - 2, '\xFF') + "\r\n", 0},
        {"UndecodableRowOverTheLimit", head + "1," + QByteArray(limit - 1, '\xFF') + "\r\n", 7},
        {"LastLineWithoutEndOverTheLimit", head + QByteArray(limit + 1, '1'), 7},
        {"HeaderLineOverTheLimit", QByteArray(limit + 1, '\x82') + "\r\n" + head + "1,2\r\n", 7},
        {"RowAcrossChunksAtTheLimit", nearChunkEnd + QByteArray(limit, '2') + "\r\n", 0},
        {"RowAcrossChunksOverTheLimit", nearChunkEnd + QByteArray(limit + 1, '2') + "\r\n", 7},
    };
    CsvFolder folder;
    for (const auto& c : cases) {
        const CsvReadResult r =
            readCsvData(folder.write(QString::fromLatin1(c.name) + ".csv", c.bytes));
        // A number of 0 means the file must be read without error.
        EXPECT_EQ(r.error, c.number == 0 ? CsvReadError::none() : CsvReadError::numbered(c.number))
            << c.name;
    }
}

TEST(CsvReaderTest, LineEndsAndEncodings) {
    // Every case starts with a title line and a channel line of 0 before its column titles.
    const QByteArray head = "title\nChannel:0 x\n";
    // The unit is full-width, so it is non-ASCII in both UTF-8 and CP932.
    const QString utf8Title = QStringLiteral("時刻,ｍＡ");
    const QString unit = QStringLiteral("ｍＡ");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString vertical;
        QStringList rows;
    };
    // In MixedEnds, CRLF followed by a lone CR yields one empty row between the data rows.
    // CarriageReturns has no end on its last line and still keeps that row. UndecodableBytes
    // expects whatever fromCp932 gives for the stray bytes.
    const Case cases[] = {
        {"LineFeeds", head + "時刻,V\n1,2\n3,4\n", "V", {"1,2", "3,4"}},
        {"CarriageReturns", "title\rChannel:0 x\r時刻,V\r1,2\r3,4", "V", {"1,2", "3,4"}},
        {"MixedEnds", "title\r\nChannel:0 x\r時刻,V\n1,2\r\n\r3,4\n", "V", {"1,2", "", "3,4"}},
        {"Utf8WithBom", "\xEF\xBB\xBF" + head + "時刻,V\n1,2\n", "V", {"1,2"}},
        {"Utf8NonAscii", head + utf8Title.toUtf8() + "\n1,注\n", unit, {"1,注"}},
        {"Cp932",
         head + platform::toCp932(utf8Title) + "\n1," + platform::toCp932(u"注") + "\n",
         unit,
         {"1,注"}},
        // "ウ" is 0x83 0x45 ("E"): the bytes hold "Exclusion", the text does not.
        {"Cp932TrailByteBeforeExclusion",
         head + platform::toCp932(u"時刻,V\n1,ウxclusion\n"),
         "V",
         {"1,ウxclusion"}},
        // 0x81 takes the first byte of "出": the bytes hold the target file's line, the text not.
        {"Cp932LeadByteBeforeTheTargetLine",
         head + platform::toCp932(u"時刻,V") + "\n1,\x81" +
             platform::toCp932(u"出力データ:実績と目標値") + "\n",
         "V",
         {"1," + platform::fromCp932("\x81" + platform::toCp932(u"出力データ:実績と目標値"))}},
        {"UndecodableBytes",
         head + platform::toCp932(u"時刻,V") + "\n1,\x82\n2,\xFF\xFE\n",
         "V",
         {"1," + platform::fromCp932("\x82"), "2," + platform::fromCp932("\xFF\xFE")}},
    };
    CsvFolder folder;
    for (const Case& c : cases) {
        const CsvReadResult r =
            readCsvData(folder.write(QString::fromLatin1(c.name) + ".csv", c.bytes));
        ASSERT_TRUE(r.ok()) << c.name << " error " << r.error.number;
        // Every case must report channel 0, taken from the head's second line.
        EXPECT_EQ(r.record.channel, std::int16_t{0}) << c.name;
        EXPECT_EQ(r.record.verticalAxisName, c.vertical) << c.name;
        QStringList rows;
        for (int i = 0; i < r.record.rows.size(); ++i) {
            // Stored rows are raw bytes; csvText decodes each one with the encoding the reader
            // detected, so the comparison is made on text.
            rows << csvview::csvText(r.record.rows.row(i), r.record.encoding);
        }
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

}  // namespace
