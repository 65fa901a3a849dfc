// Starting a session from the setup state against a scripted loopback service: the request
// bodies, the quiz opened on top, a test without questions, failures and a screen closed while
// the service is still answering.

#include "app/navigator.h"
#include "app/toasts.h"
#include "screens/setup/setup_screen.h"
#include "state/secure_store.h"
#include "state/session.h"

#include "run_task.h"
#include "scripted_server.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Product 7 has two main subjects, so a mock exam needs a pick; product 8 has one.
const QByteArray twoMainSubjects = R"({"productId": 7, "name": "Veiligheid",
    "examAllMainSubjects": false, "canDoExam": true,
    "limits": {"maxExerciseQuestions": 40, "examQuestions": 50, "maxSecondsPerQuestion": 72},
    "mainSubjects": [
      {"subjectId": 1, "name": "Wetgeving", "questionCount": 120, "subjects": [
        {"subjectId": 11, "name": "Arbowet", "questionCount": 3},
        {"subjectId": 12, "name": "Milieu", "questionCount": 4}]},
      {"subjectId": 2, "name": "Techniek", "questionCount": 60, "subjects": [
        {"subjectId": 21, "name": "Elektra", "questionCount": 30}]}]})";
const QByteArray oneMainSubject = R"({"productId": 8, "canDoExam": true,
    "limits": {"maxExerciseQuestions": 40, "examQuestions": 50, "maxSecondsPerQuestion": 72},
    "mainSubjects": [{"subjectId": 1, "name": "Wetgeving", "questionCount": 120, "subjects": [
        {"subjectId": 11, "name": "Arbowet", "questionCount": 3}]}]})";
const QByteArray startedTest = R"({"testId": 99, "attemptToken": "poging", "type": "exercise",
    "questions": [{"questionId": 5, "text": "Wat is een RI&E?",
                   "answers": [{"answerId": 50, "text": "Een inventarisatie"}]}]})";
const QByteArray startedTestWithoutQuestions = R"({"testId": 98, "questions": []})";

Product product(qint64 id) {
    Product product;
    product.productId = id;
    product.name = QStringLiteral("VCA Basis");
    product.canDoExam = true;
    return product;
}

nlohmann::json bodyOf(const RecordedRequest &request) {
    return nlohmann::json::parse(request.body.toStdString());
}

// Plays what the student does: "+11" selects a subject, "exam" chooses the mock exam,
// "pick2" picks its main subject and "notimer" switches the timer off.
void play(SetupScreenState &state, const QString &actions) {
    for (const QString &action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (action.startsWith(QLatin1Char('+')))
            state._toggleSub(action.mid(1).toLongLong(), true);
        else if (action == QLatin1String("exam"))
            state.chooseExam(true);
        else if (action.startsWith(QLatin1String("pick")))
            state.pickExamMain(action.mid(4).toLongLong());
        else if (action == QLatin1String("notimer"))
            state.setWithTimer(false);
        else
            qFatal("unknown action %s", qPrintable(action));
    }
}

// Question content is decrypted with a key derived from the token's "jti": the token must
// carry one even though nothing here is encrypted.
const QString token = QStringLiteral("eyJhbGciOiJub25lIn0.eyJqdGkiOiJhYmMifQ.c2ln");

} // namespace

class TestSetupStart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAndHoldsBusyWhileQuizOpen_data();
    void startsAndHoldsBusyWhileQuizOpen();
    void testWithoutQuestionsIsReported();
    void failureIsShown_data();
    void failureIsShown();
    void closedWhilePendingDropsOutcome_data();
    void closedWhilePendingDropsOutcome();

private:
    // A loaded setup state for the product; the service answers its subject tree. Stacked: its
    // page is pushed and the state completes while the stack view would create it.
    std::unique_ptr<SetupScreenState> open(qint64 productId, bool stacked = false);

    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<Toasts> m_toasts;
    QList<ScriptedResponse> m_starts;
    std::vector<QCoro::Task<void>> m_pages;
};

void TestSetupStart::init() {
    m_server = std::make_unique<ScriptedServer>();
    m_server->setHandler([this](const RecordedRequest &request) {
        if (request.target == "/api/products/7/subjects")
            return ScriptedResponse::json(200, twoMainSubjects);
        if (request.target == "/api/products/8/subjects")
            return ScriptedResponse::json(200, oneMainSubject);
        if (request.method == "POST" && request.target == "/api/tests" && !m_starts.isEmpty())
            return m_starts.takeFirst();
        return ScriptedResponse::json(404, R"({"code": "not_found"})");
    });
    m_session =
        std::make_unique<Session>(std::make_unique<MemorySecureStore>(), m_server->origin());
    m_session->api().setAccessToken(token);
    m_navigator = std::make_unique<Navigator>(nullptr);
    m_toasts = std::make_unique<Toasts>(nullptr);
    m_starts.clear();
}

void TestSetupStart::cleanup() {
    m_toasts.reset();
    m_navigator.reset();
    m_pages.clear();
    m_session.reset();
    m_server.reset();
}

std::unique_ptr<SetupScreenState> TestSetupStart::open(qint64 productId, bool stacked) {
    auto state = std::make_unique<SetupScreenState>();
    state->setProduct(QVariant::fromValue(product(productId)));
    state->setOpenAsExam(false);
    state->classBegin();
    if (stacked) {
        const auto creating = connect(m_navigator.get(), &Navigator::pushRequested, state.get(),
                                      [&state] { state->componentComplete(); });
        m_pages.push_back(m_navigator->push(QStringLiteral("SetupScreen")));
        disconnect(creating);
    } else {
        state->componentComplete();
    }
    [&] { QTRY_VERIFY(state->loaded()); }();
    return state;
}

