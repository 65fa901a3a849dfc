/*
 * Turns an unfinished attempt into one JSON object and back. fromJson() requires the very keys
 * toJson() writes, so the two must change together. When it throws, AttemptJournal::load() drops
 * the file and asks testIdIn() for the test id, from which Attempts names the stored key to
 * remove.
 */
#include "journal/attempt_record.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// Raised for every shape the reader does not accept; the caller drops the file.
[[noreturn]] void unreadable(const char *why) {
    throw std::runtime_error(why);
}

std::string utf8(const QString &text) {
    return text.toStdString();
}

// A missing key and a value of another type fail alike, with the key's name as the reason that
// reaches the log.
QString textOf(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        unreadable(key);
    return QString::fromStdString(it->get<std::string>());
}

qint64 intOf(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        unreadable(key);
    return it->get<qint64>();
}

} // namespace

QString AttemptOwner::accountOf(const QString &email) {
    const QByteArray normalised = email.trimmed().toLower().toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash("veltora-account:" + normalised, QCryptographicHash::Sha256)
            .toHex());
}

QByteArray AttemptRecord::toJson() const {
    // Pairs in an array keep the question ids as integers; as JSON object keys they would have to
    // be strings.
    Json answerList = Json::array();
    for (auto it = answers.constBegin(); it != answers.constEnd(); ++it)
        answerList.push_back(Json{{"questionId", it.key()}, {"answerId", it.value()}});
    Json flagList = Json::array();
    for (int flag : flags)
        flagList.push_back(flag);
    const Json json{{"version", 1},
                    {"site", utf8(owner.site)},
                    {"account", utf8(owner.account)},
                    {"productName", utf8(productName)},
                    {"testId", testId},
                    {"type", utf8(type)},
                    {"sealedStart", sealedStart.toBase64().toStdString()},
                    {"answers", std::move(answerList)},
                    {"position", position},
                    {"deadline", deadlineMs ? Json(*deadlineMs) : Json(nullptr)},
                    {"changed", changedMs},
                    {"flags", std::move(flagList)}};
    // Without an indent, dump() puts no space after a colon, which the pattern in testIdIn()
    // relies on.
    return QByteArray::fromStdString(json.dump());
}

AttemptRecord AttemptRecord::fromJson(const QByteArray &bytes) {
    // With exceptions off, damaged text yields a discarded value, which is no object and so fails
    // the next check.
    const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr,
                                  /*allow_exceptions=*/false);
    if (!json.is_object())
        unreadable("not a JSON object");
    if (intOf(json, "version") != 1)
        unreadable("version");
    AttemptRecord record;
    record.owner.site = textOf(json, "site");
    record.owner.account = textOf(json, "account");
    record.productName = textOf(json, "productName");
    record.testId = intOf(json, "testId");
    record.type = textOf(json, "type");
    // Strict decoding turns a stray character into an error; the default would skip it and pass on
    // altered bytes.
    const QByteArray::FromBase64Result sealed = QByteArray::fromBase64Encoding(
        textOf(json, "sealedStart").toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sealed || sealed.decoded.isEmpty())
        unreadable("sealedStart");
    record.sealedStart = sealed.decoded;
    record.position = int(intOf(json, "position"));
    record.changedMs = intOf(json, "changed");

    // Null means no time limit, but the key itself must be there.
    const auto deadline = json.find("deadline");
    if (deadline == json.end() || !(deadline->is_null() || deadline->is_number_integer()))
        unreadable("deadline");
    if (!deadline->is_null())
        record.deadlineMs = deadline->get<qint64>();

    const auto answers = json.find("answers");
    if (answers == json.end() || !answers->is_array())
        unreadable("answers");
    for (const Json &entry : *answers) {
        if (!entry.is_object())
            unreadable("answer");
        // For a question listed twice, the later answer wins.
        record.answers.insert(intOf(entry, "questionId"), intOf(entry, "answerId"));
    }
    const auto flags = json.find("flags");
    if (flags == json.end() || !flags->is_array())
        unreadable("flags");
    for (const Json &flag : *flags) {
        if (!flag.is_number_integer())
            unreadable("flag");
        record.flags.append(flag.get<int>());
    }
    return record;
}

std::optional<qint64> AttemptRecord::testIdIn(const QByteArray &bytes) {
    const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr,
                                  /*allow_exceptions=*/false);
    if (json.is_object()) {
        const auto it = json.find("testId");
        if (it != json.end() && it->is_number_integer())
            return it->get<qint64>();
        // Well-formed JSON is not searched as text.
        return std::nullopt;
    }
    // Not JSON as a whole (cut short): the id stands near the start, as toJson() writes it.
    static const QRegularExpression testId(QStringLiteral(R"("testId":(\d{1,18})[,}])"));
    // The closing comma or brace proves the number is whole: a file cut after "12" of 1234 gives
    // no id. Eighteen digits always fit a qint64, so the conversion cannot overflow.
    const QRegularExpressionMatch match = testId.match(QString::fromLatin1(bytes.left(4096)));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}
