// The scores tab's state: the history of every site requested at once and merged newest first,
// statistics over everything, the filter, the demo, and deletion after confirmation.

#include "results_fixture.h"

#include "screens/results/scores_tab.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Ids in the model's row order, so one comparison checks which rows are shown and how they are
// sorted.
QList<qint64> ids(const ScoreRowModel &rows) {
    QList<qint64> result;
    for (int row = 0; row < rows.rowCount(); ++row)
        result.append(rows.at(row).userTestId);
    return result;
}

// Values in tile order, which the tests expect to be the number of results, the mean percentage,
// and passed exams out of exams taken.
QStringList tileValues(const ScoresTabState &state) {
    QStringList result;
    for (const QVariant &tile : state.tiles())
        result.append(tile.toMap().value("value").toString());
    return result;
}

// Answers the next dialog with the given button and reports its text.
QString answerNextDialog(Dialogs &dialogs, int button) {
    // The spy sees only what is emitted after it is made, so the dialog must not have opened
    // before this helper is entered. If none opens before wait() times out, the helper answers
    // nothing and returns an empty string, and a comparison with the expected text then fails.
    QSignalSpy opened(&dialogs, &Dialogs::opened);
    if (!opened.wait())
        return {};
    // The signal carries the dialog's id first and a map with its title and text second. The id is
    // what ties the answer to this dialog.
    const int id = opened.first().at(0).toInt();
    const QString text = opened.first().at(1).toMap().value("title").toString() + '|' +
                         opened.first().at(1).toMap().value("text").toString();
    dialogs.answer(id, button);
    return text;
}

// Site 2's one result (5 March) falls between these two (1 and 9 March). Merged newest first that
// gives 2, 3, 1, which neither order of simply joining the two lists would give (1, 2, 3 or 3, 1,
// 2).
const QByteArray kSite1 = jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 50),
                                     summaryJson(2, "2024-03-09T10:00:00Z", "exam", 75, true)});
const QByteArray kSite2 = jsonArray({summaryJson(3, "2024-03-05T10:00:00+02:00", "exercise", 80)});
} // namespace

// Each test builds its own fixture and signs in before it makes the state, which takes no
// arguments but works on that session. Routes are scripted before componentComplete(), because
// that call starts the load and an unscripted route is answered with 404. No QML engine creates
// the state here, so the tests make that call themselves.
class TestScoresTab : public QObject {
    Q_OBJECT

private slots:
    void requestsEverySiteAtOnceAndMergesNewestFirst() {
        ResultsFixture f;
        // Three products on two sites: site 1 comes twice but must be asked once, so two requests
        // are expected below.
        f.signIn({1, 2, 1});
        f.service.on("GET", "/api/results?siteId=1", 200, kSite1);
        f.service.on("GET", "/api/results?siteId=2", 200, kSite2);
        // With both answers held back, a load that waited for one site before asking the next
        // would never send its second request, and the wait for two would time out.
        f.service.hold("GET", "/api/results?siteId=1");
        f.service.hold("GET", "/api/results?siteId=2");
        QSignalSpy received(&f.service, &ScriptedServer::requestReceived);
        ScoresTabState state;
        state.componentComplete();
        QVERIFY(state.loading());
        // Both sites are asked before either has answered.
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(f.service.targets("GET"),
                 (QList<QByteArray>{"/api/results?siteId=1", "/api/results?siteId=2"}));
        // Released in the reverse of the order asked, so rows placed in order of arrival would
        // start with result 3 and fail the comparison.
        f.service.release("GET", "/api/results?siteId=2");
        f.service.release("GET", "/api/results?siteId=1");
        QTRY_VERIFY(!state.loading());
        QVERIFY(!state.failed());
        QCOMPARE(ids(*state.rows()), (QList<qint64>{2, 3, 1}));
        // Starting again does not load again.
        state.start();
        QCOMPARE(f.service.targets("GET").size(), 2);
    }

    void newestFirstToTheMicrosecond_data() {
        QTest::addColumn<QByteArray>("site1");
        QTest::addColumn<QByteArray>("site2");
        QTest::addColumn<QList<qint64>>("order");
        const auto at = [](qint64 id, const char *date) {
            return summaryJson(id, QString::fromLatin1(date), "exercise", 50);
        };
        // QDateTime keeps milliseconds, and to the millisecond both dates are 10:00:00.000. A sort
        // on that alone sees a tie and may leave 1 before 2, so the digits beyond it have to
        // count.
        QTest::newRow("microseconds apart in one site")
            << jsonArray(
                   {at(1, "2024-03-01T10:00:00.000100Z"), at(2, "2024-03-01T10:00:00.000200Z")})
            << QByteArray("[]") << QList<qint64>{2, 1};
        // 12:00:00.000200+02:00 is 10:00:00.000200Z, 100 microseconds after the other result, so 2
        // comes first.
        QTest::newRow("microseconds apart across sites")
            << jsonArray({at(1, "2024-03-01T10:00:00.000100Z")})
            << jsonArray({at(2, "2024-03-01T12:00:00.000200+02:00")}) << QList<qint64>{2, 1};
        // Both are 10:00:00.000100Z once the offset is taken off. On such a tie the site asked
        // first stays first; comparing the local times 10:00 and 12:00 would wrongly put 2 on top.
        QTest::newRow("the same instant keeps the sites' order")
            << jsonArray({at(1, "2024-03-01T10:00:00.000100Z")})
            << jsonArray({at(2, "2024-03-01T12:00:00.000100+02:00")}) << QList<qint64>{1, 2};
    }
    void newestFirstToTheMicrosecond() {
        QFETCH(QByteArray, site1);
        QFETCH(QByteArray, site2);
        QFETCH(QList<qint64>, order);
        ResultsFixture f;
        f.signIn({1, 2});
        f.service.on("GET", "/api/results?siteId=1", 200, site1);
        f.service.on("GET", "/api/results?siteId=2", 200, site2);
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(ids(*state.rows()), order);
    }

