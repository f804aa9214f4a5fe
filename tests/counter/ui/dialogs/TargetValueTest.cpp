// The target-value dialog: loading, the edits with their refusals, the schedule tab, and the
// save that the window reloads from without losing the day's results.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterFramePipeline.h"
#include "counter/session/CounterReception.h"
#include "monitor/LabelUpdater.h"
#include "tests/counter/ui/dialogs/CounterDialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using counterdialogtest::CounterDialogFixture;
using platform::PromptIcon;

// Suffix shared by the target-time and start-time format refusals.
const QString kFormat = "\r\n半角英数字で「**:**」のフォーマットで入力してください";

class TargetValue : public ::testing::Test, public CounterDialogFixture {
  protected:
    QWidget* open() { return openDialog("mnuTargetValSetting", "Form_Setting_TargetValue"); }

    // The rows of an input's list as "text=value".
    static QStringList rows(QWidget* d, int input) {
        // A missing list leaves the loop unrun, so the result is an empty list of rows.
        QStringList out;
        auto* list = child<QTreeWidget>(d, "ListView_TargetSetting" + QString::number(input));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            out << list->topLevelItem(i)->text(0) + "=" + list->topLevelItem(i)->text(1);
        }
        return out;
    }
    static void setCombo(QWidget* d, const QString& name, const QString& value) {
        // setEditText types into the editable combo instead of picking an item, so times not in
        // the list, such as "8:30" or "24:00", reach the dialog's own checks.
        if (auto* combo = child<QComboBox>(d, name)) combo->setEditText(value);
    }
    // Fills input 0's time and value and presses Add; add and setStart only touch input 0's
    // controls.
    static void add(QWidget* d, const QString& time, const QString& value) {
        setCombo(d, "Combo_Time0", time);
        setText(d, "Text_TargetValue0", value);
        click(d, "Command_AddTargetSetting0");
    }
    static void setStart(QWidget* d, const QString& time) {
        setCombo(d, "Combo_StartTime0", time);
        click(d, "Command_StartTime0");
    }
    QString targetFolder(int input) const {
        return folders.documents() + "/Korvexデータログフォルダ/カウンターKorvex/127_0_9_1/入力" +
               QString::number(input) + "/実績と目標値/";
    }
};

TEST_F(TargetValue, FirstOpeningForAnEmptySection) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "目標値の設定 - ---(127.0.9.1)");
    for (int input = 0; input < 2; ++input) {
        SCOPED_TRACE(input);
        const QString n = QString::number(input);
        // An empty section shows only the start row, at 00:00 with value 0.
        EXPECT_EQ(rows(d, input), QStringList({"00:00(開始)=0"}));
        auto* list = child<QTreeWidget>(d, "ListView_TargetSetting" + n);
        EXPECT_EQ(list->headerItem()->text(0), "時刻");
        EXPECT_EQ(list->headerItem()->text(1), "目標値");
        EXPECT_FALSE(child<QCheckBox>(d, "Check_TargetDatalog" + n)->isChecked());
        EXPECT_EQ(text(d, "Text_TargetDatalogOutput" + n), targetFolder(input));
        for (const QString combo : {"Combo_Time", "Combo_StartTime"}) {
            auto* box = child<QComboBox>(d, combo + n);
            // There are 48 half-hour slots; the last, index 47, is 47 × 30 = 1410 minutes, shown
            // as 23:30 and carrying 47 as its data.
            ASSERT_EQ(box->count(), 48);
            EXPECT_EQ(box->itemText(47), "23:30");
            EXPECT_EQ(box->itemData(47).toInt(), 47);
            EXPECT_EQ(box->currentText(), "00:00");
        }
        EXPECT_EQ(text(d, "Text_TargetValue" + n), "1");
    }
    EXPECT_EQ(child<QTabWidget>(d, "SSTab_Target_Setting")->currentIndex(), 0);
    // With no schedule keys, frame 0 shows and frame 1 stays hidden; the next test reverses this.
    EXPECT_TRUE(child<QGroupBox>(d, "Frame_Work_Schedule0")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(d, "Frame_Work_Schedule1")->isVisible());
}

