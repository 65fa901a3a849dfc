#include "screens/results/scores_tab.h"

#include "app/dialogs.h"
#include "app/error_text.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "base/detached.h"
#include "screens/results/percent_text.h"
#include "state/session.h"
#include "widgets/format.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The order is that of the segments, since filterIndex() and setFilterIndex() use positions in
// this list. It also serves as the list of keys setFilter() accepts.
const QStringList &filterKeys() {
    static const QStringList keys{QStringLiteral("all"), QStringLiteral("exercise"),
                                  QStringLiteral("exam")};
    return keys;
}

QVariantMap tile(const QString &value, const QString &label, const QString &tone) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), label},
            {QStringLiteral("tone"), tone}};
}

// The mean as the decimal percentages give it: a binary sum lands just beside a half (7.1, 10.7
// and 10.7 sum to 28.4999…), which would round the wrong way, so the mean is snapped to 1e-9
// before it is rounded.
double meanPercentage(const QList<ResultSummary> &results) {
    if (results.isEmpty())
        return 0.0;
    double sum = 0;
    for (const ResultSummary &result : results)
        sum += result.percentage;
    return std::round(sum / double(results.size()) * 1e9) / 1e9;
}
} // namespace

ScoresTabState::ScoresTabState(QObject *parent)
    : QObject(parent) {
    // The demo text follows the session: a sign-in that ends the demo must hide it.
    if (Session *session = Session::instance())
        connect(session, &Session::changed, this, &ScoresTabState::changed);
    // The card shows the course the list shows.
    connect(this, &ScoresTabState::filterChanged, this,
            [this] { m_bank.setCourse(m_rows.course()); });
}

ScoresTabState::~ScoresTabState() = default;

bool ScoresTabState::isDemo() const {
    const Session *session = Session::instance();
    return session && session->isDemo();
}

void ScoresTabState::componentComplete() {
    if (m_started)
        return;
    // The page is taken before start(), because _reload() drops its outcome when m_page is not
    // shown.
    m_page = Navigator::pageBeingCreated();
    m_bank.setPage(m_page);
    start();
}

void ScoresTabState::start() {
    if (m_started)
        return;
    m_started = true;
    runDetached(_reload(), "loading the scores");
}

void ScoresTabState::reload() {
    // A refresh before the first load is ignored; start() will fetch the same data.
    if (m_started)
        runDetached(_reload(), "loading the scores");
}

QCoro::Task<QList<ResultSummary>> ScoresTabState::_load() {
    Session *session = Session::instance();
    if (session->isDemo())
        co_return QList<ResultSummary>();
    // All sites are asked at once; each task runs from the moment it is created.
    std::vector<QCoro::Task<QList<ResultSummary>>> pending;
    for (const qint64 siteId : session->siteIds())
        pending.push_back(session->api().results(siteId));
    QList<QList<ResultSummary>> perSite;
    // Awaiting in turn does not put the requests in sequence, as they are already running. If one
    // site fails, its exception leaves the loop and the whole load fails, so a partial history is
    // not shown as complete.
    for (auto &task : pending)
        perSite.append(co_await task);
    co_return _merge(std::move(perSite));
}

QList<ResultSummary> ScoresTabState::_merge(QList<QList<ResultSummary>> perSite) {
    QList<ResultSummary> joined;
    for (QList<ResultSummary> &site : perSite)
        joined.append(std::move(site));
    // The arguments are swapped in the comparison to put the newest first. Stability keeps results
    // of the same moment in site order, so they do not trade places between refreshes.
    std::stable_sort(joined.begin(), joined.end(),
                     [](const ResultSummary &a, const ResultSummary &b) {
                         return b.preciseDate() < a.preciseDate();
                     });
    return joined;
}

