// The exchange with the service against a scripted loopback server: what goes on the wire, and
// how every kind of answer ends.

#include "api/api_client.h"

#include "failure_code.h"
#include "run_task.h"
#include "scripted_server.h"

#include <QtTest>

#include <qcorosignal.h>

using namespace std::chrono_literals;

namespace {

// Opened by the test; a re-authentication waits for it.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Awaiting a signal with qCoro() catches just an emission that comes after the wait began, so
    // the test must know a waiter is there before it emits.
    void opened();
};

// Drops the result so that every operation can be returned as the same type, Task<void>. The task
// is taken by value and so lives in this coroutine's frame until it has finished; an exception
// from it passes through the co_await to whoever awaits the outer task.
template <typename T> QCoro::Task<void> discard(QCoro::Task<T> task) {
    co_await task;
}

// Not a coroutine itself: it picks the call, and the returned task carries on with the client,
// which must outlive it. The names are those in the "op" column of wire_data(), so a new row with
// a new operation needs a branch here too.
QCoro::Task<void> callOperation(ApiClient &client, const QString &op) {
    if (op == u"login")
        return discard(
            client.login(QStringLiteral("jan@voorbeeld.nl"), QStringLiteral("geheim é")));
    if (op == u"demo")
        return discard(client.demo());
    if (op == u"refresh")
        return discard(client.refresh());
    if (op == u"me")
        return discard(client.me());
    if (op == u"site")
        return discard(client.site());
    if (op == u"subjects")
        return discard(client.subjects(5));
    // The subject ids are deliberately out of order: the row in wire_data() expects [3,1,2] in the
    // body, so sorting them on the way out would fail the test.
    if (op == u"startExercise")
        return discard(client.startExercise(5, {3, 1, 2}, 10));
    // No main subject stands for all of them; the matching row expects it on the wire as an
    // explicit null, not as a missing key.
    if (op == u"startExam all")
        return discard(client.startExam(5, std::nullopt, true));
    if (op == u"startExam one")
        return discard(client.startExam(5, 7, false));
    if (op == u"review")
        return discard(client.review(42));
    if (op == u"redo")
        return discard(client.redo(42));
    if (op == u"results")
        return discard(client.results(3));
    if (op == u"result")
        return discard(client.result(42));
    // Already a Task<void>, so it needs no discard().
    if (op == u"deleteResult")
        return client.deleteResult(42);
    // Three questions, of which 12 has no entry in the answers. The expected body lists 11, 12, 13
    // in question order with null for 12. A QHash has no order of its own, so a body built by
    // walking the hash would miss 12 and could come out shuffled.
    if (op == u"submit") {
        StartedTest test;
        test.testId = 9;
        test.attemptToken = QStringLiteral("att-1");
        for (qint64 id : {11, 12, 13}) {
            Question question;
            question.questionId = id;
            test.questions.append(question);
        }
        QHash<qint64, std::optional<qint64>> answers;
        answers.insert(11, 101);
        answers.insert(13, 303);
        return discard(client.submit(test, answers));
    }
    // Ends the whole program, so a misspelt operation cannot pass as a test that sent nothing. It
    // does not return, which is why no task follows it.
    qFatal("unknown operation");
}

} // namespace

class TransportTest : public QObject {
    Q_OBJECT

private slots:
    void wire_data();
    void wire();
    void answers_data();
    void answers();
    void followsRedirectsOnlyForGet();
    void keepsNoCookies();
    void concurrentUnauthorizedShareOneReauthentication();
    void reauthenticationOutcomes_data();
    void reauthenticationOutcomes();
    void deadlineCoversTheWholeExchange_data();
    void deadlineCoversTheWholeExchange();
};

