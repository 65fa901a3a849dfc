#pragma once

// Sign-in, demo start and sign-out for the plain pages that the root shows while the real login
// and home pages are not part of the build. Goes through the real session.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class RootPlaceholderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    using QObject::QObject;

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

    Q_INVOKABLE void login(const QString &email, const QString &password);
    Q_INVOKABLE void startDemo();
    Q_INVOKABLE void logout();

signals:
    void changed();

private:
    QCoro::Task<void> _login(QString email, QString password);
    QCoro::Task<void> _startDemo();
    QCoro::Task<void> _logout();
    bool _begin();

    bool m_busy = false;
    QString m_errorText;
};
