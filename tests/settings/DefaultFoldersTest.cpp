/*
 * Tests how default output folders are created under the documents folder and recorded in the
 * settings file. It covers alert folders, data-log folder trees for analog and counter units, the
 * key each folder kind is stored under, and the folderExists check. Each test takes a fresh
 * TempFolders so both the documents folder and the INI file start empty. Values are read back
 * through getIniValue, where kIniError marks a key never written. Paths run from documents through
 * the base folder, then the unit-kind folder for data logs, then the section with its dots turned
 * into underscores and any "(CT)" dropped, then the input folder, ending in a slash.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "settings/DefaultFolders.h"
#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolders.h"

namespace {

const QString kSection = QStringLiteral("192.168.251.1");

// Reads a key from kSection of whichever file iniFilePath() names for the current TempFolders.
QString read(const QString& key) {
    return settings::getIniValue(key, kSection, settings::iniFilePath());
}

TEST(DefaultFolders, AlertFolderOfEachChannelAndBothInputs) {
    struct Case {
        const char* channel;
        const char* key;
        const char* folder;
    };
    // Whichever channel is asked for, both input folders are made. Only that channel's key is
    // written, holding its own input folder with a trailing slash.
    for (const Case& c :
         {Case{"Ch0", "Ch0CSVOutputDir", "入力0"}, Case{"Ch1", "Ch1CSVOutputDir", "入力1"}}) {
        testsupport::TempFolders folders;
        const QString unitDir = folders.documents() + "/Korvexアラートフォルダ/192_168_251_1/";
        // The third argument asks for the key to be written. The result is true when folders and
        // key were handled.
        ASSERT_TRUE(settings::makeDefaultAlertFolder(kSection, c.channel, true)) << c.channel;
        EXPECT_TRUE(QDir(unitDir + "入力0").exists()) << c.channel;
        EXPECT_TRUE(QDir(unitDir + "入力1").exists()) << c.channel;
        EXPECT_EQ(read(c.key), unitDir + QString::fromUtf8(c.folder) + "/") << c.channel;
    }
}

TEST(DefaultFolders, AlertFolderWithoutWritingLeavesTheKeys) {
    testsupport::TempFolders folders;
    // With false the call still succeeds but leaves the key unwritten, so it reads kIniError.
    ASSERT_TRUE(settings::makeDefaultAlertFolder(kSection, "Ch0", false));
    EXPECT_EQ(read("Ch0CSVOutputDir"), settings::kIniError);
}

// Asking for one kind builds the whole tree, two inputs times six value folders, twelve in all.
// Only the key of the asked kind and channel is written.
TEST(DefaultFolders, DataLogTreeOfBothInputsAndTheKeyOfOneKind) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(
        settings::makeDefaultDataLogFolder(kSection, "Ch0", "Dir_Data", settings::kAnalogUnitKind));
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
    // Each kind key maps to Text_LogOutputDir_ plus the kind without its Dir_ prefix plus _Ch(n).
    // Its folder is the matching value folder under that channel's input.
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
        ASSERT_TRUE(settings::makeDefaultDataLogFolder(kSection, c.channel, c.kindKey,
                                                       settings::kAnalogUnitKind));
        EXPECT_EQ(read(c.key), folders.documents() +
                                   "/Korvexデータログフォルダ/アナログKorvex/192_168_251_1/" +
                                   QString::fromUtf8(c.tail))
            << c.kindKey;
    }
}

TEST(DefaultFolders, CounterUnitsGetResultsFoldersAndOnlyTheAskedKey) {
    // The counter section carries "(CT)" before the address; the folder is named by the address.
    const QString section = QStringLiteral("(CT)192.168.251.1");
    struct Case {
        const char* channel;
        const char* kindKey;
        const char* key;
        const char* tail;
    };
    const Case cases[] = {
        {"Ch0", "Dir_Target", "Ch(0)_Text_TargetDatalogOutput", "入力0/実績と目標値/"},
        {"Ch1", "Dir_Target", "Ch(1)_Text_TargetDatalogOutput", "入力1/実績と目標値/"},
        {"Ch0", "Dir_CountVal", "Text_LogOutputDir_CountVal_Ch(0)", "入力0/実績/"},
        {"Ch1", "Dir_CountVal", "Text_LogOutputDir_CountVal_Ch(1)", "入力1/実績/"},
    };
    // All four counter keys are checked after every call, so a call that writes more than the
    // asked key fails.
    const char* allKeys[] = {"Ch(0)_Text_TargetDatalogOutput", "Ch(1)_Text_TargetDatalogOutput",
                             "Text_LogOutputDir_CountVal_Ch(0)",
                             "Text_LogOutputDir_CountVal_Ch(1)"};
    for (const Case& c : cases) {
        testsupport::TempFolders folders;
        ASSERT_TRUE(settings::makeDefaultDataLogFolder(section, c.channel, c.kindKey,
                                                       settings::kCounterUnitKind));
        const QString unitDir =
            folders.documents() + "/Korvexデータログフォルダ/カウンターKorvex/192_168_251_1/";
        for (const char* key : allKeys) {
            const QString value = settings::getIniValue(key, section, settings::iniFilePath());
            if (QLatin1String(key) == QLatin1String(c.key)) {
                EXPECT_EQ(value, unitDir + QString::fromUtf8(c.tail)) << c.key;
            } else {
                EXPECT_EQ(value, settings::kIniError) << c.key << " wrote " << key;
            }
        }
        // Both inputs get both counter folders whichever channel and kind were asked for.
        for (const char* folder : {"入力0", "入力0/実績", "入力0/実績と目標値", "入力1",
                                   "入力1/実績", "入力1/実績と目標値"}) {
            EXPECT_TRUE(QDir(unitDir + QString::fromUtf8(folder)).exists()) << c.key << folder;
        }
        // Counter units get no analog value folders and no analog unit-kind folder.
        EXPECT_FALSE(QDir(unitDir + "入力0/データ値").exists()) << c.key;
        EXPECT_FALSE(
            QDir(folders.documents() + "/Korvexデータログフォルダ/アナログKorvex").exists());
    }
}

TEST(DefaultFolders, KindsAUnitDoesNotHaveWriteNothing) {
    testsupport::TempFolders folders;
    const QString section = QStringLiteral("(CT)192.168.251.1");
    // A kind the unit does not have still returns true but writes no key, in either direction
    // between the two unit kinds.
    ASSERT_TRUE(
        settings::makeDefaultDataLogFolder(section, "Ch0", "Dir_Data", settings::kCounterUnitKind));
    EXPECT_EQ(
        settings::getIniValue("Text_LogOutputDir_Data_Ch(0)", section, settings::iniFilePath()),
        settings::kIniError);
    ASSERT_TRUE(settings::makeDefaultDataLogFolder(kSection, "Ch0", "Dir_Target",
                                                   settings::kAnalogUnitKind));
    EXPECT_EQ(read("Ch(0)_Text_TargetDatalogOutput"), settings::kIniError);
}

TEST(DefaultFolders, FolderKeysOfBothUnitKinds) {
    // Dir_ kinds become Text_LogOutputDir_<kind>_Ch(n). Dir_Target puts the channel first, as
    // Ch(n)_Text_TargetDatalogOutput. An unknown kind gives an empty string.
    EXPECT_EQ(settings::dataLogFolderKey("Dir_Data", 1), "Text_LogOutputDir_Data_Ch(1)");
    EXPECT_EQ(settings::dataLogFolderKey("Dir_CountVal", 0), "Text_LogOutputDir_CountVal_Ch(0)");
    EXPECT_EQ(settings::dataLogFolderKey("Dir_Target", 1), "Ch(1)_Text_TargetDatalogOutput");
    EXPECT_EQ(settings::dataLogFolderKey("Dir_Other", 0), QString());
}

TEST(DefaultFolders, AnEmptyFolderTextNamesNoFolder) {
    testsupport::TempFolders folders;
    // Empty text, a missing path and a plain file are all false. Only an existing directory is
    // true.
    EXPECT_FALSE(settings::folderExists(QString()));
    EXPECT_FALSE(settings::folderExists(folders.documents() + "/none"));
    EXPECT_TRUE(settings::folderExists(folders.documents()));
    QFile file(folders.documents() + "/a file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(settings::folderExists(file.fileName()));
}

TEST(DefaultFolders, AFolderThatCannotBeMadeIsReportedAndTheKeyKept) {
    testsupport::TempFolders folders;
    // A file where the base folder belongs.
    QFile blocker(folders.documents() + "/Korvexアラートフォルダ");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(settings::makeDefaultAlertFolder(kSection, "Ch0", true));
    EXPECT_EQ(read("Ch0CSVOutputDir"), settings::kIniError);
}

}  // namespace
