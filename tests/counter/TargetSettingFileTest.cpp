/*
 * Checks loading and saving a unit's target settings in its section of the settings file: the work
 * schedule, each input's list of timed target values, the log flag and folder, and the OK/Cancel
 * question shown when the unit's schedule differs from the stored one. Each test runs in its own
 * temporary folders; put writes keys before a load, stored reads them back afterwards, and entries
 * flattens a loaded list for comparison. Loading also writes to the file: it deletes list keys at
 * a gap and writes the default log folder when the stored one names no folder.
 */
#include "counter/core/TargetSettingFile.h"

#include <gtest/gtest.h>

#include <QDir>

#include "counter/core/CTTargetSettingCls.h"
#include "platform/ProfileFile.h"
#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using counter::CTTargetSettingCls;
using counter::WorkScheduleCheck;

// The section for one unit's address; in the default folder path its dots become underscores.
const QString kSection = QStringLiteral("(CT)192.168.251.1");

class TargetSettingFile : public ::testing::Test {
  protected:
    void put(const QString& key, const QString& value) {
        ASSERT_TRUE(
            settings::writePrivateProfileString(kSection, key, value, settings::iniFilePath()));
    }
    std::optional<QString> stored(const QString& key) const {
        return platform::ProfileFile(settings::iniFilePath()).read(kSection, key);
    }
    // The default log folder of an input, under the documents folder and named with the input
    // number.
    QString targetFolder(int input) const {
        return folders.documents() +
               "/Korvexデータログフォルダ/カウンターKorvex/192_168_251_1/入力" +
               QString::number(input) + "/実績と目標値/";
    }
    // (hour, minute, value, minutes from the start) of every entry of an input.
    static std::vector<std::array<int, 4>> entries(const CTTargetSettingCls& t, int input) {
        std::vector<std::array<int, 4>> out;
        for (int j = 0; j < t.getTargetSetting_Length(input); ++j) {
            out.push_back({t.getTargetSetting_Time_Hour(input, j),
                           t.getTargetSetting_Time_Min(input, j),
                           t.getTargetSetting_Target_Value(input, j),
                           t.getTargetSetting_MinutesFromStart(input, j)});
        }
        return out;
    }

    testsupport::TempFolders folders;
    CTTargetSettingCls targets;
};

// With nothing stored, the schedule reads as {0, 8, 30, 17, 30, 62}, and each input holds only a
// 00:00 start with value 0.
TEST_F(TargetSettingFile, AnEmptySectionGivesTheDefaults) {
    ASSERT_TRUE(counter::readINIFILE_TargetSetting(targets, kSection));
    EXPECT_EQ(targets.worktime(), (counter::CTWorkSchedule{0, 8, 30, 17, 30, 62}));
    for (int input = 0; input < 2; ++input) {
        EXPECT_EQ(entries(targets, input), (std::vector<std::array<int, 4>>{{0, 0, 0, 0}}));
        EXPECT_EQ(targets.getMinutesFromStartToEnd(input), 0);
        EXPECT_EQ(targets.getDatalog_use_datalog(input), 0);
        // The default folder is made and written to the key, exactly.
        EXPECT_EQ(targets.getDatalog_output_dir(input), targetFolder(input));
        EXPECT_EQ(stored("Ch(" + QString::number(input) + ")_Text_TargetDatalogOutput"),
                  targetFolder(input));
        EXPECT_TRUE(QDir(targetFolder(input)).exists());
    }
    // The results-log folder keys are not the loader's to write.
    EXPECT_EQ(stored("Text_LogOutputDir_CountVal_Ch(0)"), std::nullopt);
}

