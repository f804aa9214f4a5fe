/*
 * Computes the andon panel's rectangles and font sizes from its pixel size. All work is done in
 * twips, as floored fractions of the panel's width and height plus fixed gaps, and each rectangle
 * becomes pixels only at the end. The layout has a header column, two input columns with a name
 * and a shape each, three value rows, and a timestamp spanning both columns.
 */
#include "counter/ui/AndonLayout.h"

#include <cmath>

namespace counter {

namespace {

constexpr int kGap = 100;       // twips between columns and between value rows
constexpr int kShapeGap = 200;  // twips from the shapes down to the target row

// For example, share(12000, 0.08) gives 960.
int share(int twips, double fraction) {
    return static_cast<int>(std::floor(twips * fraction));
}

// Twips to pixels, rounded down.
QRect pixels(int x, int y, int w, int h) {
    const int k = AndonLayout::kTwipsPerPixel;
    // Integer division rounds each part down separately.
    return QRect(x / k, y / k, w / k, h / k);
}

}  // namespace

AndonLayout andonLayout(QSize panel) {
    const int w = panel.width() * AndonLayout::kTwipsPerPixel;
    const int h = panel.height() * AndonLayout::kTwipsPerPixel;
    const int headerW = share(w, 0.08);
    const int columnW = share(w, 0.135);
    const int headerX = kGap;
    // For example, with w = 12000: headerW = 960 and columnW = 1620, so columnX[0] = 100 + 960 +
    // 100 = 1160 and columnX[1] = 1160 + 1620 + 100 = 2880.
    const std::array<int, 2> columnX = {headerX + headerW + kGap,
                                        headerX + headerW + kGap + columnW + kGap};

    const int timestampH = share(h, 0.15);
    const int nameY = timestampH;
    const int nameH = share(h, 0.13);
    // The shape starts halfway down the name box and has the name's height, so it overlaps the
    // name's lower half.
    const int shapeY = nameY + nameH / 2;
    const int rowH = share(h, 0.173);
    // The first value row starts kShapeGap below the shape's bottom edge.
    const int targetY = shapeY + nameH + kShapeGap;
    const std::array<int, 3> rowY = {targetY, targetY + rowH + kGap, targetY + 2 * (rowH + kGap)};

    AndonLayout layout;
    layout.timestamp = pixels(columnX[0], 0, columnX[1] + columnW - columnX[0], timestampH);
    for (int r = 0; r < 3; ++r) layout.headers[r] = pixels(headerX, rowY[r], headerW, rowH);
    for (int i = 0; i < 2; ++i) {
        layout.names[i] = pixels(columnX[i], nameY, columnW, nameH);
        layout.shapes[i] = pixels(columnX[i], shapeY, columnW, nameH);
        for (int r = 0; r < 3; ++r)
            layout.values[i][r] = pixels(columnX[i], rowY[r], columnW, rowH);
    }
    // Font points are 3% of the box height in twips. For example, rowH = 1730 gives floor(51.9) =
    // 51.
    const int valuePoints = share(rowH, 0.03);
    const int timestampPoints = share(timestampH, 0.03);
    layout.valueFontPoints = valuePoints >= 1 ? valuePoints : 0;
    layout.timestampFontPoints = timestampPoints >= 1 ? timestampPoints : 0;
    return layout;
}

}  // namespace counter
