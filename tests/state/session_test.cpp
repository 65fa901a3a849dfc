// The session against a course service on loopback with the in-memory store: start-up from
// every kind of stored state, sign-in, demo, sign-out and silent re-authentication.

#include "failure_code.h"
#include "fake_course_service.h"
#include "requests_settled.h"
#include "run_task.h"
#include "scripted_server.h"

#include "api/api_exception.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QtTest>

#include <qcorotask.h>

using Json = nlohmann::ordered_json;

namespace {
// The keys the session keeps its entries under. Tests seed the store and check it through them, so
// a key spelled differently from the session's would make a stored entry look absent.
const QString kEmail = QStringLiteral("vt_email");
const QString kPassword = QStringLiteral("vt_password");
const QString kToken = QStringLiteral("vt_token");

// One entry of the service's product list. Equal arguments give equal entries, which is how
// duplicateProductsAndSites makes its duplicate.
Json product(qint64 productId, qint64 siteId) {
    return Json{{"productId", productId}, {"name", "Cursus"}, {"siteId", siteId}};
}

// A sign-in answer the session accepts: a token, the demo flag and a user with an id. The rows of
// unreadableSignInAnswer_data leave out or spoil a part of this.
QByteArray signInAnswer(const char *token, bool demo) {
    return QByteArray::fromStdString(
        Json{{"accessToken", token}, {"isDemo", demo}, {"user", {{"userId", 7}}}}.dump());
}

// Keeps the session's order and any repeats, so comparing the result checks both ordering and
// deduplication.
QList<qint64> productIds(const Session &session) {
    QList<qint64> ids;
    for (const Product &p : session.products())
        ids.append(p.productId);
    return ids;
}
} // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each row gets
// its own service. Most tests then call start for a session on that service; those that need
// hand-written answers build a local Session on a ScriptedServer and leave m_session null.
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
    void unreadableSignInAnswer_data();
    void unreadableSignInAnswer();
    void refreshWithoutTokenKeepsTheOldOne_data();
    void refreshWithoutTokenKeepsTheOldOne();
    void signingInAgainCancelsOwedDeletions();

private:
    // A session on the service, with the given store contents.
    void start(const QHash<QString, QString> &stored = {});

    // Declared before the session, so that it is also destroyed after it: the session holds this
    // service's origin and may have requests under way.
    std::unique_ptr<FakeCourseService> m_service;
    std::unique_ptr<Session> m_session;
    // Not owned: it points into the store that was moved into the session under test, and may be
    // read only while that session lives.
    MemorySecureStore *m_store = nullptr;
    // Set by the signed-out hook. It tells a session that ended from one that renewed its token
    // silently.
    bool m_hookRan = false;
};

void SessionTest::init() {
    m_service = std::make_unique<FakeCourseService>();
    m_hookRan = false;
}

// Runs after a failed check too, since a failing QVERIFY merely returns from the test. Requests
// the session started on its own are settled while session and service both exist; then the
// session goes first. The null check covers tests with a local session.
void SessionTest::cleanup() {
    if (m_session)
        requestsSettled(*m_session);
    m_session.reset();
    m_service.reset();
}

// Leaves restore to the caller, so that a test can look at the loading state or hold the store
// first. The raw pointer is taken before the move, which empties the unique_ptr, and the hook is
// set before anything can sign out.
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
    // A new session counts as loading before restore is even called, and stops doing so once
    // restore has finished.
    QVERIFY(m_session->loading());
    runTask(m_session->restore());

    QVERIFY(!m_session->loading());
    QVERIFY(!m_session->signedIn());
    QCOMPARE(m_session->email(), std::nullopt);
    QCOMPARE(m_session->autoLoginError(), std::nullopt);
    // With nothing stored there is nothing to try, so neither a sign-in nor a profile request may
    // reach the service.
    QVERIFY(!m_service->asked("POST", "/api/auth/login"));
    QVERIFY(!m_service->asked("GET", "/api/auth/me"));
}

void SessionTest::startWithValidTokenRefreshesIt() {
    m_service->products = Json::array({product(1, 10)});
    const QString token = m_service->issueToken(false);
    // No password is stored, so the session can only come up signed in through the token itself.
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
    // The stored token and the one the API client sends must both be the refreshed one; if they
    // differed, the next start would use another token than this run.
    QCOMPARE(m_store->value(kToken), std::optional(m_service->lastIssued()));
    QCOMPARE(m_session->api().accessToken(), std::optional(m_service->lastIssued()));
    // The site's branding arrives on its own.
    QTRY_COMPARE(m_session->heroImageUrl(), QStringLiteral("http://127.0.0.1/hero.jpg"));
}

