#include "desktop/quit_on_signal.h"

#include <QCoreApplication>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Only this may be touched inside a signal handler: the write end of the pipe.
volatile std::sig_atomic_t g_writeEnd = -1;

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onQuitSignal(int) {
    const char byte = 1;
    // Nothing useful can be done in a signal handler when the pipe is full: a quit is on its way.
    [[maybe_unused]] const auto written = ::write(g_writeEnd, &byte, 1);
}
} // namespace

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_pipe) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(m_pipe[1], bytes, sizeof bytes) > 0) {
        }
        // Not quit(): that asks every window to close, and a quiz with answers nothing keeps
        // refuses with a question nobody is there to answer at a logout or shutdown. The event
        // loop ends at once; the teardown after it flushes the journal and saves the geometry.
        m_stopRequested = true;
        QCoreApplication::exit(0);
    });
    g_writeEnd = m_pipe[0];
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal() {
    if (m_pipe[0] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    g_writeEnd = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}
