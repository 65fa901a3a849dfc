// A later start hands the launcher's identity of that start to the running copy, which comes
// forward as that launch. The running copy is this test (its window on a virtual X display,
// run by on_display.sh); the later start is the program as built, started as a launcher would.
// For the window manager's side the test plays one: it takes the root window's redirects and
// records what reaches it.

#include "brand/brand.h"
#include "desktop/desktop_identity.h"
#include "desktop/single_instance.h"
#include "desktop/startup_identity.h"
#include "desktop/window_activation.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
using Environment = QList<std::pair<QString, QString>>;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A window manager that manages nothing: it holds the root window's redirects, so requests meant
// for a window manager come here, and it listens for startup-notification messages.
class WindowManagerStandIn {
public:
    WindowManagerStandIn()
        : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_PROPERTY_CHANGE;
        const ReplyPtr<xcb_generic_error_t> error(
            xcb_request_check(m_connection, xcb_change_window_attributes_checked(
                                                m_connection, m_root, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        m_ready = !error;
        m_activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_startupBegin = atom("_NET_STARTUP_INFO_BEGIN");
        m_startupMore = atom("_NET_STARTUP_INFO");
    }
    ~WindowManagerStandIn() { xcb_disconnect(m_connection); }
    WindowManagerStandIn(const WindowManagerStandIn &) = delete;
    WindowManagerStandIn &operator=(const WindowManagerStandIn &) = delete;

    bool ready() const { return m_ready; }

    struct Activation {
        xcb_window_t window = XCB_NONE;
        uint32_t source = 0;
        uint32_t time = 0;
        bool operator==(const Activation &) const = default;
    };

    QList<Activation> activations() {
        read();
        return m_activations;
    }
    QByteArrayList startupMessages() {
        read();
        return m_startupMessages;
    }

    QByteArray textProperty(xcb_window_t window, const char *name) {
        const ReplyPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, atom(name),
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                   nullptr),
            &std::free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

private:
    xcb_atom_t atom(const char *name) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void read() {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                take(*reinterpret_cast<xcb_client_message_event_t *>(event));
            std::free(event);
        }
    }

    void take(const xcb_client_message_event_t &message) {
        if (message.type == m_activeWindow) {
            m_activations.append({message.window, message.data.data32[0], message.data.data32[1]});
            return;
        }
        if (message.type == m_startupBegin)
            m_pending.clear();
        else if (message.type != m_startupMore)
            return;
        m_pending.append(reinterpret_cast<const char *>(message.data.data8), 20);
        const qsizetype end = m_pending.indexOf('\0');
        if (end >= 0) {
            m_startupMessages.append(m_pending.left(end));
            m_pending.clear();
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_NONE;
    bool m_ready = false;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_startupBegin = XCB_ATOM_NONE;
    xcb_atom_t m_startupMore = XCB_ATOM_NONE;
    QList<Activation> m_activations;
    QByteArray m_pending;
    QByteArrayList m_startupMessages;
};
} // namespace

class StartupIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "run through on_display.sh");
        QVERIFY(m_runtime.isValid());
        // The running copy (this test) and the later start find each other's socket here.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void laterStartHandsOnItsIdentity_data();
    void laterStartHandsOnItsIdentity();
    void runningCopyComesForwardAsTheLaunch();

private:
    // Starts the program as built, as a launcher would with `environment`; it finds this copy
    // running, asks it forward and ends.
    static bool startLater(const Environment &environment) {
        QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "WAYLAND_DISPLAY"})
            settings.remove(QLatin1String(name));
        for (const auto &[name, value] : environment)
            settings.insert(name, value);
        QProcess later;
        later.setProcessEnvironment(settings);
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(QStringLiteral(VELTORA_PROGRAM), {});
        return later.waitForFinished(60000) && later.exitStatus() == QProcess::NormalExit &&
               later.exitCode() == 0;
    }

    static QString basePath() {
        return SingleInstance::basePathFor(DesktopIdentity::applicationId(Brand::current()));
    }

    QTemporaryDir m_runtime;
};

void StartupIdentityTest::laterStartHandsOnItsIdentity_data() {
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<StartupIdentity>("handedOn");
    const QString x11 = QStringLiteral("DESKTOP_STARTUP_ID");
    const QString wayland = QStringLiteral("XDG_ACTIVATION_TOKEN");
    QTest::newRow("X11 launcher") << Environment{{x11, QStringLiteral("launcher-7-host_TIME4242")}}
                                  << StartupIdentity{"launcher-7-host_TIME4242", {}};
    QTest::newRow("Wayland launcher")
        << Environment{{wayland, QStringLiteral("a1b2-c3")}} << StartupIdentity{{}, "a1b2-c3"};
    QTest::newRow("launcher that sets both")
        << Environment{{x11, QStringLiteral("id_TIME1")}, {wayland, QStringLiteral("tok")}}
        << StartupIdentity{"id_TIME1", "tok"};
    QTest::newRow("started from a terminal") << Environment{} << StartupIdentity{};
    QTest::newRow("id that cannot be a launcher's")
        << Environment{{x11, QStringLiteral("two words")}} << StartupIdentity{};
}

void StartupIdentityTest::laterStartHandsOnItsIdentity() {
    QFETCH(Environment, environment);
    QFETCH(StartupIdentity, handedOn);
    SingleInstance running(basePath());
    QVERIFY(running.claim());
    QSignalSpy asked(&running, &SingleInstance::activationRequested);

    QVERIFY(startLater(environment));
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().value<StartupIdentity>(), handedOn);
}

// The launch's id goes on the window and the activation request carries the launch's time, so
// the window manager lets the window take the focus; the launch's feedback is told to end.
void StartupIdentityTest::runningCopyComesForwardAsTheLaunch() {
    SingleInstance running(basePath());
    QVERIFY(running.claim());
    QWindow window;
    window.resize(320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    connect(&running, &SingleInstance::activationRequested, &window,
            [&window](const StartupIdentity &identity) {
                WindowActivation::bringForward(window, identity);
            });
    WindowManagerStandIn windowManager;
    QVERIFY(windowManager.ready());

    const QByteArray id = "launcher-7-host_TIME4242";
    QVERIFY(startLater({{QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromLatin1(id)}}));

    QTRY_COMPARE(windowManager.startupMessages(), QByteArrayList{"remove: ID=" + id});
    const auto self = xcb_window_t(window.winId());
    QCOMPARE(windowManager.activations(),
             QList<WindowManagerStandIn::Activation>({{self, 1, 4242}}));
    QCOMPARE(windowManager.textProperty(self, "_NET_STARTUP_ID"), id);
}

QTEST_MAIN(StartupIdentityTest)
#include "startup_identity_test.moc"
