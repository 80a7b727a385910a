#!/usr/bin/env python3
"""Checks the "layout" section of screen dumps:
- every shown text fits its box, and a label that shrinks to fit its words stays at least as big
  as the screens' small labels (SMALL canvas units);
- no text, button or picture is cut by the screen's edge (backdrops and bands that span the
  screen, and soft glows, may run past it);
- no two shown texts or buttons cover each other unless one holds the other;
- a button's caption keeps clear of the button's sides (a margin of a tenth of its height);
- no text's letters cross the edge of a shown picture: a picture lies wholly under a text (its
  card) or wholly inside it (an icon), or apart from it; a text on a plate of its own that
  straddles a bigger picture's edge (a title ribbon) is judged by its plate.

usage: screens_layout.py WIDTH HEIGHT [--screen=NAME] DUMP...

With --screen, only the parts of that screen are checked: it covers what lies under it.
"""
import json
import sys

w, h = int(sys.argv[1]), int(sys.argv[2])
args = sys.argv[3:]
screen = None
if args and args[0].startswith("--screen="):
    screen = args.pop(0).split("=", 1)[1]
SOFT = ("glow", "shine")  # light that fades out at its edges
SMALL = 30  # the small lines of the win card and the gallery's tabs


def soft(p):
    return any(s in p.get("sprite", "") for s in SOFT)


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])


def inside(a, b, slack=1.5):  # a within b
    return a[0] >= b[0] - slack and a[1] >= b[1] - slack and a[2] <= b[2] + slack and a[3] <= b[3] + slack


errors = []
for path in args:
    parts = json.load(open(path)).get("layout", [])
    if screen:
        parts = [p for p in parts if screen in p["ancestors"]]
    if not parts:
        errors.append(f"{path}: no layout")
    on = []
    for p in parts:
        x0, y0, x1, y1 = p["rect"]
        if x1 <= 0 or y1 <= 0 or x0 >= w or y0 >= h or x1 - x0 < 1 or y1 - y0 < 1:
            continue  # slid away or empty
        band = x0 <= 1 and x1 >= w - 1 or y0 <= 1 and y1 >= h - 1
        cut = x0 < -1 or y0 < -1 or x1 > w + 1 or y1 > h + 1
        if cut and (p["kind"] != "image" or not (band or soft(p))):
            errors.append(f"{path}: {p['name']} leaves the screen {p['rect']}")
        if p["kind"] == "text" and not p.get("fits", True):
            errors.append(f"{path}: text {p['name']} does not fit its box")
        if p["kind"] == "text" and p.get("shrinks") and p.get("fontSize", SMALL) < SMALL:
            errors.append(f"{path}: text {p['name']} shrinks to {p['fontSize']} (under {SMALL}) to fit")
        on.append(p)
    # A tap-anywhere backdrop covers the whole screen: it is under everything, not beside it.
    whole = [p for p in on if inside([0, 0, w, h], p["rect"])]
    words = [p for p in on if p["kind"] != "image" and p not in whole]
    pictures = [p for p in on if p["kind"] == "image" and not soft(p)]
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            if a["name"] in b["ancestors"] or b["name"] in a["ancestors"]:
                continue
            ox, oy = overlap(a["rect"], b["rect"])
            if ox > 2 and oy > 2:
                errors.append(f"{path}: {a['name']} and {b['name']} overlap")
    def area(r):
        return (r[2] - r[0]) * (r[3] - r[1])

    def crosses(ra, rb):
        ox, oy = overlap(ra, rb)
        return ox > 2 and oy > 2 and not inside(ra, rb) and not inside(rb, ra)

    buttons = {}
    for p in on:
        if p["kind"] == "button":
            buttons.setdefault(p["name"], []).append(p)
    for a in words:
        if a["kind"] != "text" or not a["ancestors"] or a["ancestors"][0] not in buttons:
            continue
        ink = a.get("ink", a["rect"])
        for b in buttons[a["ancestors"][0]]:
            r = b["rect"]
            if not inside(ink, r, 0):
                continue  # another button of that name
            m = 0.1 * (r[3] - r[1])
            if ink[0] < r[0] + m - 1 or ink[2] > r[2] - m + 1:
                errors.append(f"{path}: {a['name']} runs up to the sides of its button {b['name']}")
    for a in words:
        if a["kind"] != "text":
            continue
        # The letters as far as they show: a scrolled list clips them to the part's seen rect.
        ink, seen = a.get("ink", a["rect"]), a["rect"]
        ra = [max(ink[0], seen[0]), max(ink[1], seen[1]), min(ink[2], seen[2]), min(ink[3], seen[3])]
        plates = [q for q in pictures if inside(ra, q["rect"]) and a["name"] not in q["ancestors"]]
        plate = min(plates, key=lambda q: area(q["rect"]), default=None)
        for b in pictures:
            if a["name"] in b["ancestors"] or b["name"] in a["ancestors"]:
                continue
            rb = b["rect"]
            if not crosses(ra, rb):
                continue
            if plate and area(plate["rect"]) < area(rb) and crosses(plate["rect"], rb):
                continue
            errors.append(f"{path}: {a['name']} crosses the edge of {b['name']} {[round(v) for v in rb]}")
if errors:
    print("\n".join(errors))
    sys.exit(1)
