#include "link/records/AnalogStreamParser.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace unitlink {
namespace {

using Text = std::string_view;

constexpr Text kZero = "0";

const char* find(const char* from, const char* end, char c) {
    if (from == end) return nullptr;
    return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

// Piece k of cutting `text` at `delimiter` (an empty piece stands before a leading and after
// a trailing delimiter); nothing when the text has fewer pieces.
std::optional<Text> piece(Text text, char delimiter, int k) {
    const char* p = text.data();
    const char* const end = p + text.size();
    for (; k > 0; --k) {
        const char* hit = find(p, end, delimiter);
        if (hit == nullptr) return std::nullopt;
        p = hit + 1;
    }
    const char* hit = find(p, end, delimiter);
    return Text(p, static_cast<size_t>((hit != nullptr ? hit : end) - p));
}

// Piece 0 always exists.
Text head(Text text, char delimiter) {
    return *piece(text, delimiter, 0);
}

bool contains(Text text, Text pattern) {
    return text.find(pattern) != Text::npos;
}

QByteArrayView view(Text text) {
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

struct Fields {
    Text f0, f1, f2;
};

// The first three comma-separated fields; later fields are ignored.
std::optional<Fields> cutFields(Text line) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* c0 = find(begin, end, ',');
    if (c0 == nullptr) return std::nullopt;
    const char* c1 = find(c0 + 1, end, ',');
    if (c1 == nullptr) return std::nullopt;
    const char* c2 = find(c1 + 1, end, ',');
    if (c2 == nullptr) c2 = end;
    auto span = [](const char* from, const char* to) {
        return Text(from, static_cast<size_t>(to - from));
    };
    return Fields{span(begin, c0), span(c0 + 1, c1), span(c1 + 1, c2)};
}

// Level and level scale from the bracket part of the first field: "[L]" or "[L (S)]".
bool cutLevels(Text f0, AnalogRecord& record) {
    record.levelText = view(kZero);
    record.levelScaleText = view(kZero);
    if (!f0.ends_with(']')) return true;
    const auto inner = piece(head(f0, ']'), '[', 1);
    if (!inner) return false;
    if (!inner->ends_with(')')) {
        record.levelText = view(*inner);
        return true;
    }
    record.levelText = view(head(*inner, ' '));
    const auto scaled = piece(*inner, ' ', 1);
    if (!scaled) return false;
    const auto scale = piece(*scaled, '(', 1);
    if (!scale) return false;
    // The closing parenthesis is not part of the number.
    record.levelScaleText = view(head(*scale, ')'));
    return true;
}

// Data, scaled value and unit from the second field, by the first of rules A, B, C that applies.
bool cutValues(Text f1, AnalogRecord& record) {
    record.scaledText = {};
    record.unitText = {};
    if (contains(f1, "\" (")) {  // A: "label(x)(V)" (S U)
        const auto t0 = piece(f1, ' ', 0);
        const auto t1 = piece(f1, ' ', 1);
        const auto t2 = piece(f1, ' ', 2);
        if (!t2) return false;
        const auto data = piece(*t0, '(', 2);
        const auto scaled = piece(*t1, '(', 1);
        if (!data || !scaled) return false;
        record.dataText = view(head(*data, ')'));
        record.scaledText = view(*scaled);
        record.unitText = view(head(*t2, ')'));
        return true;
    }
    if (contains(f1, ") (")) {  // B: label(V) (S U)
        const auto data = piece(head(f1, ')'), '(', 1);
        const auto scaled = piece(f1, '(', 2);
        const auto t2 = piece(f1, ' ', 2);
        if (!data || !scaled || !t2) return false;
        record.dataText = view(*data);
        record.scaledText = view(head(*scaled, ' '));
        record.unitText = view(head(*t2, ')'));
        return true;
    }
    // C: label(V), or "label(x)(V)"
    const auto data = piece(f1, '(', contains(f1, ")\"") ? 2 : 1);
    if (!data) return false;
    record.dataText = view(head(*data, ')'));
    return true;
}

bool cutLine(Text line, AnalogRecord& record) {
    const auto fields = cutFields(line);
    if (!fields) return false;
    if (contains(fields->f0, "ch.0")) {
        record.channel = 0;
    } else if (contains(fields->f0, "ch.1")) {
        record.channel = 1;
    } else {
        return false;
    }
    if (!cutLevels(fields->f0, record) || !cutValues(fields->f1, record)) return false;
    const auto stamp = piece(fields->f2, '<', 1);
    if (!stamp) return false;
    record.timeText = view(head(*stamp, '>'));
    return true;
}

// --- The unit's own shape, "ch.N [L (S)],label(V) (S U),<time>" with the level part, its
// scale and the scaled part each optional and the levels plain digits, read straight through.
// The texts are those the rules of cutLine give for such a line; any other line goes on to
// the passes below.

// The bytes that end a piece of the value field: none of them is part of a piece.
constexpr std::array<bool, 256> kValueEnds = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {'(', ')', ' ', ',', '"'}) ends[c] = true;
    return ends;
}();

