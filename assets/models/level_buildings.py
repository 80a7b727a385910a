"""Gallery class 4: buildings (and the locked ferris wheel)."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


def gable_roof(g, x0, x1, y0, z0, z1, c, overhang=1):
    """A roof ridged along z over x0..x1."""
    w = (x1 - x0) / 2
    for k in range(int(w) + 2):
        xa, xb = x0 - overhang + k, x1 + overhang - k
        if xa > xb:
            break
        g.box(xa, y0 + k, z0 - overhang, xb, y0 + k, z1 + overhang, c)
        g.box(xa + 1, y0 + k, z0, xb - 1, y0 + k, z1, c) if False else None


def window(g, x, y, w=2, h=2, c='glass', frame='white'):
    g.sprite(x - 1, y - 1, [frame * (w + 2)] + [frame + c * w + frame] * h + [frame * (w + 2)],
             {frame[0]: frame, c[0]: c} if False else {'F': frame, 'G': c}) if False else None
    for i in range(-1, w + 1):
        for j in range(-1, h + 1):
            g.front(x + i, y + j, frame if i in (-1, w) or j in (-1, h) else c)


@model
def cottage():
    g = Grid(20, 20, 16)
    g.box(2, 0, 2, 17, 9, 13, 'cream')
    gable_roof(g, 2, 17, 10, 2, 13, 'roof')
    g.box(13, 12, 8, 14, 17, 9, 'brown')                                      # chimney
    g.box(8, 0, 2, 11, 6, 2, 'brown'); g.front(10, 3, 'gold')                  # door
    window(g, 4, 4); window(g, 14, 4)
    g.box(1, 0, 1, 18, 0, 14, 'grass', only=None) if False else None
    return g


@model
def castle():
    g = Grid(26, 26, 18)
    g.box(3, 0, 3, 22, 11, 14, 'stone')
    for x in range(3, 23, 2):
        g.box(x, 12, 3, x, 12, 3, 'stone'); g.box(x, 12, 14, x, 12, 14, 'stone')
    for (x, z) in ((3, 3), (22, 3), (3, 14), (22, 14)):
        g.cyl(x + .5, z + .5, 0, 17, 3, 'lightgrey')
        g.cyl(x + .5, z + .5, 18, 23, 3.5, 'blue', r1=0.3)
    g.box(12, 12, 7, 13, 19, 10, 'lightgrey')
    g.cyl(12.5 + .5, 8.5, 20, 25, 2.5, 'red', r1=0.2) if False else None
    g.cyl(13, 9, 20, 24, 2.8, 'red', r1=0.3)
    g.box(13, 25, 9, 13, 25, 9, 'yellow')
    g.box(10, 0, 3, 15, 7, 3, 'darkbrown')                                   # gate
    g.fill(lambda x, y, z: y > 5 and (x in (10, 15)), None, (10, 6, 3, 15, 7, 3))
    g.box(11, 0, 2, 14, 0, 2, 'darkbrown')
    for x in (6, 19):
        window(g, x, 7, 1, 2, c='navy', frame='stone')
    return g


@model
def lighthouse():
    g = Grid(16, 30, 16)
    g.box(1, 0, 1, 14, 1, 14, 'stone')
    g.cyl(8, 8, 2, 20, 5.5, 'white', r1=4)
    g.recolor(lambda x, y, z: 2 <= y <= 20 and (y // 4) % 2 == 1, 'red')
    g.cyl(8, 8, 21, 21, 5.5, 'darkgrey')
    g.cyl(8, 8, 22, 24, 3.5, 'yellow')
    g.cyl(8, 8, 22, 24, 3.5, 'glass', only='yellow')
    g.cyl(8, 8, 23, 23, 2, 'yellow')
    g.cyl(8, 8, 25, 28, 4, 'red', r1=0.5)
    g.box(7, 3, 2, 8, 6, 2, 'darkbrown')
    window(g, 7, 12, 1, 2, c='navy', frame='white')
    return g


@model
def pagoda():
    g = Grid(24, 30, 24)
    y = 0
    g.box(3, 0, 3, 20, 1, 20, 'stone')
    y = 2
    for i, w in enumerate((6, 5, 4, 3)):
        g.box(12 - w, y, 12 - w, 11 + w, y + 3, 11 + w, 'red')
        g.box(12 - w + 1, y, 12 - w, 11 + w - 1, y + 2, 12 - w, 'cream', only='*') if i == 0 else None
        g.box(12 - w - 3, y + 4, 12 - w - 3, 11 + w + 3, y + 4, 11 + w + 3, 'darkgreen')
        g.box(12 - w - 1, y + 5, 12 - w - 1, 11 + w + 1, y + 5, 11 + w + 1, 'darkgreen')
        for (x, z) in ((12 - w - 3, 12 - w - 3), (11 + w + 3, 12 - w - 3), (12 - w - 3, 11 + w + 3), (11 + w + 3, 11 + w + 3)):
            g.set(x, y + 5, z, 'gold')
        y += 6
    g.box(11, y, 11, 12, y + 3, 12, 'gold')
    g.box(10, 2, 6, 13, 4, 6, 'darkbrown')
    return g


@model
def barn():
    g = Grid(22, 20, 18)
    g.box(2, 0, 2, 19, 10, 15, 'red')
    for k in range(6):
        g.box(2 + k, 11 + k, 1, 19 - k, 11 + k, 16, 'darkred' if k < 5 else 'white')
    g.box(7, 0, 2, 14, 8, 2, 'white')
    g.box(8, 0, 1, 13, 7, 1, 'darkred')
    g.line((8, 0, 0), (13, 7, 0), 'white'); g.line((13, 0, 0), (8, 7, 0), 'white')
    window(g, 10, 12, 2, 2, c='darkbrown', frame='white')
    g.recolor(lambda x, y, z: y == 10 and g.get(x, y, z) == 'red', 'white')
    return g


@model
def skyscraper():
    g = Grid(16, 34, 16)
    g.box(2, 0, 2, 13, 22, 13, 'sky')
    g.box(4, 23, 4, 11, 28, 11, 'sky')
    g.box(6, 29, 6, 9, 30, 9, 'silver'); g.box(7, 31, 7, 8, 33, 8, 'silver')
    g.recolor(lambda x, y, z: y % 3 == 0 or (x % 3 == 1 and z % 3 == 1), 'navy') if False else None
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'sky' and (y % 3 == 0), 'silver')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'sky' and ((x in (2, 13) and z % 4 == 0) or (z in (2, 13) and x % 4 == 0)), 'navy')
    g.box(6, 0, 2, 9, 2, 2, 'darkgrey')
    g.set(7, 33, 7, 'red')
    return g


@model
def igloo():
    g = Grid(22, 12, 24)
    g.ball(11, 0, 13, 10, 10, 10, c='white')
    g.ball(11, 0, 13, 9, 9, 9, c=None)
    g.cyl(11, 4, 0, 5, 4, 'white', axis='z') if False else None
    g.cyl(11, 0, 1, 6, 4.5, 'white', axis='z')
    g.cyl(11, 0, 1, 6, 3, None, axis='z')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'white' and (y % 3 == 0 or (x + z + (y // 3) * 2) % 5 == 0), 'ice')
    g.fill(lambda x, y, z: y > 11, None)
    return g


@model
def clock_tower():
    g = Grid(14, 34, 14)
    g.box(2, 0, 2, 11, 22, 11, 'tan')
    g.recolor(lambda x, y, z: y % 4 == 0, 'brown')
    g.box(1, 23, 1, 12, 27, 12, 'tan')
    g.cyl(7, 1, 23, 27, 2.8, 'white', axis='z') if False else None
    g.cyl(7, 25.5, 0, 1, 2.8, 'white', axis='z') if False else None
    g.cyl(7, 25.5, 0, 0, 2.6, 'white', axis='z')
    g.box(6, 25, 0, 6, 27, 0, 'black'); g.box(6, 25, 0, 8, 25, 0, 'black')
    for k in range(7):
        g.box(1 + k, 28 + k, 1 + k, 12 - k, 28 + k, 12 - k, 'navy')
    g.box(5, 0, 1, 8, 4, 1, 'darkbrown')
    for y in (9, 15):
        window(g, 6, y, 2, 3, c='navy', frame='cream')
    return g


@model
def bakery_shop():
    g = Grid(22, 20, 14)
    g.box(2, 0, 3, 19, 13, 12, 'lightpink')
    g.box(1, 14, 2, 20, 15, 13, 'white')
    for x in range(1, 21):
        g.box(x, 10, 0, x, 11, 2, 'red' if (x // 2) % 2 == 0 else 'white')          # striped awning
    g.box(3, 1, 3, 9, 7, 3, 'glass', only='*'); g.box(4, 2, 2, 8, 3, 2, 'tan')      # window with bread
    g.ball(5, 4.5, 2, 1.2, 1, 1, c='orange'); g.ball(7.5, 4.5, 2, 1.2, 1, 1, c='darkorange')
    g.box(13, 0, 3, 17, 8, 3, 'brown'); g.front(16, 4, 'gold')
    g.box(7, 16, 6, 14, 19, 6, 'cream')                                               # sign
    g.sprite(8, 16, ['..oo..', '.oooo.', 'oooooo', '.o..o.'], {'o': 'darkorange'}, z=5)
    return g


@model
def ferris_wheel():
    g = Grid(28, 30, 10)
    g.torus(14, 16, 5, 11, 0.7, 'purple', axis='z')
    g.torus(14, 16, 5, 6, 0.5, 'pink', axis='z')
    for i in range(8):
        a = 2 * math.pi * i / 8
        g.line((14, 16, 5), (int(14 + 11 * math.cos(a)), int(16 + 11 * math.sin(a)), 5), 'lavender')
        cx, cy = 14 + 11 * math.cos(a), 16 + 11 * math.sin(a)
        g.box(int(cx) - 1, int(cy) - 3, 3, int(cx) + 1, int(cy) - 1, 7,
              ('red', 'yellow', 'sky', 'lime', 'orange', 'teal', 'magenta', 'blue')[i])
    g.box(13, 15, 3, 15, 17, 7, 'gold')
    g.line((14, 16, 2), (7, 0, 2), 'silver'); g.line((14, 16, 2), (21, 0, 2), 'silver')
    g.line((14, 16, 8), (7, 0, 8), 'silver'); g.line((14, 16, 8), (21, 0, 8), 'silver')
    g.box(4, 0, 0, 24, 0, 9, 'stone')
    return g
