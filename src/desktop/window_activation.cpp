#include "desktop/window_activation.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The time of the launch, from an id of the usual form "…_TIME<timestamp>"; without it the
// window manager judges the request by its own clock.
xcb_timestamp_t launchTime(const QByteArray &startupId) {
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return XCB_CURRENT_TIME;
    bool ok = false;
    const uint time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : XCB_CURRENT_TIME;
}

// The startup-notification message that ends the launch's feedback. Sent to the root window
// as a run of client messages of 20 bytes each, the first typed _NET_STARTUP_INFO_BEGIN, the
// text closed by a nul byte. StartupIdentity lets no spaces through; quotes and backslashes
// are escaped as the format asks.
void sendRemove(xcb_connection_t *connection, xcb_window_t root, xcb_window_t from,
                const QByteArray &startupId) {
    QByteArray value = startupId;
    value.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray text = QByteArrayLiteral("remove: ID=") + value + '\0';
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    constexpr qsizetype kChunk = 20;
    for (qsizetype at = 0; at < text.size(); at += kChunk) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, text.constData() + at,
                    size_t(std::min(kChunk, text.size() - at)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
}

// Comes forward as the launch with this id: the id on the window (window managers read
// _NET_STARTUP_ID when judging whether it may take the focus), an activation request stamped
// with the launch's time, and the launch's feedback ended. False when this is not X11.
bool bringForwardOnX11(QWindow &window, const QByteArray &startupId) {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto id = xcb_window_t(window.winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return false;
    const xcb_window_t root = geometry->root;

    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, uint32_t(startupId.size()),
                        startupId.constData());

    xcb_client_message_event_t activate{};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = id;
    activate.type = atom(connection, "_NET_ACTIVE_WINDOW");
    activate.data.data32[0] = 1; // asked for by an application
    activate.data.data32[1] = launchTime(startupId);
    activate.data.data32[2] = XCB_NONE;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&activate));

    sendRemove(connection, root, id, startupId);
    xcb_flush(connection);
    return true;
}
} // namespace

namespace WindowActivation {

void bringForward(QWindow &window, const StartupIdentity &identity) {
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    if (!identity.x11StartupId.isEmpty() && bringForwardOnX11(window, identity.x11StartupId))
        return;
    // Qt's Wayland window asks to be activated with the token it finds in the environment, and
    // takes it out again once used.
    if (!identity.waylandToken.isEmpty() &&
        QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", identity.waylandToken);
    window.requestActivate();
}

} // namespace WindowActivation
