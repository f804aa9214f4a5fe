/*
 * Keeps the chart's choices (view channel, each channel's data kind and the Y range mode) in step
 * with the menu ticks and enabled states. Menus are reached by objectName through menuCheckSetter,
 * store changes go to AnalogStores, and drawing goes to the composer. The window calls
 * applyInitialChoices at load, startView and reapplyYAxisMode at connect, and chooseView or
 * chooseDataKind from the menus.
 */
#include "analog/ui/ChartChoices.h"

#include <QAction>
#include <QMenu>

#include "analog/core/AnalogStores.h"
#include "analog/core/AnalogUnitSettings.h"
#include "analog/ui/AnalogChartComposer.h"
#include "analog/ui/AnalogMenus.h"
#include "platform/UserPrompt.h"
#include "settings/IniFileMdl.h"

namespace analog {

namespace {

bool averages(const KorvexChannelClass& s) {
    // A channel averages when either its normal or its smoothing flag is exactly 1; any other
    // value counts as off.
    return s.getCheckNmlAvg() == 1 || s.getCheckSmthAvg() == 1;
}

}  // namespace

ChartChoices::ChartChoices(AnalogMenus& menus, AnalogStores& stores,
                           analogui::AnalogChartComposer& composer, platform::UserPrompt& prompt)
    : menus_(menus), stores_(stores), composer_(composer), prompt_(prompt) {}

MenuCheckSetter ChartChoices::menuCheckSetter() {
    // Captures this, so the setter is valid only while this object lives.
    return [this](const QString& name, bool checked) {
        if (QAction* a = menus_.find(name)) a->setChecked(checked);
    };
}

QString ChartChoices::tickedView() const {
    // Checked in this order, so if several items were ticked the first one wins.
    if (menus_.mnuView_Channel_0Only->isChecked()) return kViewCh0;
    if (menus_.mnuView_Channel_1Only->isChecked()) return kViewCh1;
    if (menus_.mnuView_Channel_All->isChecked()) return kViewAll;
    return {};
}

void ChartChoices::applyInitialChoices() {
    showDataKind(0, DataKind::Data);
    showDataKind(1, DataKind::Data);
    viewer_.setPlotChannel(menuCheckSetter(), kViewCh0);
}

void ChartChoices::offerAveragedKinds() {
    for (int ch = 0; ch < 2; ++ch) {
        const bool averaged = averages(stores_.channel(ch));
        menus_.mnuSettingCh_ChangeData[ch][2]->setEnabled(averaged);
        menus_.mnuSettingCh_ChangeData[ch][3]->setEnabled(averaged);
    }
}

void ChartChoices::loadYAxisMode(const QString& section) {
    // Short-circuit: the stored range is tried only when the stored mode is Custom. A Custom mode
    // whose range the composer rejects falls back to the automatic mode, which writes nothing.
    const bool custom = readYAxisMode(section) == YAxisMode::Custom &&
                        composer_.Update_YAxis_DataScale(
                            tickedView(), section, settings::iniFilePath(), menuCheckSetter());
    if (!custom) composer_.applyYAxisDataScaleAuto(menuCheckSetter());
}

void ChartChoices::reapplyYAxisMode(const QString& section) {
    // Unlike loadYAxisMode, the automatic branch stores "AUTO" again.
    if (menus_.mnuView_YAxis_DataScale_Auto->isChecked()) {
        setYAxisAuto(section);
    } else {
        Update_YAxis_DataScale(section);
    }
}

void ChartChoices::setYAxisAuto(const QString& section) {
    composer_.setYAxisDataScaleAuto(section, settings::iniFilePath(), menuCheckSetter());
}

void ChartChoices::Update_YAxis_DataScale(const QString& section) {
    composer_.Update_YAxis_DataScale(tickedView(), section, settings::iniFilePath(),
                                     menuCheckSetter());
}

void ChartChoices::startView() {
    viewer_.setPlotChannel(menuCheckSetter(), kViewCh0);
    composer_.applySeriesStyles(kViewCh0);
    menus_.mnuView_Channel->setEnabled(true);
}

void ChartChoices::chooseView(const QString& view, const QString& section,
                              const std::function<void()>& redraw) {
    if (view == kViewAll) {
        for (int ch = 0; ch < 2; ++ch) {
            const DataKind kind = stores_.channel(ch).dataKind();
            // Only "All" drops averaged kinds, turning each one into its unaveraged kind.
            if (isAveraged(kind)) showDataKind(ch, withoutAverage(kind));
        }
    }
    viewer_.setPlotChannel(menuCheckSetter(), view);
    redraw();
    composer_.applySeriesStyles(view);
    // Example: view "入力0" with only channel 1 averaging enables channel 1's two averaged items and
    // leaves channel 0's alone; view "All" disables all four.
    for (int ch = 0; ch < 2; ++ch) {
        if (view == kViewAll || averages(stores_.channel(ch))) {
            menus_.mnuSettingCh_ChangeData[ch][2]->setEnabled(view != kViewAll);
            menus_.mnuSettingCh_ChangeData[ch][3]->setEnabled(view != kViewAll);
        }
    }
    // Runs after the view change because Update_YAxis_DataScale reads the ticked view item.
    reapplyYAxisMode(section);
}

void ChartChoices::chooseDataKind(int channel, int kind) {
    const std::optional<DataKind> shown = stores_.channel(channel).changeDataTypeInto(kind);
    // An empty optional means the number was out of range; nothing is ticked or changed.
    if (!shown) {
        prompt_.message(QStringLiteral("引数の取りうる値が範囲を超えています。"),
                        QStringLiteral("changeDataTypeInto"), platform::PromptIcon::Critical);
        return;
    }
    menus_.tickDataKind(channel, *shown);
}

void ChartChoices::showDataKind(int channel, DataKind kind) {
    stores_.channel(channel).setDataKind(kind);
    menus_.tickDataKind(channel, kind);
}

}  // namespace analog
