"""Writes the sky panorama (art/sky/panorama.png, 640 x 240): the night sky the game stores.

By day the game shows the negative of this picture (red to 255 - red, green to 255 - blue, blue
to 255 - green), so every colour here is chosen for both: the plum ramp becomes sky blue, clouds a
shade darker than the night sky become white by day, and the slate skyline becomes hazy grey with
dark windows. Everything repeats with a period of 640 columns so the six copies join.
"""
import math
import os
import random
from artlib import ART, Canvas, write_png

W, H = 640, 240
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
# Night sky from the top down: plum 102 .. 98 (by day: deep to pale blue).
SKY = [102, 101, 100, 99, 98]
HORIZON = 214


def sky_colour(x, y):
    t = min(1.0, y / 200.0) * (len(SKY) - 1)
    i = int(t)
    f = t - i
    if i >= len(SKY) - 1:
        return SKY[-1]
    return SKY[i + 1] if f * 16 > BAYER[y % 4][x % 4] else SKY[i]


def periodic(x, terms):
    return sum(a * math.sin(2 * math.pi * (k * x / W) + p) for k, a, p in terms)


def clouds(c, rng):
    """Long flat clouds: a shade darker than the night sky, so by day they turn white."""
    for n in range(26):
        cx = rng.randrange(W)
        cy = rng.randint(12, 110)
        rx = rng.randint(24, 70)
        ry = rng.randint(3, 7)
        colour = 97 if cy < 60 else 98
        for part in range(rng.randint(2, 4)):
            px = cx + rng.randint(-rx // 2, rx // 2)
            py = cy + rng.randint(-ry // 2, ry // 2)
            prx = rx // 2 + rng.randint(0, rx // 2)
            pry = max(2, ry - rng.randint(0, 2))
            for y in range(py - pry, py + pry + 1):
                for dx in range(-prx, prx + 1):
                    d = (dx / prx) ** 2 + ((y - py) / pry) ** 2
                    if d > 1.0:
                        continue
                    if d > 0.7 and BAYER[y % 4][(px + dx) % 4] < 8:
                        continue
                    c.set((px + dx) % W, y, colour)


def skyline(c, rng):
    """Two rows of distant buildings with lit windows, base at the far horizon."""
    for layer, (colour, lo, hi, wmin, wmax, window) in enumerate(
            ((25, 124, 168, 14, 34, 22), (26, 146, 188, 10, 26, 21))):
        x = 0
        spans = []
        while x < W:
            w = rng.randint(wmin, wmax)
            if x + w > W - 6:
                w = W - x
            spans.append((x, w, rng.randint(lo, hi)))
            x += w + rng.randint(0, 3 if layer else 6)
        for (x0, w, top) in spans:
            for xx in range(x0, min(W, x0 + w)):
                for y in range(top, H):
                    c.set(xx, y, colour)
            # a roof detail now and then: an antenna or a step
            if rng.random() < 0.3:
                ax = x0 + w // 2
                for y in range(top - 8, top):
                    c.set(ax, y, colour)
            elif rng.random() < 0.4 and w > 14:
                for xx in range(x0 + 3, x0 + w - 3):
                    for y in range(top - 4, top):
                        c.set(xx, y, colour)
            for wy in range(top + 4, HORIZON - 2, 5):
                for wx in range(x0 + 2, x0 + w - 2, 4):
                    if rng.random() < 0.28 and wx < W:
                        c.set(wx, wy, window)
                        c.set(wx + 1 if wx + 1 < x0 + w - 2 else wx, wy, window)
    # the city's haze closes the bottom rows
    for y in range(HORIZON - 6, H):
        for x in range(W):
            if y >= HORIZON or BAYER[y % 4][x % 4] < (y - (HORIZON - 6)) * 3:
                c.set(x, y, 26 if y < HORIZON + 4 else 25)


def main():
    rng = random.Random(77)
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            c.set(x, y, sky_colour(x, y))
    clouds(c, rng)
    skyline(c, rng)
    write_png(os.path.join(ART, "sky", "panorama.png"), W, H, c.px)
    day = Canvas(W, H)
    from artlib import negative
    neg = {}
    for i, v in enumerate(c.px):
        if v not in neg:
            neg[v] = negative(v)
        day.px[i] = neg[v]
    write_png("/tmp/aw/sky_day.png", W, H, day.px)


if __name__ == "__main__":
    main()
