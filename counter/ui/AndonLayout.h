#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace counter {

// Where the parts of the production-management (Andon) panel go for a panel size: the row
// headers at the left (8 % of the width), one column per input (13.5 % each), 100 twips between
// columns; from the top the time stamp (15 % of the height), the input names (13 %), each
// input's marker shape from halfway down its name box, then 200 twips lower the target, results
// and difference rows (17.3 % each, 100 twips apart). Sizes are worked out in twips and rounded
// down, as the panel was designed in them.
struct AndonLayout {
    static constexpr int kTwipsPerPixel = 15;

    QRect timestamp;
    std::array<QRect, 3> headers;  // 目標値, 実績, 差異
    std::array<QRect, 2> names;
    std::array<QRect, 2> shapes;
    // [input][row]: target, results, difference
    std::array<std::array<QRect, 3>, 2> values;
    int valueFontPoints = 0;      // headers, names and values; 0 keeps the default font
    int timestampFontPoints = 0;  // 0 keeps the default font
};

AndonLayout andonLayout(QSize panel);

}  // namespace counter
