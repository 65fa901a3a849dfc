#include "student_road.h"

#include "app/app_shell.h"
#include "app/navigator.h"
#include "screens/results/review_screen.h"
#include "screens/results/scores_tab.h"
#include "state/session.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// How long a step that waits for the service may take; generous, because the sanitizer build
// runs the same road several times slower.
constexpr int kPatience = 30000;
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
QStringList unnamedBelow(QQuickItem *item) {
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
        unnamed << unnamedBelow(child);
    return unnamed;
}

QString pageName(const QVariant &item) {
    auto *object = item.value<QObject *>();
    return object ? QUrl(object->property("source").toString()).fileName() : QString();
}
} // namespace

StudentRoad::StudentRoad(AppShell &shell)
    : m_shell(shell)
    , m_window(shell.window()) {}

QQuickItem *StudentRoad::item(const QString &nameOrText) const {
    return findVisible(m_window->contentItem(), nameOrText);
}

QStringList StudentRoad::unnamedControls() const {
    return unnamedBelow(m_window->contentItem());
}

bool StudentRoad::settled(const QString &screen) {
    if (onScreen)
        onScreen(screen);
    return !QTest::currentTestFailed();
}

bool StudentRoad::click(const QString &name) {
    // While the stack slides a page in, it takes no input.
    auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("stack"));
    const auto ready = [&] {
        QQuickItem *target = item(name);
        return !stack->property("busy").toBool() && target && target->isEnabled();
    };
    if (!QTest::qWaitFor(ready, kPatience))
        return false;
    QQuickItem *target = item(name);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

QString StudentRoad::topScreen() const {
    auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("stack"));
    auto *current = stack->property("currentItem").value<QQuickItem *>();
    if (Navigator::instance()->depth() == 1) {
        auto *root = m_window->findChild<QQuickItem *>(QStringLiteral("rootPage"));
        return pageName(QVariant::fromValue<QObject *>(root));
    }
    const QString type = QString::fromLatin1(current->metaObject()->className());
    return type.left(type.indexOf(QLatin1Char('_')));
}

void StudentRoad::walk(const QString &email, const QString &password) {
    // Sign in with the keyboard: Enter moves from the e-mail to the password and then submits.
    QTRY_COMPARE(topScreen(), QStringLiteral("LoginScreen.qml"));
    QTRY_VERIFY(item(QStringLiteral("emailField")));
    if (!settled(QStringLiteral("LoginScreen.qml")))
        return;
    QVERIFY(click(QStringLiteral("emailField")));
    typeText(m_window, email);
    QTest::keyClick(m_window, Qt::Key_Return);
    typeText(m_window, password);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("HomeScreen.qml"), kPatience);
    QVERIFY(m_shell.session().signedIn());

    // The first product card opens the setup of an exercise.
    QTRY_VERIFY(item(QStringLiteral("exerciseButton")));
    if (!settled(QStringLiteral("HomeScreen.qml")))
        return;
    QVERIFY(click(QStringLiteral("exerciseButton")));
    QTRY_COMPARE(topScreen(), QStringLiteral("SetupScreen"));
    QObject *setup = m_window->findChild<QObject *>(QStringLiteral("setupState"));
    QVERIFY(setup);
    QTRY_VERIFY_WITH_TIMEOUT(setup->property("loaded").toBool(), kPatience);
    qint64 mainId = -1;
    for (const QVariant &main : setup->property("mainSubjects").toList()) {
        if (main.toMap().value(QStringLiteral("hasQuestions")).toBool()) {
            mainId = main.toMap().value(QStringLiteral("subjectId")).toLongLong();
            break;
        }
    }
    QVERIFY(mainId >= 0);
    QVERIFY(click(QStringLiteral("mainCheck%1").arg(mainId)));
    if (!settled(QStringLiteral("SetupScreen")))
        return;
    QTRY_VERIFY(setup->property("canStart").toBool());
    const int questionCount = setup->property("questionCount").toInt();
    QVERIFY(questionCount > 0);
    QVERIFY(click(QStringLiteral("startButton")));

    // The quiz: the first option of every question, then hand in.
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("QuizScreen"), kPatience);
    QObject *quiz = m_window->findChild<QObject *>(QStringLiteral("quizState"));
    QVERIFY(quiz);
    QCOMPARE(quiz->property("count").toInt(), questionCount);
    if (!settled(QStringLiteral("QuizScreen")))
        return;
    for (int index = 0; index < questionCount; ++index) {
        QTRY_COMPARE(quiz->property("_index").toInt(), index);
        QVERIFY(click(QStringLiteral("option0")));
        QTRY_COMPARE(quiz->property("_answeredCount").toInt(), index + 1);
        QVERIFY(click(index + 1 < questionCount ? QStringLiteral("nextButton")
                                                : QStringLiteral("finishButton")));
    }

    // Every question answered: no question before handing in, and the result replaces the quiz.
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("ResultScreen"), kPatience);
    QCOMPARE(Navigator::instance()->depth(), 3);
    QTRY_VERIFY(item(QStringLiteral("scoreRing")));
    if (!settled(QStringLiteral("ResultScreen")))
        return;

    // The review of every answer, and back with the window's back action.
    QVERIFY(click(QStringLiteral("Bekijk de antwoorden")));
    QTRY_COMPARE(topScreen(), QStringLiteral("ReviewScreen"));
    auto *review = m_window->findChild<ReviewScreenState *>();
    QVERIFY(review);
    QTRY_VERIFY_WITH_TIMEOUT(review->ready(), kPatience);
    if (!settled(QStringLiteral("ReviewScreen")))
        return;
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
    QTRY_VERIFY_WITH_TIMEOUT(!scores->loading(), kPatience);
    // The seed history of six results on a fresh data folder, and this one.
    QCOMPARE(scores->rows()->rowCount(), 7);
    QVERIFY(!scores->failed());
    if (!settled(QStringLiteral("ScoresTab")))
        return;

    // Sign out from the rail, confirmed in the dialog.
    QVERIFY(click(QStringLiteral("railSignOut")));
    QTRY_VERIFY(item(QStringLiteral("dialogButton1")));
    QCOMPARE(item(QStringLiteral("dialogButton1"))->property("text").toString(),
             QStringLiteral("Uitloggen"));
    QVERIFY(click(QStringLiteral("dialogButton1")));
    QTRY_COMPARE(topScreen(), QStringLiteral("LoginScreen.qml"));
    QVERIFY(!m_shell.session().signedIn());
    settled(QStringLiteral("LoginScreen.qml"));
}
