#pragma once

#include <optional>

namespace analog {

// What a channel's chart and latest-value panel show; the numbers are the menu order and the
// values the windows pass around.
enum class DataKind { Data = 0, ScaleData = 1, AvgData = 2, AvgScaleData = 3 };

inline constexpr int kDataKindCount = 4;

// nullopt for a number outside 0..3.
inline std::optional<DataKind> dataKindOf(int number) {
    if (number < 0 || number >= kDataKindCount) return std::nullopt;
    return static_cast<DataKind>(number);
}

inline int kindNumber(DataKind kind) {
    return static_cast<int>(kind);
}

inline bool isAveraged(DataKind kind) {
    return kind == DataKind::AvgData || kind == DataKind::AvgScaleData;
}

// The same value without averaging: the two-channel view shows no averages.
inline DataKind withoutAverage(DataKind kind) {
    switch (kind) {
        case DataKind::AvgData:
            return DataKind::Data;
        case DataKind::AvgScaleData:
            return DataKind::ScaleData;
        default:
            return kind;
    }
}

}  // namespace analog
