#include "counter/ui/dialogs/Form_SettingLogging_verCT.h"

#include "counter/core/TargetSettingFile.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "counter/ui/dialogs/CounterLoggingTab.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/UserPrompt.h"

namespace counter {

using namespace monitor::dialogparts;
using platform::PromptIcon;

Form_SettingLogging_verCT::Form_SettingLogging_verCT(Form_PlotWithIPAddr_verCT& opener)
    : monitor::LoggingDialog(opener, opener.prompt(), opener.getSectionIP(), opener.getUnitName(),
                             QStringLiteral("Form_SettingLogging_verCT"),
                             opener.getFlag_InLogging()),
      window_(opener),
      unitSection_(counterSection(opener.getSectionIP())) {
    buildTabs([this](int input, QWidget* parent) {
        return new CounterLoggingTab(input, unitSection_, parent);
    });
}

CounterLoggingTab& Form_SettingLogging_verCT::inputTab(int input) const {
    return static_cast<CounterLoggingTab&>(tab(input));
}

bool Form_SettingLogging_verCT::isConnected() const {
    return window_.ConnectState() != 0;
}

void Form_SettingLogging_verCT::Command_OutputDir_CountVal_Click(int input) {
    const std::optional<QString> folder = monitor::loggingparts::pickDataLogFolder(prompt());
    if (!folder) return;
    const QString title =
        channelLabel(input) +
        QStringLiteral("（カウント値）のデータログCSVファイルの出力先フォルダの選択");
    // Written at once, whether or not the dialog is saved later.
    if (showWriteFailure(writeKey(unitSection_, inputTab(input).folderKey(), *folder), title)) {
        return;
    }
    inputTab(input).showFolder(*folder);
    prompt().message(*folder + QStringLiteral("に設定しました"), title, PromptIcon::None);
}

void Form_SettingLogging_verCT::endLogging() {
    // The waiting samples go out while the flag still says logging; each file reports itself
    // on the window's status line.
    window_.unit().endLogging();
}

void Form_SettingLogging_verCT::beginLogging() {
    window_.unit().beginLogging({inputTab(0).shownSetting(), inputTab(1).shownSetting()});
}

}  // namespace counter
