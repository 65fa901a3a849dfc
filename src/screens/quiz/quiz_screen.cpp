#include "screens/quiz/quiz_screen.h"

#include "api/api_exception.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "base/detached.h"
#include "base/log.h"
#include "screens/quiz/hand_in_retry.h"
#include "state/session.h"

#include <QPointer>

#include <limits>

using namespace std::chrono;

static_assert(int(OptionState::Dimmed) == QuizScreenState::OptionDimmed);
static_assert(int(CellLook::Open) == QuizScreenState::CellOpen);

namespace {
// Digits of a numbered option wait this long for the next digit before they count.
constexpr int typedDigitsPause = 1000;
// A longer time limit than this is as good as none; beyond it the clock's nanoseconds would
// overflow when the deadline is built.
constexpr qint64 longestTimeLimit = 366LL * 24 * 3600;

QString orEmpty(const std::optional<QString> &text) {
    return text.value_or(QString());
}
} // namespace

QuizScreenState::QuizScreenState(QObject *parent)
    : QObject(parent)
    , m_options(m_run)
    , m_cells(m_run) {
    m_cells.setFlags(&m_flags);
    // Single shots, each armed for the moment the whole seconds left change (armTicker).
    m_ticker.setSingleShot(true);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &QuizScreenState::_tick);
    m_repeatTimer.setSingleShot(true);
    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_repeatTimer, &QTimer::timeout, this, &QuizScreenState::_repeatTick);
    m_typedTimeout.setSingleShot(true);
    m_typedTimeout.setInterval(typedDigitsPause);
    connect(&m_typedTimeout, &QTimer::timeout, this, &QuizScreenState::chooseTypedNumber);
}

QuizScreenState::~QuizScreenState() {
    m_ticker.stop();
}

QVariant QuizScreenState::test() const {
    return m_test ? QVariant::fromValue(*m_test) : QVariant();
}

void QuizScreenState::setTest(const QVariant &test) {
    if (m_started || !test.canConvert<StartedTest>())
        return;
    m_test = test.value<StartedTest>();
    emit changed();
}

QVariant QuizScreenState::questions() const {
    return QVariant::fromValue(m_inputQuestions);
}

void QuizScreenState::setQuestions(const QVariant &questions) {
    if (m_started)
        return;
    if (questions.canConvert<QList<Question>>()) {
        m_inputQuestions = questions.value<QList<Question>>();
    } else {
        // Handed through QML as a plain list of questions.
        m_inputQuestions.clear();
        for (const QVariant &item : questions.toList())
            if (item.canConvert<Question>())
                m_inputQuestions.append(item.value<Question>());
    }
    emit changed();
}

void QuizScreenState::setProductName(const QString &name) {
    if (name == m_productName)
        return;
    m_productName = name;
    emit changed();
}

void QuizScreenState::setBankRound(bool bankRound) {
    if (bankRound == m_bankRound)
        return;
    m_bankRound = bankRound;
    emit changed();
}

QString QuizScreenState::title() const {
    if (isRepractice() && m_bankRound)
        return QStringLiteral("Foutenbank");
    if (isRepractice())
        return QStringLiteral("Foute vragen oefenen");
    return m_test->isExam() ? QStringLiteral("Proefexamen") : QStringLiteral("Oefening");
}

QVariantMap QuizScreenState::currentQuestion() const {
    const Question &q = m_run.current();
    const QString feedback = orEmpty(q.feedback);
    return {{QStringLiteral("text"), q.text},
            {QStringLiteral("feedback"), feedback},
            {QStringLiteral("hasFeedback"), !feedback.trimmed().isEmpty()},
            {QStringLiteral("imageUrl"), orEmpty(q.imageUrl)},
            {QStringLiteral("mainSubjectName"), orEmpty(q.mainSubjectName)},
            {QStringLiteral("subjectName"), orEmpty(q.subjectName)}};
}

