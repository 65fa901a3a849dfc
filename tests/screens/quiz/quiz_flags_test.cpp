// Flagged questions: the plain rules (toggling, going round to the next flag, what finishing
// asks), and the quiz state around them (the dialog before a hand-in, the overview cells, a
// restored list, time-up). Hand-ins go to a scripted server on loopback.

#include "screens/quiz/quiz_flags.h"
#include "screens/quiz/quiz_screen.h"

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "quiz_fixtures.h"
#include "scripted_server.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcorotask.h>

#include <memory>

using namespace std::chrono;
using namespace std::chrono_literals;

using Positions = QList<int>;

namespace {

// Answers the dialogs that open from now on with the given buttons, in turn, and keeps what
// each of them showed.
class DialogScript : public QObject {
public:
    // Answers from inside the opened signal, so code waiting for a dialog goes on without a user.
    // With the buttons {1, 0} the first dialog gets 1 and the second 0. The script must be made
    // before the dialogs open and must not outlive `dialogs`, which the handler holds by
    // reference.
    DialogScript(Dialogs &dialogs, QList<int> buttons)
        : m_buttons(std::move(buttons)) {
        connect(&dialogs, &Dialogs::opened, this,
                [this, &dialogs](int id, const QVariantMap &spec) {
                    // Recorded before the answer is given, because answering can let the waiting
                    // code run on and open the next dialog, which would then be listed first.
                    titles.append(spec.value(QStringLiteral("title")).toString());
                    texts.append(spec.value(QStringLiteral("text")).toString());
                    buttonTexts.append(spec.value(QStringLiteral("buttons")).toStringList());
                    // With the buttons used up, a further dialog is still recorded but stays open.
                    if (!m_buttons.isEmpty())
                        dialogs.answer(id, m_buttons.takeFirst());
                });
    }

    // These three lists run in step: entry n of each belongs to the nth dialog opened.
    QStringList titles;
    QStringList texts;
    QList<QStringList> buttonTexts;

private:
    QList<int> m_buttons;
};

// Toggles, so a position given twice ends up without a flag.
QuizFlags flagsAt(const Positions &positions) {
    QuizFlags flags;
    for (int position : positions)
        flags.toggle(position);
    return flags;
}

// Reads the flags from the overview's model and not from the state, so the tests can hold the two
// against each other. Rows are positions, so the result is in ascending order.
Positions flaggedCells(QuizScreenState &state) {
    Positions flagged;
    auto *model = state.cells();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row).data(QuizCellModel::FlaggedRole).toBool())
            flagged.append(row);
    return flagged;
}

// The counts in it are fixed and do not follow the length of the round, so the tests only rely on
// the hand-in being accepted.
const QByteArray acceptedBody = R"({"userTestId": 7, "date": "2026-03-05T10:00:00Z", "type": "exam",
    "correct": 1, "total": 3, "percentage": 33.3, "passed": false, "mainSubjects": []})";

// The server stands first because the session needs its origin when it is built, and it is also
// the last to go. Tests that hand in make this before the quiz state, so it outlives the state.
struct Service {
    ScriptedServer server;
    Session session{std::make_unique<MemorySecureStore>(), server.origin()};

    // Set by hand, so no sign-in request shows up in the server's count.
    Service() { session.api().setAccessToken(QStringLiteral("token-1")); }
};

// Stands for "no next flag" in the data tables; it can never be a position.
constexpr int none = -1;

} // namespace

// The QuizFlags rules are tested on bare values; the rest goes through start(), answerAll() and
// flag(), which work on the state as a user would, one question at a time.
class QuizFlagsTest : public QObject {
    Q_OBJECT

    std::optional<QuizAppServices> m_app;
    // The time the quiz sees. It moves only when a test moves it.
    system_clock::time_point m_now;

    // A given test is run as it is and `count` is then ignored; without one, a re-practice round
    // of `count` questions is made. Content and clock are set before _start(), so the round begins
    // at the fake time.
    std::unique_ptr<QuizScreenState> start(std::optional<StartedTest> test, int count) {
        auto state = std::make_unique<QuizScreenState>();
        if (test)
            state->setTest(QVariant::fromValue(*test));
        else
            state->setQuestions(QVariant::fromValue(quizQuestions(count)));
        // Reads m_now at each call, so a later change shows at the next tick. The state must not
        // outlive this object.
        state->setClock([this] { return m_now; });
        state->_start();
        m_app->navigator->push(QStringLiteral("QuizScreen"));
        return state;
    }

    // Picks the second option, which is the right one in the fixture's questions. It goes back to
    // where it began, because the tests compare the position after finishing.
    static void answerAll(QuizScreenState &state, const Positions &positions) {
        const int back = state.index();
        for (int position : positions) {
            state._go(position);
            state._choose(1);
        }
        state._go(back);
    }

