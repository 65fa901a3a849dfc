// The real client against the real bundled service: a student's whole road, the demo road,
// silent re-authentication and the error codes as the client reports them.

#include "api/api_client.h"
#include "api/api_exception.h"
#include "course_service.h"
#include "run_task.h"

#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

#include <qcorotask.h>

#include <exception>
#include <optional>

namespace {

// Takes the task by value because a QCoro task can be moved but not copied: run(api.me()) hands
// over the temporary directly. Returning the call's result also compiles when T is void.
template <typename T> T run(QCoro::Task<T> task) {
    return runTask(std::move(task));
}

// The code of the ApiException the task fails with; "none" when it succeeds, "other" for a
// failure of another kind.
template <typename T> QString failureCode(QCoro::Task<T> task) {
    // The value of a successful task is dropped; a null pointer is the only sign that it did not
    // fail.
    const std::exception_ptr error = errorOf(std::move(task));
    if (!error)
        return QStringLiteral("none");
    try {
        // An exception_ptr does not show what it holds, so the exception is thrown again and
        // sorted by the catch clauses. Success and every kind of failure thus end up as one string
        // that a data row can name.
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.code();
    } catch (...) {
        return QStringLiteral("other");
    }
}

const QString kSite = QStringLiteral("Solvinaro");
const QString kStudent = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");
// Used twice: the service gets it on its command line and expiredToken() signs with it. With
// different keys the token's signature would not match, and the test would no longer be about
// expiry.
const QByteArray kSigningKey = "road-test-signing-key-0123456789";

// Only the prefix is looked at, so an empty text counts as plain. That is why verifyReadable()
// also checks texts for emptiness.
bool isPlain(const QString &text) {
    return !text.startsWith(QLatin1String("enc1:"));
}

// QVERIFY leaves only this helper when it fails: the test is marked as failed, but the calling
// function carries on. An empty list passes without a single check, so studentRoad() compares the
// number of questions first.
void verifyReadable(const QList<Question> &questions) {
    for (const Question &q : questions) {
        QVERIFY2(isPlain(q.text) && !q.text.isEmpty(), qPrintable(q.text));
        // Feedback is optional: none at all passes, and unlike the texts it may be empty.
        QVERIFY(!q.feedback || isPlain(*q.feedback));
        for (const Answer &a : q.answers)
            QVERIFY2(isPlain(a.text) && !a.text.isEmpty(), qPrintable(a.text));
    }
}

// The parts of a JWT use the URL alphabet without "=" padding, which plain toBase64() would not
// give.
QByteArray base64Url(const QByteArray &bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A token the service signed itself (same key) but whose time ran out an hour ago.
QString expiredToken(qint64 userId) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The token was valid for one hour: with now at 1000000, "iat" becomes 992800 and "exp"
    // 996400. Each arg() fills the lowest number left, so the order of the calls has to follow %1,
    // %2, %3.
    const QByteArray payload =
        QStringLiteral(
            R"({"sub":"%1","site":"Solvinaro","demo":false,"jti":"old","iat":%2,"exp":%3})")
            .arg(userId)
            .arg(now - 7200)
            .arg(now - 3600)
            .toUtf8();
    // Header and payload are encoded separately and joined by a dot. The signature covers this
    // encoded text, not the raw JSON, so the same bytes must go into the token below.
    const QByteArray input = base64Url(R"({"alg":"HS256","typ":"JWT"})") + '.' + base64Url(payload);
    const QByteArray signature =
        QMessageAuthenticationCode::hash(input, kSigningKey, QCryptographicHash::Sha256);
    return QString::fromLatin1(input + '.' + base64Url(signature));
}

} // namespace

// All tests share one service process, so results and failed sign-ins carry over from one to the
// next, and Qt Test runs the slots in the order declared. Moving a test can therefore change what
// another one finds; resultsStayWithTheirOwner() and repeatedWrongPasswordsAreThrottled() say
// where this matters.
class TestServiceRoad : public QObject {
    Q_OBJECT

private:
    CourseServiceProcess m_service{
        {QStringLiteral("--signing-key"), QString::fromLatin1(kSigningKey)}};

