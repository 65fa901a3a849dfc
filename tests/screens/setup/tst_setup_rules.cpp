// The rules of the setup choice over small subject trees: bounds, defaults, summaries, check
// states, toggles, exam picks and switching between exercise and mock exam.

#include "screens/setup/setup_rules.h"

#include <QStringList>
#include <QTest>

namespace {

// The main subject's own count is passed separately and need not equal the sum of its subjects. In
// "basic", main subject 1 says 120 while its subjects hold 7, so the expected numbers show which
// of the two a rule uses.
MainSubject mainSubject(qint64 id, qint64 questionCount,
                        QList<std::pair<qint64, qint64>> subjects) {
    MainSubject main;
    main.subjectId = id;
    main.name = QStringLiteral("Hoofdonderwerp %1").arg(id);
    main.questionCount = questionCount;
    for (auto [subjectId, count] : subjects) {
        Subject subject;
        subject.subjectId = subjectId;
        subject.name = QStringLiteral("Onderwerp %1").arg(subjectId);
        subject.questionCount = count;
        main.subjects.append(subject);
    }
    return main;
}

// Trees by name. "basic": three main subjects, the last without any questions.
ProductSubjects tree(const QString &name) {
    ProductSubjects tree;
    tree.canDoExam = true;
    tree.limits.maxExerciseQuestions = 40;
    tree.limits.examQuestions = 50;
    // Exam minutes follow from this: 50 questions at 72 seconds are 3600 seconds, the 60 minutes
    // in the summaries.
    tree.limits.maxSecondsPerQuestion = 72;
    if (name == QLatin1String("empty"))
        return tree;
    if (name == QLatin1String("twenty")) {
        // High enough to tell the limits apart: twenty subjects allow 200 at ten each and hold
        // 1000 questions, so 60 is what binds.
        tree.limits.maxExerciseQuestions = 60;
        QList<std::pair<qint64, qint64>> subjects;
        for (qint64 id = 101; id <= 120; ++id)
            subjects.append({id, 50});
        tree.mainSubjects = {mainSubject(1, 1000, subjects)};
        return tree;
    }
    if (name == QLatin1String("single")) {
        tree.limits.maxSecondsPerQuestion = 90;
        tree.mainSubjects = {mainSubject(1, 33, {{11, 33}})};
        return tree;
    }
    // Reached by "basic" and its variants, which change one setting each below. Any name without a
    // branch of its own also gets this tree.
    tree.mainSubjects = {mainSubject(1, 120, {{11, 3}, {12, 4}, {13, 0}}),
                         mainSubject(2, 60, {{21, 1}, {22, 30}, {23, 12}, {24, 5}}),
                         mainSubject(3, 0, {{31, 0}, {32, 0}})};
    if (name == QLatin1String("nolimit"))
        tree.limits.maxExerciseQuestions = 0;
    else if (name == QLatin1String("all"))
        tree.examAllMainSubjects = true;
    else if (name == QLatin1String("nodemo"))
        tree.canDoExam = false;
    return tree;
}

// The reference points into `tree`, which must outlive it. An unknown id aborts the run, so a
// mistyped action can't pass as one without effect.
const MainSubject &mainOf(const ProductSubjects &tree, qint64 id) {
    for (const auto &main : tree.mainSubjects)
        if (main.subjectId == id)
            return main;
    qFatal("no main subject %lld", id);
}

const Subject &subjectOf(const ProductSubjects &tree, qint64 id) {
    for (const auto &main : tree.mainSubjects)
        for (const auto &subject : main.subjects)
            if (subject.subjectId == id)
                return subject;
    qFatal("no subject %lld", id);
}

// Plays what the student does: "+11"/"-11" a subject's check box, "m1" a main subject's check
// box, "all1"/"none1" a whole main subject, "s2.5" the slider, "exam"/"exercise" the session
// type, "pick2" the exam's main subject, "notimer" the timer switch.
void play(SetupRules &rules, const ProductSubjects &tree, const QString &actions) {
    // Skipping empty parts lets an empty action string mean no steps; otherwise it would yield one
    // empty action and end in `qFatal`.
    for (const QString &action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Reads the digits after a prefix of `from` characters: "all2" with 3 gives 2.
        auto number = [&](int from) { return action.mid(from).toLongLong(); };
        if (action.startsWith(QLatin1Char('+')) || action.startsWith(QLatin1Char('-')))
            rules.toggleSub(subjectOf(tree, number(1)), action.startsWith(QLatin1Char('+')));
        else if (action.startsWith(QLatin1String("all")))
            rules.toggleMain(mainOf(tree, number(3)), true);
        else if (action.startsWith(QLatin1String("none")))
            rules.toggleMain(mainOf(tree, number(4)), false);
        else if (action == QLatin1String("exam") || action == QLatin1String("exercise"))
            rules.chooseExam(action == QLatin1String("exam"), tree);
        else if (action.startsWith(QLatin1String("pick")))
            rules.examMainId = number(4);
        else if (action == QLatin1String("notimer"))
            rules.withTimer = false;
        else if (action.startsWith(QLatin1Char('m')))
            rules.tapMainCheck(mainOf(tree, number(1)));
        else if (action.startsWith(QLatin1Char('s')))
            rules.sliderValue = action.mid(1).toDouble();
        else
            qFatal("unknown action %s", qPrintable(action));
    }
}

// Keeps the order of the list, so expected strings follow the order of selecting: "+24 +23 +22"
// gives "24,23,22".
QString joined(const QList<qint64> &ids) {
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

// One character per main subject: '-' unchecked, '~' mixed, 'x' checked, '/' disabled.
QString checks(const SetupRules &rules, const ProductSubjects &tree) {
    QString text;
    for (const auto &main : tree.mainSubjects) {
        // A main subject without questions must stay unchecked even after being tapped. '!' marks
        // a breach and occurs in no expected string, so the row then fails.
        if (!SetupRules::hasQuestions(main)) {
            // Shown unchecked whatever happened.
            text += rules.mainCheckState(main) == SetupRules::Check::Unchecked ? QLatin1Char('/')
                                                                               : QLatin1Char('!');
            continue;
        }
        switch (rules.mainCheckState(main)) {
        case SetupRules::Check::Unchecked:
            text += QLatin1Char('-');
            break;
        case SetupRules::Check::Mixed:
            text += QLatin1Char('~');
            break;
        case SetupRules::Check::Checked:
            text += QLatin1Char('x');
            break;
        }
    }
    return text;
}

} // namespace

class TestSetupRules : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void TestSetupRules::rules_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<bool>("openAsExam");
    QTest::addColumn<bool>("productCanDoExam");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("exam");
    QTest::addColumn<QString>("selected");
    // The values in `row` are streamed in the order of these columns. Qt checks their types but
    // can't notice two of these neighbouring `qint64` columns being swapped.
    QTest::addColumn<qint64>("maxQuestions");
    QTest::addColumn<qint64>("questionCount");
    QTest::addColumn<qint64>("examQuestions");
    QTest::addColumn<bool>("canStart");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("sentMain"); // main subject id sent with an exam, "" for none

