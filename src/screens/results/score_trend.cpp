/*
 * Turns the newest-first rows of a ScoreRowModel into dots on a 0 to 1 scale and a one-line
 * description, and redoes both at each model reset. Both go through chartRows(), so the text
 * speaks of the same rows as the dots. follow() stores the two before it emits changed(), so a
 * reader of that signal gets a matching pair.
 */
#include "screens/results/score_trend.h"

#include "screens/results/percent_text.h"
#include "screens/results/score_row_model.h"
#include "widgets/format.h"

#include <algorithm>

namespace {
// The latest rows that fit on the chart, oldest first.
QList<ResultSummary> chartRows(const QList<ResultSummary> &newestFirst) {
    // Of 45 rows the first 30 are kept, and the reversal puts the 30th newest at the left. The
    // minimum is needed because first() may not be asked for more rows than there are.
    QList<ResultSummary> rows =
        newestFirst.first(std::min<qsizetype>(newestFirst.size(), ScoreTrend::maxPoints));
    std::reverse(rows.begin(), rows.end());
    return rows;
}
} // namespace

ScoreTrend::ScoreTrend(const ScoreRowModel &rows, QObject *parent)
    : QObject(parent)
    , m_rows(rows) {
    // Every change of the shown rows (a load, the type or the course filter) resets the model.
    connect(&rows, &QAbstractItemModel::modelReset, this, &ScoreTrend::follow);
    // The model may have been filled before the connection was made, so the first state is read
    // directly.
    follow();
}

void ScoreTrend::follow() {
    m_points = pointsOf(m_rows.shown());
    m_description = descriptionOf(m_rows.shown());
    emit changed();
}

QVariantList ScoreTrend::pointList() const {
    QVariantList list;
    for (const TrendPoint &point : m_points)
        list.append(QVariantMap{{QStringLiteral("x"), point.x},
                                {QStringLiteral("y"), point.y},
                                {QStringLiteral("isExam"), point.isExam},
                                {QStringLiteral("passed"), point.passed},
                                {QStringLiteral("tooltip"), point.tooltip}});
    return list;
}

QList<TrendPoint> ScoreTrend::pointsOf(const QList<ResultSummary> &newestFirst) {
    const QList<ResultSummary> rows = chartRows(newestFirst);
    QList<TrendPoint> points;
    const qsizetype last = rows.size() - 1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ResultSummary &row = rows.at(i);
        TrendPoint point;
        // Dots are spaced by rank, not by date: five rows give 0, 0.25, 0.5, 0.75 and 1. A single
        // row would divide by zero, so it sits in the middle.
        point.x = last > 0 ? double(i) / double(last) : 0.5;
        point.y = std::clamp(row.percentage / 100.0, 0.0, 1.0);
        point.isExam = row.isExam();
        point.passed = row.passed;
        point.tooltip = formatDate(row.date) + QStringLiteral(" · ") +
                        row.productName.value_or(QString()) + QStringLiteral(" · ") +
                        percentText(row.percentage);
        points.append(point);
    }
    return points;
}

QString ScoreTrend::descriptionOf(const QList<ResultSummary> &newestFirst) {
    const QList<ResultSummary> rows = chartRows(newestFirst);
    if (rows.isEmpty())
        return {};
    return QStringLiteral("%1 resultaten, van %2 naar %3")
        .arg(rows.size())
        .arg(percentText(rows.first().percentage), percentText(rows.last().percentage));
}
