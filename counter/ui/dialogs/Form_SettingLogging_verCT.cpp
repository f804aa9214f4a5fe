#include "counter/ui/dialogs/Form_SettingLogging_verCT.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "counter/ui/dialogs/CounterLoggingTab.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"

namespace counter {

using namespace monitor::dialogparts;
using platform::PromptIcon;
using settings::LockControlKind;

Form_SettingLogging_verCT::Form_SettingLogging_verCT(Form_PlotWithIPAddr_verCT& opener)
    : CounterSettingDialogBase(opener, QStringLiteral("Form_SettingLogging_verCT"),
                               QStringLiteral("データロギング設定")),
      logging_(opener.getFlag_InLogging()) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSectionLabel(this, section()));
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setAccessibleName(SSTab1_->objectName());
    for (int input = 0; input < 2; ++input) {
        tabs_[input] = new CounterLoggingTab(input, unitSection(), SSTab1_);
        SSTab1_->addTab(tabs_[input], channelLabel(input));
    }
    layout->addWidget(SSTab1_);

    auto* buttons = new QHBoxLayout;
    Command_GoLogging_ = makeButton(this, QStringLiteral("Command_GoLogging"), {});
    buttons->addWidget(Command_GoLogging_);
    Command_Save_ = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(Command_GoLogging_, &QPushButton::clicked, this,
            &Form_SettingLogging_verCT::Command_GoLogging_Click);
    connect(Command_Save_, &QPushButton::clicked, this,
            &Form_SettingLogging_verCT::Command_Save_Click);

    SSTab1_->setCurrentIndex(0);
    for (CounterLoggingTab* tab : tabs_) tab->load();
    for (CounterLoggingTab* tab : tabs_) tab->applyEnabling();
    showLoggingState();
    // After loading, so stored ticks run no handler (no guard message while logging).
    for (int input = 0; input < 2; ++input) connectTab(input);
}

void Form_SettingLogging_verCT::connectTab(int input) {
    CounterLoggingTab* tab = tabs_[input];
    // The state, not the click: assistive technology ticks a box without clicking it. A box
    // the guard flips back comes here once more, and the guard swallows that echo.
    connect(tab->logCheck(), &QCheckBox::toggled, this, [this, tab] {
        if (settings::checkLoggingLock(LockControlKind::Check, tab->logCheck(), logging_,
                                       prompt())) {
            return;
        }
        tab->applyEnabling();
    });
    connect(tab->folderButton(), &QPushButton::clicked, this, [this, tab, input] {
        if (settings::checkLoggingLock(LockControlKind::Command, tab->folderButton(), logging_,
                                       prompt())) {
            return;
        }
        Command_OutputDir_CountVal_Click(input);
    });
    onPress(tab->sizeBox(), [this, tab] {
        (void)settings::checkLoggingLock(LockControlKind::Text, tab->sizeBox(), logging_, prompt());
    });
}

void Form_SettingLogging_verCT::showLoggingState() {
    monitor::loggingparts::showLoggingLook(*Command_GoLogging_, *Command_Save_, logging_);
    if (logging_) {
        for (CounterLoggingTab* tab : tabs_) tab->sizeBox()->setReadOnly(true);
    }
}

void Form_SettingLogging_verCT::Command_OutputDir_CountVal_Click(int input) {
    const std::optional<QString> folder = monitor::loggingparts::pickDataLogFolder(prompt());
    if (!folder) return;
    // Written at once, whether or not the dialog is saved later.
    writeKey(unitSection(), tabs_[input]->folderKey(), *folder);
    tabs_[input]->showFolder(*folder);
    prompt().message(
        *folder + QStringLiteral("に設定しました"),
        channelLabel(input) +
            QStringLiteral("（カウント値）のデータログCSVファイルの出力先フォルダの選択"),
        PromptIcon::None);
}

bool Form_SettingLogging_verCT::saveSettings() {
    for (const CounterLoggingTab* tab : tabs_) {
        if (!tab->validate(prompt())) return false;
    }
    for (const CounterLoggingTab* tab : tabs_) tab->save();
    return true;
}

void Form_SettingLogging_verCT::Command_Save_Click() {
    if (saveSettings()) showSaved();
}

void Form_SettingLogging_verCT::Command_GoLogging_Click() {
    using namespace monitor::loggingparts;
    if (refuseStartWhenNotConnected(openingWindow().ConnectState() != 0, prompt()) ||
        refuseStartWithoutInput(tabs_[0]->isLogged() || tabs_[1]->isLogged(), prompt())) {
        return;
    }
    if (logging_) {
        stopLogging();
    } else {
        startLogging();
    }
}

void Form_SettingLogging_verCT::stopLogging() {
    if (!monitor::loggingparts::askStopLogging(prompt())) return;
    Form_PlotWithIPAddr_verCT& window = openingWindow();
    // The waiting samples go out while the flag still says logging; each file reports itself
    // on the window's status line.
    (void)window.ForcedOutputCSVFileUnderConstruction(QStringLiteral("Datalog"));
    window.setFlag_InLogging(false);
    close();
}

void Form_SettingLogging_verCT::startLogging() {
    if (!monitor::loggingparts::askStartLogging(prompt())) return;
    if (!saveSettings()) return;
    Form_PlotWithIPAddr_verCT& window = openingWindow();
    window.setFlag_InLogging(true);
    for (const CounterLoggingTab* tab : tabs_) tab->handTo(window);
    close();
}

}  // namespace counter
