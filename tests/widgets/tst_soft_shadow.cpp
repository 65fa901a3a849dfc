// The soft shadow under the hero texts: grabbed again after each change of its text's shape,
// and nothing of an earlier grab kept alive (each window resize reshapes the hero's texts).

#include "live_objects.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class SoftShadowTest : public QObject {
    Q_OBJECT

private slots:
    void reshapedTextKeepsNoEarlierGrab();
};

void SoftShadowTest::reshapedTextKeepsNoEarlierGrab() {
    LiveObjects live;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Veltora
        Window {
            width: 400; height: 160; visible: true
            Text { id: label; objectName: "label"; width: 120; wrapMode: Text.Wrap
                   text: "Oefen waar en wanneer je wilt" }
            SoftShadow { objectName: "shadow"; source: label
                         width: label.width + 2 * margin; height: label.height + 2 * margin }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *label = root->findChild<QQuickItem *>(QStringLiteral("label"));
    auto *shadow = root->findChild<QQuickItem *>(QStringLiteral("shadow"));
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
