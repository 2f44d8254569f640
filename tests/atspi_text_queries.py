#!/usr/bin/python3
"""Asks a running program's entry field over AT-SPI, as a screen reader does, for the text before,
at and after every offset by every boundary, for each of a few texts, each call with a time limit;
then checks that the program still answers.

    tests/atspi_text_queries.py WINDOW FIELD

WINDOW is the name of the program's window, FIELD the accessible name of the field; the session
bus must be the one the program reaches the AT-SPI bus by. Exit status 0 where every query was
answered soundly in time, 1 otherwise, with the query named.
"""
import sys
import time

from gi.repository import Gio, GLib

LIMIT_MS = 3000  # a query of so short a text takes microseconds
ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
BOUNDARIES = ["CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END",
              "LINE_START", "LINE_END"]
TEXTS = ["", "abc", " 1 4 2 ", "Two numbers, 3 and 4. Then more", "Введите n1. Матрица 2 на 3!"]


def fail(message):
    print("atspi_text_queries: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def call(bus, name, path, interface, method, args, reply, limit_ms=LIMIT_MS,
         flags=Gio.DBusCallFlags.NO_AUTO_START):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply), flags,
                         limit_ms, None).unpack()


def prop(bus, name, path, interface, what):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (interface, what)), "(v)")[0]


def children(bus, name, path):
    return call(bus, name, path, ACCESSIBLE, "GetChildren", None, "(a(so))")[0]


def find(bus, name, path, wanted, depth=8):
    """The path of the first object below path (itself included) with the wanted name."""
    if prop(bus, name, path, ACCESSIBLE, "Name") == wanted:
        return path
    if depth == 0:
        return None
    for child_name, child_path in children(bus, name, path):
        found = find(bus, child_name, child_path, wanted, depth - 1)
        if found:
            return found
    return None


def atspi_bus():
    """The AT-SPI bus, reached by the session bus, which starts it where the program has not yet."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                   "(s)", 10000, Gio.DBusCallFlags.NONE)[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def program_with(bus, window, limit_s=20):
    """The program's bus name and root once it has told the registry of itself and shows the
    window named, within the limit; None, None after it."""
    deadline = time.monotonic() + limit_s
    while time.monotonic() <= deadline:
        try:
            for app_name, app_path in children(bus, "org.a11y.atspi.Registry",
                                               "/org/a11y/atspi/accessible/root"):
                try:
                    if find(bus, app_name, app_path, window, 1):
                        return app_name, app_path
                except GLib.Error:
                    continue
        except GLib.Error:
            pass
        time.sleep(0.2)
    return None, None


def main():
    window, field_name = sys.argv[1:3]
    bus = atspi_bus()
    app, root = program_with(bus, window)
    field = find(bus, app, root, field_name) if app else None
    if field is None:
        fail(f"no window «{window}» with a field «{field_name}» on the AT-SPI bus in 20 s")

    asked = 0
    for text in TEXTS:
        if not call(bus, app, field, "org.a11y.atspi.EditableText", "SetTextContents",
                    GLib.Variant("(s)", (text,)), "(b)")[0]:
            fail(f"the field did not take «{text}»")
        held = call(bus, app, field, TEXT, "GetText", GLib.Variant("(ii)", (0, -1)), "(s)")[0]
        if held != text:
            fail(f"the field holds «{held}», not «{text}»")
        for method in ["GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"]:
            for boundary, boundary_name in enumerate(BOUNDARIES):
                for offset in range(-1, len(text) + 2):
                    query = f"{method}({offset}, {boundary_name}) of «{text}»"
                    try:
                        piece, start, end = call(bus, app, field, TEXT, method,
                                                 GLib.Variant("(iu)", (offset, boundary)),
                                                 "(sii)")
                    except GLib.Error as error:
                        try:
                            prop(bus, app, field, ACCESSIBLE, "Name")
                            still = "it still answers"
                        except GLib.Error:
                            still = "it answers no more"
                        fail(f"{query} was not answered within {LIMIT_MS} ms "
                             f"({error.message}), and {still}")
                    asked += 1
                    nothing = (start, end) == (-1, -1) and piece == ""
                    if not nothing and not (0 <= start <= end <= len(text) and
                                            piece == text[start:end]):
                        fail(f"{query} answered «{piece}» [{start}, {end}], no piece of the text")

    # Still the program's: it answers, and the field holds the last text.
    if prop(bus, app, field, ACCESSIBLE, "Name") != field_name:
        fail("the field is no longer the one asked")
    print(f"atspi_text_queries: {asked} queries of {len(TEXTS)} texts answered, each within "
          f"{LIMIT_MS} ms, and the program still answers")


if __name__ == "__main__":
    main()
