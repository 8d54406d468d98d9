"""Small helpers for the scripts that write the screens' SVG art (Python standard library only).

Colours are named by game palette index, so every flat area lands on exactly that colour when the
pack builder matches it; edges are drawn crisp (no anti-aliasing) for the hard-pixel look."""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE_HEADER = os.path.join(HERE, "..", "..", "src", "render", "palette_table.h")


def _read_palette():
    with open(PALETTE_HEADER) as header:
        text = header.read()
    body = text[text.index("gamePalette"):]
    entries = re.findall(r"\{(\d+),\s*(\d+),\s*(\d+)\}", body)
    return [tuple(int(v) for v in entry) for entry in entries[:256]]


PALETTE = _read_palette()


def c(index):
    """The hex colour of palette entry `index`."""
    r, g, b = PALETTE[index]
    return "#%02x%02x%02x" % (r, g, b)


# A 3x5 pixel font for the little printed labels on instruments and signs.
FONT3x5 = {
    'A': "010101111101101", 'B': "110101110101110", 'C': "011100100100011", 'D': "110101101101110",
    'E': "111100110100111", 'F': "111100110100100", 'G': "011100101101011", 'H': "101101111101101",
    'I': "111010010010111", 'J': "001001001101010", 'K': "101101110101101", 'L': "100100100100111",
    'M': "101111111101101", 'N': "110101101101101", 'O': "010101101101010", 'P': "110101110100100",
    'Q': "010101101110011", 'R': "110101110101101", 'S': "011100010001110", 'T': "111010010010010",
    'U': "101101101101111", 'V': "101101101101010", 'W': "101101111111101", 'X': "101101010101101",
    'Y': "101101010010010", 'Z': "111001010100111", '0': "111101101101111", '1': "010110010010111",
    '2': "110001010100111", '3': "110001010001110", '4': "101101111001001", '5': "111100110001110",
    '6': "011100111101111", '7': "111001010010010", '8': "111101111101111", '9': "111101111001110",
    '/': "001001010100100", '.': "000000000000010", ' ': "000000000000000", '-': "000000111000000",
    '$': "011110010011110", '!': "010010010000010", ':': "000010000010000", "'": "010010000000000",
}


def text_width(text):
    return 4 * len(text) - 1


def pixel_text(text, x, y, colour, anchor="start", scale=1):
    """A path of 3x5 pixel letters with the top-left at (x, y); anchor "middle" centres on x."""
    width = text_width(text) * scale
    if anchor == "middle":
        x -= width // 2
    elif anchor == "end":
        x -= width
    parts = []
    for i, ch in enumerate(text.upper()):
        bits = FONT3x5[ch]
        for n, bit in enumerate(bits):
            if bit == "1":
                px, py = x + (4 * i + n % 3) * scale, y + (n // 3) * scale
                parts.append("M%d,%dh%dv%dh-%dz" % (px, py, scale, scale, scale))
    return '<path d="%s" fill="%s"/>' % ("".join(parts), colour)


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_path(cx, cy, r, start, end):
    """An open arc path from angle start to end (degrees, clockwise on screen)."""
    x1, y1 = polar(cx, cy, r, start)
    x2, y2 = polar(cx, cy, r, end)
    large = 1 if abs(end - start) > 180 else 0
    sweep = 1 if end > start else 0
    return "M%.2f,%.2f A%.2f,%.2f 0 %d %d %.2f,%.2f" % (x1, y1, r, r, large, sweep, x2, y2)


def tick(cx, cy, r1, r2, degrees, colour, width=1):
    x1, y1 = polar(cx, cy, r1, degrees)
    x2, y2 = polar(cx, cy, r2, degrees)
    return '<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%s"/>' % (
        x1, y1, x2, y2, colour, width)


def document(width, height, body, note):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">\n<!-- %s -->\n' % (width, height, width, height, note))
    return head + "\n".join(body) + "\n</svg>\n"


def write(path, width, height, body, note):
    with open(os.path.join(HERE, path), "w") as out:
        out.write(document(width, height, body, note))
