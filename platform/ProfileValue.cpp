#include "platform/ProfileValue.h"

#include <optional>

#include "platform/Cp932.h"

namespace platform {
namespace {

// Begins every value this program had to escape.
constexpr QStringView kEscapeMarker = u"\\@";

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool enclosedIn(QStringView text, QChar quote) {
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The code unit of "uXXXX" starting at the "u", or nullopt.
std::optional<char16_t> unicodeEscape(QStringView text, qsizetype u) {
    if (u + 4 >= text.size()) return std::nullopt;
    int code = 0;
    for (qsizetype k = u + 1; k <= u + 4; ++k) {
        const int digit = hexDigit(text[k]);
        if (digit < 0) return std::nullopt;
        code = code * 16 + digit;
    }
    return static_cast<char16_t>(code);
}

// Reverses "\\", "\n", "\r" and "\uXXXX"; a backslash that starts none of them stays.
QString unescape(QStringView body) {
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\\' || i + 1 >= body.size()) {
            out.append(c);
            continue;
        }
        const QChar n = body[i + 1];
        if (n == u'\\') {
            out.append(u'\\');
            ++i;
        } else if (n == u'n') {
            out.append(u'\n');
            ++i;
        } else if (n == u'r') {
            out.append(u'\r');
            ++i;
        } else if (const auto code = n == u'u' ? unicodeEscape(body, i + 1) : std::nullopt) {
            out.append(QChar(*code));
            i += 5;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString unicodeEscapeOf(QChar c) {
    return QStringLiteral("\\u") +
           QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

QString escape(const QString& value) {
    const bool allRoundTrip = roundTripsCp932(value);
    QString out = kEscapeMarker.toString();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\') {
            out.append(QStringLiteral("\\\\"));
        } else if (c == u'\n') {
            out.append(QStringLiteral("\\n"));
        } else if (c == u'\r') {
            out.append(QStringLiteral("\\r"));
        } else if ((c.unicode() < 0x20 && c != u'\t') || (i + 1 == value.size() && isBlank(c)) ||
                   (!allRoundTrip && !roundTripsCp932(QStringView(&c, 1)))) {
            out.append(unicodeEscapeOf(c));
        } else {
            out.append(c);
        }
    }
    return out;
}

// One line of text that CP932 stores as it is.
bool plainText(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t') return false;
    }
    return roundTripsCp932(text);
}

// What earlier versions of this program wrote for a value: the value itself, or, for a value
// with line breaks, enclosing double quotes or characters without a CP932 form, the value in
// double quotes with "\\", "\n", "\r" and "\uxxxx" escapes.
QString earlierVersionText(const QString& value) {
    const bool quoted = value.contains(u'\n') || value.contains(u'\r') || enclosedIn(value, u'"') ||
                        !fitsCp932(value);
    if (!quoted) return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'\\') {
            out.append(QStringLiteral("\\\\"));
        } else if (c == u'\n') {
            out.append(QStringLiteral("\\n"));
        } else if (c == u'\r') {
            out.append(QStringLiteral("\\r"));
        } else if (!fitsCp932(QStringView(&c, 1))) {
            out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
        } else {
            out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

bool startsLikeWindowsPath(QStringView text) {
    if (text.startsWith(u"\\\\")) return true;
    if (text.size() < 3) return false;
    const char16_t drive = text[0].unicode();
    const bool letter = (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
    return letter && text[1] == u':' && text[2] == u'\\';
}

// A double-quoted text that earlier versions of this program escaped: it must be exactly what
// they wrote for its value, and not look like a path the Windows tool wrote ("C:\new").
std::optional<QString> earlierVersionValue(QStringView stored) {
    const QStringView inner = stored.sliced(1, stored.size() - 2);
    if (!inner.contains(u'\\') || startsLikeWindowsPath(inner)) return std::nullopt;
    QString value = unescape(inner);
    if (earlierVersionText(value) != stored) return std::nullopt;
    return value;
}

}  // namespace

QStringView trimProfileBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
    return text;
}

QString decodeProfileValue(QStringView stored) {
    if (stored.startsWith(kEscapeMarker)) return unescape(stored.sliced(kEscapeMarker.size()));
    if (enclosedIn(stored, u'"') || enclosedIn(stored, u'\'')) {
        if (stored.front() == u'"') {
            if (std::optional<QString> earlier = earlierVersionValue(stored)) return *earlier;
        }
        return stored.sliced(1, stored.size() - 2).toString();
    }
    return stored.toString();
}

QString encodeProfileValue(const QString& value) {
    // As it stands or in quotes when that reads back exactly: a Windows reader then reads the
    // same value.
    for (const QString& text : {value, u'"' + value + u'"'}) {
        if (plainText(text) && decodeProfileValue(trimProfileBlanks(text)) == value) return text;
    }
    return escape(value);
}

}  // namespace platform
