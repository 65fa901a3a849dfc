// The remembered window: where a remembered geometry goes on the screens there are now, and real
// windows on the offscreen platform (one screen) saved and restored through the
// settings file.

#include "desktop/window_geometry.h"
#include "desktop/window_placement.h"
#include "theme.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

// Checks two layers: pure rectangle arithmetic in WindowPlacement::place(), fed with made-up
// screens, and WindowGeometry working on live windows. The live tests prepare the settings file
// first, then build a WindowGeometry on it and let shownWindow() attach and show a window, so what
// they check is the result of restoring. The text size travels through the process-wide Theme,
// which outlives each test, so tests set it to a value they don't expect before restoring.
class WindowGeometryTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no row finds a settings file left by
    // the one before.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void placement_data();
    void placement();
    void remembersAcrossRuns_data();
    void remembersAcrossRuns();
    void positionOnAGoneScreenFallsBackToThePrimary();
    void rememberedSizeBelowTheMinimumGrows();
    void rememberedTextSize_data();
    void rememberedTextSize();

private:
    QString file() const { return m_dir->filePath(QStringLiteral("window.conf")); }
    // Attaching comes after the minimum and default size are set and before the window is shown.
    // No test expects 640x480 back, so that size showing up means nothing was restored. Callers
    // declare the geometry before the window, so the window is destroyed first.
    std::unique_ptr<QWindow> shownWindow(WindowGeometry &geometry) {
        auto window = std::make_unique<QWindow>();
        window->setMinimumSize(QSize(200, 150));
        window->resize(640, 480);
        geometry.attach(*window);
        window->setVisible(true);
        return window;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void WindowGeometryTest::placement_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("expected");

    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    QTest::newRow("nothing remembered") << QRect() << QList<QRect>{left} << QRect();
    QTest::newRow("on the only screen")
        << QRect(100, 100, 800, 600) << QList<QRect>{left} << QRect(100, 100, 800, 600);
    QTest::newRow("on the second screen")
        << QRect(2000, 100, 800, 600) << QList<QRect>{left, right} << QRect(2000, 100, 800, 600);
    // The saved centre, near x 2400, is on no screen, so the position is given up but the size
    // kept: (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
    QTest::newRow("second screen gone: centred on the primary")
        << QRect(2000, 100, 800, 600) << QList<QRect>{left} << QRect(560, 240, 800, 600);
    QTest::newRow("screen gone and larger than the primary")
        << QRect(3000, 50, 2500, 1400) << QList<QRect>{left} << QRect(0, 0, 1920, 1080);
    // The centre, near (1900, 1000), is still on the screen, so the window is pushed back just far
    // enough to fit instead of being centred: 1920 - 800 = 1120 and 1080 - 600 = 480.
    QTest::newRow("hanging over the edge, centre on the screen")
        << QRect(1500, 700, 800, 600) << QList<QRect>{left} << QRect(1120, 480, 800, 600);
    QTest::newRow("screen smaller than it was")
        << QRect(0, 0, 2500, 1400) << QList<QRect>{left} << QRect(0, 0, 1920, 1080);
    // The window spans y -700 to -100, wholly outside the screen, so it is centred like one whose
    // screen is gone.
    QTest::newRow("above the screen, where no title bar can be grabbed")
        << QRect(100, -700, 800, 600) << QList<QRect>{left} << QRect(560, 240, 800, 600);
}

void WindowGeometryTest::placement() {
    QFETCH(QRect, saved);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    // The first screen of a row serves as the primary, so a row needs at least one.
    QCOMPARE(WindowPlacement::place(saved, screens, screens.first()), expected);
}

void WindowGeometryTest::remembersAcrossRuns_data() {
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QByteArray>("before"); // the file before the first run
    QTest::newRow("normal") << false << 150 << QByteArray();
    QTest::newRow("maximised") << true << 200 << QByteArray();
    // A damaged file is written afresh, with nothing of its junk.
    QTest::newRow("over a damaged file")
        << false << 110
        << QByteArray("[window]\ngeometry=@Rect(1 2\n\x01\xffjunk=\"\n[other]\nold=1\n");
}

