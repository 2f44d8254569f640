#!/usr/bin/python3
"""Listens over AT-SPI, as a screen reader does, for a named label's new text: the program's
column fields are given numbers, its comparison's button is pressed through its action, and the
label that names the comparison's outcome must tell its new name (its own name and its text)
within a time limit, as the name the label then reads as.

    tests/atspi_name_events.py WINDOW LABEL FIELD... BUTTON

WINDOW is the name of the program's window, LABEL the label's accessible name, each FIELD a
field given "1" before BUTTON, the button's name, is pressed; the session bus must be the one
the program reaches the AT-SPI bus by. Exit status 0 where the label told its new name in time,
1 otherwise.
"""
import sys
import time

from gi.repository import Gio, GLib

from atspi_text_queries import ACCESSIBLE, atspi_bus, call, find, program_with, prop

LIMIT_S = 5


def fail(message):
    print("atspi_name_events: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    window, label_name, *field_names, button_name = sys.argv[1:]
    bus = atspi_bus()
    app, root = program_with(bus, window)
    if app is None:
        fail(f"no window «{window}» on the AT-SPI bus in 20 s")
    label = find(bus, app, root, label_name)
    if label is None:
        fail(f"no label «{label_name}» before the command")
    fields = [find(bus, app, root, name) for name in field_names]
    button = find(bus, app, root, button_name)
    if None in fields or button is None:
        fail(f"no field or button among {field_names + [button_name]}")

    # A screen reader asks the registry for the events it wants; the program sends only those.
    told = []
    bus.signal_subscribe(app, "org.a11y.atspi.Event.Object", "PropertyChange", None,
                         "accessible-name", Gio.DBusSignalFlags.NONE,
                         lambda _c, _s, path, _i, _m, args, *_: told.append(path), None)
    call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
         "RegisterEvent", GLib.Variant("(s)", ("object:property-change:accessible-name",)), "()")

    for field in fields:
        if not call(bus, app, field, "org.a11y.atspi.EditableText", "SetTextContents",
                    GLib.Variant("(s)", ("1",)), "(b)")[0]:
            fail("a column field did not take «1»")
    if not call(bus, app, button, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)),
                "(b)")[0]:
        fail(f"«{button_name}» could not be pressed")

    deadline = time.monotonic() + LIMIT_S
    context = GLib.MainContext.default()
    while label not in told and time.monotonic() < deadline:
        context.iteration(False) or time.sleep(0.02)
    name = prop(bus, app, label, ACCESSIBLE, "Name")
    if label not in told:
        fail(f"the label «{label_name}» told no new name within {LIMIT_S} s (it reads «{name}»)")
    if not name.startswith(label_name + ": ") or name == label_name + ": ":
        fail(f"the label reads «{name}», not its name and its new text")
    print(f"atspi_name_events: the label told its new name «{name}»")


if __name__ == "__main__":
    main()
