// The accepted date-time texts: the ISO 8601 subset, local time without a zone, UTC with one,
// calendar roll-over and the representable range.

#include "api/api_exception.h"
#include "api/json_read.h"

#include "record_text.h"

#include <QtTest>

// Checks how JSON values become dates, through the two date readers of Read. Qt Test calls a slot
// ending in _data first and then runs the slot of the same name once per row. date() writes the
// result out as text, so that wall time, zone and microseconds can be compared, while range()
// compares milliseconds since the epoch at the limits of the range. Both depend on initTestCase()
// having set the process time zone, since the rows marked "local" are read in it.
class DateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void date_data();
    void date();
    void range_data();
    void range();
};

void DateTest::initTestCase() {
    // Local time must differ from UTC, in summer and in winter.
    qputenv("TZ", "Europe/Amsterdam");
    // The C library takes up the changed TZ here; without the call it could keep a zone it had
    // loaded earlier.
    tzset();
}

// The JSON column holds raw JSON, quotes included, so that values other than strings can be rows
// too. Null gives no date, another type is a parse error, and a string in none of the accepted
// forms gives no date without an error.
void DateTest::date_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // record_text.h form, "none" or "parse error"

    QTest::newRow("null") << QByteArray("null") << "none";
    QTest::newRow("number") << QByteArray("20240630") << "parse error";
    QTest::newRow("boolean") << QByteArray("true") << "parse error";
    QTest::newRow("date alone") << QByteArray(R"("2024-06-30")") << "2024-06-30T00:00:00.000 local";
    QTest::newRow("date without hyphens")
        << QByteArray(R"("20240630")") << "2024-06-30T00:00:00.000 local";
    QTest::newRow("winter local time")
        << QByteArray(R"("2024-01-15T08:05:09")") << "2024-01-15T08:05:09.000 local";
    // The clocks go from 02:00 to 03:00 on 31 March 2024, so 02:30 never shows on them; it is
    // read as the platform's clock reads it, half an hour past the change.
    QTest::newRow("local time the clocks skip")
        << QByteArray(R"("2024-03-31T02:30:00")") << "2024-03-31T03:30:00.000 local";
    QTest::newRow("local time just before the skip")
        << QByteArray(R"("2024-03-31T01:59:59")") << "2024-03-31T01:59:59.000 local";
    // The clocks go back from 03:00 to 02:00 that night, so 02:30 comes twice. The expected text
    // has no offset and so does not say which of the two is meant.
    QTest::newRow("local time the clocks repeat")
        << QByteArray(R"("2024-10-27T02:30:00")") << "2024-10-27T02:30:00.000 local";
    QTest::newRow("space before the time")
        << QByteArray(R"("2024-06-30 10:15")") << "2024-06-30T10:15:00.000 local";
    QTest::newRow("hours only") << QByteArray(R"("2024-06-30T10")")
                                << "2024-06-30T10:00:00.000 local";
    QTest::newRow("time without colons")
        << QByteArray(R"("2024-06-30T101530")") << "2024-06-30T10:15:30.000 local";
    QTest::newRow("fraction, local")
        << QByteArray(R"("2024-06-30T10:15:30.25")") << "2024-06-30T10:15:30.250 local";
    QTest::newRow("Z") << QByteArray(R"("2024-06-30T10:15:30Z")") << "2024-06-30T10:15:30.000Z";
    QTest::newRow("lower-case z with comma fraction")
        << QByteArray(R"("2024-06-30T10:15:30,5z")") << "2024-06-30T10:15:30.500Z";
    // Digits past the sixth are cut off, not rounded: rounding .123456789 would give .123457.
    QTest::newRow("fraction beyond six digits")
        << QByteArray(R"("2024-06-30T10:15:30.123456789Z")") << "2024-06-30T10:15:30.123456Z";
    QTest::newRow("one microsecond")
        << QByteArray(R"("2024-06-30T10:15:30.000001Z")") << "2024-06-30T10:15:30.000001Z";
    QTest::newRow("microseconds, local")
        << QByteArray(R"("2024-06-30T10:15:30.999999")") << "2024-06-30T10:15:30.999999 local";
    // This instant is 999 microseconds before the epoch. It must split into -1 ms plus 1
    // microsecond; division that rounds towards zero would give 0 ms and a negative remainder.
    QTest::newRow("microseconds before the epoch")
        << QByteArray(R"("1969-12-31T23:59:59.999001Z")") << "1969-12-31T23:59:59.999001Z";
    QTest::newRow("positive offset")
        << QByteArray(R"("2024-06-30T10:15:30+02:00")") << "2024-06-30T08:15:30.000Z";
    QTest::newRow("negative offset, space, no colon")
        << QByteArray(R"("2024-06-30T10:15:30 -0130")") << "2024-06-30T11:45:30.000Z";
    // The offset is subtracted, which may change the day: 00:15 less two hours is 22:15 the day
    // before.
    QTest::newRow("offset hours only")
        << QByteArray(R"("2024-06-30T00:15+02")") << "2024-06-29T22:15:00.000Z";
    QTest::newRow("signed six-digit year")
        << QByteArray(R"("+002024-06-30T00:00:00Z")") << "2024-06-30T00:00:00.000Z";
    // Parts that are too large carry over: February 2024 has 29 days, so day 30 is 1 March, and in
    // 2023, with 28 days, it is 2 March.
    QTest::newRow("30 February in a leap year")
        << QByteArray(R"("2024-02-30")") << "2024-03-01T00:00:00.000 local";
    QTest::newRow("30 February otherwise")
        << QByteArray(R"("2023-02-30")") << "2023-03-02T00:00:00.000 local";
    QTest::newRow("month 13") << QByteArray(R"("2024-13-01")") << "2025-01-01T00:00:00.000 local";
    // Zero counts back one step, here to December of the year before, and day 0 of March to the
    // last day of February.
    QTest::newRow("month 0") << QByteArray(R"("2024-00-10")") << "2023-12-10T00:00:00.000 local";
    QTest::newRow("day 0") << QByteArray(R"("2024-03-00")") << "2024-02-29T00:00:00.000 local";
    QTest::newRow("hour 24") << QByteArray(R"("2024-12-31T24:00:00Z")")
                             << "2025-01-01T00:00:00.000Z";
    QTest::newRow("second 60") << QByteArray(R"("2024-06-30T23:59:60Z")")
                               << "2024-07-01T00:00:00.000Z";
    // 10:99 rolls over to 11:39, and the offset then takes off an hour.
    QTest::newRow("minute 99 with offset")
        << QByteArray(R"("2024-06-30T10:99+01:00")") << "2024-06-30T10:39:00.000Z";
    QTest::newRow("day first") << QByteArray(R"("30-06-2024")") << "none";
    QTest::newRow("single-digit month") << QByteArray(R"("2024-6-30")") << "none";
    QTest::newRow("zone without time") << QByteArray(R"("2024-06-30Z")") << "none";
    QTest::newRow("fraction without seconds") << QByteArray(R"("2024-06-30T10:15.5")") << "none";
    QTest::newRow("leading space") << QByteArray(R"(" 2024-06-30")") << "none";
    // A valid date-time at the start is not enough; the whole text has to match.
    QTest::newRow("trailing text") << QByteArray(R"("2024-06-30T10:15:30Zulu")") << "none";
    QTest::newRow("three-digit year") << QByteArray(R"("024-06-30")") << "none";
    QTest::newRow("seven-digit year") << QByteArray(R"("+0002024-06-30")") << "none";
    QTest::newRow("non-ASCII digits")
        << QByteArray("\"\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA4-06-30\"") << "none";
    QTest::newRow("empty text") << QByteArray(R"("")") << "none";
}

