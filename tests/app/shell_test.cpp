// The application as start-up builds it, in a real Qt Quick scene on the offscreen platform,
// with a real session against a course service on loopback.

#include "fake_course_service.h"
#include "quiz_fixtures.h"
#include "requests_settled.h"
#include "run_task.h"
#include "window_checks.h"

#include "app/app_shell.h"
#include "app/toasts.h"
#include "screens/account/products_tab.h"
#include "screens/results/scores_tab.h"
#include "state/secure_store.h"
#include "theme.h"
#include "widgets/brand_info.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <private/qquickimagebase_p_p.h>
#include <private/qquickpixmapcache_p.h>

#include <qcorotask.h>

#include <algorithm>
#include <vector>

namespace {
const QString kPage = QStringLiteral("qrc:/shell_test/StackedPage.qml");

bool isLoginPage(const QString &file) {
    return file == QLatin1String("LoginScreen.qml");
}

bool isHomePage(const QString &file) {
    return file == QLatin1String("HomeScreen.qml");
}

// The names of the files mapped into this process: its libraries, and the font files it reads.
QStringList mappedFileNames() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (const qsizetype path = line.indexOf('/'); path >= 0)
            names.append(QFileInfo(QString::fromLocal8Bit(line.mid(path))).fileName());
    }
    names.removeDuplicates();
    return names;
}
} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // First: a page opened by a later test may load what the start must not.
    void startLoadsNoLibraryNeededOnlyLater_data();
    void startLoadsNoLibraryNeededOnlyLater();
    void signOutFromDeepStackEndsOnLogin_data();
    void signOutFromDeepStackEndsOnLogin();
    void signInPageTakesTheKeyboard();
    void storeAnsweringWhileTheWindowLoadsSkipsTheSplash();
    void loginPageIsLaidOutForTheWindowOnly();
    void loginPageDrawsWithTheStartFonts();
    void loginPageReadsNoInstalledCopyOfItsFaces();
    void escapeDismissesDialogAsNo();
    void textSizeKeys_data();
    void textSizeKeys();
    void backActionLeavesQuizThroughItsGuard_data();
    void backActionLeavesQuizThroughItsGuard();
    void escapeClosesQuizOverlaysOnly_data();
    void escapeClosesQuizOverlaysOnly();
    void bankRoundIsTitledAsSuch();
    void toastFloatsAboveThePageBar_data();
    void toastFloatsAboveThePageBar();
    void scoreTilesShareTheirRow_data();
    void scoreTilesShareTheirRow();

private:
    int depth() const { return m_stack->property("depth").toInt(); }
    QString rootPage() const { return m_rootPage->property("source").toUrl().fileName(); }
    QQuickItem *shown(const char *objectName) const {
        return m_rootPage->findChild<QQuickItem *>(QLatin1String(objectName));
    }
    void type(const QString &text) {
        for (const QChar character : text)
            QTest::keyClick(m_window, character.toLatin1());
    }
    QCoro::Task<void> push(QString label);
    // Stacks an exam of three questions as the setup screen does; its state once shown.
    QObject *pushQuiz(std::vector<QCoro::Task<void>> &stacked);

    FakeCourseService m_service;
    std::unique_ptr<AppShell> m_shell;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_stack = nullptr;
    QQuickItem *m_rootPage = nullptr;
    MemorySecureStore *m_store = nullptr;
};

void ShellTest::init() {
    // The program prints nothing in a normal run: no QML warning, no debug output.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    auto store = std::make_unique<MemorySecureStore>();
    m_store = store.get();
    m_shell = std::make_unique<AppShell>(std::move(store), m_service.origin());
    QVERIFY(m_shell->start());
    m_window = m_shell->window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_stack = m_window->findChild<QQuickItem *>(QStringLiteral("stack"));
    m_rootPage = m_window->findChild<QQuickItem *>(QStringLiteral("rootPage"));
    QVERIFY(m_stack && m_rootPage);
    // Nothing stored: the session settles on the login page.
    QTRY_VERIFY(!m_shell->session().loading());
    QTRY_VERIFY(isLoginPage(rootPage()));
}

void ShellTest::cleanup() {
    if (m_shell)
        requestsSettled(m_shell->session());
    m_shell.reset();
    // The account has no products unless a test gives it some.
    m_service.products = nlohmann::ordered_json::array();
    m_service.answers.clear();
}

