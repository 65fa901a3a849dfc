#pragma once

// The start answer of a kept attempt is sealed as a whole before it goes to disk. The service
// seals question content, but not necessarily all of it (a question may come in the clear), and
// no question or answer text may lie readable on disk. AES-256-GCM with a fresh nonce, under a
// key derived from the attempt's content key, which only the secure store holds.

#include <QByteArray>

#include <optional>

namespace SealedStart {

// nonce (12 bytes) | cipher text | tag (16 bytes). Throws std::runtime_error when OpenSSL fails.
QByteArray seal(const QByteArray &contentKey, const QByteArray &plain);
// The plain bytes; none when the key does not fit, the bytes were changed or libcrypto cannot be
// loaded.
std::optional<QByteArray> open(const QByteArray &contentKey, const QByteArray &sealed);

} // namespace SealedStart
