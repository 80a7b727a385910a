#!/usr/bin/env python3
"""Checks the "layout" section of screen dumps: every shown text fits its box, and no two shown
texts or buttons on screen cover each other unless one holds the other.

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
        if x0 < -1 or y0 < -1 or x1 > w + 1 or y1 > h + 1:
            errors.append(f"{path}: {p['name']} leaves the screen {p['rect']}")
        if p["kind"] == "text" and not p.get("fits", True):
            errors.append(f"{path}: text {p['name']} does not fit its box")
        on.append(p)
    for i, a in enumerate(on):
        for b in on[i + 1:]:
            if a["name"] in b["ancestors"] or b["name"] in a["ancestors"]:
                continue
            ax0, ay0, ax1, ay1 = a["rect"]
            bx0, by0, bx1, by1 = b["rect"]
            ox, oy = min(ax1, bx1) - max(ax0, bx0), min(ay1, by1) - max(ay0, by0)
            if ox > 2 and oy > 2:
                errors.append(f"{path}: {a['name']} and {b['name']} overlap")
if errors:
    print("\n".join(errors))
    sys.exit(1)
