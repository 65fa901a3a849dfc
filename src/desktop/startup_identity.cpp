#include "desktop/startup_identity.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>

namespace {
// Launchers make ids of a few dozen characters; anything far longer is not one of theirs.
constexpr qsizetype kLongestToken = 1024;

constexpr QByteArrayView kX11 = "x11=";
constexpr QByteArrayView kWayland = "wayland=";

// A token travels as one word of the request and goes out in the desktop's messages as it is.
QByteArray plausible(QByteArrayView token) {
    const bool fits =
        token.size() <= kLongestToken &&
        std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
    return fits ? token.toByteArray() : QByteArray();
}
} // namespace

StartupIdentity StartupIdentity::fromEnvironment() {
    return {plausible(qgetenv("DESKTOP_STARTUP_ID")), plausible(qgetenv("XDG_ACTIVATION_TOKEN"))};
}

QByteArray StartupIdentity::encode() const {
    QByteArrayList words;
    if (!x11StartupId.isEmpty())
        words << kX11.toByteArray() + x11StartupId;
    if (!waylandToken.isEmpty())
        words << kWayland.toByteArray() + waylandToken;
    return words.join(' ');
}

StartupIdentity StartupIdentity::decode(QByteArrayView words) {
    StartupIdentity identity;
    for (const QByteArray &word : words.toByteArray().split(' ')) {
        if (word.startsWith(kX11))
            identity.x11StartupId = plausible(QByteArrayView(word).sliced(kX11.size()));
        else if (word.startsWith(kWayland))
            identity.waylandToken = plausible(QByteArrayView(word).sliced(kWayland.size()));
    }
    return identity;
}
