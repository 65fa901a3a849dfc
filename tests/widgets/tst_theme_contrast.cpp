// Every pair of colours the screens draw text or a control's outline with, in both schemes:
// 4.5:1 for text, 3:1 for large text and for the outlines that show where a control is.

#include "readable_text.h"
#include "theme.h"

#include <QtTest>

namespace {

struct Pair {
    const char *foreground;
    const char *background;
    double minimum;
};

constexpr double kText = 4.5;
constexpr double kLarge = 3.0;
constexpr double kOutline = 3.0;

// Foreground on background, as the components and screens combine them.
constexpr Pair kPairs[] = {
    // Text on the page and on cards.
    {"ink", "surface", kText},
    {"ink", "pageBackground", kText},
    {"inkMuted", "surface", kText},
    {"inkMuted", "pageBackground", kText},
    {"inkFaint", "surface", kText},
    {"inkFaint", "pageBackground", kText},
    {"accent", "surface", kText},
    {"accent", "pageBackground", kText},
    {"accentDark", "surface", kText},
    {"accentDark", "accentSoft", kText},
    {"ink", "accentSoft", kText},
    {"inkMuted", "accentSoft", kText},
    // Filled buttons, the chosen chips and the transient message bar.
    {"onAccent", "accent", kText},
    {"surface", "ink", kText},
    // Verdicts: on their soft backgrounds and on cards.
    {"success", "surface", kText},
    {"success", "successSoft", kText},
    {"danger", "surface", kText},
    {"danger", "dangerSoft", kText},
    {"warning", "surface", kText},
    {"warning", "warningSoft", kText},
    {"ink", "successSoft", kText},
    {"ink", "dangerSoft", kText},
    // The hero's titles are large; its small print is white on either end of the gradient.
    {"onHero", "heroLight", kText},
    {"onHero", "heroDeep", kText},
    // The score ring's figure and the result's verdict are large text.
    {"accent", "accentSoft", kLarge},
    // Outlines that show where a control is: text fields, outlined buttons, answers, check
    // boxes and radio buttons, switches, the focus ring.
    {"outline", "surface", kOutline},
    {"outline", "pageBackground", kOutline},
    {"inkMuted", "surface", kOutline},
    {"accent", "surface", kOutline},
    {"accent", "pageBackground", kOutline},
    {"accentDark", "surface", kOutline},
    {"danger", "surface", kOutline},
};

QColor colorOf(const char *role) {
    const QVariant value = Theme::instance().property(role);
    return value.value<QColor>();
}

} // namespace

class ThemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    void pairs_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("minimum");
        for (const bool dark : {false, true}) {
            for (const Pair &pair : kPairs) {
                const QString name =
                    QStringLiteral("%1: %2 on %3")
                        .arg(dark ? "dark" : "light", pair.foreground, pair.background);
                QTest::newRow(qPrintable(name))
                    << dark << QString::fromLatin1(pair.foreground)
                    << QString::fromLatin1(pair.background) << pair.minimum;
            }
        }
    }

    void pairs() {
        QFETCH(bool, dark);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(double, minimum);
        Theme::instance().setDark(dark);
        const QColor fore = colorOf(qPrintable(foreground));
        const QColor back = colorOf(qPrintable(background));
        QVERIFY2(fore.isValid() && back.isValid(), "not a colour of the theme");
        const double ratio = contrastRatio(fore, back);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1, needs %4:1")
                                                  .arg(fore.name(), back.name())
                                                  .arg(ratio, 0, 'f', 2)
                                                  .arg(minimum)));
    }
};

QTEST_GUILESS_MAIN(ThemeContrastTest)
#include "tst_theme_contrast.moc"
