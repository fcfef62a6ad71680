# A Secret Service that takes its name on the test's private bus and never answers: every call of the store's
# backend must end by its own timeout. Prints "ready" once the name is taken; ends when its input closes.
import sys
import threading

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


class Hung(dbus.service.Object):
    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="s", out_signature="a{sv}",
                         async_callbacks=("ok", "err"))
    def GetAll(self, interface, ok, err):
        pass

    @dbus.service.method("org.freedesktop.Secret.Service", in_signature="sv", out_signature="vo",
                         async_callbacks=("ok", "err"))
    def OpenSession(self, algorithm, value, ok, err):
        pass

    @dbus.service.method("org.freedesktop.Secret.Service", in_signature="a{ss}", out_signature="aoao",
                         async_callbacks=("ok", "err"))
    def SearchItems(self, attributes, ok, err):
        pass


name = dbus.service.BusName("org.freedesktop.secrets", bus)
Hung(bus, "/org/freedesktop/secrets")
loop = GLib.MainLoop()
threading.Thread(target=lambda: (sys.stdin.read(), GLib.idle_add(loop.quit)), daemon=True).start()
print("ready", flush=True)
loop.run()
