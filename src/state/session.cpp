#include "state/session.h"

#include "base/detached.h"
#include "base/log.h"
#include "brand/brand.h"
#include "state/secure_store.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSet>

namespace {
Session *s_instance = nullptr;

const QString kEmail = QStringLiteral("vt_email");
const QString kPassword = QStringLiteral("vt_password");
const QString kToken = QStringLiteral("vt_token");

// What kind of failure it was, for the log: a service error's code, never its message (an
// unknown code's message is the service's own text).
QString failureKind(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.code();
    } catch (const ParseError &) {
        return QStringLiteral("unreadable answer");
    } catch (...) {
    }
    return QStringLiteral("unexpected error");
}
} // namespace

Session::Session(std::unique_ptr<SecureStore> store, QString baseUrl, QObject *parent)
    : QObject(parent)
    , m_api(std::make_unique<ApiClient>(std::move(baseUrl), Brand::current().siteCode))
    , m_storage(std::move(store))
    , m_attempts(std::make_unique<Attempts>(*m_storage))
    , m_banks(std::make_unique<Banks>(*m_storage)) {
    m_api->setOnUnauthorized([this] { return _reauthenticate(); });
    s_instance = this;
}

Session::~Session() {
    if (s_instance == this)
        s_instance = nullptr;
}

Session *Session::instance() {
    return s_instance;
}

Session *Session::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}

QList<qint64> Session::siteIds() const {
    QList<qint64> ids;
    for (const Product &product : m_products) {
        if (!ids.contains(product.siteId))
            ids.append(product.siteId);
    }
    return ids;
}

std::optional<AttemptOwner> Session::attemptOwner() const {
    if (!m_user || m_isDemo || !m_email || m_email->trimmed().isEmpty())
        return std::nullopt;
    return AttemptOwner{Brand::current().siteCode, AttemptOwner::accountOf(*m_email)};
}

QString Session::displayName() const {
    return m_user ? m_user->displayName() : QString();
}

QString Session::heroImageUrl() const {
    return m_site && m_site->heroImageUrl ? *m_site->heroImageUrl : QString();
}

QCoro::Task<void> Session::restore() {
    QPointer<Session> self(this);
    try {
        co_await _restore();
    } catch (...) {
        // Nothing may keep the splash up for ever: whatever failed, the login page takes over.
        qCWarning(lcSession) << "restoring the session failed:"
                             << failureKind(std::current_exception());
    }
    if (!self)
        co_return;
    m_startCredentials.reset();
    m_loading = false;
    qCDebug(lcSession) << "restored:"
                       << (m_user ? (m_isDemo ? "demo" : "signed in") : "signed out");
    emit changed();
}

QCoro::Task<void> Session::_restore() {
    QPointer<Session> self(this);
    runDetached(_loadSite(), "loading the site's branding");

    // A sign-out that the store could not carry out is finished first: nothing it should have
    // deleted may sign anybody in.
    const bool settled = co_await m_storage->retryRemovals();
    if (!self)
        co_return;
    if (!settled)
        qCDebug(lcSession) << "owed deletions still refused; those items count as missing";

    // Everything the start may need, asked for at once: none of the reads waits for the answer
    // to the one before. The password is only used when the token does not sign in.
    auto emailRead = _read(kEmail);
    auto tokenRead = _read(kToken);
    auto passwordRead = _read(kPassword);
    std::optional<QString> email = co_await std::move(emailRead);
    const std::optional<QString> token = co_await std::move(tokenRead);
    std::optional<QString> password = co_await std::move(passwordRead);
    if (!self)
        co_return;
    m_email = email;
    // A rejected token re-authenticates with these, without reading them again.
    m_startCredentials = Credentials{std::move(email), std::move(password)};

    if (token) {
        m_api->setAccessToken(*token);
        std::optional<MeResponse> profile;
        try {
            profile = co_await m_api->me();
        } catch (...) {
            // A service error and an unreadable profile alike: fall back to the stored
            // credentials below.
            qCDebug(lcSession) << "stored token gave no profile:"
                               << failureKind(std::current_exception());
        }
        if (!self)
            co_return;
        if (profile && m_api->accessToken()) {
            _set(profile->user, profile->products, profile->isDemo);
            if (!profile->isDemo)
                runDetached(_refreshInBackground(), "refreshing the token");
            co_return;
        }
    }

    if (!m_user)
        co_await _autoLogin();
}

