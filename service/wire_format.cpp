/*
 * Turns the service's records into the JSON it answers with, and reads request bodies and path
 * segments into checked values or nothing. QString text passes through utf8 on its way into JSON,
 * and picture names become addresses through optionalUrl. A score tree takes two steps:
 * breakdownJson writes it with bare picture names for storage, and detailJson later parses the
 * stored text and has publicBreakdown rewrite it for the given origin. No state is kept between
 * calls.
 */
#include "wire_format.h"

#include <QCryptographicHash>

namespace Wire {

std::string utf8(const QString &text) {
    return text.toStdString();
}

QString isoDate(const QDateTime &when) {
    // The conversion comes first because the quoted Z is literal text, not a computed zone:
    // 14:30:05.900 at +02:00 becomes 12:30:05Z, fraction dropped.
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

std::optional<qint64> pathId(const QString &segment) {
    // Eighteen digits at most reach 999999999999999999, which fits a qint64, so the conversion
    // below cannot overflow.
    if (segment.isEmpty() || segment.size() > 18)
        return std::nullopt;
    // isDigit also accepts digits of other scripts, hence the ASCII bound. Signs and spaces are
    // refused too: "42" gives 42, "-42" gives none.
    for (QChar c : segment)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return segment.toLongLong();
}

std::optional<Json> bodyObject(const HttpRequest &request) {
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    // With exceptions off, malformed text arrives as a discarded value. Valid JSON of another
    // kind, such as [1], is refused as well.
    if (body.is_discarded() || !body.is_object())
        return std::nullopt;
    return body;
}

QByteArray attemptHash(const QString &token) {
    // The result is the raw 32-byte digest, not hex text.
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

Json questionJson(const Catalog &catalog, const QuestionRecord &q, QuestionView view,
                  const ContentSealer &sealer, const QString &origin,
                  std::optional<std::optional<qint64>> given) {
    // Question, feedback and answer texts all go through here, so one sendPlain flag decides for
    // the whole question.
    const auto content = [&](const QString &text) {
        return Json(utf8(q.sendPlain ? text : sealer.seal(text)));
    };
    const SubjectRecord *subject = catalog.subject(q.subjectId);
    // A missing subject also leaves the main subject unknown; both names then go out as null.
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
        // Marking any answer would give the exam away, so the key is left out there, and also
        // where the record has no mark.
        if (view != QuestionView::Exam && a.isCorrect)
            answer["isCorrect"] = *a.isCorrect;
        answers.push_back(answer);
    }
    out["answers"] = answers;
    if (view == QuestionView::Review) {
        // The outer optional says whether the caller passed an answer, the inner whether the
        // question was answered. Either one being empty gives null.
        out["givenAnswerId"] = given && *given ? Json(**given) : Json();
        out["correctAnswerId"] = *q.correctId();
    } else if (view == QuestionView::Practice && q.correctAnswerId) {
        out["correctAnswerId"] = *q.correctAnswerId;
    }
    return out;
}

// Recurses through the nested subjects; a node without any gets an empty array, which ends the
// descent. publicBreakdown reads these same keys, so a renamed key must change in both.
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

namespace {

// The stored breakdown as sent: picture names become addresses of this origin.
Json publicBreakdown(const Json &stored, const QString &origin) {
    Json out = Json::array();
    // A discarded parse result is not an array either, so unreadable stored text yields an empty
    // list.
    if (!stored.is_array())
        return out;
    for (const Json &n : stored) {
        const QString image = QString::fromStdString(n.value("image", std::string()));
        // The defaults stand in for missing keys only; a value of the wrong type still throws.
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

} // namespace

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

} // namespace Wire

HttpResponse HttpResponse::json(int status, const Json &value) {
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json";
    // dump throws on text that is not valid UTF-8, which is why strings are converted with utf8
    // before they enter a Json.
    response.body = QByteArray::fromStdString(value.dump());
    return response;
}

HttpResponse HttpResponse::error(int status, const QString &code, const QString &message) {
    // ApiClient looks the code up in its own message table and shows this message only for codes
    // it does not know.
    return json(status, Json{{"code", Wire::utf8(code)}, {"message", Wire::utf8(message)}});
}

HttpResponse HttpResponse::empty(int status) {
    HttpResponse response;
    response.status = status;
    return response;
}
