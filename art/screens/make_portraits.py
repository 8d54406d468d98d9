"""Writes portrait1.svg to portrait10.svg (64 x 64): nine passengers on the cab's back seat and a
parcel. 2 is an old sea captain asking after sailors, 4 a wisecracking action hero, 7 an android,
9 a polite old gentleman; 1, 3, 5, 6 and 8 are everyday people; 10 is the parcel box."""
import sys
sys.dont_write_bytecode = True
from svgkit import c, pixel_text, write

NOTE = "written by make_portraits.py; edit that and run it again"

SKINS = {"light": (225, 224, 222), "warm": (223, 222, 220), "tan": (221, 220, 218), "deep": (219, 218, 217)}


def rect(x, y, w, h, colour):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y, w, h, c(colour))


def ell(cx, cy, rx, ry, colour):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (cx, cy, rx, ry, c(colour))


def path(d, colour):
    return '<path d="%s" fill="%s"/>' % (d, c(colour))


def stroke(d, colour, width=1):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g"/>' % (d, c(colour), width)


def back_seat():
    """The cab's back seat and side window at night, the same behind every passenger."""
    b = [rect(0, 0, 64, 64, 230), rect(0, 0, 64, 22, 36), rect(0, 0, 64, 2, 25)]
    b += [rect(6, 4, 10, 2, 148), rect(44, 8, 6, 2, 150), rect(52, 14, 2, 2, 7), rect(0, 22, 64, 3, 25)]
    b += [rect(0, 25, 64, 39, 231), rect(6, 25, 1, 39, 229), rect(57, 25, 1, 39, 229)]
    for y in (32, 44, 56):
        b.append(rect(0, y, 64, 1, 230))
    return b


def head(skin, jaw=13):
    s, shade, dark = SKINS[skin]
    return [rect(27, 38, 10, 9, shade), ell(32, 28, jaw, 16, 2), ell(32, 28, jaw - 1, 15, s),
            ell(19 + 13 - jaw, 29, 2.5, 4, shade), ell(45 - 13 + jaw, 29, 2.5, 4, shade),
            path("M%d,32 Q32,46 %d,32 L%d,38 Q32,44 %d,38 Z" % (32 - jaw + 1, 32 + jaw - 1, 32 + jaw - 3, 32 - jaw + 3), shade)]


def eyes(y=27, colour=2, brows=None, lids=False):
    b = [rect(25, y, 4, 3, 1), rect(35, y, 4, 3, 1), rect(26, y, 2, 3, colour), rect(36, y, 2, 3, colour)]
    if lids:
        b += [rect(25, y, 4, 1, 2), rect(35, y, 4, 1, 2)]
    if brows is not None:
        b += [rect(24, y - 3, 6, 2, brows), rect(34, y - 3, 6, 2, brows)]
    return b


def nose_mouth(skin, mouth="smile"):
    s, shade, dark = SKINS[skin]
    b = [rect(31, 29, 2, 5, shade), rect(30, 33, 4, 1, dark)]
    if mouth == "smile":
        b += [rect(28, 38, 8, 1, 123), rect(27, 37, 1, 1, 123), rect(36, 37, 1, 1, 123), rect(29, 39, 6, 1, shade)]
    elif mouth == "grin":
        b += [path("M26,36 L38,36 Q36,42 32,42 Q28,42 26,36 Z", 121), rect(27, 36, 10, 2, 1)]
    elif mouth == "smirk":
        b.append(stroke("M28,38 L34,38 Q37,37 38,35", 122, 2))
    elif mouth == "flat":
        b.append(rect(28, 38, 8, 2, 123))
    elif mouth == "o":
        b.append(ell(32, 38, 2, 2, 121))
    return b


def body(colour, shade, collar=None):
    b = [path("M4,64 Q6,46 22,44 L42,44 Q58,46 60,64 Z", 2),
         path("M5,64 Q7,47 22,45 L42,45 Q57,47 59,64 Z", colour),
         path("M40,46 Q56,48 58,64 L46,64 Z", shade)]
    if collar is not None:
        b.append(path("M24,44 L32,54 L40,44 L37,44 L32,50 L27,44 Z", collar))
    return b


def portrait1():
    """A young office worker with a ponytail, blazer and a pen behind her ear."""
    b = back_seat() + body(39, 38, 23)
    b += [ell(47, 22, 6, 10, 230), ell(47, 22, 5, 9, 232)]
    b += head("light", 12)
    b += [path("M19,26 Q19,10 32,10 Q46,10 45,26 Q42,16 34,16 Q26,18 19,26 Z", 232), rect(44, 18, 4, 4, 5)]
    b += eyes(27, 41, 231) + nose_mouth("light", "smile")
    b += [rect(24, 33, 3, 1, 237), rect(37, 33, 3, 1, 237), rect(19, 30, 2, 3, 7)]
    return b


