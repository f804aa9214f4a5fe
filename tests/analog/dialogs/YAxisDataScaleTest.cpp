/*
 * Drives the custom Y-axis data-range dialog of one unit window through the dialog fixture, which
 * writes and reads that unit's settings, fills and clicks widgets by object name and checks the
 * message prompt. Loading shows stored limits as whole numbers, or 100 and 0 when nothing is
 * stored. Saving checks entries in a fixed order and stops at the first failure with an error
 * prompt.
 */
#include <gtest/gtest.h>

#include "settings/IniFileMdl.h"
#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using dialogtest::DialogFixture;
using dialogtest::kUnitA;
using platform::PromptIcon;

class YAxisDataScale : public ::testing::Test, public DialogFixture {
  protected:
    // Keeps the window in the field so a test can delete it after each case; the returned dialog
    // may be null, which each test asserts against.
    QWidget* open() {
        window = openWindow(kUnitA);
        return openDialog(window, "mnuView_YAxis_DataScale_Custom",
                          "Form_Setting_YAxis_DataScale_Analog");
    }
    analog::Form_PlotWithIPAddr* window = nullptr;
};

TEST_F(YAxisDataScale, LoadShowsWholeNumbersOrTheDefaults) {
    // Channel 1's stored 12.7 is shown rounded to 13, while channel 0, with no keys, shows the
    // defaults.
    write(kUnitA, "YAxis_DataScale_Text_Maximum_Ch(1)", "12.7");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "データ範囲の設定 - ---(127.0.9.1)");
    EXPECT_EQ(child<QLineEdit>(d, "Text_Maximum0")->text(), "100");
    EXPECT_EQ(child<QLineEdit>(d, "Text_Minimum0")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(d, "Text_Maximum1")->text(), "13");
    EXPECT_EQ(child<QLineEdit>(d, "Text_Minimum1")->text(), "0");
}

TEST_F(YAxisDataScale, ValidationInItsOrder) {
    const QString range = "\r\n設定できる範囲は、-200000000～200000000です。";
    struct Case {
        const char* box;
        const char* value;
        QString text;  // empty: saved
        const char* title;
    };
    // Cases follow the dialog's check order: minimum not below maximum, maximum beyond the range,
    // minimum beyond it, not an integer, then the limit 200000000 itself, which is accepted.
    const Case cases[] = {
        {"Text_Maximum1", "50",
         "最小値の設定値が、最大値の設定値を超えています。\r\n(最大値) > "
         "(最小値)となるように設定してください。",
         "入力1の設定エラー"},
        {"Text_Maximum0", "200000001", "最大値の設定値が扱える範囲を超えています。" + range,
         "入力0の設定エラー"},
        {"Text_Minimum0", "-200000001", "最小値の設定値が扱える範囲を超えています。" + range,
         "入力0の設定エラー"},
        {"Text_Maximum0", "abc", "設定値は整数で入力してください。", "入力0の設定エラー"},
        {"Text_Maximum0", "200000000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.value);
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        // Only for the first case: minimum 1 becomes 50, so a maximum of 50 equals it, and equal
        // values already fail.
        if (QString(c.box) == "Text_Maximum1") setText(d, "Text_Minimum1", "50");
        setText(d, c.box, c.value);
        if (c.text.isEmpty()) {
            prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
        } else {
            prompt.expectMessage(c.text, c.title, PromptIcon::Critical);
        }
        click(d, "Command_Save");
        // Each case starts from the same stored settings, so channel 0's maximum reads 200000000
        // only after the one accepted save.
        EXPECT_EQ(read(kUnitA, "YAxis_DataScale_Text_Maximum_Ch(0)") == "200000000",
                  c.text.isEmpty());
        if (c.text.isEmpty()) {
            EXPECT_EQ(read(kUnitA, "mnuView_YAxis_DataScale"), "CUSTOM");
        }
        delete window;
    }
}

}  // namespace