void QuizScreenState::componentComplete() {
    if (m_started)
        return;
    m_page = Navigator::pageBeingCreated();
    _start();
}

void QuizScreenState::_start() {
    if (m_started)
        return;
    m_started = true;
    m_run = QuizRun(m_test ? m_test->questions : m_inputQuestions, m_test && m_test->isExam());
    if (m_resume) {
        m_run.restore(m_resume->record.answers, m_resume->record.position);
        m_flags.setPositions(m_resume->record.flags);
    }
    m_flags.keepWithin(count());
    m_options.reload();
    m_cells.reload();
    const qint64 limit =
        m_test ? std::clamp<qint64>(m_test->maxTimeSeconds, 0, longestTimeLimit) : 0;
    const auto now = m_clock();
    if (m_resume && m_resume->record.deadlineMs) {
        // A kept attempt runs on to the deadline it had; time spent away counts. It never lies
        // further ahead than the limit allows.
        const qint64 nowMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
        const qint64 deadlineMs =
            std::clamp<qint64>(*m_resume->record.deadlineMs, 0, nowMs + limit * 1000);
        m_deadline = system_clock::time_point(milliseconds(deadlineMs));
        setRemaining(
            std::clamp<qint64>(duration_cast<seconds>(*m_deadline - now).count(), 0, limit));
        armTicker();
    } else if (limit > 0) {
        m_deadline = now + seconds(limit);
        setRemaining(limit);
        armTicker();
    }
    startKeeping();
    emit changed();
}

void QuizScreenState::redraw(bool questionChanged) {
    if (questionChanged) {
        m_turning = true;
        emit turningChanged();
        m_options.reload();
        m_turning = false;
        emit turningChanged();
    } else {
        m_options.refresh();
    }
    m_cells.refresh();
    keepChange();
    emit changed();
}

void QuizScreenState::setRemaining(qint64 seconds) {
    // The limit is bounded far below, but the time left must never wrap into a negative int.
    const int left = int(std::clamp<qint64>(seconds, 0, std::numeric_limits<int>::max()));
    if (left == m_remaining)
        return;
    m_remaining = left;
    emit remainingChanged();
}

void QuizScreenState::_choose(int option) {
    // A hand-in carries the choices as they were when it started; the options only look open.
    if (m_submitting || m_done)
        return;
    const auto &answers = m_run.current().answers;
    if (option < 0 || option >= answers.size())
        return;
    if (!m_run.choose(answers.at(option)))
        return;
    if (isRepractice())
        countForBank(m_run.current(), m_run.isCorrect(m_run.current()));
    redraw(false);
}

void QuizScreenState::countForBank(const Question &question, bool right) {
    Session *session = Session::instance();
    const std::optional<AttemptOwner> owner = session ? session->attemptOwner() : std::nullopt;
    if (!owner)
        return;
    // The bank is open once the scores tab or a round has opened it this run.
    const std::shared_ptr<KeptBank> bank = session->banks().find(*owner);
    if (bank && bank->answered(question.questionId, right))
        bank->save();
}

void QuizScreenState::_go(int index) {
    forgetTypedDigits();
    if (m_run.go(index))
        redraw(true);
}

void QuizScreenState::_firstOpen() {
    forgetTypedDigits();
    if (m_run.firstOpen())
        redraw(true);
}

bool QuizScreenState::_typed(const QString &text) {
    if (text.size() != 1)
        return false;
    const QChar key = text.at(0).toUpper();
    const int options = int(m_run.current().answers.size());
    if (key >= QLatin1Char('A') && key <= QLatin1Char('J')) {
        forgetTypedDigits();
        // Options are covered while the answers are handed in; typing must not reach them either.
        if (!m_submitting)
            _choose(key.unicode() - 'A');
        return true;
    }
    if (key < QLatin1Char('0') || key > QLatin1Char('9') || options <= 10)
        return false;
    if (m_typedDigits.isEmpty() && key == QLatin1Char('0'))
        return true;
    m_typedDigits.append(key);
    // Choose as soon as no further digit could name another option.
    if (m_typedDigits.toInt() * 10 > options)
        chooseTypedNumber();
    else
        m_typedTimeout.start();
    return true;
}

