/*
 * Runs a small HTTP server inside the test process. The bytes of a connection gather in readFrom()
 * until a whole request is there; it is then recorded and either answered by respond() or parked
 * while its route is held. Scripted answers, held routes and parked sockets share one key, the
 * method, a space and the raw path with its query, so a test must spell a route exactly as the
 * client sends it. Nothing moves without a running event loop.
 */
#include "loopback_service.h"

#include <QHostAddress>

LoopbackService::LoopbackService(QObject *parent)
    : QObject(parent) {
    // Port 0 lets the system pick a free port, which baseUrl() reads back, so test programs
    // running side by side do not collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackService::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LoopbackService::on(const QByteArray &method, const QByteArray &path, int status,
                         const QByteArray &body) {
    m_answers.insert(method + ' ' + path, Answer{status, body});
}

void LoopbackService::hold(const QByteArray &method, const QByteArray &path) {
    m_holding.append(method + ' ' + path);
}

void LoopbackService::release(const QByteArray &method, const QByteArray &path) {
    const QByteArray route = method + ' ' + path;
    m_holding.removeAll(route);
    // take() removes the list together with its key, so no parked socket is answered twice. The
    // pointer is null where the client hung up and its socket was deleted meanwhile.
    for (const QPointer<QTcpSocket> &socket : m_held.take(route)) {
        if (socket)
            respond(socket, route);
    }
}

QList<QByteArray> LoopbackService::paths(const QByteArray &method) const {
    QList<QByteArray> result;
    for (const Request &request : m_requests) {
        if (request.method == method)
            result.append(request.path);
    }
    return result;
}

void LoopbackService::readFrom(QTcpSocket *socket) {
    // One request per connection is all a test needs; keep reading until it is complete.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // With headerEnd at 40 and a length of 10, 54 bytes must be in: the 4 is the blank line's own
    // size. Without a length header the body counts as empty.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    Request request{start.value(0), start.value(1), buffer.mid(headerEnd + 4, length)};
    socket->setProperty("buffer", QByteArray());
    m_requests.append(request);
    const QByteArray route = request.method + ' ' + request.path;
    if (m_holding.contains(route))
        m_held[route].append(socket);
    else
        respond(socket, route);
    emit received(request.method, request.path);
}

void LoopbackService::respond(QTcpSocket *socket, const QByteArray &route) {
    // A route nobody scripted yields a default Answer, which is the 404 from the struct.
    const Answer answer = m_answers.value(route);
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
    reply += "Content-Type: application/json\r\n";
    reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    reply += answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}
