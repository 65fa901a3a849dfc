// The student's whole road through the real window against the bundled course service (see
// student_road.h): it proves the screens hand over to each other, that nothing on the way prints
// a warning, that every control carries an accessible name and is heard by a screen reader as
// what it is and in the state it shows, and that signing out leaves nothing in the store. Each
// settled screen is saved to the gallery folder as the student sees it in the real window.

#include "course_service.h"
#include "gallery.h"
#include "requests_settled.h"
#include "student_road.h"
#include "window_checks.h"

#include "app/app_shell.h"
#include "state/secure_store.h"
#include "theme.h"

#include <QDir>
#include <QFontDatabase>
#include <QQuickWindow>
#include <QtTest>

namespace {
const QString kEmail = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");
} // namespace

class RoadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void studentRoad();

private:
    CourseServiceProcess m_service;
    MemorySecureStore *m_store = nullptr;
    std::unique_ptr<AppShell> m_shell;
};

void RoadTest::initTestCase() {
    // A first start on this machine: nothing kept by an earlier run (an attempt, the mistakes
    // bank under a key the fresh store no longer has). CTest gives the test a data folder of
    // its own; run by hand without one, nothing is removed.
    if (const QString data = qEnvironmentVariable("XDG_DATA_HOME"); data.contains(u"test-data"))
        QVERIFY(QDir(data).removeRecursively());
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    auto store = std::make_unique<MemorySecureStore>();
    m_store = store.get();
    StudentRoad::activateAccessibility();
    m_shell = std::make_unique<AppShell>(std::move(store), m_service.baseUrl());
    QVERIFY(m_shell->start());
    m_shell->window()->resize(1200, 900);
    QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
}

void RoadTest::cleanupTestCase() {
    if (m_shell)
        requestsSettled(m_shell->session());
    m_shell.reset();
}

void RoadTest::studentRoad() {
    // Nothing on the road prints anything: no QML warning, no debug output.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    StudentRoad road(*m_shell);
    bool pastLogin = false;
    // Every control in view carries a name for screen readers and desktop automation.
    road.onScreen = [&](const QString &screen) {
        const QStringList unnamed = road.unnamedControls();
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(screen + QLatin1String(": ") + unnamed.join(QLatin1String(", "))));
        // A screen reader hears each control as what it is, in the state that is drawn.
        const QStringList faults = road.accessibilityFaults();
        QVERIFY2(faults.isEmpty(),
                 qPrintable(screen + QLatin1String(":\n") + faults.join(QLatin1Char('\n'))));
        // The login page at start has only the faces it draws with; every page after it finds
        // the others registered.
        const bool login = screen == QLatin1String("LoginScreen.qml");
        const bool allFaces =
            QFontDatabase::styles(Theme::displayFamily()).contains(QLatin1String("ExtraBold"));
        if (!login || !pastLogin)
            QVERIFY2(allFaces == !login, qPrintable(screen));
        pastLogin = pastLogin || !login;
        const QStringList loose = looseLineHeights(m_shell->window());
        QVERIFY2(loose.isEmpty(),
                 qPrintable(screen + QLatin1String(": ") + loose.join(QLatin1String(" | "))));
        // Each screen as the student sees it in the real window, wide and narrow; the road goes
        // on at the wide size.
        const QString name = QString(screen).remove(QLatin1String(".qml"));
        for (const int width : {400, 1200}) {
            m_shell->window()->resize(width, 900);
            // The picture is taken from a frame drawn at the new size, so the layout is done.
            QVERIFY(saveGalleryPicture(m_shell->window(),
                                       QStringLiteral("road_%1_%2").arg(name).arg(width)));
            if (screen == QLatin1String("ScoresTab")) {
                const QString fault = tilesFault(m_shell->window());
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("%1 wide: %2").arg(width).arg(fault)));
            }
        }
    };
    road.walk(kEmail, kPassword);
    if (QTest::currentTestFailed())
        return;
    for (const char *key : {"vt_email", "vt_password", "vt_token"})
        QVERIFY2(!m_store->contains(QString::fromLatin1(key)), key);
}

QTEST_MAIN(RoadTest)
#include "road_test.moc"
