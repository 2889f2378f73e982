#!/usr/bin/env python3
"""Draws the program's own icons under Icons/ and images/ (32x32 RGBA PNG or ICO, or SVG text; no
dependencies)."""
import math
import os
import struct
import zlib

SIZE = 32


class Canvas:
    def __init__(self):
        self.pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, color):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = color

    def rect(self, x0, y0, x1, y1, color):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, color)

    def frame(self, x0, y0, x1, y1, color):
        self.rect(x0, y0, x1, y0, color)
        self.rect(x0, y1, x1, y1, color)
        self.rect(x0, y0, x0, y1, color)
        self.rect(x1, y0, x1, y1, color)

    def disc(self, cx, cy, r, color):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, color)

    def polygon(self, points, color):
        """Fills the pixels whose centres lie inside the closed outline."""
        for y in range(SIZE):
            for x in range(SIZE):
                px, py = x + 0.5, y + 0.5
                inside = False
                for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                    if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                        inside = not inside
                if inside:
                    self.dot(x, y, color)

    def line(self, x0, y0, x1, y1, color, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            self.rect(int(round(x - width / 2)), int(round(y - width / 2)),
                      int(round(x + width / 2)) - 1, int(round(y + width / 2)) - 1, color)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def ico(self):
        """One 32-bit image with alpha, stored as a device-independent bitmap."""
        pixels = b"".join(struct.pack("4B", b, g, r, a)
                          for row in reversed(self.pixels) for (r, g, b, a) in row)
        mask = b"\x00" * (4 * SIZE)  # 32 bits per row, all opaque; alpha decides
        info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0,
                           len(pixels) + len(mask), 0, 0, 0, 0)
        image = info + pixels + mask
        directory = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
        return directory + entry + image


INK = (40, 40, 48, 255)
BLUE = (30, 120, 220, 255)
GREEN = (40, 160, 70, 255)
ORANGE = (230, 130, 30, 255)
RED = (200, 50, 50, 255)
PAPER = (250, 250, 250, 255)


def grid(c, header=None):
    c.rect(3, 5, 28, 26, PAPER)
    if header:
        c.rect(3, 5, 28, 10, header)
    for y in (5, 10, 15, 20, 26):
        c.rect(3, y, 28, y, INK)
    for x in (3, 11, 19, 28):
        c.rect(x, 5, x, 26, INK)


def table(c):
    grid(c)


def custom_table(c):
    grid(c, BLUE)
    c.line(16, 24, 27, 13, ORANGE, 3)


def work_table(c):
    grid(c)
    c.rect(12, 11, 18, 25, GREEN)


def scatter(c):
    c.rect(4, 4, 5, 27, INK)
    c.rect(4, 26, 28, 27, INK)
    for x, y in ((10, 21), (14, 15), (18, 18), (22, 9), (25, 12), (12, 9)):
        c.disc(x, y, 2, BLUE)


def plotter(c):
    c.rect(4, 4, 5, 27, INK)
    c.rect(4, 26, 28, 27, INK)
    pts = [(7 + 3 * i, 16 - 8 * math.sin(i * 0.8)) for i in range(8)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, RED)


def flux(c):
    c.rect(15, 3, 16, 28, INK)
    for y in (8, 16, 24):
        c.line(4, y, 26, y, BLUE)
        c.line(26, y, 22, y - 4, BLUE)
        c.line(26, y, 22, y + 4, BLUE)


def integral(c):
    for i in range(40):
        t = i / 39
        x = 16 + 5 * math.sin((t - 0.5) * math.pi) * 0.4
        y = 4 + 24 * t
        c.rect(int(x), int(y), int(x) + 2, int(y) + 1, INK)
    c.line(18, 4, 22, 6, INK)
    c.line(10, 26, 14, 28, INK)


def const(c):
    c.rect(4, 4, 27, 27, GREEN)
    c.rect(11, 9, 21, 11, PAPER)
    c.rect(11, 9, 13, 22, PAPER)
    c.rect(11, 20, 21, 22, PAPER)


def nodes(c):
    c.frame(7, 7, 24, 24, INK)
    for x, y in ((7, 7), (24, 7), (7, 24), (24, 24)):
        c.disc(x, y, 3, ORANGE)


def cell_center(c):
    c.frame(5, 5, 26, 26, INK)
    c.disc(15.5, 15.5, 4, RED)


def plus(c):
    c.disc(25, 25, 6, PAPER)
    c.rect(22, 24, 28, 26, GREEN)
    c.rect(24, 22, 26, 28, GREEN)


def coordinate_surface(c):
    """A box cut through the middle by a plane of constant index."""
    box = [(3, 12), (19, 12), (19, 28), (3, 28)]
    back = [(10, 5), (26, 5), (26, 21), (10, 21)]
    for (x0, y0), (x1, y1) in list(zip(box, back)) + list(zip(back, back[1:] + back[:1])):
        thin(c, x0, y0, x1, y1, GREY)
    plane = [(11, 12), (18, 5), (18, 21), (11, 28)]
    c.polygon(plane, (90, 160, 230, 220))
    outline(c, plane, BLUE)
    outline(c, box, INK)


def multiphase(c):
    """A closed surface of one value, two merged lobes, lit from the top left."""
    lobes = ((12, 18, 9.0), (20, 12, 7.5))
    light = (-0.45, -0.55, 0.7)
    inside = set()
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            best = None
            for cx, cy, r in lobes:
                d2 = (px - cx) ** 2 + (py - cy) ** 2
                if d2 < r * r:
                    z = math.sqrt(r * r - d2)
                    if best is None or z > best[0]:
                        best = (z, (px - cx) / r, (py - cy) / r, z / r)
            if best is None:
                continue
            inside.add((x, y))
            lit = max(0.0, best[1] * light[0] + best[2] * light[1] + best[3] * light[2])
            shine = lit ** 12
            c.dot(x, y, (int(20 + 60 * lit + 175 * shine), int(70 + 110 * lit + 75 * shine),
                         int(140 + 100 * lit + 15 * shine), 255))
    for x, y in inside:
        if any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            c.dot(x, y, (20, 50, 110, 255))


def extreme(c):
    c.line(4, 26, 14, 8, INK)
    c.line(14, 8, 26, 26, INK)
    c.disc(14, 8, 3, RED)


def streamlines(c):
    for y in (9, 16, 23):
        pts = [(4 + 3 * i, y + 3 * math.sin(i * 0.9)) for i in range(9)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, x1, y1, BLUE)


def with_plus(draw):
    def drawn(c):
        draw(c)
        plus(c)
    return drawn


def edit(c):
    c.line(8, 24, 24, 8, ORANGE, 4)
    c.line(6, 26, 9, 23, INK, 2)


