#!/usr/bin/env python3
"""Writes the frame's pictures as .bmp and .ico files from the pixel art
below. Run it after changing a drawing:  python3 make_bitmaps.py

Small pictures are 4-bit bitmaps in the 16 standard colours, so that the
toolbar can map light grey to the button face of the user's scheme; the
tree's pictures use fuchsia as their transparent colour."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16 standard colours (index: (r, g, b)) and the letters the art uses.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
LETTERS = {'k': 0, 'm': 1, 'G': 2, 'o': 3, 'n': 4, 'p': 5, 't': 6, 'l': 7, 'g': 8, 'r': 9,
           'L': 10, 'y': 11, 'b': 12, 'f': 13, 'c': 14, 'w': 15}

TOOLBAR = {  # image index: drawing; '.' is the button face
    0: """
................
................
................
.kkkkk..........
kyywyyk.........
kywyyyykkkkkk...
kyyyyyyyyyyyk...
kyyyykkkkkkkkkk.
kyyykooooooooook
kyykooooooooook.
kyykoooooooook..
kykoooooooook...
kykooooooook....
kkkkkkkkkkk.....
................
................""",
    1: """
................
.kkkkkkkkkkkkkk.
.knnwwwwwwwwnnk.
.knnwwwwwwwwnnk.
.knnwwwwwwwwnnk.
.knnwwwwwwwwnnk.
.knnnnnnnnnnnnk.
.knnnnnnnnnnnnk.
.knnllllllllnnk.
.knnlkklllllnnk.
.knnlkklllllnnk.
.knnlkklllllnnk.
..knllllllllnnk.
...kkkkkkkkkkkk.
................
................""",
    2: """
................
...kkkkkkkk.....
...kwwwwwwkk....
...kwwwwwwkwk...
...kwwwwwwkkkk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kkkkkkkkkkk..
................""",
    3: """
................
....k.....k.....
....k.....k.....
....k.....k.....
....kk...kk.....
.....k...k......
.....kk.kk......
......kkk.......
.......k........
......n.n.......
....nnn.nnn.....
...n..n.n..n....
...n..n.n..n....
...n..n.n..n....
....nn...nn.....
................""",
    4: """
................
kkkkkk..........
kwwwwkk.........
kwkkwkwk........
kwwwwkkkkkkk....
kwkkkkwwwwwkk...
kwwwwkwkkkwkwk..
kwkkkkwwwwwkkkk.
kwwwwkwkkkkkkwk.
kwkkkkwwwwwwwwk.
kwwwwkwkkkkkkwk.
kkkkkkwwwwwwwwk.
.....kwkkkkkkwk.
.....kwwwwwwwwk.
.....kkkkkkkkkk.
................""",
    5: """
................
.....kkkk.......
.kkkkyyyykkkk...
kooooyyyyooook..
kookkkkkkkkook..
kookwwwwwwwkok..
kookwkkkkkwkok..
kookwwwwwwwkok..
kookwkkkkkwkok..
kookwwwwwwwkok..
kookwkkkwwwkok..
kookwwwwwwwkok..
kookkkkkkkkkok..
koooooooooooook.
.kkkkkkkkkkkkk..
................""",
    6: """
................
....l.l.l.l.l...
....g.g.g.g.g...
..kkkkkkkkkkkk..
..kgggggggggggk.
..kgwgggggggggk.
..kggggggggggk..
..kgggLLLgggggk.
..kgggLLLgggggk.
..kggggggggggk..
..kgggggggggggk.
..kkkkkkkkkkkk..
....g.g.g.g.g...
....l.l.l.l.l...
................
................""",
    7: """
................
..l.l.l.l.......
..g.g.g.g.......
kkkkkkkkkk......
kgggggggggk.....
kgwggggggk......
kgggLLLgggk.rr..
kgggLLLggk..rr..
kggggggggk..rr..
kkkkkkkkkk..rr..
..g.g.g.g.rrrrrr
..l.l.l.l..rrrr.
............rr..
................
..........kkkkkk
................""",
    8: """
................
................
....nn..........
...nnn..........
..nnnnnnnnn.....
.nnnnnnnnnnn....
..nnn......nn...
...nn.......nn..
....n.......nn..
............nn..
............nn..
...........nn...
..........nn....
.......nnnn.....
.......nnn......
................""",
}

TREE = {  # resource id: drawing; 'f' is transparent
    115: """
ffffffffffffffff
ffffffffffffffff
fkkkkkffffffffff
kyyyyykfffffffff
kyyyyyykkkkkkkff
kyyyyyyyyyyyykff
kyyyyyyyyyyyykff
kyyyyyyyyyyyykff
kyyyyyyyyyyyykff
kyyyyyyyyyyyykff
kyyyyyyyyyyyykff
kyyyyyyyyyyyykff
kkkkkkkkkkkkkkff
ffffffffffffffff
ffffffffffffffff
ffffffffffffffff""",
    114: """
ffffffffffffffff
ffkkkkkkkkffffff
ffkwwwwwwkkfffff
ffkwwwwwwkwkffff
ffkwkkkkwkkkkfff
ffkwwwwwwwwwkfff
ffkwkkkkkkkwkfff
ffkwwwwwwwwwkfff
ffkwkkkkkkkwkfff
ffkwwwwwwwwwkfff
ffkwkkkkkkkwkfff
ffkwwwwwwwwwkfff
ffkwkkkkkwwwkfff
ffkwwwwwwwwwkfff
ffkkkkkkkkkkkfff
ffffffffffffffff""",
    116: """
