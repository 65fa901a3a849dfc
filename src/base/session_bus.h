#pragma once

// Whether a session bus is there to be had: its address is given, or its socket is at the
// default place ($XDG_RUNTIME_DIR/bus). Without either, a library that wants the bus would start
// one on the spot (dbus-launch), and that bus and what it activates outlive the program.

namespace SessionBus {
bool running();
}