def zone(c):
    """A grid block: a box whose three seen faces carry its grid lines."""
    front = [(4, 11), (20, 11), (20, 27), (4, 27)]
    top = [(4, 11), (11, 4), (27, 4), (20, 11)]
    right = [(20, 11), (27, 4), (27, 20), (20, 27)]
    for shape, shade in ((front, (200, 225, 250, 255)), (top, PAPER), (right, (160, 195, 235, 255))):
        c.polygon(shape, shade)
    for t in (1 / 3, 2 / 3):
        thin(c, 4 + 16 * t, 11, 4 + 16 * t, 27, BLUE)
        thin(c, 4, 11 + 16 * t, 20, 11 + 16 * t, BLUE)
        thin(c, 4 + 16 * t, 11, 11 + 16 * t, 4, BLUE)
        thin(c, 4 + 7 * t, 11 - 7 * t, 20 + 7 * t, 11 - 7 * t, BLUE)
        thin(c, 20 + 7 * t, 11 - 7 * t, 20 + 7 * t, 27 - 7 * t, BLUE)
        thin(c, 20, 11 + 16 * t, 27, 4 + 16 * t, BLUE)
    for shape in (front, top, right):
        outline(c, shape, INK)


def boundary(c):
    """Flow lines meeting a wall drawn with its hatching."""
    for y in (6, 12):
        c.line(3, y, 27, y, BLUE, 2)
        arrow_head(c, (28, y), (20, y), BLUE, 3)
    c.rect(2, 18, 29, 20, INK)
    for x in range(3, 29, 5):
        c.line(x + 5, 21, x, 28, INK, 1)
    c.rect(5, 5, 26, 8, RED)
    c.frame(5, 5, 26, 26, INK)


def solver(c):
    c.disc(16, 16, 11, INK)
    c.disc(16, 16, 6, PAPER)
    for x, y in ((16, 3), (16, 29), (3, 16), (29, 16)):
        c.disc(x, y, 3, INK)


def start(c):
    for y in range(6, 27):
        half = (y - 6) if y < 16 else (26 - y)
        c.rect(9, y, 9 + int(half * 1.5), y, GREEN)


def stop(c):
    c.rect(8, 8, 24, 24, RED)


def running(c):
    c.disc(16, 16, 12, GREEN)
    c.disc(16, 16, 8, PAPER)
    c.line(16, 16, 16, 9, INK)
    c.line(16, 16, 21, 19, INK)


def log(c):
    c.rect(7, 4, 25, 28, PAPER)
    c.frame(7, 4, 25, 28, INK)
    for y in (9, 13, 17, 21):
        c.rect(10, y, 22, y, INK)


def folder(c):
    c.rect(4, 9, 13, 11, ORANGE)
    c.rect(4, 11, 27, 25, ORANGE)
    c.frame(4, 11, 27, 25, INK)


def computer(c):
    c.rect(5, 5, 26, 20, BLUE)
    c.frame(5, 5, 26, 20, INK)
    c.rect(14, 21, 17, 24, INK)
    c.rect(9, 25, 22, 26, INK)


def folder_with(arrow):
    def draw(c):
        folder(c)
        arrow(c)
    return draw


def arrow_left(c):
    c.line(10, 18, 22, 18, PAPER)
    c.line(10, 18, 14, 14, PAPER)
    c.line(10, 18, 14, 22, PAPER)


def arrow_right(c):
    c.line(10, 18, 22, 18, PAPER)
    c.line(22, 18, 18, 14, PAPER)
    c.line(22, 18, 18, 22, PAPER)


def arrow_up(c):
    c.line(16, 13, 16, 23, PAPER)
    c.line(16, 13, 12, 17, PAPER)
    c.line(16, 13, 20, 17, PAPER)


def change(c):
    c.line(5, 16, 24, 16, GREEN, 3)
    c.line(24, 16, 17, 9, GREEN, 3)
    c.line(24, 16, 17, 23, GREEN, 3)


def refresh(c):
    for i in range(0, 300, 6):
        a = math.radians(i)
        c.dot(int(16 + 10 * math.cos(a)), int(16 + 10 * math.sin(a)), GREEN)
        c.dot(int(16 + 9 * math.cos(a)), int(16 + 9 * math.sin(a)), GREEN)
    c.line(26, 12, 26, 5, GREEN)
    c.line(26, 12, 19, 12, GREEN)


def split_horizontal(c):
    """Two panes one above the other: the "Split vertically" button's picture."""
    c.frame(4, 6, 27, 25, INK)
    c.rect(4, 15, 27, 16, BLUE)


def split_vertical(c):
    """Two panes side by side: the "Split horizontally" button's picture."""
    c.frame(4, 6, 27, 25, INK)
    c.rect(15, 6, 16, 25, BLUE)


def link(c):
    c.frame(4, 11, 15, 20, INK)
    c.frame(16, 11, 27, 20, INK)
    c.rect(10, 15, 21, 16, INK)


def unlink(c):
    c.frame(3, 11, 12, 20, INK)
    c.frame(19, 11, 28, 20, INK)
    c.line(14, 8, 17, 23, RED)


def expand_window(c):
    c.frame(4, 4, 27, 27, INK)
    c.rect(4, 4, 27, 7, BLUE)


def collapse_window(c):
    c.frame(10, 14, 25, 27, INK)
    c.rect(10, 14, 25, 16, BLUE)
    c.frame(5, 5, 20, 18, INK)


def close(c):
    c.line(7, 7, 24, 24, RED, 3)
    c.line(24, 7, 7, 24, RED, 3)


def active(c):
    c.disc(15.5, 15.5, 9, GREEN)


