#pragma once

// How the desktop's launcher knows one start of the program: a startup id on X11
// (DESKTOP_STARTUP_ID), an activation token on Wayland (XDG_ACTIVATION_TOKEN). A later start
// hands its own to the running copy, which comes forward with it and so ends the launcher's
// "starting…" feedback for that start.

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>

struct StartupIdentity {
    // Empty when the launcher gave none.
    QByteArray x11StartupId;
    QByteArray waylandToken;

    // The identity the launcher gave this process. Read it before QGuiApplication is made:
    // Qt's X11 platform takes DESKTOP_STARTUP_ID out of the environment.
    static StartupIdentity fromEnvironment();

    // As it travels after the word "activate" in a request: words "x11=<id>" and
    // "wayland=<token>", each only when there is one.
    QByteArray encode() const;
    // The identity in a request's words. A word it does not know, a token with spaces or control
    // characters, or an unreasonably long one, is left out.
    static StartupIdentity decode(QByteArrayView words);

    bool isEmpty() const { return x11StartupId.isEmpty() && waylandToken.isEmpty(); }
    bool operator==(const StartupIdentity &) const = default;
};

Q_DECLARE_METATYPE(StartupIdentity)
