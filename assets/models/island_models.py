"""Island models. Each stands on a one-cube plate the size of its footprint (ten cubes a
ground tile), so it fills its tiles once the island scales it in."""
import math
from voxgen import Grid
import level_buildings
import level_plants

MODELS = {}
U = 10  # cubes per ground tile


def island(name, w, d, h=30, ground='grass'):
    def deco(f):
        def make():
            g = Grid(w * U, h, d * U)
            g.box(0, 0, 0, w * U - 1, 0, d * U - 1, ground)
            f(g)
            return g
        MODELS[name] = make
        return f
    return deco


def tree(g, x, z, h=8, r=3.5, leaf='green', trunk='brown'):
    g.cyl(x, z, 1, h, 1, trunk)
    g.ball(x, h + 1.5, z, r, r * 0.9, r, c=leaf)
    g.recolor(lambda a, b, c: g.get(a, b, c) == leaf and (a * 3 + b + c * 5) % 7 == 0, 'darkgreen' if leaf == 'green' else leaf)


@island('island_oak_tree', 1, 1, 18)
def oak(g):
    g.cyl(5, 5, 1, 7, 1.4, 'brown')
    g.ball(5, 11, 5, 4.8, 4.2, 4.8, c='green')
    g.ball(3, 9, 4, 2.5, c='green'); g.ball(7, 10, 6, 2.5, c='darkgreen')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'green' and (x + y * 2 + z) % 6 == 0, 'lime')


@island('island_flower_bed', 1, 1, 8)
def flower_bed(g):
    g.box(1, 1, 1, 8, 2, 8, 'darkbrown'); g.box(0, 1, 0, 9, 2, 0, 'stone'); g.box(0, 1, 9, 9, 2, 9, 'stone')
    g.box(0, 1, 0, 0, 2, 9, 'stone'); g.box(9, 1, 0, 9, 2, 9, 'stone')
    cols = ('red', 'yellow', 'pink', 'purple', 'white', 'orange')
    k = 0
    for x in range(2, 8, 2):
        for z in range(2, 8, 2):
            g.box(x, 3, z, x, 4, z, 'green'); g.set(x, 5, z, cols[k % 6]); k += 1


@island('island_bench', 1, 1, 8)
def bench(g):
    g.box(1, 3, 3, 8, 3, 6, 'brown'); g.box(1, 4, 7, 8, 6, 7, 'brown')
    for x in (1, 8):
        g.box(x, 1, 3, x, 2, 3, 'black'); g.box(x, 1, 6, x, 2, 6, 'black'); g.box(x, 4, 6, x, 6, 6, 'black')


@island('island_lamp_post', 1, 1, 20)
def lamp_post(g):
    g.cyl(5, 5, 1, 2, 2, 'darkgrey'); g.box(4, 3, 4, 5, 15, 5, 'darkgrey')
    g.box(3, 16, 3, 6, 18, 6, 'yellow'); g.box(3, 19, 3, 6, 19, 6, 'darkgrey'); g.box(4, 20 - 1, 4, 5, 19, 5, 'darkgrey')


@island('island_mailbox', 1, 1, 14)
def mailbox(g):
    g.box(4, 1, 4, 5, 7, 5, 'brown')
    g.box(2, 8, 2, 7, 11, 7, 'blue'); g.cyl(4.5, 4.5, 12, 12, 0, 'blue') if False else None
    g.box(3, 12, 2, 6, 12, 7, 'blue'); g.box(3, 9, 1, 6, 9, 1, 'black')
    g.box(8, 9, 5, 8, 13, 5, 'red'); g.box(8, 12, 6, 8, 13, 7, 'red')


@island('island_pine', 1, 1, 20)
def pine(g):
    g.cyl(5, 5, 1, 3, 1, 'brown')
    for (y0, r) in ((3, 4.5), (8, 3.5), (12, 2.5)):
        g.cyl(5, 5, y0, y0 + 5, r, 'darkgreen', r1=0.5)
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'darkgreen' and (x + y + z) % 5 == 0, 'green')