TEST_F(TargetValue, TheScheduleTabShowsTheReportedWeek) {
    write("Worktime_Radio_Work", "1");
    write("Worktime_Start_h", "8");
    write("Worktime_Start_m", "30");
    write("Worktime_End_h", "17");
    write("Worktime_End_m", "30");
    // 62 is binary 0111110, with bits 1 to 5 set, the same days the loop below expects shown as
    // working.
    write("Worktime_Work_Week", "62");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(child<QGroupBox>(d, "Frame_Work_Schedule0")->isVisible());
    EXPECT_TRUE(child<QGroupBox>(d, "Frame_Work_Schedule1")->isVisible());
    // Hours and minutes show zero-padded, so 8 and 30 read as "08:30".
    EXPECT_EQ(child<QLabel>(d, "Label_Start_Time_Sub")->text(), "08:30");
    EXPECT_EQ(child<QLabel>(d, "Label_End_Time_Sub")->text(), "17:30");
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        auto* label = child<QLabel>(d, "Label_Wday_Sub" + QString::number(day));
        const bool works = day >= 1 && day <= 5;
        EXPECT_EQ(label->text(), works ? "動作は有効です" : "動作は無効です");
        EXPECT_EQ(label->font().bold(), works);
    }
}

TEST_F(TargetValue, EditsAndTheirRefusals) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    setStart(d, "08:30");
    add(d, "10:00", "100");
    // A second target at 10:00 replaces the first one's value instead of adding a row.
    add(d, "10:00", "150");
    // "1,200" is stored as 1200 and "abc" as 0, both without a refusal.
    add(d, "11:00", "1,200");
    add(d, "12:00", "abc");
    EXPECT_EQ(rows(d, 0), QStringList({"08:30(開始)=0", "10:00=150", "11:00=1200", "12:00=0"}));

    // Each refusal pairs an edit with the critical message and title it must raise: "8:30" lacks a
    // two-digit hour, 24:00 is past the last slot, 08:30 is the start's own time, and row 0 is the
    // start row.
    const struct {
        const char* what;
        std::function<void()> edit;
        QString text;
        QString title;
    } refusals[] = {
        {"bad target time", [&] { add(d, "8:30", "5"); }, "時刻の入力が不正です" + kFormat,
         "入力エラー"},
        {"bad start time", [&] { setStart(d, "24:00"); }, "開始時刻の入力が不正です" + kFormat,
         "入力エラー"},
        {"target at the start", [&] { add(d, "08:30", "5"); },
         "開始時刻には目標値を設定することはできません", "入力エラー"},
        {"delete the start row",
         [&] {
             child<QTreeWidget>(d, "ListView_TargetSetting0")
                 ->setCurrentItem(
                     child<QTreeWidget>(d, "ListView_TargetSetting0")->topLevelItem(0));
             click(d, "Command_Delete0");
         },
         "開始時刻は削除できません", "削除エラー"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        // Each refusal must leave the rows as they were and use up its scripted prompt.
        const QStringList before = rows(d, 0);
        prompt.expectMessage(r.text, r.title, PromptIcon::Critical);
        r.edit();
        EXPECT_EQ(rows(d, 0), before);
        EXPECT_TRUE(prompt.done());
    }

    // Nothing selected: nothing happens.
    child<QTreeWidget>(d, "ListView_TargetSetting0")->clearSelection();
    // Delete goes by the selection: once it is cleared, all four rows stay, even though a current
    // item was set earlier.
    click(d, "Command_Delete0");
    EXPECT_EQ(rows(d, 0).size(), 4);
    auto* list = child<QTreeWidget>(d, "ListView_TargetSetting0");
    // Row 2 is "11:00=1200".
    list->setCurrentItem(list->topLevelItem(2));
    click(d, "Command_Delete0");
    EXPECT_EQ(rows(d, 0), QStringList({"08:30(開始)=0", "10:00=150", "12:00=0"}));

    // A start time at a target's time takes its place.
    setStart(d, "10:00");
    // Both the 10:00 target and the old 08:30 start are gone, and the new start row carries 0, not
    // the removed target's 150.
    EXPECT_EQ(rows(d, 0), QStringList({"10:00(開始)=0", "12:00=0"}));
    EXPECT_EQ(rows(d, 1), QStringList({"00:00(開始)=0"}));  // the other input untouched
}

