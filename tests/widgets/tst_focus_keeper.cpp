// The focus after a popup: a dialog, sheet or menu that closes gives the keyboard focus back to
// the control that had it before it opened, at once rather than when its closing animation ends,
// unless that control is gone or another popup took the focus meanwhile. And a focused control
// that goes leaves the focus to its neighbour in the Tab chain.

#include "inline_window.h"
#include "widgets/focus_keeper.h"

#include <QtTest>

class FocusKeeperTest : public QObject {
    Q_OBJECT

private slots:
    void closingPopupGivesTheFocusBack_data();
    void closingPopupGivesTheFocusBack();
    void controlThatGoesLeavesTheFocusToItsNeighbour_data();
    void controlThatGoesLeavesTheFocusToItsNeighbour();
};

void FocusKeeperTest::closingPopupGivesTheFocusBack_data() {
    QTest::addColumn<QString>("whileOpen"); // what happens before the popup closes
    QTest::addColumn<QString>("focusedAfter");
    QTest::newRow("the opener is there: it has the focus again") << QString() << QString("opener");
    QTest::newRow("the opener went: the focus is not forced anywhere")
        << QString("hideOpener") << QString();
    QTest::newRow("a second popup opens as the first closes: the focus stays in it")
        << QString("openSecond") << QString("second");
}

void FocusKeeperTest::closingPopupGivesTheFocusBack() {
    QFETCH(QString, whileOpen);
    QFETCH(QString, focusedAfter);
    // Both popups take ten seconds to close: the focus is expected back long before.
    InlineWindow scene(R"(
        import QtQuick
        import QtQuick.Templates as T
        Window {
            width: 320; height: 300; visible: true
            Rectangle { objectName: "opener"; width: 100; height: 40; activeFocusOnTab: true }
            T.Popup {
                objectName: "first"; width: 200; height: 100; focus: true
                contentItem: Rectangle { objectName: "inFirst"; activeFocusOnTab: true; focus: true }
                exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 10000 } }
            }
            T.Popup {
                objectName: "secondPopup"; width: 200; height: 100; focus: true
                contentItem: Rectangle { objectName: "second"; activeFocusOnTab: true; focus: true }
                exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 10000 } }
            }
        })");
    QVERIFY2(scene.window, qPrintable(scene.error));
    FocusKeeper::install(scene.window);
    auto *opener = scene.item(QStringLiteral("opener"));
    auto *first = scene.object(QStringLiteral("first"));
    auto *inFirst = scene.item(QStringLiteral("inFirst"));
    auto *secondPopup = scene.object(QStringLiteral("secondPopup"));
    QVERIFY(opener && first && inFirst && secondPopup);

    opener->forceActiveFocus(Qt::TabFocusReason);
    QMetaObject::invokeMethod(first, "open");
    QTRY_VERIFY(inFirst->hasActiveFocus());
    if (whileOpen == QLatin1String("hideOpener"))
        opener->setVisible(false);
    QMetaObject::invokeMethod(first, "close");
    if (whileOpen == QLatin1String("openSecond"))
        QMetaObject::invokeMethod(secondPopup, "open");
    // The turn of the event loop that closed it is over; the closing animation runs on.
    QCoreApplication::processEvents();
    QVERIFY(first->property("visible").toBool());
    QQuickItem *focused = scene.window->activeFocusItem();
    QCOMPARE(focused ? focused->objectName() : QString(), focusedAfter);
}

void FocusKeeperTest::controlThatGoesLeavesTheFocusToItsNeighbour_data() {
    QTest::addColumn<QString>("change"); // what happens to the focused "middle"
    QTest::addColumn<QString>("focusedAfter");
    QTest::newRow("destroyed: the next control") << QString("destroy") << QString("after");
    QTest::newRow("destroyed with the next: the one before")
        << QString("destroyBoth") << QString("before");
    // An answered option is disabled where it stands: the focus is not moved on from it.
    QTest::newRow("disabled: not moved on") << QString("disable") << QString();
}

void FocusKeeperTest::controlThatGoesLeavesTheFocusToItsNeighbour() {
    QFETCH(QString, change);
    QFETCH(QString, focusedAfter);
    InlineWindow scene(R"(
        import QtQuick
        Window {
            width: 320; height: 300; visible: true
            Column {
                Rectangle { objectName: "before"; width: 100; height: 40; activeFocusOnTab: true }
                Rectangle { objectName: "middle"; width: 100; height: 40; activeFocusOnTab: true }
                Rectangle { objectName: "after"; width: 100; height: 40; activeFocusOnTab: true }
            }
        })");
    QVERIFY2(scene.window, qPrintable(scene.error));
    FocusKeeper::install(scene.window);
    auto *middle = scene.item(QStringLiteral("middle"));
    auto *after = scene.item(QStringLiteral("after"));
    QVERIFY(middle && after);
    middle->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(middle->hasActiveFocus());

    if (change == QLatin1String("destroy")) {
        delete middle;
    } else if (change == QLatin1String("destroyBoth")) {
        delete after;
        delete middle;
    } else {
        middle->setEnabled(false);
    }
    QCoreApplication::processEvents();
    QQuickItem *focused = scene.window->activeFocusItem();
    QCOMPARE(focused ? focused->objectName() : QString(), focusedAfter);
}

QTEST_MAIN(FocusKeeperTest)
#include "tst_focus_keeper.moc"