@island('island_well', 1, 1, 16)
def well(g):
    g.cyl(5, 5, 1, 4, 4.5, 'stone'); g.cyl(5, 5, 2, 4, 3.2, 'water')
    g.cyl(5, 5, 4, 4, 3.2, None)
    g.box(1, 5, 5, 1, 10, 5, 'brown'); g.box(8, 5, 5, 8, 10, 5, 'brown')
    for k in range(4):
        g.box(0 + k, 11 + k, 2, 9 - k, 11 + k, 8, 'roof')
    g.box(4, 7, 5, 5, 8, 5, 'brown')


@island('island_dog_house', 1, 1, 14)
def dog_house(g):
    g.box(1, 1, 2, 8, 7, 9, 'red')
    for k in range(5):
        g.box(0 + k, 8 + k, 1, 9 - k, 8 + k, 9, 'darkbrown')
    g.box(3, 1, 2, 6, 5, 2, 'black')
    g.box(3, 7, 1, 6, 7, 1, 'cream')
    g.ball(7.5, 1.5, 0.5, 1, c='tan')


@island('island_scarecrow', 1, 1, 20)
def scarecrow(g):
    g.box(5, 1, 5, 5, 12, 5, 'brown'); g.box(1, 11, 5, 9, 11, 5, 'brown')
    g.box(3, 8, 4, 7, 12, 6, 'blue'); g.box(1, 10, 4, 2, 12, 6, 'blue'); g.box(8, 10, 4, 9, 12, 6, 'blue')
    g.ball(5, 14.5, 5, 2.2, c='tan'); g.set(4, 15, 2, 'black'); g.set(6, 15, 2, 'black')
    g.box(2, 16, 2, 8, 16, 8, 'gold'); g.box(4, 17, 4, 6, 18, 6, 'gold')
    g.set(1, 9, 5, 'sand'); g.set(9, 9, 5, 'sand')


@island('island_hay_bale', 1, 1, 10)
def hay_bale(g):
    # a round bale lying on its side, its rolled end towards the front
    g.cyl(5, 5, 0, 8, 4.6, 'sand', axis='z')
    g.fill(lambda x, y, z: y < 1, None, only='sand')
    g.box(0, 0, 0, 9, 0, 9, 'grass')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'sand' and z in (2, 6), 'darkorange')
    g.torus(5, 5, 0, 2.5, 0.6, 'gold', axis='z')
    g.set(5, 5, 0, 'gold')
    g.set(5, 10, 4, 'sand'); g.set(4, 10, 6, 'gold')


@island('island_statue', 1, 1, 20, ground='stone')
def statue(g):
    g.box(2, 1, 2, 7, 4, 7, 'lightgrey')
    g.box(4, 5, 4, 5, 9, 5, 'silver'); g.box(3, 10, 4, 6, 13, 5, 'silver')
    g.ball(4.5, 15, 4.5, 1.8, c='silver'); g.box(2, 12, 4, 2, 15, 4, 'silver'); g.set(2, 16, 4, 'silver')
    g.box(7, 11, 4, 7, 12, 4, 'silver')


