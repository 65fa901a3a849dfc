#include "student_road.h"

#include "app/app_shell.h"
#include "app/navigator.h"
#include "screens/results/review_screen.h"
#include "screens/results/scores_tab.h"
#include "state/session.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();
// TextInput.Normal and TextInput.Password.
constexpr int kEchoNormal = 0;
constexpr int kEchoPassword = 2;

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
    // Qt Quick tells a screen reader neither name nor description of a field while it hides a
    // password (a field's name used to be its text); the field has its name all the same.
    const bool hiddenPassword = item->property("echoMode").toInt() == 2; // TextInput.Password
    if (control && item->isEnabled() && !hiddenPassword) {
        const QQmlProperty name(item, QStringLiteral("Accessible.name"), qmlContext(item));
        if (name.read().toString().trimmed().isEmpty())
            unnamed << item->objectName() + QLatin1Char('/') +
                           QString::fromLatin1(item->metaObject()->className());
    }
    for (QQuickItem *child : item->childItems())
        unnamed << unnamedBelow(child);
    return unnamed;
}

// The controls below `node` in the accessibility tree; an invisible node hides its subtree.
void collectHeard(QAccessibleInterface *node, QList<HeardControl> &heard) {
    if (!node || !node->isValid() || node->state().invisible)
        return;
    auto *item = qobject_cast<QQuickItem *>(node->object());
    if (item && (item->inherits("QQuickAbstractButton") || item->inherits("QQuickMenuItem"))) {
        HeardControl control;
        control.item = item;
        control.name = node->text(QAccessible::Name);
        control.role = node->role();
        control.state = node->state();
        if (QAccessibleActionInterface *actions = node->actionInterface())
            control.actions = actions->actionNames();
        heard << control;
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectHeard(node->child(i), heard);
}

QString roleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// What is wrong with how one control is heard, or nothing.
QStringList faultsOf(const HeardControl &control) {
    QStringList faults;
    const QQuickItem *item = control.item;
    const QAccessible::State &state = control.state;
    const auto expect = [&](bool holds, const QString &what) {
        if (!holds)
            faults << QStringLiteral("%1 \"%2\" (%3): %4")
                          .arg(roleName(control.role), control.name, item->objectName(), what);
    };
    if (item->isEnabled())
        expect(control.actions.contains(QAccessibleActionInterface::pressAction()) ||
                   control.actions.contains(QAccessibleActionInterface::toggleAction()),
               QStringLiteral("no press or toggle action"));
    if (item->inherits("QQuickTabButton"))
        expect(control.role == QAccessible::PageTab, QStringLiteral("not a page tab"));
    if (item->inherits("QQuickCheckBox")) {
        const auto checkState = Qt::CheckState(item->property("checkState").toInt());
        expect(control.role == QAccessible::CheckBox, QStringLiteral("not a check box"));
        expect(state.checkable, QStringLiteral("not checkable"));
        // A partly checked box is heard as mixed, not as checked.
        expect(bool(state.checked) == (checkState == Qt::Checked),
               QStringLiteral("checked state differs"));
        expect(bool(state.checkStateMixed) == (checkState == Qt::PartiallyChecked),
               QStringLiteral("mixed state differs"));
    } else if (item->inherits("QQuickRadioButton")) {
        expect(control.role == QAccessible::RadioButton, QStringLiteral("not a radio button"));
        expect(state.checkable, QStringLiteral("not checkable"));
        expect(bool(state.checked) == item->property("checked").toBool(),
               QStringLiteral("checked state differs"));
    } else if (item->inherits("QQuickSwitch")) {
        expect(state.checkable, QStringLiteral("not checkable"));
        expect(bool(state.checked) == item->property("checked").toBool(),
               QStringLiteral("checked state differs"));
    }
    // Answers and tabs are drawn by what their owner has chosen.
    if (control.role == QAccessible::RadioButton && item->property("chosen").isValid())
        expect(bool(state.checked) == item->property("chosen").toBool(),
               QStringLiteral("checked state differs from the choice"));
    if (control.role == QAccessible::PageTab)
        expect(bool(state.selected) == item->property("chosen").toBool(),
               QStringLiteral("selected state differs from the tab shown"));
    return faults;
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

void StudentRoad::activateAccessibility() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

QList<HeardControl> StudentRoad::heardControls() const {
    QList<HeardControl> heard;
    collectHeard(QAccessible::queryAccessibleInterface(m_window), heard);
    return heard;
}

HeardControl StudentRoad::heard(const QString &name) const {
    const QQuickItem *shown = item(name);
    for (const HeardControl &control : heardControls()) {
        if (control.item == shown || control.name == name)
            return control;
    }
    return {};
}

QStringList StudentRoad::accessibilityFaults() const {
    QStringList faults;
    for (const HeardControl &control : heardControls())
        faults << faultsOf(control);
    return faults;
}

bool StudentRoad::act(const QString &name, const QString &action) {
    // While the stack slides a page in, it takes no input.
    auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("stack"));
    const auto ready = [&] {
        const HeardControl control = heard(name);
        return !stack->property("busy").toBool() && control.item && control.item->isEnabled() &&
               control.actions.contains(action);
    };
    if (!QTest::qWaitFor(ready, kPatience))
        return false;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(heard(name).item);
    node->actionInterface()->doAction(action);
    return true;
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
    // A screen reader shows the password and hides it again.
    QQuickItem *passwordField = item(QStringLiteral("passwordField"));
    QVERIFY(act(QStringLiteral("Toon wachtwoord"), kPress));
    QTRY_COMPARE(passwordField->property("echoMode").toInt(), kEchoNormal);
    QVERIFY(act(QStringLiteral("Verberg wachtwoord"), kPress));
    QTRY_COMPARE(passwordField->property("echoMode").toInt(), kEchoPassword);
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
    QVERIFY(heard(QStringLiteral("Oefenen")).state.selected);
    QVERIFY(!heard(QStringLiteral("Scores")).state.selected);
    QVERIFY(act(QStringLiteral("exerciseButton"), kPress));
    QTRY_COMPARE(topScreen(), QStringLiteral("SetupScreen"));
    QObject *setup = m_window->findChild<QObject *>(QStringLiteral("setupState"));
    QVERIFY(setup);
    QTRY_VERIFY_WITH_TIMEOUT(setup->property("loaded").toBool(), kPatience);
    QVariantMap main;
    for (const QVariant &candidate : setup->property("mainSubjects").toList()) {
        if (candidate.toMap().value(QStringLiteral("hasQuestions")).toBool()) {
            main = candidate.toMap();
            break;
        }
    }
    QVERIFY(!main.isEmpty());
    const qint64 mainId = main.value(QStringLiteral("subjectId")).toLongLong();
    const QString mainCheck = QStringLiteral("mainCheck%1").arg(mainId);
    QVERIFY(click(mainCheck));
    if (!settled(QStringLiteral("SetupScreen")))
        return;
    // A screen reader hears the choice as the check boxes show it, and changes it through them:
    // unfolded, one subject off makes the main subject partly chosen, on again wholly.
    QVERIFY(heard(mainCheck).state.checked);
    QVERIFY(act(QStringLiteral("mainHeader%1").arg(mainId), kPress));
    QVariantMap subject;
    for (const QVariant &candidate : main.value(QStringLiteral("subjects")).toList()) {
        if (candidate.toMap().value(QStringLiteral("questionCount")).toLongLong() > 0) {
            subject = candidate.toMap();
            break;
        }
    }
    QVERIFY(!subject.isEmpty());
    const QString subjectCheck = QStringLiteral("subjectCheck%1")
                                     .arg(subject.value(QStringLiteral("subjectId")).toLongLong());
    QTRY_VERIFY(item(subjectCheck));
    QVERIFY(heard(subjectCheck).state.checked);
    QVERIFY(act(subjectCheck, kToggle));
    QTRY_VERIFY(!heard(subjectCheck).state.checked);
    // With a single subject to choose, switching it off leaves nothing of the main subject.
    const auto subjects = main.value(QStringLiteral("subjects")).toList();
    const bool alone = std::count_if(subjects.begin(), subjects.end(), [](const QVariant &s) {
                           return s.toMap().value(QStringLiteral("questionCount")).toLongLong() > 0;
                       }) == 1;
    QTRY_COMPARE(bool(heard(mainCheck).state.checkStateMixed), !alone);
    QVERIFY(!heard(mainCheck).state.checked);
    if (!settled(QStringLiteral("SetupScreen")))
        return;
    QVERIFY(act(subjectCheck, kPress));
    QTRY_VERIFY(heard(subjectCheck).state.checked);
    QTRY_VERIFY(!heard(mainCheck).state.checkStateMixed);
    QVERIFY(heard(mainCheck).state.checked);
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
        // The first answer through a screen reader, the others by mouse; either way the given
        // answer is heard as checked and the others not.
        if (index == 0)
            QVERIFY(act(QStringLiteral("option0"), kPress));
        else
            QVERIFY(click(QStringLiteral("option0")));
        QTRY_COMPARE(quiz->property("_answeredCount").toInt(), index + 1);
        QTRY_VERIFY(heard(QStringLiteral("option0")).state.checked);
        if (item(QStringLiteral("option1")))
            QVERIFY(!heard(QStringLiteral("option1")).state.checked);
        if (index == 0 && !settled(QStringLiteral("QuizScreen")))
            return;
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
    QVERIFY(act(QStringLiteral("Bekijk de antwoorden"), kPress));
    QTRY_COMPARE(topScreen(), QStringLiteral("ReviewScreen"));
    auto *review = m_window->findChild<ReviewScreenState *>();
    QVERIFY(review);
    QTRY_VERIFY_WITH_TIMEOUT(review->ready(), kPatience);
    if (!settled(QStringLiteral("ReviewScreen")))
        return;
    // The filter's last segment through a screen reader: it is then the one heard as selected.
    const QString lastSegment = review->property("segments").toStringList().constLast();
    QVERIFY(act(lastSegment, kPress));
    QTRY_COMPARE(review->property("filterIndex").toInt(),
                 review->property("segments").toStringList().size() - 1);
    QTRY_VERIFY(heard(lastSegment).state.selected);
    if (!settled(QStringLiteral("ReviewScreen")))
        return;
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(topScreen(), QStringLiteral("ResultScreen"));

    // "Terug" leaves the result for the setup, from where the back action goes home.
    QVERIFY(click(QStringLiteral("Terug")));
    QTRY_COMPARE(topScreen(), QStringLiteral("SetupScreen"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(topScreen(), QStringLiteral("HomeScreen.qml"));

    // The scores tab holds the result just handed in among the student's history. The tab is
    // chosen through a screen reader.
    QVERIFY(act(QStringLiteral("Scores"), kPress));
    ScoresTabState *scores = nullptr;
    QTRY_VERIFY((scores = m_window->findChild<ScoresTabState *>()));
    QTRY_VERIFY_WITH_TIMEOUT(!scores->loading(), kPatience);
    // The history before the walk, and this one.
    QCOMPARE(scores->rows()->rowCount(), resultsBefore + 1);
    QVERIFY(!scores->failed());
    QTRY_VERIFY(heard(QStringLiteral("Scores")).state.selected);
    QVERIFY(!heard(QStringLiteral("Oefenen")).state.selected);
    if (!settled(QStringLiteral("ScoresTab")))
        return;
    // The filter through a screen reader, and back.
    QVERIFY(act(QStringLiteral("Examens"), kPress));
    QTRY_COMPARE(scores->filterIndex(), 2);
    QVERIFY(act(QStringLiteral("Alles"), kPress));
    QTRY_COMPARE(scores->filterIndex(), 0);

    // Sign out from the rail, confirmed in the dialog, both through a screen reader.
    QVERIFY(act(QStringLiteral("railSignOut"), kPress));
    QTRY_VERIFY(item(QStringLiteral("dialogButton1")));
    QCOMPARE(item(QStringLiteral("dialogButton1"))->property("text").toString(),
             QStringLiteral("Uitloggen"));
    if (!settled(QStringLiteral("SignOutDialog")))
        return;
    QVERIFY(act(QStringLiteral("dialogButton1"), kPress));
    QTRY_COMPARE(topScreen(), QStringLiteral("LoginScreen.qml"));
    QVERIFY(!m_shell.session().signedIn());
    settled(QStringLiteral("LoginScreen.qml"));
}
