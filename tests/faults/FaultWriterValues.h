#pragma once

#include <QString>
#include <cstdio>
#include <string>

// What fault_writer writes, so a test can tell a whole file from a torn one.
namespace faults {

inline constexpr const char* kSettingsSection = "FAULTS";
inline constexpr const char* kSettingsKey = "Value";
inline constexpr int kRowsPerBlock = 2000;

// Two long values of different lengths: a torn write shows as neither.
inline QString settingsValue(int which) {
    return which == 0 ? QString(6000, QLatin1Char('a')) : QString(9000, QLatin1Char('b'));
}

inline std::string rowValue(int row) {
    return std::to_string(row % 100) + ".25";
}

inline std::string rowTime(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "10:%02d:%02d", (row / 60) % 60, row % 60);
    return text;
}

}  // namespace faults
