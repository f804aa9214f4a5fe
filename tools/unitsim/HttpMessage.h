#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <optional>

namespace unitsim {

struct HttpRequest {
    QByteArray method;
    QByteArray path;  // percent-decoded, without the query
    QByteArray query;
    QMap<QByteArray, QByteArray> headers;  // names lower-cased
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

enum class ParseStatus { Incomplete, Complete, Bad };

// Parses one request from the start of buffer; on Complete, *consumed holds its length.
ParseStatus parseRequest(const QByteArray& buffer, HttpRequest* request, qsizetype* consumed);

// application/x-www-form-urlencoded pairs in order, still in the page's byte encoding.
QList<QPair<QByteArray, QByteArray>> parseForm(const QByteArray& body);

struct Credentials {
    QByteArray user;
    QByteArray password;
};
std::optional<Credentials> basicCredentials(const HttpRequest& request);

struct HttpResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Failure variants: bytes sent in place of the serialized response, and whether the
    // connection then stays open without another byte.
    std::optional<QByteArray> raw;
    bool keepOpen = false;

    QByteArray serialize() const;
};

}  // namespace unitsim
