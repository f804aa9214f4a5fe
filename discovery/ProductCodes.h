#pragma once

#include <QString>

namespace discovery {

// Display texts for a product code; nothing chooses a window or a protocol by them.
// Exact, case-sensitive lookup; an unknown code is model "QSL-TMX" with no type.
QString unitTypeOf(const QString& productCode);
QString unitModelOf(const QString& productCode);

}  // namespace discovery
