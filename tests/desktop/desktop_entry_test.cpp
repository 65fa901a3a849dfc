// The installed desktop entry and metadata (as configured into the build folder) name the same
// application as the running program: its id, the brand's name and its tagline. And the entry
// that `cmake --install` writes names the program so that a launcher finds it wherever it went.

#include "brand/brand.h"
#include "build_settings.h"
#include "desktop/desktop_identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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
    void windowIconHasOnlySmallSizes();
    void desktopEntry_data();
    void desktopEntry();
    void metadata_data();
    void metadata();
    void installedEntryFindsTheProgram_data();
    void installedEntryFindsTheProgram();
};

void DesktopEntryTest::applicationIdIsReverseDnsOfTheBrand() {
    QCOMPARE(DesktopIdentity::applicationId(Brand::forKey(QStringLiteral("brekka"))),
             QStringLiteral("nl.veltora.brekka"));
}

// The window system is sent every size of the window icon, before the window shows: the sizes a
// window list shows, not the 512 px mark.
void DesktopEntryTest::windowIconHasOnlySmallSizes() {
    DesktopIdentity::apply(Brand::current());
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), expected);
    for (const QSize &size : expected)
        QCOMPARE(icon.pixmap(size).size(), size);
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
    // The date is the newest entry's of the package's changelog.
    QTest::newRow("release") << QStringLiteral("<release version=\"%1\" date=\"%2\"/>")
                                    .arg(QStringLiteral(VELTORA_VERSION),
                                         QStringLiteral(VELTORA_RELEASE_DATE));
    // The gallery's home picture, as the website publishes it; the package installs it too.
    QTest::newRow("screenshot")
        << QStringLiteral("<image type=\"source\" width=\"1200\" height=\"900\">%1/media/%2/"
                          "home.png</image>")
               .arg(QLatin1String(BuildSettings::websiteOrigin), id);
}

void DesktopEntryTest::metadata() {
    QFETCH(QString, element);
    const QString text = read(installedFile(QStringLiteral(".metainfo.xml")));
    QVERIFY2(text.contains(element), qPrintable(element));
}

void DesktopEntryTest::installedEntryFindsTheProgram_data() {
    QTest::addColumn<QString>("prefix");  // {scratch} stands for a scratch folder
    QTest::addColumn<bool>("staged");     // installed under DESTDIR, as a package is built
    QTest::addColumn<QString>("program"); // what Exec and TryExec name
    const QString binary = QStringLiteral("veltora-") + Brand::current().key;
    // /usr/bin is on every session's search path; a launcher drops an entry whose TryExec
    // names a program it cannot find there.
    QTest::newRow("the package, in /usr") << QStringLiteral("/usr") << true << binary;
    QTest::newRow("the student's own prefix")
        << QStringLiteral("{scratch}/home/.local") << false
        << QStringLiteral("{scratch}/home/.local/bin/") + binary;
    QTest::newRow("a prefix with a space")
        << QStringLiteral("{scratch}/Mijn programma's") << false
        << QStringLiteral("{scratch}/Mijn programma's/bin/") + binary;
    QTest::newRow("/opt, staged") << QStringLiteral("/opt/veltora") << true
                                  << QStringLiteral("/opt/veltora/bin/") + binary;
}

void DesktopEntryTest::installedEntryFindsTheProgram() {
    QFETCH(QString, prefix);
    QFETCH(bool, staged);
    QFETCH(QString, program);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    prefix.replace(QStringLiteral("{scratch}"), scratch.path());
    program.replace(QStringLiteral("{scratch}"), scratch.path());
    const QString destdir = scratch.filePath(QStringLiteral("stage"));

    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (staged)
        environment.insert(QStringLiteral("DESTDIR"), destdir);
    install.setProcessEnvironment(environment);
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(VELTORA_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix});
    QVERIFY(install.waitForFinished(120'000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAllStandardError().constData());

    const QString installed =
        (staged ? destdir : QString()) + prefix + QStringLiteral("/share/applications/") +
        DesktopIdentity::applicationId(Brand::current()) + QStringLiteral(".desktop");
    const QStringList lines = read(installed).split(u'\n');
    QVERIFY2(lines.contains(QStringLiteral("TryExec=") + program), qPrintable(installed));
    // Exec is split into words: a path with a space is one quoted word.
    const QString word = program.contains(u' ') ? u'"' + program + u'"' : program;
    QVERIFY2(lines.contains(QStringLiteral("Exec=") + word), qPrintable(lines.join(u'\n')));
    // The program is where the entry says.
    if (!staged)
        QVERIFY(QFileInfo(program).isExecutable());
}

QTEST_MAIN(DesktopEntryTest)
#include "desktop_entry_test.moc"
