"""Writes titleLogo.svg (446 x 146): the game's name as a chunky yellow logo with a deep black
edge, an orange side, a chrome highlight and a strip of cab checkers; transparent around it."""
import sys
sys.dont_write_bytecode = True
from svgkit import c, write

NOTE = "written by make_logo.py; edit that and run it again"
WORD = "Cabrolix"
FONT = ('font-family="DejaVu Sans" font-weight="bold" font-size="%d" text-anchor="middle" '
        'text-rendering="optimizeSpeed"')
SIZE = 86
X, BASE = 218, 100
SKEW = "skewX(-12) translate(22,0)"


def word(dx, dy, fill, stroke=None, width=0, extra=""):
    stroke_part = ' stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (stroke, width) if stroke else ""
    return '<text x="%d" y="%d" %s fill="%s"%s %s>%s</text>' % (X + dx, BASE + dy, FONT % SIZE, fill, stroke_part, extra, WORD)


def logo():
    b = ['<defs><clipPath id="face"><text x="%d" y="%d" %s>%s</text></clipPath></defs>' % (X, BASE, FONT % SIZE, WORD)]
    b.append('<g transform="%s">' % SKEW)
    # The strip of checkers under the word, on a black bar.
    b.append('<rect x="14" y="108" width="420" height="24" fill="%s"/>' % c(2))
    for k in range(0, 414, 10):
        for row in (0, 1):
            colour = 7 if (k // 10 + row) % 2 == 0 else 13
            b.append('<rect x="%d" y="%d" width="10" height="10" fill="%s"/>' % (18 + k, 110 + 10 * row, c(colour)))
    # Deep black edge and shadow, then the orange side of the letters.
    for k in range(0, 8):
        b.append(word(k, k, c(2), c(2), 12))
    for k in range(1, 6):
        b.append(word(k, k, c(4), c(4), 3))
    b.append(word(0, 0, c(2), c(2), 5))
    # The face in bands from pale yellow to orange, with a chrome glint across the top.
    b.append('<g clip-path="url(#face)">')
    bands = [(0, 23), (44, 155), (50, 7), (70, 3), (84, 8), (94, 4)]
    for i, (y, colour) in enumerate(bands):
        end = bands[i + 1][0] if i + 1 < len(bands) else 146
        b.append('<rect x="-40" y="%d" width="520" height="%d" fill="%s"/>' % (y, end - y, c(colour)))
    for y in (47, 66, 80):
        b.append('<rect x="-40" y="%d" width="520" height="1" fill="%s"/>' % (y, c(1 if y == 47 else 3)))
    b.append("</g>")
    b.append("</g>")
    return b


write("titleLogo.svg", 446, 146, logo(), NOTE)
