// The counter logging dialog without a unit: loading, validation, refusals, the logging guard.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "monitor/DialogParts.h"
#include "tests/counter/ui/dialogs/CounterDialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using counterdialogtest::CounterDialogFixture;
using monitor::dialogparts::isGrey;
using platform::PromptIcon;

class CounterSettingLogging : public ::testing::Test, public CounterDialogFixture {
  protected:
    QWidget* open() { return openDialog("mnuSettingLogging", "Form_SettingLogging_verCT"); }
    // Default output folder of an input: the unit's address with underscores for dots, under the
    // documents folder, ending in a slash.
    QString defaultFolder(int input) const {
        return folders.documents() + "/Korvexデータログフォルダ/カウンターKorvex/127_0_9_1/入力" +
               QString::number(input) + "/実績/";
    }
};

TEST_F(CounterSettingLogging, FirstOpeningShowsDefaultsAndTicksEnableTheirInput) {
    // Input 1 is ticked in the file and given a fractional size; input 0's keys stay absent, so
    // its defaults show.
    write("Check_Log_Ch(1)", "1");
    write("Text_LogDataSize_Ch(1)", "25.5");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "データロギング設定 - ---(127.0.9.1)");
    EXPECT_EQ(child<QPushButton>(d, "Command_GoLogging")->text(), "ロギング開始");
    EXPECT_TRUE(child<QPushButton>(d, "Command_Save")->isEnabled());
    for (int input = 0; input < 2; ++input) {
        SCOPED_TRACE(input);
        const QString n = QString::number(input);
        // The default folder is both shown and written to the file on the first opening, so
        // stored() finds it.
        EXPECT_EQ(text(d, "Text_LogOutputDir_CountVal_Ch" + n), defaultFolder(input));
        EXPECT_EQ(stored("Text_LogOutputDir_CountVal_Ch(" + n + ")"), defaultFolder(input));
        const bool on = input == 1;
        EXPECT_EQ(child<QCheckBox>(d, "Check_Log_Ch" + n)->isChecked(), on);
        EXPECT_EQ(child<QLineEdit>(d, "Text_LogDataSize_Ch" + n)->isEnabled(), on);
        // Each of these three widgets is greyed exactly when its input is unticked.
        for (const QString name :
             {"Frame_DataType_Ch", "Label_LogDataType_CountVal_Ch", "Label_CSV_Ch"}) {
            EXPECT_EQ(isGrey(child<QWidget>(d, name + n)), !on) << name.toStdString();
        }
    }
    // An absent size loads as 100, and the stored 25.5 shows as 26.
    EXPECT_EQ(text(d, "Text_LogDataSize_Ch0"), "100");
    EXPECT_EQ(text(d, "Text_LogDataSize_Ch1"), "26");  // halves to even

    // Ticking through the state (as assistive technology does) enables the input.
    child<QCheckBox>(d, "Check_Log_Ch0")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>(d, "Text_LogDataSize_Ch0")->isEnabled());
    EXPECT_FALSE(isGrey(child<QWidget>(d, "Label_CSV_Ch0")));
}

TEST_F(CounterSettingLogging, SizesAreCheckedBeforeAnythingIsWritten) {
    const struct {
        const char* box;
        const char* size;
        QString text;  // empty: saved
        QString title;
    } cases[] = {
        {"Text_LogDataSize_Ch0", "0",
         "CSVファイルのデータサイズは1～10000の範囲で入力してください。", "入力0エラー"},
        {"Text_LogDataSize_Ch1", "10001",
         "CSVファイルのデータサイズは1～10000の範囲で入力してください。", "入力1エラー"},
        {"Text_LogDataSize_Ch0", "abc", "CSVファイルのデータサイズを半角数字で入力してください。",
         "入力0エラー"},
        {"Text_LogDataSize_Ch0", "100", "", ""},
    };
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.size);
        // Both boxes are reset to a valid 100 first, so each case's refusal comes only from the
        // box that case sets.
        setText(d, "Text_LogDataSize_Ch0", "100");
        setText(d, "Text_LogDataSize_Ch1", "100");
        setText(d, c.box, c.size);
        if (c.text.isEmpty()) {
            prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
        } else {
            prompt.expectMessage(c.text, c.title, PromptIcon::Critical);
        }
        click(d, "Command_Save");
        // The refusal cases run before the saving one, so Ch(0) reads "100" only after the last
        // case saves; each refused save has written nothing.
        EXPECT_EQ(read("Text_LogDataSize_Ch(0)") == "100", c.text.isEmpty());
    }
    // The save also wrote input 0's unticked box as "0".
    EXPECT_EQ(stored("Check_Log_Ch(0)"), "0");
}

TEST_F(CounterSettingLogging, StartingNeedsAConnectionAndATickedInput) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    child<QCheckBox>(d, "Check_Log_Ch1")->setChecked(true);
    prompt.expectMessage("ロギングを開始するには、Korvexに接続している必要があります。",
                         "ロギングを開始できません", PromptIcon::Information);
    click(d, "Command_GoLogging");
    // With no connection the click only shows the notice: the flag stays off and the dialog stays
    // open.
    EXPECT_FALSE(window->getFlag_InLogging());
    EXPECT_EQ(read("Check_Log_Ch(1)"), "ERROR");  // only the load's read
    EXPECT_TRUE(d->isVisible());
}

TEST_F(CounterSettingLogging, OpenedWhileLoggingEverythingIsLocked) {
    openWindow();
    // The flag is set before opening, so the dialog loads locked: stop text, red button, save
    // disabled, sizes read-only.
    window->setFlag_InLogging(true);
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    auto* go = child<QPushButton>(d, "Command_GoLogging");
    EXPECT_EQ(go->text(), "ロギング停止");
    EXPECT_TRUE(go->styleSheet().contains("#ff3232"));
    EXPECT_FALSE(child<QPushButton>(d, "Command_Save")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_LogDataSize_Ch0")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_LogDataSize_Ch1")->isReadOnly());
    const QString guard = "設定を変更するには、ロギングを停止してください。";
    const QString guardTitle = "データロギング中は設定の変更を行うことができません";
    prompt.expectMessage(guard, guardTitle, PromptIcon::Exclamation);
    // The guard refuses the tick, so the box stays unticked.
    click(d, "Check_Log_Ch0");
    EXPECT_FALSE(child<QCheckBox>(d, "Check_Log_Ch0")->isChecked());
    prompt.expectMessage(guard, guardTitle, PromptIcon::Exclamation);
    click(d, "Command_OutputDir_CountVal_Ch1");  // opens no picker
    window->setFlag_InLogging(false);
}

TEST_F(CounterSettingLogging, AChosenFolderIsStoredAtOnce) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    const QString folder = folders.root() + "/logs/";
    // The scripted picker returns this folder, and the success notice that follows names it.
    prompt.expectFolder(folder);
    prompt.expectMessage(folder + "に設定しました",
                         "入力1（カウント値）のデータログCSVファイルの出力先フォルダの選択",
                         PromptIcon::None);
    click(d, "Command_OutputDir_CountVal_Ch1");
    EXPECT_EQ(text(d, "Text_LogOutputDir_CountVal_Ch1"), folder);
    EXPECT_EQ(stored("Text_LogOutputDir_CountVal_Ch(1)"), folder);
    prompt.expectFolder(std::nullopt);  // cancelled: nothing changes
    click(d, "Command_OutputDir_CountVal_Ch0");
    // After the cancelled picker, input 0 still shows its default folder.
    EXPECT_EQ(text(d, "Text_LogOutputDir_CountVal_Ch0"), defaultFolder(0));
}

}  // namespace
