#include "course_service.h"

#include "content_sealer.h"
#include "crypto.h"
#include "picking.h"
#include "scoring.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

// Dutch texts of the service's own error answers.
const char *messageFor(const QString &code) {
    static const QHash<QString, const char *> messages = {
        {QStringLiteral("invalid_credentials"), "E-mailadres of wachtwoord is niet juist."},
        {QStringLiteral("no_products"), "Dit account heeft geen producten om mee te oefenen."},
        {QStringLiteral("no_account_for_site"), "Dit account heeft geen producten voor deze site."},
        {QStringLiteral("expired"), "Je toegang is verlopen. Verleng je account via de website."},
        {QStringLiteral("not_yet_valid"), "Je account is nog niet actief."},
        {QStringLiteral("demo_exercise_only"), "In de demo kun je alleen oefenen."},
        {QStringLiteral("product_not_found"), "Je hebt geen toegang tot dit product."},
        {QStringLiteral("invalid_selection"), "Kies minstens één onderwerp met vragen."},
        {QStringLiteral("already_submitted"), "Deze toets is al ingeleverd."},
        {QStringLiteral("invalid_attempt"), "Deze toets is verlopen. Start een nieuwe."},
        {QStringLiteral("result_not_found"), "Resultaat niet gevonden."},
        {QStringLiteral("no_questions"), "Er zijn geen vragen voor deze keuze."},
        {QStringLiteral("time_up"), "De tijd voor dit examen is om."},
        {QStringLiteral("invalid_request"), "Er klopt iets niet in het verzoek."},
        {QStringLiteral("server_error"),
         "Er ging iets mis op de server. Probeer het later opnieuw."},
        {QStringLiteral("unknown_site"), "Deze app hoort bij een onbekende site."},
        {QStringLiteral("unauthorized"), "Je sessie is verlopen. Log opnieuw in."},
        {QStringLiteral("invalid_token"), "Je sessie is verlopen. Log opnieuw in."},
        {QStringLiteral("too_many_attempts"),
         "Te veel pogingen. Probeer het over een minuut opnieuw."},
        {QStringLiteral("not_found"), "Niet gevonden."},
        {QStringLiteral("method_not_allowed"), "Deze methode wordt hier niet ondersteund."},
    };
    return messages.value(code, "");
}

HttpResponse fail(int status, const char *code) {
    const QString c = QString::fromLatin1(code);
    return HttpResponse::error(status, c, QString::fromUtf8(messageFor(c)));
}

std::string utf8(const QString &text) {
    return text.toStdString();
}

