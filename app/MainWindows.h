#pragma once

#include "shell/WindowFactories.h"

namespace korvexapp {

// The main windows this build has, for the start window to open. Also registers the
// dialogs those windows open from their menus.
shell::WindowFactories mainWindowFactories();

}  // namespace korvexapp
