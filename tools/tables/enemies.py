"""Enemy ring patterns, easiest first.

A ring is (walls, motion): walls are evenly spread groups of slots, motion a list of
(position, speed) stops. The ring table keeps every group at least six slots from the
next, so the three bonus slots on each side never land on another wall.
"""

SLOTS = 72


def walls(count, width, offset=0):
    """count groups of width slots; slot 0 (where the scene puts the line of fire) starts
    in the middle of a gap, so no level opens with a wall in the way. offset turns the
    pattern on by whole steps' fractions, kept clear of slot 0 as well."""
    step = SLOTS // count
    assert width + 6 <= step, (count, width)
    first = (step - width + 1) // 2 + offset % step
    if first + width > step - 2:
        first = (step - width + 1) // 2
    return [(first + i * step, first + i * step + width) for i in range(count)]


def spin(v):
    """Constant turn at v degrees per second (negative turns the other way)."""
    s = 1 if v > 0 else -1
    return [(180 * s, v), (360 * s, v)]


def pulse(slow, fast):
    """Keeps turning one way, alternating slow and fast quarters."""
    s = 1 if slow > 0 else -1
    return [(90 * s, slow), (180 * s, fast), (270 * s, slow), (360 * s, fast)]


def swing(amplitude, v):
    """Rocks back and forth around its start."""
    return [(amplitude, v), (0, -v)]


def stopgo(v):
    """Nearly stops every sixty degrees, then surges."""
    s = 1 if v > 0 else -1
    out = []
    for k in range(1, 7):
        out.append((60 * k * s, v if k % 2 else 4 * s))
    return out


def zigzag(v):
    """Two steps forward, one step back."""
    return [(120, v), (60, -v), (240, v), (180, -v), (360, v)]


# (label, ring 1, ring 2); a ring is None or (walls, motion). The surging, reversing and
# swinging rows are held below the speeds at which the autoplay player of tools/balance.sh
# (250 ms) stops winning them without a revive.
ROWS = [
    ("empty", None, None),
    ("one slow wall", (walls(1, 4), spin(18)), None),
    ("two slow walls", (walls(2, 4), spin(20)), None),
    ("two walls backwards", (walls(2, 5, 9), spin(-22)), None),
    ("rocking wall", (walls(1, 6, 27), swing(60, 30)), None),
    ("three walls", (walls(3, 4), spin(24)), None),
    ("outer ring only", None, (walls(3, 4, 12), spin(-22))),
    ("two rings", (walls(2, 4), spin(24)), (walls(1, 4, 36), spin(-20))),
    ("pulsing three", (walls(3, 5), pulse(18, 40)), None),
    ("stop and go", (walls(2, 6, 18), stopgo(45)), None),
    ("crossing rings", (walls(3, 4), spin(28)), (walls(2, 4, 18), spin(-24))),
    ("four walls", (walls(4, 4, 6), spin(-30)), None),
    ("rocking pair", (walls(2, 5), swing(90, 40)), (walls(2, 4, 18), spin(20))),
    ("pulse and spin", (walls(3, 5), pulse(24, 50)), (walls(1, 6, 30), spin(-30))),
    ("four quick walls", (walls(4, 5), spin(34)), None),
    ("outer stop and go", (walls(2, 4, 9), spin(20)), (walls(3, 4, 6), stopgo(-55))),
    ("twin wide walls", (walls(2, 8), spin(30)), (walls(2, 6, 18), spin(30))),
    ("four and a rocker", (walls(4, 4), spin(38)), (walls(2, 5, 9), swing(70, 35))),
    ("pulsing rings", (walls(3, 5), spin(-34)), (walls(3, 4, 12), pulse(20, 45))),
    ("five walls", (walls(5, 4, 3), pulse(30, 55)), None),
    ("zigzag", (walls(3, 6), zigzag(45)), (walls(2, 4, 18), spin(-26))),
    ("stop go cross", (walls(3, 4), stopgo(70)), (walls(2, 5, 18), spin(-34))),
    ("busy rings", (walls(3, 4), spin(44)), (walls(3, 4, 12), spin(-32))),
    ("fast four", (walls(4, 3), spin(-46)), (walls(2, 5, 18), swing(100, 50))),
    ("pulse storm", (walls(3, 4), pulse(30, 60)), (walls(3, 4, 12), stopgo(40))),
    ("quick crowd", (walls(4, 3), spin(55)), (walls(2, 5, 18), spin(-40))),
    ("wide zigzag", (walls(3, 6), zigzag(60)), (walls(2, 4, 12), pulse(-25, -55))),
    ("rocking crowd", (walls(3, 4), swing(120, 44)), (walls(3, 5, 12), spin(34))),
    ("fast pair", (walls(4, 3), spin(-54)), (walls(2, 4, 12), spin(44))),
    ("surge", (walls(3, 5), stopgo(85)), (walls(3, 4, 12), spin(-48))),
    ("tight rings", (walls(4, 4), pulse(35, 66)), (walls(2, 4, 12), spin(-50))),
    ("double trouble", (walls(3, 4), zigzag(44)), (walls(3, 5, 12), stopgo(-46))),
    ("wild swing", (walls(4, 3), swing(150, 56)), (walls(2, 4, 12), spin(46))),
    ("storm", (walls(4, 4), spin(56)), (walls(2, 3, 9), pulse(-40, -70))),
    ("final gate", (walls(4, 3), stopgo(50)), (walls(3, 4, 12), zigzag(40))),
    ("summit", (walls(4, 3), pulse(45, 95)), (walls(2, 3, 9), swing(160, 90))),
]


def coverage(row):
    """Share of the time the line of fire is blocked, counting a slot of margin each side."""
    free = 1.0
    for ring in row[1:]:
        if ring:
            blocked = sum(end - first + 2 for first, end in ring[0]) / SLOTS
            free *= max(0.0, 1.0 - blocked)
    return 1.0 - free