def arrow(c):
    for y in range(0, 16):
        c.rect(0, y, y // 2, y, INK)


def in_box(c):
    arrow(c)
    c.frame(14, 14, 29, 29, BLUE)
    c.rect(19, 19, 24, 24, BLUE)


def on_box(c):
    arrow(c)
    c.frame(14, 14, 29, 29, BLUE)
    c.rect(24, 19, 31, 24, BLUE)


def rotate_cursor(c):
    for i in range(48):
        t = i / 47 * 1.6 * math.pi
        c.rect(int(15 + 10 * math.cos(t)), int(15 + 10 * math.sin(t)),
               int(15 + 10 * math.cos(t)) + 1, int(15 + 10 * math.sin(t)) + 1, INK)
    c.line(25, 9, 25, 16, INK)
    c.line(25, 16, 19, 14, INK)


def rotate_screen_cursor(c):
    rotate_cursor(c)
    c.disc(15, 15, 2, RED)


def point_hover(c):
    c.disc(9, 9, 6, ORANGE)
    c.disc(9, 9, 2, INK)


def point_search(c):
    c.rect(8, 0, 8, 16, INK)
    c.rect(0, 7, 16, 7, INK)
    c.frame(4, 3, 12, 11, INK)


def multiple(c):
    arrow(c)
    c.frame(14, 16, 24, 26, INK)
    c.frame(19, 21, 29, 31, BLUE)


def warning(c):
    yellow = (240, 190, 20, 255)
    for y in range(4, 28):
        half = (y - 4) * 13 // 24
        c.rect(15 - half, y, 16 + half, y, yellow)
    c.rect(15, 10, 16, 20, INK)
    c.rect(15, 23, 16, 25, INK)


def vector(c):
    c.line(5, 26, 24, 7, BLUE, 3)
    c.line(25, 6, 14, 8, BLUE, 3)
    c.line(25, 6, 23, 17, BLUE, 3)


def fx(c):
    c.rect(7, 5, 9, 26, INK)
    c.rect(7, 5, 15, 7, INK)
    c.rect(4, 13, 13, 15, INK)
    c.line(16, 14, 27, 26, ORANGE, 3)
    c.line(27, 14, 16, 26, ORANGE, 3)


def annotation(c):
    c.rect(4, 5, 27, 22, PAPER)
    c.frame(4, 5, 27, 22, INK)
    c.line(8, 22, 8, 28, INK)
    for y in (10, 14, 18):
        c.rect(8, y, 23, y, BLUE)


def compare(c):
    c.rect(5, 12, 12, 27, BLUE)
    c.rect(19, 6, 26, 27, ORANGE)
    c.rect(3, 27, 28, 28, INK)


def time(c):
    c.disc(15.5, 15.5, 12, INK)
    c.disc(15.5, 15.5, 10, PAPER)
    c.rect(15, 7, 16, 16, INK)
    c.rect(15, 15, 22, 16, INK)


def in_arrow(c):
    c.frame(14, 5, 27, 26, INK)
    c.rect(3, 14, 20, 17, GREEN)
    for d in range(6):
        c.rect(21 - d, 10 + d, 21 - d, 21 - d, GREEN)


def thin(c, x0, y0, x1, y1, color):
    """A one-pixel line without the gaps that rounding leaves in line(..., 1)."""
    steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
    for i in range(steps + 1):
        t = i / steps
        c.dot(math.floor(x0 + (x1 - x0) * t + 0.5), math.floor(y0 + (y1 - y0) * t + 0.5), color)


def outline(c, points, color):
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        thin(c, x0, y0, x1, y1, color)


def media_play(c):
    c.polygon([(9, 6), (25, 16), (9, 26)], BLUE)


def media_pause(c):
    c.rect(9, 7, 13, 24, BLUE)
    c.rect(18, 7, 22, 24, BLUE)


def media_previous(c):
    c.rect(6, 8, 8, 23, BLUE)
    c.polygon([(24, 8), (9, 16), (24, 24)], BLUE)


def media_forward(c):
    c.polygon([(7, 8), (22, 16), (7, 24)], BLUE)
    c.rect(23, 8, 25, 23, BLUE)


def record(c):
    c.disc(15.5, 15.5, 10, INK)
    c.disc(15.5, 15.5, 9, RED)


def funnel(c):
    shape = [(4, 6), (28, 6), (18, 17), (18, 27), (14, 24), (14, 17)]
    c.polygon(shape, ORANGE)
    outline(c, shape, INK)


def pick(c):
    c.disc(11, 11, 8, RED)
    c.disc(11, 11, 6, PAPER)
    c.disc(11, 11, 3, RED)
    cursor = [(11, 11), (11, 27), (15, 23), (18, 30), (21, 29), (18, 22), (24, 22)]
    c.polygon(cursor, INK)
    outline(c, cursor, PAPER)


def surface(c):
    def at(u, v):
        return (3 + 17 * u + 9 * v, 23 + 3 * u - 13 * v - 5 * math.sin(math.pi * u))

    n = 4
    for i in range(n):
        for j in range(n):
            corners = [at(i / n, j / n), at((i + 1) / n, j / n),
                       at((i + 1) / n, (j + 1) / n), at(i / n, (j + 1) / n)]
            shade = 40 * (i + j) // (2 * n - 2)
            c.polygon(corners, (60 + shade, 140 + shade, 220, 255))
    for k in range(n + 1):
        t = k / n
        for m in range(8):
            a, b = m / 8, (m + 1) / 8
            thin(c, *at(a, t), *at(b, t), INK)
            thin(c, *at(t, a), *at(t, b), INK)


def cube(c, x, y, side, depth, face):
    """A box seen from the front right, its front face filled."""
    front = [(x, y), (x + side, y), (x + side, y + side), (x, y + side)]
    top = [(x, y), (x + depth, y - depth), (x + side + depth, y - depth), (x + side, y)]
    right = [(x + side, y), (x + side + depth, y - depth),
             (x + side + depth, y + side - depth), (x + side, y + side)]
    c.polygon(top, PAPER)
    c.polygon(right, PAPER)
    c.polygon(front, face)
    for shape in (top, right, front):
        outline(c, shape, INK)


def face(c):
    cube(c, 4, 11, 16, 7, ORANGE)


def multiblock(c):
    cube(c, 9, 6, 9, 4, GREEN)
    cube(c, 3, 18, 9, 4, BLUE)
    cube(c, 15, 18, 9, 4, ORANGE)


def font(c):
    c.line(7, 26, 16, 4, INK, 3)
    c.line(16, 4, 25, 26, INK, 3)
    c.rect(11, 18, 21, 19, INK)
    c.rect(4, 28, 27, 29, RED)


def interpolation(c):
    pts = [(5 + 22 * t / 10, 25 - 17 * (3 * (t / 10) ** 2 - 2 * (t / 10) ** 3)) for t in range(11)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        thin(c, x0, y0, x1, y1, BLUE)
    for x, y in pts[2:-2:2]:
        c.disc(x, y, 1.5, ORANGE)
    for x, y in (pts[0], pts[-1]):
        c.disc(x, y, 3, INK)


def linked_item(c):
    c.rect(4, 3, 20, 25, PAPER)
    c.frame(4, 3, 20, 25, INK)
    for y in (8, 12, 16):
        c.rect(7, y, 17, y, INK)
    c.disc(22, 23, 8, PAPER)
    for cx in (19, 25):
        c.disc(cx, 23, 4.5, BLUE)
        c.disc(cx, 23, 2.5, PAPER)
    c.rect(21, 22, 23, 24, BLUE)


def export_analyze(c):
    c.rect(3, 5, 17, 26, PAPER)
    c.frame(3, 5, 17, 26, INK)
    for x, top in ((6, 17), (9, 11), (12, 14)):
        c.rect(x, top, x + 1, 23, BLUE)
    c.rect(12, 14, 24, 17, GREEN)
    for d in range(6):
        c.rect(24 + d, 10 + d, 24 + d, 21 - d, GREEN)


def swap_window(c):
    for x in (3, 18):
        c.rect(x, 9, x + 10, 23, PAPER)
        c.rect(x, 9, x + 10, 11, BLUE)
        c.frame(x, 9, x + 10, 23, INK)
    c.line(8, 5, 23, 5, ORANGE)
    c.line(23, 5, 20, 2, ORANGE)
    c.line(23, 5, 20, 8, ORANGE)
    c.line(8, 27, 23, 27, ORANGE)
    c.line(8, 27, 11, 24, ORANGE)
    c.line(8, 27, 11, 30, ORANGE)


def sandglass(c):
    glass = [(9, 6), (22, 6), (16, 16), (22, 25), (9, 25), (15, 16)]
    c.polygon(glass, PAPER)
    c.polygon([(12, 10), (19.5, 10), (15.5, 15)], ORANGE)
    c.rect(15, 15, 16, 20, ORANGE)
    c.polygon([(15.5, 19), (21, 25), (10, 25)], ORANGE)
    outline(c, glass, INK)
    c.rect(7, 3, 24, 5, INK)
    c.rect(7, 26, 24, 28, INK)


def preferences(c):
    for y, knob in ((8, 10), (16, 20), (24, 14)):
        c.rect(5, y - 1, 26, y, INK)
        c.rect(knob - 2, y - 4, knob + 2, y + 3, BLUE)
        c.frame(knob - 2, y - 4, knob + 2, y + 3, INK)


ICONS = {
    "table.png": table,
    "customtable.png": custom_table,
    "worktable.png": work_table,
    "scatter.png": scatter,
    "plotter.png": plotter,
    "flux.png": flux,
    "integral.png": integral,
    "const.png": const,
    "nodes.png": nodes,
    "cellcenter.png": cell_center,
    "coordinatesurface.png": coordinate_surface,
    "coordinatesurface_new.png": with_plus(coordinate_surface),
    "multiphase.png": multiphase,
    "multiphase_new.png": with_plus(multiphase),
    "extreme.png": extreme,
    "extreme_new.png": with_plus(extreme),
    "Streamlines.png": streamlines,
    "Streamlines_new.png": with_plus(streamlines),
    "edit.png": edit,
    "zone.ico": zone,
    "boundary.ico": boundary,
    "solver.png": solver,
    "start.ico": start,
    "stop.ico": stop,
    "running.png": running,
    "log.png": log,
    "computer.png": computer,
    "folder_back.png": folder_with(arrow_left),
    "folder_forward.png": folder_with(arrow_right),
    "folder_up.png": folder_with(arrow_up),
    "folder_new.png": with_plus(folder),
    "change.png": change,
    "refresh.png": refresh,
    "horizontal.ico": split_horizontal,
    "vertical.ico": split_vertical,
    "link.ico": link,
    "unlink.ico": unlink,
    "expandwindow.ico": expand_window,
    "collapsewindow.ico": collapse_window,
    "close.ico": close,
    "active.png": active,
    "inbox.png": in_box,
    "onbox.png": on_box,
    "rotatecursor.png": rotate_cursor,
    "rotatescreencursor.png": rotate_screen_cursor,
    "pointhover.png": point_hover,
    "pointsearch.png": point_search,
    "multiple.png": multiple,
    "warning.png": warning,
    "vector.png": vector,
    "fx.png": fx,
    "Annotation.png": annotation,
    "compare.png": compare,
    "time.png": time,
    "media_play.png": media_play,
    "media_pause.png": media_pause,
    "media_previous.png": media_previous,
    "media_forward.png": media_forward,
    "record.png": record,
    "Filter.png": funnel,
    "pick.png": pick,
    "surface.png": surface,
    "surface.ico": surface,
    "surface_new.png": with_plus(surface),
    "Face.ico": face,
    "multiblock.png": multiblock,
    "font.png": font,
    "interpolation.png": interpolation,
    "linked_item.png": linked_item,
    "exportanalyze.png": export_analyze,
    "swapwindow.png": swap_window,
    "sandglass.ico": sandglass,
}

# Pictures under images/.
IMAGES = {
    "in.png": in_arrow,
    "log.png": log,
    "preferences.png": preferences,
}


# Placeholders of the main window's icons: a tinted tile with a mark that
# differs by name, until drawn icons replace them.
def placeholder(name):
    seed = zlib.crc32(name.encode())
    tint = (60 + seed % 160, 60 + (seed >> 8) % 160, 60 + (seed >> 16) % 160, 255)

    def draw(c):
        c.rect(3, 3, 28, 28, tint)
        c.frame(3, 3, 28, 28, INK)
        marks = (seed >> 24) % 4
        if marks == 0:
            c.disc(15.5, 15.5, 6, PAPER)
        elif marks == 1:
            c.line(8, 23, 23, 8, PAPER, 3)
        elif marks == 2:
            c.rect(9, 14, 22, 17, PAPER)
        else:
            c.frame(9, 9, 22, 22, PAPER)
    return draw


MAIN_WINDOW_ICONS = [
    "200-add.png",
    "201-minus.png",
    "Exit.png",
    "Export.png",
    "Info.png",
    "New.png",
    "analyze.png",
    "analyzewindow.png",
    "angle.png",
    "brelin.png",
    "camera.png",
    "camera1.ico",
    "camera2.ico",
    "camera3.ico",
    "camera4.ico",
    "change.png",
    "color.png",
    "colormap.ico",
    "computer.png",
    "contour.png",
    "copy.png",
    "display-outline.png",
    "display-shade.ico",
    "display-shadewire.ico",
    "display-wire.ico",
    "display.png",
    "expand.ico",
    "geometry.png",
    "holes_hide.png",
    "holes_show.png",
    "home.png",
    "lightning.png",
    "line.png",
    "linepoints.png",
    "logo.ico",
    "mask.png",
    "memory.png",
    "minus_90.png",
    "mirror.png",
    "monitor.png",
    "novisible.ico",
    "pin.png",
    "plus_90.png",
    "preferences.png",
    "redo.png",
    "reset_view.png",
    "rotate.png",
    "save.png",
    "scalar.png",
    "scale.png",
    "shortcut.png",
    "threshold.png",
    "translate.png",
    "transparent.png",
    "undo.png",
    "unify.png",
    "vertex.png",
    "video.png",
    "visible.png",
    "whatsnew.png",
    "x+.ico",
    "x-.ico",
    "y+.ico",
    "y-.ico",
    "z+.ico",
    "z-.ico",
    "zoom_area.png",
    "zoom_extent.png",
    "zoom_in.png",
    "zoom_out.png",
    "zoom_selection.png",
]
def turn_arrow(c, mirrored):
    """A half turn over the top with its head on the left end: undo (redo mirrored)."""
    def at(x, y):
        return (SIZE - 1 - x, y) if mirrored else (x, y)
    for step in range(0, 181, 3):
        angle = math.radians(step)
        x = 16 + 9 * math.cos(angle)
        y = 17 - 9 * math.sin(angle)
        px, py = at(x, y)
        c.rect(int(round(px)) - 1, int(round(py)) - 1, int(round(px)) + 1, int(round(py)) + 1, BLUE)
    c.polygon([at(2, 17), at(14, 17), at(8, 26)], BLUE)


ICONS["undo.png"] = lambda c: turn_arrow(c, False)
ICONS["redo.png"] = lambda c: turn_arrow(c, True)



# Pictures of the main window's toolbar and camera commands.
PURPLE = (130, 80, 190, 255)
SKY = (150, 200, 245, 255)
AXIS_COLOURS = {"x": RED, "y": GREEN, "z": BLUE}

# Strokes of letters and digits on a grid 4 wide and 6 high.
GLYPHS = {
    "x": [((0, 0), (4, 6)), ((4, 0), (0, 6))],
    "y": [((0, 0), (2, 3)), ((4, 0), (2, 3)), ((2, 3), (2, 6))],
    "z": [((0, 0), (4, 0)), ((4, 0), (0, 6)), ((0, 6), (4, 6))],
    "+": [((0, 3), (4, 3)), ((2, 1), (2, 5))],
    "-": [((0, 3), (4, 3))],
    "1": [((1, 1), (2, 0)), ((2, 0), (2, 6)), ((1, 6), (3, 6))],
    "2": [((0, 1), (1, 0)), ((1, 0), (3, 0)), ((3, 0), (4, 1)), ((4, 1), (4, 2)), ((4, 2), (0, 6)),
          ((0, 6), (4, 6))],
    "3": [((0, 0), (4, 0)), ((4, 0), (2, 2.5)), ((2, 2.5), (4, 4)), ((4, 4), (3, 6)), ((3, 6), (0, 6))],
    "4": [((3, 6), (3, 0)), ((3, 0), (0, 4)), ((0, 4), (4, 4))],
}


def glyph(c, char, x, y, scale, color, width=2):
    """The character with its top-left corner at (x, y), scale pixels a grid step."""
    for (x0, y0), (x1, y1) in GLYPHS[char]:
        c.line(x + x0 * scale, y + y0 * scale, x + x1 * scale, y + y1 * scale, color, width)


def arrow_head(c, tip, back, color, half=4):
    """A filled head at the tip, pointing away from the back point."""
    (tx, ty), (bx, by) = tip, back
    length = math.hypot(tx - bx, ty - by)
    ux, uy = (tx - bx) / length, (ty - by) / length
    c.polygon([(tx + ux, ty + uy), (tx - ux * 2 * half - uy * half, ty - uy * 2 * half + ux * half),
               (tx - ux * 2 * half + uy * half, ty - uy * 2 * half - ux * half)], color)


def tray(c, color):
    c.rect(4, 20, 5, 27, color)
    c.rect(26, 20, 27, 27, color)
    c.rect(4, 26, 27, 27, color)


def import_(c):
    tray(c, INK)
    c.line(16, 2, 16, 16, GREEN, 4)
    arrow_head(c, (16, 22), (16, 2), GREEN, 6)


def export(c):
    tray(c, INK)
    c.line(16, 22, 16, 9, BLUE, 4)
    arrow_head(c, (16, 2), (16, 22), BLUE, 6)


def magnifier(c, cx, cy, r, glass=SKY):
    c.disc(cx, cy, r, INK)
    c.disc(cx, cy, r - 2, glass)
    c.line(cx + r * 0.7, cy + r * 0.7, cx + r * 0.7 + 7, cy + r * 0.7 + 7, INK, 4)


def analyze(c):
    c.rect(4, 4, 5, 27, INK)
    c.rect(4, 26, 27, 27, INK)
    for x, top in ((8, 18), (13, 12), (18, 15)):
        c.rect(x, top, x + 3, 25, ORANGE)
    magnifier(c, 20, 11, 6)


def translate(c):
    c.line(16, 7, 16, 25, INK, 2)
    c.line(7, 16, 25, 16, INK, 2)
    for tip, back in (((16, 2), (16, 16)), ((16, 30), (16, 16)), ((2, 16), (16, 16)), ((30, 16), (16, 16))):
        arrow_head(c, tip, back, BLUE, 4)


def scale(c):
    c.frame(3, 12, 19, 28, INK)
    c.rect(4, 13, 18, 27, SKY)
    c.frame(3, 3, 28, 28, GREY)
    c.line(11, 20, 22, 9, BLUE, 2)
    arrow_head(c, (26, 5), (11, 20), BLUE, 4)


def eye(c, pupil=INK):
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x - 15.5) / 13) ** 2 + ((y - 15.5) / 7.5) ** 2 <= 1:
                c.dot(x, y, INK)
            if ((x - 15.5) / 11) ** 2 + ((y - 15.5) / 5.5) ** 2 <= 1:
                c.dot(x, y, PAPER)
    c.disc(15.5, 15.5, 5, BLUE)
    c.disc(15.5, 15.5, 2, pupil)