const char* valuePieceEnd(const char* p, const char* end) {
    while (p < end && !kValueEnds[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

const char* digitsEnd(const char* p, const char* end) {
    while (p < end && *p >= '0' && *p <= '9') ++p;
    return p;
}

// The first "<", ">" or "," from p, or end; eight bytes at a time where the bytes allow it.
const char* stampEnd(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        // The lowest flagged byte of each term is the first byte equal to c.
        const auto equalTo = [](std::uint64_t word, unsigned char c) {
            const std::uint64_t x = word ^ (kOnes * c);
            return (x - kOnes) & ~x & kHighs;
        };
        for (; end - p >= 8; p += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            const std::uint64_t hits = equalTo(word, '<') | equalTo(word, '>') | equalTo(word, ',');
            if (hits != 0) return p + std::countr_zero(hits) / 8;
        }
    }
    while (p < end && *p != '>' && *p != '<' && *p != ',') ++p;
    return p;
}

bool cutUnitShapedLine(const char* const begin, const char* const end, AnalogRecord& record) {
    const auto text = [](const char* from, const char* to) {
        return QByteArrayView(from, static_cast<qsizetype>(to - from));
    };
    const char* p = begin;
    if (end - p < 5 || p[0] != 'c' || p[1] != 'h' || p[2] != '.' || (p[3] != '0' && p[3] != '1')) {
        return false;
    }
    record.channel = p[3] - '0';
    p += 4;
    // Field 0 goes on with nothing, " [L]" or " [L (S)]".
    if (*p == ',') {
        record.levelText = view(kZero);
        record.levelScaleText = view(kZero);
    } else {
        if (end - p < 2 || p[0] != ' ' || p[1] != '[') return false;
        const char* const level = p + 2;
        p = digitsEnd(level, end);
        if (p == level || p == end) return false;
        record.levelText = text(level, p);
        if (*p == ']') {
            record.levelScaleText = view(kZero);
            ++p;
        } else {
            if (end - p < 2 || p[0] != ' ' || p[1] != '(') return false;
            const char* const scale = p + 2;
            p = digitsEnd(scale, end);
            if (p == scale || end - p < 2 || p[0] != ')' || p[1] != ']') return false;
            record.levelScaleText = text(scale, p);
            p += 2;
        }
        if (p == end || *p != ',') return false;
    }
    // Field 1: label(V), or label(V) (S U).
    p = valuePieceEnd(p + 1, end);
    if (p == end || *p != '(') return false;
    const char* const data = p + 1;
    p = valuePieceEnd(data, end);
    if (p == end || *p != ')') return false;
    record.dataText = text(data, p);
    ++p;
    if (p < end && *p == ',') {
        record.scaledText = {};
        record.unitText = {};
        ++p;
    } else {
        if (end - p < 2 || p[0] != ' ' || p[1] != '(') return false;
        const char* const scaled = p + 2;
        p = valuePieceEnd(scaled, end);
        if (p == end || *p != ' ') return false;
        record.scaledText = text(scaled, p);
        const char* const unit = p + 1;
        p = valuePieceEnd(unit, end);
        if (end - p < 2 || p[0] != ')' || p[1] != ',') return false;
        record.unitText = text(unit, p);
        p += 2;
    }
    // Field 2: "<time>", the field ending there.
    if (p == end || *p != '<') return false;
    const char* const time = p + 1;
    p = stampEnd(time, end);
    if (p == end || *p != '>') return false;
    record.timeText = text(time, p);
    ++p;
    return p == end || *p == ',';
}

// --- The usual line in one pass: a line of up to 64 bytes gets bit masks of the characters
// that matter, and the pass visits those only. The rules are those of cutLine above; a line
// with quotes in the second field, a second "[" before the level part's "]", more than 64
// bytes, or one that these rules would skip goes to cutLine, which decides it exactly as
// before.

constexpr int kMaskedLine = 64;

// The first c in [p, end), or end.
const char* scanTo(const char* p, const char* end, char c) {
    while (p < end && *p != c) ++p;
    return p;
}

// The marks of a line: those field 0 looks at, and those of the fields after it; both hold
// the commas.
struct LineMarks {
    std::uint64_t first = 0;
    std::uint64_t rest = 0;
};

#if defined(__SSE2__)
// `bytes` holds at least 64 readable bytes; only the first n count.
LineMarks markLine(const char* bytes, int n) {
    LineMarks marks;
    const auto is = [](__m128i block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
    for (int at = 0; at < n; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i comma = is(block, ',');
        __m128i first = _mm_or_si128(comma, is(block, 'c'));
        first = _mm_or_si128(first, _mm_or_si128(is(block, '['), is(block, ']')));
        __m128i rest = _mm_or_si128(comma, is(block, '('));
        rest = _mm_or_si128(rest, _mm_or_si128(is(block, ')'), is(block, ' ')));
        rest = _mm_or_si128(rest, _mm_or_si128(is(block, '"'), is(block, '<')));
        rest = _mm_or_si128(rest, is(block, '>'));
        marks.first |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(first))} << at;
        marks.rest |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(rest))} << at;
    }
    if (n < kMaskedLine) {
        const std::uint64_t within = (std::uint64_t{1} << n) - 1;
        marks.first &= within;
        marks.rest &= within;
    }
    return marks;
}
#else
LineMarks markLine(const char* bytes, int n) {
    LineMarks marks;
    for (int at = 0; at < n; ++at) {
        const std::uint64_t bit = std::uint64_t{1} << at;
        switch (bytes[at]) {
            case ',':
                marks.first |= bit;
                marks.rest |= bit;
                break;
            case 'c':
            case '[':
            case ']':
                marks.first |= bit;
                break;
            case '(':
            case ')':
            case ' ':
            case '"':
            case '<':
            case '>':
                marks.rest |= bit;
                break;
            default:
                break;
        }
    }
    return marks;
}
#endif