    // The typed parameters turn plain literals into the exact column types, which `<<` on a test
    // row insists on. Leaving out the last one expects no main subject id to be sent.
    auto row = [](const char *name, QString tree, bool openAsExam, bool canDoExam, QString actions,
                  bool exam, QString selected, qint64 max, qint64 count, qint64 examQuestions,
                  bool canStart, QString summary, QString checks, QString sentMain = {}) {
        QTest::newRow(name) << tree << openAsExam << canDoExam << actions << exam << selected << max
                            << count << examQuestions << canStart << summary << checks << sentMain;
    };

    // Exercise bounds, defaults and summaries.
    row("nothing selected", "basic", false, true, "", false, "", 0, 0, 0, false,
        "Kies je onderwerpen", "--/");
    // Half of the maximum is the default, rounded up: 0.5 becomes 1, so a single question can
    // still be started.
    row("one subject, one question", "basic", false, true, "+21", false, "21", 1, 1, 0, true,
        "1 vragen · 1 onderwerp", "-~/");
    // 3 + 4 = 7 questions are available, below ten for each of two subjects; half is 3.5, which
    // becomes 4.
    row("three and four questions", "basic", false, true, "+11 +12", false, "11,12", 7, 4, 0, true,
        "4 vragen · 2 onderwerpen", "x-/");
    // 5 + 12 + 30 = 47 are available, but three subjects allow 30. The ten apply to the total, not
    // to each subject: that would give 5 + 10 + 10 = 25.
    row("ten per subject bounds", "basic", false, true, "+24 +23 +22", false, "24,23,22", 30, 15, 0,
        true, "15 vragen · 3 onderwerpen", "-~/");
    // The exam count is 50 without any pick, because a tree with one main subject leaves nothing
    // to choose.
    row("limit bounds", "twenty", false, true, "all1", false,
        "101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120", 60, 30,
        50, true, "30 vragen · 20 onderwerpen", "x");
    // A limit of 0 means no exercise questions, not unlimited ones: six subjects are selected, yet
    // starting is refused.
    row("no exercise limit", "nolimit", false, true, "m1 m2", false, "11,12,21,22,23,24", 0, 0, 0,
        false, "Kies je onderwerpen", "xx/");
    row("deselecting", "basic", false, true, "+11 +12 -11", false, "12", 4, 2, 0, true,
        "2 vragen · 1 onderwerp", "~-/");