QString isoDate(const QDateTime &when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

QString mediaUrl(const QString &origin, const QString &name) {
    if (name.isEmpty())
        return {};
    return origin + QStringLiteral("/media/") + name + QStringLiteral(".png");
}

Json optionalUrl(const QString &origin, const QString &name) {
    return name.isEmpty() ? Json() : Json(utf8(mediaUrl(origin, name)));
}

// A strictly decimal, positive path parameter.
std::optional<qint64> pathId(const QString &segment) {
    if (segment.isEmpty() || segment.size() > 18)
        return std::nullopt;
    for (QChar c : segment)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return segment.toLongLong();
}

std::optional<Json> bodyObject(const HttpRequest &request) {
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return std::nullopt;
    return body;
}

QByteArray attemptHash(const QString &token) {
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

enum class QuestionView {
    Practice, // correctness and explanation as the bank has them
    Exam,     // no hint of the right answer
    Review,   // everything, with the given and the right answer stated
};

Json questionJson(const Catalog &catalog, const QuestionRecord &q, QuestionView view,
                  const ContentSealer &sealer, const QString &origin,
                  std::optional<std::optional<qint64>> given = std::nullopt) {
    const auto content = [&](const QString &text) {
        return Json(utf8(q.sendPlain ? text : sealer.seal(text)));
    };
    const SubjectRecord *subject = catalog.subject(q.subjectId);
    const MainSubjectRecord *main = subject ? catalog.mainSubject(subject->mainSubjectId) : nullptr;
    Json out = Json::object();
    out["questionId"] = q.questionId;
    out["subjectId"] = q.subjectId;
    out["mainSubjectName"] = main ? Json(utf8(main->name)) : Json();
    out["subjectName"] = subject ? Json(utf8(subject->name)) : Json();
    out["text"] = content(q.text);
    if (view != QuestionView::Exam)
        out["feedback"] = q.feedback ? content(*q.feedback) : Json();
    out["imageUrl"] = optionalUrl(origin, q.image);
    Json answers = Json::array();
    for (const AnswerRecord &a : q.answers) {
        Json answer = {{"answerId", a.answerId}, {"text", content(a.text)}};
        if (view != QuestionView::Exam && a.isCorrect)
            answer["isCorrect"] = *a.isCorrect;
        answers.push_back(answer);
    }
    out["answers"] = answers;
    if (view == QuestionView::Review) {
        out["givenAnswerId"] = given && *given ? Json(**given) : Json();
        out["correctAnswerId"] = *q.correctId();
    } else if (view == QuestionView::Practice && q.correctAnswerId) {
        out["correctAnswerId"] = *q.correctAnswerId;
    }
    return out;
}

Json breakdownJson(const QList<ScoreNode> &nodes) {
    Json out = Json::array();
    for (const ScoreNode &n : nodes)
        out.push_back({{"subjectId", n.subjectId},
                       {"name", utf8(n.name)},
                       {"image", utf8(n.image)},
                       {"correct", n.correct},
                       {"total", n.total},
                       {"percentage", n.percentage},
                       {"passed", n.passed},
                       {"subjects", breakdownJson(n.subjects)}});
    return out;
}

// The stored breakdown as sent: picture names become addresses of this origin.
Json publicBreakdown(const Json &stored, const QString &origin) {
    Json out = Json::array();
    if (!stored.is_array())
        return out;
    for (const Json &n : stored) {
        const QString image = QString::fromStdString(n.value("image", std::string()));
        out.push_back({{"subjectId", n.value("subjectId", qint64(0))},
                       {"name", n.value("name", Json())},
                       {"imageUrl", optionalUrl(origin, image)},
                       {"correct", n.value("correct", qint64(0))},
                       {"total", n.value("total", qint64(0))},
                       {"percentage", n.value("percentage", 0.0)},
                       {"passed", n.value("passed", false)},
                       {"subjects", publicBreakdown(n.value("subjects", Json::array()), origin)}});
    }
    return out;
}

Json summaryJson(const StoredResult &r) {
    return {{"userTestId", r.userTestId},
            {"date", utf8(isoDate(r.date))},
            {"productName", utf8(r.productName)},
            {"type", utf8(r.type)},
            {"correct", r.correct},
            {"total", r.total},
            {"percentage", r.percentage},
            {"passed", r.passed}};
}

Json detailJson(const StoredResult &r, const QString &origin) {
    Json out = {{"userTestId", r.userTestId}, {"date", utf8(isoDate(r.date))},
                {"productId", r.productId},   {"productName", utf8(r.productName)},
                {"type", utf8(r.type)},       {"correct", r.correct},
                {"total", r.total},           {"percentage", r.percentage},
                {"passed", r.passed},         {"durationSeconds", r.durationSeconds}};
    out["mainSubjects"] =
        publicBreakdown(Json::parse(r.mainSubjectsJson.toStdString(), nullptr, false), origin);
    return out;
}

} // namespace

HttpResponse HttpResponse::json(int status, const Json &value) {
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json";
    response.body = QByteArray::fromStdString(value.dump());
    return response;
}

HttpResponse HttpResponse::error(int status, const QString &code, const QString &message) {
    return json(status, Json{{"code", utf8(code)}, {"message", utf8(message)}});
}

HttpResponse HttpResponse::empty(int status) {
    HttpResponse response;
    response.status = status;
    return response;
}

CourseService::CourseService(ServiceConfig config)
    : m_config(std::move(config))
    , m_catalog(Catalog::load(m_config.contentFolder))
    , m_media(
          MediaLibrary::load(QDir(m_config.contentFolder).filePath(QStringLiteral("media.json"))))
    , m_tokens(m_config.signingKey, m_config.tokenLifetimeSeconds)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_rng(std::random_device{}()) {
    QDateTime today = QDateTime::currentDateTimeUtc();
    today.setTime(QTime(0, 0));
    m_accounts = Accounts::load(
        QDir(m_config.contentFolder).filePath(QStringLiteral("accounts.json")), today);
    // Demo accounts get ids far above the seed accounts; the random start keeps a token of an
    // earlier run from naming a demo account of this one.
    m_nextDemoUserId = 1'000'000 + qint64(m_rng() % 1'000'000'000);

    static int instances = 0;
    const QString suffix = QString::number(++instances);
    QString database = QStringLiteral(":memory:");
    if (!m_config.dataDir.isEmpty()) {
        if (!QDir().mkpath(m_config.dataDir))
            throw std::runtime_error("cannot create the data folder " + utf8(m_config.dataDir));
        database = QDir(m_config.dataDir).filePath(QStringLiteral("results.sqlite"));
    }
    m_store = std::make_unique<ResultStore>(QStringLiteral("results-") + suffix, database);
    m_demoStore = std::make_unique<ResultStore>(QStringLiteral("demo-results-") + suffix,
                                                QStringLiteral(":memory:"));
    if (m_config.seedHistory)
        seedHistory();
}

CourseService::~CourseService() = default;

ResultStore &CourseService::storeFor(const Account &account) {
    return account.isDemo ? *m_demoStore : *m_store;
}

HttpResponse CourseService::handle(const HttpRequest &request) {
    try {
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
            return media(segments[1].chopped(4));
        }
        if (segments.isEmpty() || segments[0] != QLatin1String("api"))
            return fail(404, "not_found");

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
        if (!known)
            return fail(404, "not_found");

        const bool isPost = segments[1] == QLatin1String("tests");
        const bool isDelete = area == QLatin1String("results") && segments.size() == 3;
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
        return review(caller, id, segments[3] == QLatin1String("redo"), request);
    } catch (const std::exception &) {
        return fail(500, "server_error");
    }
}

std::optional<HttpResponse> CourseService::authenticate(const HttpRequest &request,
                                                        Caller *caller) {
    const QByteArray header = request.authorization.trimmed();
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
    caller->account = account;
    return std::nullopt;
}

const ProductRecord *CourseService::accessibleProduct(const Caller &caller,
                                                      qint64 productId) const {
    const QDateTime when = now();
    for (const Licence &licence : caller.account->licences)
        if (licence.productId == productId && licence.validFrom <= when &&
            when < licence.validUntil)
            return m_catalog.product(productId);
    return nullptr;
}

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

HttpResponse CourseService::tokenResponse(const Account &account, const SiteRecord &site,
                                          const QList<Licence> &licences,
                                          const HttpRequest &request) {
    TokenClaims claims;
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

    const QString address = QString::fromStdString(email->get<std::string>()).trimmed().toLower();
    const QDateTime when = now();
    if (m_failedSignIns.size() > 10000)
        m_failedSignIns.clear();
    QList<QDateTime> &failures = m_failedSignIns[address];
    failures.removeIf([&](const QDateTime &t) { return t.secsTo(when) >= 60; });
    if (failures.size() >= kFailedSignInLimit)
        return fail(429, "too_many_attempts");

    const Account *account = m_accounts.byEmail(address);
    // An unknown address costs as much time as a known one, so the answer time tells nothing.
    static const QString dummyHash = ServiceCrypto::hashPassword(QStringLiteral("-"));
    const bool ok =
        ServiceCrypto::verifyPassword(QString::fromStdString(password->get<std::string>()),
                                      account ? account->passwordHash : dummyHash) &&
        account;
    if (!ok) {
        failures.append(when);
        return fail(401, "invalid_credentials");
    }
    m_failedSignIns.remove(address);

    const Access access = Accounts::access(m_catalog, *account, *site, when);
    if (!access.errorCode.isEmpty())
        return fail(403, access.errorCode.toLatin1().constData());
    return tokenResponse(*account, *site, access.licences, request);
}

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
    const ProductRecord *product = m_catalog.demoProduct(site->siteId);
    if (!product)
        return fail(404, "unknown_site");
    const Account &account = m_accounts.createDemo(*product, now(), m_nextDemoUserId++);
    return tokenResponse(account, *site, account.licences, request);
}

