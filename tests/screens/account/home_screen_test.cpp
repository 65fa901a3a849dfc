// The home screen and its products tab against a scripted course service: greetings, the demo
// texts, the product cards and their grid, the tabs and signing out.

#include "account_fixture.h"

#include "screens/account/home_screen.h"
#include "screens/account/products_tab.h"

#include <nlohmann/json.hpp>

#include <optional>

using Json = nlohmann::ordered_json;

namespace {
// Every product shares site 1 and one end date, so cards differ only in id, name and whether an
// exam is offered.
Json product(qint64 id, const char *name, bool canDoExam) {
    return Json{{"productId", id},
                {"name", name},
                {"siteId", 1},
                {"siteName", "Solvinaro"},
                {"validUntil", "2026-03-05T12:00:00"},
                {"canDoExam", canDoExam}};
}

// Repeaters parent their items visually only, so the cards are found through the item tree.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found) {
    // Depth first, and a match is searched too, so nested items of the same name are all found.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            found << child;
        collect(child, name, found);
    }
}

QList<QQuickItem *> cardsOf(QQuickItem *root) {
    QList<QQuickItem *> cards;
    collect(root, QStringLiteral("productCard"), cards);
    // The item tree need not list the cards in product order. Sorting by cardIndex lets a test
    // take cards[1] as the card of the second product it scripted.
    std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->property("cardIndex").toInt() < b->property("cardIndex").toInt();
    });
    return cards;
}

// Scene coordinates make items with different parents comparable, such as buttons on two cards.
QRectF sceneRect(QQuickItem *item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
} // namespace

// Each test fills the scripted service first and then calls home(), because the products and user
// reach the session with the sign-in answer. After that it reads the page through object names and
// properties, or drives it through the page's state object.
class HomeScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void greeting_data();
    void greeting();
    void demoSession();
    void metaLine_data();
    void metaLine();
    void noProducts();
    void columnsByWidth_data();
    void columnsByWidth();
    void productWithoutExamHasOneFullWidthButton();
    void cardButtonsOpenTheSetup();
    void railOrBarKeepsTheTab();
    void choosingScoresTwiceMakesTwoTabs();
    void signOutDialog_data();
    void signOutDialog();

private:
    // Signs in (or starts the demo) and shows the home screen at the given width.
    QQuickItem *home(int width, bool demo = false);

    // One fixture per test, made in init() and dropped in cleanup(), so no session, store or
    // recorded request carries over.
    std::unique_ptr<AccountFixture> f;
};

void HomeScreenTest::init() {
    f = std::make_unique<AccountFixture>();
}

// Runs after a failed test as well. The fixture's destructor calls requestsSettled on the session
// while the scripted server, a member, still exists.
void HomeScreenTest::cleanup() {
    f.reset();
}

// The sign-in has finished before the page is created, so the page starts with the products
// already there. Returns null when the page does not load or its window is not exposed, which is
// why callers verify the result.
QQuickItem *HomeScreenTest::home(int width, bool demo) {
    f->start();
    if (demo)
        runTask(f->session->startDemo());
    else
        runTask(f->session->login(f->service.email, f->service.password));
    return f->show(QStringLiteral("HomeScreen"), width);
}

void HomeScreenTest::greeting_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("greeting");

    // The spaces around the name must be trimmed: " Anne " greets as "Hoi Anne", and the alias is
    // ignored while there is a first name.
    QTest::newRow("first name") << QByteArray(R"({"userId":1,"firstName":" Anne ","alias":"An"})")
                                << "Hoi Anne";
    // A first name of only spaces counts as missing, and the alias then goes before the name,
    // giving "Annie" and not "Jansen".
    QTest::newRow("alias when first name blank")
        << QByteArray(R"({"userId":1,"firstName":"  ","alias":"Annie","name":"Jansen"})")
        << "Hoi Annie";
    // With every name blank the title drops the "Hoi" altogether.
    QTest::newRow("no names") << QByteArray(R"({"userId":1,"firstName":"","name":" "})")
                              << "Oefenen";
}