void SessionTest::startWithRejectedTokenSignsInWithStoredCredentials() {
    start({{kEmail, m_service->email}, {kPassword, m_service->password}, {kToken, "stale"}});
    // The start asks for everything it may need at once, and for nothing twice.
    m_store->hold();
    // The held store leaves all lookups unanswered. Had restore awaited them one by one, only one
    // would be waiting here; three shows that they were issued together.
    auto restoring = m_session->restore();
    QCOMPARE(m_store->waiting(), 3);
    m_store->release();
    runTask(std::move(restoring));
    QStringList asked = m_store->asked();
    // The order of the lookups does not matter, so it is sorted away. The list keeps repeats, so a
    // key asked for twice would still fail the comparison.
    asked.sort();
    QCOMPARE(asked, (QStringList{kEmail, kPassword, kToken}));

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
    // Exactly two profile requests, in this order: the stored token is refused, the stored
    // credentials give a fresh one, and the request goes out again with it.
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
    // The service has judged both the token and the password and refused them, so both are
    // deleted. The e-mail address was not refused and stays, in the session as well as in the
    // store.
    QCOMPARE(m_store->value(kPassword), std::nullopt);
    QCOMPARE(m_store->value(kToken), std::nullopt);
    QCOMPARE(m_store->value(kEmail), std::optional(m_service->email));
}

void SessionTest::unreadableProfileFallsBackToStoredCredentials() {
    // Valid JSON, but the user has no id. The token itself is good, so the fallback to the
    // credentials is caused by the unusable profile and not by a 401.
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
    // A dropped connection says nothing about the password, unlike invalid_credentials, so it must
    // stay: retryAutoLogin needs it below.
    QCOMPARE(m_store->value(kPassword), std::optional(m_service->password));

    m_service->dropConnections = false;
    // Created after the failed start, so that only signals from the retry are counted.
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
    // The store started empty, so any key found now would have been written by the refused
    // sign-in.
    QVERIFY(!m_store->contains(kEmail));
    QVERIFY(!m_store->contains(kPassword));
    QVERIFY(!m_store->contains(kToken));
}

void SessionTest::logout_data() {
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("refusing"); // the store refuses every deletion
    QTest::newRow("account") << false << false;
    QTest::newRow("demo") << true << false;
    QTest::newRow("account, store refuses the deletions") << false << true;
    QTest::newRow("demo, store refuses the deletions") << true << true;
}

void SessionTest::logout() {
    QFETCH(bool, demo);
    QFETCH(bool, refusing);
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
    QSignalSpy notRemoved(m_session.get(), &Session::credentialsNotRemoved);
    // Refusing starts only now, so the sign-in above was stored normally and there is something to
    // delete.
    m_store->setRefusingRemovals(refusing);
    runTask(m_session->logout());

    // Refused deletions or not, the student is signed out.
    QVERIFY(!m_session->signedIn());
    QVERIFY(!m_session->isDemo());
    QVERIFY(m_session->products().isEmpty());
    QCOMPARE(m_session->api().accessToken(), std::nullopt);
    QVERIFY(m_hookRan);
    QVERIFY(!changed.isEmpty());
    // One signal for the whole sign-out, not one per key: an account with refused deletions owes
    // three keys and still reports once.
    QCOMPARE(notRemoved.size(), refusing ? 1 : 0);
    QCOMPARE(m_session->email().has_value(), demo);
    if (!refusing) {
        QVERIFY(!m_store->contains(kToken));
        QVERIFY(!m_store->contains(kPassword));
        // A demo leaves the remembered e-mail of the earlier sign-in alone.
        QCOMPARE(m_store->contains(kEmail), demo);
        return;
    }

    // The next start, while the store still refuses: what it owes reads as missing, so nobody
    // is signed in and no sign-in is even tried.
    requestsSettled(*m_session);
    // Taken once the old session's requests have settled. The copy carries the entries together
    // with the deletions owed, as a next run would find them.
    const MemorySecureStore owed = *m_store;
    // The password is owed after a demo as well, although a demo stored none: the sign-out deletes
    // it without regard to the kind of session.
    QVERIFY(owed.owes(kToken) && owed.owes(kPassword));
    QCOMPARE(owed.owes(kEmail), !demo);
    const qsizetype asked = m_service->requests.size();
    for (const bool stillRefusing : {true, false}) {
        // Each round starts from its own copy, so deletions carried out in one round cannot affect
        // the other.
        auto next = std::make_unique<MemorySecureStore>(owed);
        next->setRefusingRemovals(stillRefusing);
        MemorySecureStore *store = next.get();
        Session session(std::move(next), m_service->origin());
        QCOMPARE(runTask(failureOf(session.restore())), QString());
        QVERIFY(!session.loading());
        QVERIFY(!session.signedIn());
        QCOMPARE(session.email().has_value(), demo);
        // The check looks at the entry itself, not at what a lookup returns. For an account, a
        // store that still refuses keeps the password although the session read it as missing;
        // once deletions are accepted, the start removes it.
        QCOMPARE(store->contains(kPassword), stillRefusing && !demo); // a demo stored none
        QCOMPARE(store->contains(kToken), stillRefusing);
        requestsSettled(session);
    }
    // Only requests made by the two new starts are looked at. Those for site data are allowed; a
    // sign-in or profile request fails here with its path in the message.
    for (const auto &request : m_service->requests.mid(asked))
        QVERIFY2(request.path.startsWith("/api/sites/"), qPrintable(request.path));
}

