// The rules behind the shared components: formats, breakpoints and the choices the components
// make from their inputs.

#include "widgets/breakpoints.h"
#include "widgets/format.h"
#include "widgets/hero_rules.h"
#include "widgets/widget_rules.h"

#include <QFontMetricsF>
#include <QtTest>

// Qt Test calls each plain slot once per row of the slot with the same name plus _data, or just
// once if there is none. Rows are independent: a failed check ends its own row and the next still
// runs. Column names and types must match the QFETCH lines exactly, since they are looked up at
// run time.
class WidgetRulesTest : public QObject {
    Q_OBJECT

private slots:
    void formatDate_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("expected");
        // These rows carry no time spec, so they are local time and must come out unconverted. The
        // month names are Dutch, and the day has no leading zero.
        QTest::newRow("march") << QDateTime(QDate(2024, 3, 5), QTime(12, 0)) << "5 mrt 2024";
        QTest::newRow("last day") << QDateTime(QDate(2023, 12, 31), QTime(23, 59)) << "31 dec 2023";
        // Midnight and the 23:59 row above sit at the edges of a day: any shift of time zone in
        // the formatting would move one of them into another year.
        QTest::newRow("first day") << QDateTime(QDate(2024, 1, 1), QTime(0, 0)) << "1 jan 2024";
        QTest::newRow("may") << QDateTime(QDate(2024, 5, 10), QTime(8, 0)) << "10 mei 2024";
        QTest::newRow("october") << QDateTime(QDate(2022, 10, 9), QTime(8, 0)) << "9 okt 2022";
        // Late in the evening at +02:00 is already the next day in UTC; the date's own day counts.
        QTest::newRow("own offset")
            << QDateTime(QDate(2024, 6, 30), QTime(23, 30), Qt::OffsetFromUTC, 2 * 3600)
            << "30 jun 2024";
        // A shift to local time would give 31 jul on a machine west of Greenwich, so the date has
        // to be read in its own UTC.
        QTest::newRow("utc early morning")
            << QDateTime(QDate(2024, 8, 1), QTime(0, 30), Qt::UTC) << "1 aug 2024";
    }

    void formatDate() {
        QFETCH(QDateTime, date);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot has the same name as the function it tests;
        // without it the name would resolve to the slot, which takes no arguments.
        QCOMPARE(::formatDate(date), expected);
    }

    void formatDuration_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        // The qint64 casts keep each value the type of its column; a bare int literal would not
        // match it.
        QTest::newRow("zero") << qint64(0) << "0:00";
        QTest::newRow("under ten") << qint64(7) << "0:07";
        QTest::newRow("59") << qint64(59) << "0:59";
        QTest::newRow("60") << qint64(60) << "1:00";
        QTest::newRow("65") << qint64(65) << "1:05";
        // Minutes are not carried into hours and may grow past two digits: 3600 / 60 gives 60:00,
        // and 6000 / 60 gives 100:00.
        QTest::newRow("an hour") << qint64(3600) << "60:00";
        QTest::newRow("5999") << qint64(5999) << "99:59";
        QTest::newRow("6000") << qint64(6000) << "100:00";
    }

    void formatDuration() {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(::formatDuration(seconds), expected);
    }

    void breakpoints_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("large");
        // Each limit is tried half a pixel below and exactly on it: 700 is already wide and 1000
        // already large, so both limits are inclusive. A large width is also wide.
        QTest::newRow("699.5") << 699.5 << false << false;
        QTest::newRow("700") << 700.0 << true << false;
        QTest::newRow("999.5") << 999.5 << true << false;
        QTest::newRow("1000") << 1000.0 << true << true;
    }

    void breakpoints() {
        QFETCH(qreal, width);
        QFETCH(bool, wide);
        QFETCH(bool, large);
        QCOMPARE(Breakpoints::isWide(width), wide);
        QCOMPARE(Breakpoints::isLarge(width), large);
    }

    void scoreBarWeights_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("correctWeight");
        QTest::addColumn<int>("restWeight");
        QTest::addColumn<bool>("restIsEmpty");
        // With no questions there is no share to divide, so the rest takes the full 1000. The
        // weights equal those of "none right"; the flag alone tells the two apart.
        QTest::newRow("no questions") << 0 << 0 << 0 << 1000 << true;
        QTest::newRow("all right") << 3 << 3 << 1000 << 0 << false;
        QTest::newRow("none right") << 0 << 4 << 0 << 1000 << false;
        QTest::newRow("one of four") << 1 << 4 << 250 << 750 << false;
        // The weights add up to 1000 in every row: 2 of 3 is 666.67, rounded to 667, and the rest
        // is 1000 - 667 = 333 rather than a rounding of its own.
        QTest::newRow("two of three") << 2 << 3 << 667 << 333 << false;
        // 1000 / 2001 is just under 0.5, so a right answer can still round to a weight of 0.
        QTest::newRow("one of 2001") << 1 << 2001 << 0 << 1000 << false;
    }

    void scoreBarWeights() {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(int, correctWeight);
        QFETCH(int, restWeight);
        QFETCH(bool, restIsEmpty);
        const ScoreBarWeights expected{correctWeight, restWeight, restIsEmpty};
        QCOMPARE(::scoreBarWeights(correct, total), expected);
    }

    void roundPercent_data() {
        QTest::addColumn<qreal>("value");
        QTest::addColumn<int>("expected");
        // 62.5 and 0.5 are exact in binary, so these rows truly test the half. Rounding halves to
        // even would give 62 and 0 here.
        QTest::newRow("62.5 rounds up") << 62.5 << 63;
        QTest::newRow("62.49") << 62.49 << 62;
        QTest::newRow("0.5") << 0.5 << 1;
        QTest::newRow("99.5") << 99.5 << 100;
    }

    void roundPercent() {
        QFETCH(qreal, value);
        QFETCH(int, expected);
        QCOMPARE(::roundPercent(value), expected);
    }

    void crumbNames_data() {
        QTest::addColumn<QString>("mainSubject");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("both absent") << QString() << QString() << QStringList();
        // A name of nothing but white space counts as absent and leaves no empty crumb.
        QTest::newRow("only white space") << "  "
                                          << "\t\n"
                                          << QStringList();
        QTest::newRow("only main") << "Veiligheid"
                                   << " " << QStringList{"Veiligheid"};
        QTest::newRow("only subject") << ""
                                      << "Aarding" << QStringList{"Aarding"};
        // White space matters for deciding whether a name is there, but a name that is kept is
        // passed on unchanged.
        QTest::newRow("both, untrimmed") << " Elektro"
                                         << "Aarding " << QStringList{" Elektro", "Aarding "};
    }

    void crumbNames() {
        QFETCH(QString, mainSubject);
        QFETCH(QString, subject);
        QFETCH(QStringList, names);
        QCOMPARE(::crumbNames(mainSubject, subject), names);
    }

    void crumbRichText() {
        // The first of two names is emphasised; names are escaped, never markup.
        const QColor emphasis(0x4B5068), faint(0x666B84);
        const QString both = ::crumbRichText({"A<b>", "B"}, emphasis, faint);
        QVERIFY(both.contains("color:#4b5068; font-weight:600\">A&lt;b&gt;</span>"));
        QVERIFY(both.contains("color:#666b84; font-weight:500\">B</span>"));
        QVERIFY(both.contains("  \u203A  "));
        // A single name is the last one too, so it gets the lighter weight 500 and no separator.
        const QString one = ::crumbRichText({"A"}, emphasis, faint);
        QVERIFY(one.contains("font-weight:500\">A</span>"));
        QVERIFY(!one.contains("\u203A"));
    }

    void needsRichText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain") << "Welke maatregel is verplicht?" << false;
        // An ampersand makes the text rich when it starts an entity closed by a semicolon; a lone
        // one stays plain.
        QTest::newRow("lone ampersand") << "Veiligheid & gezondheid" << false;
        QTest::newRow("ampersand without semicolon") << "R&D afdeling" << false;
        QTest::newRow("named entity") << "Veiligheid &amp; gezondheid" << true;
        QTest::newRow("numeric entity") << "3 &#215; 4" << true;
        QTest::newRow("tag") << "Kies <b>twee</b>" << true;
        // Any less-than sign is enough, even where no tag follows, so this text goes the rich way
        // too.
        QTest::newRow("less-than anywhere") << "a < b" << true;
        QTest::newRow("empty") << "" << false;
    }

    void needsRichText() {
        QFETCH(QString, text);
        QFETCH(bool, rich);
        QCOMPARE(::needsRichText(text), rich);
    }

    // The function returns a width, not a word. The expected word is therefore measured with the
    // same font, which keeps the rows independent of the fonts installed.
    void widestWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widest");
        QTest::newRow("one word") << "Oefenen"
                                  << "Oefenen";
        QTest::newRow("words") << "Een fout antwoord bij 1"
                               << "antwoord";
        QTest::newRow("spaces around") << "  ja   nee  "
                                       << "nee";
        // A line may break after the hyphen, so the hyphen belongs to the first part and adds to
        // its width.
        QTest::newRow("breaks after a hyphen") << "de verkeers-les"
                                               << "verkeers-";
        QTest::newRow("a number stays whole") << "3:42 minuten"
                                              << "minuten";
        QTest::newRow("empty") << ""
                               << "";
    }

    void widestWord() {
        QFETCH(QString, text);
        QFETCH(QString, widest);
        QFont font;
        // A size in pixels does not depend on the screen's resolution.
        font.setPixelSize(20);
        const QFontMetricsF metrics(font);
        QCOMPARE(::widestWord(text, font), metrics.horizontalAdvance(widest));
    }

    void widestWordOfHtml() {
        QFont font;
        font.setPixelSize(20);
        // Tags are not words; entities count as the character they stand for.
        QCOMPARE(WidgetRules::widestWord("<b>een</b> &amp; <i>twee</i>", font),
                 QFontMetricsF(font).horizontalAdvance("twee"));
    }

    void heroOverlayOpacities_data() {
        QTest::addColumn<qreal>("overlay");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("middle");
        QTest::addColumn<qreal>("bottom");
        // The stops lie at fixed distances from the overlay: 0.30 and 0.10 below it and 0.04
        // above. So 0.78 gives 0.48, 0.68 and 0.82.
        QTest::newRow("login panel") << 0.78 << 0.48 << 0.68 << 0.82;
        QTest::newRow("products hero") << 0.7 << 0.4 << 0.6 << 0.74;
        // Results are held within 0 to 1: 0.2 - 0.30 becomes 0 here, and 0.99 + 0.04 becomes 1 in
        // the next row. The other stops keep their distances.
        QTest::newRow("limited below") << 0.2 << 0.0 << 0.1 << 0.24;
        QTest::newRow("limited above") << 0.99 << 0.69 << 0.89 << 1.0;
    }

    void heroOverlayOpacities() {
        QFETCH(qreal, overlay);
        QFETCH(qreal, top);
        QFETCH(qreal, middle);
        QFETCH(qreal, bottom);
        const auto stops = ::heroOverlayOpacities(overlay);
        // Sums such as 0.78 - 0.30 are not exact in binary, so a small absolute difference is
        // allowed; a relative one would mean nothing where 0 is expected.
        QVERIFY2(qAbs(stops[0] - top) < 1e-9, qPrintable(QString::number(stops[0])));
        QVERIFY2(qAbs(stops[1] - middle) < 1e-9, qPrintable(QString::number(stops[1])));
        QVERIFY2(qAbs(stops[2] - bottom) < 1e-9, qPrintable(QString::number(stops[2])));
    }

    // The width is in device pixels, window width times pixel ratio, held within 320 to 2000: 900
    // * 1.5 gives 1350, and 700.3 * 1.25 = 875.375 gives 875.
    void heroDecodeWidth_data() {
        QTest::addColumn<qreal>("windowWidth");
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<int>("expected");
        QTest::newRow("very wide window") << 3000.0 << 1.0 << 2000;
        QTest::newRow("tiny window") << 200.0 << 1.0 << 320;
        QTest::newRow("ordinary") << 1100.0 << 1.0 << 1100;
        QTest::newRow("high density") << 900.0 << 1.5 << 1350;
        QTest::newRow("rounded") << 700.3 << 1.25 << 875;
    }

    void heroDecodeWidth() {
        QFETCH(qreal, windowWidth);
        QFETCH(qreal, pixelRatio);
        QFETCH(int, expected);
        QCOMPARE(::heroDecodeWidth(windowWidth, pixelRatio), expected);
    }
};

// The font metrics need a GUI application object, which this main creates; the guiless variant
// would not do.
QTEST_MAIN(WidgetRulesTest)
#include "tst_widget_rules.moc"
