// The result page's state: texts and tiles from a given result, subjects weakest first, loading
// by id with retry, and practising the wrong questions again.

#include "results_fixture.h"

#include "screens/results/result_screen.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Builds a result with id 5, which the redo routes in the tests below repeat in their path.
// Percentage, passed, type and subjects are left alone; a test that needs them sets them itself.
ResultDetail detail(qint64 correct, qint64 total, std::optional<qint64> seconds = std::nullopt) {
    ResultDetail d;
    d.userTestId = 5;
    d.date = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    d.productName = QStringLiteral("Veiligheid");
    d.correct = correct;
    d.total = total;
    d.durationSeconds = seconds;
    return d;
}

// The percentage is taken as given and not worked out from the counts, so a test can send a
// rounded value such as 67 for 2 of 3.
SubjectResult subject(const QString &name, qint64 correct, qint64 total, double percentage) {
    SubjectResult s;
    s.name = name;
    s.correct = correct;
    s.total = total;
    s.percentage = percentage;
    return s;
}

// Follows the order QML uses: properties first, then componentComplete(). With the detail already
// set, the state has its record without loading by id.
std::unique_ptr<ResultScreenState> shown(const ResultDetail &d) {
    auto state = std::make_unique<ResultScreenState>();
    state->setDetail(QVariant::fromValue(d));
    state->componentComplete();
    return state;
}

// Reduces the subject maps to their names, so a test can compare the order alone.
QStringList names(const QVariantList &subjects) {
    QStringList result;
    for (const QVariant &s : subjects)
        result.append(s.toMap().value(QStringLiteral("name")).toString());
    return result;
}

// The reply for a redo with two questions, ids 11 and 12, which the round test expects back in
// this order.
const QByteArray kQuestions =
    R"({"questions":[{"questionId":11,"text":"Wat?","answers":[{"answerId":1,"text":"Dit"}]},)"
    R"({"questionId":12,"text":"Waar?","answers":[{"answerId":2,"text":"Daar"}]}]})";
} // namespace

