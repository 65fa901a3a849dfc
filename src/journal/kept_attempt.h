#pragma once

// The attempt a quiz is running, as it is kept on disk. Every change of answers, position or
// flags goes to the journal at once and reaches the disk in order moments later; a quiz that ends
// without handing in (a closed window, a forced sign-out) leaves the last state on disk for the
// next start.

#include "journal/attempt_journal.h"
#include "journal/attempt_record.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class KeptAttempt {
public:
    using WallClock = std::function<qint64()>; // ms since the epoch

    KeptAttempt(std::shared_ptr<AttemptJournal> journal, AttemptRecord record, WallClock clock);

    const AttemptRecord &record() const { return m_record; }
    bool dropped() const { return m_dropped; }

    // Keeps the new state when it differs from the kept one; false once dropped.
    bool update(const QHash<qint64, qint64> &answers, int position, const QList<int> &flags);
    // Keeps the record as it is now; false once dropped.
    bool save();
    // Forgets the file; later updates write nothing. The secret goes through Attempts.
    void markDropped() { m_dropped = true; }

    // Whether keeping failed at least once (a write the disk refused, a key the secure store did
    // not take): the attempt can then not be counted on at the next start.
    bool failed() const { return m_failure->failed; }
    // Reports a failure of keeping; may be called from any thread. The first one reaches the
    // callback of setOnFailure on the main thread, later ones are only noted.
    std::function<void()> failureReporter() const;
    // `callback` runs on the main thread at the first failure, unless `context` has gone.
    void setOnFailure(QObject *context, std::function<void()> callback);

private:
    struct Failure {
        std::atomic<bool> failed = false;
        // Touched on the main thread only.
        QPointer<QObject> context;
        std::function<void()> callback;
    };

    std::shared_ptr<AttemptJournal> m_journal;
    AttemptRecord m_record;
    WallClock m_clock;
    bool m_dropped = false;
    std::shared_ptr<Failure> m_failure = std::make_shared<Failure>();
};