    // The slider: its value, clamped and rounded, until the selection changes.
    row("slider value", "basic", false, true, "+22 +23 s17", false, "22,23", 20, 17, 0, true,
        "17 vragen · 2 onderwerpen", "-~/");
    row("slider above bound", "basic", false, true, "+22 +23 s99", false, "22,23", 20, 20, 0, true,
        "20 vragen · 2 onderwerpen", "-~/");
    // Rounding 0.2 alone would give 0; the lower bound lifts it to 1.
    row("slider below one", "basic", false, true, "+22 +23 s0.2", false, "22,23", 20, 1, 0, true,
        "1 vragen · 2 onderwerpen", "-~/");
    row("slider half rounds up", "basic", false, true, "+22 +23 s2.5", false, "22,23", 20, 3, 0,
        true, "3 vragen · 2 onderwerpen", "-~/");
    // Adding 24 drops the 17, so the count returns to half of the new maximum of 30.
    row("selecting clears slider", "basic", false, true, "+22 +23 s17 +24", false, "22,23,24", 30,
        15, 0, true, "15 vragen · 3 onderwerpen", "-~/");
    row("deselecting clears slider", "basic", false, true, "+22 +23 +24 s3 -24", false, "22,23", 20,
        10, 0, true, "10 vragen · 2 onderwerpen", "-~/");
    // Four subjects hold 3 + 4 + 30 + 12 = 49 questions, so both ten per subject and the exercise
    // limit give 40.
    row("whole main clears slider", "basic", false, true, "+22 +23 s3 all1", false, "22,23,11,12",
        40, 20, 0, true, "20 vragen · 4 onderwerpen", "x~/");

    // Main subject check boxes.
    row("main without questions", "basic", false, true, "m3 all3 +31", false, "", 0, 0, 0, false,
        "Kies je onderwerpen", "--/");
    // Subject 13 has no questions and is left out, yet the box counts as checked: the state looks
    // at subjects with questions.
    row("main skips empty subjects", "basic", false, true, "m1", false, "11,12", 7, 4, 0, true,
        "4 vragen · 2 onderwerpen", "x-/");
    // What was selected keeps its place and the missing 21, 23 and 24 go behind it. Five subjects
    // would allow 50, so the limit of 40 decides.
    row("mixed main selects all", "basic", false, true, "+22 +11 m2", false, "22,11,21,23,24", 40,
        20, 0, true, "20 vragen · 5 onderwerpen", "~x/");
    // The first tap fills main subject 2, the second finds it full and clears it. Subject 11,
    // under the other main subject, stays.
    row("checked main deselects all", "basic", false, true, "+22 +11 m2 m2", false, "11", 3, 2, 0,
        true, "2 vragen · 1 onderwerp", "~-/");
    row("deselect main", "basic", false, true, "all1 all2 none1", false, "21,22,23,24", 40, 20, 0,
        true, "20 vragen · 4 onderwerpen", "-x/");

