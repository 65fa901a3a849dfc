#include "journal/kept_attempt.h"

KeptAttempt::KeptAttempt(std::shared_ptr<AttemptJournal> journal, AttemptRecord record,
                         WallClock clock)
    : m_journal(std::move(journal))
    , m_record(std::move(record))
    , m_clock(std::move(clock)) {}

bool KeptAttempt::update(const QHash<qint64, qint64> &answers, int position,
                         const QList<int> &flags) {
    if (m_dropped)
        return false;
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
    m_journal->save(m_record);
    return true;
}
