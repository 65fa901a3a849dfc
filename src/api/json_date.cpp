#include "api/json_read.h"

#include <QRegularExpression>
#include <QTime>

#include <cstdlib>

namespace Read {

namespace {

// The accepted ISO 8601 subset. [0-9] rather than \d: Unicode digits are not part of it.
const QRegularExpression &pattern() {
    static const QRegularExpression re(
        QStringLiteral("^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[ T]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
                       "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    return re;
}

constexpr qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a proleptic Gregorian date with a year 0 (as ISO 8601 counts).
constexpr qint64 daysFromCivil(qint64 y, qint64 m, qint64 d) {
    y -= m <= 2 ? 1 : 0;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Instants beyond 100,000,000 days from the epoch are not date-times of ours.
constexpr qint64 maxDays = 100'000'000;
constexpr qint64 maxMicros = maxDays * 86'400'000'000LL;
constexpr qint64 microsPerDay = 86'400'000'000LL;
constexpr qint64 unixEpochJulianDay = 2440588;

qint64 number(const QRegularExpressionMatch &m, int group) {
    const QStringView text = m.capturedView(group);
    return text.isEmpty() ? 0 : text.toLongLong();
}

// The first six fraction digits as microseconds; later digits do not count.
qint64 fractionMicros(QStringView digits) {
    qint64 result = 0;
    for (int i = 0; i < 6; ++i)
        result = result * 10 + (i < digits.size() ? digits[i].unicode() - '0' : 0);
    return result;
}

// A wall-clock time the clocks skip (02:30 on the night they go forward) is no local time at
// all. It is read with the offset in force before the change, which puts it as far past the
// change as it lies past the start of the skipped hour: 03:30, as the platform's clock reads it.
QDateTime pastSkippedHour(qint64 wallMs) {
    constexpr qint64 msPerDay = 86'400'000;
    const int offsetBefore =
        QDateTime::fromMSecsSinceEpoch(wallMs - msPerDay, Qt::LocalTime).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(wallMs - qint64(offsetBefore) * 1000, Qt::LocalTime);
}

} // namespace

std::optional<PreciseDate> _preciseDate(const Json *value) {
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw ParseError("date: expected a text");
    const auto &raw = value->get_ref<const std::string &>();
    const QRegularExpressionMatch m =
        pattern().match(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
    if (!m.hasMatch())
        return std::nullopt;

    // Calendar roll-over: month 13 is January of the next year, day 0 the last of the month
    // before, hour 24 the next day, and so on.
    const qint64 months = number(m, 1) * 12 + number(m, 2) - 1;
    const qint64 days =
        daysFromCivil(floorDiv(months, 12), months - floorDiv(months, 12) * 12 + 1, 1) +
        number(m, 3) - 1;
    if (std::llabs(days) > maxDays + 1)
        return std::nullopt;

    qint64 minutes = number(m, 4) * 60 + number(m, 5);
    const bool hasZone = m.capturedLength(8) > 0;
    if (hasZone && m.capturedLength(9) > 0) {
        const qint64 offset = number(m, 10) * 60 + number(m, 11);
        minutes -= m.capturedView(9) == QLatin1String("-") ? -offset : offset;
    }
    const qint64 wall = days * microsPerDay + (minutes * 60 + number(m, 6)) * 1'000'000 +
                        fractionMicros(m.capturedView(7));
    const qint64 subMilli = wall - floorDiv(wall, 1000) * 1000;

    QDateTime result;
    if (hasZone) {
        result = QDateTime::fromMSecsSinceEpoch(floorDiv(wall, 1000), Qt::UTC);
    } else {
        const qint64 day = floorDiv(wall, microsPerDay);
        const qint64 msOfDay = (wall - day * microsPerDay) / 1000;
        result = QDateTime(QDate::fromJulianDay(day + unixEpochJulianDay),
                           QTime::fromMSecsSinceStartOfDay(int(msOfDay)), Qt::LocalTime);
        if (!result.isValid())
            result = pastSkippedHour(floorDiv(wall, 1000));
    }
    if (!result.isValid())
        return std::nullopt;
    const qint64 ms = result.toMSecsSinceEpoch();
    if (std::llabs(ms) > maxMicros / 1000 || ms * 1000 + subMilli > maxMicros)
        return std::nullopt;
    return PreciseDate{result, int(subMilli)};
}

std::optional<QDateTime> _date(const Json *value) {
    if (std::optional<PreciseDate> precise = _preciseDate(value))
        return precise->instant;
    return std::nullopt;
}

std::optional<QDateTime> date(const Json *value) {
    return _date(value);
}

} // namespace Read
