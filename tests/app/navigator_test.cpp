// The stack's promise to whoever pushes a page: the push completes once the page leaves the
// stack, whether it is popped, replaced or cleared, and at the latest when the navigator goes.

#include "app/navigator.h"

#include <QtTest>

#include <qcorotask.h>

#include <vector>

namespace {
// Pages are named by URL here ("page:First"): the folder table knows only the program's own.

// Pushes a page and notes its name once the push has completed.
QCoro::Task<void> pushAndNote(Navigator &navigator, QString page, QStringList *left) {
    co_await navigator.push(page);
    left->append(page);
}

// Lets queued resumptions run.
void deliverQueuedCalls() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
} // namespace

class NavigatorTest : public QObject {
    Q_OBJECT

private slots:
    void pushCompletesWhenThePageLeaves_data();
    void pushCompletesWhenThePageLeaves();
    void closingReleasesEveryWaiter();
    void handleFollowsItsPage_data();
    void handleFollowsItsPage();
};

void NavigatorTest::pushCompletesWhenThePageLeaves_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("top");

    QTest::newRow("pop") << "pop" << QStringList{"page:Second"} << "page:First";
    QTest::newRow("replace") << "replace" << QStringList{"page:Second"} << "page:Third";
    // From the top down: each waiter sees the pages above its own already gone.
    QTest::newRow("clear") << "clear" << QStringList{"page:Second", "page:First"} << "";
}

void NavigatorTest::pushCompletesWhenThePageLeaves() {
    QFETCH(QString, action);
    QFETCH(QStringList, left);
    QFETCH(QString, top);

    QStringList noted;
    std::vector<QCoro::Task<void>> waiters;
    // Goes first: closing resumes the waiter still stacked, which notes its page.
    Navigator navigator(nullptr);
    waiters.push_back(pushAndNote(navigator, QStringLiteral("page:First"), &noted));
    waiters.push_back(pushAndNote(navigator, QStringLiteral("page:Second"), &noted));
    QCOMPARE(navigator.depth(), 3);

    if (action == u"pop")
        navigator.pop();
    else if (action == u"replace")
        navigator.replaceTop(QStringLiteral("page:Third"));
    else
        navigator.popToFirst();
    deliverQueuedCalls();

    QCOMPARE(noted, left);
    QCOMPARE(navigator.topPage(), top);
}

void NavigatorTest::closingReleasesEveryWaiter() {
    // The application closes right after a page was popped: no event loop runs any more, so
    // the navigator itself hands over the resumptions still waiting, for that page as well as
    // for the one still stacked.
    QStringList noted;
    std::vector<QCoro::Task<void>> waiters;
    auto navigator = std::make_unique<Navigator>(nullptr);
    waiters.push_back(pushAndNote(*navigator, QStringLiteral("page:First"), &noted));
    waiters.push_back(pushAndNote(*navigator, QStringLiteral("page:Second"), &noted));
    navigator->pop();
    QVERIFY(noted.isEmpty());

    navigator.reset();

    noted.sort();
    QCOMPARE(noted, (QStringList{"page:First", "page:Second"}));
}

void NavigatorTest::handleFollowsItsPage_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<bool>("secondShown");

    QTest::newRow("nothing") << "" << true << true;
    QTest::newRow("pop") << "pop" << true << false;
    QTest::newRow("replace") << "replace" << true << false;
    QTest::newRow("clear") << "clear" << false << false;
}

void NavigatorTest::handleFollowsItsPage() {
    QFETCH(QString, action);
    QFETCH(bool, firstShown);
    QFETCH(bool, secondShown);

    std::vector<QCoro::Task<void>> waiters;
    Navigator navigator(nullptr);
    // Each handle is taken as a page's state object takes it: while the stack view creates
    // the page.
    PageHandle created;
    QObject::connect(&navigator, &Navigator::pushRequested, &navigator,
                     [&] { created = Navigator::pageBeingCreated(); });
    QObject::connect(&navigator, &Navigator::replaceRequested, &navigator,
                     [&] { created = navigator.currentPage(); });
    waiters.push_back(navigator.push(QStringLiteral("page:First")));
    const PageHandle first = created;
    waiters.push_back(navigator.push(QStringLiteral("page:Second")));
    const PageHandle second = created;
    // Created outside a push (the root's page, a tab): the first screen, whatever is stacked.
    const PageHandle root = navigator.currentPage();

    if (action == u"pop")
        navigator.pop();
    else if (action == u"replace")
        navigator.replaceTop(QStringLiteral("page:Third"));
    else if (action == u"clear")
        navigator.popToFirst();

    // Known at once, before any waiter resumes: a page on its way out is no longer shown.
    QCOMPARE(first.isShown(), firstShown);
    QCOMPARE(second.isShown(), secondShown);
    // The first screen does not leave with the pages above it.
    QVERIFY(root.isShown());
    deliverQueuedCalls();
    QCOMPARE(second.isShown(), secondShown);
    if (action == u"replace")
        QVERIFY(created.isShown() && !second.isShown());
}

QTEST_GUILESS_MAIN(NavigatorTest)
#include "navigator_test.moc"
