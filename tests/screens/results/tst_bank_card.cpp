// The "Foutenbank" card: its texts in every state, and a round against the bundled service
// that opens with the due questions and moves the counts once answered; a re-practice round
// of one result counts the same way. Runs on a private keyring (with_keyring.sh).

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "course_service.h"
#include "requests_settled.h"
#include "run_task.h"
#include "screens/quiz/quiz_screen.h"
#include "screens/results/bank_card_state.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kSite = QStringLiteral("Solvinaro");
const QString kStudent = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");
const QString kWaiting =
    QStringLiteral("Niets te oefenen. Kom morgen terug voor je volgende ronde.");
const QString kEmpty = QStringLiteral("Geen foute vragen meer. Knap!");

// Writes an empty JSON array into the directory and returns the arguments that point the service
// at it, so the student starts without earlier results. The file has to exist before the service
// process starts.
QStringList emptyHistory(const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("history.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("[]");
    return {QStringLiteral("--history"), path};
}

// Mirrors the map BankCardState builds for a row; both keys and both texts must match, since the
// tests compare whole lists.
QVariantMap row(const QString &course, const QString &count) {
    return {{QStringLiteral("course"), course}, {QStringLiteral("countText"), count}};
}

// Answers every question of the round: right, or wrong where `wrong` holds its position.
void answerAll(QuizScreenState &quiz, const QList<int> &wrong = {}) {
    for (int i = 0; i < quiz.count(); ++i) {
        // Moves to the question first, because current() follows the quiz's position and not this
        // loop's counter.
        quiz._go(i);
        const Question &question = quiz.run().current();
        // The comparison works as an exclusive or. For a position not in `wrong` it holds at the
        // correct option; for one in `wrong` it holds at the first option that is not correct. The
        // break keeps it to one choice per question.
        for (int option = 0; option < question.answers.size(); ++option)
            if ((question.answers[option].answerId == question.correctId()) != wrong.contains(i)) {
                quiz._choose(option);
                break;
            }
    }
}

} // namespace

// The text tests call static functions of BankCardState on values made by hand. Only
// roundMovesTheCounts() fills the pointers below and talks to the service process.
class BankCardTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Must stay below m_dir: members are built in the order they are declared, and emptyHistory()
    // already writes into that directory here.
    CourseServiceProcess m_service{emptyHistory(m_dir)};
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Toasts> m_toasts;
    // Declared last, so it is destroyed first, while the navigator, dialogs, toasts and service
    // still exist. That matters when a failed check leaves the round test before its own reset().
    std::unique_ptr<Session> m_session;

