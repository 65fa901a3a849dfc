#pragma once

// The one navigation stack. C++ owns the truth (which pages are stacked, who waits for which);
// the QML StackView in the root window mirrors it through the *Requested signals. A pushed page
// is awaited: push() completes when the page leaves the stack (popped, replaced or cleared).

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    // No default argument on purpose: Qt 6.4 default-constructs a QML singleton whenever it
    // can, ignoring create(), and QML would then talk to a second instance.
    explicit Navigator(QObject *parent);
    ~Navigator() override;

    // The process-wide navigator; the most recently constructed one that is still alive.
    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // Pages are QML types of the module by name ("QuizScreen"); properties set their required
    // properties. The first screen (the root) is not pushed and counts as depth 1.
    QCoro::Task<void> push(QString page, QVariantMap properties = {});
    // Replaces the top page; whoever awaited the replaced page is released.
    Q_INVOKABLE void replaceTop(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pop();
    Q_INVOKABLE void popToFirst();

    int depth() const { return 1 + int(m_pages.size()); }
    QString topPage() const;
    QVariantMap topProperties() const;

    // Resolves a page name to the URL of its QML file inside the module; a URL stays as it is.
    static QString urlOf(const QString &page);

signals:
    void depthChanged();
    void pushRequested(const QString &url, const QVariantMap &properties);
    void replaceRequested(const QString &url, const QVariantMap &properties);
    void popRequested();
    void popToFirstRequested();

private:
    struct Page;
    void release(const std::shared_ptr<Page> &page);
    QList<std::shared_ptr<Page>> m_pages;
    // Pages that left the stack and whose waiter may not have resumed yet (the waiter holds
    // the page until it does).
    QList<std::weak_ptr<Page>> m_released;
};