// Each row is one operation, the reply it gets and the request it must produce. Two empty values
// carry meaning: an empty answer is sent as a 204, and an empty body means that neither a body nor
// a Content-Type may be sent.
void TransportTest::wire_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("siteCode");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("bearer");
    QTest::addColumn<QByteArray>("body");

    // Replies for the operations to finish on. wire() compares nothing in them, since it looks at
    // the request alone.
    const QByteArray token = R"({"accessToken":"t2","user":{"userId":1}})";
    const QByteArray result = R"({"userTestId":42})";
    const QByteArray started = R"({"testId":9})";
    const QByteArray questions = R"({"questions":[]})";

    QTest::newRow("login") << "login"
                           << "Solvinaro" << token << QByteArray("POST")
                           << QByteArray("/api/auth/login") << false
                           << QByteArray("{\"email\":\"jan@voorbeeld.nl\",\"password\":\"geheim "
                                         "\xC3\xA9\",\"siteCode\":\"Solvinaro\"}");
    QTest::newRow("demo") << "demo"
                          << "Solvinaro" << token << QByteArray("POST")
                          << QByteArray("/api/auth/demo") << false
                          << QByteArray(R"({"siteCode":"Solvinaro"})");
    // A POST with a token but without a body: the token travels in the header alone, and no
    // Content-Type is expected.
    QTest::newRow("refresh") << "refresh"
                             << "Solvinaro" << token << QByteArray("POST")
                             << QByteArray("/api/auth/refresh") << true << QByteArray();
    QTest::newRow("me") << "me"
                        << "Solvinaro" << QByteArray(R"({"user":{"userId":1}})")
                        << QByteArray("GET") << QByteArray("/api/auth/me") << true << QByteArray();
    QTest::newRow("site") << "site"
                          << "Solvinaro" << QByteArray("{}") << QByteArray("GET")
                          << QByteArray("/api/sites/Solvinaro") << false << QByteArray();
    // A raw slash would split the code into two path segments and a raw question mark would start
    // a query. Escaped, "Sol vina/ro?" stays one segment: the space becomes %20, the slash %2F and
    // the question mark %3F.
    QTest::newRow("site code as one component")
        << "site"
        << "Sol vina/ro?" << QByteArray("{}") << QByteArray("GET")
        << QByteArray("/api/sites/Sol%20vina%2Fro%3F") << false << QByteArray();
    QTest::newRow("subjects") << "subjects"
                              << "Solvinaro" << QByteArray(R"({"productId":5})")
                              << QByteArray("GET") << QByteArray("/api/products/5/subjects") << true
                              << QByteArray();
    QTest::newRow("startExercise")
        << "startExercise"
        << "Solvinaro" << started << QByteArray("POST") << QByteArray("/api/tests") << true
        << QByteArray(
               R"({"productId":5,"type":"exercise","subjectIds":[3,1,2],"numberOfQuestions":10})");
    QTest::newRow("startExam all main subjects")
        << "startExam all"
        << "Solvinaro" << started << QByteArray("POST") << QByteArray("/api/tests") << true
        << QByteArray(R"({"productId":5,"type":"exam","mainSubjectId":null,"hasTimer":true})");
    QTest::newRow("startExam one main subject")
        << "startExam one"
        << "Solvinaro" << started << QByteArray("POST") << QByteArray("/api/tests") << true
        << QByteArray(R"({"productId":5,"type":"exam","mainSubjectId":7,"hasTimer":false})");
    QTest::newRow("review") << "review"
                            << "Solvinaro" << questions << QByteArray("GET")
                            << QByteArray("/api/results/42/review") << true << QByteArray();
    QTest::newRow("redo") << "redo"
                          << "Solvinaro" << questions << QByteArray("GET")
                          << QByteArray("/api/results/42/redo") << true << QByteArray();
    // Question 12 was left open in callOperation() and still has its own entry here, with answerId
    // null. Leaving it out would change the number of answers the service receives.
    QTest::newRow("submit sends unanswered questions as null")
        << "submit"
        << "Solvinaro" << result << QByteArray("POST") << QByteArray("/api/tests/9/submit") << true
        << QByteArray(R"({"attemptToken":"att-1","answers":[{"questionId":11,"answerId":101},)"
                      R"({"questionId":12,"answerId":null},{"questionId":13,"answerId":303}]})");
    QTest::newRow("results") << "results"
                             << "Solvinaro" << QByteArray("[]") << QByteArray("GET")
                             << QByteArray("/api/results?siteId=3") << true << QByteArray();
    QTest::newRow("result") << "result"
                            << "Solvinaro" << result << QByteArray("GET")
                            << QByteArray("/api/results/42") << true << QByteArray();
    // The one row with an empty answer, so the server replies with 204 and the operation has to
    // accept an answer without content.
    QTest::newRow("deleteResult") << "deleteResult"
                                  << "Solvinaro" << QByteArray() << QByteArray("DELETE")
                                  << QByteArray("/api/results/42") << true << QByteArray();
}

