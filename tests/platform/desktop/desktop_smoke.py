#!/usr/bin/env python3
"""The desktop smoke test: a program of the platform on a real X display, driven from outside.

Starts its own Xvfb, runs the program under test with the desktop back end, finds its windows by
title, clicks, types and drags with xdotool as a person would, reads what the program logged, and
checks pixels of a screen capture (xwd). Exits 0 on success, 1 on a failed check, 77 (skipped) when
Xvfb, xdotool or xwd is missing, or when a check had to be left out (xclip or the X fixes extension
missing), with the reason.

Scenarios are functions of a Session (see SCENARIOS at the end); the building blocks (Desktop,
Program, Window, Capture, EditorTree, and the log readers rects_in/colours_in) do not know the
program, so a scenario for another program is a new function. The editor's scenarios run `vexedit`
on a copy of the program and its data tree, as a person would start it, and read the engine's log.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message)


# Deadlines: what the program does in a moment on an idle machine may take many seconds on a loaded
# one (a run of the whole suite on two cores). Every wait is for something observable, and a passing
# run never waits out a deadline, so they are generous.
DEADLINE = 60


def wait_until(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


def settle(fetch, done, timeout=DEADLINE):
    """fetch() until done(value), or the deadline passes: the last value, for the check to judge."""
    end = time.monotonic() + timeout
    while True:
        value = fetch()
        if done(value) or time.monotonic() > end:
            return value
        time.sleep(0.1)


# ---- The X display ---------------------------------------------------------------------------------


class Desktop:
    """An Xvfb server of its own (no window manager), and xdotool on it."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        read_fd, write_fd = os.pipe()
        # -displayfd: the server picks a free display and writes its number once it accepts clients.
        # -noreset: by default the server resets when its last client leaves, and a program started
        # while it does cannot open the display (it then runs headless).
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % self.size, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            self.server.kill()
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()

    def xdotool(self, *args):
        try:
            out = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True,
                                 timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s did not finish" % " ".join(str(a) for a in args))
        return out.stdout.strip()

    def find_window(self, title, timeout=DEADLINE, pattern=None):
        """The window whose title is exactly `title` (or matches the regular expression `pattern`)."""
        pattern = pattern or "^" + re.escape(title) + "$"

        def search():
            ids = self.xdotool("search", "--onlyvisible", "--name", pattern).split()
            return ids[0] if ids else None

        return Window(self, wait_until(search, timeout, "a window titled " + repr(title or pattern)))

    def shows_window(self, title):
        return bool(self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"))

    # The X server, the desktop back end and the platform each take input in the order it came, so an
    # action needs no pause after it: what follows it is handled after it. A check waits for what the
    # action makes the program do (a log line, a window, pixels).

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def double_click(self, x, y):
        self.xdotool("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, 1)

    def drag(self, start, end, steps=8, followed=None, pressed=None):
        """Press at start, move to end in steps, release: as a hand would. followed(x, y), when given,
        says whether the program has followed the pointer to (x, y); it is waited for after each step,
        so that each step reaches the program as a move of its own however slow the machine. pressed(),
        when given, says whether the program has taken the press (has the capture): waited for before
        the first step, for a drag that leaves the window at once (a move over no window of the
        program, before it has the capture, goes to none)."""
        self.xdotool("mousemove", start[0], start[1], "mousedown", 1)
        if pressed:
            wait_until(pressed, DEADLINE, "the program to take the press at (%d, %d)" % start)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", x, y)
            if followed:
                wait_until(lambda: followed(x, y), DEADLINE, "the program to follow the drag to (%d, %d)" % (x, y))
        self.xdotool("mouseup", 1)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)

    def key(self, *keys):
        self.xdotool("key", "--delay", 40, *keys)

    def capture(self):
        for attempt in range(3):
            out = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=30)
            if out.returncode == 0:
                return Capture(out.stdout)
            print("note: xwd failed (%d): %s" % (out.returncode, out.stderr.decode(errors="replace").strip()))
            time.sleep(0.2)
        raise Failure("no screen capture")


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)), ("atom", ctypes.c_ulong),
                ("name", ctypes.c_char_p)]


def cursor_on(desktop):
    """(width, height, hotspot, pixels) of the cursor the X server shows, or None without XFixes."""
    x11 = ctypes.util.find_library("X11")
    xfixes = ctypes.util.find_library("Xfixes")
    if not x11 or not xfixes:
        return None
    x11, xfixes = ctypes.CDLL(x11), ctypes.CDLL(xfixes)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(desktop.display.encode())
    if not display:
        return None
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            return None
        c = image.contents
        pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
        result = (c.width, c.height, (c.xhot, c.yhot), pixels)
        x11.XFree(image)
        return result
    finally:
        x11.XCloseDisplay(display)


class Window:
    def __init__(self, desktop, xid):
        self.desktop = desktop
        self.xid = xid

    def geometry(self):
        """(x, y, width, height) of the X window."""
        out = self.desktop.xdotool("getwindowgeometry", "--shell", self.xid)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