QCoro::Task<void> ShellTest::push(QString label) {
    const QVariantMap properties{{QStringLiteral("label"), label}};
    co_await Navigator::instance()->push(kPage, properties);
}

void ShellTest::signOutFromDeepStackEndsOnLogin_data() {
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("refusing"); // the secure store refuses every deletion
    QTest::newRow("three pages") << false << false;
    QTest::newRow("three pages and a dialog") << true << false;
    QTest::newRow("store refuses the deletions") << false << true;
}

void ShellTest::signOutFromDeepStackEndsOnLogin() {
    QFETCH(bool, dialogOpen);
    QFETCH(bool, refusing);
    runTask(m_shell->session().login(m_service.email, m_service.password));
    QTRY_VERIFY(isHomePage(rootPage()));
    // As the home page's state takes it: what the home page started must stop with it.
    const PageHandle home = Navigator::instance()->currentPage();

    std::vector<QCoro::Task<void>> stacked;
    stacked.push_back(push(QStringLiteral("Een")));
    stacked.push_back(push(QStringLiteral("Twee")));
    stacked.push_back(push(QStringLiteral("Drie")));
    QTRY_COMPARE(depth(), 4);
    std::optional<QCoro::Task<int>> dialog;
    if (dialogOpen) {
        dialog = Dialogs::instance()->show(QStringLiteral("Vraag"), QStringLiteral("Nog open?"),
                                           {QStringLiteral("Nee"), QStringLiteral("Ja")});
        QTRY_VERIFY(
            m_window->findChild<QObject *>(QStringLiteral("dialog")) &&
            m_window->findChild<QObject *>(QStringLiteral("dialog"))->property("opened").toBool());
    }
    m_store->setRefusingRemovals(refusing);

    runTask(m_shell->session().logout());

    // No dialog stays over the login page; a dismissed one answers as dismissed.
    QCOMPARE(Dialogs::instance()->openCount(), 0);
    if (dialog) {
        QTRY_VERIFY(dialog->isReady());
        QCOMPARE(QCoro::waitFor(*dialog), -1);
    }
    // Deletions the store refused are owed, and the student is told they are still there.
    QCOMPARE(Toasts::instance()->visible(), refusing);
    if (refusing)
        QCOMPARE(
            Toasts::instance()->text(),
            QStringLiteral("Je inloggegevens konden niet van dit apparaat worden verwijderd."));

    QTRY_COMPARE(depth(), 1);
    QCOMPARE(Navigator::instance()->depth(), 1);
    // Every waiter is released (the signal that releases one arrives through the event loop).
    QTRY_VERIFY(std::all_of(stacked.begin(), stacked.end(),
                            [](const QCoro::Task<void> &task) { return task.isReady(); }));
    QCOMPARE(m_stack->property("currentItem").value<QQuickItem *>(), m_rootPage->parentItem());
    QTRY_VERIFY(isLoginPage(rootPage()));
    auto *shown = m_rootPage->property("item").value<QQuickItem *>();
    QVERIFY(shown && shown->isVisible());
    QVERIFY(!home.isShown());
    QVERIFY(Navigator::instance()->currentPage().isShown());
}

void ShellTest::signInPageTakesTheKeyboard() {
    // Without a click: the typing lands in the e-mail field, Enter moves on and signs in.
    QTRY_VERIFY(shown("emailField") && shown("emailField")->hasActiveFocus());
    type(m_service.email);
    QCOMPARE(shown("emailField")->property("text").toString(), m_service.email);
    QTest::keyClick(m_window, Qt::Key_Return);
    type(m_service.password);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(isHomePage(rootPage()));

    // Back on the sign-in page after signing out, the keyboard is in the e-mail field again.
    runTask(m_shell->session().logout());
    QTRY_VERIFY(isLoginPage(rootPage()));
    QTRY_VERIFY(shown("emailField") && shown("emailField")->hasActiveFocus());
    type(QStringLiteral("b@c"));
    QCOMPARE(shown("emailField")->property("text").toString(), QStringLiteral("b@c"));
}

