#pragma once

#include <QString>
#include <string_view>

namespace analog {

// A time or unit text kept as the unit sent it (CP932 bytes), as shown: ASCII is read directly,
// anything else through CP932.
QString decodeUnitText(std::string_view bytes);

}  // namespace analog
