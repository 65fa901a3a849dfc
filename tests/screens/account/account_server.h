#pragma once

// A scripted course service for the account pages: sign-in, demo, profile, refresh and site,
// answering with the user and products a test chooses, and with the failure it chooses for the
// next sign-ins. Requests are recorded by the underlying ScriptedServer.

#include "scripted_server.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <chrono>
#include <optional>

class AccountServer {
public:
    using Json = nlohmann::ordered_json;

    struct Failure {
        int status;
        QByteArray code;
    };

    AccountServer();

    QString origin() const { return server.origin(); }
    // The sign-in requests received so far, oldest first.
    QList<RecordedRequest> logins() const;

    ScriptedServer server;
    QString email = QStringLiteral("anne@example.org");
    QString password = QStringLiteral("geheim");
    Json user = Json{{"userId", 7}, {"firstName", "Anne"}};
    Json products = Json::array();
    // Every sign-in fails with this while it is set.
    std::optional<Failure> loginFailure;
    // Sign-in answers wait this long, so that a test can act while one is under way.
    std::chrono::milliseconds loginDelay{0};

private:
    ScriptedResponse answer(const RecordedRequest &request) const;
    ScriptedResponse tokenAnswer(bool demo) const;
};
