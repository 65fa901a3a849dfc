// The hand-in of a timed exam when the student's finish, the end of the time and the service's
// answers arrive in every order they can: whatever the order, only one hand-in is on its way at
// a time, the time-up path runs once, and every hand-in carries all the chosen answers.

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

#include <algorithm>
#include <memory>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// One thing that happens during the exam.
enum class Step {
    PressFinish,   // the student presses "Inleveren"; one question is open, so "Wacht!" asks
    ConfirmWait,   // the student answers "Ja, afronden" if "Wacht!" is still open
    TimeRunsOut,   // the clock passes the deadline and the countdown ticks
    ServiceAnswers // the service answers the hand-in on its way, if there is one
};

QString nameOf(Step step) {
    switch (step) {
    case Step::PressFinish:
        return QStringLiteral("finish");
    case Step::ConfirmWait:
        return QStringLiteral("confirm");
    case Step::TimeRunsOut:
        return QStringLiteral("time-up");
    case Step::ServiceAnswers:
        return QStringLiteral("answer");
    }
    return {};
}

const QString timeUpText = QStringLiteral("De tijd is om. Je examen wordt ingeleverd.");

const QByteArray acceptedBody = R"({"userTestId": 7, "date": "2026-03-05T10:00:00Z",
    "type": "exam", "correct": 1, "total": 3, "percentage": 33.3, "passed": false,
    "mainSubjects": []})";

// The answers the student chose: question 100 and 102, with 101 left open.
const Json expectedAnswers = Json::parse(R"({"attemptToken": "attempt-42", "answers": [
    {"questionId": 100, "answerId": 1001},
    {"questionId": 101, "answerId": null},
    {"questionId": 102, "answerId": 1020}]})");

// Every order of the steps in which the student presses before confirming. The service answers
// twice: the first hand-in fails, any later one is accepted.
QList<QList<Step>> everyOrder() {
    QList<Step> steps{Step::PressFinish, Step::ConfirmWait, Step::TimeRunsOut, Step::ServiceAnswers,
                      Step::ServiceAnswers};
    std::sort(steps.begin(), steps.end());
    QList<QList<Step>> orders;
    do {
        if (steps.indexOf(Step::PressFinish) < steps.indexOf(Step::ConfirmWait))
            orders.append(steps);
    } while (std::next_permutation(steps.begin(), steps.end()));
    return orders;
}

} // namespace

class QuizHandInOrderTest : public QObject {
    Q_OBJECT

private slots:
    void everyOrderHandsInOnce_data() {
        QTest::addColumn<QList<int>>("order");
        for (const QList<Step> &order : everyOrder()) {
            QStringList names;
            QList<int> steps;
            for (Step step : order) {
                names.append(nameOf(step));
                steps.append(int(step));
            }
            QTest::newRow(qPrintable(names.join(QLatin1Char(' ')))) << steps;
        }
    }

    void everyOrderHandsInOnce() {
        QFETCH(QList<int>, order);

        Navigator navigator(nullptr);
        Dialogs dialogs(nullptr);
        Toasts toasts(nullptr);
        ScriptedServer server;
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::onCue(); });
        Session session(std::make_unique<MemorySecureStore>(), server.origin());
        session.api().setAccessToken(QStringLiteral("token-1"));

        int timeUpShown = 0;
        connect(&toasts, &Toasts::changed, this, [&] {
            if (toasts.visible() && toasts.text() == timeUpText)
                ++timeUpShown;
        });
        std::optional<int> waitDialog;
        connect(&dialogs, &Dialogs::opened, this, [&](int id, const QVariantMap &dialog) {
            if (dialog.value(QStringLiteral("title")) == QStringLiteral("Wacht!"))
                waitDialog = id;
        });

        system_clock::time_point now(1000h);
        navigator.push(QStringLiteral("SetupScreen"));
        QuizScreenState state;
        state.setTest(QVariant::fromValue(quizTest(QStringLiteral("exam"), 3, 90)));
        state.setClock([&now] { return now; });
        state._start();
        navigator.push(QStringLiteral("QuizScreen"));
        state._go(0);
        state._choose(1);
        state._go(2);
        state._choose(0);

        int answered = 0;
        // Waits until a "Wacht!" dialog, if one opens, is on screen and the hand-in in progress,
        // if any, has reached the service.
        const auto settle = [&] {
            if (dialogs.openCount() > 0)
                QTRY_VERIFY(waitDialog.has_value());
            if (state.submitting() && !state.done())
                QTRY_COMPARE(server.waitingCount(), 1);
            QVERIFY(server.waitingCount() <= 1);
        };

        for (int step : order) {
            switch (Step(step)) {
            case Step::PressFinish:
                waitDialog.reset();
                state.finish();
                break;
            case Step::ConfirmWait:
                if (waitDialog && dialogs.isOpen(*waitDialog))
                    dialogs.answer(*waitDialog, 1);
                break;
            case Step::TimeRunsOut:
                now += 91s;
                state._tick();
                break;
            case Step::ServiceAnswers:
                if (server.waitingCount() == 0)
                    break;
                server.answerWaiting(
                    answered++ == 0 ? ScriptedResponse::json(500, R"({"code": "server_error"})")
                                    : ScriptedResponse::json(200, acceptedBody));
                QTRY_VERIFY(!state.submitting() || state.done());
                break;
            }
            settle();
            if (QTest::currentTestFailed())
                return;
        }

        // Whatever is still on its way is accepted; a student left without a hand-in hands in
        // again by hand.
        if (server.waitingCount() == 1)
            server.answerWaiting(ScriptedResponse::json(200, acceptedBody));
        QTRY_VERIFY(!state.submitting() || state.done());
        if (!state.done()) {
            QVERIFY(state.timeUp());
            waitDialog.reset();
            state.finish();
            QTRY_VERIFY(waitDialog.has_value());
            dialogs.answer(*waitDialog, 1);
            QTRY_COMPARE(server.waitingCount(), 1);
            server.answerWaiting(ScriptedResponse::json(200, acceptedBody));
        }

        QTRY_COMPARE(navigator.topPage(), QStringLiteral("ResultScreen"));
        QVERIFY(state.done());
        QCOMPARE(timeUpShown, 1);
        QCOMPARE(state.answeredCount(), 2);
        QVERIFY(server.requests().size() <= 2);
        for (const RecordedRequest &request : server.requests())
            QCOMPARE(Json::parse(request.body.toStdString()), expectedAnswers);
        QCOMPARE(server.waitingCount(), 0);
    }
};

QTEST_MAIN(QuizHandInOrderTest)
#include "quiz_handin_order_test.moc"
