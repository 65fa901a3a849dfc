#pragma once

// Transient messages at the bottom of the window: one at a time, closing by themselves after
// four seconds. The QML ToastHost draws `text` while `visible`.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <exception>

class QQmlEngine;
class QJSEngine;

class Toasts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)

public:
    // No default argument on purpose: Qt 6.4 default-constructs a QML singleton whenever it
    // can, ignoring create(), and QML would then talk to a second instance.
    explicit Toasts(QObject *parent);
    ~Toasts() override;

    static Toasts *instance();
    static Toasts *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void show(const QString &text, int milliseconds = 4000);
    Q_INVOKABLE void hide();
    // Shows an ApiException's message, or "Er ging iets mis." for any other error.
    void showError(const std::exception_ptr &error);

    QString text() const { return m_text; }
    bool visible() const { return m_visible; }

signals:
    void changed();

private:
    QString m_text;
    bool m_visible = false;
    QTimer m_timer;
};
