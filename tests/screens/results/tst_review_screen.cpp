// The review's state: loading once, counts over the whole list, the filter keeping each card's
// number, and how every answer option is marked.

#include "results_fixture.h"

#include "screens/results/review_screen.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Leaving `isCorrect` out keeps it empty, which is not the same as false: the option then carries
// no statement of its own about being right, and the question's `correctAnswerId` has to decide.
Answer answer(qint64 id, std::optional<bool> isCorrect = std::nullopt) {
    Answer a;
    a.answerId = id;
    a.text = QStringLiteral("Optie %1").arg(id);
    a.isCorrect = isCorrect;
    return a;
}

// Options 1 to 3; `correct` is stated directly when given.
Question question(std::optional<qint64> given, std::optional<qint64> correct) {
    // Both ids may be empty: no `given` is a question left unanswered, no `correct` one whose
    // right answer is not stated on the question itself.
    Question q;
    q.text = QStringLiteral("Vraag");
    q.answers = {answer(1), answer(2), answer(3)};
    q.givenAnswerId = given;
    q.correctAnswerId = correct;
    return q;
}

// `row` counts the cards that pass the model's current filter, so the same row can be another
// question after a change of filter.
QVariant role(const ReviewCardModel &model, int row, ReviewCardModel::Role r) {
    return model.data(model.index(row), r);
}

// The question numbers of the visible cards in order. They show both which cards pass the filter
// and that a card keeps its place in the whole review: under "right", kReview gives 1 and 5, not 1
// and 2.
QList<qint64> numbers(const ReviewCardModel &model) {
    QList<qint64> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(role(model, row, ReviewCardModel::NumberRole).toLongLong());
    return result;
}

// Per option "c" when marked right, "g" when chosen: e.g. "c g -".
QString marks(const ReviewCardModel &model, int row) {
    QStringList result;
    for (const QVariant &v : role(model, row, ReviewCardModel::AnswersRole).toList()) {
        const QVariantMap option = v.toMap();
        QString mark;
        if (option.value("isCorrectOption").toBool())
            mark += 'c';
        if (option.value("isGiven").toBool())
            mark += 'g';
        // An option without a mark still needs a token, otherwise the joined string would not tell
        // which option a mark belongs to.
        result.append(mark.isEmpty() ? QStringLiteral("-") : mark);
    }
    return result.join(' ');
}

// Right, wrong, unanswered, answered without a known right answer, right by the option flag.
const QByteArray kReview =
    R"({"questions":[)"
    R"({"questionId":1,"givenAnswerId":1,"correctAnswerId":1,"answers":[{"answerId":1},{"answerId":2}]},)"
    R"({"questionId":2,"givenAnswerId":2,"correctAnswerId":1,"answers":[{"answerId":1},{"answerId":2}]},)"
    R"({"questionId":3,"correctAnswerId":1,"answers":[{"answerId":1},{"answerId":2}]},)"
    R"({"questionId":4,"givenAnswerId":2,"answers":[{"answerId":1},{"answerId":2}]},)"
    R"({"questionId":5,"givenAnswerId":2,"answers":[{"answerId":1},{"answerId":2,"isCorrect":true}]}]})";
} // namespace

// The tests with a ResultsFixture drive the whole state against a scripted service; the others
// feed a ReviewCardModel directly and need neither a session nor an event loop.
class TestReviewScreen : public QObject {
    Q_OBJECT

private slots:
    void countsAndFilters() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results/5/review", 200, kReview);
        ResultDetail d;
        d.userTestId = 5;
        d.correct = 2;
        d.total = 5;
        ReviewScreenState state;
        // The detail comes before componentComplete(), in the order QML uses: initial properties
        // first, then completion, which starts the load and needs the result's id for its path.
        state.setDetail(QVariant::fromValue(d));
        state.componentComplete();
        QTRY_VERIFY(state.ready());
        // A second start once the review is there must not ask again; the list of requests below
        // still holds a single one.
        state.start();
        QCOMPARE(f.service.targets("GET"), QList<QByteArray>{"/api/results/5/review"});

        QCOMPARE(state.subtitle(), QStringLiteral("2 van de 5 goed"));
        // Questions 2, 3 and 4 count as wrong and 1 and 5 as right. Unanswered and "no known right
        // answer" both fall under wrong, so the two groups always add up to the total: 3 + 2 = 5.
        QCOMPARE(state.segments(), (QStringList{"Fout (3)", "Goed (2)", "Alle (5)"}));
        QCOMPARE(state.filter(), QStringLiteral("wrong"));
        QCOMPARE(numbers(*state.cards()), (QList<qint64>{2, 3, 4}));
        // Row 1 of the wrong ones is question 3. It is filtered as wrong, but its pill tells that
        // it was never answered.
        QCOMPARE(role(*state.cards(), 1, ReviewCardModel::PillLabelRole).toString(),
                 QStringLiteral("Niet beantwoord"));
        QCOMPARE(role(*state.cards(), 2, ReviewCardModel::PillLabelRole).toString(),
                 QStringLiteral("Fout"));

