#!/usr/bin/python3
"""A hand and eyes on GNOME. The hand: a remote desktop session of mutter
(org.gnome.Mutter.RemoteDesktop) with a screen cast of the monitor tied to it, for pointer motion
in the monitor's pixels. The session lives as long as this process keeps its connection to the
session bus: each start and stop of one would give the focused window a focus loss and gain, so
one session serves a whole test. The eyes: the shell's screenshots and its Eval, asked on the
same connection, without a process started for each look.

Usage: gnomeinput.py <folder> (with DBUS_SESSION_BUS_ADDRESS of the shell's session bus), where
<folder> is one this user may write, for the pictures.
Reads one command a line on stdin and answers each with "ok", "ok <text>" or "error <why>". An
input is answered once the shell has handled it, so a screenshot taken after the answer comes
after it:
  move <x> <y>       the pointer to that point (device pixels of the monitor)
  click <x> <y>      a left click there
  key <name>...      keys typed, by xdotool's names (4, KP_4, Left, space, ...)
  eval <javascript>  the code run in the shell; answers with what it gives, on one line
  grab <x> <y> <width> <height> <format>
                     that part of the monitor (device pixels) as <folder>/seen.ppm; answers with
                     the format, where each %[hex:p{x,y}] is that pixel's colour (RRGGBB) as
                     ImageMagick writes it, and anything else left as it is
"""
import json
import os
import re
import sys
import time

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

MUTTER_RD = "org.gnome.Mutter.RemoteDesktop"
MUTTER_SC = "org.gnome.Mutter.ScreenCast"
SHELL = "org.gnome.Shell"
CALL_TIMEOUT_MS = 5000
# How long the shell may take to handle an input it was given before this is an error.
HANDLED_WITHIN_S = 5.0
# Between two keys, as xdotool's --delay 40.
KEY_GAP_S = 0.04
BTN_LEFT = 0x110  # evdev's BTN_LEFT

NAMED_KEYSYMS = {
    "space": 0x0020, "BackSpace": 0xFF08, "Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B,
    "Home": 0xFF50, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
    "Prior": 0xFF55, "Page_Up": 0xFF55, "Next": 0xFF56, "Page_Down": 0xFF56, "End": 0xFF57,
    "Insert": 0xFF63, "Delete": 0xFFFF, "Num_Lock": 0xFF7F,
    "KP_Enter": 0xFF8D, "KP_Multiply": 0xFFAA, "KP_Add": 0xFFAB, "KP_Subtract": 0xFFAD,
    "KP_Decimal": 0xFFAE, "KP_Divide": 0xFFAF,
    "Shift_L": 0xFFE1, "Shift_R": 0xFFE2, "Control_L": 0xFFE3, "Control_R": 0xFFE4,
    "Alt_L": 0xFFE9, "Alt_R": 0xFFEA, "Super_L": 0xFFEB,
    "adiaeresis": 0x00E4, "odiaeresis": 0x00F6, "udiaeresis": 0x00FC, "ssharp": 0x00DF,
    "Adiaeresis": 0x00C4, "Odiaeresis": 0x00D6, "Udiaeresis": 0x00DC,
}
NAMED_KEYSYMS.update({f"KP_{d}": 0xFFB0 + d for d in range(10)})
NAMED_KEYSYMS.update({f"F{n}": 0xFFBE + n - 1 for n in range(1, 13)})

# The moment (monotonic milliseconds, the clock of time.monotonic()) of the last input the shell
# handled: mutter restarts its idle time on every input event it handles.
LAST_INPUT_JS = ("imports.gi.GLib.get_monotonic_time() / 1000"
                 " - global.backend.get_core_idle_monitor().get_idletime()")
POINTER_JS = "global.get_pointer().slice(0, 2).join(' ')"
# The shell's screenshots take their parts in its interface's units.
UI_SCALE_JS = "imports.gi.St.ThemeContext.get_for_stage(global.stage).scale_factor"
HEX_PIXEL = re.compile(r"%\[hex:p\{(\d+),(\d+)\}\]")


