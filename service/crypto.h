#pragma once

// Cryptographic building blocks of the course service, all on OpenSSL's libcrypto.

#include <QByteArray>
#include <QString>

namespace ServiceCrypto {

QByteArray randomBytes(int count);

QByteArray hmacSha256(const QByteArray &key, const QByteArray &message);

// PBKDF2 with HMAC-SHA-256; yields `length` bytes.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                        int length = 32);

// Compares in time that depends only on the lengths, so a wrong guess reveals nothing of
// where it went wrong.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// AES-256-GCM with a fresh 12-byte nonce; yields nonce ‖ ciphertext ‖ 16-byte tag.
QByteArray aesGcmEncrypt(const QByteArray &key, const QByteArray &plaintext);
// The reverse; false when the input is too short or the tag does not match.
bool aesGcmDecrypt(const QByteArray &key, const QByteArray &sealed, QByteArray *plaintext);

QByteArray base64Url(const QByteArray &bytes);
bool fromBase64Url(const QByteArray &text, QByteArray *bytes);

// Password hashes are stored as "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
QString hashPassword(const QString &password, int iterations = 120000);
bool verifyPassword(const QString &password, const QString &stored);

} // namespace ServiceCrypto
