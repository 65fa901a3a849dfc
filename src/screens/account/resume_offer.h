#pragma once

// Offers the signed-in account's unfinished attempt once the home screen shows: go on with it
// ("Verder"), throw it away ("Weggooien"), or, for a timed exam whose time ran out meanwhile,
// hand it in. The home screen creates one; it asks once, when it is complete.

#include "journal/attempts.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class ResumeOffer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit ResumeOffer(QObject *parent = nullptr);

    // The texts of the offer.
    static QString title();
    static QString offerText(const OpenedAttempt &opened);
    static QString expiredText();

    QCoro::Task<void> _offer();

    void classBegin() override {}
    void componentComplete() override;
};
