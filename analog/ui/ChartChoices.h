#pragma once

#include <QString>
#include <functional>

#include "analog/core/KorvexChannelClass.h"
#include "analog/core/PlotViewer4IPAddrClass.h"

namespace platform {
class UserPrompt;
}

namespace analogui {
class AnalogChartComposer;
}

namespace analog {

struct AnalogMenus;
struct AnalogStores;

// What the chart shows as the menus choose it: the view channel, each channel's data kind and
// the Y range, with the ticks and enabled states of their items.
class ChartChoices {
  public:
    ChartChoices(AnalogMenus& menus, AnalogStores& stores, analogui::AnalogChartComposer& composer,
                 platform::UserPrompt& prompt);

    PlotViewer4IPAddrClass& viewer() { return viewer_; }
    MenuCheckSetter menuCheckSetter();
    // The ticked view item, empty when none is.
    QString tickedView() const;

    // At load: data value for both channels, view "入力0のみ".
    void applyInitialChoices();
    // The averaged kinds of a channel are offered only when it averages.
    void offerAveragedKinds();
    // A stored range that cannot be used falls back to the automatic one; nothing is written.
    void loadYAxisMode(const QString& section);
    // At connect and on a view change: as "自動" is ticked, else the custom range.
    void reapplyYAxisMode(const QString& section);
    void setYAxisAuto(const QString& section);
    void Update_YAxis_DataScale(const QString& section);
    // At connect: view "入力0" with its series styles.
    void startView();
    // `mnuView_Channel_*`; `redraw` runs between the view change and the series styles.
    void chooseView(const QString& view, const QString& section,
                    const std::function<void()>& redraw);
    // A number outside 0..3 is refused with a message and changes nothing.
    void chooseDataKind(int channel, int kind);

  private:
    // Shows `kind` for the channel and ticks its item.
    void showDataKind(int channel, DataKind kind);

    AnalogMenus& menus_;
    AnalogStores& stores_;
    analogui::AnalogChartComposer& composer_;
    platform::UserPrompt& prompt_;
    PlotViewer4IPAddrClass viewer_;
};

}  // namespace analog
