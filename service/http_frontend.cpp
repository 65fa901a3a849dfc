/*
 * Turns each request from Qt's HTTP server into a plain HttpRequest, passes it to the course
 * service and writes the answer to the socket as raw HTTP/1.1. With faults enabled, a request to
 * the fault route edits the fault list, and any other request is first matched against it. A match
 * either parks the request until a release or finishes it from a timer; without one the service
 * answers at once. Except for dropped requests, everything ends in the same answering step, which
 * also logs.
 */
#include "http_frontend.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// A fault may arrange a status that is not listed, so 418 goes out as "HTTP/1.1 418 Status".
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

// The clock starts on the first call, so a value means nothing by itself; only the difference
// between two calls is used. Unlike wall time, it does not jump when the system clock is set.
qint64 monotonicMs() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

// The service is kept by reference and must outlive the frontend.
HttpFrontend::HttpFrontend(CourseService &service, Options options, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_service(service)
    , m_options(options) {}

// Returns true on every path, which tells Qt the request is taken, even when its answer comes
// later or not at all.
bool HttpFrontend::handleRequest(const QHttpServerRequest &raw, QTcpSocket *socket) {
    const qint64 started = monotonicMs();
    HttpRequest request;
    request.method = methodName(raw.method());
    const QUrl url = raw.url();
    // The path stays percent-encoded, and faults are compared with this form: one meant for "/a b"
    // must be arranged as "/a%20b".
    request.path = url.path(QUrl::FullyEncoded);
    request.query = QUrlQuery(url);
    request.authorization = raw.value("Authorization");
    request.body = raw.body();
    QByteArray host = raw.value("Host");
    if (host.isEmpty())
        host = "127.0.0.1:" + QByteArray::number(socket->localPort());
    request.origin = QString::fromLatin1((m_options.secure ? "https://" : "http://") + host);

    // Checked before any fault is taken, so an arranged fault can never block the route that
    // removes it. With faults off, the path goes to the service like any other.
    if (m_options.faults && request.path == QLatin1String(kFaultPath)) {
        answer(socket, request, arrangeFault(request), started);
        return true;
    }

    const std::optional<Fault> fault = m_options.faults ? takeFault(request) : std::nullopt;
    if (!fault) {
        answer(socket, request, m_service.handle(request), started);
        return true;
    }

    // Faults act later, from the event loop, so the server has finished with the request; the
    // socket as context object drops the work when the client has gone meanwhile.
    const Fault f = *fault;
    // The guard turns null when the socket is deleted. The request is captured by value because
    // `raw` is only a reference for the length of this call.
    QPointer<QTcpSocket> guard(socket);
    // Hold wins over the fault's delay, drop and status, none of which is looked at for a held
    // request.
    if (f.hold) {
        m_held.append({guard, request, started});
        m_mostHeld = std::max(m_mostHeld, heldCount());
        return true;
    }
    // Even a delay of 0 goes through the event loop.
    QTimer::singleShot(f.delayMs, socket, [this, guard, request, f, started] {
        if (!guard)
            return;
        // Drop comes before status, so a fault with both closes the connection. The service never
        // sees the request, and the log shows status 0.
        if (f.drop) {
            log(request, 0, started, " (fault: dropped)");
            guard->abort();
            return;
        }
        // The service is not called here, so the request changes nothing there. A body arranged
        // without a status is ignored, and the real answer follows.
        if (f.status) {
            HttpResponse response;
            response.status = *f.status;
            response.body = f.body;
            response.contentType = f.contentType;
            answer(guard, request, response, started, " (fault)");
            return;
        }
        // The service handles the request only now, after the wait, so its effects are delayed
        // along with the answer.
        answer(guard, request, m_service.handle(request), started, " (fault: delayed)");
    });
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) {
    // Every request is answered in handleRequest; this only guards against a change of that.
    socket->abort();
}

qsizetype HttpFrontend::heldCount() {
    // A closed socket may exist for a while before it is deleted, so its connection state is
    // tested as well as the pointer.
    m_held.removeIf([](const Held &held) {
        return !held.socket || held.socket->state() != QAbstractSocket::ConnectedState;
    });
    return m_held.size();
}

// Drops departed clients first, so they don't use up the count. With three requests held, a count
// of 5 answers three and returns 3; zero or a negative count answers none.
qsizetype HttpFrontend::release(qsizetype count) {
    heldCount();
    qsizetype released = 0;
    for (; released < count && !m_held.isEmpty(); ++released) {
        const Held held = m_held.takeFirst();
        answer(held.socket, held.request, m_service.handle(held.request), held.startedMs,
               " (fault: held)");
    }
    return released;
}

// DELETE clears only the arranged faults; held requests stay held and the peak count is kept.
HttpResponse HttpFrontend::arrangeFault(const HttpRequest &request) {
    if (request.method == "DELETE") {
        m_faults.clear();
        return HttpResponse::empty(204);
    }
    if (request.method == "GET")
        return HttpResponse::json(
            200,
            Json{{"arranged", m_faults.size()}, {"held", heldCount()}, {"mostHeld", m_mostHeld}});
    if (request.method != "POST")
        return HttpResponse::error(405, QStringLiteral("method_not_allowed"), QString());
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // ends in the 400 below.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    // The object test must come first, since value() throws on anything else. A body with an
    // integer "release" is never read as a fault.
    if (body.is_object() && body.value("release", Json()).is_number_integer()) {
        const qsizetype released = release(body["release"].get<qsizetype>());
        return HttpResponse::json(200, Json{{"released", released}, {"held", heldCount()}});
    }
    if (!body.is_object() || !body.value("path", Json()).is_string())
        return HttpResponse::error(400, QStringLiteral("invalid_request"),
                                   QStringLiteral("a fault needs a \"path\""));
    // A field of the wrong type throws from the JSON library and joins the range error in one 400.
    // The fault is appended last, so a refused one leaves the list unchanged.
    try {
        Fault f;
        f.path = QString::fromStdString(body["path"].get<std::string>());
        // Upper case to match the names methodName gives, as the comparison is exact.
        f.method = QByteArray::fromStdString(body.value("method", std::string())).toUpper();
        f.remaining = body.value("count", 1);
        if (body.contains("status"))
            f.status = body["status"].get<int>();
        if (body.contains("body")) {
            const Json &b = body["body"];
            if (b.is_string()) {
                f.body = QByteArray::fromStdString(b.get<std::string>());
                f.contentType = QByteArray::fromStdString(
                    body.value("contentType", std::string("text/plain; charset=utf-8")));
            } else {
                f.body = QByteArray::fromStdString(b.dump());
                f.contentType = "application/json";
            }
        }
        f.delayMs = body.value("delayMs", 0);
        f.drop = body.value("drop", false);
        f.hold = body.value("hold", false);
        if (f.remaining < 1 || f.delayMs < 0 || (f.status && (*f.status < 100 || *f.status > 599)))
            throw std::invalid_argument("out of range");
        m_faults.append(f);
    } catch (const std::exception &) {
        return HttpResponse::error(400, QStringLiteral("invalid_request"),
                                   QStringLiteral("malformed fault"));
    }
    return HttpResponse::json(201, Json{{"arranged", m_faults.size()}});
}

// The earliest arranged match wins until its count runs out. With a fault of count 2 followed by
// one of count 1 on the same path, requests one and two get the first, request three the second,
// and request four the real answer.
std::optional<HttpFrontend::Fault> HttpFrontend::takeFault(const HttpRequest &request) {
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault &f = m_faults[i];
        if (f.path != request.path || (!f.method.isEmpty() && f.method != request.method))
            continue;
        // Copied before the removal, which would leave the reference dangling.
        const Fault taken = f;
        if (--f.remaining <= 0)
            m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

void HttpFrontend::answer(QTcpSocket *socket, const HttpRequest &request,
                          const HttpResponse &response, qint64 startedMs, const char *note) {
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    // The connection stays open, so the client relies on this byte count to find the end of the
    // body.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: keep-alive\r\n\r\n";
    socket->write(head);
    socket->write(response.body);
    log(request, response.status, startedMs, note);
}

// The time runs from the request's arrival, so it includes any delay or hold.
void HttpFrontend::log(const HttpRequest &request, int status, qint64 startedMs,
                       const char *note) const {
    if (m_options.quiet)
        return;
    // Method, path, status and time only: never the query, headers or bodies, which may hold
    // tokens, passwords or answers.
    const QByteArray line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + ' ' +
                            request.method + ' ' + request.path.toLatin1() + ' ' +
                            QByteArray::number(status) + ' ' +
                            QByteArray::number(monotonicMs() - startedMs) + "ms" + note + '\n';
    std::fputs(line.constData(), stderr);
}