void SessionTest::duplicateProductsAndSites() {
    m_service->products =
        Json::array({product(1, 10), product(2, 10), product(1, 10), product(3, 20)});
    start();
    runTask(m_session->login(m_service->email, m_service->password));

    // The products arrive as 1, 2, 1, 3 and the second 1 is dropped. Their sites are 10, 10, 10
    // and 20, which leaves 10 and 20. First appearance decides the order in both lists.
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

    // The revoked token is refused, the session starts a new demo, and the request is repeated
    // with the new token. The caller sees just the final profile.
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

    // The caller gets the error of its own request, invalid_token. The reason the sign-in behind
    // it failed, invalid_credentials, is kept apart for the login page.
    QCOMPARE(failureCode(errorOf(m_session->api().me())), QStringLiteral("invalid_token"));
    QVERIFY(!m_session->signedIn());
    QVERIFY(m_hookRan);
    QVERIFY(!m_store->contains(kToken));
    QVERIFY(!m_store->contains(kPassword));
    QCOMPARE(m_session->autoLoginErrorCode(), std::optional<QString>("invalid_credentials"));
}

void SessionTest::unreadableSignInAnswer_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QByteArray>("answer");
    // Gives the complete raw response as bytes, so that a data column can carry it and the handler
    // can send it unchanged.
    const auto json = [](int status, const char *body) {
        return ScriptedResponse::json(status, body).bytes;
    };
    const QByteArray withoutUser = json(200, R"({"accessToken":"t2"})");
    // In UTF-8 the byte C3 must be followed by one from 80 to BF; 28 is an ordinary parenthesis,
    // so the text is invalid although its JSON structure looks whole.
    const QByteArray notUtf8 = json(200, "{\"accessToken\":\"t\xC3\x28\"}");
    // The service's own errors carry a string as code. A number there must not be taken for one of
    // them, nor break the reading of the error.
    const QByteArray gateway = json(503, R"({"code":503,"message":"Service Unavailable"})");
    const QByteArray withoutToken = json(200, R"({"user":{"userId":7}})");
    const QByteArray emptyToken = json(200, R"({"accessToken":"","user":{"userId":7}})");

    QTest::newRow("start: without user") << "start" << withoutUser;
    QTest::newRow("start: not UTF-8") << "start" << notUtf8;
    QTest::newRow("start: gateway error with a number as code") << "start" << gateway;
    QTest::newRow("start: without token") << "start" << withoutToken;
    QTest::newRow("start: empty token") << "start" << emptyToken;
    QTest::newRow("account re-authentication: without user") << "account" << withoutUser;
    QTest::newRow("account re-authentication: gateway error") << "account" << gateway;
    QTest::newRow("account re-authentication: empty token") << "account" << emptyToken;
    QTest::newRow("demo re-authentication: not UTF-8") << "demo" << notUtf8;
    QTest::newRow("demo re-authentication: without token") << "demo" << withoutToken;
}