    // Every call signs in again and returns a client with its own token, so two calls can stand
    // for two accounts or for two sessions of the same one. The address is read from the service
    // each time, which also makes this usable after a restart.
    std::unique_ptr<ApiClient> signedIn(const QString &email = kStudent) {
        auto api = std::make_unique<ApiClient>(m_service.baseUrl(), kSite);
        const TokenResponse response = run(api->login(email, kPassword));
        api->setAccessToken(response.accessToken);
        return api;
    }

private slots:
    // When initTestCase() fails, Qt Test skips the remaining tests, so none of them runs against a
    // service that did not start.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    // Each step feeds the next: the tree supplies the subjects, the attempts supply the results,
    // and the exam result is deleted only after history, review and redo have used it. The
    // exercise result is left behind in the service.
    void studentRoad() {
        ApiClient api(m_service.baseUrl(), kSite);
        const TokenResponse signIn = run(api.login(kStudent, kPassword));
        QVERIFY(!signIn.isDemo);
        QCOMPARE(signIn.user.displayName(), QStringLiteral("Sanne"));
        // A set, as several products may share a site. Signing in at one site has to list the
        // products of both.
        QSet<qint64> sites;
        for (const Product &p : signIn.products)
            sites.insert(p.siteId);
        QCOMPARE(sites, (QSet<qint64>{1, 2}));
        api.setAccessToken(signIn.accessToken);

        const MeResponse profile = run(api.me());
        QCOMPARE(profile.products.size(), signIn.products.size());

        // The refreshed token replaces the first one for the rest of the road, so the questions
        // below also show that their content is readable after a refresh.
        const TokenResponse refreshed = run(api.refresh());
        QVERIFY(refreshed.accessToken != signIn.accessToken);
        api.setAccessToken(refreshed.accessToken);

        const SiteInfo site = run(api.site());
        QVERIFY(site.heroImageUrl);
        // A plain network manager without the client's token: the picture has to be available
        // without signing in. The spy can be attached after get(), since finished() is only
        // emitted once the event loop runs.
        QNetworkAccessManager http;
        QNetworkReply *hero = http.get(QNetworkRequest(QUrl(*site.heroImageUrl)));
        QSignalSpy heroDone(hero, &QNetworkReply::finished);
        QVERIFY(heroDone.wait());
        // The first four bytes of every PNG file. The hex escape ends at "P", which is not a hex
        // digit.
        QVERIFY(hero->readAll().startsWith("\x89PNG"));
        hero->deleteLater();

        const ProductSubjects tree = run(api.subjects(101));
        QVERIFY(tree.canDoExam);
        // Also guards the fixed indexes 0 and 1 used on the main subjects below.
        QVERIFY(tree.mainSubjects.size() >= 4);
        // Zero stands for "not found"; if several subjects are empty, the last one is kept.
        qint64 emptySubject = 0;
        for (const MainSubject &main : tree.mainSubjects)
            for (const Subject &s : main.subjects)
                if (s.questionCount == 0)
                    emptySubject = s.subjectId;
        QVERIFY(emptySubject != 0);

        // An exercise: texts arrive readable and every question knows its right answer.
        const QList<qint64> chosen = {tree.mainSubjects[0].subjects[0].subjectId,
                                      tree.mainSubjects[1].subjects[1].subjectId, emptySubject};
        // The empty subject is chosen along with two others. It must neither cause a refusal nor
        // lower the count: all 8 questions have to come from the other two.
        const StartedTest exercise = run(api.startExercise(101, chosen, 8));
        QVERIFY(!exercise.isExam());
        QCOMPARE(exercise.questions.size(), 8);
        verifyReadable(exercise.questions);
        QHash<qint64, std::optional<qint64>> allRight;
        for (const Question &q : exercise.questions) {
            // Checked before the insert, because a missing id would be stored as an open answer
            // and only show up later as a lower score.
            QVERIFY(q.correctId());
            allRight.insert(q.questionId, q.correctId());
        }

        // A timed mock exam over all main subjects: no hint of the right answers.
        const StartedTest exam = run(api.startExam(101, std::nullopt, true));
        QVERIFY(exam.isExam());
        QCOMPARE(exam.questions.size(), tree.limits.examQuestions);
        // The time limit grows with the number of questions: 50 questions at 72 seconds each would
        // give 3600 seconds.
        QCOMPARE(exam.maxTimeSeconds,
                 tree.limits.examQuestions * tree.limits.maxSecondsPerQuestion);
        verifyReadable(exam.questions);
        for (const Question &q : exam.questions)
            QVERIFY(!q.correctId());

        const ResultDetail exerciseResult = run(api.submit(exercise, allRight));
        QCOMPARE(exerciseResult.correct, 8);
        QCOMPARE(exerciseResult.percentage, 100.0);
        QVERIFY(exerciseResult.passed);

        // The exam: the first answer everywhere, three left open.
        QHash<qint64, std::optional<qint64>> firstAnswers;
        // Questions 0, 1 and 2 get no entry in the map at all, which is how an open answer is
        // handed in here. With 50 questions, 47 would be answered.
        for (qsizetype i = 3; i < exam.questions.size(); ++i)
            firstAnswers.insert(exam.questions[i].questionId,
                                exam.questions[i].answers[0].answerId);
        const ResultDetail examResult = run(api.submit(exam, firstAnswers));
        QVERIFY(examResult.isExam());
        // The total counts open questions too, so it equals the number asked and not the number
        // answered.
        QCOMPARE(examResult.total, exam.questions.size());
        QVERIFY(examResult.durationSeconds);
        qint64 perMain = 0;
        for (const SubjectResult &main : examResult.mainSubjects)
            perMain += main.total;
        QCOMPARE(perMain, examResult.total);
        // An attempt can be handed in once; the same answers a second time are refused.
        QCOMPARE(failureCode(api.submit(exam, firstAnswers)), QStringLiteral("already_submitted"));

        // History of both sites: the new results and the seed results of the other site.
        const QList<ResultSummary> home = run(api.results(1));
        const QList<ResultSummary> other = run(api.results(2));
        QVERIFY(!other.isEmpty());
        QSet<qint64> homeIds;
        for (const ResultSummary &r : home)
            homeIds.insert(r.userTestId);
        QVERIFY(homeIds.contains(exerciseResult.userTestId));
        QVERIFY(homeIds.contains(examResult.userTestId));

        const ResultDetail again = run(api.result(examResult.userTestId));
        QCOMPARE(again.correct, examResult.correct);
        QCOMPARE(again.mainSubjects.size(), examResult.mainSubjects.size());

        // Review: every question with the given and the right answer.
        const QList<Question> reviewed = run(api.review(examResult.userTestId));
        QCOMPARE(reviewed.size(), exam.questions.size());
        verifyReadable(reviewed);
        qint64 wrongOrOpen = 0;
        for (const Question &q : reviewed) {
            QVERIFY(q.correctAnswerId);
            // For the three questions without an entry, value() returns an empty optional, which
            // must match the missing given answer in the review.
            QCOMPARE(q.givenAnswerId, firstAnswers.value(q.questionId));
            // An empty optional differs from any id, so an open question counts here just like a
            // wrong one. With 50 questions and 20 right, the count is 30, the three open ones
            // included.
            if (q.givenAnswerId != q.correctId())
                ++wrongOrOpen;
        }
        QCOMPARE(wrongOrOpen, examResult.total - examResult.correct);
        // Redo offers exactly the wrong and open questions, so the exercise with every answer
        // right has nothing to redo.
        QCOMPARE(run(api.redo(examResult.userTestId)).size(), wrongOrOpen);
        QVERIFY(run(api.redo(exerciseResult.userTestId)).isEmpty());

        run(api.deleteResult(examResult.userTestId));
        QCOMPARE(failureCode(api.result(examResult.userTestId)),
                 QStringLiteral("result_not_found"));
        // Deleting twice is reported as an error, not passed over as already done.
        QCOMPARE(failureCode(api.deleteResult(examResult.userTestId)),
                 QStringLiteral("result_not_found"));
    }

