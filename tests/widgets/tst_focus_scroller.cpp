// The keyboard focus kept in view: a control that takes the focus below the fold of its
// scrolling page is scrolled into view whole, and one above it back down, within the content.

#include "inline_window.h"
#include "widgets/focus_scroller.h"

#include <QtTest>

class FocusScrollerTest : public QObject {
    Q_OBJECT

private slots:
    void focusedControlShowsWhole_data();
    void focusedControlShowsWhole();
};

void FocusScrollerTest::focusedControlShowsWhole_data() {
    QTest::addColumn<QStringList>("focusOrder"); // controls focused one after another
    QTest::addColumn<qreal>("contentY");         // where the page is scrolled afterwards
    // The page is 300 high over 1000 of content; "low" lies at 700..748, "tall" at 400..800.
    QTest::newRow("below the fold: scrolled just far enough") << QStringList{"low"} << 460.0;
    QTest::newRow("above the view again: scrolled back just as far")
        << QStringList{"last", "low"} << 688.0;
    QTest::newRow("already in view: left where it is") << QStringList{"top"} << 0.0;
    QTest::newRow("taller than the view: its top") << QStringList{"tall"} << 388.0;
    QTest::newRow("at the end: no further than the content") << QStringList{"last"} << 700.0;
}

void FocusScrollerTest::focusedControlShowsWhole() {
    QFETCH(QStringList, focusOrder);
    QFETCH(qreal, contentY);
    InlineWindow scene(R"(
        import QtQuick
        Window {
            width: 320; height: 300; visible: true
            Flickable {
                objectName: "page"; anchors.fill: parent; contentHeight: 1000
                Rectangle { objectName: "top"; y: 10; width: 100; height: 48
                            activeFocusOnTab: true }
                Rectangle { objectName: "tall"; y: 400; width: 100; height: 400
                            activeFocusOnTab: true }
                Rectangle { objectName: "low"; y: 700; width: 100; height: 48
                            activeFocusOnTab: true }
                Rectangle { objectName: "last"; y: 960; width: 100; height: 40
                            activeFocusOnTab: true }
            }
        })");
    QVERIFY2(scene.window, qPrintable(scene.error));
    FocusScroller::install(scene.window);
    auto *page = scene.item(QStringLiteral("page"));
    for (const QString &name : focusOrder) {
        auto *control = scene.item(name);
        QVERIFY(control);
        control->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(control->hasActiveFocus());
    }
    QCOMPARE(page->property("contentY").toReal(), contentY);
}

QTEST_MAIN(FocusScrollerTest)
#include "tst_focus_scroller.moc"
