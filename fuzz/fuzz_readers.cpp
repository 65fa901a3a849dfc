// Every record reader over any answer body, decoded the way the transport decodes it. The first
// byte picks the reader ('A' the first of the table below, 'B' the next, and so on round again);
// the rest is the body. Only ParseError may come out.

#include "fuzz_input.h"

#include "api/answer_body.h"
#include "api/json_read.h"

#include <iterator>

namespace {

using Reader = void (*)(const Json &);

// Each reads a record and what the screens derive from it.
const Reader readers[] = {
    /* A */ [](const Json &json) { (void)AppUser::fromJson(json).displayName(); },
    /* B */ [](const Json &json) { (void)Product::fromJson(json); },
    /* C */ [](const Json &json) { (void)TokenResponse::fromJson(json).user.displayName(); },
    /* D */ [](const Json &json) { (void)MeResponse::fromJson(json).user.displayName(); },
    /* E */ [](const Json &json) { (void)SiteInfo::fromJson(json); },
    /* F */ [](const Json &json) { (void)Limits::fromJson(json); },
    /* G */ [](const Json &json) { (void)Subject::fromJson(json); },
    /* H */ [](const Json &json) { (void)MainSubject::fromJson(json); },
    /* I */ [](const Json &json) { (void)ProductSubjects::fromJson(json); },
    /* J */ [](const Json &json) { (void)Answer::fromJson(json); },
    /* K */ [](const Json &json) { (void)Question::fromJson(json).correctId(); },
    /* L */
    [](const Json &json) {
        for (const Question &question : StartedTest::fromJson(json).questions)
            (void)question.correctId();
    },
    /* M */ [](const Json &json) { (void)SubjectResult::fromJson(json); },
    /* N */ [](const Json &json) { (void)ResultSummary::fromJson(json).isExam(); },
    /* O */ [](const Json &json) { (void)ResultDetail::fromJson(json).isExam(); },
    /* P: the history list, as ApiClient::results reads it */
    [](const Json &json) { (void)Read::resultsAnswer(json); },
    /* Q: the questions of a review or redo, as ApiClient::review reads them */
    [](const Json &json) {
        for (const Question &question : Read::questionsAnswer(json))
            (void)question.correctId();
    },
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::useDutchLocalTime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const Reader reader = readers[std::uint8_t(data[0] - 'A') % std::size(readers)];
    try {
        const std::optional<Json> body = decodeAnswerBody(Fuzz::bytes(data + 1, size - 1));
        if (body)
            reader(*body);
    } catch (const ParseError &) {
    }
    return 0;
}
