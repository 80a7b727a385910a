"""Chest prize models, drawn only for their pictures (boxpic/)."""
import math
from voxgen import Grid
import skin_models

MODELS = {}


def prize(f):
    MODELS[f.__name__] = f
    return f


def gem(g, cx, y0, cz, r, c='sky', light='ice'):
    """A round brilliant: a pointed pavilion under a wide girdle and a flat-topped crown."""
    h = max(2, int(r * 1.1))
    k = max(1, int(r * 0.6))
    g.cyl(cx, cz, y0, y0 + h, 0.6, 'blue', r1=r)                     # pavilion
    g.cyl(cx, cz, y0 + h + 1, y0 + h + k, r - 0.4, light, r1=r * 0.5)  # crown
    g.cyl(cx, cz, y0 + h + k, y0 + h + k, r * 0.5, c)                  # table
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'blue' and (x + z) % 3 == 0, c)
    g.recolor(lambda x, y, z: g.get(x, y, z) == light and (x - z) % 3 == 0, 'white')


@prize
def box_diamond_s():
    g = Grid(14, 16, 14)
    gem(g, 7, 0, 7, 6)
    return g


@prize
def box_diamond_m():
    g = Grid(24, 16, 16)
    gem(g, 6, 0, 8, 4.5); gem(g, 18, 0, 8, 4.5); gem(g, 12, 2, 6, 5.5)
    return g


@prize
def box_diamond_l():
    g = Grid(28, 20, 24)
    g.ball(14, 0, 12, 12, 4, 10, c='gold')
    g.recolor(lambda x, y, z: (x + z) % 4 == 0, 'yellow')
    for (x, y, z, r) in ((7, 2, 10, 4.5), (20, 2, 10, 4.5), (14, 3, 8, 6), (10, 2, 16, 4), (18, 2, 16, 4)):
        gem(g, x, y, z, r)
    return g


@prize
def box_bomb():
    g = Grid(18, 22, 18)
    g.ball(9, 8, 9, 7.5, c='black')
    g.ball(6.5, 11, 5, 2, c='darkgrey', only='black')
    g.cyl(9, 9, 15, 16, 2.2, 'grey')
    g.line((9, 17, 9), (11, 19, 9), 'tan'); g.line((11, 19, 9), (12, 20, 9), 'tan')
    g.ball(12.5, 20.5, 9, 1.5, c='orange'); g.set(12, 21, 9, 'yellow')
    return g


@prize
def box_rapid():
    g = Grid(16, 24, 6)
    rows = ['.....yyyyy', '....yyyyy.', '...yyyyy..', '..yyyyy...', '.yyyyyyyyy',
            '.yyyyyyyy.', '.....yyy..', '....yyy...', '...yyy....', '..yyy.....',
            '..yy......', '.yy.......', '.y........']
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == 'y':
                x, y = 2 + i, 23 - j * 1.8
                g.box(x, int(y) - 1, 1, x, int(y), 4, 'yellow')
    g.recolor(lambda x, y, z: z == 1 and (x + y) % 5 == 0, 'gold')
    g.recolor(lambda x, y, z: z == 4, 'orange')
    return g


@prize
def box_freeze():
    g = Grid(16, 16, 16)
    g.box(2, 0, 2, 13, 11, 13, 'ice')
    g.recolor(lambda x, y, z: x in (2, 13) or z in (2, 13) or y in (0, 11), 'glass')
    g.recolor(lambda x, y, z: (x == 2 and y == 11) or (x == 13 and y == 11) or (z == 2 and y == 11), 'white')
    g.ball(8, 13, 8, 3, 1.5, 3, c='white')
    for (x, y) in ((5, 4), (9, 7), (11, 3)):
        g.front(x, y, 'white')
    return g


@prize
def box_addtime():
    g = Grid(18, 20, 8)
    g.cyl(9, 9, 1, 6, 8, 'green', axis='z')
    g.cyl(9, 9, 0, 0, 6.5, 'white', axis='z')
    g.line((9, 9, 0), (9, 14, 0), 'black'); g.line((9, 9, 0), (12, 7, 0), 'black')
    g.box(7, 17, 3, 11, 18, 4, 'red'); g.box(9, 16, 3, 9, 16, 4, 'red')
    for i in range(12):
        a = 2 * math.pi * i / 12
        g.set(int(9 + 5.6 * math.cos(a)), int(9 + 5.6 * math.sin(a)), 0, 'darkgreen')
    return g


def skin_prize(make):
    s = make()
    s.hollow(); s.trim()
    g = Grid(s.sx + 6, s.sy + 5, s.sz + 6)
    g.box(0, 0, 0, s.sx + 5, 3, s.sz + 5, 'purple')
    g.box(0, 3, 0, s.sx + 5, 3, s.sz + 5, 'lavender')
    g.box(0, 0, s.sz // 2 + 2, s.sx + 5, 3, s.sz // 2 + 3, 'gold'); g.box(s.sx // 2 + 2, 0, 0, s.sx // 2 + 3, 3, s.sz + 5, 'gold')
    g.blit(s, 3, 4, 3)
    return g


@prize
def box_skin_pirate():
    return skin_prize(skin_models.MODELS['skin_pirate'])


@prize
def box_skin_ufo():
    return skin_prize(skin_models.MODELS['skin_ufo'])


@prize
def box_skin_crystal():
    return skin_prize(skin_models.MODELS['skin_crystal'])
