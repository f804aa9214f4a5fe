#include "app/MainWindows.h"

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/AnalogSettingDialogs.h"
#include "csvview/ui/Form_PlotWithCsv.h"

namespace korvexapp {

shell::WindowFactories mainWindowFactories() {
    analog::registerAnalogSettingDialogs();
    shell::WindowFactories factories;
    factories.analog = [] { return new analog::Form_PlotWithIPAddr(); };
    factories.csv = [] { return new csvview::Form_PlotWithCsv(); };
    return factories;
}

}  // namespace korvexapp
