#!/usr/bin/env python3
"""Draws the toolkit's own cursors (32x32, two colours) into resources/toolkit/cursors/*.cur.

Each cursor is an ASCII picture: '#' black, '.' white, anything else transparent. Run again after
changing a picture; the .cur files are kept in the tree.
"""
import os
import struct

SIZE = 32


def blank():
    return [[' '] * SIZE for _ in range(SIZE)]


def arrow(img, x0=0, y0=0):
    # The standard pointer: a white arrow with a black outline, tip at (x0, y0).
    rows = [
        "#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#",
        "#........#", "#.....#####", "#..#..#", "#.# #..#", "##  #..#", "#    #..#", "     #..#", "      ##",
    ]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ' ':
                img[y0 + y][x0 + x] = ch


def box(img, x0, y0, x1, y1, fill='.'):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = y in (y0, y1) or x in (x0, x1)
            img[y][x] = '#' if edge else fill


def plus(img, cx, cy):
    for d in range(-2, 3):
        img[cy][cx + d] = '#'
        img[cy + d][cx] = '#'


def circle_slash(img, cx, cy, r):
    for y in range(SIZE):
        for x in range(SIZE):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if (r - 1.5) ** 2 <= d2 <= r * r or (abs((x - cx) + (y - cy)) <= 1 and d2 <= r * r):
                img[y][x] = '#'
            elif d2 < (r - 1.5) ** 2:
                img[y][x] = '.'


def split(img, vertical):
    # Two bars with arrows pointing away from them.
    for i in range(SIZE // 4, 3 * SIZE // 4):
        for w in (14, 17):
            if vertical:
                img[w][i] = '#'
            else:
                img[i][w] = '#'
    for k in range(5):
        for j in range(-k, k + 1):
            a, b = 15 + j, 15 + j
            if vertical:
                img[6 + k][b] = '#'
                img[25 - k][b] = '#'
            else:
                img[a][6 + k] = '#'
                img[a][25 - k] = '#'
    for t in range(6, 26):
        if vertical:
            img[t][15] = img[t][16] = '#' if not 14 <= t <= 17 else img[t][15]
        else:
            img[15][t] = img[16][t] = '#' if not 14 <= t <= 17 else img[15][t]


def hand(img):
    box(img, 10, 2, 13, 16)               # the pointing finger
    box(img, 13, 9, 16, 16)
    box(img, 16, 10, 19, 16)
    box(img, 19, 11, 22, 16)
    box(img, 7, 12, 10, 18)               # the thumb
    box(img, 9, 16, 22, 26)               # the palm
    for y in range(15, 17):
        for x in range(11, 22):
            img[y][x] = '.'


def write_cur(path, img, hotspot):
    xor_rows, and_rows = [], []
    for row in reversed(img):  # bottom-up
        xor_bits = and_bits = 0
        for x, ch in enumerate(row):
            bit = 1 << (31 - x)
            if ch == '.':
                xor_bits |= bit
            elif ch != '#':
                and_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    palette = struct.pack('<II', 0x000000, 0xFFFFFF)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(directory + entry + image)


def main():
    out = os.path.join(os.path.dirname(__file__), '..', 'resources', 'toolkit', 'cursors')
    os.makedirs(out, exist_ok=True)

    img = blank(); arrow(img); box(img, 12, 18, 22, 28); plus(img, 17, 23)
    write_cur(os.path.join(out, 'dragcopy.cur'), img, (0, 0))
    img = blank(); arrow(img); box(img, 12, 18, 22, 28)
    write_cur(os.path.join(out, 'dragmove.cur'), img, (0, 0))
    img = blank(); circle_slash(img, 15, 15, 10)
    write_cur(os.path.join(out, 'dragnone.cur'), img, (15, 15))
    img = blank(); split(img, False)
    write_cur(os.path.join(out, 'hsplitbar.cur'), img, (15, 15))
    img = blank(); split(img, True)
    write_cur(os.path.join(out, 'vsplitbar.cur'), img, (15, 15))
    img = blank(); hand(img)
    write_cur(os.path.join(out, 'hand.cur'), img, (11, 2))


if __name__ == '__main__':
    main()
