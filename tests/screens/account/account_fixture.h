#pragma once

// The parts every account-page test stands on: the scripted service, a session on it with an
// in-memory store, the app services the pages call, and a window to show a page in.

#include "account_server.h"
#include "requests_settled.h"
#include "run_task.h"

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QHash>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <QtTest>

#include <memory>

class AccountFixture {
public:
    ~AccountFixture() {
        if (session)
            requestsSettled(*session);
    }

    // A session as start-up leaves it, restored from the given store contents. With an origin,
    // the session talks to that address instead of the scripted service.
    void start(const QHash<QString, QString> &stored = {}, const QString &origin = {}) {
        auto store = std::make_unique<MemorySecureStore>();
        for (auto it = stored.begin(); it != stored.end(); ++it)
            store->set(it.key(), it.value());
        this->store = store.get();
        session = std::make_unique<Session>(std::move(store),
                                            origin.isEmpty() ? service.origin() : origin);
        // Plays the root's part: the page it shows follows the session, and the navigator hears
        // of every switch, as Root.qml tells it.
        QObject::connect(session.get(), &Session::changed, &navigator, [this] {
            const int page = session->loading() ? 0 : session->signedIn() ? 2 : 1;
            if (page != rootPage) {
                rootPage = page;
                navigator.firstPageChanged();
            }
        });
        runTask(session->restore());
    }

    // Shows the page of the module at the given window size.
    QQuickItem *show(const QString &page, int width, int height = 900) {
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(width, height);
        view->setSource(QUrl(Navigator::urlOf(page)));
        if (view->status() != QQuickView::Ready || !view->rootObject())
            return nullptr;
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view->rootObject();
    }

    template <typename T = QQuickItem> T *find(const char *objectName) const {
        return view->rootObject()->findChild<T *>(QLatin1String(objectName));
    }

    AccountServer service;
    Navigator navigator{nullptr};
    Dialogs dialogs{nullptr};
    Toasts toasts{nullptr};
    std::unique_ptr<Session> session;
    MemorySecureStore *store = nullptr;
    std::unique_ptr<QQuickView> view;
    // What the root would show: the splash (0), the login page (1) or the home page (2).
    int rootPage = 0;
};

// Types the text into the window's focused item, key by key.
inline void typeText(QWindow *window, const QString &text) {
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A loopback address where nothing listens: every request fails with "network".
inline QString deadOrigin() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