void TransportTest::wire() {
    QFETCH(QString, op);
    QFETCH(QString, siteCode);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(bool, bearer);
    QFETCH(QByteArray, body);

    ScriptedServer server;
    server.enqueue(answer.isEmpty() ? ScriptedResponse::http(204)
                                    : ScriptedResponse::json(200, answer));
    ApiClient client(server.origin(), siteCode);
    // Set for every row, also those that expect no Authorization header. There the test shows that
    // the header is left out although the client holds a token.
    client.setAccessToken(QStringLiteral("tok.en"));

    runTask(callOperation(client, op));

    // Comes before first(), which needs a non-empty list, and also catches an operation that sends
    // more than one request.
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &request = server.requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.hasHeader("Authorization"), bearer);
    if (bearer)
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok.en"));
    // Content-Type goes with the body: present exactly when there is one, so a GET or the bodiless
    // refresh must not carry it.
    QCOMPARE(request.hasHeader("Content-Type"), !body.isEmpty());
    if (!body.isEmpty())
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.body, body);
}

// An empty code means the exchange succeeds. The message is compared for failures other than
// "other", so the empty text in the row "unknown code without message" is a real expectation,
// while in the success and "other" rows it is not looked at.
void TransportTest::answers_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message"); // {base} stands for the client's base URL

    const QString badResponse = QStringLiteral("bad_response");
    const QString badText =
        QStringLiteral("Onverwacht antwoord van de server. Probeer het opnieuw.");
    // Keeps just the raw bytes of the response, so that all rows share one column type and the
    // last row can hold no bytes at all for a server that closes without answering.
    auto http = [](int status, QByteArray body, HeaderList headers = {}) {
        return ScriptedResponse::http(status, std::move(body), std::move(headers)).bytes;
    };

    QTest::newRow("200 with a JSON value") << "GET" << http(200, "[1]") << QString() << "";
    // A 200 without content is a failure for GET and POST, but the DELETE rows further down accept
    // it as well as a 204.
    QTest::newRow("200 empty to GET") << "GET" << http(200, "") << badResponse << badText;
    QTest::newRow("200 empty to POST") << "POST" << http(200, "") << badResponse << badText;
    // Valid JSON, yet handled like a missing body: the caller would have no value to work with.
    QTest::newRow("200 JSON null") << "GET" << http(200, "null") << badResponse << badText;
    QTest::newRow("200 HTML page")
        << "GET" << http(200, "<html><body>Hallo</body></html>") << badResponse << badText;
    // The text after the mark is a valid object, so it is the mark alone that makes this answer
    // fail; it is not skipped.
    QTest::newRow("200 starting with a byte order mark")
        << "GET" << http(200, "\xEF\xBB\xBF{}") << badResponse << badText;
    QTest::newRow("DELETE 204") << "DELETE" << http(204, "") << QString() << "";
    QTest::newRow("DELETE empty 200") << "DELETE" << http(200, "") << QString() << "";
    // A POST is not repeated at the new address. The message names both the target and the
    // client's own base URL, which is filled in by answers().
    QTest::newRow("POST 302 with Location")
        << "POST" << http(302, "", {{"Location", "https://elders.example/api"}}) << "redirect"
        << "De server stuurt door naar https://elders.example/api. Controleer het API-adres "
           "({base}).";
    QTest::newRow("POST 302 without Location")
        << "POST" << http(302, "") << "redirect"
        << "De server stuurt door naar een ander adres. Controleer het API-adres ({base}).";
    // Falls under the redirect failures by its status, even for GET, and gets the text without an
    // address because it carries no Location.
    QTest::newRow("GET 304 is not followed")
        << "GET" << http(304, "") << "redirect"
        << "De server stuurt door naar een ander adres. Controleer het API-adres ({base}).";
    // The status decides before the body is considered: with the code from the body the student
    // would read that the password is wrong, not that there were too many attempts.
    QTest::newRow("429 ignores its code")
        << "POST" << http(429, R"({"code":"invalid_credentials"})") << "too_many"
        << "Te veel pogingen. Probeer het over een minuut opnieuw.";
    // For a code the client knows, its own text replaces the service's, so "db down" does not
    // reach the student.
    QTest::newRow("known code, whatever its message")
        << "GET" << http(500, R"({"code":"server_error","message":"db down"})") << "server_error"
        << "Er ging iets mis op de server. Probeer het later opnieuw.";
    QTest::newRow("known code on 401 without a token")
        << "POST" << http(401, R"({"code":"invalid_credentials"})") << "invalid_credentials"
        << "E-mailadres of wachtwoord is niet juist.";
    // For a code the client does not know, code and message are both passed on as the service sent
    // them.
    QTest::newRow("unknown code keeps its message")
        << "GET" << http(500, R"({"code":"quota","message":"Quota bereikt"})") << "quota"
        << "Quota bereikt";
    QTest::newRow("unknown code without message")
        << "GET" << http(500, R"({"code":"quota"})") << "quota"
        << "";
    // Differs from the known server_error in its capitals alone, and is therefore treated as
    // unknown: it keeps its spelling and the service's message "m".
    QTest::newRow("code compared case-sensitively")
        << "GET" << http(500, R"({"code":"Server_Error","message":"m"})") << "Server_Error"
        << "m";
    // Without a usable code the message "m" is dropped too, and the text is built from the status,
    // here 400.
    QTest::newRow("code null counts as absent")
        << "GET" << http(400, R"({"code":null,"message":"m"})") << "error"
        << "Er ging iets mis (400).";
    QTest::newRow("503 with HTML") << "GET" << http(503, "<html>Onderhoud</html>") << "error"
                                   << "Er ging iets mis (503).";
    // The closing brace is missing. The code can be read by eye, but a body that does not parse
    // counts as having none, so the failure becomes the general "error" with the status.
    QTest::newRow("500 with malformed JSON")
        << "GET" << http(500, R"({"code":"server_error")") << "error"
        << "Er ging iets mis (500).";
    // Unlike a null code, a number is not taken as absent: the failure ends as "other" and not as
    // "error" with the status. The same holds for a message of the wrong type in the next row.
    QTest::newRow("code of the wrong type") << "GET" << http(500, R"({"code":12})") << "other"
                                            << "";
    QTest::newRow("message of the wrong type")
        << "GET" << http(500, R"({"code":"quota","message":false})") << "other"
        << "";
    // C3 announces a two-byte character, but 28 is an ordinary "(" and cannot complete it.
    QTest::newRow("body that is not UTF-8") << "GET" << http(200, "{\"a\":\"\xC3\x28\"}") << "other"
                                            << "";
    // Compare the 500 with malformed JSON, which ends as "error": bytes that are not valid UTF-8
    // end as "other", whatever the status.
    QTest::newRow("error body that is not UTF-8") << "GET" << http(500, "\xFF\xFE") << "other"
                                                  << "";
    QTest::newRow("407 with a code")
        << "GET" << http(407, R"({"code":"proxy_login","message":"Log in bij de proxy"})")
        << "proxy_login"
        << "Log in bij de proxy";
    QTest::newRow("407 without a body") << "GET" << http(407, "") << "error"
                                        << "Er ging iets mis (407).";
    // A challenge makes no difference to the outcome: it ends like the bare 407 above, as an
    // ordinary error with its status.
    QTest::newRow("407 with a challenge")
        << "POST" << http(407, "", {{"Proxy-Authenticate", "Basic realm=\"proxy\""}}) << "error"
        << "Er ging iets mis (407).";
    // No bytes means no status line either, so this is a failed connection and not a bad answer.
    QTest::newRow("connection closed without an answer")
        << "GET" << QByteArray() << "network"
        << "Geen verbinding met de server. Controleer je internetverbinding.";
}