def visible(c):
    eye(c)


def not_visible(c):
    eye(c)
    c.line(5, 27, 27, 5, PAPER, 5)
    c.line(5, 27, 27, 5, RED, 3)


def box_edges(c, color, width=2):
    """A box seen from the front right: its twelve edges."""
    front = [(4, 11), (21, 11), (21, 28), (4, 28)]
    back = [(11, 4), (28, 4), (28, 21), (11, 21)]
    edges = list(zip(front, front[1:] + front[:1])) + list(zip(back, back[1:] + back[:1])) + list(zip(front, back))
    for (x0, y0), (x1, y1) in edges:
        if width == 1:
            thin(c, x0, y0, x1, y1, color)
        else:
            c.line(x0, y0, x1, y1, color, width)


def front_mesh(c):
    """Grid lines over the box's front face."""
    for t in (8, 12, 17):
        thin(c, t, 11, t, 28, INK)
        thin(c, 4, t + 7, 21, t + 7, INK)


def display_outline(c):
    box_edges(c, BLUE)


def shaded_box(c):
    c.polygon([(4, 11), (21, 11), (21, 28), (4, 28)], (70, 140, 215, 255))
    c.polygon([(4, 11), (11, 4), (28, 4), (21, 11)], SKY)
    c.polygon([(21, 11), (28, 4), (28, 21), (21, 28)], (35, 85, 160, 255))


