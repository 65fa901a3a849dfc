#include "journal/attempts.h"

#include "api/content_crypto.h"
#include "api/crypto_library.h"
#include "base/detached.h"
#include "base/log.h"
#include "journal/sealed_start.h"
#include "state/secure_store.h"

#include <QDateTime>

#include <exception>

namespace {
QCoro::Task<void> writeSecret(SecureStore *store, QString key, QString value,
                              std::function<void()> failed) {
    if (!co_await store->write(key, value)) {
        qCWarning(lcQuiz) << "the key of a kept attempt could not be stored";
        failed();
    }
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
    if (const auto previous = load(*m_journal, owner); previous && previous->testId != test.testId)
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
                            QString::fromLatin1(test.contentKey.toBase64()),
                            kept->failureReporter()),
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
    std::optional<AttemptRecord> record = load(*m_journal, owner);
    if (!record)
        co_return std::nullopt;
    const std::shared_ptr<AttemptJournal> journal = m_journal;
    const StoreLookup secret = co_await m_store.lookup(secretKeyOf(*record));
    if (!secret.found() && !secret.absent()) {
        // The store could not be asked (no backend, a locked keyring, a dismissed prompt): that
        // says nothing about the key. File and key stay for the next start.
        qCDebug(lcQuiz) << "kept attempt not offered: the secure store cannot be read";
        co_return std::nullopt;
    }
    if (secret.found() && !CryptoLibrary::get()) {
        // Without the cipher nothing can be opened, and a broken installation says nothing about
        // the file either.
        qCWarning(lcQuiz) << "kept attempt not offered: libcrypto cannot be loaded";
        co_return std::nullopt;
    }

    OpenedAttempt opened;
    opened.record = *record;
    bool readable = false;
    if (secret.found()) {
        try {
            const QByteArray key = QByteArray::fromBase64(secret.text.toLatin1());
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
                          << (secret.found() ? "its questions no longer open" : "its key is gone");
        // Only the file this call read: a newer attempt written meanwhile stays.
        if (const auto now = load(*journal, owner); now && now->testId == record->testId)
            journal->drop(owner);
        forgetSecret(*record);
        co_return std::nullopt;
    }
    // A file edited by hand may name answers the questions do not have; the service would
    // refuse the whole hand-in for one of them, so they are not kept.
    QHash<qint64, qint64> answers;
    for (const Question &question : std::as_const(opened.test.questions)) {
        const auto chosen = opened.record.answers.constFind(question.questionId);
        if (chosen == opened.record.answers.constEnd())
            continue;
        for (const Answer &answer : question.answers)
            if (answer.answerId == *chosen)
                answers.insert(question.questionId, *chosen);
    }
    opened.record.answers = answers;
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
        if (const auto kept = load(*m_journal, record.owner); kept && kept->testId == record.testId)
            m_journal->drop(record.owner);
    }
    forgetSecret(record);
}

std::optional<AttemptRecord> Attempts::load(AttemptJournal &journal, const AttemptOwner &owner) {
    std::optional<qint64> droppedTest;
    std::optional<AttemptRecord> record = journal.load(owner, &droppedTest);
    if (droppedTest) {
        // A file dropped as unreadable takes its key along, as far as it still names its test.
        AttemptRecord dropped;
        dropped.owner = owner;
        dropped.testId = *droppedTest;
        forgetSecret(dropped);
    }
    return record;
}

void Attempts::forgetSecret(const AttemptRecord &record) {
    runDetached(removeSecret(&m_store, secretKeyOf(record)), "drop the key of an attempt");
}
