"""Gallery class 2: food (and the locked birthday cake)."""
import math
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


@model
def apple():
    g = Grid(16, 18, 16)
    g.ball(8, 7.5, 8, 7, 6.8, 7, c='red')
    g.cyl(8, 8, 13, 14, 2, None)                              # dimple
    g.box(8, 13, 8, 8, 16, 8, 'brown')                         # stem
    g.box(9, 15, 8, 12, 16, 9, 'green'); g.box(10, 17, 8, 11, 17, 8, 'green')  # leaf
    g.ball(5, 10, 3, 1.5, c='salmon', only='red')              # shine
    return g


@model
def banana():
    g = Grid(24, 14, 10)
    for i in range(17):
        t = i / 16
        a = math.pi * (0.15 + 0.7 * t)
        x, y = 12 - 10 * math.cos(a), 12.5 - 9 * math.sin(a)
        r = 2.6 * math.sin(math.pi * (0.1 + 0.8 * t)) + 0.6
        g.ball(x, y, 5, r, c='yellow')
    g.box(1, 8, 4, 2, 10, 5, 'brown'); g.box(21, 8, 4, 22, 10, 5, 'darkbrown')
    g.recolor(lambda x, y, z: z == 5 and y in (5, 6) and 6 < x < 18, 'gold')
    return g


@model
def watermelon():
    g = Grid(22, 14, 14)
    # a big slice: half disc seen from the front, rind round the curve
    g.cyl(11, 13, 2, 10, 10.5, 'darkgreen', axis='z')
    g.cyl(11, 13, 2, 10, 9.5, 'lime', axis='z', only='*')
    g.cyl(11, 13, 2, 10, 8.6, 'red', axis='z', only='*')
    g.fill(lambda x, y, z: y > 12, None)
    g.trim()
    for (x, y) in ((6, 8), (11, 6), (16, 8), (8, 4), (14, 4), (11, 9)):
        g.front(x, y, 'black')
    return g


@model
def burger():
    g = Grid(20, 16, 20)
    g.cyl(10, 10, 0, 2, 8.5, 'tan')                            # bottom bun
    g.cyl(10, 10, 3, 4, 9, 'darkbrown')                        # patty
    g.cyl(10, 10, 5, 5, 9.5, 'yellow')                         # cheese
    g.box(1, 5, 1, 18, 5, 18, 'yellow', only='*')
    g.cyl(10, 10, 6, 6, 9.5, 'green')                          # lettuce
    g.cyl(10, 10, 7, 7, 8.5, 'red')                            # tomato
    g.ball(10, 8, 10, 9, 7, 9, c='orange')                     # top bun
    g.fill(lambda x, y, z: y < 8, None, (0, 0, 0, 19, 7, 19), only='orange')
    for (x, z) in ((6, 5), (12, 4), (9, 8), (14, 9), (5, 11), (11, 13)):
        g.set(x, 15, z, 'cream') if g.get(x, 15, z) else None
    for x in range(20):
        for z in range(20):
            for y in range(15, 7, -1):
                if g.get(x, y, z):
                    if (x * 7 + z * 3) % 11 == 0:
                        g.set(x, y, z, 'cream')
                    break
    return g


@model
def ice_cream():
    g = Grid(14, 26, 14)
    g.cyl(7, 7, 0, 12, 0.8, 'tan', r1=5.5)                     # cone
    g.recolor(lambda x, y, z: (x + y + z) % 4 == 0 and y < 12, 'brown')
    g.ball(7, 14.5, 7, 5.5, 4, 5.5, c='pink')                  # strawberry scoop
    g.ball(7, 19, 7, 4.8, 3.8, 4.8, c='cream')                 # vanilla
    g.ball(7, 22.5, 7, 3.8, 3, 3.8, c='darkbrown')             # chocolate
    g.ball(7, 25, 7, 1.2, c='red')                              # cherry
    return g