private slots:
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // service.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    // Two courses: "Arbo" with one question due, "Heftruck" with three, "Kraan" with one
    // waiting for tomorrow; "Lassen" learned.
    void texts_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QVariantList>("rows");
        QTest::addColumn<QString>("empty");
        const QString arbo = QStringLiteral("Arbo");
        const QString heftruck = QStringLiteral("Heftruck");
        QTest::newRow("all courses")
            << QString()
            << QVariantList{row(arbo, QStringLiteral("1 vraag om te oefenen")),
                            row(heftruck, QStringLiteral("3 vragen om te oefenen"))}
            << QString();
        QTest::newRow("one course")
            << heftruck << QVariantList{row(heftruck, QStringLiteral("3 vragen om te oefenen"))}
            << QString();
        QTest::newRow("a course whose questions wait")
            << QStringLiteral("Kraan") << QVariantList() << kWaiting;
        QTest::newRow("a course whose questions are learned")
            << QStringLiteral("Lassen") << QVariantList() << kEmpty;
        QTest::newRow("a course never wrong")
            << QStringLiteral("Vaarbewijs") << QVariantList() << kEmpty;
    }
    void texts() {
        QFETCH(QString, course);
        QFETCH(QVariantList, rows);
        QFETCH(QString, empty);
        int day = 0;
        // The clock reads `day` by reference, so assigning to it below moves the bank's today
        // without any waiting.
        MistakeBank bank(
            [&day] { return QDateTime(QDate(2026, 3, 2).addDays(day), QTime(10, 0)); });
        bank.addResult(1, QStringLiteral("Arbo"), 0, {1});
        bank.addResult(2, QStringLiteral("Heftruck"), 0, {2, 3, 4});
        bank.addResult(3, QStringLiteral("Kraan"), 0, {5});
        bank.addResult(4, QStringLiteral("Lassen"), 0, {6});
        // Question 6 is answered right on days 0, 1 and 4, which is what it takes here to count as
        // learned. Question 5 is right on day 0, then wrong and right again on day 4, so it is
        // still in the bank but not due that day. Questions 1 to 4 are never answered and stay
        // due.
        bank.answered(5, true);
        bank.answered(6, true);
        day = 1;
        bank.answered(6, true);
        day = 4;
        bank.answered(6, true);
        day = 4;
        bank.answered(5, false);
        bank.answered(5, true);
        QCOMPARE(BankCardState::rowsOf(bank, course), rows);
        QCOMPARE(BankCardState::emptyTextOf(bank, course), empty);
    }

    void progressText() {
        QCOMPARE(BankCardState::progressTextOf(3, 42),
                 QStringLiteral("Foutenbank bijwerken… 3 van 42"));
    }

    // Follows one set of questions through the whole chain: handed in wrong, collected by the
    // card, answered right in a bank round, then one of them wrong again in a re-practice round.
    // The steps build on each other's counts, so their order is fixed.
    void roundMovesTheCounts() {
        m_navigator = std::make_unique<Navigator>(nullptr);
        m_dialogs = std::make_unique<Dialogs>(nullptr);
        m_toasts = std::make_unique<Toasts>(nullptr);
        m_session = std::make_unique<Session>(
            std::make_unique<KeychainStore>(QStringLiteral("Veltora bank card test")),
            m_service.baseUrl());
        // Keeps what the banks store inside the temporary directory, which is removed together
        // with the test object.
        m_session->banks().setFolder(m_dir.filePath(QStringLiteral("attempts")));
        runTask(m_session->login(kStudent, kPassword));
        ApiClient &api = m_session->api();
        const Product product = m_session->products().first();
        const ProductSubjects subjects = runTask(api.subjects(product.productId));
        const Subject subject = subjects.mainSubjects.first().subjects.first();
        // A handed-in exercise with every answer wrong.
        const StartedTest test =
            runTask(api.startExercise(product.productId, {subject.subjectId}, 3));
        // One entry per question: each further wrong option overwrites the one before, so the last
        // wrong option is what gets handed in.
        QHash<qint64, std::optional<qint64>> answers;
        for (const Question &question : test.questions)
            for (const Answer &answer : question.answers)
                if (answer.answerId != question.correctId())
                    answers.insert(question.questionId, answer.answerId);
        const ResultDetail result = runTask(api.submit(test, answers));
        const int wrong = int(result.total - result.correct);
        // With a single wrong question, the final count of 1 could not tell one missed question
        // from all of them.
        QVERIFY(wrong >= 2);

        BankCardState card;
        card.setHistory(runTask(api.results(product.siteId)));
        // The card fills its bank asynchronously. Reading the rows before updating() is over could
        // see no bank or a partial count.
        QTRY_VERIFY(card.bank() && !card.updating());
        QVERIFY(card.shown());
        QCOMPARE(card.rows(), (QVariantList{row(product.name, BankCardState::countText(wrong))}));

        const QList<Question> round = runTask(card._round(product.name));
        QCOMPARE(round.size(), wrong);
        {
            // The block ends the quiz state's life before the card is checked, so the counts must
            // have reached the bank by then.
            QuizScreenState quiz;
            quiz.setQuestions(QVariant::fromValue(round));
            quiz.setProductName(product.name);
            quiz.setBankRound(true);
            quiz._start();
            QCOMPARE(quiz.title(), QStringLiteral("Foutenbank"));
            answerAll(quiz);
        }
        // The questions were due and are now answered right, so they wait for a later day: no row
        // is left, and the text is the waiting one, not the one for an empty bank.
        QCOMPARE(card.rows(), QVariantList());
        QCOMPARE(card.emptyText(), kWaiting);

        // The result's own re-practice round counts the same: a wrong answer is due again.
        {
            QuizScreenState quiz;
            quiz.setQuestions(QVariant::fromValue(round));
            quiz._start();
            QCOMPARE(quiz.title(), QStringLiteral("Foute vragen oefenen"));
            // Only position 0 is answered wrong. The others were already waiting and are right
            // again, so exactly one question is due.
            answerAll(quiz, {0});
        }
        QCOMPARE(card.rows(),
                 (QVariantList{row(product.name, QStringLiteral("1 vraag om te oefenen"))}));
        // Relies on the quiz keeping the order of `round`, so that its position 0 is the first
        // question here. A wrong answer puts a question in box 0.
        QCOMPARE(card.bank()->bank().question(round.first().questionId)->box, 0);

        // Lets open requests finish before the session they belong to is logged out and destroyed.
        requestsSettled(*m_session);
        runTask(m_session->logout());
        m_session.reset();
    }
};

QTEST_MAIN(BankCardTest)
#include "tst_bank_card.moc"
