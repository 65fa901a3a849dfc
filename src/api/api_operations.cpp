// The public operations of the client: each is one exchange followed by reading the answer.

#include "api/api_client.h"

#include "api/json_read.h"

#include <QUrl>

namespace {

std::string utf8(const QString &text) {
    return text.toStdString();
}

// QString::number ignores the locale, so 1234567 enters a path without grouping marks.
QString decimal(qint64 value) {
    return QString::number(value);
}

// Answers are never none here: only DELETE lets an empty answer through.
const Json &answerOf(const std::optional<Json> &json) {
    if (!json)
        throw ParseError("empty answer");
    // The reference points into the caller's optional, which must outlive its use; the operations
    // keep the answer in a named local for that reason.
    return *json;
}

// A sign-in or demo answer exists to hand over a token: without one it cannot be used.
TokenResponse signInAnswer(const Json &json) {
    TokenResponse response = TokenResponse::fromJson(json);
    if (response.accessToken.isEmpty())
        throw ParseError("token answer without a token");
    return response;
}

} // namespace

QCoro::Task<TokenResponse> ApiClient::login(QString email, QString password) {
    SendOptions options;
    // No bearer token goes out, even if one is held, and a 401 is reported at once instead of
    // starting a re-authentication.
    options.auth = false;
    Json body = Json::object();
    body["email"] = utf8(email);
    body["password"] = utf8(password);
    body["siteCode"] = utf8(m_siteCode);
    options.body = std::move(body);
    const auto json = co_await _send(QStringLiteral("POST"), QStringLiteral("/api/auth/login"),
                                     std::move(options));
    co_return signInAnswer(answerOf(json));
}

QCoro::Task<TokenResponse> ApiClient::demo() {
    SendOptions options;
    options.auth = false;
    Json body = Json::object();
    body["siteCode"] = utf8(m_siteCode);
    options.body = std::move(body);
    const auto json = co_await _send(QStringLiteral("POST"), QStringLiteral("/api/auth/demo"),
                                     std::move(options));
    co_return signInAnswer(answerOf(json));
}

QCoro::Task<TokenResponse> ApiClient::refresh() {
    // The defaults keep auth on, so the current access token is sent along as the proof for a new
    // one.
    SendOptions options;
    const auto json = co_await _send(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"),
                                     std::move(options));
    // Read without the check in signInAnswer: an empty access token is not refused here but left
    // to the caller.
    co_return TokenResponse::fromJson(answerOf(json));
}

QCoro::Task<MeResponse> ApiClient::me() {
    // Default options mean the token is sent when there is one, and a 401 may lead to one
    // re-authentication and one repeat inside _send.
    SendOptions options;
    const auto json =
        co_await _send(QStringLiteral("GET"), QStringLiteral("/api/auth/me"), std::move(options));
    co_return MeResponse::fromJson(answerOf(json));
}

QCoro::Task<SiteInfo> ApiClient::site() {
    SendOptions options;
    // The site can be looked up before anyone has signed in, so the request does not depend on a
    // token.
    options.auth = false;
    // Encoded as one URI component, the way a browser's encodeURIComponent does.
    const QString code = QString::fromLatin1(QUrl::toPercentEncoding(m_siteCode, "!*'()"));
    const auto json = co_await _send(QStringLiteral("GET"), QStringLiteral("/api/sites/") + code,
                                     std::move(options));
    co_return SiteInfo::fromJson(answerOf(json));
}

QCoro::Task<ProductSubjects> ApiClient::subjects(qint64 productId) {
    SendOptions options;
    // Product 42 gives /api/products/42/subjects.
    const QString path = QStringLiteral("/api/products/%1/subjects").arg(decimal(productId));
    const auto json = co_await _send(QStringLiteral("GET"), path, std::move(options));
    co_return ProductSubjects::fromJson(answerOf(json));
}

QCoro::Task<StartedTest> ApiClient::startExercise(qint64 productId, QList<qint64> subjectIds,
                                                  qint64 numberOfQuestions) {
    SendOptions options;
    // Makes _send decrypt the question texts with the token the request went out with. It is also
    // what lets _startTest receive a content key, so both ways of starting a test must set it.
    options.questions = true;
    // Started as an array so that an empty selection goes out as [] and not as null.
    Json ids = Json::array();
    for (qint64 id : subjectIds)
        ids.push_back(id);
    Json body = Json::object();
    body["productId"] = productId;
    body["type"] = "exercise";
    body["subjectIds"] = std::move(ids);
    body["numberOfQuestions"] = numberOfQuestions;
    options.body = std::move(body);
    co_return co_await _startTest(std::move(options));
}

