"""Shared helpers of the art generators: the game palette, PNG and pixel-grid writers."""
import os
import re
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "art")


def load_palette():
    """The 256 (r, g, b) entries of the game palette, read from the renderer's table."""
    text = open(os.path.join(ROOT, "src", "render", "palette_table.h")).read()
    body = text[text.index("gamePalette"):]
    entries = [tuple(int(v) for v in m) for m in re.findall(r"\{(\d+), (\d+), (\d+)\}", body)]
    assert len(entries) == 256, len(entries)
    return entries


PALETTE = load_palette()


def nearest(rgb, first=1):
    """Palette index closest to an (r, g, b) colour, never 0 (the transparent colour)."""
    best, best_d = 1, 1 << 30
    for i in range(first, 256):
        p = PALETTE[i]
        d = abs(p[0] - rgb[0]) + abs(p[1] - rgb[1]) + abs(p[2] - rgb[2])
        if d < best_d:
            best, best_d = i, d
    return best


def negative(index):
    """The colour the day sky shows for a stored night colour."""
    r, g, b = PALETTE[index]
    return nearest((255 - r, 255 - b, 255 - g))


def write_png(path, width, height, pixels):
    """Writes palette indices as an RGBA PNG; index 0 becomes fully transparent."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            i = pixels[y * width + x]
            if i == 0:
                rows += b"\x00\x00\x00\x00"
            else:
                r, g, b = PALETTE[i]
                rows += bytes((r, g, b, 255))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    blob = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(blob)


GRID_CHARS = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*=%&@$?!<>^~"


def write_grid(path, width, height, pixels, comment):
    """Writes palette indices as a pixel-grid text file, one character per colour."""
    used = sorted(set(pixels))
    assert len(used) <= len(GRID_CHARS), len(used)
    char_of = {}
    legend = []
    for n, index in enumerate(used):
        char_of[index] = GRID_CHARS[n]
        legend.append(f"{GRID_CHARS[n]} {index}")
    lines = [f"; {comment}"] + legend + ["---"]
    for y in range(height):
        lines.append("".join(char_of[pixels[y * width + x]] for x in range(width)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


class Canvas:
    """A rectangle of palette indices with a few drawing operations."""

    def __init__(self, width, height, fill=0):
        self.w, self.h = width, height
        self.px = [fill] * (width * height)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h - 1, y1) + 1):
            for x in range(max(0, x0), min(self.w - 1, x1) + 1):
                self.px[y * self.w + x] = c

    def hline(self, x0, x1, y, c):
        self.box(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.box(x, y0, x, y1, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)
