// The quiz run: choosing, moving, finishing, leaving, the countdown and every hand-in outcome.
// Hand-ins go to a scripted server on loopback through the real session and client; time comes
// from a clock the test moves by hand.

#include "screens/quiz/quiz_screen.h"

#include "screens/quiz/hand_in_retry.h"

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "quiz_fixtures.h"
#include "run_task.h"
#include "scripted_server.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

#include <qcorotask.h>

#include <memory>

using namespace std::chrono;
using namespace std::chrono_literals;

using Looks = QList<int>;

namespace {

// Answers the dialogs that open from now on with the given buttons, in turn, and keeps what
// each of them showed.
class DialogScript : public QObject {
public:
    // The buttons are used up from the front, one per dialog. Once they run out, further dialogs
    // are still recorded in `seen` but stay open, so a task waiting for one of them would not end.
    DialogScript(Dialogs &dialogs, QList<int> buttons)
        : m_buttons(std::move(buttons)) {
        // The script itself is the context, so it stops answering when it goes out of scope. Two
        // scripts alive at once both see every dialog.
        connect(&dialogs, &Dialogs::opened, this,
                [this, &dialogs](int id, const QVariantMap &spec) {
                    // Recorded before it is answered, since the answer can lead straight on to the
                    // next dialog and `seen` has to keep the order in which they opened.
                    seen.append(spec);
                    if (!m_buttons.isEmpty())
                        dialogs.answer(id, m_buttons.takeFirst());
                });
    }

    // What each dialog was opened with, in order: title, text, buttons and tone as far as the
    // tests look at them.
    QList<QVariantMap> seen;

private:
    QList<int> m_buttons;
};

// Reads the looks through the model role, from the first option to the last. The model shows the
// current question only, so the result depends on state.index().
Looks optionLooks(QuizScreenState &state) {
    Looks looks;
    auto *model = state.options();
    for (int row = 0; row < model->rowCount(); ++row)
        looks.append(model->index(row).data(QuizOptionModel::OptionStateRole).toInt());
    return looks;
}

// One look per question of the quiz, in order, whatever question is current.
Looks cellLooks(QuizScreenState &state) {
    Looks looks;
    auto *model = state.cells();
    for (int row = 0; row < model->rowCount(); ++row)
        looks.append(model->index(row).data(QuizCellModel::LookRole).toInt());
    return looks;
}

// Chooses option `option` of question `position` and comes back to where the quiz was.
void answer(QuizScreenState &state, int position, int option) {
    // _choose() works on the current question, so this has to move there first. From question 0,
    // answer(state, 2, 0) goes to 2, chooses its first option and returns to 0. Afterwards the
    // index is as before, but two moves have taken place.
    const int back = state.index();
    state._go(position);
    state._choose(option);
    state._go(back);
}

// What the service answers to an accepted hand-in.
const QByteArray acceptedBody = R"({"userTestId": 7, "date": "2026-03-05T10:00:00Z", "type": "exam",
    "correct": 1, "total": 3, "percentage": 33.3, "passed": false, "mainSubjects": []})";

// The session and its client against a scripted service on loopback.
struct Service {
    // Declared before the session, because members are built in this order and the session needs
    // the server's origin. On the way out the session goes first, while the server still exists.
    ScriptedServer server;
    Session session{std::make_unique<MemorySecureStore>(), server.origin()};

    // Puts a token in place directly, so the tests need no scripted login and the server's request
    // list holds only hand-ins.
    Service() { session.api().setAccessToken(QStringLiteral("token-1")); }
};

// One letter per look lets a table row read like the option list: {D, C, W} is a dimmed first
// option, the right one second and the wrongly chosen one third.
constexpr int N = QuizScreenState::OptionNormal;
constexpr int S = QuizScreenState::OptionSelected;
constexpr int C = QuizScreenState::OptionCorrect;
constexpr int W = QuizScreenState::OptionWrong;
constexpr int D = QuizScreenState::OptionDimmed;

} // namespace

// Each test starts with new app services and the clock at the same moment. Tests that hand in
// declare their Service before the quiz, so the quiz is destroyed first and never outlives the
// session it talks to.
class QuizScreenTest : public QObject {
    Q_OBJECT

    std::optional<QuizAppServices> m_app;
    // The quiz reads this through the function given to setClock(). Moving it has no effect by
    // itself: a test then calls _tick() or _repeatTick() to make the quiz look at the new time.
    // Time spent waiting for the server does not count.
    system_clock::time_point m_now;

    // Given a test, the quiz runs that and `questions` is ignored. Without one it practises the
    // given questions again. Callers can therefore pass both and let the mode decide.
    std::unique_ptr<QuizScreenState> start(std::optional<StartedTest> test,
                                           QList<Question> questions = {}) {
        // All properties have to be set before the push below, because that push completes the
        // state and the run begins from what is set by then.
        auto state = std::make_unique<QuizScreenState>();
        if (test)
            state->setTest(QVariant::fromValue(*test));
        else
            state->setQuestions(QVariant::fromValue(questions));
        state->setProductName(QStringLiteral("Rijbewijs B"));
        state->setClock([this] { return m_now; });
        // The quiz sits on the stack above the first screen, as the setup or result screen
        // leaves it; its state completes while the stack view would create the page.
        const auto creating = connect(m_app->navigator.get(), &Navigator::pushRequested,
                                      state.get(), [&state] { state->componentComplete(); });
        // Emits pushRequested, and the connection above completes the state within this call. When
        // push() returns, the quiz is running.
        m_app->navigator->push(QStringLiteral("QuizScreen"));
        // The connection holds a reference to the local `state`, which is gone after the return.
        // Left in place, the next push of any page would use it.
        disconnect(creating);
        return state;
    }

    // No test stands for a re-practice, which start() then builds from its question list. Any
    // other mode is passed on as the type of the test, including types the quiz does not know.
    static std::optional<StartedTest> testOfMode(const QString &mode, int count) {
        if (mode == QLatin1String("re-practice"))
            return std::nullopt;
        return quizTest(mode, count);
    }

private slots:
    void init() {
        m_app.emplace();
        // A fixed moment, 1000 hours past the clock's epoch, so no result depends on when the test
        // runs.
        m_now = system_clock::time_point(1000h);
    }

    void cleanup() { m_app.reset(); }