    // toggleFlag() works on the current question, so each position is visited first. A position
    // listed twice would lose its flag again.
    static void flag(QuizScreenState &state, const Positions &positions) {
        const int back = state.index();
        for (int position : positions) {
            state._go(position);
            state.toggleFlag();
        }
        state._go(back);
    }

private slots:
    void init() {
        m_app.emplace();
        // A fixed start, so no result depends on the real time.
        m_now = system_clock::time_point(1000h);
    }

    // The states are locals of the test functions and are gone by now, so the services outlive
    // their users.
    void cleanup() { m_app.reset(); }

    // Positions come out sorted whatever the order of toggling. In the last row {4, 0, 2, 0}
    // switches 0 on and off again, which leaves {2, 4}.
    void toggling_data() {
        QTest::addColumn<Positions>("toggled");
        QTest::addColumn<Positions>("flagged");
        QTest::newRow("nothing") << Positions{} << Positions{};
        QTest::newRow("one") << Positions{3} << Positions{3};
        QTest::newRow("twice is off again") << Positions{3, 3} << Positions{};
        QTest::newRow("listed in order") << Positions{4, 0, 2} << Positions{0, 2, 4};
        QTest::newRow("one of three off") << Positions{4, 0, 2, 0} << Positions{2, 4};
    }
    void toggling() {
        QFETCH(Positions, toggled);
        QFETCH(Positions, flagged);
        const QuizFlags flags = flagsAt(toggled);
        QCOMPARE(flags.positions(), flagged);
        QCOMPARE(flags.count(), flagged.size());
        QCOMPARE(flags.any(), !flagged.isEmpty());
        // Goes one past the highest position used in the rows, so unflagged ones are asked about
        // too.
        for (int position = 0; position < 6; ++position)
            QCOMPARE(flags.isFlagged(position), flagged.contains(position));
    }

    // The next flag is the first one beyond the current position, or the lowest when there is
    // none. With flags at 1 and 4, position 5 leads to 1. The current question is its own next
    // only when it holds the sole flag.
    void nextAfter_data() {
        QTest::addColumn<Positions>("flagged");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("next");
        QTest::newRow("nothing flagged") << Positions{} << 2 << none;
        QTest::newRow("a later one") << Positions{1, 4, 6} << 2 << 4;
        QTest::newRow("from a flagged one") << Positions{1, 4, 6} << 4 << 6;
        QTest::newRow("round to the start") << Positions{1, 4, 6} << 6 << 1;
        QTest::newRow("after the last flag") << Positions{1, 4} << 5 << 1;
        QTest::newRow("the only one is itself") << Positions{3} << 3 << 3;
        QTest::newRow("before the first") << Positions{2, 5} << 0 << 2;
    }
    void nextAfter() {
        QFETCH(Positions, flagged);
        QFETCH(int, current);
        QFETCH(int, next);
        QCOMPARE(flagsAt(flagged).nextAfter(current).value_or(none), next);
    }

    // The round has five questions, so 0 to 4 are valid and the rest is dropped without a fuss:
    // {-1, 2, 5, 9} leaves {2}. Unlike toggling, a position saved twice stays flagged.
    void restoring_data() {
        QTest::addColumn<Positions>("saved");
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<Positions>("restored");
        QTest::newRow("after the start") << Positions{3, 1} << false << Positions{1, 3};
        QTest::newRow("before the start") << Positions{0, 4} << true << Positions{0, 4};
        QTest::newRow("positions the round lacks")
            << Positions{-1, 2, 5, 9} << false << Positions{2};
        QTest::newRow("lacking, before the start") << Positions{5, 2} << true << Positions{2};
        QTest::newRow("twice the same") << Positions{2, 2} << false << Positions{2};
    }
    // Builds the state itself, because start() would run _start() at once and leave no moment for
    // restoring before it.
    void restoring() {
        QFETCH(Positions, saved);
        QFETCH(bool, beforeStart);
        QFETCH(Positions, restored);
        QuizScreenState state;
        state.setTest(QVariant::fromValue(quizTest(QStringLiteral("exam"), 5)));
        QSignalSpy flagsChanged(&state, &QuizScreenState::flagsChanged);
        if (beforeStart)
            state.restoreFlags(saved);
        state._start();
        if (!beforeStart)
            state.restoreFlags(saved);
        QCOMPARE(state.flaggedPositions(), restored);
        QCOMPARE(state.flaggedCount(), restored.size());
        QCOMPARE(flaggedCells(state), restored);
        // One signal in either order: starting the round must not announce the same flags a second
        // time.
        QCOMPARE(flagsChanged.size(), 1);
    }

