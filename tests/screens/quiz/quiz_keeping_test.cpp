// The quiz keeps a started test of a signed-in account on disk from its start to its end: every
// choice and move is written at once, a hand-in the service took, "already_submitted" and a
// deliberate stop drop it, and a closed window, a quiz gone with a forced sign-out or a declined
// stop keep it. A demo keeps nothing. Against the bundled course service.

#include "screens/quiz/quiz_screen.h"

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "course_service.h"
#include "file_size_limit.h"
#include "journal/sealed_start.h"
#include "quiz_fixtures.h"
#include "requests_settled.h"
#include "run_task.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {
// Every login in these tests uses this one account. Attempts are looked up by owner, so what was
// kept under one login can be found again after the next.
const QString kStudent = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");
// A started exercise of two questions from the first product of a demo session, whichever it is.
inline StartedTest demoExercise(ApiClient &api, const QList<Product> &products) {
    // value(0) gives a default Product when the list is empty, where at(0) would assert.
    const qint64 productId = products.value(0).productId;
    const ProductSubjects tree = runTask(api.subjects(productId));
    QList<qint64> subjects;
    // The isEmpty() test in the inner condition makes this take just the first subject that has
    // questions. If no subject has any, the list stays empty and the exercise is requested with no
    // subjects.
    for (const MainSubject &main : tree.mainSubjects)
        for (const Subject &subject : main.subjects)
            if (subject.questionCount > 0 && subjects.isEmpty())
                subjects.append(subject.subjectId);
    return runTask(api.startExercise(productId, subjects, 2));
}

} // namespace

// Each test gets its own app services, store and session from init(). The course service process
// is started once and shared, so attempts handed in during one test are still known to it in the
// next.
class QuizKeepingTest : public QObject {
    Q_OBJECT

    CourseServiceProcess m_service;
    // Lives as long as the test object. Only its "attempts" subfolder is emptied between tests,
    // and a session created within a test points at that same subfolder.
    QTemporaryDir m_dir;
    std::optional<QuizAppServices> m_app;
    // Borrowed from the session, which owns the store. It is valid only while that session lives,
    // so a test that replaces the session has to clear it first.
    MemorySecureStore *m_store = nullptr;
    std::unique_ptr<Session> m_session;

    Attempts &attempts() { return m_session->attempts(); }
    // Needs a signed-in account: the optional is dereferenced without a check, and in a demo it is
    // empty.
    AttemptOwner owner() const { return *m_session->attemptOwner(); }
    // Loads the record anew on each call and returns it by value, so a record taken earlier does
    // not follow later choices. Empty when nothing is kept for the owner.
    std::optional<AttemptRecord> onDisk() { return attempts().journal()->load(owner()); }

    // The test and product name are set before _start(), which begins the run from them. The quiz
    // is returned as a unique_ptr so that a test can destroy it at a chosen moment, such as
    // halfway through a hand-in.
    std::unique_ptr<QuizScreenState> startQuiz(const StartedTest &test) {
        auto state = std::make_unique<QuizScreenState>();
        state->setTest(QVariant::fromValue(test));
        state->setProductName(QStringLiteral("Rijbewijs B"));
        state->_start();
        m_app->navigator->push(QStringLiteral("QuizScreen"));
        return state;
    }

    // Answers every dialog that opens from now on with the button.
    void answerDialogsWith(int button) {
        // The dialogs object is its own context, so the connection lasts until cleanup() drops the
        // app services. Call it before the dialog opens, and once per test: a second call would
        // answer the same dialog twice.
        connect(m_app->dialogs.get(), &Dialogs::opened, m_app->dialogs.get(),
                [this, button](int id) { m_app->dialogs->answer(id, button); });
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they need not check for
    // the service themselves.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    void init() {
        m_app.emplace();
        auto store = std::make_unique<MemorySecureStore>();
        // The raw pointer has to be taken before the move below, which leaves `store` empty.
        m_store = store.get();
        m_session = std::make_unique<Session>(std::move(store), m_service.baseUrl());
        // The folder is set before the login, so it is in place before there is an owner to keep
        // anything for.
        m_session->attempts().setFolder(m_dir.filePath(QStringLiteral("attempts")));
        runTask(m_session->login(kStudent, kPassword));
    }

    void cleanup() {
        // The order matters: settling the requests needs the live session, the session goes before
        // the app services, and the folder is removed last, when no session is left that could
        // write into it.
        requestsSettled(*m_session);
        m_app->dialogs->closeAll();
        m_session.reset();
        m_app.reset();
        QDir(m_dir.filePath(QStringLiteral("attempts"))).removeRecursively();
    }

