/*
 * Marks a test by counting right answers per subject and then adding these counts up into a tree
 * of main subjects. The overall total is counted directly from the questions, beside the tree.
 * Percentages are rounded for display, while the verdicts are worked out from the raw counts.
 */
#include "scoring.h"

#include <cmath>

namespace Scoring {

double percentage(qint64 correct, qint64 total) {
    if (total <= 0)
        return 0.0;
    // Scaling by 1000 before rounding keeps one decimal: 2 of 3 gives 666.67, rounds to 667 and
    // becomes 66.7.
    return std::round(double(correct) * 1000.0 / double(total)) / 10.0;
}

bool passes(qint64 correct, qint64 total, qint64 passPercentage) {
    // Integers avoid a pass by rounding. With a pass mark of 70, 6996 of 10000 shows as 70.0 but
    // fails, since 699600 is below 700000.
    return total > 0 && correct * 100 >= passPercentage * total;
}

namespace {
// Needs the node's final counts, so it runs only after they have been added up.
void finish(ScoreNode &node, qint64 pass) {
    node.percentage = percentage(node.correct, node.total);
    node.passed = passes(node.correct, node.total, pass);
}
} // namespace

Score score(const Catalog &catalog, const ProductRecord &product, const QList<qint64> &questionIds,
            const QHash<qint64, std::optional<qint64>> &given) {
    // Tally per subject first, then lay the tree out in the catalogue's order.
    QHash<qint64, std::pair<qint64, qint64>> perSubject; // subject id → (correct, total)
    Score result;
    for (qint64 id : questionIds) {
        const QuestionRecord *question = catalog.question(id);
        if (!question)
            continue;
        const std::optional<qint64> answer = given.value(id);
        const bool right = answer && question->correctId() == answer;
        // The first question of a subject creates its tally at (0, 0). Wrong and open answers
        // raise only the total.
        auto &tally = perSubject[question->subjectId];
        tally.second += 1;
        result.total += 1;
        if (right) {
            tally.first += 1;
            result.correct += 1;
        }
    }

    QList<qint64> mainOrder = product.mainSubjectIds;
    // A question may come from a main subject the product no longer lists; keep it visible.
    for (auto it = perSubject.cbegin(); it != perSubject.cend(); ++it) {
        const SubjectRecord *subject = catalog.subject(it.key());
        if (subject && !mainOrder.contains(subject->mainSubjectId))
            mainOrder.append(subject->mainSubjectId);
    }
    for (qint64 mainId : mainOrder) {
        const MainSubjectRecord *main = catalog.mainSubject(mainId);
        if (!main)
            continue;
        ScoreNode mainNode;
        mainNode.subjectId = main->subjectId;
        mainNode.name = main->name;
        mainNode.image = main->image;
        for (qint64 subjectId : main->subjectIds) {
            const auto tally = perSubject.constFind(subjectId);
            if (tally == perSubject.cend())
                continue;
            ScoreNode subNode;
            subNode.subjectId = subjectId;
            subNode.name = catalog.subject(subjectId)->name;
            subNode.correct = tally->first;
            subNode.total = tally->second;
            finish(subNode, product.goodPercentage);
            // Main subjects add up counts instead of averaging percentages: 1 of 1 and 1 of 3 make
            // 2 of 4, thus 50.0.
            mainNode.correct += subNode.correct;
            mainNode.total += subNode.total;
            mainNode.subjects.append(subNode);
        }
        // A main subject from which no question was asked gets no node, just like the subjects
        // skipped above.
        if (mainNode.total == 0)
            continue;
        finish(mainNode, product.goodPercentage);
        result.mainSubjects.append(mainNode);
    }
    result.percentage = percentage(result.correct, result.total);
    result.passed = passes(result.correct, result.total, product.goodPercentage);
    return result;
}

} // namespace Scoring
