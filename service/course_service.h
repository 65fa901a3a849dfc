#pragma once

// The course service's logic: every operation of the client's contract, answered from the
// catalogue, the accounts and the result stores. It sees requests as plain values and knows
// nothing of sockets, so it can be driven directly.

#include "accounts.h"
#include "catalog.h"
#include "http_types.h"
#include "media.h"
#include "result_store.h"
#include "tokens.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>
#include <random>

struct ServiceConfig {
    QString dataDir; // folder of the results database; empty: in memory
    QString contentFolder = QStringLiteral(":/veltora-service/data");
    qint64 tokenLifetimeSeconds = 3600;
    QByteArray contentKey;   // content master key, used as its UTF-8 bytes
    QByteArray signingKey;   // token signing key
    bool seedHistory = true; // give seed accounts a few results on a fresh store
    QString historyFile;     // that history in place of the packaged one; empty: the packaged one
};

class CourseService {
public:
    // Throws std::runtime_error when the content or the database cannot be opened.
    explicit CourseService(ServiceConfig config);
    ~CourseService();

    HttpResponse handle(const HttpRequest &request);

    // Time source; tests move it forward.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    const Catalog &catalog() const { return m_catalog; }

    // Sign-in failures allowed per address within a minute before 429.
    static constexpr int kFailedSignInLimit = 5;

private:
    struct Caller {
        TokenClaims claims;
        const Account *account = nullptr;
    };

    QDateTime now() const { return m_clock(); }
    ResultStore &storeFor(const Account &account);
    std::optional<HttpResponse> authenticate(const HttpRequest &request, Caller *caller);
    const ProductRecord *accessibleProduct(const Caller &caller, qint64 productId) const;

    HttpResponse login(const HttpRequest &request);
    HttpResponse demo(const HttpRequest &request);
    HttpResponse refresh(const Caller &caller, const HttpRequest &request);
    HttpResponse me(const Caller &caller, const HttpRequest &request);
    HttpResponse site(const QString &siteCode, const HttpRequest &request);
    HttpResponse subjects(const Caller &caller, qint64 productId, const HttpRequest &request);
    HttpResponse startTest(const Caller &caller, const HttpRequest &request);
    HttpResponse submit(const Caller &caller, qint64 testId, const HttpRequest &request);
    HttpResponse results(const Caller &caller, const HttpRequest &request);
    HttpResponse result(const Caller &caller, qint64 userTestId, const HttpRequest &request);
    HttpResponse deleteResult(const Caller &caller, qint64 userTestId);
    HttpResponse review(const Caller &caller, qint64 userTestId, bool wrongOnly,
                        const HttpRequest &request);
    HttpResponse media(const QString &name);

    HttpResponse tokenResponse(const Account &account, const SiteRecord &site,
                               const QList<Licence> &licences, const HttpRequest &request);
    Json userJson(const Account &account) const;
    Json productJson(const ProductRecord &product, const Licence &licence,
                     const QString &origin) const;

    // Stores a handed-in test and yields its result; used by submit and by the seed history.
    StoredResult finishTest(ResultStore &store, const StoredTest &test,
                            const ProductRecord &product,
                            const QHash<qint64, std::optional<qint64>> &given,
                            const QDateTime &when, bool *stored);
    void seedHistory();

    ServiceConfig m_config;
    Catalog m_catalog;
    Accounts m_accounts;
    MediaLibrary m_media;
    TokenIssuer m_tokens;
    std::unique_ptr<ResultStore> m_store;
    std::unique_ptr<ResultStore> m_demoStore;
    std::function<QDateTime()> m_clock;
    std::mt19937_64 m_rng;
    QHash<QString, QList<QDateTime>> m_failedSignIns;
    qint64 m_nextDemoUserId;
};
