#!/usr/bin/env python3
"""Result panels and floating messages of one screens_shots run (a folder of shots and dumps):
- under every result panel's card nothing of the 3-D scene shows: the shot with the line of fire
  and the shot without it are the same inside the card (the revive ring, which counts down
  between the two, is left out);
- the backdrop dims the scene around the card;
- ten messages shown at once: two on screen, stacked, the rest waiting (overlaps are checked by
  screens_layout.py on the same dumps), and none in the line of fire up the screen's middle;
- in play the score keeps off the model's column and the grade badge sits under the level label.

usage: panel_backdrop.py DIR
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
exec(open(os.path.join(HERE, "pngcheck.py")).read().split("def main")[0])

d = sys.argv[1]
errors = []


def load(name):  # (width, height, bytes per pixel, rows of bytes)
    return read_png(os.path.join(d, name))


def dump(name):
    return json.load(open(os.path.join(d, name)))


def part(j, name):
    for p in j["layout"]:
        if p["name"] == name:
            return p["rect"]
    return None


def luma(img, box):
    w, h, bpp, rows = img
    x0, y0, x1, y1 = (int(v) for v in box)
    x0, x1 = max(0, x0), min(w, x1)
    sums, n = [0, 0, 0], 0
    for row in rows[max(0, y0):min(h, y1)]:
        part = row[x0 * bpp:x1 * bpp]
        for k in range(3):
            sums[k] += sum(part[k::bpp])
        n += max(0, x1 - x0)
    return (0.299 * sums[0] + 0.587 * sums[1] + 0.114 * sums[2]) / max(1, n)


level = load("level.png")
for shot in ("dead", "timeup", "win"):
    j = dump(shot + ".json")
    panel = j["hud"]["menu"].get("panel")
    if not panel:
        errors.append(f"{shot}: no panel card shown")
        continue
    a, b = load(shot + ".png"), load(shot + "_noaim.png")
    w, h = a[0], a[1]
    skip = part(j, "btnRelife")
    if skip:  # the ring around the revive button is a third wider
        cx, cy, r = (skip[0] + skip[2]) / 2, (skip[1] + skip[3]) / 2, (skip[2] - skip[0]) * 0.7 + 4
        skip = (cx - r, cy - r, cx + r, cy + r)
    x0, y0, x1, y1 = (int(v) for v in panel)
    bpp = a[2]
    diff = 0
    for y in range(max(0, y0 + 2), min(h, y1 - 2)):
        xa, xb = max(0, x0 + 2), min(w, x1 - 2)
        ra, rb = a[3][y], b[3][y]
        if ra[xa * bpp:xb * bpp] == rb[xa * bpp:xb * bpp]:
            continue  # most rows are the same to the byte
        for x in range(xa, xb):
            if skip and skip[0] <= x < skip[2] and skip[1] <= y < skip[3]:
                continue
            if max(abs(ra[x * bpp + k] - rb[x * bpp + k]) for k in range(3)) > 6:
                diff += 1
    if diff:
        errors.append(f"{shot}: the line of fire shows through the panel ({diff} pixels)")
    # Around the card: the scene is dimmed against the level in play.
    side = (w * 0.02, h * 0.9, w * 0.25, h * 0.98) if y1 < h * 0.88 else (w * 0.02, h * 0.02, w * 0.08, h * 0.2)
    if not luma(a, side) < 0.85 * luma(level, side):
        errors.append(f"{shot}: no dimmed backdrop ({luma(a, side):.0f} against {luma(level, side):.0f})")

# The dead panel: the revive button stands alone (no reason picture peeking out behind it) and no
# key glows as if won on a loss.
dead = [p["name"] for p in dump("dead.json")["layout"]]
if "btnRelife" in dead and "reasonIcon" in dead:
    errors.append("dead: the reason picture shows behind the revive button")
if any(n.startswith("keyEff") for n in dead):
    errors.append("dead: a key glows on a loss")

hud = dump("level.json")
w = level[0]
# The line of fire and the launcher run up the middle of the screen, the model stands over it.
middle = (w * 0.44, w * 0.56)


def across_middle(r):
    return r[0] < middle[1] and r[2] > middle[0]


for name in ("toasts.json", "toasts2.json"):
    boxes = [p for p in dump(name)["layout"] if p["name"] == "desc"]
    if len(boxes) != 2:
        errors.append(f"{name}: {len(boxes)} floating messages on screen (two at most stack)")
    # Once popped in, no message stands in the line of fire.
    if name == "toasts2.json":
        for p in dump(name)["layout"]:
            if p["name"] in ("desc", "plate") and across_middle(p.get("ink", p["rect"])):
                errors.append(f"{name}: a floating message covers the line of fire {p.get('ink', p['rect'])}")


def rect_of(j, name, ink=False):
    return next((p.get("ink", p["rect"]) if ink else p["rect"] for p in j["layout"] if p["name"] == name), None)


score = rect_of(hud, "scoreText", ink=True)
if score and across_middle(score):
    errors.append(f"level: the score covers the model's column {score}")
badge, label = rect_of(hud, "mPingJi"), rect_of(hud, "txtLv")
if badge and label and badge[0] > label[0] + 0.03 * w:
    errors.append(f"level: the grade badge {badge} is not under the level label {label}")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("panels and messages ok")
