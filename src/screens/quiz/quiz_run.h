#pragma once

// The rules of one quiz round without any drawing or waiting: which question is current, what was
// chosen, what counts as right, and how each option and overview cell looks. The screen state
// wraps one of these; everything here is plain and synchronous so it can be checked directly.

#include "api/models.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The look of one answer option.
enum class OptionState { Normal, Selected, Correct, Wrong, Dimmed };

// The look of one cell of the question overview; the first that applies wins.
enum class CellLook { Current, Right, Wrong, Answered, Open };

class QuizRun {
public:
    QuizRun() = default;
    // An exam keeps its answers silent and changeable; otherwise the first choice is final.
    QuizRun(QList<Question> questions, bool isExam);

    const QList<Question> &questions() const { return m_questions; }
    int count() const { return int(m_questions.size()); }
    bool isExam() const { return m_isExam; }
    bool showAnswers() const { return !m_isExam; }
    int index() const { return m_index; }

    // The current question (an empty one while there are no questions).
    const Question &current() const;

    std::optional<qint64> answerOf(const Question &question) const;
    bool isAnswered(const Question &question) const { return answerOf(question).has_value(); }
    int answeredCount() const;
    int openCount() const { return count() - answeredCount(); }
    // Answered with the known right answer; without a known right answer never correct.
    bool isCorrect(const Question &question) const;
    int correctCount() const;

    // A question shown with its feedback takes no further choices.
    bool locked() const;
    OptionState optionState(const Answer &answer) const;
    CellLook cellLook(int position) const;

    // Each yields whether anything changed.
    bool choose(const Answer &answer);
    bool go(int index);
    bool firstOpen();

    // Every chosen answer by question id, as the hand-in sends them.
    QHash<qint64, std::optional<qint64>> answers() const;
    // The chosen answers as they are kept.
    const QHash<qint64, qint64> &chosen() const { return m_answers; }
    // Puts back answers and position kept from an earlier run of the same questions; answers to
    // questions not in this run are left out and the position is clamped.
    void restore(const QHash<qint64, qint64> &chosen, int index);

    // "A" to "J" for the first ten options, then the option's number from 11 on.
    static QString letter(int position);
    // The question of the "Wacht!" dialog for this many open questions.
    static QString openQuestionsText(int open);
    // The text of the "Klaar!" dialog of a locally scored round.
    static QString scoreText(int correct, int total);

private:
    QList<Question> m_questions;
    bool m_isExam = false;
    int m_index = 0;
    QHash<qint64, qint64> m_answers;
};
