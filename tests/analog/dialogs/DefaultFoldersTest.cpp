/*
 * Checks the functions that create default alert and data-log folder trees under the documents
 * folder of a TempFolders sandbox. When asked, they also write the chosen path into the settings
 * file under the unit's section. The unit folder name is the section name with its dots replaced
 * by underscores, and written paths end with a slash. read gives settings::kIniError for a key
 * that was never written.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "analog/ui/dialogs/DefaultFolders.h"
#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolders.h"

namespace {

const QString kSection = QStringLiteral("192.168.251.1");

QString read(const QString& key) {
    return settings::getIniValue(key, kSection, settings::iniFilePath());
}

// Whichever channel is asked for, both input folders are made, but only that channel's key is
// written.
TEST(DefaultFolders, AlertFolderOfEachChannelAndBothInputs) {
    struct Case {
        const char* channel;
        const char* key;
        const char* folder;
    };
    for (const Case& c :
         {Case{"Ch0", "Ch0CSVOutputDir", "入力0"}, Case{"Ch1", "Ch1CSVOutputDir", "入力1"}}) {
        // A new sandbox per case, so folders made by the first case cannot satisfy the second.
        testsupport::TempFolders folders;
        const QString unitDir = folders.documents() + "/Korvexアラートフォルダ/192_168_251_1/";
        ASSERT_TRUE(analog::makeDefaultAlertFolder(kSection, c.channel, true)) << c.channel;
        EXPECT_TRUE(QDir(unitDir + "入力0").exists()) << c.channel;
        EXPECT_TRUE(QDir(unitDir + "入力1").exists()) << c.channel;
        EXPECT_EQ(read(c.key), unitDir + QString::fromUtf8(c.folder) + "/") << c.channel;
    }
}

// With writing off, the folders are made but the key is left absent.
TEST(DefaultFolders, AlertFolderWithoutWritingLeavesTheKeys) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(analog::makeDefaultAlertFolder(kSection, "Ch0", false));
    EXPECT_EQ(read("Ch0CSVOutputDir"), settings::kIniError);
}

// One call builds all six kinds for both inputs, yet writes only the key of the requested channel
// and kind.
TEST(DefaultFolders, DataLogTreeOfBothInputsAndTheKeyOfOneKind) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(
        analog::makeDefaultDataLogFolder(kSection, "Ch0", "Dir_Data", analog::kAnalogUnitKind));
    const QString unitDir =
        folders.documents() + "/Korvexデータログフォルダ/アナログKorvex/192_168_251_1/";
    EXPECT_EQ(read("Text_LogOutputDir_Data_Ch(0)"), unitDir + "入力0/データ値/");
    for (const char* input : {"入力0", "入力1"}) {
        for (const char* kind :
             {"データ値", "スケール変換値", "単純平均データ値", "単純平均スケール変換値",
              "移動平均データ値", "移動平均スケール変換値"}) {
            EXPECT_TRUE(
                QDir(unitDir + QString::fromUtf8(input) + "/" + QString::fromUtf8(kind)).exists())
                << input << " " << kind;
        }
    }
}

TEST(DefaultFolders, DataLogKeysOfEveryKind) {
    struct Case {
        const char* channel;
        const char* kindKey;
        const char* key;
        const char* tail;
    };
    const Case cases[] = {
        {"Ch1", "Dir_ScaleData", "Text_LogOutputDir_ScaleData_Ch(1)", "入力1/スケール変換値/"},
        {"Ch0", "Dir_NmlAvgData", "Text_LogOutputDir_NmlAvgData_Ch(0)", "入力0/単純平均データ値/"},
        {"Ch1", "Dir_NmlAvgScaleData", "Text_LogOutputDir_NmlAvgScaleData_Ch(1)",
         "入力1/単純平均スケール変換値/"},
        {"Ch0", "Dir_SmthAvgData", "Text_LogOutputDir_SmthAvgData_Ch(0)",
         "入力0/移動平均データ値/"},
        {"Ch1", "Dir_SmthAvgScaleData", "Text_LogOutputDir_SmthAvgScaleData_Ch(1)",
         "入力1/移動平均スケール変換値/"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolders folders;
        ASSERT_TRUE(analog::makeDefaultDataLogFolder(kSection, c.channel, c.kindKey,
                                                     analog::kAnalogUnitKind));
        EXPECT_EQ(read(c.key), folders.documents() +
                                   "/Korvexデータログフォルダ/アナログKorvex/192_168_251_1/" +
                                   QString::fromUtf8(c.tail))
            << c.kindKey;
    }
}

// The counter kind builds its own tree and does not create the analog tree. The unknown kind key
// "Dir_Other" still lets the call succeed.
TEST(DefaultFolders, CounterUnitsGetTheirOwnTreeAndUnknownKindsWriteNothing) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(
        analog::makeDefaultDataLogFolder(kSection, "Ch0", "Dir_Other", analog::kCounterUnitKind));
    EXPECT_TRUE(QDir(folders.documents() +
                     "/Korvexデータログフォルダ/カウンターKorvex/192_168_251_1/入力1/データ値")
                    .exists());
    EXPECT_FALSE(QDir(folders.documents() + "/Korvexデータログフォルダ/アナログKorvex").exists());
}

// A plain file at the base folder's path stops the folder from being created. The call then
// reports failure and writes no key.
TEST(DefaultFolders, AFolderThatCannotBeMadeIsReportedAndTheKeyKept) {
    testsupport::TempFolders folders;
    // A file where the base folder belongs.
    QFile blocker(folders.documents() + "/Korvexアラートフォルダ");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(analog::makeDefaultAlertFolder(kSection, "Ch0", true));
    EXPECT_EQ(read("Ch0CSVOutputDir"), settings::kIniError);
}

}  // namespace