// Row values may carry thousands separators: "1,200" loads as 1200.
TEST_F(TargetSettingFile, ListsScheduleAndChoicesLoadAsStored) {
    put("Worktime_Start_h", "7");
    put("Worktime_Start_m", "5");
    put("Worktime_End_h", "16");
    put("Worktime_End_m", "0");
    put("Worktime_Radio_Work", "1");
    put("Worktime_Work_Week", "127");
    put("Ch(1)_ListView_StartTime", "22:00");
    put("Ch(1)_ListView_Time(2)", "23:30");
    put("Ch(1)_ListView_TargetValue(2)", "100");
    put("Ch(1)_ListView_Time(3)", "01:00");
    put("Ch(1)_ListView_TargetValue(3)", "1,200");
    put("Ch(1)_Check_TargetDatalog", "1");
    const QString folder = folders.root() + "/chosen/";
    ASSERT_TRUE(QDir().mkpath(folder));
    put("Ch(1)_Text_TargetDatalogOutput", folder);

    // Minutes from the start wrap at midnight: from 22:00, 23:30 is 90 and 01:00 is 180, which is
    // also the length of the day.
    ASSERT_TRUE(counter::readINIFILE_TargetSetting(targets, kSection));
    EXPECT_EQ(targets.worktime(), (counter::CTWorkSchedule{1, 7, 5, 16, 0, 127}));
    EXPECT_EQ(entries(targets, 1), (std::vector<std::array<int, 4>>{
                                       {22, 0, 0, 0}, {23, 30, 100, 90}, {1, 0, 1200, 180}}));
    EXPECT_EQ(targets.getMinutesFromStartToEnd(1), 180);
    EXPECT_EQ(targets.getDatalog_use_datalog(1), 1);
    // A folder that exists is kept as stored.
    EXPECT_EQ(targets.getDatalog_output_dir(1), folder);
    EXPECT_EQ(stored("Ch(1)_Text_TargetDatalogOutput"), folder);
    EXPECT_EQ(entries(targets, 0), (std::vector<std::array<int, 4>>{{0, 0, 0, 0}}));
}

// Rows 2 and 3 load, and the missing row 4 ends the list: the load deletes row 4's keys but leaves
// row 5 stored and unloaded.
TEST_F(TargetSettingFile, RowsStopAtTheFirstGapWhoseKeysAreDeleted) {
    put("Ch(0)_ListView_StartTime", "08:30");
    for (const int row : {2, 3, 5}) {
        put("Ch(0)_ListView_Time(" + QString::number(row) + ")", QString::number(8 + row) + ":00");
        put("Ch(0)_ListView_TargetValue(" + QString::number(row) + ")", QString::number(row));
    }
    ASSERT_TRUE(counter::readINIFILE_TargetSetting(targets, kSection));
    // From 08:30, 10:00 is 90 minutes and 11:00 is 150.
    EXPECT_EQ(entries(targets, 0),
              (std::vector<std::array<int, 4>>{{8, 30, 0, 0}, {10, 0, 2, 90}, {11, 0, 3, 150}}));
    EXPECT_EQ(stored("Ch(0)_ListView_Time(4)"), std::nullopt);
    EXPECT_EQ(stored("Ch(0)_ListView_TargetValue(4)"), std::nullopt);
    EXPECT_EQ(stored("Ch(0)_ListView_Time(5)"), QStringLiteral("13:00"));
    EXPECT_EQ(stored("Ch(0)_ListView_TargetValue(5)"), QStringLiteral("5"));
    // The other input's first row is missing too: its keys go as well.
    EXPECT_EQ(stored("Ch(1)_ListView_Time(2)"), std::nullopt);
}

