"""Gallery class 9: fantasy and space (and the locked phoenix)."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


@model
def dragon():
    g = Grid(28, 24, 24)
    g.ball(14, 8, 14, 6, 5, 7, c='green')
    g.ball(14, 7, 12, 4, 3.6, 5, c='lime', only='green')
    for (x, z) in ((10, 10), (18, 10), (10, 18), (18, 18)):
        g.cyl(x, z, 0, 4, 1.7, 'green')
    g.line((14, 11, 9), (14, 16, 5), 'green', r=2)                                         # neck
    g.ball(14, 17.5, 4, 3.5, 3, 4, c='green')                                               # head
    g.box(12, 15, 0, 16, 17, 1, 'green'); g.set(12, 16, 0, 'black'); g.set(16, 16, 0, 'black')
    g.front(12, 18, 'yellow'); g.front(16, 18, 'yellow')
    g.box(12, 20, 5, 12, 22, 5, 'cream'); g.box(16, 20, 5, 16, 22, 5, 'cream')               # horns
    g.line((14, 8, 20), (14, 4, 23), 'green', r=1.5)                                        # tail
    g.box(13, 4, 23, 15, 6, 23, 'orange')
    for side in (-1, 1):                                                                    # wings
        g.fill(lambda x, y, z: (abs(x + .5 - 14) - 5) >= (y - 12) * 0.2 and abs(x + .5 - 14) <= 5 + (y - 10) * 1.1,
               'orange', (14 + (5 if side > 0 else -13), 10, 15, 14 + (13 if side > 0 else -5), 20, 15))
    for z in range(10, 20, 3):
        g.set(14, 14 - (z - 10) // 3, z, 'orange')
    return g


@model
def unicorn():
    g = Grid(20, 26, 26)
    for lx in (7, 13):
        for lz in (10, 20):
            g.cyl(lx, lz, 0, 7, 1.5, 'white')
            g.cyl(lx, lz, 0, 0, 1.5, 'gold')
    g.ball(10, 10, 15, 5, 4, 8, c='white')
    g.line((10, 12, 9), (10, 17, 6), 'white', r=2.4)
    g.ball(10, 18.5, 4, 3.2, 3, 4, c='white')
    g.ball(10, 17, 1, 2.4, 2, 1.6, c='lightpink')
    g.line((10, 21, 3), (10, 25, 1), 'gold', r=0.6)                                         # horn
    g.box(8, 21, 5, 8, 22, 5, 'white'); g.box(12, 21, 5, 12, 22, 5, 'white')
    mane = ('pink', 'lavender', 'sky', 'mint', 'yellow')
    for i in range(8):
        g.ball(10, 21 - i * 1.2, 6 + i * 0.9, 1.6, c=mane[i % 5])
    for i in range(6):
        g.ball(10, 12 - i * 1.3, 23 + i * 0.4, 1.5, c=mane[i % 5])
    g.front(8, 19, 'purple'); g.front(12, 19, 'purple')
    return g


@model
def rocket():
    g = Grid(18, 32, 18)
    g.cyl(9, 9, 4, 22, 4.5, 'white')
    g.cyl(9, 9, 23, 29, 4.5, 'red', r1=0.6)
    g.cyl(9, 9, 2, 3, 3, 'darkgrey', r1=4)
    g.cyl(9, 9, 0, 1, 2.5, 'orange'); g.set(9, 0, 9, 'yellow')
    for (x0, z0, x1, z1) in ((1, 8, 4, 9), (14, 8, 17, 9), (8, 1, 9, 4), (8, 14, 9, 17)):
        g.box(x0, 4, z0, x1, 9, z1, 'red')
    g.fill(lambda x, y, z: y > 9 - abs(x + .5 - 9) * 0 and y > 4 + max(abs(x + .5 - 9), abs(z + .5 - 9)) - 4, None,
           (0, 5, 0, 17, 9, 17), only='red')
    g.cyl(9, 0, 15, 18, 2.2, 'sky', axis='z') if False else None
    g.cyl(9, 16.5, 4, 4, 2.4, 'navy', axis='z')
    g.cyl(9, 16.5, 4, 4, 1.6, 'sky', axis='z')
    g.fill(lambda x, y, z: True, None, (0, 14, 5, 17, 19, 5))
    g.cyl(9, 16.5, 4, 4, 2.4, 'navy', axis='z')
    g.cyl(9, 16.5, 4, 4, 1.6, 'sky', axis='z')
    g.recolor(lambda x, y, z: y == 12 and g.get(x, y, z) == 'white', 'red')
    return g


@model
def ufo():
    g = Grid(26, 16, 26)
    g.ball(13, 5, 13, 12, 3, 12, c='silver')
    g.ball(13, 8, 13, 6, 5.5, 6, c='glass')
    g.fill(lambda x, y, z: y < 7, None, only='glass')
    g.ball(13, 9, 13, 2.5, c='lime'); g.front(12, 10, 'black'); g.front(14, 10, 'black')
    for i in range(10):
        a = 2 * math.pi * i / 10
        g.set(int(13 + 11.5 * math.cos(a)), 5, int(13 + 11.5 * math.sin(a)), ('yellow', 'red', 'lime')[i % 3])
    g.cyl(13, 13, 1, 2, 4, 'darkgrey')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'silver' and y == 4, 'grey')
    return g


@model
def ghost():
    g = Grid(18, 22, 14)
    g.ball(9, 13, 7, 7, 7, 6, c='white')
    g.cyl(9, 7, 2, 13, 7, 'white', rz=0.85)
    for x in range(2, 17):
        if (x // 3) % 2 == 0:
            g.box(x, 2, 0, x, 3, 13, None)
    g.fill(lambda x, y, z: y < 2, None)
    g.box(5, 13, 0, 7, 16, 1, 'black'); g.box(11, 13, 0, 13, 16, 1, 'black')
    g.box(6, 15, 0, 6, 15, 0, 'white'); g.box(12, 15, 0, 12, 15, 0, 'white')
    g.ball(9, 10, 1, 1.6, 2, 1.2, c='black')
    g.front(4, 12, 'pink'); g.front(14, 12, 'pink')
    g.ball(1, 11, 7, 1.5, 2.5, 1.5, c='white'); g.ball(17, 11, 7, 1.5, 2.5, 1.5, c='white')
    return g


@model
def crystal_cluster():
    g = Grid(22, 24, 20)
    g.ball(11, 0, 10, 10, 3, 9, c='stone')
    def spike(cx, cz, h, r, c, lean=0):
        g.cyl(cx, cz, 1, h, r, c, r1=0.6)
    spike(11, 10, 22, 3.5, 'lavender')
    spike(6, 8, 14, 2.5, 'purple'); spike(16, 9, 16, 2.8, 'magenta')
    spike(9, 15, 11, 2.2, 'sky'); spike(15, 14, 10, 2, 'lavender'); spike(4, 13, 8, 1.8, 'magenta')
    g.recolor(lambda x, y, z: g.get(x, y, z) in ('lavender', 'sky') and (x + y) % 5 == 0, 'white')
    return g


@model
def treasure_chest():
    g = Grid(22, 18, 16)
    g.box(2, 0, 2, 19, 8, 13, 'brown')
    g.cyl(11, 8, 2, 19, 6, 'brown', axis='x')
    g.fill(lambda x, y, z: y < 9, None, (2, 0, 0, 19, 8, 15), only='brown') if False else None
    g.fill(lambda x, y, z: y < 9 and not (2 <= z <= 13), None)
    g.recolor(lambda x, y, z: x in (2, 3, 10, 11, 18, 19), 'gold')
    g.box(9, 5, 1, 12, 9, 1, 'gold'); g.set(10, 6, 0, 'black'); g.set(11, 6, 0, 'black')
    g.recolor(lambda x, y, z: y == 8 and g.get(x, y, z) == 'brown', 'darkbrown')
    for (x, z) in ((6, 8), (9, 11), (14, 7), (16, 10), (12, 9)):
        top = max((y for y in range(18) if g.get(x, y, z)), default=0)
        g.set(x, top + 1, z, 'yellow')
    g.ball(7, 14.5, 8, 1.3, c='red'); g.ball(15, 14.5, 6, 1.3, c='sky')
    return g


@model
def ringed_planet():
    g = Grid(30, 22, 30)
    g.ball(15, 11, 15, 8.5, c='orange')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'orange' and y in (8, 9, 14), 'tan')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'orange' and y in (11, 12), 'darkorange')
    def ring(x, y, z):
        px, py, pz = x + .5 - 15, y + .5 - 11, z + .5 - 15
        d = py - 0.35 * px
        r = math.hypot(px, pz)
        return abs(d) < 0.8 and 10 < r < 14.5
    g.fill(ring, 'lavender')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'lavender' and math.hypot(x + .5 - 15, z + .5 - 15) > 12.5, 'purple')
    return g


@model
def magic_lamp():
    g = Grid(28, 16, 14)
    g.ball(13, 5, 7, 7, 4, 5.5, c='gold')
    g.cyl(13, 7, 0, 1, 3.5, 'darkorange')
    g.cyl(13, 7, 9, 10, 3, 'gold'); g.ball(13, 11.5, 7, 1.8, c='darkorange')
    g.line((19, 6, 7), (26, 9, 7), 'gold', r=1.2)
    g.torus(5, 7, 7, 2.6, 0.8, 'gold', axis='z')
    g.fill(lambda x, y, z: x > 5, None, (5, 3, 5, 7, 10, 9), only='gold')
    g.ball(26, 11.5, 7, 1.4, c='lavender'); g.ball(24.5, 13.5, 7, 1.2, c='lavender'); g.ball(26, 15, 7, 1, c='lavender')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'gold' and y == 5 and (x % 3 == 0), 'red')
    return g


@model
def phoenix():
    g = Grid(30, 28, 14)
    g.ball(15, 12, 7, 4, 5, 3.5, c='red')
    g.ball(15, 18.5, 6, 2.6, c='red')
    g.box(15, 18, 2, 15, 18, 3, 'gold'); g.set(15, 17, 2, 'gold')
    g.set(14, 19, 3, 'black'); g.set(16, 19, 3, 'black')
    for side in (-1, 1):
        for i in range(12):
            t = i / 11
            x = 15 + side * (3 + 12 * t)
            y = 13 + 8 * math.sin(math.pi * t * 0.9) - 2 * t
            g.ball(x, y, 7, 2.4 - t, 3 - t * 1.5, 1.2, c=('orange', 'red', 'yellow')[i % 3])
    for i, c in enumerate(('orange', 'yellow', 'red', 'orange', 'yellow')):
        g.line((15, 8, 7), (11 + i * 2, 0, 8), c)
    for i in range(3):
        g.box(14 + i, 21, 6, 14 + i, 23 + (i == 1) * 2, 6, 'yellow')
    return g