def portrait2():
    """An old sea captain looking for sailors: white curls, a peaked cap and an anchor pin."""
    b = back_seat() + body(37, 36)
    b += [rect(24, 44, 16, 4, 1)]
    for x in range(10, 56, 6):
        b.append(rect(x, 52, 3, 3, 3))
    b += head("light", 13)
    b += [ell(19, 30, 4, 6, 21), ell(45, 30, 4, 6, 21), ell(21, 22, 4, 4, 22), ell(43, 22, 4, 4, 22)]
    b += [path("M16,18 Q32,4 48,18 L48,20 L16,20 Z", 2), path("M17,18 Q32,6 47,18 Z", 23),
          rect(16, 17, 32, 4, 37), rect(15, 21, 34, 3, 2), rect(16, 21, 32, 2, 13), rect(29, 11, 6, 5, 3)]
    b += eyes(28, 39, 21) + nose_mouth("light", "smile")
    b += [rect(22, 33, 4, 2, 238), rect(38, 33, 4, 2, 238), stroke("M24,26 L28,26 M36,26 L40,26", 217)]
    b += [rect(30, 56, 4, 2, 7), rect(31, 54, 2, 6, 7)]
    return b


def portrait3():
    """A bearded man in a baseball cap and a hooded top."""
    b = back_seat() + body(195, 194)
    b += [path("M16,46 Q32,56 48,46 L46,44 Q32,52 18,44 Z", 193), rect(26, 50, 1, 8, 19), rect(37, 50, 1, 8, 19)]
    b += head("tan", 13)
    b += [path("M19,30 Q19,46 32,46 Q45,46 45,30 L42,34 Q32,38 22,34 Z", 217)]
    b += [path("M18,22 Q18,9 32,9 Q46,9 46,22 Z", 5), rect(18, 20, 28, 3, 125), path("M30,22 L54,22 L52,25 L30,25 Z", 126),
          rect(31, 12, 3, 3, 1)]
    b += eyes(27, 2, 217) + [rect(28, 38, 8, 2, 216), rect(30, 32, 4, 1, 218)]
    return b


def portrait4():
    """The action hero: red bandana, a scar, a grin and a tank top over big shoulders."""
    b = back_seat()
    b += [path("M0,64 Q2,44 20,42 L44,42 Q62,44 64,64 Z", 2), path("M1,64 Q3,45 20,43 L44,43 Q61,45 63,64 Z", 221),
          path("M14,64 L18,46 L24,46 L22,64 Z", 183), path("M50,64 L46,46 L40,46 L42,64 Z", 183),
          path("M22,64 L24,50 Q32,56 40,50 L42,64 Z", 184), path("M44,44 Q60,46 62,64 L54,64 Z", 220)]
    b += head("tan", 14)
    b += [path("M18,24 Q18,10 32,10 Q46,10 46,24 L46,20 Q32,14 18,20 Z", 217), rect(17, 17, 30, 5, 5), rect(17, 20, 30, 1, 125),
          path("M46,18 L54,14 L52,20 L56,24 L46,21 Z", 5)]
    b += eyes(27, 2, 216, lids=True) + nose_mouth("tan", "grin")
    b += [stroke("M40,24 L43,33", 236, 1), rect(20, 36, 24, 1, 220), rect(22, 40, 20, 2, 220)]
    return b


