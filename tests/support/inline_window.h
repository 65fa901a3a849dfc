#pragma once

// A window made from QML source given inline, created and exposed: the scene of a test of one
// behaviour of a window (where its focus goes, how it scrolls, what it draws).
//
//     InlineWindow scene(R"(import QtQuick; Window { visible: true; ... })");
//     QVERIFY2(scene.window, qPrintable(scene.error));
//     QQuickItem *label = scene.item("label");

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

class InlineWindow {
public:
    explicit InlineWindow(const char *qml) {
        // Where `import Veltora` finds the program's components, for a test that links them.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl());
        m_root.reset(component.create());
        error = component.errorString();
        window = qobject_cast<QQuickWindow *>(m_root.get());
        if (window && !QTest::qWaitForWindowExposed(window)) {
            error = QStringLiteral("the window was not exposed");
            window = nullptr;
        }
    }

    QQuickItem *item(const QString &name) const { return object<QQuickItem>(name); }

    template <typename T = QObject> T *object(const QString &name) const {
        return m_root ? m_root->findChild<T *>(name) : nullptr;
    }

    // Null when the scene did not load (then `error` says why) or showed no window.
    QQuickWindow *window = nullptr;
    QString error;

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};