    void resultsStayWithTheirOwner() {
        auto student = signedIn();
        auto other = signedIn(QStringLiteral("nieuw@solvinaro.test"));
        // first() needs a list that is not empty. The exercise result that studentRoad() leaves
        // behind on site 1 provides for that.
        const qint64 theirs = run(student->results(1)).first().userTestId;
        QVERIFY(run(other->results(1)).isEmpty());
        // The code is the same as for a deleted result, so the answer does not tell another
        // account whether the id exists.
        QCOMPARE(failureCode(other->result(theirs)), QStringLiteral("result_not_found"));
        QCOMPARE(failureCode(other->review(theirs)), QStringLiteral("result_not_found"));
        QCOMPARE(failureCode(other->deleteResult(theirs)), QStringLiteral("result_not_found"));
        QCOMPARE(failureCode(other->subjects(201)), QStringLiteral("product_not_found"));
    }

    void demoRoad() {
        ApiClient api(m_service.baseUrl(), kSite);
        const TokenResponse demo = run(api.demo());
        QVERIFY(demo.isDemo);
        QCOMPARE(demo.products.size(), 1);
        const Product product = demo.products.first();
        QVERIFY(!product.canDoExam);
        api.setAccessToken(demo.accessToken);
        QVERIFY(run(api.me()).isDemo);

        QCOMPARE(failureCode(api.startExam(product.productId, std::nullopt, false)),
                 QStringLiteral("demo_exercise_only"));
        const ProductSubjects tree = run(api.subjects(product.productId));
        const QList<qint64> chosen = {tree.mainSubjects.first().subjects.first().subjectId};
        const StartedTest test = run(api.startExercise(product.productId, chosen, 5));
        verifyReadable(test.questions);
        // An empty map leaves every question open: none is right and all of them come back in
        // redo. The counts are compared with the questions received, not with the 5 asked for, as
        // the subject may hold fewer.
        const ResultDetail result = run(api.submit(test, {}));
        QCOMPARE(result.correct, 0);
        QCOMPARE(result.total, test.questions.size());
        QCOMPARE(run(api.redo(result.userTestId)).size(), test.questions.size());

        // Every demo is a new account of its own.
        ApiClient second(m_service.baseUrl(), kSite);
        const TokenResponse next = run(second.demo());
        // Both demo accounts show the same name, so only the refused result below proves that they
        // are separate.
        QVERIFY(next.user.displayName() == demo.user.displayName());
        second.setAccessToken(next.accessToken);
        QCOMPARE(failureCode(second.result(result.userTestId)), QStringLiteral("result_not_found"));
    }

