#pragma once

// A small course service on 127.0.0.1 for session tests: one account, demo accounts, tokens
// that can be revoked, and a log of what was asked. Speaks just enough HTTP/1.1 for the client
// (one request per connection, answered and closed).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <nlohmann/json.hpp>

class QTcpSocket;

class FakeCourseService : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString method;
        QString path;
        QString token; // the bearer token sent, empty without one
    };

    explicit FakeCourseService(QObject *parent = nullptr);

    // Listens on the given port (0: any free one).
    bool listen(quint16 port = 0);
    QString origin() const;
    quint16 port() const { return m_server.serverPort(); }

    // Issues a token as a sign-in would, for seeding a store.
    QString issueToken(bool demo);
    void revokeAll();
    bool isValid(const QString &token) const { return m_tokens.contains(token); }
    QString lastIssued() const { return m_lastIssued; }

    QString email = QStringLiteral("anne@example.org");
    QString password = QStringLiteral("geheim");
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    // While set, every connection is closed unanswered, as if the network were down.
    bool dropConnections = false;
    // When set, the profile answers with this body instead of the real profile.
    std::optional<QByteArray> profileBody;

    QList<Request> requests;
    bool asked(const QString &method, const QString &path) const;

signals:
    void requested();

private:
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    void _read(QTcpSocket *socket);
    Answer _answer(const QString &method, const QString &path, const QString &token,
                   const QByteArray &body);
    QByteArray _tokenAnswer(const QString &token);

    QTcpServer m_server;
    QHash<QString, bool> m_tokens; // valid token -> is a demo token
    QString m_lastIssued;
    int m_issued = 0;
};
