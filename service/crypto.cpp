/*
 * Wraps OpenSSL's libcrypto in functions on QByteArray, so callers never handle contexts, raw
 * pointers or return codes. Random bytes become the nonce in aesGcmEncrypt and the salt in
 * hashPassword; both travel with the output, which is where aesGcmDecrypt and verifyPassword find
 * them again. A step that has to produce bytes throws when OpenSSL fails, while input that does
 * not fit or does not match is answered with false. Nothing is kept between calls.
 */
#include "crypto.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace ServiceCrypto {

namespace {
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

// Frees the context on every way out, including the throws and early returns of the two AES
// functions.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// The overload for output buffers: data() detaches a shared array, so OpenSSL writes into memory
// that belongs to this array alone.
unsigned char *bytes(QByteArray &array) {
    return reinterpret_cast<unsigned char *>(array.data());
}
const unsigned char *bytes(const QByteArray &array) {
    return reinterpret_cast<const unsigned char *>(array.constData());
}
} // namespace

QByteArray randomBytes(int count) {
    QByteArray out(count, '\0');
    // Throwing keeps the zero-filled buffer from being used as a nonce or a salt.
    if (RAND_bytes(bytes(out), count) != 1)
        throw std::runtime_error("no random bytes available");
    return out;
}

QByteArray hmacSha256(const QByteArray &key, const QByteArray &message) {
    QByteArray out(32, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()), bytes(message),
              size_t(message.size()), bytes(out), &length) ||
        length != 32)
        throw std::runtime_error("HMAC failed");
    return out;
}

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                        int length) {
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), bytes(salt), int(salt.size()),
                          iterations, EVP_sha256(), length, bytes(out)) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray aesGcmEncrypt(const QByteArray &key, const QByteArray &plaintext) {
    if (key.size() != 32)
        throw std::invalid_argument("AES-256 needs a 32-byte key");
    const QByteArray nonce = randomBytes(kNonceBytes);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // GCM adds no padding, so the ciphertext is as long as the plaintext; the 16 spare bytes are
    // cut off by the resize to `total`.
    QByteArray cipher(plaintext.size() + 16, '\0');
    int written = 0;
    int total = 0;
    // Set up in two steps, because the nonce length belongs to the chosen cipher and has to be
    // fixed before the nonce is read.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        throw std::runtime_error("AES-GCM setup failed");
    if (!plaintext.isEmpty() && EVP_EncryptUpdate(ctx.get(), bytes(cipher), &written,
                                                  bytes(plaintext), int(plaintext.size())) != 1)
        throw std::runtime_error("AES-GCM encryption failed");
    total = written;
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + total, &written) != 1)
        throw std::runtime_error("AES-GCM encryption failed");
    total += written;
    cipher.resize(total);
    QByteArray tag(kTagBytes, '\0');
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        throw std::runtime_error("AES-GCM tag failed");
    // Five bytes of plaintext give 12 + 5 + 16 = 33 bytes; empty plaintext gives 28.
    return nonce + cipher + tag;
}

bool aesGcmDecrypt(const QByteArray &key, const QByteArray &sealed, QByteArray *plaintext) {
    // 28 bytes is the shortest possible input, a nonce and a tag around nothing; the slicing below
    // relies on it.
    if (key.size() != 32 || sealed.size() < kNonceBytes + kTagBytes)
        return false;
    const QByteArray nonce = sealed.left(kNonceBytes);
    QByteArray tag = sealed.right(kTagBytes);
    const QByteArray cipher = sealed.mid(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    QByteArray out(cipher.size() + 16, '\0');
    int written = 0;
    int total = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return false;
    if (!cipher.isEmpty() &&
        EVP_DecryptUpdate(ctx.get(), bytes(out), &written, bytes(cipher), int(cipher.size())) != 1)
        return false;
    total = written;
    // The tag has to be set before the final call, which is the one that checks it. Until that
    // succeeds the decrypted bytes stay in `out`, so the caller's `plaintext` is left untouched on
    // failure.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1)
        return false;
    if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + total, &written) != 1)
        return false;
    total += written;
    out.resize(total);
    *plaintext = out;
    return true;
}

QByteArray base64Url(const QByteArray &bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool fromBase64Url(const QByteArray &text, QByteArray *out) {
    auto result = QByteArray::fromBase64Encoding(text, QByteArray::Base64UrlEncoding |
                                                           QByteArray::AbortOnBase64DecodingErrors);
    // The result tests false once a character outside the URL alphabet was met; `out` then keeps
    // its old value.
    if (!result)
        return false;
    *out = *result;
    return true;
}

QString hashPassword(const QString &password, int iterations) {
    const QByteArray salt = randomBytes(16);
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations);
    // The standard base64 alphabet has no '$', so splitting at that sign always gives back four
    // parts.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool verifyPassword(const QString &password, const QString &stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    // The count comes from the stored text, so hashes made with another count than today's default
    // still verify.
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // An empty hash must not get through, since constantTimeEquals finds two empty arrays equal.
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    // Derives as many bytes as the stored hash has, because a different length would never compare
    // equal.
    const QByteArray actual =
        pbkdf2Sha256(password.toUtf8(), salt, iterations, int(expected.size()));
    return constantTimeEquals(actual, expected);
}

} // namespace ServiceCrypto