@island('island_market_stall', 2, 1, 16)
def market_stall(g):
    g.box(2, 1, 3, 17, 5, 8, 'brown')
    for x in (2, 17):
        g.box(x, 6, 3, x, 11, 3, 'brown'); g.box(x, 6, 8, x, 11, 8, 'brown')
    for x in range(1, 19):
        g.box(x, 12, 1, x, 12, 9, 'red' if (x // 2) % 2 else 'white')
    g.box(1, 13, 3, 18, 13, 8, 'red')
    for (x, c) in ((4, 'red'), (7, 'orange'), (10, 'yellow'), (13, 'lime'), (16, 'purple')):
        g.ball(x, 6.5, 5, 1.5, c=c)


@island('island_swing', 2, 1, 16)
def swing(g):
    for x in (2, 17):
        g.line((x, 1, 1), (x, 13, 5), 'red'); g.line((x, 1, 9), (x, 13, 5), 'red')
    g.box(2, 13, 5, 17, 13, 5, 'red')
    for x0 in (5, 12):
        g.box(x0, 5, 5, x0, 12, 5, 'grey'); g.box(x0 + 2, 5, 5, x0 + 2, 12, 5, 'grey')
        g.box(x0, 4, 4, x0 + 2, 4, 6, 'yellow' if x0 == 5 else 'sky')


@island('island_garden_arch', 2, 1, 20)
def garden_arch(g):
    g.torus(10, 8, 5, 8, 1.2, 'green', axis='z')
    g.fill(lambda x, y, z: y < 8, None, only='green')
    g.box(1, 1, 4, 3, 8, 6, 'green'); g.box(17, 1, 4, 19, 8, 6, 'green') if False else g.box(16, 1, 4, 18, 8, 6, 'green')
    for (x, y, c) in ((2, 6, 'pink'), (3, 12, 'red'), (10, 16, 'pink'), (16, 12, 'white'), (17, 5, 'red'), (6, 15, 'white'), (14, 15, 'red')):
        g.ball(x, y, 4, 1, c=c)
    g.box(6, 0, 0, 13, 0, 9, 'stone')


@island('island_ice_cream_cart', 2, 1, 18)
def ice_cream_cart(g):
    g.box(3, 3, 2, 15, 8, 8, 'white'); g.box(3, 6, 1, 15, 6, 1, 'pink')
    g.cyl(5.5, 3, 0, 1, 2.3, 'black', axis='z'); g.cyl(5.5, 3, 8, 9, 2.3, 'black', axis='z')
    g.cyl(13.5, 3, 0, 1, 2.3, 'black', axis='z'); g.cyl(13.5, 3, 8, 9, 2.3, 'black', axis='z')
    g.box(9, 9, 5, 9, 13, 5, 'grey')
    for x in range(2, 17):
        g.box(x, 14, 2, x, 14, 8, 'pink' if (x // 2) % 2 else 'white')
    g.box(16, 6, 4, 18, 6, 4, 'grey'); g.box(18, 6, 4, 18, 6, 6, 'grey')
    g.ball(5, 9.5, 5, 1.3, c='pink'); g.ball(7, 9.5, 5, 1.3, c='mint'); g.ball(12, 9.5, 5, 1.3, c='cream')


@island('island_pond', 2, 2, 8)
def pond(g):
    g.cyl(10, 10, 0, 1, 8.5, 'stone'); g.cyl(10, 10, 0, 1, 7.2, 'water')
    g.cyl(10, 10, 1, 1, 7.2, None)
    g.ball(6, 1, 8, 1.5, 0.5, 1.5, c='green'); g.set(6, 1, 8, 'pink')
    g.ball(13, 1, 12, 1.5, 0.5, 1.5, c='green')
    g.box(13, 1, 6, 14, 2, 7, 'yellow'); g.set(15, 2, 7, 'orange'); g.set(13, 3, 6, 'yellow')   # duck
    for (x, z) in ((2, 2), (17, 3), (3, 17)):
        g.box(x, 1, z, x, 4, z, 'darkgreen'); g.box(x, 5, z, x, 5, z, 'brown')


@island('island_cottage', 2, 2, 24)
def cottage(g):
    g.blit(level_buildings.cottage().trim(), 1, 1, 2)


@island('island_fountain', 2, 2, 16, ground='stone')
def fountain(g):
    g.cyl(10, 10, 1, 3, 8.5, 'lightgrey'); g.cyl(10, 10, 2, 3, 7.5, 'water'); g.cyl(10, 10, 3, 3, 7.5, None)
    g.cyl(10, 10, 3, 7, 1.5, 'lightgrey'); g.cyl(10, 10, 8, 8, 4, 'lightgrey'); g.cyl(10, 10, 8, 8, 3, 'water')
    g.cyl(10, 10, 9, 11, 0.8, 'sky'); g.ball(10, 12, 10, 1.5, c='white')
    for i in range(6):
        a = 2 * math.pi * i / 6
        g.set(int(10 + 3.5 * math.cos(a)), 9, int(10 + 3.5 * math.sin(a)), 'sky')


@island('island_picnic', 2, 2, 8)
def picnic(g):
    for x in range(3, 17):
        for z in range(3, 17):
            g.set(x, 1, z, 'red' if ((x // 2) + (z // 2)) % 2 else 'white')
    g.box(5, 2, 5, 9, 5, 8, 'tan'); g.box(5, 6, 6, 9, 6, 7, 'brown')                              # basket
    g.ball(13, 2, 12, 1.5, c='red'); g.ball(12, 2, 7, 1.2, c='yellow'); g.box(8, 2, 12, 9, 3, 13, 'white')


@island('island_tent', 2, 2, 16)
def tent(g):
    for k in range(10):
        g.box(1 + k, 1 + k, 2, 18 - k, 1 + k, 17, 'orange' if k % 3 else 'yellow')
    g.fill(lambda x, y, z: abs(x - 9.5) < 8 - y, None, (2, 1, 2, 17, 9, 17))
    g.fill(lambda x, y, z: abs(x + .5 - 10) <= (9 - y) * 0.45, 'darkorange', (5, 1, 2, 15, 8, 2))
    g.box(14, 1, 0, 17, 2, 1, 'stone'); g.box(15, 3, 0, 16, 3, 1, 'orange')


@island('island_windmill', 2, 2, 30)
def windmill(g):
    g.cyl(10, 11, 1, 16, 5.5, 'white', r1=3.8)
    g.cyl(10, 11, 17, 20, 4.5, 'roof', r1=0.5)
    g.box(9, 1, 5, 11, 4, 5, 'darkbrown')
    for i in range(4):
        a = math.pi / 4 + i * math.pi / 2
        g.line((10, 16, 4), (int(10 + 9 * math.cos(a)), int(16 + 9 * math.sin(a)), 4), 'brown')
        for s in range(3, 9):
            x, y = 10 + s * math.cos(a), 16 + s * math.sin(a)
            g.ball(x + 1.2 * math.cos(a + math.pi / 2), y + 1.2 * math.sin(a + math.pi / 2), 4.5, 1.1, c='cream')
    g.box(10, 16, 4, 10, 16, 5, 'darkgrey')


@island('island_greenhouse', 2, 2, 16)
def greenhouse(g):
    g.box(2, 1, 2, 17, 8, 17, 'glass')
    for k in range(6):
        g.box(2 + k, 9 + k, 2, 17 - k, 9 + k, 17, 'glass')
    g.box(2, 1, 3, 17, 13, 16, None)
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'glass' and (x in (2, 9, 10, 17) or z in (2, 17) and x % 5 == 2), 'white')
    for x in range(4, 16, 3):
        g.box(x, 1, 6, x + 1, 2, 13, 'darkbrown'); g.box(x, 3, 7, x + 1, 4, 12, 'green')
        g.set(x, 5, 9, 'red'); g.set(x + 1, 5, 11, 'yellow')


@island('island_bakery', 2, 2, 24)
def bakery(g):
    g.blit(level_buildings.bakery_shop().trim(), 0, 1, 3)


@island('island_slide', 2, 2, 18)
def slide(g):
    g.box(13, 1, 6, 17, 10, 6, 'red'); g.box(13, 1, 11, 17, 10, 11, 'red')
    g.box(13, 10, 6, 17, 10, 11, 'yellow'); g.box(14, 11, 7, 16, 14, 10, 'blue')
    for y in range(2, 10, 2):
        g.box(17, y, 7, 17, y, 10, 'grey')
    for k in range(11):
        g.box(2 + k, 10 - k if k else 10, 7, 2 + k, 10 - k if k else 10, 10, 'yellow') if False else None
    for k in range(12):
        g.box(12 - k, max(1, 10 - k), 7, 12 - k, max(1, 10 - k), 10, 'sky')
        g.box(12 - k, max(1, 10 - k) + 1, 7, 12 - k, max(1, 10 - k) + 1, 7, 'blue')
        g.box(12 - k, max(1, 10 - k) + 1, 10, 12 - k, max(1, 10 - k) + 1, 10, 'blue')


@island('island_water_tower', 2, 2, 30)
def water_tower(g):
    for (x, z) in ((5, 5), (14, 5), (5, 14), (14, 14)):
        g.line((x, 1, z), (x + (1 if x < 10 else -1) * 2, 14, z + (1 if z < 10 else -1) * 2), 'darkbrown')
    g.cyl(10, 10, 15, 22, 6, 'sky'); g.recolor(lambda x, y, z: g.get(x, y, z) == 'sky' and y % 3 == 0, 'blue')
    g.cyl(10, 10, 23, 26, 6.5, 'roof', r1=0.5)


@island('island_treehouse', 2, 2, 30)
def treehouse(g):
    g.cyl(10, 10, 1, 20, 2, 'brown')
    g.box(4, 12, 4, 15, 12, 15, 'darkbrown'); g.box(5, 13, 5, 14, 18, 14, 'tan')
    g.box(8, 13, 4, 11, 16, 4, 'darkbrown')
    for k in range(4):
        g.box(4 + k, 19 + k, 4, 15 - k, 19 + k, 15, 'red')
    g.ball(10, 25, 10, 7, 4, 7, c='green'); g.ball(4, 21, 13, 3, c='green'); g.ball(16, 22, 6, 3, c='darkgreen')
    g.box(4, 1, 3, 4, 11, 3, 'brown'); g.box(7, 1, 3, 7, 11, 3, 'brown')
    for y in range(2, 12, 2):
        g.box(4, y, 3, 7, y, 3, 'tan')


@island('island_lighthouse', 2, 2, 32, ground='sand')
def lighthouse(g):
    g.blit(level_buildings.lighthouse().trim(), 2, 1, 2)


@island('island_clock_tower', 2, 2, 36, ground='stone')
def clock_tower(g):
    g.blit(level_buildings.clock_tower().trim(), 3, 1, 3)


@island('island_hot_air_balloon', 2, 2, 34)
def hot_air_balloon(g):
    g.box(7, 1, 7, 12, 5, 12, 'brown'); g.recolor(lambda x, y, z: y == 5, 'darkbrown')
    for (x, z) in ((7, 7), (12, 7), (7, 12), (12, 12)):
        g.line((x, 6, z), (x + (-2 if x < 10 else 2), 16, z + (-2 if z < 10 else 2)), 'darkbrown')
    g.ball(10, 23, 10, 8.5, 9, 8.5, c='red')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'red' and (math.atan2(z + .5 - 10, x + .5 - 10) // (math.pi / 6)) % 2 == 0, 'yellow')
    g.fill(lambda x, y, z: y < 16 and math.hypot(x + .5 - 10, z + .5 - 10) > 4, None, (0, 14, 0, 19, 16, 19))


@island('island_barn', 3, 2, 24)
def barn(g):
    g.blit(level_buildings.barn().trim(), 1, 1, 1)
    g.box(23, 1, 2, 23, 4, 17, 'white'); g.box(28, 1, 2, 28, 4, 17, 'white')
    for z in range(2, 18, 3):
        g.box(23, 1, z, 28, 4, z, 'white') if z in (2, 17) else g.box(23, 3, z, 28, 3, z, 'white')
    g.ball(25.5, 2, 9, 2, 1.6, 2.5, c='pink')


@island('island_carousel', 3, 3, 26)
def carousel(g):
    g.cyl(15, 15, 1, 2, 13, 'gold'); g.cyl(15, 15, 1, 2, 12, 'white', only='gold') if False else None
    g.cyl(15, 15, 3, 15, 2, 'gold')
    g.cyl(15, 15, 16, 17, 14, 'red'); g.cyl(15, 15, 18, 22, 13, 'red', r1=1)
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'red' and (math.atan2(z + .5 - 15, x + .5 - 15) // (math.pi / 8)) % 2 == 0, 'white')
    cols = ('white', 'pink', 'sky', 'yellow', 'lavender', 'mint')
    for i in range(6):
        a = 2 * math.pi * i / 6
        x, z = 15 + 9 * math.cos(a), 15 + 9 * math.sin(a)
        g.cyl(x, z, 3, 15, 0.5, 'silver')
        g.ball(x, 7.5, z, 2.5, 1.8, 1.6, c=cols[i]); g.ball(x + 2 * math.cos(a + math.pi / 2), 9.5, z + 2 * math.sin(a + math.pi / 2), 1.3, c=cols[i])
    g.box(15, 23, 15, 15, 24, 15, 'gold')


@island('island_pagoda', 3, 3, 32)
def pagoda(g):
    g.blit(level_buildings.pagoda().trim(), 3, 1, 3)


@island('island_castle', 3, 3, 28)
def castle(g):
    g.blit(level_buildings.castle().trim(), 2, 1, 6)
    g.box(0, 0, 0, 29, 0, 4, 'water')


@island('island_golden_statue', 1, 1, 20, ground='stone')
def golden_statue(g):
    g.box(2, 1, 2, 7, 4, 7, 'white'); g.box(2, 4, 2, 7, 4, 7, 'gold')
    g.box(4, 5, 4, 5, 9, 5, 'gold'); g.box(3, 10, 4, 6, 13, 5, 'gold')
    g.ball(4.5, 15, 4.5, 1.8, c='gold'); g.box(1, 12, 4, 2, 12, 4, 'gold'); g.box(1, 13, 4, 1, 17, 4, 'gold')
    g.set(1, 18, 4, 'yellow'); g.box(7, 11, 4, 7, 12, 4, 'gold')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'gold' and (x + y + z) % 4 == 0, 'yellow')


@island('island_rainbow_arch', 2, 1, 14)
def rainbow_arch(g):
    for r, c in ((9, 'red'), (8, 'orange'), (7, 'yellow'), (6, 'green'), (5, 'blue'), (4, 'purple')):
        g.torus(10, 1, 5, r, 0.6, c, axis='z')
    g.fill(lambda x, y, z: y < 1 or z < 4 or z > 6, None, (0, 1, 0, 19, 13, 9))
    g.ball(2, 1.5, 5, 2.2, 1.5, 2.5, c='white'); g.ball(18, 1.5, 5, 2.2, 1.5, 2.5, c='white')


@island('island_crystal_tower', 2, 2, 34)
def crystal_tower(g):
    g.cyl(10, 10, 1, 3, 8, 'purple')
    for (x, z, h, r, c) in ((10, 10, 30, 4, 'lavender'), (5, 7, 16, 2.5, 'magenta'), (15, 6, 19, 2.6, 'sky'),
                            (6, 14, 13, 2.2, 'sky'), (14, 14, 15, 2.4, 'magenta')):
        g.cyl(x, z, 3, h, r, c, r1=0.4)
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'lavender' and y % 4 == 0, 'white')


@island('island_dragon_nest', 2, 2, 16)
def dragon_nest(g):
    g.torus(10, 3, 10, 6.5, 2.8, 'brown')
    g.recolor(lambda x, y, z: g.get(x, y, z) == 'brown' and (x + y * 2 + z) % 3 == 0, 'tan')
    g.cyl(10, 10, 1, 2, 5, 'darkbrown')
    for (x, z, c) in ((8, 9, 'red'), (12, 9, 'teal'), (10, 12, 'gold')):
        g.ball(x, 5, z, 2, 2.8, 2, c=c)
        g.recolor(lambda a, b, cc: g.get(a, b, cc) == c and b == 5, 'white')


@island('island_ufo_pad', 3, 3, 22, ground='grey')
def ufo_pad(g):
    g.cyl(15, 15, 1, 1, 12, 'darkgrey'); g.cyl(15, 15, 1, 1, 9, 'yellow'); g.cyl(15, 15, 1, 1, 8, 'darkgrey')
    for (x, z) in ((8, 8), (22, 8), (8, 22), (22, 22)):
        g.line((x, 2, z), (x + (2 if x < 15 else -2), 7, z + (2 if z < 15 else -2)), 'silver')
    g.ball(15, 9, 15, 11, 2.6, 11, c='silver')
    g.ball(15, 11, 15, 5, 5, 5, c='glass'); g.fill(lambda x, y, z: y < 10, None, only='glass')
    g.ball(15, 12, 15, 2, c='lime')
    for i in range(12):
        a = 2 * math.pi * i / 12
        g.set(int(15 + 10.5 * math.cos(a)), 9, int(15 + 10.5 * math.sin(a)), ('red', 'yellow', 'sky')[i % 3])
