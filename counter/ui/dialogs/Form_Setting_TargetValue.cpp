/*
 * Target-value dialog for one counter unit. Two `TargetInputTab` pages load their list, log choice
 * and folder from the unit section. A read-only schedule tab shows the work schedule held in the
 * window's target object. A folder pick is written to its key at once. Save writes both lists in
 * one call and, only when that succeeds, makes the window reload its targets and set up both
 * target charts again.
 */
#include "counter/ui/dialogs/Form_Setting_TargetValue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterTime.h"
#include "counter/core/TargetSettingFile.h"
#include "counter/session/CounterMonitor.h"
#include "counter/ui/dialogs/TargetInputTab.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/UserPrompt.h"

namespace counter {

using namespace monitor::dialogparts;
using platform::PromptIcon;

namespace {

// Indexed 0 to 6 by the same day number passed to `judgeWorktime_work_week`.
const std::array<const char*, 7> kWeekdays = {"日曜日：", "月曜日：", "火曜日：", "水曜日：",
                                              "木曜日：", "金曜日：", "土曜日："};

// A label whose text changes: the text is its accessible name, the control name its
// description.
QLabel* makeValueLabel(QWidget* parent, const QString& name) {
    // Starts with no text; `showValue` fills it and keeps the accessible name in step.
    QLabel* label = makeLabel(parent, name, {});
    label->setAccessibleDescription(name);
    return label;
}

// The accessible name follows the text, so screen readers hear the current value; `bold` marks the
// days the schedule enables.
void showValue(QLabel* label, const QString& text, bool bold) {
    label->setText(text);
    label->setAccessibleName(text);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

}  // namespace

Form_Setting_TargetValue::Form_Setting_TargetValue(CounterMonitor& unit, QWidget& opener)
    : CounterSettingDialogBase(unit, opener, QStringLiteral("Form_Setting_TargetValue"),
                               QStringLiteral("目標値の設定")) {
    auto* layout = new QVBoxLayout(this);
    SSTab_Target_Setting_ = new QTabWidget(this);
    SSTab_Target_Setting_->setObjectName(QStringLiteral("SSTab_Target_Setting"));
    SSTab_Target_Setting_->setAccessibleName(SSTab_Target_Setting_->objectName());
    for (int input = 0; input < 2; ++input) {
        tabs_[input] = new TargetInputTab(input, prompt(), SSTab_Target_Setting_);
        SSTab_Target_Setting_->addTab(tabs_[input], channelLabel(input));
        // `input` is captured by value, so each tab's button opens the picker for its own input.
        connect(tabs_[input]->folderButton(), &QPushButton::clicked, this,
                [this, input] { Command_TargetDatalogOutput_Click(input); });
    }
    layout->addWidget(SSTab_Target_Setting_, 1);
    buildScheduleTab();
    // `buildScheduleTab` does not return its tab widget; it is found again by object name, so this
    // name must match the one set there.
    layout->addWidget(findChild<QTabWidget*>(QStringLiteral("SSTab_KVX_Setting")));

    auto* buttons = new QHBoxLayout;
    QPushButton* save = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &Form_Setting_TargetValue::Command_Save_Click);

