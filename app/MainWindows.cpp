#include "app/MainWindows.h"

#include "analog/ui/Form_PlotWithIPAddr.h"

namespace korvexapp {

shell::WindowFactories mainWindowFactories() {
    shell::WindowFactories factories;
    factories.analog = [] { return new analog::Form_PlotWithIPAddr(); };
    return factories;
}

}  // namespace korvexapp
