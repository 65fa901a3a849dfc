#pragma once

// Which QML files the module holds, so that the root can fall back to a simpler page while a
// richer one is not part of the build, without a failed load.

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ModuleFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The URL of the first of the files (paths inside the module, "screens/LoginScreen.qml")
    // that the module holds; empty when it holds none.
    Q_INVOKABLE static QUrl firstExisting(const QStringList &paths);
};
