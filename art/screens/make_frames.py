"""Writes portraitFrame.svg (80 x 76), gaugeFrame.svg (40 x 16) and roadLayoutDiagram.svg (105 x 53).

The portrait frame is the cab's rear-view monitor: the passenger's portrait covers its pixels
16-79 x 6-69, so with nobody aboard those show the empty back seat. The comfort bar is drawn in
rows 7-13 of the gauge frame around its column 20, so that band is left open."""
import sys
sys.dont_write_bytecode = True
from svgkit import c, pixel_text, write
from make_portraits import back_seat

NOTE = "written by make_frames.py; edit that and run it again"


def rect(x, y, w, h, colour):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y, w, h, c(colour))


def portrait_frame():
    b = [rect(0, 0, 80, 76, 2), rect(1, 1, 79, 74, 13), rect(1, 1, 79, 1, 16), rect(1, 74, 79, 1, 12)]
    b += [rect(13, 3, 67, 70, 12), rect(14, 4, 66, 68, 24), rect(15, 5, 65, 66, 2)]
    # The empty back seat inside, under the portrait's place.
    b.append('<g transform="translate(16,6)">')
    b += back_seat()
    b.append('</g>')
    # The "for hire" lamp and the word TAXI down the left side.
    b += [rect(3, 4, 8, 8, 2), rect(4, 5, 6, 6, 7), rect(5, 5, 2, 2, 23)]
    for i, ch in enumerate("TAXI"):
        b.append(pixel_text(ch, 5, 18 + 9 * i, c(7)))
    b += [rect(3, 56, 8, 14, 2), rect(4, 57, 6, 12, 25)]
    for y in range(58, 68, 2):
        b.append(rect(5, y, 4, 1, 14))
    return b


def gauge_frame():
    """The passenger's comfort gauge: a bracket round the bar with slow and fast at its ends."""
    b = []
    # Labels with a dark edge so they read over any street.
    for dx, dy, colour in ((1, 1, 2), (0, 0, 21)):
        b.append(pixel_text("SLOW", 1 + dx, 0 + dy, c(colour)))
        b.append(pixel_text("FAST", 24 + dx, 0 + dy, c(colour)))
    # The bracket: rows 6 and 14 and columns 0 and 39, black outside, white inside.
    b += [rect(0, 5, 40, 1, 2), rect(0, 15, 40, 1, 2), rect(0, 5, 1, 11, 2), rect(39, 5, 1, 11, 2)]
    b += [rect(1, 6, 38, 1, 1), rect(1, 14, 38, 1, 1), rect(1, 6, 1, 9, 1), rect(38, 6, 1, 9, 1)]
    # Ticks every quarter along the top edge.
    for x in (10, 29):
        b += [rect(x, 4, 1, 2, 1)]
    return b


def road_layout():
    """The city's pattern: blocks on plots of 64 cells (16 pixels here), two-lane roads between
    them on the plot lines, and the four-lane highway straight through the middle."""
    b = [rect(0, 0, 105, 53, 2), rect(1, 1, 103, 51, 13)]
    pitch = 16
    origin = 5  # road centre lines at 5 + 16k
    # Centre lines of the two-lane roads: dashed yellow along every plot line with no block across it.
    for k in range(7):
        line = origin + pitch * k
        for t in range(1, 104, 4):
            b.append(rect(t, line, 2, 1, 148))
            b.append(rect(line, t, 1, 2, 148))
    # Blocks as (plot column, plot row, plots wide, plots high).
    blocks = [(0, 0, 1, 1), (1, 0, 2, 1), (4, 0, 1, 2), (5, 0, 1, 1), (0, 1, 1, 2), (1, 1, 1, 1),
              (2, 1, 1, 1), (5, 1, 1, 2), (1, 2, 2, 1), (3, 2, 1, 1), (6, 0, 1, 3), (4, 2, 1, 1)]
    for px, py, w, h in blocks:
        # A block is half of its plots plus the roads it spans, as in the city: 32 cells of
        # building for every 64, with a 32-cell road on each plot line it does not cover.
        x = origin + 4 + pitch * px
        y = origin + 4 + pitch * py
        bw, bh = pitch * w - 8, pitch * h - 8
        b += [rect(x - 1, y - 1, bw + 2, bh + 2, 25), rect(x, y, bw, bh, 29), rect(x, y, bw, 1, 31),
              rect(x, y + bh - 1, bw, 1, 27)]
        for wx in range(x + 2, x + bw - 1, 3):
            for wy in range(y + 2, y + bh - 1, 3):
                b.append(rect(wx, wy, 1, 1, 150 if (wx * 7 + wy * 3) % 5 == 0 else 26))
    # The highway: four lanes, light edges, dashed lane lines; it cuts through whatever is there.
    hx = 45
    b += [rect(hx - 1, 1, 14, 51, 20), rect(hx, 1, 12, 51, 12), rect(hx + 6, 1, 1, 51, 7)]
    for t in range(1, 52, 4):
        b += [rect(hx + 3, t, 1, 2, 19), rect(hx + 9, t, 1, 2, 19)]
    b += [rect(hx - 1, 24, 14, 2, 2), rect(hx, 24, 12, 1, 5)]
    # Overhead sign and the garage's spot.
    b += [rect(hx + 1, 40, 10, 4, 10), rect(hx + 1, 40, 10, 1, 188)]
    b += [rect(24, 25, 7, 7, 2), rect(25, 26, 5, 5, 7), rect(26, 28, 3, 1, 2), rect(26, 30, 3, 1, 2)]
    return b


write("portraitFrame.svg", 80, 76, portrait_frame(), NOTE)
write("gaugeFrame.svg", 40, 16, gauge_frame(), NOTE)
write("roadLayoutDiagram.svg", 105, 53, road_layout(), NOTE)
