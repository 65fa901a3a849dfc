// The study aids around the results: the "Scoreverloop" chart's dots and description, the
// course filter of the history, the result page's "Oefen {X}" offer with its subject found by
// id, practising the wrong questions again from the review, and the review opened from a row.

#include "results_fixture.h"
#include "review_fixture.h"

#include "screens/results/result_screen.h"
#include "screens/results/review_screen.h"
#include "screens/results/score_trend.h"
#include "screens/results/scores_tab.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Only the fields the trend uses are filled. There is no id, so these summaries cannot be told
// apart by `userTestId`.
ResultSummary summary(const QString &date, const QString &type, double percentage,
                      bool passed = false, const QString &product = QStringLiteral("Heftruck")) {
    ResultSummary s;
    // The trailing Z makes this a UTC time.
    s.date = QDateTime::fromString(date, Qt::ISODate);
    s.type = type;
    s.percentage = percentage;
    s.passed = passed;
    s.productName = product;
    return s;
}

// The visible rows' ids from top to bottom, for checking filter and order in one comparison.
QList<qint64> ids(const ScoreRowModel &rows) {
    QList<qint64> result;
    for (int row = 0; row < rows.rowCount(); ++row)
        result.append(rows.at(row).userTestId);
    return result;
}

// A product tree whose main subject 40 has questions under subject 41, main subject 50 none.
const QByteArray kTree = R"({"productId": 1, "name": "Cursus 1", "mainSubjects": [
    {"subjectId": 40, "name": "Wetten en regels", "subjects": [
      {"subjectId": 41, "name": "Arbowet", "questionCount": 5}]},
    {"subjectId": 50, "name": "Eerste hulp", "subjects": [
      {"subjectId": 51, "name": "Reanimatie", "questionCount": 0}]}]})";

// A result whose weakest main subject carries the given id.
ResultDetail resultOn(qint64 productId, qint64 weakestId) {
    // Result 5 with 4 of 6 right. The count matters: with everything right there would be no weak
    // subject to offer.
    ResultDetail d = resultDetail(5, 4, 6);
    d.productId = productId;
    d.mainSubjects[1].subjectId = weakestId; // "Wetten en regels", 4 of 10
    return d;
}

// Newest first this is 4, 2, 1, 3. Veiligheid has two results and the other courses one each,
// which gives a course with a chart and courses without.
const QByteArray kHistory =
    jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 50, false, "Veiligheid"),
               summaryJson(2, "2024-03-09T10:00:00Z", "exam", 75, true, "Heftruck"),
               summaryJson(3, "2024-02-11T10:00:00Z", "exam", 42.5, false, "Veiligheid"),
               summaryJson(4, "2024-03-12T10:00:00Z", "exercise", 90, false, "Arbo")});

} // namespace

