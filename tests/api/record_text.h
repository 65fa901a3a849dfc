#pragma once

// Compact texts of records, so that reader tables compare one string per case.

#include "api/models.h"

#include <QDateTime>
#include <QStringList>

inline QString text(const std::optional<QString> &value) {
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("none");
}

inline QString text(const std::optional<qint64> &value) {
    return value ? QString::number(*value) : QStringLiteral("none");
}

inline QString text(const std::optional<bool> &value) {
    return value ? (*value ? QStringLiteral("true") : QStringLiteral("false"))
                 : QStringLiteral("none");
}

// Wall-clock text with "Z" for UTC and " local" for local time; "none" for no date.
inline QString text(const std::optional<QDateTime> &value) {
    if (!value)
        return QStringLiteral("none");
    const bool utc = value->timeSpec() == Qt::UTC;
    return value->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           (utc ? QStringLiteral("Z") : QStringLiteral(" local"));
}

template <typename R, typename F> QString listText(const QList<R> &list, F describe) {
    QStringList parts;
    for (const R &item : list)
        parts << describe(item);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
