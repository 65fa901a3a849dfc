// Construction, routing with authentication, and the account routes (sign-in, demo, refresh,
// profile, site) and pictures. The practice routes, the results routes and the seed history
// live in files of their own; the wire format in wire_format.cpp.

#include "course_service.h"

#include "crypto.h"
#include "error_texts.h"
#include "wire_format.h"

#include <QDir>
#include <QUrl>

#include <stdexcept>

using namespace Wire;

// The catalogue, the media and the tokens are built from m_config, because the parameter has been
// moved from. Members are initialised in the order of their declaration, so m_config has to be
// declared before them.
CourseService::CourseService(ServiceConfig config)
    : m_config(std::move(config))
    , m_catalog(Catalog::load(m_config.contentFolder))
    , m_media(
          MediaLibrary::load(QDir(m_config.contentFolder).filePath(QStringLiteral("media.json"))))
    , m_tokens(m_config.signingKey, m_config.tokenLifetimeSeconds)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_rng(std::random_device{}()) {
    // Midnight UTC is the base for the licence days: in a service started at 15:30, a licence with
    // fromDay 0 has been valid since 00:00 that day.
    QDateTime today = QDateTime::currentDateTimeUtc();
    today.setTime(QTime(0, 0));
    m_accounts = Accounts::load(
        QDir(m_config.contentFolder).filePath(QStringLiteral("accounts.json")), today);
    // Demo accounts get ids far above the seed accounts; the random start keeps a token of an
    // earlier run from naming a demo account of this one.
    m_nextDemoUserId = 1'000'000 + qint64(m_rng() % 1'000'000'000);

    // Numbers the services within the process, so that each gets store names of its own, such as
    // results-1 and demo-results-1.
    static int instances = 0;
    const QString suffix = QString::number(++instances);
    // Without a data folder the results live in memory and are gone when the service ends.
    QString database = QStringLiteral(":memory:");
    if (!m_config.dataDir.isEmpty()) {
        if (!QDir().mkpath(m_config.dataDir))
            throw std::runtime_error("cannot create the data folder " + utf8(m_config.dataDir));
        database = QDir(m_config.dataDir).filePath(QStringLiteral("results.sqlite"));
    }
    m_store = std::make_unique<ResultStore>(QStringLiteral("results-") + suffix, database);
    // Demo results stay in memory even when a data folder is set.
    m_demoStore = std::make_unique<ResultStore>(QStringLiteral("demo-results-") + suffix,
                                                QStringLiteral(":memory:"));
    // Comes last, when the catalogue, the accounts and both stores are in place.
    if (m_config.seedHistory)
        seedHistory();
}

CourseService::~CourseService() = default;

// Choosing the store by account kind keeps demo results out of results.sqlite.
ResultStore &CourseService::storeFor(const Account &account) {
    return account.isDemo ? *m_demoStore : *m_store;
}

// Routes in stages: pictures, sign-in and site information first, which need no token except for
// refresh and me, then the routes for signed-in callers. An unknown path gives 404 and a wrong
// method 405, both before the token is looked at, so 401 is only given for a request that would
// otherwise be routed.
HttpResponse CourseService::handle(const HttpRequest &request) {
    try {
        // The path is split before it is decoded, so an encoded slash stays inside its segment:
        // /api/sites/a%2Fb has three segments, the last being "a/b". Doubled and trailing slashes
        // are ignored.
        QStringList segments;
        for (const QString &part : request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            segments.append(QUrl::fromPercentEncoding(part.toUtf8()));
        const QByteArray &method = request.method;
        const auto only = [&](const char *allowed) { return method == allowed; };
        const auto notAllowed = [] { return fail(405, "method_not_allowed"); };

        if (segments.size() == 2 && segments[0] == QLatin1String("media") &&
            segments[1].endsWith(QLatin1String(".png"))) {
            if (!only("GET"))
                return notAllowed();
            // Takes off ".png", so hero.png is looked up as "hero".
            return media(segments[1].chopped(4));
        }
        if (segments.isEmpty() || segments[0] != QLatin1String("api"))
            return fail(404, "not_found");

        // value(1) gives an empty string for a bare /api, which then matches no route and ends in
        // 404.
        const QString area = segments.value(1);
        if (area == QLatin1String("auth") && segments.size() == 3) {
            const QString action = segments[2];
            if (action == QLatin1String("login"))
                return only("POST") ? login(request) : notAllowed();
            if (action == QLatin1String("demo"))
                return only("POST") ? demo(request) : notAllowed();
            if (action == QLatin1String("refresh") || action == QLatin1String("me")) {
                const bool isRefresh = action == QLatin1String("refresh");
                if (!only(isRefresh ? "POST" : "GET"))
                    return notAllowed();
                Caller caller;
                if (auto refused = authenticate(request, &caller))
                    return *refused;
                return isRefresh ? refresh(caller, request) : me(caller, request);
            }
            return fail(404, "not_found");
        }
        if (area == QLatin1String("sites") && segments.size() == 3)
            return only("GET") ? site(segments[2], request) : notAllowed();

        // Everything below needs a signed-in caller.
        const bool known =
            (area == QLatin1String("products") && segments.size() == 4 &&
             segments[3] == QLatin1String("subjects") && pathId(segments[2])) ||
            (area == QLatin1String("tests") && segments.size() == 2) ||
            (area == QLatin1String("tests") && segments.size() == 4 && pathId(segments[2]) &&
             segments[3] == QLatin1String("submit")) ||
            (area == QLatin1String("results") && segments.size() == 2) ||
            (area == QLatin1String("results") && segments.size() == 3 && pathId(segments[2])) ||
            (area == QLatin1String("results") && segments.size() == 4 && pathId(segments[2]) &&
             (segments[3] == QLatin1String("review") || segments[3] == QLatin1String("redo")));
        // Past this point every path with an id has had it checked by pathId, which is why the
        // code below may dereference the result without a test. A new route with an id needs the
        // same check in the list above.
        if (!known)
            return fail(404, "not_found");

        const bool isPost = segments[1] == QLatin1String("tests");
        const bool isDelete = area == QLatin1String("results") && segments.size() == 3;
        // Routes under tests take POST, a single result takes GET or DELETE, and the rest take
        // GET. So DELETE on /api/results/7 passes, while on /api/results it gives 405.
        if (isPost ? !only("POST") : isDelete ? !(only("GET") || only("DELETE")) : !only("GET"))
            return notAllowed();

        Caller caller;
        if (auto refused = authenticate(request, &caller))
            return *refused;

        if (area == QLatin1String("products"))
            return subjects(caller, *pathId(segments[2]), request);
        if (area == QLatin1String("tests"))
            return segments.size() == 2 ? startTest(caller, request)
                                        : submit(caller, *pathId(segments[2]), request);
        if (segments.size() == 2)
            return results(caller, request);
        const qint64 id = *pathId(segments[2]);
        if (segments.size() == 3)
            return only("DELETE") ? deleteResult(caller, id) : result(caller, id, request);
        // Only review and redo are left here, as the list of known paths admits no other fourth
        // segment for results.
        return review(caller, id, segments[3] == QLatin1String("redo"), request);
    } catch (const std::exception &) {
        // Whatever a route throws ends as a plain 500, and the text of the exception is not sent
        // to the client.
        return fail(500, "server_error");
    }
}

// Returns the refusal to send, or nullopt when the caller is accepted. *caller is filled only in
// the second case.
std::optional<HttpResponse> CourseService::authenticate(const HttpRequest &request,
                                                        Caller *caller) {
    const QByteArray header = request.authorization.trimmed();
    // The scheme is matched with its exact case; 7 is the length of "Bearer " with its space.
    if (!header.startsWith("Bearer ") || header.size() <= 7)
        return fail(401, "unauthorized");
    const auto claims = m_tokens.verify(QString::fromLatin1(header.mid(7).trimmed()), now());
    if (!claims)
        return fail(401, "invalid_token");
    const Account *account = m_accounts.byId(claims->userId);
    // A demo account that has been forgotten, or a token that claims the wrong kind of account.
    if (!account || account->isDemo != claims->isDemo)
        return fail(401, "invalid_token");
    caller->claims = *claims;
    // Points into m_accounts, where createDemo may later drop accounts, so a Caller is meant for
    // one request and must not be kept.
    caller->account = account;
    return std::nullopt;
}

// Checks the licences anew at the time of the request, so a licence that ends while a token is
// still valid stops giving access. The end is exclusive, as in Accounts::access. The site in the
// token plays no part. Null means no licence in force or a product the catalogue does not have.
const ProductRecord *CourseService::accessibleProduct(const Caller &caller,
                                                      qint64 productId) const {
    const QDateTime when = now();
    for (const Licence &licence : caller.account->licences)
        if (licence.productId == productId && licence.validFrom <= when &&
            when < licence.validUntil)
            return m_catalog.product(productId);
    return nullptr;
}

// Absent names are sent as null, not left out. The made-up address of a demo account is also sent
// as null.
Json CourseService::userJson(const Account &account) const {
    const auto optional = [](const std::optional<QString> &v) {
        return v ? Json(utf8(*v)) : Json();
    };
    return {{"userId", account.userId},
            {"email", account.isDemo ? Json() : Json(utf8(account.email))},
            {"firstName", optional(account.firstName)},
            {"name", optional(account.name)},
            {"alias", optional(account.alias)},
            {"languageCode", utf8(account.languageCode)},
            {"imageUrl", Json()}};
}

// validUntil comes from the licence and not from the product, so a product held under two licences
// is listed twice, each with its own end.
Json CourseService::productJson(const ProductRecord &product, const Licence &licence,
                                const QString &origin) const {
    const SiteRecord *site = m_catalog.siteById(product.siteId);
    return {{"productId", product.productId},
            {"name", utf8(product.name)},
            {"shortText", utf8(product.shortText)},
            {"imageUrl", optionalUrl(origin, product.image)},
            {"siteId", product.siteId},
            {"siteCode", site ? Json(utf8(site->siteCode)) : Json()},
            {"siteName", site ? Json(utf8(site->name)) : Json()},
            {"validUntil", utf8(isoDate(licence.validUntil))},
            {"goodPercentage", product.goodPercentage},
            {"examAllMainSubjects", product.examAllMainSubjects},
            {"canDoExam", product.canDoExam}};
}

// Shared by login, demo and refresh. The licences must already have been judged, because they are
// not checked again here.
HttpResponse CourseService::tokenResponse(const Account &account, const SiteRecord &site,
                                          const QList<Licence> &licences,
                                          const HttpRequest &request) {
    TokenClaims claims;
    // issue() also fills in the claims, so the expiresAt in the answer is the token's own and not
    // a second calculation.
    const QString token =
        m_tokens.issue(account.userId, site.siteCode, account.isDemo, now(), &claims);
    Json products = Json::array();
    for (const Licence &licence : licences)
        if (const ProductRecord *product = m_catalog.product(licence.productId))
            products.push_back(productJson(*product, licence, request.origin));
    return HttpResponse::json(200, Json{{"accessToken", utf8(token)},
                                        {"expiresAt", utf8(isoDate(claims.expiresAt))},
                                        {"isDemo", account.isDemo},
                                        {"user", userJson(account)},
                                        {"products", products}});
}

// Checks the body, the site, the number of recent failures, the password and last the licences.
// Requests refused for their form or for an unknown site do not count as failed sign-ins.
HttpResponse CourseService::login(const HttpRequest &request) {
    const auto body = bodyObject(request);
    if (!body)
        return fail(400, "invalid_request");
    const auto email = body->find("email");
    const auto password = body->find("password");
    const auto siteCode = body->find("siteCode");
    if (email == body->end() || !email->is_string() || password == body->end() ||
        !password->is_string() || siteCode == body->end() || !siteCode->is_string())
        return fail(400, "invalid_request");
    const SiteRecord *site =
        m_catalog.siteByCode(QString::fromStdString(siteCode->get<std::string>()));
    if (!site)
        return fail(404, "unknown_site");

    // Different spellings of one address, in case or surrounding spaces, have to share one failure
    // count.
    const QString address = QString::fromStdString(email->get<std::string>()).trimmed().toLower();
    const QDateTime when = now();
    // Entries are otherwise removed only by a successful sign-in, so this keeps the map from
    // growing without end. It drops every count, recent ones included. It must come before the
    // reference below is taken, which clear() would leave dangling.
    if (m_failedSignIns.size() > 10000)
        m_failedSignIns.clear();
    QList<QDateTime> &failures = m_failedSignIns[address];
    // A sliding window of a minute: a failure at 12:00:00 still counts at 12:00:59 and is gone at
    // 12:01:00.
    failures.removeIf([&](const QDateTime &t) { return t.secsTo(when) >= 60; });
    // Even the right password is refused while the limit is reached. The refused attempt itself is
    // not recorded, so the block ends as the earlier failures age.
    if (failures.size() >= kFailedSignInLimit)
        return fail(429, "too_many_attempts");

    const Account *account = m_accounts.byEmail(address);
    // An unknown address costs as much time as a known one, so the answer time tells nothing.
    static const QString dummyHash = ServiceCrypto::hashPassword(QStringLiteral("-"));
    // verifyPassword has to stand before the test of account: the other way round, && would skip
    // the hashing for an unknown address. The final test also refuses a password that happens to
    // match the dummy hash.
    const bool ok =
        ServiceCrypto::verifyPassword(QString::fromStdString(password->get<std::string>()),
                                      account ? account->passwordHash : dummyHash) &&
        account;
    if (!ok) {
        // Failures for unknown addresses are recorded as well, so they reach the same limit.
        failures.append(when);
        return fail(401, "invalid_credentials");
    }
    // The right password clears the count, even if the licences lead to a 403 below. This ends the
    // life of the list that failures refers to, so it must not be used after this.
    m_failedSignIns.remove(address);

    const Access access = Accounts::access(m_catalog, *account, *site, when);
    if (!access.errorCode.isEmpty())
        return fail(403, access.errorCode.toLatin1().constData());
    return tokenResponse(*account, *site, access.licences, request);
}

// Asks for no credentials, and each successful call makes a new account.
HttpResponse CourseService::demo(const HttpRequest &request) {
    const auto body = bodyObject(request);
    if (!body)
        return fail(400, "invalid_request");
    const auto siteCode = body->find("siteCode");
    if (siteCode == body->end() || !siteCode->is_string())
        return fail(400, "invalid_request");
    const SiteRecord *site =
        m_catalog.siteByCode(QString::fromStdString(siteCode->get<std::string>()));
    if (!site)
        return fail(404, "unknown_site");
    // A site without a demo product gets the same answer as a site that does not exist.
    const ProductRecord *product = m_catalog.demoProduct(site->siteId);
    if (!product)
        return fail(404, "unknown_site");
    // Each id is handed out once. The account's licences go straight into the answer without
    // Accounts::access, since createDemo has just made one that is in force.
    const Account &account = m_accounts.createDemo(*product, now(), m_nextDemoUserId++);
    return tokenResponse(account, *site, account.licences, request);
}

// Judges the licences again, so a caller whose licence has ended since signing in gets a 403
// instead of a new token. The new token is for the same site as the old one.
HttpResponse CourseService::refresh(const Caller &caller, const HttpRequest &request) {
    const SiteRecord *site = m_catalog.siteByCode(caller.claims.siteCode);
    if (!site)
        return fail(401, "invalid_token");
    const Access access = Accounts::access(m_catalog, *caller.account, *site, now());
    if (!access.errorCode.isEmpty())
        return fail(403, access.errorCode.toLatin1().constData());
    return tokenResponse(*caller.account, *site, access.licences, request);
}

// Makes the same checks as refresh and gives the same user and products, but issues no token.
HttpResponse CourseService::me(const Caller &caller, const HttpRequest &request) {
    const SiteRecord *site = m_catalog.siteByCode(caller.claims.siteCode);
    if (!site)
        return fail(401, "invalid_token");
    const Access access = Accounts::access(m_catalog, *caller.account, *site, now());
    if (!access.errorCode.isEmpty())
        return fail(403, access.errorCode.toLatin1().constData());
    Json products = Json::array();
    for (const Licence &licence : access.licences)
        if (const ProductRecord *product = m_catalog.product(licence.productId))
            products.push_back(productJson(*product, licence, request.origin));
    return HttpResponse::json(200, Json{{"isDemo", caller.account->isDemo},
                                        {"user", userJson(*caller.account)},
                                        {"products", products}});
}

HttpResponse CourseService::site(const QString &siteCode, const HttpRequest &request) {
    const SiteRecord *site = m_catalog.siteByCode(siteCode);
    if (!site)
        return fail(404, "unknown_site");
    Json heroes = Json::array();
    // The main picture leads the list and is also sent by itself as heroImageUrl: with heroImage a
    // and heroImages b and c, the list is a, b, c.
    heroes.push_back(utf8(mediaUrl(request.origin, site->heroImage)));
    for (const QString &image : site->heroImages)
        heroes.push_back(utf8(mediaUrl(request.origin, image)));
    return HttpResponse::json(200,
                              Json{{"siteCode", utf8(site->siteCode)},
                                   {"name", utf8(site->name)},
                                   {"logoUrl", Json()},
                                   {"heroImageUrl", optionalUrl(request.origin, site->heroImage)},
                                   {"heroImageUrls", heroes}});
}

HttpResponse CourseService::media(const QString &name) {
    const auto png = m_media.png(name);
    if (!png)
        return fail(404, "not_found");
    HttpResponse response;
    response.contentType = "image/png";
    response.body = *png;
    // 86400 seconds is one day, so a browser may go on showing an old picture that long after it
    // has been replaced.
    response.headers.append(
        qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    return response;
}
