#pragma once

// The questions a student marked to look at again, by their position in the round. Flags are a
// note to self: they change no answer and no lock, and the time limit does not wait for them.
// Plain and synchronous, like the run beside it.

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What finishing a round asks first.
enum class FinishQuestion {
    None,    // hand in at once
    Open,    // "Wacht!": questions are still open
    Flagged, // everything is answered, but some questions are marked
};

class QuizFlags {
public:
    bool isFlagged(int position) const { return m_positions.contains(position); }
    int count() const { return int(m_positions.size()); }
    bool any() const { return !m_positions.isEmpty(); }

    // Flags or unflags one position; yields whether it is flagged now.
    bool toggle(int position);

    // The first flagged position after `current`, going round to the start; `current` itself
    // when it is the only one. None when nothing is flagged.
    std::optional<int> nextAfter(int current) const;
    std::optional<int> first() const;

    // Ascending, so a saved round restores to the same list.
    QList<int> positions() const;
    // Replaces every flag; a resumed round hands its saved list back this way.
    void setPositions(const QList<int> &positions);
    // Drops positions that do not exist in a round of `count` questions.
    void keepWithin(int count);

    // The open questions take precedence: the student should hear about those first.
    static FinishQuestion finishQuestion(int open, int flagged);
    // The question of the "Gemarkeerde vragen" dialog for this many flagged questions.
    static QString flaggedQuestionsText(int flagged);

private:
    QSet<int> m_positions;
};
