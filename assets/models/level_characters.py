"""Gallery class 6: characters. All share one chibi body: a big head on a small body."""
from voxgen import Grid

MODELS = {}


def model(f):
    MODELS[f.__name__] = f
    return f


def chibi(skin='skin', shirt='blue', trousers='navy', shoes='black', sx=18, sy=28, sz=12):
    g = Grid(sx, sy, sz)
    cx = sx // 2
    g.box(cx - 3, 0, 4, cx - 1, 1, 8, shoes); g.box(cx, 0, 4, cx + 2, 1, 8, shoes)      # shoes
    g.box(cx - 3, 2, 5, cx - 1, 6, 7, trousers); g.box(cx, 2, 5, cx + 2, 6, 7, trousers)  # legs
    g.box(cx - 4, 7, 4, cx + 3, 13, 8, shirt)                                            # body
    g.box(cx - 6, 8, 5, cx - 5, 13, 7, shirt); g.box(cx + 4, 8, 5, cx + 5, 13, 7, shirt)  # arms
    g.box(cx - 6, 7, 5, cx - 5, 7, 7, skin); g.box(cx + 4, 7, 5, cx + 5, 7, 7, skin)      # hands
    g.box(cx - 5, 14, 1, cx + 4, 23, 10, skin)                                           # head
    return g, cx


def face(g, cx, y=17, eye='black', mouth='darkred'):
    for x in (cx - 3, cx + 2):
        g.box(x, y, 0, x, y + 1, 0, eye)
    g.box(cx - 1, y - 2, 0, cx, y - 2, 0, mouth)
    g.set(cx - 4, y - 1, 0, 'pink'); g.set(cx + 3, y - 1, 0, 'pink')


@model
def robot():
    g, cx = chibi('silver', 'silver', 'grey', 'darkgrey')
    g.box(cx - 5, 14, 1, cx + 4, 23, 10, 'lightgrey')
    g.box(cx - 3, 17, 0, cx - 2, 19, 0, 'sky'); g.box(cx + 1, 17, 0, cx + 2, 19, 0, 'sky')
    g.box(cx - 2, 15, 0, cx + 1, 15, 0, 'darkgrey')
    g.box(cx - 6, 18, 4, cx - 6, 20, 7, 'red'); g.box(cx + 5, 18, 4, cx + 5, 20, 7, 'red')
    g.box(cx - 1, 24, 5, cx, 25, 6, 'grey'); g.box(cx - 1, 26, 5, cx, 26, 6, 'red')
    g.box(cx - 2, 9, 3, cx + 1, 12, 3, 'blue'); g.set(cx - 1, 11, 3, 'yellow'); g.set(cx, 10, 3, 'lime')
    return g


@model
def astronaut():
    g, cx = chibi('white', 'white', 'white', 'grey')
    g.box(cx - 5, 14, 1, cx + 4, 23, 10, 'white')
    g.box(cx - 4, 15, 0, cx + 3, 21, 0, 'navy')                                          # visor
    g.box(cx - 3, 20, 0, cx - 2, 20, 0, 'sky')
    g.box(cx - 4, 8, 9, cx + 3, 13, 10, 'lightgrey')                                     # backpack
    g.box(cx - 2, 10, 3, cx + 1, 12, 3, 'blue'); g.set(cx - 2, 12, 3, 'red')
    g.recolor(lambda x, y, z: y in (1, 7) and g.get(x, y, z) == 'white', 'orange')
    g.box(cx + 5, 22, 5, cx + 5, 25, 5, 'grey'); g.set(cx + 5, 26, 5, 'red')
    return g


@model
def pirate():
    g, cx = chibi('skin', 'white', 'darkbrown', 'black')
    g.recolor(lambda x, y, z: 7 <= y <= 13 and (y % 2 == 0) and g.get(x, y, z) == 'white', 'red')
    face(g, cx)
    g.box(cx - 4, 16, 0, cx - 2, 18, 0, 'black'); g.box(cx - 5, 19, 0, cx + 4, 19, 0, 'black')   # eye patch band
    g.box(cx - 5, 13, 0, cx + 4, 15, 0, 'brown'); g.set(cx - 1, 14, 0, 'darkred'); g.set(cx, 14, 0, 'darkred')  # beard
    g.box(cx - 7, 24, 0, cx + 6, 24, 11, 'black'); g.box(cx - 5, 25, 2, cx + 4, 26, 9, 'black')  # hat
    g.box(cx - 1, 25, 1, cx, 26, 1, 'white')
    g.box(cx + 6, 5, 6, cx + 6, 11, 6, 'silver'); g.box(cx + 6, 7, 5, cx + 6, 7, 7, 'gold')      # sword
    return g


