// A burst of authenticated requests that all meet an expired token at once: the session must
// re-authenticate exactly once, repeat every request once with the new token, or, when the
// re-authentication fails, sign out once and fail every request with the service's error.

#include "failure_code.h"
#include "fake_course_service.h"

#include "api/api_exception.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QtTest>

#include <qcorotask.h>

namespace {

constexpr int kBurst = 50;

// Starts every request before any answer can arrive, then collects how each ended (the code of
// its failure, empty for a success).
QCoro::Task<QStringList> fireBurst(ApiClient &api, int count) {
    std::vector<QCoro::Task<QString>> running;
    for (int i = 0; i < count; ++i)
        running.push_back(failureOf(api.me()));
    QStringList outcomes;
    for (QCoro::Task<QString> &request : running)
        outcomes.append(co_await std::move(request));
    co_return outcomes;
}

int countRequests(const FakeCourseService &service, const QString &method, const QString &path,
                  std::optional<QString> token = std::nullopt) {
    return int(std::count_if(service.requests.begin(), service.requests.end(),
                             [&](const FakeCourseService::Request &request) {
                                 return request.method == method && request.path == path &&
                                        (!token || request.token == *token);
                             }));
}

} // namespace

class ReauthLoadTest : public QObject {
    Q_OBJECT

private slots:
    void burstOfExpiredRequests_data();
    void burstOfExpiredRequests();
};

void ReauthLoadTest::burstOfExpiredRequests_data() {
    QTest::addColumn<bool>("passwordStillValid");
    QTest::newRow("re-authentication succeeds") << true;
    QTest::newRow("re-authentication fails") << false;
}

void ReauthLoadTest::burstOfExpiredRequests() {
    QFETCH(bool, passwordStillValid);

    FakeCourseService service;
    auto store = std::make_unique<MemorySecureStore>();
    Session session(std::move(store), service.origin());
    int signOuts = 0;
    session.setOnSignedOut([&] { ++signOuts; });

    runTask(session.login(service.email, service.password));
    QVERIFY(session.signedIn());
    const QString oldToken = *session.api().accessToken();
    service.revokeAll();
    if (!passwordStillValid)
        service.password = QStringLiteral("gewijzigd");
    service.requests.clear();

    const QStringList outcomes = runTask(fireBurst(session.api(), kBurst));

    QCOMPARE(outcomes.size(), kBurst);
    QCOMPARE(countRequests(service, "POST", "/api/auth/login"), 1);
    QCOMPARE(countRequests(service, "GET", "/api/auth/me", oldToken), kBurst);
    QCOMPARE(session.api()._reauthWaiters(), 0);
    if (passwordStillValid) {
        const QString newToken = *session.api().accessToken();
        QVERIFY(newToken != oldToken);
        QCOMPARE(outcomes, QStringList(kBurst, QString()));
        QCOMPARE(countRequests(service, "GET", "/api/auth/me", newToken), kBurst);
        QCOMPARE(countRequests(service, "GET", "/api/auth/me"), 2 * kBurst);
        QVERIFY(session.signedIn());
        QCOMPARE(signOuts, 0);
    } else {
        QCOMPARE(outcomes, QStringList(kBurst, QStringLiteral("invalid_token")));
        QCOMPARE(countRequests(service, "GET", "/api/auth/me"), kBurst);
        QVERIFY(!session.signedIn());
        QCOMPARE(session.api().accessToken(), std::nullopt);
        QCOMPARE(signOuts, 1);
    }
}

QTEST_GUILESS_MAIN(ReauthLoadTest)
#include "reauth_load_test.moc"