// The platform's store answers through the event loop. Answers that come while the window's QML
// is being compiled are there when the window is made: its first page is the login page, not the
// splash.
void ShellTest::storeAnsweringWhileTheWindowLoadsSkipsTheSplash() {
    requestsSettled(m_shell->session());
    m_shell.reset();
    auto store = std::make_unique<MemorySecureStore>();
    store->hold();
    MemorySecureStore *held = store.get();
    m_store = held;
    m_shell = std::make_unique<AppShell>(std::move(store), m_service.origin());
    // Posted before the start: the first turn of the event loop delivers it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [held] { held->release(); }, Qt::QueuedConnection);
    QVERIFY(m_shell->start());
    QCOMPARE(held->waiting(), 0);
    QVERIFY(!m_shell->session().loading());
    m_rootPage = m_shell->window()->findChild<QQuickItem *>(QStringLiteral("rootPage"));
    QVERIFY(m_rootPage);
    QVERIFY2(isLoginPage(rootPage()), qPrintable(rootPage()));
}

// The window and the login page are built on the control templates and Qt Quick alone: a control
// style (its plugins and its types) costs the start about 6 ms, the controls' implementation
// module (the tinted icon image) about 3 ms. A module's plugin and library are loaded when it is
// first imported and stay loaded.
void ShellTest::startLoadsNoLibraryNeededOnlyLater_data() {
    QTest::addColumn<QString>("name");
    // The controls' modules: the scores tab's row menu is the only styled control.
    QTest::newRow("controls") << QStringLiteral("quickcontrols2");
    // OpenSSL's: nothing is decrypted before sign-in.
    QTest::newRow("libcrypto") << QStringLiteral("libcrypto");
}

void ShellTest::startLoadsNoLibraryNeededOnlyLater() {
    QFETCH(QString, name);
    const QStringList mapped = mappedFileNames();
    QVERIFY(!mapped.isEmpty());
    QStringList found;
    for (const QString &file : mapped) {
        if (file.contains(name, Qt::CaseInsensitive))
            found.append(file);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String(", "))));
}

// The login page is made in the window, at the window's size. Made outside it, the page was laid
// out for a window of no width first, its brand panel compact and the logo decoded at the compact
// height, and then laid out again for the window. A decoded picture stays in the pixmap cache a
// while after its last use.
void ShellTest::loginPageIsLaidOutForTheWindowOnly() {
    auto *panel = m_rootPage->findChild<QQuickItem *>(QStringLiteral("brandPanel"));
    QVERIFY(panel);
    QVERIFY(!panel->property("compact").toBool());
    QQuickItem *logo = nullptr;
    for (QQuickItem *item : panel->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickImage") &&
            item->property("source").toUrl() == BrandInfo::logoSource())
            logo = item;
    }
    QVERIFY(logo);
    const auto *image = static_cast<QQuickImageBasePrivate *>(QQuickItemPrivate::get(logo));
    const QSize shown = image->sourcesize * image->devicePixelRatio;
    const auto decodedAt = [&](const QSize &size) {
        return QQuickPixmap::isCached(BrandInfo::logoSource(), QRect(), size, 0,
                                      image->providerOptions);
    };
    QVERIFY(decodedAt(shown));
    const int compactHeight = 26;
    QVERIFY(!decodedAt(QSize(shown.width(), qCeil(compactHeight * image->devicePixelRatio))));
}

// The faces are added on a thread of their own while the window's QML compiles, and the fonts
// the first page draws with are loaded before it is made. Every text of the first page is drawn
// in them: none in a face the font database fell back to, none in a size or weight the start did
// not load.
void ShellTest::loginPageDrawsWithTheStartFonts() {
    auto *page = m_rootPage->property("item").value<QQuickItem *>();
    QVERIFY(page);
    const QStringList packaged{Theme::bodyFamily(), Theme::displayFamily()};
    const QList<QFont> loaded = startFonts();
    QSet<QString> drawnWith;
    for (QObject *item : page->findChildren<QObject *>()) {
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextInput"))
            continue;
        const QFont font = item->property("font").value<QFont>();
        const QString text = item->property("text").toString();
        const QString family = QFontInfo(font).family();
        QVERIFY2(packaged.contains(family),
                 qPrintable(QStringLiteral("%1 is drawn in %2").arg(text, family)));
        drawnWith.insert(family);
        const bool startFont =
            std::any_of(loaded.begin(), loaded.end(), [&font](const QFont &start) {
                return start.family() == font.family() && start.pixelSize() == font.pixelSize() &&
                       start.weight() == font.weight();
            });
        QVERIFY2(startFont,
                 qPrintable(
                     QStringLiteral("%1 is drawn at %2 px, weight %3, which the start did not load")
                         .arg(text)
                         .arg(font.pixelSize())
                         .arg(font.weight())));
    }
    QCOMPARE(drawnWith, QSet<QString>(packaged.begin(), packaged.end()));
}

