#pragma once

// A student's whole road through the real window, against the bundled course service: sign in
// with the keyboard, open an exercise from the first product card, choose a main subject, answer
// every question, hand in, read the result and its review, go back home, open the scores and
// sign out. Every step is a click or a key press on what the student sees, or the press or toggle
// action a screen reader sends; on every screen at least one step goes through the latter.
//
//     StudentRoad road(shell);
//     road.onScreen = [&](const QString &screen) { ... look at the window ... };
//     road.walk(email, password);
//     if (QTest::currentTestFailed()) return;

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <functional>

class AppShell;
class QQuickItem;
class QQuickWindow;

// A control as a screen reader finds it in the window's accessibility tree.
struct HeardControl {
    QQuickItem *item = nullptr;
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    QStringList actions;
};

class StudentRoad {
public:
    // Turns the accessibility layer on, as a screen reader does when it arrives; the offscreen
    // platform has no bridge that would. Call before the window is built.
    static void activateAccessibility();

    explicit StudentRoad(AppShell &shell);

    // Called once each screen of the road has settled; QtTest checks in it end the walk.
    std::function<void(const QString &screen)> onScreen;
    // The results in the student's history before the walk: the service's seed history of six
    // on a fresh data folder, one more for every walk before in the same service.
    int resultsBefore = 6;

    // Walks the road with QtTest checks; a failed check ends the walk and fails the calling test.
    void walk(const QString &email, const QString &password);

    // The visible item with that object name, or showing that text, or null.
    QQuickItem *item(const QString &nameOrText) const;
    // The file name of the page on top of the stack; for the first page, the one the root shows.
    QString topScreen() const;
    // The visible, enabled controls in the window without an accessible name.
    QStringList unnamedControls() const;
    // The visible controls of the window's accessibility tree, in tree order.
    QList<HeardControl> heardControls() const;
    // The visible control heard under that accessible name or shown by that item, or an empty one.
    HeardControl heard(const QString &name) const;
    // What a screen reader would hear wrongly, one line per control: a role that does not match
    // the kind of control (a check box heard as a push button, a tab as a button), a checked,
    // mixed or selected state that differs from what is drawn, or a control without a press or
    // toggle action.
    QStringList accessibilityFaults() const;
    // Sends the screen reader's action (QAccessibleActionInterface::pressAction() or
    // toggleAction()) to the visible control of that object name, text or accessible name once
    // it takes input; false when it never does or does not offer that action.
    bool act(const QString &name, const QString &action);

private:
    // Waits until the visible item of that name takes input, then clicks its middle; false
    // when it never does.
    bool click(const QString &name);
    // Reports the settled screen; false when a check failed on it.
    bool settled(const QString &screen);

    AppShell &m_shell;
    QQuickWindow *m_window = nullptr;
};
