#!/usr/bin/python3
"""KWin's own word on what it shows: pictures of the screen through org.kde.KWin.ScreenShot2 and
the game's windows through a KWin script, over KWin's D-Bus session. KWin grants the pictures only
with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 in its environment (or to an installed program).

Usage: kwinfacts.py <folder>   (on the bus named by DBUS_SESSION_BUS_ADDRESS; the folder is this
user's, for the scripts KWin reads)
First says "ready <scale>", the output's scale, once KWin answers; then reads one command a line,
"<tag> <command>", and answers each with "<tag> ok" or "<tag> error <why>" once done (the tag
tells a late answer to an abandoned command from the one awaited):
  grab <x> <y> <width> <height> <left> <top> <w> <h> <file> <format>
        that part of the screen (logical pixels), of which the part <left> <top> <w> <h> in
        device pixels is kept as a PPM picture; answered with the format (the rest of the line)
        for that picture, where only ImageMagick's %[hex:p{x,y}] is read (RRGGBB)
  windows <file>                         one line per window of the game that KWin lists, shown or
                                         hidden, bottom of the stack first (see WINDOWS_SCRIPT)
"""
import fcntl
import os
import re
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

APP_ID = "morbela"
# How long KWin may take to answer: a person would not wait longer for a picture.
ANSWER_S = 10
# QImage formats whose pixels are 32-bit ARGB words: B, G, R, A bytes on a little-endian machine.
ARGB32_FORMATS = {4, 5, 6}  # RGB32, ARGB32, ARGB32_Premultiplied

# ImageMagick's %[hex:p{x,y}] of an 8-bit picture: RRGGBB in capitals.
HEX_PIXEL = re.compile(r"%\[hex:p\{(\d+),(\d+)\}\]")


def pixelHex(rgb, width, height, at):
    x, y = int(at.group(1)), int(at.group(2))
    if x >= width or y >= height:
        raise ValueError(f"the pixel {x},{y} lies off the {width} x {height} picture")
    i = (y * width + x) * 3
    return "%02X%02X%02X" % (rgb[i], rgb[i + 1], rgb[i + 2])


# Per window: id, shown (yes/no), frame x y width height, surface x y width height (logical
# pixels), "noborder" where the user took the frame away, "minimized", "hidden" (each "-" if not),
# transient-for id, caption. A window has a frame drawn by KWin when its frame is larger than its
# surface.
WINDOWS_SCRIPT = """
var lines = [];
var stack = workspace.clientList().slice();
stack.sort(function (a, b) { return a.stackingOrder - b.stackingOrder; });
function id(w) { return w ? String(w.internalId).replace(/[{}]/g, "") : "-"; }
function rect(r) { return [r.x, r.y, r.width, r.height].join(" "); }
for (var i = 0; i < stack.length; i++) {
    var w = stack[i];
    if (String(w.resourceClass) !== "%(app)s" && String(w.desktopFileName) !== "%(app)s") continue;
    var shown = !w.hidden && !w.minimized && !w.deleted;
    lines.push([id(w), shown ? "yes" : "no", rect(w.frameGeometry), rect(w.bufferGeometry),
                w.noBorder ? "noborder" : "-", w.minimized ? "minimized" : "-",
                w.hidden ? "hidden" : "-", id(w.transientFor), w.caption].join(" "));
}
callDBus("%(service)s", "/facts", "org.morbela.E2E.Facts", "Windows", "%(token)s",
         lines.join("\\n"));
"""


class Facts(dbus.service.Object):
    """Takes the scripts' answers."""

    def __init__(self, bus):
        super().__init__(bus, "/facts")
        self.answers = {}

    @dbus.service.method("org.morbela.E2E.Facts", in_signature="ss", out_signature="")
    def Windows(self, token, text):
        self.answers[str(token)] = str(text)


