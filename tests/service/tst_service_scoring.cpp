// Marking a handed-in test, and the service's own rules around handing in.

#include "course_service.h"
#include "scoring.h"

#include <QTest>

namespace {
// The ":/" prefix makes this a path in Qt's resource system, so the question bank is not read from
// a folder on disk.
const QString kData = QStringLiteral(":/veltora-service/data");

// A wrong answer of a question.
qint64 wrongAnswer(const QuestionRecord &q) {
    // Takes the first answer whose id differs from the correct one, so the same data gives the
    // same wrong answer on each run.
    for (const AnswerRecord &a : q.answers)
        if (a.answerId != q.correctId())
            return a.answerId;
    // Reached when the question has no answers, or none besides the correct one.
    return -1;
}
} // namespace

// Covers two levels: the Scoring functions, called directly with numbers or with the real catalog,
// and the whole service, driven in-process through handle() with a clock that the test moves.
class TestServiceScoring : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs percentageAndVerdict() once for each row here. Columns are looked up by name
    // and type at run time, so a change here needs the same change in the QFETCH lines.
    void percentageAndVerdict_data() {
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<bool>("passes70");
        QTest::newRow("all") << qint64(10) << qint64(10) << 100.0 << true;
        // The pass mark itself counts as a pass: 7 of 10 is exactly 70.
        QTest::newRow("exactly the mark") << qint64(7) << qint64(10) << 70.0 << true;
        QTest::newRow("just below") << qint64(69) << qint64(100) << 69.0 << false;
        // 2 of 3 is 66.666…, so the expected 66.7 demands rounding to one decimal; cutting off
        // would give 66.6.
        QTest::newRow("one decimal") << qint64(2) << qint64(3) << 66.7 << false;
        // A total of 0 must not lead to a division by zero: the result is a plain 0.0 and a fail.
        QTest::newRow("empty test") << qint64(0) << qint64(0) << 0.0 << false;
    }

    void percentageAndVerdict() {
        QFETCH(qint64, correct);
        QFETCH(qint64, total);
        QFETCH(double, percentage);
        QFETCH(bool, passes70);
        // QCOMPARE allows doubles a tiny relative difference, so 66.7 need not match to the last
        // bit, while an unrounded 66.67 would fail.
        QCOMPARE(Scoring::percentage(correct, total), percentage);
        QCOMPARE(Scoring::passes(correct, total, 70), passes70);
    }

    // Asks five questions from two main subjects and checks the marks at each level: whole test,
    // main subject and subject.
    void breakdownFollowsTheSubjectTree() {
        const Catalog catalog = Catalog::load(kData);
        const ProductRecord *product = catalog.product(101);
        QVERIFY(product);
        // Two questions of main subject 2 listed first, three of main subject 1 after them.
        const QList<qint64> electric = catalog.questionsOfSubject(22).mid(0, 2);
        // Two questions from subject 11 and one from 13, so that the first main subject gets two
        // child nodes with different results.
        const QList<qint64> safety =
            catalog.questionsOfSubject(11).mid(0, 2) + catalog.questionsOfSubject(13).mid(0, 1);
        const QList<qint64> ids = electric + safety;
        QHash<qint64, std::optional<qint64>> given;
        given.insert(electric[0], catalog.question(electric[0])->correctId());
        given.insert(electric[1], wrongAnswer(*catalog.question(electric[1])));
        given.insert(safety[0], catalog.question(safety[0])->correctId());
        // An open question counts in the total but not as correct. Subject 11 therefore ends at 1
        // of 2 and main subject 1 at 2 of 3.
        given.insert(safety[1], std::nullopt); // left open
        given.insert(safety[2], catalog.question(safety[2])->correctId());

        const Score score = Scoring::score(catalog, *product, ids, given);
        // Correct are electric[0], safety[0] and safety[2]: 3 of 5, or 60.0 percent.
        QCOMPARE(score.correct, 3);
        QCOMPARE(score.total, 5);
        QCOMPARE(score.percentage, 60.0);
        QVERIFY(!score.passed);
        // Main subjects in the product's order, not in the order asked.
        QCOMPARE(score.mainSubjects.size(), 2);
        const ScoreNode &first = score.mainSubjects[0];
        QCOMPARE(first.subjectId, 1);
        QCOMPARE(first.correct, 2);
        QCOMPARE(first.total, 3);
        QCOMPARE(first.subjects.size(), 2);
        QCOMPARE(first.subjects[0].subjectId, 11);
        QCOMPARE(first.subjects[0].correct, 1);
        QCOMPARE(first.subjects[1].subjectId, 13);
        // Each node gets its own verdict: subject 13 has 1 of 1 and passes, although the test as a
        // whole fails.
        QVERIFY(first.subjects[1].passed);
        const ScoreNode &second = score.mainSubjects[1];
        QCOMPARE(second.subjectId, 2);
        QCOMPARE(second.percentage, 50.0);
        QVERIFY(!second.passed);
    }

    // Checks the shipped data rather than code: walks from the product through its main subjects
    // to their subjects and looks at the questions of each.
    void bankHoldsWhatThePracticeScreensNeed() {
        const Catalog catalog = Catalog::load(kData);
        const ProductRecord *product = catalog.product(101);
        qint64 total = 0;
        bool twelve = false;
        bool emptySubject = false;
        for (qint64 mainId : product->mainSubjectIds)
            for (qint64 subjectId : catalog.mainSubject(mainId)->subjectIds) {
                const QList<qint64> ids = catalog.questionsOfSubject(subjectId);
                total += ids.size();
                emptySubject = emptySubject || ids.isEmpty();
                for (qint64 id : ids)
                    twelve = twelve || catalog.question(id)->answers.size() == 12;
            }
        QVERIFY(total >= 150);
        QVERIFY(twelve);
        QVERIFY(emptySubject);
    }

    // A timed exam handed in well after its time is refused; a moment late is fine.
    void lateExamHandIn_data() {
        QTest::addColumn<qint64>("secondsAfterLimit");
        QTest::addColumn<int>("status");
        // The service's tolerance lies somewhere between these two rows; its exact length is not
        // fixed here.
        QTest::newRow("just late") << qint64(10) << 200;
        QTest::newRow("far too late") << qint64(600) << 403;
    }

    void lateExamHandIn() {
        QFETCH(qint64, secondsAfterLimit);
        QFETCH(int, status);
        ServiceConfig config;
        config.contentKey = "VeltoraDevelopmentContentKey0123456789abcdefghij";
        config.signingKey = "unit-test-signing-key-0123456789";
        config.seedHistory = false;
        // The token must outlive the clock's jump below. Otherwise the late hand-in could be
        // refused for an expired token instead of for its time.
        config.tokenLifetimeSeconds = 24 * 3600;
        CourseService service(config);
        QDateTime now = QDateTime::currentDateTimeUtc();
        // The clock reads `now` by reference, so assigning to `now` later moves the service's time
        // without any waiting.
        service.setClock([&now] { return now; });

        const auto call = [&](const QByteArray &method, const QString &path, const Json &body,
                              const QByteArray &token = {}) {
            HttpRequest request;
            request.method = method;
            request.path = path;
            request.body = QByteArray::fromStdString(body.dump());
            if (!token.isEmpty())
                request.authorization = "Bearer " + token;
            request.origin = QStringLiteral("http://127.0.0.1:1");
            const HttpResponse response = service.handle(request);
            // With exceptions switched off, an unreadable body becomes a discarded JSON value
            // instead of throwing here, so the status check can report the failure first.
            return std::make_pair(response.status,
                                  Json::parse(response.body.toStdString(), nullptr, false));
        };
        const auto [loginStatus, login] = call("POST", QStringLiteral("/api/auth/login"),
                                               Json{{"email", "student@solvinaro.test"},
                                                    {"password", "Oefenen2024!"},
                                                    {"siteCode", "Solvinaro"}});
        QCOMPARE(loginStatus, 200);
        const QByteArray token = QByteArray::fromStdString(login["accessToken"].get<std::string>());
        const auto [startStatus, test] = call(
            "POST", QStringLiteral("/api/tests"),
            Json{{"productId", 101}, {"type", "exam"}, {"mainSubjectId", 2}, {"hasTimer", true}},
            token);
        QCOMPARE(startStatus, 200);
        const qint64 limit = test["maxTimeSeconds"].get<qint64>();
        // The limit is 72 seconds per question, so 10 questions would give 720 seconds.
        QCOMPARE(limit, qint64(test["questions"].size()) * 72);

        // With a limit of 720 seconds the two rows hand in after 730 and 1320 seconds.
        now = now.addSecs(limit + secondsAfterLimit);
        const QString submitPath =
            QStringLiteral("/api/tests/%1/submit").arg(test["testId"].get<qint64>());
        const auto [submitStatus, answer] =
            call("POST", submitPath,
                 Json{{"attemptToken", test["attemptToken"]}, {"answers", Json::array()}}, token);
        QCOMPARE(submitStatus, status);
        // The accepted hand-in reports the real duration, not one capped at the limit: 730 seconds
        // in the same example.
        if (status == 403)
            QCOMPARE(answer["code"].get<std::string>(), std::string("time_up"));
        else
            QCOMPARE(answer["durationSeconds"].get<qint64>(), limit + secondsAfterLimit);
    }
};

QTEST_GUILESS_MAIN(TestServiceScoring)
#include "tst_service_scoring.moc"