void TransportTest::answers() {
    QFETCH(QString, method);
    QFETCH(QByteArray, response);
    QFETCH(QString, code);
    QFETCH(QString, message);

    ScriptedServer server;
    // Every request gets the same answer: Qt sends a request once more when the connection
    // closes before any answer.
    server.setHandler([response](const RecordedRequest &) { return ScriptedResponse{response}; });
    // No token is set and no callback registered, so the 401 row is judged by its body alone,
    // without a re-authentication in between.
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));

    ApiSendOptions options;
    options.auth = false;
    if (method == u"POST")
        options.body = Json::object({{"a", 1}});
    const std::exception_ptr error =
        errorOf(client._send(method, QStringLiteral("/api/x"), std::move(options)));

    QCOMPARE(failureCode(error), code);
    // The expected text can contain {base}, which is known only once the server runs; it is
    // replaced here by the address that the client was given.
    if (!code.isEmpty() && code != u"other")
        QCOMPARE(failureMessage(error),
                 QString(message).replace(QStringLiteral("{base}"), server.origin()));
}

// Covers the GET side; that a POST is not redirected is shown by the 302 rows in answers_data().
void TransportTest::followsRedirectsOnlyForGet() {
    ScriptedServer server;
    auto redirect = [&](const QByteArray &to) {
        return ScriptedResponse::http(302, {}, {{"Location", to}});
    };
    server.enqueue(redirect("/api/moved"));
    server.enqueue(ScriptedResponse::json(200, R"({"ok":true})"));
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    client.setAccessToken(QStringLiteral("tok"));

    const std::optional<Json> moved = runTask(client._send(QStringLiteral("GET"), "/api/start"));
    QCOMPARE(moved->dump(), std::string(R"({"ok":true})"));
    QCOMPARE(server.requests().at(1).target, QByteArray("/api/moved"));
    // The followed request still carries the token. Both addresses are on the same server here, so
    // this says nothing about a redirect to another host.
    QCOMPARE(server.requests().at(1).header("Authorization"), QByteArray("Bearer tok"));

    // Five redirects are followed; the sixth ends the exchange with its own location.
    for (int i = 0; i < 6; ++i)
        server.enqueue(redirect("/api/loop" + QByteArray::number(i)));
    // /api/loop is sent to loop0, and following loop0 to loop4 uses up the five redirects. The
    // answer to loop4 is the sixth and points to loop5, which is named in the message but not
    // requested.
    const std::exception_ptr loop = errorOf(client._send(QStringLiteral("GET"), "/api/loop"));
    QCOMPARE(failureCode(loop), QStringLiteral("redirect"));
    QVERIFY(failureMessage(loop).contains(u"/api/loop5"));
    // Two requests from the first exchange and six from the loop: the original and five followed
    // redirects. A seventh would mean that loop5 was fetched after all.
    QCOMPARE(server.requests().size(), 2 + 6);
}

