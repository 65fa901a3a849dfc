/*
 * Implements ContentKey on the libcrypto functions that CryptoLibrary looks up. The constructor
 * loads cipher and key into one context; each open then supplies its own nonce, decrypts and
 * checks the tag on that same context. Because open changes the context although it is const,
 * calls on one key must not overlap.
 */
#include "api/content_crypto.h"
#include "api/crypto_library.h"

#include <stdexcept>

namespace {

constexpr int nonceSize = 12;
constexpr int tagSize = 16;

const CryptoLibrary &crypto() {
    const CryptoLibrary *library = CryptoLibrary::get();
    if (!library)
        throw std::runtime_error("libcrypto unavailable");
    return *library;
}

const EVP_CIPHER *aes256gcm() {
    // Fetched once: an explicit fetch saves the provider look-up on every initialisation.
    static EVP_CIPHER *cipher = crypto().EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    return cipher;
}

} // namespace

struct ContentKey::Context {
    // Declared before ctx, whose initialiser calls through it.
    const CryptoLibrary &library = crypto();
    EVP_CIPHER_CTX *ctx = library.EVP_CIPHER_CTX_new();
    ~Context() { library.EVP_CIPHER_CTX_free(ctx); }
};

ContentKey::ContentKey(QByteArray bytes)
    : m_bytes(std::move(bytes))
    , m_context(std::make_unique<Context>()) {
    const auto *key = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    // The order matters: size and context are checked before the call that reads 32 key bytes into
    // that context.
    if (m_bytes.size() != 32 || !m_context->ctx || !aes256gcm() ||
        m_context->library.EVP_DecryptInit_ex(m_context->ctx, aes256gcm(), nullptr, key, nullptr) !=
            1)
        throw std::runtime_error("content key unusable");
}

ContentKey::~ContentKey() = default;

void ContentKey::open(std::string_view sealed, std::string &plain) const {
    if (sealed.size() < std::size_t(nonceSize + tagSize))
        throw std::runtime_error("encrypted value too short");
    const CryptoLibrary &library = m_context->library;
    EVP_CIPHER_CTX *ctx = m_context->ctx;
    const auto *bytes = reinterpret_cast<const unsigned char *>(sealed.data());
    // A sealed value of 33 bytes holds 12 of nonce, 5 of ciphertext and 16 of tag; one of 28 is an
    // empty text, whose tag is still checked.
    const int cipherSize = int(sealed.size()) - nonceSize - tagSize;

    // Only the nonce changes between values: the key schedule set up once stays.
    if (library.EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, bytes) != 1)
        throw std::runtime_error("decrypt init failed");
    plain.resize(std::size_t(cipherSize));
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    if (cipherSize > 0 &&
        library.EVP_DecryptUpdate(ctx, out, &written, bytes + nonceSize, cipherSize) != 1)
        throw std::runtime_error("decrypt failed");
    auto *tag = const_cast<unsigned char *>(bytes + nonceSize + cipherSize);
    int tail = 0;
    // The tag must be set before the final call, which compares it. Until that succeeds plain
    // holds unverified bytes, so callers must not use it after a throw.
    if (library.EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, tagSize, tag) != 1 ||
        library.EVP_DecryptFinal_ex(ctx, out + written, &tail) != 1)
        throw std::runtime_error("authentication failed");
    plain.resize(std::size_t(written + tail));
}
