/*
 * Loads the answered questions of one test, counts the right ones and hands the list to the card
 * model, which does the filtering. start() needs a detail, as the request uses its test id. The
 * filter is held both here and in the model; both begin at "wrong" and change together in
 * setFilter().
 */
#include "screens/results/review_screen.h"

#include "app/error_text.h"
#include "app/navigator.h"
#include "base/detached.h"
#include "screens/results/review_rules.h"
#include "state/session.h"

#include <QPointer>

namespace {
// The order is shared with segments(): filterIndex() and setFilterIndex() translate between a key
// and its place here, so "right" is 1 in both.
const QStringList &filterKeys() {
    static const QStringList keys{QStringLiteral("wrong"), QStringLiteral("right"),
                                  QStringLiteral("all")};
    return keys;
}
} // namespace

ReviewScreenState::ReviewScreenState(QObject *parent)
    : QObject(parent) {}

ReviewScreenState::~ReviewScreenState() = default;

QVariant ReviewScreenState::detail() const {
    return m_detail ? QVariant::fromValue(*m_detail) : QVariant();
}

void ReviewScreenState::setDetail(const QVariant &detail) {
    if (m_started)
        return;
    if (detail.canConvert<ResultDetail>())
        m_detail = detail.value<ResultDetail>();
    else
        m_detail.reset();
    emit detailChanged();
}

QString ReviewScreenState::subtitle() const {
    if (!m_detail)
        return {};
    return QStringLiteral("%1 van de %2 goed").arg(m_detail->correct).arg(m_detail->total);
}

void ReviewScreenState::componentComplete() {
    if (m_started)
        return;
    m_page = Navigator::pageBeingCreated();
    start();
}

void ReviewScreenState::start() {
    // Without a detail this leaves m_started false, so a later call can still start the load.
    if (m_started || !m_detail)
        return;
    m_started = true;
    runDetached(_load(), "loading the review");
}

void ReviewScreenState::retry() {
    if (!m_started || m_ready || m_loading)
        return;
    runDetached(_load(), "loading the review");
}

void ReviewScreenState::back() {
    Navigator::instance()->pop();
}

QCoro::Task<void> ReviewScreenState::_load() {
    QPointer self(this);
    const quint64 generation = ++m_loadGeneration;
    const qint64 id = m_detail->userTestId;
    m_loading = true;
    m_error.reset();
    emit changed();
    std::optional<QList<Question>> questions;
    std::exception_ptr error;
    try {
        questions = co_await Session::instance()->api().review(id);
    } catch (...) {
        error = std::current_exception();
    }
    // Drops the outcome when the page has gone or a newer load has begun; self comes first because
    // the other two read members.
    if (!self || !m_page.isShown() || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    if (!questions) {
        m_error = ::errorText(error);
        emit changed();
        co_return;
    }
    // Both counts are taken before the list is moved into the model.
    m_allCount = int(questions->size());
    m_rightCount =
        int(std::count_if(questions->cbegin(), questions->cend(), &ReviewRules::_isRight));
    m_cards.setQuestions(std::move(*questions));
    m_ready = true;
    emit changed();
    // The filter itself is unchanged, but the property "empty" is announced by this signal and the
    // model has just been filled.
    emit filterChanged();
}

void ReviewScreenState::setFilter(const QString &key) {
    // Unknown keys stop here; the model would treat them as "wrong".
    if (key == m_filter || !filterKeys().contains(key))
        return;
    m_filter = key;
    m_cards.setFilter(key);
    emit filterChanged();
}

int ReviewScreenState::filterIndex() const {
    return int(filterKeys().indexOf(m_filter));
}

void ReviewScreenState::setFilterIndex(int index) {
    // An index outside the segments, such as -1 for no selection, leaves the filter as it is.
    if (index >= 0 && index < filterKeys().size())
        setFilter(filterKeys().at(index));
}

// With 20 questions of which 14 are right: "Fout (6)", "Goed (14)", "Alle (20)".
QStringList ReviewScreenState::segments() const {
    return {QStringLiteral("Fout (%1)").arg(wrongCount()),
            QStringLiteral("Goed (%1)").arg(m_rightCount),
            QStringLiteral("Alle (%1)").arg(m_allCount)};
}
