/*
 * Reads and writes the counter window's per-unit choices as text keys through settings::readKey
 * and settings::writeKey, parsing each stored text strictly and falling back to a default when it
 * does not parse or lies out of range. The single-key writes drop the returned status, so a failed
 * write leaves the view as chosen. The Y-axis range can also go into a caller's KeyWrites batch,
 * which commits it with the caller's other keys.
 */
#include "counter/ui/CounterViewSettings.h"

#include <QStringList>
#include <climits>

#include "counter/ui/CounterMenus.h"
#include "monitor/core/UnitAddressSettings.h"
#include "monitor/core/UserAnswers.h"
#include "settings/UnitKeys.h"

namespace counter {

namespace {

const QString kDataSizeKey = QStringLiteral("mnuView_NumOfData");
const QString kYAxisKey = QStringLiteral("mnuView_YAxis_DataScale");
const QString kIntervalKey = QStringLiteral("mnuView_UpdateInterval_Index");
const QString kDisplayKey = QStringLiteral("mnuView_Change_Graph_Type");
const QString kCustom = QStringLiteral("CUSTOM_");

QString read(const QString& section, const QString& key) {
    return settings::readKey(section, key);
}

// A menu choice that cannot be stored is chosen again next time; the view keeps it now.
void write(const QString& section, const QString& key, const QString& value) {
    (void)settings::writeKey(section, key, value);
}

// A whole number written as plain decimal text, within [low, high].
std::optional<int> wholeNumber(const QString& text, int low, int high) {
    // Surrounding spaces are trimmed; toInt fails on any other character or a value beyond int, so
    // " 42 " gives 42 but "4x" gives nullopt.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

// Input 1 gives the key "Text_Ch(1)".
QString inputNameKey(int input) {
    return QStringLiteral("Text_Ch(%1)").arg(input);
}

}  // namespace

// A missing "Addr1" in the counter address section means no address has been stored.
bool hasStoredCounterAddress() {
    return !settings::isMissing(
        read(monitor::kCounterSections.addressSection, QStringLiteral("Addr1")));
}

QString readInputName(const QString& section, int input) {
    const QString name = read(section, inputNameKey(input));
    return settings::isMissing(name) ? QStringLiteral("入力") + QString::number(input) : name;
}

void writeInputName(const QString& section, int input, const QString& name) {
    write(section, inputNameKey(input), name);
}

DataSizeChoice readDataSizeChoice(const QString& section) {
    const QString text = read(section, kDataSizeKey);
    // Example: "CUSTOM_250" gives kCustom with size 250; "CUSTOM_0" or "CUSTOM_20000" is outside 1
    // … 10000 and gives the default {3, 0}.
    if (text.startsWith(kCustom)) {
        if (const auto size =
                wholeNumber(text.mid(kCustom.size()), 1, CounterMenus::kCustomDataSizeMax)) {
            return {DataSizeChoice::kCustom, *size};
        }
        return {};
    }
    // Any other text must be an item index within monitor::kDataCounts; otherwise the default
    // choice is returned.
    const auto index = wholeNumber(text, 0, static_cast<int>(monitor::kDataCounts.size()) - 1);
    return index ? DataSizeChoice{*index, 0} : DataSizeChoice{};
}

void writeDataSizeChoice(const QString& section, const DataSizeChoice& choice) {
    // A custom choice is written as "CUSTOM_" plus its size, a preset as its bare index.
    write(section, kDataSizeKey,
          choice.index == DataSizeChoice::kCustom ? kCustom + QString::number(choice.customSize)
                                                  : QString::number(choice.index));
}

std::optional<YAxisRange> readYAxisRange(const QString& section) {
    const QString text = read(section, kYAxisKey);
    // "AUTO" and any other text without the prefix read as the automatic range.
    if (!text.startsWith(kCustom)) return std::nullopt;
    // The minimum may be negative: "CUSTOM_-50_100".
    const QStringList parts = text.mid(kCustom.size()).split(u'_');
    // The minus sign is not a separator, so "-50_100" splits into "-50" and "100"; any third part
    // makes the text unusable.
    if (parts.size() != 2) return std::nullopt;
    const auto minimum = wholeNumber(parts[0], INT_MIN, INT_MAX);
    const auto maximum = wholeNumber(parts[1], INT_MIN, INT_MAX);
    // Equal bounds or a minimum above the maximum also read as automatic.
    if (!minimum || !maximum || *minimum >= *maximum) return std::nullopt;
    return YAxisRange{*minimum, *maximum};
}

QString yAxisRangeKey() {
    return kYAxisKey;
}

// Example: {-50, 100} gives "CUSTOM_-50_100"; nullopt gives "AUTO".
QString yAxisRangeText(const std::optional<YAxisRange>& range) {
    return range
               ? kCustom + QString::number(range->minimum) + u'_' + QString::number(range->maximum)
               : QStringLiteral("AUTO");
}

void writeYAxisRange(const QString& section, const std::optional<YAxisRange>& range) {
    write(section, kYAxisKey, yAxisRangeText(range));
}

// Unreadable or out-of-range text gives index 0.
int readUpdateIntervalIndex(const QString& section) {
    return wholeNumber(read(section, kIntervalKey), 0,
                       static_cast<int>(CounterMenus::kUpdateSeconds.size()) - 1)
        .value_or(0);
}

void writeUpdateIntervalIndex(const QString& section, int index) {
    write(section, kIntervalKey, QString::number(index));
}

// Unreadable or out-of-range text gives 3.
int readDisplayKind(const QString& section) {
    return wholeNumber(read(section, kDisplayKey), 0, 3).value_or(3);
}

void writeDisplayKind(const QString& section, int kind) {
    write(section, kDisplayKey, QString::number(kind));
}

// The maximum comes first; a minimum not below it gives nullopt, the automatic range, e.g. (100,
// 100).
std::optional<YAxisRange> yAxisRangeOf(int maximum, int minimum) {
    return minimum < maximum ? std::optional<YAxisRange>(YAxisRange{minimum, maximum})
                             : std::nullopt;
}

// The Y-axis key joins the caller's batch and the commit's status is returned, unlike the
// single-key writes above.
platform::Status saveYAxisRange(const QString& section, int maximum, int minimum,
                                monitor::KeyWrites alongWith) {
    alongWith.write(section, yAxisRangeKey(), yAxisRangeText(yAxisRangeOf(maximum, minimum)));
    return alongWith.commit();
}

}  // namespace counter
