#pragma once

#include <QString>
#include <functional>

namespace analog {

// Sets one chart menu item's check mark, named by its objectName.
using MenuCheckSetter = std::function<void(const QString& menuItemName, bool checked)>;

// The view texts of the analog chart.
inline const QString kViewCh0 = QStringLiteral("入力0");
inline const QString kViewCh1 = QStringLiteral("入力1");
inline const QString kViewAll = QStringLiteral("All");

// The analog window's chart view state: which channel(s) the chart shows.
class PlotViewer4IPAddrClass {
  public:
    // Stores the view text and ticks the view menu item of that view only ("入力0" →
    // mnuView_Channel_0Only, "入力1" → mnuView_Channel_1Only, "All" → mnuView_Channel_All);
    // any other text is stored without touching the menus.
    void setPlotChannel(const MenuCheckSetter& setMenuCheck, const QString& view);
    const QString& getPlotChannel() const { return plotChannel_; }

  private:
    QString plotChannel_ = kViewCh0;
};

}  // namespace analog
