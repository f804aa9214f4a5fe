// The counter window's Y-range dialog: one pair for the whole chart.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "platform/widgets/ChartView.h"
#include "tests/counter/ui/dialogs/CounterDialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using counterdialogtest::CounterDialogFixture;
using platform::PromptIcon;

// Fixture that adds the dialog helpers of CounterDialogFixture (write, read, stored, prompt,
// window, click, setText) to a gtest case.
class CounterYAxisDataScale : public ::testing::Test, public CounterDialogFixture {
  protected:
    // Opens the dialog from the custom-range menu action and finds it by its object name; every
    // test checks the result for nullptr before using it.
    QWidget* open() {
        return openDialog("mnuView_YAxis_DataScale_Custom", "Form_Setting_YAxis_DataScale");
    }
};

TEST_F(CounterYAxisDataScale, StoredValuesShowAsWholeNumbersHalvesToEven) {
    const struct {
        const char* maximum;  // nullptr: missing
        const char* minimum;
        QString shownMaximum;
        QString shownMinimum;
    } cases[] = {
        {nullptr, nullptr, "100", "0"},
        {"12.7", nullptr, "13", "0"},
        {"12.5", "-3.5", "12", "-4"},
        {"13.5", "abc", "14", "abc"},
    };
    // Writes build up across cases, so a key a case leaves unset keeps whatever an earlier case
    // stored. The table is ordered so that each unset minimum has never been written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum ? c.maximum : "missing");
        if (c.maximum) write("YAxis_DataScale_Text_Maximum", c.maximum);
        if (c.minimum) write("YAxis_DataScale_Text_Minimum", c.minimum);
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "データ範囲の設定 - ---(127.0.9.1)");
        EXPECT_EQ(child<QLabel>(d, "Label_SectionIP")->text(), "127.0.9.1");
        EXPECT_EQ(text(d, "Text_Maximum"), c.shownMaximum);
        EXPECT_EQ(text(d, "Text_Minimum"), c.shownMinimum);
        // The dialog is closed so that the next case's open() has to show that case's stored
        // values.
        closeDialog(d);
    }
}

// The checks run in a fixed order and the first one that fails picks the message: the maximum's
// range, then the minimum's range, then maximum above minimum, then integer form. The first case
// has both limits out of range but expects only the maximum's message. "1e10" is refused without
// any message.
TEST_F(CounterYAxisDataScale, ValidationInItsOrderWritesNothingOnARefusal) {
    const QString range = "\r\n設定できる範囲は、-200000000～200000000です。";
    const struct {
        const char* maximum;
        const char* minimum;
        QString text;  // empty: refused without a message
    } cases[] = {
        {"200000001", "-300000000", "最大値の設定値が扱える範囲を超えています。" + range},
        {"100", "-200000001", "最小値の設定値が扱える範囲を超えています。" + range},
        {"50", "50",
         "最小値の設定値が、最大値の設定値を超えています。\r\n(最大値) > "
         "(最小値)となるように設定してください。"},
        {"abc", "0", "設定値は整数で入力してください。"},
        {"100", "x", "設定値は整数で入力してください。"},
        {"1e10", "0", ""},
    };
    // One dialog serves every case, so a refused save must leave it usable for the next one.
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.maximum) + "/" + c.minimum);
        setText(d, "Text_Maximum", c.maximum);
        setText(d, "Text_Minimum", c.minimum);
        // Only cases that expect a message arm the prompt; the "1e10" case arms nothing.
        if (!c.text.isEmpty()) prompt.expectMessage(c.text, "設定エラー", PromptIcon::Critical);
        click(d, "Command_Save");
        // The key still reads "ERROR" after each refusal, including the partly valid cases, so no
        // refused save reaches the store.
        EXPECT_EQ(read("YAxis_DataScale_Text_Maximum"), "ERROR");  // only the load's read
        EXPECT_TRUE(prompt.done());
    }
}

// The menu item only opens the dialog: cancelled, the ticks show the range still in use.
TEST_F(CounterYAxisDataScale, CancellingLeavesTheMenuTicksAsTheRangeInUse) {
    struct Case {
        const char* name;
        const char* stored;  // "mnuView_YAxis_DataScale"
        bool automatic;
    };
    // The stored mode is either "AUTO" or "CUSTOM_" followed by the minimum and the maximum.
    const Case cases[] = {{"automatic", "AUTO", true}, {"fixed", "CUSTOM_-20_500", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("mnuView_YAxis_DataScale", c.stored);
        // Deleting through data() drops the current window, so the menu ticks checked below come
        // from the value that was just written.
        delete window.data();
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        click(d, "Command_Cancel");
        EXPECT_FALSE(d->isVisible());
        // Triggering the custom action to open the dialog does not leave it ticked. The ticks
        // still follow the stored mode.
        EXPECT_EQ(window->findChild<QAction*>("mnuView_YAxis_DataScale_Auto")->isChecked(),
                  c.automatic);
        EXPECT_EQ(window->findChild<QAction*>("mnuView_YAxis_DataScale_Custom")->isChecked(),
                  !c.automatic);
        closeDialog(d);
    }
}

// Saving stores each field and the combined "CUSTOM_-20_500" value, with the minimum first. It
// switches the chart's primary axis from automatic to the fixed range (-20, 500) without a restart
// and ticks the custom action. The confirmation has no icon.
TEST_F(CounterYAxisDataScale, SavingFixesTheChartRangeAtOnce) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    setText(d, "Text_Maximum", "500");
    setText(d, "Text_Minimum", "-20");
    prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    click(d, "Command_Save");
    EXPECT_EQ(stored("YAxis_DataScale_Text_Maximum"), "500");
    EXPECT_EQ(stored("YAxis_DataScale_Text_Minimum"), "-20");
    EXPECT_EQ(stored("mnuView_YAxis_DataScale"), "CUSTOM_-20_500");
    platform::ChartView& chart = window->chartView(counter::CounterDisplay::AllInputs);
    EXPECT_FALSE(chart.isAxisAutoRange(platform::ChartView::Axis::Primary));
    EXPECT_EQ(chart.axisRange(platform::ChartView::Axis::Primary), std::make_pair(-20.0, 500.0));
    EXPECT_TRUE(window->findChild<QAction*>("mnuView_YAxis_DataScale_Custom")->isChecked());
    EXPECT_TRUE(d->isVisible());  // stays open
}

}  // namespace