@model
def knight():
    g, cx = chibi('silver', 'silver', 'grey', 'darkgrey')
    g.box(cx - 5, 14, 1, cx + 4, 23, 10, 'silver')
    g.box(cx - 4, 18, 0, cx + 3, 18, 0, 'black'); g.box(cx - 1, 15, 0, cx, 20, 0, 'black')         # visor slits
    g.box(cx - 1, 24, 4, cx, 26, 8, 'red')                                                   # plume
    g.box(cx - 9, 6, 3, cx - 7, 14, 8, 'blue'); g.box(cx - 9, 9, 2, cx - 9, 11, 2, 'gold') if False else None
    g.box(cx - 8, 6, 2, cx - 7, 14, 9, 'blue'); g.box(cx - 8, 9, 1, cx - 8, 11, 1, 'yellow')  # shield
    g.box(cx + 6, 6, 6, cx + 6, 17, 6, 'lightgrey'); g.box(cx + 6, 8, 4, cx + 6, 8, 8, 'gold')   # sword
    g.box(cx - 3, 9, 3, cx + 2, 12, 3, 'blue'); g.box(cx - 1, 9, 2, cx, 12, 2, 'yellow')
    return g


@model
def wizard():
    g, cx = chibi('skin', 'purple', 'purple', 'darkbrown')
    g.box(cx - 4, 2, 4, cx + 3, 7, 8, 'purple')                                              # robe
    face(g, cx, y=19)
    g.box(cx - 4, 13, 0, cx + 3, 16, 0, 'white'); g.box(cx - 3, 11, 1, cx + 2, 13, 2, 'white')  # beard
    for k in range(6):
        g.box(cx - 6 + k, 24 + k, 0 + k, cx + 5 - k, 24 + k, 11 - k, 'navy')               # hat
    g.box(cx - 1, 25, 2, cx, 26, 2, 'yellow')
    g.box(cx + 6, 0, 6, cx + 6, 18, 6, 'brown'); g.ball(cx + 6.5, 19.5, 6.5, 1.3, c='sky')  # staff
    return g


@model
def chef():
    g, cx = chibi('skin', 'white', 'darkgrey', 'black')
    face(g, cx)
    g.box(cx - 2, 15, 0, cx + 1, 15, 0, 'darkbrown')                                        # moustache
    g.box(cx - 4, 24, 2, cx + 3, 25, 9, 'white'); g.ball(cx, 28, 5.5, 4.5, 3, 4, c='white')  # toque
    g.box(cx - 2, 8, 3, cx - 2, 12, 3, 'red'); g.box(cx + 1, 8, 3, cx + 1, 12, 3, 'red')
    g.box(cx - 3, 7, 3, cx + 2, 7, 3, 'red')
    g.box(cx + 6, 7, 3, cx + 6, 13, 3, 'silver'); g.box(cx + 6, 13, 2, cx + 6, 14, 4, 'silver')  # ladle
    return g


@model
def snowman():
    g = Grid(18, 28, 18)
    g.ball(9, 6, 9, 6.5, c='white')
    g.ball(9, 15, 9, 4.8, c='white')
    g.ball(9, 21.5, 9, 3.6, c='white')
    g.box(6, 18, 5, 12, 18, 12, 'red'); g.box(10, 14, 4, 11, 17, 5, 'red')                  # scarf
    g.box(5, 25, 5, 13, 25, 13, 'black'); g.box(7, 26, 7, 11, 27, 11, 'black')               # hat
    g.front(7, 22, 'black'); g.front(11, 22, 'black')
    g.box(9, 21, 3, 9, 21, 4, 'orange'); g.set(9, 21, 2, 'orange')                           # carrot
    for y in (15, 12, 9):
        g.front(9, y, 'black')
    g.line((4, 15, 9), (0, 19, 9), 'brown'); g.line((14, 15, 9), (17, 19, 9), 'brown')
    return g


@model
def clown():
    g, cx = chibi('white', 'yellow', 'blue', 'red')
    g.recolor(lambda x, y, z: 7 <= y <= 13 and (x + y) % 4 == 0 and g.get(x, y, z) == 'yellow', 'red')
    face(g, cx, eye='navy')
    g.box(cx - 2, 15, 0, cx + 1, 15, 0, 'red'); g.set(cx - 2, 16, 0, 'red'); g.set(cx + 1, 16, 0, 'red')
    g.ball(cx, 18.5, 0, 1.4, c='red')                                                      # nose
    g.ball(cx - 6, 21, 5.5, 2.5, c='orange'); g.ball(cx + 5, 21, 5.5, 2.5, c='orange')       # hair
    g.cyl(cx, 5.5, 24, 27, 2.5, 'lime', r1=0.5); g.set(cx, 27, 5, 'yellow')
    g.box(cx - 4, 13, 0, cx + 3, 13, 9, 'pink')                                           # ruff
    return g


@model
def ninja():
    g, cx = chibi('black', 'black', 'black', 'darkgrey')
    g.box(cx - 5, 14, 1, cx + 4, 23, 10, 'black')
    g.box(cx - 4, 17, 0, cx + 3, 19, 0, 'skin')
    g.set(cx - 3, 18, 0, 'black'); g.set(cx + 2, 18, 0, 'black')
    g.box(cx - 5, 21, 0, cx + 4, 21, 10, 'red'); g.box(cx + 5, 20, 9, cx + 7, 20, 10, 'red')  # headband
    g.box(cx - 4, 10, 3, cx + 3, 10, 8, 'red')                                               # belt
    g.line((cx - 5, 6, 10), (cx + 4, 18, 10), 'silver')                                       # sword on the back
    g.box(cx + 6, 9, 5, cx + 6, 9, 7, 'silver'); g.set(cx + 6, 10, 6, 'silver'); g.set(cx + 6, 8, 6, 'silver')
    return g