def display_wire(c):
    box_edges(c, INK, 1)
    front_mesh(c)


def display_shade(c):
    shaded_box(c)


def display_shade_wire(c):
    shaded_box(c)
    box_edges(c, INK, 1)
    front_mesh(c)


def contour(c):
    """A blob coloured in bands from its rim to its peak."""
    bands = [BLUE, (40, 190, 200, 255), GREEN, (230, 210, 40, 255), ORANGE, RED]
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - 15.5) / 13.5) ** 2 + ((y - 16.5) / 11.5) ** 2
            if d <= 1:
                c.dot(x, y, bands[min(int((1 - d) * len(bands)), len(bands) - 1)])


def vertex(c):
    for y in (6, 16, 26):
        for x in (6, 16, 26):
            c.disc(x, y, 2.5, BLUE)


def transparent(c):
    for y in range(3, 21):
        for x in range(3, 21):
            c.dot(x, y, (200, 200, 205, 255) if ((x // 4) + (y // 4)) % 2 else (120, 120, 130, 255))
    for y in range(11, 29):
        for x in range(11, 29):
            r, g, b, a = c.pixels[y][x]
            if a:
                c.dot(x, y, ((r + 30) // 2, (g + 120) // 2, (b + 220) // 2, 255))
            else:
                c.dot(x, y, (30, 120, 220, 140))
    c.frame(11, 11, 28, 28, BLUE)


def line_only(c):
    c.line(4, 24, 12, 10, INK, 2)
    c.line(12, 10, 20, 20, INK, 2)
    c.line(20, 20, 28, 7, INK, 2)


def line_points(c):
    line_only(c)
    for x, y in ((4, 24), (12, 10), (20, 20), (28, 7)):
        c.disc(x, y, 3, ORANGE)


def lightning(c):
    c.polygon([(19, 2), (6, 18), (14, 18), (10, 30), (26, 12), (17, 12), (22, 2)], (240, 190, 20, 255))
    outline(c, [(19, 2), (6, 18), (14, 18), (10, 30), (26, 12), (17, 12), (22, 2)], INK)


def color(c):
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x - 15.5) / 13) ** 2 + ((y - 16) / 11) ** 2 <= 1:
                c.dot(x, y, (220, 180, 120, 255))
    c.disc(22, 21, 3, PAPER)
    for (x, y), colour in zip(((9, 12), (15, 8), (22, 11), (9, 20)), (RED, GREEN, BLUE, PURPLE)):
        c.disc(x, y, 2.5, colour)


def zoom_selection(c):
    for x in range(2, 22, 4):
        c.rect(x, 2, x + 1, 2, INK)
        c.rect(x, 19, x + 1, 19, INK)
    for y in range(2, 20, 4):
        c.rect(2, y, 2, y + 1, INK)
        c.rect(21, y, 21, y + 1, INK)
    c.rect(6, 7, 17, 14, ORANGE)
    magnifier(c, 19, 19, 7)


def zoom_area(c):
    for x in range(2, 28, 4):
        c.rect(x, 3, x + 1, 3, BLUE)
        c.rect(x, 22, x + 1, 22, BLUE)
    for y in range(3, 23, 4):
        c.rect(2, y, 2, y + 1, BLUE)
        c.rect(28, y, 28, y + 1, BLUE)
    magnifier(c, 13, 12, 7, PAPER)
    c.rect(10, 11, 16, 12, INK)
    c.rect(12, 9, 13, 15, INK)


def look_along(axis, sign):
    """The axis' letter with its sign beside a small view frame."""
    def draw(c):
        colour = AXIS_COLOURS[axis]
        c.frame(2, 2, 29, 29, GREY)
        glyph(c, axis, 5, 6, 3, colour, 3)
        glyph(c, sign, 19, 10, 2, INK, 2)
    return draw


def camera_slot(number):
    def draw(c):
        c.rect(3, 10, 28, 27, INK)
        c.rect(9, 6, 17, 10, INK)
        c.disc(11, 18.5, 6, GREY)
        c.disc(11, 18.5, 4, SKY)
        glyph(c, number, 19, 12, 2, PAPER, 2)
    return draw


def quarter_turn(clockwise):
    """Three quarters of a circle with its head at the end: the turn by 90 degrees."""
    def draw(c):
        points = []
        for step in range(0, 271, 5):
            angle = math.radians(90 + (step if not clockwise else -step))
            points.append((16 + 10 * math.cos(angle), 16 - 10 * math.sin(angle)))
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            c.line(x0, y0, x1, y1, BLUE, 3)
        arrow_head(c, points[-1], points[-4], BLUE, 5)
    return draw


ICONS.update({
    "Import.png": import_,
    "Export.png": export,
    "analyze.png": analyze,
    "translate.png": translate,
    "scale.png": scale,
    "visible.png": visible,
    "novisible.ico": not_visible,
    "display-outline.png": display_outline,
    "display-wire.ico": display_wire,
    "display-shade.ico": display_shade,
    "display-shadewire.ico": display_shade_wire,
    "contour.png": contour,
    "vertex.png": vertex,
    "transparent.png": transparent,
    "line.png": line_only,
    "linepoints.png": line_points,
    "lightning.png": lightning,
    "color.png": color,
    "zoom_selection.png": zoom_selection,
    "zoom_area.png": zoom_area,
    "plus_90.png": quarter_turn(False),
    "minus_90.png": quarter_turn(True),
})
ICONS.update({"%s%s.ico" % (axis, sign): look_along(axis, sign) for axis in "xyz" for sign in "+-"})
ICONS.update({"camera%s.ico" % n: camera_slot(n) for n in "1234"})
# The second toolbar row: mirror, holes, display method, colour map, unify,
# analyse window, masks, threshold and the local range pin.
RAMP = [BLUE, (40, 190, 200, 255), GREEN, (230, 210, 40, 255), ORANGE, RED]


def ramp(t):
    return RAMP[min(int(t * len(RAMP)), len(RAMP) - 1)]


def mirror(c):
    """A shape and its image across a dashed plane."""
    shape = [(3, 25), (13, 25), (13, 7)]
    c.polygon(shape, BLUE)
    c.polygon([(SIZE - x, y) for x, y in shape], SKY)
    outline(c, [(SIZE - 1 - x, y) for x, y in shape], BLUE)
    for y in range(2, 30, 4):
        c.rect(15, y, 16, y + 1, INK)


def mesh_panel(c, hole_cells):
    """A 4 x 4 cell grid; its middle four cells, the hole, drawn by hole_cells."""
    for t in (3, 9, 22, 28):
        c.rect(3, t, 28, t, INK)
        c.rect(t, 3, t, 28, INK)
    for t in (15, 16):
        c.rect(3, t, 9, t, INK)
        c.rect(22, t, 28, t, INK)
        c.rect(t, 3, t, 9, INK)
        c.rect(t, 22, t, 28, INK)
    hole_cells(c)


def holes_show(c):
    def hole_cells(c):
        c.rect(10, 10, 21, 21, RED)
        c.rect(10, 15, 21, 16, INK)
        c.rect(15, 10, 16, 21, INK)
    mesh_panel(c, hole_cells)


def holes_hide(c):
    def hole_cells(c):
        for x in range(10, 22, 3):
            c.rect(x, 9, x + 1, 9, PAPER)
            c.rect(x, 22, x + 1, 22, PAPER)
            c.rect(9, x, 9, x + 1, PAPER)
            c.rect(22, x, 22, x + 1, PAPER)
    mesh_panel(c, hole_cells)


def wing(c, paint):
    """A wing section filled pixel by pixel, paint taking the pixel's place along the chord, and outlined
    so that it reads at toolbar size."""

    def inside(x, y):
        u = (x - 2) / 27
        return 0 <= u <= 1 and abs(y - (16 - 4 * u)) <= 16 * math.sqrt(u) * (1 - u) + 0.8

    for y in range(SIZE):
        for x in range(SIZE):
            if not inside(x, y):
                continue
            edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            c.dot(x, y, INK if edge else paint((x - 2) / 27, y))


def geometry(c):
    """A shaded wing section: lit from above."""
    wing(c, lambda u, y: (max(90, 215 - 7 * y), max(100, 222 - 7 * y), max(115, 235 - 7 * y), 255))


def scalar(c):
    wing(c, lambda u, y: ramp(1 - u))


def colormap(c):
    """A colour legend: the bar and its value ticks."""
    for y in range(3, 29):
        c.rect(6, y, 15, y, ramp((28 - y) / 26))
    c.frame(5, 2, 16, 29, INK)
    for y in (3, 10, 16, 22, 28):
        c.rect(18, y, 22, y, INK)
    for y in (3, 16, 28):
        c.rect(23, y, 27, y, INK)


def unify(c):
    """One item's look handed on to two others."""
    c.rect(3, 11, 11, 19, ORANGE)
    c.frame(3, 11, 11, 19, INK)
    for y in (3, 20):
        c.rect(21, y, 28, y + 8, ORANGE)
        c.frame(21, y, 28, y + 8, INK)
    c.line(12, 13, 18, 8, INK, 2)
    arrow_head(c, (20, 7), (12, 13), INK, 3)
    c.line(12, 17, 18, 22, INK, 2)
    arrow_head(c, (20, 24), (12, 17), INK, 3)


def analyze_window(c):
    """A window with a chart."""
    c.rect(2, 4, 29, 27, PAPER)
    c.rect(2, 4, 29, 8, BLUE)
    c.frame(2, 4, 29, 27, INK)
    for x, top in ((7, 18), (13, 12), (19, 15), (25, 10)):
        c.rect(x - 1, top, x + 1, 24, ORANGE)
    c.rect(5, 24, 27, 24, INK)
    for x, y in ((2, 4), (29, 4), (2, 27), (29, 27)):
        c.dot(x, y, (0, 0, 0, 0))


def mask(c):
    """Every category's box ticked."""
    for y in (3, 13, 23):
        c.frame(3, y, 9, y + 6, INK)
        c.line(4, y + 3, 6, y + 5, GREEN, 2)
        c.line(6, y + 5, 10, y, GREEN, 2)
        c.rect(13, y + 2, 28, y + 4, BLUE)


def angle(c):
    """Two edges meeting at a corner and the angle between them."""
    c.line(4, 27, 29, 27, INK, 2)
    c.line(4, 27, 24, 6, INK, 2)
    for step in range(0, 47, 3):
        a = math.radians(step)
        c.dot(int(round(4 + 13 * math.cos(a))), int(round(27 - 13 * math.sin(a))), ORANGE)
        c.dot(int(round(4 + 12 * math.cos(a))), int(round(27 - 12 * math.sin(a))), ORANGE)


def select_adjacent(c):
    """A picked cell and the cells around it taken along."""
    for row in range(4):
        for col in range(4):
            x, y = 2 + 7 * col, 2 + 7 * row
            near = 1 <= col <= 2 and 1 <= row <= 2
            c.rect(x, y, x + 5, y + 5, (250, 195, 130, 255) if near else (200, 205, 215, 255))
    c.rect(9, 9, 14, 14, ORANGE)
    c.frame(8, 8, 22, 22, INK)


def threshold(c):
    """A colour bar of which only the part between two marks stays."""
    for x in range(2, 30):
        keep = 10 <= x <= 21
        c.rect(x, 11, x, 20, ramp((x - 2) / 27) if keep else (205, 205, 210, 255))
    c.frame(1, 10, 30, 21, INK)
    for x in (10, 21):
        c.rect(x - 1, 5, x, 26, INK)
        c.polygon([(x - 4, 3), (x + 3, 3), (x, 7)] if x == 10 else [(x - 4, 28), (x + 3, 28), (x, 24)], INK)


def pin(c):
    """A push pin."""
    c.line(16, 18, 16, 30, INK, 2)
    c.rect(8, 16, 23, 19, RED)
    c.rect(11, 4, 20, 16, RED)
    c.rect(9, 2, 22, 5, RED)
    c.rect(13, 6, 14, 13, PAPER)


ICONS.update({
    "mirror.png": mirror,
    "holes_show.png": holes_show,
    "holes_hide.png": holes_hide,
    "geometry.png": geometry,
    "scalar.png": scalar,
    "colormap.ico": colormap,
    "unify.png": unify,
    "analyzewindow.png": analyze_window,
    "mask.png": mask,
    "threshold.png": threshold,
    "pin.png": pin,
    "angle.png": angle,
    "expand.ico": select_adjacent,
})
ICONS.update({name: placeholder(name) for name in MAIN_WINDOW_ICONS if name not in ICONS})
# The solver dock's page titles and table buttons.
# The window's cursor, hot spot at the top-left corner.
ICONS["arrow.png"] = arrow
# Page and button icons of the Frisa and Kelvo solver docks.
SOLVER_PAGE_ICONS = ["atom.png", "cfl.png", "chimera.png", "cut.png", "down.png", "flask.png", "global.png",
                     "globaladd.png", "ruler.png", "steps.png", "sum.ico", "up.png"]
ICONS.update({name: placeholder(name) for name in SOLVER_PAGE_ICONS if name not in ICONS})

GREY = (150, 150, 160, 255)


# Pictures of the phantom docks' geometry pages: the shape with its defining
# points in red.
def cylinder_geo(c):
    c.rect(8, 8, 23, 23, GREY)
    c.disc(15.5, 8, 8, GREY)
    c.disc(15.5, 23, 8, BLUE)
    c.rect(14, 6, 17, 9, RED)
    c.rect(14, 21, 17, 24, RED)


def ellipse_geo(c):
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x - 15.5) / 13) ** 2 + ((y - 15.5) / 7) ** 2 <= 1:
                c.dot(x, y, GREY)
    c.line(2, 16, 29, 16, INK, 1)
    c.rect(1, 14, 4, 17, RED)
    c.rect(27, 14, 30, 17, RED)
    c.line(16, 16, 16, 8, BLUE, 1)


def ellipsoid_geo(c):
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x - 15.5) / 14) ** 2 + ((y - 15.5) / 9) ** 2 <= 1:
                c.dot(x, y, GREY)
    c.rect(1, 14, 4, 17, RED)
    c.rect(27, 14, 30, 17, RED)
    c.line(16, 16, 16, 6, BLUE, 1)


