#include "desktop/window_geometry.h"

#include "desktop/window_placement.h"
#include "theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>

namespace {
const QString kGeometry = QStringLiteral("window/geometry");
const QString kMaximized = QStringLiteral("window/maximized");
const QString kTextSize = QStringLiteral("window/textSize");
} // namespace

WindowGeometry::WindowGeometry(QString settingsFile, QObject *parent)
    : QObject(parent)
    , m_file(std::move(settingsFile)) {}

WindowGeometry::~WindowGeometry() {
    save();
}

QString WindowGeometry::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/window.conf");
}

void WindowGeometry::attach(QWindow &window) {
    const QSettings settings(m_file, QSettings::IniFormat);
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect placed = WindowPlacement::place(settings.value(kGeometry).toRect(), screens,
                                                primary ? primary->availableGeometry() : QRect());
    if (!placed.isEmpty()) {
        window.setGeometry(
            QRect(placed.topLeft(),
                  placed.size().expandedTo(window.minimumSize()).boundedTo(window.maximumSize())));
    }
    m_normal = window.geometry();
    m_maximized = settings.value(kMaximized, false).toBool();
    Theme::instance().setTextSize(settings.value(kTextSize, 100).toInt());
    if (m_maximized)
        window.setWindowStates(Qt::WindowMaximized);
    m_attached = true;
    _follow(window);
}

void WindowGeometry::_follow(QWindow &window) {
    auto update = [this, &window] {
        const Qt::WindowStates states = window.windowStates();
        // Minimising says nothing about how the window should come back.
        if (states & Qt::WindowMinimized)
            return;
        m_maximized = states & Qt::WindowMaximized;
        // A maximised or full-screen window's geometry is the screen's; the one to come back
        // to is the last one it had of its own.
        if (states == Qt::WindowNoState && window.isVisible())
            m_normal = window.geometry();
    };
    connect(&window, &QWindow::xChanged, this, update);
    connect(&window, &QWindow::yChanged, this, update);
    connect(&window, &QWindow::widthChanged, this, update);
    connect(&window, &QWindow::heightChanged, this, update);
    connect(&window, &QWindow::windowStateChanged, this, update);
}

void WindowGeometry::save() {
    if (!m_attached)
        return;
    // Written afresh: a damaged file's junk is neither kept nor encoded again. QSettings does
    // not write over a file it could not read, so such a file goes first.
    if (QSettings(m_file, QSettings::IniFormat).status() != QSettings::NoError)
        QFile::remove(m_file);
    QSettings settings(m_file, QSettings::IniFormat);
    settings.clear();
    settings.setValue(kGeometry, m_normal);
    settings.setValue(kMaximized, m_maximized);
    settings.setValue(kTextSize, Theme::textSize());
    settings.sync();
}
