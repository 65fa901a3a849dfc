/*
 * Derives what the setup screen shows and allows from the student's choice and the subject tree.
 * Each query recomputes its answer from the public fields and the tree passed in. An exercise's
 * size runs from the selection through available and maxQuestions to questionCount, a mock exam's
 * through examQuestions; canStart and summaryText branch between the two.
 */
#include "screens/setup/setup_rules.h"

#include <algorithm>
#include <cmath>

SetupRules::SetupRules(bool openAsExam, bool productCanDoExam)
    : exam(openAsExam && productCanDoExam) {}

qint64 SetupRules::available(const ProductSubjects &tree) const {
    qint64 sum = 0;
    for (const auto &main : tree.mainSubjects)
        for (const auto &subject : main.subjects)
            if (selected.contains(subject.subjectId))
                sum += subject.questionCount;
    return sum;
}

qint64 SetupRules::maxQuestions(const ProductSubjects &tree) const {
    // The smallest bound wins. With a product limit of 50, two selected subjects and 35 questions
    // between them this is min(50, 20, 35) = 20; an empty selection gives 0.
    return std::min(
        {tree.limits.maxExerciseQuestions, qint64(10) * selected.size(), available(tree)});
}

qint64 SetupRules::questionCount(const ProductSubjects &tree) const {
    const qint64 m = maxQuestions(tree);
    if (m < 1)
        return 0;
    // The default is half the maximum, rounded up: m = 15 gives 8 and m = 1 gives 1. The clamp
    // below needs m >= 1, which the early return ensures.
    const double v = sliderValue.value_or(double((m + 1) / 2));
    return std::llround(std::clamp(v, 1.0, double(m)));
}

bool SetupRules::needsMainPick(const ProductSubjects &tree) {
    return !tree.examAllMainSubjects && tree.mainSubjects.size() >= 2;
}

qint64 SetupRules::examQuestions(const ProductSubjects &tree) const {
    qint64 sum = 0;
    // When a pick is needed but not made, the empty examMainId equals no id and the sum stays 0.
    const bool all = !needsMainPick(tree);
    for (const auto &main : tree.mainSubjects)
        if (all || main.subjectId == examMainId)
            sum += main.questionCount;
    return std::min(tree.limits.examQuestions, sum);
}

bool SetupRules::canStart(const ProductSubjects &tree) const {
    if (!exam)
        return maxQuestions(tree) >= 1;
    if (needsMainPick(tree) && !examMainId)
        return false;
    return examQuestions(tree) >= 1;
}

QString SetupRules::summaryText(const ProductSubjects &tree) const {
    if (exam) {
        const qint64 n = examQuestions(tree);
        if (!withTimer)
            return QStringLiteral("%1 vragen · zonder timer").arg(n);
        // Rounded up to whole minutes: 25 questions of 75 seconds are 1875 seconds, or 31.25
        // minutes, shown as 32.
        const auto minutes =
            qint64(std::ceil(double(n * tree.limits.maxSecondsPerQuestion) / 60.0));
        return QStringLiteral("%1 vragen · %2 minuten").arg(n).arg(minutes);
    }
    if (maxQuestions(tree) < 1)
        return QStringLiteral("Kies je onderwerpen");
    const qint64 k = selected.size();
    return QStringLiteral("%1 vragen · %2 %3")
        .arg(questionCount(tree))
        .arg(k)
        .arg(k == 1 ? QStringLiteral("onderwerp") : QStringLiteral("onderwerpen"));
}

std::optional<qint64> SetupRules::examMainSubject(const ProductSubjects &tree) const {
    return needsMainPick(tree) ? examMainId : std::nullopt;
}

SetupRules::Check SetupRules::mainCheckState(const MainSubject &main) const {
    int eligible = 0;
    int chosen = 0;
    for (const auto &subject : main.subjects) {
        // Subjects without questions cannot be selected, so counting them would keep their main
        // subject from ever reading as Checked.
        if (subject.questionCount <= 0)
            continue;
        ++eligible;
        if (selected.contains(subject.subjectId))
            ++chosen;
    }
    // Tested first, so that a main subject with nothing eligible (0 of 0) reads as Unchecked and
    // not as Checked.
    if (chosen == 0)
        return Check::Unchecked;
    return chosen == eligible ? Check::Checked : Check::Mixed;
}

bool SetupRules::hasQuestions(const MainSubject &main) {
    return std::any_of(main.subjects.begin(), main.subjects.end(),
                       [](const Subject &subject) { return subject.questionCount > 0; });
}

void SetupRules::tapMainCheck(const MainSubject &main) {
    if (!hasQuestions(main))
        return;
    toggleMain(main, mainCheckState(main) != Check::Checked);
}

void SetupRules::chooseExam(bool chosen, const ProductSubjects &tree) {
    if (chosen && !tree.canDoExam)
        return;
    exam = chosen;
}

void SetupRules::toggleMain(const MainSubject &main, bool select) {
    for (const auto &subject : main.subjects)
        if (subject.questionCount > 0)
            include(subject.subjectId, select);
    // A new selection can change the maximum, so the number goes back to its default.
    sliderValue.reset();
}

void SetupRules::toggleSub(const Subject &subject, bool select) {
    // Subjects without questions never enter the selection; their controls are disabled too.
    if (subject.questionCount <= 0)
        return;
    include(subject.subjectId, select);
    sliderValue.reset();
}

void SetupRules::toggleExpanded(qint64 mainSubjectId) {
    if (!expanded.removeOne(mainSubjectId))
        expanded.append(mainSubjectId);
}

void SetupRules::include(qint64 subjectId, bool select) {
    if (!select)
        selected.removeOne(subjectId);
    else if (!selected.contains(subjectId))
        selected.append(subjectId);
}
