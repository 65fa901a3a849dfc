// The installed desktop entry and metadata (as configured into the build folder) name the same
// application as the running program: its id, the brand's name and its tagline.

#include "brand/brand.h"
#include "desktop/desktop_identity.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
QString read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString installedFile(const QString &suffix) {
    return QStringLiteral(VELTORA_DESKTOP_DIR "/") +
           DesktopIdentity::applicationId(Brand::current()) + suffix;
}
} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT

private slots:
    void applicationIdIsReverseDnsOfTheBrand();
    void desktopEntry_data();
    void desktopEntry();
    void metadata_data();
    void metadata();
};

void DesktopEntryTest::applicationIdIsReverseDnsOfTheBrand() {
    QCOMPARE(DesktopIdentity::applicationId(Brand::forKey(QStringLiteral("brekka"))),
             QStringLiteral("nl.veltora.brekka"));
}

void DesktopEntryTest::desktopEntry_data() {
    const Brand &brand = Brand::current();
    const QString id = DesktopIdentity::applicationId(brand);
    QTest::addColumn<QString>("line");
    QTest::newRow("launcher name is the site name") << QStringLiteral("Name=") + brand.name;
    QTest::newRow("comment is the tagline") << QStringLiteral("Comment=") + brand.tagline;
    QTest::newRow("icon is named by the id") << QStringLiteral("Icon=") + id;
    QTest::newRow("window class is the id") << QStringLiteral("StartupWMClass=") + id;
    QTest::newRow("program") << QStringLiteral("Exec=veltora-") + brand.key;
    QTest::newRow("category") << QStringLiteral("Categories=Education;");
}

void DesktopEntryTest::desktopEntry() {
    QFETCH(QString, line);
    const QStringList lines = read(installedFile(QStringLiteral(".desktop"))).split(u'\n');
    QVERIFY2(lines.contains(line), qPrintable(line));
}

void DesktopEntryTest::metadata_data() {
    const Brand &brand = Brand::current();
    const QString id = DesktopIdentity::applicationId(brand);
    QTest::addColumn<QString>("element");
    QTest::newRow("id") << QStringLiteral("<id>%1</id>").arg(id);
    QTest::newRow("name") << QStringLiteral("<name>%1</name>").arg(brand.name);
    QTest::newRow("summary") << QStringLiteral("<summary>%1</summary>").arg(brand.tagline);
    QTest::newRow("description") << QStringLiteral("<p>%1</p>").arg(brand.description);
    QTest::newRow("launchable")
        << QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id);
    QTest::newRow("homepage")
        << QStringLiteral("<url type=\"homepage\">%1</url>").arg(brand.websiteUrl());
}

void DesktopEntryTest::metadata() {
    QFETCH(QString, element);
    const QString text = read(installedFile(QStringLiteral(".metainfo.xml")));
    QVERIFY2(text.contains(element), qPrintable(element));
}

QTEST_GUILESS_MAIN(DesktopEntryTest)
#include "desktop_entry_test.moc"
