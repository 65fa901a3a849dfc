/*
 * Runs sign-in, demo start and sign-out one at a time. Each public call must pass _begin(), which
 * takes the busy flag and clears the last error, and then starts a coroutine that nobody awaits.
 * The coroutine awaits the session, checks that this object still exists, and only then drops the
 * flag and emits changed().
 */
#include "app/root_placeholder_state.h"

#include "app/error_text.h"
#include "state/session.h"

#include <QPointer>

bool RootPlaceholderState::_begin() {
    if (m_busy || !Session::instance())
        return false;
    m_busy = true;
    m_errorText.clear();
    emit changed();
    return true;
}

void RootPlaceholderState::login(const QString &email, const QString &password) {
    if (_begin())
        _login(email, password);
}

void RootPlaceholderState::startDemo() {
    if (_begin())
        _startDemo();
}

void RootPlaceholderState::logout() {
    if (_begin())
        _logout();
}

// Taken by value because the coroutine can outlive the references that login() was called with.
QCoro::Task<void> RootPlaceholderState::_login(QString email, QString password) {
    QPointer<RootPlaceholderState> self(this);
    std::exception_ptr failure;
    try {
        co_await Session::instance()->login(email, password);
    } catch (...) {
        // Kept in a local so that no member is touched before the check on self below.
        failure = std::current_exception();
    }
    // A successful sign-in replaces this page, and with it this state.
    if (!self)
        co_return;
    m_busy = false;
    if (failure)
        m_errorText = ::errorText(failure);
    emit changed();
}

QCoro::Task<void> RootPlaceholderState::_startDemo() {
    QPointer<RootPlaceholderState> self(this);
    std::exception_ptr failure;
    try {
        co_await Session::instance()->startDemo();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure)
        m_errorText = ::errorText(failure);
    emit changed();
}

QCoro::Task<void> RootPlaceholderState::_logout() {
    QPointer<RootPlaceholderState> self(this);
    co_await Session::instance()->logout();
    if (!self)
        co_return;
    m_busy = false;
    emit changed();
}
