/*
 * Keeps the flagged positions in a set and sorts a fresh list whenever order matters. Everything
 * that depends on order goes through positions(), because the set itself has none.
 */
#include "screens/quiz/quiz_flags.h"

#include <algorithm>

bool QuizFlags::toggle(int position) {
    // remove() tests and clears in one step: true means the position was flagged until now.
    if (m_positions.remove(position))
        return false;
    m_positions.insert(position);
    return true;
}

std::optional<int> QuizFlags::nextAfter(int current) const {
    const QList<int> sorted = positions();
    if (sorted.isEmpty())
        return std::nullopt;
    // Finds the first position strictly greater than current. With flags 2, 5 and 9, 5 leads to 9,
    // and 9 wraps round to 2.
    const auto later = std::upper_bound(sorted.begin(), sorted.end(), current);
    return later != sorted.end() ? *later : sorted.first();
}

std::optional<int> QuizFlags::first() const {
    const QList<int> sorted = positions();
    if (sorted.isEmpty())
        return std::nullopt;
    return sorted.first();
}

QList<int> QuizFlags::positions() const {
    QList<int> sorted(m_positions.begin(), m_positions.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void QuizFlags::setPositions(const QList<int> &positions) {
    m_positions = QSet<int>(positions.begin(), positions.end());
}

void QuizFlags::keepWithin(int count) {
    // A count of 10 keeps 0 to 9; a count of 0 clears every flag.
    m_positions.removeIf([count](int position) { return position < 0 || position >= count; });
}

FinishQuestion QuizFlags::finishQuestion(int open, int flagged) {
    if (open > 0)
        return FinishQuestion::Open;
    if (flagged > 0)
        return FinishQuestion::Flagged;
    return FinishQuestion::None;
}

QString QuizFlags::flaggedQuestionsText(int flagged) {
    const QString word = flagged == 1 ? QStringLiteral("vraag") : QStringLiteral("vragen");
    return QStringLiteral("Je hebt %1 %2 gemarkeerd. Wil je die nog bekijken?")
        .arg(flagged)
        .arg(word);
}