// A start that is no time of day reads as 00:00, so the rows count from midnight; a row time that
// is no time of day skips only that row.
TEST_F(TargetSettingFile, TimesThatAreNoTimeOfDay) {
    struct Case {
        const char* name;
        const char* start;
        const char* rowTime;
        std::vector<std::array<int, 4>> loaded;
    };
    const Case cases[] = {
        {"start with one hour digit", "8:30", "10:00", {{0, 0, 0, 0}, {10, 0, 7, 600}}},
        {"start past midnight", "24:00", "10:00", {{0, 0, 0, 0}, {10, 0, 7, 600}}},
        {"start with a dot", "08.30", "10:00", {{0, 0, 0, 0}, {10, 0, 7, 600}}},
        {"row minute 60", "08:30", "10:60", {{8, 30, 0, 0}, {11, 0, 9, 150}}},
        {"row without a colon", "08:30", "1000", {{8, 30, 0, 0}, {11, 0, 9, 150}}},
        {"row of full-width digits", "08:30", "１０:００", {{8, 30, 0, 0}, {11, 0, 9, 150}}},
    };
    for (const Case& c : cases) {
        testsupport::TempFolders caseFolders;
        put("Ch(0)_ListView_StartTime", QString::fromUtf8(c.start));
        put("Ch(0)_ListView_Time(2)", QString::fromUtf8(c.rowTime));
        put("Ch(0)_ListView_TargetValue(2)", "7");
        put("Ch(0)_ListView_Time(3)", "11:00");
        put("Ch(0)_ListView_TargetValue(3)", "9");
        CTTargetSettingCls t;
        ASSERT_TRUE(counter::readINIFILE_TargetSetting(t, kSection)) << c.name;
        // Cases whose row 2 is valid also load row 3, 11:00, at 660 minutes from midnight.
        if (QString::fromUtf8(c.rowTime) == "10:00") {
            std::vector<std::array<int, 4>> expected = c.loaded;
            expected.push_back({11, 0, 9, 660});
            EXPECT_EQ(entries(t, 0), expected) << c.name;
        } else {
            EXPECT_EQ(entries(t, 0), c.loaded) << c.name;
            // A skipped row does not end the list.
            EXPECT_EQ(stored("Ch(0)_ListView_Time(2)"), QString::fromUtf8(c.rowTime)) << c.name;
        }
    }
}

// A folder setting that is empty, names a missing folder or names a file is replaced by the
// default, and the default is written back to the key.
TEST_F(TargetSettingFile, AFolderSettingNamingNoFolderGetsTheDefault) {
    struct Case {
        const char* name;
        QString value;
    };
    const Case cases[] = {
        {"empty text", QString()},  // QDir("") would be the working folder
        {"vanished folder", folders.root() + "/gone/"},
        {"a file", folders.iniFile()},
    };
    for (const Case& c : cases) {
        put("Ch(0)_Text_TargetDatalogOutput", c.value);
        CTTargetSettingCls t;
        ASSERT_TRUE(counter::readINIFILE_TargetSetting(t, kSection)) << c.name;
        EXPECT_EQ(t.getDatalog_output_dir(0), targetFolder(0)) << c.name;
        EXPECT_EQ(stored("Ch(0)_Text_TargetDatalogOutput"), targetFolder(0)) << c.name;
    }
}

// When the default folder cannot be made, the load reports false and leaves the folder empty.
TEST_F(TargetSettingFile, ADefaultFolderThatCannotBeMadeIsReported) {
    // A file where the base folder belongs.
    QFile blocker(folders.documents() + "/Korvexデータログフォルダ");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(counter::readINIFILE_TargetSetting(targets, kSection));
    EXPECT_EQ(targets.getDatalog_output_dir(0), QString());
    // The lists load all the same.
    EXPECT_EQ(targets.getTargetSetting_Length(0), 1);
}

// Exact bytes: six keys in this order, CRLF line ends and no leading zeros, so 5 is stored as "5",
// not "05".
TEST_F(TargetSettingFile, ScheduleIsSavedAsPlainDecimals) {
    targets.setWorktime(1, 8, 5, 17, 0, 62);
    ASSERT_TRUE(counter::saveWorkSchedule(targets, kSection));
    QFile file(folders.iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[(CT)192.168.251.1]\r\n"
                                         "Worktime_Radio_Work=1\r\n"
                                         "Worktime_Start_h=8\r\n"
                                         "Worktime_Start_m=5\r\n"
                                         "Worktime_End_h=17\r\n"
                                         "Worktime_End_m=0\r\n"
                                         "Worktime_Work_Week=62\r\n"));
}

