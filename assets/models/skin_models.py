"""Launcher skins. Every launcher is a small round body with a paint barrel on top that points
away from the player (+z); its face looks at the player (z = 0)."""
import math
from voxgen import Grid

MODELS = {}


def skin(name):
    def deco(f):
        MODELS[name] = f
        return f
    return deco


def launcher(body, barrel='darkgrey', muzzle='black', r=5.5, size=16):
    g = Grid(size, size, size + 4)
    c = size / 2
    g.ball(c, r + 0.5, c, r, r, r, c=body)
    g.cyl(c, c, 8, 12.5, 2.2, barrel, axis='z') if False else None
    g.cyl(c, r + 3.5, int(c), size + 3, 2, barrel, axis='z')
    g.cyl(c, r + 3.5, size + 3, size + 3, 2, muzzle, axis='z')
    g.cyl(c, r + 3.5, size + 3, size + 3, 1, 'black', axis='z')
    return g, c


def eyes(g, c, y, colour='black', gap=2):
    g.front(int(c) - gap - 1, y, colour); g.front(int(c) + gap, y, colour)


@skin('0')
def default_launcher():
    """The classic paint cannon: a yellow turret on a navy base ring, a blue barrel striped in
    paint colours, and a hopper of red, yellow and blue paint on its back, where the player
    looks from."""
    g = Grid(18, 13, 22)
    c, cz = 9, 9
    g.cyl(c, cz, 0, 1, 8.2, 'navy')
    g.cyl(c, cz, 1, 1, 8.2, 'blue', only='navy')
    for a in range(0, 360, 30):
        g.set(int(c + 7.3 * math.sin(math.radians(a))), 1, int(cz + 7.3 * math.cos(math.radians(a))), 'gold')
    g.cyl(c, cz, 2, 5, 6.2, 'yellow')
    g.cyl(c, cz, 2, 2, 6.2, 'orange')
    g.ball(c, 5, cz, 6.2, 3.6, 6.2, c='yellow')
    g.cyl(c, 7.5, 8, 19, 2.6, 'blue', axis='z')
    for z, col in ((11, 'red'), (14, 'white'), (17, 'yellow')):
        g.cyl(c, 7.5, z, z, 2.6, col, axis='z')
    g.cyl(c, 7.5, 19, 21, 3.2, 'navy', axis='z')
    g.cyl(c, 7.5, 20, 21, 1.6, 'black', axis='z')
    # The paint hopper on the back: three pots of paint.
    for x0, col in ((4, 'red'), (8, 'yellow'), (12, 'blue')):
        g.box(x0, 7, 3, x0 + 2, 8, 5, 'white')
        g.box(x0, 9, 3, x0 + 2, 9, 5, 'lightgrey')
        g.box(x0, 9, 4, x0 + 2, 9, 4, col)
        g.set(x0 + 1, 9, 3, col); g.set(x0 + 1, 9, 5, col)
    return g


@skin('skin_duck')
def duck():
    g, c = launcher('yellow', barrel='orange', muzzle='darkorange')
    g.box(int(c) - 2, 4, 0, int(c) + 1, 5, 2, 'orange')
    eyes(g, c, 8)
    g.ball(c - 5.5, 5, c + 1, 1.2, 2.5, 3, c='gold'); g.ball(c + 5.5, 5, c + 1, 1.2, 2.5, 3, c='gold')
    return g


@skin('skin_frog')
def frog():
    g, c = launcher('green', barrel='darkgreen', muzzle='lime')
    for x in (c - 3, c + 3):
        g.ball(x, 10.5, c - 2, 2, c='green'); g.front(int(x), 11, 'white'); g.front(int(x), 10, 'black')
    g.box(int(c) - 3, 4, 0, int(c) + 2, 4, 3, 'darkred')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'green' and y < 4, 'lime')
    return g


