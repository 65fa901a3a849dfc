/*
 * Turns bytes arriving on loopback sockets into recorded requests and sends back scripted bytes,
 * all driven by socket signals, so the thread's event loop has to run. Data goes from accept() to
 * readFrom(), which cuts complete requests out of a per-socket buffer, then to answer(), which
 * picks a response, and finally to write(). A request can be parked on the way, in the list for
 * cued responses or under its held route, until answerWaiting() or release() calls write()
 * directly. Routes are keyed by method, a space and the target.
 */
#include "scripted_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A status not listed still gives a well-formed status line: 418 becomes "HTTP/1.1 418 Status".
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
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
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

// The first match wins when a header was sent twice. An absent header and one sent with an empty
// value both give an empty result; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const {
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ScriptedResponse ScriptedResponse::http(int status, QByteArray body, HeaderList headers) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    for (const auto &[name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    // Counted from the body, so the client knows where it ends: {"ok":true} gives 11, an empty
    // body 0.
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += body;
    return ScriptedResponse{bytes};
}

ScriptedResponse ScriptedResponse::json(int status, QByteArray body) {
    return http(status, std::move(body), {{"Content-Type", "application/json"}});
}

ScriptedResponse ScriptedResponse::silence() {
    ScriptedResponse response;
    response.hold = true;
    return response;
}

// No bytes and no hold: write() skips the sending and goes straight to the disconnect.
ScriptedResponse ScriptedResponse::hangUp() {
    return ScriptedResponse{};
}

ScriptedResponse ScriptedResponse::onCue() {
    ScriptedResponse response;
    response.cue = true;
    return response;
}

// Works on a copy, so one response can be reused with different waits.
ScriptedResponse ScriptedResponse::after(std::chrono::milliseconds wait) const {
    ScriptedResponse copy = *this;
    copy.delay = wait;
    return copy;
}

ScriptedServer::ScriptedServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this)) {
    // Port 0 lets the system choose a free one, so origin() and port() must be asked for the
    // number.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
}

ScriptedServer::~ScriptedServer() = default;

QString ScriptedServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

quint16 ScriptedServer::port() const {
    return m_server->serverPort();
}

void ScriptedServer::on(const QByteArray &method, const QByteArray &target,
                        ScriptedResponse response) {
    // A second call for the same route replaces its answer. The query is part of the key: "/a" and
    // "/a?x=1" are two routes.
    m_routes.insert(method + ' ' + target, std::move(response));
}

void ScriptedServer::on(const QByteArray &method, const QByteArray &target, int status,
                        QByteArray body) {
    on(method, target, ScriptedResponse::json(status, std::move(body)));
}

void ScriptedServer::hold(const QByteArray &method, const QByteArray &target) {
    m_holding.append(method + ' ' + target);
}

void ScriptedServer::release(const QByteArray &method, const QByteArray &target) {
    const QByteArray route = method + ' ' + target;
    m_holding.removeAll(route);
    // Looked up only now, so the answer may be set with on() after hold(), while requests are
    // already waiting.
    const ScriptedResponse response = m_routes.value(route);
    // take() empties the route's list, so no request is answered twice; sockets deleted meanwhile
    // are null here and skipped.
    for (const QPointer<QTcpSocket> &socket : m_held.take(route)) {
        if (socket)
            write(socket, response);
    }
}

QList<QByteArray> ScriptedServer::targets(const QByteArray &method) const {
    QList<QByteArray> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.method == method)
            found.append(request.target);
    }
    return found;
}

void ScriptedServer::enqueue(ScriptedResponse response) {
    m_queue.append(std::move(response));
}

void ScriptedServer::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

void ScriptedServer::accept() {
    // One signal may stand for several pending connections, hence the loop.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer is keyed by the socket's address, which a later socket could get again;
            // removing it keeps old bytes out of a new connection.
            m_buffers.remove(socket);
            // Deferred, because the disconnect can happen inside write(), while readFrom() is
            // still working with this socket.
            socket->deleteLater();
        });
    }
}

void ScriptedServer::readFrom(QTcpSocket *socket) {
    // Complete requests are taken out first: answering may close the socket at once.
    QByteArray buffer = m_buffers.value(socket) + socket->readAll();
    QList<RecordedRequest> complete;
    for (;;) {
        // A request may arrive in pieces or several at once. Each round takes one whole request
        // off the front; an incomplete one stays buffered and is parsed again from its start when
        // more bytes come.
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            break;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        const qsizetype bodyStart = headEnd + 4;
        // With Content-Length 5 and 3 body bytes here, the request waits for the other 2.
        if (buffer.size() < bodyStart + length)
            break;
        request.body = buffer.mid(bodyStart, length);
        buffer.remove(0, bodyStart + length);
        complete.append(request);
    }
    m_buffers.insert(socket, buffer);

    QPointer<QTcpSocket> alive(socket);
    for (const RecordedRequest &request : complete) {
        m_requests.append(request);
        // Emitted after recording and before answering: a directly connected slot can read the
        // request at this index and still script its response.
        emit requestReceived(int(m_requests.size() - 1));
        if (alive)
            answer(socket, request);
    }
}

void ScriptedServer::answer(QTcpSocket *socket, const RecordedRequest &request) {
    const QByteArray route = request.method + ' ' + request.target;
    ScriptedResponse response;
    // The queue comes before everything else, so a queued response is used up even by a request
    // whose route is held.
    if (!m_queue.isEmpty()) {
        response = m_queue.takeFirst();
    } else if (m_holding.contains(route)) {
        m_held[route].append(socket);
        return;
    } else if (m_routes.contains(route)) {
        response = m_routes.value(route);
    } else if (m_handler) {
        response = m_handler(request);
    } else {
        response = ScriptedResponse::http(500, "no scripted response");
    }

    // Only the flag counts here; the bytes come later from answerWaiting().
    if (response.cue) {
        m_waiting.append(socket);
        return;
    }
    // The socket is the timer's context: if it is deleted during the wait, the write never runs.
    if (response.delay.count() > 0)
        QTimer::singleShot(response.delay, socket,
                           [this, socket, response] { write(socket, response); });
    else
        write(socket, response);
}

void ScriptedServer::answerWaiting(const ScriptedResponse &response) {
    if (m_waiting.isEmpty())
        return;
    // Takes one entry even if its connection has gone; that call then answers nobody, and the next
    // request keeps waiting.
    const QPointer<QTcpSocket> socket = m_waiting.takeFirst();
    if (socket)
        write(socket, response);
}

void ScriptedServer::write(QTcpSocket *socket, const ScriptedResponse &response) {
    if (!response.bytes.isEmpty())
        socket->write(response.bytes);
    // Qt sends the bytes still pending before it closes, so the response is not cut short.
    if (!response.hold)
        socket->disconnectFromHost();
}
