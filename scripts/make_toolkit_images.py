#!/usr/bin/env python3
"""Draws the toolkit's own bitmaps into resources/toolkit/images/*.png.

menubar_syscommands.png: the system commands' icons of the menu bar (restore, minimise, maximise,
close), 16x16 each side by side, black glyphs on a transparent ground. Each glyph is an ASCII
picture: '#' black, anything else transparent. Run again after changing a picture; the PNG files
are kept in the tree and the resource compiler converts them at build time.
"""
import os
import struct
import zlib

RESTORE = [
    "                ",
    "                ",
    "     #########  ",
    "     #########  ",
    "     #       #  ",
    "  #########  #  ",
    "  #########  #  ",
    "  #       #  #  ",
    "  #       ####  ",
    "  #       #     ",
    "  #       #     ",
    "  #########     ",
    "                ",
    "                ",
    "                ",
    "                ",
]
MINIMIZE = ["                "] * 11 + ["   ########     ", "   ########     "] + ["                "] * 3
MAXIMIZE = [
    "                ",
    "                ",
    "  ###########   ",
    "  ###########   ",
    "  #         #   ",
    "  #         #   ",
    "  #         #   ",
    "  #         #   ",
    "  #         #   ",
    "  #         #   ",
    "  #         #   ",
    "  ###########   ",
    "                ",
    "                ",
    "                ",
    "                ",
]
CLOSE = [
    "                ",
    "                ",
    "                ",
    "   ##     ##    ",
    "    ##   ##     ",
    "     ## ##      ",
    "      ###       ",
    "      ###       ",
    "     ## ##      ",
    "    ##   ##     ",
    "   ##     ##    ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
]


def write_png(path, pictures):
    width, height = 16 * len(pictures), 16
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for picture in pictures:
            for ch in picture[y]:
                rows.extend((0, 0, 0, 255) if ch == '#' else (0, 0, 0, 0))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'toolkit', 'images')
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, 'menubar_syscommands.png'), [RESTORE, MINIMIZE, MAXIMIZE, CLOSE])


if __name__ == '__main__':
    main()
