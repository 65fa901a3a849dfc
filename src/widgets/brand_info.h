#pragma once

// The build's brand as QML sees it, and the opening of its order page in the system browser.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class BrandInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString websiteUrl READ websiteUrl CONSTANT)
    Q_PROPERTY(QString orderUrl READ orderUrl CONSTANT)
    Q_PROPERTY(QUrl logoSource READ logoSource CONSTANT)
    Q_PROPERTY(QUrl markSource READ markSource CONSTANT)

public:
    using QObject::QObject;

    static QString name();
    static QString tagline();
    static QString description();
    static QString websiteUrl();
    static QString orderUrl();
    static QUrl logoSource();
    static QUrl markSource();

    // Opens the order page in the system browser without making the caller wait. When the
    // browser cannot be started and `caller` (the screen that asked) is still shown, a transient
    // message gives the address to type instead.
    Q_INVOKABLE void openOrderPage(QObject *caller);

signals:
    // After each attempt of openOrderPage: whether the browser took the address.
    void orderPageHandled(bool opened);
};
