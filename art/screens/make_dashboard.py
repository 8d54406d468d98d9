"""Writes dashboardPanel640.svg and dashboardPanel320.svg: the cab's dashboard in both sizes.

The game draws the needles, digits and lamp covers itself at fixed places, so the dial centres,
read-out windows and lamp squares below must stay where they are; everything else is free."""
import sys
sys.dont_write_bytecode = True
from svgkit import c, pixel_text, polar, arc_path, tick, write

NOTE = "written by make_dashboard.py; edit that and run it again"


def lamp(x, y, kind):
    """A 14 x 14 lit warning lamp whose top-left is (x, y); the game covers it while all is well."""
    out = ['<rect x="%d" y="%d" width="14" height="14" fill="%s"/>' % (x, y, c(245))]
    if kind == "engine":
        glow, dark = c(8), c(4)
        out += ['<rect x="%d" y="%d" width="8" height="6" fill="%s"/>' % (x + 3, y + 5, glow),
                '<rect x="%d" y="%d" width="4" height="2" fill="%s"/>' % (x + 5, y + 3, glow),
                '<rect x="%d" y="%d" width="2" height="4" fill="%s"/>' % (x + 1, y + 6, glow),
                '<rect x="%d" y="%d" width="2" height="2" fill="%s"/>' % (x + 11, y + 7, glow),
                '<rect x="%d" y="%d" width="4" height="2" fill="%s"/>' % (x + 5, y + 7, dark)]
    elif kind == "fuel":
        glow, dark = c(7), c(3)
        out += ['<rect x="%d" y="%d" width="6" height="9" fill="%s"/>' % (x + 3, y + 3, glow),
                '<rect x="%d" y="%d" width="4" height="2" fill="%s"/>' % (x + 4, y + 4, dark),
                '<rect x="%d" y="%d" width="8" height="1" fill="%s"/>' % (x + 2, y + 11, glow),
                '<rect x="%d" y="%d" width="1" height="6" fill="%s"/>' % (x + 10, y + 4, glow),
                '<rect x="%d" y="%d" width="1" height="1" fill="%s"/>' % (x + 9, y + 4, glow),
                '<rect x="%d" y="%d" width="2" height="1" fill="%s"/>' % (x + 9, y + 9, glow)]
    else:
        glow = c(9)
        out += ['<rect x="%d" y="%d" width="2" height="8" fill="%s"/>' % (x + 6, y + 2, glow),
                '<rect x="%d" y="%d" width="4" height="3" fill="%s"/>' % (x + 5, y + 9, glow),
                '<rect x="%d" y="%d" width="2" height="1" fill="%s"/>' % (x + 8, y + 4, glow),
                '<rect x="%d" y="%d" width="2" height="1" fill="%s"/>' % (x + 8, y + 6, glow),
                '<rect x="%d" y="%d" width="10" height="1" fill="%s"/>' % (x + 2, y + 12, glow)]
    return out


def window(x1, y1, x2, y2, fill, rim=None):
    """A recessed read-out window: dark inside, a shadowed top and a lit lower edge."""
    out = ['<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x1 - 1, y1 - 1, x2 - x1 + 3, y2 - y1 + 3, c(24)),
           '<rect x="%d" y="%d" width="%d" height="1" fill="%s"/>' % (x1 - 1, y2 + 1, x2 - x1 + 3, rim or c(29)),
           '<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x1, y1, x2 - x1 + 1, y2 - y1 + 1, fill)]
    return out


def bezel(cx, cy, r, face):
    """A round chrome-rimmed dial face."""
    return ['<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r + 4, c(24)),
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy - 0.5, r + 3, c(19)),
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy + 0.5, r + 3, c(15)),
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r + 2, c(17)),
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r + 1, c(13)),
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r, face)]


