"""A desktop portal of the road's own on its private session bus: the appearance settings a
desktop set to dark reports (`org.freedesktop.appearance color-scheme` = 1, prefer dark). It
answers Read as the real portal does, the value wrapped in a variant of its own, and says that
there is no such setting for every other key."""

import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def main():
    scheme = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    settings = {("org.freedesktop.appearance", "color-scheme"): GLib.Variant("u", scheme)}

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        if method == "Read":
            value = settings.get(tuple(parameters.unpack()))
            if value is None:
                invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
            else:
                invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))
        elif method == "ReadAll":
            found = {}
            for (namespace, key), value in settings.items():
                found.setdefault(namespace, {})[key] = value
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
        else:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)

    def on_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    bus.register_object(PATH, info, on_call, on_property, None)

    def on_name(connection, name):
        print("portal: ready", flush=True)

    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, on_name, lambda *a: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
