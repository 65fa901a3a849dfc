// The practice routes: a product's subjects, starting an exercise or a mock exam, and handing
// it in.

#include "course_service.h"

#include "crypto.h"
#include "error_texts.h"
#include "picking.h"
#include "scoring.h"
#include "wire_format.h"

#include <algorithm>

using namespace Wire;

// Lists main subjects and their subjects in the order the product and the catalogue records give
// them, with question counts that let a client offer a selection.
HttpResponse CourseService::subjects(const Caller &caller, qint64 productId,
                                     const HttpRequest &request) {
    const ProductRecord *product = accessibleProduct(caller, productId);
    if (!product)
        return fail(404, "product_not_found");
    Json mains = Json::array();
    // Every id listed in the product and in its main subjects must resolve in m_catalog, since the
    // records are used directly.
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
    // canDoExam below joins the product's setting with the demo rule, matching the two refusals in
    // startTest. A change to one place needs the other.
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

// Checks the request, picks the questions by the rules of the test type, stores the test and only
// then builds the answer. Nothing is stored for a refused request.
HttpResponse CourseService::startTest(const Caller &caller, const HttpRequest &request) {
    const auto body = bodyObject(request);
    if (!body)
        return fail(400, "invalid_request");
    // A null default makes a missing key and an explicit null look alike; both fail the type
    // checks below.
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
        // A subject sent twice is used once, so it neither gets two turns nor counts twice in
        // available.
        QList<qint64> seen;
        qint64 available = 0;
        for (const Json &id : subjectIds) {
            if (!id.is_number_integer())
                return fail(400, "invalid_request");
            const qint64 subjectId = id.get<qint64>();
            // One subject outside the product refuses the whole request instead of being skipped.
            if (!m_catalog.productHasSubject(*product, subjectId))
                return fail(400, "invalid_selection");
            if (seen.contains(subjectId))
                continue;
            seen.append(subjectId);
            pools.append(m_catalog.questionsOfSubject(subjectId));
            available += pools.back().size();
        }
        // Also catches an empty subjectIds array, which skips the loop.
        if (available == 0)
            return fail(400, "invalid_selection");
        // A limit of 0 or less means no cap. Asking for 50 with a limit of 40 and 25 distinct
        // questions available gives a test of 25, so the answer reports the picked number and not
        // the wanted one.
        qint64 wanted = count.get<qint64>();
        if (product->limits.maxExerciseQuestions > 0)
            wanted = std::min(wanted, product->limits.maxExerciseQuestions);
        picked = Picking::evenly(pools, wanted, m_rng);
    } else {
        // Tested before the product's own setting, so a demo account gets this answer for every
        // product it can reach.
        if (caller.account->isDemo)
            return fail(403, "demo_exercise_only");
        if (!product->canDoExam)
            return fail(400, "invalid_request");
        const Json mainSubjectId = body->value("mainSubjectId", Json());
        const Json hasTimer = body->value("hasTimer", Json(false));
        if (!(mainSubjectId.is_null() || mainSubjectId.is_number_integer()) ||
            !hasTimer.is_boolean())
            return fail(400, "invalid_request");
        // Without a mainSubjectId the exam covers all main subjects. A single one may be chosen
        // only if it belongs to the product and the product does not require all of them.
        QList<qint64> mains = product->mainSubjectIds;
        if (mainSubjectId.is_number_integer()) {
            const qint64 id = mainSubjectId.get<qint64>();
            if (product->examAllMainSubjects || !mains.contains(id))
                return fail(400, "invalid_selection");
            mains = {id};
        }
        // One pool for each main subject, not for each subject, so the exam's proportions follow
        // the main subjects: pools of 60 and 20 with 40 exam questions give 30 and 10.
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
        // The time follows the number of questions actually picked: 40 questions at 50 seconds
        // allow 2000 seconds. Without a timer maxTime stays 0, which submit() reads as no limit.
        if (hasTimer.get<bool>())
            maxTime = picked.size() * product->limits.maxSecondsPerQuestion;
    }

    // 24 random bytes make 32 base64url characters. The token itself goes only into the answer,
    // while the store gets its hash; the client must send the token back to hand the test in.
    const QString attemptToken =
        QString::fromLatin1(ServiceCrypto::base64Url(ServiceCrypto::randomBytes(24)));
    StoredTest test;
    test.userId = caller.account->userId;
    test.productId = product->productId;
    test.type = exam ? QStringLiteral("exam") : QStringLiteral("exercise");
    test.attemptHash = attemptHash(attemptToken);
    // Keeps the picked ids and their order; submit() accepts answers for these questions only, and
    // scoring works from this list.
    test.questionIds = picked;
    // The server's clock starts the attempt. submit() measures the elapsed time from here and
    // takes no time from the client.
    test.startedAt = now();
    test.maxTimeSeconds = maxTime;
    const qint64 testId = storeFor(*caller.account).addTest(test);

    // Made from the content key and the jti claim of the caller's token, and shared by all
    // questions of this answer.
    const ContentSealer sealer(m_config.contentKey, caller.claims.jti);
    Json questions = Json::array();
    // The question view depends on the test type, in line with showsAnswers below, which is true
    // only for exercises.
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

// Scores the answers, builds the full result and tries to store it. The result is returned even
// when the store did not take it, so a caller must look at `stored` before using it.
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
    // The name is copied into the result beside the id, so the result carries the name as it was
    // at hand-in.
    r.productName = product.name;
    r.type = test.type;
    r.date = when;
    r.correct = score.correct;
    r.total = score.total;
    r.percentage = score.percentage;
    r.passed = score.passed;
    // Kept at 0 or more in case the clock was set back between start and hand-in.
    r.durationSeconds = std::max<qint64>(0, test.startedAt.secsTo(when));
    r.mainSubjectsJson = QByteArray::fromStdString(breakdownJson(score.mainSubjects).dump());
    r.questionIds = test.questionIds;
    r.givenAnswers = given;
    *stored = store.submit(test.testId, r);
    return r;
}