void ShellTest::loginPageReadsNoInstalledCopyOfItsFaces() {
    // The packaged faces are the program's resources, not files: a font file of their families
    // mapped into the process is an installed copy that the page draws with instead. (A machine
    // without such a copy passes this trivially; the build machines have Debian's Inter.)
    const QStringList mapped = mappedFileNames();
    QVERIFY(!mapped.isEmpty());
    QStringList installed;
    for (const QString &file : mapped) {
        for (const QString &family : {Theme::bodyFamily(), Theme::displayFamily()}) {
            if (file.startsWith(QString(family).remove(QLatin1Char(' '))))
                installed.append(file);
        }
    }
    QVERIFY2(installed.isEmpty(), qPrintable(installed.join(QLatin1String(", "))));
}

void ShellTest::escapeDismissesDialogAsNo() {
    auto stacked = push(QStringLiteral("Een"));
    QTRY_COMPARE(depth(), 2);

    auto answer = Dialogs::instance()->confirm(
        QStringLiteral("Stoppen?"), QStringLiteral("Je antwoorden gaan verloren."),
        QStringLiteral("Nee"), QStringLiteral("Ja"), Dialogs::Tone::Danger);
    QObject *popup = nullptr;
    QTRY_VERIFY((popup = m_window->findChild<QObject *>(QStringLiteral("dialog"))) &&
                popup->property("opened").toBool());

    QTest::keyClick(m_window, Qt::Key_Escape);

    QTRY_VERIFY(answer.isReady());
    QCOMPARE(runTask(std::move(answer)), false);
    QCOMPARE(Dialogs::instance()->openCount(), 0);
    // The Escape closed the dialog only; the page below it stays.
    QCOMPARE(depth(), 2);
    QVERIFY(!stacked.isReady());

    // Without a dialog, Escape is the window's back action.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    QVERIFY(stacked.isReady());
}

void ShellTest::textSizeKeys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+= one step up") << 100 << (Qt::ControlModifier | Qt::Key_Equal) << 110;
    QTest::newRow("Ctrl++ one step up") << 125 << (Qt::ControlModifier | Qt::Key_Plus) << 150;
    QTest::newRow("no step above 200") << 200 << (Qt::ControlModifier | Qt::Key_Equal) << 200;
    QTest::newRow("Ctrl+- one step down") << 175 << (Qt::ControlModifier | Qt::Key_Minus) << 150;
    QTest::newRow("no step below 100") << 100 << (Qt::ControlModifier | Qt::Key_Minus) << 100;
    QTest::newRow("Ctrl+0 back to 100") << 200 << (Qt::ControlModifier | Qt::Key_0) << 100;
}

void ShellTest::textSizeKeys() {
    QFETCH(int, from);
    QFETCH(QKeyCombination, keys);
    QFETCH(int, to);
    Theme::instance().setTextSize(from);
    QTest::keyClick(m_window, keys.key(), keys.keyboardModifiers());
    QCOMPARE(Theme::textSize(), to);
    // The new size is named, also when it stayed.
    QCOMPARE(Toasts::instance()->text(), QStringLiteral("Tekstgrootte %1%").arg(to));
    QCOMPARE(Theme::textScale(), to / 100.0);
    Theme::instance().setTextSize(100);
}

QObject *ShellTest::pushQuiz(std::vector<QCoro::Task<void>> &stacked) {
    const QVariantMap properties{
        {QStringLiteral("test"), QVariant::fromValue(quizTest(QStringLiteral("exam"), 3))},
        {QStringLiteral("questions"), QVariant()},
        {QStringLiteral("productName"), QStringLiteral("Rijbewijs B")}};
    stacked.push_back(Navigator::instance()->push(QStringLiteral("QuizScreen"), properties));
    QObject *quiz = nullptr;
    // The stack takes no input while it slides the page in.
    if (!QTest::qWaitFor([&] {
            quiz = m_window->findChild<QObject *>(QStringLiteral("quizState"));
            return quiz && depth() == 2 && !m_stack->property("busy").toBool();
        }))
        return nullptr;
    return quiz;
}