class Capture:
    """A screen capture in X's window dump format (xwd), read as RGB pixels."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, _, _, _, self.width, self.height = fields[0:6]
        byte_order, bits_per_pixel, self.stride = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        ncolors = fields[19]
        if bits_per_pixel not in (24, 32):
            raise Failure("screen capture: %d bits per pixel, expected 24 or 32" % bits_per_pixel)
        self.bytes = bits_per_pixel // 8
        self.big_endian = byte_order != 0
        self.pixels = data[header_size + ncolors * 12:]

    def pixel(self, x, y):
        at = y * self.stride + x * self.bytes
        word = int.from_bytes(self.pixels[at:at + self.bytes], "big" if self.big_endian else "little")

        def channel(mask):
            shift = (mask & -mask).bit_length() - 1
            return (word & mask) >> shift

        return tuple(channel(m) for m in self.masks)

    def rgb_rows(self):
        """The pixels as rows of R G B bytes."""
        # Where each channel is a whole byte of the pixel (what X servers use), by slicing.
        shifts = [(m & -m).bit_length() - 1 for m in self.masks]
        if all(m == 0xFF << shift and shift % 8 == 0 for m, shift in zip(self.masks, shifts)):
            at = [shift // 8 if not self.big_endian else self.bytes - 1 - shift // 8 for shift in shifts]
            size = self.width * self.bytes
            for y in range(self.height):
                row = self.pixels[y * self.stride:y * self.stride + size]
                rgb = bytearray(self.width * 3)
                for channel in range(3):
                    rgb[channel::3] = row[at[channel]::self.bytes]
                yield bytes(rgb)
        else:
            for y in range(self.height):
                yield bytes(c for x in range(self.width) for c in self.pixel(x, y))

    def save_png(self, path):
        rows = b"".join(b"\0" + row for row in self.rgb_rows())

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(rows, 6)))
            f.write(chunk(b"IEND", b""))


# ---- The program under test ------------------------------------------------------------------------


class Program:
    """A program started on the desktop, logging to a file that the scenario reads."""

    def __init__(self, desktop, args, log_path, cwd=None, env=None, stderr_path=None):
        self.log_path = log_path
        # A log left by an earlier run must not be read as this run's.
        if os.path.exists(log_path):
            os.remove(log_path)
        env = dict(desktop.env, **(env or {}))
        env.pop("VEXEDIT_HEADLESS", None)  # the one run that uses the desktop back end
        # In the sanitizer build: the desktop's libraries keep some allocations until exit.
        env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(HERE, "lsan-desktop.supp"))
        self.stderr_path = stderr_path or log_path + ".stderr"
        self.stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen(args, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=self.stderr)

    def lines(self):
        try:
            with open(self.log_path) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_for(self, pattern, timeout=DEADLINE, after=0):
        """The first log line from index `after` on that matches `pattern` (a regular expression)."""
        regex = re.compile(pattern)

        def look():
            if self.process.poll() is not None:
                raise Failure("the program ended (%d) while waiting for %r" % (self.process.returncode, pattern))
            for line in self.lines()[after:]:
                if regex.search(line):
                    return line
            return None

        return wait_until(look, timeout, "log line " + repr(pattern))

    def mark(self):
        return len(self.lines())

    def since(self, mark, prefix=""):
        return [l for l in self.lines()[mark:] if l.startswith(prefix)]

    def cpu_seconds(self):
        """User and system time the program has used so far."""
        with open("/proc/%d/stat" % self.process.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def wait_exit(self, timeout=DEADLINE):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()


class EditorTree:
    """The editor as a person has it: <root>/bin/vexedit beside a copy of the data tree at <root>/data,
    with its registry and runtime folders inside the scratch folder; the engine logs to
    <root>/Logs/engine.log."""

    def __init__(self, program, data, stderr_path):
        self.stderr_path = stderr_path
        self.root = tempfile.mkdtemp(prefix="vexedit-desktop-")
        for folder in ("bin", "config", "run"):
            os.makedirs(os.path.join(self.root, folder))
        self.program = os.path.join(self.root, "bin", "vexedit")
        try:
            os.link(program, self.program)
        except OSError:
            shutil.copy2(program, self.program)
        shutil.copytree(data, os.path.join(self.root, "data"))
        self.env = {"XDG_CONFIG_HOME": os.path.join(self.root, "config"),
                    "XDG_RUNTIME_DIR": os.path.join(self.root, "run")}
        self.log = os.path.join(self.root, "Logs", "engine.log")

    def start(self, desktop, *args):
        return Program(desktop, [self.program] + list(args), self.log, cwd=self.root, env=self.env,
                       stderr_path=self.stderr_path)

    def close(self):
        if not os.environ.get("VEXEDIT_KEEP_RUNS"):
            shutil.rmtree(self.root, ignore_errors=True)


class Session:
    def __init__(self, desktop, args):
        self.desktop = desktop
        self.args = args
        self.output = args.output
        self.skipped = []  # (check, reason) of the checks this machine cannot make

    def skip(self, what, reason):
        """Leaves a check out; the run then ends as skipped, naming it, unless another check fails."""
        print("skipped: %s (%s)" % (what, reason))
        self.skipped.append((what, reason))

    def expect_screen(self, name, points, timeout=DEADLINE):
        """Captures the screen until every (x, y, colour, tolerance, what) point shows its colour (the
        program may still be drawing), checks them, and keeps the last capture as <name>.png."""
        capture = settle(self.desktop.capture,
                         lambda c: all(near(c.pixel(x, y), colour, tol) for x, y, colour, tol, _ in points), timeout)
        capture.save_png(os.path.join(self.output, name + ".png"))
        for x, y, colour, tol, what in points:
            check(near(capture.pixel(x, y), colour, tol),
                  "%s (%d, %d): %s, expected %s" % (what, x, y, capture.pixel(x, y), colour))


def near(a, b, tolerance=2):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def rects_in(lines):
    """{name: (left, top, right, bottom)} from the program's "rect <name> l t r b" lines (the last wins)."""
    return {m.group(1): tuple(int(v) for v in m.group(2, 3, 4, 5))
            for m in (re.match(r"rect ([\w-]+) (-?\d+) (-?\d+) (-?\d+) (-?\d+)$", l) for l in lines) if m}


