"""Gallery class 8: sea life. Swimmers face left (-x), side on to the player."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


@model
def fish():
    g = Grid(26, 18, 10)
    g.ball(11, 9, 5, 8.5, 6.5, 4, c='orange')
    g.fill(lambda x, y, z: abs(y + .5 - 9) <= (x - 17) * 0.9 + 1, 'orange', (18, 2, 4, 25, 16, 5))   # tail
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'orange' and x in (8, 9, 14, 15), 'white')
    g.box(9, 15, 5, 13, 16, 5, 'darkorange'); g.box(10, 1, 5, 12, 2, 5, 'darkorange')
    for z in (1, 8):
        g.set(5, 11, z, 'black'); g.set(5, 12, z, 'white')
    g.box(3, 8, 4, 3, 8, 5, 'darkred')
    return g


@model
def octopus():
    g = Grid(24, 20, 24)
    g.ball(12, 13, 12, 6.5, 6.5, 6, c='purple')
    for i in range(8):
        a = 2 * math.pi * i / 8
        for s in range(9):
            r = 3 + s * 0.95
            x, z = 12 + r * math.cos(a), 12 + r * math.sin(a)
            y = 6 - s * 0.5 + (s > 6) * (s - 6) * 1.2
            g.ball(x, y, z, 1.6 - s * 0.1, c='purple')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'purple' and y < 5 and (x + z) % 3 == 0, 'lavender')
    g.box(8, 13, 5, 9, 15, 6, 'white'); g.box(15, 13, 5, 16, 15, 6, 'white')
    g.front(9, 14, 'black'); g.front(15, 14, 'black')
    return g


@model
def crab():
    g = Grid(28, 14, 14)
    g.ball(14, 5, 7, 7, 3.5, 5, c='red')
    for side in (-1, 1):
        for k in range(3):
            g.line((14 + side * 6, 4, 5 + k * 2.5), (14 + side * 10, 0, 4 + k * 3), 'darkred')
        g.line((14 + side * 6, 5, 3), (14 + side * 9, 8, 1), 'red', r=0.8)
        g.ball(14 + side * 10.5, 9.5, 1.5, 2.6, 2.2, 1.5, c='red')
        g.box(14 + side * 10 - 1, 11, 0, 14 + side * 10, 12, 1, None)
        g.box(14 + side * 2 - (side < 0), 8, 4, 14 + side * 2 - (side < 0), 10, 4, 'red')
        g.set(14 + side * 2 - (side < 0), 11, 4, 'black')
    return g


@model
def turtle():
    g = Grid(24, 14, 26)
    g.ball(12, 3, 13, 8.5, 8, 9.5, c='darkgreen')
    g.fill(lambda x, y, z: y < 3, None, only='darkgreen')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'darkgreen' and (((x // 3) + (z // 3)) % 2 == 0), 'olive')
    g.box(3, 2, 4, 20, 2, 22, 'tan')
    g.ball(12, 5, 2.5, 3, 2.6, 3, c='lime')
    g.front(10, 6, 'black'); g.front(14, 6, 'black')
    for (x, z) in ((4, 7), (20, 7), (4, 19), (20, 19)):
        g.ball(x, 1.5, z, 2.2, 1.5, 2.2, c='lime')
    g.box(12, 1, 23, 12, 2, 24, 'lime')
    return g


@model
def whale():
    g = Grid(32, 20, 14)
    g.ball(14, 9, 7, 12, 8, 6.5, c='blue')
    g.fill(lambda x, y, z: y < 8 and g.get(x, y, z) == 'blue' and x < 22, 'sky', only='blue')
    g.line((24, 10, 7), (29, 14, 7), 'blue', r=1.6)
    g.box(27, 15, 3, 31, 16, 11, 'blue')                                                 # flukes
    g.ball(12, 4, 1.5, 3, 1.2, 1.5, c='blue'); g.ball(12, 4, 12.5, 3, 1.2, 1.5, c='blue')
    for z in (1, 12):
        g.set(6, 10, z, 'black'); g.set(6, 11, z, 'white')
    g.box(11, 17, 7, 11, 18, 7, 'sky'); g.set(10, 19, 7, 'sky'); g.set(12, 19, 7, 'sky')   # spout
    return g


@model
def jellyfish():
    g = Grid(18, 24, 18)
    g.ball(9, 15, 9, 8, 7, 8, c='pink')
    g.fill(lambda x, y, z: y < 15, None, only='pink')
    g.cyl(9, 9, 15, 15, 7.5, 'lightpink')
    g.ball(9, 17, 9, 4, 3, 4, c='magenta', only='pink') if False else None
    for i in range(8):
        a = 2 * math.pi * i / 8
        x, z = 9 + 5 * math.cos(a), 9 + 5 * math.sin(a)
        for y in range(3 + (i % 3), 15):
            dx = math.sin(y * 0.7 + i) * 0.8
            g.set(int(x + dx), y, int(z), 'lavender' if i % 2 else 'lightpink')
    g.front(6, 18, 'black'); g.front(11, 18, 'black')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'pink' and (x * 3 + z * 5 + y) % 9 == 0, 'white')
    return g


@model
def starfish():
    g = Grid(24, 6, 24)
    def arm(x, y, z):
        px, pz = x + .5 - 12, z + .5 - 12
        r = math.hypot(px, pz)
        a = math.atan2(pz, px) + math.pi / 2
        k = math.cos(5 * a / 1)
        w = 3.2 + 2.5 * k
        return r <= 11 * (0.45 + 0.55 * max(0, k)) and y <= 3 - r / 5
    g.fill(arm, 'orange')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'orange' and (x + z) % 3 == 0 and y >= 1, 'yellow')
    return g


@model
def seahorse():
    g = Grid(16, 28, 8)
    pts = [(9, 22), (10, 19), (9, 16), (7, 13), (7, 10), (8, 7), (10, 5), (11, 3), (9, 1), (7, 2)]
    rs = [3.2, 3.4, 3.6, 3.8, 3.6, 3.0, 2.4, 1.8, 1.3, 1.1]
    for (x, y), r in zip(pts, rs):
        g.ball(x, y, 4, r, r, 2.4, c='yellow')
    g.ball(8, 24, 4, 3.2, 2.8, 2.2, c='yellow')
    g.line((5, 24, 4), (1, 23, 4), 'yellow', r=1.2)                                     # snout
    g.box(10, 26, 4, 12, 27, 4, 'orange'); g.box(11, 23, 4, 13, 25, 4, 'orange')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'yellow' and y % 3 == 0 and x >= 9, 'orange')
    for y in range(12, 20, 2):
        g.box(12, y, 4, 13, y + 1, 4, 'gold')                                          # fin
    g.set(7, 25, 1, 'black'); g.set(7, 25, 6, 'black')
    return g


@model
def dolphin():
    g = Grid(30, 20, 10)
    for i in range(21):
        t = i / 20
        x = 4 + 22 * t
        y = 9 + 5 * math.sin(math.pi * t)
        r = 4.2 * math.sin(math.pi * (0.12 + 0.8 * t)) + 0.5
        g.ball(x, y, 5, r, r, r * 0.8, c='sky')
    g.line((4, 9, 5), (1, 8, 5), 'sky', r=1)                                            # beak
    g.box(25, 12, 2, 29, 13, 8, 'sky')                                                    # tail
    g.fill(lambda x, y, z: z in (2, 8) and x > 27, None, (25, 12, 0, 29, 13, 9))
    g.line((14, 17, 5), (17, 19, 5), 'blue', r=0.9)                                       # fin
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'sky' and y < 8, 'white')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'sky' and y > 13, 'blue')
    g.set(6, 11, 1, 'black'); g.set(6, 11, 8, 'black')
    return g