@skin('skin_penguin')
def penguin():
    g, c = launcher('navy', barrel='darkgrey')
    g.ball(c, 5, c - 2, 4, 4.5, 3.5, c='white', only='navy')
    eyes(g, c, 8)
    g.box(int(c) - 1, 6, 0, int(c), 6, 1, 'orange')
    g.box(int(c) - 3, 0, 3, int(c) - 1, 0, 6, 'orange'); g.box(int(c) + 1, 0, 3, int(c) + 3, 0, 6, 'orange')
    return g


@skin('skin_tank')
def tank():
    g = Grid(16, 12, 22)
    g.box(1, 0, 2, 14, 3, 19, 'darkgrey')
    g.recolor(lambda x, y, z: y == 1 and z % 3 == 0, 'grey')
    g.box(3, 4, 4, 12, 6, 17, 'olive')
    g.box(5, 7, 7, 10, 9, 14, 'darkgreen')
    g.cyl(7.5, 8.5, 12, 21, 1.5, 'darkgreen', axis='z')
    g.cyl(7.5, 8.5, 21, 21, 1.8, 'black', axis='z')
    g.box(6, 10, 9, 9, 10, 11, 'olive'); g.box(7, 11, 10, 7, 11, 10, 'red')
    return g


@skin('skin_robot')
def robot():
    g = Grid(16, 16, 20)
    g.box(3, 0, 3, 12, 9, 12, 'silver')
    g.box(4, 10, 4, 11, 12, 11, 'lightgrey')
    g.box(5, 6, 2, 6, 7, 2, 'sky'); g.box(9, 6, 2, 10, 7, 2, 'sky')
    g.box(6, 3, 2, 9, 3, 2, 'darkgrey')
    g.box(7, 13, 7, 8, 14, 8, 'grey'); g.box(7, 15, 7, 8, 15, 8, 'red')
    g.cyl(7.5, 11, 10, 19, 1.8, 'blue', axis='z'); g.cyl(7.5, 11, 19, 19, 2, 'navy', axis='z')
    g.box(1, 3, 6, 2, 7, 9, 'grey'); g.box(13, 3, 6, 14, 7, 9, 'grey')
    return g


@skin('skin_rocket')
def rocket():
    g = Grid(16, 14, 24)
    g.cyl(7.5, 6.5, 2, 17, 4.5, 'white', axis='z')
    g.cyl(7.5, 6.5, 18, 23, 4.5, 'red', axis='z', r1=0.8)
    g.cyl(7.5, 6.5, 0, 1, 3, 'darkgrey', axis='z')
    g.box(1, 0, 3, 2, 6, 7, 'red'); g.box(13, 0, 3, 14, 6, 7, 'red')
    g.cyl(7.5, 8.5, 10, 10, 1.8, 'sky', axis='z') if False else None
    g.cyl(7.5, 9, 12, 14, 1.8, 'sky', axis='x') if False else None
    g.box(6, 9, 9, 9, 11, 12, 'sky', only='*')
    g.set(7, 0, 0, 'orange'); g.set(8, 0, 0, 'yellow')
    return g


@skin('skin_dragon')
def dragon():
    g, c = launcher('green', barrel='orange', muzzle='red')
    g.box(int(c) - 2, 3, 0, int(c) + 1, 6, 2, 'lime')
    g.set(int(c) - 2, 6, 0, 'black'); g.set(int(c) + 1, 6, 0, 'black')
    eyes(g, c, 9, 'yellow')
    g.box(int(c) - 3, 11, 5, int(c) - 3, 13, 5, 'cream'); g.box(int(c) + 2, 11, 5, int(c) + 2, 13, 5, 'cream')
    for x0, x1 in ((0, 2), (13, 15)):
        g.box(x0, 5, 8, x1, 10, 12, 'orange')
    return g


@skin('skin_unicorn')
def unicorn():
    g, c = launcher('white', barrel='lavender', muzzle='pink')
    eyes(g, c, 7, 'purple')
    g.line((int(c), 11, 3), (int(c), 15, 1), 'gold')
    for i, col in enumerate(('pink', 'lavender', 'sky', 'mint')):
        g.ball(c, 11 - i * 0.8, 6 + i * 2, 1.6, c=col)
    return g