// The chart's points are checked through static functions on plain lists; the other tests run the
// page states against a scripted service and look at the navigator, the toasts and the requests
// sent.
class TestStudyTools : public QObject {
    Q_OBJECT

private slots:
    void trendPoints_data() {
        QTest::addColumn<QList<ResultSummary>>("newestFirst");
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<QList<bool>>("exams");
        QTest::addColumn<QString>("oldestTooltip");
        QTest::addColumn<QString>("description");

        // The list comes in newest first and the points go out oldest first, spread evenly from 0
        // to 1 whatever the time between them. So the exercise of 50% lands at x 0 and the exam of
        // 75% at x 1.
        QTest::newRow("two, oldest on the left")
            << QList<ResultSummary>{summary("2024-03-09T10:00:00Z", "exam", 75, true),
                                    summary("2024-03-01T10:00:00Z", "exercise", 50)}
            << QList<double>{0, 1} << QList<double>{0.5, 0.75} << QList<bool>{false, true}
            << "1 mrt 2024 · Heftruck · 50%"
            << "2 resultaten, van 50% naar 75%";
        // Only the texts are rounded, the dots are not: 62.5 is drawn at 0.625 but described as
        // 63%, and 42.4 at 0.424 but as 42%. A type other than "exam" is drawn as no exam.
        QTest::newRow("three, whole percentages as the rows show them")
            << QList<ResultSummary>{summary("2024-03-09T10:00:00Z", "exercise", 62.5),
                                    summary("2024-03-05T10:00:00Z", "other", 100),
                                    summary("2024-03-01T10:00:00Z", "exam", 42.4)}
            << QList<double>{0, 0.5, 1} << QList<double>{0.424, 1.0, 0.625}
            << QList<bool>{true, false, false} << "1 mrt 2024 · Heftruck · 42%"
            << "3 resultaten, van 42% naar 63%";
        // With one point there is no distance to divide, so x is set to 0.5. The description names
        // the same result as first and last.
        QTest::newRow("one: a dot in the middle")
            << QList<ResultSummary>{summary("2024-03-01T10:00:00Z", "exam", 80)}
            << QList<double>{0.5} << QList<double>{0.8} << QList<bool>{true}
            << "1 mrt 2024 · Heftruck · 80%"
            << "1 resultaten, van 80% naar 80%";
    }
    void trendPoints() {
        QFETCH(QList<ResultSummary>, newestFirst);
        QFETCH(QList<double>, xs);
        QFETCH(QList<double>, ys);
        QFETCH(QList<bool>, exams);
        QFETCH(QString, oldestTooltip);
        QFETCH(QString, description);
        const QList<TrendPoint> points = ScoreTrend::pointsOf(newestFirst);
        // Checked before the loop, which indexes the expected lists by the number of points.
        QCOMPARE(points.size(), xs.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            QCOMPARE(points[i].x, xs[i]);
            QCOMPARE(points[i].y, ys[i]);
            QCOMPARE(points[i].isExam, exams[i]);
        }
        // `first()` is the oldest point, although it was the last in the list handed in.
        QCOMPARE(points.first().tooltip, oldestTooltip);
        QCOMPARE(ScoreTrend::descriptionOf(newestFirst), description);
    }

    void trendKeepsTheLatestThirty() {
        QList<ResultSummary> newestFirst;
        // Each percentage equals its loop number, so a point's height tells which result it is.
        // The dates wrap to stay within days 1 to 28 and are not in order (28 becomes day 01, 27
        // becomes day 28), so the expected result rests on the order of the list, not on the
        // dates.
        for (int day = 40; day >= 1; --day)
            newestFirst.append(
                summary(QStringLiteral("2024-01-%1T10:00:00Z").arg(day % 28 + 1, 2, 10, QChar('0')),
                        "exercise", day));
        const QList<TrendPoint> points = ScoreTrend::pointsOf(newestFirst);
        // Of 40 down to 1, the first thirty are 40 to 11; the ten oldest, 10 to 1, drop out.
        QCOMPARE(points.size(), 30);
        // The oldest shown is the thirtieth newest (11 %), the newest 40 %.
        QCOMPARE(points.first().y, 0.11);
        QCOMPARE(points.last().y, 0.40);
        // The description covers the same thirty results as the dots, not the whole list.
        QCOMPARE(ScoreTrend::descriptionOf(newestFirst),
                 QStringLiteral("30 resultaten, van 11% naar 40%"));
    }

    void trendOutsideTheScaleStaysOnTheEdge() {
        // 120% is held at the top and -5% at the bottom, so no dot is drawn outside the chart. The
        // older result, -5, is point 0.
        const auto points = ScoreTrend::pointsOf({summary("2024-03-09T10:00:00Z", "exam", 120),
                                                  summary("2024-03-01T10:00:00Z", "exam", -5)});
        QCOMPARE(points[0].y, 0.0);
        QCOMPARE(points[1].y, 1.0);
    }

