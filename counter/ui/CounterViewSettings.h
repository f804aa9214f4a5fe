#pragma once

#include <QString>
#include <optional>

#include "monitor/core/SettingKeys.h"
#include "platform/Status.h"

// The counter window's own keys of its unit section "(CT)" + address: the Andon input names
// and the menu choices, each written when it is made. A stored value that cannot be used
// reads as the default.
namespace counter {

// "Text_Ch(" + input + ")": "入力0" / "入力1" when missing.
QString readInputName(const QString& section, int input);
void writeInputName(const QString& section, int input, const QString& name);

// Whether "(CT)IP_ADDRESS" holds a unit address (before the defaults are filled in).
bool hasStoredCounterAddress();

// "mnuView_NumOfData": an item index 0 … 5, or "CUSTOM_" + a data size 1 … 10000.
struct DataSizeChoice {
    static constexpr int kCustom = 6;
    int index = 3;  // 100; kCustom for the user's own size
    int customSize = 0;
    bool operator==(const DataSizeChoice&) const = default;
};
DataSizeChoice readDataSizeChoice(const QString& section);
void writeDataSizeChoice(const QString& section, const DataSizeChoice& choice);

// "mnuView_YAxis_DataScale": "AUTO", or "CUSTOM_" + minimum + "_" + maximum (whole numbers,
// minimum below maximum).
struct YAxisRange {
    int minimum = 0;
    int maximum = 0;
    bool operator==(const YAxisRange&) const = default;
};
// nullopt: the automatic range.
std::optional<YAxisRange> readYAxisRange(const QString& section);
void writeYAxisRange(const QString& section, const std::optional<YAxisRange>& range);
// The key and its text, for a save that stores it together with other keys.
QString yAxisRangeKey();
QString yAxisRangeText(const std::optional<YAxisRange>& range);
// A fixed range (`minimum` below `maximum`; otherwise the automatic one) stored in one rewrite
// with the caller's keys.
[[nodiscard]] platform::Status saveYAxisRange(const QString& section, int maximum, int minimum,
                                              monitor::KeyWrites alongWith);
// The range such a save stands for.
std::optional<YAxisRange> yAxisRangeOf(int maximum, int minimum);

// "mnuView_UpdateInterval_Index": 0 … 7, default 0 (refresh on every reception).
int readUpdateIntervalIndex(const QString& section);
void writeUpdateIntervalIndex(const QString& section, int index);

// "mnuView_Change_Graph_Type": 0 … 3, default 3 (the Andon panel).
int readDisplayKind(const QString& section);
void writeDisplayKind(const QString& section, int kind);

}  // namespace counter
