#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// Clock and calendar arithmetic of the counter side. Everything is closed-form: no answer is
// found by walking minutes, so no time from a unit, a file or the settings can make it loop.
namespace counter {

inline constexpr int kMinutesPerDay = 1440;

// hour * 60 + minute, taken modulo one day with a result that is never negative, so any pair
// (also out of range) names a minute 0 … 1439.
constexpr int minuteOfDay(std::int64_t hour, std::int64_t minute) {
    const std::int64_t m = (hour * 60 + minute) % kMinutesPerDay;
    return static_cast<int>(m < 0 ? m + kMinutesPerDay : m);
}

// Minutes from one minute of the day forward to another, wrapping at midnight: 0 … 1439.
constexpr int minutesForward(int fromMinuteOfDay, int toMinuteOfDay) {
    return minuteOfDay(0, std::int64_t{toMinuteOfDay} - fromMinuteOfDay);
}

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int minuteOfDay() const { return hour * 60 + minute; }
    bool operator==(const ClockTime&) const = default;
};

// The settings' and the target dialog's time test: the whole text is "hh:mm", 00:00 … 23:59,
// two half-width digits each, nothing before or after (not even a final line break).
bool isTimeText(const QString& text);
std::optional<ClockTime> parseTimeText(const QString& text);

// "hh:mm", two digits each.
QString clockText(int hour, int minute);

// The clock of a unit time stamp "yy/mm/dd(Www)hh:mm:ss": the hour between the first ")" and
// the next ":", the minute up to the following ":" (or the end). Each is one or two digits in
// range; nullopt otherwise.
std::optional<ClockTime> stampClock(std::string_view stamp);

// The minute of a time stamp on a continuous scale (days since 2000-01-01 times 1440 plus the
// minute of the day), for comparing stamps across days. nullopt when the date "yy/mm/dd" in
// front of "(" is not a calendar date (a unit whose clock was never set sends "00/00/00") or
// the clock does not read.
std::optional<std::int64_t> stampDateTimeMinutes(std::string_view stamp);

// Whether two stamps of the unit's layout "yy/mm/dd(Www)hh:mm…" agree up to the minute, so
// they name the same date and minute without being read. False for any other layout.
bool sameStampMinute(std::string_view a, std::string_view b);

// Both of the above in one pass; nullopt when the clock does not read.
struct StampTime {
    ClockTime clock;
    std::optional<std::int64_t> dateTimeMinutes;
};
std::optional<StampTime> readStamp(std::string_view stamp);

}  // namespace counter