HttpResponse CourseService::refresh(const Caller &caller, const HttpRequest &request) {
    const SiteRecord *site = m_catalog.siteByCode(caller.claims.siteCode);
    if (!site)
        return fail(401, "invalid_token");
    const Access access = Accounts::access(m_catalog, *caller.account, *site, now());
    if (!access.errorCode.isEmpty())
        return fail(403, access.errorCode.toLatin1().constData());
    return tokenResponse(*caller.account, *site, access.licences, request);
}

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

HttpResponse CourseService::subjects(const Caller &caller, qint64 productId,
                                     const HttpRequest &request) {
    const ProductRecord *product = accessibleProduct(caller, productId);
    if (!product)
        return fail(404, "product_not_found");
    Json mains = Json::array();
    for (qint64 mainId : product->mainSubjectIds) {
        const MainSubjectRecord *main = m_catalog.mainSubject(mainId);
        Json subs = Json::array();
        for (qint64 subjectId : main->subjectIds)
            subs.push_back({{"subjectId", subjectId},
                            {"name", utf8(m_catalog.subject(subjectId)->name)},
                            {"questionCount", m_catalog.questionsOfSubject(subjectId).size()}});
        mains.push_back({{"subjectId", main->subjectId},
                         {"name", utf8(main->name)},
                         {"imageUrl", optionalUrl(request.origin, main->image)},
                         {"questionCount", m_catalog.questionCountOfMain(main->subjectId)},
                         {"subjects", subs}});
    }
    const LimitsRecord &l = product->limits;
    return HttpResponse::json(200,
                              Json{{"productId", product->productId},
                                   {"name", utf8(product->name)},
                                   {"examAllMainSubjects", product->examAllMainSubjects},
                                   {"canDoExam", product->canDoExam && !caller.account->isDemo},
                                   {"limits",
                                    {{"maxExerciseQuestions", l.maxExerciseQuestions},
                                     {"examQuestions", l.examQuestions},
                                     {"avgSecondsPerQuestion", l.avgSecondsPerQuestion},
                                     {"maxSecondsPerQuestion", l.maxSecondsPerQuestion}}},
                                   {"mainSubjects", mains}});
}

