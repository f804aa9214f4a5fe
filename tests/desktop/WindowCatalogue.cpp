/*
 * Builds each main window and each settings dialog once, all wired to the test's scripted prompt
 * and a recording launcher. They are held as QPointers, so a widget destroyed elsewhere is skipped
 * and never deleted twice. The constructor fills the list in order, all() hands out the name and
 * pointer of each live widget, and the destructor deletes those without a parent.
 */
#include "tests/desktop/WindowCatalogue.h"

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/Form_SettingAverage.h"
#include "analog/ui/dialogs/Form_SettingLogging.h"
#include "analog/ui/dialogs/Form_SettingWatch.h"
#include "analog/ui/dialogs/Form_Setting_YAxis_DataScale_Analog.h"
#include "app/MainWindows.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "counter/ui/dialogs/Form_SettingLogging_verCT.h"
#include "counter/ui/dialogs/Form_Setting_TargetValue.h"
#include "counter/ui/dialogs/Form_Setting_YAxis_DataScale.h"
#include "csvview/ui/Form_PlotWithCsv.h"
#include "discovery/ui/Form_SearchedUnits.h"
#include "monitor/SharedDialogs.h"
#include "shell/Form_Start.h"
#include "shell/Opener.h"
#include "shell/frmAbout.h"
#include "tests/support/ScriptedPrompt.h"

namespace desktoptest {

WindowCatalogue::WindowCatalogue(testsupport::ScriptedPrompt& prompt) {
    // The start window gets the program's own main-window factories.
    add(new shell::Form_Start(korvexapp::mainWindowFactories(), &prompt));
    auto* analogWindow = new analog::Form_PlotWithIPAddr(&prompt);
    add(analogWindow);
    auto* counterWindow = new counter::Form_PlotWithIPAddr_verCT(&prompt);
    add(counterWindow);
    add(new csvview::Form_PlotWithCsv(&prompt));
    // Carries the prompt and launcher_. launcher_ is a member, so it is still alive while the
    // destructor body deletes the windows holding its address.
    discovery::SearchWindowServices services;
    services.prompt = &prompt;
    services.launcher = &launcher_;
    add(new discovery::Form_SearchedUnits(discovery::SearchWindowMode::FromStart, nullptr,
                                          services));
    add(new shell::frmAbout(&prompt, &launcher_));

    // The settings dialogs, as their menus open them: the window first stores itself as the
    // opener. The search window is listed above.
    shell::setOpener(analogWindow);
    add(monitor::sharedInstance<analog::Form_SettingWatch>(analogWindow->unit(), *analogWindow));
    add(monitor::sharedInstance<analog::Form_SettingAverage>(analogWindow->unit(), *analogWindow));
    add(monitor::sharedInstance<analog::Form_SettingLogging>(analogWindow->unit(), *analogWindow));
    add(monitor::sharedInstance<analog::Form_Setting_YAxis_DataScale_Analog>(analogWindow->unit(),
                                                                             *analogWindow));
    // The opener is switched to the counter window before its three dialogs are made, in the same
    // way as for the analog window.
    shell::setOpener(counterWindow);
    add(monitor::sharedInstance<counter::Form_Setting_TargetValue>(counterWindow->unit(),
                                                                   *counterWindow));
    add(monitor::sharedInstance<counter::Form_SettingLogging_verCT>(counterWindow->unit(),
                                                                    *counterWindow));
    add(monitor::sharedInstance<counter::Form_Setting_YAxis_DataScale>(counterWindow->unit(),
                                                                       *counterWindow));
}

WindowCatalogue::~WindowCatalogue() {
    // Dialogs belong to their monitor windows; main windows go last, newest first.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        // Widgets with a parent are left to Qt's parent-child deletion, and a QPointer that has
        // gone null because its widget is already gone is skipped.
        if (*it && !(*it)->parentWidget()) delete it->data();
    }
}

void WindowCatalogue::add(QWidget* window) {
    // A null window is ignored rather than listed.
    if (window) windows_.emplace_back(window);
}

std::vector<WindowCatalogue::Entry> WindowCatalogue::all() const {
    std::vector<Entry> entries;
    for (const auto& w : windows_) {
        // The name is the objectName at the time of the call and can be empty; destroyed widgets
        // are left out.
        if (w) entries.push_back({w->objectName(), w.data()});
    }
    return entries;
}

}  // namespace desktoptest
