/*
 * Issues and checks signed JSON Web Tokens without keeping a record of them: what verify reports
 * is read from the token itself. Both sides compute an HMAC over the encoded header and payload
 * with the same key, so a token verifies only under the key that issued it. Checking runs from the
 * outer form to the signature, then the JSON fields and finally the expiry, and the first failure
 * ends it with an empty result.
 */
#include "tokens.h"

#include "crypto.h"

#include <QList>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

TokenIssuer::TokenIssuer(QByteArray signingKey, qint64 lifetimeSeconds)
    : m_key(std::move(signingKey))
    , m_lifetime(lifetimeSeconds) {}

QString TokenIssuer::issue(qint64 userId, const QString &siteCode, bool isDemo,
                           const QDateTime &now, TokenClaims *claims) const {
    TokenClaims c;
    c.userId = userId;
    c.siteCode = siteCode;
    c.isDemo = isDemo;
    c.jti = QString::fromLatin1(ServiceCrypto::base64Url(ServiceCrypto::randomBytes(16)));
    c.issuedAt = now;
    c.expiresAt = now.addSecs(m_lifetime);

    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    // The user id is written as a string, and verify insists on that type. Times are whole
    // seconds, so any milliseconds of `now` are lost in the token, though the claims handed back
    // through the pointer keep them.
    const Json payload = {{"sub", std::to_string(userId)},
                          {"site", siteCode.toStdString()},
                          {"demo", isDemo},
                          {"jti", c.jti.toStdString()},
                          {"iat", now.toSecsSinceEpoch()},
                          {"exp", c.expiresAt.toSecsSinceEpoch()}};
    const QByteArray signingInput =
        ServiceCrypto::base64Url(QByteArray::fromStdString(header.dump())) + '.' +
        ServiceCrypto::base64Url(QByteArray::fromStdString(payload.dump()));
    const QByteArray signature = ServiceCrypto::hmacSha256(m_key, signingInput);
    if (claims)
        *claims = c;
    return QString::fromLatin1(signingInput + '.' + ServiceCrypto::base64Url(signature));
}

std::optional<TokenClaims> TokenIssuer::verify(const QString &token, const QDateTime &now) const {
    const QByteArray raw = token.toLatin1();
    // toLatin1 replaces characters it cannot represent, so the comparison turns away tokens that
    // the conversion would have changed.
    if (QString::fromLatin1(raw) != token)
        return std::nullopt;
    const QList<QByteArray> parts = raw.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    QByteArray signature;
    if (!ServiceCrypto::fromBase64Url(parts[2], &signature))
        return std::nullopt;
    // Computed over the received text as it stands; encoding the parsed JSON anew could give other
    // bytes and thus another signature.
    const QByteArray expected = ServiceCrypto::hmacSha256(m_key, parts[0] + '.' + parts[1]);
    // The comparison takes the same time wherever the bytes differ, so its duration does not tell
    // how much of a signature matched. The JSON is parsed only after this check.
    if (!ServiceCrypto::constantTimeEquals(signature, expected))
        return std::nullopt;

    QByteArray headerBytes;
    QByteArray payloadBytes;
    if (!ServiceCrypto::fromBase64Url(parts[0], &headerBytes) ||
        !ServiceCrypto::fromBase64Url(parts[1], &payloadBytes))
        return std::nullopt;
    const Json header = Json::parse(headerBytes.toStdString(), nullptr, false);
    const Json payload = Json::parse(payloadBytes.toStdString(), nullptr, false);
    // Only our own algorithm is accepted, whatever the header claims.
    if (!header.is_object() || header.value("alg", Json()) != "HS256" || !payload.is_object())
        return std::nullopt;
    const auto sub = payload.find("sub");
    const auto site = payload.find("site");
    const auto jti = payload.find("jti");
    const auto iat = payload.find("iat");
    const auto exp = payload.find("exp");
    // Types are checked before any get call, because nlohmann::json throws on a mismatch and this
    // method reports bad tokens by an empty result.
    if (sub == payload.end() || !sub->is_string() || site == payload.end() || !site->is_string() ||
        jti == payload.end() || !jti->is_string() || exp == payload.end() ||
        !exp->is_number_integer() || iat == payload.end() || !iat->is_number_integer())
        return std::nullopt;
    bool ok = false;
    TokenClaims c;
    c.userId = QString::fromStdString(sub->get<std::string>()).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    c.siteCode = QString::fromStdString(site->get<std::string>());
    const auto demo = payload.find("demo");
    // Unlike the other claims this one may be absent; a missing or non-boolean value counts as
    // false.
    c.isDemo = demo != payload.end() && demo->is_boolean() && demo->get<bool>();
    c.jti = QString::fromStdString(jti->get<std::string>());
    c.issuedAt = QDateTime::fromSecsSinceEpoch(iat->get<qint64>(), Qt::UTC);
    c.expiresAt = QDateTime::fromSecsSinceEpoch(exp->get<qint64>(), Qt::UTC);
    // The expiry second itself is already too late: with exp at 1000, a token is accepted at 999
    // and refused at 1000.
    if (now >= c.expiresAt)
        return std::nullopt;
    return c;
}
