/*
 * Plays the course service by looking at the request target alone: site, demo, refresh, profile
 * and sign-in each have a scripted answer, and other targets get a 404. Bodies are built from the
 * public fields when a request arrives, so a test sets the user, products or failure before the
 * request that should carry them.
 */
#include "account_server.h"

AccountServer::AccountServer() {
    server.setHandler([this](const RecordedRequest &request) { return answer(request); });
}

QList<RecordedRequest> AccountServer::logins() const {
    QList<RecordedRequest> found;
    // The match is exact, so a target with a query string is not counted as a sign-in.
    for (const RecordedRequest &request : server.requests())
        if (request.target == "/api/auth/login")
            found << request;
    return found;
}

ScriptedResponse AccountServer::tokenAnswer(bool demo) const {
    const Json body{{"accessToken", demo ? "demo-token" : "account-token"},
                    {"isDemo", demo},
                    {"user", user},
                    {"products", products}};
    return ScriptedResponse::json(200, QByteArray::fromStdString(body.dump()));
}

ScriptedResponse AccountServer::answer(const RecordedRequest &request) const {
    const QByteArray &target = request.target;
    if (target.startsWith("/api/sites/"))
        return ScriptedResponse::json(200, R"({"siteCode":"Solvinaro"})");
    if (target == "/api/auth/demo")
        return tokenAnswer(true);
    if (target == "/api/auth/refresh")
        return tokenAnswer(false);
    if (target == "/api/auth/me") {
        const Json body{{"isDemo", false}, {"user", user}, {"products", products}};
        return ScriptedResponse::json(200, QByteArray::fromStdString(body.dump()));
    }
    if (target == "/api/auth/login") {
        ScriptedResponse response;
        // With exceptions off, a malformed body parses to a discarded value, which is no object
        // and so ends in the 401 below.
        const Json sent = Json::parse(request.body.toStdString(), nullptr, false);
        // Checked before the credentials, so even the right e-mail and password fail while it is
        // set.
        if (loginFailure) {
            const Json body{{"code", loginFailure->code.toStdString()}, {"message", "Nee."}};
            response = ScriptedResponse::json(loginFailure->status,
                                              QByteArray::fromStdString(body.dump()));
        } else if (sent.is_object() && sent.value("email", "") == email.toStdString() &&
                   sent.value("password", "") == password.toStdString()) {
            response = tokenAnswer(false);
        } else {
            response = ScriptedResponse::json(401, R"({"code":"invalid_credentials"})");
        }
        return response.after(loginDelay);
    }
    return ScriptedResponse::json(404, R"({"code":"not_found"})");
}