void HomeScreenTest::greeting() {
    QFETCH(QByteArray, user);
    QFETCH(QString, greeting);

    f->service.user = Json::parse(user.toStdString());
    QVERIFY(home(1200));
    QCOMPARE(f->find("greeting")->property("text").toString(), greeting);
    QCOMPARE(f->find("heroSubtitle")->property("text").toString(),
             QStringLiteral("Kies een product om te oefenen of een proefexamen te doen."));
    QVERIFY(!f->find("demoBanner")->isVisible());
    // At 1200 wide the sign-out button is the rail's; the demo test below is narrow and looks at
    // the bar's instead.
    QCOMPARE(f->find("railSignOut")->property("tooltip").toString(), QStringLiteral("Uitloggen"));
}

void HomeScreenTest::demoSession() {
    // No products are scripted here: the demo texts depend on the session being a demo, not on
    // what it offers.
    QVERIFY(home(400, true));
    QCOMPARE(f->find("greeting")->property("text").toString(), QStringLiteral("Demo"));
    QCOMPARE(f->find("heroSubtitle")->property("text").toString(),
             QStringLiteral("Probeer een paar voorbeeldvragen. In de demo kun je alleen oefenen."));
    auto *banner = f->find("demoBanner");
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->property("text").toString(),
             QStringLiteral("Dit is de demo. Wil je alle vragen, proefexamens en je scores "
                            "bewaren? Bestel Solvinaro en log daarna in met je account."));
    auto *order = f->find("demoOrderButton");
    QCOMPARE(order->property("label").toString(), QStringLiteral("Bestel Solvinaro"));
    QVERIFY(order->property("filled").toBool());
    QCOMPARE(f->find("barSignOut")->property("tooltip").toString(), QStringLiteral("Demo stoppen"));
}

void HomeScreenTest::metaLine_data() {
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QStringList>("meta");

    QTest::newRow("site and date")
        << QByteArray(R"({"productId":1,"siteId":1,"siteName":"Solvinaro",)"
                      R"("validUntil":"2024-03-05T10:00:00"})")
        << QStringList{"Solvinaro", "geldig t/m 5 mrt 2024"};
    QTest::newRow("no date") << QByteArray(R"({"productId":1,"siteId":1,"siteName":"Solvinaro"})")
                             << QStringList{"Solvinaro"};
    // An hour before midnight on the last day of the year: a shift of one hour forward would show
    // 1 January 2024, so the day must be taken as sent.
    QTest::newRow("no site")
        << QByteArray(R"({"productId":1,"siteId":1,"validUntil":"2023-12-31T23:00:00"})")
        << QStringList{"geldig t/m 31 dec 2023"};
    // Missing parts leave no empty strings behind, so the list itself is empty.
    QTest::newRow("neither") << QByteArray(R"({"productId":1,"siteId":1})") << QStringList{};
}

void HomeScreenTest::metaLine() {
    QFETCH(QByteArray, product);
    QFETCH(QStringList, meta);

    f->service.products = Json::array({Json::parse(product.toStdString())});
    f->start();
    runTask(f->session->login(f->service.email, f->service.password));
    // No page is shown; the state object alone is enough for the text. It is made after the
    // sign-in, so that products() has the one entry that first() needs.
    ProductsTabState state;
    QCOMPARE(state.products().first().toMap().value("meta").toStringList(), meta);
}

void HomeScreenTest::noProducts() {
    // The service's product list is empty by default, so nothing has to be scripted.
    QVERIFY(home(1200));
    QVERIFY(f->find("noProducts")->isVisible());
    QVERIFY(!f->find("productGrid")->isVisible());
    QVERIFY(cardsOf(f->view->rootObject()).isEmpty());
}

void HomeScreenTest::columnsByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");

    // The two widths lie on either side of the switch: two columns begin at exactly 1000.
    QTest::newRow("999") << 999 << 1;
    QTest::newRow("1000") << 1000 << 2;
}

