#pragma once

// Seals question content for one token: the key is HMAC-SHA-256 over "vt-content-v1:" and the
// token's jti, keyed with the content master key; each text becomes "enc1:" followed by the
// base64 of nonce ‖ ciphertext ‖ tag (AES-256-GCM).

#include <QByteArray>
#include <QString>

class ContentSealer {
public:
    ContentSealer(const QByteArray &masterKey, const QString &jti);

    static QByteArray keyFor(const QByteArray &masterKey, const QString &jti);

    QString seal(const QString &plain) const;
    // The reverse, for tests; false when the value is not sealed under this key.
    bool open(const QString &sealed, QString *plain) const;

private:
    QByteArray m_key;
};
