#pragma once

// Small question lists for the quiz tests: question i has the id 100 + i and `options` answers
// with the ids (100 + i) * 10 + k; `right` is the position of the right answer, or none.

#include "api/models.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The app-wide services a quiz state talks to, made afresh for each test (held in a
// std::optional, emplaced in init() and reset in cleanup()). Going, it first closes the dialogs
// still open, whose questions then resume with no answer, and then lets the services go in the
// reverse order of their making.
struct QuizAppServices {
    std::unique_ptr<Navigator> navigator = std::make_unique<Navigator>(nullptr);
    std::unique_ptr<Dialogs> dialogs = std::make_unique<Dialogs>(nullptr);
    std::unique_ptr<Toasts> toasts = std::make_unique<Toasts>(nullptr);

    QuizAppServices() = default;
    QuizAppServices(const QuizAppServices &) = delete;
    QuizAppServices &operator=(const QuizAppServices &) = delete;
    ~QuizAppServices() { dialogs->closeAll(); }
};

inline Question quizQuestion(int i, int options = 3, std::optional<int> right = 1) {
    Question q;
    q.questionId = 100 + i;
    q.text = QStringLiteral("<p>Vraag %1</p>").arg(i + 1);
    q.feedback = QStringLiteral("Omdat het zo is.");
    for (int k = 0; k < options; ++k) {
        Answer a;
        a.answerId = q.questionId * 10 + k;
        a.text = QStringLiteral("Antwoord %1").arg(k + 1);
        if (right && *right == k)
            a.isCorrect = true;
        q.answers.append(a);
    }
    return q;
}

inline QList<Question> quizQuestions(int count, int options = 3) {
    QList<Question> list;
    for (int i = 0; i < count; ++i)
        list.append(quizQuestion(i, options));
    return list;
}

inline StartedTest quizTest(const QString &type, int count, qint64 maxTimeSeconds = 0) {
    StartedTest test;
    test.testId = 42;
    test.attemptToken = QStringLiteral("attempt-42");
    test.type = type;
    test.maxTimeSeconds = maxTimeSeconds;
    test.questions = quizQuestions(count);
    return test;
}
