#!/usr/bin/env python3
"""Checks a screenshot of the page as the window tests check theirs.

usage: shotcheck.py PNG DUMP WIDTH HEIGHT [PART...]
The picture has the canvas's size and is not blank (pngcheck.py), the dump's layout has every
text fitting and nothing covering anything else (screens_layout.py), and each PART is drawn
as the game draws texts: light letters inside a dark outline within the part's box.
"""
import json
import os
import subprocess
import sys

png, dump, w, h, parts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
window = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window")
for tool, args in (("pngcheck.py", [png, w, h]), ("screens_layout.py", [w, h, dump])):
    r = subprocess.run([sys.executable, os.path.join(window, tool), *args], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{tool}: {r.stdout}{r.stderr}")

# The PNG reader of pngcheck.py, without running its command line.
exec(open(os.path.join(window, "pngcheck.py")).read().split("def main")[0])
width, height, bpp, rows = read_png(png)
layout = {p["name"]: [int(v) for v in p["rect"]] for p in json.load(open(dump)).get("layout", [])}
errors = []
for part in parts:
    if part not in layout:
        errors.append(f"{part}: not in the layout")
        continue
    x0, y0, x1, y1 = layout[part]
    lit = dark = 0
    for y in range(max(0, y0), min(height, y1)):
        row = rows[y]
        for x in range(max(0, x0), min(width, x1)):
            p = row[x * bpp:x * bpp + 3]
            lit += min(p) > 215
            dark += max(p) < 120
    if lit < 60 or dark < 30:
        errors.append(f"{part}: letters {lit}, outline {dark}")
if errors:
    sys.exit(f"{png}: " + "; ".join(errors))
