// The soft shadow under the hero texts: grabbed again after each change of its text's shape,
// and nothing of an earlier grab kept alive (each window resize reshapes the hero's texts).

#include "inline_window.h"
#include "live_objects.h"

#include <QtTest>

class SoftShadowTest : public QObject {
    Q_OBJECT

private slots:
    void reshapedTextKeepsNoEarlierGrab();
};

void SoftShadowTest::reshapedTextKeepsNoEarlierGrab() {
    LiveObjects live;
    InlineWindow scene(R"(
        import QtQuick
        import Veltora
        Window {
            width: 400; height: 160; visible: true
            Text { id: label; objectName: "label"; width: 120; wrapMode: Text.Wrap
                   text: "Oefen waar en wanneer je wilt" }
            SoftShadow { objectName: "shadow"; source: label
                         width: label.width + 2 * margin; height: label.height + 2 * margin }
        })");
    QVERIFY2(scene.window, qPrintable(scene.error));
    auto *label = scene.item(QStringLiteral("label"));
    auto *shadow = scene.item(QStringLiteral("shadow"));
    QVERIFY(label && shadow);
    QTRY_VERIFY(shadow->property("ready").toBool());

    constexpr int reshapes = 12;
    for (int i = 1; i <= reshapes; ++i) {
        label->setWidth(120 + 10 * i);
        QVERIFY(!shadow->property("ready").toBool());
        QTRY_VERIFY(shadow->property("ready").toBool());
    }
    // Every grab has been drawn into the shadow; none needs to live on.
    QCOMPARE(live.count("QQuickItemGrabResult"), 0);
}

QTEST_MAIN(SoftShadowTest)
#include "tst_soft_shadow.moc"
