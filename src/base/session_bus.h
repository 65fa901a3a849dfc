#pragma once

// Whether a session bus is there to be had: its address is given, or its socket is at the
// default place ($XDG_RUNTIME_DIR/bus). Without either, a library that wants the bus would start
// one on the spot (dbus-launch), and that bus and what it activates outlive the program.

namespace SessionBus {
bool running();

// When no bus is there, gives the libraries an address where none is, so that each finds no bus
// at once instead of having one started: Qt's accessibility bridge asks for the bus as the first
// window is made. Called before the application object; running() stays false afterwards.
void preventAutolaunch();
} // namespace SessionBus
