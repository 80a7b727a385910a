"""Gallery class 7: everyday objects."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


@model
def teapot():
    g = Grid(26, 18, 16)
    g.ball(12, 7, 8, 7.5, 6.5, 7, c='sky')
    g.fill(lambda x, y, z: y < 1, None)
    g.cyl(12, 8, 0, 1, 5, 'blue')
    g.cyl(12, 8, 13, 13, 4, 'blue'); g.ball(12, 14.5, 8, 1.4, c='white')                    # lid and knob
    g.line((19, 6, 8), (24, 11, 8), 'sky', r=1.2); g.set(24, 12, 8, 'blue')                   # spout
    g.torus(3.5, 8, 8, 3, 0.9, 'blue', axis='z')                                               # handle
    g.fill(lambda x, y, z: x > 4, None, (4, 3, 6, 6, 13, 10), only='blue')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'sky' and y in (6, 7) , 'white')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'white' and (x + z) % 3 == 0 and y in (6, 7), 'pink')
    return g


@model
def guitar():
    g = Grid(16, 32, 6)
    g.cyl(8, 7, 1, 4, 6.5, 'orange', axis='z')
    g.cyl(8, 14, 1, 4, 5, 'orange', axis='z')
    g.cyl(8, 10.5, 0, 0, 2, 'darkbrown', axis='z') if False else None
    g.cyl(8, 11, 0, 0, 1.8, 'darkbrown', axis='z')
    g.box(6, 5, 0, 9, 5, 0, 'darkbrown')                                                   # bridge
    g.box(7, 17, 1, 8, 27, 2, 'brown')                                                      # neck
    g.box(6, 28, 1, 9, 31, 2, 'darkbrown')
    for y in (28, 30):
        g.set(5, y, 1, 'silver'); g.set(10, y, 1, 'silver')
    g.box(7, 6, 0, 7, 27, 0, 'silver', only=None) if False else None
    for x in (7, 8):
        for y in range(6, 28):
            if g.get(x, y, 1) or g.get(x, y, 0):
                g.set(x, y, 0, 'silver' if y > 16 or y < 6 or g.get(x, y, 0) != 'darkbrown' else 'darkbrown')
    g.recolor(lambda x, y, z: z == 0 and g.get(x, y, z) == 'silver' and 8 <= y <= 13, 'darkbrown')
    return g


@model
def alarm_clock():
    g = Grid(20, 22, 10)
    g.cyl(10, 9, 2, 7, 7.5, 'red', axis='z')
    g.cyl(10, 9, 1, 1, 6.3, 'white', axis='z')
    for i in range(12):
        a = 2 * math.pi * i / 12
        g.set(int(10 + 5.3 * math.cos(a)), int(9 + 5.3 * math.sin(a)), 0, 'black' if i % 3 else 'darkgrey')
    g.line((10, 9, 0), (10, 13, 0), 'black'); g.line((10, 9, 0), (13, 9, 0), 'black')
    g.ball(4.5, 16.5, 5, 2.6, 2, 2.4, c='gold'); g.ball(15.5, 16.5, 5, 2.6, 2, 2.4, c='gold')  # bells
    g.box(9, 17, 5, 10, 17, 5, 'gold'); g.box(9, 18, 5, 10, 18, 5, 'darkgrey')
    g.box(4, 0, 4, 5, 1, 5, 'darkgrey'); g.box(14, 0, 4, 15, 1, 5, 'darkgrey')
    return g


@model
def camera():
    g = Grid(24, 16, 12)
    g.box(1, 1, 3, 22, 11, 10, 'black')
    g.box(1, 4, 2, 22, 8, 2, 'tan')
    g.box(3, 12, 4, 8, 13, 8, 'black'); g.box(16, 12, 5, 18, 12, 7, 'red')                  # shutter
    g.cyl(12, 6.5, 0, 2, 4.5, 'darkgrey', axis='z')
    g.cyl(12, 6.5, 0, 0, 3, 'navy', axis='z'); g.set(11, 7, 0, 'sky'); g.set(10, 8, 0, 'white')
    g.box(17, 9, 2, 20, 10, 2, 'glass')
    return g


@model
def umbrella():
    g = Grid(24, 24, 24)
    g.ball(12, 12, 12, 11, 8, 11, c='red')
    g.ball(12, 11, 12, 11, 8, 11, c=None)
    g.fill(lambda x, y, z: y < 12, None)
    g.recolor(lambda x, y, z: (math.atan2(z + .5 - 12, x + .5 - 12) // (math.pi / 4)) % 2 == 0, 'white')
    g.box(12, 1, 12, 12, 20, 12, 'darkbrown')
    g.box(12, 1, 12, 14, 1, 12, 'darkbrown'); g.box(14, 2, 12, 14, 3, 12, 'darkbrown')
    g.set(12, 21, 12, 'gold')
    return g


@model
def desk_lamp():
    g = Grid(20, 24, 12)
    g.cyl(6, 6, 0, 1, 4.5, 'blue')
    g.line((6, 2, 6), (6, 12, 6), 'silver', r=0.8)
    g.line((6, 12, 6), (13, 18, 6), 'silver', r=0.8)
    g.ball(6, 12.5, 6.5, 1.3, c='blue'); g.ball(13, 18.5, 6.5, 1.3, c='blue')
    g.cyl(15.5, 6.5, 13, 19, 1.5, 'blue', r1=4.5)
    g.cyl(15.5, 6.5, 13, 14, 3.2, 'yellow')
    g.cyl(15.5, 6.5, 10, 12, 1.2, 'yellow') if False else None
    g.fill(lambda x, y, z: True, None, (13, 19, 0, 19, 23, 11)) if False else None
    return g


@model
def headphones():
    g = Grid(22, 22, 10)
    g.torus(11, 11, 5, 8.5, 1.2, 'darkgrey', axis='z')
    g.fill(lambda x, y, z: y < 10, None, only='darkgrey')
    g.cyl(11, 11, 4, 6, 8.5, None, axis='z', only='lime') if False else None
    for x0 in (1, 17):
        g.box(x0, 3, 2, x0 + 3, 10, 8, 'pink')
        g.box(x0 + (3 if x0 == 1 else 0), 4, 3, x0 + (3 if x0 == 1 else 0), 9, 7, 'black')
    g.box(8, 19, 3, 13, 19, 7, 'pink')
    return g


@model
def gift_box():
    g = Grid(18, 20, 18)
    g.box(2, 0, 2, 15, 10, 15, 'purple')
    g.box(1, 11, 1, 16, 13, 16, 'lavender')
    for c in ((8, 9),):
        g.box(8, 0, 1, 9, 13, 16, 'yellow', only='*'); g.box(1, 0, 8, 16, 13, 9, 'yellow', only='*')
    g.box(8, 0, 1, 9, 13, 1, 'yellow'); g.box(8, 0, 16, 9, 13, 16, 'yellow')
    g.box(1, 0, 8, 1, 13, 9, 'yellow'); g.box(16, 0, 8, 16, 13, 9, 'yellow')
    g.ball(5.5, 15.5, 9, 3.5, 2.2, 1.5, c='yellow'); g.ball(12.5, 15.5, 9, 3.5, 2.2, 1.5, c='yellow')
    g.ball(9, 15, 9, 1.5, c='gold')
    return g


@model
def hourglass():
    g = Grid(16, 24, 16)
    g.cyl(8, 8, 0, 1, 7, 'brown'); g.cyl(8, 8, 22, 23, 7, 'brown')
    for (x, z) in ((2, 2), (13, 2), (2, 13), (13, 13)):
        g.box(x, 2, z, x, 21, z, 'darkbrown')
    def glass(x, y, z):
        r = 1.2 + 4.3 * abs(y - 11.5) / 9.5
        return math.hypot(x + .5 - 8, z + .5 - 8) <= r
    g.fill(glass, 'glass', (2, 2, 2, 13, 21, 13))
    g.fill(lambda x, y, z: y <= 6 or (12 <= y <= 14), 'sand', (2, 2, 2, 13, 21, 13), only='glass')
    g.box(8, 7, 8, 8, 11, 8, 'sand')
    return g
