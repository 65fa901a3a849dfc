#pragma once

// Marks a handed-in test: per question, per subject, per main subject and in total, with the
// verdict by the product's pass mark.

#include "catalog.h"

#include <QHash>
#include <QList>

#include <optional>

struct ScoreNode {
    qint64 subjectId = 0;
    QString name;
    QString image;
    qint64 correct = 0;
    qint64 total = 0;
    double percentage = 0.0;
    bool passed = false;
    QList<ScoreNode> subjects;
};

struct Score {
    qint64 correct = 0;
    qint64 total = 0;
    double percentage = 0.0;
    bool passed = false;
    QList<ScoreNode> mainSubjects;
};

namespace Scoring {

// Percentage with one decimal; 0 for an empty test.
double percentage(qint64 correct, qint64 total);
// Passed when the share of right answers reaches the pass mark (exact, no rounding).
bool passes(qint64 correct, qint64 total, qint64 passPercentage);

// `given` maps question id to the chosen answer id; a missing or empty entry is unanswered and
// counts as wrong. Questions that left the bank are skipped.
Score score(const Catalog &catalog, const ProductRecord &product, const QList<qint64> &questionIds,
            const QHash<qint64, std::optional<qint64>> &given);

} // namespace Scoring