    // Mock exam.
    row("exam without pick", "basic", false, true, "exam", true, "", 0, 0, 0, false,
        "0 vragen · 0 minuten", "--/");
    row("exam picked", "basic", false, true, "exam pick1", true, "", 0, 0, 50, true,
        "50 vragen · 60 minuten", "--/", "1");
    // The last pick counts. The subjects of main subject 2 hold just 48 questions, so 50 shows
    // that its own count of 60 is used, capped by the exam size.
    row("exam picked small main", "basic", false, true, "exam pick2 pick1 pick2", true, "", 0, 0,
        50, true, "50 vragen · 60 minuten", "--/", "2");
    // The picked id is still reported when it has no questions; `canStart` is what holds the exam
    // back.
    row("exam main without questions", "basic", false, true, "exam pick3", true, "", 0, 0, 0, false,
        "0 vragen · 0 minuten", "--/", "3");
    row("exam without timer", "basic", false, true, "exam pick2 notimer", true, "", 0, 0, 50, true,
        "50 vragen · zonder timer", "--/", "2");
    // 33 × 90 = 2970 seconds, or 49.5 minutes, shown as 50. With a single main subject no id is
    // sent, even though one was picked.
    row("exam of one main subject", "single", false, true, "exam pick1", true, "", 0, 0, 33, true,
        "33 vragen · 50 minuten", "-");
    // The pick has no effect here: the exam draws on 120 + 60 questions, capped at 50, and no id
    // is sent.
    row("exam of all main subjects", "all", false, true, "exam pick2", true, "", 0, 0, 50, true,
        "50 vragen · 60 minuten", "--/");
    row("exam of an empty tree", "empty", true, true, "", true, "", 0, 0, 0, false,
        "0 vragen · 0 minuten", "");

    // The initial type and switching types.
    row("asked for exam", "basic", true, true, "", true, "", 0, 0, 0, false, "0 vragen · 0 minuten",
        "--/");
    // Opening as an exam takes both the request and a product that has exams.
    row("asked for exam, product without", "basic", true, false, "", false, "", 0, 0, 0, false,
        "Kies je onderwerpen", "--/");
    row("asked for exercise", "basic", false, true, "", false, "", 0, 0, 0, false,
        "Kies je onderwerpen", "--/");
    // The tree's own `canDoExam` doesn't undo the type chosen at the start; the exam can even be
    // started.
    row("tree without exam keeps start", "nodemo", true, true, "pick1", true, "", 0, 0, 50, true,
        "50 vragen · 60 minuten", "--/", "1");
    // Leaving the exam works, but the tree then refuses the way back, so the last action changes
    // nothing.
    row("tree without exam, no way back", "nodemo", true, true, "exercise exam", false, "", 0, 0, 0,
        false, "Kies je onderwerpen", "--/");
    // The slider's 12 survives because switching types leaves the selection alone. The pick
    // survives too, and its id is reported even in exercise mode.
    row("switching keeps exercise", "basic", false, true, "+22 +23 s12 exam pick2 notimer exercise",
        false, "22,23", 20, 12, 50, true, "12 vragen · 2 onderwerpen", "-~/", "2");
    // The exercise numbers keep following the selection during an exam: subject 22 gives a maximum
    // of 10 and a count of 5, while the summary shows the exam.
    row("switching keeps exam", "basic", false, true, "exam pick2 notimer exercise +22 exam", true,
        "22", 10, 5, 50, true, "50 vragen · zonder timer", "-~/", "2");
}

void TestSetupRules::rules() {
    QFETCH(QString, tree);
    QFETCH(bool, openAsExam);
    QFETCH(bool, productCanDoExam);
    QFETCH(QString, actions);

    // `::` is needed because the fetched string `tree` hides the function of that name.
    const ProductSubjects subjects = ::tree(tree);
    SetupRules rules(openAsExam, productCanDoExam);
    play(rules, subjects, actions);

    // `QTEST` compares with the named column of the current row and leaves the function at the
    // first mismatch, so later checks of that row don't run.
    QTEST(rules.exam, "exam");
    QTEST(joined(rules.selected), "selected");
    QTEST(rules.maxQuestions(subjects), "maxQuestions");
    QTEST(rules.questionCount(subjects), "questionCount");
    QTEST(rules.examQuestions(subjects), "examQuestions");
    QTEST(rules.canStart(subjects), "canStart");
    QTEST(rules.summaryText(subjects), "summary");
    QTEST(checks(rules, subjects), "checks");
    // No value means no id is to be sent; it becomes the empty string that the column uses for
    // that.
    const auto sent = rules.examMainSubject(subjects);
    QTEST(sent ? QString::number(*sent) : QString(), "sentMain");
}

// The rules need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSetupRules)
#include "tst_setup_rules.moc"