QCoro::Task<void> Session::_refreshInBackground() {
    QPointer<Session> self(this);
    const std::optional<QString> used = m_api->accessToken();
    std::optional<TokenResponse> response;
    try {
        response = co_await m_api->refresh();
    } catch (...) {
        qCDebug(lcSession) << "token refresh failed:" << failureKind(std::current_exception());
        co_return; // the old token stays in use
    }
    // Stored only while the session still runs on the token that was refreshed: after a
    // sign-out or a re-authentication in the meantime the answer is stale.
    if (!self || !response || m_api->accessToken() != used)
        co_return;
    // An answer without a token must not replace one that works.
    if (response->accessToken.isEmpty()) {
        qCDebug(lcSession) << "token refresh answered without a token; keeping the old one";
        co_return;
    }
    qCDebug(lcSession) << "token refreshed";
    co_await _storeToken(response->accessToken);
}

QCoro::Task<void> Session::_loadSite() {
    QPointer<Session> self(this);
    std::optional<SiteInfo> site;
    try {
        site = co_await m_api->site();
    } catch (...) {
        qCDebug(lcSession) << "no site branding:" << failureKind(std::current_exception());
        co_return; // no site picture then
    }
    if (!self)
        co_return;
    m_site = std::move(site);
    emit changed();
}

QCoro::Task<void> Session::login(QString email, QString password) {
    QPointer<Session> self(this);
    TokenResponse response = co_await m_api->login(email, password);
    if (!self)
        co_return;
    co_await _remember(email, password);
    if (!self)
        co_return;
    m_autoLoginError.reset();
    m_autoLoginErrorCode.reset();
    co_await _apply(std::move(response));
}

QCoro::Task<void> Session::startDemo() {
    QPointer<Session> self(this);
    TokenResponse response = co_await m_api->demo();
    if (!self)
        co_return;
    co_await _apply(std::move(response));
}

QCoro::Task<void> Session::logout() {
    QPointer<Session> self(this);
    qCDebug(lcSession) << "signing out of" << (m_isDemo ? "a demo" : "an account");
    // The student asked to leave: a deletion the store refuses does not stop the sign-out. The
    // store owes it from then on, and the student is told.
    bool removed = co_await m_storage->remove(kPassword);
    if (!self)
        co_return;
    if (!m_isDemo) {
        removed = co_await m_storage->remove(kEmail) && removed;
        if (!self)
            co_return;
        m_email.reset();
    }
    co_await _signOut(removed);
}

QCoro::Task<bool> Session::retryAutoLogin() {
    QPointer<Session> self(this);
    const bool ok = co_await _autoLogin();
    if (self)
        emit changed();
    co_return ok;
}

QCoro::Task<bool> Session::_autoLogin() {
    if (m_startCredentials)
        co_return co_await _signIn(m_startCredentials->email, m_startCredentials->password);
    QPointer<Session> self(this);
    auto emailRead = _read(kEmail);
    auto passwordRead = _read(kPassword);
    std::optional<QString> email = co_await std::move(emailRead);
    std::optional<QString> password = co_await std::move(passwordRead);
    if (!self)
        co_return false;
    co_return co_await _signIn(std::move(email), std::move(password));
}

