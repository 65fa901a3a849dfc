#pragma once

// The choice a student makes on the setup screen and every rule derived from it. Plain data and
// pure functions of the choice and the product's subject tree, so the rules can be checked
// without a window or a network; the screen's state object owns one and redraws on each change.

#include "api/models.h"

#include <QList>
#include <QString>

#include <optional>

class SetupRules {
public:
    enum class Check { Unchecked, Mixed, Checked };

    // A mock exam is chosen at first only when it was asked for and the product offers it.
    SetupRules(bool openAsExam, bool productCanDoExam);

    bool exam = false;
    QList<qint64> selected; // in the order in which the subjects were chosen
    QList<qint64> expanded;
    std::optional<qint64> examMainId;
    bool withTimer = true;
    std::optional<double> sliderValue; // none: the default number applies

    // Questions offered by the selected subjects.
    qint64 available(const ProductSubjects &tree) const;
    // Upper bound of an exercise's number of questions; below 1 means no exercise can start.
    qint64 maxQuestions(const ProductSubjects &tree) const;
    qint64 questionCount(const ProductSubjects &tree) const;
    // The student must pick one main subject for a mock exam.
    static bool needsMainPick(const ProductSubjects &tree);
    qint64 examQuestions(const ProductSubjects &tree) const;
    bool canStart(const ProductSubjects &tree) const;
    QString summaryText(const ProductSubjects &tree) const;
    // The main subject sent with a mock exam: the pick when one is needed, else none (all).
    std::optional<qint64> examMainSubject(const ProductSubjects &tree) const;

    Check mainCheckState(const MainSubject &main) const;
    static bool hasQuestions(const MainSubject &main);
    // What tapping the main subject's check box does: select all unless all are selected.
    void tapMainCheck(const MainSubject &main);

    // Switching type keeps every other choice; the mock exam only while the tree offers it.
    void chooseExam(bool chosen, const ProductSubjects &tree);
    void toggleMain(const MainSubject &main, bool select);
    void toggleSub(const Subject &subject, bool select);
    void toggleExpanded(qint64 mainSubjectId);

private:
    void include(qint64 subjectId, bool select);
};