// Checks run from the attempt to its deadline to the single answers, and the store is changed only
// after all of them pass. A hand-in refused for malformed answers can therefore be sent again
// while time remains.
HttpResponse CourseService::submit(const Caller &caller, qint64 testId,
                                   const HttpRequest &request) {
    const auto body = bodyObject(request);
    if (!body)
        return fail(400, "invalid_request");
    const Json attempt = body->value("attemptToken", Json());
    const Json answers = body->value("answers", Json());
    if (!attempt.is_string() || !answers.is_array())
        return fail(400, "invalid_request");

    // Must be the same store that startTest() used for this account, or the test id will not be
    // found.
    ResultStore &store = storeFor(*caller.account);
    const auto test = store.test(testId);
    // An unknown test, another user's test and a wrong token all get the same answer. The null
    // check has to come first, as the other conditions read the test. Hashes are compared because
    // the token itself was never stored.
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
    // The allowance is the larger of 30 seconds and a twentieth of the limit: 300 seconds end at
    // 330, 2000 seconds at 2100. Untimed tests, with a limit of 0, skip this check.
    if (test->maxTimeSeconds > 0 &&
        elapsed > test->maxTimeSeconds + std::max<qint64>(30, test->maxTimeSeconds / 20))
        return fail(403, "time_up");
    const ProductRecord *product = m_catalog.product(test->productId);
    if (!product)
        return fail(403, "invalid_attempt");

    // Holds three cases: an id with an answer, an id with no value for a question sent with a null
    // answer, and no entry for a question the client left out.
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
        // Refuses questions outside this test, ids the catalogue does not know and a second answer
        // to the same question.
        if (!test->questionIds.contains(qid) || !question || given.contains(qid))
            return fail(400, "invalid_request");
        // The answer has to belong to this very question; an id taken from another question
        // refuses the whole hand-in.
        if (answerId.is_number_integer() && !question->hasAnswer(answerId.get<qint64>()))
            return fail(400, "invalid_request");
        given.insert(qid, answerId.is_null() ? std::nullopt
                                             : std::optional<qint64>(answerId.get<qint64>()));
    }
    bool stored = false;
    const StoredResult r = finishTest(store, *test, *product, given, when, &stored);
    // The store has the last word on whether the result was taken. If not, the client gets the
    // same answer as from the earlier check, and the computed result is dropped.
    if (!stored)
        return fail(409, "already_submitted");
    return HttpResponse::json(200, detailJson(r, request.origin));
}
