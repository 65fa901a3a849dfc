// The scores tab's study aids beside the history: the course filter and opening a result's
// answers from its row.

#include "app/navigator.h"
#include "base/detached.h"
#include "screens/results/scores_tab.h"

#include <QVariantMap>

namespace {
QString allCourses() {
    return QStringLiteral("Alle cursussen");
}
} // namespace

QStringList ScoresTabState::courses() const {
    return QStringList{allCourses()} + m_rows.courseNames();
}

int ScoresTabState::courseIndex() const {
    if (m_rows.course().isEmpty())
        return 0;
    return int(m_rows.courseNames().indexOf(m_rows.course())) + 1;
}

void ScoresTabState::setCourseIndex(int index) {
    const QStringList names = m_rows.courseNames();
    if (index < 0 || index > names.size() || index == courseIndex())
        return;
    m_rows.setCourse(index == 0 ? QString() : names.at(index - 1));
    emit filterChanged();
}

void ScoresTabState::reviewResult(int row) {
    if (row < 0 || row >= m_rows.rowCount())
        return;
    // The review needs no more of a result than its row holds: its id and its counts.
    ResultDetail detail;
    static_cast<ResultSummary &>(detail) = m_rows.at(row);
    const QVariantMap properties{{QStringLiteral("detail"), QVariant::fromValue(detail)}};
    runDetached(Navigator::instance()->push(QStringLiteral("ReviewScreen"), properties),
                "show the review of a result");
}