def colours_in(lines):
    """{name: (r, g, b)} from the program's "colour <name> r g b" lines."""
    return {m.group(1): tuple(int(v) for v in m.group(2, 3, 4))
            for m in (re.match(r"colour (\w+) (\d+) (\d+) (\d+)$", l) for l in lines) if m}


def centre_of(rect, dx=0, dy=0):
    l, t, r, b = rect
    return ((l + r) // 2 + dx, (t + b) // 2 + dy)


# ---- Scenarios -------------------------------------------------------------------------------------

# The platform's default system colours, and the engine stand-in's frame (engine/GraphicsDevice.h).
MENU = (212, 208, 200)
APP_WORKSPACE = (128, 128, 128)
ENGINE_CLEAR = (24, 40, 64)
WHITE = (255, 255, 255)


def print_stderr(program):
    program.close()
    with open(program.stderr_path) as f:
        errors = f.read()
    if errors.strip():
        print("program stderr:\n" + errors)



def scenario_smoke_app(session):
    """The platform's own small program (tests/platform/desktop/DesktopSmokeApp.cpp)."""
    d = session.desktop
    program = Program(d, [session.args.program, os.path.join(session.output, "smoke-app.log")],
                      os.path.join(session.output, "smoke-app.log"))
    try:
        program.wait_for("^ready$")
        log = program.lines()
        rects = rects_in(log)
        colours = colours_in(log)

        frame = d.find_window("Vex display smoke")
        side = d.find_window("Vex display smoke side")
        fx, fy, fr, fb = rects["frame"]
        check(frame.geometry() == (fx, fy, fr - fx, fb - fy),
              "the frame is a desktop window at the platform's rectangle %s" % (rects["frame"],))
        sx, sy, sr, sb = rects["side"]
        check(side.geometry() == (sx, sy, sr - sx, sb - sy), "the side window too")

        def centre(name, dx=0, dy=0):
            return centre_of(rects[name], dx, dy)

        tx, ty, tr, tb = rects["text"]
        session.expect_screen("1-shown", [
            (tx + 40, tb + 20, colours["frame"], 2, "the frame's client area shows its colour"),
            (*centre("button"), colours["button"], 2, "the button shows its colour"),
            (*centre("side"), colours["side"], 2, "the side window shows its colour"),
            (400, 350, colours["other"], 2, "the other window, active, is above the frame"),
        ])

        # A click: it activates the frame, which comes above the other window; the button's press and
        # release arrive once each, and it repaints.
        mark = program.mark()
        d.click(*centre("button"))
        program.wait_for("^button up", after=mark)
        check("frame activate 2" in program.since(mark), "the click activates the frame")
        check(len(program.since(mark, "button down")) == 1 and len(program.since(mark, "button up")) == 1,
              "one click gives one press and one release")
        session.expect_screen("2-clicked", [
            (*centre("button"), colours["pressed"], 2, "the button repainted"),
            (400, 350, colours["frame"], 2, "the activated frame is above the other window"),
            (fx + 100, fy + 10, colours["caption"], 40, "the caption is drawn in the active caption colour"),
        ])

        # Double-click: the platform's own rule turns the second press into WM_LBUTTONDBLCLK. The click
        # above must not be its first half: a person's double-click is two presses within the
        # double-click time (500 ms), so the gesture waits that long after the program had the click.
        time.sleep(0.8)
        mark = program.mark()
        d.double_click(*centre("button"))
        program.wait_for("^button dblclk", after=mark)
        check(len(program.since(mark, "button dblclk")) == 1, "a double-click arrives as one double-click")

        # Capture: pressed on the button and moved off the frame, the moves still reach the button. (The
        # press after a double-click starts a new one, however soon it comes.)
        mark = program.mark()
        bx, by = centre("button")
        d.drag((bx, by), (fr + 60, fb + 60), steps=4,
               followed=lambda x, y: "button capturedmove %d %d" % (x - rects["button"][0], y - rects["button"][1])
               in program.since(mark))
        program.wait_for("^button up", after=mark)
        moves = [tuple(int(v) for v in l.split()[2:4]) for l in program.since(mark, "button capturedmove")]
        bl, bt, _, _ = rects["button"]
        check(len(moves) >= 2 and any(x + bl > fr or y + bt > fb for x, y in moves),
              "with capture, the moves (also outside the window) go to the capture window: %s" % moves)

        # Typing: each character once, through TranslateMessage, with US scan codes.
        mark = program.mark()
        d.click(*centre("text"))
        program.wait_for("^text setfocus", after=mark)
        mark = program.mark()
        text = "Hello, World! 0-9 [a=b] ~_~"
        d.type(text)
        # Then Ctrl, which the text does not use and which types nothing: once its release has arrived,
        # so has every character typed before it.
        d.key("ctrl")
        program.wait_for("^text keyup vk=11 ", after=mark)
        typed = "".join(chr(int(l.split()[2])) for l in program.since(mark, "text char "))
        check(typed == text, "typed text arrives once per character: %r" % typed)
        check("text keydown vk=48 scan=23 extended=0" in program.since(mark),
              "keys come as WM_KEYDOWN with virtual key and US scan code ('H' = 48, scan 23)")
        mark = program.mark()
        d.key("Left", "alt+s")
        program.wait_for("^text syskeydown vk=53", after=mark)
        lines = program.since(mark)
        check("text keydown vk=25 scan=4B extended=1" in lines, "an arrow key is an extended key")
        check("text syskeydown vk=53 scan=1F extended=0" in lines, "Alt+S comes as WM_SYSKEYDOWN")
        check(not any(l.startswith("text char") for l in lines), "and gives no WM_CHAR")

        # The wheel: one notch up is +120 to the focus window, one notch down -120.
        d.xdotool("mousemove", *centre("text"))
        for button, delta, way in ((4, 120, "up"), (5, -120, "down")):
            mark = program.mark()
            d.xdotool("click", button)
            program.wait_for("wheel", after=mark)
            wheel = [l for l in program.since(mark) if " wheel " in l]
            check(wheel and wheel[0].endswith("wheel %d" % delta), "a wheel notch %s is %d: %s" % (way, delta, wheel))

        # The clipboard reaches the desktop's, both ways.
        if shutil.which("xclip"):
            def desktop_clipboard():
                return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=d.env, capture_output=True,
                                      text=True, timeout=DEADLINE).stdout

            mark = program.mark()
            d.key("ctrl+c")
            program.wait_for("^text copy", after=mark)
            # The program's display thread hands the text to the desktop after the copy.
            out = settle(desktop_clipboard, lambda out: out == text)
            check(out == text, "text copied in the program is on the desktop's clipboard: %r" % out)
            subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="from the desktop", env=d.env,
                           text=True, timeout=DEADLINE, check=True)
            # xclip keeps serving the text after it returns; it is the desktop's once another client reads it.
            wait_until(lambda: desktop_clipboard() == "from the desktop", DEADLINE,
                       "xclip to own the desktop's clipboard")
            mark = program.mark()
            d.key("ctrl+v")
            line = program.wait_for("^text paste", after=mark)
            check(line == "text paste from the desktop", "the desktop's clipboard pastes into the program")
        else:
            session.skip("the clipboard both ways", "xclip is missing")

        # A caption drag goes through the platform's move loop: WM_MOVING, and the side window follows.
        mark = program.mark()
        grab = (fx + 150, fy + 10)
        d.drag(grab, (grab[0] + 120, grab[1] + 80),
               followed=lambda x, y: frame.geometry()[:2] == (fx + x - grab[0], fy + y - grab[1]))
        check(len(program.since(mark, "frame moving")) >= 2, "the frame heard WM_MOVING while dragged")
        wait_until(lambda: side.geometry()[:2] == (sx + 120, sy + 80), DEADLINE, "the side window to follow")
        print("ok: the side window followed the frame")
        session.expect_screen("3-moved", [
            (tx + 40 + 120, tb + 20 + 80, colours["frame"], 2, "the frame shows at its new place"),
            (*centre("side", 120, 80), colours["side"], 2, "and so does the side window"),
        ])

        # Activation both ways: the desktop focusing the side window activates it in the platform
        # (the frame hears WM_ACTIVATE(WA_INACTIVE)); a click on the frame activates the frame, and the
        # desktop's keyboard focus follows.
        mark = program.mark()
        d.xdotool("windowfocus", side.xid)
        program.wait_for("^frame activate 0", after=mark)
        print("ok: the desktop's focus on the side window deactivates the frame")
        mark = program.mark()
        d.click(fx + 120 + 200, fy + 80 + 200)
        program.wait_for("^frame activate 2", after=mark)  # WA_CLICKACTIVE
        wait_until(lambda: d.xdotool("getwindowfocus") == frame.xid, DEADLINE, "the desktop's focus on the frame")
        print("ok: a click activates the frame and the desktop's focus follows")

        # The desktop moving a window (as a window manager would) moves it in the platform.
        mark = program.mark()
        d.xdotool("windowmove", frame.xid, 40, 30)
        line = program.wait_for("^frame move", after=mark)
        check(line == "frame move 40 30", "the platform follows a move made by the desktop: " + line)

        # Stacking follows the platform: with the side window moved over the frame, activating the
        # frame brings it up but keeps the window it owns above it.
        d.xdotool("windowmove", side.xid, 400, 100)
        wait_until(lambda: side.geometry()[:2] == (400, 100), DEADLINE, "the side window to move")
        mark = program.mark()
        d.xdotool("windowfocus", side.xid)
        program.wait_for("^frame activate 0", after=mark)
        mark = program.mark()
        d.click(100, 300)
        program.wait_for("^frame activate 2", after=mark)
        session.expect_screen("4-stacked", [
            (450, 200, colours["side"], 2, "the owned side window stays above its frame"),
            (300, 200, colours["frame"], 2, "the frame shows beside it"),
        ])

        # A border drag goes through the platform's size loop: WM_SIZING, a bigger desktop window, and
        # the new part painted.
        mark = program.mark()
        corner = (40 + 478, 30 + 318)
        d.drag(corner, (40 + 538, 30 + 358), steps=4, pressed=lambda: program.since(mark, "frame entersizemove"),
               followed=lambda x, y: frame.geometry() == (40, 30, 480 + x - corner[0], 320 + y - corner[1]))
        check(len(program.since(mark, "frame sizing")) >= 2, "the frame heard WM_SIZING while its corner was dragged")
        session.expect_screen("5-sized", [
            (550, 370, colours["frame"], 2, "the frame's new part is painted"),
            (450, 200, colours["side"], 2, "the side window is still above the frame"),
        ])

        # The platform's cursors: the arrow over the client area (hot spot at its tip), the sizing
        # cursor over the border (hot spot in its middle).
        def cursor_over(x, y, hotspot):
            d.xdotool("mousemove", x, y)
            return settle(lambda: cursor_on(d), lambda c: c is None or c[2] == hotspot)

        arrow = cursor_over(300, 200, (1, 1))
        if arrow is None:
            session.skip("the platform's cursors on the desktop", "the X fixes extension is missing")
        else:
            check(arrow[:3] == (32, 32, (1, 1)),
                  "over the client area the desktop shows the platform's arrow: %s" % (arrow[:3],))
            check(any(p >> 24 == 0 for p in arrow[3]) and any(p >> 24 == 255 for p in arrow[3]),
                  "with its transparent and its opaque pixels")
            sizing = cursor_over(41, 200, (16, 16))
            check(sizing[2] == (16, 16) and sizing[3] != arrow[3],
                  "over the border, the platform's sizing cursor: %s" % (sizing[:3],))

        # A message box is a desktop window of its own, drawn by the platform: answered by a click on
        # its "No" button, and a second one by Esc.
        shift = (40 - fx, 30 - fy)
        mark = program.mark()
        d.click(*centre("text", *shift))
        program.wait_for("^text setfocus", after=mark)
        d.key("F2")
        program.wait_for("^rect msgbox7 ", after=mark)
        box_rects = rects_in(program.since(mark))
        box = d.find_window("Vex display smoke question")
        bl, bt, br, bb = box_rects["msgbox"]
        check(box.geometry() == (bl, bt, br - bl, bb - bt),
              "the message box is a desktop window at the platform's rectangle %s" % (box_rects["msgbox"],))
        il, it, _, _ = box_rects["msgboxicon"]
        session.expect_screen("6-msgbox", [
            (il + 16, it + 3, (0x20, 0x50, 0xC0), 2, "the question icon is drawn"),
            (bl + 4, bb - 4, colours["face"], 2, "the box's face"),
        ])
        d.click(*centre_of(box_rects["msgbox7"]))
        line = program.wait_for("^msgbox answer", after=mark)
        check(line == "msgbox answer 7", "a click on No answers IDNO: " + line)
        wait_until(lambda: not d.shows_window("Vex display smoke question"), DEADLINE, "the message box to go")
        mark = program.mark()
        d.key("F2")
        d.find_window("Vex display smoke question")
        program.wait_for("^rect msgbox", after=mark)
        d.key("Escape")
        line = program.wait_for("^msgbox answer", after=mark)
        check(line == "msgbox answer 2", "Esc answers IDCANCEL: " + line)

        # A popup menu from a right click: the pointer highlights an item and a click chooses it; the
        # keys open a submenu by its mnemonic and choose in it.
        mark = program.mark()
        d.click(300, 250, button=3)
        program.wait_for("^rect menuitem3 ", after=mark)
        menu_rects = rects_in(program.since(mark))
        ml, mt, _, _ = menu_rects["menu"]
        check((ml, mt) == (300, 250), "the menu opens at the pointer: %s" % (menu_rects["menu"],))
        second = menu_rects["menuitem1"]
        d.xdotool("mousemove", *centre_of(second))
        session.expect_screen("7-menu", [
            (ml + 2, mt + 2, colours["menu"], 30, "the menu is drawn"),
            (second[0] + 2, second[1] + 2, colours["highlight"], 2, "the item under the pointer is highlighted"),
        ])
        d.click(*centre_of(second))
        line = program.wait_for("^menu command", after=mark)
        check(line == "menu command 102", "a click chooses the item (WM_COMMAND): " + line)
        program.wait_for("^menu closed", after=mark)
        mark = program.mark()
        d.click(300, 250, button=3)
        program.wait_for("^rect menuitem3 ", after=mark)
        d.key("m", "Return")
        line = program.wait_for("^menu command", after=mark)
        check(line == "menu command 103", "the keys open the submenu and choose in it: " + line)

        # Alt+F4 closes the frame through the platform; the program ends cleanly.
        d.key("alt+F4")
        code = program.wait_exit()
        check(code == 0 and program.lines()[-1] == "exit 0", "Alt+F4 closes the program, exit code 0")
    finally:
        print_stderr(program)


