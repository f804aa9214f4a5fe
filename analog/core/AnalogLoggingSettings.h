#pragma once

#include <QString>
#include <array>

namespace analog {

class KorvexChannelClass;

// One input's data-log settings as its unit section holds them: what the logging dialog shows
// and hands to the store when logging starts, and what a session without a screen logs by.
struct AnalogLoggingSetting {
    // Rows 2 and 3 log the average the input has on; without one they have no keys.
    enum class AverageKind { None, Simple, Moving };
    static constexpr int kRows = 4;  // data, scaled, average of data, average of scaled

    AverageKind averageKind = AverageKind::None;
    bool logged = false;
    std::array<bool, kRows> types{};
    QString sizeText;                    // the samples-per-file text as the dialog shows it
    std::array<QString, kRows> folders;  // empty where the row has no folder

    // "Dir_Data", "Dir_ScaleData", "Dir_NmlAvgData", …; empty for a row without a kind.
    QString kindKey(int row) const;
    // The row's check key, e.g. "Check_LogDataType_NmlAvgData_Ch(0)"; empty as above.
    QString typeKey(int row, int channel) const;
};

// The averaging choice of `channel`: simple when "Check_NmlAvg_Ch(n)" is "1", else moving when
// "Check_SmthAvg_Ch(n)" is.
AnalogLoggingSetting::AverageKind readAverageKind(const QString& section, int channel);

// Reads the settings of `channel`. A row's folder that is missing or gone gets the default
// data-log folder, made and recorded in the section first, as the dialog does when it opens.
AnalogLoggingSetting readLoggingSetting(const QString& section, int channel);

// Hands the settings to the input's store as logging starts.
void handLoggingSetting(const AnalogLoggingSetting& setting, KorvexChannelClass& store);

}  // namespace analog
