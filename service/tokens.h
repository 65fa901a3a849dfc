#pragma once

// Access tokens of the course service: JSON Web Tokens signed with HMAC-SHA-256. Each token
// names its user and site, carries a random `jti` (from which the content key of the answers
// under that token is derived) and an expiry.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct TokenClaims {
    qint64 userId = 0;
    QString siteCode;
    bool isDemo = false;
    QString jti;
    QDateTime issuedAt;
    QDateTime expiresAt;
};

class TokenIssuer {
public:
    TokenIssuer(QByteArray signingKey, qint64 lifetimeSeconds);

    qint64 lifetimeSeconds() const { return m_lifetime; }

    // A new token with a fresh jti, valid from `now` for the configured lifetime.
    QString issue(qint64 userId, const QString &siteCode, bool isDemo, const QDateTime &now,
                  TokenClaims *claims = nullptr) const;

    // The claims of a token whose signature is ours and whose expiry lies after `now`; none for
    // anything else (malformed, another algorithm, altered, expired).
    std::optional<TokenClaims> verify(const QString &token, const QDateTime &now) const;

private:
    QByteArray m_key;
    qint64 m_lifetime;
};