def fan_geo(c):
    corners = [(4, 26), (27, 24), (24, 6), (8, 9)]
    c.polygon(corners, GREY)
    for x, y in corners:
        c.rect(x - 1, y - 1, x + 1, y + 1, RED)


def region_geo(c):
    c.polygon([(4, 12), (20, 12), (20, 28), (4, 28)], GREY)
    c.polygon([(4, 12), (12, 4), (28, 4), (20, 12)], PAPER)
    c.polygon([(20, 12), (28, 4), (28, 20), (20, 28)], GREEN)
    c.rect(3, 26, 6, 29, RED)
    c.rect(26, 3, 29, 6, RED)


# Pictures of the Frisa categories that have no fitting standard picture.
def dashed_outline(c, points, color, dash=3, closed=True):
    """The outline drawn as dashes and gaps of dash pixels."""
    run = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + (points[:1] if closed else [])):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for i in range(steps):
            if (run // dash) % 2 == 0:
                t = i / steps
                c.dot(math.floor(x0 + (x1 - x0) * t + 0.5), math.floor(y0 + (y1 - y0) * t + 0.5), color)
            run += 1


def envelope(c):
    """A zone's box and, inside it, the index range it keeps, shown as its faces."""
    box_edges(c, GREY, 1)
    front = [(8, 16), (17, 16), (17, 25), (8, 25)]
    top = [(8, 16), (12, 12), (21, 12), (17, 16)]
    right = [(17, 16), (21, 12), (21, 21), (17, 25)]
    for shape, shade in ((front, ORANGE), (top, (250, 200, 140, 255)), (right, (180, 95, 20, 255))):
        c.polygon(shape, shade)
    for shape in (front, top, right):
        outline(c, shape, INK)


def interpolation_cells(c):
    """A grid whose cells under an overlapping, tilted grid take their values from it."""
    lines = (3, 9, 15, 21, 27)
    taken = (110, 200, 120, 255)
    for x0, y0 in ((15, 9), (21, 9), (9, 15), (15, 15), (21, 15), (15, 21)):
        c.rect(x0 + 1, y0 + 1, x0 + 5, y0 + 5, taken)
    for t in lines:
        thin(c, 3, t, 27, t, INK)
        thin(c, t, 3, t, 27, INK)
    corner, u, v = (14, 4), (6, 3), (-3, 6)
    for i in range(4):
        a = (corner[0] + u[0] * i, corner[1] + u[1] * i)
        thin(c, a[0], a[1], a[0] + 3 * v[0], a[1] + 3 * v[1], BLUE)
        b = (corner[0] + v[0] * i, corner[1] + v[1] * i)
        thin(c, b[0], b[1], b[0] + 3 * u[0], b[1] + 3 * u[1], BLUE)


def centre_of_gravity(c, cx, cy, r):
    """The mark of a centre of gravity: a disc of alternate black and white quarters."""
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            if dx * dx + dy * dy <= r * r:
                c.dot(x, y, INK if (dx < 0) == (dy < 0) else PAPER)


def body(c):
    """A rigid body, a store with its fins, marked at its centre of gravity."""
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x + 0.5 - 15) / 13) ** 2 + ((y + 0.5 - 16) / 5) ** 2 <= 1:
                c.dot(x, y, (170, 180, 195, 255))
    c.polygon([(22, 12), (29, 6), (29, 12)], GREY)
    c.polygon([(22, 20), (29, 26), (29, 20)], GREY)
    outline(c, [(22, 12), (29, 6), (29, 12)], INK)
    outline(c, [(22, 20), (29, 26), (29, 20)], INK)
    for i in range(64):
        a = 2 * math.pi * i / 64
        c.dot(math.floor(15 + 13 * math.cos(a)), math.floor(16 + 5 * math.sin(a)), INK)
    centre_of_gravity(c, 14, 16, 4)