void HomeScreenTest::columnsByWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);

    // The first name is long enough to wrap, so the first card is the tallest of its row.
    f->service.products = Json::array(
        {product(1,
                 "Een heel lange productnaam die op een smalle kaart over meerdere regels "
                 "doorloopt en zo de kaart hoger maakt dan zijn buurman",
                 true),
         product(2, "Kort", false), product(3, "Derde", true)});
    QVERIFY(home(width));
    const QList<QQuickItem *> cards = cardsOf(f->view->rootObject());
    // Stops the test here if a card is missing, before the indexing below.
    QCOMPARE(cards.size(), 3);
    const QRectF a = sceneRect(cards[0]), b = sceneRect(cards[1]), c = sceneRect(cards[2]);

    if (columns == 1) {
        QCOMPARE(b.x(), a.x());
        QCOMPARE(c.x(), a.x());
        QVERIFY(b.top() >= a.bottom());
        QVERIFY(c.top() >= b.bottom());
        QCOMPARE(b.width(), a.width());
        QVERIFY(!cards[0]->property("multiColumn").toBool());
    } else {
        // Two columns put a and b side by side in the first row and c alone in the second.
        QCOMPARE(b.y(), a.y());
        QVERIFY(b.x() >= a.right());
        // The short name would need less room, so equal heights show that a card is stretched to
        // the tallest of its row.
        QCOMPARE(b.height(), a.height());
        QCOMPARE(b.width(), a.width());
        // The last row keeps an empty right column.
        QCOMPARE(c.x(), a.x());
        QCOMPARE(c.width(), a.width());
        QVERIFY(c.top() >= a.bottom());
        QVERIFY(cards[0]->property("multiColumn").toBool());
        // The shorter card's buttons sit at its bottom, level with its neighbour's.
        QCOMPARE(sceneRect(cards[1]->findChild<QQuickItem *>("exerciseButton")).bottom(),
                 sceneRect(cards[0]->findChild<QQuickItem *>("exerciseButton")).bottom());
    }
}

void HomeScreenTest::productWithoutExamHasOneFullWidthButton() {
    f->service.products =
        Json::array({product(1, "Met examen", true), product(2, "Zonder examen", false)});
    // Below 1000 the cards stand under each other in one column, so the left and right edges of
    // the two cards can be compared directly.
    QVERIFY(home(800));
    const QList<QQuickItem *> cards = cardsOf(f->view->rootObject());

    auto *exercise = cards[0]->findChild<QQuickItem *>("exerciseButton");
    auto *exam = cards[0]->findChild<QQuickItem *>("examButton");
    QVERIFY(exam->isVisible());
    QCOMPARE(exercise->width(), exam->width());
    QCOMPARE(exercise->property("text").toString(), QStringLiteral("Oefenen"));
    QCOMPARE(exam->property("text").toString(), QStringLiteral("Examen"));

    auto *alone = cards[1]->findChild<QQuickItem *>("exerciseButton");
    QVERIFY(!cards[1]->findChild<QQuickItem *>("examButton")->isVisible());
    // The lone button starts where the other card's exercise button starts and ends where its exam
    // button ends, so it covers both places and the gap between them.
    QCOMPARE(sceneRect(alone).left(), sceneRect(exercise).left());
    QCOMPARE(sceneRect(alone).right(), sceneRect(exam).right());
}

