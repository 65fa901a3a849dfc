/*
 * Answers each request from a small in-memory state: m_tokens holds the valid tokens, and the
 * public fields set the account and the canned bodies. The constructor hooks _answer into the
 * scripted server, and _answer logs the request, then tries the routes in order. Login, demo and
 * site routes come before the token check; everything after it needs a token that issueToken made
 * and revokeAll has not removed.
 */
#include "fake_course_service.h"

#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {
QByteArray dump(const Json &json) {
    return QByteArray::fromStdString(json.dump());
}

ScriptedResponse error(int status, const char *code, const char *message) {
    return ScriptedResponse::json(status, dump(Json{{"code", code}, {"message", message}}));
}
} // namespace

FakeCourseService::FakeCourseService() {
    // The handler keeps a pointer to this object, so the object must stay at its address while the
    // server can call it.
    m_server.setHandler([this](const RecordedRequest &request) { return _answer(request); });
}

QString FakeCourseService::issueToken(bool demo) {
    // One counter serves both kinds, giving acc-1, then demo-2. revokeAll does not reset it, so a
    // revoked token is never issued again.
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

ScriptedResponse FakeCourseService::_answer(const RecordedRequest &sent) {
    if (dropConnections)
        return ScriptedResponse::hangUp();
    const QString method = QString::fromLatin1(sent.method);
    const QString path = QString::fromLatin1(sent.target);
    const QByteArray authorization = sent.header("Authorization");
    // Skips the 7 characters of "Bearer ", so "Bearer acc-1" gives acc-1; another scheme counts as
    // no token.
    const QString token =
        authorization.startsWith("Bearer ") ? QString::fromUtf8(authorization.mid(7)) : QString();
    requests.append({method, path, token});

    // Parsing happens for every route, so exceptions are off: the empty body of a GET gives a
    // discarded value instead of a throw here.
    const Json request = Json::parse(sent.body.toStdString(), nullptr, false);
    if (method == "POST" && path == "/api/auth/login") {
        if (request.value("email", "") == email.toStdString() &&
            request.value("password", "") == password.toStdString())
            return ScriptedResponse::json(200, _tokenAnswer(issueToken(false)));
        return error(401, "invalid_credentials", "Wrong e-mail or password");
    }
    if (method == "POST" && path == "/api/auth/demo")
        return ScriptedResponse::json(200, _tokenAnswer(issueToken(true)));
    if (path == "/api/sites/Solvinaro")
        return ScriptedResponse::json(
            200,
            dump(Json{{"siteCode", "Solvinaro"}, {"heroImageUrl", "http://127.0.0.1/hero.jpg"}}));
    if (!m_tokens.contains(token))
        return error(401, "invalid_token", "Token expired");
    // The new token inherits the demo flag, and the old one stays valid: after refreshing acc-1,
    // both it and acc-2 are accepted.
    if (method == "POST" && path == "/api/auth/refresh")
        return ScriptedResponse::json(200, _tokenAnswer(issueToken(m_tokens.value(token))));
    if (method == "GET" && path == "/api/auth/me") {
        if (profileBody)
            return ScriptedResponse::json(200, *profileBody);
        // Derives the profile from the sign-in answer, so the two agree on user and products.
        Json answer = Json::parse(_tokenAnswer(token).toStdString());
        answer.erase("accessToken");
        answer.erase("expiresAt");
        return ScriptedResponse::json(200, dump(answer));
    }
    // Only the path is compared, so a canned answer serves any method.
    if (answers.contains(path))
        return ScriptedResponse::json(200, answers.value(path));
    return error(404, "not_found", "No such thing");
}

QByteArray FakeCourseService::_tokenAnswer(const QString &token) {
    // The token must already be in m_tokens; an unknown one would read as false and describe the
    // regular account.
    const bool demo = m_tokens.value(token);
    Json user = demo ? Json{{"userId", 900}, {"firstName", "Demo"}}
                     : Json{{"userId", 7}, {"firstName", "Anne"}, {"email", email.toStdString()}};
    return dump(Json{{"accessToken", token.toStdString()},
                     {"expiresAt", "2030-01-01T00:00:00Z"},
                     {"isDemo", demo},
                     {"user", user},
                     {"products", demo ? Json::array() : products}});
}
