/*
 * Keeps one account's mistakes bank in memory and on disk, with its bookkeeping in plain JSON and
 * the question texts sealed under a key. Opening runs in steps: readFile() parses the file,
 * adopt() takes the result over, openTexts() unseals the texts and setKey() installs them with the
 * key. Until the key is there, the sealed bytes are carried along unchanged so that a save can
 * write them back. Changes touch memory only; save() hands a snapshot to the shared journal
 * writer.
 */
#include "journal/kept_bank.h"

#include "base/log.h"
#include "journal/sealed_start.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <stdexcept>

namespace {

// Far above a bank of thousands of questions with their texts.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

// A missing text becomes null, so it stays distinct from an empty string.
Json optionalText(const std::optional<QString> &text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

// The form Question::fromJson reads.
Json questionJson(const Question &question) {
    Json answers = Json::array();
    for (const Answer &answer : question.answers)
        answers.push_back(
            Json{{"answerId", answer.answerId},
                 {"text", answer.text.toStdString()},
                 {"isCorrect", answer.isCorrect ? Json(*answer.isCorrect) : Json(nullptr)}});
    return Json{{"questionId", question.questionId},
                {"text", question.text.toStdString()},
                {"feedback", optionalText(question.feedback)},
                {"imageUrl", optionalText(question.imageUrl)},
                {"answers", std::move(answers)},
                {"mainSubjectName", optionalText(question.mainSubjectName)},
                {"subjectName", optionalText(question.subjectName)},
                {"correctAnswerId",
                 question.correctAnswerId ? Json(*question.correctAnswerId) : Json(nullptr)}};
}

// A QHash has no fixed order, so each entry carries its questionId, by which openTexts() files it
// again.
QByteArray textsJson(const QHash<qint64, Question> &texts) {
    Json list = Json::array();
    for (const Question &question : texts)
        list.push_back(questionJson(question));
    return QByteArray::fromStdString(list.dump());
}

} // namespace

// m_bank is made from m_clock because the parameter has been moved from by then; m_clock must
// therefore be declared before m_bank.
KeptBank::KeptBank(AttemptOwner owner, QString folder, MistakeBank::Clock clock)
    : m_owner(std::move(owner))
    , m_folder(std::move(folder))
    , m_clock(std::move(clock))
    , m_bank(m_clock)
    , m_writer(JournalWriter::shared()) {}

QString KeptBank::pathOf(const QString &folder, const AttemptOwner &owner) {
    // Beside the account's attempt file, named like it: the name gives no one away.
    const QByteArray id = QCryptographicHash::hash(
        owner.site.toUtf8() + '\n' + owner.account.toUtf8(), QCryptographicHash::Sha256);
    // 32 hex digits are the first 16 bytes of the hash. The newline hashed between site and
    // account keeps "ab" + "c" apart from "a" + "bc".
    return folder + QLatin1String("/bank-") + QString::fromLatin1(id.toHex().left(32)) +
           QLatin1String(".json");
}

KeptBankFile KeptBank::readFile(const QString &path, const AttemptOwner &owner,
                                const MistakeBank::Clock &clock) {
    // A save still waiting in the writer must land first, or an older state would be read. This
    // blocks, so it belongs on a pool thread.
    JournalWriter::shared()->flush();
    KeptBankFile read;
    QFile file(path);
    // No file is no failure: with neither a bank nor a reason set, adopt() leaves the new bank
    // empty.
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.unreadable = QStringLiteral("cannot be opened");
        return read;
    }
    if (file.size() > kLargestFile) {
        read.unreadable = QStringLiteral("too large");
        return read;
    }
    try {
        const QByteArray bytes = file.readAll();
        // Broken JSON gives a discarded value here, which is not an object, so the check below
        // turns it away. A field of the wrong type throws instead and ends in the catch.
        const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr,
                                      /*allow_exceptions=*/false);
        if (!json.is_object() || json.value("version", 0) != 1)
            throw std::runtime_error("not a bank");
        if (json.value("site", std::string()) != owner.site.toStdString() ||
            json.value("account", std::string()) != owner.account.toStdString())
            throw std::runtime_error("another account's");
        const auto bank = json.find("bank");
        const auto texts = json.find("texts");
        if (bank == json.end() || !bank->is_object() || texts == json.end() || !texts->is_string())
            throw std::runtime_error("incomplete");
        const QByteArray::FromBase64Result sealed =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(texts->get<std::string>()),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!sealed)
            throw std::runtime_error("texts");
        read.bank = MistakeBank::fromJson(*bank, clock);
        read.sealedTexts = sealed.decoded;
    } catch (const std::exception &error) {
        read.unreadable = QStringLiteral("unreadable (%1)").arg(QString::fromUtf8(error.what()));
    }
    return read;
}

// Adopting an unreadable file deletes it and waits for the removal, while this object goes on with
// its empty bank.
void KeptBank::adopt(KeptBankFile file) {
    if (!file.unreadable.isEmpty()) {
        qCWarning(lcBank) << "mistakes bank dropped, it is built again:" << file.unreadable;
        m_writer->remove(path());
        m_writer->flush();
        return;
    }
    if (file.bank) {
        m_bank = std::move(*file.bank);
        m_bank.setClock(m_clock);
        m_sealedTexts = std::move(file.sealedTexts);
    }
}

