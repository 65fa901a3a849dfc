#pragma once

// The date and duration formats of the screens.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// "5 mrt 2024": the day, month and year as they stand in `date` (no time-zone conversion).
QString formatDate(const QDateTime &date);
// "1:05": whole minutes without padding, then two-digit seconds. Negative input counts as 0.
QString formatDuration(qint64 seconds);

class Format : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // QML turns dates into local time; state classes that must keep a date's own offset expose
    // formatDate's text instead.
    Q_INVOKABLE static QString date(const QDateTime &date) { return formatDate(date); }
    Q_INVOKABLE static QString duration(qint64 seconds) { return formatDuration(seconds); }
};
