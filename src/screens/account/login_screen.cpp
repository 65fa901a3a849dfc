/*
 * Validates the form and runs the sign-in, demo and retry coroutines, each reporting through flags
 * and messages that the page binds to. An action raises its flag before its first wait, calls the
 * session, and touches its members afterwards only if the object lives and the page is still
 * shown. Exceptions are caught inside the coroutine and turned into text for the page. The error
 * code beside the text decides which extra button appears.
 */
#include "screens/account/login_screen.h"

#include "api/api_exception.h"
#include "app/error_text.h"
#include "base/detached.h"
#include "brand/brand.h"
#include "state/session.h"

#include <QPointer>

LoginScreenState::LoginScreenState(QObject *parent)
    : QObject(parent) {
    // The demo block and the retry button follow whether an address is remembered.
    if (auto *session = Session::instance())
        connect(session, &Session::changed, this, &LoginScreenState::changed);
}

void LoginScreenState::componentComplete() {
    m_page = Navigator::pageBeingCreated();
    if (auto *session = Session::instance()) {
        // Copied once: later session changes emit changed, but do not overwrite what the user has
        // typed or the error on show.
        m_email = session->emailText();
        m_error = session->autoLoginError();
        m_errorCode = session->autoLoginErrorCodeText();
    }
    // The page's bindings were evaluated before the component completed: redraw them.
    emit emailChanged();
    emit changed();
}

void LoginScreenState::setEmail(const QString &email) {
    // Writing the same text back emits nothing, so a two-way binding with the field settles.
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
}

void LoginScreenState::setShowPassword(bool show) {
    if (show == m_showPassword)
        return;
    m_showPassword = show;
    emit showPasswordChanged();
}

QString LoginScreenState::orderLabel() const {
    // A code alone is not enough: without an error text there is no box for the button to belong
    // to.
    if (errorText().isEmpty())
        return {};
    if (m_errorCode == QLatin1String("expired"))
        return QStringLiteral("Verlengen of opnieuw bestellen");
    if (m_errorCode == QLatin1String("no_products") ||
        m_errorCode == QLatin1String("no_account_for_site"))
        return QStringLiteral("Bestel %1").arg(Brand::current().name);
    return {};
}

bool LoginScreenState::showRetry() const {
    const auto *session = Session::instance();
    // Only a network failure can be retried as it is, and the retry needs a remembered address.
    return !errorText().isEmpty() && m_errorCode == QLatin1String("network") && session &&
           session->email().has_value();
}

bool LoginScreenState::showDemo() const {
    const auto *session = Session::instance();
    return !session || !session->email().has_value();
}

QString LoginScreenState::passwordToggleTooltip() const {
    return m_showPassword ? QStringLiteral("Verberg wachtwoord")
                          : QStringLiteral("Toon wachtwoord");
}

// The password is taken by value, so it lives in the coroutine's own frame and outlasts the
// argument given to login().
QCoro::Task<void> LoginScreenState::_login(QString password) {
    if (m_busy || m_demoBusy)
        co_return;

    // Checked on the text as typed; the trimming below is only for what is sent.
    m_emailError =
        m_email.contains(QLatin1Char('@')) ? QString() : QStringLiteral("Vul je e-mailadres in");
    // Both fields are checked before leaving, so both messages can appear at once. The password is
    // not trimmed: one of only spaces counts as filled in.
    m_passwordError = password.isEmpty() ? QStringLiteral("Vul je wachtwoord in") : QString();
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty()) {
        emit changed();
        emit fieldsRejected();
        co_return;
    }

    // Set before the first wait, so a second click meets the guard above. Old errors, the demo's
    // included, go at the same time.
    m_busy = true;
    m_error.reset();
    m_errorCode.clear();
    m_demoError.clear();
    emit changed();

    QPointer<LoginScreenState> self(this);
    std::exception_ptr failure;
    QString code;
    try {
        co_await Session::instance()->login(m_email.trimmed(), std::move(password));
    } catch (const ApiException &e) {
        // Only an ApiException carries a code. After other failures it stays empty, so the text
        // appears without an order or retry button.
        failure = std::current_exception();
        code = e.code();
    } catch (...) {
        failure = std::current_exception();
    }
    // The wait may outlive the object or its page, so no member may be used before this check.
    if (!self || !m_page.isShown())
        co_return;
    if (failure) {
        m_error = ::errorText(failure);
        m_errorCode = code;
    }
    m_busy = false;
    emit changed();
}

QCoro::Task<void> LoginScreenState::_demo() {
    if (m_busy || m_demoBusy)
        co_return;
    // Sign-in and demo each test both flags, so at most one of the two runs at a time.
    m_demoBusy = true;
    m_error.reset();
    m_errorCode.clear();
    m_demoError.clear();
    emit changed();

    QPointer<LoginScreenState> self(this);
    std::exception_ptr failure;
    try {
        co_await Session::instance()->startDemo();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_page.isShown())
        co_return;
    // Kept apart from m_error, so a failed demo start shows in its own place and brings up no
    // order or retry button.
    if (failure)
        m_demoError = ::errorText(failure);
    m_demoBusy = false;
    emit changed();
}

QCoro::Task<void> LoginScreenState::_retryAutoLogin() {
    if (m_retrying)
        co_return;
    // Unlike the other two actions, this leaves the old error on show while it runs.
    m_retrying = true;
    emit changed();

    QPointer<LoginScreenState> self(this);
    auto *session = Session::instance();
    try {
        co_await session->retryAutoLogin();
    } catch (...) {
        // Whatever went wrong, the box shows the automatic sign-in's error as it now stands.
    }
    if (!self || !m_page.isShown())
        co_return;
    m_retrying = false;
    // Read after success and failure alike, as the session holds the outcome of the attempt.
    m_error = session->autoLoginError();
    m_errorCode = session->autoLoginErrorCodeText();
    emit changed();
}

// A plain function for QML to call: it starts the coroutine and returns without waiting for the
// outcome, which arrives through changed.
void LoginScreenState::login(const QString &password) {
    runDetached(_login(password), "signing in");
}

void LoginScreenState::demo() {
    runDetached(_demo(), "starting a demo");
}

void LoginScreenState::retryAutoLogin() {
    runDetached(_retryAutoLogin(), "retrying the automatic sign-in");
}
