#include "base/session_bus.h"

#include <QFileInfo>
#include <QString>

namespace {
// The address preventAutolaunch() gave: no bus answers there.
bool s_absentOnPurpose = false;
} // namespace

bool SessionBus::running() {
    if (s_absentOnPurpose)
        return false;
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

void SessionBus::preventAutolaunch() {
    if (running())
        return;
    // Only an address that is not given makes libdbus and GLib launch a bus; one that is given
    // and refuses the connection makes them report that there is none.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    s_absentOnPurpose = true;
}