    void modes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isExam");
        QTest::newRow("exercise") << "exercise"
                                  << "Oefening" << false;
        QTest::newRow("exam") << "exam"
                              << "Proefexamen" << true;
        // The type is compared with its case: "EXAM" is not "exam" and is treated as an exercise,
        // with answers shown.
        QTest::newRow("other type") << "EXAM"
                                    << "Oefening" << false;
        QTest::newRow("re-practice") << "re-practice"
                                     << "Foute vragen oefenen" << false;
    }
    void modes() {
        QFETCH(QString, mode);
        QFETCH(QString, title);
        QFETCH(bool, isExam);
        // The questions are passed in every mode, but only the re-practice uses them; the others
        // bring three of their own.
        auto state = start(testOfMode(mode, 3), quizQuestions(3));
        QCOMPARE(state->title(), title);
        QCOMPARE(state->isExam(), isExam);
        QCOMPARE(state->showAnswers(), !isExam);
        QCOMPARE(state->count(), 3);
        QCOMPARE(state->isRepractice(), mode == QLatin1String("re-practice"));
    }

    void optionStates_data() {
        QTest::addColumn<QString>("mode");
        // Position of the right option, or empty when the question does not tell which one is
        // right.
        QTest::addColumn<std::optional<int>>("right");
        QTest::addColumn<int>("choice");
        QTest::addColumn<Looks>("looks");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("correct");

        const std::optional<int> second = 1;
        const std::optional<int> unknown;
        // A choice of -1 means that none is made. The question then stays open, unlocked and not
        // correct.
        QTest::newRow("exercise, nothing chosen")
            << "exercise" << second << -1 << Looks{N, N, N} << false << false;
        QTest::newRow("exercise, right")
            << "exercise" << second << 1 << Looks{D, C, D} << true << true;
        QTest::newRow("exercise, wrong")
            << "exercise" << second << 2 << Looks{D, C, W} << true << false;
        // With no right answer known, no choice can match it: the chosen option shows as wrong and
        // no other is marked right.
        QTest::newRow("exercise, no known right answer")
            << "exercise" << unknown << 0 << Looks{W, D, D} << true << false;
        QTest::newRow("re-practice, wrong")
            << "re-practice" << second << 0 << Looks{W, C, D} << true << false;
        // An exam shows only which option is selected. currentCorrect() still tells right from
        // wrong, so the outcome is known to the quiz but not given away by the looks.
        QTest::newRow("exam, right") << "exam" << second << 1 << Looks{N, S, N} << false << true;
        QTest::newRow("exam, wrong") << "exam" << second << 0 << Looks{S, N, N} << false << false;
    }
    void optionStates() {
        QFETCH(QString, mode);
        QFETCH(std::optional<int>, right);
        QFETCH(int, choice);
        QFETCH(Looks, looks);
        QFETCH(bool, locked);
        QFETCH(bool, correct);

        QList<Question> questions{quizQuestion(0, 3, right), quizQuestion(1)};
        // Created with no questions, because the next lines put in the prepared ones, whose right
        // option varies per row.
        std::optional<StartedTest> test = testOfMode(mode, 0);
        if (test)
            test->questions = questions;
        auto state = start(test, questions);
        if (choice >= 0)
            state->_choose(choice);

        QCOMPARE(optionLooks(*state), looks);
        QCOMPARE(state->locked(), locked);
        QCOMPARE(state->currentCorrect(), correct);
        // Moving away and back shows the same question the same way.
        state->_go(1);
        // Question 1 was never answered, so none of its options may carry over a look from
        // question 0.
        QCOMPARE(optionLooks(*state), (Looks{N, N, N}));
        state->_go(0);
        QCOMPARE(optionLooks(*state), looks);
    }

    void choosingAgain_data() {
        QTest::addColumn<QString>("mode");
        // What happens between the two choices: nothing, a hand-in under way, or one done.
        QTest::addColumn<QString>("between");
        // Option 0 is chosen first and option 2 second, with option 1 the right one. {W, C, D}
        // therefore means the first choice stood, {N, N, S} that the second replaced it.
        QTest::addColumn<Looks>("looks");
        QTest::newRow("exercise keeps the first choice") << "exercise"
                                                         << "" << Looks{W, C, D};
        QTest::newRow("re-practice keeps the first choice") << "re-practice"
                                                            << "" << Looks{W, C, D};
        QTest::newRow("exam takes the last choice") << "exam"
                                                    << "" << Looks{N, N, S};
        QTest::newRow("exam handing in keeps the choice") << "exam"
                                                          << "handing in" << Looks{S, N, N};
        QTest::newRow("exam handed in keeps the choice") << "exam"
                                                         << "handed in" << Looks{S, N, N};
    }
    void choosingAgain() {
        QFETCH(QString, mode);
        QFETCH(QString, between);
        QFETCH(Looks, looks);
        Service service;
        // Queued for each row, but the rows with nothing in between send no request and leave it
        // unused. onCue() holds the answer back until the test releases it.
        service.server.enqueue(between == u"handing in"
                                   ? ScriptedResponse::onCue()
                                   : ScriptedResponse::json(200, acceptedBody));
        auto state = start(testOfMode(mode, 2), quizQuestions(2));
        state->_choose(0);
        // Keeps the running hand-in so that the test can see when it ends. It is empty in the rows
        // that hand nothing in.
        std::optional<QCoro::Task<void>> handIn;
        if (!between.isEmpty())
            handIn = state->_submit();
        // Both paths make sure the intended moment is reached before the second choice: either the
        // request is at the server and unanswered, or the whole hand-in is over.
        if (between == u"handing in")
            QTRY_COMPARE(service.server.waitingCount(), 1);
        else if (handIn)
            QTRY_VERIFY(handIn->isReady());
        state->_choose(2);
        QCOMPARE(optionLooks(*state), looks);
        // The held answer is released and the hand-in runs to its end while the quiz and the
        // server still exist.
        if (between == u"handing in") {
            service.server.answerWaiting(ScriptedResponse::json(200, acceptedBody));
            QTRY_VERIFY(handIn->isReady());
        }
        // A second choice, taken or not, never makes a second answer: the count is per question.
        QCOMPARE(state->answeredCount(), 1);
        // Choosing never moves on by itself.
        QCOMPARE(state->index(), 0);
    }

    // A target outside the quiz is brought back to the nearest question. With three questions the
    // valid positions are 0 to 2, so -1 becomes 0 and 7 becomes 2.
    void go_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("expected");
        QTest::newRow("before the first") << -1 << 0;
        QTest::newRow("inside") << 1 << 1;
        QTest::newRow("the last") << 2 << 2;
        QTest::newRow("past the last") << 7 << 2;
    }
    void go() {
        QFETCH(int, target);
        QFETCH(int, expected);
        auto state = start(quizTest(QStringLiteral("exercise"), 3));
        // Starts from the middle so that a move to either end shows. From question 0, ignoring -1
        // would look the same as going to the first.
        state->_go(1);
        state->_go(target);
        QCOMPARE(state->index(), expected);
        // The position counts from zero, the text from one: position 2 shows "Vraag 3".
        QCOMPARE(state->currentQuestion().value(QStringLiteral("text")).toString(),
                 QStringLiteral("<p>Vraag %1</p>").arg(expected + 1));
    }

    // The search runs from the first question, not from the current one: with 0 and 2 answered and
    // 2 on screen it goes back to 1. When no question is open, the quiz stays where it is.
    void firstOpen_data() {
        QTest::addColumn<QList<int>>("answered");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        QTest::newRow("gap in the middle") << QList<int>{0, 2} << 2 << 1;
        QTest::newRow("nothing answered") << QList<int>{} << 2 << 0;
        QTest::newRow("all answered stays") << QList<int>{0, 1, 2} << 1 << 1;
    }
    void firstOpen() {
        QFETCH(QList<int>, answered);
        QFETCH(int, from);
        QFETCH(int, expected);
        auto state = start(quizTest(QStringLiteral("exam"), 3));
        for (int position : answered)
            answer(*state, position, 0);
        state->_go(from);
        state->_firstOpen();
        QCOMPARE(state->index(), expected);
    }

    // Option 1 is right, so question 0 is answered right and question 1 wrong. An exercise shows
    // that difference, an exam shows both merely as answered.
    void cells_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Looks>("looks");
        using Q = QuizScreenState;
        QTest::newRow("exercise") << "exercise"
                                  << Looks{Q::CellRight, Q::CellWrong, Q::CellCurrent, Q::CellOpen};
        QTest::newRow("exam") << "exam"
                              << Looks{Q::CellAnswered, Q::CellAnswered, Q::CellCurrent,
                                       Q::CellOpen};
    }
    void cells() {
        QFETCH(QString, mode);
        QFETCH(Looks, looks);
        auto state = start(quizTest(mode, 4));
        answer(*state, 0, 1);
        answer(*state, 1, 0);
        // Question 2 is answered as well and then made current: being current takes precedence
        // over being answered. Question 3 is left open.
        answer(*state, 2, 0);
        state->_go(2);
        QCOMPARE(cellLooks(*state), looks);
    }

    // Letters choose at once, in either case, counted from A: "j" is position 9. Digits are
    // collected first, so "1" and "1" together mean option 11 at position 10. A key that fits no
    // option leaves everything unchosen, written as -1.
    void typedKeys_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("chosen");
        QTest::newRow("letter") << 4 << QStringList{"b"} << 1;
        QTest::newRow("capital letter") << 4 << QStringList{"D"} << 3;
        QTest::newRow("letter beyond the options") << 4 << QStringList{"e"} << -1;
        QTest::newRow("J is the tenth") << 12 << QStringList{"j"} << 9;
        QTest::newRow("11 typed as digits") << 12 << QStringList{"1", "1"} << 10;
        QTest::newRow("12 typed as digits") << 12 << QStringList{"1", "2"} << 11;
        QTest::newRow("13 does not exist") << 12 << QStringList{"1", "3"} << -1;
        // With four options the digits have no meaning. If each were taken singly, "1" would
        // choose the first option and this row would fail.
        QTest::newRow("digits without numbered options") << 4 << QStringList{"1", "1"} << -1;
        // Digits typed for one question never count towards the next.
        QTest::newRow("a move between the digits") << 12 << QStringList{"1", "go", "1"} << -1;
        QTest::newRow("first open between the digits")
            << 12 << QStringList{"1", "first open", "2"} << -1;
    }
    void typedKeys() {
        QFETCH(int, options);
        QFETCH(QStringList, keys);
        QFETCH(int, chosen);
        StartedTest test = quizTest(QStringLiteral("exam"), 1);
        test.questions = {quizQuestion(0, options)};
        auto state = start(test);
        for (const QString &key : keys) {
            // The quiz has one question, so this move leads nowhere, yet it still has to drop the
            // digit typed before it.
            if (key == u"go")
                state->_go(0);
            else if (key == u"first open")
                state->_firstOpen();
            else
                state->_typed(key);
        }
        // All options start as normal and at most one becomes selected, so the comparison also
        // catches a key that chose something besides the expected option.
        Looks looks(options, N);
        if (chosen >= 0)
            looks[chosen] = S;
        QCOMPARE(optionLooks(*state), looks);
    }

    void finishAsksForOpenQuestions_data() {
        QTest::addColumn<QList<int>>("answered");
        QTest::addColumn<QString>("text");
        // Three questions with two answered leaves one, which takes the singular "1 vraag"; the
        // next row leaves two and needs the plural.
        QTest::newRow("one open") << QList<int>{0, 1}
                                  << "Je hebt 1 vraag nog niet beantwoord. Wil je toch je "
                                     "resultaat zien?";
        QTest::newRow("two open") << QList<int>{0}
                                  << "Je hebt 2 vragen nog niet beantwoord. Wil je toch je "
                                     "resultaat zien?";
    }
    void finishAsksForOpenQuestions() {
        QFETCH(QList<int>, answered);
        QFETCH(QString, text);
        auto state = start(std::nullopt, quizQuestions(3));
        for (int position : answered)
            answer(*state, position, 1);

        // Button 0 declines. The script has to exist before _finish() runs, because runTask()
        // returns only when the dialog has been answered.
        DialogScript script(*m_app->dialogs, {0});
        runTask(state->_finish());

        QCOMPARE(script.seen.size(), 1);
        const QVariantMap dialog = script.seen.first();
        QCOMPARE(dialog.value("title").toString(), QStringLiteral("Wacht!"));
        QCOMPARE(dialog.value("text").toString(), text);
        QCOMPARE(dialog.value("buttons").toStringList(),
                 (QStringList{QStringLiteral("Nee, verder"), QStringLiteral("Ja, afronden")}));
        // "Nee, verder" goes back to answering.
        QVERIFY(!state->done());
        // The first screen and the quiz on top of it: nothing was closed.
        QCOMPARE(m_app->navigator->depth(), 2);
    }

    void repracticeIsScoredHere() {
        // There is no Service in this test: the score comes from the quiz itself, without a
        // hand-in to a server.
        auto state = start(std::nullopt, quizQuestions(3));
        answer(*state, 0, 1);
        answer(*state, 2, 1);

        // Two dialogs in a row: 1 confirms finishing with an open question, 0 presses the only
        // button of the score.
        DialogScript script(*m_app->dialogs, {1, 0});
        runTask(state->_finish());

        QCOMPARE(script.seen.size(), 2);
        QCOMPARE(script.seen[0].value("text").toString(),
                 QStringLiteral("Je hebt 1 vraag nog niet beantwoord. Wil je toch je resultaat "
                                "zien?"));
        QCOMPARE(script.seen[1].value("title").toString(), QStringLiteral("Klaar!"));
        // Questions 0 and 2 got their right option and question 1 stayed open. The open one counts
        // in the total but not as right: 2 of 3.
        QCOMPARE(script.seen[1].value("text").toString(),
                 QStringLiteral("Je had 2 van de 3 vragen goed."));
        QCOMPARE(script.seen[1].value("buttons").toStringList(),
                 QStringList{QStringLiteral("Terug")});
        QVERIFY(state->done());
        // The quiz closed: back on the screen below it.
        QCOMPARE(m_app->navigator->depth(), 1);
    }

    void finishingWithEverythingAnsweredDoesNotAsk() {
        auto state = start(std::nullopt, quizQuestions(2));
        answer(*state, 0, 1);
        answer(*state, 1, 0);
        // -1 stands for closing the dialog without pressing a button.
        DialogScript script(*m_app->dialogs, {-1});
        runTask(state->_finish());
        // Exactly one dialog, the score: with no open question "Wacht!" is skipped.
        QCOMPARE(script.seen.size(), 1);
        QCOMPARE(script.seen[0].value("title").toString(), QStringLiteral("Klaar!"));
        QCOMPARE(script.seen[0].value("text").toString(),
                 QStringLiteral("Je had 1 van de 2 vragen goed."));
        // Dismissed rather than pressed: the quiz closes all the same.
        QCOMPARE(m_app->navigator->depth(), 1);
    }

    void leaving_data() {
        QTest::addColumn<bool>("answered");
        // The button pressed in "Stoppen?", with -1 for dismissing it. -2 marks the rows in which
        // no dialog may open at all, so the script never gets to use it.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("handingIn");
        QTest::newRow("nothing answered: no question") << false << -2 << true << false;
        QTest::newRow("answered, Doorgaan") << true << 0 << false << false;
        QTest::newRow("answered, dismissed") << true << -1 << false << false;
        QTest::newRow("answered, Stoppen") << true << 1 << true << false;
        // The back action and Escape are ignored while the answers are on their way.
        QTest::newRow("handing in: ignored") << true << -2 << false << true;
    }
    void leaving() {
        QFETCH(bool, answered);
        QFETCH(int, button);
        QFETCH(bool, closed);
        QFETCH(bool, handingIn);
        Service service;
        // Only the row that hands in sends a request; for the others this answer stays in the
        // queue.
        service.server.enqueue(ScriptedResponse::onCue());
        auto state = start(quizTest(QStringLiteral("exam"), 2));
        if (answered)
            state->_choose(0);
        std::optional<QCoro::Task<void>> handIn;
        if (handingIn) {
            handIn = state->_submit();
            QTRY_COMPARE(service.server.waitingCount(), 1);
        }

        DialogScript script(*m_app->dialogs, {button});
        // While a hand-in is under way this has to return without asking, even though the server
        // has not answered yet.
        runTask(state->_leave());
        if (handIn) {
            QVERIFY(state->submitting());
            // Released as a failure on purpose: an accepted hand-in would finish the quiz by
            // itself and hide whether leaving had been ignored.
            service.server.answerWaiting(
                ScriptedResponse::json(500, R"({"code": "server_error"})"));
            QTRY_VERIFY(handIn->isReady());
        }

        if (button == -2) {
            QVERIFY(script.seen.isEmpty());
        } else {
            QCOMPARE(script.seen.size(), 1);
            const QVariantMap dialog = script.seen.first();
            QCOMPARE(dialog.value("title").toString(), QStringLiteral("Stoppen?"));
            QCOMPARE(dialog.value("text").toString(),
                     QStringLiteral("Je antwoorden worden niet bewaard."));
            QCOMPARE(dialog.value("buttons").toStringList(),
                     (QStringList{QStringLiteral("Doorgaan"), QStringLiteral("Stoppen")}));
            QCOMPARE(dialog.value("tone").toInt(), int(Dialogs::Tone::Danger));
        }
        // Depth 1 is the first screen alone, 2 has the quiz still on top.
        QCOMPARE(m_app->navigator->depth(), closed ? 1 : 2);
        QCOMPARE(state->done(), closed);
    }

    void noCountdownWithoutLimit_data() {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-30);
    }
    // A limit of zero or less means no limit, not a deadline that has already passed. Even an hour
    // later a tick changes nothing and remaining() stays 0.
    void noCountdownWithoutLimit() {
        QFETCH(qint64, limit);
        auto state = start(quizTest(QStringLiteral("exam"), 2, limit));
        QVERIFY(!state->hasDeadline());
        m_now += 1h;
        state->_tick();
        QCOMPARE(state->remaining(), 0);
        QVERIFY(!state->timeUp());
    }

    // A limit far beyond any exam runs as a long countdown, not as time already up.
    void vastLimits_data() {
        // Each row passes a different bound: 3,000,000,000 seconds does not fit a 32-bit int,
        // 10,000,000,000 seconds is 10^19 nanoseconds, above the 64-bit maximum of about 9.2 *
        // 10^18, and the last cannot even have the present time added to it.
        QTest::addColumn<qint64>("limit");
        QTest::newRow("past an int") << qint64(3'000'000'000);
        QTest::newRow("past the clock's nanoseconds") << qint64(10'000'000'000);
        QTest::newRow("the largest") << std::numeric_limits<qint64>::max();
    }
    void vastLimits() {
        QFETCH(qint64, limit);
        auto state = start(quizTest(QStringLiteral("exam"), 2, limit));
        QVERIFY(state->hasDeadline());
        const int first = state->remaining();
        // More than a day left. An overflow would usually show as a negative or small number here.
        // The exact figure is left open, so the quiz may shorten such a limit.
        QVERIFY(first > 24 * 3600);
        m_now += 1s;
        state->_tick();
        // One second on the clock must take exactly one off. A limit cut down only for display
        // would keep showing the same number.
        QCOMPARE(state->remaining(), first - 1);
        QVERIFY(!state->timeUp());
        QVERIFY(!state->submitting());
    }

    // The seconds left are rounded down. After 1300 ms of 90 seconds, 88.7 are left and 88 shows;
    // after 500 ms it is 89.5 and shows 89. A late tick takes its value from the clock, so a
    // skipped minute is made up in one go.
    void countdown_data() {
        QTest::addColumn<milliseconds>("elapsed");
        QTest::addColumn<int>("remaining");
        QTest::newRow("a late first tick") << milliseconds(1300) << 88;
        QTest::newRow("one second") << milliseconds(1000) << 89;
        QTest::newRow("half a second") << milliseconds(500) << 89;
        QTest::newRow("a skipped minute") << milliseconds(61000) << 29;
        // 90 - 89 leaves exactly 1, which still counts as time left.
        QTest::newRow("exactly one second left") << milliseconds(89000) << 1;
    }
    void countdown() {
        QFETCH(milliseconds, elapsed);
        QFETCH(int, remaining);
        auto state = start(quizTest(QStringLiteral("exam"), 2, 90));
        QVERIFY(state->hasDeadline());
        QCOMPARE(state->remaining(), 90);

        // Set up after the start, whose own changes would otherwise be counted.
        QSignalSpy redraws(state.get(), &QuizScreenState::changed);
        m_now += elapsed;
        state->_tick();
        QCOMPARE(state->remaining(), remaining);
        // The ticks redraw the time alone.
        QVERIFY(redraws.isEmpty());
        QVERIFY(!state->timeUp());
        QVERIFY(!state->submitting());
    }

    void handInOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // "result" means the quiz is replaced by the result, "home" that it goes back to the first
        // screen, and "answering" that the student stays in the quiz and can hand in again.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << 200 << acceptedBody << "result" << QString();
        QTest::newRow("already handed in")
            << 409 << QByteArray(R"({"code": "already_submitted", "message": "Already."})")
            << "home"
            << "Je antwoorden waren al ingeleverd. Je vindt je uitslag bij Scores.";
        QTest::newRow("time up on the service")
            << 409 << QByteArray(R"({"code": "time_up"})") << "answering"
            << "De tijd voor dit examen is om.";
        QTest::newRow("attempt expired")
            << 403 << QByteArray(R"({"code": "invalid_attempt"})") << "answering"
            << "Deze toets is verlopen. Start een nieuwe.";
        QTest::newRow("unknown code without a message")
            << 500 << QByteArray(R"({"code": "maintenance"})") << "answering"
            << "Er ging iets mis.";
        QTest::newRow("unreadable result")
            << 200 << QByteArray(R"({"userTestId": "zeven"})") << "answering"
            << "Er ging iets mis.";
    }
    void handInOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        Service service;
        // A page between the first screen and the quiz makes the outcomes tell apart by depth: 3
        // when the quiz stays or is replaced, 1 when everything above the first screen is closed.
        m_app->navigator->push(QStringLiteral("SetupScreen"));
        auto state = start(quizTest(QStringLiteral("exam"), 3));
        answer(*state, 0, 1);
        answer(*state, 2, 0);

        service.server.enqueue(ScriptedResponse::json(status, body));
        // Question 1 is open, so finishing asks first and button 1 confirms.
        DialogScript script(*m_app->dialogs, {1});
        runTask(state->_finish());

        // Every question goes, in order, the open one without an answer.
        QCOMPARE(service.server.requests().size(), 1);
        const RecordedRequest request = service.server.requests().first();
        QCOMPARE(request.target, QByteArray("/api/tests/42/submit"));
        // Compared as parsed JSON, so spacing plays no part. Option 1 of question 100 has id 1001
        // and option 0 of question 102 has id 1020.
        QCOMPARE(Json::parse(request.body.toStdString()),
                 Json::parse(R"({"attemptToken": "attempt-42", "answers": [
                     {"questionId": 100, "answerId": 1001},
                     {"questionId": 101, "answerId": null},
                     {"questionId": 102, "answerId": 1020}]})"));

        if (outcome == QLatin1String("result")) {
            QCOMPARE(m_app->navigator->depth(), 3);
            QCOMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
            // The result travels to the next page as a property. Its id 7 comes from the accepted
            // body, which shows that the answer was read and passed on.
            const auto detail = m_app->navigator->topProperties()
                                    .value(QStringLiteral("detail"))
                                    .value<ResultDetail>();
            QCOMPARE(detail.userTestId, 7);
            QVERIFY(state->done());
            QVERIFY(!m_app->toasts->visible());
        } else if (outcome == QLatin1String("home")) {
            QCOMPARE(m_app->navigator->depth(), 1);
            QVERIFY(state->done());
            // The quiz stays in the handing-in state although it is done, so the end of a hand-in
            // cannot be told from submitting() alone.
            QVERIFY(state->submitting());
            QCOMPARE(m_app->toasts->text(), message);
        } else {
            QCOMPARE(m_app->navigator->depth(), 3);
            QCOMPARE(m_app->toasts->text(), message);
            QVERIFY(!state->done());
            QVERIFY(!state->submitting());
            // A failed hand-in leaves the two answers in place.
            QCOMPARE(state->answeredCount(), 2);

            // Leaving still asks; then the student hands in again.
            DialogScript keepGoing(*m_app->dialogs, {0});
            // The earlier script is still listening, but its only button has been used, so just
            // `keepGoing` answers this dialog.
            QVERIFY(!runTask(state->_confirmQuit()));
            QCOMPARE(keepGoing.seen.size(), 1);
            service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
            // Called directly, past the question about open answers, which was already covered
            // above.
            runTask(state->_submit());
            QCOMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
        }
    }

    void timeUpClosesEverythingAndHandsIn() {
        Service service;
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = start(quizTest(QStringLiteral("exam"), 3, 90));
        state->_choose(1);

        // The "Wacht!" dialog is open when the time runs out.
        QSignalSpy opened(m_app->dialogs.get(), &Dialogs::opened);
        state->finish();
        // The dialog opens from the event loop, not within finish(), so the test has to wait for
        // it before moving the clock.
        QVERIFY(opened.wait());
        // Both spies start after the dialog has opened and so see only what the end of the time
        // sets off.
        QSignalSpy closeAll(m_app->dialogs.get(), &Dialogs::closeAllRequested);
        QSignalSpy replaced(m_app->navigator.get(), &Navigator::replaceRequested);

        // 89 of 90 seconds leaves exactly one: not over yet, and the dialog stays open.
        m_now += 89s;
        state->_tick();
        QCOMPARE(state->remaining(), 1);
        QVERIFY(!state->submitting());
        QCOMPARE(m_app->dialogs->openCount(), 1);

        // The first tick with less than a whole second left ends it.
        m_now += 1ms;
        // Now 0.999 seconds are left, rounded down to 0. The same tick closes the dialog, shows
        // the message and starts the hand-in, before the event loop runs again.
        state->_tick();
        QCOMPARE(state->remaining(), 0);
        QVERIFY(state->timeUp());
        QCOMPARE(m_app->dialogs->openCount(), 0);
        QVERIFY(!closeAll.isEmpty());
        QCOMPARE(m_app->toasts->text(),
                 QStringLiteral("De tijd is om. Je examen wordt ingeleverd."));
        QVERIFY(state->submitting());

        QVERIFY(replaced.wait());
        QCOMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
        // The question that was closed unanswered must not have led to a hand-in of its own.
        QCOMPARE(service.server.requests().size(), 1);
    }

    // The first tick after the deadline does the work of time-up, and later ticks must not repeat
    // it, even when the hand-in it started has failed.
    void timeUpRunsOnce() {
        Service service;
        service.server.enqueue(
            ScriptedResponse::json(500, R"({"code": "server_error", "message": "boom"})"));
        auto state = start(quizTest(QStringLiteral("exam"), 2, 90));

        m_now += 95s;
        state->_tick();
        QVERIFY(state->submitting());
        QTRY_VERIFY(!state->submitting());
        QCOMPARE(m_app->toasts->text(),
                 QStringLiteral("Er ging iets mis op de server. Probeer het later opnieuw."));

        // A failed hand-in after the time is up leaves no countdown and hands in by hand only.
        m_app->toasts->hide();
        // Five seconds is more than the first repeat delay of two, yet this sends nothing: _tick()
        // is not what repeats a hand-in, that is done by _repeatTick().
        m_now += 5s;
        state->_tick();
        QCOMPARE(state->remaining(), 0);
        QVERIFY(!state->submitting());
        QVERIFY(!m_app->toasts->visible());
        QCOMPARE(service.server.requests().size(), 1);
    }

    void timeUpWhileHandingIn() {
        Service service;
        // The delay keeps the hand-in open long enough for the clock to pass the deadline while it
        // is still on its way.
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody).after(300ms));
        auto state = start(quizTest(QStringLiteral("exam"), 1, 90));
        state->_choose(0);
        QSignalSpy received(&service.server, &ScriptedServer::requestReceived);
        QSignalSpy replaced(m_app->navigator.get(), &Navigator::replaceRequested);

        state->finish();
        // The only question is answered, so finish() asks nothing and is handing in by the time it
        // returns.
        QVERIFY(state->submitting());
        QVERIFY(received.wait());
        // Typing reaches the options no more than taps do while the answers are on their way.
        state->_typed(QStringLiteral("c"));
        QCOMPARE(optionLooks(*state), (Looks{S, N, N}));

        m_now += 90s;
        state->_tick();
        QCOMPARE(m_app->toasts->text(),
                 QStringLiteral("De tijd is om. Je examen wordt ingeleverd."));
        // The time-up message shows, but the hand-in already on its way is the one that counts.
        // The single request at the end proves that no second was sent.
        QVERIFY(state->submitting());

        QVERIFY(replaced.wait());
        QCOMPARE(service.server.requests().size(), 1);
    }

    void timeUpAfterAFailedHandIn() {
        Service service;
        // A page instead of JSON carries no code or message to show, so the text falls back on the
        // status number.
        service.server.enqueue(ScriptedResponse::json(503, "<html>busy</html>"));
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = start(quizTest(QStringLiteral("exam"), 1, 90));
        state->_choose(0);

        runTask(state->_submit());
        QCOMPARE(m_app->toasts->text(), QStringLiteral("Er ging iets mis (503)."));
        QVERIFY(!state->submitting());

        QSignalSpy replaced(m_app->navigator.get(), &Navigator::replaceRequested);
        m_now += 90s;
        state->_tick();
        // The failed hand-in cleared this state, which is what allows the end of the time to start
        // a new one.
        QVERIFY(state->submitting());
        QVERIFY(replaced.wait());
        QCOMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
        QCOMPARE(service.server.requests().size(), 2);
    }

    // A hand-in can outlive its page in two ways: the state is destroyed, or it lives on while the
    // page is off the stack. In neither case may its outcome navigate or show a message.
    void leftWhileHandingIn_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Popped: the page left the stack but its state lives on, as during the exit transition.
        QTest::addColumn<bool>("popped");
        const QByteArray already = R"({"code": "already_submitted"})";
        QTest::newRow("deleted, accepted") << "exam" << 200 << acceptedBody << false;
        QTest::newRow("popped, accepted") << "exam" << 200 << acceptedBody << true;
        QTest::newRow("popped, already handed in") << "exam" << 409 << already << true;
        QTest::newRow("popped, failed") << "exam" << 500 << QByteArray("{}") << true;
        // A re-practice sends no request, so the status and body are unused. Its hand-in waits on
        // the score dialog instead.
        QTest::newRow("popped, re-practice scored") << "re-practice" << 0 << QByteArray() << true;
    }
    void leftWhileHandingIn() {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, popped);
        Service service;
        service.server.enqueue(ScriptedResponse::onCue());
        m_app->navigator->push(QStringLiteral("SetupScreen"));
        auto state = start(testOfMode(mode, 1), quizQuestions(1));
        state->_choose(0);
        // Set up before _submit(), so that the score dialog of a re-practice is not missed and its
        // id can be read from the spy.
        QSignalSpy opened(m_app->dialogs.get(), &Dialogs::opened);

        auto handIn = state->_submit();
        const bool repractice = mode == QLatin1String("re-practice");
        if (repractice)
            QTRY_COMPARE(opened.size(), 1);
        else
            QTRY_COMPARE(service.server.waitingCount(), 1);
        // pop() takes the page away and leaves the state alive. Destroying the state leaves the
        // page name on the stack, since nothing tells the navigator about it.
        if (popped)
            m_app->navigator->pop();
        else
            state.reset();
        if (repractice)
            m_app->dialogs->answer(opened.first().at(0).toInt(), 0);
        else
            service.server.answerWaiting(ScriptedResponse::json(status, body));
        // The coroutine has to run to its end even when the quiz it began in no longer exists.
        QTRY_VERIFY(handIn.isReady());

        // Whatever the outcome, the page below is left alone.
        QCOMPARE(m_app->navigator->depth(), popped ? 2 : 3);
        QCOMPARE(m_app->navigator->topPage(),
                 popped ? QStringLiteral("SetupScreen") : QStringLiteral("QuizScreen"));
        QVERIFY(!m_app->toasts->visible());
    }

    // Each tick wakes just past the moment the whole seconds left change, in the deadline's own
    // sub-second phase, so a tick that comes a little late neither skips a second nor ends early.
    void nextWholeSecond_data() {
        // The part of a second that is left is rounded up to whole milliseconds, with at least 1
        // ms. At 88.6996 seconds the fraction is 699.6 ms and the wait 700, which ends at 87.9996.
        // At exactly 90 the fraction is zero, and 1 ms leads to 89.999.
        QTest::addColumn<nanoseconds>("left");
        QTest::addColumn<milliseconds>("wait");
        QTest::newRow("exactly on a whole second") << nanoseconds(90s) << 1ms;
        QTest::newRow("in the middle") << nanoseconds(89500ms) << 500ms;
        QTest::newRow("a sub-millisecond phase") << nanoseconds(88'699'600'000) << 700ms;
        QTest::newRow("just past a whole second") << nanoseconds(89'000'000'100) << 1ms;
        QTest::newRow("under a second") << nanoseconds(300ms) << 300ms;
        // With nothing left the wait is 0 and not negative, so the value can be given to a timer
        // as it is.
        QTest::newRow("nothing left") << nanoseconds(0) << 0ms;
        QTest::newRow("past the deadline") << nanoseconds(-2s) << 0ms;
    }
    void nextWholeSecond() {
        QFETCH(nanoseconds, left);
        QFETCH(milliseconds, wait);
        QCOMPARE(untilNextWholeSecond(left).count(), wait.count());
    }

    void everyWholeSecondShowsOnce_data() {
        // How long after its planned moment each tick comes. It is added anew to every wait in the
        // loop.
        QTest::addColumn<microseconds>("lateness");
        QTest::newRow("on time") << microseconds(0);
        QTest::newRow("a little late") << microseconds(900);
        QTest::newRow("late by most of a frame") << microseconds(15000);
    }
    void everyWholeSecondShowsOnce() {
        QFETCH(microseconds, lateness);
        Service service;
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = start(quizTest(QStringLiteral("exam"), 2, 90));
        const auto started = m_now;
        // The first value is there before any tick, so the list begins with 90.
        QList<int> shown{state->remaining()};
        while (!state->timeUp()) {
            // Asked again after each tick, because the wait depends on the time left at that
            // moment. This is what lets a late tick be followed by a shorter wait.
            const int wait = state->_nextTickIn();
            QVERIFY(wait >= 0);
            m_now += milliseconds(wait) + lateness;
            state->_tick();
            // A tick may land exactly on a whole second and show the same number once more, so
            // only changes are listed. A skipped second would leave a gap.
            if (shown.last() != state->remaining())
                shown.append(state->remaining());
            // The countdown from 90 to 0 has 91 values. The bound ends the loop if the numbers go
            // on changing without the time ever being up.
            QVERIFY(shown.size() < 200);
        }
        QList<int> expected;
        for (int second = 90; second >= 0; --second)
            expected.append(second);
        QCOMPARE(shown, expected);
        // Time-up comes within the lateness of the first moment under one second.
        QVERIFY(m_now - started > 89s);
        // Only the lateness of the last tick may show, plus 2 ms for rounding. If lateness added
        // up, some ninety ticks of 15 ms each would end the exam about 1.35 seconds late.
        QVERIFY(m_now - started <= 89s + lateness + 2ms);
        QTRY_COMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
    }

    // The clock is the wall clock, which runs on while the machine sleeps: after waking, the
    // chip shows the true time left, and a deadline passed in its sleep ends it at once.
    void sleepThroughTheCountdown_data() {
        // Counted from 10 seconds into a limit of 90, so 80 are left: a sleep of 30 leaves 50, and
        // one of 80 reaches the deadline exactly.
        QTest::addColumn<seconds>("sleep");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("woke with time left") << seconds(30) << 50 << false;
        QTest::newRow("woke at the deadline") << seconds(80) << 0 << true;
        QTest::newRow("slept for hours") << seconds(3 * 3600) << 0 << true;
    }
    void sleepThroughTheCountdown() {
        QFETCH(seconds, sleep);
        QFETCH(int, remaining);
        QFETCH(bool, timeUp);
        Service service;
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = start(quizTest(QStringLiteral("exam"), 2, 90));
        state->_choose(0);
        m_now += 10s;
        state->_tick();
        QCOMPARE(state->remaining(), 80);

        m_now += sleep;
        // A single tick after the jump has to settle everything; the seconds slept through are not
        // ticked one by one.
        state->_tick();
        QCOMPARE(state->remaining(), remaining);
        QCOMPARE(state->timeUp(), timeUp);
        // Waking in time must not hand in, and waking too late has to start it within the same
        // tick.
        QCOMPARE(state->submitting(), timeUp);
        if (timeUp)
            QTRY_COMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
    }

    // The argument counts the repeats already made, starting at 0. The delay grows up to 30
    // seconds at the fifth repeat and stays there, so a long outage is asked about at a steady
    // pace.
    void handInRepeatDelays() {
        QList<qint64> delays;
        for (int repetition = 0; repetition < 7; ++repetition)
            delays.append(HandInRetry::delayBefore(repetition).count());
        QCOMPARE(delays, (QList<qint64>{2, 5, 10, 20, 30, 30, 30}));
    }

    // A hand-in at time-up that fails on the network or the server is repeated by itself after
    // 2 and 5 seconds of the quiz's clock, with the message shown once (and again for a hand-in
    // the student starts); a refusal is not.
    void timeUpHandInRepeats_data() {
        QTest::addColumn<ScriptedResponse>("failure");
        QTest::addColumn<QString>("message");
        // Whether the quiz plans another try by itself. A refusal would come back the same each
        // time, so only failures of the network or the server are repeated.
        QTest::addColumn<bool>("repeats");
        QTest::newRow("server error")
            << ScriptedResponse::json(500, R"({"code": "server_error", "message": "boom"})")
            << "Er ging iets mis op de server. Probeer het later opnieuw." << true;
        QTest::newRow("gateway page") << ScriptedResponse::json(503, "<html>busy</html>")
                                      << "Er ging iets mis (503)." << true;
        QTest::newRow("no answer") << ScriptedResponse{QByteArray(), 0ms, false, false}
                                   << "Geen verbinding met de server. Controleer je "
                                      "internetverbinding."
                                   << true;
        QTest::newRow("refused as too late")
            << ScriptedResponse::json(403, R"({"code": "time_up"})")
            << "De tijd voor dit examen is om." << false;
    }
    void timeUpHandInRepeats() {
        QFETCH(ScriptedResponse, failure);
        QFETCH(QString, message);
        QFETCH(bool, repeats);
        Service service;
        // Hand-ins fail until the third; the client may itself repeat a request whose
        // connection closed without an answer, so hand-ins are counted on the quiz.
        bool accept = false;
        // `accept` is captured by reference: setting it later changes the answer to all following
        // requests without a new handler.
        service.server.setHandler([&](const RecordedRequest &) {
            return accept ? ScriptedResponse::json(200, acceptedBody) : failure;
        });
        auto state = start(quizTest(QStringLiteral("exam"), 2, 90));
        state->_choose(1);
        m_now += 90s;
        state->_tick();
        QVERIFY(state->submitting());
        QTRY_VERIFY(!state->submitting());
        QCOMPARE(m_app->toasts->text(), message);
        // The next try is planned as soon as the failure is known, before the clock has moved on.
        QCOMPARE(state->handInRepeatPending(), repeats);
        if (!repeats) {
            QCOMPARE(service.server.requests().size(), 1);
            return;
        }
        m_app->toasts->hide();

        // Two seconds on the quiz's clock, not on the timer.
        const auto sent = service.server.requests().size();
        // One millisecond short of the first delay of 2 seconds, so this tick must do nothing. The
        // next millisecond completes it.
        m_now += 1999ms;
        state->_repeatTick();
        QVERIFY(!state->submitting());
        m_now += 1ms;
        state->_repeatTick();
        QVERIFY(state->submitting());
        QTRY_VERIFY(!state->submitting());
        QVERIFY(service.server.requests().size() > sent);
        // Counts the hand-ins the quiz repeated by itself. The first one at time-up is not
        // included.
        QCOMPARE(state->handInRepeats(), 1);
        // The message showed the first time only.
        QVERIFY(!m_app->toasts->visible());
        QVERIFY(state->handInRepeatPending());
        // A hand-in the student starts meanwhile says how it failed; the repeats go on.
        runTask(state->_submit());
        QVERIFY(m_app->toasts->visible());
        QCOMPARE(m_app->toasts->text(), message);
        QVERIFY(state->handInRepeatPending());
        m_app->toasts->hide();

        accept = true;
        // The second delay is 5 seconds. The clock stood still during the student's own hand-in,
        // so 4999 ms is again just short of it.
        m_now += 4999ms;
        state->_repeatTick();
        QVERIFY(!state->submitting());
        m_now += 1ms;
        state->_repeatTick();
        QTRY_COMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
        // Two repeats: the hand-in the student started did not add to the count and did not
        // lengthen the delay.
        QCOMPARE(state->handInRepeats(), 2);
        QVERIFY(!m_app->toasts->visible());
        QVERIFY(!state->handInRepeatPending());
    }

    // Enter held down leafs through the questions and stops at the last; only a fresh press
    // there finishes.
    void enterHeldDown_data() {
        // Applies to the last press only, made once the quiz already stands at the last question.
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<bool>("handsIn");
        QTest::newRow("held down") << true << false;
        QTest::newRow("pressed") << false << true;
    }
    void enterHeldDown() {
        QFETCH(bool, autoRepeat);
        QFETCH(bool, handsIn);
        Service service;
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = start(quizTest(QStringLiteral("exam"), 3));
        // With every question answered, finishing hands in straight away, so an unwanted finish
        // would show at once in submitting().
        for (int i = 0; i < 3; ++i)
            answer(*state, i, 0);
        QSignalSpy opened(m_app->dialogs.get(), &Dialogs::opened);
        // The fresh press goes from question 0 to 1 and the first repeat to 2. The five repeats
        // left over arrive at the last question and must do nothing.
        state->_enter(false);
        for (int i = 0; i < 6; ++i)
            state->_enter(true);
        QCOMPARE(state->index(), 2);
        QVERIFY(!state->submitting());

        state->_enter(autoRepeat);
        QCOMPARE(state->submitting(), handsIn);
        QCOMPARE(m_app->dialogs->openCount(), 0);
        if (handsIn)
            QTRY_COMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
        // Read after the wait for the result page, so the accepted hand-in has been counted by
        // then.
        QCOMPARE(service.server.requests().size(), handsIn ? 1 : 0);
    }

    // Closing the window where nothing is kept asks first once something is answered.
    void closingTheWindow_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("button");
        // Whether the quiz has to ask at all; `closes` then tells whether the window may go in the
        // end.
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing answered") << "exam" << false << -1 << false << true;
        QTest::newRow("demo exam, stop") << "exam" << true << 1 << true << true;
        QTest::newRow("demo exam, go on") << "exam" << true << 0 << true << false;
        QTest::newRow("re-practice, dismissed") << "re-practice" << true << -1 << true << false;
        QTest::newRow("re-practice, stop") << "re-practice" << true << 1 << true << true;
    }
    void closingTheWindow() {
        QFETCH(QString, mode);
        QFETCH(bool, answered);
        QFETCH(int, button);
        QFETCH(bool, asks);
        QFETCH(bool, closes);
        // No account is signed in here, so nothing is kept and closing would lose the answers.
        auto state = start(testOfMode(mode, 2), quizQuestions(2));
        if (answered)
            state->_choose(0);
        QCOMPARE(state->asksBeforeClosing(), asks);
        QSignalSpy confirmed(state.get(), &QuizScreenState::closeConfirmed);
        DialogScript script(*m_app->dialogs, {button});
        // The return value says whether the window may close right away. While the question is
        // open it is false, and a later yes is reported through closeConfirmed.
        const bool now = state->_windowClosing();
        QCOMPARE(now, !asks);
        if (asks) {
            QTRY_COMPARE(script.seen.size(), 1);
            QCOMPARE(script.seen[0].value("title").toString(), QStringLiteral("Stoppen?"));
            // After a refusal, zero signals is already true when this is checked; the comparison
            // of done() below adds to it that the quiz goes on.
            QTRY_COMPARE(confirmed.size(), closes ? 1 : 0);
            QCOMPARE(state->done(), closes);
            // Once stopping is confirmed the window is closed a second time, and that attempt has
            // to pass without another question.
            if (closes)
                QVERIFY(state->_windowClosing());
        }
    }

    void closedWhileHandingIn() {
        Service service;
        // The delay makes the answer arrive after the quiz has been destroyed.
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody).after(100ms));
        auto state = start(quizTest(QStringLiteral("exam"), 1));
        state->_choose(0);

        auto handIn = state->_submit();
        state.reset();
        // The task is moved out and run to its end without its quiz, so the outcome really has
        // come in before the page is checked.
        runTask(std::move(handIn));
        // The outcome is dropped: nothing replaces the screen that is already gone.
        QCOMPARE(m_app->navigator->topPage(), QStringLiteral("QuizScreen"));
    }
};

QTEST_MAIN(QuizScreenTest)
#include "quiz_screen_test.moc"
