#!/usr/bin/env python3
"""Draws the program's pictures and writes them as BMP, ICO and CUR files.

    python3 tools/art/make_art.py [output folder]

The default output folder is app/resources/art beside this script's tree.
Everything is drawn here, pixel by pixel, with the standard library only;
running it again writes the same bytes.
"""
import os
import struct
import sys
import zlib

# ---- Colours: the sixteen of a VGA screen, and a few more for the opening ----

BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
GRAY = (128, 128, 128)
SILVER = (192, 192, 192)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
FUCHSIA = (255, 0, 255)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
VGA = [BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
       GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE]


class Canvas:
    """A picture of RGB pixels; None marks a transparent pixel."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def box(self, left, top, right, bottom, colour):
        """Fills left <= x < right, top <= y < bottom."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.box(left, top, right, top + 1, colour)
        self.box(left, bottom - 1, right, bottom, colour)
        self.box(left, top, left + 1, bottom, colour)
        self.box(right - 1, top, right, bottom, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, colour, rim=None):
        """A disc of radius r around the pixel centre (cx, cy) (halves allowed)."""
        for y in range(self.height):
            for x in range(self.width):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= (r - 1) ** 2:
                    self.put(x, y, colour)
                elif d <= r * r:
                    self.put(x, y, rim if rim else colour)

    def polygon(self, points, colour):
        """Fills a polygon by the even-odd rule at pixel centres."""
        for y in range(self.height):
            yc = y + 0.5
            crossings = []
            for i in range(len(points)):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    crossings.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(int(a + 0.5), int(b + 0.5)):
                    self.put(x, y, colour)

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                if other.pixels[y][x] is not None:
                    self.put(left + x, top + y, other.pixels[y][x])

    def text(self, x, y, text, colour, font, scale=1, gap=1):
        """Draws text in one of the pixel fonts below; returns the end x."""
        for ch in text:
            rows = font[ch]
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == '#':
                        self.box(x + rx * scale, y + ry * scale,
                                 x + (rx + 1) * scale, y + (ry + 1) * scale, colour)
            x += (len(rows[0]) + gap) * scale
        return x

    def text_width(self, text, font, scale=1, gap=1):
        return sum((len(font[ch][0]) + gap) * scale for ch in text) - gap * scale


# ---- Pixel fonts ---------------------------------------------------------------

