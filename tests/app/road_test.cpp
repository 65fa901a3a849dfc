// A student's whole road through the real window, against the bundled course service: sign in
// with the keyboard, open an exercise from the first product card, choose a main subject, answer
// every question, hand in, read the result, go back home and sign out. Every step is a click or a
// key press on what the student sees; it proves the screens hand over to each other.

#include "course_service.h"

#include "app/app_shell.h"
#include "app/navigator.h"
#include "screens/review_screen.h"
#include "screens/scores_tab.h"
#include "state/secure_store.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {
const QString kEmail = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");

// The visible item with that object name, or showing that text, in the window's visual tree
// (delegates and popups included), or null.
QQuickItem *findVisible(QQuickItem *item, const QString &nameOrText) {
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == nameOrText || item->property("text").toString() == nameOrText)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findVisible(child, nameOrText))
            return found;
    }
    return nullptr;
}

// Types the text key by key, as QTest::keyClicks does for widgets.
void typeText(QWindow *window, const QString &text) {
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

// The visible controls below the item (buttons, fields, sliders and anything else that takes
// focus with Tab) that carry no accessible name, as "objectName/type" for the failure message.
QStringList unnamedControls(QQuickItem *item) {
    QStringList unnamed;
    if (!item->isVisible())
        return unnamed;
    const bool control = item->inherits("QQuickAbstractButton") ||
                         item->inherits("QQuickTextInput") || item->inherits("QQuickSlider") ||
                         item->activeFocusOnTab();
    if (control && item->isEnabled()) {
        const QQmlProperty name(item, QStringLiteral("Accessible.name"), qmlContext(item));
        if (name.read().toString().trimmed().isEmpty())
            unnamed << item->objectName() + QLatin1Char('/') +
                           QString::fromLatin1(item->metaObject()->className());
    }
    for (QQuickItem *child : item->childItems())
        unnamed << unnamedControls(child);
    return unnamed;
}

QString pageName(const QVariant &item) {
    auto *object = item.value<QObject *>();
    return object ? QUrl(object->property("source").toString()).fileName() : QString();
}
} // namespace

class RoadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void studentRoad();

