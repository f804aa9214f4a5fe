#pragma once

#include <array>
#include <cstddef>

namespace analog {

// The kind of value a history, an alert check or an alert window holds: the samples themselves
// or one of the two averages.
enum class AlertKind { RawData, NmlAvg, SmthAvg };

inline constexpr std::size_t indexOf(AlertKind kind) {
    return static_cast<std::size_t>(kind);
}

// The six data logs, in the order their files are written.
enum class LogKind { Data, ScaleData, NmlAvgData, NmlAvgScaleData, SmthAvgData, SmthAvgScaleData };
inline constexpr std::array<LogKind, 6> kLogKinds = {
    LogKind::Data,        LogKind::ScaleData,       LogKind::NmlAvgData, LogKind::NmlAvgScaleData,
    LogKind::SmthAvgData, LogKind::SmthAvgScaleData};

inline constexpr std::size_t indexOf(LogKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace analog
