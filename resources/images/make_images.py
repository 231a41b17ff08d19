#!/usr/bin/env python3
"""Draws the editor's own images (banner, icon, cursor, tool-bar strips) as PNG files.

Run it again after changing a drawing; the PNG files it writes are kept in the repository and the
resource compiler converts them at build time.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel, text=None):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    for key, value in (text or {}).items():
        data += chunk(b"tEXt", key.encode() + b"\0" + value.encode())
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def banner(x, y, w=460, h=86):
    # A deep-water gradient with a pale wave line and a darker band at the foot.
    sky = mix((18, 40, 72), (40, 96, 140), y / (h - 1))
    wave = h * 0.62 + 6 * math.sin(x / 23.0) + 3 * math.sin(x / 7.0)
    if abs(y - wave) < 1.5:
        sky = (196, 224, 240)
    elif y > wave:
        sky = mix(sky, (8, 20, 36), min(1.0, (y - wave) / 20.0))
    return (*sky, 255)


def icon(x, y, size=32):
    # A round teal badge with a white "V".
    cx = cy = (size - 1) / 2
    r = math.hypot(x - cx, y - cy)
    if r > size / 2 - 0.5:
        return (0, 0, 0, 0)
    colour = (20, 120, 130) if r < size / 2 - 2.5 else (10, 60, 70)
    left = abs((x - 8) - (y - 7) * 8 / 17.0) < 1.6 and 7 <= y <= 24
    right = abs((23 - x) - (y - 7) * 8 / 17.0) < 1.6 and 7 <= y <= 24
    return (250, 250, 250, 255) if left or right else (*colour, 255)


def cursor(x, y):
    # A crosshair with a one-pixel dark outline around a white line; hot spot at its centre.
    c = 15
    on_line = (x == c and abs(y - c) <= 10 and abs(y - c) > 2) or (y == c and abs(x - c) <= 10 and abs(x - c) > 2)
    near = (abs(x - c) <= 1 and 2 <= abs(y - c) <= 11) or (abs(y - c) <= 1 and 2 <= abs(x - c) <= 11)
    if on_line:
        return (255, 255, 255, 255)
    if near:
        return (0, 0, 0, 255)
    return (0, 0, 0, 0)


def strip(count, w, h):
    # One distinct glyph per button: a filled square whose hue walks the colour wheel, on the
    # button-face grey that tool bars treat as transparent.
    def pixel(x, y):
        i = x // w
        bx, by = x % w, y
        hue = i / max(1, count)
        rgb = tuple(int(127 + 120 * math.cos(2 * math.pi * (hue + k / 3.0))) for k in range(3))
        if 2 <= bx <= w - 3 and 2 <= by <= h - 3:
            edge = bx in (2, w - 3) or by in (2, h - 3)
            return (*(mix(rgb, (0, 0, 0), 0.5) if edge else rgb), 255)
        return (192, 192, 192, 255)
    return pixel


MAIN_BUTTONS = 28   # buttons (not separators) of tool bar 128
PATH_BUTTONS = 37   # buttons of tool bar 129

write_png("banner.png", 460, 86, banner)
write_png("vexedit.png", 32, 32, icon)
write_png("crosshair.png", 32, 32, cursor, {"Hotspot": "15,15"})
write_png("toolbar_main.png", 16 * MAIN_BUTTONS, 15, strip(MAIN_BUTTONS, 16, 15))
write_png("toolbar_paths.png", 16 * PATH_BUTTONS, 16, strip(PATH_BUTTONS, 16, 16))
