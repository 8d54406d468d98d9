"""Writes garagePicture.svg (the workshop, 640 x 320) and garageMarker.svg (16 x 16).

Each thing the player can use sits on its hotspot; the marker is put with its top-left corner on
the hotspot, so its arrow points up and left at its own corner."""
import sys
sys.dont_write_bytecode = True
from svgkit import c, pixel_text, write

NOTE = "written by make_garage.py; edit that and run it again"
FLOOR = 232  # the back wall meets the floor on this row


def rect(x, y, w, h, colour):
    return '<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, y, w, h, c(colour))


def poly(points, colour):
    return '<path d="M%s Z" fill="%s"/>' % (" L".join("%g,%g" % p for p in points), c(colour))


def ellipse(cx, cy, rx, ry, colour):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (cx, cy, rx, ry, c(colour))


def line(x1, y1, x2, y2, colour, width=1):
    return '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g"/>' % (x1, y1, x2, y2, c(colour), width)


def wall_and_floor():
    b = [rect(0, 0, 640, FLOOR, 219)]
    # Concrete blocks, lit in pools under the three lamps.
    pools = [(160, 110), (330, 120), (508, 100)]
    for cx, half in pools:
        b.append(poly([(cx - 18, 24), (cx + 18, 24), (cx + half, FLOOR), (cx - half, FLOOR)], 220))
        b.append(poly([(cx - 10, 24), (cx + 10, 24), (cx + half // 2, FLOOR), (cx - half // 2, FLOOR)], 221))
    for row, y in enumerate(range(28, FLOOR, 12)):
        b.append(rect(0, y, 640, 1, 217))
        offset = 0 if row % 2 == 0 else 16
        for x in range(offset, 640, 32):
            b.append(rect(x, y - 11, 1, 11, 217))
    # The lower wall is painted green, with a hazard stripe at the floor.
    b.append(rect(0, 176, 640, 56, 196))
    b.append(rect(0, 176, 640, 2, 199))
    for row, y in enumerate(range(188, FLOOR, 12)):
        b.append(rect(0, y, 640, 1, 194))
    b.append(rect(0, FLOOR - 6, 640, 6, 7))
    for x in range(-6, 640, 12):
        b.append(poly([(x, FLOOR), (x + 6, FLOOR - 6), (x + 12, FLOOR - 6), (x + 6, FLOOR)], 2))
    # Ceiling: a steel beam and the dark roof above it.
    b.append(rect(0, 0, 640, 16, 24))
    b.append(rect(0, 16, 640, 8, 14))
    b.append(rect(0, 16, 640, 1, 16))
    b.append(rect(0, 23, 640, 1, 12))
    for x in range(8, 640, 40):
        b.append(rect(x, 18, 3, 3, 16))
    # Floor: concrete slabs in perspective toward the middle of the door wall.
    b.append(rect(0, FLOOR, 640, 320 - FLOOR, 27))
    for y, colour in ((FLOOR, 25), (244, 26), (260, 26), (282, 26), (310, 26)):
        b.append(rect(0, y, 640, 1, colour))
    for x in range(-560, 1240, 120):
        b.append(line(320 + (x - 320) * 0.18, FLOOR, x, 320, 26))
    # Oil stains and a drain.
    b.append(ellipse(250, 292, 34, 7, 25))
    b.append(ellipse(244, 291, 16, 3, 24))
    b.append(ellipse(560, 300, 22, 5, 25))
    b.append(rect(300, 300, 40, 6, 24))
    for x in range(302, 340, 4):
        b.append(rect(x, 301, 2, 4, 13))
    return b


def lamps():
    b = []
    for cx in (160, 330, 508):
        b.append(rect(cx - 1, 16, 2, 10, 13))
        b.append(poly([(cx - 6, 26), (cx + 6, 26), (cx + 14, 36), (cx - 14, 36)], 197))
        b.append(poly([(cx - 6, 26), (cx + 6, 26), (cx + 4, 29), (cx - 4, 29)], 200))
        b.append(rect(cx - 14, 36, 28, 1, 195))
        b.append(ellipse(cx, 38, 7, 3, 23))
        b.append(ellipse(cx, 38, 4, 2, 1))
    return b


def roll_up_door():
    """The door out to work, hotspot (167, 110): a roll-up door with a row of windows."""
    b = [rect(92, 32, 152, FLOOR - 32, 13)]
    # Hazard-striped posts and lintel.
    for x in (92, 236):
        b.append(rect(x, 32, 8, FLOOR - 32, 7))
        for y in range(32, FLOOR, 12):
            b.append(poly([(x, y), (x + 8, y + 6), (x + 8, y + 12), (x, y + 6)], 2))
    b.append(rect(92, 32, 152, 8, 15))
    b.append(rect(92, 32, 152, 1, 18))
    b.append(rect(92, 39, 152, 1, 12))
    # The slats.
    for k, y in enumerate(range(40, FLOOR - 4, 8)):
        b.append(rect(100, y, 136, 8, 29))
        b.append(rect(100, y, 136, 1, 31))
        b.append(rect(100, y + 6, 136, 2, 27))
    # Windows: the street outside at night.
    for x in range(106, 232, 22):
        b.append(rect(x, 100, 18, 16, 12))
        b.append(rect(x + 1, 101, 16, 14, 37))
        b.append(rect(x + 1, 112, 16, 3, 25))
    b.append(rect(152, 103, 3, 3, 7))
    b.append(rect(153, 106, 1, 6, 16))
    b.append(rect(196, 105, 2, 2, 45))
    # Bottom bar and handle, and a sign over the door.
    b.append(rect(100, FLOOR - 6, 136, 6, 26))
    b.append(rect(160, FLOOR - 12, 16, 4, 18))
    b.append(rect(124, 44, 88, 11, 2))
    b.append(rect(125, 45, 86, 9, 10))
    b.append(pixel_text("GO TO WORK", 168, 47, c(1), "middle"))
    return b


def cab_door():
    """Bodywork, hotspot (174, 185): a spare yellow cab door with a dent, and a mallet."""
    b = [poly([(150, 158), (200, 150), (204, 226), (152, 230)], 2),
         poly([(152, 160), (198, 152), (202, 224), (154, 228)], 7),
         poly([(156, 164), (194, 157), (195, 176), (157, 181)], 2),
         poly([(158, 166), (192, 160), (193, 174), (159, 179)], 38),
         poly([(160, 168), (172, 166), (162, 177)], 40)]
    # Checker stripe.
    for k in range(6):
        x = 155 + 8 * k
        y = 196 - round(1.2 * k)
        b.append(rect(x, y, 4, 4, 2))
        b.append(rect(x + 4, y + 4, 4, 4, 2))
    b.append(ellipse(182, 212, 7, 4, 3))
    b.append(ellipse(181, 211, 3, 2, 148))
    b.append(rect(186, 184, 8, 2, 13))
    # The rubber mallet leaning beside it.
    b.append(line(210, 228, 222, 190, 218, 3))
    b.append(rect(214, 180, 16, 10, 12))
    b.append(rect(215, 181, 14, 3, 14))
    return b


def crate_radio_turbo():
    """Radio, hotspot (86, 242), and turbo, hotspot (128, 227), on a wooden crate."""
    b = [rect(50, 252, 104, 44, 229), rect(50, 252, 104, 2, 234), rect(50, 294, 104, 2, 228)]
    for x in (50, 102, 150):
        b.append(rect(x, 252, 4, 44, 231))
    b.append(line(54, 256, 100, 292, 231, 3))
    b.append(line(106, 256, 148, 292, 231, 3))
    b.append(rect(54, 254, 96, 1, 235))
    # A portable radio.
    b.append(rect(60, 226, 54, 26, 2))
    b.append(rect(61, 227, 52, 24, 14))
    b.append(rect(61, 227, 52, 2, 16))
    for cx in (72, 102):
        b.append('<circle cx="%d" cy="242" r="8" fill="%s"/>' % (cx, c(12)))
        b.append('<circle cx="%d" cy="242" r="6" fill="%s"/>' % (cx, c(13)))
        b.append('<circle cx="%d" cy="242" r="2" fill="%s"/>' % (cx, c(16)))
    b.append(rect(80, 232, 14, 6, 2))
    b.append(rect(81, 233, 12, 4, 147))
    b.append(rect(86, 233, 1, 4, 5))
    b.append(rect(82, 241, 10, 2, 18))
    b.append(rect(82, 245, 10, 2, 18))
    b.append(rect(64, 219, 46, 3, 16))
    b.append(rect(64, 219, 2, 8, 16))
    b.append(rect(108, 219, 2, 8, 16))
    b.append(line(110, 226, 138, 196, 18))
    # The turbocharger: a snail-shell housing with its inlet.
    b.append(rect(118, 244, 24, 8, 15))
    b.append('<circle cx="130" cy="230" r="14" fill="%s"/>' % c(12))
    b.append('<circle cx="130" cy="230" r="13" fill="%s"/>' % c(18))
    b.append('<circle cx="131" cy="229" r="9" fill="%s"/>' % c(20))
    b.append('<circle cx="131" cy="230" r="5" fill="%s"/>' % c(14))
    b.append('<circle cx="131" cy="230" r="2" fill="%s"/>' % c(12))
    b.append(rect(140, 220, 12, 8, 12))
    b.append(rect(141, 221, 10, 6, 17))
    b.append(rect(116, 226, 4, 8, 8))
    return b


def pegboard_bench():
    """Radiator (332, 92) on the pegboard; brake parts (307, 174) and brake repair (345, 170) on the bench."""
    b = [rect(262, 52, 142, 104, 216), rect(263, 53, 140, 102, 221)]
    for y in range(58, 154, 8):
        for x in range(268, 402, 8):
            b.append(rect(x, y, 1, 1, 218))
    # Tool outlines and tools on the pegboard.
    for k, x in enumerate(range(272, 300, 7)):
        b.append(rect(x, 62, 3, 24 + 3 * k, 17))
        b.append(rect(x - 1, 62, 5, 4, 17))
    b.append(rect(372, 64, 4, 30, 230))
    b.append(rect(366, 62, 16, 7, 15))
    b.append(rect(386, 62, 3, 28, 17))
    b.append(rect(384, 88, 7, 4, 5))
    b.append(line(274, 104, 296, 130, 16, 3))
    b.append(line(296, 104, 274, 130, 16, 3))
    b.append('<circle cx="274" cy="104" r="3" fill="none" stroke="%s" stroke-width="2"/>' % c(16))
    b.append('<circle cx="296" cy="104" r="3" fill="none" stroke="%s" stroke-width="2"/>' % c(16))
    b.append(rect(374, 108, 20, 30, 5))
    b.append(rect(374, 108, 20, 4, 7))
    b.append(pixel_text("OIL", 384, 120, c(1), "middle"))
    # The radiator core with its fins and hoses.
    b.append(rect(306, 68, 52, 50, 12))
    b.append(rect(308, 74, 48, 38, 28))
    for x in range(309, 356, 3):
        b.append(rect(x, 74, 1, 38, 25))
    b.append(rect(306, 68, 52, 6, 16))
    b.append(rect(306, 112, 52, 6, 16))
    b.append(rect(326, 64, 12, 5, 17))
    b.append(rect(358, 78, 8, 6, 24))
    b.append(rect(298, 104, 8, 6, 24))
    b.append(rect(306, 68, 52, 1, 19))
    # The workbench.
    b.append(rect(258, 188, 120, 8, 229))
    b.append(rect(258, 188, 120, 2, 235))
    b.append(rect(262, 196, 6, FLOOR + 18 - 196, 230))
    b.append(rect(368, 196, 6, FLOOR + 18 - 196, 230))
    b.append(rect(268, 214, 100, 4, 230))
    b.append(rect(276, 200, 40, 12, 231))
    b.append(rect(294, 205, 6, 2, 19))
    # Brake parts: a disc with its red caliper and two pads.
    b.append(ellipse(307, 174, 15, 14, 12))
    b.append(ellipse(307, 174, 14, 13, 19))
    b.append(ellipse(307, 174, 10, 9, 17))
    b.append(ellipse(307, 174, 5, 5, 14))
    for dx, dy in ((-3, -2), (3, -2), (0, 3)):
        b.append(rect(307 + dx - 1, 174 + dy - 1, 2, 2, 12))
    b.append(poly([(316, 164), (324, 168), (324, 182), (316, 186), (318, 175)], 125))
    b.append(rect(318, 168, 4, 3, 127))
    b.append(rect(286, 182, 8, 5, 14))
    b.append(rect(287, 183, 6, 2, 17))
    # Brake repair: a red toolbox, lid open, a wrench across it.
    b.append(rect(330, 168, 34, 20, 2))
    b.append(rect(331, 169, 32, 18, 126))
    b.append(rect(331, 169, 32, 3, 5))
    b.append(rect(331, 178, 32, 1, 124))
    b.append(rect(343, 162, 10, 3, 14))
    b.append(rect(341, 162, 2, 7, 14))
    b.append(rect(353, 162, 2, 7, 14))
    b.append(rect(335, 181, 6, 2, 18))
    b.append(rect(353, 181, 6, 2, 18))
    b.append(line(332, 160, 360, 150, 19, 2))
    return b


def fuel_pump():
    """Fill the tank, hotspot (389, 224): an old red fuel pump standing on the floor."""
    b = [rect(372, 260, 36, 6, 13),
         rect(374, 150, 32, 112, 2), rect(375, 151, 30, 110, 125), rect(375, 151, 6, 110, 127),
         rect(401, 151, 4, 110, 123)]
    b.append(ellipse(390, 142, 12, 10, 2))
    b.append(ellipse(390, 142, 11, 9, 22))
    b.append(rect(380, 140, 20, 4, 5))
    b.append(rect(379, 160, 22, 20, 2))
    b.append(rect(380, 161, 20, 18, 23))
    b.append(rect(383, 164, 14, 5, 2))
    b.append(rect(384, 165, 12, 3, 147))
    b.append(rect(383, 172, 14, 4, 2))
    b.append(pixel_text("FUEL", 390, 188, c(1), "middle"))
    b.append(rect(380, 212, 20, 20, 2))
    b.append(rect(381, 213, 18, 18, 123))
    b.append(rect(384, 218, 10, 8, 18))
    b.append(rect(392, 226, 4, 6, 18))
    b.append('<path d="M405,200 Q424,214 418,252 Q414,264 404,258" fill="none" stroke="%s" stroke-width="3"/>' % c(2))
    return b


def stats_board():
    """Career stats, hotspot (426, 286): a chalkboard on an easel at the front."""
    b = [line(404, 318, 416, 254, 229, 3), line(450, 318, 438, 254, 229, 3),
         rect(398, 262, 58, 46, 230), rect(400, 264, 54, 42, 193)]
    for k, h in enumerate((10, 16, 13, 22, 27)):
        b.append(rect(408 + 9 * k, 300 - h, 6, h, 21))
    b.append(pixel_text("STATS", 427, 266, c(22), "middle"))
    b.append(rect(400, 306, 54, 2, 231))
    b.append(rect(440, 305, 6, 2, 1))
    return b


def tires():
    """Racing tires, hotspot (510, 226): a stack of four with a bright one on top."""
    b = []
    for k in range(4):
        y = 262 - 22 * k
        b.append(ellipse(512, y, 34, 12, 2))
        b.append(rect(478, y - 12, 68, 12, 12))
        b.append(ellipse(512, y - 12, 34, 12, 13 if k < 3 else 14))
        b.append(ellipse(512, y - 12, 20, 6, 2))
        b.append(rect(478, y - 12, 2, 12, 2))
        b.append(rect(544, y - 12, 2, 12, 2))
        for x in range(484, 542, 6):
            b.append(rect(x, y - 9, 3, 6, 14))
    b.append(ellipse(512, 184, 20, 6, 2))
    b.append(ellipse(512, 185, 12, 3, 19))
    b.append(rect(490, 252, 44, 3, 5))
    return b


def exit_door():
    """Save and exit, hotspot (602, 59): the office door with its lit sign."""
    b = [rect(568, 68, 66, FLOOR - 68, 13), rect(572, 72, 58, FLOOR - 72, 232), rect(572, 72, 29, FLOOR - 72, 233),
         rect(580, 84, 42, 40, 2), rect(582, 86, 38, 36, 39), rect(582, 86, 19, 36, 41),
         rect(622, 150, 4, 10, 3)]
    for y in range(136, FLOOR - 8, 20):
        b.append(rect(578, y, 46, 1, 231))
    b.append(rect(576, 48, 52, 18, 2))
    b.append(rect(577, 49, 50, 16, 10))
    b.append(rect(577, 49, 50, 1, 188))
    b.append(pixel_text("EXIT", 602, 54, c(1), "middle", 1))
    b.append(poly([(617, 54), (621, 57), (617, 60)], 1))
    return b


def wall_extras():
    b = []
    # A wall clock and a calendar between the bench and the tires.
    b.append('<circle cx="446" cy="70" r="14" fill="%s"/>' % c(2))
    b.append('<circle cx="446" cy="70" r="12" fill="%s"/>' % c(23))
    b.append(line(446, 70, 446, 61, 2, 2))
    b.append(line(446, 70, 453, 73, 2, 2))
    b.append(rect(426, 100, 40, 52, 2))
    b.append(rect(427, 101, 38, 50, 23))
    b.append(rect(427, 101, 38, 22, 39))
    b.append(poly([(427, 123), (440, 108), (452, 118), (465, 104), (465, 123)], 192))
    for y in range(128, 150, 6):
        for x in range(430, 463, 6):
            b.append(rect(x, y, 4, 4, 20))
    b.append(rect(448, 140, 4, 4, 5))
    # A shelf of oil cans on the left wall.
    b.append(rect(8, 120, 80, 4, 230))
    b.append(rect(8, 124, 80, 1, 228))
    for k, (x, colour) in enumerate(((12, 5), (26, 10), (40, 7), (56, 42), (70, 5))):
        b.append(rect(x, 100 + (k % 2) * 4, 12, 20 - (k % 2) * 4, colour))
        b.append(rect(x + 4, 96 + (k % 2) * 4, 4, 4, 16))
    b.append(rect(8, 160, 80, 4, 230))
    b.append(rect(14, 140, 30, 20, 147))
    b.append(rect(16, 144, 26, 3, 150))
    b.append(rect(54, 146, 26, 14, 15))
    # A hose reel.
    b.append('<circle cx="540" cy="120" r="12" fill="%s"/>' % c(2))
    b.append('<circle cx="540" cy="120" r="10" fill="%s"/>' % c(126))
    b.append('<circle cx="540" cy="120" r="4" fill="%s"/>' % c(16))
    return b


def picture():
    b = wall_and_floor()
    b += lamps() + wall_extras() + roll_up_door() + exit_door() + pegboard_bench()
    b += fuel_pump() + tires() + cab_door() + crate_radio_turbo() + stats_board()
    return b


def marker():
    """An arrow whose tip is the top-left pixel: yellow with a black edge, readable anywhere."""
    edge = [(0, 0), (11, 0), (8, 3), (15, 10), (10, 15), (3, 8), (0, 11)]
    inner = [(1, 1), (9, 1), (6, 4), (13, 10), (10, 13), (4, 6), (1, 9)]
    return [poly(edge, 2), poly(inner, 7), poly([(6, 4), (13, 10), (10, 13), (4, 6)], 8),
            rect(1, 1, 6, 1, 23), rect(1, 1, 1, 6, 23)]


write("garagePicture.svg", 640, 320, picture(), NOTE)
write("garageMarker.svg", 16, 16, marker(), NOTE)