void ShellTest::backActionLeavesQuizThroughItsGuard_data() {
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("key");
    QTest::newRow("nothing answered, Escape") << false << int(Qt::Key_Escape);
    QTest::newRow("answered, Escape") << true << int(Qt::Key_Escape);
    QTest::newRow("answered, back key") << true << int(Qt::Key_Back);
}

void ShellTest::backActionLeavesQuizThroughItsGuard() {
    QFETCH(bool, answered);
    QFETCH(int, key);
    std::vector<QCoro::Task<void>> stacked;
    QObject *quiz = pushQuiz(stacked);
    QVERIFY(quiz);
    if (answered) {
        QTest::keyClick(m_window, Qt::Key_B);
        QCOMPARE(quiz->property("_answeredCount").toInt(), 1);
    }

    QSignalSpy opened(Dialogs::instance(), &Dialogs::opened);
    QTest::keyClick(m_window, Qt::Key(key));
    if (!answered) {
        QTRY_COMPARE(depth(), 1);
        QVERIFY(opened.isEmpty());
        return;
    }

    // Answers would be lost: the quiz asks first; Escape dismisses the question, as "Doorgaan".
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(1).toMap().value(QStringLiteral("title")).toString(),
             QStringLiteral("Stoppen?"));
    QObject *popup = nullptr;
    QTRY_VERIFY((popup = m_window->findChild<QObject *>(QStringLiteral("dialog"))) &&
                popup->property("opened").toBool());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(Dialogs::instance()->openCount(), 0);
    QCOMPARE(depth(), 2);
    QCOMPARE(quiz->property("_answeredCount").toInt(), 1);

    // The quiz has the keyboard again, and the back action asks again; "Stoppen" leaves.
    QTest::keyClick(m_window, Qt::Key_Right);
    QCOMPARE(quiz->property("_index").toInt(), 1);
    QTest::keyClick(m_window, Qt::Key(key));
    QTRY_COMPARE(opened.size(), 2);
    Dialogs::instance()->answer(opened.last().at(0).toInt(), 1);
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(stacked.back().isReady());
}

void ShellTest::escapeClosesQuizOverlaysOnly_data() {
    QTest::addColumn<QString>("overlay");
    QTest::newRow("overview sheet") << "overviewSheet";
    QTest::newRow("zoom view") << "zoom";
}

void ShellTest::escapeClosesQuizOverlaysOnly() {
    QFETCH(QString, overlay);
    std::vector<QCoro::Task<void>> stacked;
    QObject *quiz = pushQuiz(stacked);
    QVERIFY(quiz);
    QObject *popup = m_window->findChild<QObject *>(overlay);
    QVERIFY(popup);
    QMetaObject::invokeMethod(popup, "open");
    QTRY_VERIFY(popup->property("opened").toBool());

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    // Only the overlay closed: no question to leave, nothing popped, and the keys reach the quiz.
    QCOMPARE(Dialogs::instance()->openCount(), 0);
    QCOMPARE(depth(), 2);
    QTest::keyClick(m_window, Qt::Key_Right);
    QCOMPARE(quiz->property("_index").toInt(), 1);
}

// A round of the mistakes bank opens the quiz page the way the scores tab's card opens it, and
// the page passes the round's kind on: its title says it is the bank.
void ShellTest::bankRoundIsTitledAsSuch() {
    std::vector<QCoro::Task<void>> stacked;
    const QVariantMap properties{
        {QStringLiteral("test"), QVariant()},
        {QStringLiteral("questions"), QVariant::fromValue(quizQuestions(3))},
        {QStringLiteral("productName"), QStringLiteral("Rijbewijs B")},
        {QStringLiteral("bankRound"), true}};
    stacked.push_back(Navigator::instance()->push(QStringLiteral("QuizScreen"), properties));
    QObject *quiz = nullptr;
    QTRY_VERIFY((quiz = m_window->findChild<QObject *>(QStringLiteral("quizState"))));
    QCOMPARE(quiz->property("title").toString(), QStringLiteral("Foutenbank"));
}

void ShellTest::toastFloatsAboveThePageBar_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("bar"); // the bar the message must clear, if any
    QTest::newRow("login page: at the bottom edge") << "login" << QString();
    QTest::newRow("quiz: above its bottom bar") << "quiz"
                                                << "quizBottomBar";
    QTest::newRow("home at 400: above the navigation bar") << "home"
                                                           << "navBar";
    QTest::newRow("setup at 400: above its bottom bar") << "setup"
                                                        << "setupBottomBar";
}