    void everyChangeIsWrittenAtOnce() {
        const StartedTest test = runTask(m_session->api().startExam(101, std::nullopt, true));
        auto state = startQuiz(test);
        QVERIFY(state->kept());
        QVERIFY(!state->asksBeforeClosing());
        auto record = onDisk();
        QVERIFY(record);
        QCOMPARE(record->testId, test.testId);
        // The record holds the questions sealed. Opening them with the content key of the started
        // test must give back exactly what the service sent.
        QCOMPARE(SealedStart::open(test.contentKey, record->sealedStart), test.received);
        QVERIFY(record->answers.isEmpty());
        QVERIFY(record->flags.isEmpty());
        // The deadline on the wall clock, as the countdown runs to it.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(record->deadlineMs);
        // `now` is read after the quiz has started, so the two moments differ a little. With a
        // limit of 60 seconds the deadline has to lie within 5000 ms of now + 60000.
        QVERIFY(qAbs(*record->deadlineMs - (now + test.maxTimeSeconds * 1000)) < 5000);
        // The record could be read back at once, but its key reaches the store asynchronously and
        // has to be waited for.
        QTRY_VERIFY(m_store->contains(Attempts::secretKeyOf(*record)));

        // Answers are kept by question id and answer id, not by position: option 2 of question 0
        // becomes the pair of their ids.
        state->_choose(2);
        QCOMPARE(onDisk()->answers,
                 (QHash<qint64, qint64>{
                     {test.questions[0].questionId, test.questions[0].answers[2].answerId}}));
        state->_go(3);
        QCOMPARE(onDisk()->position, 3);
        // An exam lets the student change an answer, so the second choice replaces the first and
        // option 1 is the one on disk.
        state->_choose(0);
        state->_choose(1);
        QCOMPARE(onDisk()->answers.value(test.questions[3].questionId),
                 test.questions[3].answers[1].answerId);
        state->toggleFlag();
        QCOMPARE(onDisk()->flags, QList<int>{3});
        state->_go(0);
        // Questions 0 and 3 are answered by now, so the first open one is 1. This jump has to be
        // written just as a plain move is.
        state->_firstOpen();
        QCOMPARE(onDisk()->position, 1);
    }

