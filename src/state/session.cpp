#include "state/session.h"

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
} // namespace

Session::Session(std::unique_ptr<SecureStore> store, QString baseUrl, QObject *parent)
    : QObject(parent)
    , m_api(std::make_unique<ApiClient>(std::move(baseUrl), Brand::current().siteCode))
    , m_storage(std::move(store))
    , m_attempts(std::make_unique<Attempts>(*m_storage)) {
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
    _loadSite();

    m_email = co_await _read(kEmail);
    if (!self)
        co_return;
    const std::optional<QString> token = co_await _read(kToken);
    if (!self)
        co_return;

    if (token) {
        m_api->setAccessToken(*token);
        std::optional<MeResponse> profile;
        try {
            profile = co_await m_api->me();
        } catch (...) {
            // A service error and an unreadable profile alike: fall back to the stored
            // credentials below.
        }
        if (!self)
            co_return;
        if (profile && m_api->accessToken()) {
            _set(profile->user, profile->products, profile->isDemo);
            if (!profile->isDemo)
                _refreshInBackground();
            m_loading = false;
            emit changed();
            co_return;
        }
    }

    if (!m_user) {
        co_await _autoLogin();
        if (!self)
            co_return;
    }
    m_loading = false;
    emit changed();
}

QCoro::Task<void> Session::_refreshInBackground() {
    QPointer<Session> self(this);
    const std::optional<QString> used = m_api->accessToken();
    std::optional<TokenResponse> response;
    try {
        response = co_await m_api->refresh();
    } catch (...) {
        co_return; // the old token stays in use
    }
    // Stored only while the session still runs on the token that was refreshed: after a
    // sign-out or a re-authentication in the meantime the answer is stale.
    if (!self || !response || m_api->accessToken() != used)
        co_return;
    co_await _storeToken(response->accessToken);
}

QCoro::Task<void> Session::_loadSite() {
    QPointer<Session> self(this);
    std::optional<SiteInfo> site;
    try {
        site = co_await m_api->site();
    } catch (...) {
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
    // A deletion the store refuses must not keep anybody signed in; the sign-out goes on.
    co_await m_storage->remove(kPassword);
    if (!self)
        co_return;
    if (!m_isDemo) {
        co_await m_storage->remove(kEmail);
        if (!self)
            co_return;
        m_email.reset();
    }
    co_await _signOut();
}

QCoro::Task<bool> Session::retryAutoLogin() {
    QPointer<Session> self(this);
    const bool ok = co_await _autoLogin();
    if (self)
        emit changed();
    co_return ok;
}

QCoro::Task<bool> Session::_autoLogin() {
    QPointer<Session> self(this);
    const std::optional<QString> email = co_await _read(kEmail);
    if (!self)
        co_return false;
    const std::optional<QString> password = co_await _read(kPassword);
    if (!self || !email || !password)
        co_return false;

    std::optional<TokenResponse> response;
    std::optional<ApiException> failure;
    try {
        response = co_await m_api->login(*email, *password);
    } catch (const ApiException &e) {
        failure = e;
    }
    if (!self)
        co_return false;

    if (response) {
        co_await _apply(std::move(*response));
        if (!self)
            co_return false;
        m_autoLoginError.reset();
        m_autoLoginErrorCode.reset();
        co_return true;
    }

    m_autoLoginErrorCode = failure->code();
    if (failure->code() == QLatin1String("invalid_credentials")) {
        co_await m_storage->remove(kPassword);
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
    if (m_isDemo) {
        bool ok = true;
        try {
            TokenResponse response = co_await m_api->demo();
            if (!self)
                co_return false;
            co_await _apply(std::move(response));
        } catch (const ApiException &) {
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

QCoro::Task<void> Session::_signOut() {
    QPointer<Session> self(this);
    m_api->setAccessToken(std::nullopt);
    m_user.reset();
    m_products.clear();
    m_isDemo = false;
    co_await m_storage->remove(kToken);
    if (!self)
        co_return;
    emit changed();
    if (m_onSignedOut)
        m_onSignedOut();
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
