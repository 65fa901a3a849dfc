/*
 * Opens the sealed texts in a question list in place, with a key derived from the token's jti. A
 * call first finds the list, then obtains a ContentKey, from the one-entry cache or from bytes the
 * caller kept, and then walks questions and answers value by value. Each sealed value goes through
 * strict base64, the authenticated decryption of ContentKey::open and a UTF-8 check before its
 * plain text replaces it. A failure throws from the middle of that walk, so values handled earlier
 * are then already plain and the caller should drop the whole document.
 */
#include "api/content_crypto.h"

#include "api/utf8.h"
#include "build_settings.h"

#include <QMessageAuthenticationCode>

#include <array>
#include <stdexcept>
#include <string_view>

namespace {

const QByteArray prefix = QByteArrayLiteral("enc1:");

// One entry: the jti last used and the key made from it. A token with another jti replaces both,
// while holders of the old shared pointer keep their key alive.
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
    // Without the abort flag Qt would skip illegal characters and return whatever remained; with
    // it, the status below reports them.
    auto result =
        QByteArray::fromBase64Encoding(text, alphabet | QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        throw std::runtime_error("not base64");
    return std::move(result.decoded);
}

// Standard alphabet, padding required: the form the service writes.
bool decodeBase64Strict(std::string_view text, std::string &out) {
    // Maps a byte to its 6-bit value, or to -1 outside the alphabet; 256 entries let any byte
    // index it. '=' is -1 too, so padding in a wrong place fails the sign test below.
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return t;
    }();
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Room for whole groups of three, padding bytes included; those are cut off at the end. "QUI="
    // gives 16, 20, 8 and 0, packed to 0x414200: three bytes written, one dropped, leaving "AB".
    out.resize(text.size() / 4 * 3);
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t quads = text.size() / 4;
    for (std::size_t q = 0; q < quads; ++q, src += 4, dst += 3) {
        const bool last = q + 1 == quads;
        const int a = table[src[0]], b = table[src[1]];
        const int c = last && padding == 2 ? 0 : table[src[2]];
        const int d = last && padding >= 1 ? 0 : table[src[3]];
        // A -1 sets the sign bit of the OR, so one test covers all four characters.
        if ((a | b | c | d) < 0)
            return false;
        const unsigned v = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
        dst[0] = static_cast<unsigned char>(v >> 16);
        dst[1] = static_cast<unsigned char>(v >> 8);
        dst[2] = static_cast<unsigned char>(v);
    }
    out.resize(out.size() - padding);
    return true;
}

// Scratch buffers reused across values: decryption runs value by value on one thread.
struct Scratch {
    std::string sealed;
    std::string plain;
};

// Replaces an encrypted text by its plain text; other texts and null stay as they are.
void decryptInPlace(const ContentKey &key, Json &value, Scratch &scratch) {
    if (value.is_null())
        return;
    if (!value.is_string())
        throw std::runtime_error("encrypted value is not a text");
    auto &text = value.get_ref<std::string &>();
    // A text shorter than the prefix compares unequal and passes through, as plain text does.
    if (text.compare(0, std::size_t(prefix.size()), prefix.constData()) != 0)
        return;
    const std::string_view encoded = std::string_view(text).substr(std::size_t(prefix.size()));
    if (!decodeBase64Strict(encoded, scratch.sealed))
        throw std::runtime_error("not base64");
    key.open(scratch.sealed, scratch.plain);
    if (!isValidUtf8(QByteArrayView(scratch.plain.data(), qsizetype(scratch.plain.size()))))
        throw std::runtime_error("not UTF-8");
    // Swapped after the last check, so a value that fails keeps its sealed text; the old buffer
    // becomes scratch space for the next value.
    text.swap(scratch.plain);
}

// A key that was absent is written back as null.
void decryptKey(Json &object, const char *key, const ContentKey &contentKey, Scratch &scratch) {
    decryptInPlace(contentKey, object[key], scratch);
}

} // namespace

namespace {
// The list of questions in data (the array itself, or the object's "questions"), or null when
// there is nothing to decrypt.
Json *questionsIn(Json &data) {
    // holdsQuestions in api_client.cpp makes the same test to decide whether a content key was
    // used, so the two must change together.
    Json *questions = &data;
    if (data.is_object()) {
        const auto it = data.find("questions");
        if (it == data.end())
            return nullptr;
        questions = &*it;
    }
    if (!questions->is_array() || questions->empty())
        return nullptr;
    return questions;
}

void decryptList(Json *questions, const ContentKey *key);
} // namespace

void ContentCrypto::decryptQuestions(Json &data, const std::optional<QString> &token) {
    Json *questions = questionsIn(data);
    if (!questions)
        return;
    // Derived after the list was found: an answer without questions passes even with a token that
    // has no usable jti.
    const Key key = _keyFor(token);
    decryptList(questions, key.get());
}

void ContentCrypto::decryptQuestionsWith(Json &data, const QByteArray &contentKey) {
    Json *questions = questionsIn(data);
    if (!questions)
        return;
    const ContentKey key(contentKey);
    decryptList(questions, &key);
}

namespace {
void decryptList(Json *questions, const ContentKey *key) {
    Scratch scratch;
    for (Json &question : *questions) {
        if (!question.is_object())
            throw std::runtime_error("question is not an object");
        decryptKey(question, "text", *key, scratch);
        decryptKey(question, "feedback", *key, scratch);
        const auto answers = question.find("answers");
        if (answers == question.end() || answers->is_null())
            continue;
        if (!answers->is_array())
            throw std::runtime_error("answers is not an array");
        for (Json &answer : *answers) {
            if (!answer.is_object())
                throw std::runtime_error("answer is not an object");
            decryptKey(answer, "text", *key, scratch);
        }
    }
}
} // namespace

Json ContentCrypto::_decrypt(const ContentKey &key, const Json &value) {
    Json result = value;
    Scratch scratch;
    decryptInPlace(key, result, scratch);
    return result;
}

ContentCrypto::Key ContentCrypto::_keyFor(const std::optional<QString> &token) {
    const QString jti = _jti(token);
    Cache &c = cache();
    if (c.jti == jti && c.key)
        return c.key;

    const QByteArray message = QByteArrayLiteral("vt-content-v1:") + jti.toUtf8();
    // The master key's 48 characters are the HMAC key as they are, not base64-decoded.
    const QByteArray digest = QMessageAuthenticationCode::hash(
        message, QByteArray(BuildSettings::contentKey), QCryptographicHash::Sha256);
    // Made before the cache is touched: if the constructor throws, the previous jti and key stay a
    // matching pair. The digest is 32 bytes, the size ContentKey demands.
    auto key = std::make_shared<const ContentKey>(digest);
    ++c.derivations;
    c.jti = jti;
    c.key = key;
    return key;
}

QString ContentCrypto::_jti(const std::optional<QString> &token) {
    // No token becomes an empty string, which splits into one part and is rejected below.
    const QStringList parts = token.value_or(QString()).split(QLatin1Char('.'));
    if (parts.size() != 3)
        throw std::runtime_error("geen geldig token");
    QByteArray payload = parts[1].toUtf8();
    // Fills the payload up to whole groups of four: one of 6 characters gets two '=', one of 7
    // gets one.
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