bool cutMarkedLine(const char* const line, const int n, const LineMarks& marks,
                   AnalogRecord& record) {
    const char* const end = line + n;
    const auto text = [](const char* from, const char* to) {
        return QByteArrayView(from, static_cast<qsizetype>(to - from));
    };
    // Field 0: the channel and the bracket part.
    const char* lb = nullptr;
    const char* lb2 = nullptr;
    const char* rb = nullptr;
    const char* comma0 = nullptr;
    bool has0 = false;
    bool has1 = false;
    std::uint64_t left = marks.first;
    for (; left != 0; left &= left - 1) {
        const char* const p = line + std::countr_zero(left);
        const char c = *p;
        if (c == ',') {
            comma0 = p;
            break;
        }
        if (c == 'c') {
            // "ch.0" holds no ",", so a match found here lies within the field.
            if (end - p >= 4 && p[1] == 'h' && p[2] == '.') {
                has0 = has0 || p[3] == '0';
                has1 = has1 || p[3] == '1';
            }
        } else if (c == '[') {
            if (lb == nullptr) {
                lb = p;
            } else if (lb2 == nullptr) {
                lb2 = p;
            }
        } else if (c == ']' && rb == nullptr) {
            rb = p;
        }
    }
    if (comma0 == nullptr || (!has0 && !has1)) return false;
    record.channel = has0 ? 0 : 1;
    if (comma0 > line && comma0[-1] == ']') {
        if (lb == nullptr || lb > rb || (lb2 != nullptr && lb2 < rb)) return false;
        const char* const inner = lb + 1;
        if (inner == rb || rb[-1] != ')') {
            record.levelText = text(inner, rb);
            record.levelScaleText = view(kZero);
        } else {
            const char* const space1 = scanTo(inner, rb, ' ');
            if (space1 == rb) return false;
            const char* const space2 = scanTo(space1 + 1, rb, ' ');
            const char* const open1 = scanTo(space1 + 1, space2, '(');
            if (open1 == space2) return false;
            const char* const open2 = scanTo(open1 + 1, space2, '(');
            record.levelText = text(inner, space1);
            record.levelScaleText = text(open1 + 1, scanTo(open1 + 1, open2, ')'));
        }
    } else {
        record.levelText = view(kZero);
        record.levelScaleText = view(kZero);
    }

    // Field 1: the values.
    const char* open[3] = {nullptr, nullptr, nullptr};
    const char* space[3] = {nullptr, nullptr, nullptr};
    const char* close1 = nullptr;
    const char* comma1 = nullptr;
    bool closeSpaceOpen = false;
    int opens = 0;
    int spaces = 0;
    // The marks after the first comma (a shift by 64 leaves none).
    left = marks.rest & ~((std::uint64_t{2} << (comma0 - line)) - 1);
    for (; left != 0; left &= left - 1) {
        const char* const p = line + std::countr_zero(left);
        const char c = *p;
        if (c == ',') {
            comma1 = p;
            break;
        }
        if (c == '(') {
            if (opens < 3) open[opens++] = p;
        } else if (c == ' ') {
            if (spaces < 3) space[spaces++] = p;
        } else if (c == ')') {
            if (close1 == nullptr) close1 = p;
            // " (" holds no ",", so a match found here lies within the field.
            if (end - p >= 3 && p[1] == ' ' && p[2] == '(') closeSpaceOpen = true;
        } else if (c == '"') {
            return false;
        }
    }
    if (comma1 == nullptr || open[0] == nullptr) return false;
    if (closeSpaceOpen) {  // rule B: label(V) (S U)
        if (open[0] > close1 || open[1] == nullptr || space[1] == nullptr) return false;
        const char* const dataEnd = open[1] < close1 ? open[1] : close1;
        const char* const scaledEnd = open[2] != nullptr ? open[2] : comma1;
        const char* const unitEnd = space[2] != nullptr ? space[2] : comma1;
        record.dataText = text(open[0] + 1, dataEnd);
        record.scaledText = text(open[1] + 1, scanTo(open[1] + 1, scaledEnd, ' '));
        record.unitText = text(space[1] + 1, scanTo(space[1] + 1, unitEnd, ')'));
    } else {  // rule C: label(V)
        const char* const dataEnd = open[1] != nullptr ? open[1] : comma1;
        record.dataText = text(open[0] + 1, scanTo(open[0] + 1, dataEnd, ')'));
        record.scaledText = {};
        record.unitText = {};
    }

    // Field 2: the time stamp between "<" and ">".
    const char* stamp = nullptr;
    for (left &= left - 1; left != 0; left &= left - 1) {
        const char* const p = line + std::countr_zero(left);
        const char c = *p;
        if (c == ',') return false;
        if (stamp == nullptr) {
            if (c == '<') stamp = p + 1;
        } else if (c == '>') {
            record.timeText = text(stamp, p);
            return true;
        } else if (c == '<') {
            return false;
        }
    }
    return false;
}

