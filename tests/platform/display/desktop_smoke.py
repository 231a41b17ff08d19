#!/usr/bin/env python3
"""The desktop smoke test: a program of the platform on a real X display, driven from outside.

Starts its own Xvfb, runs the program under test with the desktop back end, finds its windows by
title, clicks, types and drags with xdotool as a person would, reads what the program logged, and
checks pixels of a screen capture (xwd). Exits 0 on success, 1 on a failed check, 77 (skipped) when
Xvfb or xdotool is missing.

Scenarios are functions of a Session (see SCENARIOS at the end); the building blocks (Desktop,
Program, Window, Capture) do not know the program, so a scenario for another program is a new
function: for the editor's dedicated-server console, start `vexedit -dedicated` on a copy of the
data tree, find its window by title, click the tab "Rules", type into a field, click Start, and
check the engine's transcript and a capture.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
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


def wait_until(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


# ---- The X display ---------------------------------------------------------------------------------


class Desktop:
    """An Xvfb server of its own (no window manager), and xdotool on it."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        read_fd, write_fd = os.pipe()
        # -displayfd: the server picks a free display and writes its number once it accepts clients.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % self.size, "-nolisten", "tcp"],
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
        out = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True,
                             timeout=30)
        return out.stdout.strip()

    def find_window(self, title, timeout=20):
        """The window whose title is exactly `title`."""
        pattern = "^" + re.escape(title) + "$"

        def search():
            ids = self.xdotool("search", "--onlyvisible", "--name", pattern).split()
            return ids[0] if ids else None

        return Window(self, wait_until(search, timeout, "a window titled " + repr(title)))

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "sleep", 0.1, "click", button)
        time.sleep(0.2)

    def double_click(self, x, y):
        self.xdotool("mousemove", x, y, "sleep", 0.1, "click", "--repeat", 2, "--delay", 80, 1)
        time.sleep(0.2)

    def drag(self, start, end, steps=8):
        """Press at start, move to end in steps, release: as a hand would."""
        self.xdotool("mousemove", start[0], start[1], "sleep", 0.1, "mousedown", 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", x, y, "sleep", 0.05)
        self.xdotool("mouseup", 1)
        time.sleep(0.3)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)
        time.sleep(0.2)

    def key(self, *keys):
        self.xdotool("key", "--delay", 40, *keys)
        time.sleep(0.2)

    def capture(self):
        for attempt in range(3):
            out = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=30)
            if out.returncode == 0:
                return Capture(out.stdout)
            print("note: xwd failed (%d): %s" % (out.returncode, out.stderr.decode(errors="replace").strip()))
            time.sleep(0.2)
        raise Failure("no screen capture")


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

    def save_png(self, path):
        rows = b"".join(b"\0" + bytes(c for x in range(self.width) for c in self.pixel(x, y))
                        for y in range(self.height))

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

    def __init__(self, desktop, args, log_path, cwd=None):
        self.log_path = log_path
        env = dict(desktop.env)
        env.pop("VEXEDIT_HEADLESS", None)  # the one run that uses the desktop back end
        # In the sanitizer build: the desktop's libraries keep some allocations until exit.
        env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(HERE, "lsan-desktop.supp"))
        self.stderr_path = log_path + ".stderr"
        self.stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen(args, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=self.stderr)

    def lines(self):
        try:
            with open(self.log_path) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_for(self, pattern, timeout=20, after=0):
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

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()


class Session:
    def __init__(self, desktop, args):
        self.desktop = desktop
        self.args = args
        self.output = args.output

    def expect_screen(self, name, points, timeout=10):
        """Captures the screen until every (x, y, colour, tolerance, what) point shows its colour (the
        program may still be drawing), checks them, and keeps the last capture as <name>.png."""
        end = time.monotonic() + timeout
        while True:
            capture = self.desktop.capture()
            if all(near(capture.pixel(x, y), colour, tol) for x, y, colour, tol, _ in points) or \
                    time.monotonic() > end:
                break
            time.sleep(0.2)
        capture.save_png(os.path.join(self.output, name + ".png"))
        for x, y, colour, tol, what in points:
            check(near(capture.pixel(x, y), colour, tol),
                  "%s (%d, %d): %s, expected %s" % (what, x, y, capture.pixel(x, y), colour))


def near(a, b, tolerance=2):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


# ---- Scenarios -------------------------------------------------------------------------------------