    // `typeFilter` is 0 for all, 1 for exercises and 2 for exams. `course` is an index in the list
    // of courses, where 0 is every course and 3 is Veiligheid.
    void courseFilter_data() {
        QTest::addColumn<int>("typeFilter");
        QTest::addColumn<int>("course");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<bool>("trendShown");
        QTest::addColumn<QString>("description");
        QTest::newRow("all courses")
            << 0 << 0 << QList<qint64>{4, 2, 1, 3} << true << "4 resultaten, van 43% naar 90%";
        QTest::newRow("one course")
            << 0 << 3 << QList<qint64>{1, 3} << true << "2 resultaten, van 43% naar 50%";
        // The chart needs at least two results to show. The description is still made for the one
        // there is.
        QTest::newRow("a course with one result: no chart")
            << 0 << 2 << QList<qint64>{2} << false << "1 resultaten, van 75% naar 75%";
        // The filters add up: Veiligheid has results 1 and 3, and only 3 is an exam.
        QTest::newRow("course and type together")
            << 2 << 3 << QList<qint64>{3} << false << "1 resultaten, van 43% naar 43%";
        // Heftruck has only the exam, so asking for its exercises leaves nothing and the
        // description is empty rather than a range without ends.
        QTest::newRow("nothing passes") << 1 << 2 << QList<qint64>{} << false << "";
    }
    void courseFilter() {
        QFETCH(int, typeFilter);
        QFETCH(int, course);
        QFETCH(QList<qint64>, rows);
        QFETCH(bool, trendShown);
        QFETCH(QString, description);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200, kHistory);
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        // Each course appears once, by name in alphabetical order, after the entry for all;
        // Veiligheid is not repeated for its second result. The indexes in the data rows rely on
        // this order.
        QCOMPARE(state.courses(),
                 (QStringList{"Alle cursussen", "Arbo", "Heftruck", "Veiligheid"}));
        // Taken before any filter is set, to compare with afterwards.
        const QVariantList tilesBefore = state.tiles();

