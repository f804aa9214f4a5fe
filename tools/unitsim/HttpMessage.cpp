/*
 * Parses and builds the simulator's HTTP/1.1 messages. parseRequest() takes one request from the
 * front of a receive buffer, or reports that more bytes are needed. parseForm() and
 * basicCredentials() pick apart a parsed request's body and Authorization header.
 * HttpResponse::serialize() writes a response that always ends the connection. Size limits keep an
 * endless head or an oversized body from being buffered.
 */
#include "tools/unitsim/HttpMessage.h"

#include <QUrl>

namespace unitsim {
namespace {

// Longest head that may arrive without its blank line before the request is refused.
constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qsizetype kMaxBody = 1024 * 1024;

// Status codes outside this list still serialize, with the reason "Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 303:
            return "See Other";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        default:
            return "Status";
    }
}

}  // namespace

ParseStatus parseRequest(const QByteArray& buffer, HttpRequest* request, qsizetype* consumed) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    // Without the blank line, the request is either still arriving or, past 64 KiB, refused.
    if (headEnd < 0) return buffer.size() > kMaxHead ? ParseStatus::Bad : ParseStatus::Incomplete;

    // Lines are split at LF and trimmed, which also drops each CR.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) return ParseStatus::Bad;

    HttpRequest r;
    r.method = requestLine[0];
    QByteArray target = requestLine[1];
    // An absolute-form target (proxy style) names the path after the authority.
    if (target.startsWith("http://")) {
        const qsizetype slash = target.indexOf('/', 7);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    // The query is cut off before percent-decoding, so an encoded '?' stays part of the path.
    const qsizetype q = target.indexOf('?');
    if (q >= 0) {
        r.query = target.mid(q + 1);
        target.truncate(q);
    }
    r.path = QByteArray::fromPercentEncoding(target);
    if (!r.path.startsWith('/')) return ParseStatus::Bad;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return ParseStatus::Bad;
        // Header names are lower-cased; for a repeated header the last value wins.
        r.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }

    // A request with neither Content-Length nor Transfer-Encoding has an empty body.
    qsizetype length = 0;
    if (r.headers.contains("content-length")) {
        bool ok = false;
        length = r.headers.value("content-length").toLongLong(&ok);
        // The length must be a number from 0 to 1 MiB.
        if (!ok || length < 0 || length > kMaxBody) return ParseStatus::Bad;
    } else if (r.headers.value("transfer-encoding").toLower().contains("chunked")) {
        return ParseStatus::Bad;  // no client of ours sends chunked bodies
    }
    // The 4 counts the blank line's CRLF CRLF, so a 100-byte head with Content-Length 10 needs 114
    // bytes. Bytes past total are left for the caller.
    const qsizetype total = headEnd + 4 + length;
    if (buffer.size() < total) return ParseStatus::Incomplete;
    r.body = buffer.mid(headEnd + 4, length);
    *request = r;
    *consumed = total;
    return ParseStatus::Complete;
}

QList<QPair<QByteArray, QByteArray>> parseForm(const QByteArray& body) {
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (const QByteArray& part : body.split('&')) {
        if (part.isEmpty()) continue;
        const qsizetype eq = part.indexOf('=');
        QByteArray name = eq < 0 ? part : part.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        // Plus signs become spaces before percent-decoding, so "a=1+2&b%3D=&c" yields (a, "1 2"),
        // ("b=", "") and (c, "").
        name.replace('+', ' ');
        value.replace('+', ' ');
        pairs.append(
            {QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return pairs;
}

std::optional<Credentials> basicCredentials(const HttpRequest& request) {
    const QByteArray header = request.header("authorization");
    // The scheme name is matched without regard to case.
    if (!header.toLower().startsWith("basic ")) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(header.mid(6).trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const QByteArray& text = decoded.decoded;
    const qsizetype colon = text.indexOf(':');
    if (colon < 0) return std::nullopt;
    // Splits at the first colon, so the password may itself contain colons.
    return Credentials{text.left(colon), text.mid(colon + 1)};
}

QByteArray HttpResponse::serialize() const {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
    // Content-Length is taken from the body and Connection: close is always added, both after the
    // given headers.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += body;
    return out;
}

}  // namespace unitsim