void ShellTest::toastFloatsAboveThePageBar() {
    QFETCH(QString, page);
    QFETCH(QString, bar);
    std::vector<QCoro::Task<void>> stacked;
    if (page == QLatin1String("quiz"))
        QVERIFY(pushQuiz(stacked));
    if (page == QLatin1String("home") || page == QLatin1String("setup")) {
        m_service.products = nlohmann::ordered_json::array(
            {{{"productId", 7}, {"name", "Veilig werken"}, {"siteId", 1}, {"canDoExam", true}}});
        m_service.answers.insert(QStringLiteral("/api/products/7/subjects"), R"({"productId": 7,
            "canDoExam": true, "mainSubjects": [{"subjectId": 1, "name": "Wetgeving",
            "questionCount": 3, "subjects": [{"subjectId": 11, "name": "Arbowet",
            "questionCount": 3}]}]})");
        // Narrow: the home screen's tabs and the setup's start button move to bars at the bottom.
        m_window->resize(400, 760);
        runTask(m_shell->session().login(m_service.email, m_service.password));
        QTRY_VERIFY(isHomePage(rootPage()));
    }
    if (page == QLatin1String("setup")) {
        auto *products = m_window->findChild<ProductsTabState *>();
        QVERIFY(products);
        products->open(0, false);
    }
    QQuickItem *barItem = nullptr;
    if (!bar.isEmpty()) {
        QTRY_VERIFY((barItem = m_window->findChild<QQuickItem *>(bar)) && barItem->isVisible() &&
                    barItem->height() > 0 && !m_stack->property("busy").toBool());
    }
    auto *toast = m_window->findChild<QQuickItem *>(QStringLiteral("toast"));
    QVERIFY(toast);
    Toasts::instance()->show(QStringLiteral("Er ging iets mis."));
    // Above the bar's top edge (or the window's bottom edge), with the usual inset of 16.
    const qreal floor = barItem ? barItem->mapToScene({}).y() : m_window->height();
    const auto bottom = [&] { return toast->mapToScene({0, toast->height()}).y(); };
    QTRY_COMPARE(bottom(), floor - 16);
    Toasts::instance()->hide();
}

void ShellTest::scoreTilesShareTheirRow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<bool>("inOneRow");
    QTest::newRow("narrow") << QSize(400, 760) << 100 << true;
    QTest::newRow("1100 × 760") << QSize(1100, 760) << 100 << true;
    QTest::newRow("wide") << QSize(1200, 900) << 100 << true;
    // "Gemaakt" and "voldoende" at 200 % are wider than a third of the row.
    QTest::newRow("narrow, 200 %") << QSize(400, 760) << 200 << false;
    QTest::newRow("1100 × 760, 200 %") << QSize(1100, 760) << 200 << true;
}

// The scores tab as the home screen shows it in the real window, with an empty history (the
// account has no products): three tiles of equal width in one row, or in one column where a
// word of theirs would not fit a third of it.
void ShellTest::scoreTilesShareTheirRow() {
    QFETCH(QSize, size);
    QFETCH(int, textSize);
    QFETCH(bool, inOneRow);
    Theme::instance().setTextSize(textSize);
    const auto normalSize = qScopeGuard([] { Theme::instance().setTextSize(100); });
    m_window->resize(size);
    QCoro::waitFor(m_shell->session().login(m_service.email, m_service.password));
    QTRY_VERIFY(isHomePage(rootPage()));
    QQuickItem *tab = nullptr;
    collectVisible(m_window->contentItem(), [&](QQuickItem *item) {
        if (item->inherits("QQuickAbstractButton") &&
            item->property("text").toString() == QLatin1String("Scores"))
            tab = item;
    });
    QVERIFY(tab);
    QTest::mouseClick(m_window, Qt::LeftButton, {},
                      tab->mapToScene({tab->width() / 2, tab->height() / 2}).toPoint());
    ScoresTabState *scores = nullptr;
    QTRY_VERIFY((scores = m_window->findChild<ScoresTabState *>()) && !scores->loading());
    QTRY_VERIFY2(tilesFault(m_window).isEmpty(), qPrintable(tilesFault(m_window)));
    QList<qreal> rows;
    collectVisible(m_window->contentItem(), [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("statTile") &&
            !rows.contains(item->mapToScene({}).y()))
            rows << item->mapToScene({}).y();
    });
    QCOMPARE(rows.size(), inOneRow ? 1 : 3);
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
