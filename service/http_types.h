#pragma once

// A request as the service logic sees it and the answer it gives, independent of the socket.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct HttpRequest {
    QByteArray method; // "GET", "POST", ...
    QString path;      // percent-encoded path, without the query
    QUrlQuery query;
    QByteArray authorization;
    QByteArray body;
    QString origin; // scheme, host and port the client used, for absolute addresses
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static HttpResponse json(int status, const Json &value);
    static HttpResponse error(int status, const QString &code, const QString &message);
    static HttpResponse empty(int status);
};
