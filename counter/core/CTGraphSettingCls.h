/*
 * Keeps a results style and a target style for each of kInputs inputs and hands out each part
 * through its own getter. Every getter reads through style(), so an input out of range yields 0
 * instead of touching the arrays.
 */
#pragma once

#include <array>
#include <cstdint>

namespace counter {

// Colours and markers of the counter charts' series, per input: a results style and a target
// style. Marker styles follow the chart view: 9 filled circle, 15 none; sizes in twips.
class CTGraphSettingCls {
  public:
    static constexpr int kInputs = 3;  // 0 and 1 are used

    CTGraphSettingCls();
    // The styles set at construction.
    void Class_Initialize();

    std::int32_t getResultsMarkerSize(int input) const { return style(results_, input).size; }
    std::int32_t getResultsMarkerStyle(int input) const { return style(results_, input).style; }
    std::int32_t getResultsMarkerColorR(int input) const {
        return style(results_, input).marker[0];
    }
    std::int32_t getResultsMarkerColorG(int input) const {
        return style(results_, input).marker[1];
    }
    std::int32_t getResultsMarkerColorB(int input) const {
        return style(results_, input).marker[2];
    }
    std::int32_t getResultsLineColorR(int input) const { return style(results_, input).line[0]; }
    std::int32_t getResultsLineColorG(int input) const { return style(results_, input).line[1]; }
    std::int32_t getResultsLineColorB(int input) const { return style(results_, input).line[2]; }
    std::int32_t getTargetMarkerSize(int input) const { return style(targets_, input).size; }
    std::int32_t getTargetMarkerStyle(int input) const { return style(targets_, input).style; }
    std::int32_t getTargetMarkerColorR(int input) const { return style(targets_, input).marker[0]; }
    std::int32_t getTargetMarkerColorG(int input) const { return style(targets_, input).marker[1]; }
    std::int32_t getTargetMarkerColorB(int input) const { return style(targets_, input).marker[2]; }
    std::int32_t getTargetLineColorR(int input) const { return style(targets_, input).line[0]; }
    std::int32_t getTargetLineColorG(int input) const { return style(targets_, input).line[1]; }
    std::int32_t getTargetLineColorB(int input) const { return style(targets_, input).line[2]; }
    void setResultsMarkerColor(int input, std::int32_t r, std::int32_t g, std::int32_t b);
    void setResultsLineColor(int input, std::int32_t r, std::int32_t g, std::int32_t b);

  private:
    using Rgb = std::array<std::int32_t, 3>;
    // The brace lists in Class_Initialize fill these in declaration order: marker colour, line
    // colour, size, style. Reordering the fields would silently swap the defaults.
    struct Style {
        Rgb marker{};
        Rgb line{};
        std::int32_t size = 0;
        std::int32_t style = 0;
    };
    using Styles = std::array<Style, kInputs>;

    // Out-of-range inputs get a reference to a function-local static zeroed Style, so the returned
    // reference stays valid and every getter yields 0 for them.
    static const Style& style(const Styles& styles, int input) {
        static const Style kNone{};
        return input >= 0 && input < kInputs ? styles[static_cast<std::size_t>(input)] : kNone;
    }

    // Indexed by input. Only Class_Initialize and the two results setters write them, so the
    // target styles always keep their defaults.
    Styles results_{};
    Styles targets_{};
};

}  // namespace counter
