/*
 * Turns dates and second counts into short text, with Dutch month names whatever the locale.
 */
#include "widgets/format.h"

#include <array>

QString formatDate(const QDateTime &date) {
    static const std::array<const char *, 12> months = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                                        "jul", "aug", "sep", "okt", "nov", "dec"};
    const QDate day = date.date();
    // An invalid date has month 0, which would put the index below out of range.
    if (!day.isValid())
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(day.day())
        .arg(QLatin1String(months.at(std::size_t(day.month() - 1))))
        .arg(day.year());
}

QString formatDuration(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    // Minutes never roll over into hours: 3600 gives "60:00".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
