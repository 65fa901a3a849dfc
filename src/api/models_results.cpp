// Readers of handed-in results and their breakdown per subject.

#include "api/json_read.h"

using namespace Read;

namespace {

// Shared by ResultSummary::fromJson and ResultDetail::fromJson; the second passes its detail as
// the summary, so both fill these fields by the same rules.
void readSummary(const Json &json, ResultSummary &summary) {
    summary.userTestId = requiredInt(json, "userTestId");
    // A result without a usable date is given the moment of reading, with 0 microseconds.
    const PreciseDate date =
        _preciseDate(field(json, "date")).value_or(PreciseDate{QDateTime::currentDateTime(), 0});
    summary.date = date.instant;
    summary.dateMicroseconds = date.microseconds;
    summary.productName = optText(json, "productName");
    summary.type = textOr(json, "type", QStringLiteral("exercise"));
    summary.correct = intOr(json, "correct", 0);
    summary.total = intOr(json, "total", 0);
    summary.percentage = realOr(json, "percentage");
    summary.passed = boolOr(json, "passed");
}

// The breakdown nests without a limit of its own; a bound on the depth keeps a hostile answer
// from exhausting the stack.
constexpr int maxDepth = 64;
// The number of DepthGuard objects alive, back at 0 once the outermost subject result has been
// read or given up.
int depth = 0;

struct DepthGuard {
    DepthGuard() {
        if (++depth > maxDepth) {
            // The destructor does not run when a constructor throws, so the count is taken back
            // here. At level 65 depth goes to 65 and back to 64, and unwinding the 64 outer guards
            // brings it to 0.
            --depth;
            throw ParseError("subjects: nested too deeply");
        }
    }
    ~DepthGuard() { --depth; }
};

} // namespace

SubjectResult SubjectResult::fromJson(const Json &json) {
    expectObject(json, "subject result");
    // Must stand before listOf, which calls this function again for the children, and needs a
    // name, since an unnamed temporary would be gone at the end of its line.
    const DepthGuard guard;
    SubjectResult result;
    result.subjectId = intOr(json, "subjectId", 0);
    result.name = optText(json, "name");
    optText(json, "imageUrl");
    result.correct = intOr(json, "correct", 0);
    result.total = intOr(json, "total", 0);
    result.percentage = realOr(json, "percentage");
    result.passed = boolOr(json, "passed");
    result.subjects = listOf(json, "subjects", &SubjectResult::fromJson);
    return result;
}

ResultSummary ResultSummary::fromJson(const Json &json) {
    expectObject(json, "result");
    ResultSummary summary;
    readSummary(json, summary);
    return summary;
}

ResultDetail ResultDetail::fromJson(const Json &json) {
    expectObject(json, "result");
    ResultDetail detail;
    detail.productId = intOr(json, "productId", 0);
    detail.durationSeconds = optInt(json, "durationSeconds");
    // Sibling main subjects do not add up, since each guard is released before the next one is
    // read.
    detail.mainSubjects = listOf(json, "mainSubjects", &SubjectResult::fromJson);
    readSummary(json, detail);
    return detail;
}

// Here the answer is itself the array, unlike Read::questionsAnswer, which expects an object
// around it.
QList<ResultSummary> Read::resultsAnswer(const Json &answer) {
    if (!answer.is_array())
        throw ParseError("results: expected an array");
    return _list(&answer, &ResultSummary::fromJson);
}
