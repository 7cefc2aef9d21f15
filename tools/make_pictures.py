#!/usr/bin/env python3
"""Draws the program's pictures into assets/:

  Brush.ico       32 x 32 paint-brush cursor (32-bit colour with alpha); the brush's
                  tip, the point that paints, is at pixel (3, 28)
  background.png  256 x 256 seamless tile: a quiet warm paper texture for the main window
  KVRSudoku.ico   32 x 32 window icon: a small sudoku board with a few coloured cells
  PRN1.png .. PRN4S.png
                  248 x 336 previews of a printed A4 page for the print window: one,
                  two or four sudokus a page ("S": each with its solution grid), laid
                  out as the print run places them (title, grids, numbers, page number)

Usage: python3 tools/make_pictures.py [output-folder]   (default: assets/ of this checkout)
Only the standard library is used; the output is the same on every run.
"""
import math
import os
import struct
import sys
import zlib

SUPER = 4  # supersampling per axis for smooth edges


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from p to segment a-b and the position t (0..1) along it."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy), t


def brush_pixel(x, y):
    """Colour (r, g, b, a) of the brush at point (x, y), painter's order: last shape on top."""
    colour = None
    # Shapes: (a, b, radius at a, radius at b, fill function of t)
    handle = ((28.5, 3.5), (15.5, 16.5), 2.2, 2.6, lambda t: (150 + int(40 * t), 92 + int(20 * t), 45))
    ferrule = ((15.5, 16.5), (11.5, 20.5), 2.9, 2.9, lambda t: (190, 195, 205))
    bristles = ((11.5, 20.5), (3.0, 29.0), 3.0, 0.6, lambda t: (60, 45, 35) if t < 0.55 else (30, 110, 220))
    for (ax, ay), (bx, by), ra, rb, fill in (handle, ferrule, bristles):
        d, t = seg_dist(x, y, ax, ay, bx, by)
        r = ra + (rb - ra) * t
        if d <= r + 0.9:
            colour = (20, 20, 20, 255) if d > r else fill(t) + (255,)
    # A highlight along the handle.
    d, t = seg_dist(x, y, 27.5, 3.0, 16.5, 14.5)
    if d < 0.6 and colour is not None:
        colour = (215, 160, 100, 255)
    return colour


def draw_brush(size=32):
    return draw_supersampled(brush_pixel, size)


