#include "fake_course_service.h"

#include <QTcpSocket>

using Json = nlohmann::ordered_json;

namespace {
QByteArray dump(const Json &json) {
    return QByteArray::fromStdString(json.dump());
}

QByteArray error(const char *code, const char *message) {
    return dump(Json{{"code", code}, {"message", message}});
}
} // namespace

FakeCourseService::FakeCourseService(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            if (dropConnections) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool FakeCourseService::listen(quint16 port) {
    return m_server.listen(QHostAddress::LocalHost, port);
}

QString FakeCourseService::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString FakeCourseService::issueToken(bool demo) {
    m_lastIssued = QStringLiteral("%1-%2").arg(demo ? "demo" : "acc").arg(++m_issued);
    m_tokens.insert(m_lastIssued, demo);
    return m_lastIssued;
}

void FakeCourseService::revokeAll() {
    m_tokens.clear();
}

bool FakeCourseService::asked(const QString &method, const QString &path) const {
    return std::any_of(requests.begin(), requests.end(), [&](const Request &request) {
        return request.method == method && request.path == path;
    });
}

void FakeCourseService::_read(QTcpSocket *socket) {
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    qsizetype length = 0;
    QString token;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "authorization" && value.startsWith("Bearer "))
            token = QString::fromUtf8(value.mid(7));
    }
    if (buffer.size() < headerEnd + 4 + length)
        return;
    const QString method = QString::fromLatin1(requestLine.value(0));
    const QString path = QString::fromLatin1(requestLine.value(1));
    requests.append({method, path, token});
    const Answer answer = _answer(method, path, token, buffer.mid(headerEnd + 4, length));
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                       " X\r\n"
                       "Content-Type: application/json\r\nConnection: close\r\n"
                       "Content-Length: " +
                       QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
    emit requested();
}

FakeCourseService::Answer FakeCourseService::_answer(const QString &method, const QString &path,
                                                     const QString &token, const QByteArray &body) {
    const Json request = Json::parse(body.toStdString(), nullptr, false);
    if (method == "POST" && path == "/api/auth/login") {
        if (request.value("email", "") == email.toStdString() &&
            request.value("password", "") == password.toStdString())
            return {200, _tokenAnswer(issueToken(false))};
        return {401, error("invalid_credentials", "Wrong e-mail or password")};
    }
    if (method == "POST" && path == "/api/auth/demo")
        return {200, _tokenAnswer(issueToken(true))};
    if (path == "/api/sites/Solvinaro")
        return {200, dump(Json{{"siteCode", "Solvinaro"},
                               {"heroImageUrl", "http://127.0.0.1/hero.jpg"}})};
    if (!m_tokens.contains(token))
        return {401, error("invalid_token", "Token expired")};
    if (method == "POST" && path == "/api/auth/refresh")
        return {200, _tokenAnswer(issueToken(m_tokens.value(token)))};
    if (method == "GET" && path == "/api/auth/me") {
        if (profileBody)
            return {200, *profileBody};
        Json answer = Json::parse(_tokenAnswer(token).toStdString());
        answer.erase("accessToken");
        answer.erase("expiresAt");
        return {200, dump(answer)};
    }
    return {404, error("not_found", "No such thing")};
}

QByteArray FakeCourseService::_tokenAnswer(const QString &token) {
    const bool demo = m_tokens.value(token);
    Json user = demo ? Json{{"userId", 900}, {"firstName", "Demo"}}
                     : Json{{"userId", 7}, {"firstName", "Anne"}, {"email", email.toStdString()}};
    return dump(Json{{"accessToken", token.toStdString()},
                     {"expiresAt", "2030-01-01T00:00:00Z"},
                     {"isDemo", demo},
                     {"user", user},
                     {"products", demo ? Json::array() : products}});
}
