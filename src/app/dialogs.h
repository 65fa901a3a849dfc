#pragma once

// Modal dialogs whose answer can be awaited. The QML DialogHost in the root window draws every
// open request and reports the pressed button with answer(); tests answer through the same call.
// closeAll() dismisses every dialog and asks every sheet and zoom view to close (time-up).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class QQmlEngine;
class QJSEngine;

class Dialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged)

public:
    enum class Tone { Normal, Warning, Danger };
    Q_ENUM(Tone)

    // No default argument on purpose: Qt 6.4 default-constructs a QML singleton whenever it
    // can, ignoring create(), and QML would then talk to a second instance.
    explicit Dialogs(QObject *parent);
    ~Dialogs() override;

    static Dialogs *instance();
    static Dialogs *create(QQmlEngine *, QJSEngine *);

    // Shows a dialog with the buttons from left to right; yields the index of the pressed
    // button, or -1 when the dialog was dismissed (Escape, a click beside it, closeAll).
    // A plain button at `warning` is drawn in the warning colour (one that throws something away).
    QCoro::Task<int> show(QString title, QString text, QStringList buttons, int emphasized = -1,
                          Tone emphasisTone = Tone::Normal, int warning = -1);
    // A yes/no question: yields true only when the yes button was pressed.
    QCoro::Task<bool> confirm(QString title, QString text, QString noText, QString yesText,
                              Tone yesTone = Tone::Normal);

    Q_INVOKABLE void answer(int dialogId, int button);
    Q_INVOKABLE void closeAll();

    int openCount() const { return int(m_open.size()); }
    // The open dialogs, oldest first: {id, title, text, buttons, emphasized, tone, warning}.
    QList<QVariantMap> openDialogs() const;
    bool isOpen(int dialogId) const;

signals:
    void opened(int dialogId, const QVariantMap &dialog);
    void closed(int dialogId);
    void openCountChanged();
    // Sheets and zoom views listen to this and close themselves.
    void closeAllRequested();

private:
    struct Open;
    QList<Open *> m_open;
    // Answer objects whose waiters may not have resumed yet.
    QList<QPointer<QObject>> m_answered;
    int m_nextId = 1;
};
