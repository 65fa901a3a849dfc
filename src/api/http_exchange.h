#pragma once

// One complete HTTP exchange: sends a request and reads the whole answer within one deadline.
// Redirects are followed only for GET, at most five in a row, never from https to http; any
// other 3xx is handed back to the caller. A transport failure or the deadline throws the
// ApiException "network".

#include <QByteArray>
#include <QNetworkRequest>

#include <qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

struct HttpAnswer {
    int status = 0;
    std::optional<QByteArray> location; // the Location header, when the answer has one
    QByteArray body;
};

QCoro::Task<HttpAnswer> httpExchange(QNetworkAccessManager *http, QByteArray method,
                                     QNetworkRequest request, std::optional<QByteArray> body,
                                     std::chrono::milliseconds timeout);
