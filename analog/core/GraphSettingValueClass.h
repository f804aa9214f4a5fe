/*
 * Holds fixed chart colours, marker style and marker size for the two analog channels as constant
 * getters of RGB components, and builds QColor values from them by channel number. Nothing is
 * stored, and every getter returns a literal, so each instance gives the same answers.
 */
#pragma once

#include <QColor>
#include <cstdint>

namespace analog {

// The fixed series styles of the analog chart, per channel. The CSV window also uses the alert
// marker colours.
class GraphSettingValueClass {
  public:
    // Components lie in 0..255, the range QColor's int constructor takes.
    std::int32_t Ch0_LineClr_R() const { return 255; }
    std::int32_t Ch0_LineClr_G() const { return 100; }
    std::int32_t Ch0_LineClr_B() const { return 100; }
    std::int32_t Ch1_LineClr_R() const { return 100; }
    std::int32_t Ch1_LineClr_G() const { return 100; }
    std::int32_t Ch1_LineClr_B() const { return 255; }

    std::int32_t Ch0_MarkerClr_R() const { return 255; }
    std::int32_t Ch0_MarkerClr_G() const { return 0; }
    std::int32_t Ch0_MarkerClr_B() const { return 0; }
    std::int32_t Ch1_MarkerClr_R() const { return 0; }
    std::int32_t Ch1_MarkerClr_G() const { return 0; }
    std::int32_t Ch1_MarkerClr_B() const { return 255; }

    // Style and size are passed through as plain numbers; only the chart that reads them gives
    // them meaning.
    std::int32_t Ch0_MarkerStyle() const { return 9; }
    std::int32_t Ch1_MarkerStyle() const { return 9; }
    std::int32_t Ch0_MarkerSize() const { return 50; }
    std::int32_t Ch1_MarkerSize() const { return 50; }

    std::int32_t Ch0_AlertMarkClr_R() const { return 100; }
    std::int32_t Ch0_AlertMarkClr_G() const { return 0; }
    std::int32_t Ch0_AlertMarkClr_B() const { return 255; }
    std::int32_t Ch1_AlertMarkClr_R() const { return 127; }
    std::int32_t Ch1_AlertMarkClr_G() const { return 76; }
    std::int32_t Ch1_AlertMarkClr_B() const { return 114; }

    // The same by channel number (0 or 1).
    QColor lineColor(int channel) const {
        // Any channel other than 0 gets Ch1's values: lineColor(0) is (255, 100, 100), while
        // lineColor(1) and lineColor(7) are both (100, 100, 255).
        return channel == 0 ? QColor(Ch0_LineClr_R(), Ch0_LineClr_G(), Ch0_LineClr_B())
                            : QColor(Ch1_LineClr_R(), Ch1_LineClr_G(), Ch1_LineClr_B());
    }
    QColor markerColor(int channel) const {
        return channel == 0 ? QColor(Ch0_MarkerClr_R(), Ch0_MarkerClr_G(), Ch0_MarkerClr_B())
                            : QColor(Ch1_MarkerClr_R(), Ch1_MarkerClr_G(), Ch1_MarkerClr_B());
    }
    // Alert marker colours differ from the ordinary marker colours of the same channel; Ch1, for
    // example, uses (127, 76, 114) against (0, 0, 255).
    QColor alertMarkerColor(int channel) const {
        return channel == 0
                   ? QColor(Ch0_AlertMarkClr_R(), Ch0_AlertMarkClr_G(), Ch0_AlertMarkClr_B())
                   : QColor(Ch1_AlertMarkClr_R(), Ch1_AlertMarkClr_G(), Ch1_AlertMarkClr_B());
    }
    // The same 0-or-other rule as the colours applies. Both channels return equal style and size,
    // so the choice only matters if those getters change.
    std::int32_t markerStyle(int channel) const {
        return channel == 0 ? Ch0_MarkerStyle() : Ch1_MarkerStyle();
    }
    std::int32_t markerSize(int channel) const {
        return channel == 0 ? Ch0_MarkerSize() : Ch1_MarkerSize();
    }
};

}  // namespace analog
