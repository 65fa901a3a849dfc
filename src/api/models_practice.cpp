// Readers of the subject tree, started tests and questions.

#include "api/json_read.h"

using namespace Read;

// examQuestions passes 50 as its fallback where the other fields pass 0.
Limits Limits::fromJson(const Json &json) {
    expectObject(json, "limits");
    Limits limits;
    limits.maxExerciseQuestions = intOr(json, "maxExerciseQuestions", 0);
    limits.examQuestions = intOr(json, "examQuestions", 50);
    intOr(json, "avgSecondsPerQuestion", 0);
    limits.maxSecondsPerQuestion = intOr(json, "maxSecondsPerQuestion", 0);
    return limits;
}

Subject Subject::fromJson(const Json &json) {
    expectObject(json, "subject");
    Subject subject;
    subject.subjectId = requiredInt(json, "subjectId");
    subject.name = textOr(json, "name");
    subject.questionCount = intOr(json, "questionCount", 0);
    return subject;
}

// The tree is two levels deep: the children are read by Subject::fromJson, which looks for no
// subjects of its own. The questionCount comes from the answer and is not summed from the
// children, so the two may differ.
MainSubject MainSubject::fromJson(const Json &json) {
    expectObject(json, "main subject");
    MainSubject main;
    main.subjectId = requiredInt(json, "subjectId");
    main.name = textOr(json, "name");
    main.imageUrl = optText(json, "imageUrl");
    main.questionCount = intOr(json, "questionCount", 0);
    main.subjects = listOf(json, "subjects", &Subject::fromJson);
    return main;
}

ProductSubjects ProductSubjects::fromJson(const Json &json) {
    expectObject(json, "subjects");
    ProductSubjects subjects;
    requiredInt(json, "productId");
    textOr(json, "name");
    subjects.examAllMainSubjects = boolOr(json, "examAllMainSubjects");
    subjects.canDoExam = boolOr(json, "canDoExam");
    const Json *limits = field(json, "limits");
    // With no limits object the values come from the defaults in Limits itself, not from the
    // fallbacks in Limits::fromJson. A change to the 50 there does not reach this path.
    subjects.limits = limits ? Limits::fromJson(*limits) : Limits{};
    subjects.mainSubjects = listOf(json, "mainSubjects", &MainSubject::fromJson);
    return subjects;
}

Answer Answer::fromJson(const Json &json) {
    expectObject(json, "answer");
    Answer answer;
    answer.answerId = requiredInt(json, "answerId");
    answer.text = textOr(json, "text");
    // Kept as an optional, so that an answer sent without the flag stays distinct from one marked
    // wrong; correctId() treats both as not correct.
    answer.isCorrect = optBool(json, "isCorrect");
    return answer;
}

Question Question::fromJson(const Json &json) {
    expectObject(json, "question");
    Question question;
    question.questionId = requiredInt(json, "questionId");
    intOr(json, "subjectId", 0);
    question.text = textOr(json, "text");
    question.feedback = optText(json, "feedback");
    question.imageUrl = optText(json, "imageUrl");
    question.answers = listOf(json, "answers", &Answer::fromJson);
    question.mainSubjectName = optText(json, "mainSubjectName");
    question.subjectName = optText(json, "subjectName");
    question.givenAnswerId = optInt(json, "givenAnswerId");
    question.correctAnswerId = optInt(json, "correctAnswerId");
    return question;
}

// The id given on the question itself wins over the flags on its answers. Without it the first
// flagged answer counts: with answers 11 (false), 12 (true) and 13 (true) the result is 12. The
// result is empty when neither source names an answer, so callers must check it before use.
std::optional<qint64> Question::correctId() const {
    if (correctAnswerId)
        return correctAnswerId;
    for (const Answer &answer : answers) {
        if (answer.isCorrect.value_or(false))
            return answer.answerId;
    }
    return std::nullopt;
}

// numberOfQuestions and showsAnswers are read but not kept, so the number of questions is the size
// of the questions list.
StartedTest StartedTest::fromJson(const Json &json) {
    expectObject(json, "started test");
    StartedTest test;
    test.testId = requiredInt(json, "testId");
    test.attemptToken = textOr(json, "attemptToken");
    test.type = textOr(json, "type", QStringLiteral("exercise"));
    intOr(json, "numberOfQuestions", 0);
    test.maxTimeSeconds = intOr(json, "maxTimeSeconds", 0);
    boolOr(json, "showsAnswers");
    test.questions = listOf(json, "questions", &Question::fromJson);
    return test;
}

QList<Question> Read::questionsAnswer(const Json &answer) {
    expectObject(answer, "questions answer");
    const auto questions = answer.find("questions");
    // The end() test has to come first, because an end iterator must not be dereferenced. A
    // missing member and one of the wrong type give the same error, while an empty array passes.
    if (questions == answer.end() || !questions->is_array())
        throw ParseError("questions: expected an array");
    // &* turns the iterator into the plain pointer that _list is given.
    return _list(&*questions, &Question::fromJson);
}
