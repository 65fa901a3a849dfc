#pragma once

// The application's one piece of shared state: who is signed in (an account or a demo), the
// account's products, the site's branding and the messages of a failed automatic sign-in. Owns
// the ApiClient; keeps e-mail, password and token in the secure store; re-authenticates silently.
// Every change that screens must see ends with changed().

#include "api/api_client.h"
#include "api/models.h"
#include "journal/attempts.h"
#include "journal/banks.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;
class SecureStore;

class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString email READ emailText NOTIFY changed)
    Q_PROPERTY(QString autoLoginError READ autoLoginErrorText NOTIFY changed)
    Q_PROPERTY(QString autoLoginErrorCode READ autoLoginErrorCodeText NOTIFY changed)
    Q_PROPERTY(QString heroImageUrl READ heroImageUrl NOTIFY changed)

public:
    // store: the secure store (the OS store in the app, an in-memory one in tests).
    Session(std::unique_ptr<SecureStore> store, QString baseUrl, QObject *parent = nullptr);
    ~Session() override;

    static Session *instance();
    static Session *create(QQmlEngine *, QJSEngine *);

    ApiClient &api() { return *m_api; }
    // The unfinished attempts kept for the accounts of this device.
    Attempts &attempts() { return *m_attempts; }
    // The mistakes banks of the accounts of this device, beside their attempts.
    Banks &banks() { return *m_banks; }
    // Whose attempts are kept now: a signed-in account (not a demo) whose e-mail is known.
    std::optional<AttemptOwner> attemptOwner() const;

    bool loading() const { return m_loading; }
    bool isDemo() const { return m_isDemo; }
    const std::optional<AppUser> &user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    const QList<Product> &products() const { return m_products; }
    const std::optional<QString> &email() const { return m_email; }
    const std::optional<QString> &autoLoginError() const { return m_autoLoginError; }
    const std::optional<QString> &autoLoginErrorCode() const { return m_autoLoginErrorCode; }
    const std::optional<SiteInfo> &site() const { return m_site; }
    // The distinct siteIds of the products, in order of first occurrence.
    QList<qint64> siteIds() const;

    QString displayName() const;
    QString emailText() const { return m_email.value_or(QString()); }
    QString autoLoginErrorText() const { return m_autoLoginError.value_or(QString()); }
    QString autoLoginErrorCodeText() const { return m_autoLoginErrorCode.value_or(QString()); }
    QString heroImageUrl() const;

    // Run at the end of every sign-out; start-up installs one that closes every dialog and
    // empties the navigation stack.
    void setOnSignedOut(std::function<void()> callback) { m_onSignedOut = std::move(callback); }

    // Ends with loading false whatever happens: an owed deletion is retried first, then the
    // stored token or the stored credentials sign in.
    QCoro::Task<void> restore();
    QCoro::Task<void> login(QString email, QString password);
    QCoro::Task<void> startDemo();
    QCoro::Task<void> logout();
    QCoro::Task<bool> retryAutoLogin();

signals:
    void changed();
    // A sign-out could not delete every stored sign-in item. It went ahead all the same; the
    // store owes the deletions and the next start retries them before it reads anything.
    void credentialsNotRemoved();

private:
    QCoro::Task<void> _restore();
    // Signs in with the stored credentials (those the start read, while it runs).
    QCoro::Task<bool> _autoLogin();
    // Signs in with stored credentials already read; false without both.
    QCoro::Task<bool> _signIn(std::optional<QString> email, std::optional<QString> password);
    QCoro::Task<bool> _reauthenticate();
    // removedSoFar: whether the deletions made before it (by logout) all went through.
    QCoro::Task<void> _signOut(bool removedSoFar = true);
    QCoro::Task<void> _apply(TokenResponse response);
    void _set(AppUser user, QList<Product> products, bool isDemo);
    QCoro::Task<void> _storeToken(QString token);
    QCoro::Task<void> _remember(QString email, QString password);
    QCoro::Task<std::optional<QString>> _read(QString key);
    QCoro::Task<void> _loadSite();
    // Replaces the stored token with a fresh one; failures leave the old token in use.
    QCoro::Task<void> _refreshInBackground();

    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<SecureStore> m_storage;
    std::unique_ptr<Attempts> m_attempts;
    std::unique_ptr<Banks> m_banks;
    bool m_loading = true;
    bool m_isDemo = false;
    std::optional<AppUser> m_user;
    QList<Product> m_products;
    std::optional<QString> m_email;
    std::optional<QString> m_autoLoginError;
    std::optional<QString> m_autoLoginErrorCode;
    std::optional<SiteInfo> m_site;
    std::function<void()> m_onSignedOut;
    // The stored e-mail and password as the start read them, until the start ends: signing in
    // with them during the start reads nothing again.
    struct Credentials {
        std::optional<QString> email;
        std::optional<QString> password;
    };
    std::optional<Credentials> m_startCredentials;
};
