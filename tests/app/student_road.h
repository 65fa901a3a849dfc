#pragma once

// A student's whole road through the real window, against the bundled course service: sign in
// with the keyboard, open an exercise from the first product card, choose a main subject, answer
// every question, hand in, read the result and its review, go back home, open the scores and
// sign out. Every step is a click or a key press on what the student sees.
//
//     StudentRoad road(shell);
//     road.onScreen = [&](const QString &screen) { ... look at the window ... };
//     road.walk(email, password);
//     if (QTest::currentTestFailed()) return;

#include <QString>
#include <QStringList>

#include <functional>

class AppShell;
class QQuickItem;
class QQuickWindow;

class StudentRoad {
public:
    explicit StudentRoad(AppShell &shell);

    // Called once each screen of the road has settled; QtTest checks in it end the walk.
    std::function<void(const QString &screen)> onScreen;

    // Walks the road with QtTest checks; a failed check ends the walk and fails the calling test.
    void walk(const QString &email, const QString &password);

    // The visible item with that object name, or showing that text, or null.
    QQuickItem *item(const QString &nameOrText) const;
    // The file name of the page on top of the stack; for the first page, the one the root shows.
    QString topScreen() const;
    // The visible, enabled controls in the window without an accessible name.
    QStringList unnamedControls() const;

private:
    // Waits until the visible item of that name takes input, then clicks its middle; false
    // when it never does.
    bool click(const QString &name);
    // Reports the settled screen; false when a check failed on it.
    bool settled(const QString &screen);

    AppShell &m_shell;
    QQuickWindow *m_window = nullptr;
};
