// A settings file that refuses the writes: every counter settings dialog says so with the file
// and the reason instead of reporting the change as saved, and leaves the file as it was.
#include <gtest/gtest.h>

#include <QFile>

#include "settings/IniFileMdl.h"
#include "tests/counter/ui/dialogs/CounterDialogFixture.h"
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
