/*
 * Turns the quiz round and its flags into rows for the view, computing each value from them when
 * asked. The option model caches only its row count, which reload() moves to the current
 * question's size; the cell model caches nothing and counts straight from the run. Both depend on
 * being told after the run has changed, since they do not observe it.
 */
#include "screens/quiz/quiz_models.h"

#include "screens/quiz/quiz_flags.h"
#include "screens/quiz/quiz_run.h"

#include <algorithm>

QuizOptionModel::QuizOptionModel(const QuizRun &run, QObject *parent)
    : QAbstractListModel(parent)
    , m_run(run) {}

int QuizOptionModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant QuizOptionModel::data(const QModelIndex &index, int role) const {
    // Read from the run, which may already be on a shorter question than m_rows reflects; the
    // bounds check then yields an empty value for the surplus rows.
    const auto &answers = m_run.current().answers;
    if (!index.isValid() || index.row() >= answers.size())
        return {};
    const Answer &answer = answers.at(index.row());
    switch (role) {
    case LetterRole:
        return QuizRun::letter(index.row());
    case TextRole:
        return answer.text;
    case OptionStateRole:
        return int(m_run.optionState(answer));
    case ChosenRole:
        // Told apart from the look: once judged, the right option looks the same whether or not
        // it was the one chosen.
        return m_run.answerOf(m_run.current()) == answer.answerId;
    default:
        return {};
    }
}

QHash<int, QByteArray> QuizOptionModel::roleNames() const {
    return {{LetterRole, "letter"},
            {TextRole, "answerText"},
            {OptionStateRole, "optionState"},
            {ChosenRole, "chosen"}};
}

void QuizOptionModel::reload() {
    const int rows = int(m_run.current().answers.size());
    // Taken before m_rows changes. Going from 5 options to 3 removes rows 3 to 4 and refills 0 to
    // 2; from 3 to 5 inserts 3 to 4 and refills the same three.
    const int kept = std::min(rows, m_rows);
    if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (kept > 0)
        emit dataChanged(index(0), index(kept - 1));
}

void QuizOptionModel::refresh() {
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {OptionStateRole, ChosenRole});
}

QuizCellModel::QuizCellModel(const QuizRun &run, QObject *parent)
    : QAbstractListModel(parent)
    , m_run(run) {}

int QuizCellModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_run.count();
}

QVariant QuizCellModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_run.count())
        return {};
    switch (role) {
    case NumberRole:
        return index.row() + 1;
    case LookRole:
        // Sent as a number, so the order of CellLook must match the constants in QuizScreenState.
        return int(m_run.cellLook(index.row()));
    case FlaggedRole:
        return m_flags && m_flags->isFlagged(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> QuizCellModel::roleNames() const {
    return {{NumberRole, "number"}, {LookRole, "look"}, {FlaggedRole, "flagged"}};
}

void QuizCellModel::reload() {
    beginResetModel();
    endResetModel();
}

void QuizCellModel::refresh() {
    // Every cell is announced, because one move changes the look of both the cell left and the one
    // entered.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {LookRole});
}

void QuizCellModel::refreshFlags() {
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {FlaggedRole});
}
