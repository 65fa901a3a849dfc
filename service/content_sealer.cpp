/*
 * Encrypts texts under a key derived once, at construction, from the master key and a token's jti.
 * seal and open are each other's inverse for sealers built from the same pair.
 */
#include "content_sealer.h"

#include "crypto.h"

namespace {
constexpr char kPrefix[] = "enc1:";
}

ContentSealer::ContentSealer(const QByteArray &masterKey, const QString &jti)
    : m_key(keyFor(masterKey, jti)) {}

QByteArray ContentSealer::keyFor(const QByteArray &masterKey, const QString &jti) {
    return ServiceCrypto::hmacSha256(masterKey, "vt-content-v1:" + jti.toUtf8());
}

QString ContentSealer::seal(const QString &plain) const {
    const QByteArray sealed = ServiceCrypto::aesGcmEncrypt(m_key, plain.toUtf8());
    return QLatin1String(kPrefix) + QString::fromLatin1(sealed.toBase64());
}

bool ContentSealer::open(const QString &sealed, QString *plain) const {
    if (!sealed.startsWith(QLatin1String(kPrefix)))
        return false;
    // The 5 is the length of kPrefix, so the two must change together. A character outside base64
    // makes decoding fail instead of being skipped.
    auto decoded = QByteArray::fromBase64Encoding(sealed.mid(5).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    QByteArray bytes;
    // On failure *plain is left as it was.
    if (!decoded || !ServiceCrypto::aesGcmDecrypt(m_key, *decoded, &bytes))
        return false;
    *plain = QString::fromUtf8(bytes);
    return true;
}
