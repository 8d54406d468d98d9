"""Writes the eight vehicle textures (art/vehicles/vehicleN.png, 256 x 42).

Sixteen slots of 16 texels: the rear (slots 0-3), the side from the rear bumper to the front one
(slots 4-11), the front (slots 12-15). Everything above the roof line and under the body between
the wheels is colour 0, so buildings and the road show there. Types 7 and 8 are drawn on tall
cells, so their pictures fill the full height; 1 is the cab's own taxi, 2-6 everyday cars.
"""
import os
from artlib import ART, Canvas, write_png

W, H = 256, 42
GREY, SLATE, BLUE, RED, GREEN, PLUM, INDIGO, OCHRE, BROWN = 12, 24, 36, 120, 180, 96, 48, 144, 132
GLASS = [37, 38, 39, 44]
TYRE, RIM = 2, 18


def shade_of(body, k):
    """Body colour shade k: 0 dark .. 11 light, from the car's colour list."""
    return body[max(0, min(len(body) - 1, k))]


def ramp_list(base):
    return [base + i for i in range(12)]


YELLOW = [145, 146, 147, 148, 149, 150, 3, 3, 7, 7, 155, 155]
WHITE = [13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 1]


class Car:
    def __init__(self, body, roof_top, cabin, glass_top, belt, wheel_u, glass_from=0, tall=False):
        self.body = body            # list of 12 shades
        self.roof_top = roof_top    # top row of the roof
        self.cabin = cabin          # (rear u, roof start, roof end, front u) of the glasshouse, side coords 0-127
        self.glass_top = glass_top  # first glass row
        self.belt = belt            # beltline row (bottom of the windows)
        self.wheel_u = wheel_u      # wheel centres along the side
        self.glass_from = glass_from  # side glass only ahead of this u (a van's panel body)
        self.tall = tall


def wheel(c, cx, cy, r):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r + r:
                col = TYRE
                if d2 <= (r - 3) ** 2:
                    col = RIM if d2 > 2 else 15
                    if d2 <= (r - 3) ** 2 and (x - cx) * (y - cy) > 0 and d2 > 4:
                        col = 20
                c.set(x, y, col)


