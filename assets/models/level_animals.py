"""Gallery class 1: animals (and the locked peacock)."""
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


def eyes(g, xl, xr, y, colour='black', h=2):
    for x in (xl, xr):
        for dy in range(h):
            g.front(x, y + dy, colour)


def quadruped(fur, sx=20, sy=20, sz=24, leg=None, body=(5, 4.2, 7.5), head_r=4.6, hy=13, hz=5):
    g = Grid(sx, sy, sz)
    cx = sx / 2
    leg = leg or fur
    for lx in (cx - 3.2, cx + 3.2):
        for lz in (sz * 0.42, sz * 0.78):
            g.cyl(lx, lz, 0, 6, 1.6, leg)
    g.ball(cx, 9, sz * 0.6, *body, c=fur)
    g.ball(cx, hy, hz + head_r * 0.6, head_r, head_r * 0.95, head_r * 0.9, c=fur)
    return g


@model
def cat():
    g = quadruped('orange')
    g.recolor(lambda x, y, z: z > 10 and y > 11 and (z // 2) % 2 == 0, 'darkorange')  # back stripes
    g.cyl(8, 5.5, 16, 19, 1.6, 'orange', r1=0.4)   # ears
    g.cyl(12, 5.5, 16, 19, 1.6, 'orange', r1=0.4)
    g.ball(10, 11.5, 2.2, 2.2, 1.6, 1.2, c='cream')  # muzzle
    g.front(10, 12, 'pink')
    g.front(9, 12, 'pink')
    eyes(g, 8, 11, 14, 'green')
    g.line((10, 9, 21), (10, 16, 23), 'orange', r=1.2)  # tail
    g.line((10, 16, 23), (10, 18, 22), 'darkorange', r=1.1)
    return g


@model
def dog():
    g = quadruped('tan', hz=4)
    g.ball(10, 11, 1.5, 2.6, 2, 2, c='cream')            # snout
    g.ball(10, 12, 0.2, 1, 0.8, 0.8, c='black')           # nose
    g.box(5, 10, 6, 6, 15, 8, 'brown')                    # floppy ears
    g.box(14, 10, 6, 15, 15, 8, 'brown')
    eyes(g, 8, 12, 14)
    g.box(7, 9, 8, 13, 9, 9, 'red')                        # collar
    g.front(10, 8, 'gold')
    g.line((10, 11, 21), (10, 15, 23), 'tan', r=1)
    return g


@model
def rabbit():
    g = Grid(16, 26, 16)
    g.ball(8, 6, 9, 5.5, 5.5, 6, c='white')                # sitting body
    g.ball(8, 13, 6, 4.5, c='white')                       # head
    for x in (6, 10):
        g.box(x - 1, 16, 5, x, 25, 7, 'white')             # long ears
        g.box(x - 1 + (x == 6), 17, 5, x - (x == 10), 24, 5, 'lightpink')
    g.ball(5, 1.5, 4, 2, 1.5, 3, c='white')                # feet
    g.ball(11, 1.5, 4, 2, 1.5, 3, c='white')
    g.ball(8, 6, 15, 2, c='lightgrey')                     # tail
    eyes(g, 6, 10, 13)
    g.front(8, 12, 'pink')
    g.ball(8, 11, 2, 1.2, 1, 0.8, c='pink')
    return g


@model
def pig():
    g = quadruped('pink', body=(5.6, 4.6, 7.5), hy=12)
    g.cyl(10, 1.5, 10, 13, 2.2, 'lightpink', axis='z', r1=2.2) if False else None
    g.cyl(10, 11.5, 0, 2, 2.3, 'lightpink', axis='z')      # snout
    g.set(9, 11, 0, 'darkred'); g.set(11, 11, 0, 'darkred')
    g.box(6, 16, 5, 7, 17, 6, 'pink'); g.box(13, 16, 5, 14, 17, 6, 'pink')
    eyes(g, 8, 12, 14, h=1)
    g.line((10, 11, 21), (10, 13, 23), 'lightpink', r=0.8)
    return g


@model
def cow():
    g = quadruped('white', sz=26, body=(5.6, 4.8, 8.5), hy=13)
    for (x, y, z, r) in ((6, 10, 12, 2.5), (14, 8, 17, 3), (8, 12, 20, 2), (13, 12, 11, 2)):
        g.ball(x, y, z, r, c='black', only='white')
    g.ball(10, 11, 2, 3.2, 2.2, 2, c='lightpink')          # muzzle
    g.set(9, 11, 0, 'black'); g.set(11, 11, 0, 'black')
    g.box(5, 17, 5, 6, 17, 6, 'cream'); g.box(14, 17, 5, 15, 17, 6, 'cream')  # horns
    g.box(4, 18, 5, 4, 19, 6, 'cream'); g.box(16, 18, 5, 16, 19, 6, 'cream')
    g.box(3, 14, 6, 5, 15, 7, 'white'); g.box(15, 14, 6, 17, 15, 7, 'white')  # ears
    eyes(g, 8, 12, 14)
    g.ball(10, 4, 15, 1.8, c='pink')                         # udder
    g.recolor(lambda x, y, z: y == 0, 'darkgrey')            # hooves
    return g


@model
def chick():
    g = Grid(16, 18, 16)
    g.ball(8, 7, 8.5, 6, 5.5, 6, c='yellow')
    g.ball(8, 13, 7, 4.5, c='yellow')
    g.box(8, 17, 7, 8, 17, 8, 'yellow'); g.box(7, 17, 7, 7, 16, 7, 'yellow')   # tuft
    g.box(7, 11, 1, 9, 12, 2, 'orange')                      # beak
    g.box(8, 11, 0, 8, 11, 0, 'orange')
    eyes(g, 6, 10, 13)
    g.ball(2.5, 8, 9, 1.5, 3, 3, c='gold'); g.ball(13.5, 8, 9, 1.5, 3, 3, c='gold')  # wings
    g.box(5, 0, 5, 6, 1, 7, 'orange'); g.box(10, 0, 5, 11, 1, 7, 'orange')      # feet
    return g


@model
def fox():
    g = quadruped('orange', sz=26, body=(4.6, 4, 7.5), hy=12.5)
    g.ball(10, 8, 13, 3.5, 3, 6, c='white', only='orange')    # chest
    g.ball(10, 11, 1.5, 2, 1.6, 2.5, c='white')               # snout
    g.set(10, 11, 0, 'black')
    for x in (7, 13):
        g.cyl(x, 5.5, 16, 20, 1.8, 'orange', r1=0.3)
        g.set(x, 20, 5, 'black')
    eyes(g, 8, 12, 13, h=1)
    g.line((10, 9, 21), (10, 12, 25), 'orange', r=2)          # bushy tail
    g.ball(10, 12.5, 25, 1.8, c='white')
    g.recolor(lambda x, y, z: y <= 2, 'black')                # socks
    return g


@model
def panda():
    g = Grid(18, 20, 16)
    g.ball(9, 6, 9, 6.5, 6, 6, c='white')                     # sitting body
    g.box(2, 0, 6, 16, 11, 12, 'black', only='white') if False else None
    g.recolor(lambda x, y, z: 5 <= y <= 9 and (x <= 4 or x >= 13), 'black')  # arms
    g.ball(5, 2, 5, 2.5, 2.2, 3, c='black'); g.ball(13, 2, 5, 2.5, 2.2, 3, c='black')  # feet
    g.ball(9, 14.5, 7.5, 5.2, 4.6, 4.5, c='white')            # head
    g.ball(5, 18, 8, 1.8, c='black'); g.ball(13, 18, 8, 1.8, c='black')  # ears
    g.sprite(5, 13, ['bb..bb', 'bk..kb', 'bb..bb'], {'b': 'black', 'k': 'white'})
    g.front(9, 12, 'black'); g.front(9, 13, 'black')
    g.front(9, 11, 'pink')
    return g


@model
def elephant():
    g = quadruped('grey', sx=22, sz=26, body=(6.4, 5.4, 8.5), hy=13, head_r=5)
    g.line((11, 12, 3), (11, 6, 0), 'grey', r=1.5)             # trunk
    g.line((11, 6, 0), (11, 4, 1), 'grey', r=1.2)
    g.ball(4, 13, 7, 1.2, 4.5, 4, c='lightgrey'); g.ball(18, 13, 7, 1.2, 4.5, 4, c='lightgrey')  # ears
    g.box(8, 9, 2, 8, 10, 3, 'white'); g.box(14, 9, 2, 14, 10, 3, 'white')   # tusks
    eyes(g, 8, 14, 15, h=1)
    g.line((11, 10, 22), (11, 7, 25), 'grey', r=0.6)
    return g


@model
def peacock():
    g = Grid(28, 26, 14)
    # the fan: a half disc of feathers with eyes, standing behind the bird
    g.cyl(14, 10, 10, 11, 12.5, 'teal', axis='z')
    g.cyl(14, 10, 10, 10, 9.5, 'green', axis='z', only='*')
    g.fill(lambda x, y, z: y < 8, None)
    import math
    for i in range(9):
        a = math.pi * (0.08 + 0.84 * i / 8)
        ex, ey = 14 + 10.5 * math.cos(a), 10 + 10.5 * math.sin(a)
        g.ball(ex, ey, 9.5, 1.6, 1.6, 0.9, c='blue')
        g.set(int(ex), int(ey), 8, 'gold')
    g.ball(14, 8, 6, 3.5, 4.5, 3.5, c='blue')                  # body
    g.ball(14, 14, 6, 2, c='blue')                             # head
    g.box(13, 12, 7, 14, 13, 9, 'blue')
    g.set(14, 13, 3, 'gold'); g.set(14, 14, 3, 'orange')       # beak
    g.set(13, 15, 4, 'black'); g.set(15, 15, 4, 'black')
    g.box(14, 16, 6, 14, 18, 6, 'navy'); g.ball(14, 18.5, 6, 1, c='teal')  # crest
    g.box(13, 0, 6, 13, 3, 6, 'gold'); g.box(15, 0, 6, 15, 3, 6, 'gold')
    return g
