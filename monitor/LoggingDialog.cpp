/*
 * Holds the shared body of the data-logging dialogs. buildTabs lays out one page per channel and
 * the go-logging, save and cancel buttons, loads each page, shows the logging look, and only then
 * wires the pages' controls. While logging runs, each box change, folder click or size-box press
 * goes through the logging guard. Save validates every page before gathering any key, then commits
 * them together. The start/stop button runs the refusals and a question, then calls the derived
 * class's beginLogging or endLogging and closes the dialog.
 */
#include "monitor/LoggingDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "monitor/LoggingLockControls.h"
#include "monitor/LoggingTab.h"
#include "monitor/core/SettingKeys.h"

namespace monitor {

using namespace dialogparts;

LoggingDialog::LoggingDialog(QWidget& opener, platform::UserPrompt& prompt, const QString& section,
                             const QString& unitName, const QString& name, bool logging)
    : SettingDialogBase(opener, prompt, section, unitName, name,
                        QStringLiteral("データロギング設定")),
      logging_(logging) {}

void LoggingDialog::buildTabs(
    const std::function<LoggingTab*(int channel, QWidget* parent)>& makeTab) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSectionLabel(this, section()));
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setAccessibleName(SSTab1_->objectName());
    // Tabs are added in channel order, so a tab's index equals its channel.
    for (int ch = 0; ch < kTabs; ++ch) {
        tabs_[ch] = makeTab(ch, SSTab1_);
        SSTab1_->addTab(tabs_[ch], channelLabel(ch));
    }
    layout->addWidget(SSTab1_);

    auto* buttons = new QHBoxLayout;
    Command_GoLogging_ = makeButton(this, QStringLiteral("Command_GoLogging"), {});
    buttons->addWidget(Command_GoLogging_);
    Command_Save_ = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(Command_GoLogging_, &QPushButton::clicked, this,
            &LoggingDialog::Command_GoLogging_Click);
    connect(Command_Save_, &QPushButton::clicked, this, &LoggingDialog::Command_Save_Click);

    SSTab1_->setCurrentIndex(0);
    // Every page is loaded first, then enabled from its loaded ticks.
    for (LoggingTab* page : tabs_) page->load();
    for (LoggingTab* page : tabs_) page->applyEnabling();
    showLoggingState();
    // After loading, so stored ticks run no handler (no guard message while logging).
    for (int ch = 0; ch < kTabs; ++ch) connectTab(ch);
}

void LoggingDialog::connectTab(int channel) {
    LoggingTab* page = tabs_[channel];
    // The state, not the click: assistive technology ticks a box without clicking it. A box
    // the guard flips back comes here once more, and the guard swallows that echo.
    connect(page->logCheck(), &QCheckBox::toggled, this, [this, page] {
        if (loggingLockCheck(*page->logCheck(), logging_, prompt())) return;
        page->applyEnabling();
    });
    // Guarded boxes get only the guard; whatever the guard leaves standing is not followed by any
    // change of enabling.
    for (QCheckBox* box : page->guardedChecks()) {
        connect(box, &QCheckBox::toggled, this,
                [this, box] { (void)loggingLockCheck(*box, logging_, prompt()); });
    }
    const std::vector<QPushButton*> folderButtons = page->folderButtons();
    for (int row = 0; row < static_cast<int>(folderButtons.size()); ++row) {
        QPushButton* button = folderButtons[static_cast<std::size_t>(row)];
        // channel and row are captured by value, so each button picks the folder for its own page
        // and row.
        connect(button, &QPushButton::clicked, this, [this, channel, row] {
            if (loggingLockCommand(logging_, prompt())) return;
            pickFolder(channel, row);
        });
    }
    // A text box has no click signal, so a mouse press stands in; the guard may then make the box
    // read-only.
    onPress(page->sizeBox(),
            [this, page] { (void)loggingLockText(*page->sizeBox(), logging_, prompt()); });
}

void LoggingDialog::showLoggingState() {
    loggingparts::showLoggingLook(*Command_GoLogging_, *Command_Save_, logging_);
    if (logging_) {
        // The boxes are locked only while logging; otherwise they keep the state the pages gave
        // them.
        for (LoggingTab* page : tabs_) page->sizeBox()->setReadOnly(true);
    }
}

bool LoggingDialog::saveSettings(KeyWrites& writes) {
    // Every page is checked before any keys are gathered, so a refusal on page 1 leaves `writes`
    // empty and nothing is saved.
    for (const LoggingTab* page : tabs_) {
        if (!page->validate(prompt())) return false;
    }
    for (const LoggingTab* page : tabs_) page->save(writes);
    return true;
}

void LoggingDialog::Command_Save_Click() {
    KeyWrites writes;
    // Nothing is written when validation fails; showSaved receives the result of the commit.
    if (saveSettings(writes)) showSaved(writes.commit());
}

void LoggingDialog::Command_GoLogging_Click() {
    using namespace loggingparts;
    // The refusals run in this order, and the first one shown stops the rest: not connected, then
    // no page ticked for logging, then the derived dialog's own refusal. They apply to stopping as
    // well as starting.
    if (refuseStartWhenNotConnected(isConnected(), prompt()) ||
        refuseStartWithoutInput(tabs_[0]->isLogged() || tabs_[1]->isLogged(), prompt()) ||
        refusesStartOrStop()) {
        return;
    }
    if (logging_) {
        // Cancelling the question leaves logging running and the dialog open.
        if (!askStopLogging(prompt())) return;
        endLogging();
    } else {
        KeyWrites writes;
        // If the user cancels or a page fails validation, logging does not start and the dialog
        // stays open.
        if (!askStartLogging(prompt()) || !saveSettings(writes)) return;
        // Logging takes the settings from the dialog; a file that could not keep them is
        // told, and logging starts all the same.
        (void)showWriteFailure(writes.commit(), QStringLiteral("ロギング開始"));
        beginLogging();
    }
    // Reached only after a start or a stop, so the dialog closes after either.
    close();
}

}  // namespace monitor