void TestSetupStart::startsAndHoldsBusyWhileQuizOpen_data() {
    QTest::addColumn<qint64>("productId");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QByteArray>("body");

    // 30 + 3 questions over two subjects: at most 20, by default 10; ids in the order chosen.
    QTest::newRow("exercise") << qint64(7) << "+21 +11"
                              << QByteArray(R"({"productId": 7, "type": "exercise",
                                   "subjectIds": [21, 11], "numberOfQuestions": 10})");
    QTest::newRow("exam over a picked main subject")
        << qint64(7) << "exam pick2"
        << QByteArray(R"({"productId": 7, "type": "exam", "mainSubjectId": 2, "hasTimer": true})");
    QTest::newRow("exam without a pick")
        << qint64(8) << "exam pick1 notimer"
        << QByteArray(
               R"({"productId": 8, "type": "exam", "mainSubjectId": null, "hasTimer": false})");
}

void TestSetupStart::startsAndHoldsBusyWhileQuizOpen() {
    QFETCH(qint64, productId);
    QFETCH(QString, actions);
    QFETCH(QByteArray, body);

    auto state = open(productId);
    play(*state, actions);
    QVERIFY(state->startEnabled());
    m_starts.append(ScriptedResponse::json(200, startedTest));

    auto task = state->_start();
    QVERIFY(state->busy());
    QVERIFY(!state->startEnabled());
    QTRY_VERIFY(m_navigator->depth() == 2 || !state->busy());
    QVERIFY2(!m_toasts->visible(), qPrintable(m_toasts->text()));
    QCOMPARE(m_navigator->topPage(), QStringLiteral("QuizScreen"));

    const auto &request = m_server->requests().last();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY2(bodyOf(request) == nlohmann::json::parse(body.toStdString()), request.body);
    const QVariantMap properties = m_navigator->topProperties();
    QCOMPARE(properties.value("productName").toString(), QStringLiteral("VCA Basis"));
    QCOMPARE(properties.value("test").value<StartedTest>().testId, qint64(99));
    QCOMPARE(properties.value("test").value<StartedTest>().questions.size(), 1);

    // Busy for as long as the quiz is open; ready again, with the same choice, once it leaves.
    const QVariantList selected = state->selectedIds();
    QVERIFY(state->busy());
    m_navigator->pop();
    runTask(std::move(task));
    QVERIFY(!state->busy());
    QVERIFY(state->startEnabled());
    QCOMPARE(state->selectedIds(), selected);
    QVERIFY(!m_toasts->visible());
}

void TestSetupStart::testWithoutQuestionsIsReported() {
    auto state = open(7);
    play(*state, "+11");
    m_starts.append(ScriptedResponse::json(200, startedTestWithoutQuestions));

    runTask(state->_start());

    QCOMPARE(m_toasts->text(), QStringLiteral("Er zijn geen vragen voor deze keuze."));
    QVERIFY(m_toasts->visible());
    QCOMPARE(m_navigator->depth(), 1);
    QVERIFY(!state->busy());
    QVERIFY(state->startEnabled());
}

void TestSetupStart::failureIsShown_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    QTest::newRow("refused by the service")
        << 403 << QByteArray(R"({"code": "demo_exercise_only", "message": "Demo"})")
        << QStringLiteral("In de demo kun je alleen oefenen.");
    QTest::newRow("unreadable test") << 200 << QByteArray(R"({"attemptToken": "poging"})")
                                     << QStringLiteral("Er ging iets mis.");
}

void TestSetupStart::failureIsShown() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    auto state = open(7);
    play(*state, "+11 +12");
    m_starts.append(ScriptedResponse::json(status, body));

    runTask(state->_start());

    QCOMPARE(m_toasts->text(), message);
    QVERIFY(m_toasts->visible());
    QCOMPARE(m_navigator->depth(), 1);
    QVERIFY(!state->busy());
    QCOMPARE(state->selectedIds(), (QVariantList{11, 12}));
}

void TestSetupStart::closedWhilePendingDropsOutcome_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Popped: the page left the stack but its state lives on, as during the exit transition.
    QTest::addColumn<bool>("popped");

    const QByteArray failed = R"({"code": "server_error"})";
    QTest::newRow("deleted, started") << 200 << startedTest << false;
    QTest::newRow("deleted, no questions") << 200 << startedTestWithoutQuestions << false;
    QTest::newRow("deleted, failed") << 500 << failed << false;
    QTest::newRow("popped, started") << 200 << startedTest << true;
    QTest::newRow("popped, no questions") << 200 << startedTestWithoutQuestions << true;
    QTest::newRow("popped, failed") << 500 << failed << true;
}

void TestSetupStart::closedWhilePendingDropsOutcome() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, popped);

    // The setup page on the stack, as the products tab opens it.
    auto state = open(7, true);
    play(*state, "+11");
    // The answer comes only after the screen has been closed.
    m_starts.append(ScriptedResponse::onCue());

    auto task = state->_start();
    QTRY_COMPARE(m_server->waitingCount(), 1);
    if (popped)
        m_navigator->pop();
    else
        state.reset();
    QSignalSpy opened(m_navigator.get(), &Navigator::pushRequested);
    m_server->answerWaiting(ScriptedResponse::json(status, body));
    // A quiz opened by the closed screen would never end: fail on the opening instead.
    QTRY_VERIFY(task.isReady() || !opened.isEmpty());
    QVERIFY2(opened.isEmpty(), "the closed setup screen opened the quiz");
    runTask(std::move(task));

    QCOMPARE(m_navigator->depth(), popped ? 1 : 2);
    QCOMPARE(m_navigator->topPage(), popped ? QString() : QStringLiteral("SetupScreen"));
    QVERIFY(!m_toasts->visible());
}

QTEST_MAIN(TestSetupStart)
#include "tst_setup_start.moc"
