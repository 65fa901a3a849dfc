#pragma once

// The "Scoreverloop" chart of the scores tab, as numbers: where each dot sits, how it looks,
// what its tooltip and the chart's description say. It follows the rows the tab shows (type and
// course filter applied), oldest on the left, at most the latest thirty.

#include "api/models.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ScoreRowModel;

struct TrendPoint {
    // 0 at the left (the oldest shown) to 1 at the right (the newest).
    double x = 0;
    // 0 % at 0, 100 % at 1; outside that range the dot stays on the edge.
    double y = 0;
    bool isExam = false;
    bool passed = false;
    QString tooltip;
};

class ScoreTrend : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    // {x, y, isExam, passed, tooltip} per dot, oldest first.
    Q_PROPERTY(QVariantList points READ pointList NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)

public:
    static constexpr int maxPoints = 30;

    explicit ScoreTrend(const ScoreRowModel &rows, QObject *parent = nullptr);

    bool visible() const { return m_points.size() >= 2; }
    const QList<TrendPoint> &points() const { return m_points; }
    QVariantList pointList() const;
    QString description() const { return m_description; }

    // The dots for rows given newest first, as the history lists them.
    static QList<TrendPoint> pointsOf(const QList<ResultSummary> &newestFirst);
    // "{n} resultaten, van {first}% naar {last}%" over the same dots; empty without any.
    static QString descriptionOf(const QList<ResultSummary> &newestFirst);

signals:
    void changed();

private:
    void follow();

    const ScoreRowModel &m_rows;
    QList<TrendPoint> m_points;
    QString m_description;
};
