/*
 * Turns one test result into the texts, tiles and subject rows of a page. start() runs once and
 * either takes the detail set beforehand or fetches one by id; both paths end in setLoaded(),
 * which derives the sorted subjects and the weakest one that the getters read. Inputs must be set
 * before the start, since the setters do nothing afterwards. A coroutine that uses members after a
 * wait first checks that the object still exists and that its page is shown. _redo() fetches the
 * questions to practise again, puts them in the mistakes bank and then pushes a quiz round.
 */
#include "screens/results/result_screen.h"

#include "app/error_text.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "base/detached.h"
#include "screens/results/percent_text.h"
#include "state/session.h"
#include "widgets/format.h"

#include <algorithm>

namespace {
QVariantMap tile(const QString &value, const QString &label, const QString &tone) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), label},
            {QStringLiteral("tone"), tone}};
}

QString countText(const SubjectResult &subject) {
    return QStringLiteral("%1/%2").arg(subject.correct).arg(subject.total);
}
} // namespace

ResultScreenState::ResultScreenState(QObject *parent)
    : QObject(parent) {}

ResultScreenState::~ResultScreenState() = default;

QVariant ResultScreenState::detail() const {
    // Gives back only what was handed in; a result fetched by id does not appear here.
    return m_given ? QVariant::fromValue(*m_given) : QVariant();
}

void ResultScreenState::setDetail(const QVariant &detail) {
    if (m_started)
        return;
    // A value of another type clears the given detail, so start() falls back to the request by id.
    if (detail.canConvert<ResultDetail>())
        m_given = detail.value<ResultDetail>();
    else
        m_given.reset();
    emit changed();
}

void ResultScreenState::setUserTestId(qint64 id) {
    if (m_started || m_userTestId == id)
        return;
    m_userTestId = id;
    emit changed();
}

void ResultScreenState::componentComplete() {
    if (m_started)
        return;
    // Taken before start(), because _load() asks this handle after its wait whether the page is
    // still shown.
    m_page = Navigator::pageBeingCreated();
    start();
}

void ResultScreenState::start() {
    if (m_started)
        return;
    m_started = true;
    if (m_given)
        setLoaded(*m_given);
    else
        runDetached(_load(), "loading the result");
}

void ResultScreenState::retry() {
    // Only a failed load passes: a loaded result stays as it is, and a running request is not
    // doubled.
    if (!m_started || m_loaded || m_loading)
        return;
    runDetached(_load(), "loading the result");
}