HttpResponse CourseService::startTest(const Caller &caller, const HttpRequest &request) {
    const auto body = bodyObject(request);
    if (!body)
        return fail(400, "invalid_request");
    const Json productId = body->value("productId", Json());
    const Json type = body->value("type", Json());
    if (!productId.is_number_integer() || !type.is_string())
        return fail(400, "invalid_request");
    const bool exam = type == "exam";
    if (!exam && type != "exercise")
        return fail(400, "invalid_request");
    const ProductRecord *product = accessibleProduct(caller, productId.get<qint64>());
    if (!product)
        return fail(404, "product_not_found");

    QList<qint64> picked;
    qint64 maxTime = 0;
    if (!exam) {
        const Json subjectIds = body->value("subjectIds", Json());
        const Json count = body->value("numberOfQuestions", Json());
        if (!subjectIds.is_array() || !count.is_number_integer() || count.get<qint64>() < 1)
            return fail(400, "invalid_request");
        QList<QList<qint64>> pools;
        QList<qint64> seen;
        qint64 available = 0;
        for (const Json &id : subjectIds) {
            if (!id.is_number_integer())
                return fail(400, "invalid_request");
            const qint64 subjectId = id.get<qint64>();
            if (!m_catalog.productHasSubject(*product, subjectId))
                return fail(400, "invalid_selection");
            if (seen.contains(subjectId))
                continue;
            seen.append(subjectId);
            pools.append(m_catalog.questionsOfSubject(subjectId));
            available += pools.back().size();
        }
        if (available == 0)
            return fail(400, "invalid_selection");
        qint64 wanted = count.get<qint64>();
        if (product->limits.maxExerciseQuestions > 0)
            wanted = std::min(wanted, product->limits.maxExerciseQuestions);
        picked = Picking::evenly(pools, wanted, m_rng);
    } else {
        if (caller.account->isDemo)
            return fail(403, "demo_exercise_only");
        if (!product->canDoExam)
            return fail(400, "invalid_request");
        const Json mainSubjectId = body->value("mainSubjectId", Json());
        const Json hasTimer = body->value("hasTimer", Json(false));
        if (!(mainSubjectId.is_null() || mainSubjectId.is_number_integer()) ||
            !hasTimer.is_boolean())
            return fail(400, "invalid_request");
        QList<qint64> mains = product->mainSubjectIds;
        if (mainSubjectId.is_number_integer()) {
            const qint64 id = mainSubjectId.get<qint64>();
            if (product->examAllMainSubjects || !mains.contains(id))
                return fail(400, "invalid_selection");
            mains = {id};
        }
        QList<QList<qint64>> pools;
        for (qint64 mainId : mains) {
            QList<qint64> pool;
            for (qint64 subjectId : m_catalog.mainSubject(mainId)->subjectIds)
                pool.append(m_catalog.questionsOfSubject(subjectId));
            pools.append(pool);
        }
        picked = Picking::proportionally(pools, product->limits.examQuestions, m_rng);
        if (picked.isEmpty())
            return fail(422, "no_questions");
        if (hasTimer.get<bool>())
            maxTime = picked.size() * product->limits.maxSecondsPerQuestion;
    }

    const QString attemptToken =
        QString::fromLatin1(ServiceCrypto::base64Url(ServiceCrypto::randomBytes(24)));
    StoredTest test;
    test.userId = caller.account->userId;
    test.productId = product->productId;
    test.type = exam ? QStringLiteral("exam") : QStringLiteral("exercise");
    test.attemptHash = attemptHash(attemptToken);
    test.questionIds = picked;
    test.startedAt = now();
    test.maxTimeSeconds = maxTime;
    const qint64 testId = storeFor(*caller.account).addTest(test);

    const ContentSealer sealer(m_config.contentKey, caller.claims.jti);
    Json questions = Json::array();
    for (qint64 id : picked)
        questions.push_back(questionJson(m_catalog, *m_catalog.question(id),
                                         exam ? QuestionView::Exam : QuestionView::Practice, sealer,
                                         request.origin));
    return HttpResponse::json(200, Json{{"testId", testId},
                                        {"attemptToken", utf8(attemptToken)},
                                        {"type", utf8(test.type)},
                                        {"numberOfQuestions", picked.size()},
                                        {"maxTimeSeconds", maxTime},
                                        {"showsAnswers", !exam},
                                        {"questions", questions}});
}

