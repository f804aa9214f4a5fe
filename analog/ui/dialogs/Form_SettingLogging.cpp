#include "analog/ui/dialogs/Form_SettingLogging.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/LoggingChannelTab.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"
#include "settings/DefaultFolders.h"

namespace analog {

using namespace monitor::dialogparts;
using platform::PromptIcon;
using settings::LockControlKind;

namespace {

const QString kCannotStart = QStringLiteral("ロギングを開始できません");

}  // namespace

Form_SettingLogging::Form_SettingLogging(Form_PlotWithIPAddr& opener)
    : SettingDialogBase(opener, QStringLiteral("Form_SettingLogging"),
                        QStringLiteral("データロギング設定")),
      logging_(opener.Flg_isLogging()) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSectionLabel(this, section()));
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setAccessibleName(SSTab1_->objectName());
    for (int ch = 0; ch < 2; ++ch) {
        tabs_[ch] = new LoggingChannelTab(ch, section(), SSTab1_);
        SSTab1_->addTab(tabs_[ch], channelLabel(ch));
    }
    layout->addWidget(SSTab1_);

    auto* buttons = new QHBoxLayout;
    Command_GoLogging_ = makeButton(this, QStringLiteral("Command_GoLogging"), {});
    buttons->addWidget(Command_GoLogging_);
    Command_Save_ = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(Command_GoLogging_, &QPushButton::clicked, this,
            &Form_SettingLogging::Command_GoLogging_Click);
    connect(Command_Save_, &QPushButton::clicked, this, &Form_SettingLogging::Command_Save_Click);

    SSTab1_->setCurrentIndex(0);
    for (LoggingChannelTab* tab : tabs_) tab->load();
    for (LoggingChannelTab* tab : tabs_) tab->applyEnabling();
    showLoggingState();
    // After loading, so stored ticks run no handler (no guard message while logging).
    for (int ch = 0; ch < 2; ++ch) connectTab(ch);
}

void Form_SettingLogging::connectTab(int channel) {
    LoggingChannelTab* tab = tabs_[channel];
    // The state, not the click: assistive technology ticks a box without clicking it. A box
    // the guard flips back comes here once more, and the guard swallows that echo.
    connect(tab->logCheck(), &QCheckBox::toggled, this, [this, tab] {
        if (settings::checkLoggingLock(LockControlKind::Check, tab->logCheck(), logging_,
                                       prompt())) {
            return;
        }
        tab->applyEnabling();
    });
    for (QCheckBox* box : tab->typeChecks()) {
        connect(box, &QCheckBox::toggled, this, [this, box] {
            (void)settings::checkLoggingLock(LockControlKind::Check, box, logging_, prompt());
        });
    }
    for (int row = 0; row < LoggingChannelTab::kFolderRows; ++row) {
        QPushButton* button = tab->folderButton(row);
        connect(button, &QPushButton::clicked, this, [this, button, channel, row] {
            if (settings::checkLoggingLock(LockControlKind::Command, button, logging_, prompt())) {
                return;
            }
            Command_OutputDir_Click(channel, row);
        });
    }
    onPress(tab->sizeBox(), [this, tab] {
        (void)settings::checkLoggingLock(LockControlKind::Text, tab->sizeBox(), logging_, prompt());
    });
}

void Form_SettingLogging::showLoggingState() {
    monitor::loggingparts::showLoggingLook(*Command_GoLogging_, *Command_Save_, logging_);
    if (logging_) {
        for (LoggingChannelTab* tab : tabs_) tab->sizeBox()->setReadOnly(true);
    }
}

void Form_SettingLogging::Command_OutputDir_Click(int channel, int row) {
    LoggingChannelTab* tab = tabs_[channel];
    const QString kindKey = tab->kindKeyOfRow(row);
    if (kindKey.isEmpty()) return;
    const std::optional<QString> picked = monitor::loggingparts::pickDataLogFolder(prompt());
    if (!picked) return;
    const QString folder = *picked;
    // Written at once, whether or not the dialog is saved later.
    writeKey(section(), settings::dataLogFolderKey(kindKey, channel), folder);
    tab->showFolder(row, folder);
    prompt().message(folder + QStringLiteral("に設定しました"),
                     channelLabel(channel) + tab->kindLabelOfRow(row) +
                         QStringLiteral("のデータログCSVファイルの出力先フォルダの選択"),
                     PromptIcon::None);
}

bool Form_SettingLogging::saveSettings() {
    for (const LoggingChannelTab* tab : tabs_) {
        if (!tab->validate(prompt())) return false;
    }
    for (const LoggingChannelTab* tab : tabs_) tab->save();
    return true;
}

void Form_SettingLogging::Command_Save_Click() {
    if (saveSettings()) showSaved();
}

bool Form_SettingLogging::checkCanStartOrStop() {
    if (monitor::loggingparts::refuseStartWhenNotConnected(openingWindow().ConnectState() != 0,
                                                           prompt()) ||
        monitor::loggingparts::refuseStartWithoutInput(tabs_[0]->isLogged() || tabs_[1]->isLogged(),
                                                       prompt())) {
        return false;
    }
    for (int ch = 0; ch < 2; ++ch) {
        if (tabs_[ch]->isLogged() && !tabs_[ch]->hasType()) {
            prompt().message(QStringLiteral("ロギングを開始するには、取得したいログのデータタイプを"
                                            "、最低ひとつはチェックする必要があります。"),
                             kCannotStart + QStringLiteral("（") + channelLabel(ch) +
                                 QStringLiteral("の設定がありません）"),
                             PromptIcon::Information);
            return false;
        }
    }
    return true;
}

void Form_SettingLogging::Command_GoLogging_Click() {
    if (!checkCanStartOrStop()) return;
    if (logging_) {
        stopLogging();
    } else {
        startLogging();
    }
}

void Form_SettingLogging::stopLogging() {
    if (!monitor::loggingparts::askStopLogging(prompt())) return;
    Form_PlotWithIPAddr& window = openingWindow();
    // The partial blocks go out while the flag still says logging; each file reports itself
    // on the window's status line.
    (void)window.ForcedOutputCSVFileUnderConstruction(QStringLiteral("Datalog"));
    window.setFlg_isLogging(false);
    close();
}

void Form_SettingLogging::startLogging() {
    if (!monitor::loggingparts::askStartLogging(prompt())) return;
    if (!saveSettings()) return;
    Form_PlotWithIPAddr& window = openingWindow();
    window.setFlg_isLogging(true);
    tabs_[0]->handTo(window.stores().Ch0);
    tabs_[1]->handTo(window.stores().Ch1);
    close();
}

}  // namespace analog