def panel640():
    b = []
    # The dash top: a dark hood just below the windscreen, meeting it at row 43.
    b.append('<path d="M0,42 Q320,34 640,42 L640,164 L0,164 Z" fill="%s"/>' % c(25))
    b.append('<path d="M0,43 Q320,35 640,43" fill="none" stroke="%s" stroke-width="2"/>' % c(28))
    b.append('<path d="M0,46 Q320,38 640,46" fill="none" stroke="%s" stroke-width="1"/>' % c(24))
    # Defroster slots along the hood.
    for x in range(150, 440, 12):
        b.append('<rect x="%d" y="41" width="8" height="1" fill="%s"/>' % (x, c(24)))
    # The dash face below the hood, with a lighter moulded edge.
    b.append('<path d="M0,60 Q320,52 640,60 L640,164 L0,164 Z" fill="%s"/>' % c(26))
    b.append('<path d="M0,60 Q320,52 640,60" fill="none" stroke="%s" stroke-width="1"/>' % c(28))
    b.append('<rect x="0" y="150" width="640" height="14" fill="%s"/>' % c(25))
    b.append('<rect x="0" y="150" width="640" height="1" fill="%s"/>' % c(27))
    # The instrument binnacle: a recess behind the three dials under a rounded hood.
    b.append('<path d="M166,164 L166,100 Q170,76 200,74 L390,74 Q420,76 424,100 L424,164 Z" fill="%s"/>' % c(27))
    b.append('<path d="M170,164 L170,102 Q174,82 202,80 L388,80 Q416,82 420,102 L420,164 Z" fill="%s"/>' % c(24))
    b.append('<path d="M170,102 Q174,82 202,80 L388,80 Q416,82 420,102" fill="none" stroke="%s" stroke-width="2"/>' % c(12))
    b.append('<path d="M166,100 Q170,76 200,74 L390,74 Q420,76 424,100" fill="none" stroke="%s" stroke-width="1"/>' % c(29))

    # Left air vent and right air vent with slats.
    for vx in (14, 446):
        b.append('<rect x="%d" y="68" width="70" height="30" rx="4" fill="%s"/>' % (vx - 2, c(28)))
        b.append('<rect x="%d" y="70" width="66" height="26" rx="3" fill="%s"/>' % (vx, c(24)))
        for k in range(5):
            b.append('<rect x="%d" y="%d" width="66" height="2" fill="%s"/>' % (vx, 72 + 5 * k, c(27)))
            b.append('<rect x="%d" y="%d" width="66" height="1" fill="%s"/>' % (vx, 74 + 5 * k, c(12)))
        b.append('<rect x="%d" y="81" width="6" height="4" fill="%s"/>' % (vx + 30, c(30)))
    # The driver's cab licence in its clip-on holder, left of the instruments.
    b.append('<rect x="100" y="66" width="52" height="32" fill="%s"/>' % c(24))
    b.append('<rect x="101" y="67" width="50" height="30" fill="%s"/>' % c(21))
    b.append('<rect x="101" y="67" width="50" height="6" fill="%s"/>' % c(7))
    b.append(pixel_text("CAB LICENCE", 126, 68, c(2), "middle"))
    b.append('<rect x="104" y="76" width="14" height="17" fill="%s"/>' % c(38))
    b.append('<ellipse cx="111" cy="83" rx="4" ry="5" fill="%s"/>' % c(223))
    b.append('<rect x="105" y="88" width="12" height="5" fill="%s"/>' % c(40))
    b.append('<rect x="106" y="79" width="10" height="2" fill="%s"/>' % c(217))
    for k, width in enumerate((26, 20, 24)):
        b.append('<rect x="122" y="%d" width="%d" height="1" fill="%s"/>' % (78 + 4 * k, width, c(16)))
    b.append(pixel_text("NO 042", 122, 90, c(13)))
    b.append('<rect x="120" y="64" width="12" height="4" fill="%s"/>' % c(17))
    # A glovebox-line seam and a switch row on the left.
    for k, x in enumerate(range(22, 80, 14)):
        b.append('<rect x="%d" y="110" width="9" height="6" fill="%s"/>' % (x, c(24)))
        b.append('<rect x="%d" y="111" width="7" height="4" fill="%s"/>' % (x + 1, c(29) if k != 1 else c(10)))
    b.append(pixel_text("LIGHTS", 22, 120, c(29)))

    # The radio: a dark unit with a station window, two knobs and preset buttons.
    b.append('<rect x="436" y="104" width="92" height="40" fill="%s"/>' % c(28))
    b.append('<rect x="438" y="106" width="88" height="36" fill="%s"/>' % c(13))
    b += window(466, 111, 498, 119, c(48))
    b.append(pixel_text("98.5", 474, 113, c(43)))
    for kx in (450, 514):
        b.append('<circle cx="%d" cy="117" r="7" fill="%s"/>' % (kx, c(12)))
        b.append('<circle cx="%d" cy="116" r="5" fill="%s"/>' % (kx, c(16)))
        b.append('<circle cx="%d" cy="116" r="3" fill="%s"/>' % (kx, c(14)))
        b.append('<rect x="%d" y="112" width="1" height="3" fill="%s"/>' % (kx, c(20)))
    for k in range(5):
        x = 456 + 11 * k
        b.append('<rect x="%d" y="128" width="9" height="8" fill="%s"/>' % (x, c(16)))
        b.append('<rect x="%d" y="128" width="9" height="1" fill="%s"/>' % (x, c(19)))
        b.append('<rect x="%d" y="135" width="9" height="1" fill="%s"/>' % (x, c(14)))
    b.append(pixel_text("AM FM", 482, 123, c(17), "middle"))

    # The minimap screen's bezel: the map fills columns 540-639 of rows 78-157.
    b.append('<rect x="534" y="72" width="106" height="92" fill="%s"/>' % c(28))
    b.append('<rect x="536" y="74" width="104" height="88" fill="%s"/>' % c(13))
    b.append('<rect x="539" y="77" width="101" height="82" fill="%s"/>' % c(24))
    b.append('<rect x="540" y="78" width="100" height="80" fill="%s"/>' % c(180))
    for gx in range(548, 640, 16):
        b.append('<rect x="%d" y="78" width="1" height="80" fill="%s"/>' % (gx, c(181)))
    for gy in range(86, 158, 16):
        b.append('<rect x="540" y="%d" width="100" height="1" fill="%s"/>' % (gy, c(181)))
    b.append(pixel_text("NAV", 587, 116, c(183), "middle"))

    # Temperature dial: cold to the left, overheat (5.0) straight up; the clock window below it.
    tx, ty = 205, 121
    b.append('<path d="M176,150 L176,121 A29,29 0 0 1 234,121 L234,150 Z" fill="%s"/>' % c(17))
    b.append('<path d="M178,149 L178,121 A27,27 0 0 1 232,121 L232,149 Z" fill="%s"/>' % c(13))
    b.append('<path d="M180,148 L180,121 A25,25 0 0 1 230,121 L230,148 Z" fill="%s"/>' % c(245))
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (arc_path(tx, ty, 22, 252, 300), c(126)))
    for k in range(11):
        deg = 180 + 9 * k
        major = k % 2 == 0
        b.append(tick(tx, ty, 18 if major else 20, 23, deg, c(21) if deg < 252 else c(9)))
    b.append(tick(tx, ty, 18, 23, 270, c(9)))
    b.append(pixel_text("C", 185, 124, c(20)))
    b.append(pixel_text("H", 211, 103, c(9)))
    # A little thermometer sign.
    b.append('<rect x="204" y="109" width="2" height="6" fill="%s"/>' % c(17))
    b.append('<rect x="203" y="114" width="4" height="2" fill="%s"/>' % c(17))
    b += window(189, 137, 225, 147, c(48))

    # Fuel dial: full straight up, empty pointing right, reserve in red.
    fx, fy = 378, 121
    b.append('<path d="M349,150 L349,121 A29,29 0 0 1 407,121 L407,150 Z" fill="%s"/>' % c(17))
    b.append('<path d="M351,149 L351,121 A27,27 0 0 1 405,121 L405,149 Z" fill="%s"/>' % c(13))
    b.append('<path d="M353,148 L353,121 A25,25 0 0 1 403,121 L403,148 Z" fill="%s"/>' % c(245))
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (arc_path(fx, fy, 22, 337.5, 360), c(126)))
    for k in range(9):
        deg = 270 + 11.25 * k
        major = k % 2 == 0
        b.append(tick(fx, fy, 18 if major else 20, 23, deg, c(21) if deg < 337 else c(9)))
    b.append(pixel_text("F", 376, 103, c(20)))
    b.append(pixel_text("E", 393, 124, c(9)))
    # The fuel pump sign and a printed plate under the dial.
    b.append('<rect x="360" y="130" width="5" height="8" fill="%s"/>' % c(17))
    b.append('<rect x="361" y="131" width="3" height="2" fill="%s"/>' % c(245))
    b.append('<rect x="366" y="132" width="1" height="5" fill="%s"/>' % c(17))
    b.append('<rect x="359" y="138" width="7" height="1" fill="%s"/>' % c(17))
    b += window(371, 136, 397, 144, c(12))
    b.append(pixel_text("UNLEAD", 373, 138, c(17)))

    # Speedometer: 0-260 km/h from lower left over the top to lower right.
    sx, sy = 294, 122
    b += bezel(sx, sy, 40, c(245))
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (
        arc_path(sx, sy, 36, 162.8 + 216 * 200 / 260, 378.8), c(126)))
    for v in range(0, 261, 10):
        deg = 162.8 + 216 * v / 260
        major = v % 20 == 0
        colour = c(22) if v < 200 else c(9)
        b.append(tick(sx, sy, 32 if major else 35, 38, deg, colour, 2 if major and v % 40 == 0 else 1))
    for v in range(0, 261, 40):
        deg = 162.8 + 216 * v / 260
        x, y = polar(sx, sy, 25, deg)
        text = str(v)
        b.append(pixel_text(text, int(round(x)), int(round(y)) - 2, c(20) if v < 200 else c(9), "middle"))
    b.append(pixel_text("KM/H", sx, 110, c(17), "middle"))
    # The needle's hub cap is drawn by the needle itself; a dark boss under it.
    b.append('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (sx, sy, c(14)))
    # Lamp strip and speed window in the lower part of the face.
    b.append('<rect x="273" y="130" width="46" height="17" fill="%s"/>' % c(24))
    b += lamp(275, 132, "engine")
    b += lamp(289, 132, "fuel")
    b += lamp(303, 132, "temp")
    b += window(282, 145, 306, 155, c(48), c(17))

    # The steering wheel's rim, a circle around (295, 260) of radius 210.
    wx, wy = 295, 260
    b.append('<circle cx="%d" cy="%d" r="216" fill="none" stroke="%s" stroke-width="2"/>' % (wx, wy, c(12)))
    b.append('<circle cx="%d" cy="%d" r="210" fill="none" stroke="%s" stroke-width="11"/>' % (wx, wy, c(25)))
    b.append('<circle cx="%d" cy="%d" r="212" fill="none" stroke="%s" stroke-width="3"/>' % (wx, wy, c(27)))
    b.append('<circle cx="%d" cy="%d" r="213" fill="none" stroke="%s" stroke-width="1"/>' % (wx, wy, c(29)))
    b.append('<circle cx="%d" cy="%d" r="205" fill="none" stroke="%s" stroke-width="1"/>' % (wx, wy, c(24)))
    # Finger grips moulded into the rim.
    for deg in range(-84, 85, 6):
        if abs(deg) < 12:
            continue
        x1, y1 = polar(wx, wy, 205, deg - 90)
        x2, y2 = polar(wx, wy, 209, deg - 90)
        b.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="1"/>' % (x1, y1, x2, y2, c(24)))
    # The horn badge at the top of the rim.
    b.append('<rect x="289" y="49" width="13" height="5" fill="%s"/>' % c(3))
    b.append('<rect x="290" y="50" width="11" height="3" fill="%s"/>' % c(7))
    b.append(pixel_text("CAB", 292, 50, c(2)))

    # Turbo pod on the left of the windscreen: needle centre (32, 25), read-out at (23, 32).
    px, py = 32, 25
    b.append('<path d="M20,38 L14,56 L50,56 L44,38 Z" fill="%s"/>' % c(26))
    b.append('<path d="M20,38 L14,56" stroke="%s" stroke-width="1"/>' % c(28))
    b += bezel(px, py, 21, c(245))
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (
        arc_path(px, py, 19, 158.4 + 126 * 1.3, 158.4 + 126 * 1.65), c(126)))
    for k in range(8):
        boost = 0.25 * k
        if boost > 1.65:
            break
        deg = 158.4 + 126 * boost
        major = k % 2 == 0
        b.append(tick(px, py, 15 if major else 17, 20, deg, c(22) if boost < 1.3 else c(9)))
    b.append(tick(px, py, 15, 20, 158.4 + 126 * 1.65, c(9)))
    b.append(pixel_text("TURBO", px, 13, c(17), "middle"))
    b += window(22, 31, 44, 41, c(48), c(17))

    # The taxi meter on the right of the windscreen: fare at (589, 26), score at (589, 38).
    b.append('<path d="M556,58 L556,18 Q556,10 564,10 L640,10 L640,58 Z" fill="%s"/>' % c(13))
    b.append('<path d="M556,58 L556,18 Q556,10 564,10 L640,10" fill="none" stroke="%s" stroke-width="2"/>' % c(16))
    b.append('<rect x="558" y="12" width="82" height="6" fill="%s"/>' % c(7))
    b.append(pixel_text("TAXIMETER", 598, 12, c(2), "middle"))
    b += window(587, 24, 637, 48, c(120))
    b.append('<rect x="587" y="36" width="51" height="1" fill="%s"/>' % c(24))
    b.append(pixel_text("FARE", 583, 28, c(19), "end"))
    b.append(pixel_text("TOTAL", 583, 40, c(19), "end"))
    b.append('<rect x="560" y="51" width="76" height="4" fill="%s"/>' % c(12))
    b.append('<rect x="562" y="52" width="8" height="2" fill="%s"/>' % c(10))
    return b