void QuizScreenState::forgetTypedDigits() {
    m_typedDigits.clear();
    m_typedTimeout.stop();
}

void QuizScreenState::chooseTypedNumber() {
    const int number = m_typedDigits.toInt();
    forgetTypedDigits();
    if (number >= 11 && !m_submitting)
        _choose(number - 1);
}

void QuizScreenState::finish() {
    // The finishing buttons are disabled during a hand-in; the keyboard keeps to that.
    if (m_submitting)
        return;
    runDetached(_finish(), "finishing the quiz");
}

void QuizScreenState::leave() {
    runDetached(_leave(), "leaving the quiz");
}

QCoro::Task<void> QuizScreenState::_finish() {
    const int open = m_run.openCount();
    if (open > 0) {
        QPointer<QuizScreenState> self(this);
        const bool yes = co_await Dialogs::instance()->confirm(
            QStringLiteral("Wacht!"), QuizRun::openQuestionsText(open),
            QStringLiteral("Nee, verder"), QStringLiteral("Ja, afronden"));
        if (!self || !m_page.isShown() || !yes)
            co_return;
    } else if (m_flags.any()) {
        QPointer<QuizScreenState> self(this);
        const bool handIn = co_await _askAboutFlagged();
        if (!self || !handIn)
            co_return;
    }
    co_await _submit();
}

QCoro::Task<void> QuizScreenState::_submit() {
    return _handIn(false);
}

QCoro::Task<void> QuizScreenState::_handIn(bool repetition) {
    if (m_submitting || m_done)
        co_return;
    QPointer<QuizScreenState> self(this);
    m_repeatTimer.stop();
    m_repeatDue.reset();

    if (!m_test) {
        // A re-practice round is scored here; nothing goes to the service.
        m_done = true;
        emit changed();
        const QStringList buttons{QStringLiteral("Terug")};
        co_await Dialogs::instance()->show(QStringLiteral("Klaar!"),
                                           QuizRun::scoreText(m_run.correctCount(), count()),
                                           buttons, 0);
        // Popping on behalf of a page that already left would close the page below it.
        if (self && m_page.isShown())
            Navigator::instance()->pop();
        co_return;
    }

    m_submitting = true;
    emit changed();
    const StartedTest test = *m_test;
    const auto answers = m_run.answers();
    // Held here: the attempt is dropped once the service has it, also when the quiz has gone
    // meanwhile (a sign-out during the hand-in).
    const std::shared_ptr<KeptAttempt> kept = m_kept;
    std::exception_ptr failure;
    std::optional<ResultDetail> detail;
    try {
        detail = co_await Session::instance()->api().submit(test, answers);
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<QString> failureCode;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const ApiException &e) {
            failureCode = e.code();
        } catch (...) {
        }
    }
    // The service will never take an attempt it answers "time_up" or "invalid_attempt" for
    // (an exam past its time, an attempt older than the service keeps them): it is not offered
    // again either.
    const bool refusedForGood =
        failureCode == QLatin1String("time_up") || failureCode == QLatin1String("invalid_attempt");
    if (kept && (detail || failureCode == QLatin1String("already_submitted") || refusedForGood))
        if (Session *session = Session::instance())
            session->attempts().drop(*kept);
    // Replacing or clearing the stack for a page that already left would act on another page.
    if (!self || !m_page.isShown())
        co_return;

    if (detail) {
        m_done = true;
        m_ticker.stop();
        emit changed();
        const QVariantMap properties{{QStringLiteral("detail"), QVariant::fromValue(*detail)}};
        Navigator::instance()->replaceTop(QStringLiteral("ResultScreen"), properties);
        co_return;
    }

    if (failureCode == QLatin1String("already_submitted")) {
        // The service holds these answers already: the session is over, the result is in the
        // history. The busy flag stays so nothing can hand in again on the way out.
        m_done = true;
        m_ticker.stop();
        emit changed();
        Toasts::instance()->show(
            QStringLiteral("Je antwoorden waren al ingeleverd. Je vindt je uitslag bij Scores."),
            4000);
        Navigator::instance()->popToFirst();
        co_return;
    }
    if (kept && refusedForGood) {
        // A kept attempt the service will never take: it has gone, and the student is back home
        // with the reason.
        m_done = true;
        emit changed();
        Toasts::instance()->showError(failure);
        Navigator::instance()->pop();
        co_return;
    }
    m_submitting = false;
    emit changed();
    // After time-up the student cannot hand in again in time: a passing failure is repeated by
    // itself, and only the repetitions keep quiet. A hand-in the student starts meanwhile says
    // how it failed.
    const bool repeat = m_timeUp && HandInRetry::worthRepeating(failure);
    if (!repetition || !repeat)
        Toasts::instance()->showError(failure);
    if (repeat)
        scheduleRepeat();
}

