"""Writes menuPicture.svg (640 x 400): the title backdrop, a wet city street at dusk with a cab.

The middle of the picture stays calm (sky, the far end of the street) because the logo and the
menu box sit there: on 640x480 the logo covers columns 97-542 of rows 25-170 and the menu box
columns 245-395 of rows 155-245; on 320x200 the box covers columns 170-470 of rows 164-344."""
import random
import sys
sys.dont_write_bytecode = True
from svgkit import c, pixel_text, write

NOTE = "written by make_menu.py; edit that and run it again"
VX, VY = 320, 236       # vanishing point on the horizon
FOCAL = 200.0
EYE = 1.5               # eye height in metres


def project(x, y, z):
    return VX + x * FOCAL / z, VY - (y - EYE) * FOCAL / z


def quad(points, colour):
    return '<path d="M%s Z" fill="%s"/>' % (" L".join("%.1f,%.1f" % p for p in points), c(colour))


def rect(x, y, w, h, colour):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y, w, h, c(colour))


def patterns():
    """2 x 2 checker dithers between neighbouring sky colours."""
    out = ["<defs>"]
    for a, b in ((61, 62), (62, 74), (74, 75), (75, 87), (87, 88), (88, 124), (124, 4), (4, 8), (8, 3)):
        out.append('<pattern id="d%d_%d" width="2" height="2" patternUnits="userSpaceOnUse">'
                   '<rect width="2" height="2" fill="%s"/><rect width="1" height="1" fill="%s"/>'
                   '<rect x="1" y="1" width="1" height="1" fill="%s"/></pattern>' % (a, b, c(a), c(b), c(b)))
    out.append("</defs>")
    return out


def sky():
    bands = [(0, 61), (40, "d61_62"), (52, 62), (84, "d62_74"), (96, 74), (124, "d74_75"), (134, 75),
             (156, "d75_87"), (166, 87), (182, "d87_88"), (190, 88), (202, "d88_124"), (208, 124),
             (216, "d124_4"), (222, 4), (228, "d4_8"), (232, 8)]
    out = []
    for i, (y, fill) in enumerate(bands):
        end = bands[i + 1][0] if i + 1 < len(bands) else VY + 1
        colour = "url(#%s)" % fill if isinstance(fill, str) else c(fill)
        out.append('<rect x="0" y="%d" width="640" height="%d" fill="%s"/>' % (y, end - y, colour))
    rng = random.Random(7)
    for _ in range(90):
        x, y = rng.randrange(640), rng.randrange(0, 120)
        out.append(rect(x, y, 1, 1, rng.choice((19, 17, 15, 70))))
    for x, y in ((52, 20), (600, 34), (460, 12), (150, 90), (560, 100)):
        out += [rect(x - 1, y, 3, 1, 21), rect(x, y - 1, 1, 3, 21), rect(x, y, 1, 1, 1)]
    # Long thin clouds lit from below by the last of the sun.
    for x, y, w, colour in ((20, 150, 120, 89), (60, 156, 70, 90), (470, 146, 150, 89), (520, 152, 90, 90),
                            (180, 120, 90, 76), (400, 112, 110, 76), (230, 190, 60, 125), (380, 196, 70, 125)):
        out.append(rect(x, y, w, 2, colour))
        out.append(rect(x + 8, y + 2, w - 20, 1, colour))
    # A thin moon low on the left.
    out.append('<circle cx="56" cy="64" r="13" fill="%s"/>' % c(155))
    out.append('<circle cx="62" cy="60" r="12" fill="%s"/>' % c(62))
    return out