void TransportTest::keepsNoCookies() {
    ScriptedServer server;
    // The path "/" makes the cookie valid for /api/b as well, so a client that stored it would
    // send it with the next request.
    server.enqueue(ScriptedResponse::http(
        200, R"({"ok":true})",
        {{"Content-Type", "application/json"}, {"Set-Cookie", "session=anne; Path=/"}}));
    server.enqueue(ScriptedResponse::json(200, R"({"ok":true})"));
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));

    // Both requests go through the same client, since a fresh one would have nothing stored and
    // the check would prove nothing.
    runTask(client._send(QStringLiteral("GET"), QStringLiteral("/api/a")));
    runTask(client._send(QStringLiteral("GET"), QStringLiteral("/api/b")));

    QCOMPARE(server.requests().size(), 2);
    QVERIFY(!server.requests().at(1).hasHeader("Cookie"));
}

void TransportTest::concurrentUnauthorizedShareOneReauthentication() {
    ScriptedServer server;
    // Answers by the token and not by the order of arrival, because the three requests may come in
    // any order. A good answer is the request's own target as a JSON string, which shows later
    // that each caller got its own answer.
    server.setHandler([](const RecordedRequest &request) {
        if (request.header("Authorization") == "Bearer new")
            return ScriptedResponse::json(200, "\"" + request.target + "\"");
        return ScriptedResponse::json(401, R"({"code":"invalid_token"})");
    });
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    client.setAccessToken(QStringLiteral("old"));
    Gate gate;
    int calls = 0;
    // Holds at the gate until the test opens it, so that the other requests can meet their 401
    // while this renewal is still running. The new token is set before it yields true, because the
    // repeated requests need it. The captured locals must stay alive until the callback is done.
    client.setOnUnauthorized([&]() -> QCoro::Task<bool> {
        ++calls;
        co_await qCoro(&gate, &Gate::opened);
        client.setAccessToken(QStringLiteral("new"));
        co_return true;
    });

    // QCoro tasks start running when they are called, so all three exchanges are under way before
    // any of them is awaited.
    auto first = client._send(QStringLiteral("GET"), QStringLiteral("/api/a"));
    auto second = client._send(QStringLiteral("GET"), QStringLiteral("/api/b"));
    auto third = client._send(QStringLiteral("GET"), QStringLiteral("/api/c"));
    // The gate opens only when all three wait. Opened earlier, a late request might find the new
    // token already in place, and a single call would no longer prove that the renewal was shared.
    QTRY_COMPARE(client._reauthWaiters(), 3);
    emit gate.opened();

    QCOMPARE(runTask(std::move(first))->get<std::string>(), "/api/a");
    QCOMPARE(runTask(std::move(second))->get<std::string>(), "/api/b");
    QCOMPARE(runTask(std::move(third))->get<std::string>(), "/api/c");
    QCOMPARE(calls, 1);
    // Three requests with the old token and one repeat of each. Since no repeat can start before
    // the gate opens, the repeats are entries 3 to 5, and those must carry the new token.
    QCOMPARE(server.requests().size(), 6);
    for (int i = 3; i < 6; ++i)
        QCOMPARE(server.requests().at(i).header("Authorization"), QByteArray("Bearer new"));
}

