#pragma once

// The rules of the answer review that the screen and its card list share, apart from both so
// that neither reaches into the other.

#include "api/models.h"

#include <optional>

struct ReviewRules {
    // Answered with the answer known to be right; an unanswered question, or one without a
    // known right answer, is not.
    static bool _isRight(const Question &question) {
        const std::optional<qint64> correct = question.correctId();
        return question.givenAnswerId && correct && *question.givenAnswerId == *correct;
    }
};
