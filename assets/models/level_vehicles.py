"""Gallery class 3: vehicles (and the locked race car). Vehicles face left (-x) so their side
shows towards the front."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


def wheel(g, x, y, z0, z1, r=2.6, tyre='black', hub='silver'):
    g.cyl(y, 0, z0, z1, r, tyre, axis='z') if False else None
    g.cyl(x + .5, y + .5, z0, z1, r, tyre, axis='z')
    g.cyl(x + .5, y + .5, z0, z1, r * 0.45, hub, axis='z', only='*')


def windows(g, x0, x1, y0, y1, z, step=4, w=2, c='glass'):
    for x in range(x0, x1 + 1, step):
        g.box(x, y0, z, min(x + w, x1), y1, z, c, only='*')


@model
def car():
    g = Grid(24, 13, 12)
    g.box(1, 2, 1, 22, 6, 10, 'red')
    g.box(6, 7, 1, 16, 11, 10, 'red')
    g.box(7, 8, 1, 10, 10, 10, 'glass', only='*'); g.box(12, 8, 1, 15, 10, 10, 'glass', only='*')
    g.box(7, 8, 2, 15, 10, 9, None)
    g.box(22, 4, 2, 22, 5, 3, 'yellow'); g.box(22, 4, 8, 22, 5, 9, 'yellow')   # lights
    g.box(1, 4, 2, 1, 5, 3, 'darkred'); g.box(1, 4, 8, 1, 5, 9, 'darkred')
    g.box(0, 2, 1, 23, 2, 10, 'darkgrey')                                         # bumpers
    for x in (5, 18):
        wheel(g, x, 2, 0, 2); wheel(g, x, 2, 9, 11)
    return g


@model
def bus():
    g = Grid(30, 16, 12)
    g.box(1, 2, 1, 28, 13, 10, 'yellow')
    g.box(1, 2, 1, 28, 3, 10, 'orange')
    windows(g, 3, 24, 8, 11, 1, step=5, w=3); windows(g, 3, 24, 8, 11, 10, step=5, w=3)
    g.box(28, 7, 2, 28, 11, 9, 'glass')
    g.box(25, 3, 1, 27, 11, 1, 'grey')                                            # door
    g.box(28, 4, 2, 28, 5, 3, 'white'); g.box(28, 4, 8, 28, 5, 9, 'white')
    g.box(2, 14, 3, 27, 14, 8, 'orange')
    for x in (6, 23):
        wheel(g, x, 2, 0, 2); wheel(g, x, 2, 9, 11)
    return g


@model
def fire_truck():
    g = Grid(30, 16, 12)
    g.box(1, 2, 1, 28, 8, 10, 'red')
    g.box(20, 9, 1, 28, 13, 10, 'red')                                            # cab
    g.box(22, 10, 1, 27, 12, 1, 'glass'); g.box(28, 10, 2, 28, 12, 9, 'glass'); g.box(22, 10, 10, 27, 12, 10, 'glass')
    g.box(24, 14, 4, 25, 14, 7, 'blue')                                           # siren
    g.box(2, 9, 4, 18, 9, 7, 'grey'); g.box(2, 10, 3, 18, 10, 3, 'silver'); g.box(2, 10, 8, 18, 10, 8, 'silver')
    for x in range(3, 18, 3):
        g.box(x, 10, 4, x, 10, 7, 'silver')                                        # ladder rungs
    g.box(1, 4, 1, 19, 4, 10, 'white', only='*')
    g.cyl(6, 6, 1, 1, 1.8, 'gold', axis='z')                                       # hose reel
    for x in (6, 23):
        wheel(g, x, 2, 0, 2); wheel(g, x, 2, 9, 11)
    return g


@model
def tractor():
    g = Grid(24, 18, 14)
    g.box(10, 4, 3, 21, 8, 10, 'green')                                           # engine hood
    g.box(2, 4, 3, 10, 14, 10, 'green')                                            # cabin
    g.box(3, 9, 3, 9, 13, 10, 'glass', only='*'); g.box(3, 9, 4, 9, 13, 9, None)
    g.box(2, 15, 2, 10, 15, 11, 'darkgreen')
    g.box(17, 9, 6, 17, 12, 6, 'darkgrey')                                          # exhaust
    g.box(21, 5, 4, 21, 6, 9, 'yellow')
    wheel(g, 5, 5, 0, 2, r=5, hub='yellow'); wheel(g, 5, 5, 11, 13, r=5, hub='yellow')
    wheel(g, 18, 3, 0, 2, r=3, hub='yellow'); wheel(g, 18, 3, 11, 13, r=3, hub='yellow')
    return g


@model
def steam_train():
    g = Grid(30, 18, 12)
    g.box(1, 3, 2, 28, 4, 9, 'darkgrey')                                            # frame
    g.cyl(8, 6, 8, 26, 3.8, 'navy', axis='x')                                       # boiler
    g.box(1, 5, 1, 9, 14, 10, 'red')                                                # cab
    g.box(0, 15, 0, 10, 15, 11, 'black')
    g.box(3, 10, 1, 7, 13, 1, 'glass'); g.box(3, 10, 10, 7, 13, 10, 'glass')
    g.cyl(22, 6, 12, 16, 1.8, 'black', r1=2.6)                                      # funnel
    g.cyl(16, 6, 12, 13, 1.5, 'gold')
    g.cyl(8, 6, 27, 27, 3, 'silver', axis='x')
    g.box(27, 1, 3, 29, 2, 8, 'red')                                                # cow catcher
    g.recolor(lambda x, y, z: x in (14, 20) and g.get(x, y, z) == 'navy', 'gold')
    for x in (6, 14, 22):
        wheel(g, x, 2, 1, 1, r=2.6, tyre='red', hub='black'); wheel(g, x, 2, 10, 10, r=2.6, tyre='red', hub='black')
    g.ball(25, 17, 6, 1.5, c='white'); g.ball(27, 17, 6, 1.2, c='lightgrey')        # puff
    return g


@model
def airplane():
    g = Grid(30, 12, 28)
    g.cyl(6, 14, 2, 27, 3, 'white', axis='x')                                        # fuselage
    g.ball(27, 6, 14, 2.8, 2.8, 2.8, c='white')
    g.box(3, 6, 2, 17, 6, 25, 'blue')                                                 # wings
    g.fill(lambda x, y, z: x > 17 - abs(z - 14) * 0.3 or x < 12 - abs(z - 14) * 0.4, None, (0, 6, 0, 29, 6, 27), only='blue')
    g.box(1, 6, 9, 5, 6, 19, 'blue')                                                  # tail plane
    g.box(1, 7, 14, 5, 11, 14, 'red')                                                 # fin
    g.fill(lambda x, y, z: x > 1 + (11 - y), None, (0, 7, 14, 6, 11, 14))
    g.box(23, 7, 11, 26, 7, 17, 'glass', only='*')
    for z in (10, 18):
        g.set(24, 7, z, 'glass')
    g.cyl(28, 6, 14, 14, 0.8, 'red', axis='x') if False else None
    g.box(29, 6, 14, 29, 6, 14, 'red')
    g.box(29, 2, 14, 29, 10, 14, 'grey')                                               # propeller
    windows(g, 8, 20, 7, 7, 11, step=3, w=0)
    windows(g, 8, 20, 7, 7, 17, step=3, w=0)
    return g


@model
def helicopter():
    g = Grid(30, 16, 16)
    g.ball(18, 6, 8, 7, 5, 5, c='orange')
    g.ball(22, 7, 8, 3, 3, 4, c='glass', only='orange')
    g.cyl(5, 8, 2, 12, 1.4, 'orange', axis='x')                                       # tail boom
    g.box(1, 8, 8, 3, 12, 8, 'orange')
    g.box(0, 10, 8, 0, 10, 8, 'grey'); g.box(1, 9, 7, 3, 11, 7, 'grey')
    g.box(17, 11, 8, 18, 12, 8, 'darkgrey')
    g.box(4, 13, 7, 29, 13, 8, 'darkgrey'); g.box(17, 13, 0, 18, 13, 15, 'darkgrey')   # rotor
    g.box(13, 0, 4, 24, 0, 4, 'darkgrey'); g.box(13, 0, 12, 24, 0, 12, 'darkgrey')     # skids
    for x in (15, 21):
        g.box(x, 1, 4, x, 2, 4, 'darkgrey'); g.box(x, 1, 12, x, 2, 12, 'darkgrey')
    return g


@model
def sailboat():
    g = Grid(26, 26, 10)
    def hull(x, y, z):
        w = 9 + y * 1.6
        return abs(x + .5 - 13) <= w and abs(z + .5 - 5) <= 2 + y * 0.8
    g.fill(hull, 'brown', (0, 0, 0, 25, 3, 9))
    g.box(0, 3, 1, 25, 3, 8, 'tan', only='*')
    g.box(12, 4, 5, 12, 23, 5, 'darkbrown')                                          # mast
    g.fill(lambda x, y, z: x >= 13 and (x - 13) <= (23 - y) * 0.55, 'white', (13, 6, 5, 25, 22, 5))  # main sail
    g.fill(lambda x, y, z: x <= 11 and (11 - x) <= (21 - y) * 0.45, 'white', (2, 7, 5, 11, 20, 5))
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'white' and y in (10, 16), 'red')
    g.box(12, 24, 5, 15, 25, 5, 'red')                                               # flag
    g.box(0, 0, 0, 25, 0, 9, 'water', only='*') if False else None
    g.recolor(lambda x, y, z: y == 1, 'white')
    return g


@model
def bicycle():
    g = Grid(24, 16, 6)
    for cx in (5, 18):
        g.torus(cx + .5, 5.5, 3, 4.2, 0.8, 'black', axis='z')
        g.set(cx, 5, 3, 'silver')
    g.line((5, 5, 3), (11, 5, 3), 'red'); g.line((11, 5, 3), (9, 11, 3), 'red')
    g.line((9, 11, 3), (16, 11, 3), 'red'); g.line((11, 5, 3), (16, 11, 3), 'red')
    g.line((5, 5, 3), (9, 11, 3), 'red'); g.line((18, 5, 3), (16, 13, 3), 'red')
    g.box(7, 12, 2, 10, 12, 4, 'black')                                               # saddle
    g.box(15, 14, 1, 17, 14, 5, 'darkgrey')                                           # handlebar
    g.box(15, 14, 0, 15, 14, 0, 'black'); g.box(15, 14, 6 - 1, 15, 14, 5, 'black')
    g.box(10, 4, 1, 12, 6, 1, 'silver')                                               # pedal
    return g


@model
def race_car():
    g = Grid(30, 10, 14)
    g.box(2, 2, 3, 27, 4, 10, 'yellow')
    g.fill(lambda x, y, z: x > 21 and y > 4 - (29 - x) * 0.3, None, (22, 2, 3, 27, 4, 10))
    g.box(11, 5, 4, 17, 6, 9, 'yellow')
    g.box(12, 6, 5, 15, 7, 8, 'black')                                                 # cockpit
    g.ball(13.5, 8, 6.5, 1.5, c='red')                                                  # helmet
    g.box(27, 1, 1, 29, 2, 12, 'black')                                                 # front wing
    g.box(0, 6, 1, 3, 7, 12, 'black'); g.box(1, 3, 2, 2, 5, 2, 'black'); g.box(1, 3, 11, 2, 5, 11, 'black')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'yellow' and z in (6, 7), 'red')
    g.front(20, 3, 'white'); g.front(21, 3, 'black'); g.front(20, 4, 'black'); g.front(21, 4, 'white')
    for x in (6, 23):
        wheel(g, x, 2, 0, 2, r=2.8); wheel(g, x, 2, 11, 13, r=2.8)
    return g
