#include "api/http_exchange.h"

#include "api/client_errors.h"
#include "base/log.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <qcoronetworkreply.h>

#include <memory>

namespace {

constexpr int maxRedirects = 5;

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, LaterDeleter>;

QNetworkReply *start(QNetworkAccessManager *http, const QByteArray &method,
                     const QNetworkRequest &request, const std::optional<QByteArray> &body) {
    // get() and deleteResource() for the bodiless verbs; POST goes out as a custom verb because
    // Qt's post() invents a form Content-Type when the request has none.
    if (method == "GET" && !body)
        return http->get(request);
    if (method == "DELETE" && !body)
        return http->deleteResource(request);
    return http->sendCustomRequest(request, method, body.value_or(QByteArray()));
}

// Codes below 200 are failures of the connection (the deadline's abort included); a protocol
// failure means the answer could not be read. Every other code describes an HTTP status whose
// answer is read as it is. Qt files a 407 under the proxy failures, but here it is a status the
// server sent like any other, and goes through the same rules.
bool isTransportFailure(QNetworkReply::NetworkError error, int status) {
    if (error == QNetworkReply::ProxyAuthenticationRequiredError && status == 407)
        return false;
    return (error != QNetworkReply::NoError && int(error) < 200) ||
           error == QNetworkReply::ProtocolFailure || error == QNetworkReply::ProtocolUnknownError;
}

bool isFollowable(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
    const auto port = [](const QUrl &url) {
        return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return a.scheme() == b.scheme() && a.host() == b.host() && port(a) == port(b);
}

} // namespace

QCoro::Task<HttpAnswer> httpExchange(QNetworkAccessManager *http, QByteArray method,
                                     QNetworkRequest request, std::optional<QByteArray> body,
                                     std::chrono::milliseconds timeout) {
    // Qt's transfer time-out only measures inactivity; this deadline covers the whole exchange,
    // redirects included.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeout);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    for (int redirects = 0;; ++redirects) {
        ReplyPtr reply(start(http, method, request, body));
        QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
        co_await reply.get();

        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || isTransportFailure(reply->error(), status.toInt())) {
            qCDebug(lcApi) << "transport failure:" << reply->error();
            throw ClientErrors::network();
        }

        HttpAnswer answer;
        answer.status = status.toInt();
        if (reply->hasRawHeader("Location"))
            answer.location = reply->rawHeader("Location");
        answer.body = reply->readAll();

        if (method == "GET" && isFollowable(answer.status) && answer.location &&
            redirects < maxRedirects) {
            const QUrl from = request.url();
            const QUrl to = from.resolved(QUrl::fromEncoded(*answer.location));
            const bool allowed =
                to.isValid() &&
                (to.scheme() == QLatin1String("https") ||
                 (to.scheme() == QLatin1String("http") && from.scheme() == QLatin1String("http")));
            if (allowed) {
                // The bearer token is meant for the service's own origin only.
                if (!sameOrigin(from, to))
                    request.setRawHeader("Authorization", QByteArray());
                request.setUrl(to);
                continue;
            }
        }
        co_return answer;
    }
}
