// A settings file that refuses the writes: every analog settings dialog says so with the file
// and the reason instead of reporting the change as saved, and leaves the file as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReadOnlySettings.h"

namespace {

using dialogtest::DialogFixture;
using dialogtest::kUnitA;
using platform::PromptIcon;

class SaveFailure : public ::testing::Test, public DialogFixture {
  protected:
    QByteArray makeReadOnly() const { return testsupport::makeReadOnly(ini()); }
    QByteArray fileBytes() const { return testsupport::fileBytes(ini()); }
    QString refusal() const { return testsupport::readOnlySettingsMessage(ini()); }
};

TEST_F(SaveFailure, EverySaveNamesTheFileAndTheReason) {
    const std::pair<const char*, const char*> dialogs[] = {
        {"mnuSettingWatch", "Form_SettingWatch"},
        {"mnuSettingAverage", "Form_SettingAverage"},
        {"mnuSettingLogging", "Form_SettingLogging"},
        {"mnuView_YAxis_DataScale_Custom", "Form_Setting_YAxis_DataScale_Analog"},
    };
    analog::Form_PlotWithIPAddr* window = openWindow(kUnitA);
    for (const auto& [menuItem, name] : dialogs) {
        SCOPED_TRACE(name);
        QFile::setPermissions(ini(), QFile::ReadOwner | QFile::WriteOwner);
        QWidget* d = openDialog(window, menuItem, name);
        ASSERT_NE(d, nullptr);
        const QByteArray before = makeReadOnly();
        prompt.expectMessage(refusal(), "変更の保存", PromptIcon::Critical);
        click(d, "Command_Save");
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
        EXPECT_EQ(fileBytes(), before);
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SaveFailure, AFolderThatCannotBeStoredIsNotShownAsSet) {
    analog::Form_PlotWithIPAddr* window = openWindow(kUnitA);
    QWidget* d = openDialog(window, "mnuSettingWatch", "Form_SettingWatch");
    ASSERT_NE(d, nullptr);
    const QString shown = child<QLineEdit>(d, "Text_Ch1CSVOutputDir")->text();
    const QByteArray before = makeReadOnly();
    prompt.expectFolder(folders.root());
    prompt.expectMessage(refusal(), "入力1のアラートCSVファイルの出力先フォルダの選択",
                         PromptIcon::Critical);
    click(d, "Command_Ch1CSVOutputDir");
    EXPECT_EQ(child<QLineEdit>(d, "Text_Ch1CSVOutputDir")->text(), shown);
    EXPECT_EQ(fileBytes(), before);
}

}  // namespace
