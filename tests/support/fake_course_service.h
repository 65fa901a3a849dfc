#pragma once

// A course service for session tests, as a thin layer over the scripted loopback server: one
// account, demo accounts, tokens that can be revoked, and a log of what was asked.

#include "scripted_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class FakeCourseService {
public:
    struct Request {
        QString method;
        QString path;
        QString token; // the bearer token sent, empty without one
    };

    FakeCourseService();

    QString origin() const { return m_server.origin(); }
    quint16 port() const { return m_server.port(); }

    // Issues a token as a sign-in would, for seeding a store.
    QString issueToken(bool demo);
    void revokeAll();
    bool isValid(const QString &token) const { return m_tokens.contains(token); }
    QString lastIssued() const { return m_lastIssued; }

    QString email = QStringLiteral("anne@example.org");
    QString password = QStringLiteral("geheim");
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    // While set, every request is met by a closed connection, as if the network were down; it
    // is not logged.
    bool dropConnections = false;
    // When set, the profile answers with this body instead of the real profile.
    std::optional<QByteArray> profileBody;
    // Answers of further signed-in requests, by path (a product's subjects, say).
    QHash<QString, QByteArray> answers;

    QList<Request> requests;
    bool asked(const QString &method, const QString &path) const;

private:
    ScriptedResponse _answer(const RecordedRequest &request);
    QByteArray _tokenAnswer(const QString &token);

    ScriptedServer m_server;
    QHash<QString, bool> m_tokens; // valid token -> is a demo token
    QString m_lastIssued;
    int m_issued = 0;
};