def scenario_controls_dialog(session):
    """A dialog of every standard control kind from a resource template, in the same program."""
    d = session.desktop
    log_path = os.path.join(session.output, "controls-dialog.log")
    program = Program(d, [session.args.program, log_path, "controls"], log_path)
    try:
        program.wait_for("^controls ready$")
        log = program.lines()
        rects = rects_in(log)
        colours = colours_in(log)
        dialog = d.find_window("Vex display smoke controls")
        cl, ct, cr, cb = rects["controls"]
        check(dialog.geometry() == (cl, ct, cr - cl, cb - ct),
              "the dialog is a desktop window at the platform's rectangle %s" % (rects["controls"],))
        pl, pt, pr, pb = rects["ctl-progress"]
        session.expect_screen("controls-1-shown", [
            (cl + 4, cb - 4, colours["face"], 2, "the dialog's face"),
            (pl + 4, (pt + pb) // 2, colours["highlight"], 2, "the progress bar's filled part"),
            (pr - 4, (pt + pb) // 2, colours["face"], 30, "and its empty part"),
            (centre_of(rects["ctl-levels"])[0], rects["ctl-levels"][3] - 4, colours["window"], 2,
             "the list box's background"),
        ])

        # Tab goes through every tab stop in template order and round to the first.
        check(program.wait_for("^focus ") == "focus 1001", "the first tab stop has the focus at first")
        order = [1001]
        for _ in range(20):
            mark = program.mark()
            d.key("Tab")
            order.append(int(program.wait_for("^focus ", after=mark).split()[1]))
            if order[-1] == 1001:
                break
        check(order == [1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1013, 1, 2, 1001],
              "Tab visits edit, combo, check box, radio buttons, list, scroll bar, tabs, tree, list view, edit with "
              "up-down, track bar, OK, Cancel: %s" % order)

        # Typing into the edit: every character once.
        mark = program.mark()
        text = "Harbour run 2"
        d.type(text)
        program.wait_for("^ctl name " + re.escape(text) + "$", after=mark)
        names = program.since(mark, "ctl name ")
        check(len(names) == len(text), "one change a character: %d for %d" % (len(names), len(text)))

        # Choosing in the combo box: dropped by a click, an entry chosen with the keys.
        mark = program.mark()
        d.click(*centre_of(rects["ctl-mode"]))
        d.key("Down", "Return")
        line = program.wait_for("^ctl mode ", after=mark)
        check(program.since(mark, "ctl mode ")[-1] == "ctl mode Team play", "the combo box's choice: " + line)

        # A check box ticked, a radio button chosen, an entry of the list selected, a tab clicked.
        mark = program.mark()
        d.click(*centre_of(rects["ctl-fog"]))
        check(program.wait_for("^ctl fog", after=mark) == "ctl fog 1", "the check box is ticked")
        d.click(*centre_of(rects["ctl-blue"]))
        check(program.wait_for("^ctl team", after=mark) == "ctl team blue", "the radio button is chosen")
        d.click(*centre_of(rects["ctl-levels2"]))
        check(program.wait_for("^ctl level", after=mark) == "ctl level Docks", "the list's entry is selected")
        d.click(*centre_of(rects["ctl-tab1"]))
        check(program.wait_for("^ctl tab", after=mark) == "ctl tab 1", "the tab is chosen")
        fl, ft, _, fb = rects["ctl-fog"]
        session.expect_screen("controls-2-changed", [
            # Inside the box above the tick, which fills its middle rows.
            (fl + 3, (ft + fb) // 2 - 3, colours["window"], 2, "the check box's box"),
            (rects["ctl-levels2"][0] + 2, rects["ctl-levels2"][1] + 2, colours["highlight"], 2,
             "the selected entry is highlighted"),
        ])

        # A caption drag goes through the platform's move loop: the dialog hears WM_MOVING and its side
        # windows follow it on the desktop.
        below, left = d.find_window("Vex display smoke below"), d.find_window("Vex display smoke left")
        (bl, bt, br, bb), (ll, lt, lr, lb) = rects["controls-below"], rects["controls-left"]
        check(below.geometry()[:2] == (cl, cb) and left.geometry()[:2] == (cl - (lr - ll), ct),
              "the side windows start below and left of the dialog")
        dx, dy = 60, 40
        mark = program.mark()
        grab = (cl + 60, ct + 10)
        d.drag(grab, (grab[0] + dx, grab[1] + dy),
               followed=lambda x, y: dialog.geometry()[:2] == (cl + x - grab[0], ct + y - grab[1]))
        check(len(program.since(mark, "controls moving ")) >= 2, "the dialog heard WM_MOVING while dragged")
        wait_until(lambda: below.geometry()[:2] == (bl + dx, bt + dy) and left.geometry()[:2] == (ll + dx, lt + dy),
                   DEADLINE, "the side windows to follow")
        print("ok: the side windows followed the dialog")
        session.expect_screen("controls-3-moved", [
            (cl + dx + 4, cb + dy - 4, colours["face"], 2, "the dialog's face at its new place"),
            (pl + dx + 4, (pt + pb) // 2 + dy, colours["highlight"], 2, "its progress bar moved with it"),
            ((bl + br) // 2 + dx, (bt + bb) // 2 + dy, colours["side"], 2, "the side window below at its new place"),
            ((ll + lr) // 2 + dx, (lt + lb) // 2 + dy, colours["side"], 2, "the side window left at its new place"),
        ])

        # A click on OK ends the dialog with IDOK; Alt+F4 then ends the program.
        mark = program.mark()
        d.click(*centre_of(rects["ctl-ok"], dx, dy))
        check(program.wait_for("^controls result", after=mark) == "controls result 1", "a click on OK ends the dialog")
        d.key("alt+F4")
        code = program.wait_exit()
        check(code == 0, "the program ends cleanly")
    finally:
        print_stderr(program)


def scenario_editor(session):
    """`vexedit` full screen (the engine's window) and windowed (the MDI frame, its menu bar, a prompt)."""
    d = session.desktop
    tree = EditorTree(session.args.editor, session.args.data, os.path.join(session.output, "editor.stderr"))
    try:
        # Full screen, the first thing a person sees is the engine's window over the whole screen.
        program = tree.start(d)
        try:
            program.wait_for("^Engine: started$")
            screen = d.find_window("Vexbane Hollow Tide")
            check(screen.geometry() == (0, 0) + d.size, "the engine's window covers the screen")
            session.expect_screen("editor-1-fullscreen", [
                (d.size[0] // 2, d.size[1] // 2, ENGINE_CLEAR, 2, "the engine's frames show its clear colour")])
            capture = d.capture()
            check(any(capture.pixel(x, y) == WHITE for y in range(8, 24) for x in range(8, 120)),
                  "and its status line at the top left")
        finally:
            print_stderr(program)

        # Windowed, the editor's MDI frame comes up in place of the engine's window.
        program = tree.start(d, "-windowed")
        try:
            program.wait_for("^Engine: started$")
            frame = d.find_window("Vexbane Hollow Tide Editor")
            wait_until(lambda: not d.shows_window("Vexbane Hollow Tide"), DEADLINE, "the engine's window to go")
            fx, fy, _, _ = frame.geometry()
            before = program.cpu_seconds()
            time.sleep(2)
            used = program.cpu_seconds() - before
            check(used < 1.0, "idle, the editor waits for input: %.2f s of processor time in 2 s" % used)

            # A click on "File" opens its menu below the bar; Esc closes it.
            inside_menu = (fx + 185, fy + 100)  # blank menu surface below "File", away from its texts
            session.expect_screen("editor-2-windowed", [(*inside_menu, APP_WORKSPACE, 2, "the MDI client area")])
            d.click(fx + 17, fy + 32)  # "File" on the menu bar
            session.expect_screen("editor-3-file-menu", [
                (*inside_menu, MENU, 2, "a click on File opens its menu below the bar")])
            d.key("Escape")
            session.expect_screen("editor-4-menu-closed", [(*inside_menu, APP_WORKSPACE, 2, "Esc closes the menu")])
            d.key("Escape")  # the first Esc left "File" selected on the bar; the second leaves the bar
            # Alt+F opens it too, and stays open after Alt is released (the desktop's replay of the
            # held Alt, when it gives the new menu window the focus, is no key press).
            d.key("alt+f")
            session.expect_screen("editor-5-alt-f", [(*inside_menu, MENU, 2, "Alt+F opens it too")])
            d.key("Escape")
            session.expect_screen("editor-6-menu-closed", [(*inside_menu, APP_WORKSPACE, 2, "and Esc closes it")])
            d.key("Escape")

            # Ctrl+N asks for the new level's name in a dialog; what is typed arrives once a character.
            mark = program.mark()
            d.key("ctrl+n")
            d.find_window("Create New Project")
            d.type("Harbour")
            d.key("Return")
            line = program.wait_for(r"^Game:SaveLevel\(", after=mark)
            check(line == "Game:SaveLevel(Harbour, nil)", "the name typed into the prompt arrives: " + line)
            wait_until(lambda: not d.shows_window("Create New Project"), DEADLINE, "the prompt to close")

            d.key("alt+F4")
            check(program.wait_exit() == 0, "Alt+F4 ends the editor cleanly")
        finally:
            print_stderr(program)

        # SIGTERM closes the frame as its close box does: the registry is written, the run ends cleanly.
        registry = os.path.join(tree.root, "config", "vexedit", "registry")
        if os.path.exists(registry):
            os.remove(registry)
        program = tree.start(d, "-windowed")
        try:
            program.wait_for("^Engine: started$")
            d.find_window("Vexbane Hollow Tide Editor")
            program.process.send_signal(signal.SIGTERM)
            check(program.wait_exit() == 0, "SIGTERM ends the editor cleanly")
            with open(registry) as f:
                check("DisabledAudio" in f.read(), "and its frame wrote the registry as it closed")
        finally:
            print_stderr(program)
    finally:
        tree.close()


def scenario_dedicated_console(session):
    """`vexedit -dedicated`: the dedicated-server console, driven as a person would: the tab "Rules", a
    limit typed into its field, Start, a caption drag, Exit."""
    d = session.desktop
    tree = EditorTree(session.args.editor, session.args.data, os.path.join(session.output, "dedicated.stderr"))
    # Places in the console, relative to its window, as its templates lay them out in the platform's
    # dialog units (Tahoma 8 pt: 1.5 pixels a unit).
    rules_tab, frag_limit, time_limit, start, exit_button = (148, 118), (145, 165), (145, 192), (309, 404), (387, 404)
    try:
        program = tree.start(d, "-dedicated")
        try:
            console = d.find_window(None, pattern=r"^Vexbane Dedicated Server ver\. ")
            # The platform keeps it on the screen, caption included.
            x0, y0 = console.geometry()[:2]
            check(x0 >= 0 and y0 >= 0, "the console's caption is on the screen: %d, %d" % (x0, y0))
            # The desktop moves it, as a window manager would, and the platform follows.
            d.xdotool("windowmove", console.xid, 100, 80)
            wait_until(lambda: console.geometry()[:2] == (100, 80), DEADLINE, "the console to move")
            cx, cy, cw, ch = console.geometry()

            def at(place, dx=0, dy=0):
                return (cx + place[0] + dx, cy + place[1] + dy)

            d.click(*at(rules_tab))
            session.expect_screen("dedicated-1-rules", [
                (*at(time_limit), WHITE, 2, "a click on the tab \"Rules\" shows its page (the Time Limit field)"),
                (*at(frag_limit, 20), WHITE, 2, "and its first field, which takes the focus"),
                (cx + 4, cy + ch - 4, MENU, 2, "the console's face")])

            # A new frag limit, typed into its field: each character arrives once.
            d.click(*at(frag_limit))
            d.key("End", "BackSpace", "BackSpace", "BackSpace")
            d.type("137")
            session.expect_screen("dedicated-2-typed", [(*at(frag_limit, 20), WHITE, 2, "the Frag Limit field")])

            # Start writes the settings and starts the engine as a dedicated server.
            mark = program.mark()
            d.click(*at(start))
            line = program.wait_for("^Engine: started as a dedicated server on map ", after=mark)
            print("ok: a click on Start starts the server:", line)
            with open(os.path.join(tree.root, "bin", "config.ini")) as f:
                saved = [l for l in f.read().splitlines() if l.startswith("Cfg.FragLimit ")]
            check(saved == ["Cfg.FragLimit = 137"], "the typed limit reaches the configuration once: %s" % saved)
            before = program.cpu_seconds()
            time.sleep(2)
            used = program.cpu_seconds() - before
            check(used < 1.0, "the running server waits between frames: %.2f s of processor time in 2 s" % used)

            # A caption drag goes through the platform's move loop. The output and profiler windows
            # that would follow it exist only on request, and nothing in the program asks for them
            # (the controls dialog's scenario checks side windows following a WM_MOVING).
            grab = (cx + 150, cy + 10)
            d.drag(grab, (grab[0] + 80, grab[1] + 60),
                   followed=lambda x, y: console.geometry()[:2] == (cx + x - grab[0], cy + y - grab[1]))
            cx, cy = cx + 80, cy + 60
            session.expect_screen("dedicated-3-moved", [
                (*at(frag_limit, 20), WHITE, 2, "the console shows at its new place"),
                (cx + 4, cy + ch - 4, MENU, 2, "with its face")])

            d.click(*at(exit_button))
            check(program.wait_exit() == 0, "Exit ends the program cleanly")
        finally:
            print_stderr(program)

        # SIGINT is the console's Exit: the settings are saved and the run ends cleanly.
        config = os.path.join(tree.root, "bin", "config.ini")
        os.remove(config)
        program = tree.start(d, "-dedicated")
        try:
            d.find_window(None, pattern=r"^Vexbane Dedicated Server ver\. ")
            program.process.send_signal(signal.SIGINT)
            check(program.wait_exit() == 0, "SIGINT ends the console cleanly")
            check(os.path.exists(config), "and saves its settings as Exit does")
        finally:
            print_stderr(program)
    finally:
        tree.close()


SCENARIOS = {
    "smoke-app": scenario_smoke_app,
    "controls-dialog": scenario_controls_dialog,
    "editor": scenario_editor,
    "dedicated-console": scenario_dedicated_console,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), required=True)
    parser.add_argument("--program", required=True, help="the program to run")
    parser.add_argument("--output", required=True, help="folder for logs and screen captures")
    parser.add_argument("--editor", help="the editor's program, for the editor's scenarios")
    parser.add_argument("--data", help="the editor's data tree, copied for each run")
    args = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if not shutil.which(tool)]
    if missing:
        print("SKIPPED: the desktop smoke test needs %s (scripts/setup.sh installs them)" % ", ".join(missing))
        return SKIP
    os.makedirs(args.output, exist_ok=True)
    desktop = Desktop()
    session = Session(desktop, args)
    try:
        SCENARIOS[args.scenario](session)
    except Failure as e:
        print("FAILED:", e)
        print("logs and captures are in", args.output)
        return 1
    finally:
        desktop.close()
    if session.skipped:
        print("SKIPPED: every other check passed, but these were left out: %s" %
              "; ".join("%s (%s)" % s for s in session.skipped))
        return SKIP
    print("passed; captures are in", args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
