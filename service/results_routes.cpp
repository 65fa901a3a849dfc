// The results routes: the history, one result, deleting it, and its review or redo.

#include "course_service.h"

#include "error_texts.h"
#include "wire_format.h"

using namespace Wire;

// An unusable siteId ends in 400, whereas a site without results is a normal 200 with an empty
// array.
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
    // The caller's own user id goes into the lookup, so another user's result gives the same 404
    // as an unknown one.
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

// Rebuilds the questions of a stored result in the order asked. The full review passes the given
// answer along with each question; with wrongOnly the questions go out in the practice view,
// without it.
HttpResponse CourseService::review(const Caller &caller, qint64 userTestId, bool wrongOnly,
                                   const HttpRequest &request) {
    const auto r = storeFor(*caller.account).result(userTestId, caller.account->userId);
    if (!r)
        return fail(404, "result_not_found");
    // The sealer is tied to the jti of the calling token, so content sealed here belongs to that
    // token and not to the result.
    const ContentSealer sealer(m_config.contentKey, caller.claims.jti);
    Json questions = Json::array();
    for (qint64 id : r->questionIds) {
        // Questions no longer in the catalogue are left out, so the list can be shorter than the
        // result's total.
        const QuestionRecord *question = m_catalog.question(id);
        if (!question)
            continue;
        const std::optional<qint64> given = r->givenAnswers.value(id);
        if (wrongOnly) {
            // Only right answers are dropped. If question 4 was right, 8 wrong and 9 left open,
            // the redo holds 8 and 9.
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
