#pragma once

// The rows of the result history that pass the tab's filter, in the history's order.

#include "api/models.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ScoreRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        UserTestIdRole = Qt::UserRole + 1,
        PercentTextRole,
        PassedRole,
        ProductNameRole,
        IsExamRole,
        KindRole,
        DateLineRole,
    };

    explicit ScoreRowModel(QObject *parent = nullptr);

    void setResults(QList<ResultSummary> results);
    // "all", "exercise" or "exam".
    void setFilter(const QString &key);
    // "all" lets everything through; otherwise a row passes when being an exam matches the key,
    // so every type other than "exam" counts as an exercise.
    static bool passes(const ResultSummary &result, const QString &key);
    // One course's rows only (its product name); empty for every course.
    void setCourse(const QString &productName);
    QString course() const { return m_course; }
    // The product names in the whole history, each once, alphabetical.
    QStringList courseNames() const;
    // The rows that pass, in the history's order.
    const QList<ResultSummary> &shown() const { return m_shown; }

    const ResultSummary &at(int row) const { return m_shown.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rebuild();

    QList<ResultSummary> m_results;
    QList<ResultSummary> m_shown;
    QString m_filter = QStringLiteral("all");
    QString m_course;
};