void HomeScreenTest::cardButtonsOpenTheSetup() {
    f->service.products = Json::array({product(41, "Eerste", true), product(42, "Tweede", true)});
    QVERIFY(home(1200));
    const QList<QQuickItem *> cards = cardsOf(f->view->rootObject());

    // Emits the button's signal directly, so the outcome does not depend on where the button lies
    // in the window.
    QMetaObject::invokeMethod(cards[1]->findChild<QQuickItem *>("examButton"), "clicked");
    QCOMPARE(f->navigator.topPage(), QStringLiteral("SetupScreen"));
    // The ids differ from the card positions: 42 can only come from the second product itself, not
    // from an index.
    QCOMPARE(f->navigator.topProperties().value("product").value<Product>().productId, 42);
    QCOMPARE(f->navigator.topProperties().value("openAsExam").toBool(), true);
    // Takes the setup page off again, so that the checks below read the page opened by the second
    // click.
    f->navigator.pop();

    QMetaObject::invokeMethod(cards[0]->findChild<QQuickItem *>("exerciseButton"), "clicked");
    QCOMPARE(f->navigator.topProperties().value("product").value<Product>().productId, 41);
    QCOMPARE(f->navigator.topProperties().value("openAsExam").toBool(), false);
}

void HomeScreenTest::railOrBarKeepsTheTab() {
    // 700 is the narrowest width with the rail; one pixel less, further down, gives the bar.
    QVERIFY(home(700));
    auto *state = f->view->rootObject()->findChild<HomeScreenState *>();
    QVERIFY(f->find("navRail")->isVisible());
    QVERIFY(!f->find("navBar")->isVisible());
    state->choose(1);

    f->view->resize(699, 900);
    // The resize reaches the page through window events, so the switch is waited for.
    QTRY_VERIFY(f->find("navBar")->isVisible());
    QVERIFY(!f->find("navRail")->isVisible());
    QVERIFY(f->find("barSignOut")->isVisible());
    // The chosen tab lives in the state object, which outlasts the swap, and the newly shown bar
    // has to take its index from there.
    QCOMPARE(state->tab(), 1);
    QCOMPARE(f->find("navBar")->property("currentIndex").toInt(), 1);
}

void HomeScreenTest::choosingScoresTwiceMakesTwoTabs() {
    // Eight cards fill four rows at this width, giving the products tab content to scroll.
    for (qint64 id = 1; id <= 8; ++id)
        f->service.products.push_back(product(id, "Cursus", true));
    QVERIFY(home(1200, false));
    auto *state = f->view->rootObject()->findChild<HomeScreenState *>();
    auto *loader = f->find("scoresLoader");
    auto *products = f->find("productsTab");
    products->setProperty("contentY", 150);
    // The scores tab is not created until it is first chosen, so the loader is still empty.
    QVERIFY(!loader->property("item").value<QObject *>());

    // Each scores tab asks for the history of the account's site as it is created.
    const auto historyLoads = [this] {
        // Counts by prefix, so that a query string after the path does not matter.
        qsizetype loads = 0;
        for (const RecordedRequest &request : f->service.server.requests())
            loads += request.target.startsWith("/api/results") ? 1 : 0;
        return loads;
    };

    state->choose(1);
    // A QPointer turns null once the tab is destroyed, which the wait below relies on; a plain
    // pointer would be left dangling.
    QPointer<QObject> first = loader->property("item").value<QObject *>();
    QVERIFY(first);
    QCOMPARE(state->tab(), 1);
    QTRY_VERIFY(historyLoads() >= 1);
    // Taken once the first tab's request has arrived, so a higher count later means that the
    // second tab sent its own.
    const qsizetype afterFirst = historyLoads();

    state->choose(1);
    QObject *second = loader->property("item").value<QObject *>();
    QVERIFY(second);
    QVERIFY(second != first.data());
    // The old tab may be destroyed only when control returns to the event loop, hence the wait.
    QTRY_VERIFY(first.isNull());
    QTRY_VERIFY(historyLoads() > afterFirst);

    // Back to the products, where the scroll position was kept.
    state->choose(0);
    // Going to the products neither drops nor rebuilds the scores tab; only choosing the scores
    // does.
    QCOMPARE(loader->property("item").value<QObject *>(), second);
    QCOMPARE(products->property("contentY").toReal(), 150.0);
}