QCoro::Task<void> ResultScreenState::_load() {
    QPointer self(this);
    // Each load takes the next number. If a second load starts while the first waits, the first
    // finds 2 where it holds 1 and drops its outcome.
    const quint64 generation = ++m_loadGeneration;
    const qint64 id = m_userTestId;
    m_loading = true;
    m_error.reset();
    emit changed();
    std::optional<ResultDetail> detail;
    std::exception_ptr error;
    // The outcome is kept in locals, so that success and failure both pass the one check below
    // before any member changes.
    try {
        detail = co_await Session::instance()->api().result(id);
    } catch (...) {
        error = std::current_exception();
    }
    // The order matters: self is tested first, since m_page and m_loadGeneration may only be read
    // while the object lives.
    if (!self || !m_page.isShown() || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    if (detail)
        setLoaded(std::move(*detail));
    else {
        // The :: is needed, as the member errorText() hides the free function of that name.
        m_error = ::errorText(error);
        emit changed();
    }
}

// The subjects are read before detail is moved from, and the weakest is sought in the list just
// sorted. The signal comes last, so a binding that reads several properties sees one consistent
// result.
void ResultScreenState::setLoaded(ResultDetail detail) {
    m_sorted = sortedSubjects(detail.mainSubjects);
    m_weakest = weakestSubject(m_sorted);
    m_loaded = std::move(detail);
    offerPractice();
    emit changed();
}

// Works on its own copy, so the list inside the loaded detail keeps the order it came in.
QList<SubjectResult> ResultScreenState::sortedSubjects(QList<SubjectResult> subjects) {
    std::stable_sort(
        subjects.begin(), subjects.end(),
        [](const SubjectResult &a, const SubjectResult &b) { return a.percentage < b.percentage; });
    return subjects;
}

// Subjects without questions are passed over, as they have nothing to practise. With 0/0 at 0%,
// 3/5 at 60% and 5/5 at 100%, the answer is 3/5. Nothing is returned when every subject is either
// empty or fully right, and then the page has no hint.
std::optional<SubjectResult> ResultScreenState::weakestSubject(const QList<SubjectResult> &sorted) {
    for (const SubjectResult &subject : sorted) {
        if (subject.total > 0 && subject.correct < subject.total)
            return subject;
    }
    return std::nullopt;
}

QString ResultScreenState::title() const {
    if (!m_loaded)
        return {};
    return m_loaded->isExam() ? QStringLiteral("Proefexamen") : QStringLiteral("Oefening");
}

QString ResultScreenState::subtitle() const {
    if (!m_loaded)
        return {};
    return formatDate(m_loaded->date) + QStringLiteral(" · ") +
           m_loaded->productName.value_or(QString());
}

double ResultScreenState::percentage() const {
    return m_loaded ? m_loaded->percentage : 0.0;
}

bool ResultScreenState::passed() const {
    return m_loaded && m_loaded->passed;
}

QString ResultScreenState::scoreLine() const {
    if (!m_loaded)
        return {};
    return QStringLiteral("%1 van de %2 goed").arg(m_loaded->correct).arg(m_loaded->total);
}

QString ResultScreenState::sentence() const {
    if (!m_loaded)
        return {};
    if (m_loaded->correct == m_loaded->total)
        return QStringLiteral("Alles goed, knap gedaan!");
    // Unanswered questions count as wrong: the service only reports what was right.
    const qint64 wrong = m_loaded->total - m_loaded->correct;
    // With 19 of 20 right, wrong is 1 and the noun is "vraag"; with 18 of 20 it is 2 and "vragen".
    const QString noun = wrong == 1 ? QStringLiteral("vraag") : QStringLiteral("vragen");
    return QStringLiteral("Je had %1 %2 fout. Oefen ze meteen opnieuw.").arg(wrong).arg(noun);
}

bool ResultScreenState::canRedo() const {
    return m_loaded && m_loaded->correct < m_loaded->total;
}

QVariantList ResultScreenState::tiles() const {
    if (!m_loaded)
        return {};
    // A negative duration from the service counts as none, for the total and the average alike.
    const qint64 seconds = std::max<qint64>(m_loaded->durationSeconds.value_or(0), 0);
    // Whole seconds, rounded down: 100 seconds over 40 questions gives 2. A test without questions
    // gives 0 instead of a division by zero.
    const qint64 perQuestion = m_loaded->total > 0 ? seconds / m_loaded->total : 0;
    return {
        tile(QString::number(m_loaded->correct), QStringLiteral("Goed"), QStringLiteral("success")),
        tile(QString::number(m_loaded->total - m_loaded->correct), QStringLiteral("Fout"),
             QStringLiteral("danger")),
        tile(formatDuration(seconds), QStringLiteral("Tijd · %1s per vraag").arg(perQuestion),
             QStringLiteral("ink"))};
}

// Only the main subjects are sorted; the children keep the order they came in. A subject with 5 of
// 8 right and a percentage of 62.5 reads "5/8 · 63%". Before a result is loaded the list is empty.
QVariantList ResultScreenState::subjects() const {
    QVariantList result;
    for (const SubjectResult &subject : m_sorted) {
        QVariantList children;
        for (const SubjectResult &child : subject.subjects) {
            children.append(QVariantMap{{QStringLiteral("name"), child.name.value_or(QString())},
                                        {QStringLiteral("countText"), countText(child)},
                                        {QStringLiteral("correct"), child.correct},
                                        {QStringLiteral("total"), child.total}});
        }
        result.append(
            QVariantMap{{QStringLiteral("name"), subject.name.value_or(QString())},
                        {QStringLiteral("scoreText"), countText(subject) + QStringLiteral(" · ") +
                                                          percentText(subject.percentage)},
                        {QStringLiteral("passed"), subject.passed},
                        {QStringLiteral("correct"), subject.correct},
                        {QStringLiteral("total"), subject.total},
                        {QStringLiteral("subjects"), children}});
    }
    return result;
}

// Joined from the same two parts that are also offered separately, so the whole sentence and its
// pieces cannot differ.
QString ResultScreenState::hint() const {
    if (!m_weakest)
        return {};
    return QStringLiteral("Je grootste winst zit bij ") + hintName() + hintRest();
}

QString ResultScreenState::hintName() const {
    return m_weakest ? m_weakest->name.value_or(QString()) : QString();
}

QString ResultScreenState::hintRest() const {
    if (!m_weakest)
        return {};
    return QStringLiteral(": daar had je %1 van de %2 goed.")
        .arg(m_weakest->correct)
        .arg(m_weakest->total);
}

void ResultScreenState::redo() {
    runDetached(_redo(), "practising the wrong answers");
}

QCoro::Task<void> ResultScreenState::_redo() {
    // canRedo() is not asked here: a result without wrong answers is handled further down, by the
    // empty list. A second call during a round ends at once.
    if (m_redoing || !m_loaded)
        co_return;
    QPointer self(this);
    m_redoing = true;
    emit redoingChanged();
    // Copied before the first wait, so that the rest does not depend on m_loaded.
    const qint64 id = m_loaded->userTestId;
    const QString productName = m_loaded->productName.value_or(QString());
    try {
        const QList<Question> questions = co_await Session::instance()->api().redo(id);
        // A page that has left the stack opens no round over whatever is shown now.
        if (!self || !m_page.isShown())
            co_return;
        // Inside the try, so a failure to store the questions is shown as an error and no round
        // opens.
        co_await _keepInBank(questions);
        if (!self || !m_page.isShown())
            co_return;
        if (questions.isEmpty()) {
            Toasts::instance()->show(
                QStringLiteral("Je had alles goed. Er is niets om opnieuw te oefenen."), 4000);
        } else {
            const QVariantMap properties{
                {QStringLiteral("test"), QVariant()},
                {QStringLiteral("questions"), QVariant::fromValue(questions)},
                {QStringLiteral("productName"), productName}};
            // Held busy until the round is over, so a second round cannot start beneath it.
            co_await Navigator::instance()->push(QStringLiteral("QuizScreen"), properties);
            if (!self || !m_page.isShown())
                co_return;
        }
    } catch (...) {
        // current_exception() is only set inside the handler, so the toast is shown here and not
        // after it.
        if (self && m_page.isShown())
            Toasts::instance()->showError(std::current_exception());
    }
    // Reached after a finished round, after the "alles goed" message and after an error alike, so
    // each of them makes the action available again.
    if (!self || !m_page.isShown())
        co_return;
    m_redoing = false;
    emit redoingChanged();
}

QCoro::Task<void> ResultScreenState::_keepInBank(QList<Question> questions) {
    // The round counts in the mistakes bank as a bank round does: the result's questions are
    // in it before the first answer, read from this redo rather than asked for again.
    Session *session = Session::instance();
    const std::optional<AttemptOwner> owner = session->attemptOwner();
    if (!owner || !m_loaded)
        co_return;
    // Copied before the wait. After it no member is read, so this coroutine can finish even when
    // the page has gone.
    const ResultSummary result = *m_loaded;
    const std::shared_ptr<KeptBank> bank = co_await session->banks().open(*owner);
    // open() may yield no bank, and then the round goes on without one. A result the bank has
    // already read is not added again, so repeating the redo does not enter it twice.
    if (bank && !bank->bank().hasRead(result.userTestId)) {
        bank->addResult(result, questions);
        bank->save();
    }
}

void ResultScreenState::openReview() {
    if (!m_loaded)
        return;
    // The review gets its own copy of the detail, from which it takes the test id and the score.
    const QVariantMap properties{{QStringLiteral("detail"), QVariant::fromValue(*m_loaded)}};
    runDetached(Navigator::instance()->push(QStringLiteral("ReviewScreen"), properties),
                "showing the review");
}

void ResultScreenState::back() {
    Navigator::instance()->pop();
}

SubjectPractice *ResultScreenState::practice() {
    // Made on demand: a state that only practises the wrong answers again never reads the
    // product's tree.
    if (!m_practice) {
        // Owned by this object as its Qt parent, so it is deleted along with it.
        m_practice = new SubjectPractice(this);
        // Covers a result that was loaded before the first request for this object; setLoaded()
        // covers the other order.
        offerPractice();
    }
    return m_practice;
}

// Does nothing until both the object and a result exist, so either may come first. The weakest
// subject may be absent and is passed on as such.
void ResultScreenState::offerPractice() {
    if (m_practice && m_loaded)
        m_practice->offer(m_loaded->productId, m_weakest);
}