void WindowGeometryTest::remembersAcrossRuns() {
    QFETCH(bool, maximized);
    QFETCH(int, textSize);
    QFETCH(QByteArray, before);
    const QRect chosen(40, 30, 500, 400);
    if (!before.isEmpty()) {
        QFile damaged(file());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(before);
    }
    {
        WindowGeometry geometry(file());
        auto window = shownWindow(geometry);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(chosen);
        // Geometry changes arrive through events. Waiting here makes sure the normal geometry is
        // recorded before maximising changes the window's size.
        QTRY_COMPARE(geometry.normalGeometry(), chosen);
        Theme::instance().setTextSize(textSize);
        if (maximized) {
            window->setWindowStates(Qt::WindowMaximized);
            QTRY_VERIFY(geometry.maximized());
            QTRY_COMPARE(window->frameGeometry(), window->screen()->availableGeometry());
        }
        // Saved when it goes, as at the end of a run.
    }
    // Without this the size set in the first run would still be in Theme and the later check would
    // pass with nothing read from the file. No row uses 100.
    Theme::instance().setTextSize(100);
    WindowGeometry geometry(file());
    auto window = shownWindow(geometry);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(bool(window->windowStates() & Qt::WindowMaximized), maximized);
    // A maximised window comes back maximised, keeping the size to return to.
    QCOMPARE(geometry.normalGeometry(), chosen);
    // A maximised window fills the screen, so its current geometry can't equal the chosen one.
    if (!maximized)
        QTRY_COMPARE(window->geometry(), chosen);
    QCOMPARE(Theme::textSize(), textSize);
    geometry.save();
    // The file holds its three keys and nothing else.
    QSettings saved(file(), QSettings::IniFormat);
    QCOMPARE(saved.status(), QSettings::NoError);
    // A leftover from the damaged row, such as other/old, would appear here as an extra key.
    QCOMPARE(saved.allKeys(),
             (QStringList{QStringLiteral("window/geometry"), QStringLiteral("window/maximized"),
                          QStringLiteral("window/textSize")}));
}

void WindowGeometryTest::positionOnAGoneScreenFallsBackToThePrimary() {
    {
        // The inner scope ends the QSettings object, which writes the value out before
        // WindowGeometry reads the file.
        QSettings settings(file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("window/geometry"), QRect(2400, 100, 400, 300));
    }
    WindowGeometry geometry(file());
    auto window = shownWindow(geometry);
    QRect expected(0, 0, 400, 300);
    // Worked out from the actual screen, so the test doesn't depend on the platform's screen size.
    expected.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    QTRY_COMPARE(window->geometry(), expected);
}

void WindowGeometryTest::rememberedSizeBelowTheMinimumGrows() {
    {
        QSettings settings(file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("window/geometry"), QRect(10, 20, 120, 90));
    }
    WindowGeometry geometry(file());
    auto window = shownWindow(geometry);
    // Only the size grows, from 120x90 to the 200x150 minimum set in shownWindow(); the top left
    // corner stays at (10, 20).
    QTRY_COMPARE(window->geometry(), QRect(10, 20, 200, 150));
}

void WindowGeometryTest::rememberedTextSize_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("expected");
    QTest::newRow("a step") << "175" << 175;
    QTest::newRow("between steps: the nearest") << "130" << 125;
    QTest::newRow("above the largest") << "400" << 200;
    QTest::newRow("not a number") << "groot" << 100;
    QTest::newRow("missing") << QString() << 100;
}

void WindowGeometryTest::rememberedTextSize() {
    QFETCH(QString, kept);
    QFETCH(int, expected);
    // A null string stands for a missing key: nothing is written, so the restore starts without a
    // file.
    if (!kept.isNull()) {
        QSettings settings(file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("window/textSize"), kept);
    }
    // No row expects 150, so even the fallback to 100 must be set actively by the restore.
    Theme::instance().setTextSize(150);
    WindowGeometry geometry(file());
    auto window = shownWindow(geometry);
    QCOMPARE(Theme::textSize(), expected);
}

QTEST_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"
