/*
 * Builds the alert settings dialog of an analog unit, with one WatchChannelTab per channel. Saving
 * validates both tabs before any write, gathers their writes into one commit, and then has every
 * open session on the same section reread its alert settings for both channels. The CSV folder
 * button writes its key at once and updates only the tab's display.
 */
#include "analog/ui/dialogs/Form_SettingWatch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analog/session/AnalogMonitor.h"
#include "analog/ui/dialogs/WatchChannelTab.h"
#include "monitor/DialogParts.h"
#include "platform/UserPrompt.h"
#include "platform/widgets/WrappedLabel.h"
#include "settings/FolderBrowserDialogCls.h"

namespace analog {

using namespace monitor::dialogparts;

Form_SettingWatch::Form_SettingWatch(AnalogMonitor& unit, QWidget& opener)
    : SettingDialogBase(unit, opener, QStringLiteral("Form_SettingWatch"),
                        QStringLiteral("アラート設定")) {
    auto* layout = new QVBoxLayout(this);
    QLabel* explain = makeLabel(
        this, QStringLiteral("Label_Explain"),
        QStringLiteral(
            "アラート設定をおこなうと、しきい値を超えたときにアラート値がグラフに表示されます。"));
    platform::fitWrappedLabel(explain, 640);
    layout->addWidget(explain);
    layout->addWidget(makeSectionLabel(this, section()));

    SSTabWatch_ = new QTabWidget(this);
    SSTabWatch_->setObjectName(QStringLiteral("SSTabWatch"));
    SSTabWatch_->setAccessibleName(SSTabWatch_->objectName());
    // tabs_ index equals the tab page index and the channel number, which
    // Command_CSVOutputDir_Click relies on.
    for (int ch = 0; ch < 2; ++ch) {
        tabs_[ch] = new WatchChannelTab(ch, section(), SSTabWatch_);
        SSTabWatch_->addTab(tabs_[ch], channelLabel(ch));
        connect(tabs_[ch]->folderButton(), &QPushButton::clicked, this,
                [this, ch] { Command_CSVOutputDir_Click(ch); });
    }
    layout->addWidget(SSTabWatch_);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &Form_SettingWatch::Command_Save_Click);

    // Loading runs after every widget exists, so the tabs' enabling and caption rules see complete
    // pages.
    for (WatchChannelTab* tab : tabs_) tab->load();
    SSTabWatch_->setCurrentIndex(0);
}

void Form_SettingWatch::Command_Save_Click() {
    for (const WatchChannelTab* tab : tabs_) {
        // The failing tab has already shown its message; nothing is written and the dialog stays
        // open.
        if (!tab->validate(prompt())) return;
    }
    KeyWrites writes;
    for (const WatchChannelTab* tab : tabs_) tab->save(writes);
    // The status is kept for the message only: the sessions below reread whether or not the commit
    // succeeded.
    const platform::Status saved = writes.commit();
    // Every session open on this section rereads, not only the one that opened the dialog, so all
    // windows of the unit agree.
    for (AnalogMonitor* other : monitor::UnitSession::sessionsOfUnit<AnalogMonitor>(section())) {
        other->readINI_FILE4Alert(other->stores().Ch0);
        other->readINI_FILE4Alert(other->stores().Ch1);
    }
    showSaved(saved);
}

void Form_SettingWatch::Command_CSVOutputDir_Click(int channel) {
    settings::FolderBrowserDialogCls picker;
    picker.Description = QStringLiteral("csvファイルを出力するフォルダを選択してください");
    picker.ShowNewFolderButton = true;
    // Cancelling the picker leaves both the stored key and the shown folder unchanged.
    if (!picker.ShowDialog(prompt())) return;
    const QString folder = picker.SelectedPath;
    const QString title =
        channelLabel(channel) + QStringLiteral("のアラートCSVファイルの出力先フォルダの選択");
    // Written at once, whether or not the dialog is saved later.
    if (showWriteFailure(writeKey(section(),
                                  QStringLiteral("Ch") + QString::number(channel) +
                                      QStringLiteral("CSVOutputDir"),
                                  folder),
                         title)) {
        // The key is "Ch" + channel + "CSVOutputDir", e.g. "Ch1CSVOutputDir", the same key the tab
        // loads and saves; on a failed write the tab keeps its old folder.
        return;
    }
    tabs_[channel]->showFolder(folder);
    // The tab shows the new folder only after a successful write, so display and file agree.
    prompt().message(folder + QStringLiteral("に設定しました。"), title,
                     platform::PromptIcon::None);
}

}  // namespace analog