QCoro::Task<bool> QuizScreenState::_confirmQuit() {
    if (m_done || m_run.answeredCount() == 0)
        co_return true;
    co_return co_await Dialogs::instance()->confirm(
        QStringLiteral("Stoppen?"), QStringLiteral("Je antwoorden worden niet bewaard."),
        QStringLiteral("Doorgaan"), QStringLiteral("Stoppen"), Dialogs::Tone::Danger);
}

QCoro::Task<void> QuizScreenState::_leave() {
    // The answers are on their way: leaving now would drop the outcome, and "Stoppen?" over the
    // spinner could pop whatever the hand-in put on top.
    if (m_submitting)
        co_return;
    QPointer<QuizScreenState> self(this);
    const bool yes = co_await _confirmQuit();
    if (!self || !m_page.isShown() || !yes)
        co_return;
    m_done = true;
    // A deliberate stop drops the answers, kept ones included.
    dropKept();
    Navigator::instance()->pop();
}

void QuizScreenState::_tick() {
    // A tick that was already on its way when the hand-in went through changes nothing.
    if (!m_deadline || m_done)
        return;
    // A page on its way out hands nothing in.
    if (!m_page.isShown()) {
        m_ticker.stop();
        return;
    }
    // The deadline, not the tick count, decides the time left: a late tick must not move the end.
    const qint64 left = duration_cast<seconds>(*m_deadline - m_clock()).count();
    setRemaining(left);
    if (m_timeUp)
        return;
    if (left > 0) {
        armTicker();
        return;
    }
    m_timeUp = true;
    m_ticker.stop();
    Dialogs::instance()->closeAll();
    Toasts::instance()->show(QStringLiteral("De tijd is om. Je examen wordt ingeleverd."), 4000);
    runDetached(_submit(), "handing in");
}

void QuizScreenState::armTicker() {
    if (!m_deadline)
        return;
    // Aligned to the deadline's own sub-second phase, not to when the quiz happened to start.
    m_ticker.start(untilNextWholeSecond(*m_deadline - m_clock()));
}

void QuizScreenState::scheduleRepeat() {
    m_repeatDue = m_clock() + HandInRetry::delayBefore(m_handInRepeats);
    m_repeatTimer.start(duration_cast<milliseconds>(*m_repeatDue - m_clock()));
}

void QuizScreenState::_repeatTick() {
    if (!m_repeatDue || m_done || m_submitting)
        return;
    // The clock decides, not the timer: a timer that woke early waits for the rest.
    const auto now = m_clock();
    if (now < *m_repeatDue) {
        m_repeatTimer.start(ceil<milliseconds>(*m_repeatDue - now));
        return;
    }
    m_repeatDue.reset();
    ++m_handInRepeats;
    qCDebug(lcQuiz) << "hand-in repeated after time-up:" << m_handInRepeats;
    runDetached(_handIn(true), "repeat a hand-in after time-up");
}
