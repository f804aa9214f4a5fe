#include "app/MainWindows.h"

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/AnalogSettingDialogs.h"

namespace korvexapp {

shell::WindowFactories mainWindowFactories() {
    analog::registerAnalogSettingDialogs();
    shell::WindowFactories factories;
    factories.analog = [] { return new analog::Form_PlotWithIPAddr(); };
    return factories;
}

}  // namespace korvexapp