QCoro::Task<bool> Session::_signIn(std::optional<QString> email, std::optional<QString> password) {
    QPointer<Session> self(this);
    if (!email || !password) {
        qCDebug(lcSession) << "no stored credentials to sign in with";
        co_return false;
    }

    std::optional<TokenResponse> response;
    std::optional<ApiException> failure;
    try {
        response = co_await m_api->login(*email, *password);
    } catch (const ApiException &e) {
        failure = e;
    } catch (...) {
        // An answer that cannot be read says nothing about the credentials; it fails this
        // sign-in like any error that is not the service's own.
        qCDebug(lcSession) << "automatic sign-in got an unreadable answer:"
                           << failureKind(std::current_exception());
    }
    if (!self)
        co_return false;

    if (response) {
        co_await _apply(std::move(*response));
        if (!self)
            co_return false;
        m_autoLoginError.reset();
        m_autoLoginErrorCode.reset();
        qCDebug(lcSession) << "signed in automatically";
        co_return true;
    }

    if (!failure) {
        m_autoLoginErrorCode.reset();
        m_autoLoginError = QStringLiteral("Er ging iets mis.");
        co_return false;
    }
    qCDebug(lcSession) << "automatic sign-in failed:" << failure->code();
    m_autoLoginErrorCode = failure->code();
    if (failure->code() == QLatin1String("invalid_credentials")) {
        m_startCredentials.reset();
        co_await m_storage->remove(kPassword); // a refused deletion is owed: it reads as missing
        if (!self)
            co_return false;
        m_autoLoginError =
            QStringLiteral("Je wachtwoord is gewijzigd of niet meer geldig. Log opnieuw in.");
    } else if (failure->code() == QLatin1String("network")) {
        m_autoLoginError = QStringLiteral(
            "Geen verbinding met de server. Controleer je internet en probeer het opnieuw.");
    } else {
        m_autoLoginError = failure->message();
    }
    co_return false;
}

QCoro::Task<bool> Session::_reauthenticate() {
    QPointer<Session> self(this);
    qCDebug(lcSession) << "re-authenticating" << (m_isDemo ? "a demo" : "an account");
    if (m_isDemo) {
        bool ok = true;
        try {
            TokenResponse response = co_await m_api->demo();
            if (!self)
                co_return false;
            co_await _apply(std::move(response));
        } catch (...) {
            // Unreadable or refused alike: keeping the rejected token would only have every
            // later request sent with it again.
            qCDebug(lcSession) << "new demo failed:" << failureKind(std::current_exception());
            ok = false;
        }
        if (!self)
            co_return false;
        if (!ok)
            co_await _signOut();
        co_return ok;
    }
    if (co_await _autoLogin())
        co_return true;
    if (self)
        co_await _signOut();
    co_return false;
}

QCoro::Task<void> Session::_signOut(bool removedSoFar) {
    QPointer<Session> self(this);
    m_api->setAccessToken(std::nullopt);
    m_user.reset();
    m_products.clear();
    m_isDemo = false;
    const bool removed = co_await m_storage->remove(kToken) && removedSoFar;
    if (!self)
        co_return;
    qCDebug(lcSession) << "signed out" << (removed ? "" : "(stored items left owing a deletion)");
    emit changed();
    if (m_onSignedOut)
        m_onSignedOut();
    if (!removed)
        emit credentialsNotRemoved();
}

QCoro::Task<void> Session::_apply(TokenResponse response) {
    QPointer<Session> self(this);
    co_await _storeToken(response.accessToken);
    if (!self)
        co_return;
    _set(response.user, response.products, response.isDemo);
    emit changed();
}

void Session::_set(AppUser user, QList<Product> products, bool isDemo) {
    m_user = std::move(user);
    m_isDemo = isDemo;
    QList<Product> distinct;
    QSet<qint64> seen;
    for (Product &product : products) {
        if (seen.contains(product.productId))
            continue;
        seen.insert(product.productId);
        distinct.append(std::move(product));
    }
    m_products = std::move(distinct);
}

QCoro::Task<void> Session::_storeToken(QString token) {
    m_api->setAccessToken(token);
    co_await m_storage->write(kToken, token); // a refused write leaves the token in memory only
}

QCoro::Task<void> Session::_remember(QString email, QString password) {
    QPointer<Session> self(this);
    m_email = email;
    if (!co_await m_storage->write(kEmail, email) || !self)
        co_return;
    co_await m_storage->write(kPassword, password);
}

QCoro::Task<std::optional<QString>> Session::_read(QString key) {
    co_return co_await m_storage->read(key);
}
