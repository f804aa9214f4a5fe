/*
 * Builds one JSON object directly into out_, which starts as "{". Each field call first goes
 * through name(), which writes a comma unless first_ is set, and then writes its value. object()
 * and endObject() open and close a nested object by resetting first_. done() closes the outer
 * brace and moves the bytes out, so it ends the builder.
 */
#include "mqtt/JsonText.h"

#include <charconv>
#include <cmath>

namespace mqtt {

void JsonText::name(const char* name) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    // The name is copied without escaping, so callers must pass names that need none.
    out_ += name;
    out_ += "\":";
}

void JsonText::string(QByteArrayView utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // Only the quote and the backslash get a backslash escape.
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += ch;
        } else if (c < 0x20) {
            out_ += "\\u00";
            out_ += kHex[c >> 4];
            out_ += kHex[c & 0xf];
        } else {
            out_ += ch;
        }
    }
    out_ += '"';
}

JsonText& JsonText::field(const char* n, const QString& value) {
    name(n);
    string(value.toUtf8());
    return *this;
}

JsonText& JsonText::field(const char* n, const QByteArray& latin1) {
    // Unit time texts are ASCII; anything else is taken as Latin-1 so the JSON stays UTF-8.
    name(n);
    // Each Latin-1 byte maps to one code point, so a byte 0xE9 is written as the two UTF-8 bytes
    // C3 A9.
    string(QString::fromLatin1(latin1).toUtf8());
    return *this;
}

JsonText& JsonText::field(const char* n, std::optional<float> value) {
    // NaN and infinity have no JSON form, so they are written as null.
    if (!value || !std::isfinite(*value)) return null(n);
    name(n);
    char buffer[32];
    // to_chars gives the shortest text that reads back to the same float, so 0.1f is written as
    // "0.1"; 32 bytes hold any float.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *value).ptr;
    out_.append(buffer, end - buffer);
    return *this;
}

JsonText& JsonText::field(const char* n, std::int64_t value) {
    name(n);
    out_ += QByteArray::number(static_cast<qlonglong>(value));
    return *this;
}

JsonText& JsonText::field(const char* n, std::uint64_t value) {
    name(n);
    out_ += QByteArray::number(static_cast<qulonglong>(value));
    return *this;
}

JsonText& JsonText::field(const char* n, bool value) {
    name(n);
    out_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::null(const char* n) {
    name(n);
    out_ += "null";
    return *this;
}

JsonText& JsonText::object(const char* n) {
    name(n);
    out_ += '{';
    // With first_ set, the nested object's first member gets no comma.
    first_ = true;
    return *this;
}

JsonText& JsonText::endObject() {
    out_ += '}';
    // A field written after the closing brace gets its separating comma.
    first_ = false;
    return *this;
}

QByteArray JsonText::done() {
    out_ += '}';
    // out_ is left moved-from, so done() is only meaningful once.
    return std::move(out_);
}

}  // namespace mqtt