void TransportTest::reauthenticationOutcomes_data() {
    QTest::addColumn<QString>("tokenBefore"); // empty: the client holds none
    QTest::addColumn<QString>("outcome");     // what the callback does
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("requests");

    // One renewal per request: the repeat is refused as well, and its 401 is final. Hence one call
    // and two requests, where a client that kept trying would never stop against this server.
    QTest::newRow("repeated request answered 401 again") << "old"
                                                         << "true" << 1 << "invalid_token" << 2;
    // Without a token there is no session to renew, so the callback is not called and the first
    // 401 is the result.
    QTest::newRow("no token held") << ""
                                   << "true" << 0 << "invalid_token" << 1;
    QTest::newRow("callback yields false") << "old"
                                           << "false" << 1 << "invalid_token" << 1;
    // The callback's own error reaches the caller in place of the 401, and the request is not
    // repeated.
    QTest::newRow("callback fails with its own error") << "old"
                                                       << "throw" << 1 << "reauth" << 1;
}

void TransportTest::reauthenticationOutcomes() {
    QFETCH(QString, tokenBefore);
    QFETCH(QString, outcome);
    QFETCH(int, calls);
    QFETCH(QString, code);
    QFETCH(int, requests);

    ScriptedServer server;
    server.setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(401, R"({"code":"invalid_token","message":"expired"})");
    });
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    if (!tokenBefore.isEmpty())
        client.setAccessToken(tokenBefore);
    int called = 0;
    // The co_return makes this a coroutine even on the path that throws, so the exception is
    // stored in the task and appears when the client awaits it, not at the call.
    client.setOnUnauthorized([&]() -> QCoro::Task<bool> {
        ++called;
        if (outcome == u"throw")
            throw ApiException(QStringLiteral("reauth"),
                               QStringLiteral("Opnieuw inloggen mislukt."));
        // Set in the "false" row too. The single request expected there shows that the callback's
        // result decides about repeating, not a changed token.
        client.setAccessToken(QStringLiteral("new"));
        co_return outcome == u"true";
    });

    const std::exception_ptr error = errorOf(client._send(QStringLiteral("GET"), "/api/auth/me"));

    QCOMPARE(failureCode(error), code);
    // The service's message is "expired"; the student reads the client's own text for this code
    // instead.
    if (code == u"invalid_token")
        QCOMPARE(failureMessage(error), QStringLiteral("Je sessie is verlopen. Log opnieuw in."));
    QCOMPARE(called, calls);
    QCOMPARE(server.requests().size(), requests);
}

void TransportTest::deadlineCoversTheWholeExchange_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no answer at all") << QByteArray();
    // The headers promise 100 bytes and 5 follow, so the answer has begun but stays incomplete. A
    // limit that covered just the wait for the headers would not end this exchange.
    QTest::newRow("headers, then silence")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":");
}

void TransportTest::deadlineCoversTheWholeExchange() {
    QFETCH(QByteArray, bytes);

    ScriptedServer server;
    // Takes the silent response and replaces its bytes alone, so that the rest of its behaviour
    // stays the same for both rows.
    ScriptedResponse response = ScriptedResponse::silence();
    response.bytes = bytes;
    server.enqueue(response);
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    client.setTimeout(300ms);

    const std::exception_ptr error = errorOf(client._send(QStringLiteral("GET"), "/api/slow"));
    // A timeout is reported with the same code as a connection that closes without an answer.
    QCOMPARE(failureCode(error), QStringLiteral("network"));
}

// Provides an application object and event loop without a GUI, which is all that the network
// traffic and the awaited tasks need.
QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"