# Five by seven letters for the opening picture.
BIG = {
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'o': [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    'v': [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'r': [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    'a': [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    ' ': ["...", "...", "...", "...", "...", "...", "..."],
}

# Three by five letters for the small captions on buttons and the opening.
SMALL = {
    'A': [".#.", "#.#", "###", "#.#", "#.#"],
    'C': [".##", "#..", "#..", "#..", ".##"],
    'D': ["##.", "#.#", "#.#", "#.#", "##."],
    'E': ["###", "#..", "##.", "#..", "###"],
    'F': ["###", "#..", "##.", "#..", "#.."],
    'G': [".##", "#..", "#.#", "#.#", ".##"],
    'H': ["#.#", "#.#", "###", "#.#", "#.#"],
    'I': ["###", ".#.", ".#.", ".#.", "###"],
    'L': ["#..", "#..", "#..", "#..", "###"],
    'M': ["#.#", "###", "###", "#.#", "#.#"],
    'N': ["##.", "#.#", "#.#", "#.#", "#.#"],
    'R': ["##.", "#.#", "##.", "#.#", "#.#"],
    'S': [".##", "#..", ".#.", "..#", "##."],
    'Z': ["###", "..#", ".#.", "#..", "###"],
    '?': ["##.", "..#", ".#.", "...", ".#."],
    '.': ["...", "...", "...", "...", ".#."],
    ' ': ["..", "..", "..", "..", ".."],
}


# ---- File writers ----------------------------------------------------------------

def palette_of(canvases, extra=()):
    """The colours the canvases use, VGA colours first, at most 256."""
    used = set(extra)
    for c in canvases:
        for row in c.pixels:
            used.update(p for p in row if p is not None)
    colours = [v for v in VGA if v in used] + sorted(used - set(VGA))
    if len(colours) > 256:
        raise SystemExit("a picture uses more than 256 colours")
    return colours


def bits_for(count):
    return 1 if count <= 2 else 4 if count <= 16 else 8


def pack_rows(canvas, bits, index_of, background):
    """Bottom-up rows of palette indexes, each padded to four bytes."""
    stride = (canvas.width * bits + 31) // 32 * 4
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            p = canvas.pixels[y][x]
            index = index_of[p if p is not None else background]
            bit = x * bits
            row[bit // 8] |= index << (8 - bits - bit % 8)
        out += row
    return bytes(out)


def info_header(width, height, bits, image_size, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_size, 0, 0, colours, 0)


def dib(canvas, background=BLACK, palette=None):
    """A packed DIB: header, colour table, rows (transparent pixels as `background`)."""
    colours = palette or palette_of([canvas], [background])
    bits = bits_for(len(colours))
    if bits == 1 and len(colours) == 1:
        colours = colours + [WHITE if colours[0] != WHITE else BLACK]
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in colours)
    rows = pack_rows(canvas, bits, {c: i for i, c in enumerate(colours)}, background)
    return info_header(canvas.width, canvas.height, bits, len(rows), len(colours)) + table + rows, bits


def write_dib_file(path, body, canvas):
    """A .bmp file: the file header, then the packed DIB."""
    bits = struct.unpack_from('<H', body, 14)[0]
    rows = (canvas.width * bits + 31) // 32 * 4 * canvas.height
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, 14 + len(body) - rows))
        f.write(body)


def write_bmp(path, canvas, background=BLACK):
    """A picture (transparent pixels as `background`) in 1, 4 or 8 bits."""
    body, _ = dib(canvas, background)
    write_dib_file(path, body, canvas)


def write_mask_bmp(path, canvas):
    """A 1-bit mask of a picture: white where it is drawn, black where not."""
    mask = Canvas(canvas.width, canvas.height, BLACK)
    for y in range(canvas.height):
        for x in range(canvas.width):
            if canvas.pixels[y][x] is not None:
                mask.pixels[y][x] = WHITE
    body, _ = dib(mask, BLACK, [BLACK, WHITE])
    write_dib_file(path, body, mask)


def pointer_image(canvas):
    """An icon directory's image: a DIB of doubled height, colours then the AND mask."""
    colours = palette_of([canvas], [BLACK])
    bits = 4 if len(colours) <= 16 else 8
    colours = colours + [BLACK] * ((1 << bits) - len(colours))
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in colours)
    index_of = {}
    for i, c in enumerate(colours):
        index_of.setdefault(c, i)
    rows = pack_rows(canvas, bits, index_of, BLACK)
    stride = (canvas.width + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            if canvas.pixels[y][x] is None:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = info_header(canvas.width, canvas.height * 2, bits, len(rows) + len(mask), len(colours))
    return header + table + rows + bytes(mask), bits, len(colours)


def write_pointer(path, images, cursor=False):
    """An .ico (or, with hot spots, a .cur) file of (canvas, hot_x, hot_y) images."""
    data = []
    for canvas, hx, hy in images:
        body, bits, colours = pointer_image(canvas)
        data.append((canvas, hx, hy, body, bits, colours))
    out = struct.pack('<HHH', 0, 2 if cursor else 1, len(data))
    offset = 6 + 16 * len(data)
    for canvas, hx, hy, body, bits, colours in data:
        a, b = (hx, hy) if cursor else (1, bits)
        out += struct.pack('<BBBBHHII', canvas.width & 255, canvas.height & 255, colours & 255, 0,
                           a, b, len(body), offset)
        offset += len(body)
    for item in data:
        out += item[3]
    with open(path, 'wb') as f:
        f.write(out)


# ---- Small drawings shared by the bars ---------------------------------------------

def page(c, left, top, w=10, h=13, fill=WHITE):
    """A sheet of paper with a folded corner and a few lines of text."""
    c.box(left, top, left + w, top + h, fill)
    c.frame(left, top, left + w, top + h, BLACK)
    c.box(left + w - 3, top, left + w, top + 3, None)
    c.line(left + w - 3, top, left + w - 1, top + 2, BLACK)
    c.line(left + w - 3, top, left + w - 3, top + 2, BLACK)
    c.line(left + w - 3, top + 2, left + w - 1, top + 2, BLACK)
    for ly in range(top + 4, top + h - 2, 2):
        c.box(left + 2, ly, left + w - 2, ly + 1, GRAY)


def folder(c, left, top, w=14, h=10, fill=YELLOW):
    c.box(left, top + 2, left + w, top + h, fill)
    c.box(left, top, left + 5, top + 2, fill)
    c.frame(left, top + 2, left + w, top + h, OLIVE)
    c.line(left, top, left + 4, top, OLIVE)
    c.line(left, top, left, top + 2, OLIVE)
    c.line(left + 5, top + 1, left + 5, top + 2, OLIVE)


def arrow_right(c, left, top, length, colour):
    y = top + 2
    c.box(left, y - 1, left + length - 2, y + 2, colour)
    c.polygon([(left + length - 3, y - 3), (left + length + 1, y + 0.5), (left + length - 3, y + 4)], colour)


def magnifier(c, cx, cy, r=4):
    c.disc(cx, cy, r, AQUA, BLACK)
    c.line(cx + r - 1, cy + r - 1, cx + r + 3, cy + r + 3, MAROON)
    c.line(cx + r, cy + r - 1, cx + r + 3, cy + r + 2, MAROON)


# ---- The tool bar: twenty 20 x 20 buttons side by side -----------------------------

def tb_launcher(c):
    # Four program tiles.
    for i, colour in enumerate([RED, LIME, BLUE, YELLOW]):
        x, y = 3 + (i % 2) * 8, 3 + (i // 2) * 8
        c.box(x, y, x + 6, y + 6, colour)
        c.frame(x, y, x + 6, y + 6, BLACK)


def tb_new_instance(c):
    # A small window with a green plus.
    c.box(2, 4, 15, 16, WHITE)
    c.frame(2, 4, 15, 16, BLACK)
    c.box(3, 5, 14, 7, NAVY)
    c.box(13, 9, 16, 18, GREEN)
    c.box(10, 12, 19, 15, GREEN)


def tb_quit(c):
    # A door with an arrow leaving it.
    c.box(3, 2, 11, 18, MAROON)
    c.frame(3, 2, 11, 18, BLACK)
    c.box(8, 9, 10, 11, YELLOW)
    arrow_right(c, 11, 8, 7, RED)


def tb_copy(c):
    page(c, 2, 2)
    page(c, 8, 6)


def tb_move(c):
    page(c, 1, 3)
    arrow_right(c, 10, 8, 8, GREEN)


def tb_delete(c):
    page(c, 3, 3)
    for t in range(-1, 1):
        c.line(6 + t, 8, 16 + t, 18, RED)
        c.line(16 + t, 8, 6 + t, 18, RED)


def tb_compress(c):
    # A box and a page pressed into it.
    page(c, 5, 1, 10, 8)
    c.box(6, 9, 14, 10, BLUE)
    c.polygon([(6, 9), (14, 9), (10, 13)], BLUE)
    c.box(2, 13, 18, 19, OLIVE)
    c.frame(2, 13, 18, 19, BLACK)


def tb_extract(c):
    c.box(2, 13, 18, 19, OLIVE)
    c.frame(2, 13, 18, 19, BLACK)
    c.polygon([(5, 8), (15, 8), (10, 2)], GREEN)
    c.box(8, 8, 12, 13, GREEN)


def tb_split(c):
    page(c, 1, 3)
    page(c, 9, 3)
    for y in range(2, 18, 2):
        c.put(10, y, RED)


def tb_join(c):
    page(c, 2, 3, 8, 13)
    page(c, 10, 3, 8, 13)
    c.box(7, 9, 13, 10, BLUE)
    c.box(7, 10, 13, 11, BLUE)


def tb_ish_encode(c):
    page(c, 0, 1, 14, 17)
    c.text(2, 6, "ISH", BLUE, SMALL, 1, 1)
    arrow_right(c, 12, 13, 7, GREEN)


def tb_ish_decode(c):
    page(c, 6, 1, 14, 17)
    c.text(8, 6, "ISH", BLUE, SMALL, 1, 1)
    arrow_right(c, 0, 13, 8, GREEN)


def tb_view(c):
    page(c, 2, 1, 11, 15)
    magnifier(c, 12, 11)


def tb_edit(c):
    page(c, 2, 2, 11, 15)
    # A pencil lying across the page.
    for t in range(3):
        c.line(8 + t, 17, 17 + t, 8, YELLOW if t == 1 else OLIVE)
    c.line(7, 18, 8, 17, BLACK)
    c.box(16, 7, 19, 9, RED)


def tb_tree(c):
    c.box(4, 4, 5, 16, BLACK)
    for y in (8, 15):
        c.box(5, y, 9, y + 1, BLACK)
    folder(c, 1, 0, 8, 5)
    folder(c, 9, 6, 9, 5)
    folder(c, 9, 13, 9, 5)


def tb_jump(c):
    folder(c, 1, 7, 14, 11)
    c.polygon([(10, 1), (19, 1), (19, 10)], RED)
    c.line(9, 9, 17, 2, RED)
    c.line(10, 9, 17, 3, RED)


def tb_find(c):
    folder(c, 1, 2, 14, 10)
    magnifier(c, 11, 11)


def tb_mkdir(c):
    folder(c, 1, 4, 14, 11)
    c.box(13, 10, 16, 19, GREEN)
    c.box(10, 13, 19, 16, GREEN)


def tb_sort(c):
    c.text(2, 2, "A", BLACK, SMALL)
    c.text(2, 12, "Z", BLACK, SMALL)
    c.box(12, 2, 15, 14, BLUE)
    c.polygon([(9, 13), (18, 13), (13.5, 19)], BLUE)


def tb_help(c):
    c.disc(9.5, 9.5, 9, WHITE, NAVY)
    c.text(6, 3, "?", BLUE, SMALL, 3, 0)


TOOL_BAR = [tb_launcher, tb_new_instance, tb_quit, tb_copy, tb_move, tb_delete,
            tb_compress, tb_extract, tb_split, tb_join, tb_ish_encode, tb_ish_decode,
            tb_view, tb_edit, tb_tree, tb_jump, tb_find, tb_mkdir, tb_sort, tb_help]


# ---- The drive bar: five 20 x 20 drive images ----------------------------------------

def dr_fixed(c):
    c.box(1, 6, 19, 15, SILVER)
    c.frame(1, 6, 19, 15, BLACK)
    c.box(2, 7, 18, 8, WHITE)
    c.box(3, 11, 12, 12, GRAY)
    c.box(15, 10, 17, 12, LIME)


def dr_removable(c):
    # A floppy disk.
    c.box(3, 2, 17, 18, NAVY)
    c.frame(3, 2, 17, 18, BLACK)
    c.box(6, 2, 14, 7, SILVER)
    c.box(11, 3, 13, 6, NAVY)
    c.box(5, 10, 15, 18, WHITE)
    c.box(6, 12, 14, 13, GRAY)


def dr_network(c):
    c.box(2, 2, 18, 10, SILVER)
    c.frame(2, 2, 18, 10, BLACK)
    c.box(14, 5, 16, 7, LIME)
    c.box(9, 10, 11, 15, BLACK)
    c.box(2, 15, 18, 17, TEAL)
    c.frame(2, 15, 18, 17, BLACK)


def dr_cdrom(c):
    c.disc(9.5, 9.5, 8.5, SILVER, BLACK)
    for (x, y, colour) in [(5, 6, AQUA), (6, 5, AQUA), (13, 13, FUCHSIA), (14, 12, FUCHSIA)]:
        c.put(x, y, colour)
    c.disc(9.5, 9.5, 2.5, None, BLACK)
    c.disc(9.5, 9.5, 1.6, None)


def dr_ram(c):
    # A memory module.
    c.box(1, 5, 19, 13, GREEN)
    c.frame(1, 5, 19, 13, BLACK)
    for x in (3, 8, 13):
        c.box(x, 7, x + 4, 11, BLACK)
    for x in range(2, 18, 2):
        c.box(x, 13, x + 1, 16, YELLOW)


DRIVE_BAR = [dr_fixed, dr_removable, dr_network, dr_cdrom, dr_ram]


def strip(drawings):
    c = Canvas(20 * len(drawings), 20)
    for i, draw in enumerate(drawings):
        cell = Canvas(20, 20)
        draw(cell)
        c.paste(cell, 20 * i, 0)
    return c


# ---- The program's icon --------------------------------------------------------------

def app_icon(size):
    """A yellow folder holding a sheet, with the program's initial on it."""
    c = Canvas(size, size)
    s = size / 32.0

    def sc(v):
        return int(round(v * s))
    c.box(sc(2), sc(6), sc(14), sc(10), OLIVE)
    c.box(sc(2), sc(9), sc(30), sc(28), OLIVE)
    page(c, sc(7), sc(3), sc(20), sc(18))
    c.polygon([(sc(2), sc(13)), (sc(30), sc(13)), (sc(28), sc(29)), (sc(1), sc(29))], YELLOW)
    c.line(sc(2), sc(13), sc(30), sc(13), OLIVE)
    c.frame(sc(1), sc(13), sc(30), sc(29), BLACK)
    if size > 48:
        c.text(sc(17), sc(14), "K", NAVY, BIG, size // 16, 0)
    elif size >= 48:
        c.text(17, 21, "K", NAVY, BIG, 3, 0)
    elif size >= 32:
        c.text(11, 14, "K", NAVY, BIG, 2, 0)
    elif size > 16:
        c.text(sc(12), sc(15), "K", NAVY, BIG, 1, 0)
    else:
        c.text(6, 7, "K", NAVY, BIG, 1, 0)
    return c


# ---- The drag cursors ------------------------------------------------------------------

ARROW = ["#...........",
         "##..........",
         "#w#.........",
         "#ww#........",
         "#www#.......",
         "#wwww#......",
         "#wwwww#.....",
         "#wwwwww#....",
         "#wwwwwww#...",
         "#wwwwwwww#..",
         "#wwwww#####.",
         "#ww#ww#.....",
         "#w#.#ww#....",
         "##..#ww#....",
         "#....#ww#...",
         ".....#ww#...",
         "......##...."]


def arrow(c):
    for y, row in enumerate(ARROW):
        for x, ch in enumerate(row):
            if ch == '#':
                c.put(x, y, BLACK)
            elif ch == 'w':
                c.put(x, y, WHITE)


def cursor_single():
    c = Canvas(32, 32)
    page(c, 12, 14, 11, 14)
    arrow(c)
    return c


def cursor_multiple():
    c = Canvas(32, 32)
    page(c, 18, 12, 11, 14)
    page(c, 15, 15, 11, 14)
    page(c, 12, 18, 11, 14)
    arrow(c)
    return c


def cursor_not_allowed():
    c = Canvas(32, 32)
    c.disc(15.5, 15.5, 11, RED, BLACK)
    c.disc(15.5, 15.5, 7.5, None, BLACK)
    c.disc(15.5, 15.5, 6.5, None)
    for t in range(-2, 3):
        c.line(10 + t, 10, 21 + t, 21, RED)
    return c


# ---- The opening picture -----------------------------------------------------------------

def opening():
    """300 x 96: a night-blue band fading to teal, the name, a folder and a caption."""
    w, h = 300, 96
    c = Canvas(w, h)
    top, bottom = (0, 0, 96), (0, 112, 128)
    for y in range(h):
        t = y / (h - 1)
        # Sixteen bands keep the picture within a small palette.
        t = int(t * 15) / 15.0
        colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        c.box(0, y, w, y + 1, colour)
    # A thin silver rule framing the picture.
    c.frame(3, 3, w - 3, h - 3, SILVER)
    # The program's folder, large, at the left.
    icon = app_icon(32)
    big = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            big.put(x, y, icon.get(x // 2, y // 2))
    c.paste(big, 22, 16)
    # The name, with a shadow.
    scale = 6
    name = "Kovra"
    x0 = 104
    c.text(x0 + 3, 18 + 3, name, BLACK, BIG, scale, 1)
    c.text(x0, 18, name, WHITE, BIG, scale, 1)
    c.text(x0 + 2, 70, "FILE MANAGER", AQUA, SMALL, 2, 1)
    return c


# ---- The desktop's icons: PNG in the sizes desktops use --------------------------------

DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def desktop_icon(size):
    """The program's icon for the desktop: drawn at its size up to 64 pixels,
    above that the 64-pixel drawing made larger, pixel by pixel."""
    if size <= 64:
        return app_icon(size)
    small = app_icon(64)
    factor = size // 64
    c = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            c.put(x, y, small.get(x // factor, y // factor))
    return c


def write_png(path, canvas):
    """An 8-bit RGBA PNG, transparent where the canvas has no colour."""
    rows = b''
    for y in range(canvas.height):
        rows += b'\0'
        for x in range(canvas.width):
            colour = canvas.get(x, y)
            rows += bytes((0, 0, 0, 0)) if colour is None else bytes(colour) + b'\xff'

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 6, 0, 0, 0)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


# ---- Writing everything ------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'app', 'resources', 'art')
    os.makedirs(out, exist_ok=True)

    def path(name):
        return os.path.join(out, name)
    tools = strip(TOOL_BAR)
    write_bmp(path('toolbar.bmp'), tools, SILVER)
    write_mask_bmp(path('toolbar_mask.bmp'), tools)
    drives = strip(DRIVE_BAR)
    write_bmp(path('drivebar.bmp'), drives, SILVER)
    write_mask_bmp(path('drivebar_mask.bmp'), drives)
    write_pointer(path('kovra.ico'), [(app_icon(32), 0, 0), (app_icon(16), 0, 0)])
    os.makedirs(path('icons'), exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        write_png(path('icons/kovra_%d.png' % size), desktop_icon(size))
    write_pointer(path('drag_single.cur'), [(cursor_single(), 0, 0)], cursor=True)
    write_pointer(path('drag_multiple.cur'), [(cursor_multiple(), 0, 0)], cursor=True)
    write_pointer(path('drag_not_allowed.cur'), [(cursor_not_allowed(), 15, 15)], cursor=True)
    write_bmp(path('opening.bmp'), opening())
    # The information pane's symbol, large and small, with masks.
    for size, name in ((48, 'symbol_m'), (32, 'symbol_s')):
        symbol = app_icon(size)
        write_bmp(path(name + '.bmp'), symbol, SILVER)
        write_mask_bmp(path(name + '_rev.bmp'), symbol)


if __name__ == '__main__':
    main()
