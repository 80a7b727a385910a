"""Gallery class 5: plants (and the locked christmas tree)."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


def pot(g, cx, cz, h, r, c='roof'):
    g.cyl(cx, cz, 0, h, r * 0.8, c, r1=r)
    g.cyl(cx, cz, h, h, r + 0.6, c)
    g.cyl(cx, cz, h, h, r - 0.6, 'darkbrown')


@model
def tulip():
    g = Grid(14, 26, 14)
    pot(g, 7, 7, 6, 4.5)
    g.box(7, 7, 7, 7, 18, 7, 'green')
    g.ball(4.5, 11, 7, 1.2, 4, 2.2, c='green'); g.ball(9.5, 13, 7, 1.2, 4, 2.2, c='green')
    g.ball(7, 21, 7, 3.5, 4, 3.5, c='red')
    g.fill(lambda x, y, z: y >= 23 and (x + z) % 3 != 0, None, only='red')
    g.cyl(7, 7, 19, 24, 1.2, 'darkred', only='red')
    return g


@model
def sunflower():
    g = Grid(20, 30, 10)
    g.box(10, 0, 5, 10, 20, 5, 'green')
    g.ball(6, 9, 5, 3, 1.5, 1.2, c='green'); g.ball(14, 13, 5, 3, 1.5, 1.2, c='green')
    g.cyl(10.5, 22.5, 3, 4, 8.5, 'yellow', axis='z')
    g.cyl(10.5, 22.5, 2, 4, 4.5, 'brown', axis='z')
    for i in range(12):
        a = 2 * math.pi * i / 12
        if i % 2:
            g.set(int(10.5 + 8 * math.cos(a)), int(22.5 + 8 * math.sin(a)), 4, None)
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'brown' and (x + y) % 2 == 0, 'darkbrown')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'yellow' and math.hypot(x + .5 - 10.5, y + .5 - 22.5) > 6.5, 'gold')
    return g


@model
def cactus():
    g = Grid(18, 26, 12)
    pot(g, 9, 6, 4, 4.5, 'orange')
    g.cyl(9, 6, 5, 22, 2.8, 'green')
    g.ball(9, 22, 6, 2.8, c='green')
    g.cyl(3.5, 6, 10, 16, 1.8, 'green'); g.ball(3.5, 16, 6, 1.8, c='green')
    g.box(4, 10, 5, 7, 11, 7, 'green')
    g.cyl(14.5, 6, 13, 19, 1.8, 'green'); g.ball(14.5, 19, 6, 1.8, c='green')
    g.box(11, 13, 5, 14, 14, 7, 'green')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'green' and (y % 3 == 0) and (x + z) % 2 == 0, 'lime')
    g.ball(9, 24.5, 6, 1.5, c='pink')
    return g


@model
def palm_tree():
    g = Grid(26, 28, 26)
    g.ball(13, -1, 13, 7, 2.5, 7, c='sand')
    for i in range(18):
        t = i / 17
        g.cyl(13 + 2.5 * t * t, 13, 1 + i, 1 + i, 1.7, 'brown' if i % 2 else 'tan')
    for i in range(6):
        a = 2 * math.pi * i / 6
        for s in range(11):
            r = s * 1.0
            x, z = 15.5 + r * math.cos(a), 13 + r * math.sin(a)
            y = 19 + 1.8 * math.sin(math.pi * s / 10) * 2 - s * 0.55
            g.ball(x, y, z, 1.2 if s < 8 else 0.8, 0.6, 1.2, c='green' if s % 3 else 'darkgreen')
    g.ball(15.5, 18, 12, 1, c='darkbrown'); g.ball(14.5, 18, 14, 1, c='darkbrown')
    return g


@model
def pine_tree():
    g = Grid(20, 28, 20)
    g.cyl(10, 10, 0, 4, 1.8, 'brown')
    for i, (y0, r) in enumerate(((4, 9), (10, 7), (15, 5.5), (20, 4))):
        g.cyl(10, 10, y0, y0 + 6, r, 'darkgreen', r1=0.6)
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'darkgreen' and (x * 3 + y + z * 5) % 7 == 0, 'green')
    g.recolor(lambda x, y, z: y >= 25, 'white')
    return g


@model
def mushroom():
    g = Grid(20, 18, 20)
    g.ball(10, 9, 10, 9, 7, 9, c='red')
    g.fill(lambda x, y, z: y < 9, None, only='red')
    g.cyl(10, 10, 0, 8, 3.6, 'cream', r1=3)
    g.cyl(10, 10, 9, 9, 8.5, 'beige')
    for (x, y, z) in ((5, 13, 4), (13, 14, 4), (10, 16, 9), (3, 11, 11), (16, 11, 11), (9, 12, 2), (14, 13, 15), (6, 14, 15)):
        g.ball(x, y, z, 1.6, c='white', only='red')
    g.front(9, 5, 'black'); g.front(11, 5, 'black')
    return g


@model
def rose():
    g = Grid(12, 24, 12)
    g.box(6, 0, 6, 6, 15, 6, 'darkgreen')
    g.ball(3.5, 8, 6, 2.5, 1, 1.5, c='green'); g.ball(8.5, 11, 6, 2.5, 1, 1.5, c='green')
    g.set(5, 5, 6, 'darkgreen'); g.set(7, 9, 6, 'darkgreen')
    g.ball(6, 18.5, 6, 4, 3.5, 4, c='red')
    g.fill(lambda x, y, z: y >= 20 and ((x + z) % 2 == 0), 'darkred', only='red')
    g.fill(lambda x, y, z: y >= 21 and math.hypot(x + .5 - 6, z + .5 - 6) < 1.5, None)
    g.ball(6, 15.5, 6, 2.5, 1, 2.5, c='green')
    return g


@model
def bonsai():
    g = Grid(24, 20, 16)
    g.box(3, 0, 3, 20, 3, 12, 'navy'); g.box(4, 3, 4, 19, 3, 11, 'brown')
    g.line((11, 3, 8), (10, 8, 8), 'darkbrown', r=1.3)
    g.line((10, 8, 8), (6, 11, 8), 'darkbrown', r=1)
    g.line((10, 8, 8), (15, 13, 8), 'darkbrown', r=1)
    g.ball(5, 13, 8, 4.2, 2.2, 3.5, c='darkgreen')
    g.ball(15.5, 15.5, 8, 5, 2.5, 4, c='green')
    g.ball(10, 17.5, 8, 3.2, 1.8, 3, c='green')
    g.set(16, 3, 6, 'stone'); g.set(7, 3, 10, 'stone')
    return g


@model
def cherry_tree():
    g = Grid(24, 26, 24)
    g.cyl(12, 12, 0, 9, 1.8, 'darkbrown')
    g.line((12, 9, 12), (7, 14, 10), 'darkbrown', r=1); g.line((12, 9, 12), (17, 13, 14), 'darkbrown', r=1)
    for (x, y, z, r) in ((12, 17, 12, 7), (6, 15, 10, 5), (18, 15, 14, 5), (12, 21, 12, 4.5)):
        g.ball(x, y, z, r, r * 0.8, r, c='pink')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'pink' and (x * 5 + y * 3 + z) % 6 == 0, 'lightpink')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'pink' and (x * 7 + y + z * 3) % 13 == 0, 'white')
    g.cyl(12, 12, 0, 0, 7, 'grass')
    for (x, z) in ((5, 7), (18, 6), (16, 17), (7, 17)):
        g.set(x, 1, z, 'pink')
    return g


@model
def christmas_tree():
    g = Grid(22, 30, 22)
    g.box(8, 0, 8, 13, 3, 13, 'red'); g.box(8, 2, 10, 13, 2, 11, 'gold') if False else None
    g.cyl(11, 11, 3, 5, 1.8, 'brown')
    for (y0, r) in ((5, 10), (11, 8), (16, 6), (21, 4)):
        g.cyl(11, 11, y0, y0 + 6, r, 'darkgreen', r1=0.8)
    cols = ('red', 'gold', 'sky', 'magenta', 'white')
    k = 0
    for (x, y, z), c in list(g.cells.items()):
        if c == 'darkgreen' and (x * 7 + y * 5 + z * 3) % 17 == 0:
            g.set(x, y, z, cols[k % 5]); k += 1
    g.box(11, 27, 11, 11, 29, 11, 'yellow'); g.box(10, 28, 11, 12, 28, 11, 'yellow')
    g.box(3, 0, 4, 6, 3, 7, 'sky'); g.box(3, 0, 5, 6, 3, 5, 'white') if False else None
    g.box(15, 0, 15, 18, 2, 18, 'purple'); g.box(16, 0, 15, 16, 2, 18, 'yellow')
    return g
