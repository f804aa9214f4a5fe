#pragma once

#include "settings/UnitKeys.h"

// The monitor windows and dialogs read and write their unit's keys by these names.
namespace monitor {

using settings::isMissing;
using settings::KeyWrites;
using settings::loadedLogDataSize;
using settings::readKey;
using settings::writeKey;

}  // namespace monitor