// An empty hash means there was nothing to open; nullopt means the texts were there but could not
// be opened or parsed.
std::optional<QHash<qint64, Question>>
KeptBank::openTexts(const QByteArray &key, const QByteArray &sealed, const MistakeBank &bank) {
    QHash<qint64, Question> texts;
    if (sealed.isEmpty())
        return texts;
    const std::optional<QByteArray> plain = SealedStart::open(key, sealed);
    if (!plain) {
        qCWarning(lcBank) << "mistakes bank: its questions no longer open, they are fetched again";
        return std::nullopt;
    }
    try {
        const Json list = Json::parse(plain->constData(), plain->constData() + plain->size());
        for (const Json &entry : list) {
            Question question = Question::fromJson(entry);
            // Texts of questions the bank does not hold are left behind, so the next save no
            // longer writes them.
            if (bank.question(question.questionId))
                texts.insert(question.questionId, std::move(question));
        }
    } catch (const std::exception &) {
        qCWarning(lcBank) << "mistakes bank: its questions cannot be read, they are fetched again";
        return std::nullopt;
    }
    return texts;
}

void KeptBank::setKey(const QByteArray &key) {
    setKey(key, openTexts(key, m_sealedTexts, m_bank));
}

// The key must not be empty: the carried bytes are cleared here, even when opening failed, and
// save() without a key would write that empty value over the sealed texts.
void KeptBank::setKey(const QByteArray &key, std::optional<QHash<qint64, Question>> opened) {
    m_key = key;
    m_sealedTexts.clear();
    if (!opened)
        return;
    // Texts may have been added before the key arrived, so the opened ones are merged in; for an
    // id in both, the opened text wins.
    if (m_texts.isEmpty())
        m_texts = std::move(*opened);
    else
        m_texts.insert(*opened);
}

std::optional<Question> KeptBank::text(qint64 questionId) const {
    const auto it = m_texts.constFind(questionId);
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

// Changes memory only; the caller saves afterwards, as the bank update does after each result.
void KeptBank::addResult(const ResultSummary &result, const QList<Question> &questions) {
    QList<qint64> ids;
    for (const Question &question : questions) {
        ids.append(question.questionId);
        m_texts.insert(question.questionId, question);
    }
    m_bank.addResult(result.userTestId, result.productName.value_or(QString()),
                     result.date.toMSecsSinceEpoch(), ids);
}

void KeptBank::keepTexts(const QList<Question> &questions) {
    for (const Question &question : questions)
        if (m_bank.question(question.questionId))
            m_texts.insert(question.questionId, question);
}

void KeptBank::removeResult(qint64 resultId) {
    m_bank.removeResult(resultId);
    forgetUnheldTexts();
}

void KeptBank::keepOnly(const QSet<qint64> &resultIds) {
    m_bank.keepOnly(resultIds);
    forgetUnheldTexts();
}

bool KeptBank::answered(qint64 questionId, bool right) {
    return m_bank.answered(questionId, right);
}

// erase() returns the following iterator, so the loop header must not advance as well.
void KeptBank::forgetUnheldTexts() {
    for (auto it = m_texts.begin(); it != m_texts.end();)
        it = m_bank.question(it.key()) ? std::next(it) : m_texts.erase(it);
}

// Returns before anything is written. Later changes to the bank detach from these copies, so the
// job writes the state as of this call.
void KeptBank::save() {
    // Copies that share their data with the bank, turned into bytes and sealed on the writer's
    // thread.
    const MistakeBank bank = m_bank;
    const QHash<qint64, Question> texts = m_texts;
    const QByteArray key = m_key;
    const QByteArray carried = m_sealedTexts;
    const AttemptOwner owner = m_owner;
    // The job may outlive this object, so it holds the shared failure state rather than `this`.
    const std::shared_ptr<Failure> failure = m_failure;
    m_writer->replace(
        path(),
        [bank, texts, key, carried, owner] {
            // Without a key (the secure store could not be read) no text is written in the
            // clear: what the file held stays sealed as it was, and the rest is fetched again.
            const QByteArray sealed =
                key.isEmpty() ? carried : SealedStart::seal(key, textsJson(texts));
            // The bank's own JSON text is parsed again to nest it as an object, which readFile()
            // insists on; inserted directly it would become a string.
            const Json json{{"version", 1},
                            {"site", owner.site.toStdString()},
                            {"account", owner.account.toStdString()},
                            {"bank", Json::parse(bank.toJson().toStdString())},
                            {"texts", sealed.toBase64().toStdString()}};
            return QByteArray::fromStdString(json.dump());
        },
        [failure] {
            // This runs on the writer's thread: the flag is set at once, while context and
            // callback are only looked at on the main thread.
            failure->failed = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [failure] {
                if (failure->context && failure->callback)
                    failure->callback();
            });
        });
}

// Call it on the main thread, where a posted failure reads both fields. A failure already handled
// there is not reported again.
void KeptBank::setOnFailure(QObject *context, std::function<void()> callback) {
    m_failure->context = context;
    m_failure->callback = std::move(callback);
}