def formation(c):
    """Three craft flying together in a V."""
    for x, y in ((24, 16), (13, 8), (13, 24)):
        craft = [(x + 6, y), (x - 5, y - 5), (x - 2, y), (x - 5, y + 5)]
        c.polygon(craft, BLUE)
        outline(c, craft, INK)


def phantom(c):
    """A shape without a grid of its own, a cylinder, seen through and outlined in dashes."""
    glass = (150, 200, 245, 130)
    c.rect(7, 9, 24, 23, glass)
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x + 0.5 - 16) / 9) ** 2 + ((y + 0.5 - 23) / 4) ** 2 <= 1 and y > 23:
                c.dot(x, y, glass)
    ring = [(16 + 9 * math.cos(2 * math.pi * i / 24), 9 + 4 * math.sin(2 * math.pi * i / 24)) for i in range(24)]
    c.polygon(ring, (110, 170, 230, 170))
    dashed_outline(c, ring, BLUE, 2)
    bottom = [(16 + 9 * math.cos(math.pi * i / 12), 23 + 4 * math.sin(math.pi * i / 12)) for i in range(13)]
    dashed_outline(c, [(7, 9)] + bottom[::-1] + [(25, 9)], BLUE, 2, False)


ICONS.update({
    "envelope.ico": envelope,
    "interp.png": interpolation_cells,
    "body.ico": body,
    "formation.ico": formation,
    "phantom.png": phantom,
})

