/*
 * Serves the questions of a review as list rows, limited to those that pass the filter.
 * setQuestions() judges each question once, and rebuild() then lists the positions to show; data()
 * goes from a row through that list to the question and its verdict. The three lists must
 * therefore change together: m_right runs parallel to m_questions, and m_shown holds valid
 * positions in both.
 */
#include "screens/results/review_card_model.h"

#include "screens/results/review_rules.h"

ReviewCardModel::ReviewCardModel(QObject *parent)
    : QAbstractListModel(parent) {}

QString ReviewCardModel::letter(qsizetype index) {
    static const QString letters = QStringLiteral("ABCDEFGHIJ");
    return index < letters.size() ? QString(letters.at(index)) : QString::number(index + 1);
}

void ReviewCardModel::setQuestions(QList<Question> questions) {
    m_questions = std::move(questions);
    m_right.clear();
    m_right.reserve(m_questions.size());
    for (const Question &question : std::as_const(m_questions))
        m_right.append(ReviewRules::_isRight(question));
    rebuild();
}

void ReviewCardModel::setFilter(const QString &key) {
    // Returning early spares the view a full reset, which would rebuild its cards.
    if (key == m_filter)
        return;
    m_filter = key;
    rebuild();
}

// With verdicts right, wrong, right, wrong, the filter "wrong" gives positions 1 and 3, and
// "right" gives 0 and 2. A key other than "all" or "right" selects the wrong ones.
void ReviewCardModel::rebuild() {
    beginResetModel();
    m_shown.clear();
    const bool all = m_filter == QLatin1String("all");
    const bool wantRight = m_filter == QLatin1String("right");
    for (qsizetype i = 0; i < m_questions.size(); ++i) {
        if (all || m_right.at(i) == wantRight)
            m_shown.append(i);
    }
    endResetModel();
}

int ReviewCardModel::rowCount(const QModelIndex &parent) const {
    // A flat list: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant ReviewCardModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype position = m_shown.at(index.row());
    const Question &question = m_questions.at(position);
    const bool right = m_right.at(position);
    switch (role) {
    case NumberRole:
        // The position in the full list, not the row: when positions 1 and 3 are shown, the second
        // card is number 4.
        return qint64(position + 1);
    case TextRole:
        return question.text;
    case PillLabelRole:
        // Tested before the verdict, because an unanswered question counts as not right and would
        // otherwise be labelled "Fout". It does stay under the "wrong" filter.
        if (!question.givenAnswerId)
            return QStringLiteral("Niet beantwoord");
        return right ? QStringLiteral("Goed") : QStringLiteral("Fout");
    case PillToneRole:
        if (!question.givenAnswerId)
            return QStringLiteral("warning");
        return right ? QStringLiteral("success") : QStringLiteral("danger");
    case MainSubjectNameRole:
        return question.mainSubjectName.value_or(QString());
    case SubjectNameRole:
        return question.subjectName.value_or(QString());
    case ImageUrlRole:
        return question.imageUrl.value_or(QString());
    case FeedbackRole: {
        // Blank explanations get no panel.
        const QString feedback = question.feedback.value_or(QString());
        // Trimming only decides whether there is text; the text itself is returned with its own
        // spacing.
        return feedback.trimmed().isEmpty() ? QString() : feedback;
    }
    case AnswersRole:
        return answers(question);
    default:
        return {};
    }
}

QVariantList ReviewCardModel::answers(const Question &question) const {
    // Without a known right answer no row is marked correct. Both marks compare answer ids, so
    // they do not depend on the order of the options, and one row can carry both.
    const std::optional<qint64> correct = question.correctId();
    QVariantList rows;
    rows.reserve(question.answers.size());
    for (qsizetype i = 0; i < question.answers.size(); ++i) {
        const Answer &answer = question.answers.at(i);
        rows.append(
            QVariantMap{{QStringLiteral("letter"), letter(i)},
                        {QStringLiteral("text"), answer.text},
                        {QStringLiteral("isCorrectOption"), correct && *correct == answer.answerId},
                        {QStringLiteral("isGiven"),
                         question.givenAnswerId && *question.givenAnswerId == answer.answerId}});
    }
    return rows;
}

// Delegates read the roles by these names, so a rename here must be made in the QML as well.
QHash<int, QByteArray> ReviewCardModel::roleNames() const {
    return {{NumberRole, "number"},
            {TextRole, "questionText"},
            {PillLabelRole, "pillLabel"},
            {PillToneRole, "pillTone"},
            {MainSubjectNameRole, "mainSubjectName"},
            {SubjectNameRole, "subjectName"},
            {ImageUrlRole, "imageUrl"},
            {FeedbackRole, "feedback"},
            {AnswersRole, "answers"}};
}
