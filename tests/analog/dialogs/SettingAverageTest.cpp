/*
 * Tests the averaging dialog of an analog window: the simple and moving averages of a channel
 * exclude each other, counts are validated on save, switching off an average that alerts use asks
 * first, a save reloads only windows of the same unit, and edits are refused while logging. Each
 * test opens a window for a unit section, then the dialog through its menu item. Keys of that
 * section are read or written in the ini file through the fixture. Prompts are queued on `prompt`
 * before the click that shows them.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "settings/IniFileMdl.h"
#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using dialogtest::DialogFixture;
using dialogtest::kUnitA;
using dialogtest::kUnitB;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

class SettingAverage : public ::testing::Test, public DialogFixture {
  protected:
    // Keeps the window in `window` so tests can inspect its stores or delete it between cases.
    QWidget* open() {
        window = openWindow(kUnitA);
        return openDialog(window, "mnuSettingAverage", "Form_SettingAverage");
    }
    void expectSaved() {
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    }
    analog::Form_PlotWithIPAddr* window = nullptr;
};

TEST_F(SettingAverage, OneAverageAtATimeWithItsCountBox) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // The title carries the unit's address. The simple count shows its default of 10 while its box
    // stays disabled because the average is unticked.
    EXPECT_EQ(d->windowTitle(), "平均化処理設定 - ---(127.0.9.1)");
    EXPECT_EQ(child<QLineEdit>(d, "Text_NmlAvg_Ch0")->text(), "10");
    EXPECT_FALSE(child<QLineEdit>(d, "Text_NmlAvg_Ch0")->isEnabled());
    click(d, "Check_SmthAvg_Ch0");
    EXPECT_TRUE(child<QLineEdit>(d, "Text_SmthAvg_Ch0")->isEnabled());
    // Ticking the simple average unticks the moving one and greys its label to (150,150,150),
    // while the label of the active average is black.
    click(d, "Check_NmlAvg_Ch0");
    EXPECT_FALSE(checked(d, "Check_SmthAvg_Ch0"));
    EXPECT_FALSE(child<QLineEdit>(d, "Text_SmthAvg_Ch0")->isEnabled());
    EXPECT_EQ(child<QLabel>(d, "Label_SmthAvg_Ch0")->palette().color(QPalette::WindowText),
              QColor(150, 150, 150));
    EXPECT_EQ(child<QLabel>(d, "Label_NmlAvg_Ch0")->palette().color(QPalette::WindowText),
              QColor(0, 0, 0));
}

TEST_F(SettingAverage, ValidationMessages) {
    struct Case {
        const char* name;
        const char* check;
        const char* box;
        const char* count;
        const char* text;
        const char* title;
    };
    // Valid counts are 1 to 10000. The values 0 and 10001 fall just outside and are named with
    // their channel, while a non-integer gets a message with no channel.
    const Case cases[] = {
        {"simple 0 on channel 1", "Check_NmlAvg_Ch1", "Text_NmlAvg_Ch1", "0",
         "入力1の単純平均の設定値は1～10000の範囲で入力してください。", "入力1の設定エラー"},
        {"moving 10001 on channel 0", "Check_SmthAvg_Ch0", "Text_SmthAvg_Ch0", "10001",
         "入力0の移動平均の設定値は1～10000の範囲で入力してください。", "入力0の設定エラー"},
        {"not a number", "Check_NmlAvg_Ch0", "Text_NmlAvg_Ch0", "ten",
         "設定値は整数で入力してください。", "設定エラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        click(d, c.check);
        setText(d, c.box, c.count);
        prompt.expectMessage(QString::fromUtf8(c.text), QString::fromUtf8(c.title),
                             PromptIcon::Critical);
        click(d, "Command_Save");
        // A failed validation writes nothing, and `read` gives "ERROR" for a key that is absent.
        EXPECT_EQ(read(kUnitA, "Check_NmlAvg_Ch(0)"), "ERROR");
        // Deleting the window lets the next case open a fresh window and dialog.
        delete window;
    }
}

TEST_F(SettingAverage, AlertsThatUseAnAverageAskBeforeItIsSwitchedOff) {
    // With Cancel all four keys stay at 1. With OK the average and the alerts that relied on it
    // are all written as 0.
    for (PromptAnswer answer : {PromptAnswer::Cancel, PromptAnswer::Ok}) {
        SCOPED_TRACE(answer == PromptAnswer::Ok ? "OK" : "Cancel");
        // The keys are seeded before opening so the dialog loads an average that the alerts of
        // input 0 use.
        write(kUnitA, "Check_NmlAvg_Ch(0)", "1");
        write(kUnitA, "Check_Ch0UseAvg", "1");
        write(kUnitA, "Check_Ch0UpLimit", "1");
        write(kUnitA, "Check_Ch0LowLimit", "1");
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        click(d, "Check_NmlAvg_Ch0");
        prompt.expectMessage(
            "入力0はアラート判定に平均化処理値を使用しています。\r\n入力0のアラート設定を無効にして"
            "もよろしいですか？",
            "入力0の平均化処理の設定がありません", PromptIcon::Exclamation, answer,
            PromptButtons::OkCancel);
        // The saved message is expected only after OK.
        if (answer == PromptAnswer::Ok) expectSaved();
        click(d, "Command_Save");
        const char* expected = answer == PromptAnswer::Ok ? "0" : "1";
        for (const char* key :
             {"Check_Ch0UpLimit", "Check_Ch0LowLimit", "Check_Ch0UseAvg", "Check_NmlAvg_Ch(0)"}) {
            EXPECT_EQ(read(kUnitA, key), expected) << key;
        }
        delete window;
    }
}

TEST_F(SettingAverage, SaveRestartsTheAveragesOfWindowsOfTheUnitOnly) {
    analog::Form_PlotWithIPAddr* other = openWindow(kUnitB);
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    click(d, "Check_SmthAvg_Ch1");
    // The count 4.6 is stored as typed, but the window's store reads back 5 below.
    setText(d, "Text_SmthAvg_Ch1", "4.6");
    expectSaved();
    click(d, "Command_Save");
    EXPECT_EQ(read(kUnitA, "Check_SmthAvg_Ch(1)"), "1");
    EXPECT_EQ(read(kUnitA, "Text_SmthAvg_Ch(1)"), "4.6");
    EXPECT_EQ(read(kUnitA, "Text_NmlAvg_Ch(1)"), "ERROR");  // not ticked: not written
    EXPECT_EQ(window->stores().Ch1.getCheckSmthAvg(), 1);
    EXPECT_EQ(window->stores().Ch1.getNumSmthAvg(), 5);
    // The window of unit B keeps its moving average off, because the save reloads only windows of
    // unit A's section.
    EXPECT_EQ(other->stores().Ch1.getCheckSmthAvg(), 0);
}

TEST_F(SettingAverage, ReadOnlyWhileLogging) {
    window = openWindow(kUnitA);
    // The logging flag is set directly and cleared again at the end of the test.
    window->setFlg_isLogging(true);
    QWidget* d = openDialog(window, "mnuSettingAverage", "Form_SettingAverage");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(child<QPushButton>(d, "Command_Save")->isEnabled());
    prompt.expectMessage("設定を変更するには、ロギングを停止してください。",
                         "データロギング中は設定の変更を行うことができません",
                         PromptIcon::Exclamation);
    // A click while logging raises the warning, and the tick does not stay.
    click(d, "Check_NmlAvg_Ch0");
    EXPECT_FALSE(checked(d, "Check_NmlAvg_Ch0"));
    EXPECT_FALSE(child<QLineEdit>(d, "Text_NmlAvg_Ch0")->isEnabled());
    window->setFlg_isLogging(false);
}

}  // namespace
