/*
 * Builds one input's tab of the target dialog and routes its buttons to a private TargetRows copy,
 * where each edit returns a TargetEdit outcome. A refused outcome shows a critical message through
 * the shared prompt and leaves the list as it was drawn; any other outcome redraws the whole list
 * from rows_. load() copies a saved setting into the rows, the start combo, the check box and the
 * folder text. setting() reads the rows, check box and folder back out, so edits stay inside the
 * tab until the owner asks for them.
 */
#include "counter/ui/dialogs/TargetInputTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "monitor/DialogParts.h"
#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"

namespace counter {

using namespace monitor::dialogparts;
using platform::PromptIcon;

namespace {

// Twips per pixel, used to turn the list's column widths into pixels.
constexpr int kTwipsPerPixel = 15;
const QString kInputError = QStringLiteral("入力エラー");
const QString kFormatLine =
    QStringLiteral("\r\n半角英数字で「**:**」のフォーマットで入力してください");

// A time combo box with typing allowed, holding the 48 half-hour times (item data 0 … 47).
QComboBox* makeTimeCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(name);
    // Editable so that a time off the half-hour list can be typed; NoInsert keeps typed text out
    // of the item list, and currentText() then returns it for TargetRows to check.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const QStringList times = halfHourTimes();
    for (int i = 0; i < times.size(); ++i) combo->addItem(times[i], i);
    combo->setCurrentIndex(0);
    return combo;
}

}  // namespace

TargetInputTab::TargetInputTab(int input, platform::UserPrompt& prompt, QWidget* parent)
    : QWidget(parent), input_(input), prompt_(prompt) {
    auto* layout = new QVBoxLayout(this);

    auto* startRow = new QHBoxLayout;
    // indexedName adds the input number, so the two tabs' widgets get different object names.
    Combo_StartTime_ = makeTimeCombo(this, indexedName("Combo_StartTime", input));
    QPushButton* setStart =
        makeButton(this, indexedName("Command_StartTime", input), QStringLiteral("開始時刻の決定"));
    startRow->addWidget(
        makeLabel(this, indexedName("Label_StartTime", input), QStringLiteral("開始時刻：")));
    startRow->addWidget(Combo_StartTime_);
    startRow->addWidget(setStart);
    startRow->addStretch();
    layout->addLayout(startRow);

    // The row reads: time, "までの目標値は", value, "追加".
    auto* addRow = new QHBoxLayout;
    Combo_Time_ = makeTimeCombo(this, indexedName("Combo_Time", input));
    Text_TargetValue_ = makeText(this, indexedName("Text_TargetValue", input));
    // This is the starting value of the target field; the arrows step from whatever text it holds
    // at the time.
    Text_TargetValue_->setText(QStringLiteral("1"));
    auto* arrows = new QWidget(this);
    arrows->setObjectName(indexedName("UpDown_Text_TargetValue", input));
    auto* arrowsLayout = new QVBoxLayout(arrows);
    arrowsLayout->setContentsMargins(0, 0, 0, 0);
    arrowsLayout->setSpacing(0);
    // Builds the up arrow (step +1) and then the down arrow (step −1); each lambda captures its
    // own step, and auto-repeat makes a held arrow keep stepping.
    for (const int step : {1, -1}) {
        auto* arrow = new QToolButton(arrows);
        arrow->setObjectName(arrows->objectName() +
                             (step > 0 ? QStringLiteral("_Up") : QStringLiteral("_Down")));
        arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAccessibleName(step > 0 ? QStringLiteral("目標値を1増やす")
                                          : QStringLiteral("目標値を1減らす"));
        arrow->setAutoRepeat(true);
        arrowsLayout->addWidget(arrow);
        connect(arrow, &QToolButton::clicked, this, [this, step] { stepTargetValue(step); });
    }
    QPushButton* add =
        makeButton(this, indexedName("Command_AddTargetSetting", input), QStringLiteral("追加"));
    addRow->addWidget(Combo_Time_);
    addRow->addWidget(
        makeLabel(this, indexedName("Label1", input), QStringLiteral("までの目標値は")));
    addRow->addWidget(Text_TargetValue_);
    addRow->addWidget(arrows);
    addRow->addWidget(add);
    addRow->addStretch();
    layout->addLayout(addRow);

    ListView_TargetSetting_ = new QTreeWidget(this);
    ListView_TargetSetting_->setObjectName(indexedName("ListView_TargetSetting", input));
    ListView_TargetSetting_->setAccessibleName(ListView_TargetSetting_->objectName());
    ListView_TargetSetting_->setRootIsDecorated(false);
    ListView_TargetSetting_->setSortingEnabled(false);  // the rows keep the order of the day
    QFont font = ListView_TargetSetting_->font();
    font.setPointSize(12);
    ListView_TargetSetting_->setFont(font);
    ListView_TargetSetting_->setHeaderLabels({QStringLiteral("時刻"), QStringLiteral("目標値")});
    // The widths are given in twips: 1500 / 15 = 100 px for the time column and 2500 / 15 = 166 px
    // for the value column, since integer division drops the remainder.
    ListView_TargetSetting_->setColumnWidth(0, 1500 / kTwipsPerPixel);
    ListView_TargetSetting_->setColumnWidth(1, 2500 / kTwipsPerPixel);
    layout->addWidget(ListView_TargetSetting_, 1);

    auto* deleteRow = new QHBoxLayout;
    QPushButton* remove =
        makeButton(this, indexedName("Command_Delete", input), QStringLiteral("選択項目の削除"));
    deleteRow->addStretch();
    deleteRow->addWidget(remove);
    layout->addLayout(deleteRow);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(indexedName("Frame_TargetDatalog", input));
    auto* frameLayout = new QGridLayout(frame);
    Check_TargetDatalog_ = makeCheck(frame, indexedName("Check_TargetDatalog", input),
                                     QStringLiteral("目標値と実績を比較したデータログを取得する"));
    Command_TargetDatalogOutput_ = makeButton(
        frame, indexedName("Command_TargetDatalogOutput", input), QStringLiteral("出力先："));
    Command_TargetDatalogOutput_->setAccessibleDescription(
        Command_TargetDatalogOutput_->objectName());
    Text_TargetDatalogOutput_ = makeText(frame, indexedName("Text_TargetDatalogOutput", input));
    // Folders come from the picker or the defaults, never from typing.
    Text_TargetDatalogOutput_->setReadOnly(true);
    frameLayout->addWidget(Check_TargetDatalog_, 0, 0, 1, 2);
    frameLayout->addWidget(Command_TargetDatalogOutput_, 1, 0);
    frameLayout->addWidget(Text_TargetDatalogOutput_, 1, 1);
    layout->addWidget(frame);

    connect(setStart, &QPushButton::clicked, this, &TargetInputTab::Command_StartTime_Click);
    connect(add, &QPushButton::clicked, this, &TargetInputTab::Command_AddTargetSetting_Click);
    connect(remove, &QPushButton::clicked, this, &TargetInputTab::Command_Delete_Click);
}