        // The index follows the order of the segments: 0 is wrong, 1 is right, 2 is all.
        state.setFilterIndex(1);
        QCOMPARE(state.filter(), QStringLiteral("right"));
        QCOMPARE(numbers(*state.cards()), (QList<qint64>{1, 5}));
        // Row 1 is now question 5, which has no `correctAnswerId`; the flag on option 2, the
        // chosen one, makes it right.
        QCOMPARE(role(*state.cards(), 1, ReviewCardModel::PillLabelRole).toString(),
                 QStringLiteral("Goed"));

        state.setFilter(QStringLiteral("all"));
        QCOMPARE(numbers(*state.cards()), (QList<qint64>{1, 2, 3, 4, 5}));
        // Counts stay the same whatever the filter.
        QCOMPARE(state.segments(), (QStringList{"Fout (3)", "Goed (2)", "Alle (5)"}));
    }

    // A fresh model filters on wrong answers, so two right ones leave no rows until the filter is
    // changed. The questions are still there, with their numbers 1 and 2.
    void everythingRightOpensOnAnEmptySelection() {
        ReviewCardModel model;
        model.setQuestions({question(1, 1), question(2, 2)});
        QCOMPARE(model.rowCount(), 0);
        model.setFilter(QStringLiteral("right"));
        QCOMPARE(numbers(model), (QList<qint64>{1, 2}));
    }

    void failedLoadRetries() {
        ResultsFixture f;
        f.signIn({1});
        // The status is 200, so this load fails on the body, which is no JSON, and gives the
        // message for an unexpected answer.
        f.service.on("GET", "/api/results/5/review", 200, "<html>kapot</html>");
        ResultDetail d;
        d.userTestId = 5;
        ReviewScreenState state;
        state.setDetail(QVariant::fromValue(d));
        state.componentComplete();
        QTRY_VERIFY(state.failed());
        QCOMPARE(state.errorText(),
                 QStringLiteral("Onverwacht antwoord van de server. Probeer het opnieuw."));
        // Scripting the same path again replaces the reply, so the retry gets a readable review.
        f.service.on("GET", "/api/results/5/review", 200, kReview);
        state.retry();
        QTRY_VERIFY(state.ready());
        QCOMPARE(state.allCount(), 5);
    }

    void answerMarks_data() {
        QTest::addColumn<Question>("question");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("pill");
        QTest::newRow("right") << question(2, 2) << "- cg -"
                               << "Goed";
        QTest::newRow("wrong") << question(3, 1) << "c - g"
                               << "Fout";
        // The right option is marked even though nothing was chosen.
        QTest::newRow("unanswered") << question(std::nullopt, 1) << "c - -"
                                    << "Niet beantwoord";
        QTest::newRow("no known right answer") << question(2, std::nullopt) << "- g -"
                                               << "Fout";
        // The question states no right answer; only the flag on the third option (index 2, id 3)
        // does, and it has to reach both the mark and the pill.
        Question flagged = question(3, std::nullopt);
        flagged.answers[2].isCorrect = true;
        QTest::newRow("right by the option flag") << flagged << "- - cg"
                                                  << "Goed";
    }
    void answerMarks() {
        QFETCH(Question, question);
        QFETCH(QString, marks);
        QFETCH(QString, pill);
        ReviewCardModel model;
        model.setQuestions({question});
        // Needed for the rows that are answered right: the default filter would hide them and row
        // 0 would not exist.
        model.setFilter(QStringLiteral("all"));
        // The `::` reaches the helper function, as the fetched column of the same name hides it
        // here.
        QCOMPARE(::marks(model, 0), marks);
        QCOMPARE(role(model, 0, ReviewCardModel::PillLabelRole).toString(), pill);
    }

    void lettersPastTen() {
        Question q = question(1, 1);
        q.answers.clear();
        for (qint64 id = 1; id <= 12; ++id)
            q.answers.append(answer(id));
        ReviewCardModel model;
        model.setQuestions({q});
        model.setFilter(QStringLiteral("all"));
        QStringList letters;
        for (const QVariant &v : role(model, 0, ReviewCardModel::AnswersRole).toList())
            letters.append(v.toMap().value("letter").toString());
        // Ten letters, then plain numbers from the eleventh option on: "A" to "J", "11", "12". The
        // joined text alone could be split otherwise, hence the separate look at index 10.
        QCOMPARE(letters.join(""), QStringLiteral("ABCDEFGHIJ1112"));
        QCOMPARE(letters.at(10), QStringLiteral("11"));
    }

    void blankFeedbackHasNoPanel_data() {
        QTest::addColumn<std::optional<QString>>("feedback");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << std::optional<QString>() << "";
        // Feedback of nothing but white space counts as none, while text is passed on with its
        // markup untouched.
        QTest::newRow("white space") << std::optional<QString>(" \n\t ") << "";
        QTest::newRow("text") << std::optional<QString>("<p>Omdat</p>") << "<p>Omdat</p>";
    }
    void blankFeedbackHasNoPanel() {
        QFETCH(std::optional<QString>, feedback);
        QFETCH(QString, shown);
        // Chosen 1 while 2 is right: a wrong answer passes the default filter, so row 0 exists
        // without setting one.
        Question q = question(1, 2);
        q.feedback = feedback;
        ReviewCardModel model;
        model.setQuestions({q});
        QCOMPARE(role(model, 0, ReviewCardModel::FeedbackRole).toString(), shown);
    }
};

QTEST_GUILESS_MAIN(TestReviewScreen)
#include "tst_review_screen.moc"
