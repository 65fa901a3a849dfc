#pragma once

// The cards of the review list: the questions that pass the current filter, each keeping its
// number in the full list. Roles are computed when a card asks for them, so only the cards the
// view actually builds cost anything.

#include "api/models.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ReviewCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        NumberRole = Qt::UserRole + 1,
        TextRole,
        PillLabelRole,
        PillToneRole,
        MainSubjectNameRole,
        SubjectNameRole,
        ImageUrlRole,
        FeedbackRole,
        AnswersRole,
    };

    explicit ReviewCardModel(QObject *parent = nullptr);

    // The whole list in the service's order; keeps the current filter.
    void setQuestions(QList<Question> questions);
    // "wrong", "right" or "all".
    void setFilter(const QString &key);

    // A to J for the first ten options, then the position from 11 on.
    static QString letter(qsizetype index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rebuild();
    QVariantList answers(const Question &question) const;

    QList<Question> m_questions;
    QList<bool> m_right;
    QList<qsizetype> m_shown;
    QString m_filter = QStringLiteral("wrong");
};