def scenario_smoke_app(session):
    """The platform's own small program (tests/platform/display/DesktopSmokeApp.cpp)."""
    d = session.desktop
    program = Program(d, [session.args.program, os.path.join(session.output, "smoke-app.log")],
                      os.path.join(session.output, "smoke-app.log"))
    try:
        program.wait_for("^ready$")
        log = program.lines()
        rects = {m.group(1): tuple(int(v) for v in m.group(2, 3, 4, 5))
                 for m in (re.match(r"rect (\w+) (-?\d+) (-?\d+) (-?\d+) (-?\d+)", l) for l in log) if m}
        colours = {m.group(1): tuple(int(v) for v in m.group(2, 3, 4))
                   for m in (re.match(r"colour (\w+) (\d+) (\d+) (\d+)", l) for l in log) if m}

        frame = d.find_window("Vex display smoke")
        side = d.find_window("Vex display smoke side")
        fx, fy, fr, fb = rects["frame"]
        check(frame.geometry() == (fx, fy, fr - fx, fb - fy),
              "the frame is a desktop window at the platform's rectangle %s" % (rects["frame"],))
        sx, sy, sr, sb = rects["side"]
        check(side.geometry() == (sx, sy, sr - sx, sb - sy), "the side window too")

        def centre(name, dx=0, dy=0):
            l, t, r, b = rects[name]
            return ((l + r) // 2 + dx, (t + b) // 2 + dy)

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

        # Double-click: the platform's own rule turns the second press into WM_LBUTTONDBLCLK.
        time.sleep(0.8)  # past the double-click time since the last click
        mark = program.mark()
        d.double_click(*centre("button"))
        program.wait_for("^button dblclk", after=mark)
        check(len(program.since(mark, "button dblclk")) == 1, "a double-click arrives as one double-click")

        # Capture: pressed on the button and moved off the frame, the moves still reach the button.
        time.sleep(0.8)
        mark = program.mark()
        bx, by = centre("button")
        d.drag((bx, by), (fr + 60, fb + 60), steps=4)
        program.wait_for("^button up", after=mark)
        moves = [tuple(int(v) for v in l.split()[2:4]) for l in program.since(mark, "button capturedmove")]
        bl, bt, _, _ = rects["button"]
        check(any(x + bl > fr or y + bt > fb for x, y in moves),
              "with capture, moves outside the window go to the capture window: %s" % moves[-3:])

        # Typing: each character once, through TranslateMessage, with US scan codes.
        d.click(*centre("text"))
        program.wait_for("^text setfocus")
        mark = program.mark()
        text = "Hello, World! 0-9 [a=b] ~_~"
        d.type(text)
        wait_until(lambda: len(program.since(mark, "text char ")) >= len(text), 20, "typed characters")
        time.sleep(0.3)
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

        # The wheel: one notch up is +120 to the focus window.
        mark = program.mark()
        d.xdotool("mousemove", *centre("text"))
        d.xdotool("click", 4)
        program.wait_for("wheel", after=mark)
        check(any(l.endswith("wheel 120") for l in program.since(mark)), "a wheel notch up is WHEEL_DELTA")

        # The clipboard reaches the desktop's, both ways.
        if shutil.which("xclip"):
            mark = program.mark()
            d.key("ctrl+c")
            program.wait_for("^text copy", after=mark)
            out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=d.env, capture_output=True,
                                 text=True, timeout=10).stdout
            check(out == text, "text copied in the program is on the desktop's clipboard: %r" % out)
            subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="from the desktop", env=d.env,
                           text=True, timeout=10, check=True)
            time.sleep(0.3)
            mark = program.mark()
            d.key("ctrl+v")
            line = program.wait_for("^text paste", after=mark)
            check(line == "text paste from the desktop", "the desktop's clipboard pastes into the program")
        else:
            print("note: xclip is missing; the clipboard was not checked")

        # A caption drag goes through the platform's move loop: WM_MOVING, and the side window follows.
        mark = program.mark()
        grab = (fx + 150, fy + 10)
        d.drag(grab, (grab[0] + 120, grab[1] + 80))
        wait_until(lambda: frame.geometry()[:2] == (fx + 120, fy + 80), 10, "the frame to move")
        check(len(program.since(mark, "frame moving")) >= 2, "the frame heard WM_MOVING while dragged")
        wait_until(lambda: side.geometry()[:2] == (sx + 120, sy + 80), 10, "the side window to follow")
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
        wait_until(lambda: d.xdotool("getwindowfocus") == frame.xid, 10, "the desktop's focus on the frame")
        print("ok: a click activates the frame and the desktop's focus follows")

        # The desktop moving a window (as a window manager would) moves it in the platform.
        mark = program.mark()
        d.xdotool("windowmove", frame.xid, 40, 30)
        line = program.wait_for("^frame move", after=mark)
        check(line == "frame move 40 30", "the platform follows a move made by the desktop: " + line)

        # Stacking follows the platform: with the side window moved over the frame, activating the
        # frame brings it up but keeps the window it owns above it.
        d.xdotool("windowmove", side.xid, 400, 100)
        wait_until(lambda: side.geometry()[:2] == (400, 100), 10, "the side window to move")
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

        # Alt+F4 closes the frame through the platform; the program ends cleanly.
        d.key("alt+F4")
        code = program.wait_exit()
        check(code == 0 and program.lines()[-1] == "exit 0", "Alt+F4 closes the program, exit code 0")
    finally:
        program.close()
        with open(program.stderr_path) as f:
            errors = f.read()
        if errors.strip():
            print("program stderr:\n" + errors)


SCENARIOS = {
    "smoke-app": scenario_smoke_app,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), required=True)
    parser.add_argument("--program", required=True, help="the program to run")
    parser.add_argument("--output", required=True, help="folder for logs and screen captures")
    args = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if not shutil.which(tool)]
    if missing:
        print("SKIPPED: the desktop smoke test needs %s (scripts/setup.sh installs them)" % ", ".join(missing))
        return SKIP
    os.makedirs(args.output, exist_ok=True)
    desktop = Desktop()
    try:
        SCENARIOS[args.scenario](Session(desktop, args))
    except Failure as e:
        print("FAILED:", e)
        print("logs and captures are in", args.output)
        return 1
    finally:
        desktop.close()
    print("passed; captures are in", args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
