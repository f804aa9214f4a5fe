#include "link/records/CounterStreamParser.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace unitlink {
namespace {

const char* find(const char* from, const char* end, char c) {
    if (from >= end) return nullptr;
    return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

// The first "cc" pair at or after `from`.
const char* findPair(const char* from, const char* end, char c) {
    while (const char* hit = find(from, end - 1, c)) {
        if (hit[1] == c) return hit;
        from = hit + 1;
    }
    return nullptr;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Numbers with a fraction, an exponent or many digits: the slower general path.
std::optional<std::int32_t> generalNumber(const char* p, const char* end) {
    if (p < end && *p == '+') ++p;
    double value = 0;
    const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> numberIn(const char* p, const char* end) {
    while (p < end && isBlank(*p)) ++p;
    while (end > p && isBlank(end[-1])) --end;
    if (p == end) return std::nullopt;
    // Plain integers, nearly every field, without a detour through floating point.
    const char* q = p;
    const bool negative = *q == '-';
    if (negative || *q == '+') ++q;
    if (q == end || end - q > 10) return generalNumber(p, end);
    std::int64_t value = 0;
    for (const char* d = q; d < end; ++d) {
        if (*d < '0' || *d > '9') return generalNumber(p, end);
        value = value * 10 + (*d - '0');
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The number of a "key=value" field: the text after the first "=", up to a further "=".
std::optional<std::int32_t> fieldNumber(const char* begin, const char* end) {
    const char* eq = find(begin, end, '=');
    if (eq == nullptr) return std::nullopt;
    const char* stop = find(eq + 1, end, '=');
    return numberIn(eq + 1, stop != nullptr ? stop : end);
}

// One or two digits up to `end`, at most `max`.
bool clockPart(const char* p, const char* end, int max, int& out) {
    const std::ptrdiff_t n = end - p;
    if (n < 1 || n > 2) return false;
    int value = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
    }
    if (value > max) return false;
    out = value;
    return true;
}

// "…)h:m:s" with the clock within a day and no control characters anywhere.
bool readStamp(const char* begin, const char* end, CounterFrame& frame) {
    for (const char* p = begin; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7f) return false;
    }
    const char* close = find(begin, end, ')');
    if (close == nullptr) return false;
    const char* clock = close + 1;
    const char* c1 = find(clock, end, ':');
    if (c1 == nullptr) return false;
    const char* c2 = find(c1 + 1, end, ':');
    if (c2 == nullptr) return false;
    return clockPart(clock, c1, 23, frame.hour) && clockPart(c1 + 1, c2, 59, frame.minute) &&
           clockPart(c2 + 1, end, 59, frame.second);
}

bool contains(const char* begin, const char* end, std::string_view pattern) {
    return std::string_view(begin, static_cast<size_t>(end - begin)).find(pattern) !=
           std::string_view::npos;
}

// --- The usual frame in one pass: "key=digits" fields, a stamp "<…)h:m:s>". Anything else
// (blanks, signs, fractions, a second "=", long numbers, a malformed stamp, a bad frame) is
// left to the general decoder, which decides it exactly as before.

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Moves p past `literal` when the text goes on with it. The unit's own keys are skipped so
// without looking at each byte; any other key is found by the scan that follows.
template <std::size_t N>
bool skipLiteral(const char*& p, const char* end, const char (&literal)[N]) {
    if (end - p < static_cast<std::ptrdiff_t>(N - 1) || std::memcmp(p, literal, N - 1) != 0) {
        return false;
    }
    p += N - 1;
    return true;
}

// "key=digits" ending at "," (or at the end where `lastField`); p moves past the ",".
template <std::size_t N>
bool plainField(const char*& p, const char* end, const char (&usualKey)[N], bool lastField,
                std::int32_t& out) {
    if (!skipLiteral(p, end, usualKey)) {
        while (p < end && *p != '=') {
            if (*p == ',') return false;
            ++p;
        }
        if (p == end) return false;
        ++p;
    }
    const char* const digits = p;
    std::uint32_t value = 0;  // wraps harmlessly on a long number, which is refused below
    for (; p < end; ++p) {
        const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
        if (digit > 9) break;
        value = value * 10 + digit;
    }
    // Nine digits always fit 32 bits; longer numbers take the general path.
    if (p == digits || p - digits > 9) return false;
    if (p == end) {
        if (!lastField) return false;
    } else if (*p != ',') {
        return false;
    } else {
        ++p;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

// One or two digits ending at `stop`, at most `max`; p moves past `stop`.
bool plainClockPart(const char*& p, const char* end, char stop, int max, int& out) {
    if (p == end || !isDigit(*p)) return false;
    int value = *p++ - '0';
    if (p < end && isDigit(*p)) value = value * 10 + (*p++ - '0');
    if (p == end || *p != stop || value > max) return false;
    ++p;
    out = value;
    return true;
}

bool plainStamp(const char*& p, const char* end, CounterFrame& frame) {
    if (!skipLiteral(p, end, "Time=<")) {
        while (p < end && *p != '<') {
            if (*p == ',') return false;
            ++p;
        }
        if (p == end) return false;
        ++p;
    }
    const char* const open = p;
    // The usual date "yy/mm/dd(" holds none of the characters the scan below stops at.
    if (end - p >= 9 && isDigit(p[0]) && isDigit(p[1]) && p[2] == '/' && isDigit(p[3]) &&
        isDigit(p[4]) && p[5] == '/' && isDigit(p[6]) && isDigit(p[7]) && p[8] == '(') {
        p += 9;
    }
    // Up to the first ")", no control characters, no ">" or "," before it.
    for (;; ++p) {
        if (p == end) return false;
        const auto c = static_cast<unsigned char>(*p);
        if (c == ')') break;
        if (c < 0x20 || c == 0x7f || c == '>' || c == ',') return false;
    }
    ++p;
    if (!plainClockPart(p, end, ':', 23, frame.hour) ||
        !plainClockPart(p, end, ':', 59, frame.minute) ||
        !plainClockPart(p, end, '>', 59, frame.second)) {
        return false;
    }
    frame.TimeStamp = QByteArrayView(open, p - 1 - open);
    // Whatever follows the stamp within its field is ignored.
    while (p < end && *p != ',') ++p;
    if (p == end) return false;
    ++p;
    return true;
}

bool plainFrame(const char* p, const char* end, CounterFrame& frame) {
    if (!plainField(p, end, "Seq=", false, frame.Seq)) return false;
    if (skipLiteral(p, end, "Ch=0,")) {
        frame.channel = 0;
    } else if (skipLiteral(p, end, "Ch=1,")) {
        frame.channel = 1;
    } else {
        const char* const marker = p;
        while (p < end && *p != ',') ++p;
        if (p == end) return false;
        frame.channel = contains(marker, p, "Ch=0") ? 0 : 1;
        ++p;
    }
    return plainField(p, end, "CountSum=", false, frame.CountSum) &&
           plainField(p, end, "CountPer=", false, frame.CountPer) &&
           plainField(p, end, "Coeff=", false, frame.NumofCoeff) && plainStamp(p, end, frame) &&
           plainField(p, end, "Sec=", true, frame.SampleSeconds);
}

std::optional<CounterFrame> generalFrame(const char* p, const char* const end) {
    // Fields 0 … 6; anything after the seventh "," is ignored.
    const char* starts[7];
    const char* ends[7];
    for (int k = 0; k < 7; ++k) {
        starts[k] = p;
        const char* comma = find(p, end, ',');
        if (comma == nullptr) {
            if (k < 6) return std::nullopt;
            ends[k] = end;
        } else {
            ends[k] = comma;
            p = comma + 1;
        }
    }
    CounterFrame frame;
    const auto number = [&](int k, std::int32_t& out) {
        const auto value = fieldNumber(starts[k], ends[k]);
        if (!value) return false;
        out = *value;
        return true;
    };
    if (!number(0, frame.Seq) || !number(2, frame.CountSum) || !number(3, frame.CountPer) ||
        !number(4, frame.NumofCoeff) || !number(6, frame.SampleSeconds)) {
        return std::nullopt;
    }
    frame.channel = contains(starts[1], ends[1], "Ch=0") ? 0 : 1;
    const char* open = find(starts[5], ends[5], '<');
    if (open == nullptr) return std::nullopt;
    const char* close = find(open + 1, ends[5], '>');
    if (close == nullptr) return std::nullopt;
    if (!readStamp(open + 1, close, frame)) return std::nullopt;
    frame.TimeStamp = QByteArrayView(open + 1, close - (open + 1));
    return frame;
}

}  // namespace

std::optional<std::int32_t> counterNumber(QByteArrayView text) {
    return numberIn(text.data(), text.data() + text.size());
}

std::optional<CounterFrame> decodeCounterFrame(QByteArrayView frameText) {
    const char* const begin = frameText.data();
    const char* const end = begin + frameText.size();
    CounterFrame frame;
    if (plainFrame(begin, end, frame)) return frame;
    return generalFrame(begin, end);
}

CounterStreamCounts parseCounterStream(QByteArrayView text, const CounterFrameConsumer& consumer) {
    CounterStreamCounts counts;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (const char* close = findPair(p, end, ']')) {
        const char* open = findPair(p, close, '[');
        if (open == nullptr) {
            ++counts.badFrames;
        } else {
            // A newer "[[" cuts the frame before it short.
            while (const char* next = findPair(open + 2, close, '[')) {
                ++counts.badFrames;
                open = next;
            }
            ++counts.frames;
            consumer(QByteArrayView(open + 2, close - (open + 2)));
        }
        p = close + 2;
    }
    return counts;
}

}  // namespace unitlink