TEST_F(TargetValue, ArrowsNeverShowAValueAddWouldStoreDifferently) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    setText(d, "Text_TargetValue0", "0");
    // Down at 0 leaves 0, and two presses of Up from 0 give 2.
    click(d, "UpDown_Text_TargetValue0_Down");
    EXPECT_EQ(text(d, "Text_TargetValue0"), "0");
    click(d, "UpDown_Text_TargetValue0_Up");
    click(d, "UpDown_Text_TargetValue0_Up");
    EXPECT_EQ(text(d, "Text_TargetValue0"), "2");
    setText(d, "Text_TargetValue0", "2147483647");
    // 2147483647 is the int maximum; Up there leaves it unchanged, and adding it stores that same
    // value.
    click(d, "UpDown_Text_TargetValue0_Up");
    EXPECT_EQ(text(d, "Text_TargetValue0"), "2147483647");
    add(d, "09:00", text(d, "Text_TargetValue0"));
    EXPECT_EQ(rows(d, 0).last(), "09:00=2147483647");
}

TEST_F(TargetValue, SaveStoresTheListsAndTheWindowReloadsThem) {
    // An earlier save with five targets.
    write("Ch(0)_ListView_StartTime", "06:00");
    // Entries 2 to 6 hold the hour k+5, zero-padded: k=2 gives "07:00" and k=6 gives "11:00"; with
    // the start, that makes the six rows checked below.
    for (int k = 2; k <= 6; ++k) {
        write(QString("Ch(0)_ListView_Time(%1)").arg(k),
              QString("%1:00").arg(k + 5, 2, 10, QChar('0')));
        write(QString("Ch(0)_ListView_TargetValue(%1)").arg(k), "1");
    }
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rows(d, 0).size(), 6);
    EXPECT_EQ(child<QComboBox>(d, "Combo_StartTime0")->currentText(), "06:00");
    setStart(d, "22:00");
    auto* list = child<QTreeWidget>(d, "ListView_TargetSetting0");
    // Deleting row 1 until one row is left clears every target and keeps the start.
    while (list->topLevelItemCount() > 1) {
        list->setCurrentItem(list->topLevelItem(1));
        click(d, "Command_Delete0");
    }
    add(d, "23:30", "10");
    // 01:00 is added after 23:30 and stays after it, following the 22:00 start.
    add(d, "01:00", "20");
    EXPECT_EQ(rows(d, 0), QStringList({"22:00(開始)=0", "23:30=10", "01:00=20"}));
    child<QCheckBox>(d, "Check_TargetDatalog1")->setChecked(true);

    prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    click(d, "Command_Save");
    EXPECT_EQ(stored("Ch(0)_ListView_StartTime"), "22:00");
    // Targets are numbered from 2 in list order, while the start has its own key.
    EXPECT_EQ(stored("Ch(0)_ListView_Time(2)"), "23:30");
    EXPECT_EQ(stored("Ch(0)_ListView_Time(3)"), "01:00");
    EXPECT_EQ(stored("Ch(0)_ListView_TargetValue(3)"), "20");
    // Entries 4 to 6 from the earlier save are removed rather than left beside the new list.
    for (const char* gone : {"Ch(0)_ListView_Time(4)", "Ch(0)_ListView_Time(5)",
                             "Ch(0)_ListView_Time(6)", "Ch(0)_ListView_TargetValue(6)"}) {
        EXPECT_EQ(stored(gone), std::nullopt) << gone;
    }
    EXPECT_EQ(stored("Ch(1)_Check_TargetDatalog"), "1");
    // Ticking input 1's datalog also stores its default folder.
    EXPECT_EQ(stored("Ch(1)_Text_TargetDatalogOutput"), targetFolder(1));
    const counter::CTTargetSettingCls& targets = window->copyTargetSettingInfo();
    // The window has reloaded: input 0 now has three rows, the start and two targets.
    EXPECT_EQ(targets.getTargetSetting_Length(0), 3);
    EXPECT_EQ(targets.getDatalog_use_datalog(1), 1);
    EXPECT_EQ(window->stores().chart(0).getChartLength(), 180);  // 22:00 to 01:00
    // Saving leaves the dialog open.
    EXPECT_TRUE(d->isVisible());

    // A fresh opening shows what was saved.
    closeDialog(d);
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rows(d, 0), QStringList({"22:00(開始)=0", "23:30=10", "01:00=20"}));
    EXPECT_TRUE(child<QCheckBox>(d, "Check_TargetDatalog1")->isChecked());
}