private:
    QQuickItem *item(const QString &name) const {
        return findVisible(m_window->contentItem(), name);
    }
    // Waits until the visible item of that name takes input, then clicks its middle; false
    // when it never does.
    bool click(const QString &name);
    QString topScreen() const;
    // Every control in view carries a name for screen readers and desktop automation.
    void checkAccessibleNames() const {
        const QStringList unnamed = unnamedControls(m_window->contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    CourseServiceProcess m_service;
    MemorySecureStore *m_store = nullptr;
    std::unique_ptr<AppShell> m_shell;
    QQuickWindow *m_window = nullptr;
};

void RoadTest::initTestCase() {
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    auto store = std::make_unique<MemorySecureStore>();
    m_store = store.get();
    m_shell = std::make_unique<AppShell>(std::move(store), m_service.baseUrl());
    QVERIFY(m_shell->start());
    m_window = m_shell->window();
    m_window->resize(1200, 900);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void RoadTest::cleanupTestCase() {
    m_shell.reset();
}

bool RoadTest::click(const QString &name) {
    // While the stack slides a page in, it takes no input.
    auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("stack"));
    const auto ready = [&] {
        QQuickItem *target = item(name);
        return !stack->property("busy").toBool() && target && target->isEnabled();
    };
    if (!QTest::qWaitFor(ready, 10000))
        return false;
    QQuickItem *target = item(name);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

// The file name of the page on top of the stack; for the first page, the one the root shows.
QString RoadTest::topScreen() const {
    auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("stack"));
    auto *current = stack->property("currentItem").value<QQuickItem *>();
    if (Navigator::instance()->depth() == 1) {
        auto *root = m_window->findChild<QQuickItem *>(QStringLiteral("rootPage"));
        return pageName(QVariant::fromValue<QObject *>(root));
    }
    const QString type = QString::fromLatin1(current->metaObject()->className());
    return type.left(type.indexOf(QLatin1Char('_')));
}

void RoadTest::studentRoad() {
    // Nothing on the road prints anything: no QML warning, no debug output.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Sign in with the keyboard: Enter moves from the e-mail to the password and then submits.
    QTRY_COMPARE(topScreen(), QStringLiteral("LoginScreen.qml"));
    QTRY_VERIFY(item(QStringLiteral("emailField")));
    checkAccessibleNames();
    QVERIFY(click(QStringLiteral("emailField")));
    typeText(m_window, kEmail);
    QTest::keyClick(m_window, Qt::Key_Return);
    typeText(m_window, kPassword);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("HomeScreen.qml"), 10000);
    QVERIFY(m_shell->session().signedIn());

    // The first product card opens the setup of an exercise.
    QTRY_VERIFY(item(QStringLiteral("exerciseButton")));
    checkAccessibleNames();
    QVERIFY(click(QStringLiteral("exerciseButton")));
    QTRY_COMPARE(topScreen(), QStringLiteral("SetupScreen"));
    QObject *setup = m_window->findChild<QObject *>(QStringLiteral("setupState"));
    QVERIFY(setup);
    QTRY_VERIFY_WITH_TIMEOUT(setup->property("loaded").toBool(), 10000);
    qint64 mainId = -1;
    for (const QVariant &main : setup->property("mainSubjects").toList()) {
        if (main.toMap().value(QStringLiteral("hasQuestions")).toBool()) {
            mainId = main.toMap().value(QStringLiteral("subjectId")).toLongLong();
            break;
        }
    }
    QVERIFY(mainId >= 0);
    QVERIFY(click(QStringLiteral("mainCheck%1").arg(mainId)));
    checkAccessibleNames();
    QTRY_VERIFY(setup->property("canStart").toBool());
    const int questionCount = setup->property("questionCount").toInt();
    QVERIFY(questionCount > 0);
    QVERIFY(click(QStringLiteral("startButton")));

    // The quiz: the first option of every question, then hand in.
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("QuizScreen"), 10000);
    QObject *quiz = m_window->findChild<QObject *>(QStringLiteral("quizState"));
    QVERIFY(quiz);
    QCOMPARE(quiz->property("count").toInt(), questionCount);
    checkAccessibleNames();
    for (int index = 0; index < questionCount; ++index) {
        QTRY_COMPARE(quiz->property("_index").toInt(), index);
        QVERIFY(click(QStringLiteral("option0")));
        QTRY_COMPARE(quiz->property("_answeredCount").toInt(), index + 1);
        QVERIFY(click(index + 1 < questionCount ? QStringLiteral("nextButton")
                                                : QStringLiteral("finishButton")));
    }

    // Every question answered: no question before handing in, and the result replaces the quiz.
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("ResultScreen"), 10000);
    QCOMPARE(Navigator::instance()->depth(), 3);
    QTRY_VERIFY(item(QStringLiteral("scoreRing")));
    checkAccessibleNames();

    // The review of every answer, and back with the window's back action.
    QVERIFY(click(QStringLiteral("Bekijk de antwoorden")));
    QTRY_COMPARE(topScreen(), QStringLiteral("ReviewScreen"));
    auto *review = m_window->findChild<ReviewScreenState *>();
    QVERIFY(review);
    QTRY_VERIFY_WITH_TIMEOUT(review->ready(), 10000);
    checkAccessibleNames();
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(topScreen(), QStringLiteral("ResultScreen"));

    // "Terug" leaves the result for the setup, from where the back action goes home.
    QVERIFY(click(QStringLiteral("Terug")));
    QTRY_COMPARE(topScreen(), QStringLiteral("SetupScreen"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(topScreen(), QStringLiteral("HomeScreen.qml"));

    // The scores tab holds the result just handed in among the student's history.
    QVERIFY(click(QStringLiteral("Scores")));
    ScoresTabState *scores = nullptr;
    QTRY_VERIFY((scores = m_window->findChild<ScoresTabState *>()));
    QTRY_VERIFY_WITH_TIMEOUT(!scores->loading(), 10000);
    // The seed history of six results on a fresh data folder, and this one.
    QCOMPARE(scores->rows()->rowCount(), 7);
    QVERIFY(!scores->failed());
    checkAccessibleNames();

    // Sign out from the rail, confirmed in the dialog.
    QVERIFY(click(QStringLiteral("railSignOut")));
    QTRY_VERIFY(item(QStringLiteral("dialogButton1")));
    QCOMPARE(item(QStringLiteral("dialogButton1"))->property("text").toString(),
             QStringLiteral("Uitloggen"));
    QVERIFY(click(QStringLiteral("dialogButton1")));
    QTRY_COMPARE(topScreen(), QStringLiteral("LoginScreen.qml"));
    QVERIFY(!m_shell->session().signedIn());
    for (const char *key : {"vt_email", "vt_password", "vt_token"})
        QVERIFY2(!m_store->contains(QString::fromLatin1(key)), key);
}

QTEST_MAIN(RoadTest)
#include "road_test.moc"
