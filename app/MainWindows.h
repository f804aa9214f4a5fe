#pragma once

#include "shell/WindowFactories.h"

namespace korvexapp {

// The main windows this build has, for the start window to open.
shell::WindowFactories mainWindowFactories();

}  // namespace korvexapp
