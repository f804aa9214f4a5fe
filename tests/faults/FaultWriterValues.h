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

// Sample n of the data log (from 0): its value, 100 × its block (of the first thousand) plus
// n mod 100 plus 0.25, so that a file tells which block it is, and its time n seconds after
// midnight.
inline std::string rowValue(long long n) {
    return std::to_string(n / kRowsPerBlock % 1000 * 100 + n % 100) + ".25";
}
inline long long blockOfValue(double value) {
    return static_cast<long long>(value) / 100;
}

inline std::string rowTime(long long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int((n / 3600) % 24), int((n / 60) % 60),
                  int(n % 60));
    return text;
}

}  // namespace faults
