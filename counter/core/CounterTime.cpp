#include "counter/core/CounterTime.h"

#include <QRegularExpression>

namespace counter {

namespace {

// One or two ASCII digits, the whole text.
std::optional<int> smallNumber(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days from 2000-01-01 to a date of the proleptic Gregorian calendar (closed form).
std::int64_t daysFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 730425;  // 730425: days from 0000-03-01 to 2000
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool isTimeText(const QString& text) {
    // Anchored as a whole: "$" alone would also accept a line break at the end.
    static const QRegularExpression kTime(QRegularExpression::anchoredPattern(
        QStringLiteral("([01][0-9]:[012345][0-9])|([2][0123]:[012345][0-9])")));
    return kTime.match(text).hasMatch();
}

std::optional<ClockTime> parseTimeText(const QString& text) {
    if (!isTimeText(text)) return std::nullopt;
    return ClockTime{text.left(2).toInt(), text.mid(3, 2).toInt()};
}

QString clockText(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

std::optional<ClockTime> stampClock(std::string_view stamp) {
    const std::size_t close = stamp.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view clock = stamp.substr(close + 1);
    const std::size_t first = clock.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = clock.substr(first + 1);
    const std::optional<int> hour = smallNumber(clock.substr(0, first));
    const std::optional<int> minute = smallNumber(rest.substr(0, rest.find(':')));
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return ClockTime{*hour, *minute};
}

std::optional<std::int64_t> stampDateTimeMinutes(std::string_view stamp) {
    const std::optional<StampTime> time = readStamp(stamp);
    return time ? time->dateTimeMinutes : std::nullopt;
}

std::optional<StampTime> readStamp(std::string_view stamp) {
    const std::optional<ClockTime> clock = stampClock(stamp);
    if (!clock) return std::nullopt;
    StampTime time{*clock, std::nullopt};
    const std::string_view date = stamp.substr(0, stamp.find('('));
    if (date.size() != 8 || date[2] != '/' || date[5] != '/') return time;
    const std::optional<int> yy = smallNumber(date.substr(0, 2));
    const std::optional<int> mm = smallNumber(date.substr(3, 2));
    const std::optional<int> dd = smallNumber(date.substr(6, 2));
    if (!yy || !mm || !dd || *mm < 1 || *mm > 12) return time;
    const int year = 2000 + *yy;
    if (*dd < 1 || *dd > daysInMonth(year, *mm)) return time;
    time.dateTimeMinutes = daysFromCivil(year, *mm, *dd) * kMinutesPerDay + clock->minuteOfDay();
    return time;
}

}  // namespace counter
