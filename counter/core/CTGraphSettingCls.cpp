/*
 * Keeps per-input chart styles. Construction fills the defaults through Class_Initialize, and the
 * two setters change only the results colours of an input in range.
 */
#include "counter/core/CTGraphSettingCls.h"

namespace counter {

CTGraphSettingCls::CTGraphSettingCls() {
    Class_Initialize();
}

void CTGraphSettingCls::Class_Initialize() {
    // Both arrays are zeroed first, so input 2, which gets no defaults, reads as all 0.
    results_ = {};
    targets_ = {};
    results_[0] = {{255, 0, 0}, {255, 100, 100}, 50, 9};
    results_[1] = {{0, 0, 255}, {100, 100, 255}, 50, 9};
    targets_[0] = {{0, 80, 80}, {80, 80, 80}, 50, 9};
    targets_[1] = {{0, 130, 130}, {80, 130, 130}, 50, 9};
}

void CTGraphSettingCls::setResultsMarkerColor(int input, std::int32_t r, std::int32_t g,
                                              std::int32_t b) {
    // An input outside 0 … kInputs-1 is ignored without error, as in the line-colour setter below.
    if (input >= 0 && input < kInputs) results_[static_cast<std::size_t>(input)].marker = {r, g, b};
}

void CTGraphSettingCls::setResultsLineColor(int input, std::int32_t r, std::int32_t g,
                                            std::int32_t b) {
    if (input >= 0 && input < kInputs) results_[static_cast<std::size_t>(input)].line = {r, g, b};
}

}  // namespace counter