    void flaggingChangesNothingElse_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("exercise") << "exercise";
        QTest::newRow("exam") << "exam";
    }
    void flaggingChangesNothingElse() {
        QFETCH(QString, mode);
        auto state = start(quizTest(mode, 3), 3);
        state->_go(1);
        state->_choose(2);
        // Compared with itself after the toggle, as the value may differ between an exercise and
        // an exam.
        const bool locked = state->locked();
        QSignalSpy flagsChanged(state.get(), &QuizScreenState::flagsChanged);

        state->toggleFlag();
        QVERIFY(state->currentFlagged());
        QCOMPARE(state->flaggedPositions(), Positions{1});
        QCOMPARE(flaggedCells(*state), Positions{1});
        QCOMPARE(flagsChanged.size(), 1);
        QCOMPARE(state->index(), 1);
        QCOMPARE(state->answeredCount(), 1);
        QCOMPARE(state->locked(), locked);
        // Question 1 has id 101, and its option 2 has the id 101 * 10 + 2 = 1012: the chosen
        // answer is still there.
        QCOMPARE(state->run().answerOf(state->run().current()), std::optional<qint64>(1012));

        state->toggleFlag();
        QVERIFY(!state->currentFlagged());
        QCOMPARE(flaggedCells(*state), Positions{});
        QCOMPARE(state->answeredCount(), 1);
    }

    // Repeats the going round on the state itself; with no flags the call must leave the position
    // alone.
    void nextFlaggedMoves_data() {
        QTest::addColumn<Positions>("flagged");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("forward") << Positions{0, 3} << 1 << 3;
        QTest::newRow("round") << Positions{0, 3} << 3 << 0;
        QTest::newRow("nothing flagged stays") << Positions{} << 2 << 2;
    }
    void nextFlaggedMoves() {
        QFETCH(Positions, flagged);
        QFETCH(int, from);
        QFETCH(int, to);
        auto state = start(quizTest(QStringLiteral("exam"), 5), 5);
        flag(*state, flagged);
        state->_go(from);
        state->_nextFlagged();
        QCOMPARE(state->index(), to);
    }

    // Open questions go before flags: with two open and one flagged only the open ones are asked
    // about. The enum is kept as an int, so the table needs no registered type.
    void finishQuestion_data() {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("flagged");
        QTest::addColumn<int>("question");
        QTest::newRow("all answered, none flagged") << 0 << 0 << int(FinishQuestion::None);
        QTest::newRow("all answered, flagged") << 0 << 2 << int(FinishQuestion::Flagged);
        QTest::newRow("open, none flagged") << 1 << 0 << int(FinishQuestion::Open);
        QTest::newRow("open and flagged") << 2 << 1 << int(FinishQuestion::Open);
    }
    void finishQuestion() {
        QFETCH(int, open);
        QFETCH(int, flagged);
        QFETCH(int, question);
        QCOMPARE(int(QuizFlags::finishQuestion(open, flagged)), question);
    }

    // One and two are where the Dutch wording changes from singular to plural.
    void flaggedText_data() {
        QTest::addColumn<int>("flagged");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "Je hebt 1 vraag gemarkeerd. Wil je die nog bekijken?";
        QTest::newRow("two") << 2 << "Je hebt 2 vragen gemarkeerd. Wil je die nog bekijken?";
    }
    void flaggedText() {
        QFETCH(int, flagged);
        QFETCH(QString, text);
        QCOMPARE(QuizFlags::flaggedQuestionsText(flagged), text);
    }

    // What finishing shows and does, in a round scored here (re-practice) and in a mock exam
    // handed in to the service.
    void finishing_data() {
        QTest::addColumn<bool>("exam");
        QTest::addColumn<Positions>("answered");
        QTest::addColumn<Positions>("flagged");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("handedIn");
        QTest::addColumn<int>("index");

        // In the flagged dialog button 0 looks at the questions, 1 hands in all the same and -1
        // stands for dismissing it.
        const QString wait = QStringLiteral("Wacht!");
        const QString flaggedTitle = QStringLiteral("Gemarkeerde vragen");
        const QString done = QStringLiteral("Klaar!");
        const Positions all{0, 1, 2, 3};
        QTest::newRow("nothing flagged, all answered")
            << false << all << Positions{} << QList<int>{0} << QStringList{done} << true << 0;
        // Starting at 0 with flags at 2 and 3, looking at them moves to 2, the nearest one ahead.
        QTest::newRow("flagged: look at them") << false << all << Positions{2, 3} << QList<int>{0}
                                               << QStringList{flaggedTitle} << false << 2;
        QTest::newRow("flagged: hand in all the same")
            << false << all << Positions{2} << QList<int>{1, 0} << QStringList{flaggedTitle, done}
            << true << 0;
        QTest::newRow("flagged: dismissed") << false << all << Positions{2} << QList<int>{-1}
                                            << QStringList{flaggedTitle} << false << 0;
        QTest::newRow("open and flagged: only the open ones are asked about")
            << false << Positions{0, 1} << Positions{1} << QList<int>{1, 0}
            << QStringList{wait, done} << true << 0;
        QTest::newRow("open and flagged: back to answering")
            << false << Positions{0, 1} << Positions{1} << QList<int>{0} << QStringList{wait}
            << false << 0;
        // A round scored here ends with a second dialog showing the score; an exam that was handed
        // in opens none, so one title is expected.
        QTest::newRow("exam, flagged: hand in all the same")
            << true << all << Positions{1} << QList<int>{1} << QStringList{flaggedTitle} << true
            << 0;
        // Flagged in the order 3, 1, yet the quiz goes to 1: the position counts, not the moment
        // of flagging.
        QTest::newRow("exam, flagged: look at them")
            << true << all << Positions{3, 1} << QList<int>{0} << QStringList{flaggedTitle} << false
            << 1;
    }
    // Runs the whole of _finish() with the dialogs answered by the script. The expected index is
    // compared only when nothing was handed in.
    void finishing() {
        QFETCH(bool, exam);
        QFETCH(Positions, answered);
        QFETCH(Positions, flagged);
        QFETCH(QList<int>, buttons);
        QFETCH(QStringList, titles);
        QFETCH(bool, handedIn);
        QFETCH(int, index);

        Service service;
        // Queued for each row; a re-practice round never fetches it.
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = exam ? start(quizTest(QStringLiteral("exam"), 4), 4) : start({}, 4);
        answerAll(*state, answered);
        flag(*state, flagged);

        // Made before _finish(), because it hears only the dialogs that open after it.
        DialogScript script(*m_app->dialogs, buttons);
        QCoro::waitFor(state->_finish());

        QCOMPARE(script.titles, titles);
        // Each row expects at least one title, so first() has something to return.
        if (titles.first() == QLatin1String("Gemarkeerde vragen")) {
            QCOMPARE(script.texts.first(), QuizFlags::flaggedQuestionsText(flagged.size()));
            QCOMPARE(script.buttonTexts.first(),
                     (QStringList{QStringLiteral("Bekijken"), QStringLiteral("Toch afronden")}));
        }
        QCOMPARE(state->done(), handedIn);
        // Only an exam that is really handed in reaches the server; a re-practice round is scored
        // without a request.
        QCOMPARE(service.server.requests().size(), exam && handedIn ? 1 : 0);
        if (!handedIn) {
            QCOMPARE(state->index(), index);
            // The flags stay for another look.
            QCOMPARE(state->flaggedPositions().size(), flagged.size());
        }
    }

    void timeUpIgnoresFlags() {
        Service service;
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody));
        auto state = start(quizTest(QStringLiteral("exam"), 3, 60), 3);
        answerAll(*state, {0, 1, 2});
        flag(*state, {1});
        QSignalSpy opened(m_app->dialogs.get(), &Dialogs::opened);
        QSignalSpy replaced(m_app->navigator.get(), &Navigator::replaceRequested);

        // Exactly the limit of 60 seconds: reaching it is enough, it need not be passed.
        m_now += 60s;
        // Called by hand, so the test does not wait for a timer.
        state->_tick();
        QVERIFY(state->timeUp());
        QVERIFY(state->submitting());
        // Lets the event loop run until the hand-in has been answered and the page is replaced.
        // Only after that does the empty dialog count mean that nothing was asked along the way.
        QVERIFY(replaced.wait());
        QCOMPARE(opened.size(), 0);
        QCOMPARE(service.server.requests().size(), 1);
    }

    void noFlaggingWhileHandingIn() {
        Service service;
        // The delay keeps the hand-in under way while the flag is tried.
        service.server.enqueue(ScriptedResponse::json(200, acceptedBody).after(200ms));
        auto state = start(quizTest(QStringLiteral("exam"), 2), 2);
        answerAll(*state, {0, 1});
        auto handIn = state->_submit();
        QVERIFY(state->submitting());
        state->toggleFlag();
        QVERIFY(!state->currentFlagged());
        // Waits for the answer, so the hand-in is over before the state and the server go.
        QCoro::waitFor(std::move(handIn));
    }
};

QTEST_MAIN(QuizFlagsTest)

#include "quiz_flags_test.moc"
