#include "api/api_client.h"

#include "api/answer_body.h"
#include "api/client_errors.h"
#include "api/content_crypto.h"
#include "api/http_exchange.h"
#include "base/detached.h"
#include "base/log.h"

#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

#include <coroutine>
#include <exception>
#include <vector>

// The re-authentication in progress. Every request answered 401 while it runs waits for this
// same outcome instead of starting its own.
struct ApiClient::PendingReauth {
    bool done = false;
    bool granted = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;

    // Holds a plain pointer: the waiting request keeps the shared state alive, and a trivially
    // destructible awaiter stays clear of GCC 12's handling of co_await temporaries.
    struct Awaiter {
        PendingReauth *pending;
        bool await_ready() const noexcept { return pending->done; }
        void await_suspend(std::coroutine_handle<> handle) { pending->waiters.push_back(handle); }
        bool await_resume() const {
            if (pending->error)
                std::rethrow_exception(pending->error);
            return pending->granted;
        }
    };

    static QCoro::Task<void> run(QPointer<ApiClient> client, Unauthorized callback,
                                 std::shared_ptr<PendingReauth> pending) {
        try {
            pending->granted = co_await callback();
        } catch (...) {
            pending->error = std::current_exception();
        }
        // Cleared before anyone resumes: a 401 that arrives from here on starts a new one.
        if (client && client->m_pendingReauth == pending)
            client->m_pendingReauth.reset();
        pending->done = true;
        const auto waiters = std::move(pending->waiters);
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }
};

namespace {

QString text(const Json &value) {
    const auto &s = value.get_ref<const std::string &>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Whether a decoded answer carries a list of questions with anything in it.
bool holdsQuestions(const std::optional<Json> &decoded) {
    if (!decoded)
        return false;
    const Json *questions = &*decoded;
    if (decoded->is_object()) {
        const auto it = decoded->find("questions");
        if (it == decoded->end())
            return false;
        questions = &*it;
    }
    return questions->is_array() && !questions->empty();
}

// Step 11: an error body that names a code. The code and message must be texts.
std::optional<ApiException> serverError(const std::optional<Json> &decoded) {
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    const auto code = decoded->find("code");
    if (code == decoded->end() || code->is_null())
        return std::nullopt;
    if (!code->is_string())
        throw ParseError("error code is not a text");
    QString message;
    const auto serverMessage = decoded->find("message");
    if (serverMessage != decoded->end() && !serverMessage->is_null()) {
        if (!serverMessage->is_string())
            throw ParseError("error message is not a text");
        message = text(*serverMessage);
    }
    const QString codeText = text(*code);
    return ApiException(codeText, ApiClient::_dutch(codeText, message));
}

} // namespace

ApiClient::ApiClient(QString baseUrl, QString siteCode, QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_siteCode(std::move(siteCode))
    , m_http(new QNetworkAccessManager(this)) {
    // The service sets no cookies; a jar would only carry one account's cookie into the next.
    m_http->setCookieJar(nullptr);
}

ApiClient::~ApiClient() = default;

int ApiClient::_reauthWaiters() const {
    return m_pendingReauth ? int(m_pendingReauth->waiters.size()) : 0;
}

QCoro::Task<std::optional<Json>> ApiClient::_send(QString method, QString path,
                                                  SendOptions options) {
    // Counts this request until its frame ends, however it ends.
    const std::shared_ptr<int> inFlight = m_inFlight;
    ++*inFlight;
    const auto done = qScopeGuard([inFlight] { --*inFlight; });

    const QUrl url(m_baseUrl + path);
    if (!url.isValid())
        throw ParseError("invalid request address");
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    std::optional<QString> requestToken;
    if (options.auth && m_accessToken) {
        requestToken = m_accessToken;
        request.setRawHeader("Authorization", "Bearer " + requestToken->toUtf8());
    }
    std::optional<QByteArray> payload;
    if (options.body) {
        request.setRawHeader("Content-Type", "application/json");
        payload = QByteArray::fromStdString(options.body->dump());
    }

    qCDebug(lcApi) << method << path << (requestToken ? "with token" : "without token")
                   << (options.retried ? "(repeated)" : "");
    const HttpAnswer answer =
        co_await httpExchange(m_http, method.toLatin1(), request, payload, m_timeout);
    qCDebug(lcApi) << method << path << "answered" << answer.status << answer.body.size()
                   << "bytes";

    AnswerReading reading = _readAnswer(answer, method, options.questions, requestToken);
    if (reading.success) {
        if (options.received) {
            options.received->body = answer.body;
            // The key was derived (and cached) for the decryption that just succeeded; an answer
            // without questions had nothing sealed and needs none.
            if (options.questions && holdsQuestions(reading.decoded))
                options.received->contentKey = ContentCrypto::_keyFor(requestToken)->bytes();
        }
        co_return std::move(reading.decoded);
    }

    if (answer.status == 401 && options.auth && m_accessToken && !options.retried &&
        m_onUnauthorized) {
        // Sent with a token that a re-authentication has replaced meanwhile: repeat it with the
        // new token at once instead of asking for yet another one.
        bool granted = m_accessToken != requestToken;
        if (!granted) {
            qCDebug(lcApi) << method << path << "waits for a re-authentication";
            std::shared_ptr<PendingReauth> pending = m_pendingReauth;
            if (!pending) {
                pending = std::make_shared<PendingReauth>();
                m_pendingReauth = pending;
                runDetached(
                    PendingReauth::run(QPointer<ApiClient>(this), m_onUnauthorized, pending),
                    "re-authenticating");
            }
            granted = co_await PendingReauth::Awaiter{pending.get()};
        }
        if (granted) {
            options.retried = true;
            std::optional<Json> repeated = co_await _send(method, path, std::move(options));
            co_return repeated;
        }
    }

    _throwFailure(answer, reading.decoded);
}

ApiClient::AnswerReading ApiClient::_readAnswer(const HttpAnswer &answer, const QString &method,
                                                bool questions,
                                                const std::optional<QString> &requestToken) const {
    if (answer.status >= 300 && answer.status <= 399) {
        const QString location = answer.location ? QString::fromUtf8(*answer.location)
                                                 : QStringLiteral("een ander adres");
        throw ClientErrors::redirect(location, m_baseUrl);
    }

    AnswerReading reading;
    reading.decoded = decodeAnswerBody(answer.body);
    if (answer.status < 200 || answer.status > 299)
        return reading;

    if (!reading.decoded && method != QLatin1String("DELETE"))
        throw ClientErrors::badResponse();
    if (questions && reading.decoded) {
        bool decrypted = false;
        try {
            ContentCrypto::decryptQuestions(*reading.decoded, requestToken);
            decrypted = true;
        } catch (...) {
        }
        if (!decrypted)
            throw ClientErrors::decrypt();
    }
    reading.success = true;
    return reading;
}

void ApiClient::_throwFailure(const HttpAnswer &answer, const std::optional<Json> &decoded) {
    if (answer.status == 429)
        throw ClientErrors::tooMany();
    if (std::optional<ApiException> error = serverError(decoded))
        throw ApiException(error->code(), error->message(), answer.status);
    throw ClientErrors::status(answer.status);
}
