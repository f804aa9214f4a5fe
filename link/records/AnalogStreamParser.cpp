#include "link/records/AnalogStreamParser.h"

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

}  // namespace

int parseAnalogStream(QByteArrayView chunk, const AnalogRecordConsumer& consumer) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    const char* lineStart = p;
    int records = 0;
    AnalogRecord record;
    auto take = [&](const char* lineEnd) {
        const Text line(lineStart, static_cast<size_t>(lineEnd - lineStart));
        if (!line.empty() && cutLine(line, record)) {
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
