"""Writes the 25 wall textures (art/walls/wallNN.png, 128 x 128).

A texture is one wall height tall and sixteen cells wide, so each one repeats along a street every
16 cells: every pattern here has a period that divides 128. Colour 0 (see-through) appears only in
the textures whose every use wants it: 16, 17 and 25 (openings and the sky around a sign), 21 and
22 above their solid lower halves, 23 above the shrubs and 24 around the cones.
"""
import os
import random
from artlib import ART, Canvas, write_png
from font_shapes import BOLD, REGULAR

S = 128
GREY, SLATE, BLUE, INDIGO, VIOLET, PURPLE, PINK, PLUM, WINE, RED, BROWN, OCHRE, OLIVE, MOSS, GREEN, SAGE, KHAKI, TAN, RUST = \
    12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144, 156, 168, 180, 192, 204, 216, 228
LIT = [7, 3, 151, 150, 155]


def ramp(base, k):
    """Shade k (0 dark .. 11 light tint) of the ramp starting at base."""
    return base + max(0, min(11, k))


def noise_fill(c, x0, y0, x1, y1, base, k, spread, rng):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            d = rng.random()
            kk = k + (1 if d > 1 - spread else (-1 if d < spread else 0))
            c.set(x, y, ramp(base, kk))


def bricks(c, y0, y1, base, k, mortar, rng, bw=8, bh=4):
    for y in range(y0, y1 + 1):
        row = (y - y0) // bh
        for x in range(S):
            if (y - y0) % bh == bh - 1 or (x + (row % 2) * (bw // 2)) % bw == 0:
                c.set(x, y, mortar)
            else:
                brick = ((x + (row % 2) * (bw // 2)) // bw) * 7 + row * 13
                kk = k + [0, 0, -1, 1, 0, -1][brick % 6]
                if rng.random() < 0.06:
                    kk -= 1
                c.set(x, y, ramp(base, kk))


def stone(c, y0, y1, base, k, rng, bw=16, bh=8):
    for y in range(y0, y1 + 1):
        row = (y - y0) // bh
        for x in range(S):
            xx = x + (row % 2) * (bw // 2)
            if (y - y0) % bh == 0 or xx % bw == 0:
                c.set(x, y, ramp(base, k - 2))
            elif (y - y0) % bh == 1 or xx % bw == 1:
                c.set(x, y, ramp(base, k + 1))
            else:
                c.set(x, y, ramp(base, k + (1 if rng.random() < 0.1 else 0) - (1 if rng.random() < 0.1 else 0)))


def window(c, x0, y0, w, h, frame, glass, lit, rng, mullion=True, sill=None):
    """A window: frame, panes (dark glass or lit), a sill below."""
    c.frame(x0, y0, x0 + w - 1, y0 + h - 1, frame)
    on = lit and rng.random() < 0.35
    for y in range(y0 + 1, y0 + h - 1):
        for x in range(x0 + 1, x0 + w - 1):
            if on:
                col = LIT[0] if y > y0 + 2 else LIT[4]
            else:
                # A pale streak of reflected light across the glass.
                col = glass + (2 if (x - x0) + (y - y0) in (3, 4) else 0)
            c.set(x, y, col)
    if mullion:
        c.vline(x0 + w // 2, y0, y0 + h - 1, frame)
        c.hline(x0, x0 + w - 1, y0 + h // 3, frame)
    if sill is not None:
        c.hline(x0 - 1, x0 + w, y0 + h, sill)


def cornice(c, y0, base, k):
    c.hline(0, S - 1, y0, ramp(base, k + 2))
    c.hline(0, S - 1, y0 + 1, ramp(base, k))
    c.hline(0, S - 1, y0 + 2, ramp(base, k - 2))
    for x in range(0, S, 8):
        c.box(x + 2, y0 + 3, x + 5, y0 + 4, ramp(base, k - 1))


def door(c, x0, y0, w, h, wood, frame):
    c.box(x0, y0, x0 + w - 1, S - 1, frame)
    c.box(x0 + 1, y0 + 1, x0 + w - 2, S - 1, wood)
    c.vline(x0 + w // 2, y0 + 1, S - 1, frame)
    c.box(x0 + 2, y0 + 3, x0 + w // 2 - 2, y0 + 8, 38)
    c.box(x0 + w // 2 + 2, y0 + 3, x0 + w - 3, y0 + 8, 38)


def shopfront(c, y0, sign_base, awning_a, awning_b, glass, frame, rng, sign_text=None):
    """Ground floor of a shop: sign band, striped awning, a display window and a door per bay."""
    c.box(0, y0, S - 1, y0 + 7, ramp(sign_base, 4))
    c.hline(0, S - 1, y0, ramp(sign_base, 6))
    c.hline(0, S - 1, y0 + 7, ramp(sign_base, 1))
    for x in range(S):
        band = (x // 4) % 2
        for y in range(y0 + 8, y0 + 13):
            c.set(x, y, awning_a if band else awning_b)
        if x % 8 < 4:
            c.set(x, y0 + 13, awning_a if band else awning_b)
    for bay in range(0, S, 64):
        c.box(bay, y0 + 14, bay + 63, S - 1, frame)
        c.box(bay + 3, y0 + 17, bay + 40, S - 8, glass)
        for y in range(y0 + 17, S - 8):
            x = bay + 3 + (y - y0) % 30
            c.set(x, y, glass + 2)
        c.box(bay + 3, S - 7, bay + 40, S - 1, ramp(GREY, 3))
        door(c, bay + 46, y0 + 18, 14, 0, ramp(BROWN, 3), ramp(BROWN, 1))
        # goods in the window
        for g in range(5):
            gx = bay + 6 + g * 7
            c.box(gx, S - 13, gx + 4, S - 9, [5, 7, 42, 183, 89][g])


def storey_windows(c, rows, cols, w, h, frame, glass, sill, rng, lit=True, offset=0, mullion=True):
    for y0 in rows:
        for i in range(cols):
            x0 = offset + i * (S // cols) + (S // cols - w) // 2
            window(c, x0, y0, w, h, frame, glass, lit, rng, mullion, sill)


def tex1(rng):
    """Old town: red brick terrace with white sash windows."""
    c = Canvas(S, S)
    bricks(c, 0, S - 1, RED, 4, ramp(GREY, 6), rng)
    cornice(c, 0, GREY, 7)
    storey_windows(c, [12, 46, 80], 4, 14, 22, 21, 38, 20, rng)
    for i in range(4):
        c.box(i * 32 + 8, 10, i * 32 + 23, 11, ramp(GREY, 8))
    c.box(0, 112, S - 1, S - 1, ramp(GREY, 4))
    door(c, 40, 108, 16, 0, ramp(GREEN, 2), ramp(GREY, 8))
    door(c, 104, 108, 16, 0, ramp(WINE, 3), ramp(GREY, 8))
    return c


def tex2(rng):
    """Old town: brown stone house with arched windows."""
    c = Canvas(S, S)
    stone(c, 0, S - 1, BROWN, 5, rng)
    cornice(c, 0, BROWN, 7)
    for y0 in (14, 52):
        for i in range(4):
            x0 = i * 32 + 9
            window(c, x0, y0 + 4, 14, 22, ramp(BROWN, 8), 37, True, rng, True, ramp(BROWN, 9))
            for dx in range(14):
                d = abs(dx - 6.5)
                top = int(4 - (16 - d * d) ** 0.5 * 0.95) if d < 4 else 4
                for y in range(y0 + max(0, top), y0 + 4):
                    c.set(x0 + dx, y, ramp(BROWN, 8) if y == y0 + max(0, top) else 37)
    c.box(0, 90, S - 1, 93, ramp(BROWN, 8))
    for i in range(2):
        x0 = i * 64 + 6
        c.box(x0, 100, x0 + 30, S - 1, ramp(BROWN, 2))
        c.box(x0 + 2, 102, x0 + 28, S - 5, 38)
        c.vline(x0 + 15, 102, S - 5, ramp(BROWN, 2))
        door(c, x0 + 38, 100, 16, 0, ramp(BROWN, 3), ramp(BROWN, 8))
    return c


def tex3(rng):
    """Old town: ochre stucco with green shutters and a balcony row."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, OCHRE, 8, 0.12, rng)
    cornice(c, 0, TAN, 7)
    for y0 in (12, 44, 76):
        for i in range(4):
            x0 = i * 32 + 10
            window(c, x0, y0, 12, 20, ramp(TAN, 9), 37, True, rng)
            c.box(x0 - 5, y0, x0 - 2, y0 + 19, ramp(GREEN, 4))
            c.box(x0 + 13, y0, x0 + 16, y0 + 19, ramp(GREEN, 4))
            for y in range(y0, y0 + 20, 3):
                c.hline(x0 - 5, x0 - 2, y, ramp(GREEN, 2))
                c.hline(x0 + 13, x0 + 16, y, ramp(GREEN, 2))
    c.box(0, 66, S - 1, 67, ramp(GREY, 2))
    for x in range(0, S, 4):
        c.vline(x, 60, 66, ramp(GREY, 2))
    c.hline(0, S - 1, 60, ramp(GREY, 3))
    c.box(0, 104, S - 1, S - 1, ramp(TAN, 5))
    for i in range(4):
        door(c, i * 32 + 9, 106, 14, 0, ramp(BROWN, 3), ramp(TAN, 8))
    return c


def tex4(rng):
    """Old town: dark brick with a corner shop under a striped awning."""
    c = Canvas(S, S)
    bricks(c, 0, S - 1, RUST, 3, ramp(RUST, 1), rng)
    cornice(c, 0, GREY, 6)
    storey_windows(c, [12, 44], 4, 14, 22, ramp(GREY, 7), 37, ramp(GREY, 8), rng)
    shopfront(c, 78, WINE, 1, 5, 38, ramp(WINE, 2), rng)
    return c


def tex5(rng):
    """Old town: half-timbered house, dark beams on cream plaster."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, TAN, 9, 0.08, rng)
    beam = ramp(BROWN, 2)
    for x in range(0, S, 32):
        c.box(x, 0, x + 2, S - 1, beam)
    for y in (0, 42, 84):
        c.box(0, y, S - 1, y + 2, beam)
    for x0 in range(0, S, 32):
        for t in range(40):
            c.set(x0 + 3 + t * 13 // 40, 3 + t, beam)
            c.set(x0 + 4 + t * 13 // 40, 3 + t, beam)
            c.set(x0 + 31 - t * 13 // 40, 3 + t, beam)
            c.set(x0 + 30 - t * 13 // 40, 3 + t, beam)
    for i in range(4):
        window(c, i * 32 + 10, 52, 14, 18, ramp(BROWN, 1), 37, True, rng, True, ramp(BROWN, 4))
    stone(c, 87, S - 1, SLATE, 5, rng, 12, 6)
    door(c, 40, 98, 18, 0, ramp(BROWN, 3), beam)
    window(c, 8, 100, 20, 14, beam, 37, True, rng)
    window(c, 72, 100, 20, 14, beam, 37, True, rng)
    window(c, 104, 100, 18, 14, beam, 37, True, rng)
    return c


def tex6(rng):
    """Shopping: glass shop fronts under a row of coloured signs."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, SLATE, 8, 0.05, rng)
    cornice(c, 0, SLATE, 9)
    for y0 in (10, 40):
        for i in range(2):
            x0 = i * 64 + 4
            c.box(x0, y0, x0 + 55, y0 + 22, ramp(SLATE, 3))
            for k in range(4):
                window(c, x0 + 2 + k * 14, y0 + 2, 12, 19, ramp(SLATE, 3), 38, True, rng, False)
    shopfront(c, 70, BLUE, 1, 42, 38, ramp(SLATE, 2), rng)
    for i, col in enumerate((5, 7)):
        for x in range(i * 64 + 8, i * 64 + 56, 6):
            c.box(x, 72, x + 3, 75, col)
    return c


def tex7(rng):
    """Shopping: department store with blue cladding and long display windows."""
    c = Canvas(S, S)
    for y in range(S):
        for x in range(S):
            c.set(x, y, ramp(BLUE, 4 if (x // 16) % 2 else 5))
    cornice(c, 0, BLUE, 8)
    for y0 in (10, 34, 58):
        c.box(0, y0, S - 1, y0 + 14, ramp(BLUE, 1))
        for x in range(S):
            for y in range(y0 + 1, y0 + 14):
                lit = ((x // 16) * 5 + y0) % 7 == 0
                c.set(x, y, 151 if lit else (38 if (x + y) % 23 else 40))
        for x in range(0, S, 16):
            c.vline(x, y0, y0 + 14, ramp(BLUE, 7))
    c.box(0, 80, S - 1, 87, 1)
    for i, ch_col in enumerate((5, 42, 5, 42)):
        c.box(i * 32 + 6, 81, i * 32 + 25, 86, ch_col)
    c.box(0, 88, S - 1, S - 1, ramp(SLATE, 2))
    for bay in range(0, S, 32):
        c.box(bay + 2, 90, bay + 29, S - 4, 39)
        for y in range(92, S - 4):
            c.set(bay + 4 + (y - 92) % 20, y, 41)
        c.box(bay + 6, S - 16, bay + 12, S - 5, [84 + 6, 7, 183, 45][bay // 32])
        c.box(bay + 16, S - 22, bay + 24, S - 5, [45, 89, 7, 5][bay // 32])
    return c


def tex8(rng):
    """Shopping: concrete office block with ribbon windows."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, KHAKI, 6, 0.1, rng)
    for y0 in range(6, 96, 18):
        c.box(0, y0, S - 1, y0 + 9, ramp(SLATE, 2))
        for x in range(S):
            for y in range(y0 + 1, y0 + 9):
                c.set(x, y, 37 if (x // 8 + y0) % 9 else 151)
        for x in range(0, S, 8):
            c.vline(x, y0, y0 + 9, ramp(SLATE, 5))
        c.hline(0, S - 1, y0 + 10, ramp(KHAKI, 9))
    c.box(0, 98, S - 1, S - 1, ramp(KHAKI, 3))
    for x in range(0, S, 16):
        c.box(x, 98, x + 3, S - 1, ramp(KHAKI, 7))
        c.box(x + 4, 102, x + 15, S - 1, 38)
    return c


def tex9(rng):
    """Shopping: cinema front, purple panels, a marquee of bulbs and posters."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, PURPLE, 2, 0.1, rng)
    for x in range(0, S, 16):
        c.box(x, 0, x + 1, 70, ramp(PURPLE, 5))
    c.box(0, 6, S - 1, 30, ramp(PLUM, 1))
    c.frame(0, 6, S - 1, 30, ramp(PINK, 8))
    for x in range(2, S, 4):
        c.set(x, 8, 7)
        c.set(x, 28, 7)
    letters = ["##.##", "#.#.#"]
    for i in range(4):
        x0 = i * 32 + 6
        c.box(x0, 12, x0 + 19, 24, ramp(PINK, 6))
        c.box(x0 + 2, 14, x0 + 17, 22, ramp(PINK, 9))
    for i in range(4):
        x0 = i * 32 + 8
        c.box(x0, 38, x0 + 15, 64, ramp(GREY, 9))
        c.box(x0 + 1, 39, x0 + 14, 63, [42, 5, 183, 89][i])
        c.box(x0 + 4, 44, x0 + 11, 52, [7, 1, 7, 1][i])
    c.box(0, 72, S - 1, 79, ramp(PINK, 5))
    for x in range(1, S, 3):
        c.set(x, 73, 7)
        c.set(x, 78, 7)
    c.box(0, 80, S - 1, S - 1, ramp(PLUM, 2))
    for x0 in range(0, S, 32):
        door(c, x0 + 6, 86, 20, 0, 38, ramp(PINK, 3))
    return c


def tex10(rng):
    """Shopping: glass tower, a curtain wall of blue-green panes."""
    c = Canvas(S, S)
    for y in range(S):
        for x in range(S):
            if x % 8 == 0 or y % 10 == 0:
                c.set(x, y, ramp(SLATE, 6))
            else:
                lit = ((x // 8) * 7 + (y // 10) * 3) % 11 == 0
                shade = 2 + ((x // 8 + y // 10) % 3 == 0)
                col = 151 if lit else ramp(SAGE, shade)
                if (x + 2 * y) % 37 < 3:
                    col = ramp(SAGE, 6)
                c.set(x, y, col)
    c.box(0, 0, S - 1, 3, ramp(SLATE, 8))
    c.box(0, 110, S - 1, S - 1, ramp(SLATE, 3))
    for x in range(0, S, 32):
        c.box(x + 4, 112, x + 27, S - 1, 38)
        c.vline(x + 16, 112, S - 1, ramp(SLATE, 6))
    return c


def siding(c, y0, y1, base, k, step=4):
    for y in range(y0, y1 + 1):
        kk = k - 2 if (y - y0) % step == step - 1 else (k + 1 if (y - y0) % step == 0 else k)
        c.hline(0, S - 1, y, ramp(base, kk))


def tex11(rng):
    """Suburbs: pale blue wooden siding, two windows and a porch door."""
    c = Canvas(S, S)
    siding(c, 0, S - 1, BLUE, 8)
    c.box(0, 0, S - 1, 5, ramp(GREY, 9))
    for y0 in (22, 78):
        for x0 in (14, 82):
            window(c, x0, y0, 20, 22, 1, 37, True, rng, True, 1)
            c.box(x0 - 5, y0, x0 - 2, y0 + 21, ramp(BLUE, 3))
            c.box(x0 + 21, y0, x0 + 24, y0 + 21, ramp(BLUE, 3))
    c.box(0, 120, S - 1, S - 1, ramp(GREY, 5))
    door(c, 56, 84, 16, 0, ramp(WINE, 4), 1)
    return c


def tex12(rng):
    """Suburbs: beige stucco with garage doors."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, KHAKI, 9, 0.1, rng)
    c.box(0, 0, S - 1, 7, ramp(RUST, 4))
    for x in range(0, S, 4):
        c.vline(x, 0, 7, ramp(RUST, 2))
    c.hline(0, S - 1, 8, ramp(RUST, 1))
    for x0 in (8, 72):
        window(c, x0, 24, 22, 18, 1, 37, True, rng, True, 1)
    for x0 in (40, 104):
        window(c, x0, 24, 14, 18, 1, 37, True, rng, True, 1)
    for x0 in (6, 70):
        c.box(x0, 66, x0 + 51, S - 1, ramp(GREY, 7))
        for y in range(68, S, 6):
            c.hline(x0 + 2, x0 + 49, y, ramp(GREY, 5))
            c.hline(x0 + 2, x0 + 49, y + 1, ramp(GREY, 9))
        c.box(x0 + 4, 72, x0 + 47, 76, 38)
    return c


def tex13(rng):
    """Suburbs: low brick apartments, small windows and a concrete band."""
    c = Canvas(S, S)
    bricks(c, 0, S - 1, TAN, 5, ramp(TAN, 8), rng)
    c.box(0, 0, S - 1, 4, ramp(GREY, 6))
    for y0 in (14, 50, 86):
        for i in range(8):
            window(c, i * 16 + 3, y0, 10, 14, ramp(GREY, 8), 37, True, rng, False, ramp(GREY, 9))
        c.box(0, y0 + 26, S - 1, y0 + 28, ramp(GREY, 7))
    c.box(60, 108, 75, S - 1, ramp(GREY, 4))
    c.box(61, 110, 74, S - 1, 38)
    return c


def tex14(rng):
    """Suburbs: white clapboard with a red door and flower boxes."""
    c = Canvas(S, S)
    siding(c, 0, S - 1, GREY, 9, 5)
    c.box(0, 0, S - 1, 5, ramp(SLATE, 2))
    for x0 in (10, 42, 74, 106):
        window(c, x0, 20, 14, 22, ramp(SLATE, 3), 37, True, rng, True, ramp(SLATE, 3))
    for x0 in (10, 74, 106):
        window(c, x0, 74, 14, 22, ramp(SLATE, 3), 37, True, rng, True, None)
        c.box(x0 - 1, 96, x0 + 14, 99, ramp(BROWN, 3))
        for k in range(0, 16, 3):
            c.set(x0 + k, 95, [9, 7, 183][k % 3])
            c.set(x0 + k + 1, 95, ramp(GREEN, 5))
    door(c, 42, 78, 16, 0, ramp(RED, 5), 1)
    c.box(0, 122, S - 1, S - 1, ramp(GREY, 5))
    return c


def tex15(rng):
    """Suburbs: corrugated metal warehouse (also the garage's side posts)."""
    c = Canvas(S, S)
    for y in range(S):
        for x in range(S):
            k = [6, 7, 8, 7, 5, 4][x % 6]
            c.set(x, y, ramp(SAGE, k))
    c.box(0, 0, S - 1, 5, ramp(SAGE, 2))
    for x0 in (0, 64):
        for y in range(6, S, 32):
            for x in range(x0, x0 + 64):
                c.set(x, y, ramp(SAGE, 3))
    c.box(0, 40, S - 1, 47, ramp(OCHRE, 6))
    for x in range(0, S, 8):
        c.box(x, 40, x + 3, 47, ramp(GREY, 3))
    c.box(20, 70, 43, S - 1, ramp(GREY, 6))
    for y in range(72, S, 4):
        c.hline(21, 42, y, ramp(GREY, 4))
    window(c, 84, 60, 24, 14, ramp(SAGE, 2), 37, True, rng, True)
    c.box(0, 124, S - 1, S - 1, ramp(GREY, 4))
    return c


def write(c, text, x, y, face, colour, low_colour, advance):
    """Letters from the game's own faces, painted onto a sign; the lowest rows in low_colour."""
    for ch in text:
        if ch != " ":
            shape = face[ch]
            for r, row in enumerate(shape):
                for k, px in enumerate(row):
                    if px == "#":
                        c.set(x + k, y + r, colour if r < len(shape) - 2 else low_colour)
        x += advance


def hazard(c, x0, y0, x1, y1, phase=0):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            c.set(x, y, 7 if ((x + y + phase) // 4) % 2 else 2)


def tex16(rng):
    """Hall gateway: a steel and concrete lintel over an opening for the road."""
    c = Canvas(S, S)
    stone(c, 0, 61, SLATE, 6, rng, 32, 12)
    c.box(0, 0, S - 1, 3, ramp(SLATE, 9))
    for x in range(8, S, 32):
        c.box(x, 14, x + 15, 23, ramp(GREY, 3))
        c.box(x + 1, 15, x + 14, 22, 151)
        c.box(x + 3, 17, x + 12, 20, 7)
    c.box(0, 40, S - 1, 53, ramp(SLATE, 2))
    for x in range(0, S, 8):
        c.set(x + 3, 46, 151)
        c.set(x + 4, 46, 151)
    hazard(c, 0, 54, S - 1, 61)
    c.hline(0, S - 1, 62, ramp(GREY, 2))
    c.hline(0, S - 1, 63, ramp(GREY, 1))
    # rows 64-127 open: the road runs in under the lintel
    return c


def tex17(rng):
    """Garage front: the taxi company's sign over a raised roller door."""
    c = Canvas(S, S)
    bricks(c, 0, S - 1, RED, 3, ramp(RED, 1), rng)
    c.box(0, 0, S - 1, 3, ramp(GREY, 6))
    # sign board across the door
    c.box(14, 10, 113, 36, 2)
    c.box(16, 12, 111, 34, 7)
    c.box(18, 14, 109, 32, 2)
    for x in range(18, 110):
        for y in (14, 32):
            if (x // 3) % 2:
                c.set(x, y, 7)
    write(c, "cabrolix", 20, 19, BOLD, 7, 3, 11)
    # roller door raised into its box
    c.box(14, 44, 113, 57, ramp(GREY, 6))
    for y in range(45, 57, 3):
        c.hline(15, 112, y, ramp(GREY, 4))
    hazard(c, 14, 58, 113, 61)
    c.box(14, 62, 15, S - 1, ramp(GREY, 5))
    c.box(112, 62, 113, S - 1, ramp(GREY, 5))
    c.box(16, 62, 111, S - 1, 0)
    # lamps either side
    for x0 in (4, 118):
        c.box(x0, 60, x0 + 5, 66, ramp(GREY, 2))
        c.box(x0 + 1, 61, x0 + 4, 64, 155)
    return c


def tex18(rng):
    """Garage office: brick with a big window, dispatch lamp and a chequered band."""
    c = Canvas(S, S)
    bricks(c, 0, S - 1, RED, 3, ramp(RED, 1), rng)
    c.box(0, 0, S - 1, 3, ramp(GREY, 6))
    for x in range(0, S, 4):
        for y in range(8, 16):
            c.set(x + (0 if (y // 4) % 2 else 2), y, 7)
            c.set(x + 1 + (0 if (y // 4) % 2 else 2), y, 7)
        for y in range(8, 16):
            if c.get(x, y) != 7:
                c.set(x, y, 2)
    for x in range(S):
        for y in range(8, 16):
            if c.get(x, y) not in (7,):
                c.set(x, y, 12)
    for i in range(4):
        window(c, i * 32 + 6, 26, 20, 24, ramp(GREY, 7), 37, True, rng, True, ramp(GREY, 8))
    c.box(8, 66, 119, 106, ramp(GREY, 7))
    c.box(10, 68, 117, 104, 151)
    for x in range(10, 118, 18):
        c.vline(x, 68, 104, ramp(GREY, 7))
    for x in range(12, 116, 7):
        c.box(x, 96, x + 4, 104, ramp(BROWN, 3))
    c.box(0, 108, S - 1, S - 1, ramp(GREY, 4))
    c.hline(0, S - 1, 108, ramp(GREY, 7))
    return c


def tex19(rng):
    """Highway end wall: concrete with red and white chevrons."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, GREY, 6, 0.15, rng)
    for x in range(0, S, 32):
        c.vline(x, 0, S - 1, ramp(GREY, 4))
    c.box(0, 0, S - 1, 4, ramp(GREY, 8))
    for y in range(70, 110):
        for x in range(S):
            c.set(x, y, 1 if ((x + (y if (x // 32) % 2 else -y)) // 8) % 2 else 9)
    c.box(0, 66, S - 1, 69, 2)
    c.box(0, 110, S - 1, 113, 2)
    c.box(0, 114, S - 1, S - 1, ramp(GREY, 4))
    return c


def tex20(rng):
    """Pillars and barriers: bare concrete with shuttering marks and a yellow foot."""
    c = Canvas(S, S)
    noise_fill(c, 0, 0, S - 1, S - 1, GREY, 5, 0.15, rng)
    for y in range(0, S, 16):
        c.hline(0, S - 1, y, ramp(GREY, 4))
    for x in range(0, S, 16):
        c.vline(x, 0, S - 1, ramp(GREY, 6))
        for y in range(8, S, 16):
            c.set(x + 8, y, ramp(GREY, 2))
    hazard(c, 0, 112, S - 1, S - 1)
    return c


def tex21(rng):
    """Border wall, hall walls and highway fences: a concrete wall with a railing on top."""
    c = Canvas(S, S)
    noise_fill(c, 0, 64, S - 1, S - 1, SLATE, 5, 0.12, rng)
    c.box(0, 64, S - 1, 67, ramp(SLATE, 8))
    c.hline(0, S - 1, 68, ramp(SLATE, 3))
    for x in range(0, S, 32):
        c.vline(x, 68, S - 1, ramp(SLATE, 3))
        c.vline(x + 1, 68, S - 1, ramp(SLATE, 7))
    for x in range(S):
        if (x // 16) % 2:
            c.set(x, 96, ramp(SLATE, 3))
    c.box(0, 120, S - 1, S - 1, ramp(SLATE, 2))
    # railing above the wall
    c.box(0, 34, S - 1, 36, ramp(GREY, 8))
    c.hline(0, S - 1, 37, ramp(GREY, 4))
    c.hline(0, S - 1, 50, ramp(GREY, 6))
    for x in range(0, S, 16):
        c.box(x + 6, 38, x + 7, 63, ramp(GREY, 6))
        c.set(x + 7, 38, ramp(GREY, 3))
    return c


def tex22(rng):
    """Inner walls, posts and a parking-lot fence: a low block wall with wire mesh above."""
    c = Canvas(S, S)
    bricks(c, 64, S - 1, SLATE, 4, ramp(SLATE, 2), rng, 16, 8)
    c.box(0, 64, S - 1, 66, ramp(SLATE, 8))
    for y in range(14, 64):
        for x in range(S):
            if (x + y) % 6 == 0 or (x - y) % 6 == 0:
                c.set(x, y, ramp(GREY, 6))
    for x in range(0, S, 32):
        c.box(x, 10, x + 2, 63, ramp(GREY, 4))
    c.hline(0, S - 1, 13, ramp(GREY, 5))
    return c


def tex23(rng):
    """Planted island: clipped shrubs with flowers; open above them."""
    c = Canvas(S, S)
    top = []
    for x in range(S):
        import math
        h = 96 + 5 * math.sin(x * 2 * math.pi / 32) + 3 * math.sin(x * 2 * math.pi / 16 + 1)
        top.append(int(h))
    for x in range(S):
        for y in range(top[x], 118):
            k = 3 + (1 if rng.random() < 0.3 else 0) + (2 if y - top[x] < 2 else 0) - (1 if y > 108 else 0)
            if rng.random() < 0.08:
                k -= 2
            c.set(x, y, ramp(GREEN, k))
        for y in range(118, S):
            c.set(x, y, ramp(BROWN, 5 if y == 118 else 3))
    for k in range(40):
        x = rng.randrange(S)
        y = rng.randrange(top[x] + 3, 112)
        col = [9, 7, 1, 89][k % 4]
        c.set(x, y, col)
        c.set(x + 1 if x < S - 1 else x, y, col)
    return c


def tex24(rng):
    """Corner cones (columns 24-31 and 96-103) and crossing pillars (32-47 and 80-95).

    A wall is sixteen cells tall, so a cone one cell wide stands only in the bottom rows; the
    pillars of a crossing are plain walls and must be solid all the way up: signal towers.
    """
    c = Canvas(S, S)
    for x0 in (32, 80):
        for y in range(S):
            for x in range(x0, x0 + 16):
                k = [2, 4, 5, 6, 6, 5, 5, 4, 4, 3, 3, 3, 2, 2, 1, 1][x - x0]
                c.set(x, y, ramp(SLATE, k))
        # signal heads near the top: red, amber, green
        c.box(x0 + 2, 10, x0 + 13, 52, 2)
        for i, lamp in enumerate((9, 8, 10)):
            y0 = 13 + i * 13
            c.box(x0 + 4, y0, x0 + 11, y0 + 9, 13)
            c.box(x0 + 5, y0 + 1, x0 + 10, y0 + 8, lamp if i != 1 else 4)
            c.box(x0 + 6, y0 + 2, x0 + 7, y0 + 3, 1 if i == 0 else 155)
        c.box(x0 + 2, 60, x0 + 13, 74, 1)
        c.box(x0 + 3, 61, x0 + 12, 73, 42)
        c.box(x0 + 6, 63, x0 + 9, 71, 1)
        hazard(c, x0, 112, x0 + 15, S - 1)
    # Columns no cell shows carry the same tower, so no column is see-through by surprise.
    for x in list(range(0, 24)) + list(range(48, 80)) + list(range(104, 128)):
        src = 32 + (x % 16)
        for y in range(S):
            c.set(x, y, c.get(src, y))
    for x0 in (24, 96):
        for dx in range(8):
            for y in range(S):
                c.set(x0 + dx, y, 0)
        for y in range(113, S):
            half = (y - 113) * 4 // 13
            for dx in range(8):
                d = abs(dx - 3.5)
                if d <= half + 0.5:
                    stripe = 117 <= y <= 118 or 121 <= y <= 122
                    col = 1 if stripe else ramp(RED, 7 if dx < 4 else 5)
                    if y >= 125:
                        col = 2 if y == 127 else ramp(GREY, 2)
                    c.set(x0 + dx, y, col)
    return c


def tex25(rng):
    """Highway overhead sign: green boards with arrows on a gantry; open below."""
    c = Canvas(S, S)
    c.box(0, 44, S - 1, 47, ramp(GREY, 6))
    c.hline(0, S - 1, 48, ramp(GREY, 3))
    for x in range(0, S, 8):
        c.set(x, 46, ramp(GREY, 3))
    for x0 in (0, 125):
        c.box(x0, 44, x0 + 2, S - 1, ramp(GREY, 6))
        c.vline(x0 + 2, 44, S - 1, ramp(GREY, 4))
    c.box(10, 6, 117, 42, 1)
    c.box(12, 8, 115, 40, ramp(GREEN, 3))
    arrow = ["....##....", "...####...", "..######..", ".########.", "...####...", "...####...", "...####..."]
    for i, x0 in enumerate((20, 98)):
        for r, row in enumerate(arrow):
            for k, ch in enumerate(row):
                if ch == "#":
                    c.set(x0 + k - 5, 14 + r * 3, 1)
                    c.set(x0 + k - 5, 15 + r * 3, 1)
                    c.set(x0 + k - 5, 16 + r * 3, 1)
    write(c, "downtown", 40, 13, REGULAR, 1, 1, 6)
    write(c, "hwy 1", 49, 27, REGULAR, 1, 1, 6)
    c.box(10, 6, 11, 42, ramp(GREY, 4))
    c.box(116, 6, 117, 42, ramp(GREY, 4))
    return c


MAKERS = [tex1, tex2, tex3, tex4, tex5, tex6, tex7, tex8, tex9, tex10, tex11, tex12, tex13, tex14, tex15,
          tex16, tex17, tex18, tex19, tex20, tex21, tex22, tex23, tex24, tex25]


def main():
    for k, make in enumerate(MAKERS, start=1):
        canvas = make(random.Random(1000 + k))
        write_png(os.path.join(ART, "walls", f"wall{k:02d}.png"), S, S, canvas.px)


if __name__ == "__main__":
    main()
