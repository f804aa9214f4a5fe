/*
 * Checks how unit settings in the INI file reach the analog channel stores. Each test writes keys
 * into one section with put, then calls a reader such as readINI_FILE4Alert or
 * readINI_FILE4Average and compares the channel getters with what was written. The fixture holds a
 * folders helper, a scripted prompt and an empty AnalogStores, and each alert test ends by
 * checking prompt.done(). The cases cover parsed values, defaults for missing keys, a damaged
 * number, and a missing CSV folder falling back to the desktop.
 */
#include "analog/core/AnalogUnitSettings.h"

#include <gtest/gtest.h>

#include <QDir>

#include "analog/core/AnalogStores.h"
#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using platform::PromptIcon;

// Every put and every reader call use this one section, so all keys a test writes land where the
// reader looks.
const QString kSection = "127.0.5.5";

class UnitSettings : public ::testing::Test {
  protected:
    // Writes straight into the INI file at settings::iniFilePath(), so a test sets up only the
    // keys it names. The arguments go in the order section, key, value, file.
    void put(const QString& key, const QString& value) {
        settings::writePrivateProfileString(kSection, key, value, settings::iniFilePath());
    }

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    analog::AnalogStores stores;
};

// All alert settings of channel 1 are set together, with values chosen so that each getter's
// result shows its own conversion.
TEST_F(UnitSettings, AlertSettingsOfAChannel) {
    QDir().mkpath(folders.documents() + "/alerts");
    put("Check_Ch1UpLimit", "1");
    put("Option_Ch1UpLimit(0)", "False");
    // Index (1) set to True and (0) to False selects the scaled variant. The test expects
    // "ScaleData" and a limit of 12.5 from Ch1UpLimitScaleDataVal, not the 999 in
    // Ch1UpLimitDataVal.
    put("Option_Ch1UpLimit(1)", "True");
    put("Ch1UpLimitScaleDataVal", "12.5");
    put("Ch1UpLimitDataVal", "999");
    put("Check_Ch1LowLimit", "0");
    put("Check_Ch1CSV", "1");
    put("Text_Ch1CSVDataSize", "20.5");  // halves to even
    put("Combo_Ch1CSVDataType", "1");
    put("Ch1CSVOutputDir", folders.documents() + "/alerts/");
    put("Check_Ch1UseAvg", "1");
    // The output folder was created beforehand, so no message is scripted for it and the path is
    // expected back unchanged.
    analog::readINI_FILE4Alert(stores.Ch1, kSection, prompt);

    const analog::KorvexChannelClass& c = stores.Ch1;
    EXPECT_TRUE(c.getCheckUpLimit());
    EXPECT_EQ(c.getUpLimitValDataType(), "ScaleData");
    EXPECT_FLOAT_EQ(c.getUpLimitVal(), 12.5f);
    EXPECT_FALSE(c.getCheckLowLimit());
    EXPECT_TRUE(c.getCheckCsv());
    EXPECT_EQ(c.getCSVDataSize(), 20);
    EXPECT_EQ(c.getCsvDataType(), 1);
    EXPECT_EQ(c.getCSVOutputDir(), folders.documents() + "/alerts/");
    EXPECT_TRUE(c.getDoUseAvg4Alert());
    EXPECT_TRUE(prompt.done());
}

// Only the up-limit keys are written, so every other value the test checks comes from the reader's
// defaults.
TEST_F(UnitSettings, AlertSettingsDefaultsAndDamagedValues) {
    // A hand-edited threshold that is no number switches its check off.
    put("Check_Ch0UpLimit", "1");
    put("Option_Ch0UpLimit(0)", "True");
    put("Ch0UpLimitDataVal", "abc");
    analog::readINI_FILE4Alert(stores.Ch0, kSection, prompt);
    const analog::KorvexChannelClass& c = stores.Ch0;
    EXPECT_FALSE(c.getCheckUpLimit());
    EXPECT_FALSE(c.getCheckLowLimit());
    EXPECT_FALSE(c.getCheckCsv());
    // With no Text_Ch0CSVDataSize key the size is expected to be 100 rows, and with no
    // Combo_Ch0CSVDataType key the type is 0.
    EXPECT_EQ(c.getCSVDataSize(), 100);
    EXPECT_EQ(c.getCsvDataType(), 0);
    EXPECT_EQ(c.getCSVOutputDir(), "ERROR");  // alert files wait for the dialog's folder
    EXPECT_TRUE(prompt.done());
}

// The fallback is both kept in the store and written back into Ch0CSVOutputDir, as the last check
// of each case shows.
TEST_F(UnitSettings, AlertFolderNamingNoFolderFallsBackToTheDesktop) {
    struct Case {
        const char* name;
        QString folder;
    };
    // An empty text names no folder (QDir("") would be the working folder).
    for (const Case& c :
         {Case{"vanished folder", folders.root() + "/gone/"}, Case{"empty text", QString()}}) {
        // Each case has its own prompt, so done() reports on this case's single message and not on
        // the earlier case's.
        testsupport::ScriptedPrompt casePrompt;
        put("Ch0CSVOutputDir", c.folder);
        casePrompt.expectMessage(
            "入力0のCSVファイルを保存するフォルダのパスが見つかりませんでした。\r\n"
            "保存先をデスクトップに設定します。\r\n"
            "保存先の変更は、「アラート設定」の出力先で指定できます。",
            "入力0エラー", PromptIcon::Exclamation);
        analog::readINI_FILE4Alert(stores.Ch0, kSection, casePrompt);
        EXPECT_TRUE(casePrompt.done()) << c.name;
        EXPECT_EQ(stores.Ch0.getCSVOutputDir(), folders.desktop()) << c.name;
        EXPECT_EQ(settings::getIniValue("Ch0CSVOutputDir", kSection, settings::iniFilePath()),
                  folders.desktop())
            << c.name;
    }
}

// One call reads the averaging keys of both channels from the whole stores object.
TEST_F(UnitSettings, AveragingSettingsOfBothChannels) {
    put("Check_NmlAvg_Ch(0)", "1");
    // A count of 10.6 is expected to round to 11 in getNumNmlAvg.
    put("Text_NmlAvg_Ch(0)", "10.6");
    put("Check_SmthAvg_Ch(1)", "1");
    analog::readINI_FILE4Average(stores, kSection);
    EXPECT_EQ(stores.Ch0.getCheckNmlAvg(), 1);
    EXPECT_EQ(stores.Ch0.getNumNmlAvg(), 11);
    EXPECT_EQ(stores.Ch0.getCheckSmthAvg(), 0);
    EXPECT_EQ(stores.Ch1.getCheckNmlAvg(), 0);
    EXPECT_EQ(stores.Ch1.getCheckSmthAvg(), 1);
    EXPECT_EQ(stores.Ch1.getNumSmthAvg(), 10);  // missing count: 10
}

// Before any key is written, the title falls back to 入力1 and the mode to Auto. Writing an empty
// title then reads back as empty rather than the default, so an empty value is kept apart from a
// missing key.
TEST_F(UnitSettings, UnitSectionTexts) {
    EXPECT_EQ(analog::readBigViewTitle(kSection, 1), "入力1");
    EXPECT_EQ(analog::readYAxisMode(kSection), analog::YAxisMode::Auto);
    analog::writeBigViewTitle(kSection, 1, "");
    put("mnuView_YAxis_DataScale", "CUSTOM");
    EXPECT_EQ(analog::readBigViewTitle(kSection, 1), "");
    EXPECT_EQ(analog::readYAxisMode(kSection), analog::YAxisMode::Custom);
}

}  // namespace
