#pragma once

// Keeping unfinished attempts of an account: at most one per account, on disk in the journal,
// with the content key that opens its sealed questions in the secure store under a key of that
// attempt. The session owns one; nothing is kept until it is given a folder.

#include "api/models.h"
#include "journal/attempt_journal.h"
#include "journal/kept_attempt.h"

#include <QMetaType>
#include <QString>

#include <qcorotask.h>

#include <memory>
#include <optional>

class SecureStore;

// A kept attempt opened again: its record and the started test with its questions readable.
struct OpenedAttempt {
    AttemptRecord record;
    StartedTest test;

    // Answered questions of the test (answers to questions it does not hold do not count).
    int answeredCount() const;
    bool expired(qint64 nowMs) const { return record.deadlineMs && *record.deadlineMs <= nowMs; }
};

Q_DECLARE_METATYPE(OpenedAttempt)

class Attempts {
public:
    explicit Attempts(SecureStore &store);

    // Where the journal lives; empty (the default) keeps nothing.
    void setFolder(const QString &folder);
    bool enabled() const { return m_journal != nullptr; }
    AttemptJournal *journal() const { return m_journal.get(); }
    // The wall clock (ms since the epoch) that stamps each change; tests replace it.
    void setClock(KeptAttempt::WallClock clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }

    // Starts keeping a test just started by the service, replacing whatever the owner kept
    // before. None when nothing can be kept (no folder, or a test without its sealed answer).
    std::shared_ptr<KeptAttempt> begin(const AttemptOwner &owner, const StartedTest &test,
                                       const QString &productName,
                                       std::optional<qint64> deadlineMs);
    // Keeps on with an attempt opened by open().
    std::shared_ptr<KeptAttempt> resume(const OpenedAttempt &opened);

    // The owner's kept attempt with its questions opened; none when there is none. One that
    // cannot be read or opened is dropped with one line to the log.
    QCoro::Task<std::optional<OpenedAttempt>> open(AttemptOwner owner);

    // Drops the attempt from disk and its key from the secure store.
    void drop(KeptAttempt &attempt);
    void drop(const AttemptRecord &record);

    // The secure store's key that holds an attempt's content key.
    static QString secretKeyOf(const AttemptRecord &record);

private:
    // The journal's record of the owner; the key of a file it drops goes too.
    std::optional<AttemptRecord> load(AttemptJournal &journal, const AttemptOwner &owner);
    void forgetSecret(const AttemptRecord &record);

    SecureStore &m_store;
    std::shared_ptr<AttemptJournal> m_journal;
    KeptAttempt::WallClock m_clock;
};
