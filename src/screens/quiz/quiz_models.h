#pragma once

// List models the quiz view draws from: the options of the current question and the cells of the
// question overview. They only read the run; the screen state tells them when it changed, and
// they update rows in place so that delegates keep their identity and their state animations.

#include <QAbstractListModel>

class QuizFlags;
class QuizRun;

class QuizOptionModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { LetterRole = Qt::UserRole + 1, TextRole, OptionStateRole, ChosenRole };
    Q_ENUM(Role)

    explicit QuizOptionModel(const QuizRun &run, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Another question became current: the rows both questions have are filled anew in place,
    // the rest are inserted or removed, so the view keeps the option controls it has.
    void reload();
    // A choice changed the states of the current options.
    void refresh();

private:
    const QuizRun &m_run;
    // The rows as the view knows them, the current question's options since the last reload.
    int m_rows = 0;
};

class QuizCellModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { NumberRole = Qt::UserRole + 1, LookRole, FlaggedRole };
    Q_ENUM(Role)

    explicit QuizCellModel(const QuizRun &run, QObject *parent = nullptr);
    // The flags the cells show; without them no cell is flagged.
    void setFlags(const QuizFlags *flags) { m_flags = flags; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reload();
    void refresh();
    void refreshFlags();

private:
    const QuizRun &m_run;
    const QuizFlags *m_flags = nullptr;
};