    void endings_data() {
        // The text picks the branch in endings(). Rows starting with "stop" or "refused" share a
        // branch each, and the other named ones have to match exactly.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("kept");
        QTest::newRow("handed in") << "handed in" << false;
        QTest::newRow("already handed in") << "already handed in" << false;
        QTest::newRow("stopped") << "stopped" << false;
        QTest::newRow("stop declined") << "stop declined" << true;
        QTest::newRow("window closed") << "window closed" << true;
        QTest::newRow("gone with a sign-out") << "signed out" << true;
        // This text equals none of the compared ones and so reaches the last branch; "signed out"
        // is compared whole, not as a prefix.
        QTest::newRow("handed in after a sign-out") << "signed out while handing in" << false;
        // Answers the service gives for good: the attempt is never offered again.
        QTest::newRow("refused, time up") << "refused time_up" << false;
        QTest::newRow("refused, attempt too old") << "refused invalid_attempt" << false;
    }
    void endings() {
        QFETCH(QString, ending);
        QFETCH(bool, kept);
        const StartedTest test = runTask(m_session->api().startExercise(101, {21}, 3));
        auto state = startQuiz(test);
        state->_choose(0);
        // Copied while the attempt exists, because the name of its key is derived from the record
        // and is still needed once the record may be gone.
        const AttemptRecord record = *onDisk();
        const QString secretKey = Attempts::secretKeyOf(record);
        // Without this wait, the check that the key is gone could pass merely because it had not
        // been stored yet.
        QTRY_VERIFY(m_store->contains(secretKey));

        if (ending == QLatin1String("handed in")) {
            // One of the three questions is answered, so finishing first asks about the open ones.
            // Button 1 confirms.
            answerDialogsWith(1);
            runTask(state->_finish());
            QCOMPARE(m_app->navigator->topPage(), QStringLiteral("ResultScreen"));
        } else if (ending == QLatin1String("already handed in")) {
            // This hand-in goes past the quiz, straight to the service. The quiz's own is then the
            // second for the same test and is answered with "already_submitted".
            runTask(m_session->api().submit(test, {}));
            runTask(state->_submit());
            QVERIFY(state->done());
        } else if (ending.startsWith(QLatin1String("stop"))) {
            const bool stop = ending == QLatin1String("stopped");
            answerDialogsWith(stop ? 1 : 0);
            QSignalSpy opened(m_app->dialogs.get(), &Dialogs::opened);
            state->leave();
            // For a declined stop, done() is false from the start, so this wait is what proves
            // that the question was really asked.
            QTRY_COMPARE(opened.size(), 1);
            QTRY_COMPARE(state->done(), stop);
        } else if (ending == QLatin1String("window closed")) {
            QVERIFY(state->_windowClosing());
            QCOMPARE(m_app->dialogs->openCount(), 0);
            state.reset();
        } else if (ending == QLatin1String("signed out")) {
            // Only the quiz goes. The session stays signed in, which lets onDisk() still look up
            // the owner.
            state.reset();
        } else if (ending.startsWith(QLatin1String("refused"))) {
            // Takes what follows the first space: "refused time_up" gives "time_up", the code the
            // service is told to answer with.
            const QString code = ending.section(QLatin1Char(' '), 1);
            QVERIFY(m_service.arrangeFault(
                QStringLiteral(R"({"path":"/api/tests/%1/submit","status":403,)"
                               R"("body":{"code":"%2"}})")
                    .arg(test.testId)
                    .arg(code)
                    .toUtf8()));
            runTask(state->_submit());
            QVERIFY(state->done());
            QVERIFY(m_app->toasts->visible());
            QVERIFY(!m_app->toasts->text().isEmpty());
        } else {
            // The hand-in is on its way when the quiz goes; the service takes it all the same.
            auto handIn = state->_submit();
            // The coroutine began when _submit() was called, so it is already under way when its
            // quiz is destroyed. The task is held apart from the quiz and can be run to its end.
            state.reset();
            runTask(std::move(handIn));
        }
        QCOMPARE(onDisk().has_value(), kept);
        // Removing the key takes a moment too, hence the wait. For a kept attempt the condition
        // already holds.
        QTRY_COMPARE(m_store->contains(secretKey), kept);
        if (kept)
            QCOMPARE(onDisk()->answers.size(), 1);
    }

