// Without a session bus the program starts none: the program as built is started without a bus
// on a virtual X display (on_display.sh), from where dbus-launch could start one, and stopped with
// a signal once its window is made. Nothing it started may be left running.

#include "descendants.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/prctl.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace {
// Holds the root window's redirects, as a window manager does, so that a window's map request
// comes here: the sign that the program has made its window.
class MapRequests {
public:
    MapRequests()
        : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(m_connection, xcb_change_window_attributes_checked(
                                                m_connection, root, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        m_ready = !error;
    }
    ~MapRequests() { xcb_disconnect(m_connection); }
    MapRequests(const MapRequests &) = delete;
    MapRequests &operator=(const MapRequests &) = delete;

    bool ready() const { return m_ready; }

    // True once a window asks to be mapped within `milliseconds`.
    bool waitForOne(int milliseconds) {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapRequest = (event->response_type & 0x7f) == XCB_MAP_REQUEST;
                std::free(event);
                if (mapRequest)
                    return true;
            }
            pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (::poll(&readable, 1, int(deadline.remainingTime())) <= 0)
                return false;
        }
        return false;
    }

private:
    xcb_connection_t *m_connection;
    bool m_ready = false;
};
} // namespace

class NoBusTest : public QObject {
    Q_OBJECT

private slots:
    void programStartsNoBus() {
        QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
        MapRequests mapRequests;
        QVERIFY(mapRequests.ready());
        // What the program leaves running becomes a child of this process instead of init's.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        QVERIFY(descendants().isEmpty());

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VELTORA_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        const bool mapped = mapRequests.waitForOne(30000);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QVERIFY(mapped);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);

        QCOMPARE(stopDescendants(), QStringList());
    }
};

QTEST_GUILESS_MAIN(NoBusTest)
#include "no_bus_test.moc"