    void expiredTokenIsReplacedSilently() {
        ApiClient api(m_service.baseUrl(), kSite);
        api.setAccessToken(expiredToken(1));
        int calls = 0;
        // The lambda holds references to locals, which works because every request ends inside
        // run() before this function returns. The new token has to be set before co_return true,
        // or the repeated request would carry the expired one again.
        api.setOnUnauthorized([&api, &calls]() -> QCoro::Task<bool> {
            ++calls;
            const TokenResponse response = co_await api.login(kStudent, kPassword);
            api.setAccessToken(response.accessToken);
            co_return true;
        });
        const MeResponse profile = run(api.me());
        QCOMPARE(profile.user.displayName(), QStringLiteral("Sanne"));
        // One refusal leads to one sign-in; a higher count would mean that the client asked again
        // for the same request.
        QCOMPARE(calls, 1);
        // Questions under the new token decrypt with the new token's key.
        verifyReadable(run(api.startExercise(101, {11}, 3)).questions);
    }

    // Only the first row has a wrong password; in the others the address or the site causes the
    // refusal. An unknown address gives the same code as a wrong password, so the two cannot be
    // told apart. Bare literals fit the QString columns because Qt Test stores them as QString.
    void signInRefusals_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::newRow("wrong password") << kSite << kStudent << "fout"
                                        << "invalid_credentials";
        QTest::newRow("unknown address")
            << kSite << "niemand@solvinaro.test" << kPassword << "invalid_credentials";
        QTest::newRow("expired") << kSite << "verlopen@solvinaro.test" << kPassword << "expired";
        QTest::newRow("not yet valid")
            << kSite << "nognietactief@solvinaro.test" << kPassword << "not_yet_valid";
        QTest::newRow("no products")
            << kSite << "geenproducten@solvinaro.test" << kPassword << "no_products";
        QTest::newRow("other site")
            << kSite << "andersite@solvinaro.test" << kPassword << "no_account_for_site";
        QTest::newRow("unknown site") << "Onbekendaro" << kStudent << kPassword << "unknown_site";
    }

    void signInRefusals() {
        QFETCH(QString, site);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, code);
        ApiClient api(m_service.baseUrl(), site);
        QCOMPARE(failureCode(api.login(email, password)), code);
    }

    void repeatedWrongPasswordsAreThrottled() {
        ApiClient api(m_service.baseUrl(), kSite);
        // Not the student's address, because a blocked student would break the sign-ins of the
        // tests that follow. signInRefusals() uses this same address and expects "not_yet_valid",
        // so it has to run before this test.
        const QString address = QStringLiteral("nognietactief@solvinaro.test");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(failureCode(api.login(address, QStringLiteral("fout"))),
                     QStringLiteral("invalid_credentials"));
        // The sixth try is refused even with the right password.
        QCOMPARE(failureCode(api.login(address, kPassword)), QStringLiteral("too_many"));
        // Another address is not affected.
        QCOMPARE(failureCode(api.login(kStudent, kPassword)), QStringLiteral("none"));
    }

    void attemptRules() {
        auto api = signedIn();
        StartedTest test = run(api->startExercise(101, {21}, 2));
        // Only the copy gets a false attempt token. The original is handed in at the end and must
        // still be accepted, which shows that the refused try did not use up the attempt.
        StartedTest forged = test;
        forged.attemptToken = QStringLiteral("not-the-attempt");
        QCOMPARE(failureCode(api->submit(forged, {})), QStringLiteral("invalid_attempt"));
        QCOMPARE(failureCode(api->startExercise(101, {54}, 5)),
                 QStringLiteral("invalid_selection"));
        // Product 101 accepts an exam without a main subject and this one does not, so whether a
        // pick is required depends on the product.
        QCOMPARE(failureCode(api->startExam(102, std::nullopt, true)),
                 QStringLiteral("invalid_request"));
        QCOMPARE(failureCode(api->submit(test, {})), QStringLiteral("none"));
    }

    // A kept attempt is handed in after the program restarted and signed in afresh: the
    // attempt belongs to the account, not to the token it was started under. Another account
    // cannot hand it in.
    void handInUnderANewToken_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("code");
        QTest::newRow("exercise, same account") << "exercise" << kStudent << "none";
        QTest::newRow("exam, same account") << "exam" << kStudent << "none";
        QTest::newRow("exam, other account")
            << "exam" << QStringLiteral("nieuw@solvinaro.test") << "invalid_attempt";
    }
    void handInUnderANewToken() {
        QFETCH(QString, type);
        QFETCH(QString, by);
        QFETCH(QString, code);
        auto first = signedIn();
        const StartedTest test = type == QLatin1String("exam")
                                     ? run(first->startExam(101, std::nullopt, true))
                                     : run(first->startExercise(101, {21}, 2));
        auto again = signedIn(by);
        // Guards the test itself: with equal tokens the rows for the same account would prove
        // nothing.
        QVERIFY(again->accessToken() != first->accessToken());
        QHash<qint64, std::optional<qint64>> answers;
        // One answer is enough, as an attempt may be handed in with open questions.
        answers.insert(test.questions[0].questionId, test.questions[0].answers[0].answerId);
        QCOMPARE(failureCode(again->submit(test, answers)), code);
    }

    // Faults arranged through the service's fault route reach the client as the codes it
    // gives transport failures.
    void arrangedFaults_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QString>("code");
        // The body is not JSON and so holds no code of the service; the client then reports its
        // general "error". The next row does carry a code, which comes through unchanged.
        QTest::newRow("html 503")
            << QByteArray(R"({"path":"/api/auth/me","status":503,"body":"<html>weg</html>"})")
            << "error";
        QTest::newRow("server error code")
            << QByteArray(
                   R"({"path":"/api/auth/me","status":500,"body":{"code":"server_error","message":"boom"}})")
            << "server_error";
        // The HTTP client sends a request again once when a kept-alive connection closes
        // without an answer, so the drop has to hit both tries.
        QTest::newRow("dropped") << QByteArray(R"({"path":"/api/auth/me","drop":true,"count":2})")
                                 << "network";
        QTest::newRow("slow but fine")
            << QByteArray(R"({"path":"/api/auth/me","delayMs":300})") << "none";
    }

    // Each row makes two calls: the first meets the fault and the second must succeed. A fault
    // with too high a count would still be active for the second call.
    void arrangedFaults() {
        QFETCH(QByteArray, fault);
        QFETCH(QString, code);
        auto api = signedIn();
        QVERIFY2(m_service.arrangeFault(fault), qPrintable(m_service.errorString()));
        QCOMPARE(failureCode(api->me()), code);
        // The fault is used up: the next request is served normally.
        QCOMPARE(failureCode(api->me()), QStringLiteral("none"));
    }

    // A held request waits unanswered until the test releases it, then gets the real answer;
    // the route counts the requests held now and the most at once.
    void heldUntilReleased() {
        auto api = signedIn();
        QVERIFY(m_service.arrangeFault(R"({"path":"/api/auth/me","hold":true,"count":2})"));
        // A QCoro task starts running when it is called, so both requests are on their way before
        // anything waits for them.
        auto first = api->me();
        auto second = api->me();
        // Asks the service again on each call, so QTRY_COMPARE sees the count change while it
        // polls.
        const auto held = [this] { return m_service.faultCounts().value("held").toInt(); };
        QTRY_COMPARE(held(), 2);
        QVERIFY(!first.isReady());
        // The return value is the number actually released. The test relies on the oldest request
        // going first, since it then waits for that one.
        QCOMPARE(m_service.releaseHeld(1), 1);
        QCOMPARE(failureCode(std::move(first)), QStringLiteral("none"));
        QCOMPARE(held(), 1);
        // Asking for more than is held is allowed: with one request left, 5 releases 1.
        QCOMPARE(m_service.releaseHeld(5), 1);
        QCOMPARE(failureCode(std::move(second)), QStringLiteral("none"));
        // The highest count stays at 2 although nothing is held any more.
        QCOMPARE(m_service.faultCounts().value("mostHeld").toInt(), 2);
        QCOMPARE(held(), 0);
    }

    // Over HTTPS the client accepts the service only with a certificate it trusts.
    void certificateChecks() {
        const QString folder = QStringLiteral(VELTORA_TEST_TLS_DIR);
        CourseServiceProcess secure(
            {QStringLiteral("--cert"), folder + QStringLiteral("/loopback-cert.pem"),
             QStringLiteral("--key"), folder + QStringLiteral("/loopback-key.pem")});
        QVERIFY2(secure.start(), qPrintable(secure.errorString()));
        QVERIFY(secure.baseUrl().startsWith(QLatin1String("https://")));
        {
            // This try comes first, while the default configuration does not yet include the
            // service's certificate. The failed handshake reaches the caller as "network".
            ApiClient api(secure.baseUrl(), kSite);
            QCOMPARE(failureCode(api.login(kStudent, kPassword)), QStringLiteral("network"));
        }

        // The default configuration applies to the whole process, so the old one is kept in order
        // to put it back.
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = original;
        trusting.addCaCertificates(folder + QStringLiteral("/loopback-cert.pem"));
        QSslConfiguration::setDefaultConfiguration(trusting);
        ApiClient api(secure.baseUrl(), kSite);
        // The outcome is stored and compared only after the old configuration is back. A failing
        // QCOMPARE returns at once and would otherwise leave the extra certificate trusted for the
        // tests that follow.
        const QString code = failureCode(api.login(kStudent, kPassword));
        QSslConfiguration::setDefaultConfiguration(original);
        QCOMPARE(code, QStringLiteral("none"));
    }

    void historySurvivesARestart() {
        auto api = signedIn();
        const QList<ResultSummary> before = run(api->results(2));
        m_service.stop();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        // A fresh client takes the service's address after the restart, so the test does not
        // depend on that address staying the same.
        auto again = signedIn();
        const QList<ResultSummary> after = run(again->results(2));
        // Comparing the sizes first also protects first() below: studentRoad() has shown that site
        // 2 has results, so an equal size means a list that is not empty.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.first().userTestId, before.first().userTestId);
    }
};

// Runs with a QCoreApplication: the requests need an event loop, but no display is needed.
QTEST_GUILESS_MAIN(TestServiceRoad)
#include "tst_service_road.moc"
