#include "app/MainWindows.h"

#if __has_include("analog/ui/Form_PlotWithIPAddr.h")
#include "analog/ui/Form_PlotWithIPAddr.h"
#define KORVEX_HAS_ANALOG_WINDOW
#endif

namespace korvexapp {

shell::WindowFactories mainWindowFactories() {
    shell::WindowFactories factories;
#ifdef KORVEX_HAS_ANALOG_WINDOW
    factories.analog = [] { return new analog::Form_PlotWithIPAddr(); };
#endif
    return factories;
}

}  // namespace korvexapp
