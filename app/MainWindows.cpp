#include "app/MainWindows.h"

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/AnalogSettingDialogs.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"

namespace korvexapp {

shell::WindowFactories mainWindowFactories() {
    analog::registerAnalogSettingDialogs();
    shell::WindowFactories factories;
    factories.analog = [] { return new analog::Form_PlotWithIPAddr(); };
    factories.counter = [] { return new counter::Form_PlotWithIPAddr_verCT(); };
    return factories;
}

}  // namespace korvexapp