StoredResult CourseService::finishTest(ResultStore &store, const StoredTest &test,
                                       const ProductRecord &product,
                                       const QHash<qint64, std::optional<qint64>> &given,
                                       const QDateTime &when, bool *stored) {
    const Score score = Scoring::score(m_catalog, product, test.questionIds, given);
    StoredResult r;
    r.userTestId = test.testId;
    r.userId = test.userId;
    r.siteId = product.siteId;
    r.productId = product.productId;
    r.productName = product.name;
    r.type = test.type;
    r.date = when;
    r.correct = score.correct;
    r.total = score.total;
    r.percentage = score.percentage;
    r.passed = score.passed;
    r.durationSeconds = std::max<qint64>(0, test.startedAt.secsTo(when));
    r.mainSubjectsJson = QByteArray::fromStdString(breakdownJson(score.mainSubjects).dump());
    r.questionIds = test.questionIds;
    r.givenAnswers = given;
    *stored = store.submit(test.testId, r);
    return r;
}

HttpResponse CourseService::submit(const Caller &caller, qint64 testId,
                                   const HttpRequest &request) {
    const auto body = bodyObject(request);
    if (!body)
        return fail(400, "invalid_request");
    const Json attempt = body->value("attemptToken", Json());
    const Json answers = body->value("answers", Json());
    if (!attempt.is_string() || !answers.is_array())
        return fail(400, "invalid_request");

    ResultStore &store = storeFor(*caller.account);
    const auto test = store.test(testId);
    if (!test || test->userId != caller.account->userId ||
        !ServiceCrypto::constantTimeEquals(
            attemptHash(QString::fromStdString(attempt.get<std::string>())), test->attemptHash))
        return fail(403, "invalid_attempt");
    if (test->submitted)
        return fail(409, "already_submitted");
    const QDateTime when = now();
    const qint64 elapsed = test->startedAt.secsTo(when);
    // An attempt lives a day; a timed exam may arrive a little late (the hand-in travels after
    // the countdown ends), but not much.
    if (elapsed > 24 * 3600)
        return fail(403, "invalid_attempt");
    if (test->maxTimeSeconds > 0 &&
        elapsed > test->maxTimeSeconds + std::max<qint64>(30, test->maxTimeSeconds / 20))
        return fail(403, "time_up");
    const ProductRecord *product = m_catalog.product(test->productId);
    if (!product)
        return fail(403, "invalid_attempt");

    QHash<qint64, std::optional<qint64>> given;
    for (const Json &entry : answers) {
        if (!entry.is_object())
            return fail(400, "invalid_request");
        const Json questionId = entry.value("questionId", Json());
        const Json answerId = entry.value("answerId", Json());
        if (!questionId.is_number_integer() ||
            !(answerId.is_null() || answerId.is_number_integer()))
            return fail(400, "invalid_request");
        const qint64 qid = questionId.get<qint64>();
        const QuestionRecord *question = m_catalog.question(qid);
        if (!test->questionIds.contains(qid) || !question || given.contains(qid))
            return fail(400, "invalid_request");
        if (answerId.is_number_integer() && !question->hasAnswer(answerId.get<qint64>()))
            return fail(400, "invalid_request");
        given.insert(qid, answerId.is_null() ? std::nullopt
                                             : std::optional<qint64>(answerId.get<qint64>()));
    }
    bool stored = false;
    const StoredResult r = finishTest(store, *test, *product, given, when, &stored);
    if (!stored)
        return fail(409, "already_submitted");
    return HttpResponse::json(200, detailJson(r, request.origin));
}