// New targets in the middle of a day keep what the window charted of it.
TEST_F(TargetValue, SaveKeepsTheDaysChartedResults) {
    write("Ch(0)_ListView_StartTime", "08:00");
    write("Ch(0)_ListView_Time(2)", "12:00");
    write("Ch(0)_ListView_TargetValue(2)", "100");
    openWindow();
    counter::CTChartWithTarget& chart = window->stores().chart(0);
    // 08:00 to 12:00 is 240 minutes, and the chart has 240 points.
    ASSERT_EQ(chart.getChartLength(), 240);
    // Index 90 is 90 minutes after the 08:00 start, the 09:30 of the timestamp, and holds the
    // result 40.
    ASSERT_TRUE(chart.setActualResults(90, "26/12/13(Sun)09:30:00", 40));
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    add(d, "17:00", "300");
    prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    click(d, "Command_Save");
    // A 17:00 target stretches the chart to 540 (08:00 to 17:00), yet point 90 keeps its 40.
    EXPECT_EQ(chart.getChartLength(), 540);
    EXPECT_EQ(chart.getActualResults_Value(90), 40);
    EXPECT_TRUE(chart.IsDatalogOutputtable());
}

// A unit that stays silent after the save: its panel shows the new list's target for the time
// it last sent at once, not the start entry's until the next frame.
TEST_F(TargetValue, SaveLooksUpTheCurrentTargetAtOnce) {
    write("Ch(0)_ListView_StartTime", "08:00");
    write("Ch(0)_ListView_Time(2)", "12:00");
    write("Ch(0)_ListView_TargetValue(2)", "100");
    openWindow();
    // A count of 40 at 09:30 on input 0; at that time the 12:00 target of 100 is the current one.
    ASSERT_TRUE(counter::processCounterFrame(
        window->stores(), QByteArray("sq=1,Ch=0,cs=40,cp=1,cf=1,ts=<26/12/13(Sun)09:30:00>,ss=60"),
        false, csvout::OutputContext{}));
    ASSERT_EQ(window->stores().targets.getTargetSetting_Current_Target_Value(0), 100);
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    add(d, "10:00", "50");
    prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    click(d, "Command_Save");
    // With a 10:00 target of 50 added, 09:30 now falls under it, and the current value changes at
    // the save itself, not on the next frame.
    EXPECT_EQ(window->stores().targets.getTargetSetting_Current_Target_Value(0), 50);
    window->findChild<monitor::LabelUpdater*>()->flush();  // the panel's next screen frame
    EXPECT_EQ(window->findChild<QLabel*>("Label_TargetValueCh0")->text(), "50");
    // The difference is count minus target: 40 − 50 = −10.
    EXPECT_EQ(window->findChild<QLabel*>("Label_DiffCh0")->text(), "-10");
}

TEST_F(TargetValue, AChosenTargetLogFolderIsStoredAtOnce) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    const QString folder = folders.root() + "/target/";
    prompt.expectFolder(folder);
    prompt.expectMessage(folder + "に設定しました",
                         "入力0のデータログCSVファイルの出力先フォルダの選択", PromptIcon::None);
    click(d, "Command_TargetDatalogOutput0");
    EXPECT_EQ(text(d, "Text_TargetDatalogOutput0"), folder);
    // The folder is written under input 0's key as soon as it is chosen, without pressing save.
    EXPECT_EQ(stored("Ch(0)_Text_TargetDatalogOutput"), folder);
}

}  // namespace
