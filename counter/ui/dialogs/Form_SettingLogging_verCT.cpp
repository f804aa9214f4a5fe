/*
 * Data-logging dialog for one counter unit session. `monitor::LoggingDialog` supplies the tabs and
 * the start and stop flow, and is told whether the unit is already logging. This class supplies
 * the `CounterLoggingTab` pages, the connection test, the folder picker, and the hand-off to the
 * unit when logging begins or ends.
 */
#include "counter/ui/dialogs/Form_SettingLogging_verCT.h"

#include "counter/core/TargetSettingFile.h"
#include "counter/session/CounterMonitor.h"
#include "counter/ui/dialogs/CounterLoggingTab.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/UserPrompt.h"

namespace counter {

using namespace monitor::dialogparts;
using platform::PromptIcon;

Form_SettingLogging_verCT::Form_SettingLogging_verCT(CounterMonitor& unit, QWidget& opener)
    : monitor::LoggingDialog(opener, unit.prompt(), unit.SectionIP(), unit.UnitName(),
                             QStringLiteral("Form_SettingLogging_verCT"), unit.isLogging()),
      unit_(unit),
      opener_(opener),
      unitSection_(counterSection(unit.SectionIP())) {
    // The factory gives each tab `unitSection_`. That member is already set here because it is
    // initialized before the constructor body runs.
    buildTabs([this](int input, QWidget* parent) {
        return new CounterLoggingTab(input, unitSection_, parent);
    });
}

CounterLoggingTab& Form_SettingLogging_verCT::inputTab(int input) const {
    // The downcast holds because `buildTabs` above made every tab a `CounterLoggingTab`.
    return static_cast<CounterLoggingTab&>(tab(input));
}

bool Form_SettingLogging_verCT::isConnected() const {
    // Any state other than `Idle` counts as connected.
    return unit_.connection().ConnectState() != unitlink::ConnectState::Idle;
}

void Form_SettingLogging_verCT::Command_OutputDir_CountVal_Click(int input) {
    const std::optional<QString> folder = monitor::loggingparts::pickDataLogFolder(prompt());
    // A cancelled pick changes nothing.
    if (!folder) return;
    const QString title =
        channelLabel(input) +
        QStringLiteral("（カウント値）のデータログCSVファイルの出力先フォルダの選択");
    // Written at once, whether or not the dialog is saved later.
    if (showWriteFailure(writeKey(unitSection_, inputTab(input).folderKey(), *folder), title)) {
        // On a failed write the failure is shown and the box keeps its old folder.
        return;
    }
    inputTab(input).showFolder(*folder);
    prompt().message(*folder + QStringLiteral("に設定しました"), title, PromptIcon::None);
}

void Form_SettingLogging_verCT::endLogging() {
    // The waiting samples go out while the flag still says logging; each file reports itself
    // on the window's status line.
    unit_.endLogging();
}

void Form_SettingLogging_verCT::beginLogging() {
    // The settings come from what the two tabs show now, not from the stored keys, so unsaved
    // edits reach the unit.
    unit_.beginLogging({inputTab(0).shownSetting(), inputTab(1).shownSetting()});
}

}  // namespace counter