// The first tests feed a ready record to the state and read its texts. From
// loadsByIdOnceAndRetries() on, they sign in through ResultsFixture, and the state gets its data
// from scripted replies.
class TestResultScreen : public QObject {
    Q_OBJECT

private slots:
    void sentence_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("canRedo");
        QTest::newRow("all right") << 4 << 4 << "Alles goed, knap gedaan!" << false;
        // No questions also means no wrong ones, so 0 of 0 reads as a perfect score and offers no
        // redo.
        QTest::newRow("nothing asked") << 0 << 0 << "Alles goed, knap gedaan!" << false;
        // The number in the sentence is total minus correct: 4 - 3 = 1 takes the singular "vraag",
        // 4 - 2 = 2 the plural.
        QTest::newRow("one wrong")
            << 3 << 4 << "Je had 1 vraag fout. Oefen ze meteen opnieuw." << true;
        QTest::newRow("two wrong")
            << 2 << 4 << "Je had 2 vragen fout. Oefen ze meteen opnieuw." << true;
    }
    void sentence() {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(QString, sentence);
        QFETCH(bool, canRedo);
        const auto state = shown(detail(correct, total));
        QCOMPARE(state->sentence(), sentence);
        QCOMPARE(state->canRedo(), canRedo);
    }

    void tiles_data() {
        QTest::addColumn<std::optional<qint64>>("seconds");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("label");
        QTest::newRow("no duration") << std::optional<qint64>() << 10 << "0:00"
                                     << "Tijd · 0s per vraag";
        // 125 s is 2 minutes and 5 seconds, with the seconds padded to two digits. Per question it
        // is 125 / 10 = 12.5, which is cut down to 12 and not rounded up.
        QTest::newRow("125 s over 10") << std::optional<qint64>(125) << 10 << "2:05"
                                       << "Tijd · 12s per vraag";
        // A total of 0 must not be divided by; the time itself is still shown.
        QTest::newRow("no questions") << std::optional<qint64>(30) << 0 << "0:30"
                                      << "Tijd · 0s per vraag";
        QTest::newRow("negative duration counts as none")
            << std::optional<qint64>(-120) << 10 << "0:00"
            << "Tijd · 0s per vraag";
    }
    void tiles() {
        QFETCH(std::optional<qint64>, seconds);
        QFETCH(int, total);
        QFETCH(QString, time);
        QFETCH(QString, label);
        // With 0 correct every question is wrong, so the "Fout" tile must show the total itself.
        const auto state = shown(detail(0, total, seconds));
        const QVariantList tiles = state->tiles();
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles[1].toMap().value("value").toString(), QString::number(total));
        QCOMPARE(tiles[1].toMap().value("label").toString(), QStringLiteral("Fout"));
        QCOMPARE(tiles[2].toMap().value("value").toString(), time);
        QCOMPARE(tiles[2].toMap().value("label").toString(), label);
    }

    void headerTexts() {
        ResultDetail d = detail(3, 4);
        // Without a product name the subtitle is just the date and the separator, while the title
        // comes from the type alone.
        d.productName.reset();
        d.type = QStringLiteral("exam");
        const auto state = shown(d);
        QCOMPARE(state->title(), QStringLiteral("Proefexamen"));
        QCOMPARE(state->subtitle(), QStringLiteral("5 mrt 2024 · "));
        QCOMPARE(state->scoreLine(), QStringLiteral("3 van de 4 goed"));
    }

    void weakestFirst_data() {
        QTest::addColumn<QList<SubjectResult>>("subjects");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("hint");
        // Sorted by percentage this gives D 25, B 50, C 50, A 100. B and C tie, so the sort has to
        // be stable to keep B in front.
        QTest::newRow("ascending, ties keep the service's order")
            << QList<SubjectResult>{subject("A", 4, 4, 100), subject("B", 1, 2, 50),
                                    subject("C", 2, 4, 50), subject("D", 1, 4, 25)}
            << QStringList{"D", "B", "C", "A"}
            << "Je grootste winst zit bij D: daar had je 1 van de 4 goed.";
        // "Leeg" has 0 percent and sorts to the front, but the hint passes over it because nothing
        // was asked there, and names B.
        QTest::newRow("a subject without questions is never the weakest")
            << QList<SubjectResult>{subject("Leeg", 0, 0, 0), subject("B", 2, 3, 67)}
            << QStringList{"Leeg", "B"}
            << "Je grootste winst zit bij B: daar had je 2 van de 3 goed.";
        // The one subject with questions has them all right, so there is nothing to gain and the
        // hint stays empty.
        QTest::newRow("nothing wrong: no hint")
            << QList<SubjectResult>{subject("A", 2, 2, 100), subject("Leeg", 0, 0, 0)}
            << QStringList{"Leeg", "A"} << QString();
        QTest::newRow("tie at the bottom: the first sent wins")
            << QList<SubjectResult>{subject("X", 1, 2, 50), subject("Y", 2, 4, 50)}
            << QStringList{"X", "Y"} << "Je grootste winst zit bij X: daar had je 1 van de 2 goed.";
    }
    void weakestFirst() {
        QFETCH(QList<SubjectResult>, subjects);
        QFETCH(QStringList, order);
        QFETCH(QString, hint);
        ResultDetail d = detail(5, 10);
        d.mainSubjects = subjects;
        const auto state = shown(d);
        QCOMPARE(names(state->subjects()), order);
        QCOMPARE(state->hasHint(), !hint.isEmpty());
        QCOMPARE(state->hint(), hint);
        // The record itself keeps the service's order.
        QCOMPARE(state->detail().value<ResultDetail>().mainSubjects.first().name,
                 subjects.first().name);
    }

    // Takes one state through failure and recovery: the first load gets a 404, the retry a 200,
    // and the error has to be gone afterwards.
    void loadsByIdOnceAndRetries() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/9", 404,
                     R"({"code":"result_not_found","message":"not found"})");
        ResultScreenState state;
        state.setUserTestId(9);
        QSignalSpy changed(&state, &ResultScreenState::changed);
        state.componentComplete();
        // Asks for a start again right after completion. The single GET checked below shows that
        // the two calls together send one request.
        state.start();
        QVERIFY(state.loading());
        QTRY_VERIFY(state.failed());
        QCOMPARE(state.errorText(), QStringLiteral("Resultaat niet gevonden."));
        QCOMPARE(f.service.targets("GET"), QList<QByteArray>{"/api/results/9"});

        // Scripts the same route anew, so that the retry meets a result where the first load met
        // an error.
        f.service.on("GET", "/api/results/9", 200,
                     R"({"userTestId":9,"date":"2024-03-05T10:00:00Z","type":"exam",)"
                     R"("correct":1,"total":2,"percentage":50,"passed":false})");
        state.retry();
        QTRY_VERIFY(state.ready());
        QVERIFY(!state.failed());
        QCOMPARE(state.title(), QStringLiteral("Proefexamen"));
        QCOMPARE(state.sentence(), QStringLiteral("Je had 1 vraag fout. Oefen ze meteen opnieuw."));
    }

    // The record says one question was wrong, so the redo is allowed, but the service sends an
    // empty list. The user then gets a message and no empty round; a depth of 1 is the navigator's
    // starting page alone.
    void redoWithNothingWrong() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/5/redo", 200, R"({"questions":[]})");
        const auto state = shown(detail(3, 4));
        runTask(state->_redo());
        QCOMPARE(f.toasts.text(),
                 QStringLiteral("Je had alles goed. Er is niets om opnieuw te oefenen."));
        QCOMPARE(f.navigator.depth(), 1);
        QVERIFY(!state->redoing());
    }

    void redoStaysBusyWhileTheRoundRuns() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/5/redo", 200, kQuestions);
        const auto state = shown(detail(3, 4));
        QSignalSpy pushed(&f.navigator, &Navigator::pushRequested);
        // The task is kept and not run to its end, because it finishes only once the round's page
        // has left the stack. Its first part runs within the call itself, so redoing() is already
        // true on the next line.
        auto round = state->_redo();
        QVERIFY(state->redoing());
        // Runs the event loop until the reply is in and the quiz page is requested.
        QVERIFY(pushed.wait());
        QCOMPARE(f.navigator.topPage(), QStringLiteral("QuizScreen"));
        const QVariantMap properties = f.navigator.topProperties();
        // The key must be there with an invalid value: the page is told that there is no started
        // test behind these questions. Checking contains() first tells this apart from a key that
        // was left out.
        QVERIFY(properties.contains("test") && !properties.value("test").isValid());
        QCOMPARE(properties.value("productName").toString(), QStringLiteral("Veiligheid"));
        QList<qint64> ids;
        for (const Question &q : properties.value("questions").value<QList<Question>>())
            ids.append(q.questionId);
        QCOMPARE(ids, (QList<qint64>{11, 12}));
        // A second press while the round runs starts nothing.
        state->redo();
        QCOMPARE(f.service.targets("GET").count("/api/results/5/redo"), 1);
        QVERIFY(state->redoing());

        // Popping the quiz page is what lets the waiting task go on; running it to its end before
        // this would never return.
        f.navigator.pop();
        runTask(std::move(round));
        QVERIFY(!state->redoing());
    }

    // The scripted error carries only a code, so the text shown is the app's own for a server
    // error. The busy flag must be cleared on this path too, or the button would stay blocked.
    void redoFailureShowsTheMessage() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/5/redo", 500, R"({"code":"server_error"})");
        const auto state = shown(detail(3, 4));
        runTask(state->_redo());
        QCOMPARE(f.toasts.text(),
                 QStringLiteral("Er ging iets mis op de server. Probeer het later opnieuw."));
        QVERIFY(!state->redoing());
        QCOMPARE(f.navigator.depth(), 1);
    }

    void redoAfterTheScreenClosedDoesNothing_data() {
        QTest::addColumn<bool>("popped");
        QTest::addColumn<int>("status");
        QTest::newRow("deleted") << false << 200;
        // Left the stack while its state lives on, as during the exit transition.
        QTest::newRow("popped") << true << 200;
        // A failed reply takes the path that otherwise shows a message, so this row covers the
        // toast where the other two cover the opening of a round.
        QTest::newRow("popped, failed") << true << 500;
    }
    void redoAfterTheScreenClosedDoesNothing() {
        QFETCH(bool, popped);
        QFETCH(int, status);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/5/redo", status,
                     status == 200 ? kQuestions : QByteArray(R"({"code":"server_error"})"));
        // Keeps the reply back, so the screen closes for certain between the request and its
        // answer.
        f.service.hold("GET", "/api/results/5/redo");
        // The result page on the stack, as the scores tab opens it; its state completes while
        // the stack view would create the page.
        auto state = std::make_unique<ResultScreenState>();
        state->setDetail(QVariant::fromValue(detail(3, 4)));
        // push() emits the signal while the page is being opened, so the state completes at the
        // moment a real stack view would have built it.
        const auto creating = QObject::connect(&f.navigator, &Navigator::pushRequested, state.get(),
                                               [&state] { state->componentComplete(); });
        auto page = f.navigator.push(QStringLiteral("ResultScreen"));
        // The connection is meant for this one push; left in place, a later push would complete
        // the state a second time.
        QObject::disconnect(creating);
        // Set up before _redo(), so that the request cannot arrive unseen.
        QSignalSpy received(&f.service, &ScriptedServer::requestReceived);
        auto round = state->_redo();
        QVERIFY(received.wait());
        if (popped)
            f.navigator.pop();
        else
            state.reset();
        // Created after the result page was pushed, so it counts only pages opened from here on.
        QSignalSpy opened(&f.navigator, &Navigator::pushRequested);
        f.service.release("GET", "/api/results/5/redo");
        // A round opened by the closed screen would never end: fail on the opening instead.
        QTRY_VERIFY(round.isReady() || !opened.isEmpty());
        QVERIFY2(opened.isEmpty(), "the closed result screen opened a round");
        runTask(std::move(round));
        // After a pop only the starting page is left. In the deleted case the result page was
        // never popped, so starting page and result page make 2.
        QCOMPARE(f.navigator.depth(), popped ? 1 : 2);
        QVERIFY(!f.toasts.visible());
    }
};

// Runs on a QCoreApplication without a display, so the tests here can use state objects but no
// windows or rendered pages.
QTEST_GUILESS_MAIN(TestResultScreen)
#include "tst_result_screen.moc"
