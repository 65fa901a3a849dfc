#pragma once

// What the result screens need around them in a test: the app services, a session signed in
// against the scripted loopback server, and small builders for the service's JSON.

#include "requests_settled.h"
#include "run_task.h"
#include "scripted_server.h"

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <qcorotask.h>

#include <memory>

struct ResultsFixture {
    ResultsFixture() {
        // A route the test did not script is one the service does not know.
        service.setHandler([](const RecordedRequest &) {
            return ScriptedResponse::json(404,
                                          R"({"code":"not_found","message":"Niet gevonden."})");
        });
    }
    ~ResultsFixture() {
        if (session)
            requestsSettled(*session);
    }

    ScriptedServer service;
    Navigator navigator{nullptr};
    Dialogs dialogs{nullptr};
    Toasts toasts{nullptr};
    std::unique_ptr<Session> session;

    // Signs in with one product per site id (or as a demo) and forgets the sign-in request. The
    // session keeps its secrets in memory unless given a store.
    void signIn(const QList<qint64> &siteIds, bool demo = false,
                std::unique_ptr<SecureStore> store = nullptr) {
        QByteArray products;
        qint64 productId = 1;
        for (const qint64 siteId : siteIds) {
            if (!products.isEmpty())
                products += ',';
            products += QStringLiteral(R"({"productId":%1,"name":"Cursus %1","siteId":%2})")
                            .arg(productId++)
                            .arg(siteId)
                            .toUtf8();
        }
        // A token with an identity, from which question content keys are derived.
        const QByteArray token = R"({"accessToken":"e30.eyJqdGkiOiJ0ZXN0In0.c2ln",)"
                                 R"("expiresAt":"2030-01-01T00:00:00Z",)"
                                 R"("isDemo":)" +
                                 QByteArray(demo ? "true" : "false") +
                                 R"(,"user":{"userId":1,"firstName":"Sam"},"products":[)" +
                                 products + "]}";
        service.on("POST", demo ? "/api/auth/demo" : "/api/auth/login", 200, token);
        if (!store)
            store = std::make_unique<MemorySecureStore>();
        session = std::make_unique<Session>(std::move(store), service.origin());
        if (demo)
            runTask(session->startDemo());
        else
            runTask(session->login(QStringLiteral("sam@example.nl"), QStringLiteral("pw")));
    }
};

// One row of the history as the service sends it.
inline QByteArray summaryJson(qint64 id, const QString &date, const QString &type,
                              double percentage, bool passed = false,
                              const QString &product = QStringLiteral("Cursus")) {
    return QStringLiteral(R"({"userTestId":%1,"date":"%2","productName":"%3","type":"%4",)"
                          R"("correct":3,"total":4,"percentage":%5,"passed":%6})")
        .arg(id)
        .arg(date, product, type)
        .arg(percentage)
        .arg(passed ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

inline QByteArray jsonArray(const QList<QByteArray> &items) {
    return '[' + items.join(',') + ']';
}