HttpResponse CourseService::results(const Caller &caller, const HttpRequest &request) {
    const QString siteParam = request.query.queryItemValue(QStringLiteral("siteId"));
    const auto siteId = pathId(siteParam);
    if (!siteId)
        return fail(400, "invalid_request");
    Json rows = Json::array();
    for (const StoredResult &r : storeFor(*caller.account).results(caller.account->userId, *siteId))
        rows.push_back(summaryJson(r));
    return HttpResponse::json(200, rows);
}

HttpResponse CourseService::result(const Caller &caller, qint64 userTestId,
                                   const HttpRequest &request) {
    const auto r = storeFor(*caller.account).result(userTestId, caller.account->userId);
    if (!r)
        return fail(404, "result_not_found");
    return HttpResponse::json(200, detailJson(*r, request.origin));
}

HttpResponse CourseService::deleteResult(const Caller &caller, qint64 userTestId) {
    if (!storeFor(*caller.account).removeResult(userTestId, caller.account->userId))
        return fail(404, "result_not_found");
    return HttpResponse::empty(204);
}

HttpResponse CourseService::review(const Caller &caller, qint64 userTestId, bool wrongOnly,
                                   const HttpRequest &request) {
    const auto r = storeFor(*caller.account).result(userTestId, caller.account->userId);
    if (!r)
        return fail(404, "result_not_found");
    const ContentSealer sealer(m_config.contentKey, caller.claims.jti);
    Json questions = Json::array();
    for (qint64 id : r->questionIds) {
        const QuestionRecord *question = m_catalog.question(id);
        if (!question)
            continue;
        const std::optional<qint64> given = r->givenAnswers.value(id);
        if (wrongOnly) {
            if (given && given == question->correctId())
                continue;
            questions.push_back(
                questionJson(m_catalog, *question, QuestionView::Practice, sealer, request.origin));
        } else {
            questions.push_back(questionJson(m_catalog, *question, QuestionView::Review, sealer,
                                             request.origin, given));
        }
    }
    return HttpResponse::json(200, Json{{"userTestId", userTestId}, {"questions", questions}});
}

