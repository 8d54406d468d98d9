"""Writes the menu tile (art/tile/menu_tile.png, 64 x 64): the scrolling backdrop behind the
high-score table. Dark and quiet so light lettering reads over it; every pattern has a period
that divides 64, so the tile joins itself on all four sides.
"""
import os
from artlib import ART, Canvas, write_png

N = 64


def main():
    c = Canvas(N, N)
    for y in range(N):
        for x in range(N):
            # a diagonal lattice of two deep indigo shades
            band = ((x + y) // 8 + (x - y) // 8) % 2
            c.set(x, y, 49 if band else 48)
    # a thin grid like the city's blocks
    for k in range(N):
        c.set(k, 0, 50)
        c.set(0, k, 50)
        c.set(k, 32, 50)
        c.set(32, k, 50)
    # a small chequered cab sign in two opposite cells
    for ox, oy in ((12, 12), (44, 44)):
        for y in range(8):
            for x in range(8):
                c.set(ox + x, oy + y, 146 if (x // 2 + y // 2) % 2 else 2)
        for x in range(-1, 9):
            c.set(ox + x, oy - 1, 147)
            c.set(ox + x, oy + 8, 145)
        for y in range(-1, 9):
            c.set(ox - 1, oy + y, 147)
            c.set(ox + 8, oy + y, 145)
    for ox, oy in ((44, 12), (12, 44)):
        for k in range(-2, 3):
            c.set(ox + 4 + k, oy + 4, 51)
            c.set(ox + 4, oy + 4 + k, 51)
    write_png(os.path.join(ART, "tile", "menu_tile.png"), N, N, c.px)


if __name__ == "__main__":
    main()