@skin('skin_snowman')
def snowman():
    g, c = launcher('white', barrel='darkbrown', muzzle='black')
    eyes(g, c, 8)
    g.box(int(c), 6, 0, int(c), 6, 1, 'orange'); g.set(int(c), 6, 0, 'orange')
    g.box(int(c) - 4, 11, int(c) - 4, int(c) + 3, 11, int(c) + 3, 'black')
    g.box(int(c) - 2, 12, int(c) - 2, int(c) + 1, 14, int(c) + 1, 'black')
    g.box(int(c) - 5, 4, int(c) - 5, int(c) + 4, 4, int(c) + 4, 'red', only='*')
    return g


@skin('skin_panda')
def panda():
    g, c = launcher('white', barrel='black')
    g.sprite(int(c) - 3, 6, ['kk..kk', 'kw..wk'], {'k': 'black', 'w': 'white'})
    g.front(int(c) - 1, 4, 'black'); g.front(int(c), 4, 'black')
    g.ball(c - 4, 11, c, 1.8, c='black'); g.ball(c + 4, 11, c, 1.8, c='black')
    return g


@skin('skin_golden')
def golden():
    g, c = launcher('gold', barrel='yellow', muzzle='darkorange')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'gold' and (x + y + z) % 5 == 0, 'yellow')
    eyes(g, c, 7, 'darkbrown')
    for i in range(5):
        a = math.pi * (0.15 + 0.7 * i / 4)
        g.box(int(c + 3.5 * math.cos(a)), 11, int(c - 1 + 1.5 * math.sin(a)), int(c + 3.5 * math.cos(a)), 12 + (i % 2), int(c - 1 + 1.5 * math.sin(a)), 'yellow')
    return g


@skin('skin_pirate')
def pirate():
    g, c = launcher('brown', barrel='darkgrey', muzzle='black')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'brown' and y % 3 == 0, 'darkbrown')
    g.front(int(c) - 3, 7, 'black'); g.front(int(c) + 2, 7, 'white'); g.front(int(c) + 2, 8, 'black') if False else None
    g.box(int(c) - 5, 10, 0, int(c) + 4, 10, 13, 'black')
    g.box(int(c) - 3, 11, 2, int(c) + 2, 12, 11, 'black'); g.box(int(c) - 1, 11, 1, int(c), 12, 1, 'white')
    g.sprite(int(c) - 4, 6, ['kk....w.', 'kk...kk.'], {'k': 'black', 'w': 'white'})
    return g


@skin('skin_ufo')
def ufo():
    g = Grid(18, 12, 22)
    g.ball(9, 3.5, 9, 8.5, 2.5, 8.5, c='silver')
    g.ball(9, 6, 9, 4.5, 4, 4.5, c='glass'); g.fill(lambda x, y, z: y < 5, None, only='glass')
    g.ball(9, 7, 9, 1.8, c='lime')
    for i in range(8):
        a = 2 * math.pi * i / 8
        g.set(int(9 + 8 * math.cos(a)), 3, int(9 + 8 * math.sin(a)), ('yellow', 'red')[i % 2])
    g.cyl(9, 4, 14, 21, 1.5, 'grey', axis='z'); g.cyl(9, 4, 21, 21, 1.8, 'lime', axis='z')
    return g


@skin('skin_crystal')
def crystal():
    g = Grid(16, 18, 20)
    g.cyl(8, 8, 0, 2, 5, 'purple')
    def gem(x, y, z):
        d = abs(x + .5 - 8) + abs(z + .5 - 8)
        return d <= (y - 2) * 1.2 if y < 8 else d <= (16 - y) * 0.75
    g.fill(gem, 'lavender', (0, 3, 0, 15, 16, 15))
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'lavender' and (x + y) % 4 == 0, 'sky')
    g.cyl(8, 8, 10, 19, 1.5, 'magenta', axis='z'); g.cyl(8, 8, 19, 19, 1.8, 'white', axis='z')
    return g
