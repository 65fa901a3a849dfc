#pragma once

// Hands a Qt Quick Test its C++ fixture. The scenes import the test-only module VeltoraTest and
// reach the fixture as its singleton `Fixture`; call from the setup's qmlEngineAvailable, before
// any scene loads. One module name and one type name for every suite, so a scene reads the same
// wherever it runs.
//
//     import VeltoraTest
//     ... Fixture.test("exam", 3) ...

#include <QObject>
#include <QQmlEngine>

inline void registerQmlFixture(QObject *fixture) {
    qmlRegisterSingletonInstance("VeltoraTest", 1, 0, "Fixture", fixture);
}