def side(c, car, x0):
    """The side view at sheet columns x0..x0+127, rear on the left."""
    rear, roof_a, roof_b, front = car.cabin
    bottom = 35
    for u in range(128):
        # roof line over the cabin, sloped glass towards the ends
        if u < rear or u > front:
            top = car.belt - 1
        elif u < roof_a:
            top = car.roof_top + (roof_a - u) * (car.belt - 1 - car.roof_top) // max(1, roof_a - rear)
        elif u > roof_b:
            top = car.roof_top + (u - roof_b) * (car.belt - 1 - car.roof_top) // max(1, front - roof_b)
        else:
            top = car.roof_top
        # rounded bumpers
        if u < 2 or u > 125:
            top = max(top, car.belt + 2)
        for y in range(top, bottom + 1):
            if y < car.belt and y > top and y >= car.glass_top and max(rear + 2, car.glass_from) < u < front - 2:
                pillar = u in (roof_a - 1, roof_a, (roof_a + roof_b) // 2, (roof_a + roof_b) // 2 + 1, roof_b, roof_b + 1)
                if pillar:
                    col = shade_of(car.body, 3)
                else:
                    col = GLASS[1] if (u + y) % 13 else GLASS[3]
            elif y == top:
                col = shade_of(car.body, 10)
            elif y < car.belt:
                col = shade_of(car.body, 7)
            else:
                k = 9 if y < car.belt + 2 else (8 if y < car.belt + 7 else (6 if y < bottom - 3 else 4))
                col = shade_of(car.body, k)
            if y == bottom:
                col = 2
            c.set(x0 + u, y, col)
    # door seams, handles, crease
    mid = (rear + front) // 2
    for u in (roof_a - 1, mid + 1, roof_b + 2):
        for y in range(car.belt, bottom - 3):
            c.set(x0 + u, y, shade_of(car.body, 3))
    for u in (mid - 6, roof_b - 4):
        c.box(x0 + u, car.belt + 3, x0 + u + 3, car.belt + 3, shade_of(car.body, 2))
    for u in range(2, 126):
        c.set(x0 + u, car.belt + 8, shade_of(car.body, 5))
    # a chrome strip along the doors and the wing mirror at the foot of the windscreen
    for u in range(6, 122):
        c.set(x0 + u, car.belt + 1, 20)
    if not car.tall:
        c.box(x0 + front - 6, car.belt - 3, x0 + front - 3, car.belt - 1, shade_of(car.body, 4))
        c.set(x0 + front - 6, car.belt - 3, shade_of(car.body, 9))
    # lamps at the ends
    c.box(x0 + 0, car.belt + 2, x0 + 2, car.belt + 5, 9)
    c.box(x0 + 125, car.belt + 2, x0 + 127, car.belt + 5, 155)
    for cu in car.wheel_u:
        # wheel arch
        for y in range(27, bottom + 1):
            for x in range(cu - 9, cu + 10):
                if (x - cu) ** 2 + (y - 35) ** 2 <= 66:
                    c.set(x0 + x, y, 2)
        wheel(c, x0 + cu, 35, 6)


def end_view(c, car, x0, front):
    """The rear (front=False) or the front of the car at sheet columns x0..x0+63."""
    top = car.roof_top
    belt = car.belt
    bottom = 35
    for u in range(64):
        d = abs(u - 31.5)
        for y in range(top, bottom + 1):
            # the glasshouse narrows towards the roof
            half = 22 + (y - top) * 6 // max(1, belt - top) if y < belt else 30
            if d > half + 0.5:
                continue
            if y < belt and y > top and y >= car.glass_top and d < half - 2:
                col = GLASS[0] if front else GLASS[1]
                if (u + y) % 11 == 0:
                    col = GLASS[3]
            elif y == top:
                col = shade_of(car.body, 10)
            elif y < belt:
                col = shade_of(car.body, 6)
            else:
                col = shade_of(car.body, 8 if y < belt + 3 else 6)
            if y == bottom:
                col = 2
            c.set(x0 + u, y, col)
    lamp = 155 if front else 9
    c.box(x0 + 3, belt + 3, x0 + 12, belt + 7, lamp)
    c.box(x0 + 51, belt + 3, x0 + 60, belt + 7, lamp)
    if front:
        c.box(x0 + 16, belt + 3, x0 + 47, belt + 8, 13)
        for u in range(17, 47, 3):
            c.vline(x0 + u, belt + 4, belt + 7, 16)
        c.set(x0 + 5, belt + 4, 1)
        c.set(x0 + 53, belt + 4, 1)
    else:
        c.box(x0 + 4, belt + 4, x0 + 11, belt + 5, 5)
        c.box(x0 + 52, belt + 4, x0 + 59, belt + 5, 5)
        c.box(x0 + 24, belt + 4, x0 + 39, belt + 9, 1)
        c.hline(x0 + 26, x0 + 37, belt + 6, 13)
        c.hline(x0 + 26, x0 + 37, belt + 8, 13)
    # bumper
    c.box(x0 + 1, bottom - 4, x0 + 62, bottom - 2, 15)
    c.hline(x0 + 1, x0 + 62, bottom - 4, 18)
    # tyres under the body, the road between them
    for tx in (4, 50):
        c.box(x0 + tx, bottom, x0 + tx + 9, 41, TYRE)
        c.hline(x0 + tx, x0 + tx + 9, bottom, 13)


def car_texture(car, extras=None):
    c = Canvas(W, H)
    end_view(c, car, 0, False)
    side(c, car, 64)
    end_view(c, car, 192, True)
    if extras:
        extras(c, car)
    return c


def taxi_extras(c, car):
    # chequered band along the side and a roof sign on every face
    for u in range(4, 124):
        for y in (car.belt + 9, car.belt + 10):
            if ((u // 2) + y) % 2:
                c.set(64 + u, y, 2)
            else:
                c.set(64 + u, y, 1)
    for x0, w in ((64 + 50, 24), (20, 24), (212, 24)):
        c.box(x0, car.roof_top - 4, x0 + w - 1, car.roof_top - 1, 2)
        c.box(x0 + 1, car.roof_top - 3, x0 + w - 2, car.roof_top - 2, 155)
    for x0 in (0, 192):
        for u in range(6, 58):
            c.set(x0 + u, car.belt + 1, 2 if (u // 2) % 2 else 1)


def van_extras(c, car):
    for u in range(4, 124):
        c.set(64 + u, car.belt + 5, 42)
        c.set(64 + u, car.belt + 6, 42)
        c.set(64 + u, car.belt + 7, 5)


def truck_texture():
    """A box truck: a blue cab at the front, a tall cargo box with a company stripe behind."""
    c = Canvas(W, H)
    box = WHITE
    cab = ramp_list(BLUE)
    bottom = 35
    # rear: the box's doors
    for u in range(1, 63):
        for y in range(1, bottom + 1):
            col = box[9] if y > 1 else box[11]
            if u in (31, 32):
                col = box[5]
            if y == bottom:
                col = 2
            c.set(u, y, col)
    for u in (14, 49):
        c.box(u, 4, u + 1, bottom - 3, box[6])
    c.box(3, 28, 10, 30, 9)
    c.box(53, 28, 60, 30, 9)
    c.box(1, 31, 62, 33, 13)
    for tx in (4, 50):
        c.box(tx, bottom, tx + 9, 41, TYRE)
    # side: box from the rear to u 92, cab beyond
    for u in range(128):
        if u < 92:
            top = 1
        elif u < 98:
            top = 41
        else:
            top = 12 if u < 120 else 12 + (u - 120)
        for y in range(top, bottom + 1):
            if u < 92:
                col = box[9] if y > 1 else box[11]
                if 14 <= y <= 18:
                    col = 42 if y < 17 else 5
            else:
                col = cab[6] if y > 20 else cab[8]
                if 14 <= y <= 22 and 104 < u < 122:
                    col = GLASS[1]
            if y == bottom:
                col = 2
            c.set(64 + u, y, col)
    for u in range(92, 98):
        c.box(64 + u, 26, 64 + u, bottom, 13)
    for cu in (20, 76, 112):
        for y in range(27, bottom + 1):
            for x in range(cu - 9, cu + 10):
                if (x - cu) ** 2 + (y - 35) ** 2 <= 66:
                    c.set(64 + x, y, 2)
        wheel(c, 64 + cu, 35, 6)
    # front: the cab under the box's overhang
    for u in range(64):
        for y in range(1, 11):
            c.set(192 + u, y, box[9] if y > 1 else box[11])
        for y in range(11, bottom + 1):
            if 3 <= u <= 60:
                col = cab[7]
                if 13 <= y <= 21 and 6 <= u <= 57:
                    col = GLASS[0] if (u + y) % 9 else GLASS[3]
                if y == bottom:
                    col = 2
                c.set(192 + u, y, col)
    c.box(192 + 18, 24, 192 + 45, 29, 13)
    c.box(192 + 5, 25, 192 + 13, 28, 155)
    c.box(192 + 50, 25, 192 + 58, 28, 155)
    c.box(192 + 3, 31, 192 + 60, 33, 15)
    for tx in (6, 48):
        c.box(192 + tx, bottom, 192 + tx + 9, 41, TYRE)
    return c


def main():
    cars = [
        car_texture(Car(YELLOW, 8, (36, 44, 80, 90), 10, 18, (20, 106)), taxi_extras),
        car_texture(Car(ramp_list(RED), 6, (34, 44, 78, 90), 8, 18, (20, 106))),
        car_texture(Car(ramp_list(BLUE), 6, (8, 22, 70, 84), 8, 18, (20, 106))),
        car_texture(Car(WHITE, 6, (30, 42, 80, 92), 8, 18, (20, 106))),
        car_texture(Car(ramp_list(GREEN), 7, (18, 30, 74, 86), 9, 19, (20, 104))),
        car_texture(Car(ramp_list(PLUM), 10, (38, 52, 76, 92), 12, 19, (22, 106))),
        car_texture(Car(WHITE, 2, (4, 6, 92, 106), 5, 17, (20, 104), glass_from=84, tall=True), van_extras),
        truck_texture(),
    ]
    for k, c in enumerate(cars, start=1):
        write_png(os.path.join(ART, "vehicles", f"vehicle{k}.png"), W, H, c.px)


if __name__ == "__main__":
    main()
