/*
 * Stores the chosen answers by question id along with the current position, and derives locks,
 * looks and counts from them on each call, so there is no second state to keep in step. choose(),
 * go() and firstOpen() report whether anything changed, which tells the screen whether to redraw
 * and save. The exam flag decides the rest: an exam shows no judgement and lets a choice be
 * replaced, while any other round judges a choice at once and locks the question.
 */
#include "screens/quiz/quiz_run.h"

#include <algorithm>

QuizRun::QuizRun(QList<Question> questions, bool isExam)
    : m_questions(std::move(questions))
    , m_isExam(isExam) {}

const Question &QuizRun::current() const {
    // The shared empty question lets a reference be returned even without questions; callers then
    // simply find no answers.
    static const Question none;
    if (m_index < 0 || m_index >= count())
        return none;
    return m_questions.at(m_index);
}

std::optional<qint64> QuizRun::answerOf(const Question &question) const {
    const auto it = m_answers.constFind(question.questionId);
    if (it == m_answers.constEnd())
        return std::nullopt;
    return *it;
}

int QuizRun::answeredCount() const {
    // Counts questions rather than stored answers, so that openCount() can subtract it from
    // count().
    return int(std::count_if(m_questions.begin(), m_questions.end(),
                             [this](const Question &q) { return isAnswered(q); }));
}

bool QuizRun::isCorrect(const Question &question) const {
    const auto chosen = answerOf(question);
    const auto right = question.correctId();
    return chosen && right && *chosen == *right;
}

int QuizRun::correctCount() const {
    return int(std::count_if(m_questions.begin(), m_questions.end(),
                             [this](const Question &q) { return isCorrect(q); }));
}

bool QuizRun::locked() const {
    return showAnswers() && isAnswered(current());
}

OptionState QuizRun::optionState(const Answer &answer) const {
    const Question &question = current();
    const auto chosen = answerOf(question);
    if (showAnswers() && chosen) {
        // The right option is tested first. If 7 was chosen and 9 is right, 9 shows Correct, 7
        // Wrong and the others Dimmed; if 9 was chosen, nothing shows Wrong.
        if (question.correctId() == answer.answerId)
            return OptionState::Correct;
        if (*chosen == answer.answerId)
            return OptionState::Wrong;
        return OptionState::Dimmed;
    }
    return chosen == answer.answerId ? OptionState::Selected : OptionState::Normal;
}

CellLook QuizRun::cellLook(int position) const {
    if (position == m_index)
        return CellLook::Current;
    // The position must lie within the round; the cell model checks that before asking.
    const Question &question = m_questions.at(position);
    if (!isAnswered(question))
        return CellLook::Open;
    if (!showAnswers())
        return CellLook::Answered;
    return isCorrect(question) ? CellLook::Right : CellLook::Wrong;
}

bool QuizRun::choose(const Answer &answer) {
    // Without questions, current() is the empty placeholder, and an answer must not be stored
    // under its id.
    if (count() == 0 || locked())
        return false;
    // Choosing the same option again counts as no change, which spares the caller a redraw and a
    // save.
    if (answerOf(current()) == answer.answerId)
        return false;
    m_answers.insert(current().questionId, answer.answerId);
    return true;
}

bool QuizRun::go(int index) {
    // With 10 questions, index 12 becomes 9. The inner max keeps the upper bound at 0 for an empty
    // round, since clamp needs bounds in order.
    const int target = std::clamp(index, 0, std::max(count() - 1, 0));
    if (target == m_index)
        return false;
    m_index = target;
    return true;
}

bool QuizRun::firstOpen() {
    const auto it = std::find_if(m_questions.begin(), m_questions.end(),
                                 [this](const Question &q) { return !isAnswered(q); });
    if (it == m_questions.end())
        return false;
    // Also false when the first open question is already the current one.
    return go(int(it - m_questions.begin()));
}

QHash<qint64, std::optional<qint64>> QuizRun::answers() const {
    QHash<qint64, std::optional<qint64>> result;
    // Unanswered questions are absent from the result rather than present with an empty value.
    for (auto it = m_answers.constBegin(); it != m_answers.constEnd(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

void QuizRun::restore(const QHash<qint64, qint64> &chosen, int index) {
    m_answers.clear();
    // Walking this run's questions, not the kept answers, is what leaves unknown ids out.
    for (const Question &question : m_questions) {
        const auto it = chosen.constFind(question.questionId);
        if (it != chosen.constEnd())
            m_answers.insert(question.questionId, *it);
    }
    m_index = std::clamp(index, 0, std::max(count() - 1, 0));
}

QString QuizRun::letter(int position) {
    static const QString letters = QStringLiteral("ABCDEFGHIJ");
    if (position >= 0 && position < letters.size())
        return letters.at(position);
    // Position 9 still gives "J"; position 10 gives "11".
    return QString::number(position + 1);
}

QString QuizRun::openQuestionsText(int open) {
    const QString word = open == 1 ? QStringLiteral("vraag") : QStringLiteral("vragen");
    return QStringLiteral("Je hebt %1 %2 nog niet beantwoord. Wil je toch je resultaat zien?")
        .arg(open)
        .arg(word);
}

QString QuizRun::scoreText(int correct, int total) {
    return QStringLiteral("Je had %1 van de %2 vragen goed.").arg(correct).arg(total);
}
