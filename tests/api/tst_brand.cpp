// The brand table: the build's brand, the fallback for an unknown key, and derived names.

#include "brand/brand.h"

#include "build_settings.h"

#include <QtTest>

// Checks the brand table in two ways: a data-driven lookup that compares the fields of one brand
// per row, and a separate test of the addresses derived from a brand. The expected texts are
// written out in full, so a change to the table has to be repeated here.
class BrandTest : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void websiteAddresses();
};

void BrandTest::lookup_data() {
    QTest::addColumn<QString>("key"); // empty: the build's current brand
    QTest::addColumn<QString>("siteCode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tagline");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("mark");

    // Matches a build whose own brand is this one; a build set to another brand needs other
    // expectations here.
    QTest::newRow("current") << ""
                             << "Solvinaro"
                             << "Solvinaro"
                             << "Slaag voor je solvina-examen"
                             << "assets/brands/solvina_logo.png"
                             << "assets/brands/solvina_mark.png";
    // A key that is not in the table yields a complete brand instead of an error.
    QTest::newRow("unknown key falls back to solvina") << "elektra"
                                                       << "Solvinaro"
                                                       << "Solvinaro"
                                                       << "Slaag voor je solvina-examen"
                                                       << "assets/brands/solvina_logo.png"
                                                       << "assets/brands/solvina_mark.png";
    // Differs from the existing key "brekka" by its capital alone, and therefore gets the fallback
    // too. A lookup that ignored case would return the Brekkaro brand and fail this row.
    QTest::newRow("key compared exactly") << "Brekka"
                                          << "Solvinaro"
                                          << "Solvinaro"
                                          << "Slaag voor je solvina-examen"
                                          << "assets/brands/solvina_logo.png"
                                          << "assets/brands/solvina_mark.png";
    // The row that shows a known key leading to its own brand: the three before it expect
    // identical values, so they could not tell a working lookup from one that returns the default
    // for everything.
    QTest::newRow("cendra") << "cendra"
                            << "Cendraro"
                            << "Cendraro"
                            << "Slaag voor je examen cendraspecialist"
                            << "assets/brands/cendra_logo.png"
                            << "assets/brands/cendra_mark.png";
}

void BrandTest::lookup() {
    QFETCH(QString, key);
    QFETCH(QString, siteCode);
    QFETCH(QString, name);
    QFETCH(QString, tagline);
    QFETCH(QString, logo);
    QFETCH(QString, mark);

    // An empty key selects `Brand::current()` and is not passed to `forKey`.
    const Brand &brand = key.isEmpty() ? Brand::current() : Brand::forKey(key);
    QCOMPARE(brand.siteCode, siteCode);
    QCOMPARE(brand.name, name);
    QCOMPARE(brand.tagline, tagline);
    QCOMPARE(brand.logoAsset(), logo);
    QCOMPARE(brand.markAsset(), mark);
    // Compared with one constant and not a column, because the description is the same for the
    // brands tested here.
    QCOMPARE(brand.description,
             QStringLiteral("Oefen per onderwerp, doe proefexamens en zie precies waar je nog "
                            "punten laat liggen."));
}

void BrandTest::websiteAddresses() {
    const Brand &brekka = Brand::forKey(QStringLiteral("brekka"));
    // Taken from the build settings, so the test holds for whatever origin the build uses; what it
    // pins down is the path, built from the site code and not from the lower-case key.
    const QString origin = QString::fromUtf8(BuildSettings::websiteOrigin);
    QCOMPARE(brekka.websiteUrl(), origin + QStringLiteral("/Brekkaro"));
    QCOMPARE(brekka.orderUrl(), origin + QStringLiteral("/Brekkaro/home/products?languageCode=NL"));
}

QTEST_GUILESS_MAIN(BrandTest)
#include "tst_brand.moc"