class KWin:
    def __init__(self, folder):
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        self.bus = dbus.SessionBus()
        self.folder = folder
        self.facts = Facts(self.bus)
        self.count = 0
        # KWin takes its name on the bus a moment after it starts.
        deadline = time.monotonic() + ANSWER_S
        while not self.bus.name_has_owner("org.kde.KWin"):
            if time.monotonic() > deadline:
                raise ValueError(f"KWin took no name on its D-Bus session in {ANSWER_S} s")
            time.sleep(0.05)
        self.screenshot = dbus.Interface(
            self.bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                introspect=False), "org.kde.KWin.ScreenShot2")
        self.scripting = dbus.Interface(
            self.bus.get_object("org.kde.KWin", "/Scripting", introspect=False),
            "org.kde.kwin.Scripting")

    def capture(self, x, y, width, height):
        """The area's pixels: (width, height, BGRA bytes), in device pixels."""
        reader, writer = os.pipe()
        # A larger pipe takes a picture in fewer rounds; the default one is the fallback.
        try:
            fcntl.fcntl(writer, fcntl.F_SETPIPE_SZ, 1 << 20)
        except OSError:
            pass
        try:
            reply = self.screenshot.CaptureArea(
                x, y, dbus.UInt32(width), dbus.UInt32(height),
                dbus.Dictionary({"native-resolution": True}, signature="sv"),
                dbus.types.UnixFd(writer), timeout=ANSWER_S)
        finally:
            os.close(writer)
        # KWin writes the picture after its answer, from a thread of its own.
        data = bytearray()
        with os.fdopen(reader, "rb") as pipe:
            while chunk := pipe.read(1 << 20):
                data += chunk
        if reply.get("type") != "raw" or int(reply.get("format", -1)) not in ARGB32_FORMATS:
            raise ValueError(f"KWin sent a picture of a kind not read here: {dict(reply)}")
        w, h, stride = int(reply["width"]), int(reply["height"]), int(reply["stride"])
        if stride != 4 * w or len(data) != stride * h:
            raise ValueError(f"KWin sent {len(data)} bytes for a {w} x {h} picture")
        return w, h, data, float(reply.get("scale", 1))

    def grab(self, area, crop, path, format):
        """Takes the area (logical pixels), keeps the crop of it (x, y, width, height in its
        device pixels) as a PPM picture and answers the format for it."""
        w, h, data, _ = self.capture(*area)
        left, top, width, height = crop
        if left < 0 or top < 0 or left + width > w or top + height > h:
            raise ValueError(f"{width} x {height} at {left},{top} lies off the {w} x {h} picture")
        bgra = bytearray(width * height * 4)
        for row in range(height):
            start = ((top + row) * w + left) * 4
            bgra[row * width * 4:(row + 1) * width * 4] = data[start:start + width * 4]
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgra[2::4], bgra[1::4], bgra[0::4]
        partial = path + ".part"
        with open(partial, "wb") as picture:
            picture.write(b"P6\n%d %d\n255\n" % (width, height))
            picture.write(rgb)
        os.replace(partial, path)
        return HEX_PIXEL.sub(lambda at: pixelHex(rgb, width, height, at), format)

    def scale(self):
        """The output's scale, once KWin offers its pictures (it starts its effects last)."""
        deadline = time.monotonic() + ANSWER_S
        while True:
            try:
                return self.capture(0, 0, 1, 1)[3]
            except dbus.DBusException as error:
                if time.monotonic() > deadline:
                    raise ValueError(f"no pictures from KWin in {ANSWER_S} s: {error}")
                time.sleep(0.05)

    def windows(self, path):
        self.count += 1
        token = f"{os.getpid()}-{self.count}"
        name = f"morbela-facts-{token}"
        script = os.path.join(self.folder, f"{name}.js")
        with open(script, "w") as out:
            out.write(WINDOWS_SCRIPT % {"app": APP_ID, "service": self.bus.get_unique_name(),
                                        "token": token})
        try:
            number = int(self.scripting.loadScript(script, name, timeout=ANSWER_S))
            if number < 0:
                raise ValueError(f"KWin did not load the script {script}")
            dbus.Interface(self.bus.get_object("org.kde.KWin", f"/{number}", introspect=False),
                           "org.kde.kwin.Script").run(timeout=ANSWER_S)
            # The answer is a call into this program: the loop takes it.
            expired = []
            timer = GLib.timeout_add(ANSWER_S * 1000, lambda: expired.append(True))
            context = GLib.MainContext.default()
            while token not in self.facts.answers and not expired:
                context.iteration(True)
            if expired:
                raise ValueError(f"the script {name} sent nothing in {ANSWER_S} s")
            GLib.source_remove(timer)
            text = self.facts.answers.pop(token)
        finally:
            self.scripting.unloadScript(name, timeout=ANSWER_S)
            os.remove(script)
        partial = path + ".part"
        with open(partial, "w") as out:
            out.write(text + "\n" if text else "")
        os.replace(partial, path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        kwin = KWin(sys.argv[1])
        scale = kwin.scale()
    except (dbus.DBusException, ValueError) as error:
        sys.exit(f"kwinfacts: KWin does not answer on D-Bus: {error}")
    print(f"ready {scale:g}", flush=True)
    for line in sys.stdin:
        tag, *words = line.split() or [""]
        try:
            if not tag:
                continue
            answer = ""
            if words and words[0] == "grab" and len(words) >= 10:
                # The format is the rest of the line, as it is.
                parts = line.rstrip("\n").split(" ", 11)
                format = parts[11] if len(parts) > 11 else ""
                numbers = [int(word) for word in words[1:9]]
                answer = kwin.grab(numbers[:4], numbers[4:], words[9], format)
            elif words and words[0] == "windows" and len(words) == 2:
                kwin.windows(words[1])
            else:
                raise ValueError(f"unknown command {' '.join(words)!r}")
            print(f"{tag} ok {answer}", flush=True)
        except ValueError as error:
            print(f"{tag} error {error}", flush=True)
        except dbus.DBusException as error:
            print(f"{tag} error KWin: {error.get_dbus_message()}", flush=True)
        except OSError as error:
            print(f"{tag} error {error}", flush=True)


if __name__ == "__main__":
    main()
