#include "counter/core/CounterTime.h"

#include <QRegularExpression>
#include <array>
#include <cstring>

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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two ASCII digits at text[at], text[at + 1]; -1 otherwise.
int twoDigits(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size() || !isDigit(text[at]) || !isDigit(text[at + 1])) return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The layout every unit sends, "yy/mm/dd(Www)hh:mm:ss", read by position: each frame reads its
// stamp several times, so the common case must be cheap. nullopt for any other layout, which
// then takes the general reading.
std::optional<ClockTime> standardClock(std::string_view stamp) {
    constexpr std::size_t kClose = 12;
    if (stamp.size() < 18 || stamp[kClose] != ')' || stamp[15] != ':') return std::nullopt;
    if (stamp.size() > 18 && stamp[18] != ':') return std::nullopt;
    if (stamp.substr(0, kClose).find(')') != std::string_view::npos) return std::nullopt;
    const int hour = twoDigits(stamp, 13);
    const int minute = twoDigits(stamp, 16);
    if (hour < 0 || minute < 0) return std::nullopt;
    return ClockTime{hour, minute};
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<ClockTime> parseClock(std::string_view stamp) {
    if (const std::optional<ClockTime> clock = standardClock(stamp)) {
        if (clock->hour > 23 || clock->minute > 59) return std::nullopt;
        return clock;
    }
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

std::optional<StampTime> parseStamp(std::string_view stamp) {
    const std::optional<ClockTime> clock = parseClock(stamp);
    if (!clock) return std::nullopt;
    StampTime time{*clock, std::nullopt};
    const std::string_view date = stamp.substr(0, stamp.find('('));
    if (date.size() != 8 || date[2] != '/' || date[5] != '/') return time;
    const int yy = twoDigits(date, 0);
    const int mm = twoDigits(date, 3);
    const int dd = twoDigits(date, 6);
    if (yy < 0 || mm < 1 || mm > 12) return time;
    const int year = 2000 + yy;
    if (dd < 1 || dd > daysInMonth(year, mm)) return time;
    time.dateTimeMinutes = daysFromCivil(year, mm, dd) * kMinutesPerDay + clock->minuteOfDay();
    return time;
}

// The last few stamps read. A unit stamps to the second, so one stamp is read for many frames
// in a row (as this frame's time, as the next frame's previous time, for the target search);
// a repeated stamp costs a comparison instead of a parse.
class StampCache {
  public:
    std::optional<StampTime> read(std::string_view stamp) {
        if (stamp.empty() || stamp.size() > kMaxBytes) return parseStamp(stamp);
        for (const Entry& e : entries_) {
            if (e.size == stamp.size() && std::memcmp(e.bytes.data(), stamp.data(), e.size) == 0) {
                return e.time;
            }
        }
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e.size = stamp.size();
        std::memcpy(e.bytes.data(), stamp.data(), stamp.size());
        e.time = parseStamp(stamp);
        return e.time;
    }

  private:
    static constexpr std::size_t kMaxBytes = 32;
    struct Entry {
        std::array<char, kMaxBytes> bytes{};
        std::size_t size = kMaxBytes + 1;  // matches no stamp until filled
        std::optional<StampTime> time;
    };
    std::array<Entry, 4> entries_{};
    std::size_t next_ = 0;
};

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
    const std::optional<StampTime> time = readStamp(stamp);
    return time ? std::optional<ClockTime>(time->clock) : std::nullopt;
}

std::optional<std::int64_t> stampDateTimeMinutes(std::string_view stamp) {
    const std::optional<StampTime> time = readStamp(stamp);
    return time ? time->dateTimeMinutes : std::nullopt;
}

bool sameStampMinute(std::string_view a, std::string_view b) {
    constexpr std::size_t kUpToMinute = 18;
    const auto standard = [](std::string_view s) {
        return s.size() >= kUpToMinute && s[12] == ')' && s[15] == ':' &&
               (s.size() == kUpToMinute || s[kUpToMinute] == ':');
    };
    return standard(a) && standard(b) && a.substr(0, kUpToMinute) == b.substr(0, kUpToMinute);
}

std::optional<StampTime> readStamp(std::string_view stamp) {
    thread_local StampCache cache;
    return cache.read(stamp);
}

}  // namespace counter