def portrait5():
    """A grandmother with grey curls, cat-eye glasses and a string of pearls."""
    b = back_seat() + body(87, 86)
    for x in range(20, 46, 4):
        b.append(ell(x, 48 + abs(x - 32) // 4 - 2, 1.5, 1.5, 23))
    b += head("warm", 12)
    for (x, y) in ((20, 18), (25, 13), (32, 11), (39, 13), (44, 18), (19, 25), (45, 25), (28, 12), (36, 12)):
        b += [ell(x, y, 5, 5, 19), ell(x - 1, y - 1, 2.5, 2.5, 21)]
    b += eyes(28, 2)
    b += [stroke("M23,27 L30,27 L30,31 L24,31 Z M34,27 L41,27 L40,31 L34,31 Z", 6, 1), stroke("M30,28 L34,28", 6, 1),
          stroke("M22,26 L23,27 M42,26 L41,27", 6, 1)]
    b += nose_mouth("warm", "smile") + [rect(25, 34, 3, 1, 237), rect(36, 34, 3, 1, 237)]
    return b


def portrait6():
    """A student with a big cloud of curly hair and headphones round his neck."""
    b = back_seat() + body(8, 4)
    b += [path("M18,46 Q32,58 46,46", 2), rect(16, 44, 6, 6, 13), rect(42, 44, 6, 6, 13)]
    b += [ell(32, 18, 20, 14, 216)]
    for (x, y) in ((16, 16), (22, 8), (32, 5), (42, 8), (48, 16), (14, 24), (50, 24)):
        b += [ell(x, y, 6, 6, 216), ell(x - 1, y - 1, 2, 2, 218)]
    b += head("deep", 12)
    b += [path("M20,22 Q32,12 44,22 Q42,16 32,15 Q22,16 20,22 Z", 216)]
    b += eyes(27, 2, 216) + nose_mouth("deep", "grin")
    b += [stroke("M16,44 Q16,36 20,34 M48,44 Q48,36 44,34", 13, 2)]
    return b


def portrait7():
    """The android: a brushed-metal head, a glowing visor and an antenna."""
    b = back_seat() + body(28, 27)
    b += [rect(26, 38, 12, 8, 17), rect(26, 40, 12, 1, 15), rect(26, 43, 12, 1, 15), rect(29, 50, 6, 4, 55)]
    b += [rect(31, 2, 2, 8, 16), ell(32, 3, 2.5, 2.5, 5)]
    b += [path("M18,12 L46,12 L48,40 L16,40 Z", 2), path("M19,13 L45,13 L47,39 L17,39 Z", 19),
          path("M19,13 L24,13 L22,39 L17,39 Z", 21), path("M41,13 L45,13 L47,39 L43,39 Z", 17),
          rect(14, 22, 4, 10, 16), rect(46, 22, 4, 10, 16)]
    b += [rect(19, 22, 26, 7, 2), rect(20, 23, 24, 5, 53), rect(21, 24, 8, 3, 57), rect(35, 24, 8, 3, 57),
          rect(24, 25, 2, 1, 1), rect(38, 25, 2, 1, 1)]
    b += [rect(24, 33, 16, 3, 2)]
    for x in range(25, 40, 3):
        b.append(rect(x, 34, 2, 1, 55))
    b += [rect(21, 15, 2, 2, 15), rect(41, 15, 2, 2, 15), rect(21, 36, 2, 2, 15), rect(41, 36, 2, 2, 15)]
    return b


def portrait8():
    """A businessman with greying temples, glasses, a suit and a red tie."""
    b = back_seat() + body(13, 12, 22)
    b += [path("M30,46 L34,46 L35,58 L32,62 L29,58 Z", 125), rect(30, 46, 4, 3, 5)]
    b += head("warm", 13)
    b += [path("M19,24 Q19,10 32,10 Q45,10 45,24 Q44,15 32,15 Q20,15 19,24 Z", 14), rect(19, 22, 3, 6, 18), rect(42, 22, 3, 6, 18)]
    b += eyes(27, 2, 14)
    b += [stroke("M23,25 L30,25 L30,31 L23,31 Z M34,25 L41,25 L41,31 L34,31 Z M30,27 L34,27", 12, 1)]
    b += nose_mouth("warm", "flat")
    return b


def portrait9():
    """The polite passenger: a bowler hat, round spectacles, a grey moustache and a bow tie."""
    b = back_seat() + body(168 + 4, 168 + 3, 23)
    b += [path("M24,46 L32,49 L24,52 Z M40,46 L32,49 L40,52 Z", 127), rect(31, 48, 2, 2, 125)]
    b += head("light", 12)
    b += [rect(20, 18, 24, 3, 2), ell(32, 14, 11, 9, 2), ell(32, 14, 10, 8, 13), rect(22, 15, 20, 2, 15), rect(15, 19, 34, 3, 2)]
    b += eyes(27, 2, 17)
    b += ['<circle cx="27" cy="28" r="3.5" fill="none" stroke="%s" stroke-width="1"/>' % c(3),
          '<circle cx="37" cy="28" r="3.5" fill="none" stroke="%s" stroke-width="1"/>' % c(3), stroke("M30,28 L34,28", 3)]
    b += nose_mouth("light", "smile") + [path("M25,36 Q32,32 39,36 L37,37 Q32,35 27,37 Z", 19)]
    return b


def portrait10():
    """The parcel: a taped cardboard box with a fragile label, on the back seat."""
    b = back_seat()
    b += [path("M8,24 L40,16 L58,24 L26,32 Z", 2), path("M9,24 L40,17 L56,24 L26,31 Z", 223),
          path("M8,24 L26,32 L26,60 L8,52 Z", 2), path("M9,25 L25,32 L25,59 L9,52 Z", 221),
          path("M26,32 L58,24 L58,52 L26,60 Z", 2), path("M27,32 L57,25 L57,51 L27,59 Z", 219)]
    b += [path("M22,21 L50,27 L46,28 L18,22 Z", 209), path("M17,28 L21,30 L21,46 L17,44 Z", 208)]
    # A fragile label with a red wine glass on it.
    b += [path("M31,38 L53,33 L53,45 L31,50 Z", 1), path("M37,38 L45,36 Q45,42 41,43 Q37,44 37,38 Z", 5),
          rect(40, 43, 2, 3, 5), rect(38, 46, 6, 1, 5), stroke("M47,37 L51,36 M47,40 L51,39 M47,43 L51,42", 5)]
    b += [path("M40,50 L43,49 L43,53 L46,52 L41.5,57 L37,54 L40,53 Z", 2)]
    return b


def main():
    for number, draw in enumerate((portrait1, portrait2, portrait3, portrait4, portrait5, portrait6, portrait7,
                                   portrait8, portrait9, portrait10), start=1):
        write("portrait%d.svg" % number, 64, 64, draw(), NOTE)


if __name__ == "__main__":
    main()