QCoro::Task<void> ScoresTabState::_reload() {
    QPointer self(this);
    // Each load takes its own number. If load 1 is still waiting when a refresh starts load 2,
    // load 1 finds 2 in m_loadGeneration on its return and leaves, and the loading flag stays with
    // load 2.
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    emit changed();
    std::optional<QList<ResultSummary>> results;
    std::exception_ptr error;
    try {
        results = co_await _load();
    } catch (...) {
        // The error is kept rather than handled here, so that a failure passes the same check
        // below as a success and an outdated one is not shown.
        error = std::current_exception();
    }
    // A newer load replaced this one, or the tab is no longer shown: its outcome is not wanted.
    if (!self || !m_page.isShown() || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    if (results) {
        m_results = std::move(*results);
        m_rows.setResults(m_results);
        m_bank.setHistory(m_results);
    } else {
        // m_results and the rows are left as they were, so a failed refresh shows its error beside
        // the earlier history.
        m_error = ::errorText(error);
    }
    emit changed();
    // setResults() can change the number of rows and clear the course, so empty and courseIndex
    // must be read again. The same signal passes the current course on to the bank card.
    emit filterChanged();
}

void ScoresTabState::openResult(int row) {
    if (row < 0 || row >= m_rows.rowCount())
        return;
    const QVariantMap properties{{QStringLiteral("userTestId"), m_rows.at(row).userTestId}};
    runDetached(Navigator::instance()->push(QStringLiteral("ResultScreen"), properties),
                "showing a result");
}

void ScoresTabState::deleteResult(int row) {
    if (row < 0 || row >= m_rows.rowCount())
        return;
    runDetached(_delete(m_rows.at(row), row), "deleting a result");
}

QCoro::Task<void> ScoresTabState::_delete(ResultSummary summary, int row) {
    QPointer self(this);
    const QString text = summary.productName.value_or(QString()) + QLatin1Char('\n') +
                         formatDate(summary.date) + QStringLiteral(" · ") +
                         percentText(summary.percentage);
    const bool yes = co_await Dialogs::instance()->confirm(
        QStringLiteral("Resultaat verwijderen?"), text, QStringLiteral("Annuleren"),
        QStringLiteral("Verwijderen"), Dialogs::Tone::Danger);
    // Signed out meanwhile: nothing of that account may be deleted any more.
    if (!self || !m_page.isShown() || !yes)
        co_return;
    try {
        co_await Session::instance()->api().deleteResult(summary.userTestId);
    } catch (...) {
        if (self && m_page.isShown())
            Toasts::instance()->showError(std::current_exception());
        co_return;
    }
    if (!self || !m_page.isShown())
        co_return;
    co_await _reload();
    if (self && m_page.isShown())
        emit deleted(row);
}

void ScoresTabState::setFilter(const QString &key) {
    if (key == m_filter || !filterKeys().contains(key))
        return;
    m_filter = key;
    // The key is held here and in the model; both are set before the signal, so filterIndex and
    // the rows agree when QML reads them.
    m_rows.setFilter(key);
    emit filterChanged();
}

int ScoresTabState::filterIndex() const {
    return int(filterKeys().indexOf(m_filter));
}

void ScoresTabState::setFilterIndex(int index) {
    if (index >= 0 && index < filterKeys().size())
        setFilter(filterKeys().at(index));
}

// With four exams of which three were passed the last tile reads "3 / 4"; without exams it reads
// "0 / 0". Exercises count towards the number made and the mean, but not towards this tile.
QVariantList ScoresTabState::tiles() const {
    qint64 exams = 0;
    qint64 passedExams = 0;
    for (const ResultSummary &result : m_results) {
        if (result.isExam()) {
            ++exams;
            passedExams += result.passed ? 1 : 0;
        }
    }
    const double average = meanPercentage(m_results);
    return {
        tile(QString::number(m_results.size()), QStringLiteral("Gemaakt"), QStringLiteral("ink")),
        tile(percentText(average), QStringLiteral("Gemiddelde score"), QStringLiteral("accent")),
        tile(QStringLiteral("%1 / %2").arg(passedExams).arg(exams),
             QStringLiteral("Examens voldoende"), QStringLiteral("success"))};
}
