#pragma once

// Test vectors built here with OpenSSL: tokens with a chosen jti, the content key the service
// derives for them, and values sealed under that key in the "enc1:" form.

#include "build_settings.h"

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

// A token whose payload is the given JSON (signature and header are not examined).
inline QString tokenWithPayload(const QByteArray &payloadJson) {
    const auto part = [](const QByteArray &bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.' + part(payloadJson) +
                               '.' + part("signature"));
}

inline QString tokenFor(const QString &jti) {
    return tokenWithPayload(R"({"sub":"1","jti":")" + jti.toUtf8() + R"("})");
}

inline QByteArray contentKeyFor(const QString &jti) {
    const QByteArray master(BuildSettings::contentKey);
    const QByteArray message = "vt-content-v1:" + jti.toUtf8();
    QByteArray key(32, '\0');
    unsigned int size = 0;
    HMAC(EVP_sha256(), master.constData(), int(master.size()),
         reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()),
         reinterpret_cast<unsigned char *>(key.data()), &size);
    return key;
}

// nonce ‖ ciphertext ‖ tag under key.
inline QByteArray sealBytes(const QByteArray &key, const QByteArray &plain) {
    QByteArray nonce(12, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), 12);
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(16, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    int tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                       reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(nonce.constData()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(cipher.data()), &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()),
                      int(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(cipher.data()) + written, &tail);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag.data());
    EVP_CIPHER_CTX_free(ctx);
    return nonce + cipher + tag;
}

inline std::string sealed(const QByteArray &key, const QByteArray &plain) {
    return ("enc1:" + sealBytes(key, plain).toBase64()).toStdString();
}
