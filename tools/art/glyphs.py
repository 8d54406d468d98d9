"""Writes the five glyph rows (art/glyphs/font_style0-4.txt) from the shapes in font_shapes.py.

Style 0: dark capitals for white speech bubbles, softened by a grey shadow stroke.
Style 1: light capitals with a black edge all round, for lines on coloured bars.
Style 2: bold gold capitals with a black edge for titles and menu items; "$" is a star.
Style 3: small lower-case paragraph face with a drop shadow; narrow glyphs are 2 pixels wide.
Style 4: key caps; "+-<>" arrows, "." Enter, "," Esc, "!" Tab, ":/" the space bar,
"@$" Left Shift, "?" and a digit a function key.
"""
import os
from artlib import ART, Canvas, write_grid
from font_shapes import BOLD, GLYPH_CHARS, MICRO, REGULAR, SMALL

CELL = 10
BLACK = 255


def stamp(canvas, cell, shape, x0, y0, colour_of_row):
    """Draws a shape's ink into glyph cell `cell` at (x0, y0); returns the inked points."""
    points = []
    for r, row in enumerate(shape):
        for c, ch in enumerate(row):
            if ch == "#":
                canvas.set(cell * CELL + x0 + c, y0 + r, colour_of_row(r))
                points.append((x0 + c, y0 + r))
    return points


def edge(canvas, cell, points, colour):
    """Surrounds the inked points with a one-pixel edge (the eight neighbours) inside the cell."""
    ink = set(points)
    for (x, y) in points:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p in ink or not (0 <= p[0] < CELL and 0 <= p[1] < CELL):
                    continue
                if canvas.get(cell * CELL + p[0], p[1]) == 0:
                    canvas.set(cell * CELL + p[0], p[1], colour)


def shadow(canvas, cell, points, colour, dx=1, dy=1):
    ink = set(points)
    for (x, y) in points:
        p = (x + dx, y + dy)
        if p not in ink and 0 <= p[0] < CELL and 0 <= p[1] < CELL and canvas.get(cell * CELL + p[0], p[1]) == 0:
            canvas.set(cell * CELL + p[0], p[1], colour)


def style0():
    canvas = Canvas(CELL * len(GLYPH_CHARS), CELL)
    for cell, ch in enumerate(GLYPH_CHARS):
        points = stamp(canvas, cell, REGULAR[ch], 2, 1, lambda r: 2)
        # A mid-grey stroke beside each stem thickens the letters without closing their gaps.
        shadow(canvas, cell, points, 17, 1, 0)
    return canvas


def style1():
    ramp = [1, 1, 23, 22, 21, 20, 19, 19]
    canvas = Canvas(CELL * len(GLYPH_CHARS), CELL)
    for cell, ch in enumerate(GLYPH_CHARS):
        points = stamp(canvas, cell, REGULAR[ch], 2, 1, lambda r: ramp[r])
        edge(canvas, cell, points, BLACK)
    return canvas


def style2():
    ramp = [1, 155, 7, 7, 7, 3, 8, 4]
    canvas = Canvas(CELL * len(GLYPH_CHARS), CELL)
    for cell, ch in enumerate(GLYPH_CHARS):
        shape = BOLD[ch]
        # The star of the trip ratings stays gold from top to bottom.
        colour = (lambda r: [7, 7, 7, 7, 7, 3, 3, 3][r]) if ch == "$" else (lambda r: ramp[r])
        points = stamp(canvas, cell, shape, 1, 1, colour)
        edge(canvas, cell, points, BLACK)
    return canvas


def style3():
    canvas = Canvas(CELL * len(GLYPH_CHARS), CELL)
    for cell, ch in enumerate(GLYPH_CHARS):
        shape = SMALL.get(ch, REGULAR[ch])
        points = stamp(canvas, cell, shape, 0, 0, lambda r: 1)
        shadow(canvas, cell, points, BLACK)
    return canvas


# Which picture each key-cap glyph shows: (micro shape, part) with part "whole", "left" or "right".
def keycap_plan(ch):
    named = {"+": "up", "-": "down", "(": "left", ")": "right", ".": "enter", ",": "esc", "!": "tab"}
    if ch in named:
        return named[ch], "whole"
    if ch.isalpha():
        return ch, "whole"
    if ch.isdigit():
        return ch, "right"      # after "?": the F-key's number
    if ch == "?":
        return "f", "left"      # the F of a function key
    if ch == ":":
        return None, "left"     # space bar
    if ch == "/":
        return None, "right"
    if ch == "@":
        return "shift", "left"  # Left Shift: arrow on the left half
    if ch == "$":
        return None, "right"
    return None, "whole"


def style4():
    canvas = Canvas(CELL * len(GLYPH_CHARS), CELL)
    rim, face, light, side, ink = 13, 20, 22, 17, 2
    for cell, ch in enumerate(GLYPH_CHARS):
        shape_name, part = keycap_plan(ch)
        x0 = cell * CELL
        left = 0 if part in ("whole", "left") else None
        right = 9 if part in ("whole", "right") else None
        for x in range(CELL):
            for y in range(CELL):
                c = face
                if y == 1:
                    c = light
                if y == 8:
                    c = side
                if y == 0 or y == 9:
                    c = rim
                if x == left or x == right:
                    c = rim
                    if y in (0, 9):
                        c = 0  # rounded corner
                canvas.set(x0 + x, y, c)
        if part == "whole" and left == 0:
            canvas.set(x0 + 1, 7, side)
            canvas.set(x0 + 8, 7, side)
        if shape_name is None:
            if ch == "/":
                pass
            continue
        shape = MICRO[shape_name]
        width = len(shape[0])
        if part == "whole":
            sx = 1 + (8 - width + 1) // 2
        elif part == "left":
            sx = 9 - width if shape_name != "shift" else 5
        else:
            sx = 1
        stamp(canvas, cell, shape, sx, 2, lambda r: ink)
    return canvas


def main():
    out = os.path.join(ART, "glyphs")
    makers = [style0, style1, style2, style3, style4]
    notes = ["dark capitals for speech bubbles", "light capitals with a black edge",
             "bold gold titles; $ is a star", "small paragraph face with a drop shadow",
             "key caps"]
    for s, (make, note) in enumerate(zip(makers, notes)):
        canvas = make()
        write_grid(os.path.join(out, f"font_style{s}.txt"), canvas.w, canvas.h, canvas.px,
                   f"glyph row {s}: {note}; 51 cells of 10x10, glyph 0 on the left (made by tools/art/glyphs.py)")


if __name__ == "__main__":
    main()