void DateTest::date() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);

    // Parsed outside the try block, so that "parse error" can only come from the date readers and
    // not from broken JSON in a row.
    const Json value = Json::parse(json.toStdString());
    QString actual;
    try {
        // The microseconds within the millisecond follow its digits when there are any.
        const std::optional<PreciseDate> date = Read::_preciseDate(&value);
        actual = text(date ? std::optional(date->instant) : std::nullopt);
        // Index 23 is the end of the milliseconds: "2024-06-30T10:15:30.123" has 23 characters
        // with a four-digit year. The zone mark moves behind the new digits, and padding turns 1
        // into "001".
        if (date && date->microseconds != 0)
            actual.insert(23,
                          QStringLiteral("%1").arg(date->microseconds, 3, 10, QLatin1Char('0')));
        // Both readers must agree on the millisecond instant, and on there being no date at all.
        QCOMPARE(text(Read::_date(&value)),
                 text(date ? std::optional(date->instant) : std::nullopt));
    } catch (const ParseError &) {
        actual = QStringLiteral("parse error");
    }
    QCOMPARE(actual, expected);
}

// The limits are 100,000,000 days of 86,400,000 ms on either side of the epoch, both inclusive. In
// the rows that are not valid, msecs is a filler that range() does not compare.
void DateTest::range_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("msecs");

    QTest::newRow("latest instant")
        << QByteArray(R"("+275760-09-13T00:00:00Z")") << true << Q_INT64_C(8640000000000000);
    QTest::newRow("just after it")
        << QByteArray(R"("+275760-09-13T00:00:00.001Z")") << false << Q_INT64_C(0);
    QTest::newRow("earliest instant")
        << QByteArray(R"("-271821-04-20T00:00:00Z")") << true << Q_INT64_C(-8640000000000000);
    QTest::newRow("just before it")
        << QByteArray(R"("-271821-04-19T23:59:59.999Z")") << false << Q_INT64_C(0);
    QTest::newRow("six-digit year") << QByteArray(R"("999999-01-01")") << false << Q_INT64_C(0);
    QTest::newRow("negative six-digit year")
        << QByteArray(R"("-999999-01-01T00:00Z")") << false << Q_INT64_C(0);
    // ISO 8601 has a year 0 but QDate has not, so the year must be shifted for Qt. The expected
    // value is 719,468 days before 1970.
    QTest::newRow("year 0 is 1 BC")
        << QByteArray(R"("0000-03-01T00:00:00Z")") << true << Q_INT64_C(-62162035200000);
}

void DateTest::range() {
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    QFETCH(qint64, msecs);

    const Json value = Json::parse(json.toStdString());
    const std::optional<QDateTime> date = Read::_date(&value);
    QCOMPARE(date.has_value(), valid);
    if (valid)
        QCOMPARE(date->toMSecsSinceEpoch(), msecs);
}

QTEST_GUILESS_MAIN(DateTest)
#include "tst_date.moc"