def skyline():
    """Far towers at the end of the street, dark against the dusk, a few windows lit."""
    out = []
    rng = random.Random(11)
    x = 150
    while x < 490:
        w = rng.randrange(14, 34)
        top = rng.randrange(150, 214)
        if 280 < x < 340:
            top = min(top, 168)
        colour = rng.choice((240, 243, 241))
        out.append(rect(x, top, w, VY - top + 1, colour))
        if rng.random() < 0.4:
            out.append(rect(x + w // 2, top - 8, 1, 8, colour))
        for wy in range(top + 4, VY - 4, 5):
            for wx in range(x + 2, x + w - 2, 4):
                if rng.random() < 0.1:
                    out.append(rect(wx, wy, 2, 2, rng.choice((147, 148, 150))))
        x += w - rng.randrange(0, 6)
    out.append(rect(306, 150, 3, 18, 243))
    out.append(rect(307, 146, 1, 4, 5))
    return out


def facade(side, rng):
    """One side of the street: buildings from near to far, with window grids and signs."""
    out = []
    wall = 10.0 * side
    z = 2.6
    blocks = [(9, 30, 38), (8, 22, 27), (6, 34, 37), (9, 18, 26), (8, 26, 38), (10, 20, 26), (12, 14, 37)]
    if side > 0:
        blocks = [(7, 26, 27), (10, 36, 38), (7, 20, 26), (9, 28, 37), (8, 16, 27), (9, 24, 38), (14, 18, 26)]
    for length, height, base in blocks:
        z0, z1 = z, z + length
        near_top, far_top = project(wall, height, z0), project(wall, height, z1)
        near_foot, far_foot = project(wall, 0, z0), project(wall, 0, z1)
        out.append(quad([near_top, far_top, far_foot, near_foot], base))
        # Roof edge.
        edge = project(wall, height + 0.4, z0), project(wall, height + 0.4, z1)
        out.append(quad([edge[0], edge[1], far_top, near_top], base + 2))
        # Windows: floors every 3 m, bays every 2 m.
        # Farther buildings sink into the dusk and fewer of their windows are lit, so the end
        # of the street behind the menu stays quiet.
        if z0 > 24:
            base = 25 if base in (26, 27) else 37
        near = 1.0 if z0 < 14 else 0.45
        for floor in range(1, int(height // 3)):
            for bay in range(int(length // 2)):
                za, zb = z0 + 2 * bay + 0.5, z0 + 2 * bay + 1.5
                ya, yb = 3 * floor, 3 * floor + 1.6
                lit = rng.random() / near
                colour = 7 if lit < 0.1 else 150 if lit < 0.26 else 43 if lit < 0.29 else 148 if lit < 0.36 else 245
                out.append(quad([project(wall, yb, za), project(wall, yb, zb), project(wall, ya, zb),
                                 project(wall, ya, za)], colour))
        # A ledge along every third floor and a lighter corner where this building starts.
        for floor in range(3, int(height // 3), 3):
            y = 3 * floor - 0.5
            out.append(quad([project(wall, y + 0.3, z0), project(wall, y + 0.3, z1), project(wall, y, z1),
                             project(wall, y, z0)], base + 2))
        out.append(quad([project(wall, height, z0), project(wall, height, z0 + 0.35), project(wall, 0, z0 + 0.35),
                         project(wall, 0, z0)], base + 1))
        # Shop front at street level.
        out.append(quad([project(wall, 2.6, z0), project(wall, 2.6, z1), project(wall, 0.3, z1),
                         project(wall, 0.3, z0)], 24))
        glow = rng.choice((150, 148, 241))
        out.append(quad([project(wall, 2.2, z0 + 0.6), project(wall, 2.2, z1 - 0.6), project(wall, 0.5, z1 - 0.6),
                         project(wall, 0.5, z0 + 0.6)], glow))
        z = z1 + 0.01
    return out


def street():
    out = []
    # Pavements and road.
    out.append(quad([project(-10, 0, 1.0), project(-10, 0, 400), project(10, 0, 400), project(10, 0, 1.0)], 26))
    out.append(quad([project(-7, 0, 1.0), project(-7, 0, 400), project(7, 0, 400), project(7, 0, 1.0)], 13))
    for side in (-1, 1):
        out.append(quad([project(7.0 * side, 0, 1.0), project(7.0 * side, 0, 400), project(7.25 * side, 0, 400),
                         project(7.25 * side, 0, 1.0)], 18))
        for z in range(2, 120, 3):
            out.append(quad([project(7.25 * side, 0, z), project(10 * side, 0, z), project(10 * side, 0, z + 0.08),
                             project(7.25 * side, 0, z + 0.08)], 25))
    # Lane lines: a yellow double centre line and white dashes.
    for x in (-0.2, 0.1):
        out.append(quad([project(x, 0, 1.0), project(x, 0, 400), project(x + 0.1, 0, 400), project(x + 0.1, 0, 1.0)], 148))
    for side in (-1, 1):
        for z in range(2, 160, 6):
            out.append(quad([project(3.5 * side, 0, z), project(3.5 * side, 0, z + 2.5),
                             project(3.6 * side, 0, z + 2.5), project(3.6 * side, 0, z)], 16))
    return out


def street_lights():
    out = []
    for side in (-1, 1):
        for z in (5, 17, 29, 41, 53):
            foot = project(8.8 * side, 0, z)
            top = project(8.8 * side, 6.5, z)
            lamp = project(7.2 * side, 6.3, z)
            w = max(1.0, 18.0 / z)
            out.append(rect(foot[0] - w / 2, top[1], w, foot[1] - top[1], 12))
            out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f"/>' % (
                top[0], top[1], lamp[0], lamp[1], c(12), w))
            r = max(1.5, 40.0 / z)
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (lamp[0], lamp[1] + r / 3, r * 1.6, r, c(149)))
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (lamp[0], lamp[1] + r / 3, r, r * 0.6, c(7)))
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (lamp[0], lamp[1] + r / 3, r * 0.5, r * 0.3, c(1)))
            # Reflection on the wet road.
            pool = project(6.0 * side, 0, z)
            length = 90.0 / z
            out.append(rect(pool[0] - w, pool[1] - length * 0.2, 2 * w, length, 148))
            out.append(rect(pool[0] - w / 2, pool[1], w, length * 0.6, 151))
    return out


def signs():
    out = []
    # A vertical hotel sign on the left and a diner sign on the right, in neon colours.
    x0, y0 = project(-9.6, 9.5, 6.5)
    x1, y1 = project(-9.6, 3.5, 7.5)
    out.append(quad([(x0, y0), (x0 + 22, y0 + 6), (x1 + 18, y1 + 4), (x1, y1)], 2))
    out.append(quad([(x0 + 2, y0 + 3), (x0 + 20, y0 + 8), (x1 + 16, y1 + 2), (x1 + 2, y1 - 2)], 86))
    for i, ch in enumerate("HOTEL"):
        tx = x0 + 6 + i * (x1 - x0) / 5.5
        ty = y0 + 8 + i * (y1 - y0 - 8) / 5.5
        out.append(pixel_text(ch, int(tx), int(ty), c(94), scale=2))
    sx, sy = project(9.6, 4.2, 10)
    out.append(rect(sx - 40, sy - 6, 36, 14, 2))
    out.append(rect(sx - 39, sy - 5, 34, 12, 38))
    out.append(pixel_text("DINER", int(sx - 22), int(sy - 2), c(45), "middle"))
    return out


def cab():
    """The cab from behind in the right lane, its tail lights on the wet road."""
    cx, base = 539, 330
    w, h = 112, 92
    left, right = cx - w // 2, cx + w // 2
    out = [ '<ellipse cx="%d" cy="%d" rx="%d" ry="6" fill="%s"/>' % (cx, base + 2, w // 2 + 8, c(2))]
    # Reflections of the tail lights.
    for x in (left + 6, right - 24):
        for k in range(0, 18, 2):
            out.append(rect(x + 2 + (k % 4), base + 6 + k, 14 - (k % 4) * 2, 1, 123 if k > 8 else 125))
    # Wheels.
    out.append(rect(left + 4, base - 16, 18, 18, 2))
    out.append(rect(right - 22, base - 16, 18, 18, 2))
    # Body: the lower body, the boot and the cabin.
    out.append(rect(left, base - 48, w, 36, 2))
    out.append(rect(left + 1, base - 47, w - 2, 34, 3))
    out.append(rect(left + 1, base - 47, w - 2, 3, 7))
    out.append(rect(left + 1, base - 20, w - 2, 7, 149))
    out.append('<path d="M%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s"/>' % (
        left + 12, base - 48, left + 22, base - 80, right - 22, base - 80, right - 12, base - 48, c(2)))
    out.append('<path d="M%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s"/>' % (
        left + 14, base - 49, left + 23, base - 79, right - 23, base - 79, right - 14, base - 49, c(3)))
    out.append('<path d="M%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s"/>' % (
        left + 18, base - 51, left + 26, base - 76, right - 26, base - 76, right - 18, base - 51, c(37)))
    # The driver's head and the glow of the dashboard through the rear window.
    out.append('<ellipse cx="%d" cy="%d" rx="7" ry="8" fill="%s"/>' % (cx - 14, base - 62, c(36)))
    out.append(rect(cx - 24, base - 55, 48, 3, 39))
    # Checker stripe and tail lights.
    for k in range(0, w - 2, 6):
        out.append(rect(left + 1 + k, base - 40 + (3 if (k // 6) % 2 else 0), 3, 3, 2))
        out.append(rect(left + 4 + k, base - 40 + (0 if (k // 6) % 2 else 3), 3, 3, 2))
    out.append(rect(left + 4, base - 34, 22, 9, 2))
    out.append(rect(left + 5, base - 33, 20, 7, 5))
    out.append(rect(left + 5, base - 33, 8, 7, 9))
    out.append(rect(right - 26, base - 34, 22, 9, 2))
    out.append(rect(right - 25, base - 33, 20, 7, 5))
    out.append(rect(right - 13, base - 33, 8, 7, 9))
    # Number plate and bumper.
    out.append(rect(cx - 16, base - 30, 32, 10, 2))
    out.append(rect(cx - 15, base - 29, 30, 8, 22))
    out.append(pixel_text("CAB 42", cx, base - 27, c(13), "middle"))
    out.append(rect(left - 2, base - 14, w + 4, 5, 17))
    out.append(rect(left - 2, base - 14, w + 4, 1, 20))
    # The roof sign.
    out.append(rect(cx - 18, base - 90, 36, 11, 2))
    out.append(rect(cx - 17, base - 89, 34, 9, 23))
    out.append(pixel_text("TAXI", cx, base - 87, c(2), "middle"))
    out.append(rect(cx - 20, base - 80, 40, 2, 12))
    # Exhaust.
    out.append(rect(right - 34, base - 10, 6, 3, 14))
    return out


def picture():
    rng = random.Random(3)
    body = patterns() + sky() + skyline() + street()
    body += facade(-1, rng) + facade(1, rng) + signs() + street_lights() + cab()
    return body


write("menuPicture.svg", 640, 400, picture(), NOTE)