void SessionTest::unreadableSignInAnswer() {
    QFETCH(QString, when);
    QFETCH(QByteArray, answer);
    // Sign-in and demo answer well until `broken` is set; every token is rejected.
    ScriptedServer server;
    // The handler captures this by reference, so setting it later changes the answers of a running
    // server. For the start rows even the first sign-in gets the bad answer.
    bool broken = when == QLatin1String("start");
    server.setHandler([&](const RecordedRequest &request) {
        if (request.target == "/api/auth/login" || request.target == "/api/auth/demo") {
            if (broken)
                return ScriptedResponse{answer};
            return ScriptedResponse::json(200,
                                          signInAnswer("t1", request.target == "/api/auth/demo"));
        }
        return ScriptedResponse::json(401, R"({"code":"invalid_token"})");
    });
    auto store = std::make_unique<MemorySecureStore>();
    // No token is stored, so restore goes to the sign-in with these credentials.
    store->set(kEmail, m_service->email);
    store->set(kPassword, m_service->password);
    m_store = store.get();
    Session session(std::move(store), server.origin());
    session.setOnSignedOut([this] { m_hookRan = true; });

    if (when == QLatin1String("start")) {
        // The splash gives way: the login page shows the failed automatic sign-in.
        QCOMPARE(runTask(failureOf(session.restore())), QString());
        QVERIFY(!session.loading());
        QVERIFY(!session.signedIn());
        // All start rows end in the same general message without a code, including the gateway
        // error, whose 503 is not passed on as one.
        QCOMPARE(session.autoLoginError(), std::optional<QString>("Er ging iets mis."));
        QCOMPARE(session.autoLoginErrorCode(), std::nullopt);
        // Not a verdict on the credentials: they stay.
        QCOMPARE(m_store->value(kPassword), std::optional(m_service->password));
    } else {
        // Both remaining kinds first sign in as the account; the demo rows then switch to a demo
        // from there. That works although every token is rejected, because the sign-in answer
        // already contains the user.
        QCOMPARE(runTask(failureOf(session.restore())), QString());
        if (when == QLatin1String("demo"))
            runTask(session.startDemo());
        QVERIFY(session.signedIn());
        QCOMPARE(session.isDemo(), when == QLatin1String("demo"));
        broken = true;

        // The rejected token is not kept for later requests to send again: the session ends.
        QCOMPARE(runTask(failureOf(session.api().me())), QStringLiteral("invalid_token"));
        QVERIFY(!session.signedIn());
        QCOMPARE(session.api().accessToken(), std::nullopt);
        QVERIFY(!m_store->contains(kToken));
        QVERIFY(m_hookRan);
    }
    requestsSettled(session);
}

void SessionTest::refreshWithoutTokenKeepsTheOldOne_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("empty token") << QByteArray(R"({"accessToken":"","user":{"userId":7}})");
    QTest::newRow("no token") << QByteArray(R"({"user":{"userId":7}})");
}

void SessionTest::refreshWithoutTokenKeepsTheOldOne() {
    QFETCH(QByteArray, answer);
    ScriptedServer server;
    bool refreshed = false;
    server.setHandler([&](const RecordedRequest &request) {
        if (request.target == "/api/auth/me")
            return ScriptedResponse::json(200, R"({"user":{"userId":7}})");
        if (request.target == "/api/auth/refresh") {
            refreshed = true;
            return ScriptedResponse::json(200, answer);
        }
        return ScriptedResponse::json(404, "{}");
    });
    auto store = std::make_unique<MemorySecureStore>();
    // Without stored credentials, the session can only live on this token; losing it to an empty
    // refresh answer would leave nothing to sign in with.
    store->set(kToken, QStringLiteral("working"));
    m_store = store.get();
    Session session(std::move(store), server.origin());
    runTask(session.restore());
    QVERIFY(session.signedIn());

    // The refresh starts on its own after restore. Waiting for the request and then for its answer
    // to be handled is essential: checked earlier, the old token would still be there whatever the
    // session does with the answer.
    QTRY_VERIFY(refreshed);
    requestsSettled(session);
    QCOMPARE(session.api().accessToken(), std::optional<QString>("working"));
    QCOMPARE(m_store->value(kToken), std::optional<QString>("working"));
}

void SessionTest::signingInAgainCancelsOwedDeletions() {
    start();
    runTask(m_session->login(m_service->email, m_service->password));
    m_store->setRefusingRemovals(true);
    runTask(m_session->logout());
    // Deletions are accepted again from here on, so one still owed could really remove the new
    // entries. Writing a key again must therefore cancel its owed deletion.
    m_store->setRefusingRemovals(false);
    runTask(m_session->login(m_service->email, m_service->password));
    requestsSettled(*m_session);

    // The new sign-in is what the store holds now; the next start uses it.
    Session next(std::make_unique<MemorySecureStore>(*m_store), m_service->origin());
    runTask(next.restore());
    QVERIFY(next.signedIn());
    requestsSettled(next);
}

// Runs on a QCoreApplication, which supplies the event loop the requests need without requiring a
// display.
QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