        QSignalSpy filterChanged(&state, &ScoresTabState::filterChanged);
        state.setFilterIndex(typeFilter);
        state.setCourseIndex(course);
        QCOMPARE(state.courseIndex(), course);
        QCOMPARE(ids(*state.rows()), rows);
        QCOMPARE(state.empty(), rows.isEmpty());
        // The trend follows the filtered rows, so it changes along with the list.
        QCOMPARE(state.trend()->visible(), trendShown);
        QCOMPARE(state.trend()->description(), description);
        // The statistics stay over the whole history.
        QCOMPARE(state.tiles(), tilesBefore);
        // Choosing a course is announced by the same signal as the type filter. Index 0 is where
        // the state starts, so setting it need not signal anything.
        if (course != 0)
            QVERIFY(!filterChanged.isEmpty());
    }

    void courseFilterSurvivesAReloadWhileTheCourseIsThere() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200, kHistory);
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        state.setCourseIndex(3);
        // Veiligheid still has results, so the choice outlives the new load.
        QCoro::waitFor(state._reload());
        QCOMPARE(ids(*state.rows()), (QList<qint64>{1, 3}));

        // The course's results are gone: the filter falls back to every course.
        f.service.on(
            "GET", "/api/results?siteId=1", 200,
            jsonArray({summaryJson(2, "2024-03-09T10:00:00Z", "exam", 75, true, "Heftruck")}));
        QCoro::waitFor(state._reload());
        // Only Heftruck is left, so the list has two entries and index 3 points past its end.
        // Going back to 0 shows result 2 instead of an empty page filtered on a course that can no
        // longer be chosen.
        QCOMPARE(state.courseIndex(), 0);
        QCOMPARE(ids(*state.rows()), QList<qint64>{2});
    }

    // An offer needs three things: the product on the account, the subject's id somewhere in its
    // tree, and at least one question under it. Each row after the first two breaks one of these
    // or the request itself.
    void practiceOffer_data() {
        QTest::addColumn<qint64>("productId");
        QTest::addColumn<qint64>("subjectId");
        QTest::addColumn<int>("treeStatus");
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("treeRequests");
        QTest::newRow("main subject found") << qint64(1) << qint64(40) << 200 << true << 1;
        // Id 41 sits one level down, so the search has to go into the subjects below a main
        // subject.
        QTest::newRow("sub subject id found") << qint64(1) << qint64(41) << 200 << true << 1;
        QTest::newRow("not in the tree") << qint64(1) << qint64(99) << 200 << false << 1;
        // Subject 50 is in the tree, but the only subject below it counts 0 questions, so a
        // practice would be empty.
        QTest::newRow("no questions under it") << qint64(1) << qint64(50) << 200 << false << 1;
        // The account holds only product 1, which is known without asking, hence no request for a
        // tree.
        QTest::newRow("product no longer on the account")
            << qint64(2) << qint64(40) << 200 << false << 0;
        QTest::newRow("tree cannot be read") << qint64(1) << qint64(40) << 500 << false << 1;
    }
    void practiceOffer() {
        QFETCH(qint64, productId);
        QFETCH(qint64, subjectId);
        QFETCH(int, treeStatus);
        QFETCH(bool, available);
        QFETCH(int, treeRequests);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/products/1/subjects", treeStatus,
                     treeStatus == 200 ? kTree : QByteArray(R"({"code":"server_error"})"));
        ResultScreenState state;
        state.setDetail(QVariant::fromValue(resultOn(productId, subjectId)));
        state.componentComplete();
        SubjectPractice *practice = state.practice();
        // The lookup runs in the background after completion; until it ends `available` says
        // nothing final.
        QTRY_VERIFY(!practice->looking());
        requestsSettled(*f.session);

        QCOMPARE(practice->available(), available);
        // The name comes from the result and not from the tree: it is the same when the tree
        // cannot be read, and for id 41, which the tree calls "Arbowet".
        QCOMPARE(practice->label(), QStringLiteral("Oefen Wetten en regels"));
        QCOMPARE(f.service.targets("GET").count("/api/products/1/subjects"), treeRequests);

        QSignalSpy pushed(&f.navigator, &Navigator::pushRequested);
        practice->open();
        // Opening without an offer must do nothing, so the navigator stays at its bottom page.
        if (!available) {
            QCOMPARE(f.navigator.depth(), 1);
            return;
        }
        QCOMPARE(f.navigator.topPage(), QStringLiteral("SetupScreen"));
        const QVariantMap properties = f.navigator.topProperties();
        QCOMPARE(properties.value("product").value<Product>().productId, 1);
        QCOMPARE(properties.value("openAsExam").toBool(), false);
        // The page gets the id from the result as it is: for 41 that is the sub subject, not main
        // subject 40 above it.
        QCOMPARE(properties.value("practiseSubjectId").toLongLong(), subjectId);
    }

    void noOfferWithoutAWeakSubject() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/products/1/subjects", 200, kTree);
        ResultDetail everythingRight = resultOn(1, 40);
        // Every subject gets full marks, so none is left to be the weakest. The tree is scripted
        // all the same, so a request made by mistake would be answered and counted.
        for (SubjectResult &subject : everythingRight.mainSubjects)
            subject.correct = subject.total;
        ResultScreenState state;
        state.setDetail(QVariant::fromValue(everythingRight));
        state.componentComplete();
        QVERIFY(!state.hasHint());
        QVERIFY(!state.practice()->available());
        // Read straight after completion: no lookup has even begun, so there is nothing to wait
        // for.
        QVERIFY(!state.practice()->looking());
        QCOMPARE(f.service.targets("GET").count("/api/products/1/subjects"), 0);
    }

    // `correct` is out of 6. An empty `redo` stands for a failing service. `outcome` is the page
    // that opens, the toast's text, "closed" for the review that is gone, or empty when nothing
    // may happen.
    void reviewPractisesTheWrongOnes_data() {
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<QByteArray>("redo");
        QTest::addColumn<bool>("canRedo");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("wrong answers: a round opens")
            << qint64(4)
            << QByteArray(R"({"questions":[{"questionId":11,"text":"Wat?",)"
                          R"("answers":[{"answerId":1,"text":"Dit"}]}]})")
            << true << "QuizScreen";
        // The result counts 4 of 6 right, so the button is there, but the service has the last
        // word on what can be practised again.
        QTest::newRow("service finds nothing: the result page's message")
            << qint64(4) << QByteArray(R"({"questions":[]})") << true
            << "Je had alles goed. Er is niets om opnieuw te oefenen.";
        QTest::newRow("failure: the result page's message")
            << qint64(4) << QByteArray() << true
            << "Er ging iets mis op de server. Probeer het later opnieuw.";
        // 6 of 6 leaves nothing wrong, which is known from the result itself.
        QTest::newRow("all right: no button") << qint64(6) << QByteArray() << false << "";
        // The review left the stack while the round was fetched: nothing opens over the page
        // below it.
        QTest::newRow("review closed meanwhile: nothing opens")
            << qint64(4)
            << QByteArray(R"({"questions":[{"questionId":11,"text":"Wat?",)"
                          R"("answers":[{"answerId":1,"text":"Dit"}]}]})")
            << true << "closed";
    }
    void reviewPractisesTheWrongOnes() {
        QFETCH(qint64, correct);
        QFETCH(QByteArray, redo);
        QFETCH(bool, canRedo);
        QFETCH(QString, outcome);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/5/review", 200, reviewJson(6));
        // An empty body marks the failure row; it gets a server error instead of an empty reply.
        if (redo.isEmpty())
            f.service.on("GET", "/api/results/5/redo", 500, R"({"code":"server_error"})");
        else
            f.service.on("GET", "/api/results/5/redo", 200, redo);
        ReviewScreenState state;
        state.setDetail(QVariant::fromValue(resultDetail(5, correct, 6)));
        const bool closed = outcome == QLatin1String("closed");
        // Pushing gives a task that lasts as long as the page is open. It is kept here until the
        // end of the test, and is optional because only the closed case pushes the review.
        std::optional<QCoro::Task<void>> shown;
        if (closed) {
            // On the stack, as the result page opens it; its state completes while the stack
            // view would create the page.
            const auto creating = QObject::connect(&f.navigator, &Navigator::pushRequested, &state,
                                                   [&state] { state.componentComplete(); });
            shown = f.navigator.push(QStringLiteral("ReviewScreen"));
            // Cut right after the push, so that a later one cannot complete the state a second
            // time.
            QObject::disconnect(creating);
            // Held so that the review can be closed while the answer is still on its way.
            f.service.hold("GET", "/api/results/5/redo");
        } else {
            state.componentComplete();
        }
        QCOMPARE(state.canRedo(), canRedo);

        // Made after the review was pushed, so it records only what the round itself opens.
        QSignalSpy pushed(&f.navigator, &Navigator::pushRequested);
        auto round = state._redo();
        if (closed) {
            // The request must have arrived before the review is closed; otherwise the test would
            // close it before the round was being fetched.
            QTRY_COMPARE(f.service.targets("GET").count("/api/results/5/redo"), 1);
            // First the review goes, then the answer comes. The other way round the round would
            // rightly open.
            f.navigator.pop();
            f.service.release("GET", "/api/results/5/redo");
            // A round pushed by mistake would hold the task until its page goes.
            QTRY_VERIFY(round.isReady());
            // Only the bottom page is left, with no quiz on top of it and no toast about a round
            // nobody is waiting for.
            QCOMPARE(f.navigator.depth(), 1);
            QVERIFY(pushed.isEmpty());
            QVERIFY(!f.toasts.visible());
            return;
        }
        if (outcome == QLatin1String("QuizScreen")) {
            QVERIFY(pushed.wait());
            // The round lasts as long as the quiz is open, so `redoing` stays true after the page
            // has been pushed.
            QVERIFY(state.redoing());
            QCOMPARE(f.navigator.topPage(), QStringLiteral("QuizScreen"));
            QCOMPARE(f.navigator.topProperties().value("productName").toString(),
                     QStringLiteral("Veiligheid op de werkplek"));
            // Closing the quiz ends the round. Without this the wait below would never finish.
            f.navigator.pop();
        }
        // For the other outcomes this waits for the reply and the toast; when all was right the
        // task ends without a request.
        QCoro::waitFor(std::move(round));
        QVERIFY(!state.redoing());
        if (outcome.isEmpty() || outcome == QLatin1String("QuizScreen"))
            QVERIFY(!f.toasts.visible());
        else
            QCOMPARE(f.toasts.text(), outcome);
        // One request when there was something to practise and none otherwise, even though
        // `_redo()` was called in both cases.
        QCOMPARE(f.service.targets("GET").count("/api/results/5/redo"), canRedo ? 1 : 0);
    }

    void historyRowOpensItsAnswers() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200, kHistory);
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        // The argument is a row of the visible list, not an id. Newest first the rows are 4, 2, 1,
        // 3, so row 1 is result 2.
        state.reviewResult(1);
        QCOMPARE(f.navigator.topPage(), QStringLiteral("ReviewScreen"));
        // The review gets a full detail, made from the row: result 2 with 3 of 4 right, which is
        // its 75%.
        const auto detail = f.navigator.topProperties().value("detail").value<ResultDetail>();
        QCOMPARE(detail.userTestId, 2);
        QCOMPARE(detail.correct, 3);
        QCOMPARE(detail.total, 4);
        // Out of range: nothing opens.
        state.reviewResult(9);
        // The bottom page and the review opened before; a row past the end adds nothing.
        QCOMPARE(f.navigator.depth(), 2);
    }
};

QTEST_MAIN(TestStudyTools)
#include "tst_study_tools.moc"