void TargetInputTab::load(const TargetListSetting& setting) {
    // The tab works on its own copy of the rows; the caller's setting stays unchanged until
    // setting() is read back.
    rows_ = setting.rows;
    // On the editable combo this puts the saved start time into the edit text, even when it is not
    // one of the 48 items.
    Combo_StartTime_->setCurrentText(rows_.startTime());
    Check_TargetDatalog_->setChecked(setting.logChecked);
    // The folder text is read-only, so showFolder is the only way it changes, both here and when
    // the owner updates it after a pick.
    showFolder(setting.logFolder);
    showRows();
}

TargetListSetting TargetInputTab::setting() const {
    TargetListSetting setting;
    setting.rows = rows_;
    setting.logChecked = Check_TargetDatalog_->isChecked();
    setting.logFolder = Text_TargetDatalogOutput_->text();
    return setting;
}

void TargetInputTab::showFolder(const QString& folder) {
    Text_TargetDatalogOutput_->setText(folder);
}

void TargetInputTab::showRows() {
    // The list is fully rebuilt, so list row i always matches rows_ row i; Command_Delete_Click
    // relies on this when it maps the selected item to a row index.
    ListView_TargetSetting_->clear();
    QList<QTreeWidgetItem*> items;
    for (const TargetRow& row : rows_.rows()) {
        items.append(new QTreeWidgetItem(QStringList{row.text, row.value}));
    }
    ListView_TargetSetting_->addTopLevelItems(items);  // the list owns them
}

void TargetInputTab::refuse(const QString& text, const QString& title) const {
    prompt_.message(text, title, PromptIcon::Critical);
}

void TargetInputTab::Command_StartTime_Click() {
    // A start time that TargetRows rejects as BadTime raises the format message and skips the
    // redraw.
    if (rows_.setStartTime(Combo_StartTime_->currentText()) == TargetEdit::BadTime) {
        refuse(QStringLiteral("開始時刻の入力が不正です") + kFormatLine, kInputError);
        return;
    }
    showRows();
}

void TargetInputTab::Command_AddTargetSetting_Click() {
    // ToNumber_Long converts the value text before TargetRows sees it; the time is the combo's
    // text, whether typed or chosen.
    const TargetEdit edit = rows_.addTarget(Combo_Time_->currentText(),
                                            settings::ToNumber_Long(Text_TargetValue_->text()));
    if (edit == TargetEdit::BadTime) {
        refuse(QStringLiteral("時刻の入力が不正です") + kFormatLine, kInputError);
        return;
    }
    // The start time's row cannot take a target, and TargetRows reports an attempt as AtStartTime.
    if (edit == TargetEdit::AtStartTime) {
        refuse(QStringLiteral("開始時刻には目標値を設定することはできません"), kInputError);
        return;
    }
    showRows();
}

void TargetInputTab::Command_Delete_Click() {
    const QList<QTreeWidgetItem*> selected = ListView_TargetSetting_->selectedItems();
    if (selected.isEmpty()) return;  // nothing chosen: nothing to delete
    // Only the first selected item is deleted, and its position in the list is its index in rows_.
    const int index = ListView_TargetSetting_->indexOfTopLevelItem(selected.front());
    // Removing the start row is refused, and the list then stays as drawn.
    if (rows_.removeAt(index) == TargetEdit::StartRow) {
        refuse(QStringLiteral("開始時刻は削除できません"), QStringLiteral("削除エラー"));
        return;
    }
    showRows();
}

void TargetInputTab::stepTargetValue(int step) {
    // steppedTargetValue turns the current text and the step into the new number, which is written
    // back as decimal text.
    Text_TargetValue_->setText(
        QString::number(steppedTargetValue(Text_TargetValue_->text(), step)));
}

}  // namespace counter