void HomeScreenTest::signOutDialog_data() {
    QTest::addColumn<bool>("demo");
    // The index of the button pressed: 0 is "Annuleren" and 1 confirms. With -1 no button is
    // pressed and the dialogs are closed instead.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("signedOut");
    // Signed out and in again while the question is open: the page that asked has left.
    QTest::addColumn<bool>("signedInAgain");

    QTest::newRow("account, cancel") << false << 0 << false << false;
    QTest::newRow("account, dismissed") << false << -1 << false << false;
    QTest::newRow("account, confirm") << false << 1 << true << false;
    QTest::newRow("demo, dismissed") << true << -1 << false << false;
    QTest::newRow("demo, confirm") << true << 1 << true << false;
    QTest::newRow("account, confirm after signing in again") << false << 1 << false << true;
}

void HomeScreenTest::signOutDialog() {
    QFETCH(bool, demo);
    QFETCH(int, answer);
    QFETCH(bool, signedOut);
    QFETCH(bool, signedInAgain);

    QVERIFY(home(1200, demo));
    // Listens before the question is asked, so its opening cannot be missed.
    QSignalSpy opened(&f->dialogs, &Dialogs::opened);
    // Awaited where the row needs to know that the sign-out has run its course.
    std::optional<QCoro::Task<void>> logout;
    // Calling _logout() directly gives a task to wait for, which a click on the button does not.
    // The task starts at once and then stays suspended on the question.
    if (signedInAgain)
        logout = f->view->rootObject()->findChild<HomeScreenState *>()->_logout();
    else
        QMetaObject::invokeMethod(f->find("railSignOut"), "clicked");
    QTRY_COMPARE(opened.size(), 1);
    // The signal carries the dialog's id first, used below to answer it, and its contents second.
    const QVariantMap dialog = opened.first().at(1).toMap();
    QCOMPARE(dialog.value("title").toString(), demo ? "Demo stoppen?" : "Uitloggen?");
    QCOMPARE(dialog.value("text").toString(),
             demo ? "Je gaat terug naar het inlogscherm." : "Je moet daarna opnieuw inloggen.");
    QCOMPARE(dialog.value("buttons").toStringList(),
             (QStringList{"Annuleren", demo ? "Stoppen" : "Uitloggen"}));
    // Asking alone must not end the session.
    QVERIFY(f->session->signedIn());

    // Remembered so that the cancelled rows can show that the stored token was left alone.
    const QString token = f->store->value(QStringLiteral("vt_token")).value_or(QString());
    QVERIFY(!token.isEmpty());
    if (signedInAgain) {
        // Both sign-ins receive the same "account-token" from the service, so comparing tokens
        // could not tell them apart; the checks at the end look at whether the session is still
        // signed in.
        runTask(f->session->logout());
        runTask(f->session->login(f->service.email, f->service.password));
        QVERIFY(f->session->signedIn());
    }
    if (answer < 0)
        f->dialogs.closeAll();
    else
        f->dialogs.answer(opened.first().at(0).toInt(), answer);
    // Lets the old question's task run to its end, so a sign-out it might still cause would have
    // happened before the checks.
    if (logout)
        runTask(std::move(*logout));

    if (signedOut) {
        // The click left no task to await, so the end of the sign-out is polled for.
        QTRY_VERIFY(!f->session->signedIn());
        QVERIFY(!f->store->contains(QStringLiteral("vt_token")));
    } else if (signedInAgain) {
        // The answer of a question asked before belongs to nobody now: the new sign-in stays.
        QVERIFY(f->session->signedIn());
        QVERIFY(f->store->contains(QStringLiteral("vt_token")));
    } else {
        QVERIFY(f->session->signedIn());
        QCOMPARE(f->session->isDemo(), demo);
        QCOMPARE(f->store->value(QStringLiteral("vt_token")).value_or(QString()), token);
        // An account sign-in stores the e-mail address and a demo does not, so a dismissed
        // question must leave it present for the one and absent for the other.
        QCOMPARE(f->store->contains(QStringLiteral("vt_email")), !demo);
    }
}

QTEST_MAIN(HomeScreenTest)
#include "home_screen_test.moc"
