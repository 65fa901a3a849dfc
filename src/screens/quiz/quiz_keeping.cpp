// The quiz and its kept attempt: starting to keep a started test, writing every change, dropping
// it when the attempt ends, and what closing the window means with and without a kept attempt.

#include "screens/quiz/quiz_screen.h"

#include "app/toasts.h"
#include "base/detached.h"
#include "state/session.h"

#include <QPointer>

using namespace std::chrono;

QVariant QuizScreenState::resume() const {
    return m_resume ? QVariant::fromValue(*m_resume) : QVariant();
}

void QuizScreenState::setResume(const QVariant &resume) {
    if (m_started || !resume.canConvert<OpenedAttempt>())
        return;
    m_resume = resume.value<OpenedAttempt>();
    emit changed();
}

void QuizScreenState::startKeeping() {
    Session *session = Session::instance();
    if (!m_test || !session)
        return;
    Attempts &attempts = session->attempts();
    if (m_resume) {
        m_kept = attempts.resume(*m_resume);
    } else if (const std::optional<AttemptOwner> owner = session->attemptOwner()) {
        std::optional<qint64> deadlineMs;
        if (m_deadline)
            deadlineMs = duration_cast<milliseconds>(m_deadline->time_since_epoch()).count();
        m_kept = attempts.begin(*owner, *m_test, m_productName, deadlineMs);
    }
    // A demo keeps nothing.
    if (m_kept)
        m_kept->setOnFailure(this, [this] { keepingFailed(); });
}

void QuizScreenState::keepingFailed() {
    // From now on the window's close asks, as for an attempt nothing keeps.
    emit changed();
    if (m_done)
        return;
    if (Toasts *toasts = Toasts::instance())
        toasts->show(QStringLiteral("Je antwoorden kunnen op dit apparaat niet worden bewaard. "
                                    "Lever in voordat je het venster sluit."),
                     6000);
}

void QuizScreenState::keepChange() {
    if (m_kept)
        m_kept->update(m_run.chosen(), m_run.index(), m_flags.positions());
}

void QuizScreenState::dropKept() {
    if (!m_kept)
        return;
    if (Session *session = Session::instance())
        session->attempts().drop(*m_kept);
    else
        m_kept->markDropped();
}

bool QuizScreenState::asksBeforeClosing() const {
    // A kept attempt loses nothing when the window closes; it is offered again at the next start.
    // One whose keeping failed may have lost anything since.
    return !m_done && (!m_kept || m_kept->failed()) && m_run.answeredCount() > 0;
}

void QuizScreenState::_enter(bool autoRepeat) {
    if (m_run.index() + 1 < m_run.count())
        _go(m_run.index() + 1);
    else if (!autoRepeat)
        finish();
}

bool QuizScreenState::_windowClosing() {
    if (!asksBeforeClosing())
        return true;
    runDetached(_askBeforeClosing(), "ask before closing the window");
    return false;
}

QCoro::Task<void> QuizScreenState::_askBeforeClosing() {
    QPointer<QuizScreenState> self(this);
    const bool yes = co_await _confirmQuit();
    if (!self || !yes)
        co_return;
    m_done = true;
    emit changed();
    emit closeConfirmed();
}