def panel320():
    b = []
    # Hood and face. The view ends at row 18; every pixel from there down is opaque.
    b.append('<path d="M0,18 Q160,13 320,18 L320,68 L0,68 Z" fill="%s"/>' % c(25))
    b.append('<path d="M0,18.5 Q160,13.5 320,18.5" fill="none" stroke="%s" stroke-width="1"/>' % c(28))
    b.append('<path d="M0,27 Q160,22 320,27 L320,68 L0,68 Z" fill="%s"/>' % c(26))
    b.append('<path d="M0,27 Q160,22 320,27" fill="none" stroke="%s" stroke-width="1"/>' % c(28))
    b.append('<rect x="0" y="63" width="320" height="5" fill="%s"/>' % c(25))
    # Binnacle behind the instruments.
    b.append('<path d="M88,68 L88,44 Q90,34 102,33 L196,33 Q206,34 208,44 L208,68 Z" fill="%s"/>' % c(27))
    b.append('<path d="M90,68 L90,45 Q92,36 103,35 L195,35 Q204,36 206,45 L206,68 Z" fill="%s"/>' % c(24))
    # Vents.
    for vx in (10, 232):
        b.append('<rect x="%d" y="31" width="34" height="13" fill="%s"/>' % (vx - 1, c(28)))
        b.append('<rect x="%d" y="32" width="32" height="11" fill="%s"/>' % (vx, c(24)))
        for k in range(3):
            b.append('<rect x="%d" y="%d" width="32" height="1" fill="%s"/>' % (vx, 34 + 3 * k, c(27)))
    # Temperature strip (cold at x 95, overheat at 113) and fuel strip (empty 180, full 198);
    # the game draws its marks on rows 52-57.
    for x0, warn0, warn1, left, right in ((95, 109, 113, "C", "H"), (180, 180, 184, "E", "F")):
        b.append('<rect x="%d" y="50" width="23" height="10" fill="%s"/>' % (x0 - 2, c(17)))
        b.append('<rect x="%d" y="51" width="21" height="8" fill="%s"/>' % (x0 - 1, c(245)))
        b.append('<rect x="%d" y="58" width="%d" height="1" fill="%s"/>' % (warn0, warn1 - warn0 + 1, c(9)))
        for k in range(5):
            x = x0 + round(18 * k / 4)
            b.append('<rect x="%d" y="%d" width="1" height="%d" fill="%s"/>' % (x, 57 if k % 2 else 56, 1 if k % 2 else 2, c(19)))
        b.append(pixel_text(left, x0 - 1, 44, c(19) if left != "E" else c(9)))
        b.append(pixel_text(right, x0 + 17, 44, c(9) if right == "H" else c(19)))
    b.append('<rect x="103" y="44" width="2" height="4" fill="%s"/>' % c(17))
    b.append('<rect x="102" y="47" width="4" height="2" fill="%s"/>' % c(17))
    b.append('<rect x="187" y="44" width="4" height="5" fill="%s"/>' % c(17))
    b.append('<rect x="192" y="45" width="1" height="3" fill="%s"/>' % c(17))
    # Speedometer: centre (147, 52), needle 14; lamps at 138-155 x 54-58, speed at (138, 60).
    sx, sy = 147, 52
    b += bezel(sx, sy, 17, c(245))
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (
        arc_path(sx, sy, 16, 162.8 + 216 * 200 / 260, 378.8), c(126)))
    for v in range(0, 261, 20):
        deg = 162.8 + 216 * v / 260
        b.append(tick(sx, sy, 14 if v % 40 == 0 else 15, 17, deg, c(22) if v < 200 else c(9)))
    b.append('<rect x="137" y="53" width="20" height="7" fill="%s"/>' % c(24))
    for x, glow in ((138, 8), (144, 7), (150, 9)):
        b.append('<rect x="%d" y="54" width="6" height="5" fill="%s"/>' % (x, c(245)))
        b.append('<rect x="%d" y="55" width="4" height="3" fill="%s"/>' % (x + 1, c(glow)))
    b += window(137, 59, 156, 67, c(48), c(17))
    # The wheel: the hands ride an ellipse around (147, 110), 105 wide and 87 high.
    wx, wy = 147, 110
    b.append('<ellipse cx="%d" cy="%d" rx="108" ry="90" fill="none" stroke="%s" stroke-width="1"/>' % (wx, wy, c(12)))
    b.append('<ellipse cx="%d" cy="%d" rx="105" ry="87" fill="none" stroke="%s" stroke-width="5"/>' % (wx, wy, c(25)))
    b.append('<ellipse cx="%d" cy="%d" rx="106" ry="88" fill="none" stroke="%s" stroke-width="1"/>' % (wx, wy, c(28)))
    b.append('<rect x="144" y="21" width="7" height="3" fill="%s"/>' % c(7))
    # Turbo read-out at (8, 8) in a little pod.
    b.append('<path d="M8,18 L6,26 L28,26 L26,18 Z" fill="%s"/>' % c(26))
    b.append('<rect x="3" y="1" width="28" height="19" rx="2" fill="%s"/>' % c(17))
    b.append('<rect x="4" y="2" width="26" height="17" rx="1" fill="%s"/>' % c(13))
    b.append(pixel_text("BOOST", 17, 2, c(17), "middle"))
    b += window(7, 8, 26, 15, c(48), c(17))
    # Taxi meter: fare at (280, 12); the score at (280, 38) and clock at (280, 55) in the dash.
    b.append('<rect x="258" y="2" width="62" height="24" fill="%s"/>' % c(13))
    b.append('<rect x="258" y="2" width="62" height="7" fill="%s"/>' % c(7))
    b.append(pixel_text("TAXI", 289, 3, c(2), "middle"))
    b += window(279, 11, 312, 19, c(120))
    b.append(pixel_text("FARE", 276, 13, c(19), "end"))
    b.append('<rect x="254" y="33" width="64" height="32" fill="%s"/>' % c(27))
    b.append('<rect x="255" y="34" width="62" height="30" fill="%s"/>' % c(13))
    b += window(279, 37, 312, 45, c(120))
    b.append(pixel_text("TOTAL", 276, 39, c(19), "end"))
    b += window(279, 54, 312, 62, c(48))
    b.append(pixel_text("TIME", 276, 56, c(19), "end"))
    return b


write("dashboardPanel640.svg", 640, 164, panel640(), NOTE)
write("dashboardPanel320.svg", 320, 68, panel320(), NOTE)
