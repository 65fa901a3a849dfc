/*
 * Encrypts and decrypts byte arrays with AES-256-GCM through functions taken from CryptoLibrary.
 * Both directions derive the same key from the content key, and the nonce and tag travel with the
 * cipher text, so the content key is all a caller must keep. Failure is an exception when sealing
 * but an empty optional when opening.
 */
#include "journal/sealed_start.h"

#include "api/crypto_library.h"

#include <QMessageAuthenticationCode>

#include <memory>
#include <stdexcept>

namespace {

// GCM's default nonce length in OpenSSL, so no call sets it. Changing either size makes data
// already sealed unreadable.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

// A key of its own for the journal, so the content key itself never seals anything of ours.
QByteArray journalKey(const QByteArray &contentKey) {
    // Qt takes the message first and the key second. SHA-256 gives the 32 bytes AES-256 needs,
    // whatever the length of the content key.
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("veltora attempt journal"),
                                            contentKey, QCryptographicHash::Sha256);
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(CryptoLibrary::EVP_CIPHER_CTX_free)>;

// May hold null when allocation fails; callers test it before use.
Context newContext(const CryptoLibrary &library) {
    return Context(library.EVP_CIPHER_CTX_new(), library.EVP_CIPHER_CTX_free);
}

const unsigned char *bytes(const QByteArray &data) {
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytes(QByteArray &data) {
    return reinterpret_cast<unsigned char *>(data.data());
}

} // namespace

QByteArray SealedStart::seal(const QByteArray &contentKey, const QByteArray &plain) {
    const QByteArray key = journalKey(contentKey);
    // GCM adds no padding: 5 plain bytes give 33, with the nonce at 0 to 11, cipher text at 12 to
    // 16 and the tag from 17.
    QByteArray out(kNonceBytes + plain.size() + kTagBytes, Qt::Uninitialized);
    int written = 0;
    const CryptoLibrary *crypto = CryptoLibrary::get();
    if (!crypto)
        throw std::runtime_error("sealing the start answer failed: no libcrypto");
    const Context context = newContext(*crypto);
    // The order matters: the nonce must be drawn before the init reads it, and the tag exists only
    // after the final step. A nonce repeated under one key would break GCM's protection.
    if (!context || crypto->RAND_bytes(bytes(out), kNonceBytes) != 1 ||
        crypto->EVP_EncryptInit_ex(context.get(), crypto->EVP_aes_256_gcm(), nullptr, bytes(key),
                                   bytes(out)) != 1 ||
        crypto->EVP_EncryptUpdate(context.get(), bytes(out) + kNonceBytes, &written, bytes(plain),
                                  int(plain.size())) != 1 ||
        crypto->EVP_EncryptFinal_ex(context.get(), bytes(out) + kNonceBytes + written, &written) !=
            1 ||
        crypto->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                                    bytes(out) + kNonceBytes + plain.size()) != 1)
        throw std::runtime_error("sealing the start answer failed");
    return out;
}

std::optional<QByteArray> SealedStart::open(const QByteArray &contentKey,
                                            const QByteArray &sealed) {
    // Exactly 28 bytes is valid and opens to an empty array.
    if (sealed.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const QByteArray key = journalKey(contentKey);
    const qsizetype size = sealed.size() - kNonceBytes - kTagBytes;
    QByteArray plain(size, Qt::Uninitialized);
    QByteArray tag = sealed.right(kTagBytes);
    int written = 0;
    const CryptoLibrary *crypto = CryptoLibrary::get();
    if (!crypto)
        return std::nullopt;
    const Context context = newContext(*crypto);
    // Decrypted bytes are unverified until the final step compares the tag, which must be set
    // before it. Hence `plain` is returned only after that succeeds.
    if (!context ||
        crypto->EVP_DecryptInit_ex(context.get(), crypto->EVP_aes_256_gcm(), nullptr, bytes(key),
                                   bytes(sealed)) != 1 ||
        crypto->EVP_DecryptUpdate(context.get(), bytes(plain), &written,
                                  bytes(sealed) + kNonceBytes, int(size)) != 1 ||
        crypto->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, bytes(tag)) !=
            1 ||
        crypto->EVP_DecryptFinal_ex(context.get(), bytes(plain) + written, &written) != 1)
        return std::nullopt;
    return plain;
}
