#include "journal/kept_attempt.h"

KeptAttempt::KeptAttempt(std::shared_ptr<AttemptJournal> journal, AttemptRecord record,
                         WallClock clock)
    : m_journal(std::move(journal))
    , m_record(std::move(record))
    , m_clock(std::move(clock)) {}

bool KeptAttempt::update(const QHash<qint64, qint64> &answers, int position) {
    if (m_dropped)
        return false;
    if (answers == m_record.answers && position == m_record.position)
        return true;
    m_record.answers = answers;
    m_record.position = position;
    return save();
}

bool KeptAttempt::save() {
    if (m_dropped)
        return false;
    m_record.changedMs = m_clock();
    return m_journal->save(m_record);
}
