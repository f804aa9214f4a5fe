/*
 * Specializes the shared logging dialog for an analog unit. The constructor fills each tab with a
 * LoggingChannelTab, and the overrides answer the base's questions about the connection, refusing
 * a start or stop, and picking a folder. When logging begins, the tabs' shown settings are handed
 * to the unit session. Folder choices go to the settings file at once, apart from the dialog's own
 * save.
 */
#include "analog/ui/dialogs/Form_SettingLogging.h"

#include "analog/session/AnalogMonitor.h"
#include "analog/ui/dialogs/LoggingChannelTab.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/UserPrompt.h"
#include "settings/DefaultFolders.h"

namespace analog {

using namespace monitor::dialogparts;
using platform::PromptIcon;

Form_SettingLogging::Form_SettingLogging(AnalogMonitor& unit, QWidget& opener)
    : monitor::LoggingDialog(opener, unit.prompt(), unit.SectionIP(), unit.UnitName(),
                             QStringLiteral("Form_SettingLogging"), unit.isLogging()),
      unit_(unit),
      opener_(opener) {
    // buildTabs calls this factory once per channel index, and each tab reads the dialog's
    // section.
    buildTabs([this](int channel, QWidget* parent) {
        return new LoggingChannelTab(channel, section(), parent);
    });
}

LoggingChannelTab& Form_SettingLogging::channelTab(int channel) const {
    // The cast holds because the factory in the constructor makes every tab as a
    // LoggingChannelTab.
    return static_cast<LoggingChannelTab&>(tab(channel));
}

bool Form_SettingLogging::isConnected() const {
    // Every state other than Idle counts as connected, including any state between idle and fully
    // connected.
    return unit_.connection().ConnectState() != unitlink::ConnectState::Idle;
}

void Form_SettingLogging::Command_OutputDir_Click(int channel, int row) {
    LoggingChannelTab& page = channelTab(channel);
    const QString kindKey = page.kindKeyOfRow(row);
    // An empty kind key marks an average row of a channel without averaging; such a row has no
    // folder key, so the picker is not even shown.
    if (kindKey.isEmpty()) return;
    const std::optional<QString> picked = monitor::loggingparts::pickDataLogFolder(prompt());
    if (!picked) return;
    const QString folder = *picked;
    const QString title = channelLabel(channel) + page.kindLabelOfRow(row) +
                          QStringLiteral("のデータログCSVファイルの出力先フォルダの選択");
    // Written at once, whether or not the dialog is saved later.
    if (showWriteFailure(writeKey(section(), settings::dataLogFolderKey(kindKey, channel), folder),
                         title)) {
        // When the write fails, the row keeps showing its previous folder and no confirmation
        // follows.
        return;
    }
    page.showFolder(row, folder);
    prompt().message(folder + QStringLiteral("に設定しました"), title, PromptIcon::None);
}

bool Form_SettingLogging::refusesStartOrStop() {
    for (int ch = 0; ch < kTabs; ++ch) {
        // The first channel that is ticked for logging but has no data type ticked refuses the
        // whole start or stop; true means refused.
        if (channelTab(ch).isLogged() && !channelTab(ch).hasType()) {
            prompt().message(QStringLiteral("ロギングを開始するには、取得したいログのデータタイプを"
                                            "、最低ひとつはチェックする必要があります。"),
                             QStringLiteral("ロギングを開始できません（") + channelLabel(ch) +
                                 QStringLiteral("の設定がありません）"),
                             PromptIcon::Information);
            return true;
        }
    }
    return false;
}

void Form_SettingLogging::endLogging() {
    // The partial blocks go out while the flag still says logging; each file reports itself
    // on the window's status line.
    unit_.endLogging();
}

void Form_SettingLogging::beginLogging() {
    // One setting per channel in index order, 0 then 1, taken from what the tabs show rather than
    // from the file.
    unit_.beginLogging({channelTab(0).shownSetting(), channelTab(1).shownSetting()});
}

}  // namespace analog