ICONS.update({"cylinder_geo.png": cylinder_geo, "ellipse_geo.png": ellipse_geo, "ellipsoid_geo.png": ellipsoid_geo,
              "fan_geo.png": fan_geo, "region_geo.png": region_geo})

# The rotation-axis choices, written as SVG text: the axis triad (x red, y
# green, z blue) always, struck out, and with a turning arrow.
TRIAD = ('<path d="M9 23 L27 23" stroke="#c83232" stroke-width="2.5"/>'
         '<path d="M27 23 l-5 -3 v6 z" fill="#c83232"/>'
         '<path d="M9 23 L9 5" stroke="#28a046" stroke-width="2.5"/>'
         '<path d="M9 5 l-3 5 h6 z" fill="#28a046"/>'
         '<path d="M9 23 L3 29" stroke="#1e78dc" stroke-width="2.5"/>'
         '<circle cx="9" cy="23" r="2" fill="#282830"/>')
SVG_ICONS = {
    "axes_always.svg": TRIAD,
    "axes_hide.svg": '<g opacity="0.45">' + TRIAD + '</g>'
                     '<path d="M4 4 L28 28" stroke="#c83232" stroke-width="3"/>',
    "axes_on_rotation.svg": TRIAD + '<path d="M16 6 A9 9 0 0 1 27 14" fill="none" stroke="#282830" '
                            'stroke-width="2"/><path d="M29 16 l-6 -1 l4 -5 z" fill="#282830"/>',
}


def write_svg_icons(root):
    for name, body in SVG_ICONS.items():
        with open(os.path.join(root, name), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
                    + body + '</svg>\n')


def main():
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for folder, pictures in (("Icons", ICONS), ("images", IMAGES)):
        root = os.path.join(top, folder)
        os.makedirs(root, exist_ok=True)
        for name, draw in pictures.items():
            canvas = Canvas()
            draw(canvas)
            with open(os.path.join(root, name), "wb") as f:
                f.write(canvas.ico() if name.endswith(".ico") else canvas.png())
    write_svg_icons(os.path.join(top, "Icons"))


if __name__ == "__main__":
    main()