    void oneFailingSiteFailsTheLoad() {
        ResultsFixture f;
        f.signIn({1, 2});
        f.service.on("GET", "/api/results?siteId=1", 200, kSite1);
        // The body holds neither a code nor a message, so the text expected below has to follow
        // from status 429. Site 1's good answer does not save the load: a partial history would
        // give wrong statistics.
        f.service.on("GET", "/api/results?siteId=2", 429, "{}");
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(state.failed());
        QCOMPARE(state.errorText(),
                 QStringLiteral("Te veel pogingen. Probeer het over een minuut opnieuw."));
        // Scripting the same route again replaces its answer, so the retry succeeds. It must clear
        // the failure and show site 1's rows once, although they were already fetched in the
        // failed load.
        f.service.on("GET", "/api/results?siteId=2", 200, kSite2);
        runTask(state._reload());
        QVERIFY(!state.failed());
        QCOMPARE(ids(*state.rows()), (QList<qint64>{2, 3, 1}));
    }

    void statistics_data() {
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<QStringList>("values");
        // With no results the mean is shown as 0% instead of dividing by zero.
        QTest::newRow("empty") << QByteArray("[]") << QStringList{"0", "0%", "0 / 0"};
        // The mean is 62.5, and the half rounds up to 63. The exercise counts in the mean but not
        // in the exam tile, which stays at 1 / 1.
        QTest::newRow("50 and 75 average to 63")
            << jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 50),
                          summaryJson(2, "2024-03-02T10:00:00Z", "exam", 75, true)})
            << QStringList{"2", "63%", "1 / 1"};
        // The passed "oral" result counts in the total and in the mean, (40 + 90 + 20) / 3 = 50,
        // but not among the exams: two taken, none passed.
        QTest::newRow("only failed exams and another type")
            << jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exam", 40),
                          summaryJson(2, "2024-03-02T10:00:00Z", "oral", 90, true),
                          summaryJson(3, "2024-03-03T10:00:00Z", "exam", 20)})
            << QStringList{"3", "50%", "0 / 2"};
        // The exact mean is 9.5; a sum in binary falls just short of it.
        QTest::newRow("a mean of exactly a half rounds up")
            << jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 7.1),
                          summaryJson(2, "2024-03-02T10:00:00Z", "exercise", 10.7),
                          summaryJson(3, "2024-03-03T10:00:00Z", "exercise", 10.7)})
            << QStringList{"3", "10%", "0 / 0"};
        // Newest first, the sum runs 7.1 + 10.7 + 10.7 = 28.499999999999996 in binary (the row
        // above sums 10.7 + 10.7 + 7.1, which happens to be exactly 28.5).
        QTest::newRow("a half just missed by the binary sum rounds up")
            << jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 10.7),
                          summaryJson(2, "2024-03-02T10:00:00Z", "exercise", 10.7),
                          summaryJson(3, "2024-03-03T10:00:00Z", "exercise", 7.1)})
            << QStringList{"3", "10%", "0 / 0"};
    }
    void statistics() {
        QFETCH(QByteArray, history);
        QFETCH(QStringList, values);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200, history);
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(tileValues(state), values);
        // The filter changes the rows, never the statistics.
        state.setFilter(QStringLiteral("exam"));
        QCOMPARE(tileValues(state), values);
    }

    void filter_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("all") << "all" << QList<qint64>{3, 2, 1};
        // Result 3 is of type "oral", which has no filter of its own; it is listed with the
        // exercises so that it does not vanish from both narrower filters.
        QTest::newRow("exercise takes every other type") << "exercise" << QList<qint64>{3, 1};
        QTest::newRow("exam") << "exam" << QList<qint64>{2};
    }
    void filter() {
        QFETCH(QString, key);
        QFETCH(QList<qint64>, shown);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200,
                     jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 50),
                                summaryJson(2, "2024-03-02T10:00:00Z", "exam", 75),
                                summaryJson(3, "2024-03-03T10:00:00Z", "oral", 60)}));
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        state.setFilter(key);
        QCOMPARE(ids(*state.rows()), shown);
        QCOMPARE(state.empty(), shown.isEmpty());
        // Result 3 is the newest, so it is row 0 under "all" and "exercise". Under "exam" row 0 is
        // the exam, hence the condition on the label check.
        const QModelIndex oral = state.rows()->index(0);
        if (key != QLatin1String("exam"))
            QCOMPARE(oral.data(ScoreRowModel::KindRole).toString(), QStringLiteral("Oefening"));
    }

    void onlyExercisesUnderTheExamFilterShowsTheEmptyCard() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200,
                     jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 50)}));
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        QVERIFY(!state.empty());
        // Index 2 is the exam filter. empty() follows the filtered rows, not the history: it turns
        // true here while the first tile still counts one result.
        state.setFilterIndex(2);
        QVERIFY(state.empty());
        QCOMPARE(tileValues(state).first(), QStringLiteral("1"));
    }

    void demoAsksNothing() {
        ResultsFixture f;
        // The demo account does have a product on site 1, so the absence of requests comes from
        // the demo check and not from a lack of sites.
        f.signIn({1}, true);
        ScoresTabState state;
        state.componentComplete();
        QVERIFY(state.isDemo());
        // An explicit reload is run to its end as well, so a request made by it would have been
        // recorded before the check below.
        runTask(state._reload());
        QVERIFY(!state.loading());
        QVERIFY(f.service.targets("GET").isEmpty());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<int>("button");
        // The number is the button's index, and -1 stands for closing the dialog without choosing.
        // Anything but 1 must leave the result alone.
        QTest::newRow("Annuleren") << 0;
        QTest::newRow("dismissed") << -1;
        QTest::newRow("Verwijderen") << 1;
    }
    void deleteAsksFirst() {
        QFETCH(int, button);
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200,
                     jsonArray({summaryJson(7, "2024-03-05T10:00:00Z", "exam", 62.5, false,
                                            "Rijbewijs B")}));
        f.service.on("DELETE", "/api/results/7", 204, "");
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        // From here on the service reports an empty history. The row therefore disappears only if
        // the list is loaded again after the deletion, and its staying put shows that a refusal
        // triggers no reload.
        f.service.on("GET", "/api/results?siteId=1", 200, "[]");

        QSignalSpy deletedRows(&state, &ScoresTabState::deleted);
        // The task is kept, not run to its end at once: it waits for the dialog's answer, which is
        // given below. Passing it straight to runTask() would wait for an answer that nobody
        // gives.
        auto deletion = state._delete(state.rows()->at(0), 0);
        QCOMPARE(answerNextDialog(f.dialogs, button),
                 QStringLiteral("Resultaat verwijderen?|Rijbewijs B\n5 mrt 2024 · 63%"));
        runTask(std::move(deletion));
        const bool deleted = button == 1;
        QCOMPARE(f.service.targets("DELETE").contains("/api/results/7"), deleted);
        QCOMPARE(state.rows()->rowCount() == 0, deleted);
        // The list, made anew, hears which row went (its focus goes to the row in its place).
        QCOMPARE(deletedRows.size(), deleted ? 1 : 0);
        // Without a deletion the spy is empty and constFirst() would have nothing to return. The
        // value is the row number that was passed to _delete().
        if (deleted)
            QCOMPARE(deletedRows.constFirst().constFirst().toInt(), 0);
    }

    void failedDeleteKeepsTheList() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200,
                     jsonArray({summaryJson(7, "2024-03-05T10:00:00Z", "exam", 80)}));
        // The answer has a code but no message, so the Dutch toast text is the app's own.
        f.service.on("DELETE", "/api/results/7", 404, R"({"code":"result_not_found"})");
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());

        QSignalSpy deletedRows(&state, &ScoresTabState::deleted);
        auto deletion = state._delete(state.rows()->at(0), 0);
        answerNextDialog(f.dialogs, 1);
        runTask(std::move(deletion));
        QCOMPARE(deletedRows.size(), 0);
        QCOMPARE(f.toasts.text(), QStringLiteral("Resultaat niet gevonden."));
        QCOMPARE(ids(*state.rows()), QList<qint64>{7});
        // Still the one request of the first load: a failed deletion does not fetch the history
        // again.
        QCOMPARE(f.service.targets("GET").size(), 1);
    }

    void rowOpensTheResultById() {
        ResultsFixture f;
        f.signIn({1});
        f.service.on("GET", "/api/results?siteId=1", 200, kSite1);
        ScoresTabState state;
        state.componentComplete();
        QTRY_VERIFY(!state.loading());
        state.openResult(1);
        QCOMPARE(f.navigator.topPage(), QStringLiteral("ResultScreen"));
        // Read as a 64-bit number because result ids are qint64; toInt() would lose ids above
        // 2^31.
        QCOMPARE(f.navigator.topProperties().value("userTestId").toLongLong(), 1);
    }
};

// These tests use the state without a scene, so a QCoreApplication is enough. A test that shows a
// window belongs in a file with QTEST_MAIN.
QTEST_GUILESS_MAIN(TestScoresTab)
#include "tst_scores_tab.moc"