    // When keeping fails, the quiz no longer counts as kept: the student is told once, and the
    // window's close asks "Stoppen?" as for a demo.
    void keepingFailures_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("the disk refuses a write") << "disk";
        // Run with a session bus that cannot be reached.
        QTest::newRow("the key is not stored") << "store";
    }
    void keepingFailures() {
        QFETCH(QString, failure);
        const bool disk = failure == QLatin1String("disk");
        if (!disk) {
            // Cleared first, because assigning the new session destroys the old one together with
            // the store this points to.
            m_store = nullptr;
            m_session = std::make_unique<Session>(
                std::make_unique<KeychainStore>(QStringLiteral("Veltora keeping test")),
                m_service.baseUrl());
            m_session->attempts().setFolder(m_dir.filePath(QStringLiteral("attempts")));
            // Announced before anything can fail. Qt Test also fails the test if the message never
            // comes, so this checks the warning as well.
            QTest::ignoreMessage(QtWarningMsg, "the key of a kept attempt could not be stored");
            runTask(m_session->login(kStudent, kPassword));
        }
        const StartedTest test = runTask(m_session->api().startExercise(101, {21}, 3));
        auto state = startQuiz(test);
        // Holds in both cases: keeping starts out as working, and a failure to store the key is
        // reported only later.
        QVERIFY(state->kept());
        const QString told = QStringLiteral("Je antwoorden kunnen op dit apparaat niet worden "
                                            "bewaard. Lever in voordat je het venster sluit.");
        QSignalSpy toasts(m_app->toasts.get(), &Toasts::changed);
        if (disk) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^attempt not saved")));
            // The start's own state is on the disk before it fills up.
            attempts().journal()->flush();
            // The limit lasts until the end of this block. The flush inside it forces the write of
            // the choice to happen, and fail, while the disk still counts as full.
            const FileSizeLimit full(0);
            state->_choose(0);
            attempts().journal()->flush();
        } else {
            state->_choose(0);
        }
        QTRY_COMPARE(m_app->toasts->text(), told);
        QVERIFY(state->asksBeforeClosing());
        // Told once: further failures change nothing on the screen.
        if (disk) {
            const FileSizeLimit full(0);
            state->_go(1);
            state->_choose(1);
            attempts().journal()->flush();
        }
        QSignalSpy opened(m_app->dialogs.get(), &Dialogs::opened);
        QVERIFY(!state->_windowClosing());
        QTRY_COMPARE(opened.size(), 1);
        // The second argument of opened() is the description of the dialog, the first is its id.
        QCOMPARE(opened.first().at(1).toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Stoppen?"));
        // The spy was set up before the first failure, so one change covers the whole test,
        // including the later failed writes.
        QCOMPARE(toasts.size(), 1);
    }

    void aDemoKeepsNothing() {
        // Replaces the account that init() signed in. From here on owner() must not be called, as
        // there is none.
        runTask(m_session->startDemo());
        QVERIFY(!m_session->attemptOwner());
        const StartedTest test = demoExercise(m_session->api(), m_session->products());
        auto state = startQuiz(test);
        QVERIFY(!state->kept());
        state->_choose(0);
        QVERIFY(state->asksBeforeClosing());
        // Also true when the folder was never created.
        QVERIFY(QDir(m_dir.filePath(QStringLiteral("attempts"))).isEmpty());
    }

    // Opened again (after a restart, or after signing in anew), the quiz is exactly as it was.
    void resumedAsItWas_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("exercise") << "exercise";
        QTest::newRow("exam") << "exam";
    }
    void resumedAsItWas() {
        QFETCH(QString, type);
        const bool exam = type == QLatin1String("exam");
        const StartedTest test = exam ? runTask(m_session->api().startExam(101, std::nullopt, true))
                                      : runTask(m_session->api().startExercise(101, {21}, 4));
        QList<int> looks;
        QHash<qint64, std::optional<qint64>> answers;
        {
            // The block ends the first quiz before the attempt is opened again, so the second one
            // can only get its state from what was kept.
            auto state = startQuiz(test);
            state->_choose(1);
            state->_go(2);
            state->_choose(0);
            state->_go(1);
            state->toggleFlag();
            // Question 0 has option 1, question 2 has option 0 and question 1 is only flagged: two
            // answers, one flag and, after the next move, position 2.
            answers = state->run().answers();
            state->_go(2);
            for (int row = 0; row < state->options()->rowCount(); ++row)
                looks
                    << state->options()->index(row).data(QuizOptionModel::OptionStateRole).toInt();
        }
        // Signed in again: another token, another content key of the service.
        runTask(m_session->login(kStudent, kPassword));
        // The owner is asked for again after the second login and must lead to the attempt kept
        // under the first.
        const auto opened = runTask(attempts().open(owner()));
        QVERIFY(opened);
        QCOMPARE(opened->answeredCount(), 2);
        QVERIFY(!opened->expired(attempts().now()));

        QuizScreenState state;
        state.setTest(QVariant::fromValue(opened->test));
        // Set besides the test and before _start(), so that the run begins from the kept answers,
        // flags and position and not from an empty quiz.
        state.setResume(QVariant::fromValue(*opened));
        state.setProductName(opened->record.productName);
        state._start();
        QCOMPARE(state.count(), int(test.questions.size()));
        for (int i = 0; i < state.count(); ++i)
            QCOMPARE(state.run().questions()[i].questionId, test.questions[i].questionId);
        QCOMPARE(state.run().answers(), answers);
        QCOMPARE(state.flaggedPositions(), QList<int>{1});
        QCOMPARE(state.index(), 2);
        QList<int> looksAgain;
        for (int row = 0; row < state.options()->rowCount(); ++row)
            looksAgain
                << state.options()->index(row).data(QuizOptionModel::OptionStateRole).toInt();
        QCOMPARE(looksAgain, looks);
        // Question 2 was answered. An exercise locks a question once it has an answer, an exam
        // leaves it open to change.
        QCOMPARE(state.locked(), !exam);
        QCOMPARE(state.hasDeadline(), exam);
        if (exam) {
            // The countdown goes on from the kept deadline.
            QVERIFY(state.remaining() <= test.maxTimeSeconds);
            // Ten seconds is the room for the steps above. A countdown that began anew would only
            // be caught by this test if it exceeded the limit.
            QVERIFY(state.remaining() >= test.maxTimeSeconds - 10);
        }
        // And it keeps being written.
        state._go(3);
        QCOMPARE(onDisk()->position, 3);
    }
};

QTEST_MAIN(QuizKeepingTest)
#include "quiz_keeping_test.moc"
