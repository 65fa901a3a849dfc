#pragma once

// Turns the encrypted question content of an answer ("enc1:" values) back into plain text. The
// key is derived from the access token's jti and the build's content master key; the last key
// is kept, so every answer under one token shares one derivation. Every failure throws; the
// transport reports it to the user as "decrypt" without its cause.

#include "api/models.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A 32-byte AES-256-GCM content key with its cipher context, set up once and reused for every
// value decrypted under it.
class ContentKey {
public:
    explicit ContentKey(QByteArray bytes);
    ~ContentKey();
    ContentKey(const ContentKey &) = delete;
    ContentKey &operator=(const ContentKey &) = delete;

    const QByteArray &bytes() const { return m_bytes; }
    // Plain bytes of nonce (12) ‖ ciphertext ‖ tag (16) into plain (its storage is reused);
    // throws when the tag does not match.
    void open(std::string_view sealed, std::string &plain) const;

private:
    QByteArray m_bytes;
    struct Context;
    std::unique_ptr<Context> m_context;
};

class ContentCrypto {
public:
    using Key = std::shared_ptr<const ContentKey>;

    // Decrypts "text" and "feedback" of every question of data (the array itself, or the
    // object's "questions") and "text" of their answers, in place. An empty or missing list
    // derives no key.
    static void decryptQuestions(Json &data, const std::optional<QString> &token);
    // The same with a content key kept from an earlier answer (32 bytes); throws when it does
    // not open every value.
    static void decryptQuestionsWith(Json &data, const QByteArray &contentKey);

    // The plain text of an encrypted value; other texts, absent and null pass unchanged.
    static Json _decrypt(const ContentKey &key, const Json &value);
    static Key _keyFor(const std::optional<QString> &token);
    // The token's jti; throws when the token is not three parts or its payload has no text jti.
    static QString _jti(const std::optional<QString> &token);

    // Test hook: how many key derivations ran in this process.
    static quint64 _derivations();
};
