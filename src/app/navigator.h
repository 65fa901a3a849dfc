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
class StackedPage;

// Whether a page is still on the navigation stack. A page's state object takes the handle of its
// page as the page is created and checks it after every await before it acts: a page that has
// left the stack lives on for its exit transition, but what it started must no longer act.
class PageHandle {
public:
    // Outside any navigation (a view drawn on its own): shown for as long as the state lives.
    PageHandle() = default;

    bool isShown() const;

private:
    friend class Navigator;
    explicit PageHandle(std::weak_ptr<const StackedPage> page)
        : m_page(std::move(page))
        , m_stacked(true) {}

    std::weak_ptr<const StackedPage> m_page;
    bool m_stacked = false;
};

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
    // The page being created now: the page being pushed (or put in place of the top) while the
    // stack view creates it during pushRequested or replaceRequested; at any other moment the
    // first screen (the root's login or home page and the home page's tabs), whatever is
    // stacked. The first screen's handle ends when the root switches between the login and the
    // home page, which includes every sign-out.
    PageHandle currentPage();
    // The root is about to show another first page (the splash, the login or the home page):
    // the first screen's handles given out so far end, and the new page takes a new one.
    Q_INVOKABLE void firstPageChanged();
    // currentPage() of the running navigator; without one, a handle outside any navigation.
    static PageHandle pageBeingCreated();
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
    // The page whose QML the stack view is creating, during pushRequested or replaceRequested.
    std::shared_ptr<Page> m_creating;
    // The first screen as it is shown now; replaced when the root switches pages.
    std::shared_ptr<Page> m_first;
    // Pages that left the stack and whose waiter may not have resumed yet (the waiter holds
    // the page until it does).
    QList<std::weak_ptr<Page>> m_released;
};