HttpResponse CourseService::media(const QString &name) {
    const auto png = m_media.png(name);
    if (!png)
        return fail(404, "not_found");
    HttpResponse response;
    response.contentType = "image/png";
    response.body = *png;
    response.headers.append(
        qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    return response;
}

void CourseService::seedHistory() {
    QFile file(QDir(m_config.contentFolder).filePath(QStringLiteral("history.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const Json entries = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!entries.is_array())
        throw std::runtime_error("malformed history file");
    // A fixed seed gives every fresh data folder the same history.
    std::mt19937_64 rng(20240611);
    const QDateTime base = now();
    QHash<qint64, bool> fresh;
    for (const Json &e : entries) {
        const Account *account =
            m_accounts.byEmail(QString::fromStdString(e.value("email", std::string())));
        const ProductRecord *product = m_catalog.product(e.value("productId", qint64(0)));
        if (!account || !product)
            throw std::runtime_error("history names an unknown account or product");
        if (!fresh.contains(account->userId))
            fresh.insert(account->userId, !m_store->hasAnyTest(account->userId));
        if (!fresh.value(account->userId))
            continue;
        QList<QList<qint64>> pools;
        for (qint64 mainId : product->mainSubjectIds)
            for (qint64 subjectId : m_catalog.mainSubject(mainId)->subjectIds)
                pools.append(m_catalog.questionsOfSubject(subjectId));
        const QString type = QString::fromStdString(e.value("type", std::string("exercise")));
        const qint64 count = e.value("questions", qint64(10));
        const QList<qint64> picked = type == QLatin1String("exam")
                                         ? Picking::proportionally(pools, count, rng)
                                         : Picking::evenly(pools, count, rng);
        const QDateTime when = base.addSecs(-qint64(e.value("hoursAgo", 24.0) * 3600.0));
        StoredTest test;
        test.userId = account->userId;
        test.productId = product->productId;
        test.type = type;
        test.attemptHash = attemptHash(
            QString::fromLatin1(ServiceCrypto::base64Url(ServiceCrypto::randomBytes(24))));
        test.questionIds = picked;
        test.startedAt = when.addSecs(-e.value("durationSeconds", qint64(600)));
        test.maxTimeSeconds = 0;
        test.testId = m_store->addTest(test);
        // Answer a share right, leave a few open and answer the rest wrong, spread at random
        // over the test so every subject gets its mix.
        const qint64 right = qint64(std::lround(e.value("right", 0.7) * double(picked.size())));
        const qint64 open = e.value("open", qint64(0));
        QList<qsizetype> order(picked.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        QHash<qint64, std::optional<qint64>> given;
        for (qsizetype rank = 0; rank < order.size(); ++rank) {
            const QuestionRecord *q = m_catalog.question(picked[order[rank]]);
            if (rank < right) {
                given.insert(q->questionId, q->correctId());
            } else if (rank < right + open) {
                given.insert(q->questionId, std::nullopt);
            } else {
                for (const AnswerRecord &a : q->answers)
                    if (a.answerId != q->correctId()) {
                        given.insert(q->questionId, a.answerId);
                        break;
                    }
            }
        }
        bool stored = false;
        finishTest(*m_store, test, *product, given, when, &stored);
    }
}