QCoro::Task<StartedTest> ApiClient::startExam(qint64 productId, std::optional<qint64> mainSubjectId,
                                              bool hasTimer) {
    SendOptions options;
    // Exam questions arrive sealed like those of an exercise, so they need the same decryption and
    // key.
    options.questions = true;
    Json body = Json::object();
    body["productId"] = productId;
    body["type"] = "exam";
    // All main subjects are asked for with an explicit null, not an absent key.
    body["mainSubjectId"] = mainSubjectId ? Json(*mainSubjectId) : Json(nullptr);
    body["hasTimer"] = hasTimer;
    options.body = std::move(body);
    co_return co_await _startTest(std::move(options));
}

// Shared end of startExercise and startExam, which differ only in the body they prepare. The
// returned test carries both the readable questions and the answer as it arrived, with the key
// that opens it.
QCoro::Task<StartedTest> ApiClient::_startTest(SendOptions options) {
    options.received = std::make_shared<ApiReceived>();
    // A second owner is taken before options is moved away; without it the record filled in by
    // _send could not be reached afterwards. If a 401 causes a repeat, the same record travels
    // along and holds the body of the answer that succeeded.
    const std::shared_ptr<ApiReceived> received = options.received;
    const auto json =
        co_await _send(QStringLiteral("POST"), QStringLiteral("/api/tests"), std::move(options));
    StartedTest test = StartedTest::fromJson(answerOf(json));
    // These are the bytes from before decryption, which works on the decoded JSON only. The key
    // stays empty when the answer held no questions, as nothing was sealed then.
    test.received = received->body;
    test.contentKey = received->contentKey;
    co_return test;
}

QCoro::Task<QList<Question>> ApiClient::review(qint64 userTestId) {
    SendOptions options;
    // Review texts are decrypted as for a new test, but no record is passed in, so neither the
    // sealed body nor the key is kept.
    options.questions = true;
    const QString path = QStringLiteral("/api/results/%1/review").arg(decimal(userTestId));
    const auto json = co_await _send(QStringLiteral("GET"), path, std::move(options));
    co_return Read::questionsAnswer(answerOf(json));
}

QCoro::Task<QList<Question>> ApiClient::redo(qint64 userTestId) {
    SendOptions options;
    // The questions come back as a plain list, without the raw answer and key that _startTest
    // attaches to a test.
    options.questions = true;
    const QString path = QStringLiteral("/api/results/%1/redo").arg(decimal(userTestId));
    const auto json = co_await _send(QStringLiteral("GET"), path, std::move(options));
    co_return Read::questionsAnswer(answerOf(json));
}

QCoro::Task<ResultDetail> ApiClient::submit(StartedTest test,
                                            QHash<qint64, std::optional<qint64>> answers) {
    SendOptions options;
    // One element per question, in the test's order: unanswered questions go out as null.
    Json list = Json::array();
    // The test drives the loop, not the answers: ids in answers that the test does not contain are
    // never sent. With questions 7, 9 and 12 and answers 7 to 31 and 12 to none, the list holds
    // 31, null and null.
    for (const Question &question : test.questions) {
        // value yields an empty optional for an unknown id, so an absent entry and an entry
        // holding none come out the same.
        const std::optional<qint64> chosen = answers.value(question.questionId);
        Json element = Json::object();
        element["questionId"] = question.questionId;
        element["answerId"] = chosen ? Json(*chosen) : Json(nullptr);
        list.push_back(std::move(element));
    }
    Json body = Json::object();
    // The token received when the test started goes back with the answers, next to the test id in
    // the path.
    body["attemptToken"] = utf8(test.attemptToken);
    body["answers"] = std::move(list);
    options.body = std::move(body);
    const QString path = QStringLiteral("/api/tests/%1/submit").arg(decimal(test.testId));
    const auto json = co_await _send(QStringLiteral("POST"), path, std::move(options));
    co_return ResultDetail::fromJson(answerOf(json));
}

QCoro::Task<QList<ResultSummary>> ApiClient::results(qint64 siteId) {
    SendOptions options;
    // The site is a query parameter here, while a single result is addressed by its id in the
    // path.
    const QString path = QStringLiteral("/api/results?siteId=%1").arg(decimal(siteId));
    const auto json = co_await _send(QStringLiteral("GET"), path, std::move(options));
    co_return Read::resultsAnswer(answerOf(json));
}

QCoro::Task<ResultDetail> ApiClient::result(qint64 userTestId) {
    SendOptions options;
    const QString path = QStringLiteral("/api/results/%1").arg(decimal(userTestId));
    const auto json = co_await _send(QStringLiteral("GET"), path, std::move(options));
    co_return ResultDetail::fromJson(answerOf(json));
}

QCoro::Task<void> ApiClient::deleteResult(qint64 userTestId) {
    SendOptions options;
    const QString path = QStringLiteral("/api/results/%1").arg(decimal(userTestId));
    // The decoded body is dropped, since DELETE is the one method for which _readAnswer accepts an
    // empty success. A failed status still throws out of the await, so finishing normally means
    // the service reported success.
    co_await _send(QStringLiteral("DELETE"), path, std::move(options));
}
