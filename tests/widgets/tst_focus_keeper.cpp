// The focus after a popup: a dialog, sheet or menu that closes gives the keyboard focus back to
// the control that had it before it opened, at once rather than when its closing animation ends,
// unless that control is gone or another popup took the focus meanwhile.

#include "widgets/focus_keeper.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class FocusKeeperTest : public QObject {
    Q_OBJECT

private slots:
    void closingPopupGivesTheFocusBack_data();
    void closingPopupGivesTheFocusBack();
};

void FocusKeeperTest::closingPopupGivesTheFocusBack_data() {
    QTest::addColumn<QString>("whileOpen"); // what happens before the popup closes
    QTest::addColumn<QString>("focusedAfter");
    QTest::newRow("the opener is there: it has the focus again") << ""
                                                                 << "opener";
    QTest::newRow("the opener went: the focus is not forced anywhere") << "hideOpener"
                                                                       << "";
    QTest::newRow("a second popup opens as the first closes: the focus stays in it") << "openSecond"
                                                                                     << "second";
}

void FocusKeeperTest::closingPopupGivesTheFocusBack() {
    QFETCH(QString, whileOpen);
    QFETCH(QString, focusedAfter);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Both popups take ten seconds to close: the focus is expected back long before.
    component.setData(R"(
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
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    FocusKeeper::install(window);
    auto *opener = root->findChild<QQuickItem *>(QStringLiteral("opener"));
    auto *first = root->findChild<QObject *>(QStringLiteral("first"));
    auto *inFirst = root->findChild<QQuickItem *>(QStringLiteral("inFirst"));
    auto *secondPopup = root->findChild<QObject *>(QStringLiteral("secondPopup"));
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
    QQuickItem *focused = window->activeFocusItem();
    QCOMPARE(focused ? focused->objectName() : QString(), focusedAfter);
}

QTEST_MAIN(FocusKeeperTest)
#include "tst_focus_keeper.moc"
