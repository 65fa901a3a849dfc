/*
 * Loads libcrypto at run time and fills a table of function pointers, which is handed out complete
 * or not at all. get() runs the load once and keeps its outcome, so a failed load is not tried
 * again in the same process.
 */
#include "api/crypto_library.h"

#include "base/log.h"

#include <QLibrary>

#include <optional>

namespace {

std::optional<CryptoLibrary> load() {
    // Kept loaded for the rest of the run: OpenSSL cleans up at exit by itself.
    static QLibrary library(QStringLiteral("crypto"), 3);
    if (!library.load()) {
        qCWarning(lcApi) << "libcrypto cannot be loaded:" << library.errorString();
        return std::nullopt;
    }
    CryptoLibrary functions{};
    bool complete = true;
    const auto find = [&complete](auto &function, const char *name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        // The search goes on after a miss, so the log names every function that is lacking.
        if (!function) {
            qCWarning(lcApi) << "libcrypto lacks" << name;
            complete = false;
        }
    };
// One argument supplies both the member and the symbol name, so the two cannot differ.
#define VELTORA_FIND(name) find(functions.name, #name)
    VELTORA_FIND(EVP_CIPHER_CTX_new);
    VELTORA_FIND(EVP_CIPHER_CTX_free);
    VELTORA_FIND(EVP_CIPHER_CTX_ctrl);
    VELTORA_FIND(EVP_CIPHER_fetch);
    VELTORA_FIND(EVP_aes_256_gcm);
    VELTORA_FIND(EVP_EncryptInit_ex);
    VELTORA_FIND(EVP_EncryptUpdate);
    VELTORA_FIND(EVP_EncryptFinal_ex);
    VELTORA_FIND(EVP_DecryptInit_ex);
    VELTORA_FIND(EVP_DecryptUpdate);
    VELTORA_FIND(EVP_DecryptFinal_ex);
    VELTORA_FIND(RAND_bytes);
#undef VELTORA_FIND
    if (!complete)
        return std::nullopt;
    return functions;
}

} // namespace

const CryptoLibrary *CryptoLibrary::get() {
    static const std::optional<CryptoLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}