@model
def cake():
    g = Grid(20, 18, 20)
    g.cyl(10, 10, 0, 0, 9.5, 'white')                           # plate
    g.cyl(10, 10, 1, 7, 8.5, 'cream')
    g.cyl(10, 10, 4, 4, 8.5, 'pink', only='*')
    g.cyl(10, 10, 8, 13, 6, 'pink')
    g.cyl(10, 10, 13, 13, 6, 'white')
    for i in range(10):
        a = 2 * math.pi * i / 10
        g.set(int(10 + 8.2 * math.cos(a)), 7, int(10 + 8.2 * math.sin(a)), 'white')
    g.box(10, 14, 10, 10, 15, 10, 'red'); g.box(10, 16, 10, 10, 16, 10, 'yellow')  # candle
    g.ball(6, 14.5, 7, 1, c='red'); g.ball(14, 14.5, 12, 1, c='red')
    return g


@model
def donut():
    g = Grid(20, 8, 20)
    g.torus(10, 3.5, 10, 6, 3.4, 'tan')
    g.fill(lambda x, y, z: y >= 4, 'pink', only='tan')
    for (x, z, c) in ((4, 8, 'yellow'), (7, 4, 'sky'), (13, 5, 'white'), (16, 10, 'lime'),
                      (13, 15, 'yellow'), (6, 14, 'sky'), (9, 16, 'white'), (15, 7, 'purple')):
        for y in range(7, 3, -1):
            if g.get(x, y, z):
                g.set(x, y, z, c)
                break
    return g


@model
def pizza_slice():
    g = Grid(18, 6, 22)
    def inside(x, y, z):
        w = 8.5 * (z + .5) / 22
        return abs(x + .5 - 9) <= w
    g.fill(inside, 'yellow', (0, 0, 0, 17, 1, 20))
    g.box(0, 0, 19, 17, 2, 21, 'tan')                            # crust
    g.fill(inside, 'tan', (0, 0, 19, 17, 2, 21), only=None) if False else None
    g.fill(lambda x, y, z: not inside(x, y, z), None, (0, 0, 19, 17, 2, 21))
    g.fill(inside, 'orange', (0, 0, 0, 17, 0, 18), only='yellow')
    for (x, z) in ((9, 6), (7, 11), (11, 12), (9, 16), (5, 16), (13, 16)):
        g.cyl(x, z, 2, 2, 1.6, 'red')
    g.set(10, 2, 9, 'green'); g.set(6, 2, 14, 'green'); g.set(12, 2, 18, 'green')
    return g


@model
def sushi():
    g = Grid(20, 12, 12)
    g.box(2, 0, 2, 17, 5, 9, 'white')                           # rice
    g.ball(9.5, 6.5, 6, 9, 2.5, 4.8, c='salmon')                # fish on top
    g.fill(lambda x, y, z: y < 6, None, only='salmon')
    g.recolor(lambda x, y, z: c_stripe(x, y), 'white') if False else None
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'salmon' and x % 4 == 0, 'cream')
    g.box(8, 0, 1, 11, 8, 10, 'black', only='*')                # nori band
    g.box(8, 0, 1, 11, 0, 10, 'black')
    return g


@model
def birthday_cake():
    g = Grid(24, 24, 24)
    g.cyl(12, 12, 0, 0, 11.5, 'white')
    g.cyl(12, 12, 1, 6, 10.5, 'lavender')
    g.cyl(12, 12, 7, 12, 8, 'pink')
    g.cyl(12, 12, 13, 17, 5.5, 'cream')
    for y, r in ((6, 10.5), (12, 8), (17, 5.5)):
        for i in range(int(r * 2)):
            a = 2 * math.pi * i / int(r * 2)
            g.set(int(12 + r * math.cos(a)), y, int(12 + r * math.sin(a)), 'white')
    for i in range(5):
        a = 2 * math.pi * i / 5
        x, z = int(12 + 3 * math.cos(a)), int(12 + 3 * math.sin(a))
        g.box(x, 18, z, x, 20, z, ('sky', 'yellow', 'lime', 'red', 'purple')[i])
        g.set(x, 21, z, 'orange')
    g.recolor(lambda x, y, z: 2 <= y <= 5 and (x + z) % 5 == 0, 'sky')
    g.recolor(lambda x, y, z: 8 <= y <= 11 and (x + y) % 4 == 0, 'yellow')
    return g
