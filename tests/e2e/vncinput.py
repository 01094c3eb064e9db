#!/usr/bin/python3
"""A hand on a Wayland desktop: a minimal RFB 3.8 client to wayvnc, whose virtual pointer and
keyboard stay for as long as this process keeps its connection (one-shot virtual devices never
reach SDL: it forgets a device that is gone).

Usage: vncinput.py <wayvnc's UNIX socket>
Reads one command a line on stdin and answers each with "ok" or "error <why>" once done:
  move <x> <y>       the pointer to that point (device pixels of the output)
  click <x> <y>      a left click there; a pointer that moved rests first, as a hand does
  key <name>...      keys typed, by xdotool's names (4, KP_4, Left, space, ...)
"""
import socket
import struct
import sys
import threading
import time

# How long the pointer rests after a move before the button goes down: clients see the move
# first, and focus follows it.
REST_S = 0.12
# Between two keys, as xdotool's --delay 40.
KEY_GAP_S = 0.04
KEY_HOLD_S = 0.01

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


def keysym(name):
    if name in NAMED_KEYSYMS:
        return NAMED_KEYSYMS[name]
    # A printable Latin-1 character is its own keysym.
    if len(name) == 1 and 0x20 < ord(name) < 0x100:
        return ord(name)
    raise ValueError(f"unknown key name {name!r}")


def receive(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise ConnectionError("wayvnc closed the connection")
        data += chunk
    return data


def handshake(sock):
    version = receive(sock, 12)
    if not version.startswith(b"RFB 003."):
        raise ConnectionError(f"not an RFB server: {version!r}")
    sock.sendall(b"RFB 003.008\n")
    (count,) = receive(sock, 1)
    if count == 0:
        (length,) = struct.unpack(">I", receive(sock, 4))
        raise ConnectionError(f"refused: {receive(sock, length).decode(errors='replace')}")
    types = receive(sock, count)
    if 1 not in types:
        raise ConnectionError(f"no security type None among {list(types)}: is authentication on?")
    sock.sendall(bytes([1]))
    (result,) = struct.unpack(">I", receive(sock, 4))
    if result != 0:
        raise ConnectionError("security handshake failed")
    sock.sendall(bytes([1]))  # ClientInit: shared
    width, height = struct.unpack(">HH", receive(sock, 4))
    receive(sock, 16)  # pixel format
    (length,) = struct.unpack(">I", receive(sock, 4))
    receive(sock, length)
    return width, height


def drain(sock):
    # No update is ever asked for, but whatever the server sends must not fill the socket.
    try:
        while sock.recv(4096):
            pass
    except OSError:
        pass


class Hand:
    def __init__(self, sock, width, height):
        self.sock, self.width, self.height = sock, width, height
        self.at = None

    def pointer(self, buttons, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ValueError(f"{x},{y} lies off the {self.width}x{self.height} output")
        self.sock.sendall(struct.pack(">BBHH", 5, buttons, x, y))

    def move(self, x, y):
        if self.at != (x, y):
            self.pointer(0, x, y)
            self.at = (x, y)
            time.sleep(REST_S)

    def click(self, x, y):
        self.move(x, y)
        self.pointer(1, x, y)
        time.sleep(KEY_HOLD_S)
        self.pointer(0, x, y)

    def keys(self, names):
        syms = [keysym(name) for name in names]
        for i, sym in enumerate(syms):
            if i:
                time.sleep(KEY_GAP_S)
            self.sock.sendall(struct.pack(">BBxxI", 4, 1, sym))
            time.sleep(KEY_HOLD_S)
            self.sock.sendall(struct.pack(">BBxxI", 4, 0, sym))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.settimeout(10)
    try:
        sock.connect(sys.argv[1])
        width, height = handshake(sock)
    except (OSError, ConnectionError) as error:
        sys.exit(f"vncinput: cannot reach wayvnc at {sys.argv[1]}: {error}")
    sock.settimeout(None)
    threading.Thread(target=drain, args=(sock,), daemon=True).start()
    hand = Hand(sock, width, height)
    print(f"ready {width} {height}", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if not words:
                continue
            if words[0] == "move" and len(words) == 3:
                hand.move(int(words[1]), int(words[2]))
            elif words[0] == "click" and len(words) == 3:
                hand.click(int(words[1]), int(words[2]))
            elif words[0] == "key" and len(words) > 1:
                hand.keys(words[1:])
            else:
                raise ValueError(f"unknown command {line.strip()!r}")
            print("ok", flush=True)
        except ValueError as error:
            print(f"error {error}", flush=True)
        except OSError as error:
            print(f"error wayvnc went away: {error}", flush=True)
            sys.exit(1)


if __name__ == "__main__":
    main()
