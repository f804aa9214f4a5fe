/*
 * Builds the start window's factories for the analog, counter, CSV and search windows. It also
 * registers how a monitor window opens the search window, by passing that window's SearchOpener.
 * When a search window needs a monitor and has none, openNewMonitor opens a new analog window and
 * returns that window's opener.
 */
#include "app/MainWindows.h"

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "csvview/ui/Form_PlotWithCsv.h"
#include "discovery/ui/Form_SearchedUnits.h"
#include "discovery/ui/MonitorSearchOpener.h"
#include "discovery/ui/SharedSearchWindow.h"
#include "monitor/MonitorWindow.h"
#include "monitor/SharedDialogs.h"

namespace korvexapp {
namespace {

// "接続" when the search window's monitor window has gone: a new analog window takes the
// unit, whatever its kind.
discovery::SearchWindowServices searchServices() {
    discovery::SearchWindowServices services;
    services.openNewMonitor = []() -> discovery::SearchOpener* {
        auto* window = new analog::Form_PlotWithIPAddr();
        window->show();
        return &discovery::searchOpenerOf(*window);
    };
    return services;
}

}  // namespace

shell::WindowFactories mainWindowFactories() {
    // Registered before any factory has made a window, so monitor windows made through these
    // factories find the opener already set.
    monitor::setSearchWindowOpener([](monitor::MonitorWindow& opener) -> QWidget* {
        return discovery::sharedSearchWindow(discovery::searchOpenerOf(opener), searchServices());
    });
    shell::WindowFactories factories;
    factories.analog = [] { return new analog::Form_PlotWithIPAddr(); };
    factories.counter = [] { return new counter::Form_PlotWithIPAddr_verCT(); };
    factories.csv = [] { return new csvview::Form_PlotWithCsv(); };
    factories.search = [] {
        return new discovery::Form_SearchedUnits(discovery::SearchWindowMode::FromStart, nullptr,
                                                 searchServices());
    };
    return factories;
}

}  // namespace korvexapp
