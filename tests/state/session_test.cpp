// The session against a course service on loopback with the in-memory store: start-up from
// every kind of stored state, sign-in, demo, sign-out and silent re-authentication.

#include "failure_code.h"
#include "fake_course_service.h"
#include "requests_settled.h"

#include "api/api_exception.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QtTest>

#include <qcorotask.h>

using Json = nlohmann::ordered_json;

namespace {
const QString kEmail = QStringLiteral("vt_email");
const QString kPassword = QStringLiteral("vt_password");
const QString kToken = QStringLiteral("vt_token");

Json product(qint64 productId, qint64 siteId) {
    return Json{{"productId", productId}, {"name", "Cursus"}, {"siteId", siteId}};
}

QList<qint64> productIds(const Session &session) {
    QList<qint64> ids;
    for (const Product &p : session.products())
        ids.append(p.productId);
    return ids;
}
} // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartWithEmptyStore();
    void startWithValidTokenRefreshesIt();
    void startWithRejectedTokenSignsInWithStoredCredentials();
    void startWithChangedPasswordShowsLogin();
    void unreadableProfileFallsBackToStoredCredentials();
    void startWithoutNetworkCanBeRetried();
    void failedLoginStoresNothing();
    void logout_data();
    void logout();
    void duplicateProductsAndSites();
    void rejectedDemoTokenContinuesAsNewDemo();
    void failedReauthenticationSignsOut();

private:
    // A session on the service, with the given store contents.
    void start(const QHash<QString, QString> &stored = {});

    std::unique_ptr<FakeCourseService> m_service;
    std::unique_ptr<Session> m_session;
    MemorySecureStore *m_store = nullptr;
    bool m_hookRan = false;
};

void SessionTest::init() {
    m_service = std::make_unique<FakeCourseService>();
    m_hookRan = false;
}

void SessionTest::cleanup() {
    if (m_session)
        requestsSettled(*m_session);
    m_session.reset();
    m_service.reset();
}

void SessionTest::start(const QHash<QString, QString> &stored) {
    auto store = std::make_unique<MemorySecureStore>();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        store->set(it.key(), it.value());
    m_store = store.get();
    m_session = std::make_unique<Session>(std::move(store), m_service->origin());
    m_session->setOnSignedOut([this] { m_hookRan = true; });
}

void SessionTest::firstStartWithEmptyStore() {
    start();
    QVERIFY(m_session->loading());
    runTask(m_session->restore());

    QVERIFY(!m_session->loading());
    QVERIFY(!m_session->signedIn());
    QCOMPARE(m_session->email(), std::nullopt);
    QCOMPARE(m_session->autoLoginError(), std::nullopt);
    QVERIFY(!m_service->asked("POST", "/api/auth/login"));
    QVERIFY(!m_service->asked("GET", "/api/auth/me"));
}

void SessionTest::startWithValidTokenRefreshesIt() {
    m_service->products = Json::array({product(1, 10)});
    const QString token = m_service->issueToken(false);
    start({{kEmail, m_service->email}, {kToken, token}});
    runTask(m_session->restore());

    QVERIFY(!m_session->loading());
    QVERIFY(m_session->signedIn());
    QVERIFY(!m_session->isDemo());
    QCOMPARE(m_session->displayName(), QStringLiteral("Anne"));
    QCOMPARE(m_session->email(), std::optional(m_service->email));
    QVERIFY(!m_service->asked("POST", "/api/auth/login"));
    // The refresh runs after start-up has finished and replaces the stored token.
    QTRY_VERIFY(m_store->value(kToken) != std::optional(token));
    QCOMPARE(m_store->value(kToken), std::optional(m_service->lastIssued()));
    QCOMPARE(m_session->api().accessToken(), std::optional(m_service->lastIssued()));
    // The site's branding arrives on its own.
    QTRY_COMPARE(m_session->heroImageUrl(), QStringLiteral("http://127.0.0.1/hero.jpg"));
}

void SessionTest::startWithRejectedTokenSignsInWithStoredCredentials() {
    start({{kEmail, m_service->email}, {kPassword, m_service->password}, {kToken, "stale"}});
    runTask(m_session->restore());

    QVERIFY(m_session->signedIn());
    QVERIFY(!m_session->loading());
    const QString fresh = m_session->api().accessToken().value_or(QString());
    QVERIFY(m_service->isValid(fresh));
    // The profile request was repeated once, with the new token.
    QList<QString> profileTokens;
    for (const auto &request : m_service->requests) {
        if (request.path == "/api/auth/me")
            profileTokens.append(request.token);
    }
    QCOMPARE(profileTokens, (QList<QString>{"stale", fresh}));
    QVERIFY(m_store->value(kToken) != std::optional<QString>("stale"));
    QVERIFY(!m_hookRan);
}

void SessionTest::startWithChangedPasswordShowsLogin() {
    start({{kEmail, m_service->email}, {kPassword, "oud wachtwoord"}, {kToken, "stale"}});
    runTask(m_session->restore());

    QVERIFY(!m_session->loading());
    QVERIFY(!m_session->signedIn());
    QCOMPARE(
        m_session->autoLoginError(),
        std::optional<QString>("Je wachtwoord is gewijzigd of niet meer geldig. Log opnieuw in."));
    QCOMPARE(m_session->autoLoginErrorCode(), std::optional<QString>("invalid_credentials"));
    QCOMPARE(m_session->email(), std::optional(m_service->email));
    QCOMPARE(m_store->value(kPassword), std::nullopt);
    QCOMPARE(m_store->value(kToken), std::nullopt);
    QCOMPARE(m_store->value(kEmail), std::optional(m_service->email));
}

