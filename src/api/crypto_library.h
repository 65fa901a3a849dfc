#pragma once

// OpenSSL's libcrypto, loaded when the program first decrypts or seals, not when it starts.
// Linked, the dynamic loader maps and relocates the whole library before main (about 1.5 MB of
// resident memory), for a login page that never decrypts anything. The types and constants
// come from OpenSSL's headers; the functions the program calls are looked up here, once.

#include <openssl/evp.h>
#include <openssl/rand.h>

struct CryptoLibrary {
    decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
    decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
    decltype(&::EVP_CIPHER_CTX_ctrl) EVP_CIPHER_CTX_ctrl;
    decltype(&::EVP_CIPHER_fetch) EVP_CIPHER_fetch;
    decltype(&::EVP_aes_256_gcm) EVP_aes_256_gcm;
    decltype(&::EVP_EncryptInit_ex) EVP_EncryptInit_ex;
    decltype(&::EVP_EncryptUpdate) EVP_EncryptUpdate;
    decltype(&::EVP_EncryptFinal_ex) EVP_EncryptFinal_ex;
    decltype(&::EVP_DecryptInit_ex) EVP_DecryptInit_ex;
    decltype(&::EVP_DecryptUpdate) EVP_DecryptUpdate;
    decltype(&::EVP_DecryptFinal_ex) EVP_DecryptFinal_ex;
    decltype(&::RAND_bytes) RAND_bytes;

    // The library's functions, loaded on the first call from any thread; null when the library
    // or one of them cannot be found (a broken installation: the package depends on it).
    static const CryptoLibrary *get();
};