def ico_bytes(pixels):
    """A one-image ICO: BITMAPINFOHEADER, bottom-up BGRA rows, then the 1-bit AND mask."""
    h = len(pixels)
    w = len(pixels[0])
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row_bytes = ((w + 31) // 32) * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        out = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                out[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(out)
        del bits
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return icondir + entry + image


def png_bytes(rows, width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw_background(size=256):
    """Warm off-white with low, seamless waves of shade (whole periods over the tile)."""
    base = (238, 234, 224)
    waves = [(1, 2, 0.0, 2.2), (3, 1, 1.3, 1.6), (2, -3, 2.1, 1.2), (5, 4, 0.4, 0.8), (7, -6, 2.7, 0.5)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            v = 0.0
            for fx, fy, ph, amp in waves:
                v += amp * math.sin(2 * math.pi * (fx * x + fy * y) / size + ph)
            # A faint fibre grain along the diagonal.
            v += 0.6 * math.sin(2 * math.pi * 16 * (x + y) / size) * math.sin(2 * math.pi * 3 * (x - y) / size)
            shade = int(round(v))
            row += [max(0, min(255, c + shade)) for c in base]
        rows.append(row)
    return rows


def icon_pixel(x, y):
    """The window icon: a rounded dark-blue board, a white 3 x 3 grid, two marked cells."""
    # Rounded square 1..31 with corner radius 5.
    cx, cy = min(max(x, 6.0), 26.0), min(max(y, 6.0), 26.0)
    if math.hypot(x - cx, y - cy) > 5.0 or x < 1 or y < 1 or x > 31 or y > 31:
        return None
    inner = 4.0 < x < 28.0 and 4.0 < y < 28.0
    if not inner:
        return (25, 55, 130, 255)
    cell = 8.0
    gx, gy = (x - 4.0) / cell, (y - 4.0) / cell
    line = min(abs(gx - round(gx)), abs(gy - round(gy))) * cell < 0.7
    if line:
        return (25, 55, 130, 255)
    col, row = int(gx), int(gy)
    if (col, row) == (0, 0):
        return (250, 200, 40, 255)
    if (col, row) == (2, 1):
        return (90, 190, 90, 255)
    if (col, row) == (1, 2):
        return (230, 90, 70, 255)
    return (250, 250, 245, 255)


def draw_supersampled(fn, size=32):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = fn(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER)
                    if c:
                        for k in range(3):
                            acc[k] += c[k] * c[3]
                        acc[3] += c[3]
            a = acc[3] / (SUPER * SUPER)
            row.append(tuple(int(acc[k] / acc[3]) for k in range(3)) + (int(a),) if acc[3] else (0, 0, 0, 0))
        pixels.append(row)
    return pixels


class Canvas:
    """An RGB picture with axis-aligned boxes drawn at sub-pixel precision (area coverage)."""

    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [[list(colour) for _ in range(w)] for _ in range(h)]

    def fill(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, int(math.floor(y0))), min(self.h, int(math.ceil(y1)))):
            cy = min(y + 1, y1) - max(y, y0)
            for x in range(max(0, int(math.floor(x0))), min(self.w, int(math.ceil(x1)))):
                cover = cy * (min(x + 1, x1) - max(x, x0)) * alpha
                if cover <= 0:
                    continue
                p = self.px[y][x]
                for k in range(3):
                    p[k] = p[k] + (colour[k] - p[k]) * min(1.0, cover)

    def rows(self):
        return [[max(0, min(255, int(round(v)))) for p in row for v in p] for row in self.px]


PREVIEW_W, PREVIEW_H = 248, 336


def preview_rects(per_page):
    """Sudoku and solution squares (left, top, width) in millimetres on an A4 sheet."""
    m, cm = 25.0, 10.0
    left, top, right, bottom = m, m, 210 - m, 297 - m
    if per_page == 1:
        return [((left, top + cm, right - left), (left, bottom - 7 * cm, 7 * cm))]
    if per_page == 2:
        return [((left, top + cm, 10 * cm), (right - 5 * cm, top + 6 * cm, 5 * cm)),
                ((left, bottom - 11 * cm, 10 * cm), (right - 5 * cm, bottom - 6 * cm, 5 * cm))]
    out = []
    for slot in range(4):
        x = left if slot % 2 == 0 else right - 7 * cm
        y = top + cm if slot < 2 else bottom - (4.5 * cm + 7 * cm)
        sy = top + 8.5 * cm if slot < 2 else bottom - 4 * cm
        out.append(((x, y, 7 * cm), (x, sy, 4 * cm)))
    return out


def draw_print_preview(per_page, solutions):
    ink, grey, faint = (20, 20, 30), (120, 120, 130), (170, 170, 180)
    c = Canvas(PREVIEW_W, PREVIEW_H, (214, 218, 226))
    scale = min((PREVIEW_W - 16) / 210.0, (PREVIEW_H - 16) / 297.0)
    ox = (PREVIEW_W - 210 * scale) / 2
    oy = (PREVIEW_H - 297 * scale) / 2
    c.fill(ox + 3, oy + 3, ox + 210 * scale + 3, oy + 297 * scale + 3, (150, 155, 165))  # shadow
    c.fill(ox, oy, ox + 210 * scale, oy + 297 * scale, (255, 255, 255))

    def mm(x, y):
        return ox + x * scale, oy + y * scale

    def block(x0, y0, x1, y1, colour, alpha=1.0):
        a, b = mm(x0, y0)
        d, e = mm(x1, y1)
        c.fill(a, b, d, e, colour, alpha)

    # Title line: "KVR-Sudoku" at the left margin, the level at the right; page number.
    block(25, 25, 58, 29.5, grey)
    block(165, 25, 185, 29.5, grey)
    block(170, 267.5, 185, 272, grey)

    def grid(x, y, w, digits):
        cell = w / 9.0
        thin, thick = max(0.18, 0.35 / scale), max(0.35, 0.8 / scale)
        for i in range(10):
            t = thick if i % 3 == 0 else thin
            block(x + i * cell - t / 2, y - t / 2, x + i * cell + t / 2, y + w + t / 2, ink)
            block(x - t / 2, y + i * cell - t / 2, x + w + t / 2, y + i * cell + t / 2, ink)
        for r in range(9):
            for col in range(9):
                filled = digits == "all" or (r * 31 + col * 17 + r * col * 7) % 9 < 3
                if filled:
                    s = cell * 0.34
                    cx, cy = x + (col + 0.5) * cell, y + (r + 0.5) * cell
                    block(cx - s / 2, cy - s * 0.7, cx + s / 2, cy + s * 0.7, ink if digits != "all" else grey)
                elif digits == "givens":
                    s = cell * 0.1
                    for k in range(9):
                        if (r + col + k) % 3 == 0:
                            mx = x + col * cell + cell * (0.25 + 0.25 * (k % 3))
                            my = y + r * cell + cell * (0.25 + 0.25 * (k // 3))
                            block(mx - s / 2, my - s / 2, mx + s / 2, my + s / 2, faint)

    for (sx, sy, sw), (lx, ly, lw) in preview_rects(per_page):
        grid(sx, sy, sw, "givens")
        # The number label under the grid's right edge.
        block(sx + sw - 9, sy + sw + 2.5, sx + sw, sy + sw + 5.5, grey)
        if solutions:
            grid(lx, ly, lw, "all")
    return c.rows()


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                  "assets")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "Brush.ico"), "wb") as f:
        f.write(ico_bytes(draw_brush()))
    with open(os.path.join(out_dir, "background.png"), "wb") as f:
        f.write(png_bytes(draw_background(), 256, 256))
    with open(os.path.join(out_dir, "KVRSudoku.ico"), "wb") as f:
        f.write(ico_bytes(draw_supersampled(icon_pixel)))
    for per_page in (1, 2, 4):
        for solutions in (False, True):
            name = "PRN%d%s.png" % (per_page, "S" if solutions else "")
            with open(os.path.join(out_dir, name), "wb") as f:
                f.write(png_bytes(draw_print_preview(per_page, solutions), PREVIEW_W, PREVIEW_H))
    print("Brush.ico, background.png, KVRSudoku.ico and the print previews written to", out_dir)


if __name__ == "__main__":
    main()
