/*
 * Tests the logging settings dialog of an analog window: the defaults and the folder tree made on
 * first opening, the single average data-type box that follows whichever average is set, the
 * replacement of folder keys that name no folder, the refusals and size checks before a save or
 * start, and the read-only state while logging. Settings are seeded with `write` before `open()`
 * so that the dialog loads them, and they are checked with `read`, which gives "ERROR" for a key
 * that was never written. Prompts are queued on `prompt` before the click that raises them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "settings/IniFileMdl.h"
#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using dialogtest::DialogFixture;
using dialogtest::kUnitA;
using platform::PromptIcon;

class SettingLogging : public ::testing::Test, public DialogFixture {
  protected:
    QWidget* open() {
        window = openWindow(kUnitA);
        return openDialog(window, "mnuSettingLogging", "Form_SettingLogging");
    }
    analog::Form_PlotWithIPAddr* window = nullptr;
};

TEST_F(SettingLogging, FirstOpeningShowsDefaultsAndMakesTheWholeTree) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "データロギング設定 - ---(127.0.9.1)");
    // Default folders sit under the documents folder, by unit address with its dots turned into
    // underscores, then by input and by data kind.
    const QString unitDir =
        folders.documents() + "/Korvexデータログフォルダ/アナログKorvex/127_0_9_1/";
    for (int ch = 0; ch < 2; ++ch) {
        const QString i = QString::number(ch);
        EXPECT_FALSE(checked(d, "Check_Log_Ch" + i));
        EXPECT_EQ(child<QLineEdit>(d, "Text_LogDataSize_Ch" + i)->text(), "100");
        EXPECT_EQ(child<QLineEdit>(d, "Text_LogOutputDir_Data_Ch" + i)->text(),
                  unitDir + "入力" + i + "/データ値/");
        EXPECT_EQ(child<QLineEdit>(d, "Text_LogOutputDir_ScaleData_Ch" + i)->text(),
                  unitDir + "入力" + i + "/スケール変換値/");
        // No average: design captions, disabled, no folder.
        EXPECT_EQ(child<QCheckBox>(d, "Check_LogDataType_AvgData_Ch" + i)->text(),
                  "平均化処理データ値");
        EXPECT_FALSE(child<QCheckBox>(d, "Check_LogDataType_AvgData_Ch" + i)->isEnabled());
        EXPECT_FALSE(child<QPushButton>(d, "Command_OutputDir_AvgScaleData_Ch" + i)->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "Text_LogOutputDir_AvgData_Ch" + i)->text(), "");
        // Folders for all six data kinds are made on first opening, including those of averages
        // that are off.
        for (const char* kind :
             {"データ値", "スケール変換値", "単純平均データ値", "単純平均スケール変換値",
              "移動平均データ値", "移動平均スケール変換値"}) {
            EXPECT_TRUE(QDir(unitDir + "入力" + i + "/" + QString::fromUtf8(kind)).exists())
                << kind;
        }
    }
    EXPECT_EQ(child<QPushButton>(d, "Command_GoLogging")->text(), "ロギング開始");
}

TEST_F(SettingLogging, AverageBoxesFollowTheAverageKindWithTheirOwnKeys) {
    // The moving average is on with its own data-type key set and the simple key cleared, so the
    // single average box must take the moving caption, tick and folder.
    write(kUnitA, "Check_SmthAvg_Ch(0)", "1");
    write(kUnitA, "Check_LogDataType_SmthAvgData_Ch(0)", "1");
    write(kUnitA, "Check_LogDataType_NmlAvgData_Ch(0)", "0");
    write(kUnitA, "Check_Log_Ch(0)", "1");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    auto* avg = child<QCheckBox>(d, "Check_LogDataType_AvgData_Ch0");
    EXPECT_EQ(avg->text(), "移動平均データ値");
    EXPECT_TRUE(avg->isEnabled());
    EXPECT_TRUE(avg->isChecked());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_LogOutputDir_AvgData_Ch0")
                    ->text()
                    .endsWith("/入力0/移動平均データ値/"));
    // Unticking the shared box and saving clears the moving key, and the simple key stays 0.
    click(d, "Check_LogDataType_AvgData_Ch0");
    prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    click(d, "Command_Save");
    EXPECT_EQ(read(kUnitA, "Check_LogDataType_SmthAvgData_Ch(0)"), "0");
    EXPECT_EQ(read(kUnitA, "Check_LogDataType_NmlAvgData_Ch(0)"), "0");
}

TEST_F(SettingLogging, AFolderNamingNoFolderIsReplacedByItsDefault) {
    // A folder path that does not exist on disk.
    const QString gone = folders.root() + "/gone/";
    write(kUnitA, "Text_LogOutputDir_ScaleData_Ch(1)", gone);
    // An empty text names no folder either (QDir("") would be the working folder).
    write(kUnitA, "Text_LogOutputDir_Data_Ch(0)", "");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // Opening alone rewrites both keys to their defaults; no save is needed.
    EXPECT_NE(read(kUnitA, "Text_LogOutputDir_ScaleData_Ch(1)"), gone);
    EXPECT_TRUE(
        read(kUnitA, "Text_LogOutputDir_ScaleData_Ch(1)").endsWith("/入力1/スケール変換値/"));
    EXPECT_TRUE(read(kUnitA, "Text_LogOutputDir_Data_Ch(0)").endsWith("/入力0/データ値/"));
    EXPECT_EQ(child<QLineEdit>(d, "Text_LogOutputDir_Data_Ch0")->text(),
              read(kUnitA, "Text_LogOutputDir_Data_Ch(0)"));
}

TEST_F(SettingLogging, RefusalsAndValidationBeforeStarting) {
    struct Case {
        const char* name;
        bool connected;  // pretended through ConnectState: only the first case is idle
        std::function<void(QWidget*)> edit;
        const char* text;
        const char* title;
        PromptIcon icon;
    };
    // Each case edits a fresh dialog, presses start and expects the refusal, with logging still
    // off afterwards.
    const Case cases[] = {
        {"not connected", false, [](QWidget* d) { click(d, "Check_Log_Ch0"); },
         "ロギングを開始するには、Korvexに接続している必要があります。", "ロギングを開始できません",
         PromptIcon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        c.edit(d);
        prompt.expectMessage(QString::fromUtf8(c.text), QString::fromUtf8(c.title), c.icon);
        click(d, "Command_GoLogging");
        EXPECT_FALSE(window->Flg_isLogging());
        // Deleting the window lets the next case open a fresh window and dialog.
        delete window;
    }
}

TEST_F(SettingLogging, ASizeOfZeroOnAnUntickedChannelStillBlocksSaving) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // Channel 1 is not ticked, yet its size of 0 is still checked against the range of 1 to 10000.
    setText(d, "Text_LogDataSize_Ch1", "0");
    prompt.expectMessage("CSVファイルのデータサイズは1～10000の範囲で入力してください。",
                         "入力1エラー", PromptIcon::Critical);
    click(d, "Command_Save");
    // When validation fails, no key of either channel is written.
    EXPECT_EQ(read(kUnitA, "Check_Log_Ch(0)"), "ERROR");
}

TEST_F(SettingLogging, ReadOnlyWhileLogging) {
    window = openWindow(kUnitA);
    window->setFlg_isLogging(true);
    QWidget* d = openDialog(window, "mnuSettingLogging", "Form_SettingLogging");
    ASSERT_NE(d, nullptr);
    // While logging, the start button reads stop, saving is disabled and the size box becomes
    // read-only.
    EXPECT_EQ(child<QPushButton>(d, "Command_GoLogging")->text(), "ロギング停止");
    EXPECT_FALSE(child<QPushButton>(d, "Command_Save")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_LogDataSize_Ch0")->isReadOnly());
    const QString guard = "設定を変更するには、ロギングを停止してください。";
    const QString guardTitle = "データロギング中は設定の変更を行うことができません";
    prompt.expectMessage(guard, guardTitle, PromptIcon::Exclamation);
    // Each refused edit raises the warning once, so the warning is queued again before the next
    // click.
    click(d, "Check_Log_Ch0");
    EXPECT_FALSE(checked(d, "Check_Log_Ch0"));
    prompt.expectMessage(guard, guardTitle, PromptIcon::Exclamation);
    click(d, "Command_OutputDir_Data_Ch0");  // opens no picker
    window->setFlg_isLogging(false);
}

}  // namespace
