/*
 * Keeps which channel the analog chart shows and mirrors that view into the three view menu items
 * through a caller-supplied setter, ticking one item and clearing the other two.
 */
#include "analog/core/PlotViewer4IPAddrClass.h"

namespace analog {

void PlotViewer4IPAddrClass::setPlotChannel(const MenuCheckSetter& setMenuCheck,
                                            const QString& view) {
    plotChannel_ = view;
    if (view != kViewCh0 && view != kViewCh1 && view != kViewAll) return;
    if (!setMenuCheck) return;
    setMenuCheck(QStringLiteral("mnuView_Channel_0Only"), view == kViewCh0);
    setMenuCheck(QStringLiteral("mnuView_Channel_1Only"), view == kViewCh1);
    setMenuCheck(QStringLiteral("mnuView_Channel_All"), view == kViewAll);
}

}  // namespace analog