ffffffffffffffff
fffffrrrrrrfffff
fffrrrrrrrrrrfff
ffrrrrrrrrrrrrff
ffrrrwrrrrwrrrff
frrrwwwrrwwwrrrf
frrrrwwwwwwrrrrf
frrrrrwwwwrrrrrf
frrrrrwwwwrrrrrf
frrrrwwwwwwrrrrf
frrrwwwrrwwwrrrf
ffrrrwrrrrwrrrff
ffrrrrrrrrrrrrff
fffrrrrrrrrrrfff
fffffrrrrrrfffff
ffffffffffffffff""",
    117: """
ffffffffffffffff
fffglglglglgffff
fffglglglglgffff
ffkkkkkkkkkkkfff
ffkgggggggggkfff
ffkgwgggggggkfff
ffkgggggggggkfff
ffkgggLLLgggkfff
ffkgggLLLgggkfff
ffkgggggggggkfff
ffkgggggggggkfff
ffkkkkkkkkkkkfff
fffglglglglgffff
fffglglglglgffff
ffffffffffffffff
ffffffffffffffff""",
    118: """
ffffffffffffffff
ffffffffffffffff
ffkkkkkkkkkkkfff
fkmmmmmmmmmmmkff
fkmmmmmmmmmmmkff
fkmmwwwwwwwmmkff
fkmmmmmmmmmmmkff
fkmmwwwwwmmmmkff
fkmmmmmmmmmmmkff
fkmmmmmmmmmmmkff
fkmmmmmmmmmmmkff
fkmmmmmmmmmmmkff
fkwwwwwwwwwwwkff
fkkkkkkkkkkkkkff
ffffffffffffffff
ffffffffffffffff""",
    132: """
ffffffffffffffff
ffffffffffffffff
kkkkkkkkkkkkkkkf
kccccccccccccckf
kcccccccccyyyckf
kccccccccyyyyykf
kccccccccyyyyykf
kcccGccccccyyckf
kccGGGccccccccKf
kcGGGGGcccGcccKf
kGGGGGGGcGGGcckf
kGGGGGGGGGGGGGkf
kGGGGGGGGGGGGGkf
kkkkkkkkkkkkkkkf
ffffffffffffffff
ffffffffffffffff""",
}


def grid(art, background):
    rows = [line for line in art.strip('\n').split('\n')]
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), art
    return [[background if c == '.' else LETTERS['k' if c == 'K' else c] for c in r] for r in rows]


def bmp4(rows):
    """A bottom-up 4-bit bitmap of rows of palette indices."""
    height, width = len(rows), len(rows[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b''
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def bmp24(width, height, colour_at):
    stride = ((width * 3 + 3) // 4) * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    return header + info + bytes(pixels)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def wren_bird(x, y, scale):
    """The little brown bird of the program: None outside it."""
    s = scale
    if inside_ellipse(x, y, 10 * s, 6 * s, 1.0 * s, 1.0 * s):
        return (20, 20, 20)  # eye
    if inside_ellipse(x, y, 13.5 * s, 7 * s, 2.2 * s, 0.8 * s) and x > 11.5 * s:
        return (90, 60, 20)  # beak
    if inside_ellipse(x, y, 9 * s, 7 * s, 3.6 * s, 3.4 * s):
        return (150, 100, 50)  # head
    if inside_ellipse(x, y, 5.5 * s, 13 * s, 7 * s, 5.5 * s):
        if inside_ellipse(x, y, 5 * s, 12.5 * s, 4.5 * s, 2.6 * s) and (int(x / s) + int(y / s)) % 3 == 0:
            return (100, 65, 30)  # barred wing
        return (170, 120, 65)
    if -4 * s <= x - y * 0.9 + 6 * s <= 0 and 3 * s < y < 11 * s and x < 2 * s:
        return (120, 80, 40)  # cocked tail
    return None


def splash(x, y):
    width, height = 360, 140
    bird = wren_bird(x - 24, y - 38, 4.2)
    if bird:
        return bird
    if y > 118:
        return (60, 110, 40) if (x // 6 + y // 4) % 2 else (70, 125, 45)
    t = y / height
    return (int(190 + 50 * t), int(215 + 25 * t), 245)


def icon(x, y):
    bird = wren_bird(x - 6, y - 1, 1.5)
    return bird


def ico32():
    size = 32
    colours = []
    mask_rows = []
    for y in reversed(range(size)):
        line = bytearray()
        bits = 0
        mask = bytearray(4)
        for x in range(size):
            c = icon(x, y)
            if c is None:
                line += bytes((0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = c
                line += bytes((b, g, r))
        colours.append(bytes(line))
        mask_rows.append(bytes(mask))
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    image = info + b''.join(colours) + b''.join(mask_rows)
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 1, 24, len(image), 22)
    return directory + image


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(data)


def main():
    strip = [[0] * (16 * len(TOOLBAR)) for _ in range(16)]
    for index, art in TOOLBAR.items():
        for y, row in enumerate(grid(art, LETTERS['l'])):
            strip[y][index * 16:(index + 1) * 16] = row
    write('toolbar.bmp', bmp4(strip))
    names = {115: 'tree_category.bmp', 114: 'tree_document.bmp', 116: 'tree_errors.bmp',
             117: 'tree_processor.bmp', 118: 'tree_reference.bmp', 132: 'tree_picture.bmp'}
    for resource, art in TREE.items():
        write(names[resource], bmp4(grid(art, LETTERS['f'])))
    write('splash.bmp', bmp24(360, 140, splash))
    write('wren.ico', ico32())


if __name__ == '__main__':
    main()
