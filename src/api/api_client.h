#pragma once

// The one gateway to the course service: builds every request, applies the time-out, maps every
// failure to an ApiException, re-authenticates once on 401, decrypts question content and reads
// the answers into records. Created and owned by the Session.

#include "api/api_exception.h"
#include "api/http_exchange.h"
#include "api/models.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What a successful exchange carried before it was read: the body as it arrived and, for
// question content, the content key that opened it.
struct ApiReceived {
    QByteArray body;
    QByteArray contentKey;
};

// Named arguments of ApiClient::_send. Declared outside the class so that it is complete where
// the default argument needs it.
struct ApiSendOptions {
    bool auth = true;                      // send the bearer token and allow re-authentication
    std::optional<Json> body;              // a JSON object, sent in its key order
    bool questions = false;                // the answer carries encrypted question content
    bool retried = false;                  // this call repeats one after a re-authentication
    std::shared_ptr<ApiReceived> received; // filled in on success when set
};

class ApiClient : public QObject {
    Q_OBJECT

public:
    using Unauthorized = std::function<QCoro::Task<bool>()>;

    ApiClient(QString baseUrl, QString siteCode, QObject *parent = nullptr);
    ~ApiClient() override;

    const QString &baseUrl() const { return m_baseUrl; }
    const QString &siteCode() const { return m_siteCode; }

    const std::optional<QString> &accessToken() const { return m_accessToken; }
    void setAccessToken(std::optional<QString> token) { m_accessToken = std::move(token); }

    // Tries to obtain a new token after a 401; yields true when it did. Set by the Session.
    void setOnUnauthorized(Unauthorized callback) { m_onUnauthorized = std::move(callback); }

    // The whole exchange must finish within this time (30 s); tests shorten it.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Account. A sign-in or demo answer without a token is unreadable (ParseError); a refresh
    // may yield an empty token, which its caller must not put to use.
    QCoro::Task<TokenResponse> login(QString email, QString password);
    QCoro::Task<TokenResponse> demo();
    QCoro::Task<TokenResponse> refresh();
    QCoro::Task<MeResponse> me();
    QCoro::Task<SiteInfo> site();

    // Practice
    QCoro::Task<ProductSubjects> subjects(qint64 productId);
    QCoro::Task<StartedTest> startExercise(qint64 productId, QList<qint64> subjectIds,
                                           qint64 numberOfQuestions);
    QCoro::Task<StartedTest> startExam(qint64 productId, std::optional<qint64> mainSubjectId,
                                       bool hasTimer);
    QCoro::Task<QList<Question>> review(qint64 userTestId);
    QCoro::Task<QList<Question>> redo(qint64 userTestId);

    // Results. answers maps question id to the chosen answer id (absent or none: unanswered).
    QCoro::Task<ResultDetail> submit(StartedTest test,
                                     QHash<qint64, std::optional<qint64>> answers);
    QCoro::Task<QList<ResultSummary>> results(qint64 siteId);
    QCoro::Task<ResultDetail> result(qint64 userTestId);
    QCoro::Task<void> deleteResult(qint64 userTestId);

    // Maps a service error code to the Dutch message shown to the user.
    static QString _dutch(const QString &code, const QString &message);

    using SendOptions = ApiSendOptions;
    // The single transport operation; yields the decoded body, or none for an empty DELETE answer.
    QCoro::Task<std::optional<Json>> _send(QString method, QString path, SendOptions options = {});

    // Test hook: how many requests wait for the re-authentication in progress.
    int _reauthWaiters() const;
    // Test hook: how many requests are on their way. A request still out when the client goes
    // is dropped with it, so tests let this reach 0 before they end.
    int _inFlight() const { return *m_inFlight; }

    // The answer path of _send without the socket. A redirect, an unreadable success and
    // undecryptable questions throw; a success yields its decoded body; any other status is
    // handed back undecided, because a 401 may still be repeated after a re-authentication.
    struct AnswerReading {
        bool success = false;
        std::optional<Json> decoded;
    };
    AnswerReading _readAnswer(const HttpAnswer &answer, const QString &method, bool questions,
                              const std::optional<QString> &requestToken) const;
    // The ApiException for a failed status: 429, the error the body names, or the bare status.
    [[noreturn]] static void _throwFailure(const HttpAnswer &answer,
                                           const std::optional<Json> &decoded);

private:
    // POST /api/tests with the body in options; keeps the sealed answer with the test.
    QCoro::Task<StartedTest> _startTest(SendOptions options);

    QString m_baseUrl;
    QString m_siteCode;
    QNetworkAccessManager *m_http = nullptr;
    std::optional<QString> m_accessToken;
    Unauthorized m_onUnauthorized;
    std::chrono::milliseconds m_timeout{30000};
    struct PendingReauth;
    std::shared_ptr<PendingReauth> m_pendingReauth;
    // Shared with each request, which may outlive the client.
    std::shared_ptr<int> m_inFlight = std::make_shared<int>(0);
};
