#include "link/records/AnalogStreamParser.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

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

// --- The usual line in one pass over each field: no quotes in the second field, at most one
// "[" before the level part's "]". Anything else, and every line this pass would skip, goes
// to cutLine above, which decides it exactly as before.

// The first c in [p, end), or end.
const char* scanTo(const char* p, const char* end, char c) {
    while (p < end && *p != c) ++p;
    return p;
}

Text span(const char* from, const char* to) {
    return Text(from, static_cast<size_t>(to - from));
}

// The level texts of "[L]" or "[L (S)]" between lb and rb.
bool usualLevels(const char* lb, const char* rb, AnalogRecord& record) {
    const char* const inner = lb + 1;
    if (inner == rb || rb[-1] != ')') {
        record.levelText = view(span(inner, rb));
        record.levelScaleText = view(kZero);
        return true;
    }
    const char* const space1 = scanTo(inner, rb, ' ');
    if (space1 == rb) return false;
    const char* const space2 = scanTo(space1 + 1, rb, ' ');
    const char* const open1 = scanTo(space1 + 1, space2, '(');
    if (open1 == space2) return false;
    const char* const open2 = scanTo(open1 + 1, space2, '(');
    record.levelText = view(span(inner, space1));
    record.levelScaleText = view(span(open1 + 1, scanTo(open1 + 1, open2, ')')));
    return true;
}

// The characters the pass stops at; every other byte costs one table look-up.
enum Mark : std::uint8_t {
    kPlain,
    kComma,
    kOpen,
    kClose,
    kSpace,
    kQuote,
    kLeft,
    kRight,
    kC,
    kLess,
    kMore
};

constexpr std::array<std::uint8_t, 256> kMarks = [] {
    std::array<std::uint8_t, 256> marks{};
    marks[','] = kComma;
    marks['('] = kOpen;
    marks[')'] = kClose;
    marks[' '] = kSpace;
    marks['"'] = kQuote;
    marks['['] = kLeft;
    marks[']'] = kRight;
    marks['c'] = kC;
    marks['<'] = kLess;
    marks['>'] = kMore;
    return marks;
}();

std::uint8_t markOf(char c) {
    return kMarks[static_cast<unsigned char>(c)];
}

bool cutUsualLine(const char* const begin, const char* const end, AnalogRecord& record) {
    // Field 0: the channel and the bracket part.
    const char* lb = nullptr;
    const char* lb2 = nullptr;
    const char* rb = nullptr;
    bool has0 = false;
    bool has1 = false;
    const char* p = begin;
    for (; p < end; ++p) {
        const std::uint8_t mark = markOf(*p);
        if (mark == kPlain) continue;
        if (mark == kComma) break;
        if (mark == kC) {
            // "ch.0" holds no ",", so a match found here lies within the field.
            if (end - p >= 4 && p[1] == 'h' && p[2] == '.') {
                has0 = has0 || p[3] == '0';
                has1 = has1 || p[3] == '1';
            }
        } else if (mark == kLeft) {
            if (lb == nullptr) {
                lb = p;
            } else if (lb2 == nullptr) {
                lb2 = p;
            }
        } else if (mark == kRight && rb == nullptr) {
            rb = p;
        }
    }
    if (p == end || (!has0 && !has1)) return false;
    const char* const comma0 = p;
    record.channel = has0 ? 0 : 1;
    if (comma0 > begin && comma0[-1] == ']') {
        if (lb == nullptr || lb > rb || (lb2 != nullptr && lb2 < rb)) return false;
        if (!usualLevels(lb, rb, record)) return false;
    } else {
        record.levelText = view(kZero);
        record.levelScaleText = view(kZero);
    }

    // Field 1: the values.
    const char* open[3] = {nullptr, nullptr, nullptr};
    const char* space[3] = {nullptr, nullptr, nullptr};
    const char* close1 = nullptr;
    bool closeSpaceOpen = false;
    int opens = 0;
    int spaces = 0;
    for (p = comma0 + 1; p < end; ++p) {
        const std::uint8_t mark = markOf(*p);
        if (mark == kPlain) continue;
        if (mark == kComma) break;
        if (mark == kOpen) {
            if (opens < 3) open[opens++] = p;
        } else if (mark == kSpace) {
            if (spaces < 3) space[spaces++] = p;
        } else if (mark == kClose) {
            if (close1 == nullptr) close1 = p;
            // " (" holds no ",", so a match found here lies within the field.
            if (end - p >= 3 && p[1] == ' ' && p[2] == '(') closeSpaceOpen = true;
        } else if (mark == kQuote) {
            return false;
        }
    }
    if (p == end || open[0] == nullptr) return false;
    const char* const comma1 = p;
    if (closeSpaceOpen) {  // rule B: label(V) (S U)
        if (open[0] > close1 || open[1] == nullptr || space[1] == nullptr) return false;
        const char* const dataEnd = open[1] < close1 ? open[1] : close1;
        const char* const scaledEnd = open[2] != nullptr ? open[2] : comma1;
        const char* const unitEnd = space[2] != nullptr ? space[2] : comma1;
        record.dataText = view(span(open[0] + 1, dataEnd));
        record.scaledText = view(span(open[1] + 1, scanTo(open[1] + 1, scaledEnd, ' ')));
        record.unitText = view(span(space[1] + 1, scanTo(space[1] + 1, unitEnd, ')')));
    } else {  // rule C: label(V)
        const char* const dataEnd = open[1] != nullptr ? open[1] : comma1;
        record.dataText = view(span(open[0] + 1, scanTo(open[0] + 1, dataEnd, ')')));
        record.scaledText = {};
        record.unitText = {};
    }

    // Field 2: the time stamp between "<" and ">".
    for (p = comma1 + 1; p < end && *p != '<'; ++p) {
        if (*p == ',') return false;
    }
    if (p == end) return false;
    const char* const stamp = p + 1;
    for (p = stamp; p < end; ++p) {
        const std::uint8_t mark = markOf(*p);
        if (mark == kPlain) continue;
        if (mark == kMore) break;
        if (mark == kLess || mark == kComma) return false;
    }
    if (p == end) return false;
    record.timeText = view(span(stamp, p));
    return true;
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
        if (!line.empty() && (cutUsualLine(lineStart, lineEnd, record) || cutLine(line, record))) {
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
