#include "api/content_crypto.h"

#include "api/utf8.h"
#include "build_settings.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace {

const QByteArray prefix = QByteArrayLiteral("enc1:");

struct Cache {
    std::optional<QString> jti;
    ContentCrypto::Key key;
    quint64 derivations = 0;
};

// Never destroyed: OpenSSL cleans up at exit before static objects would free the key's
// cipher context.
Cache &cache() {
    static Cache *instance = new Cache;
    return *instance;
}

void requireUtf8(const QByteArray &bytes) {
    if (!isValidUtf8(bytes))
        throw std::runtime_error("not UTF-8");
}

QByteArray decodeBase64(const QByteArray &text, QByteArray::Base64Options alphabet) {
    auto result =
        QByteArray::fromBase64Encoding(text, alphabet | QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        throw std::runtime_error("not base64");
    return std::move(result.decoded);
}

void decryptKey(Json &object, const char *key, const ContentKey &contentKey) {
    const auto it = object.find(key);
    object[key] = ContentCrypto::_decrypt(contentKey, it == object.end() ? Json() : *it);
}

} // namespace

void ContentCrypto::decryptQuestions(Json &data, const std::optional<QString> &token) {
    Json *questions = &data;
    if (data.is_object()) {
        const auto it = data.find("questions");
        if (it == data.end())
            return;
        questions = &*it;
    }
    if (!questions->is_array() || questions->empty())
        return;

    const Key key = _keyFor(token);
    for (Json &question : *questions) {
        if (!question.is_object())
            throw std::runtime_error("question is not an object");
        decryptKey(question, "text", *key);
        decryptKey(question, "feedback", *key);
        const auto answers = question.find("answers");
        if (answers == question.end() || answers->is_null())
            continue;
        if (!answers->is_array())
            throw std::runtime_error("answers is not an array");
        for (Json &answer : *answers) {
            if (!answer.is_object())
                throw std::runtime_error("answer is not an object");
            decryptKey(answer, "text", *key);
        }
    }
}

Json ContentCrypto::_decrypt(const ContentKey &key, const Json &value) {
    if (value.is_null())
        return value;
    if (!value.is_string())
        throw std::runtime_error("encrypted value is not a text");
    const auto &text = value.get_ref<const std::string &>();
    if (text.compare(0, std::size_t(prefix.size()), prefix.constData()) != 0)
        return value;
    const QByteArray sealed =
        decodeBase64(QByteArray::fromRawData(text.data() + prefix.size(),
                                             qsizetype(text.size()) - prefix.size()),
                     QByteArray::Base64Encoding);
    const QByteArray plain = key.open(sealed);
    requireUtf8(plain);
    return Json(std::string(plain.constData(), std::size_t(plain.size())));
}

ContentCrypto::Key ContentCrypto::_keyFor(const std::optional<QString> &token) {
    const QString jti = _jti(token);
    Cache &c = cache();
    if (c.jti == jti && c.key)
        return c.key;

    const QByteArray message = QByteArrayLiteral("vt-content-v1:") + jti.toUtf8();
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int size = 0;
    // The master key's 48 characters are the HMAC key as they are, not base64-decoded.
    const QByteArray masterKey(BuildSettings::contentKey);
    if (!HMAC(EVP_sha256(), masterKey.constData(), int(masterKey.size()),
              reinterpret_cast<const unsigned char *>(message.constData()),
              std::size_t(message.size()), reinterpret_cast<unsigned char *>(digest.data()),
              &size) ||
        size != 32)
        throw std::runtime_error("key derivation failed");
    auto key = std::make_shared<const ContentKey>(digest);
    ++c.derivations;
    c.jti = jti;
    c.key = key;
    return key;
}

QString ContentCrypto::_jti(const std::optional<QString> &token) {
    const QStringList parts = token.value_or(QString()).split(QLatin1Char('.'));
    if (parts.size() != 3)
        throw std::runtime_error("geen geldig token");
    QByteArray payload = parts[1].toUtf8();
    while (payload.size() % 4 != 0)
        payload.append('=');
    const QByteArray bytes = decodeBase64(payload, QByteArray::Base64UrlEncoding);
    requireUtf8(bytes);
    const Json claims = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    if (!claims.is_object())
        throw std::runtime_error("token zonder jti");
    const auto jti = claims.find("jti");
    if (jti == claims.end() || !jti->is_string())
        throw std::runtime_error("token zonder jti");
    const auto &text = jti->get_ref<const std::string &>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

quint64 ContentCrypto::_derivations() {
    return cache().derivations;
}