def keysym(name):
    if name in NAMED_KEYSYMS:
        return NAMED_KEYSYMS[name]
    # A printable Latin-1 character is its own keysym.
    if len(name) == 1 and 0x20 < ord(name) < 0x100:
        return ord(name)
    raise ValueError(f"unknown key name {name!r}")


class Desktop:
    def __init__(self, bus, folder):
        self.bus, self.folder = bus, folder
        self.at = None
        # The shell's last input when the latest command was answered.
        self.handled_ms = self.last_input_ms()
        self.ui_scale = int(self.shell(UI_SCALE_JS))
        self.session = self.call(MUTTER_RD, "/org/gnome/Mutter/RemoteDesktop", MUTTER_RD,
                                 "CreateSession", None, "(o)")[0]
        session_id = self.call(MUTTER_RD, self.session, "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", (MUTTER_RD + ".Session", "SessionId")),
                               "(v)")[0]
        cast = self.call(MUTTER_SC, "/org/gnome/Mutter/ScreenCast", MUTTER_SC, "CreateSession",
                         GLib.Variant("(a{sv})",
                                      ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)),
                         "(o)")[0]
        # The primary monitor ("" names none in particular).
        self.stream = self.call(MUTTER_SC, cast, MUTTER_SC + ".Session", "RecordMonitor",
                                GLib.Variant("(sa{sv})", ("", {})), "(o)")[0]
        self.remote("Start")
        self.width, self.height = self.call(
            MUTTER_SC, self.stream, "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", (MUTTER_SC + ".Stream", "Parameters")), "(v)")[0]["size"]
        # Mutter makes the session's keyboard and pointer at their first input, and only then
        # tells clients the seat has them: a client asks for its own pointer or keyboard once
        # told, and misses what comes before. Both are made here, before the game is there: a key
        # that does nothing, and the pointer moved to the middle of the monitor's lower right
        # quarter, away from the shell's top bar and its corners.
        self.keys(["Shift_L"])
        self.move(self.width * 3 // 4, self.height * 3 // 4)

    def call(self, name, path, interface, method, args, reply_type=None):
        reply = self.bus.call_sync(name, path, interface, method, args,
                                   GLib.VariantType(reply_type) if reply_type else None,
                                   Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
        return reply.unpack() if reply_type else None

    def remote(self, method, args=None):
        self.call(MUTTER_RD, self.session, MUTTER_RD + ".Session", method, args)

    # --- the eyes ------------------------------------------------------------------------------

    def shell(self, code):
        """What the code gives in the shell: a string as it is, anything else as JSON."""
        ok, result = self.call(SHELL, "/org/gnome/Shell", SHELL, "Eval",
                               GLib.Variant("(s)", (code,)), "(bs)")
        if not ok:
            raise RuntimeError(f"the shell's Eval failed: {result}")
        value = json.loads(result) if result else None
        return value if isinstance(value, str) else result

    def grab(self, x, y, width, height, form):
        # The part in the interface's units that covers the device pixels asked for.
        s = self.ui_scale
        left, top = x // s, y // s
        right, bottom = -(-(x + width) // s), -(-(y + height) // s)
        png = os.path.join(self.folder, "grab.png")
        ok, _ = self.call(SHELL, "/org/gnome/Shell/Screenshot", SHELL + ".Screenshot",
                          "ScreenshotArea", GLib.Variant("(iiiibs)", (
                              left, top, right - left, bottom - top, False, png)), "(bs)")
        if not ok:
            raise RuntimeError(f"the shell took no screenshot of {width}x{height} at {x},{y}")
        whole = GdkPixbuf.Pixbuf.new_from_file(png)
        if (whole.get_width(), whole.get_height()) != ((right - left) * s, (bottom - top) * s):
            raise RuntimeError(f"the shell's screenshot of {width}x{height} at {x},{y} is "
                               f"{whole.get_width()}x{whole.get_height()}")
        part = whole.new_subpixbuf(x - left * s, y - top * s, width, height)
        data, stride, n = part.get_pixels(), part.get_rowstride(), part.get_n_channels()
        rgb = bytearray(width * height * 3)
        for row in range(height):
            line, at = data[row * stride:row * stride + width * n], row * width * 3
            for channel in range(3):
                rgb[at + channel:at + width * 3:3] = line[channel::n]
        with open(os.path.join(self.folder, "seen.ppm"), "wb") as seen:
            seen.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)

        def pixel(match):
            px, py = int(match[1]), int(match[2])
            if px >= width or py >= height:
                raise ValueError(f"{px},{py} lies off the {width}x{height} picture")
            at = (py * width + px) * 3
            return rgb[at:at + 3].hex().upper()
        return HEX_PIXEL.sub(pixel, form)

    # --- the hand ------------------------------------------------------------------------------

    def last_input_ms(self):
        return float(self.shell(LAST_INPUT_JS))

    def sending(self):
        """The moment (monotonic milliseconds) an input is sent: at least a millisecond after the
        last one handled, which the shell tells to the millisecond, rounded up."""
        wait_s = (self.handled_ms + 1) / 1000 - time.monotonic()
        if wait_s > 0:
            time.sleep(wait_s)
        return time.monotonic() * 1000

    def handled(self, what, sent_ms):
        """Back once the shell has taken an input sent at that moment."""
        deadline = time.monotonic() + HANDLED_WITHIN_S
        while True:
            last = self.last_input_ms()
            if last >= sent_ms:
                self.handled_ms = last
                return
            if time.monotonic() > deadline:
                raise RuntimeError(f"the shell did not take {what} within {HANDLED_WITHIN_S:g} s")
            time.sleep(0.002)

    def move(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ValueError(f"{x},{y} lies off the {self.width}x{self.height} monitor")
        if self.at == (x, y):
            return
        sent = self.sending()
        self.remote("NotifyPointerMotionAbsolute", GLib.Variant("(sdd)", (self.stream, x, y)))
        self.handled(f"the move to {x},{y}", sent)
        at = self.shell(POINTER_JS)
        if at != f"{x} {y}":
            raise RuntimeError(f"the pointer went to {at.replace(' ', ',')}, not {x},{y}")
        self.at = (x, y)

    def click(self, x, y):
        self.move(x, y)
        for pressed in (True, False):
            sent = self.sending()
            self.remote("NotifyPointerButton", GLib.Variant("(ib)", (BTN_LEFT, pressed)))
            self.handled(f"the button {'press' if pressed else 'release'} at {x},{y}", sent)

    def keys(self, names):
        syms = [keysym(name) for name in names]
        for i, (name, sym) in enumerate(zip(names, syms)):
            if i:
                time.sleep(KEY_GAP_S)
            for pressed in (True, False):
                sent = self.sending()
                self.remote("NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, pressed)))
                self.handled(f"the key {name}", sent)


def answer(desktop, line):
    """What a command line is answered with, once it is done."""
    word, _, rest = line.partition(" ")
    args = rest.split()
    if word == "move" and len(args) == 2:
        desktop.move(int(args[0]), int(args[1]))
    elif word == "click" and len(args) == 2:
        desktop.click(int(args[0]), int(args[1]))
    elif word == "key" and args:
        desktop.keys(args)
    elif word == "eval" and rest:
        result = desktop.shell(rest)
        if "\n" in result:
            raise ValueError("the shell's answer has more than one line")
        return f"ok {result}"
    elif word == "grab" and len(args) >= 4:
        x, y, width, height, form = (rest.split(" ", 4) + [""])[:5]
        return f"ok {desktop.grab(int(x), int(y), int(width), int(height), form)}"
    else:
        raise ValueError(f"unknown command {line!r}")
    return "ok"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        desktop = Desktop(Gio.bus_get_sync(Gio.BusType.SESSION), sys.argv[1])
    except (GLib.Error, RuntimeError) as error:
        sys.exit(f"gnomeinput: no remote desktop session: {error}")
    print(f"ready {desktop.width} {desktop.height}", flush=True)
    for line in sys.stdin:
        line = line.rstrip("\n")
        if not line.strip():
            continue
        try:
            print(answer(desktop, line), flush=True)
        except (ValueError, RuntimeError) as error:
            print(f"error {error}", flush=True)
        except GLib.Error as error:
            # A screenshot the shell refuses comes as an error of the call; the shell gone, every
            # call fails.
            print(f"error the shell: {error.message}", flush=True)


if __name__ == "__main__":
    main()