    // Load: both lists (each read with its log choice and folder), then the schedule.
    for (int input = 0; input < 2; ++input) {
        tabs_[input]->load(readTargetListSetting(unitSection(), input));
    }
    // The schedule comes from the window's in-memory target object, not from a fresh read of the
    // unit section.
    showWorkSchedule(unit.stores().targets);
    SSTab_Target_Setting_->setCurrentIndex(0);
    resize(480, 720);
}

void Form_Setting_TargetValue::buildScheduleTab() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab_KVX_Setting"));
    tabs->setAccessibleName(tabs->objectName());
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);

    // Exactly one of the two groups is visible at a time; `showWorkSchedule` picks which.
    Frame_Work_Schedule_[0] = new QGroupBox(QStringLiteral("時間帯を設定しない"), page);
    auto* always = new QVBoxLayout(Frame_Work_Schedule_[0]);
    always->addWidget(makeLabel(Frame_Work_Schedule_[0], QStringLiteral("Label_Sub"),
                                QStringLiteral("動作は常に有効です")));

    Frame_Work_Schedule_[1] = new QGroupBox(QStringLiteral("時間帯を設定する"), page);
    auto* grid = new QGridLayout(Frame_Work_Schedule_[1]);
    QWidget* band = Frame_Work_Schedule_[1];
    Label_Start_Time_Sub_ = makeValueLabel(band, QStringLiteral("Label_Start_Time_Sub"));
    Label_End_Time_Sub_ = makeValueLabel(band, QStringLiteral("Label_End_Time_Sub"));
    grid->addWidget(
        makeLabel(band, QStringLiteral("Label_Start_Time"), QStringLiteral("動作開始時刻：")), 0,
        0);
    grid->addWidget(Label_Start_Time_Sub_, 0, 1);
    grid->addWidget(
        makeLabel(band, QStringLiteral("Label_End_Time"), QStringLiteral("動作終了時刻：")), 1, 0);
    grid->addWidget(Label_End_Time_Sub_, 1, 1);
    // Day rows take grid rows 2 to 8, below the start-time row 0 and the end-time row 1.
    for (int day = 0; day < 7; ++day) {
        grid->addWidget(makeLabel(band, indexedName("Label_Wday", day),
                                  QString::fromUtf8(kWeekdays[static_cast<std::size_t>(day)])),
                        2 + day, 0);
        Label_Wday_Sub_[day] = makeValueLabel(band, indexedName("Label_Wday_Sub", day));
        grid->addWidget(Label_Wday_Sub_[day], 2 + day, 1);
    }
    for (int i = 0; i < 2; ++i) {
        Frame_Work_Schedule_[i]->setObjectName(indexedName("Frame_Work_Schedule", i));
        layout->addWidget(Frame_Work_Schedule_[i]);
    }
    tabs->addTab(page, QStringLiteral("Korvex本体の動作スケジュール設定"));
}

void Form_Setting_TargetValue::showWorkSchedule(const CTTargetSettingCls& targets) {
    // Any nonzero choice means a time band. For example, 0 shows group 0 only and 1 shows group 1
    // with its times.
    const bool band = targets.getWorktime_radio_work_schedule() != 0;
    Frame_Work_Schedule_[0]->setVisible(!band);
    Frame_Work_Schedule_[1]->setVisible(band);
    // Without a band the value labels are not touched and stay hidden inside group 1.
    if (!band) return;
    showValue(Label_Start_Time_Sub_,
              clockText(targets.getWorktime_work_start_h(), targets.getWorktime_work_start_m()),
              false);
    showValue(Label_End_Time_Sub_,
              clockText(targets.getWorktime_work_end_h(), targets.getWorktime_work_end_m()), false);
    for (int day = 0; day < 7; ++day) {
        const bool works = targets.judgeWorktime_work_week(day);
        // Working days are shown in bold, non-working days in plain text.
        showValue(Label_Wday_Sub_[day],
                  works ? QStringLiteral("動作は有効です") : QStringLiteral("動作は無効です"),
                  works);
    }
}

void Form_Setting_TargetValue::Command_TargetDatalogOutput_Click(int input) {
    const std::optional<QString> folder = monitor::loggingparts::pickDataLogFolder(prompt());
    if (!folder) return;
    const QString title =
        channelLabel(input) + QStringLiteral("のデータログCSVファイルの出力先フォルダの選択");
    // Written at once, whether or not the dialog is saved later.
    if (showWriteFailure(
            writeKey(unitSection(),
                     indexedKey("Ch", input) + QStringLiteral("_Text_TargetDatalogOutput"),
                     *folder),
            title)) {
        return;
    }
    // The tab box is updated only after the key write succeeded.
    tabs_[input]->showFolder(*folder);
    prompt().message(*folder + QStringLiteral("に設定しました"), title, PromptIcon::None);
}

void Form_Setting_TargetValue::Command_Save_Click() {
    // Both lists are taken from the tabs as shown and saved in one call, so either both are stored
    // or, on failure, none.
    const std::array<TargetListSetting, 2> inputs = {tabs_[0]->setting(), tabs_[1]->setting()};
    const platform::Status saved = saveTargetListSettings(unitSection(), inputs);
    if (!saved.ok()) {
        // Nothing was written: the window keeps its targets.
        showSaved(saved);
        return;
    }
    // The window rereads the targets before both charts are set up again, so the charts start from
    // the new lists.
    unit().readINIFILE_TargetSetting();
    unit().Initialize_MSChartWithTargetSetting(0);
    unit().Initialize_MSChartWithTargetSetting(1);
    // Success is reported only after the window has taken in the new targets.
    showSaved(saved);
}

}  // namespace counter
