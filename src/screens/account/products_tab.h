#pragma once

// The products tab's state: the hero greeting, the demo texts and one card per product of the
// session, always as the session holds them now. Opening a card's action stacks the setup page.

#include "api/models.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class ProductsTabState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString heroImageUrl READ heroImageUrl NOTIFY changed)
    Q_PROPERTY(QString demoText READ demoText CONSTANT)
    Q_PROPERTY(QString orderLabel READ orderLabel CONSTANT)
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)

public:
    explicit ProductsTabState(QObject *parent = nullptr);

    bool isDemo() const;
    QString greeting() const;
    QString subtitle() const;
    QString heroImageUrl() const;
    QString demoText() const;
    QString orderLabel() const;
    // One map per product, in the session's order: name, imageUrl, meta (list of texts),
    // canDoExam.
    QVariantList products() const;

    // Stacks the setup page for the product; completes when that page has been closed.
    QCoro::Task<void> _open(Product product, bool openAsExam);
    Q_INVOKABLE void open(int index, bool openAsExam);

signals:
    void changed();
};
