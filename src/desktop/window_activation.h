#pragma once

// Brings the program's window forward at a later start's request. With that start's identity
// from the launcher, the window manager lets the window come forward for the launch the student
// just made (focus-stealing prevention would otherwise keep it back), and the launcher's
// "starting…" feedback for that launch ends.

#include "desktop/startup_identity.h"

class QWindow;

namespace WindowActivation {

void bringForward(QWindow &window, const StartupIdentity &identity);

} // namespace WindowActivation