// Scripts the schedule question; each expectQuestion call queues one expected prompt, with its
// text, title, icon, buttons and the answer to give.
class WorkScheduleQuestion : public TargetSettingFile {
  protected:
    void expectQuestion(platform::PromptAnswer answer) {
        prompt.expectMessage(
            QStringLiteral("前回接続したときから、Korvex本体の動作スケジュール設定が変更されてい"
                           "ます\r\n新しい設定を読み込んでもよろしいですか？"),
            QStringLiteral("スケジュール設定の変更"), platform::PromptIcon::Exclamation, answer,
            platform::PromptButtons::OkCancel);
    }
    testsupport::ScriptedPrompt prompt;
};

// No question is asked and nothing is written, so the file is never even created.
TEST_F(WorkScheduleQuestion, TheSameScheduleAsksNothing) {
    targets.setWorktime(0, 8, 30, 17, 30, 62);
    targets.setFetchedWorktime(0, 8, 30, 17, 30, 62);
    EXPECT_EQ(counter::compareWorkSchedule(targets, kSection, prompt), WorkScheduleCheck::Same);
    EXPECT_FALSE(QFile::exists(folders.iniFile()));
}

// OK copies the fetched schedule into targets and saves all six keys, including Worktime_Start_m,
// which did not change.
TEST_F(WorkScheduleQuestion, OkTakesTheUnitsScheduleOverAndSavesIt) {
    targets.setWorktime(0, 8, 30, 17, 30, 62);
    targets.setFetchedWorktime(0, 8, 30, 17, 30, 63);  // only the weekday bits differ
    expectQuestion(platform::PromptAnswer::Ok);
    EXPECT_EQ(counter::compareWorkSchedule(targets, kSection, prompt), WorkScheduleCheck::Adopted);
    EXPECT_TRUE(prompt.done());
    EXPECT_EQ(targets.getWorktime_work_week_bit(), 63);
    EXPECT_EQ(stored("Worktime_Work_Week"), QStringLiteral("63"));
    EXPECT_EQ(stored("Worktime_Start_m"), QStringLiteral("30"));
}

// Cancel keeps the stored schedule and writes nothing; because the fetched schedule still differs,
// the next compare asks again, and done confirms that both queued questions were used.
TEST_F(WorkScheduleQuestion, CancelKeepsTheStoredScheduleAndAsksAgainNextTime) {
    targets.setWorktime(0, 8, 30, 17, 30, 62);
    targets.setFetchedWorktime(1, 9, 0, 18, 0, 62);
    expectQuestion(platform::PromptAnswer::Cancel);
    EXPECT_EQ(counter::compareWorkSchedule(targets, kSection, prompt), WorkScheduleCheck::Declined);
    EXPECT_EQ(targets.worktime(), (counter::CTWorkSchedule{0, 8, 30, 17, 30, 62}));
    EXPECT_FALSE(QFile::exists(folders.iniFile()));
    expectQuestion(platform::PromptAnswer::Cancel);
    EXPECT_EQ(counter::compareWorkSchedule(targets, kSection, prompt), WorkScheduleCheck::Declined);
    EXPECT_TRUE(prompt.done());
}

// A folder sits at the settings file's path, so the save fails; the schedule is taken over only
// once the save succeeds.
TEST_F(WorkScheduleQuestion, ASaveThatFailsChangesNothing) {
    ASSERT_TRUE(QDir().mkpath(folders.iniFile()));  // no file can take its place
    targets.setWorktime(0, 8, 30, 17, 30, 62);
    targets.setFetchedWorktime(1, 9, 0, 18, 0, 62);
    expectQuestion(platform::PromptAnswer::Ok);
    EXPECT_EQ(counter::compareWorkSchedule(targets, kSection, prompt), WorkScheduleCheck::NotSaved);
    EXPECT_EQ(targets.worktime(), (counter::CTWorkSchedule{0, 8, 30, 17, 30, 62}));
}

}  // namespace