// The line [begin, end) of a chunk that ends at chunkEnd.
bool cutUsualLine(const char* begin, const char* end, const char* chunkEnd, AnalogRecord& record) {
    const auto n = static_cast<int>(end - begin);
    if (n > kMaskedLine) return false;
    if (chunkEnd - begin >= kMaskedLine) return cutMarkedLine(begin, n, markLine(begin, n), record);
    // Near the end of the chunk the bytes are copied, so that whole blocks can be read.
    char copy[kMaskedLine] = {};
    std::memcpy(copy, begin, static_cast<size_t>(n));
    return cutMarkedLine(begin, n, markLine(copy, n), record);
}

}  // namespace

int parseAnalogStream(QByteArrayView chunk, const AnalogRecordConsumer& consumer) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    const char* lineStart = p;
    int records = 0;
    AnalogRecord record;
    auto take = [&](const char* lineEnd) {
        const Text line(lineStart, static_cast<size_t>(lineEnd - lineStart));
        if (!line.empty() &&
            (cutUnitShapedLine(lineStart, lineEnd, record) ||
             cutUsualLine(lineStart, lineEnd, end, record) || cutLine(line, record))) {
            ++records;
            consumer(record);
        }
    };
    // Lines end at CR LF only; a lone LF stays inside its line.
    while (const char* lf = find(p, end, '\n')) {
        if (lf > lineStart && lf[-1] == '\r') {
            take(lf - 1);
            lineStart = lf + 1;
        }
        p = lf + 1;
    }
    take(end);
    return records;
}

}  // namespace unitlink
