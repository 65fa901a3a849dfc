/*
 * Holds the latest state of a running quiz and hands it to the journal on a change. update()
 * compares and stores, save() stamps the time and passes the record on with a reporter, which
 * carries a write failure from the writer's thread back to the main one.
 */
#include "journal/kept_attempt.h"

#include <QCoreApplication>

KeptAttempt::KeptAttempt(std::shared_ptr<AttemptJournal> journal, AttemptRecord record,
                         WallClock clock)
    : m_journal(std::move(journal))
    , m_record(std::move(record))
    , m_clock(std::move(clock)) {}

bool KeptAttempt::update(const QHash<qint64, qint64> &answers, int position,
                         const QList<int> &flags) {
    if (m_dropped)
        return false;
    // An unchanged state counts as kept, but is neither stamped nor written.
    if (answers == m_record.answers && position == m_record.position && flags == m_record.flags)
        return true;
    m_record.answers = answers;
    m_record.position = position;
    m_record.flags = flags;
    return save();
}

bool KeptAttempt::save() {
    if (m_dropped)
        return false;
    m_record.changedMs = m_clock();
    m_journal->save(m_record, failureReporter());
    return true;
}

std::function<void()> KeptAttempt::failureReporter() const {
    return [failure = std::weak_ptr<Failure>(m_failure)] {
        const std::shared_ptr<Failure> state = failure.lock();
        // exchange() returns the old value, so of several failing writes only the first goes on to
        // post the callback.
        if (!state || state->failed.exchange(true))
            return;
        // The writer's thread reports here: the callback runs where the quiz lives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [failure] {
                // Locked again, as the attempt may have gone while the call was queued.
                if (const std::shared_ptr<Failure> now = failure.lock(); now && now->context)
                    now->callback();
            },
            Qt::QueuedConnection);
    };
}

void KeptAttempt::setOnFailure(QObject *context, std::function<void()> callback) {
    m_failure->context = context;
    m_failure->callback = std::move(callback);
}
