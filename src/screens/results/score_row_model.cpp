/*
 * Keeps the whole history beside a filtered copy of it and serves rows to QML from the copy alone.
 * A new history or a changed kind or course ends in rebuild(), which refills the copy inside a
 * model reset. ScoreTrend listens for that reset, so the chart follows the same rows. Course names
 * are taken from the whole history, so choosing one course leaves the others on offer.
 */
#include "screens/results/score_row_model.h"

#include "screens/results/percent_text.h"
#include "widgets/format.h"

#include <algorithm>

ScoreRowModel::ScoreRowModel(QObject *parent)
    : QAbstractListModel(parent) {}

bool ScoreRowModel::passes(const ResultSummary &result, const QString &key) {
    return key == QLatin1String("all") || (key == QLatin1String("exam")) == result.isExam();
}

// courseNames() reads m_results, so the new history is stored before the course is checked. Both
// steps come before rebuild(), which would otherwise filter on a course that matches no row and
// leave the list empty.
void ScoreRowModel::setResults(QList<ResultSummary> results) {
    m_results = std::move(results);
    // A course that left the history (its last result deleted) no longer filters.
    if (!m_course.isEmpty() && !courseNames().contains(m_course))
        m_course.clear();
    rebuild();
}

void ScoreRowModel::setFilter(const QString &key) {
    if (key == m_filter)
        return;
    m_filter = key;
    rebuild();
}

void ScoreRowModel::rebuild() {
    beginResetModel();
    m_shown.clear();
    for (const ResultSummary &result : std::as_const(m_results)) {
        // A result without a product name compares as an empty string, so it shows while no course
        // is chosen and drops out once one is.
        if (passes(result, m_filter) &&
            (m_course.isEmpty() || result.productName.value_or(QString()) == m_course))
            m_shown.append(result);
    }
    endResetModel();
}

void ScoreRowModel::setCourse(const QString &productName) {
    if (productName == m_course)
        return;
    m_course = productName;
    rebuild();
}

QStringList ScoreRowModel::courseNames() const {
    QStringList names;
    for (const ResultSummary &result : m_results)
        if (result.productName && !result.productName->isEmpty())
            names.append(*result.productName);
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return names;
}

int ScoreRowModel::rowCount(const QModelIndex &parent) const {
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant ScoreRowModel::data(const QModelIndex &index, int role) const {
    // An index that is stale or belongs to another model gets an empty value here, before at()
    // could be called with a row outside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ResultSummary &result = m_shown.at(index.row());
    switch (role) {
    case UserTestIdRole:
        return result.userTestId;
    case PercentTextRole:
        return percentText(result.percentage);
    case PassedRole:
        return result.passed;
    case ProductNameRole:
        return result.productName.value_or(QString());
    case IsExamRole:
        return result.isExam();
    case KindRole:
        return result.isExam() ? QStringLiteral("Examen") : QStringLiteral("Oefening");
    case DateLineRole:
        return QStringLiteral("%1 · %2 van %3 goed")
            .arg(formatDate(result.date))
            .arg(result.correct)
            .arg(result.total);
    default:
        return {};
    }
}

QHash<int, QByteArray> ScoreRowModel::roleNames() const {
    return {{UserTestIdRole, "userTestId"}, {PercentTextRole, "percentText"},
            {PassedRole, "passed"},         {ProductNameRole, "productName"},
            {IsExamRole, "isExam"},         {KindRole, "kind"},
            {DateLineRole, "dateLine"}};
}
