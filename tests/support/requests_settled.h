#pragma once

// Lets the requests a session still has on their way finish before a test ends. A request that
// is still out when its session goes is dropped with it and leaves its coroutine suspended for
// good, which the leak checker rightly reports.
//
//     ~Fixture() { if (session) requestsSettled(*session); }

#include "state/session.h"

#include <QTest>

inline bool requestsSettled(Session &session) {
    return QTest::qWaitFor([&session] { return session.api()._inFlight() == 0; }, 10000);
}