void SessionTest::unreadableProfileFallsBackToStoredCredentials() {
    m_service->profileBody = QByteArray(R"({"user": {"firstName": "no id"}})");
    const QString token = m_service->issueToken(false);
    start({{kEmail, m_service->email}, {kPassword, m_service->password}, {kToken, token}});
    runTask(m_session->restore());

    QVERIFY(!m_session->loading());
    QVERIFY(m_session->signedIn());
    QVERIFY(m_service->asked("POST", "/api/auth/login"));
}

void SessionTest::startWithoutNetworkCanBeRetried() {
    m_service->dropConnections = true;
    start({{kEmail, m_service->email}, {kPassword, m_service->password}});
    runTask(m_session->restore());

    QVERIFY(!m_session->loading());
    QVERIFY(!m_session->signedIn());
    QCOMPARE(m_session->autoLoginErrorCode(), std::optional<QString>("network"));
    QCOMPARE(m_session->autoLoginError(),
             std::optional<QString>("Geen verbinding met de server. Controleer je internet en "
                                    "probeer het opnieuw."));
    QCOMPARE(m_store->value(kPassword), std::optional(m_service->password));

    m_service->dropConnections = false;
    QSignalSpy changed(m_session.get(), &Session::changed);
    QVERIFY(runTask(m_session->retryAutoLogin()));
    QVERIFY(m_session->signedIn());
    QCOMPARE(m_session->autoLoginError(), std::nullopt);
    QCOMPARE(m_session->autoLoginErrorCode(), std::nullopt);
    QVERIFY(!changed.isEmpty());
}

void SessionTest::failedLoginStoresNothing() {
    start();
    runTask(m_session->restore());
    QCOMPARE(failureCode(errorOf(m_session->login(m_service->email, QStringLiteral("fout")))),
             QStringLiteral("invalid_credentials"));
    QVERIFY(!m_session->signedIn());
    QVERIFY(!m_store->contains(kEmail));
    QVERIFY(!m_store->contains(kPassword));
    QVERIFY(!m_store->contains(kToken));
}

void SessionTest::logout_data() {
    QTest::addColumn<bool>("demo");
    QTest::newRow("account") << false;
    QTest::newRow("demo") << true;
}

void SessionTest::logout() {
    QFETCH(bool, demo);
    // An earlier sign-in left its e-mail address behind.
    start({{kEmail, m_service->email}});
    runTask(m_session->restore());
    if (demo) {
        runTask(m_session->startDemo());
    } else {
        runTask(m_session->login(m_service->email, m_service->password));
        QVERIFY(m_store->contains(kPassword));
    }
    QVERIFY(m_session->signedIn());
    QCOMPARE(m_session->isDemo(), demo);
    QVERIFY(m_store->contains(kToken));

    QSignalSpy changed(m_session.get(), &Session::changed);
    runTask(m_session->logout());

    QVERIFY(!m_session->signedIn());
    QVERIFY(!m_session->isDemo());
    QVERIFY(m_session->products().isEmpty());
    QCOMPARE(m_session->api().accessToken(), std::nullopt);
    QVERIFY(m_hookRan);
    QVERIFY(!changed.isEmpty());
    QVERIFY(!m_store->contains(kToken));
    QVERIFY(!m_store->contains(kPassword));
    // A demo leaves the remembered e-mail of the earlier sign-in alone.
    QCOMPARE(m_store->contains(kEmail), demo);
    QCOMPARE(m_session->email().has_value(), demo);
}

void SessionTest::duplicateProductsAndSites() {
    m_service->products =
        Json::array({product(1, 10), product(2, 10), product(1, 10), product(3, 20)});
    start();
    runTask(m_session->login(m_service->email, m_service->password));

    QCOMPARE(productIds(*m_session), (QList<qint64>{1, 2, 3}));
    QCOMPARE(m_session->siteIds(), (QList<qint64>{10, 20}));
    QCOMPARE(m_store->value(kEmail), std::optional(m_service->email));
    QCOMPARE(m_store->value(kPassword), std::optional(m_service->password));
    QCOMPARE(m_store->value(kToken), m_session->api().accessToken());
}

void SessionTest::rejectedDemoTokenContinuesAsNewDemo() {
    start();
    runTask(m_session->startDemo());
    const auto first = m_session->api().accessToken();
    m_service->revokeAll();

    const MeResponse profile = runTask(m_session->api().me());

    QVERIFY(profile.isDemo);
    QVERIFY(m_session->isDemo());
    QVERIFY(m_session->signedIn());
    const auto second = m_session->api().accessToken();
    QVERIFY(second != first);
    QVERIFY(m_service->isValid(second.value_or(QString())));
    QCOMPARE(m_store->value(kToken), second);
    QVERIFY(!m_hookRan);
}

void SessionTest::failedReauthenticationSignsOut() {
    start();
    runTask(m_session->login(m_service->email, m_service->password));
    m_service->revokeAll();
    m_service->password = QStringLiteral("nieuw");

    QCOMPARE(failureCode(errorOf(m_session->api().me())), QStringLiteral("invalid_token"));
    QVERIFY(!m_session->signedIn());
    QVERIFY(m_hookRan);
    QVERIFY(!m_store->contains(kToken));
    QVERIFY(!m_store->contains(kPassword));
    QCOMPARE(m_session->autoLoginErrorCode(), std::optional<QString>("invalid_credentials"));
}

QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
