#include "journal/attempts.h"

#include "api/content_crypto.h"
#include "base/detached.h"
#include "base/log.h"
#include "journal/sealed_start.h"
#include "state/secure_store.h"

#include <QDateTime>

#include <exception>

namespace {
QCoro::Task<void> writeSecret(SecureStore *store, QString key, QString value) {
    if (!co_await store->write(key, value))
        qCWarning(lcQuiz) << "the key of a kept attempt could not be stored";
}

QCoro::Task<void> removeSecret(SecureStore *store, QString key) {
    co_await store->remove(key);
}
} // namespace

int OpenedAttempt::answeredCount() const {
    int count = 0;
    for (const Question &question : test.questions)
        count += record.answers.contains(question.questionId) ? 1 : 0;
    return count;
}

Attempts::Attempts(SecureStore &store)
    : m_store(store)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void Attempts::setFolder(const QString &folder) {
    m_journal = folder.isEmpty() ? nullptr : std::make_shared<AttemptJournal>(folder);
}

QString Attempts::secretKeyOf(const AttemptRecord &record) {
    return QStringLiteral("vt_attempt_%1_%2").arg(record.owner.account.left(16)).arg(record.testId);
}

std::shared_ptr<KeptAttempt> Attempts::begin(const AttemptOwner &owner, const StartedTest &test,
                                             const QString &productName,
                                             std::optional<qint64> deadlineMs) {
    if (!m_journal || test.received.isEmpty() || test.contentKey.isEmpty())
        return nullptr;
    // One unfinished attempt per account: the new one replaces the old, key and all.
    if (const auto previous = m_journal->load(owner); previous && previous->testId != test.testId)
        forgetSecret(*previous);

    AttemptRecord record;
    record.owner = owner;
    record.productName = productName;
    record.testId = test.testId;
    record.type = test.type;
    record.sealedStart = SealedStart::seal(test.contentKey, test.received);
    record.deadlineMs = deadlineMs;
    auto kept = std::make_shared<KeptAttempt>(m_journal, std::move(record), m_clock);
    runDetached(writeSecret(&m_store, secretKeyOf(kept->record()),
                            QString::fromLatin1(test.contentKey.toBase64())),
                "keep the key of an attempt");
    kept->save();
    return kept;
}

std::shared_ptr<KeptAttempt> Attempts::resume(const OpenedAttempt &opened) {
    if (!m_journal)
        return nullptr;
    return std::make_shared<KeptAttempt>(m_journal, opened.record, m_clock);
}

QCoro::Task<std::optional<OpenedAttempt>> Attempts::open(AttemptOwner owner) {
    if (!m_journal)
        co_return std::nullopt;
    std::optional<AttemptRecord> record = m_journal->load(owner);
    if (!record)
        co_return std::nullopt;
    const std::shared_ptr<AttemptJournal> journal = m_journal;
    const std::optional<QString> secret = co_await m_store.read(secretKeyOf(*record));

    OpenedAttempt opened;
    opened.record = *record;
    bool readable = false;
    if (secret) {
        try {
            const QByteArray key = QByteArray::fromBase64(secret->toLatin1());
            if (const std::optional<QByteArray> received =
                    SealedStart::open(key, record->sealedStart)) {
                Json data =
                    Json::parse(received->constData(), received->constData() + received->size());
                ContentCrypto::decryptQuestionsWith(data, key);
                opened.test = StartedTest::fromJson(data);
                opened.test.received = *received;
                opened.test.contentKey = key;
                readable = opened.test.testId == record->testId &&
                           opened.test.type == record->type && !opened.test.questions.isEmpty();
            }
        } catch (const std::exception &) {
        }
    }
    if (!readable) {
        qCWarning(lcQuiz) << "kept attempt dropped:"
                          << (secret ? "its questions no longer open" : "its key is gone");
        // Only the file this call read: a newer attempt written meanwhile stays.
        if (const auto now = journal->load(owner); now && now->testId == record->testId)
            journal->drop(owner);
        forgetSecret(*record);
        co_return std::nullopt;
    }
    co_return opened;
}

void Attempts::drop(KeptAttempt &attempt) {
    if (attempt.dropped())
        return;
    attempt.markDropped();
    drop(attempt.record());
}

void Attempts::drop(const AttemptRecord &record) {
    if (m_journal) {
        // Only when the file still holds this attempt: a newer one of the account stays.
        if (const auto kept = m_journal->load(record.owner); kept && kept->testId == record.testId)
            m_journal->drop(record.owner);
    }
    forgetSecret(record);
}

void Attempts::forgetSecret(const AttemptRecord &record) {
    runDetached(removeSecret(&m_store, secretKeyOf(record)), "drop the key of an attempt");
}
