/*
 * Turns the session's state into the texts and product cards that QML binds to. Nothing is cached:
 * getters that depend on the session look it up on each call, and its change signal is passed on
 * as this object's own so that bindings read again. Without a session they fall back to empty or
 * general values. A card holds no product id, so its action comes back as a position, which open()
 * looks up in the session's list at that moment.
 */
#include "screens/account/products_tab.h"

#include "app/navigator.h"
#include "base/detached.h"
#include "brand/brand.h"
#include "state/session.h"
#include "widgets/format.h"

#include <QVariantMap>

ProductsTabState::ProductsTabState(QObject *parent)
    : QObject(parent) {
    // The connection is made only here, so the session has to exist before this object for its
    // changes to be passed on.
    if (auto *session = Session::instance())
        connect(session, &Session::changed, this, &ProductsTabState::changed);
}

bool ProductsTabState::isDemo() const {
    const auto *session = Session::instance();
    return session && session->isDemo();
}

QString ProductsTabState::greeting() const {
    if (isDemo())
        return QStringLiteral("Demo");
    const QString name = Session::instance() ? Session::instance()->displayName() : QString();
    // No session and an empty display name both end up here as an empty name.
    return name.isEmpty() ? QStringLiteral("Oefenen") : QStringLiteral("Hoi %1").arg(name);
}

QString ProductsTabState::subtitle() const {
    return isDemo() ? QStringLiteral(
                          "Probeer een paar voorbeeldvragen. In de demo kun je alleen oefenen.")
                    : QStringLiteral("Kies een product om te oefenen of een proefexamen te doen.");
}

QString ProductsTabState::heroImageUrl() const {
    const auto *session = Session::instance();
    return session ? session->heroImageUrl() : QString();
}

QString ProductsTabState::demoText() const {
    return QStringLiteral("Dit is de demo. Wil je alle vragen, proefexamens en je scores bewaren? "
                          "Bestel %1 en log daarna in met je account.")
        .arg(Brand::current().name);
}

QString ProductsTabState::orderLabel() const {
    return QStringLiteral("Bestel %1").arg(Brand::current().name);
}

QVariantList ProductsTabState::products() const {
    QVariantList list;
    const auto *session = Session::instance();
    if (!session)
        return list;
    // Card order must stay equal to the session's order, with no product skipped, because open()
    // takes a card's position as the index.
    for (const Product &product : session->products()) {
        QStringList meta;
        if (product.siteName)
            meta << *product.siteName;
        if (product.validUntil)
            meta << QStringLiteral("geldig t/m %1").arg(formatDate(*product.validUntil));
        QVariantMap card;
        card.insert(QStringLiteral("name"), product.name);
        card.insert(QStringLiteral("imageUrl"), product.imageUrl.value_or(QString()));
        card.insert(QStringLiteral("meta"), meta);
        card.insert(QStringLiteral("canDoExam"), product.canDoExam);
        list << card;
    }
    return list;
}

// The product is taken by value: the coroutine keeps its own copy while the page is open, whatever
// happens to the session's list.
QCoro::Task<void> ProductsTabState::_open(Product product, bool openAsExam) {
    QVariantMap properties;
    properties.insert(QStringLiteral("product"), QVariant::fromValue(product));
    properties.insert(QStringLiteral("openAsExam"), openAsExam);
    // How the setup page was closed does not matter here.
    co_await Navigator::instance()->push(QStringLiteral("SetupScreen"), properties);
}

void ProductsTabState::open(int index, bool openAsExam) {
    const auto *session = Session::instance();
    // The index comes from QML and may be older than the list; one that no longer fits is ignored.
    if (!session || index < 0 || index >= session->products().size())
        return;
    runDetached(_open(session->products().at(index), openAsExam), "opening a product");
}
