// A settings file that refuses the writes: every counter settings dialog says so with the file
// and the reason instead of reporting the change as saved, and leaves the file as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <vector>

#include "platform/widgets/ChartView.h"
#include "settings/IniFileMdl.h"
#include "tests/counter/ui/dialogs/CounterDialogFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReadOnlySettings.h"

namespace {

using counterdialogtest::CounterDialogFixture;
using platform::PromptIcon;

class CounterSaveFailure : public ::testing::Test, public CounterDialogFixture {};

TEST_F(CounterSaveFailure, EverySaveNamesTheFileAndTheReason) {
    const std::pair<const char*, const char*> dialogs[] = {
        {"mnuTargetValSetting", "Form_Setting_TargetValue"},
        {"mnuView_YAxis_DataScale_Custom", "Form_Setting_YAxis_DataScale"},
        {"mnuSettingLogging", "Form_SettingLogging_verCT"},
    };
    const QString ini = settings::iniFilePath();
    for (const auto& [menuItem, name] : dialogs) {
        SCOPED_TRACE(name);
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        QWidget* d = openDialog(menuItem, name);
        ASSERT_NE(d, nullptr);
        const QByteArray before = testsupport::makeReadOnly(ini);
        prompt.expectMessage(testsupport::readOnlySettingsMessage(ini), "変更の保存",
                             PromptIcon::Critical);
        click(d, "Command_Save");
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
        EXPECT_EQ(testsupport::fileBytes(ini), before);
        closeDialog(d);
    }
}

// The disk fills up in the middle of a save: there is room for the first changed key, not for
// the second. A save is all or nothing, so every key stays as the save before left it, and the
// chart keeps its range and its menu tick.
TEST_F(CounterSaveFailure, ASaveTheDiskRefusesHalfwayLeavesEveryKey) {
    using Texts = std::vector<std::pair<QString, QString>>;  // box, text
    struct Case {
        const char* menuItem;
        const char* name;
        Texts saved;    // a save that succeeds first
        Texts refused;  // then one whose keys each grow the file by `growth` bytes
        qint64 growth;
    };
    const Case cases[] = {
        {"mnuSettingLogging",
         "Form_SettingLogging_verCT",
         {{"Text_LogDataSize_Ch0", "5"}, {"Text_LogDataSize_Ch1", "5"}},
         {{"Text_LogDataSize_Ch0", "10000"}, {"Text_LogDataSize_Ch1", "10000"}},
         4},
        {"mnuView_YAxis_DataScale_Custom",
         "Form_Setting_YAxis_DataScale",
         {{"Text_Maximum", "2"}, {"Text_Minimum", "1"}},
         {{"Text_Maximum", "200000"}, {"Text_Minimum", "100000"}},
         5},
    };
    openWindow();
    const platform::ChartView& chart = window->chartView(counter::CounterDisplay::AllInputs);
    const auto* custom = window->findChild<QAction*>("mnuView_YAxis_DataScale_Custom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* d = openDialog(c.menuItem, c.name);
        ASSERT_NE(d, nullptr);
        for (const auto& [box, text] : c.saved) setText(d, box, text);
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
        click(d, "Command_Save");
        const QByteArray before = testsupport::fileBytes(settings::iniFilePath());
        const auto range = chart.axisRange(platform::ChartView::Axis::Primary);
        const bool automatic = chart.isAxisAutoRange(platform::ChartView::Axis::Primary);
        const bool ticked = custom->isChecked();

        for (const auto& [box, text] : c.refused) setText(d, box, text);
        prompt.expectMessageStartingWith(
            testsupport::fullDiskSettingsMessageStart(settings::iniFilePath()), "変更の保存",
            PromptIcon::Critical);
        {
            testsupport::FileSizeLimit limit(before.size() + c.growth);
            ASSERT_TRUE(limit.active());
            click(d, "Command_Save");
        }
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
        EXPECT_EQ(testsupport::fileBytes(settings::iniFilePath()), before);
        EXPECT_EQ(chart.axisRange(platform::ChartView::Axis::Primary), range);
        EXPECT_EQ(chart.isAxisAutoRange(platform::ChartView::Axis::Primary), automatic);
        EXPECT_EQ(custom->isChecked(), ticked);
        closeDialog(d);
    }
}

TEST_F(CounterSaveFailure, AFolderThatCannotBeStoredIsNotShownAsSet) {
    QWidget* d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    const QString shown = text(d, "Text_LogOutputDir_CountVal_Ch1");
    const QString ini = settings::iniFilePath();
    const QByteArray before = testsupport::makeReadOnly(ini);
    prompt.expectFolder(folders.root() + "/logs/");
    prompt.expectMessage(testsupport::readOnlySettingsMessage(ini),
                         "入力1（カウント値）のデータログCSVファイルの出力先フォルダの選択",
                         PromptIcon::Critical);
    click(d, "Command_OutputDir_CountVal_Ch1");
    EXPECT_EQ(text(d, "Text_LogOutputDir_CountVal_Ch1"), shown);
    EXPECT_EQ(testsupport::fileBytes(ini), before);
}

}  // namespace
