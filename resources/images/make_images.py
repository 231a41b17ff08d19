#!/usr/bin/env python3
"""Draws the editor's own images (banner, icon, cursor, tool-bar strips, sort marks, splash) as PNG files.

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


HAND = [
    # An open hand seen from the back, fingers up: '#' outline, '+' fill. Hot spot at the palm.
    "      ##          ",
    "     #++# ##      ",
    "     #++##++#     ",
    "     #++##++# ##  ",
    "     #++##++##++# ",
    "     #++##++##++# ",
    " ##  #++##++##++# ",
    "#++# #++##++##++# ",
    "#+++##++##++##++# ",
    " #++##++++++++++# ",
    " #++++++++++++++# ",
    "  #+++++++++++++# ",
    "  #++++++++++++#  ",
    "   #+++++++++++#  ",
    "   #++++++++++#   ",
    "    #+++++++++#   ",
    "    #+++++++++#   ",
    "    ###########   ",
]


def hand(x, y):
    # The hand of a drag that moves a page: black outline, white fill, transparent elsewhere.
    ox, oy = 7, 6
    row = y - oy
    col = x - ox
    if 0 <= row < len(HAND) and 0 <= col < len(HAND[row]):
        c = HAND[row][col]
        if c == "#":
            return (0, 0, 0, 255)
        if c == "+":
            return (255, 255, 255, 255)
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


def sort_marks(x, y, w=16, h=10):
    # Image 0 points up (ascending), image 1 down (descending): a grey triangle with a light edge on
    # black, the mask colour that the image list makes transparent.
    i, bx = x // w, x % w
    row = y if i == 0 else h - 1 - y
    half = row * 4 // (h - 2)
    if 2 <= row <= h - 2 and abs(bx - 7.5) <= half + 0.5:
        edge = abs(bx - 7.5) > half - 0.5
        return (255, 255, 255, 255) if edge and bx > 7.5 else (128, 128, 128, 255)
    return (0, 0, 0, 255)


def splash(x, y, w=320, h=180):
    # Dusk over open water: a sky gradient, a low sun and its reflection broken by the waves.
    horizon = h * 0.6
    if y < horizon:
        colour = mix((30, 24, 70), (236, 140, 80), y / horizon)
        if math.hypot(x - w * 0.7, y - horizon + 8) < 22:
            colour = (255, 214, 140)
    else:
        colour = mix((40, 60, 100), (10, 18, 40), (y - horizon) / (h - horizon))
        if abs(x - w * 0.7) < 20 - (y - horizon) * 0.2 and (y + int(3 * math.sin(x / 5.0))) % 6 < 2:
            colour = (230, 170, 110)
    return (*colour, 255)


MAIN_BUTTONS = 28   # buttons (not separators) of tool bar 128
PATH_BUTTONS = 37   # buttons of tool bar 129
PROPERTIES_BUTTONS = 4  # buttons of tool bar 154

write_png("banner.png", 460, 86, banner)
write_png("vexedit.png", 32, 32, icon)
write_png("hand.png", 32, 32, hand, {"Hotspot": "15,15"})
write_png("toolbar_main.png", 16 * MAIN_BUTTONS, 15, strip(MAIN_BUTTONS, 16, 15))
write_png("toolbar_paths.png", 16 * PATH_BUTTONS, 16, strip(PATH_BUTTONS, 16, 16))
write_png("toolbar_properties.png", 16 * PROPERTIES_BUTTONS, 15, strip(PROPERTIES_BUTTONS, 16, 15))
write_png("sort_marks.png", 32, 10, sort_marks)
write_png("splash.png", 320, 180, splash)
