#!/usr/bin/env python3
"""Makes ../sprites/title.xp, the bat cave's title screen, as REXPaint art.

Two layers, as REXPaint keeps them. The bottom one, 80 x 24 cells, is a
picture of 80 x 48 pixels: each cell an upper half block whose glyph colour
is its upper pixel and whose background is its lower one. On it the cave
(its rock, stalactites and stalagmites, the light of the way out) and the
name in letters of fire. The top layer, 80 x 22 cells, holds only the bats
and a line of text; every other cell of it is transparent (background 255,
0, 255), so the picture beneath shows. The game draws its prompt over row 19
itself.

Run it from anywhere; it needs only Python 3.
"""

import gzip
import io
import math
import os
import random
import struct

WIDTH, HEIGHT = 80, 24
PIXELS_HIGH = 2 * HEIGHT
UPPER_HALF = 223  # code page 437's upper half block
TRANSPARENT = (255, 0, 255)

# Letters seven pixels high and six wide.
FONT = {
    'B': ["#####.", "##..##", "##..##", "#####.", "##..##", "##..##", "#####."],
    'A': [".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"],
    'T': ["######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."],
    'C': [".#####", "##....", "##....", "##....", "##....", "##....", ".#####"],
    'V': ["##..##", "##..##", "##..##", "##..##", ".####.", ".####.", "..##.."],
    'E': ["######", "##....", "##....", "#####.", "##....", "##....", "######"],
}


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def picture():
    """The 80 x 48 pixels of the bottom layer, column by column."""
    rng = random.Random(7)
    pixels = [[(0, 0, 0)] * PIXELS_HIGH for _ in range(WIDTH)]
    # The cave's air: deep violet above, nearly black below.
    for x in range(WIDTH):
        for y in range(PIXELS_HIGH):
            pixels[x][y] = mix((34, 18, 58), (6, 4, 14), y / PIXELS_HIGH)
    # The light of the way out, far off to the right.
    glow_x, glow_y = 66, 36
    for x in range(WIDTH):
        for y in range(PIXELS_HIGH):
            d = math.hypot((x - glow_x) * 0.8, (y - glow_y) * 1.0)
            pixels[x][y] = mix(pixels[x][y], (120, 190, 110), max(0.0, 1 - d / 16) ** 2)
    # Rock: a ceiling with stalactites and a floor with stalagmites.
    ceiling = [3 + int(2 * math.sin(x / 5.0) + rng.random() * 2) for x in range(WIDTH)]
    floor = [PIXELS_HIGH - 4 - int(2 * math.sin(x / 7.0 + 1) + rng.random() * 2)
             for x in range(WIDTH)]
    for x in range(0, WIDTH, 1):
        if rng.random() < 0.16:
            ceiling[x] += rng.randint(4, 9)
        if rng.random() < 0.12:
            floor[x] -= rng.randint(3, 7)
    for x in range(WIDTH):
        for y in range(PIXELS_HIGH):
            if y < ceiling[x] or y >= floor[x]:
                depth = min(y - 0, PIXELS_HIGH - 1 - y)
                stone = mix((92, 80, 96), (40, 34, 46), depth / 10 + rng.random() * 0.25)
                pixels[x][y] = stone
    # The name, in letters of fire with a dark shadow.
    text = "BAT CAVE"
    letter_width, gap, space = 6, 1, 4
    total = sum(space if ch == ' ' else letter_width + gap for ch in text) - gap
    left, top = (WIDTH - total) // 2, 11
    for shadow, offset in ((True, 1), (False, 0)):
        x0 = left
        for ch in text:
            if ch == ' ':
                x0 += space
                continue
            for row, line in enumerate(FONT[ch]):
                for column, mark in enumerate(line):
                    if mark != '#':
                        continue
                    x, y = x0 + column + offset, top + row + offset
                    fire = mix((255, 236, 120), (226, 70, 24), row / 6)
                    pixels[x][y] = (28, 8, 10) if shadow else fire
            x0 += letter_width + gap
    return pixels


def bottom_layer(pixels):
    cells = []
    for x in range(WIDTH):
        for row in range(HEIGHT):
            cells.append((UPPER_HALF, pixels[x][2 * row], pixels[x][2 * row + 1]))
    return (WIDTH, HEIGHT, cells)


def top_layer(pixels):
    width, height = WIDTH, 22
    grid = {}

    def write(x, y, text, fg):
        for i, ch in enumerate(text):
            if ch == ' ':
                continue
            # The text sits on the picture's own colour there.
            under = mix(pixels[x + i][2 * y], pixels[x + i][2 * y + 1], 0.5)
            grid[(x + i, y)] = (ord(ch), fg, under)

    bat = (196, 120, 230)
    for x, y in ((14, 3), (37, 2), (55, 4), (68, 8), (9, 14)):
        write(x, y, "^v^", bat)
    line = "Lead the explorer past the bats to the way out"
    write((WIDTH - len(line)) // 2, 17, line, (200, 196, 210))
    cells = []
    for x in range(width):
        for y in range(height):
            cells.append(grid.get((x, y), (ord(' '), (0, 0, 0), TRANSPARENT)))
    return (width, height, cells)


def xp(layers):
    data = struct.pack('<ii', -1, len(layers))
    for width, height, cells in layers:
        data += struct.pack('<ii', width, height)
        for glyph, fg, bg in cells:
            data += struct.pack('<i', glyph) + bytes(fg) + bytes(bg)
    out = io.BytesIO()
    with gzip.GzipFile(fileobj=out, mode='wb', mtime=0) as compressed:
        compressed.write(data)
    return out.getvalue()


def main():
    pixels = picture()
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, '..', 'sprites', 'title.xp')
    with open(target, 'wb') as out:
        out.write(xp([bottom_layer(pixels), top_layer(pixels)]))


if __name__ == '__main__':
    main()
